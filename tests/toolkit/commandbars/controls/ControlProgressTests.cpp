// The progress control: redrawing only on change, its size, the classic fill and the visual style's
// chunks (within the rectangle whatever range and position it holds), copies and stored layouts.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/commandbars/controls/XTPControlProgress.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPProgressPaintManager.h"

#include <vector>

using namespace cbtest;

namespace
{

constexpr COLORREF kCanvas = RGB(1, 2, 3);

class CCountingProgress : public CXTPProgressBase
{
public:
    void GetProgressRect(CRect& rc) override { rc = m_rc; }
    void RedrawProgress() override { m_nRedraws++; }
    // No manager is needed here, because Draw calls the paint manager directly and passes this
    // object to it.
    CXTPProgressPaintManager* GetProgressPaintManager() const override { return nullptr; }
    CRect m_rc = CRect(0, 0, 100, 20);
    int m_nRedraws = 0;
};

class ControlProgress : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        tktest::UseClassicScheme();
    }
    // Uninstalls the fake theme here, not in the test that installs it, so a failed ASSERT that
    // leaves the test early cannot carry the fake into the next one.
    void TearDown() override
    {
        CommandBarsTest::TearDown();
        fake_uxtheme::Uninstall();
    }
    // The canvas is larger than the 100 x 20 progress rectangle, so painting past the right edge
    // would show. The caller receives the DC to read pixels; the themed test drops it and reads
    // the recorded draws.
    std::unique_ptr<tktest::MemoryDC> Draw(CXTPProgressPaintManager& paintManager, CCountingProgress& progress)
    {
        auto dc = std::make_unique<tktest::MemoryDC>(120, 30, kCanvas);
        paintManager.DrawProgress(dc->dc(), &progress);
        return dc;
    }
};

TEST_F(ControlProgress, RangeAndPositionRedrawOnlyWhenTheyChange)
{
    CCountingProgress progress;
    // Starting at -1 proves that GetRange writes both values, since neither default is -1.
    int nLower = -1;
    int nUpper = -1;
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(nLower, 0);
    EXPECT_EQ(nUpper, 100);
    EXPECT_EQ(progress.GetPos(), 0);
    struct Step
    {
        int nLower, nUpper, nPos;
        int nRedraws;
    };
    // The redraw counts are running totals over one object. Repeating the same values adds
    // nothing, a change of range or position adds one, and the last step changes both, taking the
    // total from 3 to 5.
    const Step steps[] = {
        {0, 100, 0, 0},
        {0, 100, 10, 1},
        {0, 100, 10, 1},
        {0, 50, 10, 2},
        {5, 50, 10, 3},
        {5, 50, 10, 3},
        // Kept as given: a reversed range and a position outside it.
        {50, 5, 99, 5},
    };
    for (const Step& step : steps)
    {
        progress.SetRange(step.nLower, step.nUpper);
        progress.SetPos(step.nPos);
        EXPECT_EQ(progress.m_nRedraws, step.nRedraws);
    }
    progress.GetRange(nLower, nUpper);
    EXPECT_EQ(nLower, 50);
    EXPECT_EQ(nUpper, 5);
    EXPECT_EQ(progress.GetPos(), 99);
}

TEST_F(ControlProgress, SizeIsTheWidthAndTheHeightOrTheDefaultBarHeight)
{
    CXTPCommandBar bar;
    auto* pProgress = new CXTPControlProgress;
    bar.GetControls()->AddControl(pProgress);
    EXPECT_EQ(pProgress->GetSize(nullptr), CSize(100, 16));
    pProgress->SetHeight(22);
    pProgress->SetWidth(60);
    EXPECT_EQ(pProgress->GetSize(nullptr), CSize(60, 22));
}

TEST_F(ControlProgress, ClassicFillStaysInsideTheRectangle)
{
    CXTPProgressPaintManager paintManager(nullptr);
    CCountingProgress progress; // 100 x 20: inner 2 ... 98, 96 wide
    const COLORREF clrFace = ::GetSysColor(COLOR_3DFACE);
    const COLORREF clrShadow = ::GetSysColor(COLOR_3DSHADOW);
    const COLORREF clrFill = ::GetSysColor(COLOR_HIGHLIGHT);
    struct Row
    {
        int nLower, nUpper, nPos;
        int nFill; // highlighted pixels from x = 2
    };
    // The fill is 96 * (pos - lower) / (upper - lower), rounded to the nearest pixel: position 3
    // gives 2.88, so 3 pixels, while position 1 gives 0.96, which stays below the 2-pixel minimum.
    // The INT_MIN to INT_MAX row has a span that does not fit an int, so the calculation must be
    // done in a wider type.
    const Row rows[] = {
        {0, 100, 0, 0},
        {0, 100, 1, 0}, // under 2 pixels: no fill
        {0, 100, 3, 3},
        {0, 100, 50, 48},
        {0, 100, 100, 96},
        {-50, 50, 0, 48},
        {0, 100, 150, 96},
        {0, 100, -20, 0}, // beyond the range: the whole or nothing
        {40, 40, 40, 0},
        {100, 0, 50, 0}, // an empty or reversed range: nothing
        {INT_MIN, INT_MAX, 0, 48},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.nLower << ".." << row.nUpper << " at " << row.nPos);
        progress.SetRange(row.nLower, row.nUpper);
        progress.SetPos(row.nPos);
        auto dc = Draw(paintManager, progress);
        EXPECT_EQ(dc->Pixel(1, 10), kCanvas);
        EXPECT_EQ(dc->Pixel(98, 10), kCanvas);
        EXPECT_EQ(dc->Pixel(100, 10), kCanvas);
        // Row 2 is the top line of the inner frame. A fill of 48 covers x = 2 to 49, so x = 50
        // still shows the shadow; only a longer fill paints over the frame here.
        EXPECT_EQ(dc->Pixel(50, 2), row.nFill > 48 ? clrFill : clrShadow);
        for (int x = 2; x < 98; x++)
        {
            // The fill wins over the frame: x = 2 is shadow only when nothing is filled, and x =
            // 97 only when the bar is not full.
            const COLORREF clrExpected = x < 2 + row.nFill ? clrFill : (x == 2 || x == 97 ? clrShadow : clrFace);
            ASSERT_EQ(dc->Pixel(x, 10), clrExpected) << x;
        }
    }
}

TEST_F(ControlProgress, ThemedChunksAreCountedSpacedAndCutAtTheFill)
{
    fake_uxtheme::Install();
    // The fake must already be installed when the library is looked up; without it the rows below
    // would say nothing about themed drawing.
    ASSERT_NE(::LoadLibraryA("UXTHEME.DLL"), nullptr);
    CXTPProgressPaintManager paintManager(nullptr);
    paintManager.RefreshMetrics();
    CCountingProgress progress; // inner 4 ... 96 (92 wide), 3 ... 17
    struct Row
    {
        int nChunk, nSpace; // 0: not in the style
        int nLower, nUpper, nPos;
        std::vector<std::pair<int, int>> chunks; // left, right
    };
    // In the first row, 40% of 92 is 36.8, rounded to 37, so the fill ends at 41. Chunks start
    // every 6 + 2 pixels, at 4, 12, 20, 28 and 36, and the last is cut from 42 to 41.
    const Row rows[] = {
        {6, 2, 0, 100, 40, {{4, 10}, {12, 18}, {20, 26}, {28, 34}, {36, 41}}},
        {6, 2, 0, 100, 0, {}},
        {6, 2, 0, 100, 2, {{4, 6}}},
        {6, 3, 0, 100, 20, {{4, 10}, {13, 19}, {22, 22 + 0}}}, // fill 18: the third chunk is empty
        // The default chunk is half the inner height (7), the default space 2.
        {0, 0, 0, 100, 20, {{4, 11}, {13, 20}, {22, 22}}},
        {6, 2, 0, 10, 30, {}}, // beyond the range: filled to the end, no further
        {6, 2, 10, 10, 10, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.nChunk << "/" << row.nSpace << " at " << row.nPos);
        // Removes the previous row's sizes, so that a row with chunk 0 really meets a style
        // without them and uses the defaults.
        fake_uxtheme::Fake().ints.clear();
        if (row.nChunk)
        {
            fake_uxtheme::Fake().ints[{L"PROGRESS", 3, 1, 2411}] = row.nChunk;
            fake_uxtheme::Fake().ints[{L"PROGRESS", 3, 1, 2412}] = row.nSpace;
        }
        progress.SetRange(row.nLower, row.nUpper);
        progress.SetPos(row.nPos);
        // Cleared just before drawing, so that entry 0 is this row's background and the entries
        // after it are its chunks.
        fake_uxtheme::Fake().draws.clear();
        Draw(paintManager, progress);
        const auto& draws = fake_uxtheme::Fake().draws;
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws[0].part, 1);
        EXPECT_EQ(CRect(draws[0].rect), CRect(0, 0, 100, 20));
        std::vector<std::pair<int, int>> chunks;
        for (size_t i = 1; i < draws.size(); i++)
        {
            EXPECT_EQ(draws[i].part, 3);
            EXPECT_EQ(draws[i].rect.top, 3);
            EXPECT_EQ(draws[i].rect.bottom, 17);
            EXPECT_LE(draws[i].rect.right, 96);
            chunks.push_back({draws[i].rect.left, draws[i].rect.right});
        }
        std::vector<std::pair<int, int>> expected;
        for (auto chunk : row.chunks)
        {
            // The table lists zero-width chunks such as 22 to 22 to show where the next one would
            // start; they must not be drawn, so they are left out of the comparison.
            if (chunk.second > chunk.first)
                expected.push_back(chunk);
        }
        // Position 30 picks out the row whose chunk list is left empty in the table; it is checked
        // by count and last chunk instead. The twelfth chunk starts at 4 + 11 * 8 = 92 and would
        // end at 98.
        if (row.nPos == 30)
        {
            // 92 pixels of 8-pixel steps: 12 chunks, the last cut at 96.
            ASSERT_EQ(chunks.size(), 12u);
            EXPECT_EQ(chunks.back(), std::make_pair(92, 96));
            continue;
        }
        EXPECT_EQ(chunks, expected);
    }
}

TEST_F(ControlProgress, CopiesAndStoredLayoutsKeepRangeAndPosition)
{
    CXTPControlProgress progress;
    progress.SetRange(-5, 250);
    progress.SetPos(77);
    auto* pClone = static_cast<CXTPControlProgress*>(progress.Clone());
    int nLower = 0;
    int nUpper = 0;
    pClone->GetRange(nLower, nUpper);
    EXPECT_EQ(std::make_pair(nLower, nUpper), std::make_pair(-5, 250));
    EXPECT_EQ(pClone->GetPos(), 77);
    // The clone lives on the heap and is released by hand, unlike the two controls on the stack.
    pClone->InternalRelease();

    CXTPControlProgress loaded;
    // A result of -1 means the load met no archive error; in the loop below the same call returns
    // the exception's cause.
    ASSERT_EQ(-1, LoadControl(&loaded, StoreControl(&progress, XTP_SCHEMA_CURRENT)));
    loaded.GetRange(nLower, nUpper);
    EXPECT_EQ(std::make_pair(nLower, nUpper), std::make_pair(-5, 250));
    EXPECT_EQ(loaded.GetPos(), 77);
    EXPECT_EQ(loaded.GetWidth(), 100);

    // A layout cut anywhere ends in an error, never a crash.
    const std::vector<BYTE> bytes = StoreControl(&progress, XTP_SCHEMA_CURRENT);
    // Tries each proper prefix, from no bytes at all up to one byte short, with a new control each
    // time so that no values carry over from an earlier load.
    for (size_t n = 0; n < bytes.size(); n++)
    {
        CXTPControlProgress cut;
        EXPECT_EQ(LoadControl(&cut, std::vector<BYTE>(bytes.begin(), bytes.begin() + n)),
                  (int)CArchiveException::endOfFile)
            << n;
    }
}

} // namespace
