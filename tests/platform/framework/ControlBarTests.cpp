// Control bars: their room in the frame through WM_SIZEPARENT, the idle update from the
// application's loop, and the tool-bar resource loader.
#include "tests/support/platform/FrameTestSupport.h"

using namespace frametest;

namespace
{

// A bar of a fixed thickness on the side its style names.
class CSideBar : public CControlBar
{
public:
    explicit CSideBar(int nThickness) : m_nThickness(nThickness) {}
    BOOL Create(CWnd* pParent, DWORD dwBarStyle, UINT nID)
    {
        m_dwStyle = dwBarStyle;
        return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        return bHorz ? CSize(bStretch ? 32767 : 100, m_nThickness) : CSize(m_nThickness, bStretch ? 32767 : 100);
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    int m_nThickness;
};

// A tool bar that ends the application's run after its first idle update.
class CQuittingToolBar : public CToolBar
{
public:
    int m_nUpdates = 0;
    BOOL m_bDisableIfNoHandler = FALSE;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        ++m_nUpdates;
        m_bDisableIfNoHandler = bDisableIfNoHndler;
        CToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
        ::PostQuitMessage(0);
    }
};

} // namespace

TEST_F(FrameTest, EachBarTakesItsSideAndTheMdiClientGetsTheRest)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    CSideBar top(20), bottom(16), left(30), right(24);
    // Bars are laid out in z-order: the first child on top of the order takes its side first.
    ASSERT_TRUE(right.Create(m_pFrame, CBRS_RIGHT, AFX_IDW_CONTROLBAR_FIRST + 3));
    ASSERT_TRUE(left.Create(m_pFrame, CBRS_LEFT, AFX_IDW_CONTROLBAR_FIRST + 2));
    ASSERT_TRUE(bottom.Create(m_pFrame, CBRS_BOTTOM, AFX_IDW_CONTROLBAR_FIRST + 1));
    ASSERT_TRUE(top.Create(m_pFrame, CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST));
    for (CWnd* pBar : {(CWnd*)&top, (CWnd*)&bottom, (CWnd*)&left, (CWnd*)&right})
        pBar->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Order now: right, left, bottom, top (each raised above the one before).
    m_pFrame->RecalcLayout();
    CRect client;
    m_pFrame->GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    EXPECT_EQ(WindowRectIn(right.m_hWnd, m_hFrame), CRect(w - 24, 0, w, h));
    EXPECT_EQ(WindowRectIn(left.m_hWnd, m_hFrame), CRect(0, 0, 30, h));
    EXPECT_EQ(WindowRectIn(bottom.m_hWnd, m_hFrame), CRect(30, h - 16, w - 24, h));
    EXPECT_EQ(WindowRectIn(top.m_hWnd, m_hFrame), CRect(30, 0, w - 24, 20));
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame), CRect(30, 20, w - 24, h - 16));

    // A query measures without moving anything.
    CRect rectQuery;
    m_pFrame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rectQuery);
    EXPECT_EQ(rectQuery, CRect(30, 20, w - 24, h - 16));

    // A hidden bar gives its room back; a delayed show takes effect at the next idle update.
    m_pFrame->ShowControlBar(&left, FALSE, FALSE);
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame), CRect(0, 20, w - 24, h - 16));
    m_pFrame->ShowControlBar(&left, TRUE, TRUE);
    EXPECT_FALSE(left.IsWindowVisible());
    EXPECT_TRUE(left.IsVisible());
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_TRUE(left.IsWindowVisible());
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame), CRect(30, 20, w - 24, h - 16));
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_CONTROLBAR_FIRST + 2), &left);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_PANE_FIRST), nullptr);

    // Resizing the frame lays the bars out again.
    m_pFrame->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOMOVE);
    m_pFrame->GetClientRect(&client);
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame),
              CRect(30, 20, client.Width() - 24, client.Height() - 16));
    // Bars larger than the room left are cut to it.
    top.m_nThickness = 1000;
    m_pFrame->RecalcLayout();
    EXPECT_EQ(WindowRectIn(top.m_hWnd, m_hFrame).Height(), client.Height() - 16);
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame).Height(), 0);
}

TEST_F(FrameTest, TheIdleLoopUpdatesControlBarsThroughTheirFrame)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    CQuittingToolBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame));
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME));
    // Start from the opposite of what the update decides.
    for (int i = 0; i < bar.GetCount(); ++i)
        bar.SetButtonStyle(i, bar.GetButtonStyle(i) | TBBS_DISABLED);
    m_pFrame->RecalcLayout();
    m_app.Run();
    EXPECT_GE(bar.m_nUpdates, 1);
    EXPECT_TRUE(bar.m_bDisableIfNoHandler);
    const int nChecked = bar.CommandToIndex(ID_VIEW_CHECKED);
    EXPECT_EQ(bar.GetButtonStyle(nChecked) & (TBBS_DISABLED | TBBS_CHECKED), (UINT)TBBS_CHECKED);
    EXPECT_FALSE(bar.GetButtonStyle(bar.CommandToIndex(ID_VIEW_ENABLED)) & TBBS_DISABLED);
    EXPECT_TRUE(bar.GetButtonStyle(bar.CommandToIndex(ID_VIEW_ORPHAN)) & TBBS_DISABLED);
    // The bar took its place at the top.
    EXPECT_EQ(WindowRectIn(bar.m_hWnd, m_hFrame).top, 0);
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame).top, WindowRectIn(bar.m_hWnd, m_hFrame).bottom);
}

TEST_F(FrameTest, AToolBarButtonSendsItsCommandToTheFrame)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    CToolBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame));
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME));
    m_pFrame->RecalcLayout();
    CRect rect;
    bar.GetItemRect(bar.CommandToIndex(ID_VIEW_ENABLED), &rect);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    EXPECT_EQ(Log(), std::vector<std::string>{"frame: enabled"});
    // A disabled button does nothing.
    Log().clear();
    const int nOrphan = bar.CommandToIndex(ID_VIEW_ORPHAN);
    bar.SetButtonStyle(nOrphan, TBBS_DISABLED);
    bar.GetItemRect(nOrphan, &rect);
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
    EXPECT_TRUE(Log().empty());
}

TEST_F(FrameTest, LoadToolBarReadsTheButtonsAndTheirBitmapAndRefusesBadResources)
{
    CToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_MAINFRAME));
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), (UINT)ID_VIEW_CHECKED);
    EXPECT_EQ(bar.GetItemID(1), (UINT)ID_VIEW_ENABLED);
    EXPECT_EQ(bar.GetButtonStyle(2), (UINT)TBBS_SEPARATOR);
    EXPECT_EQ(bar.GetItemID(3), (UINT)ID_VIEW_ORPHAN);
    UINT nID = 0, nStyle = 0;
    int iImage = -1;
    bar.GetButtonInfo(3, nID, nStyle, iImage);
    EXPECT_EQ(iImage, 2); // separators take no image
    EXPECT_EQ(bar.m_sizeImage, CSize(16, 15));
    EXPECT_EQ(bar.m_sizeButton, CSize(23, 22));
    BITMAP bm = {};
    ASSERT_TRUE(::GetObject(bar.GetImageWell(), sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, 48);
    EXPECT_EQ(bm.bmHeight, 15);
    // Bad resources change nothing.
    for (UINT nBad : {999u, (UINT)IDR_BADTOOLBAR_SHORT, (UINT)IDR_BADTOOLBAR_COUNT, (UINT)IDR_TOOLBAR_NOBITMAP})
    {
        EXPECT_FALSE(bar.LoadToolBar(nBad)) << nBad;
        EXPECT_EQ(bar.GetCount(), 4) << nBad;
    }
    // Its fixed size: the buttons in a row plus the borders.
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(size, CSize(3 * 23 + 8 + 4, 22 + 4));
    EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, 22 + 4));
}

TEST_F(FrameTest, AFloatingBarLivesInAMiniDockFrameOwnedByItsFrame)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    CSideBar bar(20);
    ASSERT_TRUE(bar.Create(m_pFrame, CBRS_TOP, AFX_IDW_CONTROLBAR_FIRST));
    bar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM | CBRS_FLOAT_MULTI | CBRS_TOOLTIPS);
    EXPECT_EQ(bar.m_dwDockStyle, (DWORD)(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM | CBRS_FLOAT_MULTI));
    EXPECT_EQ(bar.GetDockingFrame(), m_pFrame);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame).top, 20);

    auto* pMini = new CMiniDockFrameWnd;
    ASSERT_TRUE(pMini->Create(m_pFrame, CBRS_TOP));
    pMini->FloatControlBar(&bar);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(bar.GetParentFrame(), pMini);
    EXPECT_TRUE(bar.GetParentFrame()->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    // The mini frame is owned by the main frame, which is its parent frame.
    EXPECT_EQ(::GetWindow(pMini->m_hWnd, GW_OWNER), m_hFrame);
    EXPECT_EQ(pMini->GetParentFrame(), m_pFrame);
    EXPECT_EQ(pMini->GetTopLevelFrame(), m_pFrame);
    // It fits the bar (floating: its most-recent width), and the main frame's client gets the room back.
    CRect client;
    pMini->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(100, 20));
    m_pFrame->RecalcLayout();
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame).top, 0);
    pMini->DestroyWindow();
}
