// The action editor and the info dialog against real Lua and the engine stand-in.
#include "app/dialogs/ActionDlg.h"
#include "app/dialogs/InfoDlg.h"
#include "engine/Engine.h"
#include "resources/resource.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Runs the info dialog and the action editor as real windows and checks what they take from Lua
// and what they do to the engine. A test first puts a table in the script, then creates the
// dialog, which reads it while it starts, and then acts as the user by selecting an entry or
// clicking a box. The result is read from the controls, from the engine's state and from the
// transcript of engine calls, which is cleared after the dialog's start where earlier calls would
// mix in.
class DisplayDialogTest : public apptest::EditorFixture
{
protected:
    void SetUp() override
    {
        apptest::EditorFixture::SetUp();
        StartEngine("-windowed");
    }
    // A failed ASSERT here leaves this helper, not the test that called it; the failure is still
    // recorded with the statement's text.
    static void Lua(const char* text) { ASSERT_TRUE(GScript->DoText(text)) << text; }
    static std::string CfgResolution()
    {
        const char* value = GScript->Globals()["Cfg"]["Resolution"].GetString();
        return value ? value : "<nil>";
    }
    static bool Shadows() { return (GEngine->m_pGraphics->m_Flags & GraphicsDevice::FlagShadows) != 0; }
    static std::string Shown(CComboBox& box)
    {
        const int sel = box.GetCurSel();
        // CB_ERR is -1, so a box without a selection gets a name of its own and GetLBText is not
        // asked for entry -1.
        if (sel < 0)
            return "<none>";
        CString text;
        box.GetLBText(sel, text);
        return text.GetString();
    }
    void Click(CDialog& dlg, int id) { dlg.GetDlgItem(id)->SendMessage(BM_CLICK); }
};

TEST_F(DisplayDialogTest, TheStoredResolutionIsSelectedWhateverTheCaseOfItsX)
{
    struct Case
    {
        const char* lua;
        const char* shown;
    } cases[] = {{"Cfg = { Resolution = '640X480' }", "640x480"},
                 {"Cfg = { Resolution = '1280x1024' }", "1280x1024"},
                 {"Cfg = { Resolution = '2560X1440' }", "<none>"},
                 {"Cfg = { }", "<none>"},
                 {"Cfg = nil", "<none>"}};
    for (const Case& c : cases)
    {
        Lua(c.lua);
        CInfoDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_INFO));
        EXPECT_EQ(Shown(dlg.m_cmbResolution), c.shown) << c.lua;
        std::vector<std::string> entries;
        for (int i = 0; i < dlg.m_cmbResolution.GetCount(); ++i)
        {
            CString text;
            dlg.m_cmbResolution.GetLBText(i, text);
            entries.push_back(text.GetString());
        }
        // The entries are in text order, so 1024x768 comes before 640x480, and a stored value such
        // as 2560X1440 is not added to them.
        EXPECT_EQ(entries, (std::vector<std::string>{"1024x768", "1280x1024", "1600x1200", "640x480", "800x600"}));
        dlg.DestroyWindow();
    }
}

TEST_F(DisplayDialogTest, ChoosingAResolutionStoresItWithACapitalX)
{
    Lua("Cfg = { Resolution = 'unknown' }");
    CInfoDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_INFO));
    engine::Transcript().Clear();
    dlg.m_cmbResolution.SetCurSel(dlg.m_cmbResolution.FindStringExact(-1, "800x600"));
    // SetCurSel sends no CBN_SELCHANGE to the parent, so the notification a user's choice would
    // cause is sent by hand.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RESOLUTION, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(dlg.m_cmbResolution.m_hWnd));
    EXPECT_EQ(engine::Transcript().Texts("Script::DoString"),
              std::vector<std::string>{"Script::DoString(Cfg.Resolution = '800X600')"});
    EXPECT_EQ(CfgResolution(), "800X600");
    dlg.DestroyWindow();
}

TEST_F(DisplayDialogTest, ShadowsGoOnAtTheStartAndBothTogglesActOnTheEngineAtOnce)
{
    Lua("Cfg = { }");
    ASSERT_FALSE(Shadows());
    CInfoDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_INFO));
    EXPECT_TRUE(Shadows());
    EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_SHADOWS)) << "the box is not changed";
    // Shadows are on while the box is unchecked, so this click has to flip the engine's flag;
    // copying a newly checked box would leave them on.
    Click(dlg, IDC_SHADOWS);
    EXPECT_FALSE(Shadows());
    Click(dlg, IDC_SHADOWS);
    EXPECT_TRUE(Shadows());

    engine::Transcript().Clear();
    Click(dlg, IDC_INVERSE_MOUSE);
    EXPECT_EQ(GEngine->m_pInput->m_bInvertMouse, 1);
    Click(dlg, IDC_INVERSE_MOUSE);
    EXPECT_EQ(GEngine->m_pInput->m_bInvertMouse, 0);
    EXPECT_EQ(engine::Transcript().Texts("InputManager.InvertMouse"),
              (std::vector<std::string>{"InputManager.InvertMouse(1)", "InputManager.InvertMouse(0)"}));
    dlg.DestroyWindow();
}

// The action editor with three actions in its list before it starts, as a caller would fill it.
class FilledActionDlg : public CActionDlg
{
public:
    BOOL OnInitDialog() override
    {
        // The list is filled before the base class starts, because that start looks up m_strAction
        // among the entries. The items go in by control ID, which does not need m_lstActions to be
        // attached yet.
        for (const char* action : {"Jump", "Crouch", "Count", "Wave"})
            ::SendDlgItemMessage(m_hWnd, IDC_ACTIONS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(action));
        return CActionDlg::OnInitDialog();
    }
};

class ActionDlgTest : public apptest::EditorFixture
{
protected:
    void SetUp() override
    {
        apptest::EditorFixture::SetUp();
        std::ifstream file(std::string(VEX_SOURCE_DIR) + "/tests/app/fixtures/actions.lua");
        std::stringstream text;
        text << file.rdbuf();
        ASSERT_TRUE(GScript->DoText(text.str().c_str()));
    }
    static void Choose(CActionDlg& dlg, const char* action)
    {
        // As with the combo box, SetCurSel alone notifies nobody; the dialog updates m_strAction
        // and the description on LBN_SELCHANGE.
        dlg.m_lstActions.SetCurSel(dlg.m_lstActions.FindStringExact(-1, action));
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ACTIONS, LBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(dlg.m_lstActions.m_hWnd));
    }
    static std::string Description(CActionDlg& dlg)
    {
        CString text;
        dlg.GetDlgItemText(IDC_ACTION_DESCRIPTION, text);
        return text.GetString();
    }
};

TEST_F(ActionDlgTest, TheChosenActionsDescriptionComesFromLua)
{
    FilledActionDlg dlg;
    dlg.m_strAction = "Cr";
    ASSERT_TRUE(dlg.Create(IDD_ACTION_EDITOR));
    EXPECT_STREQ(dlg.m_strAction, "Crouch") << "the first entry that begins with it";
    EXPECT_EQ(Description(dlg), "Ducks under fire");

    Choose(dlg, "Jump");
    EXPECT_STREQ(dlg.m_strAction, "Jump");
    EXPECT_EQ(Description(dlg), "Jumps over the wall");
    Choose(dlg, "Wave");
    // Wave is chosen right after Jump, so an empty text also shows that Jump's description was
    // cleared rather than left standing.
    EXPECT_EQ(Description(dlg), "") << "not in TXT.Actions";
    Choose(dlg, "Count");
    EXPECT_EQ(Description(dlg), "") << "not a text";
    dlg.DestroyWindow();

    // Without TXT there is nothing to describe.
    ASSERT_TRUE(GScript->DoText("TXT = nil"));
    FilledActionDlg bare;
    bare.m_strAction = "Jump";
    ASSERT_TRUE(bare.Create(IDD_ACTION_EDITOR));
    // The entry is still selected from the list; just its description is missing.
    EXPECT_STREQ(bare.m_strAction, "Jump");
    EXPECT_EQ(Description(bare), "");
    bare.DestroyWindow();
}

} // namespace
