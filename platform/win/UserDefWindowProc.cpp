// DefWindowProc: the default behaviour every window procedure falls back on, the non-client hit
// test, and the modal loops it runs (moving and sizing, caption buttons).
#include "platform/win/UserInternal.h"
#include "platform/win/UserSettings.h"

#include <algorithm>
#include <cstring>

namespace plat::user
{

namespace
{

// Answers the messages that window procedures pass on: DefWindowProc is one switch that replies
// inline or hands the message to a small helper. NonClientHitTest names the part of the window
// under a screen point, and the later mouse messages bring that HT code back. Presses on the frame
// are sent to the window again as WM_SYSCOMMAND, so that an application can step in before
// DefSysCommand carries the command out. Caption buttons and move/size run nested message loops
// that last while the window holds the mouse capture. Locked scopes end before messages are sent,
// because the receiving procedures may change or destroy the window.
constexpr UINT kPopupSystemMenu = 0x0313;

// Works from the outside in: window rectangle, border, caption with its buttons, menu bar, scroll
// bars. The client area is tested early because it is the most frequent answer and needs none of
// the later tests.
int NonClientHitTest(HWND hwnd, POINT screen)
{
    NonClientLayout l;
    RECT rect;
    DWORD style;
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return HTNOWHERE;
        rect = WindowRectScreen(w);
        style = w->style;
    }
    // PtInRect leaves out the right and bottom edges, so a window spanning 100 to 300 answers for
    // x = 299 but not for x = 300.
    if (!PtInRect(&rect, screen))
        return HTNOWHERE;
    // A minimized window is caption all over. This comes before the layout is asked for, so its
    // whole rectangle can be dragged or double-clicked.
    if (style & WS_MINIMIZE)
        return HTCAPTION;
    l = GetNonClientLayout(hwnd);
    // The layout's rectangles count from the window's top left corner. With the window at (100,
    // 50), the screen point (110, 55) becomes (10, 5).
    const POINT p{screen.x - rect.left, screen.y - rect.top};
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (PtInRect(&l.client, p))
        return HTCLIENT;
    const int b = l.border;
    if (b > 0 && (p.x < b || p.y < b || p.x >= width - b || p.y >= height - b))
    {
        // Without a thick frame the border cannot be dragged, so it gets one code whatever the
        // side.
        if (!l.thickFrame)
            return HTBORDER;
        // Corners reach along the edges by a caption button's width, so they are easy to grab.
        const int corner = GetSystemMetrics(SM_CXSIZE) + b;
        // With a border of 4 and a caption button 18 wide, corner is 22: along the top strip x =
        // 10 gives HTTOPLEFT and x = 30 gives HTTOP. In a window 200 wide, HTTOPRIGHT starts at x
        // = 178.
        if (p.y < b)
            return p.x < corner ? HTTOPLEFT : p.x >= width - corner ? HTTOPRIGHT : HTTOP;
        if (p.y >= height - b)
            return p.x < corner ? HTBOTTOMLEFT : p.x >= width - corner ? HTBOTTOMRIGHT : HTBOTTOM;
        // The top and bottom strips have already returned, so here the corner is measured down the
        // side instead: y from the border up to corner still resizes both ways.
        if (p.x < b)
            return p.y < corner ? HTTOPLEFT : p.y >= height - corner ? HTBOTTOMLEFT : HTLEFT;
        return p.y < corner ? HTTOPRIGHT : p.y >= height - corner ? HTBOTTOMRIGHT : HTRIGHT;
    }
    if (PtInRect(&l.caption, p))
    {
        // The buttons lie inside the caption rectangle, so they must be tried before the plain
        // caption answer.
        if (PtInRect(&l.sysMenu, p))
            return HTSYSMENU;
        if (PtInRect(&l.closeButton, p))
            return HTCLOSE;
        if (PtInRect(&l.maxButton, p))
            return HTMAXBUTTON;
        if (PtInRect(&l.minButton, p))
            return HTMINBUTTON;
        return HTCAPTION;
    }
    if (PtInRect(&l.menuBar, p))
        return HTMENU;
    if (PtInRect(&l.vScroll, p))
        return HTVSCROLL;
    if (PtInRect(&l.hScroll, p))
        return HTHSCROLL;
    // What no rectangle claims counts as border. DefNcLButtonDown has no case for this code, so a
    // press there does nothing.
    return HTBORDER;
}

// TRUE tells the sender that the cursor is settled. A child asks its parent before anything else,
// which lets a parent override the cursor of all its children.
LRESULT DefSetCursor(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND parent = nullptr;
    HCURSOR classCursor = nullptr;
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        // The parent of a top-level window is the root, which is not asked.
        if ((w->style & WS_CHILD) && !IsRoot(w->parent))
            parent = w->parent;
        // Copied under the lock, because the parent's handler runs unlocked next and may destroy
        // this window.
        classCursor = w->cls ? w->cls->hCursor : nullptr;
    }
    // The parent decides first.
    if (parent && SendMessage(parent, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // The cast keeps the sign: HTERROR is -2 and arrives as 0xFFFE, which would read as 65534 and
    // miss its case.
    const int hit = static_cast<SHORT>(LOWORD(lParam));
    const UINT msg = HIWORD(lParam);
    switch (hit)
    {
    // Mouse moves arrive here as well, so the beep is limited to button presses.
    case HTERROR:
        // A click on a window disabled by a modal popup beeps and brings the popup forward.
        if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN)
        {
            MessageBeep(0);
            if (HWND popup = GetWindow(GetAncestor(hwnd, GA_ROOT), GW_ENABLEDPOPUP))
                SetActiveWindow(popup);
        }
        return FALSE;
    case HTCLIENT:
        // A class without a cursor leaves the choice to the application, so the current cursor
        // stays and FALSE is returned.
        if (!classCursor)
            return FALSE;
        SetCursor(classCursor);
        return TRUE;
    case HTLEFT:
    case HTRIGHT:
        SetCursor(SystemCursor(IDC_SIZEWE));
        return TRUE;
    case HTTOP:
    case HTBOTTOM:
        SetCursor(SystemCursor(IDC_SIZENS));
        return TRUE;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
        SetCursor(SystemCursor(IDC_SIZENWSE));
        return TRUE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
        SetCursor(SystemCursor(IDC_SIZENESW));
        return TRUE;
    }
    // The remaining parts, such as the caption, menu bar, scroll bars and fixed border, get the
    // arrow.
    SetCursor(SystemCursor(IDC_ARROW));
    return TRUE;
}

// Runs until the left button comes up, then tells whether it came up on the same caption button.
bool TrackCaptionButton(HWND hwnd, int hit)
{
    // The capture brings the mouse here even outside the window, and it is also the loop's running
    // condition: if anything else takes it, the loop ends and the button counts as not pressed.
    SetCapture(hwnd);
    bool pressed = false;
    MSG m;
    while (GetCapture() == hwnd)
    {
        // GetMessage returns 0 for WM_QUIT and has then removed it from the queue. It is posted
        // again so that the outer loop ends too.
        if (!GetMessage(&m, nullptr, 0, 0))
        {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (m.message == WM_LBUTTONUP)
        {
            // The point of the release message is used, already in screen coordinates as the hit
            // test expects. Sliding off the button before letting go therefore cancels it.
            pressed = NonClientHitTest(hwnd, m.pt) == hit;
            break;
        }
        // Other mouse and key input is dropped while the button is held. Painting, timers and the
        // rest still go through, so the program does not freeze.
        if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
            (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST))
            continue;
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    // Released only when still ours, as another window may have taken the capture in the meantime.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return pressed;
}

// Alt or F10 when it went down here with no other key since, so that its release means the menu
// bar (0 otherwise). A press the menu bar's own loop took (F10 or Alt leaving it) never comes here,
// so its release does not open the bar again.
UINT& MenuKeyAlone()
{
    // One value for each thread, since keyboard input belongs to a thread's queue. The reference
    // lets DefWindowProc set it on WM_SYSKEYDOWN and clear it on WM_SYSKEYUP and WM_SYSCHAR.
    thread_local UINT vk = 0;
    return vk;
}

LRESULT DefSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // A nonzero answer from a hook vetoes the command before anything has happened.
    if (HasHook(WH_CBT) && CallHooks(WH_CBT, HCBT_SYSCOMMAND, wParam, lParam))
        return 0;
    // The low four bits tell how the command was started and must be masked off: SC_MOVE +
    // HTCAPTION is 0xF012 and has to match SC_MOVE, 0xF010.
    switch (wParam & 0xFFF0)
    {
    case SC_MOVE:
    case SC_SIZE:
        RunMoveSizeLoop(hwnd, wParam);
        break;
    case SC_MINIMIZE:
        // SW_MINIMIZE passes the activation on to another window. When this window is not the
        // active one, SW_SHOWMINNOACTIVE leaves the activation where it is.
        if (GetActiveWindow() == GetAncestor(hwnd, GA_ROOT))
            ShowWindow(hwnd, SW_MINIMIZE);
        else
            ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
        break;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_MAXIMIZE);
        break;
    case SC_HSCROLL:
    case SC_VSCROLL:
        if (ScrollBarTracker track = GetScrollBarTracker())
            track(hwnd, (wParam & 0xFFF0) == SC_HSCROLL ? SB_HORZ : SB_VERT,
                  POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case SC_CLOSE:
        // WM_CLOSE is sent instead of destroying the window here, so that the application can ask
        // or refuse.
        if (!(GetClassLongPtr(hwnd, GCL_STYLE) & CS_NOCLOSE))
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_KEYMENU:
        // lParam is the typed mnemonic when WM_SYSCHAR sent the command, and 0 when Alt or F10
        // alone did.
        RunMenuBarKeyboard(hwnd, lParam);
        break;
    case SC_MOUSEMENU:
        RunMenuBarMouse(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    }
    return 0;
}

// Message 0x313: the window's system menu at the screen point in lParam, as a right click on a
// caption that the application draws itself asks for. The chosen command comes back to the window
// as a system command.
LRESULT DefPopupSystemMenu(HWND hwnd, LPARAM lParam)
{
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu)
        return 0;
    // TPM_RETURNCMD makes the call return the chosen id instead of notifying the window; 0 means
    // that nothing was chosen.
    const UINT id = static_cast<UINT>(TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, GET_X_LPARAM(lParam),
                                                     GET_Y_LPARAM(lParam), 0, hwnd, nullptr));
    // The menu ran its own message loop, during which the window may have been destroyed.
    if (id && IsWindow(hwnd))
        SendMessage(hwnd, WM_SYSCOMMAND, id, lParam);
    return 0;
}

// Turns a press on a frame part into a system command, with the hit code or edge added in the low
// bits that DefSysCommand masks off.
LRESULT DefNcLButtonDown(HWND hwnd, WPARAM hit, LPARAM lParam)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    switch (hit)
    {
    case HTCAPTION:
        // The added HTCAPTION makes the low bits nonzero, which is how RunMoveSizeLoop tells a
        // mouse drag from a keyboard move.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lParam);
        break;
    case HTMENU:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTMENU, lParam);
        break;
    case HTLEFT:
    case HTRIGHT:
    case HTTOP:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOM:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT:
        // The HT and WMSZ edge codes run in the same order, so a subtraction converts them: HTLEFT
        // (10) gives WMSZ_LEFT (1) and HTBOTTOMRIGHT (17) gives WMSZ_BOTTOMRIGHT (8).
        if (style & WS_THICKFRAME)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
        break;
    case HTHSCROLL:
    case HTVSCROLL:
        SendMessage(hwnd, WM_SYSCOMMAND, (hit == HTHSCROLL ? SC_HSCROLL : SC_VSCROLL) + hit, lParam);
        break;
    case HTMINBUTTON:
    case HTMAXBUTTON:
    case HTCLOSE:
        // Nothing happens on the press itself; the command follows when the button is released
        // over the same part.
        if (TrackCaptionButton(hwnd, static_cast<int>(hit)))
        {
            WPARAM cmd = hit == HTCLOSE          ? SC_CLOSE
                         : hit == HTMINBUTTON    ? SC_MINIMIZE
                         : (style & WS_MAXIMIZE) ? SC_RESTORE
                                                 : SC_MAXIMIZE;
            SendMessage(hwnd, WM_SYSCOMMAND, cmd, lParam);
        }
        break;
    }
    return 0;
}

// This is where WM_MOVE and WM_SIZE come from. A window procedure that keeps WM_WINDOWPOSCHANGED
// to itself gets neither.
void DefWindowPosChanged(HWND hwnd, const WINDOWPOS* wp)
{
    RECT client;
    DWORD style;
    const auto read = [&](const Window& w)
    {
        client = w.rcClient.Snapshot();
        style = w.style;
    };
    if (!ReadWindow(hwnd, read))
        return;
    if (!(wp->flags & SWP_NOCLIENTMOVE))
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
    // Sent when the client size changed, or regardless of that when bit 0x8000 is set in the
    // flags.
    if (!(wp->flags & SWP_NOCLIENTSIZE) || (wp->flags & 0x8000))
    {
        // Minimized is tested first because a window can carry both styles, as one minimized from
        // the maximized state does. Its size is then reported as 0 by 0.
        WPARAM type = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : (style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
        LPARAM size = (style & WS_MINIMIZE) ? 0 : MAKELPARAM(client.right - client.left, client.bottom - client.top);
        SendMessage(hwnd, WM_SIZE, type, size);
    }
}

// Edits the proposed size in place, before it is applied, so the caller sees the corrected values
// in the same structure.
void DefWindowPosChanging(HWND hwnd, WINDOWPOS* wp)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if ((wp->flags & SWP_NOSIZE) || (style & (WS_MINIMIZE | WS_MAXIMIZE)))
        return;
    // Popups and children without a thick frame may take any size. A plain overlapped window has
    // neither style bit, so it stays limited even without a thick frame.
    if (!(style & WS_THICKFRAME) && (style & (WS_POPUP | WS_CHILD)))
        return;
    MINMAXINFO mmi;
    GetMinMaxInfo(hwnd, &mmi);
    // std::clamp needs its low bound not to exceed the high one. With a minimum of 300 and a
    // maximum of 200 the low bound drops to 200, so the maximum wins.
    wp->cx = std::clamp<int>(wp->cx, std::min(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x), mmi.ptMaxTrackSize.x);
    wp->cy = std::clamp<int>(wp->cy, std::min(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y), mmi.ptMaxTrackSize.y);
}

LRESULT DefCalcSize(HWND hwnd, WPARAM calcValidRects, LPARAM lParam)
{
    // Both message forms start with the proposed window rectangle, and it is replaced in place by
    // the client rectangle.
    RECT* rect =
        calcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    DWORD style = 0, exStyle = 0;
    bool menu = false;
    const auto read = [&](const Window& w)
    {
        style = w.style;
        exStyle = w.exStyle;
        // The field holds a control id in a child window and a menu in others, so a child's id
        // must not be taken for a menu bar.
        menu = !(style & WS_CHILD) && w.idOrMenu;
    };
    if (!ReadWindow(hwnd, read))
        return 0;
    NonClientLayout l = ComputeNonClient(style, exStyle, menu, *rect, true);
    RECT client = l.client;
    // The layout counts from the window's corner: with the window at left 100 and a client left of
    // 4, the result is 104. The shift has to read *rect before it is overwritten.
    OffsetRect(&client, rect->left, rect->top);
    *rect = client;
    return 0;
}

LRESULT SetText(HWND hwnd, LPCSTR text)
{
    bool caption;
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return FALSE;
        w->text = text ? text : "";
        // WS_CAPTION is two bits, one of them WS_BORDER. Comparing with the whole mask keeps a
        // merely bordered window from counting as captioned.
        caption = (w->style & WS_CAPTION) == WS_CAPTION;
    }
    if (caption)
        ExposeFrame(hwnd);
    NotifyDisplayOnly(hwnd);
    return TRUE;
}

HBRUSH CtlColorBrush(UINT msg)
{
    switch (msg)
    {
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return GetSysColorBrush(COLOR_WINDOW);
    case WM_CTLCOLORSCROLLBAR:
        return GetSysColorBrush(COLOR_SCROLLBAR);
    }
    return GetSysColorBrush(COLOR_3DFACE);
}

} // namespace

// The modal move/size loop of WM_SYSCOMMAND SC_MOVE/SC_SIZE. The low four bits of the command say how
// it started: HTCAPTION (2) for a drag of the caption, a WMSZ_ edge for a drag of the frame, 0 from
// the keyboard (arrows move by 8 pixels; when sizing, the first arrow picks the edge).
void RunMoveSizeLoop(HWND hwnd, WPARAM command)
{
    const bool sizing = (command & 0xFFF0) == SC_SIZE;
    // Stays 0 for sizing from the keyboard until the first arrow key picks an edge.
    int edge = sizing ? static_cast<int>(command & 0x0F) : 0;
    const bool keyboard = (command & 0x0F) == 0;
    RECT original;
    POINT parentOrigin{0, 0};
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        // A maximized window can be neither moved nor sized. A minimized one can be moved but not
        // sized.
        if (!w || (w->style & WS_MAXIMIZE) || (sizing && (!(w->style & WS_THICKFRAME) || (w->style & WS_MINIMIZE))))
            return;
        original = WindowRectScreen(w);
        // The loop works in screen coordinates, while SetWindowPos places a child in its parent's
        // client area. This origin converts between them and stays (0, 0) when no parent is found.
        if (Window* p = Find(w->parent))
            parentOrigin = ClientOrigin(p);
    }
    // Hooks get a copy, so what they write to it does not reach the loop; a nonzero answer refuses
    // the operation.
    RECT hookRect = original;
    if (HasHook(WH_CBT) &&
        CallHooks(WH_CBT, HCBT_MOVESIZE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&hookRect)))
        return;
    MINMAXINFO mmi;
    GetMinMaxInfo(hwnd, &mmi);
    POINT start;
    if (keyboard)
        GetCursorPos(&start);
    else
    {
        // The drag starts at the point of the message that began it, not at the present cursor, so
        // movement in between is not lost. The SHORT casts keep negative coordinates, as found on
        // a monitor left of the primary one.
        DWORD pos = GetMessagePos();
        start = POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))};
    }
    POINT current = start;

    // Each step starts from the original rectangle and the total distance, not from the previous
    // step. Limits reached on the way therefore leave no drift when the mouse comes back.
    auto apply = [&](POINT pt)
    {
        const int dx = pt.x - start.x, dy = pt.y - start.y;
        RECT r = original;
        if (!sizing)
        {
            OffsetRect(&r, dx, dy);
            // The handler may change the rectangle through the pointer, and the changed one is
            // what gets applied.
            SendMessage(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
        }
        else
        {
            const bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
            const bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
            const bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
            const bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
            auto clampSize = [](int size, LONG lo, LONG hi) { return std::clamp<int>(size, std::min(lo, hi), hi); };
            // The opposite edge stays put. With left 100, right 300, a drag of +150 and a minimum
            // of 112, the width of 50 is raised to 112 and left becomes 188 instead of 250.
            if (left)
                r.left = r.right - clampSize(r.right - (r.left + dx), mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
            if (right)
                r.right = r.left + clampSize(r.right + dx - r.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
            if (top)
                r.top = r.bottom - clampSize(r.bottom - (r.top + dy), mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
            if (bottom)
                r.bottom = r.top + clampSize(r.bottom + dy - r.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
            SendMessage(hwnd, WM_SIZING, static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
        }
        OffsetRect(&r, -parentOrigin.x, -parentOrigin.y);
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE | (sizing ? 0 : SWP_NOSIZE));
    };

    // Taken before WM_ENTERSIZEMOVE is sent: if that handler takes the capture or destroys the
    // window, the loop condition fails at once.
    SetCapture(hwnd);
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    bool cancel = false;
    MSG m;
    while (IsWindow(hwnd) && GetCapture() == hwnd)
    {
        if (!GetMessage(&m, nullptr, 0, 0))
        {
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
        if (GetCapture() != hwnd)
            break; // capture lost: the loop ends where the window is
        bool end = false;
        switch (m.message)
        {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            current = m.pt;
            apply(current);
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            current = m.pt;
            // The release point is applied too, since the last move message may lie short of it.
            apply(current);
            end = true;
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            switch (m.wParam)
            {
            case VK_RETURN:
                end = true;
                break;
            case VK_ESCAPE:
                cancel = true;
                end = true;
                break;
            case VK_LEFT:
            case VK_RIGHT:
            case VK_UP:
            case VK_DOWN:
            {
                // The first arrow fixes the edge for the rest of the loop. After Left, a Right
                // arrow moves the left edge inwards, and Up or Down change nothing.
                if (sizing && edge == 0)
                    edge = m.wParam == VK_LEFT    ? WMSZ_LEFT
                           : m.wParam == VK_RIGHT ? WMSZ_RIGHT
                           : m.wParam == VK_UP    ? WMSZ_TOP
                                                  : WMSZ_BOTTOM;
                const int step = 8;
                // The arrows move a virtual point, not the cursor: two presses of Right put it 16
                // pixels from the start. The next mouse move replaces it.
                current.x += m.wParam == VK_LEFT ? -step : m.wParam == VK_RIGHT ? step : 0;
                current.y += m.wParam == VK_UP ? -step : m.wParam == VK_DOWN ? step : 0;
                apply(current);
                break;
            }
            }
            break;
        default:
            // Other input belongs to the loop; everything else is handled as usual.
            if ((m.message >= WM_MOUSEFIRST && m.message <= WM_MOUSELAST) ||
                (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ||
                (m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK))
                break;
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        if (end)
            break;
    }
    if (cancel && IsWindow(hwnd))
    {
        RECT r = original;
        OffsetRect(&r, -parentOrigin.x, -parentOrigin.y);
        // Unlike the steps of a move, this call also restores the size, so it undoes both
        // operations.
        SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (GetCapture() == hwnd)
        ReleaseCapture();
    // Pairs with WM_ENTERSIZEMOVE on every way out of the loop, as long as the window still
    // exists.
    if (IsWindow(hwnd))
        SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

} // namespace plat::user

using namespace plat;
using namespace plat::user;

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return CallProc(proc, hwnd, msg, wParam, lParam);
}

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_NCCREATE:
    {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
        // The name may be a resource ordinal in place of a pointer; following that as text would
        // read an invalid address.
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            SetText(hwnd, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE:
        return DefCalcSize(hwnd, wParam, lParam);
    case WM_NCHITTEST:
        return NonClientHitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_SETTEXT:
        return SetText(hwnd, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
    {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return 0;
        // One place is kept for the terminator. With room for 5 and the text "Caption", 4
        // characters are copied and 4 is returned.
        size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(buffer, w->text.data(), n);
        buffer[n] = 0;
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING:
        DefWindowPosChanging(hwnd, reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        DefWindowPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
        return 0;
    case WM_SETCURSOR:
        return DefSetCursor(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
    {
        // A child asks its parent first.
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
            if (HWND parent = GetParent(hwnd))
                if (LRESULT r = SendMessage(parent, WM_MOUSEACTIVATE, wParam, lParam))
                    return r;
        return MA_ACTIVATE;
    }
    case WM_ACTIVATE:
        // A nonzero high word means the window is minimized, and then it does not take the focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(hwnd);
        return 0;
    case WM_NCACTIVATE:
    case WM_NCPAINT:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    {
        // Frames and printing are drawn by the drawing layer.
        LRESULT result = msg == WM_NCACTIVATE ? TRUE : 0;
        // The preset result stands when no hook is installed: TRUE lets the title bar change its
        // active state.
        if (GetPaintHooks().defaultMessage)
            GetPaintHooks().defaultMessage(hwnd, msg, wParam, lParam, &result);
        return result;
    }
    case WM_ERASEBKGND:
    {
        auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtr(hwnd, GCLP_HBRBACKGROUND));
        const auto value = reinterpret_cast<uintptr_t>(brush);
        // The bound tells a color index from a real handle. COLOR_WINDOW is 5, so a class gives 6
        // and gets the brush of index 5.
        if (value > 0 && value <= COLOR_MENUBAR + 1)
            brush = GetSysColorBrush(static_cast<int>(value) - 1); // a COLOR_ index + 1, as classes may give
        const PaintHooks& hooks = GetPaintHooks();
        if (hooks.eraseBackground)
            return hooks.eraseBackground(hwnd, reinterpret_cast<HDC>(wParam), brush);
        return brush != nullptr;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The difference is an index from 0 (message box) over 1 (edit) to 6 (static). The hook
        // prepares the DC before the brush goes back to the control.
        if (GetPaintHooks().ctlColorDc)
            GetPaintHooks().ctlColorDc(reinterpret_cast<HDC>(wParam), static_cast<int>(msg - WM_CTLCOLORMSGBOX));
        return reinterpret_cast<LRESULT>(CtlColorBrush(msg));
    case WM_PAINT:
        if (GetPaintHooks().defaultPaint)
            GetPaintHooks().defaultPaint(hwnd);
        return 0;
    case WM_SETREDRAW:
    {
        // Redraw off hides the window from painting without hiding it from anyone else.
        Guard g(Lock());
        // The style bit is changed directly, without ShowWindow, so no show or hide messages
        // result.
        if (Window* w = Find(hwnd))
            w->style = wParam ? (w->style | WS_VISIBLE) : (w->style & ~WS_VISIBLE);
        return 0;
    }
    case WM_SYSCOMMAND:
        return DefSysCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return DefNcLButtonDown(hwnd, wParam, lParam);
    case kPopupSystemMenu:
        return DefPopupSystemMenu(hwnd, lParam);
    case WM_NCLBUTTONDBLCLK:
        // The second of two quick presses arrives as a double click. Treating it as a plain press
        // keeps fast clicking on a scroll bar from losing every other click.
        if (wParam == HTHSCROLL || wParam == HTVSCROLL)
            return DefNcLButtonDown(hwnd, wParam, lParam);
        if (wParam == HTCAPTION && (GetWindowLong(hwnd, GWL_STYLE) & WS_MAXIMIZEBOX))
            SendMessage(hwnd, WM_SYSCOMMAND,
                        (GetWindowLong(hwnd, GWL_STYLE) & (WS_MAXIMIZE | WS_MINIMIZE)) ? SC_RESTORE : SC_MAXIMIZE,
                        lParam);
        else if (wParam == HTSYSMENU)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_RBUTTONUP:
    {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_CONTEXTMENU carries screen coordinates while WM_RBUTTONUP has client ones. The
        // non-client message below is already in screen coordinates.
        ClientToScreen(hwnd, &pt);
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_NCRBUTTONUP:
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
        return 0;
    case WM_KEYUP:
        // The position (-1, -1) tells the receiver that the keyboard asked, so it must choose a
        // place for the menu itself.
        if (wParam == VK_APPS)
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
        return 0;
    case WM_SYSKEYUP:
        // Alt pressed and released alone, or F10 (without Shift), enters the menu bar.
        if (wParam == MenuKeyAlone() && (wParam == VK_MENU || !(GetKeyState(VK_SHIFT) & 0x8000)))
            SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, 0);
        MenuKeyAlone() = 0;
        return 0;
    case WM_SYSCHAR:
        // Alt and a letter opens the bar item of that mnemonic; Alt+Space (the system menu) is not
        // modelled.
        MenuKeyAlone() = 0;
        if (wParam != ' ' && wParam != VK_TAB && wParam != VK_ESCAPE)
            SendMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        // An auto-repeat stores 0, so holding Alt down until it repeats and then releasing it does
        // not open the menu bar.
        MenuKeyAlone() = (wParam == VK_MENU || wParam == VK_F10) && !(HIWORD(lParam) & KF_REPEAT) ? UINT(wParam) : 0;
        // Posted, not sent, so the key message is finished before the window starts to close.
        if (wParam == VK_F4 && (HIWORD(lParam) & KF_ALTDOWN))
            PostMessage(GetAncestor(hwnd, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (wParam == VK_F10 && (GetKeyState(VK_SHIFT) & 0x8000))
            SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(-1, -1));
        return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
    case WM_APPCOMMAND:
        // Passed up to the parent, as the platform does.
        if (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)
            if (HWND parent = GetParent(hwnd))
                return SendMessage(parent, msg, wParam, lParam);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_SETICON:
    {
        HICON old;
        bool caption;
        {
            Guard g(Lock());
            Window* w = Find(hwnd);
            if (!w)
                return 0;
            HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
            old = slot;
            slot = reinterpret_cast<HICON>(lParam);
            // Compared while the lock is held, as slot refers into the window itself. Setting the
            // same icon again causes no redraw.
            caption = (w->style & WS_CAPTION) == WS_CAPTION && old != slot;
        }
        // The caption shows the new icon (or, a modal frame losing its last one, none).
        if (caption)
            ExposeFrame(hwnd);
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON:
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return 0;
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    }
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
        return TRUE;
    case WM_NOTIFYFORMAT:
        return 1; // NFR_ANSI
    }
    return 0;
}
