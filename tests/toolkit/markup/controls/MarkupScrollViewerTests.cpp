// The scroll viewer and its bars: the sizes they take, the bars made and released as the content
// asks, scroll commands, the wheel, offsets that follow shrinking content, the bar's layout and hit
// codes, the modal tracking loop on the virtual clock (repeats, the thumb's tolerance, and its ends),
// and the bar's drawing, classic and themed.
#include "tests/toolkit/markup/MarkupCanvas.h"
#include "tests/toolkit/markup/MarkupElementTestSupport.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/ThreadTimers.h"
#include "tests/support/toolkit/FakeUxTheme.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/controls/XTPMarkupScrollBar.h"
#include "toolkit/markup/controls/XTPMarkupScrollViewer.h"
#include "toolkit/markup/shapes/XTPMarkupShape.h"
#include "toolkit/markup/values/XTPMarkupInt.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mktest;
namespace input = plat::input;

namespace
{

class MarkupScrollViewers;
// HostProc is static and has no fixture pointer of its own, so it reaches the running test through
// this one. It is set after the window exists and cleared after the window is destroyed; while it
// is null, messages fall through to DefWindowProc.
MarkupScrollViewers* g_pHost = nullptr;

using vextest::After;
using vextest::CancelPendingActions;

// Each time a modal loop is about to wait for messages, the virtual clock moves on by a millisecond,
// and a message that wakes the loop again lets it see the timers that fell due.
LRESULT CALLBACK IdleTick(int nCode, WPARAM wParam, LPARAM lParam)
{
    // The order matters: the clock moves first, then the posted WM_NULL ends the wait, so the loop
    // that wakes sees the new time. Without the post, a loop with an empty queue would stay asleep
    // and virtual time would stand still.
    plat::Clock::Advance(1);
    ::PostThreadMessage(::GetCurrentThreadId(), WM_NULL, 0, 0);
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// Gives each test a real popup window whose messages go to a markup context, plus a hook that
// drives the virtual clock whenever the thread goes idle. A test loads a tree with Load, schedules
// its timed actions with After, and then calls PressAt, which runs them inside the tracking loop.
class MarkupScrollViewers : public MarkupElementTest
{
protected:
    void SetUp() override
    {
        MarkupElementTest::SetUp();
        plat::Clock::UseVirtual(100000);
        // A reported deadlock becomes an exception with the report as its text, so a wait that
        // nothing can end fails the test instead of hanging it.
        plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
        // Parks the mouse outside the 200 x 200 host window, so no element starts out under it.
        input::MoveMouse(1000, 700);
        static const char kClass[] = "MarkupScrollViewerHost";
        WNDCLASSA wc = {};
        // A window class lasts as long as the process, so later tests find it registered and skip
        // this block.
        if (!::GetClassInfo(NULL, kClass, &wc))
        {
            wc.lpfnWndProc = &HostProc;
            wc.lpszClassName = kClass;
            ::RegisterClass(&wc);
        }
        m_hOwner = ::CreateWindowEx(0, kClass, "", WS_POPUP, 0, 0, 200, 200, NULL, NULL, NULL, nullptr);
        ::ShowWindow(m_hOwner, SW_SHOWNA);
        // The base fixture has already made a context; it is released before the pointer is
        // overwritten by one bound to this window.
        m_pContext->Release();
        m_pContext = XTPMarkupCreateContext(m_hOwner);
        g_pHost = this;
        // The hook is limited to this thread, the one that both runs the tests and pumps the
        // messages.
        m_hHook = ::SetWindowsHookEx(WH_FOREGROUNDIDLE, &IdleTick, NULL, ::GetCurrentThreadId());
        plat::PumpMessages();
    }
    void TearDown() override
    {
        // Comes first because scheduled actions capture locals of the test body by reference, and
        // those are gone by now.
        CancelPendingActions();
        ::UnhookWindowsHookEx(m_hHook);
        // Null when a test has destroyed the window itself. DestroyWindow sends messages that
        // HostProc passes to the tree, so the root and g_pHost have to outlast this call.
        if (m_hOwner)
            ::DestroyWindow(m_hOwner);
        m_hOwner = NULL;
        g_pHost = nullptr;
        XTPMarkupReleaseElement(m_pRoot);
        plat::SetDeadlockHandler(nullptr);
        fake_uxtheme::Uninstall();
        MarkupElementTest::TearDown();
    }

    static LRESULT CALLBACK HostProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        LRESULT lResult = 0;
        // The context sees each message first. A nonzero return means it was handled, and lResult
        // is then the answer; otherwise painting and the default handling below get their turn.
        if (g_pHost && g_pHost->m_pRoot &&
            g_pHost->m_pContext->OnWndMsg(g_pHost->m_pRoot, message, wParam, lParam, &lResult))
            return lResult;
        if (message == WM_PAINT && g_pHost && g_pHost->m_pRoot)
        {
            PAINTSTRUCT ps;
            HDC hDC = ::BeginPaint(hWnd, &ps);
            // Drawn where the test laid it out.
            const RECT rc = g_pHost->m_pRoot->GetFinalRect();
            XTPMarkupRenderElement(g_pHost->m_pRoot, hDC, &rc);
            ::EndPaint(hWnd, &ps);
            return 0;
        }
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    }

    // The root of the text, laid out at (0, 0) in its desired size within 200 x 200.
    CXTPMarkupScrollViewer* Load(const char* lpszMarkup)
    {
        // A test may load several trees in turn. The previous one is given up here, so viewer, bar
        // and content pointers taken from it must not be used after the next Load.
        XTPMarkupReleaseElement(m_pRoot);
        m_pRoot = m_pContext->Parse(lpszMarkup);
        EXPECT_NE(m_pRoot, nullptr) << m_pContext->GetLastParseError();
        if (m_pRoot)
            Layout(m_pRoot, CSize(200, 200));
        // Null when parsing failed or the root is not a scroll viewer. The expectation above
        // records a failed parse but does not stop the test.
        return MarkupDynamicCast<CXTPMarkupScrollViewer>(m_pRoot);
    }
    void Mouse(UINT message, int x, int y, WPARAM wParam = 0)
    {
        // Hands the message straight to the context, past the window and its queue. The simulated
        // cursor does not move, and the handled flag and result are dropped; tests that need those
        // call OnWndMsg themselves.
        LRESULT lResult = 0;
        m_pContext->OnWndMsg(m_pRoot, message, wParam, MAKELPARAM(x, y), &lResult);
    }
    // The left button pressed at a client point; everything queued, the tracking loop with it, runs.
    void PressAt(int x, int y, bool bShift = false)
    {
        // The host is a borderless popup at (0, 0), so client and screen coordinates are the same.
        input::MoveMouse(x, y);
        if (bShift)
            input::KeyDown(VK_SHIFT);
        input::Press();
        // The tracking loop runs inside this call and ends when the button is released or the
        // capture is lost. Whatever ends it must therefore be scheduled with After before PressAt
        // is called.
        plat::PumpMessages();
        if (bShift)
            input::KeyUp(VK_SHIFT);
        plat::PumpMessages();
    }

    // The fixture holds the tree through this pointer. Null means there is no tree, and HostProc
    // then leaves messages to the default handling.
    CXTPMarkupUIElement* m_pRoot = nullptr;
    HHOOK m_hHook = NULL;
};

} // namespace

TEST_F(MarkupScrollViewers, ABarIsShownAsTheVisibilitiesAndTheContentAsk)
{
    CXTPMarkupScrollViewer* pViewer = Load("<ScrollViewer><TextBlock>Hi</TextBlock></ScrollViewer>");
    Layout(pViewer, CSize(100, 100));
    // The width is 16 for the text plus 17 for the vertical bar, which is shown without being
    // asked for; the horizontal one is not.
    EXPECT_EQ(pViewer->GetDesiredSize(), CSize(33, 16));
    EXPECT_NE(pViewer->GetVerticalScrollBar(), nullptr);
    EXPECT_EQ(pViewer->GetHorizontalScrollBar(), nullptr);
    EXPECT_TRUE(pViewer->GetClipToBounds());

    // Auto with content that fits: no bar; Visible: a bar that takes no press.
    pViewer = Load("<ScrollViewer VerticalScrollBarVisibility='Auto' Height='50'><Rectangle Height='40'/>"
                   "</ScrollViewer>");
    EXPECT_EQ(pViewer->GetVerticalScrollBar(), nullptr);
    EXPECT_EQ(pViewer->GetVisualChildrenCount(), 1);
    pViewer = Load("<ScrollViewer VerticalScrollBarVisibility='Visible' Height='50' Width='60'>"
                   "<Rectangle Height='40'/></ScrollViewer>");
    CXTPMarkupScrollBar* pBar = pViewer->GetVerticalScrollBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_FALSE(pBar->IsEnabled());
    // The point is in the bar's own coordinates and lies on the upper arrow, but a disabled bar
    // answers 0 everywhere a press could land.
    EXPECT_EQ(pBar->HitTest(5, 5), 0);
    // The bar takes the rightmost 17 pixels: 60 - 17 = 43.
    EXPECT_EQ(pBar->GetFinalRect(), CRect(43, 0, 60, 50));

    // Both bars, with the corner between them; Auto shows the vertical bar for tall content.
    pViewer = Load("<ScrollViewer VerticalScrollBarVisibility='Auto' HorizontalScrollBarVisibility='Auto' "
                   "Width='100' Height='50'><Rectangle Width='300' Height='200'/></ScrollViewer>");
    ASSERT_NE(pViewer->GetVerticalScrollBar(), nullptr);
    ASSERT_NE(pViewer->GetHorizontalScrollBar(), nullptr);
    ASSERT_NE(pViewer->GetGripper(), nullptr);
    // The content, the two bars and the corner piece. Each bar takes 17 pixels from the other's
    // length, so the viewport is 83 x 33 and the corner starts at (83, 33).
    EXPECT_EQ(pViewer->GetVisualChildrenCount(), 4);
    EXPECT_EQ(pViewer->GetGripper()->GetFinalRect(), CRect(83, 33, 100, 50));
    EXPECT_EQ(pViewer->GetGripper()->GetVisualOffset(), CPoint(83, 33));
    CCanvas canvas(100, 50);
    canvas.Draw(pViewer);
    EXPECT_TRUE(canvas.IsFilled({83, 33, 100, 50}, ::GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(pViewer->GetHorizontalScrollBar()->GetFinalRect(), CRect(0, 33, 83, 50));
    // Positions count from 0, so 300 pixels of content give a maximum of 299, and the page is the
    // 83 pixels left beside the vertical bar.
    EXPECT_EQ(pViewer->GetHorizontalScrollBar()->GetScrollInfo().nMax, 299);
    EXPECT_EQ(pViewer->GetHorizontalScrollBar()->GetScrollInfo().nPage, 83u);
}

TEST_F(MarkupScrollViewers, TheBarsLayoutScrollInformationAndCommandsFollowTheContent)
{
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='100' Height='50'><Border Height='200'/></ScrollViewer>");
    CXTPMarkupScrollBar* pBar = pViewer->GetVerticalScrollBar();
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetScrollInfo().nMax, 199);
    EXPECT_EQ(pBar->GetScrollInfo().nPage, 50u);
    const CXTPMarkupScrollBar::CLayout& l = pBar->GetLayout();
    EXPECT_EQ(l.nArrow, 17);
    // The track between the arrows is 50 - 2 * 17 = 16 pixels. In proportion the thumb would be 16
    // * 50 / 200 = 4, but it is not made shorter than 8.
    EXPECT_EQ(l.nThumbLength, 8);
    EXPECT_EQ(l.nThumbStart, 17);
    EXPECT_EQ(l.nThumbEnd, 25);
    // Pairs of a y in the bar and the code expected there: 60 the upper arrow, 64 the thumb (17 to
    // 25), 63 the track below it, 61 the lower arrow, which begins at 33. At offset 0 there is no
    // track above the thumb to hit.
    const int arrHits[][2] = {{10, 60}, {20, 64}, {30, 63}, {40, 61}};
    for (const auto& hit : arrHits)
        EXPECT_EQ(pBar->HitTest(5, hit[0]), hit[1]) << "at " << hit[0];
    EXPECT_EQ(pBar->HitTest(20, 10), 0) << "outside the bar";

    // Ten steps of 16 would make 160, but the last offset is 200 - 50 = 150, where the thumb ends
    // against the lower arrow: 25 + 8 = 33.
    for (int i = 0; i < 10; ++i)
        pViewer->Scroll(1, SB_LINEDOWN, 0);
    EXPECT_EQ(pViewer->GetOffset(1), 150);
    EXPECT_EQ(pBar->GetScrollInfo().nPos, 150);
    EXPECT_EQ(pBar->GetLayout().nThumbStart, 25);
    CXTPMarkupUIElement* pContent = pViewer->GetContent();
    EXPECT_EQ(pContent->GetFinalRect().top, -150);

    // Each row starts from the offset the row before it left, so the order matters. From 150, a
    // line up gives 134 and two pages up give 84 and 34; the third would pass the top and stops at
    // 0. Track positions outside the range, 500 and -3, are brought back to 150 and 0.
    const struct
    {
        int nCommand, nTrack, nOffset;
    } commands[] = {{SB_LINEUP, 0, 134},  {SB_PAGEUP, 0, 84},        {SB_PAGEUP, 0, 34},           {SB_PAGEUP, 0, 0},
                    {SB_PAGEDOWN, 0, 50}, {SB_THUMBTRACK, 120, 120}, {SB_THUMBPOSITION, 500, 150}, {SB_TOP, 0, 0},
                    {SB_BOTTOM, 0, 150},  {SB_THUMBTRACK, -3, 0}};
    for (const auto& c : commands)
    {
        pViewer->Scroll(1, c.nCommand, c.nTrack);
        EXPECT_EQ(pViewer->GetOffset(1), c.nOffset) << "command " << c.nCommand;
    }
    // No horizontal bar: its commands do nothing.
    pViewer->Scroll(0, SB_BOTTOM, 0);
    // Setting the offset directly is refused as well: in a direction without a bar it stays 0.
    pViewer->SetOffset(0, 30);
    EXPECT_EQ(pViewer->GetOffset(0), 0);

    // The thumb's pixels stand for positions.
    EXPECT_EQ(pBar->PixelToPosition(10), 0);
    EXPECT_EQ(pBar->PixelToPosition(25), 150);
    // Four of the eight pixels of movement are half of the 150 positions, so 75.
    EXPECT_EQ(pBar->PixelToPosition(21), 0 + ::MulDiv(199 - 49, 4, 8));
}

TEST_F(MarkupScrollViewers, StepsAndTheWheelStopAtTheEndOfTheTallestContentWithoutWrapping)
{
    // A page of 5 under content of the largest size: the last offset is 2147483641, where a step
    // of 16 or 48 would pass the largest integer.
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='50' Height='5'><Border Height='2147483646'/></ScrollViewer>");
    ASSERT_NE(pViewer, nullptr);
    // The largest position is the height less one, and the last offset is that less the page of 5
    // plus one. Only 6 remain to the largest integer, so adding a step first and limiting it
    // afterwards would overflow.
    const int nLast = 2147483645 - 4;
    // The wheel goes to the element under the mouse, so one has to be made hot first.
    Mouse(WM_MOUSEMOVE, 5, 2);
    // The -1 is no scroll command; it selects the wheel branch below.
    for (int nCommand : {SB_LINEDOWN, SB_PAGEDOWN, -1})
    {
        // Back to the end each time, so every kind of step starts from the last offset.
        pViewer->Scroll(1, SB_BOTTOM, 0);
        ASSERT_EQ(pViewer->GetOffset(1), nLast);
        if (nCommand >= 0)
        {
            pViewer->Scroll(1, nCommand, 0);
        }
        else
        {
            LRESULT lResult = 0;
            m_pContext->OnWndMsg(m_pRoot, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(5, 2), &lResult);
        }
        EXPECT_EQ(pViewer->GetOffset(1), nLast) << "command " << nCommand;
    }
}

TEST_F(MarkupScrollViewers, ShrinkingContentPullsTheOffsetBackInBothDirections)
{
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='100' Height='50' HorizontalScrollBarVisibility='Visible'>"
             "<Rectangle Height='200' Width='300'/></ScrollViewer>");
    CXTPMarkupRectangle* pContent = MarkupDynamicCast<CXTPMarkupRectangle>(pViewer->GetContent());
    // 33 high and 83 wide viewport.
    pViewer->Scroll(1, SB_BOTTOM, 0);
    pViewer->Scroll(0, SB_BOTTOM, 0);
    EXPECT_EQ(pViewer->GetOffset(1), 200 - 33);
    EXPECT_EQ(pViewer->GetOffset(0), 300 - 83);

    // The test makes no layout call of its own after changing the sizes: the offsets, the
    // content's position and the bars have to follow from setting the properties.
    pContent->SetValue(CXTPMarkupFrameworkElement::m_pHeightProperty, new CXTPMarkupInt(120));
    pContent->SetValue(CXTPMarkupFrameworkElement::m_pWidthProperty, new CXTPMarkupInt(100));
    // The old offsets, 167 and 217, lie past the new ends. They are pulled back to the last valid
    // ones, 120 - 33 = 87 and 100 - 83 = 17, and the content sits at their negatives.
    EXPECT_EQ(pViewer->GetOffset(1), 120 - 33);
    EXPECT_EQ(pViewer->GetOffset(0), 100 - 83);
    EXPECT_EQ(pContent->GetFinalRect().TopLeft(), CPoint(-17, -87));

    // Content that fits is drawn from the top, behind a bar that cannot move it.
    pContent->SetValue(CXTPMarkupFrameworkElement::m_pHeightProperty, new CXTPMarkupInt(20));
    pContent->SetValue(CXTPMarkupFrameworkElement::m_pWidthProperty, new CXTPMarkupInt(40));
    EXPECT_EQ(pViewer->GetOffset(1), 0);
    EXPECT_EQ(pViewer->GetOffset(0), 0);
    EXPECT_EQ(pContent->GetFinalRect().TopLeft(), CPoint(0, 0));
    // The bar is still there, since its visibility does not depend on the content; it is merely
    // disabled.
    EXPECT_FALSE(pViewer->GetVerticalScrollBar()->IsEnabled());
}

TEST_F(MarkupScrollViewers, TheWheelMoves48PixelsAMessageAndIsLeftToAnOuterViewerWithoutAVerticalBar)
{
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='100' Height='100'><ScrollViewer VerticalScrollBarVisibility='Disabled' "
             "Height='600'><Rectangle Height='600' Width='10'/></ScrollViewer></ScrollViewer>");
    // The inner viewer is as tall as its content and has no vertical bar, so the outer one, with
    // offsets from 0 to 500, has to do the scrolling although the mouse is over the inner one.
    CXTPMarkupScrollViewer* pInner = MarkupDynamicCast<CXTPMarkupScrollViewer>(pViewer->GetContent());
    ASSERT_NE(pInner, nullptr);
    EXPECT_EQ(pInner->GetVerticalScrollBar(), nullptr);
    Mouse(WM_MOUSEMOVE, 5, 5);
    ASSERT_NE(m_pContext->GetHotElement(), nullptr);

    // The sign of the delta decides, not its size: -1 and -1200 both move 48 down. A delta of 0
    // counts as upward, taking 96 to 48. The last row is already at the top and cannot move.
    const struct
    {
        short nDelta;
        int nOffset;
    } wheel[] = {{-120, 48}, {-1200, 96}, {-1, 144}, {120, 96}, {0, 48}, {1200, 0}, {120, 0}};
    for (const auto& w : wheel)
    {
        LRESULT lResult = 0;
        EXPECT_TRUE(m_pContext->OnWndMsg(m_pRoot, WM_MOUSEWHEEL, MAKEWPARAM(0, w.nDelta), MAKELPARAM(5, 5), &lResult));
        EXPECT_EQ(pViewer->GetOffset(1), w.nOffset) << "delta " << w.nDelta;
        // The message counts as handled even when the offset is already at its end, as in the last
        // row.
        EXPECT_EQ(lResult, 1) << "delta " << w.nDelta;
        EXPECT_EQ(pInner->GetOffset(1), 0);
    }

    // A lone viewer without a vertical bar leaves the wheel unhandled.
    Load("<ScrollViewer VerticalScrollBarVisibility='Disabled' Height='50'><Rectangle Height='600' Width='10'/>"
         "</ScrollViewer>");
    // The new tree has no hot element yet, so the mouse is moved over it again.
    Mouse(WM_MOUSEMOVE, 5, 5);
    LRESULT lResult = 0;
    EXPECT_FALSE(m_pContext->OnWndMsg(m_pRoot, WM_MOUSEWHEEL, MAKEWPARAM(0, -120), MAKELPARAM(5, 5), &lResult));
}

TEST_F(MarkupScrollViewers, HoldingTheTrackPagesAtOnceThenAfter400MsThenEvery50MsUntilTheThumbReachesTheMouse)
{
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='50' Height='100'><Rectangle Height='1000'/></ScrollViewer>");
    // Pairs of a time and the offset seen then. The samples lie 10 ms to either side of the first
    // repeats, at 400, 450 and 500, so each repeat is shown to come neither early nor late.
    std::vector<std::pair<UINT, int>> arrSeen;
    for (UINT nAt : {10u, 390u, 410u, 440u, 460u, 490u, 510u, 760u, 880u})
        After(nAt, [&, nAt] { arrSeen.emplace_back(nAt, pViewer->GetOffset(1)); });
    After(900, [] { input::Release(); });
    // The point is on the track below the thumb, so each step is a page of 100. Steps at 0, 400,
    // 450 and so on reach 900 at 750 ms. The thumb then covers 75 to 83 and the mouse at 80 is
    // over it, so paging stops while the button is still down.
    PressAt(40, 80);
    EXPECT_EQ(arrSeen, (std::vector<std::pair<UINT, int>>{{10, 100},
                                                          {390, 100},
                                                          {410, 200},
                                                          {440, 200},
                                                          {460, 300},
                                                          {490, 300},
                                                          {510, 400},
                                                          {760, 900},
                                                          {880, 900}}));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(pViewer->GetVerticalScrollBar()->GetPressedCode(), 0);

    // The line arrow steps 16 pixels; Shift changes nothing.
    After(100, [] { input::Release(); });
    PressAt(40, 5, true);
    EXPECT_EQ(pViewer->GetOffset(1), 900 - 16);

    // A bar whose range fits its page does not react.
    pViewer = Load("<ScrollViewer Width='50' Height='100'><Rectangle Height='100'/></ScrollViewer>");
    After(50, [] { input::Release(); });
    PressAt(40, 90);
    EXPECT_EQ(pViewer->GetOffset(1), 0);
}

TEST_F(MarkupScrollViewers, TheDraggedThumbFollowsInsideTheToleranceAndSnapsBackOutsideIt)
{
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='50' Height='100'><Rectangle Height='1000'/></ScrollViewer>");
    // Thumb 17 to 25, movement 58 pixels for 900 positions.
    std::vector<int> arrSeen;
    // The sequence alternates moves and samples 10 ms apart, so each move has been handled by the
    // loop before the offset is read.
    After(10, [] { input::MoveMouse(40, 49); });
    After(20, [&] { arrSeen.push_back(pViewer->GetOffset(1)); });
    // The tolerance is 8 bar widths sideways, 136 pixels, and 2 lengthwise, 34. Here x is 196, too
    // far out, and the offset returns to the 0 it had when the thumb was grabbed.
    After(30, [] { input::MoveMouse(40 + 8 * 17 + 20, 49); });
    After(40, [&] { arrSeen.push_back(pViewer->GetOffset(1)); });
    // At x 171 and y 130 the mouse is back inside the tolerance, so the same drag takes up again.
    // The thumb's place would be past the end of its movement and is held there, giving 900.
    After(50, [] { input::MoveMouse(40 + 8 * 17 - 5, 130); });
    After(60, [&] { arrSeen.push_back(pViewer->GetOffset(1)); });
    // Back over the bar sideways, but y is 137, past the limit of 100 + 34, so the offset snaps
    // back once more.
    After(70, [] { input::MoveMouse(40, 100 + 2 * 17 + 3); });
    After(80, [&] { arrSeen.push_back(pViewer->GetOffset(1)); });
    After(90, [] { input::Release(); });
    PressAt(40, 20);
    // Grabbed 3 below the thumb's start: at 49 the thumb starts at 46.
    EXPECT_EQ(arrSeen, (std::vector<int>{::MulDiv(900, 46 - 17, 58), 0, 900, 0}));
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
}

TEST_F(MarkupScrollViewers, TrackingEndsWhenAnotherWindowTakesTheCaptureOrTheOwnerGoesWithItsTree)
{
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='50' Height='100'><Rectangle Height='1000'/></ScrollViewer>");
    HWND hOther = ::CreateWindowEx(0, "STATIC", "", WS_POPUP, 300, 300, 10, 10, NULL, NULL, NULL, nullptr);
    // The pages at 0 and 400 ms have been made and the one due at 450 has not, so an offset of 200
    // shows that the loop ended here, with the button still down.
    After(420, [&] { ::SetCapture(hOther); });
    PressAt(40, 80);
    EXPECT_EQ(pViewer->GetOffset(1), 200);
    // On its way out the loop must not release a capture that now belongs to another window.
    EXPECT_EQ(::GetCapture(), hOther);
    ::ReleaseCapture();
    // The loop ended without a release, so the simulated button is let go before the next press.
    input::Release();
    plat::PumpMessages();
    ::DestroyWindow(hOther);

    // The host lets go of its tree and its window while the loop runs: the bar and its viewer live
    // on until the loop is over.
    After(420,
          [&]
          {
              ::DestroyWindow(m_hOwner);
              // Both members are cleared so that neither HostProc nor TearDown touches the window
              // or the tree again. The test has given up its hold on the tree, so pViewer is not
              // read after this press.
              m_hOwner = NULL;
              XTPMarkupReleaseElement(m_pRoot);
              m_pRoot = nullptr;
          });
    PressAt(40, 80);
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    input::Release();
    plat::PumpMessages();
}

TEST_F(MarkupScrollViewers, TheClassicBarDrawsArrowsTrackThumbAndTheInvertedPressedPage)
{
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='50' Height='100'><Rectangle Height='1000'/></ScrollViewer>");
    CCanvas canvas(50, 100), expected(50, 100);
    canvas.Draw(pViewer);
    RECT rcUp = {33, 0, 50, 17}, rcDown = {33, 83, 50, 100};
    ::DrawFrameControl(expected.GetDC(), &rcUp, DFC_SCROLL, DFCS_SCROLLUP);
    ::DrawFrameControl(expected.GetDC(), &rcDown, DFC_SCROLL, DFCS_SCROLLDOWN);
    // The first, middle and last row of each arrow are compared with what DrawFrameControl paints
    // on its own.
    for (int y : {0, 8, 16, 83, 90, 99})
        for (int x = 33; x < 50; ++x)
            ASSERT_EQ(canvas.Pixel(x, y), expected.Pixel(x, y)) << x << ", " << y;
    const COLORREF track = ::GetSysColor(COLOR_SCROLLBAR);
    EXPECT_TRUE(canvas.IsFilled({33, 25, 50, 83}, track));
    // The thumb covers 17 to 25; its face lies inside an edge two pixels wide.
    EXPECT_TRUE(canvas.IsFilled({35, 19, 48, 23}, ::GetSysColor(COLOR_BTNFACE)));
    // The thumb's raised edge.
    EXPECT_EQ(canvas.Pixel(34, 18), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(canvas.Pixel(49, 24), ::GetSysColor(COLOR_3DDKSHADOW));

    // While the page below the thumb is held, it shows inverted.
    bool bChecked = false;
    After(100,
          [&]
          {
              CCanvas pressed(50, 100);
              pressed.Draw(pViewer);
              // The first page has already moved the thumb by now, so its end is read from the
              // layout instead of being taken as 25.
              const int nThumbEnd = pViewer->GetVerticalScrollBar()->GetLayout().nThumbEnd;
              // The exclusive or flips all bits of the three colour bytes, which is what inverting
              // the track does.
              EXPECT_TRUE(pressed.IsFilled({33, nThumbEnd, 50, 83}, track ^ 0xFFFFFF));
              bChecked = true;
              input::Release();
          });
    PressAt(40, 80);
    // Without this the test could pass although the check inside the loop had never run.
    EXPECT_TRUE(bChecked);

    // A disabled bar: inactive arrows, no thumb.
    pViewer = Load("<ScrollViewer Width='50' Height='100'><Rectangle Height='10'/></ScrollViewer>");
    CCanvas disabled(50, 100), disabledExpected(50, 100);
    disabled.Draw(pViewer);
    ::DrawFrameControl(disabledExpected.GetDC(), &rcUp, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
    for (int x = 33; x < 50; ++x)
        ASSERT_EQ(disabled.Pixel(x, 8), disabledExpected.Pixel(x, 8)) << x;
    // The track colour runs unbroken from one arrow to the other, where a thumb would have
    // interrupted it.
    EXPECT_TRUE(disabled.IsFilled({33, 17, 50, 83}, track));
}

TEST_F(MarkupScrollViewers, TheThemedBarDrawsItsPartsInTheirStates)
{
    fake_uxtheme::Install();
    CXTPMarkupScrollViewer* pViewer =
        Load("<ScrollViewer Width='100' Height='100' HorizontalScrollBarVisibility='Visible'>"
             "<Rectangle Height='1000' Width='1000'/></ScrollViewer>");
    // Drops calls recorded while loading, so that the list holds those of a single drawing.
    fake_uxtheme::Fake().draws.clear();
    CCanvas canvas(100, 100);
    canvas.Draw(pViewer);
    // Each call is noted as part/state. Part 1 is the arrow button, whose states come in fours for
    // up, down, left and right: 1, 5, 9 and 13 are the normal ones. At offset 0 no track lies
    // before the thumb, so each bar makes four calls.
    std::vector<std::string> arrDraws;
    for (const fake_uxtheme::DrawCall& call : fake_uxtheme::Fake().draws)
        arrDraws.push_back(std::to_string(call.part) + "/" + std::to_string(call.state));
    // Vertical: up, down, the track after the thumb, the thumb and its gripper; then horizontal.
    EXPECT_EQ(arrDraws, (std::vector<std::string>{"1/1", "1/5", "7/1", "3/1", "1/9", "1/13", "5/1", "2/1"}));
    EXPECT_EQ(canvas.Pixel(90, 5), fake_uxtheme::FillColor(L"SCROLLBAR", 1, 1));

    // Hot parts, and a disabled bar.
    Mouse(WM_MOUSEMOVE, 90, 50);
    EXPECT_EQ(pViewer->GetVerticalScrollBar()->GetHotCode(), 63);
    fake_uxtheme::Fake().draws.clear();
    canvas.Draw(pViewer);
    // The third call is that track; its state goes from 1, normal, to 2, hot.
    EXPECT_EQ(fake_uxtheme::Fake().draws[2].part, 7);
    EXPECT_EQ(fake_uxtheme::Fake().draws[2].state, 2);
    Mouse(WM_MOUSELEAVE, 0, 0);

    pViewer = Load("<ScrollViewer Width='50' Height='100'><Rectangle Height='10'/></ScrollViewer>");
    fake_uxtheme::Fake().draws.clear();
    canvas.Draw(pViewer);
    arrDraws.clear();
    for (const fake_uxtheme::DrawCall& call : fake_uxtheme::Fake().draws)
        arrDraws.push_back(std::to_string(call.part) + "/" + std::to_string(call.state));
    // Both arrows in their disabled states, 4 and 8, and one piece of disabled track between them;
    // no thumb is drawn.
    EXPECT_EQ(arrDraws, (std::vector<std::string>{"1/4", "1/8", "6/4"}));
}
