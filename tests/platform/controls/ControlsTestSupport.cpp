/*
 * Drives controls inside a parent window that logs their WM_NOTIFY and scroll messages with the
 * virtual time of each. The log also holds two callbacks through which a test can answer: onNotify
 * for notifications, and onMessage for whatever is neither a notification nor a scroll message.
 * SetUp resets the log before it creates the parent, so callbacks are installed by the test
 * afterwards. Colours are read from a top-level window's image, so painting has to be pumped
 * before a pixel is checked.
 */
#include "tests/platform/controls/ControlsTestSupport.h"

#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/Clock.h"
#include "platform/win/UserTesting.h"

#include <cstring>
#include <stdexcept>

namespace ctltest
{

namespace
{

LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    ParentLog& log = Parent();
    if (msg == WM_NOTIFY)
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        Heard h;
        h.msg = msg;
        h.code = hdr->code;
        h.from = hdr->hwndFrom;
        h.id = hdr->idFrom;
        h.at = plat::Clock::NowMs();
        if (hdr->code == UDN_DELTAPOS)
        {
            // NMUPDOWN begins with the NMHDR, so the same pointer serves for both once the code
            // shows which structure was sent.
            auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
            h.iPos = nm->iPos;
            h.iDelta = nm->iDelta;
        }
        log.heard.push_back(h);
        // The callback receives the control's own structure, so it can change fields as well as
        // choose the result. The log keeps the values from before the callback. Without one the
        // answer is 0.
        return log.onNotify ? log.onNotify(hdr) : 0;
    }
    if (msg == WM_HSCROLL || msg == WM_VSCROLL)
    {
        Heard h;
        h.msg = msg;
        h.code = LOWORD(wParam);
        // The cast keeps the sign of the 16-bit position: 0xFFFF is recorded as -1.
        h.pos = short(HIWORD(wParam));
        h.from = reinterpret_cast<HWND>(lParam);
        h.at = plat::Clock::NowMs();
        log.heard.push_back(h);
        return 0;
    }
    // An empty answer lets the message go on to DefWindowProc, so a callback can watch messages
    // without handling them.
    if (log.onMessage)
        if (auto answer = log.onMessage(msg, wParam, lParam)) return *answer;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

uint32_t Pixel(int x, int y, HWND top)
{
    auto image = plat::display::GetWindowImage(top).pixels;
    return plat::SurfacePixel(*image, x, y);
}

COLORREF ToColor(uint32_t p)
{
    return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

} // namespace

ParentLog& Parent()
{
    static ParentLog log;
    return log;
}

std::vector<UINT> ParentLog::Codes(UINT msg) const
{
    std::vector<UINT> codes;
    for (const Heard& h : heard)
        if (h.msg == msg) codes.push_back(h.code);
    return codes;
}

void ControlsTest::SetUp()
{
    plat::Clock::UseVirtual(100000);
    plat::RegisterCurrentThread();
    plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
    WNDCLASSA wc{};
    // Both classes are registered together the first time, so finding the parent's class means the
    // plain one exists too. When it is found, the contents of wc are not used.
    if (!GetClassInfo(nullptr, "CtlTestParent", &wc))
    {
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "CtlTestParent";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        ASSERT_NE(RegisterClass(&wc), 0);
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "CtlTestPlain";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    Parent() = ParentLog{};
    LOGFONTA lf{};
    // A positive height asks for the height of the whole cell, not of the characters alone.
    lf.lfHeight = 16;
    std::strcpy(lf.lfFaceName, "Vex Fixed Test");
    m_font = CreateFontIndirect(&lf);
    plat::input::MoveMouse(0, 0); // away from every control, whatever ran before
    m_parent = CreateWindowEx(0, "CtlTestParent", "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kParentX,
                              kParentY, 400, 300, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(m_parent, nullptr);
    SetActiveWindow(m_parent);
    Pump();
}

void ControlsTest::TearDown()
{
    // A test may already have destroyed the parent itself. The font is deleted only after the
    // windows that may use it are gone.
    if (IsWindow(m_parent)) DestroyWindow(m_parent);
    DeleteObject(m_font);
    plat::SetDeadlockHandler(nullptr);
}

// Adds the child and visible styles itself, so callers pass only the control's own. The control is
// not given m_font; a test that depends on text size has to send WM_SETFONT.
HWND ControlsTest::Child(const char* cls, DWORD style, int x, int y, int cx, int cy, UINT id,
                         const char* text)
{
    HWND h = CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_parent,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(h, nullptr) << cls;
    return h;
}

HWND ControlsTest::PlainChild(int x, int y, int cx, int cy, const char* text)
{
    // Plain children all share the id 200, so tests should tell them apart by window handle.
    return Child("CtlTestPlain", 0, x, y, cx, cy, 200, text);
}

void ControlsTest::Pump()
{
    plat::PumpMessages();
}

COLORREF ControlsTest::At(int x, int y) const
{
    return ToColor(Pixel(x, y, m_parent));
}

COLORREF ControlsTest::WindowAt(HWND top, int x, int y)
{
    return ToColor(Pixel(x, y, top));
}

// Turns a control's client position into the screen coordinates that ClientToScreen gives, which
// include the parent's offset on the screen.
POINT ControlsTest::Screen(HWND hwnd, int x, int y)
{
    POINT pt{x, y};
    ClientToScreen(hwnd, &pt);
    return pt;
}

} // namespace ctltest
