// The look of standard parts: DrawEdge, DrawFrameControl, DrawFocusRect, DrawState, GrayString.
//
// Edges are one pixel per border part, in the classic 3-D colours: raised outer = light / dark
// shadow, raised inner = highlight / shadow, sunken outer = shadow / highlight, sunken inner = dark
// shadow / light (top-left colour / bottom-right colour). The bottom-right colour owns the
// top-right and bottom-left corner pixels. BF_SOFT swaps the top-left colours of the two parts,
// BF_FLAT draws the outer part in shadow and the inner part in face, BF_MONO in window frame and
// window colours. Frame-control glyphs are drawn with the Marlett face (see GdiFonts.cpp).
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace plat
{
namespace
{

// FillRect with a solid brush of the colour, without making one: edges fill many thin rectangles.
void FillOn(DcObject& dc, RECT r, const Paint& paint)
{
    if (r.left < r.right && r.top < r.bottom)
        FillDeviceRect(dc, dc.ToDeviceRect(r.left, r.top, r.right, r.bottom), paint, 0xF0);
}

void Fill(HDC hdc, RECT r, COLORREF c)
{
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    if (auto dc = FindDC(hdc))
        FillOn(*dc, r, SolidPaint(*dc, c));
}

struct EdgeColours
{
    COLORREF tl, br;
};

// What an edge fills, in order, drawn in one go: each border part's sides and the middle.
class EdgeFills
{
public:
    explicit EdgeFills(DcObject& dc) : m_dc(dc) {}
    // One border part on the chosen sides of r.
    void Border(const RECT& r, UINT sides, EdgeColours c)
    {
        const Paint* tl = Colour(c.tl);
        const Paint* br = Colour(c.br);
        if (sides & BF_LEFT)
            Add({r.left, r.top, r.left + 1, r.bottom - ((sides & BF_BOTTOM) ? 1 : 0)}, tl);
        if (sides & BF_TOP)
            Add({r.left, r.top, r.right - ((sides & BF_RIGHT) ? 1 : 0), r.top + 1}, tl);
        if (sides & BF_RIGHT)
            Add({r.right - 1, r.top, r.right, r.bottom}, br);
        if (sides & BF_BOTTOM)
            Add({r.left, r.bottom - 1, r.right, r.bottom}, br);
    }
    void Middle(const RECT& r, COLORREF c) { Add(r, Colour(c)); }
    // Draws them all. Parts on every side of `outside` (each rectangle on the way in not empty)
    // cover it less `hole`, what they leave inside; a hole that is empty leaves nothing.
    void Draw(const RECT& outside, const RECT& hole, bool ring)
    {
        const DeviceRing covered{m_dc.ToDeviceRect(outside.left, outside.top, outside.right, outside.bottom),
                                 IsEmptyRect(hole) ? RECT{0, 0, 0, 0}
                                                   : m_dc.ToDeviceRect(hole.left, hole.top, hole.right, hole.bottom)};
        FillDeviceRects(m_dc, m_fills, m_count, ring ? &covered : nullptr);
    }

private:
    const Paint* Colour(COLORREF c)
    {
        m_paints[m_paintCount] = SolidPaint(m_dc, c);
        return &m_paints[m_paintCount++];
    }
    void Add(const RECT& r, const Paint* p)
    {
        if (r.left < r.right && r.top < r.bottom)
            m_fills[m_count++] = {m_dc.ToDeviceRect(r.left, r.top, r.right, r.bottom), p};
    }

    DcObject& m_dc;
    Paint m_paints[5]; // two parts' two colours, and the middle's
    size_t m_paintCount = 0;
    DeviceFill m_fills[9];
    size_t m_count = 0;
};

RECT Shrink(RECT r, UINT sides)
{
    if (sides & BF_LEFT)
        ++r.left;
    if (sides & BF_TOP)
        ++r.top;
    if (sides & BF_RIGHT)
        --r.right;
    if (sides & BF_BOTTOM)
        --r.bottom;
    return r;
}

// The symbol face at a glyph size, made once for the first few sizes asked for (frame controls come
// in a handful) and kept for the run; null past those, for the caller to make and delete its own.
HFONT SymbolFontOf(int size)
{
    static std::mutex lock;
    static std::vector<std::pair<int, HFONT>> made;
    std::lock_guard<std::mutex> g(lock);
    auto at = std::find_if(made.begin(), made.end(), [&](const auto& m) { return m.first == size; });
    if (at != made.end() && GetObjectType(at->second) == OBJ_FONT) // a program may have deleted it
        return at->second;
    if (at == made.end() && made.size() == 32)
        return nullptr;
    HFONT font = CreateFont(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
    if (!font)
        return nullptr;
    if (at != made.end())
        at->second = font;
    else
        made.emplace_back(size, font);
    return font;
}

// Draws `ch` of the symbol face centred in box, sized to the box.
void DrawSymbol(HDC hdc, char ch, const RECT& box, COLORREF colour, int dx = 0, int dy = 0)
{
    int size = std::min(box.right - box.left, box.bottom - box.top);
    if (size <= 0)
        return;
    HFONT font = SymbolFontOf(size);
    const bool kept = font != nullptr;
    if (!kept)
        font = CreateFont(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
    int saved = SaveDC(hdc);
    SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, colour);
    SetTextAlign(hdc, TA_LEFT | TA_TOP);
    int x = box.left + (box.right - box.left - size) / 2 + dx;
    int y = box.top + (box.bottom - box.top - size) / 2 + dy;
    TextOutA(hdc, x, y, &ch, 1);
    RestoreDC(hdc, saved);
    if (!kept)
        DeleteObject(font);
}

// A glyph as it looks on an enabled or disabled (embossed) button.
void DrawButtonSymbol(HDC hdc, char ch, const RECT& box, UINT state)
{
    int shift = (state & DFCS_PUSHED) ? 1 : 0;
    if (state & DFCS_INACTIVE)
    {
        DrawSymbol(hdc, ch, box, SysColor(COLOR_BTNHIGHLIGHT), shift + 1, shift + 1);
        DrawSymbol(hdc, ch, box, SysColor(COLOR_BTNSHADOW), shift, shift);
    }
    else
    {
        DrawSymbol(hdc, ch, box, SysColor(COLOR_BTNTEXT), shift, shift);
    }
}

// The frame of a push-like button; returns the inside.
RECT DrawButtonFrame(HDC hdc, RECT r, UINT state)
{
    UINT flags = BF_RECT | BF_ADJUST | BF_SOFT;
    if (!(state & DFCS_TRANSPARENT))
        flags |= BF_MIDDLE;
    if (state & DFCS_FLAT)
        flags |= BF_FLAT;
    if (state & DFCS_MONO)
        flags |= BF_MONO;
    DrawEdge(hdc, &r, (state & (DFCS_PUSHED | DFCS_CHECKED)) ? EDGE_SUNKEN : EDGE_RAISED, flags);
    return r;
}

RECT CentredSquare(const RECT& r, int size)
{
    int x = r.left + (r.right - r.left - size) / 2, y = r.top + (r.bottom - r.top - size) / 2;
    return {x, y, x + size, y + size};
}

void DrawCheckBox(HDC hdc, const RECT& rc, UINT state)
{
    const RECT box = CentredSquare(rc, std::min(rc.right - rc.left, rc.bottom - rc.top));
    RECT inside = box;
    UINT flags = BF_RECT | BF_ADJUST;
    if (state & DFCS_FLAT)
        flags |= BF_FLAT;
    if (state & DFCS_MONO)
        flags |= BF_MONO;
    DrawEdge(hdc, &inside, EDGE_SUNKEN, flags);
    bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    Fill(hdc, inside, SysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_CHECKED)
    {
        // The mark is sized to the whole box: at 13 pixels a tick 7 wide and 3 rows thick that
        // stays inside the sunken edge.
        bool dim = (state & DFCS_INACTIVE) || (state & DFCS_BUTTON3STATE);
        DrawSymbol(hdc, 'a', box, SysColor(dim ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
}

// The shapes of a round button of one size, its box at (0, 0): the face and, for the outer and
// the inner ring, the ring and its upper-left half. A dialog draws the same few sizes over and over,
// so they are made once per size.
struct RadioShapes
{
    Region face;
    Region ring[2], half[2];
};

std::shared_ptr<const RadioShapes> RadioShapesOf(int size)
{
    static std::mutex lock;
    static std::vector<std::pair<int, std::shared_ptr<const RadioShapes>>> made; // newest last
    {
        std::lock_guard<std::mutex> g(lock);
        for (const auto& [n, shapes] : made)
            if (n == size)
                return shapes;
    }
    auto shapes = std::make_shared<RadioShapes>();
    const RECT box{0, 0, size, size};
    shapes->face = EllipseRegion(box);
    for (int k = 0; k < 2; ++k)
    {
        const RECT b{k, k, size - k, size - k};
        shapes->ring[k] = Region::Combine(EllipseRegion(b),
                                          EllipseRegion({b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}), RGN_DIFF);
        // The half strictly above the anti-diagonal through the box's last pixels; the diagonal's
        // own pixels (on the polygon's right edge) take the light colour.
        const Region upper =
            PolygonRegion({{{b.left, b.top}, {b.right - 1, b.top}, {b.left, b.bottom - 1}}}, ALTERNATE);
        shapes->half[k] = Region::Combine(shapes->ring[k], upper, RGN_AND);
    }
    std::lock_guard<std::mutex> g(lock);
    if (made.size() == 8) // sizes come from system metrics: a few at most
        made.erase(made.begin());
    made.emplace_back(size, shapes);
    return shapes;
}

void DrawRadio(HDC hdc, const RECT& rc, UINT state)
{
    // The round button takes an even number of pixels (12 of a 13-pixel cell, at its top left), so
    // that its dot sits in its middle on whole pixels.
    int size = std::min(rc.right - rc.left, rc.bottom - rc.top);
    size -= size % 2;
    const RECT box = CentredSquare(rc, size);
    const auto dc = FindDC(hdc);
    if (!dc || size <= 0)
        return;
    const auto shapes = RadioShapesOf(size);
    const auto fill = [&](const Region& shape, COLORREF colour)
    {
        Region at = shape;
        at.Offset(box.left, box.top);
        FillRegion(*dc, LogicalRegionToSurface(*dc, at), SolidPaint(*dc, colour), 0xF0);
    };
    if (state & DFCS_BUTTONRADIOMASK)
    {
        // The mask: black disc on white, for callers that blit the image transparently.
        FillOn(*dc, box, SolidPaint(*dc, RGB(255, 255, 255)));
        fill(shapes->face, RGB(0, 0, 0));
        return;
    }
    // Two rings: the upper-left half of each in the shadow colours, the lower-right in the lights.
    const auto ring = [&](int k, COLORREF tl, COLORREF br)
    {
        fill(shapes->ring[k], br);
        fill(shapes->half[k], tl);
    };
    bool grey = (state & (DFCS_PUSHED | DFCS_INACTIVE)) != 0;
    fill(shapes->face, SysColor(grey ? COLOR_BTNFACE : COLOR_WINDOW));
    if (state & DFCS_MONO)
    {
        ring(0, SysColor(COLOR_WINDOWFRAME), SysColor(COLOR_WINDOWFRAME));
    }
    else
    {
        ring(0, SysColor(COLOR_BTNSHADOW), SysColor(COLOR_BTNHIGHLIGHT));
        if (!(state & DFCS_FLAT))
            ring(1, SysColor(COLOR_3DDKSHADOW), SysColor(COLOR_3DLIGHT));
    }
    if (state & DFCS_CHECKED)
        DrawSymbol(hdc, 'i', box, SysColor((state & DFCS_INACTIVE) ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

} // namespace
} // namespace plat

using namespace plat;

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    const auto dc = FindDC(hdc);
    if (!dc || !qrc)
        return FALSE;
    RECT r = *qrc;
    UINT outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
    bool soft = grfFlags & BF_SOFT, flat = grfFlags & BF_FLAT, mono = grfFlags & BF_MONO;
    auto colours = [&](bool isOuter, bool raised) -> EdgeColours
    {
        if (mono)
            return isOuter ? EdgeColours{SysColor(COLOR_WINDOWFRAME), SysColor(COLOR_WINDOWFRAME)}
                           : EdgeColours{SysColor(COLOR_WINDOW), SysColor(COLOR_WINDOW)};
        if (flat)
            return isOuter ? EdgeColours{SysColor(COLOR_BTNSHADOW), SysColor(COLOR_BTNSHADOW)}
                           : EdgeColours{SysColor(COLOR_BTNFACE), SysColor(COLOR_BTNFACE)};
        if (isOuter)
            return raised
                       ? EdgeColours{SysColor(soft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT), SysColor(COLOR_3DDKSHADOW)}
                       : EdgeColours{SysColor(soft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW), SysColor(COLOR_BTNHIGHLIGHT)};
        return raised ? EdgeColours{SysColor(soft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT), SysColor(COLOR_BTNSHADOW)}
                      : EdgeColours{SysColor(soft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW), SysColor(COLOR_3DLIGHT)};
    };
    UINT sides = grfFlags & BF_RECT;
    if (grfFlags & BF_DIAGONAL)
    {
        // A diagonal from one corner to the opposite one, the outer part then the inner part.
        POINT a{r.left, r.bottom - 1}, b{r.right - 1, r.top};
        if ((grfFlags & BF_DIAGONAL_ENDBOTTOMRIGHT) == BF_DIAGONAL_ENDBOTTOMRIGHT ||
            (grfFlags & BF_DIAGONAL_ENDTOPLEFT) == BF_DIAGONAL_ENDTOPLEFT)
        {
            a = {r.left, r.top};
            b = {r.right - 1, r.bottom - 1};
        }
        int step = 0;
        for (UINT part : {outer, inner})
        {
            if (!part)
                continue;
            EdgeColours c = colours(part == outer, (part & (BDR_RAISEDOUTER | BDR_RAISEDINNER)) != 0);
            HPEN pen = CreatePen(PS_SOLID, 1, (grfFlags & BF_TOP) ? c.br : c.tl);
            HGDIOBJ old = SelectObject(hdc, pen);
            MoveToEx(hdc, a.x - step, a.y, nullptr);
            LineTo(hdc, b.x - step + (b.x > a.x ? 1 : -1), b.y + (b.y > a.y ? 1 : -1));
            SelectObject(hdc, old);
            DeleteObject(pen);
            ++step;
        }
        return TRUE;
    }
    EdgeFills fills(*dc);
    const RECT outside = r;
    if (outer)
    {
        fills.Border(r, sides, colours(true, (outer & BDR_RAISEDOUTER) != 0));
        r = Shrink(r, sides);
    }
    if (inner)
    {
        fills.Border(r, sides, colours(false, (inner & BDR_RAISEDINNER) != 0));
        r = Shrink(r, sides);
    }
    // On all four sides, with room for each part, the parts make a ring (the middle fills its hole).
    const bool ring = sides == BF_RECT && !IsEmptyRect(r);
    if (grfFlags & BF_MIDDLE)
        fills.Middle(r, SysColor(mono ? COLOR_WINDOW : COLOR_BTNFACE));
    fills.Draw(outside, (grfFlags & BF_MIDDLE) ? RECT{0, 0, 0, 0} : r, ring);
    if (grfFlags & BF_ADJUST)
        *qrc = r;
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    if (!FindDC(hdc) || !lprc)
        return FALSE;
    RECT r = *lprc;
    switch (uType)
    {
    case DFC_BUTTON:
        if (uState & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
            DrawRadio(hdc, r, uState);
        else if (uState & DFCS_BUTTONPUSH)
        {
            RECT inside = DrawButtonFrame(hdc, r, uState);
            if (uState & DFCS_ADJUSTRECT)
                *lprc = inside;
        }
        else
            DrawCheckBox(hdc, r, uState);
        return TRUE;
    case DFC_SCROLL:
    {
        UINT kind = uState & 0x1F;
        if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT)
        {
            if (!(uState & DFCS_TRANSPARENT))
                Fill(hdc, r, SysColor(COLOR_BTNFACE));
            DrawSymbol(hdc, 'o', r, SysColor(COLOR_BTNHIGHLIGHT), -1, -1);
            DrawSymbol(hdc, 'o', r, SysColor(COLOR_BTNSHADOW));
            return TRUE;
        }
        static const char glyphs[] = {'5', '6', '3', '4', 0, '6'};
        if (kind > DFCS_SCROLLCOMBOBOX || !glyphs[kind])
            return FALSE;
        RECT inside = DrawButtonFrame(hdc, r, uState);
        DrawButtonSymbol(hdc, glyphs[kind], inside, uState);
        return TRUE;
    }
    case DFC_CAPTION:
    {
        static const char glyphs[] = {'r', '0', '1', '2', 's'};
        UINT kind = uState & 0xFF;
        if (kind > DFCS_CAPTIONHELP)
            return FALSE;
        // The glyph's cell is as high as the button's face.
        RECT inside = DrawButtonFrame(hdc, r, uState);
        DrawButtonSymbol(hdc, glyphs[kind], inside, uState);
        return TRUE;
    }
    case DFC_MENU:
    case DFC_POPUPMENU:
    {
        // Menu glyphs come as masks: black on white.
        char ch = (uState & DFCS_MENUCHECK) ? 'a' : (uState & DFCS_MENUBULLET) ? 'h' : '8';
        Fill(hdc, r, RGB(255, 255, 255));
        DrawSymbol(hdc, ch, r, RGB(0, 0, 0));
        return TRUE;
    }
    default:
        return FALSE;
    }
}

BOOL DrawFocusRect(HDC hDC, const RECT* lprc)
{
    auto dc = FindDC(hDC);
    if (!dc || !lprc || !dc->Pixels())
        return FALSE;
    RECT r = DeviceToSurface(*dc, dc->ToDeviceRect(lprc->left, lprc->top, lprc->right, lprc->bottom));
    if (r.left >= r.right || r.top >= r.bottom)
        return TRUE;
    // Every other pixel of the one-pixel frame is inverted, on a checkerboard fixed to the
    // surface, so drawing it twice restores the picture.
    Region frame = Region::Combine(Region(r), Region(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), RGN_DIFF);
    frame = Region::Combine(frame, dc->Clip(), RGN_AND);
    Surface& s = *dc->Target();
    for (const RECT& fr : frame.Rects())
        for (int y = fr.top; y < fr.bottom; ++y)
            for (int x = fr.left; x < fr.right; ++x)
                if (((x + y) & 1) == 0)
                    s.Set(x, y, s.Get(x, y) ^ (s.bpp == 32 ? 0x00FFFFFFu : 0xFFFFFFFFu));
    return TRUE;
}

namespace
{

// DrawState's image: its size and how to draw it. Its shape (for the mono, disabled and union
// effects) is the set of its non-white pixels when drawn on a white scratch canvas.
struct StateImage
{
    int cx = 0, cy = 0;
    std::function<void(HDC, int, int)> draw; // draws the image with its top-left at (x, y)
};

BOOL DrawStateCommon(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC proc, LPARAM lData, WPARAM wData, int x, int y, int cx,
                     int cy, UINT uFlags, bool wide)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    UINT type = uFlags & 0x0F;
    StateImage img;
    std::wstring text;
    if (type == DST_TEXT || type == DST_PREFIXTEXT)
    {
        if (wide)
            text = wData ? std::wstring(reinterpret_cast<LPCWSTR>(lData), wData)
                         : std::wstring(reinterpret_cast<LPCWSTR>(lData));
        else
            text = Utf8ToWide(reinterpret_cast<LPCSTR>(lData), wData ? int(wData) : -1);
    }
    switch (type)
    {
    case DST_TEXT:
    case DST_PREFIXTEXT:
    {
        UINT fmt = DT_SINGLELINE | DT_NOCLIP | (type == DST_TEXT ? DT_NOPREFIX : 0);
        if (uFlags & DSS_HIDEPREFIX)
            fmt |= DT_HIDEPREFIX;
        if (uFlags & DSS_PREFIXONLY)
            fmt |= DT_PREFIXONLY;
        if (!cx || !cy)
        {
            RECT calc{0, 0, 0, 0};
            DrawTextW(hdc, text.c_str(), int(text.size()), &calc, fmt | DT_CALCRECT);
            cx = cx ? cx : calc.right;
            cy = cy ? cy : calc.bottom;
        }
        img.draw = [text, fmt, cx, cy](HDC target, int px, int py)
        {
            RECT r{px, py, px + cx, py + cy};
            int mode = SetBkMode(target, TRANSPARENT);
            DrawTextW(target, text.c_str(), int(text.size()), &r, fmt);
            SetBkMode(target, mode);
        };
        break;
    }
    case DST_BITMAP:
    {
        HBITMAP bmp = reinterpret_cast<HBITMAP>(lData);
        BITMAP bm{};
        if (!GetObjectA(bmp, sizeof(bm), &bm))
            return FALSE;
        cx = cx ? cx : bm.bmWidth;
        cy = cy ? cy : bm.bmHeight;
        img.draw = [bmp, cx, cy](HDC target, int px, int py)
        {
            HDC mem = CreateCompatibleDC(target);
            HGDIOBJ old = SelectObject(mem, bmp);
            BitBlt(target, px, py, cx, cy, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
        };
        break;
    }
    case DST_ICON:
    {
        HICON icon = reinterpret_cast<HICON>(lData);
        ICONINFO ii{};
        if (!GetIconInfo(icon, &ii))
            return FALSE;
        BITMAP bm{};
        GetObjectA(ii.hbmMask, sizeof(bm), &bm);
        DeleteObject(ii.hbmMask);
        if (ii.hbmColor)
            DeleteObject(ii.hbmColor);
        cx = cx ? cx : bm.bmWidth;
        cy = cy ? cy : (ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2);
        img.draw = [icon, cx, cy](HDC target, int px, int py)
        { DrawIconEx(target, px, py, icon, cx, cy, 0, nullptr, DI_NORMAL); };
        break;
    }
    case DST_COMPLEX:
        if (!proc)
            return FALSE;
        img.draw = [proc, lData, wData, cx, cy](HDC target, int px, int py)
        {
            POINT old;
            OffsetViewportOrgEx(target, px, py, &old);
            proc(target, lData, wData, cx, cy);
            SetViewportOrgEx(target, old.x, old.y, nullptr);
        };
        break;
    default:
        return FALSE;
    }
    if (proc && type != DST_COMPLEX)
    {
        img.draw = [proc, lData, wData, cx, cy](HDC target, int px, int py)
        {
            POINT old;
            OffsetViewportOrgEx(target, px, py, &old);
            proc(target, lData, wData, cx, cy);
            SetViewportOrgEx(target, old.x, old.y, nullptr);
        };
    }
    UINT effect = uFlags & (DSS_DISABLED | DSS_MONO | DSS_UNION);
    if (!effect)
    {
        img.draw(hdc, x, y);
        return TRUE;
    }
    if (cx <= 0 || cy <= 0)
        return TRUE;
    // The shape: the pixels of the image that are not white on a white scratch canvas (text drawn
    // in black).
    HBITMAP scratch = NewBitmap(cx, cy, 32, false, false, nullptr);
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ oldBmp = SelectObject(mem, scratch);
    SelectObject(mem, GetCurrentObject(hdc, OBJ_FONT));
    PatBlt(mem, 0, 0, cx, cy, WHITENESS);
    SetTextColor(mem, 0);
    img.draw(mem, 0, 0);
    const Surface& s = *FindBitmap(scratch)->surface;
    auto paintShape = [&](int ox, int oy, COLORREF colour, bool dither)
    {
        Paint p = SolidPaint(*dc, colour);
        std::vector<std::vector<std::pair<int, int>>> rows(static_cast<size_t>(cy));
        for (int sy = 0; sy < cy; ++sy)
            for (int sx = 0; sx < cx; ++sx)
            {
                if ((s.Get(sx, sy) & 0x00FFFFFF) == 0x00FFFFFF || (dither && ((sx + sy) & 1)))
                    continue;
                POINT d = dc->ToDevice(x + ox + sx, y + oy + sy);
                rows[size_t(sy)].emplace_back(d.x + dc->origin.x, d.x + dc->origin.x + 1);
            }
        POINT top = dc->ToDevice(x + ox, y + oy);
        FillRegion(*dc, Region::FromSpans(top.y + dc->origin.y, rows), p, 0xF0);
    };
    if (effect & DSS_DISABLED)
    {
        paintShape(1, 1, SysColor(COLOR_BTNHIGHLIGHT), false);
        paintShape(0, 0, SysColor(COLOR_BTNSHADOW), false);
    }
    else if (effect & DSS_MONO)
    {
        auto brush = FindBrush(hbrFore);
        paintShape(0, 0, brush ? brush->Color() : dc->st.textColor, false);
    }
    else
    {
        img.draw(hdc, x, y);
        paintShape(0, 0, SysColor(COLOR_HIGHLIGHT), true);
    }
    SelectObject(mem, oldBmp);
    DeleteDC(mem);
    DeleteObject(scratch);
    return TRUE;
}

} // namespace

BOOL DrawStateA(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx,
                int cy, UINT uFlags)
{
    return DrawStateCommon(hdc, hbrFore, qfnCallBack, lData, wData, x, y, cx, cy, uFlags, false);
}

BOOL DrawStateW(HDC hdc, HBRUSH hbrFore, DRAWSTATEPROC qfnCallBack, LPARAM lData, WPARAM wData, int x, int y, int cx,
                int cy, UINT uFlags)
{
    return DrawStateCommon(hdc, hbrFore, qfnCallBack, lData, wData, x, y, cx, cy, uFlags, true);
}

BOOL GrayStringA(HDC hDC, HBRUSH hBrush, GRAYSTRINGPROC lpOutputFunc, LPARAM lpData, int nCount, int X, int Y,
                 int nWidth, int nHeight)
{
    // Grey text in the grey-text colour; an output function draws on its own.
    if (lpOutputFunc)
        return lpOutputFunc(hDC, lpData, nCount);
    COLORREF old = SetTextColor(hDC, SysColor(COLOR_GRAYTEXT));
    int mode = SetBkMode(hDC, TRANSPARENT);
    LPCSTR text = reinterpret_cast<LPCSTR>(lpData);
    BOOL ok = text ? TextOutA(hDC, X, Y, text, nCount ? nCount : int(std::strlen(text))) : FALSE;
    SetBkMode(hDC, mode);
    SetTextColor(hDC, old);
    return ok;
}
