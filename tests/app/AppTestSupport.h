// Shared by the editor's unit tests: a scratch tree made current (so "../Logs" and "../Data" land in
// it), a fresh script with the editor's functions, recorded process launches and message boxes, and
// a window that records what it is sent.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/kernel/KernelTesting.h"
#include "tests/support/platform/FrameworkPrinters.h"
#include "tests/support/platform/ScratchTree.h"
#include "tests/support/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apptest
{

class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Files relative to the scratch tree's bin folder (the program's folder).
    void WriteFile(const std::string& path, const std::string& text) const { m_tree.Write(path, text); }
    std::string ReadFile(const std::string& path) const { return m_tree.Read(path); }
    const std::vector<plat::ProcessLaunch>& Launches() const { return m_launches; }
    // An engine system with the editor's game and view, windowed unless the command line says
    // otherwise.
    void StartEngine(const char* commandLine = "-windowed");

    vextest::ScratchTree m_tree;
    std::vector<plat::ProcessLaunch> m_launches;
};

// A hidden top-level window that keeps "0x<message> <wParam> <lParam>" for the messages it is sent
// from WM_CLOSE and WM_USER up.
class RecordingWindow : public CWnd
{
public:
    RecordingWindow();
    ~RecordingWindow() override;
    const std::vector<std::string>& Seen() const { return m_seen; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<std::string> m_seen;
};

void PumpMessages();

} // namespace apptest
