// How a run of the real vexedit ends: a Script Error box answered Abort at any point of start-up or
// of the server console's life, a script's os.exit, and what a headless run reports on its way out.
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "tests/app/EditorRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{

using apptest::EditorRun;
using Strings = std::vector<std::string>;

// The sanitizers report a fault on standard error (and may still end the run with an ordinary
// status), so a clean end is the status and nothing of theirs there.
::testing::AssertionResult EndedCleanly(const EditorRun& run)
{
    const std::string err = run.Stderr();
    for (const char* fault : {"Sanitizer", "runtime error:", "platform deadlock"})
        if (err.find(fault) != std::string::npos)
            return ::testing::AssertionFailure() << "the run reported \"" << fault << "\":\n" << err;
    return ::testing::AssertionSuccess();
}

// The answers the runs gave to Script Error boxes.
Strings ScriptErrorAnswers(const Strings& asked)
{
    Strings answers;
    for (const std::string& line : asked)
        if (line.rfind("msgbox\tScript Error\t", 0) == 0)
            answers.push_back(line.substr(line.rfind('\t') + 1));
    return answers;
}

// A console that can start a server on level A.
void PrepareServer(EditorRun& run)
{
    run.Write("bin/config.ini", "Cfg.ServerMapsFFA = {'A'}\n");
    run.Write("data/Levels/A/Level.lua", "return {}\n");
}

struct AbortCase
{
    const char* name;
    std::function<void(EditorRun&)> prepare;
    Strings args;
    const char* answers;
};

void PrintTo(const AbortCase& c, std::ostream* out)
{
    *out << c.name;
}

class AbortedRun : public ::testing::TestWithParam<AbortCase>
{
};

// Abort is the Script Error box's default button, so a headless run with nothing queued takes it.
TEST_P(AbortedRun, EndsAtOnceWithAFailureStatusAndNoFault)
{
    const AbortCase& c = GetParam();
    EditorRun run;
    if (c.prepare)
        c.prepare(run);
    EXPECT_EQ(run.Run(c.args, c.answers), 1);
    EXPECT_TRUE(EndedCleanly(run));
    EXPECT_EQ(ScriptErrorAnswers(run.Asked()), Strings{"3"}) << "one box, answered Abort (IDABORT)";
}

const std::string kLongName(5000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Boxes, AbortedRun,
    ::testing::Values(
        // The console's Exit saves the settings into a file that cannot be written.
        AbortCase{"ExitSavesIntoAFolder",
                  [](EditorRun& run) { run.Write("cfgdir/keep", ""); },
                  {"-dedicated", "-cfg", "../cfgdir"},
                  "main:Esc"},
        AbortCase{"ExitSavesUnderAMissingFolder", nullptr, {"-dedicated", "-cfg", "a\\b.ini"}, "main:Esc"},
        AbortCase{"ExitSavesUnderAVeryLongName", nullptr, {"-dedicated", "-cfg", kLongName}, "main:Esc"},
        // Start runs a broken loader while the console is up.
        AbortCase{"StartRunsABrokenLoader",
                  [](EditorRun& run)
                  {
                      PrepareServer(run);
                      run.Write("data/LScripts/Loader.lua", "this is not Lua\n");
                  },
                  {"-dedicated", "-start"},
                  ""},
        // Start-up scripts fail before the console or the main frame exist.
        AbortCase{"ConsoleStartUpScriptFails",
                  [](EditorRun& run) { run.Append("data/LScripts/Main/Definitions.lua", "\nerror('boom')\n"); },
                  {"-dedicated"},
                  ""},
        AbortCase{"EditorStartUpScriptFails",
                  [](EditorRun& run) { run.Append("data/LScripts/Main/Definitions.lua", "\nerror('boom')\n"); },
                  {},
                  ""}),
    [](const ::testing::TestParamInfo<AbortCase>& info) { return std::string(info.param.name); });

TEST(ProgramEnd, OsExitFromARunningServerEndsWithItsStatusAndNoFault)
{
    EditorRun run;
    PrepareServer(run);
    run.Append("data/LScripts/Main/Definitions.lua",
               "\nfunction ENGINE_OnTick(frame) if frame == 2 then os.exit(3) end end\n");
    EXPECT_EQ(run.Run({"-dedicated", "-start"}), 3);
    EXPECT_TRUE(EndedCleanly(run));
    EXPECT_NE(run.Read("Logs/engine.log").find("Engine: started as a dedicated server on map A"), std::string::npos);
}

// SIGTERM and SIGINT end a run the way closing its main window does: the console's Exit saves the
// settings, the editor's frame writes the registry; status 0. A headless console is a server: it
// runs, with nothing queued, until it is told to stop.
struct SignalCase
{
    const char* name;
    Strings args;
    int signal;
    const char* ready; // the file that shows the run is up
    const char* answers;
};

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

class SignalledRun : public ::testing::TestWithParam<SignalCase>
{
};

TEST_P(SignalledRun, EndsAsClosingItsMainWindowDoes)
{
    const SignalCase& c = GetParam();
    EditorRun run;
    run.AddEnvironment("VEXEDIT_REPORT_DEADLOCKS"); // the server waits as it would for a user
    PrepareServer(run);
    run.Write("bin/config.ini", "Cfg.ServerMapsFFA = {'A'}\nCfg.FragLimit = 17\n");
    run.Append("data/LScripts/Main/Definitions.lua",
               "\nfunction ENGINE_OnTick(frame)\n"
               "    if frame == 1 then local f = io.open(ENGINE_DiskPath('../ready.txt'), 'w') f:close() end\n"
               "end\n");
    ASSERT_TRUE(run.Start(c.args, c.answers));
    ASSERT_TRUE(run.WaitForFile(c.ready)) << run.Stderr();
    run.Signal(c.signal);
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_TRUE(EndedCleanly(run));
    const bool console = c.args.size() && c.args[0] == "-dedicated";
    if (console)
    {
        EXPECT_NE(run.Read("bin/config.ini").find("Cfg.FragLimit = 17"), std::string::npos) << "saved on the way out";
        EXPECT_NE(run.Read("bin/config.ini").find("Cfg.ServerPort = "), std::string::npos)
            << run.Read("bin/config.ini");
    }
    else
    {
        EXPECT_NE(run.Read("config/vexedit/registry").find("V 4 DisabledAudio %00%00%00%00"), std::string::npos)
            << "the frame closed";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledRun,
                         ::testing::Values(
                             // The main loop's input shows the console is up; then nothing is queued at all.
                             SignalCase{"IdleHeadlessConsole", {"-dedicated"}, SIGTERM, "records.txt", "main:Tab"},
                             SignalCase{"HeadlessServer", {"-dedicated", "-start"}, SIGINT, "ready.txt", ""},
                             SignalCase{"Editor", {}, SIGTERM, "ready.txt", ""}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// Headless, nobody sees a message box: one that finds no queued answer also writes its caption, its
// text and the answer it took to standard error, so a failed run says why.
TEST(ProgramEnd, AHeadlessBoxWithNoAnswerQueuedWritesItsMessageToStandardError)
{
    struct Case
    {
        Strings args;
        std::string said;
    };
    const Case cases[] = {
        {{"-script", "error('boom')"},
         "Script Error: [string \"error('boom')\"]:1: boom\n\n Press \"Retry\" to Debug.\n"
         "-> IDABORT (the default: no display, no queued answer)\n"},
        {{"-scriptfile", "/missing.lua"}, "Script Error: cannot open /missing.lua\n"},
    };
    for (const Case& c : cases)
    {
        EditorRun run;
        EXPECT_EQ(run.Run(c.args), 1);
        EXPECT_NE(run.Stderr().find(c.said), std::string::npos) << run.Stderr();
        EXPECT_TRUE(EndedCleanly(run));
        // An answer queued for the box is the script's business: nothing is written.
        EXPECT_EQ(run.Run(c.args, "msgbox:IDIGNORE"), 1);
        EXPECT_EQ(run.Stderr().find("Script Error"), std::string::npos) << run.Stderr();
    }
}

// The pixels of a PNG file, 0xRRGGBB each, row by row; empty when it cannot be read.
std::vector<uint32_t> PngPixels(const std::string& path, int* width)
{
    std::vector<uint32_t> pixels;
    HBITMAP image = plat::LoadPngForTests(path);
    DIBSECTION dib = {};
    if (!image || GetObject(image, sizeof dib, &dib) != sizeof dib)
        return pixels;
    *width = dib.dsBm.bmWidth;
    const auto* bits = static_cast<const uint32_t*>(dib.dsBm.bmBits);
    for (long i = 0; i < long(dib.dsBm.bmWidth) * dib.dsBm.bmHeight; ++i)
        pixels.push_back(bits[i] & 0xFFFFFF);
    DeleteObject(image);
    return pixels;
}

// VEXEDIT_SCREENSHOT shows the screen as the run last had it idle, before its windows went.
TEST(ProgramEnd, TheScreenshotShowsTheScreenAsItStoodAtTheLastIdleMoment)
{
    EditorRun run;
    run.AddEnvironment("VEXEDIT_SCREENSHOT=" + (run.Root() / "console.png").string());
    EXPECT_EQ(run.Run({"-dedicated"}, "main:Esc"), 0);
    int width = 0;
    std::vector<uint32_t> pixels = PngPixels((run.Root() / "console.png").string(), &width);
    ASSERT_FALSE(pixels.empty());
    std::sort(pixels.begin(), pixels.end());
    EXPECT_GT(std::unique(pixels.begin(), pixels.end()) - pixels.begin(), 10)
        << "the console with its banner, not the bare desktop";

    // The editor's engine window covers the screen with its frames.
    EditorRun editor;
    editor.AddEnvironment("VEXEDIT_SCREENSHOT=" + (editor.Root() / "editor.png").string());
    editor.Append("data/LScripts/Main/Definitions.lua", apptest::ExitAfterFramesHook(3));
    EXPECT_EQ(editor.Run({}), 0);
    pixels = PngPixels((editor.Root() / "editor.png").string(), &width);
    ASSERT_FALSE(pixels.empty());
    const size_t centre = pixels.size() / 2 + size_t(width) / 2;
    EXPECT_EQ(pixels[centre], 0x182840u) << "the engine's clear colour, RGB(24, 40, 64)";
}

// Windowed, the screenshot shows the frame as the desktop does: its MDI client in the
// application-workspace colour, painted before the run's keys (File > Exit) are played.
TEST(ProgramEnd, TheWindowedScreenshotShowsTheMdiClientPainted)
{
    EditorRun run;
    run.AddEnvironment("VEXEDIT_SCREENSHOT=" + (run.Root() / "windowed.png").string());
    EXPECT_EQ(run.Run({"-windowed"}, "main:Alt+F x"), 0) << run.Stderr();
    int width = 0;
    const std::vector<uint32_t> pixels = PngPixels((run.Root() / "windowed.png").string(), &width);
    ASSERT_FALSE(pixels.empty());
    for (auto [x, y] : {std::pair{200, 200}, std::pair{600, 400}})
        EXPECT_EQ(pixels[size_t(y) * size_t(width) + size_t(x)], 0x808080u)
            << "the MDI client in the workspace colour, RGB(128, 128, 128), at " << x << ", " << y;
}

// A scripted run with an answer that cannot be read would answer its boxes wrongly: it does not
// start at all, and says which entry is wrong.
TEST(ProgramEnd, AMalformedAnswerEndsTheRunBeforeAnythingStarts)
{
    const std::string touch = "local f = io.open(ENGINE_DiskPath('../ran.txt'), 'w') f:close()";
    const std::pair<const char*, const char*> malformed[] = {
        {"msgbox:IDYES; msgbox:maybe; msgbox:IDNO", "entry 2 \"msgbox:maybe\": not a message box button"},
        // A key script's words are keys, each checked before the run starts rather than when played.
        {"main:Alt+F4", "entry 1 \"main:Alt+F4\": unknown key \"Alt+F4\""},
        {"msgbox:IDOK; main:Bogus+Q", "entry 2 \"main:Bogus+Q\": unknown key \"Bogus+Q\""},
    };
    for (auto [answers, report] : malformed)
    {
        EditorRun run;
        EXPECT_EQ(run.Run({"-script", touch}, answers), 2) << answers;
        EXPECT_NE(run.Stderr().find(std::string("VEXEDIT_ANSWERS: ") + report), std::string::npos) << run.Stderr();
        EXPECT_FALSE(run.Exists("ran.txt")) << answers;
        EXPECT_TRUE(EndedCleanly(run)) << answers;
    }
}

} // namespace
