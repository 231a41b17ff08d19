// The looks of the classic tab control: the default theme (the common control's own painting, or
// visual styles for bottom and side tabs), Office XP (flat tabs) and Office 2003 (flat tabs with
// gradients). The theme manager's factory picks one by theme id.
#pragma once

#include "toolkit/common/drawing/XTPPaintManagerColor.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/common/drawing/XTThemeManager.h"

class CXTTabBase;
class CXTTcbItem;
class CXTTabCtrlButton;
class CXTTabCtrlButtons;

enum XTTabTheme
{
    xtTabThemeDefault = 0,
    xtTabThemeOfficeXP = 1,
    xtTabThemeOffice2003 = 2
};

class CXTTabBaseThemeFactory : public CXTThemeManagerStyleFactory
{
    DECLARE_DYNCREATE(CXTTabBaseThemeFactory)

public:
    CXTThemeManagerStyle* CreateTheme(int nTheme) override;
};

class CXTTabBaseTheme : public CXTThemeManagerStyle
{
public:
    explicit CXTTabBaseTheme(int nTheme = xtTabThemeDefault);

    void RefreshMetrics() override;
    virtual void DrawTabControl(CDC* pDC, CXTTabBase* pTabCtrlBase);
    virtual CXTPPaintManagerColor GetBackColor();
    virtual void ApplyToPage(CXTTabBase* pTabCtrlBase, CXTTcbItem* pItem);
    virtual void DrawButton(CDC* pDC, CXTTabCtrlButton* pButton, COLORREF clrButton);
    virtual COLORREF FillButtonsBack(CDC* pDC, CXTTabCtrlButtons* pButtons);
    virtual void DrawControlFrame(CDC* pDC, CRect rcClient);
    virtual void DrawPaneFrame(CDC* pDC, CXTTabBase* pTabCtrlBase, CRect rcBand);
    virtual void DrawThemedItem(CDC* pDC, CWnd* pWnd, CRect rcItem, BOOL bSelected);
    virtual void DrawItemShape(CDC* pDC, CWnd* pWnd, CRect rcItem, BOOL bSelected);
    virtual void DrawItem(CDC* pDC, CXTTabBase* pTabCtrlBase, int nItem);
    virtual void DrawItemIcon(CDC* pDC, CWnd* pWnd, CRect& rcItem, int nItem);
    virtual void DrawItemText(CDC* pDC, CWnd* pWnd, CRect rcItem, int nItem, BOOL bSelected, BOOL bBoldSelected);
    virtual void GetTabBandRect(CRect& rcBand, CXTTabBase* pTabCtrlBase);
    // Puts the themed scroll buttons in place of the common control's arrows, or hides them.
    virtual void UpdateButtons(CXTTabBase* pTabCtrlBase);
    virtual void DrawPageFrame(CDC* pDC, CRect rcPage);

    int GetThemeId() const { return m_nTheme; }
    // Visual styles are wanted and the desktop has them.
    BOOL IsThemedDrawing();

    BOOL m_bSystemDrawing = FALSE; // always let the common control paint itself
    BOOL m_bUseVisualStyles = TRUE;
    int m_iEdge = 0;
    CXTPWinThemeWrapper m_themeWrapper;
    CXTPPaintManagerColor m_clrNormalText;
    CXTPPaintManagerColor m_clrSelectedText;

protected:
    // The side the tabs are on, from the control's styles.
    enum Side
    {
        sideTop,
        sideBottom,
        sideLeft,
        sideRight
    };
    static Side SideOf(CWnd* pWnd);
    // The classic 3-D outline of one tab.
    void DrawClassicItem(CDC* pDC, Side side, CRect rcItem, BOOL bSelected);
    // The selected tab grows away from the page by nOut pixels, towards it by nIn and along the
    // band by nAlong on each end.
    static CRect Enlarge(Side side, CRect rc, int nOut, int nIn, int nAlong);
    static void DrawArrowOrClose(CDC* pDC, CXTTabCtrlButton* pButton, COLORREF clrGlyph);

    int m_nTheme;
};

class CXTTabBaseThemeOfficeXP : public CXTTabBaseTheme
{
public:
    explicit CXTTabBaseThemeOfficeXP(int nTheme = xtTabThemeOfficeXP) : CXTTabBaseTheme(nTheme) {}

    void RefreshMetrics() override;
    void DrawButton(CDC* pDC, CXTTabCtrlButton* pButton, COLORREF clrButton) override;
    COLORREF FillButtonsBack(CDC* pDC, CXTTabCtrlButtons* pButtons) override;
    void DrawControlFrame(CDC* pDC, CRect rcClient) override;
    void DrawPaneFrame(CDC* pDC, CXTTabBase* pTabCtrlBase, CRect rcBand) override;
    void DrawItemShape(CDC* pDC, CWnd* pWnd, CRect rcItem, BOOL bSelected) override;
    void DrawPageFrame(CDC* pDC, CRect rcPage) override;
};

class CXTTabBaseThemeOffice2003 : public CXTTabBaseThemeOfficeXP
{
public:
    CXTTabBaseThemeOffice2003() : CXTTabBaseThemeOfficeXP(xtTabThemeOffice2003) {}

    void RefreshMetrics() override;
    CXTPPaintManagerColor GetBackColor() override;
    COLORREF FillButtonsBack(CDC* pDC, CXTTabCtrlButtons* pButtons) override;
    void DrawPaneFrame(CDC* pDC, CXTTabBase* pTabCtrlBase, CRect rcBand) override;
    void DrawItemShape(CDC* pDC, CWnd* pWnd, CRect rcItem, BOOL bSelected) override;
    void DrawPageFrame(CDC* pDC, CRect rcPage) override;
    virtual void FillGradientItem(CDC* pDC, CWnd* pWnd, CRect rcItem, BOOL bSelected);

    CXTPPaintManagerColorGradient m_grcBand;
    CXTPPaintManagerColor m_clrBorder;
    CXTPPaintManagerColor m_clrLightBorder;
    CXTPPaintManagerColor m_clrOutline;
    CXTPPaintManagerColor m_clrSelectedTab;
    CXTPPaintManagerColor m_clrNormalTab;

protected:
    // The band gradient over a rectangle, as the orientation wants it.
    void FillBand(CDC* pDC, Side side, CRect rc);
};
