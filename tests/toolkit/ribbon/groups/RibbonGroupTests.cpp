// Ribbon groups: the collection's numbering, a group's two buttons, its controls in its own list and
// in the bar before its option button, its visibility by its tab, the placing of its buttons, its
// drawing through the ribbon theme (the calls recorded, and the group's face on its pixels), its
// copies and the popup button's group under another ribbon.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"

#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

// Checks ribbon groups on a ribbon with two tabs, one shown and one not. A test fills a tab's
// group collection through the helpers, then reads the outcome from two sides that have to agree:
// the group's own list and the bar's flat list of controls. Google Test builds the fixture anew
// for each test, so the ribbon and the two tabs in its members carry nothing over. Layout and
// drawing depend on order: the option and collapsed settings come first, then SetRect, then the
// check or the Draw call.
class RibbonGroups : public RibbonTest
{
protected:
    // Home ends up selected, so a group added to it counts as visible and one added to Insert does
    // not. The visibility, hide flag and hit testing checks build on this difference.
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pHome = AddTab(m_pRibbon, _T("Home"));
        m_pInsert = AddTab(m_pRibbon, _T("Insert"));
        m_pHome->Select();
    }
    // The bar's controls from the first control of the groups on: its own parts come first.
    std::vector<std::string> GroupPartOfBar() const
    {
        std::vector<std::string> names = ControlNames(m_pRibbon);
        // Five is the number of the bar's own parts, so index 5 is where the first group's
        // controls start. The list must hold at least five names, or the start of the range would
        // lie past its end.
        return std::vector<std::string>(names.begin() + 5, names.end());
    }

    CXTPRibbonTab* m_pHome = nullptr;
    CXTPRibbonTab* m_pInsert = nullptr;
};

TEST_F(RibbonGroups, InsertingNumbersTheGroupsAndAddsEachGroupsButtonsToTheBar)
{
    CXTPRibbonGroups* pGroups = m_pHome->GetGroups();
    EXPECT_EQ(pGroups->GetRibbonTab(), m_pHome);
    // Until it is inserted, a group has index -1 and no collection; id and icon id also start at
    // -1, meaning none set.
    auto* pB = new CXTPRibbonGroup;
    EXPECT_EQ(pB->GetIndex(), -1);
    EXPECT_EQ(pB->GetID(), -1);
    EXPECT_EQ(pB->GetIconId(), -1);
    EXPECT_TRUE(pB->GetVisible());
    EXPECT_FALSE(pB->IsShowOptionButton());
    EXPECT_FALSE(pB->IsCollapsed());
    EXPECT_EQ(pB->GetGroups(), nullptr);
    pB->SetCaption(_T("B"));
    pB->SetID(20);
    auto* pA = new CXTPRibbonGroup;
    pA->SetCaption(_T("A"));
    auto* pC = new CXTPRibbonGroup;
    pC->SetCaption(_T("C"));
    auto* pD = new CXTPRibbonGroup;
    pD->SetCaption(_T("D"));
    // Insertion is out of order on purpose. The collection goes B, then A B, then A B D since 7
    // lies past the count of 2, then A B C D.
    EXPECT_EQ(pGroups->InsertAt(0, pB), pB);
    pGroups->InsertAt(0, pA);
    pGroups->InsertAt(7, pD); // out of range: the end
    pGroups->InsertAt(2, pC);
    ASSERT_EQ(pGroups->GetCount(), 4);
    const char* expected[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(pGroups->GetAt(i)->GetCaption(), expected[i]);
        // The index is renumbered by later insertions: D went in at 2 and has to answer 3 once C
        // stands before it.
        EXPECT_EQ(pGroups->GetAt(i)->GetIndex(), i);
        EXPECT_EQ(pGroups->GetAt(i)->GetGroups(), pGroups);
        EXPECT_EQ(pGroups->GetAt(i)->GetRibbonTab(), m_pHome);
        EXPECT_EQ(pGroups->GetAt(i)->GetRibbonBar(), m_pRibbon);
        EXPECT_EQ(pGroups->GetAt(i)->GetParent(), m_pRibbon);
    }
    EXPECT_EQ(pGroups->GetAt(4), nullptr);

    // Each group's option button (with the group's id) and popup button (with its caption and no
    // description), in the order the groups were added.
    CXTPRibbonGroupOption* pOption = pB->GetControlGroupOption();
    CXTPRibbonGroupControlPopup* pPopup = pB->GetControlGroupPopup();
    // B was added first, so its pair takes bar indexes 5 and 6, although B is second in the
    // collection.
    EXPECT_EQ(m_pRibbon->GetControl(5), pOption);
    EXPECT_EQ(m_pRibbon->GetControl(6), pPopup);
    EXPECT_EQ(pOption->GetID(), 20);
    EXPECT_EQ(pPopup->GetCaption(), "B");
    EXPECT_EQ(pPopup->GetDescription(), "");
    EXPECT_EQ(pOption->GetRibbonGroup(), pB);
    // The qualified call asks the base control for the group that owns it. The popup button has a
    // GetRibbonGroup of its own, which answers the theme and can give another result.
    EXPECT_EQ(pPopup->CXTPControl::GetRibbonGroup(), pB);
    EXPECT_EQ(pPopup->GetShownGroup(), pB);
    EXPECT_EQ(pPopup->GetType(), xtpControlButtonPopup);
    EXPECT_EQ(pPopup->GetFlags(), 8u);
    EXPECT_EQ(pPopup->GetStyle(), xtpButtonIconAndCaptionBelow);
    EXPECT_NE(pPopup->GetCommandBar(), nullptr);
    // Five parts of the bar plus an option and a popup button for each of the four groups: 13
    // controls.
    EXPECT_EQ(m_pRibbon->GetControlCount(), 5 + 2 * 4);
    // A group of a tab that is not shown: its buttons carry hide flag 0x80.
    CXTPRibbonGroup* pOther = AddGroup(m_pInsert, _T("Other"), 30);
    // The mask leaves one bit to compare, because an option button can carry other hide flags at
    // the same time, such as the one for an option button that is not asked for.
    EXPECT_EQ(pOther->GetControlGroupOption()->GetHideFlags() & xtpHideRibbonTab, (DWORD)xtpHideRibbonTab);
    EXPECT_EQ(pB->GetControlGroupOption()->GetHideFlags() & xtpHideRibbonTab, 0u);
}

TEST_F(RibbonGroups, GroupButtonsBindToTheActionOfTheGroupsIdWhenTheManagerUsesActions)
{
    // Actions are switched on before the group is added, because it is the adding that binds the
    // two buttons.
    CommandBars()->EnableActions();
    CXTPRibbonGroup* pGroup = AddGroup(m_pHome, _T("Font"), 20);
    // Nothing here creates action 20, so finding it shows that adding the group made it; it then
    // takes the group's caption because it had none.
    CXTPControlAction* pAction = CommandBars()->FindAction(20);
    ASSERT_NE(pAction, nullptr);
    EXPECT_EQ(pAction->GetCaption(), "Font");
    EXPECT_EQ(pGroup->GetControlGroupOption()->GetAction(), pAction);
    EXPECT_EQ(pGroup->GetControlGroupPopup()->GetAction(), pAction);
    // An action with a caption of its own keeps it.
    CommandBars()->CreateAction(21)->SetCaption(_T("Paragraph settings"));
    AddGroup(m_pHome, _T("Paragraph"), 21);
    EXPECT_EQ(CommandBars()->FindAction(21)->GetCaption(), "Paragraph settings");
}

TEST_F(RibbonGroups, ACopiedControlLandsAtItsPlaceInTheGroupAndBeforeTheOptionButtonInTheBar)
{
    struct Case
    {
        // The place asked for in the group, followed by the names expected in the group after the
        // insertion.
        int nIndex;
        std::vector<std::string> group;
    };
    // The group holds two controls, so 0 and 1 insert before A and B, while -1, the count 2 and
    // the too large 7 append.
    const Case cases[] = {
        {-1, {"A", "B", "new"}}, {0, {"new", "A", "B"}},
        {1, {"A", "new", "B"}},  {2, {"A", "B", "new"}}, // the count: the end
        {7, {"A", "B", "new"}},
    };
    for (const Case& c : cases)
    {
        CXTPRibbonGroup* pFirst = AddGroup(m_pHome, _T("First"), 10);
        CXTPRibbonGroup* pGroup = AddGroup(m_pHome, _T("Font"), 11);
        AddButton(pFirst, 99, _T("other"));
        AddButton(pGroup, 100, _T("A"));
        AddButton(pGroup, 101, _T("B"));
        // The source is a local that dies with the pass, so the group must hold a copy of its own
        // and not this object.
        CXTPControlButton source;
        source.SetCaption(_T("new"));
        source.SetID(102);
        // The source carries the hide flag so that the zero expected below proves the flags come
        // from the group's visibility and are not copied along.
        source.SetHideFlags(xtpHideRibbonTab);
        // Read before the insertion, because the new control pushes the option button one place
        // on.
        const int nOptionIndex = pGroup->GetControlGroupOption()->GetIndex();
        CXTPControl* pNew = pGroup->InsertControlCopy(&source, c.nIndex);
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(GroupControlNames(pGroup), c.group) << c.nIndex;
        const int nInGroup = std::find(c.group.begin(), c.group.end(), "new") - c.group.begin();
        // A and B fill the two places before the old option index, so the group starts at that
        // index minus 2. With the option button at 10 and a request for place 1, the new control
        // stands at 10 - 2 + 1 = 9. The group then covers 8 to 10, and the option button moves to
        // 9 + 2 - 1 + 1 = 11.
        EXPECT_EQ(pNew->GetIndex(), nOptionIndex - 2 + nInGroup) << c.nIndex;
        EXPECT_EQ(pGroup->GetControlIndex(pNew), nInGroup) << c.nIndex;
        EXPECT_EQ(m_pRibbon->GetControl(pNew->GetIndex() + 2 - nInGroup + 1), pGroup->GetControlGroupOption())
            << "the group's controls stand right before its option button";
        EXPECT_EQ(pNew->GetRibbonGroup(), pGroup);
        EXPECT_EQ(pNew->GetRuntimeClass(), RUNTIME_CLASS(CXTPControlButton));
        EXPECT_EQ(pNew->GetID(), 102);
        EXPECT_EQ(pNew->GetHideFlags(), 0u) << "the group is visible";
        // GetControlIndex searches the group's own list, so a control that shares the bar but
        // belongs to another group gives -1.
        EXPECT_EQ(pFirst->GetControlIndex(pNew), -1) << "a control of another group";
        EXPECT_EQ(pGroup->GetControlIndex(pFirst->GetAt(0)), -1);
        // Emptying the tab lets the next pass use the ids 10 and 11 again and start from the same
        // bar positions.
        m_pHome->GetGroups()->RemoveAll();
    }
}

TEST_F(RibbonGroups, ACopyTakesHideFlag0x80ByTheGroupsVisibility)
{
    CXTPRibbonGroup* pShown = AddGroup(m_pHome, _T("Shown"), 10);
    CXTPRibbonGroup* pHidden = AddGroup(m_pHome, _T("Hidden"), 11);
    pHidden->SetVisible(FALSE);
    CXTPRibbonGroup* pOffTab = AddGroup(m_pInsert, _T("Off tab"), 12);
    // A tab of the ribbon lying on another bar (a popup that shows it): its groups answer by their
    // own Visible flag.
    cbtest::CTestBar popup;
    auto* pShownTab = new CXTPRibbonTab;
    // The tab is tied to the ribbon but lies on the popup bar, and it is not the selected tab. Its
    // group is still expected to be visible.
    pShownTab->SetRibbonBar(m_pRibbon, &popup);
    CXTPRibbonGroup* pOnPopup = AddGroup(pShownTab, _T("On a popup"), 13);
    struct Case
    {
        CXTPRibbonGroup* pGroup;
        BOOL bVisible;
    };
    const Case cases[] = {{pShown, TRUE}, {pHidden, FALSE}, {pOffTab, FALSE}, {pOnPopup, TRUE}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.pGroup->IsVisible(), c.bVisible) << std::string(c.pGroup->GetCaption());
        CXTPControl* pControl = AddButton(c.pGroup, 100, _T("X"));
        // The flag is the exact opposite of the group's visibility at the moment the control is
        // added.
        EXPECT_EQ((pControl->GetHideFlags() & xtpHideRibbonTab) != 0, !c.bVisible)
            << std::string(c.pGroup->GetCaption());
    }
    pOnPopup->SetVisible(FALSE);
    EXPECT_FALSE(pOnPopup->IsVisible());
    // Visibility is worked out from the selected tab when asked, so selecting Insert swaps the
    // answers of the two groups without touching either of them.
    m_pInsert->Select();
    EXPECT_TRUE(pOffTab->IsVisible());
    EXPECT_FALSE(pShown->IsVisible());
    // This tab was created here and not added through the ribbon's helper, so the test empties and
    // releases it itself, and does so before the popup bar it lies on is destroyed.
    pShownTab->GetGroups()->RemoveAll();
    pShownTab->InternalRelease();
    popup.DestroyBar();
}

TEST_F(RibbonGroups, RemovingTakesAControlOutOfTheGroupAndTheBar)
{
    CXTPRibbonGroup* pGroup = AddGroup(m_pHome, _T("Font"), 10);
    CXTPRibbonGroup* pOther = AddGroup(m_pHome, _T("Other"), 11);
    CXTPControl* pA = AddButton(pGroup, 100, _T("A"));
    AddButton(pGroup, 101, _T("B"));
    AddButton(pGroup, 102, _T("C"));
    CXTPControl* pForeign = AddButton(pOther, 103, _T("foreign"));
    const int nBarCount = m_pRibbon->GetControlCount();

    // With three controls, 3 is the first index past the end. That index, -1, a control of another
    // group and a null pointer must all leave the group and the bar as they were.
    pGroup->RemoveAt(3);
    pGroup->RemoveAt(-1);
    pGroup->Remove(pForeign);
    pGroup->Remove(nullptr);
    EXPECT_EQ(GroupControlNames(pGroup), (std::vector<std::string>{"A", "B", "C"})) << "nothing changed";
    EXPECT_EQ(m_pRibbon->GetControlCount(), nBarCount);

    // The extra reference keeps A alive once the group and the bar have let go of it, so its
    // cleared group and parent can still be read.
    pA->InternalAddRef();
    pGroup->Remove(pA);
    EXPECT_EQ(GroupControlNames(pGroup), (std::vector<std::string>{"B", "C"}));
    EXPECT_FALSE(m_pRibbon->GetControls()->Contains(pA));
    EXPECT_EQ(pA->GetRibbonGroup(), nullptr);
    EXPECT_EQ(pA->GetParent(), nullptr);
    pA->InternalRelease();

    // The group is now B, C, so index 1 takes out C.
    pGroup->RemoveAt(1);
    EXPECT_EQ(GroupControlNames(pGroup), (std::vector<std::string>{"B"}));
    pGroup->RemoveAll();
    EXPECT_EQ(pGroup->GetCount(), 0);
    // Emptying a group removes its controls but not its two buttons: the option button, listed as
    // #10, and the popup button Font stay. The other group keeps its control before its own option
    // button, #11.
    EXPECT_EQ(GroupPartOfBar(), (std::vector<std::string>{"#10", "Font", "foreign", "#11", "Other"}));
}

// Removing a group takes every control of it out of the bar, its option and popup buttons too
// (the bar's collection protects a group's buttons while they are the group's).
TEST_F(RibbonGroups, RemovingAGroupLeavesNoneOfItsControlsInTheBar)
{
    CXTPRibbonGroup* pGroup = AddGroup(m_pHome, _T("Font"), 10);
    AddButton(pGroup, 100, _T("A"));
    CXTPRibbonGroupOption* pOption = pGroup->GetControlGroupOption();
    CXTPRibbonGroupControlPopup* pPopup = pGroup->GetControlGroupPopup();
    // The group has to outlive its removal, since it and its two buttons are read afterwards and
    // the group is inserted again at the end.
    pGroup->InternalAddRef();
    // Lighting the group up gives the ribbon a pointer to it, which the removal has to clear.
    m_pRibbon->HighlightGroup(pGroup);
    m_pHome->GetGroups()->RemoveAll();
    EXPECT_EQ(GroupPartOfBar(), std::vector<std::string>{});
    EXPECT_FALSE(m_pRibbon->GetControls()->Contains(pOption));
    EXPECT_FALSE(m_pRibbon->GetControls()->Contains(pPopup));
    EXPECT_EQ(pOption->GetRibbonGroup(), nullptr);
    EXPECT_EQ(pPopup->CXTPControl::GetRibbonGroup(), nullptr);
    EXPECT_EQ(m_pRibbon->GetHighlightedGroup(), nullptr) << "the ribbon forgot it";
    EXPECT_EQ(pGroup->GetGroups(), nullptr);
    EXPECT_EQ(pGroup->GetIndex(), -1);

    // Back in a collection, its buttons are its own again.
    m_pInsert->GetGroups()->InsertAt(0, pGroup);
    // Removal cleared the owner of both buttons without destroying them, so inserting the group
    // under another tab ties the same two objects to it again.
    EXPECT_EQ(pOption->GetRibbonGroup(), pGroup);
    EXPECT_TRUE(m_pRibbon->GetControls()->Contains(pOption));
    EXPECT_TRUE(m_pRibbon->GetControls()->Contains(pPopup));
}

TEST_F(RibbonGroups, SetRectPlacesTheOptionButtonInTheCaptionCornerAndThePopupButtonByTheCollapsedState)
{
    // The group is created from the runtime class passed in, which makes the cast valid;
    // CTestGroup lets the test set the collapsed state directly.
    auto* pGroup = static_cast<CTestGroup*>(AddGroup(m_pHome, _T("Font"), 10, RUNTIME_CLASS(CTestGroup)));
    CXTPRibbonGroupOption* pOption = pGroup->GetControlGroupOption();
    CXTPRibbonGroupControlPopup* pPopup = pGroup->GetControlGroupPopup();
    const CRect rcGroup(10, 30, 110, 123);
    struct Case
    {
        BOOL bShowOption, bCollapsed;
        DWORD dwOptionHide, dwPopupHide;
    };
    // An option button that is not asked for gets xtpHideGeneric and a collapsed group adds
    // xtpHideWrap to it, so both can be set together. The popup button has xtpHideWrap exactly
    // when the group is not collapsed. The last row repeats the second to show that leaving the
    // collapsed state clears the flags again.
    const Case cases[] = {
        {FALSE, FALSE, xtpHideGeneric, xtpHideWrap},    {TRUE, FALSE, 0, xtpHideWrap}, {TRUE, TRUE, xtpHideWrap, 0},
        {FALSE, TRUE, xtpHideGeneric | xtpHideWrap, 0}, {TRUE, FALSE, 0, xtpHideWrap},
    };
    for (const Case& c : cases)
    {
        pGroup->ShowOptionButton(c.bShowOption);
        pGroup->m_bCollapsed = c.bCollapsed;
        // SetRect must follow the two settings, because it places the buttons according to them.
        pGroup->SetRect(rcGroup);
        EXPECT_EQ(pGroup->GetRect(), rcGroup);
        EXPECT_EQ(pOption->GetHideFlags(), c.dwOptionHide) << c.bShowOption << c.bCollapsed;
        EXPECT_EQ(pPopup->GetHideFlags(), c.dwPopupHide) << c.bShowOption << c.bCollapsed;
        EXPECT_EQ(pGroup->IsOptionButtonVisible(), c.bShowOption && !c.bCollapsed);
        EXPECT_EQ(pGroup->IsReduced(), c.bCollapsed);
        if (c.bShowOption && !c.bCollapsed)
        {
            // The button is 15 wide and 14 high, 3 in from the group's right and bottom edges:
            // (92, 106, 107, 120) for this group.
            EXPECT_EQ(pOption->GetRect(), CRect(110 - 18, 123 - 17, 110 - 3, 123 - 3));
            EXPECT_TRUE(pOption->GetWrap());
        }
        if (c.bCollapsed)
        {
            EXPECT_EQ(pPopup->GetRect(), rcGroup);
            EXPECT_TRUE(pPopup->GetWrap());
        }
    }
    // The caption is the bottom 17 pixels of the group, 123 - 17 = 106, whatever the collapsed
    // state was before.
    EXPECT_EQ(pGroup->GetCaptionRect(), CRect(10, 106, 110, 123));
}

TEST_F(RibbonGroups, TheMinimumWidthIsTheCaptionsWidthPlusTheCaptionHeightWithAnOptionButton)
{
    CXTPRibbonGroup* pGroup = AddGroup(m_pHome, _T("&Font"), 10);
    tktest::MemoryDC dc(10, 10);
    int nTextWidth = 0;
    {
        // The font is selected just for this block, so the device context has its old font back
        // before GetMinimumWidth gets it and must select the caption font by itself.
        CXTPFontDC font(dc.dc(), CXTPRibbonMetrics::GetGroupCaptionFont(XTPPaintManager()));
        nTextWidth = dc.dc()->GetTextExtent(_T("Font")).cx;
    }
    // A width of zero would let the comparisons below pass without measuring anything.
    ASSERT_GT(nTextWidth, 0);
    EXPECT_EQ(pGroup->GetMinimumWidth(dc.dc()), nTextWidth) << "the caption as drawn, without its marker";
    pGroup->ShowOptionButton(TRUE);
    // The option button sits in the caption, so room for it is added to the text: 17, the
    // caption's height.
    EXPECT_EQ(pGroup->GetMinimumWidth(dc.dc()), nTextWidth + 17);
}

TEST_F(RibbonGroups, ArrangingInARowPlacesTheVisibleControlsLeftToRightBelowTheCaptionHeight)
{
    CXTPRibbonGroup* pGroup = AddGroup(m_pHome, _T("Font"), 10);
    CXTPControl* pA = AddButton(pGroup, 100, _T("A"));
    CXTPControl* pHidden = AddButton(pGroup, 101, _T("Hidden"));
    CXTPControl* pB = AddButton(pGroup, 102, _T("Bee"));
    pHidden->SetVisible(FALSE);
    pGroup->SetRect(CRect(40, 5, 300, 98));
    tktest::MemoryDC dc(10, 10);
    pGroup->ArrangeControlsInRow(dc.dc());
    const CSize szA = pA->GetSize(dc.dc());
    const CSize szB = pB->GetSize(dc.dc());
    // The row starts 4 in from the group's left edge and 17 below its top: 40 + 4 = 44 and 5 + 17
    // = 22.
    EXPECT_EQ(pA->GetRect(), CRect(CPoint(44, 22), szA));
    // B begins right at A's right edge, so the hidden control between them takes no room.
    EXPECT_EQ(pB->GetRect(), CRect(CPoint(44 + szA.cx, 22), szB));
    EXPECT_TRUE(pHidden->GetRect().IsRectNull());
}

TEST_F(RibbonGroups, DrawingAsksTheThemeForTheGroupThenItsControlsThatMeetTheClip)
{
    auto* pTheme = new CRecordingRibbonTheme;
    UseRibbonTheme(pTheme);
    auto* pGroup = static_cast<CTestGroup*>(AddGroup(m_pHome, _T("Font"), 10, RUNTIME_CLASS(CTestGroup)));
    CXTPControl* pA = AddButton(pGroup, 100, _T("A"));
    CXTPControl* pB = AddButton(pGroup, 101, _T("B"));
    CXTPControl* pC = AddButton(pGroup, 102, _T("C"));
    CXTPControl* pD = AddButton(pGroup, 103, _T("D"));
    CXTPControl* pE = AddButton(pGroup, 104, _T("E"));
    // A, B, C and D all begin a group, each for another case: first in the group, plain, hidden,
    // and outside the clip. E begins none, so no separator is expected before it.
    pA->SetBeginGroup(TRUE); // the first visible control: no separator
    pB->SetBeginGroup(TRUE);
    pC->SetBeginGroup(TRUE);
    pC->SetVisible(FALSE);
    pD->SetBeginGroup(TRUE);
    pGroup->ShowOptionButton(TRUE);
    pGroup->SetRect(CRect(0, 0, 300, 93));
    pA->SetRect(CRect(4, 2, 40, 24));
    pB->SetRect(CRect(50, 2, 90, 24));
    pD->SetRect(CRect(200, 2, 240, 24)); // outside the clip
    pE->SetRect(CRect(100, 2, 140, 24));
    tktest::MemoryDC dc(300, 100);

    struct Case
    {
        const char* name;
        BOOL bGrouping, bCollapsed;
        std::vector<std::string> calls;
    };
    // The hidden C leaves neither separator nor control. D lies outside the clip, so its control
    // is missing, but its separator is still asked for. Grouping in rows drops the separators, and
    // a collapsed group ends with its popup button in place of the option button.
    const Case cases[] = {
        {"columns",
         FALSE,
         FALSE,
         {"group Font", "control A", "separator B", "control B", "separator D", "control E", "option 10"}},
        {"rows", TRUE, FALSE, {"group Font", "control A", "control B", "control E", "option 10"}},
        {"collapsed",
         FALSE,
         TRUE,
         {"group Font", "control A", "separator B", "control B", "separator D", "control E", "popup Font"}},
    };
    for (const Case& c : cases)
    {
        pGroup->SetControlsGrouping(c.bGrouping);
        pGroup->m_bCollapsed = c.bCollapsed;
        // The same rectangle is set again because the hide flags of the option and popup buttons
        // follow the collapsed state in SetRect; without this they would still fit the previous
        // case.
        pGroup->SetRect(pGroup->GetRect());
        pTheme->m_calls.clear();
        // The clip ends at x = 150: E, from 100 to 140, meets it and D, starting at 200, does not.
        pGroup->Draw(dc.dc(), CRect(0, 0, 150, 100));
        EXPECT_EQ(pTheme->m_calls, c.calls) << c.name;
    }
}

TEST_F(RibbonGroups, TheRibbonThemeDrawsTheRealGroupsFaceFromWhatTheGroupReports)
{
    CXTPRibbonGroup* pGroup = AddGroup(m_pHome, _T("Font"), 10);
    pGroup->SetRect(CRect(10, 0, 110, 93));
    // Half way across the group and well above its caption, which starts at 93 - 17 = 76, so the
    // pixel comes from the centre piece of the face image.
    const CPoint ptClient(60, 30);
    struct Case
    {
        const char* name;
        std::function<void()> setup;
        std::string image;
        int nBand;
    };
    // The cases share one group and run in this order. The highlight of the second would last into
    // the third, so that one clears it before colouring the tab and expects band 0 again.
    const Case cases[] = {
        {"plain", [] {}, "RIBBONGROUPCLIENT", 0},
        {"lit up", [&] { m_pRibbon->HighlightGroup(pGroup); }, "RIBBONGROUPCLIENT", 1},
        {"on a context tab",
         [&]
         {
             m_pRibbon->HighlightGroup(nullptr);
             m_pHome->SetContextColor(2);
         },
         "CONTEXTTABGROUPCLIENT", 0},
    };
    for (const Case& c : cases)
    {
        c.setup();
        tktest::MemoryDC dc(120, 100);
        pGroup->Draw(dc.dc(), CRect(0, 0, 120, 100));
        EXPECT_EQ(dc.Pixel(ptClient.x, ptClient.y), tktest::CodedPiece(c.image, c.nBand, imageset::Piece::Centre))
            << c.name;
    }
}

TEST_F(RibbonGroups, ACopyTakesTheSourcesSettingsAndCopiesOfItsControlsBeforeItsOwnOptionButton)
{
    CXTPRibbonGroup* pSource = AddGroup(m_pInsert, _T("Source"), 10);
    pSource->SetIconId(7);
    pSource->ShowOptionButton(TRUE);
    pSource->SetControlsGrouping(TRUE);
    pSource->SetControlsCentering(TRUE);
    pSource->SetAllowReduceLevel(2);
    AddButton(pSource, 100, _T("A"));
    AddButton(pSource, 101, _T("B"));
    // An icon other than the group's own 7 shows that the copy takes the popup button's icon from
    // the source's button and not from the group.
    pSource->GetControlGroupPopup()->SetIconId(55);
    // This guards the check on the copies' flags: had the source's controls not carried the flag,
    // finding it absent on the copies would prove nothing.
    ASSERT_NE(pSource->GetAt(0)->GetHideFlags() & xtpHideRibbonTab, 0u) << "its tab is not shown";

    CXTPRibbonGroup* pCopy = AddGroup(m_pHome, _T("Copy"), 20);
    // The copy's own id 20 and caption are overwritten, and its option button follows with the new
    // id 10.
    pCopy->Copy(pSource);
    EXPECT_EQ(pCopy->GetID(), 10);
    EXPECT_EQ(pCopy->GetIconId(), 7);
    EXPECT_EQ(pCopy->GetCaption(), "Source");
    EXPECT_TRUE(pCopy->IsShowOptionButton());
    EXPECT_TRUE(pCopy->IsControlsGrouping());
    EXPECT_TRUE(pCopy->IsControlsCentering());
    EXPECT_EQ(pCopy->GetAllowReduceLevel(), 2) << "a tab popup's copy reduces no further than the source";
    EXPECT_TRUE(pCopy->GetVisible());
    EXPECT_EQ(pCopy->GetGroups(), m_pHome->GetGroups()) << "a copy in a collection stays its own";
    EXPECT_EQ(GroupControlNames(pCopy), (std::vector<std::string>{"A", "B"}));
    for (int i = 0; i < pCopy->GetCount(); ++i)
    {
        // The controls are duplicated, not shared: each copy is another object, owned by the
        // copied group and hidden or shown by that group's tab.
        EXPECT_NE(pCopy->GetAt(i), pSource->GetAt(i));
        EXPECT_EQ(pCopy->GetAt(i)->GetRibbonGroup(), pCopy);
        EXPECT_EQ(pCopy->GetAt(i)->GetHideFlags() & xtpHideRibbonTab, 0u);
        EXPECT_EQ(pCopy->GetControlIndex(pCopy->GetAt(i)), i);
    }
    EXPECT_EQ(pCopy->GetControlGroupPopup()->GetIconId(), 55);
    EXPECT_EQ(pCopy->GetControlGroupOption()->GetID(), 10);

    // A copy standing alone answers for the source's collection.
    CXTPRibbonGroup alone;
    alone.Copy(pSource);
    // A group that is in no collection takes over the source's pointer, so it can name a tab
    // although that tab's collection does not list it.
    EXPECT_EQ(alone.GetGroups(), m_pInsert->GetGroups());
    EXPECT_EQ(alone.GetRibbonTab(), m_pInsert);
    EXPECT_EQ(alone.GetCount(), 2);
}

TEST_F(RibbonGroups, APopupButtonCopiedUnderAnotherRibbonFindsItsGroupThereByCommandId)
{
    CXTPRibbonGroup* pFont = AddGroup(m_pHome, _T("Font"), 10);
    CXTPRibbonGroup* pTables = AddGroup(m_pHome, _T("Tables"), 12);
    CXTPRibbonGroupControlPopup* pSource = pTables->GetControlGroupPopup();
    // The button needs the command id itself, since a copy under another ribbon looks for its
    // group by that id.
    pSource->SetID(12);

    CTestRibbonBar other;
    CXTPRibbonTab* pOtherTab = AddTab(&other, _T("Other"));
    // The same id 12 under another caption, so a match can come from the id alone.
    CXTPRibbonGroup* pOtherTables = AddGroup(pOtherTab, _T("Tables there"), 12);

    struct Case
    {
        const char* name;
        CXTPCommandBar* pBar; // where the copy lies
        CXTPRibbonGroup* pExpected;
    };
    const Case cases[] = {
        {"the same ribbon", m_pRibbon, pTables},
        {"another ribbon", &other, pOtherTables},
        {"no bar", nullptr, pTables},
    };
    for (const Case& c : cases)
    {
        auto* pCopy = new CXTPRibbonGroupControlPopup;
        EXPECT_EQ(pCopy->GetShownGroup(), nullptr);
        if (c.pBar)
            c.pBar->GetControls()->Add(pCopy, 0);
        // The copy is put on its bar before Copy runs, because the ribbon it lies on decides which
        // group it finds. Without a bar it keeps the source's group.
        pCopy->Copy(pSource);
        EXPECT_EQ(pCopy->GetShownGroup(), c.pExpected) << c.name;
        // The bar took over the new control's reference, so removing it there is enough; a copy
        // that was on no bar is released directly.
        if (c.pBar)
            c.pBar->GetControls()->Remove(pCopy);
        else
            pCopy->InternalRelease();
    }
    // Its visibility follows the group it shows.
    auto* pClone = static_cast<CXTPRibbonGroupControlPopup*>(pFont->GetControlGroupPopup()->Clone());
    EXPECT_EQ(pClone->GetShownGroup(), pFont);
    EXPECT_EQ(pClone->CXTPControl::GetRibbonGroup(), nullptr) << "a clone belongs to no group";
    EXPECT_EQ(pClone->GetRibbonGroup(), nullptr) << "drawn as a group on the quick access toolbar";
    EXPECT_TRUE(pClone->IsVisible());
    pFont->SetVisible(FALSE);
    EXPECT_FALSE(pClone->IsVisible());
    pFont->SetVisible(TRUE);
    // With the group visible again, the button's own hide flag is enough to hide it. Passing that
    // flag to IsVisible makes the check leave it out.
    pClone->SetHideFlags(xtpHideWrap);
    EXPECT_FALSE(pClone->IsVisible());
    EXPECT_TRUE(pClone->IsVisible(xtpHideWrap));
    pClone->InternalRelease();
    other.DestroyBar();
}

TEST_F(RibbonGroups, HitTestingFindsTheFirstVisibleGroupUnderThePoint)
{
    CXTPRibbonGroup* pA = AddGroup(m_pHome, _T("A"), 1);
    CXTPRibbonGroup* pB = AddGroup(m_pHome, _T("B"), 2);
    CXTPRibbonGroup* pC = AddGroup(m_pHome, _T("C"), 3);
    pA->SetRect(CRect(0, 0, 50, 90));
    pB->SetRect(CRect(50, 0, 100, 90));
    // B and C share the strip from x = 50 to 100, so the point at 60 lies in both and B wins by
    // coming first. Once B is hidden the same point reaches C, while 120 lies in C alone.
    pC->SetRect(CRect(50, 0, 150, 90)); // overlapping B
    CXTPRibbonGroups* pGroups = m_pHome->GetGroups();
    EXPECT_EQ(pGroups->HitTest(CPoint(10, 10)), pA);
    EXPECT_EQ(pGroups->HitTest(CPoint(60, 10)), pB);
    EXPECT_EQ(pGroups->HitTest(CPoint(120, 10)), pC);
    EXPECT_EQ(pGroups->HitTest(CPoint(160, 10)), nullptr);
    pB->SetVisible(FALSE);
    EXPECT_EQ(pGroups->HitTest(CPoint(60, 10)), pC);
    m_pInsert->Select();
    EXPECT_EQ(pGroups->HitTest(CPoint(10, 10)), nullptr) << "its tab is not shown";
}

TEST_F(RibbonGroups, AGroupReportsItsStateToTheRibbonTheme)
{
    auto* pGroup = static_cast<CTestGroup*>(AddGroup(m_pHome, _T("&Font"), 10, RUNTIME_CLASS(CTestGroup)));
    pGroup->SetRect(CRect(5, 6, 70, 99));
    // The state is read through the interface the theme draws from, not through the group class.
    IXTPRibbonGroupPaint* pPaint = pGroup;
    EXPECT_EQ(pPaint->GetRect(), CRect(5, 6, 70, 99));
    // The caption is reported with its & marker still in it, unlike the minimum width, which is
    // measured without the marker.
    EXPECT_EQ(pPaint->GetCaption(), "&Font");
    EXPECT_FALSE(pPaint->IsReduced());
    EXPECT_FALSE(pPaint->IsHighlighted());
    EXPECT_FALSE(pPaint->IsOptionButtonVisible());
    EXPECT_EQ(pPaint->GetContextColor(), 0);
    pGroup->m_bCollapsed = TRUE;
    EXPECT_TRUE(pPaint->IsReduced());
    // The state is set back because a collapsed group reports no visible option button, which
    // would fail the check further down.
    pGroup->m_bCollapsed = FALSE;
    m_pRibbon->HighlightGroup(pGroup);
    EXPECT_TRUE(pPaint->IsHighlighted());
    pGroup->ShowOptionButton(TRUE);
    EXPECT_TRUE(pPaint->IsOptionButtonVisible());
    m_pHome->SetContextColor(4);
    // The colour is set on the tab after the group was added, so the group has to pass on its
    // tab's current value.
    EXPECT_EQ(pPaint->GetContextColor(), 4);
    // The popup button answers with its group.
    IXTPRibbonGroupPopupButtonPaint* pButton = pGroup->GetControlGroupPopup();
    // Both sides are interface pointers to the same group, so the theme gets the very object it
    // would draw for the group itself.
    EXPECT_EQ(pButton->GetRibbonGroup(), pPaint);
}

} // namespace
} // namespace ribbontest
