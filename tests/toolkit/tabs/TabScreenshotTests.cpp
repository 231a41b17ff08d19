// The dedicated-server console's tab control (five page dialogs in a plain dialog, labels condensed
// to fit) in each theme, against reference screenshots.
#include "tests/toolkit/tabs/TabTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/platform/ImageCompare.h"

namespace tabtest
{
namespace
{

class TabScreenshots : public TabTest, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        TabTest::SetUp();
        // The console's look: the system's own dialog font rather than the fixed test face.
        tktest::SetMenuAndIconFonts("Tahoma", -11, "Tahoma", -11);
    }
};

std::string ThemeName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const kNames[] = {"Default", "OfficeXP", "Office2003"};
    return kNames[info.param];
}

INSTANTIATE_TEST_SUITE_P(Themes, TabScreenshots, ::testing::Values(0, 1, 2), ThemeName);

TEST_P(TabScreenshots, TheFivePagesOfTheConsoleMatchTheirReference)
{
    UseTheme(GetParam());
    TabHost host(HostKind::Dialog, HostOptions{0, {}, TRUE});
    CProbeTabCtrl& tabs = host.Tabs();
    const char* const kLabels[] = {"Server", "Mode && Maps", "Rules", "Voting", "Console"};
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(tabs.InsertTabItem(kLabels[i], host.MakePage(), i, i));
    tabs.SetActiveTab(1);
    plat::PumpMessages();
    HBITMAP hbm = Screenshot(host.Window());
    static const char* const kFiles[] = {"default", "officexp", "office2003"};
    EXPECT_TRUE(vextest::CompareWithReference(
        hbm, std::string("tests/toolkit/tabs/fixtures/console_tabs_") + kFiles[GetParam()] + ".png", 0));
    ::DeleteObject(hbm);
}

} // namespace
} // namespace tabtest
