// The ribbon's tab strip: the focus, its keys, the selection protocol (the ribbon asked first, the
// groups of the new tab shown under one redraw, the site and accessibility clients told), its
// other tab-manager answers, copies, its accessibility children, and what it shows as the bar
// tracks.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "tests/support/platform/Input.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"

#include "platform/win/UserTesting.h"
#include "toolkit/commandbars/bars/XTPCommandBarAnimation.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

#include <functional>
#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

// Drives the tab strip of a test ribbon through its own calls, the bar and key input, and checks
// selection, focus, notifications, pixels and accessibility answers. The fixture adds three tabs
// and hooks the host frame, so the command notifications a selection sends end up as text in a
// shared log. The hook also answers the question sent before a change, which lets a test refuse
// it. Tests that care about the log clear it after their own preparation, since selecting a
// starting tab writes to it too. The drawing tests lay the bar out first, because they take their
// sample points from the tab rectangles.
class RibbonStrip : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pStrip = m_pRibbon->GetControlTab();
        m_pA = AddTab(m_pRibbon, _T("&Home"));
        // The doubled ampersand stands for a literal one. The log shows the raw caption "A&&B",
        // while the accessible name further down is "A&B"; likewise "&Home" is announced as
        // "Home".
        m_pB = AddTab(m_pRibbon, _T("A&&B"));
        m_pC = AddTab(m_pRibbon, _T("View"));
        // Installed after the tabs are added, so whatever adding them sends is not in the log. The
        // handler claims WM_XTP_COMMAND and leaves other messages alone.
        m_pHost->Frame()->m_onMessage = [this](UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
        {
            if (message != WM_XTP_COMMAND)
                return FALSE;
            auto* pNM = reinterpret_cast<NMXTPCONTROL*>(lParam);
            // The code field of the header is unsigned, so the cast gives the tab codes their
            // negative values: TCN_SELCHANGING is logged as -552 and TCN_SELCHANGE as -551.
            const int nCode = (int)pNM->hdr.code;
            std::string entry = std::to_string(nCode);
            if (nCode == (int)TCN_SELCHANGING || nCode == (int)TCN_SELCHANGE)
            {
                // The larger structure is read for the two tab codes alone, as other notifications
                // need not carry a tab. A change without a tab is logged as "none" instead of
                // reading a caption through a null pointer.
                CXTPRibbonTab* pTab = reinterpret_cast<NMXTPTABCHANGE*>(pNM)->pTab;
                entry += " " + (pTab ? std::string(pTab->GetCaption()) : std::string("none"));
            }
            m_log.push_back(entry);
            *pResult = nCode == (int)TCN_SELCHANGING ? m_lRefuse : 0;
            return TRUE;
        };
    }
    void TearDown() override
    {
        // The handler captures this fixture and writes to its log, so it is detached before the
        // base class takes the windows down.
        m_pHost->Frame()->m_onMessage = nullptr;
        RibbonTest::TearDown();
    }

    CXTPRibbonControlTab* m_pStrip = nullptr;
    CXTPRibbonTab* m_pA = nullptr;
    CXTPRibbonTab* m_pB = nullptr;
    CXTPRibbonTab* m_pC = nullptr;
    // One entry per WM_XTP_COMMAND in order of arrival: the code in decimal, followed for the two
    // tab codes by a space and the raw caption.
    std::vector<std::string> m_log;
    // The answer given to TCN_SELCHANGING. Zero lets the change go on and nonzero refuses it;
    // other notifications are answered with 0 whatever this holds.
    LRESULT m_lRefuse = 0;
};

TEST_F(RibbonStrip, GainingTheFocusWithoutASelectedTabSelectsTheFirstVisibleEnabledOne)
{
    EXPECT_TRUE(m_pStrip->IsTemporary());
    EXPECT_EQ(m_pStrip->GetFlags(), 16u);
    EXPECT_FALSE(m_pStrip->IsFocused());
    // With the first tab hidden and the second disabled, the third is the one left to choose, so
    // both conditions are tested by one result.
    m_pA->SetVisible(FALSE);
    m_pB->SetEnabled(FALSE);
    m_pStrip->SetFocused(TRUE);
    EXPECT_TRUE(m_pStrip->IsFocused());
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pC);
    // A selection is kept.
    m_pStrip->SetFocused(FALSE);
    // The first tab is a candidate again. If activation chose afresh it would be selected now, so
    // the third tab staying selected shows that an existing selection wins.
    m_pA->SetVisible(TRUE);
    m_pStrip->OnKeyboardActivate();
    EXPECT_TRUE(m_pStrip->IsFocused());
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pC);
}

TEST_F(RibbonStrip, KeysWhileFocused)
{
    // Gives Down a control to move to after the strip. The wrapping case hides it, and the
    // selection then goes round to the quick-access control.
    CXTPControl* pNext = m_pRibbon->GetControls()->Add(new CXTPControlButton, 300);
    struct Case
    {
        const char* name;
        CXTPRibbonTab* pSelected;
        UINT nKey;
        BOOL bRightToLeft, bMinimized, bNextHidden;
        BOOL bHandled;
        CXTPRibbonTab* pAfter;
        int nSelectedControl; // the bar's selected control after the key (-1 none)
    };
    const int nStrip = m_pStrip->GetIndex();
    const int nNext = pNext->GetIndex();
    const int nCustomise = m_pRibbon->GetControlQuickAccess()->GetIndex();
    // Left and Right follow the screen: on a mirrored bar Left from the first tab goes to the
    // second, and Right finds nothing and is not handled. Enter is handled even where the ribbon
    // is not minimised and nothing changes, whereas Space is left unhandled there.
    const Case cases[] = {
        {"left", m_pB, VK_LEFT, FALSE, FALSE, FALSE, TRUE, m_pA, -1},
        {"right", m_pB, VK_RIGHT, FALSE, FALSE, FALSE, TRUE, m_pC, -1},
        {"left at the first", m_pA, VK_LEFT, FALSE, FALSE, FALSE, FALSE, m_pA, -1},
        {"right at the last", m_pC, VK_RIGHT, FALSE, FALSE, FALSE, FALSE, m_pC, -1},
        {"left right to left", m_pA, VK_LEFT, TRUE, FALSE, FALSE, TRUE, m_pB, -1},
        {"right right to left at the first", m_pA, VK_RIGHT, TRUE, FALSE, FALSE, FALSE, m_pA, -1},
        {"down", m_pB, VK_DOWN, FALSE, FALSE, FALSE, TRUE, m_pB, nNext},
        {"down wrapping", m_pB, VK_DOWN, FALSE, FALSE, TRUE, TRUE, m_pB, nCustomise},
        {"enter", m_pB, VK_RETURN, FALSE, FALSE, FALSE, TRUE, m_pB, -1},
        {"enter minimised", m_pB, VK_RETURN, FALSE, TRUE, FALSE, TRUE, m_pB, nStrip},
        {"space", m_pB, VK_SPACE, FALSE, FALSE, FALSE, FALSE, m_pB, -1},
        {"space minimised", m_pB, VK_SPACE, FALSE, TRUE, FALSE, TRUE, m_pB, nStrip},
        {"up", m_pB, VK_UP, FALSE, FALSE, FALSE, FALSE, m_pB, -1},
        {"a letter", m_pB, 'A', FALSE, FALSE, FALSE, FALSE, m_pB, -1},
    };
    for (const Case& c : cases)
    {
        // The tab is selected before the focus is given, since focusing a strip without a selected
        // tab would pick one itself. Clearing the bar's selection also comes before the focus,
        // because a strip that loses the selection loses the focus with it.
        c.pSelected->Select();
        m_pRibbon->SetSelected(-1);
        // The first argument is the style to remove and the second the style to add, so a
        // left-to-right case also undoes the mirroring of the one before it.
        m_pRibbon->ModifyStyleEx(c.bRightToLeft ? 0 : WS_EX_LAYOUTRTL, c.bRightToLeft ? WS_EX_LAYOUTRTL : 0);
        m_pRibbon->SetRibbonMinimized(c.bMinimized);
        pNext->SetVisible(!c.bNextHidden);
        m_pStrip->SetFocused(TRUE);
        EXPECT_EQ(m_pStrip->OnHookKeyDown(c.nKey, 0), c.bHandled) << c.name;
        EXPECT_EQ(m_pRibbon->GetSelectedTab(), c.pAfter) << c.name;
        EXPECT_EQ(m_pRibbon->GetSelectedIndex(), c.nSelectedControl) << c.name;
        // On a minimised ribbon Enter and Space open the tab's popup from the strip.
        EXPECT_EQ(c.pAfter->IsPopupOpen(), c.nSelectedControl == nStrip) << c.name;
        // Holds for the two Down cases, where the selection moved to another control: that control
        // must count as selected by the keyboard, which is the value 2.
        if (c.nSelectedControl != -1 && c.nSelectedControl != nStrip)
        {
            EXPECT_EQ(m_pRibbon->GetKeyboardSelect(), 2) << c.name;
        }
        // The minimised cases leave a popup open, which must not still be there when the next case
        // checks IsPopupOpen.
        CommandBars()->ClosePopups();
    }
    // Without the focus no key is the strip's.
    m_pStrip->SetFocused(FALSE);
    m_pRibbon->SetRibbonMinimized(FALSE);
    // The middle tab has a neighbour on both sides, so a Left or Right wrongly taken by the
    // unfocused strip would show as a changed selection.
    m_pB->Select();
    for (UINT nKey : {VK_LEFT, VK_RIGHT, VK_DOWN, VK_RETURN})
        EXPECT_FALSE(m_pStrip->OnHookKeyDown(nKey, 0)) << nKey;
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pB);
}

TEST_F(RibbonStrip, ARefusedChangeKeepsTheSelectionAndTellsNothingMore)
{
    m_pA->Select();
    // Selecting the first tab was itself an accepted change and was logged. The refusal is set
    // after it for the same reason: set earlier, it would have blocked that selection.
    m_log.clear();
    m_lRefuse = 1;
    m_pB->Select();
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pA);
    // The question is the one entry. An accepted change would add the -551 entry and the one after
    // it.
    EXPECT_EQ(m_log, (std::vector<std::string>{"-552 A&&B"}));
}

TEST_F(RibbonStrip, AnAcceptedChangeShowsTheNewTabsGroupsUnderOneRedrawAndTellsEveryone)
{
    CXTPRibbonGroup* pHomeGroup = AddGroup(m_pA, _T("Clipboard"), 10);
    CXTPControl* pPaste = AddButton(pHomeGroup, 100, _T("Paste"));
    CXTPRibbonGroup* pInsertGroup = AddGroup(m_pB, _T("Tables"), 11);
    CXTPControl* pTable = AddButton(pInsertGroup, 101, _T("Table"));
    m_pA->Select();
    // The flag is masked out because a control can be hidden for several reasons at once; this
    // test is about the one tied to the selected tab.
    EXPECT_EQ(pPaste->GetHideFlags() & xtpHideRibbonTab, 0u);
    EXPECT_NE(pTable->GetHideFlags() & xtpHideRibbonTab, 0u);

    m_log.clear();
    // The redraw records and accessibility events are emptied along with the log, so that what is
    // counted below stems from the one selection that follows.
    m_pRibbon->m_redraws.clear();
    plat::ClearWinEventRecords();
    m_pB->Select();
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pB);
    // The last entry is a notification code with no tab to name. It is not the id of the Paste
    // button, which happens to be 100 as well.
    EXPECT_EQ(m_log, (std::vector<std::string>{"-552 A&&B", "-551 A&&B", "100"}));
    EXPECT_NE(pPaste->GetHideFlags() & xtpHideRibbonTab, 0u);
    // A group also owns an option button and a popup control that are hidden and shown with its
    // tab, so one of them is checked on either side of the change.
    EXPECT_NE(pHomeGroup->GetControlGroupOption()->GetHideFlags() & xtpHideRibbonTab, 0u);
    EXPECT_EQ(pTable->GetHideFlags() & xtpHideRibbonTab, 0u);
    EXPECT_EQ(pInsertGroup->GetControlGroupPopup()->GetHideFlags() & xtpHideRibbonTab, 0u);
    // One redraw reached the window, after the lock, of the whole bar.
    ASSERT_FALSE(m_pRibbon->m_redraws.empty());
    EXPECT_EQ(m_pRibbon->CountRedrawsDone(), 1);
    EXPECT_FALSE(m_pRibbon->m_redraws.back().bLocked);
    EXPECT_TRUE(m_pRibbon->m_redraws.back().rect.IsRectNull());
    // Accessibility clients hear of the tab (child id = index + 1).
    bool bFocusEvent = false;
    for (const plat::WinEventRecord& record : plat::WinEventRecords())
        if (record.event == EVENT_OBJECT_FOCUS && record.hwnd == m_pRibbon->GetSafeHwnd() &&
            record.idObject == OBJID_MENU && record.idChild == 2)
            bFocusEvent = true;
    EXPECT_TRUE(bFocusEvent);

    // Selecting the selected tab again tells nobody; on a minimised ribbon no group shows.
    m_log.clear();
    m_pB->Select();
    EXPECT_TRUE(m_log.empty());
    m_pRibbon->SetRibbonMinimized(TRUE);
    m_pA->Select();
    // Paste belongs to the tab just selected and would show on a full ribbon; it stays hidden
    // because the ribbon is minimised.
    EXPECT_NE(pPaste->GetHideFlags() & xtpHideRibbonTab, 0u);
    EXPECT_NE(pTable->GetHideFlags() & xtpHideRibbonTab, 0u);
}

TEST_F(RibbonStrip, OffABarWindowOnlyTheSelectionChanges)
{
    // A strip on the stack, added to no bar. Selecting must work without a window to redraw or a
    // site to ask, and the frame's log stays empty.
    CXTPRibbonControlTab strip;
    auto* pTab = new CXTPRibbonTab;
    strip.AddItem(0, pTab);
    strip.SetCurSel(0);
    EXPECT_EQ(strip.GetSelectedTab(), pTab);
    EXPECT_TRUE(m_log.empty());
    // The tab was handed over to the strip, which is emptied here while it is still whole, before
    // it goes out of scope.
    strip.DeleteAllItems();
}

TEST_F(RibbonStrip, SelectingTheStripFromTheKeyboardFocusesItAndLosingTheSelectionTakesTheFocus)
{
    m_pB->Select();
    // Selecting the tab raises a focus event of its own. Clearing here means the event found below
    // comes from focusing the strip.
    plat::ClearWinEventRecords();
    m_pRibbon->SetTrackingMode(TRUE);
    // The second argument tells how the control was selected: 2 is the keyboard and brings the
    // focus along, while the 0 used at the end gives the plain selected state 1 without it.
    m_pRibbon->SetSelected(m_pStrip->GetIndex(), 2);
    EXPECT_EQ(m_pStrip->GetSelected(), 2);
    EXPECT_TRUE(m_pStrip->IsFocused());
    EXPECT_TRUE(m_pStrip->IsActive()) << "focused while the bar tracks";
    bool bFocusEvent = false;
    for (const plat::WinEventRecord& record : plat::WinEventRecords())
        bFocusEvent = bFocusEvent || (record.event == EVENT_OBJECT_FOCUS && record.idChild == 2);
    EXPECT_TRUE(bFocusEvent);
    // Tracking is still on here, so IsActive turns false because the focus is gone and not because
    // the bar stopped tracking.
    m_pRibbon->SetSelected(-1);
    EXPECT_EQ(m_pStrip->GetSelected(), 0);
    EXPECT_FALSE(m_pStrip->IsFocused());
    EXPECT_FALSE(m_pStrip->IsActive());
    EXPECT_EQ(m_pStrip->GetHighlightedItem(), nullptr);
    // By the mouse it is selected without the focus.
    m_pRibbon->SetSelected(m_pStrip->GetIndex(), 0);
    EXPECT_EQ(m_pStrip->GetSelected(), 1);
    EXPECT_FALSE(m_pStrip->IsFocused());
    m_pRibbon->SetTrackingMode(FALSE);
}

// The bar draws the strip as its tab row; as a control of the bar it has no face of its own, so
// its tabs show in every state it takes as a control (the focused tab from its own band).
TEST_F(RibbonStrip, ItsTabsShowInEveryStateItTakesAsAControl)
{
    m_pB->Select();
    // Commits a layout 600 wide. The sample points are computed from the tab rectangles it sets.
    m_pRibbon->CalcToolBarLayout(600, LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT);
    const auto tabFace = [&]
    {
        const CRect rc = m_pB->GetRect();
        return vextest::ScreenPixel(m_pRibbon->m_hWnd, rc.CenterPoint().x, rc.top + 4);
    };
    // The tab row beyond the last tab shows only the ribbon's face.
    const auto rowBeyondTheTabsIsPlain = [&]
    {
        const CRect rcStrip = m_pStrip->GetRect();
        const int y = rcStrip.CenterPoint().y;
        // The pixel two to the right of the last tab serves as the reference, and the rest of the
        // row is compared with it. No colour is named, so the check does not depend on what the
        // face looks like.
        const COLORREF clr = vextest::ScreenPixel(m_pRibbon->m_hWnd, m_pC->GetRect().right + 2, y);
        for (int x = m_pC->GetRect().right + 2; x < rcStrip.right; ++x)
            if (vextest::ScreenPixel(m_pRibbon->m_hWnd, x, y) != clr)
                return ::testing::AssertionFailure() << "another colour at x " << x;
        return ::testing::AssertionSuccess();
    };
    struct Case
    {
        const char* name;
        std::function<void()> act;
        // Picks the band of the coded test image whose centre colour is expected: 5 while the
        // strip is focused and the bar tracks, 3 otherwise.
        int nBand; // of the selected tab's face
    };
    // The cases run on from one another and cannot be reordered: the last one, for instance, needs
    // the strip still selected and focused from the case before it.
    const Case cases[] = {
        {"the strip not selected", [] {}, 3},
        {"selected from the keyboard while tracking",
         [&]
         {
             m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
             m_pRibbon->SetSelected(m_pStrip->GetIndex(), 2);
         },
         5},
        {"selected by the mouse state and focused",
         [&]
         {
             // Clears the keyboard selection first, which drops the focus, then selects with the
             // mouse state and gives the focus by hand. That reaches the focused look by another
             // route than the case above.
             m_pRibbon->SetSelected(-1);
             m_pRibbon->SetSelected(m_pStrip->GetIndex(), TRUE);
             m_pStrip->SetFocused(TRUE);
         },
         5},
        {"still selected once tracking ends", [&] { m_pRibbon->SetTrackingMode(FALSE, FALSE); }, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.act();
        // The redraw has to be painted before the screen is read, so messages are pumped between
        // the two.
        m_pRibbon->Redraw();
        vextest::Pump();
        EXPECT_EQ(tabFace(), tktest::CodedPiece("RIBBONTAB", c.nBand, imageset::Piece::Centre));
        EXPECT_TRUE(rowBeyondTheTabsIsPlain());
    }
    m_pRibbon->SetTrackingMode(FALSE);
}

TEST_F(RibbonStrip, WhileTrackingAndAsItEndsTheRibbonShowsWhatDrawingItWholeShows)
{
    m_pA->Select();
    CXTPControl* pQuick = AddQuickAccessStub(m_pRibbon, 500, _T("Q"));
    m_pRibbon->CalcToolBarLayout(600, LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT);
    // A starting check, so that a later mismatch can be put down to the step it is reported for.
    cbtest::ExpectAsRedrawnWhole(m_pRibbon, "at the start");
    struct Step
    {
        const char* name;
        std::function<void()> act;
    };
    // The pixels are compared after every step, while tracking and as it ends, once the cross-fade
    // the step started is over (until then the changed rectangle shows a blend of both looks).
    const Step steps[] = {
        {"tracking, nothing selected", [&] { m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE); }},
        {"the strip focused", [&] { m_pRibbon->SetSelected(m_pStrip->GetIndex(), 2); }},
        {"the next tab",
         [&]
         {
             // Sent as key input instead of a direct call to the strip, so the path from the
             // keyboard to the focused strip is covered too. The first tab is selected at this
             // point, so Right moves to the second.
             vextest::PressKey(VK_RIGHT);
             // Inside a lambda a failed ASSERT leaves the lambda alone; the loop still goes on to
             // the pixel comparison and the remaining steps.
             ASSERT_TRUE(m_pStrip->IsActive());
         }},
        {"the quick-access control selected from the strip", [&] { m_pRibbon->SetSelected(pQuick->GetIndex(), 2); }},
        {"the strip focused again", [&] { m_pRibbon->SetSelected(m_pStrip->GetIndex(), 2); }},
        {"tracking ends with the strip focused",
         [&]
         {
             // The second FALSE ends tracking but keeps the selection, and so the focus. The last
             // step leaves that argument out, and there the selection is cleared.
             m_pRibbon->SetTrackingMode(FALSE, FALSE);
             EXPECT_TRUE(m_pStrip->IsFocused()) << "the strip keeps the focus, no longer active";
         }},
        {"tracking again", [&] { m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE); }},
        {"the quick-access control selected", [&] { m_pRibbon->SetSelected(pQuick->GetIndex(), 2); }},
        {"the selection cleared", [&] { m_pRibbon->SetSelected(-1); }},
        {"the quick-access control selected again", [&] { m_pRibbon->SetSelected(pQuick->GetIndex(), 2); }},
        {"tracking ends with the quick-access control selected", [&] { m_pRibbon->SetTrackingMode(FALSE, FALSE); }},
        {"tracking with the first control selected", [&] { m_pRibbon->SetTrackingMode(TRUE, TRUE, TRUE); }},
        {"tracking ends, the selection cleared", [&] { m_pRibbon->SetTrackingMode(FALSE); }},
    };
    CXTPCommandBarAnimation* pAnimation = m_pRibbon->GetAnimation();
    // Set once a step is seen to start a fade. Without it the test would also pass if nothing ever
    // faded and the waiting served no purpose.
    bool bFaded = false;
    for (const Step& step : steps)
    {
        step.act();
        // Read straight after the step, because the wait on the next line lets the fade run out.
        bFaded = bFaded || pAnimation->GetAnimationCount() > 0;
        plat::RunFor(300); // the fade's six steps, 50 ms apart
        EXPECT_EQ(pAnimation->GetAnimationCount(), 0) << step.name;
        cbtest::ExpectAsRedrawnWhole(m_pRibbon, step.name);
    }
    EXPECT_FALSE(m_pRibbon->IsTrackingMode());
    EXPECT_TRUE(bFaded) << "the steps' redraws cross-fade";
}

// Under the look the program ships, a focused strip shows its selected tab as active only while the
// bar tracks where the tab has a context colour or the ribbon is minimised: tracking that starts
// again while the strip kept the focus redraws it.
TEST_F(RibbonStrip, UnderTheShippedLookTrackingThatStartsAgainShowsTheFocusedStripActive)
{
    // The look is switched before the layout and the first comparison, so the measuring and
    // drawing below use it.
    UseLook();
    struct Case
    {
        const char* name;
        int nContextColor;
        BOOL bMinimized;
    };
    // Each case meets one of the two conditions alone: a context colour on a full ribbon, then no
    // context colour on a minimised one.
    const Case cases[] = {
        {"a context tab", 2, FALSE},
        {"a minimised ribbon", 0, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_pB->SetContextColor(c.nContextColor);
        m_pB->Select();
        m_pRibbon->SetRibbonMinimized(c.bMinimized);
        m_pRibbon->CalcToolBarLayout(600, LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT);
        cbtest::ExpectAsRedrawnWhole(m_pRibbon, "at the start");
        // Carries out a step, waits for its fade, checks the whole ribbon against a full redraw
        // and returns the colour near the top of the selected tab.
        const auto step = [&](const char* pszStep, const std::function<void()>& act)
        {
            act();
            plat::RunFor(300); // any fade the step started
            cbtest::ExpectAsRedrawnWhole(m_pRibbon, pszStep);
            const CRect rc = m_pB->GetRect();
            return vextest::ScreenPixel(m_pRibbon->m_hWnd, rc.CenterPoint().x, rc.top + 4);
        };
        step("tracking, the strip focused",
             [&]
             {
                 m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
                 m_pRibbon->SetSelected(m_pStrip->GetIndex(), 2);
             });
        // Taken with the strip focused but the bar not tracking. The next step turns tracking on
        // and touches nothing else, so a difference between the two colours comes from tracking
        // alone.
        const COLORREF clrIdle =
            step("tracking ends with the strip focused", [&] { m_pRibbon->SetTrackingMode(FALSE, FALSE); });
        ASSERT_TRUE(m_pStrip->IsFocused());
        const COLORREF clrActive = step("tracking again", [&] { m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE); });
        ASSERT_TRUE(m_pStrip->IsActive());
        // Guards the comparison itself: if both states were drawn alike, a redraw left out when
        // tracking starts again would go unnoticed.
        EXPECT_NE(clrIdle, clrActive) << "the look draws the active tab apart";
        m_pRibbon->SetTrackingMode(FALSE);
    }
}

TEST_F(RibbonStrip, ItsOtherTabManagerAnswers)
{
    m_pA->SetTooltip(_T("The home tab"));
    EXPECT_EQ(m_pStrip->GetItemTooltip(m_pA), "The home tab");
    EXPECT_EQ(m_pStrip->GetItemTooltip(m_pC), "View") << "the caption";
    EXPECT_FALSE(m_pStrip->IsMouseLocked());
    // The mouse manager is shared beyond this strip, so the lock is paired with an unlock before
    // the test goes on.
    XTPMouseManager()->LockMouseMove();
    EXPECT_TRUE(m_pStrip->IsMouseLocked());
    XTPMouseManager()->UnlockMouseMove();
    CRect rc(10, 20, 30, 40);
    m_pStrip->AdjustExcludeRect(rc, FALSE);
    // The bottom edge moves up by one, from 40 to 39, and the other three edges stay.
    EXPECT_EQ(rc, CRect(10, 20, 30, 39));
    EXPECT_FALSE(m_pStrip->IsActive());
    m_pStrip->SetFocused(TRUE);
    EXPECT_FALSE(m_pStrip->IsActive()) << "the bar does not track";

    // Icons: the tab's image index names an icon of the control's image manager.
    CXTPTabPaintManager* pPaintManager = m_pStrip->GetPaintManager();
    CSize szIcon(16, 16);
    pPaintManager->m_bShowIcons = TRUE;
    // With no device context the call draws nothing and just answers whether there is an icon.
    // With no tab either, it answers whether icons are shown at all.
    EXPECT_TRUE(m_pStrip->DrawIcon(nullptr, CPoint(0, 0), nullptr, FALSE, szIcon));
    EXPECT_FALSE(m_pStrip->DrawIcon(nullptr, CPoint(0, 0), m_pA, FALSE, szIcon)) << "image index -1";
    m_pA->SetImageIndex(700);
    EXPECT_FALSE(m_pStrip->DrawIcon(nullptr, CPoint(0, 0), m_pA, FALSE, szIcon)) << "no such icon";
    cbtest::AddSolidIcon(700, RGB(200, 10, 10), m_pStrip->GetImageManager());
    EXPECT_TRUE(m_pStrip->DrawIcon(nullptr, CPoint(0, 0), m_pA, FALSE, szIcon));
    tktest::MemoryDC dc(40, 40);
    EXPECT_TRUE(m_pStrip->DrawIcon(dc.dc(), CPoint(10, 12), m_pA, TRUE, szIcon));
    // The 16 by 16 icon drawn at (10, 12) covers x 10 to 25 and y 12 to 27, so (18, 20) lies in
    // its middle. The pixel at x 9 is just left of it and keeps the background.
    EXPECT_EQ(dc.Pixel(18, 20), RGB(200, 10, 10));
    EXPECT_EQ(dc.Pixel(9, 20), RGB(1, 2, 3));
    pPaintManager->m_bShowIcons = FALSE;
    EXPECT_FALSE(m_pStrip->DrawIcon(nullptr, CPoint(0, 0), nullptr, FALSE, szIcon));
    EXPECT_FALSE(m_pStrip->DrawIcon(nullptr, CPoint(0, 0), m_pA, FALSE, szIcon));
}

TEST_F(RibbonStrip, ACopyOrACloneTakesCopiesOfTheTabs)
{
    AddButton(AddGroup(m_pB, _T("Tables"), 11), 101, _T("Table"));
    m_pB->Select();
    CTestRibbonBar other;
    CXTPRibbonTab* pOld = AddTab(&other, _T("Old"));
    // The copy drops the target's old tabs. This extra reference keeps the object alive so that
    // its index can still be read afterwards, and it is released right after.
    pOld->InternalAddRef();
    other.GetControlTab()->Copy(m_pStrip);
    CXTPRibbonControlTab* pCopy = other.GetControlTab();
    ASSERT_EQ(pCopy->GetItemCount(), 3);
    EXPECT_EQ(pOld->GetIndex(), -1) << "the old tabs are gone";
    pOld->InternalRelease();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NE(pCopy->GetTab(i), m_pStrip->GetTab(i));
        EXPECT_EQ(pCopy->GetTab(i)->GetCaption(), m_pStrip->GetTab(i)->GetCaption());
        EXPECT_EQ(pCopy->GetTab(i)->GetRibbonBar(), &other);
    }
    // The selection is carried over by position: the second tab was selected in the source, so the
    // copy's own second tab is selected, with its group copied as well.
    EXPECT_EQ(pCopy->GetSelectedTab(), pCopy->GetTab(1));
    EXPECT_EQ(pCopy->GetTab(1)->GetGroups()->GetCount(), 1);

    auto* pClone = static_cast<CXTPRibbonControlTab*>(m_pStrip->Clone());
    EXPECT_EQ(pClone->GetRuntimeClass(), RUNTIME_CLASS(CXTPRibbonControlTab));
    EXPECT_EQ(pClone->GetItemCount(), 3);
    EXPECT_EQ(pClone->GetTab(2)->GetCaption(), "View");
    EXPECT_EQ(pClone->GetTab(2)->GetRibbonBar(), nullptr) << "on no bar yet";
    // Once on a bar its tabs know the bar.
    other.GetControls()->Add(pClone, 0, nullptr, -1, TRUE);
    EXPECT_EQ(pClone->GetTab(2)->GetRibbonBar(), &other);
    // The bar is a local object that now holds the clone too, so it is destroyed explicitly before
    // leaving scope.
    other.DestroyBar();
}

TEST_F(RibbonStrip, AccessibilityClientsSeeAPageTabListOfPageTabs)
{
    // The strip laid out in its row as the bar's layout does it.
    const CRect rcStrip(50, 30, 400, 54);
    m_pStrip->SetRect(rcStrip);
    {
        // The inner block releases the device context as soon as the tabs have been placed.
        CClientDC dc(m_pRibbon);
        m_pStrip->GetPaintManager()->RepositionTabControl(m_pStrip, &dc, rcStrip);
    }
    ASSERT_FALSE(m_pC->GetRect().IsRectEmpty());
    // The hit tests depend on this: the point at x 395 must lie beyond the last tab yet inside the
    // strip, which ends at 400.
    ASSERT_LT(m_pC->GetRect().right, 390);
    m_pB->Select();
    auto role = [&](LONG n)
    {
        VARIANT v;
        // A failed call gives -1, which none of the expected values equals, so the uninitialised
        // variant is not read. Child 0 is the strip itself and 1 to 3 are its tabs.
        return SUCCEEDED(m_pStrip->GetAccessibleRole(ChildId(n), &v)) ? v.lVal : -1;
    };
    auto state = [&](LONG n)
    {
        VARIANT v;
        return SUCCEEDED(m_pStrip->GetAccessibleState(ChildId(n), &v)) ? v.lVal : -1;
    };
    // Turns the answer into a narrow string and frees the BSTR, which belongs to the caller on
    // success. Dropping the high byte of each character is enough for the plain captions used
    // here.
    auto text = [](HRESULT hr, BSTR bstr)
    {
        if (FAILED(hr))
            return std::string("(failed)");
        std::string s;
        for (const wchar_t* p = bstr; *p; ++p)
            s += (char)*p;
        ::SysFreeString(bstr);
        return s;
    };
    auto name = [&](LONG n)
    {
        BSTR bstr = nullptr;
        const HRESULT hr = m_pStrip->GetAccessibleName(ChildId(n), &bstr);
        return text(hr, bstr);
    };
    auto action = [&](LONG n)
    {
        BSTR bstr = nullptr;
        const HRESULT hr = m_pStrip->GetAccessibleDefaultAction(ChildId(n), &bstr);
        return text(hr, bstr);
    };

    LONG nCount = 0;
    EXPECT_EQ(m_pStrip->GetAccessibleChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3);
    struct Case
    {
        LONG nChild;
        LONG nRole, nState;
        std::string name, action;
    };
    // The third row is the selected tab, whose state differs from that of its neighbours by 0x6.
    // The strip reports no name and has an action of its own.
    const Case cases[] = {
        {0, 60, 0x100000, "", "Click"},
        {1, 37, 0x300000, "Home", "Switch"},
        {2, 37, 0x300006, "A&B", "Switch"},
        {3, 37, 0x300000, "View", "Switch"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(role(c.nChild), c.nRole) << c.nChild;
        EXPECT_EQ(state(c.nChild), c.nState) << c.nChild;
        EXPECT_EQ(name(c.nChild), c.name) << c.nChild;
        EXPECT_EQ(action(c.nChild), c.action) << c.nChild;
    }
    // Hidden: a tab, the strip, the bar.
    m_pC->SetVisible(FALSE);
    // Being hidden adds 0x8000 to the state: 0x300000 becomes 0x308000 for the tab, and 0x100000
    // becomes 0x108000 for the strip. Hiding the bar gives the strip the same answer as hiding the
    // strip.
    EXPECT_EQ(state(3), 0x308000);
    m_pStrip->SetVisible(FALSE);
    EXPECT_EQ(state(0), 0x108000);
    m_pStrip->SetVisible(TRUE);
    m_pRibbon->SetVisible(FALSE);
    EXPECT_EQ(state(0), 0x108000);
    m_pRibbon->SetVisible(TRUE);
    m_pC->SetVisible(TRUE);

    // Selecting a child, or its default action, selects the tab.
    EXPECT_EQ(m_pStrip->AccessibleSelect(2 /* take the selection */, ChildId(1)), S_OK);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pA);
    EXPECT_EQ(m_pStrip->AccessibleDoDefaultAction(ChildId(3)), S_OK);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pC);

    // Places on the screen.
    const CPoint ptOrigin = [&]
    {
        CPoint pt(0, 0);
        m_pRibbon->ClientToScreen(&pt);
        return pt;
    }();
    LONG x = 0, y = 0, cx = 0, cy = 0;
    EXPECT_EQ(m_pStrip->AccessibleLocation(&x, &y, &cx, &cy, ChildId(2)), S_OK);
    // The location comes back as a corner and a size, so the far corner is rebuilt before
    // comparing it with the rectangle.
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), m_pB->GetRect() + ptOrigin);
    EXPECT_EQ(m_pStrip->AccessibleLocation(&x, &y, &cx, &cy, ChildId(0)), S_OK);
    // Where the ribbon's layout put the strip.
    EXPECT_EQ(CRect(x, y, x + cx, y + cy), m_pStrip->GetRect() + ptOrigin);

    // Hit tests in screen coordinates.
    struct Hit
    {
        CPoint pt;
        HRESULT hr;
        LONG nChild;
    };
    // Disabled here, after the selection has moved to the third tab, so that one of the points
    // below falls on a tab that cannot be hit.
    m_pB->SetEnabled(FALSE);
    const Hit hits[] = {
        {m_pA->GetRect().CenterPoint(), S_OK, 1},
        {m_pC->GetRect().CenterPoint(), S_OK, 3},
        {m_pB->GetRect().CenterPoint(), S_OK, 0}, // a disabled tab: the strip
        {CPoint(395, 40), S_OK, 0},               // beyond the tabs
        {CPoint(240, 80), S_FALSE, 0},            // below the strip
        {CPoint(2000, 35), S_FALSE, 0},           // off the window
    };
    for (const Hit& h : hits)
    {
        VARIANT v;
        const CPoint pt = h.pt + ptOrigin;
        EXPECT_EQ(m_pStrip->AccessibleHitTest(pt.x, pt.y, &v), h.hr) << h.pt.x << "," << h.pt.y;
        if (h.hr == S_OK)
        {
            EXPECT_EQ(v.lVal, h.nChild) << h.pt.x << "," << h.pt.y;
        }
        else
        {
            // The variant goes in uninitialised, so a miss must set it to empty itself and not
            // merely return S_FALSE.
            EXPECT_EQ(v.vt, VT_EMPTY);
        }
    }

    // A child id the strip does not have.
    for (LONG nBad : {-1L, 4L, 100L})
    {
        VARIANT v;
        BSTR bstr = nullptr;
        // The literal is the value of E_INVALIDARG, written out once; the calls below use the
        // name.
        EXPECT_EQ(m_pStrip->GetAccessibleRole(ChildId(nBad), &v), (HRESULT)0x80070057) << nBad;
        EXPECT_EQ(m_pStrip->GetAccessibleState(ChildId(nBad), &v), E_INVALIDARG) << nBad;
        EXPECT_EQ(m_pStrip->GetAccessibleName(ChildId(nBad), &bstr), E_INVALIDARG) << nBad;
        EXPECT_EQ(m_pStrip->GetAccessibleDefaultAction(ChildId(nBad), &bstr), E_INVALIDARG) << nBad;
        EXPECT_EQ(m_pStrip->AccessibleSelect(2 /* take the selection */, ChildId(nBad)), E_INVALIDARG) << nBad;
        EXPECT_EQ(m_pStrip->AccessibleDoDefaultAction(ChildId(nBad)), E_INVALIDARG) << nBad;
        EXPECT_EQ(m_pStrip->AccessibleLocation(&x, &y, &cx, &cy, ChildId(nBad)), E_INVALIDARG) << nBad;
    }
}

} // namespace
} // namespace ribbontest
