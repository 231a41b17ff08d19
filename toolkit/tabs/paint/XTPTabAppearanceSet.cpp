/*
 * Works out the header, client and tab sizes of a tab control, and paints the two property-page
 * looks on top of that geometry. The header's depth follows from the row count, the tab height and
 * the header margin, and the client rectangle is what the header leaves, so a change to one of
 * them moves all that comes after it. Layout and painting of the whole control are handed to the
 * paint manager, while the overrides fill the client and draw single tabs. RefreshMetrics sets the
 * row height the tab height builds on, so it must run again when the font changes.
 */
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"

#include <algorithm>

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/tabs/paint/XTPTabColorSet.h"
#include "toolkit/tabs/paint/XTPTabTurnedFigure.h"

// The paint manager is asked on each call, so a replaced colour set takes effect at the next draw.
// The pointer starts null and must be set before the metrics and drawing methods that use it;
// RefreshMetrics alone tests for null.
CXTPTabPaintManager::CColorSet* CXTPTabPaintManager::CAppearanceSet::GetColorSet() const
{
    return m_pPaintManager->GetColorSet();
}

// Only the height of the measured space counts, which is the height of a text line in the font. A
// height of 13 gives 16 and is raised to 18, while 20 gives 23.
void CXTPTabPaintManager::CAppearanceSet::RefreshMetrics()
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = NULL;
    if (m_pPaintManager && m_pPaintManager->GetFont()->GetSafeHandle())
        hOld = ::SelectObject(hDC, m_pPaintManager->GetFont()->GetSafeHandle());
    // Zeroed so that a failed measurement still ends at the minimum of 18.
    SIZE sz = {0, 0};
    ::GetTextExtentPoint32(hDC, " ", 1, &sz);
    // The font belongs to the paint manager, so it is selected out before the DC that holds it is
    // deleted.
    if (hOld)
        ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    m_nRowHeight = std::max((int)sz.cy + 3, 18);
}

// The header keeps the control's full length and gets only its depth from here; hidden tabs give
// it a depth of 0. With the default spacing of -2, neighbouring rows overlap by two pixels: two
// rows of 20 make 38, and a margin of 3 above and 0 below makes 41.
CRect CXTPTabPaintManager::CAppearanceSet::GetHeaderRect(CRect rc, CXTPTabManager* pTabManager)
{
    int nExtent = 0;
    if (m_pPaintManager->m_bShowTabs)
    {
        const int nRows = pTabManager->GetRowIndexer()->GetRowCount();
        nExtent = nRows * GetButtonHeight(pTabManager) + (nRows - 1) * m_nRowSpacing;
        // In the rotated layout the tabs' length runs across the row, so the header must be at
        // least as deep as the longest tab.
        if (m_pPaintManager->GetLayout() == xtpTabLayoutRotated)
        {
            for (int i = 0; i < pTabManager->GetItemCount(); ++i)
                nExtent = std::max(nExtent, pTabManager->GetItem(i)->GetLength());
        }
        const CRect m = GetHeaderMargin();
        nExtent += m.top + m.bottom;
    }
    switch (pTabManager->GetPosition())
    {
    case xtpTabPositionLeft:
        rc.right = rc.left + nExtent;
        break;
    case xtpTabPositionBottom:
        rc.top = rc.bottom - nExtent;
        break;
    case xtpTabPositionRight:
        rc.left = rc.right - nExtent;
        break;
    default:
        rc.bottom = rc.top + nExtent;
        break;
    }
    return rc;
}

// With tabs shown, a control from 0 to 200 with a header 41 deep at the top gives a client from 40
// to 200. The shared pixel line lets a selected tab paint over the client's edge and look joined
// to it. Without tabs the whole rectangle is the client, with no overlap.
CRect CXTPTabPaintManager::CAppearanceSet::GetClientRect(CRect rc, CXTPTabManager* pTabManager)
{
    if (!m_pPaintManager->m_bShowTabs)
        return rc;
    const CRect rcHeader = GetHeaderRect(rc, pTabManager);
    // The client overlaps the header by one pixel.
    switch (pTabManager->GetPosition())
    {
    case xtpTabPositionLeft:
        rc.left = rcHeader.right - 1;
        break;
    case xtpTabPositionBottom:
        rc.bottom = rcHeader.top + 1;
        break;
    case xtpTabPositionRight:
        rc.right = rcHeader.left + 1;
        break;
    default:
        rc.top = rcHeader.bottom - 1;
        break;
    }
    return rc;
}

CRect CXTPTabPaintManager::CAppearanceSet::GetClientMargin()
{
    return m_pPaintManager->m_rcClientMargin;
}

// Measuring goes through the same routine that draws the icon and caption, with FALSE where the
// drawing passes TRUE, so a change there affects both the length and the picture.
int CXTPTabPaintManager::CAppearanceSet::GetItemLength(CDC* pDC, CXTPTabManagerItem* pItem)
{
    return m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), FALSE);
}

// The largest of three needs wins: the text row with its margins, the manager's minimum height,
// and the icon. With a row of 18, margins of 2 and 2 and an icon of 16 by 16, the text needs 22
// and the icon 16 + 4 + 4 = 24, so the tab is 24 high.
int CXTPTabPaintManager::CAppearanceSet::GetButtonHeight(const CXTPTabManager* pTabManager)
{
    const CRect& bm = m_pPaintManager->m_rcButtonMargin;
    CSize szMin(0, 0);
    pTabManager->GetItemMetrics(nullptr, &szMin, nullptr);
    int nHeight = std::max(m_nRowHeight + (int)bm.top + (int)bm.bottom, (int)szMin.cy);
    if (m_pPaintManager->m_bShowIcons)
    {
        CSize szIcon = m_pPaintManager->m_szIcon;
        pTabManager->DrawIcon(nullptr, CPoint(0, 0), nullptr, FALSE, szIcon);
        // The longer side of the icon is taken, so the height is enough whichever way the icon
        // lies across the row.
        nHeight = std::max(nHeight, (int)std::max(szIcon.cx, szIcon.cy) + (int)bm.top + (int)bm.bottom + 4);
    }
    return nHeight;
}

// The two pixels cover the growth of a selected property-page tab, which paints outside its own
// rectangle; the two amounts must change together.
CRect CXTPTabPaintManager::CAppearanceSet::GetButtonDrawRect(const CXTPTabManagerItem* pItem)
{
    CRect rc = pItem->GetRect();
    rc.InflateRect(2, 2);
    return rc;
}

void CXTPTabPaintManager::CAppearanceSet::DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl)
{
    m_pPaintManager->DrawTabControlCommon(pTabManager, pDC, rcControl);
}

// The empty rectangle tells the caller that no part of the header was filled.
CRect CXTPTabPaintManager::CAppearanceSet::FillClient(CDC*, CRect, CXTPTabManager*)
{
    return CRect(0, 0, 0, 0);
}

void CXTPTabPaintManager::CAppearanceSet::RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClient)
{
    m_pPaintManager->LayoutTabItems(pTabManager, pDC, rcClient);
}

// The order matters: the control margin comes off first because the header lies inside it, then
// the header, and the client margin and frame are taken from what remains. The border takes two
// pixels on all four sides, the single line two on the header side only.
void CXTPTabPaintManager::CAppearanceSet::AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient)
{
    const XTPTabPosition position = pTabManager->GetPosition();
    DeflateRectForPosition(rcClient, m_pPaintManager->m_rcControlMargin, position);
    rcClient = GetClientRect(rcClient, pTabManager);
    DeflateRectForPosition(rcClient, GetClientMargin(), position);
    switch (m_pPaintManager->m_clientFrame)
    {
    case xtpTabFrameBorder:
        rcClient.DeflateRect(2, 2);
        break;
    case xtpTabFrameSingleLine:
        DeflateRectForPosition(rcClient, CRect(0, 2, 0, 0), position);
        break;
    default:
        break;
    }
}

void CXTPTabPaintManager::CAppearanceSet::DrawSingleButton(CDC*, CXTPTabManagerItem*) {}

void CXTPTabPaintManager::CAppearanceSet::DrawClientFrame(CDC* pDC, CRect rc, XTPTabPosition position)
{
    CColorSet* pColorSet = GetColorSet();
    const COLORREF clrFrame = pColorSet->m_clrFrameBorder;
    if (m_pPaintManager->m_clientFrame == xtpTabFrameBorder)
    {
        HorizontalLine(pDC, rc.left, rc.top, rc.Width(), clrFrame);
        HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.Width(), clrFrame);
        // Right and bottom lie just outside a rectangle, so the far edges are drawn at right - 1
        // and bottom - 1.
        VerticalLine(pDC, rc.left, rc.top, rc.Height(), clrFrame);
        VerticalLine(pDC, rc.right - 1, rc.top, rc.Height(), clrFrame);
    }
    else if (m_pPaintManager->m_clientFrame == xtpTabFrameSingleLine)
    {
        CRect rcLine = rc;
        switch (position)
        {
        case xtpTabPositionLeft:
            VerticalLine(pDC, rcLine.left, rcLine.top, rcLine.Height(), clrFrame);
            break;
        case xtpTabPositionBottom:
            HorizontalLine(pDC, rcLine.left, rcLine.bottom - 1, rcLine.Width(), clrFrame);
            break;
        case xtpTabPositionRight:
            VerticalLine(pDC, rcLine.right - 1, rcLine.top, rcLine.Height(), clrFrame);
            break;
        default:
            HorizontalLine(pDC, rcLine.left, rcLine.top, rcLine.Width(), clrFrame);
            break;
        }
    }
    if (m_pPaintManager->m_bStaticFrame)
    {
        // The static frame's inner ring in the face colour.
        rc.InflateRect(1, 1);
        pDC->Draw3dRect(rc, XTPColorManager()->GetColor(COLOR_3DFACE), XTPColorManager()->GetColor(COLOR_3DFACE));
    }
}

// Works on a copy, so the item's stored rectangle stays as laid out. With nStart 3 and nEnd 5, a
// tab from 10 to 60 becomes 7 to 65.
CRect CXTPTabPaintManager::CAppearanceSet::LengthenItemRect(const CXTPTabManagerItem* pItem, int nStart, int nEnd)
{
    CRect rc = pItem->GetRect();
    if (pItem->GetTabManager()->IsHorizontalPosition())
    {
        rc.left -= nStart;
        rc.right += nEnd;
    }
    else
    {
        rc.top -= nStart;
        rc.bottom += nEnd;
    }
    return rc;
}

// The header is filled before the client because the two share a pixel line; the client's fill and
// edge then end up on top of the header.
CRect CXTPTabPaintManager::CAppearanceSet::FillClientFramed(CDC* pDC, CRect rc, CXTPTabManager* pTabManager,
                                                            COLORREF clrTopLeft, COLORREF clrBottomRight,
                                                            BOOL bFillSingleLine, BOOL bSolidHeader)
{
    CColorSet* pColorSet = GetColorSet();
    const CRect rcHeader = GetHeaderRect(rc, pTabManager);
    if (bSolidHeader)
        pDC->FillSolidRect(rcHeader, pColorSet->m_clrHeaderFace.clrLight);
    else
        pColorSet->FillHeader(pDC, rcHeader, pTabManager);

    const CRect rcClient = GetClientRect(rc, pTabManager);
    if (m_pPaintManager->m_clientFrame == xtpTabFrameBorder)
    {
        pColorSet->FillClient(pDC, rcClient, pTabManager);
        Draw3dRect(pDC, rcClient, clrTopLeft, clrBottomRight);
    }
    else if (m_pPaintManager->m_clientFrame == xtpTabFrameSingleLine)
    {
        if (bFillSingleLine)
            pColorSet->FillClient(pDC, rcClient, pTabManager);
        switch (pTabManager->GetPosition())
        {
        case xtpTabPositionLeft:
            VerticalLine(pDC, rcClient.left, rcClient.top, rcClient.Height(), clrTopLeft);
            break;
        case xtpTabPositionBottom:
            HorizontalLine(pDC, rcClient.left, rcClient.bottom - 1, rcClient.Width(), clrBottomRight);
            break;
        case xtpTabPositionRight:
            VerticalLine(pDC, rcClient.right - 1, rcClient.top, rcClient.Height(), clrBottomRight);
            break;
        default:
            HorizontalLine(pDC, rcClient.left, rcClient.top, rcClient.Width(), clrTopLeft);
            break;
        }
    }
    return rcHeader;
}

// The property page.

CRect CXTPTabPaintManager::CAppearanceSetPropertyPage::GetClientMargin()
{
    CRect rc = CAppearanceSet::GetClientMargin();
    if (GetColorSet()->IsAppStyleSupported() && m_pPaintManager->m_clientFrame == xtpTabFrameBorder)
    {
        // The themed pane draws a shadow of two pixels on its right and bottom.
        rc.right += 2;
        // Margins are given as for a row at the top, so bottom means the side away from the
        // header. That is the screen's bottom for a top row and its right for a left row, where
        // the shadow falls; for the other two positions it is the top or left, which has none.
        const XTPTabPosition position = m_pPaintManager->GetPosition();
        if (position == xtpTabPositionTop || position == xtpTabPositionLeft)
            rc.bottom += 2;
    }
    return rc;
}

CRect CXTPTabPaintManager::CAppearanceSetPropertyPage::FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    CColorSet* pColorSet = GetColorSet();
    const XTPTabPosition position = pTabManager->GetPosition();
    CRect rcHeader = GetHeaderRect(rc, pTabManager);
    // Extends the header fill one pixel further toward the client. The returned rectangle includes
    // that pixel.
    InflateRectForPosition(rcHeader, CRect(0, 0, 0, 1), position);
    pColorSet->FillHeader(pDC, rcHeader, pTabManager);

    const CRect rcClient = GetClientRect(rc, pTabManager);
    const COLORREF e1 = pColorSet->m_csPropertyPage[0];
    const COLORREF e2 = pColorSet->m_csPropertyPage[1];
    const COLORREF e3 = pColorSet->m_csPropertyPage[2];
    if (m_pPaintManager->m_clientFrame == xtpTabFrameBorder)
    {
        pColorSet->FillClient(pDC, rcClient, pTabManager);
        HorizontalLine(pDC, rcClient.left, rcClient.top, rcClient.Width(), e1);
        VerticalLine(pDC, rcClient.left, rcClient.top, rcClient.Height(), e1);
        // Drawn after the e1 edges, the e3 lines take the corner pixels they share with them. The
        // e2 lines lie one pixel further in and form the inner half of the two-pixel shade.
        HorizontalLine(pDC, rcClient.left, rcClient.bottom - 1, rcClient.Width(), e3);
        VerticalLine(pDC, rcClient.right - 1, rcClient.top, rcClient.Height(), e3);
        HorizontalLine(pDC, rcClient.left + 1, rcClient.bottom - 2, rcClient.Width() - 2, e2);
        VerticalLine(pDC, rcClient.right - 2, rcClient.top + 1, rcClient.Height() - 2, e2);
    }
    else if (m_pPaintManager->m_clientFrame == xtpTabFrameSingleLine)
    {
        switch (position)
        {
        case xtpTabPositionLeft:
            VerticalLine(pDC, rcClient.left, rcClient.top, rcClient.Height(), e1);
            break;
        case xtpTabPositionBottom:
            HorizontalLine(pDC, rcClient.left, rcClient.bottom - 1, rcClient.Width(), e3);
            HorizontalLine(pDC, rcClient.left, rcClient.bottom - 2, rcClient.Width(), e2);
            break;
        case xtpTabPositionRight:
            VerticalLine(pDC, rcClient.right - 1, rcClient.top, rcClient.Height(), e3);
            VerticalLine(pDC, rcClient.right - 2, rcClient.top, rcClient.Height(), e2);
            break;
        default:
            HorizontalLine(pDC, rcClient.left, rcClient.top, rcClient.Width(), e1);
            break;
        }
    }
    return rcHeader;
}

void CXTPTabPaintManager::CAppearanceSetPropertyPage::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const XTPTabPosition position = pTabManager->GetPosition();
    CColorSet* pColorSet = GetColorSet();
    CRect rc = pItem->GetRect();
    const BOOL bSelected = pItem->IsSelected();
    // A selected tab grows by two pixels at both ends and on its outer side, but not toward the
    // client: 50 by 22 becomes 54 by 24.
    if (bSelected)
        InflateRectForPosition(rc, CRect(2, 2, 2, 0), position);

    const CXTPTabTurnedFigure figure(pDC, rc, position);
    const int w = figure.Length();
    const int h = figure.Depth();
    pColorSet->FillPropertyButton(pDC, figure.Map(1, 1, w - 1, h), pItem);

    const COLORREF e1 = pColorSet->m_csPropertyPage[0];
    const COLORREF e2 = pColorSet->m_csPropertyPage[1];
    const COLORREF e3 = pColorSet->m_csPropertyPage[2];
    // The edges leave out the corner pixels to round the tab. For w = 60 the outer edge runs from
    // 2 to 57, single pixels at 1 and 58 step down, and the sides start at depth 2. The fill comes
    // first, since the e2 line lies over it.
    figure.Across(0, 2, h - 2, e1);
    figure.Along(1, 1, 1, e1);
    figure.Along(2, 0, w - 4, e1);
    figure.Along(w - 2, 1, 1, e3);
    figure.Across(w - 1, 2, h - 3, e3);
    figure.Across(w - 2, 2, h - 3, e2);
    // Paints over the tab's last pixel line in its own colour so that the client's edge does not
    // cut it off. For w = 60 it covers 1 to 57 and stops before the two shaded lines at the far
    // end. Tabs in other rows keep that line as it is.
    if (bSelected && pItem->GetItemRow() == 0)
        figure.Along(1, h - 1, w - 3, pColorSet->GetItemColor(pItem));

    // Uses the item's own rectangle, not the enlarged one, so the caption stays in place when the
    // tab is selected.
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// Both branches draw the icon and caption in the same rectangle, so only the face appears or
// vanishes as the mouse passes over, and the text does not jump.
void CXTPTabPaintManager::CAppearanceSetPropertyPageSelected::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    if (pItem->IsSelected() || pItem->IsHighlighted())
        CAppearanceSetPropertyPage::DrawSingleButton(pDC, pItem);
    else
        m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}
