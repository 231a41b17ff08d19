// Mark-up objects: reference counts, property values with inheritance and change notices, the value
// store, content and property objects, and collections.
#include "tests/toolkit/markup/MarkupTestTypes.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/values/XTPMarkupColor.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupProperties.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace mktest;

namespace
{

// Each test starts from freshly registered test types and empty logs, then works on objects it
// makes with new and hands over by reference. The setters and adders used below take over one
// reference of what they are given, so a test that wants to look at a value later adds a reference
// first and gives it back at the end. The helpers turn the shared notice log, typed values and
// thrown messages into things that can be compared in one line.
class MarkupObjects : public ::testing::Test
{
protected:
    // The notice and callback logs are shared by all tests here. An entry left by an earlier test
    // would shift the indexes and sizes that the tests check, so both are emptied before each one.
    void SetUp() override
    {
        RegisterTestTypes();
        Notices().clear();
        CallbackLog().clear();
    }

    // The objects told of pProperty, in order.
    static std::vector<const CXTPMarkupObject*> NoticedObjects(CXTPMarkupDependencyProperty* pProperty)
    {
        // The order of the log is kept and an object told twice appears twice, so comparing the
        // result with a list checks who was told, in what order and how often.
        std::vector<const CXTPMarkupObject*> objects;
        for (const Notice& notice : Notices())
            if (notice.pProperty == pProperty)
                objects.push_back(notice.pObject);
        return objects;
    }

    // Gives -1 both when there is no value and when the value is not an integer, so -1 is of no
    // use as a test value. GetValue adds no reference, hence nothing is released here.
    static int IntValue(CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty)
    {
        CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(pObject->GetValue(pProperty));
        return pValue ? pValue->GetValue() : -1;
    }

    // The message of the builder exception that fn throws, or "(none)".
    template <class Fn>
    static std::string ThrownMessage(Fn fn)
    {
        // The exception is thrown as a pointer, the MFC way, so whoever catches it must delete it.
        // The text is copied into a string first because it may not outlive the exception. Other
        // exception types pass through and fail the test.
        try
        {
            fn();
        }
        catch (CXTPMarkupBuilderException* e)
        {
            std::string strMessage = e->GetMessage();
            e->Delete();
            return strMessage;
        }
        return "(none)";
    }
};

// An object whose last release is only counted, so a release below zero can be seen.
class CCountedObject : public CXTPMarkupObject
{
public:
    int m_nFinalReleases = 0;

protected:
    // The base method is not called, so reaching zero does not destroy the object. That lets the
    // test keep it on the stack and go on using it after its count has reached zero.
    void OnFinalRelease() override { ++m_nFinalReleases; }
};

} // namespace

TEST_F(MarkupObjects, ReferenceCountsAreInterlockedAndAReleaseAtZeroIsLeftAlone)
{
    // A new object already has a count of one, so the first AddRef gives 2. Both calls return the
    // count after the change.
    CCountedObject object;
    EXPECT_EQ(object.AddRef(), 2);
    EXPECT_EQ(object.Release(), 1);
    EXPECT_EQ(object.Release(), 0);
    EXPECT_EQ(object.m_nFinalReleases, 1);
    // The count is zero already: it must stay there rather than go to -1, and the final release
    // must not run a second time.
    EXPECT_EQ(object.Release(), 0);
    EXPECT_EQ(object.m_nFinalReleases, 1) << "released again at zero";

    // This takes the count from 0 back to 1 and holds it there while the threads run. As each
    // thread adds before it releases, the count cannot reach zero early.
    object.AddRef();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&object]
            {
                // Four threads make 80,000 matched pairs in all. One lost update would leave the
                // count off by one, and the last Release below would not return 0 or the final
                // release would run at the wrong time.
                for (int i = 0; i < 20000; ++i)
                {
                    object.AddRef();
                    object.Release();
                }
            });
    // The threads use an object on this stack frame, so they must be joined before it is checked
    // or goes out of scope.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(object.Release(), 0);
    EXPECT_EQ(object.m_nFinalReleases, 2);
}

TEST_F(MarkupObjects, SettingTheCurrentValueAgainNotifiesOnceAndKeepsTheValueAliveMeanwhile)
{
    CTestElement* pElement = new CTestElement();
    CXTPMarkupInt* pValue = new CXTPMarkupInt(3);
    pElement->SetValue(CTestElement::m_pPlainProperty, pValue);
    // An assertion rather than an expectation, because the next lines index into the list and must
    // not run if it is too short.
    ASSERT_EQ(Notices().size(), 1u);
    EXPECT_EQ(Notices()[0].pOldValue, nullptr);
    EXPECT_EQ(Notices()[0].pNewValue, pValue);

    // The store lets go of its reference while the same object comes back in.
    pValue->AddRef();
    // SetValue takes over a reference each time, and the element already has the only one, so the
    // AddRef above supplies the second. The count goes 1, 2 and, once the old reference is
    // dropped, 1 again.
    pElement->SetValue(CTestElement::m_pPlainProperty, pValue);
    // Setting the same pointer is not skipped as no change: it gives a second notice whose old and
    // new values are the same object.
    ASSERT_EQ(Notices().size(), 2u);
    EXPECT_EQ(Notices()[1].pOldValue, pValue);
    EXPECT_EQ(Notices()[1].pNewValue, pValue);
    EXPECT_EQ(IntValue(pElement, CTestElement::m_pPlainProperty), 3);
    // Letting go of an old value clears its parent. Here old and new are one object, so the parent
    // must still be the element once the exchange is over.
    EXPECT_EQ(pValue->GetLogicalParent(), pElement);

    // Null clears the property. The element held the last reference to the value, so pValue must
    // not be used after this.
    pElement->SetValue(CTestElement::m_pPlainProperty, nullptr);
    ASSERT_EQ(Notices().size(), 3u);
    EXPECT_EQ(Notices()[2].pNewValue, nullptr);
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pPlainProperty), nullptr);
    pElement->Release();
    EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(MarkupObjects, TheFirstValueLivesInTheObjectAndASecondMovesBothIntoAStore)
{
    // Each value is held here as well, so its count shows whether the element still holds it.
    auto held = [](CXTPMarkupObject* pValue)
    {
        // One reference for the test and one for SetValue to take over: a value held by an element
        // counts 2, and one it has let go counts 1.
        pValue->AddRef();
        return pValue;
    };
    auto count = [](CXTPMarkupObject* pValue)
    {
        // The count can't be read directly, so it is raised and lowered again. Release returns the
        // count as it was before the pair.
        pValue->AddRef();
        return pValue->Release();
    };
    CTestElement* pElement = new CTestElement();
    CXTPMarkupObject* pFirst = held(new CXTPMarkupInt(1));
    pElement->SetValue(CTestElement::m_pPlainProperty, pFirst);
    EXPECT_FALSE(pElement->HasValueStore());
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pPlainProperty), pFirst);
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pCallbackProperty), nullptr);
    EXPECT_EQ(pFirst->GetLogicalParent(), pElement);

    // A later value of the same property replaces the one kept, which lets go of the element.
    CXTPMarkupObject* pLater = held(new CXTPMarkupInt(2));
    pElement->SetValue(CTestElement::m_pPlainProperty, pLater);
    EXPECT_FALSE(pElement->HasValueStore());
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pPlainProperty), pLater);
    // Only the test's own reference is left, so the element released the value it replaced and did
    // not merely forget it.
    EXPECT_EQ(count(pFirst), 1);
    EXPECT_EQ(pFirst->GetLogicalParent(), nullptr);

    // A value of another property: both in a store, each still the element's.
    CXTPMarkupObject* pOther = held(new CXTPMarkupInt(3));
    pElement->SetValue(CTestElement::m_pCallbackProperty, pOther);
    EXPECT_TRUE(pElement->HasValueStore());
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pPlainProperty), pLater);
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pCallbackProperty), pOther);
    EXPECT_EQ(pLater->GetLogicalParent(), pElement);
    // One reference is the test's and one the element's. Moving the value from the object into the
    // store must neither add a reference nor lose one: 3 would be a leak, and 1 would leave the
    // store with a value it does not own.
    EXPECT_EQ(count(pLater), 2);
    // Clearing one entry of the store must leave the other in place, with its parent and reference
    // untouched.
    pElement->SetValue(CTestElement::m_pPlainProperty, nullptr);
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pPlainProperty), nullptr);
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pCallbackProperty), pOther);
    EXPECT_EQ(count(pLater), 1);

    // Cleared, the value kept in the object goes and nothing is left behind.
    CTestElement* pSingle = new CTestElement();
    CXTPMarkupObject* pOnly = held(new CXTPMarkupInt(4));
    pSingle->SetValue(CTestElement::m_pPlainProperty, pOnly);
    pSingle->SetValue(CTestElement::m_pPlainProperty, nullptr);
    EXPECT_EQ(pSingle->GetValue(CTestElement::m_pPlainProperty), nullptr);
    EXPECT_EQ(count(pOnly), 1);
    EXPECT_EQ(pOnly->GetLogicalParent(), nullptr);
    // An element released lets go of the value it keeps, which outlives it where it is held.
    CXTPMarkupObject* pKept = held(new CXTPMarkupInt(5));
    // The element was emptied above, so this value of a different property is again its first.
    pSingle->SetValue(CTestElement::m_pCallbackProperty, pKept);
    pSingle->Release();
    pElement->Release();
    EXPECT_EQ(LiveObjects(), 0);
    // The value is still alive through the test's reference. Its parent must be cleared as the
    // element goes, or it would point to a destroyed object.
    EXPECT_EQ(pKept->GetLogicalParent(), nullptr);
    EXPECT_EQ(pOther->GetLogicalParent(), nullptr);
    // Every value is down to the test's one reference. A result above 0 means that an element kept
    // a reference it should have given back.
    for (CXTPMarkupObject* pValue : {pFirst, pLater, pOther, pOnly, pKept})
        EXPECT_EQ(pValue->Release(), 0);
}

TEST_F(MarkupObjects, AStringHoldsItsTextWhateverItsLengthAndWhicheverWayItWasMade)
{
    // Lengths about the end of the text kept in the object and beyond a pooled block; CreateValue
    // keeps a longer text in the string's own block, the constructor in a block of its own.
    for (int nLength : {2, 11, 12, 13, 100, 127, 128, 129, 600})
    {
        std::wstring strText;
        // The letters run from a to z and begin again, so a text that is cut short, shifted or
        // overwritten differs from the expected one.
        for (int i = 0; i < nLength; ++i)
            strText += wchar_t(L'a' + i % 26);
        // The three ways are a terminated text, a text with its length given, and the constructor.
        // The last one also serves as the standard for the other two.
        CXTPMarkupString* arrStrings[] = {CXTPMarkupString::CreateValue(strText.c_str()),
                                          CXTPMarkupString::CreateValue(strText.c_str(), nLength),
                                          new CXTPMarkupString(strText.c_str())};
        for (CXTPMarkupString* pString : arrStrings)
        {
            // The wide string is built from the bare pointer, so this also checks that the buffer
            // ends with a zero. GetLength is checked apart from it, as it could disagree with the
            // text.
            EXPECT_EQ(std::wstring(pString->GetBuffer()), strText) << nLength;
            EXPECT_EQ(pString->GetLength(), nLength);
            EXPECT_TRUE(pString->IsEqual(arrStrings[2])) << nLength;
            // Equal strings must have equal hash keys however their text is stored, or one would
            // not be found in a dictionary under the other.
            EXPECT_EQ(pString->GetHashKey(), arrStrings[2]->GetHashKey());
        }
        // A second loop, because the first compares each string with the third one and needs it
        // alive to the end. A result of 0 shows that each call made an object of its own with a
        // single reference.
        for (CXTPMarkupString* pString : arrStrings)
            EXPECT_EQ(pString->Release(), 0);
    }
}

TEST_F(MarkupObjects, AValueOfTheWrongTypeIsIgnoredWithoutANotice)
{
    CTestElement* pElement = new CTestElement();
    pElement->SetValue(CTestElement::m_pPlainProperty, new CXTPMarkupInt(3));
    // The notice of the valid set above is dropped, so that an empty list afterwards speaks for
    // the two refused calls alone.
    Notices().clear();
    // The text would make a good integer, but SetValue does not convert. That is done by
    // SetPropertyObject, so the value stays 3.
    pElement->SetValue(CTestElement::m_pPlainProperty, new CXTPMarkupString(L"4"));
    pElement->SetValue(nullptr, new CXTPMarkupInt(5));
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(IntValue(pElement, CTestElement::m_pPlainProperty), 3);
    pElement->Release();
}

TEST_F(MarkupObjects, ClearingANeverSetPropertyCreatesNoStoreAndTellsNobody)
{
    CTestElement* pElement = new CTestElement();
    // This property has no default: its value is null before and after, and no notice is due.
    pElement->SetValue(CTestElement::m_pPlainProperty, nullptr);
    EXPECT_FALSE(pElement->HasValueStore());
    EXPECT_TRUE(Notices().empty());

    // With a default to fall back on, the value seen before and after is the default: one notice.
    pElement->SetValue(CTestElement::m_pInheritedProperty, nullptr);
    EXPECT_FALSE(pElement->HasValueStore());
    // The element has no children, so the one notice is its own.
    EXPECT_EQ(NoticedObjects(CTestElement::m_pInheritedProperty).size(), 1u);
    pElement->Release();
}

TEST_F(MarkupObjects, TheDefaultValueComesFromTheMetadata)
{
    CTestElement* pElement = new CTestElement();
    // Nothing has been set on the element, so the 7 can only be the default registered with the
    // property.
    EXPECT_EQ(IntValue(pElement, CTestElement::m_pInheritedProperty), 7);
    // The source tells a default from a set value, which GetValue alone can't: null means that
    // neither the element nor an ancestor holds one.
    EXPECT_EQ(pElement->FindValueSource(CTestElement::m_pInheritedProperty), nullptr);
    EXPECT_EQ(pElement->GetValue(CTestElement::m_pPlainProperty), nullptr);
    // A null property is allowed and has no value.
    EXPECT_EQ(pElement->GetValue(nullptr), nullptr);
    pElement->Release();
}

TEST_F(MarkupObjects, AnInheritedChangeReachesEveryLevelOfADeepTreeDepthFirst)
{
    // A chain 40 deep whose element at depth 20 has a second child, the head of a chain of 5: the
    // walk goes beyond the levels it keeps on its own frame, back, and down again.
    std::vector<const CXTPMarkupObject*> expected;
    CTestElement* pRoot = new CTestElement();
    // The list is filled as the tree is built. That matches the order of the walk only because the
    // main chain is finished before the side chain is hung on.
    expected.push_back(pRoot);
    CTestElement* pParent = pRoot;
    CTestElement* pFork = nullptr;
    for (int i = 1; i < 40; ++i)
    {
        CTestElement* pChild = new CTestElement();
        pParent->AddChild(pChild);
        expected.push_back(pChild);
        // The element made in round 20 gets its first child in round 21 and its second, the side
        // chain, only after the loop.
        if (i == 20)
            pFork = pChild;
        pParent = pChild;
    }
    // From here the five elements go below the fork. A depth-first walk must reach the end of the
    // main chain, climb back to the fork and only then tell these, which makes 45 objects with the
    // root.
    pParent = pFork;
    for (int i = 0; i < 5; ++i)
    {
        CTestElement* pChild = new CTestElement();
        pParent->AddChild(pChild);
        expected.push_back(pChild);
        pParent = pChild;
    }
    // Only the notices of the one change below are to be compared.
    Notices().clear();
    pRoot->SetValue(CTestElement::m_pInheritedProperty, new CXTPMarkupInt(3));
    EXPECT_EQ(NoticedObjects(CTestElement::m_pInheritedProperty), expected);
    pRoot->Release();
    EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(MarkupObjects, AnInheritedValueReachesDescendantsAndEveryDescendantOfTheOwnerTypeIsTold)
{
    // root -> { a, other -> { b -> { c } }, d (own value) }
    CTestElement* pRoot = new CTestElement();
    CTestElement* pA = new CTestElement();
    CTestOther* pOther = new CTestOther();
    CTestDerived* pB = new CTestDerived();
    CTestElement* pC = new CTestElement();
    CTestElement* pD = new CTestElement();
    // The tree is put together from the leaf upwards, but only the order of the children under one
    // parent matters for the walk: a, other, d.
    pB->AddChild(pC);
    pOther->AddChild(pB);
    pRoot->AddChild(pA);
    pRoot->AddChild(pOther);
    pRoot->AddChild(pD);
    // This value is set before the root's, so the later change at the root has to leave it alone.
    pD->SetValue(CTestElement::m_pInheritedProperty, new CXTPMarkupInt(40));
    pC->SetValue(CTestElement::m_pPlainProperty, new CXTPMarkupInt(1));
    Notices().clear();

    CXTPMarkupInt* pValue = new CXTPMarkupInt(10);
    pRoot->SetValue(CTestElement::m_pInheritedProperty, pValue);

    EXPECT_EQ(IntValue(pA, CTestElement::m_pInheritedProperty), 10);
    EXPECT_EQ(IntValue(pC, CTestElement::m_pInheritedProperty), 10) << "through an object of another type";
    // The source is the object that holds the value, not the nearest parent: the search passes b
    // and other, which have none.
    EXPECT_EQ(pC->FindValueSource(CTestElement::m_pInheritedProperty), pRoot);
    EXPECT_EQ(IntValue(pD, CTestElement::m_pInheritedProperty), 40) << "its own value stays";
    EXPECT_EQ(pD->FindValueSource(CTestElement::m_pInheritedProperty), pD);
    // A property that is not inherited stays with its object.
    EXPECT_EQ(pA->GetValue(CTestElement::m_pPlainProperty), nullptr);
    EXPECT_EQ(pC->FindValueSource(CTestElement::m_pPlainProperty), pC);
    // Even with a value set on the root, a child does not see it, since this property is not
    // inherited.
    pRoot->SetValue(CTestElement::m_pPlainProperty, new CXTPMarkupInt(2));
    EXPECT_EQ(pA->GetValue(CTestElement::m_pPlainProperty), nullptr);

    // Depth first in child order; the other type is passed through but not told; d is told although
    // it holds its own value.
    const std::vector<const CXTPMarkupObject*> expected = {pRoot, pA, pB, pC, pD};
    EXPECT_EQ(NoticedObjects(CTestElement::m_pInheritedProperty), expected);
    for (const Notice& notice : Notices())
    {
        // The set of the plain property above went into the same log, so its notice has to be
        // skipped here.
        if (notice.pProperty == CTestElement::m_pInheritedProperty)
        {
            // The root's change, for everyone: from the default to the root's value.
            EXPECT_EQ(notice.pOldValue, CTestElement::m_pInheritedProperty->GetMetadata()->m_pDefaultValue);
            EXPECT_EQ(notice.pNewValue, pValue);
        }
    }
    pRoot->Release();
    EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(MarkupObjects, TheChangeCallbackHearsOldAndNewValues)
{
    CTestElement* pElement = new CTestElement();
    pElement->SetValue(CTestElement::m_pCallbackProperty, new CXTPMarkupInt(1));
    pElement->SetValue(CTestElement::m_pCallbackProperty, new CXTPMarkupInt(2));
    pElement->SetValue(CTestElement::m_pCallbackProperty, nullptr);
    // An absent value is logged as null. The middle entry shows both numbers, so the callback
    // hears of the replaced value as well as the new one.
    EXPECT_EQ(CallbackLog(), (std::vector<std::wstring>{L"null->1", L"1->2", L"2->null"}));
    pElement->Release();
}

TEST_F(MarkupObjects, TheStoreParentsItsValuesAndLetsThemGo)
{
    CTestElement* pElement = new CTestElement();
    CXTPMarkupInt* pFirst = new CXTPMarkupInt(1);
    // This second reference keeps the value alive after the element replaces it, so that its
    // parent can still be read.
    pFirst->AddRef();
    pElement->SetValue(CTestElement::m_pPlainProperty, pFirst);
    EXPECT_EQ(pFirst->GetLogicalParent(), pElement);
    pElement->SetValue(CTestElement::m_pPlainProperty, new CXTPMarkupInt(2));
    EXPECT_EQ(pFirst->GetLogicalParent(), nullptr);

    // A shared value keeps the parent of the store that holds it last.
    CTestElement* pOther = new CTestElement();
    CXTPMarkupBool* pTrue = CXTPMarkupBool::CreateTrueValue();
    pElement->SetValue(CXTPMarkupObject::m_pKeyProperty, CXTPMarkupBool::CreateTrueValue());
    pOther->SetValue(CXTPMarkupObject::m_pKeyProperty, CXTPMarkupBool::CreateTrueValue());
    // Both elements hold the same object. Its parent was first pElement, then pOther, so when
    // pElement lets go it must not clear a parent that is no longer itself.
    pElement->SetValue(CXTPMarkupObject::m_pKeyProperty, nullptr);
    EXPECT_EQ(pTrue->GetLogicalParent(), pOther);

    // Copy adds a reference to each value it takes over.
    CXTPMarkupProperties* pCopy = new CXTPMarkupProperties(nullptr);
    CXTPMarkupProperties* pSource = new CXTPMarkupProperties(nullptr);
    // The test gives its remaining reference to the source store here, which is why pFirst has no
    // release of its own at the end.
    pSource->Set(CTestElement::m_pPlainProperty, pFirst);
    pSource->Set(CTestElement::m_pInheritedProperty, new CXTPMarkupInt(5));
    // The copy already has a value for this property, so Copy must replace it and not only fill
    // gaps.
    pCopy->Set(CTestElement::m_pPlainProperty, new CXTPMarkupInt(9));
    pCopy->Copy(pSource);
    EXPECT_EQ(pCopy->Get(CTestElement::m_pPlainProperty), pFirst);
    EXPECT_EQ(MarkupDynamicCast<CXTPMarkupInt>(pCopy->Get(CTestElement::m_pInheritedProperty))->GetValue(), 5);
    // The source holds one reference and the copy another, and this call makes it 3. The next line
    // takes the extra one back.
    EXPECT_EQ(pFirst->AddRef(), 3);
    pFirst->Release();
    EXPECT_EQ(pCopy->Get(nullptr), nullptr);
    pSource->Release();
    pCopy->Release();

    pTrue->Release();
    pOther->Release();
    pElement->Release();
}

TEST_F(MarkupObjects, PropertyObjectsAreConvertedByTheConverterThenByTheValueType)
{
    CTestElement* pElement = new CTestElement();
    CXTPMarkupBuilder builder;
    // SetPropertyObject takes text as it stands in an attribute, and a leading blank does no harm.
    pElement->SetPropertyObject(&builder, CTestElement::m_pPlainProperty, new CXTPMarkupString(L" 12"));
    EXPECT_EQ(IntValue(pElement, CTestElement::m_pPlainProperty), 12);
    // This property accepts a word as a number. The next call shows that it still accepts digits
    // too.
    pElement->SetPropertyObject(&builder, CTestElement::m_pCallbackProperty, new CXTPMarkupString(L"seven"));
    EXPECT_EQ(IntValue(pElement, CTestElement::m_pCallbackProperty), 7);
    pElement->SetPropertyObject(&builder, CTestElement::m_pCallbackProperty, new CXTPMarkupString(L"8"));
    EXPECT_EQ(IntValue(pElement, CTestElement::m_pCallbackProperty), 8);

    // A value nothing converts fails the build and is released (the leak check would tell).
    EXPECT_EQ(ThrownMessage(
                  [&] {
                      // The number is beyond the range of an int (at most 2,147,483,647), so it
                      // must be refused rather than cut to fit.
                      pElement->SetPropertyObject(&builder, CTestElement::m_pPlainProperty,
                                                  new CXTPMarkupString(L"99999999999"));
                  }),
              "Cannot convert string in attribute 'Plain' to object of type 'CXTPMarkupInt'");
    // A failed conversion must leave the earlier value in place.
    EXPECT_EQ(IntValue(pElement, CTestElement::m_pPlainProperty), 12);
    pElement->Release();
}

TEST_F(MarkupObjects, ContentThatAClassCannotTakeFailsWithItsMessage)
{
    CTestElement* pElement = new CTestElement();
    CXTPMarkupColor* pColor = new CXTPMarkupColor();
    CXTPMarkupBuilder builder;
    // One row for each attempt: SetContentObject takes over the content, while the targets are
    // shared by several rows and released at the end. The text "(none)" means that nothing was
    // thrown.
    struct Case
    {
        CXTPMarkupObject* pTarget;
        CXTPMarkupObject* pContent;
        const char* lpszMessage;
    } cases[] = {
        {pElement, new CXTPMarkupString(L"hello"), "Cannot convert the string 'hello' into a 'CTestElement' object"},
        {pElement, new CTestOther(), "Cannot add content to an object of type 'CTestElement'"},
        {pColor, new CXTPMarkupString(L"Nope"), "Cannot convert the string 'Nope' into a 'CXTPMarkupColor' object"},
        {pColor, new CXTPMarkupInt(1), "Cannot add content to an object of type 'CXTPMarkupColor'"},
        {pColor, new CXTPMarkupString(L"Blue"), "(none)"},
    };
    // The rows run in order, and the one that succeeds comes last, so the refusals before it meet
    // a colour that has not been set.
    for (const Case& c : cases)
        EXPECT_EQ(ThrownMessage([&] { c.pTarget->SetContentObject(&builder, c.pContent); }), c.lpszMessage);
    EXPECT_EQ(pColor->GetValue(), RGB(0, 0, 255)) << "<Color>Blue</Color>";
    EXPECT_FALSE(pElement->HasContentObject());
    EXPECT_FALSE(pElement->AcceptsTextContent());
    pColor->Release();
    pElement->Release();
    // The refused CTestOther is counted here as well, so content that is turned down must be
    // released and not left to the caller.
    EXPECT_EQ(LiveObjects(), 0);
}

TEST_F(MarkupObjects, CollectionsTakeOnlyTheirElementTypeAndAdoptTheirItems)
{
    CTestStringCollection* pCollection = new CTestStringCollection();
    CXTPMarkupString* pFirst = new CXTPMarkupString(L"a");
    CXTPMarkupString* pSecond = new CXTPMarkupString(L"b");
    // The test keeps its own references because it looks at the items' parents after they have
    // been removed.
    pFirst->AddRef();
    pSecond->AddRef();
    pCollection->Add(pFirst);
    // Add passes over null and an item of the wrong type without a word, whereas SetContentObject
    // throws for the latter.
    pCollection->Add(nullptr);
    pCollection->Add(new CXTPMarkupInt(1));
    pCollection->Add(pSecond);
    ASSERT_EQ(pCollection->GetCount(), 2);
    // The second string gets index 1, not 3: the refused items take up no place and the class is
    // not told of them.
    EXPECT_EQ(pCollection->m_arrAdded,
              (std::vector<std::pair<CXTPMarkupObject*, int>>{{pFirst, 0}, {(CXTPMarkupObject*)pSecond, 1}}));
    EXPECT_EQ(pCollection->GetLogicalChildrenCount(), 2);
    EXPECT_EQ(pCollection->GetLogicalChild(1), pSecond);
    EXPECT_TRUE(pCollection->HasContentObject());
    EXPECT_EQ(pFirst->GetLogicalParent(), pCollection);

    pCollection->Remove(0);
    // After the first removal one item is left, so index 5 is out of range and the call must do
    // nothing.
    pCollection->Remove(5);
    EXPECT_EQ(pFirst->GetLogicalParent(), nullptr);
    // The remaining item has moved down from index 1 to 0.
    EXPECT_EQ(pCollection->GetItem(0), pSecond);
    pCollection->RemoveAll();
    EXPECT_EQ(pSecond->GetLogicalParent(), nullptr);
    EXPECT_FALSE(pCollection->HasContentObject());

    // A collection that does not adopt leaves its items' parents alone.
    CTestStringCollection* pLoose = new CTestStringCollection(FALSE);
    // The collection takes over a reference here too, so one is added for it. Not adopting
    // concerns the parent only, not the ownership.
    pFirst->AddRef();
    pLoose->Add(pFirst);
    EXPECT_EQ(pFirst->GetLogicalParent(), nullptr);

    pLoose->Release();
    pCollection->Release();
    // Both collections have given back their references, so the test's is the last one.
    EXPECT_EQ(pFirst->Release(), 0);
    EXPECT_EQ(pSecond->Release(), 0);
}

TEST_F(MarkupObjects, ACollectionRefusesContentOfAnotherTypeNamingAllThreeClasses)
{
    CTestStringCollection* pCollection = new CTestStringCollection();
    CXTPMarkupBuilder builder;
    // The message names the content's class, then the general collection class rather than
    // CTestStringCollection, then the element type.
    EXPECT_EQ(ThrownMessage([&] { pCollection->SetContentObject(&builder, new CXTPMarkupInt(1)); }),
              "'CXTPMarkupInt' object cannot be added to 'CXTPMarkupCollection'. Object cannot be converted to type "
              "'CXTPMarkupString'");
    EXPECT_EQ(ThrownMessage([&] { pCollection->SetContentObject(&builder, new CXTPMarkupString(L"x")); }), "(none)");
    // Only the string has gone in, and the refused integer left no trace.
    EXPECT_EQ(pCollection->GetCount(), 1);
    pCollection->Release();
}

TEST_F(MarkupObjects, ATreeReleasedFromItsRootLeavesNothingBehind)
{
    CTestElement* pRoot = new CTestElement();
    for (int i = 0; i < 3; ++i)
    {
        CTestDerived* pChild = new CTestDerived();
        CTestStringCollection* pItems = new CTestStringCollection();
        pItems->Add(CXTPMarkupString::CreateValue(L"item"));
        pItems->Add(CXTPMarkupString::CreateValue(L" "));
        // The key holds a whole collection, so releasing the element has to go through a value
        // that owns items of its own.
        pChild->SetValue(CXTPMarkupObject::m_pKeyProperty, pItems);
        pChild->SetValue(CXTPMarkupObject::m_pNameProperty, CXTPMarkupString::CreateValue(L"child"));
        pChild->AddChild(new CTestOther());
        pRoot->AddChild(pChild);
    }
    pRoot->SetValue(CTestElement::m_pInheritedProperty, new CXTPMarkupInt(1));
    // One root, three CTestDerived and three CTestOther make 7. The collections, strings and
    // integers are not part of this count.
    EXPECT_EQ(LiveObjects(), 7);
    // Everything else was handed to a parent or a property, so this one release must take the
    // whole tree down.
    pRoot->Release();
    EXPECT_EQ(LiveObjects(), 0);
}
