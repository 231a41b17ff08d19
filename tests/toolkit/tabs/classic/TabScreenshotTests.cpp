// The dedicated-server console's tab control (five page dialogs in a plain dialog, labels condensed
// to fit) in each theme, against reference screenshots: one case per theme in
// fixtures/console_tabs/.
#include "tests/toolkit/tabs/classic/TabTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/platform/ReferenceImages.h"
#include "toolkit/common/drawing/XTThemeManager.h"

#include <map>

namespace tabtest
{
namespace
{

class TabScreenshots : public TabTest
{
protected:
    void SetUp() override
    {
        TabTest::SetUp();
        // The console's look: the system's own dialog font rather than the fixed test face.
        tktest::SetMenuAndIconFonts("Tahoma", -11, "Tahoma", -11);
    }
};

HBITMAP RenderConsoleTabs(const vextest::ReferenceCase& c)
{
    static const std::map<std::string, int> kThemes = {{"default", 0}, {"officexp", 1}, {"office2003", 2}};
    XTThemeManager()->SetTheme(kThemes.at(c.name));
    TabHost host(HostKind::Dialog, HostOptions{0, {}, TRUE});
    CProbeTabCtrl& tabs = host.Tabs();
    const char* const kLabels[] = {"Server", "Mode && Maps", "Rules", "Voting", "Console"};
    for (int i = 0; i < 5; ++i)
    {
        if (!tabs.InsertTabItem(kLabels[i], host.MakePage(), i, i))
        {
            ADD_FAILURE() << "no tab for " << kLabels[i];
            return nullptr;
        }
    }
    tabs.SetActiveTab(1);
    plat::PumpMessages();
    return Screenshot(host.Window());
}

const int kThemes = vextest::RegisterReferenceImageTests<TabScreenshots>(
    "TheConsolesFivePagesInEachTheme",
    {"tests/toolkit/tabs/classic/fixtures/console_tabs", 0, "", {"default", "officexp", "office2003"}},
    RenderConsoleTabs);

} // namespace
} // namespace tabtest
