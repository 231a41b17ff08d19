// The ribbon from the keyboard: Alt, digits and tab mnemonics by the paths the keys take (the menu
// bar's Alt alone, the manager's access keys), the key tips at both levels, a typed tip (a tab, a
// control that its group's reduction hides, on the ribbon and in a minimised ribbon's tab popup),
// the arrow keys' geometric navigation, Enter and Space, Escape in a tab popup, and the command
// state of the bar's own parts with the mouse paths over the tab strip.
#include "tests/toolkit/ribbon/RibbonTestSupport.h"

#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/hooks/XTPMouseManager.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroupOption.h"
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessControls.h"

#include <string>
#include <vector>

namespace ribbontest
{
namespace
{

constexpr DWORD kCommit = LM_HORZ | LM_HORZDOCK | LM_STRETCH | LM_COMMIT;

// A button whose type, focus and keyboard handling a case sets and records.
class CKeyControl : public CXTPControlButton
{
public:
    explicit CKeyControl(XTPControlType type = xtpControlButton) { m_controlType = type; }
    BOOL IsFocused() const override { return m_bFocus; }
    void OnClick(BOOL bKeyboard, CPoint) override { m_calls.push_back(bKeyboard ? "click keyboard" : "click"); }
    void OnKeyboardActivate() override { m_calls.push_back("activate"); }

    BOOL m_bFocus = FALSE;
    std::vector<std::string> m_calls;
};

class RibbonKeyboard : public RibbonTest
{
protected:
    void SetUp() override
    {
        RibbonTest::SetUp();
        MakeRibbon();
        // The ribbon stands in the manager's list as its menu bar, as a program's does.
        m_pRibbon->InternalAddRef();
        CommandBars()->AddToolBar(m_pRibbon);
        m_pRibbon->EnableAnimation(FALSE);
        CommandBars()->GetCommandBarsOptions()->bShowKeyboardTips = TRUE;
        // The site hears of every control executed but the strip.
        m_pHost->Frame()->m_onMessage = [this](UINT message, WPARAM, LPARAM lParam, LRESULT*)
        {
            auto* pNM = reinterpret_cast<NMXTPCONTROL*>(lParam);
            // (The strip tells of every tab change the same way.)
            if (message == WM_XTP_COMMAND && pNM && pNM->hdr.code == CBN_XTP_EXECUTE && pNM->pControl != Strip())
                m_executed.push_back(pNM->pControl);
            return FALSE;
        };
    }
    void TearDown() override
    {
        m_pHost->Frame()->m_onMessage = nullptr;
        CommandBars()->ClosePopups();
        CommandBars()->HideKeyboardTips();
        CommandBars()->Remove(m_pRibbon);
        RibbonTest::TearDown();
    }

    void Layout(int nLength)
    {
        m_pRibbon->MoveWindow(10, 20, nLength, 200);
        m_pRibbon->CalcToolBarLayout(nLength, kCommit);
    }
    CXTPControl* AddQuickAccess(int nId)
    {
        auto* pControl = new CStubControl;
        pControl->m_szFixed = CSize(22, 22);
        CXTPControl* pAdded = m_pRibbon->GetQuickAccessControls()->Add(pControl, nId);
        pAdded->SetCaption((_T("Quick ") + std::to_string(nId)).c_str());
        return pAdded;
    }
    // A tab with a group "Clipboard" of three buttons (Cut, Copy, Paste), selected and laid out.
    CXTPRibbonTab* AddHomeTab(LPCTSTR lpszCaption = _T("&Home"))
    {
        CXTPRibbonTab* pTab = AddTab(m_pRibbon, lpszCaption);
        m_pClipboard = AddGroup(pTab, _T("Clipboard"), 10);
        m_pCut = AddButton(m_pClipboard, 100, _T("Cut"));
        m_pCopy = AddButton(m_pClipboard, 101, _T("Copy"));
        m_pPaste = AddButton(m_pClipboard, 102, _T("Paste"));
        pTab->Select();
        Layout(600);
        return pTab;
    }
    CPoint Screen(CPoint pt) const
    {
        m_pRibbon->ClientToScreen(&pt);
        return pt;
    }
    // The tip made for the target; null when it has none.
    CXTPCommandBarKeyboardTip* TipOf(CCmdTarget* pTarget) const
    {
        const auto& tips = CommandBars()->GetKeyboardTips();
        for (INT_PTR i = 0; i < tips.GetSize(); ++i)
        {
            if (tips[i]->m_pTarget == pTarget)
                return tips[i];
        }
        return nullptr;
    }
    // The letters typed while the tips show, as the tracking bar hands them over (a copy: the tip
    // they come from goes once they complete it).
    void Type(CString strLetters)
    {
        for (int i = 0; i < strLetters.GetLength(); ++i)
            CommandBars()->OnKeyboardTipKey((UINT)strLetters[i]);
    }
    CXTPRibbonControlTab* Strip() const { return m_pRibbon->GetControlTab(); }

    CXTPRibbonGroup* m_pClipboard = nullptr;
    CXTPControl* m_pCut = nullptr;
    CXTPControl* m_pCopy = nullptr;
    CXTPControl* m_pPaste = nullptr;
    std::vector<CXTPControl*> m_executed;
};

// ---- the tips ----

TEST_F(RibbonKeyboard, AtLevelOneTheFirstEighteenQuickAccessControlsAreNumbered)
{
    AddHomeTab();
    std::vector<CXTPControl*> controls;
    for (int i = 0; i < 19; ++i)
        controls.push_back(AddQuickAccess(500 + i));
    // 49 + 19 x 22 = 467 fits the right limit at 545 - 78; at 400 only twelve would show.
    Layout(545);
    for (CXTPControl* pControl : controls)
        ASSERT_TRUE(pControl->IsVisible());
    CommandBars()->ShowKeyboardTips(m_pRibbon, 1);
    ASSERT_EQ(m_pRibbon->GetKeyboardTipsLevel(), 1);

    const std::vector<std::string> expected = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                               "01", "02", "03", "04", "05", "06", "07", "08", "09"};
    for (int i = 0; i < 19; ++i)
    {
        CXTPCommandBarKeyboardTip* pTip = TipOf(controls[i]);
        if (i == 18)
        {
            EXPECT_EQ(pTip, nullptr) << "none for the nineteenth";
            continue;
        }
        ASSERT_NE(pTip, nullptr) << i;
        const CRect rc = controls[i]->GetRect();
        EXPECT_EQ(std::string(pTip->m_strTip), expected[i]) << i;
        EXPECT_EQ(pTip->m_pt, Screen(CPoint(rc.CenterPoint().x, rc.bottom - 11))) << i;
        EXPECT_EQ(pTip->m_dwAlign, (DWORD)DT_CENTER) << i;
    }
}

TEST_F(RibbonKeyboard, AtLevelOneTabsStandAboveTheirBottomAndTheSystemButtonAtItsCentre)
{
    CXTPRibbonTab* pHome = AddHomeTab();
    CXTPRibbonTab* pInsert = AddTab(m_pRibbon, _T("I&nsert"));
    CXTPRibbonTab* pHidden = AddTab(m_pRibbon, _T("&Hidden"));
    pHidden->SetVisible(FALSE);
    CXTPControl* pSystem = m_pRibbon->GetControls()->Add(new CXTPControlPopup, 300, nullptr, 0);
    pSystem->SetCaption(_T("&File"));
    m_pRibbon->m_pControlSystemButton = pSystem;
    pSystem->SetEnabled(FALSE);
    Layout(600);
    CommandBars()->ShowKeyboardTips(m_pRibbon, 1);

    struct Case
    {
        CCmdTarget* pTarget;
        CRect rc;
        const char* text;
        CPoint pt;
        DWORD dwAlign;
        BOOL bEnabled;
    };
    const CRect rcHome = pHome->GetRect(), rcInsert = pInsert->GetRect(), rcSystem = pSystem->GetRect();
    const Case cases[] = {
        {pHome, rcHome, "H", CPoint(rcHome.CenterPoint().x, rcHome.bottom - 9), DT_CENTER, TRUE},
        {pInsert, rcInsert, "N", CPoint(rcInsert.CenterPoint().x, rcInsert.bottom - 9), DT_CENTER, TRUE},
        {pSystem, rcSystem, "F", rcSystem.CenterPoint(), DT_CENTER | DT_VCENTER, FALSE},
    };
    for (const Case& c : cases)
    {
        CXTPCommandBarKeyboardTip* pTip = TipOf(c.pTarget);
        ASSERT_NE(pTip, nullptr) << c.text;
        EXPECT_EQ(std::string(pTip->m_strTip), c.text);
        EXPECT_EQ(pTip->m_pt, Screen(c.pt)) << c.text;
        EXPECT_EQ(pTip->m_dwAlign, c.dwAlign) << c.text;
        EXPECT_EQ(pTip->m_bEnabled, c.bEnabled) << c.text;
    }
    EXPECT_EQ(TipOf(pHidden), nullptr) << "a hidden tab gets none";

    // Without a tab row the tabs get none.
    m_pRibbon->m_bTabRowVisible = FALSE;
    CommandBars()->ShowKeyboardTips(m_pRibbon, 1);
    EXPECT_EQ(TipOf(pHome), nullptr);
    EXPECT_NE(TipOf(pSystem), nullptr);
}

TEST_F(RibbonKeyboard, AtLevelTwoATipFollowsItsControlsPlaceInItsGroupsBody)
{
    CXTPRibbonTab* pTab = AddHomeTab();
    CXTPRibbonGroup* pGroup = AddGroup(pTab, _T("Tips"), 20);
    auto add = [&](XTPControlType type, LPCTSTR lpszCaption)
    {
        CKeyControl source(type);
        source.SetCaption(lpszCaption);
        return pGroup->InsertControlCopy(&source);
    };
    CXTPControl* pTop = add(xtpControlButton, _T("Top"));
    CXTPControl* pMiddle = add(xtpControlButton, _T("Middle"));
    CXTPControl* pBottom = add(xtpControlButton, _T("Bottom"));
    CXTPControl* pLarge = add(xtpControlButton, _T("Large"));
    pLarge->SetStyle(xtpButtonIconAndCaptionBelow);
    CXTPControl* pGallery = add(xtpControlGallery, _T("Gallery"));
    CXTPControl* pCheck = add(xtpControlCheckBox, _T("Check"));
    CXTPControl* pEdit = add(xtpControlEdit, _T("Edit"));
    CXTPControl* pSkipped = add(xtpControlButton, _T("Skipped"));
    pSkipped->SetFlags(xtpFlagSkipFocus);
    CXTPControl* pNameless = add(xtpControlButton, _T(""));
    Layout(900);

    // The group's body lies above its 17-pixel caption band; the cases place the controls in it.
    const CRect rcGroup = pGroup->GetRect();
    const CRect rcBody(rcGroup.left, rcGroup.top, rcGroup.right, rcGroup.bottom - 17);
    const int h = rcBody.Height(), x = rcGroup.left + 5, t = rcBody.top;
    struct Case
    {
        const char* name;
        CXTPControl* pControl;
        CRect rc;
        CPoint pt;
        DWORD dwAlign;
    };
    const Case cases[] = {
        {"top third", pTop, CRect(x, t + 2, x + 40, t + 22), CPoint(x + 11, t + 2), DT_VCENTER},
        {"middle third", pMiddle, CRect(x, t + h / 2 - 10, x + 40, t + h / 2 + 10), CPoint(x + 11, t + h / 2 - 1),
         DT_VCENTER},
        {"bottom third", pBottom, CRect(x, rcBody.bottom - 22, x + 40, rcBody.bottom), CPoint(x + 11, rcBody.bottom),
         DT_VCENTER},
        {"large button", pLarge, CRect(x, t, x + 40, t + h / 2 + 2), CPoint(x + 20, rcBody.bottom),
         DT_CENTER | DT_VCENTER},
        {"gallery", pGallery, CRect(x, t, x + 90, t + 30), CPoint(x + 90, rcBody.bottom), DT_CENTER | DT_VCENTER},
        {"check box", pCheck, CRect(x, t + 2, x + 40, t + 22), CPoint(x + 6, t + 2), DT_VCENTER},
        {"automatic edit", pEdit, CRect(x, t + 2, x + 90, t + 22), CPoint(x, t + 2), DT_VCENTER | DT_CENTER},
    };
    for (const Case& c : cases)
        c.pControl->SetRect(c.rc);
    CommandBars()->ShowKeyboardTips(m_pRibbon, 2);
    for (const Case& c : cases)
    {
        CXTPCommandBarKeyboardTip* pTip = TipOf(c.pControl);
        ASSERT_NE(pTip, nullptr) << c.name;
        EXPECT_EQ(pTip->m_pt, Screen(c.pt)) << c.name;
        EXPECT_EQ(pTip->m_dwAlign, c.dwAlign) << c.name;
    }
    EXPECT_EQ(TipOf(pSkipped), nullptr) << "flag 2";
    EXPECT_EQ(TipOf(pNameless), nullptr) << "neither tip nor caption";
    // The popup button's tip takes the prefix "Z" before its letters.
    CXTPCommandBarKeyboardTip* pPopupTip = TipOf(pGroup->GetControlGroupPopup());
    ASSERT_NE(pPopupTip, nullptr);
    EXPECT_EQ(std::string(pPopupTip->m_strPrefix), "Z");
    EXPECT_EQ(std::string(pPopupTip->m_strTip).substr(0, 1), "Z");
    // The first group's controls are there too.
    EXPECT_NE(TipOf(m_pCut), nullptr);
}

// ---- the keys' paths ----

TEST_F(RibbonKeyboard, AltAloneTracksWithTheTabStripSelectedAndFocusedAtTipLevelOne)
{
    AddHomeTab();
    // DefWindowProc sends it when Alt goes up alone; the ribbon hooks its site as the menu bar.
    m_pHost->Frame()->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_TRUE(m_pRibbon->IsTrackingMode());
    EXPECT_TRUE(CommandBars()->IsKeyboardCuesVisible());
    EXPECT_EQ(m_pRibbon->GetKeyboardTipsLevel(), 1);
    EXPECT_EQ(m_pRibbon->GetSelected(), Strip());
    EXPECT_TRUE(Strip()->IsFocused());
    CommandBars()->ClosePopups();

    // Minimised: tracking from the keyboard with nothing selected.
    m_pRibbon->SetRibbonMinimized(TRUE);
    Layout(600);
    m_pHost->Frame()->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_TRUE(m_pRibbon->IsTrackingMode());
    EXPECT_NE(m_pRibbon->GetKeyboardSelect(), 0);
    EXPECT_EQ(m_pRibbon->GetSelected(), nullptr);
}

TEST_F(RibbonKeyboard, AltWithAKeyReachesTheQuickAccessDigitsAndTheTabMnemonics)
{
    CXTPRibbonTab* pHome = AddHomeTab();
    CXTPRibbonTab* pThree = AddTab(m_pRibbon, _T("&3D"));
    AddGroup(pThree, _T("Shapes"), 30);
    pHome->Select();
    CXTPControl* pFirst = AddQuickAccess(501);
    CXTPControl* pSecond = AddQuickAccess(502);
    CXTPControl* pThird = AddQuickAccess(503);
    Layout(600);
    // The frame handles none of these commands; the tab changes' idle updates leave them enabled.
    CommandBars()->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;

    // An enabled control: selected and activated.
    EXPECT_TRUE(CommandBars()->ProcessAccessKey('2'));
    EXPECT_EQ(m_executed, (std::vector<CXTPControl*>{pSecond}));
    CommandBars()->ClosePopups();

    // A disabled one: the digit is matched against the tab mnemonics.
    pThird->SetEnabled(FALSE);
    EXPECT_TRUE(CommandBars()->ProcessAccessKey('3'));
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pThree);
    EXPECT_TRUE(m_pRibbon->IsTrackingMode());
    EXPECT_EQ(m_pRibbon->GetKeyboardTipsLevel(), 2);
    CommandBars()->ClosePopups();
    pThree->SetCaption(_T("3D"));
    EXPECT_FALSE(CommandBars()->ProcessAccessKey('3')) << "no tab takes it";
    EXPECT_FALSE(m_pRibbon->IsTrackingMode());

    // A tab mnemonic: the tab, tracking at the strip, its groups' tips. Typed with Alt, the frame's
    // default procedure hands the character on as its menu's mnemonic (SC_KEYMENU).
    m_pHost->Frame()->SendMessage(WM_SYSCHAR, 'h', 0);
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pHome);
    EXPECT_EQ(m_pRibbon->GetSelected(), Strip());
    EXPECT_TRUE(Strip()->IsFocused());
    EXPECT_EQ(m_pRibbon->GetKeyboardTipsLevel(), 2);
    EXPECT_NE(TipOf(m_pPaste), nullptr);
    CommandBars()->ClosePopups();

    // Tracking without tips, a plain digit reaches the quick access toolbar through the same path.
    m_executed.clear();
    m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
    EXPECT_EQ(m_pRibbon->OnHookKeyDown('1', 0), 1);
    EXPECT_EQ(m_executed, (std::vector<CXTPControl*>{pFirst}));
}

TEST_F(RibbonKeyboard, OnAMinimisedRibbonAMnemonicOpensTheTabPopupWithItsTips)
{
    CXTPRibbonTab* pHome = AddHomeTab();
    m_pRibbon->SetRibbonMinimized(TRUE);
    Layout(600);
    EXPECT_TRUE(CommandBars()->ProcessAccessKey('H'));
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pHome);
    auto* pPopup = dynamic_cast<CXTPRibbonTabPopupToolBar*>(Strip()->GetCommandBar());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->IsTrackingMode());
    EXPECT_EQ(CommandBars()->GetKeyboardTipsBar(), pPopup);
    // The tips are the copy's.
    CXTPRibbonGroup* pCopy = pPopup->GetRibbonTab()->GetGroups()->GetAt(0);
    EXPECT_NE(TipOf(pCopy->GetAt(2)), nullptr);
    EXPECT_EQ(TipOf(m_pPaste), nullptr);
}

TEST_F(RibbonKeyboard, ATypedTabTipOpensTheTabAtLevelTwo)
{
    AddHomeTab();
    CXTPRibbonTab* pInsert = AddTab(m_pRibbon, _T("&Insert"));
    AddButton(AddGroup(pInsert, _T("Tables"), 40), 400, _T("Table"));
    Layout(600);
    m_pHost->Frame()->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
    ASSERT_EQ(m_pRibbon->GetKeyboardTipsLevel(), 1);
    Type(_T("I"));
    EXPECT_EQ(m_pRibbon->GetSelectedTab(), pInsert);
    EXPECT_EQ(m_pRibbon->GetKeyboardTipsLevel(), 2);
    EXPECT_EQ(m_pRibbon->GetSelected(), Strip());
    EXPECT_NE(TipOf(pInsert->GetGroups()->GetAt(0)->GetAt(0)), nullptr);
    // Escape goes back a level.
    EXPECT_TRUE(m_pRibbon->ProcessSpecialKey(xtpKeyEscape));
    EXPECT_EQ(m_pRibbon->GetKeyboardTipsLevel(), 1);
}

// A tab of six groups of three large buttons, whose last ("Font") collapses into its popup button at
// 400 pixels.
class RibbonKeyboardReduced : public RibbonKeyboard
{
protected:
    void SetUp() override
    {
        RibbonKeyboard::SetUp();
        // The frame handles none of the commands: they stay enabled, so that their tips take keys.
        CommandBars()->GetCommandBarsOptions()->bDisableCommandIfNoHandler = FALSE;
        m_pTab = AddTab(m_pRibbon, _T("&Home"));
        for (int g = 0; g < 5; ++g)
        {
            CXTPRibbonGroup* pFull = AddGroup(m_pTab, _T("Clipboard"), 10 + g, RUNTIME_CLASS(CLayoutGroup));
            for (int i = 0; i < 3; ++i)
                AddStub(pFull, 100 + 10 * g + i, TRUE)->SetCaption((_T("Paste ") + std::to_string(i)).c_str());
        }
        m_pFont = AddGroup(m_pTab, _T("Font"), 20, RUNTIME_CLASS(CLayoutGroup));
        for (int i = 0; i < 3; ++i)
            AddStub(m_pFont, 200 + i, TRUE)->SetCaption((_T("Bold ") + std::to_string(i)).c_str());
        m_pTab->Select();
        Layout(400);
    }

    CXTPRibbonTab* m_pTab = nullptr;
    CXTPRibbonGroup* m_pFont = nullptr;
};

TEST_F(RibbonKeyboardReduced, TheTipOfAReducedControlOpensItsGroupPopupAtItsTwin)
{
    ASSERT_TRUE(m_pFont->IsCollapsed());
    CXTPControl* pHidden = m_pFont->GetAt(1);
    ASSERT_EQ(pHidden->GetHideFlags(), (DWORD)xtpHideWrap);
    CommandBars()->ShowKeyboardTips(m_pRibbon, 2);
    CXTPCommandBarKeyboardTip* pTip = TipOf(pHidden);
    ASSERT_NE(pTip, nullptr);
    EXPECT_FALSE(pTip->m_bVisible) << "made, not shown";
    EXPECT_EQ(pTip->GetSafeHwnd(), (HWND)NULL);

    Type(pTip->m_strTip);
    CXTPRibbonGroupControlPopup* pButton = m_pFont->GetControlGroupPopup();

    auto* pPopup = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
    ASSERT_NE(pPopup, nullptr);
    ASSERT_EQ(m_executed.size(), 1u);
    EXPECT_EQ(m_executed[0], pPopup->GetRibbonGroup()->GetAt(1)) << "the twin at the same index, in the popup";
}

TEST_F(RibbonKeyboardReduced, InAMinimisedRibbonsTabPopupAReducedControlIsReachedToo)
{
    m_pRibbon->SetRibbonMinimized(TRUE);
    Layout(400);
    ASSERT_TRUE(CommandBars()->ProcessAccessKey('H'));
    auto* pTabPopup = dynamic_cast<CXTPRibbonTabPopupToolBar*>(Strip()->GetCommandBar());
    ASSERT_NE(pTabPopup, nullptr);
    CXTPRibbonGroup* pFontCopy = pTabPopup->GetRibbonTab()->GetGroups()->GetAt(5);
    ASSERT_TRUE(pFontCopy->IsCollapsed());
    CXTPCommandBarKeyboardTip* pTip = TipOf(pFontCopy->GetAt(2));
    ASSERT_NE(pTip, nullptr);
    EXPECT_FALSE(pTip->m_bVisible);

    Type(pTip->m_strTip);
    auto* pGroupPopup = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pFontCopy->GetControlGroupPopup()->GetCommandBar());
    ASSERT_NE(pGroupPopup, nullptr);
    // The copied popup button shows the ribbon's own group (both lie under the same ribbon bar).
    EXPECT_EQ(pGroupPopup->GetSourceGroup(), m_pFont);
    ASSERT_EQ(m_executed.size(), 1u);
    EXPECT_EQ(m_executed[0], pGroupPopup->GetRibbonGroup()->GetAt(2));
}

TEST_F(RibbonKeyboardReduced, AGroupPopupMakesTheTabsTipsButShowsOnlyItsCopys)
{
    CXTPRibbonGroupControlPopup* pButton = m_pFont->GetControlGroupPopup();
    ASSERT_TRUE(m_pRibbon->SetPopuped(pButton->GetIndex(), TRUE));
    auto* pPopup = dynamic_cast<CXTPRibbonGroupPopupToolBar*>(pButton->GetCommandBar());
    ASSERT_NE(pPopup, nullptr);
    CommandBars()->ShowKeyboardTips(pPopup, 1);
    CXTPRibbonGroup* pCopy = pPopup->GetRibbonGroup();
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_NE(TipOf(pCopy->GetAt(i)), nullptr) << i;
        EXPECT_TRUE(TipOf(pCopy->GetAt(i))->m_bVisible) << i;
        EXPECT_EQ(TipOf(m_pFont->GetAt(i)), nullptr) << "the copy stands for its source";
        CXTPCommandBarKeyboardTip* pOther = TipOf(m_pTab->GetGroups()->GetAt(0)->GetAt(i));
        ASSERT_NE(pOther, nullptr) << i;
        EXPECT_FALSE(pOther->m_bVisible) << i;
    }
    // Any key but Escape takes the tips away.
    pPopup->ProcessSpecialKey(xtpKeyRight);
    EXPECT_EQ(CommandBars()->GetKeyboardTipsBar(), nullptr);
}

// ---- navigation ----

// Controls of the ribbon at rectangles a case gives.
class RibbonNavigation : public RibbonKeyboard
{
protected:
    CKeyControl* Place(CRect rc)
    {
        auto* pControl = new CKeyControl;
        m_pRibbon->GetControls()->Add(pControl, 600 + m_pRibbon->GetControlCount());
        pControl->SetCaption(_T("Key"));
        pControl->SetRect(rc);
        return pControl;
    }
    // Selects the control, presses the key; the control selected then.
    CXTPControl* Press(CXTPControl* pFrom, XTPSpecialKey key)
    {
        m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
        m_pRibbon->SetSelected(pFrom->GetIndex(), 2);
        EXPECT_TRUE(m_pRibbon->ProcessSpecialKey(key)) << "handled either way";
        return m_pRibbon->GetSelected();
    }
};

TEST_F(RibbonNavigation, ArrowsTakeTheNearestControlWhoseSpanMeetsTheCentreLineElseTheNearestThatWay)
{
    AddTab(m_pRibbon, _T("Home"))->Select();
    Layout(600);
    // A centre (30, 170); B and C both 10 right of it in its band, C's centre nearer; D right and
    // below, out of every band; E above A.
    CKeyControl* pA = Place(CRect(10, 160, 50, 180));
    CKeyControl* pB = Place(CRect(60, 150, 100, 171));
    CKeyControl* pC = Place(CRect(60, 169, 100, 190));
    CKeyControl* pD = Place(CRect(300, 195, 340, 199));
    CKeyControl* pE = Place(CRect(20, 120, 40, 140));
    struct Case
    {
        const char* name;
        CXTPControl* pFrom;
        XTPSpecialKey key;
        CXTPControl* pExpected;
        int nState;
    };
    const Case cases[] = {
        {"right: the tie to the nearer centre", pA, xtpKeyRight, pC, 2},
        {"left: in the band", pC, xtpKeyLeft, pA, 3},
        {"down: nothing in the band, the nearest below", pA, xtpKeyPopup, pC, 2},
        {"up: in the band", pA, xtpKeyBack, pE, 3},
        {"right of B: D is out of its band but the only one that way", pB, xtpKeyRight, pD, 2},
        {"nothing that way: the selection stays", pD, xtpKeyRight, pD, 2},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Press(c.pFrom, c.key), c.pExpected) << c.name;
        EXPECT_EQ(c.pExpected->GetSelected(), c.nState) << c.name;
    }
}

TEST_F(RibbonNavigation, TheOptionButtonTheCustomiseButtonAndTheStripNavigateByWiderRectangles)
{
    CXTPRibbonTab* pTab = AddTab(m_pRibbon, _T("Home"));
    CXTPRibbonGroup* pGroup = AddGroup(pTab, _T("Font"), 11);
    pGroup->ShowOptionButton(TRUE);
    AddButton(pGroup, 101, _T("Bold"));
    pTab->Select();
    Layout(600);

    // The option button spans its group less 4 either side: down from the group's left reaches it
    // before a nearer control off to the right.
    const CRect rcGroup = pGroup->GetRect();
    CXTPControl* pOption = pGroup->GetControlGroupOption();
    pOption->SetRect(CRect(rcGroup.right - 15, rcGroup.bottom - 15, rcGroup.right - 3, rcGroup.bottom - 3));
    CKeyControl* pLeft = Place(CRect(rcGroup.left + 5, rcGroup.top + 5, rcGroup.left + 25, rcGroup.top + 25));
    Place(CRect(rcGroup.right + 40, rcGroup.top + 30, rcGroup.right + 60, rcGroup.top + 50));
    EXPECT_EQ(Press(pLeft, xtpKeyPopup), pOption);

    // Across rows the customise button spans the quick access toolbar: up from under the toolbar's
    // far end (beyond the groups, the strip out of the way) it comes before a nearer control.
    CXTPControl* pCustomize = m_pRibbon->GetControlQuickAccess();
    m_pRibbon->m_rcQuickAccess = CRect(20, 2, 580, 24);
    pCustomize->SetHideFlags(0);
    pCustomize->SetRect(CRect(20, 2, 40, 24));
    Strip()->SetHideFlag(xtpHideGeneric, TRUE);
    CKeyControl* pUnder = Place(CRect(500, 150, 520, 170));
    Place(CRect(540, 100, 560, 120));
    EXPECT_EQ(Press(pUnder, xtpKeyBack), pCustomize);
    Strip()->SetHideFlag(xtpHideGeneric, FALSE);

    // Along the row the strip counts as its selected tab: left of the tab, not of the whole strip.
    const CRect rcTab = pTab->GetRect();
    CKeyControl* pFarLeft = Place(CRect(rcTab.left - 100, rcTab.top, rcTab.left - 80, rcTab.bottom));
    Place(CRect(rcTab.right + 5, rcTab.top, rcTab.right + 25, rcTab.bottom));
    EXPECT_EQ(Press(Strip(), xtpKeyLeft), pFarLeft);
}

TEST_F(RibbonNavigation, EnterAndSpaceClickAFocusedControlAndActivateAnyOther)
{
    AddTab(m_pRibbon, _T("Home"))->Select();
    Layout(600);
    CKeyControl* pControl = Place(CRect(10, 160, 50, 180));
    for (XTPSpecialKey key : {xtpKeyReturn, xtpKeySpace})
    {
        pControl->m_calls.clear();
        pControl->m_bFocus = FALSE;
        Press(pControl, key);
        pControl->m_bFocus = TRUE;
        Press(pControl, key);
        EXPECT_EQ(pControl->m_calls, (std::vector<std::string>{"activate", "click keyboard"})) << key;
    }
}

TEST_F(RibbonNavigation, EveryKeyButEscapeHidesTheTips)
{
    AddHomeTab();
    for (XTPSpecialKey key : {xtpKeyRight, xtpKeyHome, xtpKeyReturn, xtpKeyEscape})
    {
        m_pRibbon->SetTrackingMode(TRUE, FALSE, TRUE);
        m_pRibbon->SetSelected(m_pCut->GetIndex(), 2);
        CommandBars()->ShowKeyboardTips(m_pRibbon, 2);
        m_pRibbon->ProcessSpecialKey(key);
        if (key == xtpKeyEscape)
            EXPECT_EQ(m_pRibbon->GetKeyboardTipsLevel(), 1) << "back a level";
        else
            EXPECT_EQ(CommandBars()->GetKeyboardTipsBar(), nullptr) << key;
        CommandBars()->ClosePopups();
    }
}

// ---- Escape in a tab popup ----

// The popup acts on Escape only while the ribbon's keyboard-select word is 0: a popup the mouse
// opened closes with every bar; one reached from the keyboard hands back to the ribbon.
TEST_F(RibbonKeyboard, EscapeInATabPopupEndsAllTrackingOnlyWhenTheMouseOpenedIt)
{
    AddHomeTab();
    m_pRibbon->SetRibbonMinimized(TRUE);
    Layout(600);
    struct Case
    {
        const char* name;
        BOOL bKeyboard;
        BOOL bRibbonTracks;
    };
    for (const Case& c : {Case{"by the mouse", FALSE, FALSE}, Case{"by the keyboard", TRUE, TRUE}})
    {
        if (c.bKeyboard)
            ASSERT_TRUE(CommandBars()->ProcessAccessKey('H'));
        else
            ASSERT_TRUE(m_pRibbon->SetPopuped(Strip()->GetIndex()));
        auto* pPopup = dynamic_cast<CXTPRibbonTabPopupToolBar*>(Strip()->GetCommandBar());
        ASSERT_NE(pPopup, nullptr) << c.name;
        EXPECT_TRUE(pPopup->ProcessSpecialKey(xtpKeyEscape)) << c.name;
        EXPECT_FALSE(pPopup->IsTrackingMode()) << c.name;
        EXPECT_EQ(m_pRibbon->IsTrackingMode(), c.bRibbonTracks) << c.name;
        CommandBars()->ClosePopups();
    }
}

// ---- the bar's own parts ----

class RibbonOwnParts : public RibbonKeyboard
{
protected:
    LRESULT Send(UINT nMessage, CPoint point)
    {
        return ::SendMessage(m_pRibbon->GetSafeHwnd(), nMessage, 0, MAKELPARAM(point.x, point.y));
    }
    // A press as the user makes it: the button goes up again.
    void Press(CPoint point)
    {
        ::PostMessage(m_pRibbon->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
        Send(WM_LBUTTONDOWN, point);
        MSG msg;
        while (::PeekMessage(&msg, m_pRibbon->GetSafeHwnd(), WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
};

TEST_F(RibbonOwnParts, TheIdleUpdateKeepsTheStripAndTheQuickAccessButtonsEnabledWithoutAHandler)
{
    CXTPRibbonTab* pHome = AddHomeTab();
    ASSERT_TRUE(CommandBars()->GetCommandBarsOptions()->bDisableCommandIfNoHandler);
    m_pRibbon->OnIdleUpdate();
    EXPECT_TRUE(Strip()->GetEnabled());
    EXPECT_TRUE(m_pRibbon->GetControlQuickAccess()->GetEnabled());
    EXPECT_TRUE(m_pRibbon->GetControlQuickAccessMore()->GetEnabled());
    EXPECT_FALSE(m_pCut->GetEnabled()) << "a command without a handler still goes grey";

    // A double click on the selected tab only toggles minimised: no popup, no tracking.
    const CPoint pt = pHome->GetRect().CenterPoint();
    auto doubleClick = [&]
    {
        Press(pt);
        Send(WM_LBUTTONDBLCLK, pt);
        Layout(600);
        m_pRibbon->OnIdleUpdate();
    };
    doubleClick();
    EXPECT_TRUE(m_pRibbon->IsRibbonMinimized());
    EXPECT_FALSE(pHome->IsPopupOpen());
    EXPECT_FALSE(m_pRibbon->IsTrackingMode());

    // A press on the minimised ribbon's tab opens its popup; another on it closes it again.
    Press(pt);
    EXPECT_TRUE(pHome->IsPopupOpen());
    Press(pt);
    EXPECT_FALSE(pHome->IsPopupOpen());
    EXPECT_FALSE(m_pRibbon->IsTrackingMode());

    // Restored and minimised again once the strip has had a popup: still none opens.
    doubleClick();
    EXPECT_FALSE(m_pRibbon->IsRibbonMinimized());
    doubleClick();
    EXPECT_TRUE(m_pRibbon->IsRibbonMinimized());
    EXPECT_FALSE(pHome->IsPopupOpen());
    EXPECT_FALSE(m_pRibbon->IsTrackingMode());
    EXPECT_EQ(XTPMouseManager()->GetTrackArray().GetSize(), 0);
    EXPECT_TRUE(m_executed.empty()) << "the strip is never clicked as a command";
}

} // namespace
} // namespace ribbontest
