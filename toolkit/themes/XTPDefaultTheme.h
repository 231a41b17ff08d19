// CXTPDefaultTheme: the classic look of the command bars. Grey bars with raised and sunken 3-D
// frames in the system's button colours, a solid highlight behind the selected menu item, a 0x55/0xAA
// dither of button face and highlight for checked buttons, and embossed disabled icons. The theme
// factory makes it for xtpThemeDefault and every theme value without a constructor of its own.
#pragma once

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"

class CXTPDefaultTheme : public CXTPPaintManager
{
public:
    CXTPDefaultTheme();
    ~CXTPDefaultTheme() override;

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
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl, CXTPCommandBar* pBar,
                             BOOL bDraw) override;
    CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) override;
    void DrawPopupBarResizeGripper(CDC* pDC, CRect rcGripper, int nType) override;
    void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected, BOOL bPressed,
                          BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage) override;
    CSize DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    XTPPaintTheme GetThemeType() const override { return xtpThemeDefault; }
    CSize GetPopupBarImageSize(CXTPCommandBar* pBar) override;

    // The frame of an edit's or combo box's text field.
    virtual void DrawEditFieldFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected);
    // The drop-down button of a combo box.
    virtual void DrawComboDropDownButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPopuped);
    // The spin buttons of an edit (the 18-pixel strip at its right); its pressed state 4 is the upper
    // button, 5 the lower.
    virtual void DrawEditSpinButtons(CDC* pDC, CXTPControl* pControl);
};
