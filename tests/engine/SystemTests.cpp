// The engine system: start-up through the factories, the frame, input events, recorded writes.
#include "engine/Engine.h"
#include "platform/gdi/WinGdi.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/WinBase.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/WinUser.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

namespace
{

// One entry per game tick, with the events that tick could see.
std::vector<std::vector<InputEvent>> g_seenQueues;

class ProbeGame : public EngineGame
{
public:
    void Tick() override
    {
        // Copies the queue, because the engine empties it for the next frame. Without an input
        // manager the tick still adds an empty entry, so the number of entries stays the number of
        // ticks.
        g_seenQueues.push_back(GEngine->m_pInput ? GEngine->m_pInput->m_Events : std::vector<InputEvent>{});
    }
};

// No window stands behind this value; the tests only compare it.
HWND const kViewport = reinterpret_cast<HWND>(0x1234);
// Null unless a test creates a window, which TearDown then destroys.
HWND g_mainWindow = nullptr;

class ProbeView : public View
{
public:
    HWND GetViewportWindow() override { return kViewport; }
    HWND GetMainWindow() override { return g_mainWindow; }
};

EngineGame* MakeGame()
{
    return new ProbeGame;
}
View* MakeView()
{
    return new ProbeView;
}

class SystemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a virtual clock, time moves only when a test advances it, so frame times come out
        // exact.
        plat::Clock::UseVirtual(5000);
        g_seenQueues.clear();
        g_mainWindow = nullptr;
        // Initialize makes its game and view through these pointers, so they must be set before
        // Start. Setting them for each test also undoes the null that one test puts there.
        OurGame = MakeGame;
        OurView = MakeView;
        ASSERT_TRUE(GScript->Init());
        engine::Transcript().Clear();
    }
    // The engine goes first, while its window, the script state and the virtual clock are still
    // there. A test that deletes the engine itself must set GEngine to null, or it would be
    // deleted twice here.
    void TearDown() override
    {
        delete GEngine;
        GEngine = nullptr;
        if (g_mainWindow)
            DestroyWindow(g_mainWindow);
        GScript->Release();
        plat::Clock::UseReal();
    }
    // The global is set before Initialize runs, so code called during start-up can already reach
    // the engine. A failed assertion only leaves this helper; the test body goes on after it.
    void Start(const char* commandLine)
    {
        GEngine = new SKRSystem;
        ASSERT_EQ(GEngine->Initialize(nullptr, commandLine), 1);
    }

    vextest::ScratchTree tree;
};

TEST_F(SystemTest, InitializeReadsItsOptionsAndMakesTheGameThroughTheFactories)
{
    // The first word is the program's name and not an option. The options come in both forms, with
    // plus and minus, some with a value and some without.
    Start("vexedit.exe +dedicatedserver +map Arena +port 3455 +private +interface 10.0.0.5 -game editorgame");
    EXPECT_TRUE(GEngine->m_bDedicatedServer);
    EXPECT_EQ(GEngine->m_ServerMap, "Arena");
    EXPECT_EQ(GEngine->m_ServerPort, 3455);
    EXPECT_TRUE(GEngine->m_bPrivateServer);
    EXPECT_EQ(GEngine->m_Interface, "10.0.0.5");
    EXPECT_EQ(GEngine->m_GameName, "editorgame");
    EXPECT_NE(dynamic_cast<ProbeGame*>(GEngine->GetCurrentGame()), nullptr);
    EXPECT_EQ(GEngine->m_pGraphics, nullptr) << "a dedicated server draws nothing";
    EXPECT_NE(GEngine->m_pWorld, nullptr);
}

// The editor starts the engine with its own command line, which the platform quotes: the engine
// reads each of the program's arguments back whole, quotes and backslashes in them included.
TEST_F(SystemTest, TheProgramsArgumentsReachTheEngineWhole)
{
    // Copies the real arguments, since the loop replaces the command line of the whole process;
    // they are put back at the end for the tests that follow.
    const std::vector<std::string> program(plat::ArgVector(), plat::ArgVector() + plat::ArgCount());
    // The hard cases of Windows quoting: spaces, quotes inside, a backslash at the end that would
    // escape the closing quote, a backslash before a quote, and an empty argument that has to
    // survive as one.
    const std::string names[] = {"Arena", "The \"Old\" Canyon", "C:\\maps\\my level\\", "tail\\\"", ""};
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        // Another option follows the name, so a name that is split or runs on also spoils the game
        // name.
        std::vector<std::string> args = {"C:\\Games\\Vex Edit\\vexedit.exe", "+map", name, "-game", name + "2"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must not change or go away while argv
        // is used.
        for (std::string& a : args)
            argv.push_back(a.data());
        plat::SetCommandLine(int(argv.size()), argv.data());
        // A local engine that only parses: no Initialize, no global and nothing for TearDown to
        // delete.
        SKRSystem engine;
        engine.ParseCommandLine(GetCommandLineA());
        EXPECT_EQ(engine.m_ServerMap, name);
        EXPECT_EQ(engine.m_GameName, name + "2");
    }
    std::vector<char*> argv;
    for (const std::string& a : program)
        argv.push_back(const_cast<char*>(a.c_str()));
    plat::SetCommandLine(int(argv.size()), argv.data());
}

TEST_F(SystemTest, InitializeFailsWithoutFactories)
{
    OurGame = nullptr;
    GEngine = new SKRSystem;
    // Initialize reports 0 instead of calling the null pointer. GEngine is already set, so
    // TearDown still deletes this engine.
    EXPECT_EQ(GEngine->Initialize(nullptr, ""), 0);
}

TEST_F(SystemTest, KeyMessagesBecomeEventsOfTheNextFrame)
{
    Start("-game editorgame -windowed");
    InputManager& input = *GEngine->m_pInput;
    // The key messages are told apart by lParam: bit 30 is set if the key was already down, bit 31
    // if it is being released. Hence the second number of an event: 1 pressed, 2 held, 3 released.
    EXPECT_TRUE(input.ProcessMessage(kViewport, 0x0100, 27, 0));                       // pressed
    EXPECT_TRUE(input.ProcessMessage(kViewport, 0x0100, 107, 1L << 30));               // held
    EXPECT_TRUE(input.ProcessMessage(kViewport, 0x0101, 27, (1L << 30) | (1L << 31))); // released
    // The left mouse button goes into the same queue as the keys, as {1, 1}.
    EXPECT_TRUE(input.ProcessMessage(kViewport, 0x0201, 1, 0));
    EXPECT_FALSE(input.ProcessMessage(kViewport, 0x000F, 0, 0)) << "paint is no input";
    // A script can add an event as well; it waits for the next frame like the messages do.
    EXPECT_TRUE(GScript->DoText("assert(ENGINE_Input(223, 1))"));
    EXPECT_TRUE(input.m_Events.empty()) << "nothing before the next frame";

    GEngine->TickEngine(false);
    // The second frame gets no new input, so its queue shows whether the first one's events were
    // dropped.
    GEngine->TickEngine(false);
    ASSERT_EQ(g_seenQueues.size(), 2u);
    EXPECT_EQ(g_seenQueues[0], (std::vector<InputEvent>{{27, 1}, {107, 2}, {27, 3}, {1, 1}, {223, 1}}));
    EXPECT_TRUE(g_seenQueues[1].empty()) << "each event belongs to one frame";
}

TEST_F(SystemTest, CtrlAndShiftAreTheTwoKeyStateEntries)
{
    Start("-game editorgame");
    InputManager& input = *GEngine->m_pInput;
    // 0x11 is Ctrl and 0x10 is Shift. Both are down before the check, so the test doesn't settle
    // which entry belongs to which key.
    input.ProcessMessage(nullptr, 0x0100, 0x11, 0);
    input.ProcessMessage(nullptr, 0x0100, 0x10, 0);
    EXPECT_TRUE(input.m_KeyState[0] && input.m_KeyState[1]);
    // A key let go while another window has the focus sends no release here, so activating has to
    // clear both entries, or they would stay down.
    input.Activate();
    EXPECT_FALSE(input.m_KeyState[0] || input.m_KeyState[1]);
}

TEST_F(SystemTest, TheFrameAdvancesTheClockRendersIntoTheViewAndRunsTheLuaHook)
{
    // The hook writes frame, milliseconds and the inactive flag into one string, so each frame is
    // checked in one comparison.
    ASSERT_TRUE(GScript->DoText("Ticks = {} function ENGINE_OnTick(frame, ms, inactive) Ticks[#Ticks + 1] = frame .. "
                                "':' .. ms .. ':' .. tostring(inactive) end"));
    Start("-game editorgame -windowed");
    plat::Clock::Advance(16);
    GEngine->TickEngine(false);
    plat::Clock::Advance(20);
    GEngine->TickEngine(true);
    EXPECT_STREQ(GScript->Globals()["Ticks"][1].GetString(), "1:16:false");
    EXPECT_STREQ(GScript->Globals()["Ticks"][2].GetString(), "2:20:true");
    // 5000 from SetUp plus 16 and 20. The inactive frame counts as well: it moves the clock and
    // calls the hook, but draws nothing.
    EXPECT_EQ(GEngine->m_LastFrameTime.Get(), 5036u);
    EXPECT_EQ(GEngine->m_pGraphics->m_hLastTarget, kViewport) << "windowed: the view's viewport window";
    EXPECT_EQ(GEngine->m_pGraphics->m_FramesRendered, 1u) << "an inactive frame draws nothing";
}

TEST_F(SystemTest, TheTranscriptRecordsCallsAndWritesInOrder)
{
    Start("-game editorgame");
    // Drops the entries that start-up made, so the list below can be compared in full.
    engine::Transcript().Clear();
    GEngine->m_pGraphics->m_pRenderSettings->m_Flags |= 0x1000000;
    GEngine->SwitchToState(2);
    GEngine->m_pWorld->m_MapName = "";
    GEngine->m_pGraphics->m_pMenu->m_LoadingScreen.Activate(true, 0, "", "");
    GEngine->m_pPhysics->Tick(0.001f, false);
    // A plain assignment, yet it is recorded like a call, with the field's name and the new value.
    // The order in the list is the order of these statements.
    GEngine->m_LastFrameTime = 777;
    EXPECT_EQ(engine::Transcript().Texts(), (std::vector<std::string>{
                                                "RenderSettings.Flags(0x1000000)",
                                                "SKRSystem::SwitchToState(2)",
                                                "World.MapName()",
                                                "LoadingScreen::Activate(true, 0, , )",
                                                "PhysicsEngine::Tick(0.001, false)",
                                                "SKRSystem.LastFrameTime(777)",
                                            }));
    EXPECT_EQ(engine::Transcript().Find("SKRSystem::SwitchToState"), 1u);
    // The second argument is the entry to start from. The only match is entry 1, so a search from
    // 2 finds nothing.
    EXPECT_EQ(engine::Transcript().Find("SKRSystem::SwitchToState", 2), engine::TranscriptLog::npos);
    EXPECT_EQ(engine::Transcript().All("World.MapName")[0].args, std::vector<std::string>{""});
}

TEST_F(SystemTest, EngineStartTellsTheScriptsAndTheConsoleAppearsOnlyThen)
{
    // Defined before Start, because the hook is called once during Initialize and a later
    // definition would miss it.
    ASSERT_TRUE(
        GScript->DoText("function ENGINE_OnStart(dedicated, map, port) Console = { map = map, port = port } end"));
    EXPECT_TRUE(GScript->Globals()["Console"].IsNil());
    Start("+dedicatedserver +map Arena +port 4974");
    EXPECT_STREQ(GScript->Globals()["Console"]["map"].GetString(), "Arena");
    EXPECT_EQ(GScript->Globals()["Console"]["port"].GetInt(), 4974);
}

TEST(EngineFunctions, ColourCodesAreStrippedAndTheMessagesHaveTexts)
{
    // A caret and a digit disappear, and a doubled caret becomes a single one. A caret before
    // another character or at the end stays: "^1Red^7 text" loses its two codes and gives "Red
    // text".
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {{"^1Red^7 text", "Red text"}, {"a^^b", "a^b"}, {"end^", "end^"}, {"^x", "^x"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_STREQ(HUD::StripColorInfo(c.in).c_str(), c.out) << c.in;
    EXPECT_STREQ(HUD::StripColorInfo(nullptr).c_str(), "");
    EXPECT_NE(std::string(MuiGetMessageText(1073)).find("already running"), std::string::npos);
    // Four bytes hold three characters and the terminator, so the name is cut after "con" and
    // still ends properly.
    char name[4];
    GetConfigName(name, sizeof name);
    EXPECT_STREQ(name, "con") << "cut to the buffer";
    EXPECT_STREQ(GetLogName("script_error.log").c_str(), "../Logs/script_error.log");
}

TEST(EngineFunctions, TheRunningMutexMarksTheEngine)
{
    CreateRunningMutexes();
    // Creating a mutex whose name exists succeeds and opens that one; only the last error tells
    // the difference. It must be read before CloseHandle or another call can change it.
    HANDLE probe = CreateMutexA(nullptr, FALSE, kRunningMutexName);
    EXPECT_EQ(GetLastError(), 183u) << "ERROR_ALREADY_EXISTS";
    CloseHandle(probe);
}

} // namespace

namespace
{

// The log takes a plain function pointer, which can't carry an object along, so the text gathers
// in a global.
std::string g_callbackText;
void KeepText(const char* text)
{
    g_callbackText += text;
}

TEST(EngineLog, PrintWritesTheFileAndTheCallbackAndCloseReopensForAppending)
{
    // Comes before the log, so the log's file lands in the scratch folder and the log is gone
    // before the folder is.
    vextest::ScratchTree tree;
    LogBuffer log("test.log");
    log.SetCallbackFunc(KeepText);
    log.Print("%s %d\n", "first", 1);
    log.Close();
    log.SetCallbackFunc(nullptr);
    // Prints after Close, so the file has to be opened again without losing its first line. The
    // argument is itself a %d, which would be read as a format if the finished text were formatted
    // a second time.
    log.Print("second %s\n", "%d");
    EXPECT_EQ(tree.Read("../Logs/test.log"), "first 1\nsecond %d\n");
    EXPECT_EQ(g_callbackText, "first 1\n");
    EXPECT_TRUE(engine::Transcript().ContainsInOrder(
        {"LogBuffer::Print(first 1\n)", "LogBuffer::SetCallbackFunc(null)", "LogBuffer::Print(second %d\n)"}));
}

} // namespace

#include "platform/win/UserInteraction.h"

namespace
{

TEST_F(SystemTest, AFrameDrawsTheClearColourAndTheStatusLineIntoTheFullScreenWindow)
{
    Start("-game editorgame");
    HWND window = GEngine->m_pGraphics->FullScreenHWND();
    // The device creates this window hidden, so the test shows it before drawing.
    ShowWindow(window, SW_SHOW);
    plat::Clock::Advance(16);
    GEngine->TickEngine(false);
    EXPECT_EQ(GEngine->m_pGraphics->m_LastStatus, "Frame 1  16 ms  map ");
    HDC dc = GetDC(window);
    // A point far from the status line, so only the clear colour can be there.
    EXPECT_EQ(GetPixel(dc, 400, 300), GraphicsDevice::kClearColour);
    // Counts over 16 rows of 112 pixels around the text. A pixel in a third colour, such as a
    // smoothed edge or something else drawn there, would show in other.
    int text = 0, other = 0;
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 120; ++x)
        {
            const COLORREF c = GetPixel(dc, x, y);
            text += c == GraphicsDevice::kStatusColour;
            other += c != GraphicsDevice::kStatusColour && c != GraphicsDevice::kClearColour;
        }
    ReleaseDC(window, dc);
    EXPECT_GT(text, 30) << "the status line is written at the top left";
    EXPECT_EQ(other, 0) << "in the status colour on the clear colour";
}

TEST_F(SystemTest, WindowedTheFirstFrameBringsUpTheMainWindowInPlaceOfTheFullScreenWindow)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "EngineTestMain";
    RegisterClass(&wc);
    // Created without WS_VISIBLE, so it is hidden until the engine shows it.
    g_mainWindow = CreateWindowEx(0, "EngineTestMain", "main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    Start("-game editorgame -windowed");
    HWND fullScreen = GEngine->m_pGraphics->FullScreenHWND();
    ShowWindow(fullScreen, SW_SHOW); // as the editor does in either mode
    // An inactive frame draws nothing, but it still has to bring up the main window and hide the
    // full-screen one.
    GEngine->TickEngine(true);
    EXPECT_TRUE(IsWindowVisible(g_mainWindow));
    EXPECT_EQ(GetForegroundWindow(), g_mainWindow);
    EXPECT_FALSE(IsWindowVisible(fullScreen));

    // Hidden again by hand: a window that stays hidden after another frame proves that the engine
    // shows it once and then leaves it to the user.
    ShowWindow(g_mainWindow, SW_HIDE);
    GEngine->TickEngine(true);
    EXPECT_FALSE(IsWindowVisible(g_mainWindow)) << "only the first frame shows it";
}

TEST_F(SystemTest, TheFullScreenWindowIsAHiddenTopLevelPopUpWhoseKeysReachTheNextFrame)
{
    Start("-game editorgame");
    HWND window = GEngine->m_pGraphics->FullScreenHWND();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), nullptr);
    EXPECT_FALSE(IsWindowVisible(window)) << "the editor shows it";
    EXPECT_TRUE(GetWindowLong(window, GWL_STYLE) & WS_POPUP);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));

    engine::Transcript().Clear();
    // SendMessage returns only after the window procedure has run, so the event is queued before
    // the tick below. An lParam of 0 makes it a fresh press.
    SendMessage(window, WM_KEYDOWN, 223, 0);
    EXPECT_EQ(engine::Transcript().Find("InputManager::ProcessMessage"), engine::TranscriptLog::npos)
        << "the engine's own window is not an editor call";
    GEngine->TickEngine(false);
    EXPECT_EQ(g_seenQueues.back(), (std::vector<InputEvent>{{223, 1}}));

    // Deleted here to see the window go with it; the null keeps TearDown from deleting it again.
    delete GEngine;
    GEngine = nullptr;
    EXPECT_FALSE(IsWindow(window)) << "destroyed with the device";
}

TEST(EngineMessageBoxes, ShowTheEngineTextsWithTheRegisteredOwnerAndReturnTheAnswer)
{
    plat::interaction::ClearRecords();
    // The answer is queued before the box is shown, so the call returns it without anyone to press
    // a button.
    plat::interaction::PushMessageBoxAnswer(IDCANCEL);
    MuiSetMessageBoxMainWindow(nullptr);
    EXPECT_EQ(MuiMessageBox(1073, 1072, MB_OKCANCEL | MB_ICONEXCLAMATION), IDCANCEL);
    std::vector<plat::interaction::Record> records = plat::interaction::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Vexbane Hollow Tide Editor");
    EXPECT_NE(records[0].text.find("already running"), std::string::npos);
    // MB_OKCANCEL is 1 and MB_ICONEXCLAMATION 0x30, together 0x31, which the transcript prints in
    // decimal as 49.
    EXPECT_EQ(records[0].flags, 0x31u);
    EXPECT_TRUE(engine::Transcript().ContainsInOrder(
        {"MuiMessageBox(1073, 1072, 49, " + records[0].text + ", Vexbane Hollow Tide Editor)"}));
}

} // namespace
