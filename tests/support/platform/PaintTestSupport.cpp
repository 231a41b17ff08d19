/*
 * Keeps one shared record of what the probe windows were sent and how each one paints. Make enters
 * a window's name and Fill its painter; ProbeProc looks both up by handle as messages arrive.
 * SetUp replaces the whole record, so windows and painters have to be added after it.
 */
#include "tests/support/platform/PaintTestSupport.h"

#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/WinUser.h"
#include "tests/support/platform/Pixels.h"

namespace painttest
{

LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Probe& p = P();
    switch (msg)
    {
    case WM_PAINT:
    {
        // Make stores the name only once CreateWindowEx has returned, so a message logged during
        // creation has an empty name before the colon.
        p.log.push_back(p.names[hwnd] + ":paint");
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (auto it = p.painters.find(hwnd); it != p.painters.end())
            it->second(hdc, ps);
        // Copied for the test to inspect later; its hdc is no longer valid after EndPaint.
        p.lastPaint[hwnd] = ps;
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        p.log.push_back(p.names[hwnd] + ":erase");
        break;
    case WM_NCPAINT:
        p.log.push_back(p.names[hwnd] + ":ncpaint");
        break;
    case WM_PRINTCLIENT:
        // The painter gets an empty PAINTSTRUCT here, so one that relies on rcPaint draws nothing
        // when printed.
        if (auto it = p.painters.find(hwnd); it != p.painters.end())
            it->second(reinterpret_cast<HDC>(wParam), PAINTSTRUCT{});
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

Probe& P()
{
    static Probe p;
    return p;
}

void PaintTest::SetUp()
{
    plat::Clock::UseVirtual(100000);
    plat::RegisterCurrentThread();
    WNDCLASSA wc{};
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = "Probe";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    // An earlier case of the program registered it (its windows are gone now): register afresh.
    UnregisterClass("Probe", nullptr);
    ASSERT_NE(RegisterClass(&wc), 0);
    P() = Probe{};
}

HWND PaintTest::Make(const std::string& name, DWORD style, int x, int y, int cx, int cy, HWND parent, DWORD exStyle)
{
    HWND h = CreateWindowEx(exStyle, "Probe", name.c_str(), style, x, y, cx, cy, parent, nullptr, nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    P().names[h] = name;
    return h;
}

void PaintTest::Drain(bool keepLog)
{
    MSG m;
    // The loop ends because ProbeProc validates each window through BeginPaint; a window left
    // invalid would bring WM_PAINT back without end.
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&m);
    if (!keepLog)
        P().log.clear();
}

void PaintTest::Fill(HWND hwnd, COLORREF c)
{
    P().painters[hwnd] = [c](HDC hdc, const PAINTSTRUCT&)
    {
        HBRUSH b = CreateSolidBrush(c);
        // Covers 1000 pixels each way from the DC's origin; anything beyond that stays unfilled.
        RECT r{-1000, -1000, 1000, 1000};
        FillRect(hdc, &r, b);
        DeleteObject(b);
    };
}

COLORREF PaintTest::At(HWND top, int x, int y)
{
    return vextest::FramePixel(top, x, y);
}

COLORREF PaintTest::ScreenAt(int x, int y)
{
    const uint32_t p = plat::SurfacePixel(*plat::ScreenSurface(), x, y);
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

} // namespace painttest
