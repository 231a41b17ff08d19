// The stacked-bar appearance: no header; every tab is a bar across the control, those up to the
// selected one above the client, the rest at the bottom.
#include <algorithm>

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabColorSet.h"

// An empty rectangle at the top left corner, so code that asks for the header finds one without
// width or height.
CRect CXTPTabPaintManager::CAppearanceSetVisio::GetHeaderRect(CRect rc, CXTPTabManager*)
{
    return CRect(rc.left, rc.top, rc.left, rc.top);
}

// Cuts the client out between the two stacks of bars and must agree with RepositionTabControl.
// With top 0, bottom 300, bars of 20, four tabs and the second selected, the client runs from 2 *
// 20 + 1 = 41 to 300 - 2 * 20 = 260. Without a selection the height stays whole.
CRect CXTPTabPaintManager::CAppearanceSetVisio::GetClientRect(CRect rc, CXTPTabManager* pTabManager)
{
    const CXTPTabManagerItem* pSelected = pTabManager->GetSelectedItem();
    const BOOL bFramed = m_pPaintManager->m_clientFrame != xtpTabFrameNone;
    if (pSelected)
    {
        const int b = GetButtonHeight(pTabManager);
        const int n = pTabManager->GetItemCount();
        const int s = pSelected->GetIndex();
        const int nTop = rc.top + (s + 1) * b + 1;
        // In a control too short for all bars the client still keeps the height of one bar.
        int nBottom = std::max((int)rc.bottom - (n - s - 1) * b, nTop + b);
        // With no bars below the client, its last row is left to the bottom line of the frame.
        if (s == n - 1 && bFramed)
            nBottom -= 1;
        rc.top = nTop;
        rc.bottom = nBottom;
    }
    if (bFramed)
        rc.DeflateRect(1, 0);
    return rc;
}

void CXTPTabPaintManager::CAppearanceSetVisio::AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient)
{
    const XTPTabPosition position = pTabManager->GetPosition();
    // The control margin comes off first, as in RepositionTabControl and DrawTabControl, so all
    // three work from the same rectangle. The client margin comes last because it must not shift
    // the bars.
    DeflateRectForPosition(rcClient, m_pPaintManager->m_rcControlMargin, position);
    rcClient = GetClientRect(rcClient, pTabManager);
    DeflateRectForPosition(rcClient, GetClientMargin(), position);
}

void CXTPTabPaintManager::CAppearanceSetVisio::RepositionTabControl(CXTPTabManager* pTabManager, CDC*, CRect rc)
{
    DeflateRectForPosition(rc, m_pPaintManager->m_rcControlMargin, pTabManager->GetPosition());
    pTabManager->m_rcHeaderRect = GetHeaderRect(rc, pTabManager);
    // There is no header to hold the navigate buttons, so empty rectangles take them out of the
    // layout.
    for (INT_PTR i = 0; i < pTabManager->m_arrNavigateButtons.GetSize(); ++i)
        pTabManager->m_arrNavigateButtons[i]->SetRect(CRect(0, 0, 0, 0));

    const int b = GetButtonHeight(pTabManager);
    const int n = pTabManager->GetItemCount();
    const CXTPTabManagerItem* pSelected = pTabManager->GetSelectedItem();
    // With -1 the jump in the loop never happens, and all bars stack from the top.
    const int s = pSelected ? pSelected->GetIndex() : -1;
    const int nInset = m_pPaintManager->m_clientFrame != xtpTabFrameNone ? 1 : 0;
    // The first row is left to the line that DrawTabControl draws along the top. In the example
    // with four bars of 20 and a height of 300, the bars start at 1, 21, 260 and 280.
    int y = rc.top + 1;
    for (int i = 0; i < n; ++i)
    {
        pTabManager->GetItem(i)->SetRect(CRect(rc.left + nInset, y, rc.right - nInset, y + b));
        y += b;
        if (i == s)
        {
            // The bars after the selected one go to the bottom, below the client.
            const int nBelow = std::min(std::max((int)rc.bottom - (n - s - 1) * b, y), (int)rc.bottom - 1);
            // Never moves back up over bars already placed, even when the control is too short and
            // nBelow lies above y.
            y = std::max(nBelow, y);
        }
    }
}

void CXTPTabPaintManager::CAppearanceSetVisio::DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    CColorSet* pColorSet = GetColorSet();
    DeflateRectForPosition(rc, m_pPaintManager->m_rcControlMargin, pTabManager->GetPosition());
    const int nSaved = pDC->SaveDC();
    pDC->FillSolidRect(rc, pColorSet->m_clrControlFace);
    // The clip cuts off bars that reach past the control, and RestoreDC takes it away again at the
    // end.
    pDC->IntersectClipRect(rc);
    const COLORREF clrFrame = pColorSet->m_clrFrameBorder;
    if (m_pPaintManager->m_clientFrame != xtpTabFrameNone)
        Draw3dRect(pDC, rc, clrFrame, clrFrame);
    else if (pTabManager->GetItemCount() > 0)
        HorizontalLine(pDC, rc.left, rc.top, rc.Width(), clrFrame);
    pDC->SetBkMode(TRANSPARENT);
    for (int i = pTabManager->GetItemCount() - 1; i >= 0; --i)
    {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        CRect rcItem = pItem->GetRect();
        // The intersection is written to a local copy and merely tells whether the bar is visible.
        // The bar is still drawn with its full rectangle.
        if (!rcItem.IsRectEmpty() && rcItem.IntersectRect(rcItem, rc))
            DrawSingleButton(pDC, pItem);
    }
    pDC->RestoreDC(nSaved);
}

void CXTPTabPaintManager::CAppearanceSetVisio::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CColorSet* pColorSet = GetColorSet();
    const CRect rc = pItem->GetRect();
    pColorSet->FillPropertyButton(pDC, rc, pItem);
    Draw3dRect(pDC, rc, pColorSet->m_clrBorderHighlight, pColorSet->m_clrFrameBorder);
    // The grip: dashes of three pixels on every second line.
    const COLORREF clrGrip = XTPColorManager()->GetColor(38);
    // A bar from 0 to 20 gets seven dashes, at rows 4, 6 and so on to 16.
    for (int y = rc.top + 4; y < rc.bottom - 3; y += 2)
        HorizontalLine(pDC, rc.right - 7, y, 3, clrGrip);
    // The label area ends where the grip begins, so long text stays off the dashes.
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, CRect(rc.left, rc.top, rc.right - 7, rc.bottom), TRUE);
}
