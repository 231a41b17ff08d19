// The ribbon bar's layout: its size, the caption row with the quick access toolbar, the tab row
// with the system button and further controls, the groups of the selected tab and the headers of
// context tabs.
#include "toolkit/ribbon/XTPRibbonBar.h"

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/frame/XTPFrameHook.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

#include <algorithm>
#include <vector>

namespace
{

// The system's caption buttons carry these ids; the tab row leaves them to the caption.
constexpr int kFirstSysCommandId = 0xF020;
constexpr int kLastSysCommandId = 0xF120;
// The gap before the customise button once a control stands in the caption row.
constexpr int kCustomizeGap = 12;
// A context header keeps at least this much width when it is fitted into the caption.
constexpr int kMinContextHeaderWidth = 40;
// A tab of no context.
constexpr int kNoContextColor = 0;

// The rectangle of the size at x, centred vertically in the band.
CRect CentredIn(const CRect& rcBand, int x, CSize sz, int nDown = 0)
{
    const int y = rcBand.top + (rcBand.Height() - sz.cy) / 2 + nDown;
    return CRect(x, y, x + sz.cx, y + sz.cy);
}

} // namespace

CSize CXTPRibbonBar::CalcToolBarLayout(int nLength, DWORD dwMode)
{
    m_bGroupExpanded = FALSE;
    CWnd* pSite = GetSite();
    CRect rcSite(0, 0, 0, 0);
    if (pSite && pSite->GetSafeHwnd())
        pSite->GetWindowRect(&rcSite);
    const BOOL bVisible =
        nLength >= m_nMinVisibleWidth && (rcSite.IsRectNull() || rcSite.Width() >= m_nMinVisibleWidth);
    if (bVisible != m_bRibbonBarVisible)
    {
        m_bRibbonBarVisible = bVisible;
        // The frame's caption changes hands.
        if (m_pFrameHook)
            m_pFrameHook->DelayRecalcFrameLayout();
    }
    if (!m_bRibbonBarVisible)
        return CSize(nLength, 0);

    // Measured before the caption height, which reads it: one layout gives the final height.
    m_nQuickAccessHeight = CalcQuickAccessHeight();
    int nHeight = GetCaptionHeight() + GetExtendedFrameBorder() + GetGroupsHeight() + GetTabsHeight();
    if (m_bShowQuickAccessBelow)
        nHeight += m_nQuickAccessHeight + 1;
    else if (!IsGroupsVisible())
        nHeight += 2;

    const BOOL bCommit = (dwMode & LM_COMMIT) != 0;
    if (bCommit)
        Reposition(nLength, nHeight);

    if (m_bGroupExpanded)
    {
        // A group that was collapsed shows its controls again: their states are brought up to date.
        // A pending layout stays pending: this is the layout.
        m_bGroupExpanded = FALSE;
        const DWORD dwPendingLayout = m_nIdleFlags & xtpIdleLayout;
        m_nIdleFlags &= ~xtpIdleLayout;
        OnIdleUpdate();
        m_nIdleFlags |= dwPendingLayout;
    }
    if ((m_nIdleFlags & xtpIdleLayout) && bCommit)
    {
        m_nIdleFlags &= ~xtpIdleLayout;
        Redraw();
    }
    return CSize(nLength, nHeight);
}

int CXTPRibbonBar::CalcQuickAccessHeight()
{
    CClientDC dc(GetSafeHwnd() ? this : CWnd::GetDesktopWindow());
    CXTPFontDC font(&dc, GetPaintManager()->GetCommandBarFont(this));
    int nHeight = GetButtonSize().cy + 4;
    for (int i = 0; i < m_pQuickAccessControls->GetCount(); ++i)
    {
        CXTPControl* pControl = m_pQuickAccessControls->GetAt(i);
        if (pControl->IsVisible())
            nHeight = std::max(nHeight, (int)pControl->GetSize(&dc).cy + 4);
    }
    return nHeight;
}

void CXTPRibbonBar::Reposition(int nLength, int /*nHeight*/)
{
    CClientDC dc(GetSafeHwnd() ? this : CWnd::GetDesktopWindow());
    CXTPFontDC font(&dc, GetPaintManager()->GetCommandBarFont(this));
    const int th = GetTabsHeight();
    const int gh = GetGroupsHeight();
    const int qh = m_nQuickAccessHeight;
    const BOOL bCaption = IsCaptionVisible();
    const BOOL bTabRow = IsTabRowVisible();
    const BOOL bBelow = m_bShowQuickAccessBelow;
    const BOOL bQuickAccess = m_bShowQuickAccess;

    // 1. The caption row.
    const int b = bCaption ? GetFrameBorder() : 4;
    int nCaptionBottom = 0;
    if (bCaption)
    {
        const int e = GetExtendedFrameBorder();
        m_rcCaption.SetRect(-GetFrameBorder(), e - GetFrameBorder(), nLength + GetFrameBorder(),
                            GetCaptionHeight() + e);
        nCaptionBottom = m_rcCaption.bottom;
        m_rcTitle.SetRect(0, 0, nLength, nCaptionBottom);
        m_rcCaptionText = m_rcTitle;
        if (!IsFrameThemeEnabled())
            m_rcTitle.SetRectEmpty();
    }
    else
    {
        m_rcCaption.SetRectEmpty();
        m_rcTitle.SetRectEmpty();
        m_rcCaptionText.SetRectEmpty();
    }
    const int nCaptionTop = bCaption ? m_rcCaption.top : 0;

    // 2. The working rectangles.
    const CRect rcTabs(2, nCaptionBottom, nLength - 2, nCaptionBottom + th);
    const CRect rcGroups(0, nCaptionBottom + th, nLength, nCaptionBottom + th + gh);

    // 3. The quick access list and the tab-row list.
    std::vector<CXTPControl*> quickAccess;
    std::vector<CXTPControl*> tabRow;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (IsQuickAccessControl(pControl))
        {
            quickAccess.push_back(pControl);
            continue;
        }
        // Hide flag 4 is this layout's own: a control it hid is still the tab row's.
        if (!pControl->IsVisible(xtpHideRibbon) || pControl->GetRibbonGroup())
            continue;
        const int nId = pControl->GetID();
        if (nId >= kFirstSysCommandId && nId <= kLastSysCommandId)
            continue;
        if (pControl == m_pControlSystemButton || pControl == static_cast<CXTPControl*>(m_pControlTab) ||
            IsScrollButton(pControl))
            continue;
        tabRow.push_back(pControl);
    }

    // 4. The quick access rectangle.
    CRect rcQuickAccess;
    if (bQuickAccess && bBelow)
        rcQuickAccess.SetRect(0, rcGroups.bottom, nLength, rcGroups.bottom + qh);
    else
        rcQuickAccess.SetRect(th + qh, nCaptionTop + b - 2, bCaption ? m_rcCaption.right : 0, nCaptionTop + b + qh - 3);

    // 5. The system button.
    int x = 2;
    if (CXTPControl* pSystem = m_pControlSystemButton)
    {
        const CSize sz = pSystem->GetSize(&dc);
        if (!bCaption)
        {
            pSystem->SetRect(CentredIn(rcTabs, 0, sz));
        }
        else if (!bTabRow)
        {
            pSystem->SetRect(CentredIn(m_rcCaption, 0, sz));
            if (!bBelow)
                rcQuickAccess.left = sz.cx + 15;
        }
        else
        {
            const int nTop = nCaptionTop + b - 1;
            pSystem->SetRect(CRect(0, nTop, th + qh - 3, nTop + th + qh - 4));
        }
        pSystem->SetHideFlag(xtpHideWrap, !bCaption && !bTabRow);
        x = pSystem->GetRect().right;
    }

    // 6. The tab row's controls on the left.
    for (CXTPControl* pControl : tabRow)
    {
        if (pControl->GetFlags() & xtpFlagRightAlign)
            continue;
        pControl->SetHideFlag(xtpHideRibbon, !bTabRow);
        if (!pControl->IsVisible())
            continue;
        if (pControl->GetBeginGroup())
            x += 6;
        const CSize sz = pControl->GetSize(&dc);
        pControl->SetRect(CentredIn(rcTabs, x, sz));
        pControl->SetRowRect(rcTabs);
        pControl->SetHideFlag(xtpHideWrap, FALSE);
        x = pControl->GetRect().right;
    }

    // 7. The quick access toolbar.
    const BOOL bInTabRow = bQuickAccess && !bBelow && !bCaption;
    if (bInTabRow)
        rcQuickAccess.SetRect(x + 5, rcTabs.top, rcQuickAccess.right, rcTabs.bottom);
    int nPos = rcQuickAccess.left + (bBelow ? 2 : 0);
    const int nRightLimit = bBelow ? nLength - 15 : IsDwmEnabled() ? nLength - 115 : nLength - 3 * m_rcCaption.Height();
    const BOOL bInCaption = bQuickAccess && !bBelow && bCaption;
    CXTPControl* pCustomize = m_pControlQuickAccess;
    CXTPControl* pMore = m_pControlQuickAccessMore;
    pMore->SetHideFlag(xtpHideGeneric, TRUE);
    BOOL bOverflow = FALSE;
    BOOL bAnyLaid = FALSE;
    std::vector<CXTPControl*> laid;
    for (CXTPControl* pControl : quickAccess)
    {
        const BOOL bOrdinary = pControl != pCustomize && pControl != pMore;
        if (!bQuickAccess || (!bCaption && !bTabRow))
            pControl->SetHideFlag(xtpHideWrap, TRUE);
        else if (pControl != pMore)
            pControl->SetHideFlag(xtpHideWrap, bOverflow);
        if (!pControl->IsVisible())
            continue;
        if (pControl == pCustomize && bInCaption && bAnyLaid)
            nPos += kCustomizeGap;
        const CSize sz = pControl->GetSize(&dc);
        const CRect rc = CentredIn(rcQuickAccess, nPos, sz, bOrdinary && bInCaption ? 2 : 0);
        if (bOrdinary && rc.right > nRightLimit)
        {
            bOverflow = TRUE;
            pControl->SetHideFlag(xtpHideWrap, TRUE);
            pMore->SetHideFlag(xtpHideGeneric, FALSE);
            continue;
        }
        pControl->SetRect(rc);
        pControl->SetHideFlag(xtpHideWrap, FALSE);
        laid.push_back(pControl);
        nPos = rc.right;
        bAnyLaid = bAnyLaid || bOrdinary;
    }
    if (!bBelow)
        rcQuickAccess.right = nPos;
    m_rcQuickAccess = rcQuickAccess;
    for (CXTPControl* pControl : laid)
        pControl->SetRowRect(rcQuickAccess);
    if (bInTabRow)
        x = nPos;

    // 8. The tab row's controls on the right, from the right end.
    int nRight = nLength;
    for (auto it = tabRow.rbegin(); it != tabRow.rend(); ++it)
    {
        CXTPControl* pControl = *it;
        if (!(pControl->GetFlags() & xtpFlagRightAlign))
            continue;
        pControl->SetHideFlag(xtpHideRibbon, !bTabRow);
        pControl->SetBeginGroup(FALSE);
        if (!pControl->IsVisible())
            continue;
        const CSize sz = pControl->GetSize(&dc);
        pControl->SetRect(CentredIn(rcTabs, nRight - sz.cx, sz));
        pControl->SetRowRect(rcTabs);
        pControl->SetHideFlag(xtpHideWrap, FALSE);
        nRight -= sz.cx;
    }

    // 9. The tab row.
    m_rcTabControl.SetRect(x, rcTabs.top, nRight, rcTabs.bottom + 1);
    if (!bTabRow || m_rcTabControl.Width() < 6)
        m_rcTabControl.SetRectEmpty();
    if (m_pControlTab)
    {
        m_pControlTab->SetHideFlag(xtpHideGeneric, !bTabRow);
        m_pControlTab->SetRect(m_rcTabControl);
        if (CXTPTabPaintManager* pTabPaintManager = GetTabPaintManager())
            pTabPaintManager->RepositionTabControl(m_pControlTab, &dc, m_rcTabControl);
    }

    // 10. The groups.
    m_rcGroups = rcGroups;
    if (CXTPRibbonTab* pTab = GetSelectedTab(); pTab && IsGroupsVisible())
        pTab->GetGroups()->RepositionGroups(&dc, nLength, CRect(rcGroups.left + 4, rcGroups.top + 3, 6, 0));

    // 11. The skinned frame's caption.
    LayoutCaption();
    // 12. The context headers.
    if (bCaption)
        RepositionContextHeaders();
    else
        RemoveContextHeaders();
}

void CXTPRibbonBar::RemoveContextHeaders()
{
    for (int i = 0; i < GetTabCount(); ++i)
    {
        if (CXTPRibbonTab* pTab = GetTab(i))
            pTab->SetContextHeader(nullptr);
    }
    m_arrContextHeaders.RemoveAll();
}

void CXTPRibbonBar::RepositionContextHeaders()
{
    RemoveContextHeaders();
    if (m_bShowQuickAccess && !m_bShowQuickAccessBelow && !IsFrameThemeEnabled())
    {
        CXTPControl* pCustomize = m_pControlQuickAccess;
        m_rcCaptionText.left =
            m_rcQuickAccess.right +
            (pCustomize && pCustomize->IsVisible() ? pCustomize->GetRect().Width() + 2 : kCustomizeGap);
    }

    // Neighbouring tabs of one context colour and caption share a header.
    CXTPRibbonTabContextHeader* pCurrent = nullptr;
    for (int i = 0; i < GetTabCount(); ++i)
    {
        CXTPRibbonTab* pTab = GetTab(i);
        if (!pTab || !pTab->IsVisible())
            continue;
        if (pTab->GetContextColor() == kNoContextColor || pTab->GetContextCaption().IsEmpty())
        {
            pCurrent = nullptr;
            continue;
        }
        const CRect rcTab = pTab->GetRect();
        if (pCurrent && pCurrent->m_nColor == pTab->GetContextColor() &&
            pCurrent->m_strCaption == pTab->GetContextCaption())
        {
            pCurrent->m_pLastTab = pTab;
            pCurrent->m_rcHeader.right = rcTab.right;
            pTab->SetContextHeader(pCurrent);
            continue;
        }
        pCurrent = new CXTPRibbonTabContextHeader(pTab);
        pCurrent->m_rcHeader.SetRect(rcTab.left, m_rcCaption.top + 4, rcTab.right, m_rcCaption.bottom);
        m_arrContextHeaders.Add(pCurrent);
    }
    const int nCount = m_arrContextHeaders.GetSize();
    if (nCount == 0)
        return;

    // Fit them into the caption text area: pushed right from its left edge, then cut from its right
    // edge, each keeping its minimum width; a header pushed left over those the first walk placed
    // leaves no room for all of them.
    int nEdge = m_rcCaptionText.left;
    int nPushed = 0;
    for (; nPushed < nCount; ++nPushed)
    {
        CRect& rc = m_arrContextHeaders.GetAt(nPushed)->m_rcHeader;
        if (rc.left >= nEdge)
            break;
        rc.left = nEdge;
        rc.right = std::max<LONG>(rc.right, nEdge + kMinContextHeaderWidth);
        nEdge = rc.right;
    }
    const int nPushedEdge = nEdge;
    nEdge = m_rcCaptionText.right;
    for (int i = nCount - 1; i >= 0; --i)
    {
        CRect& rc = m_arrContextHeaders.GetAt(i)->m_rcHeader;
        if (rc.right <= nEdge)
            break;
        const int nLeftLimit = i >= nPushed ? nPushedEdge
                               : i == 0     ? m_rcCaptionText.left
                                            : m_arrContextHeaders.GetAt(i - 1)->m_rcHeader.right;
        rc.right = nEdge;
        rc.left = std::min<LONG>(rc.left, nEdge - kMinContextHeaderWidth);
        if (rc.left < nLeftLimit)
        {
            RemoveContextHeaders();
            return;
        }
        nEdge = rc.left;
    }

    // The title keeps out of the headers' span, on the side its centre lies.
    const CRect rcSpan(m_arrContextHeaders.GetAt(0)->m_rcHeader.left, m_rcCaption.top + 6,
                       m_arrContextHeaders.GetAt(nCount - 1)->m_rcHeader.right, m_rcCaption.bottom);
    CRect rcMeet;
    if (!rcMeet.IntersectRect(m_rcTitle, rcSpan))
        return;
    const int nWidth = m_rcTitle.Width();
    if (m_rcTitle.CenterPoint().x > rcSpan.CenterPoint().x)
    {
        m_rcTitle.left = rcSpan.right;
        m_rcTitle.right = std::min<LONG>(rcSpan.right + nWidth, m_rcCaptionText.right);
    }
    else
    {
        m_rcTitle.right = rcSpan.left;
        m_rcTitle.left = std::max<LONG>(rcSpan.left - nWidth, m_rcCaptionText.left);
    }
}
