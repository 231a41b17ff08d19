// What the standard controls share inside the platform: the registration of each class.
#pragma once
#include "platform/controls/common/CommCtrl.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/Win.h"

namespace plat::controls
{

// Bits of a window's style, read when a message first asks for them: most of the messages a
// control gets never do.
class LazyStyleBits
{
public:
    LazyStyleBits(HWND hwnd, DWORD mask) : m_hwnd(hwnd), m_mask(mask) {}
    operator UINT() const
    {
        if (!m_read)
        {
            m_bits = static_cast<DWORD>(GetWindowLong(m_hwnd, GWL_STYLE)) & m_mask;
            m_read = true;
        }
        return m_bits;
    }

private:
    HWND m_hwnd;
    DWORD m_mask;
    mutable DWORD m_bits = 0;
    mutable bool m_read = false;
};

// Each control's window class, registered once as a global class at the platform's start.
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterScrollBarClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterTreeViewClass();
void RegisterListViewClass();
void RegisterHeaderClass();
void RegisterTabControlClass();
void RegisterToolTipClass();
void RegisterUpDownClass();
void RegisterTrackBarClass();
void RegisterProgressClass();
// The rich-edit library "RICHED20.dll" (windowless text services), loaded by name.
void RegisterRichEditModule();
// The library's window class, registered with the library.
void RegisterRichEditClass();

} // namespace plat::controls

namespace plat
{

// Registers every standard control class. Called once from the platform's start-up.
void RegisterStandardControls();

} // namespace plat

namespace plat::controls
{

// What a combo box hands the list ("ComboLBox") it creates, through CREATESTRUCT::lpCreateParams:
// the list notifies the combo box, and its owner-draw messages go where the combo box's would, in
// the combo box's name (ODT_COMBOBOX, its id and handle).
struct ComboListParams
{
    HWND combo;
    HWND ownerDrawTo;
};

// The cell height (tmHeight) of a font as the window's DC measures it; at least 1.
inline int FontHeight(HWND hwnd, HFONT font)
{
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, font);
    TEXTMETRICA tm{};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 1;
}

// WM_PAINT: into the DC a caller gives in wParam (its own: the update region stays, and the whole
// client area is painted, `update` null), else between BeginPaint and EndPaint over its rectangle.
template <class PaintFn>
void PaintMessage(HWND hwnd, WPARAM wParam, PaintFn paint)
{
    if (wParam)
    {
        paint(reinterpret_cast<HDC>(wParam), static_cast<const RECT*>(nullptr));
        return;
    }
    PAINTSTRUCT ps;
    if (HDC hdc = BeginPaint(hwnd, &ps))
        paint(hdc, static_cast<const RECT*>(&ps.rcPaint));
    EndPaint(hwnd, &ps);
}

} // namespace plat::controls
