#include "tests/app/AppTestSupport.h"

#include "app/EditorGame.h"
#include "app/EditorView.h"
#include "app/server/OutputDlg.h"
#include "app/server/ProfilerDlg.h"
#include "app/ProgramObjects.h"
#include "app/ScriptFunctions.h"
#include "app/VexEditorApp.h"
#include "engine/Engine.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"

#include <cstdio>
#include <memory>
#include <string>

// The application object the editor's classes talk to, and the program-wide objects beside it; the
// program has its own.
CVexEditorApp theApp;
bool g_bEditLogNT = GetVersion() < 0x80000000;
CProfilerDlg g_ProfilerDlg;
COutputDlg g_OutputDlg;
DynamicArray<String> g_LocalAddresses;

namespace apptest
{

namespace
{

// The managers are the engine's own objects, named by its pointers for the life of the process:
// each is made again where it stands, under its own label, as a fresh process has it.
void RestoreFileManagers()
{
    for (GFileManager* manager : {GFileMan, GFileManAudio})
    {
        const std::string label = manager->GetLabel();
        std::destroy_at(manager);
        std::construct_at(manager, label.c_str());
    }
}

} // namespace

void EditorFixture::SetUp()
{
    plat::Clock::UseVirtual();
    // The engine keeps its logs beside the program's folder.
    m_tree.Write("../Logs/.keep", "");
    plat::interaction::ClearAnswers();
    plat::interaction::ClearRecords();
    plat::SetProcessLaunchRecorder([this](const plat::ProcessLaunch& launch) { m_launches.push_back(launch); });
    ASSERT_TRUE(GScript->Init());
    RegisterEditorScriptFunctions(*GScript);
    engine::Transcript().Clear();
}

void EditorFixture::TearDown()
{
    delete GEngine;
    GEngine = nullptr;
    GScript->Release();
    // The engine's globals live as long as the process: the main frame a case made is gone with it,
    // and the packs it registered and the files it read must not show in the next case's file manager.
    MuiSetMessageBoxMainWindow(nullptr);
    RestoreFileManagers();
    plat::SetProcessLaunchRecorder(nullptr);
}

void EditorFixture::StartEngine(const char* commandLine)
{
    OurGame = CreateEditorGame;
    OurView = CreateEditorView;
    GEngine = new SKRSystem;
    ASSERT_NE(GEngine->Initialize(nullptr, commandLine), 0);
    engine::Transcript().Clear();
}

RecordingWindow::RecordingWindow()
{
    CreateEx(0, AfxRegisterWndClass(0), "recorder", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
}

RecordingWindow::~RecordingWindow()
{
    if (m_hWnd)
        DestroyWindow();
}

LRESULT RecordingWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE || message >= WM_USER)
    {
        char text[64];
        std::snprintf(text, sizeof text, "0x%x %lu %ld", message, static_cast<unsigned long>(wParam),
                      static_cast<long>(lParam));
        m_seen.push_back(text);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void PumpMessages()
{
    plat::PumpMessages();
}

} // namespace apptest
