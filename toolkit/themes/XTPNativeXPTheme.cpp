/*
 * Paints command bars, menus and fields with the parts of six visual-style classes, once
 * RefreshMetrics has opened them for the main window and stored the edge colours, text colour and
 * flat-menu setting that painting reads. Most drawing methods test the class they need, hand over
 * to CXTPDefaultTheme if it is not themed, and otherwise turn the control's flags into a part and
 * a state number. Dock bars and docked tool bars share FillRebarBackground, so the background runs
 * on from one to the other. The gripper and separator methods also serve layout, which calls them
 * with bDraw FALSE for a size.
 */
#include "toolkit/themes/XTPNativeXPTheme.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/themes/XTPThemeDrawing.h"

#include <algorithm>

using XTPThemeDrawing::BarPositionOf;

namespace
{

// Part numbers of the visual-style classes this theme draws with.
enum
{
    // The visual-style classes number their parts separately, so kRebarGripper, kToolbarButton and
    // kSpinUp are all 1. A part has to go to the wrapper of the class its name begins with;
    // another wrapper would accept the number and draw something unrelated.
    kRebarGripper = 1,
    kRebarGripperVert = 2,
    kRebarBand = 3,
    kToolbarButton = 1,
    kToolbarSplitButton = 3,
    kToolbarSplitDropDown = 4,
    kToolbarSeparator = 5,
    kToolbarSeparatorVert = 6,
    kComboDropDownButton = 1,
    kWindowSmallCaption = 2,
    kWindowSmallFrameLeft = 10,
    kWindowSmallFrameRight = 11,
    kWindowSmallFrameBottom = 12,
    kSpinUp = 1,
    kSpinDown = 2,
    kMenuPopupBackground = 9,
    kMenuPopupBorders = 10,
    kMenuPopupCheck = 11,
    kMenuPopupCheckBackground = 12,
    kMenuPopupGutter = 13,
    kMenuPopupItem = 14,
    kMenuPopupSeparator = 15,
};

// Theme properties read here.
enum
{
    kPropTextColor = 3803,
    kPropEdgeHighlightColor = 3805,
    kPropEdgeShadowColor = 3806,
    kPropFlatMenus = 1001,
};

// The states every themed part shares: normal, hot, pressed, disabled, checked, hot checked.
enum
{
    // The combo-box button and the spin halves use the first four. Apart from the hot row, the
    // menu parts number their states differently and get literal numbers where they are drawn.
    kStateNormal = 1,
    kStateHot = 2,
    kStatePressed = 3,
    kStateDisabled = 4,
    kStateChecked = 5,
    kStateHotChecked = 6,
};

HDC HdcOf(CDC* pDC)
{
    return pDC->GetSafeHdc();
}

} // namespace

// No class is opened here, so RefreshMetrics has to run before themed painting. m_nPopupTextColor
// holds a colour index for GetColor, not a colour.
CXTPNativeXPTheme::CXTPNativeXPTheme()
{
    m_bFadedIcons = TRUE;
    m_bIconShadow = FALSE;
    m_nPopupTextColor = COLOR_MENUTEXT;
    m_bFlatMenus = TRUE;
    m_bThemedStatusBar = TRUE;
    m_bThemedCheckBoxes = TRUE;
    m_bPopupFullRowHighlight = TRUE;
    m_bThickCheckMark = TRUE;
}

CXTPNativeXPTheme::~CXTPNativeXPTheme() = default;

BOOL CXTPNativeXPTheme::IsThemeOpen()
{
    return m_themeRebar.IsAppThemed() && m_themeToolbar.IsAppThemed();
}

void CXTPNativeXPTheme::RefreshMetrics()
{
    // The base refresh comes first, so that the colours taken from the visual style afterwards are
    // laid over its values and not overwritten by them.
    CXTPDefaultTheme::RefreshMetrics();

    CWnd* pMainWnd = AfxGetMainWnd();
    const HWND hWnd = pMainWnd ? pMainWnd->GetSafeHwnd() : NULL;
    m_themeToolbar.OpenThemeData(hWnd, L"TOOLBAR");
    m_themeRebar.OpenThemeData(hWnd, L"REBAR");
    m_themeComboBox.OpenThemeData(hWnd, L"COMBOBOX");
    m_themeWindow.OpenThemeData(hWnd, L"WINDOW");
    m_themeSpin.OpenThemeData(hWnd, L"SPIN");
    m_themeMenu.OpenThemeData(hWnd, L"MENU");

    m_bFlatMenus = TRUE;
    // A failed query counts as not flat; without this the preset TRUE would stand.
    if (!::SystemParametersInfo(SPI_GETFLATMENU, 0, &m_bFlatMenus, 0))
        m_bFlatMenus = FALSE;

    const BOOL bRebar = m_themeRebar.IsAppThemed();
    COLORREF clr = 0;
    // clr is shared by the reads below. Each result is used behind its own SUCCEEDED test, so a
    // failed read does not pick up the value left by the one before.
    m_clrEdgeShadowColor = bRebar && SUCCEEDED(m_themeRebar.GetThemeColor(kRebarBand, 0, kPropEdgeShadowColor, &clr))
                               ? clr
                               : GetColor(COLOR_3DSHADOW);
    m_clrEdgeHighLightColor =
        bRebar && SUCCEEDED(m_themeRebar.GetThemeColor(kRebarBand, 0, kPropEdgeHighlightColor, &clr))
            ? clr
            : GetColor(COLOR_3DHIGHLIGHT);

    if (m_themeToolbar.IsAppThemed() && SUCCEEDED(m_themeToolbar.GetThemeColor(0, 0, kPropTextColor, &clr)))
        m_arrColor[COLOR_BTNTEXT].SetStandardValue(clr);

    // The system is asked first and the theme second, so either can turn flat menus on. If both
    // say no, the menu highlight takes the ordinary selection colour, which DrawControlFace uses
    // for popup rows when the menu class is not themed.
    if (!m_bFlatMenus && bRebar)
        m_bFlatMenus = m_themeRebar.GetThemeSysBool(kPropFlatMenus);
    if (!m_bFlatMenus)
        m_arrColor[COLOR_MENUHILIGHT].SetStandardValue(GetColor(COLOR_HIGHLIGHT));
}

// ---- text and the menu bar's items ----

COLORREF CXTPNativeXPTheme::GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                              BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    // Themed popup rows keep one text colour whether selected or pressed, because DrawControlFace
    // marks a hot row with the menu class's own item part and not with a solid selection fill.
    if (barType == xtpBarTypePopup && barPosition == xtpBarPopup && m_themeMenu.IsAppThemed())
        return GetColor(bEnabled ? m_nPopupTextColor : COLOR_GRAYTEXT);
    return CXTPDefaultTheme::GetStateTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped, barType, barPosition);
}

BOOL CXTPNativeXPTheme::IsFlatMenuBarPopup(CXTPControl* pControl)
{
    // GetControlTextColor and DrawControlEntry both decide by this test and have to agree: one
    // picks the text colour for the selection fill that the other paints. A differing condition
    // would put highlight text on a plain bar.
    CXTPCommandBar* pBar = pControl->GetParent();
    return IsThemeOpen() && pControl->GetType() == xtpControlPopup && pBar && pBar->GetType() == xtpBarTypeMenuBar &&
           pBar->GetPosition() != xtpBarPopup && IsFlatCommandBar(pBar);
}

COLORREF CXTPNativeXPTheme::GetControlTextColor(CXTPControl* pControl)
{
    if (IsFlatMenuBarPopup(pControl) && (pControl->GetSelected() || pControl->GetPopuped() || pControl->GetPressed()))
        return GetColor(COLOR_HIGHLIGHTTEXT);
    return CXTPDefaultTheme::GetControlTextColor(pControl);
}

void CXTPNativeXPTheme::DrawControlEntry(CDC* pDC, CXTPControl* pControl)
{
    if (!IsFlatMenuBarPopup(pControl))
    {
        CXTPDefaultTheme::DrawControlEntry(pDC, pControl);
        return;
    }
    if (pControl->GetSelected() || pControl->GetPopuped() || pControl->GetPressed())
        pDC->FillSolidRect(pControl->GetRect(), GetColor(COLOR_HIGHLIGHT));
}

// ---- faces ----

void CXTPNativeXPTheme::DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                        BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    if (!IsThemeOpen())
    {
        CXTPDefaultTheme::DrawControlFace(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, barType,
                                          barPosition);
        return;
    }
    // Unchecked popup rows end here whatever bEnabled says: an idle row is left unpainted, and a
    // selected or pressed one gets the hot look even when disabled.
    if (barType == xtpBarTypePopup && !bChecked)
    {
        if (!bSelected && !bPressed)
            return;
        if (m_themeMenu.IsAppThemed())
            m_themeMenu.DrawThemeBackground(HdcOf(pDC), kMenuPopupItem, kStateHot, rc, nullptr);
        else
            Rectangle(pDC, rc, COLOR_HIGHLIGHT, COLOR_MENUHILIGHT);
        return;
    }
    // A checked row in a popup gets the plate behind its mark, state 2 when enabled and 1 when
    // disabled. Checked rows that miss one of these conditions go on to the tool-bar button states
    // below.
    if (barType == xtpBarTypePopup && barPosition == xtpBarPopup && m_bPopupFullRowHighlight &&
        m_themeMenu.IsAppThemed())
    {
        m_themeMenu.DrawThemeBackground(HdcOf(pDC), kMenuPopupCheckBackground, bEnabled ? 2 : 1, rc, nullptr);
        return;
    }

    int nState;
    // bChecked and bPressed carry more than yes and no: on an enabled button bChecked 2 does not
    // give the checked look, and bPressed 2 or 3 looks pressed without selection. The order of the
    // tests matters. Checked 1 with selected 1 gives 6, hot checked; adding pressed 1 skips that
    // branch and gives 3, pressed.
    if (bChecked == 2 && !bEnabled)
        nState = kStatePressed;
    else if (!bEnabled)
        nState = bChecked ? kStatePressed : kStateDisabled;
    else if (bPopuped)
        nState = kStatePressed;
    else if (bChecked && bChecked != 2 && !bPressed)
        nState = bSelected ? kStateHotChecked : kStateChecked;
    else if ((bSelected && bPressed) || bPressed == 2 || bPressed == 3)
        nState = kStatePressed;
    else
        nState = bSelected ? kStateHot : kStateNormal;
    m_themeToolbar.DrawThemeBackground(HdcOf(pDC), kToolbarButton, nState, rc, nullptr);
}

void CXTPNativeXPTheme::DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    if (!IsThemeOpen())
    {
        CXTPDefaultTheme::DrawSplitButtonFrame(pDC, pControl, rc);
        return;
    }
    const BOOL bPressed = pControl->GetPressed();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bEnabled = pControl->GetEnabled();
    const BOOL bChecked = pControl->GetChecked();
    const BOOL bPopuped = pControl->GetPopuped();

    // The command half takes the first state that fits. Pressed needs bSelected as well, so a
    // pressed button that is no longer selected falls through to the later tests.
    int nState = kStateNormal;
    if (!bEnabled)
        nState = kStateDisabled;
    else if (bPressed && bSelected)
        nState = kStatePressed;
    else if (bChecked)
        nState = kStateChecked;
    else if (bPopuped || bSelected)
        nState = kStateHot;

    // The drop-down half starts from the command half's state. With the popup open on an enabled
    // button that is neither pressed nor checked, the command half is hot (2) and the drop-down
    // half pressed (3). A bEnabled of 4 is non-zero, so it disables the drop-down half alone, and
    // its test comes last to win over an open popup.
    int nDropDownState = nState;
    if (bPopuped)
        nDropDownState = kStatePressed;
    if (bEnabled == 4)
        nDropDownState = kStateDisabled;

    const CRect rcCommand(rc.left, rc.top, rc.right - 12, rc.bottom);
    const CRect rcDropDown(rc.right - 12, rc.top, rc.right, rc.bottom);
    m_themeToolbar.DrawThemeBackground(HdcOf(pDC), kToolbarSplitButton, nState, rcCommand, nullptr);
    m_themeToolbar.DrawThemeBackground(HdcOf(pDC), kToolbarSplitDropDown, nDropDownState, rcDropDown, nullptr);
}

// ---- edit and combo-box fields ----

void CXTPNativeXPTheme::DrawEditFieldFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected)
{
    if (!m_themeComboBox.IsAppThemed())
    {
        CXTPDefaultTheme::DrawEditFieldFrame(pDC, rc, bEnabled, bSelected);
        return;
    }
    COLORREF clrFrame = 0;
    // The frame borrows the border colour of the combo-box button, state 1 enabled and 4 disabled.
    // A style may define no such colour, hence the fallback. bSelected has no effect on the themed
    // frame.
    if (FAILED(m_themeComboBox.GetThemeColor(kComboDropDownButton, bEnabled ? 1 : 4, TMT_BORDERCOLOR, &clrFrame)))
        clrFrame = GetColor(COLOR_3DSHADOW);
    pDC->Draw3dRect(rc, clrFrame, clrFrame);
}

void CXTPNativeXPTheme::DrawComboDropDownButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPopuped)
{
    if (!m_themeComboBox.IsAppThemed())
    {
        CXTPDefaultTheme::DrawComboDropDownButton(pDC, rc, bEnabled, bSelected, bPopuped);
        return;
    }
    // Stays 1 pixel inside the top, right and bottom, where a one-pixel field frame runs, and
    // reaches 2 pixels beyond rc on the left.
    const CRect rcButton(rc.left - 2, rc.top + 1, rc.right - 1, rc.bottom - 1);
    const int nState = !bEnabled ? kStateDisabled : bPopuped ? kStatePressed : bSelected ? kStateHot : kStateNormal;
    m_themeComboBox.DrawThemeBackground(HdcOf(pDC), kComboDropDownButton, nState, rcButton, nullptr);
}

void CXTPNativeXPTheme::DrawEditSpinButtons(CDC* pDC, CXTPControl* pControl)
{
    if (!IsThemeOpen())
    {
        CXTPDefaultTheme::DrawEditSpinButtons(pDC, pControl);
        return;
    }
    const CRect rc = pControl->GetRect();
    const CRect rcSpin(rc.right - 18, rc.top, rc.right, rc.bottom);
    const int nMiddle = rcSpin.CenterPoint().y;
    const BOOL bEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    // GetSelected and GetPressed tell which half they mean: 4 is the upper button, 5 the lower.
    // Selected 5 with pressed 5 makes the lower half pressed and leaves the upper normal; selected
    // 5 with pressed 0 makes the lower half hot.
    auto stateOf = [&](int nHalf)
    {
        if (!bEnabled)
            return (int)kStateDisabled;
        if (nSelected && nPressed == nHalf)
            return (int)kStatePressed;
        return nSelected == nHalf ? (int)kStateHot : (int)kStateNormal;
    };
    m_themeSpin.DrawThemeBackground(HdcOf(pDC), kSpinUp, stateOf(4),
                                    CRect(rcSpin.left, rcSpin.top, rcSpin.right, nMiddle), nullptr);
    m_themeSpin.DrawThemeBackground(HdcOf(pDC), kSpinDown, stateOf(5),
                                    CRect(rcSpin.left, nMiddle, rcSpin.right, rcSpin.bottom), nullptr);
}

// ---- menus ----

void CXTPNativeXPTheme::DrawMenuCheckMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled)
{
    if (!m_themeMenu.IsAppThemed())
    {
        CXTPDefaultTheme::DrawMenuCheckMark(pDC, rc, clr, bEnabled);
        return;
    }
    // One menu part holds both kinds of mark, told apart by state: 1 and 2 are the tick, enabled
    // and disabled, and DrawMenuRadioMark uses 3 and 4 for the bullet. clr matters in the fallback
    // alone.
    m_themeMenu.DrawThemeBackground(HdcOf(pDC), kMenuPopupCheck, bEnabled ? 1 : 2, rc, nullptr);
}

void CXTPNativeXPTheme::DrawMenuRadioMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled)
{
    if (!m_themeMenu.IsAppThemed())
    {
        CXTPDefaultTheme::DrawMenuRadioMark(pDC, rc, clr, bEnabled);
        return;
    }
    m_themeMenu.DrawThemeBackground(HdcOf(pDC), kMenuPopupCheck, bEnabled ? 3 : 4, rc, nullptr);
}

int CXTPNativeXPTheme::GetPopupBarGripperWidth(CXTPCommandBar* pBar)
{
    // DrawCommandBarGripper and DrawCommandBarSeparator both take the width from here, so a change
    // moves the gutter's edge and the start of the separators together.
    const int nWidth = CXTPDefaultTheme::GetPopupBarGripperWidth(pBar);
    return m_themeMenu.IsAppThemed() ? nWidth + 3 : nWidth;
}

void CXTPNativeXPTheme::FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL /*bExpanded*/)
{
    if (m_themeMenu.IsAppThemed())
        m_themeMenu.DrawThemeBackground(HdcOf(pDC), kMenuPopupGutter, 0, CRect(x, y, x + cx, y + cy), nullptr);
}

// ---- bars ----

void CXTPNativeXPTheme::FillRebarBackground(CDC* pDC, CWnd* pWnd, CWnd* pFrame)
{
    const CRect rcClient = CXTPClientRect(pWnd);
    if (!IsThemeOpen())
    {
        pDC->FillSolidRect(rcClient, GetColor(COLOR_3DFACE));
        return;
    }
    CRect rcBackground = rcClient;
    // The part is stretched over the frame and clipped to pWnd. A frame that starts 40 pixels left
    // of pWnd gives rcBackground.left = -40, so client x 0 shows what the frame shows at its x 40.
    // Without a frame window the background is fitted to pWnd itself.
    if (pFrame && pFrame->GetSafeHwnd())
    {
        pFrame->GetWindowRect(&rcBackground);
        pWnd->ScreenToClient(&rcBackground);
    }
    m_themeRebar.DrawThemeBackground(HdcOf(pDC), 0, 0, rcBackground, rcClient);
}

void CXTPNativeXPTheme::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    if (!IsThemeOpen())
    {
        CXTPDefaultTheme::FillCommandBar(pDC, pBar);
        return;
    }
    CRect rc = CXTPClientRect(pBar);
    const XTPBarPosition barPosition = pBar->GetPosition();
    if (barPosition == xtpBarPopup)
    {
        // A style that is themed but fails to draw popup borders falls through to the hand-drawn
        // variants. The background goes on second and 3 pixels inside, which leaves the border
        // visible.
        if (m_themeMenu.IsAppThemed() &&
            SUCCEEDED(m_themeMenu.DrawThemeBackground(HdcOf(pDC), kMenuPopupBorders, 0, rc, nullptr)))
        {
            CRect rcBackground = rc;
            rcBackground.DeflateRect(3, 3);
            m_themeMenu.DrawThemeBackground(HdcOf(pDC), kMenuPopupBackground, 0, rcBackground, nullptr);
        }
        else if (!m_bFlatMenus)
        {
            pDC->FillSolidRect(rc, GetColor(COLOR_MENU));
            Draw3dRect(pDC, rc, COLOR_3DFACE, COLOR_3DDKSHADOW);
            rc.DeflateRect(1, 1);
            Draw3dRect(pDC, rc, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW);
        }
        else
        {
            Rectangle(pDC, rc, COLOR_3DSHADOW, COLOR_MENU);
        }
        return;
    }
    if (barPosition == xtpBarFloating)
    {
        if (pBar->IsDialogBar())
        {
            CXTPDefaultTheme::FillCommandBar(pDC, pBar);
            return;
        }
        if (pBar->GetType() == xtpBarTypePopup)
        {
            pDC->FillSolidRect(rc, GetColor(COLOR_MENU));
        }
        else
        {
            pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
            m_themeToolbar.DrawThemeBackground(HdcOf(pDC), 0, 0, rc, nullptr);
        }
        // The frame pieces go over the fill, each 3 pixels thick. They cover left, right and
        // bottom; the top belongs to the caption that DrawCommandBarGripper paints.
        const HDC hDC = HdcOf(pDC);
        m_themeWindow.DrawThemeBackground(hDC, kWindowSmallFrameLeft, 1, CRect(rc.left, rc.top, rc.left + 3, rc.bottom),
                                          nullptr);
        m_themeWindow.DrawThemeBackground(hDC, kWindowSmallFrameRight, 1,
                                          CRect(rc.right - 3, rc.top, rc.right, rc.bottom), nullptr);
        m_themeWindow.DrawThemeBackground(hDC, kWindowSmallFrameBottom, 1,
                                          CRect(rc.left, rc.bottom - 3, rc.right, rc.bottom), nullptr);
        return;
    }
    // A top bar names its parent as the frame, just as FillDockBar names the dock bar itself, so
    // the two backgrounds line up. The other docked sides are flat face colour in both methods.
    if (barPosition == xtpBarTop)
        FillRebarBackground(pDC, pBar, pBar->GetParent());
    else
        pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
    m_themeRebar.DrawThemeBackground(HdcOf(pDC), kRebarBand, 0, rc, nullptr);
    if (!IsFlatCommandBar(pBar))
        pDC->Draw3dRect(rc, m_clrEdgeHighLightColor, m_clrEdgeShadowColor);
}

void CXTPNativeXPTheme::FillDockBar(CDC* pDC, CXTPDockBar* pDockBar)
{
    if (pDockBar->GetPosition() == xtpBarTop)
        FillRebarBackground(pDC, pDockBar, pDockBar);
    else
        pDC->FillSolidRect(CXTPClientRect(pDockBar), GetColor(COLOR_3DFACE));
}

CSize CXTPNativeXPTheme::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (!IsThemeOpen())
        return CXTPDefaultTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    if (!pDC)
    {
        // Measuring without a DC: the screen's.
        CClientDC dcScreen(nullptr);
        // Passing FALSE keeps the repeated call from painting on the screen, and as its DC is not
        // null it does not come back to this branch.
        return DrawCommandBarGripper(&dcScreen, pBar, FALSE);
    }
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);

    const CRect rc = CXTPClientRect(pBar);
    const XTPBarPosition barPosition = pBar->GetPosition();
    if (pBar->GetType() == xtpBarTypePopup && barPosition == xtpBarPopup)
    {
        if (m_themeMenu.IsAppThemed() && bDraw)
        {
            CRect rcGutter = rc;
            rcGutter.DeflateRect(3, 3);
            rcGutter.right = rcGutter.left + GetPopupBarGripperWidth(pBar);
            m_themeMenu.DrawThemeBackground(HdcOf(pDC), kMenuPopupGutter, 0, rcGutter, nullptr);
        }
        return CSize(0, 0);
    }
    if (barPosition == xtpBarFloating)
    {
        int nHeight = 15;
        {
            CXTPFontDC font(pDC, GetRegularFont());
            // At least 15 pixels, so a small font still leaves a full caption. It is measured
            // ahead of the bDraw test, so layout and painting get the same height.
            nHeight = std::max((int)pDC->GetTextExtent(_T(" "), 1).cy, 15);
        }
        if (bDraw)
        {
            m_themeWindow.DrawThemeBackground(HdcOf(pDC), kWindowSmallCaption, 1, CRect(0, 0, rc.Width(), nHeight + 3),
                                              nullptr);
            CXTPFontDC font(pDC, GetRegularFont(), m_clrFloatingCaptionText);
            const int nOldMode = pDC->SetBkMode(TRANSPARENT);
            // The right edge keeps the title off the end of the caption: with a bar 200 wide and
            // nHeight 15, the text ends at 200 - 36 + 3 = 167. DT_NOPREFIX shows an ampersand in a
            // title as it is.
            CRect rcText(5, 3, rc.Width() - 2 * (nHeight + 3) + 3, nHeight + 3);
            pDC->DrawText(pBar->GetTitle(), rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            pDC->SetBkMode(nOldMode);
        }
        return CSize(rc.Width(), nHeight);
    }
    if (barPosition == xtpBarTop || barPosition == xtpBarBottom)
    {
        if (bDraw)
            m_themeRebar.DrawThemeBackground(HdcOf(pDC), kRebarGripper, 1,
                                             CRect(rc.left + 2, rc.top, rc.left + 8, rc.bottom), nullptr);
        // The 8 pixels are the 2-pixel offset plus the 6-pixel gripper drawn above, so the two
        // change together. Vertical bars report the same amount as height.
        return CSize(8, 0);
    }
    if (XTPIsVerticalPosition(barPosition))
    {
        if (bDraw)
            m_themeRebar.DrawThemeBackground(HdcOf(pDC), kRebarGripperVert, 1,
                                             CRect(rc.left, rc.top + 2, rc.right, rc.top + 8), nullptr);
        return CSize(0, 8);
    }
    return CSize(0, 0);
}

CSize CXTPNativeXPTheme::DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (!IsThemeOpen())
        return CXTPDefaultTheme::DrawDialogBarGripper(pDC, pBar, bDraw);
    // A control height of 22 gives 26, and 16 gives the minimum of 22.
    const int nHeight = std::max(m_nControlHeight + 4, 22);
    if (bDraw && pDC)
        m_themeRebar.DrawThemeBackground(HdcOf(pDC), kRebarGripper, 1, CRect(2, 3, 8, nHeight), nullptr);
    return CSize(8, nHeight);
}

CSize CXTPNativeXPTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    // Sizes come from the base class, themed or not. Below this point the method paints into the
    // space beside the control, and its own branches return zero.
    if (!IsThemeOpen() || !bDraw || !pDC)
        return CXTPDefaultTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);

    const CRect rcRow = pControl->GetRowRect();
    const CRect rcControl = pControl->GetRect();
    const BOOL bWrapped = XTPThemeDrawing::IsControlWrapped(pControl);
    const XTPBarPosition barPosition = pBar->GetPosition();
    const HDC hDC = HdcOf(pDC);
    if (pBar->GetType() == xtpBarTypePopup)
    {
        if (barPosition != xtpBarPopup || !m_themeMenu.IsAppThemed() || bWrapped)
            return CXTPDefaultTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
        const CRect rcLine(GetPopupBarGripperWidth(pBar) + rcControl.left, rcControl.top - 8, rcControl.right,
                           rcControl.top - 2);
        m_themeMenu.DrawThemeBackground(hDC, kMenuPopupSeparator, 0, rcLine, nullptr);
        return CSize(0, 0);
    }
    // The part names follow the bar's direction, not the line's: kToolbarSeparator is an upright
    // line and kToolbarSeparatorVert a lying one. On a vertical bar an unwrapped separator is
    // therefore the lying part in the 6 pixels above the control, and a wrapped one the upright
    // part in the 5 pixels right of the row. The horizontal branch below swaps the roles.
    if (XTPIsVerticalPosition(barPosition) || barPosition == xtpBarPopup)
    {
        if (bWrapped)
            m_themeToolbar.DrawThemeBackground(
                hDC, kToolbarSeparator, 0, CRect(rcRow.right, rcRow.top + 4, rcRow.right + 5, rcRow.bottom), nullptr);
        else
            m_themeToolbar.DrawThemeBackground(hDC, kToolbarSeparatorVert, 0,
                                               CRect(rcRow.left, rcControl.top - 6, rcRow.right, rcControl.top),
                                               nullptr);
    }
    else
    {
        if (bWrapped)
            m_themeToolbar.DrawThemeBackground(hDC, kToolbarSeparatorVert, 0,
                                               CRect(rcRow.left + 4, rcRow.top - 5, rcRow.right, rcRow.top), nullptr);
        else
            m_themeToolbar.DrawThemeBackground(
                hDC, kToolbarSeparator, 0, CRect(rcControl.left - 6, rcRow.top, rcControl.left, rcRow.bottom), nullptr);
    }
    return CSize(0, 0);
}

void CXTPNativeXPTheme::AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical)
{
    if (!IsThemeOpen())
    {
        CXTPDefaultTheme::AdjustExcludeRect(rc, pControl, bVertical);
        return;
    }
    if (!pControl->GetParent() || pControl->GetType() == xtpControlComboBox)
        return;
    // The negative height makes DeflateRect work both ways: 3 pixels come off left and right and 3
    // are added at top and bottom, so (10, 20, 60, 40) becomes (13, 17, 57, 43).
    if (XTPThemeDrawing::IsOnPopupBar(pControl))
        rc.DeflateRect(3, -3);
}

CSize CXTPNativeXPTheme::DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl,
                                            CXTPCommandBar* pBar, BOOL bDraw)
{
    // With a themed tool-bar class, these two buttons go straight to CXTPPaintManager and pass
    // over CXTPDefaultTheme's version.
    if ((controlType == xtpButtonHideFloating || controlType == xtpButtonExpandFloating) &&
        m_themeToolbar.IsAppThemed())
        return CXTPPaintManager::DrawSpecialControl(pDC, controlType, pControl, pBar, bDraw);
    return CXTPDefaultTheme::DrawSpecialControl(pDC, controlType, pControl, pBar, bDraw);
}
