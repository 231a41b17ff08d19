/*
 * Runs the outer MDI window: it creates the system's MDICLIENT window, offers commands and keys to
 * the active child before itself, and turns the window commands into client messages. MDIGetActive
 * is the common point: routing, titles, menus and command enabling all ask it, and when it answers
 * null they fall back to the frame or do nothing. Delayed menu changes wait in m_hMenuAlt until
 * the idle handler applies them. Messages left over end in DefFrameProc together with the client's
 * handle.
 */
#include "platform/framework/docview/MDIFrameWnd.h"
#include "platform/framework/windows/CmdUI.h"
#include "platform/framework/docview/Document.h"
#include "platform/framework/docview/DocTemplate.h"
#include "platform/framework/docview/MDIChildWnd.h"
#include "platform/framework/gdi/Menu.h"
#include "platform/framework/docview/View.h"
#include "platform/framework/windows/WinApp.h"

// The arrange, cascade and tile commands share one ON_COMMAND_EX handler, which receives the id
// and reports whether it took the command. ID_WINDOW_NEW has its own handler but shares their
// enabling rule.
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_UPDATE_COMMAND_UI(ID_WINDOW_NEW, &CMDIFrameWnd::OnUpdateMDIWindowCmd)
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMDIFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

BOOL CMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The MDI client covers the frame's client area, so the frame needs no background.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    return CFrameWnd::PreCreateWindow(cs);
}

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext))
        return FALSE;
    // Saved right after creation, because the client later swaps the window's menu for a child's
    // and GetMenu would then return that one.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    return TRUE;
}

// Runs while the frame is being created, before LoadFrame has set m_hMenuDefault, so the menu is
// read from the window itself. The context is not used, as an MDI client takes the place of a
// view.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext*)
{
    CMenu* pMenu = GetMenu();
    CMenu* pWindowMenu = pMenu ? CMenu::FromHandle(GetWindowMenuPopup(pMenu->m_hMenu)) : nullptr;
    return CreateClient(lpcs, pWindowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* pWindowMenu)
{
    CLIENTCREATESTRUCT ccs;
    // Windows appends the list of open children to this popup; with null there is no list.
    ccs.hWindowMenu = pWindowMenu ? pWindowMenu->m_hMenu : nullptr;
    // The first child gets this id, the second this id plus 1, and so on. OnCommand recognises
    // picks from the window list by the same base.
    ccs.idFirstChild = AFX_IDM_FIRST_MDICHILD;
    // The size starts at zero because RecalcLayout finds the window by AFX_IDW_PANE_FIRST and
    // gives it the room the bars leave. MDIS_ALLCHILDSTYLES makes the client accept the style bits
    // that CMDIChildWnd::Create passes.
    m_hWndMDIClient =
        ::CreateWindowEx(WS_EX_CLIENTEDGE, "MDICLIENT", nullptr,
                         WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | MDIS_ALLCHILDSTYLES, 0, 0, 0, 0,
                         m_hWnd, (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST, AfxGetInstanceHandle(), &ccs);
    if (!m_hWndMDIClient)
        return FALSE;
    // The client lies below every control bar.
    ::BringWindowToTop(m_hWndMDIClient);
    ::SetWindowPos(m_hWndMDIClient, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Finds the Window menu by content, not by position or text: the rightmost popup that directly
// holds an id in the AFX_IDM_WINDOW range. Nested submenus are not searched. Null means there is
// no such popup.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU hMenuBar)
{
    if (!hMenuBar)
        return nullptr;
    // For an invalid handle the count is -1, so the loop would start at -2 and not run.
    const int nCount = ::GetMenuItemCount(hMenuBar);
    for (int i = nCount - 1; i >= 0; --i)
    {
        HMENU hPopup = ::GetSubMenu(hMenuBar, i);
        if (!hPopup)
            continue;
        const int nItems = ::GetMenuItemCount(hPopup);
        for (int j = 0; j < nItems; ++j)
        {
            const UINT nID = ::GetMenuItemID(hPopup, j);
            if (nID >= AFX_IDM_WINDOW_FIRST && nID <= AFX_IDM_WINDOW_LAST)
                return hPopup;
        }
    }
    return nullptr;
}

void CMDIFrameWnd::OnDestroy()
{
    // The children go first, while the frame still knows them.
    CFrameWnd::OnDestroy();
}

// The base handler is not called, and neither is DefWindowProc. A minimised frame has no client
// area to share out, so the layout keeps its last state.
void CMDIFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // DefFrameProc would give the whole client area to the MDI client; the layout shares it with
    // the bars instead.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

LRESULT CMDIFrameWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before OnCreateClient has run pass a null client handle here.
    return ::DefFrameProc(m_hWnd, m_hWndMDIClient, message, wParam, lParam);
}

// --- MDI operations ------------------------------------------------------------------------

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)plat::SafeHwnd(pWndActivate), 0);
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    // Can be asked before the client exists, so the flag gets a defined value even then.
    if (!m_hWndMDIClient)
    {
        if (pbMaximized)
            *pbMaximized = FALSE;
        return nullptr;
    }
    // The client fills in the flag before the checks below, so it describes the client's active
    // child even when null is returned for a hidden one.
    const HWND hWnd = (HWND)::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)pbMaximized);
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // A child that is active but still hidden (made, not yet shown) does not count. Its own style
    // decides: the frame itself may be hidden (the editor keeps it so while the engine is full
    // screen) and still have an active child.
    if (!pWnd || !pWnd->IsKindOf(RUNTIME_CLASS(CMDIChildWnd)) || !(::GetWindowLong(hWnd, GWL_STYLE) & WS_VISIBLE))
        return nullptr;
    return static_cast<CMDIChildWnd*>(pWnd);
}

void CMDIFrameWnd::MDIIconArrange()
{
    ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
}

void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, (WPARAM)plat::SafeHwnd(pWnd), 0);
}

void CMDIFrameWnd::MDINext()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}

void CMDIFrameWnd::MDIPrev()
{
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}

void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, (WPARAM)plat::SafeHwnd(pWnd), 0);
}

// Returns the frame menu that was replaced. A null frame menu leaves the current one in place. The
// bar is not repainted, so the caller must follow with DrawMenuBar.
CMenu* CMDIFrameWnd::MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu)
{
    return CMenu::FromHandle((HMENU)::SendMessage(m_hWndMDIClient, WM_MDISETMENU,
                                                  (WPARAM)(pFrameMenu ? pFrameMenu->m_hMenu : nullptr),
                                                  (LPARAM)(pWindowMenu ? pWindowMenu->m_hMenu : nullptr)));
}

void CMDIFrameWnd::MDITile()
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, 0, 0);
}

void CMDIFrameWnd::MDITile(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDITILE, (WPARAM)nType, 0);
}

void CMDIFrameWnd::MDICascade()
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
}

void CMDIFrameWnd::MDICascade(int nType)
{
    ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, (WPARAM)nType, 0);
}

CMDIChildWnd* CMDIFrameWnd::CreateNewChild(CRuntimeClass* pClass, UINT nResource, HMENU hMenu, HACCEL hAccel)
{
    // The class check makes the cast after CreateObject valid; any other class yields null before
    // an object is made.
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CMDIChildWnd)))
        return nullptr;
    auto* pFrame = static_cast<CMDIChildWnd*>(pClass->CreateObject());
    if (!pFrame)
        return nullptr;
    // The context lives on the stack, which is enough because creation finishes inside LoadFrame.
    // It names no template, so the handles set below are the only source of the child's menu and
    // accelerators.
    CCreateContext context;
    context.m_pCurrentFrame = this;
    pFrame->SetHandles(hMenu, hAccel);
    // A frame that fails deletes itself with its window.
    if (!pFrame->LoadFrame(nResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, this, &context))
        return nullptr;
    // The style passed above lacks WS_VISIBLE, so the child has stayed hidden until this call
    // shows it. There is no document to attach.
    pFrame->InitialUpdateFrame(nullptr, TRUE);
    return pFrame;
}

// --- routing -------------------------------------------------------------------------------

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    // With no visible active child the frame is its own active frame, so callers get a non-null
    // result.
    return pActiveChild ? static_cast<CFrameWnd*>(pActiveChild) : this;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view and document) first.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild && pActiveChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The child's OnCmdMsg stops at the child, so the application is reached only through this
    // call, once the active view, its document and the child have declined.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // The window list and the maximised child's menu-bar buttons are the client's.
    const UINT nID = LOWORD(wParam);
    // A zero lParam rules out control notifications. System command ids have 0xF in the top digit:
    // SC_RESTORE is 0xF120, and 0xF120 & 0xF000 gives 0xF000. The frame's own handlers ran first,
    // so a command they handle does not get here.
    if (lParam == 0 && ((nID >= AFX_IDM_FIRST_MDICHILD) || (nID & 0xF000) == 0xF000))
    {
        DefWindowProc(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return FALSE;
}

// The order decides who wins a key: the child's accelerators, then the frame's, and last the
// system's MDI keys such as Ctrl+F4 and Ctrl+F6. An accelerator defined for one of those therefore
// overrides the system's meaning.
BOOL CMDIFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    CMDIChildWnd* pActiveChild = MDIGetActive();
    if (pActiveChild && pActiveChild->PreTranslateMessage(pMsg))
        return TRUE;
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        if (m_hAccelTable && ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, pMsg))
            return TRUE;
        if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) &&
            ::TranslateMDISysAccel(m_hWndMDIClient, pMsg))
            return TRUE;
    }
    return FALSE;
}

// --- titles and menus ------------------------------------------------------------------------

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    // A maximised child's title is shown by the client ("Frame - [Child]").
    CMDIChildWnd* pActiveChild = bAddToTitle ? MDIGetActive() : nullptr;
    // Adding the document's name while the child is maximised would show it twice. The plain title
    // also serves when bAddToTitle is FALSE or no visible child is active.
    if (!pActiveChild || (pActiveChild->GetStyle() & WS_MAXIMIZE))
    {
        UpdateFrameTitleForDocument(nullptr);
        return;
    }
    CDocument* pDocument = pActiveChild->GetActiveDocument();
    if (pDocument)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(pActiveChild->GetTitle());
}

void CMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    CMDIChildWnd* pActiveWnd = MDIGetActive();
    if (pActiveWnd)
    {
        // Passing TRUE and the child itself takes the same path as a real activation, so a null
        // hMenuAlt still falls back to the document's menu or the shared one.
        pActiveWnd->OnUpdateFrameMenu(TRUE, pActiveWnd, hMenuAlt);
        return;
    }
    if (!hMenuAlt)
        hMenuAlt = m_hMenuDefault;
    ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, (WPARAM)hMenuAlt, (LPARAM)GetWindowMenuPopup(hMenuAlt));
}

LRESULT CMDIFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam)
{
    if (m_nIdleFlags & idleMenu)
    {
        // The request is copied and cleared before the update runs, so a new request made during
        // it survives until the next idle pass. The base then handles the flags that remain.
        const HMENU hMenuAlt = m_hMenuAlt;
        m_hMenuAlt = nullptr;
        m_nIdleFlags &= ~idleMenu;
        OnUpdateFrameMenu(hMenuAlt);
        DrawMenuBar();
    }
    return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
}

// --- the window commands ---------------------------------------------------------------------

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID)
    {
    case ID_WINDOW_ARRANGE:
        ::SendMessage(m_hWndMDIClient, WM_MDIICONARRANGE, 0, 0);
        return TRUE;
    case ID_WINDOW_CASCADE:
        ::SendMessage(m_hWndMDIClient, WM_MDICASCADE, 0, 0);
        return TRUE;
    case ID_WINDOW_TILE_HORZ:
        ::SendMessage(m_hWndMDIClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
        return TRUE;
    case ID_WINDOW_TILE_VERT:
        ::SendMessage(m_hWndMDIClient, WM_MDITILE, MDITILE_VERTICAL, 0);
        return TRUE;
    }
    // FALSE tells the message map that the command was not taken, so routing goes on.
    return FALSE;
}

void CMDIFrameWnd::OnUpdateMDIWindowCmd(CCmdUI* pCmdUI)
{
    // A child that was made but not yet shown does not count, so the commands stay disabled until
    // it appears.
    pCmdUI->Enable(MDIGetActive() != nullptr);
}

void CMDIFrameWnd::OnWindowNew()
{
    // Another frame on the active document, from its template.
    CMDIChildWnd* pActiveChild = MDIGetActive();
    // Each step tolerates null, so without an active child, a document or a template the command
    // does nothing.
    CDocument* pDocument = pActiveChild ? pActiveChild->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDocument ? pDocument->GetDocTemplate() : nullptr;
    if (!pTemplate)
        return;
    // The active child is passed along as the existing frame for the new one. The initial update
    // comes second because it works on views, which must exist by then; if no frame could be made
    // it is skipped.
    if (CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDocument, pActiveChild))
        pTemplate->InitialUpdateFrame(pFrame, pDocument);
}
