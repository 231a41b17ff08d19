// The dock bar's rows: where dropped bars go, rows of their own for stretched bars, the row layout
// with its overlap passes, packing and wrapping, fill bars, the share of the frame on all four sides,
// the hit test beside a ribbon and the tool-bar context menu.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/TestIds.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/bars/XTPMenuBar.h"
#include "toolkit/commandbars/controls/lists/XTPControlToolbars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include "platform/framework/controlbars/ControlBar.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// A tool bar of scripted sizes: m_nFull along its row when there is room; with the hide-wrap mode
// (0x80) it gives way down to m_nMin; stretched it takes the length offered.
class CSizedBar : public CXTPToolBar
{
    DECLARE_DYNCREATE(CSizedBar)

public:
    int m_nFull = 100;
    int m_nMin = 40;
    int m_nThick = 22;

    // Called by the dock bar for a bar's size. The mode bits act in order: giving way first, then
    // stretching. With the defaults and mode 0x80, a length of 70 gives 70, and a length of 30
    // gives 40, the minimum.
    CSize CalcToolBarLayout(int nLength, DWORD dwMode) override
    {
        int nAlong = m_nFull;
        if ((dwMode & 0x80) && nLength < m_nFull)
            nAlong = std::max(m_nMin, nLength);
        // The larger value wins, so a stretched bar offered less than it needs keeps the length
        // worked out above.
        if (dwMode & LM_STRETCH)
            nAlong = std::max(nAlong, nLength);
        // nAlong is measured along the row, so a horizontal bar has it as its width and a vertical
        // one as its height.
        return (dwMode & LM_HORZ) ? CSize(nAlong, m_nThick) : CSize(m_nThick, nAlong);
    }
};
IMPLEMENT_DYNCREATE(CSizedBar, CXTPToolBar)

class DockBarTest : public FrameHostTest
{
protected:
    CXTPDockBar* Top() const { return CommandBars()->GetDockBar(xtpBarTop); }
    // Adds a bar whose length can be set per test. The static_cast relies on the runtime class
    // passed to Add. m_nFull is set after the bar is added, so a test must lay out before it reads
    // window rectangles.
    CSizedBar* AddBar(XTPBarPosition position, int nFull = 100, DWORD dwFlags = 0)
    {
        auto* pBar = static_cast<CSizedBar*>(CommandBars()->Add(_T("Bar"), position, 0, RUNTIME_CLASS(CSizedBar)));
        EXPECT_NE(pBar, nullptr);
        pBar->m_nFull = nFull;
        // Tool bars may hide what does not fit by default; here only when asked.
        pBar->SetFlags(0, 0x20);
        // The second argument of SetFlags takes bits away, the first adds them. Clearing 0x20 has
        // to come first, or a caller that asks for 0x20 would lose it again.
        pBar->SetFlags(dwFlags);
        return pBar;
    }
    // Copies the dock bar's flat list, in which null entries separate the rows: {null, A, B, null}
    // is one row of two bars, {null, A, null, B, null} two rows of one.
    std::vector<CXTPToolBar*> BarsOf(CXTPDockBar* pDockBar) const
    {
        std::vector<CXTPToolBar*> bars;
        for (int i = 0; i < pDockBar->GetCount(); ++i)
            bars.push_back(pDockBar->GetAt(i));
        return bars;
    }
    // A bar's window in its dock bar's client coordinates.
    static CRect RectInDockBar(CXTPToolBar* pBar)
    {
        CRect rc;
        pBar->GetWindowRect(&rc);
        // The bar must be docked here, as a floating bar has no dock bar to convert with.
        pBar->GetDockBar()->ScreenToClient(&rc);
        return rc;
    }
    // A screen rectangle 60 x 20 centred on (x, y) of the dock bar's client area.
    static CRect DropAt(CXTPDockBar* pDockBar, int x, int y)
    {
        // The centre is what the tests steer by: y = 10 gives the client rectangle from 0 to 20,
        // whose middle lies inside a first row of 0 to 22.
        CRect rc(x - 30, y - 10, x + 30, y + 10);
        pDockBar->ClientToScreen(&rc);
        return rc;
    }
    static std::string Text(const CRect& rc)
    {
        return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
               std::to_string(rc.bottom);
    }
    // Puts a preferred position on a docked bar, as dragging there does.
    static void Prefer(CXTPToolBar* pBar, int x)
    {
        // The rectangle is 10 wide whatever the bar's size. The layout tests still expect bars of
        // their own width, so what they vary is the left edge.
        pBar->GetDockContext()->SetLastDock(xtpBarTop, CRect(x, 0, x + 10, 10));
    }
};

} // namespace

TEST_F(DockBarTest, DroppedBarsGoToTheRowUnderTheirCentreOrToANewRow)
{
    CSizedBar* pA = AddBar(xtpBarTop);
    EXPECT_EQ(BarsOf(Top()), (std::vector<CXTPToolBar*>{nullptr, pA, nullptr})) << "the first bar, no rectangle";
    CSizedBar* pB = AddBar(xtpBarTop);
    // The drops below are judged against real row rectangles, so the two rows must be laid out
    // first: A's from 0 to 22 and B's from 22 to 44.
    m_pHost->Layout();
    ASSERT_EQ(RectInDockBar(pA), CRect(0, 0, 100, 22));
    ASSERT_EQ(RectInDockBar(pB), CRect(0, 22, 100, 44));

    struct Case
    {
        const char* name;
        int y;
        std::vector<int> layout; // 0 null, 1 A, 2 B, 3 the dropped bar
    };
    // Heights 10 and 30 fall inside a row, and the dropped bar joins it ahead of the bar there. 22
    // is the edge shared by both rows, 60 is past the last row's end at 44 and -5 is before the
    // first, so each of these opens a new row.
    const Case cases[] = {
        {"within the first row", 10, {0, 3, 1, 0, 2, 0}},   {"within the second row", 30, {0, 1, 0, 3, 2, 0}},
        {"on the rows' border", 22, {0, 1, 0, 3, 0, 2, 0}}, {"below the rows", 60, {0, 1, 0, 2, 0, 3, 0}},
        {"above the first row", -5, {0, 3, 0, 1, 0, 2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Created floating, the new bar leaves the top dock bar's list alone until the drop places
        // it.
        CSizedBar* pC = AddBar(xtpBarFloating);
        ASSERT_TRUE(CommandBars()->DockCommandBar(pC, DropAt(Top(), 50, c.y), Top()));
        std::vector<CXTPToolBar*> expected;
        for (int n : c.layout)
            expected.push_back(n == 0 ? nullptr : n == 1 ? pA : n == 2 ? pB : pC);
        EXPECT_EQ(BarsOf(Top()), expected);
        // Removing it takes a row it had alone with it.
        CommandBars()->Remove(pC);
        // The list is back to two rows of one bar, which the next case needs as its start.
        EXPECT_EQ(BarsOf(Top()), (std::vector<CXTPToolBar*>{nullptr, pA, nullptr, pB, nullptr}));
    }
}

TEST_F(DockBarTest, AStretchedBarAlwaysEndsUpAloneOnItsRow)
{
    CSizedBar* pA = AddBar(xtpBarTop);
    m_pHost->Layout();
    CSizedBar* pS = AddBar(xtpBarFloating, 100, 0x40);
    ASSERT_TRUE(CommandBars()->DockCommandBar(pS, DropAt(Top(), 50, 10), Top()));
    // A height of 10 is inside A's row, where an ordinary bar would have joined A. The stretched
    // one gets a new row above it instead.
    EXPECT_EQ(BarsOf(Top()), (std::vector<CXTPToolBar*>{nullptr, pS, nullptr, pA, nullptr}));
    m_pHost->Layout();
    CRect rcTop;
    Top()->GetClientRect(&rcTop);
    // The bar's own length is 100, so the full width can come only from the stretch branch of
    // CalcToolBarLayout.
    EXPECT_EQ(RectInDockBar(pS).Width(), rcTop.Width()) << "stretched over its row";
}

TEST_F(DockBarTest, ARibbonKeepsTheFirstRowAndLetsClicksThroughToTheFrame)
{
    CXTPMenuBar* pRibbon = CommandBars()->SetMenu(_T("Ribbon"), IDR_TEST_MENU);
    ASSERT_NE(pRibbon, nullptr);
    // WM_NCHITTEST takes screen coordinates. The same point is asked about again once the menu bar
    // has become a ribbon.
    CPoint pt(20, 5);
    Top()->ClientToScreen(&pt);
    EXPECT_EQ(::SendMessage(Top()->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTCLIENT) << "a menu bar";

    pRibbon->SetType(xtpBarTypeRibbon);
    CSizedBar* pA = AddBar(xtpBarTop);
    m_pHost->Layout();
    const int nRibbonBottom = RectInDockBar(pRibbon).bottom;
    // With no height, half of it would be 0 and the drop below would not be over the ribbon's row.
    ASSERT_GT(nRibbonBottom, 0);
    CSizedBar* pC = AddBar(xtpBarFloating);
    ASSERT_TRUE(CommandBars()->DockCommandBar(pC, DropAt(Top(), 50, nRibbonBottom / 2), Top()));
    EXPECT_EQ(BarsOf(Top()), (std::vector<CXTPToolBar*>{nullptr, pRibbon, nullptr, pC, pA, nullptr}))
        << "the drop over the ribbon's row went to the next row";
    // HTTRANSPARENT makes Windows go on to the window beneath in the same thread, which is how the
    // click reaches the frame.
    EXPECT_EQ(::SendMessage(Top()->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTTRANSPARENT);
    // The bottom dock bar is asked about the very same point, so the different answer depends on
    // the dock bar and not on the coordinates.
    EXPECT_NE(::SendMessage(CommandBars()->GetDockBar(xtpBarBottom)->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)),
              HTTRANSPARENT);
}

TEST_F(DockBarTest, RowsAreLaidOutByPositionPackedWhenShortAndWrappedWhenTheyCannotFit)
{
    // A may hide what does not fit (down to 40), B may not.
    CSizedBar* pA = AddBar(xtpBarTop, 100, 0x20);
    CSizedBar* pB = AddBar(xtpBarTop, 80);
    m_pHost->Layout();
    // Add gave B a row of its own. It is taken out and dropped at height 10 to share A's row.
    Top()->RemoveCommandBar(pB);
    ASSERT_TRUE(CommandBars()->DockCommandBar(pB, DropAt(Top(), 10, 10), Top()));
    // The order matters below: when both bars prefer position 0, B comes first and A starts at B's
    // right edge, 80.
    ASSERT_EQ(BarsOf(Top()), (std::vector<CXTPToolBar*>{nullptr, pB, pA, nullptr}));
    struct Case
    {
        const char* name;
        int nPreferA, nPreferB, nLength;
        int nHeight;
        CRect rcA, rcB;
    };
    // Worked through: B prefers 50 but A covers 0 to 100, so B starts at 100. A at 250 would end
    // at 350, so it moves back to 200. In 150, B's 80 leaves A 70. In 100 it leaves 20, below A's
    // minimum of 40, so A takes a second row at its full 100 and the height becomes 22 + 22.
    const Case cases[] = {
        {"room for both, in position order", 0, 0, 300, 22, CRect(80, 0, 180, 22), CRect(0, 0, 80, 22)},
        {"A placed first, B gives way", 0, 50, 300, 22, CRect(0, 0, 100, 22), CRect(100, 0, 180, 22)},
        {"B placed left of A keeps its place", 200, 0, 300, 22, CRect(200, 0, 300, 22), CRect(0, 0, 80, 22)},
        {"pushed back from the end", 250, 0, 300, 22, CRect(200, 0, 300, 22), CRect(0, 0, 80, 22)},
        {"short: A gives up room", 0, 0, 150, 22, CRect(80, 0, 150, 22), CRect(0, 0, 80, 22)},
        {"too short: A wraps", 0, 0, 100, 44, CRect(0, 22, 100, 44), CRect(0, 0, 80, 22)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both positions are set for every case, so none is left over from the case before.
        Prefer(pA, c.nPreferA);
        Prefer(pB, c.nPreferB);
        EXPECT_EQ(Top()->CalcDockBarLayout(c.nLength, LM_HORZ | LM_HORZDOCK, FALSE), CSize(0, c.nHeight));
        // The calls with FALSE and with TRUE must report the same height. The window rectangles
        // are read after the TRUE call.
        EXPECT_EQ(Top()->CalcDockBarLayout(c.nLength, LM_HORZ | LM_HORZDOCK, TRUE), CSize(0, c.nHeight));
        EXPECT_EQ(Text(RectInDockBar(pA)), Text(c.rcA));
        EXPECT_EQ(Text(RectInDockBar(pB)), Text(c.rcB));
    }

    // A single bar never fails, whatever the length.
    CommandBars()->Remove(pA);
    // B is 80 long and may not shrink, yet a length of 30 still gives one row of 22, with B at its
    // start.
    EXPECT_EQ(Top()->CalcDockBarLayout(30, LM_HORZ | LM_HORZDOCK, TRUE), CSize(0, 22));
    EXPECT_EQ(RectInDockBar(pB).left, 0);
}

TEST_F(DockBarTest, AFillBarSpansFromItsLeftNeighbourToItsRightOne)
{
    CSizedBar* pA = AddBar(xtpBarTop, 80);
    CSizedBar* pF = AddBar(xtpBarTop, 50, 0x100000);
    CSizedBar* pB = AddBar(xtpBarTop, 80);
    m_pHost->Layout();
    // Each bar began on its own row; F and then B are moved onto A's row.
    for (CSizedBar* pBar : {pF, pB})
    {
        Top()->RemoveCommandBar(pBar);
        ASSERT_TRUE(CommandBars()->DockCommandBar(pBar, DropAt(Top(), 10, 10), Top()));
    }
    Prefer(pA, 0);
    Prefer(pF, 100);
    Prefer(pB, 250);
    Top()->CalcDockBarLayout(400, LM_HORZ | LM_HORZDOCK, TRUE);
    EXPECT_EQ(RectInDockBar(pA), CRect(0, 0, 80, 22));
    // F is 50 long and prefers 100, but it reaches back to A's right edge at 80 and on to B's left
    // edge at 250.
    EXPECT_EQ(RectInDockBar(pF), CRect(80, 0, 250, 22));
    EXPECT_EQ(RectInDockBar(pB), CRect(250, 0, 330, 22));
    // The last bar of its row fills to the row's end (B moved first, A gave way to F's right).
    Prefer(pB, 0);
    Prefer(pA, 90);
    Top()->CalcDockBarLayout(400, LM_HORZ | LM_HORZDOCK, TRUE);
    // 160 is B and A side by side, 80 + 80, and 400 is the length passed in.
    EXPECT_EQ(RectInDockBar(pF), CRect(160, 0, 400, 22));
}

TEST_F(DockBarTest, BarsOnAllFourSidesTakeTheirShareAndTheViewGetsTheRest)
{
    CSizedBar* pBars[4] = {};
    // The loop index doubles as the bar position, so pBars can be indexed by the position
    // constants further down.
    for (int nSide = 0; nSide < 4; ++nSide)
        pBars[nSide] = AddBar((XTPBarPosition)nSide, 60);
    // A thickness unlike the other three shows which edge of the side bars comes from the top dock
    // bar.
    pBars[0]->m_nThick = 26;
    m_pHost->Layout();
    CRect rcClient;
    m_pHost->Frame()->GetClientRect(&rcClient);
    const int w = rcClient.Width(), h = rcClient.Height();
    EXPECT_EQ(m_pHost->RectInFrame(CommandBars()->GetDockBar(xtpBarTop)), CRect(0, 0, w, 26));
    EXPECT_EQ(m_pHost->RectInFrame(CommandBars()->GetDockBar(xtpBarBottom)), CRect(0, h - 22, w, h));
    // Top and bottom span the whole width; left and right get just the height between them, from
    // 26 to h - 22.
    EXPECT_EQ(m_pHost->RectInFrame(CommandBars()->GetDockBar(xtpBarLeft)), CRect(0, 26, 22, h - 22));
    EXPECT_EQ(m_pHost->RectInFrame(CommandBars()->GetDockBar(xtpBarRight)), CRect(w - 22, 26, w, h - 22));
    EXPECT_EQ(m_pHost->RectInFrame(m_pHost->View()), CRect(22, 26, w - 22, h - 22));
    EXPECT_EQ(RectInDockBar(pBars[xtpBarLeft]), CRect(0, 0, 22, 60)) << "vertical rows run downwards";
}

TEST_F(DockBarTest, TheToolBarListShowsTheClosableBarsAndTogglesThem)
{
    CSizedBar* pShown = AddBar(xtpBarTop);
    pShown->SetTitle(_T("Shown & Co"));
    CSizedBar* pHidden = AddBar(xtpBarTop);
    pHidden->SetTitle(_T("Hidden"));
    pHidden->SetVisible(FALSE);
    // These two bars, one not closable and one kept out of the context menu, must be missing from
    // the list.
    AddBar(xtpBarTop)->SetCloseable(FALSE);
    AddBar(xtpBarTop)->SetContextMenuPresent(FALSE);

    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(CommandBars());
    pPopup->GetControls()->Add(new CXTPControlButton, 100)->SetCaption(_T("Before"));
    CXTPControl* pList = pPopup->GetControls()->Add(new CXTPControlToolbars, XTP_ID_TOOLBARLIST);
    pList->SetBeginGroup(TRUE);
    // The bit is added to the flags already set. The first entry made from this placeholder must
    // carry it too, as checked below.
    pList->SetFlags(pList->GetFlags() | 0x80);
    // Describes the visible controls alone: "[x]" for checked, and a trailing "|" where a group
    // begins. The hidden placeholder is therefore left out.
    auto listed = [&]()
    {
        std::vector<std::string> items;
        for (int i = 0; i < pPopup->GetControlCount(); ++i)
        {
            CXTPControl* pControl = pPopup->GetControl(i);
            if (!pControl->IsVisible())
                continue;
            items.push_back(std::string(pControl->GetChecked() ? "[x] " : "[ ] ") + (LPCTSTR)pControl->GetCaption() +
                            (pControl->GetBeginGroup() ? " |" : ""));
        }
        return items;
    };
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        SCOPED_TRACE(nPass);
        pList->OnBeforeLayout(0);
        // The title's "&" is doubled, since a single one in a caption marks the access key. The
        // group start set on the placeholder shows up on the first entry.
        EXPECT_EQ(listed(), (std::vector<std::string>{"[ ] Before", "[x] Shown && Co |", "[ ] Hidden"}))
            << "laid out again, the list is made afresh";
    }
    // Index 0 is "Before" and 1 the hidden placeholder, so the entries start at 2. The pointer is
    // fetched after the last pass because each pass replaces the entries.
    CXTPControl* pFirst = pPopup->GetControl(2);
    EXPECT_TRUE(pFirst->IsTemporary());
    EXPECT_EQ(pFirst->GetID(), XTP_ID_TOOLBARLIST);
    EXPECT_EQ(pFirst->GetParameter(), "CXTPControlToolbar");
    EXPECT_EQ(pFirst->GetFlags() & 0x88u, 0x88u) << "manual update, and the placeholder's row break";

    pFirst->OnExecute();
    EXPECT_FALSE(pShown->IsVisible());
    // The second entry stands for the hidden bar, so executing it toggles the other way and shows
    // the bar.
    pPopup->GetControl(3)->OnExecute();
    EXPECT_TRUE(pHidden->IsVisible());

    // In customise mode only the placeholder shows, to be moved as one control; it drops only on
    // popup bars.
    CommandBars()->SetCustomizeMode(TRUE);
    pList->OnBeforeLayout(0);
    // The two that remain are "Before" and the placeholder; the entries made for the bars are
    // gone.
    EXPECT_EQ(pPopup->GetControlCount(), 2);
    EXPECT_TRUE(pList->IsVisible());
    EXPECT_TRUE(pList->CanCustomizeDrop(pPopup));
    EXPECT_FALSE(pList->CanCustomizeDrop(pShown));
    CommandBars()->SetCustomizeMode(FALSE);
    pPopup->InternalRelease();
}

TEST_F(DockBarTest, ARightClickOnADockBarTellsTheSiteAndTracksTheToolBarList)
{
    CSizedBar* pBar = AddBar(xtpBarTop);
    pBar->SetTitle(_T("Standard"));
    m_pHost->Layout();
    std::vector<std::string> log;
    // The hook notes the message and returns FALSE, and the menu still comes up, as the hidden bar
    // at the end shows. The popup's details are copied into the log while the message is being
    // handled.
    m_pHost->Frame()->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*)
    {
        if (message == WM_XTP_TOOLBARCONTEXTMENU)
        {
            auto* pPopup = reinterpret_cast<CXTPPopupBar*>(lParam);
            log.push_back("context menu of " + std::to_string(wParam) + " with " +
                          pPopup->GetControl(0)->GetRuntimeClass()->m_lpszClassName);
        }
        return FALSE;
    };
    // The list's first entry chosen from the keyboard.
    plat::input::Key(VK_DOWN);
    // Both keys are queued ahead of the click, so they are already waiting when the menu is
    // tracked.
    plat::input::Key(VK_RETURN);
    ::SendMessage(Top()->m_hWnd, WM_RBUTTONDOWN, 0, MAKELPARAM(200, 5));
    plat::PumpMessages();
    EXPECT_EQ(log, std::vector<std::string>{"context menu of 0 with CXTPControlToolbars"});
    EXPECT_FALSE(pBar->IsVisible());
    // The hook holds a reference to the local log, so it must be gone before the test returns and
    // the frame receives further messages.
    m_pHost->Frame()->m_onMessage = nullptr;
}

TEST_F(DockBarTest, ToggleVisibleAndTheDelayedFrameLayout)
{
    CSizedBar* pBar = AddBar(xtpBarTop);
    m_pHost->Layout();
    // Cleared after the layout, so that a set flag further down can be put down to ToggleVisible.
    CommandBars()->GetCommandBarsOptions()->bDirty = FALSE;
    CommandBars()->ToggleVisible(0);
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_TRUE(CommandBars()->GetCommandBarsOptions()->bDirty) << "the layout changed";
    CommandBars()->ToggleVisible(0);
    EXPECT_TRUE(pBar->IsVisible());
    CommandBars()->ToggleVisible(5); // no such bar: nothing

    // With the delay the frame only marks its layout; without, a pending one runs at once.
    m_pHost->Layout();
    CFrameWnd* pFrame = m_pHost->Frame();
    // The idle flag has to be clear at this point, or the next check would pass without
    // RecalcFrameLayout having marked anything.
    EXPECT_EQ(pFrame->m_nIdleFlags & CFrameWnd::idleLayout, 0u);
    CommandBars()->RecalcFrameLayout(TRUE);
    EXPECT_NE(pFrame->m_nIdleFlags & CFrameWnd::idleLayout, 0u);
    CommandBars()->RecalcFrameLayout();
    EXPECT_EQ(pFrame->m_nIdleFlags & CFrameWnd::idleLayout, 0u);
}
