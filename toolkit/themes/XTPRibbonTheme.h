// CXTPRibbonTheme: the skinned look with the ribbon. Ordinary command-bar controls are restyled
// from the image set (button faces, menu items, check boxes, status bar, keyboard tips), and the
// ribbon's own pieces draw through the ribbon operations below, reading the pieces through the
// small interfaces of XTPRibbonPaintTargets.h. The theme owns the tab paint manager that draws the
// ribbon's tab row, with an appearance set and a colour set of its own.
#pragma once

#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabColorSet.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"
#include "toolkit/themes/XTPOffice2007Theme.h"
#include "toolkit/themes/XTPRibbonPaintTargets.h"

class CXTPRibbonTheme : public CXTPOffice2007Theme
{
public:
    // The tab row's look: flat property-page tabs drawn by the theme.
    class CRibbonAppearanceSet : public CXTPTabPaintManager::CAppearanceSetPropertyPageFlat
    {
    public:
        explicit CRibbonAppearanceSet(CXTPRibbonTheme* pTheme);
        // The theme's tab height + 1.
        int GetButtonHeight(const CXTPTabManager* pTabManager) override;
        // The tab through DrawRibbonTab, then its icon and caption.
        void DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem) override;

    private:
        CXTPRibbonTheme* m_pTheme;
    };

    // The tab row's colours: the Office 2003 set with the ribbon's text rule.
    class CRibbonColorSet : public CXTPTabPaintManager::CColorSetOffice2003
    {
    public:
        // Disabled, selected, hot or normal text; a minimised ribbon's selected tab is not
        // selected, and hot while its tab control is selected and active without an open popup.
        void SetTextColor(CDC* pDC, CXTPTabManagerItem* pItem) override;
    };

    CXTPRibbonTheme();
    ~CXTPRibbonTheme() override;

    XTPPaintTheme GetThemeType() const override { return xtpThemeRibbon; }
    void RefreshMetrics() override;
    void UpdateFonts() override;

    // ---- restyled command-bar operations ----

    // The two parts of a split button from the split images (see the band table in the source).
    void DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc) override;
    // The field and its drop-down button from the image set; measuring is the base rule.
    CSize DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    COLORREF GetControlEditBackColor(CXTPControl* pControl) override;
    // The field, its text and, when shown, the spin halves from the image set.
    CSize DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw) override;
    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override;
    COLORREF GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                               XTPBarType barType, XTPBarPosition barPosition) override;
    void DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                         XTPBarType barType, XTPBarPosition barPosition) override;
    CSize DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw) override;
    void AdjustExcludeRect(CRect& rc, CXTPControl* pControl, BOOL bVertical) override;
    void DrawStatusBarGripper(CDC* pDC, CRect rcClient) override;
    // Panes left of the divider index show the separator image at their right edge...
    void DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane) override;
    // ...and panes up to it at their left edge.
    void DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane) override;
    // The light part, the divider and the dark part, split before the first pane past the divider.
    void FillStatusBar(CDC* pDC, CXTPStatusBar* pBar) override;
    // Switches 19 pixels wide at the ends, 18 between; each a quarter of "STATUSBARSWITCHES".
    int DrawStatusBarSwitchPane(CDC* pDC, CRect rcItem, CXTPStatusBarSwitchPane* pPane) override;
    // Directly on a ribbon bar: the ribbon's text colours; elsewhere the base rule.
    COLORREF GetControlTextColor(CXTPControl* pControl) override;
    void DrawPopupBarResizeGripper(CDC* pDC, CRect rcGripper, int nType) override;
    void SetCommandBarRegion(CXTPCommandBar* pBar) override;
    CSize DrawCheckBox(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked, BOOL bEnabled) override;
    CSize DrawRadioButton(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                          BOOL bEnabled) override;
    void FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded) override;
    void DrawMenuCheckMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override;
    void DrawMenuRadioMark(CDC* pDC, CRect rc, COLORREF clr, BOOL bEnabled) override;
    void DrawDropDownGlyph(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped, BOOL bEnabled,
                           BOOL bVert) override;
    void DrawKeyboardTip(CDC* pDC, CXTPCommandBarKeyboardTip* pTip, BOOL bSetRegion) override;
    void DrawSplitButtonPopup(CDC* pDC, CXTPControl* pControl) override;
    void DrawControlPopupGlyph(CDC* pDC, CXTPControl* pControl) override;
    void FillPopupLabelEntry(CDC* pDC, CRect rc) override;
    // A button of a ribbon control group as its segment of the group's joined face.
    void DrawControlEntry(CDC* pDC, CXTPControl* pControl) override;
    // The tool bars' expand button from the image set; other special controls as the base draws them.
    CSize DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl, CXTPCommandBar* pBar,
                             BOOL bDraw) override;

    // ---- the ribbon operations ----

    // The groups area under a tab opened as a popup of a minimised ribbon.
    virtual void FillRibbonTabPopupBar(CDC* pDC, IXTPRibbonTabPaint* pTab, CRect rc);
    virtual void FillRibbonQuickAccessBar(CDC* pDC, IXTPRibbonBarPaint* pRibbonBar);
    virtual void DrawRibbonGroup(CDC* pDC, IXTPRibbonGroupPaint* pGroup);
    // A group's popup button (the button implements IXTPRibbonGroupPopupButtonPaint); measures
    // without bDraw.
    virtual CSize DrawRibbonGroupPopupButton(CDC* pDC, CXTPControl* pButton, BOOL bDraw);
    // The small button at the bottom right of a group's caption (15 x 14).
    virtual CSize DrawRibbonGroupOption(CDC* pDC, CXTPControl* pOption, BOOL bDraw);
    virtual void DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem);
    virtual void FillRibbonGroupPopupBar(CDC* pDC, IXTPRibbonGroupPaint* pGroup, CXTPCommandBar* pPopupBar);
    virtual void DrawRibbonFrameCaption(CDC* pDC, IXTPRibbonBarPaint* pRibbonBar, BOOL bActive);
    virtual void FillRibbonQuickAccessArea(CDC* pDC, IXTPRibbonBarPaint* pRibbonBar);
    virtual void DrawRibbonContextTabHeaders(CDC* pDC, IXTPRibbonBarPaint* pRibbonBar);
    // The orb in the caption's corner; a tool-bar button while the ribbon shows no caption or tab row.
    virtual void DrawRibbonSystemButton(CDC* pDC, CXTPControl* pButton);
    virtual void DrawRibbonQuickAccessButton(CDC* pDC, CXTPControl* pButton);
    virtual void DrawRibbonQuickAccessMoreButton(CDC* pDC, CXTPControl* pButton);
    virtual void DrawRibbonGroupsScrollButton(CDC* pDC, CXTPControl* pButton, BOOL bLeft);
    virtual void FillRibbonMorePopupBar(CDC* pDC, CXTPCommandBar* pBar);
    // A new tab paint manager in the ribbon's look; the caller owns it.
    virtual CXTPTabPaintManager* CreateTabPaintManager();

    // Fills the bar's client rectangle with the ribbon face colour.
    static void FillPopupToolBarClient(CDC* pDC, CXTPCommandBar* pBar);
    // The image-name spelling of a context colour: 1 "BLUE" ... 7 "ORANGE", "" for any other.
    static CString GetContextColorName(int nColor);

    CXTPTabPaintManager* GetTabPaintManager() const { return m_pTabPaintManager; }
    CFont* GetRibbonFont() { return &m_fontRibbon; }
    int GetTabHeight() const { return m_nTabHeight; }
    int GetGroupCaptionHeight() const { return m_nGroupCaptionHeight; }

    BOOL m_bHotTrackingGroups = TRUE;
    int m_nTabHeight = 23;
    int m_nButtonHeight = 22;    // a ribbon button row: max(menu-font height x 195 / 96, 22)
    int m_nCustomFontHeight = 0; // above 11: replaces the system's menu-font height
    int m_nGroupCaptionHeight = 17;
    COLORREF m_clrRibbonFace = (COLORREF)-1;
    COLORREF m_clrRibbonText = (COLORREF)-1;
    COLORREF m_clrRibbonGrayText = RGB(141, 141, 141);
    COLORREF m_clrGroupCaptionText = (COLORREF)-1;
    COLORREF m_clrEditBack = (COLORREF)-1;
    COLORREF m_clrMinimizedFrameEdgeHighLight = (COLORREF)-1;
    COLORREF m_clrMinimizedFrameEdgeShadow = (COLORREF)-1;
    CXTPPaintManagerColorGradient m_grcPopupIconColumn;

    // The base setting the theme clears at construction; nothing reads it.
    BOOL m_bClearedBaseFlag = TRUE;

protected:
    void GetMeasureFields(std::vector<int>& arrFields) const override;
    // Draws band nState of nCount of the named image over rc; FALSE when the set lacks it.
    BOOL DrawImage(CDC* pDC, LPCTSTR lpszImage, CRect rc, int nState, int nCount, CRect rcMargins,
                   COLORREF clrTransparent = (COLORREF)-1, BOOL bOpaqueAlpha = FALSE);
    // The image at its own size of one band, its top-left at pt.
    BOOL DrawImageAt(CDC* pDC, LPCTSTR lpszImage, CPoint pt, int nState, int nCount);
    // The size of one band of nCount, or 0 x 0 without the image.
    CSize GetImageBandSize(LPCTSTR lpszImage, int nCount) const;
    // Caption text on glass: white on a maximised frame, else glowing through the "WINDOW" visual
    // style in an off-screen buffer, or plain text without that style.
    void DrawCaptionGlowText(CDC* pDC, const CString& strText, CRect rcText, UINT nFormat, BOOL bActive,
                             BOOL bMaximized);
    // The two halves of an edit's spin buttons with their arrows.
    void DrawEditSpinButtons(CDC* pDC, CXTPControl* pControl);

    CXTPPaintManagerFont m_fontRibbon;
    CXTPTabPaintManager* m_pTabPaintManager = nullptr;
};

// Sets the window's region (without redraw) to the window less its four corner pixels.
void XTPSetCutCornerRegion(CWnd* pWnd);
