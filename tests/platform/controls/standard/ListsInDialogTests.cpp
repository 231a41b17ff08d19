// List and combo boxes made by the dialog manager from a template, driven with the keyboard through
// IsDialogMessage as the editor's dialogs are: Tab between them, arrows in them, the drop-down list
// opened and closed without the dialog's buttons answering the keys meant for the list.
#include "platform/resources/ResourceStore.h"
#include "tests/support/platform/ControlTestSupport.h"
#include "tests/platform/controls/fixtures/ListsDialog.h"

#include <vector>

namespace input = plat::input;

namespace
{

using Commands = std::vector<std::pair<int, int>>;

struct DialogLog
{
    std::vector<std::pair<int, int>> commands; // (id, code)
};
DialogLog g_dialog;

INT_PTR CALLBACK ListsDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM)
{
    if (msg == WM_INITDIALOG)
        return TRUE;
    if (msg == WM_COMMAND)
    {
        g_dialog.commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class ListsInDialog : public ctltest::ControlTest
{
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        g_dialog = DialogLog{};
        m_dialog = CreateDialogParam(plat::FindResourceModule("controls_fixture"), MAKEINTRESOURCE(IDD_LISTS), nullptr,
                                     ListsDlgProc, 0);
        ASSERT_NE(m_dialog, nullptr);
        ShowWindow(m_dialog, SW_SHOW);
        SetActiveWindow(m_dialog);
        m_levels = GetDlgItem(m_dialog, IDC_LEVELS);
        m_mode = GetDlgItem(m_dialog, IDC_MODE);
        for (const char* s : {"dm_tower", "ctf_bridge", "dm_arena", "ctf_canyon", "dm_pit", "tdm_yard", "dm_vault"})
            SendMessage(m_levels, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        for (const char* s : {"Deathmatch", "Team Deathmatch", "Capture the Flag"})
            SendMessage(m_mode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
        SendMessage(m_mode, CB_SETCURSEL, 0, 0);
        Pump();
        g_dialog.commands.clear();
    }
    void TearDown() override
    {
        if (IsWindow(m_dialog))
            DestroyWindow(m_dialog);
        ControlTest::TearDown();
    }
    void Pump() { PumpDialog(m_dialog); }
    void Keys(std::initializer_list<UINT> keys)
    {
        for (UINT vk : keys)
        {
            input::Key(vk);
            Pump();
        }
    }
    Commands Heard() const { return g_dialog.commands; }

    HWND m_dialog = nullptr, m_levels = nullptr, m_mode = nullptr;
};

} // namespace

TEST_F(ListsInDialog, TemplatesMakeBoxesOfTheRightShape)
{
    ASSERT_NE(m_levels, nullptr);
    ASSERT_NE(m_mode, nullptr);
    // The list box is a whole number of items tall, its bar showing as 7 items overflow it.
    RECT rc;
    GetClientRect(m_levels, &rc);
    const auto item = static_cast<int>(SendMessage(m_levels, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(rc.bottom % item, 0);
    EXPECT_LT(rc.bottom / item, 7);
    EXPECT_TRUE(GetWindowLong(m_levels, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(GetWindowLong(m_levels, GWL_STYLE) & WS_BORDER) << "the LISTBOX statement's border";
    char first[32];
    SendMessage(m_levels, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_STREQ(first, "ctf_bridge");
    // The combo box is as tall as its field in the dialog's font; 80 units went to the list.
    GetWindowRect(m_mode, &rc);
    EXPECT_EQ(rc.bottom - rc.top,
              static_cast<int>(SendMessage(m_mode, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6);
    RECT dropped;
    SendMessage(m_mode, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_GT(dropped.bottom - dropped.top, 3 * (rc.bottom - rc.top));
}

TEST_F(ListsInDialog, TabArrowsAndTheDropDownListWorkThroughTheDialogManager)
{
    SetFocus(m_levels);
    Pump();
    g_dialog.commands.clear();
    Keys({VK_DOWN, VK_DOWN});
    EXPECT_EQ(SendMessage(m_levels, LB_GETCURSEL, 0, 0), 1) << "the arrows are the list box's";
    Keys({VK_TAB});
    EXPECT_EQ(GetFocus(), m_mode);
    Keys({VK_DOWN});
    EXPECT_EQ(SendMessage(m_mode, CB_GETCURSEL, 0, 0), 1);
    // Dropped, Enter and Esc close the list; the dialog's buttons hear nothing of them.
    Keys({VK_F4});
    EXPECT_TRUE(SendMessage(m_mode, CB_GETDROPPEDSTATE, 0, 0));
    Keys({VK_DOWN, VK_RETURN});
    EXPECT_FALSE(SendMessage(m_mode, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(m_mode, CB_GETCURSEL, 0, 0), 2);
    Keys({VK_F4, VK_ESCAPE});
    EXPECT_TRUE(IsWindow(m_dialog));
    EXPECT_EQ(Heard(), (Commands{{IDC_LEVELS, LBN_SELCHANGE},
                                 {IDC_LEVELS, LBN_SELCHANGE},
                                 {IDC_LEVELS, LBN_KILLFOCUS},
                                 {IDC_MODE, CBN_SETFOCUS},
                                 {IDC_MODE, CBN_SELCHANGE},
                                 {IDC_MODE, CBN_DROPDOWN},
                                 {IDC_MODE, CBN_SELCHANGE},
                                 {IDC_MODE, CBN_SELENDOK},
                                 {IDC_MODE, CBN_CLOSEUP},
                                 {IDC_MODE, CBN_DROPDOWN},
                                 {IDC_MODE, CBN_SELENDCANCEL},
                                 {IDC_MODE, CBN_CLOSEUP}}));
    // Typed into the drop-down combo box's edit, a name chooses its entry.
    HWND map = GetDlgItem(m_dialog, IDC_MAP);
    for (const char* s : {"dm_tower", "ctf_bridge"})
        SendMessage(map, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    Keys({VK_TAB});
    EXPECT_EQ(GetParent(GetFocus()), map) << "the focus is in its edit";
    input::Type("DM_TOWER");
    Pump();
    EXPECT_EQ(SendMessage(map, CB_GETCURSEL, 0, 0), 1);

    // Closed, Enter is the default button's again.
    g_dialog.commands.clear();
    Keys({VK_RETURN});
    EXPECT_EQ(Heard(), (Commands{{IDOK, BN_CLICKED}}));
}
