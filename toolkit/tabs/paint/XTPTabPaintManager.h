// How the tab managers attached to it look and are laid out: position, layout style, fonts,
// margins, icon size, caption options and tab widths. It owns one appearance set (shapes and
// metrics, XTPTabAppearanceSet.h) and one colour set (XTPTabColorSet.h) and holds the layout and
// drawing the sets call back into.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/tabs/manager/XTPTabManager.h"

// Appearance ids of SetAppearance.
enum XTPTabAppearanceStyle
{
    xtpTabAppearancePropertyPage = 0,
    xtpTabAppearancePropertyPageSelected = 1,
    xtpTabAppearancePropertyPageFlat = 2,
    xtpTabAppearancePropertyPage2003 = 3,
    xtpTabAppearanceStateButtons = 4,
    xtpTabAppearanceVisualStudio = 5,
    xtpTabAppearanceFlat = 6,
    xtpTabAppearanceExcel = 7,
    xtpTabAppearanceVisio = 8,
    xtpTabAppearanceVisualStudio2005 = 9,
    xtpTabAppearancePropertyPage2007 = 10,
    xtpTabAppearancePropertyPageAccess2007 = 11,
};

// Colour ids of SetColor (bit values, so that a set of them fits a word).
enum XTPTabColorStyle
{
    xtpTabColorDefault = 1,
    xtpTabColorVisualStudio = 2,
    xtpTabColorOffice2003 = 4,
    xtpTabColorWinXP = 8,
    xtpTabColorWhidbey = 16,
    xtpTabColorOffice2007 = 32,
    xtpTabColorVisualStudio2008 = 64,
    xtpTabColorAccess2007 = 128,
};

// How the client area is framed.
enum XTPTabClientFrame
{
    xtpTabFrameBorder = 0,
    xtpTabFrameSingleLine = 1,
    xtpTabFrameNone = 2,
};

// When tabs get a tooltip.
enum XTPTabToolTipBehaviour
{
    xtpTabToolTipNever = 0,
    xtpTabToolTipAlways = 1,
    xtpTabToolTipShrinkedOnly = 2,
};

// A colour of a colour set that has no value (the gradient rule draws a checkerboard for it).
constexpr COLORREF XTP_TABCOLOR_NONE = (COLORREF)-2;

class CXTPTabPaintManager : public CCmdTarget
{
public:
    class CAppearanceSet;
    class CAppearanceSetPropertyPage;
    class CAppearanceSetPropertyPageSelected;
    class CAppearanceSetFlat;
    class CAppearanceSetPropertyPageFlat;
    class CAppearanceSetPropertyPage2003;
    class CAppearanceSetStateButtons;
    class CAppearanceSetVisualStudio;
    class CAppearanceSetExcel;
    class CAppearanceSetVisio;
    class CAppearanceSetVisualStudio2005;
    class CAppearanceSetPropertyPage2007;
    class CAppearanceSetPropertyPageAccess2007;
    class CColorSet;
    class CColorSetDefault;
    class CColorSetVisualStudio;
    class CColorSetOffice2003;
    class CColorSetWinXP;
    class CColorSetWhidbey;
    class CColorSetVisualStudio2008;
    class CColorSetOffice2007;
    class CColorSetAccess2007;

    CXTPTabPaintManager();
    ~CXTPTabPaintManager() override;

    virtual void DrawTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    virtual void AdjustClientRect(CXTPTabManager* pTabManager, CRect& rcClient);
    virtual void RepositionTabControl(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClient);
    virtual void DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton, CRect& rc);
    // Draws one tab's icon and caption (bDraw), or answers the length the tab wants.
    virtual int DrawItemIconAndText(CDC* pDC, CXTPTabManagerItem* pItem, CRect rcItem, BOOL bDraw);
    virtual void RefreshMetrics();
    virtual void OnSettingChanged();
    virtual void DrawFocusRect(CDC* pDC, CXTPTabManagerItem* pItem, CRect rcItem);

    CAppearanceSet* SetAppearance(XTPTabAppearanceStyle tabAppearance);
    CAppearanceSet* SetAppearanceSet(CAppearanceSet* pAppearanceSet);
    CColorSet* SetColor(XTPTabColorStyle tabColor);
    CColorSet* SetColorSet(CColorSet* pColorSet);
    XTPTabAppearanceStyle GetAppearance() const { return m_tabAppearance; }
    XTPTabColorStyle GetColor() const { return m_tabColor; }
    CAppearanceSet* GetAppearanceSet() const { return m_pAppearanceSet; }
    CColorSet* GetColorSet() const { return m_pColorSet; }

    void SetFontIndirect(LOGFONT* pLogFont, BOOL bUseStandardFont = FALSE);
    CFont* GetFont(BOOL bVertical = FALSE) { return bVertical ? &m_fntVerticalNormal : &m_fntNormal; }
    CFont* GetBoldFont(BOOL bVertical = FALSE) { return bVertical ? &m_fntVerticalBold : &m_fntBold; }

    void SetLayout(XTPTabLayoutStyle tabLayout);
    XTPTabLayoutStyle GetLayout() const { return m_tabLayout; }
    void SetPosition(XTPTabPosition tabPosition);
    XTPTabPosition GetPosition() const { return m_tabPosition; }

    void AddAtom(CXTPTabManagerAtom* pAtom);
    void RemoveAtom(CXTPTabManagerAtom* pAtom);

    // The layouts the appearance sets call.
    void LayoutTabItems(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClient);
    void DrawTabControlCommon(CXTPTabManager* pTabManager, CDC* pDC, CRect rcControl);
    void EnsureVisible(CXTPTabManager* pTabManager, CXTPTabManagerItem* pItem);
    // The lengths of the tabs shrunk so that together they take nWidth at most.
    void ShrinkItemsToFit(CXTPTabManager* pTabManager, int nWidth);

    // Margins are given as for a row at the top and turned for the position.
    static void DeflateRectForPosition(CRect& rc, const CRect& rcMargin, XTPTabPosition position);
    static void InflateRectForPosition(CRect& rc, const CRect& rcMargin, XTPTabPosition position);
    // One-pixel lines; a colour without value (-1, or -2 in the colour sets) draws nothing.
    static void HorizontalLine(CDC* pDC, int x, int y, int nLength, COLORREF clr);
    static void VerticalLine(CDC* pDC, int x, int y, int nLength, COLORREF clr);
    // A 3-D rectangle of such lines: top and left in the first colour, bottom and right in the second.
    static void Draw3dRect(CDC* pDC, const CRect& rc, COLORREF clrTopLeft, COLORREF clrBottomRight);
    static BOOL HasValue(COLORREF clr) { return clr != (COLORREF)-1 && clr != XTP_TABCOLOR_NONE; }

    // The next automatic colour of a tab being added.
    COLORREF NextAutomaticColor();

    BOOL m_bHotTracking = FALSE;
    BOOL m_bShowIcons = TRUE;
    BOOL m_bBoldSelected = FALSE;
    BOOL m_bBoldNormal = FALSE;
    BOOL m_bDisableLunaColors = FALSE;
    BOOL m_bOneNoteColors = FALSE; // per-tab colours
    XTPTabClientFrame m_clientFrame = xtpTabFrameBorder;
    BOOL m_bStaticFrame = FALSE;
    CRect m_rcClientMargin{0, 0, 0, 0};
    CRect m_rcControlMargin{0, 0, 0, 0};
    CRect m_rcButtonMargin{0, 0, 0, 0};
    CRect m_rcButtonTextPadding{6, 0, 6, 0};
    BOOL m_bInvertGradient = FALSE;
    BOOL m_bFillBackground = TRUE;
    CSize m_szIcon{16, 16};
    BOOL m_bDrawTextPathEllipsis = FALSE; // the middle ellipsis
    BOOL m_bDrawTextEndEllipsis = TRUE;
    BOOL m_bDrawTextNoPrefix = TRUE;
    UINT m_nDrawTextFormat = DT_VCENTER;
    BOOL m_bDrawTextHidePrefix = FALSE;     // strips the '&' characters
    BOOL m_bMultiRowFixedSelection = FALSE; // keeps the selected tab's row where it is
    BOOL m_bMultiRowJustified = TRUE;       // balances and stretches the rows
    BOOL m_bDrawFocusRect = TRUE;
    int m_nItemExtraLength = 0;
    BOOL m_bSelectOnButtonDown = TRUE;
    BOOL m_bClearTypeTextQuality = FALSE;
    BOOL m_bRotateImageOnVerticalDraw = FALSE;
    BOOL m_bClipHeader = TRUE;
    CSize m_szNavigateButton{14, 15};
    BOOL m_bShowTabs = TRUE;
    int m_nMinTabWidth = 0;
    int m_nMaxTabWidth = 0;
    int m_nFixedTabWidth = 70;
    XTPTabToolTipBehaviour m_toolBehaviour = xtpTabToolTipShrinkedOnly;

protected:
    // The header cut from the appearance set's, with the navigate buttons placed at its far end.
    CRect GetHeaderRectWithButtons(CXTPTabManager* pTabManager, CRect rcHeader);
    void LayoutMultiRow(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClient);
    int ComputeRows(CXTPTabManager* pTabManager, CDC* pDC, int nWidth);
    BOOL BalanceRows(CXTPTabManager* pTabManager, int nWidth, int nRow, int nRemaining);
    void MeasureItems(CXTPTabManager* pTabManager, CDC* pDC, int nExtraLength);
    void DrawRow(CXTPTabManager* pTabManager, CDC* pDC, CRect rcClip, int nRow);
    void DrawCaption(CDC* pDC, CXTPTabManagerItem* pItem, CFont* pFont, CRect rcText, BOOL bVertical);
    // A mark-up caption, when the tab has one and the mark-up engine is there; FALSE otherwise.
    BOOL DrawMarkupCaption(CDC* pDC, CXTPTabManagerItem* pItem, CFont* pFont, CRect rcText);
    // The width of a tab's caption: its mark-up element's, or its text's in the font.
    int MeasureItemCaption(CDC* pDC, CXTPTabManagerItem* pItem, CFont* pFont);
    int MeasureCaption(CDC* pDC, CXTPTabManagerItem* pItem, CFont* pFont);
    static BOOL IsItemButtonShown(CXTPTabManagerItem* pItem, const CXTPTabManagerNavigateButton* pButton);
    void DrawTextPathEllipsis(CDC* pDC, const CString& strCaption, CRect rc, UINT uFormat);
    // The font a tab's caption is measured and drawn in.
    CFont* GetItemFont(CXTPTabManagerItem* pItem, BOOL bVertical);
    int MeasureWidestCaption(CXTPTabManager* pTabManager, CDC* pDC);
    // The lengths of a tab's own buttons along the row, plus their gap, when they count.
    int GetItemButtonsLength(CXTPTabManagerItem* pItem) const;
    void CreateFonts(LOGFONT* pLogFont);

    CAppearanceSet* m_pAppearanceSet = nullptr;
    CColorSet* m_pColorSet = nullptr;
    CArray<CXTPTabManagerAtom*, CXTPTabManagerAtom*> m_arrAtoms;
    XTPTabAppearanceStyle m_tabAppearance = xtpTabAppearancePropertyPage;
    XTPTabColorStyle m_tabColor = xtpTabColorDefault;
    XTPTabPosition m_tabPosition = xtpTabPositionTop;
    XTPTabLayoutStyle m_tabLayout = xtpTabLayoutAutoSize;
    CFont m_fntNormal;
    CFont m_fntBold;
    CFont m_fntVerticalNormal;
    CFont m_fntVerticalBold;
    BOOL m_bUseStandardFont = TRUE;
    int m_nItemColor = 0;
    int m_nBalanceBudget = 0; // calls BalanceRows may still make in this layout

    friend class CXTPTabManager;
};
