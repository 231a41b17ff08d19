// The dedicated server's settings pages in the application's console: values read from Cfg, written
// back as one statement per key through real Lua and saved, the validation messages, the spin
// buttons and the maps page's lists.
#include "app/server/ServerPages.h"
#include "engine/Engine.h"
#include "platform/controls/common/CommCtrl.h"
#include "platform/win/UserTesting.h"
#include "resources/resource.h"
#include "tests/app/server/ConsoleTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using apptest::ConsoleFixture;
using Strings = std::vector<std::string>;

// Drives the console's settings pages through their controls, window messages and mouse clicks,
// then checks the field texts, the Lua statements a save runs and the message boxes shown. A test
// first puts its Cfg lines in place with LoadConfig, then calls OpenConsole, because the pages
// fill their fields from Cfg as the console opens. From there it changes controls and either saves
// one page with SaveToConfig or leaves through Exit and reads the saved file in a fresh script.
// Keys that a test does not set keep the bundled defaults, and several expected values rest on
// those.
class ServerPagesTest : public ConsoleFixture
{
protected:
    // The base set-up runs first, then the level folders are added before a console exists to list
    // them. "a%sb" would come out garbled if a page used a map name as a format string, and
    // "_Hidden" has to stay out of the level list.
    void SetUp() override
    {
        ConsoleFixture::SetUp();
        AddLevel("A");
        AddLevel("B");
        AddLevel("a%sb");
        AddLevel("_Hidden");
    }

    void SetText(CWnd& page, int nID, const char* text) { page.SetDlgItemText(nID, text); }
    Strings ListTexts(CListBox& list)
    {
        // Texts are collected from the top of the list down, so one comparison checks the content,
        // the order and the absence of further entries.
        Strings texts;
        for (int i = 0; i < list.GetCount(); ++i)
        {
            CString text;
            list.GetText(i, text);
            texts.push_back(static_cast<const char*>(text));
        }
        return texts;
    }
    // Clicks the spin's right (raise) or left (lower) arrow.
    void ClickSpin(CWnd& page, int nID, bool raise)
    {
        // GetWindowRect gives screen coordinates, and the right edge lies just outside the window,
        // so the click is placed 3 pixels inside. For a spin spanning x from 100 to 120, raising
        // clicks at 117 and lowering at 103. The messages are pumped before returning, so the
        // caller can read the stepped field at once.
        CRect rc;
        page.GetDlgItem(nID)->GetWindowRect(&rc);
        plat::input::Click(raise ? rc.right - 3 : rc.left + 3, rc.CenterPoint().y);
        plat::PumpMessages();
    }
    // The four page accessors go through Console() on each call, so OpenConsole must come first.
    // The voting test relies on this when it closes the console, opens it again and reads the page
    // once more.
    CDedicatedServerGeneralDlg& General() { return Console().m_generalDlg; }
    CDedicatedServerMapsDlg& Maps() { return Console().m_mapsDlg; }
    CDedicatedServerRulesDlg& Rules() { return Console().m_rulesDlg; }
    CDedicatedServerUserCfgDlg& Voting() { return Console().m_userCfgDlg; }
    // Exit saves every page and Cfg; a fresh script then reads Cfg back from the saved file.
    void ExitAndReadTheSavedConfig()
    {
        // IDCANCEL is sent as a command, so the console's own exit path does the saving rather
        // than a direct call to SaveToConfig.
        Console().SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(TakeBoxes(), Strings{}) << "every value was valid";
        // Leaving the console posts WM_QUIT. It is taken off the queue here, since one left behind
        // would end the next message loop that met it; the voting test opens a second console
        // after this helper.
        MSG quit;
        EXPECT_TRUE(::PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(quit.wParam, 0u);

        // Dropping the script state discards the Cfg values held in memory, so whatever is read
        // afterwards came from the file or the bundled defaults. The order matters: Cfg.lua has to
        // run before Cfg:Load() can be called, and CfgFile must name the file before the load. A
        // failed ASSERT here leaves only this helper; the calling test goes on.
        GScript->Release();
        ASSERT_TRUE(GScript->Init());
        GScript->DoFile("../Data/LScripts/Main/Cfg.lua", true);
        GScript->DoString("CfgFile = 'config.ini'");
        GScript->DoString("Cfg:Load()");
    }
};

TEST_F(ServerPagesTest, TheGeneralPageShowsCfgAndTheLocalAddresses)
{
    LoadConfig("Cfg.ServerName = 'Night \"Owl\"'\nCfg.ServerPassword = 'pw'\nCfg.MaxPlayers = 12\n"
               "Cfg.MaxSpectators = 3\nCfg.ServerPort = 4974\nCfg.PublicServer = true\n"
               "Cfg.ServerFPS = 60\nCfg.LimitServerFPS = true\n");
    OpenConsole();
    EXPECT_EQ(ControlText(General(), IDC_SERVER_NAME), "Night \"Owl\"");
    EXPECT_EQ(ControlText(General(), IDC_PASSWORD), "pw");
    EXPECT_EQ(ControlText(General(), IDC_MAX_PLAYERS), "12");
    EXPECT_EQ(ControlText(General(), IDC_MAX_SPECTATORS), "3");
    EXPECT_EQ(ControlText(General(), IDC_SERVER_FPS), "60");
    EXPECT_EQ(ControlText(General(), IDC_PORT), "4974");
    // The stored port equals the default one, so the page ticks the default box and closes the
    // field. The next test stores 3455 and expects the opposite for both.
    EXPECT_FALSE(General().GetDlgItem(IDC_PORT)->IsWindowEnabled()) << "the default port";
    EXPECT_TRUE(General().IsDlgButtonChecked(IDC_DEFAULT_PORT));
    EXPECT_TRUE(General().IsDlgButtonChecked(IDC_PUBLIC));
    EXPECT_TRUE(General().IsDlgButtonChecked(IDC_FPS_LIMIT));
    EXPECT_TRUE(General().GetDlgItem(IDC_SERVER_FPS)->IsWindowEnabled());
    EXPECT_TRUE(General().GetDlgItem(IDC_SERVER_FPS_SPIN)->IsWindowEnabled());
    // The platform's lookup answers 10.0.0.5 twice: each address once, in order, the first chosen.
    ASSERT_EQ(General().m_cbInterface.GetCount(), 2);
    CString first;
    General().m_cbInterface.GetLBText(0, first);
    EXPECT_STREQ(first, "10.0.0.5");
    EXPECT_EQ(General().m_cbInterface.GetCurSel(), 0);
}

TEST_F(ServerPagesTest, AnotherPortLeavesTheFieldOpenAndDefaultFpsClosesTheRateField)
{
    // Each value is the other side of a choice from the test above: a port that is not 4974, a
    // local server and no frame rate limit.
    LoadConfig("Cfg.ServerPort = 3455\nCfg.PublicServer = false\nCfg.LimitServerFPS = false\n");
    OpenConsole();
    EXPECT_TRUE(General().GetDlgItem(IDC_PORT)->IsWindowEnabled());
    EXPECT_FALSE(General().IsDlgButtonChecked(IDC_DEFAULT_PORT));
    EXPECT_TRUE(General().IsDlgButtonChecked(IDC_LOCAL));
    EXPECT_TRUE(General().IsDlgButtonChecked(IDC_FPS_DEFAULT));
    EXPECT_FALSE(General().GetDlgItem(IDC_SERVER_FPS)->IsWindowEnabled());
    EXPECT_FALSE(General().GetDlgItem(IDC_SERVER_FPS_SPIN)->IsWindowEnabled());
}

// Every page writes its statements in its table's order; typed texts go in as escaped literals,
// ordinary ones exactly as they stand.
TEST_F(ServerPagesTest, SavingWritesOneStatementPerKeyInTheTablesOrder)
{
    // The map list is stored as B, A, against the alphabet, so a page that sorted it before saving
    // would be noticed.
    LoadConfig("Cfg.ServerFPS = 60\nCfg.LimitServerFPS = false\nCfg.ServerMapsFFA = {'B', 'A'}\n");
    OpenConsole();
    // Both characters that need escaping in a Lua literal are in the name. Left as it stands, the
    // backslash followed by 1 would be read by Lua as the byte with code 1, and the first quote
    // would end the string early.
    SetText(General(), IDC_SERVER_NAME, "My \"Srv\" \\1");
    General().SaveToConfig();
    // The rate is written as the field's 60 first and as 45 last. Lua runs the statements in
    // order, so Cfg.ServerFPS ends up as 45. The comparison is exact, spaces before the equals
    // signs included.
    EXPECT_EQ(
        TakeStatements(),
        (Strings{"Cfg.ServerName     = \"My \\\"Srv\\\" \\\\1\"", "Cfg.ServerPassword = \"\"", "Cfg.MaxPlayers     = 8",
                 "Cfg.MaxSpectators  = 2", "Cfg.ServerPort     = 4974", "Cfg.PublicServer = false",
                 "Cfg.ServerFPS     = 60", "Cfg.LimitServerFPS = false", "Cfg.ServerFPS     = 45"}))
        << "the default frame rate writes the rate a second time, as 45";
    // Reads the name back from Lua, which shows that the escaped literal evaluates to the very
    // text that was typed.
    EXPECT_STREQ(CfgString("ServerName"), "My \"Srv\" \\1");

    Rules().SaveToConfig();
    // TakeStatements hands over what has run since it was last called, so the general page's
    // statements do not turn up in this list.
    EXPECT_EQ(TakeStatements(),
              (Strings{"Cfg.FragLimit         = 20", "Cfg.TimeLimit         = 15", "Cfg.CaptureLimit      = 5",
                       "Cfg.LMSLives          = 3", "Cfg.WeaponsStay       = true", "Cfg.WeaponRespawnTime = 30",
                       "Cfg.AllowBunnyhopping = false", "Cfg.AllowForwardRJ    = true", "Cfg.AllowBrightskins  = false",
                       "Cfg.PowerupDrop       = true", "Cfg.Powerups          = true", "Cfg.TeamDamage        = false",
                       "Cfg.ClientConsoleLockdown = false"}));

    Maps().SaveToConfig();
    // The chosen mode's maps are written twice, under the mode's own key and under ServerMaps. The
    // comma after the last map is valid in a Lua table, so the writer needs no special case for
    // it.
    EXPECT_EQ(TakeStatements(), (Strings{"Cfg.ServerMapsFFA= {'B','A',}", "Cfg.ServerMaps = {'B','A',}",
                                         "Cfg.GameMode     = \"Free For All\""}));

    Voting().SaveToConfig();
    const Strings voting = TakeStatements();
    // The count is asserted, not just expected, because front(), back() and voting[8] would read
    // outside the vector if the page wrote too few statements. A switch added to the page changes
    // this number and needs an entry in kVotingSwitches as well.
    ASSERT_EQ(voting.size(), 19u);
    EXPECT_EQ(voting.front(), "Cfg.UserMapChange         = true");
    EXPECT_EQ(voting[8], "Cfg.UserCaptureLimit     = true");
    EXPECT_EQ(voting.back(), "Cfg.UserStartupWeapon     = false");
}

// Load from a Cfg file, change every field, save through Cfg:Save() and read Cfg back from the
// saved file in a fresh script.
TEST_F(ServerPagesTest, EveryFieldGoesRoundTripThroughTheSavedConfiguration)
{
    LoadConfig("Cfg.ServerName = 'Plain'\nCfg.ServerMapsTDM = {'a%sb'}\n");
    OpenConsole();
    // The final backslash is the hard part: unescaped, it would swallow the closing quote of the
    // literal and the saved file would not parse.
    SetText(General(), IDC_SERVER_NAME, "It's \"ours\"\\");
    // "%s" would be replaced if the text served as a format, and "]]" would end the literal early
    // if it were written in Lua's long brackets.
    SetText(General(), IDC_PASSWORD, "p%sw]]");
    SetText(General(), IDC_MAX_PLAYERS, "16");
    SetText(General(), IDC_MAX_SPECTATORS, "0");
    // CheckDlgButton changes the mark without sending BN_CLICKED, so the page's click handler does
    // not run here. SetDlgItemText on the next line works whether or not the field is enabled.
    General().CheckDlgButton(IDC_DEFAULT_PORT, BST_UNCHECKED);
    SetText(General(), IDC_PORT, "65535");
    ::CheckRadioButton(General().GetSafeHwnd(), IDC_PUBLIC, IDC_LOCAL, IDC_PUBLIC);
    ::CheckRadioButton(General().GetSafeHwnd(), IDC_FPS_DEFAULT, IDC_FPS_LIMIT, IDC_FPS_LIMIT);
    SetText(General(), IDC_SERVER_FPS, "120");
    SetText(Rules(), IDC_FRAG_LIMIT, "0");
    SetText(Rules(), IDC_TIME_LIMIT, "90");
    SetText(Rules(), IDC_CAPTURE_LIMIT, "7");
    SetText(Rules(), IDC_LMS_LIVES, "1");
    SetText(Rules(), IDC_WEAPON_RESPAWN_TIME, "600");
    // Each box is turned to the opposite of what it shows, so every one of these keys must travel
    // through the file to pass. A box left at its default would pass even if its key were never
    // saved.
    for (int nID : {IDC_WEAPONS_STAY, IDC_ALLOW_BUNNYHOPPING, IDC_ALLOW_FORWARD_RJ, IDC_ALLOW_BRIGHTSKINS,
                    IDC_POWERUP_DROP, IDC_POWERUPS, IDC_TEAM_DAMAGE, IDC_CLIENT_CONSOLE_LOCKDOWN})
        Rules().CheckDlgButton(nID, Rules().IsDlgButtonChecked(nID) ? BST_UNCHECKED : BST_CHECKED);
    Voting().CheckDlgButton(IDC_USER_MAP_CHANGE, BST_UNCHECKED);
    Voting().CheckDlgButton(IDC_USER_STARTUP_WEAPON, BST_CHECKED);
    Maps().m_cbGameMode.SetCurSel(1); // Team Deathmatch
    // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand. Without it the page
    // would go on showing the previous mode's maps, and the assertion below would fail.
    Maps().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GAME_MODE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Maps().m_cbGameMode.GetSafeHwnd()));
    ASSERT_EQ(ListTexts(Maps().m_lbServerMaps), Strings{"a%sb"});
    // The search starts at the top and matches the whole text, where a prefix search could stop at
    // another level. The added map goes to the end of the server's list, which the next assertion
    // checks.
    Maps().m_lbLevels.SetCurSel(Maps().m_lbLevels.FindStringExact(-1, "B"));
    Maps().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADD_MAP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Maps().GetDlgItem(IDC_ADD_MAP)->GetSafeHwnd()));
    ASSERT_EQ(ListTexts(Maps().m_lbServerMaps), (Strings{"a%sb", "B"}));

    ExitAndReadTheSavedConfig();
    EXPECT_STREQ(CfgString("ServerName"), "It's \"ours\"\\");
    EXPECT_STREQ(CfgString("ServerPassword"), "p%sw]]");
    EXPECT_EQ(CfgInt("MaxPlayers"), 16);
    EXPECT_EQ(CfgInt("MaxSpectators"), 0);
    EXPECT_EQ(CfgInt("ServerPort"), 65535);
    EXPECT_TRUE(CfgBool("PublicServer"));
    EXPECT_TRUE(CfgBool("LimitServerFPS"));
    EXPECT_EQ(CfgInt("ServerFPS"), 120);
    EXPECT_EQ(CfgInt("FragLimit"), 0);
    EXPECT_EQ(CfgInt("TimeLimit"), 90);
    EXPECT_EQ(CfgInt("CaptureLimit"), 7);
    EXPECT_EQ(CfgInt("LMSLives"), 1);
    EXPECT_EQ(CfgInt("WeaponRespawnTime"), 600);
    // Bundled defaults flipped: true ones false and the other way round.
    EXPECT_FALSE(CfgBool("WeaponsStay"));
    EXPECT_TRUE(CfgBool("AllowBunnyhopping"));
    EXPECT_FALSE(CfgBool("AllowForwardRJ"));
    EXPECT_TRUE(CfgBool("AllowBrightskins"));
    EXPECT_FALSE(CfgBool("PowerupDrop"));
    EXPECT_FALSE(CfgBool("Powerups"));
    EXPECT_TRUE(CfgBool("TeamDamage"));
    EXPECT_TRUE(CfgBool("ClientConsoleLockdown"));
    EXPECT_FALSE(CfgBool("UserMapChange"));
    EXPECT_TRUE(CfgBool("UserStartupWeapon"));
    EXPECT_STREQ(CfgString("GameMode"), "Team Deathmatch");
    // Lua tables count from 1, hence maps[1] and maps[2]. The count is asserted before the entries
    // are read.
    const ScriptObject maps = CfgValue("ServerMapsTDM");
    ASSERT_EQ(maps.GetCount(), 2);
    EXPECT_STREQ(maps[1].GetString(), "a%sb");
    EXPECT_STREQ(maps[2].GetString(), "B");
    // ServerMaps holds a copy of the chosen mode's list, so it has the same two maps as
    // ServerMapsTDM.
    EXPECT_EQ(CfgValue("ServerMaps").GetCount(), 2);
}

// The voting page's switches in the order the page writes them: the Cfg key, the check box and the
// statement up to its value.
struct VotingSwitch
{
    const char* key;
    int nID;
    // Compared character for character, padding included. UserCaptureLimit and UserLMSLives have
    // their equals sign one column further left than the others, so do not line them up.
    const char* statement;
};

// The order carries meaning twice: the expected statements are built from top to bottom, and an
// entry's index decides whether its switch starts on or off. A new switch belongs at the place
// where the page writes it.
const VotingSwitch kVotingSwitches[] = {
    {"UserMapChange", IDC_USER_MAP_CHANGE, "Cfg.UserMapChange         = "},
    {"UserReloadMap", IDC_USER_RELOAD_MAP, "Cfg.UserReloadMap         = "},
    {"UserGameMode", IDC_USER_GAME_MODE, "Cfg.UserGameMode          = "},
    {"UserKick", IDC_USER_KICK, "Cfg.UserKick              = "},
    {"UserMaxPlayers", IDC_USER_MAX_PLAYERS, "Cfg.UserMaxPlayers        = "},
    {"UserMaxSpectators", IDC_USER_MAX_SPECTATORS, "Cfg.UserMaxSpectators     = "},
    {"UserTimeLimit", IDC_USER_TIME_LIMIT, "Cfg.UserTimeLimit         = "},
    {"UserFragLimit", IDC_USER_FRAG_LIMIT, "Cfg.UserFragLimit         = "},
    {"UserCaptureLimit", IDC_USER_CAPTURE_LIMIT, "Cfg.UserCaptureLimit     = "},
    {"UserLMSLives", IDC_USER_LMS_LIVES, "Cfg.UserLMSLives         = "},
    {"UserPowerups", IDC_USER_POWERUPS, "Cfg.UserPowerups          = "},
    {"UserPowerupDrop", IDC_USER_POWERUP_DROP, "Cfg.UserPowerupDrop       = "},
    {"UserWeaponsStay", IDC_USER_WEAPONS_STAY, "Cfg.UserWeaponsStay       = "},
    {"UserWeaponRespawnTime", IDC_USER_WEAPON_RESPAWN_TIME, "Cfg.UserWeaponRespawnTime = "},
    {"UserTeamDamage", IDC_USER_TEAM_DAMAGE, "Cfg.UserTeamDamage        = "},
    {"UserAllowBunnyhopping", IDC_USER_ALLOW_BUNNYHOPPING, "Cfg.UserAllowBunnyhopping = "},
    {"UserAllowBrightskins", IDC_USER_ALLOW_BRIGHTSKINS, "Cfg.UserAllowBrightskins  = "},
    {"UserAllowForwardRJ", IDC_USER_ALLOW_FORWARD_RJ, "Cfg.UserAllowForwardRJ    = "},
    {"UserStartupWeapon", IDC_USER_STARTUP_WEAPON, "Cfg.UserStartupWeapon     = "},
};

// The switches load alternately on and off, are saved flipped and load back flipped: a key read or
// written under another name, or two switches swapped, leave a value that shows it.
TEST_F(ServerPagesTest, EveryVotingSwitchLoadsAndSavesItsOwnKey)
{
    // Even entries start on and odd ones off, and flipped turns that round. Entry 0 gives true and
    // then false after the flip, entry 1 gives false and then true.
    auto on = [](size_t i, bool flipped) { return (i % 2 == 0) != flipped; };
    // Compares with BST_CHECKED to get a plain bool that can be held against on().
    auto checked = [this](const VotingSwitch& s) { return Voting().IsDlgButtonChecked(s.nID) == BST_CHECKED; };
    std::string config;
    for (size_t i = 0; i < std::size(kVotingSwitches); ++i)
        config += std::string("Cfg.") + kVotingSwitches[i].key + " = " + (on(i, false) ? "true" : "false") + "\n";
    LoadConfig(config);
    OpenConsole();
    Strings statements;
    // The loaded state is checked before the same pass flips the box, and the statement expected
    // from the later save is noted alongside. Nothing is saved until all the boxes have been
    // flipped.
    for (size_t i = 0; i < std::size(kVotingSwitches); ++i)
    {
        const VotingSwitch& s = kVotingSwitches[i];
        EXPECT_EQ(checked(s), on(i, false)) << s.key;
        Voting().CheckDlgButton(s.nID, on(i, true) ? BST_CHECKED : BST_UNCHECKED);
        statements.push_back(std::string(s.statement) + (on(i, true) ? "true" : "false"));
    }
    Voting().SaveToConfig();
    EXPECT_EQ(TakeStatements(), statements);

    ExitAndReadTheSavedConfig();
    for (size_t i = 0; i < std::size(kVotingSwitches); ++i)
        EXPECT_EQ(CfgBool(kVotingSwitches[i].key) != FALSE, on(i, true)) << kVotingSwitches[i].key;
    // The file has been checked through Lua by now. A new console shows that the page also reads
    // the flipped values into the right boxes.
    CloseConsole();
    OpenConsole();
    for (size_t i = 0; i < std::size(kVotingSwitches); ++i)
        EXPECT_EQ(checked(kVotingSwitches[i]), on(i, true)) << "loaded again: " << kVotingSwitches[i].key;
}

struct ValidationCase
{
    // Becomes part of the test's name, so it must be unique within the suite and made of
    // characters that are valid in an identifier.
    const char* name;
    int page; // 0 general, 1 rules
    int nID;
    const char* text;
    const char* message; // null: valid
};

class PageValidation : public ServerPagesTest, public ::testing::WithParamInterface<ValidationCase>
{
};

// The first failing field shows its message, and the page's read fails. The failing field's member
// keeps the value it had (shown again, the field holds its old text), so a save cannot write the
// value the user was just told is wrong; a valid one is taken.
TEST_P(PageValidation, ShowsTheFieldsMessage)
{
    const ValidationCase c = GetParam();
    OpenConsole();
    // Both branches are cast to CDialog& because the two page classes are different types and the
    // conditional needs a common one.
    CDialog& page = c.page == 0 ? static_cast<CDialog&>(General()) : static_cast<CDialog&>(Rules());
    // A field may start closed, as the port's does while the default port is set. It is opened so
    // that each case starts as if a user could type into it.
    page.GetDlgItem(c.nID)->EnableWindow(TRUE);
    const std::string before = ControlText(page, c.nID);
    SetText(page, c.nID, c.text);
    // UpdateData(TRUE) carries the fields into the members and returns FALSE once a check fails.
    // UpdateData(FALSE) below writes the members back, which makes a kept value visible. With "17"
    // typed over 8 players, the box appears, the read fails and the field shows 8 again.
    EXPECT_EQ(page.UpdateData(TRUE), c.message == nullptr);
    EXPECT_EQ(TakeBoxes(), c.message ? Strings{c.message} : Strings{});
    page.UpdateData(FALSE);
    EXPECT_EQ(ControlText(page, c.nID), c.message ? before : std::string(c.text));
}

// Some fields pass through two checks, and the message tells which one refused. For the players,
// -1 already fails the range 0 to 255, while 0 passes that and fails 1 to 16. For the frame rate,
// -5 is no positive integer, while 29 is one but lies below 30. The accepted cases sit right on
// the limits: 15 characters, ports 1 and 65535, and a respawn time of 600.
INSTANTIATE_TEST_SUITE_P(
    Fields, PageValidation,
    ::testing::Values(
        ValidationCase{"NameOf16", 0, IDC_SERVER_NAME, "0123456789abcdef", "Enter no more than 15 characters."},
        ValidationCase{"NameOf15", 0, IDC_SERVER_NAME, "0123456789abcde", nullptr},
        ValidationCase{"PasswordOf16", 0, IDC_PASSWORD, "0123456789abcdef", "Enter no more than 15 characters."},
        ValidationCase{"PortNotANumber", 0, IDC_PORT, "port", "Enter a positive integer."},
        ValidationCase{"Port0", 0, IDC_PORT, "0", "Enter an integer between 1 and 65535."},
        ValidationCase{"Port1", 0, IDC_PORT, "1", nullptr}, ValidationCase{"Port65535", 0, IDC_PORT, "65535", nullptr},
        ValidationCase{"Port65536", 0, IDC_PORT, "65536", "Enter an integer between 1 and 65535."},
        ValidationCase{"Spectators256", 0, IDC_MAX_SPECTATORS, "256", "Enter an integer between 0 and 255."},
        ValidationCase{"Spectators9", 0, IDC_MAX_SPECTATORS, "9", "Enter an integer between 0 and 8."},
        ValidationCase{"Spectators0", 0, IDC_MAX_SPECTATORS, "0", nullptr},
        ValidationCase{"Players0", 0, IDC_MAX_PLAYERS, "0", "Enter an integer between 1 and 16."},
        ValidationCase{"Players17", 0, IDC_MAX_PLAYERS, "17", "Enter an integer between 1 and 16."},
        ValidationCase{"PlayersNegative", 0, IDC_MAX_PLAYERS, "-1", "Enter an integer between 0 and 255."},
        ValidationCase{"Fps29", 0, IDC_SERVER_FPS, "29", "Enter an integer between 30 and 120."},
        ValidationCase{"Fps121", 0, IDC_SERVER_FPS, "121", "Enter an integer between 30 and 120."},
        ValidationCase{"FpsNegative", 0, IDC_SERVER_FPS, "-5", "Enter a positive integer."},
        ValidationCase{"FragLimitText", 1, IDC_FRAG_LIMIT, "x", "Enter a positive integer."},
        ValidationCase{"TimeLimitNegative", 1, IDC_TIME_LIMIT, "-1", "Enter a positive integer."},
        ValidationCase{"CaptureLimitText", 1, IDC_CAPTURE_LIMIT, "", "Enter a positive integer."},
        ValidationCase{"LmsLivesText", 1, IDC_LMS_LIVES, "3x", "Enter a positive integer."},
        ValidationCase{"Respawn601", 1, IDC_WEAPON_RESPAWN_TIME, "601", "Enter an integer between 0 and 600."},
        ValidationCase{"Respawn600", 1, IDC_WEAPON_RESPAWN_TIME, "600", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A spin step reads, steps, clamps and writes its own field only: what was typed elsewhere stays,
// and no validation runs.
TEST_F(ServerPagesTest, SpinsStepTheirOwnFieldAndLeaveWhatWasTypedElsewhere)
{
    // Players and spectators start one step from a limit, so the first click reaches it and the
    // second must be held there. The port differs from the default, which leaves something for the
    // "Default" box to change at the end.
    LoadConfig("Cfg.MaxPlayers = 15\nCfg.MaxSpectators = 1\nCfg.ServerFPS = 119\nCfg.LimitServerFPS = true\n"
               "Cfg.ServerPort = 3455\n");
    OpenConsole();
    SetText(General(), IDC_SERVER_NAME, "typed, not read");
    SetText(General(), IDC_PORT, "999999"); // invalid, and never checked by a spin

    ClickSpin(General(), IDC_MAX_PLAYERS_SPIN, true);
    EXPECT_EQ(ControlText(General(), IDC_MAX_PLAYERS), "16") << "the right arrow raises";
    ClickSpin(General(), IDC_MAX_PLAYERS_SPIN, true);
    EXPECT_EQ(ControlText(General(), IDC_MAX_PLAYERS), "16") << "clamped";
    ClickSpin(General(), IDC_MAX_PLAYERS_SPIN, false);
    EXPECT_EQ(ControlText(General(), IDC_MAX_PLAYERS), "15");

    // The first click goes from 1 to 0 and the second would give -1 without the clamp.
    ClickSpin(General(), IDC_MAX_SPECTATORS_SPIN, false);
    ClickSpin(General(), IDC_MAX_SPECTATORS_SPIN, false);
    EXPECT_EQ(ControlText(General(), IDC_MAX_SPECTATORS), "0") << "as low as the validation allows";

    // The page loaded 119, so a step taken from the loaded value would show 120. The expected 41
    // proves that the field's present text is read first.
    SetText(General(), IDC_SERVER_FPS, "40"); // typed into the stepped field: the step starts there
    ClickSpin(General(), IDC_SERVER_FPS_SPIN, true);
    EXPECT_EQ(ControlText(General(), IDC_SERVER_FPS), "41");

    EXPECT_EQ(ControlText(General(), IDC_SERVER_NAME), "typed, not read");
    EXPECT_EQ(ControlText(General(), IDC_PORT), "999999");
    EXPECT_EQ(TakeBoxes(), Strings{}) << "no validation during a spin";

    // "Default" sets the port's own field only.
    General().CheckDlgButton(IDC_DEFAULT_PORT, BST_CHECKED);
    // The click is sent by hand because setting the mark does not announce it. The handler
    // replaces 999999 with the default port and closes the field, without reading the page, which
    // would have shown a box for the bad port.
    General().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DEFAULT_PORT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(General().GetDlgItem(IDC_DEFAULT_PORT)->GetSafeHwnd()));
    EXPECT_EQ(ControlText(General(), IDC_PORT), "4974");
    EXPECT_FALSE(General().GetDlgItem(IDC_PORT)->IsWindowEnabled());
    EXPECT_EQ(ControlText(General(), IDC_SERVER_NAME), "typed, not read");
    EXPECT_EQ(ControlText(General(), IDC_MAX_PLAYERS), "15");
    EXPECT_EQ(TakeBoxes(), Strings{});
}

TEST_F(ServerPagesTest, RulesSpinsStopAtZeroAndHaveNoUpperBound)
{
    LoadConfig("Cfg.FragLimit = 0\nCfg.WeaponRespawnTime = 600\n");
    OpenConsole();
    // The spins are clicked with the mouse at screen positions, so the rules page has to be in
    // front, and the pump lets the tab change finish first.
    Console().m_tabCtrl.SetActiveTab(2);
    plat::PumpMessages();
    SetText(Rules(), IDC_TIME_LIMIT, "typed");
    ClickSpin(Rules(), IDC_FRAG_LIMIT_SPIN, false);
    EXPECT_EQ(ControlText(Rules(), IDC_FRAG_LIMIT), "0");
    ClickSpin(Rules(), IDC_FRAG_LIMIT_SPIN, true);
    EXPECT_EQ(ControlText(Rules(), IDC_FRAG_LIMIT), "1");
    // Starts at 600, the highest value the page's validation accepts. The step still goes to 601,
    // and the refusal comes only when the page is read.
    ClickSpin(Rules(), IDC_WEAPON_RESPAWN_TIME_SPIN, true);
    EXPECT_EQ(ControlText(Rules(), IDC_WEAPON_RESPAWN_TIME), "601") << "the bound is the validation's";
    EXPECT_EQ(ControlText(Rules(), IDC_TIME_LIMIT), "typed");
    EXPECT_EQ(TakeBoxes(), Strings{});
}

TEST_F(ServerPagesTest, TheMapsPageListsTheLevelsAndTheModesStoredMaps)
{
    // 'Gone' has no level behind it, which tests the dropping of missing maps. The CTF list is
    // there for the change of mode further down.
    LoadConfig("Cfg.GameMode = 'duel'\nCfg.ServerMapsDUE = {'B', 'Gone', 'a%sb'}\nCfg.ServerMapsCTF = {'A'}\n");
    OpenConsole();
    EXPECT_EQ(Maps().m_cbGameMode.GetCount(), 8);
    EXPECT_EQ(Maps().m_cbGameMode.GetCurSel(), 6) << "Cfg.GameMode chooses the mode whose name it begins";
    EXPECT_EQ(ListTexts(Maps().m_lbServerMaps), (Strings{"B", "a%sb"})) << "in stored order; a missing map is dropped";
    // Maps on the server's list are taken out of the levels on offer, which is why B and a%sb are
    // absent here though both folders exist.
    EXPECT_EQ(ListTexts(Maps().m_lbLevels), (Strings{"A", "Arena", "Canyon", "Duel1"}))
        << "folders and the levels pack's, sorted, none beginning with '_'";

    // Another mode shows its own stored maps; what was changed for the last one is dropped.
    Maps().m_cbGameMode.SetCurSel(5);
    Maps().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GAME_MODE, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Maps().m_cbGameMode.GetSafeHwnd()));
    EXPECT_EQ(ListTexts(Maps().m_lbServerMaps), Strings{"A"});

    // Double-clicks move maps both ways; ">>" without a selection does nothing.
    Maps().m_lbServerMaps.SetCurSel(0);
    Maps().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SERVER_MAPS, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(Maps().m_lbServerMaps.GetSafeHwnd()));
    EXPECT_EQ(ListTexts(Maps().m_lbServerMaps), Strings{});
    // All the maps are on offer again: B and a%sb came back with the change of mode, A with the
    // double-click. The sorting ignores case, so a%sb stands between A and Arena.
    EXPECT_EQ(ListTexts(Maps().m_lbLevels), (Strings{"A", "a%sb", "Arena", "B", "Canyon", "Duel1"}));
    // Clears the selection, so the add command that follows has no map to move.
    Maps().m_lbLevels.SetCurSel(-1);
    Maps().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADD_MAP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Maps().GetDlgItem(IDC_ADD_MAP)->GetSafeHwnd()));
    EXPECT_EQ(ListTexts(Maps().m_lbServerMaps), Strings{});

    // An empty list is saved as empty braces; a '%' in a name is no format.
    Maps().SaveToConfig();
    EXPECT_EQ(TakeStatements(),
              (Strings{"Cfg.ServerMapsCTF= {}", "Cfg.ServerMaps = {}", "Cfg.GameMode     = \"Capture The Flag\""}));
    Maps().m_lbLevels.SetCurSel(Maps().m_lbLevels.FindStringExact(-1, "a%sb"));
    Maps().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LEVELS, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(Maps().m_lbLevels.GetSafeHwnd()));
    Maps().SaveToConfig();
    // Only the first statement is looked at, the one for the mode's own list; the earlier
    // TakeStatements already removed those of the empty save.
    EXPECT_EQ(TakeStatements().front(), "Cfg.ServerMapsCTF= {'a%sb',}");
    EXPECT_STREQ(CfgValue("ServerMapsCTF")[1].GetString(), "a%sb");
}

TEST_F(ServerPagesTest, AModeNameThatBeginsNoEntryLeavesTheSelection)
{
    // 'Tag' begins none of the mode names, so the list stays on its first entry, and that mode's
    // bundled maps are shown instead of an empty list.
    LoadConfig("Cfg.GameMode = 'Tag'\n");
    OpenConsole();
    EXPECT_EQ(Maps().m_cbGameMode.GetCurSel(), 0);
    EXPECT_EQ(ListTexts(Maps().m_lbServerMaps), (Strings{"Arena", "Canyon"})) << "the bundled FFA list";
}

} // namespace
