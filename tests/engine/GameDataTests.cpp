// The bundled game scripts, run on a copy of data/ by the real Lua state.
#include "engine/Engine.h"
#include "tests/support/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// The tests share the global script object, so each one initialises it, loads the scripts afresh
// and releases it at the end.
class GameDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scripts reach this copy as "../data", so saving and extracting leave the source tree
        // untouched.
        std::filesystem::copy(std::string(VEX_SOURCE_DIR) + "/data", tree.Root() / "data",
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(GScript->Init());
        // Installed before the loader runs, so that alerts raised while loading are collected as
        // well.
        ASSERT_TRUE(GScript->DoText("Alerts = {} function _ALERT(m) Alerts[#Alerts + 1] = m end"));
        ASSERT_TRUE(GScript->DoFile("../Data/LScripts/Loader.lua", true));
        ASSERT_TRUE(GScript->DoString("CfgFile = [[%s]]", "config.ini"));
    }
    void TearDown() override
    {
        // Every test thereby also checks that no script raised an alert; the first one is printed
        // if there was any. It has to happen before Release, while the Lua state can still be
        // read.
        EXPECT_EQ(GScript->Globals()["Alerts"].GetCount(), 0) << GScript->Globals()["Alerts"][1].GetString();
        GScript->Release();
    }

    vextest::ScratchTree tree;
};

TEST_F(GameDataTest, TheStartUpScriptsDefineWhatTheEditorTalksTo)
{
    ScriptObject g = GScript->Globals();
    for (const char* name : {"Game", "Editor", "GObjects", "Cfg", "Tweak", "R3D", "FS", "CONSOLE", "Lev", "VexMenu"})
        EXPECT_TRUE(g[name].IsTable()) << name;
    for (const char* name : {"Hud_OnConsoleCommand", "Game_BackupServerSettings"})
        EXPECT_EQ(g[name].GetType(), LUA_TFUNCTION) << name;
    EXPECT_STREQ(g["VB_VERSION"].GetString(), "1.0");
    EXPECT_STREQ(g["Lev"]["_Name"].GetString(), "NoName");
    EXPECT_TRUE(g["Cfg"]["Resolution"].IsNil());
    EXPECT_EQ(g["Cfg"]["ServerPort"].GetInt(), 4974);
    EXPECT_TRUE(g["Console"].IsNil()) << "the console exists only once the game runs";
    // Both loads have to succeed although this test has saved nothing beforehand.
    EXPECT_TRUE(GScript->DoText("Cfg:Load();Tweak:Load()"));
}

TEST_F(GameDataTest, TheConfigurationSurvivesASaveAndALoadWhateverItsText)
{
    // The name holds quotes, a percent sequence, a backslash, a closing long bracket and a line
    // break, each of which could break a careless way of writing Lua text.
    ASSERT_TRUE(GScript->DoText("Cfg.ServerName = \"it's \\\"%s\\\" \\\\ ]] \\n end\" Cfg.ServerMapsFFA = {'a%sb', "
                                "'Arena'} Cfg.MaxPlayers = 12 Cfg.PublicServer = true"));
    ASSERT_TRUE(GScript->DoText("Cfg:Save()"));
    EXPECT_NE(tree.Read("config.ini").find("Cfg.MaxPlayers = 12\n"), std::string::npos);
    // Running the defaults again wipes the values in memory, so what is found after Cfg:Load can
    // only have come from the saved file.
    ASSERT_TRUE(GScript->DoFile("../Data/LScripts/Main/Cfg.lua", true)); // the defaults again
    EXPECT_STREQ(GScript->Globals()["Cfg"]["ServerName"].GetString(), "Vexbane Server");
    ASSERT_TRUE(GScript->DoText("Cfg:Load()"));
    ScriptObject cfg = GScript->Globals()["Cfg"];
    EXPECT_STREQ(cfg["ServerName"].GetString(), "it's \"%s\" \\ ]] \n end");
    EXPECT_STREQ(cfg["ServerMapsFFA"][1].GetString(), "a%sb");
    EXPECT_EQ(cfg["MaxPlayers"].GetInt(), 12);
    EXPECT_TRUE(cfg["PublicServer"].GetBool());
}

TEST_F(GameDataTest, LevelsLoadSaveAndExtract)
{
    ASSERT_TRUE(GScript->DoText("Game:LoadLevel('Arena')"));
    EXPECT_STREQ(GScript->Globals()["Lev"]["Title"].GetString(), "Arena");
    // The new name contains a space and has to appear both as the folder and, in quotes, inside
    // the saved script.
    ASSERT_TRUE(GScript->DoText("Game:SaveLevel('New Level', true)"));
    EXPECT_NE(tree.Read("../data/Levels/New Level/Level.lua").find("\"New Level\""), std::string::npos);
    enginetest::WriteZip("../data/LevelsMulti.pak", {{"Duel1/Level.lua", "return {}"}});
    // A missing pack gives false instead of a Lua error, so the chunk runs to its end and both
    // results can be read.
    ASSERT_TRUE(GScript->DoText("Ok = FS.ExtractPack('../Data/LevelsMulti.pak', '../Data/Levels') Bad = "
                                "FS.ExtractPack('../Data/None.pak', '../Data/Levels')"));
    EXPECT_TRUE(GScript->Globals()["Ok"].GetBool());
    EXPECT_FALSE(GScript->Globals()["Bad"].GetBool(true));
    EXPECT_EQ(tree.Read("../data/Levels/Duel1/Level.lua"), "return {}");
}

} // namespace
