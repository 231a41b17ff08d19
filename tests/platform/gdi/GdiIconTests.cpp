// Icons, cursors and image lists.
#include "tests/support/platform/GdiTestSupport.h"

#include <cstring>
#include <vector>

using namespace gditest;

namespace
{

// A 2x2 mono icon: AND bits and XOR bits per pixel, row by row (top row first).
HICON MonoIcon(const int andBits[4], const int xorBits[4])
{
    // CreateBitmap pads mono rows to 16 bits, so one WORD holds one row. The first two are the AND
    // mask and the last two the XOR image. On a little-endian machine the low byte comes first in
    // memory and its high bit is the leftmost pixel, hence 0x80 >> x. AND bits {0, 0, 1, 1} give
    // rows[1] = 0xC0, and XOR bits {0, 1, 0, 1} give 0x40 in rows[2] and rows[3].
    WORD rows[4] = {};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
        {
            if (andBits[y * 2 + x])
                rows[y] |= WORD(0x80 >> x);
            if (xorBits[y * 2 + x])
                rows[2 + y] |= WORD(0x80 >> x);
        }
    HBITMAP mask = CreateBitmap(2, 4, 1, 1, rows);
    // With no colour bitmap the mask has to carry both halves, which makes it 4 high for an icon 2
    // high. CreateIconIndirect copies the bitmap, so it can be deleted straight after; the caller
    // owns the icon and must destroy it.
    ICONINFO ii{TRUE, 0, 0, mask, nullptr};
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(mask);
    return icon;
}

} // namespace

TEST(GdiIcons, MonoIconsAndTheMaskThenXorImage)
{
    // The four combinations over a grey background.
    const int andBits[4] = {0, 0, 1, 1}, xorBits[4] = {0, 1, 0, 1};
    HICON icon = MonoIcon(andBits, xorBits);
    ASSERT_NE(icon, nullptr);
    const COLORREF grey = RGB(100, 100, 100);
    Canvas c(2, 2, grey);
    // A pixel becomes (background AND mask) XOR image. Where both bits are 1 this is 100 AND 255 =
    // 100, then 100 XOR 255 = 155.
    ASSERT_TRUE(DrawIconEx(c.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(c.At(0, 0), kBlack);
    EXPECT_EQ(c.At(1, 0), kWhite);
    EXPECT_EQ(c.At(0, 1), grey);
    EXPECT_EQ(c.At(1, 1), RGB(155, 155, 155)); // inverted
    c.Fill(grey);
    // The mask alone is ANDed into the background, not copied: where its bit is 1 the grey stays,
    // where a copy would have left white.
    DrawIconEx(c.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
    EXPECT_EQ(c.At(1, 0), kBlack);
    EXPECT_EQ(c.At(1, 1), grey);
    c.Fill(grey);
    // The image alone is copied, not XORed: a 0 bit gives black here, where XOR would have left
    // the grey.
    DrawIconEx(c.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_IMAGE);
    EXPECT_EQ(c.At(0, 1), kBlack);
    EXPECT_EQ(c.At(1, 1), kWhite);
    // GetIconInfo hands out copies; a mono icon has a double-height mask and no colour bitmap.
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(icon, &ii));
    EXPECT_EQ(ii.hbmColor, nullptr);
    BITMAP bm{};
    GetObject(ii.hbmMask, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmHeight, 4);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_TRUE(DeleteObject(ii.hbmMask));
    HICON copy = CopyIcon(icon);
    EXPECT_NE(copy, icon);
    // The copy must outlive its source, so the source goes first. Destroying the same handle again
    // has to fail and leave the copy drawable.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    c.Fill(grey);
    DrawIconEx(c.dc(), 0, 0, copy, 4, 4, 0, nullptr, DI_NORMAL); // stretched past the canvas
    EXPECT_EQ(c.At(1, 1), kBlack);                               // (1,1) samples icon pixel (0,0)
    DestroyIcon(copy);
}

TEST(GdiIcons, ColourIconsWithAlphaBlendAndWithoutUseTheirMask)
{
    // Pixels are 0xAARRGGBB with colours not premultiplied. Over blue, red is 255 * 128 / 255 =
    // 128 and the remaining blue is 255 * 127 / 255 = 127.
    HICON alpha = ColourIcon(1, 1, {0x80FF0000}); // red at alpha 128, straight
    Canvas c(1, 1, kBlue);
    DrawIconEx(c.dc(), 0, 0, alpha, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.At(0, 0), RGB(128, 0, 127));
    // With no alpha set in the whole image the alpha is ignored and the mask decides, so this
    // green is drawn solid, not invisible.
    HICON opaque = ColourIcon(1, 1, {0x0000FF00});
    c.Fill(kBlue);
    DrawIconEx(c.dc(), 0, 0, opaque, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
    DestroyIcon(alpha);
    DestroyIcon(opaque);
    // Half, none and full alpha side by side, drawn flipped and moved: the blend's own answers.
    HICON mixed = ColourIcon(3, 1, {0x80FF0000, 0x00FF0000, 0xFF00FF00});
    Canvas wide(5, 2, kBlue);
    // A width of -3 from x = 4 covers columns 1 to 3, and source column i lands on 3 - i. The
    // middle pixel has alpha 0 like the opaque icon above, but its neighbours have alpha, so here
    // it counts as transparent.
    DrawIconEx(wide.dc(), 4, 1, mixed, -3, 1, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(wide.At(3, 1), RGB(128, 0, 127));
    EXPECT_EQ(wide.At(2, 1), kBlue);
    EXPECT_EQ(wide.At(1, 1), kGreen);
    EXPECT_EQ(wide.At(0, 1), kBlue);
    EXPECT_EQ(wide.At(4, 1), kBlue);
    EXPECT_EQ(wide.At(1, 0), kBlue);
    DestroyIcon(mixed);
}

TEST(GdiIcons, NegativeSizesDrawTheIconFlippedIntoTheRectangleEndingThere)
{
    const COLORREF kBlueish = RGB(0, 0, 200);
    // The top row is red, green, 0xC8 blue and the bottom row all red. Flipped both ways, the top
    // row ends up on row 2, reading from right to left. The darker blue keeps a drawn pixel
    // distinct from the untouched kBlue canvas.
    HICON icon = ColourIcon(3, 2, {0x00FF0000, 0x0000FF00, 0x000000C8, 0x00FF0000, 0x00FF0000, 0x00FF0000});
    Canvas c(5, 3, kBlue);
    DrawIconEx(c.dc(), 4, 3, icon, -3, -2, 0, nullptr, DI_NORMAL);
    // Columns 1 to 3, rows 1 and 2, both ways round; nothing else touched.
    EXPECT_EQ(c.At(1, 2), kBlueish);
    EXPECT_EQ(c.At(2, 2), kGreen);
    EXPECT_EQ(c.At(3, 2), kRed);
    EXPECT_EQ(c.At(1, 1), kRed);
    EXPECT_EQ(c.At(0, 2), kBlue);
    EXPECT_EQ(c.At(4, 2), kBlue);
    EXPECT_EQ(c.At(2, 0), kBlue);
    DestroyIcon(icon);
}

TEST(GdiIcons, ResourceImagesParseAndBadOnesAreRefused)
{
    // A 2x2 32-bit icon image: header (double height), XOR rows bottom-up, AND rows bottom-up.
    std::vector<uint8_t> res(sizeof(BITMAPINFOHEADER) + 16 + 8);
    // The height of 4 counts the colour rows and the mask rows together. After the header come 2 *
    // 2 * 4 = 16 bytes of colour, then two mask rows padded to 4 bytes, 8 in all, left zero.
    BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 2, 4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(res.data(), &h, sizeof(h));
    uint32_t pixels[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF}; // bottom row first
    std::memcpy(res.data() + sizeof(h), pixels, 16);
    HICON icon = CreateIconFromResourceEx(res.data(), DWORD(res.size()), TRUE, 0x30000, 0, 0, 0);
    ASSERT_NE(icon, nullptr);
    Canvas c(2, 2);
    DrawIconEx(c.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.At(0, 0), kRed);
    EXPECT_EQ(c.At(0, 1), kBlue);
    DestroyIcon(icon);
    // A cursor resource starts with its hot spot.
    std::vector<uint8_t> cur(4 + res.size());
    // The hot spot is two WORDs, x then y, in front of the same image data. Passing FALSE for the
    // icon flag below makes the loader read them.
    WORD hot[2] = {1, 0};
    std::memcpy(cur.data(), hot, 4);
    std::memcpy(cur.data() + 4, res.data(), res.size());
    HCURSOR cursor = CreateIconFromResourceEx(cur.data(), DWORD(cur.size()), FALSE, 0x30000, 0, 0, 0);
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(cursor, &ii));
    EXPECT_FALSE(ii.fIcon);
    EXPECT_EQ(ii.xHotspot, 1u);
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
    DestroyCursor(cursor);
    // Truncated or nonsensical data gives null.
    EXPECT_EQ(CreateIconFromResourceEx(res.data(), DWORD(res.size() - 1), TRUE, 0x30000, 0, 0, 0), nullptr);
    // The data is back to its full length, so the negative width is the sole reason for this
    // refusal.
    h.biWidth = -2;
    std::memcpy(res.data(), &h, sizeof(h));
    EXPECT_EQ(CreateIconFromResourceEx(res.data(), DWORD(res.size()), TRUE, 0x30000, 0, 0, 0), nullptr);
}

TEST(GdiIcons, SystemCursorsAndIconsHaveRealMasksAndStayShared)
{
    for (int id : {32512, 32513, 32514, 32515, 32516, 32642, 32643, 32644, 32645, 32646, 32648, 32649, 32650, 32651})
    {
        HCURSOR cur = plat::SystemCursor(id);
        ASSERT_NE(cur, nullptr) << id;
        EXPECT_EQ(plat::SystemCursor(id), cur);
        // Neither the grey background nor its inverse, 155, is black or white, so the pixels
        // counted below were painted by the cursor.
        Canvas c(32, 32, RGB(100, 100, 100));
        DrawIconEx(c.dc(), 0, 0, cur, 0, 0, 0, nullptr, DI_NORMAL);
        int black = 0, white = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                black += c.At(x, y) == kBlack;
                white += c.At(x, y) == kWhite;
            }
        EXPECT_GT(black, 5) << id;
        EXPECT_GT(white, 5) << id;
        // Destroying a shared cursor reports success but must leave it in place: the next lookup
        // has to return the same handle.
        EXPECT_TRUE(DestroyCursor(cur));
        EXPECT_EQ(plat::SystemCursor(id), cur);
    }
    ICONINFO ii{};
    GetIconInfo(plat::SystemCursor(32512), &ii);
    EXPECT_EQ(ii.xHotspot, 1u);
    EXPECT_EQ(ii.yHotspot, 1u);
    DeleteObject(ii.hbmMask);
    for (int id : {32512, 32513, 32514, 32515, 32516})
    {
        Canvas c(32, 32, kWhite);
        EXPECT_TRUE(DrawIcon(c.dc(), 0, 0, plat::SystemIcon(id))) << id;
        int coloured = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                coloured += c.At(x, y) != kWhite;
        EXPECT_GT(coloured, 200) << id;
    }
    Canvas c(32, 32, kWhite);
    DrawIcon(c.dc(), 0, 0, plat::SystemIcon(32513));
    EXPECT_EQ(c.At(4, 16), RGB(192, 0, 0));
    EXPECT_EQ(c.At(0, 0), kWhite); // outside the disc the mask keeps the background
    EXPECT_EQ(plat::SystemCursor(1), nullptr);
}

TEST(GdiImageLists, AddMaskedBlackensKeyedPixelsAndSetsTheMask)
{
    // Images are 2 x 1 with room for one at first. The strip is 4 wide, so it splits into 4 / 2 =
    // 2 images and the list has to grow while adding them.
    HIMAGELIST il = ImageList_Create(2, 1, ILC_COLOR24 | ILC_MASK, 1, 1);
    ASSERT_NE(il, nullptr);
    // Two images in one strip: [magenta, red] [blue, magenta].
    Canvas strip(4, 1);
    const COLORREF key = RGB(255, 0, 255);
    SetPixel(strip.dc(), 0, 0, key);
    SetPixel(strip.dc(), 1, 0, kRed);
    SetPixel(strip.dc(), 2, 0, kBlue);
    SetPixel(strip.dc(), 3, 0, key);
    EXPECT_EQ(ImageList_AddMasked(il, strip.bitmap(), key), 0);
    EXPECT_EQ(ImageList_GetImageCount(il), 2);
    IMAGEINFO info{};
    ASSERT_TRUE(ImageList_GetImageInfo(il, 1, &info));
    EXPECT_EQ(info.rcImage.left, 2);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, info.hbmImage);
    EXPECT_EQ(GetPixel(mem, 0, 0), kBlack); // keyed pixel turned black
    EXPECT_EQ(GetPixel(mem, 1, 0), kRed);
    SelectObject(mem, info.hbmMask);
    EXPECT_EQ(GetPixel(mem, 0, 0), kWhite); // and set in the mask
    EXPECT_EQ(GetPixel(mem, 1, 0), kBlack);
    // These bitmaps belong to the list, so they are deselected but not deleted. A bitmap can be
    // selected into just one DC at a time, so this also frees the mask for the drawing calls
    // below.
    SelectObject(mem, old);
    DeleteDC(mem);

    Canvas c(2, 1, RGB(0, 255, 0));
    ImageList_Draw(il, 0, c.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(c.At(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(c.At(1, 0), kRed);
    ImageList_SetBkColor(il, kWhite);
    ImageList_Draw(il, 0, c.dc(), 0, 0, ILD_NORMAL);
    EXPECT_EQ(c.At(0, 0), kWhite);
    ImageList_DrawEx(il, 0, c.dc(), 0, 0, 0, 0, CLR_NONE, CLR_DEFAULT, ILD_NORMAL);
    EXPECT_EQ(c.At(0, 0), kWhite); // CLR_NONE draws transparently over what is there
    // Drawing the mask turns its 0 bits into the text colour and its 1 bits into the background
    // colour, so both are set first. Image 1 is blue then key, mask bits 0 and 1, hence black then
    // white.
    SetTextColor(c.dc(), kBlack);
    SetBkColor(c.dc(), kWhite);
    ImageList_Draw(il, 1, c.dc(), 0, 0, ILD_MASK);
    EXPECT_EQ(c.At(0, 0), kBlack);
    EXPECT_EQ(c.At(1, 0), kWhite);
    // Half red and half blue: 255 / 2 = 127.5, rounded up to 128 in both channels.
    ImageList_DrawEx(il, 0, c.dc(), 0, 0, 0, 0, CLR_NONE, kBlue, ILD_BLEND50);
    EXPECT_EQ(c.At(1, 0), RGB(128, 0, 128));
    ImageList_Destroy(il);
}

TEST(GdiImageLists, ImagesAreReplacedRemovedCopiedAndTurnedIntoIcons)
{
    HIMAGELIST il = ImageList_Create(1, 1, ILC_COLOR32 | ILC_MASK, 0, 2);
    // The icons are 2 x 2 but the list holds 1 x 1 images. Uniform patterns give the same result
    // whichever icon pixel is sampled.
    const int zero[4] = {0, 0, 0, 0}, ones[4] = {1, 1, 1, 1};
    HICON black = MonoIcon(zero, zero); // AND 0, XOR 0: black everywhere
    HICON clear = MonoIcon(ones, zero);
    EXPECT_EQ(ImageList_AddIcon(il, black), 0);
    EXPECT_EQ(ImageList_AddIcon(il, clear), 1);
    Canvas red(1, 1, kRed);
    EXPECT_EQ(ImageList_Add(il, red.bitmap(), nullptr), 2);
    EXPECT_EQ(ImageList_GetImageCount(il), 3);
    Canvas c(1, 1, kWhite);
    ImageList_Draw(il, 0, c.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(c.At(0, 0), kBlack);
    c.Fill(kWhite);
    ImageList_Draw(il, 1, c.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(c.At(0, 0), kWhite);
    // The swap puts red at index 0 and the black icon at index 2, which the next draw and
    // ImageList_GetIcon rely on.
    EXPECT_TRUE(ImageList_Copy(il, 0, il, 2, ILCF_SWAP));
    ImageList_Draw(il, 0, c.dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(c.At(0, 0), kRed);
    HICON icon = ImageList_GetIcon(il, 0, ILD_NORMAL);
    c.Fill(kWhite);
    DrawIconEx(c.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(c.At(0, 0), kRed);
    // Duplicated before the removals, so its count of 3 shows that the two lists share no state.
    HIMAGELIST dup = ImageList_Duplicate(il);
    EXPECT_TRUE(ImageList_Remove(il, 0));
    EXPECT_EQ(ImageList_GetImageCount(il), 2);
    EXPECT_EQ(ImageList_GetImageCount(dup), 3);
    EXPECT_TRUE(ImageList_RemoveAll(il));
    EXPECT_EQ(ImageList_GetImageCount(il), 0);
    EXPECT_TRUE(ImageList_SetImageCount(il, 5));
    EXPECT_EQ(ImageList_GetImageCount(il), 5);
    int cx, cy;
    // Changing the image size empties the list: the count falls from 5 to 0, and drawing index 0
    // then fails.
    ImageList_SetIconSize(il, 4, 3);
    ImageList_GetIconSize(il, &cx, &cy);
    EXPECT_EQ(cx, 4);
    EXPECT_EQ(ImageList_GetImageCount(il), 0);
    EXPECT_FALSE(ImageList_Draw(il, 0, c.dc(), 0, 0, ILD_NORMAL));
    EXPECT_TRUE(ImageList_Destroy(il));
    // A destroyed list handle must still be recognised as dead: destroying it again fails and its
    // count reads 0.
    EXPECT_FALSE(ImageList_Destroy(il));
    EXPECT_EQ(ImageList_GetImageCount(il), 0);
    ImageList_Destroy(dup);
    // The list took copies of the added icons, and ImageList_GetIcon made a new one, so these
    // three are still the test's to destroy.
    for (HICON h : {black, clear, icon})
        DestroyIcon(h);
}
