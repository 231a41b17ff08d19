// CXTPNativeXPTheme: the command bars drawn with the system's visual styles, so that tool bars,
// menus, combo boxes and spin buttons look like the system's own controls. Each operation falls back
// to the classic look of CXTPDefaultTheme when the visual-style classes it needs are not themed.
#pragma once

#include "toolkit/themes/XTPDefaultTheme.h"

class CXTPNativeXPTheme : public CXTPDefaultTheme
{
public:
    CXTPNativeXPTheme();
    ~CXTPNativeXPTheme() override;

    void DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override;
    void DrawControlEntry(CDC* pDC, CXTPControl* pControl) override;
    COLORREF GetControlTextColor(CXTPControl* pControl) override;
    COLORREF GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                               XTPBarType barType, XTPBarPosition barPosition) override;
    void DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                         XTPBarType barType, XTPBarPosition barPosition) override;
    CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw = TRUE) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw = TRUE) override;
    void AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) override;
    void FillDockBar(CDC* pDC, CXTPDockBar* pDockBar) override;
    void RefreshMetrics() override;
    CSize DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl, CXTPCommandBar* pBar,
                             BOOL bDraw) override;
    CSize DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    void FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    XTPPaintTheme GetThemeType() const override { return xtpThemeNativeXP; }
    void DrawMenuCheckMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override;
    void DrawMenuRadioMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override;
    int GetPopupBarGripperWidth(CXTPCommandBar* pBar) override;
    void DrawEditFieldFrame(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected) override;
    void DrawComboDropDownButton(CDC* pDC, CRect rc, BOOL bEnabled, BOOL bSelected, BOOL bPopuped) override;
    void DrawEditSpinButtons(CDC* pDC, CXTPControl* pControl) override;

    // Both the rebar and the tool-bar classes are themed.
    BOOL IsThemeOpen();
    // The rebar background behind pWnd; with a frame window, the part of the frame's background that
    // pWnd covers, so that neighbouring windows show one continuous background.
    void FillRebarBackground(CDC* pDC, CWnd* pWnd, CWnd* pFrame);

    CXTPWinThemeWrapper m_themeRebar{TRUE};
    CXTPWinThemeWrapper m_themeToolbar{TRUE};
    CXTPWinThemeWrapper m_themeComboBox{TRUE};
    CXTPWinThemeWrapper m_themeWindow{TRUE};
    CXTPWinThemeWrapper m_themeSpin{TRUE};
    CXTPWinThemeWrapper m_themeMenu{TRUE};
    COLORREF m_clrEdgeShadowColor = 0;
    COLORREF m_clrEdgeHighLightColor = 0;
    BOOL m_bFlatMenus = TRUE;

private:
    // Whether a plain popup on this flat menu bar is drawn with the system's menu-bar highlight.
    BOOL IsFlatMenuBarPopup(CXTPControl* pControl);
};
