/*
 * Checks how hosts get their styles from the theme manager. Hosts built on the same factory class
 * are expected to share one style, while a host switched to a factory of its own gets a separate
 * one. TestStyle keeps the theme number it was made with and counts its refreshes, so the first
 * case can tell that a style shared by two hosts was refreshed just once.
 */
#include "tests/toolkit/common/TestSystem.h"
#include "toolkit/common/XTThemeManager.h"

using namespace tktest;

namespace {

class ThemeManager : public ToolkitTest {};

class TestStyle : public CXTThemeManagerStyle {
public:
    explicit TestStyle(int theme) : m_nTheme(theme) {}
    void RefreshMetrics() override { m_nRefreshes++; }
    int m_nTheme;
    int m_nRefreshes = 0;
};

class TestStyleFactory : public CXTThemeManagerStyleFactory {
    DECLARE_DYNCREATE(TestStyleFactory)
public:
    CXTThemeManagerStyle* CreateTheme(int nTheme) override { return new TestStyle(nTheme); }
};
IMPLEMENT_DYNCREATE(TestStyleFactory, CXTThemeManagerStyleFactory)

class TestHost : public CXTThemeManagerStyleHost {
public:
    TestHost() : CXTThemeManagerStyleHost(RUNTIME_CLASS(TestStyleFactory)) {}
};

TEST_F(ThemeManager, HostsOfOneFactoryShareAStyleAndAPrivateFactoryGivesItsOwn)
{
    XTThemeManager()->SetTheme(3);
    TestHost a, b;
    auto* style = static_cast<TestStyle*>(a.GetSafeTheme());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_nTheme, 3);
    EXPECT_EQ(style->m_nRefreshes, 1);
    EXPECT_EQ(b.GetSafeTheme(), style);
    EXPECT_EQ(XTThemeManager()->GetFactory(RUNTIME_CLASS(TestStyleFactory)), a.GetFactory());
    EXPECT_EQ(a.GetFactory()->GetSafeTheme()->m_pFactory, a.GetFactory());

    // With a private factory, b leaves the shared factory's host list and a is its first host.
    // Switching back must return the very same style object, not merely an equal one.
    b.SetOwnFactory(TRUE);
    EXPECT_NE(b.GetSafeTheme(), style);
    EXPECT_NE(b.GetSafeTheme(), nullptr);
    EXPECT_EQ(a.GetFactory()->GetFirstHost(), &a) << "b left the shared list";
    b.SetOwnFactory(FALSE);
    EXPECT_EQ(b.GetSafeTheme(), style);

    EXPECT_EQ(XTThemeManager()->GetFactory(nullptr), nullptr);
}

TEST_F(ThemeManager, BaseFactoryMakesNoStyle)
{
    CXTThemeManagerStyleFactory* factory = XTThemeManager()->GetFactory(RUNTIME_CLASS(CXTThemeManagerStyleFactory));
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->GetSafeTheme(), nullptr);
}

} // namespace
