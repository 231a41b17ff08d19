// What the tree view, list view and header share inside the platform, beside the model base of
// every common control (CommonControlsSupport.h): the press-and-drag loop, a sort that survives
// inconsistent comparators, label comparison, and small drawing helpers.
#pragma once
#include "platform/controls/common/CommCtrl.h"
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/gdi/WinGdi.h"
#include "platform/win/Win.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace plat::controls
{

// What became of a button press: released in place, dragged beyond the drag distance, or ended
// otherwise (capture lost, Esc, another button, the message loop ending).
enum class PressOutcome
{
    Click,
    Drag,
    Cancelled
};
// Captures the mouse and waits, dispatching other messages, for the release of the button whose
// up message is `upMessage`; `at` is the press point in client coordinates.
PressOutcome TrackPress(HWND hwnd, POINT at, UINT upMessage);

// A stable merge sort that stays within bounds whatever the comparator answers (callers' compare
// callbacks need not be consistent).
template <class T, class Less>
void SafeStableSort(std::vector<T>& v, Less less)
{
    std::vector<T> tmp(v.size());
    for (size_t width = 1; width < v.size(); width *= 2)
    {
        for (size_t lo = 0; lo < v.size(); lo += 2 * width)
        {
            size_t mid = std::min(lo + width, v.size()), hi = std::min(lo + 2 * width, v.size());
            size_t a = lo, b = mid, o = lo;
            while (a < mid && b < hi)
                tmp[o++] = less(v[b], v[a]) ? v[b++] : v[a++];
            while (a < mid)
                tmp[o++] = v[a++];
            while (b < hi)
                tmp[o++] = v[b++];
        }
        v.swap(tmp);
    }
}

// Case-insensitive comparison in the platform's collation, as the controls sort labels.
int CompareLabels(const std::string& a, const std::string& b);
// Whether `text` begins with `prefix`, ignoring case (type-ahead).
bool StartsWithIgnoringCase(const std::string& text, const std::string& prefix);

// Scrolling. The position a WM_VSCROLL/WM_HSCROLL request asks for, given the present position, a
// line and a page (in the bar's units) and the far end; the thumb codes carry it in the high word.
int ScrollRequest(WPARAM wParam, int pos, int line, int page, int end);
// The lines a WM_MOUSEWHEEL asks for (positive: down), keeping the part of a notch not used yet.
int WheelLines(int& rest, WPARAM wParam);
// Shows a model on one of the window's bars: positions 0 to count - 1, `page` of them in view.
void ShowScrollModel(HWND hwnd, int bar, int count, int page, int pos);
// Runs `step` (which sets the bars) again while the client area changes under it: a bar that
// appears or goes changes what fits. `busy` keeps WM_SIZE from starting it again meanwhile.
void SettleScrollBars(HWND hwnd, bool& busy, const std::function<void()>& step);
// Moves a control's scroll position (a first row, a horizontal offset): `position` takes `to` and
// `clamp` puts the control's positions back in range; only when `position` then differs from before
// does `show` bring the bars (and what follows the position) up to date and the window repaint.
void MoveScrollPosition(HWND hwnd, int& position, int to, const std::function<void()>& clamp,
                        const std::function<void()>& show);

// Drawing helpers.
SIZE TextExtent(HDC hdc, const std::string& text);

// The memory DC a control measures its text in, made with the control and deleted with it: a list
// view lays its rows and its header out many times. Select puts a font in for one measurement; what
// it returns puts the DC's font back when it goes.
class MeasureDC
{
public:
    class Selection
    {
    public:
        Selection(HDC dc, HFONT font) : m_dc(dc), m_old(SelectObject(dc, font)) {}
        ~Selection() { SelectObject(m_dc, m_old); }
        Selection(const Selection&) = delete;
        Selection& operator=(const Selection&) = delete;

        SIZE Extent(const std::string& text) const { return TextExtent(m_dc, text); }
        TEXTMETRIC Metrics() const;

    private:
        HDC m_dc;
        HGDIOBJ m_old;
    };
    Selection Select(HFONT font) const { return Selection(m_dc.get(), font); }
    TEXTMETRIC Metrics(HFONT font) const { return Select(font).Metrics(); }
    // The average character width of `font`, at least 1: a horizontal scroll line.
    int AverageCharWidth(HFONT font) const;

private:
    struct Delete
    {
        void operator()(HDC dc) const { DeleteDC(dc); }
    };
    std::unique_ptr<std::remove_pointer_t<HDC>, Delete> m_dc{CreateCompatibleDC(nullptr)};
};
// A colour given as CLR_DEFAULT or CLR_NONE (or -1) stands for the system colour `index`.
COLORREF ColourOr(COLORREF colour, int index);
// A copy of `font` with another weight or underline; the caller deletes it.
HFONT DeriveFont(HFONT font, LONG weight, bool underline);

} // namespace plat::controls
