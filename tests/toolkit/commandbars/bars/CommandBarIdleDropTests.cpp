// A command bar's idle update (document templates, command UI, pending work), its customise drop
// target and its painting.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/Pixels.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include <vector>

using namespace cbtest;

namespace
{

// A bar that counts its layouts and answers the command-UI update of id 600 itself.
class CIdleBar : public CXTPCommandBar
{
public:
    // Counts without calling the base class, so a layout leaves the rectangles given by AddButtons
    // alone.
    void OnRecalcLayout() override { ++m_nLayouts; }
    // Lets a test put the bar under a root bar without building a real popup chain.
    CXTPCommandBar* GetParentCommandBar() const override { return m_pParent; }
    BOOL IsUpdateSuspended() const override { return m_bSuspend; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // Only the update notification of id 600 is answered here; its pExtra carries the CCmdUI.
        // Everything else takes the base class's route, where no handler for ids such as 500
        // exists in these tests.
        if (nID == 600 && nCode == (int)CN_UPDATE_COMMAND_UI && pExtra)
        {
            static_cast<CCmdUI*>(pExtra)->SetCheck(1);
            return TRUE;
        }
        return CXTPCommandBar::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    int m_nLayouts = 0;
    CXTPCommandBar* m_pParent = nullptr;
    BOOL m_bSuspend = FALSE;
};

// Joins a bar to a CXTPCommandBars on a recording site. SetUp leaves the bar without a window, so
// that a test can add controls first and then call CreateBar.
class CommandBarIdle : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        ASSERT_TRUE(m_site.CreateSite());
        m_commandBars.SetSite(&m_site);
        m_bar.SetCommandBars(&m_commandBars);
        m_bar.SetPosition(xtpBarTop);
    }
    void TearDown() override
    {
        // The bar goes before the site window, and both before the base fixture is torn down.
        m_bar.DestroyBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
    }
    // Buttons 20 pixels wide side by side (stacked on a vertical bar), ids from 500.
    void AddButtons(int nCount, BOOL bVertical = FALSE)
    {
        for (int i = 0; i < nCount; ++i)
        {
            CXTPControl* pControl = m_bar.GetControls()->AddNew(xtpControlButton, 500 + i);
            // Button 2 gets (40, 0, 60, 20) on a horizontal bar and (0, 40, 20, 60) on a vertical
            // one.
            const int n = i * 20;
            pControl->SetRect(bVertical ? CRect(0, n, 20, n + 20) : CRect(n, 0, n + 20, 20));
        }
    }
    // The window, with the layout that adding the controls asked for done.
    void CreateBar()
    {
        ASSERT_TRUE(CreateBarWindow(m_bar, CRect(0, 0, 100, 60)));
        // Uses up the pending layout; the count is then cleared so that a test sees only the
        // layouts it causes. This update also runs the command UI, so a button without a handler
        // comes out of CreateBar disabled.
        m_bar.OnIdleUpdate();
        m_bar.m_nLayouts = 0;
    }

    CRecordingSite m_site;
    CXTPCommandBars m_commandBars;
    CIdleBar m_bar;
};

TEST_F(CommandBarIdle, DocumentTemplatesShowTheirControlsAndAChangeLaysTheBarOut)
{
    AddButtons(4);
    CreateBar();
    // Control 0 belongs to template 7, control 1 to template 8, control 2 is barred from 7, and
    // control 3 has no entry and shows under both.
    m_bar.GetControl(0)->GetDocTemplatesAssigned().SetAt(7, TRUE);
    m_bar.GetControl(1)->GetDocTemplatesAssigned().SetAt(8, TRUE);
    m_bar.GetControl(2)->GetDocTemplatesExcluded().SetAt(7, TRUE);

    m_bar.OnIdleUpdate();
    EXPECT_EQ(m_bar.m_nLayouts, 0) << "no active template: nothing changes";

    m_commandBars.SetActiveDocTemplate(7);
    m_bar.OnIdleUpdate();
    // Two controls were hidden by this update, yet the bar is laid out once.
    EXPECT_EQ(m_bar.m_nLayouts, 1);
    const BOOL expected7[] = {TRUE, FALSE, FALSE, TRUE};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_bar.GetControl(i)->IsVisible(), expected7[i]) << i;
    m_bar.OnIdleUpdate();
    EXPECT_EQ(m_bar.m_nLayouts, 1) << "unchanged: no new layout";

    // Going from 7 to 8 flips controls 0, 1 and 2 together, again for a single layout.
    m_commandBars.SetActiveDocTemplate(8);
    m_bar.OnIdleUpdate();
    EXPECT_EQ(m_bar.m_nLayouts, 2);
    const BOOL expected8[] = {FALSE, TRUE, TRUE, TRUE};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_bar.GetControl(i)->IsVisible(), expected8[i]) << i;
}

TEST_F(CommandBarIdle, CommandUiReachesTheBarFirstThenTheOwnerWithDisableIfNoHandler)
{
    AddButtons(2);
    m_bar.GetControls()->AddNew(xtpControlButton, 600);
    // Set before CreateBar, because the idle update in there would already disable the control.
    m_bar.GetControl(1)->SetFlags(xtpFlagManualUpdate);
    CreateBar();

    m_bar.OnIdleUpdate();
    EXPECT_FALSE(m_bar.GetControl(0)->GetEnabled()) << "nobody handles 500";
    EXPECT_TRUE(m_bar.GetControl(1)->GetEnabled()) << "manual update: left alone";
    EXPECT_TRUE(m_bar.GetControl(2)->GetChecked()) << "the bar's own handler";
    EXPECT_TRUE(m_bar.GetControl(2)->GetEnabled()) << "handled by the bar: never disabled";

    // Enabled by hand, since the update before disabled it. With the option off, the next update
    // must leave it so.
    m_bar.GetControl(0)->SetEnabled(TRUE);
    m_commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
    m_bar.OnIdleUpdate();
    EXPECT_TRUE(m_bar.GetControl(0)->GetEnabled());

    // A hidden bar is not updated.
    m_commandBars.GetCommandBarsOptions()->bDisableCommandIfNoHandler = TRUE;
    // Control 0 is still enabled and the option is on again, so an update that ran in spite of the
    // hidden window would show as a disabled control.
    m_bar.ShowWindow(SW_HIDE);
    m_bar.OnIdleUpdate();
    EXPECT_TRUE(m_bar.GetControl(0)->GetEnabled());
}

TEST_F(CommandBarIdle, OnlyTheRootBarSuspendsTheCommandUiOfItsBars)
{
    AddButtons(1);
    m_bar.GetControls()->AddNew(xtpControlButton, 600);
    CreateBar();
    CIdleBar root;

    // The bar's own answer does not count while it sits under a root bar.
    m_bar.m_pParent = &root;
    // The bar says suspended while its root does not, and the root's answer decides.
    m_bar.m_bSuspend = TRUE;
    m_bar.OnIdleUpdate();
    EXPECT_FALSE(m_bar.GetControl(0)->GetEnabled());
    EXPECT_TRUE(m_bar.GetControl(1)->GetChecked());

    // A suspending root holds every command state where it is, a pending layout still runs.
    m_bar.GetControl(0)->SetEnabled(TRUE);
    // Both states are set to the opposite of what an update would give, so that a held update can
    // be told from one that ran.
    m_bar.GetControl(1)->SetChecked(FALSE);
    m_bar.m_bSuspend = FALSE;
    root.m_bSuspend = TRUE;
    // Asked for before the update, to show that suspension holds back the command states but not
    // the layout.
    m_bar.DelayLayout();
    m_bar.OnIdleUpdate();
    EXPECT_TRUE(m_bar.GetControl(0)->GetEnabled());
    EXPECT_FALSE(m_bar.GetControl(1)->GetChecked());
    EXPECT_EQ(m_bar.m_nLayouts, 1);

    // A root bar of its own suspends itself.
    m_bar.m_pParent = nullptr;
    // Without a parent the bar is its own root, so the same flag that was ignored above now
    // counts.
    m_bar.m_bSuspend = TRUE;
    m_bar.OnIdleUpdate();
    EXPECT_TRUE(m_bar.GetControl(0)->GetEnabled());
    m_bar.m_bSuspend = FALSE;
    // The control was enabled until here; its change to disabled proves that updates run again
    // once the flag is cleared.
    m_bar.OnIdleUpdate();
    EXPECT_FALSE(m_bar.GetControl(0)->GetEnabled());
}

TEST_F(CommandBarIdle, ARedrawAskedForUnderTheLockHappensAtTheNextIdleUpdate)
{
    AddButtons(1);
    CreateBar();
    m_bar.LockRedraw();
    // Under the lock the request is kept as the xtpIdleRedraw flag. Unlocking does not carry it
    // out, and the next idle update clears it.
    m_bar.Redraw();
    m_bar.UnlockRedraw();
    EXPECT_EQ(m_bar.GetIdleFlags() & xtpIdleRedraw, (DWORD)xtpIdleRedraw);
    m_bar.OnIdleUpdate();
    EXPECT_EQ(m_bar.GetIdleFlags() & xtpIdleRedraw, 0u);
    m_bar.DelayLayout();
    m_bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(m_bar.m_nLayouts, 1) << "the pending layout, through the framework's message";
    EXPECT_EQ(m_bar.GetIdleFlags(), 0u);
}

// A drop point with the expected target: the control's index, whether the drop goes after it, and
// the mark, which reaches 3 pixels to each side of the insertion edge.
struct DropCase
{
    XTPBarPosition position;
    CPoint point;
    int nIndex;
    BOOL bAfter;
    CRect rcMarker;
};

TEST_F(CommandBarIdle, TheDropIndexAndInsertMarkFollowTheControlsMiddles)
{
    // The buttons' middles lie at 10, 30 and 50. A drop at 15 is past the first and before the
    // second, so it gives index 1 and a mark around the edge at 20, from 17 to 23. At 55 no middle
    // is left, so it goes after index 2, with the mark around 60. The point (31, 40) lies below
    // the buttons and still counts by its x alone.
    const DropCase cases[] = {
        {xtpBarTop, {5, 10}, 0, FALSE, {-3, 0, 3, 20}},   {xtpBarTop, {15, 10}, 1, FALSE, {17, 0, 23, 20}},
        {xtpBarTop, {55, 10}, 2, TRUE, {57, 0, 63, 20}},  {xtpBarTop, {31, 40}, 2, FALSE, {37, 0, 43, 20}},
        {xtpBarLeft, {10, 5}, 0, FALSE, {0, -3, 20, 3}},  {xtpBarLeft, {10, 29}, 1, FALSE, {0, 17, 20, 23}},
        {xtpBarLeft, {10, 59}, 2, TRUE, {0, 57, 20, 63}},
    };
    for (const DropCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.point.x << "," << c.point.y);
        // One bar serves all the cases, so the buttons are laid anew along the axis of each
        // position.
        m_bar.GetControls()->RemoveAll();
        m_bar.SetPosition(c.position);
        AddButtons(3, c.position == xtpBarLeft);
        CRect rcMarker;
        // Neither TRUE nor FALSE, so a call that leaves the output unset fails the comparison.
        BOOL bAfter = -1;
        EXPECT_EQ(m_bar.FindDropIndex(c.point, rcMarker, bAfter), c.nIndex);
        EXPECT_EQ(bAfter, c.bAfter);
        EXPECT_EQ(rcMarker, c.rcMarker);
    }

    // A popup bar places along y whatever its position says; its items are as wide as the popup.
    CXTPPopupBar* pPopup = CXTPPopupBar::CreatePopupBar(&m_commandBars);
    pPopup->SetPosition(xtpBarTop);
    for (int i = 0; i < 3; ++i)
        pPopup->GetControls()->AddNew(xtpControlButton, 500 + i)->SetRect(CRect(0, i * 20, 80, i * 20 + 20));
    // The x values lie right of the middle at 40 and would mean "after" on a horizontal bar; y 5
    // and 29 still give "before", as they lie above the middles 10 and 30.
    const DropCase popupCases[] = {
        {xtpBarPopup, {60, 5}, 0, FALSE, {0, -3, 80, 3}},
        {xtpBarPopup, {60, 29}, 1, FALSE, {0, 17, 80, 23}},
        {xtpBarPopup, {70, 59}, 2, TRUE, {0, 57, 80, 63}},
    };
    for (const DropCase& c : popupCases)
    {
        SCOPED_TRACE(testing::Message() << "popup " << c.point.x << "," << c.point.y);
        CRect rcMarker;
        BOOL bAfter = -1;
        EXPECT_EQ(pPopup->FindDropIndex(c.point, rcMarker, bAfter), c.nIndex);
        EXPECT_EQ(bAfter, c.bAfter);
        EXPECT_EQ(rcMarker, c.rcMarker);
    }
    // Gives back the reference that CreatePopupBar handed out.
    pPopup->InternalRelease();
}

TEST_F(CommandBarIdle, ADropInsertsACopyTakingTheGroupOfTheControlItPrecedes)
{
    AddButtons(3);
    CreateBar();
    // The group starts at the control the drop will precede, so the test can see it move to the
    // copy.
    m_bar.GetControl(1)->SetBeginGroup(TRUE);
    CXTPControl* pDragged = m_bar.GetControl(2);

    DROPEFFECT effect = DROPEFFECT_MOVE;
    // The drop at x 25 lies between the middles 10 and 30, so the copy goes in at index 1. The
    // dragged control stays in the bar, which makes four.
    m_bar.OnCustomizeDrop(pDragged, effect, CPoint(50, 10), CPoint(25, 10));
    ASSERT_EQ(m_bar.GetControlCount(), 4);
    CXTPControl* pCopy = m_bar.GetControl(1);
    EXPECT_EQ(pCopy->GetID(), 502);
    EXPECT_NE(pCopy, pDragged);
    EXPECT_TRUE(pCopy->GetBeginGroup());
    EXPECT_FALSE(m_bar.GetControl(2)->GetBeginGroup()) << "the group moved to the dropped control";
    EXPECT_EQ(m_commandBars.GetDragControl(), pCopy);
    EXPECT_EQ(effect, (DROPEFFECT)DROPEFFECT_MOVE);
    EXPECT_TRUE(m_bar.GetInsertMark().IsRectEmpty());
    // The copy belongs to m_bar, which is destroyed before m_commandBars; the pointer is cleared
    // so that it does not outlive the control.
    m_commandBars.SetDragControl(nullptr);
}

TEST_F(CommandBarIdle, ADropOnTheDraggedControlItselfOnlyChangesItsGroup)
{
    AddButtons(3);
    CreateBar();
    // Covers x 20 to 40 with its middle at 30, where the drags below start.
    CXTPControl* pDragged = m_bar.GetControl(1);
    struct Case
    {
        CPoint ptDrop;
        BOOL bGroup;
    } cases[] = {
        {{33, 10}, FALSE}, // within 5 pixels: nothing
        {{37, 10}, TRUE},  // on its own right half: after itself, a new group
        {{22, 10}, FALSE}, // on its left half: before itself, no group
    };
    for (const Case& c : cases)
    {
        // The 33 case starts with a group, so "nothing happens" differs from "group removed". The
        // other two start without one: 37 has to set it and 22 has to leave it off.
        pDragged->SetBeginGroup(!c.bGroup && c.ptDrop.x == 33);
        const BOOL bBefore = pDragged->GetBeginGroup();
        DROPEFFECT effect = DROPEFFECT_MOVE;
        m_bar.OnCustomizeDrop(pDragged, effect, CPoint(30, 10), c.ptDrop);
        EXPECT_EQ(m_bar.GetControlCount(), 3);
        // No copy was inserted, and the effect passed in as a move comes back as copy and link
        // together.
        EXPECT_EQ(effect, (DROPEFFECT)(DROPEFFECT_COPY | DROPEFFECT_LINK));
        EXPECT_EQ(pDragged->GetBeginGroup(), c.ptDrop.x == 33 ? bBefore : c.bGroup) << c.ptDrop.x;
    }
}

TEST_F(CommandBarIdle, ABarTakesDropsFromItsWindowsCreationToItsDestructionUnlessSetApart)
{
    CreateBar();
    ASSERT_EQ(m_commandBars.GetDropTargets().GetSize(), 1);
    EXPECT_EQ(m_commandBars.GetDropTargets()[0], &m_bar);
    // Destroying the window alone is enough to take the bar off the list.
    m_bar.DestroyWindow();
    EXPECT_EQ(m_commandBars.GetDropTargets().GetSize(), 0);

    CXTPCommandBar apart;
    apart.SetCommandBars(&m_commandBars);
    // Set before the window exists, because a bar joins the drop targets when its window is
    // created.
    apart.SetPosition(xtpBarListBox);
    ASSERT_TRUE(CreateBarWindow(apart, CRect(0, 0, 10, 10)));
    EXPECT_EQ(m_commandBars.GetDropTargets().GetSize(), 0);
    apart.DestroyWindow();
}

TEST_F(CommandBarIdle, PaintingFillsDrawsTheControlsAndInvertsTheInsertMark)
{
    AddButtons(2);
    CreateBar();
    // The second button ends at 40 and its middle is 30, so x 55 means after it. The mark then
    // spans 37 to 43, which is why 40 is read as inverted and 45 as plain fill below.
    m_bar.OnCustomizeDragOver(nullptr, CPoint(55, 10));
    const vextest::Image image = vextest::PrintClient(m_bar.GetSafeHwnd());
    EXPECT_EQ(image.At(80, 40), kCommandBarFill);
    EXPECT_EQ(image.At(10, 10), FaceColor(0, 0, FALSE, FALSE, FALSE))
        << "the control (disabled: no handler) over the fill";
    // The mark sits at the end of the second button (x 40): its stem inverts the fill with the face.
    const COLORREF clrFace = PaletteColor(COLOR_3DFACE);
    // The expected colour is the exclusive or of fill and face in each channel: 0xF0 with 0xC0,
    // for example, would give 0x30.
    const COLORREF clrInverted =
        RGB(GetRValue(kCommandBarFill) ^ GetRValue(clrFace), GetGValue(kCommandBarFill) ^ GetGValue(clrFace),
            GetBValue(kCommandBarFill) ^ GetBValue(clrFace));
    EXPECT_EQ(image.At(40, 10), clrInverted);
    EXPECT_EQ(image.At(45, 10), kCommandBarFill);
    // Erasing the background erases nothing.
    EXPECT_EQ(m_bar.SendMessage(WM_ERASEBKGND, 0, 0), TRUE);
}

} // namespace
