#include "toolkit/common/hooks/XTPHookManager.h"

#include "toolkit/common/XTPToolkitStartup.h"

#include <algorithm>

// --- the receiver list ---------------------------------------------------------------------------

INT_PTR CXTPHookAbleList::Find(const CXTPHookManagerHookAble* pHook) const
{
    for (INT_PTR i = 0; i < m_arrReceivers.GetSize(); ++i)
    {
        if (m_arrReceivers[i] == pHook)
            return i;
    }
    return -1;
}

BOOL CXTPHookAbleList::Add(CXTPHookManagerHookAble* pHook)
{
    if (Contains(pHook))
        return FALSE;
    m_arrReceivers.Add(pHook);
    return TRUE;
}

BOOL CXTPHookAbleList::Remove(CXTPHookManagerHookAble* pHook)
{
    const INT_PTR nIndex = Find(pHook);
    if (nIndex < 0)
        return FALSE;
    m_arrReceivers.RemoveAt(nIndex);
    // A walk that has not reached the removed receiver yet finds the rest one place lower.
    for (INT_PTR* pPos : m_arrWalks)
    {
        if (nIndex < *pPos)
            --*pPos;
    }
    return TRUE;
}

// --- the sink ------------------------------------------------------------------------------------

CXTPHookManager::CHookSink::CHookSink(HWND hWnd, WNDPROC pfnHookWndProc) : m_hWnd(hWnd)
{
    m_bUnicode = ::IsWindowUnicode(hWnd);
    // This build has one form of each call (IsWindowUnicode answers FALSE for every window); the
    // branch stays so that a wide window would keep its own form.
    if (m_bUnicode)
        m_pOldWndProc = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnHookWndProc);
    else
        m_pOldWndProc = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)pfnHookWndProc);
}

// --- the manager ---------------------------------------------------------------------------------

namespace
{

// The manager behind HookWndProc, also while it is being destroyed (its windows' messages, the
// removal message among them, still reach it then).
CXTPHookManager* g_pProcessHookManager = nullptr;

} // namespace

CXTPHookManager::CXTPHookManager() : CXTPHookManager(&CXTPHookManager::HookWndProc)
{
    if (!g_pProcessHookManager)
        g_pProcessHookManager = this;
}

CXTPHookManager::CXTPHookManager(WNDPROC pfnWndProc) : m_pfnWndProc(pfnWndProc)
{
    m_mapHooks.InitHashTable(17);
}

CXTPHookManager::~CXTPHookManager()
{
    std::vector<CHookSink*> arrSinks;
    POSITION pos = m_mapHooks.GetStartPosition();
    while (pos)
    {
        HWND hWnd;
        CHookSink* pSink;
        m_mapHooks.GetNextAssoc(pos, hWnd, pSink);
        arrSinks.push_back(pSink);
    }
    for (CHookSink* pSink : arrSinks)
        RemoveSink(pSink);
    m_mapHooks.RemoveAll();
    // What is left is in use by a message of its window still running: a manager destroyed from
    // inside one. Those sinks must outlive their walks, so they are left to the process.
    m_arrLeaving.clear();
    if (g_pProcessHookManager == this)
        g_pProcessHookManager = nullptr;
}

CXTPHookManager::CHookSink* CXTPHookManager::Lookup(HWND hWnd) const
{
    CHookSink* pSink = nullptr;
    return m_mapHooks.Lookup(hWnd, pSink) ? pSink : nullptr;
}

void CXTPHookManager::SetHook(HWND hWnd, CXTPHookManagerHookAble* pHook)
{
    if (!hWnd || !::IsWindow(hWnd) || !pHook)
        return;
    CHookSink* pSink = Lookup(hWnd);
    if (!pSink)
    {
        pSink = new CHookSink(hWnd, m_pfnWndProc);
        m_mapHooks.SetAt(hWnd, pSink);
    }
    pSink->Add(pHook);
}

void CXTPHookManager::RemoveHook(HWND hWnd, CXTPHookManagerHookAble* pHook)
{
    CHookSink* pSink = Lookup(hWnd);
    if (!pSink || !pSink->Remove(pHook))
        return;
    ReleaseReceiver(pHook);
    if (pSink->IsEmpty())
        RemoveSink(pSink);
}

void CXTPHookManager::RemoveAll(CXTPHookManagerHookAble* pHook)
{
    std::vector<CHookSink*> arrSinks;
    POSITION pos = m_mapHooks.GetStartPosition();
    while (pos)
    {
        HWND hWnd;
        CHookSink* pSink;
        m_mapHooks.GetNextAssoc(pos, hWnd, pSink);
        arrSinks.push_back(pSink);
    }
    // Sinks that already left their window let go of it too, so none keeps it past its deletion.
    arrSinks.insert(arrSinks.end(), m_arrLeaving.begin(), m_arrLeaving.end());

    BOOL bDropped = FALSE;
    for (CHookSink* pSink : arrSinks)
    {
        if (!pSink->Remove(pHook))
            continue;
        bDropped = TRUE;
        if (pSink->IsEmpty() && !pSink->m_bRemoved)
            RemoveSink(pSink);
    }
    if (bDropped)
        ReleaseReceiver(pHook);
}

BOOL CXTPHookManager::IsHeld(const CXTPHookManagerHookAble* pHook) const
{
    POSITION pos = m_mapHooks.GetStartPosition();
    while (pos)
    {
        HWND hWnd;
        CHookSink* pSink;
        m_mapHooks.GetNextAssoc(pos, hWnd, pSink);
        if (pSink->Contains(pHook))
            return TRUE;
    }
    return std::any_of(m_arrLeaving.begin(), m_arrLeaving.end(),
                       [pHook](const CHookSink* pSink) { return pSink->Contains(pHook); });
}

void CXTPHookManager::ReleaseReceiver(CXTPHookManagerHookAble* pHook)
{
    // One receiver may be hooked onto several windows; it goes with the last of them, never twice.
    if (pHook->m_pAutoDelete && !IsHeld(pHook))
        delete pHook;
}

void CXTPHookManager::RemoveSink(CHookSink* pSink)
{
    // Once: the removal message may bring a receiver back here (one that drops itself on seeing it).
    if (pSink->m_bRemoving)
        return;
    pSink->m_bRemoving = TRUE;
    const HWND hWnd = pSink->m_hWnd;
    if (!pSink->m_bWindowDestroyed && ::IsWindow(hWnd))
    {
        // A sink that subclassed the window after this one has this one's procedure as its previous
        // one: it takes over what this sink had replaced and answers non-zero. This sink stays in
        // memory while the message runs, whatever its receivers do.
        LRESULT lTaken = 0;
        if (WM_HOOKMANAGER_SINKREMOVED)
        {
            ++pSink->m_nPinned;
            lTaken =
                ::SendMessage(hWnd, WM_HOOKMANAGER_SINKREMOVED, (WPARAM)m_pfnWndProc, (LPARAM)pSink->m_pOldWndProc);
            --pSink->m_nPinned;
        }
        if (!lTaken && ::IsWindow(hWnd))
        {
            if (pSink->m_bUnicode)
                ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)pSink->m_pOldWndProc);
            else
                ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)pSink->m_pOldWndProc);
        }
    }
    else if (::IsWindow(hWnd))
    {
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)pSink->m_pOldWndProc);
    }
    pSink->m_bRemoved = TRUE;
    CHookSink* pMapped = nullptr;
    if (m_mapHooks.Lookup(hWnd, pMapped) && pMapped == pSink)
        m_mapHooks.RemoveKey(hWnd);
    m_arrLeaving.push_back(pSink);
    DeleteSinkIfDone(pSink);
}

void CXTPHookManager::DeleteSinkIfDone(CHookSink* pSink)
{
    if (pSink->m_bRemoved && !pSink->IsWalking() && !pSink->m_nPinned)
        DeleteSink(pSink);
}

void CXTPHookManager::DeleteSink(CHookSink* pSink)
{
    m_arrLeaving.erase(std::remove(m_arrLeaving.begin(), m_arrLeaving.end(), pSink), m_arrLeaving.end());
    while (!pSink->IsEmpty())
    {
        CXTPHookManagerHookAble* pHook = pSink->GetAt(pSink->GetSize() - 1);
        pSink->Remove(pHook);
        ReleaseReceiver(pHook);
    }
    delete pSink;
}

LRESULT CALLBACK CXTPHookManager::HookWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CXTPHookManager* pManager = g_pProcessHookManager ? g_pProcessHookManager : XTPHookManager();
    return pManager->HookWindowProc(hWnd, nMessage, wParam, lParam);
}

LRESULT CXTPHookManager::HookWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The framework's current message is this one until the call returns.
    MSG& msgCurrent = AfxGetThreadState()->m_lastSentMsg;
    const MSG msgSaved = msgCurrent;
    msgCurrent.hwnd = hWnd;
    msgCurrent.message = nMessage;
    msgCurrent.wParam = wParam;
    msgCurrent.lParam = lParam;
    struct CRestore
    {
        MSG& msgCurrent;
        const MSG& msgSaved;
        ~CRestore() { msgCurrent = msgSaved; }
    } restore{msgCurrent, msgSaved};

    CHookSink* pSink = Lookup(hWnd);
    if (!pSink)
        return 0;

    if (nMessage == WM_NCDESTROY)
    {
        const WNDPROC pfnOldWndProc = pSink->m_pOldWndProc;
        pSink->m_bWindowDestroyed = TRUE;
        RemoveSink(pSink);
        return ::CallWindowProc(pfnOldWndProc, hWnd, nMessage, wParam, lParam);
    }

    if (WM_HOOKMANAGER_SINKREMOVED && nMessage == WM_HOOKMANAGER_SINKREMOVED && (WNDPROC)wParam == pSink->m_pOldWndProc)
    {
        // The sink below this one leaves: this one calls what that one had replaced.
        pSink->m_pOldWndProc = (WNDPROC)lParam;
        return 1;
    }

    LRESULT lResult = 0;
    WPARAM wParamHook = wParam;
    LPARAM lParamHook = lParam;
    // A walk over a sink that has left its window (destroyed from inside a receiver) stops there.
    const int nAnswer = pSink->Walk([&](CXTPHookManagerHookAble* pHook)
                                    { return pHook->OnHookMessage(hWnd, nMessage, wParamHook, lParamHook, lResult); },
                                    [pSink] { return pSink->m_bRemoved != FALSE; });
    // The sink is still in memory here, whatever the receivers did; the procedure it calls is the
    // one it holds now (a sink below may have handed its own over meanwhile). A window destroyed
    // while its message was offered gets nothing more.
    // The window's procedure may remove the last receiver (a shadow that goes with a popup's
    // re-layout): the sink stays pinned until the call returns.
    if (nAnswer != 1 && !pSink->m_bWindowDestroyed)
    {
        ++pSink->m_nPinned;
        lResult = ::CallWindowProc(pSink->m_pOldWndProc, hWnd, nMessage, wParamHook, lParamHook);
        --pSink->m_nPinned;
    }
    DeleteSinkIfDone(pSink);
    return lResult;
}

CXTPHookManager* XTPHookManager()
{
    // The holder is never destroyed: the manager goes only with the framework's exit handlers, while
    // its windows' procedures still find their thread's state. A program that ends without running
    // them leaves its windows standing, hooked: static destruction comes after the main thread's
    // framework state is gone, so unhooking them then would run their procedures without it, and a
    // message they got later would reach a destroyed manager.
    static CProcessLocal<CXTPHookManager>* pInstance = new CProcessLocal<CXTPHookManager>;
    return pInstance->GetData();
}
