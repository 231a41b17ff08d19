// A combo box whose drop-down is a gallery: the list operations forwarded to the gallery, the
// drop-down and close-up notices, the keys the drop-down takes and a click handing the choice over.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBoxGalleryPopupBar.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include "platform/kernel/Clock.h"

#include <algorithm>
#include <vector>

using namespace cbtest;

namespace
{

constexpr int kComboId = 300;
constexpr int kGalleryId = 301;
using Codes = std::vector<int>;

// The combo box holds the gallery popup in place of its plain list, so a test drives one end and
// looks at the other. What the controls send to the site lands in m_notes and m_commands, in the
// order sent.
class ComboBoxGallery : public CommandBarsTest
{
protected:
    void SetUp() override
    {
        CommandBarsTest::SetUp();
        plat::Clock::UseVirtual();
        ASSERT_TRUE(m_site.CreateSite(CRect(0, 0, 400, 300)));
        m_site.m_onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* /*pResult*/)
        {
            if (message == WM_COMMAND)
                m_commands.push_back((int)LOWORD(wParam));
            if (message != WM_XTP_COMMAND)
                return FALSE;
            const NMXTPCONTROL* pNM = reinterpret_cast<const NMXTPCONTROL*>(lParam);
            // The gallery's messages reach the same site, so notices are kept by the combo box's
            // id. CBN_XTP_EXECUTE is left out, which keeps m_notes to the opening, selecting and
            // closing steps.
            if (pNM->hdr.code != CBN_XTP_EXECUTE && (int)wParam == kComboId)
                m_notes.push_back((int)pNM->hdr.code);
            return FALSE;
        };
        m_commandBars.SetSite(&m_site);
        m_bar.SetCommandBars(&m_commandBars);
        m_bar.SetPosition(xtpBarTop);
        ASSERT_TRUE(
            m_bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 40), &m_site, 0));
        m_pCombo = static_cast<CXTPControlComboBox*>(m_bar.GetControls()->AddNew(xtpControlComboBox, kComboId));
        ASSERT_NE(m_pCombo, nullptr);
        m_pCombo->SetRect(CRect(10, 5, 150, 27));

        m_pPopup = new CXTPControlComboBoxGalleryPopupBar;
        m_pPopup->SetCommandBars(&m_commandBars);
        m_pGallery = new CXTPControlGallery;
        m_pPopup->GetControls()->AddControl(m_pGallery);
        CXTPControlAction* pAction = m_commandBars.GetActions()->Add(kGalleryId);
        m_pGallery->SetAction(pAction);
        CXTPControlGalleryItems* pItems = CXTPControlGalleryItems::CreateItems(pAction);
        pItems->SetItemSize(CSize(0, 20)); // one item a row
        for (const char* caption : {"Red", "green", "Blue", "Greenish", "Grey", "Black", "White"})
            pItems->AddItem(kGalleryId, caption);
        m_pGallery->ShowScrollBar(FALSE);
        // No command handler enables the gallery's command: the bar's updates leave it alone.
        m_pGallery->SetFlags(m_pGallery->GetFlags() | xtpFlagManualUpdate);
        // Seven rows of 20 make 140 pixels and the view shows 60 of them, so the furthest scroll
        // position is 140 - 60 = 80.
        m_pGallery->SetRect(CRect(0, 0, 140, 60));
        // The gallery takes the place of the combo box's own list, whose window goes first.
        m_pCombo->GetComboList()->DestroyBar();
        m_pCombo->SetCommandBar(m_pPopup);
        // Drops the reference that came with new, and only after the combo box has taken the
        // popup. From here the combo box keeps it alive, and m_pPopup and m_pGallery are plain
        // pointers that depend on that.
        m_pPopup->InternalRelease();
    }
    void TearDown() override
    {
        m_bar.DestroyBar();
        m_site.DestroyWindow();
        CommandBarsTest::TearDown();
        plat::Clock::UseReal();
    }

    CRecordingSite m_site;
    CXTPCommandBars m_commandBars;
    CXTPCommandBar m_bar;
    CXTPControlComboBox* m_pCombo = nullptr;
    CXTPControlComboBoxGalleryPopupBar* m_pPopup = nullptr;
    CXTPControlGallery* m_pGallery = nullptr;
    Codes m_notes;
    std::vector<int> m_commands;
};

TEST_F(ComboBoxGallery, ListOperationsGoToTheGallery)
{
    ASSERT_EQ(m_pCombo->GetListBar(), m_pPopup);
    EXPECT_EQ(m_pPopup->GetGalleryItem(), m_pGallery);
    // A search begins after the given index, -1 meaning from the start, and compares the beginning
    // of the caption without regard to case. From 1 it passes "green" itself and stops at
    // "Greenish", index 3, before "Grey".
    EXPECT_EQ(m_pPopup->FindString(-1, "gre"), 1);
    EXPECT_EQ(m_pPopup->FindString(1, "gre"), 3);
    EXPECT_EQ(m_pPopup->FindStringExact(-1, "GREEN"), 1);
    // "gre" begins three captions but is the whole of none.
    EXPECT_EQ(m_pPopup->FindStringExact(-1, "gre"), -1);
    m_pPopup->SetCurSel(2);
    EXPECT_EQ(m_pGallery->GetSelectedItem(), 2);
    EXPECT_EQ(m_pPopup->GetCurSel(), 2);
    EXPECT_EQ(m_pCombo->GetCurSel(), 2);
    CString strText;
    m_pPopup->GetText(2, strText);
    EXPECT_STREQ(strText, "Blue");
    // The captions end at index 6. strText still holds "Blue" here, so the empty result shows that
    // an index past the end clears it.
    m_pPopup->GetText(7, strText);
    EXPECT_STREQ(strText, "");
    // The top index scrolls to the item; -1 or past the count does nothing.
    EXPECT_EQ(m_pPopup->SetTopIndex(4), 0);
    // Item 4 begins at 4 * 20 = 80, which is also the furthest position.
    EXPECT_EQ(m_pGallery->GetScrollPos(), 80);
    EXPECT_EQ(m_pPopup->SetTopIndex(-1), -1);
    EXPECT_EQ(m_pPopup->SetTopIndex(7), -1);
    EXPECT_EQ(m_pGallery->GetScrollPos(), 80);
    // Item 6 begins at 120, past the furthest position: the call still succeeds and the scrolling
    // stops at 80.
    EXPECT_EQ(m_pPopup->SetTopIndex(6), 0);
    EXPECT_EQ(m_pGallery->GetScrollPos(), 80); // the last page
    EXPECT_EQ(m_pPopup->SetTopIndex(0), 0);
    EXPECT_EQ(m_pGallery->GetScrollPos(), 0);
}

TEST_F(ComboBoxGallery, OpeningAndClosingTellTheSiteAndSelectTheGallery)
{
    ASSERT_TRUE(m_pCombo->OnSetPopup(TRUE));
    EXPECT_EQ(m_notes, Codes{CBN_DROPDOWN});
    EXPECT_EQ(m_pPopup->GetSelected(), m_pGallery);
    EXPECT_TRUE(m_pGallery->IsFocused());
    m_notes.clear();
    m_pCombo->OnSetPopup(FALSE);
    // Other notices may come before the close-up, so just the last is compared. The list must be
    // known to hold something first, because back() needs an element.
    ASSERT_FALSE(m_notes.empty());
    EXPECT_EQ(m_notes.back(), CBN_CLOSEUP);
}

TEST_F(ComboBoxGallery, KeysOfTheDropDown)
{
    ASSERT_TRUE(m_pCombo->OnSetPopup(TRUE));
    // Tab is ignored.
    EXPECT_EQ(m_pPopup->OnHookKeyDown(VK_TAB, 0), 0);
    // Enter on the focused gallery executes it, once, and is taken.
    m_pGallery->SetSelectedItem(1);
    m_commands.clear();
    EXPECT_EQ(m_pPopup->OnHookKeyDown(VK_RETURN, 0), 1);
    EXPECT_EQ(std::count(m_commands.begin(), m_commands.end(), kGalleryId), 1);
}

TEST_F(ComboBoxGallery, AClickHandsTheChoiceToTheComboBox)
{
    ASSERT_TRUE(m_pCombo->OnSetPopup(TRUE));
    const CPoint pt = m_pGallery->GetItemRect(2).CenterPoint();
    m_pGallery->OnMouseMove(pt);
    // The pointer's move alone selects the item. The button's release below builds on that, so a
    // move that missed would make the later checks meaningless.
    ASSERT_EQ(m_pGallery->GetSelectedItem(), 2);
    m_notes.clear();
    m_commands.clear();
    m_pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(m_pCombo->GetCurSel(), 2);
    EXPECT_NE(std::find(m_notes.begin(), m_notes.end(), CBN_SELCHANGE), m_notes.end());
    // Unlike Enter on the gallery, the click does not send the gallery's command: the choice
    // becomes the combo box's selection and its CBN_SELCHANGE.
    EXPECT_EQ(std::count(m_commands.begin(), m_commands.end(), kGalleryId), 0);
}

} // namespace
