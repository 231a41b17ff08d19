// The dedicated-server console as a user runs it: the real vexedit with -dedicated (and -start) on
// a copy of the bundled data with a Cfg file of the test's, driven by main-loop input, checked
// through the engine's transcript, what it asked, the windows it left and the saved Cfg.
#include "tests/app/EditorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using apptest::ContainsInOrder;
using apptest::EditorRun;
using Strings = std::vector<std::string>;

// The Cfg file the program loads (bin/config.ini) and the levels of its map lists.
void PrepareServer(EditorRun& run, const std::string& cfg)
{
    run.Write("bin/config.ini", cfg);
    run.Write("data/Levels/A/Level.lua", "return {}\n");
    run.Write("data/Levels/B/Level.lua", "return {}\n");
    run.AddEnvironment("VEXEDIT_HOST_ADDRESSES=10.0.0.5,192.168.7.20");
    // Definitions.lua runs again with every start: the game's first frame sends a console message,
    // and every frame leaves the transcript for the test.
    run.Append("data/LScripts/Main/Definitions.lua",
               "\nfunction ENGINE_OnTick(frame)\n"
               "    if frame == 1 then DSConsole_AddMessage('a\\nb') end\n"
               "    local f = io.open(ENGINE_DiskPath('../transcript.txt'), 'w')\n"
               "    for _, line in ipairs(ENGINE_Transcript()) do f:write(line, '\\n') end\n"
               "    f:close()\n"
               "end\n");
}

// The console page, reached from the Start button, with the caret in its command line. Each step is
// its own entry, played once the console has drawn what the step before changed, as a user sees it.
constexpr const char* kToCommandLine = "main:Tab Tab; main:Ctrl+Tab Ctrl+Tab Ctrl+Tab Right; main:Tab";

Strings Boxes(const Strings& asked)
{
    Strings texts;
    for (const std::string& line : asked)
        if (line.rfind("msgbox\t", 0) == 0)
        {
            const size_t text = line.find('\t', 7) + 1;
            texts.push_back(line.substr(text, line.find('\t', text) - text));
        }
    return texts;
}

// A window whose line (indentation aside) begins with `line`.
bool HasWindow(const Strings& windows, const std::string& line)
{
    return std::any_of(windows.begin(), windows.end(),
                       [&](const std::string& w)
                       {
                           const size_t at = w.find_first_not_of(' ');
                           return at != std::string::npos && w.compare(at, line.size(), line) == 0;
                       });
}

TEST(DedicatedServerRun, AnInvalidValueShowsItsMessageAndStartsNothing)
{
    EditorRun run;
    PrepareServer(run, "Cfg.ServerPort = 0\nCfg.ServerMapsFFA = {'A', 'B'}\n");
    EXPECT_EQ(run.Run({"-dedicated", "-start"}, "main:Esc"), 0);
    // Start refused; Exit saves what it can read, showing the message once more.
    EXPECT_EQ(Boxes(run.Asked()),
              (Strings{"Enter an integer between 1 and 65535.", "Enter an integer between 1 and 65535."}));
    EXPECT_EQ(run.Read("Logs/engine.log").find("Engine: started"), std::string::npos);
    EXPECT_FALSE(run.Exists("transcript.txt")) << "no engine frame ran";
}

TEST(DedicatedServerRun, StartWritesTheSettingsStartsTheServerAndPassesConsoleCommands)
{
    EditorRun run;
    PrepareServer(run, "Cfg.ServerName = 'Night \"Owl\"'\nCfg.ServerPort = 3455\nCfg.PublicServer = false\n"
                       "Cfg.ServerMapsFFA = {'A', 'B'}\n");
    EXPECT_EQ(run.Run({"-dedicated", "-start"}, std::string(kToCommandLine) + "; main:\"status 50%\" Enter; main:Esc"),
              0);
    EXPECT_EQ(Boxes(run.Asked()), Strings{});
    EXPECT_TRUE(ContainsInOrder(run.Transcript(), {"Script::DoString(Cfg.ServerName     = \"Night \\\"Owl\\\"\")",
                                                   "Script::DoString(Cfg.ServerPassword = \"\")",
                                                   "Script::DoString(Cfg.MaxPlayers     = 8)",
                                                   "Script::DoString(Cfg.MaxSpectators  = 2)",
                                                   "Script::DoString(Cfg.ServerPort     = 3455)",
                                                   "Script::DoString(Cfg.PublicServer = false)",
                                                   "Script::DoString(Cfg.ServerFPS     = 45)",
                                                   "Script::DoString(Cfg.LimitServerFPS = false)",
                                                   "Script::DoString(Cfg.ServerFPS     = 45)",
                                                   "Script::DoString(Cfg.FragLimit         = 20)",
                                                   "Script::DoString(Cfg.ClientConsoleLockdown = false)",
                                                   "Script::DoString(Cfg.ServerMapsFFA= {'A','B',})",
                                                   "Script::DoString(Cfg.ServerMaps = {'A','B',})",
                                                   "Script::DoString(Cfg.GameMode     = \"Free For All\")",
                                                   "Script::DoString(Cfg.UserMapChange         = true)",
                                                   "Script::DoString(Cfg.UserStartupWeapon     = false)",
                                                   "Script::DoString(Cfg:Save())",
                                                   "Script::Release()",
                                                   "Script::Init()",
                                                   "SKRSystem::Initialize(instance, +dedicatedserver +map A +port 3455 "
                                                   "+private +interface 10.0.0.5 -game editorgame)",
                                                   "Script::DoString(Game_BackupServerSettings())",
                                                   "Script::DoString(VexMenu.mapsOnServer = {'A','B',})",
                                                   "Script::Call(Hud_OnConsoleCommand, %s, status 50%)"}));
    const Strings windows = run.WindowTexts();
    // The game's answer to the command may wait for the log's timer: the user's caret is in the text.
    EXPECT_TRUE(HasWindow(windows, "Edit 1198 a\\r\\nb\\r\\n")) << "the message's line feed made CR LF";
    EXPECT_TRUE(HasWindow(windows, "Edit 1215 status 50%")) << "the command line keeps its text";
    EXPECT_TRUE(HasWindow(windows, "Button 1191 Stop"));
    // Exit saved the settings; the name with its quotes survives the file.
    EXPECT_NE(run.Read("bin/config.ini").find("Cfg.ServerName = \"Night \\\"Owl\\\"\""), std::string::npos)
        << run.Read("bin/config.ini");
}

TEST(DedicatedServerRun, ACommandBeforeTheStartIsRefusedAndASavedNameComesBackIntact)
{
    EditorRun run;
    PrepareServer(run, "Cfg.ServerName = ''\nCfg.ServerMapsFFA = {'A'}\n");
    // A name is typed into the first page's first field, saved by Exit, and read back by the next run.
    // The keys come in one go, typed ahead of the console: each follows the focus the keys before it
    // moved (Ctrl+Tab to the tabs, Left to the first page, the text into its first field).
    EXPECT_EQ(run.Run({"-dedicated"}, "main:Tab Tab Ctrl+Tab Left \"It's \\ours\"; main:Esc"), 0);
    EXPECT_NE(run.Read("bin/config.ini").find("Cfg.ServerName = \"It's \\\\ours\""), std::string::npos)
        << run.Read("bin/config.ini");
    run.Write("records.txt", "");
    EXPECT_EQ(run.Run({"-dedicated"}, std::string(kToCommandLine) + "; main:\"hello\" Enter; msgbox:IDOK; main:Esc"),
              0);
    EXPECT_EQ(Boxes(run.Asked()), Strings{"Server is not started!"});
    EXPECT_TRUE(HasWindow(run.WindowTexts(), "Edit 1215 hello"));
    EXPECT_TRUE(HasWindow(run.WindowTexts(), "Edit 1192 It's \\\\ours"));
    EXPECT_EQ(run.Read("Logs/engine.log").find("Engine: started"), std::string::npos);
}

// A level folder's name reaches the engine as the map and nothing else: one with white space goes
// in double quotes, which the engine reads as one word, so "+private" in a name turns nothing on. A
// name that quotes cannot carry is not offered, and the log says which folder and why.
TEST(DedicatedServerRun, AMapNameIsOneWordOfTheEngineCommandLine)
{
    EditorRun run;
    PrepareServer(run, "Cfg.ServerPort = 3455\nCfg.PublicServer = true\n"
                       "Cfg.ServerMapsFFA = {'Evil +private +port 1', 'Bad\"Quote', 'A'}\n");
    for (const char* level : {"Evil +private +port 1", "Bad\"Quote", "Line\nBreak"})
        run.Write(std::string("data/Levels/") + level + "/Level.lua", "return {}\n");
    // The first frame ends the run (after PrepareServer's hook has left the transcript).
    run.Append("data/LScripts/Main/Definitions.lua", "\nlocal OnTick = ENGINE_OnTick\n"
                                                     "function ENGINE_OnTick(frame) OnTick(frame) Exit() end\n");
    EXPECT_EQ(run.Run({"-dedicated", "-start"}), 0);
    EXPECT_TRUE(
        ContainsInOrder(run.Transcript(), {"Script::DoString(Cfg.ServerMapsFFA= {'Evil +private +port 1','A',})",
                                           "SKRSystem::Initialize(instance, +dedicatedserver +map \"Evil "
                                           "+private +port 1\" +port 3455 +interface 10.0.0.5 -game "
                                           "editorgame)"}));
    const std::string log = run.Read("Logs/engine.log");
    EXPECT_NE(log.find("ENGINE_OnStart(true, Evil +private +port 1, 3455)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Maps: level folder \"Bad\"Quote\" is not offered: its name holds a double quote\n"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Maps: level folder \"Line\\x0ABreak\" is not offered: its name holds a control character\n"),
              std::string::npos)
        << log;
}

} // namespace
