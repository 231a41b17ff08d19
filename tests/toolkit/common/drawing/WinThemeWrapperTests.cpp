#include "tests/support/toolkit/FakeUxTheme.h"
#include "tests/support/toolkit/TestSystem.h"
#include "platform/kernel/UserModules.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"

using namespace tktest;

namespace
{

class WinThemeWrapper : public ToolkitTest
{
protected:
    void TearDown() override
    {
        ToolkitTest::TearDown();
        fake_uxtheme::Uninstall();
    }
};

// Every call of a wrapper, with the failure value it gives when nothing answers.
void ExpectEveryCallFailsQuietly(CXTPWinThemeWrapper& wrapper)
{
    MemoryDC mem(4, 4);
    RECT rc = {0, 0, 4, 4};
    COLORREF clr = 0;
    int value = 0;
    WCHAR name[MAX_PATH];
    HDC hdcBuffer = NULL;
    EXPECT_EQ(wrapper.DrawThemeBackground(mem.hdc(), 1, 1, &rc, nullptr), E_FAIL);
    EXPECT_EQ(wrapper.DrawThemeTextEx(mem.hdc(), 1, 1, L"x", 1, 0, &rc, nullptr), E_FAIL);
    EXPECT_EQ(wrapper.GetThemeColor(0, 0, TMT_BORDERCOLOR, &clr), E_FAIL);
    EXPECT_EQ(wrapper.GetThemeInt(0, 0, 1, &value), E_FAIL);
    EXPECT_FALSE(wrapper.GetThemeSysBool(1));
    EXPECT_EQ(wrapper.GetCurrentThemeName(name, MAX_PATH, name, MAX_PATH, name, MAX_PATH), E_FAIL);
    EXPECT_FALSE(wrapper.IsAppThemed());
    EXPECT_FALSE(wrapper.IsThemeActive());
    EXPECT_FALSE(wrapper.IsAppThemeReady());
    EXPECT_EQ(wrapper.BeginBufferedPaint(mem.hdc(), &rc, BPBF_DIB, nullptr, &hdcBuffer), (HPAINTBUFFER)NULL);
    EXPECT_EQ(wrapper.EndBufferedPaint(NULL, TRUE), E_FAIL);
    EXPECT_EQ(mem.Pixel(0, 0), RGB(1, 2, 3)) << "nothing drawn";
}

TEST_F(WinThemeWrapper, WithoutTheLibraryEveryCallFailsQuietly)
{
    for (BOOL reloadable : {TRUE, FALSE})
    {
        CXTPWinThemeWrapper wrapper(reloadable);
        wrapper.OpenThemeData(NULL, L"BUTTON");
        EXPECT_EQ(wrapper.GetThemeHandle(), (HTHEME)NULL);
        ExpectEveryCallFailsQuietly(wrapper);
    }
    LRESULT result = 0;
    EXPECT_EQ(CXTPWinThemeWrapper::DwmDefWindowProc(NULL, WM_NCHITTEST, 0, 0, &result), E_FAIL);
    EXPECT_EQ(CXTPWinThemeWrapper::DwmExtendFrameIntoClientArea(NULL, 1, 2, 3, 4), E_FAIL);
}

TEST_F(WinThemeWrapper, WithTheLibraryCallsReachItThroughTheOpenHandle)
{
    fake_uxtheme::Install();
    CXTPWinThemeWrapper wrapper;
    EXPECT_FALSE(wrapper.IsAppThemed()) << "no theme handle open yet";
    wrapper.OpenThemeData(NULL, L"TAB");
    ASSERT_NE(wrapper.GetThemeHandle(), (HTHEME)NULL);
    EXPECT_TRUE(wrapper.IsAppThemed());
    EXPECT_TRUE(wrapper.IsThemeActive());

    MemoryDC mem(10, 10);
    const RECT rc = {0, 0, 10, 10}, clip = {0, 0, 5, 10};
    EXPECT_EQ(wrapper.DrawThemeBackground(mem.hdc(), 4, 2, &rc, &clip), S_OK);
    EXPECT_EQ(mem.Pixel(2, 2), fake_uxtheme::FillColor(L"TAB", 4, 2));
    EXPECT_EQ(mem.Pixel(7, 2), RGB(1, 2, 3));
    ASSERT_EQ(fake_uxtheme::Fake().draws.size(), 1u);
    EXPECT_EQ(fake_uxtheme::Fake().draws[0].part, 4);

    fake_uxtheme::Fake().ints[{L"TAB", 1, 1, 2403}] = 7;
    int value = 0;
    EXPECT_EQ(wrapper.GetThemeInt(1, 1, 2403, &value), S_OK);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(wrapper.GetThemeInt(1, 1, 9999, &value), E_FAIL);

    WCHAR file[MAX_PATH], color[MAX_PATH], size[MAX_PATH];
    EXPECT_EQ(wrapper.GetCurrentThemeName(file, MAX_PATH, color, MAX_PATH, size, MAX_PATH), S_OK);
    EXPECT_EQ(std::wstring(color), L"NormalColor");

    // An unknown class gives no handle, and a closed wrapper is not themed.
    wrapper.OpenThemeData(NULL, L"NOSUCHCLASS");
    EXPECT_FALSE(wrapper.IsAppThemed());
}

TEST_F(WinThemeWrapper, AFaultInsideTheLibraryBecomesTheFailureValue)
{
    fake_uxtheme::Install();
    CXTPWinThemeWrapper wrapper;
    wrapper.OpenThemeData(NULL, L"BUTTON");
    fake_uxtheme::Fake().throwing = true;
    ExpectEveryCallFailsQuietly(wrapper);
    fake_uxtheme::Fake().throwing = false;
}

TEST_F(WinThemeWrapper, AReloadableWrapperFollowsTheLibraryAcrossAReload)
{
    fake_uxtheme::Install();
    CXTPWinThemeWrapper reloadable(TRUE), fixed(FALSE);
    reloadable.OpenThemeData(NULL, L"BUTTON");
    fixed.OpenThemeData(NULL, L"BUTTON");
    EXPECT_TRUE(reloadable.IsAppThemed());
    EXPECT_TRUE(fixed.IsAppThemed());

    // Unloaded: the reloadable wrapper lets go of the old entry points at its next open.
    fake_uxtheme::Uninstall();
    reloadable.OpenThemeData(NULL, L"BUTTON");
    EXPECT_FALSE(reloadable.IsAppThemed());

    // Loaded again by someone else: the wrapper binds the new library.
    fake_uxtheme::Install();
    HMODULE hReloaded = ::LoadLibraryA("uxtheme");
    reloadable.OpenThemeData(NULL, L"BUTTON");
    EXPECT_TRUE(reloadable.IsAppThemed());
    EXPECT_FALSE(fake_uxtheme::Fake().calls.empty()) << "the reloaded library was called";
    ::FreeLibrary(hReloaded);
}

TEST_F(WinThemeWrapper, AppThemeReadyNeedsAnActiveThemeAndCommonControlsSix)
{
    fake_uxtheme::Install();
    InstallCommonControls(6, 0);
    CXTPWinThemeWrapper wrapper;
    EXPECT_TRUE(wrapper.IsAppThemeReady());
    fake_uxtheme::Fake().themeActive = FALSE;
    EXPECT_FALSE(wrapper.IsAppThemeReady());

    plat::RunFrameworkExitHandlers(); // forget the versions read
    fake_uxtheme::Fake().themeActive = TRUE;
    InstallCommonControls(5, 82);
    EXPECT_FALSE(CXTPWinThemeWrapper().IsAppThemeReady());
}

} // namespace

namespace
{

MARGINS g_margins;
HWND g_dwmWindow;

HRESULT WINAPI FakeDwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* margins)
{
    g_dwmWindow = hWnd;
    g_margins = *margins;
    return S_OK;
}

BOOL WINAPI FakeDwmDefWindowProc(HWND, UINT msg, WPARAM, LPARAM, LRESULT* result)
{
    *result = msg == WM_NCHITTEST ? 20 : 0;
    return msg == WM_NCHITTEST;
}

TEST_F(WinThemeWrapper, EveryCallReachesTheLibraryWhenItIsThere)
{
    fake_uxtheme::Install();
    {
        CXTPWinThemeWrapper wrapper;
        wrapper.OpenThemeData(NULL, L"BUTTON");
        MemoryDC mem(4, 4);
        RECT rc = {0, 0, 4, 4};
        COLORREF clr = 0;
        HDC hdcBuffer = NULL;
        fake_uxtheme::Fake().colors[{L"BUTTON", 1, 2, TMT_BORDERCOLOR}] = RGB(9, 8, 7);
        fake_uxtheme::Fake().sysBools[{L"BUTTON", 1}] = TRUE;
        EXPECT_EQ(wrapper.GetThemeColor(1, 2, TMT_BORDERCOLOR, &clr), S_OK);
        EXPECT_EQ(clr, RGB(9, 8, 7));
        EXPECT_EQ(wrapper.DrawThemeTextEx(mem.hdc(), 1, 1, L"x", 1, 0, &rc, nullptr), S_OK);
        EXPECT_TRUE(wrapper.GetThemeSysBool(1));
        HPAINTBUFFER buffer = wrapper.BeginBufferedPaint(mem.hdc(), &rc, BPBF_DIB, nullptr, &hdcBuffer);
        EXPECT_NE(buffer, (HPAINTBUFFER)NULL);
        EXPECT_EQ(hdcBuffer, mem.hdc());
        EXPECT_EQ(wrapper.EndBufferedPaint(buffer, TRUE), S_OK);
    }
    const std::vector<std::string> expected = {"OpenThemeData",   "GetThemeColor",      "DrawThemeTextEx",
                                               "GetThemeSysBool", "BeginBufferedPaint", "EndBufferedPaint",
                                               "CloseThemeData"};
    EXPECT_EQ(fake_uxtheme::Fake().calls, expected);
}

TEST_F(WinThemeWrapper, CompositionCallsPassTheMarginsLeftRightTopBottom)
{
    plat::InstallFakeModule("dwmapi.dll", {{"DwmExtendFrameIntoClientArea", (void*)&FakeDwmExtendFrameIntoClientArea},
                                           {"DwmDefWindowProc", (void*)&FakeDwmDefWindowProc}});
    HWND hWnd = TestWindow(0, CRect(0, 0, 10, 10));
    EXPECT_EQ(CXTPWinThemeWrapper::DwmExtendFrameIntoClientArea(hWnd, 1, 2, 3, 4), S_OK);
    EXPECT_EQ(g_dwmWindow, hWnd);
    EXPECT_EQ(g_margins.cxLeftWidth, 1);
    EXPECT_EQ(g_margins.cxRightWidth, 3);
    EXPECT_EQ(g_margins.cyTopHeight, 2);
    EXPECT_EQ(g_margins.cyBottomHeight, 4);
    LRESULT result = 0;
    EXPECT_EQ(CXTPWinThemeWrapper::DwmDefWindowProc(hWnd, WM_NCHITTEST, 0, 0, &result), TRUE);
    EXPECT_EQ(result, 20);
    ::DestroyWindow(hWnd);
    plat::RunFrameworkExitHandlers();
    plat::RemoveFakeModule("dwmapi.dll");
}

} // namespace
