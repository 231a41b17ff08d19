// The server's settings file as a user meets it: the real vexedit saving config.ini on the console's
// Exit (and from a game script), with a file it cannot write, a file it cannot load, a link, and
// values the console refuses. Nothing the user wrote may be lost, and a failure is told, not logged
// as a success.
#include "tests/app/EditorRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace
{

using apptest::EditorRun;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// A level for the map lists, so that the console has something to offer.
void PrepareLevels(const EditorRun& run)
{
    run.Write("data/Levels/A/Level.lua", "return {}\n");
}

// The texts of the message boxes a run showed, in order (line breaks written as \n).
Strings Boxes(const EditorRun& run)
{
    Strings texts;
    for (const std::string& line : run.Asked())
        if (line.rfind("msgbox\t", 0) == 0)
        {
            const size_t caption = line.find('\t', 7) + 1;
            texts.push_back(line.substr(caption, line.find('\t', caption) - caption));
        }
    return texts;
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Files named like the temporaries of a replacement, anywhere under the run's tree.
Strings Temporaries(const EditorRun& run)
{
    Strings found;
    for (const auto& entry : fs::recursive_directory_iterator(run.Root()))
        if (Contains(entry.path().filename().string(), ".ini.tmp."))
            found.push_back(entry.path().string());
    return found;
}

// Keeps files of this process and its children below `bytes` while it lives; writes beyond fail
// with EFBIG instead of ending the program.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {bytes, m_old.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// Exit writes config.ini as a whole new file: one it makes is the user's alone (it holds the server
// password), and a config.ini that is a link stays one, its target replaced.
TEST(SettingsRun, ExitWritesANewConfigPrivatelyAndKeepsALinkALink)
{
    EditorRun run;
    PrepareLevels(run);
    EXPECT_EQ(run.Run({"-dedicated"}, "main:Esc"), 0);
    struct stat st;
    ASSERT_EQ(stat((run.Root() / "bin/config.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u) << "readable by the user only";
    EXPECT_TRUE(Contains(run.Read("bin/config.ini"), "Cfg.ServerName = \"Vexbane Server\"\n"));

    run.Write("settings/server.ini", "Cfg.MaxPlayers = 12\n");
    fs::remove(run.Root() / "bin/config.ini");
    fs::create_symlink("../settings/server.ini", run.Root() / "bin/config.ini");
    EXPECT_EQ(run.Run({"-dedicated"}, "main:Esc"), 0);
    EXPECT_TRUE(fs::is_symlink(run.Root() / "bin/config.ini"));
    const std::string saved = run.Read("settings/server.ini");
    EXPECT_TRUE(Contains(saved, "Cfg.MaxPlayers = 12\n")) << saved;
    EXPECT_TRUE(Contains(saved, "Cfg.ServerName = \"Vexbane Server\"\n")) << saved;
    EXPECT_EQ(Temporaries(run), Strings{});
}

// A save that cannot be written is an error naming the file and the system's reason: the user meets
// it in the Script Error box and in script_error.log, the engine's log has no success for it, a
// headless run that takes the box's default ends with status 1, and the old file stays whole.
TEST(SettingsRun, ASaveThatCannotBeWrittenIsAScriptErrorAndTheOldFileStaysWhole)
{
    {
        EditorRun run;
        PrepareLevels(run);
        EXPECT_EQ(run.Run({"-dedicated", "-cfg", "/dev/full"}, "main:Esc; msgbox:IDIGNORE"), 0);
        const std::string reason = std::string("Cfg:Save: cannot write /dev/full: ") + std::strerror(ENOSPC);
        EXPECT_EQ(Boxes(run), Strings{reason + "\\n\\n Press \"Retry\" to Debug."}); // line breaks as written
        EXPECT_TRUE(Contains(run.Read("Logs/script_error.log"), reason + "\n")) << run.Read("Logs/script_error.log");
        EXPECT_FALSE(Contains(run.Read("Logs/engine.log"), "Cfg:Save /dev/full")) << run.Read("Logs/engine.log");
    }
    {
        // A game script saving in the editor: the box's default answer ends the run.
        EditorRun run;
        run.Append("data/LScripts/Main/Definitions.lua",
                   "\nfunction ENGINE_OnTick(frame)\n    if frame == 1 then Cfg:Save() end\n"
                   "    if frame == 3 then Exit() end\nend\n");
        EXPECT_EQ(run.Run({"-cfg", "/dev/full"}), 1);
        EXPECT_EQ(Boxes(run).size(), 1u);
    }
    {
        // The disk takes only part of the new file: config.ini keeps every byte it had.
        EditorRun run;
        PrepareLevels(run);
        const std::string old = "Cfg.ServerName = 'Mine'\nCfg.ServerPassword = 'secret'\n";
        run.Write("bin/config.ini", old);
        int status = 0;
        {
            const FileSizeLimit limit(512);
            status = run.Run({"-dedicated"}, "main:Esc; msgbox:IDIGNORE");
        }
        EXPECT_EQ(status, 0);
        EXPECT_EQ(run.Read("bin/config.ini"), old);
        const Strings boxes = Boxes(run);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind("Cfg:Save: cannot write config.ini: " + std::string(std::strerror(EFBIG)), 0), 0u)
            << boxes[0];
        EXPECT_EQ(Temporaries(run), Strings{});
    }
}

// A config.ini that does not load is reported with its file and line, never as missing; the next
// save first keeps it beside, under a name not taken yet, so nothing the user wrote is lost.
TEST(SettingsRun, AConfigThatDoesNotLoadIsReportedWithItsLineAndKeptByTheNextSave)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* reported; // in the engine's log
        bool olderCopy;       // a config.ini.bad is there already
    } cases[] = {
        {"a line that does not parse", "Cfg.ServerName = 'Mine'\nCfg.MaxPlayers = = 3\n",
         "Cfg:Load config.ini:2: unexpected symbol near '='", false},
        {"a line that fails when it runs", "Cfg.ServerName = 'Mine'\nNoSuchFunction()\n",
         "Cfg:Load config.ini:2: attempt to call global 'NoSuchFunction' (a nil value)", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EditorRun run;
        PrepareLevels(run);
        run.Write("bin/config.ini", c.text);
        if (c.olderCopy)
            run.Write("bin/config.ini.bad", "an older copy");
        EXPECT_EQ(run.Run({"-dedicated"}, "main:Esc"), 0);
        const std::string log = run.Read("Logs/engine.log");
        EXPECT_TRUE(Contains(log, c.reported)) << log;
        EXPECT_FALSE(Contains(log, "not found")) << log;
        const std::string copy = c.olderCopy ? "bin/config.ini.bad2" : "bin/config.ini.bad";
        EXPECT_EQ(run.Read(copy), c.text);
        EXPECT_TRUE(Contains(log, "Cfg:Save kept config.ini, which could not be loaded, as config.ini.bad")) << log;
        if (c.olderCopy)
        {
            EXPECT_EQ(run.Read("bin/config.ini.bad"), "an older copy");
        }
        EXPECT_TRUE(Contains(run.Read("bin/config.ini"), "Cfg.MaxPlayers = ")) << "the new file is whole";

        // The saved file loads, so the next save keeps no further copy.
        EXPECT_EQ(run.Run({"-dedicated"}, "main:Esc"), 0);
        EXPECT_FALSE(run.Exists(c.olderCopy ? "bin/config.ini.bad3" : "bin/config.ini.bad2"));
    }
}

// A value the console refuses shows its message, and Exit saves the value the field had before,
// never the refused one.
TEST(SettingsRun, ExitNeverWritesAValueTheUserWasJustToldIsWrong)
{
    EditorRun run;
    PrepareLevels(run);
    run.Write("bin/config.ini", "Cfg.MaxPlayers = 8\nCfg.ServerMapsFFA = {'A'}\n");
    // From Start to the first page's name field, on to Max. Players, and 99 typed over its 8; each
    // step played once the console has drawn what the step before changed.
    EXPECT_EQ(run.Run({"-dedicated"}, "main:Tab Tab; main:Ctrl+Tab Left; main:Tab Tab; main:\"99\"; main:Esc"), 0);
    EXPECT_EQ(Boxes(run), Strings{"Enter an integer between 1 and 16."});
    const std::string saved = run.Read("bin/config.ini");
    EXPECT_TRUE(Contains(saved, "Cfg.MaxPlayers = 8\n")) << saved;
    EXPECT_FALSE(Contains(saved, "= 99")) << saved;
}
