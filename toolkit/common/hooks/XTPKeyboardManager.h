// The keyboard manager: while a command bar or popup tracks, it hears every key press of its thread
// before any window does.
//
// With at least one receiver registered the thread has a WH_KEYBOARD hook and a WH_CALLWNDPROC
// hook. A key going down is offered to the receivers, the last registered first (with window null):
// the first non-zero answer ends the walk; 2 passes the key on, any other answer swallows it. A key
// that no receiver answers is swallowed too: while receivers are registered, every key of the
// thread belongs to them unless one of them gives it back. Alt pressed alone (not repeated, and the
// mouse manager not locked) ends the tracking of every tracked bar and is swallowed. The
// application losing the activation (WM_ACTIVATEAPP FALSE) ends all tracking as well.
//
// The wheel goes to the receivers as well (WM_MOUSEWHEEL with its wParam and the screen point in
// lParam, through a WH_MOUSE hook): a non-zero answer removes the message, none lets it go on.
//
// Receivers may register and unregister while a key is being offered; the hooks go only once the
// list is empty and no hook procedure of the manager is running.
//
// One manager per thread, made on first use and destroyed with the thread; the main thread's goes
// in the framework's exit sequence (XTPToolkitStartup arms it).
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/hooks/XTPHookManager.h"

class CXTPKeyboardManager : public CNoTrackObject
{
public:
    CXTPKeyboardManager() = default;
    // Removes the hooks.
    ~CXTPKeyboardManager() override;

    CXTPKeyboardManager(const CXTPKeyboardManager&) = delete;
    CXTPKeyboardManager& operator=(const CXTPKeyboardManager&) = delete;

    // Installs the hooks when they are not installed, then registers the receiver unless it is.
    void HookKeyboard(CXTPHookManagerHookAble* pHook);
    // Unregisters the receiver; the hooks go with the last one.
    void UnhookKeyboard(CXTPHookManagerHookAble* pHook);
    // Offers a key message to the receivers: TRUE when it is to be swallowed.
    BOOL ProcessKeyboardHooks(UINT message, WPARAM wParam, LPARAM lParam = 0);
    // Offers a wheel message to the receivers: TRUE when one answered (the message is removed).
    BOOL ProcessMouseWheelHooks(WPARAM wParam, LPARAM lParam);

    BOOL IsKeyboardHooked() const { return m_hHookKeyboard != NULL; }
    BOOL IsHooked(const CXTPHookManagerHookAble* pHook) const { return m_lstKeyboardHooks.Contains(pHook); }

private:
    static LRESULT CALLBACK KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK MouseProc(int nCode, WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam);
    // The first non-zero answer of the receivers, newest first; 0 when none answered.
    int OfferToReceivers(UINT message, WPARAM wParam, LPARAM lParam);
    // Removes the hooks when nothing is registered and no hook procedure runs.
    void UnhookIfIdle();

    HHOOK m_hHookKeyboard = NULL;
    HHOOK m_hHookCallWndProc = NULL;
    HHOOK m_hHookMouse = NULL;
    // How many of the manager's hook procedures and walks are running: the hooks stay meanwhile, so
    // the running procedure can still pass its message on.
    int m_nBusy = 0;
    CXTPHookAbleList m_lstKeyboardHooks;
};

// The calling thread's keyboard manager, made on first use.
CXTPKeyboardManager* XTPKeyboardManager();
CThreadLocal<CXTPKeyboardManager>& XTPKeyboardManagerSlot();
