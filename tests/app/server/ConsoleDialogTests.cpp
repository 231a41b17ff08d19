// The dedicated-server console: Start and Stop with the engine's command line and a renewed script,
// Exit, a tab's page shown with every field painted, the console page's text and command line, the
// hidden LUA button, a console that cannot be built, the side windows, and the output and profiler
// windows.
#include "app/server/OutputDlg.h"
#include "app/server/ProfilerDlg.h"
#include "app/ProgramObjects.h"
#include "app/server/ServerPages.h"
#include "engine/Engine.h"
#include "platform/win/EditApi.h"
#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"
#include "resources/resource.h"
#include "tests/app/server/ConsoleTestSupport.h"
#include "tests/support/platform/ImageCompare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using apptest::ConsoleFixture;
using Strings = std::vector<std::string>;

// Drives the server console as a user would and checks the controls, the message boxes, the Lua
// globals and the transcript of engine calls. A test usually loads a Cfg text such as this one,
// opens the console, whose pages take their fields from Cfg, and calls OnStartStop, which starts
// or stops the server depending on whether it runs. A Cfg loaded after the console is open reaches
// the maps page through LoadFromConfig. The transcript is cleared before a step whose own calls
// are to be compared, and the global side windows are destroyed by the tests that create them.
constexpr const char* kTwoMaps = "Cfg.ServerMapsFFA = {'A', 'B'}\nCfg.ServerPort = 3455\nCfg.PublicServer = false\n";

class ConsoleTest : public ConsoleFixture
{
protected:
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        // The two levels are the maps kTwoMaps names; they are added before a test opens the
        // console, so that its maps page can offer them.
        AddLevel("A");
        AddLevel("B");
        // The script a start renews loads the game's scripts again (Loader.lua).
        theApp.m_bDedicated = true;
    }
    std::string ButtonText() { return ControlText(Console(), IDC_START_STOP); }
    std::string OutputText() { return ControlText(Console().m_outputDlg, IDC_OUTPUT); }
    // Gives the recorded calls of one function as whole texts, such as
    // "Script::DoString(Game:Close())", in the order they were made. An empty result means the
    // function was not called since the transcript was last cleared.
    std::vector<std::string> Texts(const char* name)
    {
        Strings texts;
        for (const auto& entry : engine::Transcript().All(name))
            texts.push_back(entry.Text());
        return texts;
    }
};

TEST_F(ConsoleTest, OpensWithItsVersionTitleAndFivePages)
{
    OpenConsole();
    CString title;
    Console().GetWindowText(title);
    EXPECT_STREQ(title, "Vexbane Dedicated Server ver. 1.0");
    ASSERT_EQ(Console().m_tabCtrl.GetItemCount(), 5);
    // The ampersand is doubled in the stored label, because a single one would mark the next
    // character as a mnemonic and not be drawn.
    const char* labels[] = {"Server", "Mode && Maps", "Rules", "Voting", "Console"};
    for (int i = 0; i < 5; ++i)
    {
        char text[64] = {};
        TCITEM item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        Console().m_tabCtrl.GetItem(i, &item);
        EXPECT_STREQ(text, labels[i]);
    }
    EXPECT_EQ(Console().m_tabCtrl.GetCurSel(), 0);
    EXPECT_EQ(ButtonText(), "Start");
    EXPECT_FALSE(Console().GetDlgItem(IDC_SCRIPT_COMMAND)->IsWindowVisible());
}

// Start: the settings written and saved, the engine's command line, a renewed script, then the
// server's backup and its map list; Stop closes it again.
TEST_F(ConsoleTest, StartWritesTheSettingsRenewsTheScriptAndStartsTheEngineStopClosesIt)
{
    LoadConfig(kTwoMaps);
    OpenConsole();
    Console().OnStartStop();
    EXPECT_TRUE(Console().IsServerRunning());
    EXPECT_EQ(ButtonText(), "Stop");
    ASSERT_NE(GEngine, nullptr);
    // The order is the point here. Cfg is written and saved while the old script state still
    // exists, since Release drops its globals; the console's functions are registered after Init,
    // since a new state knows none of them. The map list goes to VexMenu after the engine has
    // started. Of the maps A and B, the first goes on the command line.
    EXPECT_TRUE(engine::Transcript().ContainsInOrder(
        {"Script::DoString(Cfg.ServerName     = \"Vexbane Server\")",
         "Script::DoString(Cfg.ClientConsoleLockdown = false)", "Script::DoString(Cfg.ServerMapsFFA= {'A','B',})",
         "Script::DoString(Cfg.UserStartupWeapon     = false)", "Script::DoString(Cfg:Save())", "Script::Release()",
         "Script::Init()", "Script::RegisterFunction(DSConsole_AddMessage)",
         "SKRSystem::Initialize(instance, +dedicatedserver +map A +port 3455 +private +interface 10.0.0.5 -game "
         "editorgame)",
         "Script::DoString(Game_BackupServerSettings())", "Script::DoString(VexMenu.mapsOnServer = {'A','B',})"}));
    // Lua allows the trailing comma in {'A','B',} and counts two entries, not three.
    EXPECT_EQ(GScript->Globals()["VexMenu"]["mapsOnServer"].GetCount(), 2);

    engine::Transcript().Clear();
    Console().OnStartStop();
    EXPECT_FALSE(Console().IsServerRunning());
    EXPECT_EQ(ButtonText(), "Start");
    EXPECT_EQ(GEngine, nullptr);
    EXPECT_EQ(Texts("Script::DoString"), Strings{"Script::DoString(Game:Close())"}) << "Stop writes no settings";
}

TEST_F(ConsoleTest, TheCommandLineFollowsTheModeAndTheInterface)
{
    struct Case
    {
        const char* cfg;
        std::vector<std::string> addresses;
        const char* line;
    };
    // The first case is public and so has no +private; the second is private and has no
    // +interface. Each names the one map its own Cfg selects.
    const Case cases[] = {
        {"Cfg.ServerMapsFFA = {'B'}\nCfg.ServerPort = 4974\nCfg.PublicServer = true\n",
         {"192.168.1.20"},
         "+dedicatedserver +map B +port 4974 +interface 192.168.1.20"},
        // No local address at all: nothing is selected, and the start goes without an interface.
        {"Cfg.ServerMapsFFA = {'A'}\nCfg.ServerPort = 1\nCfg.PublicServer = false\n",
         {},
         "+dedicatedserver +map A +port 1 +private"},
    };
    for (const Case& c : cases)
    {
        plat::SetLocalHostAddresses(c.addresses);
        // The address list is kept in a global, so it is emptied for the console opened next to
        // see this case's addresses and not those of the case before.
        g_LocalAddresses.Clear();
        LoadConfig(c.cfg);
        OpenConsole();
        EXPECT_EQ(Console().BuildCommandLine(), c.line);
        Console().OnStartStop();
        EXPECT_TRUE(Console().IsServerRunning());
        // The engine gets the composed line with the game's name appended; at() throws if the
        // engine was not initialized, where an index would read past the end.
        EXPECT_EQ(engine::Transcript().All("SKRSystem::Initialize").at(0).args.at(1),
                  std::string(c.line) + " -game editorgame");
        // Stopping before closing ends this case's engine, so the next case begins with a console
        // that can start one.
        Console().OnStartStop();
        CloseConsole();
    }
}

// The console's line gives the engine every map name the maps page offers as it stands: blanks,
// words that look like options and backslashes (before the closing quote too) included.
TEST(ConsoleCommandLine, TheEngineReadsTheMapPortAndAddressTheLineWasComposedOf)
{
    // The names are shown as C++ literals: the third is "my maps" with one backslash at its end.
    // Put between quotes unchanged, that backslash would escape the closing quote and the name
    // would run on into +port. The second name, left unquoted, would set the port to 1 instead of
    // 3455.
    const char* const names[] = {"Arena", "Evil +private +port 1", "my maps\\", "C:\\x\\\\", "back\\slash"};
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        SKRSystem engine;
        // ComposeCommandLine is static, so the line is made and parsed without a dialog, a script
        // or a running engine.
        engine.ParseCommandLine(CDedicatedServerDlg::ComposeCommandLine(name, 3455, true, "192.168.1.20").c_str());
        EXPECT_TRUE(engine.m_bDedicatedServer);
        EXPECT_EQ(engine.m_ServerMap, name);
        EXPECT_EQ(engine.m_ServerPort, 3455);
        EXPECT_TRUE(engine.m_bPrivateServer);
        EXPECT_EQ(engine.m_Interface, "192.168.1.20");
    }
}

TEST_F(ConsoleTest, OneMapGivesOneQuotedNameAndAQuoteInAMapNameStaysInsideItsLiteral)
{
    AddLevel("it's");
    LoadConfig("Cfg.ServerMapsFFA = {\"it's\"}\n");
    OpenConsole();
    Console().OnStartStop();
    ASSERT_TRUE(Console().IsServerRunning());
    // The quote reaches Lua as \' within a literal in single quotes; unescaped it would end the
    // name after "it" and the statement would not compile.
    EXPECT_TRUE(engine::Transcript().ContainsInOrder({"Script::DoString(VexMenu.mapsOnServer = {'it\\'s',})"}));
    EXPECT_STREQ(GScript->Globals()["VexMenu"]["mapsOnServer"][1].GetString(), "it's");
}

TEST_F(ConsoleTest, StartWithoutAMapAsksForOneAndAnInvalidFieldBlocksStartAndStop)
{
    LoadConfig("Cfg.ServerMapsFFA = {}\n");
    OpenConsole();
    Console().OnStartStop();
    EXPECT_EQ(TakeBoxes(), Strings{"Please select a map!"});
    EXPECT_FALSE(Console().IsServerRunning());
    EXPECT_TRUE(Texts("SKRSystem::Initialize").empty());

    LoadConfig(kTwoMaps);
    // The console is already open, so the new Cfg has to be loaded into the maps page by hand;
    // otherwise the start would still find no map selected.
    Console().m_mapsDlg.LoadFromConfig(TRUE);
    // 0 lies just below the allowed range of 1 to 65535.
    Console().m_generalDlg.SetDlgItemText(IDC_PORT, "0");
    Console().OnStartStop();
    EXPECT_EQ(TakeBoxes(), Strings{"Enter an integer between 1 and 65535."});
    EXPECT_FALSE(Console().IsServerRunning());
    // The fields are checked before the first statement is written, so a refused start leaves Cfg
    // as it was.
    EXPECT_TRUE(TakeStatements().empty()) << "nothing written, nothing started";

    Console().m_generalDlg.SetDlgItemText(IDC_PORT, "3455");
    Console().OnStartStop();
    ASSERT_TRUE(Console().IsServerRunning());
    // A field made invalid while the server runs holds Stop back until it is corrected.
    Console().m_rulesDlg.SetDlgItemText(IDC_WEAPON_RESPAWN_TIME, "601");
    Console().OnStartStop();
    EXPECT_EQ(TakeBoxes(), Strings{"Enter an integer between 0 and 600."});
    EXPECT_TRUE(Console().IsServerRunning());
    // 600 is the upper limit and belongs to the range, so Stop goes through where 601 held it
    // back.
    Console().m_rulesDlg.SetDlgItemText(IDC_WEAPON_RESPAWN_TIME, "600");
    Console().OnStartStop();
    EXPECT_FALSE(Console().IsServerRunning());
}

TEST_F(ConsoleTest, StopWithTheEngineGoneStillResetsTheButton)
{
    LoadConfig(kTwoMaps);
    OpenConsole();
    Console().OnStartStop();
    delete GEngine;
    // The pointer is cleared along with the engine, since Stop looks at GEngine and would
    // otherwise use a deleted object.
    GEngine = nullptr;
    Console().OnStartStop();
    EXPECT_FALSE(Console().IsServerRunning());
    EXPECT_EQ(ButtonText(), "Start");
}

TEST_F(ConsoleTest, EveryStartRegistersTheEnginesPacksOnce)
{
    LoadConfig(kTwoMaps);
    OpenConsole();
    Console().OnStartStop();
    const int packs = GFileMan->GetPackCount();
    // Without a file table the size counts as 0, so the lambda can be called whether or not a
    // table exists.
    auto files = [] { return GFileMan->GetFileTable() ? GFileMan->GetFileTable()->size() : 0u; };
    const size_t before = files();
    // The first call stops the server and the second starts it again; packs registered a second
    // time would raise the counts taken after the first start.
    Console().OnStartStop();
    Console().OnStartStop();
    ASSERT_TRUE(Console().IsServerRunning());
    EXPECT_EQ(GFileMan->GetPackCount(), packs);
    EXPECT_EQ(files(), before);
}

TEST_F(ConsoleTest, ExitSavesTheSettingsAndEndsTheRunWithoutClosingARunningServer)
{
    LoadConfig(kTwoMaps);
    OpenConsole();
    Console().OnStartStop();
    engine::Transcript().Clear();
    // Exit arrives as IDCANCEL, sent directly, so its handler has finished when SendMessage
    // returns.
    Console().SendMessage(WM_COMMAND, IDCANCEL, 0);
    const Strings statements = TakeStatements();
    ASSERT_FALSE(statements.empty());
    EXPECT_EQ(statements.front(), "Cfg.ServerName     = \"Vexbane Server\"");
    // Save comes last, after the settings it has to store.
    EXPECT_EQ(statements.back(), "Cfg:Save()");
    for (const std::string& s : statements)
        EXPECT_NE(s, "Game:Close()");
    MSG quit;
    // The quit message is taken out of the queue as well as checked; left there, it would end a
    // message loop run later on this thread. Its wParam is the exit code.
    ASSERT_TRUE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

// ---- the console page ----

TEST_F(ConsoleTest, AClickOnATabShowsItsPageWithEveryFieldPainted)
{
    LoadConfig(kTwoMaps);
    CDedicatedServerDlg& dlg = OpenConsole();
    Pump();
    HWND tabs = dlg.GetDlgItem(IDC_PAGE_TABS)->m_hWnd;
    RECT rules;
    ::SendMessage(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&rules));
    ::MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&rules), 2);
    // A real click at the middle of the third tab, index 2, whose rectangle was mapped from the
    // tab control to the screen. It takes the path of user input, unlike SetActiveTab.
    plat::input::Click((rules.left + rules.right) / 2, (rules.top + rules.bottom) / 2);
    Pump();
    // What the window shows (not a fresh rendering): the first field, which takes the focus as its
    // page shows, is not covered by the page.
    RECT window;
    ::GetWindowRect(dlg.m_hWnd, &window);
    const plat::display::WindowImage image = plat::display::GetWindowImage(dlg.m_hWnd);
    for (int nID : {IDC_FRAG_LIMIT, IDC_TIME_LIMIT})
    {
        HWND field = dlg.m_rulesDlg.GetDlgItem(nID)->m_hWnd;
        RECT r;
        ::GetWindowRect(field, &r);
        // The pixel lies 6 to the left of the field's right edge and half way down, away from text
        // that begins at the left. Screen coordinates become image coordinates by taking off the
        // window's corner: with the field's right edge at 300 and the window's left at 100, x is
        // 194.
        const uint32_t p =
            plat::SurfacePixel(*image.pixels, r.right - 6 - window.left, (r.top + r.bottom) / 2 - window.top);
        // The surface keeps red in bits 16 to 23, while a COLORREF keeps it in the lowest byte, so
        // the channels are repacked before comparing.
        EXPECT_EQ(RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF), ::GetSysColor(COLOR_WINDOW)) << nID;
    }
    EXPECT_EQ(::GetFocus(), dlg.m_rulesDlg.GetDlgItem(IDC_FRAG_LIMIT)->m_hWnd);
}

TEST_F(ConsoleTest, ConsoleMessagesArriveAsLinesAndNothingArrivesWithoutAWindow)
{
    // There is no window yet to take this message; the comparison below would show "dropped" if it
    // had been kept for later.
    GScript->DoText("DSConsole_AddMessage('dropped')");
    OpenConsole();
    EXPECT_TRUE(GScript->DoText("DSConsole_AddMessage('a\\nb') DSConsole_AddMessage('^1red^^') "
                                "DSConsole_AddMessage('c\\r\\nd')"));
    plat::PumpMessages();
    // The first message gives two lines, as its bare LF becomes CR LF. In the second, ^1 is
    // removed as a colour code and ^^ stands for one caret. The third already has CR LF, which
    // must not become CR CR LF.
    EXPECT_EQ(OutputText(), "a\r\nb\r\nred^\r\nc\r\nd\r\n") << "colour codes removed; CR LF kept as it is";
}

TEST_F(ConsoleTest, SetCurrTextPutsTheCaretAtTheEndOfTheCommandLine)
{
    OpenConsole();
    // The command is 300 characters long and has to arrive whole both in the control and in
    // m_strCommand.
    const std::string command(300, 'x');
    EXPECT_TRUE(GScript->DoText(("DSConsole_SetCurrText('" + command + "')").c_str()));
    EXPECT_EQ(ControlText(Console().m_outputDlg, IDC_COMMAND), command);
    EXPECT_STREQ(Console().m_outputDlg.m_strCommand, command.c_str());
    DWORD start = 0, end = 0;
    ::SendDlgItemMessage(Console().m_outputDlg.GetSafeHwnd(), IDC_COMMAND, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
    // Start and end are equal, so nothing is selected and the next typed character is added after
    // the last one.
    EXPECT_EQ(start, 300u);
    EXPECT_EQ(end, 300u);
}

TEST_F(ConsoleTest, ACommandReachesTheGameOnlyWhileTheServerRuns)
{
    LoadConfig(kTwoMaps);
    OpenConsole();
    CDedicatedServerOutputDlg& page = Console().m_outputDlg;
    page.SetDlgItemText(IDC_COMMAND, "kick \"x\" 50%");
    page.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(TakeBoxes(), Strings{"Server is not started!"});
    // A refused command stays in the line, so the user can start the server and send it without
    // typing it again; the test does just that below.
    EXPECT_EQ(ControlText(page, IDC_COMMAND), "kick \"x\" 50%");
    EXPECT_TRUE(Texts("Script::Call").empty());

    Console().OnStartStop();
    ASSERT_TRUE(Console().IsServerRunning());
    // The start renewed the script, so the game's Console table is made here, after it, and not
    // before.
    GScript->DoString("Console = {}");
    engine::Transcript().Clear();
    page.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(TakeBoxes(), Strings{});
    // The command is handed over as an argument to %s and not as the format itself; otherwise its
    // own percent sign would be read as the start of a conversion.
    EXPECT_EQ(Texts("Script::Call"), Strings{"Script::Call(Hud_OnConsoleCommand, %s, kick \"x\" 50%)"});
    EXPECT_EQ(ControlText(page, IDC_COMMAND), "kick \"x\" 50%") << "the command line keeps its text";

    // Stopped again: the game's script state (and its Console) is still there, the server is not.
    Console().OnStartStop();
    ASSERT_FALSE(Console().IsServerRunning());
    // Console still exists, so the refusal that follows has to come from the stopped server and
    // not from a missing script table.
    ASSERT_FALSE(GScript->Globals()["Console"].IsNil());
    engine::Transcript().Clear();
    page.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(TakeBoxes(), Strings{"Server is not started!"});
    EXPECT_TRUE(Texts("Script::Call").empty());
}

// ---- the hidden LUA button ----

TEST_F(ConsoleTest, TheLuaButtonRunsTheTypedTextAsItStandsAndKeepsIt)
{
    OpenConsole();
    // The input is queued first, because the SendMessage below does not return until the prompt's
    // modal loop has ended. The quoted part is typed as text and Enter closes the prompt.
    plat::interaction::PushModalLoopInput("\"X = '50%d'\" Enter");
    Console().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SCRIPT_COMMAND, BN_CLICKED), 0);
    EXPECT_STREQ(GScript->Globals()["X"].GetString(), "50%d") << "stopped: no frame clock, the text still runs";

    LoadConfig(kTwoMaps);
    Console().m_mapsDlg.LoadFromConfig(TRUE);
    Console().OnStartStop();
    ASSERT_NE(GEngine, nullptr);
    // The frame time is set to 0 and the clock moved on by 1234 ms, so the equality with
    // timeGetTime below can come only from the command setting it anew.
    GEngine->m_LastFrameTime = 0;
    plat::RunFor(1234);
    // The prompt keeps the last statement: Enter runs it again.
    plat::interaction::PushModalLoopInput("Enter");
    Console().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SCRIPT_COMMAND, BN_CLICKED), 0);
    // The start dropped the old globals, so X has its value again because the kept statement ran a
    // second time.
    EXPECT_STREQ(GScript->Globals()["X"].GetString(), "50%d");
    EXPECT_EQ(DWORD(GEngine->m_LastFrameTime), timeGetTime());
    const auto loops = plat::interaction::Records();
    ASSERT_FALSE(loops.empty());
    EXPECT_EQ(loops.back().caption, "LUA Script Command:");

    // Ctrl+A selects the kept statement, so the typed text replaces it instead of being added to
    // it.
    plat::interaction::PushModalLoopInput("Ctrl+A \"Y = 1\" Esc");
    Console().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SCRIPT_COMMAND, BN_CLICKED), 0);
    EXPECT_TRUE(GScript->Globals()["Y"].IsNil()) << "Cancel runs nothing";
}

// ---- a console that cannot be built ----

HHOOK g_hook = nullptr;
// Counts the child dialogs the hook below has seen. It is a global because a hook procedure is a
// plain function and gets no pointer to the test.
int g_pages = 0;

// Refuses the fifth child dialog the thread creates, which is the last of the console's five
// pages; a nonzero result for HCBT_CREATEWND makes the window's creation fail. Other windows go on
// to the next hook.
LRESULT CALLBACK RefuseTheConsolePage(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
    {
        const auto* cbt = reinterpret_cast<const CBT_CREATEWND*>(lParam);
        // The class may be given as an atom instead of a string, so IS_INTRESOURCE is asked before
        // std::string reads the pointer. The counter stands last in the chain and so rises just
        // for child windows of the dialog class #32770.
        if ((cbt->lpcs->style & WS_CHILD) && cbt->lpcs->lpszClass && !IS_INTRESOURCE(cbt->lpcs->lpszClass) &&
            std::string(cbt->lpcs->lpszClass) == "#32770" && ++g_pages == 5)
            return 1;
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

TEST_F(ConsoleTest, AConsoleWhosePageCannotBeMadeSaysSoAndEndsTheRun)
{
    g_hook = SetWindowsHookEx(WH_CBT, RefuseTheConsolePage, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_hook, nullptr);
    // The code is reset first, so that the 1 expected below is known to come from this failed
    // start.
    theApp.m_nExitCode = 0;
    EXPECT_FALSE(theApp.StartDedicatedServerConsole());
    // The hook is removed before the results are checked, so it cannot refuse windows created
    // later.
    UnhookWindowsHookEx(g_hook);
    // Five and no more: no further page was tried after the refused one.
    EXPECT_EQ(g_pages, 5);
    EXPECT_EQ(TakeBoxes(), Strings{"The dedicated server console could not be created."});
    EXPECT_FALSE(::IsWindow(Console().GetSafeHwnd()));
    EXPECT_EQ(theApp.m_nExitCode, 1);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_TRUE(Texts("SKRSystem::Initialize").empty());
}

// ---- the side windows ----

TEST_F(ConsoleTest, TheOutputAndProfilerWindowsFollowTheConsole)
{
    OpenConsole();
    ASSERT_TRUE(g_OutputDlg.Create(IDD_OUTPUT, nullptr));
    CRect output, profiler, console;
    g_OutputDlg.GetWindowRect(&output);
    Console().MoveWindow(400, 200, 300, 200);
    CRect unmoved;
    g_OutputDlg.GetWindowRect(&unmoved);
    EXPECT_EQ(unmoved, output) << "without a profiler window nothing moves";

    ASSERT_TRUE(g_ProfilerDlg.Create(IDD_PROFILER, nullptr));
    g_ProfilerDlg.GetWindowRect(&profiler);
    // Hiding and showing the console makes it place its side windows; creating the profiler is not
    // relied on to do so.
    Console().ShowWindow(SW_HIDE);
    Console().ShowWindow(SW_SHOW);
    Console().GetWindowRect(&console);
    CRect now;
    g_OutputDlg.GetWindowRect(&now);
    EXPECT_EQ(now.TopLeft(), CPoint(console.left, console.bottom));
    EXPECT_EQ(now.Size(), output.Size());
    g_ProfilerDlg.GetWindowRect(&now);
    // The profiler keeps its size and stands to the left, its right edge on the console's left
    // edge and the tops level.
    EXPECT_EQ(now, CRect(console.left - profiler.Width(), console.top, console.left, console.top + profiler.Height()));

    // WM_MOVING: the proposed rectangle.
    RECT moving = {100, 120, 400, 320};
    // The rectangle is where the window is about to go, while the window itself has not moved. The
    // side windows must therefore follow lParam: with left 100 and bottom 320 the output window
    // goes to (100, 320), whatever GetWindowRect would say.
    Console().SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moving));
    g_OutputDlg.GetWindowRect(&now);
    EXPECT_EQ(now.TopLeft(), CPoint(100, 320));
    g_ProfilerDlg.GetWindowRect(&now);
    EXPECT_EQ(now.TopLeft(), CPoint(100 - profiler.Width(), 120));
    g_OutputDlg.DestroyWindow();
    g_ProfilerDlg.DestroyWindow();
}

// ---- how it looks ----

TEST_F(ConsoleTest, EachPageMatchesItsReferenceScreenshot)
{
    LoadConfig(kTwoMaps);
    OpenConsole();
    GScript->DoText("DSConsole_AddMessage('Server started on A') DSConsole_SetCurrText('status')");
    plat::PumpMessages();
    const char* names[] = {"server", "maps", "rules", "voting", "console"};
    for (int i = 0; i < 5; ++i)
    {
        Console().m_tabCtrl.SetActiveTab(i);
        // The focus goes to the Start button on each page, so that no edit field shows a caret in
        // the picture.
        Console().GetDlgItem(IDC_START_STOP)->SetFocus();
        plat::PumpMessages();
        HBITMAP hbm = vextest::PrintWindowImage(Console().GetSafeHwnd());
        EXPECT_TRUE(
            vextest::CompareWithReference(hbm, std::string("tests/app/fixtures/console_") + names[i] + ".png", 0))
            << names[i];
        ::DeleteObject(hbm);
    }
}

// ---- the output and profiler windows ----

TEST_F(ConsoleTest, TheOutputWindowLogsTextAndItsStreamBuffer)
{
    // Text added without a window is dropped; it is missing from the text expected below.
    g_OutputDlg.AddText("before the window\n");
    ASSERT_TRUE(g_OutputDlg.Create(IDD_OUTPUT, nullptr));
    g_OutputDlg.AddText("one\ntwo\r\n");
    std::ostream out(&g_OutputDlg.m_streamBuf);
    // The flush between the word and its line end must add nothing of its own, so "three" still
    // makes one line.
    out << "three" << std::flush << "\n";
    plat::PumpMessages();
    CString text;
    g_OutputDlg.GetDlgItemText(IDC_OUTPUT, text);
    EXPECT_STREQ(text, "one\r\ntwo\r\nthree\r\n");
    g_OutputDlg.DestroyWindow();
}

TEST_F(ConsoleTest, TheProfilerShowsItsTextAndUnsignedCountersWithABarThatFitsTheWindow)
{
    ASSERT_TRUE(g_ProfilerDlg.Create(IDD_PROFILER, nullptr));
    // The timer message is sent by hand, so the refresh happens now and not after an interval.
    g_ProfilerDlg.SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(std::string(g_ProfilerDlg.m_strText), std::string(SimpleProfiler::GetTextInfo().c_str()))
        << "no engine: the profiler's text only";

    StartEngine("+dedicatedserver");
    ASSERT_NE(GEngine->m_pNetwork, nullptr);
    GEngine->m_pNetwork->m_BytesSent = 0;
    // The expected text has three marks for 3999 bytes and none for 0, which fits one mark for
    // each full thousand, rounded down.
    GEngine->m_pNetwork->m_BytesReceived = 3999;
    g_ProfilerDlg.SendMessage(WM_TIMER, 1, 0);
    const std::string info = SimpleProfiler::GetTextInfo().c_str();
    EXPECT_EQ(std::string(g_ProfilerDlg.m_strText), info + "Bytes sent: 0 \nBytes received: 3999 OOO\n");
    CString shown;
    g_ProfilerDlg.GetDlgItemText(IDC_PROFILER_TEXT, shown);
    EXPECT_STREQ(shown, g_ProfilerDlg.m_strText);

    // Past 2^31 bytes: printed unsigned; the bar stops at the window's width.
    GEngine->m_pNetwork->m_BytesSent = 3000000000u;
    // 3000000000 is above 2147483647; printed as a signed 32-bit number it would appear as
    // -1294967296 and the search below would find nothing.
    g_ProfilerDlg.SendMessage(WM_TIMER, 1, 0);
    const std::string text = static_cast<const char*>(g_ProfilerDlg.m_strText);
    const size_t at = text.find("Bytes sent: 3000000000 ");
    ASSERT_NE(at, std::string::npos);
    // 23 is the length of "Bytes sent: 3000000000 ": 12 characters before the number, 10 digits
    // and a blank. What remains up to the line end is the bar.
    const size_t bar = text.find('\n', at) - (at + 23);
    EXPECT_GT(bar, 10u);
    // One mark per thousand would make three million here, so a bar below 200 shows that its
    // length is limited.
    EXPECT_LT(bar, 200u);
    g_ProfilerDlg.DestroyWindow();
}

} // namespace
