#include "toolkit/themes/XTPDefaultTheme.h"

CXTPDefaultTheme::CXTPDefaultTheme() {}

CXTPDefaultTheme::~CXTPDefaultTheme() = default;

CSize CXTPDefaultTheme::DrawPopupBarControl(CDC* /*pDC*/, CXTPControl* /*pControl*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

void CXTPDefaultTheme::DrawSplitButtonFrame(CDC* /*pDC*/, CXTPControl* /*pControl*/, CRect /*rc*/) {}

CSize CXTPDefaultTheme::DrawComboBox(CDC* /*pDC*/, CXTPControl* /*pControl*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CSize CXTPDefaultTheme::DrawEdit(CDC* /*pDC*/, CXTPControl* /*pControl*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CSize CXTPDefaultTheme::DrawListBoxControl(CDC* /*pDC*/, CXTPControl* /*pControl*/, CRect /*rc*/, BOOL /*bSelected*/,
                                           BOOL /*bDraw*/, CXTPCommandBars* /*pCommandBars*/)
{
    return CSize(0, 0);
}

void CXTPDefaultTheme::FillCommandBar(CDC* /*pDC*/, CXTPCommandBar* /*pBar*/) {}

COLORREF CXTPDefaultTheme::GetStateTextColor(BOOL /*bSelected*/, BOOL /*bPressed*/, BOOL /*bEnabled*/,
                                             BOOL /*bChecked*/, BOOL /*bPopuped*/, XTPBarType /*barType*/,
                                             XTPBarPosition /*barPosition*/)
{
    return 0;
}

void CXTPDefaultTheme::DrawControlFace(CDC* /*pDC*/, CRect /*rc*/, BOOL /*bSelected*/, BOOL /*bPressed*/,
                                       BOOL /*bEnabled*/, BOOL /*bChecked*/, BOOL /*bPopuped*/, XTPBarType /*barType*/,
                                       XTPBarPosition /*barPosition*/)
{
}

CSize CXTPDefaultTheme::DrawCommandBarGripper(CDC* /*pDC*/, CXTPCommandBar* /*pBar*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CSize CXTPDefaultTheme::DrawCommandBarSeparator(CDC* /*pDC*/, CXTPCommandBar* /*pBar*/, CXTPControl* /*pControl*/,
                                                BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

void CXTPDefaultTheme::AdjustExcludeRect(CRect& /*rc*/, CXTPControl* /*pControl*/, BOOL /*bVertical*/) {}

void CXTPDefaultTheme::RefreshMetrics() {}

CSize CXTPDefaultTheme::DrawSpecialControl(CDC* /*pDC*/, XTPSpecialControl /*controlType*/, CXTPControl* /*pControl*/,
                                           CXTPCommandBar* /*pBar*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CRect CXTPDefaultTheme::GetCommandBarBorders(CXTPCommandBar* /*pBar*/)
{
    return CRect(0, 0, 0, 0);
}

CSize CXTPDefaultTheme::DrawTearOffGripper(CDC* /*pDC*/, CRect /*rcGripper*/, BOOL /*bSelected*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

void CXTPDefaultTheme::DrawPopupBarResizeGripper(CDC* /*pDC*/, CRect /*rcGripper*/, int /*nType*/) {}

void CXTPDefaultTheme::DrawControlImage(CDC* /*pDC*/, CPoint /*pt*/, CSize /*sz*/, CXTPImageManagerIcon* /*pImage*/,
                                        BOOL /*bSelected*/, BOOL /*bPressed*/, BOOL /*bEnabled*/, BOOL /*bChecked*/,
                                        BOOL /*bPopuped*/, BOOL /*bToolBarImage*/)
{
}

CSize CXTPDefaultTheme::DrawDialogBarGripper(CDC* /*pDC*/, CXTPCommandBar* /*pBar*/, BOOL /*bDraw*/)
{
    return CSize(0, 0);
}

CSize CXTPDefaultTheme::GetPopupBarImageSize(CXTPCommandBar* /*pBar*/)
{
    return CSize(0, 0);
}

void CXTPDefaultTheme::DrawEditFieldFrame(CDC* /*pDC*/, CRect /*rc*/, BOOL /*bEnabled*/, BOOL /*bSelected*/) {}

void CXTPDefaultTheme::DrawComboDropDownButton(CDC* /*pDC*/, CRect /*rc*/, BOOL /*bEnabled*/, BOOL /*bSelected*/,
                                               BOOL /*bPopuped*/)
{
}

void CXTPDefaultTheme::DrawEditSpinButtons(CDC* /*pDC*/, CXTPControl* /*pControl*/) {}
