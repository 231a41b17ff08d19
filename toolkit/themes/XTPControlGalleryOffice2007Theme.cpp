/*
 * Paints a gallery control from skin images: its background and border, label rows, scroll bar and
 * the column of three buttons at its right edge. RefreshMetrics loads the sizes and colours the
 * drawing relies on, so it has to run before anything is drawn. The drawing methods read positions
 * and the hot and pressed parts from the gallery, turn them into a state number and use that to
 * pick a band of an image. If the scroll bar's background image is not available, the base class
 * draws the bar instead; the button column is then judged by its own first image.
 */
#include "toolkit/themes/XTPControlGalleryOffice2007Theme.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/controls/XTPScrollBase.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/themes/XTPOffice2007Drawing.h"

#include <algorithm>

using namespace XTPOffice2007Drawing;

namespace
{

// Used both under a label and for the line FillControl draws when another control lies below.
constexpr COLORREF kLabelLine = RGB(197, 197, 197);
// The arrow glyphs' column: 9 x 9 cells, up, down, left and right with four states each.
constexpr int kGlyphCells = 16;
// Per arrow, the cells (0-based bands) of idle, active and disabled.
constexpr int kGlyphCell[4][3] = {{0, 1, 3}, {4, 5, 7}, {8, 9, 11}, {12, 13, 15}};
// A thumb shows its gripper only when longer than this.
constexpr int kMinGripperThumb = 10;

// Maps a stretch a..b along the bar to a rectangle; pxLeft and pxRight are the limits across the
// bar in either orientation. With limits 0 and 17, the stretch 20..50 gives (0, 20, 17, 50) on a
// vertical bar and (20, 0, 50, 17) on a horizontal one.
CRect Along(const SCROLLBARPOSINFO& spi, int a, int b)
{
    return spi.fVert ? CRect(spi.pxLeft, a, spi.pxRight, b) : CRect(a, spi.pxLeft, b, spi.pxRight);
}

// The image name with the bar's orientation and, when given, its light or dark variant.
CString ScrollImageName(LPCTSTR lpszPart, BOOL bVert, LPCTSTR lpszVariant = "")
{
    // For example, "ARROWS" on a vertical bar with "LIGHT" gives
    // CONTROLGALLERYSCROLLARROWSVERTICALLIGHT. The thumb and its gripper pass no variant, so both
    // variants share those images.
    CString strName;
    strName.Format("CONTROLGALLERYSCROLL%s%s%s", lpszPart, bVert ? "VERTICAL" : "HORIZONTAL", lpszVariant);
    return strName;
}

} // namespace

CXTPControlGalleryOffice2007Theme::CXTPControlGalleryOffice2007Theme(CXTPPaintManager* pPaintManager)
    : CXTPControlGalleryPaintManager(pPaintManager)
{
    m_cyPopupUp = 21;
}

void CXTPControlGalleryOffice2007Theme::RefreshMetrics()
{
    CXTPControlGalleryPaintManager::RefreshMetrics();
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    // Heights of the upper two buttons in DrawPopupScrollButtons; the third takes what is left.
    m_cyPopupUp = 21;
    m_cyPopupDown = 19;

    CXTPOffice2007Images* pImages = XTPOffice2007Images();
    // Without an image set each colour becomes -1 rather than keeping its earlier value.
    auto color = [&](LPCTSTR lpszKey) { return pImages ? pImages->GetImageColor("Toolbar", lpszKey) : (COLORREF)-1; };
    m_clrSelectedBack = color("ControlGallerySelected");
    m_clrNormalBack = color("ControlGalleryNormal");
    m_clrBorder = color("ControlGalleryBorder");
}

void CXTPControlGalleryOffice2007Theme::DrawScrollBar(CDC* pDC, CXTPScrollBase* pGallery)
{
    if (!pDC || !pGallery)
        return;
    const int nStyle = pGallery->GetScrollBarStyle();
    const SCROLLBARPOSINFO& spi = pGallery->GetPosInfo();
    const BOOL bVert = spi.fVert != 0;
    // Loading the background doubles as the test for this look: any other scroll bar style gives
    // null and ends in the base class.
    CXTPOffice2007Image* pBackground =
        nStyle == xtpScrollStyleOffice2007 || nStyle == xtpScrollStyleOffice2007Dark
            ? LoadImage(ScrollImageName("", bVert, nStyle == xtpScrollStyleOffice2007 ? "LIGHT" : "DARK"))
            : nullptr;
    if (!pBackground)
    {
        CXTPControlGalleryPaintManager::DrawScrollBar(pDC, pGallery);
        return;
    }
    if (spi.rc.IsRectEmpty())
        return;
    const LPCTSTR lpszVariant = nStyle == xtpScrollStyleOffice2007 ? "LIGHT" : "DARK";
    const BOOL bEnabled = pGallery->IsScrollBarEnabled();
    const int nPressed = pGallery->GetPressedHit();
    const int nHot = pGallery->GetHotHit();

    const CRect rcArrowUp = Along(spi, spi.pxTop, spi.pxUpArrow);
    const CRect rcArrowDown = Along(spi, spi.pxDownArrow, spi.pxBottom);
    // A thumb exists only if it fits between the arrows. With the up arrow ending at 17 and the
    // down arrow starting at 100, the track is 83 long: a thumb of 30 is drawn, one of 90 is not.
    const BOOL bThumb =
        spi.pxDownArrow > spi.pxUpArrow && spi.cpxThumb > 0 && spi.cpxThumb <= spi.pxDownArrow - spi.pxUpArrow;
    // Keeps the thumb within the track: in that example its top is limited to 17..70, so 75
    // becomes 70. bThumb guarantees that the lower limit does not exceed the upper one, which
    // std::clamp requires.
    const int nThumbTop = bThumb ? std::clamp(spi.pxThumbTop, spi.pxUpArrow, spi.pxDownArrow - spi.cpxThumb) : 0;
    const CRect rcThumb = bThumb ? Along(spi, nThumbTop, nThumbTop + spi.cpxThumb) : CRect();

    // The background, with the pressed track part in the second band.
    const CRect rcBackMargins = bVert ? CRect(1, 0, 1, 0) : CRect(0, 1, 0, 1);
    DrawBand(pDC, pBackground, spi.rc, 0, 2, rcBackMargins);
    if (bEnabled && bThumb && (nPressed == XTP_HTSCROLLUPPAGE || nPressed == XTP_HTSCROLLDOWNPAGE))
    {
        // The pressed part runs from the up arrow to the thumb, or from the thumb's end to the
        // down arrow.
        const CRect rcTrack = nPressed == XTP_HTSCROLLUPPAGE ? Along(spi, spi.pxUpArrow, nThumbTop)
                                                             : Along(spi, nThumbTop + spi.cpxThumb, spi.pxDownArrow);
        DrawBand(pDC, pBackground, rcTrack, 1, 2, rcBackMargins);
    }

    // Arrow buttons: a face only in a non-zero state, the glyph always.
    CXTPOffice2007Image* pArrows = LoadImage(ScrollImageName("ARROWS", bVert, lpszVariant));
    CXTPOffice2007Image* pGlyphs = LoadImage("CONTROLGALLERYSCROLLARROWGLYPHS");
    const CRect rcArrows[2] = {rcArrowUp, rcArrowDown};
    const int nHits[2] = {XTP_HTSCROLLUP, XTP_HTSCROLLDOWN};
    for (int i = 0; i < 2; ++i)
    {
        // States: 3 pressed, 2 under the mouse with nothing pressed, 1 while some other part of
        // the bar is hot or pressed, 0 idle or disabled. While one part is held down, passing over
        // another does not light it.
        int nState = 0;
        if (bEnabled)
        {
            if (nPressed == nHits[i])
                nState = 3;
            else if (nHot == nHits[i] && nPressed == 0)
                nState = 2;
            else if (nPressed != 0 || nHot != 0)
                nState = 1;
        }
        if (nState != 0)
            DrawBand(pDC, pArrows, rcArrows[i], nState, 4, CRect(3, 3, 3, 3));
        // Rows 0 and 1 of the table serve a vertical bar, 2 and 3 a horizontal one. The up arrow
        // of a vertical bar under the mouse takes row 0, active, cell 1; the second arrow of a
        // disabled horizontal bar takes row 3, cell 15. State 1 still uses the idle glyph.
        const int nArrow = (bVert ? 0 : 2) + i;
        const int nCell = !bEnabled     ? kGlyphCell[nArrow][2]
                          : nState >= 2 ? kGlyphCell[nArrow][1]
                                        : kGlyphCell[nArrow][0];
        DrawBandCentred(pDC, pGlyphs, rcArrows[i], nCell, kGlyphCells);
    }

    // The thumb and, on a thumb long enough, its gripper.
    if (bEnabled && bThumb)
    {
        const int nState = nPressed == XTP_HTSCROLLTHUMB ? 2 : (nHot == XTP_HTSCROLLTHUMB && nPressed == 0) ? 1 : 0;
        DrawBand(pDC, LoadImage(ScrollImageName("THUMB", bVert)), rcThumb, nState, 3, CRect(5, 5, 5, 5));
        if (spi.cpxThumb > kMinGripperThumb)
            DrawBandCentred(pDC, LoadImage(ScrollImageName("THUMBGRIPPER", bVert)), rcThumb, nState, 3);
    }
}

void CXTPControlGalleryOffice2007Theme::DrawLabel(CDC* pDC, CXTPControlGalleryItem* pLabel, CRect rc)
{
    // The fill comes first, as it covers the whole rectangle including the row where the line
    // goes.
    pDC->FillSolidRect(rc, m_pPaintManager->GetColor(56));
    pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, kLabelLine);
    CXTPFontDC fontDC(pDC, m_pPaintManager->GetRegularBoldFont(), m_pPaintManager->GetColor(44));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rc);
    rcText.left += 10;
    pDC->DrawText(pLabel->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // The DC belongs to the caller, so its background mode is put back.
    pDC->SetBkMode(nOldMode);
}

void CXTPControlGalleryOffice2007Theme::FillControl(CDC* pDC, CXTPControlGallery* pGallery, CRect rcControl)
{
    CXTPCommandBar* pBar = pGallery->GetParent();
    COLORREF clrBack = m_clrNormalBack;
    // Inside a popup the background is the popup's own colour, even for a selected gallery; the
    // selected colour applies only elsewhere and only while the gallery is enabled.
    if (pBar && pBar->GetType() == xtpBarTypePopup && pBar->GetPosition() == xtpBarPopup)
        clrBack = m_pPaintManager->GetColor(41);
    else if (pGallery->GetSelected() && pGallery->GetEnabled())
        clrBack = m_clrSelectedBack;
    pDC->FillSolidRect(rcControl, clrBack);
    if (pGallery->IsShowBorders())
        pDC->Draw3dRect(rcControl, m_clrBorder, m_clrBorder);
    // Drawn one row above the last, which the border occupies: with the bottom at 100 the border
    // is at y = 99 and this line at y = 98.
    if (pGallery->HasControlBelow())
        pDC->FillSolidRect(rcControl.left, rcControl.bottom - 2, rcControl.Width(), 1, kLabelLine);
}

void CXTPControlGalleryOffice2007Theme::DrawPopupScrollButtons(CDC* pDC, CXTPControlGallery* pGallery)
{
    CXTPOffice2007Image* pUp = LoadImage("CONTROLGALLERYUP");
    if (!pUp)
        return;
    const SCROLLBARPOSINFO& spi = pGallery->GetPosInfo();
    if (spi.rc.IsRectEmpty())
        return;

    const int nLeft = spi.rc.right - kPopupButtonWidth;
    // The buttons are stacked without gaps. For a column from 0 to 60 with heights 21 and 19 they
    // cover 0..21, 21..40 and 40..60.
    const CRect rcs[3] = {
        CRect(nLeft, spi.rc.top, spi.rc.right, spi.rc.top + m_cyPopupUp),
        CRect(nLeft, spi.rc.top + m_cyPopupUp, spi.rc.right, spi.rc.top + m_cyPopupUp + m_cyPopupDown),
        CRect(nLeft, spi.rc.top + m_cyPopupUp + m_cyPopupDown, spi.rc.right, spi.rc.bottom)};
    CXTPOffice2007Image* pImages[3] = {pUp, LoadImage("CONTROLGALLERYDOWN"), LoadImage("CONTROLGALLERYPOPUP")};
    const int nHits[3] = {XTP_HTSCROLLUP, XTP_HTSCROLLDOWN, XTP_HTSCROLLPOPUP};

    const BOOL bEnabled = pGallery->GetEnabled();
    // While the gallery's popup is open its button looks pressed, whatever the mouse holds down.
    const int nPressedHit = pGallery->GetPopuped() ? XTP_HTSCROLLPOPUP : pGallery->GetPressedHit();
    int nHotHit = pGallery->GetHotHit();
    // A focused gallery without a selected item offers its open button.
    const int nSelected = pGallery->GetSelected();
    // This replaces the part under the mouse, but a pressed button still shows as pressed because
    // that is tested first below.
    if ((nSelected == 2 || nSelected == 3) && !pGallery->IsItemSelected())
        nHotHit = XTP_HTSCROLLPOPUP;
    // The hot or pressed hit may be something other than these buttons; only a hit on one of the
    // three lifts the others to state 1.
    auto isOurs = [&](int nHit)
    { return nHit == XTP_HTSCROLLUP || nHit == XTP_HTSCROLLDOWN || nHit == XTP_HTSCROLLPOPUP; };

    for (int i = 0; i < 3; ++i)
    {
        int nState = 0;
        // The first two buttons are also greyed when they cannot scroll any further; the third
        // depends on the gallery alone.
        if (!bEnabled || (i < 2 && !pGallery->IsScrollButtonEnabled(nHits[i])))
            nState = 4;
        else if (nPressedHit == nHits[i])
            nState = 3;
        else if (nHotHit == nHits[i])
            nState = 2;
        else if (isOurs(nHotHit) || isOurs(nPressedHit))
            nState = 1;
        DrawBand(pDC, pImages[i], rcs[i], nState, 5, CRect(3, 3, 3, 3));
    }
}
