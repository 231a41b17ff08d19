// The grid: lengths read from text, Auto, pixel and star columns and rows measured and arranged,
// spans, clamped cells, limits, the definition collections' messages, and bad input that must stay
// bounded.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/panels/XTPMarkupDefinitionBase.h"
#include "toolkit/markup/panels/XTPMarkupGrid.h"
#include "toolkit/markup/values/XTPMarkupGridLength.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

using namespace mktest;

namespace
{

// Checks the grid from mark-up text to arranged cells. Most tests build a grid as a string, pass
// it to LayOut, which parses, measures and arranges it, and then compare the effective columns or
// rows, written out as short strings, and the children's rectangles. The helpers read the current
// root, so LayOut must have succeeded before they are called. Length conversion is tested directly
// on the value class, without a document, and rejected mark-up through its error text.
class MarkupGrids : public MarkupDocumentTest
{
public:
    // Null when the root is not a grid. LayOut asserts on that, while the other helpers use the
    // result unchecked.
    CXTPMarkupGrid* Grid() const { return MarkupDynamicCast<CXTPMarkupGrid>(m_pRoot); }
    CXTPMarkupUIElement* Child(int nIndex) const { return Grid()->GetChildren()->GetElement(nIndex); }
    // The grid measured in szAvailable and arranged at (0, 0) in szFinal.
    void LayOut(const std::string& strMarkup, CSize szAvailable, CSize szFinal)
    {
        // Each call parses a new root, so one test can lay out several grids in turn; take
        // children and definitions afresh after it.
        Parse(strMarkup);
        ASSERT_NE(Grid(), nullptr);
        Layout(m_pRoot, szAvailable, CRect(CPoint(0, 0), szFinal));
    }
    // "offset+size" of each effective column (or row), as arranged.
    std::string Columns(BOOL bRows = FALSE) const
    {
        std::string str;
        const int nCount = bRows ? Grid()->GetEffectiveRowCount() : Grid()->GetEffectiveColumnCount();
        for (int i = 0; i < nCount; ++i)
        {
            CXTPMarkupDefinitionBase* p = bRows ? Grid()->GetEffectiveRow(i) : Grid()->GetEffectiveColumn(i);
            // The cast drops any fraction of the size, so the strings show whole units: a column
            // at 60 that is 80 wide reads "60+80".
            str += (i ? " " : "") + std::to_string(p->m_nFinalOffset) + "+" + std::to_string((int)p->m_dSizeCache);
        }
        return str;
    }
    // The minimum sizes that measuring left on the effective columns, as "50 50". They show how
    // content was shared among columns before arranging gives out the final width.
    std::string MinSizes() const
    {
        std::string str;
        for (int i = 0; i < Grid()->GetEffectiveColumnCount(); ++i)
            str += (i ? " " : "") + std::to_string(Grid()->GetEffectiveColumn(i)->m_nMinSize);
        return str;
    }
};

// Builds the column definitions for a grid, one for each text, in order. The texts go into the
// attribute as they are, so they must not contain quotes or other mark-up characters.
std::string ColumnsOf(const std::vector<const char*>& arrWidths)
{
    std::string str = "<Grid.ColumnDefinitions>";
    for (const char* lpszWidth : arrWidths)
        str += std::string("<ColumnDefinition Width=\"") + lpszWidth + "\"/>";
    return str + "</Grid.ColumnDefinitions>";
}

} // namespace

TEST(MarkupGridLength, TextReadsAsAutoPixelsOrStarShares)
{
    // For texts that must be refused, the value and unit are placeholders and are not compared.
    // Auto carries the value 1 and ignores case, a bare star counts as one share, and spaces
    // around a number are accepted. The eleven-digit number is refused, not cut to a limit.
    const struct
    {
        const wchar_t* lpszText;
        bool bConverts;
        double dValue;
        int nUnit;
    } kCases[] = {
        {L"Auto", true, 1.0, CXTPMarkupGridLength::unitTypeAuto},
        {L"aUTO", true, 1.0, CXTPMarkupGridLength::unitTypeAuto},
        {L"*", true, 1.0, CXTPMarkupGridLength::unitTypeStar},
        {L"2.5*", true, 2.5, CXTPMarkupGridLength::unitTypeStar},
        {L"0*", true, 0.0, CXTPMarkupGridLength::unitTypeStar},
        {L"40", true, 40.0, CXTPMarkupGridLength::unitTypePixel},
        {L" 12.5 ", true, 12.5, CXTPMarkupGridLength::unitTypePixel},
        {L"", false, 0, 0},
        {L"Autox", false, 0, 0},
        {L"abc", false, 0, 0},
        {L"x*", false, 0, 0},
        {L"**", false, 0, 0},
        {L"99999999999", false, 0, 0},
    };
    // Serves only as the object to call ConvertFrom on; each successful conversion returns a
    // length that the loop releases itself.
    CXTPMarkupGridLength* pDefault = new CXTPMarkupGridLength();
    for (const auto& c : kCases)
    {
        CXTPMarkupString* pText = CXTPMarkupString::CreateValue(c.lpszText);
        CXTPMarkupGridLength* pLength = static_cast<CXTPMarkupGridLength*>(pDefault->ConvertFrom(pText));
        // The text is released before the result is read, so the length must not depend on it.
        pText->Release();
        // An assertion, not an expectation, because the lines below use the pointer. Copying wide
        // characters into a narrow string is enough for the plain ASCII texts of the table.
        ASSERT_EQ(pLength != nullptr, c.bConverts) << std::string(c.lpszText, c.lpszText + std::wcslen(c.lpszText));
        if (!pLength)
            continue;
        EXPECT_EQ(pLength->GetValue(), c.dValue);
        EXPECT_EQ(pLength->GetUnitType(), c.nUnit);
        pLength->Release();
    }
    pDefault->Release();
}

TEST_F(MarkupGrids, AutoAndStarColumnsShareTheWidthTheAutoColumnLeaves)
{
    LayOut("<Grid>" + ColumnsOf({"Auto", "*", "2*"}) + "<Border Width=\"60\" Height=\"5\"/></Grid>",
           CSize(INT_MAX, INT_MAX), CSize(300, 10));
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(60, 5));
    // Of the 300, the Auto column takes the 60 of its content; the other 240 is split 1 to 2,
    // giving 80 and 160.
    EXPECT_EQ(Columns(), "0+60 60+80 140+160");
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(0, 0, 60, 10));

    // Pixel columns keep their width; the star takes the rest; rows alike.
    LayOut("<Grid>" + ColumnsOf({"30", "*", "20"}) +
               "<Grid.RowDefinitions><RowDefinition Height=\"Auto\"/><RowDefinition/></Grid.RowDefinitions>"
               "<Border Grid.Column=\"1\" Grid.Row=\"1\"/><Border Grid.Row=\"0\" Height=\"7\"/></Grid>",
           CSize(100, 50), CSize(100, 50));
    // 100 - 30 - 20 leaves 50 for the star column. The second border makes the Auto row 7 high,
    // and the row without a Height acts as a star and gets 50 - 7 = 43.
    EXPECT_EQ(Columns(), "0+30 30+50 80+20");
    EXPECT_EQ(Columns(TRUE), "0+7 7+43");
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(30, 7, 80, 50));
}

TEST_F(MarkupGrids, SpansAndCellIndexesAreClampedToTheDefinitions)
{
    LayOut("<Grid>" + ColumnsOf({"Auto", "Auto"}) + "<Border Grid.ColumnSpan=\"2\" Width=\"100\"/></Grid>",
           CSize(INT_MAX, INT_MAX), CSize(100, 10));
    EXPECT_EQ(MinSizes(), "50 50") << "the spanning child raises both Auto columns";

    // The columns start at 0, 10 and 30 and end at 60, so each expected rectangle shows which
    // columns the child was given.
    const std::string strThree = ColumnsOf({"10", "20", "30"});
    // An index past the end becomes the last column, a negative one the first; a span is cut to
    // the columns that remain and is at least 1. Column 1 with span 5 thus covers columns 1 and 2,
    // from 10 to 60. The cases at the integer limits would overflow if index and span were added
    // before clamping.
    const struct
    {
        const char* lpszAttributes;
        CRect rcExpected;
    } kCases[] = {
        {"Grid.Column=\"7\"", CRect(30, 0, 60, 10)},
        {"Grid.Column=\"1\" Grid.ColumnSpan=\"5\"", CRect(10, 0, 60, 10)},
        {"Grid.Column=\"-3\"", CRect(0, 0, 10, 10)},
        {"Grid.ColumnSpan=\"0\"", CRect(0, 0, 10, 10)},
        {"Grid.Column=\"2147483647\" Grid.ColumnSpan=\"2147483647\"", CRect(30, 0, 60, 10)},
        {"Grid.Column=\"-2147483648\" Grid.ColumnSpan=\"-2147483648\" Grid.Row=\"-1\" Grid.RowSpan=\"2147483647\"",
         CRect(0, 0, 10, 10)},
    };
    for (const auto& c : kCases)
    {
        LayOut("<Grid>" + strThree + "<Border " + c.lpszAttributes + "/></Grid>", CSize(60, 10), CSize(60, 10));
        EXPECT_EQ(Child(0)->GetFinalRect(), c.rcExpected) << c.lpszAttributes;
    }
}

TEST_F(MarkupGrids, StarLimitsHoldWhenSqueezedAndStarsActAsAutoInInfiniteSpace)
{
    LayOut("<Grid><Grid.ColumnDefinitions><ColumnDefinition MinWidth=\"100\"/><ColumnDefinition/>"
           "</Grid.ColumnDefinitions></Grid>",
           CSize(150, 10), CSize(150, 10));
    // Equal shares would be 75 each; the first is held at its minimum of 100 and the second gets
    // the 50 left.
    EXPECT_EQ(Columns(), "0+100 100+50");
    // A pixel column's size is its minimum too: squeezed below both, neither gives way.
    LayOut("<Grid><Grid.ColumnDefinitions><ColumnDefinition MinWidth=\"100\"/><ColumnDefinition Width=\"40\" "
           "MinWidth=\"10\"/></Grid.ColumnDefinitions></Grid>",
           CSize(120, 10), CSize(120, 10));
    // The columns end at 140, past the 120 the grid was given.
    EXPECT_EQ(Columns(), "0+100 100+40");

    // Measured in an infinite width, the star column fits its content as an Auto one would.
    LayOut("<Grid>" + ColumnsOf({"*"}) + "<Border Width=\"45\"/></Grid>", CSize(INT_MAX, 10), CSize(45, 10));
    EXPECT_EQ(m_pRoot->GetDesiredSize().cx, 45);
    EXPECT_EQ(MinSizes(), "45");
    // In a finite width the star still asks only for its content: 45 is wanted, though 300 is
    // offered and arranged.
    LayOut("<Grid>" + ColumnsOf({"*"}) + "<Border Width=\"45\"/></Grid>", CSize(300, 10), CSize(300, 10));
    EXPECT_EQ(m_pRoot->GetDesiredSize().cx, 45);
}

TEST_F(MarkupGrids, AGridWithoutDefinitionsOverlaysItsChildren)
{
    LayOut("<Grid><Border Width=\"30\" Height=\"5\"/><Border Width=\"10\" Height=\"20\"/></Grid>", CSize(100, 100),
           CSize(100, 100));
    // The width comes from the first child and the height from the second: the largest of each,
    // not the sums.
    EXPECT_EQ(m_pRoot->GetDesiredSize(), CSize(30, 20));
    EXPECT_EQ(Child(0)->GetFinalRect(), CRect(0, 0, 100, 100));
    EXPECT_EQ(Child(1)->GetFinalRect(), CRect(0, 0, 100, 100));
    EXPECT_EQ(Grid()->GetEffectiveColumnCount(), 0);
}

TEST_F(MarkupGrids, ChangingACellPropertyOfAChildMeasuresTheGridAgain)
{
    LayOut("<Grid>" + ColumnsOf({"Auto", "Auto"}) + "<Border Width=\"20\" Height=\"5\"/></Grid>",
           CSize(INT_MAX, INT_MAX), CSize(100, 10));
    EXPECT_EQ(MinSizes(), "20 0");
    // No LayOut stands between the two readings, so the new minimum sizes can come only from
    // setting the property.
    Child(0)->SetValue(CXTPMarkupGrid::m_pColumnProperty, new CXTPMarkupInt(1));
    EXPECT_EQ(MinSizes(), "0 20") << "measured again at once, with the child in its new column";
}

TEST_F(MarkupGrids, DefinitionsTakeOnlyTheirOwnCollectionAndTheirLengthsMustRead)
{
    // Positions are one past the attribute or element at fault: the Width attribute ends at
    // character 29, so 30 is reported.
    const struct
    {
        const char* lpszMarkup;
        const char* lpszError;
    } kCases[] = {
        {"<ColumnDefinition Width=\"abc\"/>",
         "Cannot convert string in attribute 'Width' to object of type 'CXTPMarkupGridLength'. Line 1, position 30"},
        {"<Grid ColumnDefinitions=\"x\"/>", "CXTPMarkupColumnDefinitionCollection class expected. Line 1, position 28"},
        {"<Grid RowDefinitions=\"x\"/>", "CXTPMarkupRowDefinitionCollection class expected. Line 1, position 25"},
        {"<Grid><Grid.ColumnDefinitions><RowDefinition/></Grid.ColumnDefinitions></Grid>",
         "'CXTPMarkupRowDefinition' object cannot be added to 'CXTPMarkupColumnDefinitionCollection'. Object cannot "
         "be converted to type 'CXTPMarkupColumnDefinition'. Line 1, position 47"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ParseError(c.lpszMarkup), c.lpszError) << c.lpszMarkup;
}

TEST_F(MarkupGrids, ThousandsOfDefinitionsAndHugeSizesStayBounded)
{
    std::string strColumns = "<Grid.ColumnDefinitions>";
    // The columns repeat Auto, huge pixel, star. Index 4999 leaves 1 when divided by 3, so the
    // last column is a huge one, and 1666 others of that size come before it.
    for (int i = 0; i < 5000; ++i)
        strColumns += i % 3 == 0   ? "<ColumnDefinition Width=\"Auto\"/>"
                      : i % 3 == 1 ? "<ColumnDefinition Width=\"2147483647\"/>"
                                   : "<ColumnDefinition/>";
    strColumns += "</Grid.ColumnDefinitions>";
    LayOut("<Grid>" + strColumns +
               "<Border Grid.ColumnSpan=\"2147483647\" Width=\"2147483647\"/><Border Grid.Column=\"4999\"/></Grid>",
           CSize(INT_MAX, INT_MAX), CSize(1000, 10));
    EXPECT_EQ(m_pRoot->GetDesiredSize().cx, INT_MAX) << "the sum stops at the infinite value";
    EXPECT_EQ(Grid()->GetEffectiveColumnCount(), 5000);
    // Two of the huge columns already pass the 32-bit range, so the offset has to stop at INT_MAX
    // rather than wrap to a negative number.
    EXPECT_EQ(Grid()->GetEffectiveColumn(4999)->m_nFinalOffset, INT_MAX);

    // Star shares of sizes near the limits.
    LayOut("<Grid>" + ColumnsOf({"2147483647*", "0.000001*", "-5*", "2147483647"}) + "</Grid>", CSize(100, 10),
           CSize(100, 10));
    // The pixel column alone is wider than the grid. Only the lower bound is checked: the tiny
    // share beside a huge and a negative one must not become negative.
    EXPECT_GE(Grid()->GetEffectiveColumn(1)->m_dSizeCache, 0);
}
