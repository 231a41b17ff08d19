/*
 * Builds the world a console test runs in and takes it down again. Set-up copies the game data
 * into the scratch tree, fixes the host addresses and loads the scripts; a test then loads a
 * configuration, opens the console and reads what it did from two process-wide logs, the engine
 * transcript and the interaction records. Loading, opening and the Take methods clear those logs,
 * so each check sees only what came after.
 */
#include "tests/app/server/ConsoleTestSupport.h"

#include "app/EngineHost.h"
#include "app/ProgramObjects.h"
#include "engine/Engine.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"
#include "resources/resource.h"

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace apptest
{

void ConsoleFixture::SetUp()
{
    EditorFixture::SetUp();
    fs::copy(VEX_DATA_DIR, m_tree.Root() / "data", fs::copy_options::recursive);
    // The first address is repeated at the end, so code that lists addresses meets a duplicate.
    plat::SetLocalHostAddresses({"10.0.0.5", "192.168.7.20", "10.0.0.5"});
    GFileMan->RegisterPacks("../data/", "levels*.pak", "../data/levels/");
    theApp.m_strConfigName = "config.ini";
    GScript->DoFile("../Data/LScripts/Main/Tweak.lua", true);
    GScript->DoFile("../Data/LScripts/Main/Cfg.lua", true);
    GScript->DoFile("../Data/LScripts/Main/Definitions.lua", true);
    engine::Transcript().Clear();
}

void ConsoleFixture::TearDown()
{
    // The window must go while its dialog object still exists, as that object is destroyed next.
    CloseConsole();
    // The program makes its console once; the application object keeps it for the life of the
    // process, with what the case left in it (the output log's text still waiting to go in, the
    // command line): the next case gets a console as new as a fresh process has.
    std::destroy_at(&theApp.m_DedicatedServerDlg);
    std::construct_at(&theApp.m_DedicatedServerDlg);
    theApp.m_bDedicated = false;
    plat::UseMachineHostAddresses();
    EditorFixture::TearDown();
}

void ConsoleFixture::LoadConfig(const std::string& statements)
{
    WriteFile("config.ini", statements);
    LoadConfiguration("config.ini");
    engine::Transcript().Clear();
}

void ConsoleFixture::AddLevel(const std::string& name)
{
    WriteFile("../data/Levels/" + name + "/Level.lua", "return {}\n");
}

CDedicatedServerDlg& ConsoleFixture::OpenConsole()
{
    EXPECT_TRUE(Console().Create(IDD_DEDICATED_SERVER, nullptr));
    Console().ShowWindow(SW_SHOW);
    plat::PumpMessages();
    engine::Transcript().Clear();
    plat::interaction::ClearRecords();
    return Console();
}

void ConsoleFixture::CloseConsole()
{
    // A test may have closed the console already, or never opened it.
    if (::IsWindow(Console().GetSafeHwnd()))
        Console().DestroyWindow();
    plat::PumpMessages();
}

std::vector<std::string> ConsoleFixture::TakeBoxes()
{
    std::vector<std::string> texts;
    for (const auto& record : plat::interaction::Records())
        if (record.kind == plat::interaction::Kind::MessageBox)
            texts.push_back(record.text);
    // Drops records of every kind, not just message boxes, so look at the others first.
    plat::interaction::ClearRecords();
    return texts;
}

std::vector<std::string> ConsoleFixture::TakeStatements()
{
    std::vector<std::string> texts;
    for (const auto& entry : engine::Transcript().All("Script::DoString"))
        texts.push_back(entry.args.empty() ? "" : entry.args[0]);
    // Empties the whole transcript, so check other engine calls before taking the statements.
    engine::Transcript().Clear();
    return texts;
}

std::string ConsoleFixture::ControlText(CWnd& page, int nID)
{
    CString text;
    page.GetDlgItemText(nID, text);
    return static_cast<const char*>(text);
}

void ConsoleFixture::Pump()
{
    MSG msg;
    // Peeking without removing leaves the message for PumpMessage, which would block on an empty
    // queue; a WM_QUIT ends the loop and stays queued.
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT)
        theApp.PumpMessage();
}

} // namespace apptest
