// The combo box on a bar: its list bar and list window, the list's height, in-list completion, the
// notices of focus, opening, selection, execution and closing, Esc, the keys, and its stored keys
// with the list's items across the schema gates.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/Printers.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace cbtest;

namespace
{

constexpr int kComboId = 400;
// 150 wide and 22 high. The list's width and the edit window's place are checked against these
// edges.
const CRect kControlRect(10, 5, 160, 27);

// One combo box stands at index 0 of the bar, and the site writes down the notices it gets. Tests
// clear m_notes between steps, so each comparison covers one step's notices, complete and in
// order.
class ControlComboBox : public SiteBarTest
{
protected:
    void SetUp() override
    {
        SiteBarTest::SetUp();
        m_site.m_onMessage = [this](UINT message, WPARAM, LPARAM lParam, LRESULT* pResult)
        {
            if (message != WM_XTP_COMMAND)
                return FALSE;
            const NMXTPCONTROL* pNM = reinterpret_cast<const NMXTPCONTROL*>(lParam);
            // Execution notices are answered like the others but not recorded, so the expected
            // lists below name none.
            if (pNM->hdr.code != CBN_XTP_EXECUTE)
                m_notes.push_back((int)pNM->hdr.code);
            *pResult = 0;
            return TRUE;
        };
        CXTPControl* pControl = m_bar.GetControls()->AddNew(xtpControlComboBox, kComboId);
        ASSERT_NE(pControl, nullptr);
        ASSERT_TRUE(pControl->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)));
        m_pCombo = static_cast<CXTPControlComboBox*>(pControl);
        // A fixed thumb width keeps the edit window's right edge computable: 160 - (15 + 3) = 142.
        m_pCombo->SetThumbWidth(15);
    }
    void AddItems(std::initializer_list<const char*> items)
    {
        for (const char* pszItem : items)
            m_pCombo->AddString(pszItem);
    }
    // An editable combo box placed on the bar, with its edit window.
    void MakeEditable()
    {
        // A new combo box has no edit window. It takes the drop-down style and a place on the bar
        // to get one, and the check below makes sure it did.
        m_pCombo->SetDropDown(TRUE);
        m_pCombo->SetRect(kControlRect);
        ASSERT_NE(m_pCombo->GetEditHwnd(), (HWND)NULL);
    }
    // This is the text as the edit shows it, so it returns the hint while the hint is showing.
    std::string Text() const { return (LPCTSTR)m_pCombo->GetEditText(); }
    std::pair<int, int> Sel() const
    {
        // EM_GETSEL fills both ends of the selection, the second being the position after the last
        // selected character: (2, 3) is one character.
        DWORD a = 0, b = 0;
        ::SendMessage(m_pCombo->GetEditHwnd(), EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
        return {(int)a, (int)b};
    }

    CXTPControlComboBox* m_pCombo = nullptr;
    std::vector<int> m_notes;
};

using Codes = std::vector<int>;

TEST_F(ControlComboBox, ANewComboBoxHasItsTypeWidthListAndNoEdit)
{
    EXPECT_EQ(m_pCombo->GetType(), xtpControlComboBox);
    EXPECT_EQ(m_pCombo->GetWidth(), 100);
    EXPECT_EQ(m_pCombo->GetEditHwnd(), (HWND)NULL);
    EXPECT_FALSE(m_pCombo->GetDropDownStyle());
    EXPECT_EQ(m_pCombo->GetDropDownItemCount(), 12);
    EXPECT_EQ(m_pCombo->GetCurSel(), -1);
    ASSERT_NE(m_pCombo->GetComboList(), nullptr);
    EXPECT_NE(m_pCombo->GetComboList()->GetSafeHwnd(), (HWND)NULL) << "the list window comes with the control";
    EXPECT_EQ(m_pCombo->GetListBar(), m_pCombo->GetComboList());
}

TEST_F(ControlComboBox, ChangingAButtonsTypeToComboBoxMakesAComboBoxCopyInPlace)
{
    CXTPControl* pButton = m_bar.GetControls()->AddNew(xtpControlButton, 500);
    pButton->SetCaption("Find");
    // The call returns a different object that stands in the button's place, so the checks go
    // through pNew and leave pButton alone.
    CXTPControl* pNew = m_bar.GetControls()->SetControlType(pButton, xtpControlComboBox);
    ASSERT_NE(pNew, nullptr);
    EXPECT_TRUE(pNew->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)));
    EXPECT_EQ(pNew->GetType(), xtpControlComboBox);
    EXPECT_EQ(pNew->GetID(), 500);
    EXPECT_EQ(std::string(pNew->GetCaption()), "Find");
    // Index 0 is the fixture's combo box, so the button was at 1 and its replacement must be too.
    EXPECT_EQ(pNew->GetIndex(), 1);
    EXPECT_NE(static_cast<CXTPControlComboBox*>(pNew)->GetComboList(), m_pCombo->GetComboList());
}

// The rows shown are the smaller of the item count and the drop-down count, raised to 1: 20 items
// with a count of 12 give 12 rows, and 3 items with a count of -5 give 1.
TEST_F(ControlComboBox, TheListOpensAsManyItemsHighAsItHoldsUpToTheCountAndAtLeastOne)
{
    m_pCombo->SetRect(kControlRect);
    CXTPControlComboBoxList* pList = m_pCombo->GetComboList();
    struct Case
    {
        const char* name;
        int nItems;
        int nCount;
        int nRows;
    } const cases[] = {
        {"3 of 12", 3, 12, 3},     {"an empty list", 0, 12, 1},    {"more than the count", 20, 12, 12},
        {"a count of 0", 3, 0, 1}, {"a negative count", 3, -5, 1},
    };
    for (const Case& c : cases)
    {
        // The cases share one combo box, so the items of the case before have to go first.
        m_pCombo->ResetContent();
        for (int i = 0; i < c.nItems; ++i)
            m_pCombo->AddString(std::to_string(i).c_str());
        m_pCombo->SetDropDownItemCount(c.nCount);
        ASSERT_TRUE(m_pCombo->OnSetPopup(TRUE)) << c.name;
        CRect rcList;
        pList->GetWindowRect(&rcList);
        EXPECT_TRUE(pList->IsWindowVisible()) << c.name;
        // The window is 4 pixels higher than its rows, whatever their number.
        EXPECT_EQ(rcList.Height(), c.nRows * pList->GetItemHeight() + 4) << c.name;
        EXPECT_EQ(rcList.Width(), kControlRect.Width()) << c.name;
        m_pCombo->OnSetPopup(FALSE);
        EXPECT_FALSE(pList->IsWindowVisible()) << c.name;
        EXPECT_NE(pList->GetSafeHwnd(), (HWND)NULL) << c.name << ": the list keeps its window";
    }
}

TEST_F(ControlComboBox, TypingCompletesFromTheFirstMatchingItemAndBackspaceDoesNotCompleteAgain)
{
    AddItems({"abc", "abd", "xyz"});
    m_pCombo->SetAutoComplete(TRUE);
    MakeEditable();
    m_pCombo->SetFocused(TRUE);
    ASSERT_EQ(::GetFocus(), m_pCombo->GetEditHwnd());
    plat::PumpMessages();

    // "ab" begins both "abc" and "abd". The completed "c" stays selected, so the next key typed
    // replaces it instead of landing after it.
    plat::input::Type("ab");
    plat::PumpMessages();
    EXPECT_EQ(Text(), "abc") << "the first item in list order, not the one after it";
    EXPECT_EQ(Sel(), std::make_pair(2, 3)) << "the added part selected";

    // Backspace removes the selected "c" and leaves "ab", which still begins "abc". Completing at
    // this point would put the "c" straight back, and the user could never delete it.
    plat::input::Key(VK_BACK);
    plat::PumpMessages();
    EXPECT_EQ(Text(), "ab") << "deleting does not complete again";
    EXPECT_EQ(m_pCombo->GetCurSel(), -1) << "the list shows the first match without selecting it";

    // Now the whole of an item has been typed rather than its beginning, and that is what turns a
    // shown match into a selection.
    plat::input::Type("c");
    plat::PumpMessages();
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(m_pCombo->GetCurSel(), 0) << "an exact match is selected";
}

// "same" stands at 0 and 2. Looking the edit's text up in the list has to give 0, not the later
// copy.
TEST_F(ControlComboBox, AnExactMatchIsFoundInItsFirstPlaceEvenWithLaterDuplicates)
{
    AddItems({"same", "other", "same"});
    MakeEditable();
    m_pCombo->SetEditText("same");
    m_pCombo->SynchronizeList();
    EXPECT_EQ(m_pCombo->GetCurSel(), 0);
}

TEST_F(ControlComboBox, FocusOpenSelectExecuteAndCloseTellTheSiteInOrder)
{
    AddItems({"one", "two", "three"});
    m_pCombo->SetRect(kControlRect);
    m_pCombo->SetFocused(TRUE);
    EXPECT_EQ(m_notes, (Codes{CBN_SETFOCUS}));
    m_notes.clear();

    // The list is opened through the bar, not by calling OnSetPopup on the control, so that the
    // bar is tracking and OnExecute below has something to end.
    ASSERT_TRUE(m_bar.SetPopuped(m_pCombo->GetIndex()));
    EXPECT_EQ(m_notes, (Codes{CBN_DROPDOWN}));
    m_notes.clear();

    // With nothing selected, index -1, the first Down goes to item 0.
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_EQ(m_pCombo->GetCurSel(), 0);
    EXPECT_EQ(m_notes, (Codes{CBN_SELCHANGE}));
    m_notes.clear();

    // Executing ends the bar's tracking: the list closes, then the focus leaves; nothing is
    // cancelled.
    m_pCombo->OnExecute();
    // CBN_SELENDOK comes before CBN_CLOSEUP, so a site learns that the choice holds before it
    // hears that the list has closed.
    EXPECT_EQ(m_notes, (Codes{CBN_SELENDOK, CBN_CLOSEUP, CBN_KILLFOCUS}));
    EXPECT_FALSE(m_pCombo->IsFocused());
    EXPECT_FALSE(m_pCombo->GetPopuped());
    EXPECT_EQ(m_pCombo->GetCurSel(), 0);
}

TEST_F(ControlComboBox, ClosingWithoutExecutingCancelsAndRestoresTheSelection)
{
    AddItems({"one", "two", "three"});
    m_pCombo->SetRect(kControlRect);
    m_pCombo->SetCurSel(2);
    // Whatever the setup itself reported is dropped, so that the list compared at the end begins
    // with the opening.
    m_notes.clear();
    ASSERT_TRUE(m_pCombo->OnSetPopup(TRUE));
    // This selects in the list itself, as browsing it would. The site hears CBN_SELCHANGE at once,
    // although the change is undone on closing.
    m_pCombo->GetComboList()->SetCurSel(0);
    // Nothing was executed since the opening, so closing counts as a cancel: the selection goes
    // from 0 back to 2.
    m_pCombo->OnSetPopup(FALSE);
    EXPECT_EQ(m_pCombo->GetCurSel(), 2) << "not focused, no edit, nothing executed";
    EXPECT_EQ(m_notes, (Codes{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

TEST_F(ControlComboBox, EscRestoresTheTextAndSelectionHeldWhenTheFocusCame)
{
    AddItems({"one", "two"});
    MakeEditable();
    // Item 1 is selected before the focus comes because the focus is the moment the text and
    // selection are remembered. Both are then changed, so Esc has two things to put back.
    m_pCombo->SetCurSel(1);
    m_pCombo->SetFocused(TRUE);
    plat::PumpMessages();
    m_pCombo->SetCurSel(0);
    m_pCombo->SetEditText("typed");
    // The answer does not tell whether Esc did anything: on this bar it is FALSE even though the
    // text, the selection and the focus all change.
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_ESCAPE, 0), FALSE) << "handled only on a popup bar";
    EXPECT_EQ(Text(), "two");
    EXPECT_EQ(m_pCombo->GetCurSel(), 1);
    EXPECT_FALSE(m_pCombo->IsFocused());
}

TEST_F(ControlComboBox, KeysWhileFocused)
{
    AddItems({"one", "two", "three"});
    m_pCombo->SetRect(kControlRect);
    m_pCombo->SetFocused(TRUE);
    // Without an edit window the list takes Up and Down; F4 opens it.
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_DOWN, 0), 1);
    // The second Down goes from item 0 to item 1, which leaves room for the Up below to move.
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_EQ(m_pCombo->GetCurSel(), 1);
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_UP, 0), 1);
    EXPECT_EQ(m_pCombo->GetCurSel(), 0);
    // Tab and Enter answer 0, not taken, and do not open the list either.
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_TAB, 0), 0);
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_RETURN, 0), 0);
    EXPECT_FALSE(m_pCombo->GetPopuped());
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_F4, 0), 1);
    EXPECT_TRUE(m_pCombo->GetPopuped());
    // F4 works both ways: the first press opened the list and this one closes it.
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_F4, 0), 1);
    EXPECT_FALSE(m_pCombo->GetPopuped());

    // The wheel moves the selection of a closed list.
    EXPECT_TRUE(m_pCombo->OnHookMouseWheel(0, -WHEEL_DELTA, CPoint(0, 0)));
    EXPECT_EQ(m_pCombo->GetCurSel(), 1);
    // A positive delta moves up the list and a negative one down, so the two turns cancel out: 0
    // to 1 and back to 0.
    EXPECT_TRUE(m_pCombo->OnHookMouseWheel(0, WHEEL_DELTA, CPoint(0, 0)));
    EXPECT_EQ(m_pCombo->GetCurSel(), 0);
}

TEST_F(ControlComboBox, TheHintShowsGreyInTheEmptyUnfocusedFieldAndIsNeverTheText)
{
    // With an edit window: the window draws the hint in the grey text colour.
    MakeEditable();
    m_pCombo->SetEditHint("Find");
    // GetEditText gives the hint as if it were text. Code that needs what the user entered has to
    // ask GetEditTextWithoutHint, which is empty here.
    EXPECT_EQ(Text(), "Find");
    EXPECT_EQ(std::string(m_pCombo->GetEditTextWithoutHint()), "");
    plat::PumpMessages();
    const vextest::Image image = vextest::PrintClient(m_pCombo->GetEditHwnd());
    EXPECT_EQ(vextest::Color(image.At(3, 5)), vextest::Color(::GetSysColor(COLOR_GRAYTEXT))) << "inside the F";
    m_pCombo->SetFocused(TRUE);
    EXPECT_EQ(Text(), "") << "focusing clears the hint";
    m_pCombo->SetFocused(FALSE);
    EXPECT_EQ(Text(), "Find");

    // Without one: DrawEditText draws it.
    m_pCombo->SetDropDown(FALSE);
    // On a white ground a pixel of exactly the grey text colour can come only from the drawn hint.
    tktest::MemoryDC dc(100, 20, RGB(255, 255, 255));
    m_pCombo->DrawEditText(dc.dc(), CRect(0, 0, 100, 20), 0);
    bool bGrey = false;
    // The scan runs along the middle row until it meets one matching pixel, so the test does not
    // depend on where the letters' strokes fall.
    for (int x = 0; x < 40 && !bGrey; ++x)
        bGrey = dc.Pixel(x, 10) == ::GetSysColor(COLOR_GRAYTEXT);
    EXPECT_TRUE(bGrey) << "the hint in grey";
    m_pCombo->AddString("item");
    m_pCombo->SetCurSel(0);
    // A second, fresh surface keeps the hint drawn before out of this check.
    tktest::MemoryDC dcText(100, 20, RGB(255, 255, 255));
    m_pCombo->DrawEditText(dcText.dc(), CRect(0, 0, 100, 20), 0);
    bool bWindowText = false;
    for (int x = 0; x < 40 && !bWindowText; ++x)
        bWindowText = dcText.Pixel(x, 10) == ::GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_TRUE(bWindowText) << "the selected item's text";
}

TEST_F(ControlComboBox, TheEditSitsAtTheInsetsAndHidesWithTheControl)
{
    m_pCombo->SetLabelWidth(30);
    MakeEditable();
    CRect rcEdit;
    ::GetWindowRect(m_pCombo->GetEditHwnd(), &rcEdit);
    m_bar.ScreenToClient(&rcEdit);
    // The left edge is the control's 10, the label's 30 and an inset of 4, giving 44. The right
    // edge leaves the thumb's 15 and 3 more, giving 142. Top and bottom move in by 3, to 8 and 24.
    EXPECT_EQ(rcEdit, CRect(10 + 30 + 4, 5 + 3, 160 - (15 + 3), 27 - 3));
    EXPECT_TRUE(::IsWindowVisible(m_pCombo->GetEditHwnd()));
    EXPECT_EQ(::SendMessage(m_pCombo->GetEditHwnd(), WM_XTP_QUERYHOSTED, 0, 0), 1);
    m_pCombo->SetVisible(FALSE);
    EXPECT_FALSE(::IsWindowVisible(m_pCombo->GetEditHwnd()));
    m_pCombo->SetVisible(TRUE);
    EXPECT_TRUE(::IsWindowVisible(m_pCombo->GetEditHwnd()));
    // Hiding the control only hides the edit window, whereas giving up the drop-down style takes
    // it away altogether.
    m_pCombo->SetDropDown(FALSE);
    EXPECT_EQ(m_pCombo->GetEditHwnd(), (HWND)NULL);
}

TEST_F(ControlComboBox, WithAnEditTheListTakesOnlyItsKeysAndTabGoesToTheShellOnlyWhenAskedTo)
{
    AddItems({"one", "two", "three"});
    MakeEditable();
    m_pCombo->SetFocused(TRUE);
    plat::PumpMessages();
    // With an edit window the answer has three values: 1 for a key dealt with, 2 for a key let
    // through to the edit, and 0 for one not taken, such as Tab here.
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_DOWN, 0), 1);
    EXPECT_EQ(m_pCombo->GetCurSel(), 0);
    EXPECT_EQ(Text(), "one") << "the selection's text in the edit";
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_HOME, 0), 1) << "editing keys go to the edit";
    EXPECT_EQ(m_pCombo->OnHookKeyDown('Q', 0), 2) << "typing goes on to the edit";
    EXPECT_EQ(m_pCombo->OnHookKeyDown(VK_TAB, 0), 0) << "no auto-completion object";
}

TEST_F(ControlComboBox, OwnerDrawnItemsShowTheirIconsAndTakeTheIconsHeight)
{
    // Items 0 and 1 get the icons of commands 900 and 901.
    AddSolidIcon(900, RGB(200, 0, 0));
    AddSolidIcon(901, RGB(0, 0, 200));
    auto* pCombo = new CXTPControlComboBox(&m_commandBars);
    CXTPControlComboBoxList* pList = pCombo->GetComboList();
    // The list window came with the control and has the ordinary style. It is destroyed first so
    // that the style and icon set below are in place when CreateListBox makes the new window.
    pList->DestroyBar();
    pList->SetListStyle(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    pList->SetListIconId(900);
    pList->CreateListBox();
    ASSERT_NE(pList->GetSafeHwnd(), (HWND)NULL);
    EXPECT_TRUE(pList->GetStyle() & WS_POPUP);
    EXPECT_FALSE(pList->GetStyle() & WS_CHILD);
    EXPECT_EQ(::GetWindow(pList->GetSafeHwnd(), GW_OWNER), m_site.GetSafeHwnd()) << "the site owns it";
    // The icon is 16 pixels high and the row adds 4, so the second row begins at 20.
    EXPECT_EQ(pList->GetItemHeight(), 16 + 4);
    // The bar takes the control over here, so no InternalRelease follows, unlike the loaded and
    // cloned controls in later tests.
    m_bar.GetControls()->AddControl(pCombo);
    pCombo->SetRect(kControlRect);
    pCombo->AddString("red");
    pCombo->AddString("blue");
    ASSERT_TRUE(m_bar.SetPopuped(pCombo->GetIndex()));
    plat::PumpMessages();
    const vextest::Image image = vextest::PrintClient(pList->GetSafeHwnd());
    // Both points lie inside the icon, which is 16 wide and begins 2 pixels in. The second is one
    // row of 20 lower, so a match there also shows that each item takes its own icon.
    EXPECT_EQ(vextest::Color(image.At(2 + 8, 2 + 10)), vextest::Color(RGB(200, 0, 0))) << "item 0's icon";
    EXPECT_EQ(vextest::Color(image.At(2 + 8, 20 + 2 + 10)), vextest::Color(RGB(0, 0, 200))) << "item 1's icon";
    // Ends the tracking that SetPopuped began, so the bar is not left with an open list at the end
    // of the test.
    m_bar.SetTrackingMode(FALSE);
}

// Stores the control with the schema and loads a new one from what was stored.
CXTPControlComboBox* RoundTrip(CXTPControlComboBox* pControl, UINT nSchema)
{
    // The new control carries one reference, and the caller has to release it.
    auto* pLoaded = new CXTPControlComboBox;
    StoreAndLoad(pControl, pLoaded, nSchema);
    return pLoaded;
}

// The hint, auto-completion and item count come back from schema 9 on, the edit style from 17 and
// the list's icon from 24. Below its gate an option keeps the default of a new control. The cases
// stand on both sides of each gate: 8 and 9, 16 and 17, 23 and 24.
TEST_F(ControlComboBox, StoredKeysAndItemsComeBackFromTheSchemaThatKnowsThem)
{
    AddItems({"alpha", "beta"});
    m_pCombo->SetDropDown(TRUE);
    m_pCombo->SetWidth(180);
    m_pCombo->SetComboStyle(1);
    m_pCombo->SetEditHint("hint");
    m_pCombo->SetAutoComplete(TRUE);
    m_pCombo->SetDropDownItemCount(5);
    m_pCombo->SetEditStyle(ES_UPPERCASE);
    m_pCombo->GetComboList()->SetListIconId(900);
    struct Case
    {
        UINT nSchema;
        const char* hint;
        int nItems;
        DWORD dwStyle;
        int nListIcon;
    } const cases[] = {
        {8, "", 12, 0, -1},
        {9, "hint", 5, 0, -1},
        {16, "hint", 5, 0, -1},
        {17, "hint", 5, ES_UPPERCASE, -1},
        {23, "hint", 5, ES_UPPERCASE, -1},
        {24, "hint", 5, ES_UPPERCASE, 900},
    };
    for (const Case& c : cases)
    {
        CXTPControlComboBox* pLoaded = RoundTrip(m_pCombo, c.nSchema);
        EXPECT_TRUE(pLoaded->GetDropDownStyle()) << c.nSchema;
        EXPECT_EQ(pLoaded->GetWidth(), 180) << c.nSchema;
        EXPECT_EQ(pLoaded->GetComboStyle(), 1u) << c.nSchema;
        EXPECT_EQ(std::string(pLoaded->GetEditHint()), c.hint) << c.nSchema;
        EXPECT_EQ(pLoaded->GetAutoComplete(), c.nSchema >= 9) << c.nSchema;
        EXPECT_EQ(pLoaded->GetDropDownItemCount(), c.nItems) << c.nSchema;
        EXPECT_EQ(pLoaded->GetEditStyle(), c.dwStyle) << c.nSchema;
        EXPECT_EQ(pLoaded->GetComboList()->GetListIconId(), c.nListIcon) << c.nSchema;
        ASSERT_EQ(pLoaded->GetCount(), 2) << c.nSchema;
        // The second item is read because it shows both that the items keep their order and that
        // loading does not stop at the first.
        CString strItem;
        pLoaded->GetComboList()->GetText(1, strItem);
        EXPECT_EQ(std::string(strItem), "beta") << c.nSchema;
        pLoaded->InternalRelease();
    }
}

// A combo box's keys in the current schema written by hand: the item count and the items stored
// need not agree.
std::vector<BYTE> HandStoredCombo(LONG nDropDownItemCount, DWORD nItemCount, std::vector<const char*> items,
                                  LONG nWidth = 0)
{
    // The file outlives the inner block on purpose: the archive must be closed and gone before the
    // buffer is taken from the file.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CXTPPropExchangeArchive px(ar);
        // The schema is set before it is exchanged, since what is written here tells the loader
        // which keys to expect.
        px.m_nSchema = XTP_SCHEMA_CURRENT;
        px.ExchangeSchema();
        // The keys of the class the combo box derives from, as a plain one stores them.
        CXTPControlPopup popup;
        popup.DoPropExchange(&px);
        // An archive is read back in the order it was written, so the calls from here on must keep
        // the order in which the combo box loads its keys.
        BOOL bDropDown = FALSE;
        XTPPropExchangeBool(&px, "DropDown", &bDropDown, TRUE);
        XTPPropExchangeLong(&px, "Width", &nWidth, 0);
        LONG n = 0;
        XTPPropExchangeLong(&px, "ComboStyle", &n, 0);
        CString strHint;
        XTPPropExchangeString(&px, "EditHint", &strHint, "");
        XTPPropExchangeLong(&px, "ShellAutoCompleteFlags", &n, 0);
        BOOL bAuto = FALSE;
        XTPPropExchangeBool(&px, "AutoComplete", &bAuto, FALSE);
        XTPPropExchangeLong(&px, "EditIconId", &n, 0);
        XTPPropExchangeLong(&px, "DropDownItemCount", &nDropDownItemCount, 12);
        XTPPropExchangeLong(&px, "EditStyle", &n, 0);
        LONG nIcon = -1;
        XTPPropExchangeLong(&px, "ListIconId", &nIcon, -1);
        CXTPPropExchange* pItems = px.GetSection("Items");
        // The count is the caller's own number, not items.size(), which is how a test gets a
        // layout that promises more items than it has.
        pItems->WriteCount(nItemCount);
        for (size_t i = 0; i < items.size(); ++i)
        {
            CString strItem = items[i];
            XTPPropExchangeStringNoDefault(pItems, ("Item" + std::to_string(i)).c_str(), &strItem);
        }
        pItems->InternalRelease();
        ar.Close();
    }
    // The length is read before Detach, which takes the buffer away from the file.
    const UINT nLength = (UINT)file.GetLength();
    BYTE* pBytes = file.Detach();
    std::vector<BYTE> bytes(pBytes, pBytes + nLength);
    // Detach leaves the buffer to the caller, and CMemFile allocates with the malloc family, so it
    // is freed with free and not with delete.
    std::free(pBytes);
    return bytes;
}

TEST_F(ControlComboBox, ATruncatedLayoutEndsInTheArchiveExceptionKeepingWhatLoaded)
{
    AddItems({"alpha", "beta", "gamma"});
    m_pCombo->SetEditHint("hint");
    const std::vector<BYTE> bytes = StoreControl(m_pCombo, XTP_SCHEMA_CURRENT);
    // Each length from no bytes at all to one byte short of the whole is tried, so the cut falls
    // within every key and item once.
    for (size_t nCut = 0; nCut < bytes.size(); ++nCut)
    {
        auto* pLoaded = new CXTPControlComboBox;
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (std::ptrdiff_t)nCut);
        EXPECT_EQ(LoadControl(pLoaded, cut), (int)CArchiveException::endOfFile) << nCut;
        // How many items got in depends on the cut, so the test asks only that there are no more
        // than three and that each one present is complete and in its place.
        EXPECT_LE(pLoaded->GetCount(), 3) << nCut;
        for (int i = 0; i < pLoaded->GetCount(); ++i)
        {
            CString strItem;
            pLoaded->GetComboList()->GetText(i, strItem);
            EXPECT_EQ(std::string(strItem), std::vector<std::string>({"alpha", "beta", "gamma"})[i]) << nCut;
        }
        pLoaded->InternalRelease();
    }
    // A count larger than the items stored ends the same way, with the items there loaded.
    auto* pLoaded = new CXTPControlComboBox;
    // The count claims a million items and two are there. Loading reads until the bytes run out
    // and keeps both.
    EXPECT_EQ(LoadControl(pLoaded, HandStoredCombo(12, 1000000, {"one", "two"})), (int)CArchiveException::endOfFile);
    EXPECT_EQ(pLoaded->GetCount(), 2);
    pLoaded->InternalRelease();
}

TEST_F(ControlComboBox, AStoredWidthBeyondAnyControlsRefusesTheLayout)
{
    // The limit itself is still accepted and one more is refused, as are negative widths.
    // LoadControl answers -1 when loading ended without an exception.
    const std::pair<LONG, bool> widths[] = {{0, false},
                                            {XTP_COMMANDBARS_MAX_EXTENT, false},
                                            {XTP_COMMANDBARS_MAX_EXTENT + 1, true},
                                            {-1, true},
                                            {INT_MIN + 2, true}};
    for (const auto& [nWidth, bRefused] : widths)
    {
        SCOPED_TRACE(nWidth);
        auto* pLoaded = new CXTPControlComboBox;
        EXPECT_EQ(LoadControl(pLoaded, HandStoredCombo(12, 0, {}, nWidth)),
                  bRefused ? (int)CArchiveException::genericException : -1);
        if (!bRefused)
        {
            EXPECT_EQ(pLoaded->GetWidth(), nWidth);
        }
        pLoaded->InternalRelease();
    }
}

TEST_F(ControlComboBox, AStoredCountOfZeroOrLessLoadsAsOne)
{
    // A stored count below 1 does not refuse the layout, as a bad width does: it is raised to 1
    // and loading goes on.
    for (LONG nStored : {0L, -3L})
    {
        auto* pLoaded = new CXTPControlComboBox;
        EXPECT_EQ(LoadControl(pLoaded, HandStoredCombo(nStored, 0, {})), -1);
        EXPECT_EQ(pLoaded->GetDropDownItemCount(), 1) << nStored;
        pLoaded->InternalRelease();
    }
}

TEST_F(ControlComboBox, ACopyTakesTheOptionsAndItsOwnCopyOfTheItems)
{
    AddItems({"alpha", "beta"});
    m_pCombo->SetDropDown(TRUE);
    m_pCombo->SetAutoComplete(TRUE);
    m_pCombo->SetDropDownItemCount(4);
    m_pCombo->SetEditIconId(7);
    m_pCombo->SetEditHint("hint");
    CXTPControl* pClone = m_pCombo->Clone();
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CXTPControlComboBox)));
    auto* pCopy = static_cast<CXTPControlComboBox*>(pClone);
    EXPECT_TRUE(pCopy->GetDropDownStyle());
    EXPECT_TRUE(pCopy->GetAutoComplete());
    EXPECT_EQ(pCopy->GetDropDownItemCount(), 4);
    EXPECT_EQ(pCopy->GetEditIconId(), 7);
    EXPECT_EQ(std::string(pCopy->GetEditHint()), "hint");
    EXPECT_EQ(pCopy->GetCount(), 2);
    // The lists must be different objects, or changing the copy's items would change the
    // original's.
    EXPECT_NE(pCopy->GetComboList(), m_pCombo->GetComboList());
    // The two count as equal although each has its own list object.
    EXPECT_TRUE(pCopy->Compare(m_pCombo));
    pClone->InternalRelease();
}

} // namespace
