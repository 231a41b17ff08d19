// The quick access toolbar's customisation: which controls may join it, the context menus of the
// ribbon's controls (their entries for the control and the ribbon's state, the command list, the
// manager's menu while the toolbar is hidden), the commands of their entries, the more popup, and
// how the menus are tracked and reached with the right button.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "platform/win/UserTesting.h"
#include "tests/support/toolkit/ImageSetTestSupport.h"
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/lists/XTPControlToolbars.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/XTPResource.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessCommand.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

// Layout mode handed to CalcToolBarLayout by Relayout. The tests read rectangles, visibility and
// wrap flags straight after such a pass, so it has to apply its result and not merely measure.
constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT;
// A message the site answers while a menu tracks (posted before the menu opens).
constexpr UINT kDuringTracking = WM_APP + 54;

// Bars are reference counted through CCmdTarget, so a smart pointer gives one reference back
// instead of deleting. Each MenuPtr or GroupPopupPtr stands for exactly one reference, and another
// holder can keep the bar alive after it.
struct Releaser
{
    void operator()(CCmdTarget* p) const { p->InternalRelease(); }
};
using MenuPtr = std::unique_ptr<CXTPPopupBar, Releaser>;
using GroupPopupPtr = std::unique_ptr<CXTPRibbonGroupPopupToolBar, Releaser>;

// Gives each test a ribbon with one tab, one group with id 10 and two buttons, 100 and 101, and
// listens to the frame as the site. Whatever menu the ribbon builds passes through OnSiteMessage,
// which keeps the last one in m_pBuilt. A test can therefore look at a menu even when the ribbon
// itself created, tracked and released it.
class RibbonQuickAccess : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        m_pHome = AddTab(m_pRibbon, _T("Home"));
        m_pClipboard = AddGroup(m_pHome, _T("Clipboard"), 10);
        m_pPaste = AddButton(m_pClipboard, 100, _T("Paste"));
        m_pCut = AddButton(m_pClipboard, 101, _T("Cut"));
        m_pHome->Select();
        Relayout();
        // The hook captures the fixture, so it must not outlive it; TearDown takes it off. It is
        // set last, so nothing sent while the ribbon was being set up gets into the log.
        m_pHost->Frame()->m_onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
        { return OnSiteMessage(message, wParam, lParam, pResult); };
    }
    void TearDown() override
    {
        // The hook goes first, because messages arriving during the rest of the teardown would
        // otherwise still write to the fixture's members.
        m_pHost->Frame()->m_onMessage = nullptr;
        // The fixture's reference to the last menu is dropped before the base class takes its own
        // objects down, not later with the members' destructors.
        m_pBuilt.reset();
        RibbonTest::TearDown();
    }

    // Stands in for the application's frame. TRUE means answered, with the answer in pResult;
    // FALSE lets the message go on to the frame's normal handling.
    BOOL OnSiteMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        switch (message)
        {
        // Announces a finished menu before it is shown: wParam is the bar it was made for, lParam
        // the popup bar.
        case WM_XTP_TOOLBARCONTEXTMENU:
        {
            m_wpBuiltFor = wParam;
            auto* pPopupBar = reinterpret_cast<CXTPPopupBar*>(lParam);
            // The site takes a reference of its own, so the menu can be examined after the ribbon
            // has let go of it. It is taken before the reset, which releases the menu held so far;
            // were the same bar announced twice, the other order could destroy it.
            pPopupBar->InternalAddRef();
            m_pBuilt.reset(pPopupBar);
            // Leaves a menu that has entries but none visible, the state in which the ribbon
            // should not open it at all.
            if (m_bHideEverything)
            {
                for (int i = 0; i < pPopupBar->GetControlCount(); ++i)
                    pPopupBar->GetControl(i)->SetVisible(FALSE);
            }
            *pResult = 0;
            return TRUE;
        }
        // The notification and the command are logged under different words, so a test can check
        // both their order and that neither came. Answering 0 here does not hold the command back:
        // the customise entry logs "notify 9607" and then "command 9607".
        case WM_XTP_COMMAND:
            m_log.push_back("notify " + std::to_string(wParam));
            *pResult = 0;
            return TRUE;
        case WM_COMMAND:
            m_log.push_back("command " + std::to_string(LOWORD(wParam)));
            return FALSE;
        // Runs inside the menu's own message loop, the only moment at which the lock state during
        // tracking can be seen. The ESCAPE it then sends closes the menu; without it
        // ShowContextMenu would not return and the test would hang.
        case kDuringTracking:
            m_bLockedWhileTracking = XTPMouseManager()->IsMouseLocked();
            plat::input::Key(VK_ESCAPE);
            *pResult = 0;
            return TRUE;
        default:
            return FALSE;
        }
    }

    // The default width matters to the more popup test: at 400, 12 of its 15 controls of width 22
    // fit and three are left over. Another default would change the ids expected there.
    void Relayout(int nLength = 400) { m_pRibbon->CalcToolBarLayout(nLength, kCommit); }
    // Builds the menu without showing it and takes over the reference that CreateContextMenu
    // returns. The result is null when no menu could be made, so tests assert it before use.
    MenuPtr Menu(CXTPControl* pControl) { return MenuPtr(m_pRibbon->CreateContextMenu(pControl)); }
    // Finds hidden entries as well, which lets a test tell an entry that is present but not shown
    // from one that is missing.
    static CXTPControl* Entry(CXTPPopupBar* pMenu, int nId) { return pMenu->GetControls()->FindControlById(nId); }
    CXTPRibbonQuickAccessControls* QuickAccess() const { return m_pRibbon->GetQuickAccessControls(); }
    // Index -1 appends, and the return value is the copy on the toolbar, not the control passed
    // in.
    CXTPControl* AddToToolbar(CXTPControl* pControl) { return QuickAccess()->AddClone(pControl, -1, TRUE); }
    // Right button up at a client point of the ribbon, a menu closed by ESCAPE waiting for it.
    void RightClick(CPoint point)
    {
        // The key has to be queued before the message is sent, because SendMessage does not come
        // back until the menu has closed. Use this only where a menu is expected; otherwise the
        // ESCAPE stays in the queue for a later menu.
        plat::input::Key(VK_ESCAPE);
        ::SendMessage(m_pRibbon->GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }

    // The control drawn alone, the colour at its centre.
    static COLORREF CentreColour(CXTPControl* pControl)
    {
        // The bitmap is 500 by 100, and the control is drawn at its own ribbon coordinates, so its
        // rectangle must lie within that area.
        tktest::MemoryDC dc(500, 100);
        ::SetViewportOrgEx(dc.hdc(), 0, 10, nullptr);
        // The shifted origin puts everything ten pixels lower, so parts drawn up to ten pixels
        // above the ribbon's top still land in the bitmap. The origin is put back before reading,
        // hence the + 10 below: a centre at y 11 is read from row 21.
        pControl->Draw(dc.dc());
        ::SetViewportOrgEx(dc.hdc(), 0, 0, nullptr);
        const CPoint centre = pControl->GetRect().CenterPoint();
        return dc.Pixel(centre.x, centre.y + 10);
    }

    CXTPRibbonTab* m_pHome = nullptr;
    CXTPRibbonGroup* m_pClipboard = nullptr;
    CXTPControl* m_pPaste = nullptr;
    CXTPControl* m_pCut = nullptr;
    // The last menu the site was told of, and for which bar.
    MenuPtr m_pBuilt;
    // Holds a bar's address as it came in the message; the tests compare it with the ribbon's.
    WPARAM m_wpBuiltFor = 0;
    BOOL m_bHideEverything = FALSE;
    // Has three states: -1 means that no menu loop has answered yet. As -1 counts as true,
    // EXPECT_FALSE also fails when the message was never handled.
    BOOL m_bLockedWhileTracking = -1;
    std::vector<std::string> m_log;
};

// Runs IsAllowQuickAccessControl over a table. Each row's setup brings about its situation and
// returns the control to ask about, and the loop empties the toolbar and forbids duplicates before
// each row.
TEST_F(RibbonQuickAccess, OneRuleTellsWhetherAControlMayJoinTheToolbar)
{
    // The group's popup holds controls of its own with the same ids, so its 100 is a different
    // object from m_pPaste. The assertions below make sure that it is found and that its parent is
    // not the ribbon, otherwise the popup row would test nothing new.
    GroupPopupPtr pPopup(new CXTPRibbonGroupPopupToolBar(m_pClipboard));
    CXTPControl* pPopupPaste = pPopup->GetControls()->FindControlById(100);
    ASSERT_NE(pPopupPaste, nullptr);
    ASSERT_NE(pPopupPaste->GetParent(), m_pRibbon);
    CXTPRibbonGroup* pNoId = AddGroup(m_pHome, _T("No id"), 0);

    struct Case
    {
        const char* name;
        // A function rather than a ready pointer, because the changes must happen after the loop's
        // reset, and just before the question is asked.
        std::function<CXTPControl*()> setup;
        BOOL bAllowed;
    };
    const Case cases[] = {
        {"none", [] { return (CXTPControl*)nullptr; }, FALSE},
        {"a group control", [&] { return m_pPaste; }, TRUE},
        {"fixed",
         [&]
         {
             // The loop does not take this flag off again, so m_pCut stays fixed for the rows
             // after this one; they use other controls.
             m_pCut->SetFlags(m_pCut->GetFlags() | xtpFlagNoMovable);
             return m_pCut;
         },
         FALSE},
        {"a group's popup button with an id",
         [&]
         {
             m_pClipboard->GetControlGroupPopup()->SetID(10);
             return (CXTPControl*)m_pClipboard->GetControlGroupPopup();
         },
         TRUE},
        {"a group's popup button without one", [&] { return (CXTPControl*)pNoId->GetControlGroupPopup(); }, FALSE},
        {"already on the toolbar",
         [&]
         {
             AddToToolbar(m_pPaste);
             return m_pPaste;
         },
         FALSE},
        // The toolbar's copies belong to the ribbon; the popup's control is the same command.
        {"already on the toolbar, asked from a group popup",
         [&]
         {
             AddToToolbar(m_pPaste);
             return pPopupPaste;
         },
         FALSE},
        {"already there, but hidden for want of room",
         [&]
         {
             // A control pushed off by the layout is still on the toolbar, so being out of sight
             // does not make room for a second copy.
             AddToToolbar(m_pPaste)->SetHideFlags(xtpHideWrap);
             return m_pPaste;
         },
         FALSE},
        {"already there, duplicates allowed",
         [&]
         {
             m_pRibbon->m_bAllowQuickAccessDuplicates = TRUE;
             AddToToolbar(m_pPaste);
             return m_pPaste;
         },
         TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QuickAccess()->RemoveAll();
        m_pRibbon->m_bAllowQuickAccessDuplicates = FALSE;
        // The argument is evaluated before the call, so the setup has done its work by the time
        // the rule is applied.
        EXPECT_EQ(m_pRibbon->IsAllowQuickAccessControl(c.setup()), c.bAllowed);
    }
}

// Checks the add and remove entries of a control's menu: whether they show, whether adding is
// enabled, and which control they carry in their tag.
TEST_F(RibbonQuickAccess, AddAndRemoveShowForTheControlAndTheToolbar)
{
    GroupPopupPtr pPopup(new CXTPRibbonGroupPopupToolBar(m_pClipboard));
    // Only a model on the stack: the group receives a copy, and that copy is the opener the test
    // works with.
    CXTPControlPopup source;
    source.SetID(400);
    auto* pOpener = DYNAMIC_DOWNCAST(CXTPControlPopup, m_pClipboard->InsertControlCopy(&source, -1));
    ASSERT_NE(pOpener, nullptr);
    MenuPtr pGalleryBar(CXTPPopupBar::CreatePopupBar(CommandBars()));
    // Ties the bar to the control that opens it. Through this link a gallery in the bar is traced
    // back to pOpener, so the add entry's tag is expected to be the opener and not the gallery.
    pGalleryBar->SetControlPopup(pOpener);
    CXTPControl* pGalleryInPopup = pGalleryBar->GetControls()->Add(new CXTPControlGallery, 300);
    struct Case
    {
        const char* name;
        std::function<CXTPControl*()> setup;
        // bAddEnabled is compared only where bAdd is TRUE; in the rows with a hidden add entry its
        // value has no effect.
        BOOL bAdd, bAddEnabled, bRemove;
        std::function<CXTPControl*()> target; // what the entries act on, when not the control
    };
    const Case cases[] = {
        {"a group control not on the toolbar", [&] { return m_pPaste; }, TRUE, TRUE, FALSE},
        {"with an equal control on the toolbar",
         [&]
         {
             AddToToolbar(m_pPaste);
             return m_pPaste;
         },
         TRUE, FALSE, FALSE},
        {"with an equal control on the toolbar, from a group popup",
         [&]
         {
             AddToToolbar(m_pPaste);
             return pPopup->GetControls()->FindControlById(100);
         },
         TRUE, FALSE, FALSE},
        {"a quick access control", [&] { return AddToToolbar(m_pPaste); }, FALSE, TRUE, TRUE},
        {"a temporary control", [&] { return (CXTPControl*)m_pRibbon->GetControlTab(); }, FALSE, FALSE, FALSE},
        // A gallery in a popup stands for the control that opened the popup.
        {"a gallery in a popup", [&] { return pGalleryInPopup; }, TRUE, TRUE, FALSE,
         [&] { return (CXTPControl*)pOpener; }},
        {"customisation not allowed",
         [&]
         {
             m_pRibbon->m_bAllowQuickAccessCustomization = FALSE;
             return m_pPaste;
         },
         FALSE, TRUE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rows add to the toolbar or switch customisation off, so both are put back before the
        // next setup runs.
        QuickAccess()->RemoveAll();
        m_pRibbon->m_bAllowQuickAccessCustomization = TRUE;
        CXTPControl* pControl = c.setup();
        MenuPtr pMenu = Menu(pControl);
        ASSERT_TRUE(pMenu);
        CXTPControl* pAdd = Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE_ADD);
        CXTPControl* pRemove = Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE_REMOVE);
        // Both entries exist in every one of these menus; the rows differ in their visibility, not
        // in whether they were created.
        ASSERT_TRUE(pAdd && pRemove);
        EXPECT_EQ(pAdd->IsVisible(), c.bAdd);
        EXPECT_EQ(pRemove->IsVisible(), c.bRemove);
        if (c.bAdd)
        {
            EXPECT_EQ(pAdd->GetEnabled(), c.bAddEnabled);
        }
        // The entries act on the control; the idle update leaves them as they were made.
        CXTPControl* pTarget = c.target ? c.target() : pControl;
        EXPECT_EQ(pAdd->GetTag(), (DWORD_PTR)pTarget);
        EXPECT_EQ(pRemove->GetTag(), (DWORD_PTR)pTarget);
        EXPECT_TRUE(pAdd->GetFlags() & xtpFlagManualUpdate);
        EXPECT_TRUE(pRemove->GetFlags() & xtpFlagManualUpdate);
    }
}

// Checks the entries that depend on the ribbon and not on the control clicked. Each state is tried
// on the menu of the customise button and on that of a group control, which must agree.
TEST_F(RibbonQuickAccess, TheOtherEntriesFollowTheRibbonsState)
{
    struct Case
    {
        const char* name;
        std::function<void()> setup;
        // Shown: customise, below, above, minimise.
        BOOL bCustomize, bBelow, bAbove, bMinimize;
        BOOL bMinimizeChecked, bMinimizeEnabled;
        // Null means that the caption is not compared in that row. The text differs by who offers
        // customising: the ribbon's entry names the quick access toolbar, the manager's says just
        // "Customize".
        const char* customizeCaption;
    };
    const Case cases[] = {
        {"toolbar above", [] {}, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE, "Customize Quick Access Toolbar..."},
        {"toolbar below", [&] { m_pRibbon->ShowQuickAccessBelowRibbon(TRUE); }, TRUE, FALSE, TRUE, TRUE, FALSE, TRUE,
         "Customize Quick Access Toolbar..."},
        {"no customisation", [&] { m_pRibbon->m_bAllowQuickAccessCustomization = FALSE; }, FALSE, TRUE, FALSE, TRUE,
         FALSE, TRUE, nullptr},
        {"no customisation, the manager's on",
         [&]
         {
             m_pRibbon->m_bAllowQuickAccessCustomization = FALSE;
             // With the ribbon's own customisation off, the manager's setting alone still keeps
             // the customise entry visible.
             CommandBars()->EnableCustomization(TRUE);
         },
         TRUE, TRUE, FALSE, TRUE, FALSE, TRUE, "Customize"},
        {"no minimising", [&] { m_pRibbon->m_bAllowMinimize = FALSE; }, TRUE, TRUE, FALSE, FALSE, FALSE, TRUE, nullptr},
        {"minimised", [&] { m_pRibbon->SetRibbonMinimized(TRUE); }, TRUE, TRUE, FALSE, TRUE, TRUE, TRUE, nullptr},
        {"minimised, no tabs",
         [&]
         {
             m_pRibbon->SetRibbonMinimized(TRUE);
             // Deleting the tabs cannot be undone by the loop's reset, so this row has to stay
             // last. With no tab left the minimise entry is still shown and checked, but disabled.
             m_pRibbon->GetControlTab()->DeleteAllItems();
         },
         TRUE, TRUE, FALSE, TRUE, TRUE, FALSE, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every state that a setup changes, apart from the deleted tabs, is put back here; a new
        // row that touches something else needs its reset here too.
        m_pRibbon->ShowQuickAccessBelowRibbon(FALSE);
        m_pRibbon->SetRibbonMinimized(FALSE);
        m_pRibbon->m_bAllowQuickAccessCustomization = TRUE;
        m_pRibbon->m_bAllowMinimize = TRUE;
        CommandBars()->EnableCustomization(FALSE);
        c.setup();
        // Both menus (the group control went with the tabs in the last case).
        std::vector<CXTPControl*> controls = {m_pRibbon->GetControlQuickAccess()};
        // Once the tabs are gone m_pPaste no longer exists, so only the customise button's menu is
        // tried then.
        if (m_pRibbon->GetTabCount() > 0)
            controls.push_back(m_pPaste);
        for (CXTPControl* pControl : controls)
        {
            MenuPtr pMenu = Menu(pControl);
            ASSERT_TRUE(pMenu);
            struct Expected
            {
                int nId;
                BOOL bShown;
            };
            for (const Expected& e : {Expected{XTP_ID_RIBBONCUSTOMIZE, c.bCustomize},
                                      Expected{XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW, c.bBelow},
                                      Expected{XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE, c.bAbove},
                                      Expected{XTP_ID_RIBBONCUSTOMIZE_MINIMIZE, c.bMinimize}})
            {
                CXTPControl* pEntry = Entry(pMenu.get(), e.nId);
                ASSERT_NE(pEntry, nullptr) << e.nId;
                EXPECT_EQ(pEntry->IsVisible(), e.bShown) << e.nId;
                // Manual update keeps the idle update from overwriting the state that the menu's
                // builder gave the entry.
                EXPECT_TRUE(pEntry->GetFlags() & xtpFlagManualUpdate) << e.nId;
            }
            CXTPControl* pMinimize = Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE_MINIMIZE);
            EXPECT_EQ(pMinimize->GetChecked(), c.bMinimizeChecked);
            EXPECT_EQ(pMinimize->GetEnabled(), c.bMinimizeEnabled);
            if (c.customizeCaption)
            {
                EXPECT_EQ(Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE)->GetCaption(), c.customizeCaption);
            }
            // The customise button's menu maps its own ids onto the commands.
            for (int nId : {XTP_ID_RIBBONCUSTOMIZE_MORE, XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW_MORE,
                            XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE_MORE})
                EXPECT_EQ(Entry(pMenu.get(), nId), nullptr) << nId;
        }
    }
}

// Checks the order of entries in the customise button's menu by position: the first three are
// fixed, and one entry per available command follows, in the order of the list.
TEST_F(RibbonQuickAccess, TheCustomiseMenuListsTheAvailableCommandsUnderItsTitle)
{
    QuickAccess()->CreateOriginalControls();
    CXTPControls* pCommands = QuickAccess()->GetOriginalControls();
    const char* captions[] = {"New", "Open", "Save"};
    for (int i = 0; i < 3; ++i)
        pCommands->Add(new CXTPControlButton, 200 + i)->SetCaption(captions[i]);
    // Only the middle command, id 201, is on the toolbar, so exactly one entry, i == 1, must be
    // checked and linked to a copy.
    CXTPControl* pOpenCopy = AddToToolbar(pCommands->GetAt(1));

    MenuPtr pMenu = Menu(m_pRibbon->GetControlQuickAccess());
    ASSERT_TRUE(pMenu);
    // The list of tool bars first, then the title, the (hidden) place of the list, the commands.
    CXTPControl* pToolbars = pMenu->GetControl(0);
    EXPECT_NE(DYNAMIC_DOWNCAST(CXTPControlToolbars, pToolbars), nullptr);
    EXPECT_TRUE(pToolbars->GetBeginGroup());
    CXTPControl* pTitle = pMenu->GetControl(1);
    EXPECT_EQ(pTitle->GetID(), XTP_ID_RIBBONCUSTOMIZE_LABEL);
    EXPECT_EQ(pTitle->GetType(), xtpControlLabel);
    // An exact comparison: any further flag on the title would fail the test.
    EXPECT_EQ(pTitle->GetFlags(), (DWORD)(xtpFlagSkipFocus | xtpFlagManualUpdate));
    EXPECT_TRUE(pTitle->GetItemDefault());
    EXPECT_TRUE(pTitle->IsVisible());
    EXPECT_EQ(pMenu->GetControl(2)->GetID(), XTP_ID_RIBBONCUSTOMIZE_COMMANDS);
    EXPECT_FALSE(pMenu->GetControl(2)->IsVisible());
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(captions[i]);
        // Commands start at position 3, after the list of tool bars, the title and the hidden
        // place: 200 is at 3, 201 at 4 and 202 at 5.
        auto* pItem = DYNAMIC_DOWNCAST(CXTPRibbonBarControlQuickAccessCommand, pMenu->GetControl(3 + i));
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(pItem->GetID(), 200 + i);
        EXPECT_EQ(pItem->GetCaption(), captions[i]);
        EXPECT_EQ(pItem->GetCommand(), pCommands->GetAt(i));
        EXPECT_TRUE(pItem->IsTemporary());
        EXPECT_EQ(pItem->GetChecked(), i == 1);
        EXPECT_EQ(pItem->GetQuickAccessControl(), i == 1 ? pOpenCopy : nullptr);
    }
    // Without the list (or without customisation) there is no title.
    for (auto setup : std::vector<std::function<void()>>{[&] { QuickAccess()->SetOriginalControls(nullptr); },
                                                         [&] { m_pRibbon->m_bAllowQuickAccessCustomization = FALSE; }})
    {
        // The first setup takes the list away, so it is made anew and customisation allowed again
        // before each setup; thus each missing condition is tested alone.
        QuickAccess()->CreateOriginalControls();
        m_pRibbon->m_bAllowQuickAccessCustomization = TRUE;
        setup();
        MenuPtr pPlain = Menu(m_pRibbon->GetControlQuickAccess());
        EXPECT_FALSE(Entry(pPlain.get(), XTP_ID_RIBBONCUSTOMIZE_LABEL)->IsVisible());
        // Position 3 would hold the first command; finding the customise entry there shows that
        // none was put in.
        EXPECT_EQ(pPlain->GetControl(3)->GetID(), XTP_ID_RIBBONCUSTOMIZE) << "no command entries";
    }
    // Any other control's menu takes the list of tool bars third.
    MenuPtr pOther = Menu(m_pPaste);
    EXPECT_NE(DYNAMIC_DOWNCAST(CXTPControlToolbars, pOther->GetControl(2)), nullptr);
    EXPECT_TRUE(pOther->GetControl(2)->GetBeginGroup());
}

// Executes the same command entry from two menus in turn: the first adds a copy, the second
// removes it. The entry of the second menu has to be linked to the copy for that.
TEST_F(RibbonQuickAccess, ACommandEntryAddsItsCommandOrTakesItsCopyAway)
{
    QuickAccess()->CreateOriginalControls();
    CXTPControl* pNew = QuickAccess()->GetOriginalControls()->Add(new CXTPControlButton, 200);
    pNew->SetCaption(_T("New"));
    // The original is hidden in the list, while its copy must not be; the check on the copy below
    // looks for this same flag.
    pNew->SetHideFlags(16);
    // Puts a control on the toolbar first, so the new copy must land at index 1, and removing it
    // must leave 101 in place and not just an empty toolbar.
    AddToToolbar(m_pCut);

    MenuPtr pMenu = Menu(m_pRibbon->GetControlQuickAccess());
    auto* pItem = DYNAMIC_DOWNCAST(CXTPRibbonBarControlQuickAccessCommand, Entry(pMenu.get(), 200));
    ASSERT_NE(pItem, nullptr);
    pItem->OnExecute();
    ASSERT_EQ(QuickAccess()->GetCount(), 2);
    CXTPControl* pCopy = QuickAccess()->GetAt(1);
    EXPECT_NE(pCopy, pNew);
    EXPECT_EQ(pCopy->GetID(), 200);
    EXPECT_EQ(pCopy->GetHideFlags() & 16, 0u);
    EXPECT_FALSE(pCopy->GetRect().IsRectEmpty()) << "laid out in the toolbar";

    // The next menu finds it there, and its entry takes it away again.
    pMenu = Menu(m_pRibbon->GetControlQuickAccess());
    pItem = DYNAMIC_DOWNCAST(CXTPRibbonBarControlQuickAccessCommand, Entry(pMenu.get(), 200));
    ASSERT_EQ(pItem->GetQuickAccessControl(), pCopy);
    // Copied before the removal, because executing the entry lays the ribbon out again. With one
    // control fewer before it, the customise button has to move to the left.
    const CRect rcCustomize = m_pRibbon->GetControlQuickAccess()->GetRect();
    pItem->OnExecute();
    EXPECT_EQ(QuickAccess()->GetCount(), 1);
    EXPECT_EQ(QuickAccess()->GetAt(0)->GetID(), 101);
    EXPECT_EQ(m_pRibbon->GetControls()->FindControlById(200), nullptr) << "gone from the ribbon too";
    EXPECT_LT(m_pRibbon->GetControlQuickAccess()->GetRect().left, rcCustomize.left) << "laid out again";
    EXPECT_EQ(m_log, std::vector<std::string>{}) << "no command of its own reaches the site";
}

// While the quick access toolbar is hidden the menu has just one entry, the manager's list of tool
// bars, and none of the ribbon's customising entries. Either way the site is told of the very menu
// returned, with the ribbon as the bar.
TEST_F(RibbonQuickAccess, WithTheToolbarHiddenTheManagersOwnMenuServes)
{
    m_pRibbon->m_bShowQuickAccess = FALSE;
    MenuPtr pMenu = Menu(m_pPaste);
    ASSERT_TRUE(pMenu);
    ASSERT_EQ(pMenu->GetControlCount(), 1);
    EXPECT_NE(DYNAMIC_DOWNCAST(CXTPControlToolbars, pMenu->GetControl(0)), nullptr);
    EXPECT_EQ(m_pBuilt.get(), pMenu.get());
    EXPECT_EQ(m_wpBuiltFor, (WPARAM)m_pRibbon);
    EXPECT_EQ(pMenu->GetCommandBars(), CommandBars());

    // The ribbon's own menus go to the site as well, for the ribbon.
    m_pRibbon->m_bShowQuickAccess = TRUE;
    pMenu = Menu(m_pPaste);
    EXPECT_EQ(m_pBuilt.get(), pMenu.get());
    EXPECT_EQ(m_wpBuiltFor, (WPARAM)m_pRibbon);
}

// Goes the whole way through the menus: the add entry puts a copy on the toolbar, and the remove
// entry in the copy's own menu takes it off. The loop runs once for a gallery and once for a plain
// button.
TEST_F(RibbonQuickAccess, AddingPutsAVisibleDeepCloneAtTheEndInTheStyleOfItsType)
{
    CXTPControlGallery gallerySource;
    gallerySource.SetID(300);
    CXTPControl* pGallery = m_pClipboard->InsertControlCopy(&gallerySource, -1);
    // The source gets a style and group separators that its copy must not take over, otherwise the
    // checks on the copy could pass by default.
    m_pCut->SetStyle(xtpButtonIconAndCaption);
    m_pCut->SetBeginGroup(TRUE);
    pGallery->SetBeginGroup(TRUE);
    Relayout();
    struct Case
    {
        const char* name;
        CXTPControl* pControl;
        XTPButtonStyle style;
    };
    // The expected style goes by the control's type, not by the source: the button was set to icon
    // and caption, yet its copy is automatic.
    const Case cases[] = {
        {"a gallery", pGallery, xtpButtonIcon},
        {"a button", m_pCut, xtpButtonAutomatic},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QuickAccess()->RemoveAll();
        MenuPtr pMenu = Menu(c.pControl);
        Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE_ADD)->OnExecute();
        ASSERT_EQ(QuickAccess()->GetCount(), 1);
        CXTPControl* pCopy = QuickAccess()->GetAt(0);
        EXPECT_NE(pCopy, c.pControl);
        EXPECT_EQ(pCopy->GetRuntimeClass(), c.pControl->GetRuntimeClass());
        EXPECT_EQ(pCopy->GetID(), c.pControl->GetID());
        EXPECT_FALSE(pCopy->GetBeginGroup());
        // The wrap flag is left out of the question, so the copy counts as visible even if the
        // layout found no room for it.
        EXPECT_TRUE(pCopy->IsVisible(xtpHideWrap));
        EXPECT_EQ(pCopy->GetOwnStyle(), c.style);
        EXPECT_TRUE(m_pRibbon->IsQuickAccessControl(pCopy));
        EXPECT_EQ(m_log, std::vector<std::string>{}) << "the ribbon took the command";

        // Its menu offers to remove it, which does.
        MenuPtr pCopyMenu = Menu(pCopy);
        ASSERT_TRUE(Entry(pCopyMenu.get(), XTP_ID_RIBBONCUSTOMIZE_REMOVE)->IsVisible());
        Entry(pCopyMenu.get(), XTP_ID_RIBBONCUSTOMIZE_REMOVE)->OnExecute();
        EXPECT_EQ(QuickAccess()->GetCount(), 0);
    }
}

TEST_F(RibbonQuickAccess, CustomiseGoesToTheSiteMinimiseTogglesAndTheToolbarMovesBelowAndAbove)
{
    MenuPtr pMenu = Menu(m_pPaste);
    Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE)->OnExecute();
    // The customise entry is not handled by the ribbon: the site gets the notification first, then
    // the ordinary command with the same id.
    EXPECT_EQ(m_log, (std::vector<std::string>{"notify 9607", "command 9607"}));

    m_log.clear();
    Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE_MINIMIZE)->OnExecute();
    EXPECT_TRUE(m_pRibbon->IsRibbonMinimized());
    // The same entry is executed again without building a new menu, so it must act on the ribbon's
    // present state and not on the one it was made in.
    Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE_MINIMIZE)->OnExecute();
    EXPECT_FALSE(m_pRibbon->IsRibbonMinimized());
    EXPECT_EQ(m_log, std::vector<std::string>{});

    // The entry's command goes to the site, where the ribbon takes it first; or to the ribbon.
    const CRect rcAbove = m_pRibbon->GetQuickAccessRect();
    Entry(pMenu.get(), XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW)->OnExecute();
    EXPECT_TRUE(m_pRibbon->IsQuickAccessBelowRibbon());
    EXPECT_EQ(m_pRibbon->GetQuickAccessRect().top, m_pRibbon->GetGroupsRect().bottom) << "laid out below";
    ::SendMessage(m_pRibbon->GetSafeHwnd(), WM_COMMAND, XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE, 0);
    EXPECT_FALSE(m_pRibbon->IsQuickAccessBelowRibbon());
    EXPECT_EQ(m_pRibbon->GetQuickAccessRect(), rcAbove);
    ::SendMessage(m_pRibbon->GetSafeHwnd(), WM_COMMAND, XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSBELOW, 0);
    EXPECT_TRUE(m_pRibbon->IsQuickAccessBelowRibbon());
    ::SendMessage(m_pHost->Frame()->GetSafeHwnd(), WM_COMMAND, XTP_ID_RIBBONCUSTOMIZE_QUICKACCESSABOVE, 0);
    EXPECT_FALSE(m_pRibbon->IsQuickAccessBelowRibbon());
    // The frame's hook logs each WM_COMMAND that reaches it, so an empty log shows that the ribbon
    // handled even the one sent to the frame.
    EXPECT_EQ(m_log, std::vector<std::string>{}) << "the ribbon took them before the frame";
}

// Overfills the toolbar, first checks the popup built directly, then opens the real buttons and
// compares their colours at rest and while open.
TEST_F(RibbonQuickAccess, TheMorePopupListsWhatDidNotFitThenTheCustomiseButton)
{
    std::vector<CXTPControl*> controls;
    for (int i = 0; i < 15; ++i)
    {
        auto* pControl = new CStubControl;
        // A fixed size makes the overflow predictable: controls 500 to 511 fit and 512 to 514 do
        // not, which gives the popup three copies plus the customise button.
        pControl->m_szFixed = CSize(22, 22);
        controls.push_back(QuickAccess()->Add(pControl, 500 + i));
    }
    Relayout();
    ASSERT_TRUE(m_pRibbon->GetControlQuickAccessMore()->IsVisible());

    MenuPtr pMore(m_pRibbon->CreateMoreQuickAccessControlsPopup());
    ASSERT_NE(DYNAMIC_DOWNCAST(CXTPRibbonBarMorePopupToolBar, pMore.get()), nullptr);
    EXPECT_EQ(ControlNames(pMore.get()),
              (std::vector<std::string>{"#512", "#513", "#514", "Customize Quick Access Toolbar"}));
    // The originals are hidden by the wrap flag at this point; copies that kept it would be
    // invisible in the very popup meant to show them.
    for (int i = 0; i < pMore->GetControlCount(); ++i)
        EXPECT_EQ(pMore->GetControl(i)->GetHideFlags() & xtpHideWrap, 0u) << i;
    EXPECT_NE(pMore->GetControl(0), controls[12]) << "copies";
    EXPECT_NE(DYNAMIC_DOWNCAST(CXTPRibbonBarControlQuickAccessPopup, pMore->GetControl(3)), nullptr);
    EXPECT_EQ(pMore->GetMRUWidth(), 300);

    // The buttons open those popups, and look open meanwhile.
    CXTPControl* pMoreButton = m_pRibbon->GetControlQuickAccessMore();
    // Piece 0 is the button at rest and piece 2 the button with its popup open; the same pair is
    // used for the customise button further down.
    EXPECT_EQ(CentreColour(pMoreButton), tktest::CodedPiece("RIBBONQUICKACCESSMORE", 0, imageset::Piece::Centre));
    m_pRibbon->EnableAnimation(FALSE);
    m_pRibbon->SetTrackingMode(TRUE, FALSE);
    // Opens the button's popup without a mouse. Tracking mode is switched on first, and the button
    // is named by its index in the ribbon.
    m_pRibbon->SetPopuped(pMoreButton->GetIndex());
    EXPECT_EQ(CentreColour(pMoreButton), tktest::CodedPiece("RIBBONQUICKACCESSMORE", 2, imageset::Piece::Centre));
    auto* pOpen =
        DYNAMIC_DOWNCAST(CXTPRibbonBarMorePopupToolBar, m_pRibbon->GetControlQuickAccessMore()->GetCommandBar());
    ASSERT_NE(pOpen, nullptr);
    EXPECT_TRUE(pOpen->IsTrackingMode());
    EXPECT_EQ(pOpen->GetControlCount(), 4);
    // The more popup is closed before its contents change, so the customise button starts from a
    // ribbon with nothing open.
    m_pRibbon->SetPopuped(-1);
    CommandBars()->ClosePopups();
    // With the three surplus controls hidden the remaining twelve fit, and the customise button
    // returns from the more popup to the ribbon, where its colour can be read.
    for (int i = 12; i < 15; ++i)
        controls[i]->SetVisible(FALSE);
    Relayout();
    CXTPControl* pCustomize = m_pRibbon->GetControlQuickAccess();
    ASSERT_TRUE(pCustomize->IsVisible());
    EXPECT_EQ(CentreColour(pCustomize), tktest::CodedPiece("RIBBONQUICKACCESSBUTTON", 0, imageset::Piece::Centre));
    m_pRibbon->SetTrackingMode(TRUE, FALSE);
    m_pRibbon->SetPopuped(pCustomize->GetIndex());
    EXPECT_EQ(CentreColour(pCustomize), tktest::CodedPiece("RIBBONQUICKACCESSBUTTON", 2, imageset::Piece::Centre));
    CXTPCommandBar* pCustomizeMenu = m_pRibbon->GetControlQuickAccess()->GetCommandBar();
    ASSERT_NE(pCustomizeMenu, nullptr);
    EXPECT_TRUE(pCustomizeMenu->IsTrackingMode());
    EXPECT_NE(pCustomizeMenu->GetControls()->FindControlById(XTP_ID_RIBBONCUSTOMIZE_LABEL), nullptr) << "menu 9601";
    CommandBars()->ClosePopups();
}

// Checks three things for each menu: the mouse manager's lock is off while it tracks, the lock
// count is right afterwards, and the ribbon keeps no reference.
TEST_F(RibbonQuickAccess, ContextMenusTrackWithTheMouseManagersLockLoweredAndAreReleased)
{
    GroupPopupPtr pPopup(new CXTPRibbonGroupPopupToolBar(m_pClipboard));
    struct Case
    {
        const char* name;
        CXTPControl* pControl;
        // How many times the lock is taken before the menu opens. The row with 0 guards against a
        // count lowered without need, which would leave it negative.
        int nLocks;
        UINT nFlags;
    };
    const Case cases[] = {
        {"on the ribbon, locked once", m_pPaste, 1, TPM_RIGHTBUTTON},
        {"on a popup bar, locked once", pPopup->GetControls()->FindControlById(100), 1, TPM_RIGHTBUTTON | TPM_RECURSE},
        {"on the ribbon, not locked", m_pPaste, 0, TPM_RIGHTBUTTON},
    };
    CXTPMouseManager* pMouseManager = XTPMouseManager();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.nLocks; ++i)
            pMouseManager->LockMouseMove();
        // Back to the unset state, so an answer left from the row before cannot pass for this one.
        // The message posted next waits in the queue until the menu's loop picks it up.
        m_bLockedWhileTracking = -1;
        ::PostMessage(m_pHost->Frame()->GetSafeHwnd(), kDuringTracking, 0, 0);
        // Returns only when the menu is closed, so everything checked below is the state after
        // tracking.
        m_pRibbon->ShowContextMenu(CPoint(5, 5), c.pControl);
        EXPECT_FALSE(m_bLockedWhileTracking);
        EXPECT_EQ(m_pBuilt->GetTrackPopupFlags(), c.nFlags);
        EXPECT_EQ(pMouseManager->IsMouseLocked(), c.nLocks > 0) << "restored";
        // Not below zero either: one lock locks.
        pMouseManager->LockMouseMove();
        EXPECT_TRUE(pMouseManager->IsMouseLocked());
        // One unlock more than nLocks, for the lock just added: the row with one lock needs two
        // unlocks, the row with none needs one. The next row then starts at zero again.
        for (int i = 0; i <= c.nLocks; ++i)
            pMouseManager->UnlockMouseMove();
        // Gives the site's reference back by hand, as InternalRelease returns the number left.
        // Zero means that the site held the last one; release() keeps m_pBuilt from releasing a
        // second time.
        EXPECT_EQ(m_pBuilt.release()->InternalRelease(), 0u) << "the ribbon released its menu";
    }

    // A menu with nothing to show is released unshown.
    m_bHideEverything = TRUE;
    // No ESCAPE is queued here, since no menu loop may start. Flags of 0 show that the menu was
    // built and announced but never tracked.
    m_pRibbon->ShowContextMenu(CPoint(5, 5), m_pPaste);
    ASSERT_TRUE(m_pBuilt);
    EXPECT_EQ(m_pBuilt->GetTrackPopupFlags(), 0u);
    EXPECT_EQ(m_pBuilt.release()->InternalRelease(), 0u);
}

TEST_F(RibbonQuickAccess, TheRightButtonOpensTheMenuOfTheControlTheGroupOrTheTabStrip)
{
    AddToToolbar(m_pCut);
    Relayout();
    const CRect rcGroup = m_pClipboard->GetRect();
    const CRect rcQuickAccess = m_pRibbon->GetQuickAccessRect();
    struct Case
    {
        const char* name;
        CPoint point;
        CXTPControl* pFor;
    };
    // The points come from the rectangles after the layout: three pixels above the group's bottom
    // edge is inside the caption band, and one pixel in from the toolbar's corner is clear of its
    // controls.
    const Case cases[] = {
        {"a control", m_pPaste->GetRect().CenterPoint(), m_pPaste},
        {"a group's caption band", CPoint(rcGroup.CenterPoint().x, rcGroup.bottom - 3),
         m_pClipboard->GetControlGroupPopup()},
        {"the quick access toolbar off its controls", CPoint(rcQuickAccess.left + 1, rcQuickAccess.top + 1),
         m_pRibbon->GetControlTab()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Emptied before each click, so a menu left from the last row cannot satisfy the
        // assertion.
        m_pBuilt.reset();
        RightClick(c.point);
        ASSERT_TRUE(m_pBuilt);
        EXPECT_EQ(Entry(m_pBuilt.get(), XTP_ID_RIBBONCUSTOMIZE_ADD)->GetTag(), (DWORD_PTR)c.pFor);
        EXPECT_EQ(m_pBuilt->GetTrackPopupFlags(), (UINT)TPM_RIGHTBUTTON);
    }
    // Above a group's caption band, away from its controls, nothing opens.
    m_pBuilt.reset();
    ::SendMessage(m_pRibbon->GetSafeHwnd(), WM_RBUTTONUP, 0, MAKELPARAM(rcGroup.right - 3, rcGroup.top + 3));
    EXPECT_FALSE(m_pBuilt);
}

TEST_F(RibbonQuickAccess, PopupBarsAndTheKeyboardAskForTheSameMenus)
{
    // A group popup's control: its own menu, over the popup.
    GroupPopupPtr pPopup(new CXTPRibbonGroupPopupToolBar(m_pClipboard));
    CXTPControl* pPopupPaste = pPopup->GetControls()->FindControlById(100);
    // The popup was never laid out, so its control gets a rectangle by hand; the point (20, 20)
    // used below lies inside 10..40 by 10..30.
    pPopupPaste->SetRect(CRect(10, 10, 40, 30));
    plat::input::Key(VK_ESCAPE);
    m_pRibbon->ContextMenu(pPopup.get(), CPoint(20, 20));
    ASSERT_TRUE(m_pBuilt);
    EXPECT_EQ(Entry(m_pBuilt.get(), XTP_ID_RIBBONCUSTOMIZE_ADD)->GetTag(), (DWORD_PTR)pPopupPaste);
    EXPECT_EQ(m_pBuilt->GetTrackPopupFlags(), (UINT)(TPM_RIGHTBUTTON | TPM_RECURSE));

    // Nothing while the toolbar is hidden, nor on the popups of the quick access buttons.
    m_pBuilt.reset();
    m_pRibbon->m_bShowQuickAccess = FALSE;
    // No key is queued for this call or the next refusal, because no menu is expected to take it.
    m_pRibbon->ContextMenu(pPopup.get(), CPoint(20, 20));
    EXPECT_FALSE(m_pBuilt);
    m_pRibbon->m_bShowQuickAccess = TRUE;
    m_pRibbon->EnableAnimation(FALSE);
    m_pRibbon->SetTrackingMode(TRUE, FALSE);
    m_pRibbon->SetPopuped(m_pRibbon->GetControlQuickAccess()->GetIndex());
    CXTPCommandBar* pCustomizeMenu = m_pRibbon->GetControlQuickAccess()->GetCommandBar();
    ASSERT_NE(pCustomizeMenu, nullptr);
    // Opening the customise menu may itself have been announced to the site; clearing here makes
    // the check below speak only for the context menu.
    m_pBuilt.reset();
    m_pRibbon->ContextMenu(pCustomizeMenu, pCustomizeMenu->GetControl(1)->GetRect().CenterPoint());
    EXPECT_FALSE(m_pBuilt);
    CommandBars()->ClosePopups();

    // The keyboard's context key while the ribbon tracks: the selected control's menu; the mouse's
    // is eaten.
    m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
    m_pRibbon->SetSelected(m_pPaste->GetIndex(), 2);
    // The same message comes from mouse and keyboard, told apart by lParam: a screen point for the
    // mouse, -1 for the keyboard. Only the second opens a menu, so ESCAPE is queued just before
    // that one.
    HWND hFrame = m_pHost->Frame()->GetSafeHwnd();
    ::SendMessage(hFrame, WM_CONTEXTMENU, (WPARAM)hFrame, MAKELPARAM(100, 100));
    EXPECT_FALSE(m_pBuilt);
    plat::input::Key(VK_ESCAPE);
    ::SendMessage(hFrame, WM_CONTEXTMENU, (WPARAM)hFrame, (LPARAM)-1);
    ASSERT_TRUE(m_pBuilt);
    EXPECT_EQ(Entry(m_pBuilt.get(), XTP_ID_RIBBONCUSTOMIZE_ADD)->GetTag(), (DWORD_PTR)m_pPaste);
    m_pRibbon->SetTrackingMode(FALSE);
}

// The frame's non-client paints, as sent to it (the frame's hook answers them, so the frame's own
// procedure does not see them).
int g_nFramePaints = 0;
// Globals, because a hook procedure is a plain function that receives no pointer to the test. Only
// messages to this window are counted.
HWND g_hPaintedFrame = NULL;

// A WH_CALLWNDPROC hook sees sent messages before the window's procedure does. It only counts, and
// passes every call on to the next hook.
LRESULT CALLBACK CountFramePaints(int nCode, WPARAM wParam, LPARAM lParam)
{
    const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (nCode == HC_ACTION && pMsg->hwnd == g_hPaintedFrame && pMsg->message == WM_NCPAINT)
        ++g_nFramePaints;
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

// Counts the WM_NCPAINT messages sent to the frame on each move of the toolbar, first without and
// then with the frame theme.
TEST_F(RibbonQuickAccess, MovingTheToolbarRepaintsASkinnedFramesBorder)
{
    g_nFramePaints = 0;
    g_hPaintedFrame = m_pHost->Frame()->GetSafeHwnd();
    // Limited to the current thread, so windows of other threads are not observed.
    HHOOK hHook = ::SetWindowsHookEx(WH_CALLWNDPROC, &CountFramePaints, NULL, ::GetCurrentThreadId());
    ASSERT_NE(hHook, (HHOOK)NULL);
    m_pRibbon->ShowQuickAccessBelowRibbon(TRUE);
    EXPECT_EQ(g_nFramePaints, 0) << "no frame skinning";
    // Back above before the theme is switched on, so the next call is a real move and not a repeat
    // of the present state.
    m_pRibbon->ShowQuickAccessBelowRibbon(FALSE);

    // The ribbon draws the toolbar in the frame's caption.
    m_pRibbon->EnableFrameTheme();
    // Set to zero only after the theme is enabled, so paints caused by the switch itself are not
    // taken for the toolbar's.
    g_nFramePaints = 0;
    m_pRibbon->ShowQuickAccessBelowRibbon(TRUE);
    EXPECT_EQ(g_nFramePaints, 1);
    EXPECT_EQ(m_pRibbon->GetQuickAccessRect().top, m_pRibbon->GetGroupsRect().bottom) << "laid out first";
    // Asking for the position the toolbar already has must not paint, so the count stays at 1; the
    // real move back then brings it to 2.
    m_pRibbon->ShowQuickAccessBelowRibbon(TRUE);
    EXPECT_EQ(g_nFramePaints, 1) << "unchanged";
    m_pRibbon->ShowQuickAccessBelowRibbon(FALSE);
    EXPECT_EQ(g_nFramePaints, 2);
    ::UnhookWindowsHookEx(hHook);
}

TEST_F(RibbonQuickAccess, WithoutItsMenuResourceNoMenuIsMadeOrShown)
{
    // Resources come from a module without the ribbon's menus.
    HINSTANCE hProgram = AfxGetResourceHandle();
    // The resource handle is shared by the whole program, so it is saved first and put back at the
    // end; tests that run later need the ribbon's menus again.
    AfxSetResourceHandle(tktest::CodedSetModule());
    EXPECT_FALSE(Menu(m_pPaste));
    // Must return at once, since no ESCAPE is queued to close a menu.
    m_pRibbon->ShowContextMenu(CPoint(5, 5), m_pPaste);
    EXPECT_FALSE(m_pBuilt) << "the site heard of no menu";
    m_pRibbon->SetTrackingMode(TRUE, FALSE);
    m_pRibbon->SetPopuped(m_pRibbon->GetControlQuickAccess()->GetIndex());
    // With no menu to open, the button must not be left looking pressed either.
    EXPECT_FALSE(m_pRibbon->GetControlQuickAccess()->GetPopuped());
    m_pRibbon->SetTrackingMode(FALSE);
    AfxSetResourceHandle(hProgram);
}

} // namespace
} // namespace ribbontest
