// The frame's command bars in each theme and colour scheme against their reference images: the
// menu bar with its popup menu open, tool bars with buttons in every state, split and large
// buttons, grippers, separators, a floating bar, a dialog bar, the message bar and the status bar.
// Each scene twice: in the fixed test face, whose glyphs are blocks that pin the geometry
// (fixtures/shell), and in the program's own interface face, which shows where text sits, how it is
// clipped and how it contrasts with its ground (fixtures/shell_text). The drawing is aliased: the
// images match exactly.
#include "tests/toolkit/themes/ThemeTestSupport.h"

#include "tests/support/platform/Input.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

namespace themetest
{
namespace
{

const int kShellCases = vextest::RegisterReferenceImageTests<ThemeTest>(
    "ThemeShellLooksAsBefore", {"tests/toolkit/themes/fixtures/shell", 0, "", ShellCaseNames()}, RenderShell);

// The recording visual-styles stand-in paints codes, not a look: its scene has no text to review.
std::vector<std::string> TextCaseNames()
{
    std::vector<std::string> names;
    for (const ShellCase& c : ShellCases())
    {
        if (!c.bVisualStyles)
            names.push_back(c.name);
    }
    return names;
}

const int kShellTextCases = vextest::RegisterReferenceImageTests<ThemeTest>(
    "ThemeShellInTheProgramsFace", {"tests/toolkit/themes/fixtures/shell_text", 0, "", TextCaseNames()},
    [](const vextest::ReferenceCase& c)
    {
        tktest::UseProgramFonts();
        return RenderShell(c);
    });

class ShellBars : public ThemeTest, public ::testing::WithParamInterface<std::string>
{
};

INSTANTIATE_TEST_SUITE_P(EveryTheme, ShellBars, ::testing::ValuesIn(ShellCaseNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The tool bar of split and large buttons: its row is as high as its tallest control, so every
// control lies in the bar and nothing of them shows on the page under the bar's bottom edge.
TEST_P(ShellBars, TheLargeButtonsStayInsideTheirBar)
{
    const ShellCase* pCase = nullptr;
    for (const ShellCase& c : ShellCases())
        pCase = c.name == GetParam() ? &c : pCase;
    ASSERT_NE(pCase, nullptr);
    CRect rcBar;
    HBITMAP hBitmap = RenderShellCase(*pCase,
                                      [&](CThemeShell& shell)
                                      {
                                          shell.m_largeBar.GetWindowRect(&rcBar);
                                          const CRect rcClient = CXTPClientRect(&shell.m_largeBar);
                                          for (int i = 0; i < shell.m_largeBar.GetControlCount(); ++i)
                                          {
                                              const CRect rc = shell.m_largeBar.GetControl(i)->GetRect();
                                              CRect rcInside;
                                              EXPECT_TRUE(rcInside.IntersectRect(rc, rcClient) && rcInside == rc)
                                                  << (LPCTSTR)shell.m_largeBar.GetControl(i)->GetCaption();
                                          }
                                      });
    ASSERT_NE(hBitmap, nullptr);
    int nWidth = 0, nHeight = 0;
    const std::vector<uint32_t> pixels = vextest::BitmapPixels(hBitmap, nWidth, nHeight);
    ::DeleteObject(hBitmap);
    ASSERT_GT(nHeight, rcBar.bottom + 4);
    // The page (the canvas's white) for four rows under the bar.
    int nCovered = 0;
    for (int y = rcBar.bottom; y < rcBar.bottom + 4; ++y)
        for (int x = rcBar.left; x < rcBar.right; ++x)
            nCovered += pixels[size_t(y) * size_t(nWidth) + size_t(x)] != 0xFFFFFFu;
    EXPECT_EQ(nCovered, 0) << "pixels drawn under the bar's bottom edge at y = " << rcBar.bottom;
}

// The real frame with its docked bars, and the floating tool bar, printed whole (WM_PRINT with
// children, bottom of the z-order first) show what their windows show, as they stand and with
// each window repainted alone.
TEST_P(ShellBars, TheFrameAndTheFloatingBarPrintedWholeShowWhatTheScreenShows)
{
    const ShellCase* pCase = nullptr;
    for (const ShellCase& c : ShellCases())
        pCase = c.name == GetParam() ? &c : pCase;
    ASSERT_NE(pCase, nullptr);
    HBITMAP hBitmap =
        RenderShellCase(*pCase,
                        [&](CThemeShell& shell)
                        {
                            vextest::Pump();
                            for (CWnd* pWnd : {static_cast<CWnd*>(shell.m_pFrameHost->Frame()),
                                               static_cast<CWnd*>(shell.m_pFloatingToolBar)})
                            {
                                const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(pWnd->GetSafeHwnd());
                                EXPECT_EQ(diff.count, 0) << diff.Describe();
                                EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(pWnd->GetSafeHwnd()), "");
                            }
                        });
    ::DeleteObject(hBitmap);
}

} // namespace
} // namespace themetest
