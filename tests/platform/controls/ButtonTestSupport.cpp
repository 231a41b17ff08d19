/*
 * Runs a parent window whose procedure appends what its controls send to lists shared by the whole
 * file, and a fixture that reads those lists. SetUp starts the clock, creates the parent and
 * clears the lists last, so a test sees only what it causes itself. Clicks go in as mouse input at
 * screen positions, while Render asks a control to paint into a bitmap directly.
 */
#include "tests/platform/controls/ButtonTestSupport.h"

#include "platform/controls/ButtonApi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/win/Clock.h"
#include "platform/win/UserTesting.h"

#include <stdexcept>

namespace buttontest {
namespace {

std::vector<Notification> g_notifications;
std::vector<UINT> g_checks;
std::vector<DrawItem> g_drawItems;

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A control's notification carries its window in lParam. Commands from menus and accelerators
    // have zero there and go on to DefWindowProc.
    if (msg == WM_COMMAND && lParam) {
        g_notifications.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        // Asked while the control is still waiting for the notification to return, so it shows
        // whether the check changed before or after notifying. Entries match g_notifications by
        // index unless a notification arrives during this call.
        g_checks.push_back(UINT(SendMessage(reinterpret_cast<HWND>(lParam), BM_GETCHECK, 0, 0)));
        return 0;
    }
    if (msg == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        g_drawItems.push_back({dis->CtlType, dis->CtlID, dis->itemState});
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dis->hDC, &dis->rcItem, green);
        DeleteObject(green);
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void ControlTest::SetUp()
{
    plat::Clock::UseVirtual(100000);
    plat::RegisterCurrentThread();
    plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
    WNDCLASSA wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ParentProc;
    wc.lpszClassName = "ControlParent";
    RegisterClass(&wc);
    m_parent = CreateWindowEx(0, "ControlParent", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                              400, 300, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(m_parent);
    plat::PumpMessages();
    Clear();
}

void ControlTest::TearDown()
{
    DestroyWindow(m_parent);
    plat::SetDeadlockHandler(nullptr);
}

std::vector<Notification> ControlTest::Notifications() const
{
    return g_notifications;
}

std::vector<UINT> ControlTest::CheckSeenAtNotification() const
{
    return g_checks;
}

std::vector<DrawItem> ControlTest::DrawItems() const
{
    return g_drawItems;
}

void ControlTest::Clear()
{
    g_drawItems.clear();
    g_notifications.clear();
    g_checks.clear();
}

POINT ControlTest::CentreOf(HWND hwnd) const
{
    RECT r;
    GetWindowRect(hwnd, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Pumps after the click, so notifications from the messages it queued are recorded on return.
void ControlTest::ClickOn(HWND hwnd)
{
    POINT c = CentreOf(hwnd);
    plat::input::Click(c.x, c.y);
    plat::PumpMessages();
}

Image ControlTest::Render(HWND hwnd) const
{
    RECT rc;
    GetClientRect(hwnd, &rc);
    Image img;
    img.width = rc.right;
    img.height = rc.bottom;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, img.width, img.height);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // Goes row by row, matching the y * width + x index in Image::At.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.pixels.push_back(GetPixel(dc, x, y));
    // The bitmap must leave the DC before it can be deleted.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return img;
}

} // namespace buttontest
