// The bar's cross-fading redraw: the blended frames in pixels on the virtual clock, when a redraw
// animates at all, how redraws of the same or overlapping rectangles meet, and painting through the
// kept bitmap.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/Pixels.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBarAnimation.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <vector>

using namespace cbtest;

namespace
{

constexpr COLORREF kBack = RGB(0x20, 0x40, 0x60);
constexpr COLORREF kOld = RGB(0x10, 0xF0, 0x80);
constexpr COLORREF kNew = RGB(0xE0, 0x08, 0x7F);
constexpr COLORREF kOther = RGB(0x33, 0x99, 0xCC);

// The blend of one channel at weight w out of 255.
int BlendChannel(int nNew, int nOld, int w)
{
    return (nNew * w + nOld * (255 - w)) >> 8;
}

COLORREF Blend(COLORREF clrNew, COLORREF clrOld, int w)
{
    return RGB(BlendChannel(GetRValue(clrNew), GetRValue(clrOld), w),
               BlendChannel(GetGValue(clrNew), GetGValue(clrOld), w),
               BlendChannel(GetBValue(clrNew), GetBValue(clrOld), w));
}

// A bar that draws one background and a spot of its own colour, so that each pixel tells which look
// was drawn.
class CLookBar : public CXTPCommandBar
{
public:
    void DrawCommandBar(CDC* pDC, CRect rcClipBox) override
    {
        ++m_nDraws;
        if (m_bControls)
        {
            CXTPCommandBar::DrawCommandBar(pDC, rcClipBox);
            return;
        }
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc, m_clrBack);
        pDC->FillSolidRect(m_rcSpot, m_clrSpot);
    }

    COLORREF m_clrBack = kBack;
    COLORREF m_clrSpot = kOld;
    CRect m_rcSpot{10, 5, 40, 25};
    int m_nDraws = 0;
    // Drawn as bars are: the theme's background and the controls.
    BOOL m_bControls = FALSE;
};

class CommandBarAnimation : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        plat::Clock::UseVirtual();
        m_bar.EnableAnimation(TRUE);
        ASSERT_TRUE(CreateBarWindow(m_bar, CRect(0, 0, 100, 30)));
        m_bar.UpdateWindow();
    }
    void TearDown() override
    {
        if (m_bar.GetSafeHwnd())
            m_bar.DestroyBar();
        CommandBarsTest::TearDown();
        plat::Clock::UseReal();
    }

    COLORREF Pixel(int x, int y) const { return vextest::ScreenPixel(m_bar.GetSafeHwnd(), x, y); }
    // The spot's look changes and the bar redraws it.
    void ChangeSpot(COLORREF clr, BOOL bAnimate = TRUE)
    {
        m_bar.m_clrSpot = clr;
        m_bar.Redraw(m_bar.m_rcSpot, bAnimate);
    }
    CXTPCommandBarAnimation* Animation() const { return m_bar.GetAnimation(); }
    BOOL TimerRunning() const
    {
        const BOOL bRunning = Animation()->IsTimerRunning();
        // A stopped animation leaves no timer on the window either (there is none to kill).
        if (!bRunning && m_bar.GetSafeHwnd())
        {
            EXPECT_FALSE(::KillTimer(m_bar.GetSafeHwnd(), XTP_TID_ANIMATION));
        }
        return bRunning;
    }

    CLookBar m_bar;
};

TEST_F(CommandBarAnimation, ARedrawCrossFadesInFiveBlendsThenShowsTheBarsBitmap)
{
    ASSERT_EQ(Pixel(20, 10), kOld);
    ChangeSpot(kNew);

    // The first blend is drawn at once, each further step on the 50 ms timer.
    for (int nStep = 1; nStep <= 5; ++nStep)
    {
        const int w = nStep * 255 / 6;
        EXPECT_EQ(Pixel(20, 10), Blend(kNew, kOld, w)) << "step " << nStep;
        EXPECT_EQ(Pixel(39, 24), Blend(kNew, kOld, w)) << "step " << nStep;
        EXPECT_EQ(Pixel(9, 10), kBack) << "outside, step " << nStep;
        EXPECT_TRUE(TimerRunning());
        plat::RunFor(50);
    }
    // The sixth step is the bar's final look exactly, and the animation is over.
    EXPECT_EQ(Pixel(20, 10), kNew);
    EXPECT_EQ(Pixel(9, 10), kBack);
    EXPECT_EQ(Animation()->GetAnimationCount(), 0);
    EXPECT_FALSE(TimerRunning());
    plat::RunFor(200);
    EXPECT_EQ(Pixel(20, 10), kNew);
}

TEST_F(CommandBarAnimation, AnUnchangedLookStartsNothing)
{
    const int nDraws = m_bar.m_nDraws;
    ChangeSpot(kOld);
    EXPECT_EQ(m_bar.m_nDraws, nDraws + 1);
    EXPECT_EQ(Animation()->GetAnimationCount(), 0);
    EXPECT_FALSE(TimerRunning());
    EXPECT_EQ(Pixel(20, 10), kOld);
}

TEST_F(CommandBarAnimation, ASecondRedrawOfTheSameRectangleReplacesTheFirst)
{
    ChangeSpot(kNew);
    plat::RunFor(50);
    ASSERT_EQ(Animation()->GetAnimation(0)->m_nStep, 3);

    // The old look of the second fade is the first one's final look, which the bitmap holds.
    ChangeSpot(kOther);
    ASSERT_EQ(Animation()->GetAnimationCount(), 1);
    EXPECT_EQ(Animation()->GetAnimation(0)->m_nStep, 2);
    EXPECT_EQ(Pixel(20, 10), Blend(kOther, kNew, 255 / 6));
    plat::RunFor(250);
    EXPECT_EQ(Pixel(20, 10), kOther);
    EXPECT_FALSE(TimerRunning());
}

TEST_F(CommandBarAnimation, APlainRedrawOverPartOfARunningFadeIsLeftAlone)
{
    ChangeSpot(kNew);
    // The left half of the spot gets another look at once.
    m_bar.m_clrSpot = kOther;
    const CRect rcLeft(10, 5, 25, 25);
    m_bar.Redraw(rcLeft, FALSE);
    EXPECT_EQ(Pixel(12, 10), kOther);
    ASSERT_EQ(Animation()->GetAnimationCount(), 1);

    for (int nStep = 2; nStep <= 6; ++nStep)
    {
        plat::RunFor(50);
        EXPECT_EQ(Pixel(12, 10), kOther) << "step " << nStep;
        EXPECT_EQ(Pixel(24, 10), kOther) << "step " << nStep;
        EXPECT_EQ(Pixel(30, 10), nStep < 6 ? Blend(kNew, kOld, nStep * 255 / 6) : kNew) << "step " << nStep;
    }
    EXPECT_FALSE(TimerRunning());

    // A plain redraw that covers a fade whole ends it.
    ChangeSpot(kOld);
    ASSERT_TRUE(TimerRunning());
    ChangeSpot(kNew, FALSE);
    EXPECT_EQ(Animation()->GetAnimationCount(), 0);
    EXPECT_EQ(Pixel(20, 10), kNew);
    plat::RunFor(50);
    EXPECT_FALSE(TimerRunning());
    EXPECT_EQ(Pixel(20, 10), kNew);
}

TEST_F(CommandBarAnimation, RemovingDropsCoveredFadesAndLeavesOutOverlaps)
{
    m_bar.m_rcSpot = CRect(0, 0, 100, 30);
    m_bar.m_clrSpot = kNew;
    m_bar.Redraw(CRect(10, 5, 20, 15));
    m_bar.Redraw(CRect(30, 5, 40, 15));
    m_bar.Redraw(CRect(50, 5, 60, 15));
    ASSERT_EQ(Animation()->GetAnimationCount(), 3);

    struct Case
    {
        CRect rc;
        BOOL bLeaveOut;
        int nCount;        // fades left
        size_t nLeaveOuts; // parts left out of the first fade left
    };
    const Case cases[] = {
        {CRect(0, 0, 5, 5), TRUE, 3, 0},     // meets none
        {CRect(15, 5, 35, 15), FALSE, 3, 0}, // overlaps two, nothing left out
        {CRect(15, 5, 35, 15), TRUE, 3, 1},  // overlaps two, each leaves it out
        {CRect(30, 0, 40, 15), TRUE, 2, 1},  // covers the second whole
        {CRect(0, 0, 100, 30), FALSE, 0, 0}, // covers every one
    };
    for (const Case& c : cases)
    {
        Animation()->RemoveAnimations(c.rc, c.bLeaveOut);
        ASSERT_EQ(Animation()->GetAnimationCount(), c.nCount) << c.rc.left << "," << c.rc.right;
        if (c.nCount)
        {
            EXPECT_EQ(Animation()->GetAnimation(0)->m_arrLeaveOut.size(), c.nLeaveOuts);
        }
    }
}

TEST_F(CommandBarAnimation, AnimationIsOnWithTheBarsSwitchOrThePaintManagers)
{
    struct Case
    {
        BOOL bBar;
        BOOL bPaintManager;
        BOOL bAnimates;
    };
    const Case cases[] = {{FALSE, FALSE, FALSE}, {TRUE, FALSE, TRUE}, {FALSE, TRUE, TRUE}, {TRUE, TRUE, TRUE}};
    for (const Case& c : cases)
    {
        m_bar.EnableAnimation(c.bBar);
        m_bar.GetPaintManager()->m_bEnableAnimation = c.bPaintManager;
        m_bar.m_clrSpot = kOld;
        m_bar.Redraw();
        m_bar.UpdateWindow();
        ASSERT_EQ(Pixel(20, 10), kOld);

        ChangeSpot(kNew);
        EXPECT_EQ(TimerRunning(), c.bAnimates) << c.bBar << c.bPaintManager;
        if (!c.bAnimates)
        {
            // A plain invalidation: nothing drawn until the paint.
            EXPECT_EQ(Pixel(20, 10), kOld);
            CRect rcUpdate;
            EXPECT_TRUE(m_bar.GetUpdateRect(&rcUpdate));
            EXPECT_EQ(rcUpdate, m_bar.m_rcSpot);
        }
        else
        {
            EXPECT_EQ(Pixel(20, 10), Blend(kNew, kOld, 255 / 6));
        }
        plat::RunFor(300);
        EXPECT_EQ(Pixel(20, 10), kNew);
        EXPECT_FALSE(TimerRunning());
    }
    m_bar.GetPaintManager()->m_bEnableAnimation = FALSE;
}

TEST_F(CommandBarAnimation, AWholeBarRedrawDropsTheBitmapAndTheFades)
{
    ChangeSpot(kNew);
    ASSERT_TRUE(TimerRunning());
    m_bar.m_clrBack = kOther;
    m_bar.Redraw();
    EXPECT_FALSE(Animation()->HasBarBitmap());
    EXPECT_EQ(Animation()->GetAnimationCount(), 0);
    EXPECT_FALSE(TimerRunning());
    m_bar.UpdateWindow();
    EXPECT_EQ(Pixel(5, 5), kOther);
    EXPECT_EQ(Pixel(20, 10), kNew);
    EXPECT_TRUE(Animation()->HasBarBitmap());
}

TEST_F(CommandBarAnimation, AResizeDropsTheBitmapAtTheNextPaint)
{
    m_bar.SetWindowPos(nullptr, 0, 0, 160, 40, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bar.UpdateWindow();
    // The kept bitmap was of the old size: the new area is drawn, not copied from it.
    EXPECT_EQ(Pixel(150, 35), kBack);
    EXPECT_EQ(Pixel(20, 10), kOld);
    ASSERT_TRUE(Animation()->HasBarBitmap());

    // Fades work on the bitmap of the new size.
    m_bar.m_rcSpot = CRect(120, 20, 150, 38);
    m_bar.m_clrSpot = kNew;
    m_bar.Redraw(CRect(120, 20, 150, 38));
    plat::RunFor(300);
    EXPECT_EQ(Pixel(149, 37), kNew);
}

TEST_F(CommandBarAnimation, ExposedPartsComeFromTheBitmapWithoutDrawingTheBar)
{
    ChangeSpot(kNew);
    plat::RunFor(300);
    const int nDraws = m_bar.m_nDraws;
    m_bar.InvalidateRect(nullptr, FALSE);
    m_bar.UpdateWindow();
    EXPECT_EQ(m_bar.m_nDraws, nDraws);
    EXPECT_EQ(Pixel(20, 10), kNew);
    EXPECT_EQ(Pixel(5, 5), kBack);
}

TEST_F(CommandBarAnimation, ABarPaintedWithoutAnimationDoesNotShowAStaleBitmapLater)
{
    // Painted past the bitmap while animation is off...
    m_bar.EnableAnimation(FALSE);
    ChangeSpot(kNew);
    m_bar.UpdateWindow();
    ASSERT_EQ(Pixel(20, 10), kNew);
    // ...the bitmap no longer holds the look, so an exposure with animation on again draws it.
    m_bar.EnableAnimation(TRUE);
    m_bar.InvalidateRect(nullptr, FALSE);
    m_bar.UpdateWindow();
    EXPECT_EQ(Pixel(20, 10), kNew);
    ChangeSpot(kOther);
    EXPECT_EQ(Pixel(20, 10), Blend(kOther, kNew, 255 / 6));
}

TEST_F(CommandBarAnimation, ABarThatChangedWhileHiddenShowsItsNewLook)
{
    m_bar.ShowWindow(SW_HIDE);
    ChangeSpot(kNew);
    EXPECT_FALSE(TimerRunning());
    m_bar.ShowWindow(SW_SHOW);
    m_bar.UpdateWindow();
    EXPECT_EQ(Pixel(20, 10), kNew);
    EXPECT_EQ(Pixel(5, 5), kBack);
    // Kept again from here: the next change fades from the look shown.
    ChangeSpot(kOther);
    EXPECT_EQ(Pixel(20, 10), Blend(kOther, kNew, 255 / 6));
}

TEST_F(CommandBarAnimation, KeepingTheBitmapPaintsThroughItWithoutAnimation)
{
    m_bar.EnableAnimation(FALSE);
    Animation()->SetKeepBitmap(1);
    m_bar.Redraw();
    m_bar.UpdateWindow();
    EXPECT_TRUE(Animation()->HasBarBitmap());
    const int nDraws = m_bar.m_nDraws;
    m_bar.InvalidateRect(nullptr, FALSE);
    m_bar.UpdateWindow();
    EXPECT_EQ(m_bar.m_nDraws, nDraws);
    // Redraws still only invalidate.
    ChangeSpot(kNew);
    EXPECT_FALSE(TimerRunning());
    EXPECT_EQ(Pixel(20, 10), kOld);
    m_bar.UpdateWindow();
    EXPECT_EQ(Pixel(20, 10), kNew);
}

TEST_F(CommandBarAnimation, DestroyingTheBarWhileFadingStopsEverything)
{
    ChangeSpot(kNew);
    ASSERT_TRUE(TimerRunning());
    m_bar.DestroyBar();
    EXPECT_FALSE(TimerRunning());
    EXPECT_FALSE(Animation()->HasBarBitmap());
    plat::RunFor(300);
}

TEST_F(CommandBarAnimation, BlendBytesWeighsEachByteWithTheComplementOfTheWeight)
{
    struct Case
    {
        BYTE nNew, nOld;
        int w;
        BYTE nExpected;
    };
    const Case cases[] = {
        {200, 100, 0, 99},    // (100 x 255) >> 8
        {200, 100, 42, 116},  // (200 x 42 + 100 x 213) >> 8
        {200, 100, 127, 149}, // (200 x 127 + 100 x 128) >> 8
        {255, 0, 255, 254},   // never quite the new byte
        {0, 255, 255, 0},     // the old byte's weight is 0
    };
    for (const Case& c : cases)
    {
        const DWORD dwNew = c.nNew * 0x01010101u;
        const DWORD dwOld = c.nOld * 0x01010101u;
        DWORD dest[2] = {0, 0xDEADBEEF};
        const DWORD pNew[1] = {dwNew};
        const DWORD pOld[1] = {dwOld};
        CXTPCommandBarAnimation::BlendBytes(dest, pOld, 1, 1, pNew, c.w);
        EXPECT_EQ(dest[0], c.nExpected * 0x01010101u) << int(c.nNew) << " " << int(c.nOld) << " " << c.w;
        EXPECT_EQ(dest[1], 0xDEADBEEFu);
    }
}

TEST_F(CommandBarAnimation, AControlChangingItsLookFadesToWhatTheBarDraws)
{
    CXTPControl* pControl = m_bar.GetControls()->AddNew(xtpControlButton, 200);
    pControl->SetRect(CRect(50, 2, 90, 28));
    m_bar.m_bControls = TRUE;
    m_bar.Redraw();
    m_bar.UpdateWindow();
    const COLORREF clrBefore = Pixel(52, 4);

    pControl->SetChecked(TRUE);
    EXPECT_TRUE(TimerRunning());
    ASSERT_EQ(Animation()->GetAnimationCount(), 1);
    EXPECT_EQ(Animation()->GetAnimation(0)->m_rc, CRect(50, 2, 90, 28));
    plat::RunFor(300);
    const COLORREF clrAfter = Pixel(52, 4);
    EXPECT_NE(clrAfter, clrBefore);

    m_bar.Redraw();
    m_bar.UpdateWindow();
    EXPECT_EQ(Pixel(52, 4), clrAfter);
}

} // namespace
