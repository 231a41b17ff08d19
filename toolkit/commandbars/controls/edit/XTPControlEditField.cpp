/*
 * Holds what edit-like controls share: the edit window's life, its text, hint, icon and
 * auto-completion, and the exchange of focus with the bar. The text lives in m_strEditText, read
 * from the window again only when marked dirty, so it outlasts a destroyed window. The hint is
 * ordinary text in the window, recognised by comparison, so it must be taken out before anything
 * changes it. Placement is a pair: PrepareEditPlacement saves the text and drops an unfit window,
 * then PlaceEditWindow creates, fills and moves it.
 */
#include "toolkit/commandbars/controls/edit/XTPControlEditField.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"

namespace
{

// A style bit a window made for another parent keeps; such a window is made again.
constexpr DWORD kRecreateStyle = 0x400000;

} // namespace

CXTPControlEditField::CXTPControlEditField() = default;

CXTPControlEditField::~CXTPControlEditField()
{
    // Gives back a lock still held when the control goes away with the focus; otherwise the mouse
    // manager would stay locked.
    LockMouse(FALSE);
}

void CXTPControlEditField::LockMouse(BOOL bLock)
{
    // One field holds at most one lock, so repeated calls do not pile up and each lock is matched
    // by one unlock.
    if (bLock == m_bMouseLocked)
        return;
    m_bMouseLocked = bLock;
    if (bLock)
        XTPMouseManager()->LockMouseMove();
    else
        XTPMouseManager()->UnlockMouseMove();
}

CString CXTPControlEditField::GetEditText() const
{
    // Without a window the stored text is the answer, even when it is marked dirty.
    if (m_bEditTextDirty && GetEditHwnd())
    {
        m_pEdit->GetWindowText(m_strEditText);
        m_bEditTextDirty = FALSE;
    }
    return m_strEditText;
}

void CXTPControlEditField::SetEditText(const CString& strText)
{
    if (GetEditHwnd())
    {
        CString strWindow;
        m_pEdit->GetWindowText(strWindow);
        // Equal text is not written again, which leaves the caret and the selection where they
        // are.
        if (strWindow != strText)
        {
            // The control's own text is no change of the user's.
            const BOOL bSetting = m_bSettingText;
            // The earlier value is restored afterwards instead of FALSE, so a nested call does not
            // end the outer one's silence.
            m_bSettingText = TRUE;
            m_pEdit->SetTextSilently(strText);
            m_bSettingText = bSetting;
        }
    }
    // Stored last, because the window's change message may have marked the text dirty during the
    // call.
    m_strEditText = strText;
    m_bEditTextDirty = FALSE;
}

CString CXTPControlEditField::GetEditHint() const
{
    // The field's own hint wins over the edit caption of the control's action.
    if (!m_strEditHint.IsEmpty())
        return m_strEditHint;
    CXTPControl* pControl = const_cast<CXTPControlEditField*>(this)->GetEditOwnerControl();
    if (CXTPControlAction* pAction = pControl ? pControl->GetAction() : nullptr)
        return pAction->GetEditCaption();
    return CString();
}

void CXTPControlEditField::SetEditHint(LPCTSTR lpszHint)
{
    const CString strOld = GetEditHint();
    // The old hint has to leave the window before the member changes; afterwards it would no
    // longer match and would pass for real text. Going from "Search" to "Find", the text becomes
    // empty and then "Find".
    if (!strOld.IsEmpty() && GetEditText() == strOld)
        SetEditText(CString());
    m_strEditHint = lpszHint;
    const CString strNew = GetEditHint();
    if (GetEditText().IsEmpty() && !strNew.IsEmpty() && !m_bFocused)
        SetEditText(strNew);
    ApplyEditLook();
}

CString CXTPControlEditField::GetEditTextWithoutHint() const
{
    const CString strText = GetEditText();
    const CString strHint = GetEditHint();
    // Comparison is the only mark of a hint, so typed text equal to it also counts as empty.
    if (!strHint.IsEmpty() && strText == strHint)
        return CString();
    return strText;
}

void CXTPControlEditField::SetEditTextOrHint(LPCTSTR lpszText)
{
    const CString strText(lpszText);
    SetEditText(strText.IsEmpty() ? GetEditHint() : strText);
    ApplyEditLook();
}

void CXTPControlEditField::SetShellAutoCompleteFlags(DWORD dwFlags)
{
    // The flags are kept without a window too; PlaceEditWindow calls this again once the window
    // exists. The old object goes first, and its destructor takes it off the hook.
    m_dwShellAutoCompleteFlags = dwFlags;
    m_pAutoCompleteWnd.reset();
    if (GetEditHwnd() && dwFlags)
    {
        m_pAutoCompleteWnd = std::make_unique<CXTPControlComboBoxAutoCompleteWnd>();
        if (FAILED(m_pAutoCompleteWnd->Setup(GetEditHwnd(), dwFlags)))
            m_pAutoCompleteWnd.reset();
    }
}

CXTPImageManagerIcon* CXTPControlEditField::GetEditIcon()
{
    if (m_nEditIconId <= 0)
        return nullptr;
    CXTPControl* pControl = GetEditOwnerControl();
    CXTPImageManager* pImages = pControl ? pControl->GetImageManager() : nullptr;
    return pImages ? pImages->GetImage(m_nEditIconId, 0) : nullptr;
}

void CXTPControlEditField::AdjustEditRect(CRect& rc)
{
    // An icon 16 wide moves the edit by 18. DrawEditIcon advances by the same amount, so the icon
    // and the edit window stay side by side.
    if (CXTPImageManagerIcon* pIcon = GetEditIcon())
        rc.left += pIcon->GetWidth() + 2;
}

void CXTPControlEditField::DrawEditIcon(CDC* pDC, CRect& rc)
{
    CXTPImageManagerIcon* pIcon = GetEditIcon();
    if (!pIcon)
        return;
    CXTPControl* pControl = GetEditOwnerControl();
    // Centred on the height: with a centre at 11, an icon 16 high starts at 3.
    const CPoint pt(rc.left, rc.CenterPoint().y - pIcon->GetHeight() / 2);
    if (pControl->GetEnabled())
        pIcon->Draw(pDC, pt, pIcon->GetIcon());
    else
        pIcon->Draw(pDC, pt, pIcon->GetDisabledIcon());
    rc.left += pIcon->GetWidth() + 2;
}

void CXTPControlEditField::GetCharFormat(CHARFORMAT2A* pFormat)
{
    CXTPControl* pControl = GetEditOwnerControl();
    *pFormat = CHARFORMAT2A();
    pFormat->cbSize = sizeof(CHARFORMAT2A);
    pFormat->dwMask = CFM_COLOR | CFM_BACKCOLOR;
    const CString strHint = GetEditHint();
    // A hint is grey only while the edit lacks the focus; with the focus, the same words are drawn
    // as normal text.
    const BOOL bShowsHint = ::GetFocus() != GetEditHwnd() && !strHint.IsEmpty() && GetEditText() == strHint;
    pFormat->crTextColor = ::GetSysColor(!pControl->GetEnabled() || bShowsHint ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    CXTPPaintManager* pPaintManager = pControl->GetPaintManager();
    pFormat->crBackColor =
        pPaintManager ? pPaintManager->GetControlEditBackColor(pControl) : ::GetSysColor(COLOR_WINDOW);
}

void CXTPControlEditField::ApplyEditLook()
{
    // Run again after changes of text, focus and enabled state, because the colour from
    // GetCharFormat depends on all three.
    if (!GetEditHwnd())
        return;
    m_pEdit->SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    m_pEdit->ApplyCharFormat();
}

void CXTPControlEditField::OnEditTextChanged(BOOL bByUser)
{
    // Only marks the text; it is fetched when GetEditText next needs it. OnEditChanged is called
    // for the user's changes, not for those made by SetEditText.
    m_bEditTextDirty = TRUE;
    if (bByUser && !m_bSettingText)
        OnEditChanged();
    ApplyEditLook();
}

void CXTPControlEditField::OnEditDestroyed(const CString& strText)
{
    // Saves the dying window's text, so that GetEditText and the next window can still use it.
    m_strEditText = strText;
    m_bEditTextDirty = FALSE;
}

void CXTPControlEditField::DestroyEditWindow()
{
    if (!GetEditHwnd())
        return;
    // The hook must let go first, or it would go on serving an edit window that no longer exists.
    if (m_pAutoCompleteWnd)
        HookAutoSuggest(m_pAutoCompleteWnd.get(), FALSE);
    m_pEdit->DestroyWindow();
}

void CXTPControlEditField::DeleteEditCtrl()
{
    // The auto-completion object goes before the window it is attached to, and the window before
    // the object that wraps it.
    m_pAutoCompleteWnd.reset();
    DestroyEditWindow();
    m_pEdit.reset();
}

BOOL CXTPControlEditField::PrepareEditPlacement(CRect rcControl)
{
    CXTPControl* pControl = GetEditOwnerControl();
    CXTPCommandBar* pBar = pControl->GetParent();
    // Taken before the window may be destroyed below, and without the hint, so that a hint is not
    // written back as real text.
    m_strTextBeforePlace = GetEditTextWithoutHint();
    if (const HWND hWnd = GetEditHwnd())
    {
        // A window is given up when its destruction was postponed, when its style calls for a new
        // one, or when it is a child of another window than the present bar's.
        if (m_bDelayDestroy || (::GetWindowLong(hWnd, GWL_STYLE) & kRecreateStyle) ||
            ::GetParent(hWnd) != (pBar ? pBar->GetSafeHwnd() : NULL))
        {
            DestroyEditWindow();
        }
    }
    m_bDelayDestroy = FALSE;
    // FALSE tells SetRect to do nothing: the rectangle is the same, the window exists and nothing
    // marked its position dirty.
    return !(pControl->GetRect() == rcControl && GetEditHwnd() && !m_bPosDirty);
}

void CXTPControlEditField::PlaceEditWindow(BOOL bCreateObject)
{
    CXTPControl* pControl = GetEditOwnerControl();
    CXTPCommandBar* pBar = pControl->GetParent();
    // The object outlives its window: a later placement reuses it and only creates the window
    // again.
    if (!m_pEdit && bCreateObject)
    {
        m_pEdit.reset(CreateEditCtrl());
        m_pEdit->SetOwner(this);
    }
    if (!m_pEdit || !pBar || !pBar->GetSafeHwnd())
        return;

    if (!GetEditHwnd())
    {
        if (!m_pEdit->CreateEdit(m_dwEditStyle | WS_CHILD | ES_AUTOHSCROLL, pBar))
            return;
        if (!pControl->GetEnabled())
            m_pEdit->EnableWindow(FALSE);
        // Auto-completion belongs to one window, so it is attached anew to each window created
        // here.
        if (m_dwShellAutoCompleteFlags)
            SetShellAutoCompleteFlags(m_dwShellAutoCompleteFlags);
        // The new window has not been given the text yet, so the stored copy must count until the
        // text is written below.
        m_bEditTextDirty = FALSE;
        if (CXTPPaintManager* pPaintManager = pControl->GetPaintManager())
            m_pEdit->SetFont(pPaintManager->GetControlFont(pControl), FALSE);
        ApplyEditLook();
        OnEditWindowCreated();
    }
    else if (CXTPPaintManager* pPaintManager = pControl->GetPaintManager())
    {
        m_pEdit->SetFont(pPaintManager->GetControlFont(pControl), FALSE);
        ApplyEditLook();
    }
    // While the user is in the edit its text is left alone, so a layout does not overwrite what is
    // being typed.
    if (::GetFocus() != GetEditHwnd())
        SetEditTextOrHint(m_strTextBeforePlace);
    m_pEdit->SetInRibbonCaption(XTPIsControlInRibbonCaption(pControl));

    // Uses the rectangle the control has stored, so SetRect must call the base class before this
    // method.
    const CRect rcEdit = GetEditRect(pControl->GetRect());
    m_pEdit->MoveWindow(rcEdit, TRUE);
    UpdateEditVisibility();
    m_bPosDirty = FALSE;
}

void CXTPControlEditField::UpdateEditVisibility()
{
    const HWND hWnd = GetEditHwnd();
    if (!hWnd)
        return;
    CXTPControl* pControl = GetEditOwnerControl();
    CXTPCommandBar* pBar = pControl->GetParent();
    // The window shows only while the control is in a collection, its bar has a window and the
    // control itself is visible. Being a real window, it would otherwise stay on the screen after
    // the control is hidden.
    const BOOL bShow = pControl->GetControls() && pBar && pBar->GetSafeHwnd() && pControl->IsVisible();
    ::SetWindowPos(hWnd, NULL, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CXTPControlEditField::FieldSetFocus()
{
    const CString strHint = GetEditHint();
    // The hint goes first, so that the user starts with an empty edit and the text remembered for
    // Esc is not the hint.
    if (!strHint.IsEmpty() && GetEditText() == strHint)
        SetEditText(CString());
    m_strTextAtFocus = GetEditTextWithoutHint();
}

void CXTPControlEditField::FieldKillFocus()
{
    // Only an empty edit gets its hint back; typed text stays.
    if (!GetEditHint().IsEmpty() && GetEditText().IsEmpty())
        SetEditText(GetEditHint());
    ApplyEditLook();
}

void CXTPControlEditField::CopyField(const CXTPControlEditField* pOther)
{
    m_dwEditStyle = pOther->m_dwEditStyle;
    // An empty text first brings up this field's old hint, which SetEditHint then replaces with
    // the copied one. The style comes before both and takes effect when a window is next created.
    SetEditTextOrHint(pOther->GetEditTextWithoutHint());
    SetEditHint(pOther->m_strEditHint);
    SetShellAutoCompleteFlags(pOther->m_dwShellAutoCompleteFlags);
}

void CXTPControlEditField::FieldEnabledChanged()
{
    if (GetEditHwnd())
        m_pEdit->EnableWindow(GetEditOwnerControl()->GetEnabled());
    ApplyEditLook();
}

void CXTPControlEditField::FieldActionChanging(int nProperty)
{
    // The hint may come from the action's caption, so it is taken out while the old caption can
    // still be compared. FieldActionChanged then finds an empty text and puts the new hint in.
    if (nProperty == xtpActionChangedCaption && !m_bFocused && !GetEditHint().IsEmpty() &&
        GetEditText() == GetEditHint())
        SetEditText(CString());
}

void CXTPControlEditField::FieldActionChanged(int nProperty)
{
    switch (nProperty)
    {
    case xtpActionChangedCaption:
        if (!m_bFocused && GetEditText().IsEmpty())
            SetEditTextOrHint(CString());
        break;
    case xtpActionChangedEnabled:
        FieldEnabledChanged();
        break;
    case xtpActionChangedVisible:
        UpdateEditVisibility();
        break;
    default:
        break;
    }
}

void CXTPControlEditField::FieldRemoved()
{
    UpdateEditVisibility();
    // A control that is still in a collection keeps its window, only hidden if need be; one that
    // has left it loses the window.
    if (!GetEditOwnerControl()->GetControls())
        DestroyEditWindow();
}

void CXTPControlEditField::FieldParentChanging(CXTPCommandBar* pParent)
{
    // A move to another bar is not handled here: PrepareEditPlacement notices the different parent
    // window and replaces the edit.
    if (!pParent)
        DestroyEditWindow();
}

BOOL CXTPControlEditField::FieldTakeFocus()
{
    CXTPControl* pControl = GetEditOwnerControl();
    CXTPCommandBar* pBar = pControl->GetParent();
    if (!pBar)
        return FALSE;
    const HWND hWndEdit = GetEditHwnd();
    // Read before tracking starts, since that may move the focus; NULL when the edit already has
    // it.
    const HWND hWndPrevious = ::GetFocus() != hWndEdit ? ::GetFocus() : NULL;
    pBar->SetTrackingMode(TRUE, FALSE, TRUE);
    // Tracking keeps the window that has the focus; when that is already the edit, the window
    // before it is the one to give the focus back to.
    if (hWndEdit && (!pBar->GetFocusWnd() || pBar->GetFocusWnd() == hWndEdit))
    {
        if (pBar->GetFocusWnd() == hWndEdit)
            ::ShowCaret(hWndEdit);
        CWnd* pSite = pBar->GetSite();
        // Without a window from before, the focus goes back to the bar's site.
        pBar->SetFocusWnd(hWndPrevious ? hWndPrevious : (pSite ? pSite->GetSafeHwnd() : NULL));
    }
    pBar->SetSelected(pControl->GetIndex(), TRUE);
    if (hWndEdit && ::GetFocus() != hWndEdit)
        ::SetFocus(hWndEdit);
    // Held as long as the field has the focus; FieldGiveFocusBack or the destructor releases it.
    LockMouse(TRUE);
    return TRUE;
}

void CXTPControlEditField::FieldGiveFocusBack()
{
    CXTPCommandBar* pBar = GetEditOwnerControl()->GetParent();
    const HWND hWndEdit = GetEditHwnd();
    // The focus is handed back only if the edit still has it; when the user has already gone to
    // another window, that window keeps it.
    if (hWndEdit && ::GetFocus() == hWndEdit && pBar)
    {
        const HWND hWndBack = pBar->GetFocusWnd();
        ::SetFocus(hWndBack && ::IsWindow(hWndBack) ? hWndBack : NULL);
    }
    LockMouse(FALSE);
}

void CXTPControlEditField::FieldStoreFocusWindow(CWnd* pOldWnd)
{
    CXTPCommandBar* pBar = GetEditOwnerControl()->GetParent();
    // A window already stored is kept, so moving between fields of one bar does not replace the
    // place to return to.
    if (pBar && !pBar->GetFocusWnd())
    {
        CWnd* pSite = pBar->GetSite();
        pBar->SetFocusWnd(pOldWnd ? pOldWnd->GetSafeHwnd() : (pSite ? pSite->GetSafeHwnd() : NULL));
    }
}

void CXTPControlEditField::FieldCustomizeClick(CPoint pt)
{
    CXTPControl* pControl = GetEditOwnerControl();
    if (CXTPCommandBar* pBar = pControl->GetParent())
    {
        // Open popups and the selection are cleared first, so that the drag starts from a quiet
        // bar.
        pBar->SetPopuped(-1);
        pBar->SetSelected(-1);
    }
    pControl->CustomizeStartDrag(pt);
}

BOOL CXTPControlEditField::FieldFrameAccel(UINT nChar)
{
    // A negative key state means the key is down, so this passes Alt without Ctrl. Ctrl with Alt
    // is left out because AltGr reports both, and many keyboards type characters with it.
    if (::GetKeyState(VK_MENU) >= 0 || ::GetKeyState(VK_CONTROL) < 0)
        return FALSE;
    CXTPCommandBars* pCommandBars = GetEditOwnerControl()->GetCommandBars();
    return pCommandBars && pCommandBars->OnFrameAccel(nChar);
}
