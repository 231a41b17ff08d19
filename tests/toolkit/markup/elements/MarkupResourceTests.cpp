// Resource dictionaries and styles read from mark-up: keys by value, lookups through open and
// logical ancestors and through styles, keyless styles filed under their type, the builder's setter
// checks with their messages, and a lookup through a deep chain.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/elements/XTPMarkupResourceDictionary.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupStackPanel.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/values/XTPMarkupDouble.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <gtest/gtest.h>

#include <string>

using namespace mktest;

namespace
{

// Tests parse a short document, reach an element through the helpers here, and compare what it
// holds with what a dictionary returns. Pointers returned by the helpers are borrowed from the
// tree, so they are not released and must not be used once the tree has gone. Keys made with
// CreateValue belong to the test, which releases them itself.
class MarkupResources : public MarkupDocumentTest
{
public:
    // The cast is unchecked: pPanel must really be a panel, and nIndex must name an existing
    // child, because neither is tested here.
    CXTPMarkupUIElement* Child(CXTPMarkupUIElement* pPanel, int nIndex) const
    {
        return static_cast<CXTPMarkupPanel*>(pPanel)->GetChildren()->GetElement(nIndex);
    }
    static COLORREF BrushColor(CXTPMarkupObject* pBrush)
    {
        // Anything that is not a solid brush gives 0xFFFFFFFF. RGB() leaves the top byte zero, so
        // this result cannot equal a real colour and a wrong brush fails the comparison instead of
        // crashing.
        CXTPMarkupSolidColorBrush* pSolid = MarkupDynamicCast<CXTPMarkupSolidColorBrush>(pBrush);
        return pSolid ? pSolid->GetColor() : (COLORREF)-1;
    }
    // Reads the dictionary held in the object's own resources property, so a test can look in one
    // known dictionary without the climb that FindResource makes.
    static CXTPMarkupResourceDictionary* Resources(CXTPMarkupObject* pObject)
    {
        return MarkupDynamicCast<CXTPMarkupResourceDictionary>(
            pObject->GetValue(CXTPMarkupInputElement::m_pResourcesProperty));
    }
};

// Must stand directly after the opening Border tag and before its content, because a
// StaticResource is resolved as it is read and finds only what came earlier. Its 77 characters
// also count towards the error position expected below.
const char kRedBrush[] = "<Border.Resources><SolidColorBrush x:Key=\"b\" Color=\"Red\"/></Border.Resources>";

} // namespace

// Compares pointers, not colours, where it can: a StaticResource has to yield the very object in
// the dictionary, not an equal copy. The same key is then looked up from the finished tree, which
// must reach the same object as the parser did.
TEST_F(MarkupResources, AStaticResourceIsTheDictionarysOwnObjectFoundFromAnyDepth)
{
    Parse(std::string("<Border>") + kRedBrush + "<TextBlock Foreground=\"{StaticResource b}\"/></Border>");
    CXTPMarkupBorder* pBorder = static_cast<CXTPMarkupBorder*>(m_pRoot);
    CXTPMarkupString* pKey = CXTPMarkupString::CreateValue(L"b");
    CXTPMarkupObject* pBrush = Resources(pBorder)->Lookup(pKey);
    ASSERT_NE(pBrush, nullptr);
    EXPECT_EQ(pBorder->GetChild()->GetValue(CXTPMarkupTextBlock::m_pForegroundProperty), pBrush);

    // Three levels down, in a panel's children; and found again from the built tree.
    Parse(std::string("<Border>") + kRedBrush +
          "<StackPanel><Border><TextBlock Background=\"{StaticResource b}\"/></Border></StackPanel></Border>");
    // The path down is root Border, its StackPanel, that panel's first child (a Border), then the
    // TextBlock inside it.
    CXTPMarkupUIElement* pInner =
        static_cast<CXTPMarkupBorder*>(Child(static_cast<CXTPMarkupBorder*>(m_pRoot)->GetChild(), 0))->GetChild();
    EXPECT_EQ(BrushColor(pInner->GetValue(CXTPMarkupTextBlock::m_pBackgroundProperty)), RGB(255, 0, 0));
    EXPECT_EQ(CXTPMarkupResourceDictionary::FindResource(pInner, pKey),
              pInner->GetValue(CXTPMarkupTextBlock::m_pBackgroundProperty));
    pKey->Release();

    // The key differs only in case. The position is the column just after the attribute's closing
    // quote: 8 characters of Border tag, 77 of resources and 42 up to and including the quote make
    // 127, so the error is at 128.
    EXPECT_EQ(
        ParseError(std::string("<Border>") + kRedBrush + "<TextBlock Foreground=\"{StaticResource B}\"/></Border>"),
        "Cannot find resource named 'B'. Resource names are case sensitive. Line 1, position 128");
}

// Looks up with key objects other than the ones added, so a match can come only from comparing
// type and value, not from the pointer.
TEST_F(MarkupResources, KeysCompareByValue)
{
    CXTPMarkupResourceDictionary* pDictionary = new CXTPMarkupResourceDictionary();
    CXTPMarkupString* pText = CXTPMarkupString::CreateValue(L"key");
    CXTPMarkupInt* pSeven = new CXTPMarkupInt(7);
    // The value's only reference is handed to the dictionary, while the key stays the test's to
    // release at the end.
    EXPECT_TRUE(pDictionary->Add(pText, new CXTPMarkupInt(1)));
    EXPECT_TRUE(pDictionary->Add(pSeven, new CXTPMarkupInt(2)));

    // The stored values are 1 and 2, so 0 is free to mean not found. Text differs by case, and the
    // double 7.0 does not match the int 7: the kind of value is part of the key.
    const struct
    {
        CXTPMarkupObject* pKey;
        int nExpected; // 0: not found
    } kLookups[] = {
        {CXTPMarkupString::CreateValue(L"key"), 1},
        {CXTPMarkupString::CreateValue(L"Key"), 0},
        {new CXTPMarkupInt(7), 2},
        {new CXTPMarkupDouble(7.0), 0},
        {new CXTPMarkupInt(8), 0},
    };
    for (const auto& lookup : kLookups)
    {
        CXTPMarkupInt* pFound = MarkupDynamicCast<CXTPMarkupInt>(pDictionary->Lookup(lookup.pKey));
        EXPECT_EQ(pFound ? (int)*pFound : 0, lookup.nExpected);
        // An equal key is already used.
        if (lookup.nExpected)
        {
            // Uses the looked-up key object, not the stored one, so Add has to detect duplicates
            // by value as Lookup does.
            EXPECT_FALSE(pDictionary->Add(lookup.pKey, new CXTPMarkupInt(3)));
        }
        lookup.pKey->Release();
    }
    // The two refused additions must leave the dictionary as it was, with its two entries.
    EXPECT_EQ(pDictionary->GetCount(), 2);
    pText->Release();
    pSeven->Release();
    pDictionary->Release();
}

// A style without a key is filed under its target type and picked up by elements of that type
// below the dictionary, at any depth. Two setters for one property, 20 and then 24, show that the
// later one counts.
TEST_F(MarkupResources, AKeylessStyleIsTheStyleOfItsTypeBelowAndItsLastSetterWins)
{
    // Set before anything is measured, so that the size below can be an exact number.
    UseFixedFace();
    Parse("<StackPanel><StackPanel.Resources><Style TargetType=\"TextBlock\"><Setter Property=\"FontSize\" "
          "Value=\"20\"/><Setter Property=\"FontSize\" Value=\"24\"/></Style></StackPanel.Resources>"
          "<TextBlock>x</TextBlock><Border><TextBlock FontSize=\"8\">y</TextBlock></Border></StackPanel>");
    CXTPMarkupUIElement* pText = Child(m_pRoot, 0);
    CXTPMarkupInt* pSize = MarkupDynamicCast<CXTPMarkupInt>(pText->GetValue(CXTPMarkupTextBlock::m_pFontSizeProperty));
    ASSERT_NE(pSize, nullptr);
    EXPECT_EQ((int)*pSize, 24);
    Layout(pText);
    // The single character x at size 24 is 12 wide and 24 high in the fixed face. This shows that
    // the style's value reaches layout as well as GetValue.
    EXPECT_EQ(pText->GetDesiredSize(), CSize(12, 24));

    // The deeper text block has the style too, under its own value.
    CXTPMarkupUIElement* pDeep = static_cast<CXTPMarkupBorder*>(Child(m_pRoot, 1))->GetChild();
    EXPECT_NE(pDeep->GetStyle(), nullptr);
    // Both text blocks share one style object; a local value such as FontSize 8 hides the setter
    // without detaching the style.
    EXPECT_EQ(pDeep->GetStyle(), pText->GetStyle());
    EXPECT_EQ((int)*MarkupDynamicCast<CXTPMarkupInt>(pDeep->GetValue(CXTPMarkupTextBlock::m_pFontSizeProperty)), 8);
    // Not the style of another type.
    EXPECT_EQ(static_cast<CXTPMarkupInputElement*>(Child(m_pRoot, 1))->GetStyle(), nullptr);
}

// Three borders tell the cases apart: one with the keyed style, one with the style based on it,
// and one with no Style attribute. Style s is written before d because BasedOn is itself a
// StaticResource and needs s to be in the dictionary already.
TEST_F(MarkupResources, AKeyedStyleAndOneBasedOnItApplyThroughTheStyleProperty)
{
    Parse("<StackPanel><StackPanel.Resources>"
          "<Style x:Key=\"s\" TargetType=\"Border\"><Setter Property=\"Background\" Value=\"Red\"/></Style>"
          "<Style x:Key=\"d\" TargetType=\"Border\" BasedOn=\"{StaticResource s}\"><Setter Property=\"Padding\" "
          "Value=\"3\"/></Style>"
          "</StackPanel.Resources><Border Style=\"{StaticResource s}\"/><Border Style=\"{StaticResource d}\"/>"
          "<Border/></StackPanel>");
    CXTPMarkupBorder* pPlain = static_cast<CXTPMarkupBorder*>(Child(m_pRoot, 0));
    CXTPMarkupBorder* pDerived = static_cast<CXTPMarkupBorder*>(Child(m_pRoot, 1));
    // A COLORREF keeps red in its low byte, so 0x0000FF is red, the same value as RGB(255, 0, 0).
    EXPECT_EQ(BrushColor(pPlain->GetBackground()), (COLORREF)0x0000FF);
    EXPECT_EQ(pPlain->GetPadding()->GetLeft(), 0);
    EXPECT_EQ(BrushColor(pDerived->GetBackground()), (COLORREF)0x0000FF);
    // Only d sets Padding, while its red background comes from s: a derived style adds to its
    // base.
    EXPECT_EQ(pDerived->GetPadding()->GetLeft(), 3);
    EXPECT_EQ(static_cast<CXTPMarkupBorder*>(Child(m_pRoot, 2))->GetBackground(), nullptr) << "keyed: not implicit";
}

// The brush lies inside the style, not in a dictionary of an ancestor, so the lookup has to pass
// through the element's style. Attribute order matters: Style is written before Foreground, and
// the second document swaps them to show the failure.
TEST_F(MarkupResources, AStylesResourcesAreFoundFromTheElementThatUsesIt)
{
    Parse("<StackPanel><StackPanel.Resources><Style x:Key=\"s\" TargetType=\"TextBlock\"><Style.Resources>"
          "<SolidColorBrush x:Key=\"c\" Color=\"#102030\"/></Style.Resources></Style></StackPanel.Resources>"
          "<TextBlock Style=\"{StaticResource s}\" Foreground=\"{StaticResource c}\"/></StackPanel>");
    CXTPMarkupUIElement* pText = Child(m_pRoot, 0);
    EXPECT_EQ(BrushColor(pText->GetValue(CXTPMarkupTextBlock::m_pForegroundProperty)), RGB(0x10, 0x20, 0x30));
    CXTPMarkupString* pKey = CXTPMarkupString::CreateValue(L"c");
    // The finished tree gives the same object, so FindResource also looks into the resources of
    // the element's style.
    EXPECT_EQ(CXTPMarkupResourceDictionary::FindResource(pText, pKey),
              pText->GetValue(CXTPMarkupTextBlock::m_pForegroundProperty));
    pKey->Release();
    // Before the Style attribute, the style's resources are not the element's yet.
    EXPECT_EQ(ParseError("<StackPanel><StackPanel.Resources><Style x:Key=\"s\" TargetType=\"TextBlock\">"
                         "<Style.Resources><SolidColorBrush x:Key=\"c\" Color=\"Red\"/></Style.Resources></Style>"
                         "</StackPanel.Resources><TextBlock Foreground=\"{StaticResource c}\" Style=\"{StaticResource "
                         "s}\"/></StackPanel>"),
              "Cannot find resource named 'c'. Resource names are case sensitive. Line 1, position 223");
}

// First a valid style is read back setter by setter, then broken documents are matched against
// whole messages. The checks belong to building: no element has to use the style for the error to
// appear.
TEST_F(MarkupResources, SettersAreCheckedAndConvertedAsTheyAreRead)
{
    Parse("<Border><Border.Resources><Style x:Key=\"s\" TargetType=\"Border\"><Setter Property=\"Background\" "
          "Value=\"Red\"/><Setter Property=\"TextBlock.FontSize\" Value=\"9\"/></Style></Border.Resources></Border>");
    CXTPMarkupString* pKey = CXTPMarkupString::CreateValue(L"s");
    // The search starts at the root and finds the dictionary on that element itself, not just on
    // those above it.
    CXTPMarkupStyle* pStyle =
        MarkupDynamicCast<CXTPMarkupStyle>(CXTPMarkupResourceDictionary::FindResource(m_pRoot, pKey));
    pKey->Release();
    ASSERT_NE(pStyle, nullptr);
    CXTPMarkupSetter* pSetter = pStyle->GetSetters()->GetItem(0);
    EXPECT_EQ(pSetter->GetSetterProperty(), CXTPMarkupBorder::m_pBackgroundProperty);
    EXPECT_EQ(BrushColor(pSetter->GetSetterValue()), RGB(255, 0, 0)) << "converted to a brush at build time";
    // A name with a type in front selects another type's property, here a TextBlock property in a
    // style for Border.
    EXPECT_EQ(pStyle->GetSetters()->GetItem(1)->GetSetterProperty(), CXTPMarkupTextBlock::m_pFontSizeProperty);

    // This prefix is 53 characters long, so a setter after it starts at column 54. Changing its
    // text shifts the positions in the messages below.
    const std::string strStyle = "<Border><Border.Resources><Style TargetType=\"Border\">";
    const std::string strEnd = "</Style></Border.Resources></Border>";
    // Positions point just past the element that failed. For Foo, the setter takes columns 54 to
    // 87 and the error is at 88.
    const struct
    {
        std::string strMarkup;
        const char* lpszError;
    } kCases[] = {
        {strStyle + "<Setter Property=\"Foo\" Value=\"1\"/>" + strEnd,
         "Cannot find the Style Property 'Foo'. Line 1, position 88"},
        {strStyle + "<Setter Property=\"Background\"/>" + strEnd,
         "Must specify both Property and Value for Setter.. Line 1, position 85"},
        {strStyle + "<Setter Value=\"1\"/>" + strEnd,
         "Must specify both Property and Value for Setter.. Line 1, position 73"},
        {strStyle + "<Setter Property=\"Padding\" Value=\"1, 2\"/>" + strEnd,
         "Cannot convert string in attribute 'Padding' to object of type 'CXTPMarkupThickness'. Line 1, position 95"},
        {"<Border><Border.Resources><SolidColorBrush Color=\"Red\"/></Border.Resources></Border>",
         "Objects added to Dictionary must have Key attribute or some other type of associated Key. Line 1, position "
         "57"},
        {"<Border><Border.Resources><Style TargetType=\"TextBlock\"/><Style TargetType=\"TextBlock\"/>"
         "</Border.Resources></Border>",
         "Dictionary key is already used. Key attributes must be unique.. Line 1, position 89"},
        {"<Border><Border.Resources><SolidColorBrush x:Key=\"a\"/><Style x:Key=\"a\"/></Border.Resources></Border>",
         "Dictionary key is already used. Key attributes must be unique.. Line 1, position 73"},
        // Trigger setters are checked with the triggers, when the style takes them.
        {strStyle +
             "<Style.Triggers><Trigger Property=\"IsMouseOver\" Value=\"True\"><Trigger.Setters><Setter "
             "Property=\"Nope\" Value=\"1\"/></Trigger.Setters></Trigger></Style.Triggers>" +
             strEnd,
         "Cannot find the Style Property 'Nope'. Line 1, position 212"},
        {strStyle + "<Style.Triggers><Trigger Value=\"True\"/></Style.Triggers>" + strEnd,
         "Must specify both Property and Value for Setter.. Line 1, position 110"},
    };
    // The mark-up is added to the failure text, as the cases share one assertion.
    for (const auto& c : kCases)
        EXPECT_EQ(ParseError(c.strMarkup), c.lpszError) << c.strMarkup;
}

// Nests 1000 borders with a dictionary each, then looks for a key held by the outermost and for
// one held by none, so both searches have to climb the whole chain.
TEST_F(MarkupResources, ALookupThroughAThousandNestedDictionariesStaysBounded)
{
    // Built in code: mark-up stops nesting at 256 open elements.
    CXTPMarkupBorder* pOuter = Create<CXTPMarkupBorder>();
    // Tracks the innermost border so far; each pass gives it a dictionary and a child, and then
    // moves to that child.
    CXTPMarkupBorder* pInner = pOuter;
    for (int i = 0; i < 1000; ++i)
    {
        CXTPMarkupResourceDictionary* pDictionary = new CXTPMarkupResourceDictionary();
        CXTPMarkupString* pKey = CXTPMarkupString::CreateValue(std::to_wstring(i).c_str());
        pDictionary->Add(pKey, new CXTPMarkupInt(i));
        pKey->Release();
        // Hands the dictionary's reference to the border, so it is not released here, unlike the
        // key.
        pInner->SetValue(CXTPMarkupInputElement::m_pResourcesProperty, pDictionary);
        CXTPMarkupBorder* pChild = Create<CXTPMarkupBorder>();
        pInner->SetChild(pChild);
        pInner = pChild;
    }
    // Key 0 went into the outermost dictionary, the farthest from pInner, so finding it passes the
    // other 999 first.
    CXTPMarkupString* pKey = CXTPMarkupString::CreateValue(L"0");
    CXTPMarkupInt* pFound = MarkupDynamicCast<CXTPMarkupInt>(CXTPMarkupResourceDictionary::FindResource(pInner, pKey));
    ASSERT_NE(pFound, nullptr);
    EXPECT_EQ((int)*pFound, 0);
    pKey->Release();
    // The keys run from 0 to 999, so 1000 is the first one missing and the climb ends at the top
    // with null.
    pKey = CXTPMarkupString::CreateValue(L"1000");
    EXPECT_EQ(CXTPMarkupResourceDictionary::FindResource(pInner, pKey), nullptr);
    pKey->Release();
    // The outer border owns its child, and so on down, so this one release takes the whole chain
    // apart.
    pOuter->Release();
}
