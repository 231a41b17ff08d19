/*
 * Ties the shell's autocomplete list for an edit window into the toolkit's keyboard and mouse
 * handling. Setup turns autocompletion on and keeps the edit's handle; HookAutoSuggest starts a
 * message hook for the current thread that notices the list being shown or hidden. The hook
 * records the list window in the served object, and key forwarding, wheel handling and hiding act
 * only while one is recorded. Run Setup before hooking, because the hook posts its notice to the
 * stored edit handle.
 */
#include "toolkit/commandbars/controls/edit/XTPControlComboBoxAutoCompleteWnd.h"

#include "toolkit/commandbars/controls/edit/XTPEdit.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

#include <cstring>

// The hook callback receives no object pointer, so the hook handle and the one object it serves
// are static.
class CXTPAutoSuggestHook
{
public:
    static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);

    static HHOOK s_hHook;
    static CXTPControlComboBoxAutoCompleteWnd* s_pServed;
};

HHOOK CXTPAutoSuggestHook::s_hHook = NULL;
CXTPControlComboBoxAutoCompleteWnd* CXTPAutoSuggestHook::s_pServed = nullptr;

LRESULT CALLBACK CXTPAutoSuggestHook::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam)
{
    const HHOOK hHook = s_hHook;
    const CWPSTRUCT* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
    CXTPControlComboBoxAutoCompleteWnd* pServed = s_pServed;
    if (nCode == HC_ACTION && pServed && pMessage && pMessage->message == WM_WINDOWPOSCHANGING && pMessage->lParam)
    {
        const WINDOWPOS* pPos = reinterpret_cast<const WINDOWPOS*>(pMessage->lParam);
        // Only a show while no list is recorded leads to the class name check, so other position
        // changes cost little.
        if (!pServed->m_hWndSuggest && (pPos->flags & SWP_SHOWWINDOW))
        {
            char szClass[256] = {};
            ::GetClassName(pMessage->hwnd, szClass, 255);
            if (std::strcmp(szClass, "Auto-Suggest Dropdown") == 0)
            {
                // The handle is recorded before the list is visible; the notice is posted, not
                // sent, so the edit handles it after this call has returned.
                pServed->SetSuggestWnd(pMessage->hwnd);
                ::PostMessage(pServed->m_hWndEdit, WM_XTP_AUTOSUGGESTSHOWN, 0, 0);
            }
        }
        // Only a hide forgets the list: a move or a z-order change of the shown list keeps it.
        else if (pServed->m_hWndSuggest == pMessage->hwnd && (pPos->flags & SWP_HIDEWINDOW))
        {
            pServed->SetSuggestWnd(NULL);
        }
    }
    return ::CallNextHookEx(hHook, nCode, wParam, lParam);
}

CXTPControlComboBoxAutoCompleteWnd::~CXTPControlComboBoxAutoCompleteWnd()
{
    HookAutoSuggest(this, FALSE);
}

void CXTPControlComboBoxAutoCompleteWnd::SetSuggestWnd(HWND hWnd)
{
    // Returning early on the same window keeps each AddTrustedWindow paired with one
    // RemoveTrustedWindow.
    if (m_hWndSuggest == hWnd)
        return;
    if (m_hWndSuggest)
        XTPMouseManager()->RemoveTrustedWindow(m_hWndSuggest);
    m_hWndSuggest = hWnd;
    if (m_hWndSuggest)
        XTPMouseManager()->AddTrustedWindow(m_hWndSuggest);
}

HRESULT CXTPControlComboBoxAutoCompleteWnd::Setup(HWND hWndEdit, DWORD dwFlags)
{
    m_hWndEdit = hWndEdit;
    using PFNSHAUTOCOMPLETE = HRESULT(WINAPI*)(HWND, DWORD);
    HMODULE hModule = ::LoadLibraryA("shlwapi.dll");
    if (!hModule)
        return E_FAIL;
    HRESULT hr = E_FAIL;
    if (auto pfn =
            reinterpret_cast<PFNSHAUTOCOMPLETE>(reinterpret_cast<void*>(::GetProcAddress(hModule, "SHAutoComplete"))))
        hr = pfn(hWndEdit, dwFlags);
    ::FreeLibrary(hModule);
    return hr;
}

BOOL CXTPControlComboBoxAutoCompleteWnd::ProcessKey(UINT nChar, LPARAM /*lParam*/)
{
    if (!m_hWndSuggest || ::GetKeyState(VK_MENU) < 0)
        return FALSE;
    if (nChar != VK_UP && nChar != VK_DOWN && nChar != VK_PRIOR && nChar != VK_NEXT)
        return FALSE;
    // The key goes to the second child in z-order; with fewer than two children the result is null
    // and the key is declined.
    const HWND hWndList = ::GetWindow(::GetWindow(m_hWndSuggest, GW_CHILD), GW_HWNDNEXT);
    if (!hWndList)
        return FALSE;
    MSG msg = {};
    msg.hwnd = hWndList;
    msg.message = WM_KEYDOWN;
    msg.wParam = nChar;
    ::IsDialogMessage(hWndList, &msg);
    return TRUE;
}

void CXTPControlComboBoxAutoCompleteWnd::HideSuggestions()
{
    // With the hook serving this object, hiding sends the position change that makes CallWndProc
    // clear m_hWndSuggest.
    if (m_hWndSuggest)
        ::ShowWindow(m_hWndSuggest, SW_HIDE);
}

int CXTPControlComboBoxAutoCompleteWnd::OnHookMessage(HWND /*hWnd*/, UINT nMessage, WPARAM& /*wParam*/,
                                                      LPARAM& /*lParam*/, LRESULT& /*lResult*/)
{
    return nMessage == WM_MOUSEWHEEL && m_hWndSuggest ? 2 : 0;
}

void HookAutoSuggest(CXTPControlComboBoxAutoCompleteWnd* pAutoComplete, BOOL bOn)
{
    if (!pAutoComplete)
        return;
    if (bOn)
    {
        // The first object hooked stays served: turning on another one changes nothing until the
        // first is turned off.
        if (!CXTPAutoSuggestHook::s_hHook)
        {
            CXTPAutoSuggestHook::s_hHook =
                ::SetWindowsHookEx(WH_CALLWNDPROC, &CXTPAutoSuggestHook::CallWndProc, NULL, ::GetCurrentThreadId());
            XTPKeyboardManager()->HookKeyboard(pAutoComplete);
            CXTPAutoSuggestHook::s_pServed = pAutoComplete;
        }
        return;
    }
    if (CXTPAutoSuggestHook::s_pServed == pAutoComplete)
    {
        if (CXTPAutoSuggestHook::s_hHook)
            ::UnhookWindowsHookEx(CXTPAutoSuggestHook::s_hHook);
        CXTPAutoSuggestHook::s_hHook = NULL;
        XTPKeyboardManager()->UnhookKeyboard(pAutoComplete);
        CXTPAutoSuggestHook::s_pServed = nullptr;
    }
    // Runs for an object that is not served too, so its list window does not stay registered with
    // the mouse manager.
    pAutoComplete->SetSuggestWnd(NULL);
}

CXTPControlComboBoxAutoCompleteWnd* XTPAutoSuggestServed()
{
    return CXTPAutoSuggestHook::s_pServed;
}
