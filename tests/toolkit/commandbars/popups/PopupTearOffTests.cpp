// The tear-off drag of a popup: leaving the gripper's zone makes a floating tool bar with copies of
// the popup's controls (or shows the one with the tear-off id), the site hears of a new one, the bar
// follows the pointer, re-entering the zone hides it, and the popups close when a bar was torn off.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <vector>

using namespace cbtest;

namespace
{

constexpr UINT kTearOffId = 500;

class PopupTearOff : public FrameHostTest
{
protected:
    void SetUp() override
    {
        FrameHostTest::SetUp();
        m_pHost->Frame()->m_onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*)
        {
            if (message == WM_XTP_TEAROFFDONE)
                m_notices.emplace_back(wParam, lParam);
            return FALSE;
        };
        // Command 103 is rarely used: the popup hides it (hide flag 32) behind its expand button.
        CXTPCommandBarsOptions* pOptions = CommandBars()->GetCommandBarsOptions();
        pOptions->bAlwaysShowFullMenus = FALSE;
        pOptions->SetCommandRarelyUsed(103);
    }
    void TearDown() override
    {
        if (m_pPopup)
        {
            m_pPopup->OnTrackLost();
            m_pPopup->InternalRelease();
        }
        FrameHostTest::TearDown();
    }

    // A tear-off popup of three commands, open at (300, 200).
    void OpenPopup()
    {
        if (m_pPopup)
        {
            m_pPopup->OnTrackLost();
            m_pPopup->InternalRelease();
        }
        m_pPopup = CXTPPopupBar::CreatePopupBar(CommandBars());
        m_pPopup->SetTearOffPopup("Tools", kTearOffId, 120);
        for (int nId : {101, 102, 103})
            m_pPopup->GetControls()->AddNew(xtpControlButton, nId);
        ASSERT_TRUE(m_pPopup->PopupWithExcludeRect(300, 200));
        ASSERT_NE(m_pPopup->GetExpandButton(), nullptr);
    }
    CPoint Gripper() const
    {
        CPoint pt = m_pPopup->GetTearOffGripperRect().CenterPoint();
        m_pPopup->ClientToScreen(&pt);
        return pt;
    }
    // Presses on the gripper, moves through the points (each move seen on its own) and releases.
    void Drag(const std::vector<CPoint>& points)
    {
        plat::input::Wait(2000);
        const CPoint pt = Gripper();
        plat::input::MoveMouse(pt.x, pt.y);
        plat::input::Press();
        for (const CPoint& ptMove : points)
        {
            plat::input::Wait(20);
            plat::input::MoveMouse(ptMove.x, ptMove.y);
            plat::input::Key(VK_SHIFT); // keeps the moves apart in the queue
        }
        plat::input::Release();
        plat::PumpMessages();
    }

    CXTPPopupBar* m_pPopup = nullptr;
    std::vector<std::pair<WPARAM, LPARAM>> m_notices;
};

} // namespace

TEST_F(PopupTearOff, LeavingTheZoneMakesAFloatingBarThatFollowsThePointer)
{
    OpenPopup();
    const CPoint ptGripper = Gripper();
    const CPoint ptFirst(ptGripper.x + 200, ptGripper.y + 150);
    const CPoint ptLast(ptGripper.x + 260, ptGripper.y + 190);
    Drag({ptFirst, ptLast});

    CXTPToolBar* pBar = CommandBars()->GetToolBar(kTearOffId);
    ASSERT_NE(pBar, nullptr);
    EXPECT_EQ(pBar->GetTitle(), "Tools");
    EXPECT_EQ(pBar->GetPosition(), xtpBarFloating);
    EXPECT_TRUE(pBar->IsTearOff());
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(pBar->GetMRUWidth(), 120);
    // Copies of the popup's commands, not its expand button, none hidden by the popup's rules.
    std::vector<int> ids;
    for (int i = 0; i < pBar->GetControlCount(); ++i)
    {
        CXTPControl* pControl = pBar->GetControl(i);
        if (pControl->IsTemporary())
            continue;
        ids.push_back(pControl->GetID());
        EXPECT_EQ(pControl->GetHideFlags() & (xtpHidePopup | xtpHideExpand), 0u) << pControl->GetID();
        EXPECT_NE(pControl, m_pPopup->GetControl(i));
    }
    EXPECT_EQ(ids, (std::vector<int>{101, 102, 103}));
    EXPECT_NE(m_pPopup->GetControl(2)->GetHideFlags() & xtpHideExpand, 0u) << "the popup's own stays hidden";

    // The pointer at the bar's top centre, where the drag ended.
    CRect rc;
    pBar->GetWindowRect(&rc);
    EXPECT_EQ(rc.left, ptLast.x - rc.Width() / 2);
    EXPECT_EQ(rc.top, ptLast.y - 10);
    EXPECT_EQ(m_notices, (std::vector<std::pair<WPARAM, LPARAM>>{{(WPARAM)pBar, (LPARAM)m_pPopup}}));
    EXPECT_FALSE(m_pPopup->IsTrackingMode()) << "the popups closed";
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PopupTearOff, ReenteringTheZoneHidesTheBarAndAnExistingBarIsShownAgain)
{
    OpenPopup();
    const CPoint ptGripper = Gripper();
    Drag({CPoint(ptGripper.x + 200, ptGripper.y + 150), CPoint(ptGripper.x + 5, ptGripper.y + 3)});
    CXTPToolBar* pBar = CommandBars()->GetToolBar(kTearOffId);
    ASSERT_NE(pBar, nullptr);
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_FALSE(pBar->IsWindowVisible());
    EXPECT_TRUE(m_pPopup->IsTrackingMode()) << "nothing was torn off: the popup stays";
    ASSERT_EQ(m_notices.size(), 1u);

    // The bar with the tear-off id comes back; no second one is made.
    const CPoint ptOut(ptGripper.x - 150, ptGripper.y + 250);
    Drag({ptOut});
    EXPECT_EQ(CommandBars()->GetToolBar(kTearOffId), pBar);
    EXPECT_EQ(CommandBars()->GetCount(), 1);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_EQ(m_notices.size(), 1u);
    CRect rc;
    pBar->GetWindowRect(&rc);
    EXPECT_EQ(CPoint(rc.left + rc.Width() / 2, rc.top + 10), ptOut);
    EXPECT_FALSE(m_pPopup->IsTrackingMode());
}

TEST_F(PopupTearOff, ADockedBarWithTheTearOffIdFloats)
{
    CXTPToolBar* pBar = CommandBars()->Add("Docked", xtpBarTop, kTearOffId);
    ASSERT_NE(pBar, nullptr);
    OpenPopup();
    const CPoint ptGripper = Gripper();
    Drag({CPoint(ptGripper.x + 200, ptGripper.y + 150)});
    EXPECT_EQ(pBar->GetPosition(), xtpBarFloating);
    EXPECT_EQ(pBar->GetDockBar(), nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    EXPECT_TRUE(m_notices.empty());
}
