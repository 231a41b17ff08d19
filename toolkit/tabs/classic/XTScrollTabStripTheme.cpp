/*
 * Paints the strip's tabs and navigation buttons from solid one-pixel fills, 3D rectangles and
 * text. Sizes, fonts, style bits and the hot button are read from the strip on each call and
 * colours from the colour manager, so the theme keeps no state of its own. DrawTab answers the
 * tab's width even when there is no height to draw in, which lets a caller work out where the next
 * tab goes.
 */
#include "toolkit/tabs/classic/XTScrollTabStripTheme.h"

#include <algorithm>

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

namespace
{

COLORREF Clr(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

} // namespace

IMPLEMENT_DYNCREATE(CXTScrollTabStripThemeFactory, CXTThemeManagerStyleFactory)

CXTThemeManagerStyle* CXTScrollTabStripThemeFactory::CreateTheme(int /*nTheme*/)
{
    return new CXTScrollTabStripTheme;
}

COLORREF CXTScrollTabStripTheme::GetLineColor()
{
    return Clr(COLOR_3DSHADOW);
}

int CXTScrollTabStripTheme::DrawTab(CDC* pDC, CXTScrollTabStrip* pStrip, int x, BOOL bSelected, CXTTcbItem* pItem)
{
    if (!pItem)
        return 0;
    const int nHeight = pStrip->GetTabHeight();
    const int nWidth = pStrip->CalcTabWidth(pItem->szTabLabel, bSelected);
    if (nWidth <= 0 || nHeight <= 0)
        return nWidth;
    const BOOL bHanging = (pStrip->GetTabStyle() & XTS_TABS_TOP) != 0;
    const COLORREF clrLine = GetLineColor();
    const COLORREF clrFill = Clr(bSelected ? COLOR_WINDOW : COLOR_3DFACE);

    // Row by row from the long edge, which lies along the separator line and is left to it; each
    // side leans in one pixel every two rows, and the short edge is outlined.
    for (int nRow = 0; nRow < nHeight; ++nRow)
    {
        const int y = bHanging ? nRow : nHeight - 1 - nRow;
        // With a width of 100 and a height of 20 at x = 0, row 0 spans 0 to 99 and row 19, inset
        // by 9, spans 9 to 90.
        const int nInset = nRow / 2;
        const int xLeft = x + nInset;
        const int xRight = x + nWidth - 1 - nInset;
        // Once the slanted sides have crossed, further rows would have no width.
        if (xRight < xLeft)
            break;
        if (nRow == nHeight - 1)
        {
            pDC->FillSolidRect(xLeft, y, xRight - xLeft + 1, 1, clrLine);
            continue;
        }
        if (xRight - xLeft > 1)
            pDC->FillSolidRect(xLeft + 1, y, xRight - xLeft - 1, 1, clrFill);
        pDC->FillSolidRect(xLeft, y, 1, 1, clrLine);
        pDC->FillSolidRect(xRight, y, 1, 1, clrLine);
    }

    CRect rcText(x, 0, x + nWidth, nHeight);
    CXTPFontDC font(pDC, pStrip->GetTabFont(bSelected), Clr(COLOR_BTNTEXT));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pItem->szTabLabel, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
    return nWidth;
}

void CXTScrollTabStripTheme::DrawButton(CDC* pDC, CXTScrollTabStrip* pStrip, const CXTScrollTabStrip::NAVBUTTON& button)
{
    CRect rc = button.rect;
    if (rc.IsRectEmpty())
        return;
    pDC->FillSolidRect(rc, Clr(COLOR_3DFACE));
    const int nHot = pStrip->GetHotButton();
    // Compared by address: the button must be the strip's own table entry, as a copy would not be
    // drawn hot.
    const BOOL bHot = nHot >= 0 && &pStrip->GetButtonAt(nHot) == &button;
    const BOOL bPressed = button.bPressed && button.bEnabled;
    if (bPressed)
        pDC->Draw3dRect(rc, Clr(COLOR_3DSHADOW), Clr(COLOR_3DHIGHLIGHT));
    else if (bHot && button.bEnabled)
        pDC->Draw3dRect(rc, Clr(COLOR_3DHIGHLIGHT), Clr(COLOR_3DSHADOW));

    // The arrow: a triangle nSize + 1 columns wide, with a bar one column beyond its point.
    const COLORREF clrGlyph = Clr(button.bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    // A 16 by 16 button gives 4: five columns whose heights run between 9 pixels at the base and 1
    // at the point. The floor of 2 keeps the arrow recognisable on tiny buttons.
    const int nSize = std::max(2, std::min(rc.Width(), rc.Height()) / 4);
    const BOOL bBar = (button.dwFlags & XT_NAVBTN_ENDBAR) != 0;
    const BOOL bLeft = (button.dwFlags & XT_NAVBTN_LEFT) != 0;
    // The bar adds two columns, a gap and the bar itself. With nSize 4 the glyph is 7 wide:
    // pointing right, the triangle fills columns 0 to 4 and the bar column 6; pointing left, the
    // bar is column 0 and the triangle starts at 2.
    const int nGlyphWidth = nSize + 1 + (bBar ? 2 : 0);
    const int nShift = bPressed ? 1 : 0;
    const int x0 = rc.left + (rc.Width() - nGlyphWidth) / 2 + nShift;
    const int yMid = rc.top + rc.Height() / 2 + nShift;
    const int xTriangle = bLeft && bBar ? x0 + 2 : x0;
    for (int i = 0; i <= nSize; ++i)
    {
        const int nHalf = bLeft ? i : nSize - i;
        pDC->FillSolidRect(xTriangle + i, yMid - nHalf, 1, 2 * nHalf + 1, clrGlyph);
    }
    if (bBar)
        pDC->FillSolidRect(bLeft ? x0 : x0 + nSize + 2, yMid - nSize, 1, 2 * nSize + 1, clrGlyph);
}
