// The tooltip context's mark-up look with the mark-up engine installed: one tip whose text is real
// mark-up, parsed, measured and drawn by the engine, against the reference screenshot in
// fixtures/tooltip/ (the other looks' are with the tooltip tests). Drawing is exact, so the
// tolerance is 0. VEXEDIT_UPDATE_REFERENCES=1 rewrites it.
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/platform/TestShell.h"
#include "tests/support/toolkit/TestSystem.h"
#include "tests/support/toolkit/ToolTipOwner.h"

#include "platform/win/UserTesting.h"
#include "toolkit/markup/XTPMarkupEntry.h"

namespace
{

class MarkupToolTipScreenshots : public tktest::ToolkitTest
{
protected:
    void SetUp() override
    {
        ToolkitTest::SetUp();
        XTPMarkupStartup();
        vextest::EnterWindowTest();
        tktest::SetMonitors({{CRect(0, 0, 1024, 768), CRect(0, 0, 1024, 740)}});
    }
    void TearDown() override
    {
        plat::PumpMessages();
        vextest::LeaveWindowTest();
        ToolkitTest::TearDown();
    }
};

HBITMAP RenderMarkupTip(const vextest::ReferenceCase&)
{
    CXTPToolTipContext context;
    CFont font;
    font.CreatePointFont(80, "Tahoma");
    context.SetFont(&font);
    context.SetStyle(xtpToolTipMarkup);
    tktest::OwnerTool tool;
    tool.nId = 1;
    tool.text = "<TextBlock><Bold>Save</Bold> the level<LineBreak/>"
                "<Span Foreground=\"#C00000\">and its <Italic>scripts</Italic></Span></TextBlock>";
    return tktest::ScreenshotOfTip(context, tool);
}

const int kMarkup = vextest::RegisterReferenceImageTests<MarkupToolTipScreenshots>(
    "TheMarkupTipLook", {"tests/toolkit/markup/fixtures/tooltip", 0, "", {"markup"}}, RenderMarkupTip);

} // namespace
