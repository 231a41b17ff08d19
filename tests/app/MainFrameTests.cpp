// The main frame's commands, one row each: what the engine was asked (the transcript, with the Lua
// statements run), the switches and render bits after it, and what its update handler shows.
#include "app/MainFrame.h"
#include "app/ScriptFunctions.h"
#include "app/VexEditorApp.h"
#include "engine/Engine.h"
#include "platform/win/UserInteraction.h"
#include "resources/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/platform/CaseIsolation.h"
#include "tests/support/platform/DialogTestSupport.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/Printers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace
{

// Game scripts that answer every call: the commands' statements run without errors, and each
// table records nothing itself (the transcript holds the statements).
constexpr const char* kStubScripts = R"(
local function stub()
    return setmetatable({}, {__index = function() return function() return true end end})
end
Game, Editor, GObjects, Cfg, Tweak, R3D, FS, CONSOLE, VexMenu = stub(), stub(), stub(), stub(), stub(), stub(), stub(), stub(), stub()
Lev = {_Name = 'NoName'}
)";

// What a command's update handler did with its item: -1 when it left it alone.
struct UpdateProbe : CCmdUI
{
    // Kept apart from 0 and 1, so a test can tell "switched off" from "not touched".
    int enabled = -1;
    int checked = -1;
    // Only records the call; no menu item is needed behind the probe.
    void Enable(BOOL on) override { enabled = on ? 1 : 0; }
    void SetCheck(int check) override { checked = check; }
};

// Brings up the engine with the stub scripts and a real main frame, then lets a test send commands
// and read back the transcript, the dialogs shown and the state of the items.
class MainFrameTest : public apptest::EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Written to the path that the reload commands run again, so a reload in a test meets the
        // same stubs.
        WriteFile("../Data/LScripts/Loader.lua", kStubScripts);
        ASSERT_TRUE(GScript->DoFile("../Data/LScripts/Loader.lua", true));
        // The reload statements carry this name, as in CfgFile = [[config.ini]].
        theApp.m_strConfigName = "config.ini";
        StartEngine();
        frame = new CMainFrame;
        theApp.m_pMainWnd = frame;
        ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr));
        // Loading the frame may leave calls and records behind; both lists start empty so that a
        // test counts only its own.
        engine::Transcript().Clear();
        plat::interaction::ClearRecords();
    }
    void TearDown() override
    {
        // Destroying the window also deletes the frame object, as usual for an MFC frame, so there
        // is no delete here. A test that closes the frame itself must set the pointer to null
        // first.
        if (frame && ::IsWindow(frame->GetSafeHwnd()))
            frame->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        EditorFixture::TearDown();
    }

    // Runs the command; the transcript's clock values are left out, as they follow the clock.
    std::vector<std::string> Command(UINT id, const std::string& answers = {})
    {
        // Answers are queued before the message is sent, because a modal dialog runs inside
        // SendMessage and nothing could be supplied once it has opened.
        std::string error;
        EXPECT_TRUE(plat::interaction::LoadAnswers(answers, &error)) << error;
        // The transcript restarts with each command, but the interaction records do not: they add
        // up over a whole test, and the indexes into Records() rely on that.
        engine::Transcript().Clear();
        frame->SendMessage(WM_COMMAND, id);
        std::vector<std::string> calls = engine::Transcript().Texts();
        // Cuts the entry down to its name, so expected lists can hold "SKRSystem.LastFrameTime" as
        // a fixed text.
        for (std::string& call : calls)
            if (call.rfind("SKRSystem.LastFrameTime(", 0) == 0)
                call = "SKRSystem.LastFrameTime";
        return calls;
    }
    // Asks the frame how it would show the item. FALSE keeps the framework from disabling an item
    // without a handler, so the probe then stays at -1.
    UpdateProbe Update(UINT id)
    {
        UpdateProbe probe;
        probe.m_nID = id;
        probe.DoUpdate(frame, FALSE);
        return probe;
    }
    // Texts of the message boxes since SetUp, oldest first; dialogs are left out. As the records
    // add up, back() is the box shown last.
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& r : plat::interaction::Records())
            if (r.kind == plat::interaction::Kind::MessageBox)
                texts.push_back(r.text);
        return texts;
    }
    // The full 64 bits, so a test can see the half that the switches must not touch.
    uint64_t RenderFlags() const { return GEngine->m_pGraphics->m_pRenderSettings->m_Flags; }

    // The window owns this object; after WM_CLOSE the pointer is stale.
    CMainFrame* frame = nullptr;
};

// --- switches ------------------------------------------------------------------------------------

struct FlagCase
{
    UINT id;
    // The mask that the switch flips, and at the same time the number expected in the transcript.
    uint64_t bit;
};

// The fixture already derives from a plain test class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class RenderSwitchTest : public MainFrameTest, public ::testing::WithParamInterface<FlagCase>
{
};

// Sends the command twice, from all bits clear: the first sets the one bit, the second brings the
// flags back to 0, and the check mark follows each time.
TEST_P(RenderSwitchTest, TogglesItsBitAndShowsIt)
{
    const FlagCase c = GetParam();
    char text[64];
    // For ID_RENDER_BOXES this gives "RenderSettings.Flags(0x8)". The cast matches %llx, as
    // uint64_t may be another type of the same size.
    std::snprintf(text, sizeof text, "RenderSettings.Flags(0x%llx)", static_cast<unsigned long long>(c.bit));
    EXPECT_EQ(Command(c.id), std::vector<std::string>{text});
    EXPECT_EQ(Update(c.id).checked, 1);
    EXPECT_EQ(Command(c.id), std::vector<std::string>{"RenderSettings.Flags(0x0)"});
    EXPECT_EQ(Update(c.id).checked, 0);
}

// The command id serves as the test name; names must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Menu127, RenderSwitchTest,
                         ::testing::Values(FlagCase{ID_RENDER_VISIBILITY, 0x1}, FlagCase{ID_RENDER_ZONES, 0x2},
                                           FlagCase{ID_RENDER_BOXES, 0x8}, FlagCase{ID_RENDER_TEXTURES, 0x10},
                                           FlagCase{ID_RENDER_LIGHTMAPS, 0x20}, FlagCase{ID_RENDER_WIREFRAME, 0x40},
                                           FlagCase{ID_RENDER_JOINTS, 0x200}, FlagCase{ID_RENDER_MODELS, 0x1000},
                                           FlagCase{ID_RENDER_HAVOK_PRIMITIVES, 0x4000},
                                           FlagCase{ID_RENDER_VOLUMETRICS, 0x20000}),
                         [](const auto& info) { return std::to_string(info.param.id); });

TEST_F(MainFrameTest, RenderSwitchesKeepTheHighHalfAndTwoOfThemDoNothing)
{
    // Presets bits in the upper 32. Switching zones on must then give 0xABCD000000000000 | 0x2,
    // which fails if the handler cuts the flags to 32 bits on the way.
    GEngine->m_pGraphics->m_pRenderSettings->m_Flags.SetSilently(0xABCD000000000000ULL);
    Command(ID_RENDER_ZONES);
    EXPECT_EQ(RenderFlags(), 0xABCD000000000002ULL);
    for (UINT id : {ID_RENDER_MONSTER_SIGHT, ID_RENDER_PHYSICAL_MODEL})
    {
        EXPECT_TRUE(Command(id).empty());
        EXPECT_EQ(Update(id).checked, 0);
    }
    // Without the engine the items are left as they are.
    delete GEngine;
    // delete leaves the pointer as it was, so it is set to null by hand; that is how the handler
    // sees that there is no engine.
    GEngine = nullptr;
    EXPECT_EQ(Update(ID_RENDER_ZONES).checked, -1);
}

// One switch, sent once to a fresh frame, with all that should follow from it.
struct StatementCase
{
    const char* name;
    UINT id;
    // The complete transcript of the command, in order; an additional call fails the case.
    std::vector<std::string> calls;
    int checked; // the update handler's check after the command
    // Reads the frame's own flag after the command. Left null where the row has no such flag to
    // look at.
    std::function<bool(CMainFrame&)> state;
};

// Without this GoogleTest would print the struct as raw bytes, pointers included.
void PrintTo(const StatementCase& c, std::ostream* os)
{
    *os << c.name;
}

class SwitchCommandTest : public MainFrameTest, public ::testing::WithParamInterface<StatementCase>
{
};

// Compares the calls first, then the check mark, then the member, so a failure tells which of the
// three is out of step.
TEST_P(SwitchCommandTest, ActsAndShowsItsState)
{
    const StatementCase& c = GetParam();
    EXPECT_EQ(Command(c.id), c.calls);
    EXPECT_EQ(Update(c.id).checked, c.checked);
    // Calling an empty std::function throws, and the DisableScripts row has none.
    if (c.state)
    {
        EXPECT_TRUE(c.state(*frame));
    }
}

// The check mark shows that the switch is on, not that the thing is: DisableScripts is checked
// while ScriptsEnabled is 0, and DisableAudio while the volume is 0. Order counts too: ShowFloors
// runs its statement before it sets the bit, NewPathfinder sets the bit before the world's byte.
// The last row expects no call, no check and an unchanged flag.
INSTANTIATE_TEST_SUITE_P(
    Switches, SwitchCommandTest,
    ::testing::Values(
        StatementCase{"EditAreas",
                      ID_EDIT_AREAS,
                      {"Script::DoString(Editor:OnMsg('OnEnableAreas',true))"},
                      1,
                      [](CMainFrame& f) { return f.m_bEditAreas; }},
        StatementCase{"EditLights",
                      ID_EDIT_LIGHTS,
                      {"Script::DoString(Editor:OnMsg('OnEnableLights',true))"},
                      1,
                      [](CMainFrame& f) { return f.m_bEditLights; }},
        StatementCase{"EditSounds",
                      ID_EDIT_SOUNDS,
                      {"Script::DoString(Editor:OnMsg('OnEnableSounds',true))"},
                      1,
                      [](CMainFrame& f) { return f.m_bEditSounds; }},
        StatementCase{"EditBillboards",
                      ID_EDIT_BILLBOARDS_DECALS,
                      {"Script::DoString(Editor.EditBillboardsAndDecals=true)"},
                      1,
                      [](CMainFrame& f) { return f.m_bEditBillboardsAndDecals; }},
        StatementCase{"EditAcoustics",
                      ID_EDIT_ACOUSTIC_ENVS,
                      {"Script::DoString(Editor:OnMsg('OnEnableAcousticEnvs',true))"},
                      1,
                      [](CMainFrame& f) { return f.m_bEditAcousticEnvs; }},
        StatementCase{"DisableScripts", ID_DISABLE_SCRIPTS, {"EngineGame.ScriptsEnabled(0)"}, 1, nullptr},
        StatementCase{"DisableAudio",
                      ID_DISABLE_AUDIO,
                      {"MilesEngine::SetMasterVolumeLevel(0)"},
                      1,
                      [](CMainFrame& f) { return f.m_bAudioDisabled; }},
        StatementCase{"DisableDataCache",
                      ID_DISABLE_DATA_CACHE,
                      {"Script::DoString(PrecacheDisabled = true)"},
                      1,
                      [](CMainFrame& f) { return f.m_bDataCacheDisabled; }},
        StatementCase{"ShowFloors",
                      ID_SHOW_FLOORS,
                      {"Script::DoString(Editor:OnMsg('OnEnableFloorsEdit',1))", "RenderSettings.Flags(0x800)"},
                      1,
                      [](CMainFrame& f) { return f.m_bShowFloors; }},
        StatementCase{"NewPathfinder",
                      ID_NEW_PATHFINDER,
                      {"RenderSettings.Flags(0x200000)", "World.NewPathfinder(1)"},
                      1,
                      [](CMainFrame& f) { return f.m_bNewPathfinder; }},
        StatementCase{
            "ShowWaypointsDoesNothing", ID_SHOW_WAYPOINTS, {}, 0, [](CMainFrame& f) { return !f.m_bShowWaypoints; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The second press of a switch must undo the first: the volume goes from 0 back to 1, and the
// lights statement changes from true to false.
TEST_F(MainFrameTest, SwitchesTurnBackOffAndTheAudioComesBack)
{
    Command(ID_DISABLE_AUDIO);
    EXPECT_EQ(Command(ID_DISABLE_AUDIO), std::vector<std::string>{"MilesEngine::SetMasterVolumeLevel(1)"});
    EXPECT_EQ(Command(ID_EDIT_LIGHTS),
              std::vector<std::string>{"Script::DoString(Editor:OnMsg('OnEnableLights',true))"});
    EXPECT_EQ(Command(ID_EDIT_LIGHTS),
              std::vector<std::string>{"Script::DoString(Editor:OnMsg('OnEnableLights',false))"});
    // The new path-finder twice leaves its bit and the world's byte clear again.
    Command(ID_NEW_PATHFINDER);
    // Compares the second press only; the calls of the first were dropped when Command cleared the
    // transcript.
    EXPECT_EQ(Command(ID_NEW_PATHFINDER),
              (std::vector<std::string>{"RenderSettings.Flags(0x0)", "World.NewPathfinder(0)"}));
    EXPECT_EQ(RenderFlags() & 0x200000, 0u);
    EXPECT_EQ(GEngine->m_pWorld->m_bNewPathfinder, 0);
}

// --- level and game ------------------------------------------------------------------------------

TEST_F(MainFrameTest, StartAndPauseMoveTheLevelFlags)
{
    // A fresh frame can be started but not paused.
    EXPECT_EQ(Update(ID_START_LEVEL).enabled, 1);
    EXPECT_EQ(Update(ID_PAUSE_LEVEL).enabled, 0);
    // The short physics tick comes before the scripts hear of the start. This first start passes
    // true to OnPlay; the one after the pause, further down, passes nothing.
    EXPECT_EQ(Command(ID_START_LEVEL),
              (std::vector<std::string>{"PhysicsEngine::Tick(0.001, false)", "Script::DoString(Game:OnPlay(true))"}));
    EXPECT_FALSE(frame->m_bPaused);
    EXPECT_FALSE(frame->m_bLevelLoaded);
    EXPECT_EQ(Update(ID_START_LEVEL).enabled, 0);
    // Saving is disabled while the level runs.
    EXPECT_EQ(Update(ID_SAVE_LEVEL_AND_OBJECTS).enabled, 0);
    EXPECT_EQ(Command(ID_PAUSE_LEVEL), std::vector<std::string>{"Script::DoString(Game.Active = false)"});
    EXPECT_TRUE(frame->m_bPaused);
    EXPECT_EQ(Command(ID_START_LEVEL),
              (std::vector<std::string>{"PhysicsEngine::Tick(0.001, false)", "Script::DoString(Game:OnPlay())"}));
}

// The flags change even though there is nothing to run, so the command must not reach through the
// null engine.
TEST_F(MainFrameTest, StartLevelWithoutAGameClearsTheFlagsAndRunsNothing)
{
    delete GEngine;
    GEngine = nullptr;
    EXPECT_TRUE(Command(ID_START_LEVEL).empty());
    EXPECT_FALSE(frame->m_bPaused);
    EXPECT_FALSE(frame->m_bLevelLoaded);
}

TEST_F(MainFrameTest, ReloadsRenewTheLevelAndTheScripts)
{
    // Puts the frame in the state of a running level; otherwise the check after the reload could
    // pass without the reload setting either flag.
    frame->m_bPaused = frame->m_bLevelLoaded = false;
    EXPECT_EQ(Command(ID_RELOAD_LEVEL_OBJECTS),
              (std::vector<std::string>{"LoadingScreen::Activate(true, 0, , )",
                                        "Script::DoString(Game:LoadLevel('NoName'))", "SKRSystem.LastFrameTime"}));
    EXPECT_TRUE(frame->m_bPaused && frame->m_bLevelLoaded);

    // The order matters: the game closes while its scripts still exist, the functions are
    // registered before Loader.lua runs, and Game:Init comes after the loader has made the tables
    // and CfgFile is set. The level is loaded into the finished state and left inactive.
    const std::vector<std::string> reload = {"LoadingScreen::Activate(true, 0, , )",
                                             "Script::DoString(Game:Close())",
                                             "Script::Release()",
                                             "Script::Init()",
                                             "Script::RegisterFunction(_ALERT)",
                                             "Script::RegisterFunction(MsgBox)",
                                             "Script::RegisterFunction(Exit)",
                                             "Script::RegisterFunction(DoFile)",
                                             "Script::RegisterLibrary(EDITOR, true)",
                                             "Script::RegisterFunction(DSConsole_AddMessage)",
                                             "Script::RegisterFunction(DSConsole_SetCurrText)",
                                             "Script::DoFile(../Data/LScripts/Loader.lua, true)",
                                             "Script::DoString(CfgFile = [[config.ini]])",
                                             "Script::DoString(Game:Init())",
                                             "Script::DoString(Editor.Enabled = false)",
                                             "Script::DoString(Cfg.Shadows = 0)",
                                             "Script::DoString(Game:LoadLevel('NoName'))",
                                             "Script::DoString(Game.Active = false)",
                                             "SKRSystem.LastFrameTime"};
    EXPECT_EQ(Command(ID_RELOAD_LEVEL_OBJECTS_SCRIPTS), reload);

    // The loader stub sets the name to 'NoName' again during the reload, so 'Arena' in the
    // expected LoadLevel shows that the name is read before the old scripts are released.
    ASSERT_TRUE(GScript->DoText("Lev = {_Name = 'Arena'}"));
    auto withMap = reload;
    // The call put in front moves the rest by one: Game:Init goes from index 13 to 14 and
    // LoadLevel from 16 to 17. A change to the list above must be carried over to these two
    // indexes.
    withMap.insert(withMap.begin(), "World.MapName()");
    withMap[14] = "Script::DoString(Game:Init(true))";
    withMap[17] = "Script::DoString(Game:LoadLevel('Arena'))";
    EXPECT_EQ(Command(ID_RELOAD_LEVEL_OBJECTS_SCRIPTS_MAP), withMap);
}

// Launching the game mode is the fullscreen command followed by a first start and then the switch
// of the player to physics, all in one command.
TEST_F(MainFrameTest, SimpleLevelAndGameCommands)
{
    const std::string video = "Script::DoString(R3D.ApplyVideoSettings(\"640X480\",true))";
    EXPECT_EQ(Command(ID_SWITCH_TO_FULLSCREEN), std::vector<std::string>{video});
    EXPECT_EQ(
        Command(ID_LAUNCH_GAME_MODE),
        (std::vector<std::string>{video, "PhysicsEngine::Tick(0.001, false)", "Script::DoString(Game:OnPlay(true))",
                                  "Script::DoString(Game:SwitchPlayerToPhysics(true))"}));
    EXPECT_EQ(Command(ID_RELOAD_TEMPLATES), std::vector<std::string>{"Script::DoString(Game:ReloadTemplates())"});
    EXPECT_EQ(Command(ID_RELOAD_TEXTURES), std::vector<std::string>{"MaterialSystem::ReloadTextures()"});
    EXPECT_EQ(Command(ID_APPLY_TWEAKS), std::vector<std::string>{"Script::DoString(Tweak:Load())"});
    // Editing the tweaks makes no engine call; it starts an outside program, which the fixture
    // records in Launches().
    EXPECT_TRUE(Command(ID_EDIT_TWEAKS).empty());
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].commandLine, "wscite\\scite.exe tweak.ini");

    // A new view shows up as an active MDI child and not in the transcript.
    EXPECT_TRUE(Command(ID_NEW_VIEW).empty());
    EXPECT_NE(frame->MDIGetActive(), nullptr);
}

TEST_F(MainFrameTest, CommandsThatDoNothing)
{
    // A loop over a braced list needs one element type, which the casts provide.
    for (UINT id : {UINT(ID_LOAD_LEVEL), UINT(ID_FILE_CLOSE), UINT(ID_NEW_OBJECT), UINT(ID_RESET_SELECTED_OBJECT),
                    UINT(ID_SAVE_SELECTED_OBJECT), UINT(ID_VIEW_MODES), UINT(ID_TOOLBAR_SPARE),
                    UINT(ID_PANE_PROPERTIES), UINT(ID_PANE_WATCH_BAR)})
        EXPECT_TRUE(Command(id).empty()) << id;
    // No dialog or message box either, over all nine commands.
    EXPECT_TRUE(plat::interaction::Records().empty());
}

// --- file menu and objects -------------------------------------------------------------------

TEST_F(MainFrameTest, SaveCommandsOnAnUnnamedLevelAskForANameOrRefuse)
{
    // Esc leaves the dialog without a name, so nothing is saved and the transcript stays empty.
    EXPECT_EQ(Command(ID_SAVE_LEVEL_PROPERTIES, "loop:Esc"), std::vector<std::string>{});
    EXPECT_EQ(Command(ID_SAVE_LEVEL_AND_OBJECTS, "loop:Esc"), std::vector<std::string>{});
    // Two records from two commands, as Command does not clear them.
    ASSERT_EQ(plat::interaction::Records().size(), 2u) << "each opened the save-level dialog";
    for (UINT id : {ID_SAVE_LIGHTS, ID_SAVE_AREAS, ID_SAVE_ITEMS, ID_SAVE_SOUNDS})
        EXPECT_TRUE(Command(id).empty());
    // The four object commands do not offer a dialog, only this refusal, once each. The two
    // dialogs before them are filtered out by BoxTexts.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(4, "You must first create project."));
    EXPECT_EQ(plat::interaction::Records().back().caption, "Vexbane Hollow Tide Editor");

    // A missing level table counts as unnamed too.
    ASSERT_TRUE(GScript->DoText("Lev = nil"));
    EXPECT_TRUE(Command(ID_SAVE_AREAS).empty());
}

// With a name the same six commands save at once and need no answers. The apostrophe arrives
// escaped, as it'd end the single-quoted Lua string.
TEST_F(MainFrameTest, SaveCommandsOnANamedLevelSaveIt)
{
    ASSERT_TRUE(GScript->DoText("Lev = {_Name = \"it's\"}"));
    EXPECT_EQ(Command(ID_SAVE_LEVEL_PROPERTIES),
              std::vector<std::string>{"Script::DoString(GObjects:SaveToCurrentLevel('it\\'s'))"});
    EXPECT_EQ(Command(ID_SAVE_LEVEL_AND_OBJECTS),
              std::vector<std::string>{"Script::DoString(Game:SaveLevel('it\\'s',true))"});
    // The lights are kept in two classes, so this command saves twice.
    EXPECT_EQ(Command(ID_SAVE_LIGHTS), (std::vector<std::string>{"Script::DoString(GObjects:Save('CLight'))",
                                                                 "Script::DoString(GObjects:Save('CEnvironment'))"}));
    EXPECT_EQ(Command(ID_SAVE_AREAS), std::vector<std::string>{"Script::DoString(GObjects:Save('CArea'))"});
    EXPECT_EQ(Command(ID_SAVE_ITEMS), std::vector<std::string>{"Script::DoString(GObjects:Save('CItem'))"});
    EXPECT_EQ(Command(ID_SAVE_SOUNDS), std::vector<std::string>{"Script::DoString(GObjects:Save('CSound'))"});
}

TEST_F(MainFrameTest, CreateNewProjectStartsAnUnnamedLevelAndAsksForItsName)
{
    // The new level is started before the name is asked for, so Esc at the prompt leaves the
    // unnamed level in place.
    EXPECT_EQ(Command(ID_FILE_NEW, "loop:Esc"),
              (std::vector<std::string>{"World.MapName()", "Script::DoString(Game:NewLevel('NoName'))"}));
    ASSERT_EQ(plat::interaction::Records().size(), 1u);
    EXPECT_EQ(plat::interaction::Records()[0].caption, "Create New Project");
    // Saving everything under a new name uses its own caption and, when left with Esc, makes no
    // call. Its record is the second, at index 1.
    EXPECT_TRUE(Command(ID_SAVE_ALL_AS, "loop:Esc").empty());
    EXPECT_EQ(plat::interaction::Records()[1].caption, "Create Level from Current State:");
}

TEST_F(MainFrameTest, ScriptCommandRunsTheTextUnchangedBetweenTwoClockResets)
{
    // The percent sign checks that the typed text is not taken for a format string on its way to
    // Lua.
    EXPECT_EQ(Command(ID_SCRIPT_COMMAND, "loop:\"X = '50%'\" Enter"),
              (std::vector<std::string>{"SKRSystem.LastFrameTime", "Script::DoString(X = '50%')",
                                        "SKRSystem.LastFrameTime"}));
    // The transcript holds the statement only; reading X back shows that Lua ran it and kept the
    // sign.
    EXPECT_STREQ(GScript->Globals()["X"].GetString(), "50%");
    EXPECT_EQ(plat::interaction::Records()[0].caption, "LUA Script Command:");
    // The dialog is kept: the last text is offered again; Cancel runs nothing.
    EXPECT_EQ(Command(ID_SCRIPT_COMMAND, "loop:Enter"),
              (std::vector<std::string>{"SKRSystem.LastFrameTime", "Script::DoString(X = '50%')",
                                        "SKRSystem.LastFrameTime"}));
    EXPECT_TRUE(Command(ID_SCRIPT_COMMAND, "loop:Esc").empty());
}

// The prompts keep their values until the program ends, so this case runs in a process of its own,
// where it neither sees an earlier case's values nor leaves its own to a later one.
TEST_F(MainFrameTest, NumberPromptsScaleObjectsAndKeepTheirValue)
{
    vextest::InFreshProcess(
        [this]
        {
            // Enter alone accepts the value offered, which is 1 in a fresh process and is written
            // with six decimals.
            EXPECT_EQ(Command(ID_SCALE_LIGHTS, "loop:Enter"),
                      (std::vector<std::string>{"Script::DoString(GObjects:Rescale(1.000000,'CLight'))",
                                                "Script::DoString(GObjects:Rescale(1.000000,'CEnvironment'))"}));
            EXPECT_EQ(plat::interaction::Records()[0].caption, "Scale Lights");
            EXPECT_EQ(Command(ID_SCALE_ITEMS, "loop:\"2.5\" Enter"),
                      std::vector<std::string>{"Script::DoString(GObjects:Rescale(2.500000,'CItem'))"});
            // No number is typed this time, so 2.5 can only come from the prompt before.
            EXPECT_EQ(Command(ID_SCALE_ITEMS, "loop:Enter"),
                      std::vector<std::string>{"Script::DoString(GObjects:Rescale(2.500000,'CItem'))"})
                << "the prompt keeps its last value";
            // Esc drops the whole command, not just the new value.
            EXPECT_TRUE(Command(ID_SCALE_ITEMS, "loop:Esc").empty());
        });
}

TEST_F(MainFrameTest, ExtractGameDataAsksFirstAndReportsWhatFailed)
{
    // The folders are made only after the question is confirmed, so cancelling leaves the tree as
    // it was.
    EXPECT_TRUE(Command(ID_EXTRACT_GAME_DATA, "msgbox:IDCANCEL").empty());
    EXPECT_FALSE(std::filesystem::exists(m_tree.Root() / "Data" / "Maps")) << "cancelled: no folders";

    // The first OK confirms the question, the second closes the report at the end.
    const std::vector<std::string> calls = Command(ID_EXTRACT_GAME_DATA, "msgbox:IDOK; msgbox:IDOK");
    // One call for each pack. The count is asserted because front() and back() need a filled list.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(calls.front(), "Script::DoString(return FS.ExtractPack('../Data/LevelsSingle.pak','../Data/Levels'))");
    EXPECT_EQ(calls.back(), "Script::DoString(return FS.ExtractPack('../Data/TexturesPatch.pak','../Data/Textures'))");
    EXPECT_TRUE(std::filesystem::is_directory(m_tree.Root() / "Data" / "Maps"));
    EXPECT_EQ(BoxTexts().back(), "Successful");

    // A pack the scripts could not extract, and one whose call failed, are named.
    ASSERT_TRUE(GScript->DoText("function FS.ExtractPack(pack) if pack:find('MapsPatch') then return false end "
                                "if pack:find('LevelsMulti') then error('no pack') end return true end"));
    // The answers are used in the order the boxes appear: the question, the error raised for
    // LevelsMulti, then the report. MapsPatch returns false without an error and so brings no box
    // of its own.
    plat::interaction::PushMessageBoxAnswer(IDOK);
    plat::interaction::PushMessageBoxAnswer(IDIGNORE); // the script error
    plat::interaction::PushMessageBoxAnswer(IDOK);
    Command(ID_EXTRACT_GAME_DATA);
    // An error and a plain false are reported alike, and the run goes on after a failed pack, or
    // MapsPatch would not be named as well.
    EXPECT_EQ(BoxTexts().back(), "These packs could not be extracted:\n../Data/LevelsMulti.pak\n../Data/MapsPatch.pak");
}

// SendMessage returns only when the modal dialog has closed, and the queued Enter is what closes
// it.
TEST_F(MainFrameTest, FileSystemMonitorOpensModally)
{
    EXPECT_TRUE(Command(ID_FILE_SYSTEM_MONITOR, "loop:Enter").empty());
    ASSERT_EQ(plat::interaction::Records().size(), 1u);
    EXPECT_EQ(plat::interaction::Records()[0].caption, "File System Monitor");
}

// Each of the frame's dialogs opens centred on the frame, read back as it shows.
TEST_F(MainFrameTest, TheDialogsOpenCentredOnTheFrame)
{
    // A fixed size and place on the screen, so the centre compared below does not depend on the
    // default window position.
    frame->SetWindowPos(nullptr, 60, 40, 860, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ShowWindow(SW_SHOWNORMAL);
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    const struct
    {
        UINT id;
        const char* answers;
        const char* title;
    } dialogs[] = {
        {ID_FILE_NEW, "loop:Esc", "Create New Project"},
        {ID_SCRIPT_COMMAND, "loop:Esc", "LUA Script Command:"},
        {ID_FILE_SYSTEM_MONITOR, "loop:Enter", "File System Monitor"},
        {ID_APP_ABOUT, "loop:Enter", "About Vexbane Hollow Tide Editor"},
    };
    for (const auto& d : dialogs)
    {
        // Made anew in each pass and before the command is sent, so that the first activation it
        // sees is that of this dialog.
        dialogtest::ActivationRecorder shown;
        std::string error;
        ASSERT_TRUE(plat::interaction::LoadAnswers(d.answers, &error)) << error;
        // The About command goes straight to the application object; the other three are sent to
        // the frame.
        if (d.id == ID_APP_ABOUT)
            theApp.OnCmdMsg(d.id, CN_COMMAND, nullptr, nullptr);
        else
            frame->SendMessage(WM_COMMAND, d.id);
        // Asserted, as front() on an empty list is undefined.
        ASSERT_FALSE(shown.Seen().empty()) << d.title;
        const auto& dialog = shown.Seen().front();
        EXPECT_EQ(dialog.title, d.title);
        const CRect r(dialog.rect);
        // One pixel is allowed for halving an odd difference: a dialog 301 wide on a frame 860
        // wide leaves 559, and half of that is 279.5.
        EXPECT_LE(std::abs(r.CenterPoint().x - frameRect.CenterPoint().x), 1)
            << d.title << ": " << ::testing::PrintToString(dialog.rect);
        EXPECT_LE(std::abs(r.CenterPoint().y - frameRect.CenterPoint().y), 1)
            << d.title << ": " << ::testing::PrintToString(dialog.rect);
    }
}

// --- the game's message ------------------------------------------------------------------------

TEST_F(MainFrameTest, TheGamesMessageWithAnyOtherWParamDoesNothing)
{
    // Takes a value on each side of 1, the one not tried here. Each must return 0 and leave the
    // transcript empty.
    for (WPARAM w : {0, 2})
    {
        EXPECT_EQ(frame->SendMessage(WM_ENTER_EDITOR_FROM_GAME, w, 7), 0);
        EXPECT_TRUE(engine::Transcript().Texts().empty());
    }
}

TEST_F(MainFrameTest, ClosingWritesBothSettingsEvenWhenUntouched)
{
    // Profile values go to the registry once a key is set, so this must come before the frame
    // closes and writes them.
    theApp.SetRegistryKey("Quarrystone\\Vexbane Hollow Tide Editor");
    // Only the data cache is switched; the audio setting stays untouched and must still be
    // written, as 0.
    Command(ID_DISABLE_DATA_CACHE);
    // Taken while the frame exists, since its object is gone by the time of the last check.
    const HWND window = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE);
    frame = nullptr; // the window took its object with it
    // The default 7 is neither 0 nor 1, so a setting that was not written cannot pass for one that
    // was.
    EXPECT_EQ(theApp.GetProfileInt("Settings", "DisabledAudio", 7), 0u);
    EXPECT_EQ(theApp.GetProfileInt("Settings", "DisabledDataCache", 7), 1u);
    EXPECT_FALSE(::IsWindow(window));
}

// Passes TRUE, unlike the Update helper: the framework then disables an item for which it finds no
// handler, and the probe records 0 instead of staying at -1.
TEST_F(MainFrameTest, MenuItemsWithoutAHandlerAreDisabled)
{
    for (UINT id : {ID_FIND_PATH, ID_SCRIPT_TOGGLE_BREAKPOINT, ID_HELP_FINDER, ID_EDIT_UNDO})
    {
        UpdateProbe probe;
        probe.m_nID = id;
        probe.DoUpdate(frame, TRUE);
        EXPECT_EQ(probe.enabled, 0) << id;
    }
}

} // namespace

namespace
{

// The frame printed whole (its menu bar and MDI client among its children) shows what the screen shows.
TEST_F(MainFrameTest, PrintedWholeTheFrameShowsWhatTheScreenShows)
{
    // The comparison needs the frame visible at a size that leaves room for its bars and the
    // client area.
    frame->SetWindowPos(nullptr, 60, 40, 860, 640, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ShowWindow(SW_SHOWNORMAL);
    // Lets the pending paint messages run, so the screen is complete before it is compared. The
    // caret is hidden next, as its blinking would make the two pictures differ by chance.
    apptest::PumpMessages();
    ::HideCaret(::GetFocus());
    // Compares the printed frame with the shown one; the count must be 0, and Describe() tells
    // where they differ.
    const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(frame->GetSafeHwnd());
    EXPECT_EQ(diff.count, 0) << diff.Describe();
    // A second comparison, with each window redrawn by itself; an empty text means that no window
    // differed.
    EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(frame->GetSafeHwnd()), "");
}

} // namespace
