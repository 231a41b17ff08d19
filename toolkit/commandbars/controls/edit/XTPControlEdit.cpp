/*
 * Joins a command bar control to a real edit window and adds the label, the read-only state and
 * the spin buttons. SetRect creates and places the window through the field base class, which also
 * keeps the text and the hint. Focus can start at either end: the window's focus messages call
 * SetFocused, and SetFocused moves the window's focus, with m_bFocused stopping the circle. Spin
 * steps come from the arrow keys or from the modal loop of TrackSpinButton, and both go through
 * SpinStep.
 */
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

IMPLEMENT_SERIAL(CXTPControlEdit, CXTPControl, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// The spin halves' selected and pressed states.
constexpr int kSpinUp = 4;
constexpr int kSpinDown = 5;
// The spin buttons speed up after this many units of 1024 ms held.
constexpr DWORD kSpeedUnit = 1024;

// The text as a 32-bit value: leading blanks and a sign allowed, reading stops at the first other
// character, 0 without digits, the 32-bit limits where the number lies beyond them.
int64_t ReadSpinValue(const CString& strText)
{
    // "12abc" gives 12 and "99999999999" gives 2147483647; strtoll itself stops at the 64-bit
    // limits, so the clamp sees a defined value.
    const int64_t nValue = std::strtoll(strText, nullptr, 10);
    return std::clamp<int64_t>(nValue, INT32_MIN, INT32_MAX);
}

} // namespace

CXTPControlEdit* CXTPControlEditCtrl::GetControlEdit() const
{
    // The cast is unchecked, so this window class must be owned by a CXTPControlEdit, as
    // CreateEditCtrl arranges.
    return static_cast<CXTPControlEdit*>(m_pOwner ? m_pOwner->GetEditOwnerControl() : nullptr);
}

CXTPControlEdit::CXTPControlEdit()
{
    m_controlType = xtpControlEdit;
    m_nWidth = 100;
}

CXTPControlEdit::~CXTPControlEdit()
{
    // Done here, while this class's overrides still answer: a window being destroyed may call back
    // to its owner, and in the base destructor GetEditOwnerControl would no longer lead to this
    // control.
    DeleteEditCtrl();
}

CXTPEdit* CXTPControlEdit::CreateEditCtrl()
{
    return new CXTPControlEditCtrl;
}

void CXTPControlEdit::SetReadOnly(BOOL bReadOnly)
{
    // The flag is kept even without a window; OnEditWindowCreated sends it once there is one.
    m_bReadOnly = bReadOnly;
    if (GetEditHwnd())
        m_pEdit->SendMessage(EM_SETREADONLY, bReadOnly);
}

void CXTPControlEdit::ShowLabel(BOOL bShow)
{
    if (m_bHasLabel == bShow)
        return;
    m_bHasLabel = bShow;
    DelayLayoutParent();
}

void CXTPControlEdit::ShowSpinButtons(BOOL bShow)
{
    if (m_bShowSpinButtons == bShow)
        return;
    m_bShowSpinButtons = bShow;
    // The control's rectangle may stay the same while the edit gets narrower, and
    // PrepareEditPlacement would then skip the placement without this mark.
    MarkEditPosDirty();
    DelayLayoutParent();
}

CRect CXTPControlEdit::GetSpinButtonsRect() const
{
    if (!m_bShowSpinButtons)
        return CRect(0, 0, 0, 0);
    // For a control from 0,0 to 100,22 the strip is 82 to 99 across and 1 to 21 down. GetEditRect
    // ends the edit at 80, so the two do not overlap; change both numbers together.
    return CRect(m_rcControl.right - 18, m_rcControl.top + 1, m_rcControl.right - 1, m_rcControl.bottom - 1);
}

int CXTPControlEdit::SpinPartAt(CPoint point) const
{
    const CRect rcSpin = GetSpinButtonsRect();
    if (!rcSpin.PtInRect(point))
        return 0;
    // In a strip from 1 to 21 the middle is 11: y = 10 is the upper half, y = 11 the lower one.
    return point.y < (rcSpin.top + rcSpin.bottom) / 2 ? kSpinUp : kSpinDown;
}

CRect CXTPControlEdit::GetEditRect(CRect rcControl)
{
    // With a label of 40 in a control from 0 to 100, the edit runs from 44 to 97, or to 80 with
    // spin buttons, before AdjustEditRect makes room for the icon.
    CRect rc(rcControl.left + m_nLabelWidth + 4, rcControl.top + 3, rcControl.right - (m_bShowSpinButtons ? 20 : 3),
             rcControl.bottom - 3);
    AdjustEditRect(rc);
    return rc;
}

void CXTPControlEdit::OnEditWindowCreated()
{
    m_pEdit->SendMessage(EM_SETREADONLY, m_bReadOnly);
}

void CXTPControlEdit::SetRect(CRect rcControl)
{
    // Must run before the base class stores the new rectangle, because it compares that rectangle
    // with the old one. It also saves the text that PlaceEditWindow writes back.
    if (!PrepareEditPlacement(rcControl))
        return;
    CXTPControl::SetRect(rcControl);
    PlaceEditWindow(TRUE);
}

void CXTPControlEdit::SetEnabled(BOOL bEnabled)
{
    if (bEnabled == m_bEnabled)
        return;
    // The base class goes first, since FieldEnabledChanged reads the new state back from the
    // control.
    CXTPControl::SetEnabled(bEnabled);
    FieldEnabledChanged();
}

BOOL CXTPControlEdit::IsCaptionVisible() const
{
    if (CXTPControl::IsCaptionVisible())
        return TRUE;
    // In the automatic style the caption shows as a label when the control asks for one.
    return m_bHasLabel && !GetCaption().IsEmpty() && GetStyle() == xtpButtonAutomatic;
}

BOOL CXTPControlEdit::Compare(CXTPControl* pOther)
{
    return CXTPControl::Compare(pOther) && DYNAMIC_DOWNCAST(CXTPControlEdit, pOther) != nullptr;
}

BOOL CXTPControlEdit::SetHideFlags(DWORD dwFlags)
{
    const BOOL bChanged = CXTPControl::SetHideFlags(dwFlags);
    if (bChanged)
        UpdateEditVisibility();
    return bChanged;
}

void CXTPControlEdit::OnBeforeLayout(DWORD /*dwMode*/)
{
    // A vertical bar shows no field; it comes back with the next horizontal layout.
    UpdateEditVisibility();
}

void CXTPControlEdit::DoPropExchange(CXTPPropExchange* pPX)
{
    CXTPControl::DoPropExchange(pPX);
    // Each group of values is exchanged only from the schema that has it; data of an older schema
    // leaves those members as they are. The order of the calls and the schema limits belong to the
    // stored format.
    const UINT nSchema = pPX->m_nSchema;
    if (nSchema > 5)
    {
        XTPPropExchangeBool(pPX, "HasLabel", &m_bHasLabel, FALSE);
        // As wide as any control may be: a width beyond that comes only from damaged data.
        XTPExchangeRange(pPX, "Width", m_nWidth, 0, 0, XTP_COMMANDBARS_MAX_EXTENT);
    }
    if (nSchema > 7)
        XTPPropExchangeBool(pPX, "ReadOnly", &m_bReadOnly, FALSE);
    if (nSchema > 8)
    {
        XTPPropExchangeString(pPX, "EditHint", &m_strEditHint, "");
        LONG nFlags = (LONG)m_dwShellAutoCompleteFlags;
        XTPPropExchangeLong(pPX, "ShellAutoCompleteFlags", &nFlags, 0);
        m_dwShellAutoCompleteFlags = (DWORD)nFlags;
    }
    if (nSchema >= 17)
    {
        LONG nStyle = (LONG)m_dwEditStyle;
        XTPPropExchangeLong(pPX, "EditStyle", &nStyle, 0);
        m_dwEditStyle = (DWORD)nStyle;
    }
    if (nSchema >= 19)
        XTPPropExchangeBool(pPX, "ShowSpinButtons", &m_bShowSpinButtons, FALSE);
    // Loading wrote only the member; this call also attaches auto-completion when the window
    // already exists.
    if (pPX->IsLoading())
        SetShellAutoCompleteFlags(m_dwShellAutoCompleteFlags);
}

void CXTPControlEdit::Copy(CXTPControl* pControl, BOOL bRecursive)
{
    CXTPControl::Copy(pControl, bRecursive);
    CXTPControlEdit* pEdit = DYNAMIC_DOWNCAST(CXTPControlEdit, pControl);
    if (!pEdit)
        return;
    CopyField(pEdit);
    m_bHasLabel = pEdit->m_bHasLabel;
    // Goes through the setter so that an existing edit window changes with the flag.
    SetReadOnly(pEdit->m_bReadOnly);
    m_bShowSpinButtons = pEdit->m_bShowSpinButtons;
}

// ---- focus ----

void CXTPControlEdit::SetFocused(BOOL bFocused)
{
    if (bFocused == m_bFocused)
        return;
    // Taking the focus needs a bar and an edit window; giving it up does not, so the state can
    // still be cleared after the window is gone.
    if (bFocused && (!m_pParent || !GetEditHwnd()))
        return;
    // Set before the focus moves: the edit's focus message calls SetFocused again, and that inner
    // call ends at the first test. Set later, it would recurse and notify the site twice.
    m_bFocused = bFocused;
    if (bFocused)
    {
        FieldTakeFocus();
        NotifySite(EN_SETFOCUS);
    }
    else
    {
        FieldGiveFocusBack();
        NotifySite(EN_KILLFOCUS);
    }
    ApplyEditLook();
    RedrawParent();
}

void CXTPControlEdit::OnEditSetFocus(CWnd* pOldWnd)
{
    // The hint is removed and the text for Esc remembered before SetFocused notifies the site,
    // which then sees the real text. The old window is stored before tracking starts, while it is
    // still known.
    FieldSetFocus();
    FieldStoreFocusWindow(pOldWnd);
    SetFocused(TRUE);
    if (m_pAutoCompleteWnd)
        HookAutoSuggest(m_pAutoCompleteWnd.get(), TRUE);
}

void CXTPControlEdit::OnEditKillFocus()
{
    FieldKillFocus();
    SetFocused(FALSE);
    if (m_pAutoCompleteWnd)
        HookAutoSuggest(m_pAutoCompleteWnd.get(), FALSE);
}

void CXTPControlEdit::OnEditChanged()
{
    NotifySite(EN_CHANGE);
}

void CXTPControlEdit::OnKeyboardActivate()
{
    OnClick(TRUE);
}

void CXTPControlEdit::OnSetSelected(int bSelected)
{
    CXTPControl::OnSetSelected(bSelected);
    // Losing the bar's selection also ends editing, so a focused field does not stay behind an
    // unselected control.
    if (!bSelected && m_bFocused)
        SetFocused(FALSE);
    ApplyEditLook();
}

void CXTPControlEdit::OnMouseHover()
{
    if (XTPMouseManager()->IsMouseLocked())
        return;
    CXTPControl::OnMouseHover();
}

void CXTPControlEdit::OnMouseMove(CPoint point)
{
    // m_bSelected does double duty: 0 is unselected, 4 and 5 name the spin half under the mouse,
    // and 1 is selected without a half. Leaving the strip therefore goes from 4 or 5 back to 1,
    // not to 0.
    if (!GetEnabled() || !m_bShowSpinButtons || !m_bSelected)
        return;
    const int nPart = SpinPartAt(point);
    if (nPart && nPart != m_bSelected)
    {
        m_bSelected = nPart;
        RedrawParent(FALSE);
    }
    else if (!nPart && (m_bSelected == kSpinUp || m_bSelected == kSpinDown))
    {
        m_bSelected = 1;
        RedrawParent(FALSE);
    }
}

void CXTPControlEdit::OnClick(BOOL bKeyboard, CPoint pt)
{
    // A click during an input method's composition is ignored, so the unfinished text is not
    // disturbed.
    if (GetEditHwnd() && m_pEdit->IsImeComposing())
        return;
    if (IsCustomizeMode())
    {
        FieldCustomizeClick(pt);
        return;
    }
    if (bKeyboard)
    {
        // The first keyboard activation moves the focus into the edit; another one while it is
        // there executes the control.
        if (GetEditHwnd() && ::GetFocus() == GetEditHwnd())
            OnExecute();
        else
            SetFocused(TRUE);
        return;
    }
    // On a disabled or read-only control the strip does not step, and the click goes on to
    // SetFocused.
    if (SpinPartAt(pt) && GetEnabled() && !m_bReadOnly)
    {
        TrackSpinButton(pt);
        return;
    }
    SetFocused(TRUE);
}

BOOL CXTPControlEdit::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    if (!m_bFocused || !GetEditHwnd())
        return 0;
    // Tested before the key is looked at, so Esc, Enter or an arrow meant for the composition
    // neither restores the text nor steps the value.
    if (m_pEdit->IsImeComposing())
        return 2;
    switch (nChar)
    {
    case VK_TAB:
    case VK_RETURN:
        return 0;
    case VK_ESCAPE:
    {
        // Puts back the text FieldSetFocus remembered. The bar is read before the focus is given
        // up, which may detach the control; the answer is TRUE on a popup bar and 0 elsewhere.
        SetEditTextOrHint(m_strTextAtFocus);
        CXTPCommandBar* pBar = m_pParent;
        SetFocused(FALSE);
        return pBar && pBar->GetType() == xtpBarTypePopup;
    }
    case VK_UP:
    case VK_DOWN:
        // The order decides who gets an arrow: the frame's Alt accelerators, then the spin
        // buttons, then the suggestion list, and last the edit window.
        if (FieldFrameAccel(nChar))
            return 1;
        if (m_bShowSpinButtons && GetEnabled() && !m_bReadOnly)
        {
            SpinStep(1, nChar == VK_UP ? +1 : -1);
            if (GetEditHwnd() && ::GetFocus() == GetEditHwnd())
            {
                // The new value is selected whole, so typing after a step replaces it.
                m_pEdit->SetSel(0, -1);
                m_pEdit->SendMessage(EM_SCROLLCARET);
            }
            return 1;
        }
        break;
    default:
        if (FieldFrameAccel(nChar))
            return 1;
        break;
    }
    if (m_pAutoCompleteWnd && m_pAutoCompleteWnd->ProcessKey(nChar, lParam))
        return 1;
    return m_pEdit->ForwardKey(nChar, lParam) ? 1 : 2;
}

void CXTPControlEdit::SetParent(CXTPCommandBar* pParent)
{
    // A null parent destroys the edit window, which has to happen while the control still knows
    // its old bar.
    FieldParentChanging(pParent);
    CXTPControl::SetParent(pParent);
}

void CXTPControlEdit::OnRemoved()
{
    FieldRemoved();
}

void CXTPControlEdit::OnActionChanging(int nProperty)
{
    FieldActionChanging(nProperty);
}

void CXTPControlEdit::OnActionChanged(int nProperty)
{
    CXTPControl::OnActionChanged(nProperty);
    FieldActionChanged(nProperty);
}

void CXTPControlEdit::DrawIcon(CDC* pDC, CRect rc)
{
    DrawEditIcon(pDC, rc);
}

// ---- spin buttons ----

void CXTPControlEdit::SpinStep(int nStep, int nDirection)
{
    // A step of at least 1 keeps the remainder below from dividing by zero.
    if (nStep <= 0)
        nStep = 1;
    nDirection = nDirection < 0 ? -1 : +1;
    NMXTPSPIN nm = {};
    nm.iDelta = nStep * nDirection;
    // A non-zero answer means the site did the step itself: the text stays untouched and no
    // CBN_XTP_EXECUTE follows.
    if (NotifySite(nullptr, nDirection > 0 ? XTP_EN_SPINUP : XTP_EN_SPINDOWN, &nm))
        return;

    // 64-bit, so that neither the step nor the walk to the next multiple can overflow; a result
    // beyond the 32-bit range stops at the last multiple inside it.
    int64_t nValue = ReadSpinValue(GetEditTextWithoutHint()) + (int64_t)nStep * nDirection;
    // The remainder is made non-negative so that values below zero round the right way too. Step 5
    // from 7 goes up to 12, remainder 2, then 15; down to 2, then 0. From -7 down it is -12,
    // remainder 3, then -15.
    const int64_t nRemainder = ((nValue % nStep) + nStep) % nStep;
    if (nRemainder != 0)
        nValue += nDirection > 0 ? nStep - nRemainder : -nRemainder;
    if (nValue > INT32_MAX)
        nValue = INT32_MAX / nStep * nStep;
    else if (nValue < INT32_MIN)
        nValue = INT32_MIN / nStep * nStep;

    CString strValue;
    strValue.Format("%i", (int)nValue);
    // The text is set silently, so the site hears no EN_CHANGE for a step, only the notice below.
    SetEditTextOrHint(strValue);
    NotifySite(CBN_XTP_EXECUTE);
}

void CXTPControlEdit::TrackSpinButton(CPoint point)
{
    CXTPCommandBar* pBar = m_pParent;
    const HWND hWndBar = pBar ? pBar->GetSafeHwnd() : NULL;
    const int nPart = SpinPartAt(point);
    if (!hWndBar || !nPart)
        return;
    // A command run meanwhile may remove the control; the reference keeps it to the loop's end.
    struct CHold
    {
        CXTPControl* pControl;
        // Runs on every way out of the function, after its last use of the members; the control
        // may be gone once it returns.
        ~CHold() { pControl->InternalRelease(); }
    } hold{this};
    InternalAddRef();

    pBar->SetSelected(-1);
    pBar->SetSelected(m_nIndex);
    const int nDirection = nPart == kSpinUp ? +1 : -1;
    // Written after the bar's selection calls, since selecting the control can write this member
    // as well.
    m_bSelected = nPart;
    m_bPressed = nPart;
    RedrawParent(FALSE);

    // The press steps at once; the timer waits 530 ms for the next step and then repeats every 100
    // ms.
    SpinStep(1, nDirection);
    ::SetCapture(hWndBar);
    ::SetTimer(hWndBar, kSpinTimer, kSpinFirstDelay, nullptr);
    DWORD dwStart = ::GetTickCount();
    BOOL bFirstTimer = TRUE;

    // A step can run site code that takes the capture away or moves the control to another bar;
    // either ends the press.
    while (::GetCapture() == hWndBar && m_pParent == pBar)
    {
        MSG msg;
        if (!::GetMessage(&msg, NULL, 0, 0))
        {
            // A quit request ends the press and is left for the program's loop.
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        if (msg.message == WM_LBUTTONUP)
            break;
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == hWndBar)
        {
            const BOOL bInside = SpinPartAt(CPoint(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam))) == nPart;
            if (bInside != (m_bSelected != 0))
            {
                // Off the pressed half the timer keeps running without stepping. Each crossing
                // restarts the clock, so the speed begins again at 1.
                m_bSelected = bInside ? nPart : 0;
                dwStart = ::GetTickCount();
                RedrawParent(FALSE);
            }
            continue;
        }
        if (msg.message == WM_TIMER && msg.hwnd == hWndBar && msg.wParam == kSpinTimer)
        {
            if (m_bSelected)
            {
                const DWORD dwHeld = ::GetTickCount() - dwStart;
                // Steps are 1 below 2048 ms, 5 from 2048 ms and 20 from 5120 ms. SpinStep rounds
                // to the step, so 13 goes to 20 at the first step of 5. The unsigned difference
                // stays right when the tick count wraps.
                const int nStep = dwHeld >= 5 * kSpeedUnit ? 20 : dwHeld >= 2 * kSpeedUnit ? 5 : 1;
                SpinStep(nStep, nDirection);
            }
            if (bFirstTimer)
            {
                // Setting the timer again with the same id replaces the long first delay with the
                // short one.
                bFirstTimer = FALSE;
                ::SetTimer(hWndBar, kSpinTimer, kSpinRepeatDelay, nullptr);
            }
            continue;
        }
        ::DispatchMessage(&msg);
    }

    // Code run during the loop may have destroyed the bar's window, hence the tests from here on.
    if (::IsWindow(hWndBar))
        ::KillTimer(hWndBar, kSpinTimer);
    m_bPressed = 0;
    if (::GetCapture() == hWndBar)
        ::ReleaseCapture();
    if (m_pParent == pBar && ::IsWindow(hWndBar))
    {
        // Tracking ends on a docked or floating bar, while a popup keeps it and stays open.
        if (pBar->GetPosition() != xtpBarPopup)
            pBar->SetTrackingMode(FALSE);
        RedrawParent(FALSE);
    }
}
