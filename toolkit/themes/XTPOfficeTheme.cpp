/*
 * Paints the command-bar look in which a face is one frame colour and one fill colour, both chosen
 * by colour index: menu items, tool-bar buttons, edit and combo fields, check and radio marks,
 * bars and status-bar panes. A control's state flags go to DrawControlFace for the face and to
 * GetStateTextColor for the text, so the two must stay in step when a case changes. Methods that
 * take bDraw also measure: without drawing they return a size and paint nothing. Popup items,
 * edits and combos share the work with the base paint manager, and the order of that call against
 * the fills here decides what stays visible.
 */
#include "toolkit/themes/XTPOfficeTheme.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/themes/XTPThemeDrawing.h"

#include <algorithm>

using XTPThemeDrawing::BarPositionOf;
using XTPThemeDrawing::IsOnPopupBar;
using XTPThemeDrawing::IsPopupType;
using XTPThemeDrawing::StrippedCaption;

namespace
{

// The bar's flag word bit that makes a popup-positioned bar exclude like a horizontal one.
constexpr DWORD kFlagExcludeHorizontal = 0x200000;

} // namespace

CXTPOfficeTheme::CXTPOfficeTheme()
{
    m_bFlatMenuBar = TRUE;
    m_bFadedIcons = TRUE;
    m_bUseDisabledIcons = TRUE;
    m_bIconShadow = TRUE;
    m_bAutoDisabledIcons = TRUE;
    if (m_pShadowManager)
        m_pShadowManager->SetShadowOptions(3);
    m_bEmbossedDisabledText = FALSE;
    // Used in two places here: half of it (4 pixels) shifts the icon box on popup bars without a
    // gripper, and the whole of it is part of the offset at which popup separators start.
    m_nPopupBarTextPadding = 8;
}

CXTPOfficeTheme::~CXTPOfficeTheme() = default;

// ---- states ----

COLORREF CXTPOfficeTheme::GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                            XTPBarType barType, XTPBarPosition barPosition)
{
    // Popup bars are settled first, so pressed, checked and popuped have no effect on menu text.
    // Disabled wins over selected: a highlighted disabled item gets 35, not 45.
    if (barType == xtpBarTypePopup)
        return GetColor(!bEnabled ? 35 : bSelected ? 45 : 44);
    if (!bEnabled)
        return GetColor(60);
    // Tested before pressed and selected, because an open control has the 43/30 face from
    // DrawControlFace whatever its other flags, and 46 is the text colour that goes with it.
    if (bPopuped)
        return GetColor(46);
    // bPressed holds more than yes or no. With 2 or 3 the control counts as fully pressed even
    // when not selected; with 1 it needs bSelected as well to get 47, otherwise it falls through
    // to 45. DrawControlFace makes the same distinction between its 50/33 and 32/31 faces.
    if (bPressed == 2 || bPressed == 3)
        return GetColor(47);
    if (bSelected && (bPressed || bChecked))
        return GetColor(47);
    if (bSelected || bPressed || bChecked)
        return GetColor(45);
    return GetColor(barPosition == xtpBarPopup ? 44 : 46);
}

// The tests run from the strongest state to the weakest and the first match paints. An enabled
// control with no state set matches none of them and paints nothing, so the bar's own background
// stays visible behind it.
void CXTPOfficeTheme::DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                      BOOL bPopuped, XTPBarType /*barType*/, XTPBarPosition barPosition)
{
    if (!bEnabled)
    {
        // A disabled control with bSelected equal to 1 gets no highlight; only the values 2 and 3
        // give one. On a popup position the fill is 41, the colour FillCommandBar gives a popup,
        // so just the frame stands out there.
        if (bSelected == 2 || bSelected == 3)
            Rectangle(pDC, rc, 32, barPosition == xtpBarPopup ? 41 : bChecked ? 33 : 31);
        else if (bChecked)
            Rectangle(pDC, rc, 58, barPosition == xtpBarPopup ? -1 : 36);
        return;
    }
    if (bPopuped)
    {
        Rectangle(pDC, rc, 43, 30);
        return;
    }
    // A checked control that is also pressed skips this block and takes the pressed or hot face
    // below. A bChecked of 2 is told apart from a plain check only while unselected, by fill 51
    // instead of 36.
    if (bChecked && !bPressed)
    {
        if (bSelected)
            Rectangle(pDC, rc, 50, 33);
        else
            Rectangle(pDC, rc, 37, bChecked == 2 ? 51 : 36);
        return;
    }
    if (bPressed == 2 || bPressed == 3 || (bSelected && bPressed))
        Rectangle(pDC, rc, 50, 33);
    else if (bSelected || bPressed)
        Rectangle(pDC, rc, 32, 31);
}

void CXTPOfficeTheme::DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected,
                                       BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                       BOOL /*bToolBarImage*/)
{
    XTPThemeDrawing::DrawControlImage(this, pDC, pt, sz, pImage, bSelected, bPressed, bEnabled, bChecked, bPopuped, 40);
}

// ---- popup items ----

void CXTPOfficeTheme::FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    pDC->FillSolidRect(x, y, cx, cy, GetColor(bExpanded ? 42 : 30));
}

void CXTPOfficeTheme::FillPopupLabelEntry(CDC* pDC, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(56));
}

// Called from DrawPopupBarControl after the row's face, which it partly covers. A disabled item
// gets neither the box nor the dividing line.
void CXTPOfficeTheme::DrawSplitButtonPopup(CDC* pDC, CXTPControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const CRect rcDropDown(rc.right - m_nSplitButtonPopupWidth, rc.top, rc.right, rc.bottom);
    const BOOL bEnabled = pControl->GetEnabled();
    if (!bEnabled)
        return;
    const BOOL bSelected = pControl->GetSelected();
    // With the submenu open, the drop-down part is boxed on its own in the stronger fill 33.
    // Otherwise a single line divides it from the command part, one pixel short at both ends so
    // that it does not run into the frame of the selected row.
    if (bSelected && pControl->GetPopuped())
        Rectangle(pDC, rcDropDown, 32, 33);
    else
        VerticalLine(pDC, rcDropDown.left, rc.top + 1, rc.bottom - 1, GetColor(bSelected ? 32 : COLOR_3DSHADOW));
}

void CXTPOfficeTheme::DrawControlPopupGlyph(CDC* pDC, CXTPControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const int cy = rc.CenterPoint().y;
    // The same condition under which DrawSplitButtonPopup paints fill 33 behind the arrow. Text
    // colour 47 goes with that fill, so the two conditions must change together.
    const BOOL bOpenSplit = pControl->GetType() == xtpControlSplitButtonPopup && pControl->GetEnabled() &&
                            pControl->GetSelected() && pControl->GetPopuped();
    const COLORREF clr = bOpenSplit ? GetColor(47) : GetControlTextColor(pControl);
    // Points right: the base stands 11 pixels from the right edge and the tip 8, with three rows
    // above and three below the middle.
    Triangle(pDC, CPoint(rc.right - 11, cy - 3), CPoint(rc.right - 8, cy), CPoint(rc.right - 11, cy + 3), clr);
}

CSize CXTPOfficeTheme::DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (!pDC)
    {
        // Measuring without a DC: the screen's.
        CClientDC dcScreen(nullptr);
        // Passes FALSE whatever bDraw was: a call without a DC can only measure, and nothing is
        // painted on the screen DC.
        return DrawPopupBarControl(&dcScreen, pControl, FALSE);
    }
    if (!bDraw)
        return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);

    const auto [pBar, rc, type, bSelected, bEnabled, bChecked, bPopuped, szIcon] = GetPopupControlState(pControl);
    CXTPFontDC font(pDC, GetControlFont(pControl));
    // The icon box is as wide as the larger of the icon and the control height, plus 4. With a
    // 16-pixel icon and a control height of 22 it is max(20, 26) = 26 pixels; a 32-pixel icon
    // makes it 36.
    CRect rcIcon(rc.left, rc.top, rc.left + std::max((int)szIcon.cx + 4, m_nControlHeight + 4), rc.bottom);
    if (pBar && !pBar->GetShowGripper())
        rcIcon.OffsetRect(m_nPopupBarTextPadding / 2, 0);
    // With a double gripper the icon belongs in the second column, so the box moves right by its
    // own width.
    auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar);
    if (pPopupBar && pPopupBar->IsDoubleGripper())
        rcIcon.OffsetRect(rcIcon.Width(), 0);

    // Only rows that begin inside the gripper column are tinted, so items placed further right are
    // left out. The fill starts one pixel early and is one pixel wider, which keeps its right edge
    // at rc.left + nColumn.
    const int nColumn = GetPopupBarGripperWidth(pBar);
    if (pControl->GetExpanded() && rc.left < nColumn)
        FillPopupBarGripper(pDC, rc.left - 1, rc.top, nColumn + 1, rc.Height(), TRUE);

    if (type == xtpControlLabel)
    {
        CRect rcLabel = rc;
        if (pBar && pBar->GetShowGripper() && m_bShowLabelIconColumn)
            rcLabel.left = rc.left + nColumn;
        FillPopupLabelEntry(pDC, rcLabel);
    }
    else
    {
        // The row's face is drawn with checked and popuped both FALSE: the check is shown on the
        // icon box alone, further down, and an item with an open submenu looks just like a
        // selected one.
        DrawControlFace(pDC, rc, bSelected, FALSE, bEnabled, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);
        if (type == xtpControlSplitButtonPopup)
            DrawSplitButtonPopup(pDC, pControl);
    }

    // Painted after the row's face and before the image, so the checked box covers the highlight
    // and the icon lies on top of it.
    if (bChecked)
        DrawControlFace(pDC, rcIcon, bSelected, FALSE, bEnabled, bChecked, FALSE, xtpBarTypePopup, xtpBarPopup);
    // A caption-only item is treated as having no image, so when checked it shows the check or
    // radio mark instead. An item with an image shows its check only through the face behind the
    // image.
    CXTPImageManagerIcon* pImage = pControl->GetStyle() != xtpButtonCaption ? pControl->GetImage(szIcon.cx) : nullptr;
    const CPoint ptIcon = rcIcon.CenterPoint();
    if (pImage)
    {
        DrawControlImage(pDC, CPoint(ptIcon.x - szIcon.cx / 2, ptIcon.y - szIcon.cy / 2), szIcon, pImage, bSelected,
                         FALSE, bEnabled, bChecked, bPopuped, FALSE);
    }
    else if (bChecked)
    {
        // Black, unless the checked face is too dark for it.
        COLORREF clrMark = GetColor(40);
        if (bEnabled)
            clrMark = CXTPColorManager::HasEnoughContrast(RGB(0, 0, 0), GetColor(36), TRUE, 50.0f) ? RGB(0, 0, 0)
                                                                                                   : RGB(255, 255, 255);
        if (type == xtpControlRadioButton)
            DrawMenuRadioMark(pDC, rcIcon, clrMark, bEnabled);
        else
            DrawMenuCheckMark(pDC, rcIcon, clrMark, bEnabled);
    }

    if (IsPopupType(type))
        DrawControlPopupGlyph(pDC, pControl);
    // Comes last because the fills above cover the row; anything the base paints before them would
    // be lost.
    return CXTPPaintManager::DrawPopupBarControl(pDC, pControl, bDraw);
}

// ---- tool-bar controls ----

void CXTPOfficeTheme::DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    const BOOL bPressed = pControl->GetPressed();
    const BOOL bSelected = pControl->GetSelected();
    BOOL bEnabled = pControl->GetEnabled();
    // The value 4 is nonzero and would pass as enabled in the tests below, so it is turned into a
    // plain FALSE first.
    if (bEnabled == 4)
        bEnabled = FALSE;
    const BOOL bChecked = pControl->GetChecked();
    const BOOL bPopuped = pControl->GetPopuped();
    CXTPCommandBar* pBar = pControl->GetParent();
    const XTPBarType barType = pBar ? pBar->GetType() : xtpBarTypeNormal;
    const XTPBarPosition barPosition = BarPositionOf(pControl);

    // In this style the button is cut into a command part and a drop-down part by
    // GetCaptionBelowSplitParts. The block returns on its own and so does not reach the
    // DrawDropDownGlyph call at the end.
    if (pControl->GetStyle() == xtpButtonIconAndCaptionBelow)
    {
        const BOOL bVert = GetTextOrientation(pControl) == 1;
        CRect rcCommand, rcDropDown;
        GetCaptionBelowSplitParts(pControl, rc, rcCommand, rcDropDown);
        if (bPopuped)
        {
            DrawControlFace(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, barType, barPosition);
            return;
        }
        // The command part takes the real state, while the drop-down part gets just the hot face.
        // Pressing a selected enabled button therefore gives 50/33 on the command part and 32/31
        // on the other, which shows which half is being pressed. A button that is only checked
        // gets a face on its command part alone.
        DrawControlFace(pDC, rcCommand, bSelected, bPressed, bEnabled, bChecked, FALSE, barType, barPosition);
        if (bSelected || bPressed)
            DrawControlFace(pDC, rcDropDown, TRUE, FALSE, bEnabled, FALSE, FALSE, barType, barPosition);
        // The divider is drawn for the hot state only. It goes on after both faces, since they
        // would paint over it.
        if (bSelected && !bPressed)
        {
            if (bVert)
                VerticalLine(pDC, rcCommand.left, rc.top, rc.bottom, GetColor(32));
            else
                HorizontalLine(pDC, rc.left, rcDropDown.top, rc.right, GetColor(32));
        }
        return;
    }

    if (bPopuped)
    {
        DrawControlFace(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, barType, barPosition);
    }
    else
    {
        // The command face ends m_nSplitButtonDropDownWidth from the right edge, while the
        // drop-down face starts at a fixed 12. With a width of 11 and a right edge of 100, the
        // command's last column is 88 and the drop-down's first is 88 too, so both frames share
        // one line. Changing either number moves this join.
        DrawControlFace(pDC, CRect(rc.left, rc.top, rc.right - m_nSplitButtonDropDownWidth, rc.bottom), bSelected,
                        bPressed, bEnabled, bChecked, FALSE, barType, barPosition);
        if (bSelected || bPressed)
            DrawControlFace(pDC, CRect(rc.right - 12, rc.top, rc.right, rc.bottom), TRUE, FALSE, bEnabled, FALSE, FALSE,
                            barType, barPosition);
    }
    DrawDropDownGlyph(pDC, pControl, CPoint(rc.right - 7, rc.CenterPoint().y), bSelected, bPopuped, bEnabled, FALSE);
}

CSize CXTPOfficeTheme::DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (!pDC)
    {
        // Measuring without a DC: the screen's.
        CClientDC dcScreen(nullptr);
        return DrawEdit(&dcScreen, pControl, FALSE);
    }
    if (!bDraw)
        return CXTPPaintManager::DrawEdit(pDC, pControl, bDraw);
    // The base goes first here, unlike in DrawPopupBarControl: the field is then filled and framed
    // over whatever it painted.
    CXTPPaintManager::DrawEdit(pDC, pControl, bDraw);

    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bSpin = XTPThemeDrawing::HasSpinButtons(pControl);
    const CRect rcField = GetEditFieldRect(pControl);
    if (bEnabled)
    {
        CRect rcInside = rcField;
        // With spin buttons the fill stops 18 pixels from the right, exactly where rcStrip begins,
        // so the text area and the strip meet without overlapping.
        rcInside.DeflateRect(1, 1, bSpin ? 18 : 1, 1);
        pDC->FillSolidRect(rcInside, GetColor(COLOR_WINDOW));
        // An idle edit on a tool bar gets no frame. On a popup bar it gets one in colour 53.
        if (bSelected)
            Rectangle(pDC, rcField, 32, -1);
        else if (IsOnPopupBar(pControl))
            Rectangle(pDC, rcField, 53, -1);
    }
    else
    {
        Rectangle(pDC, CRect(rcField.left + 1, rcField.top, rcField.right, rcField.bottom),
                  bSelected == 2 || bSelected == 3 ? 32 : 40, COLOR_3DFACE);
    }
    if (bSpin)
    {
        // The 18-pixel strip inside the field's edge, parted at its middle.
        const CRect rcStrip(rcField.right - 18, rcField.top + 1, rcField.right - 1, rcField.bottom - 1);
        const int nMiddle = rcStrip.CenterPoint().y;
        // The column at rcStrip.left and the row at nMiddle are kept free for the dividing lines.
        // For a field 22 high with its top at 0, the strip spans 1 to 21 and the middle is 11: the
        // upper button covers rows 1 to 10, the line row 11, the lower button rows 12 to 20.
        const CRect rcUpper(rcStrip.left + 1, rcStrip.top, rcStrip.right, nMiddle);
        const CRect rcLower(rcStrip.left + 1, nMiddle + 1, rcStrip.right, rcStrip.bottom);
        if (bEnabled && bSelected)
        {
            pDC->FillSolidRect(rcStrip, GetColor(31));
            // For a spin edit the pressed state also tells which half is held: 4 is the upper
            // button, 5 the lower. Other values leave both halves in the hot fill.
            const int nPressed = pControl->GetPressed();
            if (nPressed == 4 || nPressed == 5)
                pDC->FillSolidRect(nPressed == 4 ? rcUpper : rcLower, GetColor(33));
            VerticalLine(pDC, rcStrip.left, rcStrip.top, rcStrip.bottom, GetColor(32));
            HorizontalLine(pDC, rcStrip.left, nMiddle, rcStrip.right, GetColor(32));
        }
        else if (bEnabled)
        {
            Rectangle(pDC, rcStrip, COLOR_WINDOW, -1);
        }
        XTPThemeDrawing::DrawSpinArrows(this, pDC, rcUpper, rcLower,
                                        GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
    // The painting call returns an empty size; callers that need the size must ask with bDraw
    // FALSE.
    return CSize(0, 0);
}

CSize CXTPOfficeTheme::DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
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
    CXTPPaintManager::DrawComboBox(pDC, pControl, bDraw);

    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    const CRect rcField = GetEditFieldRect(pControl);
    const CRect rcButton(rcField.right - pControl->GetThumbWidth(), rcField.top, rcField.right, rcField.bottom);
    if (bEnabled)
    {
        CRect rcInside = rcField;
        rcInside.DeflateRect(1, 1);
        pDC->FillSolidRect(rcInside, GetColor(COLOR_WINDOW));
        if (bSelected)
        {
            Rectangle(pDC, rcField, 32, COLOR_WINDOW);
            CXTPCommandBar* pBar = pControl->GetParent();
            // The open state is passed as bPressed, so the thumb takes the 50/33 face while the
            // list is down and 32/31 when merely hot. The popuped face (43/30) is not used for a
            // combo.
            DrawControlFace(pDC, rcButton, TRUE, bPopuped, TRUE, FALSE, FALSE, xtpBarTypeNormal,
                            pBar ? pBar->GetPosition() : xtpBarTop);
        }
        else if (IsOnPopupBar(pControl))
        {
            Rectangle(pDC, rcField, 53, -1);
            Rectangle(pDC, rcButton, COLOR_WINDOW, 53);
        }
        else
        {
            Rectangle(pDC, rcButton, COLOR_WINDOW, -1);
        }
    }
    else
    {
        Rectangle(pDC, CRect(rcField.left + 1, rcField.top, rcField.right, rcField.bottom),
                  bSelected == 2 || bSelected == 3 ? 32 : 40, COLOR_3DFACE);
    }
    // A drop-down list shows its selection: the combo paints its own text part.
    if (auto* pCombo = dynamic_cast<CXTPControlComboBox*>(pControl))
        pCombo->DrawEditText(pDC, CRect(rcField.left + 3, rcField.top + 1, rcButton.left, rcField.bottom - 1),
                             GetControlTextColor(pControl));
    CRect rcArrow = rcButton;
    rcArrow.DeflateRect(1, 1);
    // The colours follow the button's face: 47 on the pressed face of an open list, 45 on the hot
    // one, 46 when idle.
    DrawComboExpandMark(pDC, rcArrow, GetColor(!bEnabled ? 40 : bPopuped ? 47 : bSelected ? 45 : 46));
    return CSize(0, 0);
}

CSize CXTPOfficeTheme::DrawCheckBox(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                                    BOOL bEnabled)
{
    // A missing DC turns the call into a measurement, so the code below may use pDC whenever bDraw
    // is still set.
    bDraw = bDraw && pDC;
    // Both conditions are needed: the setting alone is not enough when no theme handle could be
    // opened. The size then comes from the base too and need not be the 13 by 13 used below.
    if (m_bThemedCheckBoxes && m_themeButton.GetThemeHandle())
        return CXTPPaintManager::DrawCheckBox(pDC, rc, bDraw, bHot, bPressed, nChecked, bEnabled);
    if (!bDraw)
        return CSize(13, 13);
    // Only the top-left corner of rc counts. The box is not centred or scaled, so the caller has
    // to position it.
    const CRect rcBox(rc.TopLeft(), CSize(13, 13));
    if (!bEnabled)
        Rectangle(pDC, rcBox, 35, -1);
    else if (bHot && bPressed)
        Rectangle(pDC, rcBox, 32, 33);
    else if (bHot || bPressed)
        Rectangle(pDC, rcBox, 32, 31);
    else
        Rectangle(pDC, rcBox, 52, COLOR_WINDOW);
    if (nChecked)
    {
        // Three strokes of the check, one row apart.
        const COLORREF clrMark = GetColor(!bEnabled || nChecked == 2 ? 35 : COLOR_BTNTEXT);
        // A right-to-left DC mirrors what is drawn, so the horizontal steps are negated beforehand
        // to keep the check from appearing reversed.
        const BOOL bRTL = XTPDrawHelpers()->IsContextRTL(pDC);
        const CPoint c = rcBox.CenterPoint();
        CXTPPenDC pen(pDC->GetSafeHdc(), clrMark);
        for (int nRow = 0; nRow < 3; ++nRow)
        {
            const int y = c.y + nRow;
            const int d = bRTL ? -1 : 1;
            // For a box at 0,0 the centre is 6,6, and the first stroke runs from 3,4 down to 5,6
            // and up to 10,1. GDI leaves out the end point of a line, so the last pixel set is the
            // one before it. The next two passes repeat this one and two rows lower, which
            // thickens the check.
            pDC->MoveTo(c.x - 3 * d, y - 2);
            pDC->LineTo(c.x - 1 * d, y);
            pDC->LineTo(c.x + 4 * d, y - 5);
        }
    }
    return CSize(13, 13);
}

CSize CXTPOfficeTheme::DrawRadioButton(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                                       BOOL bEnabled)
{
    bDraw = bDraw && pDC;
    if (m_bThemedCheckBoxes && m_themeButton.GetThemeHandle())
        return CXTPPaintManager::DrawRadioButton(pDC, rc, bDraw, bHot, bPressed, nChecked, bEnabled);
    if (!bDraw)
        return CSize(13, 13);
    const CRect rcBox(rc.TopLeft(), CSize(13, 13));
    int nFrame = 52, nFill = COLOR_WINDOW;
    if (!bEnabled)
        nFrame = 35, nFill = 51;
    else if (bHot && bPressed)
        nFrame = 32, nFill = 33;
    else if (bHot || bPressed)
        nFrame = 32, nFill = 31;
    // The ring comes from two discs: a full one in the frame colour, then one smaller by a pixel
    // on every side in the fill colour. In the opposite order the frame would cover the fill.
    DrawSmoothCircle(pDC, rcBox, GetColor(nFrame));
    DrawSmoothCircle(pDC, CRect(rcBox.left + 1, rcBox.top + 1, rcBox.right - 1, rcBox.bottom - 1), GetColor(nFill));
    if (nChecked)
    {
        const COLORREF clrMark = GetColor(!bEnabled || nChecked == 2 ? 35 : COLOR_BTNTEXT);
        // A 5-pixel dot in the 13-pixel box, with 4 pixels left free on every side.
        DrawSmoothCircle(pDC, CRect(rcBox.left + 4, rcBox.top + 4, rcBox.left + 9, rcBox.top + 9), clrMark);
    }
    return CSize(13, 13);
}

CSize CXTPOfficeTheme::DrawListBoxControl(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                          CXTPCommandBars* /*pCommandBars*/)
{
    bDraw = bDraw && pDC;
    CXTPCommandBar* pBar = pControl->GetParent();
    const CSize szIcon = pBar ? pBar->GetIconSize() : CSize(GetAutoIconSize(FALSE), GetAutoIconSize(FALSE));
    const CSize szBox(std::max((int)szIcon.cx + 4, m_nControlHeight + 4),
                      std::max((int)szIcon.cy + 6, m_nControlHeight));
    // Measuring gives the icon box alone, without the caption's width, while the drawing call
    // returns the size of the whole row.
    if (!bDraw)
        return szBox;

    const XTPControlType type = pControl->GetType();
    const BOOL bEnabled = pControl->GetEnabled();
    pDC->FillSolidRect(rc, GetColor(41));
    FillPopupBarGripper(pDC, rc.left, rc.top, szBox.cx + 1, rc.Height(), FALSE);
    // Enabled is passed as TRUE even for a disabled control, since DrawControlFace paints no
    // highlight for a disabled one with a bSelected of 1. The list thus still shows where the
    // selection is; the text and image below use the real state.
    if (bSelected)
        DrawControlFace(pDC, rc, TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);

    const CRect rcIcon(rc.left, rc.top, rc.left + szBox.cx, rc.bottom);
    CXTPImageManagerIcon* pImage = pControl->GetImage(szIcon.cx);
    // Popup and button-popup entries show their image even in caption-only style; other types
    // leave it out there.
    if (pImage &&
        (pControl->GetStyle() != xtpButtonCaption || type == xtpControlPopup || type == xtpControlButtonPopup))
    {
        const CPoint pt = rcIcon.CenterPoint();
        DrawControlImage(pDC, CPoint(pt.x - szIcon.cx / 2, pt.y - szIcon.cy / 2), szIcon, pImage, bSelected, FALSE,
                         bEnabled, pControl->GetChecked(), FALSE, FALSE);
    }

    const COLORREF clrText = GetStateTextColor(bSelected, FALSE, bEnabled, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);
    CXTPFontDC font(pDC, GetRegularFont(), clrText);
    pDC->SetBkMode(TRANSPARENT);
    const CString strCaption = StrippedCaption(pControl);
    CRect rcCaption(rcIcon.right + 9, rc.top, rc.right, rc.bottom);
    if (pBar && pBar->IsLayoutRTL())
        AdjustRightToLeftRect(rcCaption);
    // DT_NOPREFIX makes an ampersand that is still in the stripped caption print as itself instead
    // of underlining the next letter.
    pDC->DrawText(strCaption, rcCaption, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);

    const int cy = rc.CenterPoint().y;
    if (IsPopupType(type))
        Triangle(pDC, CPoint(rc.right - 7, cy), CPoint(rc.right - 12, cy - 5), CPoint(rc.right - 12, cy + 5), clrText);
    if (type == xtpControlSplitButtonPopup)
        VerticalLine(pDC, rc.right - 20, rc.top + 1, rc.bottom - 1, GetColor(bSelected ? 32 : COLOR_3DSHADOW));
    if (type == xtpControlComboBox || type == xtpControlEdit)
    {
        // Measured with the font selected above, which must still be in the DC at this point. The
        // sample field then starts 9 pixels after the caption's end.
        const int nCaption = strCaption.IsEmpty() ? 0 : (int)pDC->GetTextExtent(strCaption).cx;
        CRect rcField(rcCaption.left + nCaption + 9, rc.top + 1, rc.right - 1, rc.bottom - 1);
        Rectangle(pDC, rcField, bSelected ? 32 : COLOR_3DFACE, COLOR_WINDOW);
        if (type == xtpControlComboBox)
        {
            // A control without a thumb width of its own gets a square button as wide as the field
            // is high.
            const int nButton = pControl->GetThumbWidth() > 0 ? pControl->GetThumbWidth() : rcField.Height();
            CRect rcButton(rcField.right - nButton, rcField.top, rcField.right, rcField.bottom);
            if (bSelected)
            {
                DrawControlFace(pDC, rcButton, TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypePopup, xtpBarPopup);
            }
            else
            {
                CRect rcFill = rcButton;
                rcFill.DeflateRect(2, 2);
                pDC->FillSolidRect(rcFill, GetColor(COLOR_3DFACE));
            }
            DrawComboExpandMark(pDC, rcButton, GetColor(bSelected ? 45 : 46));
        }
    }
    return rc.Size();
}

// ---- bars ----

void CXTPOfficeTheme::FillPopupConnector(CDC* pDC, CXTPPopupBar* pPopupBar, COLORREF clr)
{
    // Wipes out the part of the popup's frame that touches the button it was opened from, so both
    // look like one shape. It does nothing for submenus, whose parent is itself a popup, or when
    // either window is missing. A null pPopupBar leaves pParentBar null, which ends the method
    // before the popup is used.
    CXTPControl* pControl = pPopupBar ? pPopupBar->GetControlPopup() : nullptr;
    CXTPCommandBar* pParentBar = pControl ? pControl->GetParent() : nullptr;
    if (!pParentBar || pParentBar->GetType() == xtpBarTypePopup || !pParentBar->GetSafeHwnd() ||
        !pPopupBar->GetSafeHwnd())
        return;
    CRect rcControl = pControl->GetRect();
    pParentBar->ClientToScreen(&rcControl);
    CRect rcPopup;
    pPopupBar->GetWindowRect(&rcPopup);
    CRect rcJoin;
    // Both rectangles are in screen coordinates here, the only space the two windows share. If
    // they do not overlap, there is no common edge to open.
    if (!rcJoin.IntersectRect(rcControl, rcPopup))
        return;
    pPopupBar->ScreenToClient(&rcJoin);
    // Takes one pixel off both ends of the shared edge so that the side frames stay closed. An
    // overlap 60 wide and 1 high becomes 58 by 1; a direction only one pixel thick is left alone,
    // or nothing would remain to fill.
    if (rcJoin.Width() > 1)
        rcJoin.DeflateRect(1, 0);
    if (rcJoin.Height() > 1)
        rcJoin.DeflateRect(0, 1);
    pDC->FillSolidRect(rcJoin, clr);
}

void CXTPOfficeTheme::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc = CXTPClientRect(pBar);
    const XTPBarPosition barPosition = pBar->GetPosition();
    if (barPosition == xtpBarFloating)
    {
        // The frame is two pixels thick, and the four SetPixel calls fill the first inner pixel at
        // the corners to round them. In a client area 100 wide and 30 high these lie at columns 2
        // and 97 and rows 2 and 27.
        const int nFill = pBar->GetType() == xtpBarTypePopup ? 41 : IsFlatCommandBar(pBar) ? COLOR_3DFACE : 30;
        const CRect rcClient = rc;
        Rectangle(pDC, rc, 61, -1);
        rc.DeflateRect(1, 1);
        Rectangle(pDC, rc, 61, nFill);
        const COLORREF clrCorner = GetColor(61);
        pDC->SetPixel(rcClient.left + 2, rcClient.top + 2, clrCorner);
        pDC->SetPixel(rcClient.right - 3, rcClient.top + 2, clrCorner);
        pDC->SetPixel(rcClient.left + 2, rcClient.bottom - 3, clrCorner);
        pDC->SetPixel(rcClient.right - 3, rcClient.bottom - 3, clrCorner);
        return;
    }
    if (barPosition == xtpBarPopup)
    {
        Rectangle(pDC, rc, 43, 41);
        // Must follow the Rectangle call, whose frame it partly overwrites. Colour 30 is also the
        // fill of a popuped control's face, so button and popup join without a seam.
        FillPopupConnector(pDC, DYNAMIC_DOWNCAST(CXTPPopupBar, pBar), GetColor(30));
        return;
    }
    if (IsFlatCommandBar(pBar))
    {
        pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
        return;
    }
    // The frame has the colour of the dock background and so reads as a margin. The corner pixels
    // in the same colour round off the fill.
    Rectangle(pDC, rc, COLOR_3DFACE, 30);
    const COLORREF clrCorner = GetColor(COLOR_3DFACE);
    pDC->SetPixel(rc.left + 1, rc.top + 1, clrCorner);
    pDC->SetPixel(rc.right - 2, rc.top + 1, clrCorner);
    pDC->SetPixel(rc.left + 1, rc.bottom - 2, clrCorner);
    pDC->SetPixel(rc.right - 2, rc.bottom - 2, clrCorner);
}

CSize CXTPOfficeTheme::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (!pDC)
    {
        // Measuring without a DC: the screen's.
        CClientDC dcScreen(nullptr);
        return DrawCommandBarGripper(&dcScreen, pBar, FALSE);
    }
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    const XTPBarPosition barPosition = pBar->GetPosition();
    const CRect rcClient = CXTPClientRect(pBar);
    if (pBar->GetType() == xtpBarTypePopup && barPosition == xtpBarPopup)
    {
        if (bDraw)
        {
            // The column is painted as background only and the returned size is empty, so the
            // gripper reserves no room of its own on a popup.
            const CRect rcBorders = pBar->GetBorders();
            FillPopupBarGripper(pDC, rcBorders.left, rcBorders.top, GetPopupBarGripperWidth(pBar),
                                rcClient.Height() - rcBorders.top - rcBorders.bottom, FALSE);
        }
        return CSize(0, 0);
    }
    if (barPosition == xtpBarFloating)
    {
        const CSize sz = CXTPPaintManager::DrawCommandBarGripper(pDC, pBar, bDraw);
        if (bDraw && pBar->GetType() == xtpBarTypePopup && pBar->GetShowGripper())
        {
            // The column starts below the height reported by the base and stops 3 pixels above the
            // bottom. With a height of 15 it runs from row 18 to bottom - 3.
            const int nTop = 3 + sz.cy;
            FillPopupBarGripper(pDC, 3, nTop, GetPopupBarGripperWidth(pBar), rcClient.bottom - 3 - nTop, FALSE);
        }
        return sz;
    }
    const COLORREF clrDots = GetColor(38);
    if (barPosition == xtpBarTop || barPosition == xtpBarBottom)
    {
        // Short dashes on every second row, 5 pixels clear of both ends: a bar 26 high gets them
        // at rows 5, 7 and so on to 19. bDraw sits in the loop condition so that measuring and
        // drawing return the same size.
        for (int y = 5; bDraw && y < rcClient.Height() - 5; y += 2)
            HorizontalLine(pDC, 3, y, 6, clrDots);
        return CSize(6, 0);
    }
    if (XTPIsVerticalPosition(barPosition))
    {
        for (int x = 5; bDraw && x < rcClient.Width() - 5; x += 2)
            VerticalLine(pDC, x, 3, 6, clrDots);
        return CSize(0, 8);
    }
    return CSize(0, 0);
}

CSize CXTPOfficeTheme::DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* /*pBar*/, BOOL bDraw)
{
    bDraw = bDraw && pDC;
    // The height comes from the control height, not from the window, and is at least 22. At that
    // minimum the dashes run from row 6 to row 18.
    const int nHeight = std::max(m_nControlHeight + 4, 22);
    for (int y = 6; bDraw && y < nHeight - 2; y += 2)
        HorizontalLine(pDC, 3, y, 6, GetColor(38));
    return CSize(6, nHeight);
}

CSize CXTPOfficeTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    bDraw = bDraw && pDC;
    const BOOL bPopupBar = pBar->GetType() == xtpBarTypePopup;
    // These sizes are the gaps the lines below are drawn into, at 2 pixels before the control on a
    // popup and 4 on other bars. Size and offsets have to change together.
    if (!bDraw)
        return bPopupBar ? CSize(3, 3) : CSize(6, 6);

    const CRect rcRow = pControl->GetRowRect();
    const CRect rcControl = pControl->GetRect();
    // For a control that starts a new row or column, the separator parts the rows and runs along
    // the row rectangle; otherwise it stands between the control and its neighbour.
    const BOOL bWrapped = XTPThemeDrawing::IsControlWrapped(pControl);
    const COLORREF clr = GetColor(39);
    if (bPopupBar)
    {
        if (bWrapped)
            VerticalLine(pDC, rcControl.left - 2, rcRow.top - 1, rcRow.bottom + 1, clr);
        else
            HorizontalLine(pDC, GetPopupBarGripperWidth(pBar) + m_nPopupBarTextPadding + rcControl.left - 1,
                           rcControl.top - 2, rcControl.right + 1, clr);
    }
    else if (XTPIsVerticalPosition(pBar->GetPosition()))
    {
        if (bWrapped)
            VerticalLine(pDC, rcRow.right + 2, rcRow.top + 4, rcRow.bottom, clr);
        else
            HorizontalLine(pDC, rcRow.left, rcControl.top - 4, rcRow.right, clr);
    }
    else
    {
        if (bWrapped)
            HorizontalLine(pDC, rcRow.left, rcRow.top - 4, rcRow.right, clr);
        else
            VerticalLine(pDC, rcControl.left - 4, rcRow.top, rcRow.bottom, clr);
    }
    return CSize(0, 0);
}

void CXTPOfficeTheme::AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    if (!pBar)
        return;
    // The order of the tests matters: a popup bar widens the rectangle even for a combo, while a
    // combo on another bar keeps its rectangle unchanged. The remaining controls lose one pixel on
    // two opposite sides, top and bottom or left and right.
    if (pBar->GetType() == xtpBarTypePopup)
        rc.InflateRect(1, 0);
    else if (pControl->GetType() == xtpControlComboBox)
        return;
    else if ((pBar->GetPosition() == xtpBarPopup && (pBar->GetFlags() & kFlagExcludeHorizontal)) || !bVertical)
        rc.DeflateRect(0, 1);
    else
        rc.DeflateRect(1, 0);
}

CSize CXTPOfficeTheme::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    bDraw = bDraw && pDC;
    if (!bDraw)
        return CSize(0, 9);
    CRect rc = rcGripper;
    // The outermost pixel is left untouched, the next ring keeps the popup fill 41, and only the
    // area inside that changes with the selection.
    rc.DeflateRect(1, 1);
    pDC->FillSolidRect(rc, GetColor(41));
    rc.DeflateRect(1, 1);
    const int cx = rcGripper.CenterPoint().x;
    // Half the length of the grip lines: at most 16, and otherwise 10 pixels short of the side. A
    // gripper 100 wide gives 16, one 40 wide gives 10.
    const int w = std::min(16, rcGripper.Width() / 2 - 10);
    if (bSelected)
    {
        Rectangle(pDC, rc, 32, 31);
        for (const int y : {4, 6})
            HorizontalLine(pDC, cx - w, rcGripper.top + y, cx + w, GetColor(45));
    }
    else
    {
        pDC->FillSolidRect(rc, GetColor(30));
        for (const int y : {3, 5, 7})
            HorizontalLine(pDC, cx - w, rcGripper.top + y, cx + w, GetColor(38));
    }
    return CSize(0, 9);
}

void CXTPOfficeTheme::DrawPopupBarResizeGripper(CDC* pDC, CRect rcGripper, int nType)
{
    pDC->FillSolidRect(rcGripper, GetColor(30));
    XTPThemeDrawing::DrawResizeGripperDots(this, pDC, rcGripper, nType);
}

// ---- status bar ----

void CXTPOfficeTheme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* /*pPane*/, BOOL /*bGripperPane*/)
{
    // The same colour goes to both edge pairs, which gives a flat frame instead of a raised or
    // sunken one.
    Draw3dRect(pDC, rc, COLOR_3DSHADOW, COLOR_3DSHADOW);
}

void CXTPOfficeTheme::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* /*pPane*/)
{
    // Drawn 2 pixels left of the pane, outside its rectangle, so the space before a pane must be
    // at least that wide.
    VerticalLine(pDC, rc.left - 2, rc.top, rc.bottom, GetColor(39));
}
