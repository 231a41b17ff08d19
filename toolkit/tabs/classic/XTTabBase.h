// The classic tab control's logic, kept apart from any window class: a window class takes these
// mix-ins as its second base and forwards its messages to them (see CXTTabCtrlBase).
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/controls/TabCtrl.h"
#include "toolkit/common/drawing/XTThemeManager.h"

class CXTTabBaseTheme;
class CXTTabCtrlButtons;

// Sent to the tab control's owner (wParam the control's id, lParam its CWnd*): before the selection
// changes (a non-zero answer refuses the change) and after it changed (non-zero: handled).
#define TCN_XT_SELCHANGE 0x2740
#define TCN_XT_SELCHANGING 0x2741

// One tab: its page and its texts.
class CXTTcbItem
{
public:
    UINT uiToolTipId = 0; // the tooltip tool's id
    CWnd* pWnd = nullptr; // the page; not owned
    HWND hWndPage = NULL; // the page's window, to tell a live page from a destroyed one
    CString szTabLabel;   // the full label
    CString szToolTipLabel;
    CString szCondensedLabel; // the label last written into the tab by condensing
    DWORD dwStyle = 0;        // the page's styles when it was inserted
    DWORD dwExStyle = 0;
};

class CXTTabBase : public CXTThemeManagerStyleHost
{
public:
    CXTTabBase();
    virtual ~CXTTabBase();

    CXTTabBase(const CXTTabBase&) = delete;
    CXTTabBase& operator=(const CXTTabBase&) = delete;

    virtual void ApplyTheme() {}
    // One-time set-up of the window: from WM_CREATE, or when an existing window is subclassed.
    virtual BOOL InitTabControl();
    // The display area in client coordinates: where the selected tab's page goes (empty without a
    // selection).
    virtual void GetChildRect(CRect& rcChild) const;
    // Pads a label with spaces until the normal font is as wide as the bold one.
    virtual void PadLabelForBold(CString& strLabel);
    virtual void OnPreSubclass();
    virtual void OnPreCreate();

    CWnd* GetTabCtrlWnd() const { return m_pTabCtrl; }
    CXTTabCtrlButtons* GetNavButtons() const { return m_pNavBtns; }
    // The tab theme in force (null only when the theme factory cannot be had).
    CXTTabBaseTheme* GetTabTheme();
    // Paints the common control itself into the DC (its own window procedure's WM_PAINT).
    void DrawNativeTabs(CDC* pDC);

    // The tab control's state, read by the themes.
    HWND GetTabHwnd() const { return m_pTabCtrl ? m_pTabCtrl->m_hWnd : NULL; }
    BOOL IsTabLive() const { return ::IsWindow(GetTabHwnd()); }
    DWORD TabStyle() const { return IsTabLive() ? (DWORD)::GetWindowLong(GetTabHwnd(), GWL_STYLE) : 0; }
    int TabItemCount() const;
    int TabCurSel() const;
    int TabRowCount() const;
    BOOL TabItemRect(int nItem, CRect& rcItem) const;

    BOOL m_bBoldSelected = TRUE;  // the theme draws the selected label bold
    BOOL m_bPageBorder = FALSE;   // the theme frames and styles the pages
    BOOL m_bAutoCondense = FALSE; // shorten labels that do not fit
    BOOL m_bPreSubclassInit = TRUE;

protected:
    CWnd* m_pTabCtrl = nullptr;
    CXTTabCtrlButtons* m_pNavBtns = nullptr; // owned
};
