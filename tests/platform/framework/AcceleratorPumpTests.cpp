// The framework's message pump gives the main window's translation every key message of the UI
// thread, so the main frame's accelerators work whichever window has the focus.
#include "platform/framework/Afx.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

std::vector<UINT> g_commands;

class CAccelFrame : public CWnd
{
public:
    HACCEL m_hAccel = nullptr;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
               ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg);
    }
    void OnScriptCommand() { g_commands.push_back(185); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAccelFrame, CWnd)
    ON_COMMAND(185, &CAccelFrame::OnScriptCommand)
END_MESSAGE_MAP()

class CKeyWnd : public CWnd
{
public:
    std::vector<UINT> m_keys;
    void OnKeyDown(UINT nChar, UINT, UINT) { m_keys.push_back(nChar); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeyWnd, CWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

TEST(AcceleratorPump, TheHiddenMainFramesTableTranslatesCtrlLForAnyWindowOfTheThread)
{
    vextest::EnterWindowTest();
    CWinApp app("Vex Test");
    CAccelFrame frame;
    ASSERT_TRUE(
        frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    // Ctrl+L, as the editor's table has it for its script command.
    ACCEL ctrlL{FVIRTKEY | FCONTROL, 'L', 185};
    frame.m_hAccel = ::CreateAcceleratorTable(&ctrlL, 1);
    ASSERT_TRUE(frame.m_hAccel);
    app.m_pMainWnd = &frame;
    // Another top-level window (the engine's full-screen one, say) and a child of the frame.
    CKeyWnd other, child;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(
        child.CreateEx(0, AfxRegisterWndClass(0), "child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, frame.m_hWnd, nullptr));
    auto pump = [&]
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            app.PumpMessage();
    };
    for (CKeyWnd* target : {&other, &child})
    {
        g_commands.clear();
        ::SetFocus(target->m_hWnd);
        plat::input::KeyDown(VK_CONTROL);
        plat::input::Key('L');
        plat::input::KeyUp(VK_CONTROL);
        plat::input::Key('K');
        pump();
        EXPECT_EQ(g_commands, std::vector<UINT>{185});
        // The translated key went no further; the others reached the window.
        EXPECT_EQ(target->m_keys, (std::vector<UINT>{VK_CONTROL, 'K'}));
    }
    ::DestroyAcceleratorTable(frame.m_hAccel);
    app.m_pMainWnd = nullptr;
    child.DestroyWindow();
    other.DestroyWindow();
    frame.DestroyWindow();
    vextest::LeaveWindowTest();
}

} // namespace
