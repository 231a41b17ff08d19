/*
 * Covers the process side of the Win32-style layer: command line quoting and splitting,
 * environment variables, starting programs and ending the process. Launches are checked twice,
 * once through a recorder that only notes the request and once with real programs whose handles
 * are waited on and queried. ExitProcess is run in a forked child, since it ends the process, and
 * then in this one through a hook that throws. The recorder and the hook are shared by the
 * process, so each test that sets one clears it afterwards.
 */
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/WinBase.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace
{

// Thrown by the exit hook to carry the code out of ExitProcess.
struct ExitCalled
{
    UINT code;
};

// The strings are copied before LocalFree releases the argument array.
std::vector<std::wstring> Split(const wchar_t* line)
{
    int n = 0;
    LPWSTR* argv = CommandLineToArgvW(line, &n);
    std::vector<std::wstring> out(argv, argv + n);
    LocalFree(argv);
    return out;
}

} // namespace

TEST(CommandLine, QuotedAndSplitThePlatformsWay)
{
    // Covers the quoting cases: a plain word stays bare, while a space, a quote or an empty
    // argument brings quotes. Two backslashes at the end become four, so that they do not escape
    // the closing quote; a backslash before a quote is doubled and the quote gets its own.
    const char* args[] = {
        "C:\\Program Files\\vexedit.exe", "-script", "print(\"hi\")", "a b", "", "back slash\\\\", "x\\\"y"};
    plat::SetCommandLine(7, const_cast<char**>(args));
    EXPECT_STREQ(GetCommandLine(), "\"C:\\Program Files\\vexedit.exe\" -script \"print(\\\"hi\\\")\" \"a b\" \"\" "
                                   "\"back slash\\\\\\\\\" \"x\\\\\\\"y\"");
    ASSERT_EQ(plat::ArgCount(), 7);
    EXPECT_STREQ(plat::ArgVector()[3], "a b");
    // The vector ends with a null pointer after the last argument, as main's argv does.
    EXPECT_EQ(plat::ArgVector()[7], nullptr);

    // The quoted line splits back into the same arguments.
    std::wstring wide =
        plat::Utf16ToWide(std::u16string(GetCommandLine(), GetCommandLine() + strlen(GetCommandLine())));
    std::vector<std::wstring> back = Split(wide.c_str());
    ASSERT_EQ(back.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(back[i], std::wstring(args[i], args[i] + strlen(args[i])));

    using V = std::vector<std::wstring>;
    EXPECT_EQ(Split(L"prog\\dir\\a.exe  one\ttwo"), (V{L"prog\\dir\\a.exe", L"one", L"two"}));
    EXPECT_EQ(Split(L"\"c:\\a b\\\" x"), (V{L"c:\\a b\\", L"x"})); // no escapes in the program name
    // Three backslashes and a quote give one backslash and a literal quote. A doubled quote inside
    // a quoted part gives one quote, and a backslash before another character stays as it is.
    EXPECT_EQ(Split(L"p a\\\\\\\"b \"c\"\"d\" e\\f"), (V{L"p", L"a\\\"b", L"c\"d", L"e\\f"}));
}

TEST(Environment, GetAndSetFollowTheBufferRules)
{
    ASSERT_TRUE(SetEnvironmentVariable("VEX_KERNEL_TEST", "value"));
    char buf[16];
    EXPECT_EQ(GetEnvironmentVariable("VEX_KERNEL_TEST", buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "value");
    EXPECT_EQ(GetEnvironmentVariable("VEX_KERNEL_TEST", buf, 5), 6u); // too small: size with terminator
    // A null value deletes the variable, so the next read returns 0 and sets the last error.
    ASSERT_TRUE(SetEnvironmentVariable("VEX_KERNEL_TEST", nullptr));
    EXPECT_EQ(GetEnvironmentVariable("VEX_KERNEL_TEST", buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ENVVAR_NOT_FOUND);
}

TEST(CreateProcess, RecordOnlyModeLaunchesNothing)
{
    std::vector<plat::ProcessLaunch> launched;
    plat::SetProcessLaunchRecorder([&](const plat::ProcessLaunch& l) { launched.push_back(l); });
    STARTUPINFO si = {}; // cb left 0: not insisted on
    PROCESS_INFORMATION pi = {};
    char cmd[] = "Tools\\Compiler.exe -o \"out dir\\x.bin\"";
    ASSERT_TRUE(CreateProcess(nullptr, cmd, nullptr, nullptr, FALSE, 0, nullptr, "data\\maps", &si, &pi));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0].application, "");
    EXPECT_EQ(launched[0].commandLine, cmd);
    EXPECT_EQ(launched[0].currentDirectory, "data\\maps");
    // Nothing runs, yet the handle is already signalled with exit code 0, so code that waits for
    // the program carries on.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_OBJECT_0);
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    EXPECT_TRUE(CloseHandle(pi.hThread));
    plat::SetProcessLaunchRecorder(nullptr);
}

TEST(CreateProcess, StartsARealProgramAndReportsItsExitCode)
{
    vextest::TempFolder dir;
    const std::string script = dir / "Exit.sh";
    // Writes the working directory to a file and exits with its first argument, so both can be
    // checked from outside.
    std::ofstream(script) << "#!/bin/sh\npwd > where.txt\nexit $1\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);

    STARTUPINFO si = {};
    PROCESS_INFORMATION pi = {};
    std::string cmd = "\"" + dir.Path() + "\\EXIT.SH.exe\" 7"; // folded, backslashes, and a ".exe" the file lacks
    ASSERT_TRUE(CreateProcess(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.Path().c_str(), &si, &pi))
        << GetLastError();
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(pi.dwProcessId, GetProcessId(pi.hProcess));
    std::ifstream where(dir / "where.txt");
    std::string line;
    std::getline(where, line);
    // Both sides are made canonical, because the shell may spell the folder differently when links
    // are involved.
    EXPECT_EQ(std::filesystem::canonical(line), std::filesystem::canonical(dir.Path()));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);

    // Sleeps long enough to be still running when its exit code is queried and when it is
    // terminated.
    char sleeper[] = "sleep 30";
    ASSERT_TRUE(CreateProcess(nullptr, sleeper, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, (DWORD)STILL_ACTIVE);
    EXPECT_TRUE(TerminateProcess(pi.hProcess, 5));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 5u);
    // The process has already ended, so a second termination fails.
    EXPECT_FALSE(TerminateProcess(pi.hProcess, 6));
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);

    char missing[] = "no-such-program-anywhere.exe";
    EXPECT_FALSE(CreateProcess(nullptr, missing, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

// Ends the process at once with its code: buffered output is written, but no exit handler and no
// static object's destructor runs (they may belong to the very call that ends the process).
TEST(ExitProcess, EndsAtOnceWithTheCodeAfterWritingWhatIsBuffered)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
    {
        close(fds[0]);
        // The exit handler must be a plain function pointer and cannot capture, so it reaches the
        // descriptor through a static.
        static int s_pipe = fds[1];
        std::atexit([] { (void)!write(s_pipe, "handler", 7); });
        // A stream on a pipe is fully buffered, so the text stays in memory until ExitProcess
        // flushes it.
        FILE* out = fdopen(fds[1], "w");
        std::fputs("buffered;", out);
        ExitProcess(42);
    }
    // While the parent held a write end, the read loop would not see end of file.
    close(fds[1]);
    std::string seen;
    char buf[64];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        seen.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 42);
    EXPECT_EQ(seen, "buffered;");
}

TEST(ExitProcess, GoesThroughTheHookATestInstalls)
{
    // Throwing keeps ExitProcess from returning to its caller and leaves the test process running.
    plat::SetExitProcessHook([](UINT code) { throw ExitCalled{code}; });
    try
    {
        ExitProcess(3);
    }
    catch (const ExitCalled& e)
    {
        EXPECT_EQ(e.code, 3u);
    }
    plat::SetExitProcessHook(nullptr);
    EXPECT_EQ(GetCurrentProcessId(), (DWORD)getpid());
}
