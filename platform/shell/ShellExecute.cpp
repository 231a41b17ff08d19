#include "platform/shell/ShellExecute.h"

#include "platform/display/Display.h"

#include <mutex>
#include <thread>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace plat::shellexec
{
namespace
{

std::mutex g_mutex;
std::vector<Call> g_calls;

// The desktop's opener, given the target as its only argument. True when it started.
bool SpawnOpener(const std::string& target)
{
    std::string program = "xdg-open";
    std::string argument = target;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    // The opener hands the target on and ends; it is reaped aside, never waited for here.
    std::thread(
        [pid]()
        {
            int status = 0;
            ::waitpid(pid, &status, 0);
        })
        .detach();
    return true;
}

} // namespace

std::vector<Call> Calls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_calls;
}

void ClearCalls()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.clear();
}

} // namespace plat::shellexec

HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                       INT nShowCmd)
{
    using namespace plat::shellexec;
    Call call;
    call.owner = hwnd;
    call.verb = lpOperation ? lpOperation : "";
    call.file = lpFile ? lpFile : "";
    call.parameters = lpParameters ? lpParameters : "";
    call.directory = lpDirectory ? lpDirectory : "";
    call.show = nShowCmd;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_calls.push_back(call);
    }
    if (call.file.empty())
        return (HINSTANCE)(INT_PTR)SE_ERR_FNF;
    // Only opening is known to the desktop's opener.
    if (!call.verb.empty() && call.verb != "open")
        return (HINSTANCE)(INT_PTR)SE_ERR_NOASSOC;
    if (plat::display::IsHeadless())
        return (HINSTANCE)(INT_PTR)33;
    return (HINSTANCE)(INT_PTR)(SpawnOpener(call.file) ? 33 : SE_ERR_NOASSOC);
}
