// The element base: measure and arrange caching, visibility, rendering order and hit testing, routed
// events, the climb of invalidations to the host window, and handlers named in mark-up.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/values/XTPMarkupBool.h"
#include "toolkit/markup/controls/XTPMarkupButtonBase.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace mktest;

namespace
{

using MarkupElement = MarkupElementTest;

// Matches a whole log entry, name and size included, and says nothing about order or repeats.
// Tests that care about those compare the complete log instead.
BOOL Logged(const std::string& strEntry)
{
    return std::find(LayoutLog().begin(), LayoutLog().end(), strEntry) != LayoutLog().end();
}

} // namespace

TEST_F(MarkupElement, MeasuringTwiceInTheSameSpaceMeasuresOnceUnlessTheContextDependsOnTheDevice)
{
    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->m_szContent = CSize(10, 10);
    CXTPMarkupDrawingContext dc;
    pProbe->Measure(&dc, CSize(50, 50));
    pProbe->Measure(&dc, CSize(50, 50));
    // The second call asks for the same space, so the first result is kept and the content is not
    // measured again.
    EXPECT_EQ(pProbe->m_nMeasureCount, 1);
    pProbe->Measure(&dc, CSize(40, 50));
    EXPECT_EQ(pProbe->m_nMeasureCount, 2) << "another space";
    // Arranged in a rectangle, measured again: the same rectangle is arranged again.
    pProbe->Arrange(CRect(0, 0, 40, 50));
    // Third measure. It also makes the arrangement stale, so the Arrange below cannot be skipped
    // although its rectangle is the one used before.
    pProbe->Measure(&dc, CSize(30, 50));
    LayoutLog().clear();
    pProbe->Arrange(CRect(0, 0, 40, 50));
    // The whole log is compared: one arrange and no measure, so Arrange is content with a measure
    // made for 30 x 50 even though its rectangle is 40 x 50.
    EXPECT_EQ(LayoutLog(), std::vector<std::string>{"arrange probe 40x50"});
    pProbe->Measure(&dc, CSize(40, 50));
    // 40 x 50 was measured before, but only the latest space counts, and that was 30 x 50.
    EXPECT_EQ(pProbe->m_nMeasureCount, 4);

    CDeviceDependentContext ddc;
    pProbe->Measure(&ddc, CSize(40, 50));
    pProbe->Measure(&ddc, CSize(40, 50));
    // Both calls count, 4 + 2 = 6, although the space is the same each time and equals the one
    // measured last.
    EXPECT_EQ(pProbe->m_nMeasureCount, 6);
    pProbe->Measure(&dc, CSize(40, 50));
    // The context is an ordinary one again and the space unchanged, yet the kept result is not
    // used.
    EXPECT_EQ(pProbe->m_nMeasureCount, 7) << "a measure on such a context leaves the element dirty";
    pProbe->Release();
}

TEST_F(MarkupElement, ArrangingAnElementNeverMeasuredMeasuresItInTheRectanglesSizeFirst)
{
    CProbeElement* pProbe = Create<CProbeElement>();
    // No Measure call comes before this, so the element has to supply it from the rectangle: 35 -
    // 5 = 30 wide and 25 - 5 = 20 high.
    pProbe->Arrange(CRect(5, 5, 35, 25));
    EXPECT_EQ(LayoutLog(), (std::vector<std::string>{"measure probe 30x20", "arrange probe 30x20"}));
    EXPECT_EQ(pProbe->GetVisualOffset(), CPoint(5, 5));
    pProbe->Release();
}

TEST_F(MarkupElement, CollapsedTakesNoSpaceHiddenKeepsItsAndNeitherIsDrawnOrHit)
{
    CProbeElement* pRoot = Create<CProbeElement>();
    pRoot->m_strName = "root";
    // White behind all three children, so a white pixel in a child's box means that the root was
    // drawn there and the child was not.
    pRoot->m_clrFill = RGB(255, 255, 255);
    const struct
    {
        const char* lpszName;
        int nVisibility;
        CRect rc;
        COLORREF clr;
    } children[] = {{"visible", CXTPMarkupUIElement::visibilityVisible, CRect(0, 0, 10, 10), RGB(255, 0, 0)},
                    {"hidden", CXTPMarkupUIElement::visibilityHidden, CRect(10, 0, 20, 10), RGB(0, 255, 0)},
                    {"collapsed", CXTPMarkupUIElement::visibilityCollapsed, CRect(20, 0, 30, 10), RGB(0, 0, 255)}};
    CProbeElement* pChildren[3];
    for (int i = 0; i < 3; ++i)
    {
        pChildren[i] = Create<CProbeElement>();
        pChildren[i]->m_strName = children[i].lpszName;
        pChildren[i]->m_szContent = CSize(7, 5);
        pChildren[i]->m_clrFill = children[i].clr;
        pChildren[i]->SetValue(CXTPMarkupUIElement::m_pVisibilityProperty,
                               CXTPMarkupEnum::CreateValue(children[i].nVisibility));
        // The boxes lie side by side, 10 wide each, so one point in each is enough to tell the
        // children apart. The test releases only the root at the end, not the children handed over
        // here.
        pRoot->AddChild(pChildren[i], children[i].rc);
    }
    Layout(pRoot, CSize(30, 10), CRect(0, 0, 30, 10));
    EXPECT_EQ(pChildren[0]->GetDesiredSize(), CSize(7, 5));
    EXPECT_EQ(pChildren[1]->GetDesiredSize(), CSize(7, 5)) << "hidden keeps its space";
    EXPECT_EQ(pChildren[2]->GetDesiredSize(), CSize(0, 0));
    EXPECT_FALSE(Logged("measure collapsed 30x10"));
    EXPECT_FALSE(Logged("arrange collapsed 10x10"));

    tktest::MemoryDC mem(30, 10);
    {
        // The drawing context ends with the block, so the DC has its own state back when the
        // pixels are read.
        CXTPMarkupDrawingContext dc(mem.hdc());
        pRoot->Render(&dc);
    }
    EXPECT_EQ(mem.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(mem.Pixel(15, 5), RGB(255, 255, 255));
    EXPECT_EQ(mem.Pixel(25, 5), RGB(255, 255, 255));
    EXPECT_TRUE(Logged("render visible"));
    EXPECT_FALSE(Logged("render hidden"));
    EXPECT_FALSE(Logged("render collapsed"));

    EXPECT_EQ(pRoot->InputHitTest(CPoint(5, 5)), pChildren[0]);
    // A child that is not visible lets the hit fall through to the root behind it.
    EXPECT_EQ(pRoot->InputHitTest(CPoint(15, 5)), pRoot);
    EXPECT_EQ(pRoot->InputHitTest(CPoint(25, 5)), pRoot);
    // The right edge is exclusive: the root covers x from 0 to 29.
    EXPECT_EQ(pRoot->InputHitTest(CPoint(30, 5)), nullptr) << "outside everything";
    pRoot->Release();
}

TEST_F(MarkupElement, OfTwoOverlappingChildrenTheLaterIsDrawnOverAndHit)
{
    CProbeElement* pRoot = Create<CProbeElement>();
    CProbeElement* pFirst = Create<CProbeElement>();
    CProbeElement* pSecond = Create<CProbeElement>();
    pFirst->m_clrFill = RGB(255, 0, 0);
    pSecond->m_clrFill = RGB(0, 0, 255);
    // The two boxes share (10, 10, 20, 20). The points used below are (15, 15), inside both, and
    // (5, 5) and (25, 25), each inside one only.
    pRoot->AddChild(pFirst, CRect(0, 0, 20, 20));
    pRoot->AddChild(pSecond, CRect(10, 10, 30, 30));
    Layout(pRoot, CSize(30, 30), CRect(0, 0, 30, 30));

    // Hit testing has to prefer the child added last, because drawing runs in the order of adding
    // and leaves that child on top. If the two orders parted, a click would go to an element the
    // user cannot see.
    EXPECT_EQ(pRoot->InputHitTest(CPoint(15, 15)), pSecond);
    EXPECT_EQ(pRoot->InputHitTest(CPoint(5, 5)), pFirst);
    EXPECT_EQ(pRoot->InputHitTest(CPoint(25, 25)), pSecond);
    tktest::MemoryDC mem(30, 30);
    {
        CXTPMarkupDrawingContext dc(mem.hdc());
        pRoot->Render(&dc);
    }
    EXPECT_EQ(mem.Pixel(15, 15), RGB(0, 0, 255));
    EXPECT_EQ(mem.Pixel(5, 5), RGB(255, 0, 0));
    pRoot->Release();
}

TEST_F(MarkupElement, AChildOutsideItsParentsBoxWidensTheParentsBoundsAndIsStillDrawnAndHit)
{
    CProbeElement* pRoot = Create<CProbeElement>();
    CProbeElement* pChild = Create<CProbeElement>();
    pRoot->m_szContent = CSize(10, 10);
    pRoot->m_clrFill = RGB(255, 0, 0);
    pChild->m_clrFill = RGB(0, 0, 255);
    // The child starts at (20, 20), wholly outside the root's 10 x 10 box, with a gap between the
    // two.
    pRoot->AddChild(pChild, CRect(20, 20, 30, 30));
    Layout(pRoot, CSize(10, 10), CRect(0, 0, 10, 10));
    EXPECT_EQ(pRoot->GetRenderSize(), CSize(10, 10));
    // The union of the root's own (0, 0, 10, 10) and the child's (20, 20, 30, 30). The render size
    // above stays 10 x 10, so an overhanging child widens the bounds and not the box.
    EXPECT_EQ(pRoot->GetBounds(), CRect(0, 0, 30, 30)) << "the child's box, moved by its offset";

    EXPECT_EQ(pRoot->InputHitTest(CPoint(25, 25)), pChild);
    // Being within the bounds only lets the search go on. A hit still needs the box of an element,
    // and (15, 15) lies in the gap between the two.
    EXPECT_EQ(pRoot->InputHitTest(CPoint(15, 15)), nullptr) << "within the bounds but in nobody's box";
    tktest::MemoryDC mem(40, 40, RGB(255, 255, 255));
    {
        CXTPMarkupDrawingContext dc(mem.hdc());
        pRoot->Render(&dc);
    }
    EXPECT_EQ(mem.Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(mem.Pixel(25, 25), RGB(0, 0, 255));
    EXPECT_EQ(mem.Pixel(15, 15), RGB(255, 255, 255));
    pRoot->Release();
}

TEST_F(MarkupElement, AKeyboardFocusedElementDrawsItsFocusVisualAfterItsChildren)
{
    CProbeElement* pRoot = Create<CProbeElement>();
    CProbeElement* pChild = Create<CProbeElement>();
    pRoot->m_strName = "root";
    pChild->m_strName = "child";
    pRoot->AddChild(pChild);
    Layout(pRoot, CSize(10, 10), CRect(0, 0, 10, 10));
    tktest::MemoryDC mem(10, 10);
    // Returns a copy of the log, so the next call can clear the shared log without touching a
    // result already taken.
    auto render = [&]()
    {
        LayoutLog().clear();
        CXTPMarkupDrawingContext dc(mem.hdc());
        pRoot->Render(&dc);
        return LayoutLog();
    };
    EXPECT_EQ(render(), (std::vector<std::string>{"render root", "render child"}));
    // The property is set directly: the focus visual depends on its value alone, and no window or
    // real keyboard focus is needed.
    pRoot->SetValue(CXTPMarkupInputElement::m_pIsKeyboardFocusedProperty, CXTPMarkupBool::CreateTrueValue());
    // The focus entry comes after the child's, so a child filling the whole root cannot paint over
    // the focus visual.
    EXPECT_EQ(render(), (std::vector<std::string>{"render root", "render child", "focus root"}));
    pRoot->Release();
}

TEST_F(MarkupElement, BubblingEventsClimbUntilHandledThenReachTheContextAndDirectOnesStayPut)
{
    CProbeElement* pRoot = Create<CProbeElement>();
    CProbeElement* pChild = Create<CProbeElement>();
    CProbeElement* pLeaf = Create<CProbeElement>();
    pRoot->m_strName = "root";
    pChild->m_strName = "child";
    pLeaf->m_strName = "leaf";
    pChild->AddChild(pLeaf);
    pRoot->AddChild(pChild);

    std::vector<std::string> seen;
    // Read by the delegates at the moment they run, so changing it between two events changes
    // handlers that are already attached.
    BOOL bHandleAtLeaf = FALSE;
    auto handler = [&](const std::string& strWho)
    {
        // strWho is captured by value because the parameter is gone by the time the delegate runs.
        // The list and the flag are captured by reference and outlive the events raised here.
        CXTPMarkupDelegate* pDelegate = new CFunctionDelegate(
            [&, strWho](CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs)
            {
                const CProbeElement* pProbe = static_cast<const CProbeElement*>(pSender);
                // Each entry holds the handler's label, the sender and the source. The sender
                // changes as the event climbs, while the source stays the element it started from.
                // Both casts rely on probes being the only senders and sources here.
                seen.push_back(strWho + " as " + pProbe->m_strName + " from " +
                               static_cast<CProbeElement*>(pArgs->GetSource())->m_strName);
                if (strWho == "leaf" && bHandleAtLeaf)
                    pArgs->SetHandled();
            });
        return pDelegate;
    };
    CXTPMarkupRoutedEvent* pClick = CXTPMarkupButtonBase::m_pClickEvent;
    CXTPMarkupRoutedEvent* pEnter = CXTPMarkupInputElement::m_pMouseEnterEvent;
    // The first entry spells out its pair type so that the list's type can be deduced; the other
    // two convert to it.
    for (auto [pElement, lpszName] : {std::pair{(CProbeElement*)pLeaf, "leaf"}, {pChild, "child"}, {pRoot, "root"}})
    {
        for (CXTPMarkupRoutedEvent* pEvent : {pClick, pEnter})
        {
            CXTPMarkupDelegate* pDelegate = handler(lpszName);
            pElement->AddHandler(pEvent, pDelegate);
            // The element keeps the delegate alive from here on: it is still called long after
            // this reference is given up.
            pDelegate->Release();
        }
    }
    CXTPMarkupDelegate* pContextHandler = handler("context");
    m_pContext->AddHandler(pClick, pContextHandler);
    // The context listens to the direct event too, so one that wrongly got that far would show up
    // in the list.
    m_pContext->AddHandler(pEnter, pContextHandler);
    pContextHandler->Release();

    CXTPMarkupRoutedEventArgs click(pClick, pLeaf);
    pLeaf->RaiseEvent(&click);
    // The context comes last, after the root, and its sender is the leaf where the event was
    // raised, not the root it left last.
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf as leaf from leaf", "child as child from leaf",
                                              "root as root from leaf", "context as leaf from leaf"}));

    seen.clear();
    bHandleAtLeaf = TRUE;
    CXTPMarkupRoutedEventArgs handled(pClick, pLeaf);
    pLeaf->RaiseEvent(&handled);
    // The leaf's own handler still runs, but once it has marked the event, neither the ancestors
    // nor the context are called.
    EXPECT_EQ(seen, std::vector<std::string>{"leaf as leaf from leaf"}) << "handled at its source";

    seen.clear();
    bHandleAtLeaf = FALSE;
    // Raised on the middle element, so a step up to the root or down to the leaf would both be
    // noticed.
    CXTPMarkupRoutedEventArgs enter(pEnter, pChild);
    pChild->RaiseEvent(&enter);
    EXPECT_EQ(seen, std::vector<std::string>{"child as child from child"}) << "a direct event";
    pRoot->Release();
}

TEST_F(MarkupElement, AChangedSizeClimbsToTheRootAndRepaintsTheWindowAnUnchangedOneOnlyTheElement)
{
    UseOwnerWindow(200, 100);
    CProbeElement* pRoot = Create<CProbeElement>();
    CProbeElement* pChild = Create<CProbeElement>();
    pRoot->m_strName = "root";
    pChild->m_strName = "child";
    // Makes the root's size depend on the child's, so that a growing child matters to its parent.
    pRoot->m_bSizeToChildren = TRUE;
    pChild->m_szContent = CSize(20, 10);
    pRoot->AddChild(pChild, CRect(10, 10, 60, 40));
    Layout(pRoot, CSize(200, 100));
    // Nothing is waiting to be painted after the layout, so the update rectangles below come from
    // the invalidations alone.
    EXPECT_EQ(TakeUpdateRect(), CRect());

    LayoutLog().clear();
    pChild->InvalidateMeasure();
    // The child is measured again in the space it had last, 60 - 10 = 50 by 40 - 10 = 30. It still
    // wants 20 x 10, so the climb ends there and the root does not appear in the log.
    EXPECT_EQ(LayoutLog(), (std::vector<std::string>{"measure child 50x30", "arrange child 50x30"}));
    EXPECT_EQ(TakeUpdateRect(), CRect(10, 10, 60, 40)) << "the element alone";

    LayoutLog().clear();
    // The wanted width goes from 20 to 25. Measuring the child finds a size other than before, and
    // that difference sends the invalidation on to the parent.
    pChild->m_szContent = CSize(25, 10);
    pChild->InvalidateMeasure();
    EXPECT_TRUE(Logged("measure root 200x100")) << "the parent measures again";
    EXPECT_EQ(TakeUpdateRect(), CRect(0, 0, 200, 100)) << "the whole window";
    pRoot->Release();
}

TEST_F(MarkupElement, AMarginMeasuresAgainAndAnAlignmentOnlyArrangesAgain)
{
    CProbeElement* pRoot = Create<CProbeElement>();
    pRoot->m_strName = "root";
    pRoot->m_szContent = CSize(50, 50);
    CProbeElement* pProbe = Create<CProbeElement>();
    pProbe->m_szContent = CSize(10, 10);
    pRoot->AddChild(pProbe);
    // Before the first layout a change lays nothing out.
    pProbe->SetValue(CXTPMarkupFrameworkElement::m_pVerticalAlignmentProperty,
                     CXTPMarkupEnum::CreateValue(CXTPMarkupFrameworkElement::verticalStretch));
    EXPECT_TRUE(LayoutLog().empty());
    Layout(pRoot, CSize(50, 50), CRect(0, 0, 50, 50));

    LayoutLog().clear();
    pProbe->SetValue(CXTPMarkupFrameworkElement::m_pMarginProperty, new CXTPMarkupThickness(5));
    // The margin takes 5 from each side, 50 - 10 = 40. Single entries are looked up because a
    // changed margin may bring the parent's own layout into the log as well.
    EXPECT_TRUE(Logged("measure probe 40x40"));
    EXPECT_TRUE(Logged("arrange probe 40x40"));
    EXPECT_EQ(pProbe->GetVisualOffset(), CPoint(5, 5));

    LayoutLog().clear();
    pProbe->SetValue(CXTPMarkupFrameworkElement::m_pHorizontalAlignmentProperty,
                     CXTPMarkupEnum::CreateValue(CXTPMarkupFrameworkElement::horizontalRight));
    // The log holds nothing else, so no measure took place. The width falls to the content's 10,
    // while the height keeps the stretched 40.
    EXPECT_EQ(LayoutLog(), std::vector<std::string>{"arrange probe 10x40"});
    // The left margin plus the free width: 5 + (40 - 10) = 35.
    EXPECT_EQ(pProbe->GetVisualOffset(), CPoint(35, 5));
    pRoot->Release();
}

TEST_F(MarkupElement, LayingATreeOutTwiceGivesTheSameRectangles)
{
    CProbeElement* pRoot = Create<CProbeElement>();
    pRoot->m_bSizeToChildren = TRUE;
    CProbeElement* pChild = Create<CProbeElement>();
    pChild->m_szContent = CSize(30, 12);
    pChild->SetValue(CXTPMarkupFrameworkElement::m_pMarginProperty, new CXTPMarkupThickness(1, 2, 3, 4));
    pChild->SetValue(CXTPMarkupFrameworkElement::m_pHorizontalAlignmentProperty,
                     CXTPMarkupEnum::CreateValue(CXTPMarkupFrameworkElement::horizontalCenter));
    CXTPMarkupTextBlock* pText = CreateTextBlock(L"Hello there");
    pText->SetValue(CXTPMarkupTextBlock::m_pTextWrappingProperty, CXTPMarkupEnum::CreateValue(1));
    pRoot->AddChild(pChild);
    pRoot->AddChild(pText, CRect(0, 20, 50, 60));

    // Takes two rectangles per element, its place and then its bounds, in the order root, child,
    // text, followed by the parts of each text line. Index 2 is therefore the child's place.
    auto snapshot = [&]()
    {
        std::vector<CRect> rects;
        // The casts give the list a single element type, which its deduction needs.
        for (CXTPMarkupUIElement* p :
             {(CXTPMarkupUIElement*)pRoot, (CXTPMarkupUIElement*)pChild, (CXTPMarkupUIElement*)pText})
        {
            rects.push_back(CRect(p->GetVisualOffset(), p->GetRenderSize()));
            rects.push_back(p->GetBounds());
        }
        for (const auto& pLine : pText->GetLines())
            for (const auto& pPart : pLine->arrParts)
                rects.push_back(pPart->GetRect());
        return rects;
    };
    Layout(pRoot, CSize(60, 80), CRect(0, 0, 60, 80));
    const std::vector<CRect> first = snapshot();
    // Everything measured again from scratch.
    CDeviceDependentContext ddc;
    // With an ordinary context the unchanged 60 x 80 would be answered by the kept result, and the
    // comparison below would prove nothing.
    pRoot->Measure(&ddc, CSize(60, 80));
    pRoot->Arrange(CRect(0, 0, 60, 80));
    EXPECT_EQ(snapshot(), first);
    // Margins 1 and 3 leave 60 - 4 = 56 across, so the 30 wide child starts at 1 + (56 - 30) / 2 =
    // 14. Down, margins 2 and 4 leave 2 to 76.
    EXPECT_EQ(first[2], CRect(14, 2, 44, 76)) << "centred across, stretched down";
    pRoot->Release();
}

TEST_F(MarkupElement, AHandlerNamedInMarkUpMustBeADelegateTheContextKnows)
{
    CXTPMarkupHyperlink* pLink = Create<CXTPMarkupHyperlink>();
    // A routed event is also a dependency property, so mark-up sets a handler the way it sets a
    // value, with the handler's name as the string.
    CXTPMarkupDependencyProperty* pClick = CXTPMarkupHyperlink::m_pClickEvent;
    // The name is looked up when the property is set, not when the event fires, so an unknown
    // handler already fails while the mark-up is being built.
    EXPECT_EQ(BuilderError([&] { pLink->SetPropertyObject(nullptr, pClick, new CXTPMarkupString(L"OnOk")); }),
              "'OnOk' delegate not found");

    int nCalls = 0;
    // Counts 1 for a call with the link as sender and 100 for any other, so a total of 1 proves
    // both a single call and the right sender.
    CXTPMarkupDelegate* pDelegate = new CFunctionDelegate([&](CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs*)
                                                          { nCalls += pSender == pLink ? 1 : 100; });
    m_pContext->SetDelegate(L"OnOk", pDelegate);
    // The context keeps the delegate: it is found by name and called after this release.
    pDelegate->Release();
    EXPECT_EQ(m_pContext->LookupDelegate(L"onok"), nullptr) << "names are case-sensitive";
    // The same call as before now raises no builder error, which reads as an empty string. Only
    // the registration in between has changed.
    EXPECT_EQ(BuilderError([&] { pLink->SetPropertyObject(nullptr, pClick, new CXTPMarkupString(L"OnOk")); }), "");
    pLink->OnClick();
    EXPECT_EQ(nCalls, 1);
    pLink->Release();

    // Made with new instead of Create, so the link belongs to no context and there is nowhere to
    // look a name up. This error differs from the one for an unknown name.
    CXTPMarkupHyperlink* pOrphan = new CXTPMarkupHyperlink();
    EXPECT_EQ(BuilderError([&] { pOrphan->SetPropertyObject(nullptr, pClick, new CXTPMarkupString(L"OnOk")); }),
              "Markup Context is NULL");
    pOrphan->Release();

    // The lost-capture event keeps the one name mark-up has for it.
    EXPECT_EQ(CXTPMarkupDependencyProperty::FindProperty(CXTPMarkupTextBlock::GetMarkupType(), L"pLostMouseCapture"),
              CXTPMarkupInputElement::m_pLostMouseCaptureEvent);
    EXPECT_TRUE(CXTPMarkupInputElement::m_pLostMouseCaptureEvent->IsEvent());
    EXPECT_EQ(CXTPMarkupInputElement::m_pLostMouseCaptureEvent->GetIndex(), -1) << "events hold no value";
    EXPECT_FALSE(CXTPMarkupInputElement::m_pLostMouseCaptureEvent->IsBubbling());
    EXPECT_TRUE(CXTPMarkupHyperlink::m_pClickEvent->IsBubbling());
}

TEST_F(MarkupElement, TheCursorPropertyNamesTheSystemCursorTheElementAsksFor)
{
    CProbeElement* pProbe = Create<CProbeElement>();
    CXTPMarkupQueryCursorEventArgs args(nullptr, pProbe);
    pProbe->OnQueryCursor(&args);
    EXPECT_FALSE(args.IsHandled()) << "no cursor of its own";
    pProbe->SetValue(CXTPMarkupInputElement::m_pCursorProperty, new CXTPMarkupInt(32515));
    // The arguments can be used again because the first query left them unhandled.
    pProbe->OnQueryCursor(&args);
    EXPECT_TRUE(args.IsHandled());
    // With a NULL instance LoadCursorA hands out the shared system cursor, so comparing handles
    // works and there is nothing to destroy.
    EXPECT_EQ(args.m_hCursor, ::LoadCursorA(NULL, MAKEINTRESOURCEA(32515)));
    // Without this, two failed loads would compare equal as null and the check above would pass.
    EXPECT_NE(args.m_hCursor, nullptr);
    pProbe->Release();
}

TEST_F(MarkupElement, AMousePositionIsSeenInEachElementsOwnCoordinates)
{
    CProbeElement* pRoot = Create<CProbeElement>();
    CProbeElement* pChild = Create<CProbeElement>();
    CProbeElement* pLeaf = Create<CProbeElement>();
    // A child's rectangle is given in its parent's coordinates, so the leaf lies at (10 + 5, 20 +
    // 5) = (15, 25) as seen from the root.
    pChild->AddChild(pLeaf, CRect(5, 5, 20, 20));
    pRoot->AddChild(pChild, CRect(10, 20, 60, 60));
    Layout(pRoot, CSize(100, 100), CRect(0, 0, 100, 100));
    CXTPMarkupMouseEventArgs args(CXTPMarkupInputElement::m_pMouseMoveEvent, pLeaf);
    // Given in the root's coordinates. GetPosition takes off the offsets down to the element asked
    // about: (25 - 15, 35 - 25) = (10, 10) for the leaf and (25 - 10, 35 - 20) = (15, 15) for the
    // child.
    args.m_point = CPoint(25, 35);
    EXPECT_EQ(args.GetPosition(pLeaf), CPoint(10, 10));
    EXPECT_EQ(args.GetPosition(pChild), CPoint(15, 15));
    EXPECT_EQ(args.GetPosition(pRoot), CPoint(25, 35));
    EXPECT_EQ(pRoot->InputHitTest(args.m_point), pLeaf);
    pRoot->Release();
}
