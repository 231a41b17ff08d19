/*
 * Converts window positions to screen points, hands them to plat::input and then empties the
 * message queue, so a test can check the effects straight after the call.
 */
#include "tests/support/platform/Input.h"

namespace vextest
{

POINT ScreenPoint(HWND hwnd, int x, int y)
{
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    return p;
}

POINT CentreOf(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Pump()
{
    plat::PumpMessages();
}

void PumpDialog(HWND dialog)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        // The dialog is tested again for each message, since one dispatched earlier may have
        // destroyed it. A message that IsDialogMessage has handled must not be dispatched a second
        // time.
        if (IsWindow(dialog) && IsDialogMessage(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void ClickAt(HWND hwnd, int x, int y, plat::input::Button b)
{
    // One millisecond over the limit, so a press cannot pair with the previous click.
    plat::input::Wait(GetDoubleClickTime() + 1);
    const POINT p = ScreenPoint(hwnd, x, y);
    plat::input::Click(p.x, p.y, b);
    Pump();
}

void DoubleClickAt(HWND hwnd, int x, int y)
{
    plat::input::Wait(GetDoubleClickTime() + 1);
    const POINT p = ScreenPoint(hwnd, x, y);
    plat::input::DoubleClick(p.x, p.y);
    Pump();
}

void Drag(POINT from, int dx, int dy, plat::input::Button b)
{
    plat::input::Wait(GetDoubleClickTime() + 1);
    plat::input::MoveMouse(from.x, from.y);
    plat::input::Press(b);
    // Moved between press and release, so the motion happens with the button held.
    plat::input::MoveMouse(from.x + dx, from.y + dy);
    plat::input::Release(b);
    Pump();
}

void ClickCentre(HWND hwnd)
{
    const POINT c = CentreOf(hwnd);
    plat::input::Click(c.x, c.y);
    Pump();
}

void PressKey(UINT vk)
{
    plat::input::Key(vk);
    Pump();
}

} // namespace vextest
