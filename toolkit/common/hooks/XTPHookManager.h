// The hook manager: toolkit objects see the messages of windows they do not own.
//
// A window is subclassed once, by the first receiver hooked onto it: its sink (CHookSink) keeps the
// receivers and the window procedure it replaced. Each message of the window is offered to the
// receivers, the last added first, before the window's own procedure sees it:
//   0  not handled, the next receiver is asked;
//   1  handled: nothing more is asked, the window's own procedure is not called, the receiver's
//      result is the answer;
//   2  nothing more is asked, the window's own procedure runs.
// The framework's record of the current message (CWnd::GetCurrentMessage) holds the hooked message
// while the receivers and the window's procedure run.
//
// A sink goes with its last receiver, or with its window (WM_NCDESTROY, without further notice).
// Leaving, it asks the window first with WM_HOOKMANAGER_SINKREMOVED (wParam: the procedure that
// leaves, lParam: the one it had replaced): a sink of another hook manager that stands above it
// takes the replaced procedure over and answers 1, and the window's procedure is left alone;
// otherwise the replaced procedure is put back.
//
// Receivers may drop themselves or others, and windows may be destroyed, while a message is being
// offered: the walk keeps its place in the changing list, and a sink that has left stays in memory
// until the walks over it and the call of the window's own procedure are done.
//
// Used from the UI thread only.
#pragma once

#include "platform/framework/Afx.h"

#include <algorithm>
#include <vector>

// The receiver of a hooked window's messages (a mix-in).
class CXTPHookManagerHookAble
{
public:
    CXTPHookManagerHookAble() = default;
    virtual ~CXTPHookManagerHookAble() = default;

    // 0: not handled, ask the next receiver; 1: handled, lResult is the answer; 2: stop asking and
    // let the window's own procedure run. Keyboard receivers are asked with hWnd null.
    virtual int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) = 0;

    // Non-null: the receiver belongs to the hook manager, which deletes it once the last window it
    // was hooked onto drops it.
    CXTPHookManagerHookAble* m_pAutoDelete = nullptr;
};

// Receivers in the order they were added, asked newest first. The list may change while it is being
// asked: every walk in progress keeps its place, so a receiver that leaves is never read again and
// none that stays is skipped or asked twice. One added meanwhile is not asked by that walk.
class CXTPHookAbleList
{
public:
    CXTPHookAbleList() = default;
    CXTPHookAbleList(const CXTPHookAbleList&) = delete;
    CXTPHookAbleList& operator=(const CXTPHookAbleList&) = delete;

    INT_PTR GetSize() const { return m_arrReceivers.GetSize(); }
    BOOL IsEmpty() const { return m_arrReceivers.IsEmpty(); }
    CXTPHookManagerHookAble* GetAt(INT_PTR nIndex) const { return m_arrReceivers[nIndex]; }
    BOOL Contains(const CXTPHookManagerHookAble* pHook) const { return Find(pHook) >= 0; }
    // Appends the receiver unless it is there; FALSE when it was.
    BOOL Add(CXTPHookManagerHookAble* pHook);
    // Removes its first occurrence; FALSE when it was not there.
    BOOL Remove(CXTPHookManagerHookAble* pHook);
    BOOL IsWalking() const { return !m_arrWalks.empty(); }

    // Asks fnAsk(receiver) from the newest receiver to the oldest until one answers non-zero, or
    // until fnStop() says to stop before the next one; the answer that ended the walk, else 0.
    template <class FnAsk, class FnStop>
    int Walk(FnAsk fnAsk, FnStop fnStop);
    template <class FnAsk>
    int Walk(FnAsk fnAsk)
    {
        return Walk(fnAsk, [] { return false; });
    }

private:
    INT_PTR Find(const CXTPHookManagerHookAble* pHook) const;

    CArray<CXTPHookManagerHookAble*, CXTPHookManagerHookAble*> m_arrReceivers;
    // The position each walk in progress has reached (the index of the receiver it asked last).
    std::vector<INT_PTR*> m_arrWalks;
};

template <class FnAsk, class FnStop>
int CXTPHookAbleList::Walk(FnAsk fnAsk, FnStop fnStop)
{
    INT_PTR nPos = GetSize();
    m_arrWalks.push_back(&nPos);
    struct CLeave
    {
        std::vector<INT_PTR*>& arrWalks;
        INT_PTR* pPos;
        ~CLeave() { arrWalks.erase(std::find(arrWalks.begin(), arrWalks.end(), pPos)); }
    } leave{m_arrWalks, &nPos};

    while (--nPos >= 0 && !fnStop())
    {
        if (const int nAnswer = fnAsk(m_arrReceivers[nPos]))
            return nAnswer;
    }
    return 0;
}

class CXTPHookManager
{
public:
    class CHookSink;

    // The process-wide manager's: its windows go through HookWndProc.
    CXTPHookManager();
    // A manager whose windows go through pfnWndProc, which passes every message on to this
    // manager's HookWindowProc: the hook manager of another module, with its own procedure.
    explicit CXTPHookManager(WNDPROC pfnWndProc);
    // Restores every window procedure still replaced and deletes the sinks.
    ~CXTPHookManager();

    CXTPHookManager(const CXTPHookManager&) = delete;
    CXTPHookManager& operator=(const CXTPHookManager&) = delete;

    // Subclasses the window on its first receiver; a receiver already there is not added again.
    void SetHook(HWND hWnd, CXTPHookManagerHookAble* pHook);
    // Drops the receiver from the window; the window's sink goes with its last receiver.
    void RemoveHook(HWND hWnd, CXTPHookManagerHookAble* pHook);
    // Drops the receiver from every window.
    void RemoveAll(CXTPHookManagerHookAble* pHook);

    // The window's sink, null when it has none.
    CHookSink* Lookup(HWND hWnd) const;

    // Everything a message of a subclassed window goes through.
    LRESULT HookWindowProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    WNDPROC GetHookWndProc() const { return m_pfnWndProc; }

private:
    static LRESULT CALLBACK HookWndProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);

    // Unsubclasses the window (asking the sinks above first, unless it is destroyed) and takes the
    // sink out of the map; the sink is deleted at once, or after the walks over it end.
    void RemoveSink(CHookSink* pSink);
    // Drops the receivers last to first (deleting those that belong to the manager) and the sink.
    void DeleteSink(CHookSink* pSink);
    void DeleteSinkIfDone(CHookSink* pSink);
    // Deletes a receiver that belongs to the manager once no sink holds it any more.
    void ReleaseReceiver(CXTPHookManagerHookAble* pHook);
    BOOL IsHeld(const CXTPHookManagerHookAble* pHook) const;

    CMap<HWND, HWND, CHookSink*, CHookSink*> m_mapHooks;
    // Sinks that have left their window while a walk over them was still going on.
    std::vector<CHookSink*> m_arrLeaving;
    WNDPROC m_pfnWndProc;
};

class CXTPHookManager::CHookSink : public CXTPHookAbleList
{
public:
    CHookSink(HWND hWnd, WNDPROC pfnHookWndProc);

    WNDPROC m_pOldWndProc = nullptr; // the procedure the sink replaced
    HWND m_hWnd = NULL;
    BOOL m_bUnicode = FALSE;
    BOOL m_bWindowDestroyed = FALSE;
    BOOL m_bRemoving = FALSE; // leaving its window
    BOOL m_bRemoved = FALSE;  // left its window; deleted once nothing holds it
    int m_nPinned = 0;        // held in memory by its own removal message or its window's procedure
};

// The process-wide hook manager, made on first use and destroyed by the framework's exit handlers
// (never by static destruction).
CXTPHookManager* XTPHookManager();
