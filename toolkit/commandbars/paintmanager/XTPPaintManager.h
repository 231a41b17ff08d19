// CXTPPaintManager: the drawing interface of every command bar and control. One virtual operation
// per drawn element, plus the metrics (fonts, control height, split-button widths, colours) the bars
// lay out with. The base draws what every theme shares (status bar, message bar, keyboard tips,
// check boxes, glyphs) and leaves the theme's faces pure.
//
// One paint manager is installed process-wide (XTPPaintManager()); bars and controls ask their
// owner for theirs and fall back to it. Themes are made only by CreateTheme, from a table of
// constructors per theme value that the themes fill at start-up (RegisterTheme): this layer never
// sees their classes.
//
// Colours: a table of 63 themable colours indexed by the toolkit's colour index; any value outside
// 0-62 where an index is expected is a literal RGB value and is used as it is.
//
// Fonts: the regular, bold and two vertical bar fonts are built together from one LOGFONT
// (SetFontIndirect); with the use-standard-font flag set, every font update rebuilds them from the
// system's menu font, raising small negative heights (-1 to -10) to -11. The small-caption,
// icon-title, bold icon-title and status fonts are rebuilt from the system's metrics for as long as
// the application has not replaced them. Once a LOGFONT naming the standard face ("Tahoma") was set,
// later standard fonts take that face where it is installed.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/commandbars/XTPCommandBarsDefines.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManagerFont.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPMeasureStamp.h"
#include "toolkit/common/drawing/XTPPaintManagerColor.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

#include <vector>

class CXTPCommandBar;
class CXTPCommandBars;
class CXTPCommandBarKeyboardTip;
class CXTPControl;
class CXTPControlGalleryPaintManager;
class CXTPDockBar;
class CXTPFramePaintManager;
class CXTPImageManagerIcon;
class CXTPMessageBar;
class CXTPMessageBarButton;
class CXTPProgressPaintManager;
class CXTPShadowManager;
class CXTPSliderPaintManager;
class CXTPStatusBar;
class CXTPStatusBarPane;
class CXTPStatusBarSwitchPane;

typedef BOOL(WINAPI* PFNSETLAYEREDWINDOWATTRIBUTES)(HWND, COLORREF, BYTE, DWORD);

class CXTPPaintManager : public CCmdTarget
{
public:
    // Makes a theme; a registration for one theme value stands for that value only, the one for
    // xtpThemeDefault also for every value without its own.
    typedef CXTPPaintManager* (*PFNCREATETHEME)();

    CXTPPaintManager();
    ~CXTPPaintManager() override;

    CXTPPaintManager(const CXTPPaintManager&) = delete;
    CXTPPaintManager& operator=(const CXTPPaintManager&) = delete;

    // ---- the installed theme and the factory ----

    // Registers (or, with null, removes) the constructor of a theme value.
    static void RegisterTheme(XTPPaintTheme theme, PFNCREATETHEME pfnCreate);
    // A new paint manager of the theme, holding one reference, with its theme member set to the
    // value passed. Never null: a value for which neither it nor xtpThemeDefault has a constructor
    // is a programming error (no start-up registered the themes) and aborts naming the value.
    static CXTPPaintManager* CreateTheme(XTPPaintTheme paintTheme);
    // Installs a new theme of that value (its theme member then holds the value).
    static void SetTheme(XTPPaintTheme paintTheme);
    // Installs pPaintManager, taking over the caller's reference, and refreshes its metrics. The
    // previous paint manager is released after the new one is in place; the installed one again,
    // or null, changes nothing.
    static void SetCustomTheme(CXTPPaintManager* pPaintManager);
    // Releases the installed paint manager; the next request makes a default one.
    static void ReleaseGlobal();

    static void StripMnemonics(CString& strClear);
    static BOOL FontExists(LPCTSTR lpszFaceName);

    XTPPaintTheme GetCurrentTheme() const { return m_themeCurrent; }

    // ---- colours ----

    // The table's colour for an index 0-62 (its custom value when set); any other value unchanged.
    COLORREF GetColor(int nIndex) const;
    // Standard values of several entries; indexes outside 0-62 are passed over. Custom values win.
    void SetColors(int nCount, const int* pIndexes, const COLORREF* pColors);
    // The table's entry for an index 0-62, null otherwise (to set custom values).
    CXTPPaintManagerColor* GetColorEntry(int nIndex);
    // The scheme the theme follows: 7 the colour manager's current one (0 with Luna colours
    // disabled), 6 the detected Windows theme, anything else as stored.
    XTPSystemTheme GetCurrentSystemTheme() const;
    void SetSystemTheme(XTPSystemTheme systemTheme) { m_systemTheme = systemTheme; }

    // ---- metrics ----

    CXTPFramePaintManager* GetFramePaintManager();
    CXTPControlGalleryPaintManager* GetGalleryPaintManager() const { return m_pGalleryPaintManager; }
    CXTPSliderPaintManager* GetSliderPaintManager() const { return m_pSliderPaintManager; }
    CXTPProgressPaintManager* GetProgressPaintManager() const { return m_pProgressPaintManager; }
    CXTPShadowManager* GetShadowManager() const { return m_pShadowManager; }

    // The row height of controls: at least 22.
    int GetControlHeight() const;
    // 16 (32 large) unless icons follow the control height.
    int GetAutoIconSize(BOOL bLarge) const;
    int GetLargeButtonCaptionHeight() const;
    // The control's own width and height where above 0, else the defaults; exchanged when vertical.
    CSize GetControlSize(CXTPControl* pControl, CSize sz, BOOL bVert) const;
    CSize GetControlIconSize(CXTPControl* pControl) const;

    // What a theme's drawing of an item on a popup bar starts from: its bar, its rectangle
    // (mirrored on a right-to-left bar), its kind and states, and the size of its icon.
    struct PopupControlState
    {
        CXTPCommandBar* pBar = nullptr;
        CRect rc;
        XTPControlType type = xtpControlError;
        BOOL bSelected = FALSE;
        BOOL bEnabled = FALSE;
        BOOL bChecked = FALSE;
        BOOL bPopuped = FALSE;
        CSize szIcon;
    };
    PopupControlState GetPopupControlState(CXTPControl* pControl);
    // The parts of a split button whose caption lies below its icon: the command (the icon) and the
    // drop-down (the caption's strip, at the left where the text runs vertically).
    void GetCaptionBelowSplitParts(CXTPControl* pControl, CRect rc, CRect& rcCommand, CRect& rcDropDown);
    // The text field of an edit or combo box: the control's rectangle without its label.
    static CRect GetEditFieldRect(CXTPControl* pControl);
    // Measures or draws a control through the theme's operation for its kind and bar.
    CSize DrawControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw = TRUE);

    // ---- fonts ----

    // Rebuilds the four bar fonts from lf (see the header) and stores the use-standard-font flag;
    // a null lf only stores the flag.
    void SetFontIndirect(LOGFONT* lf, BOOL bUseStandardFont = FALSE);
    CFont* GetRegularFont() { return &m_fontRegular; }
    CFont* GetRegularBoldFont() { return &m_fontRegularBold; }
    CFont* GetVerticalFont() { return &m_fontVert; }
    CFont* GetVerticalBoldFont() { return &m_fontVertBold; }
    CXTPPaintManagerFont* GetSmCaptionFont() { return &m_fontSmCaption; }
    CXTPPaintManagerFont* GetIconTitleFont() { return &m_fontIconTitle; }
    CXTPPaintManagerFont* GetIconTitleBoldFont() { return &m_fontIconTitleBold; }
    CXTPPaintManagerFont* GetStatusFont() { return &m_fontStatus; }

    // ---- drawing primitives ----

    void GradientFill(CDC* pDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc, BOOL bHorz,
                      LPCRECT lpRectClip = nullptr);
    void Draw3dRect(CDC* pDC, LPCRECT lpRect, int nTopLeft, int nBottomRight);
    void HorizontalLine(CDC* pDC, int x0, int y, int x1, COLORREF clr);
    void VerticalLine(CDC* pDC, int x, int y0, int y1, COLORREF clr);
    // Filled and outlined in one colour.
    void Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr);
    // Fill, then frame; -1 skips either, and a frame equal to the fill is not drawn.
    void Rectangle(CDC* pDC, LPCRECT lpRect, int nPen, int nBrush);
    void DrawLine(CDC* pDC, int x0, int y0, int x1, int y1, int nPen);
    void DrawLineCurrentPen(CDC* pDC, int x0, int y0, int x1, int y1);
    // Two one-pixel strokes around the rectangle's centre, the second one pixel lower.
    void DrawCheckMarkGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bLayoutRTL = FALSE);
    // A disc filling the rectangle, its edge blended into what lies below.
    void DrawSmoothCircle(CDC* pDC, CRect rc, COLORREF clr);
    // dst = a x (255 - w) + b x w, >> 8, per colour byte of width x height pixels; dst's fourth
    // byte is left as it was.
    static void BlendPixels(LPBYTE pDest, const BYTE* pA, int nWidth, int nHeight, const BYTE* pB, int nWeight);
    // Makes every pixel of the area opaque (alpha 255), for drawing on a glass frame.
    void SetOpaqueAlpha(CDC* pDC, CRect rc);

    // ---- the drawing operations: themes override ----

    // Controls (XTPPaintManagerControls.cpp). The base measures every control and draws its
    // captions, icons and marks; the faces are the theme's. A popup item's base draws its caption,
    // shortcut and description (themes draw the rest and call it); drawing returns 0 x 0 there and
    // for edits and combo boxes, whose base only measures and draws the label.
    virtual CSize DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
    virtual CSize DrawToolBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
    virtual void DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc) = 0;
    virtual CSize DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
    // Window colour for an enabled control (its own state, else its action's), else button face.
    virtual COLORREF GetControlEditBackColor(CXTPControl* pControl);
    virtual CSize DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
    // The face of the control in its state.
    virtual void DrawControlEntry(CDC* pDC, CXTPControl* pControl);
    // The state text colour of the control (check boxes and radio buttons on bars that are not
    // popups, and split buttons, pass their own state).
    virtual COLORREF GetControlTextColor(CXTPControl* pControl);
    // Draws (or, without bDraw, measures with DT_CALCRECT) one caption as one line; a disabled
    // caption that is not selected is embossed first in the light colour when that is on.
    virtual CSize DrawControlText(CDC* pDC, LPCTSTR lpszCaption, CRect rc, UINT nFormat, BOOL bDraw, BOOL bSelected,
                                  BOOL bEnabled);
    // A control's caption: its mnemonics shown or stripped by the keyboard-cue rule, composited on
    // a glass caption, else DrawControlText in the control's state.
    CSize DrawControlCaption(CDC* pDC, CXTPControl* pControl, CString strCaption, CRect rc, UINT nFormat, BOOL bDraw);
    // The part of a split control that executes its command.
    virtual CRect GetSplitButtonCommandRect(CXTPControl* pControl);
    // The icon column of a popup bar; 0 for other bars.
    virtual int GetPopupBarGripperWidth(CXTPCommandBar* pBar);
    // The image box of a popup item.
    virtual CSize GetPopupBarImageSize(CXTPCommandBar* pBar);
    // Two lines for a large button's caption: cut at the blank nearest the middle (the left one
    // first); the whole caption in the first when it has none to cut at.
    static void SplitCaption(const CString& strCaption, CString& strLine1, CString& strLine2);
    // The caption area of a large button: one or two lines and the drop-down glyph of popups.
    virtual CSize DrawLargeButtonCaption(CDC* pDC, CXTPControl* pControl, CRect rcCaption, BOOL bDraw, BOOL bVert);
    // The bars' own buttons: the tool bar's expand button, the popup bar's expand button, the tool
    // bar's hide button and a drop-down arrow button.
    virtual CSize DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl,
                                     CXTPCommandBar* pBar, BOOL bDraw);
    // Text on a glass caption: drawn by the "GLOBALS" visual style into a copy of what lies below,
    // then copied back; plain text when the style is not there.
    void DrawTextComposited(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, COLORREF clrText);
    virtual CSize DrawListBoxControl(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bSelected, BOOL bDraw,
                                     CXTPCommandBars* pCommandBars) = 0;
    virtual void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) = 0;
    virtual COLORREF GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                       XTPBarType barType, XTPBarPosition barPosition) = 0;
    virtual void DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                 BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition) = 0;
    // The caption band of a floating bar (the part every theme draws for one); its size.
    virtual CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw = TRUE);
    virtual CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw = TRUE) = 0;
    virtual void AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) = 0;

    // Status bar and message bar.
    virtual void DrawStatusBarPane(CDC* pDC, CXTPStatusBarPane* pPane);
    virtual void DrawStatusBarPaneButton(CDC* pDC, CXTPStatusBarPane* pPane);
    // Without a DC only sets each switch's width (18) and returns the pane's width.
    virtual int DrawStatusBarSwitchPane(CDC* pDC, CRect rcItem, CXTPStatusBarSwitchPane* pPane);
    virtual void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane);
    virtual void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane);
    virtual void DrawStatusBarGripper(CDC* pDC, CRect rcClient);
    virtual void FillDockBar(CDC* pDC, CXTPDockBar* pDockBar);
    virtual void FillMessageBar(CDC* pDC, CXTPMessageBar* pBar);
    virtual void DrawMessageBarButton(CDC* pDC, CXTPMessageBarButton* pButton);
    virtual void FillStatusBar(CDC* pDC, CXTPStatusBar* pBar);

    // Fonts, colours, the visual styles and the sub paint managers, after installation and on
    // every system change the bars forward.
    virtual void RefreshMetrics();

    // A measure stamp (toolkit/common/drawing/XTPMeasureStamp.h) that changes whenever a font or a
    // metric that measuring controls reads may have changed: the fonts rebuilt (RefreshMetrics,
    // UpdateFonts, SetFontIndirect), or one of the public metrics GetMeasureFields lists set since
    // the last call. Sizes measured under it hold while it stays.
    ULONGLONG GetMeasureStamp();

    virtual CRect GetCommandBarBorders(CXTPCommandBar* pBar);
    virtual CSize DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw) = 0;
    virtual void DrawPopupBarResizeGripper(CDC* pDC, CRect rcGripper, int nType) = 0;
    virtual void DrawControlImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage, BOOL bSelected,
                                  BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, BOOL bToolBarImage) = 0;
    virtual CSize DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) = 0;
    virtual void SetCommandBarRegion(CXTPCommandBar* pBar);
    // Plays a popup's appearance on pDestDC (the window) from pPictureDC (the popup as drawn) over
    // pBackgroundDC (the screen under it), both sz large: 2 unfolds, 3 slides, 4 fades.
    virtual void AnimateFade(CDC* pDestDC, CDC* pPictureDC, CDC* pBackgroundDC, CSize sz, int nType);
    // Reveals the rows an expanded popup gained (below the old picture's height) step by step.
    virtual void AnimateUnfold(CDC* pDestDC, CDC* pOldDC, CSize szOld, CDC* pNewDC, CSize szNew, int nType);
    // 13 x 13 marks; check state 0 clear, 1 checked, 2 indeterminate.
    virtual CSize DrawCheckBox(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked, BOOL bEnabled);
    virtual CSize DrawRadioButton(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                                  BOOL bEnabled);
    virtual void FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded);
    virtual XTPPaintTheme GetThemeType() const = 0;

    virtual CFont* GetControlFont(CXTPControl* pControl);
    virtual CFont* GetCommandBarFont(CXTPCommandBar* pBar);
    // 1 vertical, 2 horizontal.
    virtual int GetTextOrientation(CXTPControl* pControl);
    virtual void UpdateFonts();
    virtual void RefreshStandardColors();

    // The check and radio marks of a checked popup item without an image, in the colour the item
    // chose; themes that draw the marks from images pick the image state by bEnabled.
    virtual void DrawMenuCheckMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled);
    virtual void DrawMenuRadioMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled);
    virtual void DrawComboExpandMark(CDC* pDC, CRect rc, COLORREF clr);
    virtual void DrawDropDownGlyph(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped,
                                   BOOL bEnabled, BOOL bVert);
    virtual void AdjustRightToLeftRect(CRect& rc);
    virtual void FillWorkspace(CDC* pDC, CRect rcClient);
    // With bSetRegion the base draws nothing (a theme may shape the tip's window).
    virtual void DrawKeyboardTip(CDC* pDC, CXTPCommandBarKeyboardTip* pTip, BOOL bSetRegion);
    virtual BOOL IsFlatCommandBar(CXTPCommandBar* pBar);

    // ---- members the themes and bars set and read ----

    COLORREF m_clrStatusTextColor = 0;
    COLORREF m_clrMessageBarText = 0; // the info text colour
    CXTPPaintManagerColorGradient m_grcDisabledIcon;
    CXTPPaintManagerColor m_clrFloatingCaption;     // the shadow colour
    CXTPPaintManagerColor m_clrFloatingCaptionText; // the light colour

    BOOL m_bThickCheckMark = FALSE;
    BOOL m_bShowShadow = TRUE;
    BOOL m_bThemedStatusBar = FALSE;
    BOOL m_bThemedCheckBoxes = FALSE;
    BOOL m_bClearTypeTextQuality = FALSE;
    BOOL m_bUseResourceCharset = FALSE; // fonts take the resource language's character set
    BOOL m_bFlatToolBar = FALSE;
    BOOL m_bFlatMenuBar = FALSE;
    int m_nPopupBarTextPadding = 4;
    int m_nFurtherSetting[2] = {0, 0}; // read by themes of their own
    BOOL m_bEnableCaptionSpacing = FALSE;
    BOOL m_bShowLabelIconColumn = TRUE;
    BOOL m_bSplitLargeCaption = TRUE;

    int m_nSplitButtonDropDownWidth = 11;
    int m_nSplitButtonPopupWidth = 20;
    BOOL m_bAutoResizeIcons = FALSE;
    int m_nFurtherValue = 20; // read by themes of their own

    PFNSETLAYEREDWINDOWATTRIBUTES m_pfnSetLayeredWindowAttributes = nullptr;
    CRect m_rcPopupBarBorder;

    BOOL m_bForceStandardFace = FALSE;
    CString m_strStandardFace;

    int m_nControlHeight = 0;      // text height of the regular font + 6
    int m_nFixedControlHeight = 0; // above 0: the height of every control row
    BOOL m_bUseStandardFont = TRUE;
    BOOL m_bEmbossedDisabledText = TRUE;

    CXTPWinThemeWrapper m_themeStatusBar;
    CXTPWinThemeWrapper m_themeButton;

    BOOL m_bFadedIcons = FALSE;
    BOOL m_bUseDisabledIcons = FALSE;
    BOOL m_bIconShadow = FALSE;
    BOOL m_bAutoDisabledIcons = FALSE;
    BOOL m_bPopupFullRowHighlight = FALSE;
    int m_nPopupTextColor = 0;

    // Every bar painted by this paint manager cross-fades its redraws (as with the bar's own switch).
    BOOL m_bEnableAnimation = FALSE;
    int m_nAnimationSteps = 10;
    int m_nAnimationTime = 100; // ms
    // -1: captions show their mnemonics as the bar says; 0 or 1 forces them off or on.
    int m_nKeyboardCues = -1;

protected:
    XTPPaintTheme m_themeCurrent = xtpThemeDefault;

    CXTPPaintManagerFont m_fontSmCaption;
    CXTPPaintManagerFont m_fontIconTitle;
    CXTPPaintManagerFont m_fontIconTitleBold;
    CXTPPaintManagerFont m_fontStatus;
    CFont m_fontRegular;
    CFont m_fontRegularBold;
    CFont m_fontVert;
    CFont m_fontVertBold;

    CXTPControlGalleryPaintManager* m_pGalleryPaintManager = nullptr;
    CXTPSliderPaintManager* m_pSliderPaintManager = nullptr;
    CXTPProgressPaintManager* m_pProgressPaintManager = nullptr;
    CXTPFramePaintManager* m_pFramePaintManager = nullptr;

    CXTPPaintManagerColor m_arrColor[XTP_COLOR_COUNT];
    XTPSystemTheme m_systemTheme = xtpSystemThemeDefault;
    CXTPShadowManager* m_pShadowManager = nullptr;

protected:
    // The public metrics that measuring controls reads; a theme with metrics of its own adds them.
    virtual void GetMeasureFields(std::vector<int>& arrFields) const;
    // The fonts or metrics changed: sizes measured before no longer hold.
    void OnMeasuresChanged() { m_nMeasureStamp = XTPNewMeasureStamp(); }

    // Draws a switch's icon, or a pane's, centred in rc.
    void DrawStatusBarIcon(CDC* pDC, CXTPStatusBar* pStatusBar, UINT nIconId, CRect rc, int nState, BOOL bCenter);

private:
    // The parts of DrawToolBarControl (XTPPaintManagerControls.cpp), each over the control's state
    // as DrawToolBarControl reads it once. Each measures, and draws when the state says so.
    struct ToolBarControl;
    CSize DrawToolBarCheckMark(const ToolBarControl& c);
    CSize DrawToolBarLargeButton(const ToolBarControl& c);
    CSize DrawToolBarCaptionBelow(const ToolBarControl& c);
    CSize DrawToolBarCaptionBeside(const ToolBarControl& c);
    CSize DrawToolBarDropDown(const ToolBarControl& c);
    CSize MeasureToolBarCaptionBeside(const ToolBarControl& c, int nExtra);
    void DrawToolBarIconAndCaption(const ToolBarControl& c, CRect rcPart, int nTrail);
    void DrawToolBarIcon(const ToolBarControl& c, CPoint pt);

    ULONGLONG m_nMeasureStamp = XTPNewMeasureStamp();
    std::vector<int> m_arrMeasureFields; // GetMeasureFields as last stamped
};

// The installed paint manager, made with the default theme on first request.
CXTPPaintManager* XTPPaintManager();

// Whether the control shows its icon beside an edit or combo field: in popup bars whenever it has
// one, elsewhere only in the icon styles.
BOOL XTPControlShowsImage(CXTPControl* pControl);
// Whether the rectangle meets the caption of a ribbon bar whose frame shows as glass (desktop
// composition on); such areas are drawn with opaque alpha.
BOOL XTPIsRectInRibbonCaption(CXTPCommandBar* pBar, CRect rc);
// The same for the control's rectangle on its bar.
BOOL XTPIsControlInRibbonCaption(CXTPControl* pControl);
