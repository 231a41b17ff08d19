// Every dialog of the editor printed whole (WM_PRINT with its frame, background, client and
// children, bottom of the z-order first) shows what its window shows on screen: a control that
// paints over a sibling it lies above, fails to paint part of itself when printed or leaves stale
// pixels shows as a difference.
#include "app/dialogs/AboutDlg.h"
#include "app/dialogs/ActionDlg.h"
#include "app/dialogs/ConnectWayPointsDlg.h"
#include "app/dialogs/FileSystemDlg.h"
#include "app/dialogs/GenerateWaypointsDlg.h"
#include "app/dialogs/InfoDlg.h"
#include "app/dialogs/SaveLevelDlg.h"
#include "app/dialogs/SelectFloorsDlg.h"
#include "app/dialogs/SetValueDlg.h"
#include "app/ProgramObjects.h"
#include "app/server/OutputDlg.h"
#include "app/server/ProfilerDlg.h"
#include "engine/Engine.h"
#include "platform/win/UserTesting.h"
#include "resources/resource.h"
#include "tests/app/server/ConsoleTestSupport.h"
#include "tests/support/platform/Pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

class PrintedDialogTest : public apptest::ConsoleFixture
{
protected:
    // The window shown and settled, its caret hidden (a caret is the screen's only: WM_PRINT never
    // draws it), then printed and compared, as it stands, with each of its windows repainted alone
    // and with every control disabled (the state is undone after).
    static void ExpectPrintedAsShown(HWND hwnd, const std::string& name)
    {
        ::ShowWindow(hwnd, SW_SHOW);
        plat::PumpMessages();
        ::HideCaret(::GetFocus());
        plat::PumpMessages();
        const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(hwnd);
        EXPECT_EQ(diff.count, 0) << name << "\n" << diff.Describe();
        EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(hwnd), "") << name;

        std::vector<HWND> enabled;
        ::EnumChildWindows(
            hwnd,
            [](HWND child, LPARAM list)
            {
                if (::IsWindowEnabled(child))
                    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&enabled));
        for (HWND child : enabled)
            ::EnableWindow(child, FALSE);
        plat::PumpMessages();
        const vextest::PrintDifference disabled = vextest::PrintedUnlikeShown(hwnd);
        EXPECT_EQ(disabled.count, 0) << name << ", every control disabled\n" << disabled.Describe();
        for (HWND child : enabled)
            ::EnableWindow(child, TRUE);
        plat::PumpMessages();
    }
};

TEST_F(PrintedDialogTest, EveryDialogPrintedWholeShowsWhatTheScreenShows)
{
    StartEngine("-windowed");
    ASSERT_TRUE(GScript->DoText("TXT = { Actions = { Jump = 'Jumps over the wall' } }"));
    struct Case
    {
        const char* name;
        UINT id;
        std::function<std::unique_ptr<CDialog>()> make;
    } cases[] = {
        {"about", IDD_ABOUTBOX, [] { return std::make_unique<CAboutDlg>(); }},
        {"connect way points", IDD_CONNECT_WAYPOINTS,
         [] { return std::make_unique<CConnectWayPointsDlg>(1.5f, 20.f, TRUE, FALSE, nullptr); }},
        {"generate way points", IDD_GENERATE_WAYPOINTS,
         [] { return std::make_unique<CGenerateWaypointsDlg>("Generate", "Step:", 2.f, nullptr); }},
        {"select floors", IDD_SELECT_FLOORS,
         [] { return std::make_unique<CSelectFloorsDlg>(TRUE, TRUE, 4.f, nullptr); }},
        {"save level", IDD_SAVE_LEVEL, [] { return std::make_unique<CSaveLevelDlg>(nullptr, "Save Level"); }},
        {"set value", IDD_SET_VALUE, [] { return std::make_unique<CSetValueDlg>(nullptr, "Set Value"); }},
        {"info", IDD_INFO, [] { return std::make_unique<CInfoDlg>(); }},
        {"action editor", IDD_ACTION_EDITOR,
         []
         {
             auto dlg = std::make_unique<CActionDlg>();
             dlg->m_strAction = "Jump";
             return dlg;
         }},
        {"file system", IDD_FILE_SYSTEM, [] { return std::make_unique<FileSystemDlg>(); }},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CDialog> dlg = c.make();
        ASSERT_TRUE(dlg->Create(c.id)) << c.name;
        ExpectPrintedAsShown(dlg->GetSafeHwnd(), c.name);
        dlg->DestroyWindow();
    }

    // The console's side windows, with text in them.
    ASSERT_TRUE(g_OutputDlg.Create(IDD_OUTPUT, nullptr));
    g_OutputDlg.AddText("Server started\nLoading dm_arena\n");
    ExpectPrintedAsShown(g_OutputDlg.GetSafeHwnd(), "output");
    g_OutputDlg.DestroyWindow();
    ASSERT_TRUE(g_ProfilerDlg.Create(IDD_PROFILER, nullptr));
    g_ProfilerDlg.SendMessage(WM_TIMER, 1, 0);
    ExpectPrintedAsShown(g_ProfilerDlg.GetSafeHwnd(), "profiler");
    g_ProfilerDlg.DestroyWindow();
}

// The dedicated-server console on each of its pages.
TEST_F(PrintedDialogTest, EveryConsolePagePrintedWholeShowsWhatTheScreenShows)
{
    LoadConfig("Cfg.ServerMapsFFA = {'A', 'B'}\n");
    AddLevel("A");
    AddLevel("B");
    OpenConsole();
    GScript->DoText("DSConsole_AddMessage('Server started on A') DSConsole_SetCurrText('status')");
    plat::PumpMessages();
    for (int page = 0; page < 5; ++page)
    {
        Console().m_tabCtrl.SetActiveTab(page);
        ExpectPrintedAsShown(Console().GetSafeHwnd(), "page " + std::to_string(page));
    }
}

} // namespace
