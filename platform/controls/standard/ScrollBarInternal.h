// What the scroll-bar control and the scroll bars of windows share: the model of one bar, its
// geometry, its painting and the mouse tracking loop.
#pragma once
#include "platform/controls/ControlsInternal.h"

#include <functional>

namespace plat::controls
{

// One scroll bar's state, as SCROLLINFO describes it, plus what tracking and EnableScrollBar add.
struct ScrollModel
{
    int min = 0;
    int max = 0;
    UINT page = 0;
    int pos = 0;
    int trackPos = 0;
    bool tracking = false; // the thumb is being dragged: it is drawn at trackPos
    UINT disabledArrows = ESB_ENABLE_BOTH;
    int pressed = 0; // the ScrollPart shown pushed while the mouse holds it

    // The highest position the range and page allow (never below min).
    int MaxPos() const;
    // The range is larger than the page: there is something to scroll.
    bool CanScroll() const;
    // Applies the fields fMask names, keeps the page within the range and the position within
    // [min, MaxPos()]; answers the new position.
    int Apply(const SCROLLINFO& info);
    void Fill(SCROLLINFO& info) const; // the fields info.fMask names
};

enum ScrollPart
{
    kPartNone = 0,
    kPartLineUp,
    kPartPageUp,
    kPartThumb,
    kPartPageDown,
    kPartLineDown
};

// The parts of a bar laid out in `bar` (any coordinates); empty rectangles for absent parts.
struct ScrollLayout
{
    bool vertical = true;
    RECT bar{};
    RECT lineUp{}, lineDown{}, pageUp{}, pageDown{}, thumb{};
    int trackStart = 0; // along the axis: where the thumb may go, and its length
    int trackEnd = 0;
    int thumbLength = 0;
};
// The thumb stands at trackPos while tracking, else at pos; `enabled` false lays out no thumb.
ScrollLayout LayOutScrollBar(const RECT& bar, bool vertical, const ScrollModel& m, bool enabled);
int HitScrollPart(const ScrollLayout& l, POINT pt);
// The position a thumb whose leading edge is at `thumbStart` (along the axis) stands for.
int PositionFromThumb(const ScrollLayout& l, const ScrollModel& m, int thumbStart);
// Draws arrows, track and thumb in the classic look; `track` fills the page areas (null: leave them).
void DrawScrollBar(HDC hdc, const ScrollLayout& l, const ScrollModel& m, bool enabled, HBRUSH track);

// What the tracking loop needs to reach the bar it tracks. Everything is looked up again after each
// message, as the application may change the bar (or destroy the window) while it handles one.
struct ScrollTrackTarget
{
    HWND capture = nullptr; // takes the mouse capture
    HWND notify = nullptr;  // receives WM_HSCROLL/WM_VSCROLL
    HWND control = nullptr; // their lParam: the control, or null for a window's own bar
    bool vertical = true;
    std::function<bool(RECT& screenBar, ScrollModel& model, bool& enabled)> read;
    std::function<void(const ScrollModel& model)> write; // keeps tracking state (pressed part, track position)
    std::function<void()> redraw;
};

// Auto-repeat of arrows and page areas held down, on the platform clock.
constexpr uint64_t kScrollFirstRepeatMs = 250;
constexpr uint64_t kScrollRepeatMs = 50;

// Runs the modal loop of a mouse press at `screen` on the bar until the button comes up: line and
// page requests at once and then repeated while held, thumb tracking with SB_THUMBTRACK and a final
// SB_THUMBPOSITION, and SB_ENDSCROLL at the end.
void TrackScrollBar(const ScrollTrackTarget& target, POINT screen);

// Sends one scroll request: WM_HSCROLL/WM_VSCROLL with MAKEWPARAM(code, pos) and the control.
void SendScrollRequest(const ScrollTrackTarget& target, int code, int pos = 0);

// The window scroll bars' hook into the window manager and the default frame.
void InstallWindowScrollBars();

} // namespace plat::controls
