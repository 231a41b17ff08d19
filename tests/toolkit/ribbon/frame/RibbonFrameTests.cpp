// The skinned frame: the frame hook (who keeps the caption, the caption height, the region, the
// non-client area, the delayed layout against the idle pass), the ribbon's caption (buttons by the
// frame's styles, the title's place), its hit test and mouse actions, composition through a
// "dwmapi.dll" of the case's own, and the picture of a skinned frame.
#include "platform/kernel/UserModules.h"
#include "tests/support/commandbars/FakeFrameHook.h"
#include "tests/support/platform/Input.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/ReferenceImages.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/toolkit/ribbon/RibbonTestSupport.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/ribbon/frame/XTPFrameHook.h"
#include "toolkit/ribbon/frame/XTPRibbonCaptionButton.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

using cbtest::CTestFrame;

// The styles as unsigned words.
constexpr DWORD kMaximize = DWORD(WS_MAXIMIZE);
constexpr DWORD kMinimize = DWORD(WS_MINIMIZE);
constexpr DWORD kChild = DWORD(WS_CHILD);
constexpr DWORD kThickFrame = DWORD(WS_THICKFRAME);

// The cases read the controls' rectangles after a layout, so the request carries LM_COMMIT and
// does not merely measure.
constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT;

// ---- a desktop window manager of the case's own ----

struct FakeComposition
{
    LRESULT nHit = 0;  // what DwmDefWindowProc answers WM_NCHITTEST with (0: not handled)
    MARGINS margins{}; // the last extension
    int nExtensions = 0;
};
// Global because the fake functions below get no context argument; UseComposition resets it, so
// one case does not see another's counts.
FakeComposition g_dwm;

// Composition is on wherever the fake library is installed; a case that wants it off does not
// install it.
HRESULT WINAPI FakeIsCompositionEnabled(BOOL* pEnabled)
{
    *pEnabled = TRUE;
    return S_OK;
}

// FALSE tells the caller that the message was not handled, so it goes on to its own hit test. That
// is the answer for other messages and while nHit is 0.
BOOL WINAPI FakeDefWindowProc(HWND, UINT nMessage, WPARAM, LPARAM, LRESULT* pResult)
{
    if (nMessage != WM_NCHITTEST || !g_dwm.nHit)
        return FALSE;
    *pResult = g_dwm.nHit;
    return TRUE;
}

HRESULT WINAPI FakeExtendFrame(HWND, const MARGINS* pMargins)
{
    // The margins are copied because the pointer is the caller's; the count shows a new extension
    // even when the margins are the same as before.
    g_dwm.margins = *pMargins;
    ++g_dwm.nExtensions;
    return S_OK;
}

// Installed before anything binds the library; the case's end restores the module table.
void UseComposition()
{
    g_dwm = FakeComposition();
    plat::InstallFakeModule("dwmapi.dll", {{"DwmIsCompositionEnabled", (void*)&FakeIsCompositionEnabled},
                                           {"DwmDefWindowProc", (void*)&FakeDefWindowProc},
                                           {"DwmExtendFrameIntoClientArea", (void*)&FakeExtendFrame}});
}

// The ribbon's caption buttons, left to right.
std::vector<CXTPControl*> CaptionButtonsOf(CXTPRibbonBar* pRibbon)
{
    std::vector<CXTPControl*> buttons;
    for (int i = 0; i < pRibbon->GetControlCount(); ++i)
        if (pRibbon->GetControl(i)->IsKindOf(RUNTIME_CLASS(CXTPRibbonBarControlCaptionButton)))
            buttons.push_back(pRibbon->GetControl(i));
    // The order of the controls in the bar need not be their order on the screen, so they are
    // sorted by left edge. The rectangles are those of the last layout.
    std::sort(buttons.begin(), buttons.end(),
              [](CXTPControl* a, CXTPControl* b) { return a->GetRect().left < b->GetRect().left; });
    return buttons;
}

// A ribbon with the tabs Home, holding one group with one button, and Insert, on a frame with a
// title. The frame is not skinned until a case calls Skin, so a case can look at the plain frame
// first.
class RibbonFrame : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pHome = AddTab(m_pRibbon, _T("Home"));
        AddButton(AddGroup(m_pHome, _T("Clipboard"), 10), 100, _T("Paste"));
        m_pInsert = AddTab(m_pRibbon, _T("Insert"));
        // The keyboard case steps with the right arrow from Home to Insert and relies on this
        // start.
        m_pHome->Select();
        Frame()->SetWindowText(_T("Vexbane"));
    }
    // Destroying the frame sends more messages, and a callback left in place would then write to
    // locals of a test body that has ended. So the callbacks go before the base class tears down.
    void TearDown() override
    {
        // The recorders' captures end with the case.
        if (m_pHost && Frame())
        {
            Frame()->m_onMessage = nullptr;
            Frame()->m_onDefault = nullptr;
        }
        RibbonTest::TearDown();
    }

    CTestFrame* Frame() const { return m_pHost->Frame(); }
    HWND FrameHwnd() const { return m_pHost->Frame()->GetSafeHwnd(); }
    CXTPFrameHook* Hook() const { return m_pRibbon->GetFrameHook(); }
    // The width of 400 is also the right edge that the caption cases count from.
    void Layout(int nLength = 400) { m_pRibbon->CalcToolBarLayout(nLength, kCommit); }
    // Hook and layout belong together, because the caption buttons and the text area are read as
    // the layout leaves them. A failed assertion returns from this method only, not from the case
    // that called it.
    void Skin()
    {
        m_pRibbon->EnableFrameTheme();
        ASSERT_NE(Hook(), nullptr);
        Layout();
    }
    // The frame's border by its styles.
    int Border() const
    {
        // AdjustWindowRectEx grows a client rectangle to its window, so a left edge that moves
        // from 0 to -4 means a border of 4. The left side is used because the top would include
        // the caption.
        CRect rc(0, 0, 100, 100);
        ::AdjustWindowRectEx(&rc, Frame()->GetStyle(), FALSE, Frame()->GetExStyle());
        return -rc.left;
    }
    // Writes the style words without a SetWindowPos, so the non-client area is not worked out anew
    // by this alone. Leaving out dwExStyle clears the extended styles.
    void SetStyle(DWORD dwStyle, DWORD dwExStyle = 0)
    {
        ::SetWindowLong(FrameHwnd(), GWL_STYLE, (LONG)dwStyle);
        ::SetWindowLong(FrameHwnd(), GWL_EXSTYLE, (LONG)dwExStyle);
    }
    std::vector<CXTPControl*> CaptionButtons() const { return CaptionButtonsOf(m_pRibbon); }
    std::vector<int> CaptionButtonIds() const
    {
        std::vector<int> ids;
        for (CXTPControl* pButton : CaptionButtons())
            ids.push_back(pButton->GetID());
        return ids;
    }
    // The point is in the ribbon's client coordinates. The handler has finished when this returns,
    // so its effects can be checked at once.
    LRESULT Send(UINT nMessage, CPoint point, WPARAM wParam = 0)
    {
        return ::SendMessage(m_pRibbon->GetSafeHwnd(), nMessage, wParam, MAKELPARAM(point.x, point.y));
    }
    // Runs what is queued for the frame.
    void Pump()
    {
        // Filtering by the frame's handle takes messages for the frame and its children and leaves
        // those of other windows queued. Messages posted by a handler meanwhile are run too.
        MSG msg;
        while (::PeekMessage(&msg, FrameHwnd(), 0, 0, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    int FrameCaptionHeight() { return XTPPaintManager()->GetFramePaintManager()->m_nFrameCaptionHeight; }

    CXTPRibbonTab* m_pHome = nullptr;
    CXTPRibbonTab* m_pInsert = nullptr;
};

// ---- the hook ----

TEST_F(RibbonFrame, TheSwitchMakesAHookOnTheSiteAndRemovesItWithItsButtons)
{
    EXPECT_FALSE(m_pRibbon->IsFrameThemeEnabled()) << "off unless asked";
    // Measured before there is a hook, for comparison after the switch is turned off again.
    const CRect rcStandard = [&]
    {
        CRect rc;
        Frame()->GetClientRect(&rc);
        return rc;
    }();
    Skin();
    EXPECT_TRUE(m_pRibbon->IsFrameThemeEnabled());
    EXPECT_EQ(Hook()->GetFrameHwnd(), FrameHwnd());
    EXPECT_EQ(Hook()->GetRibbonBar(), m_pRibbon);
    EXPECT_EQ(Hook()->GetPaintManager(), CommandBars()->GetPaintManager());
    EXPECT_EQ(Hook()->GetFramePaintManager(), CommandBars()->GetPaintManager()->GetFramePaintManager());
    EXPECT_EQ(Hook()->GetStyle(), Frame()->GetStyle());
    EXPECT_EQ(Hook()->GetStyle(TRUE), Frame()->GetExStyle());
    // One button each for minimise, maximise and close.
    EXPECT_EQ(CaptionButtons().size(), 3u);

    // The non-client area is down to the border.
    const int b = Border();
    EXPECT_EQ(Hook()->GetFrameBorder(), b);
    EXPECT_EQ(m_pRibbon->GetFrameBorder(), b);
    CRect rcWindow, rcClient;
    Frame()->GetWindowRect(&rcWindow);
    Frame()->GetClientRect(&rcClient);
    // Brings the client rectangle, which starts at (0, 0), into the screen coordinates of the
    // window rectangle. With a border of 4 it must then lie 4 inside on each side.
    Frame()->ClientToScreen(&rcClient);
    EXPECT_EQ(rcClient, CRect(rcWindow.left + b, rcWindow.top + b, rcWindow.right - b, rcWindow.bottom - b));

    m_pRibbon->EnableFrameTheme(FALSE);
    EXPECT_EQ(Hook(), nullptr);
    EXPECT_TRUE(CaptionButtons().empty());
    Frame()->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient, rcStandard) << "the frame's own non-client area again";
    EXPECT_EQ(::GetWindowRgn(FrameHwnd(), ::CreateRectRgn(0, 0, 0, 0)), ERROR) << "and no region";
}

TEST_F(RibbonFrame, TheSystemKeepsTheCaptionUnlessAVisibleRibbonAtTheTopDrawsIt)
{
    Skin();
    const int b = Border();
    EXPECT_FALSE(Hook()->IsSystemCaption());
    // The height is the ribbon's caption plus the border while the ribbon draws it, and the frame
    // paint manager's caption plus the border while the system does.
    EXPECT_EQ(Hook()->GetCaptionHeight(), m_pRibbon->GetCaptionHeight() + b);
    struct Case
    {
        const char* name;
        std::function<void()> set, reset;
    };
    const DWORD dwStyle = Frame()->GetStyle();
    const Case cases[] = {
        {"ribbon hidden", [&] { m_pRibbon->SetVisible(FALSE); }, [&] { m_pRibbon->SetVisible(TRUE); }},
        {"narrower than 250", [&] { Layout(249); }, [&] { Layout(); }},
        {"not docked at the top", [&] { m_pRibbon->SetPosition(xtpBarBottom); },
         [&] { m_pRibbon->SetPosition(xtpBarTop); }},
        {"a minimised child frame", [&] { SetStyle(dwStyle | kChild | kMinimize); }, [&] { SetStyle(dwStyle); }},
    };
    // Each round sets one condition, expects the system's caption, undoes the condition and
    // expects the ribbon's caption again, so no round builds on the one before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_TRUE(Hook()->IsSystemCaption());
        EXPECT_EQ(Hook()->GetCaptionHeight(), FrameCaptionHeight() + b);
        c.reset();
        EXPECT_FALSE(Hook()->IsSystemCaption());
    }
    // A second hook on the same window, without a ribbon to draw the caption. As a local it is
    // gone before TearDown destroys the ribbon.
    CXTPFrameHook noRibbon(FrameHwnd(), nullptr);
    EXPECT_TRUE(noRibbon.IsSystemCaption()) << "no ribbon";
}

TEST_F(RibbonFrame, TheRegionFollowsTheFramesState)
{
    Skin();
    const DWORD dwStyle = Frame()->GetStyle();
    // The size is handed to the hook and need not be the frame's own, so the expected boxes can be
    // worked out from these two numbers.
    const int cx = 300, cy = 200;
    struct Case
    {
        const char* name;
        DWORD dwStyle, dwExStyle;
        int nInset; // by the border (of these styles) less this; -1: no region; -2: the frame paint manager's
    };
    const Case cases[] = {
        {"maximised", dwStyle | kMaximize, 0, 0},
        {"maximised with a client edge", dwStyle | kMaximize, WS_EX_CLIENTEDGE, 2},
        {"maximised MDI child", dwStyle | kMaximize, WS_EX_MDICHILD, -1},
        {"normal", dwStyle, 0, -2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The styles come first because Border reads them when the expected box is worked out
        // below.
        SetStyle(c.dwStyle, c.dwExStyle);
        Hook()->UpdateFrameRegion(cx, cy, TRUE);
        // GetWindowRgn copies into a region that must already exist, so each round makes an empty
        // one and deletes it at its end.
        HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
        const int nType = ::GetWindowRgn(FrameHwnd(), hRgn);
        // GetWindowRgn answers ERROR for a window that has no region.
        if (c.nInset == -1)
            EXPECT_EQ(nType, ERROR);
        else if (c.nInset == -2)
        {
            // A second region made for the comparison, so the case deletes it; the region set on
            // the window belongs to the system.
            HRGN hExpected = Hook()->GetFramePaintManager()->CalcFrameRegion(Hook(), cx, cy);
            ASSERT_NE(hExpected, (HRGN)NULL);
            EXPECT_TRUE(::EqualRgn(hRgn, hExpected));
            ::DeleteObject(hExpected);
        }
        else
        {
            // With a border of 4 and no inset the box is (4, 4, 296, 196). A client edge adds 2 to
            // what Border returns, but the region does not cut that edge away, so the 2 is taken
            // off again.
            const int b = Border() - c.nInset;
            CRect rcBox;
            EXPECT_EQ(::GetRgnBox(hRgn, &rcBox), SIMPLEREGION);
            EXPECT_EQ(rcBox, CRect(b, b, cx - b, cy - b));
        }
        ::DeleteObject(hRgn);
    }
}

TEST_F(RibbonFrame, AnUnchangedSizeChangesNothingAndANewSizeStillUpdatesTheRegion)
{
    Skin();
    // The forced call leaves the hook with 300 x 200 as its last size. The region is then removed
    // directly on the window, so a region that comes back shows that the hook worked again.
    Hook()->UpdateFrameRegion(300, 200, TRUE);
    ::SetWindowRgn(FrameHwnd(), NULL, FALSE);
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    Hook()->UpdateFrameRegion(300, 200, FALSE);
    EXPECT_EQ(::GetWindowRgn(FrameHwnd(), hRgn), ERROR) << "the same size without force: nothing";
    Hook()->UpdateFrameRegion(320, 200, FALSE);
    EXPECT_NE(::GetWindowRgn(FrameHwnd(), hRgn), ERROR) << "a new size";
    ::SetWindowRgn(FrameHwnd(), NULL, FALSE);
    // The size is that of the last call, so only the force flag can bring the region back.
    Hook()->UpdateFrameRegion(320, 200, TRUE);
    EXPECT_NE(::GetWindowRgn(FrameHwnd(), hRgn), ERROR) << "forced";
    ::DeleteObject(hRgn);
}

TEST_F(RibbonFrame, RecalcFrameLayoutChangesTheFrameLaysItOutAndRedrawsTheRibbon)
{
    Skin();
    std::vector<UINT> positions;
    // FALSE lets the frame handle the message as usual; the callback only listens.
    Frame()->m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*)
    {
        if (message == WM_WINDOWPOSCHANGING)
            positions.push_back(reinterpret_cast<WINDOWPOS*>(lParam)->flags);
        return FALSE;
    };
    // Whatever Skin caused is wiped out, so the counts below belong to RecalcFrameLayout.
    Frame()->m_nRecalcLayouts = Frame()->m_nNotifyingLayouts = 0;
    m_pRibbon->m_redraws.clear();
    Hook()->RecalcFrameLayout();
    ASSERT_EQ(positions.size(), 1u);
    // The mask asks for these bits and ignores others that may be set as well.
    EXPECT_EQ(positions[0] & 0x37, 0x37u);
    EXPECT_EQ(Frame()->m_nRecalcLayouts, 1);
    EXPECT_EQ(Frame()->m_nNotifyingLayouts, 0) << "RecalcLayout(FALSE)";
    EXPECT_FALSE(m_pRibbon->m_redraws.empty());

    // Another window than a frame gets WM_SIZE with its client size.
    class CSizeRecorder : public CWnd
    {
    public:
        std::vector<CSize> m_sizes;

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_SIZE)
                m_sizes.emplace_back(LOWORD(lParam), HIWORD(lParam));
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    {
        // The block ends the hook's life before the window under it is destroyed.
        CXTPFrameHook hook(plain.GetSafeHwnd(), nullptr);
        // Creating the window has already sent WM_SIZE; the list is emptied so that what remains
        // came from the hook.
        plain.m_sizes.clear();
        hook.RecalcFrameLayout();
        CRect rcClient;
        plain.GetClientRect(&rcClient);
        ASSERT_FALSE(plain.m_sizes.empty());
        EXPECT_EQ(plain.m_sizes.back(), rcClient.Size());
    }
    plain.DestroyWindow();
}

TEST_F(RibbonFrame, ADelayedLayoutIsAnsweredOnceAndIdlePassesLayNothingOut)
{
    Skin();
    // A recalculation that Skin may have left queued is run now, so that it cannot be counted
    // below.
    Pump();
    int nIdleUpdates = 0;
    Frame()->m_onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*)
    {
        nIdleUpdates += message == CXTPFrameHook::kRecalcFrameMessage;
        return FALSE;
    };
    Frame()->m_nRecalcLayouts = 0;
    // This only marks the layout as pending and queues a message; the frame is laid out when Pump
    // dispatches it.
    Hook()->DelayRecalcFrameLayout();
    EXPECT_TRUE(Hook()->IsRecalcPending());
    EXPECT_EQ(Frame()->m_nRecalcLayouts, 0) << "not yet";
    Pump();
    EXPECT_FALSE(Hook()->IsRecalcPending());
    EXPECT_EQ(Frame()->m_nRecalcLayouts, 1);
    EXPECT_EQ(nIdleUpdates, 1) << "the frame hears it too";

    // The framework's idle pass sends the same message: nothing pending, nothing laid out.
    ::SendMessage(FrameHwnd(), CXTPFrameHook::kRecalcFrameMessage, TRUE, 0);
    // The first message cleared the pending mark, so the second finds nothing to lay out and the
    // count stays at 1.
    EXPECT_EQ(Frame()->m_nRecalcLayouts, 1);
    EXPECT_EQ(nIdleUpdates, 2) << "the frame's idle update runs either way";

    // The ribbon asks for one when it crosses its minimum width.
    Layout(200);
    EXPECT_TRUE(Hook()->IsRecalcPending());
    // Clears the request made on the way down to 200, so the pending one seen after the layout at
    // 400 can only come from crossing the limit upwards.
    Pump();
    Layout(400);
    EXPECT_TRUE(Hook()->IsRecalcPending());
}

TEST_F(RibbonFrame, ActivationAndVisibilityReachTheFrame)
{
    Skin();
    ::SendMessage(FrameHwnd(), WM_NCACTIVATE, FALSE, 0);
    EXPECT_FALSE(Hook()->IsFrameActive());
    ::SendMessage(FrameHwnd(), WM_NCACTIVATE, TRUE, 0);
    EXPECT_TRUE(Hook()->IsFrameActive());

    // Visibility changes give the frame its non-client area anew: the system's caption while the
    // ribbon is hidden.
    const auto clientTop = [&]
    {
        // The distance from the window's top to the client area's top: the border alone while the
        // ribbon draws the caption, more once the system's caption stands there.
        CRect rcWindow, rcClient;
        Frame()->GetWindowRect(&rcWindow);
        Frame()->GetClientRect(&rcClient);
        Frame()->ClientToScreen(&rcClient);
        return rcClient.top - rcWindow.top;
    };
    const int b = Border();
    ASSERT_EQ(clientTop(), b);
    m_pRibbon->SetVisible(FALSE);
    EXPECT_GT(clientTop(), b) << "hidden";
    m_pRibbon->SetVisible(TRUE);
    EXPECT_EQ(clientTop(), b);

    // WM_SHOWWINDOW against the ribbon's visibility (which the next layout sets from the width
    // again, asking for a delayed recalculation).
    ASSERT_TRUE(m_pRibbon->IsRibbonBarVisible());
    m_pRibbon->SendMessage(WM_SHOWWINDOW, TRUE, 0);
    EXPECT_EQ(clientTop(), b) << "no change";
    // Sending the message by hand tells the ribbon it is hidden, although ShowWindow was not
    // called, and the frame gives the system's caption its room back.
    m_pRibbon->SendMessage(WM_SHOWWINDOW, FALSE, 0);
    EXPECT_GT(clientTop(), b);
    Pump();
    EXPECT_EQ(clientTop(), b);
    Layout();

    // A new frame title asks for a layout.
    m_pRibbon->RefreshMDIButtons();
    // A refresh with the old title asks for nothing, so the flag seen after the second refresh
    // comes from the changed title.
    EXPECT_FALSE(m_pRibbon->GetIdleFlags() & xtpIdleLayout);
    Frame()->SetWindowText(_T("Vexbane - level 2"));
    m_pRibbon->RefreshMDIButtons();
    EXPECT_TRUE(m_pRibbon->GetIdleFlags() & xtpIdleLayout);
}

TEST_F(RibbonFrame, AStatusBarJoinsTheFrameWhenItIsAVisibleSkinnedWindowObject)
{
    Skin();
    CXTPFramePaintManager* pFramePaintManager = Hook()->GetFramePaintManager();
    CXTPPaintManager* pPaintManager = Hook()->GetPaintManager();
    CWnd statusBar;
    // The hook finds the status bar by this id, and the raw window further down uses the same one.
    ASSERT_TRUE(statusBar.Create(nullptr, "Status", WS_CHILD | WS_VISIBLE, CRect(0, 400, 300, 422), Frame(), 0xE801));
    struct Case
    {
        const char* name;
        BOOL bFrameStatusBar, bThemed, bVisible;
        BOOL bJoins;
    };
    // Each row after the first turns off exactly one of the three conditions, which shows that
    // each of them is needed.
    const Case cases[] = {
        {"all", TRUE, TRUE, TRUE, TRUE},
        {"the frame paint manager does not skin status bars", FALSE, TRUE, TRUE, FALSE},
        {"the paint manager's option off", TRUE, FALSE, TRUE, FALSE},
        {"hidden", TRUE, TRUE, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pFramePaintManager->m_bFrameStatusBar = c.bFrameStatusBar;
        pPaintManager->m_bThemedStatusBar = c.bThemed;
        statusBar.ShowWindow(c.bVisible ? SW_SHOWNA : SW_HIDE);
        int nHeight = 0;
        EXPECT_EQ(Hook()->IsStatusBarVisible(&nHeight), c.bJoins);
        if (c.bJoins)
        {
            // The bar was created from y = 400 to y = 422, hence 22.
            EXPECT_EQ(nHeight, 22);
        }
    }
    statusBar.DestroyWindow();
    // A window of that id that is no window object of the framework does not count.
    HWND hRaw = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 0, 400, 300, 22, FrameHwnd(),
                                 (HMENU)(UINT_PTR)0xE801, NULL, NULL);
    ASSERT_NE(hRaw, (HWND)NULL);
    // Both options are on and the window is visible, so the missing window object is the only
    // reason left for the answer to be FALSE.
    pFramePaintManager->m_bFrameStatusBar = TRUE;
    pPaintManager->m_bThemedStatusBar = TRUE;
    EXPECT_FALSE(Hook()->IsStatusBarVisible());
    ::DestroyWindow(hRaw);
}

// ---- the caption ----

TEST_F(RibbonFrame, CaptionButtonsFollowTheFramesStyles)
{
    Skin();
    const int nMin = SC_MINIMIZE, nMax = SC_MAXIMIZE, nRestore = SC_RESTORE, nClose = SC_CLOSE;
    struct Case
    {
        const char* name;
        DWORD dwStyle, dwExStyle;
        std::vector<int> ids;      // left to right
        std::vector<BOOL> enabled; // the same order
    };
    // The rows start from a full style of their own instead of the frame's current one, so no bits
    // from an earlier row remain.
    const DWORD dwFrame = DWORD(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    // Without WS_MAXIMIZEBOX but with a minimise box the maximise button keeps its place and is
    // only disabled. Without a system menu there are no buttons at all.
    const Case cases[] = {
        {"both boxes", dwFrame, 0, {nMin, nMax, nClose}, {TRUE, TRUE, TRUE}},
        {"maximised", dwFrame | kMaximize, 0, {nMin, nRestore, nClose}, {TRUE, TRUE, TRUE}},
        {"a minimise box only", dwFrame & ~DWORD(WS_MAXIMIZEBOX), 0, {nMin, nMax, nClose}, {TRUE, FALSE, TRUE}},
        {"a tool window", dwFrame, WS_EX_TOOLWINDOW, {nClose}, {TRUE}},
        {"no system menu", dwFrame & ~DWORD(WS_SYSMENU), 0, {}, {}},
        {"a maximised child", dwFrame | kChild | kMaximize, 0, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetStyle(c.dwStyle, c.dwExStyle);
        Layout();
        EXPECT_EQ(CaptionButtonIds(), c.ids);
        const std::vector<CXTPControl*> buttons = CaptionButtons();
        const CRect rcArea = m_pRibbon->GetCaptionTextArea();
        // The second bound keeps a wrong number of buttons, already reported above, from reading
        // past the row's list.
        for (size_t i = 0; i < buttons.size() && i < c.enabled.size(); ++i)
        {
            EXPECT_EQ(buttons[i]->GetEnabled(), c.enabled[i]) << i;
            EXPECT_TRUE(buttons[i]->IsTemporary());
            EXPECT_EQ(buttons[i]->GetFlags(), 26u);
            // Squares as high as the area, from its right end.
            const int h = rcArea.Height();
            // With an area 20 high and three buttons the first runs from 400 - 60 = 340 to 360 and
            // the last from 380 to 400.
            EXPECT_EQ(buttons[i]->GetRect(), CRect(400 - h * int(buttons.size() - i), rcArea.top,
                                                   400 - h * int(buttons.size() - i - 1), rcArea.bottom));
        }
        // The text area ends where the leftmost button begins: 400 - 3 * 20 = 340 in the same
        // example, and 400 when there are no buttons.
        EXPECT_EQ(rcArea.right, 400 - rcArea.Height() * int(buttons.size()));
    }
}

TEST_F(RibbonFrame, CaptionButtonsTakeTheSystemMenusTextAndCloseStateAndPostTheirCommand)
{
    Skin();
    std::vector<std::string> tips;
    for (CXTPControl* pButton : CaptionButtons())
        tips.push_back(std::string(pButton->GetTooltip()));
    // The ampersands that mark the menu's access keys stay in the tooltips.
    EXPECT_EQ(tips, (std::vector<std::string>{"Mi&nimize", "Ma&ximize", "&Close"}));

    ::EnableMenuItem(::GetSystemMenu(FrameHwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    // The greyed menu item reaches the button through a layout, so one is run before the check.
    Layout();
    EXPECT_FALSE(CaptionButtons().back()->GetEnabled());

    // The command is posted, not sent, so it waits in the queue. Taking it out with PM_REMOVE and
    // never dispatching it keeps the frame from really being minimised.
    CaptionButtons().front()->OnExecute();
    MSG msg;
    ASSERT_TRUE(::PeekMessage(&msg, FrameHwnd(), WM_SYSCOMMAND, WM_SYSCOMMAND, PM_REMOVE));
    EXPECT_EQ(msg.wParam, (WPARAM)SC_MINIMIZE);
}

TEST_F(RibbonFrame, ACaptionButtonIsTheFramePaintManagersButtonInItsStates)
{
    Skin();
    CXTPControl* pClose = CaptionButtons().back();
    ASSERT_EQ(pClose->GetID(), SC_CLOSE);
    // Both pictures are drawn at the button's real place, which is why the bitmaps below reach
    // from the origin to just past its right and bottom edges.
    const CRect rc = pClose->GetRect();
    CXTPFramePaintManager* pFramePaintManager = Hook()->GetFramePaintManager();
    struct Case
    {
        const char* name;
        BOOL bSelected, bPressed, bEnabled, bActive;
    };
    const Case cases[] = {
        {"idle", FALSE, FALSE, TRUE, TRUE},           {"hot", TRUE, FALSE, TRUE, TRUE},
        {"pressed", TRUE, TRUE, TRUE, TRUE},          {"disabled", FALSE, FALSE, FALSE, TRUE},
        {"inactive frame", TRUE, FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ::SendMessage(FrameHwnd(), WM_NCACTIVATE, c.bActive, 0);
        pClose->OnSetSelected(c.bSelected);
        pClose->SetPressed(c.bPressed);
        pClose->SetEnabled(c.bEnabled);
        tktest::MemoryDC drawn(rc.right + 2, rc.bottom + 2), expected(rc.right + 2, rc.bottom + 2);
        pClose->Draw(drawn.dc());
        // A button on an inactive frame is drawn as a disabled one, so both states go into one
        // flag: the last row passes FALSE although its button is enabled.
        pFramePaintManager->DrawFrameCaptionButton(expected.dc(), rc, SC_CLOSE, c.bSelected, c.bPressed,
                                                   c.bEnabled && c.bActive);
        int nDiffer = 0, nDrawn = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
            {
                nDiffer += drawn.Pixel(x, y) != expected.Pixel(x, y);
                // RGB(1, 2, 3) counts as a pixel nobody drew on. Without this count two untouched
                // bitmaps would pass as equal.
                nDrawn += drawn.Pixel(x, y) != RGB(1, 2, 3);
            }
        EXPECT_EQ(nDiffer, 0);
        EXPECT_GT(nDrawn, 0);
    }
    pClose->OnSetSelected(FALSE);
    pClose->SetPressed(FALSE);
}

TEST_F(RibbonFrame, TheTitleIsCentredAwayFromTheQuickAccessToolbarAndTheContextHeaders)
{
    Skin();
    const CRect rcArea = m_pRibbon->GetCaptionTextArea();
    CClientDC dc(m_pRibbon);
    // The caption font stays selected into the DC while this object lives, so widthOf measures the
    // text with the font the title uses.
    CXTPFontDC font(&dc, &XTPPaintManager()->GetFramePaintManager()->m_fntFrameCaption);
    const auto widthOf = [&](LPCTSTR lpszText) { return (int)dc.GetTextExtent(lpszText).cx + 20; };
    const auto centred = [](CRect rc, int nWidth)
    {
        // In a rectangle from 70 to 300 a title 80 wide starts at 70 + (230 - 80) / 2 = 145 and
        // ends at 225.
        const int x = rc.left + (rc.Width() - nWidth) / 2;
        return CRect(x, rc.top, x + nWidth, rc.bottom);
    };
    // Centred in (70, top, area right, bottom); the theme writes it there.
    const CRect rcTitle = centred(CRect(70, rcArea.top, rcArea.right, rcArea.bottom), widthOf(_T("Vexbane")));
    EXPECT_EQ(m_pRibbon->GetTitleRect(), rcTitle);
    EXPECT_EQ(m_pRibbon->GetCaptionTextRect(), rcTitle);
    EXPECT_EQ(rcArea.left,
              m_pRibbon->GetQuickAccessRect().right + m_pRibbon->GetControlQuickAccess()->GetRect().Width() + 2);

    // A long title reaching over the quick access toolbar: centred in the caption text area.
    for (int i = 0; i < 4; ++i)
    {
        // Four more controls of 22 each move the left edge of the text area to the right, so that
        // a long title centred from 70 would run over them.
        auto* pQuick = new CStubControl;
        pQuick->m_szFixed = CSize(22, 22);
        m_pRibbon->GetQuickAccessControls()->Add(pQuick, 500 + i);
    }
    const CString strLong = _T("Vexbane Hollow Tide Editor - the long level");
    Frame()->SetWindowText(strLong);
    Layout();
    const CRect rcLongArea = m_pRibbon->GetCaptionTextArea();
    // The width is cut to the area's, so a title that is too long fills the area and does not
    // start left of it.
    EXPECT_EQ(m_pRibbon->GetTitleRect(), centred(rcLongArea, std::min(widthOf(strLong), (int)rcLongArea.Width())));

    // Context headers over the title: it moves to the side its centre lies on.
    Frame()->SetWindowText(_T("Vexbane"));
    m_pInsert->SetContextColor(1);
    m_pInsert->SetContextCaption(_T("Tools"));
    Layout();
    ASSERT_EQ(m_pRibbon->GetContextHeaderCount(), 1);
    const CRect rcHeader = m_pRibbon->GetContextHeader(0)->GetRect();
    const CRect rcMoved = m_pRibbon->GetTitleRect();
    // The title may touch the header but not overlap it, and either side will do.
    EXPECT_TRUE(rcMoved.left >= rcHeader.right || rcMoved.right <= rcHeader.left)
        << rcMoved.left << ".." << rcMoved.right << " against " << rcHeader.left << ".." << rcHeader.right;
    // The title is moved aside at its full width, not shortened.
    EXPECT_EQ(rcMoved.Width(), widthOf(_T("Vexbane")));
}

TEST_F(RibbonFrame, TheCaptionHitTestSizesMovesOrLeavesThePointToTheRibbon)
{
    const DWORD dwStyle = Frame()->GetStyle();
    Layout();
    const CRect rcCaption = m_pRibbon->GetCaptionRect();
    EXPECT_EQ(m_pRibbon->HitTestCaption(CPoint(200, rcCaption.top + 1)), 0) << "no frame skinning";
    Skin();
    // The caption is read again here because the first rectangle was taken before the frame was
    // skinned.
    const CRect rc = m_pRibbon->GetCaptionRect();
    // Two neighbouring rows on either side of the limit: at top + 4 the point still sizes the
    // frame, at top + 5 it moves it.
    const CPoint ptTop(200, rc.top + 4), ptLower(200, rc.top + 5);
    struct Case
    {
        const char* name;
        DWORD dwStyle;
        CPoint point;
        int nHit;
    };
    const Case cases[] = {
        {"top band", dwStyle, ptTop, HTTOP},
        {"lower", dwStyle, ptLower, HTCAPTION},
        {"top band, maximised", dwStyle | kMaximize, ptTop, HTCAPTION},
        {"top band, no thick frame", dwStyle & ~kThickFrame, ptTop, HTCAPTION},
        {"over a control", dwStyle, m_pRibbon->GetControlQuickAccess()->GetRect().CenterPoint(), 0},
        {"below the caption", dwStyle, CPoint(200, rc.bottom + 2), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The hit test looks at the frame's styles when it is called, so no layout is needed
        // between the rows.
        SetStyle(c.dwStyle);
        EXPECT_EQ(m_pRibbon->HitTestCaption(c.point), c.nHit);
    }
    SetStyle(dwStyle);
    CommandBars()->SetCustomizeMode(TRUE);
    EXPECT_EQ(m_pRibbon->HitTestCaption(ptLower), 0) << "customise mode";
    CommandBars()->SetCustomizeMode(FALSE);

    // Over a context header.
    m_pInsert->SetContextColor(1);
    m_pInsert->SetContextCaption(_T("Tools"));
    Layout();
    ASSERT_EQ(m_pRibbon->GetContextHeaderCount(), 1);
    // The header lies in the caption, yet the answer is 0: the point is left to the ribbon and
    // does not move the frame.
    EXPECT_EQ(m_pRibbon->HitTestCaption(m_pRibbon->GetContextHeader(0)->GetRect().CenterPoint()), 0);
}

TEST_F(RibbonFrame, TheCaptionsMouseActionsGoToTheFrame)
{
    Skin();
    struct Call
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Call> defaults, sent;
    // The default handling of a press on a caption enters a modal loop that waits for the mouse,
    // and Send would not return from it. TRUE marks the two button messages as handled and stops
    // them here.
    Frame()->m_onDefault = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*)
    {
        if (message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONDBLCLK)
        {
            defaults.push_back({message, wParam, lParam});
            return TRUE; // no move loop here
        }
        return FALSE;
    };
    // Two messages are recorded and held back with TRUE; the rest pass through to the frame.
    Frame()->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*)
    {
        if (message != 0x313 && message != WM_SETCURSOR)
            return FALSE;
        sent.push_back({message, wParam, lParam});
        return TRUE;
    };
    const CRect rc = m_pRibbon->GetCaptionRect();
    const CPoint ptLower(200, rc.top + 8);
    // The ribbon's mouse messages carry client coordinates and the frame's non-client messages
    // carry screen coordinates, so the expected point is converted.
    CPoint ptScreen = ptLower;
    m_pRibbon->ClientToScreen(&ptScreen);

    Send(WM_LBUTTONDOWN, ptLower);
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].message, (UINT)WM_NCLBUTTONDOWN);
    EXPECT_EQ(defaults[0].wParam, (WPARAM)HTCAPTION);
    EXPECT_EQ(defaults[0].lParam, MAKELPARAM(ptScreen.x, ptScreen.y));
    Send(WM_LBUTTONDBLCLK, ptLower);
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[1].message, (UINT)WM_NCLBUTTONDBLCLK);
    EXPECT_EQ(defaults[1].wParam, (WPARAM)HTCAPTION);
    const DWORD dwStyle = Frame()->GetStyle();
    SetStyle(dwStyle | kMaximize);
    Send(WM_LBUTTONDOWN, ptLower);
    EXPECT_EQ(defaults.size(), 2u) << "nothing started on a maximised frame";
    SetStyle(dwStyle);

    Send(WM_RBUTTONUP, ptLower);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, 0x313u);
    EXPECT_EQ(sent[0].wParam, (WPARAM)FrameHwnd());
    EXPECT_EQ(sent[0].lParam, MAKELPARAM(ptScreen.x, ptScreen.y));

    // The sizing band's cursor is the frame's.
    CPoint ptBand(200, rc.top + 1);
    // WM_SETCURSOR carries no position, so the real cursor is put on the sizing band for the
    // handler to find.
    m_pRibbon->ClientToScreen(&ptBand);
    ::SetCursorPos(ptBand.x, ptBand.y);
    EXPECT_TRUE(
        m_pRibbon->SendMessage(WM_SETCURSOR, (WPARAM)m_pRibbon->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].message, (UINT)WM_SETCURSOR);
    // The ribbon was sent HTCLIENT, but the frame receives HTTOP: the hit code is replaced before
    // the message is passed on.
    EXPECT_EQ(LOWORD(sent[1].lParam), HTTOP);
}

TEST_F(RibbonFrame, ArrowsReachTheTabStripWithTheFrameSkinned)
{
    Skin();
    EXPECT_FALSE(m_pRibbon->IsFrameCaptionBar());
    m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
    // The strip has to be the selected control and hold the focus for the arrow key to change
    // tabs.
    m_pRibbon->SetSelected(m_pRibbon->GetControlTab()->GetIndex());
    m_pRibbon->GetControlTab()->SetFocused(TRUE);
    ASSERT_EQ(m_pRibbon->GetSelectedTab(), m_pHome);
    EXPECT_TRUE(m_pRibbon->OnHookKeyDown(VK_RIGHT, 0));
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), m_pInsert);
    // Tracking mode is ended before the fixture destroys the ribbon.
    m_pRibbon->SetTrackingMode(FALSE);
}

TEST_F(RibbonFrame, TheFramePaintManagerDrawsFromTheHookAsFromAFake)
{
    Skin();
    CRect rcWindow;
    Frame()->GetWindowRect(&rcWindow);
    // The fake is filled with the real hook's answers, so a differing pixel means that the drawing
    // depends on something the fake does not carry.
    cbtest::CFakeFrameHook fake;
    fake.m_hWnd = FrameHwnd();
    fake.m_nBorder = Hook()->GetFrameBorder();
    fake.m_bActive = Hook()->IsFrameActive();
    fake.m_bSystemCaption = Hook()->IsSystemCaption();
    fake.m_nCaption = Hook()->GetCaptionHeight();
    fake.m_bStatusBar = Hook()->IsStatusBarVisible(&fake.m_nStatusHeight);
    for (int i = 0; i < Hook()->GetCaptionButtonCount(); ++i)
        fake.m_buttons.push_back(Hook()->GetCaptionButton(i));
    ASSERT_EQ(fake.m_buttons.size(), 3u);
    EXPECT_EQ(fake.m_buttons.back().nCommand, (UINT)SC_CLOSE) << "left to right";
    CXTPFramePaintManager* pFrame = Hook()->GetFramePaintManager();
    for (BOOL bActive : {TRUE, FALSE})
    {
        ::SendMessage(FrameHwnd(), WM_NCACTIVATE, bActive, 0);
        // The real hook learns of the change through WM_NCACTIVATE, while the fake has to be told.
        fake.m_bActive = bActive;
        tktest::MemoryDC real(rcWindow.Width(), rcWindow.Height()), faked(rcWindow.Width(), rcWindow.Height());
        pFrame->DrawFrame(real.dc(), Hook());
        pFrame->DrawFrame(faked.dc(), &fake);
        int nDiffer = 0, nDrawn = 0;
        // Steps of 3 in both directions sample about one pixel in nine.
        for (int y = 0; y < rcWindow.Height(); y += 3)
            for (int x = 0; x < rcWindow.Width(); x += 3)
            {
                nDiffer += real.Pixel(x, y) != faked.Pixel(x, y);
                nDrawn += real.Pixel(x, y) != RGB(1, 2, 3);
            }
        EXPECT_EQ(nDiffer, 0);
        EXPECT_GT(nDrawn, 0);
    }
}

// ---- with desktop composition ----

class RibbonFrameGlass : public RibbonFrame
{
protected:
    void SetUp() override
    {
        // This comes before the base class because the theme and ribbon made there might look for
        // the library first.
        UseComposition();
        RibbonFrame::SetUp();
    }
};

TEST_F(RibbonFrame, CompositionIsOffWithoutTheSystemsLibrary)
{
    Skin();
    EXPECT_FALSE(Hook()->IsDwmEnabled());
    EXPECT_FALSE(m_pRibbon->IsDwmEnabled());
    EXPECT_EQ(m_pRibbon->GetExtendedFrameBorder(), 0);
}

TEST_F(RibbonFrameGlass, TheSystemSaysCompositionIsOnAndTheFrameExtendsByTheCaption)
{
    Skin();
    EXPECT_TRUE(Hook()->IsDwmEnabled());
    EXPECT_TRUE(m_pRibbon->IsDwmEnabled());
    // Asked through the base class, the call must still reach the ribbon's override.
    EXPECT_TRUE(static_cast<CXTPCommandBar*>(m_pRibbon)->IsDwmEnabled()) << "the command bars' question too";
    EXPECT_EQ(Hook()->GetFrameBorder(), 4) << "not maximised";
    EXPECT_EQ(m_pRibbon->GetExtendedFrameBorder(), 4);

    Hook()->RefreshFrameRegion();
    EXPECT_EQ(g_dwm.margins.cyTopHeight, Hook()->GetCaptionHeight());
    // Only the top of the frame is extended, by the height in which the ribbon draws the caption;
    // the sides and the bottom stay at 0.
    EXPECT_EQ(g_dwm.margins.cxLeftWidth + g_dwm.margins.cxRightWidth + g_dwm.margins.cyBottomHeight, 0);
    EXPECT_EQ(::GetWindowRgn(FrameHwnd(), ::CreateRectRgn(0, 0, 0, 0)), ERROR) << "no region of its own";
    m_pRibbon->SetVisible(FALSE);
    Hook()->RefreshFrameRegion();
    // The margin has to go back to 0, since the last extension would otherwise stay in force under
    // the system's caption.
    EXPECT_EQ(g_dwm.margins.cyTopHeight, 0) << "the system's caption";
    m_pRibbon->SetVisible(TRUE);

    // No caption buttons of the ribbon's; the area leaves the system's room.
    Layout();
    EXPECT_TRUE(CaptionButtonIds().empty());
    // With composition the system draws its own buttons, and 100 is kept free for them at the
    // right: a layout 400 wide has its text area end at 300.
    EXPECT_EQ(m_pRibbon->GetCaptionTextArea().right, 400 - 100);
    EXPECT_EQ(m_pRibbon->GetCaptionTextArea().top, m_pRibbon->GetCaptionRect().top + 4);
}

TEST_F(RibbonFrameGlass, MovingTheQuickAccessToolbarExtendsTheFrameAnew)
{
    Skin();
    // Read after Skin, which may have extended the frame itself, so that exactly one further call
    // is expected.
    const int nExtensions = g_dwm.nExtensions;
    m_pRibbon->ShowQuickAccessBelowRibbon(TRUE);
    EXPECT_EQ(g_dwm.nExtensions, nExtensions + 1);
    EXPECT_EQ(g_dwm.margins.cyTopHeight, Hook()->GetCaptionHeight());
}

TEST_F(RibbonFrameGlass, TheSystemsCaptionButtonsAreLeftToTheFrame)
{
    Skin();
    const CPoint point = m_pRibbon->GetCaptionRect().CenterPoint();
    CPoint ptScreen = point;
    m_pRibbon->ClientToScreen(&ptScreen);
    // HTTRANSPARENT sends the system on to the window underneath in the same thread, here the
    // frame, and so its own buttons get the mouse.
    for (LRESULT nHit : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE, HTHELP})
    {
        g_dwm.nHit = nHit;
        EXPECT_EQ(::SendMessage(m_pRibbon->GetSafeHwnd(), WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)),
                  HTTRANSPARENT)
            << nHit;
    }
    // A hit that is not one of the buttons must not make the ribbon transparent, or its caption
    // would lose the mouse.
    g_dwm.nHit = HTCAPTION;
    EXPECT_NE(::SendMessage(m_pRibbon->GetSafeHwnd(), WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y)),
              HTTRANSPARENT);
}

// ---- the picture ----

class RibbonFrameLook : public RibbonTest
{
public:
    // Public because its address is handed to the registration below. The bitmap belongs to the
    // caller, who has to delete it.
    HBITMAP RenderFrame(const vextest::ReferenceCase& c);
};

// A skinned frame 420 x 170 with the ribbon in its caption: two quick access controls, the
// caption buttons, the title and a context header, in the ribbon theme over the look image set.
HBITMAP RibbonFrameLook::RenderFrame(const vextest::ReferenceCase& /*c*/)
{
    // Fonts, images and theme come first, so that the ribbon is measured with them from the start.
    UseLook();
    CTestFrame* pFrame = m_pHost->Frame();
    pFrame->MoveWindow(50, 50, 420, 170);
    pFrame->SetWindowText(_T("Level"));
    MakeRibbon();
    CXTPRibbonTab* pHome = AddTab(m_pRibbon, _T("Home"));
    AddTab(m_pRibbon, _T("View"));
    CXTPRibbonTab* pDesign = AddTab(m_pRibbon, _T("Design"));
    pDesign->SetContextColor(1);
    pDesign->SetContextCaption(_T("Tools"));
    pHome->Select();
    AddQuickAccessStub(m_pRibbon, 500, _T("A"));
    AddQuickAccessStub(m_pRibbon, 501, _T("B"));
    CXTPRibbonGroup* pGroup = AddGroup(pHome, _T("Clipboard"), 1, RUNTIME_CLASS(CLayoutGroup));
    AddStub(pGroup, 100, TRUE)->SetCaption(_T("Paste"));
    m_pRibbon->EnableFrameTheme();
    CXTPFrameHook* pHook = m_pRibbon->GetFrameHook();
    ::SendMessage(pFrame->GetSafeHwnd(), WM_NCACTIVATE, TRUE, 0);

    // The ribbon stands at the frame's client origin, as wide as the client area.
    CRect rcWindow, rcClient;
    pFrame->GetWindowRect(&rcWindow);
    pFrame->GetClientRect(&rcClient);
    pFrame->ClientToScreen(&rcClient);
    // The first layout gives the size for the window; the second, after the move, places the
    // controls in the window's final size.
    const CSize szRibbon = m_pRibbon->CalcToolBarLayout(rcClient.Width(), kCommit);
    m_pRibbon->MoveWindow(rcClient.left, rcClient.top, szRibbon.cx, szRibbon.cy);
    m_pRibbon->CalcToolBarLayout(rcClient.Width(), kCommit);
    EXPECT_EQ(m_pRibbon->GetContextHeaderCount(), 1);
    EXPECT_EQ(CaptionButtonsOf(m_pRibbon).size(), 3u);

    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made from the screen's DC because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, rcWindow.Width(), rcWindow.Height());
    ::ReleaseDC(NULL, hScreen);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    CDC* pDC = CDC::FromHandle(hDC);
    // Gives a known white to pixels that neither the frame nor the ribbon paints.
    pDC->FillSolidRect(0, 0, rcWindow.Width(), rcWindow.Height(), RGB(255, 255, 255));
    pHook->GetFramePaintManager()->DrawFrame(pDC, pHook);
    // The ribbon's place within the picture of the whole window: with a border of 4 it is (4, 4).
    const CPoint ptRibbon = rcClient.TopLeft() - rcWindow.TopLeft();
    // The ribbon draws from (0, 0), so the origin is moved to its place. The clip rectangle is set
    // afterwards because it is measured from the new origin, and RestoreDC undoes both.
    const int nSaved = ::SaveDC(hDC);
    ::SetViewportOrgEx(hDC, ptRibbon.x, ptRibbon.y, nullptr);
    ::IntersectClipRect(hDC, 0, 0, szRibbon.cx, szRibbon.cy);
    m_pRibbon->DrawCommandBar(pDC, CRect(CPoint(0, 0), szRibbon));
    ::RestoreDC(hDC, nSaved);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    // The bitmap was selected out of the DC before the DC was deleted, so the caller can use it
    // freely.
    return hBitmap;
}

// Exact but for rounding in the images' stretching: each channel may be 2 off.
const int kFrameLooks = vextest::RegisterReferenceImageTests<RibbonFrameLook>(
    "RibbonFrameLooksAsBefore", {"tests/toolkit/ribbon/fixtures", 2, "", {"skinned_frame"}},
    &RibbonFrameLook::RenderFrame);

// The same frame printed whole (WM_PRINT with its frame and children, bottom of the z-order first)
// shows what its window shows, as it stands and with each window repainted alone.
TEST_F(RibbonFrameLook, PrintedWholeTheFrameShowsWhatTheScreenShows)
{
    ::DeleteObject(RenderFrame(vextest::ReferenceCase{}));
    // RenderFrame is called here for the frame and ribbon it leaves standing; its bitmap is not
    // needed.
    HWND hFrame = m_pHost->Frame()->GetSafeHwnd();
    // Runs the queued messages first, so that pending paints are done before the window is
    // compared with its print.
    vextest::Pump();
    const vextest::PrintDifference diff = vextest::PrintedUnlikeShown(hFrame);
    EXPECT_EQ(diff.count, 0) << diff.Describe();
    EXPECT_EQ(vextest::UnlikeShownWithEachWindowRedrawnAlone(hFrame), "");
}

} // namespace
} // namespace ribbontest
