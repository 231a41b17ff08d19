// CXTPVisualStudio2008Theme: the Whidbey look with the later environment's menus: a rounded,
// gradient popup selection in its own colours, a two-colour edge beside the icon column and wider
// item padding.
#pragma once

#include "toolkit/themes/XTPWhidbeyTheme.h"

class CXTPVisualStudio2008Theme : public CXTPWhidbeyTheme
{
public:
    CXTPVisualStudio2008Theme();

    void RefreshMetrics() override;
    XTPPaintTheme GetThemeType() const override { return xtpThemeVisualStudio2008; }

    COLORREF GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                               XTPBarType barType, XTPBarPosition barPosition) override;
    void DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                         XTPBarType barType, XTPBarPosition barPosition) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw = TRUE) override;
    void AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) override;
    CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;
    void FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;

    CXTPPaintManagerColorGradient m_grcPopupSelection;
    CXTPPaintManagerColor m_clrPopupSelectionBorder;
    CXTPPaintManagerColor m_clrPopupSelectionText;

protected:
    // The selected popup item: the popup-selection gradient inside a border with rounded corners.
    void DrawPopupSelection(CDC* pDC, CRect rc);
    // The hot menu-bar item: a light outline, a frame with softened corners, the selection inside.
    void DrawMenuBarSelection(CDC* pDC, CRect rc, BOOL bPopuped);
};
