#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/WinBase.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

struct NamedMutex : ::testing::Test
{
    vextest::TempFolder runtime;
    void SetUp() override { plat::SetRuntimeFolder(runtime.Path()); }
};

// Another process that creates the named mutex, reports CreateMutex's last error through a pipe
// and holds the mutex until it is killed.
struct Holder
{
    pid_t pid = -1;
    DWORD error = 0xFFFFFFFF;

    Holder(const std::string& folder, const char* name)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid = fork();
        if (pid == 0)
        {
            close(fds[0]);
            plat::SetRuntimeFolder(folder);
            HANDLE h = CreateMutex(nullptr, TRUE, name);
            DWORD e = h ? GetLastError() : 0xDEAD;
            if (write(fds[1], &e, sizeof e) != sizeof e)
                _exit(2);
            for (;;)
                pause();
        }
        close(fds[1]);
        if (read(fds[0], &error, sizeof error) != sizeof error)
            error = 0xFFFFFFFF;
        close(fds[0]);
    }
    void Kill()
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Holder()
    {
        if (pid > 0)
            Kill();
    }
};

} // namespace

TEST_F(NamedMutex, IsRefusedToASecondProcessAndFreedWhenTheHolderIsKilled)
{
    const char* name = "VexbaneHollowTideEditor\\Instance";
    Holder first(runtime.Path(), name);
    ASSERT_GT(first.pid, 0);
    EXPECT_EQ(first.error, 0u); // the first creator sees 0

    SetLastError(12345);
    HANDLE second = CreateMutex(nullptr, TRUE, name);
    ASSERT_NE(second, nullptr); // a later process still gets a handle
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    CloseHandle(second);
    HANDLE opened = OpenMutex(SYNCHRONIZE, FALSE, name);
    EXPECT_NE(opened, nullptr);
    CloseHandle(opened);

    first.Kill();
    HANDLE after = CreateMutex(nullptr, FALSE, name);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    CloseHandle(after);
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, name), nullptr);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
}

TEST_F(NamedMutex, LivesWhileThisProcessHoldsAHandle)
{
    HANDLE mine = CreateMutex(nullptr, FALSE, "Local\\Shared");
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    HANDLE again = CreateMutex(nullptr, TRUE, "Local\\Shared");
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
    EXPECT_EQ(WaitForSingleObject(again, 0), WAIT_OBJECT_0); // the same mutex: not owned by the second create
    EXPECT_TRUE(ReleaseMutex(mine));
    CloseHandle(again);
    CloseHandle(mine);
    Holder later(runtime.Path(), "Local\\Shared"); // the last handle closed frees the name
    EXPECT_EQ(later.error, 0u);

    EXPECT_NE(CreateEvent(nullptr, TRUE, FALSE, "Local\\Ev"), nullptr);
    EXPECT_EQ(CreateMutex(nullptr, FALSE, "Local\\Ev"), nullptr); // the name belongs to an event
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
}

// Without XDG_RUNTIME_DIR the lock files go to the user's folder in the temporary folder: one the
// user made open to others is made private again, and where none can be made the failure names the
// folder and the reason.
TEST_F(NamedMutex, FallbackFolderIsPrivateAndAFailureSaysWhere)
{
    plat::SetRuntimeFolder("");
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", runtime.Path().c_str(), 1);
    const std::string folder = runtime / ("vexedit-" + std::to_string(getuid()));
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    HANDLE mine = CreateMutex(nullptr, FALSE, "Local\\Fallback");
    ASSERT_NE(mine, nullptr);
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    CloseHandle(mine);

    setenv("TMPDIR", (runtime / "missing").c_str(), 1);
    EXPECT_EQ(CreateMutex(nullptr, FALSE, "Local\\Nowhere"), nullptr);
    EXPECT_EQ(plat::NamedObjectProblem(),
              runtime / "missing" + "/vexedit-" + std::to_string(getuid()) + ": No such file or directory");
}
