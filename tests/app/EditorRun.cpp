/*
 * Sets up a private folder tree for the program, launches it there as a child process and hands
 * back what it left behind. The constructor fills the tree; Spawn builds arguments, environment
 * and the redirected standard error for both ways of running. Run keeps the process id to itself,
 * while Start stores it for Signal, WaitForFile and Wait, and the destructor ends what Wait has
 * not collected. Results come back as files in the tree, read as lines and compared with
 * ContainsInOrder.
 */
#include "tests/app/EditorRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace apptest
{

EditorRun::EditorRun()
{
    if (std::getenv("VEXEDIT_KEEP_RUNS"))
        m_folder.Keep();
    fs::create_directories(m_root / "bin");
    fs::create_directories(m_root / "config");
    fs::create_directories(m_root / "run");

    // With an error code a failed link, for instance across file systems, does not throw but falls
    // through to the copy.
    std::error_code linkError;
    fs::create_hard_link(VEX_PROGRAM, m_root / "bin" / "vexedit", linkError);
    if (linkError)
        fs::copy_file(VEX_PROGRAM, m_root / "bin" / "vexedit");
    fs::copy(VEX_DATA_DIR, m_root / "data", fs::copy_options::recursive);
}

EditorRun::~EditorRun()
{
    if (m_pid)
    {
        // SIGKILL cannot be caught, so the blocking waitpid that collects the zombie returns soon
        // after.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

namespace
{

// Waits for the program to end: its exit status, 128 + the signal that ended it, or -1 when it had
// to be killed after the time-out.
int WaitForProgram(pid_t pid, int timeoutSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    // With WNOHANG, waitpid gives 0 as long as the child runs, so the loop polls every 10 ms until
    // it ends or the deadline passes.
    while (waitpid(pid, &status, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // SIGABRT (6) gives 134 and SIGKILL (9) gives 137.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

} // namespace

int EditorRun::Spawn(const std::vector<std::string>& args, const std::string& answers) const
{
    const std::string program = (m_root / "bin" / "vexedit").string();
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers are taken only once argv is complete, since a growing vector may move its
    // strings and leave them dangling.
    std::vector<char*> argp;
    for (auto& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    // The run keeps its registry and named mutexes inside the scratch tree.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        const std::string entry = *e;
        // rfind with position 0 gives 0 only for a matching prefix, so an entry is kept when none
        // of these names match.
        if (entry.rfind("XDG_CONFIG_HOME=", 0) && entry.rfind("XDG_RUNTIME_DIR=", 0) &&
            entry.rfind("VEXEDIT_ANSWERS=", 0) && entry.rfind("VEXEDIT_HEADLESS=", 0) &&
            entry.rfind("VEXEDIT_RECORDS=", 0) && entry.rfind("VEXEDIT_WINDOW_TEXTS=", 0) &&
            entry.rfind("VEXEDIT_HOST_ADDRESSES=", 0) && entry.rfind("VEXEDIT_REPORT_DEADLOCKS=", 0))
            env.push_back(entry);
    }
    env.push_back("XDG_CONFIG_HOME=" + (m_root / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (m_root / "run").string());
    env.push_back("VEXEDIT_HEADLESS=1");
    // A run that waits for input nobody gives fails at once, also where the program serves.
    env.push_back("VEXEDIT_REPORT_DEADLOCKS=1");
    env.push_back("VEXEDIT_RECORDS=" + (m_root / "records.txt").string());
    env.push_back("VEXEDIT_WINDOW_TEXTS=" + (m_root / "windows.txt").string());
    if (!answers.empty())
        env.push_back("VEXEDIT_ANSWERS=" + answers);
    // The test's own entries replace those of the same name.
    for (const std::string& entry : m_env)
    {
        // "TMPDIR=/x" drops an existing TMPDIR and adds this one; a bare "TMPDIR" has no '=', so
        // the whole text is the name and nothing is added back.
        const std::string name = entry.substr(0, entry.find('='));
        std::erase_if(env, [&](const std::string& e) { return e.substr(0, e.find('=')) == name; });
        if (entry.find('=') != std::string::npos)
            env.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_TRUNC leaves only the latest run's output, and with O_APPEND a program still running
    // writes at the new end after a later run has emptied the file.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (m_root / "stderr.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : 0;
}

int EditorRun::Run(const std::vector<std::string>& args, const std::string& answers, int timeoutSeconds)
{
    // The id stays local, so a run can go on beside a program begun with Start without m_pid
    // changing.
    const pid_t pid = Spawn(args, answers);
    if (!pid)
        return -1;
    const int status = WaitForProgram(pid, timeoutSeconds);
    std::cerr << Stderr();
    return status;
}

bool EditorRun::Start(const std::vector<std::string>& args, const std::string& answers)
{
    m_pid = Spawn(args, answers);
    return m_pid != 0;
}

int EditorRun::Wait(int timeoutSeconds)
{
    if (!m_pid)
        return -1;
    const int status = WaitForProgram(m_pid, timeoutSeconds);
    // Once collected, the id may be reused by the system, so neither Signal nor the destructor may
    // use it again.
    m_pid = 0;
    std::cerr << Stderr();
    return status;
}

void EditorRun::Signal(int signal) const
{
    // kill with process id 0 would signal the test's own process group.
    if (m_pid)
        kill(m_pid, signal);
}

bool EditorRun::WaitForFile(const std::string& path, int timeoutSeconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (!Exists(path))
    {
        // A program that has ended (a zombie until Wait) writes nothing more.
        siginfo_t info{};
        // WNOWAIT leaves the exit status for Wait to collect, and si_pid stays 0 while the program
        // runs. The file is looked up once more on the way out because it may have appeared just
        // before the end.
        if (!m_pid || std::chrono::steady_clock::now() > deadline ||
            waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
            return Exists(path);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<std::string> EditorRun::Lines(const std::string& path) const
{
    std::vector<std::string> lines;
    std::istringstream in(Read(path));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> EditorRun::Transcript() const
{
    return Lines("transcript.txt");
}

std::vector<std::string> EditorRun::Asked() const
{
    return Lines("records.txt");
}

std::vector<std::string> EditorRun::WindowTexts() const
{
    return Lines("windows.txt");
}

std::string ExitAfterFramesHook(int frames)
{
    // The leading newline keeps the hook off the last line of the file it is appended to.
    return "\nfunction DumpTranscript()\n"
           "    local f = io.open(ENGINE_DiskPath('../transcript.txt'), 'w')\n"
           "    for _, line in ipairs(ENGINE_Transcript()) do f:write(line, '\\n') end\n"
           "    f:close()\n"
           "end\n"
           "function ENGINE_OnTick(frame, ms, inactive)\n"
           "    if frame == " +
           std::to_string(frames) +
           " then DumpTranscript(); Exit() end\n"
           "end\n";
}

::testing::AssertionResult ContainsInOrder(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& sequence)
{
    // The position only moves forward, so a repeated entry needs a line for each: {a, a} is found
    // in {a, b, a} but {b, b} is not.
    size_t at = 0;
    for (const std::string& wanted : sequence)
    {
        while (at < lines.size() && lines[at] != wanted)
            ++at;
        if (at == lines.size())
        {
            std::string all;
            for (const auto& l : lines)
                all += "\n  " + l;
            return ::testing::AssertionFailure() << "\"" << wanted << "\" missing (in order) from:" << all;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

} // namespace apptest
