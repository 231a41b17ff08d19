// The manager's keyboard side: the modal popup-menu loop, keyboard cues, keyboard tips, and the
// tooltips of the manager's bars.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/Pixels.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/common/tooltip/XTPToolTipContext.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserTesting.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// A manager that records what it is told of tracking.
class CRecordingCommandBars : public CXTPCommandBars
{
public:
    // The notice is stored before the base class acts on it, so any further notice raised from
    // there would be recorded after this one.
    void OnTrackingModeChanged(CXTPCommandBar* pBar, int bMode) override
    {
        m_arrNotices.push_back({pBar, bMode});
        CXTPCommandBars::OnTrackingModeChanged(pBar, bMode);
    }
    struct Notice
    {
        CXTPCommandBar* pBar;
        int bMode;
        // Compares bar pointer and mode, which lets a test compare the whole list of notices at
        // once and so catch extra or misordered ones.
        bool operator==(const Notice&) const = default;
    };
    std::vector<Notice> m_arrNotices;
};

// Fixture with a recording site window, a manager attached to it and a popup of three buttons with
// the ids 301 to 303. The bar m_bar stays without a window until a test calls MakeBar.
class CommandBarsKeyboard : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        // A single 800 x 600 monitor gives the popups room at the points used here, so their
        // positions aren't shifted to fit a screen.
        tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
        ASSERT_TRUE(m_site.CreateSite());
        m_commandBars.SetSite(&m_site);
        // The site handles no command: the items stay enabled all the same.
        m_commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        m_pPopup = CXTPPopupBar::CreatePopupBar(&m_commandBars);
        for (int i = 0; i < 3; ++i)
            m_pPopup->GetControls()->AddNew(xtpControlButton, 301 + i)->SetCaption(CString("Item ") + char('A' + i));
    }
    // Works from the dependent objects back to the site: tips first, since they point at bars and
    // controls, then the popup's window and the reference held on it, then the bar, and last the
    // window they all report to.
    void TearDown() override
    {
        m_commandBars.HideKeyboardTips();
        m_pPopup->DestroyWindow();
        m_pPopup->InternalRelease();
        m_bar.DestroyBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
    }

    // The managed bar as a window at (10, 200), a button per caption, 40 x 20 side by side.
    void MakeBar(std::vector<const char*> captions)
    {
        // Manager and position are set before the window is created, so the bar already belongs to
        // the manager when its window comes up.
        m_bar.SetCommandBars(&m_commandBars);
        m_bar.SetPosition(xtpBarTop);
        for (size_t i = 0; i < captions.size(); ++i)
        {
            // Ids follow the index, 200 for the first button, 201 for the second; the commands
            // expected in the tests rest on this.
            CXTPControl* pControl = m_bar.GetControls()->AddNew(xtpControlButton, 200 + (int)i);
            pControl->SetCaption(captions[i]);
            pControl->SetRect(CRect((int)i * 40, 0, (int)i * 40 + 40, 20));
        }
        ASSERT_TRUE(CreateBarWindow(m_bar, CRect(10, 200, 300, 220)));
    }

    // Keeps the log entries that begin with "command", such as "command 301"; rfind with position
    // 0 matches only at the start. Other site notices, such as "dragcontrol", are left out.
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> arrCommands;
        for (const std::string& entry : m_site.m_log)
        {
            if (entry.rfind("command", 0) == 0)
                arrCommands.push_back(entry);
        }
        return arrCommands;
    }

    // Lists the tips in the manager's order and without regard to visibility: a tip hidden by
    // typing is still in the list. An empty result therefore means that the tips are gone, not
    // just hidden.
    std::vector<CString> TipTexts() const
    {
        std::vector<CString> arrTexts;
        for (INT_PTR i = 0; i < m_commandBars.GetKeyboardTips().GetSize(); ++i)
            arrTexts.push_back(m_commandBars.GetKeyboardTips()[i]->m_strTip);
        return arrTexts;
    }

    CRecordingSite m_site;
    CRecordingCommandBars m_commandBars;
    // Held by reference count: TearDown gives the reference back with InternalRelease, so tests
    // must not delete the popup.
    CXTPPopupBar* m_pPopup = nullptr;
    CTestBar m_bar;
};

// ---- the modal popup menu ----------------------------------------------------------------------

TEST_F(CommandBarsKeyboard, TrackPopupMenuAnswersTheChosenIdOneOrNothing)
{
    struct Case
    {
        const char* name;
        UINT nFlags;
        std::vector<UINT> keys;
        int nResult;
        std::vector<std::string> commands;
    };
    // With TPM_RETURNCMD the chosen id is the answer and no command is sent; 0 means that nothing
    // was chosen. Without it the answer is 1 even after ESCAPE, and the choice shows only as a
    // command at the site. Nothing is selected when the menu opens, so one Down reaches 301 and
    // two reach 302.
    const Case cases[] = {
        {"ESCAPE with TPM_RETURNCMD", TPM_RETURNCMD, {VK_ESCAPE}, 0, {}},
        {"Down, Enter with TPM_RETURNCMD", TPM_RETURNCMD, {VK_DOWN, VK_RETURN}, 301, {}},
        {"Down, Down, Enter with TPM_RETURNCMD", TPM_RETURNCMD, {VK_DOWN, VK_DOWN, VK_RETURN}, 302, {}},
        {"Down, Enter without it", 0, {VK_DOWN, VK_RETURN}, 1, {"command 301"}},
        {"ESCAPE without it", 0, {VK_ESCAPE}, 1, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_site.m_log.clear();
        // The keys are queued before the call because TrackPopupMenu runs its own message loop and
        // returns only when the menu has ended. Each row must therefore end in a key that closes
        // the menu.
        for (UINT vk : c.keys)
            plat::input::Key(vk);
        EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(m_pPopup, c.nFlags, 100, 100), c.nResult);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_FALSE(m_pPopup->IsTrackingMode());
        EXPECT_EQ(m_pPopup->GetReturnCmd(), nullptr) << "no modal result left pointing into the loop";
    }
    // No keys are queued for the null popup: the call has to return before it enters the loop.
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(nullptr, TPM_RETURNCMD, 100, 100), 0);
}

TEST_F(CommandBarsKeyboard, APopupThatCannotOpenAnswersZeroAndKeepsNoModalResult)
{
    // A popup of a control whose bar has no window does not open.
    CXTPCommandBar barWithoutWindow;
    CXTPControl* pOpener = barWithoutWindow.GetControls()->AddNew(xtpControlPopup, 400);
    m_pPopup->SetControlPopup(DYNAMIC_DOWNCAST(CXTPControlPopup, pOpener));
    // Again no key is waiting, since a popup that fails to open must not start the modal loop.
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(m_pPopup, TPM_RETURNCMD, 100, 100), 0);
    EXPECT_EQ(m_pPopup->GetReturnCmd(), nullptr);
    // The popup is detached from its opener before the command below, and before the local bar
    // that owns the opener goes out of scope.
    m_pPopup->SetControlPopup(nullptr);

    // A later command of the popup goes to the site, as any other.
    m_pPopup->GetControl(1)->OnExecute();
    // Item 1 has the id 302. Its arrival at the site shows that the failed call, made with
    // TPM_RETURNCMD, left nothing behind that would swallow a later choice.
    EXPECT_EQ(Commands(), std::vector<std::string>{"command 302"});
}

TEST_F(CommandBarsKeyboard, TrackPopupMenuOpensRightAlignedForARightToLeftOwner)
{
    // A window apart from the manager's site, so the direction can be shown to come from the owner
    // passed to the call.
    CRecordingSite owner;
    ASSERT_TRUE(owner.CreateSite());
    plat::input::Key(VK_ESCAPE);
    CXTPCommandBars::TrackPopupMenu(m_pPopup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, 300, 100, &owner);
    EXPECT_EQ(m_pPopup->GetPopupFlags(), 2u);
    // TPM_RETURNCMD was passed as well but isn't among the flags kept here.
    EXPECT_EQ(m_pPopup->GetTrackPopupFlags(), (UINT)(TPM_NONOTIFY | TPM_RIGHTBUTTON));

    owner.ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    CRect rcShown;
    // Once the call returns the popup is closed, so its rectangle has to be read while the loop
    // runs. The notice of the ESCAPE key is the moment for that: the popup is on the screen and
    // the key hasn't closed it yet.
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*)
    {
        if (message == WM_XTP_TRACKINGKEYDOWN)
            m_pPopup->GetWindowRect(&rcShown);
        return FALSE;
    };
    plat::input::Key(VK_ESCAPE);
    CXTPCommandBars::TrackPopupMenu(m_pPopup, TPM_RETURNCMD, 300, 100, &owner);
    EXPECT_EQ(m_pPopup->GetPopupFlags() & 1u, 1u) << "TPM_RIGHTALIGN added";
    // The same x of 300 that is passed as the opening point becomes the right edge instead of the
    // left one.
    EXPECT_EQ(rcShown.right, 300) << "the popup ends at the point";
    EXPECT_EQ(rcShown.top, 100);
    owner.DestroyWindow();
}

TEST_F(CommandBarsKeyboard, TpmRecurseKeepsTheTrackingUnderWayAndOtherwiseItEnds)
{
    MakeBar({"&One", "&Two"});
    // Both passes start with a bar already tracking. With TPM_RECURSE it must still be tracking
    // after the menu has closed, and without the flag the menu must have ended it; the flag
    // doubles as the expected answer.
    for (const BOOL bRecurse : {TRUE, FALSE})
    {
        SCOPED_TRACE(bRecurse ? "TPM_RECURSE" : "without it");
        ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
        plat::input::Key(VK_ESCAPE);
        CXTPCommandBars::TrackPopupMenu(m_pPopup, TPM_RETURNCMD | (bRecurse ? TPM_RECURSE : 0), 100, 100);
        EXPECT_EQ(m_bar.IsTrackingMode(), bRecurse);
        EXPECT_EQ(m_bar.m_nLockRecurse, 0) << "the recursion lock released";
        // Ends the tracking that the first pass leaves on, so that the second pass starts afresh.
        m_bar.SetTrackingMode(FALSE);
    }
}

TEST_F(CommandBarsKeyboard, AMessageTakenAsTheMenuEndsIsPostedAgainToItsWindow)
{
    // A button going up outside the menu ends it in the mouse hook as the loop takes it; the site
    // still gets it after the loop.
    std::vector<UINT> arrSeen;
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*)
    {
        if (message == WM_LBUTTONUP)
            arrSeen.push_back(message);
        return FALSE;
    };
    // The pointer goes to (20, 280) first, so the release that follows counts as outside the popup
    // opened at (100, 100).
    plat::input::MoveMouse(20, 280);
    plat::input::Release();
    EXPECT_EQ(CXTPCommandBars::TrackPopupMenu(m_pPopup, TPM_RETURNCMD, 100, 100), 0);
    EXPECT_TRUE(arrSeen.empty()) << "not handled inside the loop";
    // The message was posted and not sent, so the site sees it only when the queue is pumped.
    // Exactly one entry afterwards means that it was neither lost nor doubled.
    plat::PumpMessages();
    EXPECT_EQ(arrSeen, std::vector<UINT>{WM_LBUTTONUP});
}

TEST_F(CommandBarsKeyboard, AContextMenuFromTheKeyboardShowsTheKeyboardCuesWhileItTracks)
{
    std::vector<BOOL> arrCuesAtShow;
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*)
    {
        // The cues are sampled as the popup is about to show, since they are gone again by the
        // time the menu has closed.
        if (message == WM_XTP_POPUPBARSHOWING)
            arrCuesAtShow.push_back(m_commandBars.IsKeyboardCuesVisible());
        // The menu is tracked from inside the WM_CONTEXTMENU handler, as an application would do
        // it. That lets the manager know how the menu was asked for while the popup opens.
        if (message == WM_CONTEXTMENU)
        {
            plat::input::Key(VK_ESCAPE);
            CXTPCommandBars::TrackPopupMenu(m_pPopup, TPM_RETURNCMD, 100, 100);
            return TRUE;
        }
        return FALSE;
    };
    m_site.SendMessage(WM_CONTEXTMENU, (WPARAM)m_site.m_hWnd, MAKELPARAM(50, 50));
    // A WM_CONTEXTMENU with -1 in place of a point is how Windows reports the menu key or
    // Shift+F10. The call before it carries a point, as a mouse click does, and so must show no
    // cues.
    m_site.SendMessage(WM_CONTEXTMENU, (WPARAM)m_site.m_hWnd, (LPARAM)-1);
    EXPECT_EQ(arrCuesAtShow, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_FALSE(m_commandBars.IsKeyboardCuesVisible()) << "gone once nothing tracks";
}

// ---- the tracking notice and the cues ----------------------------------------------------------

TEST_F(CommandBarsKeyboard, TheManagerHearsOfTrackingAndKeyboardCuesFollowTheOption)
{
    MakeBar({"&One"});
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    m_commandBars.ShowKeyboardCues(TRUE);
    EXPECT_TRUE(m_bar.IsKeyboardCuesVisible());
    m_bar.SetTrackingMode(FALSE);
    using Notice = CRecordingCommandBars::Notice;
    // One notice for the start and one for the end; switching the cues on in between raises none.
    EXPECT_EQ(m_commandBars.m_arrNotices, (std::vector<Notice>{{&m_bar, 1}, {&m_bar, 0}}));
    // Nobody switched the cues off: the end of tracking did it.
    EXPECT_FALSE(m_bar.IsKeyboardCuesVisible());

    m_commandBars.GetCommandBarsOptions()->bShowKeyboardCues = FALSE;
    m_commandBars.ShowKeyboardCues(TRUE);
    EXPECT_FALSE(m_commandBars.IsKeyboardCuesVisible()) << "the option is off";
    // Customise mode overrides the option, which is still off at this point.
    m_commandBars.SetCustomizeMode(TRUE);
    EXPECT_TRUE(m_commandBars.IsKeyboardCuesVisible()) << "always in customise mode";
    m_commandBars.SetCustomizeMode(FALSE);
}

TEST_F(CommandBarsKeyboard, SetDragControlHoldsTheControlAndTellsTheSite)
{
    MakeBar({"&One", "&Two"});
    CXTPControl* pControl = m_bar.GetControl(0);
    // The count is taken first because the bar and others may hold references of their own; only
    // the difference of one is checked.
    const long nRefs = pControl->m_dwRef;
    m_commandBars.SetDragControl(pControl);
    EXPECT_EQ(pControl->m_dwRef, nRefs + 1);
    m_commandBars.SetDragControl(m_bar.GetControl(1));
    // Naming another control gives back the reference on the first, so a control dragged once
    // isn't kept alive by the manager.
    EXPECT_EQ(pControl->m_dwRef, nRefs);
    m_commandBars.SetCustomizeMode(TRUE);
    EXPECT_EQ(m_commandBars.GetDragControl(), nullptr) << "customise mode starts with none";
    m_commandBars.SetCustomizeMode(FALSE);
    // Three notices: the first control set, the second put in its place, and the drag control
    // cleared as customise mode begins.
    EXPECT_EQ(std::count(m_site.m_log.begin(), m_site.m_log.end(), "dragcontrol"), 3);
}

// ---- keyboard tips -----------------------------------------------------------------------------

TEST_F(CommandBarsKeyboard, TipsTakeTheMarkedLettersAndASecondOneWhereTheyShareTheFirst)
{
    MakeBar({"&File", "&Find Next", "&Edit", "", "Plain", "Skipped"});
    m_bar.GetControl(5)->SetFlags(xtpFlagSkipFocus);
    m_commandBars.GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    m_commandBars.ShowKeyboardTips(&m_bar);
    // The two captions marked F get two letters each, and E is alone and stays short. The empty
    // caption gets no tip, "Plain" has no mark and uses its first letter, and "Skipped" is left
    // out because of its flag.
    EXPECT_EQ(TipTexts(), (std::vector<CString>{"FI", "FN", "E", "P"}));
    EXPECT_EQ(m_commandBars.GetKeyboardTipsLevel(&m_bar), 1);
    EXPECT_EQ(::GetFocus(), m_bar.m_hWnd) << "the bar takes the focus";

    // Each tip stands at (left + 12, bottom - 11) of its control, on the screen.
    for (INT_PTR i = 0; i < m_commandBars.GetKeyboardTips().GetSize(); ++i)
    {
        CXTPCommandBarKeyboardTip* pTip = m_commandBars.GetKeyboardTips()[i];
        // The cast is sound because each tip listed here belongs to a control; a tip's target can
        // also be a tool bar. A control at (10, 200, 50, 220) on the screen has its tip at (22,
        // 209).
        CRect rcControl = static_cast<CXTPControl*>(pTip->m_pTarget)->GetRect();
        m_bar.ClientToScreen(&rcControl);
        CRect rcTip;
        pTip->GetWindowRect(&rcTip);
        EXPECT_EQ(rcTip.TopLeft(), CPoint(rcControl.left + 12, rcControl.bottom - 11)) << i;
        EXPECT_TRUE(pTip->IsWindowVisible());
        EXPECT_TRUE(pTip->GetExStyle() & WS_EX_TOPMOST);
    }

    // Painted by the paint manager: the info background inside.
    plat::PumpMessages();
    CXTPCommandBarKeyboardTip* pFirst = m_commandBars.GetKeyboardTips()[0];
    CRect rcClient;
    pFirst->GetClientRect(&rcClient);
    // The sample is one pixel in from the left and bottom edges, which clears the border and keeps
    // away from the letters.
    EXPECT_EQ(vextest::ScreenPixel(pFirst->m_hWnd, 1, rcClient.Height() - 2), PaletteColor(COLOR_INFOBK));

    // The bar's window going takes its tips along, tracking or not.
    m_bar.DestroyWindow();
    // The manager must also forget which bar the tips belonged to, or it would keep pointing at a
    // bar without a window.
    EXPECT_EQ(m_commandBars.GetKeyboardTipsBar(), nullptr);
    EXPECT_TRUE(TipTexts().empty());
    // The window is made anew so that the empty list below can be put down to the option and not
    // to a missing window.
    ASSERT_TRUE(CreateBarWindow(m_bar, CRect(10, 200, 300, 220)));

    m_commandBars.GetCommandBarsOptions()->bShowKeyboardTips = FALSE;
    m_commandBars.ShowKeyboardTips(&m_bar);
    EXPECT_TRUE(TipTexts().empty()) << "tips off by the option";
    // Level 0 means that the bar has no tips showing.
    EXPECT_EQ(m_commandBars.GetKeyboardTipsLevel(&m_bar), 0);
}

TEST_F(CommandBarsKeyboard, TypingIntoTheTips)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> tips;
        std::vector<UINT> keys;
        std::vector<std::string> commands;
        std::vector<BOOL> visible; // after the keys
        size_t nBeeps;
    };
    // Typing narrows the tips by the letters typed so far. A tip matched in full runs at once,
    // even if a longer one begins the same way. A partial match hides the tips that no longer fit,
    // and a key that fits none beeps and changes nothing: after F, the tip GA is out, so a G is
    // checked only against the second letter of FA.
    const Case cases[] = {
        {"F beats FX", {"F", "FX"}, {'F'}, {"command 200"}, {}, 0},
        {"F waits between FA and FB", {"FA", "FB", "G"}, {'F'}, {}, {TRUE, TRUE, FALSE}, 0},
        {"then A takes the first", {"FA", "FB"}, {'F', 'A'}, {"command 200"}, {}, 0},
        {"lower case counts", {"FA", "FB"}, {'F', 'B'}, {"command 201"}, {}, 0},
        {"a key no tip takes beeps", {"FA", "FB"}, {'Q'}, {}, {TRUE, TRUE}, 1},
        {"after F only the F tips", {"FA", "GA"}, {'F', 'G'}, {}, {TRUE, FALSE}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All captions are alike, so the tips can come only from the texts set explicitly below.
        std::vector<const char*> captions(c.tips.size(), "Caption");
        MakeBar(captions);
        for (size_t i = 0; i < c.tips.size(); ++i)
            m_bar.GetControl((int)i)->SetKeyboardTip(c.tips[i]);
        m_commandBars.GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
        m_site.m_log.clear();
        plat::ClearSoundRecords();
        ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
        m_commandBars.ShowKeyboardTips(&m_bar);
        // The keys go straight to the bar's hook handler. It answers 1 for each of them, the
        // rejected ones too, so a wrong letter isn't passed on to the window with the focus.
        for (UINT vk : c.keys)
            EXPECT_EQ(m_bar.OnHookKeyDown(vk, 0), 1);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(plat::MessageBeepCount(), c.nBeeps);
        if (!c.visible.empty())
        {
            // The size has to match before the list is indexed. Hidden tips keep their place in
            // it, so index i still belongs to control i.
            ASSERT_EQ(m_commandBars.GetKeyboardTips().GetSize(), (INT_PTR)c.visible.size());
            for (size_t i = 0; i < c.visible.size(); ++i)
            {
                EXPECT_EQ(m_commandBars.GetKeyboardTips()[i]->m_bVisible, c.visible[i]) << i;
                EXPECT_EQ(m_commandBars.GetKeyboardTips()[i]->IsWindowVisible(), c.visible[i]) << i;
            }
        }
        else
        {
            EXPECT_TRUE(TipTexts().empty()) << "an activated tip takes the tips away";
        }
        // Each row builds its bar anew, so tips, window and controls of this one have to go first.
        m_commandBars.HideKeyboardTips();
        m_bar.DestroyBar();
    }
}

TEST_F(CommandBarsKeyboard, ADisabledTipBeepsAndABarWithoutTipsBeepsExceptForShiftAndCtrl)
{
    MakeBar({"&Disabled", "&Other"});
    m_bar.GetControl(0)->SetEnabled(FALSE);
    m_commandBars.GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    m_commandBars.ShowKeyboardTips(&m_bar);
    plat::ClearSoundRecords();
    m_bar.OnHookKeyDown('D', 0);
    EXPECT_EQ(plat::MessageBeepCount(), 1u);
    EXPECT_TRUE(Commands().empty());
    // A refused key leaves the tips up, so another one can be typed.
    EXPECT_EQ(TipTexts().size(), 2u) << "the tips stay";

    m_bar.GetControls()->RemoveAll();
    // Asking again for a bar that now has no controls clears the old tips and leaves none to type
    // into.
    m_commandBars.ShowKeyboardTips(&m_bar);
    ASSERT_TRUE(TipTexts().empty());
    plat::ClearSoundRecords();
    m_commandBars.OnKeyboardTipKey('A');
    m_commandBars.OnKeyboardTipKey(VK_SHIFT);
    m_commandBars.OnKeyboardTipKey(VK_CONTROL);
    // Three keys and one beep: the letter beeps, while Shift and Ctrl stay silent, as they are
    // pressed on the way to other keys.
    EXPECT_EQ(plat::MessageBeepCount(), 1u);
}

TEST_F(CommandBarsKeyboard, EscapeGoesBackALevelAndNavigationHidesTheTips)
{
    MakeBar({"&One", "&Two"});
    m_commandBars.GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    // Starts at level 2 so that ESCAPE has a level to go back to. It brings the tips of level 1 up
    // again and leaves the bar tracking.
    m_commandBars.ShowKeyboardTips(&m_bar, 2);
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_ESCAPE, 0), 1);
    EXPECT_EQ(m_bar.GetKeyboardTipsLevel(), 1);
    EXPECT_TRUE(m_bar.IsTrackingMode());
    EXPECT_EQ(TipTexts().size(), 2u);

    // RIGHT (next) hides them, on any bar of the manager; a bar leaving tracking takes its tips
    // along.
    m_bar.OnHookKeyDown(VK_RIGHT, 0);
    EXPECT_EQ(m_bar.GetKeyboardTipsLevel(), 0);
    CTestBar other;
    other.SetCommandBars(&m_commandBars);
    other.SetPosition(xtpBarTop);
    other.GetControls()->AddNew(xtpControlButton, 500)->SetCaption("&Xray");
    ASSERT_TRUE(CreateBarWindow(other, CRect(10, 300, 100, 320)));
    m_commandBars.ShowKeyboardTips(&m_bar);
    ASSERT_TRUE(other.SetTrackingMode(1, FALSE, TRUE));
    // The key goes to a different bar from the one whose tips are up; they still go, as the
    // manager has one set of tips for all its bars.
    other.OnHookKeyDown(VK_LEFT, 0);
    EXPECT_TRUE(TipTexts().empty());
    other.DestroyBar();
    // Back at level 1 there is nothing to return to, so ESCAPE now ends the tracking itself, and
    // the tips go with it.
    m_commandBars.ShowKeyboardTips(&m_bar);
    EXPECT_EQ(m_bar.OnHookKeyDown(VK_ESCAPE, 0), 1);
    EXPECT_FALSE(m_bar.IsTrackingMode());
    EXPECT_TRUE(TipTexts().empty());
}

TEST_F(CommandBarsKeyboard, TheTipsTimerShowsTheTipsOfTheBarThatTracksLast)
{
    MakeBar({"&One", "&Two"});
    m_commandBars.GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    CTestBar other;
    other.SetCommandBars(&m_commandBars);
    other.GetControls()->AddNew(xtpControlButton, 500)->SetCaption("&Xray");
    other.GetControl(0)->SetRect(CRect(0, 0, 40, 20));
    ASSERT_TRUE(CreateBarWindow(other, CRect(10, 300, 100, 320)));

    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    // The order of these two calls matters: the second bar becomes the one that tracks last,
    // although the first goes on tracking.
    ASSERT_TRUE(other.SetTrackingMode(1, FALSE, TRUE));
    // The timer message is sent by hand, which avoids waiting for the delay. A timer firing late
    // on a bar that is no longer the last one must show nothing.
    m_bar.SendMessage(WM_TIMER, XTP_TID_KEYBOARDTIPS);
    EXPECT_TRUE(TipTexts().empty()) << "not the bar that tracks last";
    other.SendMessage(WM_TIMER, XTP_TID_KEYBOARDTIPS);
    EXPECT_EQ(TipTexts(), std::vector<CString>{"X"});
    EXPECT_EQ(m_commandBars.GetKeyboardTipsBar(), &other);

    // Typing the tip activates its control in its bar.
    other.OnHookKeyDown('X', 0);
    EXPECT_EQ(Commands(), std::vector<std::string>{"command 500"});
    other.DestroyBar();
}

// ---- tooltips ----------------------------------------------------------------------------------

TEST_F(CommandBarsKeyboard, AManagedBarHoldsTheManagersTooltipsAndABarWithoutOneTheFrameworks)
{
    CXTPToolTipContext* pContext = m_commandBars.GetToolTipContext();
    const long nRefs = pContext->m_dwRef;
    MakeBar({"&One"});
    EXPECT_EQ(m_bar.GetToolTipContext(), pContext);
    // The bar holds a reference to the manager's context for as long as it has its window, and the
    // count goes back when the window is destroyed.
    EXPECT_EQ(pContext->m_dwRef, nRefs + 1);
    // The framework's own tooltips are off for a managed bar; with both at work, a control could
    // show two tips.
    EXPECT_FALSE(m_bar.IsToolTipsEnabled());
    m_bar.DestroyWindow();
    EXPECT_EQ(m_bar.GetToolTipContext(), nullptr);
    EXPECT_EQ(pContext->m_dwRef, nRefs);

    CXTPCommandBar plain;
    ASSERT_TRUE(CreateBarWindow(plain, CRect(10, 10, 100, 30)));
    EXPECT_EQ(plain.GetToolTipContext(), nullptr);
    EXPECT_TRUE(plain.IsToolTipsEnabled());
    plain.DestroyWindow();
    EXPECT_FALSE(plain.IsToolTipsEnabled());

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    pPopup->GetControls()->AddNew(xtpControlButton, 1);
    ASSERT_TRUE(pPopup->PopupWithExcludeRect(100, 100));
    EXPECT_FALSE(pPopup->IsToolTipsEnabled()) << "popup bars have none";
    pPopup->OnTrackLost();
    pPopup->InternalRelease();
}

TEST_F(CommandBarsKeyboard, TheBarNamesTheControlUnderThePointAsItsTool)
{
    MakeBar({"&One", "&Two"});
    m_bar.GetControl(1)->SetTooltip("Second");
    m_bar.GetControl(1)->SetDescription("The second button");
    TOOLINFO ti = {};
    // The older size of the structure, which ends before the lParam member. It has to be set
    // before the call, as it tells the callee which members exist.
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(5, 5), &ti), -1) << "no tooltip text";
    // x = 45 lies in the second button, which spans 40 to 80; the answer is that control's id, and
    // its rectangle comes back in the bar's client coordinates.
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(45, 5), &ti), 201);
    EXPECT_EQ(ti.hwnd, m_bar.m_hWnd);
    EXPECT_EQ(CRect(ti.rect), CRect(40, 0, 80, 20));
    ASSERT_NE(ti.lpszText, nullptr);
    EXPECT_STREQ(ti.lpszText, "Second");
    // The text is allocated by the hit test and belongs to the caller, who frees it with free.
    // Take this as the model for any further call that finds a tooltip.
    std::free(ti.lpszText);
    EXPECT_EQ(m_bar.OnToolHitTest(CPoint(200, 5), &ti), -1) << "no control";
}

TEST_F(CommandBarsKeyboard, TooltipsShowForTheControlUnderThePointerAndGoWhenTrackingStarts)
{
    // Taken as the application's loop takes them: through the pre-translation of the windows.
    auto pumpThroughPreTranslation = []
    {
        // Plain dispatching would bypass PreTranslateMessage, where windows get to see mouse
        // messages for their tooltips. A message taken there must not be dispatched a second time.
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
    auto hover = [&](CPoint ptScreen)
    {
        plat::input::MoveMouse(ptScreen.x, ptScreen.y);
        pumpThroughPreTranslation();
        // The move has to be processed before time runs on, since it is what starts the delay.
        plat::RunFor(600); // past the initial delay
    };
    // Copes with a null handle and with a window already destroyed, so a tip put away by hiding
    // and one put away by destroying both count as not shown.
    auto tipWindowShown = [](HWND hWndTip) { return hWndTip && ::IsWindow(hWndTip) && ::IsWindowVisible(hWndTip); };

    // With a manager, the manager's tooltips.
    MakeBar({"&One", "&Two"});
    m_bar.GetControl(1)->SetTooltip("Second");
    ::SetActiveWindow(m_bar.m_hWnd);
    // The bar's corner at (10, 200) plus (45, 5) inside it, which is in the second button, the
    // only one with a tooltip.
    hover(CPoint(10 + 45, 200 + 5));
    CWnd* pTip = m_commandBars.GetToolTipContext()->GetToolTip();
    ASSERT_NE(pTip, nullptr);
    EXPECT_TRUE(tipWindowShown(pTip->GetSafeHwnd()));
    ASSERT_TRUE(m_bar.SetTrackingMode(1, FALSE, TRUE));
    EXPECT_FALSE(tipWindowShown(pTip->GetSafeHwnd())) << "tracking puts the tip away";
    m_bar.SetTrackingMode(FALSE);
    m_bar.DestroyBar();

    // Without one, the framework's.
    CXTPCommandBar plain;
    plain.GetControls()->AddNew(xtpControlButton, 600)->SetTooltip("Plain");
    plain.GetControl(0)->SetRect(CRect(0, 0, 40, 20));
    ASSERT_TRUE(CreateBarWindow(plain, CRect(10, 400, 100, 420)));
    ::SetActiveWindow(plain.m_hWnd);
    hover(CPoint(20, 405));
    // Read only after hovering, because the framework makes its tip window when it first needs
    // one.
    HWND hWndFrameworkTip = AfxGetThreadState()->m_hWndToolTip;
    EXPECT_TRUE(tipWindowShown(hWndFrameworkTip));
    ASSERT_TRUE(plain.SetTrackingMode(1, FALSE, TRUE));
    EXPECT_FALSE(tipWindowShown(hWndFrameworkTip)) << "tracking puts the tip away";
    plain.DestroyBar();
}

// ---- the manager's tool bars -------------------------------------------------------------------

class ToolBarsKeyboard : public FrameHostTest
{
protected:
    void SetUp() override
    {
        FrameHostTest::SetUp();
        CommandBars()->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        // Collects the ids of the commands that reach the frame and reports them as handled. All
        // other messages take their usual way.
        m_pHost->Frame()->m_onMessage = [this](UINT message, WPARAM wParam, LPARAM, LRESULT*)
        {
            if (message == WM_COMMAND)
                m_arrCommands.push_back(LOWORD(wParam));
            return message == WM_COMMAND;
        };
        // Three bars on top: "Edit" 1 (a first button that keyboard navigation skips), "View" 2,
        // "Tools" 3.
        m_pEdit = AddBar("Edit", 1, {"Skipped", "&Alpha", "&Beta"});
        m_pEdit->GetControl(0)->SetFlags(xtpFlagSkipFocus);
        m_pView = AddBar("View", 2, {"&Gamma", "Delta"});
        m_pTools = AddBar("Tools", 3, {"&Kappa"});
        m_pHost->Layout();
    }
    void TearDown() override
    {
        CommandBars()->HideKeyboardTips();
        FrameHostTest::TearDown();
    }
    CXTPToolBar* AddBar(LPCTSTR lpszName, UINT nBarID, std::vector<const char*> captions)
    {
        CXTPToolBar* pBar = CommandBars()->Add(lpszName, xtpBarTop, nBarID);
        EXPECT_NE(pBar, nullptr);
        // The ids combine bar and index: "Edit" has 100 to 102, "View" 200 and 201, "Tools" 300.
        // An id expected in a test thus names both the bar and the button.
        for (size_t i = 0; i < captions.size(); ++i)
            pBar->GetControls()->AddNew(xtpControlButton, (int)(nBarID * 100 + i))->SetCaption(captions[i]);
        return pBar;
    }
    // Returns the tracking bars in the manager's order. Comparing the whole list with a single bar
    // also proves that no other bar is still tracking.
    std::vector<CXTPToolBar*> Tracking() const
    {
        std::vector<CXTPToolBar*> arrBars;
        for (int i = 0; i < CommandBars()->GetCount(); ++i)
        {
            if (CommandBars()->GetAt(i)->IsTrackingMode())
                arrBars.push_back(CommandBars()->GetAt(i));
        }
        return arrBars;
    }
    // Holds the modifiers down around the Tab key and releases them in reverse order. The queued
    // keys take effect only when the messages are pumped at the end.
    static void CtrlTab(BOOL bShift)
    {
        plat::input::KeyDown(VK_CONTROL);
        if (bShift)
            plat::input::KeyDown(VK_SHIFT);
        plat::input::Key(VK_TAB);
        if (bShift)
            plat::input::KeyUp(VK_SHIFT);
        plat::input::KeyUp(VK_CONTROL);
        plat::PumpMessages();
    }

    CXTPToolBar* m_pEdit = nullptr;
    CXTPToolBar* m_pView = nullptr;
    CXTPToolBar* m_pTools = nullptr;
    std::vector<UINT> m_arrCommands;
};

TEST_F(ToolBarsKeyboard, ActivateToolBarTracksByKeyboardAndCtrlTabCyclesTheBars)
{
    ASSERT_TRUE(CommandBars()->ActivateToolBar(m_pEdit, 0));
    EXPECT_EQ(Tracking(), std::vector<CXTPToolBar*>{m_pEdit});
    // Index 0 has the skip-focus flag, so the selection starts at "Alpha".
    EXPECT_EQ(m_pEdit->GetSelectedIndex(), 1) << "the first control the keyboard reaches";
    EXPECT_EQ(m_pEdit->GetControl(1)->GetSelected(), 2);
    EXPECT_TRUE(CommandBars()->IsKeyboardCuesVisible());
    EXPECT_TRUE(CommandBars()->IsKeyboardUsed());

    ::SetFocus(m_pHost->Frame()->m_hWnd);
    // Each step starts from the bar the last one reached: forward Edit, View, Tools and round to
    // Edit, then with Shift backwards round to Tools and on to View.
    const struct
    {
        BOOL bShift;
        CXTPToolBar* pExpected;
    } steps[] = {{FALSE, m_pView}, {FALSE, m_pTools}, {FALSE, m_pEdit}, {TRUE, m_pTools}, {TRUE, m_pView}};
    for (const auto& step : steps)
    {
        CtrlTab(step.bShift);
        EXPECT_EQ(Tracking(), std::vector<CXTPToolBar*>{step.pExpected}) << step.pExpected->GetTitle();
    }

    EXPECT_FALSE(CommandBars()->ActivateToolBar(nullptr, 0));
    CommandBars()->ClosePopups();
    EXPECT_FALSE(CommandBars()->IsKeyboardCuesVisible()) << "the cues go once nothing tracks";
    CommandBars()->Remove(m_pView);
    CommandBars()->Remove(m_pTools);
    // Direction 0 activates the given bar itself, while 1 asks for the next one. With "Edit" alone
    // there is none, and the call must not fall back to the bar it started from.
    EXPECT_FALSE(CommandBars()->ActivateToolBar(m_pEdit, 1)) << "no other bar to move to";
    EXPECT_TRUE(Tracking().empty());
}

TEST_F(ToolBarsKeyboard, GetToolBarOfIdZeroIsNoneEvenWhenABarHasIt)
{
    CXTPToolBar* pZero = AddBar("Zero", 0, {"&Zed"});
    // The bar really has the id 0, so the null below is a rule of the search: 0 stands for no id
    // and never finds a bar.
    EXPECT_EQ(pZero->GetBarID(), 0u);
    EXPECT_EQ(CommandBars()->GetToolBar(0), nullptr);
    EXPECT_EQ(CommandBars()->GetToolBar(2), m_pView);
}

TEST_F(ToolBarsKeyboard, ProcessAccessKeySearchesTheMenuBarTheTrackingBarOrEveryVisibleBar)
{
    struct Case
    {
        const char* name;
        int nAccessKeys;
        BOOL bFirstLetters;
        // An index into the array of bars below, as is the bar expected to be tracking afterwards;
        // its entry 0 is null and stands for none.
        int nTracking; // 0 none, 1 Edit, 2 View
        BOOL bEditIsMenuBar;
        UINT nKey;
        BOOL bResult;
        std::vector<UINT> commands;
        int nSelectedBar; // the bar that tracks afterwards: 0 none, 1 Edit, 2 View, 3 Tools
    };
    // In tool-bar mode 'G' isn't found in "Edit" and goes on to "Gamma", id 200; 'D' has no marked
    // letter and finds "Delta", id 201, by its first letter. A single match runs its command and
    // ends the tracking. A key that isn't taken leaves things as they were, so a bar that was
    // tracking still is.
    const Case cases[] = {
        {"nothing tracks, menu-bar mode", xtpAccessKeysMenuBar, TRUE, 0, FALSE, 'G', FALSE, {}, 0},
        {"the tracking bar's marked key", xtpAccessKeysMenuBar, TRUE, 1, FALSE, 'B', TRUE, {102}, 0},
        {"only the tracking bar", xtpAccessKeysMenuBar, TRUE, 1, FALSE, 'G', FALSE, {}, 1},
        {"every bar: on to the next", xtpAccessKeysToolBars, TRUE, 0, FALSE, 'G', TRUE, {200}, 0},
        {"every bar: a first letter", xtpAccessKeysToolBars, TRUE, 0, FALSE, 'D', TRUE, {201}, 0},
        {"first letters off", xtpAccessKeysToolBars, FALSE, 0, FALSE, 'D', FALSE, {}, 0},
        {"access keys off", xtpAccessKeysNone, TRUE, 1, FALSE, 'B', FALSE, {}, 1},
        {"the menu bar first", xtpAccessKeysMenuBar, TRUE, 0, TRUE, 'A', TRUE, {101}, 0},
        {"no first letters on a menu bar that does not track", xtpAccessKeysMenuBar, TRUE, 0, TRUE, 'S', FALSE, {}, 0},
        {"a key that types nothing", xtpAccessKeysToolBars, TRUE, 0, FALSE, VK_F5, FALSE, {}, 0},
        {"keypad digits need the option", xtpAccessKeysToolBars, TRUE, 0, FALSE, VK_NUMPAD1, FALSE, {}, 0},
    };
    CXTPToolBar* bars[] = {nullptr, m_pEdit, m_pView, m_pTools};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPCommandBarsOptions* pOptions = CommandBars()->GetCommandBarsOptions();
        pOptions->nAccessKeys = c.nAccessKeys;
        pOptions->bUseFirstLetterAccessKeys = c.bFirstLetters;
        // Set in both directions on every row, so that the menu-bar type doesn't carry over into
        // the rows after it.
        m_pEdit->SetType(c.bEditIsMenuBar ? xtpBarTypeMenuBar : xtpBarTypeNormal);
        m_arrCommands.clear();
        if (c.nTracking)
            bars[c.nTracking]->SetTrackingMode(1, FALSE, TRUE);
        EXPECT_EQ(CommandBars()->ProcessAccessKey(c.nKey), c.bResult);
        EXPECT_EQ(m_arrCommands, c.commands);
        const std::vector<CXTPToolBar*> arrTracking = Tracking();
        if (c.nSelectedBar)
            EXPECT_EQ(arrTracking, std::vector<CXTPToolBar*>{bars[c.nSelectedBar]});
        else
            EXPECT_TRUE(arrTracking.empty());
        // Ends whatever the row left tracking, since the next row relies on starting from none.
        CommandBars()->ClosePopups();
    }
    m_pEdit->SetType(xtpBarTypeNormal);

    // Two marked G's: the first is selected, nothing runs.
    CommandBars()->GetCommandBarsOptions()->nAccessKeys = xtpAccessKeysToolBars;
    // "Gamma" in View and "Golf" in Tools now share the letter, so running either would be a
    // guess; the key only selects, and the user decides.
    m_pTools->GetControl(0)->SetCaption("&Golf");
    m_arrCommands.clear();
    EXPECT_TRUE(CommandBars()->ProcessAccessKey('G'));
    EXPECT_TRUE(m_arrCommands.empty());
    EXPECT_EQ(Tracking(), std::vector<CXTPToolBar*>{m_pView}) << "the first bar with the key";
    EXPECT_EQ(m_pView->GetSelectedIndex(), 0);
    CommandBars()->ClosePopups();

    // A tracking tool bar hands a key it does not offer on along the bars.
    ASSERT_TRUE(CommandBars()->ActivateToolBar(m_pEdit, 0));
    plat::ClearSoundRecords();
    m_arrCommands.clear();
    EXPECT_EQ(m_pEdit->OnHookKeyDown('D', 0), 1);
    EXPECT_EQ(m_arrCommands, std::vector<UINT>{201});
    // Activated again because running "Delta" ended the tracking.
    ASSERT_TRUE(CommandBars()->ActivateToolBar(m_pEdit, 0));
    EXPECT_EQ(m_pEdit->OnHookKeyDown('Q', 0), 1);
    // Only the beeps: the menu sounds of the command run above arrive from their own thread.
    EXPECT_EQ(plat::MessageBeepCount(), 1u) << "a key no bar offers beeps";
    EXPECT_EQ(Tracking(), std::vector<CXTPToolBar*>{m_pEdit});
}

TEST_F(ToolBarsKeyboard, ARootBarsTipsNameTheOtherVisibleToolBarsAndTypingOneActivatesIt)
{
    CommandBars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
    CommandBars()->HideCommandBar(m_pTools);
    ASSERT_TRUE(CommandBars()->ActivateToolBar(m_pEdit, 0));
    CommandBars()->ShowKeyboardTips(m_pEdit);
    // The bar's own controls first (its expand button too, as it has a caption), then the visible
    // bars: View, not the hidden Tools.
    const auto& arrTips = CommandBars()->GetKeyboardTips();
    // A lower bound and not an exact count, since the expand button may add a tip between the
    // bar's own and those of the other bars.
    ASSERT_GE(arrTips.GetSize(), 3);
    EXPECT_EQ(arrTips[0]->m_strTip, "A");
    EXPECT_EQ(arrTips[1]->m_strTip, "B");
    // Picks out the tips whose target is a tool bar. The bar the tips belong to isn't among them,
    // nor is a hidden one.
    std::vector<CCmdTarget*> arrBarTargets;
    for (INT_PTR i = 0; i < arrTips.GetSize(); ++i)
    {
        if (DYNAMIC_DOWNCAST(CXTPToolBar, arrTips[i]->m_pTarget))
            arrBarTargets.push_back(arrTips[i]->m_pTarget);
    }
    EXPECT_EQ(arrBarTargets, std::vector<CCmdTarget*>{m_pView});
    // Tips for bars come after those for controls, and View is the only bar here, so its tip is
    // the last.
    CXTPCommandBarKeyboardTip* pViewTip = arrTips[arrTips.GetSize() - 1];
    EXPECT_EQ(pViewTip->m_pTarget, m_pView);
    EXPECT_EQ(pViewTip->m_strTip, "V");
    CRect rcTip, rcView;
    pViewTip->GetWindowRect(&rcTip);
    m_pView->GetWindowRect(&rcView);
    EXPECT_TRUE(rcView.PtInRect(rcTip.CenterPoint())) << "centred on the bar";

    EXPECT_EQ(m_pEdit->OnHookKeyDown('V', 0), 1);
    EXPECT_EQ(Tracking(), std::vector<CXTPToolBar*>{m_pView});
    // Typing the tip works like activating the bar by keyboard: tracking moves over, the first
    // reachable control is selected, and no command runs.
    EXPECT_EQ(m_pView->GetSelectedIndex(), 0);
    EXPECT_EQ(CommandBars()->GetKeyboardTips().GetSize(), 0);
}

} // namespace
