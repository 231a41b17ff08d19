// The mouse manager: while menus, popups or tool bars track, they see the mouse anywhere in their
// thread through one WH_MOUSE hook per thread.
//
// A press outside every tracked bar ends tracking (unless it lands in a visible trusted window, such
// as a bar's drop-down list, or in an input-method window); moves reach the tracked bars as client
// points; a move reported again at the same spot is swallowed while bars track, so nothing flickers.
// A bar with a positive lock count is locked: it ignores the mouse and outside clicks do not end it.
//
// It also emulates WM_MOUSELEAVE for windows that ask (TrackMouseLeave): timer 113341 polls the
// cursor every 50 ms.
//
// One manager per thread, made on first use and destroyed with the thread; the main thread's goes
// in the framework's exit sequence (XTPToolkitStartup arms it).
#pragma once

#include "platform/framework/Afx.h"

// What the mouse manager needs of a tracked bar. The command bars implement it.
class CXTPTrackableBar
{
public:
    // A bar that goes leaves its thread's mouse manager: no longer tracked, nor the selected bar.
    virtual ~CXTPTrackableBar();

    // The bar's window; null when it has none (such a bar is never under the mouse).
    virtual HWND GetTrackHwnd() const = 0;
    // For a screen point: 1 inside the bar; -2 outside, without asking its child windows; 0 to let
    // the window under the point decide (inside when it is a child of the bar's window).
    virtual int IsPointInside(CPoint point) = 0;
    // Ends the bar's tracking; a bar normally leaves the tracked list (RemoveTrack) from here.
    virtual void OnTrackLost() = 0;
    virtual void ClearSelection() = 0;
    // A mouse move anywhere in the thread while the bar tracks, in the bar's client coordinates.
    virtual void OnTrackMouseMove(CPoint point) = 0;

    // Positive: locked (see LockTrackRecurse).
    int m_nLockRecurse = 0;
};

class CXTPMouseManager : public CNoTrackObject
{
public:
    // Tracked bars, oldest first.
    class CTrackArray : public CArray<CXTPTrackableBar*, CXTPTrackableBar*>
    {
    public:
        INT_PTR Find(const CXTPTrackableBar* pBar) const;
    };
    class CTrustedArray : public CArray<HWND, HWND>
    {
    public:
        INT_PTR Find(HWND hWnd) const;
    };

    enum
    {
        kMouseLeaveTimer = 113341,
        kMouseLeavePeriod = 50, // ms
    };

    // Installs the thread's mouse hook.
    CXTPMouseManager();
    // Removes it, and the mouse-leave timer.
    ~CXTPMouseManager() override;

    CXTPMouseManager(const CXTPMouseManager&) = delete;
    CXTPMouseManager& operator=(const CXTPMouseManager&) = delete;

    // Adds the bar unless it is tracked; the first bar clears the selection of the selected bar
    // when that is another bar.
    void SetTrack(CXTPTrackableBar* pBar);
    // The last bar to go refreshes the cursor; the button-up swallow flag is cleared in any case.
    void RemoveTrack(CXTPTrackableBar* pBar);
    // Ends the tracking of every tracked bar, oldest first: each is told (OnTrackLost), and one
    // still tracked after that is taken out.
    void SendTrackLost();
    // When the first tracked bar is locked: tells every bar that was unlocked when the call began
    // and is still tracked when its turn comes, once each.
    void SendTrackLostUnlocked();
    // Adds 1 to (TRUE) or takes 1 from (FALSE) the lock count of every tracked bar.
    void LockTrackRecurse(BOOL bLock);
    // FALSE when nothing is tracked; otherwise TRUE unless the bar is tracked and unlocked.
    BOOL IsTrackedLock(const CXTPTrackableBar* pBar = nullptr) const;
    // Whether a button press (at the cursor) ends tracking.
    BOOL PreviewTrackLost(const CXTPTrackableBar* pBar, UINT message) const;

    BOOL IsTracked(const CXTPTrackableBar* pBar) const { return m_arrTracked.Find(pBar) >= 0; }
    const CTrackArray& GetTrackArray() const { return m_arrTracked; }

    // Clicks inside a visible trusted window do not end tracking.
    void AddTrustedWindow(HWND hWnd);
    void RemoveTrustedWindow(HWND hWnd);
    BOOL IsTrustedWindow(HWND hWnd) const;

    // The bar whose selection is cleared when tracking starts elsewhere.
    void SetSelected(CXTPTrackableBar* pBar) { m_pSelected = pBar; }
    CXTPTrackableBar* GetSelected() const { return m_pSelected; }

    // Set when a popup was opened by a button press: the matching button-up is not delivered.
    void SetSwallowButtonUp(BOOL bSwallow) { m_bSwallowButtonUp = bSwallow; }
    BOOL IsSwallowButtonUp() const { return m_bSwallowButtonUp; }

    // The capture count: while it is positive, button-ups outside the tracked bars do not end
    // tracking, and Alt does not end it either (the keyboard manager).
    void LockMouseMove() { ++m_nLock; }
    void UnlockMouseMove() { --m_nLock; }
    BOOL IsMouseLocked() const { return m_nLock > 0; }

    // Gives the window WM_MOUSELEAVE once the cursor has left it; the window tracked before gets
    // its WM_MOUSELEAVE at once.
    void TrackMouseLeave(HWND hWnd);
    HWND GetMouseLeaveWindow() const { return m_hWndLeave; }

    // Forgets the last mouse position and sets the cursor where it is, so that the window under it
    // gets a fresh WM_MOUSEMOVE.
    static void RefreshCursor();

private:
    static LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam);
    static void CALLBACK MouseLeaveTimerProc(HWND hWnd, UINT nMessage, UINT_PTR nIDEvent, DWORD dwTime);

    // Whether the hook swallows the message.
    BOOL OnMouseMessage(UINT message, CPoint point);
    // The tracked bar under a screen point, newest first; null when none.
    CXTPTrackableBar* HitTest(CPoint point) const;
    BOOL IsInTrustedWindow(CPoint point) const;
    static BOOL IsImeWindow(HWND hWnd);
    void OnMouseLeaveTimer(HWND hWnd);

    CTrackArray m_arrTracked;
    CTrustedArray m_arrTrusted;
    HHOOK m_hHookMouse = NULL;
    CXTPTrackableBar* m_pSelected = nullptr;
    HWND m_hWndLeave = NULL;
    BOOL m_bSwallowButtonUp = FALSE;
    int m_nLock = 0;

    // The last mouse position the hooks of the module saw.
    static CPoint s_ptLastMouse;
};

// The calling thread's mouse manager, made on first use.
CXTPMouseManager* XTPMouseManager();
CThreadLocal<CXTPMouseManager>& XTPMouseManagerSlot();
