// The shell every control test runs in: a parent window that records what its children tell it
// (notifications, scroll messages, owner-draw and colour requests) and answers as a test asks, a
// fixture on the virtual clock whose deadlock report throws, input at client points, and the
// painted pixels. The parent is a frameless popup at the screen's origin, so its client
// coordinates are screen coordinates.
#pragma once

#include "platform/controls/common/CommCtrl.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/Clock.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"
#include "tests/support/platform/Input.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/Printers.h"
#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ctltest
{

// The class of the parent; children of it record into the same log (a window's own scroll bars).
inline constexpr const char* kParentClass = "CtlTestParent";

// One message a window of the parent class heard.
struct Note
{
    UINT code = 0;       // NMHDR::code, WM_COMMAND's notification code, or the scroll request
    HWND from = nullptr; // the control; for a window's own scroll bars, that window
    UINT_PTR id = 0;     // NMHDR::idFrom, or WM_COMMAND's control id
    WPARAM wParam = 0;   // as sent (WM_NOTIFY's must equal id)
    std::string detail;  // what the test's answer for the code wrote down
    UINT msg = 0;        // WM_NOTIFY, WM_COMMAND, WM_HSCROLL or WM_VSCROLL
    int pos = 0;         // a scroll message's position
    int iPos = 0;        // UDN_DELTAPOS's NMUPDOWN
    int iDelta = 0;
    uint64_t at = 0; // on the platform clock
};

// WM_COMMAND as a value: which control said what.
struct Command
{
    UINT_PTR id;
    UINT code;
    HWND from;
    bool operator==(const Command& o) const { return id == o.id && code == o.code && from == o.from; }
};
inline void PrintTo(const Command& c, std::ostream* os)
{
    *os << "{" << c.id << ", " << c.code << "}";
}

struct Log
{
    std::vector<Note> notes;
    std::vector<DRAWITEMSTRUCT> draws; // WM_DRAWITEM, answered TRUE
    std::vector<MEASUREITEMSTRUCT> measures;
    std::vector<DELETEITEMSTRUCT> deletes;
    std::vector<COMPAREITEMSTRUCT> compares;   // answered by comparing the items' data
    std::vector<std::pair<UINT, HWND>> colors; // WM_CTLCOLORxxx and the control it named
    UINT measuredHeight = 20;                  // what WM_MEASUREITEM answers
    // WM_NOTIFY codes left out of the notes (NM_CUSTOMDRAW comes with every paint).
    std::vector<UINT> ignored{NM_CUSTOMDRAW};
    // Answers to WM_NOTIFY by code: may write down what matters of the structure; default 0.
    std::map<UINT, std::function<LRESULT(NMHDR*, std::string&)>> answers;
    // Answers by message, after the message was recorded; std::nullopt leaves it to the default.
    std::map<UINT, std::function<std::optional<LRESULT>(HWND, WPARAM, LPARAM)>> onMessage;

    // The codes of one message kind, in order.
    std::vector<UINT> Codes(UINT msg = WM_NOTIFY) const;
    // The WM_COMMAND codes one control sent, in order.
    std::vector<UINT> CodesFrom(UINT_PTR id) const;
    std::vector<Note> Notes(UINT msg) const;
    std::vector<Command> Commands() const;
    std::vector<std::string> Details() const;
    const Note* Find(UINT code) const;
};

// The log of every window of the parent's class.
Log& TheLog();

// A client area as painted through WM_PRINTCLIENT.
using vextest::Image;

// The parent the control tests' children live in, as an object of its own so that fixtures of other
// layers can record what their children tell it: a frameless popup at the screen's origin (client
// coordinates are screen coordinates), shown and active, of the class kParentClass, recording into
// TheLog(). Made with an empty log; the log is emptied again when it goes.
class RecordingParent
{
public:
    explicit RecordingParent(const RECT& rect = {0, 0, 400, 300});
    ~RecordingParent();
    RecordingParent(const RecordingParent&) = delete;
    RecordingParent& operator=(const RecordingParent&) = delete;

    HWND hwnd() const { return m_hwnd; }
    static Log& log() { return TheLog(); }

private:
    HWND m_hwnd = nullptr;
};

// Registers the parent's class and a plain class children may use (once per process).
void RegisterTestClasses();

class ControlTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static Log& S() { return TheLog(); }
    // A visible child of the parent, at client coordinates x, y.
    HWND Child(const char* cls, DWORD style, int x, int y, int cx, int cy, UINT id = 100, const char* text = "",
               DWORD exStyle = 0);
    // A child that answers everything through DefWindowProc (a buddy standing in for an edit).
    HWND PlainChild(int x, int y, int cx, int cy, const char* text = "");
    // Gives a control the test font; returns it.
    HWND WithTestFont(HWND control) const;
    // Runs everything queued (WM_PAINT included).
    static void Pump() { vextest::Pump(); }
    // Pumps and forgets the notes so far.
    static void Settle();
    // The loop of a modeless dialog's owner: keys go through IsDialogMessage.
    static void PumpDialog(HWND dialog) { vextest::PumpDialog(dialog); }
    // A point of a window's client area, in screen coordinates.
    static POINT Screen(HWND hwnd, int x, int y) { return vextest::ScreenPoint(hwnd, x, y); }
    static POINT CentreOf(HWND hwnd) { return vextest::CentreOf(hwnd); } // screen coordinates

    // Each click waits out the double-click time first, so that separate clicks stay separate.
    static void Click(HWND hwnd, int x, int y, plat::input::Button b = plat::input::Button::Left)
    {
        vextest::ClickAt(hwnd, x, y, b);
    }
    static void DoubleClick(HWND hwnd, int x, int y) { vextest::DoubleClickAt(hwnd, x, y); }
    // A click on the window's centre at once: two make a double click.
    static void ClickOn(HWND hwnd) { vextest::ClickCentre(hwnd); }
    // Press at a screen point, move by (dx, dy), release.
    static void Drag(POINT from, int dx, int dy, plat::input::Button b = plat::input::Button::Left)
    {
        vextest::Drag(from, dx, dy, b);
    }
    static void Key(UINT vk) { vextest::PressKey(vk); }
    // Owner-drawn items from now on are drawn by the parent: filled green.
    static void DrawOwnerItemsGreen();

    // The painted colour at a point of hwnd's client area, after everything pending was painted.
    static COLORREF Pixel(HWND hwnd, int x, int y)
    {
        Pump();
        return vextest::ScreenPixel(hwnd, x, y);
    }
    // The same without pumping first, for use inside a handler while a control's loop runs.
    static COLORREF PixelNow(HWND hwnd, int x, int y) { return vextest::ScreenPixel(hwnd, x, y); }
    // The same at a point in window coordinates (the frame included).
    static COLORREF WindowPixel(HWND hwnd, int x, int y)
    {
        Pump();
        return vextest::FramePixel(hwnd, x, y);
    }
    // A point of the parent's client area.
    COLORREF At(int x, int y) const { return Pixel(m_parent, x, y); }
    // What the window paints into a DC given with WM_PRINTCLIENT.
    static Image Render(HWND hwnd) { return vextest::PrintClient(hwnd); }
    // The whole window as PrintWindow draws it; the caller deletes the bitmap.
    static HBITMAP Screenshot(HWND hwnd) { return vextest::PrintWindowImage(hwnd); }

    std::optional<RecordingParent> m_recorder;
    HWND m_parent = nullptr;
    // "Vex Fixed Test" at height 16: 8 pixels a character, 16 high (ascent 12).
    HFONT m_font = nullptr;
};

} // namespace ctltest
