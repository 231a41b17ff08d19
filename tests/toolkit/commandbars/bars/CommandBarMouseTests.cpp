// A command bar under the mouse: hot tracking and the hover timer, what happens over no control,
// mouse-leave, clicks and the right button's notice to the site; and a bar in the frame's caption.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <vector>

using namespace cbtest;

namespace
{

// Stands in for a real button and keeps a count of what the bar passes to it. Only OnClick goes on
// to the base class; hovers, right-button releases and customise drags stop here, so a test sees
// what the bar delivered and nothing else happens.
class CCountingButton : public CXTPControlButton
{
public:
    void OnMouseHover() override { ++m_nHovers; }
    void OnClick(BOOL bKeyboard, CPoint pt) override
    {
        // Counted before the base class runs, so the number does not depend on what the base does
        // with the click.
        ++m_nClicks;
        CXTPControlButton::OnClick(bKeyboard, pt);
    }
    BOOL OnRButtonUp(CPoint) override
    {
        ++m_nRButtonUps;
        return TRUE;
    }
    // The test chooses the answer: TRUE takes the button away from the bar, FALSE lets the bar go
    // on with its own handling of the press.
    BOOL OnRButtonDown(CPoint) override { return m_bTakeRButtonDown; }
    void CustomizeStartDrag(CPoint pt) override
    {
        CXTPCommandBars* pCommandBars = GetCommandBars();
        // The mode is recorded during the call because it is already over when the test gets
        // control back. Without a manager FALSE is recorded.
        m_arrDrags.push_back({pt, pCommandBars && pCommandBars->IsCustomizeMode()});
    }
    struct Drag
    {
        CPoint pt;
        BOOL bInCustomizeMode;
    };
    std::vector<Drag> m_arrDrags;
    BOOL m_bTakeRButtonDown = FALSE;
    int m_nHovers = 0;
    int m_nClicks = 0;
    int m_nRButtonUps = 0;
};

// A bar the test puts in the frame's caption.
class CCaptionBar : public CXTPCommandBar
{
public:
    BOOL IsFrameCaptionBar() const override { return m_bInCaption; }
    BOOL m_bInCaption = FALSE;
};

// Puts three 20-pixel buttons at the left of a window 100 by 40 whose corner is at screen (100,
// 100). Client points with x below 60 and y below 20 are over a button; (80, 30) is inside the
// window but over none.
class CommandBarMouse : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // Virtual time moves only when a test asks for it, so the hover delay can be checked to
        // the millisecond.
        plat::Clock::UseVirtual();
        ASSERT_TRUE(m_site.CreateSite(CRect(0, 0, 400, 300)));
        m_bar.SetSite(&m_site);
        for (int i = 0; i < 3; ++i)
        {
            // The fixture keeps plain pointers for its checks and deletes none of them; the
            // buttons are handed to the bar's controls.
            m_pButtons[i] = new CCountingButton;
            m_bar.GetControls()->AddControl(m_pButtons[i]);
            m_pButtons[i]->SetID(700 + i);
            // Button 1 gets x from 20 up to but not including 40, so client (25, 10) lies on it.
            m_pButtons[i]->SetRect(CRect(i * 20, 0, i * 20 + 20, 20));
        }
        // In the popup position a bar hot-tracks without being active; the buttons of a popup-type
        // bar run no press loop.
        m_bar.SetPosition(xtpBarPopup);
        m_bar.SetType(xtpBarTypePopup);
        ASSERT_TRUE(CreateBarWindow(m_bar, CRect(100, 100, 200, 140)));
    }
    void TearDown() override
    {
        // The bar goes before the site it was given, so the site is still there while the bar
        // closes.
        m_bar.DestroyBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
        // Last, so that the windows close under the same clock they were opened with and the next
        // test starts on real time.
        plat::Clock::UseReal();
    }
    // Moves the mouse to a client point of the bar and delivers the move.
    void MoveTo(int x, int y)
    {
        // The input call takes screen points, hence the window's corner is added. The pump matters
        // too: without it the bar would not have handled the move when the caller looks at the
        // result.
        plat::input::MoveMouse(100 + x, 100 + y);
        plat::PumpMessages();
    }

    CRecordingSite m_site;
    CCaptionBar m_bar;
    CCountingButton* m_pButtons[3] = {};
};

TEST_F(CommandBarMouse, AControlRestingUnderTheMouseGetsItsHoverAfter300Ms)
{
    MoveTo(25, 10);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 1);
    EXPECT_EQ(m_pButtons[1]->GetSelected(), 1) << "by the mouse";
    // One millisecond short of the delay there must be no hover; the single millisecond after it
    // makes exactly 300.
    plat::RunFor(299);
    EXPECT_EQ(m_pButtons[1]->m_nHovers, 0);
    plat::RunFor(1);
    EXPECT_EQ(m_pButtons[1]->m_nHovers, 1);

    // Leaving for no control deselects and kills the timer.
    MoveTo(5, 10);
    // Button 0 is left before its delay has run out. The 400 ms that follow are longer than the
    // delay, so a timer still alive would show as a hover on it.
    MoveTo(80, 30);
    EXPECT_EQ(m_bar.GetSelectedIndex(), -1);
    plat::RunFor(400);
    EXPECT_EQ(m_pButtons[0]->m_nHovers, 0);
}

// With tracking off the selection is dropped over no control. A docked bar that tracks keeps it,
// while a tracking bar in the popup position keeps only a selection made by the keyboard.
TEST_F(CommandBarMouse, OverNoControlATrackingBarKeepsItsSelectionByPositionPopupAndKeyboard)
{
    struct Case
    {
        const char* name;
        XTPBarPosition position;
        // Zero leaves tracking off: SetTrackingMode is then not called before the move.
        int nTracking;
        int nHow; // 0 mouse, 2 keyboard
        BOOL bKept;
    } cases[] = {
        {"not tracking", xtpBarPopup, 0, 0, FALSE},
        {"docked bar tracking", xtpBarTop, 1, 0, TRUE},
        {"popup position, mouse selection", xtpBarPopup, 1, 0, FALSE},
        {"popup position, keyboard selection", xtpBarPopup, 1, 2, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_bar.SetPosition(c.position);
        MoveTo(5, 10); // a fresh place for the cursor
        if (c.nTracking)
            m_bar.SetTrackingMode(c.nTracking, FALSE, FALSE);
        // Set after the move to (5, 10), which can itself select button 0 by hot tracking; the
        // other order could lose the selection the case is about.
        m_bar.SetSelected(1, c.nHow);
        MoveTo(80, 30);
        EXPECT_EQ(m_bar.GetSelectedIndex() == 1, c.bKept);
        // Each case puts back what it changed: tracking off, nothing selected, and the cursor at
        // screen (400, 400), outside the bar, so the next case begins with a real entry.
        m_bar.SetTrackingMode(0);
        m_bar.SetSelected(-1);
        MoveTo(300, 300);
    }
}

TEST_F(CommandBarMouse, OverNoControlAPopupBarKeepsTheSelectionWhileItsSubPopupIsOpen)
{
    CXTPPopupBar* pSub = CXTPPopupBar::CreatePopupBar(nullptr);
    pSub->GetControls()->AddNew(xtpControlButton, 801);
    // Added behind the fixture's three buttons, so its index is 3. Its rectangle from x 60 to 80
    // holds the point (70, 10) used below.
    auto* pPopup = static_cast<CXTPControlPopup*>(m_bar.GetControls()->AddNew(xtpControlPopup, 800));
    pPopup->SetRect(CRect(60, 0, 80, 20));
    pPopup->SetCommandBar(pSub);
    // Gives up the test's own reference once the popup control has the bar; from here pSub belongs
    // to the control.
    pSub->InternalRelease();
    m_bar.SetTrackingMode(1, FALSE, FALSE);
    MoveTo(70, 10);
    ASSERT_EQ(m_bar.GetSelectedIndex(), 3);
    ASSERT_TRUE(m_bar.SetPopuped(3));
    // The site that owns the sub-popup comes forward with it over this loose bar: the moves are
    // given to the bar itself, below its controls.
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(70, 30));
    EXPECT_EQ(m_bar.GetSelectedIndex(), 3) << "its popup is open";
    // With no popup open, the usual rule of the popup position applies again and a mouse selection
    // does not survive a move over no control.
    m_bar.SetPopuped(-1);
    m_bar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(65, 35));
    EXPECT_EQ(m_bar.GetSelectedIndex(), -1) << "closed: the mouse's selection goes";
}

TEST_F(CommandBarMouse, MouseLeaveDropsTheSelectionUnlessTracking)
{
    m_bar.SetSelected(0);
    // Sent straight to the window, so the result does not depend on where the cursor really is.
    m_bar.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(m_bar.GetSelectedIndex(), -1);
    m_bar.SetTrackingMode(1, FALSE, FALSE);
    m_bar.SetSelected(0);
    m_bar.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 0);
}

TEST_F(CommandBarMouse, ClicksReachTheControlAndTheSiteMayTakeTheRightButton)
{
    // x 45 falls in button 2, which spans 40 to 60. The press alone counts as a click here, so no
    // button-up message is sent.
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(45, 10));
    EXPECT_EQ(m_pButtons[2]->m_nClicks, 1);
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(80, 30));
    // The sum over all three buttons stays at 1, which shows that the press at (80, 30) reached
    // none of them.
    EXPECT_EQ(m_pButtons[0]->m_nClicks + m_pButtons[1]->m_nClicks + m_pButtons[2]->m_nClicks, 1);

    LRESULT lAnswer = 1;
    CXTPControl* pHeard = nullptr;
    // The site's answer is read from lAnswer at each call, so changing that variable later changes
    // the reply without a new handler. Other messages return before any captured local is used;
    // the handler stays installed during TearDown, when those locals are gone.
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
    {
        if (message != WM_XTP_CONTROLRBUTTONUP)
            return FALSE;
        // The notice carries the control under the mouse in lParam.
        pHeard = reinterpret_cast<CXTPControl*>(lParam);
        *pResult = lAnswer;
        return TRUE;
    };
    m_bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 10));
    EXPECT_EQ(pHeard, m_pButtons[0]);
    EXPECT_EQ(m_pButtons[0]->m_nRButtonUps, 0) << "the site took it";
    // A zero answer means the site leaves the button alone, and the same release now goes on to
    // the control.
    lAnswer = 0;
    m_bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(5, 10));
    EXPECT_EQ(m_pButtons[0]->m_nRButtonUps, 1);
}

TEST_F(CommandBarMouse, AltAndDragStartsAQuickCustomiseDragWhenTheManagerAllowsIt)
{
    CXTPCommandBars commandBars;
    m_bar.SetCommandBars(&commandBars);
    // The quick drag is for a bar outside the popup position, so the fixture's position has to be
    // changed first.
    m_bar.SetPosition(xtpBarTop);
    // GetKeyState follows the messages the thread has taken from its queue, so the key counts as
    // down only after the pump.
    plat::input::KeyDown(VK_MENU);
    plat::PumpMessages();
    ASSERT_LT(::GetKeyState(VK_MENU), 0);

    // A selection on another button gives the drag something to clear; the -1 checked below would
    // prove nothing otherwise.
    m_bar.SetSelected(0, 2);
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 10));
    ASSERT_EQ(m_pButtons[1]->m_arrDrags.size(), 1u);
    // Client (25, 10) plus the window's corner (100, 100) gives (125, 110).
    EXPECT_EQ(m_pButtons[1]->m_arrDrags[0].pt, CPoint(125, 110)) << "screen coordinates";
    EXPECT_TRUE(m_pButtons[1]->m_arrDrags[0].bInCustomizeMode);
    EXPECT_FALSE(commandBars.IsCustomizeMode()) << "customise mode ends with the drag";
    EXPECT_EQ(m_bar.GetSelectedIndex(), -1);
    EXPECT_EQ(m_pButtons[1]->m_nClicks, 0);

    // Not allowed by the options, or in the popup position: an ordinary click.
    commandBars.GetCommandBarsOptions()->bAltDragCustomization = FALSE;
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 10));
    // Allowed again before the position changes, so that the second press is an ordinary click
    // because of the position alone. ALT is still down for both presses, which together make the
    // two clicks.
    commandBars.GetCommandBarsOptions()->bAltDragCustomization = TRUE;
    m_bar.SetPosition(xtpBarPopup);
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 10));
    EXPECT_EQ(m_pButtons[1]->m_arrDrags.size(), 1u);
    EXPECT_EQ(m_pButtons[1]->m_nClicks, 2);

    // ALT up: a click.
    m_bar.SetPosition(xtpBarTop);
    plat::input::KeyUp(VK_MENU);
    plat::PumpMessages();
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 10));
    EXPECT_EQ(m_pButtons[1]->m_arrDrags.size(), 1u);
    EXPECT_EQ(m_pButtons[1]->m_nClicks, 3);
    // The bar is a fixture member and outlives the local manager, so the link is cut before the
    // manager goes out of scope.
    m_bar.SetCommandBars(nullptr);
}

TEST_F(CommandBarMouse, ARightClickInCustomiseModeAsksForTheCustomiseMenu)
{
    CXTPCommandBars commandBars;
    m_bar.SetCommandBars(&commandBars);
    m_bar.SetPosition(xtpBarTop);

    m_bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(25, 10));
    EXPECT_EQ(commandBars.m_pCustomizeMenuControl, nullptr) << "outside customise mode";

    commandBars.SetCustomizeMode(TRUE);
    // The control is asked before the menu: when it takes the press, no request reaches the
    // manager even in customise mode.
    m_pButtons[1]->m_bTakeRButtonDown = TRUE;
    m_bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(25, 10));
    EXPECT_EQ(commandBars.m_pCustomizeMenuControl, nullptr) << "the control took the button";

    m_pButtons[1]->m_bTakeRButtonDown = FALSE;
    // Again a selection on a different button, to show that the request clears it.
    m_bar.SetSelected(0, 2);
    m_bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(25, 10));
    EXPECT_EQ(commandBars.m_pCustomizeMenuControl, m_pButtons[1]);
    EXPECT_EQ(commandBars.m_ptCustomizeMenu, CPoint(125, 110));
    EXPECT_EQ(commandBars.GetDragControl(), m_pButtons[1]) << "the control being customised";
    EXPECT_EQ(m_bar.GetSelectedIndex(), -1);

    // Over no control: no request.
    commandBars.m_pCustomizeMenuControl = nullptr;
    m_bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(80, 30));
    EXPECT_EQ(commandBars.m_pCustomizeMenuControl, nullptr);
    // Customise mode is ended while the bar is still attached to the manager.
    commandBars.SetCustomizeMode(FALSE);
    m_bar.SetCommandBars(nullptr);
}

TEST_F(CommandBarMouse, InTheFramesCaptionMenuTitlesAnswerAsTheMenu)
{
    auto* pTitle = static_cast<CXTPControlPopup*>(m_bar.GetControls()->AddNew(xtpControlPopup, 0));
    pTitle->SetRect(CRect(60, 0, 80, 20));
    // Hit-test messages carry screen points: 165 is client x 65, on the title that spans 60 to 80,
    // and 105 is client x 5, on button 0.
    EXPECT_NE(m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(165, 110)), (LRESULT)HTMENU) << "not in the caption";
    m_bar.m_bInCaption = TRUE;
    EXPECT_EQ(m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(165, 110)), (LRESULT)HTMENU);
    EXPECT_EQ(m_bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(105, 110)), (LRESULT)HTCLIENT) << "a button";
    // A press in the caption arrives as a non-client message with a screen point, and the bar has
    // to turn it into a client press for the button to be clicked.
    m_bar.SendMessage(WM_NCLBUTTONDOWN, HTCLIENT, MAKELPARAM(105, 110));
    EXPECT_EQ(m_pButtons[0]->m_nClicks, 1) << "handled as a client press";
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_RIGHT, 0), 2) << "keys go on to the frame";
}

} // namespace
