#include "tests/support/platform/CaseIsolation.h"

#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/PlatformStartup.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserTesting.h"
#include "platform/win/WinUser.h"
#include "tests/support/platform/TestShell.h"
#include "tests/support/platform/ThreadTimers.h"
#include "platform/win/UserSettings.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

extern char** environ;

namespace vextest
{

namespace
{

std::vector<std::string> Environment()
{
    std::vector<std::string> vars;
    for (char** p = environ; p && *p; ++p)
        vars.emplace_back(*p);
    return vars;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameMonitors(const std::vector<plat::MonitorSpec>& a, const std::vector<plat::MonitorSpec>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const plat::MonitorSpec& x, const plat::MonitorSpec& y) {
                          return SameRect(x.rect, y.rect) && SameRect(x.work, y.work) && x.primary == y.primary &&
                                 x.device == y.device;
                      });
}

struct StartState
{
    bool saved = false;
    std::vector<std::string> environment;
    plat::SystemSettings settings;
    std::vector<plat::MonitorSpec> monitors;
    int screenBitsPerPixel = 32;
    plat::PaintHooks paintHooks;
    plat::SystemParametersHandler systemParameters;
    POINT cursor{};
    bool locks[3] = {};
};

const int kLockKeys[3] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};

// The keys and mouse buttons a case left down come up, the lock keys are as they were, and the cursor
// goes back where the program found it (after the windows are gone, so no one hears of it).
void ReleaseInput(const POINT& cursor, const bool (&locks)[3])
{
    using plat::input::Button;
    const std::pair<int, Button> buttons[] = {{VK_LBUTTON, Button::Left},
                                              {VK_RBUTTON, Button::Right},
                                              {VK_MBUTTON, Button::Middle},
                                              {VK_XBUTTON1, Button::X1},
                                              {VK_XBUTTON2, Button::X2}};
    for (const auto& [vk, button] : buttons)
        if (GetAsyncKeyState(vk) & 0x8000)
            plat::input::Release(button);
    for (int vk = 0x08; vk <= 0xFE; ++vk)
        if (GetAsyncKeyState(vk) & 0x8000)
            plat::input::KeyUp(UINT(vk));
    for (int i = 0; i < 3; ++i)
        if (bool(GetKeyState(kLockKeys[i]) & 1) != locks[i])
            plat::input::Key(UINT(kLockKeys[i]));
    plat::input::MoveMouse(cursor.x, cursor.y);
}

// The new run's side: runs the body and ends with 1 where it failed, its failures written to the
// error output, which the death test shows in the case's own report. With bThroughExit a body that
// passed ends the way a program does (thread-local and static destruction, exit handlers).
[[noreturn]] void RunAndExit(const std::function<void()>& body, bool bThroughExit)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        body();
    }
    for (int i = 0; i < failures.size(); ++i)
    {
        const ::testing::TestPartResult& r = failures.GetTestPartResult(i);
        std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(), r.message());
    }
    std::fflush(stderr);
    if (bThroughExit && !failures.size())
        std::exit(0);
    std::_Exit(failures.size() ? 1 : 0);
}

StartState& Start()
{
    static StartState s;
    return s;
}

class CaseIsolation : public ::testing::EmptyTestEventListener
{
public:
    explicit CaseIsolation(std::string folder) : m_folder(std::move(folder)) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        RestoreStartState();
        const std::string caseFolder = m_folder + "/case-" + std::to_string(++m_nCase);
        std::filesystem::create_directories(caseFolder + "/config");
        std::filesystem::create_directories(caseFolder + "/run");
        plat::SetRegistryFolder(caseFolder + "/config");
        plat::SetRuntimeFolder(caseFolder + "/run");
    }

private:
    std::string m_folder;
    int m_nCase = 0;
};

} // namespace

void IsolateCases(const std::string& folder)
{
    // Taken once the platform's layers have wired themselves together (their paint hooks among it).
    plat::EnsurePlatformInitialised();
    StartState& s = Start();
    s.environment = Environment();
    s.paintHooks = plat::GetPaintHooks();
    s.systemParameters = plat::GetSystemParametersExtension();
    plat::SaveModuleTable();
    GetCursorPos(&s.cursor);
    for (int i = 0; i < 3; ++i)
        s.locks[i] = GetKeyState(kLockKeys[i]) & 1;
    s.settings = plat::GetSystemSettings();
    s.monitors = plat::GetMonitors();
    s.screenBitsPerPixel = plat::ScreenBitsPerPixel();
    s.saved = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation(folder));
}

void RestoreStartState()
{
    const StartState& s = Start();
    if (!s.saved)
        return;
    // A case may set or remove variables (TMPDIR, XDG_RUNTIME_DIR...) that the next one needs.
    if (Environment() != s.environment)
    {
        clearenv();
        for (const std::string& var : s.environment)
        {
            const size_t eq = var.find('=');
            setenv(var.substr(0, eq).c_str(), var.substr(eq + 1).c_str(), 1);
        }
    }
    DestroyLeftoverWindows();
    // An action a case left for later (its loop ended first) would run in the next case's loop.
    CancelPendingActions();
    // A case that ended its program's main window (or called PostQuitMessage) leaves the quit in the
    // thread's queue, where the next case's first message loop would take it and end at once.
    MSG msg;
    while (PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
    ReleaseInput(s.cursor, s.locks);
    // The case's input nobody took, and the releases above, are taken now, with no window left to go
    // to: the next case's first loop would otherwise get them (a capture takes every mouse message).
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT))
    {
    }
    RestoreStartSystem();
    // A case that steers painting through its own hooks may have left them capturing its locals.
    plat::SetPaintHooks(s.paintHooks);
    plat::SetSystemParametersExtension(s.systemParameters);
    plat::RestoreModuleTable();
    plat::ClearSoundRecords();
    plat::ClearWinEventRecords();
}

namespace
{

void RunInFreshProcess(const std::function<void()>& body, bool bThroughExit)
{
    // The thread-safe style starts the program again for this case alone, where the fast one would
    // fork this process with everything earlier cases left in it.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(body, bThroughExit), ::testing::ExitedWithCode(0), "")
        << "the case failed in a fresh process";
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace

void InFreshProcess(const std::function<void()>& body)
{
    RunInFreshProcess(body, false);
}

void EndsCleanlyInFreshProcess(const std::function<void()>& body)
{
    RunInFreshProcess(body, true);
}

void RestoreStartSystem()
{
    const StartState& s = Start();
    if (!s.saved)
        return;
    if (!(plat::GetSystemSettings() == s.settings))
        plat::ChangeSystemSettings(s.settings);
    if (!SameMonitors(plat::GetMonitors(), s.monitors))
        plat::SetMonitors(s.monitors);
    // The drawing layer keeps the screen's depth apart from the settings.
    plat::SetScreenBitsPerPixel(s.screenBitsPerPixel);
}

} // namespace vextest
