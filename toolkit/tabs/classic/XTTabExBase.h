// The tab control's pages: one child window per tab (a view made from a run-time class, or any
// existing window), shown, enabled, focused and sized with the selection, and kept in step with the
// frame's active view when the control sits in a frame. In a plain dialog (no parent frame) every
// step through the frame is skipped.
#pragma once

#include "toolkit/tabs/classic/XTTabBase.h"

class CDocument;
class CFrameWnd;
class CToolTipCtrl;
class CView;
class CCreateContext;

class CXTTabExBase : public CXTTabBase
{
public:
    CXTTabExBase();
    virtual ~CXTTabExBase();

    virtual void ApplyTheme();
    virtual BOOL InitTabControl();

    virtual void UpdateTabFont();
    virtual CToolTipCtrl* GetTabToolTips();
    virtual void SetTabToolTips(CToolTipCtrl* pToolTip);
    virtual BOOL AddTabTool(UINT uiId, LPCTSTR lpszText);
    virtual void SetTabTipTextByClass(CRuntimeClass* pViewClass, LPCTSTR lpszText);
    virtual void SetTabTipText(int nIndex, LPCTSTR lpszText);
    virtual void RenumberTabTools();
    virtual BOOL EnableTabToolTips(BOOL bEnable = TRUE);

    virtual BOOL AddViewTab(LPCTSTR lpszLabel, CRuntimeClass* pViewClass, CDocument* pDoc = nullptr,
                            CCreateContext* pContext = nullptr, int nIndex = -1, int nIcon = -1);
    virtual BOOL AddControlTab(LPCTSTR lpszLabel, CWnd* pWnd, int nIndex = -1, int nIcon = -1);
    // nIndex -1 appends; nIcon -1 uses the tab's position as its image. FALSE (and nothing changed)
    // when the page is null or the common control refuses the item.
    virtual BOOL InsertTabItem(LPCTSTR lpszLabel, CWnd* pWnd, int nIndex, int nIcon);

    virtual CWnd* GetTabViewByClass(CRuntimeClass* pViewClass);
    virtual CWnd* GetTabView(int nIndex);
    virtual CWnd* GetActiveTabView();
    virtual void ShowTabView(CWnd* pView);
    virtual void SetActiveTabByClass(CRuntimeClass* pViewClass);
    virtual void SetActiveTabByWindow(CWnd* pView);
    virtual void SetActiveTab(int nIndex);
    virtual void RemoveTabByClass(CRuntimeClass* pViewClass, BOOL bDestroyWindow = TRUE);
    virtual void RemoveTabByWindow(CWnd* pView, BOOL bDestroyWindow = TRUE);
    virtual void RemoveTab(int nIndex, BOOL bDestroyWindow = TRUE);
    virtual LPCTSTR GetTabLabelByClass(CRuntimeClass* pViewClass);
    virtual LPCTSTR GetTabLabel(int nIndex);

    virtual void RepositionTabViews();
    virtual BOOL DeferTabViewPos(HDWP* phDWP, CWnd* pView);
    virtual void FitTabView(CWnd* pView);
    virtual void FreeTabItem(POSITION pos, BOOL bDestroyWindow);
    virtual BOOL RemoveAllTabs(BOOL bDestroyWindow = TRUE);
    // The tab at a client point (0, 0: at the cursor), or -1.
    virtual int TabHitTest(int x = 0, int y = 0);
    virtual BOOL IsTabWindow(CWnd* pWnd);
    virtual BOOL ModifyTabStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    virtual void SetTabContextMenu(UINT nMenuID, int nSubMenu = 0);
    virtual UINT GetTabContextMenu() const { return m_nMenuID; }
    virtual void SetSendInitialUpdate(BOOL bInitialUpdate) { m_bInitialUpdate = bInitialUpdate; }
    virtual void OnTabSelChanging();
    virtual void OnTabSelChange();
    virtual CWnd* CreateTabView(CRuntimeClass* pViewClass, CDocument* pDocument, CCreateContext* pContext);
    // Commands and their update handlers go to the visible page first.
    virtual BOOL RouteCommandToView(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    // Ctrl+Tab and F6 (Shift: backwards) move to the next tab; TRUE when the key was taken.
    virtual BOOL PreTranslateTabKeys(MSG* pMsg);
    virtual void OnTabWindowPosChanged(WINDOWPOS* lpWndPos);
    virtual void RefreshCondensedLabels();
    // The context menu of a right click at a client point.
    void ShowTabContextMenu(CPoint point);

    void SetAutoCondense(BOOL bAutoCondense);
    int GetTabCount() const { return (int)m_tcbItems.GetCount(); }
    CXTTcbItem* GetTabItem(int nIndex) const;
    CFrameWnd* GetTabFrame() const { return m_pParentFrame; }

protected:
    // The page of a record while its window lives, else null.
    static CWnd* LivePage(const CXTTcbItem* pItem);
    POSITION FindPage(CWnd* pWnd) const;
    POSITION FindClass(CRuntimeClass* pClass) const;
    int IndexOf(POSITION pos) const;
    // The view the frame had before a page became active, while it lives.
    CView* RememberedView() const;
    void RememberView(CView* pView);
    // A page is leaving: the frame goes back to the remembered view (or none).
    void RestoreFrameView(BOOL bRefuseTabPages);
    void CondenseLabels();
    // Tells the owner; its answer.
    LRESULT NotifyOwner(UINT nMessage, UINT_PTR nIdFrom);

    CList<CXTTcbItem*, CXTTcbItem*> m_tcbItems{10};
    int m_nPos = 0;     // the context menu's sub-menu
    UINT m_nMenuID = 0; // 0: no context menu
    BOOL m_bInitialUpdate = FALSE;
    CWnd* m_pParentWnd = nullptr;     // owner of the views the control makes
    HWND m_hWndLastActiveView = NULL; // the frame's view before a page became active
    CFrameWnd* m_pParentFrame = nullptr;
    int m_iLastTab = -1; // the selection when it started to change

    friend class CXTTabCtrlBase;
};
