// The paint manager's drawing: the control row by row, one tab's icon and caption (and its
// measuring), the middle ellipsis.
#include <algorithm>

#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabColorSet.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

// Paints the control from rectangles the layout has already stored, so a layout has to come before
// it. The work goes in layers: frame and background, then the rows, whose tabs the appearance set
// draws, then the navigate buttons on top. For the contents of a tab, one method serves two
// passes: it either answers the wanted length or places buttons, icon and caption inside a given
// rectangle. Captions go out as mark-up where possible, otherwise as turned, shortened or plain
// text. The paddings and gaps of both passes have to agree, or captions lose their ends.
void CXTPTabPaintManager::DrawTabControlCommon(CXTPTabManager* pTabManager, CDC* pDC, CRect rc)
{
    const XTPTabPosition position = m_tabPosition;
    if (pTabManager->IsFrameDrawn())
    {
        pDC->Draw3dRect(rc, m_pColorSet->m_clrFrameBorder, m_pColorSet->m_clrFrameBorder);
        DeflateRectForPosition(rc, CRect(1, 1, 1, 1), position);
        pDC->Draw3dRect(rc, m_pColorSet->m_clrControlFace, m_pColorSet->m_clrControlFace);
        // Both deflations together take (2, 1, 2, 2), the same margin LayoutTabItems takes for the
        // frame. Change one and the other must follow, or the background no longer lines up with
        // the tabs.
        DeflateRectForPosition(rc, CRect(1, 0, 1, 1), position);
    }
    if (m_bFillBackground)
        pDC->FillSolidRect(rc, m_pColorSet->m_clrControlFace);
    DeflateRectForPosition(rc, m_rcControlMargin, position);
    pDC->SetBkMode(TRANSPARENT);

    CRect rcHeaderFill;
    if (m_bFillBackground)
        rcHeaderFill = m_pAppearanceSet->FillClient(pDC, rc, pTabManager);

    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    if (m_bClipHeader)
        rcClip.IntersectRect(rcClip, pTabManager->GetHeaderRect());
    if (!rcClip.IsRectEmpty())
    {
        const int nSaved = pDC->SaveDC();
        if (m_bClipHeader)
            pDC->IntersectClipRect(pTabManager->GetHeaderRect());
        m_pColorSet->AdjustHeaderClip(pDC, rcHeaderFill, pTabManager);
        // Row 0 lies next to the client and is painted last, so that it covers what the rows
        // behind it extend into its area.
        for (int nRow = pTabManager->GetRowIndexer()->GetRowCount() - 1; nRow >= 0; --nRow)
            DrawRow(pTabManager, pDC, rcClip, nRow);
        // Lifts the header clip before the navigate buttons are drawn, since they sit in the part
        // that was cut from the header rectangle.
        pDC->RestoreDC(nSaved);
    }
    for (int i = pTabManager->GetNavigateButtonCount() - 1; i >= 0; --i)
        pTabManager->GetNavigateButton(i)->Draw(pDC);
}

void CXTPTabPaintManager::DrawRow(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClip, int nRow)
{
    const CXTPTabManager::CRowIndexer::ROW_ITEMS& row = pTabManager->GetRowIndexer()->GetRowItems()[nRow];
    const int nFirst = std::max(row.nFirstItem, 0);
    const int nLast = std::min(row.nLastItem, pTabManager->GetItemCount() - 1);
    CXTPTabManagerItem* pSelected = pTabManager->GetSelectedItem();
    auto draw = [&](int i)
    {
        CXTPTabManagerItem* pItem = pTabManager->GetItem(i);
        CRect rcDraw = m_pAppearanceSet->GetButtonDrawRect(pItem);
        // The culling uses the draw rectangle from the appearance set, not the tab's own, so a tab
        // is also repainted when only its overlapping part lies in the clip.
        if (pItem->GetItemRow() == nRow && pItem->IsVisible() && rcDraw.IntersectRect(rcDraw, rcClip))
            m_pAppearanceSet->DrawSingleButton(pDC, pItem);
    };
    const int nSel =
        pSelected && pSelected->GetIndex() >= nFirst && pSelected->GetIndex() <= nLast ? pSelected->GetIndex() : -1;
    // The selected tab goes last, over its neighbours; the others overlap toward it or, by
    // default, toward the row start.
    if (m_pAppearanceSet->IsDrawLeftToRight())
    {
        // With tabs 0 to 4 and tab 2 selected, the order is 0, 1, 4, 3, 2 here and 4, 3, 1, 0, 2
        // in the other branch. Without a selection in this row nSel is -1 and this loop draws them
        // all.
        for (int i = nFirst; i <= nLast && i != nSel; ++i)
            draw(i);
        if (nSel >= 0)
        {
            for (int i = nLast; i > nSel; --i)
                draw(i);
        }
    }
    else
    {
        for (int i = nLast; i >= nFirst; --i)
        {
            if (i != nSel)
                draw(i);
        }
    }
    if (nSel >= 0)
        draw(nSel);
}

CFont* CXTPTabPaintManager::GetItemFont(CXTPTabManagerItem* pItem, BOOL bVertical)
{
    // Bold depends on the manager being active as well, so a caption can change its width on
    // activation and not just on selection.
    const BOOL bBold = m_bBoldSelected && pItem->IsSelected() && pItem->GetTabManager()->IsManagerActive();
    return bBold ? GetBoldFont(bVertical) : GetFont(bVertical);
}

int CXTPTabPaintManager::GetItemButtonsLength(CXTPTabManagerItem* pItem) const
{
    const BOOL bHorizontal = pItem->GetTabManager()->IsHorizontalPosition();
    int nLength = 0;
    for (INT_PTR i = 0; i < pItem->m_arrNavigateButtons.GetSize(); ++i)
    {
        const CXTPTabManagerNavigateButton* pButton = pItem->m_arrNavigateButtons[i];
        if (IsItemButtonShown(pItem, pButton))
            nLength += bHorizontal ? pButton->GetSize().cx : pButton->GetSize().cy;
    }
    // The 3 pixels are the gap DrawItemIconAndText keeps between buttons and caption. Two buttons
    // of 14 give 31; with no button shown there is no gap either.
    return nLength > 0 ? nLength + 3 : 0;
}

BOOL CXTPTabPaintManager::IsItemButtonShown(CXTPTabManagerItem* pItem, const CXTPTabManagerNavigateButton* pButton)
{
    // An automatic button shows on the selected tab only, so moving the selection changes the
    // lengths of both tabs involved and calls for a new layout.
    return pButton->GetFlags() == xtpTabNavigateButtonAlways ||
           (pButton->GetFlags() == xtpTabNavigateButtonAutomatic && pItem->IsSelected());
}

int CXTPTabPaintManager::MeasureCaption(CDC* pDC, CXTPTabManagerItem* pItem, CFont* pFont)
{
    CString strCaption = pItem->GetCaption();
    if (m_bDrawTextHidePrefix)
        CXTPDrawHelpers::StripMnemonics(strCaption);
    CXTPFontDC font(pDC, pFont);
    CRect rcText(0, 0, 0, 0);
    // Once the '&' characters are stripped, prefix handling is off too, so that the text is
    // measured as DrawCaption draws it.
    const UINT uFormat =
        DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | (m_bDrawTextNoPrefix || m_bDrawTextHidePrefix ? DT_NOPREFIX : 0);
    pDC->DrawText(strCaption, rcText, uFormat);
    return rcText.Width();
}

int CXTPTabPaintManager::MeasureWidestCaption(CXTPTabManager* pTabManager, CDC* pDC)
{
    int nWidest = 0;
    // Takes the bold font whether or not the manager is active. The selected tab of a compressed
    // row thus keeps room for the widest caption, and its caption share stays the same whichever
    // tab is selected.
    CFont* pFont = m_bBoldSelected ? GetBoldFont(FALSE) : GetFont(FALSE);
    for (int i = 0; i < pTabManager->GetItemCount(); ++i)
        nWidest = std::max(nWidest, MeasureCaption(pDC, pTabManager->GetItem(i), pFont));
    return nWidest;
}

int CXTPTabPaintManager::DrawItemIconAndText(CDC* pDC, CXTPTabManagerItem* pItem, CRect rcItem, BOOL bDraw)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    const BOOL bHorizontalRow = pTabManager->IsHorizontalPosition();
    // Captions run across a rotated row, along any other.
    const BOOL bVertical = m_tabLayout == xtpTabLayoutRotated ? bHorizontalRow : !bHorizontalRow;
    CFont* pFont = GetItemFont(pItem, bVertical);
    CSize szIcon = m_szIcon;
    // With FALSE nothing is painted; the call only answers whether the tab has an icon, which both
    // passes need to know.
    const BOOL bIcon = pTabManager->DrawIcon(pDC, CPoint(0, 0), pItem, FALSE, szIcon);
    const int nIconLength = bIcon ? (bVertical ? szIcon.cy : szIcon.cx) : 0;
    const BOOL bSelected = pItem->IsSelected();
    const CRect& tm = m_rcButtonTextPadding;
    const CRect& bm = m_rcButtonMargin;

    if (!bDraw)
    {
        int nLength = 0;
        if (m_tabLayout == xtpTabLayoutFixed)
            nLength = m_nFixedTabWidth;
        else if (m_tabLayout == xtpTabLayoutCompressed && !bSelected)
            nLength = nIconLength + 8;
        else if (m_tabLayout == xtpTabLayoutCompressed)
            nLength =
                MeasureWidestCaption(pTabManager, pDC) + nIconLength + GetItemButtonsLength(pItem) + tm.left + tm.right;
        else
            nLength =
                MeasureItemCaption(pDC, pItem, pFont) + nIconLength + GetItemButtonsLength(pItem) + tm.left + tm.right;
        nLength += bm.left + bm.right;
        if (m_nMinTabWidth > 0 && nLength < m_nMinTabWidth)
            nLength = m_nMinTabWidth;
        // The maximum is applied after the minimum and wins if the two conflict. A limit of 0 is
        // off.
        if (m_nMaxTabWidth > 0 && nLength > m_nMaxTabWidth)
            nLength = m_nMaxTabWidth;
        return nLength;
    }

    // Work in the caption's own direction: "start" and "end" run along it, "band" across it.
    CRect rc = rcItem;
    // These return references into rc, so an assignment through them moves the matching side of
    // the rectangle.
    auto start = [&]() -> LONG& { return bVertical ? rc.top : rc.left; };
    auto end = [&]() -> LONG& { return bVertical ? rc.bottom : rc.right; };
    auto bandStart = [&]() -> LONG& { return bVertical ? rc.left : rc.top; };
    auto bandEnd = [&]() -> LONG& { return bVertical ? rc.right : rc.bottom; };

    // The tab's own buttons at its far end, centred across it.
    BOOL bButtons = FALSE;
    // Runs backwards because each button takes the current end and moves it inward, which leaves
    // the last button outermost. A hidden button gets an empty rectangle so that it keeps no place
    // from an earlier pass.
    for (INT_PTR i = pItem->m_arrNavigateButtons.GetSize() - 1; i >= 0; --i)
    {
        CXTPTabManagerNavigateButton* pButton = pItem->m_arrNavigateButtons[i];
        if (!IsItemButtonShown(pItem, pButton))
        {
            pButton->SetRect(CRect(0, 0, 0, 0));
            continue;
        }
        const CSize sz = pButton->GetSize();
        const int nAlong = bVertical ? sz.cy : sz.cx;
        const int nAcross = bVertical ? sz.cx : sz.cy;
        const int nCenter = (bandStart() + bandEnd()) / 2;
        const int b0 = nCenter + nAcross / 2 - nAcross;
        pButton->SetRect(bVertical ? CRect(b0, end() - nAlong, b0 + nAcross, end())
                                   : CRect(end() - nAlong, b0, end(), b0 + nAcross));
        end() -= nAlong;
        bButtons = TRUE;
    }
    if (bButtons)
    {
        end() -= 3;
        for (INT_PTR i = 0; i < pItem->m_arrNavigateButtons.GetSize(); ++i)
            pItem->m_arrNavigateButtons[i]->Draw(pDC);
    }

    m_pColorSet->SetTextColor(pDC, pItem);
    // The excess comes from the extra length or from justified rows. Half goes off each side,
    // which centres icon and caption: a tab measured at 78 and stretched to 98 loses 10 at either
    // end. The buttons were placed before this and stay at the real end. A shrunk tab has a
    // negative excess and is left alone.
    const int nExcess = pItem->GetLength() - pItem->GetMeasuredLength();
    if (nExcess > 0)
    {
        start() += nExcess / 2;
        end() -= nExcess / 2;
    }
    start() += tm.left + bm.left;
    // The button margins across the row are given for a row at the top.
    const BOOL bFlipped =
        pTabManager->GetPosition() == xtpTabPositionBottom || pTabManager->GetPosition() == xtpTabPositionRight;
    bandStart() += bFlipped ? bm.bottom : bm.top;
    bandEnd() -= bFlipped ? bm.top : bm.bottom;

    const int nIconAcross = bVertical ? szIcon.cx : szIcon.cy;
    // An icon that does not fit whole is left out, and the caption then starts in its place.
    if (bIcon && start() + nIconLength <= end())
    {
        const int nBand = bandStart() + (bandEnd() - bandStart() - nIconAcross) / 2;
        const CPoint pt = bVertical ? CPoint(nBand, start() - 1) : CPoint(start() - 1, nBand);
        pTabManager->DrawIcon(pDC, pt, pItem, TRUE, szIcon);
        start() += nIconLength + 2;
    }

    const BOOL bCaption = m_tabLayout != xtpTabLayoutCompressed || bSelected;
    if (bCaption && start() < end())
    {
        // The 2 pixels after the icon are not part of the measured length, so they come out of the
        // right padding. In a tab of 78 the caption starts at 6 + 16 + 2 = 24 and ends at 78 - 4 =
        // 74, exactly the 50 it was measured at.
        end() -= tm.right + bm.right - (bIcon ? 2 : 0);
        DrawCaption(pDC, pItem, pFont, rc, bVertical);
    }
    if (bSelected && pTabManager->IsActive())
        DrawFocusRect(pDC, pItem, rcItem);
    return 0;
}

void CXTPTabPaintManager::DrawCaption(CDC* pDC, CXTPTabManagerItem* pItem, CFont* pFont, CRect rcText, BOOL bVertical)
{
    // Mark-up takes over completely: neither the prefix options nor the ellipsis options below
    // apply to it.
    if (DrawMarkupCaption(pDC, pItem, pFont, rcText))
        return;
    CString strCaption = pItem->GetCaption();
    if (m_bDrawTextHidePrefix)
        CXTPDrawHelpers::StripMnemonics(strCaption);
    CXTPFontDC font(pDC, pFont);
    if (bVertical)
    {
        // A caption turned to read downward: its reference point is its top-right corner.
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        // Centres the line across the tab: in a width of 20 with a text height of 13, x is left +
        // 16 and the line covers 3 to 16. DT_NOCLIP is needed because DrawText lays out an upright
        // rectangle while the glyphs run down to the left of x.
        const int x = rcText.left + (rcText.Width() + tm.tmHeight) / 2;
        CRect rcTurned(x, rcText.top, x + rcText.Height(), rcText.top + rcText.Width());
        pDC->DrawText(strCaption, rcTurned, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
        return;
    }
    UINT uFormat = DT_SINGLELINE | m_nDrawTextFormat;
    if (m_bDrawTextNoPrefix || m_bDrawTextHidePrefix)
        uFormat |= DT_NOPREFIX;
    // The middle ellipsis has precedence, so the end ellipsis flag has no effect while it is on.
    if (m_bDrawTextPathEllipsis)
    {
        DrawTextPathEllipsis(pDC, strCaption, rcText, uFormat);
        return;
    }
    if (m_bDrawTextEndEllipsis)
        uFormat |= DT_END_ELLIPSIS;
    pDC->DrawText(strCaption, rcText, uFormat);
}

void CXTPTabPaintManager::DrawTextPathEllipsis(CDC* pDC, const CString& strCaption, CRect rc, UINT uFormat)
{
    // DT_PATH_ELLIPSIS keeps the text after the last backslash, so it suits paths only. Other
    // captions are shortened by hand below.
    if (strCaption.Find('\\') >= 0)
    {
        pDC->DrawText(strCaption, rc, uFormat | DT_PATH_ELLIPSIS);
        return;
    }
    const int nFree = rc.Width();
    const int nTextWidth = pDC->GetTextExtent(strCaption).cx;
    if (nTextWidth <= nFree)
    {
        pDC->DrawText(strCaption, rc, uFormat);
        return;
    }
    const CString strDots("...");
    const int nDots = pDC->GetTextExtent(strDots).cx;
    if (nFree <= nDots)
    {
        pDC->DrawText(strDots, rc, uFormat);
        return;
    }
    const int nLength = strCaption.GetLength();
    // n characters kept: the first n - n/2 and the last n/2.
    auto parts = [&](int n) { return strCaption.Left(n - n / 2) + strCaption.Right(n / 2); };
    auto width = [&](int n) { return pDC->GetTextExtent(parts(n)).cx; };
    const int nRoom = nFree - nDots;
    // Estimates the kept characters from the average width, then corrects by measuring, which
    // saves trying every length. For 20 characters 200 wide in a space of 112 with dots of 12, the
    // room is 100 and the estimate 10, five from each end. The second loop also takes back a last
    // step that went too far.
    int n = (int)((long long)nLength * nRoom / std::max(nTextWidth, 1));
    n = std::clamp(n, 0, nLength);
    while (n < nLength && width(n) < nRoom)
        ++n;
    while (n > 0 && width(n) > nRoom)
        --n;
    pDC->DrawText(strCaption.Left(n - n / 2) + strDots + strCaption.Right(n / 2), rc, uFormat);
}

int CXTPTabPaintManager::MeasureItemCaption(CDC* pDC, CXTPTabManagerItem* pItem, CFont* pFont)
{
    CXTPMarkupUIElement* pElement = pItem->GetMarkupUIElement();
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    if (!pElement || !pApi)
        return MeasureCaption(pDC, pItem, pFont);
    // The mark-up context belongs to the manager and is shared by its tabs, so the font has to be
    // set before each measuring or drawing; the previous tab may have left the bold one.
    pApi->SetDefaultFont(pItem->GetTabManager()->GetMarkupContext(), (HFONT)pFont->GetSafeHandle(),
                         pDC->GetTextColor());
    return pApi->MeasureElement(pElement, 0x7fffffff, 0x7fffffff).cx;
}

BOOL CXTPTabPaintManager::DrawMarkupCaption(CDC* pDC, CXTPTabManagerItem* pItem, CFont* pFont, CRect rcText)
{
    CXTPMarkupUIElement* pElement = pItem->GetMarkupUIElement();
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    if (!pElement || !pApi)
        return FALSE;
    pApi->SetDefaultFont(pItem->GetTabManager()->GetMarkupContext(), (HFONT)pFont->GetSafeHandle(),
                         pDC->GetTextColor());
    if (m_nDrawTextFormat & DT_VCENTER)
    {
        // The element is measured without limits to get its natural height. One of 14 in a band of
        // 20 moves down by 3; a taller one sticks out equally above and below.
        const int nHeight = pApi->MeasureElement(pElement, 0x7fffffff, 0x7fffffff).cy;
        rcText.top += (rcText.Height() - nHeight) / 2;
        rcText.bottom = rcText.top + nHeight;
    }
    pApi->RenderElement(pElement, pDC->GetSafeHdc(), rcText);
    return TRUE;
}
