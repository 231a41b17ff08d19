// The editor's Lua functions: error reports with the log, the box and the text editor's command
// line; message boxes; the end of the program; file runs; messages to the main window.
#include "app/ScriptFunctions.h"
#include "app/VexEditorApp.h"
#include "engine/Engine.h"
#include "platform/framework/Afx.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserInteraction.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// One row of the table below: a Lua error message and what the parser and the command line builder
// must make of it.
struct PositionCase
{
    const char* message;
    // Expected return value of the parser; the rows with false expect file and line to stay empty.
    bool found;
    // True when the message names a chunk of text, as in [string "..."], which has no file to
    // open; those rows expect an empty command line.
    bool stringChunk;
    const char* file;
    const char* line;
    const char* commandLine; // empty: nothing is launched
};

// GoogleTest finds this by argument-dependent lookup, so it has to share the namespace of
// PositionCase. A failing row is then named by its message instead of by its raw bytes.
void PrintTo(const PositionCase& c, std::ostream* os)
{
    *os << '"' << c.message << '"';
}

class ScriptErrorPositionTest : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P(ScriptErrorPositionTest, MessageGivesFileLineAndTheEditorsCommandLine)
{
    const PositionCase& c = GetParam();
    ScriptErrorPosition position;
    EXPECT_EQ(ParseScriptErrorPosition(c.message, &position), c.found);
    EXPECT_EQ(position.stringChunk, c.stringChunk);
    EXPECT_EQ(position.file, c.file);
    EXPECT_EQ(position.line, c.line);
    // The builder is given the raw message, not the position parsed above, so it has to reach the
    // same file and line by itself.
    EXPECT_EQ(ScriptEditorCommandLine(c.message), c.commandLine);
    // Launched, the line splits into the editor, the file and the line.
    if (*c.commandLine)
    {
        // Splitting undoes the quoting, so the file must come back exactly as the message had it,
        // spaces, quotes and backslashes included.
        EXPECT_EQ(plat::SplitCommandLine(c.commandLine),
                  (std::vector<std::string>{"wscite/scite.exe", std::string("-open:") + c.file,
                                            std::string("-goto:") + c.line}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ScriptErrorPositionTest,
    ::testing::Values(
        PositionCase{"../Data/LScripts/Game/Game.lua:3: attempt to call nil", true, false,
                     "../Data/LScripts/Game/Game.lua", "3",
                     "wscite/scite.exe \"-open:../Data/LScripts/Game/Game.lua\" -goto:3"},
        PositionCase{"a.lua:1234: boom", true, false, "a.lua", "1234", "wscite/scite.exe \"-open:a.lua\" -goto:1234"},
        PositionCase{"[string \"x = = 1\"]:1: unexpected symbol near '='", true, true, "[string \"x = = 1\"]", "1", ""},
        PositionCase{"[string \"error('a:1:b')\"]:7: a:1:b", true, true, "[string \"error('a:1:b')\"]", "7", ""},
        PositionCase{"a.lua:10: b.lua:3: boom", true, false, "a.lua", "10",
                     "wscite/scite.exe \"-open:a.lua\" -goto:10"},
        PositionCase{"C:\\game\\x.lua:5: oops", true, false, "C:\\game\\x.lua", "5",
                     "wscite/scite.exe \"-open:C:\\game\\x.lua\" -goto:5"},
        PositionCase{"...ta/LScripts/Main/Cfg.lua:42: bad", true, false, "...ta/LScripts/Main/Cfg.lua", "42",
                     "wscite/scite.exe \"-open:...ta/LScripts/Main/Cfg.lua\" -goto:42"},
        // A quote in the file's name, and a backslash before it, stay inside the one argument.
        PositionCase{"my \"best\\\".lua:9: x", true, false, "my \"best\\\".lua", "9",
                     "wscite/scite.exe \"-open:my \\\"best\\\\\\\".lua\" -goto:9"},
        PositionCase{"no position at all", false, false, "", "", ""},
        PositionCase{":3: starts with a colon", false, false, "", "", ""},
        PositionCase{"x.lua:abc: not a line", false, false, "", "", ""}, PositionCase{"", false, false, "", "", ""}));

// Message boxes are answered from a queue, in the order they open, so a test pushes its answers
// before it runs the script and reads the recorded boxes afterwards.
class ScriptFunctionsTest : public apptest::EditorFixture
{
};
using apptest::PumpMessages;
using apptest::RecordingWindow;

TEST_F(ScriptFunctionsTest, AlertLogsTheMessageAndShowsTheScriptErrorBox)
{
    plat::interaction::PushMessageBoxAnswer(IDIGNORE);
    EXPECT_FALSE(GScript->DoText("error('boom')"));

    const std::string log = ReadFile("../Logs/script_error.log");
    // The search starts at the colon and line break before the message, so whatever precedes them
    // in the log entry is left unchecked.
    EXPECT_NE(log.find(":\n[string \"error('boom')\"]:1: boom\n\n"), std::string::npos) << log;
    const auto records = plat::interaction::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Script Error");
    EXPECT_EQ(records[0].text, "[string \"error('boom')\"]:1: boom\n\n Press \"Retry\" to Debug.");
    EXPECT_EQ(records[0].flags, UINT(MB_ABORTRETRYIGNORE | MB_ICONERROR));
    EXPECT_TRUE(Launches().empty());
}

TEST_F(ScriptFunctionsTest, RetryOpensTheFileAtItsLineAndAStringChunkOpensNothing)
{
    WriteFile("bad.lua", "x = 1\ny = = 2\n");
    // One answer for each of the two failing calls. Both are Retry, yet one launch is expected,
    // since the string chunk gives an empty command line.
    plat::interaction::PushMessageBoxAnswer(IDRETRY);
    plat::interaction::PushMessageBoxAnswer(IDRETRY);
    EXPECT_FALSE(GScript->DoFile("bad.lua", true));
    EXPECT_FALSE(GScript->DoText("error('boom')"));
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].commandLine, "wscite/scite.exe \"-open:bad.lua\" -goto:2");
}

TEST_F(ScriptFunctionsTest, AbortEndsTheProcessAtOnceWithAFailureStatus)
{
    plat::interaction::PushMessageBoxAnswer(IDABORT);
    // EXPECT_EXIT runs the statement in a child process, so Abort ends that child and not the test
    // program.
    EXPECT_EXIT(GScript->DoText("error('boom')"), ::testing::ExitedWithCode(1), "");
}

TEST_F(ScriptFunctionsTest, MissingArgumentsReadAsEmptyText)
{
    // The answers follow the calls in the script: _ALERT, the two MsgBox calls, then DoFile. The
    // console calls open no box, which makes four records.
    plat::interaction::PushMessageBoxAnswer(IDIGNORE);
    plat::interaction::PushMessageBoxAnswer(IDOK);
    plat::interaction::PushMessageBoxAnswer(IDOK);
    plat::interaction::PushMessageBoxAnswer(IDIGNORE);
    EXPECT_TRUE(
        GScript->DoText("_ALERT() MsgBox() MsgBox(5) DoFile(nil) DSConsole_AddMessage(nil) DSConsole_SetCurrText()"));
    const auto records = plat::interaction::Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].text, "\n\n Press \"Retry\" to Debug.");
    EXPECT_EQ(records[1].caption, "Script Message");
    EXPECT_EQ(records[1].text, "");
    EXPECT_EQ(records[1].flags, 0x52040u);
    EXPECT_EQ(records[2].text, "") << "a number is not a string";
    EXPECT_EQ(records[3].caption, "Script Error") << "DoFile of no name reports the missing file";
}

TEST_F(ScriptFunctionsTest, MsgBoxResetsTheFrameClock)
{
    StartEngine();
    // The stored time is 0 and the clock moves on by 5000, so the two values can agree only if the
    // stored one is written while the script runs.
    GEngine->m_LastFrameTime.SetSilently(0);
    plat::Clock::Advance(5000);
    EXPECT_TRUE(GScript->DoText("MsgBox('hello')"));
    EXPECT_EQ(DWORD(GEngine->m_LastFrameTime), timeGetTime());
}

TEST_F(ScriptFunctionsTest, PostMessageAndExitReachTheMainWindow)
{
    RecordingWindow main;
    theApp.m_pMainWnd = &main;
    EXPECT_TRUE(GScript->DoText("EDITOR.PostMessage(1, 7) EDITOR.PostMessage() Exit()"));
    // These calls must succeed but send nothing: the list below holds only messages from the line
    // before.
    EXPECT_TRUE(GScript->DoText("EDITOR.OnMsg('x') EDITOR.AddObjectTemplate(1, 2) EDITOR.OutputText('y')"));
    // Posted messages wait in the queue, so nothing can be read from the window until they are
    // pumped.
    PumpMessages();
    // The window is a local object, so the application must drop its pointer before the test
    // returns.
    theApp.m_pMainWnd = nullptr;
    // Each text is the message number and its two parameters. Missing arguments arrive as 0 0, and
    // 0x10 is WM_CLOSE, which Exit sends.
    EXPECT_EQ(main.Seen(), (std::vector<std::string>{"0x89fb 1 7", "0x89fb 0 0", "0x10 0 0"}));
}

TEST_F(ScriptFunctionsTest, DoFileRunsTheFileThroughTheScript)
{
    // The script counts its own runs, so a value of 1 shows that it ran, and ran once.
    WriteFile("inc.lua", "Included = (Included or 0) + 1");
    EXPECT_TRUE(GScript->DoText("DoFile('inc.lua') DoFile('missing.lua', false)"));
    EXPECT_EQ(GScript->Globals()["Included"].GetInt(), 1);
}

TEST_F(ScriptFunctionsTest, ConsoleFunctionsDoNothingInEditorMode)
{
    // theApp outlives a single test, so the mode is set here and not taken for granted.
    theApp.m_bDedicated = false;
    EXPECT_TRUE(GScript->DoText("DSConsole_AddMessage('^1hello') DSConsole_SetCurrText('say hi')"));
    EXPECT_TRUE(plat::interaction::Records().empty());
}

} // namespace
