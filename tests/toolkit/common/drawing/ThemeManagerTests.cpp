/*
 * Checks how hosts, factories and the theme manager share style objects, and how a style copies a
 * parent window's pixels behind a transparent child. A host names its factory by runtime class,
 * the manager finds the factory for that class, and the factory builds its style through
 * CreateTheme. The test style only records its theme number and counts refreshes, so a shared
 * style is told from a new one by its pointer.
 */
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/drawing/XTThemeManager.h"

using namespace tktest;

namespace
{

class ThemeManager : public ToolkitTest
{
};

class TestStyle : public CXTThemeManagerStyle
{
public:
    explicit TestStyle(int theme) : m_nTheme(theme) {}
    void RefreshMetrics() override { m_nRefreshes++; }
    int m_nTheme;
    int m_nRefreshes = 0;
};

class TestStyleFactory : public CXTThemeManagerStyleFactory
{
    DECLARE_DYNCREATE(TestStyleFactory)
public:
    CXTThemeManagerStyle* CreateTheme(int nTheme) override { return new TestStyle(nTheme); }
};
IMPLEMENT_DYNCREATE(TestStyleFactory, CXTThemeManagerStyleFactory)

class TestHost : public CXTThemeManagerStyleHost
{
public:
    TestHost() : CXTThemeManagerStyleHost(RUNTIME_CLASS(TestStyleFactory)) {}
};

TEST_F(ThemeManager, HostsOfOneFactoryShareAStyleAndAPrivateFactoryGivesItsOwn)
{
    // Set before a host asks for its style, so that the 3 is what CreateTheme receives.
    XTThemeManager()->SetTheme(3);
    TestHost a, b;
    auto* style = static_cast<TestStyle*>(a.GetSafeTheme());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->m_nTheme, 3);
    EXPECT_EQ(style->m_nRefreshes, 1);
    EXPECT_EQ(b.GetSafeTheme(), style);
    EXPECT_EQ(XTThemeManager()->GetFactory(RUNTIME_CLASS(TestStyleFactory)), a.GetFactory());
    EXPECT_EQ(a.GetFactory()->GetSafeTheme()->m_pFactory, a.GetFactory());

    // A private factory takes b off the shared factory's host list and gives it another style
    // object. Giving it up must lead back to the same object that a uses, not to a new one with
    // equal values.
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

TEST_F(ThemeManager, ATransparentWindowDrawsTheParentsPixelsUnderIt)
{
    HWND hParent = TestWindow(0, CRect(0, 0, 30, 30));
    ::ShowWindow(hParent, SW_SHOWNA);
    HWND hChild = ::CreateWindowEx(WS_EX_TRANSPARENT, "TkCommonTestWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 8, 8,
                                   hParent, NULL, NULL, nullptr);
    ASSERT_NE(hChild, (HWND)NULL);
    HDC hDC = ::GetDC(hParent);
    CDC::FromHandle(hDC)->FillSolidRect(0, 0, 30, 30, RGB(0, 0, 255));
    // The child sits at (10, 10) in the parent, so this red pixel at (12, 13) must turn up at (2,
    // 3) in the child's copy.
    CDC::FromHandle(hDC)->FillSolidRect(12, 13, 1, 1, RGB(255, 0, 0));
    ::ReleaseDC(hParent, hDC);

    TestStyle style(0);
    MemoryDC mem(8, 8);
    CWnd* pChild = CWnd::FromHandle(hChild);
    ASSERT_TRUE(style.DrawTransparentBack(mem.dc(), pChild));
    EXPECT_EQ(mem.Pixel(2, 3), RGB(255, 0, 0));
    EXPECT_EQ(mem.Pixel(0, 0), RGB(0, 0, 255));
    EXPECT_EQ(mem.Pixel(7, 7), RGB(0, 0, 255));

    ::SetWindowLong(hChild, GWL_EXSTYLE, 0);
    MemoryDC untouched(8, 8);
    EXPECT_FALSE(style.DrawTransparentBack(untouched.dc(), pChild)) << "only WS_EX_TRANSPARENT windows";
    EXPECT_EQ(untouched.Pixel(2, 3), RGB(1, 2, 3));
    EXPECT_FALSE(style.TakeSnapShot(CWnd::FromHandle(hParent))) << "a top-level window has no parent to copy";
    ::DestroyWindow(hParent);
}

} // namespace
