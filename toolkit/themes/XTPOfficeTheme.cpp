#include "toolkit/themes/XTPOfficeTheme.h"

CXTPOfficeTheme::CXTPOfficeTheme() {}

CXTPOfficeTheme::~CXTPOfficeTheme() = default;

CSize CXTPOfficeTheme::DrawPopupBarControl(CDC* /*pDC*/, CXTPControl* /*pControl*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

void CXTPOfficeTheme::DrawSplitButtonFrame(CDC* /*pDC*/, CXTPControl* /*pControl*/, CRect /*rc*/) {}

CSize CXTPOfficeTheme::DrawComboBox(CDC* /*pDC*/, CXTPControl* /*pControl*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CSize CXTPOfficeTheme::DrawEdit(CDC* /*pDC*/, CXTPControl* /*pControl*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CSize CXTPOfficeTheme::DrawListBoxControl(CDC* /*pDC*/, CXTPControl* /*pControl*/, CRect /*rc*/, BOOL /*bSelected*/,
                                          BOOL /*bDraw*/, CXTPCommandBars* /*pCommandBars*/)
{
    return CSize(0, 0);
}

void CXTPOfficeTheme::FillCommandBar(CDC* /*pDC*/, CXTPCommandBar* /*pBar*/) {}

COLORREF CXTPOfficeTheme::GetStateTextColor(BOOL /*bSelected*/, BOOL /*bPressed*/, BOOL /*bEnabled*/, BOOL /*bChecked*/,
                                            BOOL /*bPopuped*/, XTPBarType /*barType*/, XTPBarPosition /*barPosition*/)
{
    return 0;
}

void CXTPOfficeTheme::DrawControlFace(CDC* /*pDC*/, CRect /*rc*/, BOOL /*bSelected*/, BOOL /*bPressed*/,
                                      BOOL /*bEnabled*/, BOOL /*bChecked*/, BOOL /*bPopuped*/, XTPBarType /*barType*/,
                                      XTPBarPosition /*barPosition*/)
{
}

CSize CXTPOfficeTheme::DrawCommandBarGripper(CDC* /*pDC*/, CXTPCommandBar* /*pBar*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CSize CXTPOfficeTheme::DrawCommandBarSeparator(CDC* /*pDC*/, CXTPCommandBar* /*pBar*/, CXTPControl* /*pControl*/,
                                               BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

void CXTPOfficeTheme::AdjustExcludeRect(CRect& /*rc*/, CXTPControl* /*pControl*/, BOOL /*bVertical*/) {}

void CXTPOfficeTheme::DrawStatusBarPaneBorder(CDC* /*pDC*/, CRect /*rc*/, CXTPStatusBarPane* /*pPane*/,
                                              BOOL /*bGripperPane*/)
{
}

void CXTPOfficeTheme::DrawStatusBarPaneSeparator(CDC* /*pDC*/, CRect /*rc*/, CXTPStatusBarPane* /*pPane*/) {}

CSize CXTPOfficeTheme::DrawTearOffGripper(CDC* /*pDC*/, CRect /*rcGripper*/, BOOL /*bSelected*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

void CXTPOfficeTheme::DrawPopupBarResizeGripper(CDC* /*pDC*/, CRect /*rcGripper*/, int /*nType*/) {}

void CXTPOfficeTheme::DrawControlImage(CDC* /*pDC*/, CPoint /*pt*/, CSize /*sz*/, CXTPImageManagerIcon* /*pImage*/,
                                       BOOL /*bSelected*/, BOOL /*bPressed*/, BOOL /*bEnabled*/, BOOL /*bChecked*/,
                                       BOOL /*bPopuped*/, BOOL /*bToolBarImage*/)
{
}

CSize CXTPOfficeTheme::DrawDialogBarGripper(CDC* /*pDC*/, CXTPCommandBar* /*pBar*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CSize CXTPOfficeTheme::DrawCheckBox(CDC* /*pDC*/, CRect /*rc*/, BOOL /*bDraw*/, BOOL /*bHot*/, BOOL /*bPressed*/,
                                    int /*nChecked*/, BOOL /*bEnabled*/)
{
    return CSize(0, 0);
}

CSize CXTPOfficeTheme::DrawRadioButton(CDC* /*pDC*/, CRect /*rc*/, BOOL /*bDraw*/, BOOL /*bHot*/, BOOL /*bPressed*/,
                                       int /*nChecked*/, BOOL /*bEnabled*/)
{
    return CSize(0, 0);
}

void CXTPOfficeTheme::FillPopupBarGripper(CDC* /*pDC*/, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/,
                                          BOOL /*bExpanded*/)
{
}

void CXTPOfficeTheme::DrawSplitButtonPopup(CDC* /*pDC*/, CXTPControl* /*pControl*/) {}

void CXTPOfficeTheme::DrawControlPopupGlyph(CDC* /*pDC*/, CXTPControl* /*pControl*/) {}

void CXTPOfficeTheme::FillPopupLabelEntry(CDC* /*pDC*/, CRect /*rc*/) {}

void CXTPOfficeTheme::FillPopupConnector(CDC* /*pDC*/, CXTPPopupBar* /*pPopupBar*/, COLORREF /*clr*/) {}
