// Non-client behaviour of frames as skinned frames use it: their own WM_NCCALCSIZE and
// WM_NCHITTEST answers drive the client area, moving and sizing; system commands change the
// frame's state.
#include "tests/support/platform/FrameTestSupport.h"

using namespace frametest;
namespace input = plat::input;

namespace
{

// A frame that draws its own caption: a 4-pixel border all round and a 30-pixel caption strip.
class CSkinnedFrame : public CFrameWnd
{
public:
    int m_nCalcSize = 0;

    afx_msg void OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* lpncsp)
    {
        ++m_nCalcSize;
        RECT& r = lpncsp->rgrc[0];
        if (GetStyle() & WS_MINIMIZE)
            return;
        r.left += 4;
        r.top += 30;
        r.right -= 4;
        r.bottom -= 4;
    }
    afx_msg LRESULT OnNcHitTest(CPoint point)
    {
        CRect rect;
        GetWindowRect(&rect);
        if (point.x >= rect.right - 4 && point.y >= rect.bottom - 4)
            return HTBOTTOMRIGHT;
        if (point.y < rect.top + 30)
            return HTCAPTION;
        return CFrameWnd::OnNcHitTest(point);
    }
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI) { lpMMI->ptMinTrackSize = CPoint(200, 150); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSkinnedFrame, CFrameWnd)
    ON_WM_NCCALCSIZE()
    ON_WM_NCHITTEST()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CRect ScreenRect(CWnd* pWnd)
{
    CRect rect;
    pWnd->GetWindowRect(&rect);
    return rect;
}

} // namespace

TEST_F(FrameTest, ASkinnedFrameDecidesItsClientAreaAndWhereItIsDraggedAndSized)
{
    auto* pFrame = new CSkinnedFrame;
    ASSERT_TRUE(pFrame->Create(nullptr, "Skinned", WS_OVERLAPPEDWINDOW, CRect(100, 100, 500, 400)));
    m_pFrame = nullptr;
    const HWND hWnd = pFrame->m_hWnd;
    pFrame->ShowWindow(SW_SHOW);
    CRect client;
    pFrame->GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(400 - 8, 300 - 34));
    // A frame change asks again.
    const int nBefore = pFrame->m_nCalcSize;
    pFrame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_GT(pFrame->m_nCalcSize, nBefore);

    // The caption strip moves the frame.
    input::MoveMouse(300, 110);
    input::Press();
    input::MoveMouse(350, 130);
    input::Release();
    plat::PumpMessages();
    EXPECT_EQ(ScreenRect(pFrame), CRect(150, 120, 550, 420));

    // The corner sizes it, not below its minimum tracking size.
    input::MoveMouse(548, 418);
    input::Press();
    input::MoveMouse(200, 200);
    input::Release();
    plat::PumpMessages();
    EXPECT_EQ(ScreenRect(pFrame), CRect(150, 120, 350, 270));

    // A double click on the caption maximises and restores.
    const CRect normal = ScreenRect(pFrame);
    input::DoubleClick(250, 130);
    plat::PumpMessages();
    EXPECT_TRUE(pFrame->IsZoomed());
    input::DoubleClick(ScreenRect(pFrame).CenterPoint().x, ScreenRect(pFrame).top + 10);
    plat::PumpMessages();
    EXPECT_FALSE(pFrame->IsZoomed());
    EXPECT_EQ(ScreenRect(pFrame), normal);

    // System commands minimise, restore and close.
    pFrame->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(pFrame->IsIconic());
    pFrame->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(pFrame->IsIconic());
    EXPECT_EQ(ScreenRect(pFrame), normal);
    pFrame->SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(FrameTest, AChildFrameMovesAndMaximisesInsideTheMdiClient)
{
    CTestChild *pAlpha = nullptr, *pBeta = nullptr;
    ASSERT_TRUE(MakeFrameWithTwoChildren(pAlpha, pBeta));
    const HWND hClient = m_pFrame->m_hWndMDIClient;
    pAlpha->MoveWindow(10, 10, 200, 150);
    pBeta->MoveWindow(100, 100, 200, 150);
    // A click on the caption of the child behind activates it.
    CRect alpha = ScreenRect(pAlpha);
    input::Click(alpha.left + 60, alpha.top + 8);
    plat::PumpMessages();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pAlpha);
    // Dragging its caption moves it within the client.
    input::Wait(1000); // not a double click
    alpha = ScreenRect(pAlpha);
    input::MoveMouse(alpha.left + 60, alpha.top + 8);
    input::Press();
    input::MoveMouse(alpha.left + 90, alpha.top + 28);
    input::Release();
    plat::PumpMessages();
    EXPECT_EQ(WindowRectIn(pAlpha->m_hWnd, hClient).TopLeft(), CPoint(40, 30));
    // Its maximise button fills the client; a maximised child is not dragged.
    pAlpha->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_TRUE(pAlpha->IsZoomed());
    const CRect maximized = WindowRectIn(pAlpha->m_hWnd, hClient);
    pAlpha->SendMessage(WM_SYSCOMMAND, SC_MOVE);
    EXPECT_EQ(WindowRectIn(pAlpha->m_hWnd, hClient), maximized);
    // Ctrl+F6 goes to the next child, which takes the maximised state.
    MSG msg = {};
    msg.hwnd = pAlpha->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F6;
    input::KeyDown(VK_CONTROL);
    plat::PumpMessages();
    EXPECT_TRUE(::TranslateMDISysAccel(hClient, &msg));
    input::KeyUp(VK_CONTROL);
    plat::PumpMessages();
    EXPECT_EQ(m_pFrame->MDIGetActive(), pBeta);
    EXPECT_TRUE(pBeta->IsZoomed());
    EXPECT_FALSE(pAlpha->IsZoomed());
}

namespace
{

// An owned pop-up that may ask to stay enabled in a modal state.
class COwnedPopup : public CWnd
{
public:
    BOOL m_bStayEnabled = FALSE;
    LRESULT OnDisableModal(WPARAM, LPARAM) { return m_bStayEnabled; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnedPopup, CWnd)
    ON_MESSAGE(WM_DISABLEMODAL, &COwnedPopup::OnDisableModal)
END_MESSAGE_MAP()

} // namespace

TEST_F(FrameTest, AModalStateDisablesTheFramesWindowsUntilItEnds)
{
    ASSERT_NE(MakeMainFrame(), nullptr);
    COwnedPopup palette, stay, disabled;
    stay.m_bStayEnabled = TRUE;
    for (COwnedPopup* p : {&palette, &stay, &disabled})
        ASSERT_TRUE(
            p->CreateEx(0, AfxRegisterWndClass(0), "popup", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    for (COwnedPopup* p : {&palette, &stay, &disabled})
        ::SetWindowLongPtr(p->m_hWnd, GWLP_HWNDPARENT, (LONG_PTR)m_hFrame); // owned by the frame
    ASSERT_EQ(::GetWindow(palette.m_hWnd, GW_OWNER), m_hFrame);
    disabled.EnableWindow(FALSE);

    m_pFrame->BeginModalState();
    m_pFrame->BeginModalState(); // nested
    EXPECT_TRUE(m_pFrame->InModalState());
    EXPECT_FALSE(m_pFrame->IsWindowEnabled());
    EXPECT_FALSE(palette.IsWindowEnabled());
    EXPECT_TRUE(stay.IsWindowEnabled());
    m_pFrame->EndModalState();
    EXPECT_FALSE(m_pFrame->IsWindowEnabled()); // the outer state still holds
    m_pFrame->EndModalState();
    EXPECT_FALSE(m_pFrame->InModalState());
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
    EXPECT_TRUE(palette.IsWindowEnabled());
    EXPECT_FALSE(disabled.IsWindowEnabled()); // it was disabled before
    m_pFrame->EndModalState();                // one too many changes nothing
    EXPECT_TRUE(m_pFrame->IsWindowEnabled());
}
