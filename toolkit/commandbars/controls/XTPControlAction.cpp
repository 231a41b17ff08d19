/*
 * Stores the shared state of each command and passes changes on to the bound controls. A setter
 * goes through Change, which drops equal values, stores new ones and lets OnChanged notify the
 * controls one by one. The controls are listed but not owned, while gallery items are held by
 * reference. The collection keeps its actions sorted by id, so lookup and insertion share one
 * binary search, and it holds a reference to each action until RemoveAll.
 */
#include "toolkit/commandbars/controls/XTPControlAction.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"

namespace
{

// The text before the first TAB.
CString CutAtTab(LPCTSTR lpszText)
{
    // "Open\tCtrl+O" has its TAB at index 4, so Left(4) yields "Open"; a text without a TAB is
    // returned whole.
    CString str(lpszText);
    const int nTab = str.Find('\t');
    return nTab >= 0 ? str.Left(nTab) : str;
}

} // namespace

CXTPControlAction::CXTPControlAction(CXTPControlActions* pActions, int nId) : m_nId(nId), m_pActions(pActions) {}

// The loop ends only when the list is empty, so SetAction(nullptr) must take the control out of
// m_arrControls through RemoveControl.
CXTPControlAction::~CXTPControlAction()
{
    // A control must not keep an action that is gone.
    while (!m_arrControls.IsEmpty())
        m_arrControls[m_arrControls.GetSize() - 1]->SetAction(nullptr);
    SetGalleryItems(nullptr);
}

void CXTPControlAction::SetGalleryItems(CXTPControlGalleryItems* pItems)
{
    if (pItems == m_pGalleryItems)
        return;
    // The new items are referenced and attached before the old ones are let go, and the member is
    // switched in between. The old items are detached before the release, which may destroy them.
    // OnItemsChanged comes last, when the action already returns the new items.
    if (pItems)
    {
        pItems->InternalAddRef();
        pItems->AttachAction(this);
    }
    CXTPControlGalleryItems* pOld = m_pGalleryItems;
    m_pGalleryItems = pItems;
    if (pOld)
    {
        pOld->DetachAction(this);
        pOld->InternalRelease();
    }
    if (pItems)
        pItems->OnItemsChanged();
}

CXTPCommandBars* CXTPControlAction::GetCommandBars() const
{
    return m_pActions ? m_pActions->GetCommandBars() : nullptr;
}

// Customise mode only masks the stored value: SetEnabled still compares with and writes
// m_bEnabled, which shows again when the mode ends.
BOOL CXTPControlAction::GetEnabled() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (pCommandBars && pCommandBars->IsCustomizeMode())
        return TRUE;
    return m_bEnabled;
}

CXTPControl* CXTPControlAction::GetControl(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrControls.GetSize() ? m_arrControls[nIndex] : nullptr;
}

// The value is stored before anyone is told, so a control reading the action during either notice
// sees the new one. Setting the same value again, even from inside a notice, stops at the
// comparison.
template <class T>
void CXTPControlAction::Change(T& member, const T& value, int nProperty)
{
    if (member == value)
        return;
    member = value;
    OnChanged(nProperty);
}

void CXTPControlAction::SetEnabled(BOOL bEnabled)
{
    Change(m_bEnabled, bEnabled, xtpActionChangedEnabled);
}

void CXTPControlAction::SetChecked(BOOL bChecked)
{
    Change(m_bChecked, bChecked, xtpActionChangedChecked);
}

void CXTPControlAction::SetVisible(BOOL bVisible)
{
    Change(m_bVisible, bVisible, xtpActionChangedVisible);
}

void CXTPControlAction::SetIconId(int nIconId)
{
    Change(m_nIconId, nIconId, xtpActionChangedIconId);
}

void CXTPControlAction::SetHelpId(int nHelpId)
{
    Change(m_nHelpId, nHelpId, xtpActionChangedHelpId);
}

void CXTPControlAction::SetCaption(LPCTSTR lpszCaption)
{
    // The cut comes before the comparison, so setting "Save\tCtrl+S" over "Save" sends no notice.
    Change(m_strCaption, CutAtTab(lpszCaption), xtpActionChangedCaption);
}

void CXTPControlAction::SetEditCaption(LPCTSTR lpszCaption)
{
    // Uses the caption's change code, because controls show this text when the caption is empty.
    Change(m_strEditCaption, CString(lpszCaption), xtpActionChangedCaption);
}

void CXTPControlAction::SetShortcutText(LPCTSTR lpszText)
{
    Change(m_strShortcutText, CString(lpszText), xtpActionChangedShortcutText);
}

void CXTPControlAction::SetTooltip(LPCTSTR lpszText)
{
    Change(m_strTooltipText, CString(lpszText), xtpActionChangedTooltip);
}

void CXTPControlAction::SetDescription(LPCTSTR lpszText)
{
    Change(m_strDescriptionText, CString(lpszText), xtpActionChangedDescription);
}

void CXTPControlAction::SetKeyboardTip(LPCTSTR lpszText)
{
    Change(m_strKeyboardTip, CString(lpszText), xtpActionChangedKeyboardTip);
}

void CXTPControlAction::OnChanged(int nProperty)
{
    // A control may unbind itself while told; walk a copy and skip those that left.
    CArray<CXTPControl*, CXTPControl*> arrControls;
    arrControls.Copy(m_arrControls);
    for (INT_PTR i = 0; i < arrControls.GetSize(); ++i)
    {
        CXTPControl* pControl = arrControls[i];
        if (pControl->GetAction() != this)
            continue;
        pControl->OnActionChanging(nProperty);
        // OnActionChanging may have unbound the control or bound it to another action, so the
        // binding is checked again before the second notice.
        if (pControl->GetAction() == this)
            pControl->OnActionChanged(nProperty);
    }
}

// A control is listed once however often it is added, so it gets one round of notices per change.
void CXTPControlAction::AddControl(CXTPControl* pControl)
{
    for (INT_PTR i = 0; i < m_arrControls.GetSize(); ++i)
    {
        if (m_arrControls[i] == pControl)
            return;
    }
    m_arrControls.Add(pControl);
}

void CXTPControlAction::RemoveControl(CXTPControl* pControl)
{
    // Walking backwards keeps the indexes still to be visited valid after RemoveAt.
    for (INT_PTR i = m_arrControls.GetSize() - 1; i >= 0; --i)
    {
        if (m_arrControls[i] == pControl)
            m_arrControls.RemoveAt(i);
    }
}

CXTPControlActions::~CXTPControlActions()
{
    RemoveAll();
}

CXTPControlAction* CXTPControlActions::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrActions.GetSize() ? m_arrActions[nIndex] : nullptr;
}

// With ids 10, 20 and 30, searching for 20 returns 1, 25 returns 2 and 40 returns 3. The last
// equals the count, so callers must check the bound before reading the element. The result is
// correct only while the array stays sorted by id.
int CXTPControlActions::LowerBound(int nId) const
{
    int nLow = 0, nHigh = (int)m_arrActions.GetSize();
    while (nLow < nHigh)
    {
        const int nMid = nLow + (nHigh - nLow) / 2;
        if (m_arrActions[nMid]->GetID() < nId)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    return nLow;
}

CXTPControlAction* CXTPControlActions::FindAction(int nId) const
{
    if (nId < kFirstId || nId > kLastId)
        return nullptr;
    const int nIndex = LowerBound(nId);
    return nIndex < m_arrActions.GetSize() && m_arrActions[nIndex]->GetID() == nId ? m_arrActions[nIndex] : nullptr;
}

CXTPControlAction* CXTPControlActions::Add(int nId)
{
    if (nId < kFirstId || nId > kLastId)
        return nullptr;
    const int nIndex = LowerBound(nId);
    if (nIndex < m_arrActions.GetSize() && m_arrActions[nIndex]->GetID() == nId)
        return m_arrActions[nIndex];
    // The reference the new object starts with becomes the array's own, so none is added;
    // RemoveAll releases it. Inserting at the lower bound keeps the order.
    CXTPControlAction* pAction = new CXTPControlAction(this, nId);
    m_arrActions.InsertAt(nIndex, pAction);
    return pAction;
}

void CXTPControlActions::RemoveAll()
{
    while (!m_arrActions.IsEmpty())
    {
        CXTPControlAction* pAction = m_arrActions[m_arrActions.GetSize() - 1];
        m_arrActions.RemoveAt(m_arrActions.GetSize() - 1);
        // An action that someone else still references outlives the collection, so its back
        // pointer is cleared before the release. GetCommandBars then returns null and GetEnabled
        // gives the stored value.
        pAction->m_pActions = nullptr;
        pAction->InternalRelease();
    }
}
