/*
 * Offers a thread's key presses and wheel turns to registered receivers before the target window
 * gets them. Three Windows hooks feed it: keyboard and mouse input go through OfferToReceivers,
 * which walks the receiver list, while the third watches for the application losing activation.
 * The hooks are installed with the first receiver and removed once the list is empty and m_nBusy
 * is zero. Each hook procedure therefore ends its CBusy scope before it calls UnhookIfIdle.
 */
#include "toolkit/common/hooks/XTPKeyboardManager.h"

#include "toolkit/common/hooks/XTPMouseManager.h"

namespace
{

// Key data of a keyboard hook.
constexpr LPARAM kKeyAltDown = 0x20000000;  // the context bit: Alt is held
constexpr LPARAM kKeyRepeated = 0x40000000; // the key was down before
constexpr LPARAM kKeyGoingUp = 0x80000000;  // the transition bit

// Counts a running hook procedure or walk; the last to end removes hooks no longer wanted.
class CBusy
{
public:
    explicit CBusy(int& nBusy) : m_nBusy(nBusy) { ++m_nBusy; }
    ~CBusy() { --m_nBusy; }
    CBusy(const CBusy&) = delete;
    CBusy& operator=(const CBusy&) = delete;

private:
    int& m_nBusy;
};

} // namespace

CXTPKeyboardManager::~CXTPKeyboardManager()
{
    // UnhookIfIdle would keep the hooks while receivers remain, so they are removed here directly.
    // The receivers themselves are not deleted.
    if (m_hHookKeyboard)
        ::UnhookWindowsHookEx(m_hHookKeyboard);
    if (m_hHookCallWndProc)
        ::UnhookWindowsHookEx(m_hHookCallWndProc);
    if (m_hHookMouse)
        ::UnhookWindowsHookEx(m_hHookMouse);
}

void CXTPKeyboardManager::HookKeyboard(CXTPHookManagerHookAble* pHook)
{
    if (!pHook)
        return;
    // Each handle is tested on its own, so a hook that could not be installed is tried again with
    // the next receiver. The hooks cover the calling thread only.
    if (!m_hHookKeyboard)
    {
        m_hHookKeyboard =
            ::SetWindowsHookEx(WH_KEYBOARD, &CXTPKeyboardManager::KeyboardProc, NULL, ::GetCurrentThreadId());
    }
    if (!m_hHookCallWndProc)
    {
        m_hHookCallWndProc =
            ::SetWindowsHookEx(WH_CALLWNDPROC, &CXTPKeyboardManager::CallWndProc, NULL, ::GetCurrentThreadId());
    }
    if (!m_hHookMouse)
        m_hHookMouse = ::SetWindowsHookEx(WH_MOUSE, &CXTPKeyboardManager::MouseProc, NULL, ::GetCurrentThreadId());
    m_lstKeyboardHooks.Add(pHook);
}

void CXTPKeyboardManager::UnhookKeyboard(CXTPHookManagerHookAble* pHook)
{
    m_lstKeyboardHooks.Remove(pHook);
    UnhookIfIdle();
}

void CXTPKeyboardManager::UnhookIfIdle()
{
    // A receiver may drop itself while it is being asked. Inside KeyboardProc and the walk m_nBusy
    // is 2, so nothing is unhooked; after the walk it is 1, still too early; when KeyboardProc
    // leaves its scope it is 0 and the hooks go.
    if (m_nBusy > 0 || !m_lstKeyboardHooks.IsEmpty())
        return;
    if (m_hHookKeyboard)
    {
        ::UnhookWindowsHookEx(m_hHookKeyboard);
        m_hHookKeyboard = NULL;
    }
    if (m_hHookCallWndProc)
    {
        ::UnhookWindowsHookEx(m_hHookCallWndProc);
        m_hHookCallWndProc = NULL;
    }
    if (m_hHookMouse)
    {
        ::UnhookWindowsHookEx(m_hHookMouse);
        m_hHookMouse = NULL;
    }
}

int CXTPKeyboardManager::OfferToReceivers(UINT message, WPARAM wParam, LPARAM lParam)
{
    int nAnswer;
    {
        CBusy busy(m_nBusy);
        LRESULT lResult = 0;
        nAnswer = m_lstKeyboardHooks.Walk(
            [&](CXTPHookManagerHookAble* pHook)
            {
                // Every receiver gets fresh copies, so what one changes reaches neither the next
                // receiver nor the window.
                WPARAM wParamHook = wParam;
                LPARAM lParamHook = lParam;
                return pHook->OnHookMessage(NULL, message, wParamHook, lParamHook, lResult);
            });
    }
    UnhookIfIdle();
    return nAnswer;
}

BOOL CXTPKeyboardManager::ProcessKeyboardHooks(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Unanswered keys are swallowed as well, see the header.
    return OfferToReceivers(message, wParam, lParam) != 2;
}

BOOL CXTPKeyboardManager::ProcessMouseWheelHooks(WPARAM wParam, LPARAM lParam)
{
    // Unlike a key, an unanswered wheel turn (0) goes on to the window; 1 and 2 both swallow it.
    return OfferToReceivers(WM_MOUSEWHEEL, wParam, lParam) != 0;
}

LRESULT CALLBACK CXTPKeyboardManager::MouseProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CXTPKeyboardManager* pManager = XTPKeyboardManagerSlot().GetDataNA();
    if (!pManager)
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    // Kept because UnhookIfIdle may clear the member before CallNextHookEx is reached.
    const HHOOK hHook = pManager->m_hHookMouse;
    const MOUSEHOOKSTRUCTEX* pMouse = reinterpret_cast<const MOUSEHOOKSTRUCTEX*>(lParam);
    // Other codes, such as HC_NOREMOVE for a message only peeked at, pass by, so a turn is not
    // offered again when it is really removed.
    if (nCode == HC_ACTION && wParam == WM_MOUSEWHEEL && pMouse && !pManager->m_lstKeyboardHooks.IsEmpty())
    {
        WORD nKeys = 0;
        const struct
        {
            int vk;
            WORD key;
        } keys[] = {{VK_LBUTTON, MK_LBUTTON},
                    {VK_RBUTTON, MK_RBUTTON},
                    {VK_MBUTTON, MK_MBUTTON},
                    {VK_SHIFT, MK_SHIFT},
                    {VK_CONTROL, MK_CONTROL}};
        for (const auto& key : keys)
        {
            if (::GetKeyState(key.vk) < 0)
                nKeys |= key.key;
        }
        // Rebuilds the parameters of WM_MOUSEWHEEL, which the hook does not supply in that form.
        // One notch forward (120) with Shift and Ctrl held gives 0x0078000C: the distance in the
        // high word, the keys in the low one.
        const WPARAM wParamWheel = MAKEWPARAM(nKeys, HIWORD(pMouse->mouseData));
        const LPARAM lParamWheel = MAKELPARAM(pMouse->pt.x, pMouse->pt.y);
        BOOL bRemove;
        {
            CBusy busy(pManager->m_nBusy);
            bRemove = pManager->ProcessMouseWheelHooks(wParamWheel, lParamWheel);
        }
        pManager->UnhookIfIdle();
        if (bRemove)
            return 1;
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CXTPKeyboardManager::KeyboardProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CXTPKeyboardManager* pManager = XTPKeyboardManagerSlot().GetDataNA();
    if (!pManager)
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    LRESULT lResult;
    {
        CBusy busy(pManager->m_nBusy);
        lResult = pManager->OnKeyboardHook(nCode, wParam, lParam);
    }
    pManager->UnhookIfIdle();
    return lResult;
}

LRESULT CXTPKeyboardManager::OnKeyboardHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hHook = m_hHookKeyboard;
    if (nCode != HC_ACTION || m_lstKeyboardHooks.IsEmpty() || (lParam & kKeyGoingUp))
        return ::CallNextHookEx(hHook, nCode, wParam, lParam);

    if ((lParam & kKeyAltDown) && wParam == VK_MENU && !XTPMouseManager()->IsMouseLocked())
    {
        // Holding Alt down repeats the key. Only the first press sends the track-lost notice and
        // is swallowed; the repeats pass on. While the mouse manager is locked, Alt goes to the
        // receivers like other keys.
        if (lParam & kKeyRepeated)
            return ::CallNextHookEx(hHook, nCode, wParam, lParam);
        XTPMouseManager()->SendTrackLost();
        return 1;
    }
    // Receivers are told WM_KEYDOWN even for Alt combinations, which a window would get as
    // WM_SYSKEYDOWN.
    if (ProcessKeyboardHooks(WM_KEYDOWN, wParam, lParam))
        return 1;
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

LRESULT CALLBACK CXTPKeyboardManager::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    CXTPKeyboardManager* pManager = XTPKeyboardManagerSlot().GetDataNA();
    if (!pManager)
        return ::CallNextHookEx(NULL, nCode, wParam, lParam);
    LRESULT lResult;
    {
        CBusy busy(pManager->m_nBusy);
        const CWPSTRUCT* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // WM_ACTIVATEAPP with a zero wParam means that another application is becoming active. The
        // message is only observed here and goes on unchanged.
        if (nCode == HC_ACTION && pMessage->message == WM_ACTIVATEAPP && !pMessage->wParam)
            XTPMouseManager()->SendTrackLost();
        lResult = ::CallNextHookEx(pManager->m_hHookCallWndProc, nCode, wParam, lParam);
    }
    pManager->UnhookIfIdle();
    return lResult;
}

CThreadLocal<CXTPKeyboardManager>& XTPKeyboardManagerSlot()
{
    // One manager per thread, matching the thread-bound hooks. The hook procedures use GetDataNA,
    // which yields null instead of creating a manager as GetData does.
    static CThreadLocal<CXTPKeyboardManager> slot;
    return slot;
}

CXTPKeyboardManager* XTPKeyboardManager()
{
    return XTPKeyboardManagerSlot().GetData();
}
