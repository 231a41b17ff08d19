// The scrolled dialog bar: its layout, and a dialog dragged up and down inside it with the hand.
#include "app/controls/ScrolledDialogBar.h"
#include "platform/resources/DialogTemplate.h"
#include "resources/resource.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/support/platform/FrameworkPrinters.h"

#include <gtest/gtest.h>

namespace
{

using ctltest::ControlTest;

class ScrolledDialogBarTest : public ControlTest
{
protected:
    // A bar of 200 x barHeight at (10, 10) holding an empty child dialog 300 pixels high
    // ("MS Shell Dlg" 8: 12 pixels per 8 dialog units).
    void Make(int barHeight)
    {
        ASSERT_TRUE(m_bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                                   CRect(10, 10, 210, 10 + barHeight), CWnd::FromHandle(m_parent), 1));
        plat::DialogTemplate t;
        t.style = WS_CHILD;
        t.cx = 100;
        t.cy = 200;
        t.hasFont = true;
        t.pointSize = 8;
        t.typeface = "MS Shell Dlg";
        m_template = plat::WriteDialogTemplate(t);
        auto* dlg = new CScrolledInnerDlg;
        ASSERT_TRUE(dlg->CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(m_template.data()), &m_bar));
        m_bar.SetInnerDialog(dlg);
        m_bar.SetWindowPos(nullptr, 0, 0, 200, barHeight, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
    }
    CRect InBar(CWnd& wnd) const
    {
        CRect rc;
        wnd.GetWindowRect(&rc);
        m_bar.ScreenToClient(&rc);
        return rc;
    }
    int Top() const { return InBar(*m_bar.GetInnerDialog()).top; }
    // Presses on the part of the dialog that shows in the middle of the bar.
    void DragDialog(int dy) { Drag(Screen(m_bar, 50, 50), 0, dy); }

    std::vector<BYTE> m_template;
    CScrolledDialogBar m_bar;
};

TEST_F(ScrolledDialogBarTest, LaysOutTheStaticAndTheDialogAcrossTheBar)
{
    Make(100);
    EXPECT_EQ(InBar(m_bar.GetStatic()), CRect(0, 1, 200, 100));
    EXPECT_EQ(InBar(*m_bar.GetInnerDialog()), CRect(0, 0, 200, 300));
    EXPECT_TRUE(m_bar.GetInnerDialog()->IsWindowVisible());
}

TEST_F(ScrolledDialogBarTest, ADialogNoTallerThanTheBarStaysAtTheTop)
{
    Make(400);
    for (int dy : {-50, 80, -500})
    {
        DragDialog(dy);
        EXPECT_EQ(Top(), -1) << dy;
    }
}

TEST_F(ScrolledDialogBarTest, DraggingStopsWhereTheBottomsMeetPlusOnePixel)
{
    Make(100);
    DragDialog(-60);
    EXPECT_EQ(Top(), -61);
    // The cursor stays on the screen, so far is a few drags.
    for (int i = 0; i < 4; ++i)
        DragDialog(-60);
    EXPECT_EQ(Top(), 100 - 300 + 1);
    DragDialog(30);
    EXPECT_EQ(Top(), -169);
    DragDialog(500);
    EXPECT_EQ(Top(), -1);
    EXPECT_FALSE(m_bar.GetInnerDialog()->IsDragging());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ScrolledDialogBarTest, TheDragShowsTheHand)
{
    Make(100);
    const HCURSOR hand = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(IDC_DRAG_HAND));
    ASSERT_NE(hand, nullptr);
    const POINT at = Screen(m_bar, 50, 50);
    plat::input::MoveMouse(at.x, at.y);
    plat::input::Press();
    Pump();
    EXPECT_EQ(::GetCursor(), hand);
    EXPECT_EQ(::GetCapture(), m_bar.GetInnerDialog()->m_hWnd);
    plat::input::MoveMouse(at.x, at.y - 20);
    Pump();
    EXPECT_EQ(::GetCursor(), hand);
    plat::input::Release();
    Pump();
    EXPECT_EQ(Top(), -21);
}

} // namespace
