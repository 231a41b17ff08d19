// Tool-bar rows and popup columns, on controls of scripted sizes: wrapping, gaps, hiding, the
// searches for a width, far-end and stretched controls, and the popup's columns.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "platform/framework/controlbars/ControlBar.h"
#include "tests/support/platform/FrameworkPrinters.h"

#include <vector>

using namespace cbtest;

namespace
{

// A control of a scripted size.
class CSizedControl : public CXTPControlButton
{
public:
    explicit CSizedControl(CSize sz) : m_sz(sz) {}
    // Ignores the DC, so the expected rectangles depend on the scripted sizes and not on fonts or
    // themes.
    CSize GetSize(CDC*) override { return m_sz; }
    CSize m_sz;
};

// The separator gap the test theme measures between rows (6 along a row).
constexpr int kGapY = CTestTheme::kSeparatorSize.cy;
// Four different widths, so that a mixed-up side shows in the results. Left and right add 4 to a
// bar's width, top and bottom add 6 to its height, and the first control starts at (1, 2); the + 4
// and + 6 in the tests come from here.
const CRect kBorders(1, 2, 3, 4);

class Layout : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        m_dc.CreateCompatibleDC(nullptr);
    }
    // Controls of these sizes; flags per control (begin group 0x1000 is a marker of this table).
    void Fill(CXTPCommandBar& bar, const std::vector<CSize>& sizes, const std::vector<DWORD>& flags = {})
    {
        // The flags list may be shorter than the sizes; controls past its end get no flags.
        for (size_t i = 0; i < sizes.size(); ++i)
        {
            CXTPControl* pControl = bar.GetControls()->AddControl(new CSizedControl(sizes[i]));
            const DWORD dw = i < flags.size() ? flags[i] : 0;
            pControl->SetBeginGroup((dw & kGroup) != 0);
            // The marker bit is taken out before the flags reach the control, so a test cannot use
            // this table to set a real flag of value 0x1000.
            pControl->SetFlags(dw & ~kGroup);
        }
    }
    CRect RectOf(CXTPCommandBar& bar, int i) { return bar.GetControl(i)->GetRect(); }

    static constexpr DWORD kGroup = 0x1000;
    CDC m_dc;
};

TEST_F(Layout, ABarWithoutVisibleControlsIsTheEmptySizeRaisedToTheMinimum)
{
    CTestBar bar;
    EXPECT_EQ(CSize(23 + 4, 22 + 6), bar.GetControls()->CalcBarLayout(&m_dc, 500, LM_HORZDOCK, kBorders));
    // The minimum acts only across the bar: a horizontal layout takes its height of 40 and ignores
    // the 50, and the vertical one below takes the width of 50 and ignores the 40.
    EXPECT_EQ(CSize(27, 40), bar.GetControls()->CalcBarLayout(&m_dc, 500, LM_HORZDOCK, kBorders, CSize(50, 40)));
    EXPECT_EQ(CSize(50, 28), bar.GetControls()->CalcBarLayout(&m_dc, 500, LM_VERTDOCK, kBorders, CSize(50, 40)));
    Fill(bar, {CSize(20, 20)});
    // A bar whose only control is hidden must measure the same as one with no controls, without
    // the control's 20 x 20 counting.
    bar.GetControl(0)->SetVisible(FALSE);
    EXPECT_EQ(CSize(27, 28), bar.GetControls()->CalcBarLayout(&m_dc, 500, LM_HORZDOCK | LM_COMMIT, kBorders));
}

TEST_F(Layout, RowsWrapAtTheLastGroupStartAndAtFlag128)
{
    // Rectangles and sizes in this table leave out the borders, which the loop adds, while nLength
    // includes them: 70 + 4 leaves 70 pixels for controls. In the second case the controls would
    // need 20 + 6 + 60 = 86, so the row breaks back at control 1, the group start, although
    // controls 1 and 2 would still have fitted; the 6-pixel gap along the row is then replaced by
    // the 7-pixel gap between rows.
    struct Case
    {
        const char* name;
        std::vector<DWORD> flags;
        int nLength;
        std::vector<CRect> rects;
        CSize size;
    } cases[] = {
        {"one row with a group gap",
         {0, 0, kGroup, 0},
         200,
         {CRect(0, 0, 20, 20), CRect(20, 0, 40, 20), CRect(46, 0, 66, 20), CRect(66, 0, 86, 20)},
         CSize(86, 20)},
        {"wraps at the last group start; the new row starts after the row gap",
         {0, kGroup, 0, 0},
         70 + 4,
         {CRect(0, 0, 20, 20), CRect(0, 27, 20, 47), CRect(20, 27, 40, 47), CRect(40, 27, 60, 47)},
         CSize(60, 47)},
        {"without a group start it wraps at the control that does not fit",
         {0, 0, 0, 0},
         70 + 4,
         {CRect(0, 0, 20, 20), CRect(20, 0, 40, 20), CRect(40, 0, 60, 20), CRect(0, 20, 20, 40)},
         CSize(60, 40)},
        {"a group start as the row's first control does not break it",
         {kGroup, 0, 0, 0},
         70 + 4,
         {CRect(0, 0, 20, 20), CRect(20, 0, 40, 20), CRect(40, 0, 60, 20), CRect(0, 20, 20, 40)},
         CSize(60, 40)},
        {"flag 128 always starts a row",
         {0, xtpFlagWrapRow, 0, 0},
         500,
         {CRect(0, 0, 20, 20), CRect(0, 20, 20, 40), CRect(20, 20, 40, 40), CRect(40, 20, 60, 40)},
         CSize(60, 40)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestBar bar;
        Fill(bar, {CSize(20, 20), CSize(20, 20), CSize(20, 20), CSize(20, 20)}, c.flags);
        // LM_COMMIT is passed wherever a test reads rectangles afterwards; calls without it here
        // check only the returned size.
        EXPECT_EQ(c.size + CSize(4, 6),
                  bar.GetControls()->CalcBarLayout(&m_dc, c.nLength, LM_HORZDOCK | LM_COMMIT, kBorders));
        for (size_t i = 0; i < c.rects.size(); ++i)
            EXPECT_EQ(c.rects[i] + CPoint(1, 2), RectOf(bar, (int)i)) << i;
    }
}

TEST_F(Layout, RowsAreAsHighAsTheirTallestControlAndCentreTheOthers)
{
    CTestBar bar;
    Fill(bar, {CSize(20, 10), CSize(20, 30), CSize(20, 20)}, {0, 0, xtpFlagWrapRow});
    EXPECT_EQ(CSize(40 + 4, 50 + 6), bar.GetControls()->CalcBarLayout(&m_dc, 500, LM_HORZDOCK | LM_COMMIT, kBorders));
    // The first row is 30 high, so the 10-high control moves down by (30 - 10) / 2 = 10, from 2 to
    // 12.
    EXPECT_EQ(CRect(1, 12, 21, 22), RectOf(bar, 0));
    EXPECT_EQ(CRect(1, 2, 41, 32), bar.GetControl(0)->GetRowRect());
    EXPECT_EQ(CRect(1, 32, 21, 52), RectOf(bar, 2));
    // The row rectangle runs the full 40 pixels of the bar's content, although the only control in
    // this row is 20 wide.
    EXPECT_EQ(CRect(1, 32, 41, 52), bar.GetControl(2)->GetRowRect());
}

TEST_F(Layout, Mode0x80HidesWhatDoesNotFitUpToTheNextRowStart)
{
    CTestBar bar;
    Fill(bar, {CSize(20, 20), CSize(20, 20), CSize(20, 20), CSize(20, 20), CSize(20, 20)},
         {0, 0, 0, xtpFlagWrapRow, 0});
    // 30 pixels hold one 20-pixel control. A control that does not fit is hidden instead of
    // wrapped, so only the wrap flag on control 3 opens a second row.
    const CSize sz = bar.GetControls()->CalcBarLayout(&m_dc, 30 + 4, LM_HORZDOCK | LM_COMMIT | 0x80, kBorders);
    EXPECT_EQ(CSize(20 + 4, 40 + 6), sz);
    // Controls 1 and 2 hidden; control 3 starts the next row, which hides control 4.
    const DWORD expected[] = {0, xtpHideWrap, xtpHideWrap, 0, xtpHideWrap};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], bar.GetControl(i)->GetHideFlags()) << i;
    EXPECT_EQ(CRect(1, 22, 21, 42), RectOf(bar, 3));
    // With TRUE the count includes controls hidden by the wrap flag; with FALSE it leaves them
    // out, and controls 0 and 3 remain.
    EXPECT_EQ(5, bar.GetControls()->GetVisibleCount(TRUE));
    EXPECT_EQ(2, bar.GetControls()->GetVisibleCount(FALSE));

    // With room again, the flags go.
    bar.GetControls()->CalcBarLayout(&m_dc, 500, LM_HORZDOCK | LM_COMMIT | 0x80, kBorders);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(0u, bar.GetControl(i)->GetHideFlags()) << i;
}

TEST_F(Layout, TheWidthSearchesFindASquareBarAndARequestedHeight)
{
    CTestBar bar;
    Fill(bar, std::vector<CSize>(9, CSize(20, 20)));
    // Nine equal controls come out as three rows of three, although the length of 32767 would hold
    // them in a single row.
    const CSize szSquare = bar.GetControls()->CalcBarLayout(&m_dc, 32767, 0x100 | LM_COMMIT, CRect(0, 0, 0, 0));
    EXPECT_EQ(CSize(60, 60), szSquare);

    // LM_LENGTHY: the narrowest rows whose height fits 45 (borders included): two rows of five.
    const CSize szLengthy = bar.GetControls()->CalcBarLayout(&m_dc, 45 + 6, LM_LENGTHY | LM_COMMIT, kBorders);
    EXPECT_EQ(CSize(100 + 4, 40 + 6), szLengthy);
    EXPECT_EQ(CRect(1, 22, 21, 42), RectOf(bar, 5));

    // The remembered width with LM_MRUWIDTH, the full length with LM_STRETCH.
    bar.SetMRUWidth(60 + 4);
    // The remembered width wins over the length of 500 and includes the borders: 60 pixels inside
    // give rows of three.
    EXPECT_EQ(CSize(60 + 4, 60 + 6), bar.GetControls()->CalcBarLayout(&m_dc, 500, LM_MRUWIDTH, kBorders));
    // The nine controls need only 180 pixels, but a stretched bar reports the full length it was
    // given, borders included.
    EXPECT_EQ(CSize(300, 20 + 6), bar.GetControls()->CalcBarLayout(&m_dc, 300, LM_HORZDOCK | LM_STRETCH, kBorders));
}

TEST_F(Layout, OnCommitFarEndControlsMoveAndStretchedOnesShareTheFreeSpace)
{
    CTestBar bar;
    Fill(bar, {CSize(20, 20), CSize(20, 20), CSize(10, 20), CSize(10, 20)},
         {0, xtpFlagControlStretched, xtpFlagControlStretched, xtpFlagRightAlign});
    // 60 pixels wide plus a far-end control with the bar stretched to 69: 9 free pixels.
    bar.GetControls()->CalcBarLayout(&m_dc, 69 + 4, LM_HORZDOCK | LM_STRETCH | LM_COMMIT, kBorders);
    EXPECT_EQ(CRect(1, 2, 21, 22), RectOf(bar, 0));
    EXPECT_EQ(CRect(21, 2, 45, 22), RectOf(bar, 1)); // + 4
    EXPECT_EQ(CRect(45, 2, 60, 22), RectOf(bar, 2)); // + 5
    EXPECT_EQ(CRect(60, 2, 70, 22), RectOf(bar, 3));

    // Only far-end controls at the end of the last row move.
    CTestBar far;
    // The ordinary control after it keeps the right-aligned one in its normal place, even though
    // 40 pixels are free.
    Fill(far, {CSize(20, 20), CSize(20, 20), CSize(20, 20)}, {0, xtpFlagRightAlign, 0});
    far.GetControls()->CalcBarLayout(&m_dc, 100 + 4, LM_HORZDOCK | LM_STRETCH | LM_COMMIT, kBorders);
    EXPECT_EQ(CRect(21, 2, 41, 22), RectOf(far, 1));
    CTestBar trailing;
    Fill(trailing, {CSize(20, 20), CSize(20, 20), CSize(20, 20)}, {0, xtpFlagRightAlign, xtpFlagRightAlign});
    trailing.GetControls()->CalcBarLayout(&m_dc, 100 + 4, LM_HORZDOCK | LM_STRETCH | LM_COMMIT, kBorders);
    // Both trailing controls move as a block and keep their order, the last one ending at the
    // inner edge, 1 + 100 = 101.
    EXPECT_EQ(CRect(61, 2, 81, 22), RectOf(trailing, 1));
    EXPECT_EQ(CRect(81, 2, 101, 22), RectOf(trailing, 2));
}

TEST_F(Layout, VerticalBarsStackAlongYAndColumnBarsAcross)
{
    CTestBar bar;
    Fill(bar, {CSize(20, 10), CSize(30, 10), CSize(20, 10)}, {0, kGroup, 0});
    const CSize sz = bar.GetControls()->CalcBarLayout(&m_dc, 500, LM_VERTDOCK | LM_COMMIT, kBorders);
    EXPECT_EQ(CSize(30 + 4, 30 + kGapY + 6), sz);
    // The widest control sets the bar's width to 30, and a 20-wide one is centred in it: 1 + (30 -
    // 20) / 2 = 6.
    EXPECT_EQ(CRect(6, 2, 26, 12), RectOf(bar, 0));
    EXPECT_EQ(CRect(1, 12 + kGapY, 31, 22 + kGapY), RectOf(bar, 1));

    // Flag 0x00200000: a horizontal bar stacks its controls in columns as high as the length.
    CTestBar columns;
    columns.SetFlags(0x00200000);
    Fill(columns, {CSize(20, 10), CSize(20, 10), CSize(20, 10)}, {0, 0, 0});
    // The length limits the height here although the mode is horizontal: 20 pixels inside the
    // borders hold two 10-high controls, and the third starts a new column at x = 21.
    const CSize szColumns = columns.GetControls()->CalcBarLayout(&m_dc, 20 + 6, LM_HORZDOCK | LM_COMMIT, kBorders);
    EXPECT_EQ(CSize(40 + 4, 20 + 6), szColumns);
    EXPECT_EQ(CRect(1, 12, 21, 22), RectOf(columns, 1));
    EXPECT_EQ(CRect(21, 2, 41, 12), RectOf(columns, 2));
}

TEST_F(Layout, PopupColumns)
{
    // The popup bar's borders are the paint manager's: 2 on every side.
    struct Case
    {
        const char* name;
        std::vector<DWORD> flags;
        int nWidth;
        int nMaxHeight;
        std::vector<CRect> rects;
        CSize size;
        BOOL bMultiColumn;
    } cases[] = {
        {"one column with a group gap",
         {0, kGroup, 0},
         0,
         1000,
         {CRect(2, 2, 32, 12), CRect(2, 12 + kGapY, 32, 22 + kGapY), CRect(2, 22 + kGapY, 32, 32 + kGapY)},
         CSize(34, 30 + kGapY + 4),
         FALSE},
        {"flag 128 starts a column",
         {0, xtpFlagWrapRow, 0},
         0,
         1000,
         {CRect(2, 2, 32, 12), CRect(32, 2, 52, 12), CRect(32, 12, 52, 22)},
         CSize(54, 24),
         TRUE},
        {"the height limit starts a column, whose first control has no group gap",
         {0, 0, kGroup},
         0,
         26,
         {CRect(2, 2, 32, 12), CRect(2, 12, 32, 22), CRect(32, 2, 42, 12)},
         CSize(44, 24),
         TRUE},
        {"a fixed width",
         {0, 0, 0},
         100,
         1000,
         {CRect(2, 2, 98, 12), CRect(2, 12, 98, 22), CRect(2, 22, 98, 32)},
         CSize(100, 34),
         FALSE},
        {"30000 is no fixed width", {0, 0, 0}, 30000, 1000, {CRect(2, 2, 32, 12)}, CSize(34, 34), FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPPopupBar bar;
        Fill(bar, {CSize(30, 10), CSize(20, 10), CSize(10, 10)}, c.flags);
        // Set beforehand to show that the layout clears the flag and still places the control; if
        // it stayed hidden, the first rectangle and the total size would both be wrong.
        bar.GetControl(0)->SetHideFlags(xtpHidePopup);
        EXPECT_EQ(c.size, bar.GetControls()->CalcPopupLayout(&m_dc, c.nWidth, c.nMaxHeight));
        // Runs over the listed rectangles and not the controls, so the last case checks only its
        // first control.
        for (size_t i = 0; i < c.rects.size(); ++i)
            EXPECT_EQ(c.rects[i], RectOf(bar, (int)i)) << i;
        EXPECT_EQ(0u, bar.GetControl(0)->GetHideFlags());
        EXPECT_EQ(c.bMultiColumn, bar.IsMultiColumn());
    }
}

TEST_F(Layout, PopupRowsSpanTheirColumnAndEmptyOrNarrowPopupsHaveTheirMinimum)
{
    CXTPPopupBar bar;
    Fill(bar, {CSize(10, 10), CSize(10, 30), CSize(10, 10)}, {0, xtpFlagWrapRow, 0});
    // The two columns take 20 pixels, which the minimum raises to 24; the columns themselves stay
    // 10 wide. The height is that of the taller column, 30 + 10.
    EXPECT_EQ(CSize(24 + 4, 40 + 4), bar.GetControls()->CalcPopupLayout(&m_dc, 0, 1000));
    // The row rectangle covers the whole column down to 42, although the control is only 10 high
    // and its column has no other control.
    EXPECT_EQ(CRect(2, 2, 12, 42), bar.GetControl(0)->GetRowRect());
    EXPECT_EQ(CRect(12, 2, 22, 42), bar.GetControl(2)->GetRowRect());

    CXTPPopupBar empty;
    // Without controls both minimums apply, 24 x 22 inside the borders.
    EXPECT_EQ(CSize(24 + 4, 22 + 4), empty.GetControls()->CalcPopupLayout(&m_dc, 0, 1000));
}

} // namespace
