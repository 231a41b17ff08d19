// The popup menu as a real window (class "#32768"): items laid out in the menu font, drawn in the
// plain look, and a modal loop that owns the mouse (capture) and the keyboard until a command is
// chosen or the menu is dismissed. Submenus open as further windows beside their item.
//
// The same tracker runs a window's menu bar: an item of the bar is selected (drawn highlighted) and
// its menu drops below it. Left and Right move across the bar's menus, wrapping at its ends: Right
// opens the submenu of the selected item where it has one, else goes to the next menu; Left closes a
// submenu, else goes to the previous menu. Up, Down and Enter open the selected item's menu, Esc
// steps back one level (submenu, menu, bar), Alt and F10 leave. A menu opened from the keyboard
// starts with its first enabled item selected, one opened by the mouse with none. The keys typed
// before anything shows are taken first without windows (so a scripted run goes the same headless);
// the windows show when the keys run out, unless a choice is queued for the open menu.
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserInteraction.h"
#include "platform/shell/ShellWindows.h"
#include "platform/win/UserInternal.h"
#include "platform/win/UserMenuInternal.h"

#include <algorithm>
#include <cctype>
#include <vector>

using namespace plat;
using namespace plat::user::menu;

namespace
{

constexpr char kMenuClass[] = "#32768";
constexpr int kBorder = 3;    // the raised edge and a pixel of space inside it
constexpr int kSeparator = 8; // a separator's height
constexpr int kAccelGap = 12; // between the widest label and the accelerator texts

struct Row
{
    int top = 0, bottom = 0;
    Item item;
    std::string label; // the text before a tab
    std::string accel; // the text after it
};

struct Level
{
    HMENU menu = nullptr;
    HWND wnd = nullptr;
    int sel = -1;
    std::vector<Row> rows;
    int width = 0, height = 0;
    int labelWidth = 0;
};

class Tracker
{
public:
    Tracker(HWND owner, UINT flags) : m_owner(owner), m_flags(flags), m_notify(!(flags & TPM_NONOTIFY)) {}
    ~Tracker();
    UINT Run(HMENU menu, int x, int y);
    UINT RunBar(HMENU bar, int pos, MenuBarOpen open);
    void End()
    {
        m_done = true;
        PostMessage(m_levels.empty() ? m_owner : m_levels.front().wnd, WM_NULL, 0, 0);
    }
    void Paint(HWND wnd, HDC dc);
    bool ItemRect(HMENU menu, UINT pos, RECT* out) const;

private:
    void Begin();
    void MakeFonts();
    void Measure(Level& level);
    bool Open(HMENU menu, int x, int y, int parentPos);
    bool ShowLevel(size_t depth, int x, int y);
    POINT SubmenuPlace(size_t depth) const;
    POINT BarMenuPlace() const;
    void ShowAll();
    void CloseFrom(size_t depth);
    void Select(size_t depth, int pos);
    void Move(int step);
    void SelectFirstEnabled();
    void OpenSubmenu(bool selectFirst);
    void Execute(size_t depth, int pos);
    bool InBar() const { return m_bar != nullptr; }
    void SelectBar(int pos);
    bool OpenBarMenu(int select);
    void MoveBar(int step);
    void HandleKeyMessage(MSG& msg);
    bool OnKey(WPARAM vk);
    void OnChar(int ch);
    void OnMouse(UINT msg, POINT screen);
    bool HitTest(POINT screen, size_t* depth, int* pos) const;
    int BarItemAt(POINT screen) const;
    HWND CaptureTarget() const { return m_levels.empty() ? m_owner : m_levels.front().wnd; }
    void RunWindows();

    HWND m_owner;
    UINT m_flags;
    bool m_notify;
    bool m_show = true; // the menus show as windows (else only the keys already typed are taken)
    std::vector<Level> m_levels;
    bool m_done = false;
    UINT m_chosen = 0;
    HFONT m_font = nullptr, m_bold = nullptr, m_glyphs = nullptr;
    int m_itemHeight = 0, m_checkWidth = 0;
    Tracker* m_outer = nullptr;
    // The menu bar, when this tracks it: the selected item, and the last of its menus that opened.
    HMENU m_bar = nullptr;
    int m_barPos = -1;
    HMENU m_lastBarMenu = nullptr;
};

thread_local Tracker* t_tracker = nullptr;

LRESULT CALLBACK MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return TRUE; // WM_PAINT fills everything
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        if (t_tracker)
            t_tracker->Paint(hwnd, dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void RegisterMenuClass()
{
    static const bool registered = []
    {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
        wc.lpfnWndProc = MenuWindowProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kMenuClass;
        return RegisterClassEx(&wc) != 0;
    }();
    (void)registered;
}

RECT WorkAreaAt(POINT p)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    GetMonitorInfo(MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST), &mi);
    return mi.rcWork;
}

void Tracker::MakeFonts()
{
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    m_font = CreateFontIndirectA(&ncm.lfMenuFont);
    LOGFONTA bold = ncm.lfMenuFont;
    bold.lfWeight = FW_BOLD;
    m_bold = CreateFontIndirectA(&bold);
    m_checkWidth = GetSystemMetrics(SM_CXMENUCHECK);
    m_glyphs =
        CreateFontA(-m_checkWidth, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SYMBOL_CHARSET, 0, 0, 0, 0, "Marlett");
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_font);
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    DeleteDC(dc);
    m_itemHeight = std::max(static_cast<int>(tm.tmHeight) + 6, m_checkWidth + 4);
}

void Tracker::Measure(Level& level)
{
    level.rows.clear();
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, m_font);
    int accelWidth = 0;
    level.labelWidth = 0;
    int y = kBorder;
    const int n = GetMenuItemCount(level.menu);
    for (int i = 0; i < n; ++i)
    {
        Row row;
        row.item = ItemAt(level.menu, i);
        row.top = y;
        if (row.item.type & MFT_SEPARATOR)
            y += kSeparator;
        else
        {
            const size_t tab = row.item.text.find('\t');
            row.label = row.item.text.substr(0, tab);
            if (tab != std::string::npos)
                row.accel = row.item.text.substr(tab + 1);
            SelectObject(dc, (row.item.state & MFS_DEFAULT) ? m_bold : m_font);
            RECT r = {0, 0, 0, 0};
            DrawText(dc, row.label.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
            level.labelWidth = std::max(level.labelWidth, static_cast<int>(r.right));
            if (!row.accel.empty())
            {
                r = {0, 0, 0, 0};
                DrawText(dc, row.accel.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
                accelWidth = std::max(accelWidth, static_cast<int>(r.right));
            }
            y += m_itemHeight;
        }
        row.bottom = y;
        level.rows.push_back(row);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    const int column = m_checkWidth + 6; // the check marks' column, and the submenu arrows'
    level.width = 2 * kBorder + column + level.labelWidth + (accelWidth ? kAccelGap + accelWidth : 0) + column;
    level.height = std::max(y, kBorder + 4) + kBorder;
}

// Opens `menu` as the next level; where menus show, its window's top-left is at (x, y).
bool Tracker::Open(HMENU menu, int x, int y, int parentPos)
{
    if (!m_levels.empty() && m_notify)
        SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(parentPos, FALSE));
    Level level;
    level.menu = menu;
    Measure(level);
    m_levels.push_back(level);
    if (m_show && !ShowLevel(m_levels.size() - 1, x, y))
    {
        m_levels.pop_back();
        return false;
    }
    return true;
}

// Makes the window of the menu at depth with its top-left at (x, y), moved to stay on the work
// area: a top-level menu flips above or left of the point, a submenu to the left of its parent.
bool Tracker::ShowLevel(size_t depth, int x, int y)
{
    Level& level = m_levels[depth];
    const RECT work = WorkAreaAt(POINT{x, y});
    if (depth == 0)
    {
        if (m_flags & TPM_CENTERALIGN)
            x -= level.width / 2;
        else if (m_flags & TPM_RIGHTALIGN)
            x -= level.width;
        if (m_flags & TPM_VCENTERALIGN)
            y -= level.height / 2;
        else if (m_flags & TPM_BOTTOMALIGN)
            y -= level.height;
        if (x + level.width > work.right && x - level.width >= work.left)
            x -= level.width;
        if (y + level.height > work.bottom && y - level.height >= work.top)
            y -= level.height;
    }
    else
    {
        RECT parent;
        GetWindowRect(m_levels[depth - 1].wnd, &parent);
        if (x + level.width > work.right)
            x = parent.left - level.width + kBorder;
    }
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - level.width));
    y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - level.height));
    level.wnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kMenuClass, "", WS_POPUP, x, y, level.width,
                               level.height, m_owner, nullptr, nullptr, nullptr);
    if (!level.wnd)
        return false;
    ShowWindow(level.wnd, SW_SHOWNOACTIVATE);
    UpdateWindow(level.wnd);
    return true;
}

// Beside the item of the menu above that opened the submenu at depth.
POINT Tracker::SubmenuPlace(size_t depth) const
{
    const Level& parent = m_levels[depth - 1];
    RECT r;
    GetWindowRect(parent.wnd, &r);
    return {r.right - kBorder, r.top + parent.rows[static_cast<size_t>(std::max(parent.sel, 0))].top - kBorder};
}

// Below the selected item of the bar.
POINT Tracker::BarMenuPlace() const
{
    RECT item;
    if (BarItemRect(m_owner, m_bar, m_barPos, &item))
        return {item.left, item.bottom};
    RECT window;
    GetWindowRect(m_owner, &window);
    return {window.left, window.top};
}

// The menus opened while only the keys typed before were taken now show as windows.
void Tracker::ShowAll()
{
    m_show = true;
    for (size_t depth = 0; depth < m_levels.size(); ++depth)
    {
        const POINT p = depth == 0 ? BarMenuPlace() : SubmenuPlace(depth);
        if (!ShowLevel(depth, p.x, p.y))
        {
            m_levels.resize(depth);
            break;
        }
    }
}

void Tracker::CloseFrom(size_t depth)
{
    while (m_levels.size() > depth)
    {
        if (m_levels.back().wnd)
            DestroyWindow(m_levels.back().wnd);
        m_levels.pop_back();
    }
}

void Tracker::Select(size_t depth, int pos)
{
    Level& level = m_levels[depth];
    if (level.sel == pos)
        return;
    level.sel = pos;
    if (level.wnd)
        InvalidateRect(level.wnd, nullptr, FALSE);
    if (pos >= 0 && m_notify)
        SendSelect(m_owner, level.menu, pos);
}

// The bar's item at pos becomes the selected one, drawn highlighted (-1: none).
void Tracker::SelectBar(int pos)
{
    if (m_barPos >= 0 && m_barPos != pos)
        HiliteMenuItem(m_owner, m_bar, static_cast<UINT>(m_barPos), MF_BYPOSITION | MF_UNHILITE);
    const bool changed = m_barPos != pos;
    m_barPos = pos;
    if (pos < 0 || !changed)
        return;
    HiliteMenuItem(m_owner, m_bar, static_cast<UINT>(pos), MF_BYPOSITION | MF_HILITE);
    SendSelect(m_owner, m_bar, pos);
}

// Drops the selected bar item's menu, its first enabled (select 1), last (-1) or no item (0) selected;
// false when the item has no menu to open.
bool Tracker::OpenBarMenu(int select)
{
    const Item item = ItemAt(m_bar, m_barPos);
    if (!item.sub || !Selectable(item))
        return false;
    SendMessage(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(item.sub), MAKELPARAM(m_barPos, FALSE));
    const POINT p = m_show ? BarMenuPlace() : POINT{0, 0};
    if (!Open(item.sub, p.x, p.y, m_barPos))
        return false;
    m_lastBarMenu = item.sub;
    if (select > 0)
        SelectFirstEnabled();
    else if (select < 0)
        Move(select);
    return true;
}

// Left and Right across the bar, round at its ends; a menu that was open opens at the new item too.
void Tracker::MoveBar(int step)
{
    const int count = GetMenuItemCount(m_bar);
    const bool wasOpen = !m_levels.empty();
    int pos = m_barPos;
    for (int k = 0; k < count; ++k)
    {
        pos = (pos + step + count) % count;
        if (OnKeyboardPath(ItemAt(m_bar, pos)))
            break;
    }
    CloseFrom(0);
    SelectBar(pos);
    if (wasOpen)
        OpenBarMenu(1);
}

// Up and down in the deepest menu, over separators, round at the ends.
void Tracker::Move(int step)
{
    Level& level = m_levels.back();
    const int n = static_cast<int>(level.rows.size());
    int pos = level.sel;
    for (int k = 0; k < n; ++k)
    {
        pos = pos < 0 ? (step > 0 ? 0 : n - 1) : (pos + step + n) % n;
        if (!(level.rows[pos].item.type & MFT_SEPARATOR))
        {
            Select(m_levels.size() - 1, pos);
            return;
        }
    }
}

// A menu opened from the keyboard starts at its first enabled item (none when all are disabled), so
// Enter chooses at once; the arrows then move over every item, as before.
void Tracker::SelectFirstEnabled()
{
    const Level& level = m_levels.back();
    for (int pos = 0; pos < static_cast<int>(level.rows.size()); ++pos)
        if (!(level.rows[pos].item.type & MFT_SEPARATOR) && Selectable(level.rows[pos].item))
        {
            Select(m_levels.size() - 1, pos);
            return;
        }
}

// Opens the submenu of the deepest menu's selected item beside it.
void Tracker::OpenSubmenu(bool selectFirst)
{
    const size_t depth = m_levels.size() - 1;
    const Level& level = m_levels[depth];
    if (level.sel < 0)
        return;
    const Row& row = level.rows[level.sel];
    if (!row.item.sub || !Selectable(row.item))
        return;
    const POINT p = m_show ? SubmenuPlace(depth + 1) : POINT{0, 0};
    if (!Open(row.item.sub, p.x, p.y, level.sel))
        return;
    if (selectFirst)
        SelectFirstEnabled();
}

// Enter, a mnemonic or a click on an item: a submenu opens, an enabled command is chosen.
void Tracker::Execute(size_t depth, int pos)
{
    CloseFrom(depth + 1);
    Select(depth, pos);
    const Item& item = m_levels[depth].rows[pos].item;
    if (item.sub)
        OpenSubmenu(true);
    else if (Selectable(item))
    {
        m_chosen = item.id;
        m_done = true;
    }
}

bool Tracker::OnKey(WPARAM vk)
{
    const bool barOnly = InBar() && m_levels.empty();
    switch (vk)
    {
    case VK_UP:
    case VK_DOWN:
        if (barOnly)
            OpenBarMenu(vk == VK_DOWN ? 1 : -1);
        else
            Move(vk == VK_DOWN ? 1 : -1);
        return true;
    case VK_HOME:
    case VK_END:
        if (barOnly)
            return true;
        m_levels.back().sel = -1;
        Move(vk == VK_HOME ? 1 : -1);
        return true;
    case VK_RIGHT:
    {
        // Into the selected item's submenu; at an item without one, to the bar's next menu.
        const size_t depth = m_levels.size();
        if (!barOnly)
            OpenSubmenu(true);
        if (InBar() && m_levels.size() == depth)
            MoveBar(1);
        return true;
    }
    case VK_LEFT:
        if (m_levels.size() > 1)
            CloseFrom(m_levels.size() - 1);
        else if (InBar())
            MoveBar(-1);
        return true;
    case VK_RETURN:
        if (barOnly)
        {
            if (!OpenBarMenu(1) && Selectable(ItemAt(m_bar, m_barPos)))
            {
                m_chosen = ItemAt(m_bar, m_barPos).id;
                m_done = true;
            }
        }
        else if (m_levels.back().sel >= 0)
            Execute(m_levels.size() - 1, m_levels.back().sel);
        return true;
    case VK_ESCAPE:
        // One level back: a submenu, the bar's menu (its item stays selected), the menu.
        if (m_levels.size() > 1 || (InBar() && m_levels.size() == 1))
            CloseFrom(m_levels.size() - 1);
        else
            m_done = true;
        return true;
    case VK_MENU:
    case VK_F10:
        m_done = true;
        return true;
    }
    return false;
}

// A mnemonic of the deepest menu: one item with it is executed; with several, the selection goes to
// the next of them.
void Tracker::OnChar(int ch)
{
    if (m_levels.empty())
    {
        // The bar's item of that mnemonic: its menu opens, or its command is chosen.
        const int want = std::tolower(ch & 0xFF);
        for (int i = 0; i < GetMenuItemCount(m_bar); ++i)
        {
            const Item item = ItemAt(m_bar, i);
            if (Mnemonic(item.text) != want || !Selectable(item))
                continue;
            SelectBar(i);
            if (!OpenBarMenu(1))
            {
                m_chosen = item.id;
                m_done = true;
            }
            return;
        }
        return;
    }
    const size_t depth = m_levels.size() - 1;
    const Level& level = m_levels[depth];
    const int want = std::tolower(ch & 0xFF);
    std::vector<int> matches;
    for (int i = 0; i < static_cast<int>(level.rows.size()); ++i)
        if (!(level.rows[i].item.type & MFT_SEPARATOR) && Mnemonic(level.rows[i].item.text) == want)
            matches.push_back(i);
    if (matches.size() == 1)
        Execute(depth, matches[0]);
    else if (!matches.empty())
    {
        auto next = std::upper_bound(matches.begin(), matches.end(), level.sel);
        Select(depth, next == matches.end() ? matches[0] : *next);
    }
}

bool Tracker::HitTest(POINT screen, size_t* depth, int* pos) const
{
    for (size_t d = m_levels.size(); d-- > 0;)
    {
        RECT r;
        GetWindowRect(m_levels[d].wnd, &r);
        if (!PtInRect(&r, screen))
            continue;
        *depth = d;
        *pos = -1;
        const int x = screen.x - r.left, y = screen.y - r.top;
        if (x >= kBorder && x < m_levels[d].width - kBorder)
            for (int i = 0; i < static_cast<int>(m_levels[d].rows.size()); ++i)
                if (y >= m_levels[d].rows[i].top && y < m_levels[d].rows[i].bottom &&
                    !(m_levels[d].rows[i].item.type & MFT_SEPARATOR))
                    *pos = i;
        return true;
    }
    return false;
}

// The bar's item under the point, -1 for none (or when no bar is tracked).
int Tracker::BarItemAt(POINT screen) const
{
    if (!InBar())
        return -1;
    RECT item;
    for (int i = 0; i < GetMenuItemCount(m_bar); ++i)
        if (BarItemRect(m_owner, m_bar, i, &item) && PtInRect(&item, screen))
            return i;
    return -1;
}

void Tracker::OnMouse(UINT msg, POINT screen)
{
    size_t depth = 0;
    int pos = -1;
    const bool inside = HitTest(screen, &depth, &pos);
    const bool right = msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP;
    const int barItem = inside ? -1 : BarItemAt(screen);
    if (barItem >= 0)
    {
        // On the bar: a press opens the item's menu (again on the open one: everything closes), the
        // pointer moving over another item while a menu is open takes the menu there.
        const Item item = ItemAt(m_bar, barItem);
        const bool press = msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN;
        if (press && barItem == m_barPos && !m_levels.empty())
            m_done = true;
        else if (press || (msg == WM_MOUSEMOVE && barItem != m_barPos && !m_levels.empty()))
        {
            if (!Selectable(item) || !OnKeyboardPath(item))
                return;
            CloseFrom(0);
            SelectBar(barItem);
            if (!OpenBarMenu(0) && press)
            {
                m_chosen = item.id;
                m_done = true;
            }
        }
        return;
    }
    switch (msg)
    {
    case WM_MOUSEMOVE:
        if (!inside)
            return;
        if (pos < 0)
        {
            // Off the items of the deepest menu nothing stays selected; a menu with an open submenu
            // keeps the item that opened it.
            if (depth == m_levels.size() - 1)
                Select(depth, -1);
            return;
        }
        if (m_levels[depth].sel == pos && depth + 1 < m_levels.size())
            return;
        CloseFrom(depth + 1);
        Select(depth, pos);
        OpenSubmenu(false);
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // A press outside the menus dismisses them, and goes nowhere else.
        if (!inside)
            m_done = true;
        else if (pos >= 0 && m_levels[depth].rows[pos].item.sub && m_levels.size() == depth + 1)
            Execute(depth, pos);
        return;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (right && !(m_flags & TPM_RIGHTBUTTON))
            return;
        if (inside && pos >= 0 && !m_levels[depth].rows[pos].item.sub)
            Execute(depth, pos);
        return;
    }
}

void Tracker::Paint(HWND wnd, HDC dc)
{
    auto it = std::find_if(m_levels.begin(), m_levels.end(), [&](const Level& l) { return l.wnd == wnd; });
    if (it == m_levels.end())
        return;
    const Level& level = *it;
    RECT all = {0, 0, level.width, level.height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
    DrawEdge(dc, &all, EDGE_RAISED, BF_RECT);
    SetBkMode(dc, TRANSPARENT);
    const int column = m_checkWidth + 6;
    for (int i = 0; i < static_cast<int>(level.rows.size()); ++i)
    {
        const Row& row = level.rows[i];
        if (row.item.type & MFT_SEPARATOR)
        {
            RECT line = {kBorder, (row.top + row.bottom) / 2 - 1, level.width - kBorder, row.bottom};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        RECT r = {kBorder, row.top, level.width - kBorder, row.bottom};
        const bool selected = i == level.sel;
        if (selected)
            FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor((row.item.state & MFS_GRAYED) ? COLOR_GRAYTEXT
                                     : selected                    ? COLOR_HIGHLIGHTTEXT
                                                                   : COLOR_MENUTEXT));
        HGDIOBJ old = SelectObject(dc, m_glyphs);
        if (row.item.state & MFS_CHECKED)
        {
            RECT c = {r.left + 3, r.top, r.left + column, r.bottom};
            DrawText(dc, (row.item.type & MFT_RADIOCHECK) ? "h" : "a", 1, &c, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        if (row.item.sub)
        {
            RECT a = {r.right - column, r.top, r.right, r.bottom};
            DrawText(dc, "8", 1, &a, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        }
        SelectObject(dc, (row.item.state & MFS_DEFAULT) ? m_bold : m_font);
        RECT t = {r.left + column, r.top, r.right - column, r.bottom};
        DrawText(dc, row.label.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER);
        if (!row.accel.empty())
        {
            t.left += level.labelWidth + kAccelGap;
            DrawText(dc, row.accel.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        SelectObject(dc, old);
    }
}

bool Tracker::ItemRect(HMENU menu, UINT pos, RECT* out) const
{
    for (const Level& level : m_levels)
    {
        if (level.menu != menu || pos >= level.rows.size())
            continue;
        RECT w;
        GetWindowRect(level.wnd, &w);
        *out = {w.left + kBorder, w.top + level.rows[pos].top, w.left + level.width - kBorder,
                w.top + level.rows[pos].bottom};
        return true;
    }
    return false;
}

void Tracker::Begin()
{
    RegisterMenuClass();
    MakeFonts();
    m_outer = t_tracker;
    t_tracker = this;
}

Tracker::~Tracker()
{
    CloseFrom(0);
    if (InBar())
        SelectBar(-1);
    t_tracker = m_outer;
    for (HFONT f : {m_font, m_bold, m_glyphs})
        if (f)
            DeleteObject(f);
}

void Tracker::HandleKeyMessage(MSG& msg)
{
    switch (msg.message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (!OnKey(msg.wParam))
            TranslateMessage(&msg); // the characters mnemonics need
        break;
    case WM_CHAR:
    case WM_SYSCHAR:
        OnChar(static_cast<int>(msg.wParam));
        break;
    }
}

// The modal loop while menus show: the first menu (or, the bar's menu closed, the bar's window) holds
// the mouse, so that clicks elsewhere dismiss the menus, and the keys come here.
void Tracker::RunWindows()
{
    HWND capture = CaptureTarget();
    SetCapture(capture);
    while (!m_done && IsWindow(m_owner))
    {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            HWND deepest = m_levels.empty() ? m_owner : m_levels.back().wnd;
            if (m_notify)
                SendMessage(m_owner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(deepest));
            interaction::RunModalIdleHook(deepest);
            if (m_done)
                break;
        }
        if (!GetMessage(&msg, nullptr, 0, 0))
        {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (GetCapture() != capture)
        {
            // Someone else took the mouse: the menu closes.
            DispatchMessage(&msg);
            break;
        }
        switch (msg.message)
        {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_CHAR:
        case WM_SYSCHAR:
            HandleKeyMessage(msg);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            break;
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        {
            POINT p = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            ClientToScreen(msg.hwnd, &p);
            OnMouse(msg.message, p);
            break;
        }
        default:
            if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                break; // eaten
            DispatchMessage(&msg);
        }
        if (!m_done && CaptureTarget() != capture)
        {
            // A menu opened or closed: the mouse goes to what shows now.
            capture = CaptureTarget();
            SetCapture(capture);
        }
    }
    if (GetCapture() == capture)
        ReleaseCapture();
}

UINT Tracker::Run(HMENU menu, int x, int y)
{
    Begin();
    if (Open(menu, x, y, 0))
        RunWindows();
    return m_chosen;
}

UINT Tracker::RunBar(HMENU bar, int pos, MenuBarOpen open)
{
    Begin();
    m_bar = bar;
    m_show = false;
    SelectBar(pos);
    if (open != MenuBarOpen::No && !OpenBarMenu(open == MenuBarOpen::ByKeyboard ? 1 : 0))
    {
        // A command straight on the bar.
        const Item item = ItemAt(bar, pos);
        if (Selectable(item))
            m_chosen = item.id;
        return m_chosen;
    }
    // The keys typed before any menu could show.
    MSG msg;
    while (!m_done && PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        HandleKeyMessage(msg);
    if (m_done)
        return m_chosen;

    // The keys ran out: the choice queued for the open menu, else, where they show, the menus as
    // windows, each way recorded as the menu the bar asked about.
    interaction::Record record;
    record.kind = interaction::Kind::PopupMenu;
    record.owner = m_owner;
    record.caption = "menu bar";
    HMENU asked = m_levels.empty() ? nullptr : m_levels.front().menu;
    bool queued = false;
    if (asked)
        m_chosen = TakeChoice(asked, &queued);
    if (!queued && interaction::ShowsRealWindows())
    {
        m_lastBarMenu = asked;
        ShowAll();
        RunWindows();
        asked = m_lastBarMenu;
    }
    if (asked)
    {
        record.text = Describe(asked);
        record.answer = m_chosen ? std::to_string(m_chosen) : "none";
        record.answerQueued = queued;
        interaction::AddRecord(record);
    }
    return m_chosen;
}

} // namespace

namespace plat::user::menu
{

UINT RunPopupMenuWindow(HMENU menu, UINT flags, int x, int y, HWND owner)
{
    Tracker tracker(owner, flags);
    return tracker.Run(menu, x, y);
}

UINT RunMenuBar(HWND top, HMENU bar, int pos, MenuBarOpen open)
{
    Tracker tracker(top, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON);
    return tracker.RunBar(bar, pos, open);
}

bool OpenMenuItemRect(HMENU menu, UINT pos, RECT* out)
{
    return t_tracker && out && t_tracker->ItemRect(menu, pos, out);
}

bool EndMenuWindow()
{
    if (!t_tracker)
        return false;
    t_tracker->End();
    return true;
}

} // namespace plat::user::menu
