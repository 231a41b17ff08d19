/*
 * Runs the theme wrapper against a fake uxtheme and, for the composition calls, a fake dwmapi, and
 * compares return values, the fake's call record and pixels in a memory DC. Drawing by part and
 * state goes through the handle from OpenThemeData, so such a test installs the fake, opens a
 * class and then calls. A MemoryDC starts out filled with RGB(1, 2, 3), which is how untouched
 * pixels are recognised. The fixture uninstalls the fake uxtheme after each test, while the test
 * that installs a dwmapi module removes it itself.
 */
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
        // The base teardown comes first, so whatever it does still finds the library in place.
        // Uninstall also runs after tests that never installed the fake, so it has to cope with
        // nothing being there.
        ToolkitTest::TearDown();
        fake_uxtheme::Uninstall();
    }
};

// Every call of a wrapper, with the failure value it gives when nothing answers.
void ExpectEveryCallFailsQuietly(CXTPWinThemeWrapper& wrapper)
{
    // The arguments are usable ones, so a failure comes from the library being absent or faulting
    // and not from bad input. The helper serves both situations: with a null theme handle and with
    // an open one.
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
    // The buffered paint reports failure by a null handle, where its neighbours return E_FAIL or
    // FALSE.
    EXPECT_EQ(wrapper.BeginBufferedPaint(mem.hdc(), &rc, BPBF_DIB, nullptr, &hdcBuffer), (HPAINTBUFFER)NULL);
    EXPECT_EQ(wrapper.EndBufferedPaint(NULL, TRUE), E_FAIL);
    EXPECT_EQ(mem.Pixel(0, 0), RGB(1, 2, 3)) << "nothing drawn";
}

TEST_F(WinThemeWrapper, WithoutTheLibraryEveryCallFailsQuietly)
{
    // Both kinds of wrapper have to survive a missing library: the open leaves the handle null,
    // and the later calls give their failure values.
    for (BOOL reloadable : {TRUE, FALSE})
    {
        CXTPWinThemeWrapper wrapper(reloadable);
        wrapper.OpenThemeData(NULL, L"BUTTON");
        EXPECT_EQ(wrapper.GetThemeHandle(), (HTHEME)NULL);
        ExpectEveryCallFailsQuietly(wrapper);
    }
    // The composition calls are static and belong to another library, so they are checked once,
    // outside the loop over wrappers.
    LRESULT result = 0;
    EXPECT_EQ(CXTPWinThemeWrapper::DwmDefWindowProc(NULL, WM_NCHITTEST, 0, 0, &result), E_FAIL);
    EXPECT_EQ(CXTPWinThemeWrapper::DwmExtendFrameIntoClientArea(NULL, 1, 2, 3, 4), E_FAIL);
    EXPECT_FALSE(CXTPWinThemeWrapper::IsCompositionEnabled());
}

TEST_F(WinThemeWrapper, WithTheLibraryCallsReachItThroughTheOpenHandle)
{
    fake_uxtheme::Install();
    CXTPWinThemeWrapper wrapper;
    // An installed library with an active theme is not enough; IsAppThemed also depends on this
    // wrapper holding an open handle.
    EXPECT_FALSE(wrapper.IsAppThemed()) << "no theme handle open yet";
    wrapper.OpenThemeData(NULL, L"TAB");
    ASSERT_NE(wrapper.GetThemeHandle(), (HTHEME)NULL);
    EXPECT_TRUE(wrapper.IsAppThemed());
    EXPECT_TRUE(wrapper.IsThemeActive());

    MemoryDC mem(10, 10);
    // The clip covers the left half only, so the pixel at x = 2 takes the fill colour while the
    // one at x = 7 keeps the DC's starting colour.
    const RECT rc = {0, 0, 10, 10}, clip = {0, 0, 5, 10};
    EXPECT_EQ(wrapper.DrawThemeBackground(mem.hdc(), 4, 2, &rc, &clip), S_OK);
    EXPECT_EQ(mem.Pixel(2, 2), fake_uxtheme::FillColor(L"TAB", 4, 2));
    EXPECT_EQ(mem.Pixel(7, 2), RGB(1, 2, 3));
    ASSERT_EQ(fake_uxtheme::Fake().draws.size(), 1u);
    EXPECT_EQ(fake_uxtheme::Fake().draws[0].part, 4);

    // The fake's values are keyed by class, part, state and property. The caller passes only the
    // last three; the class comes from the open handle. Property 9999 has no entry, hence the
    // failure below.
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
    // The TAB handle was open until the line above, so FALSE here shows that a failed open does
    // not leave the earlier handle in use.
    EXPECT_FALSE(wrapper.IsAppThemed());
}

TEST_F(WinThemeWrapper, AFaultInsideTheLibraryBecomesTheFailureValue)
{
    fake_uxtheme::Install();
    CXTPWinThemeWrapper wrapper;
    wrapper.OpenThemeData(NULL, L"BUTTON");
    // Switched on after the open, so that the wrapper holds a valid handle and its calls really
    // get as far as the faulting library.
    fake_uxtheme::Fake().throwing = true;
    ExpectEveryCallFailsQuietly(wrapper);
    // Must be off again before the wrapper goes out of scope, because its destructor calls
    // CloseThemeData in the same library.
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
    // Holds a reference to the library for as long as the wrapper is checked against it; it is
    // given back at the end.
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
    // No class has been opened: unlike IsAppThemed, this answer does not need a theme handle.
    EXPECT_TRUE(wrapper.IsAppThemeReady());
    fake_uxtheme::Fake().themeActive = FALSE;
    EXPECT_FALSE(wrapper.IsAppThemeReady());

    plat::RunFrameworkExitHandlers(); // forget the versions read
    fake_uxtheme::Fake().themeActive = TRUE;
    InstallCommonControls(5, 82);
    // The theme is active again, so only the common controls version, 5.82 instead of 6.0, can
    // make this false.
    EXPECT_FALSE(CXTPWinThemeWrapper().IsAppThemeReady());
}

} // namespace

namespace
{

// Keep the arguments of the last extend call. The fake has to have the library's plain function
// signature, so it has no object to store them in.
MARGINS g_margins;
HWND g_dwmWindow;

HRESULT WINAPI FakeDwmExtendFrameIntoClientArea(HWND hWnd, const MARGINS* margins)
{
    g_dwmWindow = hWnd;
    // Copied by value, because the pointer is the caller's and need not outlive the call.
    g_margins = *margins;
    return S_OK;
}

HRESULT WINAPI FakeDwmIsCompositionEnabled(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

// Claims the hit test only. The return value says whether the message was handled, and the answer
// itself travels through the result pointer.
BOOL WINAPI FakeDwmDefWindowProc(HWND, UINT msg, WPARAM, LPARAM, LRESULT* result)
{
    *result = msg == WM_NCHITTEST ? 20 : 0;
    return msg == WM_NCHITTEST;
}

TEST_F(WinThemeWrapper, EveryCallReachesTheLibraryWhenItIsThere)
{
    fake_uxtheme::Install();
    {
        // This scope has to end before the call record is compared: the wrapper closes its handle
        // on destruction, and CloseThemeData is the last expected entry.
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
        EXPECT_NE(hdcBuffer, (HDC)NULL);
        EXPECT_NE(hdcBuffer, mem.hdc());
        EXPECT_EQ(wrapper.EndBufferedPaint(buffer, TRUE), S_OK);
    }
    // Comparing the whole list checks the order and also that the wrapper makes no extra library
    // calls.
    const std::vector<std::string> expected = {"OpenThemeData",   "GetThemeColor",      "DrawThemeTextEx",
                                               "GetThemeSysBool", "BeginBufferedPaint", "EndBufferedPaint",
                                               "CloseThemeData"};
    EXPECT_EQ(fake_uxtheme::Fake().calls, expected);
}

// The buffered paint the library stands in for: drawing at the target's coordinates lands in an
// off-screen buffer, which reaches the target only when the paint ends with an update.
TEST_F(WinThemeWrapper, BufferedPaintReachesTheTargetOnlyWhenEndedWithAnUpdate)
{
    fake_uxtheme::Install();
    CXTPWinThemeWrapper wrapper;
    struct Case
    {
        BOOL bErase, bUpdate;
        COLORREF clrOutsideFill; // the buffer's pixel the fill below does not reach, after the end
    };
    // Without an erase the buffer starts in the stale colour, and the update carries that to the
    // target. With an erase it starts black. Without an update the target keeps its own RGB(1, 2,
    // 3), whatever the buffer held.
    const Case cases[] = {
        {FALSE, TRUE, fake_uxtheme::kStaleBufferColor},
        {TRUE, TRUE, RGB(0, 0, 0)},
        {TRUE, FALSE, RGB(1, 2, 3)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.bErase) + std::to_string(c.bUpdate));
        MemoryDC mem(40, 30);
        // A buffer of 20 by 20 pixels. The fill below starts at the target's y = 15, which is row
        // 10 of the buffer, and runs to its bottom edge.
        const RECT rc = {10, 5, 30, 25};
        BP_PAINTPARAMS params = {sizeof(params), c.bErase ? (DWORD)BPPF_ERASE : 0u, nullptr, nullptr};
        HDC hdcBuffer = NULL;
        HPAINTBUFFER buffer = wrapper.BeginBufferedPaint(mem.hdc(), &rc, BPBF_TOPDOWNDIB, &params, &hdcBuffer);
        ASSERT_NE(buffer, (HPAINTBUFFER)NULL);
        // The target's coordinates: the fill covers the lower half of the buffer.
        RECT rcFill = {10, 15, 30, 25};
        HBRUSH hBrush = ::CreateSolidBrush(RGB(200, 40, 90));
        ::FillRect(hdcBuffer, &rcFill, hBrush);
        ::DeleteObject(hBrush);
        EXPECT_EQ(::GetPixel(hdcBuffer, 10, 15), RGB(200, 40, 90));
        EXPECT_EQ(mem.Pixel(20, 20), RGB(1, 2, 3)) << "nothing reaches the target before the end";
        EXPECT_EQ(wrapper.EndBufferedPaint(buffer, c.bUpdate), S_OK);
        EXPECT_EQ(mem.Pixel(20, 20), c.bUpdate ? RGB(200, 40, 90) : RGB(1, 2, 3));
        // This point is inside the rectangle but above the fill, at row 5 of the buffer, so it
        // shows what the buffer held before anything was drawn.
        EXPECT_EQ(mem.Pixel(20, 10), c.clrOutsideFill);
        EXPECT_EQ(mem.Pixel(9, 20), RGB(1, 2, 3)) << "nothing outside the rectangle";
        // Right and bottom edges are exclusive: x = 30 and, below, y = 25 are the first column and
        // row past the rectangle.
        EXPECT_EQ(mem.Pixel(30, 20), RGB(1, 2, 3));
        EXPECT_EQ(mem.Pixel(20, 25), RGB(1, 2, 3));
        ASSERT_EQ(fake_uxtheme::Fake().buffers.size(), 1u);
        EXPECT_EQ(fake_uxtheme::Fake().buffers[0].ended, c.bUpdate ? 1 : 0);
        EXPECT_EQ(wrapper.EndBufferedPaint(buffer, TRUE), E_INVALIDARG) << "a buffer ends once";
        // The record outlives the pass, and the next case expects to find exactly one buffer
        // again.
        fake_uxtheme::Fake().buffers.clear();
    }
    // An empty rectangle gives no buffer.
    MemoryDC mem(4, 4);
    // The width is 0 while the height is 2, so one empty dimension is enough to be refused.
    const RECT rcEmpty = {2, 2, 2, 4};
    HDC hdcBuffer = NULL;
    EXPECT_EQ(wrapper.BeginBufferedPaint(mem.hdc(), &rcEmpty, BPBF_TOPDOWNDIB, nullptr, &hdcBuffer),
              (HPAINTBUFFER)NULL);
    EXPECT_EQ(hdcBuffer, (HDC)NULL);
}

// The stand-in draws themed text in the options' colour, else the style's, else the DC's.
TEST_F(WinThemeWrapper, ThemedTextShowsInItsColour)
{
    fake_uxtheme::Install();
    fake_uxtheme::Fake().colors[{L"WINDOW", 1, 2, TMT_TEXTCOLOR}] = RGB(0, 120, 0);
    CXTPWinThemeWrapper wrapper;
    wrapper.OpenThemeData(NULL, L"WINDOW");
    struct Case
    {
        int state;
        BOOL bOptionColour;
        COLORREF clrExpected;
    };
    // State 1 has no colour in the style, so the DC's blue shows. State 2 has the green set above.
    // With the option on, the red wins over that green.
    const Case cases[] = {{1, FALSE, RGB(0, 0, 200)}, {2, FALSE, RGB(0, 120, 0)}, {2, TRUE, RGB(210, 0, 0)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.state) + std::to_string(c.bOptionColour));
        MemoryDC mem(60, 20);
        ::SetTextColor(mem.hdc(), RGB(0, 0, 200));
        DTTOPTS opts = {};
        opts.dwSize = sizeof(opts);
        // crText is filled in for each case but counts only with this flag, so the first two cases
        // also show that an unflagged colour is ignored.
        opts.dwFlags = c.bOptionColour ? 0x1 : 0;
        opts.crText = RGB(210, 0, 0);
        RECT rc = {0, 0, 60, 20};
        EXPECT_EQ(wrapper.DrawThemeTextEx(mem.hdc(), 1, c.state, L"WWW", -1, DT_SINGLELINE, &rc, &opts), S_OK);
        int nText = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
            {
                const COLORREF clr = mem.Pixel(x, y);
                // Pixels must be either background or exactly the expected colour, so blended
                // edges would fail too. The count guards against passing when no text was drawn at
                // all.
                EXPECT_TRUE(clr == RGB(1, 2, 3) || clr == c.clrExpected) << x << "," << y;
                nText += clr == c.clrExpected;
            }
        EXPECT_GT(nText, 0);
    }
}

TEST_F(WinThemeWrapper, CompositionCallsPassTheMarginsLeftRightTopBottom)
{
    plat::InstallFakeModule("dwmapi.dll", {{"DwmExtendFrameIntoClientArea", (void*)&FakeDwmExtendFrameIntoClientArea},
                                           {"DwmDefWindowProc", (void*)&FakeDwmDefWindowProc},
                                           {"DwmIsCompositionEnabled", (void*)&FakeDwmIsCompositionEnabled}});
    HWND hWnd = TestWindow(0, CRect(0, 0, 10, 10));
    EXPECT_TRUE(CXTPWinThemeWrapper::IsCompositionEnabled());
    // The call takes left, top, right, bottom, while MARGINS is laid out left, right, top, bottom.
    // Four different numbers expose a mix-up: 2 has to land in the top and 3 in the right.
    EXPECT_EQ(CXTPWinThemeWrapper::DwmExtendFrameIntoClientArea(hWnd, 1, 2, 3, 4), S_OK);
    EXPECT_EQ(g_dwmWindow, hWnd);
    EXPECT_EQ(g_margins.cxLeftWidth, 1);
    EXPECT_EQ(g_margins.cxRightWidth, 3);
    EXPECT_EQ(g_margins.cyTopHeight, 2);
    EXPECT_EQ(g_margins.cyBottomHeight, 4);
    LRESULT result = 0;
    // A handled message comes back as TRUE, not as S_OK, although the same call gives E_FAIL when
    // the library is absent.
    EXPECT_EQ(CXTPWinThemeWrapper::DwmDefWindowProc(hWnd, WM_NCHITTEST, 0, 0, &result), TRUE);
    EXPECT_EQ(result, 20);
    ::DestroyWindow(hWnd);
    // Run before the module is removed, so a handler that still uses dwmapi finds it there.
    plat::RunFrameworkExitHandlers();
    plat::RemoveFakeModule("dwmapi.dll");
}

} // namespace
