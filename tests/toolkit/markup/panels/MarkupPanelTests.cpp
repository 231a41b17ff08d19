// Panels built from mark-up: the stack panel's column and row, the wrap panel's lines and cells, the
// canvas's edges, the background and the children collection, and bad input that must stay bounded.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/panels/XTPMarkupCanvas.h"
#include "toolkit/markup/panels/XTPMarkupStackPanel.h"
#include "toolkit/markup/panels/XTPMarkupWrapPanel.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mktest;

namespace
{

class MarkupPanels : public MarkupDocumentTest
{
public:
    CXTPMarkupPanel* Panel() const { return MarkupDynamicCast<CXTPMarkupPanel>(m_pRoot); }
    CXTPMarkupUIElement* Child(int nIndex) const { return Panel()->GetChildren()->GetElement(nIndex); }
    // Where the child was drawn, in the panel's coordinates.
    CRect ChildBox(int nIndex) const
    {
        CXTPMarkupUIElement* pChild = Child(nIndex);
        return CRect(pChild->GetVisualOffset(), pChild->GetRenderSize());
    }
    // The panel measured in szAvailable and arranged at (0, 0) in nWidth x nHeight (its desired size
    // where 0).
    void LayOut(CSize szAvailable, int nWidth = 0, int nHeight = 0)
    {
        CXTPMarkupDrawingContext dc;
        m_pRoot->Measure(&dc, szAvailable);
        const CSize szDesired = m_pRoot->GetDesiredSize();
        m_pRoot->Arrange(CRect(0, 0, nWidth ? nWidth : szDesired.cx, nHeight ? nHeight : szDesired.cy));
    }
};

std::string Repeat(const std::string& strItem, int nCount)
{
    std::string str;
    for (int i = 0; i < nCount; ++i)
        str += strItem;
    return str;
}

} // namespace

TEST_F(MarkupPanels, AStackPanelStacksItsChildrenDownOrAcrossAndCentresNarrowerOnesInTheirSlots)
{
    const std::string strChildren = "<Border Width=\"30\" Height=\"10\"/><Border Width=\"50\" Height=\"20\"/>";
    Parse("<StackPanel>" + strChildren + "</StackPanel>");
    LayOut(CSize(100, INT_MAX), 100);
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(50, 30));
    EXPECT_EQ(ChildBox(0), CRect(35, 0, 65, 10)) << "stretched into the 100-wide slot, so centred";
    EXPECT_EQ(ChildBox(1), CRect(25, 10, 75, 30));

    Parse("<StackPanel Orientation=\"Horizontal\">" + strChildren + "</StackPanel>");
    LayOut(CSize(INT_MAX, 100), 0, 40);
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(80, 20));
    EXPECT_EQ(ChildBox(0), CRect(0, 15, 30, 25));
    EXPECT_EQ(ChildBox(1), CRect(30, 10, 80, 30));
}

TEST_F(MarkupPanels, AStackPanelWithoutChildrenWantsNothingAndNeverNarrowsAWiderChild)
{
    Parse("<StackPanel/>");
    LayOut(CSize(100, 100));
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(0, 0));

    // Measured without a limit and its content arranged 100 wide, the 150-wide child keeps its 150;
    // a collapsed one takes no room.
    Parse("<StackPanel><Border Width=\"150\" Height=\"10\"/><Border Visibility=\"Collapsed\" Width=\"40\" "
          "Height=\"40\"/><Border Height=\"5\"/></StackPanel>");
    LayOut(CSize(INT_MAX, INT_MAX));
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(150, 15));
    Panel()->ArrangeOverride(CSize(100, 15));
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(0, 0, 150, 10));
    EXPECT_EQ(Child(1)->GetDesiredSize(), CSize(0, 0));
    EXPECT_EQ(ChildBox(2), CRect(0, 10, 100, 15)) << "right under the first, stretched to the 100";
}

TEST_F(MarkupPanels, AWrapPanelBreaksLinesWhereTheNextChildDoesNotFit)
{
    const std::string strChildren = Repeat("<Border Width=\"40\" Height=\"10\"/>", 3);
    Parse("<WrapPanel>" + strChildren + "</WrapPanel>");
    LayOut(CSize(100, INT_MAX), 100);
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(80, 20));
    EXPECT_EQ(ChildBox(0).TopLeft(), CPoint(0, 0));
    EXPECT_EQ(ChildBox(1).TopLeft(), CPoint(40, 0));
    EXPECT_EQ(ChildBox(2).TopLeft(), CPoint(0, 10));

    // Every child in a cell of ItemWidth, whatever its own width.
    Parse("<WrapPanel ItemWidth=\"50\">" + strChildren + "</WrapPanel>");
    LayOut(CSize(100, INT_MAX), 100);
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(0, 0, 50, 10));
    EXPECT_EQ(Child(1)->GetFinalRect(), CRect(50, 0, 100, 10));
    EXPECT_EQ(Child(2)->GetFinalRect(), CRect(0, 10, 50, 20));

    // Vertical: columns of the height, each as thick as its widest child.
    Parse("<WrapPanel Orientation=\"Vertical\"><Border Width=\"10\" Height=\"40\"/><Border Width=\"20\" "
          "Height=\"40\"/><Border Width=\"5\" Height=\"40\"/></WrapPanel>");
    LayOut(CSize(INT_MAX, 100), 0, 100);
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(25, 80));
    EXPECT_EQ(Child(1)->GetFinalRect(), CRect(0, 40, 20, 80));
    EXPECT_EQ(Child(2)->GetFinalRect(), CRect(20, 0, 25, 40));
}

TEST_F(MarkupPanels, AWrapPanelChildWiderThanTheLineStandsAloneOnItsOwnLine)
{
    Parse("<WrapPanel><Border Width=\"150\" Height=\"10\"/><Border Width=\"20\" Height=\"5\"/></WrapPanel>");
    LayOut(CSize(INT_MAX, INT_MAX));
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(170, 10)) << "one line without a limit";
    Panel()->ArrangeOverride(CSize(100, 15));
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(0, 0, 150, 10));
    EXPECT_EQ(Child(1)->GetFinalRect(), CRect(0, 10, 20, 15));

    // Measured in the same 100: the wide child is cut to the space and still has its line.
    LayOut(CSize(100, INT_MAX), 100);
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(100, 15));
    EXPECT_EQ(Child(1)->GetFinalRect(), CRect(0, 10, 20, 15));
}

TEST_F(MarkupPanels, ACanvasPlacesChildrenByTheirEdgesAndWantsNoRoom)
{
    Parse("<Canvas><Border Canvas.Left=\"10\" Canvas.Right=\"10\" Width=\"20\" Height=\"5\"/>"
          "<Border Canvas.Bottom=\"10\" Canvas.Right=\"5\" Width=\"8\" Height=\"5\"/>"
          "<Border Canvas.Top=\"3\" Canvas.Bottom=\"3\" Width=\"4\" Height=\"4\"/></Canvas>");
    LayOut(CSize(100, 100), 100, 100);
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(0, 0));
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(10, 0, 30, 5)) << "Left wins over Right";
    EXPECT_EQ(Child(1)->GetFinalRect(), CRect(87, 85, 95, 90));
    EXPECT_EQ(Child(2)->GetFinalRect(), CRect(0, 3, 4, 7)) << "Top wins over Bottom";
}

TEST_F(MarkupPanels, ChangingCanvasLeftDoesNotByItselfArrangeTheChildAgain)
{
    Parse("<Canvas><Border Canvas.Left=\"10\" Width=\"20\" Height=\"5\"/></Canvas>");
    LayOut(CSize(100, 100), 100, 100);
    Child(0)->SetValue(CXTPMarkupCanvas::m_pLeftProperty, new CXTPMarkupInt(40));
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(10, 0, 30, 5)) << "no layout flags on the edges";
    // The next layout of the canvas itself places it anew.
    m_pRoot->InvalidateArrange();
    LayOut(CSize(100, 100), 100, 100);
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(40, 0, 60, 5));
}

TEST_F(MarkupPanels, APanelPaintsItsBackgroundUnderItsChildren)
{
    Parse("<StackPanel Background=\"#0000FF\"><Border Width=\"10\" Height=\"10\" Background=\"Red\"/></StackPanel>");
    Render(m_pRoot, CSize(40, 20), CSize(30, 20), CRect(0, 0, 30, 20));
    EXPECT_EQ(Pixel(10, 5), RGB(255, 0, 0)) << "the child, centred in the 30-wide slot";
    EXPECT_EQ(Pixel(2, 15), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(29, 19), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(30, 5), RGB(255, 255, 255)) << "nothing beyond the panel";

    Parse("<StackPanel><Border Width=\"10\" Height=\"10\" Background=\"Red\"/></StackPanel>");
    Render(m_pRoot, CSize(40, 20), CSize(30, 20), CRect(0, 0, 30, 20));
    EXPECT_EQ(Pixel(2, 15), RGB(255, 255, 255)) << "no background, no fill";
}

TEST_F(MarkupPanels, TheChildrenCollectionTakesUIElementsOnlyAndNamesItselfByItsBaseRecord)
{
    // The collection has no record of its own: it answers the collection's.
    EXPECT_EQ(ParseError("<StackPanel>text</StackPanel>"),
              "'CXTPMarkupString' object cannot be added to 'CXTPMarkupCollection'. Object cannot be converted to "
              "type 'CXTPMarkupUIElement'. Line 1, position 30");
    EXPECT_EQ(ParseError("<WrapPanel><Run/></WrapPanel>"),
              "'CXTPMarkupRun' object cannot be added to 'CXTPMarkupCollection'. Object cannot be converted to type "
              "'CXTPMarkupUIElement'. Line 1, position 18");
    // White space between children is no content.
    Parse("<StackPanel>\n  <Border/>\n  <Border/>\n</StackPanel>");
    EXPECT_EQ(Panel()->GetChildren()->GetCount(), 2);
    EXPECT_EQ(Child(0)->GetLogicalParent(), Panel()->GetChildren());
    EXPECT_EQ(Child(0)->GetVisualParent(), Panel());
    EXPECT_EQ(Panel()->GetVisualChild(2), nullptr);
}

TEST_F(MarkupPanels, HugeWrapPanelsAndZeroOrNegativeItemSizesStayBounded)
{
    // Ten thousand children on a line one unit wide: one line each.
    Parse("<WrapPanel>" + Repeat("<Border Width=\"2\" Height=\"1\"/>", 10000) + "</WrapPanel>");
    LayOut(CSize(1, INT_MAX), 1);
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(1, 10000));
    EXPECT_EQ(Child(9999)->GetFinalRect(), CRect(0, 9999, 1, 10000)) << "cut to the space offered";

    // ItemWidth 0: every cell is empty, all on one line; a negative one reads as 0.
    for (const char* lpszItemWidth : {"0", "-7"})
    {
        Parse(std::string("<WrapPanel ItemWidth=\"") + lpszItemWidth + "\">" +
              Repeat("<Border Width=\"40\" Height=\"10\"/>", 3) + "</WrapPanel>");
        LayOut(CSize(100, INT_MAX), 100);
        EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(0, 10)) << lpszItemWidth;
        EXPECT_EQ(Child(2)->GetFinalRect(), CRect(0, 0, 0, 10)) << lpszItemWidth;
    }

    // Sizes near the 32-bit limit add up to the infinite value instead of wrapping around.
    Parse("<StackPanel Orientation=\"Horizontal\">" + Repeat("<Border Width=\"2147483000\" Height=\"1\"/>", 3) +
          "</StackPanel>");
    LayOut(CSize(INT_MAX, INT_MAX));
    EXPECT_EQ(m_pRoot->GetDesiredSize().cx, INT_MAX);
    EXPECT_GE(Child(2)->GetFinalRect().left, Child(1)->GetFinalRect().left);
    Parse("<Canvas><Border Canvas.Right=\"-2147483647\" Canvas.Bottom=\"2147483647\" Width=\"10\" "
          "Height=\"10\"/></Canvas>");
    LayOut(CSize(100, 100), 100, 100);
    EXPECT_EQ(Child(0)->GetFinalRect().right, INT_MAX);
}
