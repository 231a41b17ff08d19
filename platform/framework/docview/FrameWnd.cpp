/*
 * Runs a frame window from its creation to its deletion and connects it with the view and document
 * it shows. LoadFrame gathers the title, icon, menu and accelerators; the window's creation then
 * makes the view from the context, and InitialUpdateFrame activates and fills it. Commands and
 * menu updates start at the active view, so m_pViewActive decides which document a frame acts for.
 * Layout and menu changes can be put off through m_nIdleFlags until the idle message. Frames live
 * on the heap and delete themselves in PostNcDestroy.
 */
#include "platform/framework/docview/FrameWnd.h"
#include "platform/framework/windows/CmdUI.h"
#include "platform/framework/docview/DocManager.h"
#include "platform/framework/docview/Document.h"
#include "platform/framework/gdi/Menu.h"
#include "platform/framework/docview/View.h"
#include "platform/framework/windows/WinApp.h"

#include <algorithm>

// Dynamic creation lets a template make this frame from its runtime class through CreateObject.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_INITMENUPOPUP()
    ON_MESSAGE(WM_MENUSELECT, &CFrameWnd::OnMenuSelect)
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    // A frame destroyed as an object first (not through its window) keeps no disabled windows.
    while (m_cModalStack > 0)
        EndModalState();
}

// --- creation ------------------------------------------------------------------------------

LPCTSTR CFrameWnd::GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource)
{
    // The icon is the module's shared one, alive as long as the class that shows it.
    LPCTSTR lpszIcon = MAKEINTRESOURCE(nIDResource);
    HICON hIcon = ::LoadIconA(AfxFindResourceHandle(lpszIcon, RT_GROUP_ICON), lpszIcon);
    if (!hIcon)
        return nullptr;
    CREATESTRUCT cs = {};
    cs.style = (LONG)dwDefaultStyle;
    // PreCreateWindow is run on an otherwise empty structure just to learn which window class the
    // frame would use.
    PreCreateWindow(cs);
    WNDCLASSA wndcls = {};
    // A class is registered only if the icon differs; it keeps the style, cursor and background of
    // the frame's usual class. A null answer leaves the choice of class to the window's creation.
    if (cs.lpszClass && ::GetClassInfo(AfxGetInstanceHandle(), cs.lpszClass, &wndcls) && wndcls.hIcon != hIcon)
        return AfxRegisterWndClass(wndcls.style, wndcls.hCursor, wndcls.hbrBackground, hIcon);
    return nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class chosen by the caller or a derived frame is kept.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                           (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1));
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName)
    {
        hMenu = ::LoadMenuA(AfxGetResourceHandle(), lpszMenuName);
        if (!hMenu)
        {
            // No window exists yet to end in PostNcDestroy, so it is called by hand and deletes
            // the frame. The caller must not use the frame after FALSE.
            PostNcDestroy();
            return FALSE;
        }
    }
    m_strTitle = lpszWindowName;
    // For a default position the size is passed as CW_USEDEFAULT too, because with rectDefault the
    // subtraction 0 - CW_USEDEFAULT would overflow an int.
    if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                  rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left,
                  rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top, plat::SafeHwnd(pParentWnd),
                  hMenu, (LPVOID)pContext))
    {
        // The frame may have deleted itself by now, so this path touches nothing but the local
        // handle.
        if (hMenu)
            ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFullString;
    // The first part of the resource string is the frame's own title; without the string,
    // m_strTitle stays as it was.
    if (strFullString.LoadString(nIDResource))
        AfxExtractSubString(m_strTitle, strFullString, 0);
    LPCTSTR lpszClass = GetIconWndClass(dwDefaultStyle, nIDResource);
    // Create assigns m_strTitle from the pointer it receives, so it is given a separate string and
    // not the member itself.
    const CString strTitle = m_strTitle;
    if (!Create(lpszClass, strTitle, dwDefaultStyle, rectDefault, pParentWnd, MAKEINTRESOURCE(nIDResource), 0,
                pContext))
        return FALSE;
    // The loaded menu is remembered because the frame may show others later; it is the fallback in
    // OnUpdateFrameMenu and is destroyed in PostNcDestroy.
    m_hMenuDefault = ::GetMenu(m_hWnd);
    LoadAccelTable(MAKEINTRESOURCE(nIDResource));
    // With a context the initial update is left to InitialUpdateFrame, which runs after the
    // document has been prepared.
    if (!pContext)
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR lpszResourceName)
{
    if (m_hAccelTable)
        return FALSE; // only once
    m_hAccelTable = ::LoadAcceleratorsA(AfxGetResourceHandle(), lpszResourceName);
    // The flag marks a table loaded here, which OnDestroy has to destroy.
    m_bAccelOwned = m_hAccelTable != nullptr;
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // lpCreateParams is the context that Create handed to CreateEx, null when there was none.
    return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // Answering -1 makes Windows give up creating the window, so a frame whose view cannot be made
    // fails as a whole.
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The bars and the view find their places once the frame has its size.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid and simply has no client view. The pane id given here
    // is the one InitialUpdateFrame looks for and RecalcLayout fits into the free space.
    if (pContext && pContext->m_pNewViewClass)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    // Any kind of window is accepted as the pane; InitialUpdateFrame makes it the active view only
    // if it is a CView.
    auto* pView = static_cast<CWnd*>(plat::CreateObjectOfKind(pContext->m_pNewViewClass, RUNTIME_CLASS(CWnd)));
    if (!pView)
        return nullptr;
    // A view that fails deletes itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::PostNcDestroy()
{
    // The menu the frame was loaded with goes with it, whatever menu it showed last; shared menus
    // belong to their templates.
    if (m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
    // Clearing the handle and the delete end the frame's life, so nothing may use the object after
    // this method.
    m_hMenuDefault = nullptr;
    // Frames belong to their windows.
    delete this;
}

void CFrameWnd::OnDestroy()
{
    if (m_bAccelOwned && m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    m_bAccelOwned = FALSE;
    // EndModalState undoes one level at a time, hence the loop. Without it, windows disabled for a
    // modal state would stay disabled after the frame is gone.
    while (m_cModalStack > 0)
        EndModalState();
    CWnd::OnDestroy();
}

// --- active view, frame and document ------------------------------------------------------

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* pView = GetActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    m_pViewActive = nullptr; // none while the old one hears of it
    // The old view is told even when bNotify is FALSE, which silences just the new view's notice.
    if (pViewOld)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    if (m_pViewActive)
        return; // the old view chose another
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    if (!m_hWnd)
        return nullptr;
    // The search begins at the parent, so a frame is not its own parent frame. Windows without a
    // permanent object are passed over but still climbed through.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd; hWnd = ::GetParent(hWnd))
    {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->IsFrameWnd())
            return static_cast<CFrameWnd*>(pWnd);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    if (!m_hWnd)
        return nullptr;
    CFrameWnd* pFrame = IsFrameWnd() ? static_cast<CFrameWnd*>(const_cast<CWnd*>(this)) : GetParentFrame();
    // Climbs from frame to frame until none is above; a window outside any frame gives null.
    while (pFrame)
    {
        CFrameWnd* pUp = pFrame->GetParentFrame();
        if (!pUp)
            break;
        pFrame = pUp;
    }
    return pFrame;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    // Children first, then their descendants.
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (::GetDlgCtrlID(hChild) == nID)
        {
            // With bOnlyPerm a window that has the id but no permanent object does not end the
            // search.
            CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hChild) : FromHandle(hChild);
            if (pWnd)
                return pWnd;
        }
    }
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (::GetTopWindow(hChild))
        {
            // A child may have no object of its own, so a temporary one borrows its handle for the
            // recursion. The handle must be taken out again before the object goes, as the CWnd
            // destructor would destroy the window.
            CWnd wnd;
            wnd.m_hWnd = hChild;
            CWnd* pFound = wnd.GetDescendantWindow(nID, bOnlyPerm);
            wnd.m_hWnd = nullptr;
            if (pFound)
                return pFound;
        }
    }
    return nullptr;
}

// --- layout --------------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL bNotify)
{
    // Moving the bars and the pane can send size messages that lead back here; the flag stops that
    // recursion.
    if (m_bInRecalcLayout || !m_hWnd)
        return;
    m_bInRecalcLayout = TRUE;
    // Doing the layout now settles a request that was waiting for idle time.
    m_nIdleFlags &= ~(idleLayout | idleNotify);
    (void)bNotify;
    // The bars take their room first, and the pane with id AFX_IDW_PANE_FIRST gets what is left,
    // less m_rectBorder.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy); // MDI frames size their client here
    // A minimized frame has no useful client area, so the last layout is kept.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt)
{
    // The menu is applied by OnIdleUpdateCmdUI. Several requests before then collapse into the
    // last one, and null asks for the default menu.
    m_hMenuAlt = hMenuAlt;
    m_nIdleFlags |= idleMenu;
}

// --- showing and titles --------------------------------------------------------------------

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // -1 lets the frame decide: a hidden one is shown, a minimized one restored. A visible one
    // keeps -1 and skips ShowWindow, so a maximized frame stays maximized.
    if (nCmdShow == -1)
    {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1)
        ShowWindow(nCmdShow);
    // A child frame is not raised or activated as a top-level window.
    if (!(GetStyle() & WS_CHILD))
    {
        BringWindowToTop();
        ::SetActiveWindow(m_hWnd);
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = nullptr;
    // pView is set only when the view is found and made active here. A frame that already has an
    // active view keeps it, and the two direct notices to the view below are skipped.
    if (!GetActiveView())
    {
        CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView)))
        {
            pView = static_cast<CView*>(pWnd);
            // No notice yet: the view has not had its initial update, and OnActivateView follows
            // below once the frame is shown.
            SetActiveView(pView, FALSE);
        }
    }
    if (bMakeVisible)
    {
        // The views fill themselves before ActivateFrame shows the frame, so they do not appear
        // with stale contents.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        if (pView)
            pView->OnActivateFrame(WA_INACTIVE, this);
        ActivateFrame(-1);
        if (pView)
            pView->OnActivateView(TRUE, pView, pView);
    }
    // The count comes after the frame is shown, because UpdateFrameCounts ignores views that are
    // not visible.
    if (pDoc)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDocument = GetActiveDocument();
    if (bAddToTitle && pDocument)
        UpdateFrameTitleForDocument(pDocument->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR lpszDocName)
{
    CString strText;
    CString strDoc;
    if (lpszDocName && *lpszDocName)
    {
        // With the title "App", the document "Sheet1" and m_nWindow 2, strDoc becomes "Sheet1:2".
        // The result is "Sheet1:2 - App" with FWS_PREFIXTITLE and "App - Sheet1:2" without it.
        // Without a document just "App" remains.
        strDoc = lpszDocName;
        if (m_nWindow > 0)
            strDoc.AppendFormat(":%d", m_nWindow);
    }
    if (GetStyle() & FWS_PREFIXTITLE)
    {
        if (!strDoc.IsEmpty())
            strText = strDoc + " - ";
        strText += m_strTitle;
    }
    else
    {
        strText = m_strTitle;
        if (!strDoc.IsEmpty())
            strText += " - " + strDoc;
    }
    CString strOld;
    GetWindowText(strOld);
    // Setting an unchanged title would make the caption repaint for nothing.
    if (strOld != strText)
        SetWindowText(strText);
}

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt)
{
    // The order of choice is the menu given, then the active document's, then the one the frame
    // was loaded with.
    if (!hMenuAlt)
    {
        CDocument* pDoc = GetActiveDocument();
        if (pDoc)
            hMenuAlt = pDoc->GetDefaultMenu();
        if (!hMenuAlt)
            hMenuAlt = m_hMenuDefault;
    }
    // SetMenu does not destroy the menu it replaces, so each menu remains with its owner.
    if (hMenuAlt && ::GetMenu(m_hWnd) != hMenuAlt)
        ::SetMenu(m_hWnd, hMenuAlt);
}

HACCEL CFrameWnd::GetDefaultAccelerator()
{
    HACCEL hAccel = nullptr;
    if (CDocument* pDoc = GetActiveDocument())
        hAccel = pDoc->GetDefaultAccelerator();
    // The document's table replaces the frame's own; the two are not combined.
    return hAccel ? hAccel : m_hAccelTable;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage.Empty();
    CString strFull;
    if (strFull.LoadString(nID))
        AfxExtractSubString(rMessage, strFull, 0);
}

// --- messages ------------------------------------------------------------------------------

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
    {
        HACCEL hAccel = GetDefaultAccelerator();
        // A key that matches is turned into a command to this frame, and TRUE stops its further
        // handling. Without a table the key goes on as usual.
        return hAccel && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg);
    }
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view first (it passes the command on to its document), then the frame, then the
    // application.
    CView* pView = GetActiveView();
    if (pView && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command resets the prompt shown for the menu item that sent it.
    if (lParam == 0 && m_nIDLastMessage != 0)
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    // Menu items and accelerators come with lParam 0, while a control's notification carries its
    // window handle and so leaves the prompt alone.
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnClose()
{
    CDocument* pDocument = GetActiveDocument();
    // Cancel in the save prompt, or a save that fails, leaves the frame open.
    if (pDocument && !pDocument->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp && pApp->m_pMainWnd == this)
    {
        // Every document gets its chance to be saved before the main window goes.
        if (!pDocument && pApp->m_pDocManager && !pApp->m_pDocManager->SaveAllModified())
            return;
        if (pApp->m_pDocManager)
            pApp->m_pDocManager->CloseAllDocuments(FALSE);
        if (!m_hWnd)
            return;
    }
    // The last frame of a document closes the document (and so the frame).
    if (pDocument && pDocument->m_bAutoDelete)
    {
        // Looks for a view of the document in some other frame; a view without any parent frame
        // counts as one too.
        BOOL bOtherFrame = FALSE;
        for (POSITION pos = pDocument->GetFirstViewPosition(); pos;)
        {
            CView* pView = pDocument->GetNextView(pos);
            if (pView->GetParentFrame() != this)
            {
                bOtherFrame = TRUE;
                break;
            }
        }
        if (!bOtherFrame)
        {
            // This destroys the frame along with the document, so neither may be touched before
            // returning.
            pDocument->OnCloseDocument();
            return;
        }
        pDocument->PreCloseFrame(this);
    }
    // Reached when the document lives on or there is none, so just this window goes.
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    // The frame hands the keyboard focus to its active view, where typing belongs.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CWnd::OnActivate(nState, pWndOther, bMinimized);
    CFrameWnd* pActiveFrame = GetActiveFrame();
    CView* pActiveView = pActiveFrame ? pActiveFrame->GetActiveView() : nullptr;
    if (pActiveView)
    {
        pActiveView->OnActivateFrame(nState, pActiveFrame);
        // Losing activation reaches the view through OnActivateFrame alone, and m_pViewActive
        // keeps it for the next time. A minimized frame does not activate its view.
        if (nState != WA_INACTIVE && !bMinimized)
            pActiveView->OnActivateView(TRUE, pActiveView, pActiveView);
    }
}

void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT, BOOL bSysMenu)
{
    if (bSysMenu || !pMenu)
        return;
    // Each item is updated through the command route; a popup's own item follows the first item
    // of its popup but is never disabled for want of a handler.
    CCmdUI state;
    state.m_pMenu = pMenu;
    state.m_nIndexMax = pMenu->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++)
    {
        state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0)
            continue; // separator
        // GetMenuItemID gives -1 for an item that opens a popup.
        if (state.m_nID == (UINT)-1)
        {
            state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
            if (!state.m_pSubMenu)
                continue;
            state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == (UINT)-1)
                continue;
            state.DoUpdate(this, FALSE);
        }
        else
        {
            state.m_pSubMenu = nullptr;
            // Ids from 0xF000 up belong to system commands, so they are not disabled when no
            // handler is found.
            state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler may have added or removed items.
        const UINT nCount = pMenu->GetMenuItemCount();
        if (nCount < state.m_nIndexMax)
        {
            // If the handler at index 3 of 6 removes its item, 5 remain and the index drops to 2;
            // the loop's step returns to 3, where the next item has moved. At index 0 the unsigned
            // value wraps round and that step brings it back to 0.
            state.m_nIndex -= (state.m_nIndexMax - nCount);
            // Items with the id just handled are skipped so that they are not updated again.
            while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = nCount;
    }
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    const UINT nItemID = LOWORD(wParam);
    const UINT nFlags = HIWORD(wParam);
    UINT nIDPrompt;
    // Windows reports a closed menu with the flags 0xFFFF and no menu handle.
    if (nFlags == 0xFFFF && lParam == 0)
        nIDPrompt = AFX_IDS_IDLEMESSAGE; // the menu closed
    else if (nFlags & (MF_POPUP | MF_SEPARATOR))
        nIDPrompt = 0;
    else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
        nIDPrompt = nItemID; // system commands have prompts too
    else
        nIDPrompt = nItemID;
    // An id of 0, sent for popups and separators, empties the message text.
    SendMessage(WM_SETMESSAGESTRING, nIDPrompt);
    return 0;
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    const UINT nIDLast = m_nIDLastMessage;
    if (lParam)
    {
        m_strMessageText = (LPCTSTR)lParam;
        // With no id on record, OnCommand does not replace a text given directly by the idle
        // prompt.
        m_nIDLastMessage = 0;
    }
    else
    {
        m_nIDLastMessage = (UINT)wParam;
        if (wParam == 0)
            m_strMessageText.Empty();
        else
            GetMessageString((UINT)wParam, m_strMessageText);
    }
    // The previous id is the answer, which lets a sender restore that prompt later.
    return nIDLast;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (m_nIdleFlags & idleLayout)
        RecalcLayout(m_nIdleFlags & idleNotify);
    if (m_nIdleFlags & idleTitle)
        OnUpdateFrameTitle(TRUE);
    if (m_nIdleFlags & idleMenu)
    {
        // The pending menu is taken out before it is applied, so a later idle pass does not use an
        // old handle.
        const HMENU hMenuAlt = m_hMenuAlt;
        m_hMenuAlt = nullptr;
        OnUpdateFrameMenu(hMenuAlt);
    }
    m_nIdleFlags = 0;
    return 0;
}

// --- modal state ---------------------------------------------------------------------------

void CFrameWnd::BeginModalState()
{
    // States nest: a second call just raises the count, and the windows disabled by the first
    // remain on record.
    if (m_cModalStack++ > 0)
        return;
    // Every enabled top-level window of this frame's family, the frame included, unless it asks to
    // stay enabled (WM_DISABLEMODAL answered non-zero).
    CWnd* pParent = GetTopLevelParent();
    const HWND hWndParent = plat::SafeHwnd(pParent);
    m_modalDisabled.clear();
    for (HWND hWnd = ::GetTopWindow(nullptr); hWnd; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
    {
        // Windows disabled already are left off the list, since EndModalState would otherwise
        // enable what someone else had disabled.
        if (!::IsWindowEnabled(hWnd) || !FromHandlePermanent(hWnd))
            continue;
        HWND hTop = hWnd;
        // Follows the owners up to the topmost window, so a dialog owned by another dialog of this
        // frame still belongs to the family.
        for (HWND hUp; (hUp = ::GetWindow(hTop, GW_OWNER));)
            hTop = hUp;
        if (hTop != hWndParent)
            continue;
        if (::SendMessage(hWnd, WM_DISABLEMODAL, 0, 0) != 0)
            continue;
        m_modalDisabled.push_back(hWnd);
    }
    // Disabling waits until the walk is finished, so the enabled test above sees the windows as
    // they were before.
    for (HWND hWnd : m_modalDisabled)
        ::EnableWindow(hWnd, FALSE);
}

void CFrameWnd::EndModalState()
{
    // A call without a matching BeginModalState does nothing. With a count of 2 the first call
    // leaves 1 and returns; the second reaches 0 and enables the windows.
    if (m_cModalStack == 0 || --m_cModalStack > 0)
        return;
    // Windows are enabled in the reverse order of their disabling, and those destroyed in the
    // meantime are skipped.
    for (auto it = m_modalDisabled.rbegin(); it != m_modalDisabled.rend(); ++it)
        if (::IsWindow(*it))
            ::EnableWindow(*it, TRUE);
    m_modalDisabled.clear();
}
