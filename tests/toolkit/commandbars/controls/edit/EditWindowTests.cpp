// The toolkit's edit window and the shell's auto-completion: the window made with each rich-edit
// library situation, the Cut/Copy/Paste states, the context popup chosen with queued keys, the keys
// handed over from the bars' hook, silent text, and the suggestion list the auto-suggest hook finds.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBoxAutoCompleteWnd.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/controls/edit/XTPEdit.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/UserModules.h"
#include "platform/win/UserTesting.h"

#include <cstring>
#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// Shared by the edit tests and the combo of the auto-suggest tests: 150 wide (160 - 10) and 22
// high (27 - 5).
const CRect kControlRect(10, 5, 160, 27);

// What a call-window-procedure hook sees of the character formats sent.
std::vector<UINT>& FormatSizes()
{
    // A hook procedure gets no context pointer, so the sizes live in a function-local static that
    // both the hook and the test can reach. The test clears it before each case.
    static std::vector<UINT> sizes;
    return sizes;
}

// A WH_CALLWNDPROC hook runs before the target window handles a sent message, so the format is
// seen exactly as the control sends it. Reading through CHARFORMATA is enough for the larger
// structure too, because cbSize is the first member of both.
LRESULT CALLBACK RecordFormats(int nCode, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The null test comes before the read of cbSize, since lParam is the caller's pointer.
    if (nCode == HC_ACTION && pMessage->message == EM_SETCHARFORMAT && pMessage->lParam)
        FormatSizes().push_back(reinterpret_cast<const CHARFORMATA*>(pMessage->lParam)->cbSize);
    // The message is passed on so that other hooks still run. The first argument is ignored by
    // Windows, so NULL will do.
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// The fake shell library: SHAutoComplete answers what the test says.
HRESULT g_hrAutoComplete = S_OK;
// Counts the calls, so a test can tell "asked and refused" from "not asked at all".
int g_nAutoCompleteCalls = 0;
// The signature must match the real export, because the caller reaches it through an untyped
// pointer registered under the name SHAutoComplete.
HRESULT WINAPI FakeSHAutoComplete(HWND, DWORD)
{
    ++g_nAutoCompleteCalls;
    return g_hrAutoComplete;
}

// Fixture for an edit control on the base fixture's bar. The rich-edit library is chosen when
// XTPRichEditModuleReload runs, so a test that switches modules must reload before it adds an
// edit. The set-up and tear-down reload as well, so that no test inherits another's choice.
class EditWindow : public SiteBarTest
{
protected:
    void SetUp() override
    {
        SiteBarTest::SetUp();
        XTPRichEditModuleReload();
    }
    // The order matters. The base goes first, because a window class cannot be unregistered while
    // a window of it exists. Then the fake modules and the extra class are dropped and the real
    // library is enabled again.
    void TearDown() override
    {
        SiteBarTest::TearDown();
        plat::RemoveFakeModule("RICHED32.DLL");
        plat::RemoveFakeModule("shlwapi.dll");
        plat::SetModuleEnabled("RICHED20.dll", true);
        ::UnregisterClass("RICHEDIT", NULL);
        // Comes last, so that the reload finds the restored modules and not the ones the test had
        // set up.
        XTPRichEditModuleReload();
    }
    // The rectangle is set by hand, so the control has a place without a layout pass of the bar.
    CXTPControlEdit* AddEdit()
    {
        auto* pEdit = static_cast<CXTPControlEdit*>(m_bar.GetControls()->AddNew(xtpControlEdit, 300));
        pEdit->SetRect(kControlRect);
        return pEdit;
    }
    // The buffer starts zeroed, so a failing GetClassName, for example on a null handle, gives an
    // empty string that matches no expected class.
    static std::string ClassOf(HWND hWnd)
    {
        char szClass[64] = {};
        ::GetClassName(hWnd, szClass, 63);
        return szClass;
    }
};

// Each case sets which libraries can be loaded, reloads, and then creates a fresh edit whose class
// and first character format show which path was taken.
TEST_F(EditWindow, TheWindowFollowsTheRichEditLibraryThereIs)
{
    struct Case
    {
        const char* name;
        bool bRiched20;
        bool bRiched32;
        const char* cls;
        // The cbSize expected in the first format sent: 84 is the size of CHARFORMAT2A, 60 that of
        // CHARFORMATA. A plain Edit control has no such message, so its list is empty.
        std::vector<UINT> formatSizes;
    } const cases[] = {
        {"the second version", true, false, "RichEdit20A", {84}},
        {"only the first version", false, true, "RICHEDIT", {60}},
        {"none", false, false, "Edit", {}},
    };
    // The first version's windows: the library's own class under the older name.
    WNDCLASS wc = {};
    // Copies the registered class, window procedure included, so windows of the older name behave
    // like real rich edits. This needs the second version's library to be loaded already, so it
    // stands before the loop that disables it.
    ASSERT_TRUE(::GetClassInfo(NULL, RICHEDIT_CLASSA, &wc));
    wc.lpszClassName = "RICHEDIT";
    ASSERT_TRUE(::RegisterClass(&wc));
    // The hook is limited to this thread, and a procedure inside the process needs no module
    // handle for that.
    const HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, RecordFormats, NULL, ::GetCurrentThreadId());
    for (const Case& c : cases)
    {
        // Both modules are put in place before the reload, and the reload comes before AddEdit; an
        // edit added earlier would still follow the previous case.
        plat::SetModuleEnabled("RICHED20.dll", c.bRiched20);
        if (c.bRiched32)
            plat::InstallFakeModule("RICHED32.DLL", {});
        else
            plat::RemoveFakeModule("RICHED32.DLL");
        XTPRichEditModuleReload();
        EXPECT_EQ(XTPRichEditModule().bIsVersion2, c.bRiched20) << c.name;

        // Drops the formats of the previous case, so what is recorded from here on comes from this
        // edit.
        FormatSizes().clear();
        CXTPControlEdit* pEdit = AddEdit();
        const HWND hWndEdit = pEdit->GetEditHwnd();
        ASSERT_NE(hWndEdit, (HWND)NULL) << c.name;
        EXPECT_EQ(ClassOf(hWndEdit), c.cls) << c.name;
        // The event mask and the text mode are rich-edit messages, so a plain Edit window is not
        // asked for them. ENM_CHANGE matters because a rich edit sends no EN_CHANGE unless its
        // mask asks for it.
        if (c.bRiched20 || c.bRiched32)
        {
            EXPECT_EQ(::SendMessage(hWndEdit, EM_GETEVENTMASK, 0, 0), (LRESULT)ENM_CHANGE) << c.name;
            EXPECT_EQ(::SendMessage(hWndEdit, EM_GETTEXTMODE, 0, 0), (LRESULT)(TM_PLAINTEXT | TM_SINGLELEVELUNDO))
                << c.name;
        }
        // Stops when a format was expected and none came. For the plain Edit both lists are empty
        // and the test goes on.
        ASSERT_FALSE(FormatSizes().empty() && !c.formatSizes.empty()) << c.name;
        // Later formats do not matter, so the list is cut to its first entry. A format sent to a
        // plain Edit would still fail, as one entry does not equal an empty list.
        if (!FormatSizes().empty())
            FormatSizes().resize(1);
        EXPECT_EQ(FormatSizes(), c.formatSizes) << c.name;
        m_bar.GetControls()->Remove(pEdit);
    }
    ::UnhookWindowsHookEx(hHook);
}

// The table holds three rules. Copy needs a selection and nothing more. Cut also needs the edit to
// be enabled and writable. Paste needs clipboard text and an enabled, writable edit, whatever is
// selected.
TEST_F(EditWindow, CutCopyAndPasteAreEnabledByTheSelectionTheModeAndTheClipboard)
{
    CXTPControlEdit* pControl = AddEdit();
    CXTPEdit* pEdit = pControl->GetEditCtrl();
    pEdit->SetWindowText("hello");
    struct Case
    {
        const char* name;
        BOOL bSelection, bReadOnly, bEnabled, bClipboardText;
        BOOL bCut, bCopy, bPaste;
    } const cases[] = {
        {"nothing selected, empty clipboard", FALSE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE},
        {"nothing selected, text to paste", FALSE, FALSE, TRUE, TRUE, FALSE, FALSE, TRUE},
        {"a selection", TRUE, FALSE, TRUE, FALSE, TRUE, TRUE, FALSE},
        {"a selection, text to paste", TRUE, FALSE, TRUE, TRUE, TRUE, TRUE, TRUE},
        {"read-only", TRUE, TRUE, TRUE, TRUE, FALSE, TRUE, FALSE},
        {"disabled", TRUE, FALSE, FALSE, TRUE, FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        // The clipboard outlives a case, so it is emptied first; otherwise text from one case
        // would enable Paste in the next.
        ASSERT_TRUE(::OpenClipboard(NULL));
        ::EmptyClipboard();
        if (c.bClipboardText)
        {
            // Six bytes are the five letters and the terminating zero. The clipboard needs
            // moveable memory and owns it once SetClipboardData succeeds, so it is not freed here.
            HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, 6);
            std::memcpy(::GlobalLock(hText), "paste", 6);
            ::GlobalUnlock(hText);
            ::SetClipboardData(CF_TEXT, hText);
        }
        ::CloseClipboard();
        // Selects "hel", or with 0 to 0 leaves just a caret. Selection, read-only and enabled
        // state are set in each case, so none carries over.
        pEdit->SetSel(0, c.bSelection ? 3 : 0);
        pEdit->SendMessage(EM_SETREADONLY, c.bReadOnly);
        pEdit->EnableWindow(c.bEnabled);
        EXPECT_EQ(pEdit->IsEditCommandEnabled(ID_EDIT_CUT), c.bCut) << c.name;
        EXPECT_EQ(pEdit->IsEditCommandEnabled(ID_EDIT_COPY), c.bCopy) << c.name;
        EXPECT_EQ(pEdit->IsEditCommandEnabled(ID_EDIT_PASTE), c.bPaste) << c.name;
    }
}

TEST_F(EditWindow, TheContextPopupRunsInTheToolkitsLoopAndCarriesTheChosenCommandOut)
{
    CXTPControlEdit* pControl = AddEdit();
    const HWND hWndEdit = pControl->GetEditHwnd();
    pControl->SetEditText("hello");
    // The cases depend on their order. Copy fills the clipboard, Cut empties the edit but leaves
    // "hello" on the clipboard, Paste brings the text back from there, and Escape must change
    // neither.
    struct Case
    {
        const char* name;
        UINT nKey;
        const char* text;
        const char* clipboard;
    } const cases[] = {
        {"Copy", 'C', "hello", "hello"},
        {"Cut", 'T', "", "hello"},
        {"Paste", 'P', "hello", "hello"},
        {"nothing chosen", VK_ESCAPE, "hello", "hello"},
    };
    for (const Case& c : cases)
    {
        // The key is queued before the press, because the popup's loop has to find it waiting;
        // nobody else would end that loop.
        plat::input::Key(c.nKey);
        // A right press in the edit: the select-all the focus posts is carried out first.
        ::SendMessage(hWndEdit, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
        plat::PumpMessages();
        EXPECT_EQ(std::string(pControl->GetEditText()), c.text) << c.name;
        std::string strClipboard;
        if (::OpenClipboard(NULL))
        {
            // The handle still belongs to the clipboard, so the text is copied into the string
            // before the clipboard is closed.
            if (HANDLE hText = ::GetClipboardData(CF_TEXT))
                strClipboard = static_cast<const char*>(::GlobalLock(hText));
            ::CloseClipboard();
        }
        EXPECT_EQ(strClipboard, c.clipboard) << c.name;
        // Gives up focus and tracking, so the next press focuses the edit afresh and again brings
        // the select-all that Copy and Cut rely on.
        pControl->SetFocused(FALSE);
        m_bar.SetTrackingMode(FALSE);
        plat::PumpMessages();
    }
}

TEST_F(EditWindow, ForwardKeyTakesTheEditingKeysOnly)
{
    CXTPControlEdit* pControl = AddEdit();
    pControl->SetFocused(TRUE);
    CXTPEdit* pEdit = pControl->GetEditCtrl();
    // With no modifier held, the keys taken are Backspace and the run of codes from VK_PRIOR to
    // VK_DELETE, which includes End, Home, the arrows and Insert. Letters and digits must be
    // refused.
    for (UINT nKey = 1; nKey < 128; ++nKey)
    {
        const BOOL bTaken = nKey == VK_BACK || (nKey >= VK_PRIOR && nKey <= VK_DELETE);
        EXPECT_EQ(pEdit->ForwardKey(nKey, 0), bTaken) << nKey;
    }
    // The thread's key state changes as its input messages are taken from the queue, so the pump
    // is needed before Ctrl counts as held.
    plat::input::KeyDown(VK_CONTROL);
    plat::PumpMessages();
    // C, V, X and Z are taken with Ctrl held; A and Y are not.
    for (UINT nKey : {'A', 'C', 'V', 'X', 'Z', 'Y'})
        EXPECT_EQ(pEdit->ForwardKey(nKey, 0), nKey != 'A' && nKey != 'Y') << "Ctrl+" << (char)nKey;
    plat::input::KeyUp(VK_CONTROL);
    plat::PumpMessages();
}

TEST_F(EditWindow, SetTextSilentlyRaisesOneChange)
{
    CXTPControlEdit* pControl = AddEdit();
    pControl->SetEditText("old");
    pControl->SetFocused(TRUE);
    // Lets the messages caused by the first text and by the focus run out before counting starts.
    plat::PumpMessages();
    int nChanges = 0;
    // The message is compared first, since lParam points to an NMHDR just for WM_XTP_COMMAND here.
    // Returning true for that message reports it as handled.
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
    {
        if (message == WM_XTP_COMMAND && reinterpret_cast<const NMHDR*>(lParam)->code == EN_CHANGE)
            ++nChanges;
        *pResult = 0;
        return message == WM_XTP_COMMAND;
    };
    pControl->GetEditCtrl()->SetTextSilently("new text");
    EXPECT_EQ(nChanges, 1) << "the clearing is silent, the new text is the one change";
    EXPECT_EQ(std::string(pControl->GetEditText()), "new text");
}

// ---- the shell's auto-completion ----

// The shell's suggestion list as the fake library shows it: a top-level window of its class whose
// list is the sibling after its first child. The list records the keys it gets.
class CSuggestions
{
public:
    CSuggestions()
    {
        WNDCLASS wc = {};
        wc.lpfnWndProc = ::DefWindowProc;
        wc.lpszClassName = "Auto-Suggest Dropdown";
        ::RegisterClass(&wc);
        wc.lpfnWndProc = ListProc;
        wc.lpszClassName = "TestSuggestList";
        ::RegisterClass(&wc);
        // Created without WS_VISIBLE, so that Show makes a real change from hidden to shown for
        // the hook to notice.
        m_hWnd = ::CreateWindowEx(WS_EX_TOOLWINDOW, "Auto-Suggest Dropdown", "", WS_POPUP, 0, 200, 150, 80, NULL, NULL,
                                  NULL, nullptr);
        ::CreateWindowEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, m_hWnd, NULL, NULL, nullptr);
        // Created after the Static window, which makes it the next sibling of the first child.
        m_hWndList = ::CreateWindowEx(0, "TestSuggestList", "", WS_CHILD | WS_VISIBLE, 0, 10, 150, 70, m_hWnd, NULL,
                                      NULL, nullptr);
    }
    ~CSuggestions()
    {
        ::DestroyWindow(m_hWnd);
        ::UnregisterClass("Auto-Suggest Dropdown", NULL);
        ::UnregisterClass("TestSuggestList", NULL);
    }
    // SWP_NOACTIVATE keeps the focus in the edit while the list appears.
    void Show() { ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW); }
    void Hide() { ::SetWindowPos(m_hWnd, NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_HIDEWINDOW); }
    // Changes the position with neither the show nor the hide flag, so the hook must not take it
    // for either.
    void MoveTo(int x, int y)
    {
        ::SetWindowPos(m_hWnd, NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
    // Static because ListProc has no instance to write to. It outlives a CSuggestions object, so
    // the AutoSuggest set-up clears it.
    static std::vector<WPARAM>& Keys()
    {
        static std::vector<WPARAM> keys;
        return keys;
    }

    HWND m_hWnd = NULL;
    HWND m_hWndList = NULL;

private:
    static LRESULT CALLBACK ListProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_KEYDOWN)
            Keys().push_back(wParam);
        if (message == WM_GETDLGCODE)
            return DLGC_WANTARROWS;
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }
};

class AutoSuggest : public EditWindow
{
protected:
    // The fake library is in place before any test sets the auto-complete flags. The combo gets
    // two strings and a drop-down, so it has a list of its own to compete with the shell's.
    void SetUp() override
    {
        EditWindow::SetUp();
        g_hrAutoComplete = S_OK;
        g_nAutoCompleteCalls = 0;
        CSuggestions::Keys().clear();
        plat::InstallFakeModule("shlwapi.dll", {{"SHAutoComplete", reinterpret_cast<void*>(&FakeSHAutoComplete)}});
        m_pCombo = static_cast<CXTPControlComboBox*>(m_bar.GetControls()->AddNew(xtpControlComboBox, 400));
        m_pCombo->AddString("one");
        m_pCombo->AddString("two");
        m_pCombo->SetDropDown(TRUE);
        m_pCombo->SetRect(kControlRect);
    }

    CXTPControlComboBox* m_pCombo = nullptr;
};

TEST_F(AutoSuggest, AFailingShellLeavesNoAutoCompletionAndAWorkingOneIsSetUp)
{
    g_hrAutoComplete = E_FAIL;
    m_pCombo->SetShellAutoCompleteFlags(1);
    EXPECT_EQ(g_nAutoCompleteCalls, 1);
    EXPECT_EQ(m_pCombo->GetAutoCompleteWnd(), nullptr);
    g_hrAutoComplete = S_OK;
    // The same flags are set again, yet the set-up is tried anew: the result follows what the
    // library answers at this call.
    m_pCombo->SetShellAutoCompleteFlags(1);
    ASSERT_NE(m_pCombo->GetAutoCompleteWnd(), nullptr);
    EXPECT_EQ(m_pCombo->GetAutoCompleteWnd()->GetEditWnd(), m_pCombo->GetEditHwnd());
    // Without the library the next call must also drop the object that the successful call had
    // left behind.
    plat::RemoveFakeModule("shlwapi.dll");
    m_pCombo->SetShellAutoCompleteFlags(1);
    EXPECT_EQ(m_pCombo->GetAutoCompleteWnd(), nullptr) << "no library: E_FAIL";
}

TEST_F(AutoSuggest, TheShownSuggestionListIsFoundTrustedKeptWhileMovedAndForgottenWhenHidden)
{
    m_pCombo->SetShellAutoCompleteFlags(1);
    CXTPControlComboBoxAutoCompleteWnd* pAuto = m_pCombo->GetAutoCompleteWnd();
    ASSERT_NE(pAuto, nullptr);
    CSuggestions suggestions;
    m_pCombo->SetFocused(TRUE);
    plat::PumpMessages();
    ASSERT_EQ(XTPAutoSuggestServed(), pAuto) << "the focused edit's object is served";
    // Opens the combo's own list first, so the test can see it close when the suggestions appear.
    ASSERT_TRUE(m_bar.SetPopuped(m_pCombo->GetIndex()));
    ASSERT_TRUE(m_pCombo->GetComboList()->IsTrackingMode());

    // The window must be found and trusted as soon as this call returns. The closing of the
    // combo's list is checked after the queued messages have run.
    suggestions.Show();
    EXPECT_EQ(pAuto->GetSuggestWnd(), suggestions.m_hWnd);
    EXPECT_TRUE(XTPMouseManager()->IsTrustedWindow(suggestions.m_hWnd));
    plat::PumpMessages();
    EXPECT_FALSE(m_pCombo->GetComboList()->IsTrackingMode()) << "only the shell's list shows";

    // The list keys go to the suggestions while they show.
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_NEXT, 0), 1);
    // Both keys arrived in the order sent, without a pump in between.
    EXPECT_EQ(CSuggestions::Keys(), (std::vector<WPARAM>{VK_DOWN, VK_NEXT}));
    EXPECT_EQ(m_pCombo->GetCurSel(), -1) << "the combo's own list did not move";
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT lResult = 0;
    // The result is 2 while suggestions show and 0 after they are hidden, when the wheel is no
    // longer the object's concern.
    EXPECT_EQ(pAuto->OnHookMessage(NULL, WM_MOUSEWHEEL, wParam, lParam, lResult), 2) << "the wheel is removed";

    suggestions.MoveTo(5, 210);
    EXPECT_EQ(pAuto->GetSuggestWnd(), suggestions.m_hWnd) << "a move keeps it";
    suggestions.Hide();
    EXPECT_EQ(pAuto->GetSuggestWnd(), (HWND)NULL);
    EXPECT_FALSE(XTPMouseManager()->IsTrustedWindow(suggestions.m_hWnd));
    EXPECT_EQ(pAuto->OnHookMessage(NULL, WM_MOUSEWHEEL, wParam, lParam, lResult), 0);
    // With no list to receive it the key is refused, which leaves it to the combo.
    EXPECT_FALSE(pAuto->ProcessKey(VK_DOWN, 0));

    m_pCombo->SetFocused(FALSE);
    m_bar.SetTrackingMode(FALSE);
    plat::PumpMessages();
    EXPECT_EQ(XTPAutoSuggestServed(), nullptr) << "leaving the focus removes the hook";
}

} // namespace
