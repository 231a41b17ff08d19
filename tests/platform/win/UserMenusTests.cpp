// Menus on windows: popup menus tracked headless, the system menu, and the menu bar from the
// keyboard.
#include "platform/resources/WinRes.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/UserTestSupport.h"

#include <string>
#include <vector>

using usertest::Log;
using usertest::MenuTrace;
namespace input = plat::input;
namespace ia = plat::interaction;

namespace
{

// The commands a window received, from its menu trace; and the one expected (0: none).
std::vector<std::string> Commands(HWND frame)
{
    std::vector<std::string> commands;
    for (const std::string& m : MenuTrace(frame))
        if (m.rfind("command:", 0) == 0)
            commands.push_back(m);
    return commands;
}

std::vector<std::string> Expected(int command)
{
    return command ? std::vector<std::string>{"command:" + std::to_string(command)} : std::vector<std::string>{};
}

class MenuTest : public usertest::UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        ia::ClearAnswers();
        ia::ClearRecords();
    }
    // File: Open (10), separator, Close (11, grayed), Recent > One (12); Edit: Undo (20); Help (30)
    // straight on the bar.
    HMENU MakeBar()
    {
        HMENU bar = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenuA(file, MF_STRING, 10, "&Open");
        AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
        AppendMenuA(file, MF_STRING | MF_GRAYED, 11, "&Close");
        HMENU recent = CreatePopupMenu();
        AppendMenuA(recent, MF_STRING, 12, "One");
        AppendMenuA(file, MF_POPUP, (UINT_PTR)recent, "&Recent");
        HMENU edit = CreatePopupMenu();
        AppendMenuA(edit, MF_STRING, 20, "&Undo");
        AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "&File");
        AppendMenuA(bar, MF_POPUP, (UINT_PTR)edit, "&Edit");
        AppendMenuA(bar, MF_STRING, 30, "&Help");
        return bar;
    }
};

TEST_F(MenuTest, TrackPopupMenuTakesTheQueuedChoiceAndRecordsTheMenu)
{
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    HMENU bar = MakeBar();
    HMENU file = GetSubMenu(bar, 0);
    ia::PushPopupMenuChoice(10);
    EXPECT_EQ(TrackPopupMenu(file, TPM_RIGHTBUTTON, 40, 50, 0, owner, nullptr), TRUE);
    plat::PumpMessages();
    EXPECT_EQ(MenuTrace(owner), (std::vector<std::string>{"enter", "initmenu", "initpopup:0", "select:10", "select:0",
                                                          "exit", "command:10"}));
    auto records = ia::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, ia::Kind::PopupMenu);
    EXPECT_EQ(records[0].caption, "40,50");
    EXPECT_EQ(records[0].text, "&Open|-|&Close|&Recent>");
    EXPECT_EQ(records[0].flags, UINT(TPM_RIGHTBUTTON));
    EXPECT_EQ(records[0].answer, "10");

    // TPM_RETURNCMD hands the choice back and posts nothing; TPM_NONOTIFY sends nothing either.
    Log().Clear();
    ia::PushPopupMenuChoice(12); // in the submenu
    EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, 0, owner, nullptr), 12);
    plat::PumpMessages();
    EXPECT_TRUE(MenuTrace(owner).empty());
    // Nothing queued, a grayed item, or an id the menu does not hold: no choice.
    for (UINT queued : {0u, 11u, 99u})
    {
        if (queued)
            ia::PushPopupMenuChoice(queued);
        EXPECT_EQ(TrackPopupMenu(file, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0) << queued;
    }
    EXPECT_EQ(TrackPopupMenu(nullptr, TPM_RETURNCMD, 0, 0, 0, owner, nullptr), 0);
    DestroyMenu(bar);
}

TEST_F(MenuTest, TheSystemMenuFollowsTheWindowsStyle)
{
    HWND hwnd = Make("w", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0, 100, 100);
    HMENU sys = GetSystemMenu(hwnd, FALSE);
    ASSERT_TRUE(IsMenu(sys));
    EXPECT_EQ(GetSystemMenu(hwnd, FALSE), sys);
    EXPECT_EQ(GetMenuState(sys, SC_MINIMIZE, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(sys, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuState(sys, SC_SIZE, MF_BYCOMMAND) & MF_GRAYED, UINT(MF_GRAYED));
    EXPECT_EQ(GetMenuDefaultItem(sys, FALSE, 0), UINT(SC_CLOSE));
    // A choice from it is a system command.
    ia::PushPopupMenuChoice(SC_CLOSE);
    TrackPopupMenu(sys, 0, 0, 0, 0, hwnd, nullptr);
    plat::PumpMessages();
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MenuTest, AltAloneThenArrowsAndEnterChooseFromTheMenuBar)
{
    HWND frame = Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    SetMenu(frame, MakeBar());
    SetActiveWindow(frame);
    SetFocus(frame);
    plat::PumpMessages();
    Log().Clear();
    // Alt alone selects "File"; Right moves to "Edit", Down opens it, Enter chooses "Undo".
    input::Key(VK_MENU);
    input::Key(VK_RIGHT);
    input::Key(VK_DOWN);
    input::Key(VK_RETURN);
    plat::PumpMessages();
    EXPECT_EQ(MenuTrace(frame), (std::vector<std::string>{"enter", "initmenu", "select:0", "select:1", "initpopup:1",
                                                          "select:20", "select:0", "exit", "command:20"}));
}

TEST_F(MenuTest, AltAndAMnemonicOpenTheItemAndTheQueuedChoiceIsTaken)
{
    HWND frame = Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    SetMenu(frame, MakeBar());
    SetActiveWindow(frame);
    SetFocus(frame);
    plat::PumpMessages();
    Log().Clear();
    ia::PushPopupMenuChoice(10);
    input::KeyDown(VK_MENU);
    input::Key('F');
    input::KeyUp(VK_MENU);
    plat::PumpMessages();
    EXPECT_EQ(MenuTrace(frame), (std::vector<std::string>{"enter", "initmenu", "select:0", "initpopup:0", "select:10",
                                                          "select:0", "exit", "command:10"}));
    EXPECT_EQ(ia::Records().back().text, "&Open|-|&Close|&Recent>");

    // F10 and the mnemonic of a command on the bar itself; Esc leaves without a command.
    Log().Clear();
    input::Key(VK_F10);
    input::Type("h");
    plat::PumpMessages();
    EXPECT_EQ(MenuTrace(frame).back(), "command:30");
    Log().Clear();
    input::Key(VK_F10);
    input::Key(VK_ESCAPE);
    plat::PumpMessages();
    EXPECT_EQ(MenuTrace(frame), (std::vector<std::string>{"enter", "initmenu", "select:0", "select:0", "exit"}));
    // A letter that no item has does nothing.
    Log().Clear();
    input::KeyDown(VK_MENU);
    input::Key('Q');
    input::KeyUp(VK_MENU);
    plat::PumpMessages();
    EXPECT_TRUE(MenuTrace(frame).empty());
}

// Whichever key opens a menu, Enter then chooses its first enabled item: a grayed item and a
// separator before it are passed over, in the bar's menu and in a submenu alike.
TEST_F(MenuTest, AMenuOpenedFromTheKeyboardStartsAtItsFirstEnabledItem)
{
    HWND frame = Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    // Tools: Cut (50, grayed), separator, Paste (51), More > {Gone (60, grayed), Kept (61)}.
    HMENU bar = CreateMenu();
    HMENU tools = CreatePopupMenu();
    AppendMenuA(tools, MF_STRING | MF_GRAYED, 50, "Cu&t");
    AppendMenuA(tools, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(tools, MF_STRING, 51, "&Paste");
    HMENU more = CreatePopupMenu();
    AppendMenuA(more, MF_STRING | MF_GRAYED, 60, "&Gone");
    AppendMenuA(more, MF_STRING, 61, "&Kept");
    AppendMenuA(tools, MF_POPUP, (UINT_PTR)more, "&More");
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)tools, "&Tools");
    SetMenu(frame, bar);
    SetActiveWindow(frame);
    SetFocus(frame);
    plat::PumpMessages();
    struct Case
    {
        std::vector<UINT> keys; // typed before the bar's loop runs; VK_MENU with 'T' is Alt+T
        int command;
        const char* what;
    };
    const Case cases[] = {
        {{VK_MENU, 'T', VK_RETURN}, 51, "Alt and the menu's letter"},
        {{VK_F10, 'T', VK_RETURN}, 51, "the letter after F10"},
        {{VK_F10, VK_DOWN, VK_RETURN}, 51, "Down after F10"},
        {{VK_F10, VK_RETURN, VK_RETURN}, 51, "Enter after F10"},
        {{VK_MENU, 'T', VK_DOWN, VK_RIGHT, VK_RETURN}, 61, "Right into a submenu"},
        {{VK_MENU, 'T', VK_UP, VK_RETURN}, 0, "the arrows go on over every item, the grayed one too"},
    };
    for (const Case& c : cases)
    {
        Log().Clear();
        for (size_t i = 0; i < c.keys.size(); ++i)
        {
            if (c.keys[i] == VK_MENU && i + 1 < c.keys.size() && c.keys[i + 1] == 'T')
            {
                input::KeyDown(VK_MENU);
                input::Key('T');
                input::KeyUp(VK_MENU);
                ++i;
            }
            else if (c.keys[i] == 'T')
                input::Type("t");
            else
                input::Key(c.keys[i]);
        }
        input::Key(VK_ESCAPE); // whatever is still open closes
        input::Key(VK_ESCAPE);
        input::Key(VK_ESCAPE);
        plat::PumpMessages();
        EXPECT_EQ(Commands(frame), Expected(c.command)) << c.what;
    }
    // What the owner hears: the first enabled item is the one selected as the menu opens.
    Log().Clear();
    input::KeyDown(VK_MENU);
    input::Key('T');
    input::KeyUp(VK_MENU);
    input::Key(VK_ESCAPE);
    input::Key(VK_ESCAPE);
    plat::PumpMessages();
    EXPECT_EQ(MenuTrace(frame), (std::vector<std::string>{"enter", "initmenu", "select:0", "initpopup:0", "select:51",
                                                          "select:0", "exit"}));
}

TEST_F(MenuTest, TheBarsKeysMoveAcrossItsMenusIntoAndOutOfSubmenusAndStepBackOneLevel)
{
    HWND frame = Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
    SetMenu(frame, MakeBar()); // File: Open, -, Close (grayed), Recent > One; Edit: Undo; Help
    SetActiveWindow(frame);
    SetFocus(frame);
    plat::PumpMessages();
    struct Case
    {
        std::vector<UINT> keys; // typed before the bar's loop runs, as a script or a fast hand does
        int command;            // 0: none
        const char* what;
    };
    const Case cases[] = {
        {{VK_F10, VK_DOWN, VK_RIGHT, VK_RETURN},
         20,
         "Right at an item without a submenu opens the next menu at its first item"},
        {{VK_F10, VK_DOWN, VK_LEFT, VK_RETURN}, 30, "Left from the first menu wraps to the bar's last item, a command"},
        {{VK_F10, VK_LEFT, VK_LEFT, VK_DOWN, VK_RETURN}, 20, "with no menu open, Left and Right move along the bar"},
        {{VK_F10, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, 10, "Right wraps at the bar's end"},
        {{VK_F10, VK_DOWN, VK_UP, VK_RIGHT, VK_RETURN},
         12,
         "Right opens the selected item's submenu at its first item"},
        {{VK_F10, VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT, VK_RIGHT, VK_RIGHT, VK_RETURN},
         20,
         "Left leaves the submenu; Right at a submenu's item without one opens the bar's next menu"},
        {{VK_F10, VK_DOWN, VK_UP, VK_RIGHT, VK_ESCAPE, VK_RETURN, VK_RETURN}, 12, "Esc closes the submenu only"},
        {{VK_F10, VK_DOWN, VK_ESCAPE, VK_DOWN, VK_RETURN}, 10, "Esc closes the menu; its bar item stays selected"},
        {{VK_MENU, VK_DOWN, VK_ESCAPE, VK_ESCAPE, VK_DOWN, VK_RETURN}, 0, "Esc at the bar leaves it"},
        {{VK_MENU, VK_DOWN, VK_F10, VK_DOWN, VK_RETURN}, 0, "F10 in a menu leaves"},
    };
    for (const Case& c : cases)
    {
        Log().Clear();
        for (UINT key : c.keys)
            input::Key(key);
        plat::PumpMessages();
        EXPECT_EQ(Commands(frame), Expected(c.command)) << c.what;
        EXPECT_EQ(GetMenuState(GetMenu(frame), 0, MF_BYPOSITION) & MF_HILITE, 0u) << "nothing stays lit: " << c.what;
    }
    // Moving to the next menu selects its first item, as Down would.
    Log().Clear();
    for (UINT key : {VK_F10, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE})
        input::Key(key);
    plat::PumpMessages();
    EXPECT_EQ(MenuTrace(frame), (std::vector<std::string>{"enter", "initmenu", "select:0", "initpopup:0", "select:10",
                                                          "select:1", "initpopup:1", "select:20", "select:0", "exit"}));
}

} // namespace
