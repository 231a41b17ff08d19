// CFrameWnd: a frame window with a menu, accelerators, control bars and views.
//
// Layout: RecalcLayout hands one AFX_SIZEPARENTPARAMS to every child with a control-bar id
// (WM_SIZEPARENT, in z-order); each bar takes its side from the remaining rectangle, and the child
// with id AFX_IDW_PANE_FIRST (the view, or the MDI client) gets what is left.
//
// Commands go to the active view (which passes them to its document, and that to its template),
// then to the frame itself, then to the application. With m_bAutoMenuEnable, a menu item whose
// command nobody handles is disabled when its popup opens (WM_INITMENUPOPUP).
//
// At idle time (WM_IDLEUPDATECMDUI) the frame does what was delayed: the layout
// (DelayRecalcLayout), the title (DelayUpdateFrameTitle) and the menu.
#pragma once
#include "platform/framework/core/AfxRes.h"
#include "platform/framework/docview/CreateContext.h"
#include "platform/framework/windows/Wnd.h"

#include <vector>

class CControlBar;
class CDocument;
class CMenu;
class CView;

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)

public:
    static const CRect rectDefault; // lets the window manager place the frame

    CFrameWnd() = default;
    ~CFrameWnd() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);
    // Menu, accelerators, icon and title from the resources with id nIDResource; the title is the
    // first part of the string nIDResource ("Title\nDocument\n...").
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // The frame whose view is active: this one (an MDI frame answers its active child).
    virtual CFrameWnd* GetActiveFrame();
    virtual CDocument* GetActiveDocument();
    CView* GetActiveView() const { return m_pViewActive; }
    // The old view hears OnActivateView(FALSE, ...), the new one OnActivateView(TRUE, ...).
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);

    virtual void RecalcLayout(BOOL bNotify = TRUE);
    void DelayRecalcLayout(BOOL bNotify = TRUE) { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    void DelayUpdateFrameMenu(HMENU hMenuAlt);

    // Shows the frame (nCmdShow -1: as it was, or normal when hidden) and brings it forward.
    virtual void ActivateFrame(int nCmdShow = -1);
    // After the frame's views exist: the view becomes active, WM_INITIALUPDATE reaches every
    // descendant, the frame shows (bMakeVisible) and takes its title.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }
    virtual HACCEL GetDefaultAccelerator();
    // The status-bar prompt of a command: its string up to the first line feed.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // Control bars: the child bar with that id, and showing or hiding one (now or at idle time).
    CControlBar* GetControlBar(UINT nID);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);

    // Disables the windows this frame owns while a modal state lasts; nested calls count.
    void BeginModalState();
    void EndModalState();
    BOOL InModalState() const { return m_cModalStack != 0; }

    BOOL IsFrameWnd() const override { return TRUE; }
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    enum IdleFlags
    {
        idleMenu = 1,
        idleTitle = 2,
        idleNotify = 4,
        idleLayout = 8
    };

    BOOL m_bAutoMenuEnable = TRUE;  // disable menu items without a command handler
    int m_nWindow = -1;             // the frame's number for its document (":2"), -1 for none
    HMENU m_hMenuDefault = nullptr; // the menu the frame shows without an active document
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0; // the resource id the frame was loaded from
    UINT m_nIdleFlags = 0;
    UINT m_nIDLastMessage = 0; // the command whose prompt WM_SETMESSAGESTRING showed last
    CString m_strMessageText;  // that prompt (the frame has no status bar to show it)
    CRect m_rectBorder;        // room the layout keeps free inside the client area

protected:
    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    HMENU m_hMenuAlt = nullptr; // the menu DelayUpdateFrameMenu asked for
    BOOL m_bInRecalcLayout = FALSE;
    BOOL m_bAccelOwned = FALSE; // m_hAccelTable came from LoadAccelTable
    int m_cModalStack = 0;
    std::vector<HWND> m_modalDisabled;

    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    // A window class with the frame's style and the icon of nIDResource when there is one.
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    friend class CView;
};
