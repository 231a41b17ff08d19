/*
 * Ties windows to C++ objects and carries their messages to those objects. Per-thread maps link
 * handles to CWnd objects; a CBT hook fills them during creation, SubclassWindow does so for an
 * existing window. A message runs from AfxWndProc through AfxCallWndProc, which records it for the
 * thread, to WindowProc and OnWndMsg; unhandled, it goes to the window's earlier procedure.
 * WM_COMMAND and WM_NOTIFY are offered to the sending control's object before the parent's
 * routing, scroll, colour and owner-draw messages after the parent's map. WM_NCDESTROY ends the
 * tie, with PostNcDestroy last because an override may delete the object.
 */
#include "platform/framework/windows/Wnd.h"
#include "platform/framework/windows/CmdUI.h"
#include "platform/framework/windows/DataExchange.h"
#include "platform/framework/core/Exceptions.h"
#include "platform/framework/core/ThreadLocal.h"
#include "platform/framework/windows/WinApp.h"
#include "platform/kernel/WinBase.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace
{

// The framework's per-thread window state.
struct CWndThreadState : CNoTrackObject
{
    // Holds plain pointers and owns nothing: an entry must be erased before its object dies, which
    // the destructor and Detach see to.
    std::unordered_map<HWND, CWnd*> permanentMap;
    // Owns its wrappers, so clearing the map deletes them. They have m_hWnd set but m_bAttached
    // false, which is why deleting one does not destroy the window.
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporaryMap;
    CWnd* pWndInit = nullptr;     // the object whose CreateEx is making a window
    std::vector<CWnd*> initStack; // the outer creations' objects, while a creation nests
    HHOOK hHookCbt = nullptr;
    int nHookUsers = 0;
};

// Both states belong to one thread, so a window's object is found only from the thread that
// attached it; on another thread FromHandlePermanent answers null and FromHandle makes a wrapper.
CThreadLocal<CWndThreadState> g_wndState;
CThreadLocal<AFX_THREAD_STATE> g_threadState;

// Records what update handlers decide about a command before it runs.
class CTestCmdUI : public CCmdUI
{
public:
    // Keeps the handler's answer in m_bEnabled for OnCommand to read; no menu item or control is
    // changed.
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}

    // Starts TRUE, so a command that has no update handler counts as enabled and runs.
    BOOL m_bEnabled = TRUE;
};

// Relies on the seven WM_CTLCOLORxxx messages having consecutive values, 0x0132 (MSGBOX) to 0x0138
// (STATIC).
bool IsCtlColorMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// Visits the children in z-order, a window before its own children. With bOnlyPerm the message
// goes straight to the object's WindowProc through AfxCallWndProc, and a window without an object
// is passed over, though its children are still visited when bDeep is set.
void SendToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetTopWindow(hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
    {
        if (!bOnlyPerm)
            ::SendMessage(hChild, message, wParam, lParam);
        else if (CWnd* pChild = CWnd::FromHandlePermanent(hChild))
            AfxCallWndProc(pChild, hChild, message, wParam, lParam);
        if (bDeep && ::GetTopWindow(hChild))
            SendToDescendants(hChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

} // namespace

AFX_THREAD_STATE* AFXAPI AfxGetThreadState()
{
    return g_threadState.GetData();
}

CWnd* plat::WndFromHandle(HWND hWnd)
{
    return CWnd::FromHandle(hWnd);
}

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// Like wndTop above, these hold a special SetWindowPos value in m_hWnd instead of a real window.
// They are not attached, so their destructors leave that value alone.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

CWnd::~CWnd()
{
    // Virtual calls made here reach CWnd's own versions, since the derived part is already gone; a
    // derived PostNcDestroy therefore does not run and cannot delete the object a second time. If
    // the object is still attached after DestroyWindow, Detach removes the map entry that would
    // otherwise point to a dead object.
    if (m_bAttached)
    {
        DestroyWindow();
        if (m_bAttached)
            Detach();
    }
}

// --- handle maps -----------------------------------------------------------------------------

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    CWndThreadState* pState = g_wndState.GetData();
    const auto it = pState->permanentMap.find(hWnd);
    return it == pState->permanentMap.end() ? nullptr : it->second;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    auto& temporary = g_wndState.GetData()->temporaryMap;
    // The index operator inserts an empty slot for an unknown handle, and the reference lets the
    // code below fill it in place. A second call for the same handle returns the same wrapper
    // until DeleteTempMap runs, so callers must not keep the pointer beyond that.
    std::unique_ptr<CWnd>& pTemp = temporary[hWnd];
    if (!pTemp)
    {
        pTemp = std::make_unique<CWnd>();
        pTemp->m_hWnd = hWnd;
    }
    return pTemp.get();
}

void PASCAL CWnd::DeleteTempMap()
{
    // A thread that has no window state yet has no wrappers to delete, so a null answer simply
    // ends the call.
    if (CWndThreadState* pState = g_wndState.GetDataNA())
        pState->temporaryMap.clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // One object holds one window at a time, and the emplace below enforces the reverse, one
    // object per window. On failure m_hWnd and the map stay as they were.
    if (!hWndNew || m_bAttached)
        return FALSE;
    auto& permanent = g_wndState.GetData()->permanentMap;
    if (!permanent.emplace(hWndNew, this).second)
        return FALSE; // the window has an object already
    m_hWnd = hWndNew;
    m_bAttached = true;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    if (m_bAttached)
    {
        auto& permanent = g_wndState.GetData()->permanentMap;
        const auto it = permanent.find(hWnd);
        // The entry is erased only if it names this object, so another object's tie to the same
        // handle survives.
        if (it != permanent.end() && it->second == this)
            permanent.erase(it);
        m_bAttached = false;
    }
    // The window procedure is not changed here: a window still running AfxWndProc falls back to
    // ::DefWindowProc once its object is detached. UnsubclassWindow is the call that puts the
    // earlier procedure back.
    m_hWnd = nullptr;
    return hWnd;
}

void CWnd::HookWindowProc()
{
    const auto pfnOld = (WNDPROC)::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)&AfxWndProc);
    // AfxWndProc must not be stored as the earlier procedure: DefWindowProc would call it, it
    // would find this object again, and the message would loop without end. A value already in
    // m_pfnSuper is kept.
    if (pfnOld != &AfxWndProc && !m_pfnSuper)
        m_pfnSuper = pfnOld;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attaching comes first so that PreSubclassWindow can use m_hWnd; the procedure is swapped
    // last, so messages sent during PreSubclassWindow still go to the old one.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    HookWindowProc();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    const HWND hWndControl = ::GetDlgItem(plat::SafeHwnd(pParent), (int)nID);
    return hWndControl && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    // Must come before Detach, which clears the m_hWnd needed here.
    if (m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    m_pfnSuper = nullptr;
    return Detach();
}

// --- creation and destruction ----------------------------------------------------------------

LRESULT CALLBACK CWnd::CbtFilterHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    CWndThreadState* pState = g_wndState.GetData();
    if (nCode == HCBT_CREATEWND && pState->pWndInit)
    {
        CWnd* pWndInit = pState->pWndInit;
        // Cleared before anything else runs, so that a window created from within
        // PreSubclassWindow or from this window's creation messages is not attached to the same
        // object. The null also tells AfxUnhookWindowCreate that the hook did its work.
        pState->pWndInit = nullptr;
        if (pWndInit->Attach((HWND)wParam))
        {
            pWndInit->PreSubclassWindow();
            pWndInit->HookWindowProc();
        }
    }
    return ::CallNextHookEx(pState->hHookCbt, nCode, wParam, lParam);
}

void AFXAPI AfxHookWindowCreate(CWnd* pWnd)
{
    CWndThreadState* pState = g_wndState.GetData();
    // Saves what the outer creation was waiting for. Example: A is attached and creates B in its
    // WM_CREATE; null is pushed, B becomes pWndInit and nHookUsers goes from 1 to 2. Unhooking B
    // restores the null and the count of 1, so the CBT hook stays until A's creation ends.
    pState->initStack.push_back(pState->pWndInit);
    pState->pWndInit = pWnd;
    if (pState->nHookUsers++ == 0)
        pState->hHookCbt = ::SetWindowsHookEx(WH_CBT, &CWnd::CbtFilterHook, nullptr, ::GetCurrentThreadId());
}

BOOL AFXAPI AfxUnhookWindowCreate()
{
    // Each call must pair with one AfxHookWindowCreate on the same thread, innermost first, since
    // it pops one saved object and gives up one use of the hook.
    CWndThreadState* pState = g_wndState.GetData();
    // The hook clears pWndInit once it has attached the window.
    const bool bHooked = pState->pWndInit == nullptr;
    pState->pWndInit = pState->initStack.empty() ? nullptr : pState->initStack.back();
    if (!pState->initStack.empty())
        pState->initStack.pop_back();
    if (--pState->nHookUsers == 0)
    {
        ::UnhookWindowsHookEx(pState->hHookCbt);
        pState->hHookCbt = nullptr;
    }
    return bHooked;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCT cs = {};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field of cs, and the changed values make the window. A
    // refusal also runs PostNcDestroy, so an object that deletes itself there is gone when
    // CreateEx returns FALSE; callers must not touch it then.
    if (!PreCreateWindow(cs))
    {
        PostNcDestroy();
        return FALSE;
    }

    // The hook attaches the window to this object before its first message.
    AfxHookWindowCreate(this);
    const HWND hWnd = ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx,
                                       cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    const bool bHooked = AfxUnhookWindowCreate();
    if (!hWnd)
    {
        // A window that got as far as the hook was destroyed through WM_NCDESTROY, which ran
        // PostNcDestroy already.
        if (!bHooked)
            PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns the rectangle's edges into position and size: {10, 20, 110, 70} becomes x 10, y 20,
    // width 100, height 50. For a child window the menu argument carries its control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, plat::SafeHwnd(pParentWnd), (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // CWnd::Create makes child windows.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, (LPVOID)pContext);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without a class name the window gets a framework class that reports double-clicks and
    // repaints fully when its width or height changes.
    if (!cs.lpszClass)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    // WM_NCDESTROY arrives during this call, so an object whose PostNcDestroy deletes it no longer
    // exists on return.
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

void CWnd::OnNcDestroy()
{
    // The application ends when its main window goes.
    if (CWinThread* pThread = AfxGetThread())
    {
        if (pThread->m_pMainWnd == this)
        {
            // Only the application object's main window ends the message loop; another thread's
            // main window just clears the pointer.
            if (pThread == AfxGetApp())
                ::PostQuitMessage(0);
            pThread->m_pMainWnd = nullptr;
        }
        if (pThread->m_pActiveWnd == this)
            pThread->m_pActiveWnd = nullptr;
    }
    // Runs while the object is still attached, because DefWindowProc needs m_hWnd and m_pfnSuper.
    Default();
    const HWND hWnd = m_hWnd;
    // If the tie is already gone, m_hWnd is null or maps to no entry for this object, and
    // PostNcDestroy is not run from here. Detaching first also keeps AfxCallWndProc from running
    // it a second time.
    if (FromHandlePermanent(hWnd) == this)
    {
        Detach();
        // Has to be the last step, as an override may delete this object.
        PostNcDestroy();
    }
}

// --- message processing ----------------------------------------------------------------------

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    AFX_THREAD_STATE* pState = AfxGetThreadState();
    // A copy on the stack, because handling one message often sends others: each nested call
    // overwrites the record and restores it, so Default() in the outer handler still sees the
    // outer message.
    const MSG lastSaved = pState->m_lastSentMsg;
    pState->m_lastSentMsg.hwnd = hWnd;
    pState->m_lastSentMsg.message = nMsg;
    pState->m_lastSentMsg.wParam = wParam;
    pState->m_lastSentMsg.lParam = lParam;
    // The object may delete itself during this call. Afterwards pWnd is only compared with the
    // map's entry, and used again only when that entry shows it is still attached.
    const LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    // A WM_NCDESTROY handler that did not call the base's still ends the object's tie to the window.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
    {
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    pState->m_lastSentMsg = lastSaved;
    return lResult;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    if (message == WM_COMMAND)
    {
        bHandled = OnCommand(wParam, lParam);
        // Reaches the sender only if the command was handled; otherwise WindowProc replaces it
        // with the default procedure's answer.
        lResult = 1;
    }
    else if (message == WM_NOTIFY)
    {
        const auto* pNMHDR = (const NMHDR*)lParam;
        // A null header or sender is left unhandled here, so OnNotify can use both without
        // checking.
        bHandled = pNMHDR && pNMHDR->hwndFrom && OnNotify(wParam, lParam, &lResult);
    }
    else
    {
        // The WM_CTLCOLORxxx messages are answered by WM_CTLCOLOR entries.
        AFX_CTLCOLOR ctl = {};
        UINT nLookup = message;
        LPARAM lLookup = lParam;
        if (IsCtlColorMessage(message))
        {
            // Packs window, DC and control type, since a WM_CTLCOLOR entry takes all three through
            // lParam. The type is the distance from the first message: WM_CTLCOLORSTATIC gives
            // 0x0138 - 0x0132 = 6, which is CTLCOLOR_STATIC.
            ctl = {(HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
            nLookup = WM_CTLCOLOR;
            lLookup = (LPARAM)&ctl;
        }
        for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap && !bHandled;
             pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr)
        {
            // Finds one entry per map. If its handler reports the message as not handled, the
            // search goes on in the base class's map.
            if (const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, nLookup, 0, 0))
            {
                AFX_MSGCALL call;
                call.nMessage = message;
                call.wParam = wParam;
                call.lParam = lLookup;
                call.pResult = &lResult;
                bHandled = pEntry->pfn(this, call);
            }
        }
        // The parent's own entries had the first chance; the control's object gets the message
        // only when none of them took it. A reflected message matches no case in ReflectToChild,
        // so it is not reflected again.
        if (!bHandled)
            bHandled = ReflectToChild(message, wParam, lParam, &lResult);
    }
    if (bHandled && pResult)
        *pResult = lResult;
    return bHandled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage()
{
    MSG* pMsg = &AfxGetThreadState()->m_lastSentMsg;
    pMsg->time = (DWORD)::GetMessageTime();
    const DWORD dwPos = ::GetMessagePos();
    // The cast to short keeps the sign, needed on monitors left of or above the primary one:
    // 0xFF9C is -100, not 65436.
    pMsg->pt.x = (short)LOWORD(dwPos);
    pMsg->pt.y = (short)HIWORD(dwPos);
    return pMsg;
}

LRESULT CWnd::Default()
{
    // Uses the recorded message, not the handler's arguments, so a handler that changes its
    // parameters does not change what the default procedure receives.
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const HWND hWndCtrl = (HWND)lParam;
    int nCode = HIWORD(wParam);
    if (!hWndCtrl)
    {
        // A menu command or accelerator: not run while its update handler disables it.
        if (nID == 0)
            return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        // A disabled command counts as handled, so neither a command handler nor the default
        // procedure sees it.
        if (!state.m_bEnabled)
            return TRUE;
        // The high word is 0 from a menu and 1 from an accelerator; replacing it lets one command
        // entry serve both.
        nCode = CN_COMMAND;
    }
    else
    {
        CWnd* pChild = FromHandlePermanent(hWndCtrl);
        if (pChild && pChild->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
        // Checked only after reflection: a control with id 0 can still handle its own
        // notification, but the parent's map has no id to route it by.
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = (NMHDR*)lParam;
    const HWND hWndCtrl = pNMHDR->hwndFrom;
    CWnd* pChild = FromHandlePermanent(hWndCtrl);
    if (pChild && pChild->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    // The id comes from the sending window, not from wParam, and is cut to 16 bits: a control with
    // id -1 is looked up as 65535.
    const UINT nID = (UINT)(WORD)::GetDlgCtrlID(hWndCtrl);
    AFX_NOTIFY notify = {pResult, pNMHDR};
    // Packs the low 16 bits of the code with WM_NOTIFY in the high word, which keeps these codes
    // apart from WM_COMMAND's. NM_CLICK (-2) becomes 0x004EFFFE.
    return OnCmdMsg(nID, MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    switch (message)
    {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        bHandled = OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &lResult);
        break;
    case WM_COMMAND:
        // Naming CCmdTarget's version bypasses OnCmdMsg overrides, so the reflected notification
        // is looked up for this object and not routed further. The id is 0 because the control is
        // its own target.
        bHandled = CCmdTarget::OnCmdMsg(0, MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr);
        lResult = 1;
        break;
    case WM_NOTIFY:
    {
        auto* pNMHDR = (NMHDR*)lParam;
        AFX_NOTIFY notify = {&lResult, pNMHDR};
        bHandled = CCmdTarget::OnCmdMsg(0, MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
        break;
    }
    default:
        if (IsCtlColorMessage(message))
        {
            AFX_CTLCOLOR ctl = {(HWND)lParam, (HDC)wParam, message - WM_CTLCOLORMSGBOX};
            // The sum is outside the range IsCtlColorMessage tests, so OnWndMsg hands the packed
            // structure on unchanged.
            bHandled = OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, &lResult);
        }
        break;
    }
    if (bHandled && pResult)
        *pResult = lResult;
    return bHandled;
}

BOOL CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    HWND hWndChild = nullptr;
    switch (message)
    {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // Null when the message comes from the window's own scroll bar; the lookup at the end then
        // finds no object and answers FALSE.
        hWndChild = (HWND)lParam;
        break;
    // The owner-draw requests name their control by window where the structure has one: a control
    // with id 0, or one that became an owned popup, is found as well. Menu items are no control.
    case WM_DRAWITEM:
        if (auto* pDraw = (const DRAWITEMSTRUCT*)lParam; pDraw && pDraw->CtlType != ODT_MENU)
            hWndChild = pDraw->hwndItem;
        break;
    case WM_DELETEITEM:
        if (auto* pDelete = (const DELETEITEMSTRUCT*)lParam; pDelete && pDelete->CtlType != ODT_MENU)
            hWndChild = pDelete->hwndItem;
        break;
    case WM_COMPAREITEM:
        if (auto* pCompare = (const COMPAREITEMSTRUCT*)lParam; pCompare && pCompare->CtlType != ODT_MENU)
            hWndChild = pCompare->hwndItem;
        break;
    case WM_MEASUREITEM:
        // This structure has no window handle, so the control is found by its id among this
        // window's children.
        if (auto* pMeasure = (const MEASUREITEMSTRUCT*)lParam; pMeasure && pMeasure->CtlType != ODT_MENU)
            hWndChild = ::GetDlgItem(m_hWnd, (int)pMeasure->CtlID);
        break;
    case WM_PARENTNOTIFY:
        // lParam is a child's handle only for these two events; for mouse buttons it holds
        // coordinates.
        if (LOWORD(wParam) == WM_CREATE || LOWORD(wParam) == WM_DESTROY)
            hWndChild = (HWND)lParam;
        break;
    default:
        if (IsCtlColorMessage(message))
            hWndChild = (HWND)lParam;
        break;
    }
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild && pChild->SendChildNotifyLastMsg(pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Called on the child while the parent's message is still the recorded one, so the child is
    // offered what the parent is handling.
    const MSG& msg = AfxGetThreadState()->m_lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // ::GetParent answers the owner for an owned pop-up, so the walk can go from a pop-up on to
    // its owner.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd))
    {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
        {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        // Tested after the window had its turn, so hWndStop itself is included. With a null
        // hWndStop the walk ends at the top.
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    if (m_bToolTips)
        FilterToolTipMessage(pMsg);
    return FALSE;
}

BOOL CWnd::CreateControl(REFCLSID, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, CFile*, BOOL, BSTR)
{
    return FALSE;
}

INT_PTR CWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
    return -1;
}

void CWnd::OnFinalRelease()
{
    if (m_hWnd)
        DestroyWindow();
    else
        CCmdTarget::OnFinalRelease();
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try
    {
        // The first field that fails ends the exchange by an exception, so members filled before
        // it keep their new values. Exceptions other than CUserException pass on to the caller.
        DoDataExchange(&dx);
    }
    catch (CUserException* e)
    {
        // The field that failed has shown its message and has the focus.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// --- default handlers that reflect -----------------------------------------------------------

LRESULT CWnd::ReflectOrDefault()
{
    // Gives the control its chance when a parent's handler calls its base: the parent's map took
    // the message, so OnWndMsg does not reflect it. The copy keeps the arguments fixed while the
    // control's handler runs.
    const MSG msg = AfxGetThreadState()->m_lastSentMsg;
    LRESULT lResult = 0;
    if (ReflectToChild(msg.message, msg.wParam, msg.lParam, &lResult))
        return lResult;
    return Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    ReflectOrDefault();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    ReflectOrDefault();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT)
{
    return (HBRUSH)ReflectOrDefault();
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT)
{
    ReflectOrDefault();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT)
{
    ReflectOrDefault();
}

void CWnd::OnParentNotify(UINT, LPARAM)
{
    ReflectOrDefault();
}

void CWnd::OnSysColorChange()
{
    // Top-level windows pass the change on to their descendants' objects.
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
    Default();
}

// Child windows do not pass the change on themselves: the deep walk from the top-level window
// reaches them, and broadcasts of their own would deliver it repeatedly.
void CWnd::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    if (!(GetStyle() & WS_CHILD))
        SendMessageToDescendants(WM_SETTINGCHANGE, uFlags, (LPARAM)lpszSection, TRUE, TRUE);
    Default();
}

// --- wrappers --------------------------------------------------------------------------------

CWnd* CWnd::GetOwner() const
{
    return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

CWnd* CWnd::GetParentOwner() const
{
    // Climbs only while the window is a child and stops at the first that is not. For a button in
    // a dialog owned by a frame this answers the dialog, whereas GetTopLevelParent goes on through
    // the owner to the frame.
    HWND hWnd = m_hWnd;
    for (HWND hWndParent; (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) && (hWndParent = ::GetParent(hWnd));)
        hWnd = hWndParent;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelParent() const
{
    // Up through parents (of children) and owners (of pop-ups) to the last one.
    HWND hWnd = m_hWnd;
    for (;;)
    {
        const HWND hWndUp =
            (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD) ? ::GetParent(hWnd) : ::GetWindow(hWnd, GW_OWNER);
        if (!hWndUp)
            break;
        hWnd = hWndUp;
    }
    return FromHandle(hWnd);
}

void CWnd::GetWindowText(CString& rString) const
{
    const int nLength = ::GetWindowTextLength(m_hWnd);
    ::GetWindowText(m_hWnd, rString.GetBufferSetLength(nLength), nLength + 1);
    // Sets the length to the text actually copied, since ::GetWindowTextLength may answer more
    // than that.
    rString.ReleaseBuffer();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control leaves an empty string with the result 0 and no old
    // text.
    rString.Empty();
    const HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    if (!hWndItem)
        return 0;
    FromHandle(hWndItem)->GetWindowText(rString);
    return rString.GetLength();
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return plat::ModifyWindowStyle(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return plat::ModifyWindowStyle(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    const bool bChild = (GetStyle() & WS_CHILD) != 0;
    // A child is centred on its parent and a top-level window on its owner, unless the caller
    // names another window.
    HWND hWndCenter =
        pAlternateOwner ? pAlternateOwner->m_hWnd : (bChild ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER));
    RECT rcDlg;
    GetWindowRect(&rcDlg);
    RECT rcArea;
    RECT rcCenter;
    if (bChild)
    {
        // Within the parent's client area, in its coordinates.
        const HWND hWndParent = ::GetParent(m_hWnd);
        ::GetClientRect(hWndParent, &rcArea);
        rcCenter = rcArea;
        if (hWndCenter && hWndCenter != hWndParent)
        {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(nullptr, hWndParent, (LPPOINT)&rcCenter, 2);
        }
        ::MapWindowPoints(nullptr, hWndParent, (LPPOINT)&rcDlg, 2);
    }
    else
    {
        MONITORINFO mi = {};
        mi.cbSize = sizeof(mi);
        ::GetMonitorInfo(::MonitorFromWindow(hWndCenter ? hWndCenter : m_hWnd, MONITOR_DEFAULTTONEAREST), &mi);
        // The work area leaves out the taskbar. An owner that is hidden or minimized gives no
        // useful position, so the window is then centred on this area.
        rcArea = mi.rcWork;
        if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
            ::GetWindowRect(hWndCenter, &rcCenter);
        else
            rcCenter = rcArea;
    }
    const int cx = rcDlg.right - rcDlg.left;
    const int cy = rcDlg.bottom - rcDlg.top;
    // Midpoint less half the size: a 200 by 100 window over {100, 100, 500, 400} goes to x = 300 -
    // 100 = 200 and y = 250 - 50 = 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - cx / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - cy / 2;
    // Keep it inside the area where it fits.
    if (x + cx > rcArea.right)
        x = rcArea.right - cx;
    // Checked after the right edge so that the left edge wins when the window is too wide: in an
    // area from 0 to 800, a width of 1000 gives x = -200, then 0. Top and bottom work the same
    // way.
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + cy > rcArea.bottom)
        y = rcArea.bottom - cy;
    if (y < rcArea.top)
        y = rcArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    return ::MessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

BOOL plat::ModifyWindowStyle(HWND hWnd, int nStyleOffset, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = (DWORD)::GetWindowLong(hWnd, nStyleOffset);
    // Removal comes before adding, so a bit named in both ends up set: style 6, remove 2, add 1
    // gives 5.
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLong(hWnd, nStyleOffset, (LONG)dwNewStyle);
    // Lets a caller pass SWP_FRAMECHANGED, for example, to have the frame recalculated for the new
    // style. It is not reached when the style stays the same.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
