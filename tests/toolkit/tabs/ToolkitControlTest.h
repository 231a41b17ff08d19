// The control-test shell for toolkit windows: the recording parent of the platform's control tests,
// taken over by a framework window so that notifications are reflected to the control objects
// that sent them (before the parent records and answers them), an application object whose pump
// runs PreTranslateMessage, classic colours and the fixed-metrics test face as the toolkit's
// font; every toolkit service is destroyed after the case.
#pragma once

#include <memory>

#include "platform/framework/Afx.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/support/platform/FrameworkPrinters.h"

namespace tabtest
{

class ToolkitControlTest : public ctltest::ControlTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The framework's pump for everything queued, then the platform's for what is left.
    void PumpFramework();
    CWnd* Parent() { return &m_parentWnd; }

    std::unique_ptr<CWinApp> m_app;
    CWnd m_parentWnd;
};

// A framework window of the plain class "Static" (a page, or a window to hold the focus).
std::unique_ptr<CWnd> MakePlainWindow(CWnd* pParent, const CRect& rect, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                                      UINT nID = 0);

} // namespace tabtest
