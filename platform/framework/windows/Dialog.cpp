/*
 * Creates dialog windows from resource or in-memory templates and runs them modeless or modal. The
 * creation paths meet in CreateDlgIndirect, which attaches the object to the window while it is
 * being made, so WM_INITDIALOG already reaches HandleInitDialog and OnInitDialog. DoModal adds a
 * message loop around that, which lives as long as m_bContinueModal is set; EndDialog stores the
 * result and clears the flag, even from within OnInitDialog. The window outlives the loop until
 * DoModal has given the owner back its input and activation, and is then destroyed.
 */
#include "platform/framework/windows/Dialog.h"
#include "platform/framework/windows/WinApp.h"
#include "platform/framework/windows/WinThread.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserInteraction.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE tells DefDlgProc that nothing was handled here, so its own default processing follows.
    return FALSE;
}

CDialog::CDialog() = default;

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)), m_nIDHelp(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    // By now the derived parts of the object are gone, so messages sent during this destruction no
    // longer reach their overrides.
    if (m_hWnd)
        DestroyWindow();
}

LPCDLGTEMPLATE CDialog::FindTemplate(HINSTANCE* phInst) const
{
    // A template in memory takes precedence over a name.
    if (m_lpDialogTemplate)
    {
        *phInst = AfxGetResourceHandle();
        return m_lpDialogTemplate;
    }
    if (!m_lpszTemplateName)
        return nullptr;
    // Search and load must use the same module, and the caller gets that handle to create the
    // window with.
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hRes = ::FindResource(hInst, m_lpszTemplateName, RT_DIALOG);
    const void* data = hRes ? ::LockResource(::LoadResource(hInst, hRes)) : nullptr;
    *phInst = hInst;
    return static_cast<LPCDLGTEMPLATE>(data);
}

BOOL CDialog::CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst)
{
    if (!lpDialogTemplate)
        return FALSE;
    // The hook attaches this object to the next window created, so it must be set directly before
    // the call and removed directly after it, also when creation fails.
    AfxHookWindowCreate(this);
    const HWND hWnd = ::CreateDialogIndirectParam(hInst, lpDialogTemplate, plat::SafeHwnd(pParentWnd), AfxDlgProc, 0);
    const BOOL bHooked = AfxUnhookWindowCreate();
    if (!hWnd)
    {
        // A window that was attached has gone through WM_NCDESTROY already.
        if (m_hWnd && !::IsWindow(m_hWnd))
            Detach();
        (void)bHooked;
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    // A numeric template id doubles as the help id unless one is already set; a template named by
    // a string leaves it alone.
    if (IS_INTRESOURCE(lpszTemplateName) && !m_nIDHelp)
        m_nIDHelp = UINT(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = FindTemplate(&hInst);
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpTemplate, pParentWnd, hInst);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // Goes through the virtual string form, so an override of that one sees both kinds of call.
    return Create(MAKEINTRESOURCE(nIDTemplate), pParentWnd);
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    if (!pParentWnd)
        pParentWnd = AfxGetMainWnd();
    m_pParentWnd = pParentWnd;
    return CreateDlgIndirect(lpDialogTemplate, pParentWnd, AfxGetResourceHandle());
}

// Only the pointer is kept, so the template's memory must stay valid until DoModal has finished.
BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_lpDialogTemplate = lpDialogTemplate;
    m_lpszTemplateName = nullptr;
    m_pParentWnd = pParentWnd;
    return lpDialogTemplate != nullptr;
}

INT_PTR CDialog::DoModal()
{
    HINSTANCE hInst = nullptr;
    LPCDLGTEMPLATE lpTemplate = FindTemplate(&hInst);
    if (!lpTemplate)
        return -1;

    // The owner is a top-level window: the parent's, else the main window's.
    CWnd* pOwner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    HWND hWndOwner = pOwner && pOwner->m_hWnd ? ::GetAncestor(pOwner->m_hWnd, GA_ROOT) : nullptr;
    if (hWndOwner == m_hWnd)
        hWndOwner = nullptr;
    // An owner that was already disabled, say by an outer modal dialog, is neither disabled here
    // nor enabled afterwards.
    const bool bEnableOwner = hWndOwner && ::IsWindowEnabled(hWndOwner);
    if (bEnableOwner)
        ::EnableWindow(hWndOwner, FALSE);

    // Both are set before creation, since OnInitDialog may already call EndDialog; its result is
    // then kept and the loop is skipped.
    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    if (CreateDlgIndirect(lpTemplate, CWnd::FromHandle(hWndOwner), hInst))
    {
        if (m_bContinueModal)
            RunModalLoop(hWndOwner);
        // Hidden before the owner is enabled: the activation the dialog hands on finds no window that
        // may take it, so the owner, when it shows, takes it back below.
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_bContinueModal = FALSE;
    if (bEnableOwner && ::IsWindow(hWndOwner))
        ::EnableWindow(hWndOwner, TRUE);
    if (hWndOwner && ::IsWindow(hWndOwner) &&
        (::GetActiveWindow() == m_hWnd || (!::GetActiveWindow() && ::IsWindowVisible(hWndOwner))))
        ::SetActiveWindow(hWndOwner);
    // Destroyed only after the owner is enabled and active again. The handle may already be null
    // if the window was destroyed during the loop.
    if (m_hWnd)
        DestroyWindow();
    return m_nModalResult;
}

// Alternates between idle work while the queue is empty and pumping messages while it is not.
// After each step that can run handlers it checks the flag and the handle, as either may have
// ended the dialog.
void CDialog::RunModalLoop(HWND hWndOwner)
{
    bool bShowIdle = !(GetStyle() & WS_VISIBLE);
    bool bIdle = true;
    LONG lIdleCount = 0;
    bool bInputPlayed = false;
    CWinThread* pThread = AfxGetThread();
    MSG msgLocal = {};
    for (;;)
    {
        MSG peek;
        // Peeks without removing, so a waiting message ends the idle phase and is left for the
        // pump below.
        while (bIdle && !::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (bShowIdle)
            {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = false;
            }
            if (!bInputPlayed)
            {
                bInputPlayed = true;
                plat::interaction::PlayQueuedModalLoopInput(m_hWnd, hWndOwner);
            }
            // Sent once per idle phase, at count 0, unless the dialog's style declines it.
            if (hWndOwner && lIdleCount == 0 && !(GetStyle() & DS_NOIDLEMSG))
                ::SendMessage(hWndOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // The count rises 0, 1, 2 and so on for as long as the dialog answers nonzero. A zero
            // answer ends the idle phase, and the pump below then waits for the next message.
            if (!m_hWnd || !::SendMessage(m_hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = false;
            if (!ContinueModal() || !m_hWnd)
                return;
        }
        do
        {
            MSG* pMsg = pThread ? &pThread->m_msgCur : &msgLocal;
            BOOL bGot;
            if (pThread)
            {
                bGot = pThread->PumpMessage();
            }
            else
            {
                bGot = ::GetMessage(pMsg, nullptr, 0, 0) > 0;
                if (bGot && pMsg->message != WM_KICKIDLE && !CWnd::WalkPreTranslateTree(nullptr, pMsg))
                {
                    ::TranslateMessage(pMsg);
                    ::DispatchMessage(pMsg);
                }
            }
            if (!bGot)
            {
                // The loop outside ends on the quit message too.
                ::PostQuitMessage(int(pMsg->wParam));
                m_bContinueModal = FALSE;
                return;
            }
            if (!ContinueModal() || !m_hWnd)
                return;
            // These two messages do not start a new idle phase; otherwise repainting caused by
            // idle work could keep the idle work going.
            if (pMsg->message != WM_PAINT && pMsg->message != 0x0118)
            {
                bIdle = true;
                lIdleCount = 0;
            }
        } while (::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    CRect rectBefore;
    GetWindowRect(&rectBefore);
    Default();
    // OnInitDialog runs after the default processing, and its result goes back as the answer to
    // WM_INITDIALOG.
    const BOOL bResult = OnInitDialog();
    // A modal dialog that neither placed itself nor showed itself while it set up, and is no child, is
    // centred on its owner (on the work area when the owner does not show).
    if (m_bContinueModal && ::IsWindow(m_hWnd) && !(GetStyle() & (WS_CHILD | WS_VISIBLE)))
    {
        CRect rectAfter;
        GetWindowRect(&rectAfter);
        // Only the top left corner is compared, so a dialog that merely changed its size is still
        // centred.
        if (rectAfter.TopLeft() == rectBefore.TopLeft())
            CenterWindow();
    }
    return bResult;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // TRUE lets the dialog manager set the initial focus; an override that sets the focus itself
    // returns FALSE.
    return TRUE;
}

// The message map's member pointer calls virtually, so an override in a derived class runs without
// a map entry of its own.
void CDialog::OnOK()
{
    // A field that failed has shown its message and taken the focus; the dialog stays open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::EndDialog(int nResult)
{
    // Only the first call during a modal run sets the result; later ones find the flag cleared.
    if (m_bContinueModal)
    {
        m_nModalResult = nResult;
        m_bContinueModal = FALSE;
    }
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

void CDialog::NextDlgCtrl() const
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// The final 1 marks wParam as a window handle; with 0, as in the two methods above, wParam gives
// the direction instead.
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(plat::SafeHwnd(pWndCtrl)), 1);
}

void CDialog::SetDefID(UINT nID)
{
    ::SendMessage(m_hWnd, DM_SETDEFID, nID, 0);
}

// The id is in the low word. The high word holds DC_HASDEFID when there is a default button, so
// mask it off before comparing ids.
DWORD CDialog::GetDefID() const
{
    return DWORD(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}

// Converts dialog units to pixels in place, using the dialog's font, so the window must exist.
void CDialog::MapDialogRect(LPRECT lpRect) const
{
    ::MapDialogRect(m_hWnd, lpRect);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard and mouse input goes through the dialog manager.
    const UINT m = pMsg->message;
    if ((m < WM_KEYFIRST || m > WM_KEYLAST) && (m < WM_MOUSEFIRST || m > WM_MOUSELAST))
        return FALSE;
    if (!m_hWnd)
        return FALSE;
    // TRUE means the dialog manager has processed the message, and it must not be translated or
    // dispatched again.
    return ::IsDialogMessage(m_hWnd, pMsg);
}
