// The dialog bar: its layouts (docked and floating, caption or none, the stretch and orientation
// modes, closeable or not), the sizing hit codes, sizing through the dock context's resize step and
// its minimum, the child placed inside the borders, the caption band as the only part of the bar the
// mouse manager sees, the active state, the caption popup, the hide button, and their pixels.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDialogBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include "platform/framework/controlbars/ControlBar.h"

using namespace cbtest;

namespace
{

// The test theme whose gripper of a dialog bar is the dialog-bar band, as every theme's is.
class CDialogBarTestTheme : public CTestTheme
{
public:
    CSize DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw) override
    {
        if (pBar->IsDialogBar())
            return DrawDialogBarGripper(pDC, pBar, bDraw);
        return CTestTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
    }
};

// A dock context whose resize step a test runs directly.
class CSteppingContext : public CXTPDockContext
{
public:
    using CXTPDockContext::CXTPDockContext;
    // Fills in the state a running drag would hold (hit code, last pointer position, current
    // window rectangle), runs one resize towards ptTo, and clears the mode again. No mouse input
    // or modal loop is involved.
    void ResizeStep(int nHitTest, CPoint ptFrom, CPoint ptTo)
    {
        m_nMode = nHitTest;
        m_ptLast = ptFrom;
        m_pBar->GetWindowRect(&m_rectDragFloat);
        OnDialogBarResize(ptTo);
        m_nMode = 0;
    }
};

// Needs dynamic creation because the manager builds the bar from its runtime class. The derived
// class gives tests access to the bar's dock context.
class CSteppingDialogBar : public CXTPDialogBar
{
    DECLARE_DYNCREATE(CSteppingDialogBar)

public:
    // Replaces the bar's dock context by one that can be stepped. The old context is deleted, so a
    // pointer to it taken earlier is no longer valid.
    CSteppingContext* UseSteppingContext()
    {
        delete m_pDockContext;
        auto* pContext = new CSteppingContext(this);
        m_pDockContext = pContext;
        return pContext;
    }
};

} // namespace

IMPLEMENT_DYNCREATE(CSteppingDialogBar, CXTPDialogBar)

namespace
{

// Expected heights are written in terms of this band height, so they follow the test theme if its
// gripper size changes.
constexpr int kBand = CTestTheme::kDialogBarGripperSize.cy;
const CRect kScreen(0, 0, 1280, 1024);

class DialogBarTest : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // A fixed monitor layout keeps the placement of floating bars independent of the machine
        // the tests run on.
        tktest::SetMonitors({{kScreen, kScreen}});
        m_pHost = std::make_unique<CFrameHost>(CRect(100, 100, 740, 580));
        m_pTheme = new CDialogBarTestTheme;
        CommandBars()->SetPaintManager(m_pTheme);
        // Gives up the reference held since the theme was created. The command bars keep the theme
        // alive, and m_pTheme is a borrowed pointer, good only while the host exists.
        m_pTheme->InternalRelease();
    }
    void TearDown() override
    {
        // The child's window sits inside a bar of the host, so it is destroyed first, while its
        // parent still exists. A test without a child skips this.
        if (m_pChild && m_pChild->GetSafeHwnd())
            m_pChild->DestroyWindow();
        m_pChild.reset();
        m_pHost.reset();
        CommandBarsTest::TearDown();
    }
    CXTPCommandBars* CommandBars() const { return m_pHost->CommandBars(); }

    // Gives a bar laid out around a child area of szChild. With the default of 100 x 60 and
    // borders of 3, the window is 106 wide and 66 + kBand high, the figures most tests below start
    // from.
    CSteppingDialogBar* AddDialogBar(XTPBarPosition position, CSize szChild = CSize(100, 60))
    {
        auto* pBar = static_cast<CSteppingDialogBar*>(
            CommandBars()->Add(_T("Dialog"), position, 0, RUNTIME_CLASS(CSteppingDialogBar)));
        EXPECT_NE(pBar, nullptr);
        // The size has to be set before the layout calls, which turn it into the window's
        // rectangle.
        pBar->SetSize(szChild);
        pBar->OnRecalcLayout();
        m_pHost->Layout();
        return pBar;
    }
    // A child window of the bar.
    CWnd* AddChild(CXTPDialogBar* pBar)
    {
        // The fixture keeps the child alive, and the bar is only given a pointer. The initial 10 x
        // 10 rectangle is a placeholder that the bar's layout replaces.
        m_pChild = std::make_unique<CWnd>();
        EXPECT_TRUE(m_pChild->CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                       CRect(0, 0, 10, 10), pBar, 1234));
        pBar->SetChild(m_pChild.get());
        return m_pChild.get();
    }
    static CRect WindowRect(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        return rc;
    }

    std::unique_ptr<CFrameHost> m_pHost;
    CDialogBarTestTheme* m_pTheme = nullptr;
    std::unique_ptr<CWnd> m_pChild;
};

TEST_F(DialogBarTest, IsADialogBarCreatedByItsClassNameWithItsDefaults)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CXTPDialogBar");
    ASSERT_NE(pClass, nullptr);
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    auto* pBar = DYNAMIC_DOWNCAST(CXTPDialogBar, pObject.get());
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsDialogBar());
    EXPECT_TRUE(pBar->IsResizable());
    EXPECT_EQ(pBar->GetMinimumSize(), CSize(50, 50));
    EXPECT_EQ(pBar->GetDockingClientSize(), CSize(200, 200));
    EXPECT_EQ(pBar->GetFloatingClientSize(), CSize(200, 200));
    EXPECT_TRUE(pBar->IsCaptionVisible());
    EXPECT_TRUE(pBar->IsCaptionPopupEnabled());
    ASSERT_NE(pBar->GetCaptionPopupBar(), nullptr);
    EXPECT_FALSE(pBar->IsActive());
    // InternalRelease gives up the object, so the smart pointer must let go of it without deleting
    // it a second time. An assertion that returns earlier leaves the deletion to the smart
    // pointer.
    pBar->InternalRelease();
    pObject.release();
}

TEST_F(DialogBarTest, LayoutsByFormCaptionAndMode)
{
    struct Case
    {
        const char* name;
        BOOL bFloating;
        BOOL bCaption;
        int nLength;
        DWORD dwMode;
        CSize expected;
    };
    // The child 100 x 60 inside borders of 3: 106 x 66, and the band below the caption.
    const int cy = 66 + kBand;
    // With a caption, a docked bar takes a shorter length as its own: 80 instead of 106.
    // Stretching extends it to the full length, 500 or 300. Without a caption, a short length is
    // ignored and the width stays 106. A floating bar ignores the length altogether.
    const Case cases[] = {
        {"docked horizontally", FALSE, TRUE, 1000, LM_HORZ | LM_HORZDOCK, CSize(106, cy)},
        {"docked, stretched along", FALSE, TRUE, 500, LM_HORZ | LM_HORZDOCK | LM_STRETCH, CSize(500, cy)},
        {"docked, longer than the row", FALSE, TRUE, 80, LM_HORZ | LM_HORZDOCK, CSize(80, cy)},
        {"docked vertically, stretched", FALSE, TRUE, 300, LM_VERTDOCK | LM_STRETCH, CSize(106, 300)},
        {"docked vertically, longer than the column", FALSE, TRUE, 50, LM_VERTDOCK, CSize(106, 50)},
        {"no caption, stretched", FALSE, FALSE, 500, LM_HORZ | LM_HORZDOCK | LM_STRETCH, CSize(500, 66)},
        {"no caption keeps its width", FALSE, FALSE, 80, LM_HORZ | LM_HORZDOCK, CSize(106, 66)},
        {"no caption, vertically stretched", FALSE, FALSE, 300, LM_VERTDOCK | LM_STRETCH, CSize(106, 300)},
        {"floating ignores the length", TRUE, TRUE, 10, LM_HORZ | LM_MRUWIDTH, CSize(106, cy)},
        {"floating without caption", TRUE, FALSE, 10, LM_HORZ, CSize(106, 66)},
    };
    CXTPDialogBar* pBar = AddDialogBar(xtpBarTop);
    for (const Case& c : cases)
    {
        pBar->SetCaptionVisible(c.bCaption);
        // Floating and docked layouts are computed by different methods. Both are called directly,
        // so the bar itself stays docked at the top throughout.
        const CSize sz =
            c.bFloating ? pBar->CalcDynamicLayout(c.nLength, c.dwMode) : pBar->CalcToolBarLayout(c.nLength, c.dwMode);
        EXPECT_EQ(sz, c.expected) << c.name;
        // The caption height includes the top border of 3 but is 0 without a caption, whereas the
        // client borders keep their 3 pixels at the top in both cases.
        EXPECT_EQ(pBar->GetCaptionHeight(), c.bCaption ? kBand + 3 : 0) << c.name;
        EXPECT_EQ(pBar->GetClientBorders(), CRect(3, c.bCaption ? 3 + kBand : 3, 3, 3)) << c.name;
    }
}

TEST_F(DialogBarTest, CaptionControlAndHideButtonShareTheBand)
{
    CXTPDialogBar* pBar = AddDialogBar(xtpBarFloating);
    pBar->SetTitle(_T("Properties"));
    // The committing layout places the caption and the button, so it has to run before their
    // rectangles are read, and again after each change that affects them.
    pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    CXTPControl* pHide = pBar->GetControls()->FindControl(xtpControlError, XTP_ID_TOOLBAR_HIDE, FALSE, FALSE);
    auto* pCaption = DYNAMIC_DOWNCAST(CXTPDialogBarControlCaptionPopup,
                                      pBar->GetControls()->FindControl(xtpControlError, 9147, FALSE, FALSE));
    ASSERT_NE(pHide, nullptr);
    ASSERT_NE(pCaption, nullptr);
    ASSERT_TRUE(pHide->IsKindOf(RUNTIME_CLASS(CXTPDialogBarControlButtonHide)));
    // The band's middle line: between the top border and the caption height.
    const int nMiddle = (3 + 3 + kBand) / 2;
    // The bar is 106 wide, so its right border starts at 103. The button is a 16 pixel square
    // ending there, from 87 to 103, and the caption takes the rest, from 3 to 87.
    EXPECT_EQ(pHide->GetRect(), CRect(103 - 16, nMiddle - 8, 103, nMiddle + 8));
    EXPECT_EQ(pCaption->GetRect(), CRect(3, nMiddle - 8, 103 - 16, nMiddle + 8));
    EXPECT_TRUE(pHide->IsVisible());
    // No caption has been set yet, so the control shows the bar's title. SetCaption below then
    // takes precedence, without a new layout.
    EXPECT_EQ(pCaption->GetCaption(), CString(_T("Properties")));
    EXPECT_FALSE(pCaption->HasPopup());
    pBar->SetCaption(_T("Layers"));
    EXPECT_EQ(pCaption->GetCaption(), CString(_T("Layers")));

    // Not closeable: the button stays, hidden, and the caption reaches the right border.
    pBar->SetCloseable(FALSE);
    pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    EXPECT_EQ(pBar->GetControls()->FindControl(xtpControlError, XTP_ID_TOOLBAR_HIDE, FALSE, FALSE), pHide);
    // Tests the generic hide flag alone, as other hide flags may be set as well.
    EXPECT_EQ(pHide->GetHideFlags() & xtpHideGeneric, (DWORD)xtpHideGeneric);
    EXPECT_EQ(pCaption->GetRect().right, 103);
    // The button refuses to begin a group, even when asked to.
    pHide->SetBeginGroup(TRUE);
    EXPECT_FALSE(pHide->GetBeginGroup());
}

TEST_F(DialogBarTest, SizingHitCodesByPositionAndStretching)
{
    CXTPDialogBar* pBar = AddDialogBar(xtpBarFloating);
    const CRect rc = WindowRect(pBar);
    const CPoint mid = rc.CenterPoint();
    // Each point lies one pixel inside the window's edge, because the right and bottom coordinates
    // of a rectangle are already outside it.
    const CPoint top(mid.x, rc.top + 1), bottom(mid.x, rc.bottom - 1), left(rc.left + 1, mid.y),
        right(rc.right - 1, mid.y), topLeft(rc.left + 1, rc.top + 1), topRight(rc.right - 1, rc.top + 1),
        bottomLeft(rc.left + 1, rc.bottom - 1), bottomRight(rc.right - 1, rc.bottom - 1);
    struct Case
    {
        XTPBarPosition position;
        BOOL bStretched;
        CPoint pt;
        LRESULT expected;
    };
    // A floating bar can be sized at every edge and corner. A docked bar can be sized at the edge
    // facing away from its dock side and, unless stretched, at its far end along the row. A bar at
    // the top thus offers bottom and right, and only bottom when stretched. The result -2 stands
    // for no sizing edge.
    const Case cases[] = {
        {xtpBarFloating, FALSE, top, HTTOP},
        {xtpBarFloating, FALSE, bottom, HTBOTTOM},
        {xtpBarFloating, FALSE, left, HTLEFT},
        {xtpBarFloating, FALSE, right, HTRIGHT},
        {xtpBarFloating, FALSE, topLeft, HTTOPLEFT},
        {xtpBarFloating, FALSE, topRight, HTTOPRIGHT},
        {xtpBarFloating, FALSE, bottomLeft, HTBOTTOMLEFT},
        {xtpBarFloating, FALSE, bottomRight, HTBOTTOMRIGHT},
        {xtpBarFloating, FALSE, mid, -2},
        {xtpBarTop, FALSE, bottom, HTBOTTOM},
        {xtpBarTop, FALSE, right, HTRIGHT},
        {xtpBarTop, FALSE, top, -2},
        {xtpBarTop, FALSE, left, -2},
        {xtpBarTop, TRUE, bottom, HTBOTTOM},
        {xtpBarTop, TRUE, right, -2},
        {xtpBarBottom, FALSE, top, HTTOP},
        {xtpBarBottom, FALSE, right, HTRIGHT},
        {xtpBarBottom, FALSE, bottom, -2},
        {xtpBarBottom, TRUE, top, HTTOP},
        {xtpBarBottom, TRUE, right, -2},
        {xtpBarLeft, FALSE, bottom, HTBOTTOM},
        {xtpBarLeft, FALSE, right, HTRIGHT},
        {xtpBarLeft, FALSE, left, -2},
        {xtpBarLeft, TRUE, bottom, -2},
        {xtpBarLeft, TRUE, right, HTRIGHT},
        {xtpBarRight, FALSE, left, HTLEFT},
        {xtpBarRight, FALSE, bottom, HTBOTTOM},
        {xtpBarRight, FALSE, right, -2},
        {xtpBarRight, TRUE, left, HTLEFT},
        {xtpBarRight, TRUE, bottom, -2},
    };
    for (const Case& c : cases)
    {
        // The points were computed once, before the loop, so they depend on the window staying
        // where it is. No layout is run between the cases for that reason.
        pBar->SetPosition(c.position);
        // The bit is either set or cleared explicitly in each case, so that none inherits the
        // stretching of the one before.
        pBar->SetFlags(c.bStretched ? 0x40 : 0, c.bStretched ? 0 : 0x40);
        EXPECT_EQ(pBar->HitTestSizing(c.pt), c.expected)
            << c.position << " stretched " << c.bStretched << " at " << c.pt.x << "," << c.pt.y;
    }
    // Through the window: a floating bar's edge; a bar that may not be resized has none of its own.
    pBar->SetPosition(xtpBarFloating);
    // WM_NCHITTEST carries screen coordinates, the same kind HitTestSizing was given above.
    EXPECT_EQ(pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(topLeft.x, topLeft.y)), HTTOPLEFT);
    pBar->SetResizable(FALSE);
    EXPECT_NE(pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(topLeft.x, topLeft.y)), HTTOPLEFT);
}

TEST_F(DialogBarTest, FloatingSizingThroughTheDockContextKeepsTheMinimum)
{
    CSteppingDialogBar* pBar = AddDialogBar(xtpBarFloating);
    CSteppingContext* pContext = pBar->UseSteppingContext();
    const CRect rcBefore = WindowRect(pBar);
    ASSERT_EQ(rcBefore.Size(), CSize(106, 66 + kBand));

    // Dragging the right edge by 40 widens the client size from 100 to 140. The left, top and
    // bottom edges must not move.
    pContext->ResizeStep(HTRIGHT, CPoint(rcBefore.right, 300), CPoint(rcBefore.right + 40, 300));
    EXPECT_EQ(pBar->GetFloatingClientSize(), CSize(140, 60));
    EXPECT_EQ(WindowRect(pBar), CRect(rcBefore.left, rcBefore.top, rcBefore.right + 40, rcBefore.bottom));

    // Narrower than 50 pixels, then lower than 50: both ignored.
    const CRect rcKept = WindowRect(pBar);
    // Dragging the left edge to 49 pixels from the right one would leave a width of 49. A step
    // below the minimum is dropped as a whole, not cut back to 50.
    pContext->ResizeStep(HTLEFT, CPoint(rcKept.left, 300), CPoint(rcKept.right - 49, 300));
    EXPECT_EQ(WindowRect(pBar), rcKept);
    pContext->ResizeStep(HTBOTTOM, CPoint(400, rcKept.bottom), CPoint(400, rcKept.top + 49));
    EXPECT_EQ(WindowRect(pBar), rcKept);
    EXPECT_EQ(pBar->GetFloatingClientSize(), CSize(140, 60));
    // Exactly the minimum is accepted.
    pContext->ResizeStep(HTBOTTOM, CPoint(400, rcKept.bottom), CPoint(400, rcKept.top + 50));
    EXPECT_EQ(WindowRect(pBar).Height(), 50);
    // The minimum applies to the whole window: of the 50 pixels, 6 go to the borders and kBand to
    // the caption, and the rest is left to the client size.
    EXPECT_EQ(pBar->GetFloatingClientSize(), CSize(140, 50 - 6 - kBand));
}

TEST_F(DialogBarTest, DockedSizingChangesTheDockedSizeAlongTheDraggedEdge)
{
    CSteppingDialogBar* pBar = AddDialogBar(xtpBarTop);
    CSteppingContext* pContext = pBar->UseSteppingContext();
    const CRect rcBefore = WindowRect(pBar);
    ASSERT_EQ(rcBefore.Height(), 66 + kBand);

    // Dragging down by 30 turns the docked height of 60 into 90, and the window becomes 90 + 6 +
    // kBand high. The width of 100 is unaffected.
    pContext->ResizeStep(HTBOTTOM, CPoint(300, rcBefore.bottom), CPoint(300, rcBefore.bottom + 30));
    EXPECT_EQ(pBar->GetDockingClientSize(), CSize(100, 90));
    EXPECT_EQ(WindowRect(pBar).Height(), 96 + kBand);

    // The width goes from 100 to 120, so the window is 126 wide. The right edge saved earlier
    // still holds, as the first step changed only the height.
    pContext->ResizeStep(HTRIGHT, CPoint(rcBefore.right, 150), CPoint(rcBefore.right + 20, 150));
    EXPECT_EQ(pBar->GetDockingClientSize(), CSize(120, 90));
    EXPECT_EQ(WindowRect(pBar).Width(), 126);
}

TEST_F(DialogBarTest, TheChildLiesInsideTheBordersAndTakesItsOwnClicks)
{
    CXTPDialogBar* pBar = AddDialogBar(xtpBarFloating);
    CWnd* pChild = AddChild(pBar);
    // Resizing the window must move the child along. In 160 x 120 with borders of 3, the child
    // ends at 157 and 117 and starts below the band.
    pBar->SetWindowPos(nullptr, 0, 0, 160, 120, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rcChild = WindowRect(pChild);
    pBar->ScreenToClient(&rcChild);
    EXPECT_EQ(rcChild, CRect(3, 3 + kBand, 157, 117));

    // The mouse manager sees the caption band only.
    const CRect rc = WindowRect(pBar);
    EXPECT_EQ(pBar->IsPointInside(CPoint(rc.left + 20, rc.top + 5)), 1);
    // These two checks pin the boundary: row kBand + 2 is the last one that belongs to the
    // caption, and row kBand + 3 is the first one of the child's area.
    EXPECT_EQ(pBar->IsPointInside(CPoint(rc.left + 20, rc.top + kBand + 2)), 1);
    EXPECT_EQ(pBar->IsPointInside(CPoint(rc.left + 20, rc.top + kBand + 3)), -2);
    EXPECT_EQ(pBar->IsPointInside(rc.CenterPoint()), -2);
    // A point at caption height but beyond the right edge gives the same -2 as one over the child.
    EXPECT_EQ(pBar->IsPointInside(CPoint(rc.right + 5, rc.top + 5)), -2);
}

TEST_F(DialogBarTest, ActiveWhileTheFocusIsInside)
{
    CXTPDialogBar* pBar = AddDialogBar(xtpBarFloating);
    CWnd* pChild = AddChild(pBar);
    pChild->SetFocus();
    // The active state is brought up to date in the idle update, so each change of focus is
    // followed by an explicit call here.
    pBar->OnIdleUpdate();
    EXPECT_TRUE(pBar->IsActive());
    m_pHost->View()->SetFocus();
    pBar->OnIdleUpdate();
    EXPECT_FALSE(pBar->IsActive());
}

TEST_F(DialogBarTest, CaptionPopupOpensOnlyWhenItHoldsControls)
{
    CXTPDialogBar* pBar = AddDialogBar(xtpBarFloating);
    pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    auto* pCaption = static_cast<CXTPDialogBar::CControlCaptionPopup*>(
        pBar->GetControls()->FindControl(xtpControlError, 9147, FALSE, FALSE));
    ASSERT_NE(pCaption, nullptr);
    // The popup bar exists but is empty, so opening is refused and the call reports it by
    // returning FALSE.
    EXPECT_FALSE(pCaption->OnSetPopup(TRUE));

    pBar->GetCaptionPopupBar()->GetControls()->Add(new CXTPControlButton, 700);
    // A layout is run after the control is added, and again after the popup is switched off below,
    // before HasPopup is asked.
    pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    ASSERT_TRUE(pCaption->HasPopup());
    EXPECT_TRUE(pCaption->OnSetPopup(TRUE));
    EXPECT_TRUE(pCaption->GetPopuped());
    // The popup bar's tracking mode shows that it really opened, beyond the state the caption
    // control reports about itself.
    EXPECT_TRUE(pBar->GetCaptionPopupBar()->IsTrackingMode());
    EXPECT_TRUE(pCaption->OnSetPopup(FALSE));
    EXPECT_FALSE(pBar->GetCaptionPopupBar()->IsTrackingMode());

    // Switched off, the caption keeps its commands but opens nothing.
    pBar->EnableCaptionPopup(FALSE);
    pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    EXPECT_FALSE(pCaption->HasPopup());
    EXPECT_FALSE(pCaption->OnSetPopup(TRUE));
}

TEST_F(DialogBarTest, TheHideButtonHidesTheBar)
{
    CXTPDialogBar* pBar = AddDialogBar(xtpBarFloating);
    pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    CXTPControl* pHide = pBar->GetControls()->FindControl(xtpControlError, XTP_ID_TOOLBAR_HIDE, FALSE, FALSE);
    ASSERT_NE(pHide, nullptr);
    EXPECT_EQ(pHide->GetTooltip(), CString(_T("Close")));
    ASSERT_TRUE(pBar->IsVisible());
    // Executes the control directly instead of simulating a click, so the test does not depend on
    // the button's position.
    pHide->OnExecute();
    EXPECT_FALSE(pBar->IsVisible());
}

TEST_F(DialogBarTest, CaptionAndHideButtonInPixels)
{
    CXTPDialogBar* pBar = AddDialogBar(xtpBarFloating);
    // A run of wide letters puts plenty of text pixels into the caption, enough to pass the
    // threshold below.
    pBar->SetCaption(_T("MMMMMMMM"));
    pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    CXTPControl* pHide = pBar->GetControls()->FindControl(xtpControlError, XTP_ID_TOOLBAR_HIDE, FALSE, FALSE);
    auto* pCaption = static_cast<CXTPDialogBar::CControlCaptionPopup*>(
        pBar->GetControls()->FindControl(xtpControlError, 9147, FALSE, FALSE));
    const CRect rcClient = CXTPClientRect(pBar);
    // Counts the pixels of exactly one colour within a rectangle, leaving out its right and bottom
    // edges as usual for rectangles.
    auto count = [](tktest::MemoryDC& dc, CRect rc, COLORREF clr)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += dc.Pixel(x, y) == clr;
        return n;
    };
    {
        tktest::MemoryDC dc(rcClient.Width(), rcClient.Height());
        // Draws into a memory bitmap of the client's size, so the result does not depend on what
        // covers the window on the screen.
        pBar->DrawCommandBar(dc.dc(), rcClient);
        // Without a popup the caption is in the colour manager's button text; the glyph of the hide
        // button in the control's text colour.
        const COLORREF clrCaption = XTPColorManager()->GetColor(COLOR_BTNTEXT);
        // The thresholds only ask that something was drawn in the right colour, so they do not
        // depend on the exact shape of the letters or the glyph.
        EXPECT_GT(count(dc, pCaption->GetRect(), clrCaption), 10);
        EXPECT_GT(count(dc, pHide->GetRect(), m_pTheme->GetControlTextColor(pHide)), 4);
    }
    pBar->GetCaptionPopupBar()->GetControls()->Add(new CXTPControlButton, 700);
    // The caption control is laid out again with its popup now filled, so that the drawing below
    // includes the drop-down triangle.
    pBar->CalcDynamicLayout(0, LM_HORZ | LM_COMMIT);
    {
        tktest::MemoryDC dc(rcClient.Width(), rcClient.Height());
        pBar->DrawCommandBar(dc.dc(), rcClient);
        // The drop-down triangle at the caption's right end, in the control's text colour.
        const CRect rc = pCaption->GetRect();
        const COLORREF clrText = m_pTheme->GetControlTextColor(pCaption);
        // The triangle points down: it reaches 12 pixels from the right edge two rows above the
        // middle, but no longer does so two rows below it. With the caption ending at 87, the
        // columns checked are 78 and 75.
        EXPECT_EQ(dc.Pixel(rc.right - 9, rc.CenterPoint().y - 1), clrText);
        EXPECT_EQ(dc.Pixel(rc.right - 12, rc.CenterPoint().y - 2), clrText);
        EXPECT_NE(dc.Pixel(rc.right - 12, rc.CenterPoint().y + 2), clrText);
    }
}

} // namespace
