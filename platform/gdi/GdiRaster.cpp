// Raster operations: brush realisation, pattern fills, PatBlt, BitBlt, StretchBlt and MaskBlt.
//
// StretchBlt samples the nearest source pixel by one rule: destination column dx (0-based within
// the destination rectangle) reads source column srcX + floor((2*dx + 1) * srcW / (2 * dstW)), and
// rows likewise. Negative extents flip. Every stretch mode behaves as COLORONCOLOR.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cwchar>

namespace plat
{
namespace
{

// 8x8 hatch patterns, one byte per row, MSB = leftmost pixel.
const uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, // HS_HORIZONTAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

// A run of one 32-bit value. The C library's wide-character fill is the fastest store loop the
// machine has (it picks the vector width at run time), and wchar_t is 32 bits here.
void FillPixels(uint32_t* p, int n, uint32_t v)
{
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v), size_t(n));
}

// Fills one rectangle (inside the surface) with the paint under a pattern/destination code.
void FillRectOnSurface(Surface& s, const RECT& r, const Paint& p, uint8_t rop)
{
    int w = r.right - r.left;
    bool solid = !p.pw && p.opaque.empty();
    if (s.bpp == 32 && solid && (rop == 0xF0 || rop == 0x00 || rop == 0xFF || rop == 0x0F))
    {
        uint32_t v = rop == 0xF0 ? p.solid : rop == 0x0F ? ~p.solid : rop == 0x00 ? 0u : 0xFFFFFFFFu;
        for (int y = r.top; y < r.bottom; ++y)
            FillPixels(s.Row32(y) + r.left, w, v);
        return;
    }
    if (s.bpp == 32 && solid)
    {
        for (int y = r.top; y < r.bottom; ++y)
        {
            uint32_t* row = s.Row32(y) + r.left;
            switch (rop)
            {
            case 0x55:
                for (int x = 0; x < w; ++x)
                    row[x] = ~row[x];
                break;
            case 0x5A:
                for (int x = 0; x < w; ++x)
                    row[x] ^= p.solid;
                break;
            default:
                for (int x = 0; x < w; ++x)
                    row[x] = Rop3(rop, p.solid, 0, row[x]);
                break;
            }
        }
        return;
    }
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (p.OpaqueAt(x, y))
                s.Set(x, y, Rop3(rop, p.At(x, y), 0, s.Get(x, y)));
}

} // namespace

COLORREF PenColor(const DcObject& dc)
{
    if (!dc.st.pen)
        return 0;
    return dc.st.pen->dcPen ? dc.st.dcPenColor : dc.st.pen->color;
}

Paint SolidPaint(DcObject& dc, COLORREF c)
{
    Paint p;
    Surface* s = dc.Target();
    p.solid = s ? s->FromColor(c) : ColorToPixel(c);
    return p;
}

Paint RealizeBrush(DcObject& dc, const BrushObject* b)
{
    Paint p;
    Surface* s = dc.Target();
    if (!b || !s || b->style == BS_NULL)
    {
        p.none = true;
        return p;
    }
    p.org = {dc.st.brushOrg.x + dc.origin.x, dc.st.brushOrg.y + dc.origin.y};
    if (b->dcBrush)
        return SolidPaint(dc, dc.st.dcBrushColor);
    if (b->style == BS_SOLID)
        return SolidPaint(dc, b->Color());
    if (b->style == BS_HATCHED)
    {
        p.pw = p.ph = 8;
        p.pattern.resize(64);
        bool opaque = dc.st.bkMode == OPAQUE;
        if (!opaque)
            p.opaque.resize(64);
        uint32_t fg = s->FromColor(b->color), bg = s->FromColor(dc.st.bkColor);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
            {
                bool on = kHatch[b->hatch][y] >> (7 - x) & 1;
                p.pattern[y * 8 + x] = on ? fg : bg;
                if (!opaque)
                    p.opaque[y * 8 + x] = on;
            }
        return p;
    }
    // Pattern brush: a mono pattern takes the DC's colours (0 = text, 1 = background).
    const Surface& pat = *b->pattern;
    p.pw = pat.width;
    p.ph = pat.height;
    if (!p.pw || !p.ph)
    {
        p.none = true;
        return p;
    }
    p.pattern.resize(size_t(p.pw) * p.ph);
    uint32_t fg = s->FromColor(dc.st.textColor), bg = s->FromColor(dc.st.bkColor);
    for (int y = 0; y < p.ph; ++y)
        for (int x = 0; x < p.pw; ++x)
        {
            uint32_t v = pat.Get(x, y);
            if (pat.bpp == 1)
                v = v ? bg : fg;
            else if (s->bpp == 1)
                v = s->FromColor(PixelToColor(v));
            p.pattern[size_t(y) * p.pw + x] = v;
        }
    return p;
}

void FillRegion(DcObject& dc, const Region& rgn, const Paint& paint, uint8_t rop)
{
    Surface* s = dc.Target();
    if (!s || paint.none || rgn.Empty())
        return;
    const Region& clip = dc.Clip();
    if (clip.Rects().size() == 1)
    {
        for (const RECT& r : rgn.Rects())
        {
            RECT c = IntersectRects(r, clip.Rects()[0]);
            if (!IsEmptyRect(c))
                FillRectOnSurface(*s, c, paint, rop);
        }
        return;
    }
    Region visible = Region::Combine(rgn, clip, RGN_AND);
    for (const RECT& r : visible.Rects())
        FillRectOnSurface(*s, r, paint, rop);
}

void FillDeviceRect(DcObject& dc, RECT r, const Paint& paint, uint8_t rop)
{
    if (IsEmptyRect(r))
        return;
    FillRegion(dc, Region(DeviceToSurface(dc, r)), paint, rop);
}

namespace
{

// A source read for a blit, already converted to the destination's format.
struct BlitSource
{
    const Surface* s = nullptr;
    bool toMono = false, fromMono = false;
    uint32_t srcBk = 0;              // colour -> mono: source pixels equal to this give 1
    uint32_t monoFg = 0, monoBg = 0; // mono -> colour: 0 -> text colour, 1 -> background colour
    uint32_t Read(int x, int y) const
    {
        uint32_t v = s->Get(x, y);
        if (fromMono)
            return v ? monoBg : monoFg;
        if (toMono)
            return (v & 0x00FFFFFF) == srcBk ? 0xFFFFFFFFu : 0u;
        return v;
    }
};

struct BlitRequest
{
    RECT dst;           // destination in surface coordinates (normalised)
    int sx, sy, sw, sh; // source rectangle in source surface coordinates (sw, sh > 0)
    bool flipX, flipY;
};

bool RunBlit(DcObject& dd, const BlitRequest& q, DcObject* sd, DWORD rop, const Surface* mask, POINT maskOrg)
{
    Surface* ds = dd.Target();
    if (!ds)
        return false;
    uint8_t fore = uint8_t(rop >> 16), back = mask ? uint8_t(rop >> 24) : fore;
    bool needSrc = RopUsesSource(fore) || RopUsesSource(back);
    bool needPat = RopUsesPattern(fore) || RopUsesPattern(back);
    int dw = q.dst.right - q.dst.left, dh = q.dst.bottom - q.dst.top;
    if (dw <= 0 || dh <= 0)
        return true;
    BlitSource src;
    std::shared_ptr<Surface> copy;
    if (needSrc)
    {
        if (!sd || !sd->Target())
            return false;
        src.s = sd->Target();
        if (src.s == ds)
        {
            // Overlapping copies within one surface read from a snapshot.
            copy = NewSurface(src.s->width, src.s->height, src.s->bpp);
            for (int y = 0; y < src.s->height; ++y)
                std::memcpy(copy->Row(y), src.s->Row(y), size_t(std::abs(src.s->stride)));
            src.s = copy.get();
        }
        src.fromMono = src.s->bpp == 1 && ds->bpp == 32;
        src.toMono = src.s->bpp == 32 && ds->bpp == 1;
        src.srcBk = ColorToPixel(sd->st.bkColor);
        src.monoFg = ColorToPixel(dd.st.textColor);
        src.monoBg = ColorToPixel(dd.st.bkColor);
    }
    Paint pat;
    if (needPat)
    {
        pat = RealizeBrush(dd, dd.st.brush.get());
        if (pat.none)
            pat = Paint{}; // a null brush acts as black in raster operations
    }
    // Source coordinate of every destination column and row (-1 = outside the source).
    std::vector<int> xmap(static_cast<size_t>(dw)), ymap(static_cast<size_t>(dh));
    for (int i = 0; i < dw; ++i)
    {
        int d = q.flipX ? dw - 1 - i : i;
        long long sx = q.sx + ((2LL * d + 1) * q.sw) / (2LL * dw);
        xmap[size_t(i)] = needSrc && (sx < 0 || sx >= src.s->width) ? -1 : int(sx);
    }
    for (int i = 0; i < dh; ++i)
    {
        int d = q.flipY ? dh - 1 - i : i;
        long long sy = q.sy + ((2LL * d + 1) * q.sh) / (2LL * dh);
        ymap[size_t(i)] = needSrc && (sy < 0 || sy >= src.s->height) ? -1 : int(sy);
    }
    bool identity = needSrc && !q.flipX && !q.flipY && q.sw == dw && q.sh == dh;
    auto drawRect = [&](const RECT& c)
    {
        // Fast path: a plain copy between 32-bit surfaces.
        if (identity && fore == 0xCC && back == 0xCC && ds->bpp == 32 && src.s->bpp == 32)
        {
            int x0 = c.left, x1 = c.right;
            int sx0 = xmap[size_t(x0 - q.dst.left)];
            // Clip the columns to the source bounds (the maps are contiguous here).
            int skipL = std::max(0, -(q.sx + (x0 - q.dst.left)));
            int lim = src.s->width - (q.sx + (x0 - q.dst.left));
            x0 += skipL;
            x1 = std::min(x1, c.left + lim);
            if (x0 >= x1)
                return;
            sx0 = q.sx + (x0 - q.dst.left);
            int sy0 = ymap[size_t(c.top - q.dst.top)];
            bool wholeRows = x0 == 0 && sx0 == 0 && x1 == ds->width && x1 == src.s->width &&
                             ds->stride == ptrdiff_t(x1) * 4 && src.s->stride == ds->stride && sy0 >= 0 &&
                             sy0 + (c.bottom - c.top) <= src.s->height;
            if (wholeRows)
            {
                // Both surfaces store these rows back to back: one copy moves them all.
                std::memcpy(ds->Row32(c.top), src.s->Row32(sy0), size_t(c.bottom - c.top) * size_t(ds->stride));
                return;
            }
            for (int y = c.top; y < c.bottom; ++y)
            {
                int sy = ymap[size_t(y - q.dst.top)];
                if (sy < 0)
                    continue;
                std::memcpy(ds->Row32(y) + x0, src.s->Row32(sy) + sx0, size_t(x1 - x0) * 4);
            }
            return;
        }
        for (int y = c.top; y < c.bottom; ++y)
        {
            int sy = ymap[size_t(y - q.dst.top)];
            if (needSrc && sy < 0)
                continue;
            for (int x = c.left; x < c.right; ++x)
            {
                int sx = xmap[size_t(x - q.dst.left)];
                if (needSrc && sx < 0)
                    continue;
                uint8_t code = fore;
                if (mask)
                {
                    int mx = maskOrg.x + (x - q.dst.left), my = maskOrg.y + (y - q.dst.top);
                    code = mask->Contains(mx, my) && mask->Get(mx, my) ? fore : back;
                }
                uint32_t s = needSrc ? src.Read(sx, sy) : 0;
                uint32_t p = needPat ? pat.At(x, y) : 0;
                ds->Set(x, y, Rop3(code, p, s, ds->Get(x, y)));
            }
        }
    };
    const Region& clip = dd.Clip();
    for (const RECT& r : clip.Rects())
    {
        RECT c = IntersectRects(r, q.dst);
        if (!IsEmptyRect(c))
            drawRect(c);
    }
    return true;
}

// Builds the request from logical coordinates of both DCs.
bool MakeRequest(DcObject& dd, int x, int y, int w, int h, DcObject* sd, int sx, int sy, int sw, int sh, DWORD rop,
                 BlitRequest& q)
{
    q.dst = DeviceToSurface(dd, dd.ToDeviceRect(x, y, x + w, y + h));
    bool flipX = (w < 0) != (sw < 0);
    bool flipY = (h < 0) != (sh < 0);
    // A mirrored destination flips the picture too, unless told to keep bitmaps as they are.
    if (dd.Mirrored() && !(dd.st.layout & LAYOUT_BITMAPORIENTATIONPRESERVED) && !(rop & NOMIRRORBITMAP))
        flipX = !flipX;
    if (sd)
    {
        RECT s = sd->ToDeviceRect(sx, sy, sx + sw, sy + sh);
        q.sx = s.left + sd->origin.x;
        q.sy = s.top + sd->origin.y;
        q.sw = s.right - s.left;
        q.sh = s.bottom - s.top;
        if (sd->Mirrored())
            flipX = !flipX;
    }
    else
    {
        q.sx = q.sy = 0;
        q.sw = std::abs(w);
        q.sh = std::abs(h);
    }
    q.flipX = flipX;
    q.flipY = flipY;
    return q.sw > 0 && q.sh > 0;
}

} // namespace

} // namespace plat

using namespace plat;

namespace
{

// FillRect and friends take a system colour index + 1 in place of a brush.
std::shared_ptr<BrushObject> BrushOrSysColor(HBRUSH hbr)
{
    auto v = reinterpret_cast<uintptr_t>(hbr);
    if (v >= 1 && v <= 31)
    {
        auto b = std::make_shared<BrushObject>();
        b->sysColor = int(v - 1);
        return b;
    }
    return FindBrush(hbr);
}

} // namespace

int FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    auto dc = FindDC(hDC);
    auto b = BrushOrSysColor(hbr);
    if (!dc || !lprc || !b)
        return 0;
    if (lprc->left >= lprc->right || lprc->top >= lprc->bottom)
        return 1; // an inverted rectangle is empty
    FillDeviceRect(*dc, dc->ToDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom), RealizeBrush(*dc, b.get()),
                   0xF0);
    return 1;
}

int FrameRect(HDC hDC, const RECT* lprc, HBRUSH hbr)
{
    auto dc = FindDC(hDC);
    auto b = BrushOrSysColor(hbr);
    if (!dc || !lprc || !b)
        return 0;
    if (lprc->left >= lprc->right || lprc->top >= lprc->bottom)
        return 1;
    RECT r = dc->ToDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom);
    Region frame = Region::Combine(Region(r), Region(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), RGN_DIFF);
    frame.Offset(dc->origin.x, dc->origin.y);
    FillRegion(*dc, frame, RealizeBrush(*dc, b.get()), 0xF0);
    return 1;
}

BOOL InvertRect(HDC hDC, const RECT* lprc)
{
    auto dc = FindDC(hDC);
    if (!dc || !lprc)
        return FALSE;
    if (lprc->left < lprc->right && lprc->top < lprc->bottom)
        FillDeviceRect(*dc, dc->ToDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom), Paint{}, 0x55);
    return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    uint8_t code = uint8_t(rop >> 16);
    if (RopUsesSource(code))
        return FALSE;
    Paint p = RopUsesPattern(code) ? RealizeBrush(*dc, dc->st.brush.get()) : Paint{};
    if (p.none)
        return TRUE;
    FillDeviceRect(*dc, dc->ToDeviceRect(x, y, x + w, y + h), p, code);
    return TRUE;
}

BOOL StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc, int wSrc,
                int hSrc, DWORD rop)
{
    auto dd = FindDC(hdcDest);
    if (!dd)
        return FALSE;
    uint8_t code = uint8_t(rop >> 16);
    auto sd = FindDC(hdcSrc);
    if (RopUsesSource(code) && !sd)
        return FALSE;
    BlitRequest q;
    if (!MakeRequest(*dd, xDest, yDest, wDest, hDest, RopUsesSource(code) ? sd.get() : nullptr, xSrc, ySrc, wSrc, hSrc,
                     rop, q))
        return FALSE;
    return RunBlit(*dd, q, sd.get(), rop & 0x00FFFFFF, nullptr, {}) ? TRUE : FALSE;
}

BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    // Negative sizes of a plain blit are normalised, not flips.
    if (cx < 0)
    {
        x += cx;
        cx = -cx;
    }
    if (cy < 0)
    {
        y += cy;
        cy = -cy;
    }
    return StretchBlt(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop);
}

BOOL MaskBlt(HDC hdcDest, int xDest, int yDest, int width, int height, HDC hdcSrc, int xSrc, int ySrc, HBITMAP hbmMask,
             int xMask, int yMask, DWORD rop)
{
    if (!hbmMask)
        return BitBlt(hdcDest, xDest, yDest, width, height, hdcSrc, xSrc, ySrc, rop & 0x00FFFFFF);
    auto dd = FindDC(hdcDest);
    auto mask = FindBitmap(hbmMask);
    if (!dd || !mask || mask->surface->bpp != 1 || width < 0 || height < 0)
        return FALSE;
    auto sd = FindDC(hdcSrc);
    uint8_t fore = uint8_t(rop >> 16), back = uint8_t(rop >> 24);
    bool needSrc = RopUsesSource(fore) || RopUsesSource(back);
    if (needSrc && !sd)
        return FALSE;
    BlitRequest q;
    if (!MakeRequest(*dd, xDest, yDest, width, height, needSrc ? sd.get() : nullptr, xSrc, ySrc, width, height, 0, q))
        return FALSE;
    return RunBlit(*dd, q, sd.get(), rop, mask->surface.get(), {xMask, yMask}) ? TRUE : FALSE;
}
