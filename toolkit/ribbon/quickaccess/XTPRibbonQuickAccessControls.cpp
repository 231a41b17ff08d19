/*
 * Keeps the quick access list and the ribbon bar's own controls in step. Additions are mirrored
 * into the bar at the matching index, and removals run from the list to the bar. If the list's
 * parent is not a ribbon bar, the mirroring is skipped and only the list changes.
 */
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

#include "toolkit/ribbon/XTPRibbonBar.h"

IMPLEMENT_DYNCREATE(CXTPRibbonQuickAccessControls, CXTPControls)

CXTPRibbonBar* CXTPRibbonQuickAccessControls::GetRibbonBar() const
{
    return dynamic_cast<CXTPRibbonBar*>(m_pParent);
}

void CXTPRibbonQuickAccessControls::OnControlAdded(CXTPControl* pControl)
{
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (!pRibbonBar)
        return;
    // The control must already be in the list, as its position there gives the place in the bar.
    // List index 2 becomes bar index 3 when there is a system button.
    int nIndex = 0;
    while (nIndex < GetCount() && GetAt(nIndex) != pControl)
        ++nIndex;
    // The system button stays first.
    if (pRibbonBar->GetSystemButton())
        ++nIndex;
    pControl->InternalAddRef(); // the bar's
    pRibbonBar->GetControls()->InsertAt(pControl, nIndex);
}

void CXTPRibbonQuickAccessControls::Remove(CXTPControl* pControl)
{
    int nIndex = -1;
    for (int i = 0; i < GetCount(); ++i)
    {
        if (m_arrControls[i] == pControl)
            nIndex = i;
    }
    if (nIndex < 0)
        return;
    // The control leaves the list first: should the bar's removal lead back here, it is no longer
    // found and the call ends. The list's reference goes last, so the control outlives the bar's
    // removal.
    m_arrControls.RemoveAt(nIndex);
    OnControlRemoved(pControl);
    pControl->InternalRelease();
}

void CXTPRibbonQuickAccessControls::OnControlRemoved(CXTPControl* pControl)
{
    if (CXTPRibbonBar* pRibbonBar = GetRibbonBar())
        pRibbonBar->GetControls()->Remove(pControl);
    RefreshIndexes();
}

void CXTPRibbonQuickAccessControls::RefreshIndexes()
{
    for (int i = 0; i < GetCount(); ++i)
        m_arrControls[i]->SetParent(m_pParent);
}

// Pointers are not compared, so a control that is itself listed and visible counts as a duplicate
// too.
CXTPControl* CXTPRibbonQuickAccessControls::FindDuplicate(CXTPControl* pControl) const
{
    if (!pControl)
        return nullptr;
    for (int i = 0; i < GetCount(); ++i)
    {
        CXTPControl* pListed = m_arrControls[i];
        if (pListed->GetID() == pControl->GetID() && pListed->GetType() == pControl->GetType() &&
            pListed->GetRuntimeClass() == pControl->GetRuntimeClass() && pListed->IsVisible(xtpHideWrap))
            return pListed;
    }
    return nullptr;
}
