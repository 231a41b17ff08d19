// The application object in the test process: the idle ticking rules, the single-instance check,
// the image set in the program's module and the About box.
#include "app/VexEditorApp.h"
#include "engine/Engine.h"
#include "platform/win/UserInteraction.h"
#include "resources/resource.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/platform/CaseIsolation.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include <gtest/gtest.h>

namespace
{

// Puts the global theApp through idle calls, start-up and the About command, and reads the results
// back from the engine's transcript, the recorded message boxes and the open windows. A case that
// needs a running engine calls StartEngine first, which empties the transcript, so Ticks() shows
// what the case itself caused. An engine left in GEngine is deleted by the fixture's TearDown, so
// no case frees its own. The About case shares two file-level variables with a hook procedure that
// reads the dialog while the command is still inside its modal loop.
class ApplicationTest : public apptest::EditorFixture
{
protected:
    std::vector<std::string> Ticks() const { return engine::Transcript().Texts("SKRSystem::TickEngine"); }
};

TEST_F(ApplicationTest, TheFullScreenEngineTicksAsInactiveWhenItsWindowIsNotInFrontOrMinimised)
{
    // The empty command line replaces the fixture's "-windowed" default, and that brings the
    // device up full screen.
    StartEngine("");
    ASSERT_TRUE(GEngine->m_pGraphics->m_Flags & GraphicsDevice::FlagFullScreen);
    const HWND screen = GEngine->m_pGraphics->FullScreenHWND();
    ShowWindow(screen, SW_SHOWNORMAL);
    SetForegroundWindow(screen);
    EXPECT_TRUE(theApp.OnIdle(0));

    HWND other = CreateWindowEx(0, "Static", "other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                nullptr, nullptr);
    SetForegroundWindow(other);
    theApp.OnIdle(1);
    // The engine's window goes to the front again before it is minimised, so the third tick does
    // not simply inherit the second one's state.
    SetForegroundWindow(screen);
    ShowWindow(screen, SW_SHOWMINIMIZED);
    theApp.OnIdle(2);
    EXPECT_EQ(Ticks(), (std::vector<std::string>{"SKRSystem::TickEngine(false)", "SKRSystem::TickEngine(true)",
                                                 "SKRSystem::TickEngine(true)"}));
    DestroyWindow(other);
}

TEST_F(ApplicationTest, WithoutAGameTheEngineIsNotTickedButIdleGoesOnWhileItExists)
{
    EXPECT_FALSE(theApp.OnIdle(0)) << "no engine: idle processing may stop";
    // The object is stored in GEngine, so TearDown deletes it.
    GEngine = new SKRSystem; // not initialised: no game yet
    EXPECT_TRUE(theApp.OnIdle(0));
    EXPECT_TRUE(Ticks().empty());
}

TEST_F(ApplicationTest, ADedicatedServerNeverTicksAsInactive)
{
    StartEngine("+dedicatedserver");
    // The flag is set by hand because StartEngine only initialises the engine and does not run
    // InitInstance. theApp outlives the case, so the flag must be put back before the next one
    // runs.
    theApp.m_bDedicated = true;
    theApp.OnIdle(0);
    theApp.m_bDedicated = false;
    EXPECT_EQ(Ticks(), std::vector<std::string>{"SKRSystem::TickEngine(false)"});
}

// The refused start keeps its handle to the guard until its process ends, as a refused program does:
// the case runs in a process of its own, so that a later start in this one is not refused too.
TEST_F(ApplicationTest, ASecondEditorIsRefusedWithTheEnginesBox)
{
    vextest::InFreshProcess(
        []
        {
            // Holding the mutex plays the part of the first editor. The name must match the one
            // InitInstance looks for, letter for letter.
            HANDLE first =
                CreateMutexA(nullptr, TRUE, "QS_RunningMutex_VexbaneHTInstance_5F0EEE96_4372_466d_94ED_40151DB66AD3");
            ASSERT_NE(first, nullptr);
            EXPECT_FALSE(theApp.InitInstance());
            EXPECT_EQ(theApp.m_nExitCode, 1);
            const auto boxes = engine::Transcript().Texts("MuiMessageBox");
            ASSERT_EQ(boxes.size(), 1u);
            // rfind with position 0 is a starts-with test: the two ids and the flags 48 are fixed,
            // while the text after them is free.
            EXPECT_EQ(boxes[0].rfind("MuiMessageBox(1073, 1072, 48, ", 0), 0u) << boxes[0];
            ASSERT_EQ(plat::interaction::Records().size(), 1u);
            EXPECT_EQ(plat::interaction::Records()[0].flags, UINT(MB_ICONEXCLAMATION));
            // SetUp clears the transcript after its own GScript->Init, so an entry here would come
            // from InitInstance.
            EXPECT_TRUE(engine::Transcript().Texts("Script::Init").empty()) << "nothing starts";
            CloseHandle(first);
        });
}

TEST_F(ApplicationTest, TheToolkitRegistersItsMessagesBeforeTheApplicationStarts)
{
    ASSERT_TRUE(theApp.InitApplication());
    EXPECT_NE(WM_HOOKMANAGER_SINKREMOVED, 0u);
    // Registering the same string again returns the same number, so equality shows which name the
    // toolkit used. The check for zero before it rules out two failed registrations comparing
    // equal.
    EXPECT_EQ(WM_HOOKMANAGER_SINKREMOVED, RegisterWindowMessage("WM_HOOKMANAGER_SINKREMOVED"));
    EXPECT_EQ(CF_XTP_TOOLBARIMAGE, RegisterClipboardFormat("Toolkit ToolBar Image"));
}

TEST_F(ApplicationTest, TheProgramsModuleHoldsTheImageSetItsThemesDrawWith)
{
    CXTPOffice2007Images* pImages = XTPOffice2007Images();
    ASSERT_TRUE(pImages->IsValid()) << "the build draws the set into the program's module";
    EXPECT_NE(pImages->GetImageColor("Window", "ButtonFace"), (COLORREF)-1);
    CXTPOffice2007Image* pFrame = pImages->LoadImage("TOOLTIPFRAME");
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetExtent(), CSize(12, 12));
}

// The About box, read while it is open.
HHOOK g_hook = nullptr;
// The caption comes first, then the non-empty child texts in window order. Being non-empty also
// tells the hook that the box has been read.
std::vector<std::string> g_aboutTexts;

// Windows calls a CBT hook before a window is activated, with the window's handle in wParam. Only
// the first activation is read, and passing the call on lets the activation go ahead.
LRESULT CALLBACK ReadAboutBox(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE && g_aboutTexts.empty())
    {
        const HWND dialog = reinterpret_cast<HWND>(wParam);
        char text[256];
        GetWindowText(dialog, text, sizeof text);
        g_aboutTexts.push_back(text);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        {
            GetWindowText(child, text, sizeof text);
            if (*text)
                g_aboutTexts.push_back(text);
        }
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

TEST_F(ApplicationTest, TheAboutCommandShowsTheAboutBox)
{
    g_hook = SetWindowsHookEx(WH_CBT, ReadAboutBox, nullptr, GetCurrentThreadId());
    // The key is queued before the command is sent, because OnCmdMsg returns only after the modal
    // box has closed.
    plat::interaction::PushModalLoopInput("Enter");
    theApp.OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr);
    UnhookWindowsHookEx(g_hook);
    EXPECT_EQ(g_aboutTexts, (std::vector<std::string>{"About Vexbane Hollow Tide Editor", "Vexbane Hollow Tide Editor",
                                                      "Build 1.0", "OK"}));
}

} // namespace
