// The editor as a user starts it: the real vexedit on a copy of the bundled data, checked through
// the engine's transcript (dumped by a Lua hook), the logs, the registry file and the exit status.
#include "tests/app/EditorRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace
{

using apptest::ContainsInOrder;
using apptest::EditorRun;

// Lua code appended to this start-up script is how the tests get their hooks into the engine's
// ticks.
constexpr const char* kDefinitions = "data/LScripts/Main/Definitions.lua";

// Writes a file into the run's tree from Lua, so a test can see that the chunk ran.
std::string Touch(const char* name)
{
    // The result is one line without a newline, so it can serve as a -script argument or be
    // extended with more Lua. The '../' leads from the program's folder to the top of the tree,
    // where Exists and Read look for the name.
    return std::string("local f = io.open(ENGINE_DiskPath('../") + name + "'), 'w') f:write('ran') f:close()";
}

// Runs the program without arguments for three frames and checks the start-up twice: first the
// order of the main steps, then the exact list of registrations. After that come the engine's
// start, its ticks and what the shutdown wrote.
TEST(EditorStartUp, RegistersThePacksRunsTheConfigurationStartsTheEngineAndTicksIt)
{
    EditorRun run;
    run.Append(kDefinitions, apptest::ExitAfterFramesHook(3));
    EXPECT_EQ(run.Run({}), 0);
    // Other lines may stand between these. The CfgFile and Load pair is listed twice and must
    // occur twice, once after Definitions.lua and again after Loader.lua, since the search never
    // goes back.
    EXPECT_TRUE(
        ContainsInOrder(run.Transcript(),
                        {"CreateRunningMutexes()",
                         "CheckOsVersion(true)",
                         "Script::Init()",
                         "Script::RegisterFunction(_ALERT)",
                         "Script::RegisterLibrary(EDITOR, true)",
                         "Script::RegisterFunction(DSConsole_SetCurrText)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, lscripts*.pak, ../data/lscripts/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, levels*.pak, ../data/levels/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, scripts*.pak, ../data/scripts/)",
                         "MuiSetMessageBoxMainWindow(window)",
                         "GFileManager::FindFiles(GFileMan, ../Data/*.vbm, 2)",
                         "GFileManager::RegisterPack(GFileMan, ../data/Addon.vbm, ../data/, false)",
                         "Script::DoFile(../Data/LScripts/Main/Tweak.lua, true)",
                         "Script::DoFile(../Data/LScripts/Main/Cfg.lua, true)",
                         "Script::DoFile(../Data/LScripts/Main/Definitions.lua, true)",
                         "Script::DoString(CfgFile = [[config.ini]])",
                         "Script::DoString(Cfg:Load();Tweak:Load())",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, fonts*.pak, ../data/fonts/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, items*.pak, ../data/items/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, maps*.pak, ../data/maps/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, models*.pak, ../data/models/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, shaders*.pak, ../data/shaders/)",
                         "GFileManager::RegisterPacks(GFileManAudio, ../data/, soundscommon*.pak, ../data/sounds/)",
                         "GFileManager::RegisterPacks(GFileManAudio, ../data/, soundslocalized*.pak, ../data/sounds/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, texturescommon*.pak, ../data/textures/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, texturessingle*.pak, ../data/textures/)",
                         "GFileManager::RegisterPacks(GFileMan, ../data/, texturesmulti*.pak, ../data/textures/)",
                         "Script::DoFile(../Data/LScripts/Loader.lua, true)",
                         "Script::DoString(CfgFile = [[config.ini]])",
                         "Script::DoString(Cfg:Load();Tweak:Load())"}));
    // Every script function, pack and start-up script is registered once, in this order, and
    // nothing more.
    std::vector<std::string> registered;
    // The prefixes are cut short on purpose of matching: "Script::Register" takes in functions and
    // libraries, "GFileManager::RegisterPack" also takes in RegisterPacks. FindFiles and DoString
    // lines drop out.
    for (const std::string& line : run.Transcript())
        if (line.starts_with("Script::Register") || line.starts_with("GFileManager::RegisterPack") ||
            line.starts_with("Script::DoFile"))
            registered.push_back(line);
    // Full equality, unlike the ordered search above, also fails on an extra, repeated or moved
    // registration.
    EXPECT_EQ(registered,
              (std::vector<std::string>{
                  "Script::RegisterFunction(_ALERT)",
                  "Script::RegisterFunction(MsgBox)",
                  "Script::RegisterFunction(Exit)",
                  "Script::RegisterFunction(DoFile)",
                  "Script::RegisterLibrary(EDITOR, true)",
                  "Script::RegisterFunction(DSConsole_AddMessage)",
                  "Script::RegisterFunction(DSConsole_SetCurrText)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, lscripts*.pak, ../data/lscripts/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, levels*.pak, ../data/levels/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, scripts*.pak, ../data/scripts/)",
                  "GFileManager::RegisterPack(GFileMan, ../data/Addon.vbm, ../data/, false)",
                  "Script::DoFile(../Data/LScripts/Main/Tweak.lua, true)",
                  "Script::DoFile(../Data/LScripts/Main/Cfg.lua, true)",
                  "Script::DoFile(../Data/LScripts/Main/Definitions.lua, true)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, fonts*.pak, ../data/fonts/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, items*.pak, ../data/items/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, maps*.pak, ../data/maps/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, models*.pak, ../data/models/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, shaders*.pak, ../data/shaders/)",
                  "GFileManager::RegisterPacks(GFileManAudio, ../data/, soundscommon*.pak, ../data/sounds/)",
                  "GFileManager::RegisterPacks(GFileManAudio, ../data/, soundslocalized*.pak, ../data/sounds/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, texturescommon*.pak, ../data/textures/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, texturessingle*.pak, ../data/textures/)",
                  "GFileManager::RegisterPacks(GFileMan, ../data/, texturesmulti*.pak, ../data/textures/)",
                  "Script::DoFile(../Data/LScripts/Loader.lua, true)",
              }));

    const auto lines = run.Transcript();
    // The line is found by its beginning because its middle is not fixed here; only its ending is
    // checked below. The assertion must come before the iterator is dereferenced.
    const auto initialize =
        std::find_if(lines.begin(), lines.end(),
                     [](const std::string& l) { return l.rfind("SKRSystem::Initialize(instance, ", 0) == 0; });
    ASSERT_NE(initialize, lines.end());
    EXPECT_TRUE(initialize->ends_with(" -game editorgame)")) << *initialize;
    // Putting the found line first makes the search begin there, so the later steps must follow
    // the engine's initialisation. The tick is listed twice to show that the engine went on past a
    // single frame.
    EXPECT_TRUE(ContainsInOrder(lines, {*initialize, "Script::DoString(Editor.Enabled = false)",
                                        "Script::DoString(R3D.ApplyVideoSettings(\"640X480\",true))",
                                        "InputManager::AttachWindow(window)", "EngineGame::SwitchMenu(false)",
                                        "SKRSystem::TickEngine(false)", "SKRSystem::TickEngine(false)"}));

    // Exit() closed the frame: the settings were written, and ExitInstance closed the game.
    const std::string registry = run.Read("config/vexedit/registry");
    // The two entries are searched as one text, so they must follow each other directly under
    // Settings, each holding four zero bytes written as %00.
    EXPECT_NE(registry.find("Settings\nV 4 DisabledAudio %00%00%00%00\nV 4 DisabledDataCache %00%00%00%00"),
              std::string::npos)
        << registry;
    const std::string log = run.Read("Logs/engine.log");
    EXPECT_NE(log.find("Game:Close()"), std::string::npos) << log;
}

// With -nomovies the program must take the movie path and leave the menu alone, whereas the plain
// start above expects EngineGame::SwitchMenu(false).
TEST(EditorStartUp, StartMovieSwitchesTurnTheMoviesOffInsteadOfShowingTheMenu)
{
    EditorRun run;
    run.Append(kDefinitions, apptest::ExitAfterFramesHook(1));
    EXPECT_EQ(run.Run({"-nomovies"}), 0);
    EXPECT_TRUE(ContainsInOrder(run.Transcript(),
                                {"Script::DoString(VexMenu.showStartMovies = false)", "VexMenu.ShowStartMovies(0)"}));
    // An empty transcript would pass this loop, but then the ordered search above has already
    // failed the test.
    for (const auto& line : run.Transcript())
        EXPECT_NE(line, "EngineGame::SwitchMenu(false)");
}

// The argument of TickEngine is what differs: a plain start ticks with false, a start with
// -windowed and no child frame with true.
TEST(EditorStartUp, AWindowedEditorWithoutAChildFrameTicksTheEngineAsInactive)
{
    EditorRun run;
    run.Append(kDefinitions, apptest::ExitAfterFramesHook(2));
    EXPECT_EQ(run.Run({"-windowed"}), 0);
    EXPECT_TRUE(ContainsInOrder(run.Transcript(), {"SKRSystem::TickEngine(true)", "SKRSystem::TickEngine(true)"}));
}

TEST(EditorStartUp, ConfigurationNameAndExtraScriptPackComeFromTheCommandLine)
{
    EditorRun run;
    run.Append(kDefinitions, apptest::ExitAfterFramesHook(1));
    // The name contains "]]", which would end a plain [[...]] string after "odd". The transcript
    // must therefore show it wrapped one level up, as [=[odd]]name.ini]=].
    EXPECT_EQ(run.Run({"-lscripts", "../data/LScriptsExtra.pak", "-cfg", "odd]]name.ini"}), 0);
    EXPECT_TRUE(ContainsInOrder(
        run.Transcript(), {"GFileManager::RegisterPacks(GFileMan, ../data/, lscripts*.pak, ../data/lscripts/)",
                           "GFileManager::RegisterPack(GFileMan, ../data/LScriptsExtra.pak, ../data/lscripts/, false)",
                           "GFileManager::RegisterPacks(GFileMan, ../data/, levels*.pak, ../data/levels/)",
                           "Script::DoString(CfgFile = [=[odd]]name.ini]=])"}));

    // As the last argument -lscripts has no path: no extra pack.
    EditorRun last;
    // A second tree keeps the first run's transcript and appended hook out of this check.
    last.Append(kDefinitions, apptest::ExitAfterFramesHook(1));
    EXPECT_EQ(last.Run({"-lscripts"}), 0);
    // These two assertions come first because the loop below only looks for something absent and
    // would pass on a missing or empty transcript.
    ASSERT_TRUE(last.Exists("transcript.txt"));
    ASSERT_TRUE(ContainsInOrder(last.Transcript(),
                                {"GFileManager::RegisterPacks(GFileMan, ../data/, lscripts*.pak, ../data/lscripts/)",
                                 "GFileManager::RegisterPacks(GFileMan, ../data/, levels*.pak, ../data/levels/)"}))
        << "the start-up registered its script packs";
    // The wildcard registration ends in "../data/lscripts/)", so the text with ", false" matches
    // only the single-pack call that an extra pack would cause.
    for (const auto& line : last.Transcript())
        EXPECT_EQ(line.find("../data/lscripts/, false"), std::string::npos) << line;
}

// Lua 5.1 refuses "[[" inside a level-0 long bracket: the name goes in at a level it cannot upset.
TEST(EditorStartUp, AConfigurationNameHoldingBracketsReachesLuaIntact)
{
    EditorRun run;
    run.Append(kDefinitions, apptest::ExitAfterFramesHook(1));
    // A plain name such as config.ini is wrapped as [[config.ini]], but "[[" in this one calls for
    // level 1. The name of the next run also holds "]=]", which would close a level 1 string
    // early, so level 1 will not do there.
    EXPECT_EQ(run.Run({"-cfg", "a[[b.ini"}), 0);
    EXPECT_TRUE(ContainsInOrder(run.Transcript(), {"Script::DoString(CfgFile = [=[a[[b.ini]=])"}));

    // The console loads it, and its Exit saves the settings under that very name.
    EXPECT_EQ(run.Run({"-dedicated", "-cfg", "a]=]b[[c.ini"}, "main:Esc"), 0);
    // The file can carry this exact name only if Lua received it whole, brackets included. A name
    // cut at "]=]" would have been saved as something else or failed to parse.
    EXPECT_TRUE(run.Exists("bin/a]=]b[[c.ini"));
    // The size is tested first, so the first entry is not read from an empty list.
    EXPECT_TRUE(run.Asked().size() == 1 && run.Asked()[0].rfind("loop\t", 0) == 0) << "no box, only the Exit key";
    EXPECT_FALSE(run.Exists("Logs/script_error.log"));
}

TEST(EditorScripts, AScriptRunsUnchangedThenTheProgramEndsWithSuccess)
{
    EditorRun run;
    // The chunk contains percent signs, which would be altered if the text passed through a
    // printf-style format on its way to Lua; intact, it sets x to "5%". The file written by Touch
    // shows that the chunk ran.
    EXPECT_EQ(run.Run({"-script", Touch("percent.txt") + " x = string.format('%d%%', 5)"}), 0);
    EXPECT_EQ(run.Read("percent.txt"), "ran");
    EXPECT_FALSE(run.Exists("Logs/script_error.log"));

    // The script lies next to the program and is named without a folder, so the relative name must
    // resolve against bin.
    run.Write("bin/job.lua", Touch("job.txt") + "\n");
    EXPECT_EQ(run.Run({"-scriptfile", "job.lua"}), 0);
    EXPECT_EQ(run.Read("job.txt"), "ran");
}

// Goes through the three answers of the error box, Ignore, Abort and Retry, and expects exit
// status 1 from each, so a caller can tell a failed script whichever button was chosen.
TEST(EditorScripts, AFailingScriptIsLoggedAndTheProgramEndsWithFailure)
{
    EditorRun run;
    // Ignore: the error is reported and the run still ends after the chunk, with a failure status.
    EXPECT_EQ(run.Run({"-script", "this is not Lua"}, "msgbox:IDIGNORE"), 1);
    const std::string log = run.Read("Logs/script_error.log");
    // Lua names a chunk given as text after the text itself, hence [string "..."], followed by the
    // line number. The leading ":\n" ties the message to the end of the heading line before it.
    EXPECT_NE(log.find(":\n[string \"this is not Lua\"]:1: "), std::string::npos) << log;

    // Abort ends the process at once, also with a failure status.
    run.Write("data/LScripts/Broken.lua", "local a = 1\nerror('stop here')\n");
    // The file is written under data/ but named with ../Data/, so it has to be found in spite of
    // the different case.
    EXPECT_EQ(run.Run({"-scriptfile", "../Data/LScripts/Broken.lua"}, "msgbox:IDABORT"), 1);
    // error() puts the position before its message, and the call stands on the second line of the
    // script, hence ":2:".
    EXPECT_NE(run.Read("Logs/script_error.log").find("../Data/LScripts/Broken.lua:2: stop here\n\n"),
              std::string::npos);

    // Retry launches the external editor (not installed here: nothing happens) and carries on.
    EXPECT_EQ(run.Run({"-scriptfile", "../Data/LScripts/Broken.lua"}, "msgbox:IDRETRY"), 1);
    // A script file that does not exist counts as a failed script too and gives the same status.
    EXPECT_EQ(run.Run({"-scriptfile", "missing.lua"}, "msgbox:IDIGNORE"), 1);
}

TEST(EditorScripts, PostMessageFromTheGameHandsControlBackToTheEditor)
{
    EditorRun run;
    // Frame 1 clears the transcript and posts 0 and 2, frame 3 defines the level and posts 1, and
    // frame 5 dumps and exits. The hook is written out here because ExitAfterFramesHook would
    // define ENGINE_OnTick as well, and the later definition would replace the other.
    // DumpTranscript may follow its user, as Lua looks up a global at the time of the call.
    run.Append(
        kDefinitions,
        "\nfunction ENGINE_OnTick(frame)\n"
        "    if frame == 1 then ENGINE_TranscriptClear(); EDITOR.PostMessage(0, 5); EDITOR.PostMessage(2, 5) end\n"
        "    if frame == 3 then Lev = {_Name = 'Arena'}; EDITOR.PostMessage(1, 5) end\n"
        "    if frame == 5 then DumpTranscript(); Exit() end\n"
        "end\n" +
            std::string("function DumpTranscript()\n"
                        "    local f = io.open(ENGINE_DiskPath('../transcript.txt'), 'w')\n"
                        "    for _, line in ipairs(ENGINE_Transcript()) do f:write(line, '\\n') end\n"
                        "    f:close()\n"
                        "end\n"));
    EXPECT_EQ(run.Run({}), 0);
    const auto lines = run.Transcript();
    ASSERT_GE(lines.size(), 3u);
    // The transcript was emptied in frame 1, so a reaction to the messages 0 and 2 would show up
    // here in place of the plain ticks.
    EXPECT_EQ(lines[0], "SKRSystem::TickEngine(false)") << "wParam 0 and 2 do nothing";
    EXPECT_EQ(lines[1], "SKRSystem::TickEngine(false)");
    // This line marks where the reaction to message 1 begins; how many ticks come before it is
    // left open.
    const auto start = std::find(lines.begin(), lines.end(), "RenderSettings.Flags(0x1000000)");
    ASSERT_NE(start, lines.end());
    std::vector<std::string> sequence(start, lines.end());
    // The length is checked before the resize, which would otherwise pad a short list with empty
    // strings and blur the failure.
    ASSERT_GE(sequence.size(), 10u);
    sequence.resize(10);
    // The frame time in brackets changes from run to run, so the line is cut down to its name
    // before the comparison.
    for (std::string& line : sequence)
        if (line.rfind("SKRSystem.LastFrameTime(", 0) == 0)
            line = "SKRSystem.LastFrameTime";
    // 'Arena' comes from Lev._Name as set by the hook, so the level the game has loaded is the one
    // loaded again. The order matters: state switch, loading screen, level, one short physics
    // tick, then play.
    EXPECT_EQ(sequence,
              (std::vector<std::string>{
                  "RenderSettings.Flags(0x1000000)", "SKRSystem::SwitchToState(2)", "World.MapName()",
                  "LoadingScreen::Activate(true, 0, , )", "Script::DoString(Game:LoadLevel('Arena'))",
                  "SKRSystem.LastFrameTime", "PhysicsEngine::Tick(0.001, false)", "Script::DoString(Game:OnPlay(true))",
                  "Script::DoString(Game:SwitchPlayerToPhysics(true))", "SKRSystem.LastFrameTime"}));
}

// Keeps a first editor alive on another thread while two more starts are tried in the same tree.
// They share its runtime folder, which is what brings the instance check into play.
TEST(EditorInstances, ASecondEditorIsRefusedButADedicatedServerIsNot)
{
    EditorRun run;
    // The first editor keeps running until the test's flag file appears.
    run.Append(kDefinitions,
               "\nfunction ENGINE_OnTick(frame)\n"
               "    if frame == 1 then local f = io.open(ENGINE_DiskPath('../first.txt'), 'w') f:close() end\n"
               "    if ENGINE_FileExists('../stop.txt') then Exit() end\n"
               "end\n");
    // Its run has a deadline of its own; the wait for its first frame ends with it at the latest.
    std::future<int> first = std::async(std::launch::async, [&run] { return run.Run({}); });
    // The timed wait doubles as the pause between looks at the file. If the first editor ends
    // early, the future becomes ready and the loop stops instead of spinning on.
    while (!run.Exists("first.txt") && first.wait_for(std::chrono::milliseconds(20)) == std::future_status::timeout)
    {
    }
    // The result is kept and checked after the stop file is written. An assertion here would leave
    // the test early, and the destructor of a future from std::async would block until the first
    // run had timed out.
    const bool running = run.Exists("first.txt");
    if (running)
    {
        // The refusal shows in two ways, exit status 1 and a script that left no file.
        EXPECT_EQ(run.Run({"-script", Touch("second.txt")}), 1);
        EXPECT_FALSE(run.Exists("second.txt")) << "a refused start runs no script";
        // The same start with -dedicated succeeds while the first editor still runs.
        EXPECT_EQ(run.Run({"-dedicated", "-script", Touch("dedicated.txt")}), 0);
        EXPECT_TRUE(run.Exists("dedicated.txt"));
    }

    // Written whether or not the first editor was seen running, so that get() below does not have
    // to wait for the time-out.
    run.Write("stop.txt", "");
    EXPECT_TRUE(running) << "the first editor ticked its engine";
    EXPECT_EQ(first.get(), 0) << "the first editor ended cleanly once told to";
}

// The single-instance guard wherever the user's runtime folder is: through a symbolically linked
// XDG_RUNTIME_DIR, and without one in the temporary folder, where a fallback folder that is not the
// user's own is passed over for a private one.
struct RuntimeCase
{
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores, as GoogleTest requires.
    const char* name;
    // Called before the first start; it may create files and links in the tree and change the
    // environment of the runs that follow.
    std::function<void(EditorRun&)> prepare;
    bool fallback = false; // the lock files go to a new private folder, tmp/vexedit-<uid>-1
};

// GoogleTest finds this through the argument's namespace and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const RuntimeCase& c, std::ostream* out)
{
    *out << c.name;
}

class InstanceGuard : public ::testing::TestWithParam<RuntimeCase>
{
};

// The program runs under the same user as the test, so both arrive at the same folder name; for
// user id 1000 it is vexedit-1000.
const std::string kUserFolder = "vexedit-" + std::to_string(getuid());

// For each runtime folder set-up, one editor is held open while a second is tried, then told to
// stop. The fallback cases also examine the folder that was made for the lock files.
TEST_P(InstanceGuard, RefusesASecondEditor)
{
    EditorRun run;
    // Must come before Start, since the environment is put together when the program is launched.
    GetParam().prepare(run);
    run.Append(kDefinitions,
               "\nfunction ENGINE_OnTick(frame)\n"
               "    if frame == 1 then local f = io.open(ENGINE_DiskPath('../first.txt'), 'w') f:close() end\n"
               "    if ENGINE_FileExists('../stop.txt') then Exit() end\n"
               "end\n");
    // Start leaves Run free for the second editor. If an assertion fails from here on, the
    // destructor of the run kills the first one.
    ASSERT_TRUE(run.Start({}));
    ASSERT_TRUE(run.WaitForFile("first.txt"));

    EXPECT_EQ(run.Run({"-script", Touch("second.txt")}), 1);
    EXPECT_FALSE(run.Exists("second.txt")) << "a refused start runs no script";
    // The last record belongs to the refused start, the latest run to ask anything.
    EXPECT_NE(run.Asked().back().find("msgbox\t"), std::string::npos) << "the box says another copy runs";

    run.Write("stop.txt", "");
    // Status 0 shows that the first editor was not disturbed by the refused one and left through
    // Exit.
    EXPECT_EQ(run.Wait(), 0);
    if (GetParam().fallback)
    {
        const auto folder = run.Root() / "tmp" / (kUserFolder + "-1");
        // symlink_status does not follow links, so a link that leads to a folder would fail here;
        // it has to be a real folder.
        ASSERT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(folder))) << folder;
        // The mask leaves the nine permission bits, which must equal 0700: all rights for the
        // owner, none for group or others.
        EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_all)
            << "private to the user";
    }
}

INSTANTIATE_TEST_SUITE_P(
    RuntimeFolders, InstanceGuard,
    ::testing::Values(RuntimeCase{"SymbolicallyLinkedRuntimeFolder",
                                  [](EditorRun& run)
                                  {
                                      // The link leads to the run folder the constructor made, so
                                      // both editors reach their lock files by way of the link.
                                      std::filesystem::create_directory_symlink(run.Root() / "run",
                                                                                run.Root() / "run-link");
                                      // Replaces the entry that Spawn sets for each run.
                                      run.AddEnvironment("XDG_RUNTIME_DIR=" + (run.Root() / "run-link").string());
                                  }},
                      RuntimeCase{"FallbackTakenByAFile",
                                  [](EditorRun& run)
                                  {
                                      // An empty file takes the name the fallback folder would
                                      // have. With user id 1000, tmp/vexedit-1000 is a file, so
                                      // the locks must go to tmp/vexedit-1000-1.
                                      run.Write("tmp/" + kUserFolder, "");
                                      // Without '=' the variable is left out altogether, which
                                      // sends the program to the temporary folder.
                                      run.AddEnvironment("XDG_RUNTIME_DIR");
                                      // Pointing TMPDIR into the tree keeps the test out of the
                                      // real temporary folder and lets it inspect the result.
                                      run.AddEnvironment("TMPDIR=" + (run.Root() / "tmp").string());
                                  },
                                  true},
                      RuntimeCase{"FallbackIsALinkToAnotherFolder",
                                  [](EditorRun& run)
                                  {
                                      run.Write("elsewhere/keep", "");
                                      // Making a link does not create the folder it goes into, so
                                      // tmp has to exist first.
                                      std::filesystem::create_directories(run.Root() / "tmp");
                                      // Here the taken name does lead to a folder, but through a
                                      // link, and that must be passed over just like the plain
                                      // file.
                                      std::filesystem::create_directory_symlink(run.Root() / "elsewhere",
                                                                                run.Root() / "tmp" / kUserFolder);
                                      run.AddEnvironment("XDG_RUNTIME_DIR");
                                      run.AddEnvironment("TMPDIR=" + (run.Root() / "tmp").string());
                                  },
                                  true}),
    [](const ::testing::TestParamInfo<RuntimeCase>& info) { return std::string(info.param.name); });

// Where no guard can be had, the editor says so, naming the folder and why, and starts all the same.
TEST(EditorInstances, WithoutAGuardTheStartUpSaysWhyAndGoesOn)
{
    EditorRun run;
    run.AddEnvironment("XDG_RUNTIME_DIR");
    // This folder is never made, so no lock folder can be created inside it.
    run.AddEnvironment("TMPDIR=" + (run.Root() / "missing").string());
    EXPECT_EQ(run.Run({"-script", Touch("ran.txt")}), 0);
    EXPECT_TRUE(run.Exists("ran.txt"));
    // The message names the first choice, without the "-1" ending, and closes with the system's
    // text for a missing path.
    const std::string expected = "no guard against a second copy: " + (run.Root() / "missing" / kUserFolder).string() +
                                 ": No such file or directory\n";
    // Searched for within the whole output, so other messages on standard error do not matter.
    EXPECT_NE(run.Stderr().find(expected), std::string::npos) << run.Stderr();
}

} // namespace
