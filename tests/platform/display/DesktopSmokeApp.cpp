// A small program of the platform for the desktop smoke test: a captioned frame with a text box and
// a button as children, and an owned side window that follows the frame while it moves. It logs
// what it receives, one event a line, to the file named by its first argument (stdout without one),
// so that the test driving it from outside can tell what arrived and how often.
#include "platform/gdi/WinGdi.h"
#include "platform/win/Win.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Main sets this before it creates a window, because window procedures can log while
// CreateWindowEx is still running.
FILE* g_log = stdout;
// Each handle stays null until its CreateWindowEx returns, while messages may already arrive; code
// that compares or uses them has to allow for that.
HWND g_frame, g_text, g_button, g_side, g_other;
std::string g_typed;
// Set by the first press and not cleared on release, so the button keeps its pressed colour from
// then on.
bool g_pressed = false;

// The colours the test looks for on the screen.
constexpr COLORREF kFrameColour = RGB(40, 90, 160);
// Main logs the other five colours but not this one.
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr COLORREF kButtonColour = RGB(200, 0, 0);
constexpr COLORREF kPressedColour = RGB(0, 160, 0);
constexpr COLORREF kSideColour = RGB(240, 200, 0);
constexpr COLORREF kOtherColour = RGB(128, 128, 128);

// Takes printf arguments and adds the newline itself. The flush makes each line readable from
// outside while the program is still running.
void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vfprintf(g_log, format, args);
    va_end(args);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

// Belongs in WM_PAINT handling only: BeginPaint validates the update region, and without that
// WM_PAINT would keep coming back.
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
        // Keeps the background just filled visible behind the letters.
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        TextOut(dc, 4, 4, g_typed.c_str(), static_cast<int>(g_typed.size()));
    }
    EndPaint(hwnd, &ps);
}

// Unpacks the key data of lParam: bits 16 to 23 hold the scan code and bit 24 the extended flag.
// For the right Ctrl key, 0x011D0001 gives scan=1D extended=1.
void LogKey(const char* name, WPARAM wParam, LPARAM lParam)
{
    Log("text %s vk=%02X scan=%02X extended=%d", name, static_cast<unsigned>(wParam),
        static_cast<unsigned>((lParam >> 16) & 0xFF), static_cast<int>((lParam >> 24) & 1));
}

void Copy()
{
    if (!OpenClipboard(g_text)) return;
    // Emptying also makes g_text the clipboard's owner, so it has to come after opening and before
    // the data is set.
    EmptyClipboard();
    // The clipboard wants a movable block. The extra byte is for the terminator that CF_TEXT
    // needs: "abc" takes 4 bytes.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, g_typed.size() + 1);
    std::memcpy(GlobalLock(h), g_typed.c_str(), g_typed.size() + 1);
    GlobalUnlock(h);
    // Once this succeeds the system owns the block, so it isn't freed here.
    SetClipboardData(CF_TEXT, h);
    CloseClipboard();
    Log("text copy %s", g_typed.c_str());
}

void Paste()
{
    if (!OpenClipboard(g_text)) return;
    std::string text;
    // Without text on the clipboard the string stays empty: nothing is appended, but the paste is
    // still logged.
    if (HANDLE h = GetClipboardData(CF_TEXT))
    {
        // The block belongs to the clipboard, so the text is copied out before the unlock and the
        // close, and the handle isn't freed.
        text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    CloseClipboard();
    g_typed += text;
    InvalidateRect(g_text, nullptr, TRUE);
    Log("text paste %s", text.c_str());
}

// Messages that return 0 end here; those that break are logged and then still get their default
// handling.
LRESULT CALLBACK TextProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_PAINT:
        Fill(hwnd, kTextColour);
        return 0;
    case WM_LBUTTONDOWN:
        // WM_SETFOCUS is sent from inside this call, so when the focus changes "text setfocus" is
        // logged before "text click".
        SetFocus(hwnd);
        Log("text click %d %d", GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_SETFOCUS:
        Log("text setfocus");
        return 0;
    case WM_KEYDOWN:
        LogKey("keydown", wParam, lParam);
        // GetKeyState sets the high bit of a short for a key that is down, hence the test for a
        // negative value. The keydown line always precedes the copy line.
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'C') Copy();
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'V') Paste();
        return 0;
    case WM_KEYUP:
        LogKey("keyup", wParam, lParam);
        return 0;
    // Default handling must follow, since it turns Alt combinations into system commands such as
    // closing the window on Alt+F4.
    case WM_SYSKEYDOWN:
        LogKey("syskeydown", wParam, lParam);
        break;
    case WM_SYSKEYUP:
        LogKey("syskeyup", wParam, lParam);
        break;
    case WM_CHAR:
        Log("text char %u", static_cast<unsigned>(wParam));
        // Ctrl+C and Ctrl+V also arrive here, as 3 and 22. They are logged but fall below 32, so
        // they leave the text alone, as does a backspace on empty text.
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
        Log("text wheel %d", GET_WHEEL_DELTA_WPARAM(wParam));
        // Returning here keeps DefWindowProc from passing the wheel on to the frame, which would
        // log it a second time.
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
    switch (msg)
    {
    case WM_PAINT:
        Fill(hwnd, g_pressed ? kPressedColour : kButtonColour);
        return 0;
    case WM_LBUTTONDOWN:
        // With the capture, moves and the release still arrive when the pointer leaves the button;
        // x and y may then be negative or beyond its size.
        SetCapture(hwnd);
        g_pressed = true;
        InvalidateRect(hwnd, nullptr, TRUE);
        Log("button down %d %d", x, y);
        return 0;
    // The class has CS_DBLCLKS, so the second press of a double click comes as this message in
    // place of WM_LBUTTONDOWN: down, up, dblclk, up.
    case WM_LBUTTONDBLCLK:
        Log("button dblclk %d %d", x, y);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == hwnd) Log("button capturedmove %d %d", x, y);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        Log("button up %d %d", x, y);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK SideProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_PAINT)
    {
        // Both popup windows share this class, so the handle decides the colour.
        Fill(hwnd, hwnd == g_side ? kSideColour : kOtherColour);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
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
        // During a drag lParam points to the proposed window rectangle in screen coordinates. A
        // right edge at 580 puts the side window at x 588.
        const RECT* r = reinterpret_cast<const RECT*>(lParam);
        Log("frame moving %ld %ld %ld %ld", r->left, r->top, r->right, r->bottom);
        // The side window keeps to the frame's right edge.
        if (g_side)
            SetWindowPos(g_side, nullptr, r->right + 8, r->top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    case WM_MOVE:
    {
        RECT r;
        // The lParam of WM_MOVE gives the client area's origin, so the outer rectangle is asked
        // for instead.
        GetWindowRect(hwnd, &r);
        Log("frame move %ld %ld", r.left, r.top); // the window's place, as the desktop shows it
        return 0;
    }
    case WM_ACTIVATE:
        Log("frame activate %u", static_cast<unsigned>(LOWORD(wParam)));
        // Default handling gives the frame the keyboard focus when it is activated.
        break;
    case WM_MOUSEWHEEL:
        Log("frame wheel %d", GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    case WM_DESTROY:
        // Ends the loop in main, even though g_other isn't owned by the frame and may still exist.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

ATOM Register(const char* name, WNDPROC proc, UINT style = 0)
{
    // Zeroed fields leave the class without a background brush, so Fill has to cover the whole
    // client area.
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    return RegisterClass(&wc);
}

} // namespace

int main(int argc, char** argv)
{
    // The assignment happens only when an argument is given; otherwise g_log stays stdout.
    if (argc > 1 && !(g_log = std::fopen(argv[1], "w")))
    {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 2;
    }
    Register("VexSmokeFrame", FrameProc);
    Register("VexSmokeText", TextProc, CS_DBLCLKS);
    Register("VexSmokeButton", ButtonProc, CS_DBLCLKS);
    Register("VexSmokeSide", SideProc);

    // WS_CLIPCHILDREN stops the frame's own Fill from painting over the text box and the button.
    // The frame is created hidden and shown once all windows exist.
    g_frame = CreateWindowEx(0, "VexSmokeFrame", "Vex display smoke", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                             100, 100, 480, 320, nullptr, nullptr, nullptr, nullptr);
    g_text = CreateWindowEx(WS_EX_CLIENTEDGE, "VexSmokeText", "", WS_CHILD | WS_VISIBLE, 20, 20, 300, 40,
                            g_frame, reinterpret_cast<HMENU>(1), nullptr, nullptr);
    // For a child window the menu argument carries its identifier, here 2.
    g_button = CreateWindowEx(0, "VexSmokeButton", "", WS_CHILD | WS_VISIBLE, 20, 90, 120, 40, g_frame,
                              reinterpret_cast<HMENU>(2), nullptr, nullptr);
    RECT frame;
    // The side window starts with the same gap of 8 that WM_MOVING keeps: a frame at 100 with
    // width 480 ends at 580, so it starts at 588.
    GetWindowRect(g_frame, &frame);
    g_side = CreateWindowEx(WS_EX_TOOLWINDOW, "VexSmokeSide", "Vex display smoke side", WS_POPUP | WS_BORDER,
                            frame.right + 8, frame.top, 120, 200, g_frame, nullptr, nullptr, nullptr);
    // Another window, not owned, over part of the frame and active at first: activating the frame
    // must bring the frame above it on the screen too.
    g_other = CreateWindowEx(0, "VexSmokeSide", "Vex display smoke other", WS_POPUP | WS_BORDER, 300, 300,
                             200, 100, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(g_frame, SW_SHOW);
    ShowWindow(g_side, SW_SHOWNOACTIVATE);
    ShowWindow(g_other, SW_SHOW);
    // UpdateWindow sends a pending WM_PAINT at once, so the windows have painted before "ready" is
    // logged.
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
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    Log("colour caption %d %d %d", GetRValue(caption), GetGValue(caption), GetBValue(caption));
    Log("colour frame %d %d %d", GetRValue(kFrameColour), GetGValue(kFrameColour), GetBValue(kFrameColour));
    Log("colour button %d %d %d", GetRValue(kButtonColour), GetGValue(kButtonColour),
        GetBValue(kButtonColour));
    Log("colour pressed %d %d %d", GetRValue(kPressedColour), GetGValue(kPressedColour),
        GetBValue(kPressedColour));
    Log("colour side %d %d %d", GetRValue(kSideColour), GetGValue(kSideColour), GetBValue(kSideColour));
    Log("colour other %d %d %d", GetRValue(kOtherColour), GetGValue(kOtherColour), GetBValue(kOtherColour));
    // Comes after all rectangles and colours, so whoever reads this line already has them.
    Log("ready");

    MSG msg;
    // GetMessage returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessage(&msg, nullptr, 0, 0) > 0)
    {
        // Produces the WM_CHAR and WM_SYSCHAR messages that TextProc logs.
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    Log("exit %d", static_cast<int>(msg.wParam));
    return static_cast<int>(msg.wParam);
}
