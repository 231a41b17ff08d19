// One tip in each look, as the tooltip context shows it, against reference screenshots in
// fixtures/looks/ (the mark-up look's is with the mark-up engine's tests): the system's control plain
// and as a balloon, the toolkit's window plain with a title and an icon, framed, in the Office 2007
// look over the program's image set, in Luna blue, and with rich text. The tips use a real face so
// that the images show what a user sees; drawing is exact, so the tolerance is 0.
// VEXEDIT_UPDATE_REFERENCES=1 rewrites them.
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/toolkit/common/images/ImageTestSupport.h"
#include "tests/toolkit/common/tooltip/ToolTipTestSupport.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPOffice2007Images.h"

#include <functional>
#include <map>

using namespace tktest;

namespace
{

class ToolTipScreenshots : public ToolTipTest
{
protected:
    void TearDown() override
    {
        XTPColorManager()->SetCurrentSystemTheme(xtpSystemThemeDefault);
        ToolTipTest::TearDown();
    }
};

HBITMAP RenderTip(const vextest::ReferenceCase& c)
{
    CXTPToolTipContext context;
    CFont font;
    font.CreatePointFont(80, "Tahoma");
    context.SetFont(&font);
    CXTPImageManager images;
    auto blue = [](int x, int y) { return (x + y) % 5 ? Argb(255, 40, 90, 200) : Argb(255, 250, 250, 250); };
    images.SetIcon(CXTPImageManagerIconHandle(MakeIcon(16, 16, blue, [](int, int) { return true; })), 1);
    OwnerTool tool;
    tool.nId = 1;
    tool.text = "Save the level";
    tool.title = "Save";
    tool.description = "Writes the level and its scripts to disk.";

    const std::map<std::string, std::function<void()>> looks = {
        {"system", [&] { context.ShowTitleAndDescription(); }},
        {"balloon",
         [&]
         {
             context.SetStyle(xtpToolTipBalloon);
             context.ShowTitleAndDescription();
         }},
        {"plain",
         [&]
         {
             context.SetStyle(xtpToolTipOffice);
             context.ModifyToolTipStyle(XTP_TTS_OFFICEFRAME, 0);
             context.ShowTitleAndDescription();
             context.ShowImage(TRUE, 0, 16);
             tool.pImageManager = &images;
         }},
        {"framed", [&] { context.SetStyle(xtpToolTipOffice); }},
        {"office2007",
         [&]
         {
             XTPOffice2007Images()->SetHandle(LookSetModule());
             context.SetStyle(xtpToolTipOffice2007);
             context.ShowTitleAndDescription();
         }},
        {"luna",
         [&]
         {
             XTPColorManager()->SetCurrentSystemTheme(xtpSystemThemeBlue);
             context.SetStyle(xtpToolTipLuna);
         }},
        {"richtext",
         [&]
         {
             context.SetStyle(xtpToolTipRTF);
             tool.text = "{\\rtf1 Save the level {\\b now}, {\\i or} later}";
         }},
    };
    looks.at(c.name)();
    return ScreenshotOfTip(context, tool);
}

const int kLooks = vextest::RegisterReferenceImageTests<ToolTipScreenshots>(
    "OneTipInEachLook",
    {"tests/toolkit/common/tooltip/fixtures/looks",
     0,
     "",
     {"system", "balloon", "plain", "framed", "office2007", "luna", "richtext"}},
    RenderTip);

} // namespace
