/*
 * Puts a framework window over the parent that the platform's control tests create, and takes it
 * off again before the base fixture tears down. The parent thus goes back to its own window
 * procedure first.
 */
#include "tests/toolkit/tabs/ToolkitControlTest.h"

#include "platform/kernel/UserModules.h"
#include "platform/win/UserTesting.h"
#include "tests/support/toolkit/TestSystem.h"

namespace tabtest
{

void ToolkitControlTest::SetUp()
{
    ctltest::ControlTest::SetUp();
    tktest::UseClassicScheme();
    // Labels in the fixed-metrics face: 16 pixels high, every character 8 pixels wide.
    tktest::SetMenuAndIconFonts("Vex Fixed Test", -16, "Vex Fixed Test", -16);
    m_app = std::make_unique<CWinApp>("Toolkit control test");
    ASSERT_TRUE(m_parentWnd.SubclassWindow(m_parent));
    Pump();
    // Drops whatever the set-up itself made the parent record.
    S().notes.clear();
}

void ToolkitControlTest::TearDown()
{
    if (m_parentWnd.m_hWnd)
        m_parentWnd.UnsubclassWindow();
    m_app.reset();
    plat::RunFrameworkExitHandlers();
    plat::RemoveFakeModule("COMCTL32.DLL");
    ctltest::ControlTest::TearDown();
}

void ToolkitControlTest::PumpFramework()
{
    MSG msg;
    // This only looks at the queue. PumpMessage has to fetch the message itself.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        m_app->PumpMessage();
    Pump();
}

std::unique_ptr<CWnd> MakePlainWindow(CWnd* pParent, const CRect& rect, DWORD dwStyle, UINT nID)
{
    auto pWnd = std::make_unique<CWnd>();
    if (!pWnd->CreateEx(0, "Static", "", dwStyle, rect, pParent, nID))
        return nullptr;
    return pWnd;
}

} // namespace tabtest
