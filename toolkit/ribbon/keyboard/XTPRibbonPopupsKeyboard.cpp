// The keyboard access of the popups that show ribbon groups: their key tips, what a typed tip does
// and the arrow keys, as on the ribbon bar.
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/keyboard/XTPRibbonKeyboard.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

// ---- the tab popup ----

void CXTPRibbonTabPopupToolBar::CreateKeyboardTips()
{
    if (m_pRibbonTab && m_hWnd)
        XTPRibbonCreateGroupsKeyboardTips(GetCommandBars(), m_pRibbonTab->GetGroups());
}

void CXTPRibbonTabPopupToolBar::OnKeyboardTip(CXTPCommandBarKeyboardTip* pTip)
{
    if (!XTPRibbonActivateReducedControl(this, pTip))
        CXTPPopupToolBar::OnKeyboardTip(pTip);
}

BOOL CXTPRibbonTabPopupToolBar::ProcessSpecialKey(XTPSpecialKey key)
{
    if (XTPRibbonProcessNavigationKey(this, key))
        return TRUE;
    // A popup the mouse opened goes with everything at Escape; one reached from the keyboard steps
    // back to the ribbon's tracking.
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (key == xtpKeyEscape && m_pRibbonBar && pCommandBars && m_pRibbonBar->GetKeyboardSelect() == 0)
    {
        pCommandBars->ClosePopups();
        return TRUE;
    }
    return CXTPPopupToolBar::ProcessSpecialKey(key);
}

// ---- the group popup ----

void CXTPRibbonGroupPopupToolBar::CreateKeyboardTips()
{
    if (!m_pRibbonGroup || !m_pParentGroup || !m_hWnd)
        return;
    if (CXTPRibbonGroups* pGroups = m_pParentGroup->GetGroups())
        XTPRibbonCreateGroupsKeyboardTips(GetCommandBars(), pGroups, m_pParentGroup, m_pRibbonGroup);
}

BOOL CXTPRibbonGroupPopupToolBar::ProcessSpecialKey(XTPSpecialKey key)
{
    return XTPRibbonProcessNavigationKey(this, key) || CXTPPopupToolBar::ProcessSpecialKey(key);
}
