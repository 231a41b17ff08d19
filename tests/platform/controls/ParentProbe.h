// A parent window for control tests: it records the notifications its children send (WM_COMMAND,
// WM_HSCROLL, WM_VSCROLL) in order, lets a test answer any message, and reads back pixels.
#pragma once
#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/Clock.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace controltest {

struct Note {
    HWND from = nullptr; // the control (lParam), or the window itself for its own scroll bars
    UINT msg = 0;
    int code = 0; // WM_COMMAND: the notification code; WM_xSCROLL: the SB_ request
    int value = 0; // WM_COMMAND: the control id; WM_xSCROLL: the position in the high word
};

struct Probe {
    std::vector<Note> notes;
    // Answers replacing DefWindowProc, by message; they see every window of the class.
    std::map<UINT, std::function<std::optional<LRESULT>(HWND, WPARAM, LPARAM)>> answers;
};
inline Probe& P()
{
    static Probe p;
    return p;
}

inline LRESULT CALLBACK ProbeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND)
        P().notes.push_back(Note{reinterpret_cast<HWND>(lParam), msg, HIWORD(wParam), LOWORD(wParam)});
    else if (msg == WM_HSCROLL || msg == WM_VSCROLL)
        P().notes.push_back(Note{lParam ? reinterpret_cast<HWND>(lParam) : hwnd, msg, LOWORD(wParam), short(HIWORD(wParam))});
    if (auto it = P().answers.find(msg); it != P().answers.end())
        if (auto r = it->second(hwnd, wParam, lParam))
            return *r;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::Clock::UseVirtual(100000);
        plat::RegisterCurrentThread();
        plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
        WNDCLASSA wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ProbeProc;
        wc.lpszClassName = "Probe";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        ASSERT_NE(RegisterClass(&wc), 0);
        P() = Probe{};
        parent = CreateWindowEx(0, "Probe", "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 30, 400, 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        plat::PumpMessages();
    }
    void TearDown() override { plat::SetDeadlockHandler(nullptr); }

    HWND Child(const char* cls, DWORD style, int x, int y, int cx, int cy, int id, const char* text = "", DWORD exStyle = 0)
    {
        HWND h = CreateWindowEx(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr,
                                nullptr);
        EXPECT_NE(h, nullptr);
        return h;
    }
    // The notes of one message kind, in order.
    static std::vector<Note> Notes(UINT msg)
    {
        std::vector<Note> out;
        for (const Note& n : P().notes)
            if (n.msg == msg)
                out.push_back(n);
        return out;
    }
    static std::vector<int> Codes(UINT msg)
    {
        std::vector<int> out;
        for (const Note& n : Notes(msg))
            out.push_back(n.code);
        return out;
    }
    // A point of a window's client area, in screen coordinates.
    static POINT Screen(HWND hwnd, int x, int y)
    {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        return p;
    }
    // The colour of a pixel of a window's client area, as its top-level window's image shows it.
    static COLORREF Pixel(HWND hwnd, int x, int y)
    {
        POINT p = Screen(hwnd, x, y);
        HWND top = GetAncestor(hwnd, GA_ROOT);
        RECT r;
        GetWindowRect(top, &r);
        const uint32_t v = plat::SurfacePixel(*plat::display::GetWindowImage(top).pixels, p.x - r.left, p.y - r.top);
        return RGB(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
    }
    // The same for a point in window coordinates (the frame included).
    static COLORREF WindowPixel(HWND hwnd, int x, int y)
    {
        RECT w, top;
        GetWindowRect(hwnd, &w);
        GetWindowRect(GetAncestor(hwnd, GA_ROOT), &top);
        const uint32_t v = plat::SurfacePixel(*plat::display::GetWindowImage(GetAncestor(hwnd, GA_ROOT)).pixels, w.left - top.left + x, w.top - top.top + y);
        return RGB(v >> 16 & 0xFF, v >> 8 & 0xFF, v & 0xFF);
    }

    HWND parent = nullptr;
};

} // namespace controltest
