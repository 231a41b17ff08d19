// A flat tab strip: one row of overlapping tabs in a band along an edge of a pane, scrolled by
// navigation buttons, the selected tab's page filling the rest of the pane, and optionally the
// page's horizontal scroll bar beside the tabs with a gripper at its left end that shares the
// band's width between tabs and bar. A click on a tab asks the owner first (TCN_SELCHANGING) and
// tells it afterwards (TCN_SELCHANGE), as a tab control does.
//
// Geometry, all from the strip's font (the toolkit's normal font; the selected tab's label is
// bold): a tab row is as high as a line of text plus 4 pixels (the tab height); a tab is its
// label's width plus one and a half tab heights; neighbouring tabs overlap by half a tab height,
// which is how far each slanted side leans; a navigation button is as wide as a line of text is
// high. The band is one tab height plus the separator line: at the bottom of the pane with
// XTS_TABS_TOP (tabs hang from the line at the band's top, the page above them), else at the top
// (tabs stand on the line at the band's bottom, the page below).
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/controls/ScrollBar.h"
#include "platform/framework/controls/ToolTipCtrl.h"
#include "toolkit/common/drawing/XTThemeManager.h"
#include "toolkit/tabs/classic/XTTabBase.h"

class CXTScrollTabStripTheme;

// Strip styles: the low bits of the window style given at creation, or SetTabStyle's.
#define XTS_TABS_TOP 0x0001     // separator line at the top of the band, tabs hanging from it
#define XTS_TABS_ARROWS 0x0002  // previous and next buttons
#define XTS_TABS_HOMEEND 0x0004 // home and end buttons as well (implies XTS_TABS_ARROWS)
#define XTS_TABS_TOOLTIP 0x0008 // a tooltip control
#define XTS_TABS_HSCROLL 0x0010 // the page's horizontal scroll bar, with the gripper
#define XTS_TABS_STYLEMASK 0x001F

// The navigation buttons' commands (WM_COMMAND to the strip itself).
#define XT_IDC_TABS_PREVIOUS 100
#define XT_IDC_TABS_NEXT 101
#define XT_IDC_TABS_HOME 102
#define XT_IDC_TABS_END 103

// A navigation button's glyph.
#define XT_NAVBTN_ENDBAR 0x0001 // a bar at the arrow's point
#define XT_NAVBTN_LEFT 0x0200   // the arrow points left

class CXTScrollTabStrip : public CWnd, public CXTThemeManagerStyleHost
{
    DECLARE_DYNAMIC(CXTScrollTabStrip)

public:
    // One navigation button.
    struct NAVBUTTON
    {
        UINT nID = 0;
        BYTE bPressed = FALSE;
        BYTE bEnabled = FALSE;
        CRect rect;
        DWORD dwFlags = 0;
    };
    // The buttons by what they do; their place in the table depends on the style.
    enum NavButton
    {
        navPrevious = 0,
        navNext = 1,
        navHome = 2,
        navEnd = 3,
        navCount = 4
    };
    static constexpr int kGripperWidth = 6;
    static constexpr UINT_PTR kHotTimer = 1;
    static constexpr UINT kHotTimerElapse = 10;

    CXTScrollTabStrip();
    ~CXTScrollTabStrip() override;

    // dwStyle holds WS_ styles and the strip's XTS_TABS_ bits.
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Stores the style and, for a live window, rebuilds the tooltip, the buttons and the scroll bar.
    void SetTabStyle(DWORD dwStyle);
    DWORD GetTabStyle() const { return m_dwStripStyle; }
    // The tab's page, null outside the tabs.
    CWnd* GetTabWindow(int nIndex) const;
    // The label's width in the tab's font plus one and a half tab heights; 0 outside the tabs.
    int GetTabWidth(int nIndex) const;
    // The same for a label, in the selected tab's font or the others'.
    int CalcTabWidth(const CString& strLabel, BOOL bSelected) const;
    // Every tab's width less one overlap per tab after the first.
    int GetTotalTabsWidth() const;
    int GetButtonsWidth() const;
    // Room for the tabs: up to the gripper (with XTS_TABS_HSCROLL) or the band's end, less the
    // buttons.
    int GetVisibleTabsWidth() const;
    // Places the gripper at nPos pixels from the band's left, or at nPos per cent of the width.
    void SetGripperPos(int nPos, BOOL bPercent);
    // Hides the selected page's own horizontal bar and shows its range in the strip's bar.
    void SyncScrollBar();

    // The strip's parts that a derived strip may supply differently.
    // Adds a tab for a page (not owned; hidden until its tab is selected); answers its index.
    virtual int AddTab(LPCTSTR lpszLabel, CWnd* pPage);
    virtual int GetTabCount() const { return (int)m_arrTabs.GetSize(); }
    // A tab's rectangle in the tab row (from 0 at the first tab's left, one tab height high).
    virtual CRect GetTabRect(int nIndex) const;
    // The tab at a client point, the selected one first (it is drawn on top); -1 for none.
    virtual int HitTestTab(CPoint point) const;
    // Selects a tab: its page shows, the others hide. Nobody is asked or told.
    virtual void SelectTab(int nIndex);
    // The button (its place in the table) at a client point; -1 for none.
    virtual int HitTestButton(CPoint point) const;
    // Places the band, the buttons and the pages.
    virtual void RecalcLayout();
    virtual int GetTabOverlap() const { return m_nTabHeight / 2; }

    int GetSelectedTab() const { return m_nSelTab; }
    CXTTcbItem* GetTabItem(int nIndex) const;
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetGripperPos() const { return m_nGripperPos; }
    int GetGripperPercent() const { return m_nGripperPercent; }
    int GetButtonWidth() const { return m_nButtonWidth; }
    int GetTabHeight() const { return m_nTabHeight; }
    // The band in client coordinates.
    CRect GetStripRect() const { return m_rcClient; }
    CRect GetGripperRect() const { return m_rcGripper; }
    CRect GetScrollBarRect() const { return m_rcScrollBar; }
    // Where the tab row lies in client coordinates (all of it, scrolled or not).
    int GetTabRowTop() const;
    // A button by what it does; null when the style leaves it out.
    const NAVBUTTON* GetNavButton(NavButton nButton) const;
    int GetNavButtonCount() const { return m_nButtons; }
    const NAVBUTTON& GetButtonAt(int nPos) const { return m_buttons[nPos]; }
    int GetHotButton() const { return m_nHotButton; }
    BOOL IsDraggingGripper() const { return m_bDragging; }
    CScrollBar& GetScrollBar() { return m_wndHScroll; }
    CToolTipCtrl& GetToolTip() { return m_wndToolTip; }
    CFont* GetTabFont(BOOL bSelected) { return bSelected ? &m_fontSelected : &m_fontNormal; }
    CXTScrollTabStripTheme* GetTheme();

protected:
    // Draws the band into a DC in client coordinates.
    virtual void DrawStrip(CDC* pDC);
    // Fonts and the sizes that follow from them.
    void UpdateMetrics();
    void UpdateButtonStates();
    void InvalidateButtons();
    void InvalidateTabs();
    // The tab where the row's pixel x is, counting from the first tab's left edge.
    int TabAtOffset(int x) const;
    void ScrollTo(int nOffset);
    void EndGripperDrag();
    // WM_NOTIFY to the owner (its stored owner, else the parent).
    LRESULT NotifyOwner(UINT nCode);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPrevious();
    afx_msg void OnNext();
    afx_msg void OnHome();
    afx_msg void OnEnd();
    DECLARE_MESSAGE_MAP()

    int m_nButtonWidth = 0;
    int m_nTabHeight = 0;
    int m_nSelTab = -1;
    int m_cxClient = 0;
    int m_cyClient = 0;
    int m_nScrollOffset = 0;
    int m_nGripperPos = 0;
    int m_nGripperPercent = 60;
    int m_nDragOffset = 0;
    int m_nButtonPos[navCount] = {-1, -1, -1, -1}; // each button's place in the table, -1 absent
    int m_nButtons = 0;
    int m_nHotButton = -1;
    BOOL m_bDragging = FALSE;
    BOOL m_bHotTracking = FALSE;
    DWORD m_dwStripStyle = 0;
    HWND m_hWndPrevFocus = NULL;
    CRect m_rcClient;
    CRect m_rcScrollBar;
    CRect m_rcGripper;
    CFont m_fontNormal;
    CFont m_fontSelected;
    CScrollBar m_wndHScroll;
    CToolTipCtrl m_wndToolTip;
    NAVBUTTON m_buttons[navCount];
    CArray<CXTTcbItem*, CXTTcbItem*> m_arrTabs; // owned
};
