// A small program of the platform for the desktop smoke test: a captioned frame with a text box and
// a button as children, and an owned side window that follows the frame while it moves; F2 in the
// text box asks a message box, a right click on the frame opens a popup menu, and F3 (or the second
// argument "controls") opens a dialog of every standard control kind from a resource template, with
// two side windows that follow it while it moves. It
// logs what it receives, one event a line, to the file named by its first argument (stdout without
// one), so that the test driving it from outside can tell what arrived and how often, and where the
// windows of the modal loops are (from WM_ENTERIDLE, which their loops send the frame).
#include "platform/controls/common/CommCtrl.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/Win.h"
#include "tests/platform/desktop/fixtures/SmokeDialog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

namespace
{

// Runs as a message-driven program whose output is a log of events and screen rectangles. The main
// function registers the window classes, creates and paints the windows, logs their places and
// colours and then "ready", and from there the window procedures write a line for what they
// receive. Modal loops run nested inside those procedures: the frame gets WM_ENTERIDLE from them
// and LogModalWindow turns it into the places of menus, message boxes and the controls dialog. The
// window handles, the typed text and the open menu are globals, since the callbacks share them and
// must find them set before the loop that uses them starts.
FILE* g_log = stdout;
HWND g_frame, g_text, g_button, g_side, g_other;
HWND g_below, g_left; // the controls dialog's side windows
HMENU g_menu;         // the popup menu while it is open
// A private message in the WM_APP range, so it cannot collide with system messages. It is posted
// to the frame, which keeps the dialog's modal loop out of the handler that asked for it.
constexpr UINT kOpenControls = WM_APP;
// The text box's whole content. WM_CHAR and Paste change it, and Fill draws it, so each change is
// followed by an InvalidateRect.
std::string g_typed;
// Set by the first press of the button and kept from then on, so the button goes on painting in
// the pressed colour after its release.
bool g_pressed = false;

// The colours the test looks for on the screen.
constexpr COLORREF kFrameColour = RGB(40, 90, 160);
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr COLORREF kButtonColour = RGB(200, 0, 0);
constexpr COLORREF kPressedColour = RGB(0, 160, 0);
constexpr COLORREF kSideColour = RGB(240, 200, 0);
constexpr COLORREF kOtherColour = RGB(128, 128, 128);

// Takes a printf format without the newline, which is added here. The flush after each line lets a
// reader of the file see an event as soon as it has happened, even while a modal loop is still
// running.
void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(g_log, format, args);
    va_end(args);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

// The shared WM_PAINT body of the window classes. BeginPaint and EndPaint must run even if nothing
// were drawn, because BeginPaint validates the update region; without it WM_PAINT would come again
// endlessly.
void Fill(HWND hwnd, COLORREF colour)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    if (hwnd == g_text)
    {
        // Transparent mode keeps the text from painting its own background boxes over the fill
        // just made.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOut(dc, 4, 4, g_typed.c_str(), static_cast<int>(g_typed.size()));
    }
    EndPaint(hwnd, &ps);
}

void LogKey(const char* name, WPARAM wParam, LPARAM lParam)
{
    // In a key message's lParam, bits 16 to 23 are the scan code and bit 24 marks an extended key.
    // The left arrow with lParam 0x014B0001 is logged as vk=25 scan=4B extended=1.
    Log("text %s vk=%02X scan=%02X extended=%d", name, static_cast<unsigned>(wParam),
        static_cast<unsigned>((lParam >> 16) & 0xFF), static_cast<int>((lParam >> 24) & 1));
}

void Copy()
{
    if (!OpenClipboard(g_text))
        return;
    // Emptying drops the former content and makes the text box the clipboard's owner, which has to
    // come before SetClipboardData.
    EmptyClipboard();
    // The clipboard wants a movable block, and CF_TEXT ends at a null character, hence the one
    // byte more than the text's length.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, g_typed.size() + 1);
    std::memcpy(GlobalLock(h), g_typed.c_str(), g_typed.size() + 1);
    GlobalUnlock(h);
    // From here on the block belongs to the system, so it is neither freed nor written to
    // afterwards.
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
    Log("text copy %s", g_typed.c_str());
}

void Paste()
{
    if (!OpenClipboard(g_text))
        return;
    std::string text;
    // The handle stays the clipboard's property: its text is copied into a string while the
    // clipboard is still open, and the handle is not freed. With no text on the clipboard the
    // string stays empty and an empty paste is logged.
    if (HANDLE h = GetClipboardData(CF_TEXT))
    {
        text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    g_typed += text;
    InvalidateRect(g_text, nullptr, TRUE);
    Log("text paste %s", text.c_str());
}

LRESULT CALLBACK TextProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_PAINT:
        Fill(hwnd, kTextColour);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(hwnd);
        Log("text click %d %d", GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SETFOCUS:
        Log("text setfocus");
        return 0;
    case WM_KEYDOWN:
        LogKey("keydown", wParam, lParam);
        // A negative GetKeyState means the key is down. WM_KEYDOWN carries virtual keys, which for
        // letters are the capitals, so 'C' matches whether or not Shift is held.
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'C')
            Copy();
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'V')
            Paste();
        if (wParam == VK_F2)
        {
            // Blocks in the message box's own loop until it is answered. With the frame as owner,
            // the loop's WM_ENTERIDLE goes to FrameProc, which logs where the box and its buttons
            // are. The answer is the button's id, for example 6 for Yes or 2 for Cancel.
            const int answer = MessageBox(g_frame, "Save the level before closing?", "Vex display smoke question",
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
            Log("msgbox answer %d", answer);
        }
        if (wParam == VK_F3)
            PostMessage(g_frame, kOpenControls, 0, 0);
        return 0;
    case WM_KEYUP:
        LogKey("keyup", wParam, lParam);
        return 0;
    case WM_SYSKEYDOWN:
        LogKey("syskeydown", wParam, lParam);
        // System keys go on to DefWindowProc, which gives Alt combinations such as Alt+F4 their
        // usual meaning; returning 0 here would switch that off.
        break;
    case WM_SYSKEYUP:
        LogKey("syskeyup", wParam, lParam);
        break;
    case WM_CHAR:
        // Every character is logged, but just 32 to 126 are added to the text. Ctrl+C, for
        // instance, also arrives here as character 3: it is logged and leaves the text alone. A
        // backspace on empty text changes nothing.
        Log("text char %u", static_cast<unsigned>(wParam));
        if (wParam == '\b' && !g_typed.empty())
            g_typed.pop_back();
        else if (wParam >= 32 && wParam < 127)
            g_typed += static_cast<char>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SYSCHAR:
        Log("text syschar %u", static_cast<unsigned>(wParam));
        break;
    case WM_MOUSEWHEEL:
        // The delta is signed, 120 for a notch away from the user and -120 for one towards the
        // user. Returning 0 ends it here; DefWindowProc would pass the message to the frame, which
        // would log it too.
        Log("text wheel %d", GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Read as signed values, since a captured mouse can be left of or above the button and then
    // has negative client coordinates. They mean something for the mouse messages alone.
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg)
    {
    case WM_PAINT:
        Fill(hwnd, g_pressed ? kPressedColour : kButtonColour);
        return 0;
    case WM_LBUTTONDOWN:
        // With the capture, moves and the release reach the button even when the mouse has left
        // it.
        SetCapture(hwnd);
        g_pressed = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        Log("button down %d %d", x, y);
        return 0;
    // The second press of a double click arrives as this message in place of WM_LBUTTONDOWN, so it
    // takes no capture. A double click is logged as down, up, dblclk, up.
    case WM_LBUTTONDBLCLK:
        Log("button dblclk %d %d", x, y);
        return 0;
    case WM_MOUSEMOVE:
        // Plain hovering is left out of the log; moves count only during a drag begun on the
        // button.
        if (GetCapture() == hwnd)
            Log("button capturedmove %d %d", x, y);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        Log("button up %d %d", x, y);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK SideProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Serves the frame's side window, the unowned window and the dialog's two side windows. Only
    // the unowned one gets the grey colour; the rest share the side colour.
    if (msg == WM_PAINT)
    {
        Fill(hwnd, hwnd == g_other ? kOtherColour : kSideColour);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void LogRect(const std::string& name, HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    Log("rect %s %ld %ld %ld %ld", name.c_str(), r.left, r.top, r.right, r.bottom);
}

// Where a modal loop's window and its parts are, once per window: a message box and its buttons, the
// popup menu and its items, the controls dialog and its controls; in the dialog, also where the
// focus went since the last turn.
void LogModalWindow(UINT kind, HWND window)
{
    // A modal loop reports idleness again and again, so the windows already logged are remembered.
    // The insert yields true only the first time a handle is seen.
    static std::set<HWND> seen;
    static HWND lastFocus;
    const bool first = seen.insert(window).second;
    char cls[64] = {};
    GetClassName(window, cls, sizeof cls);
    if (kind == MSGF_MENU && first)
    {
        LogRect("menu", window);
        // Item positions count separators too: the menu built by ShowMenu gives items 0 to 3, with
        // the separator as item 2. With no window given, GetMenuItemRect finds the popup's window
        // itself and answers in screen coordinates.
        for (int i = 0; i < GetMenuItemCount(g_menu); ++i)
        {
            RECT r;
            if (GetMenuItemRect(nullptr, g_menu, i, &r))
                Log("rect menuitem%d %ld %ld %ld %ld", i, r.left, r.top, r.right, r.bottom);
        }
    }
    else if (kind == MSGF_DIALOGBOX && GetDlgItem(window, IDC_NAME))
    {
        if (first)
        {
            static const std::pair<int, const char*> controls[] = {
                {IDC_NAME, "name"},     {IDC_MODE, "mode"},         {IDC_FOG, "fog"},
                {IDC_RED, "red"},       {IDC_BLUE, "blue"},         {IDC_LEVELS, "levels"},
                {IDC_SCROLL, "scroll"}, {IDC_TABS, "tabs"},         {IDC_TREE, "tree"},
                {IDC_LIST, "list"},     {IDC_COUNT, "count"},       {IDC_SPIN, "spin"},
                {IDC_SLIDER, "slider"}, {IDC_PROGRESS, "progress"}, {IDOK, "ok"}};
            LogRect("controls", window);
            for (auto [id, name] : controls)
                LogRect(std::string("ctl-") + name, GetDlgItem(window, id));
            LogRect("controls-below", g_below);
            LogRect("controls-left", g_left);
            // The list's third entry and the second tab, in screen coordinates.
            RECT r;
            SendDlgItemMessage(window, IDC_LEVELS, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
            // The list answers in its own client coordinates. Mapping to a null window converts to
            // the screen, and the count of 2 treats the rectangle as its two corner points.
            MapWindowPoints(GetDlgItem(window, IDC_LEVELS), nullptr, reinterpret_cast<POINT*>(&r), 2);
            Log("rect ctl-levels2 %ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
            SendDlgItemMessage(window, IDC_TABS, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
            MapWindowPoints(GetDlgItem(window, IDC_TABS), nullptr, reinterpret_cast<POINT*>(&r), 2);
            Log("rect ctl-tab1 %ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
            // Written after all the dialog's rectangles, so whoever waits for this line has them
            // already.
            Log("controls ready");
        }
        // Checked on each idle turn, not just the first, so that Tab or a click shows up as a
        // focus line. Only a change since the last turn is logged, by control id.
        HWND focus = GetFocus();
        if (focus != lastFocus)
        {
            lastFocus = focus;
            Log("focus %d", GetDlgCtrlID(focus));
        }
    }
    else if (kind == MSGF_DIALOGBOX && first)
    {
        LogRect("msgbox", window);
        LogRect("msgboxicon", GetDlgItem(window, 20)); // the message box's icon
        // Only the buttons the box really has are logged, each under its id: Yes is 6, so its line
        // starts with "rect msgbox6".
        for (int id : {IDYES, IDNO, IDCANCEL})
            if (HWND button = GetDlgItem(window, id))
                LogRect("msgbox" + std::to_string(id), button);
    }
}

// Returns only once the menu is closed, with x and y in screen coordinates. The global menu handle
// has to be set before tracking starts, because LogModalWindow reads it from inside the menu's
// loop.
void ShowMenu(HWND owner, int x, int y)
{
    g_menu = CreatePopupMenu();
    AppendMenu(g_menu, MF_STRING, 101, "&First");
    // The part after the tab is shown as the shortcut at the right; it is display text and sets up
    // no accelerator.
    AppendMenu(g_menu, MF_STRING, 102, "&Second\tCtrl+S");
    AppendMenu(g_menu, MF_SEPARATOR, 0, nullptr);
    // Once attached as a popup item, the submenu belongs to its parent, and destroying the parent
    // destroys it as well.
    HMENU more = CreatePopupMenu();
    AppendMenu(more, MF_STRING, 103, "&Inner");
    AppendMenu(g_menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&More");
    Log("menu open");
    // Without TPM_RETURNCMD the choice is not a return value but comes to the owner as WM_COMMAND,
    // where FrameProc logs the id.
    TrackPopupMenu(g_menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, owner, nullptr);
    DestroyMenu(g_menu);
    g_menu = nullptr;
    Log("menu closed");
}

std::string ItemText(HWND dialog, int id)
{
    // Holds up to 255 characters and the null; longer control text is cut off.
    char text[256] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The controls dialog's side windows keep to its rectangle as a server console's output and profiler
// windows do: one with its top-left corner at the bottom-left corner, one with its right edge at the
// left edge, tops aligned.
void PlaceControlsSides(const RECT& r)
{
    // Only the position changes: the zero sizes passed below are ignored, the stacking order
    // stays, and the dialog keeps the activation while it is dragged.
    constexpr UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    RECT left;
    // The left window's width is needed to put its right edge on the dialog's left edge. At 100
    // wide beside a dialog whose left is 300, it goes to x = 200.
    GetWindowRect(g_left, &left);
    SetWindowPos(g_below, nullptr, r.left, r.bottom, 0, 0, flags);
    SetWindowPos(g_left, nullptr, r.left - (left.right - left.left), r.top, 0, 0, flags);
}

INT_PTR CALLBACK ControlsProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_INITDIALOG:
    {
        // Both side windows are owned by the dialog, so they are destroyed with it and made anew
        // each time it opens. They are created hidden and placed before they are shown, so they
        // never appear at 0,0.
        g_below = CreateWindowEx(WS_EX_TOOLWINDOW, "VexSmokeSide", "Vex display smoke below", WS_POPUP | WS_BORDER, 0,
                                 0, 200, 60, dialog, nullptr, nullptr, nullptr);
        g_left = CreateWindowEx(WS_EX_TOOLWINDOW, "VexSmokeSide", "Vex display smoke left", WS_POPUP | WS_BORDER, 0, 0,
                                100, 160, dialog, nullptr, nullptr, nullptr);
        RECT r;
        GetWindowRect(dialog, &r);
        PlaceControlsSides(r);
        ShowWindow(g_below, SW_SHOWNOACTIVATE);
        ShowWindow(g_left, SW_SHOWNOACTIVATE);
        for (const char* mode : {"Deathmatch", "Team play", "Cooperative"})
            SendDlgItemMessage(dialog, IDC_MODE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(mode));
        // Selecting by message sends no CBN_SELCHANGE, so the initial choice makes no log line.
        SendDlgItemMessage(dialog, IDC_MODE, CB_SETCURSEL, 0, 0);
        for (const char* level : {"Arena", "Canyon", "Docks", "Harbour", "Keep"})
            SendDlgItemMessage(dialog, IDC_LEVELS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(level));
        // The mask names range and page only, so the position fields are ignored. With a range of
        // 0 to 100 and a page of 10, the highest position the thumb reaches is 100 - 10 + 1 = 91.
        SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_PAGE, 0, 100, 10, 0, 0};
        SetScrollInfo(GetDlgItem(dialog, IDC_SCROLL), SB_CTL, &si, TRUE);
        TCITEMA tab = {};
        tab.mask = TCIF_TEXT;
        for (const char* name : {"Rules", "Map"})
        {
            tab.pszText = const_cast<char*>(name);
            // An index past the end appends, so "Rules" becomes tab 0 and "Map" tab 1, the one
            // LogModalWindow measures.
            SendDlgItemMessage(dialog, IDC_TABS, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&tab));
        }
        TVINSERTSTRUCTA tv = {};
        tv.hInsertAfter = TVI_LAST;
        tv.item.mask = TVIF_TEXT;
        tv.item.pszText = const_cast<char*>("Objects");
        // The first insert has a null parent and makes a root item. Its returned handle becomes
        // the parent for the second insert, which puts "Lights" under "Objects".
        tv.hParent = reinterpret_cast<HTREEITEM>(
            SendDlgItemMessage(dialog, IDC_TREE, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&tv)));
        tv.item.pszText = const_cast<char*>("Lights");
        SendDlgItemMessage(dialog, IDC_TREE, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&tv));
        LVCOLUMNA column = {};
        // The masks here and in the item below tell the list which fields are filled in; the
        // others are ignored.
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 80;
        column.pszText = const_cast<char*>("Player");
        SendDlgItemMessage(dialog, IDC_LIST, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<char*>("Ann");
        SendDlgItemMessage(dialog, IDC_LIST, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        // The up-down control takes the maximum in the low word and the minimum in the high word,
        // so this is 1 to 16. The slider's range below has the opposite order, minimum first, and
        // is 0 to 10.
        SendDlgItemMessage(dialog, IDC_SPIN, UDM_SETRANGE, 0, MAKELPARAM(16, 1));
        SendDlgItemMessage(dialog, IDC_SPIN, UDM_SETPOS, 0, MAKELPARAM(4, 0));
        SendDlgItemMessage(dialog, IDC_SLIDER, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
        // No range is set, so the default of 0 to 100 holds and the bar stands at 40 percent.
        SendDlgItemMessage(dialog, IDC_PROGRESS, PBM_SETPOS, 40, 0);
        // TRUE leaves it to the dialog manager to give the focus to the first control that can
        // take it.
        return TRUE;
    }
    case WM_COMMAND:
    {
        // The low word is the control's id, the high word its notification code. BN_CLICKED is 0,
        // which is also what the dialog manager sends for Esc with IDCANCEL, so the keyboard
        // closes the dialog by the same branch as a click.
        const int id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == IDC_NAME && code == EN_CHANGE)
            Log("ctl name %s", ItemText(dialog, IDC_NAME).c_str());
        else if (id == IDC_MODE && code == CBN_SELCHANGE)
        {
            const LRESULT i = SendDlgItemMessage(dialog, IDC_MODE, CB_GETCURSEL, 0, 0);
            char text[64] = {};
            // CB_GETLBTEXT is given no buffer size, so the entries added in WM_INITDIALOG must
            // stay under 64 characters. The same holds for LB_GETTEXT below.
            SendDlgItemMessage(dialog, IDC_MODE, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            Log("ctl mode %s", text);
        }
        else if (id == IDC_FOG && code == BN_CLICKED)
            Log("ctl fog %u", IsDlgButtonChecked(dialog, IDC_FOG));
        else if ((id == IDC_RED || id == IDC_BLUE) && code == BN_CLICKED)
            Log("ctl team %s", IsDlgButtonChecked(dialog, IDC_BLUE) ? "blue" : "red");
        else if (id == IDC_LEVELS && code == LBN_SELCHANGE)
        {
            const LRESULT i = SendDlgItemMessage(dialog, IDC_LEVELS, LB_GETCURSEL, 0, 0);
            char text[64] = {};
            SendDlgItemMessage(dialog, IDC_LEVELS, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            Log("ctl level %s", text);
        }
        else if (id == IDC_COUNT && code == EN_CHANGE)
            Log("ctl count %s", ItemText(dialog, IDC_COUNT).c_str());
        else if ((id == IDOK || id == IDCANCEL) && code == BN_CLICKED)
            EndDialog(dialog, id);
        return TRUE;
    }
    case WM_MOVING:
    {
        // This is the rectangle the dialog is about to take, not the one it has. Placing the side
        // windows from it keeps them level with the dialog during the drag; GetWindowRect would
        // leave them a step behind.
        const RECT* r = reinterpret_cast<const RECT*>(lParam);
        Log("controls moving %ld %ld %ld %ld", r->left, r->top, r->right, r->bottom);
        PlaceControlsSides(*r);
        return TRUE;
    }
    case WM_HSCROLL:
        // lParam is the control that scrolled, and other horizontal scrollers are passed over. The
        // position is asked of the slider because wParam carries it only for some scroll codes.
        if (reinterpret_cast<HWND>(lParam) == GetDlgItem(dialog, IDC_SLIDER))
            Log("ctl slider %d", static_cast<int>(SendDlgItemMessage(dialog, IDC_SLIDER, TBM_GETPOS, 0, 0)));
        return TRUE;
    case WM_NOTIFY:
    {
        const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
        if (nm->idFrom == IDC_TABS && nm->code == TCN_SELCHANGE)
            Log("ctl tab %d", static_cast<int>(SendDlgItemMessage(dialog, IDC_TABS, TCM_GETCURSEL, 0, 0)));
        return TRUE;
    }
    }
    return FALSE;
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_PAINT:
        Fill(hwnd, kFrameColour);
        return 0;
    case WM_MOVING:
    {
        // The rectangle proposed for the next step of the drag. The side window is placed from it
        // with the same gap of 8 as at its creation: a frame from 100 to 580 puts it at x = 588.
        const RECT* r = reinterpret_cast<const RECT*>(lParam);
        Log("frame moving %ld %ld %ld %ld", r->left, r->top, r->right, r->bottom);
        // The side window keeps to the frame's right edge.
        if (g_side)
            SetWindowPos(g_side, nullptr, r->right + 8, r->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    case WM_SIZING:
    {
        const RECT* r = reinterpret_cast<const RECT*>(lParam);
        Log("frame sizing %ld %ld %ld %ld", r->left, r->top, r->right, r->bottom);
        return TRUE;
    }
    case WM_MOVE:
    {
        RECT r;
        // The message's own lParam gives the client area's origin, which lies inside the border
        // and caption, so the outer corner is asked for instead.
        GetWindowRect(hwnd, &r);
        Log("frame move %ld %ld", r.left, r.top); // the window's place, as the desktop shows it
        return 0;
    }
    case WM_ENTERSIZEMOVE:
        Log("frame entersizemove"); // the move or size loop has the capture: moves off the frame reach it
        break;
    case WM_ACTIVATE:
        // 0 is deactivation, 1 activation by other means than the mouse, 2 activation by a click.
        // The break lets DefWindowProc go on to set the keyboard focus.
        Log("frame activate %u", static_cast<unsigned>(LOWORD(wParam)));
        break;
    case WM_MOUSEWHEEL:
        Log("frame wheel %d", GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_CONTEXTMENU:
        // The message's coordinates are already screen coordinates, as TrackPopupMenu expects, so
        // they are not converted.
        ShowMenu(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_ENTERIDLE:
        // wParam tells a menu's loop from a dialog's, and lParam is the window of that loop.
        // Message boxes count as dialogs, and LogModalWindow tells them apart by their controls.
        LogModalWindow(static_cast<UINT>(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_COMMAND:
        Log("menu command %u", static_cast<unsigned>(LOWORD(wParam)));
        return 0;
    case kOpenControls:
    {
        // Disables the frame and runs its own loop until ControlsProc calls EndDialog, whose id
        // comes back here: 1 for OK, 2 for Cancel. A dialog that cannot be created gives -1.
        const INT_PTR result = DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_CONTROLS), hwnd, ControlsProc, 0);
        Log("controls result %d", static_cast<int>(result));
        return 0;
    }
    case WM_DESTROY:
        // Ends the loop in main, since GetMessage returns 0 for the quit message; the 0 given here
        // becomes the exit code.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The classes have no background brush, so nothing is erased before WM_PAINT and each procedure
// has to fill its whole client area. Double-click messages come only to classes registered with
// CS_DBLCLKS.
ATOM Register(const char* name, WNDPROC proc, UINT style = 0)
{
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = plat::SystemCursor(32512); // the arrow (IDC_ARROW)
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

} // namespace

int main(int argc, char** argv)
{
    // The log file replaces stdout only when a name is given. A file that cannot be opened ends
    // the program with code 2 before any window exists.
    if (argc > 1 && !(g_log = std::fopen(argv[1], "w")))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 2;
    }
    Register("VexSmokeFrame", FrameProc);
    Register("VexSmokeText", TextProc, CS_DBLCLKS);
    Register("VexSmokeButton", ButtonProc, CS_DBLCLKS);
    Register("VexSmokeSide", SideProc);

    // Clipping the children keeps the frame's full-area fill from painting over the text box and
    // the button. The frame is created hidden and shown once the other windows exist.
    g_frame = CreateWindowEx(0, "VexSmokeFrame", "Vex display smoke", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100,
                             480, 320, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument is its control id, here 1, and 2 for the button.
    g_text = CreateWindowEx(WS_EX_CLIENTEDGE, "VexSmokeText", "", WS_CHILD | WS_VISIBLE, 20, 20, 300, 40, g_frame,
                            reinterpret_cast<HMENU>(1), nullptr, nullptr);
    g_button = CreateWindowEx(0, "VexSmokeButton", "", WS_CHILD | WS_VISIBLE, 20, 90, 120, 40, g_frame,
                              reinterpret_cast<HMENU>(2), nullptr, nullptr);
    RECT frame;
    GetWindowRect(g_frame, &frame);
    // With the frame as owner, this window stays above it and is destroyed along with it.
    g_side = CreateWindowEx(WS_EX_TOOLWINDOW, "VexSmokeSide", "Vex display smoke side", WS_POPUP | WS_BORDER,
                            frame.right + 8, frame.top, 120, 200, g_frame, nullptr, nullptr, nullptr);
    // Another window, not owned, over part of the frame and active at first: activating the frame
    // must bring the frame above it on the screen too.
    g_other = CreateWindowEx(0, "VexSmokeSide", "Vex display smoke other", WS_POPUP | WS_BORDER, 300, 300, 200, 100,
                             nullptr, nullptr, nullptr, nullptr);
    // The order matters: the unowned window is shown last and with activation, which takes the
    // activation from the frame, while the side window is shown without asking for it.
    ShowWindow(g_frame, SW_SHOW);
    ShowWindow(g_side, SW_SHOWNOACTIVATE);
    ShowWindow(g_other, SW_SHOW);
    // Sends the pending WM_PAINT at once, so these windows have drawn themselves before the loop
    // starts and before "ready" is logged.
    UpdateWindow(g_frame);
    UpdateWindow(g_side);
    UpdateWindow(g_other);

    // Where things are, for the driver: screen rectangles of the frame, its children and the side
    // window, and the colours it should find there.
    auto logRect = [](const char* name, HWND hwnd)
    {
        RECT r;
        GetWindowRect(hwnd, &r);
        Log("rect %s %ld %ld %ld %ld", name, r.left, r.top, r.right, r.bottom);
    };
    logRect("frame", g_frame);
    logRect("text", g_text);
    logRect("button", g_button);
    logRect("side", g_side);
    logRect("other", g_other);
    // The caption and the four colours at the end come from the system's settings, not from this
    // program, so they are looked up as it runs.
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    Log("colour caption %d %d %d", GetRValue(caption), GetGValue(caption), GetBValue(caption));
    Log("colour frame %d %d %d", GetRValue(kFrameColour), GetGValue(kFrameColour), GetBValue(kFrameColour));
    Log("colour button %d %d %d", GetRValue(kButtonColour), GetGValue(kButtonColour), GetBValue(kButtonColour));
    Log("colour pressed %d %d %d", GetRValue(kPressedColour), GetGValue(kPressedColour), GetBValue(kPressedColour));
    Log("colour side %d %d %d", GetRValue(kSideColour), GetGValue(kSideColour), GetBValue(kSideColour));
    Log("colour other %d %d %d", GetRValue(kOtherColour), GetGValue(kOtherColour), GetBValue(kOtherColour));
    for (auto [name, index] : {std::pair{"menu", COLOR_MENU}, std::pair{"highlight", COLOR_HIGHLIGHT},
                               std::pair{"face", COLOR_3DFACE}, std::pair{"window", COLOR_WINDOW}})
    {
        const COLORREF c = GetSysColor(index);
        Log("colour %s %d %d %d", name, GetRValue(c), GetGValue(c), GetBValue(c));
    }
    // Comes after every rectangle and colour, so a reader that waits for it has the whole list.
    // The dialog asked for by the second argument is only posted below, and opens once the loop
    // dispatches it.
    Log("ready");
    if (argc > 2 && std::strcmp(argv[2], "controls") == 0)
        PostMessage(g_frame, kOpenControls, 0, 0);

    MSG msg;
    // Greater than zero stops the loop both on the quit message, which gives 0, and on an error,
    // which gives -1 and would otherwise loop forever.
    while (GetMessage(&msg, nullptr, 0, 0) > 0)
    {
        // Makes the WM_CHAR messages out of key presses; without it TextProc would log keys but
        // receive no typed text.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    Log("exit %d", static_cast<int>(msg.wParam));
    return static_cast<int>(msg.wParam);
}
