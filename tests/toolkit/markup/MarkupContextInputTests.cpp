// The context on its owner window: mouse moves, leaves, clicks, the cursor and the capture, driven
// with synthetic input on the virtual clock and read back from the platform (the update region, the
// capture, the cursor); keyboard messages; and the entry functions, with null arguments as well.
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "toolkit/markup/XTPMarkupEntry.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/Pixels.h"
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/controls/XTPMarkupHyperlink.h"
#include "toolkit/markup/text/XTPMarkupInline.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/panels/XTPMarkupBorder.h"
#include "toolkit/markup/panels/XTPMarkupPage.h"
#include "toolkit/markup/panels/XTPMarkupPanel.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mktest;
namespace input = plat::input;

namespace
{

class MarkupContextInput;
// How the static HostProc reaches the running fixture. It is set only after the window and its
// context exist, so messages sent during creation go to DefWindowProc. TearDown clears it after
// destroying the window, so that WM_DESTROY still reaches the context.
MarkupContextInput* g_pHost = nullptr;

// The owner window hands every message to the context for the fixture's root, as a host does.
class MarkupContextInput : public MarkupElementTest
{
protected:
    void SetUp() override
    {
        MarkupElementTest::SetUp();
        plat::Clock::UseVirtual(100000);
        // Turns a reported deadlock into an exception, so the test fails with the report as its
        // message.
        plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
        // Parks the pointer outside the 200 x 100 window at the origin, so no test starts with the
        // mouse over an element.
        input::MoveMouse(1000, 700);
        static const char kClass[] = "MarkupContextInputHost";
        WNDCLASSA wc = {};
        // The fixture is set up anew for each test, but a window class stays registered for the
        // whole process, so it is registered only the first time.
        if (!::GetClassInfo(NULL, kClass, &wc))
        {
            wc.lpfnWndProc = &HostProc;
            wc.lpszClassName = kClass;
            ::RegisterClass(&wc);
        }
        m_hOwner = ::CreateWindowEx(0, kClass, "", WS_POPUP, 0, 0, 200, 100, NULL, NULL, NULL, nullptr);
        ::ShowWindow(m_hOwner, SW_SHOWNA);
        // The base fixture's context is replaced by one bound to this window. Without an owner
        // window the context handles no mouse messages.
        m_pContext->Release();
        m_pContext = XTPMarkupCreateContext(m_hOwner);
        g_pHost = this;
        plat::PumpMessages();
    }
    void TearDown() override
    {
        // WM_DESTROY lets go of the element under the mouse, as in a host.
        ::DestroyWindow(m_hOwner);
        m_hOwner = NULL;
        g_pHost = nullptr;
        // Released after the window is destroyed, since HostProc needs the root to pass WM_DESTROY
        // on to the context.
        XTPMarkupReleaseElement(m_pRoot);
        plat::SetDeadlockHandler(nullptr);
        MarkupElementTest::TearDown();
    }

    static LRESULT CALLBACK HostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = 0;
        if (message == WM_PAINT && g_pHost)
        {
            // What was invalidated, before painting validates it.
            RECT rc;
            if (::GetUpdateRect(hWnd, &rc, FALSE))
                g_pHost->m_rcPainted.UnionRect(g_pHost->m_rcPainted, &rc);
        }
        // Without a root the context is skipped altogether. When OnWndMsg returns FALSE the
        // message goes on to DefWindowProc, as in a window without markup.
        if (g_pHost && g_pHost->m_pRoot &&
            g_pHost->m_pContext->OnWndMsg(g_pHost->m_pRoot, message, wParam, lParam, &lResult))
        {
            return lResult;
        }
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }

    // The text's root, laid out in rc and drawn once (off screen), with nothing left to repaint.
    CXTPMarkupUIElement* Show(const char* lpszMarkup, CRect rc = CRect(10, 20, 110, 60))
    {
        // Releasing also nulls m_pRoot, so HostProc passes nothing to the context until the new
        // root has been parsed.
        XTPMarkupReleaseElement(m_pRoot);
        m_pRoot = XTPMarkupParseText(m_pContext, lpszMarkup);
        EXPECT_NE(m_pRoot, nullptr) << m_pContext->GetLastParseError();
        if (!m_pRoot)
            return nullptr;
        // Rendering is what lays the tree out in rc. Hit tests in the window depend on those
        // positions, although the drawing itself goes to a throwaway DC.
        tktest::MemoryDC dc(200, 100);
        XTPMarkupRenderElement(m_pRoot, dc.hdc(), &rc);
        // Pending paints are run first and their rectangles then thrown away, so the next
        // TakeRepainted reports only what the test itself causes.
        plat::PumpMessages();
        TakeRepainted();
        return m_pRoot;
    }
    void MoveTo(int x, int y)
    {
        input::MoveMouse(x, y);
        plat::PumpMessages();
    }

    // A handler that notes "<event> <tag>" of the element it was added to.
    void Note(CXTPMarkupInputElement* pElement, CXTPMarkupRoutedEvent* pEvent, std::string strName)
    {
        // Tells just two events apart: whatever is not the leave event is noted as "enter".
        // AddHandler keeps its own reference to the delegate, so the one from new is given up
        // right after.
        CFunctionDelegate* pDelegate = new CFunctionDelegate(
            [this, strName](CXTPMarkupObject*, CXTPMarkupRoutedEventArgs* pArgs)
            {
                m_arrNotes.push_back(
                    (pArgs->GetEvent() == CXTPMarkupInputElement::m_pMouseLeaveEvent ? "leave " : "enter ") + strName);
            });
        pElement->AddHandler(pEvent, pDelegate);
        pDelegate->Release();
    }

    CXTPMarkupTextBlock* TextBlock() const { return static_cast<CXTPMarkupTextBlock*>(m_pRoot); }
    // Expects markup with exactly one piece of text before the link: item 0 is the run "abc", item
    // 1 the hyperlink. The casts are unchecked.
    CXTPMarkupHyperlink* Link() const
    {
        return static_cast<CXTPMarkupHyperlink*>(TextBlock()->GetInlines()->GetItem(1));
    }

    // What was repainted, and is still to repaint, since the last call.
    CRect TakeRepainted()
    {
        CRect rc = TakeUpdateRect();
        rc.UnionRect(rc, m_rcPainted);
        m_rcPainted.SetRectEmpty();
        return rc;
    }

    CXTPMarkupUIElement* m_pRoot = nullptr;
    std::vector<std::string> m_arrNotes;
    // The union of the update rectangles HostProc saw in WM_PAINT, in client coordinates. Painting
    // validates the region, so without this record a repaint that had already run would go
    // unnoticed.
    CRect m_rcPainted;
};

// With the default rectangle of Show the text starts at x 10. At 8 pixels a character, "abc" ends
// at 10 + 24 = 34 and "link" at 34 + 32 = 66.
const char kLinkText[] = "<TextBlock>abc<Hyperlink>link</Hyperlink></TextBlock>";
// "abc" is 24 pixels wide: the link's text spans x 34 to 66 and y 20 to 36 in the window.
const CPoint kOnLink(40, 28);

} // namespace

// Each TakeRepainted empties the record, so the second rectangle comes from the leave alone and
// not from the hover before it.
TEST_F(MarkupContextInput, AHyperlinkTurnsRedUnderTheMouseAndRepaintsItsTextBlock)
{
    Show(kLinkText);
    EXPECT_EQ(vextest::Color(Link()->GetForeground()->GetColor()), vextest::Color(RGB(0, 0, 255)));

    MoveTo(kOnLink.x, kOnLink.y);
    EXPECT_EQ(vextest::Color(Link()->GetForeground()->GetColor()), vextest::Color(RGB(255, 0, 0)));
    EXPECT_EQ(TakeRepainted(), CRect(10, 20, 110, 60)) << "the text block's rectangle in the window";

    // Out of the window: the platform tells of the leave the context asked it to track.
    MoveTo(500, 500);
    EXPECT_EQ(m_pContext->GetHotElement(), nullptr);
    EXPECT_EQ(vextest::Color(Link()->GetForeground()->GetColor()), vextest::Color(RGB(0, 0, 255)));
    EXPECT_EQ(TakeRepainted(), CRect(10, 20, 110, 60));
}

TEST_F(MarkupContextInput, AClickOnAHyperlinkRaisesItsClickOnce)
{
    int nClicks = 0;
    CXTPMarkupObject* pSender = nullptr;
    CFunctionDelegate* pDelegate = new CFunctionDelegate(
        [&](CXTPMarkupObject* pObject, CXTPMarkupRoutedEventArgs*)
        {
            ++nClicks;
            pSender = pObject;
        });
    // The markup names its handler as a string, and the context's delegates connect that name to
    // the lambda.
    m_pContext->SetDelegate(L"OnOk", pDelegate);
    pDelegate->Release();
    Show("<TextBlock>abc<Hyperlink Click=\"OnOk\">link</Hyperlink></TextBlock>");

    input::Click(kOnLink.x, kOnLink.y);
    plat::PumpMessages();
    EXPECT_EQ(nClicks, 1);
    // The sender is the hyperlink, although the element directly under the mouse is the run inside
    // it.
    EXPECT_EQ(pSender, Link());

    // A release without a press on the link is no click.
    MoveTo(90, 50);
    // (90, 50) is inside the text block but right of the link, which ends at x 66. The button goes
    // down there and comes up over the link, so the count must stay at 1.
    input::Press();
    MoveTo(kOnLink.x, kOnLink.y);
    input::Release();
    plat::PumpMessages();
    EXPECT_EQ(nClicks, 1);
}

// Enter and leave are raised from the innermost element outwards. An element that is an ancestor
// of both the old and the new hot element is not told anything: going from the run to the text
// block, the text block never stopped being under the mouse.
TEST_F(MarkupContextInput, LeavingALinkForItsTextBlockTellsTheLinkAndItsRunOnly)
{
    Show(kLinkText);
    CXTPMarkupInline* pRun = Link()->GetInlines()->GetItem(0);
    for (auto* pEvent : {CXTPMarkupInputElement::m_pMouseLeaveEvent, CXTPMarkupInputElement::m_pMouseEnterEvent})
    {
        Note(pRun, pEvent, "Run");
        Note(Link(), pEvent, "Hyperlink");
        Note(TextBlock(), pEvent, "TextBlock");
    }
    MoveTo(kOnLink.x, kOnLink.y);
    EXPECT_EQ(m_pContext->GetHotElement(), pRun) << "the text block answers with the run inside the link";
    EXPECT_EQ(m_arrNotes, (std::vector<std::string>{"enter Run", "enter Hyperlink", "enter TextBlock"}));

    m_arrNotes.clear();
    MoveTo(90, 50);
    EXPECT_EQ(m_pContext->GetHotElement(), TextBlock());
    EXPECT_EQ(m_arrNotes, (std::vector<std::string>{"leave Run", "leave Hyperlink"}));

    // Back on the link, the cursor is the hand.
    MoveTo(kOnLink.x, kOnLink.y);
    ::SetCursor(NULL);
    // The cursor was cleared just before, so the hand found afterwards can only have been set by
    // this message.
    EXPECT_EQ(::SendMessage(m_hOwner, WM_SETCURSOR, (WPARAM)m_hOwner, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(NULL, MAKEINTRESOURCEA(32649)));
    // Guards the comparison above, which would also hold if loading the cursor had failed and both
    // sides were null.
    EXPECT_NE(::GetCursor(), (HCURSOR)NULL);
}

TEST_F(MarkupContextInput, TheCursorPropertySetsTheSystemCursor)
{
    const struct
    {
        const char* lpszName;
        WORD nId;
    } cases[] = {{"Cross", 32515}, {"UpArrow", 32516}, {"AppStarting", 32650}, {"IBeam", 32513}};
    for (const auto& c : cases)
    {
        Show((std::string("<TextBlock Cursor=\"") + c.lpszName + "\">x</TextBlock>").c_str());
        MoveTo(50, 30);
        ::SetCursor(NULL);
        EXPECT_EQ(::SendMessage(m_hOwner, WM_SETCURSOR, (WPARAM)m_hOwner, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)), TRUE)
            << c.lpszName;
        EXPECT_EQ(::GetCursor(), ::LoadCursorA(NULL, MAKEINTRESOURCEA(c.nId))) << c.lpszName;
        EXPECT_NE(::GetCursor(), (HCURSOR)NULL) << c.lpszName;
        // Leaves the window so that the next case starts with no hot element.
        MoveTo(500, 500);
    }
    // Without a Cursor the window's own handling goes on.
    Show("<TextBlock>x</TextBlock>");
    MoveTo(50, 30);
    // A value the context would hardly write by itself: finding 7 again shows that the result was
    // not touched. The context is called directly because through SendMessage the window's default
    // handling would supply an answer.
    LRESULT lResult = 7;
    EXPECT_FALSE(m_pContext->OnWndMsg(m_pRoot, WM_SETCURSOR, (WPARAM)m_hOwner, MAKELPARAM(HTCLIENT, 0), &lResult));
    EXPECT_EQ(lResult, 7);
}

// Capture narrows the hit test to the captured element. Outside the link the hot element is null,
// not the text block that lies there, and the link loses its hover colour. Back inside, at x 48,
// the link itself is hot, where without capture it would be the run.
TEST_F(MarkupContextInput, WhileAnElementHoldsTheMouseNothingOutsideItIsUnderIt)
{
    Show(kLinkText);
    MoveTo(kOnLink.x, kOnLink.y);
    Link()->CaptureMouse();
    EXPECT_EQ(::GetCapture(), m_hOwner);

    MoveTo(90, 50); // the text block, outside the link
    EXPECT_EQ(m_pContext->GetHotElement(), nullptr);
    EXPECT_EQ(vextest::Color(Link()->GetForeground()->GetColor()), vextest::Color(RGB(0, 0, 255)));
    MoveTo(kOnLink.x + 8, kOnLink.y); // inside it again: the captured element itself
    EXPECT_EQ(m_pContext->GetHotElement(), Link());

    // The window losing the capture takes it from the element.
    ::ReleaseCapture();
    plat::PumpMessages();
    EXPECT_EQ(m_pContext->GetMouseCapture(), nullptr);
}

TEST_F(MarkupContextInput, ASecondRootIsIgnoredUntilTheMouseLeaves)
{
    Show("<TextBlock>first</TextBlock>", CRect(0, 0, 100, 50));
    CXTPMarkupUIElement* pSecond = XTPMarkupParseText(m_pContext, "<TextBlock>second</TextBlock>");
    ASSERT_NE(pSecond, nullptr);
    // The second tree gets its place by Arrange alone. The two roots lie side by side, 0 to 100
    // and 100 to 200, in one window and one context.
    pSecond->Arrange(CRect(100, 0, 200, 50));
    CXTPMarkupUIElement* pFirst = m_pRoot;
    // HostProc now passes nothing on, so real window messages cannot disturb the calls below. The
    // test has taken over the ownership too and must release both roots itself.
    m_pRoot = nullptr; // driven here, not by the window

    LRESULT lResult = 0;
    // Beside their texts, each text block is itself under the mouse.
    m_pContext->OnWndMsg(pFirst, WM_MOUSEMOVE, 0, MAKELPARAM(60, 10), &lResult);
    // "first" ends at 5 * 8 = 40 and "second" at 100 + 6 * 8 = 148, so x 60 and x 160 miss the
    // text and hit the blocks.
    EXPECT_EQ(m_pContext->GetHotElement(), pFirst);
    EXPECT_FALSE(m_pContext->OnWndMsg(pSecond, WM_MOUSEMOVE, 0, MAKELPARAM(160, 10), &lResult));
    EXPECT_EQ(m_pContext->GetHotElement(), pFirst) << "ignored";

    m_pContext->OnWndMsg(pFirst, WM_MOUSELEAVE, 0, 0, &lResult);
    EXPECT_EQ(m_pContext->GetHotElement(), nullptr);
    m_pContext->OnWndMsg(pSecond, WM_MOUSEMOVE, 0, MAKELPARAM(160, 10), &lResult);
    EXPECT_EQ(m_pContext->GetHotElement(), pSecond) << "the leave freed the mouse for any root";

    // Ends the hover before the roots are released, so that the context is not left with a hot
    // element from a tree that is going away.
    m_pContext->OnWndMsg(pSecond, WM_MOUSELEAVE, 0, 0, &lResult);
    XTPMarkupReleaseElement(pFirst);
    XTPMarkupReleaseElement(pSecond);
}

TEST_F(MarkupContextInput, TheTipUnderTheMouseIsTheInnermostToolTipOfTheHotChain)
{
    Show("<TextBlock ToolTip=\"block tip\">abc<Hyperlink ToolTip=\"link tip\">link</Hyperlink></TextBlock>");
    CXTPMarkupContext::CTooltipContext* pTips = m_pContext->GetToolTipContext();
    ASSERT_NE(pTips, nullptr);
    EXPECT_EQ(pTips->GetStyle(), xtpToolTipMarkup);
    CWnd* pOwner = CWnd::FromHandle(m_hOwner);
    // Asks the tip context as a tip window would. The answer is the address of the element that
    // owns the tip, or -1 for none. The text comes back in allocated memory that the caller frees,
    // so it is copied into strText first.
    auto ask = [&](CPoint point, std::string& strText, CRect& rc)
    {
        TOOLINFO ti = {};
        ti.cbSize = TTTOOLINFOA_V1_SIZE;
        const INT_PTR nHit = pTips->OnToolHitTest(pOwner, point, &ti);
        strText = ti.lpszText ? ti.lpszText : "";
        rc = ti.rect;
        EXPECT_TRUE(nHit == -1 || ti.hwnd == m_hOwner);
        ::free(ti.lpszText);
        return nHit;
    };
    std::string strText;
    CRect rc;
    // The mouse has not moved yet, so there is no hot element to start the search from.
    EXPECT_EQ(ask(CPoint(5, 5), strText, rc), -1) << "nothing under the mouse";

    MoveTo(kOnLink.x, kOnLink.y); // the link's run is hot; the link has the tip
    // The run has no tip of its own, so the search climbs to the link and stops there, before it
    // gets to the text block's tip.
    EXPECT_EQ(ask(kOnLink, strText, rc), (INT_PTR)Link());
    EXPECT_EQ(strText, "link tip");
    EXPECT_EQ(rc, CRect(34, 20, 66, 36)) << "the link's text in the window";

    MoveTo(90, 50);
    EXPECT_EQ(ask(CPoint(90, 50), strText, rc), (INT_PTR)TextBlock());
    EXPECT_EQ(strText, "block tip");
    EXPECT_EQ(rc, CRect(10, 20, 110, 60));

    MoveTo(500, 500);
    EXPECT_EQ(ask(CPoint(500, 500), strText, rc), -1);
}

// A panel or border without a background is hit only through its children, and the mouse falls
// through to the red border behind. With a background its empty area counts as well. The cases
// pair the two variants for StackPanel and Border.
TEST_F(MarkupContextInput, PanelsAndBordersWithoutABackgroundLetTheMouseThroughWhereTheyHaveNoChild)
{
    // A grid without definitions overlays its children: a red border behind, the element tried in
    // front. The root is laid out at (10, 20) in the window, 100 x 40.
    const struct
    {
        const char* lpszFront;
        const char* lpszHitName; // the element's x:Name under (100, 50), in the front's empty part
    } kCases[] = {
        {"<StackPanel x:Name=\"front\"><Border Width=\"20\" Height=\"10\"/></StackPanel>", "back"},
        {"<StackPanel x:Name=\"front\" Background=\"Blue\"><Border Width=\"20\" Height=\"10\"/></StackPanel>", "front"},
        {"<Border x:Name=\"front\" Padding=\"30\"><Border Background=\"Blue\"/></Border>", "back"},
        {"<Border x:Name=\"front\" Padding=\"30\" Background=\"Blue\"><Border/></Border>", "front"},
        {"<Canvas x:Name=\"front\"/>", "back"},
        {"<WrapPanel x:Name=\"front\" Background=\"Blue\"/>", "front"},
    };
    for (const auto& c : kCases)
    {
        Show((std::string("<Grid><Border x:Name=\"back\" Background=\"Red\"/>") + c.lpszFront + "</Grid>").c_str());
        // This is (90, 30) inside the root. The stack panel's child is 10 high at the top, and a
        // padding of 30 keeps the inner border at least 30 from the right edge, so the point
        // misses both.
        MoveTo(100, 50);
        CXTPMarkupInputElement* pHot = m_pContext->GetHotElement();
        ASSERT_NE(pHot, nullptr) << c.lpszFront;
        CXTPMarkupString* pName =
            MarkupDynamicCast<CXTPMarkupString>(pHot->GetValue(CXTPMarkupObject::m_pNameProperty));
        // The names are plain ASCII, so widening them character by character is enough. "?" stands
        // for an element without a name and matches no case.
        EXPECT_EQ(std::wstring(pName ? pName->GetBuffer() : L"?"),
                  std::wstring(c.lpszHitName, c.lpszHitName + std::strlen(c.lpszHitName)))
            << c.lpszFront;
        MoveTo(500, 500);
    }
}

TEST_F(MarkupContextInput, APageIsNeverHitItselfOnlyItsContent)
{
    Show("<Page><Border Width=\"20\" Height=\"10\" Background=\"Blue\"/></Page>");
    MoveTo(100, 50);
    EXPECT_EQ(m_pContext->GetHotElement(), nullptr);
    // The centre of the 100 x 40 root at (10, 20), where the 20 x 10 border sits. The first point,
    // (100, 50), was on the page but outside that border.
    MoveTo(60, 40);
    EXPECT_EQ(m_pContext->GetHotElement(), static_cast<CXTPMarkupPage*>(m_pRoot)->GetChild());
}

TEST_F(MarkupContextInput, AStyleTriggerOfTheTypeSetsTheBackgroundWhileTheMouseIsOver)
{
    Show("<StackPanel><StackPanel.Resources><Style TargetType=\"Border\"><Style.Triggers><Trigger "
         "Property=\"IsMouseOver\" Value=\"True\"><Trigger.Setters><Setter Property=\"Background\" "
         "Value=\"Blue\"/></Trigger.Setters></Trigger></Style.Triggers></Style></StackPanel.Resources>"
         "<Border><TextBlock>abc</TextBlock></Border></StackPanel>");
    CXTPMarkupBorder* pBorder =
        static_cast<CXTPMarkupBorder*>(static_cast<CXTPMarkupPanel*>(m_pRoot)->GetChildren()->GetElement(0));
    EXPECT_EQ(pBorder->GetBackground(), nullptr);
    // On the text: the border without background is hit only through its child.
    MoveTo(60, 28);
    // The text block is hot, not the border. The trigger fires all the same, because IsMouseOver
    // also holds for the ancestors of the hot element.
    EXPECT_NE(m_pContext->GetHotElement(), pBorder);
    ASSERT_NE(pBorder->GetBackground(), nullptr);
    // A COLORREF has blue in its high byte, so 0xFF0000 is the "Blue" of the setter.
    EXPECT_EQ(static_cast<CXTPMarkupSolidColorBrush*>(pBorder->GetBackground())->GetColor(), (COLORREF)0xFF0000);
    MoveTo(500, 500);
    // The setter's value is withdrawn with the trigger, which brings back the null from before the
    // hover and not some default brush.
    EXPECT_EQ(pBorder->GetBackground(), nullptr);
}

TEST_F(MarkupContextInput, KeyboardAndFocusMessagesAreLeftToTheWindow)
{
    Show(kLinkText);
    for (UINT message : {WM_KEYDOWN, WM_SETFOCUS, WM_KILLFOCUS})
    {
        // Set to 42 so that a write to the result would show even if the context returned FALSE.
        LRESULT lResult = 42;
        EXPECT_FALSE(m_pContext->OnWndMsg(m_pRoot, message, VK_TAB, 0, &lResult)) << vextest::MessageName(message);
        EXPECT_EQ(lResult, 42);
    }
}

TEST_F(MarkupContextInput, TheWheelGoesToTheElementUnderTheMouseUnhandledByText)
{
    Show(kLinkText);
    MoveTo(kOnLink.x, kOnLink.y);
    LRESULT lResult = 5;
    // WM_MOUSEWHEEL carries screen coordinates, unlike the other mouse messages. The borderless
    // window is at the screen's origin, so (40, 28) means the same point in both.
    EXPECT_FALSE(
        m_pContext->OnWndMsg(m_pRoot, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(40, 28), &lResult));
    EXPECT_EQ(lResult, 5);
}

TEST_F(MarkupContextInput, WithoutAnOwnerWindowNothingIsHandled)
{
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, kLinkText);
    XTPMarkupMeasureElement(pRoot);
    LRESULT lResult = 0;
    // In a tree at the origin the link would span x 24 to 56, so (30, 8) would be on it. The
    // missing window is what makes the context refuse the message.
    EXPECT_FALSE(pContext->OnWndMsg(pRoot, WM_MOUSEMOVE, 0, MAKELPARAM(30, 8), &lResult));
    EXPECT_EQ(pContext->GetHotElement(), nullptr);
    XTPMarkupReleaseElement(pRoot);
    XTPMarkupReleaseContext(pContext);
}

namespace
{

using MarkupEntryFunctions = MarkupElementTest;

} // namespace

// An element keeps its context alive. Releasing the context gives up the caller's share and nulls
// the caller's pointer, and the context itself goes when the last element lets go of it.
TEST_F(MarkupEntryFunctions, AnElementOutlivesTheCallersContextAndTakesItAlong)
{
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    CXTPMarkupUIElement* pElement = XTPMarkupParseText(pContext, "<TextBlock>ab</TextBlock>");
    ASSERT_NE(pElement, nullptr);
    XTPMarkupReleaseContext(pContext);
    EXPECT_EQ(pContext, nullptr);
    EXPECT_NE(XTPMarkupElementContext(pElement), nullptr) << "still there for its element";

    // Two characters of 8 pixels make 16, and one line is 16 high.
    EXPECT_EQ(XTPMarkupMeasureElement(pElement, 100, 100), SIZE({16, 16}));
    tktest::MemoryDC dc(20, 16, RGB(255, 255, 255));
    const RECT rc = {0, 0, 20, 16};
    XTPMarkupRenderElement(pElement, dc.hdc(), &rc);
    // Two pixels right of the text, inside the render rectangle: the text block paints no
    // background of its own.
    EXPECT_EQ(vextest::Color(dc.Pixel(18, 8)), vextest::Color(RGB(255, 255, 255)));
    int nInk = 0;
    for (int x = 0; x < 16; ++x)
    {
        for (int y = 0; y < 16; ++y)
            nInk += dc.Pixel(x, y) == RGB(0, 0, 0);
    }
    // A loose lower bound, so that the check does not depend on the exact shape of the letters.
    EXPECT_GT(nInk, 10) << "the text drawn in black";
    XTPMarkupReleaseElement(pElement); // the context goes with it: the leak check sees it
    EXPECT_EQ(pElement, nullptr);
}

TEST_F(MarkupEntryFunctions, TheDefaultFontAndColourChangeOnlyWhenGiven)
{
    const LOGFONTA lfBefore = m_pContext->GetDefaultLogFont();
    // A null font and a colour of -1 each mean "leave as it is", so one can be changed without the
    // other.
    XTPMarkupSetDefaultFont(m_pContext, NULL, (COLORREF)-1);
    EXPECT_EQ(std::memcmp(&lfBefore, &m_pContext->GetDefaultLogFont(), sizeof(LOGFONTA)), 0);
    EXPECT_EQ(m_pContext->GetDefaultForeground(), 0u);

    LOGFONTA lf = lfBefore;
    lf.lfHeight = -32;
    HFONT hFont = ::CreateFontIndirectA(&lf);
    XTPMarkupSetDefaultFont(m_pContext, hFont, RGB(0, 128, 0));
    ::DeleteObject(hFont); // the context keeps the description, not the handle
    CXTPMarkupUIElement* pElement = XTPMarkupParseText(m_pContext, "<TextBlock>ab</TextBlock>");
    // Double the font height doubles both measures: two characters of 16 pixels, one line of 32.
    EXPECT_EQ(XTPMarkupMeasureElement(pElement, 100, 100), SIZE({32, 32}));

    tktest::MemoryDC dc(40, 32, RGB(255, 255, 255));
    const RECT rc = {0, 0, 40, 32};
    XTPMarkupRenderElement(pElement, dc.hdc(), &rc);
    int nGreen = 0, nOther = 0;
    for (int x = 0; x < 40; ++x)
    {
        for (int y = 0; y < 32; ++y)
        {
            const COLORREF clr = dc.Pixel(x, y);
            nGreen += clr == RGB(0, 128, 0);
            // Counts pixels that are neither the new colour nor the background. Expecting none
            // rules out text still drawn in black as well as blended edges.
            nOther += clr != RGB(0, 128, 0) && clr != RGB(255, 255, 255);
        }
    }
    EXPECT_GT(nGreen, 20);
    EXPECT_EQ(nOther, 0);
    XTPMarkupReleaseElement(pElement);
}

TEST_F(MarkupEntryFunctions, NullArgumentsDoNothingAndAnswerNothing)
{
    // The release functions null the pointer they are given, so they need a variable and cannot be
    // called with a literal nullptr.
    CXTPMarkupContext* pNoContext = nullptr;
    XTPMarkupReleaseContext(pNoContext);
    CXTPMarkupUIElement* pNoElement = nullptr;
    XTPMarkupReleaseElement(pNoElement);
    EXPECT_EQ(XTPMarkupParseText(nullptr, "<TextBlock/>"), nullptr);
    EXPECT_EQ(XTPMarkupParseText(m_pContext, nullptr), nullptr);
    EXPECT_EQ(XTPMarkupElementContext(nullptr), nullptr);
    XTPMarkupSetDefaultFont(nullptr, (HFONT)::GetStockObject(SYSTEM_FONT), 0);
    EXPECT_EQ(XTPMarkupMeasureElement(nullptr, 10, 10), SIZE({0, 0}));

    CXTPMarkupUIElement* pElement = XTPMarkupParseText(m_pContext, "<TextBlock>ab</TextBlock>");
    EXPECT_EQ(XTPMarkupElementContext(pElement), m_pContext);
    tktest::MemoryDC dc(20, 16);
    const RECT rc = {0, 0, 20, 16};
    XTPMarkupRenderElement(nullptr, dc.hdc(), &rc);
    XTPMarkupRenderElement(pElement, NULL, &rc);
    XTPMarkupRenderElement(pElement, dc.hdc(), nullptr);
    // A render call lacking its DC or its rectangle returns before the layout, so the size is
    // still zero. Had either call got as far as arranging, it would not be.
    EXPECT_EQ(pElement->GetRenderSize(), CSize(0, 0)) << "not even arranged";
    XTPMarkupReleaseElement(pElement);
}

// Show runs here from inside OnWndMsg: it releases the root that call was given, parses a new one
// and pumps messages, all before the outer call returns. The context must therefore not rely on
// the old elements surviving their own handlers.
TEST_F(MarkupContextInput, AHandlerMayReplaceTheTreeWhileItsMessageRuns)
{
    // A host that shows new mark-up from the handler of a click or a hover: the old tree goes
    // while its elements are still being told of the message, and the new one takes the mouse.
    const char kNext[] = "<TextBlock>next</TextBlock>";
    for (bool bOnClick : {true, false})
    {
        SCOPED_TRACE(bOnClick ? "click" : "enter");
        CFunctionDelegate* pDelegate =
            new CFunctionDelegate([&](CXTPMarkupObject*, CXTPMarkupRoutedEventArgs*) { Show(kNext); });
        m_pContext->SetDelegate(L"OnReplace", pDelegate);
        pDelegate->Release();
        // Takes the mouse off the tree of the previous round, so that the move onto the link below
        // is a real enter.
        MoveTo(500, 500);
        Show(bOnClick ? "<TextBlock>abc<Hyperlink Click=\"OnReplace\">link</Hyperlink></TextBlock>"
                      : "<TextBlock>abc<Hyperlink MouseEnter=\"OnReplace\">link</Hyperlink></TextBlock>");
        if (bOnClick)
            input::Click(kOnLink.x, kOnLink.y);
        else
            input::MoveMouse(kOnLink.x, kOnLink.y);
        plat::PumpMessages();
        ASSERT_NE(m_pRoot, nullptr);
        // The markup with the link has two inlines, "abc" and the link, while the replacement has
        // one, so the count tells which tree is shown.
        EXPECT_EQ(TextBlock()->GetInlines()->GetCount(), 1) << "the new tree is shown";

        MoveTo(90, 50);
        MoveTo(50, 30);
        // "next" ends at 10 + 4 * 8 = 42, so x 50 is beside the text and the new block itself is
        // hot, not its run.
        EXPECT_EQ(m_pContext->GetHotElement(), TextBlock()) << "the new tree has the mouse";
        // The link that was pressed is gone, and no capture may remain with it or the new tree
        // would get no hover.
        EXPECT_EQ(m_pContext->GetMouseCapture(), nullptr);
    }
}
