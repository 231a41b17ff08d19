// Popup bars: opened and closed through their popup control, placed on the monitor beside the
// control or at a point.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

#include "platform/display/DesktopMirror.h"
#include "platform/display/Display.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/ImageCompare.h"
#include "tests/support/platform/Pixels.h"

#include <filesystem>
#include <map>
#include <memory>

#include <set>
#include <vector>

using namespace cbtest;

namespace
{

// Fixture with a site, a menu bar and one popup. The creation reference on m_pPopupBar is held
// until TearDown, so the object outlives a control that lets go of it. m_pFile stays null until
// MakeMenu has run.
class PopupBars : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        m_pPopupBar = CXTPPopupBar::CreatePopupBar(nullptr);
    }
    void TearDown() override
    {
        // The windows go in the order menu bar, popup, site: the menu bar was created with the
        // site as its parent, so the site must be the last to be destroyed.
        m_menuBar.DestroyBar();
        m_pPopupBar->DestroyWindow();
        m_pPopupBar->InternalRelease();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
    }

    // A menu bar at the top of the site with one popup control "&File" (at x 10-50) whose popup holds
    // two buttons.
    void MakeMenu()
    {
        // The site window must exist before CreateEx below, which takes it as the parent. The
        // function returns void because gtest's fatal assertions need that.
        ASSERT_TRUE(m_site.CreateSite());
        m_menuBar.SetType(xtpBarTypeMenuBar);
        m_menuBar.SetPosition(xtpBarTop);
        m_menuBar.SetSite(&m_site);
        m_pFile = static_cast<CXTPControlPopup*>(m_menuBar.GetControls()->AddNew(xtpControlPopup, 100));
        m_pFile->SetCaption("&File");
        // The rectangle is set by hand instead of coming from a layout. The bar's window is placed
        // at the screen's origin, so these bar coordinates are also screen coordinates: mouse
        // tests can click at (20, 10), and a popup below the title starts at (10, 20).
        m_pFile->SetRect(CRect(10, 0, 50, 20));
        // The control keeps a reference of its own, besides the fixture's.
        m_pFile->SetCommandBar(m_pPopupBar);
        m_pPopupBar->GetControls()->AddNew(xtpControlButton, 101)->SetCaption("&New");
        m_pPopupBar->GetControls()->AddNew(xtpControlButton, 102)->SetCaption("&Open");
        ASSERT_TRUE(
            m_menuBar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 20), &m_site, 0));
    }

    CRecordingSite m_site;
    CXTPCommandBar m_menuBar;
    // Owned by the fixture through its reference count, hence a pointer released in TearDown and
    // not a member object.
    CXTPPopupBar* m_pPopupBar = nullptr;
    CXTPControlPopup* m_pFile = nullptr;
};

// The tracking mode tells the states apart: 2 while a popup is open, 1 while only the menu bar
// tracks. Closing by Escape steps back from 2 to 1, while losing the track ends both.
TEST_F(PopupBars, APopupControlOpensItsPopupBelowItselfAndEscapeHandsTrackingBack)
{
    // Placement is computed against the monitor, so its size is fixed before anything opens.
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeMenu();
    std::vector<UINT> arrClosed;
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*)
    {
        // The lParam carries the popup bar that closed, so only this popup's notifications are
        // counted.
        if (message == WM_XTP_POPUPBARCLOSED && lParam == (LPARAM)m_pPopupBar)
            arrClosed.push_back(message);
        return FALSE;
    };

    // The second argument opens the popup as the keyboard does, with its first item selected.
    ASSERT_TRUE(m_menuBar.SetPopuped(0, TRUE));
    EXPECT_EQ(m_menuBar.GetTrackingMode(), 2);
    EXPECT_TRUE(m_pFile->GetPopuped());
    ASSERT_TRUE(m_pPopupBar->IsVisible());
    EXPECT_TRUE(m_pPopupBar->IsTrackingMode());
    EXPECT_EQ(m_pPopupBar->GetSelectedIndex(), 0) << "opened from the keyboard: the first item";

    CRect rcPopup;
    m_pPopupBar->GetWindowRect(&rcPopup);
    EXPECT_EQ(rcPopup.TopLeft(), CPoint(10, 20)) << "below the title, left-aligned";
    EXPECT_EQ(m_pPopupBar->GetStyle(), 0x86000100u | WS_VISIBLE);
    EXPECT_EQ(m_pPopupBar->GetExStyle() & WS_EX_TOOLWINDOW, (DWORD)WS_EX_TOOLWINDOW);
    // A click inside the popup must not take the activation from the frame that owns the menu.
    EXPECT_EQ(m_pPopupBar->SendMessage(WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);

    // The key goes straight to the hook handler and not through the message queue; 1 means the
    // popup has used it up.
    EXPECT_EQ(m_pPopupBar->OnHookKeyDown(VK_ESCAPE, 0), 1);
    EXPECT_EQ(m_pPopupBar->GetSafeHwnd(), nullptr) << "the window goes with the tracking";
    EXPECT_FALSE(m_pFile->GetPopuped());
    EXPECT_EQ(m_menuBar.GetPopupedIndex(), -1);
    EXPECT_EQ(m_menuBar.GetTrackingMode(), 1) << "the menu bar keeps tracking";
    // Checked before the popup opens again, because the second closing below would notify the site
    // once more.
    EXPECT_EQ(arrClosed.size(), 1u);

    // The bar object stays with its control: it opens again, and a click elsewhere ends it all.
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    EXPECT_TRUE(m_pPopupBar->IsVisible());
    // This goes through the mouse manager, which reaches the tracking menu bar, and the menu bar
    // closes its popup in turn.
    XTPMouseManager()->SendTrackLost();
    EXPECT_FALSE(m_menuBar.IsTrackingMode());
    EXPECT_EQ(m_pPopupBar->GetSafeHwnd(), nullptr);
}

// The open popup and the menu bar, each printed whole (WM_PRINT with its frame and
// children), show what their windows show; the popup also with an item hot.
TEST_F(PopupBars, OpenThePopupAndTheMenuBarPrintAsShown)
{
    BOOL bShadow = TRUE;
    ::SystemParametersInfo(SPI_SETDROPSHADOW, 0, &bShadow, 0);
    // The shadow setting above comes first, so that the popup opens under it.
    MakeMenu();
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    // The windows paint during the pump. Without it the comparison would look at windows whose
    // drawing is still pending.
    plat::PumpMessages();
    // -1 stands for the popup as it opened, with nothing selected; 1 is the second item, "&Open".
    // The plain pass has to come first because the selection is not taken back.
    for (int nHot : {-1, 1})
    {
        if (nHot >= 0)
        {
            m_pPopupBar->SetSelected(nHot);
            plat::PumpMessages();
        }
        // Both windows are compared in each pass, since the menu bar also draws its title
        // differently while the popup is open.
        for (HWND hWnd : {m_pPopupBar->GetSafeHwnd(), m_menuBar.GetSafeHwnd()})
        {
            const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(hWnd);
            EXPECT_EQ(diff.count, 0) << nHot << "\n" << diff.Describe();
        }
    }
    XTPMouseManager()->SendTrackLost();
}

// What the desktop back end shows: the mirror's windows, each painted with the patches it sent,
// laid bottom to top on the desktop colour.
class MirroredScreen
{
public:
    // Takes what has changed since the last call and lays it over what is already held. The
    // patches cover only repainted areas, so one object must see every batch in order; a new
    // object would lack the pixels that have not changed since.
    void Take(plat::display::DesktopMirror& mirror)
    {
        plat::display::MirrorChanges changes = mirror.TakeChanges();
        // The list is present only when it has changed; otherwise the previous list stays in
        // force.
        if (changes.windows)
            m_windows = *changes.windows;
        // A window's image starts with its first patch and is kept after the window has gone. That
        // does no harm to the result, because At reads only the images of windows in the current
        // list.
        for (const plat::display::Patch& patch : changes.patches)
        {
            Image& image = m_images[patch.hwnd];
            // The patch is stored row by row without padding, so its width is the stride. With an
            // area from (10, 5) to (14, 8), the pixel at (12, 6) is at (6 - 5) * 4 + (12 - 10) =
            // 6. The mask drops the top byte, so that only the colour takes part in comparisons.
            const int cx = patch.area.right - patch.area.left;
            for (int y = patch.area.top; y < patch.area.bottom; ++y)
                for (int x = patch.area.left; x < patch.area.right; ++x)
                    image[{x, y}] = patch.pixels[size_t(y - patch.area.top) * cx + (x - patch.area.left)] & 0xFFFFFF;
        }
    }
    // The pixel at a screen point.
    uint32_t At(int x, int y) const
    {
        // The first window that has a pixel at the point wins, so the list has to run from the
        // topmost window down. Right and bottom edges are exclusive. A window with no pixel
        // recorded at the point is passed over, and the search goes on with the windows below it.
        for (const plat::display::MirroredWindow& w : m_windows)
            if (x >= w.rect.left && x < w.rect.right && y >= w.rect.top && y < w.rect.bottom)
                if (auto image = m_images.find(w.hwnd); image != m_images.end())
                    if (auto p = image->second.find({x - w.rect.left, y - w.rect.top}); p != image->second.end())
                        return p->second;
        // A COLORREF keeps red in its lowest byte, while the patches keep it in the highest of the
        // three. The channels are swapped so that both kinds of result compare equal: pure red,
        // 0x0000FF here, becomes 0xFF0000.
        const COLORREF desktop = ::GetSysColor(COLOR_DESKTOP);
        return uint32_t(GetRValue(desktop)) << 16 | uint32_t(GetGValue(desktop)) << 8 | GetBValue(desktop);
    }
    size_t WindowCount() const { return m_windows.size(); }

private:
    using Image = std::map<std::pair<int, int>, uint32_t>;
    // The windows of the latest list, topmost first, with their rectangles in screen coordinates.
    std::vector<plat::display::MirroredWindow> m_windows;
    // For each window the pixels received so far, keyed by their position inside the window, so a
    // window that only moves needs no new pixels.
    std::map<HWND, Image> m_images;
};

// A popup opened with its shadow and closed again leaves the screen as it was: the screenshot
// matches the reference before and after, and the desktop mirror shows the same pixels.
TEST_F(PopupBars, AfterAPopupOpensAndClosesTheScreenshotAndTheDesktopMirrorShowTheScreenAsBefore)
{
    // A small monitor keeps the loops over the whole screen short: 320 by 200 is 64,000 points.
    tktest::SetMonitors({{CRect(0, 0, 320, 200), CRect(0, 0, 320, 200)}});
    BOOL bShadow = TRUE;
    ::SystemParametersInfo(SPI_SETDROPSHADOW, 0, &bShadow, 0);
    // The callback does nothing because the test fetches the changes itself, after each pump.
    auto mirror = std::make_shared<plat::display::DesktopMirror>([] {});
    // Installed before the first window is created, so that the mirror hears of each window from
    // its beginning.
    plat::display::SetBackend(mirror);
    MakeMenu();
    plat::PumpMessages();
    // The same object is used for all three stages, because each Take brings only the differences.
    MirroredScreen mirrored;
    mirrored.Take(*mirror);
    // All three screenshots use this one file. Each is loaded back as a bitmap before the next
    // overwrites it.
    const std::string path =
        (std::filesystem::path(VEX_BINARY_DIR) / "test-output" / "popup_open_close_screen.png").string();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Returns a bitmap that the caller has to delete; the three are freed at the end of the test.
    auto screenshot = [&]
    {
        EXPECT_TRUE(plat::SaveScreenPng(path));
        return plat::LoadPngForTests(path);
    };
    HBITMAP hBefore = screenshot();
    EXPECT_TRUE(vextest::CompareWithReference(hBefore, "tests/toolkit/commandbars/fixtures/popup_open_close.png", 0));
    // Kept row by row, so the point (5, 2) is at 2 * 320 + 5 = 645. The comparison after closing
    // uses the same index.
    std::vector<uint32_t> before;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            before.push_back(mirrored.At(x, y));

    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    plat::PumpMessages();
    mirrored.Take(*mirror);
    // A lower bound, because the shadows may take more than one window.
    EXPECT_GE(mirrored.WindowCount(), 4u) << "the site, the menu bar, the popup and its shadows";
    HBITMAP hOpen = screenshot();
    // The reference must not match while the popup is open. This shows that the comparison notices
    // the popup, without which the matches before and after would prove little.
    EXPECT_FALSE(vextest::CompareWithReference(hOpen, "tests/toolkit/commandbars/fixtures/popup_open_close.png",
                                               vextest::CompareOptions{0, false, {}}))
        << "the open popup shows";

    XTPMouseManager()->SendTrackLost();
    plat::PumpMessages();
    mirrored.Take(*mirror);
    HBITMAP hAfter = screenshot();
    EXPECT_TRUE(vextest::CompareWithReference(hAfter, "tests/toolkit/commandbars/fixtures/popup_open_close.png", 0));
    // Adding the result of each comparison, 0 or 1, counts the differing pixels, so a failure
    // tells how much of the screen has changed.
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            differing += mirrored.At(x, y) != before[size_t(y) * 320 + x];
    EXPECT_EQ(differing, 0) << "the desktop mirror shows the screen as before";
    // Removed before the fixture destroys its windows, so that neither the teardown nor later
    // tests go on reporting to this mirror.
    plat::display::SetBackend(nullptr);
    for (HBITMAP h : {hBefore, hOpen, hAfter})
        ::DeleteObject(h);
}

// Selecting a title has two effects depending on the state: with a popup open it switches popups,
// without one it only marks the title.
TEST_F(PopupBars, WhileAPopupIsOpenSelectingAnotherTitleMovesThePopupToIt)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeMenu();
    CXTPPopupBar* pEditBar = CXTPPopupBar::CreatePopupBar(nullptr);
    pEditBar->GetControls()->AddNew(xtpControlButton, 201)->SetCaption("&Undo");
    auto* pEdit = static_cast<CXTPControlPopup*>(m_menuBar.GetControls()->AddNew(xtpControlPopup, 200));
    pEdit->SetCaption("&Edit");
    // Directly right of "&File", which ends at x 50. Added second, so its index in the menu bar is
    // 1.
    pEdit->SetRect(CRect(50, 0, 90, 20));
    pEdit->SetCommandBar(pEditBar);
    // The control holds its own reference by now. Giving up the one from creation leaves it as the
    // keeper, and the bar can still be used below.
    pEditBar->InternalRelease();

    // From the keyboard: the popup opens through the bar, its first item selected.
    ASSERT_TRUE(m_menuBar.SetTrackingMode(1, FALSE, TRUE));
    // Asked of the control itself, yet the menu bar's popup index follows, which is what the
    // switching below relies on.
    m_pFile->OnKeyboardActivate();
    EXPECT_EQ(m_menuBar.GetPopupedIndex(), 0);
    EXPECT_EQ(m_pPopupBar->GetSelectedIndex(), 0);

    // Selected while the bar tracks with a popup open: the new title opens, the old one closes.
    m_menuBar.SetSelected(1, FALSE);
    EXPECT_EQ(m_menuBar.GetPopupedIndex(), 1);
    EXPECT_TRUE(pEdit->GetPopuped());
    EXPECT_TRUE(pEditBar->IsVisible());
    EXPECT_FALSE(m_pFile->GetPopuped());
    EXPECT_EQ(m_pPopupBar->GetSafeHwnd(), nullptr);
    // Still 2: switching from one popup to the other does not leave the menu bar in the state of
    // tracking without a popup.
    EXPECT_EQ(m_menuBar.GetTrackingMode(), 2);

    // Tracking without an open popup: selecting a title only selects it.
    m_menuBar.SetPopuped(-1);
    m_menuBar.SetTrackingMode(1);
    m_menuBar.SetSelected(0, FALSE);
    EXPECT_EQ(m_menuBar.GetPopupedIndex(), -1);
    EXPECT_FALSE(m_pFile->GetPopuped());
    m_menuBar.OnTrackLost();
}

// A real click, sent through the input queue, opens the popup without a selection. Once the popup
// bar is taken away, the same control sends its command.
TEST_F(PopupBars, AClickOnTheTitleOpensThePopupAndAControlWithoutOneIsAButton)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeMenu();
    // Within the title, which spans x 10 to 50 and y 0 to 20.
    plat::input::Click(20, 10);
    plat::PumpMessages();
    EXPECT_TRUE(m_pFile->GetPopuped());
    EXPECT_TRUE(m_pPopupBar->IsVisible());
    EXPECT_EQ(m_pPopupBar->GetSelectedIndex(), -1) << "opened by the mouse: nothing selected";
    m_menuBar.OnTrackLost();
    EXPECT_EQ(m_pPopupBar->GetSafeHwnd(), nullptr);

    // Without a popup bar the control executes as a button does from the keyboard.
    m_pFile->SetCommandBar(nullptr);
    m_pFile->OnKeyboardActivate();
    EXPECT_FALSE(m_pFile->GetPopuped());
    // Fatal on an empty log, because back() on an empty vector is undefined. The 100 expected
    // below is the control's own id.
    ASSERT_FALSE(m_site.m_log.empty());
    EXPECT_EQ(m_site.m_log.back(), "command 100");
}

// A control may own a real child window inside the popup. Windows destroys children together with
// their parent, so closing has to move such a window elsewhere before the popup's window goes.
TEST_F(PopupBars, ClosingHandsChildWindowsBackToTheSite)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeMenu();
    m_site.SetActiveWindow();
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    // It keeps its caption active with its frame's.
    EXPECT_EQ(m_pPopupBar->SendMessage(WM_FLOATSTATUS, FS_SYNCACTIVE), TRUE);

    // An edit window of one of its controls.
    HWND hWndEdit = ::CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 10, m_pPopupBar->GetSafeHwnd(),
                                     NULL, NULL, NULL);
    ASSERT_NE(hWndEdit, nullptr);
    // Ends the tracking while the edit window is still a child of the popup. Its survival shows
    // that it was given a new parent before the popup's window was destroyed.
    m_menuBar.OnTrackLost();
    ASSERT_TRUE(::IsWindow(hWndEdit)) << "not destroyed with the popup";
    EXPECT_EQ(::GetParent(hWndEdit), m_site.GetSafeHwnd());
    // Hidden as well as moved, or it would show up in the site's client area. The test destroys it
    // itself, as nothing in the popup refers to it here.
    EXPECT_FALSE(::IsWindowVisible(hWndEdit));
    ::DestroyWindow(hWndEdit);
}

// Records how the window manager is asked to place the popup.
class CPlacementSpy : public CXTPPopupBar
{
public:
    // The two members that decide the z-order. They are copied because the WINDOWPOS is valid only
    // while its message is being handled.
    struct Move
    {
        HWND hWndAfter;
        UINT nFlags;
    };
    // In the order of the requests, so the first entry after opening is the one that showed the
    // popup.
    std::vector<Move> m_arrMoves;
    // The wParam of each WM_FLOATSTATUS received, again in order.
    std::vector<WPARAM> m_arrFloatStatus;

protected:
    // Records before passing the message on, so the entries hold what was asked for, before the
    // base class can change it. Each message still reaches the base class, and the popup behaves
    // as an ordinary one.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Sent by Windows before a SetWindowPos takes effect, so both the target position in the
        // order and the flags can still be seen here.
        if (message == WM_WINDOWPOSCHANGING)
        {
            const auto* pPos = reinterpret_cast<const WINDOWPOS*>(lParam);
            m_arrMoves.push_back({pPos->hwndInsertAfter, pPos->flags});
        }
        if (message == WM_FLOATSTATUS)
            m_arrFloatStatus.push_back(wParam);
        return CXTPPopupBar::WindowProc(message, wParam, lParam);
    }
};

// Opening puts the popup among the topmost windows without activating it; each later move must
// leave the z-order alone.
TEST_F(PopupBars, ThePopupShowsTopmostWithoutActivationAndLaterMovesKeepItsPlace)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeMenu();
    m_site.SetActiveWindow();
    // Begins with one reference that belongs to the test, released on the last line. The control
    // takes a second one when it is given the bar.
    auto* pSpy = new CPlacementSpy;
    pSpy->GetControls()->AddNew(xtpControlButton, 101)->SetCaption("&New");
    m_pFile->SetCommandBar(pSpy);
    // The mask includes SWP_NOZORDER although the opening must not have it: with that flag Windows
    // ignores the insert-after window, and HWND_TOPMOST would have no effect. The expected value
    // below leaves it out for that reason.
    const UINT kOrderFlags = SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER;

    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    ASSERT_FALSE(pSpy->m_arrMoves.empty());
    EXPECT_EQ(pSpy->m_arrMoves.front().hWndAfter, HWND_TOPMOST);
    EXPECT_EQ(pSpy->m_arrMoves.front().nFlags & kOrderFlags,
              (UINT)(SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOOWNERZORDER));
    EXPECT_TRUE(pSpy->GetExStyle() & WS_EX_TOPMOST);
    EXPECT_TRUE(pSpy->IsWindowVisible());
    EXPECT_EQ(::GetActiveWindow(), m_site.GetSafeHwnd()) << "the frame stays active";

    // Grown while open: moved where it stands in the order.
    pSpy->m_arrMoves.clear();
    pSpy->GetControls()->AddNew(xtpControlButton, 102)->SetCaption("&Open");
    pSpy->OnRecalcLayout();
    // Together with the layout call before it this has to give at least two moves, so the loop
    // cannot pass on an empty list.
    pSpy->UpdatePosition(CSize(90, 90));
    ASSERT_GE(pSpy->m_arrMoves.size(), 2u);
    for (const CPlacementSpy::Move& move : pSpy->m_arrMoves)
        EXPECT_EQ(move.nFlags & (SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER),
                  (UINT)(SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOZORDER));
    CRect rc;
    pSpy->GetWindowRect(&rc);
    EXPECT_EQ(rc.Size(), CSize(90, 90));
    // Closed while the test still holds its reference; only then is the reference given up.
    m_menuBar.OnTrackLost();
    pSpy->InternalRelease();
}

// The popup is never the active window, so its caption has to be told by WM_FLOATSTATUS which look
// to take. The first such message after opening must agree with the state of the frame.
TEST_F(PopupBars, ThePopupsCaptionLooksActiveExactlyWhenItsFrameIsAndNeverTakesActivation)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeMenu();
    auto* pSpy = new CPlacementSpy;
    pSpy->GetControls()->AddNew(xtpControlButton, 101);
    m_pFile->SetCommandBar(pSpy);
    // A second top-level window of the test, apart from the site, that can hold the activation
    // while the frame is inactive.
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(500, 500, 520, 520), nullptr, 0));
    for (const BOOL bFrameActive : {TRUE, FALSE})
    {
        SCOPED_TRACE(bFrameActive);
        ::SetForegroundWindow(bFrameActive ? m_site.GetSafeHwnd() : other.GetSafeHwnd());
        // Cleared after the switch of the foreground window and before the opening, so the first
        // entry comes from the opening itself.
        pSpy->m_arrFloatStatus.clear();
        ASSERT_TRUE(m_menuBar.SetPopuped(0));
        ASSERT_FALSE(pSpy->m_arrFloatStatus.empty());
        EXPECT_EQ(pSpy->m_arrFloatStatus.front(), (WPARAM)(bFrameActive ? FS_ACTIVATE : FS_DEACTIVATE));
        // TRUE asks for an active caption and is turned down; FALSE asks for an inactive one and
        // is let through.
        EXPECT_FALSE(pSpy->SendMessage(WM_NCACTIVATE, TRUE)) << "activation refused";
        EXPECT_TRUE(pSpy->SendMessage(WM_NCACTIVATE, FALSE));
        m_menuBar.OnTrackLost();
    }
    // Destroyed explicitly, before the CWnd object leaves its scope.
    other.DestroyWindow();
    pSpy->InternalRelease();
}

TEST_F(PopupBars, APointIsInsideTheBarWithinItsWindowAndRegion)
{
    ASSERT_TRUE(m_site.CreateSite());
    // Screen coordinates, like the points tested below.
    ASSERT_TRUE(CreateBarWindow(m_menuBar, CRect(100, 100, 200, 150)));
    EXPECT_TRUE(m_menuBar.IsPointInsideBar(CPoint(101, 101)));
    EXPECT_FALSE(m_menuBar.IsPointInsideBar(CPoint(99, 101)));
    ::SetWindowRgn(m_menuBar.GetSafeHwnd(), ::CreateRectRgn(10, 10, 100, 50), FALSE);
    // A window region is relative to the window's corner, so (10, 10)-(100, 50) covers (110,
    // 110)-(200, 150) on the screen. The point (101, 101) is still in the window's rectangle but
    // outside the region, while (115, 115) lies in both. The system owns the region once it is
    // set, so the test does not delete it.
    EXPECT_FALSE(m_menuBar.IsPointInsideBar(CPoint(101, 101))) << "outside the region";
    EXPECT_TRUE(m_menuBar.IsPointInsideBar(CPoint(115, 115)));
    EXPECT_EQ(m_menuBar.IsPointInside(CPoint(115, 115)), 1);
}

// A popup bar whose anchor the test sets.
class CPlacedPopup : public CXTPPopupBar
{
public:
    // Sets the two protected members that the placement starts from. CalcPopupPosition can change
    // the flags, so they have to be set again before a new calculation.
    void Set(CRect rcExclude, DWORD dwFlags)
    {
        m_rcExclude = rcExclude;
        m_popupFlags = dwFlags;
    }
};

// One placement: the monitor, the anchor, the wanted point and size, and the rectangle and flags
// that must come out.
struct PlaceCase
{
    const char* name;
    // The whole monitor and, in the next member, the part of it left free by task bars. They are
    // equal in the cases without one.
    CRect rcMonitor;
    CRect rcWork;
    // The rectangle of the control, which the popup must not cover; empty for a popup opened at a
    // point.
    CRect rcExclude;
    // In these cases bit 2 places the popup below or above the control, and without it the popup
    // goes beside the control. Bit 1 makes it extend to the left: 1 opens on the control's left,
    // and 3 opens below with the right edges in line.
    DWORD dwFlags;
    // The corner the popup grows from. Where it extends to the left this is its right edge: with x
    // 340 and a width of 100 it starts at 240.
    CPoint pt;
    CSize sz;
    CRect rcExpected;
    // A turn to the other side changes bit 1, so that it tells the side really used. A flip from
    // below to above leaves the flags as they were.
    DWORD dwFlagsAfter;
};

// Calls the placement directly, without opening a window, so each case depends only on its own
// rectangles and flags.
TEST_F(PopupBars, CalcPopupPositionKeepsThePopupOnTheMonitorsWorkArea)
{
    const CRect rcPrimary(0, 0, 800, 600);
    // The middle of this monitor is at 900, so a point at 850 is in its upper half, although it
    // lies far below the primary monitor. The bottom limit is 1200 - 5 = 1195, and a height of 400
    // puts the top at 795.
    const CRect rcBelow(0, 600, 800, 1200);
    // The middle is at 320 and not at 300, so a point at 300 still counts as the upper half. With
    // a height of 300 the popup runs from 295 to 595.
    const CRect rcTaskBarTop(0, 40, 800, 600);
    // Downward the limit is the work bottom less 5; sideways it is the edge itself. A drop-down of
    // height 100 at y 580 would end at 680, so it goes above its control, from 460 to 560. A
    // sub-menu of width 100 at x 790 would end at 890, so it ends at the control's left edge, 700.
    // A drop-down of height 500 that fits neither side of a control at 400-420 takes the larger
    // one and is cut to 40-400.
    const PlaceCase cases[] = {
        {"point popup that fits", rcPrimary, rcPrimary, CRect(), 0, {100, 100}, {50, 80}, {100, 100, 150, 180}, 0},
        {"context menu in the lower half opens upward",
         rcPrimary,
         rcPrimary,
         CRect(),
         0,
         {100, 560},
         {50, 100},
         {100, 460, 150, 560},
         0},
        {"context menu in the upper half ends at the work bottom less 5",
         rcPrimary,
         rcPrimary,
         CRect(),
         0,
         {100, 250},
         {50, 400},
         {100, 195, 150, 595},
         0},
        {"upper half of a monitor below the primary",
         rcBelow,
         rcBelow,
         CRect(),
         0,
         {100, 850},
         {50, 400},
         {100, 795, 150, 1195},
         0},
        {"upper half under a task bar at the top",
         rcTaskBarTop,
         rcTaskBarTop,
         CRect(),
         0,
         {100, 300},
         {50, 300},
         {100, 295, 150, 595},
         0},
        {"below the control",
         rcPrimary,
         rcPrimary,
         {100, 100, 140, 120},
         2,
         {100, 120},
         {50, 80},
         {100, 120, 150, 200},
         2},
        {"below the control, its right edge on the control's",
         rcPrimary,
         rcPrimary,
         {300, 100, 340, 120},
         3,
         {340, 120},
         {100, 50},
         {240, 120, 340, 170},
         3},
        {"flips above the control",
         rcPrimary,
         rcPrimary,
         {100, 560, 140, 580},
         2,
         {100, 580},
         {50, 100},
         {100, 460, 150, 560},
         2},
        {"a sub-menu too wide for the right side opens to the left",
         rcPrimary,
         rcPrimary,
         {700, 100, 790, 120},
         0,
         {790, 100},
         {100, 50},
         {600, 100, 700, 150},
         1},
        {"opening to the left",
         rcPrimary,
         rcPrimary,
         {300, 100, 390, 120},
         1,
         {390, 100},
         {100, 50},
         {200, 100, 300, 150},
         1},
        {"over the task bar the monitor is the work area",
         rcPrimary,
         CRect(0, 0, 800, 560),
         CRect(),
         0,
         {100, 570},
         {50, 20},
         {100, 570, 150, 590},
         0},
        // A task bar on each side: the popup keeps to the work area, which the monitor is larger than.
        {"task bar at the bottom: a context menu ends above it",
         rcPrimary,
         CRect(0, 0, 800, 560),
         CRect(),
         0,
         {100, 200},
         {50, 380},
         {100, 175, 150, 555},
         0},
        {"task bar at the bottom: a drop-down flips above its control",
         rcPrimary,
         CRect(0, 0, 800, 560),
         {100, 500, 140, 520},
         2,
         {100, 520},
         {50, 60},
         {100, 440, 150, 500},
         2},
        {"task bar at the top: a drop-down too tall for either side starts below it",
         rcPrimary,
         CRect(0, 40, 800, 600),
         {100, 400, 140, 420},
         2,
         {100, 420},
         {50, 500},
         {100, 40, 150, 400},
         2},
        {"task bar on the left: a sub-menu opening left turns right",
         rcPrimary,
         CRect(60, 0, 800, 600),
         {100, 100, 190, 120},
         1,
         {190, 100},
         {100, 50},
         {190, 100, 290, 150},
         0},
        {"task bar on the right: a sub-menu opening right turns left",
         rcPrimary,
         CRect(0, 0, 740, 600),
         {600, 100, 690, 120},
         0,
         {690, 100},
         {100, 50},
         {500, 100, 600, 150},
         1},
        {"task bar on the right: a context menu ends beside it",
         rcPrimary,
         CRect(0, 0, 740, 600),
         CRect(),
         0,
         {720, 100},
         {50, 50},
         {690, 100, 740, 150},
         0},
    };
    for (const PlaceCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set before the calculation, which looks the monitor up again for each case.
        tktest::SetMonitors({{c.rcMonitor, c.rcWork}});
        // A new popup for each case, so that no flag turned over in one case is carried into the
        // next. It never gets a window.
        CPlacedPopup popup;
        popup.Set(c.rcExclude, c.dwFlags);
        EXPECT_EQ(popup.CalcPopupPosition(c.pt, c.sz), c.rcExpected);
        // Read after CalcPopupPosition, since that call is what updates the flags.
        EXPECT_EQ(popup.GetPopupFlags(), c.dwFlagsAfter);
    }
}

// When the height fits on neither side, the popup takes the side with more room, is cut to that
// room, and scrolls.
TEST_F(PopupBars, APopupThatFitsNeitherBelowNorAboveScrollsTowardTheLargerSide)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    CPlacedPopup popup;
    popup.SetFixedSize(FALSE);
    // Title in the upper part: below it, cut at the work bottom.
    popup.Set(CRect(100, 200, 140, 220), 2);
    // There are 595 - 220 = 375 pixels below the title and 200 above it, so the popup opens below
    // and its 500 pixels are cut to 375.
    EXPECT_EQ(popup.CalcPopupPosition(CPoint(100, 220), CSize(50, 500)), CRect(100, 220, 150, 595));
    EXPECT_TRUE(popup.IsScrolling());
    // Title in the lower part: above it, from the work top.
    popup.Set(CRect(100, 400, 140, 420), 2);
    // Here there are 400 pixels above the title and 595 - 420 = 175 below it. It opens upward,
    // from the monitor's top to the title's upper edge.
    EXPECT_EQ(popup.CalcPopupPosition(CPoint(100, 420), CSize(50, 500)), CRect(100, 0, 150, 400));
    EXPECT_TRUE(popup.IsScrolling());
}

// Adds a manager to the fixture, whose options decide which items hide, whether popups are laid
// out again, and which shortcut texts show.
class PopupLayout : public PopupBars
{
protected:
    void SetUp() override
    {
        PopupBars::SetUp();
        // With a virtual clock, time moves only through RunFor, so the tests can check the moment
        // just before a timer is due and the moment it fires.
        plat::Clock::UseVirtual();
        // This setting is shared by all managers and outlives a test, so it is cleared here and
        // again in TearDown. A popup that expanded in one test would otherwise make those of the
        // next open expanded.
        CXTPCommandBars::SetMenusExpanded(FALSE);
        m_commandBars.GetCommandBarsOptions()->bAlwaysShowFullMenus = FALSE;
    }
    void TearDown() override
    {
        CXTPCommandBars::SetMenusExpanded(FALSE);
        PopupBars::TearDown();
    }
    // The menu, managed, its popup holding nItems buttons (ids from 101).
    void MakeManagedMenu(int nItems)
    {
        // The order matters: MakeMenu creates the site window, the manager then gets the site, and
        // the menu bar joins the manager last. The two items from MakeMenu are removed, so that
        // the ids run without a gap: the control at index i has the id 101 + i.
        MakeMenu();
        m_commandBars.SetSite(&m_site);
        m_menuBar.SetCommandBars(&m_commandBars);
        m_pPopupBar->GetControls()->RemoveAll();
        for (int i = 0; i < nItems; ++i)
            m_pPopupBar->GetControls()->AddNew(xtpControlButton, 101 + i);
    }
    // The ids of the visible controls in bar order. The expand button is a control of the popup
    // too and appears as 9150 when it is shown.
    std::vector<int> ShownIds() const
    {
        std::vector<int> ids;
        for (int i = 0; i < m_pPopupBar->GetControlCount(); ++i)
        {
            if (m_pPopupBar->GetControl(i)->IsVisible())
                ids.push_back(m_pPopupBar->GetControl(i)->GetID());
        }
        return ids;
    }
    CXTPCommandBars m_commandBars;
};

// Covers the ways from a collapsed popup to an expanded one: resting on the expand button, DOWN on
// that button, and CTRL with DOWN from any item.
TEST_F(PopupLayout, RarelyUsedItemsHideBehindTheExpandButtonUntilThePopupExpands)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeManagedMenu(3);
    CXTPCommandBarsOptions* pOptions = m_commandBars.GetCommandBarsOptions();
    pOptions->SetCommandRarelyUsed(102);
    pOptions->SetCommandRarelyUsed(103);

    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    EXPECT_TRUE(m_pPopupBar->HasHiddenItems());
    EXPECT_EQ(ShownIds(), (std::vector<int>{101, 9150}));
    // Measured while two items are hidden, to compare with the height after expanding.
    CRect rcSmall;
    m_pPopupBar->GetWindowRect(&rcSmall);

    // Resting on the expand button for 900 ms expands the popup in place.
    const int nExpand = m_pPopupBar->GetExpandButton()->GetIndex();
    m_pPopupBar->SetSelected(nExpand, FALSE);
    // One millisecond short of the delay, then the last one: the pair fixes the delay at exactly
    // 900 ms.
    plat::RunFor(899);
    EXPECT_TRUE(m_pPopupBar->HasHiddenItems());
    plat::RunFor(1);
    EXPECT_FALSE(m_pPopupBar->HasHiddenItems());
    EXPECT_EQ(ShownIds(), (std::vector<int>{101, 102, 103}));
    CRect rcLarge;
    m_pPopupBar->GetWindowRect(&rcLarge);
    EXPECT_GT(rcLarge.Height(), rcSmall.Height());
    EXPECT_TRUE(CXTPCommandBars::IsMenusExpanded()) << "later popups of the thread open expanded";

    // The popup is closed and opened again to show that the expanded state comes from the shared
    // setting and not from the window, which is new.
    m_menuBar.OnTrackLost();
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    EXPECT_EQ(ShownIds(), (std::vector<int>{101, 102, 103}));
    m_menuBar.OnTrackLost();

    // DOWN past the last kept item expands a collapsed popup as well.
    CXTPCommandBars::SetMenusExpanded(FALSE);
    ASSERT_TRUE(m_menuBar.SetPopuped(0, TRUE));
    ASSERT_TRUE(m_pPopupBar->HasHiddenItems());
    // Puts the selection on the last visible control, so that the next DOWN would have to wrap. At
    // that point it expands the popup instead.
    m_pPopupBar->SetSelected(m_pPopupBar->GetExpandButton()->GetIndex(), 2);
    EXPECT_EQ(m_pPopupBar->OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_FALSE(m_pPopupBar->HasHiddenItems());
    m_menuBar.OnTrackLost();

    // CTRL with DOWN expands from any item; DOWN alone moves on while it does not wrap.
    CXTPCommandBars::SetMenusExpanded(FALSE);
    // Now only 103 is rarely used. That leaves a second ordinary item, so DOWN from the first has
    // somewhere to go without wrapping.
    pOptions->SetCommandUsed(102);
    ASSERT_TRUE(m_menuBar.SetPopuped(0, TRUE));
    ASSERT_EQ(ShownIds(), (std::vector<int>{101, 102, 9150}));
    m_pPopupBar->SetSelected(0, 2);
    EXPECT_EQ(m_pPopupBar->OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_TRUE(m_pPopupBar->HasHiddenItems());
    EXPECT_EQ(m_pPopupBar->GetSelectedIndex(), 1);
    // Back to the first item, so the next DOWN differs from the last one only by the CTRL key.
    m_pPopupBar->SetSelected(0, 2);
    plat::input::KeyDown(VK_CONTROL);
    // The key goes through the input queue, so it counts as held only once the queue has been
    // pumped. The same holds for its release, which keeps CTRL from staying down for later tests.
    plat::PumpMessages();
    EXPECT_EQ(m_pPopupBar->OnHookKeyDown(VK_DOWN, 0), 1);
    plat::input::KeyUp(VK_CONTROL);
    plat::PumpMessages();
    EXPECT_FALSE(m_pPopupBar->HasHiddenItems());
}

// The double click reaches the control directly. With no default item in the popup there is
// nothing to execute, so it both opens and expands.
TEST_F(PopupLayout, ADoubleClickOnTheTitleOfAPopupWithoutADefaultItemExpandsIt)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeManagedMenu(3);
    m_commandBars.GetCommandBarsOptions()->SetCommandRarelyUsed(102);
    m_commandBars.GetCommandBarsOptions()->SetCommandRarelyUsed(103);
    // Closed: the double click opens it as a press would, then expands it.
    ASSERT_TRUE(m_pFile->OnLButtonDblClk(CPoint(20, 10)));
    EXPECT_TRUE(m_pFile->GetPopuped());
    EXPECT_FALSE(m_pPopupBar->HasHiddenItems());
    EXPECT_EQ(ShownIds(), (std::vector<int>{101, 102, 103}));
    // rfind with position 0 matches only at the start of the text, so this accepts an empty log or
    // a last entry that is not a command.
    EXPECT_TRUE(m_site.m_log.empty() || m_site.m_log.back().rfind("command", 0) != 0) << "nothing executes";
    m_menuBar.OnTrackLost();
}

// Only the layout is calculated, no window is created. The popup tool bar ignores rarely used
// commands and puts its controls edge to edge in one row.
TEST_F(PopupLayout, APopupToolBarLaysItsControlsOutAsAToolBarRowWithinItsOwnBorders)
{
    CXTPPopupToolBar* pBar = new CXTPPopupToolBar;
    pBar->SetCommandBars(&m_commandBars);
    // In a popup menu this would hide the item; here all three controls have to stay visible.
    m_commandBars.GetCommandBarsOptions()->SetCommandRarelyUsed(102);
    for (int i = 0; i < 3; ++i)
        pBar->GetControls()->AddNew(xtpControlButton, 101 + i)->SetCaption("Item");
    ASSERT_EQ(pBar->GetType(), xtpBarTypeNormal);
    ASSERT_EQ(pBar->GetPosition(), xtpBarPopup);

    // Each rectangle holds four border widths, not a position. In the last one all four differ, so
    // a mix-up of two sides would show.
    for (const CRect& rcBorders : {CRect(2, 4, 2, 4), CRect(0, 0, 0, 0), CRect(5, 1, 7, 3)})
    {
        pBar->SetBorders(rcBorders);
        // The controls get their rectangles from this call, so it has to come before they are
        // read.
        const CSize sz = pBar->CalcDynamicLayout(0, 0);
        ASSERT_EQ(pBar->GetControlCount(), 3) << "no expand button, nothing hidden";
        CRect rcPrevious;
        for (int i = 0; i < 3; ++i)
        {
            const CRect rc = pBar->GetControl(i)->GetRect();
            EXPECT_TRUE(pBar->GetControl(i)->IsVisible()) << i;
            EXPECT_EQ(rc.top, rcBorders.top) << "one row: " << i;
            // The first control starts at the left border, and each further one starts where its
            // neighbour ends.
            EXPECT_EQ(rc.left, i == 0 ? rcBorders.left : rcPrevious.right) << i;
            rcPrevious = rc;
        }
        // The row already includes the left and top borders, so only the right and bottom ones are
        // added: with (5, 1, 7, 3), 7 to the width and 3 to the height.
        EXPECT_EQ(sz, CSize(rcPrevious.right + rcBorders.right, rcPrevious.bottom + rcBorders.bottom));
        EXPECT_EQ(pBar->CalcDynamicLayout(10, LM_VERTDOCK | LM_LENGTHY), sz) << "length and mode play no part";
    }
    pBar->InternalRelease();
}

// Hiding needs at least one item that stays. If all are rarely used, the popup would be left with
// nothing but its expand button, so it shows them all.
TEST_F(PopupLayout, NothingHidesWhenEveryItemIsRarelyUsedOrFullMenusAreAsked)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeManagedMenu(2);
    CXTPCommandBarsOptions* pOptions = m_commandBars.GetCommandBarsOptions();
    pOptions->SetCommandRarelyUsed(101);
    pOptions->SetCommandRarelyUsed(102);
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    EXPECT_FALSE(m_pPopupBar->HasHiddenItems());
    EXPECT_EQ(ShownIds(), (std::vector<int>{101, 102}));
    m_menuBar.OnTrackLost();

    // A used command is kept: the other hides.
    pOptions->SetCommandUsed(101);
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    EXPECT_EQ(ShownIds(), (std::vector<int>{101, 9150}));
    m_menuBar.OnTrackLost();

    // Takes precedence over the usage: 102 is still rarely used and is shown nevertheless.
    pOptions->bAlwaysShowFullMenus = TRUE;
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    EXPECT_EQ(ShownIds(), (std::vector<int>{101, 102}));
}

// The texts belong to the manager and are found by command id. A menu popup always gets them in
// this test, while a context menu gets them only if the option says so.
TEST_F(PopupLayout, ShortcutTextsComeFromTheManagerExceptInContextMenus)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    MakeManagedMenu(2);
    m_commandBars.SetShortcutText(101, "Ctrl+N");
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    EXPECT_EQ(m_pPopupBar->GetControl(0)->GetShortcutText(), CString("Ctrl+N"));
    // No text was registered for 102, which gives an empty string and not an error.
    EXPECT_EQ(m_pPopupBar->GetControl(1)->GetShortcutText(), CString(""));
    m_menuBar.OnTrackLost();

    // Belongs to the manager but to no popup control, and is opened at a point: that makes it a
    // context menu.
    CXTPPopupBar* pContext = CXTPPopupBar::CreatePopupBar(&m_commandBars);
    pContext->GetControls()->AddNew(xtpControlButton, 101);
    ASSERT_TRUE(pContext->PopupWithExcludeRect(100, 100));
    EXPECT_EQ(pContext->GetControl(0)->GetShortcutText(), CString(""));
    pContext->OnTrackLost();
    m_commandBars.GetCommandBarsOptions()->bShowContextMenuAccelerators = TRUE;
    // Opened a second time, so that the changed option can take effect on its controls.
    ASSERT_TRUE(pContext->PopupWithExcludeRect(100, 100));
    EXPECT_EQ(pContext->GetControl(0)->GetShortcutText(), CString("Ctrl+N"));
    pContext->OnTrackLost();
    pContext->InternalRelease();
}

TEST_F(PopupLayout, ATallPopupScrollsWithItsButtonsAndTheKeyboardSelectionScrollsIntoView)
{
    // Only 200 pixels high: from the title's bottom at 20 to the limit at 195 there are 175
    // pixels, too few for 30 items.
    tktest::SetMonitors({{CRect(0, 0, 800, 200), CRect(0, 0, 800, 200)}});
    MakeManagedMenu(30);
    // Otherwise the popup would be laid out in columns beside its title and would not scroll.
    m_commandBars.GetCommandBarsOptions()->bAllowRelayoutPopups = FALSE;
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    ASSERT_TRUE(m_pPopupBar->IsScrolling());
    CRect rcPopup;
    m_pPopupBar->GetWindowRect(&rcPopup);
    EXPECT_EQ(rcPopup.top, 20);
    EXPECT_EQ(rcPopup.bottom, 195) << "cut at the work area's bottom less 5";

    // At the top: only the bottom button, 16 pixels high, and the items above it.
    EXPECT_TRUE(m_pPopupBar->GetScrollButtonRect(TRUE).IsRectEmpty());
    const CRect rcDown = m_pPopupBar->GetScrollButtonRect(FALSE);
    EXPECT_EQ(rcDown.Height(), 16);
    // The index of the last item that fits, taken from the bar because it depends on the height of
    // the items. The scroll steps below are counted from it.
    const int nLast = m_pPopupBar->GetLastVisible();
    EXPECT_EQ(m_pPopupBar->GetFirstVisible(), 0);
    EXPECT_LT(nLast, 29);
    EXPECT_LE(m_pPopupBar->GetControl(nLast)->GetRect().bottom, rcDown.top);
    EXPECT_FALSE(m_pPopupBar->GetControl(nLast + 1)->IsVisible());

    // Resting on the bottom button scrolls one item every 80 ms.
    plat::input::MoveMouse(rcPopup.left + rcDown.CenterPoint().x, rcPopup.top + rcDown.CenterPoint().y);
    plat::PumpMessages();
    plat::RunFor(80);
    EXPECT_EQ(m_pPopupBar->GetLastVisible(), nLast + 1);
    // Two more intervals of 80 ms, so three items in all since the mouse came to rest.
    plat::RunFor(160);
    EXPECT_EQ(m_pPopupBar->GetLastVisible(), nLast + 3);
    EXPECT_FALSE(m_pPopupBar->GetScrollButtonRect(TRUE).IsRectEmpty()) << "now there is something above";
    // Away from the button before the keys are tried, so that timed scrolling cannot mix with
    // theirs.
    plat::input::MoveMouse(700, 10);
    plat::PumpMessages();

    // END selects the last item and scrolls it into view.
    EXPECT_EQ(m_pPopupBar->OnHookKeyDown(VK_END, 0), 1);
    EXPECT_EQ(m_pPopupBar->GetSelectedIndex(), 29);
    EXPECT_EQ(m_pPopupBar->GetLastVisible(), 29);
    EXPECT_TRUE(m_pPopupBar->GetControl(29)->IsVisible());
    EXPECT_TRUE(m_pPopupBar->GetScrollButtonRect(FALSE).IsRectEmpty());
    // HOME goes back to the top.
    EXPECT_EQ(m_pPopupBar->OnHookKeyDown(VK_HOME, 0), 1);
    EXPECT_EQ(m_pPopupBar->GetFirstVisible(), 0);
    EXPECT_TRUE(m_pPopupBar->GetControl(0)->IsVisible());
}

// The same small monitor as in the scrolling test, but with the relayout option on: the popup
// moves beside its title and spreads into columns.
TEST_F(PopupLayout, APopupFittingNeitherBelowNorAboveItsTitleOpensBesideItInColumnsWhenReLayoutIsAllowed)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 200), CRect(0, 0, 800, 200)}});
    MakeManagedMenu(30);
    ASSERT_TRUE(m_commandBars.GetCommandBarsOptions()->bAllowRelayoutPopups);
    ASSERT_TRUE(m_menuBar.SetPopuped(0));
    // The menu bar opens its popups downward with bit 2 set; the bit is cleared when the popup
    // moves to the side.
    EXPECT_EQ(m_pPopupBar->GetPopupFlags() & 2, 0u) << "beside the title, not below it";
    EXPECT_FALSE(m_pPopupBar->IsScrolling());
    CRect rcPopup;
    m_pPopupBar->GetWindowRect(&rcPopup);
    EXPECT_GE(rcPopup.left, 50) << "right of the title";
    EXPECT_GE(rcPopup.top, 0);
    EXPECT_EQ(rcPopup.bottom, 195) << "ending at the work area's bottom less 5";
    // The left edges as a set: items of one column share an edge, so the number of different
    // values is the number of columns.
    std::set<int> lefts;
    for (int i = 0; i < 30; ++i)
    {
        EXPECT_TRUE(m_pPopupBar->GetControl(i)->IsVisible()) << i;
        lefts.insert(m_pPopupBar->GetControl(i)->GetRect().left);
    }
    EXPECT_GE(lefts.size(), 2u) << "laid out again in columns";
}

// The gripper's hot state follows the mouse with a delay of 80 ms, while the item's selection
// changes at once.
TEST_F(PopupLayout, TheTearOffGripperIsHotWhileTheMouseRestsOnIt)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(nullptr);
    pPopup->SetTearOffPopup("Tools", 500);
    pPopup->GetControls()->AddNew(xtpControlButton, 101);
    // The window's corner lands on (100, 100), which is why 100 is added to the popup's own
    // coordinates for each mouse move below.
    ASSERT_TRUE(pPopup->PopupWithExcludeRect(100, 100));
    const CRect rcGripper = pPopup->GetTearOffGripperRect();
    EXPECT_EQ(rcGripper.Height(), CTestTheme::kTearOffGripperSize.cy);
    EXPECT_GE(pPopup->GetControl(0)->GetRect().top, rcGripper.bottom) << "the items start below it";

    const CRect rcItem = pPopup->GetControl(0)->GetRect();
    // An item is selected first, so that its loss on the gripper can be seen.
    plat::input::MoveMouse(100 + rcItem.CenterPoint().x, 100 + rcItem.CenterPoint().y);
    plat::PumpMessages();
    EXPECT_EQ(pPopup->GetSelectedIndex(), 0);
    plat::input::MoveMouse(100 + rcGripper.CenterPoint().x, 100 + rcGripper.CenterPoint().y);
    plat::PumpMessages();
    EXPECT_EQ(pPopup->GetSelectedIndex(), -1) << "the gripper takes the selection away";
    EXPECT_FALSE(pPopup->IsTearOffSelected());
    plat::RunFor(80);
    EXPECT_TRUE(pPopup->IsTearOffSelected());
    plat::input::MoveMouse(100 + rcItem.CenterPoint().x, 100 + rcItem.CenterPoint().y);
    plat::PumpMessages();
    // Leaving is given the same 80 ms before the hot state is checked again.
    plat::RunFor(80);
    EXPECT_FALSE(pPopup->IsTearOffSelected());
    pPopup->OnTrackLost();
    pPopup->InternalRelease();
}

// Stands in for a gallery: a control of type 10 that resizes within its minimums.
class CTestGallery : public CXTPControl
{
public:
    // Starts at 100 by 50, the size the resize cases count from. The control type is what makes
    // the popup treat it as a gallery.
    explicit CTestGallery(int nResizeMode) : m_nResizeMode(nResizeMode)
    {
        m_controlType = xtpControlGallery;
        m_nWidth = 100;
        m_nHeight = 50;
    }
    // Reports the current width and height, so a size set by the gripper takes effect in the next
    // layout.
    CSize GetSize(CDC*) override { return CSize(m_nWidth, m_nHeight); }
    void Draw(CDC*) override {}
    // Returns the mode number and not just yes or no: 1 lets both directions change, 2 only the
    // height. The popup reports the same number as its layout mode.
    BOOL IsCustomizeResizeAllowed() const override { return m_nResizeMode; }
    int GetCustomizeMinWidth() const override { return 40; }
    int GetCustomizeMinHeight() const override { return 30; }
    int m_nResizeMode;
};

// One drag of the gripper: the mode, the movement of the mouse on the screen, whether Escape is
// pressed on the way, and the gallery's size afterwards.
struct ResizeCase
{
    const char* name;
    int nMode;
    CSize szMove;
    BOOL bEscape;
    CSize szExpected;
    BOOL bRTL = FALSE;
};

// Each case starts with a new popup and a new gallery of 100 by 50, so no drag builds on the
// result of another.
TEST_F(PopupLayout, TheResizeGripperResizesTheGalleryWithinItsMinimumsAndEscRestoresIt)
{
    tktest::SetMonitors({{CRect(0, 0, 800, 600), CRect(0, 0, 800, 600)}});
    // A move of (30, 20) gives 130 by 70. One of (-200, -200) would make both sides negative, and
    // the gallery's minimums hold it at 40 by 30. From right to left the horizontal sign turns
    // round: -30 widens 100 to 130, and 30 narrows it to 70.
    const ResizeCase cases[] = {
        {"both directions", 1, {30, 20}, FALSE, {130, 70}},
        {"held at the minimums", 1, {-200, -200}, FALSE, {40, 30}},
        {"height only", 2, {30, 20}, FALSE, {100, 70}},
        {"Esc restores", 1, {30, 20}, TRUE, {100, 50}},
        {"right to left: leftward widens", 1, {-30, 20}, FALSE, {130, 70}, TRUE},
        {"right to left: rightward narrows", 1, {30, 0}, FALSE, {70, 50}, TRUE},
    };
    // Keys go to the focus window's thread: the site has the focus.
    ASSERT_TRUE(m_site.CreateSite());
    m_site.SetFocus();
    for (const ResizeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A right-to-left popup takes its layout from the manager's site.
        CXTPCommandBars rtlBars;
        rtlBars.SetSite(&m_site);
        rtlBars.GetCommandBarsOptions()->animationType = 5;
        // The first argument is removed and the second added, so the site gets or loses the style
        // in each case, whatever the previous one left. It has to be settled before the popup
        // opens.
        m_site.ModifyStyleEx(c.bRTL ? 0 : WS_EX_LAYOUTRTL, c.bRTL ? WS_EX_LAYOUTRTL : 0);
        CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(c.bRTL ? &rtlBars : nullptr);
        auto* pGallery = new CTestGallery(c.nMode);
        pPopup->GetControls()->AddControl(pGallery);
        ASSERT_TRUE(pPopup->PopupWithExcludeRect(100, 100));
        ASSERT_EQ(pPopup->IsLayoutRTL(), c.bRTL);
        EXPECT_EQ(pPopup->GetPopupLayoutMode(), c.nMode);
        const CRect rcGripper = pPopup->GetResizeGripperRect();
        // The gripper is 8 pixels high when only the height can change, and 11 when both
        // directions can.
        EXPECT_EQ(rcGripper.Height(), c.nMode == 2 ? 8 : 11);
        CRect rcBefore;
        pPopup->GetWindowRect(&rcBefore);

        // On the gripper's trailing square, then the drag, queued before its loop runs.
        const CPoint ptGrip(100 + rcGripper.right - 2, 100 + rcGripper.CenterPoint().y);
        // Pressing on the gripper starts a loop that reads the queue until the button is released.
        // All of the input is queued first and handled by the one pump at the end; with the
        // release missing, that loop would wait for it.
        plat::input::MoveMouse(ptGrip.x, ptGrip.y);
        plat::input::Press();
        plat::input::MoveMouse(ptGrip.x + c.szMove.cx, ptGrip.y + c.szMove.cy);
        // Placed between the move and the release, so that it arrives while the drag is still
        // going on.
        if (c.bEscape)
            plat::input::Key(VK_ESCAPE);
        plat::input::Release();
        plat::PumpMessages();

        EXPECT_EQ(CSize(pGallery->GetWidth(), pGallery->GetHeight()), c.szExpected);
        EXPECT_TRUE(pPopup->IsTrackingMode()) << "the drag leaves the popup open";
        CRect rcAfter;
        pPopup->GetWindowRect(&rcAfter);
        // The window grows or shrinks by just as much as the gallery does from its 50 pixels: by
        // 20 for an expected height of 70, and by nothing after Escape.
        EXPECT_EQ(rcAfter.Height() - rcBefore.Height(), c.szExpected.cy - 50);
        // The gallery was read above, while the popup still existed; closing and releasing come
        // last.
        pPopup->OnTrackLost();
        pPopup->InternalRelease();
    }
}

} // namespace
