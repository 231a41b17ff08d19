// The splash window: the switch, one at a time, its timer on the virtual clock, the first press that
// hides it, the main window it shows, and the start-up flag it can wait for.
#include "app/SplashWnd.h"
#include "app/VexEditorApp.h"
#include "engine/Engine.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "resources/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/platform/Input.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/Printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Every test starts with the splash switched on. The current splash, the switch, theApp and
// g_bStartupComplete outlive a single test, so TearDown puts them back.
class SplashTest : public apptest::EditorFixture
{
protected:
    void SetUp() override
    {
        apptest::EditorFixture::SetUp();
        SetSplashEnabled(TRUE);
    }
    void TearDown() override
    {
        // A test may end with its splash still up, as the one that shows a second splash does.
        // Left alone, it would make the next test's ShowSplashScreen return FALSE, since only one
        // may show.
        if (CSplashWnd* splash = CSplashWnd::GetCurrent())
            splash->DestroyWindow();
        SetSplashEnabled(FALSE);
        // A failed ASSERT leaves a test early, past its own reset, and the pointer would then name
        // a local window that is gone.
        theApp.m_pMainWnd = nullptr;
        g_bStartupComplete = false;
        apptest::EditorFixture::TearDown();
    }
    // The application's loop: each message is offered to the splash before it is dispatched.
    static void PumpAsTheApplication()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            // A message the splash takes is neither translated nor dispatched, so the window it
            // was meant for never sees it.
            if (CSplashWnd::PreTranslateAppMessage(&msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
};

TEST_F(SplashTest, SwitchedOffNothingShows)
{
    SetSplashEnabled(FALSE);
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(500, IDB_SPLASH, nullptr));
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
}

TEST_F(SplashTest, OneSplashCentredAtItsPicturesSizeUntilItsTimeIsUp)
{
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(500, IDB_SPLASH, nullptr));
    CSplashWnd* splash = CSplashWnd::GetCurrent();
    ASSERT_NE(splash, nullptr);
    // The handle is kept because the splash goes away during the test, and IsWindow can still be
    // asked about a handle then.
    const HWND hwnd = splash->m_hWnd;
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(500, IDB_SPLASH, nullptr)) << "one at a time";
    EXPECT_EQ(CSplashWnd::GetCurrent(), splash);

    CRect rc;
    splash->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(320, 180));
    EXPECT_TRUE(splash->IsWindowVisible());
    // WS_CAPTION includes WS_BORDER, so equality with WS_POPUP alone rules out a title bar and a
    // border.
    EXPECT_EQ(splash->GetStyle() & (WS_POPUP | WS_CAPTION | WS_BORDER), DWORD(WS_POPUP));
    MONITORINFO mi = {};
    // GetMonitorInfo needs the size filled in before the call.
    mi.cbSize = sizeof mi;
    ::GetMonitorInfo(::MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &mi);
    const CRect work(mi.rcWork);
    // One pixel is allowed for the rounding of halved odd sizes.
    EXPECT_LE(std::abs(rc.CenterPoint().x - work.CenterPoint().x), 1);
    EXPECT_LE(std::abs(rc.CenterPoint().y - work.CenterPoint().y), 1);
    // The picture itself, from its sky down to its water.
    apptest::PumpMessages();
    EXPECT_EQ(vextest::Color(vextest::ScreenPixel(hwnd, 5, 2)), vextest::Color(RGB(34, 26, 70)));

    // The two runs straddle the limit of 500: still there at 499, gone by 501.
    plat::RunFor(499);
    EXPECT_TRUE(::IsWindow(hwnd));
    plat::RunFor(2);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
    EXPECT_TRUE(CSplashWnd::ShowSplashScreen(500, IDB_SPLASH, nullptr)) << "the next one may show";
}

TEST_F(SplashTest, APictureThatCannotBeLoadedLeavesNoSplashBehind)
{
    // The failed call must also leave no current splash, or the valid one below would be refused.
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(500, 4242, nullptr));
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
    EXPECT_TRUE(CSplashWnd::ShowSplashScreen(500, IDB_SPLASH, nullptr));
}

TEST_F(SplashTest, TheFirstPressAnywhereHidesItAndGoesNoFurther)
{
    struct Target : CWnd
    {
        std::vector<UINT> seen;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // Only these three messages are recorded, so the WM_KEYUP at the end of the test would
            // not count.
            if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_KEYDOWN)
                seen.push_back(message);
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } target;
    ASSERT_TRUE(
        target.CreateEx(0, AfxRegisterWndClass(0), "target", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    // UINT(-1) sets no time limit: the splash waits for g_bStartupComplete, so only the press can
    // close it here.
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(UINT(-1), IDB_SPLASH, nullptr));
    PumpAsTheApplication();

    const POINT at = vextest::ScreenPoint(target, 10, 10);
    plat::input::Click(at.x, at.y);
    PumpAsTheApplication();
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
    // The splash is gone once it has taken the press, so the release reaches the target alone.
    EXPECT_EQ(target.seen, std::vector<UINT>{WM_LBUTTONUP}) << "the press was the splash's";

    // With no splash, presses go where they were meant to.
    plat::input::Wait(::GetDoubleClickTime() + 1);
    plat::input::Click(at.x, at.y);
    PumpAsTheApplication();
    // The list was not cleared, so the first entry is still the release from the first click.
    EXPECT_EQ(target.seen, (std::vector<UINT>{WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));

    // A key does the same.
    target.SetFocus();
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(UINT(-1), IDB_SPLASH, nullptr));
    target.seen.clear();
    plat::input::KeyDown('A');
    PumpAsTheApplication();
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
    EXPECT_TRUE(target.seen.empty());
    plat::input::KeyUp('A');
    target.DestroyWindow();
}

TEST_F(SplashTest, HidingShowsTheMainWindow)
{
    CWnd main;
    // Made without WS_VISIBLE, so it can only become visible through the splash's going.
    ASSERT_TRUE(
        main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    theApp.m_pMainWnd = &main;
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(200, IDB_SPLASH, nullptr));
    plat::RunFor(200);
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
    apptest::PumpMessages();
    EXPECT_TRUE(main.IsWindowVisible());
    theApp.m_pMainWnd = nullptr;
}

TEST_F(SplashTest, ShownUntilStartUpItClosesAtTheFirstTickAfterTheFlag)
{
    // Set beforehand so that the reset by ShowSplashScreen can be seen.
    g_bStartupComplete = true;
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(UINT(-1), IDB_SPLASH, nullptr));
    EXPECT_FALSE(g_bStartupComplete) << "showing it starts the wait afresh";
    plat::RunFor(1000);
    EXPECT_NE(CSplashWnd::GetCurrent(), nullptr);
    plat::RunFor(50);
    g_bStartupComplete = true;
    // The flag is set at 1050. The splash is still there at 1099 and gone at 1100, which fits a
    // check every 100 ms.
    plat::RunFor(49);
    EXPECT_NE(CSplashWnd::GetCurrent(), nullptr);
    plat::RunFor(1);
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
}

// The flag as the windows made during the start-up found it: the engine's full-screen window is
// made while the engine starts.
std::vector<bool> g_flagAtEngineWindow;
HHOOK g_cbt = nullptr;

// The hook runs while a window is being created, so the flag is sampled at that moment. The next
// hook's result is returned because a nonzero value would stop the creation.
LRESULT CALLBACK WatchEngineWindow(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND)
    {
        char cls[64] = {};
        ::GetClassName(reinterpret_cast<HWND>(wParam), cls, sizeof cls);
        if (std::string(cls) == "VexEngineFullScreen")
            g_flagAtEngineWindow.push_back(g_bStartupComplete);
    }
    return ::CallNextHookEx(g_cbt, code, wParam, lParam);
}

TEST_F(SplashTest, StartUpCountsAsFinishedOnlyOnceTheEngineHasStarted)
{
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(UINT(-1), IDB_SPLASH, nullptr));
    g_flagAtEngineWindow.clear();
    g_cbt = ::SetWindowsHookEx(WH_CBT, WatchEngineWindow, nullptr, ::GetCurrentThreadId());
    // The result is kept and checked after the unhooking, so a failed ASSERT cannot leave the hook
    // installed.
    const BOOL started = theApp.InitInstance();
    ::UnhookWindowsHookEx(g_cbt);
    ASSERT_TRUE(started);
    // One entry also means that exactly one such window was made.
    EXPECT_EQ(g_flagAtEngineWindow, std::vector<bool>{false});
    EXPECT_TRUE(g_bStartupComplete);

    plat::RunFor(100);
    EXPECT_EQ(CSplashWnd::GetCurrent(), nullptr);
    theApp.ExitInstance();
    // SplashTest::TearDown only clears the pointer, so the window is destroyed here.
    if (theApp.m_pMainWnd)
        theApp.m_pMainWnd->DestroyWindow();
}

} // namespace
