// Styles and triggers: sealing (the last setter, BasedOn), where an element's value comes from, and
// triggers that set values while a property holds one and give them back after.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mktest;

namespace
{

using MarkupStyle = MarkupElementTest;
using MarkupStyledDocument = MarkupDocumentTest;
using FE = CXTPMarkupFrameworkElement;

// Reads the value in effect, wherever it comes from: the element, a trigger, a style or an
// inherited value. A missing value, or one that is not an int, gives -1; the setters in these
// tests use positive numbers, so -1 plainly means that nothing is set.
int IntValue(CXTPMarkupObject* pObject, CXTPMarkupDependencyProperty* pProperty)
{
    CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(pObject->GetValue(pProperty));
    return pValue ? (int)*pValue : -1;
}

// Asks the style itself, with no element involved. It gives a setter's value only once the style
// is sealed; before that GetStyleValue returns null and the result would be -1.
int StyleInt(CXTPMarkupStyle* pStyle, CXTPMarkupDependencyProperty* pProperty)
{
    CXTPMarkupInt* pValue = MarkupDynamicCast<CXTPMarkupInt>(pStyle->GetStyleValue(pProperty));
    return pValue ? (int)*pValue : -1;
}

// The setter takes over the new int, and AddSetter or the trigger then takes over the setter, so
// callers release neither.
CXTPMarkupSetter* IntSetter(CXTPMarkupDependencyProperty* pProperty, int nValue)
{
    return new CXTPMarkupSetter(pProperty, new CXTPMarkupInt(nValue));
}

// A probe type of its own, for a type style that no other test sees.
class CStyledProbe : public CProbeElement
{
    DECLARE_MARKUPCLASS(CStyledProbe)
};

XTP_IMPLEMENT_MARKUPCLASS(nullptr, CStyledProbe, &CProbeElement::GetMarkupType, nullptr)

// The number of references on an object, as its next release would leave them.
LONG References(CXTPMarkupObject* pObject)
{
    // Release returns the count that remains, so a matched AddRef and Release reads it without
    // changing it: a count of 2 goes to 3 and back, and 2 is returned. The object must be alive
    // when this is called.
    pObject->AddRef();
    return pObject->Release();
}

} // namespace

// Sealing works out one value for each property. Width is set to 1 by the base and 10 by the
// style, Height to 2 by the base alone, and MinWidth to 20 and then 21 by the style, which gives
// 10, 2 and 21.
TEST_F(MarkupStyle, SealingKeepsTheLastSetterAndAStylesOwnSettersOverItsBase)
{
    CXTPMarkupStyle* pBase = new CXTPMarkupStyle();
    pBase->AddSetter(IntSetter(FE::m_pWidthProperty, 1));
    pBase->AddSetter(IntSetter(FE::m_pHeightProperty, 2));
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    // The style takes over the base's reference here, which is why only pStyle is released at the
    // end. pBase may still be read until then.
    pStyle->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, pBase);
    pStyle->AddSetter(IntSetter(FE::m_pWidthProperty, 10));
    pStyle->AddSetter(IntSetter(FE::m_pMinWidthProperty, 20));
    pStyle->AddSetter(IntSetter(FE::m_pMinWidthProperty, 21));
    EXPECT_EQ(pStyle->GetStyleValue(FE::m_pWidthProperty), nullptr) << "nothing before it is sealed";

    pStyle->Seal();
    EXPECT_TRUE(pStyle->IsSealed());
    // Sealing a style seals its base too, since the base's values are needed to complete its own.
    EXPECT_TRUE(pBase->IsSealed());
    EXPECT_EQ(StyleInt(pStyle, FE::m_pWidthProperty), 10) << "its own over the base's";
    EXPECT_EQ(StyleInt(pStyle, FE::m_pHeightProperty), 2) << "the base's alone";
    EXPECT_EQ(StyleInt(pStyle, FE::m_pMinWidthProperty), 21) << "the last setter";
    // The override stays in the derived style: the base, which other styles may share, keeps its
    // own 1.
    EXPECT_EQ(StyleInt(pBase, FE::m_pWidthProperty), 1);

    // Sealed once: later setters are not seen.
    pStyle->AddSetter(IntSetter(FE::m_pWidthProperty, 99));
    // A second Seal has to do nothing. If it gathered the setters again, Width would become 99
    // under elements already using the style.
    pStyle->Seal();
    EXPECT_EQ(StyleInt(pStyle, FE::m_pWidthProperty), 10);
    pStyle->Release();
}

// The two styles are each based on the other. Sealing has to notice that it is back at a style it
// has already met, or it would follow the links for ever, and it still has to collect the values
// of both.
TEST_F(MarkupStyle, AStyleBasedOnItselfThroughAnotherStillSeals)
{
    CXTPMarkupStyle* pFirst = new CXTPMarkupStyle();
    CXTPMarkupStyle* pSecond = new CXTPMarkupStyle();
    pFirst->AddSetter(IntSetter(FE::m_pWidthProperty, 1));
    pSecond->AddSetter(IntSetter(FE::m_pHeightProperty, 2));
    // SetValue takes over a reference, so one is added first to keep the test's own. After both
    // links are set, each style has two: the test's and the other style's.
    pSecond->AddRef();
    pFirst->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, pSecond);
    pFirst->AddRef();
    pSecond->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, pFirst);
    pFirst->Seal();
    EXPECT_EQ(StyleInt(pFirst, FE::m_pWidthProperty), 1);
    // Height comes from the second style, so the walk goes through the whole cycle before it
    // stops.
    EXPECT_EQ(StyleInt(pFirst, FE::m_pHeightProperty), 2);
    // Break the cycle so that both go.
    pSecond->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, nullptr);
    pFirst->Release();
    pSecond->Release();
}

// Four properties are set at different levels, so each one shows a different winner. The element's
// own value beats a trigger's, a trigger's beats the style's setter, and the type style fills in
// what is left: Width 4, Height 3, MinWidth 2, MaxWidth 1.
TEST_F(MarkupStyle, AValueComesFromTheElementThenATriggerThenItsStyleThenItsTypesStyle)
{
    CXTPMarkupStyle* pTypeStyle = new CXTPMarkupStyle();
    pTypeStyle->AddSetter(IntSetter(FE::m_pWidthProperty, 1));
    pTypeStyle->AddSetter(IntSetter(FE::m_pHeightProperty, 1));
    pTypeStyle->AddSetter(IntSetter(FE::m_pMinWidthProperty, 1));
    pTypeStyle->AddSetter(IntSetter(FE::m_pMaxWidthProperty, 1));
    // The type takes over the style and seals it at once, so its setters have to be added before
    // this call.
    CStyledProbe::GetMarkupType()->SetTypeStyle(pTypeStyle);
    EXPECT_TRUE(pTypeStyle->IsSealed());

    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    pStyle->AddSetter(IntSetter(FE::m_pWidthProperty, 2));
    pStyle->AddSetter(IntSetter(FE::m_pHeightProperty, 2));
    pStyle->AddSetter(IntSetter(FE::m_pMinWidthProperty, 2));
    CXTPMarkupTrigger* pTrigger =
        new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    pTrigger->AddSetter(IntSetter(FE::m_pWidthProperty, 3));
    pTrigger->AddSetter(IntSetter(FE::m_pHeightProperty, 3));
    pStyle->AddTrigger(pTrigger);

    CStyledProbe* pProbe = Create<CStyledProbe>();
    // A type style needs no ApplyStyle: a new element already sees its values.
    EXPECT_EQ(IntValue(pProbe, FE::m_pMaxWidthProperty), 1) << "the type's style, before any is applied";
    pProbe->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);
    // Until it is sealed, the style has the element as its logical parent, and sealing takes that
    // link away. A sealed style can be shared, so it must not point to a single user.
    EXPECT_EQ(pStyle->GetLogicalParent(), pProbe);
    pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    pProbe->ApplyStyle();
    EXPECT_EQ(pStyle->GetLogicalParent(), nullptr) << "a sealed style stands alone";
    // Set last, after the trigger and the style are in force, to show that a local value still
    // goes on top.
    pProbe->SetValue(FE::m_pWidthProperty, new CXTPMarkupInt(4));

    EXPECT_EQ(IntValue(pProbe, FE::m_pWidthProperty), 4) << "local";
    EXPECT_EQ(IntValue(pProbe, FE::m_pHeightProperty), 3) << "trigger";
    EXPECT_EQ(IntValue(pProbe, FE::m_pMinWidthProperty), 2) << "style";
    EXPECT_EQ(IntValue(pProbe, FE::m_pMaxWidthProperty), 1) << "type style";
    EXPECT_EQ(IntValue(pProbe, FE::m_pMinHeightProperty), -1) << "nowhere";

    // The type outlives the test, so a style left on it would go on supplying values to later
    // probes of this type.
    CStyledProbe::GetMarkupType()->SetTypeStyle(nullptr);
    pProbe->Release();
}

// The style gives Width 10 and no height; the trigger gives Width 30 and Height 5 while the mouse
// is over. Width shows a value being covered and uncovered, and Height shows one that appears and
// then goes away entirely.
TEST_F(MarkupStyle, ATriggerSetsItsValuesWhileItHoldsAndGivesTheEarlierOnesBack)
{
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    pStyle->AddSetter(IntSetter(FE::m_pWidthProperty, 10));
    CXTPMarkupTrigger* pTrigger =
        new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    pTrigger->AddSetter(IntSetter(FE::m_pWidthProperty, 30));
    pTrigger->AddSetter(IntSetter(FE::m_pHeightProperty, 5));
    pStyle->AddTrigger(pTrigger);

    CProbeElement* pRoot = Create<CProbeElement>();
    pRoot->m_bSizeToChildren = TRUE;
    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->m_strName = "styled";
    pRoot->AddChild(pProbe);
    pProbe->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);
    // Called on the root, this reaches the styled child as well, so the child's style is in force
    // before the first layout.
    pRoot->ApplyStyles();
    Layout(pRoot, CSize(100, 100), CRect(0, 0, 100, 100));
    // Width 10 comes from the setter; with no height set and no content, the height is 0.
    EXPECT_EQ(pProbe->GetDesiredSize(), CSize(10, 0));

    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseEnterEvent, pProbe);
    LayoutLog().clear();
    // The event handler sets the property that the trigger watches, so this takes the same path as
    // a real mouse move instead of setting the value directly.
    pProbe->OnMouseEnter(&args);
    EXPECT_EQ(IntValue(pProbe, FE::m_pWidthProperty), 30);
    EXPECT_EQ(IntValue(pProbe, FE::m_pHeightProperty), 5);
    // Layout is not called between the event and this check. The new size can be there only
    // because the trigger's changes were announced and caused a fresh measure.
    EXPECT_EQ(pProbe->GetDesiredSize(), CSize(30, 5)) << "the changes were told: measured again";

    pProbe->OnMouseLeave(&args);
    EXPECT_EQ(IntValue(pProbe, FE::m_pWidthProperty), 10) << "the style's value is back";
    // No style value lies under the trigger's height, so taking the trigger off leaves nothing at
    // all, not 0 or the last value.
    EXPECT_EQ(IntValue(pProbe, FE::m_pHeightProperty), -1);
    EXPECT_EQ(pProbe->GetDesiredSize(), CSize(10, 0));
    pRoot->Release();
}

// Watches the trigger's reference count, because turning it on twice would not show in the values.
// The element holds one reference while the trigger is on; a second one would be left behind when
// the trigger goes off.
TEST_F(MarkupStyle, ATriggerAlreadyOnIsNotTurnedOnAgain)
{
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    CXTPMarkupTrigger* pTrigger =
        new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    pTrigger->AddSetter(IntSetter(FE::m_pWidthProperty, 30));
    pStyle->AddTrigger(pTrigger);
    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);

    // The count while the trigger is off is the baseline, so the checks do not depend on how many
    // references the style itself keeps.
    const LONG nIdle = References(pTrigger);
    pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    EXPECT_EQ(References(pTrigger), nIdle + 1) << "the element holds the trigger that is on";
    // The same value again, and the style applied again and again: still one.
    for (int i = 0; i < 5; ++i)
    {
        // Each pass makes a new bool object with the same value, so whether the trigger already
        // holds cannot be judged by the pointer.
        pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
        pProbe->ApplyStyle();
    }
    EXPECT_EQ(References(pTrigger), nIdle + 1);
    EXPECT_EQ(IntValue(pProbe, FE::m_pWidthProperty), 30);

    pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateFalseValue());
    // Back at the baseline: the reference taken when the trigger came on is dropped when it goes
    // off.
    EXPECT_EQ(References(pTrigger), nIdle);
    EXPECT_EQ(IntValue(pProbe, FE::m_pWidthProperty), -1);
    pProbe->Release();
}

// The derived style has no triggers or setters of its own, so the height of 7 can come only from
// the walk down to its base.
TEST_F(MarkupStyle, TriggersOfTheBaseStyleApplyToo)
{
    CXTPMarkupStyle* pBase = new CXTPMarkupStyle();
    CXTPMarkupTrigger* pTrigger =
        new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    pTrigger->AddSetter(IntSetter(FE::m_pHeightProperty, 7));
    pBase->AddTrigger(pTrigger);
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    pStyle->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, pBase);

    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);
    // Here the style is applied before the property changes, so the later change alone has to find
    // the base's trigger.
    pProbe->ApplyStyle();
    pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    EXPECT_EQ(IntValue(pProbe, FE::m_pHeightProperty), 7);
    pProbe->Release();
}

// The only width and the only trigger sit at the far end of the chain, so reading either forces a
// trip through all 50,000 styles. One call per link would use a stack frame for each, and one
// rescan per link would take over a billion steps.
TEST_F(MarkupStyle, ALongChainOfBaseStylesSealsAppliesAndGoesInBoundedStackAndTime)
{
    // Mark-up can list any number of styles each based on the one before: sealing, the triggers'
    // walk and the release must not recurse or rescan the chain for each link.
    const int nStyles = 50000;
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    pStyle->AddSetter(IntSetter(FE::m_pWidthProperty, 5));
    CXTPMarkupTrigger* pTrigger =
        new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    pTrigger->AddSetter(IntSetter(FE::m_pHeightProperty, 7));
    pStyle->AddTrigger(pTrigger);
    // Starts at 1 because the first style exists already, which makes 49,999 links. Each new style
    // takes over the one before, so the test is left owning just the newest.
    for (int i = 1; i < nStyles; ++i)
    {
        CXTPMarkupStyle* pNext = new CXTPMarkupStyle();
        pNext->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, pStyle);
        pStyle = pNext;
    }
    // A setter at the near end shows that a style's own values and those from the far end are both
    // collected.
    pStyle->AddSetter(IntSetter(FE::m_pMinWidthProperty, 3));

    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);
    pProbe->ApplyStyle();
    EXPECT_TRUE(pStyle->IsSealed());
    EXPECT_EQ(IntValue(pProbe, FE::m_pWidthProperty), 5) << "the far end's setter";
    EXPECT_EQ(IntValue(pProbe, FE::m_pMinWidthProperty), 3);
    // Going on and off twice shows that the first release of the trigger leaves it ready to be
    // found again.
    for (int i = 0; i < 2; ++i)
    {
        pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
        EXPECT_EQ(IntValue(pProbe, FE::m_pHeightProperty), 7) << "the far end's trigger";
        pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateFalseValue());
    }
    // The element holds the last style, and through it the whole chain.
    pProbe->Release();
}

// Every style in the ring is based on the next one, so a walk with no check would never end, and
// one that went round again could turn the trigger on a second time. The sizes lie on both sides
// of the point where the walk changes its way of checking, with 8 and 9 next to each other.
TEST_F(MarkupStyle, ACycleOfBaseStylesAppliesEachStylesTriggersOnce)
{
    // Cycles shorter and longer than the chains the trigger walk checks in place: each ends where
    // it began, and the far end's trigger still applies.
    for (const int nStyles : {2, 8, 9, 12})
    {
        std::vector<CXTPMarkupStyle*> arrStyles;
        for (int i = 0; i < nStyles; ++i)
            arrStyles.push_back(new CXTPMarkupStyle());
        CXTPMarkupTrigger* pTrigger =
            new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
        pTrigger->AddSetter(IntSetter(FE::m_pHeightProperty, 7));
        // The last style is the farthest from the first, where the element starts, so the walk
        // must pass all the others before it meets this trigger.
        arrStyles.back()->AddTrigger(pTrigger);
        // Each is based on the next; the last on the first.
        for (int i = 0; i < nStyles; ++i)
        {
            // The remainder closes the ring: with 8 styles, number 7 is based on number 0. The
            // added reference is for the link, so the vector keeps one of its own for each style.
            arrStyles[(i + 1) % nStyles]->AddRef();
            arrStyles[i]->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, arrStyles[(i + 1) % nStyles]);
        }
        const LONG nIdle = References(pTrigger);
        CProbeElement* pProbe = Create<CProbeElement>();
        // The element takes over a reference too, and the vector still needs its own for the
        // clean-up below.
        arrStyles[0]->AddRef();
        pProbe->SetValue(CXTPMarkupInputElement::m_pStyleProperty, arrStyles[0]);
        pProbe->ApplyStyle();
        pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
        EXPECT_EQ(IntValue(pProbe, FE::m_pHeightProperty), 7) << nStyles << " styles";
        // The value 7 would look the same if the trigger had been turned on twice; the count would
        // not.
        EXPECT_EQ(References(pTrigger), nIdle + 1) << nStyles << " styles: on once";
        pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateFalseValue());
        // One change to false has to remove the trigger completely; a second activation would
        // leave the 7 standing.
        EXPECT_EQ(IntValue(pProbe, FE::m_pHeightProperty), -1) << nStyles << " styles";
        pProbe->Release();
        // Break the cycle so that all go.
        arrStyles.back()->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, nullptr);
        for (CXTPMarkupStyle* pStyle : arrStyles)
            pStyle->Release();
    }
}

// The triggers are found as the base's, then the style's second, then its first. Width therefore
// goes 30, 20, 10 and ends at 10, while Height 3 and MinWidth 2 stay because no trigger found
// later sets them.
TEST_F(MarkupStyle, TriggersThatHoldTogetherApplyInTheOrderTheyAreFound)
{
    // The base style's triggers first, then the style's own from the last to the first; of the
    // values they set, the trigger found later wins.
    auto trigger = [](std::initializer_list<std::pair<CXTPMarkupDependencyProperty*, int>> setters)
    {
        // All of them watch the same property for the same value, so one change turns them on
        // together and the order alone decides the result.
        CXTPMarkupTrigger* pTrigger =
            new CXTPMarkupTrigger(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
        for (auto [pProperty, nValue] : setters)
            pTrigger->AddSetter(IntSetter(pProperty, nValue));
        return pTrigger;
    };
    CXTPMarkupStyle* pBase = new CXTPMarkupStyle();
    pBase->AddTrigger(trigger({{FE::m_pWidthProperty, 30}, {FE::m_pHeightProperty, 3}}));
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    pStyle->SetValue(CXTPMarkupStyle::m_pBasedOnProperty, pBase);
    pStyle->AddTrigger(trigger({{FE::m_pWidthProperty, 10}}));
    pStyle->AddTrigger(trigger({{FE::m_pWidthProperty, 20}, {FE::m_pMinWidthProperty, 2}}));

    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);
    pProbe->ApplyStyle();
    pProbe->SetValue(CXTPMarkupInputElement::m_pIsMouseOverProperty, CXTPMarkupBool::CreateTrueValue());
    EXPECT_EQ(IntValue(pProbe, FE::m_pWidthProperty), 10) << "the style's first trigger, found last";
    EXPECT_EQ(IntValue(pProbe, FE::m_pMinWidthProperty), 2);
    EXPECT_EQ(IntValue(pProbe, FE::m_pHeightProperty), 3) << "the base's, where no other sets it";
    pProbe->Release();
}

// The run has no foreground of its own and inherits the link's. When the link's trigger changes
// that value, the run has to be told, with the old and the new brush, although nothing was set on
// the run itself.
TEST_F(MarkupStyle, AnInheritedValueATriggerSetsIsToldToTheElementsBelow)
{
    // A run that records the inherited changes it is told of.
    class CListeningRun : public CXTPMarkupRun
    {
    public:
        // Records first and then calls the base class, so that the run still reacts as an ordinary
        // one would.
        void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                               CXTPMarkupObject* pNewValue) override
        {
            // The filter comes before the casts because other properties hold values that are not
            // brushes. The casts also rely on both brushes being present, which holds here since
            // the link's style supplies a colour with the mouse over it or not.
            if (pProperty == CXTPMarkupTextElement::m_pForegroundProperty)
                m_arrColors.emplace_back(static_cast<CXTPMarkupBrush*>(pOldValue)->GetColor(),
                                         static_cast<CXTPMarkupBrush*>(pNewValue)->GetColor());
            CXTPMarkupRun::OnPropertyChanged(pProperty, pOldValue, pNewValue);
        }
        // Pairs of old and new colour, in the order the notices arrive.
        std::vector<std::pair<COLORREF, COLORREF>> m_arrColors;
    };
    CXTPMarkupHyperlink* pLink = Create<CXTPMarkupHyperlink>();
    CListeningRun* pRun = new CListeningRun();
    // The collection takes over the run, so releasing the link at the end releases it too; the
    // recorded colours have to be read before that.
    pLink->GetInlines()->Add(pRun);
    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseEnterEvent, pLink);
    pLink->OnMouseEnter(&args);
    pLink->OnMouseLeave(&args);
    // The link's style: blue, red while the mouse is over it.
    EXPECT_EQ(pRun->m_arrColors,
              (std::vector<std::pair<COLORREF, COLORREF>>{{0xFF0000, 0x0000FF}, {0x0000FF, 0xFF0000}}));
    pLink->Release();
}

// Each probe writes down its name as its style is applied. A parent comes after everything below
// it, and siblings keep their order, so the tree root(child(leaf), sibling) gives leaf, child,
// sibling, root.
TEST_F(MarkupStyle, StylesAreAppliedToEveryElementOfATreeChildrenFirst)
{
    std::vector<std::string> order;
    class COrderProbe : public CProbeElement
    {
    public:
        explicit COrderProbe(std::vector<std::string>* pOrder) : m_pOrder(pOrder) {}
        // The name is recorded before the base call, so the list shows the order in which the
        // calls begin.
        void ApplyStyle() override
        {
            m_pOrder->push_back(m_strName);
            CProbeElement::ApplyStyle();
        }
        // Points to the test's local list and does not own it. The list is declared before the
        // probes and outlives them, as the root is released before the test returns.
        std::vector<std::string>* m_pOrder;
    };
    COrderProbe* pRoot = new COrderProbe(&order);
    COrderProbe* pChild = new COrderProbe(&order);
    COrderProbe* pLeaf = new COrderProbe(&order);
    COrderProbe* pSibling = new COrderProbe(&order);
    pRoot->m_strName = "root";
    pChild->m_strName = "child";
    pLeaf->m_strName = "leaf";
    pSibling->m_strName = "sibling";
    pChild->AddChild(pLeaf);
    pRoot->AddChild(pChild);
    pRoot->AddChild(pSibling);
    pRoot->ApplyStyles();
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "child", "sibling", "root"}));
    pRoot->Release();
}

// Values an inline sets on itself as it is made (a bold span's weight, a line break's text, the run
// made for a text) are stored before anyone can see them. A program's type style still turns its
// triggers on by them, at once or after the build, and the span's children inherit them.
TEST_F(MarkupStyledDocument, ValuesSetAsAnInlineIsMadeStillTurnOnTypeStyleTriggersAndAreInherited)
{
    using TE = CXTPMarkupTextElement;
    // Returns a style with a single trigger and no setters, so a font size seen later proves that
    // the trigger is on. The caller passes the style's reference on to the type.
    auto styleWithTrigger = [](CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue, int nFontSize)
    {
        CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
        CXTPMarkupTrigger* pTrigger = new CXTPMarkupTrigger(pProperty, pValue);
        pTrigger->AddSetter(IntSetter(TE::m_pFontSizeProperty, nFontSize));
        pStyle->AddTrigger(pTrigger);
        return pStyle;
    };
    // The three types get different sizes, 30, 40 and 50, so each result below tells which type's
    // trigger produced it.
    CXTPMarkupBold::GetMarkupType()->SetTypeStyle(
        styleWithTrigger(TE::m_pFontWeightProperty, CXTPMarkupEnum::CreateValue(FW_BOLD), 30));
    CXTPMarkupRun::GetMarkupType()->SetTypeStyle(
        styleWithTrigger(CXTPMarkupRun::m_pTextProperty, CXTPMarkupString::CreateValue(L"hot"), 40));
    CXTPMarkupLineBreak::GetMarkupType()->SetTypeStyle(
        styleWithTrigger(CXTPMarkupRun::m_pTextProperty, CXTPMarkupString::CreateValue(L"\n"), 50));

    // Made alone, with no style applied yet: the constructor's value has turned the trigger on.
    CXTPMarkupBold* pBold = Create<CXTPMarkupBold>();
    // ApplyStyle has not been called. The bold weight was stored by the constructor, and the
    // trigger must still have been matched against it.
    EXPECT_EQ(IntValue(pBold, TE::m_pFontSizeProperty), 30);
    pBold->Release();

    // The bare text hot becomes a run of its own between the bold span and the line break, which
    // is why three inlines are expected.
    CXTPMarkupTextBlock* pText = ParseAs<CXTPMarkupTextBlock>("<TextBlock><Bold>a</Bold>hot<LineBreak/></TextBlock>");
    ASSERT_NE(pText, nullptr);
    CXTPMarkupInlineCollection* pInlines = pText->GetInlines();
    ASSERT_EQ(pInlines->GetCount(), 3);
    CXTPMarkupSpan* pSpan = MarkupDynamicCast<CXTPMarkupSpan>(pInlines->GetItem(0));
    ASSERT_NE(pSpan, nullptr);
    CXTPMarkupInline* pInner = pSpan->GetInlines()->GetItem(0);
    EXPECT_EQ(IntValue(pSpan, TE::m_pFontSizeProperty), 30);
    // The inner run's text is a, not hot, so its own type's trigger stays off. If it were on, the
    // size would be 40 instead of the span's 30.
    EXPECT_EQ(IntValue(pInner, TE::m_pFontSizeProperty), 30) << "inherited from the trigger's value";
    CXTPMarkupEnum* pWeight = MarkupDynamicCast<CXTPMarkupEnum>(pInner->GetValue(TE::m_pFontWeightProperty));
    ASSERT_NE(pWeight, nullptr);
    EXPECT_EQ((int)*pWeight, FW_BOLD) << "inherited from the span";
    EXPECT_EQ(IntValue(pInlines->GetItem(1), TE::m_pFontSizeProperty), 40);
    EXPECT_EQ(IntValue(pInlines->GetItem(2), TE::m_pFontSizeProperty), 50);
    // The cast relies on a line break being a kind of run whose text is a newline, which is also
    // the value its trigger watches.
    EXPECT_STREQ(static_cast<CXTPMarkupRun*>(pInlines->GetItem(2))->GetText(), L"\n");

    // The types are shared by the whole test program. Without these three calls, later tests with
    // bold text, runs or line breaks would get these font sizes.
    CXTPMarkupBold::GetMarkupType()->SetTypeStyle(nullptr);
    CXTPMarkupRun::GetMarkupType()->SetTypeStyle(nullptr);
    CXTPMarkupLineBreak::GetMarkupType()->SetTypeStyle(nullptr);
}

// A value set on a new element goes without notices only while nobody can hear them: a text block
// above, a style's trigger or a child that listens are told as by SetValue.
TEST_F(MarkupStyle, AValueOfANewElementIsStillNoticedByWhoeverCanHearIt)
{
    using TE = CXTPMarkupTextElement;
    // A text block above: its measure is invalidated.
    CXTPMarkupRun* pRun = Create<CXTPMarkupRun>();
    // The text block takes over the run, so pRun is not released here and may be pointed at
    // another run once the block has gone.
    CXTPMarkupTextBlock* pText = CreateTextBlock({pRun});
    Layout(pText);
    // An empty run gives a width of 0. Laying out now also leaves a finished measure behind, which
    // the new text has to make out of date.
    EXPECT_EQ(pText->GetDesiredSize().cx, 0);
    pRun->SetValueOfNewElement(CXTPMarkupRun::m_pTextProperty, CXTPMarkupString::CreateValue(L"abc"));
    Layout(pText);
    // A width above 0 means that the text block measured again; with the earlier result kept it
    // would still be 0.
    EXPECT_GT(pText->GetDesiredSize().cx, 0);
    pText->Release();

    // A style of the element's own, whose trigger holds by the value.
    CXTPMarkupStyle* pStyle = new CXTPMarkupStyle();
    CXTPMarkupTrigger* pTrigger =
        new CXTPMarkupTrigger(CXTPMarkupRun::m_pTextProperty, CXTPMarkupString::CreateValue(L"on"));
    pTrigger->AddSetter(IntSetter(TE::m_pFontSizeProperty, 30));
    pStyle->AddTrigger(pTrigger);
    pRun = Create<CXTPMarkupRun>();
    pRun->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);
    pRun->ApplyStyle();
    // The style is already applied at this point, so the trigger can come on only if this call
    // reports the change to it.
    pRun->SetValueOfNewElement(CXTPMarkupRun::m_pTextProperty, CXTPMarkupString::CreateValue(L"on"));
    EXPECT_EQ(IntValue(pRun, TE::m_pFontSizeProperty), 30);
    pRun->Release();

    // A child already in the span, whose style's trigger holds by the inherited value.
    pStyle = new CXTPMarkupStyle();
    pTrigger = new CXTPMarkupTrigger(TE::m_pFontWeightProperty, CXTPMarkupEnum::CreateValue(FW_BOLD));
    pTrigger->AddSetter(IntSetter(TE::m_pFontSizeProperty, 20));
    pStyle->AddTrigger(pTrigger);
    CXTPMarkupSpan* pSpan = Create<CXTPMarkupSpan>();
    pRun = Create<CXTPMarkupRun>();
    pRun->SetValue(CXTPMarkupInputElement::m_pStyleProperty, pStyle);
    pRun->ApplyStyle();
    pSpan->GetInlines()->Add(pRun);
    // Checked before the weight is set, so that the 20 below is known to come from the change and
    // not from adding the run to the span.
    EXPECT_EQ(IntValue(pRun, TE::m_pFontSizeProperty), -1);
    // The value goes on the span, while the trigger belongs to the run inside it. The notice has
    // to travel down to the child, whose inherited weight is now bold.
    pSpan->SetValueOfNewElement(TE::m_pFontWeightProperty, CXTPMarkupEnum::CreateValue(FW_BOLD));
    EXPECT_EQ(IntValue(pRun, TE::m_pFontSizeProperty), 20);
    pSpan->Release();
}
