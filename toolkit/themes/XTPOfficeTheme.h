// CXTPOfficeTheme: the flat office look of the command bars. Bars without 3-D edges, a light icon
// column in menus, selected and checked states as a one-pixel frame around a tinted fill, dotted
// grippers, popup menus joined to the control that opened them, and icons faded when idle and raised
// over their shadow when hot. Made for xtpThemeOffice; the base of the Office 2003 family.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"

class CXTPPopupBar;

class CXTPOfficeTheme : public CXTPPaintManager
{
public:
    CXTPOfficeTheme();
    ~CXTPOfficeTheme() override;

    CSize DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    void DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    CSize DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    CSize DrawListBoxControl(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                             CXTPCommandBars* pCommandBars) override;
    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override;
    COLORREF GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                               XTPBarType barType, XTPBarPosition barPosition) override;
    void DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                         XTPBarType barType, XTPBarPosition barPosition) override;
    CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw = TRUE) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw = TRUE) override;
    void AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) override;
    void DrawPopupBarResizeGripper(CDC* pDC, CRect rcGripper, int nType) override;
    void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                          BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage) override;
    CSize DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    CSize DrawCheckBox(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked, BOOL bEnabled) override;
    CSize DrawRadioButton(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                          BOOL bEnabled) override;
    void FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    XTPPaintTheme GetThemeType() const override { return xtpThemeOffice; }

    // The drop-down part of a split popup item.
    virtual void DrawSplitButtonPopup(CDC* pDC, CXTPControl* pControl);
    // The sub-menu arrow of a popup item.
    virtual void DrawControlPopupGlyph(CDC* pDC, CXTPControl* pControl);
    // The background of a label item on a popup bar.
    virtual void FillPopupLabelEntry(CDC* pDC, CRect rc);

    // Joins a popup bar to the control that opened it: where the control (on a bar that is not a
    // popup) overlaps the popup's window, that strip, one pixel in, takes the colour.
    void FillPopupConnector(CDC* pDC, CXTPPopupBar* pPopupBar, COLORREF clr);
};
