#include "tests/app/EditorRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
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

    std::error_code linkError;
    fs::create_hard_link(VEX_PROGRAM, m_root / "bin" / "vexedit", linkError);
    if (linkError)
        fs::copy_file(VEX_PROGRAM, m_root / "bin" / "vexedit");
    fs::copy(VEX_DATA_DIR, m_root / "data", fs::copy_options::recursive);
}

int EditorRun::Run(const std::vector<std::string>& args, const std::string& answers, int timeoutSeconds)
{
    const std::string program = (m_root / "bin" / "vexedit").string();
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (auto& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    // The run keeps its registry and named mutexes inside the scratch tree.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
    {
        const std::string entry = *e;
        if (entry.rfind("XDG_CONFIG_HOME=", 0) && entry.rfind("XDG_RUNTIME_DIR=", 0) &&
            entry.rfind("VEXEDIT_ANSWERS=", 0) && entry.rfind("VEXEDIT_HEADLESS=", 0) &&
            entry.rfind("VEXEDIT_RECORDS=", 0) && entry.rfind("VEXEDIT_WINDOW_TEXTS=", 0) &&
            entry.rfind("VEXEDIT_HOST_ADDRESSES=", 0))
            env.push_back(entry);
    }
    env.push_back("XDG_CONFIG_HOME=" + (m_root / "config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (m_root / "run").string());
    env.push_back("VEXEDIT_HEADLESS=1");
    env.push_back("VEXEDIT_RECORDS=" + (m_root / "records.txt").string());
    env.push_back("VEXEDIT_WINDOW_TEXTS=" + (m_root / "windows.txt").string());
    env.insert(env.end(), m_env.begin(), m_env.end());
    if (!answers.empty())
        env.push_back("VEXEDIT_ANSWERS=" + answers);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argp.data(), envp.data()) != 0)
        return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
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
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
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
