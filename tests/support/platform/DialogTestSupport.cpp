/*
 * Gives dialog tests a minimal edit control and a recorder of window activations. The control
 * keeps its text as the window text and its selection and limit in a map keyed by window, which
 * tests read through Edits(). The recorder is a CBT hook on the current thread, which finds its
 * object through a thread-local pointer.
 */
#include "tests/support/platform/DialogTestSupport.h"

namespace dialogtest
{

std::map<HWND, EditRecord>& Edits()
{
    static std::map<HWND, EditRecord> edits;
    return edits;
}

namespace
{

LRESULT CALLBACK TestEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_GETDLGCODE:
        // Asks the dialog manager for characters and arrow keys, and to select the text with
        // EM_SETSEL when focus arrives by keyboard.
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_CHAR:
    {
        std::string text = Text(hwnd);
        if (wParam == '\b')
        {
            if (!text.empty())
                text.pop_back();
        }
        else if (wParam >= ' ')
        {
            // Control characters other than Backspace are dropped: Enter (13) is below the space
            // (32) and adds nothing.
            text += char(wParam);
        }
        SetWindowText(hwnd, text.c_str());
        return 0;
    }
    case 0x00B1: // EM_SETSEL
        Edits()[hwnd].selStart = int(wParam);
        Edits()[hwnd].selEnd = int(lParam);
        return 0;
    case 0x00C5: // EM_LIMITTEXT
        Edits()[hwnd].limit = int(wParam);
        return 0;
    case WM_NCDESTROY:
        // Window handles can be reused, so the record goes with its window; read it before the
        // dialog closes.
        Edits().erase(hwnd);
        break;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void RegisterTestEdit()
{
    WNDCLASSA wc = {};
    // A global class can be found by dialogs created for another module, such as a resource-only
    // one.
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = TestEditProc;
    wc.lpszClassName = "TestEdit";
    RegisterClass(&wc); // a second registration fails harmlessly
}

std::string Text(HWND hwnd)
{
    // Holds 511 characters and the terminator; longer text is cut.
    char buf[512] = {};
    GetWindowText(hwnd, buf, sizeof buf);
    return buf;
}

std::string ItemText(HWND dialog, int id)
{
    return Text(GetDlgItem(dialog, id));
}

namespace
{

thread_local ActivationRecorder* t_recorder = nullptr;

} // namespace

ActivationRecorder::ActivationRecorder() : m_outer(t_recorder)
{
    t_recorder = this;
    m_hook = SetWindowsHookEx(WH_CBT, &ActivationRecorder::Hook, nullptr, GetCurrentThreadId());
}

ActivationRecorder::~ActivationRecorder()
{
    UnhookWindowsHookEx(m_hook);
    // Restores the pointer saved at construction, so recorders must be destroyed in the reverse
    // order of their making.
    t_recorder = m_outer;
}

LRESULT CALLBACK ActivationRecorder::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    ActivationRecorder* self = t_recorder;
    if (code == HCBT_ACTIVATE && self)
    {
        const HWND hwnd = reinterpret_cast<HWND>(wParam);
        // Title and rectangle are taken now, since the window may be gone when the test looks.
        Shown shown{hwnd, Text(hwnd), {}};
        GetWindowRect(hwnd, &shown.rect);
        self->m_seen.push_back(shown);
    }
    return CallNextHookEx(self ? self->m_hook : nullptr, code, wParam, lParam);
}

} // namespace dialogtest
