// The program as a user runs it: a copy of vexedit in <tree>/bin with the game data in <tree>/data,
// its runtime and configuration folders private to the test.
#include "app/VexEditorApp.h"
#include "platform/win/KernelTesting.h"
#include "platform/win/WinBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable; Run walks it to hand the parent's
// environment on to the child.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Every test gets its own tree: SetUp builds it, Run starts the copied program in it, and Read and
// Write take paths relative to its top. Scripts and results therefore pass between test and
// program as plain files.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and root can be taken
        // from that buffer only after the call.
        std::string pattern = (fs::temp_directory_path() / "vexedit-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::create_directories(root / "bin");
        fs::create_directories(root / "run");
        fs::create_directories(root / "config");
        fs::copy_file(VEX_PROGRAM, root / "bin" / "vexedit");
        fs::copy(VEX_DATA_DIR, root / "data", fs::copy_options::recursive);
    }
    void TearDown() override
    {
        // The overload with an error code does not throw for a file that cannot be removed, so
        // cleaning up cannot break a finished test.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Runs the copy with the given arguments and returns its exit status (-1 when it did not exit).
    int Run(std::vector<std::string> args)
    {
        const std::string program = (root / "bin" / "vexedit").string();
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        // Pointers are taken only once args is complete, because a later insertion could move the
        // strings they point into.
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        // The private folders go in first and the parent's entries of the same names are left out,
        // so each name occurs once. The 16 compared characters are the whole name with its equals
        // sign.
        std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + (root / "run").string(),
                                        "XDG_CONFIG_HOME=" + (root / "config").string()};
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "XDG_RUNTIME_DIR=", 16) != 0 && std::strncmp(*e, "XDG_CONFIG_HOME=", 16) != 0)
                env.push_back(*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 1 is the child's standard output. O_TRUNC empties the file on each run, so
        // stdout.txt holds the last run only.
        posix_spawn_file_actions_addopen(&actions, 1, (root / "stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number directly, and then there is no child to wait for.
        if (spawned != 0)
            return -1;
        int status = 0;
        // A child ended by a signal has no exit status; -1 lies outside the 0 to 255 that
        // WEXITSTATUS can give.
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // A file that cannot be opened reads as empty text, so a missing file shows up in the
    // comparison that follows.
    std::string Read(const std::string& path) const
    {
        std::ifstream in(root / path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Write(const std::string& path, const std::string& text) const
    {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the next Run.
        std::ofstream(root / path, std::ios::binary) << text;
    }
    std::string Log() const { return Read("Logs/engine.log"); }

    fs::path root;
};

TEST_F(Program, AScriptWritesAFileAndTheRunExitsZero)
{
    // The text runs unchanged: its percent signs are no format.
    EXPECT_EQ(Run({"-script", "local f = io.open(ENGINE_DiskPath('../out.txt'), 'w') f:write('100% ' .. "
                              "tostring(ENGINE_FileExists('../Data/LScripts/Extra/Hello.lua'))) f:close()"}),
              0);
    EXPECT_EQ(Read("out.txt"), "100% true") << "the start-up packs are mounted before the script runs";

    Write("bin/job.lua", "dofile('../Data/LScripts/Extra/Hello.lua')\n"
                         "local f = io.open(ENGINE_DiskPath('../job.txt'), 'w') f:write(tostring(PackHello)) f:close()\n");
    EXPECT_EQ(Run({"-scriptfile", "job.lua"}), 0);
    EXPECT_EQ(Read("job.txt"), "true");
}

TEST_F(Program, AFailingScriptExitsNonZeroWithItsErrorInTheLog)
{
    EXPECT_NE(Run({"-script", "this is not Lua"}), 0);
    EXPECT_NE(Log().find("[string \"this is not Lua\"]:1:"), std::string::npos) << Log();

    Write("bin/broken.lua", "local a = 1\nlocal b = 2\nerror('stop here')\n");
    EXPECT_NE(Run({"-scriptfile", "broken.lua"}), 0);
    EXPECT_NE(Log().find("broken.lua:3: stop here"), std::string::npos) << Log();

    EXPECT_NE(Run({"-scriptfile", "missing.lua"}), 0);
}

TEST_F(Program, ARunWithoutAScriptLoadsTheStartUpScriptsAndExitsZero)
{
    EXPECT_EQ(Run({"-cfg", "mine.ini"}), 0);
    // "rror" matches both "Error" and "error".
    EXPECT_EQ(Log().find("rror"), std::string::npos) << Log();
    EXPECT_NE(Read("stdout.txt").find("usage: vexedit"), std::string::npos);
}

TEST_F(Program, ASecondEditorIsRefusedButADedicatedServerIsNot)
{
    // This process must use the runtime folder the child is given, or the two would not meet on
    // the same mutex name.
    plat::SetRuntimeFolder((root / "run").string());
    HANDLE first = CreateMutexA(nullptr, TRUE, kEditorInstanceMutexName);
    ASSERT_NE(first, nullptr);
    // Zero shows that the mutex is new; an existing one would also give a handle, but with
    // ERROR_ALREADY_EXISTS.
    ASSERT_EQ(GetLastError(), 0u);

    EXPECT_NE(Run({"-script", "local f = io.open(ENGINE_DiskPath('../ran.txt'), 'w') f:close()"}), 0);
    EXPECT_FALSE(fs::exists(root / "ran.txt")) << "a refused start runs no script";
    // The mutex is still held here, so the two runs differ only in -dedicated.
    EXPECT_EQ(Run({"-dedicated", "-script", "local f = io.open(ENGINE_DiskPath('../ran.txt'), 'w') f:close()"}), 0);
    EXPECT_TRUE(fs::exists(root / "ran.txt"));
    CloseHandle(first);
}

} // namespace
