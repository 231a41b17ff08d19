// The single-child elements: the border's frame, padding and background in sizes and pixels, the
// page that hands its whole size to its child, and the one-child content rule.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupPage.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"

#include <gtest/gtest.h>

#include <string>

using namespace mktest;

namespace
{

// Checks elements that hold one child by parsing short mark-up, laying it out or painting it, and
// comparing sizes, rectangles, pixels and error texts with exact values; the last test builds its
// elements in code instead. The fixture sets a fixed face before each test, because the expected
// sizes of text depend on it. Layout has to run before desired sizes and final rectangles are
// read, and Render before pixels are.
class MarkupBorders : public MarkupDocumentTest
{
protected:
    void SetUp() override
    {
        // The expected sizes rest on this face: 8 units a character and 16 a line, so "Hi" is 16 x
        // 16 and "abc" 24 x 16.
        MarkupDocumentTest::SetUp();
        UseFixedFace();
    }
};

const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

} // namespace

TEST_F(MarkupBorders, ABorderWantsItsChildPlusFrameAndPaddingAndPlacesTheChildInside)
{
    CXTPMarkupBorder* pBorder =
        ParseAs<CXTPMarkupBorder>("<Border BorderThickness=\"1\" Padding=\"2\"><TextBlock>Hi</TextBlock></Border>");
    ASSERT_NE(pBorder, nullptr);
    Layout(pBorder);
    EXPECT_EQ(pBorder->GetDesiredSize(), CSize(22, 22)) << "16 x 16 of text, 3 on each side";
    EXPECT_EQ(pBorder->GetChild()->GetFinalRect(), CRect(3, 3, 19, 19));

    // Unequal sides, no child: the frame and the padding alone.
    pBorder = ParseAs<CXTPMarkupBorder>("<Border BorderThickness=\"1, 2, 3, 4\" Padding=\"5, 0, 0, 6\"/>");
    Layout(pBorder);
    // Sides are read as left, top, right, bottom: 1 + 3 + 5 + 0 = 9 across and 2 + 4 + 0 + 6 = 12
    // down.
    EXPECT_EQ(pBorder->GetDesiredSize(), CSize(9, 12));

    // A child measured in what the frame leaves, never below 0.
    pBorder = ParseAs<CXTPMarkupBorder>("<Border BorderThickness=\"4\" Padding=\"4\"><TextBlock TextWrapping=\"Wrap\">"
                                        "ab cd</TextBlock></Border>");
    // Frame and padding take 8 a side, leaving 36 - 16 = 20. "ab cd" needs 40, so it wraps into
    // two lines, 16 x 32, and the 16 added back each way gives 32 x 48.
    Layout(pBorder, CSize(36, INT_MAX));
    EXPECT_EQ(pBorder->GetDesiredSize(), CSize(32, 48)) << "20 wide inside: one word a line";
    // Here the 16 units of frame and padding exceed the 10 offered, so the child's space must stop
    // at 0 instead of becoming -6.
    Layout(pBorder, CSize(10, 10));
    EXPECT_EQ(pBorder->GetChild()->GetFinalRect().Size(), CSize(0, 0));
}

TEST_F(MarkupBorders, TheFrameIsPaintedInBandsAndTheBackgroundOnlyInsideThem)
{
    // Bands of 1 left, 2 top, 3 right and none at the bottom leave x 1 to 6 and y 2 to 7 for the
    // background. The points sit on both sides of those limits, so a band one pixel off fails.
    Parse("<Border Width=\"10\" Height=\"8\" BorderThickness=\"1, 2, 3, 0\" BorderBrush=\"Blue\" Background=\"Red\"/>");
    // Rendered in 12 x 10, more than the border's 10 x 8, so that pixels beyond its right and
    // bottom edges can be read as white.
    Render(m_pRoot, CSize(12, 10), CSize(12, 10));
    const struct
    {
        int x, y;
        COLORREF clr;
    } kPoints[] = {
        {0, 7, kBlue},   {0, 0, kBlue},  {1, 1, kBlue}, {9, 4, kBlue}, {7, 7, kBlue}, // bands
        {1, 2, kRed},    {6, 7, kRed},   {6, 2, kRed},                                // inside
        {10, 4, kWhite}, {4, 8, kWhite},                                              // beyond
    };
    for (const auto& pt : kPoints)
        EXPECT_EQ(Pixel(pt.x, pt.y), pt.clr) << pt.x << ", " << pt.y;

    // Two by two with a frame of one: four bands, no room for the background.
    Parse("<Border Width=\"2\" Height=\"2\" BorderThickness=\"1\" BorderBrush=\"Blue\" Background=\"Red\"/>");
    Render(m_pRoot, CSize(3, 3), CSize(3, 3));
    // i % 2 and i / 2 walk the four pixels (0, 0), (1, 0), (0, 1) and (1, 1).
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Pixel(i % 2, i / 2), kBlue) << i;

    // A thickness without a brush draws nothing, yet keeps its unit on each side.
    Parse("<Border BorderThickness=\"1\" Background=\"Red\"><Border Width=\"2\" Height=\"2\"/></Border>");
    Render(m_pRoot, CSize(5, 5), CSize(5, 5));
    // The inner border's 2 x 2 plus one unit on each side; the red therefore starts at (1, 1) and
    // ends at (2, 2).
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(4, 4));
    EXPECT_EQ(Pixel(0, 0), kWhite);
    EXPECT_EQ(Pixel(3, 3), kWhite);
    EXPECT_EQ(Pixel(1, 1), kRed);
    EXPECT_EQ(Pixel(2, 2), kRed);
}

TEST_F(MarkupBorders, APageGivesItsChildItsWholeSize)
{
    CXTPMarkupPage* pPage = ParseAs<CXTPMarkupPage>("<Page/>");
    Layout(pPage, CSize(100, 50), CRect(0, 0, 100, 50));
    EXPECT_EQ(pPage->GetDesiredSize(), CSize(0, 0));

    pPage = ParseAs<CXTPMarkupPage>("<Page><Border Background=\"Red\"><TextBlock>abc</TextBlock></Border></Page>");
    Layout(pPage, CSize(100, 50), CRect(0, 0, 100, 50));
    // The page still wants only what its child wants, three characters by one line; the 100 x 50
    // comes from the arrange step.
    EXPECT_EQ(pPage->GetDesiredSize(), CSize(24, 16));
    EXPECT_EQ(pPage->GetChild()->GetFinalRect(), CRect(0, 0, 100, 50));
    EXPECT_EQ(pPage->GetChild()->GetRenderSize(), CSize(100, 50));
    EXPECT_EQ(pPage->GetChild()->GetLogicalParent(), pPage);
}

TEST_F(MarkupBorders, ASingleChildElementRefusesASecondChildAndAnythingButAnElement)
{
    // Messages are compared whole, doubled full stop included. The position is one past the
    // refused element: 8 + 12 + 12 characters, then 33. Plain text is reported only after the end
    // tag, hence 20. In the last case the page already has a child, yet the type error is the one
    // given, so the type is checked before the count.
    const struct
    {
        const char* lpszMarkup;
        const char* lpszError;
    } kCases[] = {
        {"<Border><TextBlock/><TextBlock/></Border>",
         "'CXTPMarkupBorder' already has a child and cannot add 'CXTPMarkupTextBlock'. 'CXTPMarkupBorder' can accept "
         "only one child.. Line 1, position 33"},
        {"<Border>hi</Border>", "'CXTPMarkupString' object cannot be added to 'CXTPMarkupBorder'. Object cannot be "
                                "converted to type 'CXTPMarkupUIElement'. Line 1, position 20"},
        {"<Page><Border/><Border/></Page>",
         "'CXTPMarkupPage' already has a child and cannot add 'CXTPMarkupBorder'. 'CXTPMarkupPage' can accept only "
         "one child.. Line 1, position 25"},
        {"<Page><TextBlock/><Run/></Page>", "'CXTPMarkupRun' object cannot be added to 'CXTPMarkupPage'. Object "
                                            "cannot be converted to type 'CXTPMarkupUIElement'. Line 1, position 25"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ParseError(c.lpszMarkup), c.lpszError) << c.lpszMarkup;
}

TEST_F(MarkupBorders, SetChildHandsTheLogicalParentOver)
{
    CXTPMarkupBorder* pBorder = Create<CXTPMarkupBorder>();
    CXTPMarkupTextBlock* pFirst = CreateTextBlock(L"a");
    // This extra reference keeps the first block alive after the border has replaced it, so that
    // its logical parent can still be read; the Release below pairs with it.
    pFirst->AddRef();
    pBorder->SetChild(pFirst);
    EXPECT_EQ(pFirst->GetLogicalParent(), pBorder);
    EXPECT_EQ(pBorder->GetVisualChildrenCount(), 1);
    pBorder->SetChild(CreateTextBlock(L"b"));
    EXPECT_EQ(pFirst->GetLogicalParent(), nullptr);
    EXPECT_NE(pBorder->GetChild(), pFirst);
    pFirst->Release();
    // Null is a valid argument and empties the border; asking for visual child 0 then gives null.
    pBorder->SetChild(nullptr);
    EXPECT_EQ(pBorder->GetVisualChildrenCount(), 0);
    EXPECT_EQ(pBorder->GetVisualChild(0), nullptr);
    pBorder->Release();
}
