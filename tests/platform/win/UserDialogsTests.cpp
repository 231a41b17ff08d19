// The dialog manager: templates made into windows, the modal loop, and keyboard navigation.
#include "platform/win/ButtonApi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/WinRes.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserSettings.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/DialogTestSupport.h"
#include "tests/support/platform/UserTestSupport.h"
#include "tests/platform/win/fixtures/DialogFixture.h"

#include <functional>
#include <vector>

using namespace dialogtest;
namespace input = plat::input;

namespace
{

// What the test's dialog procedure saw, and what it does with a command.
struct ProcLog
{
    std::vector<int> commands; // WM_COMMAND ids, in order
    std::function<void(HWND, int)> onCommand;
    INT_PTR initResult = TRUE;
    HWND initFocusParam = nullptr;
    LPARAM initParam = 0;
};
ProcLog g_proc;

INT_PTR CALLBACK TestDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_INITDIALOG:
        g_proc.initFocusParam = reinterpret_cast<HWND>(wParam);
        g_proc.initParam = lParam;
        return g_proc.initResult;
    case WM_COMMAND:
        g_proc.commands.push_back(LOWORD(wParam));
        if (g_proc.onCommand)
            g_proc.onCommand(hwnd, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Ends the dialog on IDOK and IDCANCEL, as dialog procedures do.
void EndOnOkCancel(HWND hwnd, int id)
{
    if (id == IDOK || id == IDCANCEL)
        EndDialog(hwnd, id);
}

class DialogManager : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        RegisterTestEdit();
        g_proc = ProcLog{};
        plat::interaction::ClearAnswers();
        plat::interaction::ClearRecords();
    }
    void TearDown() override
    {
        // Input left over must not reach the next dialog of this process.
        plat::PumpMessages();
        UserTest::TearDown();
    }
    HWND Owner()
    {
        HWND owner = CreateWindowEx(0, "Spy", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                    nullptr, nullptr, nullptr);
        SetActiveWindow(owner);
        plat::PumpMessages();
        return owner;
    }
    HWND Modeless(int id, HWND owner)
    {
        HWND dialog = CreateDialogParam(FixtureModule(), MAKEINTRESOURCE(id), owner, TestDlgProc, 0);
        ShowWindow(dialog, SW_SHOW);
        plat::PumpMessages();
        return dialog;
    }
    // The owner's loop of a modeless dialog.
    static void Pump(HWND dialog) { vextest::PumpDialog(dialog); }
    void KeyWith(UINT modifier, UINT vk)
    {
        input::KeyDown(modifier);
        input::Key(vk);
        input::KeyUp(modifier);
    }
};

int ControlIdOfFocus()
{
    return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0;
}

// A modeless pop-up dialog of 100 by 50 units from a template placed at (x, y) units.
HWND PlacedDialog(SHORT x, SHORT y, DWORD style, HWND owner)
{
    plat::DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | style;
    t.x = x;
    t.y = y;
    t.cx = 100;
    t.cy = 50;
    t.title = "Placed";
    const std::vector<BYTE> bytes = plat::WriteDialogTemplate(t);
    return CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), owner, TestDlgProc, 0);
}

TEST_F(DialogManager, ATopLevelDialogIsKeptOnTheWorkAreaCaptionIncluded)
{
    MONITORINFO mi = {};
    mi.cbSize = sizeof mi;
    GetMonitorInfo(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    struct Case
    {
        SHORT x, y;
        bool atLeftTop; // else at the right and bottom edges
    } cases[] = {{0, 0, true}, {-50, -50, true}, {30000, 30000, false}};
    for (const Case& c : cases)
    {
        HWND dialog = PlacedDialog(c.x, c.y, 0, nullptr);
        ASSERT_TRUE(dialog);
        RECT r;
        GetWindowRect(dialog, &r);
        if (c.atLeftTop)
        {
            EXPECT_EQ(r.left, mi.rcWork.left) << c.x;
            EXPECT_EQ(r.top, mi.rcWork.top) << c.y;
        }
        else
        {
            EXPECT_EQ(r.right, mi.rcWork.right) << c.x;
            EXPECT_EQ(r.bottom, mi.rcWork.bottom) << c.y;
        }
        // Moved off the screen, DM_REPOSITION brings it back the same way.
        SetWindowPos(dialog, nullptr, -500, -500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SendMessage(dialog, DM_REPOSITION, 0, 0);
        GetWindowRect(dialog, &r);
        EXPECT_EQ(r.left, mi.rcWork.left);
        EXPECT_EQ(r.top, mi.rcWork.top);
        DestroyWindow(dialog);
    }
}

TEST_F(DialogManager, ADialogIsPlacedAsItsTemplateSaysRelativeToItsOwnerOrCentredWithDsCenter)
{
    // The owner on a second monitor, right of the primary one.
    plat::MonitorSpec second;
    second.rect = {1920, 0, 3200, 1024};
    second.work = {1920, 0, 3200, 984};
    second.device = "\\\\.\\DISPLAY2";
    std::vector<plat::MonitorSpec> monitors = plat::DefaultMonitors();
    monitors.push_back(second);
    plat::SetMonitors(monitors);
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 2000, 100, 500, 400);
    POINT origin = {0, 0};
    ClientToScreen(owner, &origin);
    for (bool centred : {false, true})
    {
        HWND dialog = PlacedDialog(10, 20, centred ? DS_CENTER : 0, owner);
        ASSERT_TRUE(dialog);
        RECT r, client;
        GetWindowRect(dialog, &r);
        GetClientRect(dialog, &client);
        ClientToScreen(dialog, reinterpret_cast<POINT*>(&client));
        if (centred)
        {
            EXPECT_EQ(r.left, (second.work.left + second.work.right - (r.right - r.left)) / 2);
            EXPECT_EQ(r.top, (second.work.top + second.work.bottom - (r.bottom - r.top)) / 2);
        }
        else
        {
            // The template's place, in the dialog's units, is the client area's from the owner's.
            RECT place = {10, 20, 0, 0};
            MapDialogRect(dialog, &place);
            EXPECT_EQ(client.left, origin.x + place.left);
            EXPECT_EQ(client.top, origin.y + place.top);
        }
        DestroyWindow(dialog);
    }
}

TEST_F(DialogManager, ControlsArePlacedInDialogUnitsOfTheDialogFontAndGetIt)
{
    HWND dialog = Modeless(IDD_KEYS, Owner());
    ASSERT_TRUE(dialog);
    // The base units of "MS Shell Dlg" 8, measured the documented way.
    HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, font);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SIZE size;
    GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
    DeleteDC(dc);
    const int baseX = (size.cx / 26 + 1) / 2;
    const int baseY = tm.tmHeight;
    EXPECT_EQ(baseX, 6);
    EXPECT_EQ(baseY, 12);

    HWND name = GetDlgItem(dialog, IDC_NAME);
    RECT r;
    GetWindowRect(name, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    // Rounded to the nearest pixel: 5 units down are 7.5 pixels, so 8.
    EXPECT_EQ(r.left, 60);
    EXPECT_EQ(r.top, 8);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, 18);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 180);
    RECT mapped = {40, 5, 140, 17};
    ASSERT_TRUE(MapDialogRect(dialog, &mapped));
    EXPECT_EQ(mapped.left, r.left);
    EXPECT_EQ(mapped.bottom, r.bottom);
    // Every control has the dialog's font.
    for (int id : {IDC_RED, IDC_LOUD, IDOK, IDC_APPLY})
        EXPECT_EQ(reinterpret_cast<HFONT>(SendDlgItemMessage(dialog, id, WM_GETFONT, 0, 0)), font) << id;
    // The dialog is a "#32770" pop-up placed relative to its owner's client area.
    char cls[32];
    GetClassName(dialog, cls, sizeof cls);
    EXPECT_STREQ(cls, "#32770");
    DestroyWindow(dialog);
}

// Each dialog is placed in the units of its own font, however many dialogs of other fonts, sizes and
// weights came before it (the units of a font are measured once and kept).
TEST_F(DialogManager, EachDialogMapsInTheUnitsOfItsOwnFont)
{
    struct Case
    {
        WORD pointSize, weight;
    } cases[] = {{8, 0}, {14, 0}, {14, FW_BOLD}, {8, 0}, {20, 0}, {14, FW_BOLD}};
    for (const Case& c : cases)
    {
        plat::DialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        t.cx = 100;
        t.cy = 50;
        t.hasFont = true;
        t.pointSize = c.pointSize;
        t.weight = c.weight;
        t.typeface = "MS Shell Dlg";
        const std::vector<BYTE> bytes = plat::WriteDialogTemplate(t);
        HWND dialog =
            CreateDialogIndirectParam(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), nullptr, TestDlgProc, 0);
        ASSERT_TRUE(dialog);
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0)));
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        SIZE size;
        GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52, &size);
        DeleteDC(dc);
        RECT mapped = {0, 0, 400, 800};
        ASSERT_TRUE(MapDialogRect(dialog, &mapped));
        EXPECT_EQ(mapped.right, (size.cx / 26 + 1) / 2 * 100) << c.pointSize << " " << c.weight;
        EXPECT_EQ(mapped.bottom, tm.tmHeight * 100) << c.pointSize << " " << c.weight;
        DestroyWindow(dialog);
    }
}

TEST_F(DialogManager, InitDialogGetsTheFirstTabStopAndTheFocusGoesThere)
{
    HWND owner = Owner();
    HWND dialog = CreateDialogParam(FixtureModule(), MAKEINTRESOURCE(IDD_KEYS), owner, TestDlgProc, 77);
    EXPECT_EQ(g_proc.initFocusParam, GetDlgItem(dialog, IDC_NAME));
    EXPECT_EQ(g_proc.initParam, 77);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NAME));
    // An edit that gets the focus from the dialog manager has its text selected.
    EXPECT_EQ(Edits()[GetDlgItem(dialog, IDC_NAME)].selEnd, -1);
    EXPECT_FALSE(IsWindowVisible(dialog)); // the template is not WS_VISIBLE
    DestroyWindow(dialog);

    // A procedure that answers FALSE sets the focus itself.
    g_proc.initResult = FALSE;
    SetFocus(owner);
    dialog = CreateDialogParam(FixtureModule(), MAKEINTRESOURCE(IDD_KEYS), owner, TestDlgProc, 0);
    EXPECT_EQ(GetFocus(), owner);
    DestroyWindow(dialog);
}

TEST_F(DialogManager, ModalDialogIsDrivenByTabSpaceAndEnter)
{
    HWND owner = Owner();
    bool ownerWasDisabled = false;
    std::string name;
    UINT red = 0, loud = 0;
    g_proc.onCommand = [&](HWND dialog, int id)
    {
        if (id != IDOK)
            return;
        ownerWasDisabled = !IsWindowEnabled(owner);
        name = ItemText(dialog, IDC_NAME);
        red = IsDlgButtonChecked(dialog, IDC_RED);
        loud = IsDlgButtonChecked(dialog, IDC_LOUD);
        EndDialog(dialog, IDOK);
    };
    // Type into the name, Tab to the radio group, Space, Tab to the check box, Space, Enter.
    input::Type("abc");
    input::Key(VK_TAB);
    input::Key(VK_SPACE);
    input::Key(VK_TAB);
    input::Key(VK_SPACE);
    input::Key(VK_RETURN);
    EXPECT_EQ(DialogBoxParam(FixtureModule(), MAKEINTRESOURCE(IDD_KEYS), owner, TestDlgProc, 0), IDOK);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(name, "abc");
    EXPECT_EQ(red, UINT(BST_CHECKED));
    EXPECT_EQ(loud, UINT(BST_CHECKED));
    EXPECT_EQ(g_proc.commands.back(), IDOK);
}

TEST_F(DialogManager, EscapeAndTheCloseBoxCancel)
{
    HWND owner = Owner();
    g_proc.onCommand = EndOnOkCancel;
    input::Key(VK_ESCAPE);
    EXPECT_EQ(DialogBoxParam(FixtureModule(), MAKEINTRESOURCE(IDD_KEYS), owner, TestDlgProc, 0), IDCANCEL);

    g_proc.onCommand = [](HWND dialog, int id) { EndOnOkCancel(dialog, id); };
    g_proc.initResult = TRUE;
    HWND dialog = Modeless(IDD_KEYS, owner);
    SendMessage(dialog, WM_CLOSE, 0, 0);
    Pump(dialog);
    EXPECT_EQ(g_proc.commands, (std::vector<int>{IDCANCEL, IDCANCEL}));
    DestroyWindow(dialog);
}

TEST_F(DialogManager, TabAndShiftTabVisitTheTabStopsInOrderAndWrap)
{
    HWND dialog = Modeless(IDD_KEYS, Owner());
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i)
    {
        input::Key(VK_TAB);
        Pump(dialog);
        seen.push_back(ControlIdOfFocus());
    }
    // The radio group is one stop (its WS_TABSTOP member); labels and the group box are none.
    EXPECT_EQ(seen, (std::vector<int>{IDC_RED, IDC_LOUD, IDOK, IDCANCEL, IDC_APPLY, IDC_NAME, IDC_RED}));
    KeyWith(VK_SHIFT, VK_TAB);
    Pump(dialog);
    EXPECT_EQ(ControlIdOfFocus(), IDC_NAME);
    KeyWith(VK_SHIFT, VK_TAB);
    Pump(dialog);
    EXPECT_EQ(ControlIdOfFocus(), IDC_APPLY);
    // A disabled control is passed over.
    EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDOK), FALSE), GetDlgItem(dialog, IDC_APPLY));
    // Once checked, a radio button is its group's tab stop.
    CheckRadioButton(dialog, IDC_RED, IDC_BLUE, IDC_BLUE);
    EXPECT_EQ(GetNextDlgTabItem(dialog, GetDlgItem(dialog, IDC_NAME), FALSE), GetDlgItem(dialog, IDC_BLUE));
    DestroyWindow(dialog);
}

TEST_F(DialogManager, ArrowsMoveInsideTheGroupAndCheckAutomaticRadioButtons)
{
    HWND dialog = Modeless(IDD_KEYS, Owner());
    SetFocus(GetDlgItem(dialog, IDC_RED));
    std::vector<std::pair<int, UINT>> seen;
    for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP})
    {
        input::Key(key);
        Pump(dialog);
        seen.push_back({ControlIdOfFocus(), IsDlgButtonChecked(dialog, ControlIdOfFocus())});
    }
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, UINT>>{
                  {IDC_GREEN, BST_CHECKED}, {IDC_BLUE, BST_CHECKED}, {IDC_RED, BST_CHECKED}, {IDC_BLUE, BST_CHECKED}}));
    // The others of the group went off.
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RED), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GREEN), UINT(BST_UNCHECKED));
    // A group box is no member of the group that follows it; arrows do not leave the group.
    EXPECT_EQ(GetNextDlgGroupItem(dialog, GetDlgItem(dialog, IDC_BLUE), FALSE), GetDlgItem(dialog, IDC_RED));
    DestroyWindow(dialog);
}

TEST_F(DialogManager, MnemonicsClickButtonsAndLabelsLeadToTheirControl)
{
    HWND dialog = Modeless(IDD_KEYS, Owner());
    // In the edit, letters are typed; with Alt they are mnemonics.
    input::Type("l");
    KeyWith(VK_MENU, 'L');
    Pump(dialog);
    EXPECT_EQ(ItemText(dialog, IDC_NAME), "l");
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LOUD), UINT(BST_CHECKED));
    EXPECT_EQ(ControlIdOfFocus(), IDC_LOUD);
    // Away from the edit, a plain letter is enough; a push button's mnemonic clicks it.
    input::Type("g");
    Pump(dialog);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GREEN), UINT(BST_CHECKED));
    input::Type("a");
    Pump(dialog);
    EXPECT_EQ(g_proc.commands.back(), IDC_APPLY);
    // The label "&Name:" passes the focus to the edit after it.
    input::Type("n");
    Pump(dialog);
    EXPECT_EQ(ControlIdOfFocus(), IDC_NAME);
    DestroyWindow(dialog);
}

TEST_F(DialogManager, EnterClicksTheFocusedPushButtonElseTheDefaultOne)
{
    HWND dialog = Modeless(IDD_KEYS, Owner());
    HWND ok = GetDlgItem(dialog, IDOK);
    HWND apply = GetDlgItem(dialog, IDC_APPLY);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDOK, DC_HASDEFID));
    input::Key(VK_RETURN);
    Pump(dialog);
    EXPECT_EQ(g_proc.commands, std::vector<int>{IDOK});

    // The default look follows the focus onto a push button, and back when it leaves.
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(apply), TRUE);
    EXPECT_EQ(GetWindowLong(apply, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(ok, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    input::Key(VK_RETURN);
    Pump(dialog);
    EXPECT_EQ(g_proc.commands.back(), IDC_APPLY);
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_NAME)), TRUE);
    EXPECT_EQ(GetWindowLong(apply, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(GetWindowLong(ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

    // DM_SETDEFID moves the default, its look with it.
    SendMessage(dialog, DM_SETDEFID, IDC_APPLY, 0);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELRESULT(IDC_APPLY, DC_HASDEFID));
    EXPECT_EQ(GetWindowLong(apply, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(ok, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    g_proc.commands.clear();
    input::Key(VK_RETURN);
    Pump(dialog);
    EXPECT_EQ(g_proc.commands, std::vector<int>{IDC_APPLY});
    // A disabled default button is not clicked.
    EnableWindow(apply, FALSE);
    input::Key(VK_RETURN);
    Pump(dialog);
    EXPECT_EQ(g_proc.commands.size(), 1u);
    DestroyWindow(dialog);
}

TEST_F(DialogManager, QuitInsideTheModalLoopEndsItAndIsPostedAgain)
{
    HWND owner = Owner();
    PostQuitMessage(7);
    EXPECT_EQ(DialogBoxParam(FixtureModule(), MAKEINTRESOURCE(IDD_KEYS), owner, TestDlgProc, 0), 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(DialogManager, EndDialogDuringInitDialogEndsBeforeTheLoop)
{
    g_proc.initResult = TRUE;
    // A procedure ends the dialog from WM_INITDIALOG: the queued WM_COMMAND never runs.
    struct Local
    {
        static INT_PTR CALLBACK Proc(HWND hwnd, UINT msg, WPARAM, LPARAM)
        {
            if (msg == WM_INITDIALOG)
                EndDialog(hwnd, 42);
            return msg == WM_INITDIALOG;
        }
    };
    EXPECT_EQ(DialogBoxParam(FixtureModule(), MAKEINTRESOURCE(IDD_KEYS), Owner(), Local::Proc, 0), 42);
    EXPECT_EQ(DialogBoxParam(FixtureModule(), MAKEINTRESOURCE(9999), Owner(), Local::Proc, 0), -1);
}

TEST_F(DialogManager, QueuedModalLoopInputIsPlayedAndRecorded)
{
    g_proc.onCommand = [](HWND dialog, int id)
    {
        if (id == IDOK)
            SetWindowLongPtr(dialog, DWLP_USER, 1);
        EndOnOkCancel(dialog, id);
    };
    std::string name;
    g_proc.onCommand = [&](HWND dialog, int id)
    {
        if (id == IDOK)
            name = ItemText(dialog, IDC_NAME);
        EndOnOkCancel(dialog, id);
    };
    plat::interaction::PushModalLoopInput("\"Level 2\" Tab Alt+L Enter");
    EXPECT_EQ(DialogBoxParam(FixtureModule(), MAKEINTRESOURCE(IDD_KEYS), Owner(), TestDlgProc, 0), IDOK);
    EXPECT_EQ(name, "Level 2");
    auto records = plat::interaction::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, plat::interaction::Kind::ModalLoop);
    EXPECT_EQ(records[0].caption, "Keys");
    EXPECT_EQ(records[0].text, "\"Level 2\" Tab Alt+L Enter");
}

TEST_F(DialogManager, ItemTextIntegersAndButtons)
{
    HWND dialog = Modeless(IDD_KEYS, Owner());
    struct Case
    {
        const char* text;
        BOOL isSigned;
        BOOL ok;
        UINT value;
    } cases[] = {
        {" 42 ", TRUE, TRUE, 42},        {"-5", TRUE, TRUE, UINT(-5)},   {"-5", FALSE, FALSE, 0},
        {"abc", TRUE, FALSE, 0},         {"12x", FALSE, FALSE, 0},       {"4294967295", FALSE, TRUE, 4294967295u},
        {"4294967296", FALSE, FALSE, 0}, {"2147483648", TRUE, FALSE, 0}, {"", FALSE, FALSE, 0}};
    for (const Case& c : cases)
    {
        SetDlgItemText(dialog, IDC_NAME, c.text);
        BOOL ok = -1;
        EXPECT_EQ(GetDlgItemInt(dialog, IDC_NAME, &ok, c.isSigned), c.value) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    SetDlgItemInt(dialog, IDC_NAME, UINT(-3), TRUE);
    EXPECT_EQ(ItemText(dialog, IDC_NAME), "-3");
    SetDlgItemInt(dialog, IDC_NAME, UINT(-3), FALSE);
    EXPECT_EQ(ItemText(dialog, IDC_NAME), "4294967293");
    char buf[4];
    EXPECT_EQ(GetDlgItemText(dialog, IDC_NAME, buf, sizeof buf), 3u);
    EXPECT_STREQ(buf, "429");

    CheckDlgButton(dialog, IDC_LOUD, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_LOUD), UINT(BST_CHECKED));
    CheckRadioButton(dialog, IDC_RED, IDC_BLUE, IDC_GREEN);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RED), UINT(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GREEN), UINT(BST_CHECKED));
    EXPECT_EQ(SendDlgItemMessage(dialog, 4242, BM_GETCHECK, 0, 0), 0);
    DestroyWindow(dialog);
}

TEST_F(DialogManager, TabEntersChildDialogsWithControlParent)
{
    HWND host = Modeless(IDD_HOST, Owner());
    HWND page = CreateDialogParam(FixtureModule(), MAKEINTRESOURCE(IDD_PAGE), host, TestDlgProc, 0);
    ASSERT_TRUE(page);
    SetWindowPos(page, HWND_BOTTOM, 0, 40, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_TRUE(GetWindowLong(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    SetFocus(GetDlgItem(host, IDC_HOST_EDIT));
    std::vector<HWND> seen;
    for (int i = 0; i < 4; ++i)
    {
        input::Key(VK_TAB);
        Pump(host);
        seen.push_back(GetFocus());
    }
    EXPECT_EQ(seen, (std::vector<HWND>{GetDlgItem(host, IDOK), GetDlgItem(host, IDCANCEL),
                                       GetDlgItem(page, IDC_PAGE_CHECK), GetDlgItem(page, IDC_PAGE_EDIT)}));
    DestroyWindow(host);
}

TEST_F(DialogManager, MalformedTemplatesAndMissingClassesMakeNoDialog)
{
    // A template in the store that claims two controls and holds none.
    HRSRC res = FindResourceA(FixtureModule(), MAKEINTRESOURCE(IDR_BAD_TEMPLATE), RT_RCDATA);
    ASSERT_TRUE(res);
    auto bad = static_cast<LPCDLGTEMPLATE>(LockResource(LoadResource(FixtureModule(), res)));
    EXPECT_EQ(CreateDialogIndirectParam(FixtureModule(), bad, nullptr, TestDlgProc, 0), nullptr);
    EXPECT_EQ(DialogBoxIndirectParam(FixtureModule(), bad, nullptr, TestDlgProc, 0), -1);
    // A control of a class nobody registered fails the whole dialog, which leaves nothing behind.
    EXPECT_EQ(CreateDialogParam(FixtureModule(), MAKEINTRESOURCE(IDD_MISSING_CLASS), nullptr, TestDlgProc, 0), nullptr);
    EXPECT_EQ(FindWindow(nullptr, "Missing"), nullptr);
    EXPECT_EQ(CreateDialogParam(FixtureModule(), MAKEINTRESOURCE(4242), nullptr, TestDlgProc, 0), nullptr);
}

} // namespace
