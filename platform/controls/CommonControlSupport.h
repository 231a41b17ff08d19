// What the tree view, list view and header share inside the platform: the per-window object
// behind the class's window procedure, notifications to the parent, the press-and-drag loop,
// a sort that survives inconsistent comparators, and the small drawing helpers.
#pragma once
#include "platform/controls/CommCtrl.h"
#include "platform/gdi/WinGdi.h"
#include "platform/win/Win.h"

#include <cstddef>
#include <string>
#include <vector>

// Codes of the edit API the tree view's label editor uses, until that API is declared.
#ifndef EM_SETSEL
#define EM_SETSEL 0x00B1
#endif
#ifndef ES_LEFT
#define ES_LEFT 0x0000L
#endif
#ifndef ES_AUTOHSCROLL
#define ES_AUTOHSCROLL 0x0080L
#endif
#ifndef EN_CHANGE
#define EN_CHANGE 0x0300
#endif

namespace plat::controls {

// The object of one control window, made at WM_NCCREATE and kept in the window's first extra
// bytes. A notification may destroy the window while the control is still in one of its
// handlers: the object then lives on until the outermost handler returns, and Dead() tells the
// handlers to stop.
class ControlWindow {
public:
    explicit ControlWindow(HWND hwnd, const CREATESTRUCT* cs);
    virtual ~ControlWindow() = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    HWND Hwnd() const { return m_hwnd; }
    bool Dead() const { return m_destroyed; }

    // Fills the header (this window, its id, the code) and sends WM_NOTIFY to the parent the
    // control had when it was made (its present parent when that one is gone).
    LRESULT Notify(UINT code, NMHDR* hdr);
    HWND NotifyWindow() const;
    // Sends WM_NOTIFY NM_CUSTOMDRAW with the given stage; the structure's header is filled here.
    LRESULT CustomDraw(NMCUSTOMDRAW* cd, DWORD stage, HDC hdc, const RECT& rc);
    // The font set by WM_SETFONT, else the default GUI font.
    HFONT Font() const;

    // Registers a global class whose windows are objects of T (T(HWND, const CREATESTRUCT*)).
    template <class T>
    static void Register(const char* className, UINT style = CS_DBLCLKS | CS_GLOBALCLASS)
    {
        RegisterControlClass(className, style, &Proc<T>);
    }

protected:
    virtual LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) { return ::DefWindowProc(m_hwnd, msg, wParam, lParam); }

    HWND m_hwnd;
    HWND m_notifyParent;
    HFONT m_font = nullptr;

private:
    static void RegisterControlClass(const char* className, UINT style, WNDPROC proc);
    static LRESULT Dispatch(ControlWindow* self, UINT msg, WPARAM wParam, LPARAM lParam);
    template <class T>
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtr(hwnd, 0));
        if (!self && msg == WM_NCCREATE) {
            self = new T(hwnd, reinterpret_cast<const CREATESTRUCT*>(lParam));
            SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
        }
        if (!self)
            return ::DefWindowProc(hwnd, msg, wParam, lParam);
        return Dispatch(self, msg, wParam, lParam);
    }

    int m_depth = 0;
    bool m_destroyed = false;
};

// What became of a button press: released in place, dragged beyond the drag distance, or ended
// otherwise (capture lost, Esc, another button, the message loop ending).
enum class PressOutcome { Click, Drag, Cancelled };
// Captures the mouse and waits, dispatching other messages, for the release of the button whose
// up message is `upMessage`; `at` is the press point in client coordinates.
PressOutcome TrackPress(HWND hwnd, POINT at, UINT upMessage);

// A stable merge sort that stays within bounds whatever the comparator answers (callers' compare
// callbacks need not be consistent).
template <class T, class Less>
void SafeStableSort(std::vector<T>& v, Less less)
{
    std::vector<T> tmp(v.size());
    for (size_t width = 1; width < v.size(); width *= 2) {
        for (size_t lo = 0; lo < v.size(); lo += 2 * width) {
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

// Drawing helpers.
void FillSolid(HDC hdc, const RECT& rc, COLORREF colour);
SIZE TextExtent(HDC hdc, const std::string& text);
// A colour given as CLR_DEFAULT or CLR_NONE (or -1) stands for the system colour `index`.
COLORREF ColourOr(COLORREF colour, int index);
// A copy of `font` with another weight or underline; the caller deletes it.
HFONT DeriveFont(HFONT font, LONG weight, bool underline);

} // namespace plat::controls
