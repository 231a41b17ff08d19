// The ribbon bar's skeleton: its parts in the order it makes them, its defaults, the bar type the
// dock bar knows it by, its heights and sizes from the ribbon theme's metrics (and what it does under
// another theme), the queries that groups, tabs and the tab strip read, minimising, showing a tab's
// groups, its answers to the ribbon theme, its destruction, and the start-up's class table.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "tests/support/platform/CaseIsolation.h"

#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/XTPToolkitStartup.h"
#include "toolkit/ribbon/XTPRibbonControls.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"
#include "toolkit/ribbon/groups/XTPRibbonScrollableBar.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

#include <algorithm>
#include <memory>
#include <string>

namespace ribbontest
{
namespace
{

using RibbonBar = RibbonTest;

// The bar is built on its own, outside any manager, so its collection holds just what its
// construction put there and can be checked index by index.
TEST_F(RibbonBar, MakesItsPartsInOrderAsTemporaryControlsOfItsOwnCollection)
{
    CTestRibbonBar ribbon;
    EXPECT_EQ(ribbon.GetType(), xtpBarTypeRibbon);
    EXPECT_TRUE(ribbon.IsRibbonBar());
    EXPECT_EQ(ribbon.GetFlags(), 0x440u);
    EXPECT_FALSE(ribbon.IsCustomizable());
    EXPECT_TRUE(ribbon.IsAnimationEnabled());
    EXPECT_EQ(ribbon.GetAnimationType(), 1);
    // The collection must be the ribbon's own class, and both it and the quick access collection
    // name the bar as parent, although only the first one holds the parts counted below.
    ASSERT_NE(dynamic_cast<CXTPRibbonControls*>(ribbon.GetControls()), nullptr);
    EXPECT_EQ(ribbon.GetControls()->GetParent(), &ribbon);
    EXPECT_EQ(ribbon.GetQuickAccessControls()->GetParent(), &ribbon);
    EXPECT_EQ(ribbon.GetQuickAccessControls()->GetCount(), 0);

    struct Part
    {
        std::string cls;
        int nId;
        DWORD dwFlags;
    };
    // The row index is the control index, so the order of rows is part of what is tested. The two
    // scroll buttons have the same class, id and flags, and only their direction, checked further
    // down, tells them apart.
    const Part expected[] = {
        {"CXTPRibbonScrollableBarControlGroupsScroll", 0, 0x12},
        {"CXTPRibbonScrollableBarControlGroupsScroll", 0, 0x12},
        {"CXTPRibbonBarControlQuickAccessPopup", 9603, 24},
        {"CXTPRibbonBarControlQuickAccessMorePopup", 9611, 24},
        {"CXTPRibbonControlTab", 9604, 16},
    };
    // The loop runs over the bar's count and indexes this table with it, so a bar with more parts
    // than rows would read past the end. That is why a mismatch stops the test here.
    ASSERT_EQ(ribbon.GetControlCount(), (int)std::size(expected));
    for (int i = 0; i < ribbon.GetControlCount(); ++i)
    {
        CXTPControl* pControl = ribbon.GetControl(i);
        // The expected name is a std::string, so the comparison is of text and not of two pointers
        // to literals.
        EXPECT_EQ(pControl->GetRuntimeClass()->m_lpszClassName, expected[i].cls) << i;
        EXPECT_EQ(pControl->GetID(), expected[i].nId) << i;
        EXPECT_EQ(pControl->GetFlags(), expected[i].dwFlags) << i;
        EXPECT_TRUE(pControl->IsTemporary()) << i;
    }
    // The right scroll button first (direction 0), then the left one (1).
    EXPECT_EQ(ribbon.GetScrollButtonRight(), ribbon.GetControl(0));
    EXPECT_EQ(ribbon.GetScrollButtonLeft(), ribbon.GetControl(1));
    EXPECT_EQ(ribbon.GetScrollButtonRight()->GetDirection(), 0);
    EXPECT_EQ(ribbon.GetScrollButtonLeft()->GetDirection(), 1);
    EXPECT_EQ(ribbon.GetControlQuickAccess(), ribbon.GetControl(2));
    EXPECT_EQ(ribbon.GetControlQuickAccessMore(), ribbon.GetControl(3));
    EXPECT_EQ(ribbon.GetControlTab(), ribbon.GetControl(4));
    EXPECT_EQ(ribbon.GetControlQuickAccess()->GetType(), xtpControlPopup);
    EXPECT_EQ(ribbon.GetControlQuickAccessMore()->GetType(), xtpControlPopup);
    // Their ids' strings are their tooltips.
    EXPECT_EQ(ribbon.GetControlQuickAccess()->GetTooltip(), "Customize Quick Access Toolbar");
    EXPECT_EQ(ribbon.GetControlQuickAccessMore()->GetTooltip(), "More controls");
    ribbon.DestroyBar();
}

TEST_F(RibbonBar, StartsWithTheDefaultsOfItsFields)
{
    CTestRibbonBar ribbon;
    EXPECT_TRUE(ribbon.IsCaptionVisible());
    EXPECT_TRUE(ribbon.IsTabRowVisible());
    EXPECT_TRUE(ribbon.IsQuickAccessVisible());
    EXPECT_FALSE(ribbon.IsQuickAccessBelowRibbon());
    EXPECT_FALSE(ribbon.IsRibbonMinimized());
    EXPECT_FALSE(ribbon.IsFrameThemeEnabled());
    EXPECT_FALSE(ribbon.IsDwmEnabled());
    // This query needs more than its field. m_bGroupsVisible starts as TRUE, yet the answer is
    // FALSE until a tab is selected, so code that wants the user's setting and code that wants the
    // current state must not swap the two.
    EXPECT_FALSE(ribbon.IsGroupsVisible()) << "no tab is selected";
    EXPECT_TRUE(ribbon.m_bGroupsVisible);
    EXPECT_EQ(ribbon.GetQuickAccessHeight(), 0);
    EXPECT_EQ(ribbon.GetSystemButton(), nullptr);
    EXPECT_FALSE(ribbon.HasSystemButton());
    EXPECT_EQ(ribbon.GetSelectedTab(), nullptr);
    EXPECT_EQ(ribbon.GetTabCount(), 0);
    // An index with no tab gives null, even on a bar without tabs, so callers may probe without
    // asking for the count first.
    EXPECT_EQ(ribbon.GetTab(0), nullptr);
    EXPECT_EQ(ribbon.GetContextHeaderCount(), 0);
    EXPECT_EQ(ribbon.GetFrameBorder(), 0);
    EXPECT_EQ(ribbon.GetExtendedFrameBorder(), 0);
    EXPECT_EQ(ribbon.m_nGroupsHeight, 0);
    EXPECT_EQ(ribbon.m_nClientHeight, 0);
    EXPECT_EQ(ribbon.GetGroupsScrollPos(), 0);
    EXPECT_EQ(ribbon.GetHighlightedGroup(), nullptr);
    // IsRectNull wants all four coordinates to be zero, which is stricter than an empty rectangle:
    // one of no width at some other position would fail here.
    for (const CRect& rc : {ribbon.GetCaptionRect(), ribbon.GetCaptionTextRect(), ribbon.GetGroupsRect(),
                            ribbon.GetRibbonCaptionRect(), ribbon.GetClientRect()})
        EXPECT_TRUE(rc.IsRectNull()) << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom;
    ribbon.DestroyBar();
}

TEST_F(RibbonBar, InAManagerItIsTheMenuBarAndTheTopDockBarKeepsItsRowToItself)
{
    // The manager creates the bar from the runtime class it is handed and returns a general tool
    // bar pointer, so the cast checks that the class was honoured.
    auto* pRibbon =
        dynamic_cast<CXTPRibbonBar*>(CommandBars()->Add(_T("Ribbon"), xtpBarTop, 0, RUNTIME_CLASS(CXTPRibbonBar)));
    ASSERT_NE(pRibbon, nullptr);
    EXPECT_EQ(pRibbon->GetType(), xtpBarTypeRibbon);
    EXPECT_EQ(CommandBars()->GetMenuBar(), pRibbon);
    CXTPToolBar* pToolBar = CommandBars()->Add(_T("Tools"), xtpBarTop);
    ASSERT_NE(pToolBar, nullptr);
    CXTPDockBar* pTop = CommandBars()->GetDockBar(xtpBarTop);
    // Docked by a drop over the ribbon, the tool bar still takes a row of its own.
    CRect rcRibbon;
    pRibbon->GetWindowRect(&rcRibbon);
    // The drop rectangle begins 40 right of and 2 below the ribbon's top left corner and is 10
    // high, so it aims at the ribbon's own row and not at the space beneath it.
    CRect rcDrop(CPoint(rcRibbon.left + 40, rcRibbon.top + 2), CSize(60, 10));
    ASSERT_TRUE(CommandBars()->DockCommandBar(pToolBar, &rcDrop, pTop));
    // The rectangles compared next are read after a fresh layout of the frame, so they show where
    // the drop put the bars. The comparison allows a gap between the rows but no overlap.
    m_pHost->Layout();
    EXPECT_GE(m_pHost->RectInFrame(pToolBar).top, m_pHost->RectInFrame(pRibbon).bottom);
    // And a click beside the ribbon goes through the dock bar to the frame.
    CPoint pt(2, 2);
    pTop->ClientToScreen(&pt);
    // WM_NCHITTEST carries screen coordinates, hence the conversion above. HTTRANSPARENT makes
    // Windows offer the hit to the window underneath in the same thread.
    EXPECT_EQ(::SendMessage(pTop->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)), HTTRANSPARENT);
}

TEST_F(RibbonBar, HeightsComeFromTheThemesMetricsUnlessFixed)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    EXPECT_EQ(pRibbon->GetTabsHeight(), 23);
    // With a control height of 22 the client part is 3 * 22 = 66, and the full height adds the
    // group caption and a margin: 66 + 17 + 10 = 93.
    EXPECT_EQ(pRibbon->GetGroupClientHeight(), 66) << "three control heights";
    EXPECT_EQ(pRibbon->GetFullGroupsHeight(), 93) << "client + group caption 17 + 10";
    EXPECT_EQ(pRibbon->GetGroupsHeight(), 0) << "no tab selected";
    EXPECT_EQ(pRibbon->GetCaptionHeight(), 24);

    CXTPRibbonTab* pTab = AddTab(pRibbon, _T("Home"));
    pTab->Select();
    EXPECT_EQ(pRibbon->GetGroupsHeight(), 93);
    // Each reason for a height of 0 is set alone and undone before the next, so minimising and the
    // hidden-groups field are each shown to be enough by themselves.
    pRibbon->SetRibbonMinimized(TRUE);
    EXPECT_EQ(pRibbon->GetGroupsHeight(), 0) << "minimised";
    pRibbon->SetRibbonMinimized(FALSE);
    pRibbon->m_bGroupsVisible = FALSE;
    EXPECT_EQ(pRibbon->GetGroupsHeight(), 0) << "groups hidden";
    pRibbon->m_bGroupsVisible = TRUE;

    // Hiding the tab row does not bring its height to 0: a strip of 2 remains, and layout sums
    // have to count it.
    pRibbon->m_bTabRowVisible = FALSE;
    EXPECT_EQ(pRibbon->GetTabsHeight(), 2);
    pRibbon->m_bTabRowVisible = TRUE;

    // A client height other than 0 replaces the three control heights, but caption and margin are
    // still added: 50 + 17 + 10 = 77. Zero, the starting value, means that the theme decides.
    pRibbon->m_nClientHeight = 50;
    EXPECT_EQ(pRibbon->GetGroupClientHeight(), 50);
    EXPECT_EQ(pRibbon->GetFullGroupsHeight(), 77);
    // The fixed groups height is the whole height, with nothing added, and it wins over the client
    // height, which is still 50 here: the result is 120 and not 77.
    pRibbon->m_nGroupsHeight = 120;
    EXPECT_EQ(pRibbon->GetFullGroupsHeight(), 120);
    EXPECT_EQ(pRibbon->GetGroupsHeight(), 120);

    // The caption: the theme's, raised by a taller quick access toolbar above the ribbon.
    pRibbon->m_nQuickAccessHeight = 30;
    // The caption takes the larger of the two heights, so 30 beats the theme's 24. Once the
    // toolbar is moved below the ribbon, its 30 no longer counts and 24 returns.
    EXPECT_EQ(pRibbon->GetCaptionHeight(), 30);
    pRibbon->m_bShowQuickAccessBelow = TRUE;
    EXPECT_EQ(pRibbon->GetCaptionHeight(), 24);
    pRibbon->m_bShowCaption = FALSE;
    EXPECT_FALSE(pRibbon->IsCaptionVisible());
    EXPECT_EQ(pRibbon->GetCaptionHeight(), 0);
}

TEST_F(RibbonBar, ItsSizeStacksCaptionTabRowGroupsAndQuickAccessAndIsNothingBelowTheMinimumWidth)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    // The quick access row measures a button (22) + 4 and raises the caption above it to 26.
    EXPECT_EQ(pRibbon->CalcToolBarLayout(600, LM_HORZ | LM_COMMIT), CSize(600, 26 + 23 + 2)) << "no groups";
    // The quick access height was 0 before the first layout. CalcToolBarLayout measures it on the
    // way, so reading it earlier gives a stale value.
    EXPECT_EQ(pRibbon->GetQuickAccessHeight(), 26);
    AddTab(pRibbon, _T("Home"))->Select();
    // With groups showing, the 2 added under a bare tab row is dropped, giving 26 + 23 + 93 = 142.
    EXPECT_EQ(pRibbon->CalcToolBarLayout(600, LM_HORZ | LM_COMMIT), CSize(600, 26 + 23 + 93));
    pRibbon->m_bShowQuickAccessBelow = TRUE;
    // Below the ribbon the toolbar stops raising the caption, which falls back to 24, and becomes
    // a row of its own with 1 more for its edge: 24 + 23 + 93 + 26 + 1 = 167.
    EXPECT_EQ(pRibbon->CalcToolBarLayout(600, LM_HORZ | LM_COMMIT), CSize(600, 24 + 23 + 93 + 26 + 1));
    pRibbon->m_bShowQuickAccessBelow = FALSE;

    struct Case
    {
        int nLength;
        int nSiteWidth;
        int nHeight;
    };
    // The limit of 250 applies to the requested length and to the site's width separately, and 250
    // itself is still enough. At 249 in either one the height becomes 0 while the requested length
    // is returned unchanged.
    const Case cases[] = {{249, 640, 0}, {250, 640, 142}, {600, 249, 0}, {600, 250, 142}, {600, 640, 142}};
    CWnd* pSite = m_pHost->Frame();
    for (const Case& c : cases)
    {
        // Only the site's size changes here: SWP_NOMOVE makes Windows ignore the two zero
        // coordinates.
        pSite->SetWindowPos(nullptr, 0, 0, c.nSiteWidth, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(pRibbon->CalcToolBarLayout(c.nLength, LM_HORZ | LM_COMMIT), CSize(c.nLength, c.nHeight))
            << c.nLength << " in a site " << c.nSiteWidth << " wide";
    }
}

TEST_F(RibbonBar, ButtonsAreSquaresOfTheControlHeightAndIconsComeFromTheBarTheOptionsOrTheTheme)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    EXPECT_EQ(pRibbon->GetButtonSize(), CSize(22, 22));
    pRibbon->SetButtonSize(CSize(30, 28));
    EXPECT_EQ(pRibbon->GetButtonSize(), CSize(30, 28));

    // The three sources are tried from weakest to strongest, and none is cleared: the options' 24
    // beats the theme's 16, then the bar's own 20 beats the options' 24, which is still set.
    EXPECT_EQ(pRibbon->GetIconSize(), CSize(16, 16)) << "automatic";
    CommandBars()->GetCommandBarsOptions()->szIcons = CSize(24, 24);
    EXPECT_EQ(pRibbon->GetIconSize(), CSize(24, 24));
    pRibbon->SetIconSize(CSize(20, 20));
    EXPECT_EQ(pRibbon->GetIconSize(), CSize(20, 20));

    // The quick access buttons: 13/22 of the control height wide.
    EXPECT_EQ(pRibbon->GetControlQuickAccess()->GetSize(nullptr), CSize(13, 22));
    EXPECT_EQ(pRibbon->GetControlQuickAccessMore()->GetSize(nullptr), CSize(13, 22));
    // The width follows the control height, 44 * 13 / 22 = 26, and not the bar's button size,
    // which is still fixed at 30 by 28. The cast is unchecked and relies on the fixture having the
    // ribbon theme installed.
    static_cast<CXTPRibbonTheme*>(XTPPaintManager())->m_nControlHeight = 44;
    EXPECT_EQ(pRibbon->GetControlQuickAccess()->GetSize(nullptr), CSize(26, 44));
}

TEST_F(RibbonBar, KeyboardCuesShowWithoutAManagerOrWhenTheOptionsLeaveThemToTheManager)
{
    CTestRibbonBar alone;
    EXPECT_TRUE(alone.IsKeyboardCuesVisible());
    alone.DestroyBar();

    CTestRibbonBar* pRibbon = MakeRibbon();
    // While the option is TRUE the bar answers FALSE, even though the manager has just been told
    // to show cues. Clearing the option makes the bar pass on the manager's own answer.
    CommandBars()->ShowKeyboardCues(TRUE);
    EXPECT_FALSE(pRibbon->IsKeyboardCuesVisible()) << "the options' cue switch is on";
    CommandBars()->GetCommandBarsOptions()->bShowKeyboardCues = FALSE;
    // The first check compares with whatever the manager says at the moment. Customise mode then
    // forces a known TRUE, so the pair cannot pass merely because both sides happen to be FALSE.
    EXPECT_EQ(pRibbon->IsKeyboardCuesVisible(), CommandBars()->IsKeyboardCuesVisible());
    CommandBars()->SetCustomizeMode(TRUE);
    EXPECT_TRUE(pRibbon->IsKeyboardCuesVisible()) << "the manager's state: customise mode shows them";
    CommandBars()->SetCustomizeMode(FALSE);
}

TEST_F(RibbonBar, RestoringWithoutASelectedTabSelectsTheFirstVisibleEnabledOne)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    // A new ribbon is not minimised, so this call changes nothing and must return before it
    // reaches the step that picks a tab.
    pRibbon->SetRibbonMinimized(FALSE);
    EXPECT_EQ(pRibbon->GetSelectedTab(), nullptr) << "unchanged: nothing happens";

    CXTPRibbonTab* pHidden = AddTab(pRibbon, _T("Hidden"));
    CXTPRibbonTab* pDisabled = AddTab(pRibbon, _T("Disabled"));
    CXTPRibbonTab* pThird = AddTab(pRibbon, _T("Third"));
    pHidden->SetVisible(FALSE);
    pDisabled->SetEnabled(FALSE);
    pRibbon->SetRibbonMinimized(TRUE);
    EXPECT_TRUE(pRibbon->IsRibbonMinimized());
    EXPECT_EQ(pRibbon->GetSelectedTab(), nullptr);
    // Adding tabs and minimising left nothing selected, so restoring has to choose: index 0 is
    // hidden and index 1 disabled, which leaves index 2.
    pRibbon->SetRibbonMinimized(FALSE);
    EXPECT_EQ(pRibbon->GetSelectedTab(), pThird);

    // A selection there stays.
    pRibbon->SetRibbonMinimized(TRUE);
    // SetCurSel takes the hidden tab without complaint, and restoring does not replace it. The
    // test for visible and enabled applies only when there is no selection at all.
    pRibbon->SetCurSel(0);
    pRibbon->SetRibbonMinimized(FALSE);
    EXPECT_EQ(pRibbon->GetSelectedTab(), pHidden);
}

TEST_F(RibbonBar, ShowingATabsGroupsMarksEveryOtherGroupControlWithHideFlag0x80)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    CXTPRibbonTab* pHome = AddTab(pRibbon, _T("Home"));
    CXTPRibbonTab* pInsert = AddTab(pRibbon, _T("Insert"));
    CXTPRibbonGroup* pFont = AddGroup(pHome, _T("Font"), 10);
    CXTPRibbonGroup* pHiddenGroup = AddGroup(pHome, _T("Hidden"), 11);
    // This group belongs to Home but is invisible, so its controls must keep the flag even while
    // Home is shown: the tab alone does not decide it.
    pHiddenGroup->SetVisible(FALSE);
    CXTPRibbonGroup* pTables = AddGroup(pInsert, _T("Tables"), 12);
    CXTPControl* pBold = AddButton(pFont, 100, _T("Bold"));
    CXTPControl* pSecret = AddButton(pHiddenGroup, 101, _T("Secret"));
    CXTPControl* pTable = AddButton(pTables, 102, _T("Table"));
    // A control of no group loses the flag whatever it had.
    CXTPControl* pFree = pRibbon->GetControls()->Add(new CXTPControlButton, 103);
    // The flag is set beforehand so that finding it gone proves ShowTabGroups cleared it. Likewise
    // the scroll position is moved to 40 so that its return to 0 can be seen.
    pFree->SetHideFlags(xtpHideRibbonTab);
    pRibbon->m_nGroupsScrollPos = 40;

    struct Case
    {
        const char* name;
        CXTPRibbonTab* pTab;
        std::vector<CXTPControl*> shown;
    };
    // Each row names the controls that must be without the flag after the call. A group's option
    // button and popup follow their group, and a null tab leaves only the control that has no
    // group.
    const Case cases[] = {
        {"Home", pHome, {pBold, pFont->GetControlGroupOption(), pFont->GetControlGroupPopup(), pFree}},
        {"Insert", pInsert, {pTable, pTables->GetControlGroupOption(), pTables->GetControlGroupPopup(), pFree}},
        {"none", nullptr, {pFree}},
    };
    // Only controls in this list are looked at, so a control added to the test has to go here as
    // well as into the rows that show it.
    const std::vector<CXTPControl*> all = {pBold,
                                           pSecret,
                                           pTable,
                                           pFree,
                                           pFont->GetControlGroupOption(),
                                           pFont->GetControlGroupPopup(),
                                           pHiddenGroup->GetControlGroupOption(),
                                           pTables->GetControlGroupPopup()};
    for (const Case& c : cases)
    {
        // The cases run one after another on the same bar, so the second one also proves that what
        // Home had revealed is marked again when Insert takes over.
        pRibbon->ShowTabGroups(c.pTab);
        for (CXTPControl* pControl : all)
        {
            const bool bShown = std::find(c.shown.begin(), c.shown.end(), pControl) != c.shown.end();
            // Just this one bit is tested, because a control may carry other hide flags for other
            // reasons.
            EXPECT_EQ((pControl->GetHideFlags() & xtpHideRibbonTab) != 0, !bShown)
                << c.name << ": " << std::string(pControl->GetCaption()) << " #" << pControl->GetID();
        }
        EXPECT_EQ(pRibbon->GetGroupsScrollPos(), 0) << c.name;
    }
}

TEST_F(RibbonBar, FindsGroupsOverAllTabsAndSelectsTabsByIndex)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    CXTPRibbonTab* pHome = AddTab(pRibbon, _T("Home"));
    CXTPRibbonTab* pInsert = AddTab(pRibbon, _T("Insert"));
    // Id 10 is used in both tabs on purpose. The bar searches its tabs in order and stops at the
    // first hit, while a tab's own search sees only its own groups.
    AddGroup(pHome, _T("Font"), 10);
    CXTPRibbonGroup* pSecond = AddGroup(pInsert, _T("Font again"), 10);
    CXTPRibbonGroup* pTables = AddGroup(pInsert, _T("Tables"), 12);
    EXPECT_EQ(pRibbon->FindGroup(12), pTables);
    EXPECT_EQ(pRibbon->FindGroup(10)->GetCaption(), "Font") << "the first tab's first";
    EXPECT_EQ(pInsert->FindGroup(10), pSecond);
    EXPECT_EQ(pRibbon->FindGroup(99), nullptr);
    EXPECT_EQ(pRibbon->GetTabCount(), 2);
    EXPECT_EQ(pRibbon->GetTab(1), pInsert);
    EXPECT_EQ(pRibbon->GetTab(2), nullptr);
    EXPECT_EQ(pRibbon->GetTab(-1), nullptr);
    // Out of range is handled in two ways: GetTab answers null for 2 and for -1, whereas SetCurSel
    // pulls 5 back to the last index, 1.
    pRibbon->SetCurSel(5);
    EXPECT_EQ(pRibbon->GetSelectedTab(), pInsert) << "clamped";
    pRibbon->SetCurSel(0);
    EXPECT_EQ(pRibbon->GetSelectedTab(), pHome);
}

TEST_F(RibbonBar, QuickAccessControlsAreTheTwoButtonsAndEntriesOfNoGroup)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    CXTPRibbonTab* pHome = AddTab(pRibbon, _T("Home"));
    CXTPRibbonGroup* pFont = AddGroup(pHome, _T("Font"), 10);
    CXTPControl* pBold = AddButton(pFont, 100, _T("Bold"));
    // Two buttons of the same class go into different collections, which shows that membership in
    // the quick access collection is what counts and not the kind of control.
    CXTPControl* pSave = pRibbon->GetQuickAccessControls()->Add(new CXTPControlButton, 200);
    CXTPControl* pFree = pRibbon->GetControls()->Add(new CXTPControlButton, 201);
    struct Case
    {
        const char* name;
        CXTPControl* pControl;
        BOOL bQuickAccess;
    };
    const Case cases[] = {
        {"customise button", pRibbon->GetControlQuickAccess(), TRUE},
        {"more button", pRibbon->GetControlQuickAccessMore(), TRUE},
        {"an entry", pSave, TRUE},
        {"a control of the bar", pFree, FALSE},
        {"a group's control", pBold, FALSE},
        {"the tab strip", pRibbon->GetControlTab(), FALSE},
        {"nothing", nullptr, FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pRibbon->IsQuickAccessControl(c.pControl), c.bQuickAccess) << c.name;
    // A group's control listed on the quick access toolbar still counts as the group's.
    CXTPControl* pListed = pRibbon->GetQuickAccessControls()->AddClone(pBold);
    pListed->SetRibbonGroup(pFont);
    EXPECT_FALSE(pRibbon->IsQuickAccessControl(pListed));
    pListed->SetRibbonGroup(nullptr);
}

// Where the ribbon reads its metrics: the ribbon theme's, and under any other theme the ribbon
// theme's construction values with no tab paint manager (nothing draws the tab row), the tab strip
// laying its tabs out with a plain tab paint manager of its own.
TEST_F(RibbonBar, UnderAnotherThemeItKeepsTheRibbonThemesConstructionMetricsAndDrawsNoTabs)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    auto* pRibbonTheme = static_cast<CXTPRibbonTheme*>(XTPPaintManager());
    EXPECT_EQ(pRibbon->GetTabPaintManager(), pRibbonTheme->GetTabPaintManager());
    EXPECT_EQ(pRibbon->GetControlTab()->GetPaintManager(), pRibbonTheme->GetTabPaintManager());
    // Both fields are moved off their starting values, 23 and 17. When the loop below finds 23 and
    // 17 again under other themes, they must be construction values and not what this theme last
    // held. Here the full height is 66 + 20 + 10 = 96.
    pRibbonTheme->m_nTabHeight = 30;
    pRibbonTheme->m_nGroupCaptionHeight = 20;
    EXPECT_EQ(pRibbon->GetTabsHeight(), 30);
    EXPECT_EQ(pRibbon->GetFullGroupsHeight(), 96);
    EXPECT_TRUE(CXTPRibbonMetrics::IsHotTrackingGroups(pRibbonTheme));

    struct Case
    {
        XTPPaintTheme theme;
        int nCaptionHeight;
    };
    // The expected caption height differs by theme: two fall back to 18, while the Office 2007
    // theme has a field for it, which the loop sets to 24 so the result does not hang on that
    // theme's default.
    for (const Case& c : {Case{xtpThemeDefault, 18}, Case{xtpThemeOffice2003, 18}, Case{xtpThemeOffice2007, 24}})
    {
        // This installs another paint manager, so each pass fetches the current one again and
        // pRibbonTheme is not used from here on.
        CXTPPaintManager::SetTheme(c.theme);
        CXTPPaintManager* pPaintManager = XTPPaintManager();
        if (auto* pOffice2007 = dynamic_cast<CXTPOffice2007Theme*>(pPaintManager))
            pOffice2007->m_nRibbonCaptionHeight = 24;
        // The Office 2007 theme must not be taken for the ribbon theme either. If it were, the
        // fallback values checked below would not be the ones in use.
        ASSERT_EQ(CXTPRibbonMetrics::GetRibbonTheme(pPaintManager), nullptr) << c.theme;
        // The control height still comes from the installed theme, so the client part and the
        // buttons vary with it, while the 23, 17 and 10 stay fixed.
        const int nControlHeight = pPaintManager->GetControlHeight();
        EXPECT_EQ(pRibbon->GetTabsHeight(), 23) << c.theme;
        EXPECT_EQ(pRibbon->GetGroupClientHeight(), 3 * nControlHeight) << c.theme;
        EXPECT_EQ(pRibbon->GetFullGroupsHeight(), 3 * nControlHeight + 17 + 10) << c.theme;
        pRibbon->m_bShowQuickAccessBelow = TRUE; // the caption height alone
        EXPECT_EQ(pRibbon->GetCaptionHeight(), c.nCaptionHeight) << c.theme;
        pRibbon->m_bShowQuickAccessBelow = FALSE;
        EXPECT_EQ(pRibbon->GetButtonSize(), CSize(nControlHeight, nControlHeight)) << c.theme;
        EXPECT_EQ(pRibbon->GetTabPaintManager(), nullptr) << c.theme;
        EXPECT_FALSE(CXTPRibbonMetrics::IsHotTrackingGroups(pPaintManager)) << c.theme;
        EXPECT_EQ(CXTPRibbonMetrics::GetGroupCaptionFont(pPaintManager), pPaintManager->GetRegularFont());
        // The strip still lays out, takes keys and selects.
        CXTPTabPaintManager* pOwn = pRibbon->GetControlTab()->GetPaintManager();
        ASSERT_NE(pOwn, nullptr) << c.theme;
        EXPECT_EQ(pRibbon->GetControlTab()->GetPaintManager(), pOwn) << "kept";
    }
    // The loop leaves the Office 2007 theme installed, so the keyboard and drawing checks run
    // under that one.
    CXTPRibbonTab* pHome = AddTab(pRibbon, _T("Home"));
    CXTPRibbonTab* pInsert = AddTab(pRibbon, _T("Insert"));
    pHome->Select();
    pRibbon->GetControlTab()->SetFocused(TRUE);
    EXPECT_TRUE(pRibbon->GetControlTab()->OnHookKeyDown(VK_RIGHT, 0));
    EXPECT_EQ(pRibbon->GetSelectedTab(), pInsert);
    // Quick access buttons draw nothing of their own there.
    tktest::MemoryDC dc(40, 40);
    // The button gets its rectangle by hand, and pixel (6, 10) lies near the middle of it, where
    // anything it painted would cover the background colour.
    pRibbon->GetControlQuickAccess()->SetRect(CRect(0, 0, 13, 22));
    pRibbon->GetControlQuickAccess()->Draw(dc.dc());
    EXPECT_EQ(dc.Pixel(6, 10), RGB(1, 2, 3));
}

TEST_F(RibbonBar, AnswersTheRibbonThemeFromItsFields)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    // The calls go through the interface pointer because that is how a theme sees the bar, so
    // these are the answers painting depends on.
    IXTPRibbonBarPaint* pPaint = pRibbon;
    EXPECT_FALSE(pPaint->IsDwmEnabled());
    EXPECT_FALSE(pPaint->IsFrameThemeEnabled());
    EXPECT_TRUE(pPaint->IsCaptionVisible());
    EXPECT_TRUE(pPaint->IsTabRowVisible());
    EXPECT_FALSE(pPaint->IsGroupsVisible());
    EXPECT_EQ(pPaint->GetClientRect(), CRect(0, 0, 600, 200));
    EXPECT_TRUE(pPaint->GetCaptionRect().IsRectNull()) << "laid out by the bar's layout";
    EXPECT_TRUE(pPaint->GetCaptionTextRect().IsRectNull());
    EXPECT_TRUE(pPaint->GetQuickAccessRect().IsRectNull());
    EXPECT_TRUE(pPaint->IsQuickAccessVisible());
    EXPECT_FALSE(pPaint->IsQuickAccessBelowRibbon());
    // The toolbar being visible and its having something to show are separate questions. An empty
    // toolbar answers FALSE here, and so does one whose only entry is hidden, as the steps below
    // show.
    EXPECT_FALSE(pPaint->HasVisibleQuickAccessControls());
    EXPECT_EQ(pPaint->GetQuickAccessHeight(), 0);
    EXPECT_FALSE(pPaint->HasSystemButton());
    EXPECT_EQ(pPaint->GetContextHeaderCount(), 0);
    EXPECT_EQ(pPaint->GetFrameBorder(), 0);
    EXPECT_EQ(pPaint->GetFrameWnd(), m_pHost->Frame());

    CXTPControl* pSave = pRibbon->GetQuickAccessControls()->Add(new CXTPControlButton, 200);
    EXPECT_TRUE(pPaint->HasVisibleQuickAccessControls());
    pSave->SetVisible(FALSE);
    EXPECT_FALSE(pPaint->HasVisibleQuickAccessControls());
    // The system button is known to the bar through this field alone, so setting it is enough to
    // change the answer.
    pRibbon->m_pControlSystemButton = pRibbon->GetControls()->Add(new CXTPControlPopup, 300, nullptr, 0);
    EXPECT_TRUE(pPaint->HasSystemButton());
    CXTPRibbonTab* pTab = AddTab(pRibbon, _T("Home"));
    pTab->Select();
    EXPECT_TRUE(pPaint->IsGroupsVisible());
    pTab->SetContextColor(3);
    pTab->SetContextCaption(_T("Tools"));
    // The header is made from the tab and reports the tab's caption and colour, so the test never
    // gives it either of them directly.
    pRibbon->GetContextHeaders()->Add(new CXTPRibbonTabContextHeader(pTab));
    ASSERT_EQ(pPaint->GetContextHeaderCount(), 1);
    EXPECT_EQ(pPaint->GetContextHeader(0)->GetCaption(), "Tools");
    EXPECT_EQ(pPaint->GetContextHeader(0)->GetColor(), 3);
}

TEST_F(RibbonBar, DestroyingTheBarEmptiesQuickAccessAndDeletesTabsAndHeaders)
{
    CTestRibbonBar* pRibbon = MakeRibbon();
    CXTPRibbonTab* pTab = AddTab(pRibbon, _T("Home"));
    CXTPRibbonGroup* pFont = AddGroup(pTab, _T("Font"), 10);
    CXTPControl* pBold = AddButton(pFont, 100, _T("Bold"));
    // The test takes a reference of its own on both controls, because the bar gives up its
    // references when destroyed and the checks afterwards still have to read the two objects.
    pBold->InternalAddRef();
    CXTPControl* pSave = pRibbon->GetQuickAccessControls()->Add(new CXTPControlButton, 200);
    pSave->InternalAddRef();
    pTab->SetContextColor(1);
    pTab->SetContextCaption(_T("Tools"));
    pRibbon->GetContextHeaders()->Add(new CXTPRibbonTabContextHeader(pTab));

    // DestroyBar ends the window and empties the bar, but the object itself lives on and can be
    // questioned, which the checks below rely on.
    pRibbon->DestroyBar();
    EXPECT_EQ(pRibbon->GetSafeHwnd(), (HWND)NULL);
    EXPECT_EQ(pRibbon->GetTabCount(), 0);
    EXPECT_EQ(pRibbon->GetQuickAccessControls()->GetCount(), 0);
    EXPECT_EQ(pRibbon->GetContextHeaderCount(), 0);
    // What the bar let go of knows it no more.
    EXPECT_EQ(pBold->GetParent(), nullptr);
    EXPECT_EQ(pBold->GetRibbonGroup(), nullptr);
    EXPECT_EQ(pSave->GetParent(), nullptr);
    EXPECT_FALSE(pRibbon->GetControls()->Contains(pSave));
    // The bar keeps its own parts for another window.
    EXPECT_TRUE(pRibbon->GetControls()->Contains(pRibbon->GetControlTab()));
    pBold->InternalRelease();
    pSave->InternalRelease();

    // The destructor does the same for a bar that still has everything (the leak checker watches).
    auto* pOther = new CTestRibbonBar;
    CXTPRibbonTab* pOtherTab = AddTab(pOther, _T("Home"));
    AddButton(AddGroup(pOtherTab, _T("Font"), 10), 100, _T("Bold"));
    pOther->GetQuickAccessControls()->Add(new CXTPControlButton, 200);
    pOther->GetContextHeaders()->Add(new CXTPRibbonTabContextHeader(pOtherTab));
    // This bar never had DestroyBar called, so dropping the last reference leaves all the clearing
    // to the destructor. There is nothing to assert: a tab, group, control or header left behind
    // would show up as a leak.
    pOther->InternalRelease();
}

TEST_F(RibbonBar, TheClassTableNamesTheRibbonsClassesCreatableAndVersionable)
{
    int nCount = 0;
    const LPCSTR* pNames = XTPToolkitClassNames(&nCount);
    // The names are copied into strings so that the search further down compares text and not
    // addresses.
    const std::vector<std::string> table(pNames, pNames + nCount);
    // The order of this list matters, since the loop requires each class to be registered after
    // the one before it. A new name has to be put in its registered place.
    const char* built[] = {
        "CXTPRibbonBar",         "CXTPRibbonBarControlQuickAccessPopup", "CXTPRibbonTab",       "CXTPRibbonGroup",
        "CXTPRibbonGroupOption", "CXTPRibbonGroupControlPopup",          "CXTPRibbonControlTab"};
    const std::vector<CRuntimeClass*> registered = plat::RegisteredRuntimeClasses();
    // Positions are kept with 1 added, so that 0 can stand for no class yet. A class registered at
    // position 0 then compares as 1 > 0 and passes.
    size_t nLastPosition = 0;
    for (const char* name : built)
    {
        EXPECT_NE(std::find(table.begin(), table.end(), name), table.end()) << name;
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(pClass, nullptr) << name;
        // VERSIONABLE_SCHEMA is the MFC flag combined with the schema number that lets a class
        // read archives written under a different schema instead of being refused by the archive.
        EXPECT_EQ(pClass->m_wSchema, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT) << name;
        CObject* pObject = CRuntimeClass::CreateObject(name);
        ASSERT_NE(pObject, nullptr) << name;
        EXPECT_EQ(pObject->GetRuntimeClass(), pClass) << name;
        // A reference-counted object is given back by release and not by delete. InternalRelease
        // belongs to CCmdTarget, so every class in the list has to derive from it for this cast to
        // hold.
        static_cast<CCmdTarget*>(pObject)->InternalRelease();
        // Registered in the table's order.
        const size_t nPosition = std::find(registered.begin(), registered.end(), pClass) - registered.begin();
        // A search that finds nothing yields the size of the list as position, so this check is
        // what catches a class that is not registered.
        EXPECT_LT(nPosition, registered.size()) << name;
        EXPECT_GT(nPosition + 1, nLastPosition) << name << " is registered out of order";
        nLastPosition = nPosition + 1;
    }
}

// A program may end with its frame standing, the ribbon's hook on it: nothing of the frame is
// called once the framework's state is gone, and a message the frame gets later reaches a live
// hook manager.
TEST_F(RibbonBar, AFrameItHooksMayStandUntilTheProgramEnds)
{
    // What is tested happens while a process ends, so it needs a process of its own. The body
    // deliberately leaves the bar and frame standing and releases neither.
    vextest::EndsCleanlyInFreshProcess(
        [this]
        {
            // Under the default theme (the next case keeps the ribbon theme to the end).
            CXTPPaintManager::ReleaseGlobal();
            auto* pRibbon =
                static_cast<CXTPRibbonBar*>(CommandBars()->Add("Ribbon", xtpBarTop, 200, RUNTIME_CLASS(CXTPRibbonBar)));
            ASSERT_NE(pRibbon, nullptr);
            AddButton(AddGroup(AddTab(pRibbon, "&Home"), "Clipboard", 10), 1201, "&Paste");
            m_pHost->Layout();
            // This makes sure of the starting condition: if the frame's window procedure were not
            // the hook manager's, the process could end cleanly without having tested the hook at
            // all.
            ASSERT_EQ(::GetWindowLongPtr(m_pHost->Frame()->GetSafeHwnd(), GWLP_WNDPROC),
                      (LONG_PTR)XTPHookManager()->GetHookWndProc())
                << "the ribbon hooked its frame";
        });
}

// The ribbon theme may stay installed to the end as well: its destruction, after the image set's,
// neither makes the set again nor reaches it once gone.
TEST_F(RibbonBar, TheRibbonThemeMayStayInstalledUntilTheProgramEnds)
{
    vextest::EndsCleanlyInFreshProcess(
        [this]
        {
            // The case means something only with the ribbon theme installed, so its presence is
            // checked before anything is built.
            ASSERT_NE(dynamic_cast<CXTPRibbonTheme*>(XTPPaintManager()), nullptr);
            auto* pRibbon =
                static_cast<CXTPRibbonBar*>(CommandBars()->Add("Ribbon", xtpBarTop, 200, RUNTIME_CLASS(CXTPRibbonBar)));
            ASSERT_NE(pRibbon, nullptr);
            AddButton(AddGroup(AddTab(pRibbon, "&Home"), "Clipboard", 10), 1201, "&Paste");
            m_pHost->Layout();
            // UpdateWindow has any pending paint carried out at once, so the theme has had the
            // chance to draw before the process ends and is not merely installed.
            pRibbon->UpdateWindow();
        });
}

} // namespace
} // namespace ribbontest
