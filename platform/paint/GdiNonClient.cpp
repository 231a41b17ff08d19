// The default frame DefWindowProc draws (borders, caption, caption buttons, menu bar and scroll bar
// areas through their painters) and the default WM_PRINT.
#include "platform/paint/GdiWindows.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserSettings.h"
#include "platform/win/WinMDI.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace plat
{

namespace
{

// Made on first use, as other areas may install their painters from static initialisers.
struct Painters
{
    std::mutex lock;
    MenuBarPainter menuBar;
    ScrollBarPainter scrollBar;
};
Painters& P()
{
    static auto* p = new Painters;
    return *p;
}

} // namespace

void SetMenuBarPainter(MenuBarPainter painter)
{
    std::lock_guard<std::mutex> g(P().lock);
    P().menuBar = std::move(painter);
}

void SetScrollBarPainter(ScrollBarPainter painter)
{
    std::lock_guard<std::mutex> g(P().lock);
    P().scrollBar = std::move(painter);
}

} // namespace plat

namespace plat::paint
{

HFONT CreateSystemFont(const FontSpec& spec)
{
    LOGFONTA lf{};
    lf.lfHeight = spec.height;
    lf.lfWeight = spec.weight;
    lf.lfItalic = spec.italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strncpy(lf.lfFaceName, spec.face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

namespace
{

// The font object of a system font description. The frame draws its caption on every activation
// change and its menu bar on every frame paint: a font object made, looked up among the realised
// fonts and deleted for each costs about ten times the look-up here.
// The fonts of the first few descriptions are kept for the process (settings change rarely); past
// them, the caller gets a font of its own to delete (*owned).
HFONT SystemFont(const FontSpec& spec, bool* owned)
{
    struct Kept
    {
        std::mutex lock;
        std::vector<std::pair<FontSpec, HFONT>> fonts;
    };
    static constexpr size_t kKept = 16;
    static Kept* kept = new Kept; // never destroyed: frames may be drawn while statics go
    *owned = false;
    // Under the lock.
    const auto find = [&]() -> HFONT
    {
        for (const auto& [keptSpec, font] : kept->fonts)
            if (keptSpec == spec)
                return font;
        return nullptr;
    };
    {
        std::lock_guard<std::mutex> g(kept->lock);
        if (HFONT font = find())
            return font;
    }
    HFONT font = CreateSystemFont(spec);
    std::lock_guard<std::mutex> g(kept->lock);
    if (HFONT other = find()) // made meanwhile by another thread
    {
        DeleteObject(font);
        return other;
    }
    if (!font || kept->fonts.size() >= kKept)
    {
        *owned = font != nullptr;
        return font;
    }
    kept->fonts.emplace_back(spec, font);
    return font;
}

// A system font selected into a DC for a scope.
class SystemFontScope
{
public:
    SystemFontScope(HDC hdc, const FontSpec& spec) : m_dc(hdc), m_font(SystemFont(spec, &m_owned))
    {
        m_old = SelectObject(hdc, m_font);
    }
    ~SystemFontScope()
    {
        SelectObject(m_dc, m_old);
        if (m_owned)
            DeleteObject(m_font);
    }
    SystemFontScope(const SystemFontScope&) = delete;
    SystemFontScope& operator=(const SystemFontScope&) = delete;

private:
    HDC m_dc;
    bool m_owned = false;
    HFONT m_font;
    HGDIOBJ m_old = nullptr;
};

// The menu a top-level window holds (its id field, as the platform keeps it).
HMENU WindowMenu(HWND hwnd)
{
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
        return nullptr;
    HMENU menu = reinterpret_cast<HMENU>(GetWindowLongPtr(hwnd, GWLP_ID));
    return menu && IsMenu(menu) ? menu : nullptr;
}

struct MenuBarItem
{
    RECT rect{};
    std::string text;
    UINT state = 0;
    HBITMAP bitmap = nullptr; // bitmap items: the HBMMENU_ kind or a bitmap
    ULONG_PTR data = 0;
};

// HBMMENU_ values are small integers, not bitmaps.
bool IsMenuBarGlyph(HBITMAP bitmap)
{
    const auto v = reinterpret_cast<uintptr_t>(bitmap);
    return v >= 1 && v <= 11;
}

// Lays the items out on hdc, which has the menu font selected. Items from the first right-justified
// one on stand at the bar's right end.
std::vector<MenuBarItem> LayOutMenuBar(HWND hwnd, HDC hdc, const RECT& bar)
{
    std::vector<MenuBarItem> items;
    HMENU menu = WindowMenu(hwnd);
    if (!menu || IsRectEmpty(&bar))
        return items;
    const int height = bar.bottom - bar.top;
    int x = bar.left;
    size_t firstRight = SIZE_MAX;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
    {
        MenuBarItem item;
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_BITMAP | MIIM_DATA;
        GetMenuItemInfoA(menu, UINT(i), TRUE, &mii);
        // The type and state from the item itself: GetMenuState puts a popup's item count in its
        // high byte, which would read as flags.
        if (mii.fType & MFT_SEPARATOR)
            continue;
        item.state = mii.fState;
        int width;
        if (mii.fType & MFT_BITMAP)
        {
            item.bitmap = mii.hbmpItem;
            item.data = mii.dwItemData;
            BITMAP bm{};
            if (IsMenuBarGlyph(item.bitmap))
                width = item.bitmap == HBMMENU_SYSTEM ? height : GetSystemMetrics(SM_CXMENUSIZE);
            else
                width = GetObjectA(item.bitmap, sizeof(bm), &bm) ? int(bm.bmWidth) : 0;
        }
        else
        {
            char text[256] = {};
            GetMenuStringA(menu, UINT(i), text, int(sizeof(text)), MF_BYPOSITION);
            item.text = text;
            RECT extent{0, 0, 0, 0};
            DrawTextA(hdc, text, -1, &extent, DT_SINGLELINE | DT_CALCRECT);
            width = extent.right - extent.left + 2 * kMenuBarItemPadding;
        }
        if ((mii.fType & MFT_RIGHTJUSTIFY) && firstRight == SIZE_MAX)
            firstRight = items.size();
        item.rect = RECT{x, bar.top, x + width, bar.bottom};
        x += width;
        items.push_back(std::move(item));
    }
    if (firstRight < items.size())
    {
        const int shift = bar.right - items.back().rect.right;
        if (shift > 0)
            for (size_t i = firstRight; i < items.size(); ++i)
                OffsetRect(&items[i].rect, shift, 0);
    }
    return items;
}

HICON SmallIcon(HWND hwnd);

void DrawMenuBarBitmap(HDC hdc, const MenuBarItem& item)
{
    const RECT& r = item.rect;
    const bool grayed = item.state & (MF_GRAYED | MF_DISABLED);
    if (item.bitmap == HBMMENU_SYSTEM)
    {
        const int size = std::min<int>(16, std::min(r.right - r.left, r.bottom - r.top));
        HWND owner = reinterpret_cast<HWND>(item.data);
        DrawIconEx(hdc, r.left + (r.right - r.left - size) / 2, r.top + (r.bottom - r.top - size) / 2,
                   IsWindow(owner) ? SmallIcon(owner) : SystemIcon(int(reinterpret_cast<uintptr_t>(IDI_APPLICATION))),
                   size, size, 0, nullptr, DI_NORMAL);
        return;
    }
    UINT kind = 0;
    if (item.bitmap == HBMMENU_MBAR_MINIMIZE || item.bitmap == HBMMENU_MBAR_MINIMIZE_D)
        kind = DFCS_CAPTIONMIN;
    else if (item.bitmap == HBMMENU_MBAR_RESTORE)
        kind = DFCS_CAPTIONRESTORE;
    else if (item.bitmap == HBMMENU_MBAR_CLOSE || item.bitmap == HBMMENU_MBAR_CLOSE_D)
        kind = DFCS_CAPTIONCLOSE;
    else if (!IsMenuBarGlyph(item.bitmap))
    {
        HDC src = CreateCompatibleDC(hdc);
        HGDIOBJ old = SelectObject(src, item.bitmap);
        BitBlt(hdc, r.left, r.top, r.right - r.left, r.bottom - r.top, src, 0, 0, SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
        return;
    }
    else
    {
        return;
    }
    // The caption-button glyphs, a little smaller than the bar.
    RECT b{r.left + 1, r.top + 2, r.right - 1, r.bottom - 2};
    const bool disabledKind = item.bitmap == HBMMENU_MBAR_MINIMIZE_D || item.bitmap == HBMMENU_MBAR_CLOSE_D;
    DrawFrameControl(hdc, &b, DFC_CAPTION, kind | (grayed || disabledKind ? DFCS_INACTIVE : 0));
}

void DrawMenuBarItems(HWND hwnd, HDC hdc, const RECT& bar)
{
    SystemFontScope font(hdc, GetSystemSettings().menuFont);
    SetBkMode(hdc, TRANSPARENT);
    for (MenuBarItem& item : LayOutMenuBar(hwnd, hdc, bar))
    {
        if (item.bitmap)
        {
            DrawMenuBarBitmap(hdc, item);
            continue;
        }
        // The item the menu bar's keyboard or an open menu selected stands out as a menu's selection does.
        const bool hilite = item.state & MF_HILITE;
        if (hilite)
            FillRect(hdc, &item.rect, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor((item.state & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT
                                      : hilite                                 ? COLOR_HIGHLIGHTTEXT
                                                                               : COLOR_MENUTEXT));
        DrawTextA(hdc, item.text.c_str(), -1, &item.rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

// The caption's icon: the window's own (small, else big), else its class's, else the system's.
HICON SmallIcon(HWND hwnd)
{
    if (auto icon = reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, ICON_SMALL, 0)))
        return icon;
    if (auto icon = reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, ICON_BIG, 0)))
        return icon;
    if (auto icon = reinterpret_cast<HICON>(GetClassLongPtr(hwnd, GCLP_HICONSM)))
        return icon;
    if (auto icon = reinterpret_cast<HICON>(GetClassLongPtr(hwnd, GCLP_HICON)))
        return icon;
    return SystemIcon(int(reinterpret_cast<uintptr_t>(IDI_APPLICATION)));
}

void FillSys(HDC hdc, RECT r, int color)
{
    FillRect(hdc, &r, GetSysColorBrush(color));
}

// Which parts of the frame to draw: all of them, or over a frame drawn before only those whose look
// follows the window's activation (a sizing border's rings and the caption bar but for its buttons,
// which cover their rectangles and look the same either way).
enum class FrameParts
{
    All,
    Activation
};

// The frame ring between the window's edge and `inner`, drawn with edges as the style asks.
void DrawBorder(HDC hdc, const NonClientLayout& l, DWORD style, DWORD exStyle, bool active, FrameParts parts)
{
    RECT r = l.window;
    if (l.border <= 0)
        return;
    const bool all = parts == FrameParts::All;
    if (style & WS_THICKFRAME)
    {
        // Over a frame drawn before, the sizing ring shows the activation only in its colour: with
        // both border colours alike (as by default) nothing of the border changes.
        if (!all && GetSysColor(COLOR_ACTIVEBORDER) == GetSysColor(COLOR_INACTIVEBORDER))
            return;
        if (all)
            DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        else
            InflateRect(&r, -2, -2); // the raised edge's two rings
        const int color = active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER;
        for (int i = 2; i < l.border; ++i)
        {
            const bool sizing = i + 1 < l.border;
            if (all || sizing)
                FrameRect(hdc, &r, GetSysColorBrush(sizing ? color : COLOR_3DFACE));
            InflateRect(&r, -1, -1);
        }
    }
    else if (!all)
    {
        return;
    }
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    {
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        for (int i = 2; i < l.border; ++i)
        {
            FrameRect(hdc, &r, GetSysColorBrush(COLOR_3DFACE));
            InflateRect(&r, -1, -1);
        }
    }
    else
    {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    }
}

void DrawCaption(HWND hwnd, HDC hdc, const NonClientLayout& l, DWORD style, bool active, FrameParts parts)
{
    const int fill = active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION;
    if (parts == FrameParts::All)
    {
        FillSys(hdc, l.caption, fill);
    }
    else
    {
        // Around the buttons, which stay.
        Region bar(l.caption);
        for (const RECT* b : {&l.minButton, &l.maxButton, &l.closeButton})
            if (!IsRectEmpty(b))
                bar = Region::Combine(bar, Region(*b), RGN_DIFF);
        for (const RECT& part : bar.Rects())
            FillSys(hdc, part, fill);
    }
    RECT text = CaptionTextRect(l);
    if (!IsRectEmpty(&l.sysMenu))
    {
        const int size = std::min<int>(16, l.sysMenu.bottom - l.sysMenu.top);
        const int y = l.sysMenu.top + (l.sysMenu.bottom - l.sysMenu.top - size) / 2;
        DrawIconEx(hdc, l.sysMenu.left + 1, y, SmallIcon(hwnd), size, size, 0, nullptr, DI_NORMAL);
    }
    auto button = [&](const RECT& r, UINT kind, bool enabled)
    {
        if (IsRectEmpty(&r))
            return;
        RECT b = r;
        DrawFrameControl(hdc, &b, DFC_CAPTION, kind | (enabled ? 0 : DFCS_INACTIVE));
    };
    if (parts == FrameParts::All)
    {
        button(l.minButton, DFCS_CAPTIONMIN, style & WS_MINIMIZEBOX);
        button(l.maxButton, (style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX, style & WS_MAXIMIZEBOX);
        button(l.closeButton, DFCS_CAPTIONCLOSE, !(GetClassLong(hwnd, GCL_STYLE) & CS_NOCLOSE));
    }

    char title[256] = {};
    GetWindowText(hwnd, title, int(sizeof(title)));
    SystemFontScope font(hdc, l.toolWindow ? GetSystemSettings().smallCaptionFont : GetSystemSettings().captionFont);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    DrawTextA(hdc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
}

} // namespace

bool CaptionActive(HWND hwnd)
{
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        if (WindowState* st = FindState(hwnd); st && st->ncActive >= 0)
            return st->ncActive != 0;
    }
    return GetActiveWindow() == hwnd;
}

namespace
{

void DrawFrame(HWND hwnd, HDC hdc, bool active, FrameParts parts)
{
    const NonClientLayout l = GetNonClientLayout(hwnd);
    const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLong(hwnd, GWL_EXSTYLE));
    DrawBorder(hdc, l, style, exStyle, active, parts);
    if (!IsRectEmpty(&l.caption))
        DrawCaption(hwnd, hdc, l, style, active, parts);
    if (parts == FrameParts::Activation)
        return;
    if (!IsRectEmpty(&l.menuBar))
    {
        MenuBarPainter painter;
        {
            std::lock_guard<std::mutex> g(P().lock);
            painter = P().menuBar;
        }
        FillSys(hdc, l.menuBar, COLOR_MENU);
        if (painter)
            painter(hwnd, hdc, l.menuBar);
        else
            DrawMenuBarItems(hwnd, hdc, l.menuBar);
    }
    ScrollBarPainter scroll;
    if (!IsRectEmpty(&l.vScroll) || !IsRectEmpty(&l.hScroll))
    {
        std::lock_guard<std::mutex> g(P().lock);
        scroll = P().scrollBar;
    }
    for (auto [bar, rect] : {std::pair{SB_VERT, l.vScroll}, std::pair{SB_HORZ, l.hScroll}})
    {
        if (IsRectEmpty(&rect))
            continue;
        FillSys(hdc, rect, COLOR_SCROLLBAR);
        if (scroll)
            scroll(hwnd, hdc, bar, rect);
    }
    if (!IsRectEmpty(&l.vScroll) && !IsRectEmpty(&l.hScroll))
        FillSys(hdc, RECT{l.vScroll.left, l.hScroll.top, l.vScroll.right, l.hScroll.bottom}, COLOR_3DFACE);
    if (l.edge > 0)
    {
        RECT client = l.client;
        InflateRect(&client, l.edge, l.edge);
        if (exStyle & WS_EX_CLIENTEDGE)
            DrawEdge(hdc, &client, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        if (exStyle & WS_EX_STATICEDGE)
            DrawEdge(hdc, &client, BDR_SUNKENOUTER, BF_RECT);
    }
}

void PaintFrame(HWND hwnd, HRGN update, FrameParts parts)
{
    Placement p;
    if (!GetPlacement(hwnd, p))
        return;
    // The DC reaches the frame only: the window less its client area, cut by the update region
    // (screen coordinates) when there is one.
    Region frame = Region::Combine(Region(p.window), Region(p.client), RGN_DIFF);
    if (auto r = FindRegion(update))
    {
        Region inRoot = r->rgn;
        inRoot.Offset(-p.rootScreen.x, -p.rootScreen.y);
        frame = Region::Combine(frame, inRoot, RGN_AND);
    }
    HDC hdc = WindowDC(p, &frame, DCX_WINDOW | DCX_USESTYLE | DCX_INTERSECTRGN);
    if (!hdc)
        return;
    DrawFrame(hwnd, hdc, CaptionActive(hwnd), parts);
    ReleaseDC(hwnd, hdc);
}

} // namespace

void DrawNonClient(HWND hwnd, HDC hdc, bool active)
{
    DrawFrame(hwnd, hdc, active, FrameParts::All);
}

void DefNonClientPaint(HWND hwnd, HRGN update)
{
    PaintFrame(hwnd, update, FrameParts::All);
}

namespace
{

void Print(HWND hwnd, HDC hdc, DWORD flags)
{
    if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd))
        return;
    Placement p;
    if (!GetPlacement(hwnd, p))
        return;
    // The DC's origin is the window's top-left with PRF_NONCLIENT, otherwise the client's.
    POINT client{0, 0};
    if (flags & PRF_NONCLIENT)
    {
        client = POINT{p.client.left - p.window.left, p.client.top - p.window.top};
        const int saved = SaveDC(hdc);
        ExcludeClipRect(hdc, client.x, client.y, client.x + (p.client.right - p.client.left),
                        client.y + (p.client.bottom - p.client.top));
        DrawNonClient(hwnd, hdc, CaptionActive(hwnd));
        RestoreDC(hdc, saved);
    }
    const int saved = SaveDC(hdc);
    OffsetViewportOrgEx(hdc, client.x, client.y, nullptr);
    IntersectClipRect(hdc, 0, 0, p.client.right - p.client.left, p.client.bottom - p.client.top);
    if (flags & PRF_ERASEBKGND)
        SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    if (flags & PRF_CLIENT)
        SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), LPARAM(flags));
    if (flags & PRF_CHILDREN)
    {
        std::vector<HWND> children;
        for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            children.push_back(c);
        // Bottom of the z-order first, so the ones above cover them.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            Placement cp;
            if (!IsWindowVisible(*it) || !GetPlacement(*it, cp))
                continue;
            const int s = SaveDC(hdc);
            OffsetViewportOrgEx(hdc, cp.window.left - p.client.left, cp.window.top - p.client.top, nullptr);
            IntersectClipRect(hdc, 0, 0, cp.window.right - cp.window.left, cp.window.bottom - cp.window.top);
            SendMessage(*it, WM_PRINT, reinterpret_cast<WPARAM>(hdc), LPARAM(flags | PRF_NONCLIENT));
            RestoreDC(hdc, s);
        }
    }
    RestoreDC(hdc, saved);
}

} // namespace

bool DefPaintMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (msg)
    {
    case WM_NCPAINT:
        DefNonClientPaint(hwnd, reinterpret_cast<HRGN>(wParam));
        *result = 0;
        return true;
    case WM_NCACTIVATE:
    {
        std::lock_guard<RecursiveLock> g(StateLock());
        State(hwnd).ncActive = wParam ? 1 : 0;
    }
        // The frame drawn before stays but for what shows the activation.
        if (IsWindowVisible(hwnd))
            PaintFrame(hwnd, nullptr, FrameParts::Activation);
        *result = TRUE;
        return true;
    case WM_PRINT:
        Print(hwnd, reinterpret_cast<HDC>(wParam), DWORD(lParam));
        *result = 0;
        return true;
    case WM_PRINTCLIENT:
        // Windows that paint only in WM_PAINT have nothing to print by default.
        *result = 0;
        return true;
    }
    return false;
}

} // namespace plat::paint

std::vector<RECT> plat::MenuBarItemRects(HWND hwnd)
{
    std::vector<RECT> rects;
    if (!IsWindow(hwnd))
        return rects;
    const NonClientLayout l = GetNonClientLayout(hwnd);
    HDC hdc = CreateCompatibleDC(nullptr);
    {
        paint::SystemFontScope font(hdc, GetSystemSettings().menuFont);
        for (const auto& item : paint::LayOutMenuBar(hwnd, hdc, l.menuBar))
            rects.push_back(item.rect);
    }
    DeleteDC(hdc);
    return rects;
}
