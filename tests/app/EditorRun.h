// Runs the real vexedit on a copy of the game data: the program sits in <T>/bin (a hard link or a
// copy, never a symbolic link, which would resolve back to the build folder) with the data at
// <T>/data, so everything it writes stays inside <T>.
#pragma once

#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace apptest
{

class EditorRun
{
public:
    EditorRun();
    ~EditorRun(); // a program still running is killed
    EditorRun(const EditorRun&) = delete;
    EditorRun& operator=(const EditorRun&) = delete;

    std::filesystem::path Root() const { return m_root; }
    // Writes or appends a file under <T> (e.g. "data/LScripts/Main/Definitions.lua").
    void Write(const std::string& path, const std::string& text) const { m_folder.Write(path, text); }
    void Append(const std::string& path, const std::string& text) const { m_folder.Append(path, text); }
    std::string Read(const std::string& path) const { return m_folder.Read(path); }
    bool Exists(const std::string& path) const { return m_folder.Exists(path); }

    // Runs the program with these arguments (headless, scripted answers from `answers` when not
    // empty) and returns its exit status (128 + the signal for a run a signal ended); -1 when it had
    // to be killed after the time-out.
    int Run(const std::vector<std::string>& args, const std::string& answers = {}, int timeoutSeconds = 60);
    // The same in two steps, for a test that acts on the running program: Start returns false when
    // the program could not be started.
    bool Start(const std::vector<std::string>& args, const std::string& answers = {});
    int Wait(int timeoutSeconds = 60);
    // Sends a signal to the running program.
    void Signal(int signal) const;
    // Waits until the file under <T> exists; false when the program ended or the time ran out first.
    bool WaitForFile(const std::string& path, int timeoutSeconds = 60) const;
    // What the last run wrote to its standard error (also passed on to the test's own).
    std::string Stderr() const { return Read("stderr.txt"); }

    // The engine's transcript as the test hook wrote it (one entry a line), after a run whose
    // scripts called DumpTranscript().
    std::vector<std::string> Transcript() const;
    // What the runs asked the user (message boxes, file dialogs, menus, modal loops), one line each:
    // "kind<TAB>caption<TAB>text<TAB>answer", line breaks in them written as \n.
    std::vector<std::string> Asked() const;
    // The windows as the last run left them (VEXEDIT_WINDOW_TEXTS): one line each, "class id text"
    // indented by depth, line breaks in the text written as \r and \n.
    std::vector<std::string> WindowTexts() const;
    // An environment entry ("NAME=value") for the runs that follow; it replaces the run's own entry
    // of that name. A bare "NAME" leaves the variable out.
    void AddEnvironment(const std::string& entry) { m_env.push_back(entry); }

private:
    // Starts the program with its standard error going to <T>/stderr.txt; its process id, 0 when it
    // could not be started.
    int Spawn(const std::vector<std::string>& args, const std::string& answers) const;
    // A file under <T> as its lines.
    std::vector<std::string> Lines(const std::string& path) const;

    // <T>, kept on disk when VEXEDIT_KEEP_RUNS is set.
    vextest::TempFolder m_folder{"vexedit-run"};
    const std::filesystem::path m_root = m_folder.Root();
    std::vector<std::string> m_env;
    int m_pid = 0; // the running program, 0 when none runs
};

// A Lua hook for Definitions.lua: after `frames` engine frames it writes the transcript to
// <T>/transcript.txt and calls Exit().
std::string ExitAfterFramesHook(int frames);

// True when `sequence` appears in `lines` in order (other lines may come between), and says
// which entry was missing otherwise.
::testing::AssertionResult ContainsInOrder(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& sequence);

} // namespace apptest
