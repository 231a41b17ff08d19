// An append-only log on a multi-line edit control. Any thread may add text: it collects under a lock
// and one message (WM_USER + 500) takes it to the control's thread. There it goes in at once while
// the user watches the end of the log; while the user holds a selection or reads further up, it
// waits for the flush timer and then goes in without moving the selection, the caret's side of it
// or the first visible line.
#pragma once

#include "app/server/SubclassWnd.h"
#include "platform/kernel/WinBase.h"

#include <string>

// True on the NT family (GetVersion below 0x80000000): the log then talks to the control in wide
// text (the program's object, app/ProgramObjects.h).
extern bool g_bEditLogNT;

class CEditLog : private CSubclassWnd
{
public:
    static constexpr UINT kFlushMessage = WM_USER + 500;
    static constexpr UINT_PTR kFlushTimer = 4711;

    CEditLog(HWND hWndEdit, UINT nInterval);
    ~CEditLog() override;

    // Every line feed that has no carriage return before it gets one (across calls).
    virtual void AddText(const wchar_t* text);
    void AddText(const char* text);
    virtual BOOL Attach(HWND hWndEdit);
    void Detach();
    // Moves the pending text into the control; with bForce also while the user is busy there.
    // TRUE when it went in.
    BOOL FlushPending(BOOL bForce);
    // For owners that route the control's timers themselves.
    void OnTimer(UINT_PTR nIDEvent);

    HWND GetEditWnd() const { return m_hWnd; }

protected:
    BOOL WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void Insert(HWND hWnd, const std::wstring& text) const;
    // Where the caret stands in a selection from nStart to nEnd: TRUE at its start.
    BOOL CaretAtSelectionStart(HWND hWnd, DWORD nStart, DWORD nEnd) const;
    static int LineHeight(HWND hWnd);

    UINT_PTR m_nTimerID = 0;
    UINT m_nInterval;
    BOOL m_bSuspended = FALSE;
    CRITICAL_SECTION m_cs;
    // Under m_cs: the window messages are posted to, the posted flag, the pending text and the last
    // character added (a carriage return there pairs with a line feed that comes next).
    HWND m_hWndPost = nullptr;
    BOOL m_bPosted = FALSE;
    std::wstring m_strPending;
    wchar_t m_chLast = 0;
};
