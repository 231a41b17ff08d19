// What the standard controls share inside the platform: the model object behind each window (every
// control class keeps one), and for the common controls (tab, tooltip, up-down, track bar, progress,
// header, list view, tree view) notifications to the parent, fonts and painting into the DC a caller
// hands over.
#pragma once
#include "platform/controls/common/CommCtrl.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/Win.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace plat::controls
{

// A control's model. The window's extra bytes hold it from WM_NCCREATE to WM_NCDESTROY; a message
// being handled keeps it alive, so a control destroyed by its parent during a notification is
// freed only when the message returns. After any SendMessage, check Alive() before going on.
class ControlBase
{
public:
    explicit ControlBase(HWND hwnd) : m_hwnd(hwnd) {}
    virtual ~ControlBase() = default;
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    // Every message of the window. The base answers WM_SETFONT, WM_GETFONT, WM_PAINT and
    // WM_PRINTCLIENT (through Paint) and leaves the rest to DefWindowProc.
    virtual LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);

    HWND Hwnd() const { return m_hwnd; }
    bool Alive() const { return !m_destroyed; }
    void MarkDestroyed() { m_destroyed = true; }

protected:
    // Draws the whole client area.
    virtual void Paint(HDC hdc) {}
    // Fills the header and sends WM_NOTIFY to `to` (default: the parent). Answers its result; 0
    // when there is nowhere to send it.
    LRESULT Notify(UINT code, NMHDR* hdr, HWND to = nullptr) const;
    LRESULT Notify(UINT code) const;
    // The same with an explicit idFrom (tooltips name the tool).
    LRESULT NotifyWithId(UINT code, NMHDR* hdr, HWND to, UINT_PTR id) const;
    // WM_SETFONT's font, else the default GUI font.
    HFONT Font() const;
    DWORD Style() const { return (DWORD)GetWindowLong(m_hwnd, GWL_STYLE); }
    RECT Client() const;
    // Invalidates the whole window (its model changed).
    void Redraw() const;
    // A control whose WM_ERASEBKGND fills the background its paint starts with notes the DC it
    // erased. The paint may skip that fill when BackgroundErased(hdc): BeginPaint's erase went into
    // this very DC (handles are never reused) under the same clip, and nothing drew in between.
    // Every paint starts with no DC noted (ForgetErase): only an erase inside that paint counts.
    void NoteErased(HDC hdc) { m_erasedInto = hdc; }
    bool BackgroundErased(HDC hdc) const { return hdc && hdc == m_erasedInto; }
    void ForgetErase() { m_erasedInto = nullptr; }

    HWND m_hwnd;
    HFONT m_font = nullptr;

private:
    friend struct ModelDispatch;
    bool m_destroyed = false;
    HDC m_erasedInto = nullptr;
    uint32_t m_thread = 0;               // the window's thread, which runs its messages
    int m_depth = 0;                     // messages of the window under way on that thread
    std::shared_ptr<ControlBase> m_self; // the model after WM_NCDESTROY, until they have returned
};

// The model of a window of one of these classes, or null. Valid while a message of the window runs.
ControlBase* ModelOf(HWND hwnd);
// The same, held alive for the caller: a child's procedure that calls into its control (a subclassed
// edit or buddy) holds it, since the control's parent may destroy the control meanwhile.
std::shared_ptr<ControlBase> HoldModel(HWND hwnd);
template <class T>
std::shared_ptr<T> HoldModelAs(HWND hwnd)
{
    return std::dynamic_pointer_cast<T>(HoldModel(hwnd));
}

// Shared window procedure: makes the model with `make` at WM_NCCREATE (from the window and its
// CREATESTRUCT) and lets it go at WM_NCDESTROY.
using ModelFactory = std::shared_ptr<ControlBase> (*)(HWND, const CREATESTRUCT&);
LRESULT DispatchToModel(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, ModelFactory make);

// The window procedure of a class whose model is T, made from (HWND, const CREATESTRUCT&) where T
// takes that, else from the HWND alone.
template <class T>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DispatchToModel(hwnd, msg, wParam, lParam,
                           [](HWND h, const CREATESTRUCT& cs) -> std::shared_ptr<ControlBase>
                           {
                               if constexpr (std::is_constructible_v<T, HWND, const CREATESTRUCT&>)
                                   return std::make_shared<T>(h, cs);
                               else
                                   return std::make_shared<T>(h);
                           });
}

// Registers a global class whose windows keep a model (class style plus CS_GLOBALCLASS).
void RegisterControlClass(const char* name, WNDPROC proc, UINT classStyle, HBRUSH background = nullptr,
                          LPCSTR cursor = IDC_ARROW);

// Hands a mouse message of `from` to a tooltip (TTM_RELAYEVENT), with the time and cursor position.
void RelayToToolTip(HWND tip, HWND from, UINT msg, WPARAM wParam, LPARAM lParam);

// A text as shown with its mnemonics hidden: single '&' characters go, "&&" becomes "&".
std::string StripPrefixes(const std::string& text);

// Classic look: a 3-D box of the given outer colours (top-left light, bottom-right dark), one pixel.
void Frame3D(HDC hdc, const RECT& rc, COLORREF topLeft, COLORREF bottomRight);
void FillSolid(HDC hdc, const RECT& rc, COLORREF colour);

} // namespace plat::controls
