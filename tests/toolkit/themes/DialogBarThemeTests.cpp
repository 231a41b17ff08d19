// Dialog bars drawn by the real themes: the caption band is horizontal wherever the bar docks, and
// its text leaves the theme's gripper alone.
#include <gtest/gtest.h>

#include "tests/support/platform/Pixels.h"
#include "tests/toolkit/themes/ThemeTestSupport.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include <array>

namespace
{

using namespace themetest;

// The test finds the caption control by this id, and the ASSERT after the lookup stops the test if
// no control carries it.
constexpr UINT kCaptionPopupId = 9147;
constexpr COLORREF kText = RGB(0, 0, 0);

class DialogBarThemes : public ThemeTest, public ::testing::WithParamInterface<XTPPaintTheme>
{
};

// The box of text-coloured pixels inside the rectangle of the image, relative to its top-left.
CRect TextBox(const vextest::Image& image, const CRect& rc)
{
    // The box starts inside out, so IsRectEmpty holds until the first match, which then becomes
    // the whole box. A pixel at (5, 7) gives (5, 7, 6, 8), and a second one at (9, 3) widens that
    // to (5, 3, 10, 8).
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (image.At(x, y) == kText)
                box.UnionRect(box.IsRectEmpty() ? CRect(x, y, x + 1, y + 1) : box, CRect(x, y, x + 1, y + 1));
    // Nothing matched, so the sentinels are still in place. Shifting them could overflow, and the
    // caller expects an empty rectangle.
    if (box.left == INT_MAX)
        return CRect();
    // Relative coordinates make boxes from bars at different places in the frame comparable.
    box.OffsetRect(-rc.TopLeft());
    return box;
}

TEST_P(DialogBarThemes, TheCaptionReadsTheSameAtEverySideAndLeavesTheGripperAlone)
{
    UseTheme(GetParam(), FALSE);
    tktest::SetMonitors({{CRect(0, 0, 800, 800), CRect(0, 0, 800, 800)}});
    cbtest::CFrameHost host(CRect(0, 0, 640, 480));
    CXTPCommandBars* pCommandBars = host.CommandBars();
    struct Side
    {
        XTPBarPosition position;
        CXTPDialogBar* pBar = nullptr;
    };
    // The top bar has to stay first, because its text box becomes the reference for the sides
    // checked after it.
    std::array<Side, 4> sides = {{{xtpBarTop}, {xtpBarLeft}, {xtpBarRight}, {xtpBarBottom}}};
    for (Side& side : sides)
    {
        // The cast is unchecked and relies on Add creating the runtime class named in the same
        // call.
        side.pBar =
            static_cast<CXTPDialogBar*>(pCommandBars->Add("Layers", side.position, 0, RUNTIME_CLASS(CXTPDialogBar)));
        ASSERT_NE(side.pBar, nullptr);
        side.pBar->SetSize(CSize(150, 60));
        side.pBar->SetCaption("Layers");
    }
    // All four bars exist before the layout runs, so the rectangles read below are their final
    // ones.
    host.Layout();

    CRect rcTopText;
    for (const Side& side : sides)
    {
        SCOPED_TRACE(side.position);
        CXTPDialogBar* pBar = side.pBar;
        CXTPControl* pCaption = pBar->GetControls()->FindControl(xtpControlError, kCaptionPopupId, FALSE, FALSE);
        ASSERT_NE(pCaption, nullptr);
        const CRect rcCaption = pCaption->GetRect();
        CClientDC dc(pBar);
        // With the draw flag FALSE the call only measures the gripper.
        const int nGripper = XTPPaintManager()->DrawCommandBarGripper(&dc, pBar, FALSE).cx;
        const CRect rcBand(0, 0, rcCaption.left, pBar->GetCaptionHeight());

        const vextest::Image captioned = vextest::PrintClient(pBar->GetSafeHwnd());
        const CRect rcText = TextBox(captioned, rcCaption);
        ASSERT_FALSE(rcText.IsRectEmpty()) << "no caption text drawn";
        // Horizontal text, as on a top-docked bar.
        if (side.position == xtpBarTop)
            rcTopText = rcText;
        EXPECT_EQ(rcText, rcTopText);
        EXPECT_GT(rcText.Width(), rcText.Height());

        // The caption starts after the gripper, whose pixels stay as a bar without text draws them.
        EXPECT_GE(rcCaption.left, nGripper);
        // The captioned image is already taken at this point, so changing the text affects only
        // the second image.
        pBar->SetCaption(" ");
        pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const vextest::Image blank = vextest::PrintClient(pBar->GetSafeHwnd());
        for (int y = rcBand.top; y < rcBand.bottom; ++y)
            for (int x = 0; x < nGripper + 1; ++x)
                ASSERT_EQ(captioned.At(x, y), blank.At(x, y)) << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, DialogBarThemes,
                         ::testing::Values(xtpThemeDefault, xtpThemeOffice, xtpThemeOffice2003, xtpThemeNativeXP,
                                           xtpThemeOffice2007, xtpThemeRibbon));

} // namespace
