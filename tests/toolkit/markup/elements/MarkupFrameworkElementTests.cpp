// Framework element layout: limits, margins that never go negative, "Auto" sizes, alignment in the
// space given, and the layout clip.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <gtest/gtest.h>

#include <climits>

using namespace mktest;

namespace
{

using MarkupFrameworkElement = MarkupElementTest;
using FE = CXTPMarkupFrameworkElement;

// Short names that let a row of the case table read {width, 100}; PropertyOf turns them into the
// real properties.
enum Property
{
    width,
    height,
    minWidth,
    maxWidth,
    margin
};

CXTPMarkupDependencyProperty* PropertyOf(Property property)
{
    switch (property)
    {
    case width:
        return FE::m_pWidthProperty;
    case height:
        return FE::m_pHeightProperty;
    case minWidth:
        return FE::m_pMinWidthProperty;
    case maxWidth:
        return FE::m_pMaxWidthProperty;
    // Stands for margin, so a new enumerator needs a case of its own or it would set the margin.
    default:
        return FE::m_pMarginProperty;
    }
}

// One row of the table: the properties to set, what the content wants and the space given, then
// the results expected from a single Measure.
struct SizeCase
{
    const char* lpszName;
    std::vector<std::pair<Property, int>> values;
    CSize szContent;
    CSize szAvailable;
    // Includes the margins and is never more than the space available.
    CSize szDesired;
    CSize szOffered; // what the content was offered
    BOOL bClipped;
};

} // namespace

// MaxWidth beats Width, so 100 becomes 50, and MinWidth beats Width, so 50 becomes 80. Content
// that wants more than its limit is cut to it and counts as clipped: 70 is held to 50 wide, and 30
// to a Height of 20.
TEST_F(MarkupFrameworkElement, SizesFollowTheLimitsAndMarginsNeverGoBelowZero)
{
    const int inf = INT_MAX;
    // Margin 5 needs 10 each way. In 3 x 3 the rest would be -7 and is taken as 0, while a Width
    // of 10 is still offered in full; the wish of 10 + 10 = 20 is then cut to 3. Infinite space
    // stays infinite after the margins are taken off, and 4 + 10 gives 14.
    const SizeCase cases[] = {
        {"Width 100, MaxWidth 50", {{width, 100}, {maxWidth, 50}}, {0, 0}, {inf, inf}, {50, 0}, {50, inf}, FALSE},
        {"wider content than MaxWidth", {{width, 100}, {maxWidth, 50}}, {70, 5}, {inf, inf}, {50, 5}, {50, inf}, TRUE},
        {"MinWidth 80 over Width 50", {{width, 50}, {minWidth, 80}}, {0, 0}, {inf, inf}, {80, 0}, {80, inf}, FALSE},
        {"Margin 5, Width 10 in 3 x 3", {{margin, 5}, {width, 10}}, {0, 0}, {3, 3}, {3, 3}, {10, 0}, TRUE},
        {"Margin 5 in 3 x 3", {{margin, 5}}, {0, 0}, {3, 3}, {3, 3}, {0, 0}, TRUE},
        {"Margin 5 in infinite space", {{margin, 5}}, {4, 4}, {inf, inf}, {14, 14}, {inf, inf}, FALSE},
        // "Auto" is the infinite value: taken as unset, never as an infinite minimum.
        {"Width Auto", {{width, inf}, {margin, 5}}, {4, 4}, {40, 40}, {14, 14}, {30, 30}, FALSE},
        {"MinWidth Auto", {{minWidth, inf}}, {4, 4}, {40, 40}, {4, 4}, {40, 40}, FALSE},
        {"Height 20", {{height, 20}}, {4, 30}, {40, 40}, {4, 20}, {40, 20}, TRUE},
    };
    for (const SizeCase& c : cases)
    {
        SCOPED_TRACE(c.lpszName);
        CProbeElement* pProbe = Create<CProbeElement>();
        pProbe->m_szContent = c.szContent;
        for (auto [property, nValue] : c.values)
        {
            // The margin takes a thickness value where the other properties take a plain integer.
            if (property == margin)
                pProbe->SetValue(PropertyOf(property), new CXTPMarkupThickness(nValue));
            else
                pProbe->SetValue(PropertyOf(property), new CXTPMarkupInt(nValue));
        }
        CXTPMarkupDrawingContext dc;
        pProbe->Measure(&dc, c.szAvailable);
        EXPECT_EQ(pProbe->GetDesiredSize(), c.szDesired);
        EXPECT_EQ(pProbe->m_szLastAvailable, c.szOffered);
        // Known after Measure alone; the element is never arranged here.
        EXPECT_EQ(pProbe->IsClipped(), c.bClipped);
        pProbe->Release();
    }
}

TEST_F(MarkupFrameworkElement, AlignmentPlacesTheInkInTheClient)
{
    // The free space is 101 - 30 = 71 across and 50 - 10 = 40 down. Right and bottom take all of
    // it, the centre takes half, and the odd 71 is rounded down to 35.
    const struct
    {
        int nHorizontal, nVertical;
        CPoint ptOffset;
    } cases[] = {
        {FE::horizontalCenter, FE::verticalTop, {35, 0}},       {FE::horizontalRight, FE::verticalBottom, {71, 40}},
        {FE::horizontalLeft, FE::verticalCenter, {0, 20}}, // A stretched element held to its Width sits in the middle.
        {FE::horizontalStretch, FE::verticalStretch, {35, 20}}, {-1, -1, {35, 20}}, // unset reads as Stretch
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nHorizontal);
        CProbeElement* pProbe = Create<CProbeElement>();
        pProbe->SetValue(FE::m_pWidthProperty, new CXTPMarkupInt(30));
        pProbe->SetValue(FE::m_pHeightProperty, new CXTPMarkupInt(10));
        // A row of -1 sets neither property, so the defaults decide.
        if (c.nHorizontal >= 0)
        {
            pProbe->SetValue(FE::m_pHorizontalAlignmentProperty, CXTPMarkupEnum::CreateValue(c.nHorizontal));
            pProbe->SetValue(FE::m_pVerticalAlignmentProperty, CXTPMarkupEnum::CreateValue(c.nVertical));
        }
        Layout(pProbe, CSize(101, 50), CRect(0, 0, 101, 50));
        EXPECT_EQ(pProbe->GetVisualOffset(), c.ptOffset);
        CRect rcClip;
        EXPECT_FALSE(pProbe->GetLayoutClip(rcClip)) << "it fits";
        pProbe->Release();
    }
}

TEST_F(MarkupFrameworkElement, StretchedContentWiderThanItsClientSitsTopLeftAndIsClipped)
{
    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->m_szContent = CSize(80, 60);
    pProbe->SetValue(FE::m_pMarginProperty, new CXTPMarkupThickness(2));
    // Margin 2 leaves the client (12, 12, 58, 48), 46 x 36, for content that wants 80 x 60. With
    // no room to centre in, the content starts at the client's corner.
    Layout(pProbe, CSize(50, 40), CRect(10, 10, 60, 50));
    EXPECT_EQ(pProbe->GetVisualOffset(), CPoint(12, 12));
    EXPECT_EQ(pProbe->GetRenderSize(), CSize(80, 60)) << "arranged in the size it wanted";
    CRect rcClip;
    ASSERT_TRUE(pProbe->GetLayoutClip(rcClip));
    // The clip is given in the element's own coordinates, so it starts at (0, 0) and not at (12,
    // 12).
    EXPECT_EQ(rcClip, CRect(0, 0, 46, 36)) << "the client inside the margins";
    // x = 50 within the element is inside its 80 wide box but past the 46 wide clip, so the clip
    // limits hits as well as drawing. x = 40 below is inside both.
    EXPECT_EQ(pProbe->InputHitTest(CPoint(12 + 50, 20)), nullptr) << "outside the clip";
    EXPECT_EQ(pProbe->InputHitTest(CPoint(12 + 40, 20)), pProbe);

    // Drawn only inside its client.
    pProbe->m_clrFill = RGB(0, 0, 255);
    tktest::MemoryDC mem(100, 100, RGB(255, 255, 255));
    {
        CXTPMarkupDrawingContext dc(mem.hdc());
        pProbe->Render(&dc);
    }
    EXPECT_EQ(mem.Pixel(12, 12), RGB(0, 0, 255));
    // The client's last pixel: its right and bottom edges, 58 and 48, are exclusive. The two
    // checks below probe column 58 and row 48, which the unclipped content would cover.
    EXPECT_EQ(mem.Pixel(57, 47), RGB(0, 0, 255));
    EXPECT_EQ(mem.Pixel(58, 30), RGB(255, 255, 255));
    EXPECT_EQ(mem.Pixel(30, 48), RGB(255, 255, 255));
    pProbe->Release();
}

TEST_F(MarkupFrameworkElement, ClipToBoundsAndMaxSizesClipEvenWhatFits)
{
    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->m_szContent = CSize(10, 10);
    pProbe->SetValue(CXTPMarkupUIElement::m_pClipToBoundsProperty, CXTPMarkupBool::CreateTrueValue());
    pProbe->SetValue(FE::m_pHorizontalAlignmentProperty, CXTPMarkupEnum::CreateValue(FE::horizontalCenter));
    Layout(pProbe, CSize(30, 10), CRect(0, 0, 30, 10));
    CRect rcClip;
    ASSERT_TRUE(pProbe->GetLayoutClip(rcClip));
    // The centred box starts at (30 - 10) / 2 = 10, so the client seen from it is (-10, 0, 20,
    // 10). Cut to the element's size that leaves (0, 0, 10, 10).
    EXPECT_EQ(rcClip, CRect(0, 0, 10, 10)) << "the client seen from the centred box, within its size";

    CProbeElement* pLimited = Create<CProbeElement>();
    pLimited->m_szContent = CSize(40, 10);
    pLimited->SetValue(FE::m_pMaxWidthProperty, new CXTPMarkupInt(25));
    Layout(pLimited, CSize(100, 10), CRect(0, 0, 100, 10));
    ASSERT_TRUE(pLimited->GetLayoutClip(rcClip));
    // The limit sets the clip, not the space: 100 is available and the content wants 40, but
    // MaxWidth holds it to 25.
    EXPECT_EQ(rcClip, CRect(0, 0, 25, 10));
    pProbe->Release();
    pLimited->Release();
}
