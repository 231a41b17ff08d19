// How a popup appears: the animation chosen, its frames and timing on the virtual clock, and what
// the popup tells when it shows and when it goes.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "toolkit/common/system/XTPSoundManager.h"

#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserSettings.h"
#include "platform/win/UserTesting.h"

#include <chrono>
#include <cstdlib>
#include <vector>

using namespace cbtest;

namespace
{

// Opens and closes a menu on a virtual clock, so that the length of an animation is exactly the
// difference of two clock readings. The menu bar's control 0 opens m_pPopupBar, whose control 1
// opens m_pSubBar, and OnTrackLost on the menu bar closes what is open. The animationType in the
// manager's options steers most tests, while m_site's message hook lets them watch or step in as a
// popup shows and closes. The frames themselves are checked apart from any popup, by calling the
// theme's AnimateFade on plain canvases.
class PopupAnimation : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        plat::Clock::UseVirtual();
        // One fixed monitor, so that where popups land does not depend on the machine.
        tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
        ASSERT_TRUE(m_site.CreateSite());
        m_commandBars.SetSite(&m_site);
        m_menuBar.SetType(xtpBarTypeMenuBar);
        m_menuBar.SetPosition(xtpBarTop);
        m_menuBar.SetCommandBars(&m_commandBars);
        // The fixture keeps the creation reference of this popup and of m_pSubBar until TearDown
        // releases them.
        m_pPopupBar = CXTPPopupBar::CreatePopupBar(&m_commandBars);
        m_pFile = static_cast<CXTPControlPopup*>(m_menuBar.GetControls()->AddNew(xtpControlPopup, 100));
        m_pFile->SetRect(CRect(10, 0, 50, 20));
        m_pFile->SetCommandBar(m_pPopupBar);
        m_pPopupBar->GetControls()->AddNew(xtpControlButton, 101);
        // Id 0, as sub-menus converted from menus have: no command state to update.
        m_pSub = static_cast<CXTPControlPopup*>(m_pPopupBar->GetControls()->AddNew(xtpControlPopup, 0));
        m_pSubBar = CXTPPopupBar::CreatePopupBar(&m_commandBars);
        m_pSubBar->GetControls()->AddNew(xtpControlButton, 103);
        m_pSub->SetCommandBar(m_pSubBar);
        ASSERT_TRUE(
            m_menuBar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 20), &m_site, 0));
    }
    void TearDown() override
    {
        // The bar's window goes first, while the popups its controls refer to and the site that is
        // its parent still exist.
        m_menuBar.DestroyBar();
        m_pSubBar->InternalRelease();
        m_pPopupBar->InternalRelease();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
        // Restored last, so that the windows and the base fixture are still torn down on virtual
        // time.
        plat::Clock::UseReal();
    }
    // How long opening the menu took on the virtual clock.
    uint64_t OpenTime()
    {
        // SetPopuped returns only once the animation has played, so the difference is its whole
        // length. EXPECT is used because a gtest ASSERT cannot return from a function with a
        // result.
        const uint64_t nStart = plat::Clock::NowMs();
        EXPECT_TRUE(m_menuBar.SetPopuped(0));
        return plat::Clock::NowMs() - nStart;
    }

    // Members are destroyed in reverse order: the menu bar goes before the manager it was given,
    // and the manager before the site.
    CRecordingSite m_site;
    CXTPCommandBars m_commandBars;
    CXTPCommandBar m_menuBar;
    CXTPPopupBar* m_pPopupBar = nullptr;
    CXTPPopupBar* m_pSubBar = nullptr;
    CXTPControlPopup* m_pFile = nullptr;
    CXTPControlPopup* m_pSub = nullptr;
};

TEST_F(PopupAnimation, TheTypeFollowsTheOptionOrTheSystemsMenuSettings)
{
    struct Case
    {
        // Option 0 defers to the system: with menu animation off the result is 5 even if fade is
        // on; with it on, fade decides between 4 and 3. The other options listed stand for
        // themselves, whatever the system says.
        int nOption;
        bool bMenuAnimation;
        bool bMenuFade;
        int nExpected;
    } cases[] = {
        {0, false, true, 5},  {0, true, true, 4},   {0, true, false, 3}, {2, false, false, 2},
        {3, false, false, 3}, {4, false, false, 4}, {5, true, true, 5},
    };
    for (const Case& c : cases)
    {
        plat::SystemSettings settings = plat::GetSystemSettings();
        settings.menuAnimation = c.bMenuAnimation;
        settings.menuFade = c.bMenuFade;
        plat::ChangeSystemSettings(settings);
        m_commandBars.GetCommandBarsOptions()->animationType = c.nOption;
        EXPECT_EQ(m_pPopupBar->GetAnimationType(), c.nExpected) << c.nOption << c.bMenuAnimation << c.bMenuFade;
    }

    // Random: rand() % 3 picks fade, slide, unfold.
    m_commandBars.GetCommandBarsOptions()->animationType = 1;
    const int kByRemainder[3] = {4, 3, 2};
    for (unsigned nSeed : {1u, 2u, 3u, 4u, 5u})
    {
        // Seeding twice with the same number lets the test draw the value first and
        // GetAnimationType then draw the same one. This holds only while that method takes its
        // choice from its first rand() call.
        std::srand(nSeed);
        const int nExpected = kByRemainder[std::rand() % 3];
        std::srand(nSeed);
        EXPECT_EQ(m_pPopupBar->GetAnimationType(), nExpected) << nSeed;
    }

    // Without a manager: none.
    CXTPPopupBar loose;
    EXPECT_EQ(loose.GetAnimationType(), 5);
}

TEST_F(PopupAnimation, AnAnimatedMenuTakesTheAnimationTimeAndItsSubMenuAppearsAtOnce)
{
    m_commandBars.GetCommandBarsOptions()->animationType = 3;
    EXPECT_EQ(OpenTime(), 100u) << "ten steps of 10 ms";
    // Opening has used up the request to animate, which is why the sub-menu below appears without
    // delay.
    EXPECT_FALSE(m_menuBar.IsAnimateNextPopup());

    // A sub-menu of the open menu: no animation.
    const uint64_t nStart = plat::Clock::NowMs();
    // Index 1 is m_pSub; the button added before it is 0.
    ASSERT_TRUE(m_pPopupBar->SetPopuped(1));
    EXPECT_TRUE(m_pSubBar->IsVisible());
    EXPECT_EQ(plat::Clock::NowMs() - nStart, 0u);
    m_menuBar.OnTrackLost();

    // Tracking again asks for the animation once more; option 5 plays none.
    EXPECT_EQ(OpenTime(), 100u);
    m_menuBar.OnTrackLost();
    m_commandBars.GetCommandBarsOptions()->animationType = 5;
    EXPECT_EQ(OpenTime(), 0u);
}

TEST_F(PopupAnimation, APopupHoldingAWindowOrOverAnotherPopupAppearsAtOnce)
{
    m_commandBars.GetCommandBarsOptions()->animationType = 3;
    // A window of one of its controls, made as the popup is about to show: its picture could not be
    // drawn into the frames.
    HWND hWndEdit = NULL;
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*)
    {
        // The popup already has its window when this message arrives, so the edit can become its
        // child. The test on hWndEdit keeps it to one window.
        if (message == WM_XTP_POPUPBARSHOWING && !hWndEdit)
        {
            hWndEdit = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, m_pPopupBar->GetSafeHwnd(),
                                        NULL, NULL, NULL);
        }
        return FALSE;
    };
    EXPECT_EQ(OpenTime(), 0u);
    ASSERT_NE(hWndEdit, nullptr);
    m_menuBar.OnTrackLost();
    ::DestroyWindow(hWndEdit);
    // The hook refers to a local of this test, while m_site lives on in the fixture.
    m_site.m_onMessage = nullptr;
    EXPECT_EQ(OpenTime(), 100u) << "without the window it animates again";
    m_menuBar.OnTrackLost();

    // Over another popup the copy of the screen would hold that popup's old picture.
    CXTPPopupBar* pUnder = CXTPPopupBar::CreatePopupBar(&m_commandBars);
    pUnder->GetControls()->AddNew(xtpControlButton, 104);
    ASSERT_TRUE(pUnder->PopupWithExcludeRect(10, 20));
    CRect rcUnder;
    pUnder->GetWindowRect(&rcUnder);
    CXTPPopupBar* pOver = CXTPPopupBar::CreatePopupBar(&m_commandBars);
    pOver->GetControls()->AddNew(xtpControlButton, 105);
    const uint64_t nStart = plat::Clock::NowMs();
    // Placed at the lower popup's own corner, so that the two are sure to overlap.
    ASSERT_TRUE(pOver->PopupWithExcludeRect(rcUnder.left, rcUnder.top));
    EXPECT_EQ(plat::Clock::NowMs() - nStart, 0u) << "shown at once";
    EXPECT_EQ(pOver->GetAnimationType(), 5);
    pOver->OnTrackLost();
    pUnder->OnTrackLost();
    EXPECT_EQ(pOver->GetAnimationType(), 3) << "closed: nothing below any more";
    pOver->InternalRelease();
    pUnder->InternalRelease();
}

TEST_F(PopupAnimation, OpeningPlaysTheMenuPopupSound)
{
    // Without an animation, opening adds no virtual time, and the loop below alone moves the clock
    // for the sound worker.
    m_commandBars.GetCommandBarsOptions()->animationType = 5;
    plat::ClearSoundRecords();
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    // The worker takes the request within 5 ms.
    HANDLE hThread = XTPSoundManager()->GetThreadHandle();
    ASSERT_NE(hThread, nullptr);
    const DWORD tid = ::GetThreadId(hThread);
    // The deadline runs on real time, since the virtual clock moves only when advanced and could
    // not end a stuck loop.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (plat::SoundRecords().empty() && std::chrono::steady_clock::now() < end)
    {
        // Advance only after the worker is waiting; time added earlier could pass before its wait
        // begins.
        ASSERT_TRUE(plat::WaitUntilThreadBlocked(tid));
        plat::Clock::Advance(5);
    }
    ASSERT_EQ(plat::SoundRecords().size(), 1u);
    EXPECT_EQ(plat::SoundRecords()[0].sound, "MenuPopup");
}

TEST_F(PopupAnimation, TheFramesRevealThePictureOverTheBackground)
{
    CTestTheme theme;
    const CSize sz(20, 10);
    gditest::Canvas picture(sz.cx, sz.cy, RGB(200, 0, 0));
    gditest::Canvas background(sz.cx, sz.cy, RGB(0, 0, 100));
    struct Case
    {
        int nType;
        int nSteps;
        uint64_t nTime;
        COLORREF clrEnd;
    } cases[] = {
        {2, 10, 100, RGB(200, 0, 0)},
        {3, 10, 100, RGB(200, 0, 0)},
        // Fade: steps 1 to N - 1 only; with two steps one blend at weight 127.
        {4, 2, 50, RGB((200 * 127) >> 8, 0, (100 * 128) >> 8)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nType);
        theme.m_nAnimationSteps = c.nSteps;
        // Starts green, a colour in neither source, so a corner left undrawn cannot pass for a
        // finished frame.
        gditest::Canvas window(sz.cx, sz.cy, RGB(0, 255, 0));
        const uint64_t nStart = plat::Clock::NowMs();
        theme.AnimateFade(CDC::FromHandle(window.dc()), CDC::FromHandle(picture.dc()), CDC::FromHandle(background.dc()),
                          sz, c.nType);
        EXPECT_EQ(plat::Clock::NowMs() - nStart, c.nTime);
        // The fade ends on its last blend, not on the full picture: 200 * 127 >> 8 is 99 and 100 *
        // 128 >> 8 is 50, giving RGB(99, 0, 50).
        EXPECT_EQ(window.At(0, 0), c.clrEnd);
        EXPECT_EQ(window.At(sz.cx - 1, sz.cy - 1), c.clrEnd);
    }
}

TEST_F(PopupAnimation, ShowingAndClosingAreAnnouncedToTheSiteAndToAccessibility)
{
    std::vector<UINT> arrMessages;
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*)
    {
        if (message == WM_XTP_POPUPBARSHOWING || message == WM_XTP_POPUPBARCLOSED)
            arrMessages.push_back(message);
        return FALSE;
    };
    m_commandBars.GetCommandBarsOptions()->animationType = 5;
    plat::ClearWinEventRecords();
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    // Taken while the menu is open, so that the records can still be matched to this window after
    // it closes.
    const HWND hWndPopup = m_pPopupBar->GetSafeHwnd();
    m_menuBar.OnTrackLost();
    EXPECT_EQ(arrMessages, (std::vector<UINT>{WM_XTP_POPUPBARSHOWING, WM_XTP_POPUPBARCLOSED}));
    std::vector<DWORD> arrEvents;
    for (const plat::WinEventRecord& record : plat::WinEventRecords())
    {
        // Keeps events for the popup's menu object as a whole, dropping other windows and single
        // items. The event type is not filtered, so an extra event of another kind would fail the
        // comparison.
        if (record.hwnd == hWndPopup && record.idObject == OBJID_MENU && record.idChild == 0)
            arrEvents.push_back(record.event);
    }
    EXPECT_EQ(arrEvents, (std::vector<DWORD>{EVENT_SYSTEM_MENUPOPUPSTART, EVENT_SYSTEM_MENUPOPUPEND}));
}

} // namespace
