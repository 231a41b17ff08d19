// The popup control: how it opens and closes its popup bar by click, keyboard, hover and double
// click, its split parts, its copies, and the popup's opening direction from the control's bar.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/hooks/XTPShadowManager.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <functional>
#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// Gives each test a bar at the top of a site with one split control, id 100, whose popup bar holds
// the buttons 101 and 102. Time and the screen are simulated, so delays and positions come out the
// same on any machine.
class ControlPopup : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // Time now moves only when a test advances it, which lets the hover delay be checked to
        // the millisecond.
        plat::Clock::UseVirtual();
        tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
        ASSERT_TRUE(m_site.CreateSite());
        m_bar.SetPosition(xtpBarTop);
        m_bar.SetSite(&m_site);
        // The fixture keeps this reference until TearDown, so the popup bar survives whatever the
        // control or a test does with its own.
        m_pPopupBar = CXTPPopupBar::CreatePopupBar(nullptr);
        m_pPopupBar->GetControls()->AddNew(xtpControlButton, 101);
        m_pPopupBar->GetControls()->AddNew(xtpControlButton, 102);
        m_pControl = static_cast<CXTPControlPopup*>(m_bar.GetControls()->AddNew(xtpControlSplitButtonPopup, 100));
        // The control covers x 10 to 50; the points used in the tests are chosen against this
        // rectangle.
        m_pControl->SetRect(CRect(10, 0, 50, 20));
        m_pControl->SetCommandBar(m_pPopupBar);
        ASSERT_TRUE(CreateBarWindow(m_bar, CRect(0, 0, 300, 20)));
    }
    void TearDown() override
    {
        // The bar's window goes first, while the popup bar and the site it refers to still exist.
        m_bar.DestroyBar();
        m_pPopupBar->InternalRelease();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
        plat::Clock::UseReal();
    }
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        // The site logs more than commands, so the entries are filtered by their prefix; rfind
        // with position 0 matches at the start of the text and nowhere else.
        for (const std::string& entry : m_site.m_log)
            if (entry.rfind("command", 0) == 0)
                commands.push_back(entry);
        return commands;
    }

    // Declared before the bar and therefore destroyed after it, since the bar points to the site.
    CRecordingSite m_site;
    CXTPCommandBar m_bar;
    CXTPPopupBar* m_pPopupBar = nullptr;
    // Borrowed: the bar's controls own it.
    CXTPControlPopup* m_pControl = nullptr;
};

// The enabled value locks one half of a split button: 4 leaves the command and 5 leaves the popup,
// so neither can be treated as a simple TRUE.
TEST_F(ControlPopup, SplitButtonsOpenByTheirArrowAndTheirEnabledValuesLockAPart)
{
    // The control ends at x 50, so 45 lies on the arrow at its right end and 20 on the command
    // part.
    const CPoint ptArrow(45, 10);
    const CPoint ptCommand(20, 10);
    // Enabled 4: the popup part never opens; the keyboard runs the command.
    m_pControl->SetEnabled(4);
    m_pControl->OnClick(FALSE, ptArrow);
    EXPECT_FALSE(m_pControl->GetPopuped());
    // Opening directly is refused as well, so the lock does not depend on the way the request
    // arrives.
    EXPECT_FALSE(m_pControl->OnSetPopup(TRUE));
    EXPECT_FALSE(m_pPopupBar->IsVisible());
    m_pControl->OnClick(TRUE);
    EXPECT_EQ(Commands(), std::vector<std::string>{"command 100"});
    // Commands() reads the whole log, so it is emptied here; the check after the clicks on the
    // half-locked control then covers all of them.
    m_site.m_log.clear();

    // Enabled 5: the command part does nothing; clicks anywhere and the keyboard open the popup.
    m_pControl->SetEnabled(5);
    for (const CPoint& pt : {ptCommand, ptArrow})
    {
        m_pControl->OnClick(FALSE, pt);
        EXPECT_TRUE(m_pControl->GetPopuped()) << pt.x;
        EXPECT_TRUE(m_pPopupBar->IsVisible());
        // Closes the popup before the next round, because a click on the control of an open popup
        // would close it instead of opening it.
        m_bar.OnTrackLost();
        EXPECT_FALSE(m_pControl->GetPopuped());
    }
    m_pControl->OnClick(TRUE);
    EXPECT_TRUE(m_pControl->GetPopuped());
    m_bar.OnTrackLost();
    EXPECT_TRUE(Commands().empty());

    // Enabled: the arrow opens; a second click on the open popup's control closes it.
    m_pControl->SetEnabled(TRUE);
    m_pControl->OnClick(FALSE, ptArrow);
    EXPECT_TRUE(m_pControl->GetPopuped());
    m_pControl->OnClick(FALSE, ptArrow);
    EXPECT_FALSE(m_pControl->GetPopuped());
    // Closing by the second click also ends the bar's tracking, so no input stays captured by a
    // bar without an open popup.
    EXPECT_FALSE(m_bar.IsTrackingMode());

    // While pressed, the pressed value follows the part under the mouse.
    m_pControl->SetPressed(4);
    m_pControl->OnMouseMove(ptArrow);
    EXPECT_EQ(m_pControl->GetPressed(), 5);
    m_pControl->OnMouseMove(ptCommand);
    EXPECT_EQ(m_pControl->GetPressed(), 4);
    m_pControl->SetPressed(0);
}

TEST_F(ControlPopup, ASplitItemInAPopupExecutesOnReleaseLeftOfItsArrow)
{
    CXTPPopupBar* pMenu = CXTPPopupBar::CreatePopupBar(nullptr);
    auto* pItem = static_cast<CXTPControlPopup*>(pMenu->GetControls()->AddNew(xtpControlSplitButtonPopup, 200));
    pItem->SetCommandBar(m_pPopupBar);
    // With a width of 100 the arrow takes x 80 to 100: a release at 85 belongs to it and runs
    // nothing, one at 79 runs the command.
    pItem->SetRect(CRect(0, 0, 100, 20));
    // The command is delivered through the site, so the menu needs one even though it is not
    // opened here.
    pMenu->SetSite(&m_site);
    pItem->OnLButtonUp(CPoint(85, 10));
    EXPECT_TRUE(Commands().empty()) << "within 20 pixels of the right edge: the arrow";
    pItem->OnLButtonUp(CPoint(79, 10));
    EXPECT_EQ(Commands(), std::vector<std::string>{"command 200"});
    m_site.m_log.clear();
    pItem->SetEnabled(5);
    pItem->OnLButtonUp(CPoint(10, 10));
    EXPECT_TRUE(Commands().empty()) << "the command part is disabled";
    pMenu->InternalRelease();
}

TEST_F(ControlPopup, ADoubleClickExecutesThePopupsDefaultItem)
{
    m_pControl->SetType(xtpControlPopup);
    // Index 1 is the second button, id 102; the double click must pick it instead of the first
    // item.
    m_pPopupBar->GetControl(1)->SetItemDefault(TRUE);
    EXPECT_TRUE(m_pControl->OnLButtonDblClk(CPoint(20, 10)));
    EXPECT_EQ(Commands(), std::vector<std::string>{"command 102"});
    // The argument chooses the answer: FALSE gives the command id 102, TRUE the item's index 1.
    EXPECT_EQ(m_pPopupBar->GetDefaultItem(FALSE), 102);
    EXPECT_EQ(m_pPopupBar->GetDefaultItem(TRUE), 1);
}

TEST_F(ControlPopup, CopiesShareThePopupBarUnlessRecursive)
{
    // Taken as a starting value, because the fixture and the control already hold references of
    // their own.
    const LONG nRef = m_pPopupBar->m_dwRef;
    CXTPControlPopup shared;
    shared.Copy(m_pControl, FALSE);
    EXPECT_EQ(shared.GetCommandBar(), m_pPopupBar);
    // The plain copy points to the same bar and adds a reference, so the bar cannot go away while
    // either control uses it.
    EXPECT_EQ(m_pPopupBar->m_dwRef, nRef + 1);
    CXTPControlPopup cloned;
    cloned.Copy(m_pControl, TRUE);
    ASSERT_NE(cloned.GetCommandBar(), nullptr);
    EXPECT_NE(cloned.GetCommandBar(), m_pPopupBar);
    EXPECT_EQ(cloned.GetCommandBar()->GetControlCount(), 2);
    // Still one more than at the start, which is the shared copy; the recursive one built its own
    // bar with copies of both buttons and took no reference to the original.
    EXPECT_EQ(m_pPopupBar->m_dwRef, nRef + 1);
}

TEST_F(ControlPopup, ADragOverTheTitleOpensThePopupUnlessItWouldOpenInsideItself)
{
    // The menu holds a sub-menu; its bar lies below the title's.
    CXTPPopupBar* pSubBar = CXTPPopupBar::CreatePopupBar(nullptr);
    auto* pSubMenu = static_cast<CXTPControlPopup*>(m_pPopupBar->GetControls()->AddNew(xtpControlPopup, 103));
    pSubMenu->SetCommandBar(pSubBar);
    pSubBar->GetControls()->AddNew(xtpControlButton, 110);
    // Ties each popup bar to the control it opens from. Following these links leads from pSubBar
    // through pSubMenu and m_pPopupBar up to m_pControl, which is what makes a drop into itself
    // recognisable.
    pSubBar->SetControlPopup(pSubMenu);
    m_pPopupBar->SetControlPopup(m_pControl);
    CXTPControlPopup* pOther = static_cast<CXTPControlPopup*>(m_bar.GetControls()->AddNew(xtpControlPopup, 104));
    pOther->SetRect(CRect(60, 0, 90, 20));
    // Takes away any popup bar, since this control stands for a popup without one.
    pOther->SetCommandBar(nullptr);
    CXTPControl* pButton = m_bar.GetControls()->AddNew(xtpControlButton, 105);

    m_pControl->OnCustomizeDragOver(pButton, CPoint(20, 10));
    EXPECT_EQ(m_bar.GetPopupedIndex(), m_pControl->GetIndex());
    EXPECT_TRUE(m_pControl->GetPopuped());

    // In the open menu the sub-menu opens under a button, but not under its own title, which
    // would open inside itself: the sub-menu closes and nothing stays selected.
    pSubMenu->OnCustomizeDragOver(pButton, CPoint(5, 5));
    EXPECT_EQ(m_pPopupBar->GetPopupedIndex(), pSubMenu->GetIndex());
    // The dragged control is the owner of the menu that holds pSubMenu. Dropped into pSubBar, it
    // would end up below its own popup.
    pSubMenu->OnCustomizeDragOver(m_pControl, CPoint(5, 5));
    EXPECT_EQ(m_pPopupBar->GetPopupedIndex(), -1);
    EXPECT_EQ(m_pPopupBar->GetSelectedIndex(), -1);
    EXPECT_FALSE(pSubMenu->GetPopuped());
    // Closes the menu, so that the next checks for -1 do not start from an open one.
    m_bar.SetPopuped(-1);

    // A popup bar that cannot be customised stays closed, and a control without one acts as a button.
    m_pPopupBar->SetCustomizable(FALSE);
    m_pControl->OnCustomizeDragOver(pButton, CPoint(20, 10));
    EXPECT_EQ(m_bar.GetPopupedIndex(), -1);
    m_pPopupBar->SetCustomizable(TRUE);
    pOther->OnCustomizeDragOver(pButton, CPoint(70, 10));
    EXPECT_EQ(m_bar.GetPopupedIndex(), -1);

    // No drop into the popup's own bar or a bar below it; beside or above it is fine.
    EXPECT_FALSE(m_pControl->CanCustomizeDrop(m_pPopupBar));
    EXPECT_FALSE(m_pControl->CanCustomizeDrop(pSubBar));
    EXPECT_TRUE(m_pControl->CanCustomizeDrop(&m_bar));
    // The sub-menu may move within the bar it already sits in, because that bar lies above its own
    // popup.
    EXPECT_TRUE(pSubMenu->CanCustomizeDrop(m_pPopupBar));
    EXPECT_TRUE(pOther->CanCustomizeDrop(pSubBar)) << "no popup bar of its own";
    EXPECT_TRUE(pButton->CanCustomizeDrop(m_pPopupBar));
    pSubBar->InternalRelease();
}

TEST_F(ControlPopup, TheControlCastsItsShareOfTheShadowOnlyWhereEverythingAllowsIt)
{
    CXTPPaintManager* pPaintManager = m_pControl->GetPaintManager();
    CXTPShadowManager* pShadows = pPaintManager->GetShadowManager();
    ASSERT_NE(pShadows, nullptr);
    // The test changes options of a shadow manager it did not create, so they are kept here and
    // put back at the end.
    const int nOptions = pShadows->GetShadowOptions();
    pShadows->SetShadowOptions(xtpShadowForced | xtpShadowExcludeOwners);
    CXTPCommandBars commandBars;
    ASSERT_TRUE(m_bar.SetPopuped(m_pControl->GetIndex()));
    // Counts the shadows cast by the control for this popup bar; the popup's own shadow and those
    // of other windows are left out.
    auto controlShadows = [&]()
    {
        int nCount = 0;
        for (POSITION pos = pShadows->GetShadows().GetHeadPosition(); pos;)
        {
            const CXTPShadowManager::CShadowWnd* pShadow = pShadows->GetShadows().GetNext(pos);
            nCount += pShadow->m_bControlShadow && pShadow->m_pShadowOwner == m_pPopupBar;
        }
        return nCount;
    };

    struct Case
    {
        const char* what;
        // FALSE must undo exactly what TRUE did, because the next case starts from the state this
        // one leaves.
        std::function<void(BOOL bOn)> set; // TRUE: the condition that stops the shadow
    };
    const Case cases[] = {
        {"the control's switch", [&](BOOL b) { m_pControl->SetShowShadow(!b); }},
        {"the popup bar's switch", [&](BOOL b) { m_pPopupBar->SetShowShadow(!b); }},
        {"the theme's switch", [&](BOOL b) { pPaintManager->m_bShowShadow = !b; }},
        {"a plain button type",
         [&](BOOL b) { m_pControl->SetType(b ? xtpControlButton : xtpControlSplitButtonPopup); }},
        {"a bar in the popup position", [&](BOOL b) { m_bar.SetPosition(b ? xtpBarPopup : xtpBarTop); }},
        {"a floating popup-type bar",
         [&](BOOL b)
         {
             m_bar.SetPosition(b ? xtpBarFloating : xtpBarTop);
             m_bar.SetType(b ? xtpBarTypePopup : xtpBarTypeNormal);
         }},
        {"customise mode",
         [&](BOOL b)
         {
             // Turning it off detaches the bar again, so it is not left pointing to commandBars,
             // which is gone at the end of the test while the bar lives on.
             m_bar.SetCommandBars(b ? &commandBars : nullptr);
             commandBars.SetCustomizeMode(b);
         }},
    };
    for (const Case& c : cases)
    {
        // Drops the shadows of the previous case, so that a count of 0 means that none was made
        // and not that two were left over.
        pShadows->RemoveShadow(m_pPopupBar);
        c.set(TRUE);
        m_pControl->UpdateShadow();
        EXPECT_EQ(controlShadows(), 0) << c.what;
        c.set(FALSE);
        m_pControl->UpdateShadow();
        // With the condition gone the shadows return, which shows that it alone had stopped them.
        EXPECT_EQ(controlShadows(), 2) << c.what << ": right and bottom";
    }
    pShadows->RemoveShadow(m_pPopupBar);
    m_bar.SetPopuped(-1);
    m_pControl->UpdateShadow();
    EXPECT_EQ(controlShadows(), 0) << "no popup window";
    pShadows->SetShadowOptions(nOptions);
}

TEST_F(ControlPopup, InAnOpenMenuTheHoveredSubMenuOpensAfter300Ms)
{
    // A popup bar holding a sub-menu control, opened at a point.
    CXTPPopupBar* pMenu = CXTPPopupBar::CreatePopupBar(nullptr);
    pMenu->SetSite(&m_site);
    // Id 0, as sub-menus converted from menus have: no command state to update.
    auto* pSub = static_cast<CXTPControlPopup*>(pMenu->GetControls()->AddNew(xtpControlPopup, 0));
    pSub->SetCaption("Sub");
    pSub->SetCommandBar(m_pPopupBar);
    ASSERT_TRUE(pMenu->PopupWithExcludeRect(100, 100));
    const CRect rcSub = pSub->GetRect();
    // The item's rectangle is relative to the menu, which was opened at (100, 100), so adding 100
    // gives the screen position of its centre.
    plat::input::MoveMouse(100 + rcSub.CenterPoint().x, 100 + rcSub.CenterPoint().y);
    // Delivers the mouse move before time advances; the item is selected at once and its delay
    // starts here.
    plat::PumpMessages();
    EXPECT_EQ(pMenu->GetSelectedIndex(), 0);
    // One millisecond short of the delay: 299 leaves the sub-menu closed, and the single
    // millisecond after it opens it.
    plat::RunFor(299);
    EXPECT_FALSE(pSub->GetPopuped());
    plat::RunFor(1);
    EXPECT_TRUE(pSub->GetPopuped());
    EXPECT_TRUE(m_pPopupBar->IsVisible());
    pMenu->OnTrackLost();
    EXPECT_FALSE(m_pPopupBar->IsVisible()) << "the sub-menu goes with its menu";
    pMenu->InternalRelease();
}

TEST_F(ControlPopup, ExecutingAnItemClosesTheMenusAndAKeyboardSelectionClosesAnotherPopup)
{
    m_pControl->SetType(xtpControlPopup);
    CXTPControl* pOther = m_bar.GetControls()->AddNew(xtpControlButton, 400);
    pOther->SetRect(CRect(60, 0, 80, 20));

    // An item of the open menu runs: the tracking root loses its tracking and the menu closes.
    ASSERT_TRUE(m_bar.SetPopuped(0));
    // Run directly on the item, without a click, so closing the menu has to be part of executing
    // and not of the mouse handling.
    m_pPopupBar->GetControl(0)->OnExecute();
    EXPECT_EQ(Commands(), std::vector<std::string>{"command 101"});
    EXPECT_FALSE(m_bar.IsTrackingMode());
    EXPECT_FALSE(m_pPopupBar->IsVisible());

    // Selecting another control from the keyboard closes the open popup; the bar keeps tracking.
    ASSERT_TRUE(m_bar.SetPopuped(0, TRUE));
    // Index 1 is the plain button, and the value 2 marks a selection made by the keyboard.
    m_bar.SetSelected(1, 2);
    EXPECT_FALSE(m_pControl->GetPopuped());
    EXPECT_EQ(m_bar.GetPopupedIndex(), -1);
    EXPECT_TRUE(m_bar.IsTrackingMode());

    // Selected through accessibility: a keyboard selection, announced as the focus.
    plat::ClearWinEventRecords();
    VARIANT varSelf;
    varSelf.vt = VT_I4;
    varSelf.lVal = CHILDID_SELF;
    // The button is still selected from the step before, so the selection is removed; otherwise
    // AccessibleSelect could do nothing and pass.
    m_bar.SetSelected(-1);
    EXPECT_EQ(pOther->AccessibleSelect(1, varSelf), S_OK);
    EXPECT_EQ(m_bar.GetSelectedIndex(), 1);
    EXPECT_EQ(pOther->GetSelected(), 2);
    BOOL bFocusEvent = FALSE;
    // Child ids count from 1 because 0 stands for the bar itself, so the control at index 1 is
    // announced as child 2.
    for (const plat::WinEventRecord& record : plat::WinEventRecords())
        bFocusEvent = bFocusEvent ||
                      (record.event == EVENT_OBJECT_FOCUS && record.hwnd == m_bar.GetSafeHwnd() && record.idChild == 2);
    EXPECT_TRUE(bFocusEvent);
    m_bar.OnTrackLost();
}

// Keyboard navigation selects a disabled popup control, as menus do, but the key that opens a popup
// (DOWN in a horizontal bar, RIGHT in a vertical one) leaves it closed; enabled, the same key opens it.
TEST_F(ControlPopup, TheKeyThatOpensAPopupLeavesADisabledOneClosedAndSelected)
{
    m_pControl->SetType(xtpControlPopup);
    // Gives the selection somewhere else to go, so that index 0 below shows that the key did not
    // move it.
    m_bar.GetControls()->AddNew(xtpControlButton, 400)->SetRect(CRect(60, 0, 80, 20));
    const struct
    {
        XTPBarPosition position;
        UINT nKey;
    } cases[] = {{xtpBarTop, VK_DOWN}, {xtpBarLeft, VK_RIGHT}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nKey);
        m_bar.SetPosition(c.position);
        m_pControl->SetEnabled(FALSE);
        // Enters tracking as the keyboard does, which selects the first control.
        ASSERT_TRUE(m_bar.SetTrackingMode(1, TRUE, TRUE));
        EXPECT_EQ(m_bar.GetSelectedIndex(), 0) << "selected though disabled";
        // The key counts as handled even though the popup stays closed, the same answer as when it
        // opens.
        EXPECT_EQ(m_bar.OnHookKeyDown(c.nKey, 0), 1);
        EXPECT_EQ(m_bar.GetPopupedIndex(), -1);
        EXPECT_FALSE(m_pControl->GetPopuped());
        EXPECT_FALSE(m_pPopupBar->IsVisible());
        EXPECT_EQ(m_bar.GetSelectedIndex(), 0);
        EXPECT_EQ(m_bar.GetTrackingMode(), 1);

        m_pControl->SetEnabled(TRUE);
        // Tracking and selection are still those of the disabled half; enabling the control is the
        // one difference.
        EXPECT_EQ(m_bar.OnHookKeyDown(c.nKey, 0), 1);
        EXPECT_EQ(m_bar.GetPopupedIndex(), 0);
        EXPECT_TRUE(m_pPopupBar->IsVisible());
        // Ends tracking and closes the popup, so that the next bar position starts afresh.
        m_bar.SetTrackingMode(0);
        EXPECT_FALSE(m_pPopupBar->IsVisible());
    }
}

// A popup whose flags and anchor the test reads.
class CFlagsPopup : public CXTPPopupBar
{
public:
    CRect GetExclude() const { return m_rcExclude; }
};

struct FlagsCase
{
    const char* name;
    XTPBarPosition position;
    XTPBarType type;
    DWORD dwBarFlags;
    DWORD dwControlFlags;
    BOOL bRTL;
    XTPControlType controlType;
    // Bit 2 means that the popup opens below the control, otherwise beside it; bit 1 turns it to
    // the left. A right-hand bar gives 1, and a top bar with xtpFlagLeftPopup gives 2 + 1 = 3.
    DWORD dwExpected;
};

TEST_F(ControlPopup, UpdateFlagsOpensBelowHorizontalBarsAndBesideVerticalOnes)
{
    const FlagsCase cases[] = {
        {"top", xtpBarTop, xtpBarTypeNormal, 0, 0, FALSE, xtpControlPopup, 2},
        {"bottom", xtpBarBottom, xtpBarTypeNormal, 0, 0, FALSE, xtpControlPopup, 2},
        {"left", xtpBarLeft, xtpBarTypeNormal, 0, 0, FALSE, xtpControlPopup, 0},
        {"right", xtpBarRight, xtpBarTypeNormal, 0, 0, FALSE, xtpControlPopup, 1},
        {"floating", xtpBarFloating, xtpBarTypeNormal, 0, 0, FALSE, xtpControlPopup, 2},
        {"floating popup", xtpBarFloating, xtpBarTypePopup, 0, 0, FALSE, xtpControlPopup, 0},
        {"popup", xtpBarPopup, xtpBarTypePopup, 0, 0, FALSE, xtpControlPopup, 0},
        {"popup in columns", xtpBarPopup, xtpBarTypePopup, 0x00200000, 0, FALSE, xtpControlPopup, 2},
        {"left popup flag", xtpBarTop, xtpBarTypeNormal, 0, xtpFlagLeftPopup, FALSE, xtpControlPopup, 3},
        {"right to left", xtpBarTop, xtpBarTypeNormal, 0, 0, TRUE, xtpControlPopup, 3},
        {"combo box", xtpBarLeft, xtpBarTypeNormal, 0, 0, FALSE, xtpControlComboBox, 2},
    };
    for (const FlagsCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPCommandBar bar;
        bar.SetPosition(c.position);
        bar.SetType(c.type);
        bar.SetFlags(c.dwBarFlags);
        // A real window is needed for the conversion to screen coordinates, and its extended style
        // is the one way in which a row asks for right to left.
        ASSERT_TRUE(bar.CreateEx(c.bRTL ? WS_EX_LAYOUTRTL : 0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE,
                                 CRect(100, 100, 300, 200), nullptr, 0));
        // A popup control standing in for each type (combo boxes are not built here).
        auto* pControl = static_cast<CXTPControlPopup*>(bar.GetControls()->AddNew(xtpControlPopup, 1));
        ASSERT_NE(pControl, nullptr);
        pControl->SetType(c.controlType);
        pControl->SetFlags(c.dwControlFlags);
        pControl->SetRect(CRect(10, 20, 50, 40));
        CFlagsPopup popup;
        popup.SetControlPopup(pControl);
        popup.UpdateFlags();
        EXPECT_EQ(popup.GetPopupFlags(), c.dwExpected);
        CRect rcScreen(10, 20, 50, 40);
        // Converted by the bar's window instead of adding its position, because a right-to-left
        // window mirrors its horizontal axis.
        bar.ClientToScreen(&rcScreen);
        EXPECT_EQ(popup.GetExclude(), rcScreen);
        // A popup opening below starts at the control's lower left corner, one opening beside it
        // at the upper right corner.
        EXPECT_EQ(popup.GetPopupPoint(),
                  (c.dwExpected & 2) ? CPoint(rcScreen.left, rcScreen.bottom) : CPoint(rcScreen.right, rcScreen.top));
        // The control goes away with the bar, so the popup lets go of it first.
        popup.SetControlPopup(nullptr);
        bar.DestroyBar();
    }
}

TEST_F(ControlPopup, ThePopupWindowsClassSavesBitsAsTheOptionsSay)
{
    CXTPCommandBars commandBars;
    m_bar.SetCommandBars(&commandBars);
    for (const BOOL bSaveBits : {TRUE, FALSE})
    {
        commandBars.GetCommandBarsOptions()->bSavePopupBits = bSaveBits;
        ASSERT_TRUE(m_bar.SetPopuped(0));
        WNDCLASS wc = {};
        // The style is read from the registered window class, because saving the bits is a
        // property of the class and not of a single window.
        ASSERT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), "XTPPopupBar", &wc));
        // The two values differ by 0x800, the bit that the option switches. The second round shows
        // that a class registered earlier does not keep the old setting.
        EXPECT_EQ(wc.style, bSaveBits ? 0x808u : 0x8u);
        // WS_VISIBLE is masked out because it depends on whether the popup is showing; the
        // remaining style bits have to match exactly.
        EXPECT_EQ(m_pPopupBar->GetStyle() & ~WS_VISIBLE, 0x86000100u);
        EXPECT_EQ(m_pPopupBar->GetExStyle() & WS_EX_TOOLWINDOW, (DWORD)WS_EX_TOOLWINDOW);
        EXPECT_EQ(m_pPopupBar->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), TRUE);
        // Closes the popup, so that the next round opens it anew under the changed option.
        m_bar.OnTrackLost();
    }
    // The bar belongs to the fixture and outlives commandBars, so it must not keep pointing to it.
    m_bar.SetCommandBars(nullptr);
}

} // namespace
