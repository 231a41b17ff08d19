// The dock context: scripted drags on the virtual clock against the frame's four dock bars (the
// 20-pixel margin, the sides a bar allows, floating, the screen's corners, ESCAPE), when no drag
// starts, the resize steps of tool bars and dialog bars, and ToggleDocking's way there and back.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <vector>

using namespace cbtest;

// A dock context whose single steps a test can run, from anywhere (the mouse cannot leave the
// screen, a step can).
class CSteppingDockContext : public CXTPDockContext
{
public:
    using CXTPDockContext::CXTPDockContext;
    void ResizeStep(int nHitTest, CPoint ptFrom, CPoint ptTo)
    {
        m_nMode = nHitTest;
        m_ptLast = ptFrom;
        m_pBar->GetWindowRect(&m_rectDragFloat);
        if (m_pBar->IsDialogBar())
            OnDialogBarResize(ptTo);
        else
            OnDynamicResize(ptTo);
        m_nMode = 0;
    }
};

// A tool bar that can answer as a dialog bar, and records the rectangles it is resized to.
class CSteppingToolBar : public CXTPToolBar
{
    DECLARE_DYNCREATE(CSteppingToolBar)

public:
    CSteppingDockContext* UseSteppingDockContext()
    {
        delete m_pDockContext;
        auto* pContext = new CSteppingDockContext(this);
        m_pDockContext = pContext;
        return pContext;
    }
    BOOL IsDialogBar() const override { return m_bDialogBar; }
    void SetTrackedSize(CRect rcWindow, int nHitTest) override
    {
        m_resizes.push_back(rcWindow);
        CXTPToolBar::SetTrackedSize(rcWindow, nHitTest);
    }
    BOOL m_bDialogBar = FALSE;
    std::vector<CRect> m_resizes;
};

IMPLEMENT_DYNCREATE(CSteppingToolBar, CXTPToolBar)

namespace
{

const CRect kScreen(0, 0, 1280, 1024);
const CRect kWorkArea(0, 0, 1280, 1000);

class DockContextTest : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        plat::Clock::UseVirtual();
        tktest::SetMonitors({{kScreen, kWorkArea}});
        m_pHost = std::make_unique<CFrameHost>(CRect(100, 100, 740, 580));
        // Docked bars are held at their grippers.
        auto* pTheme = new CGripperTestTheme;
        CommandBars()->SetPaintManager(pTheme);
        pTheme->InternalRelease();
        m_pBar = AddBar("Standard", xtpBarTop, 4);
        m_pHost->Layout();
    }
    void TearDown() override
    {
        m_pHost.reset();
        CommandBarsTest::TearDown();
    }

    CXTPCommandBars* CommandBars() const { return m_pHost->CommandBars(); }
    CXTPDockBar* DockBar(int nSide) const { return CommandBars()->GetDockBar(nSide); }

    CSteppingToolBar* AddBar(LPCTSTR lpszName, XTPBarPosition position, int nButtons)
    {
        auto* pBar =
            static_cast<CSteppingToolBar*>(CommandBars()->Add(lpszName, position, 0, RUNTIME_CLASS(CSteppingToolBar)));
        EXPECT_NE(pBar, nullptr);
        for (int i = 0; i < nButtons; ++i)
            pBar->GetControls()->AddNew(xtpControlButton, 600 + i);
        pBar->OnRecalcLayout();
        return pBar;
    }

    CRect WindowRect(CWnd* pWnd) const
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc;
    }

    // A point of the bar that is no control: the gripper of a docked bar, the caption's left end of
    // a floating one.
    CPoint GrabPoint(CXTPToolBar* pBar) const
    {
        const CRect rc = WindowRect(pBar);
        if (pBar->IsFloating())
            return CPoint(rc.left + 6, rc.top + 6);
        CPoint pt = pBar->GetGripperRect().CenterPoint();
        pBar->ClientToScreen(&pt);
        return pt;
    }

    // Presses at ptFrom, moves through the points (a pause between events), optionally presses
    // ESCAPE after the first moves, releases, and lets the bar run its loop.
    void Drag(CPoint ptFrom, const std::vector<CPoint>& points, int nEscapeAfter = -1)
    {
        // Long after any earlier press, so that this one is no double click.
        plat::input::Wait(2000);
        plat::input::MoveMouse(ptFrom.x, ptFrom.y);
        plat::input::Press();
        for (size_t i = 0; i < points.size(); ++i)
        {
            plat::input::Wait(20);
            plat::input::MoveMouse(points[i].x, points[i].y);
            if ((int)i == nEscapeAfter)
                plat::input::Key(VK_ESCAPE);
        }
        plat::input::Wait(20);
        plat::input::Release();
        plat::PumpMessages();
    }

    std::unique_ptr<CFrameHost> m_pHost;
    CSteppingToolBar* m_pBar = nullptr;
};

} // namespace

TEST_F(DockContextTest, ADragWithinTheMarginKeepsTheBarInItsDockBar)
{
    const CPoint pt = GrabPoint(m_pBar);
    const CRect rcDock = WindowRect(DockBar(0));
    CommandBars()->GetCommandBarsOptions()->bDirty = FALSE;
    // Down to 19 pixels below the dock bar, and along it.
    Drag(pt, {CPoint(pt.x + 30, pt.y + 5), CPoint(pt.x + 60, rcDock.bottom + 19)});
    EXPECT_EQ(m_pBar->GetDockBar(), DockBar(0));
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarTop);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_TRUE(CommandBars()->GetCommandBarsOptions()->bDirty) << "the drag ran";
}

TEST_F(DockContextTest, ADragOverASideDocksWhereAllowedAndFloatsOtherwise)
{
    struct Case
    {
        const char* name;
        DWORD dwRemove;          // flags taken from the bar
        XTPBarPosition expected; // where the bar ends
    };
    const Case cases[] = {
        {"left allowed", 0, xtpBarLeft},
        {"left not allowed: floats", 4, xtpBarFloating},
        {"left not allowed and no floating: stays", 4 | 16, xtpBarTop},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CommandBars()->DockCommandBarAt(m_pBar, xtpBarTop);
        m_pHost->Layout();
        m_pBar->SetFlags(31);
        m_pBar->SetFlags(0, c.dwRemove);
        const CRect rcLeft = WindowRect(DockBar(2));
        const CPoint pt = GrabPoint(m_pBar);
        Drag(pt, {CPoint(pt.x + 40, pt.y + 100), CPoint(rcLeft.left + 5, rcLeft.CenterPoint().y)});
        EXPECT_EQ(m_pBar->GetPosition(), c.expected);
        if (c.expected <= xtpBarRight)
        {
            EXPECT_EQ(m_pBar->GetDockBar(), DockBar(c.expected));
            EXPECT_EQ(::GetParent(m_pBar->m_hWnd), DockBar(c.expected)->m_hWnd);
        }
        else
        {
            EXPECT_EQ(m_pBar->GetDockBar(), nullptr);
            EXPECT_EQ(m_pBar->GetStyle() & WS_CHILD, 0u);
            EXPECT_TRUE(WindowRect(m_pBar).PtInRect(CPoint(rcLeft.left + 5, rcLeft.CenterPoint().y)))
                << "the bar stays under the pointer";
        }
    }
}

TEST_F(DockContextTest, WithinItsDockBarABarMovesToTheRowUnderThePointer)
{
    CSteppingToolBar* pSecond = AddBar("Second", xtpBarTop, 2);
    m_pHost->Layout();
    ASSERT_EQ(DockBar(0)->GetCount(), 5) << "two rows: null, bar, null, bar, null";
    ASSERT_EQ(DockBar(0)->GetAt(3), pSecond);

    // Up onto the first row, to its right end: both bars share that row.
    const CRect rcFirst = WindowRect(m_pBar);
    const CPoint pt = GrabPoint(pSecond);
    Drag(pt, {CPoint(pt.x + 200, pt.y - 5), CPoint(pt.x + 300, rcFirst.CenterPoint().y)});
    EXPECT_EQ(pSecond->GetDockBar(), DockBar(0));
    EXPECT_EQ(pSecond->GetPosition(), xtpBarTop);
    ASSERT_EQ(DockBar(0)->GetCount(), 4) << "one row";
    // Where along the row is the dock bar's business.
    EXPECT_TRUE(DockBar(0)->FindBar(m_pBar) > 0 && DockBar(0)->FindBar(pSecond) > 0);
    EXPECT_EQ(WindowRect(pSecond).top, rcFirst.top);
}

TEST_F(DockContextTest, AFloatingBarDraggedToAScreenCornerKeepsTenPixelsOnTheWorkArea)
{
    ASSERT_TRUE(CommandBars()->FloatCommandBar(m_pBar));
    m_pBar->OnRecalcLayout();
    m_pBar->SetWindowPos(nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CSize sz = WindowRect(m_pBar).Size();
    ASSERT_GT(sz.cx, 40);

    // Held at the caption's left end, towards the bottom-right corner.
    CPoint pt = GrabPoint(m_pBar);
    Drag(pt, {CPoint(800, 700), CPoint(kScreen.right - 1, kScreen.bottom - 1)});
    CRect rc = WindowRect(m_pBar);
    EXPECT_EQ(rc.left, kWorkArea.right - 10);
    EXPECT_EQ(rc.top, kWorkArea.bottom - 10);
    EXPECT_EQ(rc.Size(), sz);

    // Held at the caption's right end (no buttons there now), towards the top-left corner.
    m_pBar->SetCloseable(FALSE);
    CommandBars()->GetCommandBarsOptions()->bShowExpandButtonAlways = FALSE;
    m_pBar->OnRecalcLayout();
    m_pBar->SetWindowPos(nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    rc = WindowRect(m_pBar);
    const int nHeight = rc.Height();
    pt = CPoint(rc.right - 5, rc.top + 6);
    Drag(pt, {CPoint(100, 100), CPoint(0, 0)});
    rc = WindowRect(m_pBar);
    EXPECT_EQ(rc.right, kWorkArea.left + 10);
    EXPECT_EQ(rc.Height(), nHeight);
    EXPECT_GE(rc.bottom, kWorkArea.top + 10);
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarFloating);
}

TEST_F(DockContextTest, EscapeEndsADragWhereTheBarIs)
{
    const CPoint pt = GrabPoint(m_pBar);
    const CPoint ptFloat(pt.x + 200, pt.y + 200);
    Drag(pt, {ptFloat, CPoint(pt.x + 5, pt.y + 2)}, 0);
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarFloating) << "not put back";
    EXPECT_TRUE(WindowRect(m_pBar).PtInRect(ptFloat));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DockContextTest, ADragPutsAwayTheTipOfTheBar)
{
    // Taken as the application's loop takes them, so that the tip sees the pointer.
    auto pump = []
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        {
            if (!CWnd::WalkPreTranslateTree(nullptr, &msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
        }
    };
    m_pBar->GetControl(0)->SetTooltip("First");
    CPoint ptControl = m_pBar->GetControl(0)->GetRect().CenterPoint();
    m_pBar->ClientToScreen(&ptControl);
    ::SetActiveWindow(m_pHost->Frame()->m_hWnd);
    plat::input::MoveMouse(ptControl.x, ptControl.y);
    pump();
    plat::RunFor(600); // past the initial delay
    CWnd* pTip = CommandBars()->GetToolTipContext()->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    ASSERT_TRUE(::IsWindowVisible(pTip->m_hWnd));

    // The drag itself, from the gripper, where the tip takes no message.
    const CPoint pt = GrabPoint(m_pBar);
    plat::input::Wait(20);
    plat::input::MoveMouse(pt.x + 3, pt.y);
    plat::input::Wait(20);
    plat::input::Release();
    m_pBar->GetDockContext()->StartDrag(pt);
    EXPECT_FALSE(::IsWindowVisible(pTip->m_hWnd));
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DockContextTest, NoDragStartsWhileAnotherWindowHoldsTheCaptureOrWithoutAManager)
{
    const CRect rcBefore = WindowRect(m_pBar);
    m_pHost->View()->SetCapture();
    m_pBar->GetDockContext()->StartDrag(GrabPoint(m_pBar));
    EXPECT_EQ(::GetCapture(), m_pHost->View()->m_hWnd);
    EXPECT_EQ(WindowRect(m_pBar), rcBefore);
    EXPECT_EQ(m_pBar->GetDockBar(), DockBar(0));
    ::ReleaseCapture();

    CXTPToolBar alone;
    ASSERT_TRUE(alone.CreateToolBarWindow(m_pHost->View(), FALSE));
    EXPECT_FALSE(alone.GetDockContext()->Track());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(alone.GetDockContext()->ToggleDocking());
    alone.DestroyWindow();
}

TEST_F(DockContextTest, ResizingAFloatingBarKeepsTheOppositeEdgeAndSetsItsWidth)
{
    ASSERT_TRUE(CommandBars()->FloatCommandBar(m_pBar));
    for (int i = 0; i < 8; ++i)
        m_pBar->GetControls()->AddNew(xtpControlButton, 700 + i);
    m_pBar->OnRecalcLayout();
    m_pBar->SetWindowPos(nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect rcStart = WindowRect(m_pBar);

    struct Case
    {
        int nHit;
        CSize szMove;
    };
    const Case cases[] = {
        {HTRIGHT, CSize(-rcStart.Width() / 2, 0)},
        {HTLEFT, CSize(rcStart.Width() / 2, 0)},
        {HTBOTTOM, CSize(0, 40)},
        {HTTOP, CSize(0, -40)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nHit);
        m_pBar->SetMRUWidth(32767);
        m_pBar->OnRecalcLayout();
        m_pBar->SetWindowPos(nullptr, 300, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        const CRect rc = WindowRect(m_pBar);
        CPoint pt;
        switch (c.nHit)
        {
        case HTRIGHT:
            pt = CPoint(rc.right - 1, rc.CenterPoint().y);
            break;
        case HTLEFT:
            pt = CPoint(rc.left, rc.CenterPoint().y);
            break;
        case HTBOTTOM:
            pt = CPoint(rc.CenterPoint().x, rc.bottom - 1);
            break;
        default:
            pt = CPoint(rc.CenterPoint().x, rc.top + 1);
            break;
        }
        ASSERT_EQ(m_pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), c.nHit);
        Drag(pt, {pt + CSize(c.szMove.cx / 2, c.szMove.cy / 2), pt + c.szMove});
        const CRect rcAfter = WindowRect(m_pBar);
        EXPECT_NE(rcAfter.Size(), rc.Size());
        if (c.nHit == HTLEFT)
            EXPECT_EQ(rcAfter.right, rc.right);
        else if (c.nHit == HTTOP)
            EXPECT_EQ(rcAfter.bottom, rc.bottom);
        else
            EXPECT_EQ(rcAfter.TopLeft(), rc.TopLeft());
        if (c.nHit == HTRIGHT || c.nHit == HTLEFT)
            EXPECT_LT(rcAfter.Width(), rc.Width());
        else
            EXPECT_NE(rcAfter.Height(), rc.Height());
        EXPECT_EQ(m_pBar->GetMRUWidth(), rcAfter.Width());
        EXPECT_EQ(m_pBar->GetDockContext()->GetFloatingPos(), rcAfter.TopLeft());
    }
}

TEST_F(DockContextTest, AResizedRectangleOffItsWorkAreaIsShiftedBackToTouchIt)
{
    ASSERT_TRUE(CommandBars()->FloatCommandBar(m_pBar));
    m_pBar->OnRecalcLayout();
    CSteppingDockContext* pContext = m_pBar->UseSteppingDockContext();
    const CSize sz = WindowRect(m_pBar).Size();
    m_pBar->SetWindowPos(nullptr, kWorkArea.right + 50, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect rc = WindowRect(m_pBar);
    pContext->ResizeStep(HTBOTTOM, CPoint(rc.CenterPoint().x, rc.bottom), CPoint(rc.CenterPoint().x, rc.bottom + 30));
    const CRect rcAfter = WindowRect(m_pBar);
    EXPECT_EQ(rcAfter.left, kWorkArea.right - 1) << "one column back on the work area";
    EXPECT_EQ(rcAfter.top, 200);
    EXPECT_NE(rcAfter.Size(), sz);
}

TEST_F(DockContextTest, DialogBarsTakeTheEdgesOfTheHitCodeWhileTheyMeetTheWorkArea)
{
    ASSERT_TRUE(CommandBars()->FloatCommandBar(m_pBar));
    m_pBar->SetWindowPos(nullptr, 300, 300, 200, 100, SWP_NOZORDER);
    m_pBar->m_bDialogBar = TRUE;
    CSteppingDockContext* pContext = m_pBar->UseSteppingDockContext();
    const CPoint pt(500, 400);
    const CSize d(10, 5);
    struct Case
    {
        int nHit;
        CRect expected;
    };
    const Case cases[] = {
        {HTLEFT, CRect(310, 300, 500, 400)},       {HTRIGHT, CRect(300, 300, 510, 400)},
        {HTTOP, CRect(300, 305, 500, 400)},        {HTBOTTOM, CRect(300, 300, 500, 405)},
        {HTTOPLEFT, CRect(310, 305, 500, 400)},    {HTTOPRIGHT, CRect(300, 305, 510, 400)},
        {HTBOTTOMLEFT, CRect(310, 300, 500, 405)}, {HTBOTTOMRIGHT, CRect(300, 300, 510, 405)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nHit);
        m_pBar->SetWindowPos(nullptr, 300, 300, 200, 100, SWP_NOZORDER);
        m_pBar->m_resizes.clear();
        pContext->ResizeStep(c.nHit, pt, pt + d);
        ASSERT_EQ(m_pBar->m_resizes.size(), 1u);
        EXPECT_EQ(m_pBar->m_resizes[0], c.expected);
    }
    // A move along the edge changes no size; a rectangle off the work area is not taken.
    m_pBar->m_resizes.clear();
    pContext->ResizeStep(HTRIGHT, pt, pt + CSize(0, 30));
    m_pBar->SetWindowPos(nullptr, kWorkArea.right + 100, 300, 200, 100, SWP_NOZORDER);
    pContext->ResizeStep(HTRIGHT, pt, pt + d);
    EXPECT_TRUE(m_pBar->m_resizes.empty());
}

TEST_F(DockContextTest, ToggleDockingFloatsAndDocksBackAndSaysWhetherItActed)
{
    CXTPDockContext* pContext = m_pBar->GetDockContext();
    // Double-click toggling is off by default.
    EXPECT_FALSE(pContext->ToggleDocking());
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarTop);
    CommandBars()->GetCommandBarsOptions()->bDblClickFloat = TRUE;

    // No floating position saved yet: the dock rectangle's top-left (the dock bar's origin).
    CPoint ptDock(0, 0);
    DockBar(0)->ClientToScreen(&ptDock);
    CommandBars()->GetCommandBarsOptions()->bDirty = FALSE;
    EXPECT_TRUE(pContext->ToggleDocking());
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarFloating);
    EXPECT_EQ(WindowRect(m_pBar).TopLeft(), ptDock);
    EXPECT_TRUE(CommandBars()->GetCommandBarsOptions()->bDirty);

    EXPECT_TRUE(pContext->ToggleDocking());
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarTop);
    EXPECT_EQ(m_pBar->GetDockBar(), DockBar(0));

    // A drag to the left dock bar, then floated by a drag: the saved position is used, and the way
    // back is the left dock bar.
    const CRect rcLeft = WindowRect(DockBar(2));
    CPoint pt = GrabPoint(m_pBar);
    Drag(pt, {CPoint(pt.x + 40, pt.y + 100), CPoint(rcLeft.left + 5, rcLeft.CenterPoint().y)});
    ASSERT_EQ(m_pBar->GetPosition(), xtpBarLeft);
    pt = GrabPoint(m_pBar);
    Drag(pt, {CPoint(pt.x + 150, pt.y + 20), CPoint(pt.x + 300, pt.y + 30)});
    ASSERT_EQ(m_pBar->GetPosition(), xtpBarFloating);
    const CPoint ptSaved = WindowRect(m_pBar).TopLeft();
    EXPECT_EQ(pContext->GetFloatingPos(), ptSaved);
    EXPECT_TRUE(pContext->ToggleDocking());
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarLeft);
    EXPECT_TRUE(pContext->ToggleDocking());
    EXPECT_EQ(WindowRect(m_pBar).TopLeft(), ptSaved);

    // A saved position with a coordinate at 0 is not used.
    EXPECT_TRUE(pContext->ToggleDocking());
    pContext->SetFloatingPos(CPoint(0, 250));
    EXPECT_TRUE(pContext->ToggleDocking());
    CPoint ptLeft(pContext->GetLastDockRect().TopLeft());
    DockBar(2)->ClientToScreen(&ptLeft);
    EXPECT_EQ(WindowRect(m_pBar).TopLeft(), ptLeft);

    // A floating bar that allows no side stays; a docked one that may not float stays.
    m_pBar->SetFlags(0, 15);
    EXPECT_FALSE(pContext->ToggleDocking());
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarFloating);
    m_pBar->SetFlags(15);
    EXPECT_TRUE(pContext->ToggleDocking());
    m_pBar->SetFlags(0, 16);
    EXPECT_FALSE(pContext->ToggleDocking());
    EXPECT_EQ(m_pBar->GetPosition(), xtpBarLeft);
}

TEST_F(DockContextTest, AFloatingBarNeverDockedGoesToTheTopDockBar)
{
    CSteppingToolBar* pFloating = AddBar("Floating", xtpBarFloating, 2);
    CommandBars()->GetCommandBarsOptions()->bDblClickFloat = TRUE;
    EXPECT_TRUE(pFloating->GetDockContext()->ToggleDocking());
    EXPECT_EQ(pFloating->GetPosition(), xtpBarTop);
    EXPECT_EQ(pFloating->GetDockBar(), DockBar(0));
}
