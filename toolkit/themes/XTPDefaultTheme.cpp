/*
 * Draws command bars, menus, split buttons, edits and combo boxes with flat fills and one-pixel
 * light and dark edges taken from system colour indexes. The methods that return a size work in
 * two modes: with bDraw false they only measure, and with it true they paint from the control's
 * current state. DrawControlFace is the shared step that turns the selected, pressed, enabled,
 * checked and popped-up flags into a face, and the menu item, split button and list box methods
 * paint their icons, arrows and text over it. Several methods also call the base paint manager,
 * before or after their own painting, and that order decides what ends up on top.
 */
#include "toolkit/themes/XTPDefaultTheme.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/themes/XTPThemeDrawing.h"

#include <algorithm>

using XTPThemeDrawing::BarPositionOf;
using XTPThemeDrawing::IsOnPopupBar;
using XTPThemeDrawing::IsPopupType;
using XTPThemeDrawing::StrippedCaption;

CXTPDefaultTheme::CXTPDefaultTheme()
{
    m_bFadedIcons = FALSE;
    m_bIconShadow = FALSE;
    // This is a system colour index, not a COLORREF, so each use passes it through GetColor.
    m_nPopupTextColor = COLOR_BTNTEXT;
}

CXTPDefaultTheme::~CXTPDefaultTheme() = default;

void CXTPDefaultTheme::RefreshMetrics()
{
    // The base runs first so that the two caption colours set below are the ones that stand
    // afterwards.
    CXTPPaintManager::RefreshMetrics();
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_ACTIVECAPTION));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(COLOR_CAPTIONTEXT));
}

// ---- states ----

COLORREF CXTPDefaultTheme::GetStateTextColor(BOOL bSelected, BOOL /*bPressed*/, BOOL bEnabled, BOOL bChecked,
                                             BOOL /*bPopuped*/, XTPBarType barType, XTPBarPosition barPosition)
{
    // Disabled wins over every other state, so a selected but disabled item still gets grey text.
    if (!bEnabled)
        return GetColor(COLOR_GRAYTEXT);
    // Highlight text is for selected, unchecked items, whose face is the solid highlight. A
    // checked item gets a dithered or sunken face instead and keeps the popup text colour.
    if (barType == xtpBarTypePopup)
        return GetColor(bSelected && !bChecked ? COLOR_HIGHLIGHTTEXT : m_nPopupTextColor);
    // A control of normal type can still sit on a popup bar, where it takes the popup text colour.
    return GetColor(barPosition == xtpBarPopup ? m_nPopupTextColor : COLOR_BTNTEXT);
}

// Picks one face by testing the states in a fixed order: full-row checked popup items, unchecked
// popup items, disabled, checked, popped up, then plain selected or pressed. Each case returns, so
// moving one changes which state wins. The BOOL flags can hold values above TRUE (2 and 3 are
// tested here), so they must not be reduced to 0 or 1 before the call.
void CXTPDefaultTheme::DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                       BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    // Checked: the 0x55/0xAA dither of button face and highlight inside a sunken frame.
    auto checkedFace = [&]()
    {
        // One WORD per row, because CreateBitmap expects rows padded to 16 bits. 0x55 is 01010101
        // and 0xAA is 10101010, so alternate rows are shifted by one pixel and form a
        // checkerboard.
        static const WORD kDither[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        CBitmap bmp;
        bmp.CreateBitmap(8, 8, 1, 1, kDither);
        CBrush brush;
        brush.CreatePatternBrush(&bmp);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        // A brush made from a monochrome bitmap has no colours of its own: 1 bits take the DC's
        // background colour and 0 bits its text colour. Both are set for the fill and put back
        // after it, so that text drawn later keeps its colours.
        const COLORREF clrOldBack = pDC->SetBkColor(GetColor(COLOR_3DFACE));
        const COLORREF clrOldText = pDC->SetTextColor(GetColor(COLOR_3DHIGHLIGHT));
        pDC->PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATCOPY);
        pDC->SetBkColor(clrOldBack);
        pDC->SetTextColor(clrOldText);
        // The old brush must go back before the local brush is destroyed, since GDI cannot delete
        // a brush that is still selected into a DC.
        pDC->SelectObject(pOldBrush);
        Draw3dRect(pDC, rc, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    };
    auto sunken = [&]() { Draw3dRect(pDC, rc, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT); };
    auto raised = [&]() { Draw3dRect(pDC, rc, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW); };

    // With full-row highlighting a checked popup item is dithered even when selected or disabled,
    // so this test has to come before the others.
    if (m_bPopupFullRowHighlight && barType == xtpBarTypePopup && barPosition == xtpBarPopup && bChecked)
    {
        checkedFace();
        return;
    }
    // Unchecked popup items have no 3-D frame: they get a flat highlight or nothing. The enabled
    // flag is not looked at, so a disabled menu item is highlighted as well.
    if (barType == xtpBarTypePopup && !bChecked)
    {
        if (bSelected || bPressed)
            Rectangle(pDC, rc, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT);
        return;
    }
    if (!bEnabled)
    {
        // A disabled control shows a frame only when it is checked or its selected state is 2 or
        // 3; an ordinary hover with the value 1 draws nothing.
        if (bChecked || bSelected == 2 || bSelected == 3)
            sunken();
        return;
    }
    if (bChecked)
    {
        // At rest a checked button is dithered. Under the mouse or pressed it gets only the sunken
        // frame, and the background shows through.
        if (!bSelected && !bPressed)
            checkedFace();
        else
            sunken();
        return;
    }
    // An open popup, or a pressed state of 2 or 3, looks pushed in whether or not the control is
    // selected.
    if (bPopuped || bPressed == 2 || bPressed == 3)
    {
        sunken();
        return;
    }
    if (!bSelected && !bPressed)
        return;
    // Selected and pressed together give the sunken frame; just one of them gives the raised
    // frame.
    if (bSelected && bPressed)
        sunken();
    else
        raised();
}

void CXTPDefaultTheme::DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected,
                                        BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                        BOOL /*bToolBarImage*/)
{
    XTPThemeDrawing::DrawControlImage(this, pDC, pt, sz, pImage, bSelected, bPressed, bEnabled, bChecked, bPopuped, -1);
}

// ---- controls ----

CSize CXTPDefaultTheme::GetPopupBarImageSize(CXTPCommandBar* pBar)
{
    // Without a bar a 16 by 16 icon is assumed. The icon gets 4 extra pixels each way and the
    // control height is the minimum: with a height of 22, a 16-pixel icon gives 22 and a 32-pixel
    // icon gives 36.
    const CSize szIcon = pBar ? pBar->GetIconSize() : CSize(16, 16);
    return CSize(std::max(m_nControlHeight, (int)szIcon.cx + 4), std::max(m_nControlHeight, (int)szIcon.cy + 4));
}

// Paints a menu item in layers: expanded background, highlight, checked icon cell, image or mark,
// then arrow and split line, with the base's drawing last. Measuring is left wholly to the base.
CSize CXTPDefaultTheme::DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (!pDC)
    {
        // Measuring without a DC: the screen's.
        CClientDC dcScreen(nullptr);
        // FALSE is passed whatever bDraw was, so nothing is painted on the screen's DC.
        return DrawPopupBarControl(&dcScreen, pControl, FALSE);
    }
    if (!bDraw)
        return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);

    // The names are bound by position, so they must stay in the order of the fields
    // GetPopupControlState returns.
    const auto [pBar, rc, type, bSelected, bEnabled, bChecked, bPopuped, szIcon] = GetPopupControlState(pControl);
    CXTPFontDC font(pDC, GetControlFont(pControl));
    const CRect rcIcon(rc.left, rc.top, rc.left + std::max((int)szIcon.cx + 4, m_nControlHeight), rc.bottom);
    const CPoint ptIcon = rcIcon.CenterPoint();
    const CRect rcCheck(ptIcon.x - 10, ptIcon.y - 10, ptIcon.x + 10, ptIcon.y + 10);

    // Items shown only since the bar was expanded stand out, the icon column beside them too.
    if (pControl->GetExpanded())
    {
        pDC->FillSolidRect(rc, GetColor(COLOR_3DLIGHT));
        // The icon column is repainted only behind items that start inside it; an item further
        // right does not touch it.
        const int nColumn = GetPopupBarGripperWidth(pBar);
        if (rc.left < nColumn)
            FillPopupBarGripper(pDC, rc.left - 1, rc.top, nColumn + 1, rc.Height(), TRUE);
    }

    const COLORREF clrText =
        GetStateTextColor(bSelected, FALSE, bEnabled, bChecked, bPopuped, xtpBarTypePopup, xtpBarPopup);
    if (bSelected)
    {
        CRect rcFace = rc;
        // Without full-row highlighting the highlight starts to the right of the icon cell, which
        // keeps its own background.
        if (!m_bPopupFullRowHighlight)
            rcFace.left = rcIcon.right;
        // Checked is passed as FALSE on purpose: it leads DrawControlFace to the solid highlight,
        // where TRUE would give a dither or a sunken frame across the row. The checked look goes
        // on the icon cell alone, just below.
        DrawControlFace(pDC, rcFace, bSelected, FALSE, bEnabled, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);
    }
    // Comes after the highlight, so that the checked frame lies over it in the icon cell.
    if (bChecked)
        DrawControlFace(pDC, rcIcon, bSelected, FALSE, bEnabled, bChecked, FALSE, xtpBarTypePopup, xtpBarPopup);

    CXTPImageManagerIcon* pImage = pControl->GetStyle() != xtpButtonCaption ? pControl->GetImage(szIcon.cx) : nullptr;
    // An item with an image shows its checked state through the icon cell's face only. The radio
    // or check mark is for checked items without an image, including those whose caption-only
    // style suppresses it.
    if (pImage)
    {
        DrawControlImage(pDC, CPoint(ptIcon.x - szIcon.cx / 2, ptIcon.y - szIcon.cy / 2), szIcon, pImage, bSelected,
                         FALSE, bEnabled, bChecked, bPopuped, FALSE);
    }
    else if (bChecked)
    {
        const COLORREF clrMark = GetColor(bEnabled ? m_nPopupTextColor : COLOR_GRAYTEXT);
        if (type == xtpControlRadioButton)
            DrawMenuRadioMark(pDC, rcCheck, clrMark, bEnabled);
        else
            DrawMenuCheckMark(pDC, rcCheck, clrMark, bEnabled);
    }

    if (IsPopupType(type))
    {
        const int cy = rc.CenterPoint().y;
        // The tip points right, 8 pixels in from the edge, with a base 3 pixels behind it and 6
        // high.
        Triangle(pDC, CPoint(rc.right - 8, cy), CPoint(rc.right - 11, cy - 3), CPoint(rc.right - 11, cy + 3), clrText);
    }
    if (type == xtpControlSplitButtonPopup)
    {
        VerticalLine(pDC, rc.right - 20, rc.top + 1, rc.bottom - 1,
                     GetColor(bSelected ? COLOR_3DSHADOW : m_nPopupTextColor));
        if (bSelected && bEnabled)
            Draw3dRect(pDC, CRect(rc.right - 20, rc.top, rc.right, rc.bottom), COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    }
    // The base is called after the faces, since a highlight filled later would cover whatever it
    // draws.
    return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);
}

// Splits the button into a command part and a drop-down part and draws a face for each, so the two
// can look different at the same time.
void CXTPDefaultTheme::DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    const BOOL bPressed = pControl->GetPressed();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bChecked = pControl->GetChecked();
    const BOOL bPopuped = pControl->GetPopuped();
    const XTPBarPosition barPosition = BarPositionOf(pControl);

    CRect rcCommand = rc;
    CRect rcDropDown = rc;
    const BOOL bCaptionBelow = pControl->GetStyle() == xtpButtonIconAndCaptionBelow;
    if (bCaptionBelow)
    {
        GetCaptionBelowSplitParts(pControl, rc, rcCommand, rcDropDown);
    }
    else
    {
        // The drop-down part is the last 12 pixels: a button from 0 to 40 has its command part
        // from 0 to 28 and its drop-down from 28 to 40.
        rcCommand.right -= 12;
        rcDropDown.left = rcDropDown.right - 12;
    }

    // An open popup counts as selected here but is not passed on as popped up. The command part is
    // therefore raised while the drop-down part beside it is sunken.
    DrawControlFace(pDC, rcCommand, bSelected || bPopuped, bPressed, bEnabled, bChecked, FALSE, xtpBarTypeNormal,
                    barPosition);
    if ((bSelected || bPressed || bPopuped) && bEnabled)
    {
        // Pressed is passed as FALSE, so pressing the command part leaves this part raised. An
        // enabled state of 4 is turned into disabled, and since selected is TRUE (1),
        // DrawControlFace then draws nothing for this part.
        DrawControlFace(pDC, rcDropDown, TRUE, FALSE, bEnabled == 4 ? FALSE : bEnabled, FALSE, bPopuped,
                        xtpBarTypeNormal, barPosition);
    }
    if (!bCaptionBelow)
    {
        DrawDropDownGlyph(pDC, pControl, CPoint(rc.right - 7, rc.CenterPoint().y), bSelected, bPopuped, bEnabled,
                          FALSE);
    }
}

void CXTPDefaultTheme::DrawEditFieldFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected)
{
    // A disabled field has a single-colour frame one pixel in; it is the darker shadow colour when
    // the selected state is 2 or 3.
    if (!bEnabled)
    {
        rc.DeflateRect(1, 1);
        const int nColor = bSelected == 2 || bSelected == 3 ? COLOR_3DSHADOW : COLOR_3DHIGHLIGHT;
        Draw3dRect(pDC, rc, nColor, nColor);
        return;
    }
    // The outer sunken edge appears only on a selected field. The inner ring in the face colour is
    // drawn either way.
    if (bSelected)
        Draw3dRect(pDC, rc, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    rc.DeflateRect(1, 1);
    Draw3dRect(pDC, rc, COLOR_3DFACE, COLOR_3DFACE);
}

void CXTPDefaultTheme::DrawComboDropDownButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPopuped)
{
    // The button is inset within its share of the field: a rectangle from 100 to 115 across and 0
    // to 22 down becomes 101 to 113 and 2 to 20.
    rc.left += 1;
    rc.top += 2;
    rc.right -= 2;
    rc.bottom -= 2;
    CRect rcArrow = rc;
    if (bEnabled)
    {
        Rectangle(pDC, rc, COLOR_3DFACE, COLOR_3DFACE);
        if (bPopuped)
        {
            // Fills the column freed by the left inset, so that the button is set off from the
            // text area in the face colour.
            VerticalLine(pDC, rc.left - 1, rc.top, rc.bottom, GetColor(COLOR_3DFACE));
            Draw3dRect(pDC, rc, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
            // The arrow moves one pixel right and down with the sunken frame, which makes the
            // button look pressed.
            rcArrow.OffsetRect(1, 1);
        }
        else if (bSelected)
        {
            VerticalLine(pDC, rc.left - 1, rc.top, rc.bottom, GetColor(COLOR_3DFACE));
            Draw3dRect(pDC, rc, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
        }
        else
        {
            Draw3dRect(pDC, rc, COLOR_3DHIGHLIGHT, COLOR_3DHIGHLIGHT);
        }
    }
    DrawComboExpandMark(pDC, rcArrow, GetColor(COLOR_BTNTEXT));
}

CSize CXTPDefaultTheme::DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (!pDC)
    {
        // Measuring without a DC: the screen's.
        CClientDC dcScreen(nullptr);
        return DrawComboBox(&dcScreen, pControl, FALSE);
    }
    if (!bDraw)
        return CXTPPaintManager::DrawComboBox(pDC, pControl, bDraw);
    CXTPFontDC font(pDC, GetControlFont(pControl));
    // The base draws first, because the window-coloured fill, text, button and frame below are
    // meant to lie over it.
    CXTPPaintManager::DrawComboBox(pDC, pControl, bDraw);

    const BOOL bEnabled = pControl->GetEnabled();
    const CRect rcField = GetEditFieldRect(pControl);
    const CRect rcButton(rcField.right - pControl->GetThumbWidth(), rcField.top, rcField.right, rcField.bottom);
    if (bEnabled)
    {
        CRect rcInside = rcField;
        // The fill stops one pixel short of the field's edge, leaving that outer line to
        // DrawEditFieldFrame.
        rcInside.DeflateRect(1, 1);
        Rectangle(pDC, rcInside, COLOR_WINDOW, COLOR_WINDOW);
    }
    // A drop-down list shows its selection: the combo paints its own text part.
    if (auto* pCombo = dynamic_cast<CXTPControlComboBox*>(pControl))
        pCombo->DrawEditText(pDC, CRect(rcField.left + 3, rcField.top + 1, rcButton.left + 1, rcField.bottom - 1),
                             GetControlTextColor(pControl));
    DrawComboDropDownButton(pDC, rcButton, bEnabled, pControl->GetSelected(), pControl->GetPopuped());
    // The frame comes last, as the button reaches the field's right edge and would otherwise
    // overlap it. The zero size returned after drawing is not a measurement; only a call with
    // bDraw false gives one.
    DrawEditFieldFrame(pDC, rcField, bEnabled, pControl->GetSelected());
    return CSize(0, 0);
}

CSize CXTPDefaultTheme::DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (!pDC)
    {
        // Measuring without a DC: the screen's.
        CClientDC dcScreen(nullptr);
        return DrawEdit(&dcScreen, pControl, FALSE);
    }
    if (!bDraw)
        return CXTPPaintManager::DrawEdit(pDC, pControl, bDraw);
    CXTPPaintManager::DrawEdit(pDC, pControl, bDraw);

    const BOOL bEnabled = pControl->GetEnabled();
    const CRect rcField = GetEditFieldRect(pControl);
    if (bEnabled)
    {
        CRect rcInside = rcField;
        rcInside.DeflateRect(1, 1);
        Rectangle(pDC, rcInside, COLOR_WINDOW, COLOR_WINDOW);
    }
    // The frame goes before the spin buttons, so where the two overlap the buttons stay visible.
    DrawEditFieldFrame(pDC, rcField, bEnabled, pControl->GetSelected());
    if (XTPThemeDrawing::HasSpinButtons(pControl))
        DrawEditSpinButtons(pDC, pControl);
    return CSize(0, 0);
}

void CXTPDefaultTheme::DrawEditSpinButtons(CDC* pDC, CXTPControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const CRect rcSpin(rc.right - 18, rc.top, rc.right, rc.bottom);
    // The two buttons share the middle line: for a strip from 0 to 22, the upper one runs from 1
    // to 11 and the lower from 11 to 21.
    const int nMiddle = rcSpin.CenterPoint().y;
    const CRect rcUpper(rcSpin.left + 1, rcSpin.top + 1, rcSpin.right - 1, nMiddle);
    const CRect rcLower(rcSpin.left + 1, nMiddle, rcSpin.right - 1, rcSpin.bottom - 1);
    const BOOL bEnabled = pControl->GetEnabled();
    const int nPressed = pControl->GetPressed();

    // Separate button frames appear only while the edit is enabled and selected. The pressed
    // button has its light and dark edges swapped, so it looks sunken while the other stays
    // raised.
    if (bEnabled && pControl->GetSelected())
    {
        pDC->FillSolidRect(rcSpin, GetColor(COLOR_3DFACE));
        if (nPressed == 4)
            Draw3dRect(pDC, rcUpper, COLOR_3DSHADOW, COLOR_WINDOW);
        else
            Draw3dRect(pDC, rcUpper, COLOR_WINDOW, COLOR_3DSHADOW);
        if (nPressed == 5)
            Draw3dRect(pDC, rcLower, COLOR_3DSHADOW, COLOR_WINDOW);
        else
            Draw3dRect(pDC, rcLower, COLOR_WINDOW, COLOR_3DSHADOW);
    }
    else if (bEnabled)
    {
        CRect rcInside = rcSpin;
        rcInside.DeflateRect(1, 1);
        Rectangle(pDC, rcInside, COLOR_WINDOW, COLOR_3DFACE);
    }

    // The arrows are drawn in every state and after the fills, which would otherwise cover them.
    XTPThemeDrawing::DrawSpinArrows(this, pDC, rcUpper, rcLower, GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

// Draws a control as a list row in the given rectangle without calling the base. Measuring returns
// the size of the icon box, drawing the size of the row passed in.
CSize CXTPDefaultTheme::DrawListBoxControl(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                           CXTPCommandBars* /*pCommandBars*/)
{
    // A null DC turns a draw request into a measurement, so the code past the early return can
    // rely on having a DC.
    bDraw = bDraw && pDC;
    CXTPCommandBar* pBar = pControl->GetParent();
    const CSize szIcon = pBar ? pBar->GetIconSize() : CSize(GetAutoIconSize(FALSE), GetAutoIconSize(FALSE));
    const CSize szBox(std::max(m_nControlHeight, (int)szIcon.cx + 4), std::max(m_nControlHeight, (int)szIcon.cy + 4));
    if (!bDraw)
        return szBox;

    const XTPControlType type = pControl->GetType();
    const BOOL bEnabled = pControl->GetEnabled();
    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
    const CRect rcIcon(rc.left, rc.top, rc.left + szBox.cx, rc.top + szBox.cy);
    CXTPImageManagerIcon* pImage = pControl->GetImage(szIcon.cx);
    // The caption-only style hides the image, except for the two popup types named here, which
    // show it regardless.
    const BOOL bShowImage = pImage && (pControl->GetStyle() != xtpButtonCaption || type == xtpControlPopup ||
                                       type == xtpControlButtonPopup);
    if (bShowImage)
    {
        // The popup bar type gives a selected, unchecked row the same solid highlight behind its
        // icon as the text part gets below.
        DrawControlFace(pDC, rcIcon, bSelected, FALSE, bEnabled, pControl->GetChecked(), FALSE, xtpBarTypePopup,
                        xtpBarPopup);
        const CPoint pt = rcIcon.CenterPoint();
        DrawControlImage(pDC, CPoint(pt.x - szIcon.cx / 2, pt.y - szIcon.cy / 2), szIcon, pImage, bSelected, FALSE,
                         bEnabled, pControl->GetChecked(), FALSE, FALSE);
    }
    const CRect rcText(rcIcon.right + 1, rc.top, rc.right, rc.bottom);
    if (bSelected)
        Rectangle(pDC, rcText, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT);
    const COLORREF clrText = GetColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);

    CXTPFontDC font(pDC, GetRegularFont(), clrText);
    // Transparent text keeps the highlight or face colour visible between the letters.
    pDC->SetBkMode(TRANSPARENT);
    const CString strCaption = StrippedCaption(pControl);
    CRect rcCaption(rcIcon.right + 4, rc.top, rc.right, rc.bottom);
    if (pBar && pBar->IsLayoutRTL())
        AdjustRightToLeftRect(rcCaption);
    // DT_NOPREFIX draws any ampersand literally, which agrees with GetTextExtent below, since that
    // also counts it as an ordinary character.
    pDC->DrawText(strCaption, rcCaption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);

    const int cy = rc.CenterPoint().y;
    if (IsPopupType(type))
        Triangle(pDC, CPoint(rc.right - 7, cy), CPoint(rc.right - 12, cy - 5), CPoint(rc.right - 12, cy + 5), clrText);
    if (type == xtpControlSplitButtonPopup)
        VerticalLine(pDC, rc.right - 20, rc.top + 1, rc.bottom - 1, clrText);
    if (type == xtpControlComboBox || type == xtpControlEdit)
    {
        const int nCaption = strCaption.IsEmpty() ? 0 : (int)pDC->GetTextExtent(strCaption).cx;
        // The sample field starts 9 pixels after the caption: a caption at 26 that is 40 wide puts
        // it at 75. An empty caption counts as 0 wide.
        CRect rcField(rcCaption.left + nCaption + 9, rc.top, rc.right, rc.bottom);
        Rectangle(pDC, rcField, bSelected ? COLOR_HIGHLIGHT : COLOR_3DFACE, COLOR_WINDOW);
        if (type == xtpControlComboBox)
        {
            // A control that reports no thumb width gets a square button, as wide as the field is
            // high.
            const int nButton = pControl->GetThumbWidth() > 0 ? pControl->GetThumbWidth() : rcField.Height();
            CRect rcButton(rcField.right - nButton, rcField.top, rcField.right, rcField.bottom);
            if (bSelected)
            {
                Rectangle(pDC, rcButton, COLOR_HIGHLIGHT, COLOR_3DFACE);
            }
            else
            {
                CRect rcFill = rcButton;
                // The unselected button is filled two pixels in, leaving a margin of the field
                // around it.
                rcFill.DeflateRect(2, 2);
                pDC->FillSolidRect(rcFill, GetColor(COLOR_3DFACE));
            }
            DrawComboExpandMark(pDC, rcButton, GetColor(COLOR_BTNTEXT));
        }
    }
    return rc.Size();
}

// ---- bars ----

CRect CXTPDefaultTheme::GetCommandBarBorders(CXTPCommandBar* pBar)
{
    // A null bar is let through to the base, which also handles the bars that are not popups.
    if (pBar && pBar->GetType() == xtpBarTypePopup)
        return CRect(3, 3, 3, 3);
    return CXTPPaintManager::GetCommandBarBorders(pBar);
}

void CXTPDefaultTheme::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc = CXTPClientRect(pBar);
    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
    const XTPBarPosition barPosition = pBar->GetPosition();
    // Floating and popup bars get two nested frames, two pixels in all, which fit inside the
    // 3-pixel borders GetCommandBarBorders reserves for popup bars. Other bars get one frame, or
    // none when flat.
    if (barPosition == xtpBarFloating || barPosition == xtpBarPopup)
    {
        Draw3dRect(pDC, rc, COLOR_3DFACE, COLOR_3DDKSHADOW);
        rc.DeflateRect(1, 1);
        Draw3dRect(pDC, rc, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
    }
    else if (!IsFlatCommandBar(pBar))
    {
        Draw3dRect(pDC, rc, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
    }
}

// The size returned is the room the gripper takes along the bar: 6 pixels of width on a horizontal
// bar, 8 of height on a vertical one. It is the same whether measuring or drawing.
CSize CXTPDefaultTheme::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (!pDC)
    {
        // Measuring without a DC: the screen's.
        CClientDC dcScreen(nullptr);
        return DrawCommandBarGripper(&dcScreen, pBar, FALSE);
    }
    // Dialog bars are tested before the position, so they get their own gripper even when
    // floating.
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    const XTPBarPosition barPosition = pBar->GetPosition();
    if (barPosition == xtpBarFloating)
        return CXTPPaintManager::DrawCommandBarGripper(pDC, pBar, bDraw);
    if (barPosition == xtpBarTop || barPosition == xtpBarBottom)
    {
        if (bDraw)
            Draw3dRect(pDC, CRect(3, 3, 6, CXTPClientRect(pBar).bottom - 3), COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
        return CSize(6, 0);
    }
    if (XTPIsVerticalPosition(barPosition))
    {
        if (bDraw)
            Draw3dRect(pDC, CRect(3, 3, CXTPClientRect(pBar).right - 3, 6), COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
        return CSize(0, 8);
    }
    return CSize(0, 0);
}

CSize CXTPDefaultTheme::DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* /*pBar*/, BOOL bDraw)
{
    bDraw = bDraw && pDC;
    // With a control height of 22 the gripper is 26 high; the floor of 22 applies when the control
    // height is below 18.
    const int nHeight = std::max(m_nControlHeight + 4, 22);
    if (bDraw)
        Draw3dRect(pDC, CRect(3, 3, 6, nHeight), COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
    return CSize(6, nHeight);
}

CSize CXTPDefaultTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    bDraw = bDraw && pDC;
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    // Popup bars keep 8 pixels for a separator and other bars 6. The offsets used below place the
    // line within that gap before the control.
    if (!bDraw)
        return bPopupBar ? CSize(8, 8) : CSize(6, 6);

    const CRect rcRow = pControl->GetRowRect();
    const CRect rcControl = pControl->GetRect();
    // A wrapped control starts a new row or column, so its separator runs along the row's edge
    // rather than between two neighbours.
    const BOOL bWrapped = XTPThemeDrawing::IsControlWrapped(pControl);
    CRect rcLine;
    if (bPopupBar)
    {
        rcLine = bWrapped ? CRect(rcControl.left - 5, rcRow.top + 3, rcControl.left - 3, rcRow.bottom - 3)
                          : CRect(rcControl.left + 11, rcControl.top - 5, rcControl.right - 11, rcControl.top - 3);
    }
    else if (XTPIsVerticalPosition(pBar->GetPosition()))
    {
        rcLine = bWrapped ? CRect(rcRow.right + 2, rcRow.top + 4, rcRow.right + 4, rcRow.bottom)
                          : CRect(rcRow.left, rcControl.top - 4, rcRow.right, rcControl.top - 2);
    }
    else
    {
        // For a row whose top is 30, the wrapped line lies from 26 to 28, above the row.
        // Otherwise, with the control's left at 100, it stands from 96 to 98, beside the control.
        rcLine = bWrapped ? CRect(rcRow.left + 4, rcRow.top - 4, rcRow.right, rcRow.top - 2)
                          : CRect(rcControl.left - 4, rcRow.top, rcControl.left - 2, rcRow.bottom);
    }
    // Each rectangle is 2 pixels thick, so its frame collapses into a dark line next to a light
    // one, which looks like an etched groove.
    Draw3dRect(pDC, rcLine, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
    return CSize(0, 0);
}

void CXTPDefaultTheme::AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical)
{
    // Combo boxes and controls without a parent bar keep their rectangle unchanged.
    if (!pControl->GetParent() || pControl->GetType() == xtpControlComboBox)
        return;
    // On a popup bar the rectangle shrinks by a pixel at left and right. On other bars it grows by
    // a pixel at both ends along the bar: 10 to 30 becomes 9 to 31.
    if (IsOnPopupBar(pControl))
        rc.DeflateRect(1, 0);
    else if (bVertical)
        rc.InflateRect(0, 1);
    else
        rc.InflateRect(1, 0);
}

CSize CXTPDefaultTheme::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    bDraw = bDraw && pDC;
    if (bDraw)
    {
        CRect rc = rcGripper;
        // The last pixel row is left unpainted, which keeps a thin gap between the strip and what
        // lies below.
        rc.bottom -= 1;
        pDC->FillSolidRect(rc, GetColor(bSelected ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    return CSize(0, 8);
}

void CXTPDefaultTheme::DrawPopupBarResizeGripper(CDC* pDC, CRect rcGripper, int nType)
{
    XTPThemeDrawing::DrawResizeGripperDots(this, pDC, rcGripper, nType);
}

CSize CXTPDefaultTheme::DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl,
                                           CXTPCommandBar* pBar, BOOL bDraw)
{
    bDraw = bDraw && pDC;
    if (bDraw && (controlType == xtpButtonHideFloating || controlType == xtpButtonExpandFloating))
    {
        // Only the background is filled here, before the base call, so that what the base draws
        // lies over it. An open popup counts as active for the expand button alone.
        if (pControl->GetPressed() || pControl->GetSelected() ||
            (controlType == xtpButtonExpandFloating && pControl->GetPopuped()))
            pDC->FillSolidRect(pControl->GetRect(), GetColor(COLOR_3DFACE));
    }
    return CXTPPaintManager::DrawSpecialControl(pDC, controlType, pControl, pBar, bDraw);
}
