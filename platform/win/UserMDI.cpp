// The MDI client window class, DefFrameProc and DefMDIChildProc.
//
// The client keeps its children in creation order (their ids are idFirstChild + position), the
// active child (it may be hidden: a child is activated when it is created, before it is shown), the
// maximised child whose buttons stand in the frame's menu bar, and the frame's own title, which the
// frame shows as "Frame - [Child]" while a child is maximised.
#include "platform/win/WinMDI.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserInternal.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace
{

constexpr char kClientClass[] = "MDICLIENT";
// The list text numbers its entries &1 to &9, so a cap of nine keeps each mnemonic a single digit.
constexpr int kMaxListedChildren = 9;

// The state of one client window, stored on WM_CREATE and erased on WM_NCDESTROY. Messages sent to
// children run their procedures, which may destroy the client, so a pointer to this struct has to
// be looked up again with Client() after such a call.
struct MdiClient
{
    HWND frame = nullptr;
    HMENU windowMenu = nullptr;
    UINT idFirstChild = 0;
    std::vector<HWND> children; // creation order
    HWND active = nullptr;
    HWND maximized = nullptr;    // the child whose system menu and buttons the frame menu holds
    HMENU buttonsMenu = nullptr; // the frame menu that holds them
    bool listSeparator = false;  // the window menu ends with the separator the list added
    std::string frameTitle;
    // Set on the client's WM_DESTROY, which arrives before its children's own. Unlink then only
    // forgets each child, without activating a neighbour, renumbering or touching the menus of a
    // frame that may be going too.
    bool dying = false;
    // Grows with each child that asks for a default place; CreateChild takes it modulo the number
    // of slots that fit.
    int nextCascade = 0; // default positions of new children
};

// Recursive, because WM_NCDESTROY still holds the lock while DefWindowProc runs, and a nested
// message on the same thread may come back through Client().
std::recursive_mutex& ClientsLock()
{
    static std::recursive_mutex m;
    return m;
}

// The map is allocated once and not freed, so a window message that arrives late in process exit
// still finds it intact. Map nodes do not move when other entries come and go, so a pointer from
// Client() holds until that client's own entry is erased.
std::map<HWND, MdiClient>& Clients()
{
    static auto* clients = new std::map<HWND, MdiClient>;
    return *clients;
}

// The client's state; each client belongs to one thread, which alone touches it.
MdiClient* Client(HWND hwndClient)
{
    // The lock covers the lookup alone. The returned pointer is used without it, which works
    // because a client's state is touched by its own thread only.
    std::lock_guard<std::recursive_mutex> g(ClientsLock());
    auto it = Clients().find(hwndClient);
    return it == Clients().end() ? nullptr : &it->second;
}

// Null when the parent has no stored state, in which case DefMDIChildProc treats the window as an
// ordinary one.
HWND ClientOf(HWND child)
{
    HWND parent = GetParent(child);
    return parent && Client(parent) ? parent : nullptr;
}

DWORD Style(HWND hwnd)
{
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

std::string TextOf(HWND hwnd)
{
    const int n = GetWindowTextLength(hwnd);
    // One character more than the text, because GetWindowText also writes a terminator; the resize
    // below drops it again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    GetWindowText(hwnd, s.data(), n + 1);
    s.resize(static_cast<size_t>(n));
    return s;
}

// Children in z-order, topmost first.
std::vector<HWND> ZOrder(HWND hwndClient)
{
    // A snapshot, so that callers can move, show or activate windows while they walk the result
    // without disturbing the GW_HWNDNEXT chain.
    std::vector<HWND> out;
    for (HWND c = GetWindow(hwndClient, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

// Compares handle values only, so null or the handle of a window that is already gone simply
// answers false.
bool IsListed(const MdiClient& s, HWND child)
{
    return std::find(s.children.begin(), s.children.end(), child) != s.children.end();
}

// --- the frame's title and menu bar ------------------------------------------------------------

void SetFrameText(MdiClient& s)
{
    // The composed text goes straight to DefWindowProc. Sent through the frame's own procedure, it
    // would reach WM_SETTEXT in DefFrameProc and be stored as the new frameTitle, adding the
    // child's name again each time. With the title "Editor" and a maximised child "a.txt" the
    // caption reads "Editor - [a.txt]"; an untitled child leaves plain "Editor".
    std::string text = s.frameTitle;
    if (s.maximized && IsWindow(s.maximized))
    {
        const std::string child = TextOf(s.maximized);
        if (!child.empty())
            text += " - [" + child + "]";
    }
    ::DefWindowProc(s.frame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Recognises the items AddButtons inserted by their predefined bitmap handles, not by position or
// id, so the program may insert or remove its own menu items in between.
bool IsButtonItem(HMENU menu, int pos)
{
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_BITMAP | MIIM_ID;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(pos), TRUE, &mii) || !(mii.fType & MFT_BITMAP))
        return false;
    return mii.hbmpItem == HBMMENU_SYSTEM || mii.hbmpItem == HBMMENU_MBAR_MINIMIZE ||
           mii.hbmpItem == HBMMENU_MBAR_RESTORE || mii.hbmpItem == HBMMENU_MBAR_CLOSE;
}

void RemoveButtons(MdiClient& s)
{
    // The field is cleared first, so a second call does nothing. The program may have destroyed
    // the menu meanwhile, hence IsMenu. The walk runs backwards because each removal shifts the
    // positions after it.
    HMENU menu = s.buttonsMenu;
    s.buttonsMenu = nullptr;
    if (!menu || !IsMenu(menu))
        return;
    // RemoveMenu leaves the child's system menu to the child.
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
        if (IsButtonItem(menu, i))
            RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (GetMenu(s.frame) == menu)
        DrawMenuBar(s.frame);
}

void AddButtons(MdiClient& s, HWND child)
{
    // A frame without a menu bar gets no buttons, and a menu that already holds them is left
    // alone, so repeated calls do not add a second set.
    HMENU menu = GetMenu(s.frame);
    if (!menu || s.buttonsMenu == menu)
        return;
    const DWORD style = Style(child);
    if (HMENU sys = GetSystemMenu(child, FALSE))
    {
        InsertMenuA(menu, 0, MF_BYPOSITION | MF_POPUP | MF_BITMAP, reinterpret_cast<UINT_PTR>(sys),
                    reinterpret_cast<LPCSTR>(HBMMENU_SYSTEM));
        // The item also carries the child's handle as its data, which ties the popup in the
        // frame's menu to the window it belongs to.
        MENUITEMINFOA mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_DATA;
        mii.dwItemData = reinterpret_cast<ULONG_PTR>(child);
        SetMenuItemInfoA(menu, 0, TRUE, &mii);
    }
    // Only the first button appended carries the right-justify flag, since it moves that item and
    // all after it to the right. For a child without a minimise box, the restore button takes it;
    // with neither box, the close button does.
    UINT right = MF_RIGHTJUSTIFY;
    if (style & WS_MINIMIZEBOX)
    {
        // The ids are system command codes, so a click arrives in DefFrameProc as WM_COMMAND with
        // an id from 0xF000 up and is passed to the active child as WM_SYSCOMMAND.
        AppendMenuA(menu, MF_BITMAP | right, SC_MINIMIZE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_MINIMIZE));
        right = 0;
    }
    if (style & WS_MAXIMIZEBOX)
    {
        AppendMenuA(menu, MF_BITMAP | right, SC_RESTORE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_RESTORE));
        right = 0;
    }
    AppendMenuA(menu, MF_BITMAP | right, SC_CLOSE, reinterpret_cast<LPCSTR>(HBMMENU_MBAR_CLOSE));
    // Remembered apart from GetMenu(frame), because the program can give the frame another menu
    // while the buttons still sit in this one.
    s.buttonsMenu = menu;
    DrawMenuBar(s.frame);
}

// The window list at the end of the window menu.
void RefreshWindowList(MdiClient& s)
{
    // The list is rebuilt from nothing each time: old entries out, then the separator, then the
    // visible children appended anew. A window menu that was never given or is already destroyed
    // ends the call.
    HMENU menu = s.windowMenu;
    if (!menu || !IsMenu(menu))
        return;
    const UINT last = s.idFirstChild + kMaxListedChildren - 1;
    for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i)
    {
        const UINT id = GetMenuItemID(menu, i);
        // GetMenuItemID answers -1 for an item that opens a submenu; the last test keeps such
        // items.
        if (id >= s.idFirstChild && id <= last && id != UINT(-1))
            DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    }
    if (s.listSeparator)
    {
        const int n = GetMenuItemCount(menu);
        // The flag alone is not enough: the program may have appended items since, so the last
        // item is deleted only if it really is a separator.
        if (n > 0 && (GetMenuState(menu, static_cast<UINT>(n - 1), MF_BYPOSITION) & MF_SEPARATOR))
            DeleteMenu(menu, static_cast<UINT>(n - 1), MF_BYPOSITION);
        s.listSeparator = false;
    }
    int listed = 0;
    for (size_t i = 0; i < s.children.size() && listed < kMaxListedChildren; ++i)
    {
        HWND child = s.children[i];
        if (!IsWindowVisible(child))
            continue;
        // Added just before the first listed child, so a menu with nothing to list gets no stray
        // line; an empty menu needs none either.
        if (!s.listSeparator && GetMenuItemCount(menu) > 0)
        {
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
            s.listSeparator = true;
        }
        // The number shown counts visible children, while the id follows the position in the list.
        // With ids from 100 and the first of two children hidden, the second reads "&1" but has id
        // 101, which DefFrameProc turns back into children[1].
        const std::string text = "&" + std::to_string(listed + 1) + " " + TextOf(child);
        AppendMenuA(menu, MF_STRING | (child == s.active ? MF_CHECKED : 0), s.idFirstChild + i, text.c_str());
        ++listed;
    }
}

// Removing a child shifts the positions after it, and the ids must follow. With ids from 100 and
// three children, dropping the second moves the third from 102 to 101.
void Renumber(MdiClient& s)
{
    for (size_t i = 0; i < s.children.size(); ++i)
        SetWindowLong(s.children[i], GWL_ID, static_cast<LONG>(s.idFirstChild + i));
}

// --- activation ----------------------------------------------------------------------------

bool FrameHasActivation(const MdiClient& s)
{
    // GetActiveWindow answers for the calling thread only, so it is null while another program is
    // in front, and Activate then leaves the focus alone.
    HWND active = GetActiveWindow();
    return active && (active == s.frame || IsChild(s.frame, active));
}

// Switches the active child; a null child just deactivates the current one. The new child is
// stored before any message goes out, so nested calls for it, such as the one SetFocus causes
// through WM_SETFOCUS, find nothing to do and the recursion ends.
void Activate(HWND hwndClient, HWND child)
{
    MdiClient* s = Client(hwndClient);
    if (!s || s->active == child || (child && !IsListed(*s, child)))
        return;
    HWND prev = s->active;
    // Read before the switch, since showing the new child maximised sends it WM_SIZE, and
    // ChildSized then restores the old one and moves the frame's buttons over.
    const bool wasMaximized = prev && s->maximized == prev;
    s->active = child;
    if (prev && IsWindow(prev))
    {
        SendMessage(prev, WM_NCACTIVATE, FALSE, 0);
        // Both children get the same pair of handles, the one losing activation in wParam and the
        // one gaining it in lParam; each tells its role by comparing them with its own. The old
        // child hears first.
        SendMessage(prev, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(prev), reinterpret_cast<LPARAM>(child));
    }
    if (child && IsWindow(child))
    {
        // A maximised child hands its state on to the one that replaces it.
        if (wasMaximized && IsWindowVisible(child) && !IsZoomed(child))
            ShowWindow(child, SW_SHOWMAXIMIZED);
        SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        SendMessage(child, WM_NCACTIVATE, FrameHasActivation(*s), 0);
        SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(prev), reinterpret_cast<LPARAM>(child));
        // The messages above may have destroyed the client or activated yet another child; focus
        // moves only if this child is still the active one. If the focus is already on the child
        // or a control inside it, it stays there.
        if ((s = Client(hwndClient)) && s->active == child && FrameHasActivation(*s) && IsWindowVisible(child))
        {
            HWND focus = GetFocus();
            if (focus != child && !IsChild(child, focus))
                SetFocus(child);
        }
    }
    if ((s = Client(hwndClient)))
        RefreshWindowList(*s);
}

// The child to activate after `from`: the next visible, enabled one below it in z-order, wrapping
// round; with `previous`, the bottom one.
HWND NextChild(HWND hwndClient, HWND from, bool previous, bool skipDisabled)
{
    // `from` is kept even when hidden or disabled, because the search below needs its place in the
    // order.
    std::vector<HWND> order;
    for (HWND c : ZOrder(hwndClient))
        if (c == from || (IsWindowVisible(c) && (!skipDisabled || IsWindowEnabled(c))))
            order.push_back(c);
    if (order.empty())
        return nullptr;
    // This undoes a forward step. From the order A, B, C a step forward gives B, C, A; the bottom
    // one is then A, the child just left.
    if (previous)
        return order.back() == from ? nullptr : order.back();
    auto it = std::find(order.begin(), order.end(), from);
    if (it == order.end())
        return order.front() == from ? nullptr : order.front();
    for (size_t k = 1; k < order.size(); ++k)
    {
        // With the order A, B, C and `from` at C, index 2 plus 1 modulo 3 gives 0, so the search
        // wraps to A. A lone `from` skips the loop and the answer is null.
        HWND c = order[(static_cast<size_t>(it - order.begin()) + k) % order.size()];
        if (c != from)
            return c;
    }
    return nullptr;
}

// Drops a child that is going away; the one below it becomes active.
void Unlink(HWND hwndClient, HWND child)
{
    // Runs twice for a child closed through WM_MDIDESTROY: once there and again from its
    // WM_DESTROY, where it is no longer listed and the call returns. A child destroyed directly
    // comes through the second path alone.
    MdiClient* s = Client(hwndClient);
    if (!s || !IsListed(*s, child))
        return;
    if (s->maximized == child)
    {
        RemoveButtons(*s);
        s->maximized = nullptr;
        if (!s->dying)
            SetFrameText(*s);
    }
    if (s->active == child && !s->dying)
    {
        // The maximised field was cleared above, so Activate no longer sees that a maximised child
        // is leaving. The window itself still knows, and the state is handed to the next child
        // here.
        const bool wasMaximized = IsZoomed(child);
        HWND next = NextChild(hwndClient, child, false, false);
        Activate(hwndClient, next);
        if (next && wasMaximized && IsWindow(next) && !IsZoomed(next))
            ShowWindow(next, SW_SHOWMAXIMIZED);
        s = Client(hwndClient);
        if (!s)
            return;
    }
    // Still true when the client is dying, as the handover is skipped then; the handle must not
    // outlive the window.
    if (s->active == child)
        s->active = nullptr;
    s->children.erase(std::remove(s->children.begin(), s->children.end(), child), s->children.end());
    if (!s->dying)
    {
        Renumber(*s);
        RefreshWindowList(*s);
    }
}

// --- arranging -----------------------------------------------------------------------------

std::vector<HWND> Arrangeable(HWND hwndClient, WPARAM flags, bool iconic)
{
    std::vector<HWND> out;
    for (HWND c : ZOrder(hwndClient))
    {
        if (!IsWindowVisible(c) || (IsIconic(c) != iconic))
            continue;
        if ((flags & MDITILE_SKIPDISABLED) && !IsWindowEnabled(c))
            continue;
        out.push_back(c);
    }
    return out;
}

void RestoreMaximized(HWND hwndClient)
{
    // SW_SHOWNOACTIVATE brings the window back to its normal size. The WM_SIZE this causes reaches
    // ChildSized, which clears the field, takes the buttons out and resets the title.
    if (MdiClient* s = Client(hwndClient); s && s->maximized)
        ShowWindow(s->maximized, SW_SHOWNOACTIVATE);
}

int ArrangeIcons(HWND hwndClient)
{
    RECT area;
    GetClientRect(hwndClient, &area);
    const int cx = GetSystemMetrics(SM_CXMINIMIZED), cy = GetSystemMetrics(SM_CYMINIMIZED);
    const std::vector<HWND> icons = Arrangeable(hwndClient, 0, true);
    // Icons fill rows from the bottom left upwards. A client 500 wide with icons 160 wide holds
    // three per row, so index 4 lands in column 1 of the second row, at x 160 and two icon heights
    // above the bottom. The maxima avoid a division by zero and keep at least one column.
    const int perRow = std::max(1, static_cast<int>(area.right / std::max(1, cx)));
    for (size_t i = 0; i < icons.size(); ++i)
    {
        const int col = static_cast<int>(i) % perRow, row = static_cast<int>(i) / perRow;
        SetWindowPos(icons[i], nullptr, col * cx, area.bottom - (row + 1) * cy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return static_cast<int>(icons.size());
}

// The part of the client that tiling and cascading fill: above the row of icons, if any.
RECT ArrangeArea(HWND hwndClient)
{
    RECT area;
    GetClientRect(hwndClient, &area);
    if (!Arrangeable(hwndClient, 0, true).empty())
        area.bottom -= GetSystemMetrics(SM_CYMINIMIZED);
    // A client lower than the icon row would give a negative height; it becomes zero, and the
    // callers compute from that.
    if (area.bottom < area.top)
        area.bottom = area.top;
    return area;
}

// Before cascading or tiling: no child stays maximised and the icons line up at the bottom. Answers
// the windows to place, topmost first, and the area they share.
std::vector<HWND> PrepareArrange(HWND hwndClient, WPARAM flags, RECT* area)
{
    RestoreMaximized(hwndClient);
    std::vector<HWND> windows = Arrangeable(hwndClient, flags, false);
    ArrangeIcons(hwndClient);
    *area = ArrangeArea(hwndClient);
    return windows;
}

int Cascade(HWND hwndClient, WPARAM flags)
{
    RECT area;
    const std::vector<HWND> windows = PrepareArrange(hwndClient, flags, &area);
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return 0;
    // Each window steps down and right by a caption; the front one (the top of the z-order) ends
    // lowest, and all reach the area's bottom-right corner.
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
    const int width = area.right - area.left, height = area.bottom - area.top;
    // The number of steps before places repeat, chosen so that the steps use at most half the
    // smaller side. At 800 by 600 with a step of 30, up to 600 / 60 + 1 = 11 windows get their own
    // place. Three windows are 740 by 540 each, with the front one at 60, 60, unless the minimum
    // tracking size is larger.
    const int fit = std::max(1, std::min(n, std::min(width, height) / (2 * step) + 1));
    const int cx = std::max(width - (fit - 1) * step, GetSystemMetrics(SM_CXMINTRACK));
    const int cy = std::max(height - (fit - 1) * step, GetSystemMetrics(SM_CYMINTRACK));
    for (int i = 0; i < n; ++i)
    {
        const int slot = (n - 1 - i) % fit;
        SetWindowPos(windows[static_cast<size_t>(i)], nullptr, area.left + slot * step, area.top + slot * step, cx, cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return n;
}

int Tile(HWND hwndClient, WPARAM flags)
{
    RECT area;
    const std::vector<HWND> windows = PrepareArrange(hwndClient, flags, &area);
    const int n = static_cast<int>(windows.size());
    if (n == 0)
        return 0;
    // A near-square grid; with MDITILE_HORIZONTAL the windows lie in rows (wide windows one above
    // the other), otherwise in columns. Later rows or columns take the extra windows.
    const bool horizontal = flags & MDITILE_HORIZONTAL;
    const int lines = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    const int width = area.right - area.left, height = area.bottom - area.top;
    int index = 0;
    for (int line = 0; line < lines; ++line)
    {
        // The remainder goes to the last lines, one window each. Five windows make two lines of 2
        // and 3; eleven make three lines of 3, 4 and 4.
        const int inLine = n / lines + (line >= lines - n % lines ? 1 : 0);
        for (int k = 0; k < inLine; ++k, ++index)
        {
            RECT r;
            // With MDITILE_HORIZONTAL a line is a column whose windows are stacked; otherwise it
            // is a row. Two windows make one line, so they share the height or the width. Each
            // edge is computed from the full extent, so neighbours meet exactly: a width of 100 in
            // three parts splits at 33 and 66.
            if (horizontal)
                r = RECT{area.left + width * line / lines, area.top + height * k / inLine,
                         area.left + width * (line + 1) / lines, area.top + height * (k + 1) / inLine};
            else
                r = RECT{area.left + width * k / inLine, area.top + height * line / lines,
                         area.left + width * (k + 1) / inLine, area.top + height * (line + 1) / lines};
            SetWindowPos(windows[static_cast<size_t>(index)], nullptr, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    return n;
}

// --- the client's procedure ----------------------------------------------------------------

HWND CreateChild(HWND hwndClient, const MDICREATESTRUCTA* mcs)
{
    MdiClient* s = Client(hwndClient);
    if (!s || !mcs)
        return nullptr;
    DWORD style = mcs->style;
    if (!(GetWindowLong(hwndClient, GWL_STYLE) & MDIS_ALLCHILDSTYLES))
        style |= WS_OVERLAPPEDWINDOW;
    // Children are forced to be real child windows, whatever the caller asked for; WS_POPUP
    // contradicts WS_CHILD and is dropped.
    style = (style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_POPUP;
    int x = mcs->x, y = mcs->y, cx = mcs->cx, cy = mcs->cy;
    if (x == CW_USEDEFAULT || cx == CW_USEDEFAULT)
    {
        // Default places cascade down the client, a caption apart.
        RECT area;
        GetClientRect(hwndClient, &area);
        const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYSIZEFRAME);
        // The smaller side holds one slot per four steps. With 600 and a step of 30 there are
        // five, at 0, 30, 60, 90 and 120, and the sixth child starts again at 0.
        const int slots = std::max(1, std::min(area.right, area.bottom) / (4 * step));
        const int slot = s->nextCascade++ % slots;
        // The default marker in x also decides y, and the one in cx also decides cy; the caller's
        // y or cy is then ignored.
        if (x == CW_USEDEFAULT)
            x = y = slot * step;
        if (cx == CW_USEDEFAULT)
        {
            cx = std::max(area.right * 3 / 4, GetSystemMetrics(SM_CXMINTRACK));
            cy = std::max(area.bottom * 3 / 4, GetSystemMetrics(SM_CYMINTRACK));
        }
    }
    // Decided before the window exists, because creating and activating it can change which child
    // is maximised. A visible newcomer joins in maximised if another child already is.
    const bool maximize = (style & WS_MAXIMIZE) || (s->maximized && (style & WS_VISIBLE));
    const UINT id = s->idFirstChild + static_cast<UINT>(s->children.size());
    // The maximised and minimised bits are held back and applied with ShowWindow at the end, once
    // the child is listed, since ChildSized ignores a child that is not. The MDICREATESTRUCT
    // travels as the creation parameter, so the child's WM_CREATE can reach the caller's lParam
    // through it.
    HWND child = CreateWindowEx(WS_EX_MDICHILD, mcs->szClass, mcs->szTitle, style & ~(WS_MAXIMIZE | WS_MINIMIZE), x, y,
                                cx, cy, hwndClient, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                                static_cast<HINSTANCE>(mcs->hOwner), const_cast<MDICREATESTRUCTA*>(mcs));
    if (!child)
        return nullptr;
    // The child's creation code ran in between and may have destroyed the client.
    if (!(s = Client(hwndClient)))
        return child;
    // A child whose procedure passes WM_NCCREATE on is listed already.
    if (!IsListed(*s, child))
        s->children.push_back(child);
    Renumber(*s);
    Activate(hwndClient, child);
    if (maximize)
        ShowWindow(child, SW_SHOWMAXIMIZED);
    else if (style & WS_MINIMIZE)
        ShowWindow(child, SW_SHOWMINNOACTIVE);
    if ((s = Client(hwndClient)))
        RefreshWindowList(*s);
    return child;
}

LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that come before WM_CREATE has stored the state, so the cases that use it
    // test it first.
    MdiClient* s = Client(hwnd);
    switch (msg)
    {
    case WM_CREATE:
    {
        const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        const auto* ccs = cs ? static_cast<const CLIENTCREATESTRUCT*>(cs->lpCreateParams) : nullptr;
        MdiClient state;
        state.frame = GetParent(hwnd);
        // Without creation parameters there is no window menu and the child ids count from zero.
        if (ccs)
        {
            state.windowMenu = ccs->hWindowMenu;
            state.idFirstChild = ccs->idFirstChild;
        }
        // The title the frame has at this moment; later changes arrive through WM_SETTEXT in
        // DefFrameProc.
        state.frameTitle = TextOf(state.frame);
        std::lock_guard<std::recursive_mutex> g(ClientsLock());
        Clients()[hwnd] = std::move(state);
        return 0;
    }
    case WM_DESTROY:
        if (s)
        {
            // Done while the children still exist, as the frame's menu would otherwise keep a
            // popup that belongs to a child about to be destroyed.
            RemoveButtons(*s);
            s->dying = true;
        }
        return 0;
    case WM_NCDESTROY:
    {
        std::lock_guard<std::recursive_mutex> g(ClientsLock());
        // From here `s` points to an erased entry, so the rest of this case uses the window handle
        // only.
        Clients().erase(hwnd);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_MDICREATE:
        return reinterpret_cast<LRESULT>(CreateChild(hwnd, reinterpret_cast<const MDICREATESTRUCTA*>(lParam)));
    case WM_MDIDESTROY:
    {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (!s || !IsListed(*s, child))
            return 0;
        // Unlinked before it is destroyed, so the next child is already active, with focus and
        // buttons settled, by the time the window goes.
        Unlink(hwnd, child);
        DestroyWindow(child);
        return 0;
    }
    case WM_MDIACTIVATE:
    {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (!s || !IsListed(*s, child))
            return 0;
        Activate(hwnd, child);
        return 0;
    }
    case WM_MDINEXT:
    {
        if (!s)
            return 0;
        // A null wParam stands for the active child, which is what DefFrameProc sends; a non-zero
        // lParam asks for the previous one.
        HWND from = wParam ? reinterpret_cast<HWND>(wParam) : s->active;
        HWND next = NextChild(hwnd, from, lParam != 0, true);
        if (!next)
            return 0;
        // Cycling forward sends the current child to the back, so the next step reaches a new one.
        if (!lParam && from && s->maximized != from)
            SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Activate(hwnd, next);
        // A maximised child was left in place above and goes to the back only now, after Activate
        // has brought up its replacement.
        if (!lParam && from && IsWindow(from))
            SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    case WM_MDIMAXIMIZE:
        if (s && IsListed(*s, reinterpret_cast<HWND>(wParam)))
            ShowWindow(reinterpret_cast<HWND>(wParam), SW_MAXIMIZE);
        return 0;
    case WM_MDIRESTORE:
        if (s && IsListed(*s, reinterpret_cast<HWND>(wParam)))
            ShowWindow(reinterpret_cast<HWND>(wParam), SW_RESTORE);
        return 0;
    case WM_MDIGETACTIVE:
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = s && s->active && s->maximized == s->active;
        return reinterpret_cast<LRESULT>(s ? s->active : nullptr);
    case WM_MDICASCADE:
        return Cascade(hwnd, wParam);
    case WM_MDITILE:
        return Tile(hwnd, wParam);
    case WM_MDIICONARRANGE:
        ArrangeIcons(hwnd);
        return 0;
    case WM_MDISETMENU:
    {
        if (!s)
            return 0;
        HMENU old = GetMenu(s->frame);
        HMENU frameMenu = reinterpret_cast<HMENU>(wParam);
        HMENU windowMenu = reinterpret_cast<HMENU>(lParam);
        if (windowMenu && windowMenu != s->windowMenu)
        {
            // The list leaves the old window menu and comes back in the new one.
            std::vector<HWND> keep = std::move(s->children);
            // With no children to list, the refresh only strips the old menu. The saved vector
            // then comes back in the same order, so the ids stay right.
            s->children.clear();
            RefreshWindowList(*s);
            s->children = std::move(keep);
            s->windowMenu = windowMenu;
            // Needed when the old menu was missing or destroyed: the refresh returned early then
            // and could not reset the flag itself.
            s->listSeparator = false;
        }
        if (frameMenu && frameMenu != old)
        {
            // RemoveButtons clears the field, so it is read first. The buttons go back after
            // SetMenu because AddButtons puts them in whatever menu the frame has at that time.
            const bool hadButtons = s->buttonsMenu != nullptr;
            RemoveButtons(*s);
            SetMenu(s->frame, frameMenu);
            if (hadButtons && s->maximized)
                AddButtons(*s, s->maximized);
        }
        RefreshWindowList(*s);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_MDIREFRESHMENU:
        if (!s)
            return 0;
        RefreshWindowList(*s);
        return reinterpret_cast<LRESULT>(GetMenu(s->frame));
    case WM_SETFOCUS:
        // Second link of the focus chain: DefFrameProc passes focus to the client, which passes it
        // to the active child unless that is hidden or minimised.
        if (s && s->active && IsWindowVisible(s->active) && !IsIconic(s->active))
            SetFocus(s->active);
        return 0;
    case WM_SIZE:
        // A maximised child keeps filling the client.
        if (s && s->maximized && IsWindow(s->maximized))
        {
            // The child is asked for its size rather than given one, so its own handler can have a
            // say. DefMDIChildProc answers through MaximizedInfo, which reads the client's new
            // size.
            MINMAXINFO mmi{};
            SendMessage(s->maximized, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
            SetWindowPos(s->maximized, nullptr, mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxSize.x,
                         mmi.ptMaxSize.y, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A maximised child's window rectangle: its client area covers the MDI client's.
void MaximizedInfo(HWND child, MINMAXINFO* mmi)
{
    HWND client = GetParent(child);
    RECT r;
    GetClientRect(client, &r);
    // The frame is added around the client rectangle, so caption and borders lie outside and are
    // clipped away. For a client of 800 by 600, with borders of 4 and a caption of 20, the window
    // sits at -4, -24 and measures 808 by 628.
    AdjustWindowRectEx(&r, Style(child) & ~(WS_MAXIMIZE | WS_MINIMIZE), FALSE,
                       static_cast<DWORD>(GetWindowLong(child, GWL_EXSTYLE)));
    mmi->ptMaxPosition = POINT{r.left, r.top};
    mmi->ptMaxSize = POINT{r.right - r.left, r.bottom - r.top};
    // The tracking limit is raised to match, or it could cut the maximised size back; a larger
    // limit stays.
    mmi->ptMaxTrackSize.x = std::max(mmi->ptMaxTrackSize.x, mmi->ptMaxSize.x);
    mmi->ptMaxTrackSize.y = std::max(mmi->ptMaxTrackSize.y, mmi->ptMaxSize.y);
}

// Called on each WM_SIZE of a child; keeps the maximised field, the frame's buttons and its title
// in step with the child's real state.
void ChildSized(HWND child, WPARAM type)
{
    HWND hwndClient = ClientOf(child);
    MdiClient* s = hwndClient ? Client(hwndClient) : nullptr;
    if (!s || !IsListed(*s, child))
        return;
    if (type == SIZE_MAXIMIZED && s->maximized != child)
    {
        HWND old = s->maximized;
        RemoveButtons(*s);
        // Set before the old child is restored: its nested WM_SIZE then finds that it is no longer
        // the maximised one and leaves buttons and title alone.
        s->maximized = child;
        if (old && IsWindow(old) && IsZoomed(old))
            ShowWindow(old, SW_SHOWNOACTIVATE);
        if (!(s = Client(hwndClient)))
            return;
        s->maximized = child;
        AddButtons(*s, child);
        SetFrameText(*s);
    }
    else if (type != SIZE_MAXIMIZED && s->maximized == child)
    {
        RemoveButtons(*s);
        s->maximized = nullptr;
        SetFrameText(*s);
    }
}

} // namespace

// Has to run before the first client window is created. CS_GLOBALCLASS makes the class available
// to every module in the process, and the background is a system colour index plus one, as
// WNDCLASS expects.
void plat::RegisterMdiClientClass()
{
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = &MdiClientProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = kClientClass;
    RegisterClass(&wc);
}

LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT msg, WPARAM wParam, LPARAM lParam)
{
    MdiClient* s = hwndMDIClient ? Client(hwndMDIClient) : nullptr;
    if (!s)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg)
    {
    case WM_COMMAND:
    {
        const UINT id = LOWORD(wParam);
        // A zero lParam means a menu or accelerator, not a control. The range is the one the
        // window list uses: with ids from 100 and three children, 100 to 102 pick a child, and
        // other ids go on to the next test.
        if (lParam == 0 && id >= s->idFirstChild && id < s->idFirstChild + s->children.size())
        {
            HWND child = s->children[id - s->idFirstChild];
            Activate(hwndMDIClient, child);
            if (IsIconic(child))
                ShowWindow(child, SW_RESTORE);
            return 0;
        }
        // The maximised child's buttons and system menu in the frame's menu bar.
        if (lParam == 0 && id >= 0xF000 && s->active && IsWindow(s->active))
        {
            SendMessage(s->active, WM_SYSCOMMAND, id, 0);
            return 0;
        }
        break;
    }
    case WM_NCACTIVATE:
        // The active child's caption follows the frame's, so both look active or inactive
        // together.
        if (s->active && IsWindowVisible(s->active))
            SendMessage(s->active, WM_NCACTIVATE, wParam, 0);
        break;
    case WM_SETTEXT:
        // Only the frame's own part is stored; SetFrameText adds the child's name and sets the
        // caption, so DefWindowProc must not get this message with the bare text.
        s->frameTitle = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
        SetFrameText(*s);
        return TRUE;
    case WM_SETFOCUS:
        SetFocus(hwndMDIClient);
        return 0;
    case WM_SIZE:
        // A minimised frame reports no useful size; passing it on would shrink the client, and a
        // maximised child with it.
        if (wParam != SIZE_MINIMIZED)
            MoveWindow(hwndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_NEXTWINDOW || (wParam & 0xFFF0) == SC_PREVWINDOW)
        {
            SendMessage(hwndMDIClient, WM_MDINEXT, 0, (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        }
        break;
    case WM_MENUCHAR:
        // Alt+'-' opens the active child's system menu.
        if (LOWORD(wParam) == '-' && s->active && IsWindowVisible(s->active))
        {
            // Posted, not sent, because the frame is still in its menu loop. MNC_CLOSE ends that
            // loop first, and the child then handles SC_KEYMENU on its own.
            PostMessage(s->active, WM_SYSCOMMAND, SC_KEYMENU, '-');
            return MAKELRESULT(0, MNC_CLOSE);
        }
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT DefMDIChildProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND hwndClient = ClientOf(hwnd);
    if (!hwndClient)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg)
    {
    case WM_NCCREATE:
        // Listed from its first message, so that its creation may already ask for it.
        if (MdiClient* s = Client(hwndClient); s && !IsListed(*s, hwnd))
            s->children.push_back(hwnd);
        break;
    // The test against the active child matters: Activate itself moves the focus and so comes back
    // here.
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
    {
        MdiClient* s = Client(hwndClient);
        if (s && IsListed(*s, hwnd) && s->active != hwnd)
            Activate(hwndClient, hwnd);
        if (msg == WM_SETFOCUS)
            return DefWindowProc(hwnd, msg, wParam, lParam);
        return 0;
    }
    case WM_MOUSEACTIVATE:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    // This message reports presses in windows inside the child, with the mouse message in the low
    // word; its other uses, such as creation and destruction, must not activate anything. All four
    // cases go on to DefWindowProc, so the press still has its normal effect.
    case WM_PARENTNOTIFY:
    {
        // A press on the child's frame, or on a window inside it, brings it forward.
        const bool press = msg != WM_PARENTNOTIFY || LOWORD(wParam) == WM_LBUTTONDOWN ||
                           LOWORD(wParam) == WM_RBUTTONDOWN || LOWORD(wParam) == WM_MBUTTONDOWN;
        MdiClient* s = Client(hwndClient);
        if (press && s && IsListed(*s, hwnd) && s->active != hwnd)
            Activate(hwndClient, hwnd);
        break;
    }
    case WM_GETMINMAXINFO:
        // The defaults come first, so that MaximizedInfo can replace the maximised place and size
        // and leave the rest.
        DefWindowProc(hwnd, msg, wParam, lParam);
        MaximizedInfo(hwnd, reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_SIZE:
        ChildSized(hwnd, wParam);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_SETTEXT:
    {
        // The new text must be stored first, since the frame title and the window list read it
        // back from the window.
        const LRESULT r = DefWindowProc(hwnd, msg, wParam, lParam);
        if (MdiClient* s = Client(hwndClient))
        {
            if (s->maximized == hwnd)
                SetFrameText(*s);
            RefreshWindowList(*s);
        }
        return r;
    }
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0)
        {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            SendMessage(hwndClient, WM_MDINEXT, reinterpret_cast<WPARAM>(hwnd), (wParam & 0xFFF0) == SC_PREVWINDOW);
            return 0;
        case SC_MOVE:
        case SC_SIZE:
            // A maximised child is tied to the client's size, so moving and sizing it are
            // swallowed.
            if (IsZoomed(hwnd))
                return 0;
            break;
        case SC_KEYMENU:
            // Menu keys belong to the frame's menu bar, except Alt+'-' for the child's own menu.
            if (lParam != '-')
            {
                if (MdiClient* s = Client(hwndClient))
                    return SendMessage(s->frame, msg, wParam, lParam);
            }
            break;
        }
        break;
    case WM_CLOSE:
        // Closing goes through the client, so that Unlink runs before the window is destroyed.
        SendMessage(hwndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hwnd), 0);
        return 0;
    case WM_MENUCHAR:
        if (LOWORD(wParam) == '-')
        {
            PostMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, '-');
            return MAKELRESULT(0, MNC_CLOSE);
        }
        break;
    case WM_DESTROY:
        // The window still exists here, so Unlink can read its maximised state and its place in
        // the z-order.
        Unlink(hwndClient, hwnd);
        break;
    case WM_NCDESTROY:
        GetSystemMenu(hwnd, TRUE);
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Meant to be called from the message loop before a message is translated; TRUE means the key was
// used and the message must not be dispatched.
BOOL TranslateMDISysAccel(HWND hwndClient, LPMSG msg)
{
    MdiClient* s = hwndClient ? Client(hwndClient) : nullptr;
    if (!s || !msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    // Ctrl must be down and Alt up, so Alt combinations stay with the system and the menus.
    if (!(GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000))
        return FALSE;
    HWND active = s->active;
    if (!active || !IsWindowEnabled(active))
        return FALSE;
    WPARAM command = 0;
    if (msg->wParam == VK_F4)
        command = SC_CLOSE;
    else if (msg->wParam == VK_F6 || msg->wParam == VK_TAB)
        command = (GetKeyState(VK_SHIFT) & 0x8000) ? SC_PREVWINDOW : SC_NEXTWINDOW;
    else
        return FALSE;
    // The active child does the work in DefMDIChildProc: the window commands become WM_MDINEXT,
    // and SC_CLOSE leads to WM_CLOSE and from there to WM_MDIDESTROY.
    SendMessage(active, WM_SYSCOMMAND, command, MAKELPARAM(msg->wParam, 0));
    return TRUE;
}

HWND CreateMDIWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                     HWND hwndParent, HINSTANCE hInstance, LPARAM lParam)
{
    // The structure lives on this stack, which is enough because SendMessage returns only after
    // the client has created the child. It also runs the creation on the client's thread,
    // whichever thread calls.
    MDICREATESTRUCTA mcs{className, windowName, hInstance, x, y, width, height, style, lParam};
    HWND child = reinterpret_cast<HWND>(SendMessage(hwndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    return child;
}
