// Shared by the common controls' tests: a parent window that records the notifications and scroll
// messages its children send (and may answer them), on the virtual clock, with pixel reading.
#pragma once

#include "platform/win/Win.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Rectangles compare and print as values in these tests.
inline bool operator==(const RECT& a, const RECT& b)
{
    return EqualRect(&a, &b) != FALSE;
}
inline void PrintTo(const RECT& r, std::ostream* os)
{
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace ctltest
{

// One message the parent received from a child.
struct Heard
{
    UINT msg = 0;  // WM_NOTIFY, WM_HSCROLL or WM_VSCROLL
    UINT code = 0; // NMHDR::code, or the scroll code
    HWND from = nullptr;
    UINT_PTR id = 0; // NMHDR::idFrom (WM_NOTIFY)
    int pos = 0;     // the scroll message's position
    int iPos = 0;    // NMUPDOWN's fields
    int iDelta = 0;
    uint64_t at = 0; // on the platform clock
};

struct ParentLog
{
    std::vector<Heard> heard;
    // Answers WM_NOTIFY (after recording); default 0.
    std::function<LRESULT(NMHDR*)> onNotify;
    // Sees every other message first (WM_DRAWITEM...); an answer replaces DefWindowProc's.
    std::function<std::optional<LRESULT>(UINT, WPARAM, LPARAM)> onMessage;
    void Clear() { heard.clear(); }
    std::vector<UINT> Codes(UINT msg = WM_NOTIFY) const;
};

ParentLog& Parent();

class ControlsTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A visible child of the parent window (at client coordinates x, y).
    HWND Child(const char* cls, DWORD style, int x, int y, int cx, int cy, UINT id = 100,
               const char* text = "");
    // A window that answers everything through DefWindowProc (a buddy standing in for an edit).
    HWND PlainChild(int x, int y, int cx, int cy, const char* text = "");
    // Runs everything queued (WM_PAINT included).
    static void Pump();
    // The colour at a point of the parent's client area (the parent is a frameless popup).
    COLORREF At(int x, int y) const;
    // The colour at a point of a top-level window's own image (window coordinates).
    static COLORREF WindowAt(HWND top, int x, int y);
    // The screen point of a point in a window's client area.
    static POINT Screen(HWND hwnd, int x, int y);

    HWND m_parent = nullptr;
    // "Vex Fixed Test" at height 16: 8 pixels a character, 16 high (ascent 12).
    HFONT m_font = nullptr;
    static constexpr int kParentX = 100;
    static constexpr int kParentY = 100;
};

} // namespace ctltest
