// The MDI frame with its client and child frames: loading, activation, maximised children in the
// menu bar, arranging, the window list, closing, and the reference screenshot.
#include "tests/support/platform/FrameTestSupport.h"
#include "tests/support/platform/ImageCompare.h"
#include "platform/paint/PaintServices.h"

#include "platform/gdi/GdiPlatform.h"
#include "platform/win/UserServices.h"

#include <algorithm>

using namespace frametest;

namespace
{

bool Contains(const std::vector<std::string>& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

std::ptrdiff_t IndexOf(const std::vector<std::string>& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) - log.begin();
}

MENUITEMINFOA ItemInfo(HMENU hMenu, int nPos)
{
    MENUITEMINFOA mii = {};
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_BITMAP | MIIM_SUBMENU | MIIM_DATA | MIIM_STATE;
    ::GetMenuItemInfoA(hMenu, (UINT)nPos, TRUE, &mii);
    return mii;
}

} // namespace

TEST_F(FrameTest, LoadFrameTakesMenuAcceleratorsIconAndTitleFromOneResource)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    EXPECT_EQ(TextOf(m_hFrame), "Frame Test"); // the first part of string 128
    HMENU hMenu = ::GetMenu(m_hFrame);
    ASSERT_NE(hMenu, nullptr);
    ASSERT_EQ(::GetMenuItemCount(hMenu), 4);
    EXPECT_EQ(MenuText(hMenu, 0), "&File");
    EXPECT_EQ(MenuText(hMenu, 2), "&Window");
    EXPECT_EQ(m_pFrame->m_hMenuDefault, hMenu);
    EXPECT_NE(m_pFrame->m_hAccelTable, nullptr);
    EXPECT_NE((HICON)::GetClassLongPtr(m_hFrame, GCLP_HICON), nullptr);
    // The MDI client fills the client area as the left-over pane.
    ASSERT_NE(m_pFrame->m_hWndMDIClient, nullptr);
    char szClass[32] = {};
    ::GetClassName(m_pFrame->m_hWndMDIClient, szClass, sizeof(szClass));
    EXPECT_STREQ(szClass, "MDICLIENT");
    EXPECT_EQ(::GetDlgCtrlID(m_pFrame->m_hWndMDIClient), AFX_IDW_PANE_FIRST);
    CRect client;
    m_pFrame->GetClientRect(&client);
    EXPECT_EQ(WindowRectIn(m_pFrame->m_hWndMDIClient, m_hFrame), client);
    // A resource that does not exist makes no frame.
    auto* pMissing = new CTestMainFrame;
    EXPECT_FALSE(pMissing->LoadFrame(999));
}

TEST_F(FrameTest, ChildrenActivateInOrderAndBothHearOfEachChange)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    CTestChild* pAlpha = NewChild("Alpha");
    ASSERT_NE(pAlpha, nullptr);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
    Log().clear();
    CTestChild* pBeta = NewChild("Beta");
    ASSERT_NE(pBeta, nullptr);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pBeta);
    // The child losing activation hears first, naming the new one; the new one names the old.
    const auto log = Log();
    EXPECT_LT(IndexOf(log, "Alpha: deactivate (to Beta, from Alpha)"),
              IndexOf(log, "Beta: activate (to Beta, from Alpha)"))
        << ::testing::PrintToString(log);
    EXPECT_TRUE(Contains(log, "Beta: activate (to Beta, from Alpha)")) << ::testing::PrintToString(log);
    // The active child is on top.
    EXPECT_EQ(::GetTopWindow(m_pFrame->m_hWndMDIClient), pBeta->m_hWnd);

    // MDINext cycles; MDIActivate picks one.
    Log().clear();
    m_pFrame->MDINext();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Beta: deactivate (to Alpha, from Beta)",
                                               "Alpha: activate (to Alpha, from Beta)"}));
    m_pFrame->MDIActivate(pBeta);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pBeta);
    // Activating the active child again changes nothing.
    Log().clear();
    m_pFrame->MDIActivate(pBeta);
    EXPECT_TRUE(Log().empty());
}

TEST_F(FrameTest, AnActiveChildThatIsStillHiddenCountsAsNone)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    CTestChild* pAlpha = NewChild("Alpha");
    ASSERT_NE(pAlpha, nullptr);
    // A child made without WS_VISIBLE is the client's active child at once...
    auto* pHidden = new CTestChild;
    CTestChild::s_pszNextTitle = "Hidden";
    CCreateContext context;
    ASSERT_TRUE(pHidden->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, m_pFrame, &context));
    BOOL bMaximized = TRUE;
    EXPECT_EQ((HWND)::SendMessage(m_pFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, (LPARAM)&bMaximized), pHidden->m_hWnd);
    EXPECT_FALSE(bMaximized);
    // ...but the framework answers none until it shows.
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), m_pFrame);
    pHidden->InitialUpdateFrame(nullptr, TRUE);
    EXPECT_TRUE(pHidden->IsWindowVisible());
    EXPECT_EQ(m_pFrame->MDIGetActive(), pHidden);
    EXPECT_EQ(m_pFrame->GetActiveFrame(), pHidden);
}

TEST_F(FrameTest, AMaximisedChildShowsItsSystemMenuAndButtonsInTheFrameMenuBar)
{
    CTestChild *pAlpha = nullptr, *pBeta = nullptr;
    ASSERT_TRUE(MakeFrameWithTwoChildren(pAlpha, pBeta));
    HMENU hMenu = ::GetMenu(m_hFrame);
    const int nPlain = ::GetMenuItemCount(hMenu);

    pBeta->MDIMaximize();
    BOOL bMaximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&bMaximized), pBeta);
    EXPECT_TRUE(bMaximized);
    ASSERT_EQ(::GetMenuItemCount(hMenu), nPlain + 4);
    const MENUITEMINFOA sys = ItemInfo(hMenu, 0);
    EXPECT_TRUE(sys.fType & MFT_BITMAP);
    EXPECT_EQ(sys.hbmpItem, HBMMENU_SYSTEM);
    EXPECT_EQ(sys.hSubMenu, ::GetSystemMenu(pBeta->m_hWnd, FALSE));
    EXPECT_EQ((HWND)sys.dwItemData, pBeta->m_hWnd);
    const struct
    {
        UINT id;
        HBITMAP bitmap;
    } buttons[] = {
        {SC_MINIMIZE, HBMMENU_MBAR_MINIMIZE}, {SC_RESTORE, HBMMENU_MBAR_RESTORE}, {SC_CLOSE, HBMMENU_MBAR_CLOSE}};
    for (int i = 0; i < 3; ++i)
    {
        const MENUITEMINFOA mii = ItemInfo(hMenu, nPlain + 1 + i);
        EXPECT_EQ(mii.wID, buttons[i].id) << i;
        EXPECT_EQ(mii.hbmpItem, buttons[i].bitmap) << i;
        EXPECT_EQ((mii.fType & MFT_RIGHTJUSTIFY) != 0, i == 0) << i;
    }
    // The buttons stand at the bar's right end; the menus keep their places after the icon.
    const std::vector<RECT> items = plat::MenuBarItemRects(m_hFrame);
    ASSERT_EQ((int)items.size(), nPlain + 4);
    const plat::NonClientLayout layout = plat::GetNonClientLayout(m_hFrame);
    EXPECT_EQ(items.back().right, layout.menuBar.right);
    EXPECT_EQ(items.front().left, layout.menuBar.left);
    // The child's client area covers the MDI client's; the frame shows its title.
    CRect clientArea, childClient;
    ::GetClientRect(m_pFrame->m_hWndMDIClient, &clientArea);
    pBeta->GetClientRect(&childClient);
    EXPECT_EQ(childClient.Size(), clientArea.Size());
    EXPECT_EQ(TextOf(m_hFrame), "Frame Test - [Beta]");

    // Activating another child hands the maximised state on; the buttons stay once.
    m_pFrame->MDIActivate(pAlpha);
    EXPECT_TRUE(pAlpha->IsZoomed());
    EXPECT_FALSE(pBeta->IsZoomed());
    EXPECT_EQ(::GetMenuItemCount(hMenu), nPlain + 4);
    EXPECT_EQ(ItemInfo(hMenu, 0).hSubMenu, ::GetSystemMenu(pAlpha->m_hWnd, FALSE));
    EXPECT_EQ(TextOf(m_hFrame), "Frame Test - [Alpha]");

    // The restore button of the menu bar restores the child and takes the buttons away.
    m_pFrame->SendMessage(WM_COMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(pAlpha->IsZoomed());
    EXPECT_EQ(::GetMenuItemCount(hMenu), nPlain);
    EXPECT_EQ(TextOf(m_hFrame), "Frame Test - Alpha"); // the active child's title, as FWS_ADDTOTITLE asks
    m_pFrame->MDIGetActive(&bMaximized);
    EXPECT_FALSE(bMaximized);
}

TEST_F(FrameTest, ACloseButtonOfAMaximisedChildClosesOnlyThatChild)
{
    CTestChild *pAlpha = nullptr, *pBeta = nullptr;
    ASSERT_TRUE(MakeFrameWithTwoChildren(pAlpha, pBeta));
    HMENU hMenu = ::GetMenu(m_hFrame);
    const int nPlain = ::GetMenuItemCount(hMenu);
    pBeta->MDIMaximize();
    const HWND hBeta = pBeta->m_hWnd;
    m_pFrame->SendMessage(WM_COMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(::IsWindow(hBeta));
    // The next child takes over the maximised state and its buttons.
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
    EXPECT_TRUE(pAlpha->IsZoomed());
    EXPECT_EQ(::GetMenuItemCount(hMenu), nPlain + 4);
    EXPECT_EQ(ItemInfo(hMenu, 0).hSubMenu, ::GetSystemMenu(pAlpha->m_hWnd, FALSE));
}

TEST_F(FrameTest, CascadeTileAndArrangeIconsPlaceTheChildren)
{
    CTestChild *pAlpha = nullptr, *pBeta = nullptr;
    ASSERT_TRUE(MakeFrameWithTwoChildren(pAlpha, pBeta));
    const HWND hClient = m_pFrame->m_hWndMDIClient;
    CRect area;
    ::GetClientRect(hClient, &area);
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYSIZEFRAME);

    // Cascade (57650): the active child in front, one step down and right.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_CASCADE, 0);
    const CRect alpha = WindowRectIn(pAlpha->m_hWnd, hClient), beta = WindowRectIn(pBeta->m_hWnd, hClient);
    EXPECT_EQ(alpha, CRect(0, 0, area.Width() - step, area.Height() - step));
    EXPECT_EQ(beta, CRect(step, step, area.Width(), area.Height()));
    EXPECT_EQ(m_pFrame->MDIGetActive(), pBeta);

    // Tile (57651, horizontal): full-width windows one above the other, the active one first.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_TILE_HORZ, 0);
    EXPECT_EQ(WindowRectIn(pBeta->m_hWnd, hClient), CRect(0, 0, area.Width(), area.Height() / 2));
    EXPECT_EQ(WindowRectIn(pAlpha->m_hWnd, hClient), CRect(0, area.Height() / 2, area.Width(), area.Height()));
    m_pFrame->MDITile(MDITILE_VERTICAL);
    EXPECT_EQ(WindowRectIn(pBeta->m_hWnd, hClient), CRect(0, 0, area.Width() / 2, area.Height()));
    EXPECT_EQ(WindowRectIn(pAlpha->m_hWnd, hClient), CRect(area.Width() / 2, 0, area.Width(), area.Height()));

    // Arrange Icons (57649): minimised children in a row along the bottom; tiling leaves that row free.
    pAlpha->ShowWindow(SW_MINIMIZE);
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_ARRANGE, 0);
    const int cyIcon = ::GetSystemMetrics(SM_CYMINIMIZED);
    EXPECT_EQ(WindowRectIn(pAlpha->m_hWnd, hClient).TopLeft(), CPoint(0, area.Height() - cyIcon));
    m_pFrame->MDITile(MDITILE_HORIZONTAL);
    EXPECT_EQ(WindowRectIn(pBeta->m_hWnd, hClient), CRect(0, 0, area.Width(), area.Height() - cyIcon));

    // Without an active child the commands are disabled.
    pAlpha->DestroyWindow();
    pBeta->DestroyWindow();
    struct CProbe : CCmdUI
    {
        BOOL bEnabled = TRUE;
        void Enable(BOOL bOn) override
        {
            bEnabled = bOn;
            m_bEnableChanged = TRUE;
        }
    } probe;
    probe.m_nID = ID_WINDOW_CASCADE;
    probe.DoUpdate(m_pFrame, TRUE);
    EXPECT_FALSE(probe.bEnabled);
}

TEST_F(FrameTest, TheWindowMenuListsTheChildrenAndItsItemsActivateThem)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    HMENU hWindow = WindowPopup();
    ASSERT_NE(hWindow, nullptr);
    EXPECT_EQ(MenuText(::GetMenu(m_hFrame), 2), "&Window");
    const int nOwn = ::GetMenuItemCount(hWindow);
    CTestChild* pAlpha = NewChild("Alpha");
    CTestChild* pBeta = NewChild("Beta");
    ASSERT_TRUE(pAlpha && pBeta);
    ASSERT_EQ(::GetMenuItemCount(hWindow), nOwn + 3);
    EXPECT_TRUE(::GetMenuState(hWindow, (UINT)nOwn, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(MenuText(hWindow, nOwn + 1), "&1 Alpha");
    EXPECT_EQ(MenuText(hWindow, nOwn + 2), "&2 Beta");
    EXPECT_EQ(::GetMenuItemID(hWindow, nOwn + 1), (UINT)AFX_IDM_FIRST_MDICHILD);
    EXPECT_EQ(::GetMenuItemID(hWindow, nOwn + 2), (UINT)AFX_IDM_FIRST_MDICHILD + 1);
    EXPECT_TRUE(::GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD + 1, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);

    // Choosing an item activates its child and moves the check.
    m_pFrame->SendMessage(WM_COMMAND, AFX_IDM_FIRST_MDICHILD, 0);
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
    EXPECT_TRUE(::GetMenuState(hWindow, AFX_IDM_FIRST_MDICHILD, MF_BYCOMMAND) & MF_CHECKED);

    // A renamed child is listed under its new name; a closed one leaves the list, which renumbers.
    pBeta->SetTitle("Gamma");
    pBeta->SetWindowText("Gamma");
    EXPECT_EQ(MenuText(hWindow, nOwn + 2), "&2 Gamma");
    pAlpha->MDIDestroy();
    ASSERT_EQ(::GetMenuItemCount(hWindow), nOwn + 2);
    EXPECT_EQ(MenuText(hWindow, nOwn + 1), "&1 Gamma");
    EXPECT_EQ(::GetDlgCtrlID(pBeta->m_hWnd), AFX_IDM_FIRST_MDICHILD);
    pBeta->MDIDestroy();
    EXPECT_EQ(::GetMenuItemCount(hWindow), nOwn); // no child, no list, no separator
}

TEST_F(FrameTest, ClosingChildrenHandsActivationOnAndClosingTheFrameEndsTheRun)
{
    CTestChild *pAlpha = nullptr, *pBeta = nullptr;
    ASSERT_TRUE(MakeFrameWithTwoChildren(pAlpha, pBeta));
    const HWND hAlpha = pAlpha->m_hWnd, hBeta = pBeta->m_hWnd;

    Log().clear();
    ::SendMessage(hBeta, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hBeta));
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
    EXPECT_LT(IndexOf(Log(), "Alpha: activate (to Alpha, from Beta)"), IndexOf(Log(), "Beta: destroy"))
        << ::testing::PrintToString(Log());

    Log().clear();
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hAlpha));
    EXPECT_FALSE(::IsWindow(m_hFrame));
    EXPECT_EQ(m_app.m_pMainWnd, nullptr);
    // The frame goes first (WM_DESTROY reaches a parent before its children), then the child.
    EXPECT_EQ(Log(), (std::vector<std::string>{"frame: destroy", "Alpha: destroy"}));
    MSG msg;
    EXPECT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    m_pFrame = nullptr;
}

TEST_F(FrameTest, TheMdiFrameWithTwoChildrenMatchesItsReferenceScreenshots)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    // One child with a document and view, one without, cascaded.
    auto* pTemplate = new CMultiDocTemplate(IDR_SHEETTYPE, RUNTIME_CLASS(CSheetDoc), RUNTIME_CLASS(CTestChild),
                                            RUNTIME_CLASS(CSheetView));
    m_app.AddDocTemplate(pTemplate);
    CTestChild* pAlpha = NewChild("Alpha");
    ASSERT_NE(pAlpha, nullptr);
    ASSERT_NE(pTemplate->OpenDocumentFile(nullptr), nullptr);
    m_pFrame->MDICascade();
    plat::PumpMessages();
    HBITMAP hbm = vextest::PrintWindowImage(m_hFrame, 480, 360);
    EXPECT_TRUE(vextest::CompareWithReference(hbm, "tests/platform/framework/fixtures/mdi_frame.png", 0));
    ::DeleteObject(hbm);

    // Maximised: the child's icon first in the menu bar, its buttons at the bar's right end.
    m_pFrame->MDIMaximize(m_pFrame->MDIGetActive());
    plat::PumpMessages();
    hbm = vextest::PrintWindowImage(m_hFrame, 480, 360);
    EXPECT_TRUE(vextest::CompareWithReference(hbm, "tests/platform/framework/fixtures/mdi_frame_maximized.png", 0));
    ::DeleteObject(hbm);
}
