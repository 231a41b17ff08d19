// The ribbon's two control collections: the bar's (its protected parts, removal reaching the groups,
// the quick access list and the system button, what it stores and copies) and the quick access
// toolbar's (mirrored into the bar after the system button, removal from either list, duplicates).
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/ribbon/XTPRibbonControls.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

// Each test starts from one tab with one group holding Bold, a Save entry in the quick access
// list, a Free button lying on the bar itself and a popup made the system button. Together they
// cover the ways a control can come to lie on the bar, so a test can compare them by owner.
class RibbonControls : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pTab = AddTab(m_pRibbon, _T("Home"));
        m_pTab->Select();
        m_pGroup = AddGroup(m_pTab, _T("Font"), 10);
        m_pBold = AddButton(m_pGroup, 100, _T("Bold"));
        // Save joins the quick access list while the bar has no system button yet. The ordering
        // test relies on this: it expects Save at index 1 once the popup has been put in front.
        m_pSave = Controls()->Add(new CXTPControlButton, 200);
        m_pSave->SetCaption(_T("Save"));
        m_pFree = m_pRibbon->GetControls()->Add(new CXTPControlButton, 300);
        m_pFree->SetCaption(_T("Free"));
        // Index 0 places the popup in front of everything already on the bar. That alone does not
        // make it the system button; the assignment to m_pControlSystemButton below does.
        m_pSystem = m_pRibbon->GetControls()->Add(new CXTPControlPopup, 400, nullptr, 0);
        m_pSystem->SetCaption(_T("System"));
        m_pRibbon->m_pControlSystemButton = m_pSystem;
    }
    CXTPRibbonQuickAccessControls* Controls() const { return m_pRibbon->GetQuickAccessControls(); }
    void ExpectOnlyProtectedParts(const char* how);
    // The cast is needed because the tests call IsProtectedControl and ShouldSerializeControl
    // through the ribbon's own collection type.
    CXTPRibbonControls* BarControls() const { return static_cast<CXTPRibbonControls*>(m_pRibbon->GetControls()); }
    // Five parts of the bar and the two buttons of its only group. ExpectOnlyProtectedParts
    // compares the size of this list with the bar's control count, so a further protected part on
    // the bar, or a second group in SetUp, has to be added here too.
    std::vector<CXTPControl*> OwnParts() const
    {
        return {m_pRibbon->GetControlTab(),
                m_pRibbon->GetControlQuickAccess(),
                m_pRibbon->GetControlQuickAccessMore(),
                m_pRibbon->GetScrollButtonLeft(),
                m_pRibbon->GetScrollButtonRight(),
                m_pGroup->GetControlGroupOption(),
                m_pGroup->GetControlGroupPopup()};
    }

    CXTPRibbonTab* m_pTab = nullptr;
    CXTPRibbonGroup* m_pGroup = nullptr;
    CXTPControl* m_pBold = nullptr;
    CXTPControl* m_pSave = nullptr;
    CXTPControl* m_pFree = nullptr;
    CXTPControl* m_pSystem = nullptr;
};

TEST_F(RibbonControls, TheBarsOwnPartsAndTheGroupsButtonsAreProtected)
{
    for (CXTPControl* pControl : OwnParts())
        EXPECT_TRUE(BarControls()->IsProtectedControl(pControl)) << pControl->GetRuntimeClass()->m_lpszClassName;
    for (CXTPControl* pControl : {m_pBold, m_pSave, m_pFree, m_pSystem})
        EXPECT_FALSE(BarControls()->IsProtectedControl(pControl)) << std::string(pControl->GetCaption());
    // Null is a permitted argument and counts as not protected.
    EXPECT_FALSE(BarControls()->IsProtectedControl(nullptr));
    // A group's button is protected only while it is the group's.
    CXTPControl* pOption = m_pGroup->GetControlGroupOption();
    // Only the link to the group is cut; the button stays on the bar and keeps its class. The
    // changed answer therefore shows that protection follows the link, not the type.
    pOption->SetRibbonGroup(nullptr);
    EXPECT_FALSE(BarControls()->IsProtectedControl(pOption));
    // The link is restored so that the group and its button agree again when the fixture is torn
    // down.
    pOption->SetRibbonGroup(m_pGroup);
}

// What is left once every control was removed, one way or the other.
void RibbonControls::ExpectOnlyProtectedParts(const char* how)
{
    const std::vector<CXTPControl*> parts = OwnParts();
    // Equal counts and the containment checks below together prove an exact match: with seven
    // distinct parts all present and a count of seven, there is no room for a leftover control.
    EXPECT_EQ(m_pRibbon->GetControlCount(), (int)parts.size()) << how;
    for (CXTPControl* pControl : parts)
        EXPECT_TRUE(m_pRibbon->GetControls()->Contains(pControl)) << how;
    EXPECT_EQ(m_pRibbon->GetSystemButton(), nullptr) << how << ": the bar forgot it";
    EXPECT_EQ(m_pGroup->GetCount(), 0) << how << ": the group's control left the group";
    EXPECT_EQ(Controls()->GetCount(), 0) << how << ": the quick access entry left the list";
}

TEST_F(RibbonControls, RemovingAllLeavesTheProtectedPartsAndForgetsTheSystemButton)
{
    // Only the bar's collection is called. The group and the quick access list must empty
    // themselves as a result of that, which the helper then checks.
    m_pRibbon->GetControls()->RemoveAll();
    ExpectOnlyProtectedParts("RemoveAll");
}

TEST_F(RibbonControls, RemovingOneByOneLeavesTheProtectedPartsAndForgetsTheSystemButton)
{
    // The loop runs from the end because a removal shifts the controls behind it; going forward,
    // the control after each removed one would be skipped. Remove is also called on the protected
    // parts, which must stay where they are.
    for (int i = m_pRibbon->GetControlCount() - 1; i >= 0; --i)
        m_pRibbon->GetControls()->Remove(m_pRibbon->GetControl(i));
    ExpectOnlyProtectedParts("Remove");
}

TEST_F(RibbonControls, AGroupsControlRemovedFromTheBarLeavesItsGroup)
{
    // The extra reference keeps the button alive after the bar lets go of it, so its group and
    // parent can still be read. The release at the end balances it.
    m_pBold->InternalAddRef();
    m_pRibbon->GetControls()->Remove(m_pBold);
    EXPECT_EQ(m_pGroup->GetCount(), 0);
    EXPECT_EQ(m_pBold->GetRibbonGroup(), nullptr);
    EXPECT_EQ(m_pBold->GetParent(), nullptr);
    m_pBold->InternalRelease();
}

TEST_F(RibbonControls, AQuickAccessControlLandsAfterTheSystemButtonAtItsPlaceInTheList)
{
    // The indices checked below count from the system button, so the test stops here if it is not
    // in front.
    ASSERT_EQ(m_pRibbon->GetControl(0), m_pSystem);
    EXPECT_EQ(m_pRibbon->GetControl(1), m_pSave) << "added before the system button: now after it";
    CXTPControl* pUndo = Controls()->Add(new CXTPControlButton, 201);
    // The index is a place in the quick access list, not on the bar. With the system button at 0,
    // place 0 in the list becomes index 1 on the bar, and Save and the appended 201 follow at 2
    // and 3.
    CXTPControl* pFirst = Controls()->Add(new CXTPControlButton, 202, nullptr, 0);
    EXPECT_EQ(m_pRibbon->GetControl(1), pFirst);
    EXPECT_EQ(m_pRibbon->GetControl(2), m_pSave);
    EXPECT_EQ(m_pRibbon->GetControl(3), pUndo);
    for (CXTPControl* pControl : {pFirst, m_pSave, pUndo})
    {
        EXPECT_EQ(pControl->GetParent(), m_pRibbon);
        EXPECT_EQ(pControl->GetControls(), m_pRibbon->GetControls()) << "it lies on the bar";
        // GetIndex gives the place on the bar, not the one in the quick access list, so it leads
        // back to the same control.
        EXPECT_EQ(m_pRibbon->GetControl(pControl->GetIndex()), pControl);
    }
    // Without a system button the list starts the bar.
    m_pRibbon->GetControls()->Remove(m_pSystem);
    // With the system button gone the three entries move to 0, 1 and 2, so one appended to the
    // list lands at 3.
    CXTPControl* pLast = Controls()->Add(new CXTPControlButton, 203);
    EXPECT_EQ(m_pRibbon->GetControl(0), pFirst);
    EXPECT_EQ(m_pRibbon->GetControl(3), pLast);
}

TEST_F(RibbonControls, AQuickAccessControlLeavesBothListsWhicheverItLeaves)
{
    // A second entry is needed because each case below uses up its own control.
    CXTPControl* pUndo = Controls()->Add(new CXTPControlButton, 201);
    struct Case
    {
        const char* from;
        CXTPControl* pControl;
        std::function<void(CXTPControl*)> remove;
    };
    const Case cases[] = {
        {"the quick access list", m_pSave, [&](CXTPControl* p) { Controls()->Remove(p); }},
        {"the bar", pUndo, [&](CXTPControl* p) { m_pRibbon->GetControls()->Remove(p); }},
    };
    for (const Case& c : cases)
    {
        // The reference keeps the control readable once both lists have dropped it.
        c.pControl->InternalAddRef();
        c.remove(c.pControl);
        EXPECT_FALSE(Controls()->Contains(c.pControl)) << c.from;
        EXPECT_FALSE(m_pRibbon->GetControls()->Contains(c.pControl)) << c.from;
        EXPECT_EQ(c.pControl->GetParent(), nullptr) << c.from;
        c.pControl->InternalRelease();
    }
    // A control the list does not hold is left alone.
    Controls()->Remove(m_pFree);
    EXPECT_TRUE(m_pRibbon->GetControls()->Contains(m_pFree));
    EXPECT_EQ(m_pFree->GetParent(), m_pRibbon);
}

TEST_F(RibbonControls, OnlyControlsOfNoGroupListOrPartAreStored)
{
    // The last argument makes the control temporary. It is otherwise like m_pFree, so the flag
    // alone explains why one is stored and the other is not.
    CXTPControl* pTemporary = m_pRibbon->GetControls()->Add(new CXTPControlButton, 301, nullptr, -1, TRUE);
    struct Case
    {
        const char* name;
        CXTPControl* pControl;
        BOOL bStored;
    };
    const Case cases[] = {
        {"a control of the bar", m_pFree, TRUE},
        {"a temporary control", pTemporary, FALSE},
        {"a group's control", m_pBold, FALSE},
        {"a group's option button", m_pGroup->GetControlGroupOption(), FALSE},
        {"a group's popup button", m_pGroup->GetControlGroupPopup(), FALSE},
        {"the system button", m_pSystem, FALSE},
        {"a quick access entry", m_pSave, FALSE},
        {"the customise button", m_pRibbon->GetControlQuickAccess(), FALSE},
        {"the more button", m_pRibbon->GetControlQuickAccessMore(), FALSE},
        {"the tab strip", m_pRibbon->GetControlTab(), FALSE},
        {"a scroll button", m_pRibbon->GetScrollButtonLeft(), FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarControls()->ShouldSerializeControl(c.pControl), c.bStored) << c.name;
    // A stored part that is no longer temporary is still the bar's own.
    m_pRibbon->GetScrollButtonRight()->SetTemporary(FALSE);
    m_pRibbon->GetControlTab()->SetTemporary(FALSE);
    EXPECT_FALSE(BarControls()->ShouldSerializeControl(m_pRibbon->GetScrollButtonRight()));
    EXPECT_FALSE(BarControls()->ShouldSerializeControl(m_pRibbon->GetControlTab()));
    // The flags are put back so that the parts are torn down in their usual state.
    m_pRibbon->GetScrollButtonRight()->SetTemporary(TRUE);
    m_pRibbon->GetControlTab()->SetTemporary(TRUE);
}

TEST_F(RibbonControls, CopyingKeepsTheProtectedPartsAndTakesCopiesOfWhatTheSourceWouldStore)
{
    // The source gets four added controls, of which only "Source free" qualifies for copying: the
    // others are temporary, a quick access entry and a group's control.
    CTestRibbonBar source;
    CXTPControl* pSourceFree = source.GetControls()->Add(new CXTPControlButton, 500);
    pSourceFree->SetCaption(_T("Source free"));
    source.GetControls()->Add(new CXTPControlButton, 501, nullptr, -1, TRUE)->SetCaption(_T("temporary"));
    source.GetQuickAccessControls()->Add(new CXTPControlButton, 502)->SetCaption(_T("source entry"));
    CXTPRibbonTab* pSourceTab = AddTab(&source, _T("Tab"));
    AddButton(AddGroup(pSourceTab, _T("Group"), 20), 503, _T("source group control"));

    m_pRibbon->GetControls()->Copy(source.GetControls());
    std::vector<std::string> names;
    for (int i = 0; i < m_pRibbon->GetControlCount(); ++i)
    {
        CXTPControl* pControl = m_pRibbon->GetControl(i);
        // Protected parts belong to the target and were there before, so they are left out; the
        // remaining names are what the copy brought in.
        if (!BarControls()->IsProtectedControl(pControl))
            names.push_back(std::string(pControl->GetCaption()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Source free"}));
    for (CXTPControl* pControl : OwnParts())
        EXPECT_TRUE(m_pRibbon->GetControls()->Contains(pControl));
    // The system button is not a protected part, so copying clears it away with the target's other
    // controls and the bar must drop its pointer to it.
    EXPECT_EQ(m_pRibbon->GetSystemButton(), nullptr);
    // The fixture knows nothing of this local bar, so the test destroys it before it goes out of
    // scope.
    source.DestroyBar();
}

TEST_F(RibbonControls, ADuplicateIsAListedVisibleControlOfTheSameIdTypeAndClass)
{
    // The probes are never added to a list; FindDuplicate only compares them with the entries.
    // Each of the others differs from Save in one respect.
    CXTPControlButton same;
    same.SetID(200);
    CXTPControlPopup popup;
    popup.SetID(200);
    // The popup is given the button's type as well as its id, which leaves the class as the only
    // difference.
    popup.SetType(xtpControlButton);
    CXTPControlButton otherId;
    otherId.SetID(201);
    CXTPControlButton otherType;
    otherType.SetID(200);
    otherType.SetType(xtpControlCheckBox);
    EXPECT_EQ(Controls()->FindDuplicate(&same), m_pSave);
    EXPECT_EQ(Controls()->FindDuplicate(&popup), nullptr) << "another class";
    EXPECT_EQ(Controls()->FindDuplicate(&otherId), nullptr);
    EXPECT_EQ(Controls()->FindDuplicate(&otherType), nullptr);
    EXPECT_EQ(Controls()->FindDuplicate(nullptr), nullptr);
    m_pSave->SetHideFlags(xtpHideWrap);
    EXPECT_EQ(Controls()->FindDuplicate(&same), m_pSave) << "hidden only for want of room";
    // Unlike the wrap flag above, this one takes the entry out of the comparison, although Save is
    // still in the list.
    m_pSave->SetHideFlags(xtpHideGeneric);
    EXPECT_EQ(Controls()->FindDuplicate(&same), nullptr);
}

} // namespace
} // namespace ribbontest
