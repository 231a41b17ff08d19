// The Windows XP colour set: while the visual style's "TAB" class is open the tabs, the pane and
// the state and navigate buttons are the style's parts (tabs of rows at the left, bottom and right
// turned from the upright image); otherwise the default drawing.
#include "toolkit/tabs/paint/XTPTabColorSet.h"

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabTurnedFigure.h"

namespace
{

// Parts and states of the "TAB" and "TOOLBAR" classes.
constexpr int kTabItem = 5;
constexpr int kTabItemLeftEdge = 6;
constexpr int kTabItemRightEdge = 7;
constexpr int kTabPane = 9;
constexpr int kToolbarButton = 1;
constexpr int kFillColorHint = 3821;

} // namespace

// The default colours are laid down first and stay in use where the visual style is missing. The
// two theme classes are opened separately and tested separately, so tabs and toolbar style buttons
// can each fall back without the other.
void CXTPTabPaintManager::CColorSetWinXP::RefreshMetrics()
{
    CColorSetDefault::RefreshMetrics();
    m_themeTab.OpenThemeData(NULL, L"TAB");
    if (IsAppStyleSupported())
    {
        // Edges 1 to 3 lose their colour while the style's own parts supply the look of the tabs.
        for (int i = 0; i < 3; ++i)
            m_csPropertyPage[i].SetStandardValue(XTP_TABCOLOR_NONE);
        m_clrInActiveText.SetStandardValue(m_clrNormalText);
        COLORREF clrPane = 0;
        // The pane colour is taken over only if the style defines one; on failure the default pane
        // face stays.
        if (SUCCEEDED(m_themeTab.GetThemeColor(kTabPane, 0, kFillColorHint, &clrPane)))
            m_clrPaneFace.SetStandardValue(clrPane);
    }
    m_themeToolbar.OpenThemeData(NULL, L"TOOLBAR");
}

void CXTPTabPaintManager::CColorSetWinXP::FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    if (!IsAppStyleSupported())
    {
        CColorSetDefault::FillClient(pDC, rc, pTabManager);
        return;
    }
    // In bottom and right rows the pane grows by one pixel on the side of the tabs. A client area
    // ending at 150 is painted to 151 above a bottom row; rc is a copy, so the caller's rectangle
    // is unaffected.
    const XTPTabPosition position = pTabManager->GetPosition();
    if (position == xtpTabPositionBottom)
        rc.bottom += 1;
    else if (position == xtpTabPositionRight)
        rc.right += 1;
    m_themeTab.DrawThemeBackground(pDC->GetSafeHdc(), kTabPane, 0, rc, NULL);
}

void CXTPTabPaintManager::CColorSetWinXP::FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    if (!IsAppStyleSupported())
    {
        CColorSetDefault::FillPropertyButton(pDC, rc, pItem);
        return;
    }
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const XTPTabPosition position = pTabManager->GetPosition();
    const BOOL bSelected = pItem->IsSelected();
    // The selected tab reaches over the pane's edge.
    if (bSelected)
        InflateRectForPosition(rc, CRect(0, 0, 0, position == xtpTabPositionLeft ? 1 : 2), position);
    // Adds to the growth above: a selected top tab of (10, 5)-(60, 25) is first extended to a
    // bottom of 27 and then becomes (9, 4)-(61, 27).
    if (position == xtpTabPositionTop)
        rc.InflateRect(1, 1, 1, 0);

    int nPart = kTabItem;
    // The first tab takes the left edge part even if it is the only one. The last tab takes the
    // right edge part only while it is not selected.
    if (pItem->GetIndex() == 0)
        nPart = kTabItemLeftEdge;
    else if (pItem->GetIndex() == pTabManager->GetItemCount() - 1 && !bSelected)
        nPart = kTabItemRightEdge;
    const int nState = bSelected ? 3 : pItem->IsHighlighted() ? 2 : 1;
    // The drawing is passed as a function that must use the context and rectangle it is given, not
    // pDC and rc, so that the same upright part can be turned for any row.
    CXTPTabTurnedFigure::DrawTurned(
        pDC, rc, position,
        [&](CDC* pTarget, CRect rcPart)
        { m_themeTab.DrawThemeBackground(pTarget->GetSafeHdc(), nPart, nState, rcPart, NULL); });
}

void CXTPTabPaintManager::CColorSetWinXP::FillStateButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    // Only the selected button is drawn by the style; the others go through the default drawing,
    // themed or not.
    if (!IsToolbarThemed() || !pItem->IsSelected())
    {
        CColorSetDefault::FillStateButton(pDC, rc, pItem);
        return;
    }
    m_themeToolbar.DrawThemeBackground(pDC->GetSafeHdc(), kToolbarButton, pItem->IsHighlighted() ? 6 : 5, rc, NULL);
}

void CXTPTabPaintManager::CColorSetWinXP::AdjustHeaderClip(CDC* pDC, CRect, CXTPTabManager* pTabManager)
{
    if (!IsAppStyleSupported())
        return;
    // The pane's rounded corner next to the header shows through.
    const CRect rcClient =
        m_pPaintManager->GetAppearanceSet()->GetClientRect(pTabManager->GetControlRect(), pTabManager);
    // Top and left rows use the client area's first corner. Right and bottom edges lie one past
    // the last pixel, so for (0, 20)-(200, 150) a bottom row gives (0, 149) and a right row (199,
    // 20).
    CPoint pt = rcClient.TopLeft();
    switch (pTabManager->GetPosition())
    {
    case xtpTabPositionBottom:
        pt = CPoint(rcClient.left, rcClient.bottom - 1);
        break;
    case xtpTabPositionRight:
        pt = CPoint(rcClient.right - 1, rcClient.top);
        break;
    default:
        break;
    }
    // Cuts out exactly one pixel. The clip stays changed when this returns, so it affects what is
    // drawn on pDC afterwards.
    pDC->ExcludeClipRect(pt.x, pt.y, pt.x + 1, pt.y + 1);
}

void CXTPTabPaintManager::CColorSetWinXP::DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc)
{
    if (!IsToolbarThemed())
    {
        CColorSetDefault::DrawNavigateButton(pDC, pButton, rc);
        return;
    }
    // An enabled button has a themed background even when idle, in state 1. A disabled one gets
    // none, but its glyph colour is still set below.
    if (pButton->IsEnabled())
    {
        const int nState = pButton->IsPressed() ? 3 : pButton->IsHot() ? 2 : 1;
        m_themeToolbar.DrawThemeBackground(pDC->GetSafeHdc(), kToolbarButton, nState, rc, NULL);
    }
    pDC->SetTextColor(XTPColorManager()->GetColor(COLOR_BTNTEXT));
}
