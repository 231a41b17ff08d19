// The type registry: the records of the engine's classes, tags, bases, the list of all types, and
// dependency properties found by name up the base chain.
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "tests/support/platform/CaseIsolation.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/controls/XTPMarkupButton.h"
#include "toolkit/markup/controls/XTPMarkupCheckBox.h"
#include "toolkit/markup/controls/XTPMarkupRadioButton.h"
#include "toolkit/markup/controls/XTPMarkupScrollBar.h"
#include "toolkit/markup/controls/XTPMarkupScrollViewer.h"
#include "toolkit/markup/controls/XTPMarkupToggleButton.h"
#include "toolkit/markup/shapes/XTPMarkupImage.h"
#include "toolkit/markup/shapes/XTPMarkupPolygon.h"
#include "toolkit/markup/shapes/XTPMarkupShape.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/controls/XTPMarkupButtonBase.h"
#include "toolkit/markup/core/XTPMarkupCollection.h"
#include "toolkit/markup/values/XTPMarkupColor.h"
#include "toolkit/markup/controls/XTPMarkupControl.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/values/XTPMarkupDouble.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkContentElement.h"
#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/elements/XTPMarkupInputElement.h"
#include "toolkit/markup/elements/XTPMarkupKeyboardNavigation.h"
#include "toolkit/markup/parser/XTPMarkupObjectProperty.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/values/XTPMarkupSystemKeys.h"
#include "toolkit/markup/drawing/XTPMarkupLinearGradientBrush.h"
#include "toolkit/markup/values/XTPMarkupPoint.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/text/XTPMarkupTextElement.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"
#include "toolkit/markup/elements/XTPMarkupVisual.h"
#include "toolkit/markup/elements/XTPMarkupResourceDictionary.h"
#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupCanvas.h"
#include "toolkit/markup/panels/XTPMarkupDefinitionBase.h"
#include "toolkit/markup/panels/XTPMarkupGrid.h"
#include "toolkit/markup/panels/XTPMarkupPage.h"
#include "toolkit/markup/panels/XTPMarkupStackPanel.h"
#include "toolkit/markup/panels/XTPMarkupWrapPanel.h"
#include "toolkit/markup/values/XTPMarkupGridLength.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <set>
#include <string>

using namespace mktest;

namespace
{

// One expected record. The function gives the live record, and the three strings are compared with
// what that record reports about itself. The first test runs over the rows twice: forwards to
// check each record by itself, then backwards to check the order of the registry's list, so the
// place of a row matters as much as its contents.
struct TypeRow
{
    // Holding the function instead of its result lets the static table be built from plain
    // addresses. No engine code runs until a test calls through the pointer.
    CXTPMarkupType* (*pfnGetType)();
    // The full name with its prefix. For a row without a tag the first test steps past the prefix
    // and uses the rest as a tag that must be unknown.
    LPCWSTR lpszClassName;
    LPCWSTR lpszTag;  // null: no tag
    LPCWSTR lpszBase; // null: the root
};

// The engine's classes, in creation order, as the type table gives them. Each class that joins the
// engine adds its row here in its place.
const TypeRow kTypeRows[] = {
    {&CXTPMarkupDependencyProperty::GetMarkupType, L"CXTPMarkupDependencyProperty", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupType::GetMarkupType, L"CXTPMarkupType", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupObject::GetMarkupType, L"CXTPMarkupObject", nullptr, nullptr},
    {&CXTPMarkupThickness::GetMarkupType, L"CXTPMarkupThickness", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupInt::GetMarkupType, L"CXTPMarkupInt", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupDouble::GetMarkupType, L"CXTPMarkupDouble", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupEnum::GetMarkupType, L"CXTPMarkupEnum", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupBool::GetMarkupType, L"CXTPMarkupBool", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupColor::GetMarkupType, L"CXTPMarkupColor", L"Color", L"CXTPMarkupObject"},
    {&CXTPMarkupString::GetMarkupType, L"CXTPMarkupString", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupCollection::GetMarkupType, L"CXTPMarkupCollection", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupBrush::GetMarkupType, L"CXTPMarkupBrush", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupSolidColorBrush::GetMarkupType, L"CXTPMarkupSolidColorBrush", L"SolidColorBrush", L"CXTPMarkupBrush"},
    {&CXTPMarkupPoint::GetMarkupType, L"CXTPMarkupPoint", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupGradientStop::GetMarkupType, L"CXTPMarkupGradientStop", L"GradientStop", L"CXTPMarkupObject"},
    {&CXTPMarkupLinearGradientBrush::GetMarkupType, L"CXTPMarkupLinearGradientBrush", L"LinearGradientBrush",
     L"CXTPMarkupBrush"},
    {&CXTPMarkupVisual::GetMarkupType, L"CXTPMarkupVisual", nullptr, L"CXTPMarkupInputElement"},
    {&CXTPMarkupUIElement::GetMarkupType, L"CXTPMarkupUIElement", nullptr, L"CXTPMarkupVisual"},
    {&CXTPMarkupInputElement::GetMarkupType, L"CXTPMarkupInputElement", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupResourceDictionary::GetMarkupType, L"CXTPMarkupResourceDictionary", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupSetter::GetMarkupType, L"CXTPMarkupSetter", L"Setter", L"CXTPMarkupObject"},
    {&CXTPMarkupSetterColection::GetMarkupType, L"CXTPMarkupSetterColection", nullptr, L"CXTPMarkupCollection"},
    {&CXTPMarkupStyle::GetMarkupType, L"CXTPMarkupStyle", L"Style", L"CXTPMarkupObject"},
    {&CXTPMarkupTrigger::GetMarkupType, L"CXTPMarkupTrigger", L"Trigger", L"CXTPMarkupObject"},
    {&CXTPMarkupTriggerCollection::GetMarkupType, L"CXTPMarkupTriggerCollection", nullptr, L"CXTPMarkupCollection"},
    {&CXTPMarkupScrollBar::GetMarkupType, L"CXTPMarkupScrollBar", nullptr, L"CXTPMarkupControl"},
    {&CXTPMarkupScrollBarGripper::GetMarkupType, L"CXTPMarkupScrollBarGripper", nullptr, L"CXTPMarkupUIElement"},
    {&CXTPMarkupScrollViewer::GetMarkupType, L"CXTPMarkupScrollViewer", L"ScrollViewer", L"CXTPMarkupContentControl"},
    {&CXTPMarkupTextBlock::GetMarkupType, L"CXTPMarkupTextBlock", L"TextBlock", L"CXTPMarkupFrameworkElement"},
    {&CXTPMarkupStackPanel::GetMarkupType, L"CXTPMarkupStackPanel", L"StackPanel", L"CXTPMarkupPanel"},
    {&CXTPMarkupWrapPanel::GetMarkupType, L"CXTPMarkupWrapPanel", L"WrapPanel", L"CXTPMarkupPanel"},
    {&CXTPMarkupShape::GetMarkupType, L"CXTPMarkupShape", nullptr, L"CXTPMarkupFrameworkElement"},
    {&CXTPMarkupPointCollection::GetMarkupType, L"CXTPMarkupPointCollection", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupPolygon::GetMarkupType, L"CXTPMarkupPolygon", L"Polygon", L"CXTPMarkupShape"},
    {&CXTPMarkupPolyline::GetMarkupType, L"CXTPMarkupPolyline", L"Polyline", L"CXTPMarkupShape"},
    {&CXTPMarkupRectangle::GetMarkupType, L"CXTPMarkupRectangle", L"Rectangle", L"CXTPMarkupShape"},
    {&CXTPMarkupEllipse::GetMarkupType, L"CXTPMarkupEllipse", L"Ellipse", L"CXTPMarkupShape"},
    {&CXTPMarkupLine::GetMarkupType, L"CXTPMarkupLine", L"Line", L"CXTPMarkupShape"},
    {&CXTPMarkupPage::GetMarkupType, L"CXTPMarkupPage", L"Page", L"CXTPMarkupFrameworkElement"},
    {&CXTPMarkupFrameworkContentElement::GetMarkupType, L"CXTPMarkupFrameworkContentElement",
     L"FrameworkContentElement", L"CXTPMarkupInputElement"},
    {&CXTPMarkupTextElement::GetMarkupType, L"CXTPMarkupTextElement", L"TextElement",
     L"CXTPMarkupFrameworkContentElement"},
    {&CXTPMarkupInline::GetMarkupType, L"CXTPMarkupInline", nullptr, L"CXTPMarkupTextElement"},
    {&CXTPMarkupRun::GetMarkupType, L"CXTPMarkupRun", L"Run", L"CXTPMarkupInline"},
    {&CXTPMarkupLineBreak::GetMarkupType, L"CXTPMarkupLineBreak", L"LineBreak", L"CXTPMarkupRun"},
    {&CXTPMarkupInlineCollection::GetMarkupType, L"CXTPMarkupInlineCollection", nullptr, L"CXTPMarkupCollection"},
    {&CXTPMarkupSpan::GetMarkupType, L"CXTPMarkupSpan", L"Span", L"CXTPMarkupInline"},
    {&CXTPMarkupBold::GetMarkupType, L"CXTPMarkupBold", L"Bold", L"CXTPMarkupSpan"},
    {&CXTPMarkupHyperlink::GetMarkupType, L"CXTPMarkupHyperlink", L"Hyperlink", L"CXTPMarkupSpan"},
    {&CXTPMarkupItalic::GetMarkupType, L"CXTPMarkupItalic", L"Italic", L"CXTPMarkupSpan"},
    {&CXTPMarkupUnderline::GetMarkupType, L"CXTPMarkupUnderline", L"Underline", L"CXTPMarkupSpan"},
    {&CXTPMarkupInlineUIContainer::GetMarkupType, L"CXTPMarkupInlineUIContainer", L"InlineUIContainer",
     L"CXTPMarkupInline"},
    {&CXTPMarkupButtonBase::GetMarkupType, L"CXTPMarkupButtonBase", nullptr, L"CXTPMarkupContentControl"},
    {&CXTPMarkupButton::GetMarkupType, L"CXTPMarkupButton", L"Button", L"CXTPMarkupButtonBase"},
    {&CXTPMarkupToggleButton::GetMarkupType, L"CXTPMarkupToggleButton", nullptr, L"CXTPMarkupButtonBase"},
    {&CXTPMarkupCheckBox::GetMarkupType, L"CXTPMarkupCheckBox", L"CheckBox", L"CXTPMarkupToggleButton"},
    {&CXTPMarkupRadioButton::GetMarkupType, L"CXTPMarkupRadioButton", L"RadioButton", L"CXTPMarkupToggleButton"},
    {&CXTPMarkupControl::GetMarkupType, L"CXTPMarkupControl", L"Control", L"CXTPMarkupFrameworkElement"},
    {&CXTPMarkupContentControl::GetMarkupType, L"CXTPMarkupContentControl", nullptr, L"CXTPMarkupControl"},
    {&CXTPMarkupPanel::GetMarkupType, L"CXTPMarkupPanel", L"Panel", L"CXTPMarkupFrameworkElement"},
    {&CXTPMarkupImage::GetMarkupType, L"CXTPMarkupImage", L"Image", L"CXTPMarkupFrameworkElement"},
    {&CXTPMarkupGridLength::GetMarkupType, L"CXTPMarkupGridLength", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupColumnDefinition::GetMarkupType, L"CXTPMarkupColumnDefinition", L"ColumnDefinition",
     L"CXTPMarkupObject"},
    {&CXTPMarkupRowDefinition::GetMarkupType, L"CXTPMarkupRowDefinition", L"RowDefinition", L"CXTPMarkupObject"},
    {&CXTPMarkupDefinitionCollection::GetMarkupType, L"CXTPMarkupDefinitionCollection", nullptr,
     L"CXTPMarkupCollection"},
    {&CXTPMarkupRowDefinitionCollection::GetMarkupType, L"CXTPMarkupRowDefinitionCollection", nullptr,
     L"CXTPMarkupDefinitionCollection"},
    {&CXTPMarkupColumnDefinitionCollection::GetMarkupType, L"CXTPMarkupColumnDefinitionCollection", nullptr,
     L"CXTPMarkupDefinitionCollection"},
    {&CXTPMarkupGrid::GetMarkupType, L"CXTPMarkupGrid", L"Grid", L"CXTPMarkupPanel"},
    {&CXTPMarkupCanvas::GetMarkupType, L"CXTPMarkupCanvas", L"Canvas", L"CXTPMarkupPanel"},
    {&CXTPMarkupBorder::GetMarkupType, L"CXTPMarkupBorder", L"Border", L"CXTPMarkupFrameworkElement"},
    {&CXTPMarkupFrameworkElement::GetMarkupType, L"CXTPMarkupFrameworkElement", L"FrameworkElement",
     L"CXTPMarkupUIElement"},
    {&CXTPMarkupObjectProperty::GetMarkupType, L"CXTPMarkupObjectProperty", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupColorKey::GetMarkupType, L"CXTPMarkupColorKey", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupBrushKey::GetMarkupType, L"CXTPMarkupBrushKey", nullptr, L"CXTPMarkupObject"},
    {&CXTPMarkupKeyboardNavigation::GetMarkupType, L"CXTPMarkupKeyboardNavigation", L"KeyboardNavigation",
     L"CXTPMarkupObject"},
};

// Makes a nullable name comparable by content. Used on both sides of a check, it lets a missing
// tag equal a missing tag, and a failure prints "(null)" where a null pointer can't become a
// std::wstring.
std::wstring Text(LPCWSTR lpsz)
{
    // Both branches are wide character pointers, so the choice is made before the std::wstring is
    // built and its constructor does not receive null.
    return lpsz ? lpsz : L"(null)";
}

} // namespace

// The list as the program starts: other cases add types of their own, which stay for the process.
TEST(MarkupTypeRegistry, EveryRecordHasItsTagAndBaseAndTheListHoldsExactlyTheEngineClassesNewestFirst)
{
    // The body runs in a process of its own because the walk at its end allows no record beyond
    // the table. A test type registered by an earlier case would sit at the front of the list and
    // shift every comparison.
    vextest::InFreshProcess(
        []
        {
            for (const TypeRow& row : kTypeRows)
            {
                // The same checks run for each row, so the class name is added to any failure
                // message to tell which row it came from.
                SCOPED_TRACE(Text(row.lpszClassName));
                CXTPMarkupType* pType = row.pfnGetType();
                // An assertion and not an expectation: it leaves the lambda at once, since the
                // lines below would call through the null pointer.
                ASSERT_NE(pType, nullptr);
                // The left side is a std::wstring, so this compares characters. Two bare pointers
                // would compare addresses.
                EXPECT_EQ(Text(pType->GetClassName()), row.lpszClassName);
                EXPECT_EQ(Text(pType->GetTag()), Text(row.lpszTag));
                // The root has no base record, so the inner choice passes null on and both sides
                // read "(null)". For CXTPMarkupInt both sides read CXTPMarkupObject.
                EXPECT_EQ(Text(pType->GetBaseType() ? pType->GetBaseType()->GetClassName() : nullptr),
                          Text(row.lpszBase));
                // A tagged class must be found as this very record. For a class without a tag, the
                // name after the ten characters of the prefix is tried instead: CXTPMarkupInt asks
                // for "Int" and must get null, so a class can't be reachable from markup by
                // accident.
                if (row.lpszTag)
                    EXPECT_EQ(CXTPMarkupType::LookupTag(row.lpszTag), pType);
                else
                    EXPECT_EQ(CXTPMarkupType::LookupTag(row.lpszClassName + std::wcslen(L"CXTPMarkup")), nullptr);
                // Each class's objects answer its record.
                if (CXTPMarkupObject* pObject = pType->CreateObject())
                {
                    // A type may have no object to give, in which case CreateObject returns null
                    // and the check is skipped. An object that is created belongs to this test,
                    // hence the Release.
                    EXPECT_EQ(pObject->GetType(), pType);
                    pObject->Release();
                }
            }

            // All 74 of the engine's types, 40 of them with a tag.
            EXPECT_EQ(std::size(kTypeRows), 74u);
            // The lambda returns the tag pointer itself, which counts as true when it isn't null.
            // A new row changes these totals: with a tag they become 75 and 41, without one 75 and
            // 40.
            EXPECT_EQ(std::count_if(std::begin(kTypeRows), std::end(kTypeRows),
                                    [](const TypeRow& row) { return row.lpszTag; }),
                      40);

            // Newest first: the table read backwards.
            CXTPMarkupType* pType = CXTPMarkupType::GetFirstType();
            // Two walks in step: the index falls from 73 to 0 while the pointer follows the list
            // from its head. The first pair is therefore CXTPMarkupKeyboardNavigation and the last
            // CXTPMarkupDependencyProperty. The index is signed so that it can drop below zero and
            // end the loop.
            for (int i = (int)std::size(kTypeRows) - 1; i >= 0; --i, pType = pType->GetNextType())
            {
                // A list shorter than the table ends here with the name of the row that found no
                // record. It has to stop the loop, because the loop's own step reads the next type
                // through this pointer.
                ASSERT_NE(pType, nullptr) << "missing " << Text(kTypeRows[i].lpszClassName);
                EXPECT_EQ(Text(pType->GetClassName()), kTypeRows[i].lpszClassName);
            }
            // After 74 steps the list must be used up. With 75 records one is left over, and it is
            // the oldest one whose name is printed. If the extra record is a newer one, the name
            // mismatches reported by the loop show where the shift begins.
            EXPECT_EQ(pType, nullptr) << "a type beyond the table: " << Text(pType ? pType->GetClassName() : nullptr);
        });
}

// The test types form a chain: CTestDerived on CTestElement on CXTPMarkupObject, with CTestOther
// off to the side. The questions go up the chain, down it and across it, and only the upward ones
// may succeed.
TEST(MarkupTypeRegistry, DerivationAndDynamicCastFollowTheBaseChain)
{
    // This case shares its process with others, so the types registered here stay. That is why the
    // cases which need an untouched registry start a fresh process.
    RegisterTestTypes();
    CXTPMarkupType* pObject = CXTPMarkupObject::GetMarkupType();
    CXTPMarkupType* pElement = CTestElement::GetMarkupType();
    CXTPMarkupType* pDerived = CTestDerived::GetMarkupType();
    // A type counts as derived from itself.
    EXPECT_TRUE(pDerived->IsDerivedFrom(pDerived));
    EXPECT_TRUE(pDerived->IsDerivedFrom(pElement));
    EXPECT_TRUE(pDerived->IsDerivedFrom(pObject));
    EXPECT_FALSE(pElement->IsDerivedFrom(pDerived));
    EXPECT_FALSE(pElement->IsDerivedFrom(CTestOther::GetMarkupType()));
    // The base chain ends in a null base, but null is still no base of anything. A walk that
    // compared before testing for the end of the chain would wrongly answer true here.
    EXPECT_FALSE(pElement->IsDerivedFrom(nullptr));

    // The one reference the test owns. The casts below return the same address, and the single
    // Release at the end pays for all of them.
    CXTPMarkupObject* pDerivedObject = pDerived->CreateObject();
    // The cast has two forms, one taking the wanted type as a record at run time and one taking it
    // as a template argument. Both must accept an object of a derived class.
    EXPECT_EQ(MarkupDynamicCast(pElement, pDerivedObject), pDerivedObject);
    EXPECT_EQ(MarkupDynamicCast<CTestElement>(pDerivedObject), pDerivedObject);
    // A cast to an unrelated class answers null instead of failing, and null as input comes back
    // as null, so callers can test the result alone.
    EXPECT_EQ(MarkupDynamicCast<CTestOther>(pDerivedObject), nullptr);
    EXPECT_EQ(MarkupDynamicCast<CTestElement>(nullptr), nullptr);
    pDerivedObject->Release();
}

// A type record is itself a markup object, so its class has a record and a creator like the
// others. The blank object made that way serves here as a converter from a tag to the record of
// that tag.
TEST(MarkupTypeRegistry, AStringConvertsToTheTypeOfThatTagAndTheTypesOwnCreatorMakesABlankRecordOutsideTheRegistry)
{
    CXTPMarkupObject* pBlank = CXTPMarkupType::GetMarkupType()->CreateObject();
    ASSERT_NE(pBlank, nullptr);
    EXPECT_EQ(pBlank->GetType(), CXTPMarkupType::GetMarkupType());
    // Compares addresses along the whole list. Making a record through the creator must not link
    // it in, whereas the constructor that takes a tag and a class name, used in the next test,
    // does put its record in the list.
    for (CXTPMarkupType* pType = CXTPMarkupType::GetFirstType(); pType; pType = pType->GetNextType())
        EXPECT_NE(pType, pBlank);

    // This string and the two inputs below it are created by the test, which keeps its references
    // until the loop at the end.
    CXTPMarkupString* pTag = new CXTPMarkupString(L"Color");
    CXTPMarkupObject* pColorType = pBlank->ConvertFrom(pTag);
    // The conversion gives the registry's own record and not a copy. The Release that follows must
    // report 1, which shows that giving back the caller's reference leaves the record alive for
    // the registry.
    EXPECT_EQ(pColorType, CXTPMarkupColor::GetMarkupType());
    // The record was handed out with a reference of its own.
    EXPECT_EQ(pColorType->Release(), 1);
    CXTPMarkupString* pUnknown = new CXTPMarkupString(L"color");
    EXPECT_EQ(pBlank->ConvertFrom(pUnknown), nullptr) << "tags are case-sensitive";
    // An object that isn't a string is refused with null. The number is not turned into the text
    // "1" and looked up.
    CXTPMarkupInt* pNotText = new CXTPMarkupInt(1);
    EXPECT_EQ(pBlank->ConvertFrom(pNotText), nullptr);
    // The casts give the braced list one element type, without which the loop can't deduce it. The
    // Color record is missing from the list because its reference has already been given back.
    for (CXTPMarkupObject* p :
         {(CXTPMarkupObject*)pTag, (CXTPMarkupObject*)pUnknown, (CXTPMarkupObject*)pNotText, pBlank})
        p->Release();
}

// The replacement keeps the tag for the process: it must not reach the other cases.
TEST(MarkupTypeRegistry, ALaterTypeWithTheSameTagTakesTheTagOver)
{
    vextest::InFreshProcess(
        []
        {
            CXTPMarkupType* pColor = CXTPMarkupColor::GetMarkupType();
            // The head of the list is noted before the new record exists, so that the checks below
            // can show the record was put directly in front of it and the older records still
            // follow.
            CXTPMarkupType* pNewestBefore = CXTPMarkupType::GetFirstType();
            // Constructing the record is enough to enter it: no Register call comes before the
            // lookups below. Nothing releases it either, since the registry goes on pointing to it
            // until this process ends.
            CXTPMarkupType* pReplacement =
                new CXTPMarkupType(L"Color", L"CReplacementColor", nullptr, &CXTPMarkupObject::GetMarkupType, nullptr);
            EXPECT_EQ(CXTPMarkupType::LookupTag(L"Color"), pReplacement);
            EXPECT_EQ(CXTPMarkupType::GetFirstType(), pReplacement);
            EXPECT_EQ(pReplacement->GetNextType(), pNewestBefore);
            EXPECT_NE(pColor, pReplacement);
            // Many records have no tag at all. Asking for the empty tag or for null must not match
            // one of those, so both questions answer null.
            EXPECT_EQ(CXTPMarkupType::LookupTag(L""), nullptr);
            EXPECT_EQ(CXTPMarkupType::LookupTag(nullptr), nullptr);
        });
}

// The added owner stays for the process: the case starts without it.
TEST(MarkupDependencyProperties, AreFoundFromDerivedClassesAndUnderAddedOwnersButNotFromElsewhere)
{
    vextest::InFreshProcess(
        []
        {
            RegisterTestTypes();
            CXTPMarkupType* pDerived = CTestDerived::GetMarkupType();
            CXTPMarkupType* pOther = CTestOther::GetMarkupType();

            // CTestElement declares the property and the question is put to CTestDerived, so the
            // search has to climb one step. The next check finds a property on the class itself,
            // with no step.
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pDerived, L"Plain"), CTestElement::m_pPlainProperty);
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pDerived, L"Derived"),
                      CTestDerived::m_pDerivedProperty);
            // The search goes upwards only. A base class must not see what a class derived from it
            // declares.
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(CTestElement::GetMarkupType(), L"Derived"), nullptr);
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pDerived, L"plain"), nullptr)
                << "names are case-sensitive";
            // This property and x:Key belong to the root, so two classes with no other link,
            // CTestDerived and CTestOther, both reach them by climbing to the end of their chains.
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pDerived, L"x:Name"),
                      CXTPMarkupObject::m_pNameProperty);
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pOther, L"x:Key"), CXTPMarkupObject::m_pKeyProperty);
            // With no type there is no chain to climb, and the answer is null.
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(nullptr, L"Plain"), nullptr);

            // Checked before the owner is added. Without this, finding the property afterwards
            // would not prove that AddOwner was the cause.
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pOther, L"Plain"), nullptr);
            // AddOwner makes no second property. It returns the same object and makes it findable
            // from the other class too, while GetOwnerType goes on naming the class that
            // registered it first.
            CXTPMarkupDependencyProperty* pAdded = CTestElement::m_pPlainProperty->AddOwner(pOther);
            EXPECT_EQ(pAdded, CTestElement::m_pPlainProperty);
            EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pOther, L"Plain"), CTestElement::m_pPlainProperty);
            // The same slot, whoever owns it.
            EXPECT_EQ(pAdded->GetOwnerType(), CTestElement::GetMarkupType());
        });
}

// The test types registered for the first time: other cases register them for the process.
TEST(MarkupDependencyProperties, AreIndexedInRegistrationOrderWithEveryBaseClassFirst)
{
    vextest::InFreshProcess(
        []
        {
            // The derived class is registered first; its base's properties still come before its own.
            XTPMarkupInitialize();
            // The root's two properties are registered before all others and so take the first two
            // indexes.
            EXPECT_EQ(CXTPMarkupObject::m_pNameProperty->GetIndex(), 0);
            EXPECT_EQ(CXTPMarkupObject::m_pKeyProperty->GetIndex(), 1);
            // Read after the engine has been initialised, so the engine's own properties are
            // already counted and the differences below come from the two test classes alone.
            const int nBefore = CXTPMarkupDependencyProperty::GetPropertyCount();
            // Only the derived class is registered by name. The next line shows that its base was
            // registered along with it.
            CTestDerived::GetMarkupType()->Register();
            EXPECT_TRUE(CTestElement::GetMarkupType()->IsRegistered());
            // If nBefore were 100, the three properties of CTestElement would take 100, 101 and
            // 102, that of CTestDerived 103, and the count would end at 104.
            EXPECT_EQ(CTestElement::m_pInheritedProperty->GetIndex(), nBefore);
            EXPECT_EQ(CTestElement::m_pPlainProperty->GetIndex(), nBefore + 1);
            EXPECT_EQ(CTestElement::m_pCallbackProperty->GetIndex(), nBefore + 2);
            EXPECT_EQ(CTestDerived::m_pDerivedProperty->GetIndex(), nBefore + 3);
            EXPECT_EQ(CXTPMarkupDependencyProperty::GetPropertyCount(), nBefore + 4);

            // Registering again changes nothing.
            CTestDerived::GetMarkupType()->Register();
            XTPMarkupInitialize();
            EXPECT_EQ(CXTPMarkupDependencyProperty::GetPropertyCount(), nBefore + 4);

            EXPECT_EQ(std::wstring(CXTPMarkupObject::m_pNameProperty->GetName()), L"x:Name");
            EXPECT_EQ(CXTPMarkupObject::m_pNameProperty->GetPropertyType(), CXTPMarkupString::GetMarkupType());
            // The key is declared with the root class as its type, so an object of any derived
            // class fits. The name above it is held to strings.
            EXPECT_EQ(CXTPMarkupObject::m_pKeyProperty->GetPropertyType(), CXTPMarkupObject::GetMarkupType());
            EXPECT_EQ(CXTPMarkupObject::m_pKeyProperty->GetMetadata(), nullptr);
            EXPECT_FALSE(CXTPMarkupObject::m_pKeyProperty->IsEvent());
        });
}

// Registers the same name twice under one owner, first as attached and then as an ordinary
// property. The shared process keeps both, so from here on CTestOther answers to "Row" in later
// cases as well.
TEST(MarkupDependencyProperties, AttachedOnesCarryTheFlagAndAReRegisteredKeyFindsTheNewProperty)
{
    XTPMarkupInitialize();
    CXTPMarkupType* pOwner = CTestOther::GetMarkupType();
    CXTPMarkupDependencyProperty* pAttached =
        CXTPMarkupDependencyProperty::RegisterAttached(L"Row", CXTPMarkupInt::GetMarkupType(), pOwner);
    EXPECT_TRUE(pAttached->IsAttached());
    EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pOwner, L"Row"), pAttached);

    // The second call is no error and does not hand back the first property. It makes a new one,
    // which takes over the name in the lookup. The first can still be used by whoever holds its
    // pointer.
    CXTPMarkupDependencyProperty* pAgain =
        CXTPMarkupDependencyProperty::Register(L"Row", CXTPMarkupInt::GetMarkupType(), pOwner);
    EXPECT_FALSE(pAgain->IsAttached());
    EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(pOwner, L"Row"), pAgain);
    // The new property gets the next free index instead of reusing the old one, so values stored
    // under the two stay apart.
    EXPECT_EQ(pAgain->GetIndex(), pAttached->GetIndex() + 1);
}
