// The tool bar: buttons from resources and id lists (the site's own controls), the originals and
// Reset, showing and hiding with and without a manager, CanDock, the borders of both forms, the
// floating form's edges, caption and own buttons, the docked expand button, and TAB on a dialog.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/TestIds.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPDockContext.h"
#include "toolkit/commandbars/bars/XTPToolBar.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPImageManager.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// Lists the ids in bar order and passes over temporary controls. The caption's hide button is one
// of these, so the expected lists name just the buttons a test put on the bar.
std::vector<int> IdsOf(CXTPCommandBar& bar)
{
    std::vector<int> ids;
    for (int i = 0; i < bar.GetControlCount(); ++i)
    {
        if (!bar.GetControl(i)->IsTemporary())
            ids.push_back(bar.GetControl(i)->GetID());
    }
    return ids;
}

// A dock context that only notes what the bar asked of it.
class CRecordingDockContext : public CXTPDockContext
{
public:
    using CXTPDockContext::CXTPDockContext;
    // The base class is not called, so a simulated press starts no real drag and the bar stays
    // where it is. The point is logged as it arrives, which lets a test check its coordinate
    // system too.
    void StartDrag(CPoint pt) override { m_log.push_back("drag " + std::to_string(pt.x) + "," + std::to_string(pt.y)); }
    void StartResize(int nHitTest, CPoint) override { m_log.push_back("resize " + std::to_string(nHitTest)); }
    // Answers TRUE as if the docking had changed, though nothing moves; a test that needs the
    // bar's position to change has to call CanDock itself.
    BOOL ToggleDocking() override
    {
        m_log.push_back("toggle");
        return TRUE;
    }
    std::vector<std::string> m_log;
};

class ToolBarTest : public CommandBarsTest
{
protected:
    // The base set-up runs first. The virtual clock and the fixed monitor then keep timing and
    // floating positions independent of the machine the tests run on.
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        plat::Clock::UseVirtual();
        tktest::SetMonitors({{CRect(0, 0, 1280, 1024), CRect(0, 0, 1280, 1000)}});
    }
};

} // namespace

// A tool bar whose dock context only records (the manager creates it by its run-time class).
class CRecordingToolBar : public CXTPToolBar
{
    // The manager's Add takes a run-time class and creates the bar from it, so the class needs
    // this macro pair and a default constructor. The static_casts from Add's result rely on that
    // class having been passed.
    DECLARE_DYNCREATE(CRecordingToolBar)

public:
    // Deletes the context the bar holds and puts a recorder into the same member, so pointers to
    // the old context are dead afterwards. The result is borrowed from the bar, and a second call
    // would delete the first recorder with its log. The tests call it once the bar has its place,
    // because a recorder moves nothing.
    CRecordingDockContext* UseRecordingDockContext()
    {
        delete m_pDockContext;
        auto* pContext = new CRecordingDockContext(this);
        m_pDockContext = pContext;
        return pContext;
    }
};

IMPLEMENT_DYNCREATE(CRecordingToolBar, CXTPToolBar)

// ---- buttons ----

TEST_F(ToolBarTest, LoadToolBarMakesButtonsGroupsIconSizeAndOriginals)
{
    struct Case
    {
        UINT nResource;
        std::vector<int> ids;
        CSize szIcon;
    };
    // A size of (0, 0) stands for the 16-pixel resource and makes the image lookup below ask for
    // width 16; the other row asks for its own width, 24. The first resource has a separator
    // between its two buttons, the second has none.
    const Case cases[] = {
        {IDR_TEST_TOOLBAR16, {5, 6}, CSize(0, 0)},
        {IDR_TEST_TOOLBAR24, {7, 8}, CSize(24, 16)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nResource);
        CXTPToolBar bar;
        ASSERT_TRUE(bar.LoadToolBar(c.nResource));
        EXPECT_EQ(IdsOf(bar), c.ids);
        EXPECT_EQ(bar.GetBarID(), c.nResource);
        EXPECT_FALSE(bar.GetControl(0)->GetBeginGroup());
        // A separator does not become a control of its own: it sets the begin-group flag of the
        // button after it, which is why two ids still mean two controls.
        EXPECT_EQ(bar.GetControl(1)->GetBeginGroup(), c.nResource == IDR_TEST_TOOLBAR16) << "the separator";
        // The -1 stands for a missing original set, so that case fails as a plain mismatch instead
        // of going through a null pointer.
        EXPECT_EQ(bar.GetControls()->GetOriginalControls() ? bar.GetControls()->GetOriginalControls()->GetCount() : -1,
                  (int)c.ids.size());
        EXPECT_NE(bar.GetImageManager()->GetImage((UINT)c.ids[0], c.szIcon.cx ? c.szIcon.cx : 16), nullptr);
    }
    CXTPToolBar bar16;
    ASSERT_TRUE(bar16.LoadToolBar(IDR_TEST_TOOLBAR16));
    CXTPToolBar bar24;
    ASSERT_TRUE(bar24.LoadToolBar(IDR_TEST_TOOLBAR24));
    // The stored icon size: automatic for 16-pixel buttons, the resource's for others.
    CXTPToolBar plain;
    EXPECT_EQ(bar16.GetIconSize(), plain.GetIconSize());
    EXPECT_EQ(bar24.GetIconSize(), CSize(24, 16));
}

TEST_F(ToolBarTest, ARefusedToolBarResourceLeavesTheControlsAndIdZeroEmptiesTheBar)
{
    const UINT refused[] = {IDR_TEST_TOOLBAR_SHORT, IDR_TEST_TOOLBAR_COUNT, IDR_TEST_TOOLBAR_NOBITMAP, 1399};
    for (UINT nResource : refused)
    {
        SCOPED_TRACE(nResource);
        CXTPToolBar bar;
        // Id 0 is a separator, so this makes two controls, 9 and 10, with 10 beginning a group. A
        // refused load has to leave both the ids and that flag alone.
        const UINT ids[] = {9, 0, 10};
        ASSERT_TRUE(bar.SetButtons(ids, 3));
        EXPECT_FALSE(bar.LoadToolBar(nResource));
        EXPECT_EQ(IdsOf(bar), (std::vector<int>{9, 10}));
        EXPECT_TRUE(bar.GetControl(1)->GetBeginGroup());
    }
    CXTPToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_TOOLBAR16));
    // Id 0 returns FALSE just as a refused resource does, yet it empties the bar. The return value
    // alone does not tell a caller whether the old controls are still there.
    EXPECT_FALSE(bar.LoadToolBar(0));
    EXPECT_EQ(bar.GetControlCount(), 0);
}

TEST_F(ToolBarTest, SetButtonsTakesTheSitesControlsAndRecord)
{
    CRecordingSite site;
    ASSERT_TRUE(site.CreateSite());
    CXTPControlButton* pSiteControl = nullptr;
    std::vector<std::pair<UINT, CXTPControl*>> after;
    // The site takes part twice per control: before creation it may supply a control or change the
    // type and style, and after creation it learns which control was made. Other messages return
    // FALSE and take their normal course.
    site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
    {
        // The cast is made for each message, but the pointer is read only under the two create
        // messages; for others lParam is something else and must not be followed.
        auto* pCreate = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
        if (message == WM_XTP_BEFORECREATECONTROL)
        {
            EXPECT_TRUE(pCreate->bToolBar);
            EXPECT_EQ(pCreate->controlType, xtpControlButton);
            if (pCreate->nID == 6)
            {
                // The site's control goes to the bar, and the test never deletes it. Only the
                // caption is set here, so the id 6 and the group flag checked below come from
                // SetButtons.
                pSiteControl = new CXTPControlButton;
                pSiteControl->SetCaption("Site's own");
                pCreate->pControl = pSiteControl;
            }
            else if (pCreate->nID == 7)
            {
                // Here the site leaves pControl alone and changes the request instead: the bar
                // builds a popup control with the caption style, still with 7 as its icon id.
                pCreate->controlType = xtpControlPopup;
                pCreate->buttonStyle = xtpButtonCaption;
            }
            *pResult = 1;
            return TRUE;
        }
        if (message == WM_XTP_AFTERCREATECONTROL)
        {
            after.emplace_back(pCreate->nID, pCreate->pControl);
            return TRUE;
        }
        return FALSE;
    };
    // Declared after the site and the variables the handler captures, so the bar is destroyed
    // before them.
    CXTPToolBar bar;
    bar.SetSite(&site);
    const UINT ids[] = {5, 0, 6, 7};
    ASSERT_TRUE(bar.SetButtons(ids, 4));
    ASSERT_EQ(bar.GetControlCount(), 3);
    EXPECT_EQ(bar.GetControl(1), pSiteControl);
    EXPECT_EQ(bar.GetControl(1)->GetID(), 6);
    EXPECT_TRUE(bar.GetControl(1)->GetBeginGroup());
    EXPECT_EQ(bar.GetControl(2)->GetType(), xtpControlPopup);
    EXPECT_EQ(bar.GetControl(2)->GetIconId(), 7);
    EXPECT_EQ(bar.GetControl(2)->GetStyle(), xtpButtonCaption);
    // One notice per control and none for the separator: four ids give three entries, in bar
    // order, each naming the control that really ended up on the bar, the site's own included.
    ASSERT_EQ(after.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(after[(size_t)i].second, bar.GetControl(i));
}

TEST_F(ToolBarTest, ResetRestoresTheOriginalControls)
{
    CXTPToolBar bar;
    ASSERT_TRUE(bar.LoadToolBar(IDR_TEST_TOOLBAR16));
    // Remove(0) takes away id 5 and AddNew appends 42, giving {6, 42}. Reset therefore has to
    // bring a control back, drop a foreign one and restore the group flag.
    bar.GetControls()->Remove(0);
    bar.GetControls()->AddNew(xtpControlButton, 42);
    EXPECT_EQ(IdsOf(bar), (std::vector<int>{6, 42}));
    bar.Reset();
    EXPECT_EQ(IdsOf(bar), (std::vector<int>{5, 6}));
    EXPECT_TRUE(bar.GetControl(1)->GetBeginGroup());

    // Without a kept original set the resource is read again.
    bar.GetControls()->SetOriginalControls(nullptr);
    // With the original set gone and the bar empty, Reset can get 5 and 6 from nowhere but the
    // resource.
    bar.GetControls()->RemoveAll();
    bar.Reset();
    EXPECT_EQ(IdsOf(bar), (std::vector<int>{5, 6}));
}

// ---- visibility and docking ----

TEST_F(ToolBarTest, SetVisibleWithoutAManagerLaysTheSiteOutAgain)
{
    CRecordingSite site;
    ASSERT_TRUE(site.CreateSite(CRect(0, 0, 300, 200)));
    std::vector<LPARAM> sizes;
    // Installed after CreateSite, so sizes sent while the site was being created are not counted.
    // Returning FALSE lets the site go on handling the message.
    site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*)
    {
        if (message == WM_SIZE)
            sizes.push_back(lParam);
        return FALSE;
    };
    CXTPToolBar bar;
    ASSERT_TRUE(bar.CreateToolBar(WS_CHILD | WS_VISIBLE | CBRS_TOP, &site));
    bar.SetVisible(FALSE);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(bar.IsWindowVisible());
    ASSERT_EQ(sizes.size(), 1u);
    CRect rcClient;
    site.GetClientRect(&rcClient);
    // WM_SIZE carries the client width in the low word and the height in the high word. Hiding the
    // bar sends the site its unchanged size, which is enough to make it lay out again.
    EXPECT_EQ(sizes[0], MAKELPARAM(rcClient.Width(), rcClient.Height()));
    bar.SetVisible(TRUE);
    EXPECT_TRUE(bar.IsWindowVisible());
    EXPECT_EQ(sizes.size(), 1u) << "only hiding lays the site out";
}

TEST_F(ToolBarTest, SetVisibleWithAManagerTellsTheSiteAndLaysTheFrameOut)
{
    CFrameHost host;
    std::vector<std::pair<WPARAM, LPARAM>> notices;
    host.Frame()->m_onMessage = [&](UINT message, WPARAM wParam, LPARAM lParam, LRESULT*)
    {
        if (message == WM_XTP_TOOLBARVISIBLECHANGED)
            notices.emplace_back(wParam, lParam);
        return FALSE;
    };
    CXTPToolBar* pBar = host.CommandBars()->Add("Standard", xtpBarTop, 100);
    ASSERT_NE(pBar, nullptr);
    pBar->LoadToolBar(IDR_TEST_TOOLBAR16);
    host.Layout();
    const CRect rcViewBefore = host.RectInFrame(host.View());
    // No Layout call follows, so the new view rectangle must come from SetVisible itself.
    pBar->SetVisible(FALSE);
    EXPECT_EQ(host.RectInFrame(host.View()).top, 0) << "the view takes the room at once";
    pBar->SetVisible(TRUE);
    EXPECT_EQ(host.RectInFrame(host.View()), rcViewBefore);
    // The handler was in place before the bar was added, so the exact list also shows that adding,
    // loading and laying out send no such notice. wParam is the bar and lParam its new state.
    EXPECT_EQ(notices, (std::vector<std::pair<WPARAM, LPARAM>>{{(WPARAM)pBar, FALSE}, {(WPARAM)pBar, TRUE}}));
}

// Despite its name CanDock moves the bar when it succeeds. The cases run on one bar, each starting
// where the last one left it, so xtpBarTop after the other sides is a real move and the refused
// xtpBarPopup must leave the bar floating.
TEST_F(ToolBarTest, CanDockGoesToTheSidesAndFloatsAndNeedsAManager)
{
    CFrameHost host;
    CXTPToolBar* pBar = host.CommandBars()->Add("Standard", xtpBarTop);
    ASSERT_NE(pBar, nullptr);
    const struct
    {
        XTPBarPosition position;
        BOOL bResult;
    } cases[] = {{xtpBarBottom, TRUE}, {xtpBarLeft, TRUE},     {xtpBarRight, TRUE},
                 {xtpBarTop, TRUE},    {xtpBarFloating, TRUE}, {xtpBarPopup, FALSE}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.position);
        const XTPBarPosition before = pBar->GetPosition();
        EXPECT_EQ(pBar->CanDock(c.position), c.bResult);
        EXPECT_EQ(pBar->GetPosition(), c.bResult ? c.position : before);
        // Relies on the four sides coming before the other positions in the enumeration; a new
        // value placed among them would need a look at this test.
        if (c.position <= xtpBarRight)
        {
            EXPECT_EQ(pBar->GetDockBar(), host.CommandBars()->GetDockBar(c.position));
        }
        else if (c.position == xtpBarFloating)
        {
            EXPECT_EQ(pBar->GetDockBar(), nullptr);
        }
    }
    CXTPToolBar alone;
    for (int nPosition = 0; nPosition <= 5; ++nPosition)
        EXPECT_FALSE(alone.CanDock((XTPBarPosition)nPosition)) << nPosition;
}

// ---- borders and the floating form ----

TEST_F(ToolBarTest, BordersFloatingAndDockedWithAGripper)
{
    CFrameHost host;
    auto* pTheme = new CGripperTestTheme;
    host.CommandBars()->SetPaintManager(pTheme);
    // Gives up the test's own reference. pTheme is still used below, which works because the
    // manager holds the theme as long as the host lives.
    pTheme->InternalRelease();
    CXTPToolBar* pBar = host.CommandBars()->Add("Standard", xtpBarTop);
    ASSERT_NE(pBar, nullptr);
    const CRect rcBase = pTheme->GetCommandBarBorders(pBar);
    // The gripper's room is added to the theme's border on the side where the bar begins: 6 pixels
    // at the left of a horizontal bar, 8 at the top of a vertical one. A floating bar has 3 on
    // each side, whatever the theme's borders are.
    EXPECT_EQ(pBar->GetBorders(), CRect(rcBase.left + 6, rcBase.top, rcBase.right, rcBase.bottom));
    pBar->CanDock(xtpBarLeft);
    EXPECT_EQ(pBar->GetBorders(), CRect(rcBase.left, rcBase.top + 8, rcBase.right, rcBase.bottom));
    pBar->SetShowGripper(FALSE);
    EXPECT_EQ(pBar->GetBorders(), rcBase);
    pBar->CanDock(xtpBarFloating);
    EXPECT_EQ(pBar->GetBorders(), CRect(3, 3, 3, 3));
}

TEST_F(ToolBarTest, AFloatingBarAnswersItsEdgesAndResizesFromThem)
{
    CFrameHost host;
    auto* pBar = static_cast<CRecordingToolBar*>(
        host.CommandBars()->Add("Float", xtpBarFloating, 0, RUNTIME_CLASS(CRecordingToolBar)));
    ASSERT_NE(pBar, nullptr);
    pBar->LoadToolBar(IDR_TEST_TOOLBAR16);
    // Lays the floating bar out before its window rectangle is read, since the hit points below
    // are worked out from that rectangle.
    pBar->OnRecalcLayout();
    CRect rc;
    pBar->GetWindowRect(&rc);
    const int x = rc.CenterPoint().x;
    const int y = rc.CenterPoint().y;
    // WM_NCHITTEST takes screen points, and right and bottom lie one past the last pixel. With
    // rc.right at 100, pixel 97 is the innermost of the three border pixels and answers HTRIGHT,
    // while 96 is already client area.
    const struct
    {
        CPoint pt;
        LRESULT lHit;
    } cases[] = {
        {{x, rc.top + 2}, HTTOP},       {{x, rc.top + 4}, HTCLIENT},  {{x, rc.bottom - 1}, HTBOTTOM},
        {{rc.left, y}, HTLEFT},         {{rc.right - 3, y}, HTRIGHT}, {{rc.right - 4, y}, HTCLIENT},
        {{rc.left + 1, rc.top}, HTTOP}, // the top wins at a corner
    };
    for (const auto& c : cases)
        EXPECT_EQ(pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.pt.x, c.pt.y)), c.lHit)
            << c.pt.x - rc.left << "," << c.pt.y - rc.top;

    // A docked bar's edges are its client area.
    pBar->CanDock(xtpBarTop);
    pBar->GetWindowRect(&rc);
    EXPECT_EQ(pBar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rc.CenterPoint().x, rc.top + 1)), HTCLIENT);

    CRecordingDockContext* pContext = pBar->UseRecordingDockContext();
    // The codes are sent directly, so the press is judged by its code and not by where the mouse
    // is. HTNOWHERE and HTCLIENT must log nothing, which leaves the eight edges and corners from
    // HTLEFT to HTBOTTOMRIGHT, in the numeric order the expected list is built in.
    for (int nHit :
         {HTNOWHERE, HTCLIENT, HTLEFT, HTRIGHT, HTTOP, HTTOPLEFT, HTTOPRIGHT, HTBOTTOM, HTBOTTOMLEFT, HTBOTTOMRIGHT})
        pBar->SendMessage(WM_NCLBUTTONDOWN, (WPARAM)nHit, MAKELPARAM(rc.left, rc.top));
    std::vector<std::string> expected;
    for (int nHit = HTLEFT; nHit <= HTBOTTOMRIGHT; ++nHit)
        expected.push_back("resize " + std::to_string(nHit));
    EXPECT_EQ(pContext->m_log, expected);
}

TEST_F(ToolBarTest, TheFloatingCaptionHasTheHideButtonTopRightAndTheExpandButtonBesideIt)
{
    CFrameHost host;
    CXTPToolBar* pBar = host.CommandBars()->Add("Float", xtpBarFloating);
    ASSERT_NE(pBar, nullptr);
    pBar->LoadToolBar(IDR_TEST_TOOLBAR16);
    // The size is calculated, given to the window and laid out once more, so the rectangles read
    // below belong to a window of exactly that size.
    const CSize sz = pBar->CalcDynamicLayout(0, LM_MRUWIDTH | LM_HORZ | LM_COMMIT);
    pBar->SetWindowPos(nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER);
    pBar->CalcDynamicLayout(0, LM_MRUWIDTH | LM_HORZ | LM_COMMIT);

    CXTPControl* pHide = pBar->GetHideButton();
    CXTPControl* pExpand = pBar->GetExpandButton();
    ASSERT_NE(pHide, nullptr);
    ASSERT_NE(pExpand, nullptr);
    const CRect rcCaption = pBar->GetCaptionRect();
    const int h = rcCaption.Height();
    ASSERT_GT(h, 0);
    // Both buttons are squares of the caption's height, set from the right inside the 3-pixel
    // border. With a width of 100 and h = 16 the hide button spans 81 to 97 and the expand button
    // 65 to 81.
    EXPECT_EQ(pHide->GetRect(), CRect(sz.cx - 3 - h, 3, sz.cx - 3, 3 + h));
    EXPECT_EQ(pExpand->GetRect(), CRect(sz.cx - 3 - 2 * h, 3, sz.cx - 3 - h, 3 + h));
    EXPECT_TRUE(pHide->IsVisible());
    EXPECT_TRUE(pExpand->IsVisible());
    EXPECT_EQ(pHide->GetFlags(), 26u);
    EXPECT_EQ(pExpand->GetFlags(), 28u);
    EXPECT_TRUE(pHide->IsTemporary());
    EXPECT_EQ(pHide->GetTooltip(), "Close");
    EXPECT_EQ(pExpand->GetTooltip(), "Toolbar Options");
    // The controls lie below the caption, inside the 3-pixel border.
    EXPECT_GE(pBar->GetControl(0)->GetRect().top, 3 + h + 1);
    EXPECT_EQ(pBar->GetControl(0)->GetRect().left, 3);

    // Without the option the expand button stays hidden; a bar that may not close has no hide
    // button.
    host.CommandBars()->GetCommandBarsOptions()->bShowExpandButtonAlways = FALSE;
    pBar->SetCloseable(FALSE);
    pBar->CalcDynamicLayout(0, LM_MRUWIDTH | LM_HORZ | LM_COMMIT);
    // The button object still exists and is merely invisible, so GetHideButton can be followed
    // here. Both changes are checked after a fresh layout.
    EXPECT_FALSE(pBar->GetHideButton()->IsVisible());
    EXPECT_FALSE(pBar->GetExpandButton()->IsVisible());

    // The hide button hides the bar through its manager.
    pBar->SetCloseable(TRUE);
    pBar->CalcDynamicLayout(0, LM_MRUWIDTH | LM_HORZ | LM_COMMIT);
    pBar->GetHideButton()->OnExecute();
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_FALSE(pBar->IsWindowVisible());
}

TEST_F(ToolBarTest, AFloatingBarPaintsItsBorderCaptionAndCaptionButtons)
{
    CFrameHost host;
    CXTPToolBar* pBar = host.CommandBars()->Add("Float", xtpBarFloating);
    ASSERT_NE(pBar, nullptr);
    pBar->GetControls()->AddNew(xtpControlButton, 500);
    pBar->OnRecalcLayout();
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    const CRect rcCaption = pBar->GetCaptionRect();
    const CRect rcHide = pBar->GetHideButton()->GetRect();
    // The picture is as large as the client area, so client coordinates serve directly as pixel
    // positions; WM_PRINTCLIENT paints into it without the screen.
    tktest::MemoryDC dc(rcClient.Width(), rcClient.Height());
    pBar->SendMessage(WM_PRINTCLIENT, (WPARAM)dc.hdc(), PRF_CLIENT);

    EXPECT_EQ(dc.Pixel(1, 1), kCommandBarFill) << "the border";
    EXPECT_EQ(dc.Pixel(rcClient.right - 2, rcClient.bottom - 2), kCommandBarFill);
    EXPECT_EQ(dc.Pixel(rcCaption.left + 1, rcCaption.top + 1), PaletteColor(COLOR_3DSHADOW)) << "the caption band";
    // The rectangle's bottom is exclusive: bottom - 1 is the band's last row and bottom the first
    // one below it. The two checks together pin the band's height to the pixel.
    EXPECT_EQ(dc.Pixel(rcCaption.left + 1, rcCaption.bottom - 1), PaletteColor(COLOR_3DSHADOW));
    EXPECT_EQ(dc.Pixel(rcCaption.left + 1, rcCaption.bottom), kCommandBarFill) << "the band's height";
    // The hide button's glyph is drawn in the band.
    int nGlyph = 0;
    // Counts the pixels of the button that differ from the band's colour. The check asks for at
    // least one, so it does not depend on the glyph's shape.
    for (int y = rcHide.top; y < rcHide.bottom; ++y)
        for (int x = rcHide.left; x < rcHide.right; ++x)
            nGlyph += dc.Pixel(x, y) != PaletteColor(COLOR_3DSHADOW);
    EXPECT_GT(nGlyph, 0);
}

TEST_F(ToolBarTest, TheDockedExpandButtonOffersTheControlsThatDidNotFit)
{
    CFrameHost host(CRect(0, 0, 200, 300));
    CXTPToolBar* pBar = host.CommandBars()->Add("Standard", xtpBarTop);
    ASSERT_NE(pBar, nullptr);
    for (int i = 0; i < 12; ++i)
        pBar->GetControls()->AddNew(xtpControlButton, 500 + i);
    host.Layout();

    CXTPControl* pExpand = pBar->GetExpandButton();
    ASSERT_NE(pExpand, nullptr);
    EXPECT_EQ(pExpand->GetType(), xtpControlButtonPopup);
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    EXPECT_LE(pExpand->GetRect().right, rcClient.right);
    EXPECT_GE(pExpand->GetRect().left, rcClient.right - CXTPToolBar::kExpandButtonSize - 4);

    std::vector<int> hidden;
    for (int i = 0; i < pBar->GetControlCount(); ++i)
    {
        CXTPControl* pControl = pBar->GetControl(i);
        // The layout marks a control that found no room with xtpHideWrap. The loop keeps these in
        // bar order, and the expand button itself is left out of the position check.
        if (pControl->GetHideFlags() & xtpHideWrap)
        {
            hidden.push_back(pControl->GetID());
            EXPECT_FALSE(pControl->IsVisible());
        }
        else if (pControl != pExpand)
        {
            EXPECT_LE(pControl->GetRect().right, pExpand->GetRect().left) << "shown controls stay before the button";
        }
    }
    ASSERT_FALSE(hidden.empty());
    // Ids run from 500 to 511, so the last one added must be among those that did not fit.
    EXPECT_EQ(hidden.back(), 511);

    // Fills the popup directly, without opening it; the cast rests on the object being the bar's
    // own expand button.
    static_cast<CXTPToolBarControlButtonExpand*>(pExpand)->BuildExpandPopup();
    CXTPCommandBar* pPopup = pExpand->GetCommandBar();
    ASSERT_NE(pPopup, nullptr);
    std::vector<int> offered = IdsOf(*pPopup);
    // The popup holds a copy of each wrapped control and, for a customisable bar, one more entry
    // at the end, which the comparison below cuts off.
    ASSERT_EQ(offered.size(), hidden.size() + 1);
    EXPECT_EQ(std::vector<int>(offered.begin(), offered.end() - 1), hidden);
    CXTPControl* pAddRemove = pPopup->GetControl(pPopup->GetControlCount() - 1);
    EXPECT_EQ(pAddRemove->GetID(), CXTPToolBar::kAddRemoveButtonsId);
    EXPECT_EQ(pAddRemove->GetType(), xtpControlPopup);
    EXPECT_TRUE(pAddRemove->GetBeginGroup());
    EXPECT_EQ(pAddRemove->GetCaption(), "&Add or Remove Buttons");
    for (int i = 0; i + 1 < pPopup->GetControlCount(); ++i)
        EXPECT_TRUE(pPopup->GetControl(i)->IsVisible(xtpHidePopup)) << "offered copies are not hidden";

    // "Reset Toolbar" under it puts the original controls back.
    pBar->CreateOriginalControls();
    pBar->GetControls()->Remove(0);
    CXTPCommandBar* pAddRemoveBar = pAddRemove->GetCommandBar();
    ASSERT_NE(pAddRemoveBar, nullptr);
    CXTPControl* pReset = pAddRemoveBar->GetControls()->FindControlById(CXTPToolBar::kResetToolbarId);
    ASSERT_NE(pReset, nullptr);
    EXPECT_EQ(pReset->GetCaption(), "&Reset Toolbar");
    pReset->OnExecute();
    EXPECT_EQ(pBar->GetControl(0)->GetID(), 501) << "the reset waits for the popups to go";
    // The reset is carried out from the message queue. Until it is pumped the bar still begins
    // with 501; afterwards 500 is back and the expand button is fetched anew instead of using the
    // old pointer.
    plat::PumpMessages();
    EXPECT_EQ(pBar->GetControl(0)->GetID(), 500);
    EXPECT_EQ(IdsOf(*pBar).size(), 12u);

    // A bar that is not customisable offers only the controls.
    pBar->SetCustomizable(FALSE);
    host.Layout();
    pExpand = pBar->GetExpandButton();
    ASSERT_NE(pExpand, nullptr);
    static_cast<CXTPToolBarControlButtonExpand*>(pExpand)->BuildExpandPopup();
    EXPECT_EQ(IdsOf(*pExpand->GetCommandBar()), hidden);
}

// Controls hidden since the last layout, by the program, by the active document's template or by
// their action, are not offered by the expand button though the layout had moved them there.
TEST_F(ToolBarTest, TheExpandButtonLeavesOutWrappedControlsHiddenSinceTheLastLayout)
{
    CFrameHost host(CRect(0, 0, 200, 300));
    // Turned on before the buttons are added, so that they have actions; the third way of hiding
    // below works through one.
    host.CommandBars()->EnableActions();
    CXTPToolBar* pBar = host.CommandBars()->Add("Standard", xtpBarTop);
    ASSERT_NE(pBar, nullptr);
    pBar->SetCustomizable(FALSE);
    for (int i = 0; i < 12; ++i)
        pBar->GetControls()->AddNew(xtpControlButton, 500 + i);
    host.Layout();
    std::vector<int> wrapped;
    for (int i = 0; i < pBar->GetControlCount(); ++i)
        if (pBar->GetControl(i)->GetHideFlags() & xtpHideWrap)
            wrapped.push_back(pBar->GetControl(i)->GetID());
    // Four are needed: the first stays offered as the control case, and the next three are each
    // hidden in a different way.
    ASSERT_GE(wrapped.size(), 4u);

    // Without a layout since: one hidden by the program, one by its document template.
    pBar->GetControls()->FindControlById(wrapped[1])->SetVisible(FALSE);
    pBar->GetControls()->FindControlById(wrapped[2])->SetHideFlag(xtpHideDocTemplate, TRUE);
    CXTPControlAction* pAction = pBar->GetControls()->FindControlById(wrapped[3])->GetAction();
    ASSERT_NE(pAction, nullptr);
    pAction->SetVisible(FALSE);
    // The wrap flag is still set because no layout has run, so a popup built from that flag alone
    // would offer this control.
    ASSERT_TRUE(pBar->GetControls()->FindControlById(wrapped[1])->GetHideFlags() & xtpHideWrap);
    CXTPControl* pExpand = pBar->GetExpandButton();
    ASSERT_NE(pExpand, nullptr);
    static_cast<CXTPToolBarControlButtonExpand*>(pExpand)->BuildExpandPopup();
    std::vector<int> offered = wrapped;
    // Drops indices 1 to 3, the three hidden ones: {508, 509, 510, 511} would leave {508}.
    offered.erase(offered.begin() + 1, offered.begin() + 4);
    EXPECT_EQ(IdsOf(*pExpand->GetCommandBar()), offered);
}

TEST_F(ToolBarTest, MouseOnABarStartsDragsTogglesAndShowsTheSizeAllCursorOverTheGripper)
{
    CFrameHost host;
    auto* pTheme = new CGripperTestTheme;
    host.CommandBars()->SetPaintManager(pTheme);
    pTheme->InternalRelease();
    CXTPToolBar* pAdded = host.CommandBars()->Add("Standard", xtpBarTop, 0, RUNTIME_CLASS(CRecordingToolBar));
    ASSERT_NE(pAdded, nullptr);
    auto* pBar = static_cast<CRecordingToolBar*>(pAdded);
    pBar->GetControls()->AddNew(xtpControlButton, 500);
    host.Layout();
    CRecordingDockContext* pContext = pBar->UseRecordingDockContext();

    const CRect rcButton = pBar->GetControl(0)->GetRect();
    CRect rcClient;
    pBar->GetClientRect(&rcClient);
    // The gripper is no control.
    const CPoint ptEmpty(2, rcClient.CenterPoint().y);
    ASSERT_LT(ptEmpty.x, rcButton.left);
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    pBar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    // Mouse messages carry client points, but the dock context is given a screen point, so the
    // expected text is built from the converted one. The double click logs a toggle and no second
    // drag.
    CPoint ptScreen = ptEmpty;
    pBar->ClientToScreen(&ptScreen);
    EXPECT_EQ(pContext->m_log, (std::vector<std::string>{
                                   "drag " + std::to_string(ptScreen.x) + "," + std::to_string(ptScreen.y), "toggle"}));

    // A bar that may neither dock nor float does not move.
    pContext->m_log.clear();
    // The second argument clears flags and the first sets them, as the SetFlags(31) further down
    // shows when it makes the bar movable again.
    pBar->SetFlags(0, 31);
    pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ptEmpty.x, ptEmpty.y));
    EXPECT_TRUE(pContext->m_log.empty());

    // Over the gripper the cursor shows that the bar moves.
    pBar->SetFlags(31);
    const CRect rcGripper = pBar->GetGripperRect();
    ASSERT_FALSE(rcGripper.IsRectEmpty());
    CPoint ptGripper = rcGripper.CenterPoint();
    // WM_SETCURSOR carries no position, so the real cursor has to be put over the gripper first.
    // The arrow is set before each message so that a cursor left from earlier cannot decide the
    // result.
    pBar->ClientToScreen(&ptGripper);
    ::SetCursorPos(ptGripper.x, ptGripper.y);
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    EXPECT_TRUE(pBar->SendMessage(WM_SETCURSOR, (WPARAM)pBar->m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(::GetCursor(), ::LoadCursor(NULL, IDC_SIZEALL));
    CPoint ptButton = rcButton.CenterPoint();
    pBar->ClientToScreen(&ptButton);
    ::SetCursorPos(ptButton.x, ptButton.y);
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    pBar->SendMessage(WM_SETCURSOR, (WPARAM)pBar->m_hWnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_NE(::GetCursor(), ::LoadCursor(NULL, IDC_SIZEALL));
}

// ---- a bar on a dialog ----

TEST_F(ToolBarTest, TabInABarOnADialogMovesTheFocusOnAndEndsTracking)
{
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_TEST_TOOLBAR_DIALOG, nullptr));
    dialog.ShowWindow(SW_SHOW);
    CXTPToolBar bar;
    // Created straight on a dialog without a manager, the bar gets no dock context, and the test
    // has to give it its place and lay it out itself.
    ASSERT_TRUE(bar.CreateToolBar(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBRS_TOP, &dialog, 1320));
    EXPECT_EQ(bar.GetDockContext(), nullptr);
    EXPECT_EQ(bar.GetFlags() & 63, 0u) << "neither docks nor floats";
    EXPECT_EQ(bar.GetPosition(), xtpBarTop);
    bar.GetControls()->AddNew(xtpControlButton, 500);
    bar.GetControls()->AddNew(xtpControlButton, 501);
    bar.MoveWindow(CRect(5, 20, 150, 45));
    bar.OnRecalcLayout();
    // The bar sits between the two edits in tab order.
    bar.SetWindowPos(dialog.GetDlgItem(IDC_TEST_EDIT_FIRST), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    const struct
    {
        BOOL bShift;
        UINT nExpected;
    } cases[] = {{FALSE, IDC_TEST_EDIT_SECOND}, {TRUE, IDC_TEST_EDIT_FIRST}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bShift);
        // Each round begins anew, because the TAB before it took the focus to an edit and ended
        // the tracking mode.
        bar.SetFocus();
        bar.SetTrackingMode(TRUE, TRUE, TRUE);
        ASSERT_TRUE(bar.IsTrackingMode());
        // Shift is held around the TAB and released afterwards, so that it does not stay down for
        // whatever runs next. TAB goes to the second edit, Shift+TAB back to the first.
        if (c.bShift)
            plat::input::KeyDown(VK_SHIFT);
        plat::input::Key(VK_TAB);
        if (c.bShift)
            plat::input::KeyUp(VK_SHIFT);
        plat::PumpMessages();
        EXPECT_FALSE(bar.IsTrackingMode());
        ASSERT_NE(::GetFocus(), nullptr);
        EXPECT_EQ((UINT)::GetDlgCtrlID(::GetFocus()), c.nExpected);
    }
    // The bar's window goes first, while its parent still exists; destroying the dialog would
    // otherwise take the child window with it.
    bar.DestroyWindow();
    dialog.DestroyWindow();
}
