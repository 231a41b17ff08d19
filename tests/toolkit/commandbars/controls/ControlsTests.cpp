// The controls collection: adding and binding, removing, finding, keyboard order, type changes,
// copies and the original controls.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlCustom.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include <string>
#include <utility>
#include <vector>

using namespace cbtest;

namespace
{

// A collection that records what it is told and protects controls with a chosen id.
class CRecordingControls : public CXTPControls
{
public:
    void OnControlAdded(CXTPControl* pControl) override
    {
        m_log.push_back("added " + std::to_string(pControl->GetID()));
    }
    void OnControlRemoved(CXTPControl* pControl) override
    {
        m_log.push_back("removed " + std::to_string(pControl->GetID()));
        CXTPControls::OnControlRemoved(pControl);
    }
    // Goes by id, so every control with the chosen id is protected, wherever it stands.
    BOOL IsProtectedControl(CXTPControl* pControl) const override { return pControl->GetID() == m_nProtectedId; }

    std::vector<std::string> m_log;
    // None of the ids used here is -1, so nothing is protected until a test sets this.
    int m_nProtectedId = -1;
};

// Has no set-up of its own: most tests need only a collection or a bar without a window, and the
// one that needs a window creates it itself.
class Controls : public CommandBarsTest
{
protected:
    // A button of the id added at the end of the bar.
    CXTPControl* AddButton(CXTPCommandBar& bar, int nId) { return bar.GetControls()->Add(new CXTPControlButton, nId); }
};

// Lists one level in index order; the controls of a popup's bar have to be listed by a call of
// their own.
std::vector<int> Ids(const CXTPControls* pControls)
{
    std::vector<int> ids;
    for (int i = 0; i < pControls->GetCount(); ++i)
        ids.push_back(pControls->GetAt(i)->GetID());
    return ids;
}

// Each row builds a small collection and asks for one step from nStart. The search moves in
// nDirection, passes over controls that don't qualify and wraps round at either end.
TEST_F(Controls, GetNextStepsThroughTheControlsThatQualify)
{
    // Each control: hide flags, flags, temporary.
    struct Spec
    {
        DWORD dwHide;
        DWORD dwFlags;
        BOOL bTemporary;
    };
    struct Case
    {
        const char* name;
        std::vector<Spec> controls;
        // With -1 there is no current control: a forward search begins at the first control, a
        // backward one at the last.
        int nStart;
        int nDirection;
        // TRUE makes the search pass over controls with flag 2; with FALSE they qualify.
        BOOL bKeyboard;
        BOOL bSkipTemporary;
        // TRUE passes over controls with hide flag 32, and only those: flag 8 qualifies even then,
        // while 1 and 2 rule a control out.
        BOOL bSkipCollapsed;
        // An index, or -1 when nothing qualifies. The start itself is looked at last: with
        // controls 1 and 2 hidden, a search from 0 comes round to 0 and returns it.
        int nExpected;
    } cases[] = {
        {"empty", {}, -1, 1, TRUE, FALSE, TRUE, -1},
        {"every control hidden, from -1", {{1, 0, 0}, {2, 0, 0}, {1, 0, 0}}, -1, 1, TRUE, FALSE, TRUE, -1},
        {"every control hidden, backwards from -1", {{1, 0, 0}, {1, 0, 0}}, -1, -1, TRUE, FALSE, TRUE, -1},
        {"the only qualifying control is itself", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0, 1, TRUE, FALSE, TRUE, 0},
        {"the next one", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 0, 1, TRUE, FALSE, TRUE, 1},
        {"wraps at the end", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 2, 1, TRUE, FALSE, TRUE, 0},
        {"wraps at the beginning", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 0, -1, TRUE, FALSE, TRUE, 2},
        {"start -1 forwards takes the first", {{1, 0, 0}, {0, 0, 0}, {0, 0, 0}}, -1, 1, TRUE, FALSE, TRUE, 1},
        {"start -1 backwards takes the last", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, -1, -1, TRUE, FALSE, TRUE, 1},
        {"popup-hidden controls qualify", {{0, 0, 0}, {8, 0, 0}}, 0, 1, TRUE, FALSE, TRUE, 1},
        {"rarely used controls are skipped", {{0, 0, 0}, {32, 0, 0}, {0, 0, 0}}, 0, 1, TRUE, FALSE, TRUE, 2},
        {"rarely used controls qualify when asked", {{0, 0, 0}, {32, 0, 0}}, 0, 1, TRUE, FALSE, FALSE, 1},
        {"keyboard passes over flag 2", {{0, 0, 0}, {0, 2, 0}, {0, 0, 0}}, 0, 1, TRUE, FALSE, TRUE, 2},
        {"the mouse does not", {{0, 0, 0}, {0, 2, 0}}, 0, 1, FALSE, FALSE, TRUE, 1},
        {"temporary controls skipped", {{0, 0, 0}, {0, 0, 1}, {0, 0, 0}}, 0, 1, TRUE, TRUE, TRUE, 2},
        {"temporary controls kept", {{0, 0, 0}, {0, 0, 1}}, 0, 1, TRUE, FALSE, TRUE, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXTPControls controls;
        for (const Spec& spec : c.controls)
        {
            // AddControl puts the control in without an id or an action, which the search doesn't
            // need.
            CXTPControl* pControl = controls.AddControl(new CXTPControlButton);
            pControl->SetHideFlags(spec.dwHide);
            pControl->SetFlags(spec.dwFlags);
            pControl->SetTemporary(spec.bTemporary);
        }
        // For "wraps at the end" the step from 2 goes to 0, which qualifies. For "wraps at the
        // beginning" the step from 0 goes back to 2. The hidden control at 1 isn't reached in
        // either.
        EXPECT_EQ(c.nExpected,
                  controls.GetNext(c.nStart, c.nDirection, c.bKeyboard, c.bSkipTemporary, c.bSkipCollapsed));
    }
}

// The ids lie on both sides of each limit: 9099 and 9300 get an action but 9100 and 9299 don't;
// 35004 does but 35003 doesn't; 0x0FFFFFFE does but 0x0FFFFFFF doesn't. Id 0 gets none.
TEST_F(Controls, AddCreatesActionsOnlyForCommandsOfTheProgram)
{
    struct Case
    {
        int nId;
        // An action needs both a manager and actions switched on. The two rows for id 100 that
        // lack one of them expect none.
        BOOL bManager;
        BOOL bActionsOn;
        BOOL bAction;
    } cases[] = {
        {100, TRUE, TRUE, TRUE},        {9099, TRUE, TRUE, TRUE},        {9100, TRUE, TRUE, FALSE},
        {9150, TRUE, TRUE, FALSE},      {9299, TRUE, TRUE, FALSE},       {9300, TRUE, TRUE, TRUE},
        {35000, TRUE, TRUE, FALSE},     {35003, TRUE, TRUE, FALSE},      {35004, TRUE, TRUE, TRUE},
        {0, TRUE, TRUE, FALSE},         {100, TRUE, FALSE, FALSE},       {100, FALSE, TRUE, FALSE},
        {0x0FFFFFFE, TRUE, TRUE, TRUE}, {0x0FFFFFFF, TRUE, TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nId);
        // Declared before the bar, so the manager outlives the bar that points to it.
        CXTPCommandBars commandBars;
        commandBars.EnableActions(c.bActionsOn);
        CTestBar bar;
        if (c.bManager)
            bar.SetCommandBars(&commandBars);
        // Index -1 appends. The parameter and the temporary mark must arrive whether or not an
        // action is made.
        CXTPControl* pControl = bar.GetControls()->Add(new CXTPControlButton, c.nId, "param", -1, TRUE);
        EXPECT_EQ(c.bAction, pControl->GetAction() != nullptr);
        // Asks the manager as well, so an action that was created but not bound to the control
        // would show up.
        EXPECT_EQ(c.bAction, commandBars.FindAction(c.nId) != nullptr);
        EXPECT_EQ(c.nId, pControl->GetID());
        EXPECT_STREQ("param", pControl->GetParameter());
        EXPECT_TRUE(pControl->IsTemporary());
    }
}

// Actions are never switched on here, and 9150 is an id that gets no action of its own accord. Add
// still looks for an existing action first, and the control then shows that action's caption.
TEST_F(Controls, AddBindsToAnExistingActionEvenWithActionsOff)
{
    CXTPCommandBars commandBars;
    CXTPControlAction* pAction = commandBars.CreateAction(9150);
    pAction->SetCaption("Expand");
    CTestBar bar;
    bar.SetCommandBars(&commandBars);
    CXTPControl* pControl = AddButton(bar, 9150);
    EXPECT_EQ(pAction, pControl->GetAction());
    EXPECT_STREQ("Expand", pControl->GetCaption());
    // A null control is refused with a null result and the count stays as it was.
    EXPECT_EQ(nullptr, bar.GetControls()->Add(nullptr, 5));
    EXPECT_EQ(1, bar.GetControlCount());
}

// Step by step: 1, 2; then 3 at index 0 gives 3, 1, 2; then 4 at index 2 gives 3, 1, 4, 2. The
// indexes 99 and -5 are outside the list, so 5 and 6 go to the end.
TEST_F(Controls, AddInsertsBeforeTheIndexAndRenumbers)
{
    CRecordingControls controls;
    controls.Add(new CXTPControlButton, 1);
    controls.Add(new CXTPControlButton, 2);
    controls.Add(new CXTPControlButton, 3, nullptr, 0);
    controls.Add(new CXTPControlButton, 4, nullptr, 2);
    controls.Add(new CXTPControlButton, 5, nullptr, 99);
    controls.Add(new CXTPControlButton, 6, nullptr, -5);
    EXPECT_EQ((std::vector<int>{3, 1, 4, 2, 5, 6}), Ids(&controls));
    // Each insertion in the middle shifts the controls behind it, so every stored index must be
    // brought into line with the position, and each control must point back to its collection.
    for (int i = 0; i < controls.GetCount(); ++i)
    {
        EXPECT_EQ(i, controls.GetAt(i)->GetIndex());
        EXPECT_EQ(&controls, controls.GetAt(i)->GetControls());
    }
    EXPECT_EQ((std::vector<std::string>{"added 1", "added 2", "added 3", "added 4", "added 5", "added 6"}),
              controls.m_log);
}

// Removing a selected control has to undo several ties: the selection in the control and in the
// bar, the pointers to its parent and its collection, and the collection's reference.
TEST_F(Controls, RemoveDeselectsUntiesAndReleasesTheControl)
{
    CRecordingSite site;
    ASSERT_TRUE(site.CreateSite());
    CTestBar bar;
    ASSERT_TRUE(CreateBarWindow(bar, CRect(0, 0, 200, 30)));
    for (int nId : {1, 2})
        AddButton(bar, nId);
    CXTPControl* pFirst = bar.GetControl(0);
    // Without this extra reference the removal would destroy the control, and the checks below
    // would read freed memory.
    pFirst->InternalAddRef();
    bar.SetSelected(0);
    ASSERT_EQ(1, pFirst->GetSelected());
    bar.GetControls()->Remove(pFirst);
    EXPECT_EQ(0, pFirst->GetSelected());
    // -1 means that no control is selected. An index left at 0 would now point to the second
    // button.
    EXPECT_EQ(-1, bar.GetSelectedIndex());
    EXPECT_EQ(nullptr, pFirst->GetParent());
    EXPECT_EQ(nullptr, pFirst->GetControls());
    EXPECT_EQ(1, pFirst->m_dwRef); // the collection's reference is back
    pFirst->InternalRelease();
    // The second button has moved up from index 1 to 0.
    EXPECT_EQ(0, bar.GetControl(0)->GetIndex());
    bar.GetControls()->RemoveAll();
    bar.DestroyWindow();
}

// Remove passes over a protected control, a null pointer and a control that isn't in the
// collection, and none of these attempts leaves an entry in the log.
TEST_F(Controls, RemoveAndRemoveAllLeaveProtectedControls)
{
    CRecordingControls controls;
    controls.m_nProtectedId = 2;
    for (int nId : {1, 2, 3})
        controls.Add(new CXTPControlButton, nId);
    controls.Remove(controls.GetAt(1)); // protected
    controls.Remove(nullptr);
    // Belongs to no collection and lives on the stack, so the collection has no reference to it
    // that it could give up.
    CXTPControlButton stranger;
    controls.Remove(&stranger);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Ids(&controls));
    controls.RemoveAll();
    EXPECT_EQ((std::vector<int>{2}), Ids(&controls));
    // Control 2 was at index 1. It is renumbered once 1 is gone.
    EXPECT_EQ(0, controls.GetAt(0)->GetIndex());
    // From last to first.
    EXPECT_EQ((std::vector<std::string>{"added 1", "added 2", "added 3", "removed 3", "removed 1"}), controls.m_log);
}

// The bar holds popup 10, with a button 20 in its own bar, then the hidden button 30 and another
// button 20. The same id on two levels shows which one a search meets first.
TEST_F(Controls, FindControlMatchesTypeIdVisibilityAndSearchesSubBarsDepthFirst)
{
    CTestBar bar;
    CXTPControls* pControls = bar.GetControls();
    auto* pPopup = static_cast<CXTPControlPopup*>(pControls->Add(new CXTPControlPopup, 10));
    auto* pSub = new CXTPPopupBar;
    pPopup->SetCommandBar(pSub);
    // The popup took a reference of its own in SetCommandBar, so the one from creation is given
    // back here. The pointer stays valid as long as the popup holds the bar.
    pSub->InternalRelease();
    CXTPControl* pDeep = pSub->GetControls()->Add(new CXTPControlButton, 20);
    CXTPControl* pHidden = pControls->Add(new CXTPControlButton, 30);
    pHidden->SetVisible(FALSE);
    CXTPControl* pLater = pControls->Add(new CXTPControlButton, 20);

    // xtpControlError stands for any type, and an id of -1 for any id. The last two arguments ask
    // for visible controls only and for a search of sub-bars.
    EXPECT_EQ(pLater, pControls->FindControl(xtpControlError, 20, FALSE, FALSE));
    // The popup is at index 0 and its bar is searched before the next control of the level, so the
    // inner button comes ahead of the outer one with the same id.
    EXPECT_EQ(pDeep, pControls->FindControl(xtpControlError, 20, FALSE, TRUE));
    EXPECT_EQ(pDeep, pControls->FindControl(xtpControlButton, -1, FALSE, TRUE));
    EXPECT_EQ(pHidden, pControls->FindControlById(30));
    // The same control that was just found by id is passed over when only visible ones are wanted.
    EXPECT_EQ(nullptr, pControls->FindControl(xtpControlError, 30, TRUE, FALSE));
    EXPECT_EQ(pPopup, pControls->FindControl(xtpControlPopup, -1, TRUE, TRUE));
    EXPECT_EQ(nullptr, pControls->FindControl(xtpControlEdit, -1, FALSE, TRUE));

    pPopup->SetRect(CRect(0, 0, 20, 20));
    pHidden->SetRect(CRect(20, 0, 40, 20));
    // Overlaps the hidden button on purpose. At (25, 5) both rectangles match, and the hit test
    // has to pass over the hidden one.
    pLater->SetRect(CRect(20, 0, 60, 20));
    EXPECT_EQ(pPopup, pControls->HitTest(CPoint(19, 19)));
    EXPECT_EQ(pLater, pControls->HitTest(CPoint(25, 5)));
    // The right edge is outside the rectangle: x = 60 misses a control that ends at 60.
    EXPECT_EQ(nullptr, pControls->HitTest(CPoint(60, 5)));
    EXPECT_EQ(2, pControls->GetVisibleCount());
    // Counts visible controls only. The hidden button at index 1 is left out, so place 1 belongs
    // to the control at index 2. Past the last one the result is null.
    EXPECT_EQ(pLater, pControls->GetVisibleAt(1));
    EXPECT_EQ(nullptr, pControls->GetVisibleAt(2));
}

// A change from one popup type to another keeps the object. A change between button and popup
// needs another class, so a new control takes over the place and properties of the old one.
TEST_F(Controls, SetControlTypeKeepsPopupsAndReplacesOtherControlsInPlace)
{
    CTestBar bar;
    CXTPControls* pControls = bar.GetControls();
    AddButton(bar, 1);
    CXTPControl* pButton = AddButton(bar, 2);
    pButton->SetCaption("Two");
    pButton->SetBeginGroup(TRUE);
    AddButton(bar, 3);
    CXTPControl* pPopup = pControls->AddNew(xtpControlButtonPopup, 4);

    EXPECT_EQ(pPopup, pControls->SetControlType(pPopup, xtpControlSplitButtonPopup));
    EXPECT_EQ(xtpControlSplitButtonPopup, pPopup->GetType());

    // Go on with the returned pointer: the old button has left the collection. Id, caption, group
    // mark and index are carried over, and a popup also gets a bar.
    CXTPControl* pNew = pControls->SetControlTypeAt(1, xtpControlPopup);
    ASSERT_NE(nullptr, pNew);
    EXPECT_TRUE(pNew->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)));
    EXPECT_NE(nullptr, pNew->GetCommandBar());
    EXPECT_EQ(xtpControlPopup, pNew->GetType());
    EXPECT_EQ(1, pNew->GetIndex());
    EXPECT_STREQ("Two", pNew->GetCaption());
    EXPECT_TRUE(pNew->GetBeginGroup());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Ids(pControls));

    // The way back replaces the object too, since a popup control can't serve as a plain button.
    CXTPControl* pBack = pControls->SetControlType(pNew, xtpControlButton);
    ASSERT_NE(nullptr, pBack);
    EXPECT_FALSE(pBack->IsKindOf(RUNTIME_CLASS(CXTPControlPopup)));
    EXPECT_EQ(xtpControlButton, pBack->GetType());
    EXPECT_EQ(1, pBack->GetIndex());

    // A bad type, or a class the program does not have yet, changes nothing.
    for (int type : {0, 12, -1})
    {
        EXPECT_EQ(nullptr, pControls->SetControlType(pBack, (XTPControlType)type));
        EXPECT_EQ(pBack, pControls->GetAt(1));
        EXPECT_EQ(xtpControlButton, pBack->GetType());
    }
    // Replacing is neither adding nor removing, so the count is still that of the four controls
    // added at the start.
    EXPECT_EQ(4, pControls->GetCount());
}

TEST_F(Controls, AddNewMakesButtonsPopupsAndNothingForTypesNotThere)
{
    CTestBar bar;
    CXTPControls* pControls = bar.GetControls();
    // The list placeholders are their own classes; 57616 only from a menu.
    const std::vector<std::pair<int, const char*>> lists = {{35000, "CXTPControlWindowList"},
                                                            {35002, "CXTPControlWorkspaceActions"},
                                                            {59392, "CXTPControlToolbars"},
                                                            {35003, "CXTPControlRecentFileList"},
                                                            {57616, "CXTPControlButton"}};
    for (const auto& [nId, lpszClass] : lists)
    {
        // The type is the same in each round, so it is the id that selects the class. For 57616
        // the result is an ordinary button.
        CXTPControl* pControl = pControls->AddNew(xtpControlButton, nId);
        ASSERT_NE(nullptr, pControl);
        EXPECT_STREQ(lpszClass, pControl->GetRuntimeClass()->m_lpszClassName);
    }
    for (int type : {0, 12})
        EXPECT_EQ(nullptr, pControls->AddNew((XTPControlType)type, 100)) << type;
    // Only the five controls of the list loop are there: a refused type returns null and adds
    // nothing.
    EXPECT_EQ(5, pControls->GetCount());
    // The label, check box and radio button are their own classes.
    for (auto [type, lpszClass] :
         {std::pair{xtpControlLabel, "CXTPControlLabel"}, std::pair{xtpControlCheckBox, "CXTPControlCheckBox"},
          std::pair{xtpControlRadioButton, "CXTPControlRadioButton"}})
    {
        CXTPControl* pControl = pControls->AddNew(type, 100);
        ASSERT_NE(nullptr, pControl) << lpszClass;
        EXPECT_STREQ(lpszClass, pControl->GetRuntimeClass()->m_lpszClassName);
        EXPECT_EQ(type, pControl->GetType());
        // Taken out again so that the counts below stay easy to follow.
        pControls->Remove(pControl);
    }
    // The edit control's class is there.
    CXTPControl* pEdit = pControls->AddNew(xtpControlEdit, 100);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_EQ(RUNTIME_CLASS(CXTPControlEdit), pEdit->GetRuntimeClass());
    pControls->Remove(pEdit);
    // The custom control's and the gallery's classes are there.
    CXTPControl* pCustom = pControls->AddNew(xtpControlCustom, 100);
    ASSERT_NE(nullptr, pCustom);
    EXPECT_EQ(RUNTIME_CLASS(CXTPControlCustom), pCustom->GetRuntimeClass());
    CXTPControl* pGallery = pControls->AddNew(xtpControlGallery, 100);
    ASSERT_NE(nullptr, pGallery);
    EXPECT_STREQ(pGallery->GetRuntimeClass()->m_lpszClassName, "CXTPControlGallery");
    // Five from the list loop plus the custom control and the gallery; the others were removed
    // after their check.
    EXPECT_EQ(7, pControls->GetCount());

    // No menu resource has this id. The popup still gets a bar, of the popup bar class and without
    // controls.
    CXTPControl* pPopup = pControls->AddNew(xtpControlPopup, 9999);
    ASSERT_NE(nullptr, pPopup->GetCommandBar());
    EXPECT_TRUE(pPopup->GetCommandBar()->IsKindOf(RUNTIME_CLASS(CXTPPopupBar)));
    EXPECT_EQ(0, pPopup->GetCommandBar()->GetControlCount());
}

// AddNew is given just a type and an id. The caption and the two controls in the bar follow from
// the id, and the type stays the one that was asked for.
TEST_F(Controls, AddNewFillsAPopupFromTheMenuResourceOfItsId)
{
    CTestBar bar;
    CXTPControl* pPopup = bar.GetControls()->AddNew(xtpControlButtonPopup, 1240);
    ASSERT_NE(nullptr, pPopup->GetCommandBar());
    EXPECT_EQ(xtpControlButtonPopup, pPopup->GetType());
    EXPECT_STREQ("T&ools", pPopup->GetCaption());
    EXPECT_EQ((std::vector<int>{1241, 1242}), Ids(pPopup->GetCommandBar()->GetControls()));
}

// The source holds button 1, the temporary button 2 and popup 3 with a button 31 in its bar. The
// copy leaves out 2, and Compare passes over it too, so source and copy are equal from either
// side.
TEST_F(Controls, CopyDuplicateAndCompareSkipTemporaryControls)
{
    CTestBar bar;
    CXTPControls* pControls = bar.GetControls();
    AddButton(bar, 1)->SetCaption("One");
    pControls->Add(new CXTPControlButton, 2, nullptr, -1, TRUE);
    CXTPControl* pPopup = pControls->AddNew(xtpControlPopup, 3);
    pPopup->GetCommandBar()->GetControls()->Add(new CXTPControlButton, 31);

    // The caller owns the new collection and releases it at the end. TRUE asks for a copy of the
    // popup bars as well.
    CXTPControls* pDuplicate = pControls->Duplicate(TRUE);
    EXPECT_EQ((std::vector<int>{1, 3}), Ids(pDuplicate));
    EXPECT_TRUE(pControls->Compare(pDuplicate));
    EXPECT_TRUE(pDuplicate->Compare(pControls));
    // A recursive copy has popup bars of its own, equal to the originals.
    CXTPCommandBar* pCopiedBar = pDuplicate->GetAt(1)->GetCommandBar();
    ASSERT_NE(nullptr, pCopiedBar);
    EXPECT_NE(pPopup->GetCommandBar(), pCopiedBar);
    EXPECT_EQ((std::vector<int>{31}), Ids(pCopiedBar->GetControls()));

    // A change inside a sub-bar must be enough to make the collections differ.
    pCopiedBar->GetControls()->Add(new CXTPControlButton, 32);
    EXPECT_FALSE(pControls->Compare(pDuplicate));
    // Takes the extra button 32 out again, so that the changed caption alone accounts for the next
    // difference.
    pCopiedBar->GetControls()->Remove(pCopiedBar->GetControls()->GetAt(1));
    pDuplicate->GetAt(0)->SetCaption("Changed");
    EXPECT_FALSE(pControls->Compare(pDuplicate));

    // Without recursion the copy shares the popup bar.
    const long nRefs = pPopup->GetCommandBar()->m_dwRef;
    CXTPControls shallow;
    shallow.Copy(pControls, FALSE);
    EXPECT_EQ(pPopup->GetCommandBar(), shallow.GetAt(1)->GetCommandBar());
    // The shared bar has exactly one more reference, held by the copied popup control.
    EXPECT_EQ(nRefs + 1, pPopup->GetCommandBar()->m_dwRef);
    pDuplicate->InternalRelease();
}

// The end of the range isn't part of it. From 1 to 3 covers controls 1 and 2: the first moves from
// 10 to 15, the hidden second stays at 20.
TEST_F(Controls, OffsetControlsMovesTheVisibleControlsOfTheRange)
{
    CXTPControls controls;
    for (int i = 0; i < 4; ++i)
        controls.AddControl(new CXTPControlButton)->SetRect(CRect(10 * i, 0, 10 * i + 10, 10));
    controls.GetAt(2)->SetVisible(FALSE);
    controls.OffsetControls(1, 3, 5);
    // Ends before control 0, so nothing moves, and the negative start does no harm.
    controls.OffsetControls(-4, 0, 100);
    // An end beyond the last control is allowed. Control 3 moves from 30 to 29; it was not part of
    // the first range.
    controls.OffsetControls(3, 99, -1);
    EXPECT_EQ(CRect(0, 0, 10, 10), controls.GetAt(0)->GetRect());
    EXPECT_EQ(CRect(15, 0, 25, 10), controls.GetAt(1)->GetRect());
    EXPECT_EQ(CRect(20, 0, 30, 10), controls.GetAt(2)->GetRect());
    EXPECT_EQ(CRect(29, 0, 39, 10), controls.GetAt(3)->GetRect());
}

// The class for new popup bars is one setting for the whole program. It is put back at the end, or
// the tests that run later would get the other class.
TEST_F(Controls, PopupBarsAreMadeOfTheConfiguredClass)
{
    CXTPCommandBars commandBars;
    CXTPPopupBar* pDefault = CXTPPopupBar::CreatePopupBar(&commandBars);
    EXPECT_EQ(RUNTIME_CLASS(CXTPPopupBar), pDefault->GetRuntimeClass());
    EXPECT_EQ(&commandBars, pDefault->GetCommandBars());
    EXPECT_EQ(xtpBarTypePopup, pDefault->GetType());
    EXPECT_EQ(xtpBarPopup, pDefault->GetPosition());
    // CreatePopupBar leaves a reference with the caller. The bar made by AddNew further down
    // belongs to its control instead.
    pDefault->InternalRelease();

    CXTPPopupBar::SetPopupBarClass(RUNTIME_CLASS(CXTPPopupToolBar));
    CTestBar bar;
    CXTPControl* pPopup = bar.GetControls()->AddNew(xtpControlPopup, 0);
    ASSERT_NE(nullptr, pPopup->GetCommandBar());
    EXPECT_EQ(RUNTIME_CLASS(CXTPPopupToolBar), pPopup->GetCommandBar()->GetRuntimeClass());
    // Type and position are separate: this class reports the type of a normal bar while its
    // position is that of a popup.
    EXPECT_EQ(xtpBarTypeNormal, pPopup->GetCommandBar()->GetType());
    EXPECT_EQ(xtpBarPopup, pPopup->GetCommandBar()->GetPosition());
    // A class that is no popup bar restores the default.
    CXTPPopupBar::SetPopupBarClass(RUNTIME_CLASS(CXTPCommandBar));
    EXPECT_EQ(RUNTIME_CLASS(CXTPPopupBar), CXTPPopupBar::GetPopupBarClass());
}

// The originals are a copy of the collection at the time of the call, without temporary controls.
// A later call makes a new copy and releases the older one.
TEST_F(Controls, CreateOriginalControlsReplacesTheOlderCopy)
{
    CTestBar bar;
    CXTPControls* pControls = bar.GetControls();
    AddButton(bar, 1);
    pControls->Add(new CXTPControlButton, 2, nullptr, -1, TRUE);
    pControls->CreateOriginalControls();
    CXTPOriginalControls* pFirst = pControls->GetOriginalControls();
    ASSERT_NE(nullptr, pFirst);
    EXPECT_TRUE(pFirst->IsOriginalControls());
    EXPECT_FALSE(pControls->IsOriginalControls());
    EXPECT_EQ((std::vector<int>{1}), Ids(pFirst));
    // Keeps the older copy alive past the second call, so that its address can't be used again for
    // the new copy and its reference count can still be read.
    pFirst->InternalAddRef();

    AddButton(bar, 3);
    pControls->CreateOriginalControls();
    EXPECT_NE(pFirst, pControls->GetOriginalControls());
    // Button 3 was added after the first copy and appears only in the second.
    EXPECT_EQ((std::vector<int>{1, 3}), Ids(pControls->GetOriginalControls()));
    EXPECT_EQ(1, pFirst->m_dwRef); // the collection let the older copy go
    pFirst->InternalRelease();
}

// Popup 1 holds popup 2, which holds popup 3; popup 4 stands beside popup 1. IsAncestorOf follows
// the bars down through all levels and counts the control itself.
TEST_F(Controls, PopupControlsCompareTheirPopupBarsAndKnowTheirDescendants)
{
    CTestBar bar;
    CXTPControls* pControls = bar.GetControls();
    auto* pTop = static_cast<CXTPControlPopup*>(pControls->AddNew(xtpControlPopup, 1));
    auto* pMiddle = static_cast<CXTPControlPopup*>(pTop->GetCommandBar()->GetControls()->AddNew(xtpControlPopup, 2));
    auto* pLeaf = static_cast<CXTPControlPopup*>(pMiddle->GetCommandBar()->GetControls()->AddNew(xtpControlPopup, 3));
    auto* pOther = static_cast<CXTPControlPopup*>(pControls->AddNew(xtpControlPopup, 4));
    CXTPControlButton button;

    EXPECT_TRUE(pTop->IsAncestorOf(pTop));
    EXPECT_TRUE(pTop->IsAncestorOf(pMiddle));
    EXPECT_TRUE(pTop->IsAncestorOf(pLeaf));
    EXPECT_FALSE(pMiddle->IsAncestorOf(pTop));
    EXPECT_FALSE(pTop->IsAncestorOf(pOther));
    // A control that isn't in any of the bars, and a null pointer, both give FALSE.
    EXPECT_FALSE(pTop->IsAncestorOf(&button));
    EXPECT_FALSE(pTop->IsAncestorOf(nullptr));

    // A recursive clone has a bar of its own with equal contents, so it compares equal at first.
    // The caller holds its reference.
    CXTPControl* pClone = pTop->Clone(TRUE);
    EXPECT_TRUE(pTop->Compare(pClone));
    EXPECT_FALSE(pTop->Compare(&button));
    // Empties the clone's bar only. The original still has popup 2 in its bar, and this difference
    // makes the comparison fail.
    pClone->GetCommandBar()->GetControls()->RemoveAll();
    EXPECT_FALSE(pTop->Compare(pClone));
    pClone->InternalRelease();
}

} // namespace
