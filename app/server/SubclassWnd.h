// Subclassing a window by object: the object's procedure goes in front of the window's, and several
// objects can sit on one window and leave it in any order. An object is reached from the window's
// procedure through a slot of its own (one distinct procedure per slot), which stands in for a
// per-object code thunk.
#pragma once

#include "platform/win/WinUser.h"

// The messages the subclassers share, registered on first use.
UINT SubclassUnsubclassMessage(); // lParam: the object to remove; wParam: the object above it
UINT SubclassReflectMessage();    // lParam: a SubclassReflectRecord
UINT SubclassReflectorQueryMessage();

// What a reflector sends to the control that caused a notification.
struct SubclassReflectRecord
{
    UINT message; // the parent's message plus 0x2000, kept to 16 bits
    WPARAM wParam;
    LPARAM lParam;
    BOOL handled; // written by the receiver
};

// Sends the message to every child of hWnd in z-order and, when bDeep is set, to their children.
void SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep);

class CSubclassWnd
{
public:
    CSubclassWnd();
    virtual ~CSubclassWnd();
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // FALSE when attached already, when hWnd is no window or when the procedure cannot be replaced.
    // With bReflect, a child window's parent gets a reflector.
    BOOL SubclassWindow(HWND hWnd, BOOL bReflect);
    // Asks the window's chain to remove this object; the window handle on success, else 0.
    LRESULT SendUnsubclass();
    void SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep);

    HWND GetSubclassedWnd() const { return m_hWnd; }
    // The message being handled (its window, message, wParam and lParam), or null.
    const MSG* GetCurrentMessage() const { return m_pCurrentMsg; }

protected:
    // TRUE when the message was handled (*pResult is then the answer); otherwise the previous
    // procedure gets it.
    virtual BOOL WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // After WM_NCDESTROY, when the object has left the window.
    virtual void OnFinalMessage();
    // The previous procedure with the given message.
    LRESULT CallPrevious(UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_pfnSuper;
    const MSG* m_pCurrentMsg = nullptr;
    HWND m_hWnd = nullptr;

private:
    friend struct SubclassThunks;
    static LRESULT ThunkWindowProc(CSubclassWnd* self, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    void Forget();

    int m_nSlot = -1; // the slot whose procedure leads to this object
};
