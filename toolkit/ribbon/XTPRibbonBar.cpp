#include "toolkit/ribbon/XTPRibbonBar.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonControlTab.h"
#include "toolkit/ribbon/XTPRibbonControls.h"
#include "toolkit/ribbon/XTPRibbonGroup.h"
#include "toolkit/ribbon/XTPRibbonGroups.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/XTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/XTPRibbonTab.h"

#include <algorithm>

IMPLEMENT_SERIAL(CXTPRibbonBar, CXTPMenuBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPRibbonBar::CXTPRibbonBar() : m_pQuickAccessControls(new CXTPRibbonQuickAccessControls)
{
    m_barType = xtpBarTypeRibbon;
    m_pQuickAccessControls->SetParent(this);

    // The ribbon's own collection replaces the tool bar's.
    m_pControls->SetParent(nullptr);
    m_pControls->InternalRelease();
    m_pControls = new CXTPRibbonControls;
    m_pControls->SetParent(this);

    m_bShowCaption = TRUE;
    InitScrolling(this);

    m_pControlQuickAccess = static_cast<CXTPRibbonBarControlQuickAccessPopup*>(
        m_pControls->Add(new CXTPRibbonBarControlQuickAccessPopup, XTP_ID_RIBBONCONTROLQUICKACCESS, nullptr, -1, TRUE));
    m_pControlQuickAccessMore = static_cast<CXTPRibbonBarControlQuickAccessMorePopup*>(m_pControls->Add(
        new CXTPRibbonBarControlQuickAccessMorePopup, XTP_ID_RIBBONCONTROLQUICKACCESSMORE, nullptr, -1, TRUE));
    m_pControlTab = static_cast<CXTPRibbonControlTab*>(
        m_pControls->Add(new CXTPRibbonControlTab, XTP_ID_RIBBONCONTROLTAB, nullptr, -1, TRUE));

    m_dwFlags = 0x440; // stretched over its row; the frame's menu changes are ignored
    m_bCustomizable = FALSE;
    SetAnimationType(1);
    EnableAnimation(TRUE);
}

CXTPRibbonBar::~CXTPRibbonBar()
{
    ReleaseParts();
    // The remaining parts go without the ribbon looking on: its members end with this destructor.
    if (auto* pRibbonControls = dynamic_cast<CXTPRibbonControls*>(m_pControls))
        pRibbonControls->ReleaseAll();
    m_pQuickAccessControls->SetParent(nullptr);
    m_pQuickAccessControls->InternalRelease();
}

void CXTPRibbonBar::ReleaseParts()
{
    m_pQuickAccessControls->RemoveAll();
    if (m_pControlTab)
        m_pControlTab->DeleteAllItems();
    m_arrContextHeaders.RemoveAll();
}

void CXTPRibbonBar::DestroyBar()
{
    ReleaseParts();
    CXTPMenuBar::DestroyBar();
}

CSize CXTPRibbonBar::CalcToolBarLayout(int nLength, DWORD dwMode)
{
    m_bGroupReducedChanged = FALSE;
    CWnd* pSite = GetSite();
    CRect rcSite(0, 0, 0, 0);
    if (pSite && pSite->GetSafeHwnd())
        pSite->GetWindowRect(&rcSite);
    m_bRibbonBarVisible =
        nLength >= m_nMinVisibleWidth && (rcSite.IsRectNull() || rcSite.Width() >= m_nMinVisibleWidth);
    if (!m_bRibbonBarVisible)
        return CSize(nLength, 0);

    m_nQuickAccessHeight = CalcQuickAccessHeight();
    int nHeight = GetCaptionHeight() + GetExtendedFrameBorder() + GetGroupsHeight() + GetTabsHeight();
    if (m_bShowQuickAccessBelow)
        nHeight += m_nQuickAccessHeight + 1;
    else if (!IsGroupsVisible())
        nHeight += 2;

    if ((m_nIdleFlags & xtpIdleLayout) && (dwMode & LM_COMMIT))
    {
        m_nIdleFlags &= ~xtpIdleLayout;
        Redraw();
    }
    return CSize(nLength, nHeight);
}

int CXTPRibbonBar::CalcQuickAccessHeight()
{
    CClientDC dc(GetSafeHwnd() ? this : CWnd::GetDesktopWindow());
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPFontDC font(&dc, pPaintManager->GetCommandBarFont(this));
    int nHeight = GetButtonSize().cy + 4;
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i)
    {
        CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl->IsVisible())
            nHeight = std::max(nHeight, (int)pControl->GetSize(&dc).cy + 4);
    }
    return nHeight;
}

// ---- tabs and groups ----

CXTPRibbonTab* CXTPRibbonBar::GetSelectedTab() const
{
    return m_pControlTab ? m_pControlTab->GetSelectedTab() : nullptr;
}

CXTPRibbonTab* CXTPRibbonBar::GetTab(int nIndex) const
{
    return m_pControlTab ? m_pControlTab->GetTab(nIndex) : nullptr;
}

int CXTPRibbonBar::GetTabCount() const
{
    return m_pControlTab ? m_pControlTab->GetItemCount() : 0;
}

CXTPRibbonGroup* CXTPRibbonBar::FindGroup(int nId) const
{
    for (int i = 0; i < GetTabCount(); ++i)
    {
        CXTPRibbonTab* pTab = GetTab(i);
        if (CXTPRibbonGroup* pGroup = pTab ? pTab->FindGroup(nId) : nullptr)
            return pGroup;
    }
    return nullptr;
}

void CXTPRibbonBar::SetCurSel(int nIndex)
{
    if (m_pControlTab)
        m_pControlTab->SetCurSel(nIndex);
}

void CXTPRibbonBar::ShowTabGroups(CXTPRibbonTab* pTab)
{
    m_nGroupsScrollPos = 0;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        CXTPRibbonGroup* pGroup = pControl->GetRibbonGroup();
        const BOOL bShown = !pGroup || (pTab && pGroup->GetRibbonTab() == pTab && pGroup->GetVisible());
        pControl->SetHideFlag(xtpHideRibbonTab, !bShown);
    }
}

// ---- state ----

void CXTPRibbonBar::SetRibbonMinimized(BOOL bMinimized)
{
    if (m_bMinimized == bMinimized)
        return;
    m_bMinimized = bMinimized;
    if (!bMinimized && !GetSelectedTab() && m_pControlTab)
    {
        if (CXTPTabManagerItem* pFirst = m_pControlTab->FindNextVisibleEnabledItem(-1, +1))
            pFirst->Select();
    }
    ShowTabGroups(bMinimized ? nullptr : GetSelectedTab());
    OnRecalcLayout();
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
}

BOOL CXTPRibbonBar::IsCaptionVisible() const
{
    return IsFrameThemeEnabled() || m_bShowCaption;
}

BOOL CXTPRibbonBar::IsGroupsVisible() const
{
    return m_bGroupsVisible && GetSelectedTab() && !m_bMinimized;
}

BOOL CXTPRibbonBar::IsQuickAccessControl(CXTPControl* pControl) const
{
    if (!pControl)
        return FALSE;
    if (pControl == static_cast<CXTPControl*>(m_pControlQuickAccess) ||
        pControl == static_cast<CXTPControl*>(m_pControlQuickAccessMore))
        return TRUE;
    return !pControl->GetRibbonGroup() && m_pQuickAccessControls->Contains(pControl);
}

CXTPTabPaintManager* CXTPRibbonBar::GetTabPaintManager() const
{
    return CXTPRibbonMetrics::GetTabPaintManager(GetPaintManager());
}

BOOL CXTPRibbonBar::HasVisibleQuickAccessControls() const
{
    return m_pQuickAccessControls->GetVisibleCount() > 0;
}

// ---- heights ----

int CXTPRibbonBar::GetTabsHeight() const
{
    return m_bTabRowVisible ? CXTPRibbonMetrics::GetTabHeight(GetPaintManager()) : 2;
}

int CXTPRibbonBar::GetGroupClientHeight() const
{
    if (m_nClientHeight > 0)
        return m_nClientHeight;
    return 3 * CXTPRibbonMetrics::GetControlHeight(GetPaintManager());
}

int CXTPRibbonBar::GetFullGroupsHeight() const
{
    if (m_nGroupsHeight > 0)
        return m_nGroupsHeight;
    return GetGroupClientHeight() + CXTPRibbonMetrics::GetGroupCaptionHeight(GetPaintManager()) + 10;
}

int CXTPRibbonBar::GetGroupsHeight() const
{
    return IsGroupsVisible() ? GetFullGroupsHeight() : 0;
}

int CXTPRibbonBar::GetCaptionHeight() const
{
    if (!IsCaptionVisible())
        return 0;
    int nHeight = CXTPRibbonMetrics::GetCaptionHeight(GetPaintManager());
    if (m_bShowQuickAccess && !m_bShowQuickAccessBelow)
        nHeight = std::max({nHeight, m_nQuickAccessHeight, GetTabsHeight() - 2});
    return nHeight;
}

// ---- tab changes ----

BOOL CXTPRibbonBar::OnTabChanging(CXTPRibbonTab* pTab)
{
    if (!m_pControlTab)
        return FALSE;
    NMXTPTABCHANGE nm = {};
    nm.pTab = pTab;
    return m_pControlTab->NotifySite(nullptr, (UINT)TCN_SELCHANGING, &nm.hdr) != 0;
}

void CXTPRibbonBar::OnTabChanged(CXTPRibbonTab* pTab)
{
    if (!m_pControlTab)
        return;
    NMXTPTABCHANGE nm = {};
    nm.pTab = pTab;
    m_pControlTab->NotifySite(nullptr, (UINT)TCN_SELCHANGE, &nm.hdr);
}

// ---- the command bar ----

CSize CXTPRibbonBar::GetIconSize() const
{
    if (m_szIcon != CSize(0, 0))
        return m_szIcon;
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
    {
        const CSize szIcons = pCommandBars->GetCommandBarsOptions()->szIcons;
        if (szIcons != CSize(0, 0))
            return szIcons;
    }
    const int nSize = GetPaintManager()->GetAutoIconSize(FALSE);
    return CSize(nSize, nSize);
}

CSize CXTPRibbonBar::GetButtonSize() const
{
    if (m_szButton != CSize(0, 0))
        return m_szButton;
    const int nHeight = CXTPRibbonMetrics::GetControlHeight(GetPaintManager());
    return CSize(nHeight, nHeight);
}

BOOL CXTPRibbonBar::IsKeyboardCuesVisible() const
{
    CXTPCommandBars* pCommandBars = GetCommandBars();
    if (!pCommandBars)
        return TRUE;
    if (pCommandBars->GetCommandBarsOptions()->bShowKeyboardCues)
        return FALSE;
    return pCommandBars->IsKeyboardCuesVisible();
}

// ---- the groups' scrolling ----

void CXTPRibbonBar::ScrollGroups(BOOL bLeft)
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    HideKeyboardTips();
    const int nScrollPos =
        bLeft ? std::max(0, m_nGroupsScrollPos - kGroupScrollStep) : m_nGroupsScrollPos + kGroupScrollStep;
    if (nScrollPos == m_nGroupsScrollPos)
        return;
    m_nGroupsScrollPos = nScrollPos;
    OnRecalcLayout();
}

CXTPRibbonGroup* CXTPRibbonBar::HitTestGroup(CPoint point) const
{
    CXTPRibbonTab* pTab = GetSelectedTab();
    if (!pTab || !IsGroupsVisible() || !m_rcGroups.PtInRect(point))
        return nullptr;
    for (const CControlGroupsScroll* pScroll : {m_pControlScrollGroupsLeft, m_pControlScrollGroupsRight})
    {
        if (pScroll && pScroll->IsVisible() && pScroll->GetRect().PtInRect(point))
            return nullptr;
    }
    return pTab->GetGroups()->HitTest(point);
}

// ---- what the ribbon theme draws from ----

IXTPRibbonControlGroupsPaint::Segment CXTPRibbonBar::GetControlSegment(const CXTPControl* pControl) const
{
    return CXTPRibbonGroup::GetControlSegment(pControl);
}

CRect CXTPRibbonBar::GetClientRect() const
{
    CRect rc(0, 0, 0, 0);
    if (GetSafeHwnd())
        CWnd::GetClientRect(&rc);
    return rc;
}

IXTPRibbonContextHeaderPaint* CXTPRibbonBar::GetContextHeader(int nIndex) const
{
    return m_arrContextHeaders.GetAt(nIndex);
}

CWnd* CXTPRibbonBar::GetFrameWnd() const
{
    return GetSite();
}
