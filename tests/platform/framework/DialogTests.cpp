// CDialog: modal and modeless dialogs, data exchange and validation with the framework's messages,
// child dialogs, and the file dialog and menu wrappers.
#include "platform/framework/Afx.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/DialogTestSupport.h"
#include "tests/platform/win/fixtures/DialogFixture.h"

#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using dialogtest::ItemText;
namespace input = plat::input;
namespace ia = plat::interaction;

namespace
{

// Fixture for the dialog cases. Input and answers are queued before a dialog runs, because DoModal
// does not return until the dialog ends; the records of what was shown are read afterwards.
struct DialogTest : ::testing::Test
{
    void SetUp() override
    {
        vextest::EnterWindowTest();
        dialogtest::RegisterTestEdit();
        // Dialog templates are looked up by number in this module, so it must be set before a case
        // creates a dialog.
        AfxSetResourceHandle(dialogtest::FixtureModule());
        // Answers and records are kept outside the fixture. Emptying both stops one case from
        // using an answer or counting a message box left by another.
        ia::ClearAnswers();
        ia::ClearRecords();
    }
    void TearDown() override
    {
        // The resource module and the temporary wrappers are given up before the window test is
        // left, in roughly the reverse order of SetUp.
        AfxSetResourceHandle(nullptr);
        CWnd::DeleteTempMap();
        CMenu::DeleteTempMap();
        vextest::LeaveWindowTest();
    }
    // Picks the message boxes out of the records, in order. File dialogs are recorded in the same
    // list, so its total size is not the number of messages.
    static std::vector<std::string> MessageBoxTexts()
    {
        std::vector<std::string> texts;
        for (const ia::Record& r : ia::Records())
            if (r.kind == ia::Kind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }
    // The loop a program runs around a modeless dialog: the framework's translation first.
    static void Pump()
    {
        MSG msg;
        // Ends as soon as the queue is empty and never waits, so a case must queue its input
        // before calling this.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // A message the dialog has used, such as Tab or Enter, must not be dispatched as well,
            // or the focused control would get the key a second time.
            if (CWnd::WalkPreTranslateTree(nullptr, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
};

// A dialog with one member for each kind of field exchange. The two callbacks let a case act from
// inside DoModal: m_onInit after the controls are loaded, m_onCancel while the window still
// exists.
class CDataDlg : public CDialog
{
public:
    CDataDlg(CWnd* pParent = nullptr) : CDialog(IDD_DATA, pParent) {}

    // The starting values of the two checked fields are valid, 3 characters of at most 5 and 4
    // within 1 to 16, so untouched fields pass when the dialog is read back.
    CString m_text = "abc";
    int m_int = 4;
    UINT m_uint = 7;
    BYTE m_byte = 200;
    float m_float = 0.1f;
    double m_double = 1.0 / 3.0;
    BOOL m_check = TRUE;
    // Zero-based position in the radio group: 1 is the second button, and choosing IDC_THREE reads
    // back as 2.
    int m_radio = 1;

    // Runs after the framework's initialisation, in place of the user's typing.
    std::function<void(CDataDlg&)> m_onInit;
    // Called before the base class ends the dialog, which is the last chance to ask for focus or
    // position.
    std::function<void(CDataDlg&)> m_onCancel;
    std::map<int, std::string> m_shown; // the texts the controls held after initialisation

protected:
    // Runs in both directions, loading the controls or reading them. Each DDV check must directly
    // follow the DDX call of its field, because a failed check puts the focus on the control
    // exchanged last. A failure also ends the function, so the order here decides which fields are
    // already read.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_TEXT, m_text);
        DDV_MaxChars(pDX, m_text, 5);
        DDX_Text(pDX, IDC_INT, m_int);
        DDV_MinMaxInt(pDX, m_int, 1, 16);
        DDX_Text(pDX, IDC_UINT, m_uint);
        DDX_Text(pDX, IDC_BYTE, m_byte);
        DDX_Text(pDX, IDC_FLOAT, m_float);
        DDX_Text(pDX, IDC_DOUBLE, m_double);
        DDX_Check(pDX, IDC_CHECK, m_check);
        // Given the first button of the group; the exchange covers the whole group.
        DDX_Radio(pDX, IDC_ONE, m_radio);
    }
    BOOL OnInitDialog() override
    {
        // The base class loads the members into the controls, so it must run before their texts
        // are noted and before the callback overwrites them.
        CDialog::OnInitDialog();
        for (int id : {IDC_TEXT, IDC_INT, IDC_UINT, IDC_BYTE, IDC_FLOAT, IDC_DOUBLE})
            m_shown[id] = ItemText(m_hWnd, id);
        if (m_onInit)
            m_onInit(*this);
        // TRUE leaves it to the dialog manager to set the first focus.
        return TRUE;
    }
    void OnCancel() override
    {
        if (m_onCancel)
            m_onCancel(*this);
        CDialog::OnCancel();
    }
};

TEST_F(DialogTest, DoModalShowsTheMembersAndReadsThemBackOnOk)
{
    CDataDlg dlg;
    dlg.m_onInit = [](CDataDlg& d)
    {
        SetDlgItemText(d.m_hWnd, IDC_TEXT, "hello");
        // The blanks around the number are accepted, and the member reads back as 12.
        SetDlgItemText(d.m_hWnd, IDC_INT, " 12 ");
        SetDlgItemText(d.m_hWnd, IDC_FLOAT, "2.5");
        CheckRadioButton(d.m_hWnd, IDC_ONE, IDC_THREE, IDC_THREE);
    };
    // The key waits in the queue until the modal loop takes it. Enter then presses the default
    // button, OK, which reads the controls back into the members.
    input::Key(VK_RETURN);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Shown: floats with 6 significant digits, doubles with 15.
    EXPECT_EQ(dlg.m_shown[IDC_TEXT], "abc");
    EXPECT_EQ(dlg.m_shown[IDC_INT], "4");
    EXPECT_EQ(dlg.m_shown[IDC_BYTE], "200");
    EXPECT_EQ(dlg.m_shown[IDC_FLOAT], "0.1");
    EXPECT_EQ(dlg.m_shown[IDC_DOUBLE], "0.333333333333333");
    // Read back.
    EXPECT_EQ(dlg.m_text, "hello");
    EXPECT_EQ(dlg.m_int, 12);
    EXPECT_FLOAT_EQ(dlg.m_float, 2.5f);
    EXPECT_EQ(dlg.m_radio, 2);
    EXPECT_EQ(dlg.m_check, TRUE);
    // The window is gone once DoModal returns, so results can be read from the members only.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(MessageBoxTexts().empty());
}

TEST_F(DialogTest, AFailingFieldShowsItsMessageKeepsTheDialogOpenAndTakesTheFocus)
{
    CDataDlg dlg;
    int focusAtCancel = 0;
    HWND intEdit = nullptr;
    dlg.m_onInit = [&](CDataDlg& d)
    {
        SetDlgItemText(d.m_hWnd, IDC_TEXT, "new");
        // A well-formed integer outside 1 to 16, so it passes the conversion and fails the range
        // check.
        SetDlgItemText(d.m_hWnd, IDC_INT, "40");
        intEdit = ::GetDlgItem(d.m_hWnd, IDC_INT);
    };
    dlg.m_onCancel = [&](CDataDlg&) { focusAtCancel = ::GetDlgCtrlID(::GetFocus()); };
    input::Key(VK_RETURN); // OK: refused
    input::Key(VK_ESCAPE); // then Cancel
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // One message only: Escape closes the dialog without reading the fields, so the bad value is
    // not reported again.
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{"Enter an integer between 1 and 16."});
    EXPECT_EQ(ia::Records()[0].flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(focusAtCancel, IDC_INT);
    // Fields before the failing check have their new values (the range check runs after its field
    // was read); those after it keep theirs.
    EXPECT_EQ(dlg.m_text, "new");
    EXPECT_EQ(dlg.m_int, 40);
    EXPECT_EQ(dlg.m_uint, 7u);
}

TEST_F(DialogTest, EachKindOfFieldRefusesBadTextWithTheFrameworksMessage)
{
    // One row for each text typed into a field. Rows with a null message sit at the edge of what
    // is accepted, such as 5 characters, 255 or 4294967295. "99999999999" does not fit an int, so
    // it fails as a number before its range is checked, and 1e39 is too large for a float but not
    // for a double.
    struct Case
    {
        int id;
        const char* text;
        const char* message; // null: accepted
    } cases[] = {
        {IDC_TEXT, "toolong", "Enter no more than 5 characters."},
        {IDC_TEXT, "five5", nullptr},
        {IDC_INT, "abc", "Enter an integer."},
        {IDC_INT, "0", "Enter an integer between 1 and 16."},
        {IDC_INT, "99999999999", "Enter an integer."},
        {IDC_UINT, "-1", "Enter a positive integer."},
        {IDC_UINT, "12a", "Enter a positive integer."},
        {IDC_UINT, "4294967295", nullptr},
        {IDC_BYTE, "256", "Enter an integer between 0 and 255."},
        {IDC_BYTE, "x", "Enter an integer between 0 and 255."},
        {IDC_BYTE, "255", nullptr},
        {IDC_FLOAT, "1.5.2", "Enter a number."},
        {IDC_FLOAT, " -3e2 ", nullptr},
        // Infinite, not a number, or beyond what the member holds: not a number to the field.
        {IDC_FLOAT, "inf", "Enter a number."},
        {IDC_FLOAT, "-inf", "Enter a number."},
        {IDC_FLOAT, "-Infinity", "Enter a number."},
        {IDC_FLOAT, "nan", "Enter a number."},
        {IDC_FLOAT, "1e39", "Enter a number."},
        {IDC_FLOAT, "-1e39", "Enter a number."},
        {IDC_DOUBLE, "", "Enter a number."},
        {IDC_DOUBLE, "NAN(1)", "Enter a number."},
        {IDC_DOUBLE, "1e309", "Enter a number."},
        {IDC_DOUBLE, "1e39", nullptr},
    };
    CDataDlg dlg;
    // A modeless dialog stays open across the rows, so UpdateData can be called directly without a
    // modal loop.
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    for (const Case& c : cases)
    {
        // Puts valid texts back into all fields, so the only one that can fail is the one the row
        // changes.
        dlg.UpdateData(FALSE);
        SetDlgItemText(dlg.m_hWnd, c.id, c.text);
        ia::ClearRecords();
        EXPECT_EQ(dlg.UpdateData(TRUE), c.message == nullptr) << c.text;
        if (c.message)
        {
            EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{c.message}) << c.text;
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, c.id)) << c.text;
            // The recorded selection end of -1 stands for the end of the text: the refused entry
            // is selected, ready to be typed over.
            EXPECT_EQ(dialogtest::Edits()[::GetDlgItem(dlg.m_hWnd, c.id)].selEnd, -1) << c.text;
        }
        // The length and range checks fail after the member is already written, so it may hold
        // "toolong" or 0. Left there, the next row would load that value and fail on this field
        // before reaching its own.
        dlg.m_text = "abc";
        dlg.m_int = 4;
    }
    // The members now hold the last accepted text of their rows, since the refused ones in between
    // did not change them.
    EXPECT_EQ(dlg.m_uint, 4294967295u);
    EXPECT_EQ(dlg.m_byte, 255);
    EXPECT_FLOAT_EQ(dlg.m_float, -300.0f) << "a refused value leaves the member as it was";
    EXPECT_DOUBLE_EQ(dlg.m_double, 1e39);
    // Loading a text field with DDV_MaxChars limits its control.
    EXPECT_EQ(dialogtest::Edits()[::GetDlgItem(dlg.m_hWnd, IDC_TEXT)].limit, 5);
    dlg.DestroyWindow();
}

// What a field shows of its member, it takes back: next to the largest value and below the smallest
// normal one too.
TEST_F(DialogTest, EveryNumberAFieldShowsReadsBack)
{
    // The first three doubles are so near the limit that rounding to 15 digits would give
    // 1.79769313486232e+308, above DBL_MAX, so they are shown with 17. The fourth is exact in 15
    // digits and keeps the short form. The fifth is below the smallest normal double.
    struct Case
    {
        double d;
        float f;
        const char* shown; // the double's text
    } cases[] = {
        {DBL_MAX, FLT_MAX, "1.7976931348623157e+308"},
        {-DBL_MAX, -FLT_MAX, "-1.7976931348623157e+308"},
        {1.7976931348623155e308, 3.4028e38f, "1.7976931348623155e+308"},
        {1.79769313486231e308, 1e-40f, "1.79769313486231e+308"},
        {1e-310, -1e-45f, "9.99999999999997e-311"},
        {0.1, 0.1f, "0.1"},
    };
    CDataDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    for (const Case& c : cases)
    {
        dlg.m_double = c.d;
        dlg.m_float = c.f;
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(ItemText(dlg.m_hWnd, IDC_DOUBLE), c.shown);
        // The float is compared by its text. Six digits need not give back exactly the same float,
        // but what was read must show the same text again.
        const std::string floatShown = ItemText(dlg.m_hWnd, IDC_FLOAT);
        ia::ClearRecords();
        EXPECT_TRUE(dlg.UpdateData(TRUE)) << c.shown;
        EXPECT_TRUE(MessageBoxTexts().empty()) << c.shown;
        // Exact equality is meant here: the text shown must lead back to the same double.
        EXPECT_EQ(dlg.m_double, c.d);
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(ItemText(dlg.m_hWnd, IDC_FLOAT), floatShown);
    }
    dlg.DestroyWindow();
}

TEST_F(DialogTest, ModelessDialogsWorkThroughTheProgramsLoop)
{
    CDataDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    dlg.ShowWindow(SW_SHOW);
    Pump();
    // The first focus goes to the text field, which is where the Tab below starts from.
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_TEXT);
    input::Key(VK_TAB);
    Pump();
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_INT);
    // Moves the focus at once, without a key or a message, so no Pump is needed before the check.
    dlg.NextDlgCtrl();
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_UINT);
    dlg.PrevDlgCtrl();
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_INT);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_CHECK));
    EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), IDC_CHECK);
    dlg.SetDefID(IDCANCEL);
    // The identifier is in the low word; the high word only tells that a default button exists.
    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDCANCEL);
    // OK must be the default again, or the Enter below would press Cancel and the fields would not
    // be read.
    dlg.SetDefID(IDOK);
    // Enter: OnOK reads the fields and ends the dialog, which a modeless one survives hidden.
    SetDlgItemText(dlg.m_hWnd, IDC_INT, "9");
    input::Key(VK_RETURN);
    Pump();
    EXPECT_EQ(dlg.m_int, 9);
    ASSERT_TRUE(dlg.m_hWnd);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // Ending a modeless dialog only hides it, so its window has to be destroyed explicitly.
    dlg.DestroyWindow();
}

TEST_F(DialogTest, DoModalDisablesItsOwnerAndRepostsAQuit)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                               nullptr, nullptr));
    // The owner is made active first, so that finding it active after DoModal shows the activation
    // came back.
    owner.SetActiveWindow();
    CDataDlg dlg(&owner);
    BOOL ownerEnabled = TRUE;
    // Asked during initialisation, which shows that the owner is disabled before the dialog
    // appears. The value starts as TRUE, so the check fails if the callback never runs.
    dlg.m_onInit = [&](CDataDlg&) { ownerEnabled = owner.IsWindowEnabled(); };
    plat::interaction::PushModalLoopInput("Esc"); // played once the dialog shows, active
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), owner.m_hWnd) << "the owner is active again, so the keys reach it";

    // The quit is already waiting when the second DoModal starts. Its loop ends with -1 and posts
    // the quit again with the same code, so that the outer loop of a program would end too.
    PostQuitMessage(5);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_TRUE(owner.IsWindowEnabled());
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5u);
    owner.DestroyWindow();
}

// A modal dialog is centred on its owner as its initialisation ends, unless it placed itself or
// showed itself meanwhile; a modeless one stays where its template puts it.
TEST_F(DialogTest, AModalDialogIsCentredOnItsOwnerUnlessItPlacedOrShowedItself)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 120, 90, 640, 480,
                               nullptr, nullptr));
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Integer halves can be off by one when a size is odd, so the comparisons below allow one
    // pixel.
    auto centreOf = [](const RECT& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
    // The template itself, for a dialog made from memory.
    const HRSRC res = ::FindResource(dialogtest::FixtureModule(), MAKEINTRESOURCE(IDD_DATA), RT_DIALOG);
    // The same template as the resource, passed by pointer, so both ways of starting a dialog can
    // be expected to give the same place.
    const auto* memory = static_cast<LPCDLGTEMPLATE>(::LockResource(::LoadResource(dialogtest::FixtureModule(), res)));
    ASSERT_NE(memory, nullptr);
    enum class Expect
    {
        OwnersCentre,
        WorkAreasCentre,
        Where
    };
    struct Case
    {
        const char* what;
        bool fromMemory;
        bool hideOwner;
        std::function<void(CDataDlg&)> onInit;
        Expect expect;
        // An empty point stands for the place the dialog had at initialisation, so a case cannot
        // ask for (0, 0) itself.
        CPoint where; // Expect::Where: the top-left it keeps
    };
    const Case cases[] = {
        {"a dialog from its template", false, false, nullptr, Expect::OwnersCentre, {}},
        {"a dialog from a template in memory", true, false, nullptr, Expect::OwnersCentre, {}},
        {"an owner that does not show", false, true, nullptr, Expect::WorkAreasCentre, {}},
        {"a dialog that moved itself",
         false,
         false,
         [](CDataDlg& d) { d.SetWindowPos(nullptr, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); },
         Expect::Where,
         {7, 9}},
        {"a dialog that showed itself",
         false,
         false,
         [](CDataDlg& d) { d.ShowWindow(SW_SHOWNORMAL); },
         Expect::Where,
         {}},
    };
    for (const Case& c : cases)
    {
        // The owner is shown or hidden anew for each case, because the one window is shared by all
        // of them. A hidden owner cannot be centred on, so the work area takes its place.
        owner.ShowWindow(c.hideOwner ? SW_HIDE : SW_SHOWNORMAL);
        CDataDlg dlg(&owner);
        if (c.fromMemory)
            dlg.InitModalIndirect(memory, &owner);
        CRect atInit, shown;
        // The position is taken before the case's own action, so it is the template's place,
        // before any move or centring.
        dlg.m_onInit = [&](CDataDlg& d)
        {
            d.GetWindowRect(&atInit);
            if (c.onInit)
                c.onInit(d);
        };
        // Centring follows initialisation, so the final place is measured when Escape cancels the
        // dialog and the window still exists.
        dlg.m_onCancel = [&](CDataDlg& d) { d.GetWindowRect(&shown); };
        ia::PushModalLoopInput("Esc");
        ASSERT_EQ(dlg.DoModal(), IDCANCEL) << c.what;
        CRect ownerRect;
        owner.GetWindowRect(&ownerRect);
        switch (c.expect)
        {
        case Expect::OwnersCentre:
            // Centring moves the dialog but must not resize it.
            EXPECT_EQ(shown.Size(), atInit.Size()) << c.what;
            EXPECT_LE(std::abs(centreOf(shown).x - centreOf(ownerRect).x), 1) << c.what;
            EXPECT_LE(std::abs(centreOf(shown).y - centreOf(ownerRect).y), 1) << c.what;
            break;
        case Expect::WorkAreasCentre:
            EXPECT_LE(std::abs(centreOf(shown).x - centreOf(work).x), 1) << c.what;
            EXPECT_LE(std::abs(centreOf(shown).y - centreOf(work).y), 1) << c.what;
            break;
        case Expect::Where:
            EXPECT_EQ(shown.TopLeft(), c.where == CPoint() ? atInit.TopLeft() : c.where) << c.what;
            break;
        }
    }

    // A modeless dialog keeps the place its template gives it: the owner's client area + (10, 10) units.
    owner.ShowWindow(SW_SHOWNORMAL);
    CDataDlg modeless(&owner);
    ASSERT_TRUE(modeless.Create(IDD_DATA, &owner));
    CRect placed, client;
    modeless.GetWindowRect(&placed);
    owner.GetClientRect(&client);
    owner.ClientToScreen(&client);
    // The offset of 10 units becomes a number of pixels that depends on the dialog's font, so the
    // check allows a range and not one exact value.
    EXPECT_GT(placed.left, client.left);
    EXPECT_LT(placed.left, client.left + 30);
    modeless.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(DialogTest, ChildDialogsArePagesOfTheirParent)
{
    CDialog host(IDD_HOST);
    ASSERT_TRUE(host.Create(IDD_HOST));
    // A page with a single exchanged field. It gives no template to its base class and gets one
    // from Create.
    class CPage : public CDialog
    {
    public:
        BOOL m_check = FALSE;
        void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_PAGE_CHECK, m_check); }
    } page;
    ASSERT_TRUE(page.Create(IDD_PAGE, &host));
    // The parent is found as the host object itself, not as a temporary wrapper for its window.
    EXPECT_EQ(page.GetParent(), &host);
    EXPECT_TRUE(page.GetStyle() & WS_CHILD);
    // This style lets the host's keyboard navigation go into the page's controls.
    EXPECT_TRUE(page.GetExStyle() & WS_EX_CONTROLPARENT);
    page.m_check = TRUE;
    page.UpdateData(FALSE);
    EXPECT_EQ(IsDlgButtonChecked(page.m_hWnd, IDC_PAGE_CHECK), UINT(BST_CHECKED));
    // A page dies with its parent's window.
    host.DestroyWindow();
    // Destroying the host also destroys the child window, and the page object must let go of its
    // handle although nobody called it directly.
    EXPECT_EQ(page.m_hWnd, nullptr);
}

TEST_F(DialogTest, FileDialogsAnswerFromTheQueueAndRecordWhatWasAsked)
{
    // The process number in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("vex_filedlg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string existing = (folder / "a.lev").string();
    // The stream is a temporary, so the file is written and closed by the end of this statement.
    std::ofstream(existing) << "x";

    // The answer has no extension, so the dialog adds its default "lev" and gives b.lev. That file
    // does not exist, so no question about replacing it is recorded.
    ia::PushFileDialogAnswer((folder / "b").string());
    CFileDialog save(FALSE, "lev", "start", OFN_OVERWRITEPROMPT, "Levels (*.lev)|*.lev|All Files (*.*)|*.*||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(std::string(save.GetPathName()), (folder / "b.lev").string());
    EXPECT_EQ(std::string(save.GetFileName()), "b.lev");
    EXPECT_EQ(std::string(save.GetFileExt()), "lev");
    EXPECT_EQ(std::string(save.GetFileTitle()), "b");
    auto records = ia::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, ia::Kind::FileDialog);
    EXPECT_EQ(records[0].caption, "Save As");
    EXPECT_EQ(records[0].text, "filter=Levels (*.lev)|*.lev|All Files (*.*)|*.*; dir=; file=start");
    EXPECT_TRUE(records[0].flags & OFN_OVERWRITEPROMPT);

    // Replacing an existing file is confirmed; No cancels.
    ia::ClearRecords();
    // Two answers are used by one call: the file name first, then No to the question whether to
    // replace it.
    ia::PushFileDialogAnswer(existing);
    ia::PushMessageBoxAnswer(IDNO);
    EXPECT_EQ(save.DoModal(), IDCANCEL);
    EXPECT_EQ(MessageBoxTexts(), std::vector<std::string>{existing + " already exists.\nDo you want to replace it?"});

    // Open: the file must exist when asked; nothing queued is a cancel.
    CFileDialog open(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
    ia::PushFileDialogAnswer((folder / "missing.lev").string());
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    ia::PushFileDialogAnswer(existing);
    EXPECT_EQ(open.DoModal(), IDOK);
    EXPECT_EQ(std::string(open.GetPathName()), existing);
    // A queued cancel and an empty queue both return IDCANCEL. The last record's answerQueued flag
    // tells them apart.
    ia::PushFileDialogCancel();
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(open.DoModal(), IDCANCEL);
    EXPECT_EQ(ia::Records().back().answerQueued, false);

    char title[16];
    EXPECT_EQ(GetFileTitle("C:\\levels\\castle.lev", title, sizeof title), 0);
    EXPECT_STREQ(title, "castle.lev");
    // A buffer that is too small gives the size needed: 10 characters for "castle.lev" and one for
    // the terminator. A path that ends in a backslash names no file and gives -1.
    EXPECT_EQ(GetFileTitle("C:\\levels\\castle.lev", title, 4), 11);
    EXPECT_EQ(GetFileTitle("C:\\levels\\", title, sizeof title), -1);
    std::filesystem::remove_all(folder);
}

TEST_F(DialogTest, MenusWrapTheirHandlesAndTrackWithTheQueuedChoice)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 10, "&Open");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 11, "&Close");
    CString text;
    // Looked up by position, so 0 is the first item whatever its command number; the ampersand
    // stays in the text.
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(std::string(text), "&Open");
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
    // A temporary wrapper does not own its menu.
    HMENU other = ::CreatePopupMenu();
    CMenu* temp = CMenu::FromHandle(other);
    ASSERT_NE(temp, nullptr);
    // Removes the wrapper only. The menu must still exist afterwards, and since no object owns it,
    // the case destroys it by hand.
    CMenu::DeleteTempMap();
    EXPECT_TRUE(::IsMenu(other));
    ::DestroyMenu(other);

    CWnd owner;
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    ia::PushPopupMenuChoice(10);
    // TPM_RETURNCMD makes the chosen command the return value, so 0 has to mean that nothing was
    // chosen.
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 5, 6, &owner), 10);
    ia::PushPopupMenuChoice(11); // grayed: no choice
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 5, 6, &owner), 0);
    // The handle is copied first, so the menu can still be asked about after the wrapper has
    // destroyed it.
    const HMENU handle = menu.m_hMenu;
    menu.DestroyMenu();
    EXPECT_FALSE(::IsMenu(handle));
    owner.DestroyWindow();
}

} // namespace
