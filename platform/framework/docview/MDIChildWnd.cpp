/*
 * Makes a frame window inside the MDI client and keeps the outer frame's caption, menu and
 * accelerators in step with the active child. LoadFrame gathers title, menu and accelerators, then
 * Create sends WM_MDICREATE to the client, and OnCreate runs inside that send. From then on
 * WM_MDIACTIVATE drives OnMDIActivate, which updates the view, the title and the menu. Operations
 * on the child are messages to its parent, the client, so they need a live m_hWnd.
 */
#include "platform/framework/docview/MDIChildWnd.h"
#include "platform/framework/docview/Document.h"
#include "platform/framework/docview/DocTemplate.h"
#include "platform/framework/docview/MDIFrameWnd.h"
#include "platform/framework/gdi/Menu.h"
#include "platform/framework/docview/View.h"
#include "platform/framework/windows/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_MDIACTIVATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Create can be called without LoadFrame and with any style, so the child bit is enforced here
    // too.
    cs.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIChildWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // The main window stands in for a null parent only when it really is an MDI frame; otherwise
    // the pointer stays null and creation fails below.
    if (!pParentWnd)
    {
        CWnd* pMainWnd = AfxGetMainWnd();
        pParentWnd = pMainWnd && pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pMainWnd)
                                                                                 : nullptr;
    }
    if (!pParentWnd || !pParentWnd->m_hWndMDIClient)
    {
        // No window exists yet whose destruction would end in PostNcDestroy, so it is called by
        // hand. Callers such as CreateNewChild rely on this and drop the pointer after a failure
        // without deleting it.
        PostNcDestroy();
        return FALSE;
    }
    CREATESTRUCT cs = {};
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = rect.left;
    cs.y = rect.top;
    // With a default position the rectangle holds no real extent, so both sizes become
    // CW_USEDEFAULT too. Otherwise left 10 and right 210 give a width of 200.
    cs.cx = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    cs.cy = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }
    // A title already taken from the resource string by LoadFrame wins over the window name.
    if (m_strTitle.IsEmpty() && cs.lpszName)
        m_strTitle = cs.lpszName;

    // The client makes the child, always hidden; it shows once it is ready.
    MDICREATESTRUCT mcs = {};
    mcs.szClass = cs.lpszClass;
    mcs.szTitle = cs.lpszName;
    mcs.hOwner = cs.hInstance;
    mcs.x = cs.x;
    mcs.y = cs.y;
    mcs.cx = cs.cx;
    mcs.cy = cs.cy;
    // Only this copy loses the two bits. cs.style keeps them, and the code after creation reads
    // them to decide how to show the child.
    mcs.style = (DWORD)cs.style & ~(WS_MAXIMIZE | WS_VISIBLE);
    mcs.lParam = (LPARAM)cs.lpCreateParams;
    // The hook ties the window made during the send to this object, so nothing else may create a
    // window between hooking and unhooking.
    AfxHookWindowCreate(this);
    const HWND hWnd = (HWND)::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDICREATE, 0, (LPARAM)&mcs);
    const BOOL bHooked = AfxUnhookWindowCreate();
    if (!hWnd)
    {
        // If the window was attached before creation failed, its destruction has already run
        // PostNcDestroy, and a second call would clean up twice. Only a child that was never
        // attached needs the call here.
        if (!bHooked)
            PostNcDestroy();
        return FALSE;
    }
    // The requested state is applied now: WS_VISIBLE with WS_MAXIMIZE was created hidden and
    // unmaximised, and is shown with SW_SHOWMAXIMIZED. Showing comes before MDIActivate because
    // MDIGetActive ignores a hidden child.
    if (cs.style & WS_VISIBLE)
    {
        ::BringWindowToTop(hWnd);
        if (cs.style & WS_MINIMIZE)
            ShowWindow(SW_SHOWMINIMIZED);
        else if (cs.style & WS_MAXIMIZE)
            ShowWindow(SW_SHOWMAXIMIZED);
        else
            ShowWindow(SW_SHOWNORMAL);
        MDIActivate();
        ::SendMessage(pParentWnd->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    // A child's style is a child's, however it was asked for.
    dwDefaultStyle = (dwDefaultStyle | WS_CHILD) & ~WS_POPUP;
    CString strFullString;
    // For "Report\nDoc" field 0 is "Report". Without such a string m_strTitle keeps its value.
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    CMDIFrameWnd* pFrame = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))
                               ? static_cast<CMDIFrameWnd*>(pParentWnd)
                               : nullptr;
    // The template's menu and accelerators serve all its frames; they
    // are in place before the client activates the new child.
    if (pContext && pContext->m_pNewDocTemplate)
    {
        // Handles set earlier through SetHandles stay; the template only fills those that are
        // still null.
        if (!m_hMenuShared)
            m_hMenuShared = pContext->m_pNewDocTemplate->m_hMenuShared;
        if (!m_hAccelTable)
            m_hAccelTable = pContext->m_pNewDocTemplate->m_hAccelTable;
    }
    const CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pFrame, pContext))
        return FALSE;
    return TRUE;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The client passes the MDICREATESTRUCT; the context is in its lParam.
    auto* lpmcs = static_cast<MDICREATESTRUCT*>(lpcs->lpCreateParams);
    return OnCreateHelper(lpcs, lpmcs ? (CCreateContext*)lpmcs->lParam : nullptr);
}

void CMDIChildWnd::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // Maximised, the child's title moves into the frame's caption; restored, it comes back out.
    const BOOL bMaximized = nType == SIZE_MAXIMIZED;
    // Only a change in or out of the maximised state matters. Going from restored to minimised is
    // FALSE both times, so the title is left alone.
    if (bMaximized != m_bMaximizedShown)
    {
        m_bMaximizedShown = bMaximized;
        CMDIFrameWnd* pFrame = GetMDIFrame();
        if (pFrame && pFrame->MDIGetActive() == this)
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// Only stores the handles and sends nothing to the client. Call it before LoadFrame, as
// CreateNewChild does, or follow it with OnUpdateFrameMenu to make a new menu appear.
void CMDIChildWnd::SetHandles(HMENU hMenu, HACCEL hAccel)
{
    m_hMenuShared = hMenu;
    m_hAccelTable = hAccel;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    // Child -> MDI client -> MDI frame.
    const HWND hWndClient = ::GetParent(m_hWnd);
    // The permanent lookup finds only frames that already have a C++ object, and the class check
    // makes the downcast valid. Callers must expect null.
    CWnd* pFrame = CWnd::FromHandlePermanent(hWndClient ? ::GetParent(hWndClient) : nullptr);
    return pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)) ? static_cast<CMDIFrameWnd*>(pFrame) : nullptr;
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    // The client destroys its children, so that it can hand activation on.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
    {
        // The message is sent, not posted, so the window is gone on return and this object may be
        // too; no member is used afterwards.
        MDIDestroy();
        (void)pFrame;
        return TRUE;
    }
    return CFrameWnd::DestroyWindow();
}

void CMDIChildWnd::MDIDestroy()
{
    const HWND hWndClient = ::GetParent(m_hWnd);
    ::SendMessage(hWndClient, WM_MDIDESTROY, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIActivate()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIMaximize()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIMAXIMIZE, (WPARAM)m_hWnd, 0);
}

void CMDIChildWnd::MDIRestore()
{
    ::SendMessage(::GetParent(m_hWnd), WM_MDIRESTORE, (WPARAM)m_hWnd, 0);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* pView = GetActiveView();
    if (pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // CFrameWnd::OnCmdMsg is bypassed on purpose: it would ask the view a second time and reach
    // the application before the MDI frame had its turn.
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CMDIChildWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // MDI children must end in DefMDIChildProc, which does the system's share of activation,
    // maximising and menu keys.
    return ::DefMDIChildProc(m_hWnd, message, wParam, lParam);
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (nCmdShow == -1)
    {
        // Children open maximised while the others are.
        BOOL bMaximized = FALSE;
        if (pFrame)
            ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized);
        const DWORD dwStyle = GetStyle();
        if (bMaximized || (dwStyle & WS_MAXIMIZE))
            nCmdShow = SW_SHOWMAXIMIZED;
        else if (dwStyle & WS_MINIMIZE)
            nCmdShow = SW_SHOWMINIMIZED;
        else if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
    }
    // Still -1 means the child is already visible in its normal state, so it is only activated.
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    MDIActivate();
    if (pFrame)
    {
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
        pFrame->DrawMenuBar();
    }
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // A child has no menu bar: its accelerators work for the MDI frame.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        CMDIFrameWnd* pFrame = GetMDIFrame();
        HACCEL hAccel = GetDefaultAccelerator();
        // When both share one table the child leaves the key to the frame, whose
        // PreTranslateMessage tries that table next.
        return pFrame && hAccel && hAccel != pFrame->m_hAccelTable &&
               ::TranslateAcceleratorA(pFrame->m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->OnUpdateFrameTitle(bAddToTitle);
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDocument = GetActiveDocument();
    if (!bAddToTitle)
        return;
    CString strText;
    if (pDocument)
        strText = pDocument->GetTitle();
    else
        strText = m_strTitle;
    if (strText.IsEmpty())
        return; // a child without a document or title keeps the text it has
    // Window 2 of "Report" becomes "Report:2"; a number of 0 or -1 adds nothing.
    if (pDocument && m_nWindow > 0)
        strText.AppendFormat(":%d", m_nWindow);
    CString strOld;
    GetWindowText(strOld);
    // Setting an unchanged text would only make the caption repaint.
    if (strOld != strText)
        SetWindowText(strText);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd*)
{
    CView* pActiveView = GetActiveView();
    if (!bActivate && pActiveView)
        pActiveView->OnActivateView(FALSE, pActiveView, pActiveView);
    // FALSE only when the last child goes. Switching from A to B gives A (FALSE, B) and B (TRUE,
    // B), both TRUE here; closing the last child gives (FALSE, null), and the frame returns to its
    // plain title.
    OnUpdateFrameTitle(bActivate || pActivateWnd != nullptr);
    if (bActivate && pActiveView)
    {
        CMDIFrameWnd* pFrame = GetMDIFrame();
        // While another top-level window is active, the view is not told that it became active.
        if (pFrame && ::GetActiveWindow() == pFrame->m_hWnd)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    }
    OnUpdateFrameMenu(bActivate, pActivateWnd, nullptr);
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->DrawMenuBar();
}

// Picks the menu in order: the one passed in, the document's default, then m_hMenuShared. A child
// that loses activation to another sends nothing, since the other installs its own menu.
// WM_MDISETMENU does not repaint the bar, so callers follow with DrawMenuBar.
void CMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt)
{
    CMDIFrameWnd* pFrame = GetMDIFrame();
    if (!pFrame)
        return;
    if (!hMenuAlt && bActivate)
    {
        if (CDocument* pDoc = GetActiveDocument())
            hMenuAlt = pDoc->GetDefaultMenu();
    }
    if (!hMenuAlt)
        hMenuAlt = m_hMenuShared;
    if (hMenuAlt && bActivate)
    {
        // This child's menu while it is active.
        ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt,
                      (LPARAM)pFrame->GetWindowMenuPopup(hMenuAlt));
    }
    else if (!bActivate && !pActivateWnd)
    {
        // The last child is going: the frame's own menu comes back.
        const HMENU hMenuDefault = pFrame->m_hMenuDefault;
        if (hMenuDefault)
            ::SendMessage(pFrame->m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuDefault,
                          (LPARAM)pFrame->GetWindowMenuPopup(hMenuDefault));
    }
}
