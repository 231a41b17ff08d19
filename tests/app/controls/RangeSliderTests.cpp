// The range slider: its setters and what they tell the parent, drags of each part, arrow keys,
// painting, and the memory DC it paints through.
#include "app/controls/MemDC.h"
#include "app/controls/RangeSlider.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/support/platform/FrameworkPrinters.h"
#include "tests/support/platform/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using ctltest::ControlTest;

// A horizontal slider of 220 x 20 at (10, 10) of the parent: a channel of 200 pixels, so a value
// v of [0, 1] lies at x = 10 + 200 v in the slider.
class RangeSliderTest : public ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        S().onMessage[RangeChangedMessage()] = [this](HWND, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT>
        {
            EXPECT_EQ(reinterpret_cast<CRangeSlider*>(lParam), &m_slider);
            m_told.push_back(static_cast<int>(wParam));
            return 0;
        };
    }
    void TearDown() override
    {
        m_slider.DestroyWindow();
        ControlTest::TearDown();
    }
    void Make(int cx = 220, int cy = 20, BOOL bVertical = FALSE)
    {
        ASSERT_TRUE(
            m_slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + cx, 10 + cy), CWnd::FromHandle(m_parent), 77));
        m_slider.SetVerticalMode(bVertical);
        Pump();
        m_told.clear();
    }
    std::vector<double> Range() const { return {m_slider.GetLeft(), m_slider.GetRight()}; }
    POINT At(int x, int y) const { return Screen(m_slider, x, y); }
    void KeyWith(UINT modifier, UINT vk)
    {
        plat::input::KeyDown(modifier);
        plat::input::Key(vk);
        plat::input::KeyUp(modifier);
        Pump();
    }

    CRangeSlider m_slider;
    std::vector<int> m_told;
};

TEST_F(RangeSliderTest, ItsClassAndMessageAreRegisteredOnce)
{
    Make();
    EXPECT_EQ(RangeChangedMessage(),
              ::RegisterWindowMessage("RANGE_CHANGED{2E7439A4-12DB-42a2-BB95-3462B3EC39CE}CRangeSlider"));
    WNDCLASS wc = {};
    ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), CRangeSlider::kClassName, &wc));
    EXPECT_EQ(wc.style, UINT(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS));
    EXPECT_EQ(wc.hbrBackground, nullptr);
    EXPECT_EQ(wc.hCursor, ::LoadCursor(nullptr, IDC_ARROW));
    CRangeSlider another; // finds the class there
    ASSERT_TRUE(another.Create(WS_CHILD, CRect(0, 0, 50, 20), CWnd::FromHandle(m_parent), 78));
}

TEST_F(RangeSliderTest, SettersOrderClampAndTellTheParentWhatMoved)
{
    Make();
    m_slider.SetRange(0.8, 0.2);
    EXPECT_EQ(Range(), (std::vector<double>{0.2, 0.8}));
    EXPECT_TRUE(m_told.empty());

    // Both ends below the new minimum: left first, then right follows it.
    m_slider.SetMinMax(2.0, 0.9);
    EXPECT_EQ(m_slider.GetMin(), 0.9);
    EXPECT_EQ(m_slider.GetMax(), 2.0);
    EXPECT_EQ(Range(), (std::vector<double>{0.9, 0.9}));
    EXPECT_EQ(m_told, (std::vector<int>{0, 1}));
    m_told.clear();

    m_slider.SetMinMax(0.0, 1.0);
    m_slider.SetRange(0.6, 0.9);
    m_slider.SetMinMax(-1.0, 0.5);
    EXPECT_EQ(Range(), (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(m_told, (std::vector<int>{1, 0}));
    m_told.clear();

    m_slider.SetMinMax(0.0, 1.0);
    m_slider.SetRange(0.2, 0.4);
    m_slider.SetLeft(0.6);
    EXPECT_EQ(Range(), (std::vector<double>{0.4, 0.4})) << "left stops at right";
    m_slider.SetRight(-3.0);
    EXPECT_EQ(Range(), (std::vector<double>{0.4, 0.4})) << "right stops at left";
    m_slider.SetLeft(-3.0);
    EXPECT_EQ(Range(), (std::vector<double>{0.0, 0.4}));
    EXPECT_EQ(m_told, (std::vector<int>{0}));

    m_slider.SetVisualMinMax(0.9, -5.0);
    EXPECT_EQ(m_slider.GetVisualMin(), 0.0);
    EXPECT_EQ(m_slider.GetVisualMax(), 0.9);
}

TEST_F(RangeSliderTest, InvertedModeHoldsEveryValueNegated)
{
    Make();
    m_slider.SetVisualMinMax(0.1, 0.3);
    m_slider.SetInvertedMode(TRUE);
    EXPECT_EQ(m_slider.GetMin(), -1.0);
    EXPECT_EQ(m_slider.GetMax(), -0.0);
    EXPECT_EQ(Range(), (std::vector<double>{-1.0, -0.0}));
    EXPECT_EQ(m_slider.GetVisualMin(), -0.3);
    EXPECT_EQ(m_slider.GetVisualMax(), -0.1);

    m_slider.SetRange(0.2, 0.8);
    EXPECT_EQ(Range(), (std::vector<double>{-0.8, -0.2}));
    m_slider.SetVisualMinMax(0.5, 0.6);
    EXPECT_EQ(m_slider.GetVisualMin(), -0.6);
    EXPECT_EQ(m_slider.GetVisualMax(), -0.5);
    m_slider.SetInvertedMode(TRUE);
    EXPECT_EQ(Range(), (std::vector<double>{-0.8, -0.2})) << "no change, nothing turned again";
    m_slider.SetInvertedMode(FALSE);
    EXPECT_EQ(Range(), (std::vector<double>{0.2, 0.8}));
    EXPECT_TRUE(m_told.empty());
}

struct DragCase
{
    const char* name;
    int pressX;
    int dx;
    double left, right;
    int told;
};

class RangeSliderDrag : public RangeSliderTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(RangeSliderDrag, MovesItsPartAndTellsWhich)
{
    const DragCase& c = GetParam();
    Make();
    m_slider.SetRange(0.25, 0.75); // left thumb [50, 60), right thumb [160, 170), the middle between
    Pump();
    Drag(At(c.pressX, 10), c.dx, 0);
    EXPECT_NEAR(m_slider.GetLeft(), c.left, 1e-12);
    EXPECT_NEAR(m_slider.GetRight(), c.right, 1e-12);
    EXPECT_EQ(m_told, std::vector<int>{c.told});
    EXPECT_EQ(::GetCapture(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Parts, RangeSliderDrag,
                         ::testing::Values(DragCase{"LeftThumb", 55, 20, 0.35, 0.75, 0},
                                           DragCase{"LeftThumbPastRight", 52, 150, 0.75, 0.75, 0},
                                           DragCase{"RightThumb", 165, -30, 0.25, 0.6, 1},
                                           DragCase{"Middle", 110, -20, 0.15, 0.65, 2},
                                           DragCase{"MiddlePastMaxKeepsTheWidth", 110, 100, 0.5, 1.0, 2},
                                           DragCase{"MiddlePastMinKeepsTheWidth", 120, -200, 0.0, 0.5, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RangeSliderTest, NoDragBeforeThePaintOrWithoutAChannel)
{
    ASSERT_TRUE(m_slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 230, 30), CWnd::FromHandle(m_parent), 77));
    // Not painted yet: there are no thumbs to hold.
    m_slider.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 5));
    m_slider.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 5));
    m_slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
    EXPECT_EQ(Range(), (std::vector<double>{0.0, 1.0}));
    m_slider.DestroyWindow();

    // Two thumbs and no room between them: the thumb can be held but does not move.
    Make(20, 20);
    EXPECT_EQ(m_slider.GetChannelLength(), 0);
    Drag(At(5, 10), 7, 0);
    m_slider.DestroyWindow();
    Make(15, 20);
    EXPECT_LT(m_slider.GetChannelLength(), 0);
    Drag(At(12, 10), -7, 0);
    EXPECT_EQ(Range(), (std::vector<double>{0.0, 1.0}));
    EXPECT_TRUE(m_told.empty());
}

TEST_F(RangeSliderTest, ArrowKeysShiftOrResizeTheRangeInsideTheChannel)
{
    Make();
    m_slider.SetFocus();
    EXPECT_EQ(m_slider.SendMessage(WM_GETDLGCODE), LRESULT(DLGC_WANTARROWS));

    m_slider.SetRange(0.0, 0.5);
    Key(VK_LEFT); // at the start: stays
    EXPECT_EQ(Range(), (std::vector<double>{0.0, 0.5}));
    Key(VK_RIGHT);
    EXPECT_NEAR(m_slider.GetLeft(), 0.005, 1e-12);
    EXPECT_NEAR(m_slider.GetRight(), 0.505, 1e-12);
    Key(VK_UP); // not this orientation's key
    KeyWith(VK_CONTROL, VK_RIGHT);
    EXPECT_EQ(m_told, std::vector<int>{2});
    m_told.clear();

    m_slider.SetRange(0.5, 1.0);
    Key(VK_RIGHT); // at the end: stays
    KeyWith(VK_SHIFT, VK_RIGHT);
    EXPECT_EQ(Range(), (std::vector<double>{0.5, 1.0}));
    KeyWith(VK_SHIFT, VK_LEFT); // only the right end moves; the parent hears 0 all the same
    EXPECT_NEAR(m_slider.GetLeft(), 0.5, 1e-12);
    EXPECT_NEAR(m_slider.GetRight(), 0.995, 1e-12);
    EXPECT_EQ(m_told, std::vector<int>{0});
    m_told.clear();

    // Shrinking stops where the right end meets the left.
    m_slider.SetRange(0.5, 0.5);
    KeyWith(VK_SHIFT, VK_LEFT);
    EXPECT_EQ(Range(), (std::vector<double>{0.5, 0.5}));
    EXPECT_TRUE(m_told.empty());
}

TEST_F(RangeSliderTest, VerticalSlidersUseUpAndDown)
{
    Make(20, 220, TRUE);
    m_slider.SetFocus();
    m_slider.SetRange(0.25, 0.75);
    Pump();
    Key(VK_DOWN);
    EXPECT_NEAR(m_slider.GetLeft(), 0.255, 1e-12);
    Key(VK_RIGHT);
    EXPECT_NEAR(m_slider.GetLeft(), 0.255, 1e-12);
    // The right (lower) thumb, one step down now: [161, 171), held one pixel above its centre.
    Drag(At(10, 165), 0, -30);
    EXPECT_NEAR(m_slider.GetRight(), (136 - 15) / 200.0, 1e-12);
    EXPECT_EQ(m_told, (std::vector<int>{2, 1}));
}

TEST_F(RangeSliderTest, PaintsThumbsTheVisualRangeAndTheFocus)
{
    Make();
    m_slider.SetRange(0.25, 0.75);
    m_slider.SetVisualMinMax(0.5, 0.9);
    m_slider.SetVisualMode(TRUE);
    const COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_3DHILIGHT),
                   shadow = GetSysColor(COLOR_BTNSHADOW), mark = GetSysColor(COLOR_BTNTEXT);
    const COLORREF back = RGB(255, 255, 255), pale = RGB(0xFF, 0xFF, 0x96);
    HWND s = m_slider;
    // Left thumb [50, 60): edges, face, and its triangle pointing right (x 53..56 at the middle row).
    EXPECT_EQ(vextest::Color(Pixel(s, 50, 0)), vextest::Color(light));
    EXPECT_EQ(vextest::Color(Pixel(s, 59, 19)), vextest::Color(shadow));
    EXPECT_EQ(vextest::Color(Pixel(s, 51, 2)), vextest::Color(face));
    EXPECT_EQ(vextest::Color(Pixel(s, 53, 10)), vextest::Color(mark));
    EXPECT_EQ(vextest::Color(Pixel(s, 56, 10)), vextest::Color(mark));
    EXPECT_EQ(vextest::Color(Pixel(s, 57, 10)), vextest::Color(face));
    // Right thumb [160, 170), its triangle pointing left.
    EXPECT_EQ(vextest::Color(Pixel(s, 160, 0)), vextest::Color(light));
    EXPECT_EQ(vextest::Color(Pixel(s, 166, 10)), vextest::Color(mark));
    EXPECT_EQ(vextest::Color(Pixel(s, 163, 10)), vextest::Color(mark));
    EXPECT_EQ(vextest::Color(Pixel(s, 162, 10)), vextest::Color(face));
    // The range before the visual range, then the visual range up to the right end.
    EXPECT_EQ(vextest::Color(Pixel(s, 100, 10)), vextest::Color(back));
    EXPECT_EQ(vextest::Color(Pixel(s, 110, 10)), vextest::Color(pale));
    EXPECT_EQ(vextest::Color(Pixel(s, 159, 10)), vextest::Color(pale));
    EXPECT_EQ(vextest::Color(Pixel(s, 180, 10)), vextest::Color(back));

    // The focus rectangle, 3 pixels in: dotted across the middle of row 3.
    int dots = 0;
    for (int x = 70; x < 100; ++x)
        dots += Pixel(s, x, 3) != back;
    EXPECT_EQ(dots, 0);
    m_slider.SetFocus();
    for (int x = 70; x < 100; ++x)
        dots += Pixel(s, x, 3) != back;
    EXPECT_EQ(dots, 15);
    EXPECT_EQ(vextest::Color(Pixel(s, 100, 4)), vextest::Color(back));

    m_slider.SetVisualMode(FALSE);
    EXPECT_EQ(vextest::Color(Pixel(s, 110, 10)), vextest::Color(back));
}

// What a control draws through a memory DC reaches the target only when the memory DC goes, at
// the target's coordinates and inside its clip box; a printing target is drawn on directly.
TEST(MemDC, CollectsOffScreenInTheTargetsCoordinates)
{
    gditest::Canvas canvas(40, 30, RGB(9, 9, 9));
    CDC* target = CDC::FromHandle(canvas.dc());
    target->IntersectClipRect(10, 5, 30, 25);
    target->SetBkColor(RGB(200, 0, 0));
    {
        CMemDC mem(target);
        EXPECT_TRUE(mem.IsMemDC());
        EXPECT_EQ(mem.GetRect(), CRect(10, 5, 30, 25));
        mem.FillSolidRect(CRect(12, 6, 14, 8), RGB(0, 0, 255));
        EXPECT_EQ(vextest::Color(canvas.At(12, 6)), vextest::Color(RGB(9, 9, 9))) << "nothing shows yet";
    }
    EXPECT_EQ(vextest::Color(canvas.At(12, 6)), vextest::Color(RGB(0, 0, 255)));
    EXPECT_EQ(vextest::Color(canvas.At(20, 20)), vextest::Color(RGB(200, 0, 0))) << "the background";
    EXPECT_EQ(vextest::Color(canvas.At(5, 5)), vextest::Color(RGB(9, 9, 9))) << "outside the clip box";
    CDC::DeleteTempMap();
}

TEST(MemDC, DrawsStraightOnAPrintingTarget)
{
    gditest::Canvas canvas(40, 30, RGB(9, 9, 9));
    CDC target;
    target.Attach(canvas.dc());
    target.m_bPrinting = TRUE;
    {
        CMemDC mem(&target);
        EXPECT_FALSE(mem.IsMemDC());
        EXPECT_EQ(mem.m_hDC, target.m_hDC);
        mem.FillSolidRect(CRect(1, 1, 3, 3), RGB(0, 255, 0));
        EXPECT_EQ(vextest::Color(canvas.At(1, 1)), vextest::Color(RGB(0, 255, 0)));
    }
    // The target's DC is still its own and still draws.
    target.FillSolidRect(CRect(5, 5, 6, 6), RGB(0, 0, 255));
    EXPECT_EQ(vextest::Color(canvas.At(5, 5)), vextest::Color(RGB(0, 0, 255)));
    EXPECT_EQ(vextest::Color(canvas.At(20, 20)), vextest::Color(RGB(9, 9, 9)));
    target.Detach();
}

} // namespace
