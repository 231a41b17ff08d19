// Saved layouts as a model: a round trip of every kind of control and bar, collecting bars with ids,
// resolving the popups' references (cycles refused), exchanges without a parameter record, and the
// tool bar's choice of what to store and what to take from a stored copy.
#include "tests/toolkit/commandbars/bars/LayoutTestSupport.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/win/UserInteraction.h"

#include <memory>
#include <string>

using namespace cbtest;
using namespace layouttest;

namespace
{

// Stores tool bars and popup bars to bytes, loads them into fresh objects and compares both sides
// control by control, following each popup into its bar. A stored popup names its bar by id only:
// collecting a tool bar's popups gives out ids, and a load links popups and bars up again through
// them. Streams written by hand supply links such as cycles and chains that are too deep. The last
// tests work on bars in memory and decide what is stored and what is taken back; there a queue
// answers the message box, and the fixture empties that queue and its records after each test.
class LayoutModel : public CommandBarsTest
{
protected:
    // Runs after a failed assertion too, so an answer that a test queued but did not use is not
    // left for the next message box.
    void TearDown() override
    {
        plat::interaction::ClearAnswers();
        plat::interaction::ClearRecords();
        CommandBarsTest::TearDown();
    }
};

// Gives up one reference instead of deleting, since a CCmdTarget is reference counted and others
// may still hold the object. unique_ptr does not call its deleter for a null pointer, so no check
// is needed here.
struct CBarReleaser
{
    void operator()(CCmdTarget* p) const { p->InternalRelease(); }
};
// Takes over the reference an object is created with. Pass it a new object or a clone, not a
// pointer that a getter returned, or a reference that belongs to someone else is released.
template <class T>
using Owned = std::unique_ptr<T, CBarReleaser>;

// Copies the text, so the result outlives a temporary CString and the expectations compare and
// print contents rather than pointers.
std::string Str(const CString& str)
{
    return (LPCTSTR)str;
}

CXTPControl* AddButton(CXTPCommandBar* pBar, int nId, LPCTSTR lpszCaption)
{
    CXTPControl* pControl = pBar->GetControls()->Add(new CXTPControlButton, nId);
    pControl->SetCaption(lpszCaption);
    return pControl;
}

// The cast is unchecked, so the type must be one for which AddNew makes a CXTPControlPopup. The
// tests fill the bar of such a popup at once, while popups made with new get theirs through
// SetCommandBar.
CXTPControlPopup* AddPopup(CXTPCommandBar* pBar, int nId, LPCTSTR lpszCaption, XTPControlType type = xtpControlPopup)
{
    auto* pPopup = static_cast<CXTPControlPopup*>(pBar->GetControls()->AddNew(type, nId));
    pPopup->SetCaption(lpszCaption);
    return pPopup;
}

// Every key Compare leaves out, compared one by one, and the popups' bars below.
void ExpectSameControls(CXTPControls* pExpected, CXTPControls* pActual, int nDepth = 0);

// Fatal assertions end only this function, not the test: after a mismatch here the caller goes on
// with its next control.
void ExpectSamePopupBar(CXTPCommandBar* pExpectedBar, CXTPCommandBar* pActualBar, int nDepth)
{
    ASSERT_EQ(pExpectedBar == nullptr, pActualBar == nullptr);
    if (!pExpectedBar)
        return;
    EXPECT_EQ(pExpectedBar->GetBarID(), pActualBar->GetBarID());
    EXPECT_EQ(pExpectedBar->GetType(), pActualBar->GetType());
    EXPECT_EQ(pExpectedBar->GetShowGripper(), pActualBar->GetShowGripper());
    // The cast gives null for a bar of another class, so the assertion below fails when only one
    // side is a popup bar, before either pointer is used.
    auto* pExpected = DYNAMIC_DOWNCAST(CXTPPopupBar, pExpectedBar);
    auto* pActual = DYNAMIC_DOWNCAST(CXTPPopupBar, pActualBar);
    ASSERT_EQ(pExpected == nullptr, pActual == nullptr);
    if (pExpected)
    {
        // The cast accepts derived classes as well, so the exact class is compared separately.
        EXPECT_EQ(pExpected->GetRuntimeClass(), pActual->GetRuntimeClass());
        EXPECT_EQ(pExpected->IsTearOffPopup(), pActual->IsTearOffPopup());
        EXPECT_EQ(Str(pExpected->GetTearOffCaption()), Str(pActual->GetTearOffCaption()));
        EXPECT_EQ(pExpected->GetTearOffID(), pActual->GetTearOffID());
        EXPECT_EQ(pExpected->GetTearOffWidth(), pActual->GetTearOffWidth());
        EXPECT_EQ(pExpected->GetBorders(), pActual->GetBorders());
        EXPECT_EQ(pExpected->GetShowShadow(), pActual->GetShowShadow());
        EXPECT_EQ(pExpected->IsDoubleGripper(), pActual->IsDoubleGripper());
        EXPECT_EQ(pExpected->IsContextMenu(), pActual->IsContextMenu());
    }
    ExpectSameControls(pExpectedBar->GetControls(), pActualBar->GetControls(), nDepth + 1);
}

// Equal counts, with each expected id found, leave no room for an extra id in the loaded map, so
// one pass in one direction is enough. The order of the entries does not matter.
void ExpectSameDocTemplates(CXTPControl::CDocTemplateMap& expected, CXTPControl::CDocTemplateMap& actual)
{
    ASSERT_EQ(expected.GetCount(), actual.GetCount());
    XTPForEachAssoc(expected,
                    [&](UINT nId, BOOL bValue)
                    {
                        // Starts as the opposite value: Lookup leaves it alone when the id is
                        // missing, so a stale value cannot pass for a match.
                        BOOL bActual = !bValue;
                        EXPECT_TRUE(actual.Lookup(nId, bActual)) << nId;
                        EXPECT_EQ(bValue, bActual) << nId;
                    });
}

void ExpectSameControls(CXTPControls* pExpected, CXTPControls* pActual, int nDepth)
{
    // Each step into a popup's bar adds one to the depth. The deepest bar compared in this file,
    // "Recent" inside "File", is at depth 2; without the limit a cycle of bars would recurse until
    // the stack ran out.
    ASSERT_LT(nDepth, 8) << "a cycle of bars";
    EXPECT_TRUE(pExpected->Compare(pActual));
    // Index into the loaded controls. It moves on only for controls that are stored, so it falls
    // behind i after a temporary one.
    int j = 0;
    for (int i = 0; i < pExpected->GetCount(); ++i)
    {
        CXTPControl* e = pExpected->GetAt(i);
        if (e->IsTemporary())
            continue;
        CXTPControl* a = pActual->GetAt(j++);
        ASSERT_NE(nullptr, a);
        SCOPED_TRACE(Str(e->GetCaption()));
        EXPECT_EQ(e->GetRuntimeClass(), a->GetRuntimeClass());
        EXPECT_EQ(e->GetTag(), a->GetTag());
        EXPECT_EQ(e->GetHideFlags(), a->GetHideFlags());
        EXPECT_EQ(e->GetIconSize(), a->GetIconSize());
        EXPECT_EQ(e->GetHeight(), a->GetHeight());
        EXPECT_EQ(e->GetExecuteOnPressInterval(), a->GetExecuteOnPressInterval());
        EXPECT_EQ(e->GetCloseSubMenuOnClick(), a->GetCloseSubMenuOnClick());
        EXPECT_EQ(e->GetHelpId(), a->GetHelpId());
        EXPECT_EQ(e->GetItemDefault(), a->GetItemDefault());
        EXPECT_EQ(Str(e->GetKeyboardTip()), Str(a->GetKeyboardTip()));
        EXPECT_EQ(Str(e->GetShortcutText()), Str(a->GetShortcutText()));
        EXPECT_EQ(Str(e->GetCategory()), Str(a->GetCategory()));
        EXPECT_EQ(e->GetCustomIconId(), a->GetCustomIconId());
        ExpectSameDocTemplates(e->GetDocTemplatesAssigned(), a->GetDocTemplatesAssigned());
        ExpectSameDocTemplates(e->GetDocTemplatesExcluded(), a->GetDocTemplatesExcluded());
        ExpectSamePopupBar(e->GetCommandBar(), a->GetCommandBar(), nDepth);
    }
    // After the loop j is the number of controls that should have been stored, so this catches
    // extra ones on the loaded side.
    EXPECT_EQ(j, pActual->GetCount());
}

CXTPCommandBar* FindInList(CXTPCommandBarList& list, UINT nBarID)
{
    return list.FindBar(nBarID);
}

// ---- round trip ----

TEST_F(LayoutModel, ARoundTripKeepsEveryControlKindPopupLevelTemplateSetIconAndOriginal)
{
    CTestCommandBars source;
    // The source gets image icons of its own, kept apart from the target, because the last check
    // expects the target's manager to have no icon set 70000.
    Owned<CXTPImageManager> pImages(new CXTPImageManager);
    source.SetImageManager(pImages.get());
    Owned<CXTPToolBar> pBar(NewToolBar("Standard", 100));
    source.Append(pBar.get());
    pBar->SetIconSize(CSize(24, 24));
    pBar->SetButtonSize(CSize(30, 30));
    pBar->SetDefaultButtonStyle(xtpButtonIconAndCaption);
    pBar->SetCloseable(FALSE);

    CXTPControl* pButton = AddButton(pBar.get(), 10, "Open");
    pButton->SetTag(77);
    pButton->SetHideFlags(xtpHideGeneric);
    pButton->SetIconSize(CSize(20, 20));
    pButton->SetHeight(30);
    pButton->SetExecuteOnPressInterval(120);
    pButton->SetCloseSubMenuOnClick(FALSE);
    pButton->SetHelpId(5000);
    pButton->SetItemDefault(TRUE);
    pButton->SetKeyboardTip("O");
    pButton->SetShortcutTextAuto("Ctrl+O");
    pButton->SetCategory("File");
    pButton->SetCustomStyle(xtpButtonIcon);
    pButton->GetDocTemplatesAssigned().SetAt(129, TRUE);
    pButton->GetDocTemplatesAssigned().SetAt(2, TRUE);
    // Stored with FALSE, unlike the two ids above, so the load has to bring back the value and not
    // just the presence of the id.
    pButton->GetDocTemplatesExcluded().SetAt(130, FALSE);
    pButton->SetCustomIconId(70000);
    AddSolidIcon(70000, RGB(10, 20, 30), pImages.get());

    // A temporary control: neither counted nor stored.
    pBar->GetControls()->Add(new CXTPControlButton, 11, nullptr, -1, TRUE)->SetCaption("Temporary");

    CXTPControlPopup* pFile = AddPopup(pBar.get(), 20, "File");
    auto* pFileBar = static_cast<CXTPPopupBar*>(pFile->GetCommandBar());
    pFileBar->SetTearOffPopup("File", 900, 220);
    pFileBar->SetBorders(CRect(1, 1, 1, 1));
    pFileBar->SetShowShadow(FALSE);
    pFileBar->SetDoubleGripper(TRUE);
    pFileBar->SetContextMenu(TRUE);
    AddButton(pFileBar, 21, "New");
    // A second level: this bar is reached only through the "File" popup's bar, so storing it
    // depends on the collecting going down into sub-bars.
    CXTPControlPopup* pRecent = AddPopup(pFileBar, 22, "Recent");
    AddButton(pRecent->GetCommandBar(), 23, "One");
    // A second control sharing the first popup's bar: stored once, resolved by id for both.
    auto* pSplit = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(new CXTPControlPopup, 24));
    pSplit->SetType(xtpControlSplitButtonPopup);
    pSplit->SetCommandBar(pFileBar);
    pSplit->SetCaption("Split");

    // A button popup whose bar is a popup tool bar.
    auto* pColors = static_cast<CXTPControlPopup*>(pBar->GetControls()->Add(new CXTPControlPopup, 25));
    pColors->SetType(xtpControlButtonPopup);
    pColors->SetCaption("Colors");
    Owned<CXTPPopupToolBar> pColorBar(new CXTPPopupToolBar);
    AddButton(pColorBar.get(), 26, "Red");
    pColors->SetCommandBar(pColorBar.get());

    // The originals as first made, then a change the user made.
    pBar->GetControls()->CreateOriginalControls();
    // Added after the originals were copied, so the live list has one stored control more than the
    // originals, and a load that mixed up the two lists would fail below.
    AddButton(pBar.get(), 30, "Added")->SetBeginGroup(TRUE);

    const Bytes bytes = source.Save();

    // Declared before the list and therefore destroyed after it: the loaded bars hold this
    // object's address.
    CTestCommandBars target;
    CXTPCommandBarList list;
    CXTPImageManager icons;
    int nCause = -1;
    ASSERT_TRUE(target.Read(bytes, list, &nCause, &icons)) << nCause;
    auto* pLoaded = DYNAMIC_DOWNCAST(CXTPToolBar, FindInList(list, 100));
    ASSERT_NE(nullptr, pLoaded);
    EXPECT_EQ(CSize(24, 24), pLoaded->GetIconSize());
    EXPECT_EQ(CSize(30, 30), pLoaded->GetButtonSize());
    EXPECT_EQ(xtpButtonIconAndCaption, pLoaded->GetDefaultButtonStyle());
    EXPECT_FALSE(pLoaded->IsCloseable());
    EXPECT_EQ(&target, pLoaded->GetCommandBars());

    ExpectSameControls(pBar->GetControls(), pLoaded->GetControls());
    ASSERT_NE(nullptr, pLoaded->GetControls()->GetOriginalControls());
    ExpectSameControls(pBar->GetControls()->GetOriginalControls(), pLoaded->GetControls()->GetOriginalControls());
    // "Open", "File", "Split", "Colors" and "Added"; the temporary button is gone.
    EXPECT_EQ(5, pLoaded->GetControlCount());

    // The shared popup bar came back once, for both controls.
    CXTPCommandBar* pLoadedFile = pLoaded->GetControl(1)->GetCommandBar();
    ASSERT_NE(nullptr, pLoadedFile);
    EXPECT_EQ(pLoadedFile, pLoaded->GetControl(2)->GetCommandBar());
    EXPECT_EQ(xtpControlSplitButtonPopup, pLoaded->GetControl(2)->GetType());
    // The tool bar, the shared popup with its sub-popup and the popup tool bar; the originals copied
    // the popup for each of the two controls, each with its sub-popup, and the popup tool bar.
    EXPECT_EQ(9, list.GetCount());

    // The custom icon went to the icons given, not to the image manager in use.
    EXPECT_NE(nullptr, icons.GetImage(70000, 16));
    EXPECT_EQ(nullptr, target.GetImageManager()->GetIconSet(70000));
}

// ---- collecting ----

TEST_F(LayoutModel, CollectingGivesPopupBarsTheNextIdsWhileToolBarsKeepTheirs)
{
    Owned<CXTPToolBar> pToolBar(NewToolBar("Zero", 0));
    CXTPControlPopup* pA = AddPopup(pToolBar.get(), 1, "A"); // bar id 0: collected id
    CXTPControlPopup* pB = AddPopup(pToolBar.get(), 2, "B"); // a collected id of an older store
    CXTPControlPopup* pC = AddPopup(pToolBar.get(), 3, "C"); // an id of the program's own
    // Within the range of collected ids, so it is not kept as the program's own: the count of ids
    // used below shows that this bar gets a new one.
    pB->GetCommandBar()->SetBarID(XTP_COMMANDBARS_FIRST_COLLECTED_ID + 40);
    pC->GetCommandBar()->SetBarID(500);
    // Reached twice: collected once.
    AddPopup(pA->GetCommandBar(), 4, "Shared")->SetCommandBar(pC->GetCommandBar());
    pToolBar->GetControls()->CreateOriginalControls();
    // A temporary popup adds nothing.
    auto* pTemp =
        static_cast<CXTPControlPopup*>(pToolBar->GetControls()->AddNew(xtpControlPopup, 5, nullptr, -1, TRUE));

    // The second pass starts with A and B still holding the ids of the first. They are numbered
    // again from the start of the range, or fewer than four ids would be used up.
    for (BOOL bOriginals : {FALSE, TRUE})
    {
        SCOPED_TRACE(bOriginals);
        XTP_COMMANDBARS_PROPEXCHANGE_PARAM param;
        param.bSaveOriginalControls = bOriginals;
        CXTPCommandBarList list;
        // Passed by reference: collecting takes ids from it and leaves it at the next free one.
        UINT nNextID = XTP_COMMANDBARS_FIRST_COLLECTED_ID;
        pToolBar->CollectCommandBars(nNextID, list, &param);
        EXPECT_EQ(0u, pToolBar->GetBarID());
        EXPECT_TRUE(list.Contains(pA->GetCommandBar()));
        EXPECT_GE(pA->GetCommandBar()->GetBarID(), XTP_COMMANDBARS_FIRST_COLLECTED_ID);
        EXPECT_GE(pB->GetCommandBar()->GetBarID(), XTP_COMMANDBARS_FIRST_COLLECTED_ID);
        EXPECT_NE(pA->GetCommandBar()->GetBarID(), pB->GetCommandBar()->GetBarID());
        EXPECT_EQ(500u, pC->GetCommandBar()->GetBarID());
        EXPECT_FALSE(list.Contains(pTemp->GetCommandBar()));
        // The originals hold copies of A (with its own copy of the shared bar), B and C; the copies of
        // A and B take collected ids, those of C keep 500.
        EXPECT_EQ(bOriginals ? 8 : 4, list.GetCount());
        // Only A and B use up ids, and their copies two more. The tool bar keeps 0 and C keeps
        // 500, in the copies too.
        EXPECT_EQ(bOriginals ? 4u : 2u, nNextID - XTP_COMMANDBARS_FIRST_COLLECTED_ID);
    }
}

// ---- resolving ----

// A popup bar of that id whose one popup names nTarget.
void PopupBarNaming(CStream& s, LONG nBarID, LONG nTarget, bool bFirst)
{
    // An MFC archive numbers classes and objects in one sequence from 1. The first bar's class is
    // 1 and the bar itself 2, so later bars refer to class 1. bFirst must therefore be true for
    // the first bar of a stream and for no other.
    if (bFirst)
        s.NewClass("CXTPPopupBar", 33);
    else
        s.ClassRef(1);
    // The values carry no names: each must stand in the order and width in which the bar reads it,
    // since one left out shifts all that follow.
    s.Long(xtpBarTypePopup).Long(xtpBarPopup).Long(nBarID).Long(0).Long(0).Str("").Bool(TRUE).Long(0);
    s.Size(0, 0).Size(0, 0).Long(2).Bool(FALSE).Long(0);
    s.Long(1);
    // The popup's class follows the first bar in the sequence and so has number 3, which later
    // bars refer to.
    if (bFirst)
        s.NewClass("CXTPControlPopup", 33);
    else
        s.ClassRef(3);
    s.Long(xtpControlPopup).Long(nBarID).Long(0).Bool(FALSE).Long(0).Long(0).Long(0);
    s.Str("P").Str("").Str("").Str("").Str("").Long(0).Str("").Str("").Word(0).Word(0);
    s.Bool(FALSE).Bool(TRUE).Long(-1).Long(0).Long(0).Long(0).Long(0).Long(0).Str("").Str("").Size(0, 0);
    // Only the id is written, so a popup can name a bar that comes later in the stream, or its
    // own. 0 names none.
    s.Long(nTarget);
    s.Bool(FALSE).Bool(FALSE);
    s.Bool(FALSE).Str("").Long(0).Long(0).Rect(2, 4, 2, 4).Bool(TRUE).Bool(FALSE).Bool(FALSE);
}

// One stream of popup bars, and the links expected once it is loaded.
struct ResolveCase
{
    const char* name;
    std::vector<std::pair<LONG, LONG>> bars;  // id, the id its popup names
    std::vector<std::pair<LONG, LONG>> links; // id, the id of the sub-bar it ends with (0: none)
};

TEST_F(LayoutModel, PopupsResolveByIdAndNeverCloseACycle)
{
    // The load succeeds in every row; only the link that would close a cycle is dropped. With 10
    // naming 20, 20 naming 30 and 30 naming 10, the first two links stand, and the third would
    // lead from 30 back to itself by way of 10 and 20, so 30 ends without a sub-bar.
    const ResolveCase cases[] = {
        {"resolved", {{10, 20}, {20, 0}}, {{10, 20}, {20, 0}}},
        {"unknown id", {{10, 99}}, {{10, 0}}},
        {"its own bar", {{10, 10}}, {{10, 0}}},
        {"two naming each other", {{10, 20}, {20, 10}}, {{10, 20}, {20, 0}}},
        {"a longer cycle", {{10, 20}, {20, 30}, {30, 10}}, {{10, 20}, {20, 30}, {30, 0}}},
    };
    for (const ResolveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStream s;
        s.Header(33).Long((LONG)c.bars.size());
        bool bFirst = true;
        for (auto [nId, nTarget] : c.bars)
        {
            PopupBarNaming(s, nId, nTarget, bFirst);
            bFirst = false;
        }
        CTestCommandBars commandBars;
        CXTPCommandBarList list;
        int nCause = -1;
        ASSERT_TRUE(commandBars.Read(s.bytes, list, &nCause)) << nCause;
        for (auto [nId, nLinked] : c.links)
        {
            CXTPCommandBar* pBar = list.FindBar((UINT)nId);
            ASSERT_NE(nullptr, pBar);
            auto* pPopup = static_cast<CXTPControlPopup*>(pBar->GetControl(0));
            // The id waiting to be resolved is cleared even where no bar was linked, as for the
            // unknown id 99.
            EXPECT_EQ(0u, pPopup->GetPendingBarID());
            CXTPCommandBar* pSub = pPopup->GetCommandBar();
            EXPECT_EQ(nLinked ? list.FindBar((UINT)nLinked) : nullptr, pSub) << nId;
            // The walks that a cycle would trap end.
            EXPECT_EQ(nullptr, pBar->GetControls()->FindControl(xtpControlButton, -1, FALSE, TRUE));
            EXPECT_TRUE(pBar->GetControls()->Compare(pBar->GetControls()));
            // Making the copy is the check: a deep copy of a cycle would not end.
            Owned<CXTPCommandBar> pClone(pBar->Clone(TRUE));
            // A popup with a sub-bar counts as its own ancestor, and one left without a bar does
            // not, such as that of bar 30 in the longer cycle.
            EXPECT_EQ(pSub != nullptr, pPopup->IsAncestorOf(pPopup));
        }
    }
}

TEST_F(LayoutModel, SubBarsNestedBeyondTheLimitRefuseTheLayout)
{
    // The longest chain that is accepted and the shortest that is refused.
    for (int nBars : {XTP_COMMANDBARS_MAX_NESTING + 1, XTP_COMMANDBARS_MAX_NESTING + 2})
    {
        SCOPED_TRACE(nBars);
        CStream s;
        s.Header(33).Long(nBars);
        // Bar 100 names 101, 101 names 102 and so on, and the last names none. There is no cycle
        // in the chain, so the refusal comes from the depth alone; unlike a cycle, it fails the
        // whole load.
        for (int i = 0; i < nBars; ++i)
            PopupBarNaming(s, 100 + i, i + 1 < nBars ? 101 + i : 0, i == 0);
        CTestCommandBars commandBars;
        CXTPCommandBarList list;
        int nCause = -1;
        // A chain of n bars nests n - 1 deep.
        EXPECT_EQ(nBars - 1 <= XTP_COMMANDBARS_MAX_NESTING, commandBars.Read(s.bytes, list, &nCause));
    }
}

// ---- without a parameter record ----

TEST_F(LayoutModel, AnExchangeWithoutParameterRecordHasNoManagerAndStoresNoOriginals)
{
    CTestCommandBars commandBars;
    // Has the same id as the button below, so whether the loaded button is bound to it shows
    // whether the load knew the manager.
    commandBars.CreateAction(40);
    Owned<CXTPToolBar> pBar(NewToolBar("Std", 7));
    commandBars.Append(pBar.get());
    AddButton(pBar.get(), 40, "Own")->SetCustomIconId(70001);
    AddSolidIcon(70001, RGB(1, 2, 3), commandBars.GetImageManager());
    pBar->GetControls()->CreateOriginalControls();

    // The bar belongs to a manager and has originals at this point; what is missing on loading is
    // due to the null record alone.
    const Bytes bytes = StoreWith([&](CXTPPropExchange* pPX) { pBar->DoPropExchange(pPX); }, nullptr);
    Owned<CXTPToolBar> pLoaded(new CXTPToolBar);
    EXPECT_EQ(CArchiveException::none,
              LoadWith(
                  bytes, [&](CXTPPropExchange* pPX) { pLoaded->DoPropExchange(pPX); }, nullptr));
    EXPECT_EQ(nullptr, pLoaded->GetCommandBars());
    EXPECT_EQ(nullptr, pLoaded->GetControls()->GetOriginalControls());
    ASSERT_EQ(1, pLoaded->GetControlCount());
    EXPECT_EQ(nullptr, pLoaded->GetControl(0)->GetAction());
    EXPECT_EQ(40, pLoaded->GetControl(0)->GetID());
    EXPECT_EQ("Own", Str(pLoaded->GetControl(0)->GetCaption()));

    // With the record the same bar binds to the action and stores its originals.
    XTP_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.pCommandBars = &commandBars;
    const Bytes withRecord = StoreWith([&](CXTPPropExchange* pPX) { pBar->DoPropExchange(pPX); }, &param);
    Owned<CXTPToolBar> pBound(new CXTPToolBar);
    EXPECT_EQ(CArchiveException::none,
              LoadWith(
                  withRecord, [&](CXTPPropExchange* pPX) { pBound->DoPropExchange(pPX); }, &param));
    EXPECT_EQ(&commandBars, pBound->GetCommandBars());
    EXPECT_NE(nullptr, pBound->GetControls()->GetOriginalControls());
    EXPECT_EQ(commandBars.FindAction(40), pBound->GetControl(0)->GetAction());
}

// ---- what a tool bar stores and takes ----

// A tool bar with buttons of the ids, and original controls of the other ids (none: no originals).
CXTPToolBar* BarOf(std::vector<int> controls, const std::vector<int>* pOriginals)
{
    CXTPToolBar* pBar = NewToolBar("Std", 1);
    if (pOriginals)
    {
        // The originals are a copy of the controls present at that moment, so they are added
        // first, copied and then removed. For controls {1, 3} and originals {1, 2} the bar holds 1
        // and 2 for a while, then ends with 1 and 3.
        for (int nId : *pOriginals)
            AddButton(pBar, nId, "b");
        pBar->GetControls()->CreateOriginalControls();
        pBar->GetControls()->RemoveAll();
    }
    for (int nId : controls)
        AddButton(pBar, nId, "b");
    return pBar;
}

// Takes null, which is what a bar without originals returns, and gives an empty list for it.
std::vector<int> IdsOf(CXTPControls* pControls)
{
    std::vector<int> ids;
    for (int i = 0; pControls && i < pControls->GetCount(); ++i)
        ids.push_back(pControls->GetAt(i)->GetID());
    return ids;
}

TEST_F(LayoutModel, ABarIsWorthStoringWhenCustomisableAndChangedOrWithoutOriginals)
{
    // The cases hold its address, so it must outlive them.
    const std::vector<int> same = {1, 2};
    // Without originals there is nothing to compare with, so the bar is stored. With them it is
    // stored only when its controls differ, and a bar that can't be customised is left out even
    // then.
    const struct
    {
        const char* name;
        std::vector<int> controls;
        const std::vector<int>* pOriginals;
        BOOL bCustomizable;
        BOOL bExpected;
    } cases[] = {
        {"no originals", {1, 2}, nullptr, TRUE, TRUE},
        {"unchanged", {1, 2}, &same, TRUE, FALSE},
        {"changed", {1}, &same, TRUE, TRUE},
        {"not customisable", {1}, &same, FALSE, FALSE},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Owned<CXTPToolBar> pBar(BarOf(c.controls, c.pOriginals));
        pBar->SetCustomizable(c.bCustomizable);
        EXPECT_EQ(c.bExpected, pBar->ShouldSerializeBar());
    }
}

// The program's bar has changed when the originals stored with the saved bar differ from its own.
// A saved bar whose controls equal its own originals was never customised, so the program's bar
// stays without a question. Otherwise the user is asked, unless the call is silent, which is the
// one case that returns FALSE.
TEST_F(LayoutModel, ApplyingAStoredBarCopiesItUnlessTheProgramsBarChangedSince)
{
    const std::vector<int> programOriginals = {1, 2};
    const std::vector<int> oldOriginals = {1};
    const std::vector<int> customisedOld = {1, 3};
    // Yes keeps the program's new bar and No brings back the stored controls. Taking {1, 3} by
    // answering No still leaves the originals at {1, 2}: they stay the program's in each row.
    const struct
    {
        const char* name;
        std::vector<int> saved;
        const std::vector<int>* pSavedOriginals;
        BOOL bSilent;
        int nAnswer; // 0: no question expected
        BOOL bResult;
        std::vector<int> controls;
        std::vector<int> originals;
    } cases[] = {
        {"same originals", {1, 3}, &programOriginals, FALSE, 0, TRUE, {1, 3}, {1, 2}},
        {"no stored originals", {1, 3}, nullptr, FALSE, 0, TRUE, {1, 3}, {1, 2}},
        {"changed, silent", {1, 3}, &oldOriginals, TRUE, 0, FALSE, {1, 2}, {1, 2}},
        {"changed, never customised", {1}, &oldOriginals, FALSE, 0, TRUE, {1, 2}, {1, 2}},
        {"changed, take the new bar", customisedOld, &oldOriginals, FALSE, IDYES, TRUE, {1, 2}, {1, 2}},
        {"changed, keep the customised bar", customisedOld, &oldOriginals, FALSE, IDNO, TRUE, {1, 3}, {1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The records add up over the cases, and the count below is for one case.
        plat::interaction::ClearRecords();
        // Must be queued before the bar is applied, as the message box is answered during that
        // call.
        if (c.nAnswer)
            plat::interaction::PushMessageBoxAnswer(c.nAnswer);
        Owned<CXTPToolBar> pBar(BarOf({1, 2}, &programOriginals));
        Owned<CXTPToolBar> pSaved(BarOf(c.saved, c.pSavedOriginals));
        // Both bars are made as "Std" and only the program's is renamed, so the text checked below
        // shows whose title the question uses.
        pBar->SetTitle("Standard");
        EXPECT_EQ(c.bResult, pBar->ApplySavedBar(pSaved.get(), c.bSilent));
        EXPECT_EQ(c.controls, IdsOf(pBar->GetControls()));
        EXPECT_EQ(c.originals, IdsOf(pBar->GetControls()->GetOriginalControls()));

        const auto records = plat::interaction::Records();
        // Fatal on a mismatch, because the first record is read next.
        ASSERT_EQ(c.nAnswer ? 1u : 0u, records.size());
        if (c.nAnswer)
        {
            EXPECT_EQ("Due to a software update the toolbar 'Standard' has changed. Would you like to reset your "
                      "customized toolbar and load the new one?",
                      records[0].text);
            // Other flags of the message box are masked out and not checked.
            EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), records[0].flags & (MB_YESNO | MB_ICONQUESTION));
        }
    }
}

} // namespace
