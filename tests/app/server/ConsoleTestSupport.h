// Shared by the dedicated-server console's tests: the editor fixture with a copy of the bundled game
// data in its scratch tree (levels, packs, the Cfg, Tweak and Definitions scripts loaded as start-up
// loads them), fixed local addresses, and the application's console opened on a configuration.
#pragma once

#include "app/server/DedicatedServerDlg.h"
#include "app/VexEditorApp.h"
#include "tests/app/AppTestSupport.h"

#include <string>
#include <vector>

namespace apptest
{

class ConsoleFixture : public EditorFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the configuration file (Cfg statements) and loads it into Cfg as start-up does.
    void LoadConfig(const std::string& statements);
    // A level folder under ../Data/Levels.
    void AddLevel(const std::string& name);
    // The application's console, made from its template and shown.
    CDedicatedServerDlg& OpenConsole();
    void CloseConsole();
    CDedicatedServerDlg& Console() { return theApp.m_DedicatedServerDlg; }

    // The texts of the message boxes shown since the last call.
    std::vector<std::string> TakeBoxes();
    // The Lua statements run since the last call (Script::DoString texts).
    std::vector<std::string> TakeStatements();
    std::string ControlText(CWnd& page, int nID);
    // Runs the framework's pump for everything queued (keys reach the dialog manager).
    void Pump();
};

} // namespace apptest
