// Menu conversion: every kind of menu item, the site's say in it, sub-bars and menus that lead
// back to themselves.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/toolkit/commandbars/TestIds.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControlPopup.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace cbtest;

namespace
{

// Walks the collection in index order, so a comparison with one list checks ids, order and count
// together. It doesn't go into sub-bars; those are checked by calling it on their own controls.
std::vector<int> Ids(const CXTPControls* pControls)
{
    std::vector<int> ids;
    for (int i = 0; i < pControls->GetCount(); ++i)
        ids.push_back(pControls->GetAt(i)->GetID());
    return ids;
}

class MenuConversion : public CommandBarsTest
{
protected:
    // Loads the menu resource afresh for each test, so a test may change its items. The site's
    // window is created before the bar is given the site. A failed ASSERT here makes the framework
    // skip the test body, though TearDown still runs.
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        ASSERT_TRUE(m_menu.LoadMenu(IDR_TEST_MENU));
        ASSERT_TRUE(m_site.CreateSite());
        m_bar.SetSite(&m_site);
    }
    // The controls go while the site's window still exists, and the base class closes down last,
    // in the reverse order of SetUp.
    void TearDown() override
    {
        m_bar.GetControls()->RemoveAll();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
    }
    // Converts the first sub-menu of the fixture.
    void Convert()
    {
        CMenu* pFile = m_menu.GetSubMenu(0);
        ASSERT_NE(nullptr, pFile);
        ASSERT_TRUE(m_bar.GetControls()->LoadMenu(pFile));
    }
    CXTPControl* Find(int nId) { return m_bar.GetControls()->FindControlById(nId); }

    CMenu m_menu;
    // Declared before the bar, which holds its address, so that the bar is destroyed first.
    CRecordingSite m_site;
    CTestBar m_bar;
};

TEST_F(MenuConversion, EveryKindOfItemBecomesAControl)
{
    // Item data is not in resources; the program sets it.
    MENUITEMINFO mii = {};
    // Windows checks the structure's size before it reads the rest. With MIIM_DATA as the only
    // mask bit, the call sets the item data and leaves the text and state that came from the
    // resource.
    mii.cbSize = sizeof(mii);
    mii.fMask = MIIM_DATA;
    mii.dwItemData = 0x5A5A;
    // FALSE means that the item is named by command id, not by position. This has to come before
    // Convert, which reads the item data and hands it on as the control's tag.
    ASSERT_TRUE(::SetMenuItemInfo(m_menu.GetSubMenu(0)->GetSafeHmenu(), ID_TEST_CHECKED, FALSE, &mii));
    Convert();

    // 0xFF00 is left out; the separator and the item of id 0 only start groups.
    EXPECT_EQ((std::vector<int>{ID_TEST_NEW, ID_TEST_CHECKED, ID_TEST_DISABLED, ID_TEST_BREAK, ID_TEST_BARBREAK,
                                ID_TEST_DEFAULT, 1240, 0, ID_TEST_AFTER}),
              Ids(m_bar.GetControls()));
    // One row for each plain button. Both kinds of break give xtpFlagWrapRow, but of the two only
    // ID_TEST_BARBREAK is expected to begin a group.
    struct Expect
    {
        int nId;
        BOOL bBeginGroup;
        DWORD dwFlags;
        BOOL bChecked;
        BOOL bEnabled;
        BOOL bDefault;
    } expects[] = {
        {ID_TEST_NEW, FALSE, 0, FALSE, TRUE, FALSE},
        {ID_TEST_CHECKED, TRUE, 0, TRUE, TRUE, FALSE},
        {ID_TEST_DISABLED, FALSE, 0, FALSE, FALSE, FALSE},
        {ID_TEST_BREAK, FALSE, xtpFlagWrapRow, FALSE, TRUE, FALSE},
        {ID_TEST_BARBREAK, TRUE, xtpFlagWrapRow, FALSE, TRUE, FALSE},
        {ID_TEST_DEFAULT, TRUE, 0, FALSE, FALSE, TRUE},
    };
    for (const Expect& e : expects)
    {
        SCOPED_TRACE(e.nId);
        CXTPControl* pControl = Find(e.nId);
        ASSERT_NE(nullptr, pControl);
        EXPECT_EQ(e.bBeginGroup, pControl->GetBeginGroup());
        // The whole flag word is compared, so a flag set in addition fails as well as a missing
        // one.
        EXPECT_EQ(e.dwFlags, pControl->GetFlags());
        EXPECT_EQ(e.bChecked, pControl->GetChecked());
        EXPECT_EQ(e.bEnabled, pControl->GetEnabled());
        EXPECT_EQ(e.bDefault, pControl->GetItemDefault());
        EXPECT_EQ(xtpControlButton, pControl->GetType());
    }
    EXPECT_EQ(0x5A5Au, Find(ID_TEST_CHECKED)->GetTag());
    // The TAB part of a button's text becomes its shortcut.
    EXPECT_STREQ("&New", Find(ID_TEST_NEW)->GetCaption());
    EXPECT_STREQ("Ctrl+N", Find(ID_TEST_NEW)->GetShortcutText());

    // "&Tools\t1240": the popup takes the id, the text is cut; its bar loads its own sub-menu.
    CXTPControl* pTools = m_bar.GetControls()->GetAt(6);
    EXPECT_EQ(1240, pTools->GetID());
    EXPECT_STREQ("&Tools", pTools->GetCaption());
    EXPECT_EQ(xtpControlPopup, pTools->GetType());
    ASSERT_NE(nullptr, pTools->GetCommandBar());
    EXPECT_EQ((std::vector<int>{ID_TEST_TOOL_A}), Ids(pTools->GetCommandBar()->GetControls()));
    // This popup has id 0, so it is fetched by its position in the list above: 1240 is at index 6
    // and this one at 7.
    CXTPControl* pPlain = m_bar.GetControls()->GetAt(7);
    EXPECT_STREQ("&Plain", pPlain->GetCaption());
    EXPECT_EQ((std::vector<int>{ID_TEST_TOOL_B}), Ids(pPlain->GetCommandBar()->GetControls()));
}

// ID_TEST_CHECKED has an action before the conversion and ID_TEST_NEW has none. The first is bound
// as it is and keeps its caption; for the second an action is created, which takes the menu text
// without the shortcut part.
TEST_F(MenuConversion, ControlsBoundToActionsKeepTheActionsStateAndGiveItTheirText)
{
    CXTPCommandBars commandBars;
    commandBars.EnableActions();
    CXTPControlAction* pNamed = commandBars.CreateAction(ID_TEST_CHECKED);
    pNamed->SetCaption("Named");
    // The bar must know its manager before Convert, because controls are bound to actions while
    // they are being added.
    m_bar.SetCommandBars(&commandBars);
    Convert();

    CXTPControl* pNew = Find(ID_TEST_NEW);
    ASSERT_NE(nullptr, pNew->GetAction());
    EXPECT_STREQ("&New", pNew->GetAction()->GetCaption());
    EXPECT_EQ(pNamed, Find(ID_TEST_CHECKED)->GetAction());
    EXPECT_STREQ("Named", pNamed->GetCaption());
    // The menu's states go to controls without an action only.
    EXPECT_FALSE(Find(ID_TEST_CHECKED)->GetChecked());
    // The menu has this item disabled, and without actions the control is disabled too. Here the
    // action's state counts, and a new action is enabled.
    EXPECT_TRUE(Find(ID_TEST_DISABLED)->GetEnabled());
    // The manager is local to this test while the bar lives on until TearDown, so the controls and
    // the bar's pointer to the manager must go before it does.
    m_bar.GetControls()->RemoveAll();
    m_bar.SetCommandBars(nullptr);
}

// The site's handler plays three parts: it hands over a finished button, rewrites the description
// of another item, and supplies a popup bar. Each message is logged, so the order of the calls can
// be checked afterwards.
TEST_F(MenuConversion, TheSiteMaySupplyControlsAndPopupBarsAndIsToldOfEveryControl)
{
    std::vector<std::string> log;
    CXTPControl* pSupplied = nullptr;
    // The reference that comes with creation belongs to the test and is given back in its last
    // line.
    CXTPPopupBar* pSuppliedBar = CXTPPopupBar::CreatePopupBar(nullptr);
    // Set while the renamed item is being described and cleared by the next request for a bar. The
    // "Tools" popup, converted earlier, is therefore answered with 0 and gets a bar made for it.
    BOOL bOfferBar = FALSE;
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
    {
        if (message == WM_XTP_BEFORECREATECONTROL)
        {
            auto* pCS = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
            log.push_back("before " + std::to_string(pCS->nID) + " " + std::to_string(pCS->nIndex) + " " +
                          std::to_string(pCS->controlType) + " " + (LPCTSTR)pCS->strCaption);
            if (pCS->nID == ID_TEST_NEW)
            {
                // The collection takes this control over, so the test doesn't release it.
                pSupplied = new CXTPControlButton;
                pCS->pControl = pSupplied;
                *pResult = 1;
            }
            else if (pCS->nID == ID_TEST_AFTER)
            {
                // A button made a popup: its bar comes from the site, then from the resource.
                pCS->controlType = xtpControlButtonPopup;
                // The new id also chooses the menu resource that fills the bar, and it is the id
                // the finished control reports: the last log entry is "after 1240".
                pCS->nID = IDR_TEST_SUB_MENU;
                pCS->strCaption = "Renamed";
                pCS->buttonStyle = xtpButtonCaption;
                bOfferBar = TRUE;
                *pResult = 1;
            }
            return TRUE;
        }
        if (message == WM_XTP_AFTERCREATECONTROL)
        {
            auto* pCS = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
            log.push_back("after " + std::to_string(pCS->pControl->GetID()));
            return TRUE;
        }
        if (message == WM_XTP_CREATECOMMANDBAR)
        {
            auto* pCB = reinterpret_cast<XTP_COMMANDBARS_CREATEBAR*>(lParam);
            log.push_back("bar " + std::to_string(pCB->nCode) + " " + std::to_string(pCB->nID));
            *pResult = bOfferBar ? (LRESULT)pSuppliedBar : 0;
            bOfferBar = FALSE;
            return TRUE;
        }
        return FALSE;
    };
    Convert();

    EXPECT_EQ(pSupplied, Find(ID_TEST_NEW));
    // Id 1201, index 0, control type 1, then the text. The TAB part is still there, so the site
    // sees the menu text before it is split into caption and shortcut.
    EXPECT_EQ("before 1201 0 1 &New\tCtrl+N", log.front());
    EXPECT_EQ("after 1201", log[1]);
    CXTPControl* pRenamed = m_bar.GetControl(m_bar.GetControlCount() - 1);
    ASSERT_NE(nullptr, pRenamed);
    EXPECT_EQ(xtpControlButtonPopup, pRenamed->GetType());
    EXPECT_EQ(xtpButtonCaption, pRenamed->GetStyle());
    EXPECT_STREQ("Renamed", pRenamed->GetCaption());
    EXPECT_EQ(pSuppliedBar, pRenamed->GetCommandBar());
    // A bar from the site is filled from the menu resource just like one the conversion makes
    // itself.
    EXPECT_EQ((std::vector<int>{ID_TEST_TOOL_A, ID_TEST_TOOL_B}), Ids(pSuppliedBar->GetControls()));
    // Every popup asks for its bar: the "Tools" sub-menu (1240) and the renamed item.
    EXPECT_NE(std::find(log.begin(), log.end(), "bar 1 1240"), log.end());
    EXPECT_EQ("after 1240", log.back());
    EXPECT_EQ(2, pSuppliedBar->m_dwRef); // the site's and the control's
    // Gives back the test's reference. The control's own keeps the bar alive until TearDown
    // removes the controls.
    pSuppliedBar->InternalRelease();
}

TEST_F(MenuConversion, AMenuThatLeadsBackToItselfEndsInAnEmptyBar)
{
    // The site makes the item 1230 a popup, whose bar loads menu resource 1230 again.
    m_site.m_onMessage = [&](UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
    {
        if (message != WM_XTP_BEFORECREATECONTROL)
            return FALSE;
        auto* pCS = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
        if (pCS->nID == IDR_TEST_SELF_MENU || pCS->nID == ID_TEST_NO_MENU)
        {
            pCS->controlType = xtpControlPopup;
            *pResult = 1;
        }
        return TRUE;
    };
    CMenu self;
    ASSERT_TRUE(self.LoadMenu(IDR_TEST_SELF_MENU));
    // This load goes by handle, not by resource id. The first load of resource 1230 by id thus
    // fills the bar of level 1; the second, for level 2, starts while the first is still running
    // and is refused, which ends the recursion.
    ASSERT_TRUE(m_bar.GetControls()->LoadMenu(self.GetSubMenu(0)));

    EXPECT_EQ((std::vector<int>{IDR_TEST_SELF_MENU, ID_TEST_AFTER}), Ids(m_bar.GetControls()));
    CXTPCommandBar* pLevel1 = m_bar.GetControl(0)->GetCommandBar();
    ASSERT_NE(nullptr, pLevel1);
    EXPECT_EQ((std::vector<int>{IDR_TEST_SELF_MENU, ID_TEST_AFTER}), Ids(pLevel1->GetControls()));
    CXTPCommandBar* pLevel2 = pLevel1->GetControl(0)->GetCommandBar();
    ASSERT_NE(nullptr, pLevel2);
    EXPECT_EQ(0, pLevel2->GetControlCount());

    // A popup id without a menu resource: an empty bar, the rest converted.
    m_bar.GetControls()->RemoveAll();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_TEST_NO_MENU, "None");
    // Stands behind the failing popup to show that the conversion goes on after it.
    menu.AppendMenu(MF_STRING, ID_TEST_AFTER, "After");
    ASSERT_TRUE(m_bar.GetControls()->LoadMenu(&menu));
    EXPECT_EQ((std::vector<int>{ID_TEST_NO_MENU, ID_TEST_AFTER}), Ids(m_bar.GetControls()));
    ASSERT_NE(nullptr, m_bar.GetControl(0)->GetCommandBar());
    EXPECT_EQ(0, m_bar.GetControl(0)->GetCommandBar()->GetControlCount());
}

TEST_F(MenuConversion, TheBarRefusesAHandleThatIsNoMenu)
{
    // A control already in the bar shows whether a refused load leaves the contents alone.
    m_bar.GetControls()->Add(new CXTPControlButton, 7);
    // Never attached to a menu, so its handle is null; the call below passes no object at all.
    CMenu notMenu;
    EXPECT_FALSE(m_bar.LoadMenu(&notMenu));
    EXPECT_FALSE(m_bar.LoadMenu(nullptr));
    EXPECT_EQ(1, m_bar.GetControlCount());

    // FALSE keeps what is there: the button 7 stays first and the nine controls of the fixture's
    // menu follow, 10 in all. Without the argument the old controls are removed first, which
    // leaves 9.
    EXPECT_TRUE(m_bar.LoadMenu(m_menu.GetSubMenu(0), FALSE));
    EXPECT_EQ(7, m_bar.GetControl(0)->GetID());
    EXPECT_EQ(10, m_bar.GetControlCount());
    EXPECT_TRUE(m_bar.LoadMenu(m_menu.GetSubMenu(0)));
    EXPECT_EQ(9, m_bar.GetControlCount());
}

} // namespace
