// CXTPOffice2003Theme: the Office look with gradients. Tool bars are shaded along their thickness
// and get rounded ends, dock bars and message bars are shaded across the window (the shade lines up
// across neighbouring bars), selections, pressed and checked faces are gradients, grippers are
// dotted, and the colours follow the visual-style colour scheme (blue, olive, silver; Royale and
// Aero take the blue table). The base of the Whidbey and Visual Studio 2008 themes.
#pragma once

#include "toolkit/themes/XTPOfficeTheme.h"

class CXTPDockBar;

class CXTPOffice2003Theme : public CXTPOfficeTheme
{
public:
    CXTPOffice2003Theme();
    ~CXTPOffice2003Theme() override;

    void RefreshMetrics() override;
    XTPPaintTheme GetThemeType() const override { return xtpThemeOffice2003; }

    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override;
    void DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                         XTPBarType barType, XTPBarPosition barPosition) override;
    CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw = TRUE) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw = TRUE) override;
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    void FillDockBar(CDC* pDC, CXTPDockBar* pDockBar) override;
    void FillMessageBar(CDC* pDC, CXTPMessageBar* pBar) override;
    CSize DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl, CXTPCommandBar* pBar,
                             BOOL bDraw) override;
    CRect GetCommandBarBorders(CXTPCommandBar* pBar) override;
    CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) override;
    CSize DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override;
    void FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;

    // Whether a floating bar gets rounded corners: never for flat bars, else when the bar keeps
    // any of its four alignment flags.
    virtual BOOL IsCommandBarRounded(CXTPCommandBar* pBar);

    // Repaints the popup expand button's 16 x 16 bubble from the bubble gradient.
    void RefreshBubbleImage();
    CImageList* GetBubbleImage() { return &m_ilBubble; }

    CXTPPaintManagerColorGradient m_grcDockBar;         // dock bars, message bars, behind tool bars
    CXTPPaintManagerColorGradient m_grcToolBar;         // the body of tool bars
    CXTPPaintManagerColorGradient m_grcExpandButton;    // the expand button of a docked tool bar
    CXTPPaintManagerColorGradient m_grcBubble;          // the popup expand button's bubble
    CXTPPaintManagerColorGradient m_grcIconColumn;      // icon column beside items shown by expanding
    CXTPPaintManagerColorGradient m_grcIconColumnPlain; // the ordinary icon column
    CXTPPaintManagerColorGradient m_grcPopuped;         // a control whose popup is open
    CXTPPaintManagerColor m_clrToolBarShadow;           // the line along a docked tool bar's outer edge
    CXTPPaintManagerColor m_clrStatusPaneBorder;
    CXTPPaintManagerColor m_clrTearOff;   // the unselected tear-off strip
    BOOL m_bLunaColors = FALSE;           // a scheme's table is in force
    BOOL m_bSingleLineSeparators = FALSE; // separators without their highlight line
    CXTPPaintManagerColorGradient m_grcChecked;
    CXTPPaintManagerColorGradient m_grcPressed;
    CXTPPaintManagerColorGradient m_grcSelected;

protected:
    // The selected, pressed and checked faces' standard orange.
    void SetOrangeGradients();
    // Fills rc (bar coordinates) with the dock-bar shade of a dock bar whose client area, in the
    // same coordinates, is rcDock; a dock bar of style bits 0x4100 is plain. Only rcClip is painted.
    void FillDockBarGradient(CDC* pDC, CRect rcDock, DWORD dwDockStyle, const CRect& rcClip);
    // The tool bar's body of a docked bar: shade, rounded ends and the shadow line.
    void FillDockedToolBar(CDC* pDC, CXTPCommandBar* pBar, BOOL bVert);
    // A line of colour 39 and, unless single-line separators are set, its highlight one pixel
    // further right (bVert) or down, one pixel shorter at the start.
    void DrawSeparatorLine(CDC* pDC, int x0, int y0, int nLength, BOOL bVert);
    CSize DrawToolBarExpandButton(CDC* pDC, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw);
    // The expand button's glyph (the chevrons of hidden controls too), first in the shadow colour one
    // pixel down and right, then in the glyph colour.
    void DrawToolBarExpandGlyph(CDC* pDC, CRect rc, BOOL bVert, BOOL bHidden, COLORREF clrShadow, COLORREF clrGlyph);
    // Whether a control of the bar is hidden because the bar wrapped.
    static BOOL HasWrappedControls(CXTPCommandBar* pBar);
    CSize DrawPopupExpandButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw);

    CImageList m_ilBubble;
};
