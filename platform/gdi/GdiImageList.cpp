// Image lists: images of one size side by side in one 32-bit strip, with a 1-bit mask strip
// (1 = transparent) when made with ILC_MASK.
//
// Drawing: with a mask and no background colour (CLR_NONE) or ILD_TRANSPARENT, the masked pixels
// leave the destination alone; with a background colour they take it. Images of a 32-bit list whose
// alpha bytes are not all zero are blended by that (straight) alpha. ILD_BLEND25 / ILD_BLEND50 mix
// the opaque pixels with the foreground colour (CLR_DEFAULT = the highlight colour) by 25% / 50%.
// ILD_MASK draws the mask (0 in the DC's text colour, 1 in its background colour).
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <set>

// Stores equally sized pictures as slots of one wide bitmap, with a parallel mask bitmap when
// asked for, and adds, replaces, draws and extracts them by index. The public functions first look
// the handle up in a registry of live lists, then reach the strips through their bitmap handles.
// Slots below count are in use and those up to capacity are spare; Reserve must run before a new
// slot is written. Because Reserve may replace both bitmaps, surfaces and handles fetched earlier
// do not survive a growth. Drawing chooses for each image between blending by alpha and using the
// mask.
struct _IMAGELIST
{
    int cx = 0, cy = 0;
    UINT flags = 0;
    // Smallest number of slots added when the strip has to be enlarged.
    int grow = 4;
    int count = 0;
    // Used when a draw call passes CLR_DEFAULT; CLR_NONE here makes such draws transparent.
    COLORREF bk = CLR_NONE;
    HBITMAP image = nullptr; // capacity*cx wide
    HBITMAP mask = nullptr;  // same size, 1-bit, when ILC_MASK
    int capacity = 0;
};

namespace plat
{
namespace
{

// Guards membership in the set, not the contents of a list. Valid releases it before the caller
// uses the list, so threads sharing one list need their own coordination.
std::mutex g_listsLock;
std::set<HIMAGELIST>& Lists()
{
    static auto* lists = new std::set<HIMAGELIST>;
    return *lists;
}

// Looks the pointer up without dereferencing it, so a destroyed or foreign handle gives null
// instead of a read through a dead pointer.
HIMAGELIST Valid(HIMAGELIST h)
{
    std::lock_guard<std::mutex> g(g_listsLock);
    return Lists().count(h) ? h : nullptr;
}

// The reference belongs to the current strip bitmap; fetch it again after a Reserve that may have
// grown the list.
Surface& ImageStrip(HIMAGELIST l)
{
    return *FindBitmap(l->image)->surface;
}
Surface* MaskStrip(HIMAGELIST l)
{
    return l->mask ? FindBitmap(l->mask)->surface.get() : nullptr;
}
bool Is32(HIMAGELIST l)
{
    // The mask drops the low ILC_MASK bit and the flags above the low byte, leaving the colour
    // depth to compare.
    return (l->flags & 0xFE) == ILC_COLOR32;
}

void Reserve(HIMAGELIST l, int n)
{
    if (n <= l->capacity)
        return;
    // Grows by at least one step: with capacity 4, grow 4 and n = 5 it becomes 8, while n = 20
    // gives exactly 20. This spares a full copy for every single added image.
    int cap = std::max(n, l->capacity + std::max(l->grow, 1));
    HBITMAP img = NewBitmap(cap * l->cx, l->cy, 32, false, false, nullptr);
    HBITMAP msk = (l->flags & ILC_MASK) ? NewBitmap(cap * l->cx, l->cy, 1, false, false, nullptr) : nullptr;
    Surface& ni = *FindBitmap(img)->surface;
    Surface* nm = msk ? FindBitmap(msk)->surface.get() : nullptr;
    for (int y = 0; y < l->cy; ++y)
        for (int x = 0; x < ni.width; ++x)
        {
            // Existing columns are copied and new ones start as colour 0 and mask 1, which is
            // transparent. On the first call capacity is 0, so the old strips, still null, are not
            // touched.
            bool old = x < l->capacity * l->cx;
            ni.Set(x, y, old ? ImageStrip(l).Get(x, y) : 0);
            if (nm)
                nm->Set(x, y, old ? MaskStrip(l)->Get(x, y) : ~0u);
        }
    // The old strips can go only now, since the loop above reads from them.
    if (l->image)
        DeleteObject(l->image);
    if (l->mask)
        DeleteObject(l->mask);
    l->image = img;
    l->mask = msk;
    l->capacity = cap;
}

// Writes image `index` from a source picture: colour by `colourAt`, transparency by `maskAt`.
template <class ColourFn, class MaskFn>
void PutImage(HIMAGELIST l, int index, ColourFn colourAt, MaskFn maskAt)
{
    // The slot must lie within capacity already. Both callbacks receive coordinates relative to
    // the image, not to the strip.
    Surface& img = ImageStrip(l);
    Surface* msk = MaskStrip(l);
    for (int y = 0; y < l->cy; ++y)
        for (int x = 0; x < l->cx; ++x)
        {
            uint32_t c = colourAt(x, y);
            // Lists of other depths are stored in 32 bits too, so the top byte is cleared to keep
            // stray values from looking like alpha.
            if (!Is32(l))
                c &= 0x00FFFFFF;
            img.Set(index * l->cx + x, y, c);
            if (msk)
                msk->Set(index * l->cx + x, y, maskAt(x, y) ? ~0u : 0u);
        }
}

uint32_t ColourPixel(const Surface& s, int x, int y)
{
    // A source smaller than the image size is padded with colour 0 rather than read out of range.
    if (!s.Contains(x, y))
        return 0;
    return s.bpp == 32 ? s.Get(x, y) : (s.Get(x, y) ? 0x00FFFFFFu : 0u);
}

// Adds every cx-wide image of a bitmap; `keyed` decides per pixel whether it is transparent.
template <class KeyFn>
int AddFromBitmap(HIMAGELIST l, HBITMAP hbm, KeyFn keyed, bool blackenKeyed)
{
    auto b = FindBitmap(hbm);
    if (!b)
        return -1;
    const Surface& s = *b->surface;
    // Leftover columns are dropped: 70 pixels at cx = 16 give 4 images and ignore the last 6
    // columns. A bitmap narrower than one image still adds one, padded by ColourPixel.
    int n = std::max(1, s.width / l->cx);
    int first = l->count;
    Reserve(l, l->count + n);
    for (int i = 0; i < n; ++i)
    {
        int ox = i * l->cx;
        PutImage(
            l, first + i,
            [&](int x, int y)
            {
                uint32_t c = ColourPixel(s, ox + x, y);
                // The key is tested on the source colour, before it is blackened; the mask
                // callback reads the source again and so reaches the same answer.
                return blackenKeyed && keyed(ox + x, y, c) ? 0u : c;
            },
            [&](int x, int y) { return keyed(ox + x, y, ColourPixel(s, ox + x, y)); });
    }
    l->count += n;
    return first;
}

// Decided per image, so blended and masked images can share one 32-bit list.
bool HasAlpha(HIMAGELIST l, int i)
{
    if (!Is32(l))
        return false;
    Surface& img = ImageStrip(l);
    for (int y = 0; y < l->cy; ++y)
        for (int x = 0; x < l->cx; ++x)
            if (img.Get(i * l->cx + x, y) >> 24)
                return true;
    return false;
}

// Weights are percentages with rounding: 100 mixed with 200 at 25 gives (7500 + 5000 + 50) / 100 =
// 125. The top byte comes from the first colour, so an image keeps its alpha when tinted.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t percentB)
{
    uint32_t out = 0;
    for (int sh = 0; sh < 24; sh += 8)
        out |= (((a >> sh & 0xFF) * (100 - percentB) + (b >> sh & 0xFF) * percentB + 50) / 100) << sh;
    return out | (a & 0xFF000000);
}

} // namespace
} // namespace plat

using namespace plat;

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow)
{
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096 || cInitial < 0)
        return nullptr;
    auto* l = new _IMAGELIST;
    l->cx = cx;
    l->cy = cy;
    l->flags = flags;
    l->grow = std::max(cGrow, 1);
    // At least one slot is made even for an initial count of 0, because the strip accessors expect
    // the bitmap to exist.
    Reserve(l, std::max(cInitial, 1));
    // Registered last, so Valid accepts the handle only once the list is complete.
    std::lock_guard<std::mutex> g(g_listsLock);
    Lists().insert(l);
    return l;
}

BOOL ImageList_Destroy(HIMAGELIST himl)
{
    {
        std::lock_guard<std::mutex> g(g_listsLock);
        // Removing the entry first means that a second destroy of the same handle gets FALSE and
        // does not reach the freed memory. The deletions can then run outside the lock.
        if (!Lists().erase(himl))
            return FALSE;
    }
    DeleteObject(himl->image);
    if (himl->mask)
        DeleteObject(himl->mask);
    delete himl;
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    return Valid(himl) ? himl->count : 0;
}

BOOL ImageList_SetImageCount(HIMAGELIST himl, UINT uNewCount)
{
    if (!Valid(himl) || uNewCount > 65536)
        return FALSE;
    // Growing writes each new slot as black and opaque, replacing pixels left over from images
    // removed earlier. Shrinking only lowers the count and keeps the strips.
    Reserve(himl, int(uNewCount));
    for (int i = himl->count; i < int(uNewCount); ++i)
        PutImage(
            himl, i, [](int, int) { return 0u; }, [](int, int) { return false; });
    himl->count = int(uNewCount);
    return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask)
{
    if (!Valid(himl))
        return -1;
    auto mask = FindBitmap(hbmMask);
    const Surface* ms = mask ? mask->surface.get() : nullptr;
    return AddFromBitmap(
        himl, hbmImage,
        [ms](int x, int y, uint32_t)
        {
            // Without a mask bitmap, or beyond its edges, pixels are opaque. The coordinates run
            // along the whole source bitmap, so the mask must be laid out in parallel with it.
            if (!ms || !ms->Contains(x, y))
                return false;
            // In a mask deeper than 1 bit only full white means transparent; the top byte is
            // ignored.
            return ms->bpp == 1 ? ms->Get(x, y) != 0 : (ms->Get(x, y) & 0x00FFFFFF) == 0x00FFFFFF;
        },
        false);
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask)
{
    if (!Valid(himl))
        return -1;
    uint32_t key = ColorToPixel(crMask & 0x00FFFFFF);
    // Key-coloured pixels are blackened only if the list has a mask to hide them; otherwise they
    // keep their colour, as they will be drawn.
    bool masked = (himl->flags & ILC_MASK) != 0;
    return AddFromBitmap(
        himl, hbmImage, [key](int, int, uint32_t c) { return (c & 0x00FFFFFF) == key; }, masked);
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask)
{
    if (!Valid(himl) || i < 0 || i >= himl->count)
        return FALSE;
    auto img = FindBitmap(hbmImage);
    auto mask = FindBitmap(hbmMask);
    if (!img)
        return FALSE;
    const Surface& s = *img->surface;
    const Surface* ms = mask ? mask->surface.get() : nullptr;
    // Takes one image from the top-left corner of the bitmap and overwrites the slot in place, so
    // the count and the other indices do not change.
    PutImage(
        himl, i, [&](int x, int y) { return ColourPixel(s, x, y); },
        [&](int x, int y) {
            return ms && ms->Contains(x, y) && ms->Get(x, y) != 0 &&
                   (ms->bpp == 1 || (ms->Get(x, y) & 0xFFFFFF) == 0xFFFFFF);
        });
    return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon)
{
    if (!Valid(himl) || i < -1 || i >= himl->count)
        return -1;
    ICONINFO ii{};
    if (!GetIconInfo(hicon, &ii))
        return -1;
    auto mask = FindBitmap(ii.hbmMask);
    auto colour = FindBitmap(ii.hbmColor);
    const Surface& ms = *mask->surface;
    // Without a colour bitmap the mask holds two pictures, so the icon is half as high as the
    // mask.
    int w = colour ? colour->surface->width : ms.width;
    int h = colour ? colour->surface->height : ms.height / 2;
    int index = i;
    // An index of -1 appends. Space is reserved before the count rises, so the new slot exists
    // when PutImage fetches the strips.
    if (index < 0)
    {
        Reserve(himl, himl->count + 1);
        index = himl->count++;
    }
    // Fits the icon to the list's size by sampling at pixel centres: 48 columns into 16 read
    // column 1 for x = 0 and 46 for x = 15.
    auto sx = [&](int x) { return int((2LL * x + 1) * w / (2LL * himl->cx)); };
    auto sy = [&](int y) { return int((2LL * y + 1) * h / (2LL * himl->cy)); };
    PutImage(
        himl, index,
        [&](int x, int y)
        {
            if (colour)
                return colour->surface->Get(sx(x), sy(y));
            return ms.Get(sx(x), h + sy(y)) ? 0x00FFFFFFu : 0u;
        },
        [&](int x, int y) { return ms.Get(sx(x), sy(y)) != 0; });
    // GetIconInfo made these bitmaps for this call, and PutImage has finished reading them, so
    // they are deleted here.
    DeleteObject(ii.hbmMask);
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    return index;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT flags)
{
    if (!Valid(himl) || i < 0 || i >= himl->count)
        return nullptr;
    HBITMAP colour = NewBitmap(himl->cx, himl->cy, 32, false, false, nullptr);
    HBITMAP mask = NewBitmap(himl->cx, himl->cy, 1, false, false, nullptr);
    Surface& cs = *FindBitmap(colour)->surface;
    Surface& ms = *FindBitmap(mask)->surface;
    Surface* strip = MaskStrip(himl);
    for (int y = 0; y < himl->cy; ++y)
        for (int x = 0; x < himl->cx; ++x)
        {
            cs.Set(x, y, ImageStrip(himl).Get(i * himl->cx + x, y));
            // A list without a mask strip yields a mask of zeros, which makes the icon opaque
            // unless its pixels carry alpha.
            ms.Set(x, y, strip ? strip->Get(i * himl->cx + x, y) : 0u);
        }
    ICONINFO ii{TRUE, 0, 0, mask, colour};
    HICON icon = CreateIconIndirect(&ii);
    // CreateIconIndirect copies the pixels into its own surfaces, so the temporary bitmaps are
    // released here whether or not it succeeded.
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

BOOL ImageList_GetImageInfo(HIMAGELIST himl, int i, IMAGEINFO* pImageInfo)
{
    if (!Valid(himl) || i < 0 || i >= himl->count || !pImageInfo)
        return FALSE;
    // These are the list's own strips, not copies: the caller must not delete them, and they
    // become invalid when the list grows. The rectangle locates the image, for example 32 to 48
    // for index 2 at cx = 16.
    pImageInfo->hbmImage = himl->image;
    pImageInfo->hbmMask = himl->mask;
    pImageInfo->rcImage = {i * himl->cx, 0, (i + 1) * himl->cx, himl->cy};
    return TRUE;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy)
{
    if (!Valid(himl) || !cx || !cy)
        return FALSE;
    *cx = himl->cx;
    *cy = himl->cy;
    return TRUE;
}

BOOL ImageList_SetIconSize(HIMAGELIST himl, int cx, int cy)
{
    if (!Valid(himl) || cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return FALSE;
    // A new size empties the list.
    DeleteObject(himl->image);
    if (himl->mask)
        DeleteObject(himl->mask);
    // Handles and capacity must be reset before Reserve, which would otherwise try to copy from
    // the deleted strips or see enough capacity and create nothing.
    himl->image = himl->mask = nullptr;
    himl->capacity = himl->count = 0;
    himl->cx = cx;
    himl->cy = cy;
    Reserve(himl, 1);
    return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk)
{
    if (!Valid(himl))
        return CLR_NONE;
    // The old colour is returned so callers can restore it. CLR_NONE is also the answer for an
    // invalid list, so the two cases look alike.
    COLORREF prev = himl->bk;
    himl->bk = clrBk;
    return prev;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl)
{
    return Valid(himl) ? himl->bk : CLR_NONE;
}

BOOL ImageList_DrawEx(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, int dx, int dy, COLORREF rgbBk, COLORREF rgbFg,
                      UINT fStyle)
{
    auto dc = FindDC(hdcDst);
    if (!Valid(himl) || !dc || !dc->Pixels() || i < 0 || i >= himl->count)
        return FALSE;
    // Positive sizes crop the image and are limited to its full size; zero or negative means the
    // whole image. Nothing is stretched here.
    int w = dx > 0 ? std::min(dx, himl->cx) : himl->cx, h = dy > 0 ? std::min(dy, himl->cy) : himl->cy;
    Surface& ds = *dc->Target();
    const Surface& img = ImageStrip(himl);
    const Surface* msk = MaskStrip(himl);
    // CLR_DEFAULT has to be resolved first, because the list's own colour may be CLR_NONE and so
    // decide transparency on the next line.
    COLORREF bk = rgbBk == CLR_DEFAULT ? himl->bk : rgbBk;
    bool transparent = (fStyle & ILD_TRANSPARENT) || bk == CLR_NONE;
    uint32_t bkPixel = ds.FromColor(bk);
    uint32_t fg = ColorToPixel(rgbFg == CLR_DEFAULT || rgbFg == CLR_NONE ? SysColor(COLOR_HIGHLIGHT) : rgbFg);
    int blend = (fStyle & ILD_BLEND50) ? 50 : (fStyle & ILD_BLEND25) ? 25 : 0;
    // ILD_MASK shows the mask itself, so it switches blending off.
    bool alpha = HasAlpha(himl, i) && !(fStyle & ILD_MASK);
    uint32_t maskFg = ds.FromColor(dc->st.textColor), maskBg = ds.FromColor(dc->st.bkColor);
    RECT dst = DeviceToSurface(*dc, dc->ToDeviceRect(x, y, FarEdge(x, w), FarEdge(y, h)));
    dc->Clip().ForEachIn(
        dst,
        [&](const RECT& c)
        {
            for (int py = c.top; py < c.bottom; ++py)
                for (int px = c.left; px < c.right; ++px)
                {
                    // Measured from the unclipped rectangle, so a partly hidden image still shows
                    // the right pixels.
                    int sx = i * himl->cx + (px - dst.left), sy = py - dst.top;
                    bool clear = msk && msk->Get(sx, sy);
                    if (fStyle & ILD_MASK)
                    {
                        ds.Set(px, py, clear ? maskBg : maskFg);
                        continue;
                    }
                    uint32_t s = img.Get(sx, sy), d = ds.Get(px, py);
                    // Alpha alone decides coverage here: the mask and the background colour are
                    // not consulted. The optional tint changes the colour but not the alpha.
                    if (alpha)
                    {
                        uint32_t a = s >> 24, out = 0;
                        if (blend)
                            s = Mix(s, fg, uint32_t(blend));
                        for (int sh = 0; sh < 24; sh += 8)
                            out |= (((s >> sh & 0xFF) * a + (d >> sh & 0xFF) * (255 - a) + 127) / 255) << sh;
                        ds.Set(px, py, out | (std::min<uint32_t>(255, a + ((d >> 24) * (255 - a) + 127) / 255) << 24));
                        continue;
                    }
                    if (clear)
                    {
                        if (!transparent)
                            ds.Set(px, py, bkPixel);
                        continue;
                    }
                    if (blend)
                        s = Mix(s, fg, uint32_t(blend));
                    // Other destination depths need the pixel converted through a COLORREF into
                    // the surface's own format.
                    ds.Set(px, py, ds.bpp == 32 ? s : ds.FromColor(PixelToColor(s)));
                }
        });
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    return ImageList_DrawEx(himl, i, hdcDst, x, y, 0, 0, CLR_DEFAULT, CLR_DEFAULT, fStyle);
}

BOOL ImageList_DrawIndirect(IMAGELISTDRAWPARAMS* p)
{
    if (!p)
        return FALSE;
    return ImageList_DrawEx(p->himl, p->i, p->hdcDst, p->x, p->y, p->cx, p->cy, p->rgbBk, p->rgbFg, p->fStyle);
}

BOOL ImageList_Remove(HIMAGELIST himl, int i)
{
    if (!Valid(himl) || i < -1 || i >= himl->count)
        return FALSE;
    if (i == -1)
    {
        // Only the count is reset; the strips and capacity stay for reuse.
        himl->count = 0;
        return TRUE;
    }
    Surface& img = ImageStrip(himl);
    Surface* msk = MaskStrip(himl);
    // Moves the later images one slot to the left, in ascending order so that each is read before
    // it is overwritten. Removing 1 out of 4 copies 2 to 1 and 3 to 2, and later indices drop by
    // one.
    for (int k = i; k + 1 < himl->count; ++k)
        for (int y = 0; y < himl->cy; ++y)
            for (int x = 0; x < himl->cx; ++x)
            {
                img.Set(k * himl->cx + x, y, img.Get((k + 1) * himl->cx + x, y));
                if (msk)
                    msk->Set(k * himl->cx + x, y, msk->Get((k + 1) * himl->cx + x, y));
            }
    --himl->count;
    return TRUE;
}

BOOL ImageList_Copy(HIMAGELIST himlDst, int iDst, HIMAGELIST himlSrc, int iSrc, UINT uFlags)
{
    // Copies within one list, as the platform supports.
    if (!Valid(himlDst) || himlDst != himlSrc || iDst < 0 || iSrc < 0 || iDst >= himlDst->count ||
        iSrc >= himlDst->count)
        return FALSE;
    Surface& img = ImageStrip(himlDst);
    Surface* msk = MaskStrip(himlDst);
    int cx = himlDst->cx;
    for (int y = 0; y < himlDst->cy; ++y)
        for (int x = 0; x < cx; ++x)
        {
            // Both pixels are read before either is written, so a swap needs no temporary strip.
            // Without ILCF_SWAP the source image stays as it was.
            uint32_t a = img.Get(iSrc * cx + x, y), b = img.Get(iDst * cx + x, y);
            img.Set(iDst * cx + x, y, a);
            if (uFlags & ILCF_SWAP)
                img.Set(iSrc * cx + x, y, b);
            if (msk)
            {
                uint32_t ma = msk->Get(iSrc * cx + x, y), mb = msk->Get(iDst * cx + x, y);
                msk->Set(iDst * cx + x, y, ma);
                if (uFlags & ILCF_SWAP)
                    msk->Set(iSrc * cx + x, y, mb);
            }
        }
    return TRUE;
}

HIMAGELIST ImageList_Duplicate(HIMAGELIST himl)
{
    if (!Valid(himl))
        return nullptr;
    // Asking for the full capacity makes the new strips at least as wide as the old ones, so the
    // copy below, which runs over the old width, fits. Spare slots are copied along with the used
    // ones.
    HIMAGELIST copy = ImageList_Create(himl->cx, himl->cy, himl->flags, himl->capacity, himl->grow);
    copy->bk = himl->bk;
    Reserve(copy, himl->capacity);
    copy->count = himl->count;
    Surface& from = ImageStrip(himl);
    Surface& to = ImageStrip(copy);
    for (int y = 0; y < from.height; ++y)
        for (int x = 0; x < from.width; ++x)
        {
            to.Set(x, y, from.Get(x, y));
            if (himl->mask)
                MaskStrip(copy)->Set(x, y, MaskStrip(himl)->Get(x, y));
        }
    return copy;
}
