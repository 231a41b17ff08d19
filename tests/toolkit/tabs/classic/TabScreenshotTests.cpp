// The dedicated-server console's tab control (five page dialogs in a plain dialog, labels condensed
// to fit) in each theme, against reference screenshots: one case per theme in
// fixtures/console_tabs/.
#include "tests/toolkit/tabs/classic/TabTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/platform/Pixels.h"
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

// The console's five pages in the host, the second active.
void FillConsoleTabs(TabHost& host)
{
    CProbeTabCtrl& tabs = host.Tabs();
    const char* const kLabels[] = {"Server", "Mode && Maps", "Rules", "Voting", "Console"};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(tabs.InsertTabItem(kLabels[i], host.MakePage(), i, i)) << "no tab for " << kLabels[i];
    tabs.SetActiveTab(1);
    plat::PumpMessages();
}

const std::map<std::string, int> kThemeOf = {{"default", 0}, {"officexp", 1}, {"office2003", 2}};

HBITMAP RenderConsoleTabs(const vextest::ReferenceCase& c)
{
    XTThemeManager()->SetTheme(kThemeOf.at(c.name));
    TabHost host(HostKind::Dialog, HostOptions{0, {}, TRUE});
    FillConsoleTabs(host);
    return ::testing::Test::HasFailure() ? nullptr : Screenshot(host.Window());
}

const int kThemes = vextest::RegisterReferenceImageTests<TabScreenshots>(
    "TheConsolesFivePagesInEachTheme",
    {"tests/toolkit/tabs/classic/fixtures/console_tabs", 0, "", {"default", "officexp", "office2003"}},
    RenderConsoleTabs);

// The screenshots above are printed; printed whole (WM_PRINT with children, bottom of the z-order
// first) the dialog shows what the screen shows in each theme, also with each window repainted alone.
TEST_F(TabScreenshots, InEachThemeTheConsolesTabsPrintedWholeShowWhatTheScreenShows)
{
    for (const auto& [name, theme] : kThemeOf)
    {
        XTThemeManager()->SetTheme(theme);
        TabHost host(HostKind::Dialog, HostOptions{0, {}, TRUE});
        FillConsoleTabs(host);
        const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(host.Window()->GetSafeHwnd());
        EXPECT_EQ(diff.count, 0) << name << "\n" << diff.Describe();
        EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(host.Window()->GetSafeHwnd()), "") << name;
    }
}

} // namespace
} // namespace tabtest
