/*
 * Draws command bars by narrowing the Whidbey theme to a few cases of its own, mainly items and
 * separators on popup bars and hot menu-bar items, and passing the rest to the base class.
 * RefreshMetrics lets the base set its colours and then overwrites the ones that differ under the
 * current system scheme. The drawing methods read those members and the indexed colours, so
 * RefreshMetrics has to run before anything is painted and again after the scheme changes.
 */
#include "toolkit/themes/XTPVisualStudio2008Theme.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/themes/XTPThemeDrawing.h"

namespace
{

// clr laid over the pixel with the opacity nAlpha (0-255), rounded to nearest.
void BlendPixel(CDC* pDC, int x, int y, COLORREF clr, int nAlpha)
{
    // The pixel is read back from the device, so what should show through must be painted before
    // this call. Adding 127 rounds the division: 200 over 100 at alpha 60 gives (12000 + 19500 +
    // 127) / 255 = 124.
    const COLORREF clrBelow = pDC->GetPixel(x, y);
    auto mix = [nAlpha](int a, int b) { return (a * nAlpha + b * (255 - nAlpha) + 127) / 255; };
    pDC->SetPixel(x, y,
                  RGB(mix(GetRValue(clr), GetRValue(clrBelow)), mix(GetGValue(clr), GetGValue(clrBelow)),
                      mix(GetBValue(clr), GetBValue(clrBelow))));
}

// Both tests are needed: a bar of popup type counts only while its position is popup too.
// Otherwise its items and separators take the base theme's path.
BOOL IsPopupItem(XTPBarType barType, XTPBarPosition barPosition)
{
    return barType == xtpBarTypePopup && barPosition == xtpBarPopup;
}

} // namespace

CXTPVisualStudio2008Theme::CXTPVisualStudio2008Theme()
{
    // Also moves the start of the horizontal separator in DrawCommandBarSeparator, which adds this
    // padding to the gripper width.
    m_nPopupBarTextPadding = 10;
    if (m_pShadowManager)
        m_pShadowManager->SetShadowOptions(1);
}

void CXTPVisualStudio2008Theme::RefreshMetrics()
{
    // This must come first. The base ends by copying the tool-bar gradient into
    // m_grcIconColumnPlain, and it sets other members the switch below replaces, so a later call
    // would undo this method's work.
    CXTPWhidbeyTheme::RefreshMetrics();

    const COLORREF clrFace = GetColor(COLOR_3DFACE);
    m_grcIconColumnPlain.SetStandardValue(CXTPColorManager::BlendColors(clrFace, GetColor(COLOR_WINDOW), 40), clrFace);
    // Values from the system colours, which stay in force for a scheme without a case below.
    m_grcPopupSelection.SetStandardColor(GetColor(COLOR_HIGHLIGHT));
    m_clrPopupSelectionBorder.SetStandardValue(GetColor(COLOR_HIGHLIGHT));
    m_clrPopupSelectionText.SetStandardValue(GetColor(COLOR_HIGHLIGHTTEXT));

    const COLORREF clrBlack = RGB(0, 0, 0);
    switch (XTPColorManager()->GetCurrentSystemTheme())
    {
    case xtpSystemThemeBlue:
    case xtpSystemThemeRoyale:
    {
        m_clrPopupSelectionBorder.SetStandardValue(RGB(152, 181, 226));
        m_grcPopupSelection.SetStandardValue(RGB(239, 243, 250), RGB(193, 210, 238));
        m_clrPopupSelectionText.SetStandardValue(clrBlack);
        m_grcIconColumnPlain.SetStandardColor(RGB(241, 241, 241));
        m_grcIconColumn.SetStandardColor(RGB(215, 227, 234));
        const int nIndex = 56;
        const COLORREF clr = RGB(221, 231, 238);
        SetColors(1, &nIndex, &clr);
        break;
    }
    case xtpSystemThemeOlive:
        m_clrPopupSelectionBorder.SetStandardValue(RGB(147, 160, 112));
        m_grcPopupSelection.SetStandardValue(RGB(239, 242, 227), RGB(194, 207, 158));
        m_clrPopupSelectionText.SetStandardValue(clrBlack);
        m_grcIconColumnPlain.SetStandardValue(RGB(247, 246, 239), RGB(233, 230, 214));
        break;
    case xtpSystemThemeSilver:
    {
        m_clrPopupSelectionBorder.SetStandardValue(RGB(255, 192, 111));
        m_grcPopupSelection.SetStandardValue(RGB(255, 246, 204), RGB(255, 194, 115));
        m_clrPopupSelectionText.SetStandardValue(clrBlack);
        m_grcIconColumnPlain.SetStandardValue(RGB(232, 233, 242), RGB(193, 193, 211));
        const int nIndex = 39;
        const COLORREF clr = RGB(110, 109, 143);
        SetColors(1, &nIndex, &clr);
        m_grcPopuped.SetStandardValue(RGB(232, 233, 241), RGB(192, 191, 209));
        break;
    }
    // The Whidbey base has no branch for this scheme, so this case supplies the tool bar, dock
    // bar, expand button and indexed colours itself.
    case xtpSystemThemeAero:
    {
        m_clrPopupSelectionBorder.SetStandardValue(RGB(150, 217, 249));
        m_grcPopupSelection.SetStandardValue(RGB(241, 248, 251), RGB(186, 228, 246));
        m_clrPopupSelectionText.SetStandardValue(clrBlack);
        m_grcIconColumnPlain.SetStandardValue(RGB(244, 247, 252), RGB(212, 216, 230));
        m_grcDockBar.SetStandardValue(RGB(233, 236, 250), RGB(244, 247, 252));
        m_clrToolBarShadow.SetStandardValue(RGB(181, 190, 206));
        m_grcToolBar.SetStandardValue(RGB(250, 250, 253), RGB(196, 203, 219), 0.75f);
        m_clrFloatingCaption.SetStandardValue(RGB(128, 128, 128));
        m_grcPopuped.SetStandardValue(RGB(255, 255, 255), RGB(118, 184, 219));
        m_grcExpandButton.SetStandardValue(RGB(195, 202, 218), RGB(233, 236, 250), 0.75f);
        m_clrStatusPaneBorder.SetStandardValue(RGB(160, 160, 180));
        if (m_pShadowManager)
            m_pShadowManager->SetShadowColor(clrBlack);
        m_grcDisabledIcon.SetStandardValue(RGB(244, 247, 252), RGB(113, 124, 152));
        const COLORREF clrGrey = RGB(160, 160, 180);
        const COLORREF clrBlue = RGB(41, 153, 255);
        const COLORREF clrPale = RGB(206, 237, 250);
        // The two arrays run in parallel and the count passed to SetColors must match both: index
        // 31 takes RGB(182, 228, 247) and index 32, which frames hot and opened items, takes
        // clrBlue. Adding an index means adding its colour at the same place and raising the 14.
        const int nIndexes[] = {53, 38, 39, 40, 41, 43, 31, 32, 50, 37, 33, 36, 30, 47};
        const COLORREF clrColors[] = {RGB(240, 240, 240),
                                      clrGrey,
                                      clrGrey,
                                      RGB(128, 128, 128),
                                      RGB(240, 240, 240),
                                      RGB(160, 160, 160),
                                      RGB(182, 228, 247),
                                      clrBlue,
                                      clrBlue,
                                      RGB(48, 127, 177),
                                      clrPale,
                                      clrPale,
                                      RGB(233, 236, 250),
                                      clrBlack};
        SetColors(14, nIndexes, clrColors);
        m_grcChecked.SetStandardValue(RGB(237, 248, 253), RGB(129, 192, 224));
        m_grcSelected.SetStandardValue(RGB(237, 248, 253), RGB(129, 192, 224));
        m_grcPressed.SetStandardValue(RGB(228, 245, 252), RGB(124, 177, 204));
        // Makes DrawMenuBarSelection fill a hot item with the m_grcSelected gradient instead of
        // the flat colour 31.
        m_bLunaColors = TRUE;
        break;
    }
    default:
        break;
    }
    // The base method has already called this, but with the base's colours, so it is repeated once
    // the switch has changed them.
    RefreshBubbleImage();
}

COLORREF CXTPVisualStudio2008Theme::GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                      BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    // Disabled items are left out here but not in the popup test of DrawControlFace, so a selected
    // disabled item gets the selection face with the base's text colour.
    if (IsPopupItem(barType, barPosition) && bSelected && !bPressed && bEnabled)
        return m_clrPopupSelectionText;
    return CXTPWhidbeyTheme::GetStateTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped, barType, barPosition);
}

void CXTPVisualStudio2008Theme::DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                                BOOL bChecked, BOOL bPopuped, XTPBarType barType,
                                                XTPBarPosition barPosition)
{
    // The cases are tried in order: the rounded popup or menu-bar selection, then the face of an
    // opened item, then the base theme. Checked and pressed items never take the rounded faces.
    const BOOL bPopupSelection = IsPopupItem(barType, barPosition) && bSelected && !bChecked && !bPressed;
    const BOOL bMenuBarSelection = barType == xtpBarTypeMenuBar && bSelected && !bChecked && !bPressed && bEnabled;
    if (bPopupSelection || bMenuBarSelection)
    {
        // The rounded faces stay inside their rectangle, however small.
        if (rc.IsRectEmpty())
            return;
        // The corner pixels are placed at fixed distances from the edges. In a rectangle one pixel
        // wide the pixel at left + 2 would land on a neighbour, so drawing is clipped to rc, and
        // restoring the saved state lifts the clip again.
        const int nSavedDC = pDC->SaveDC();
        pDC->IntersectClipRect(rc);
        if (bPopupSelection)
            DrawPopupSelection(pDC, rc);
        else
            DrawMenuBarSelection(pDC, rc, bPopuped);
        pDC->RestoreDC(nSavedDC);
        return;
    }
    // A menu-bar item that is opened and selected has normally been handled above; it gets here
    // when it is not selected, or is also pressed or checked.
    if (bEnabled && bPopuped && barType != xtpBarTypePopup)
    {
        GradientFill(pDC, rc, m_grcPopuped, FALSE);
        Draw3dRect(pDC, rc, 32, 32);
        return;
    }
    CXTPWhidbeyTheme::DrawControlFace(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, barType, barPosition);
}

void CXTPVisualStudio2008Theme::DrawPopupSelection(CDC* pDC, CRect rc)
{
    // The fill stays one pixel inside rc, and the border lines stop three pixels short of each
    // end. The edge pixels near the corners therefore still hold the background, which BlendPixel
    // needs to read.
    GradientFill(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), m_grcPopupSelection, FALSE);
    const COLORREF clr = m_clrPopupSelectionBorder;
    HorizontalLine(pDC, rc.left + 3, rc.top, rc.right - 3, clr);
    HorizontalLine(pDC, rc.left + 3, rc.bottom - 1, rc.right - 3, clr);
    VerticalLine(pDC, rc.left, rc.top + 3, rc.bottom - 3, clr);
    VerticalLine(pDC, rc.right - 1, rc.top + 3, rc.bottom - 3, clr);
    // Each corner rounded: the pixel diagonally in takes the border, the two along each edge fade
    // towards the corner.
    const int xs[2] = {(int)rc.left, (int)rc.right - 1};
    const int ys[2] = {(int)rc.top, (int)rc.bottom - 1};
    for (int nx = 0; nx < 2; ++nx)
    {
        for (int ny = 0; ny < 2; ++ny)
        {
            const int x = xs[nx], y = ys[ny];
            // dx and dy point inwards from the corner. For rc (0, 0, 100, 20) the bottom-right
            // corner is (99, 19): (98, 18) takes the full border colour, (97, 19) takes 120/255 of
            // it and (98, 19) takes 60/255, while (99, 19) itself is left as it was.
            const int dx = nx == 0 ? 1 : -1, dy = ny == 0 ? 1 : -1;
            BlendPixel(pDC, x + dx, y + dy, clr, 255);
            BlendPixel(pDC, x + 2 * dx, y, clr, 120);
            BlendPixel(pDC, x + dx, y, clr, 60);
            BlendPixel(pDC, x, y + 2 * dy, clr, 120);
            BlendPixel(pDC, x, y + dy, clr, 60);
        }
    }
}

void CXTPVisualStudio2008Theme::DrawMenuBarSelection(CDC* pDC, CRect rc, BOOL bPopuped)
{
    // The item is built from the outside in: a light ring without its corner pixels, a frame in
    // colour 32, then the fill. rc is a copy, so shrinking it between the steps does not affect
    // the caller.
    const COLORREF clrLight = GetColor(COLOR_WINDOW);
    HorizontalLine(pDC, rc.left + 1, rc.top, rc.right - 1, clrLight);
    HorizontalLine(pDC, rc.left + 1, rc.bottom - 1, rc.right - 1, clrLight);
    VerticalLine(pDC, rc.left, rc.top + 1, rc.bottom - 1, clrLight);
    VerticalLine(pDC, rc.right - 1, rc.top + 1, rc.bottom - 1, clrLight);
    rc.DeflateRect(1, 1);
    Draw3dRect(pDC, rc, 32, 32);
    const COLORREF clrCorner = CXTPColorManager::BlendColors(GetColor(32), clrLight, 50);
    // These pixels overwrite the corners of the frame, so they must follow Draw3dRect.
    pDC->SetPixel(rc.left, rc.top, clrCorner);
    pDC->SetPixel(rc.right - 1, rc.top, clrCorner);
    pDC->SetPixel(rc.left, rc.bottom - 1, clrCorner);
    pDC->SetPixel(rc.right - 1, rc.bottom - 1, clrCorner);
    rc.DeflateRect(1, 1);
    // An opened menu takes the same gradient that DrawControlFace gives an opened tool-bar item.
    if (bPopuped)
        GradientFill(pDC, rc, m_grcPopuped, FALSE);
    else if (m_bLunaColors)
        GradientFill(pDC, rc, m_grcSelected, FALSE);
    else
        pDC->FillSolidRect(rc, GetColor(31));
}

CSize CXTPVisualStudio2008Theme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl,
                                                         BOOL bDraw)
{
    // Measuring calls, and bars that are not popups, go straight to the base. pBar is dereferenced
    // only once bDraw and pDC have passed.
    if (!bDraw || !pDC || !IsPopupItem(pBar->GetType(), pBar->GetPosition()))
        return CXTPWhidbeyTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);

    const CRect rcRow = pControl->GetRowRect();
    const CRect rcControl = pControl->GetRect();
    if (XTPThemeDrawing::IsControlWrapped(pControl))
    {
        // At a column break the line stands in the two pixels left of the control and runs one
        // pixel past the row at top and bottom.
        VerticalLine(pDC, rcControl.left - 2, rcRow.top - 1, rcRow.bottom + 1, GetColor(39));
        VerticalLine(pDC, rcControl.left - 1, rcRow.top - 1, rcRow.bottom + 1, GetColor(COLOR_3DHIGHLIGHT));
    }
    else
    {
        // The line starts beyond the icon column, where the text begins. With a gripper width of
        // 24, a padding of 10 and a control at left 4, x0 is 24 + 10 + 4 - 1 = 37.
        const int x0 = GetPopupBarGripperWidth(pBar) + m_nPopupBarTextPadding + rcControl.left - 1;
        HorizontalLine(pDC, x0, rcControl.top - 2, rcControl.right + 1, GetColor(39));
        HorizontalLine(pDC, x0, rcControl.top - 1, rcControl.right + 1, GetColor(COLOR_3DHIGHLIGHT));
    }
    // With bDraw FALSE the base is asked only for the size, so that it does not add its own line
    // to the pair just drawn.
    return CXTPWhidbeyTheme::DrawCommandBarSeparator(pDC, pBar, pControl, FALSE);
}

// Widens the rectangle by a pixel on both sides and keeps its height: (10, 5, 50, 20) becomes (9,
// 5, 51, 20). Without a control, or off a popup bar, it stays unchanged.
void CXTPVisualStudio2008Theme::AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL /*bVertical*/)
{
    if (pControl && XTPThemeDrawing::IsOnPopupBar(pControl))
        rc.InflateRect(1, 0);
}

CRect CXTPVisualStudio2008Theme::GetCommandBarBorders(CXTPCommandBar* pBar)
{
    // The CRect holds four border widths, not a position: 4 at left and right, 3 at top and
    // bottom.
    if (pBar && IsPopupItem(pBar->GetType(), pBar->GetPosition()))
        return CRect(4, 3, 4, 3);
    return CXTPWhidbeyTheme::GetCommandBarBorders(pBar);
}

void CXTPVisualStudio2008Theme::FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    CXTPWhidbeyTheme::FillPopupBarGripper(pDC, x, y, cx, cy, bExpanded);
    // Both lines lie outside the cx columns given to the base: with x = 4 and cx = 24 they take
    // columns 28 and 29. The strip is thus two pixels wider than cx.
    VerticalLine(pDC, x + cx, y, y + cy, GetColor(39));
    VerticalLine(pDC, x + cx + 1, y, y + cy, GetColor(COLOR_3DHIGHLIGHT));
}
