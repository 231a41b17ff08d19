// The command bar's own operations: what it inherits through its parents and its manager,
// redrawing under the update lock, the selection and what it tells the site, and its sizes.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/images/XTPImageManager.h"

#include <string>
#include <vector>

using namespace cbtest;
using Log = std::vector<std::string>;

namespace
{

// A bar opened from another one, as a popup bar is.
class CChildBar : public CXTPCommandBar
{
public:
    // Overriding the parent lets a test build a chain without opening a real popup. A null parent
    // makes the bar its own root.
    CXTPCommandBar* GetParentCommandBar() const override { return m_pParentBar; }
    CXTPCommandBar* m_pParentBar = nullptr;
};

// The site has no window until a test creates one, since several tests run without it. TearDown
// destroys it in either case.
class CommandBar : public CommandBarsTest
{
protected:
    void TearDown() override
    {
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
    }
    CRecordingSite m_site;
};

// The steps build on each other: each one adds or removes a single owner and then asks the child,
// which has nothing of its own, what it now sees.
TEST_F(CommandBar, ManagersAndTheSiteComeFromTheNearestOwnerUpTheChain)
{
    CXTPCommandBar root;
    CChildBar child;
    child.m_pParentBar = &root;
    CXTPCommandBars commandBars;
    CTestTheme* pOwnTheme = new CTestTheme; // the bar takes a reference of its own
    CXTPImageManager* pOwnImages = new CXTPImageManager;

    // Nothing set anywhere: the process-wide ones.
    EXPECT_EQ(child.GetRootParent(), &root);
    // A bar without a parent is its own root, so callers can use the result without a null check.
    EXPECT_EQ(root.GetRootParent(), &root);
    EXPECT_EQ(child.GetCommandBars(), nullptr);
    EXPECT_EQ(child.GetPaintManager(), XTPPaintManager());
    EXPECT_EQ(child.GetImageManager(), XTPImageManager());

    // The root's own reach the child.
    root.SetPaintManager(pOwnTheme);
    root.SetImageManager(pOwnImages);
    EXPECT_EQ(child.GetPaintManager(), pOwnTheme);
    EXPECT_EQ(child.GetImageManager(), pOwnImages);

    // The manager, found through the root, beats the root's own for the child.
    root.SetCommandBars(&commandBars);
    EXPECT_EQ(child.GetCommandBars(), &commandBars);
    // For the child the order is manager, then root, then the process-wide object. The root itself
    // looks at its own object before the manager, so the two bars differ here although they share
    // a chain.
    EXPECT_EQ(child.GetPaintManager(), commandBars.GetPaintManager());
    EXPECT_EQ(child.GetImageManager(), commandBars.GetImageManager());
    EXPECT_EQ(root.GetPaintManager(), pOwnTheme) << "a bar's own comes first";

    // Null returns the bar to what it inherits.
    root.SetPaintManager(nullptr);
    root.SetImageManager(nullptr);
    EXPECT_EQ(root.GetPaintManager(), commandBars.GetPaintManager());
    // The test's references from new are dropped only after the bar has been set back to null and
    // no longer uses the objects.
    pOwnTheme->InternalRelease();
    pOwnImages->InternalRelease();

    // The site: the manager's, else the root's own, else the root window's owner.
    ASSERT_TRUE(m_site.CreateSite());
    // Two sites are needed to tell which source won; with one, every answer would look alike.
    CRecordingSite other;
    ASSERT_TRUE(other.CreateSite());
    // Takes the manager out of the search, so that the window's owner is the only source left for
    // the next check.
    root.SetCommandBars(nullptr);
    // The owner passed here is what GetSite falls back on while no site has been set.
    ASSERT_TRUE(root.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), &other, 0));
    EXPECT_EQ(child.GetSite(), &other) << "the owner";
    root.SetSite(&m_site);
    EXPECT_EQ(child.GetSite(), &m_site);
    EXPECT_EQ(child.GetOwnerSite(), &m_site);
    // The manager gets the site that the root does not have as its own, so the change from m_site
    // back to other shows that the manager comes first.
    commandBars.SetSite(&other);
    root.SetCommandBars(&commandBars);
    EXPECT_EQ(child.GetSite(), &other);
    // The owned window goes before its owner, because destroying an owner also destroys the
    // windows it owns.
    root.DestroyWindow();
    other.DestroyWindow();
}

// Checks two outcomes of Redraw separately: the idle flag, which remembers that painting is due,
// and the window's update rectangle, which shows that an area was really invalidated.
TEST_F(CommandBar, RedrawsUnderTheUpdateLockOnlyMarkTheBar)
{
    CTestBar bar;
    ASSERT_TRUE(CreateBarWindow(bar, CRect(0, 0, 100, 30)));
    ::ValidateRect(bar.GetSafeHwnd(), nullptr);
    CRect rcUpdate;

    // Locks are counted. Two are taken here, so after one unlock the bar must still hold back its
    // invalidation.
    bar.LockRedraw();
    bar.LockRedraw();
    bar.Redraw();
    EXPECT_TRUE(bar.GetIdleFlags() & xtpIdleRedraw);
    EXPECT_FALSE(::GetUpdateRect(bar.GetSafeHwnd(), &rcUpdate, FALSE)) << "nothing invalidated while locked";
    bar.UnlockRedraw();
    bar.Redraw();
    EXPECT_FALSE(::GetUpdateRect(bar.GetSafeHwnd(), &rcUpdate, FALSE)) << "locked twice, unlocked once";
    bar.UnlockRedraw();
    bar.UnlockRedraw(); // one too many changes nothing

    // A part leaves the mark for the idle pass; the whole bar clears it.
    bar.Redraw(CRect(5, 5, 20, 20));
    EXPECT_TRUE(::GetUpdateRect(bar.GetSafeHwnd(), &rcUpdate, FALSE));
    // Only the part asked for is in the update rectangle, since the bar was validated before and
    // nothing was invalidated under the lock.
    EXPECT_EQ(rcUpdate, CRect(5, 5, 20, 20));
    EXPECT_TRUE(bar.GetIdleFlags() & xtpIdleRedraw);
    // The pending part is widened to the full 100 by 30 client area, and with everything due for
    // painting the idle pass has nothing left to do.
    bar.Redraw();
    EXPECT_FALSE(bar.GetIdleFlags() & xtpIdleRedraw);
    EXPECT_TRUE(::GetUpdateRect(bar.GetSafeHwnd(), &rcUpdate, FALSE));
    EXPECT_EQ(rcUpdate, CRect(0, 0, 100, 30));

    // Cleared first so that the equality below shows DelayRedraw setting this one flag and no
    // other.
    bar.ClearIdleFlags();
    bar.DelayRedraw();
    EXPECT_EQ(bar.GetIdleFlags(), (DWORD)xtpIdleRedraw);

    // A hidden bar is not invalidated.
    bar.ShowWindow(SW_HIDE);
    ::ValidateRect(bar.GetSafeHwnd(), nullptr);
    // The window was validated after being hidden, so any update area found now could only come
    // from this call.
    bar.Redraw();
    EXPECT_FALSE(::GetUpdateRect(bar.GetSafeHwnd(), &rcUpdate, FALSE));
    bar.DestroyWindow();
}

// Uses the site's log as the measure: which messages a change of selection sends, and in which
// order. The old control is left completely before the new one is announced.
TEST_F(CommandBar, SelectingAControlTellsTheSiteAndTheManager)
{
    ASSERT_TRUE(m_site.CreateSite());
    CXTPCommandBars commandBars;
    commandBars.SetSite(&m_site);
    commandBars.EnableActions();
    CTestBar bar;
    // Fails for want of a window, before any control has been added.
    EXPECT_FALSE(bar.SetSelected(0)) << "no window yet";
    ASSERT_TRUE(CreateBarWindow(bar, CRect(0, 0, 100, 30)));
    bar.SetCommandBars(&commandBars);
    CXTPControl* pPlain = new CXTPControlButton;
    CXTPControl* pBound = new CXTPControlButton;
    bar.GetControls()->AddControl(pPlain);
    bar.GetControls()->AddControl(pBound);
    pPlain->SetID(7);
    pBound->SetID(8);
    pPlain->SetDescription("Seven");
    // The action has the id of pBound, 8, but a help id of 80. The two numbers differ so that the
    // table can tell which of them is used for help.
    CXTPControlAction* pAction = commandBars.CreateAction(8);
    pAction->SetHelpId(80);
    pBound->SetAction(pAction);
    pBound->SetDescription("Eight");

    // The rows run in order on one bar, and each starts from the selection the last one left. Row
    // two goes from control 0 to control 1: \"selected 0 0\" and an empty status for leaving, then
    // the two messages for id 8. The help id is the control's id without an action, the action's
    // help id with one, and 0 with no selection.
    struct Case
    {
        int nSelect;
        Log log;
        int nHelpId;
    } cases[] = {
        {0, {"selected 1 7", "status Seven"}, 7},
        {1, {"selected 0 0", "status ", "selected 1 8", "status Eight"}, 80},
        {-1, {"selected 0 0", "status "}, 0},
    };
    for (const Case& c : cases)
    {
        // Empties the log so that the comparison covers this one change.
        m_site.m_log.clear();
        EXPECT_TRUE(bar.SetSelected(c.nSelect));
        EXPECT_EQ(m_site.m_log, c.log) << c.nSelect;
        EXPECT_EQ(commandBars.m_nIDHelpTracking, c.nHelpId) << c.nSelect;
        EXPECT_EQ(bar.GetSelectedIndex(), c.nSelect);
    }
    // The last row already left nothing selected, and a call that changes nothing reports FALSE.
    EXPECT_FALSE(bar.SetSelected(-1)) << "no change";
    // The bar has two controls, so index 5 is out of range and ends up as no selection instead of
    // being stored.
    bar.SetSelected(5);
    EXPECT_EQ(bar.GetSelectedIndex(), -1) << "no such control: nothing selected";

    // The control last pressed keeps the status text as it is.
    bar.SetLastPressed(0);
    m_site.m_log.clear();
    bar.SetSelected(0);
    bar.ClearSelection();
    // Compared with the first table row, both status messages are missing, on entering and on
    // leaving, while the selection messages are still sent.
    EXPECT_EQ(m_site.m_log, (Log{"selected 1 7", "selected 0 0"}));
    EXPECT_EQ(bar.GetLastPressed(), -1) << "forgotten once it is left";

    // Changed controls: a new layout, nothing selected.
    bar.SetSelected(1);
    // Cleared beforehand, so the layout flag seen afterwards must come from OnControlsChanged.
    bar.ClearIdleFlags();
    bar.OnControlsChanged();
    EXPECT_EQ(bar.GetSelectedIndex(), -1);
    EXPECT_TRUE(bar.GetIdleFlags() & xtpIdleLayout);
    bar.DestroyWindow();
}

TEST_F(CommandBar, IconAndButtonSizesComeFromTheBarTheOptionsOrThePaintManager)
{
    // Read from the paint manager and not written as numbers, because the automatic sizes are its
    // decision.
    const int nAuto = XTPPaintManager()->GetAutoIconSize(FALSE);
    const int nAutoLarge = XTPPaintManager()->GetAutoIconSize(TRUE);
    CXTPCommandBar bar;
    EXPECT_EQ(bar.GetIconSize(), CSize(16, 16)) << "no manager";
    // Without a size of its own a button is the icon plus 6 in each direction: 16 gives 22, and an
    // icon of 20 by 18 gives 26 by 24. A button size set on the bar is used as it stands.
    EXPECT_EQ(bar.GetButtonSize(), CSize(22, 22));
    bar.SetIconSize(CSize(20, 18));
    EXPECT_EQ(bar.GetButtonSize(), CSize(26, 24));
    bar.SetButtonSize(CSize(40, 30));
    EXPECT_EQ(bar.GetButtonSize(), CSize(40, 30));

    CXTPCommandBars commandBars;
    CXTPCommandBarsOptions* pOptions = commandBars.GetCommandBarsOptions();
    // An empty size means that nothing is set at that level, and the search goes on to the next.
    // The bar's own size beats the options, and the options beat the automatic size. Large icons
    // overrule the bar's own size unless it also has a button size: 20 with buttons of 30 stays 20
    // although the large option says 40. Popups look only at their own size and szPopupIcons.
    struct Case
    {
        const char* name;
        XTPBarType type;
        CSize szIcon, szButton;
        BOOL bLarge;
        CSize szOptions, szLargeOptions, szPopupOptions;
        CSize expected;
    } cases[] = {
        {"automatic", xtpBarTypeNormal, {}, {}, FALSE, {}, {}, {}, {nAuto, nAuto}},
        {"the options", xtpBarTypeNormal, {}, {}, FALSE, {24, 24}, {}, {}, {24, 24}},
        {"the bar's own", xtpBarTypeNormal, {20, 20}, {}, FALSE, {24, 24}, {}, {}, {20, 20}},
        {"large, automatic", xtpBarTypeNormal, {20, 20}, {}, TRUE, {}, {}, {}, {nAutoLarge, nAutoLarge}},
        {"large, the options", xtpBarTypeNormal, {}, {}, TRUE, {}, {40, 40}, {}, {40, 40}},
        {"large, a bar of fixed buttons", xtpBarTypeNormal, {20, 20}, {30, 30}, TRUE, {}, {40, 40}, {}, {20, 20}},
        {"popup, automatic", xtpBarTypePopup, {}, {}, TRUE, {24, 24}, {40, 40}, {}, {nAuto, nAuto}},
        {"popup, the options", xtpBarTypePopup, {}, {}, FALSE, {}, {}, {18, 18}, {18, 18}},
        {"popup, the bar's own", xtpBarTypePopup, {20, 20}, {}, FALSE, {}, {}, {18, 18}, {20, 20}},
    };
    for (const Case& c : cases)
    {
        // A new bar for each row, so no size carries over. The options object is shared by all
        // rows, which is why every row writes all four options, empty ones included.
        CXTPCommandBar managed;
        managed.SetCommandBars(&commandBars);
        managed.SetType(c.type);
        managed.SetIconSize(c.szIcon);
        managed.SetButtonSize(c.szButton);
        pOptions->bLargeIcons = c.bLarge;
        pOptions->szIcons = c.szOptions;
        pOptions->szLargeIcons = c.szLargeOptions;
        pOptions->szPopupIcons = c.szPopupOptions;
        EXPECT_EQ(managed.GetIconSize(), c.expected) << c.name;
    }
}

TEST_F(CommandBar, FlagsAndReadingOrder)
{
    CXTPCommandBar bar;
    bar.SetFlags(0x1 | 0x4);
    bar.SetFlags(0x8, 0x4);
    // 0x1 and 0x4 make 0x5; adding 0x8 and removing 0x4 leaves 0x9.
    EXPECT_EQ(bar.GetFlags(), 0x9u) << "added, then one added and one taken away";
    EXPECT_FALSE(bar.IsLayoutRTL()) << "no window";
    // Either extended style is enough to make the layout right-to-left. The plain window, with 0,
    // shows that having a window is not enough by itself.
    for (DWORD dwExStyle : {0u, (DWORD)WS_EX_LAYOUTRTL, (DWORD)WS_EX_RTLREADING})
    {
        CXTPCommandBar windowed;
        ASSERT_TRUE(
            windowed.CreateEx(dwExStyle, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        EXPECT_EQ(windowed.IsLayoutRTL(), dwExStyle != 0) << dwExStyle;
        windowed.DestroyWindow();
    }
}

} // namespace

namespace
{

// Wraps a child number the way accessibility calls expect it. A VT_I4 value owns no memory, so
// callers need not clear it.
VARIANT ChildId(LONG nId)
{
    VARIANT var;
    var.vt = VT_I4;
    var.lVal = nId;
    return var;
}

TEST_F(CommandBar, AccessibilityClientsSeeTheControlsAsChildrenAndHitTestWithinTheWindow)
{
    CXTPCommandBar bar;
    CXTPControl* pFirst = bar.GetControls()->AddNew(xtpControlButton, 1);
    CXTPControl* pSecond = bar.GetControls()->AddNew(xtpControlButton, 2);
    pFirst->SetRect(CRect(0, 0, 20, 20));
    pSecond->SetRect(CRect(20, 0, 40, 20));
    // A pointer to a member of the bar, taken without a reference; it is good only while the bar
    // exists.
    IAccessible* pAcc = &bar.m_xAccessible;

    LONG nCount = -1;
    EXPECT_EQ(pAcc->get_accChildCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 2);
    // Children are numbered from 1, one more than their index in the controls. CHILDID_SELF is 0
    // and means the bar itself, which has no child object to return: S_FALSE and null. With two
    // controls, 3 is just past the end.
    const struct
    {
        LONG nChild;
        HRESULT hr;
        IDispatch* pExpected;
    } children[] = {
        {1, S_OK, &pFirst->m_xAccessible}, {2, S_OK, &pSecond->m_xAccessible}, {CHILDID_SELF, S_FALSE, nullptr},
        {3, E_INVALIDARG, nullptr},        {-1, E_INVALIDARG, nullptr},
    };
    for (const auto& c : children)
    {
        // Starts as a non-null dummy, so a null afterwards proves that the call wrote the result
        // even when it failed.
        IDispatch* pChild = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(pAcc->get_accChild(ChildId(c.nChild), &pChild), c.hr) << c.nChild;
        EXPECT_EQ(pChild, c.pExpected) << c.nChild;
        // A returned object comes with a reference for the caller, as COM requires, and it has to
        // be given back.
        if (pChild)
            pChild->Release();
    }

    VARIANT var;
    // Asking for children worked without a window, but a hit test has to convert screen points and
    // cannot.
    EXPECT_EQ(pAcc->accHitTest(10, 10, &var), E_FAIL) << "no window";
    ASSERT_TRUE(CreateBarWindow(bar, CRect(100, 50, 200, 80)));
    // The points are screen points and the window starts at (100, 50). (125, 55) is client (25,
    // 5), on the second control; (150, 75) is client (50, 25), below the controls, so the bar
    // answers for itself. x 200 is the right edge, which no longer belongs to the window.
    const struct
    {
        CPoint pt;
        HRESULT hr;
        VARTYPE vt;
        IDispatch* pExpected;
    } hits[] = {
        {{105, 55}, S_OK, VT_DISPATCH, &pFirst->m_xAccessible},
        {{125, 55}, S_OK, VT_DISPATCH, &pSecond->m_xAccessible},
        {{150, 75}, S_OK, VT_I4, nullptr},
        {{10, 10}, S_FALSE, VT_EMPTY, nullptr},
        {{200, 55}, S_FALSE, VT_EMPTY, nullptr},
    };
    for (const auto& c : hits)
    {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        EXPECT_EQ(pAcc->accHitTest(c.pt.x, c.pt.y, &var), c.hr);
        // Stops the test on a wrong type, because the checks below read the union member that this
        // type selects.
        ASSERT_EQ(var.vt, c.vt);
        if (var.vt == VT_DISPATCH)
        {
            EXPECT_EQ(var.pdispVal, c.pExpected);
            var.pdispVal->Release();
        }
        if (var.vt == VT_I4)
        {
            EXPECT_EQ(var.lVal, CHILDID_SELF);
        }
    }
    bar.DestroyWindow();
}

} // namespace
