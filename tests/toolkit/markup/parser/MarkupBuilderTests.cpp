// Mark-up text built into element trees through the entry function, with the error text the context
// keeps: content and its white space, attribute values through the converters and extensions,
// property elements, every message with its line and position, and bad input of every kind.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/XTPMarkupEntry.h"

#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/elements/XTPMarkupKeyboardNavigation.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupCanvas.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/parser/XTPMarkupParser.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/values/XTPMarkupColor.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/values/XTPMarkupSystemKeys.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace mktest;

namespace
{

// Turns wide text into plain char text so that it can be compared with ordinary literals. Anything
// from 0x80 up becomes "?", which is why the tests that read accented or replacement characters
// compare a std::wstring instead.
std::string Narrow(LPCWSTR lpszText)
{
    std::string str;
    // The pointer is tested before it is read, so null and empty text both give an empty string.
    for (; lpszText && *lpszText; ++lpszText)
        str += *lpszText < 0x80 ? (char)*lpszText : '?';
    return str;
}

// The inline tree as text: Run "a b", Bold[Run "World"], one item after another.
std::string Describe(CXTPMarkupObject* pObject)
{
    // A text block is written as the list of its inlines, so a root and the content of a span go
    // through the same branch below and read alike in the expected trees.
    if (CXTPMarkupTextBlock* pTextBlock = MarkupDynamicCast<CXTPMarkupTextBlock>(pObject))
        return Describe(pTextBlock->GetInlines());
    if (CXTPMarkupInlineCollection* pInlines = MarkupDynamicCast<CXTPMarkupInlineCollection>(pObject))
    {
        std::string str;
        // The separator goes before an item when its index is not 0, so one item has none and an
        // empty collection gives an empty string.
        for (int i = 0; i < pInlines->GetCount(); ++i)
            str += (i ? ", " : "") + Describe(pInlines->GetItem(i));
        return str;
    }
    // A line break comes out through this branch too: the expected tree of a<LineBreak/>b holds a
    // Run whose text is a newline.
    if (CXTPMarkupRun* pRun = MarkupDynamicCast<CXTPMarkupRun>(pObject))
        return "Run \"" + Narrow(pRun->GetText()) + "\"";
    // The tag comes from the type record, so Bold and Italic, both spans, stay apart in the text.
    // The recursion writes nested content inside the brackets: <Bold>World</Bold> gives Bold[Run
    // "World"].
    if (CXTPMarkupSpan* pSpan = MarkupDynamicCast<CXTPMarkupSpan>(pObject))
        return Narrow(pSpan->GetType()->GetTag()) + "[" + Describe(pSpan->GetInlines()) + "]";
    // Any other object is given by its class name, so an unexpected item shows up in a failed
    // comparison instead of vanishing from it.
    return pObject ? Narrow(pObject->GetType()->GetClassName()) : "null";
}

// A program's own element class that counts the stylings it is given.
class CCountingBorder : public CXTPMarkupBorder
{
    DECLARE_MARKUPCLASS(CCountingBorder)

public:
    void ApplyStyle() override
    {
        // Counts first and then hands on to the border's own styling, so the element is still
        // styled as a normal border while the test can see how often the walk reached it.
        ++m_nApplied;
        CXTPMarkupBorder::ApplyStyle();
    }
    int m_nApplied = 0;
};

// The tag given here is the one markup uses, as in <CountingBorder/>. The border's record is named
// as the base type, which lets the casts treat the element as a border as well.
XTP_IMPLEMENT_MARKUPCLASS(L"CountingBorder", CCountingBorder, &CXTPMarkupBorder::GetMarkupType, nullptr)

class MarkupBuilder : public MarkupElementTest
{
protected:
    void TearDown() override
    {
        // The tree goes before the base fixture is torn down, because elements hold a count on the
        // context that the base fixture supplies.
        XTPMarkupReleaseElement(m_pRoot);
        MarkupElementTest::TearDown();
    }

    // The root of the text, kept for the test (and released after it).
    CXTPMarkupUIElement* Parse(const std::string& strMarkup)
    {
        // The tree of the previous call is released first, so a pointer taken from it must not be
        // used after the next Parse. A test that needs a value across two calls copies it out
        // beforehand.
        XTPMarkupReleaseElement(m_pRoot);
        m_pRoot = XTPMarkupParseText(m_pContext, strMarkup.c_str());
        return m_pRoot;
    }
    // Copies the message of the latest Parse. After a build that succeeded it is empty, which
    // several tests check, so it can be streamed into any assertion.
    std::string Error() const { return m_pContext->GetLastParseError(); }

    // The value of a property of the root, as set (not inherited or defaulted).
    template <class T>
    T* RootValue(CXTPMarkupDependencyProperty* pProperty)
    {
        // Null covers three cases alike: no tree was built, the property is not set on the root,
        // or its value is of another class than T.
        return m_pRoot ? MarkupDynamicCast<T>(m_pRoot->GetValueCore(pProperty)) : nullptr;
    }

    // Null before the first Parse and after a refused one. The release calls in Parse and TearDown
    // are made with it in those states too.
    CXTPMarkupUIElement* m_pRoot = nullptr;
};

// One refused text and the whole message expected for it, compared for equality, so a change of
// wording, line or position fails the case.
struct ErrorCase
{
    const char* lpszMarkup;
    const char* lpszError;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of ErrorCase. With it a failing case is named by its markup; without it the struct would be
// printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.lpszMarkup;
}

// Joins the tree-building fixture with GoogleTest's parameter interface, so that one test body can
// use both Parse and GetParam.
class MarkupBuilderErrors : public MarkupBuilder, public ::testing::WithParamInterface<ErrorCase>
{
};

} // namespace

TEST_F(MarkupBuilder, WhiteSpaceCollapsesBetweenWordsAndElementsAndGoesAtTheEndsOfContent)
{
    // A stretch of white space counts as one space: "a  b" becomes "a b", and the newline, tab and
    // space between Bold and Italic become a Run of a single space. At the ends of the content it
    // is dropped, even inside a span, so " <Bold> A </Bold> " leaves just "A". A comment leaves no
    // gap: a<!-- b -->c is one Run "ac". In content, &#65; and &#x42; give "AB", while an unknown
    // entity stays as written. A leading {} in an attribute is removed and makes the rest plain
    // text, not an extension.
    const struct
    {
        const char* lpszMarkup;
        const char* lpszTree;
    } cases[] = {
        {"<TextBlock>a  b</TextBlock>", "Run \"a b\""},
        {"<TextBlock>  a  </TextBlock>", "Run \"a\""},
        {"<TextBlock>Hello <Bold>World</Bold>!</TextBlock>", "Run \"Hello \", Bold[Run \"World\"], Run \"!\""},
        {"<TextBlock><Bold>A</Bold> B</TextBlock>", "Bold[Run \"A\"], Run \" B\""},
        {"<TextBlock><Bold>A</Bold>\n\t <Italic>B</Italic></TextBlock>",
         "Bold[Run \"A\"], Run \" \", Italic[Run \"B\"]"},
        {"<TextBlock><Bold>A</Bold> </TextBlock>", "Bold[Run \"A\"]"},
        {"<TextBlock> <Bold> A </Bold> </TextBlock>", "Bold[Run \"A\"]"},
        {"<TextBlock>a<!-- b -->c</TextBlock>", "Run \"ac\""},
        {"<TextBlock>&#65;&#x42;&lt;&unknown;</TextBlock>", "Run \"AB<&unknown;\""},
        {"<TextBlock Text=\"a &amp; b\"/>", "Run \"a &amp; b\""},
        {"<TextBlock Text=\"{}{x:Type Run}\"/>", "Run \"{x:Type Run}\""},
        {"<TextBlock>a<LineBreak/>b</TextBlock>", "Run \"a\", Run \"\n\", Run \"b\""},
    };
    for (const auto& c : cases)
    {
        // An assertion that ends the test, since the tree is read on the next line. The markup and
        // the message are streamed because the loop would otherwise not say which case failed.
        ASSERT_NE(Parse(c.lpszMarkup), nullptr) << c.lpszMarkup << ": " << Error();
        EXPECT_EQ(Describe(m_pRoot), c.lpszTree) << c.lpszMarkup;
        // A build that succeeds has to leave the message empty, whatever an earlier text left
        // there.
        EXPECT_EQ(Error(), "");
    }
}

TEST_F(MarkupBuilder, AttributesGoThroughThePropertiesConverters)
{
    using FE = CXTPMarkupFrameworkElement;
    using TE = CXTPMarkupTextElement;
    // Lengths become whole pixels at 96 to the inch: 2in is 192, 12pt is 12 * 96 / 72 = 16 and 9pt
    // is 12. Points round to the nearest pixel on both sides of zero, so 11pt, which is 14.67,
    // gives 15 and -11pt gives -15. A number without a unit loses its fraction: 1.5 gives 1. Auto
    // is stored as INT_MAX. Names of enumeration values match in any case, as semibold, ITALIC and
    // stretch show, and cursor names give the Windows cursor identifiers.
    const struct
    {
        const char* lpszAttribute;
        CXTPMarkupDependencyProperty* pProperty;
        int nValue; // of an integer or enumeration
    } cases[] = {
        {"Width=\"2in\"", FE::m_pWidthProperty, 192},
        {"Width=\"12pt\"", FE::m_pWidthProperty, 16},
        {"Width=\"1cm\"", FE::m_pWidthProperty, 37},
        {"Width=\"auto\"", FE::m_pWidthProperty, INT_MAX},
        {"Height=\"1.5in\"", FE::m_pHeightProperty, 144},
        {"MinWidth=\"0.5in\"", FE::m_pMinWidthProperty, 48},
        {"MaxHeight=\"1.5\"", FE::m_pMaxHeightProperty, 1},
        {"MaxWidth=\"-2in\"", FE::m_pMaxWidthProperty, -192},
        {"FontSize=\"9pt\"", TE::m_pFontSizeProperty, 12},
        {"Width=\"11pt\"", FE::m_pWidthProperty, 15}, // 14.67 rounds
        {"MaxWidth=\"-11pt\"", FE::m_pMaxWidthProperty, -15},
        {"FontWeight=\"semibold\"", TE::m_pFontWeightProperty, 600},
        {"FontWeight=\"ExtraBlack\"", TE::m_pFontWeightProperty, 950},
        {"FontStyle=\"ITALIC\"", TE::m_pFontStyleProperty, 1},
        {"TextDecorations=\"Strikethrough\"", TE::m_pTextDecorationsProperty, 2},
        {"TextDecorations=\"\"", TE::m_pTextDecorationsProperty, 0},
        {"FontQuality=\"ClearType\"", TE::m_pFontQualityProperty, 5},
        {"HorizontalAlignment=\"Right\"", FE::m_pHorizontalAlignmentProperty, 2},
        {"VerticalAlignment=\"stretch\"", FE::m_pVerticalAlignmentProperty, 3},
        {"Visibility=\"Collapsed\"", CXTPMarkupUIElement::m_pVisibilityProperty, 2},
        {"TextWrapping=\"WrapWithOverflow\"", CXTPMarkupTextBlock::m_pTextWrappingProperty, 2},
        {"TextTrimming=\"WordEllipsis\"", CXTPMarkupTextBlock::m_pTextTrimmingProperty, 2},
        {"TextAlignment=\"Justify\"", CXTPMarkupTextBlock::m_pTextAlignmentProperty, 3},
        {"Cursor=\"Hand\"", CXTPMarkupInputElement::m_pCursorProperty, 32649},
        {"Cursor=\"appstarting\"", CXTPMarkupInputElement::m_pCursorProperty, 32650},
        {"KeyboardNavigation.TabIndex=\"3\"", CXTPMarkupKeyboardNavigation::m_pTabIndexProperty, 3},
        {"KeyboardNavigation.TabNavigation=\"cycle\"", CXTPMarkupKeyboardNavigation::m_pTabNavigationProperty, 2},
        {"KeyboardNavigation.TabNavigation=\"Local\"", CXTPMarkupKeyboardNavigation::m_pTabNavigationProperty, 5},
    };
    for (const auto& c : cases)
    {
        // A text block without content serves for the whole table, because it accepts the
        // framework, text, input and attached keyboard properties alike.
        ASSERT_NE(Parse(std::string("<TextBlock ") + c.lpszAttribute + "/>"), nullptr)
            << c.lpszAttribute << ": " << Error();
        // Reads the value as it is set on the element, so a default or an inherited value cannot
        // stand in for an attribute that was not applied.
        CXTPMarkupObject* pValue = m_pRoot->GetValueCore(c.pProperty);
        // The converter decides the class of the value: a width is a CXTPMarkupInt, a font weight
        // a CXTPMarkupEnum. Both are compared as numbers, and a missing value or one of another
        // class fails the case rather than being passed over.
        if (CXTPMarkupInt* pInt = MarkupDynamicCast<CXTPMarkupInt>(pValue))
            EXPECT_EQ((int)*pInt, c.nValue) << c.lpszAttribute;
        else if (CXTPMarkupEnum* pEnum = MarkupDynamicCast<CXTPMarkupEnum>(pValue))
            EXPECT_EQ((int)*pEnum, c.nValue) << c.lpszAttribute;
        else
            ADD_FAILURE() << c.lpszAttribute << " gave no number";
    }
}

TEST_F(MarkupBuilder, ARepeatedAttributeTakesItsLastValue)
{
    // Each copy is set over the one before it, through converters, extensions and attached names
    // alike; the element keeps only the last.
    ASSERT_NE(Parse("<TextBlock Width=\"1\" Width=\"2in\" Width=\"7\" Text=\"first\" Text=\"last\" "
                    "Background=\"Red\" Background=\"{x:Static SystemColors.InfoBrush}\" Foreground=\"Blue\" "
                    "Foreground=\"#00FF00\" KeyboardNavigation.TabIndex=\"4\" KeyboardNavigation.TabIndex=\"2\"/>"),
              nullptr)
        << Error();
    // Width went through 1, then 2in, which is 192, and ends at 7.
    CXTPMarkupInt* pWidth = RootValue<CXTPMarkupInt>(CXTPMarkupFrameworkElement::m_pWidthProperty);
    ASSERT_NE(pWidth, nullptr);
    EXPECT_EQ((int)*pWidth, 7);
    CXTPMarkupString* pText = RootValue<CXTPMarkupString>(CXTPMarkupTextBlock::m_pTextProperty);
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(Narrow(*pText), "last");
    // The two brushes change their source between the copies: Background goes from a colour name
    // to a system brush, Foreground from a name to hexadecimal digits. The last copy has to win
    // whichever way it was written.
    const struct
    {
        CXTPMarkupDependencyProperty* pProperty;
        COLORREF clr;
    } brushes[] = {{CXTPMarkupTextBlock::m_pBackgroundProperty, ::GetSysColor(COLOR_INFOBK)},
                   {CXTPMarkupTextBlock::m_pForegroundProperty, RGB(0, 255, 0)}};
    for (const auto& brush : brushes)
    {
        CXTPMarkupSolidColorBrush* pBrush = RootValue<CXTPMarkupSolidColorBrush>(brush.pProperty);
        ASSERT_NE(pBrush, nullptr) << Narrow(brush.pProperty->GetName());
        EXPECT_EQ(vextest::Color(pBrush->GetColor()), vextest::Color(brush.clr)) << Narrow(brush.pProperty->GetName());
    }
    // An attached property is looked up by owner and name, and its second copy replaces the first
    // in the same way: 4, then 2.
    CXTPMarkupInt* pTabIndex = RootValue<CXTPMarkupInt>(CXTPMarkupKeyboardNavigation::m_pTabIndexProperty);
    ASSERT_NE(pTabIndex, nullptr);
    EXPECT_EQ((int)*pTabIndex, 2);
}

TEST_F(MarkupBuilder, AnAutoWidthIsLaidOutAsUnset)
{
    ASSERT_NE(Parse("<TextBlock Width=\"Auto\">abc</TextBlock>"), nullptr) << Error();
    // Auto is held as INT_MAX, which must not be taken for a real width. The size is that of the
    // text: three characters of 8 pixels give 24, one line gives 16.
    EXPECT_EQ(XTPMarkupMeasureElement(m_pRoot, 100, 100), SIZE({24, 16}));
}

TEST_F(MarkupBuilder, KeyboardNavigationPropertiesReadTheirDefaultsWhenUnset)
{
    ASSERT_NE(Parse("<TextBlock/>"), nullptr);
    // Uses GetValue, which falls back to the default of the property. GetValueCore gives only what
    // is set on the element, and here nothing is.
    CXTPMarkupBool* pIsTabStop =
        MarkupDynamicCast<CXTPMarkupBool>(m_pRoot->GetValue(CXTPMarkupKeyboardNavigation::m_pIsTabStopProperty));
    ASSERT_NE(pIsTabStop, nullptr);
    EXPECT_TRUE((BOOL)*pIsTabStop);
    EXPECT_EQ(pIsTabStop, CXTPMarkupBool::CreateTrueValue()) << "the shared TRUE";
    CXTPMarkupBool::CreateTrueValue()->Release();
    CXTPMarkupInt* pTabIndex =
        MarkupDynamicCast<CXTPMarkupInt>(m_pRoot->GetValue(CXTPMarkupKeyboardNavigation::m_pTabIndexProperty));
    ASSERT_NE(pTabIndex, nullptr);
    // The default tab index is the largest int, so an element without an index compares after any
    // element given a smaller one.
    EXPECT_EQ((int)*pTabIndex, INT_MAX);
    // TabNavigation has no default value, so a reader has to be ready for null here, unlike with
    // the two properties above.
    EXPECT_EQ(m_pRoot->GetValue(CXTPMarkupKeyboardNavigation::m_pTabNavigationProperty), nullptr);

    // A value set in markup takes the place of the default TRUE, and this time it is read as set
    // on the element itself.
    ASSERT_NE(Parse("<TextBlock KeyboardNavigation.IsTabStop=\"false\"/>"), nullptr) << Error();
    EXPECT_FALSE((BOOL)*RootValue<CXTPMarkupBool>(CXTPMarkupKeyboardNavigation::m_pIsTabStopProperty));
}

TEST_F(MarkupBuilder, ColoursAndBrushesComeFromTheirTextTheirNameOrTheSystem)
{
    // The system colours are asked for when the test runs, so the expected values follow the
    // settings of the machine. In #80FF0000 the first two digits are the alpha, which a COLORREF
    // has no room for, leaving pure red. "Con" is only the beginning of a name and finds the
    // control colour. In the resource forms the inner extension gives a key and the outer one
    // turns it into a brush; the white space and newline between the two are skipped.
    const struct
    {
        const char* lpszValue;
        COLORREF clr;
    } cases[] = {
        {"Red", RGB(255, 0, 0)},
        {"#80FF0000", RGB(255, 0, 0)},
        {"AliceBlue", RGB(240, 248, 255)},
        {"{x:Static SystemColors.ScrollBarBrush}", ::GetSysColor(COLOR_SCROLLBAR)},
        {"{x:Static SystemColors.ConBrush}", ::GetSysColor(COLOR_BTNFACE)},
        {"{x:Static SystemColors.HotTrackBrush}", ::GetSysColor(COLOR_HOTLIGHT)},
        {"{StaticResource {x:Static SystemColors.HighlightBrushKey}}", ::GetSysColor(COLOR_HIGHLIGHT)},
        {"{DynamicResource \n {x:Static SystemColors.MenuBarBrushKey}}", ::GetSysColor(COLOR_MENUBAR)},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(Parse(std::string("<TextBlock Background=\"") + c.lpszValue + "\"/>"), nullptr)
            << c.lpszValue << ": " << Error();
        // Whichever way the value was written, the property ends up with a solid brush, so one
        // check serves for names, digits, static members and resources.
        CXTPMarkupSolidColorBrush* pBrush =
            RootValue<CXTPMarkupSolidColorBrush>(CXTPMarkupTextBlock::m_pBackgroundProperty);
        ASSERT_NE(pBrush, nullptr) << c.lpszValue;
        EXPECT_EQ(vextest::Color(pBrush->GetColor()), vextest::Color(c.clr)) << c.lpszValue;
    }
}

TEST_F(MarkupBuilder, StaticMembersGiveTheSystemsValuesSharedWithinOneText)
{
    // The same member twice in one text is the one cached object.
    ASSERT_NE(Parse("<TextBlock Background=\"{x:Static SystemColors.InfoBrush}\">"
                    "<Bold Background=\"{x:Static SystemColors.InfoBrush}\" Tag=\"{x:Static "
                    "SystemColors.WindowTextColor}\">x</Bold></TextBlock>"),
              nullptr)
        << Error();
    // The Bold is item 0 because nothing stands between it and the start tag of the text block.
    // The plain cast of the root holds since the markup names a TextBlock.
    CXTPMarkupInline* pBold = static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetItem(0);
    // Compares the pointers, not the colours: two brushes of equal colour would not be enough. The
    // text block and the Bold are read through the background property of their own class.
    EXPECT_EQ(pBold->GetValueCore(CXTPMarkupTextElement::m_pBackgroundProperty),
              m_pRoot->GetValueCore(CXTPMarkupTextBlock::m_pBackgroundProperty));
    // Tag takes a value of any class unchanged, so the colour arrives as a CXTPMarkupColor and is
    // not wrapped in a brush.
    CXTPMarkupColor* pColor =
        MarkupDynamicCast<CXTPMarkupColor>(pBold->GetValueCore(CXTPMarkupFrameworkElement::m_pTagProperty));
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(vextest::Color(*pColor), vextest::Color(::GetSysColor(COLOR_WINDOWTEXT)));

    // Keys: a name that is only a beginning finds the first colour it begins, the empty one the first.
    const struct
    {
        // The ending of the member picks the class of the key, ColorKey or BrushKey, and what
        // stands before it picks the colour. "InactiveC" finds the inactive caption, and with
        // nothing before ColorKey the search stops at the first colour, the active border.
        const char* lpszMember;
        CXTPMarkupType* pType;
        int nIndex;
    } keys[] = {
        {"SystemColors.ControlDarkColorKey", CXTPMarkupColorKey::GetMarkupType(), COLOR_BTNSHADOW},
        {"SystemColors.ColorKey", CXTPMarkupColorKey::GetMarkupType(), COLOR_ACTIVEBORDER},
        {"SystemColors.InactiveCBrushKey", CXTPMarkupBrushKey::GetMarkupType(), COLOR_INACTIVECAPTION},
    };
    for (const auto& key : keys)
    {
        ASSERT_NE(Parse(std::string("<TextBlock Tag=\"{x:Static ") + key.lpszMember + "}\"/>"), nullptr) << Error();
        CXTPMarkupObject* pKey = m_pRoot->GetValueCore(CXTPMarkupFrameworkElement::m_pTagProperty);
        ASSERT_NE(pKey, nullptr);
        // Ends the test on a key of the wrong class, since the casts below rely on it being one of
        // the two.
        ASSERT_EQ(pKey->GetType(), key.pType) << key.lpszMember;
        // The two key classes each have their own GetIndex, so the object is cast to the one it is
        // before it is asked. The plain cast in the second branch holds because the type was
        // checked just above.
        const int nIndex = MarkupDynamicCast<CXTPMarkupColorKey>(pKey)
                               ? static_cast<CXTPMarkupColorKey*>(pKey)->GetIndex()
                               : static_cast<CXTPMarkupBrushKey*>(pKey)->GetIndex();
        EXPECT_EQ(nIndex, key.nIndex) << key.lpszMember;
    }
}

TEST_F(MarkupBuilder, TypeExtensionsGiveTheTypeRecord)
{
    ASSERT_NE(Parse("<TextBlock Tag=\"{x:Type Run}\"/>"), nullptr) << Error();
    // The value is the type record itself and not a copy or a name, so comparing the pointers is
    // enough.
    EXPECT_EQ(m_pRoot->GetValueCore(CXTPMarkupFrameworkElement::m_pTagProperty), CXTPMarkupRun::GetMarkupType());
}

TEST_F(MarkupBuilder, PropertyElementsGiveTheirContentAsTheValue)
{
    // Three kinds of content are given as values: an element used as it is, text that goes through
    // the converter of the brush, and text for a string property, whose white space collapses as
    // in normal content, so " a  b " becomes "a b".
    ASSERT_NE(Parse("<TextBlock><TextBlock.Background><SolidColorBrush Color=\"Lime\"/></TextBlock.Background>"
                    "<TextBlock.Foreground>Blue</TextBlock.Foreground>"
                    "<TextBlock.Text> a  b </TextBlock.Text></TextBlock>"),
              nullptr)
        << Error();
    using TB = CXTPMarkupTextBlock;
    EXPECT_EQ(vextest::Color(RootValue<CXTPMarkupBrush>(TB::m_pBackgroundProperty)->GetColor()),
              vextest::Color(RGB(0, 255, 0)));
    EXPECT_EQ(vextest::Color(RootValue<CXTPMarkupBrush>(TB::m_pForegroundProperty)->GetColor()),
              vextest::Color(RGB(0, 0, 255)));
    // The text set through the property shows up as a Run among the inlines, just as written
    // content would.
    EXPECT_EQ(Describe(m_pRoot), "Run \"a b\"");
}

TEST_F(MarkupBuilder, AnEncodingInstructionSwitchesToUtf8AndNamespacesAreIgnored)
{
    // The two bytes C3 A9 are one character in UTF-8, U+00E9. The xmlns attributes are accepted
    // without naming a property, while x:Name, in spite of its prefix, sets the name of the
    // object.
    ASSERT_NE(Parse("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<TextBlock xmlns=\"http://example.org/a\" xmlns:x=\"http://example.org/x\" x:Name=\"t\">"
                    "\xC3\xA9</TextBlock>"),
              nullptr)
        << Error();
    // The Run is read directly instead of through Describe, which would turn the character into
    // "?".
    CXTPMarkupRun* pRun =
        MarkupDynamicCast<CXTPMarkupRun>(static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetItem(0));
    ASSERT_NE(pRun, nullptr);
    EXPECT_EQ(std::wstring(pRun->GetText()), L"\u00E9");
    CXTPMarkupString* pName = RootValue<CXTPMarkupString>(CXTPMarkupObject::m_pNameProperty);
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(std::wstring(*pName), L"t");
}

// Documents saved by editors often begin with the UTF-8 byte-order mark: it is skipped, the text is
// UTF-8, and lines and positions count from the first character after it.
TEST_F(MarkupBuilder, ADocumentThatBeginsWithTheByteOrderMarkIsReadAsUtf8)
{
    // The mark is tried directly before the root and before an XML declaration. The declaration
    // has to be recognised although it is not at the first byte of the text.
    for (const char* lpszDeclaration : {"", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"})
    {
        ASSERT_NE(Parse(std::string("\xEF\xBB\xBF") + lpszDeclaration + "<TextBlock>\xC3\xA9\xE2\x82\xAC</TextBlock>"),
                  nullptr)
            << Error();
        // Two bytes and then three bytes make one character each: U+00E9 and U+20AC.
        EXPECT_EQ(std::wstring(
                      static_cast<CXTPMarkupRun*>(static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetItem(0))
                          ->GetText()),
                  L"\u00E9\u20AC");
    }
    // Position 6 is the same as for <Foo/> without the mark, which shows that its three bytes are
    // not counted.
    EXPECT_EQ(Parse("\xEF\xBB\xBF<Foo/>"), nullptr);
    EXPECT_EQ(Error(), "The tag 'Foo' does not exist in XML namespace. Line 1, position 6");
    // Anywhere else the mark is a character like any other: here, text before the root.
    EXPECT_EQ(Parse(" \xEF\xBB\xBF<TextBlock/>"), nullptr);
    EXPECT_EQ(Error(), "Data at the root level is invalid");
}

// A document is bounded in its characters and its elements (XTPMarkupParser.h): one at a limit
// builds, one beyond it is refused with the parser's message where the limit was passed.
TEST_F(MarkupBuilder, ADocumentBeyondItsLimitsIsRefusedWhereItPassesThem)
{
    // The characters: a comment fills the text up to the limit.
    const std::string strHead = "<TextBlock>x</TextBlock>\n<!--";
    // Gives a text of exactly nLength characters: the head, a filling of "c" and the three
    // characters that close the comment. The sizes are unsigned, so nLength must be at least 32,
    // the 29 of the head and those 3; a smaller value would wrap to a huge count.
    auto commented = [&](int nLength) { return strHead + std::string(nLength - strHead.size() - 3, 'c') + "-->"; };
    ASSERT_NE(Parse(commented(CXTPMarkupParser::kMaxTextLength)), nullptr) << Error();
    // The first line takes 24 characters and its newline, 25 in all, so the character at the limit
    // is number 16777216 - 25 on the second line. A position is one more than the characters read
    // on the line, which gives 16777192.
    EXPECT_EQ(Parse(commented(CXTPMarkupParser::kMaxTextLength + 1)), nullptr);
    // The last character read is the comment's second "-", at the limit.
    EXPECT_EQ(Error(), "The text is too long. At most 16777216 characters can be read. Line 2, position " +
                           std::to_string(CXTPMarkupParser::kMaxTextLength - 25 + 1));

    // The elements: the root and its runs.
    auto runs = [](int nElements)
    {
        std::string str = "<TextBlock>";
        // Starts at 1 because the root is the first element: nElements gives nElements - 1 runs,
        // the number the count of inlines is compared with below.
        for (int i = 1; i < nElements; ++i)
            str += "<Run/>";
        return str + "</TextBlock>";
    };
    ASSERT_NE(Parse(runs(CXTPMarkupParser::kMaxElements)), nullptr) << Error();
    EXPECT_EQ(static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetCount(), CXTPMarkupParser::kMaxElements - 1);
    // With 262144 elements allowed, the root and 262143 runs fit. The root's tag takes 11
    // characters, those runs 6 each and "<Run/" another 5. Adding one for the position gives
    // 1572875.
    EXPECT_EQ(Parse(runs(CXTPMarkupParser::kMaxElements + 1)), nullptr);
    // Refused at the name of the run too many, whose "/" is the last character read.
    EXPECT_EQ(Error(), "The document has too many elements. At most 262144 can be read. Line 1, position " +
                           std::to_string(11 + 6 * (CXTPMarkupParser::kMaxElements - 1) + 5 + 1));
}

TEST_F(MarkupBuilder, StylesAreAppliedToEveryInputElementOfTheTree)
{
    ASSERT_NE(Parse("<TextBlock><Bold><Hyperlink>x</Hyperlink></Bold></TextBlock>"), nullptr) << Error();
    CXTPMarkupSpan* pBold =
        static_cast<CXTPMarkupSpan*>(static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetItem(0));
    // The link sits two levels below the root, inside the Bold, so the styling has to go down
    // through spans and not stop at the direct children of the text block.
    CXTPMarkupHyperlink* pLink = MarkupDynamicCast<CXTPMarkupHyperlink>(pBold->GetInlines()->GetItem(0));
    ASSERT_NE(pLink, nullptr);
    EXPECT_NE(pLink->GetStyle(), nullptr) << "the hyperlink's implicit style";
    EXPECT_EQ(vextest::Color(pLink->GetForeground()->GetColor()), vextest::Color(RGB(0, 0, 255)));
}

TEST_F(MarkupBuilder, EveryStyleSourceOfATreeWithoutResourcesIsApplied)
{
    // Captures the fixture and not the root, so the root is read when the lambda is called and the
    // same lambda serves after every Parse below.
    auto child = [this] { return static_cast<CXTPMarkupBorder*>(m_pRoot)->GetChild(); };
    // Reads through GetValue so that a width coming from a style counts, not only one set on the
    // element. -1 stands for no width and differs from the 5 and 7 the styles give.
    auto width = [](CXTPMarkupObject* pObject)
    {
        CXTPMarkupInt* pWidth =
            MarkupDynamicCast<CXTPMarkupInt>(pObject->GetValue(CXTPMarkupFrameworkElement::m_pWidthProperty));
        return pWidth ? (int)*pWidth : -1;
    };
    // An element of a program's own class (its record made, so the builder knows its tag) may
    // style itself.
    CCountingBorder::GetMarkupType();
    ASSERT_NE(Parse("<Border><CountingBorder/></Border>"), nullptr) << Error();
    ASSERT_NE(MarkupDynamicCast<CCountingBorder>(child()), nullptr);
    // Exactly one: the element has to be reached by the styling, and must not be styled a second
    // time while its parent is handled.
    EXPECT_EQ(static_cast<CCountingBorder*>(child())->m_nApplied, 1);

    // A Style given as a property element.
    ASSERT_NE(Parse("<Border><Canvas><Canvas.Style><Style TargetType=\"Canvas\"><Setter Property=\"Width\" "
                    "Value=\"5\"/></Style>"
                    "</Canvas.Style></Canvas></Border>"),
              nullptr)
        << Error();
    EXPECT_EQ(width(child()), 5);

    // A built-in style a program gives one of the engine's classes: its trigger, which holds from the
    // start, is turned on only by the styling.
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    // The trigger waits for IsMouseOver to be false, which holds for an element that was just
    // built and has had no mouse over it. Its setter can therefore take effect without any event.
    CXTPMarkupTrigger* pTrigger =
        new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateFalseValue());
    // Setter, trigger and style are handed on without a Release here, unlike the delegate in the
    // handler test, where the test gives back its own count.
    pTrigger->AddSetter(new CXTPMarkupSetter(CXTPMarkupFrameworkElement::m_pWidthProperty, new CXTPMarkupInt(7)));
    pStyle->AddTrigger(pTrigger);
    CXTPMarkupCanvas::GetMarkupType()->SetTypeStyle(pStyle);
    // The result and the width are stored before anything is asserted. The style sits on the type
    // record of Canvas, which outlives this test, and an assertion that left the function early
    // would leave it there for later canvases.
    const bool bBuilt = Parse("<Border><Canvas/></Border>") != nullptr;
    const int nWidth = bBuilt ? width(child()) : -1;
    CXTPMarkupCanvas::GetMarkupType()->SetTypeStyle(nullptr);
    ASSERT_TRUE(bBuilt) << Error();
    EXPECT_EQ(nWidth, 7);

    // The same for the runs a text's words become, at the top of the text and inside a span.
    pStyle = new CXTPMarkupStyle();
    // A second trigger of the same kind, with a font size this time, as that can be read from a
    // Run.
    pTrigger =
        new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateFalseValue());
    pTrigger->AddSetter(new CXTPMarkupSetter(CXTPMarkupTextElement::m_pFontSizeProperty, new CXTPMarkupInt(7)));
    pStyle->AddTrigger(pTrigger);
    CXTPMarkupRun::GetMarkupType()->SetTypeStyle(pStyle);
    std::vector<int> sizes;
    // A plain if and not an assertion, so that the style of Run is taken off again below even when
    // the build fails. A failure then shows as an empty list compared with three sizes.
    if (Parse("<TextBlock>a <Bold>b</Bold> c</TextBlock>"))
    {
        CXTPMarkupInlineCollection* pInlines = static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines();
        // The text gives "a ", a Bold holding "b", and " c": items 0 and 2 at the top and item 0
        // inside the span. The casts to the common base give the list a single element type.
        for (CXTPMarkupObject* pRun :
             {(CXTPMarkupObject*)pInlines->GetItem(0),
              (CXTPMarkupObject*)static_cast<CXTPMarkupSpan*>(pInlines->GetItem(1))->GetInlines()->GetItem(0),
              (CXTPMarkupObject*)pInlines->GetItem(2)})
        {
            CXTPMarkupInt* pSize =
                MarkupDynamicCast<CXTPMarkupInt>(pRun->GetValue(CXTPMarkupTextElement::m_pFontSizeProperty));
            sizes.push_back(pSize ? (int)*pSize : -1);
        }
    }
    CXTPMarkupRun::GetMarkupType()->SetTypeStyle(nullptr);
    // The message is streamed as well, because a refused text and a missing style would both fail
    // at this line.
    EXPECT_EQ(sizes, std::vector<int>({7, 7, 7})) << Error();
}

// The style walk after a build reaches a collection's items through the list of those not marked as
// they joined it: every hyperlink among marked runs and spans is styled, and the list follows the
// items as they go.
TEST_F(MarkupBuilder, ACollectionListsTheItemsToStyleInOrderAsTheyComeAndGo)
{
    // Adjacent tags leave no Run between them, so the text block has eight items: "a ", l1, " b ",
    // Bold, l3, " d ", Italic and l4. Those with something to style are at 1, 3, 4 and 7; the
    // Italic holds plain text only and is marked.
    ASSERT_NE(Parse("<TextBlock>a <Hyperlink>l1</Hyperlink> b <Bold>c <Hyperlink>l2</Hyperlink></Bold>"
                    "<Hyperlink>l3</Hyperlink> d <Italic>e</Italic><Hyperlink>l4</Hyperlink></TextBlock>"),
              nullptr)
        << Error();
    CXTPMarkupInlineCollection* pInlines = static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines();
    // The indices are copied into a vector at once, since they belong to the collection and change
    // when items are removed.
    auto listed = [pInlines]
    {
        int nCount = 0;
        const int* pIndices = pInlines->GetItemsToStyle(nCount);
        return std::vector<int>(pIndices, pIndices + nCount);
    };
    // Hyperlinks, and the bold span that holds one.
    auto unmarked = [pInlines]
    {
        std::vector<int> indices;
        for (int i = 0; i < pInlines->GetCount(); ++i)
        {
            if (!pInlines->GetItem(i)->HasNothingToStyle())
                indices.push_back(i);
        }
        return indices;
    };
    const std::vector<int> expected = unmarked();
    // Checks that the example holds all four: three links and the Bold. Without this, two empty
    // lists would agree and prove nothing.
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(listed(), expected);
    for (int i : expected)
    {
        CXTPMarkupInline* pItem = pInlines->GetItem(i);
        // Asks for a Bold and not for any span, because a hyperlink is a span too and would be
        // taken for the one that holds a link.
        CXTPMarkupSpan* pSpan = MarkupDynamicCast<CXTPMarkupBold>(pItem);
        // Inside the Bold the link is item 1, after the Run "c ". The other listed items are links
        // themselves.
        CXTPMarkupInputElement* pLink = pSpan ? pSpan->GetInlines()->GetItem(1) : pItem;
        ASSERT_NE(MarkupDynamicCast<CXTPMarkupHyperlink>(pLink), nullptr) << i;
        EXPECT_NE(pLink->GetStyle(), nullptr) << i;
        EXPECT_EQ(vextest::Color(static_cast<CXTPMarkupHyperlink*>(pLink)->GetForeground()->GetColor()),
                  vextest::Color(RGB(0, 0, 255)));
    }
    // A marked item, an unmarked one and the last go: the later indices move down.
    for (int nRemoved : {0, expected[0] - 1, pInlines->GetCount() - 2})
    {
        pInlines->Remove(nRemoved);
        EXPECT_EQ(listed(), unmarked()) << nRemoved;
    }
    EXPECT_EQ(listed().size(), 3u);
    // Emptying the collection has to empty the list too, or the next style walk would use indices
    // of items that are gone.
    pInlines->RemoveAll();
    EXPECT_TRUE(listed().empty());
}

TEST_F(MarkupBuilder, HandlersNamedInMarkupAreTheContextsDelegates)
{
    // The name in the attribute is looked up while the text is built, so a delegate has to be
    // registered before the Parse that mentions it. Position 35 lies just past the closing quote:
    // 11 characters of the first tag, 11 of "<Hyperlink " and 12 of the attribute, plus one.
    EXPECT_EQ(Parse("<TextBlock><Hyperlink Click=\"OnOk\">x</Hyperlink></TextBlock>"), nullptr);
    EXPECT_EQ(Error(), "'OnOk' delegate not found. Line 1, position 35");

    int nClicks = 0;
    CXTPMarkupObject* pSender = nullptr;
    // The lambda refers to local variables of this test, so the delegate must not be called once
    // the test body has ended, although the context may still hold it.
    CFunctionDelegate* pDelegate = new CFunctionDelegate(
        [&](CXTPMarkupObject* pObject, CXTPMarkupRoutedEventArgs*)
        {
            ++nClicks;
            pSender = pObject;
        });
    m_pContext->SetDelegate(L"OnOk", pDelegate);
    // Gives back the count the test got from creating the delegate. The context goes on using it,
    // as the build and the click below show.
    pDelegate->Release();
    ASSERT_NE(Parse("<TextBlock><Hyperlink Click=\"OnOk\">x</Hyperlink></TextBlock>"), nullptr) << Error();
    XTPMarkupMeasureElement(m_pRoot, 100, 100);
    CXTPMarkupSpan* pLink =
        static_cast<CXTPMarkupSpan*>(static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetItem(0));
    // A press followed by a release on the link makes one click, and the handler is called for the
    // pair once. The handlers are called directly, so no window or real mouse is needed.
    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseLeftButtonDownEvent, pLink);
    pLink->OnMouseLeftButtonDown(&args);
    CXTPMarkupMouseEventArgs argsUp(CXTPMarkupInputElement::m_pMouseLeftButtonUpEvent, pLink);
    pLink->OnMouseLeftButtonUp(&argsUp);
    EXPECT_EQ(nClicks, 1);
    // The sender is the hyperlink that carries the attribute, not the text block around it or the
    // Run inside it.
    EXPECT_EQ(pSender, pLink);
}

TEST_P(MarkupBuilderErrors, GiveTheMessageWithItsLineAndPositionAndNoTree)
{
    // The full message is compared on the next line, after the check that no tree came back.
    EXPECT_EQ(Parse(GetParam().lpszMarkup), nullptr);
    EXPECT_EQ(Error(), GetParam().lpszError);
    // The context is as before: the next text builds.
    EXPECT_NE(Parse("<TextBlock>ok</TextBlock>"), nullptr) << Error();
    EXPECT_EQ(Error(), "");
}

// A position is the number of characters read on its line plus one. For <Foo/> the name ends when
// "/" is read, five characters in, so it is 6; a value that cannot be converted is reported just
// past its closing quote, as in Margin="1, 2", 24 characters in, at 25. Texts refused at their
// first character or for the type of their root give a message without line or position. The width
// of 30000000in is refused because 96 times that number does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    EveryMessage, MarkupBuilderErrors,
    ::testing::Values(
        // The first character, and the root's type: bare.
        ErrorCase{"Hello", "Data at the root level is invalid"},
        ErrorCase{" \r\n\t&lt;TextBlock/>", "Data at the root level is invalid"},
        ErrorCase{"\xEF\xBB\xBFHello", "Data at the root level is invalid"}, // the byte-order mark, then text
        ErrorCase{"<SolidColorBrush Color=\"Red\"/>", "Root element have to be 'CXTPMarkupUIElement' type"},
        ErrorCase{"<Run>x</Run>", "Root element have to be 'CXTPMarkupUIElement' type"},
        // Text without a root element.
        ErrorCase{"", "Root element is missing. Line 1, position 1"},
        ErrorCase{"  \n ", "Root element is missing. Line 2, position 2"},
        ErrorCase{"<!-- nothing -->", "Root element is missing. Line 1, position 17"},
        // Tags and their nesting.
        ErrorCase{"<Foo/>", "The tag 'Foo' does not exist in XML namespace. Line 1, position 6"},
        ErrorCase{"<TextBlock><Foo.Bar/></TextBlock>",
                  "The tag 'Foo.Bar' does not exist in XML namespace. Line 1, position 21"},
        ErrorCase{"<TextBlock><TextBlock.Nope/></TextBlock>",
                  "The tag 'TextBlock.Nope' does not exist in XML namespace. Line 1, position 28"},
        ErrorCase{"<TextBlock.Text/>", "The tag 'TextBlock.Text' does not exist in XML namespace. Line 1, position 17"},
        ErrorCase{"<TextBlock/>x", "Data at the root level is invalid. Line 1, position 14"},
        ErrorCase{"<TextBlock></Run>",
                  "The 'TextBlock' start tag does not match the end tag of 'Run'. Line 1, position 18"},
        ErrorCase{"<TextBlock>", "Unexpected end of file has occurred. The following elements are not closed: "
                                 "'TextBlock'. Line 1, position 12"},
        ErrorCase{"<TextBlock><Bold>a", "Unexpected end of file has occurred. The following elements are not "
                                        "closed: 'Bold'. Line 1, position 19"},
        ErrorCase{"<TextBlock/><TextBlock/>", "There are multiple root elements. Line 1, position 24"},
        ErrorCase{"<TextBlock/></TextBlock>", "Unexpected end tag. Line 1, position 25"},
        ErrorCase{"<TextBlock", "Unexpected end of file has occurred.. Line 1, position 11"},
        // Attributes.
        ErrorCase{"<TextBlock Foo=\"1\"/>", "The property 'Foo' does not exist in XML namespace. Line 1, position 19"},
        ErrorCase{"<TextBlock Grid.Rows=\"1\"/>",
                  "The property 'Grid.Rows' does not exist in XML namespace. Line 1, position 25"},
        ErrorCase{"<TextBlock Text=abc/>", "Unexpected token. The expected token is '\"' or '''. Line 1, position 18"},
        ErrorCase{"<TextBlock Text/>", "'>' is an unexpected token. The expected token is '='. Line 1, position 18"},
        ErrorCase{"<TextBlock Margin=\"1, 2\"/>", "Cannot convert string in attribute 'Margin' to object of type "
                                                  "'CXTPMarkupThickness'. Line 1, position 25"},
        ErrorCase{"<TextBlock Background=\"#F00\"/>", "Cannot convert string in attribute 'Background' to object "
                                                      "of type 'CXTPMarkupBrush'. Line 1, position 29"},
        ErrorCase{"<TextBlock Background=\"Transparent\"/>", "Cannot convert string in attribute 'Background' to "
                                                             "object of type 'CXTPMarkupBrush'. Line 1, position 36"},
        ErrorCase{"<TextBlock FontWeight=\"UltraLight\"/>", "Cannot convert string in attribute 'FontWeight' to "
                                                            "object of type 'CXTPMarkupEnum'. Line 1, position 35"},
        ErrorCase{"<TextBlock KeyboardNavigation.TabNavigation=\"Cycled\"/>",
                  "Cannot convert string in attribute 'TabNavigation' to object of type 'CXTPMarkupEnum'. Line 1, "
                  "position 53"},
        ErrorCase{"<TextBlock Width=\"30000000in\"/>", "Cannot convert string in attribute 'Width' to object of "
                                                       "type 'CXTPMarkupInt'. Line 1, position 30"},
        // Extensions.
        ErrorCase{"<TextBlock Background=\"{x:Static SystemColors.Nope}\"/>",
                  "Cannot find the static member  'SystemColors.Nope'. Line 1, position 53"},
        ErrorCase{"<TextBlock Background=\"{x:Static SystemColors.NopeBrush}\"/>",
                  "Cannot find the static member  'SystemColors.NopeBrush'. Line 1, position 58"},
        ErrorCase{"<TextBlock Background=\"{x:Static SystemColors.WindowBrush\"/>",
                  "Markup extension expressions must end with '}'. Line 1, position 59"},
        ErrorCase{"<TextBlock Foreground=\"{StaticResource b}\"/>",
                  "Cannot find resource named 'b'. Resource names are case sensitive. Line 1, position 43"},
        ErrorCase{"<TextBlock Tag=\"{x:Type Foo}\"/>", "Cannot find type 'Foo'. Line 1, position 30"},
        ErrorCase{"<TextBlock Tag=\"{x:Type Run\"/>", "Markup extension expressions must end with '}'. Line 1, "
                                                      "position 29"},
        ErrorCase{"<TextBlock Tag=\"{Binding A}\"/>",
                  "The tag 'Binding A' does not exist in XML namespace. Line 1, position 29"},
        // Property elements.
        ErrorCase{"<TextBlock><TextBlock.Background></TextBlock.Background></TextBlock>",
                  "'Background' property does not have a value. Line 1, position 57"},
        ErrorCase{"<TextBlock><TextBlock.Background><Run/></TextBlock.Background></TextBlock>",
                  "Cannot add content to an object of type 'CXTPMarkupBrush'. Line 1, position 40"},
        // Content.
        ErrorCase{"<TextBlock><SolidColorBrush/></TextBlock>",
                  "'CXTPMarkupSolidColorBrush' object cannot be added to 'CXTPMarkupTextBlock'. Object cannot be "
                  "converted to type 'CXTPMarkupInline'. Line 1, position 30"},
        ErrorCase{"<TextBlock><InlineUIContainer>x</InlineUIContainer></TextBlock>",
                  "'CXTPMarkupString' object cannot be added to 'CXTPMarkupInlineUIContainer'. Object cannot be "
                  "converted to type 'CXTPMarkupUIElement'. Line 1, position 52"},
        // Handlers.
        ErrorCase{"<TextBlock><Hyperlink Click=\"OnOk\">x</Hyperlink></TextBlock>",
                  "'OnOk' delegate not found. Line 1, position 35"},
        // Lines end with LF, CR LF or CR alike.
        ErrorCase{"<TextBlock>\n  x\n<Foo/>", "The tag 'Foo' does not exist in XML namespace. Line 3, position 6"},
        ErrorCase{"<TextBlock>\r\n  x\r\n<Foo/>", "The tag 'Foo' does not exist in XML namespace. Line 3, position 6"},
        ErrorCase{"<TextBlock>\r  x\r<Foo/>", "The tag 'Foo' does not exist in XML namespace. Line 3, position 6"}));

TEST_F(MarkupBuilder, NestingBeyondTheLimitFailsWhereTheStartTagGoesTooDeep)
{
    auto nested = [](int nDepth)
    {
        // The text block is level 1, so nDepth levels need nDepth - 1 spans; both loops share
        // these bounds to keep the tags in balance.
        std::string str = "<TextBlock>";
        for (int i = 1; i < nDepth; ++i)
            str += "<Span>";
        str += "x";
        for (int i = 1; i < nDepth; ++i)
            str += "</Span>";
        return str + "</TextBlock>";
    };
    // The limit itself builds, lays out, draws and goes.
    ASSERT_NE(Parse(nested(CXTPMarkupBuilder::kMaxDepth)), nullptr) << Error();
    // One character of 8 by 16 pixels: the spans around it add nothing to the size, however many
    // there are.
    EXPECT_EQ(XTPMarkupMeasureElement(m_pRoot, 100, 100), SIZE({8, 16}));
    HDC hDC = ::CreateCompatibleDC(NULL);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, 20, 20);
    // The bitmap that was selected before is kept and put back after drawing, because GDI does not
    // delete a bitmap while it is selected into a device context.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rc = {0, 0, 20, 20};
    // No pixels are checked. The point is that drawing gets through all 256 levels and returns.
    XTPMarkupRenderElement(m_pRoot, hDC, &rc);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);

    // One more is refused at its start tag, which ends 11 + 256 * 6 characters in.
    EXPECT_EQ(Parse(nested(CXTPMarkupBuilder::kMaxDepth + 1)), nullptr);
    // Positions are one past the last character read: 11 + 1536 = 1547 characters, hence 1548.
    EXPECT_EQ(Error(), "The element 'Span' is nested too deeply. At most 256 elements can be open. Line 1, "
                       "position 1548");
    // And so is a text far deeper, without exhausting anything.
    EXPECT_EQ(Parse(nested(100000)), nullptr);
    // Only the beginning is compared, without the limit and the position. The text of 100000
    // levels stays below the limits on characters and elements, so it is the depth that refuses
    // it.
    EXPECT_EQ(Error().substr(0, 39), "The element 'Span' is nested too deeply");
}

TEST_F(MarkupBuilder, ExtensionsNestedBeyondTheLimitFailWithoutExhaustingTheStack)
{
    auto nested = [](int nDepth)
    {
        std::string str = "<TextBlock Background=\"";
        // The static member written after the loop is an extension as well, so nDepth resources
        // make nDepth + 1 levels. That is why the limit less one is still read below and the limit
        // itself is refused.
        for (int i = 0; i < nDepth; ++i)
            str += "{StaticResource ";
        str += "{x:Static SystemColors.HighlightBrushKey}";
        // Closes the nDepth outer extensions; the inner one has its own brace. The braces have to
        // balance, or the text would fail for a missing "}" and not for its depth.
        return str + std::string(nDepth, '}') + "\"/>";
    };
    // Below the limit every level is read: the innermost gives the brush, which is no key of the
    // level around it.
    EXPECT_EQ(Parse(nested(CXTPMarkupBuilder::kMaxExtensionDepth - 1)), nullptr);
    // Getting the message of a failed lookup proves that the nesting was accepted, as the depth
    // message would otherwise have come first.
    EXPECT_EQ(Error().substr(0, 26), "Cannot find resource named") << Error();

    // Beyond the limit the build stops at once, however long the attribute.
    EXPECT_EQ(Parse(nested(CXTPMarkupBuilder::kMaxExtensionDepth)), nullptr);
    EXPECT_EQ(Error().substr(0, 46), "Markup extensions are nested too deeply. At mo");
    // An opening takes 16 characters and a closing one, about 6.8 million for 400000 levels. This
    // is under the limit of 16777216 characters, so the message has to be the one about nesting.
    EXPECT_EQ(Parse(nested(400000)), nullptr);
    EXPECT_EQ(Error().substr(0, 39), "Markup extensions are nested too deeply");
}

TEST_F(MarkupBuilder, AFailedBuildLeavesNothingAllocatedAndNoCountOnTheContext)
{
    // The texts stop the build at different stages: with finished siblings and open parents, with
    // a property element set and a tag left open, at a missing delegate, after a cached system
    // brush was used, at a root of the wrong type, and when a second root follows a complete first
    // one.
    for (const char* lpszMarkup : {"<TextBlock><Bold>a<Italic>b</Italic><Foo/></Bold></TextBlock>",
                                   "<TextBlock><TextBlock.Background><SolidColorBrush/></TextBlock.Background><Bold>",
                                   "<TextBlock><Hyperlink Click=\"x\">a</Hyperlink></TextBlock>",
                                   "<TextBlock Background=\"{x:Static SystemColors.InfoBrush}\" Foo=\"1\"/>",
                                   "<SolidColorBrush Color=\"Red\"/>", "<TextBlock/><TextBlock/>"})
    {
        // Each text gets a context of its own and not the fixture's, so that the count returned by
        // the last Release belongs to this one build.
        CXTPMarkupContext* pContext = XTPMarkupCreateContext();
        EXPECT_EQ(XTPMarkupParseText(pContext, lpszMarkup), nullptr) << lpszMarkup;
        // Compares the characters and not the pointers, and does so before the context that keeps
        // the message is released.
        EXPECT_STRNE(pContext->GetLastParseError(), "");
        // Each element made holds a count on the context: none is left.
        EXPECT_EQ(pContext->Release(), 0) << lpszMarkup;
    }
}

TEST_F(MarkupBuilder, TextCutAnywhereFailsCleanlyOrBuildsAndTheContextStaysUsable)
{
    // Between them the texts cover spans, static members, a list of four numbers, property
    // elements, entities, a declaration, a comment, a CDATA section, nested extensions and the {}
    // escape, so the cuts fall inside each of these forms.
    const char* kTexts[] = {
        "<TextBlock>Hello <Bold>World</Bold>!</TextBlock>",
        "<TextBlock Background=\"{x:Static SystemColors.ScrollBarBrush}\" Margin=\"1, 2, 3, 4\">a  b</TextBlock>",
        "<TextBlock><TextBlock.Background>Red</TextBlock.Background>&#65;&#x42;&lt;</TextBlock>",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><TextBlock Tag=\"{x:Type Run}\"><!-- c --><![CDATA[x]]></TextBlock>",
        "<TextBlock Foreground=\"{StaticResource {x:Static SystemColors.HighlightBrushKey}}\" Text=\"{}{x}\"/>",
    };
    for (const char* lpszText : kTexts)
    {
        const std::string strText = lpszText;
        // Runs from the empty text up to and including the full length. The last round is the one
        // that has to build; it is not an oversight of the bound.
        for (size_t nLength = 0; nLength <= strText.size(); ++nLength)
        {
            const std::string strCut = strText.substr(0, nLength);
            if (Parse(strCut))
            {
                // The root is not closed until the last character of each text, so anything
                // shorter has to be refused. A tree from a shorter cut means that an unfinished
                // document was accepted.
                EXPECT_EQ(nLength, strText.size()) << strCut;
                // Laying the tree out makes use of it, so a tree that was built but is broken
                // inside has a chance to show itself here.
                XTPMarkupMeasureElement(m_pRoot, 100, 100);
            }
            else
                EXPECT_NE(Error(), "") << strCut;
        }
    }
    EXPECT_NE(Parse("<TextBlock>ok</TextBlock>"), nullptr);
}

TEST_F(MarkupBuilder, LongValuesAndBytesThatAreNotUtf8AreReadWhole)
{
    // Ten megabytes of attribute and of text: built, or refused with a message, never cut short.
    const std::string strLong(10 * 1024 * 1024, 'a');
    // 10485760 characters and the short tags around them stay below the limit of 16777216, so this
    // has to build.
    ASSERT_NE(Parse("<TextBlock Text=\"" + strLong + "\"/>"), nullptr) << Error();
    EXPECT_EQ(
        std::wcslen(static_cast<CXTPMarkupRun*>(static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetItem(0))
                        ->GetText()),
        strLong.size());
    // The space before the b is kept as one character, which accounts for the 2 added to the
    // expected length.
    ASSERT_NE(Parse("<TextBlock>" + strLong + " b</TextBlock>"), nullptr) << Error();
    EXPECT_EQ(
        std::wcslen(static_cast<CXTPMarkupRun*>(static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetItem(0))
                        ->GetText()),
        strLong.size() + 2);
    // Text without digits is taken as 0 for a length and is no error, whereas a brush that cannot
    // be read refuses the document, as the next text shows.
    ASSERT_NE(Parse("<TextBlock Width=\"" + strLong + "\"/>"), nullptr) << Error();
    EXPECT_EQ((int)*RootValue<CXTPMarkupInt>(CXTPMarkupFrameworkElement::m_pWidthProperty), 0) << "no digits read as 0";
    EXPECT_EQ(Parse("<TextBlock Background=\"" + strLong + "\"/>"), nullptr);
    // Before the value stand 23 characters, <TextBlock Background=" with its quote. The closing
    // quote makes 24, and the position is one more, 25 past the length of the value.
    EXPECT_EQ(Error(), "Cannot convert string in attribute 'Background' to object of type 'CXTPMarkupBrush'. Line 1, "
                       "position " +
                           std::to_string(strLong.size() + 25));

    // Broken UTF-8 reads as replacement characters.
    ASSERT_NE(Parse("<TextBlock>a\xFF\xC3(b\x80</TextBlock>"), nullptr) << Error();
    // FF can begin no character, C3 needs a following byte that "(" is not, and 80 is a following
    // byte with nothing before it. Each becomes one U+FFFD, and the "(" after the C3 is kept and
    // not swallowed with it.
    EXPECT_EQ(
        std::wstring(static_cast<CXTPMarkupRun*>(static_cast<CXTPMarkupTextBlock*>(m_pRoot)->GetInlines()->GetItem(0))
                         ->GetText()),
        L"a\uFFFD\uFFFD(b\uFFFD");
    // The broken bytes may stand in a tag name as well. Each counts as one character, so "<Text",
    // the two replacements and "/" make 8 and the position is 9.
    EXPECT_EQ(Parse("<Text\xFF\xFE/>"), nullptr);
    EXPECT_EQ(Error(), "The tag 'Text\uFFFD\uFFFD' does not exist in XML namespace. Line 1, position 9");
}
