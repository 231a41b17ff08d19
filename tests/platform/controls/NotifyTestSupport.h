// Shared by the tests of the common controls that notify with WM_NOTIFY: a parent window that records the notifications its controls send
// (and answers them as a test asks), a fixture on the virtual clock whose deadlock report throws,
// and helpers for input at client points and for reading painted pixels.
#pragma once
#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/Clock.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace notifytest {

// One WM_NOTIFY (or WM_COMMAND, with code = the notification code) as the parent saw it.
struct Note {
    UINT code;
    HWND from;
    UINT_PTR id;
    WPARAM wParam; // WM_NOTIFY's wParam: must equal id
    std::string detail; // what the test's observer wrote down
};

struct Sink {
    std::vector<Note> notes;
    std::vector<DRAWITEMSTRUCT> draws; // WM_DRAWITEM requests, answered TRUE
    // Per code: writes down what matters of the structure and answers (0 by default).
    std::map<UINT, std::function<LRESULT(NMHDR*, std::string&)>> answers;
    // Codes left out of the record (e.g. NM_CUSTOMDRAW, which every paint sends).
    std::vector<UINT> ignored{NM_CUSTOMDRAW};
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Note& n : notes)
            codes.push_back(n.code);
        return codes;
    }
    std::vector<std::string> Details() const
    {
        std::vector<std::string> d;
        for (const Note& n : notes)
            d.push_back(n.detail);
        return d;
    }
    const Note* Find(UINT code) const
    {
        for (const Note& n : notes)
            if (n.code == code)
                return &n;
        return nullptr;
    }
};

inline Sink& TheSink()
{
    static Sink sink;
    return sink;
}

inline LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Sink& s = TheSink();
    if (msg == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        Note note{hdr->code, hdr->hwndFrom, hdr->idFrom, wParam, {}};
        LRESULT answer = 0;
        if (auto it = s.answers.find(hdr->code); it != s.answers.end())
            answer = it->second(hdr, note.detail);
        if (std::find(s.ignored.begin(), s.ignored.end(), hdr->code) == s.ignored.end())
            s.notes.push_back(note);
        return answer;
    }
    if (msg == WM_DRAWITEM) {
        s.draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class NotifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::Clock::UseVirtual(100000);
        plat::RegisterCurrentThread();
        plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = SinkProc;
        wc.lpszClassName = "NotifySink";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        WNDCLASSA known{};
        if (!GetClassInfo(nullptr, "NotifySink", &known)) {
            ASSERT_NE(RegisterClass(&wc), 0);
        }
        TheSink() = Sink{};
        m_parent = CreateWindowEx(0, "NotifySink", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(m_parent, nullptr);
    }
    void TearDown() override
    {
        if (IsWindow(m_parent))
            DestroyWindow(m_parent);
        plat::SetDeadlockHandler(nullptr);
    }

    HWND Child(const char* cls, DWORD style, int x, int y, int cx, int cy, UINT id = 100, DWORD exStyle = 0)
    {
        return CreateWindowEx(exStyle, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, m_parent,
                              reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
    }
    static Sink& S() { return TheSink(); }
    static void Pump() { plat::PumpMessages(); }

    // Input at a point in hwnd's client coordinates.
    static POINT Screen(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    // Each press waits out the double-click time first, so that separate clicks stay separate.
    static void Click(HWND hwnd, int x, int y, plat::input::Button b = plat::input::Button::Left)
    {
        plat::input::Wait(GetDoubleClickTime() + 1);
        POINT p = Screen(hwnd, x, y);
        plat::input::Click(p.x, p.y, b);
        Pump();
    }
    static void DoubleClick(HWND hwnd, int x, int y)
    {
        plat::input::Wait(GetDoubleClickTime() + 1);
        POINT p = Screen(hwnd, x, y);
        plat::input::DoubleClick(p.x, p.y);
        Pump();
    }
    // Press at a screen point, move by (dx, dy), release.
    static void Drag(POINT from, int dx, int dy, plat::input::Button b = plat::input::Button::Left)
    {
        plat::input::Wait(GetDoubleClickTime() + 1);
        plat::input::MoveMouse(from.x, from.y);
        plat::input::Press(b);
        plat::input::MoveMouse(from.x + dx, from.y + dy);
        plat::input::Release(b);
        Pump();
    }
    static void Key(UINT vk)
    {
        plat::input::Key(vk);
        Pump();
    }

    // The painted colour at a point of hwnd's client area, after everything pending was painted.
    static COLORREF Pixel(HWND hwnd, int x, int y)
    {
        Pump();
        HWND top = GetAncestor(hwnd, GA_ROOT);
        POINT p{x, y};
        MapWindowPoints(hwnd, top, &p, 1);
        RECT wr;
        GetWindowRect(top, &wr);
        POINT origin{0, 0};
        ClientToScreen(top, &origin);
        auto image = plat::display::GetWindowImage(top).pixels;
        uint32_t px = plat::SurfacePixel(*image, p.x + origin.x - wr.left, p.y + origin.y - wr.top);
        return RGB(px >> 16 & 0xFF, px >> 8 & 0xFF, px & 0xFF);
    }

    HWND m_parent = nullptr;
};

} // namespace notifytest
