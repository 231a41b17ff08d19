/*
 * Ties a ribbon tab to its strip, its ribbon bar and its groups: it hides, copies, stores and
 * loads the tab and answers the theme's questions about it. The strip is reached by casting the
 * tab manager, so without a strip the popup and strip questions are answered with FALSE. Loading
 * depends on order: the strip is already the tab's manager when DoPropExchange runs, and
 * SelectIfLoadedSelected follows once the tab has been added. Code that restores the visible flag
 * uses the base class's setter, so that no other tab gets selected on the way.
 */
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"

#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/tabs/XTPRibbonTabContextHeader.h"

IMPLEMENT_SERIAL(CXTPRibbonTab, CXTPTabManagerItem, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// The tab's own tooltip: the strip answers a tab's caption where the tab has none.
CString OwnTooltip(const CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pManager = pItem->GetTabManager();
    // The qualified call goes past the strip's override. Through the virtual call, Copy and
    // DoPropExchange would take a caption for a tooltip and keep it as the tab's own.
    return pManager ? pManager->CXTPTabManager::GetItemTooltip(pItem) : pItem->GetTooltip();
}

} // namespace

CXTPRibbonTab::CXTPRibbonTab() : m_pGroups(new CXTPRibbonGroups(this)) {}

CXTPRibbonTab::~CXTPRibbonTab()
{
    // Gives back the tab's one reference; the groups object lives on if someone else holds
    // another.
    m_pGroups->InternalRelease();
}

void CXTPRibbonTab::SetRibbonBar(CXTPRibbonBar* pRibbonBar, CXTPCommandBar* pParent)
{
    m_pRibbonBar = pRibbonBar;
    m_pParent = pParent;
}

CXTPRibbonGroup* CXTPRibbonTab::FindGroup(int nId) const
{
    for (int i = 0; i < m_pGroups->GetCount(); ++i)
    {
        CXTPRibbonGroup* pGroup = m_pGroups->GetAt(i);
        if (pGroup->GetID() == nId)
            return pGroup;
    }
    return nullptr;
}

void CXTPRibbonTab::SetVisible(BOOL bVisible)
{
    if (IsVisible() == bVisible)
        return;
    // The flag changes before the search below, so the search for a visible tab cannot return this
    // one.
    CXTPTabManagerItem::SetVisible(bVisible);
    CXTPTabManager* pManager = GetTabManager();
    if (bVisible || !pManager || pManager->GetSelectedItem() != this)
        return;
    // Starting at -1 with step +1 looks from index 0 upwards: hiding selected tab 3 selects tab 0
    // if that is visible and enabled, not the nearest neighbour. When no tab qualifies, the hidden
    // tab stays selected.
    if (CXTPTabManagerItem* pNext = pManager->FindNextVisibleEnabledItem(-1, +1))
        pNext->Select();
}

void CXTPRibbonTab::OnRemoved()
{
    CXTPTabManagerItem::OnRemoved();
    m_pContextHeader = nullptr;
    m_pGroups->RemoveAll();
}

BOOL CXTPRibbonTab::IsPopupOpen() const
{
    const auto* pControlTab = dynamic_cast<const CXTPRibbonControlTab*>(GetTabManager());
    return pControlTab && pControlTab->GetPopuped() && IsSelected();
}

void CXTPRibbonTab::Copy(CXTPRibbonTab* pSource)
{
    if (!pSource || pSource == this)
        return;
    SetCaption(pSource->GetCaption());
    m_nContextColor = pSource->m_nContextColor;
    m_strContextCaption = pSource->m_strContextCaption;
    m_nId = pSource->m_nId;
    // SetVisible of this class could move the selection to another tab; a copy only takes over the
    // flag.
    CXTPTabManagerItem::SetVisible(pSource->IsVisible());
    SetTooltip(OwnTooltip(pSource));
    if (pSource->IsSelected())
        Select();
    m_pGroups->Copy(pSource->m_pGroups);
}

void CXTPRibbonTab::DoPropExchange(CXTPPropExchange* pPX)
{
    const BOOL bLoading = pPX->IsLoading();
    if (bLoading)
    {
        // The strip that loads the tab made itself the tab's manager.
        auto* pStrip = dynamic_cast<CXTPRibbonControlTab*>(GetTabManager());
        CXTPCommandBar* pBar = pStrip ? pStrip->GetParent() : nullptr;
        auto* pRibbonBar = dynamic_cast<CXTPRibbonBar*>(pBar);
        // The bar serves as both ribbon bar and parent. If the strip lies on another kind of bar,
        // or there is no strip, both become null.
        SetRibbonBar(pRibbonBar, pRibbonBar);
    }

    // One sequence serves both directions: when storing, the locals carry the current values out;
    // when loading, they are overwritten and applied further down through the setters.
    CString strCaption = GetCaption();
    XTPPropExchangeString(pPX, _T("Caption"), &strCaption, _T(""));
    CString strTooltip = OwnTooltip(this);
    XTPPropExchangeString(pPX, _T("ToolTip"), &strTooltip, _T(""));
    XTPExchangeLong(pPX, _T("ContextColor"), m_nContextColor, 0);
    XTPPropExchangeString(pPX, _T("ContextCaption"), &m_strContextCaption, _T(""));
    XTPExchangeLong(pPX, _T("Id"), m_nId, 0);
    BOOL bVisible = IsVisible();
    XTPPropExchangeBool(pPX, _T("Visible"), &bVisible, TRUE);
    BOOL bSelected = !bLoading && IsSelected();
    XTPPropExchangeBool(pPX, _T("Selected"), &bSelected, FALSE);
    if (bLoading)
    {
        SetCaption(strCaption);
        SetTooltip(strTooltip);
        CXTPTabManagerItem::SetVisible(bVisible);
        // A tab not yet in its strip cannot be selected there: it remembers, and the strip
        // selects it once it has added it.
        m_bLoadedSelected = FALSE;
        if (bSelected && GetIndex() >= 0)
            Select();
        else
            m_bLoadedSelected = bSelected;
    }

    // Without a "Groups" section the groups stay as they are.
    if (CXTPLayoutSectionPtr pSection{pPX->GetSection(_T("Groups"))})
        m_pGroups->DoPropExchange(pSection.get());
}

void CXTPRibbonTab::SelectIfLoadedSelected()
{
    if (!m_bLoadedSelected)
        return;
    // Cleared before selecting, so a later call does nothing.
    m_bLoadedSelected = FALSE;
    Select();
}

BOOL CXTPRibbonTab::IsFirstInContextGroup() const
{
    return m_pContextHeader && m_pContextHeader->GetFirstTab() == this;
}

BOOL CXTPRibbonTab::IsLastInContextGroup() const
{
    return m_pContextHeader && m_pContextHeader->GetLastTab() == this;
}

BOOL CXTPRibbonTab::IsRibbonMinimized() const
{
    return m_pRibbonBar && m_pRibbonBar->IsRibbonMinimized();
}

// Asks about the strip as a control on its bar, not about this tab: tabs of one strip get the same
// answer.
BOOL CXTPRibbonTab::IsTabControlSelected() const
{
    auto* pStrip = dynamic_cast<CXTPRibbonControlTab*>(GetTabManager());
    return pStrip && pStrip->GetSelected() != 0;
}
