// The manager on a frame: the four dock bars and their share of the client area, tool bars created
// at a side or floating, the tool-bar list, hiding, docking and floating by program, the dock-bar
// search, the right-to-left switch and the dock bars' background.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include "platform/kernel/Clock.h"

#include <vector>

using namespace cbtest;

namespace
{

// Puts a command-bar manager on a host frame and checks where its bars end up: in which dock bar,
// in which row, at which rectangle and under which parent window. A test adds bars, asks the host
// for a layout when rectangles matter, and then reads the result back from the windows themselves.
// The sequence a dock bar holds is compared whole, nulls included, because the nulls mark where
// rows begin and end. Sides are plain numbers that double as bar positions: 0 top, 1 bottom, 2
// left, 3 right.
class CommandBarsDocking : public FrameHostTest
{
protected:
    CXTPDockBar* DockBar(int nSide) const { return CommandBars()->GetDockBar(nSide); }
    // The buttons take the ids 800, 801 and so on, the same in every bar. With the default id 0,
    // several bars share that id. The null check doesn't stop the test, so a position that makes
    // no bar must go to Add directly, as the popup case does.
    CXTPToolBar* AddBar(LPCTSTR lpszName, XTPBarPosition position, UINT nBarID = 0, int nButtons = 3)
    {
        CXTPToolBar* pBar = CommandBars()->Add(lpszName, position, nBarID);
        EXPECT_NE(pBar, nullptr);
        for (int i = 0; i < nButtons; ++i)
            pBar->GetControls()->AddNew(xtpControlButton, 800 + i);
        return pBar;
    }
    // Copies the raw sequence, separators included. Two bars in rows of their own read {null, A,
    // null, B, null}, and a dock bar without bars reads {null}.
    std::vector<CXTPToolBar*> BarsOf(CXTPDockBar* pDockBar) const
    {
        std::vector<CXTPToolBar*> bars;
        for (int i = 0; i < pDockBar->GetCount(); ++i)
            bars.push_back(pDockBar->GetAt(i));
        return bars;
    }
};

} // namespace

TEST_F(CommandBarsDocking, TheFourDockBarsAreChildrenOfTheFrameForTheirSides)
{
    for (int nSide = 0; nSide < 4; ++nSide)
    {
        SCOPED_TRACE(nSide);
        CXTPDockBar* pDockBar = DockBar(nSide);
        ASSERT_NE(pDockBar, nullptr);
        EXPECT_EQ(::GetParent(pDockBar->m_hWnd), m_pHost->Frame()->m_hWnd);
        EXPECT_EQ(pDockBar->GetPosition(), (XTPBarPosition)nSide);
        EXPECT_NE(pDockBar->GetStyle() & WS_CLIPSIBLINGS, 0u);
        char szClass[32] = {};
        ::GetClassName(pDockBar->m_hWnd, szClass, sizeof(szClass));
        EXPECT_STREQ(szClass, "XTPDockBar");
        EXPECT_EQ(BarsOf(pDockBar), std::vector<CXTPToolBar*>{nullptr}) << "the leading null";
    }
    // One past the last side and one before the first: both ends of the range answer null instead
    // of indexing outside it.
    EXPECT_EQ(DockBar(4), nullptr);
    EXPECT_EQ(DockBar(-1), nullptr);
}

TEST_F(CommandBarsDocking, ABarCreatedAtASideSitsInThatDockBarAndAFloatingOneIsApart)
{
    for (int nSide = 0; nSide < 4; ++nSide)
    {
        SCOPED_TRACE(nSide);
        CXTPToolBar* pBar = AddBar("Side", (XTPBarPosition)nSide);
        EXPECT_EQ(pBar->GetPosition(), (XTPBarPosition)nSide);
        EXPECT_EQ(pBar->GetDockBar(), DockBar(nSide));
        EXPECT_EQ(::GetParent(pBar->m_hWnd), DockBar(nSide)->m_hWnd);
        // The first bar in an empty dock bar adds two entries to the leading null: itself and the
        // null that closes its row.
        EXPECT_EQ(BarsOf(DockBar(nSide)), (std::vector<CXTPToolBar*>{nullptr, pBar, nullptr}));
        EXPECT_EQ(pBar->GetTitle(), "Side");
        EXPECT_EQ(pBar->GetCommandBars(), CommandBars());
    }
    CXTPToolBar* pFloating = AddBar("Floating", xtpBarFloating);
    EXPECT_EQ(pFloating->GetPosition(), xtpBarFloating);
    EXPECT_EQ(pFloating->GetDockBar(), nullptr);
    // A floating bar is no child window, which is why it has neither a dock bar nor a place in any
    // row.
    EXPECT_EQ(pFloating->GetStyle() & WS_CHILD, 0u);
    EXPECT_TRUE(pFloating->IsWindowVisible());
    // The manager counts floating bars as well: four docked and one floating make 5.
    EXPECT_EQ(CommandBars()->GetCount(), 5);
    // Positions beyond floating make no bar.
    EXPECT_EQ(CommandBars()->Add("Popup", xtpBarPopup), nullptr);
    EXPECT_EQ(CommandBars()->GetCount(), 5);
}

TEST_F(CommandBarsDocking, EachDockBarTakesItsBarsThicknessAndTheViewTheRest)
{
    CXTPToolBar* pBars[4];
    for (int nSide = 0; nSide < 4; ++nSide)
        pBars[nSide] = AddBar("Side", (XTPBarPosition)nSide);
    // Adding bars doesn't promise final rectangles, so the layout is forced before anything is
    // measured.
    m_pHost->Layout();

    CRect rcClient;
    m_pHost->Frame()->GetClientRect(&rcClient);
    // The expected share is worked out by cutting this rectangle down in layout order: top and
    // bottom take the full width first, left and right only the height between them, and the view
    // the rest. With a 400 x 300 client and every bar 25 thick, the left dock bar is (0, 25, 25,
    // 275), the right one (375, 25, 400, 275) and the view (25, 25, 375, 275).
    CRect rcRest = rcClient;
    const CRect rcTop = m_pHost->RectInFrame(DockBar(0));
    const CRect rcBottom = m_pHost->RectInFrame(DockBar(1));
    const CRect rcLeft = m_pHost->RectInFrame(DockBar(2));
    const CRect rcRight = m_pHost->RectInFrame(DockBar(3));
    const CSize szTop = m_pHost->RectInFrame(pBars[0]).Size();
    const CSize szLeft = m_pHost->RectInFrame(pBars[2]).Size();
    // Without a real thickness the comparisons below would also hold for empty dock bars.
    ASSERT_GT(szTop.cy, 0);
    ASSERT_GT(szLeft.cx, 0);
    EXPECT_EQ(rcTop, CRect(0, 0, rcClient.right, szTop.cy));
    EXPECT_EQ(rcBottom,
              CRect(0, rcClient.bottom - m_pHost->RectInFrame(pBars[1]).Height(), rcClient.right, rcClient.bottom));
    rcRest.top = rcTop.bottom;
    rcRest.bottom = rcBottom.top;
    EXPECT_EQ(rcLeft, CRect(0, rcRest.top, szLeft.cx, rcRest.bottom));
    EXPECT_EQ(rcRight, CRect(rcClient.right - m_pHost->RectInFrame(pBars[3]).Width(), rcRest.top, rcClient.right,
                             rcRest.bottom));
    rcRest.left = rcLeft.right;
    rcRest.right = rcRight.left;
    EXPECT_EQ(m_pHost->RectInFrame(m_pHost->View()), rcRest);
    // The bars sit at their dock bars' starts.
    CRect rcInDock;
    pBars[2]->GetWindowRect(&rcInDock);
    DockBar(2)->ScreenToClient(&rcInDock);
    EXPECT_EQ(rcInDock.TopLeft(), CPoint(0, 0));
    // Horizontal bars lie along their dock bars, vertical ones along theirs.
    EXPECT_GT(szTop.cx, szTop.cy);
    EXPECT_GT(szLeft.cy, szLeft.cx);

    // RecalcFrameLayout carries out a pending layout only.
    m_pHost->View()->MoveWindow(CRect(1, 2, 3, 4));
    // The view was just moved to a rectangle no layout would give it, so its staying there proves
    // that this call did nothing.
    CommandBars()->RecalcFrameLayout();
    EXPECT_EQ(m_pHost->RectInFrame(m_pHost->View()), CRect(1, 2, 3, 4));
    m_pHost->Frame()->DelayRecalcLayout();
    CommandBars()->RecalcFrameLayout();
    EXPECT_EQ(m_pHost->RectInFrame(m_pHost->View()), rcRest);
}

TEST_F(CommandBarsDocking, TheToolBarListFindsBarsByIndexIdAndOrder)
{
    CXTPToolBar* pA = AddBar("A", xtpBarTop, 0);
    CXTPToolBar* pB = AddBar("B", xtpBarTop, 200);
    CXTPToolBar* pC = AddBar("C", xtpBarBottom, 300);
    EXPECT_EQ(CommandBars()->GetAt(0), pA);
    EXPECT_EQ(CommandBars()->GetAt(2), pC);
    EXPECT_EQ(CommandBars()->GetAt(3), nullptr);
    EXPECT_EQ(CommandBars()->GetAt(-1), nullptr);
    EXPECT_EQ(CommandBars()->GetToolBar(200), pB);
    EXPECT_EQ(CommandBars()->GetToolBar(0), nullptr) << "even though bar A has id 0";
    EXPECT_EQ(CommandBars()->GetToolBar(999), nullptr);
    EXPECT_EQ(CommandBars()->FindIndex(pC), 2);
    // A bar the manager never created or took in, so it has no index.
    CXTPToolBar stranger;
    EXPECT_EQ(CommandBars()->FindIndex(&stranger), -1);

    // Index -1 stands for no current bar: forward from it gives the first bar, backward the last.
    // Past either end the search wraps, so with three bars 2 forward is 0 and 0 backward is 2.
    const struct
    {
        int nIndex;
        int nDirection;
        int nExpected;
    } cases[] = {{-1, 1, 0}, {-1, -1, 2}, {0, 1, 1}, {2, 1, 0}, {0, -1, 2}, {1, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CommandBars()->GetNextToolBar(c.nIndex, c.nDirection), c.nExpected)
            << c.nIndex << " " << c.nDirection;
    // Hidden bars are passed over.
    CommandBars()->HideCommandBar(pB);
    EXPECT_EQ(CommandBars()->GetNextToolBar(0, 1), 2);
    CommandBars()->HideCommandBar(pA);
    CommandBars()->HideCommandBar(pC);
    // With every bar hidden the search has to give up with -1 instead of circling.
    EXPECT_EQ(CommandBars()->GetNextToolBar(-1, 1), -1);
}

TEST_F(CommandBarsDocking, HidingDockingAndFloatingByProgram)
{
    CXTPToolBar* pA = AddBar("A", xtpBarTop);
    CXTPToolBar* pB = AddBar("B", xtpBarTop);
    // Two bars added to the same side get a row each, in the order of adding.
    EXPECT_EQ(BarsOf(DockBar(0)), (std::vector<CXTPToolBar*>{nullptr, pA, nullptr, pB, nullptr}));

    // Hiding takes the bar out; the row it leaves empty goes.
    CommandBars()->HideCommandBar(pA);
    EXPECT_FALSE(pA->IsVisible());
    EXPECT_FALSE(pA->IsWindowVisible());
    EXPECT_EQ(pA->GetDockBar(), nullptr);
    EXPECT_EQ(BarsOf(DockBar(0)), (std::vector<CXTPToolBar*>{nullptr, pB, nullptr}));
    EXPECT_FALSE(DockBar(0)->RemoveCommandBar(pA));

    // Docking where the bar is, without a rectangle, changes nothing.
    DockBar(0)->DockCommandBar(pB);
    EXPECT_EQ(BarsOf(DockBar(0)), (std::vector<CXTPToolBar*>{nullptr, pB, nullptr}));
    // With a rectangle it is kept as the bar's preferred one.
    CRect rcDock;
    DockBar(0)->GetWindowRect(&rcDock);
    // The rectangle is in screen coordinates, 100 wide and 20 high, starting 40 to the right of
    // the top dock bar's corner. It lies over the top dock bar although the bottom one is the
    // target: the dock bar passed in decides the side.
    const CRect rcPreferred(rcDock.left + 40, rcDock.top, rcDock.left + 140, rcDock.top + 20);
    EXPECT_TRUE(CommandBars()->DockCommandBar(pB, rcPreferred, DockBar(1)));
    EXPECT_EQ(pB->GetPosition(), xtpBarBottom);
    EXPECT_EQ(BarsOf(DockBar(0)), std::vector<CXTPToolBar*>{nullptr});
    EXPECT_EQ(BarsOf(DockBar(1)), (std::vector<CXTPToolBar*>{nullptr, pB, nullptr}));
    // The dock context keeps the rectangle in the client coordinates of the dock bar that took the
    // bar, so the expected value is converted through the bottom one.
    CRect rcKept = rcPreferred;
    DockBar(1)->ScreenToClient(&rcKept);
    EXPECT_EQ(pB->GetDockContext()->GetLastDockRect(), rcKept);
    EXPECT_EQ(pB->GetDockContext()->GetLastDockSide(), 1);
    // A null dock bar and the floating position are no places to dock; both calls refuse and leave
    // the bar where it is.
    EXPECT_FALSE(CommandBars()->DockCommandBar(pB, nullptr, nullptr));
    EXPECT_FALSE(CommandBars()->DockCommandBarAt(pB, xtpBarFloating));

    EXPECT_TRUE(CommandBars()->FloatCommandBar(pB));
    EXPECT_EQ(pB->GetPosition(), xtpBarFloating);
    EXPECT_EQ(BarsOf(DockBar(1)), std::vector<CXTPToolBar*>{nullptr});
    EXPECT_EQ(pB->GetStyle() & WS_CHILD, 0u);
    // Docking has to turn the floating window back into a child and give it the new dock bar as
    // parent, which the next two checks confirm.
    EXPECT_TRUE(CommandBars()->DockCommandBarAt(pB, xtpBarRight));
    EXPECT_NE(pB->GetStyle() & WS_CHILD, 0u);
    EXPECT_EQ(::GetParent(pB->m_hWnd), DockBar(3)->m_hWnd);

    // A hidden bar shown again comes back at its side.
    pA->SetVisible(TRUE);
    EXPECT_EQ(pA->GetDockBar(), DockBar(0));
    EXPECT_TRUE(pA->IsWindowVisible());

    // Removing a bar destroys it and takes it out of its dock bar.
    CommandBars()->Remove(pB);
    // Only pA is left. The pointer pB must not be used after Remove, as the bar is gone.
    EXPECT_EQ(CommandBars()->GetCount(), 1);
    EXPECT_EQ(BarsOf(DockBar(3)), std::vector<CXTPToolBar*>{nullptr});
}

TEST_F(CommandBarsDocking, TheDockBarUnderAPointKeepsTheCurrentOneWithinItsMargin)
{
    AddBar("Top", xtpBarTop);
    m_pHost->Layout();
    CRect rcTop, rcLeft, rcBottom;
    DockBar(0)->GetWindowRect(&rcTop);
    DockBar(2)->GetWindowRect(&rcLeft);
    DockBar(1)->GetWindowRect(&rcBottom);
    // Halfway along the top edge, away from the left and right dock bars, so that those can't
    // claim the points meant for top and bottom.
    const int x = rcTop.CenterPoint().x;
    // The catch area reaches 20 pixels beyond a dock bar, and its far edge is outside: with the
    // top one ending at y = 126, y = 145 finds it and y = 146 doesn't. Empty dock bars are found
    // through the same margin. Where areas overlap, the current dock bar wins over the search
    // order, so a bar being dragged doesn't jump between two sides.
    const struct
    {
        CPoint pt;
        CXTPDockBar* pCurrent;
        CXTPDockBar* pExpected;
    } cases[] = {
        {CPoint(x, rcTop.bottom + 19), nullptr, DockBar(0)},
        {CPoint(x, rcTop.bottom + 20), nullptr, nullptr},
        {CPoint(x, rcTop.bottom + 19), DockBar(0), DockBar(0)},
        {CPoint(x, rcTop.bottom + 20), DockBar(0), nullptr}, // the current one: strictly inside
        {CPoint(rcLeft.left + 5, rcLeft.CenterPoint().y), nullptr, DockBar(2)},
        {CPoint(rcLeft.left + 5, rcTop.bottom + 5), nullptr, DockBar(0)}, // top before left
        {CPoint(rcLeft.left + 5, rcTop.bottom + 5), DockBar(2), DockBar(2)},
        {CPoint(x, rcBottom.top - 10), nullptr, DockBar(1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandBars()->FindDockBar(c.pt, c.pCurrent), c.pExpected)
            << c.pt.x << "," << c.pt.y << " from " << (c.pCurrent ? (int)c.pCurrent->GetPosition() : -1);
}

TEST_F(CommandBarsDocking, LayoutDirectionAndTheDockBarsBackground)
{
    EXPECT_FALSE(CommandBars()->IsLayoutRTL());
    CommandBars()->SetLayoutRTL(TRUE);
    EXPECT_TRUE(CommandBars()->IsLayoutRTL());
    // Switched off again so that the next answer can come only from the frame's extended style;
    // either source alone makes the layout right-to-left.
    CommandBars()->SetLayoutRTL(FALSE);
    m_pHost->Frame()->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    EXPECT_TRUE(CommandBars()->IsLayoutRTL());
    m_pHost->Frame()->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);

    AddBar("Top", xtpBarTop);
    m_pHost->Layout();
    CRect rcDock;
    DockBar(0)->GetClientRect(&rcDock);
    tktest::MemoryDC dc(rcDock.Width(), rcDock.Height());
    // The dock bar paints into the memory bitmap, so the pixels don't depend on what is visible on
    // the screen.
    DockBar(0)->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.hdc(), PRF_CLIENT);
    EXPECT_EQ(dc.Pixel(rcDock.right - 1, 0), PaletteColor(COLOR_3DFACE));
    EXPECT_EQ(dc.Pixel(rcDock.right - 1, rcDock.bottom - 1), PaletteColor(COLOR_3DFACE));
}
