/*
 * Keeps a ribbon bar's control list in step with the bar's own pointers, its groups and its quick
 * access list. Protection, serialization and removal look up the parent bar and compare the
 * control with the parts the bar holds. During the final release that lookup yields null, so these
 * methods no longer touch the bar.
 */
#include "toolkit/ribbon/XTPRibbonControls.h"

#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

IMPLEMENT_DYNCREATE(CXTPRibbonControls, CXTPControls)

CXTPRibbonBar* CXTPRibbonControls::GetRibbonBar() const
{
    // Null also when the parent is no ribbon bar, so callers must test the result.
    return m_bReleasing ? nullptr : dynamic_cast<CXTPRibbonBar*>(m_pParent);
}

BOOL CXTPRibbonControls::IsProtectedControl(CXTPControl* pControl) const
{
    if (!pControl || m_bReleasing)
        return FALSE;
    // Tested before the bar is looked up, so a group's option and popup buttons are protected even
    // under another kind of parent.
    if (CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
        pGroup && (pControl == static_cast<CXTPControl*>(pGroup->GetControlGroupOption()) ||
                   pControl == static_cast<CXTPControl*>(pGroup->GetControlGroupPopup())))
        return TRUE;
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (!pRibbonBar)
        return FALSE;
    return pControl == static_cast<CXTPControl*>(pRibbonBar->GetControlTab()) ||
           pControl == static_cast<CXTPControl*>(pRibbonBar->GetControlQuickAccess()) ||
           pControl == static_cast<CXTPControl*>(pRibbonBar->GetControlQuickAccessMore()) ||
           pRibbonBar->IsScrollButton(pControl);
}

BOOL CXTPRibbonControls::ShouldSerializeControl(CXTPControl* pControl) const
{
    // A control in a group is left out even if the base class accepts it.
    if (!CXTPControls::ShouldSerializeControl(pControl) || pControl->GetRibbonGroup())
        return FALSE;
    CXTPRibbonBar* pRibbonBar = GetRibbonBar();
    if (!pRibbonBar)
        return TRUE;
    return pControl != pRibbonBar->GetSystemButton() && !pRibbonBar->IsQuickAccessControl(pControl) &&
           pControl != static_cast<CXTPControl*>(pRibbonBar->GetControlTab()) && !pRibbonBar->IsScrollButton(pControl);
}

void CXTPRibbonControls::OnControlRemoved(CXTPControl* pControl)
{
    pControl->SetControls(nullptr);
    if (CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup())
        pGroup->Remove(pControl);
    // The bar must not keep pointers to a control that has left the list; its layout uses the
    // system button whenever that pointer is set.
    if (CXTPRibbonBar* pRibbonBar = GetRibbonBar())
    {
        if (pControl == pRibbonBar->m_pControlSystemButton)
            pRibbonBar->m_pControlSystemButton = nullptr;
        CXTPRibbonQuickAccessControls* pQuickAccess = pRibbonBar->GetQuickAccessControls();
        if (pQuickAccess && pQuickAccess->Contains(pControl))
            pQuickAccess->Remove(pControl);
    }
    CXTPControls::OnControlRemoved(pControl);
}

void CXTPRibbonControls::Copy(CXTPControls* pControls, BOOL bRecursive)
{
    // Copying the list onto itself would empty it before anything was cloned.
    if (!pControls || pControls == this)
        return;
    RemoveAll();
    for (int i = 0; i < pControls->GetCount(); ++i)
    {
        CXTPControl* pControl = pControls->GetAt(i);
        // The source list decides, since the controls to skip are those of its own bar.
        if (pControls->ShouldSerializeControl(pControl))
            AddClone(pControl, -1, bRecursive);
    }
}

void CXTPRibbonControls::ReleaseAll()
{
    // Set before the removal, so that no control counts as protected and the bar is not reached
    // through it.
    m_bReleasing = TRUE;
    RemoveAll();
}
