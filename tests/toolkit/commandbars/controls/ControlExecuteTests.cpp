// Executing controls: the site notification, WM_COMMAND, the menu sound, the used-command record,
// the modal result, and the press loop of a button clicked with the mouse on the virtual clock.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCustomizeDropSource.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/system/XTPSoundManager.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserTesting.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace cbtest;
using Log = std::vector<std::string>;

namespace
{

const CRect kBarRect(100, 100, 300, 130); // the bar's window on the screen
// In client coordinates the button covers x 10 to 32 and y 2 to 23, as CRect leaves out its right
// and bottom edges. The click point (20, 10) is therefore inside, while (100, 10) and (5, 10) are
// on the bar but off the button.
const CRect kButtonRect(10, 2, 33, 24);   // the button in the bar's client area

// A bar that leaves the button-down to the test, which passes it on to the control itself (OnClick)
// with the press already delivered.
class CPressedBar : public CXTPCommandBar
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Press() pumps the message queue, so the button-down reaches the bar before the test
        // calls OnClick. Were it passed to the base class, the bar could handle the press as well,
        // and the click would no longer be started by the test alone.
        if (message == WM_LBUTTONDOWN)
            return 0;
        return CXTPCommandBar::WindowProc(message, wParam, lParam);
    }
};

// Fixture with one button on a bar that has a real window, and a site whose log shows what the
// button sent and in which order. The clock is virtual, so the times of repeated commands can be
// compared exactly.
class ControlExecute : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        plat::Clock::UseVirtual();
        plat::ClearSoundRecords();
        ASSERT_TRUE(m_site.CreateSite());
        m_pBar = new CPressedBar;
        ASSERT_TRUE(CreateBarWindow(*m_pBar, kBarRect));
        m_pBar->SetSite(&m_site);
        m_pButton = new CXTPControlButton;
        m_pBar->GetControls()->AddControl(m_pButton);
        m_pButton->SetID(ID_BUTTON);
        m_pButton->SetRect(kButtonRect);
    }
    // The bar goes before the window of the site it points to, and the real clock comes back only
    // after the base class has cleaned up.
    void TearDown() override
    {
        DeleteBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
        plat::Clock::UseReal();
    }
    // Can run inside a command handler and again from TearDown: the pointer is cleared after the
    // delete, so the second call does nothing. m_pButton is not cleared here, so a test that looks
    // at the button after this call must hold its own reference.
    void DeleteBar()
    {
        if (m_pBar)
        {
            m_pBar->DestroyWindow();
            delete m_pBar;
            m_pBar = nullptr;
        }
    }

    // A screen point of the bar's client area.
    static CPoint Screen(int x, int y) { return CPoint(kBarRect.left + x, kBarRect.top + y); }
    // The button pressed at its centre (the press itself delivered), as the bar would pass it on.
    void Press()
    {
        // Screen(20, 10) is (120, 110) on the screen, as the bar's corner is at (100, 100).
        plat::input::MoveMouse(Screen(20, 10).x, Screen(20, 10).y);
        plat::input::Press();
        // Delivers the queued press now, so that a loop started by OnClick afterwards meets only
        // the later moves and the release.
        plat::PumpMessages();
    }
    // Keeps the entries that tell of a command being sent, in their order, and drops whatever else
    // the site logged. rfind with position 0 can match only at the start of the entry, so it works
    // as a prefix test.
    Log Commands() const
    {
        Log commands;
        for (const std::string& entry : m_site.m_log)
            if (entry.rfind("command", 0) == 0 || entry.rfind("notify", 0) == 0 || entry.rfind("route", 0) == 0)
                commands.push_back(entry);
        return commands;
    }

    static constexpr int ID_BUTTON = 1500; // routed: the site's handler answers it
    CRecordingSite m_site;
    CXTPCommandBar* m_pBar = nullptr;
    CXTPControlButton* m_pButton = nullptr;
};

// ---- executing ----

TEST_F(ControlExecute, TheNotificationGoesFirstThenTheRoutedCommandThenWmCommandWhenNobodyHandledIt)
{
    // Each row is one way through the chain. A nonzero answer to the notification ends it;
    // otherwise a nonzero result from the routed handler ends it; otherwise WM_COMMAND follows. In
    // the log, "notify 1500 100" holds the control's id and then the notification code.
    struct Case
    {
        const char* name;
        int nId;
        LRESULT lNotifyAnswer;
        LRESULT lRouteResult;
        Log expected;
        LRESULT lResult;
    } cases[] = {
        {"the site answers", 1500, 1, 0, {"notify 1500 100"}, 1},
        {"the handler stores a result", 1500, 0, 7, {"notify 1500 100", "route 1500 100"}, 7},
        {"the handler stores 0", 1500, 0, 0, {"notify 1500 100", "route 1500 100", "command 1500"}, 0},
        {"no handler", 2500, 0, 7, {"notify 2500 100", "command 2500"}, 0},
    };
    for (const Case& c : cases)
    {
        m_site.m_log.clear();
        m_site.m_lNotifyAnswer = c.lNotifyAnswer;
        m_site.m_lRouteResult = c.lRouteResult;
        m_pButton->SetID(c.nId);
        m_pButton->OnExecute();
        EXPECT_EQ(Commands(), c.expected) << c.name;

        m_site.m_log.clear();
        // The return value tells whether the command was dealt with: 1 is the site's own answer, 7
        // the handler's result, and 0 is the value on which OnExecute goes on to WM_COMMAND.
        EXPECT_EQ(m_pButton->NotifySite(CBN_XTP_EXECUTE), c.lResult) << c.name;
    }
}

TEST_F(ControlExecute, NotificationsNeedASiteAndRoutingNeedsAParentBar)
{
    CXTPControlButton loose;
    loose.SetID(1500);
    // A nonzero route result, so that a routed command would show in the return value as well as
    // in the log. Both calls below still return 0.
    m_site.m_lRouteResult = 5;
    EXPECT_EQ(loose.NotifySite(CBN_XTP_EXECUTE), 0) << "no parent bar: nothing is sent";
    NMXTPCONTROL nm = {};
    EXPECT_EQ(loose.NotifySite(&m_site, 42, &nm), 0);
    EXPECT_EQ(m_site.m_log, (Log{"notify 1500 42"})) << "a site given: the message only";
    EXPECT_EQ(nm.pControl, &loose);
    EXPECT_EQ(nm.hdr.idFrom, 1500u);
    // The header's window is null because this button has no bar to take one from; the id and the
    // control pointer are filled in all the same.
    EXPECT_EQ(nm.hdr.hwndFrom, nullptr);

    // The owner set on the bar takes the notices; the command still goes to the site.
    CRecordingSite owner;
    ASSERT_TRUE(owner.CreateSite(CRect(0, 0, 10, 10)));
    m_pBar->SetOwner(&owner);
    // With 5 the owner's handler settles the command, so the site gets nothing. With 0, further
    // down, the owner sees the same two entries and WM_COMMAND then goes to the site, not to the
    // owner.
    owner.m_lRouteResult = 5;
    m_site.m_log.clear();
    m_pButton->OnExecute();
    EXPECT_EQ(owner.m_log, (Log{"notify 1500 100", "route 1500 100"}));
    EXPECT_EQ(Commands(), (Log{}));
    owner.m_lRouteResult = 0;
    owner.m_log.clear();
    m_pButton->OnExecute();
    EXPECT_EQ(owner.m_log, (Log{"notify 1500 100", "route 1500 100"}));
    EXPECT_EQ(Commands(), (Log{"command 1500"}));
    owner.DestroyWindow();
}

TEST_F(ControlExecute, ExecutingPlaysTheMenuSoundAndRecordsTheCommandAsUsed)
{
    CXTPCommandBars commandBars;
    m_pBar->SetCommandBars(&commandBars);
    m_pButton->OnExecute();
    EXPECT_TRUE(commandBars.GetCommandBarsOptions()->IsCommandUsed(ID_BUTTON));
    EXPECT_FALSE(commandBars.GetCommandBarsOptions()->IsCommandUsed(ID_BUTTON + 1));

    // The worker takes the request within 5 ms.
    HANDLE hThread = XTPSoundManager()->GetThreadHandle();
    ASSERT_NE(hThread, nullptr);
    const DWORD tid = ::GetThreadId(hThread);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The limit is in real time, because the virtual clock moves only when the loop advances it; a
    // worker that never plays the sound ends the wait after ten seconds instead of hanging the
    // test.
    while (plat::SoundRecords().empty() && std::chrono::steady_clock::now() < end)
    {
        // The clock is moved only once the worker is blocked in its wait, so each 5 ms step is one
        // the worker can wake on rather than one that passes while it is still busy.
        ASSERT_TRUE(plat::WaitUntilThreadBlocked(tid));
        plat::Clock::Advance(5);
    }
    ASSERT_EQ(plat::SoundRecords().size(), 1u);
    EXPECT_EQ(plat::SoundRecords()[0].sound, "MenuCommand");
    // The bar lives until TearDown but commandBars ends with this function, so the bar must let go
    // of it here.
    m_pBar->SetCommandBars(nullptr);
}

TEST_F(ControlExecute, PressedWhileTheCommandRunsByThePositionOfTheBar)
{
    struct Case
    {
        XTPBarPosition position;
        BOOL bCloseMenus;
        // The pressed state seen from inside the command: 2 on a docked or floating bar, 0 in the
        // popup position whichever way the close-menus flag is set.
        int nDuring;
    } cases[] = {{xtpBarTop, TRUE, 2}, {xtpBarFloating, FALSE, 2}, {xtpBarPopup, TRUE, 0}, {xtpBarPopup, FALSE, 0}};
    for (const Case& c : cases)
    {
        // Starts at a value the rows never expect, so a command that did not run fails the
        // comparison too.
        int nDuring = -1;
        m_site.m_onCommand = [&](UINT) { nDuring = m_pButton->GetPressed(); };
        m_pBar->SetPosition(c.position);
        m_pButton->SetCloseSubMenuOnClick(c.bCloseMenus);
        m_pButton->OnExecute();
        EXPECT_EQ(nDuring, c.nDuring) << c.position << " " << c.bCloseMenus;
        EXPECT_EQ(m_pButton->GetPressed(), 0) << "after the command";
    }
}

TEST_F(ControlExecute, ARootBarWaitingForAModalResultGetsTheIdInsteadOfTheCommand)
{
    int nResult = 0;
    // The bar keeps the address of nResult and writes the id there, so the pointer must be taken
    // back before the local goes. Taking it back also makes the next check meaningful: the empty
    // log then comes from the id 0, not from a waiting modal result.
    m_pBar->SetReturnCmd(&nResult);
    m_pButton->OnExecute();
    EXPECT_EQ(nResult, ID_BUTTON);
    EXPECT_EQ(Commands(), (Log{})) << "nothing sent";
    m_pBar->SetReturnCmd(nullptr);

    // A control without an id executes nothing but the sound.
    m_pButton->SetID(0);
    m_pButton->OnExecute();
    EXPECT_EQ(Commands(), (Log{}));
}

TEST_F(ControlExecute, ACommandThatDestroysTheBarLeavesTheControlWithoutOne)
{
    m_pButton->InternalAddRef(); // kept beyond its bar
    // The bar is deleted while OnExecute is still running on its button, so what OnExecute does
    // after the command must cope with a parent that has gone.
    m_site.m_onCommand = [&](UINT) { DeleteBar(); };
    m_pButton->OnExecute();
    EXPECT_EQ(m_pButton->GetParent(), nullptr);
    EXPECT_EQ(m_pButton->GetPressed(), 0);
    m_pButton->InternalRelease();
}

TEST_F(ControlExecute, KeyboardClicksExecuteAndDisabledButtonsDoNothing)
{
    // TRUE marks a keyboard click: it executes at once, with no mouse press, capture or loop.
    m_pButton->OnClick(TRUE);
    EXPECT_EQ(Commands(), (Log{"notify 1500 100", "route 1500 100", "command 1500"}));
    m_site.m_log.clear();
    m_pButton->SetEnabled(FALSE);
    m_pButton->OnClick(TRUE);
    m_pButton->OnLButtonUp(CPoint(20, 10));
    EXPECT_EQ(Commands(), (Log{}));

    // On popup bars and bars in the popup position, the release executes.
    m_pButton->SetEnabled(TRUE);
    struct Case
    {
        XTPBarType type;
        XTPBarPosition position;
        BOOL bExecutes;
    } cases[] = {{xtpBarTypePopup, xtpBarNone, TRUE},
                 {xtpBarTypeNormal, xtpBarPopup, TRUE},
                 {xtpBarTypeNormal, xtpBarTop, FALSE}};
    for (const Case& c : cases)
    {
        m_site.m_log.clear();
        m_pBar->SetType(c.type);
        m_pBar->SetPosition(c.position);
        // Called with no press before it, so the outcome depends only on the bar's type and
        // position. A normal bar docked at the top sends nothing here, since its buttons execute
        // from the press loop in OnClick.
        m_pButton->OnLButtonUp(CPoint(20, 10));
        EXPECT_EQ(!Commands().empty(), c.bExecutes != 0) << c.type << " " << c.position;
    }
}

// ---- the press loop ----

TEST_F(ControlExecute, ARepeatingButtonSendsOnThePressAndEveryIntervalWhileHeldAndNotOnRelease)
{
    m_pButton->SetExecuteOnPressInterval(500);
    Press();
    CTimeline timeline;
    // Scheduled before OnClick, which does not return until the button is released. A release at
    // 1200 ms falls between the sends at 1000 and 1500, so three commands are expected and a
    // fourth would mean the release had sent one.
    timeline.Start({{1200, [] { plat::input::Release(); }}});
    m_pButton->OnClick(FALSE, CPoint(20, 10));
    // At 0, 500 and 1000 ms.
    EXPECT_EQ(Commands(), (Log{"notify 1500 100", "route 1500 100", "command 1500", "notify 1500 100", "route 1500 100",
                               "command 1500", "notify 1500 100", "route 1500 100", "command 1500"}));
    EXPECT_EQ(m_pButton->GetPressed(), 0);
    EXPECT_EQ(m_pButton->GetSelected(), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The button's index in the bar: a loop that ends normally tells the bar which control was
    // pressed. When a command takes the control away, the value stays -1.
    EXPECT_EQ(m_pBar->GetLastPressed(), 0);
}

TEST_F(ControlExecute, ARepeatingButtonPausesWhileTheMouseIsOutside)
{
    m_pButton->SetExecuteOnPressInterval(500);
    std::vector<uint64_t> sentAt;
    m_site.m_onCommand = [&](UINT) { sentAt.push_back(plat::Clock::NowMs()); };
    Press();
    // Taken after Press(), so the offsets below count from the moment the loop starts, whatever
    // the clock showed before.
    const uint64_t nPress = plat::Clock::NowMs();
    CTimeline timeline;
    // The interval keeps running while the mouse is outside; only the sending is skipped. Sends
    // come at 0 and 500, those at 1000 and 1500 are dropped, and after the return at 1600 the next
    // is at 2000. An interval restarted by the return would give 2100, not 2000.
    timeline.Start({
        {600, [this] { plat::input::MoveMouse(Screen(100, 10).x, Screen(100, 10).y); }}, // out: not at 1000, 1500
        {1600, [this] { plat::input::MoveMouse(Screen(15, 5).x, Screen(15, 5).y); }},    // back
        {2100, [] { plat::input::Release(); }},
    });
    m_pButton->OnClick(FALSE, CPoint(20, 10));
    ASSERT_EQ(sentAt.size(), 3u);
    EXPECT_EQ(sentAt[0] - nPress, 0u);
    EXPECT_EQ(sentAt[1] - nPress, 500u);
    EXPECT_EQ(sentAt[2] - nPress, 2000u);
}

TEST_F(ControlExecute, APlainButtonExecutesOnTheReleaseInsideAfterTheLoop)
{
    struct Case
    {
        const char* name;
        std::vector<CPoint> moves; // client points, in order
        BOOL bExecutes;
    } cases[] = {
        {"no move", {}, TRUE},
        {"inside", {CPoint(12, 4)}, TRUE},
        {"out and back", {CPoint(100, 10), CPoint(30, 20)}, TRUE},
        {"released outside", {CPoint(100, 10)}, FALSE},
        {"back and out", {CPoint(30, 20), CPoint(5, 10)}, FALSE},
    };
    for (const Case& c : cases)
    {
        m_site.m_log.clear();
        int nPressedInCommand = -1;
        // Starts as TRUE, the failing value, so the check for a released capture cannot pass
        // unless the command ran.
        BOOL bCaptureInCommand = TRUE;
        m_site.m_onCommand = [&](UINT)
        {
            nPressedInCommand = m_pButton->GetPressed();
            bCaptureInCommand = ::GetCapture() != nullptr;
        };
        Press();
        for (const CPoint& pt : c.moves)
        {
            plat::input::Wait(20);
            plat::input::MoveMouse(Screen(pt.x, pt.y).x, Screen(pt.x, pt.y).y);
        }
        // The moves and the release are queued without pumping, so the loop inside OnClick is what
        // reads them, in this order.
        plat::input::Release();
        m_pButton->OnClick(FALSE, CPoint(20, 10));
        if (c.bExecutes)
        {
            EXPECT_EQ(Commands(), (Log{"notify 1500 100", "route 1500 100", "command 1500"})) << c.name;
            EXPECT_EQ(nPressedInCommand, 2) << c.name << ": pressed while it runs, on a bar not in the popup position";
            EXPECT_FALSE(bCaptureInCommand) << c.name << ": the capture is released first";
        }
        else
        {
            EXPECT_EQ(Commands(), (Log{})) << c.name;
        }
        EXPECT_EQ(m_pButton->GetPressed(), 0) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
        EXPECT_EQ(m_pBar->GetSelectedIndex(), -1) << c.name;
    }
}

TEST_F(ControlExecute, ALostCaptureEndsTheLoopWithoutExecuting)
{
    // A window that takes the capture away when its posted message is dispatched by the loop.
    CRecordingSite thief;
    ASSERT_TRUE(thief.CreateSite(CRect(0, 200, 10, 210)));
    thief.m_onCommand = [&](UINT) { thief.SetCapture(); };
    Press();
    // Posted after Press(), which pumps the queue and would otherwise dispatch it too early. This
    // way the capture is lost while the loop is already running.
    thief.PostMessage(WM_COMMAND, 1);
    m_pButton->OnClick(FALSE, CPoint(20, 10));
    EXPECT_EQ(Commands(), (Log{}));
    // The loop must leave a capture alone that now belongs to another window; releasing it on the
    // way out would take it from the thief.
    EXPECT_EQ(::GetCapture(), thief.GetSafeHwnd());
    EXPECT_EQ(m_pButton->GetPressed(), 0);
    ::ReleaseCapture();
    // The mouse button is still down when the loop ends. Its late release reaches the bar as an
    // ordinary message and must not execute the command either.
    plat::input::Release();
    plat::PumpMessages();
    EXPECT_EQ(Commands(), (Log{}));
    thief.DestroyWindow();
}

TEST_F(ControlExecute, ACommandThatRemovesTheControlOrDestroysTheBarEndsTheLoopTouchingNoBar)
{
    struct Case
    {
        const char* name;
        BOOL bDeleteBar;
    } cases[] = {{"control removed", FALSE}, {"bar destroyed", TRUE}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A round that destroyed the bar leaves m_pBar null, and the next one then needs a new bar
        // with its own window and site.
        if (!m_pBar)
        {
            m_pBar = new CPressedBar;
            ASSERT_TRUE(CreateBarWindow(*m_pBar, kBarRect));
            m_pBar->SetSite(&m_site);
        }
        // Each round takes its button away, so each adds a new one. The button from SetUp stays on
        // the first bar, ahead of this one.
        m_pButton = new CXTPControlButton;
        m_pBar->GetControls()->AddControl(m_pButton);
        m_pButton->SetID(ID_BUTTON);
        m_pButton->SetRect(kButtonRect);
        m_pButton->SetExecuteOnPressInterval(500);
        m_pButton->InternalAddRef(); // the test looks at it afterwards
        m_site.m_log.clear();
        int nCommands = 0;
        m_site.m_onCommand = [&](UINT)
        {
            // The repeat at 500 ms takes it away.
            if (++nCommands == 2)
            {
                if (c.bDeleteBar)
                    DeleteBar();
                else
                    m_pBar->GetControls()->Remove(m_pButton);
            }
        };
        Press();
        CTimeline timeline;
        timeline.Start({{1200, [] { plat::input::Release(); }}});
        m_pButton->OnClick(FALSE, CPoint(20, 10));
        EXPECT_EQ(nCommands, 2) << "no repeat after it went, nothing on the release";
        EXPECT_EQ(m_pButton->GetParent(), nullptr);
        EXPECT_EQ(m_pButton->GetPressed(), 0);
        EXPECT_EQ(::GetCapture(), nullptr);
        if (m_pBar)
        {
            EXPECT_EQ(m_pBar->GetLastPressed(), -1) << "the bar was not told";
            EXPECT_EQ(m_pBar->GetSelectedIndex(), -1);
        }
        m_pButton->InternalRelease();
        // The handler refers to locals of this round, so it is removed before messages are pumped
        // again and before those locals end.
        m_site.m_onCommand = nullptr;
        plat::PumpMessages();
    }
    m_pButton = nullptr;
}

// ---- customising ----

// A drag engine that answers a fixed drop effect and counts its drags.
class CFixedDropSource : public CXTPCustomizeDropSource
{
public:
    explicit CFixedDropSource(DROPEFFECT effect) : m_effect(effect) {}
    DROPEFFECT DoDragDrop(CXTPControl* pControl, BOOL) override
    {
        m_pDragged = pControl;
        ++m_nDrags;
        return m_effect;
    }
    // The effect picks the branch under test: it is returned as the outcome of every drag, with no
    // real drag loop or mouse input.
    DROPEFFECT m_effect;
    CXTPControl* m_pDragged = nullptr;
    int m_nDrags = 0;
};

TEST_F(ControlExecute, ACustomiseClickDragsTheControlAndAMoveOrANoDropTakesItOffTheBar)
{
    struct Case
    {
        const char* name;
        DROPEFFECT effect;
        BOOL bLeaves;
    } cases[] = {{"move", DROPEFFECT_MOVE, TRUE},
                 {"dropped nowhere", DROPEFFECT_NONE, TRUE},
                 {"copy", DROPEFFECT_COPY, FALSE},
                 {"cancelled", CXTPCustomizeDropSource::kCancelled, FALSE}};
    for (const Case& c : cases)
    {
        CXTPCommandBars commandBars;
        commandBars.SetSite(&m_site);
        CXTPCommandBar bar;
        ASSERT_TRUE(CreateBarWindow(bar, kBarRect));
        bar.SetCommandBars(&commandBars);
        CXTPControls* pControls = bar.GetControls();
        CXTPControlButton* pButtons[3];
        for (CXTPControlButton*& pButton : pButtons)
            pButton = static_cast<CXTPControlButton*>(pControls->AddControl(new CXTPControlButton));
        pButtons[0]->SetBeginGroup(TRUE);
        auto* pSource = new CFixedDropSource(c.effect);
        // Ownership passes to commandBars here. The raw pointer is kept only to read the drag
        // count and the dragged control while commandBars is alive.
        commandBars.SetDropSource(std::unique_ptr<CXTPCustomizeDropSource>(pSource));
        // In customise mode a click starts a drag instead of the press loop, which is why OnClick
        // below needs no press or release.
        commandBars.SetCustomizeMode(TRUE);

        pButtons[0]->OnClick(FALSE, CPoint(5, 5));
        EXPECT_EQ(pSource->m_nDrags, 1) << c.name;
        EXPECT_EQ(pSource->m_pDragged, pButtons[0]) << c.name;
        EXPECT_EQ(commandBars.GetDragControl(), pButtons[0]) << c.name << ": the customise control";
        if (c.bLeaves)
        {
            // Stops the test if the control did not leave, so the lookups below are made on the
            // expected two controls.
            ASSERT_EQ(pControls->GetCount(), 2) << c.name;
            EXPECT_EQ(pControls->GetAt(0), pButtons[1]);
            // The group it began passes to the next control, which then is the first and loses it.
            EXPECT_FALSE(pButtons[1]->GetBeginGroup()) << c.name;
        }
        else
        {
            EXPECT_EQ(pControls->GetCount(), 3) << c.name;
            EXPECT_EQ(pControls->GetAt(0), pButtons[0]);
        }
        commandBars.SetCustomizeMode(FALSE);
    }
}

TEST_F(ControlExecute, ALeavingControlPassesItsGroupToTheControlAfterIt)
{
    CXTPCommandBars commandBars;
    CXTPCommandBar bar;
    bar.SetCommandBars(&commandBars);
    CXTPControls* pControls = bar.GetControls();
    CXTPControl* pFirst = pControls->AddControl(new CXTPControlButton);
    CXTPControl* pMiddle = pControls->AddControl(new CXTPControlButton);
    CXTPControl* pLast = pControls->AddControl(new CXTPControlButton);
    pMiddle->SetBeginGroup(TRUE);
    commandBars.SetDropSource(std::make_unique<CFixedDropSource>(DROPEFFECT_MOVE));
    // Starts the drag directly, so neither customise mode nor a bar window is needed. The middle
    // control is used because its successor does not become the first on the bar and can therefore
    // keep the group.
    pMiddle->CustomizeStartDrag(CPoint(0, 0));
    ASSERT_EQ(pControls->GetCount(), 2);
    EXPECT_FALSE(pFirst->GetBeginGroup());
    EXPECT_TRUE(pLast->GetBeginGroup());
    // The last control moves from index 2 to 1 when the middle one leaves, so the group now begins
    // between the two that remain.
    EXPECT_EQ(pLast->GetIndex(), 1);
}

} // namespace
