// DefWindowProc: the non-client hit test, cursors, system commands and the modal move/size loop
// driven by synthetic input.
#include "platform/win/UserInteraction.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/UserTestSupport.h"

using namespace usertest;
using Strings = std::vector<std::string>;
namespace input = plat::input;

namespace
{

class DefProc : public UserTest
{
protected:
    // A frame at 100,100 of 400x300: frame 4, caption 19, menu 19.
    HWND Frame(DWORD exStyle = 0)
    {
        return Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr, exStyle, "Spy", 1);
    }
};

RECT Rect(HWND h)
{
    RECT r;
    GetWindowRect(h, &r);
    return r;
}

} // namespace

TEST_F(DefProc, HitTestFollowsTheNonClientModel)
{
    HWND f = Frame();
    struct Case
    {
        int x, y; // relative to the window
        int hit;
    };
    // In a 400x300 window the last column is 399 and the last row 299. A corner reaches along the
    // edge for frame plus caption, 4 + 19 = 23 pixels, so x = 21 on the top edge is still the
    // corner and x = 23 is plain top. The menu bar starts at that same height, which puts y = 30
    // inside it.
    const Case cases[] = {
        {-1, 10, HTNOWHERE},    {0, 150, HTLEFT},          {399, 150, HTRIGHT},  {200, 0, HTTOP},
        {200, 299, HTBOTTOM},   {2, 2, HTTOPLEFT},         {21, 1, HTTOPLEFT},   {23, 1, HTTOP},
        {1, 21, HTTOPLEFT},     {398, 298, HTBOTTOMRIGHT}, {397, 2, HTTOPRIGHT}, {2, 297, HTBOTTOMLEFT},
        {10, 10, HTSYSMENU},    {200, 10, HTCAPTION},      {388, 10, HTCLOSE},   {370, 10, HTMAXBUTTON},
        {354, 10, HTMINBUTTON}, {200, 30, HTMENU},         {200, 100, HTCLIENT},
    };
    // The message carries screen coordinates, so the window's origin of 100,100 is added to each
    // point.
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(f, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 100 + c.y)), c.hit) << c.x << "," << c.y;
    ShowWindow(f, SW_MINIMIZE);
    RECT r = Rect(f);
    // Once minimised, the window answers as caption here. The point is taken from its current
    // rectangle because minimising may move it.
    EXPECT_EQ(SendMessage(f, WM_NCHITTEST, 0, MAKELPARAM(r.left + 5, r.top + 5)), HTCAPTION);
}

TEST_F(DefProc, CursorsComeFromTheClassAndTheFrame)
{
    Frame();
    // Turns each system cursor id into a recognisable handle, 0x100000 plus the id, so the test
    // can tell which cursor was asked for.
    plat::SetSystemCursorProvider(
        [&](LPCSTR id)
        { return reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x100000 + reinterpret_cast<uintptr_t>(id))); });
    const HCURSOR sizeWE = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x100000 + 32644));
    input::MoveMouse(100, 250); // the left border
    plat::PumpMessages();
    EXPECT_EQ(GetCursor(), sizeWE);
    input::MoveMouse(300, 300);
    plat::PumpMessages();
    // This handle lacks the 0x100000 offset, so over the client area the cursor did not come from
    // the provider.
    EXPECT_EQ(GetCursor(), reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x1234)));
}

TEST_F(DefProc, DraggingTheCaptionRunsTheMoveLoopWhoseRectangleTheWindowMayChange)
{
    HWND f = Frame();
    // The loop hands over the proposed rectangle by pointer and uses it as the handler leaves it.
    // OffsetRect shifts both sides, so the size stays the same.
    Log().overrides[{f, WM_MOVING}] = [](HWND, WPARAM, LPARAM l)
    {
        auto* r = reinterpret_cast<RECT*>(l);
        OffsetRect(r, -(r->left % 10), 0); // snap the left edge to tens
        return TRUE;
    };
    input::MoveMouse(300, 110);
    // The move loop runs inside PumpMessages, so the whole drag, release included, is queued
    // before pumping starts.
    input::Press();
    input::MoveMouse(337, 160); // replaced by the next move, as moves waiting in the queue coalesce
    input::MoveMouse(353, 170);
    input::Release();
    // Drops the messages logged while the frame was made. The override stays in force, as the
    // snapped position below shows.
    Log().Clear();
    plat::PumpMessages();
    // The second MOVING has no MOVE after it, because the pointer has not moved on and the snapped
    // rectangle is where the window already stands.
    EXPECT_EQ(Log().Trace({WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_CAPTURECHANGED, WM_ENTERSIZEMOVE, WM_MOVING, WM_MOVE,
                           WM_EXITSIZEMOVE}),
              (Strings{"frame:NCLBUTTONDOWN", "frame:SYSCOMMAND", "frame:ENTERSIZEMOVE", "frame:MOVING", "frame:MOVE",
                       "frame:MOVING", "frame:CAPTURECHANGED", "frame:EXITSIZEMOVE"}));
    const Seen& command =
        *std::find_if(Log().seen.begin(), Log().seen.end(), [](const Seen& s) { return s.msg == WM_SYSCOMMAND; });
    // The system command carries the hit code in its low bits, so dragging by the caption sends
    // SC_MOVE + HTCAPTION rather than plain SC_MOVE.
    EXPECT_EQ(command.wParam, static_cast<WPARAM>(SC_MOVE + HTCAPTION));
    RECT r = Rect(f);
    // The pointer went from 300,110 to 353,170, that is by 53 and 60. This proposes 153,160, and
    // the handler snaps the left edge back to 150.
    EXPECT_EQ(r.left, 150);
    EXPECT_EQ(r.top, 160);
    EXPECT_EQ(r.right - r.left, 400);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DefProc, DraggingACornerSizesWithinTheTrackingLimitsAndEscapeCancels)
{
    HWND f = Frame();
    // The default procedure asks the window for its limits, and this answer sets the smallest size
    // a drag may reach.
    Log().overrides[{f, WM_GETMINMAXINFO}] = [](HWND, WPARAM, LPARAM l)
    {
        reinterpret_cast<MINMAXINFO*>(l)->ptMinTrackSize = POINT{200, 150};
        return 0;
    };
    input::MoveMouse(499, 399); // bottom-right corner
    input::Press();
    // Moves the corner by -309 and -159, which would leave 91x141. Both are below the minimum, so
    // the result is 200x150 with the top left corner fixed.
    input::MoveMouse(190, 240);
    input::Release();
    plat::PumpMessages();
    RECT r = Rect(f);
    EXPECT_EQ(r.right - r.left, 200) << "clamped to the minimum tracking size";
    EXPECT_EQ(r.bottom - r.top, 150);
    EXPECT_EQ(r.left, 100);
    const Seen& sizing =
        *std::find_if(Log().seen.begin(), Log().seen.end(), [](const Seen& s) { return s.msg == WM_SIZING; });
    EXPECT_EQ(sizing.wParam, static_cast<WPARAM>(WMSZ_BOTTOMRIGHT));

    // Escape puts the window back where the loop started.
    input::MoveMouse(r.left + 1, r.top + 150 / 2); // left border
    input::Press();
    // Without the cancel, going from left + 1 to left - 50 would widen the window by 51 pixels.
    input::MoveMouse(r.left - 50, r.top + 70);
    input::Key(VK_ESCAPE);
    input::Release();
    plat::PumpMessages();
    RECT after = Rect(f);
    // The rectangle to return to is the 200x150 one left by the first drag, not the one the frame
    // was created with.
    EXPECT_TRUE(EqualRect(&after, &r));
}

TEST_F(DefProc, CaptionButtonsActWhenReleasedOverThemAndSystemCommandsWork)
{
    HWND f = Frame();
    // The offsets 370,10 and, further down, 388,10 are the points the hit test reports as the
    // maximise and close buttons.
    input::Click(100 + 370, 110); // maximise
    plat::PumpMessages();
    EXPECT_TRUE(IsZoomed(f));
    SendMessage(f, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(f));
    SendMessage(f, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(f));
    SendMessage(f, WM_SYSCOMMAND, SC_RESTORE, 0);

    // Pressed on close but released elsewhere: nothing happens.
    input::MoveMouse(100 + 388, 110);
    input::Press();
    // This point lies in the client area, so the button is let go outside the close button.
    input::MoveMouse(200, 200);
    input::Release();
    plat::PumpMessages();
    EXPECT_TRUE(IsWindow(f));
    Log().Clear();
    input::Wait(1000); // not a double-click on the button
    input::Click(100 + 388, 110);
    plat::PumpMessages();
    // The click does not destroy the window directly: it becomes a system command, which sends
    // WM_CLOSE, whose default handling destroys the window.
    EXPECT_EQ(Log().Trace({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
              (Strings{"frame:SYSCOMMAND", "frame:CLOSE", "frame:DESTROY"}));
    EXPECT_FALSE(IsWindow(f));
}

TEST_F(DefProc, EraseAndControlColoursUseTheHooksAndSystemBrushes)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = SpyProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "Brushed";
    RegisterClass(&wc);
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10, nullptr, 0, "Brushed");
    HBRUSH erasedWith = nullptr;
    // Starts from the hooks already installed and replaces only one, so the others keep working.
    plat::PaintHooks hooks = plat::GetPaintHooks();
    hooks.eraseBackground = [&](HWND, HDC, HBRUSH b)
    {
        erasedWith = b;
        return TRUE;
    };
    plat::SetPaintHooks(hooks);
    EXPECT_EQ(SendMessage(w, WM_ERASEBKGND, 0, 0), TRUE);
    EXPECT_EQ(erasedWith, GetSysColorBrush(COLOR_WINDOW)) << "a colour index + 1 stands for its system brush";
    EXPECT_EQ(SendMessage(w, WM_CTLCOLOREDIT, 0, 0), reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
    EXPECT_EQ(SendMessage(w, WM_CTLCOLORBTN, 0, 0), reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE)));
    // If both colours shared one brush, the two checks above could not tell the edit colour from
    // the button colour.
    EXPECT_NE(GetSysColorBrush(COLOR_WINDOW), GetSysColorBrush(COLOR_3DFACE));
}

TEST_F(DefProc, SystemMenuAtTheCursorSendsTheChosenSystemCommand)
{
    namespace ia = plat::interaction;
    struct Case
    {
        const char* name;
        DWORD style;
        UINT choice; // queued; 0 closes the menu without a choice
        bool tracked;
        Strings commands;
    };
    // 61472 is SC_MINIMIZE in decimal. Choosing a greyed item still counts as a shown menu but
    // sends no command, while a frame without WS_SYSMENU shows no menu at all.
    const Case cases[] = {
        {"minimise chosen", WS_OVERLAPPEDWINDOW, SC_MINIMIZE, true, {"61472"}},
        {"closed without a choice", WS_OVERLAPPEDWINDOW, 0, true, {}},
        {"restore is greyed on a normal frame", WS_OVERLAPPEDWINDOW, SC_RESTORE, true, {}},
        {"no system menu", WS_OVERLAPPED | WS_CAPTION, SC_CLOSE, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HWND f = Make("frame", c.style | WS_VISIBLE, 100, 100, 400, 300);
        ia::ClearAnswers();
        ia::ClearRecords();
        // The choice is queued first because the menu opens and closes within the SendMessage
        // below.
        ia::PushPopupMenuChoice(c.choice);
        Log().Clear();
        SendMessage(f, 0x0313, reinterpret_cast<WPARAM>(f), MAKELPARAM(150, 112));
        Strings commands;
        for (const Seen& seen : Log().seen)
            if (seen.hwnd == f && seen.msg == WM_SYSCOMMAND)
                commands.push_back(std::to_string(seen.wParam));
        EXPECT_EQ(commands, c.commands);
        const std::vector<ia::Record> records = ia::Records();
        // Must stop the test on a mismatch, since the first record is indexed next.
        ASSERT_EQ(records.size(), c.tracked ? 1u : 0u);
        if (c.tracked)
        {
            EXPECT_EQ(records[0].kind, ia::Kind::PopupMenu);
            EXPECT_EQ(records[0].owner, f);
            // The menu opens at the screen point passed in the message, and the record keeps that
            // point as its caption.
            EXPECT_EQ(records[0].caption, "150,112");
        }
        // When no menu opens, the queued choice is never used up, and without this it would linger
        // after the last case.
        ia::ClearAnswers();
        DestroyWindow(f);
    }
}
