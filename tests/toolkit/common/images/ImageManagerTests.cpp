// The image manager's model: size choice, lookups through icon sets and image lists, placing
// images, bulk loading, the shared bitmaps and the static loaders.
#include "toolkit/common/images/XTPImageManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

#include <png.h>

#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "tests/support/toolkit/TestSystem.h"

using namespace tktest;

namespace
{

// Opaque, so alpha images made of them cover the background; the expected values mask the alpha
// off, as the canvas reports colour only.
const DWORD kRed = Argb(255, 255, 0, 0), kGreen = Argb(255, 0, 255, 0), kBlue = Argb(255, 0, 0, 255);
const DWORD kBackground = Argb(0, 10, 20, 30);

// Gives each small i a colour of its own: 0 is (20, 200, 0) and 1 is (60, 170, 7). The casts wrap
// from i = 6 on, where red 260 becomes 4, but the values used here stay distinct.
DWORD Palette(int i)
{
    return Argb(255, BYTE(40 * i + 20), BYTE(200 - 30 * i), BYTE(7 * i));
}

// googletest builds a new fixture for each test, so m_manager starts out empty every time.
class ImageManager : public ToolkitTest
{
protected:
    // A solid alpha image placed for a command.
    BOOL SetSolid(CXTPImageManager& manager, UINT nCommand, int cx, int cy, DWORD pixel,
                  XTPImageState state = xtpImageNormal)
    {
        HBITMAP hBitmap = MakeBitmap(cx, cy, [pixel](int, int) { return pixel; });
        // A size of 0 x 0 asks for the bitmap's own size. The bitmap is deleted next, so the
        // manager has to hold a copy.
        const BOOL bPlaced = manager.SetIcon(CXTPImageManagerIconHandle(hBitmap), nCommand, CSize(0, 0), state);
        ::DeleteObject(hBitmap);
        return bPlaced;
    }
    // The colour an icon draws at (x, y) of a canvas of its size.
    DWORD DrawnAt(CXTPImageManagerIcon* pIcon, int x = 0, int y = 0)
    {
        Canvas canvas(pIcon->GetWidth(), pIcon->GetHeight(), kBackground);
        pIcon->Draw(canvas.dc(), CPoint(0, 0), pIcon->GetIcon());
        return canvas.Rgb(x, y);
    }
    DWORD DrawnAt(CXTPImageManager& manager, UINT nCommand, int nWidth, int x = 0, int y = 0)
    {
        // GetImage settles for the nearest width, so tests that need to know whether a width is
        // missing use HasIcon instead.
        CXTPImageManagerIcon* pIcon = manager.GetImage(nCommand, nWidth);
        // The top byte is set, which no colour read from the canvas has, so a missing icon cannot
        // match an expected colour.
        return pIcon ? DrawnAt(pIcon, x, y) : 0xFFFFFFFF;
    }

    CXTPImageManager m_manager;
};

// Width 0 asks for the narrowest and 1 for the widest. Other widths must match exactly unless
// scaling is allowed, and then the nearest one wins.
TEST_F(ImageManager, SizeChoiceTakesExactNarrowestWidestOrNearestWidths)
{
    ASSERT_TRUE(SetSolid(m_manager, 1, 16, 16, kRed));
    ASSERT_TRUE(SetSolid(m_manager, 1, 32, 32, kBlue));
    CXTPImageManagerIconSet* pSet = m_manager.GetIconSet(1);
    ASSERT_NE(pSet, nullptr);
    struct Case
    {
        UINT width;
        BOOL scaled;
        int expected; // 0: none
    } cases[] = {
        {20, TRUE, 16}, // 4 away against 12
        {20, FALSE, 0},
        {0, TRUE, 16},
        {1, TRUE, 32},
        {32, FALSE, 32},
        {25, TRUE, 32},
        // Equally near: the first met in the set's order (16's bucket comes before 32's).
        {24, TRUE, 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "width " << c.width << (c.scaled ? " scaled" : ""));
        CXTPImageManagerIcon* pIcon = pSet->GetIcon(c.width, c.scaled);
        // No icon counts as width 0, the table's value for none.
        EXPECT_EQ(pIcon ? pIcon->GetWidth() : 0, c.expected);
    }
    // The manager's own lookup allows scaling: 20 is missing and it answers with 16.
    EXPECT_EQ(m_manager.GetImage(1, 20)->GetWidth(), 16);
}

// A list added at base 100 with three images answers for commands 100 to 102, and only where the
// command has no icon set of its own.
TEST_F(ImageManager, IconSetsAnswerBeforeImageListsAndListsAnswerTheirRange)
{
    ASSERT_TRUE(SetSolid(m_manager, 1, 16, 16, kRed));
    // Lies inside the list's later range on purpose, to see which of the two answers.
    ASSERT_TRUE(SetSolid(m_manager, 102, 16, 16, kRed));
    HIMAGELIST hList = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1);
    // 48 pixels wide, three images of 16, each in its own colour and without alpha.
    HBITMAP hStrip = MakeBitmap(48, 16, [](int x, int) { return Palette(x / 16) & 0x00FFFFFF; });
    // ImageList_Add returns the index of the first image added, and -1 on failure.
    ASSERT_EQ(::ImageList_Add(hList, hStrip, NULL), 0);
    ::DeleteObject(hStrip);
    EXPECT_FALSE(m_manager.AddImageList(NULL, 100));
    ASSERT_TRUE(m_manager.AddImageList(hList, 100, TRUE));

    // HasIcon does not scale, so 20 fails for command 1. Widths 0 and 1 mean narrowest and widest
    // for a set; a list knows 0 but takes 1 as a real width. 99 and 103 lie just outside the
    // range.
    struct Case
    {
        UINT command;
        int width;
        BOOL has;
    } cases[] = {
        {1, 0, TRUE},    {1, 1, TRUE},     {1, 16, TRUE},   {1, 20, FALSE}, {101, 0, TRUE}, {101, 16, TRUE},
        {101, 1, FALSE}, {101, 24, FALSE}, {103, 0, FALSE}, {99, 0, FALSE}, {5, 0, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "command " << c.command << " width " << c.width);
        EXPECT_EQ(m_manager.HasIcon(c.command, c.width), c.has);
    }

    CXTPImageManagerIcon* pListIcon = m_manager.GetImage(101, 16);
    ASSERT_NE(pListIcon, nullptr);
    EXPECT_EQ(m_manager.GetImage(101, 32), pListIcon); // made once, then kept
    EXPECT_NE(pListIcon->GetImageList(), nullptr);
    EXPECT_EQ(pListIcon->GetExtent(), CSize(16, 16));
    // Command 101 less the base 100 is image 1.
    EXPECT_EQ(DrawnAt(pListIcon, 5, 5), Palette(1) & 0x00FFFFFF);
    // Inside the list's range, the command's own icon set wins.
    EXPECT_EQ(m_manager.GetImage(102, 16)->GetImageList(), nullptr);
    EXPECT_EQ(m_manager.FindImageList(100)->m_nBaseCommand, 100u);
}

// Refused calls must leave neither a set nor an icon behind, as either would make later lookups
// find something with nothing to draw.
TEST_F(ImageManager, StateImagesNeedTheNormalOneAndBadImagesLeaveNothingBehind)
{
    // A hot image needs a normal one to belong to; the refusal must not create the set.
    EXPECT_FALSE(SetSolid(m_manager, 7, 16, 16, kRed, xtpImageHot));
    EXPECT_EQ(m_manager.GetIconSet(7), nullptr);
    ASSERT_TRUE(SetSolid(m_manager, 7, 16, 15, kRed));
    CXTPImageManagerIcon* pIcon = m_manager.GetImage(7, 16);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->GetExtent(), CSize(16, 15));
    // Same size as the normal image, so it joins the existing icon, and pIcon stays valid for the
    // checks below.
    EXPECT_TRUE(SetSolid(m_manager, 7, 16, 15, kBlue, xtpImageHot));
    EXPECT_EQ(DrawnAt(pIcon), kRed & 0x00FFFFFF);
    Canvas canvas(16, 15);
    pIcon->Draw(canvas.dc(), CPoint(0, 0), pIcon->GetHotIcon());
    EXPECT_EQ(canvas.Rgb(3, 3), kBlue & 0x00FFFFFF);

    HBITMAP hBitmap = MakeBitmap(16, 16, [](int, int) { return kRed; });
    EXPECT_FALSE(m_manager.SetIcon(CXTPImageManagerIconHandle(), 8));
    // 0 x 0 means the image's own size, but a single zero side is no size and is refused.
    EXPECT_FALSE(m_manager.SetIcon(CXTPImageManagerIconHandle(hBitmap), 8, CSize(0, 16)));
    EXPECT_FALSE(m_manager.SetIcon(CXTPImageManagerIconHandle(hBitmap), 8, CSize(16, 0)));
    ::DeleteObject(hBitmap);
    EXPECT_EQ(m_manager.GetIconSet(8), nullptr);

    // An icon gone before it could be copied: refused, shared or not, with no empty icon left.
    for (BOOL bShare : {TRUE, FALSE})
    {
        // The two modes copy an icon in different ways, so each has to notice the dead handle by
        // itself.
        m_manager.SetUseResources(bShare);
        HICON hIcon = MakeIcon(
            16, 16, [](int, int) { return kRed; }, [](int, int) { return true; });
        // The handle object only holds the value here; the icon behind it is destroyed on the next
        // line, so the copy inside SetIcon has to fail.
        CXTPImageManagerIconHandle hGone(hIcon);
        ::DestroyIcon(hIcon);
        EXPECT_FALSE(m_manager.SetIcon(hGone, 9));
        EXPECT_EQ(m_manager.GetIconSet(9), nullptr);
        // Command 7 does have a normal image, so this refusal comes from the dead handle and not
        // from a missing icon.
        EXPECT_FALSE(m_manager.SetIcon(hGone, 7, CSize(16, 15), xtpImageChecked));
        // The icon keeps the images it had.
        EXPECT_FALSE(m_manager.SetIcon(hGone, 7, CSize(16, 15)));
        // The old normal image must not be dropped before the new one has been copied.
        EXPECT_EQ(DrawnAt(pIcon), kRed & 0x00FFFFFF);
        EXPECT_TRUE(pIcon->GetCheckedIcon().GetExtent() == CSize(16, 15)); // fell back to hot
    }
}

// Derived images, such as the disabled one made on request, belong to the old look of the command,
// so every size gives them up when one size gets a new normal image.
TEST_F(ImageManager, ANewNormalImageDropsTheDerivedImagesOfTheWholeSet)
{
    ASSERT_TRUE(SetSolid(m_manager, 1, 16, 16, kRed));
    ASSERT_TRUE(SetSolid(m_manager, 1, 32, 32, kRed));
    CXTPImageManagerIcon* pLarge = m_manager.GetImage(1, 32);
    // TRUE has the disabled image made from the normal one. The assertion after it makes sure
    // there is something to drop.
    pLarge->GetDisabledIcon(TRUE);
    ASSERT_TRUE(pLarge->HasDisabledIcon());
    ASSERT_TRUE(SetSolid(m_manager, 1, 16, 16, kBlue));
    EXPECT_FALSE(pLarge->HasDisabledIcon());
}

// A strip of n images, image i in Palette(i); alpha strips carry alpha 255, masked ones none.
HBITMAP PaletteStrip(int nImages, BOOL bAlpha)
{
    // The caller owns the bitmap. Without alpha, the strip's visibility depends on the mask
    // colour.
    return MakeBitmap(16 * nImages, 16,
                      [bAlpha](int x, int) { return bAlpha ? Palette(x / 16) : Palette(x / 16) & 0xFFFFFF; });
}

// Whether a zero id uses up an image depends on the counts. With 3 ids and 2 images it is skipped,
// so id 2 gets image 1; with 3 and 3 images and ids match place by place, so id 2 gets image 2.
TEST_F(ImageManager, BulkLoadsGiveImagesToIdsSkipZerosAndStopWhenEitherRunsOut)
{
    struct Case
    {
        const char* name;
        int images;
        std::vector<UINT> ids;
        std::vector<std::pair<UINT, int>> expected; // command, image (-1: none)
    } cases[] = {
        {"zero ids use no image", 2, {1, 0, 2}, {{1, 0}, {2, 1}}},
        {"one image per entry", 3, {1, 0, 2}, {{1, 0}, {2, 2}}},
        {"images run out", 2, {1, 2, 3, 4}, {{1, 0}, {2, 1}, {3, -1}, {4, -1}}},
        {"ids run out", 3, {5}, {{5, 0}, {6, -1}}},
    };
    // Alpha strips and masked strips must deal out their images alike, so each case runs with
    // both.
    for (BOOL bAlpha : {TRUE, FALSE})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(::testing::Message() << c.name << (bAlpha ? ", alpha strip" : ", masked strip"));
            CXTPImageManager manager;
            // The masked strip's key must not be one of the images: a first column of its own.
            HBITMAP hStrip = PaletteStrip(c.images, bAlpha);
            // No image has this colour, so nothing is keyed out. Left unset, the key would be the
            // top-left pixel, which is the whole of image 0.
            manager.SetMaskColor(RGB(1, 1, 1));
            // Running out of images or ids is still success; the commands left over just get no
            // icon.
            EXPECT_TRUE(manager.SetIconsFromBitmap(hStrip, c.ids.data(), (int)c.ids.size(), CSize(16, 16),
                                                   xtpImageNormal, bAlpha));
            ::DeleteObject(hStrip);
            for (const auto& [nCommand, nImage] : c.expected)
            {
                if (nImage < 0)
                    EXPECT_FALSE(manager.HasIcon(nCommand, 16)) << nCommand;
                else
                    EXPECT_EQ(DrawnAt(manager, nCommand, 16, 8, 8), Palette(nImage) & 0x00FFFFFF) << nCommand;
            }
        }
    }
    // Without ids image i is command i.
    HBITMAP hStrip = PaletteStrip(2, TRUE);
    // Without an id table 0 is a real command and not a gap.
    ASSERT_TRUE(m_manager.SetIconsFromBitmap(hStrip, nullptr, 0, CSize(16, 16), xtpImageNormal, TRUE));
    ::DeleteObject(hStrip);
    EXPECT_EQ(DrawnAt(m_manager, 0, 16, 8, 8), Palette(0) & 0x00FFFFFF);
    EXPECT_EQ(DrawnAt(m_manager, 1, 16, 8, 8), Palette(1) & 0x00FFFFFF);
}

// The width of one image is either given or worked out as strip width / count.
TEST_F(ImageManager, StripSizesComeFromTheCountAndAlphaStripsMustDivideEvenly)
{
    const UINT ids[] = {1, 2};
    HBITMAP hStrip = MakeBitmap(40, 16, [](int x, int) { return x < 20 ? kRed : kBlue; });
    // 40 / 16 leaves half an image over, so the alpha strip is refused as a whole and not cut to
    // two images.
    EXPECT_FALSE(m_manager.SetIconsFromBitmap(hStrip, ids, 2, CSize(16, 16), xtpImageNormal, TRUE));
    // With neither a size nor a count there is nothing to work the width out from.
    EXPECT_FALSE(m_manager.SetIconsFromBitmap(hStrip, ids, 0, CSize(0, 0), xtpImageNormal, TRUE));
    EXPECT_EQ(m_manager.GetIconSetCount(), 0);
    // 40 / 2 gives images 20 wide, at the strip's full height of 16. The second begins at x = 20,
    // where blue starts.
    ASSERT_TRUE(m_manager.SetIconsFromBitmap(hStrip, ids, 2, CSize(0, 0), xtpImageNormal, TRUE));
    ::DeleteObject(hStrip);
    EXPECT_EQ(m_manager.GetImage(2, 20)->GetExtent(), CSize(20, 16));
    EXPECT_EQ(DrawnAt(m_manager, 2, 20, 0, 0), kBlue & 0x00FFFFFF);
}

// With no mask colour set, the top-left pixel of the strip is the key for all its images.
TEST_F(ImageManager, MaskedStripsAreKeyedOnTheTopLeftPixelOrTheMaskColour)
{
    const DWORD kMagenta = Argb(0, 255, 0, 255);
    // Two 16 x 16 images, each a 4 x 4 square, from 6 to 9 both ways, on magenta; red in the first
    // and green in the second.
    HBITMAP hStrip = MakeBitmap(
        32, 16,
        [&](int x, int y)
        { return x % 16 >= 6 && x % 16 < 10 && y >= 6 && y < 10 ? (x < 16 ? kRed : kGreen) & 0xFFFFFF : kMagenta; });
    const UINT ids[] = {10, 11};
    // -1 stands for no colour set; SetMaskColor hands the same value back below as the previous
    // colour.
    EXPECT_EQ(m_manager.GetMaskColor(), (COLORREF)-1);
    ASSERT_TRUE(m_manager.SetIconsFromBitmap(hStrip, ids, 2, CSize(16, 16)));
    EXPECT_EQ(DrawnAt(m_manager, 10, 16, 0, 0), kBackground & 0xFFFFFF);
    EXPECT_EQ(DrawnAt(m_manager, 10, 16, 7, 7), kRed & 0xFFFFFF);
    EXPECT_EQ(DrawnAt(m_manager, 11, 16, 7, 7), kGreen & 0xFFFFFF);

    // Red as the key reverses the picture: the magenta surround is drawn and the square lets the
    // background through.
    EXPECT_EQ(m_manager.SetMaskColor(RGB(255, 0, 0)), (COLORREF)-1);
    const UINT id[] = {12};
    ASSERT_TRUE(m_manager.SetIconsFromBitmap(hStrip, id, 1, CSize(16, 16)));
    ::DeleteObject(hStrip);
    EXPECT_EQ(DrawnAt(m_manager, 12, 16, 0, 0), kMagenta & 0xFFFFFF);
    EXPECT_EQ(DrawnAt(m_manager, 12, 16, 7, 7), kBackground & 0xFFFFFF);
}

// Images of one size lie side by side in a single strip bitmap. Freed slots are handed out last
// freed first, and the strip widens only when none is free.
TEST_F(ImageManager, SharedBitmapsReuseTheNewestFreeSlotGrowByOneAndReleaseWhenEmpty)
{
    for (UINT id = 1; id <= 3; ++id)
        ASSERT_TRUE(SetSolid(m_manager, id, 16, 16, Palette((int)id)));
    CXTPImageManagerResource* pResource = m_manager.FindResource(CSize(16, 16));
    ASSERT_NE(pResource, nullptr);
    // Three images, three slots: nothing is allocated ahead.
    EXPECT_EQ(pResource->GetAllocatedCount(), 3);
    // The slot is told by its left edge in the strip, so slot n starts at 16 * n.
    auto slotOf = [&](UINT id) { return m_manager.GetImage(id, 16)->GetIcon().GetResourceInfo()->rc.left; };
    const int nSlot1 = slotOf(1), nSlot3 = slotOf(3);

    // The order matters: 1 is freed first and 3 last, so the next image goes to slot 3's place and
    // the one after to slot 1's.
    m_manager.GetImage(1, 16)->GetIcon().Clear();
    m_manager.GetImage(3, 16)->GetIcon().Clear();
    EXPECT_EQ(pResource->GetUsedCount(), 1);
    ASSERT_TRUE(SetSolid(m_manager, 4, 16, 16, Palette(4)));
    EXPECT_EQ(slotOf(4), nSlot3);
    ASSERT_TRUE(SetSolid(m_manager, 5, 16, 16, Palette(5)));
    EXPECT_EQ(slotOf(5), nSlot1);
    EXPECT_EQ(pResource->GetAllocatedCount(), 3);

    // Full: the strip grows by one image and the earlier images keep their pixels.
    ASSERT_TRUE(SetSolid(m_manager, 6, 16, 16, Palette(6)));
    EXPECT_EQ(pResource->GetAllocatedCount(), 4);
    // The fourth slot: 3 * 16 = 48.
    EXPECT_EQ(slotOf(6), 48);
    // Growing means moving to a wider bitmap, so the images placed earlier are drawn again to show
    // they came along.
    for (UINT id : {2u, 4u, 5u, 6u})
        EXPECT_EQ(DrawnAt(m_manager, id, 16, 8, 8), Palette((int)id) & 0xFFFFFF) << id;

    for (UINT id : {2u, 4u, 5u, 6u})
        m_manager.GetImage(id, 16)->GetIcon().Clear();
    // Clearing the last used slot gives up the bitmap but not the resource object, which pResource
    // goes on using.
    EXPECT_EQ(pResource->GetAllocatedCount(), 0);
    EXPECT_EQ(pResource->GetStrip(), nullptr);
    ASSERT_TRUE(SetSolid(m_manager, 7, 16, 16, Palette(7)));
    EXPECT_EQ(pResource->GetAllocatedCount(), 1);
    EXPECT_EQ(slotOf(7), 0);
}

// Handles and shared slots go through separate code, and both must round the same way or an image
// would change its look with the mode.
TEST_F(ImageManager, PremultiplicationRoundsDownInHandlesAndSharedSlots)
{
    // Pairs of colour and alpha picked around the rounding: 128 at 128 gives 64, 1 at 128 gives 0,
    // 254 at 1 gives 0 and 255 at 1 gives 1.
    const std::pair<BYTE, BYTE> cases[] = {{255, 128}, {128, 128}, {1, 128}, {200, 255}, {254, 1}, {255, 1}, {77, 0}};
    const int n = (int)std::size(cases);
    // x picks the pair. Blue is 9 throughout, which gives 4.5 at alpha 128 and so 4, where
    // rounding to nearest would give 5.
    auto straight = [&](int x, int) { return Argb(cases[x].second, cases[x].first, cases[x].first, 9); };
    CXTPImageManagerIconHandle hHandle;
    hHandle.Attach(MakeBitmap(n, 1, straight), nullptr);
    // Multiplies the handle's bitmap and returns its bits. With a single row, pBits[i] is simply
    // pixel i.
    auto* pBits = reinterpret_cast<const DWORD*>(hHandle.PreMultiply());
    ASSERT_NE(pBits, nullptr);
    // A second bitmap with straight alpha, since the first has been multiplied already and would
    // be multiplied twice.
    HBITMAP hBitmap = MakeBitmap(n, 1, straight);
    ASSERT_TRUE(m_manager.SetIcon(CXTPImageManagerIconHandle(hBitmap), 1));
    ::DeleteObject(hBitmap);
    // This image is the only one of its size, so the strip is that one slot and index i is pixel
    // i.
    const std::vector<DWORD> strip = Pixels(m_manager.FindResource(CSize(n, 1))->GetStrip());
    for (int i = 0; i < n; ++i)
    {
        const BYTE v = BYTE(cases[i].first * cases[i].second / 255), b = BYTE(9 * cases[i].second / 255);
        EXPECT_EQ(pBits[i], Argb(cases[i].second, v, v, b)) << i;
        EXPECT_EQ(strip[(size_t)i], Argb(cases[i].second, v, v, b)) << i;
    }
}

// A size of 0 x 0 places each entry of the group; any other size places only the entry of that
// size, and fails if there is none.
TEST_F(ImageManager, IconGroupsPlaceTheirEntriesOfTheSizeAskedFor)
{
    const std::vector<DWORD> palette = {Argb(0, 0, 0, 0), Argb(0, 200, 0, 0), Argb(0, 0, 150, 0)};
    // The middle half in each direction: for size 32, from 8 to 23.
    auto center = [](int size)
    { return [size](int x, int y) { return x >= size / 4 && y >= size / 4 && x < size * 3 / 4 && y < size * 3 / 4; }; };
    // Opaque colour in the middle; black where the mask is transparent, as icons keep it.
    auto colour = [center](DWORD inside, int size)
    { return [inside, inCenter = center(size)](int x, int y) { return inCenter(x, y) ? inside : Argb(0, 0, 0, 0); }; };
    // #3 is the resource type of single icon images and #14 of icon groups. Group 50 names images
    // 1 to 5; image 60 belongs to no group.
    HMODULE hModule = RegisterResourceModule(
        "image_manager_icons",
        {
            {"#3", 1,
             IconImage(
                 16, 16, 32, [](int x, int) { return x < 8 ? Argb(255, 0, 0, 200) : Argb(128, 0, 0, 100); },
                 [](int, int) { return true; })},
            {"#3", 2, IconImage(32, 32, 4, colour(palette[1], 32), center(32), palette)},
            {"#3", 3, IconImage(24, 24, 8, colour(palette[2], 24), center(24), palette)},
            {"#3", 4, IconImage(48, 48, 24, colour(Argb(0, 1, 2, 250), 48), center(48))},
            {"#3", 5, IconImage(20, 20, 32, colour(Argb(0, 90, 80, 70), 20), center(20))},
            {"#14", 50, IconGroup({{1, 16, 16, 32}, {2, 32, 32, 4}, {3, 24, 24, 8}, {4, 48, 48, 24}, {5, 20, 20, 32}})},
            {"#3", 60, IconImage(16, 16, 24, colour(Argb(0, 5, 6, 7), 16), center(16))},
        });
    ASSERT_NE(hModule, nullptr);

    EXPECT_TRUE(m_manager.SetIconFromResource(hModule, MAKEINTRESOURCE(50), 1, CSize(32, 32)));
    EXPECT_TRUE(m_manager.HasIcon(1, 32));
    // One icon only: the other four sizes of the group were passed over.
    EXPECT_EQ(m_manager.GetIconSet(1)->GetCount(), 1);
    // The group has no 17 x 17 entry. The nearest size is not taken instead, and no empty set is
    // left.
    EXPECT_FALSE(m_manager.SetIconFromResource(hModule, MAKEINTRESOURCE(50), 2, CSize(17, 17)));
    EXPECT_EQ(m_manager.GetIconSet(2), nullptr);

    ASSERT_TRUE(m_manager.SetIconFromResource(hModule, MAKEINTRESOURCE(50), 3, CSize(0, 0)));
    struct Expect
    {
        // corner is the colour at (0, 0): the background where the mask is transparent, the
        // image's own colour for the 16-wide entry, which is opaque throughout.
        int width;
        BOOL alpha;
        DWORD inside, corner;
    } expected[] = {
        {16, TRUE, Argb(0, 0, 0, 200), Argb(0, 0, 0, 200)},
        {32, FALSE, palette[1], kBackground & 0xFFFFFF},
        {24, FALSE, palette[2], kBackground & 0xFFFFFF},
        {48, FALSE, Argb(0, 1, 2, 250), kBackground & 0xFFFFFF},
        // 32 bits without any alpha: drawn through its mask, not as an invisible alpha image.
        {20, FALSE, Argb(0, 90, 80, 70), kBackground & 0xFFFFFF},
    };
    for (const Expect& e : expected)
    {
        SCOPED_TRACE(e.width);
        // FALSE rules out scaling, so a size that was not placed gives null and not its neighbour.
        CXTPImageManagerIcon* pIcon = m_manager.GetIconSet(3)->GetIcon((UINT)e.width, FALSE);
        ASSERT_NE(pIcon, nullptr);
        EXPECT_EQ(pIcon->IsAlpha(), e.alpha);
        // Just left of the centre: for width 16 this is x = 7, the last opaque column before the
        // half at alpha 128; in the other sizes it lies within the centre square.
        EXPECT_EQ(DrawnAt(pIcon, e.width / 2 - 1, e.width / 2), e.inside);
        EXPECT_EQ(DrawnAt(pIcon, 0, 0), e.corner);
    }
    // No group has the id 60, so the single icon of that id is taken.
    EXPECT_TRUE(m_manager.SetIconFromResource(hModule, MAKEINTRESOURCE(60), 4, CSize(0, 0)));
    EXPECT_EQ(DrawnAt(m_manager, 4, 16, 8, 8), Argb(0, 5, 6, 7));
    EXPECT_FALSE(m_manager.SetIconFromResource(hModule, MAKEINTRESOURCE(61), 5, CSize(0, 0)));
}

// The alpha result decides how a strip is cut up later, so each source is checked for both the
// pixel and the flag.
TEST_F(ImageManager, BitmapLoadersTakePngsAlphaBitmapsAndPlainBitmaps)
{
    PngSpec rgba;
    rgba.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    rgba.samples = {10, 20, 30, 40};
    const Bytes png = WritePng(rgba);
    auto pixel = [](DWORD p) { return [p](int, int) { return p; }; };
    // The same picture bytes serve as resources and, with a file header added, as .bmp files, so
    // both loaders face equal data.
    const Bytes alpha32 = PackedDib(2, 2, 32, pixel(Argb(128, 1, 2, 3)));
    const DWORD kKey = Argb(0, 255, 0, 255);
    // The key colour sits only at (0, 0), so keying on the top-left pixel removes one pixel and
    // leaves the other three to be seen.
    const Bytes plain32 = PackedDib(2, 2, 32, [&](int x, int y) { return x + y == 0 ? kKey : Argb(0, 4, 5, 6); });
    const Bytes plain24 = PackedDib(2, 2, 24, pixel(Argb(0, 7, 8, 9)));
    // Id 2 exists as a PNG resource without the PNG signature and as a bitmap (type #2), so the
    // loader has to turn down the first and go on to the second.
    HMODULE hModule =
        RegisterResourceModule("image_manager_bitmaps", {{"PNG", 1, png},
                                                         {"PNG", 2, Bytes{'J', 'U', 'N', 'K', 'J', 'U', 'N', 'K'}},
                                                         {"#2", 2, plain24},
                                                         {"#2", 3, alpha32},
                                                         {"#2", 4, plain32},
                                                         {"#2", 5, plain24}});
    struct Case
    {
        const char* name;
        // A plain function pointer: the lambdas below convert to it only because they capture
        // nothing, which is why the module reaches them through a static.
        HBITMAP (*load)(const char*, BOOL*);
        std::string source;
        BOOL alpha;
        // 0 can mark failure because no expected pixel in the table is 0.
        DWORD pixel; // 0: nothing loads
    };
    static HMODULE s_hModule;
    s_hModule = hModule;
    // The table's source text is the resource id as a number here, and a path for the file loader.
    auto fromResource = [](const char* id, BOOL* pbAlpha)
    { return CXTPImageManagerIcon::LoadBitmapFromResource(s_hModule, MAKEINTRESOURCE(std::atoi(id)), pbAlpha); };
    auto fromFile = [](const char* path, BOOL* pbAlpha)
    { return CXTPImageManagerIcon::LoadBitmapFromFile(path, pbAlpha); };
    const Case cases[] = {
        {"PNG resource", fromResource, "1", TRUE, Argb(40, 10, 20, 30)},
        {"PNG type without the signature", fromResource, "2", FALSE, Argb(0, 7, 8, 9)},
        {"32-bit bitmap with alpha", fromResource, "3", TRUE, Argb(128, 1, 2, 3)},
        {"32-bit bitmap without alpha", fromResource, "4", FALSE, kKey},
        {"24-bit bitmap", fromResource, "5", FALSE, Argb(0, 7, 8, 9)},
        {"missing resource", fromResource, "6", FALSE, 0},
        {"PNG file", fromFile, WriteScratchFile("loader.png", png), TRUE, Argb(40, 10, 20, 30)},
        {"32-bit file with alpha", fromFile, WriteScratchFile("alpha.bmp", BmpFile(alpha32)), TRUE, Argb(128, 1, 2, 3)},
        {"32-bit file without alpha", fromFile, WriteScratchFile("plain32.bmp", BmpFile(plain32)), FALSE, kKey},
        {"24-bit file", fromFile, WriteScratchFile("plain24.bmp", BmpFile(plain24)), FALSE, Argb(0, 7, 8, 9)},
        {"PNG file cut short", fromFile, WriteScratchFile("short.png", Bytes(png.begin(), png.begin() + 12)), FALSE, 0},
        {"missing file", fromFile, ::testing::TempDir() + "missing.bmp", FALSE, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Neither TRUE nor FALSE, so the check below also shows that the loader sets the flag when
        // nothing is loaded.
        BOOL bAlpha = 2;
        HBITMAP hBitmap = c.load(c.source.c_str(), &bAlpha);
        EXPECT_EQ(bAlpha, c.alpha);
        if (!c.pixel)
        {
            EXPECT_EQ(hBitmap, nullptr);
            continue;
        }
        ASSERT_NE(hBitmap, nullptr);
        // Only the first pixel is compared; for the 32-bit bitmap without alpha that is the key
        // colour.
        EXPECT_EQ(Pixels(hBitmap)[0], c.pixel);
        ::DeleteObject(hBitmap);
    }
    // A plain 32-bit strip is a masked strip, keyed on its top-left pixel: the rest stays visible.
    const UINT id[] = {9};
    // The four-byte pixels alone do not make it an alpha image. Taken as one, its zero alpha would
    // leave no pixel covering the background.
    ASSERT_TRUE(m_manager.SetIconsFromResourceBitmap(hModule, MAKEINTRESOURCE(4), id, 1, CSize(2, 2)));
    EXPECT_FALSE(m_manager.GetImage(9, 2)->IsAlpha());
    EXPECT_EQ(DrawnAt(m_manager, 9, 2, 0, 0), kBackground & 0xFFFFFF);
    EXPECT_EQ(DrawnAt(m_manager, 9, 2, 1, 1), Argb(0, 4, 5, 6));
    // By id, wherever the framework finds it: a PNG first, else the bitmap.
    const UINT ids[] = {10, 11};
    // No module is passed. Id 1 exists only as a PNG, so an alpha image proves where it came from.
    ASSERT_TRUE(m_manager.SetIcons(1, ids, 1, CSize(1, 1)));
    EXPECT_TRUE(m_manager.GetImage(10, 1)->IsAlpha());
    // ids + 1 hands over command 11 alone. Id 3 exists only as a bitmap, whose pixels do carry
    // alpha.
    ASSERT_TRUE(m_manager.SetIcons(3, ids + 1, 1, CSize(2, 2)));
    EXPECT_TRUE(m_manager.GetImage(11, 2)->IsAlpha());
    EXPECT_FALSE(m_manager.SetIcons(77, ids, 1, CSize(2, 2)));
}

// Scaling fits the width and lets the height follow: 16 x 15 to width 32 gives 32 * 15 / 16 = 30.
TEST_F(ImageManager, ScaleIconKeepsProportionsAndGetIconExtentHalvesMonochromeMasks)
{
    HICON h16x15 = MakeIcon(
        16, 15, [](int, int) { return kRed; }, [](int, int) { return true; });
    HICON h32 = MakeIcon(
        32, 32, [](int, int) { return kRed; }, [](int, int) { return true; });
    // A target width of 0 or an empty source extent gives no icon; GetIconExtent answers 0 x 0 for
    // the null handle, so one comparison serves both outcomes.
    struct Case
    {
        HICON icon;
        CSize extent;
        int width;
        CSize expected; // 0 x 0: none
    } cases[] = {
        {h16x15, CSize(16, 15), 32, CSize(32, 30)}, {h32, CSize(32, 32), 16, CSize(16, 16)},
        {h32, CSize(32, 32), 32, CSize(32, 32)},    {h32, CSize(32, 32), 0, CSize(0, 0)},
        {h32, CSize(0, 0), 16, CSize(0, 0)},
    };
    for (const Case& c : cases)
    {
        HICON hScaled = CXTPImageManagerIcon::ScaleIcon(c.icon, c.extent, c.width);
        EXPECT_EQ(CXTPImageManagerIcon::GetIconExtent(hScaled), c.expected) << c.width;
        // A new icon even when the width already fits, so the caller can destroy the result
        // without losing its source.
        EXPECT_NE(hScaled, c.icon);
        if (hScaled)
            ::DestroyIcon(hScaled);
    }
    ::DestroyIcon(h16x15);
    ::DestroyIcon(h32);

    // A monochrome icon has no colour bitmap: its mask is twice as high, the AND mask above the
    // XOR mask. 16 x 32 therefore describes a 16 x 16 icon.
    HBITMAP hMask = ::CreateBitmap(16, 32, 1, 1, nullptr);
    ICONINFO ii = {TRUE, 0, 0, hMask, NULL};
    // CreateIconIndirect copies the bitmaps it is given, so the mask can be deleted at once.
    HICON hMono = ::CreateIconIndirect(&ii);
    ::DeleteObject(hMask);
    EXPECT_EQ(CXTPImageManagerIcon::GetIconExtent(hMono), CSize(16, 16));
    ::DestroyIcon(hMono);
}

// The default manager is shared by the whole process, unlike the fixture's own, so a set placed in
// it would stay for other tests until the exit handlers run.
TEST_F(ImageManager, TheDefaultManagerLivesUntilTheFrameworkExits)
{
    CXTPImageManager* pDefault = XTPImageManager();
    EXPECT_EQ(XTPImageManager(), pDefault);
    ASSERT_TRUE(SetSolid(*pDefault, 1, 16, 16, kRed));
    plat::RunFrameworkExitHandlers();
    // pDefault is not used again after the handlers; a new call must give a manager without the
    // set placed above.
    EXPECT_EQ(XTPImageManager()->GetIconSet(1), nullptr);
}

} // namespace
