// Processes: the command line and its splitting rules, the environment, starting programs with
// fork/exec, their exit codes, and ending this process.
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelObjects.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/KernelUtil.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

// Starts and ends programs and answers for this process's own arguments and environment.
// CreateProcessA splits the command line, finds the program and has Spawn fork and exec it;
// WatchProcess then reaps the child on a thread and marks its ProcessObject as exited, which waits
// and GetExitCodeProcess read. That state is shared under SchedLock(), while the command line, the
// hooks and the environment calls have a mutex each. The command line is read from the system on
// first use unless SetCommandLine came earlier.
extern char** environ;

namespace plat
{
namespace
{

// Held by its handles and by the watching thread, so it lives until the last of them lets go. Once
// exited it stays signaled for every waiter, since Acquire is not overridden and takes nothing.
class ProcessObject : public KernelObject
{
public:
    ObjectType Type() const override { return ObjectType::Process; }
    bool IsWaitable() const override { return true; }
    bool IsSignaledFor(uint32_t) const override { return exited; }

    pid_t pid = 0;
    // Under SchedLock().
    bool exited = false;
    DWORD exitCode = STILL_ACTIVE;
    // Set by TerminateProcess so that the watcher reports terminateCode; the signal alone would
    // give 128 + 9 = 137 for SIGKILL.
    bool terminated = false;
    DWORD terminateCode = 0;
};

// argv points into the strings of args. ArgVector and GetCommandLineA hand out pointers into this
// state that outlast the lock, so they are good only until the next SetCommandLine.
struct CommandLineState
{
    std::mutex lock;
    bool set = false;
    std::vector<std::string> args;
    std::vector<char*> argv;
    std::string commandLine;
};

CommandLineState& Cmd()
{
    static CommandLineState* state = new CommandLineState;
    return *state;
}

// Guards both hooks. They are copied under it and called after its release, so a hook may set
// hooks itself without deadlock.
std::mutex g_hooksLock;
ProcessLaunchRecorder g_recorder;
ExitProcessHook g_exitHook;
// setenv can invalidate what getenv returned, so a value is read and copied out under the same
// lock that writers take.
std::mutex g_environmentLock;

bool IsBlank(wchar_t c)
{
    return c == ' ' || c == '\t';
}

// The platform's splitting rules (Kernel.h), for narrow and wide text.
template <class Char>
std::vector<std::basic_string<Char>> SplitArguments(const Char* p)
{
    // Text that is not null yields at least one argument, possibly empty, which CreateProcessA
    // needs when it takes args[0].
    std::vector<std::basic_string<Char>> args;
    if (!p)
        return args;
    std::basic_string<Char> arg;
    // The program name comes first and has no escapes: backslashes are ordinary and a quote simply
    // ends it, so a quoted "C:\my dir\" keeps its last backslash. An unclosed quote runs to the
    // end of the text.
    if (*p == '"')
    {
        for (++p; *p && *p != '"'; ++p)
            arg += *p;
        if (*p)
            ++p;
    }
    else
        for (; *p && !IsBlank(*p); ++p)
            arg += *p;
    args.push_back(arg);
    for (;;)
    {
        while (IsBlank(*p))
            ++p;
        if (!*p)
            break;
        arg.clear();
        bool quoted = false;
        while (*p && (quoted || !IsBlank(*p)))
        {
            if (*p == '\\')
            {
                size_t slashes = 0;
                while (*p == '\\')
                {
                    ++slashes;
                    ++p;
                }
                // Backslashes are special only before a quote. Two and a quote give one backslash,
                // and the quote is left for the next round to toggle quoting; three and a quote
                // give one backslash and a literal quote.
                if (*p == '"')
                {
                    arg.append(slashes / 2, Char('\\'));
                    if (slashes % 2)
                    {
                        arg += Char('"');
                        ++p;
                    }
                }
                else
                    arg.append(slashes, Char('\\'));
            }
            else if (*p == '"')
            {
                // Inside quotes a doubled quote is one literal quote and quoting goes on: "a""b"
                // gives a"b.
                if (quoted && p[1] == '"')
                {
                    arg += Char('"');
                    p += 2;
                }
                else
                {
                    // Quoting can start and stop within an argument without ending it, so x"a b"y
                    // is the single argument xa by.
                    quoted = !quoted;
                    ++p;
                }
            }
            else
                arg += *p++;
        }
        args.push_back(arg);
    }
    return args;
}

} // namespace

// The inverse of the splitting rules for arguments after the program name. Each run of backslashes
// is held back until the next character shows whether it needs escaping. An empty argument is
// always quoted, since it would vanish between blanks.
std::string QuoteArgument(const std::string& arg, bool always)
{
    if (!always && !arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string out = "\"";
    size_t slashes = 0;
    for (char c : arg)
    {
        if (c == '\\')
        {
            ++slashes;
            continue;
        }
        // One backslash before a quote is written as three: the splitter halves them to one and
        // the odd one makes the quote literal.
        if (c == '"')
            out.append(slashes * 2 + 1, '\\');
        else
            out.append(slashes, '\\');
        slashes = 0;
        out += c;
    }
    out.append(slashes * 2, '\\');
    out += '"';
    return out;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine)
{
    const std::string text(commandLine); // the splitter stops at a terminator
    return SplitArguments(text.c_str());
}

namespace
{

void SetArgsLocked(CommandLineState& s, std::vector<std::string> args)
{
    s.args = std::move(args);
    s.argv.clear();
    s.commandLine.clear();
    for (size_t i = 0; i < s.args.size(); ++i)
    {
        // These pointers go into s.args itself, so args must not change without argv being
        // rebuilt.
        s.argv.push_back(s.args[i].data());
        if (i)
            s.commandLine += ' ';
        // The program name is quoted when it holds blanks, without escapes (as it is split).
        s.commandLine += i == 0 && s.args[i].find_first_of(" \t") != std::string::npos ? "\"" + s.args[i] + "\""
                         : i == 0                                                      ? s.args[i]
                                                                                       : QuoteArgument(s.args[i]);
    }
    s.argv.push_back(nullptr);
    s.set = true;
}

// Call it with the state's lock held, since the first call may fill the state.
CommandLineState& CmdReady()
{
    CommandLineState& s = Cmd();
    if (!s.set)
    {
        // Not set by main: the arguments this process was started with.
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::string> args;
        for (size_t start = 0; start < all.size();)
        {
            // Each argument ends with a zero byte. For "prog" and "-x" the ends are at 4 and 7,
            // start then reaches the size 8 and the loop stops; empty arguments in between are
            // kept.
            size_t end = all.find('\0', start);
            if (end == std::string::npos)
                end = all.size();
            args.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        SetArgsLocked(s, std::move(args));
    }
    return s;
}

bool IsExecutableFile(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program a command names, as the platform would find it.
std::string FindProgram(const std::string& name)
{
    auto candidates = [](const std::string& n)
    {
        std::vector<std::string> out{n};
        // The size test keeps a name that is just ".exe" from becoming empty. "tool.exe" is tried
        // as given and then as "tool" before the next directory.
        if (n.size() > 4 && CompareFolded(n.substr(n.size() - 4), ".exe") == 0)
            out.push_back(n.substr(0, n.size() - 4));
        return out;
    };
    auto tryIn = [&](const std::string& dir) -> std::string
    {
        for (const std::string& c : candidates(name))
        {
            std::string path = ResolvePath((dir.empty() ? c : dir + "/" + c).c_str());
            if (IsExecutableFile(path))
                return path;
        }
        return {};
    };
    // A name with a separator is looked up only where it points, never along PATH.
    if (name.find_first_of("\\/") != std::string::npos)
        return tryIn("");
    std::string program = ProgramPath();
    // The order decides which of several programs with one name runs: this program's folder, the
    // current directory, then PATH from left to right.
    std::vector<std::string> dirs{program.substr(0, program.find_last_of('/')), "."};
    if (const char* path = std::getenv("PATH"))
    {
        std::string all = path;
        for (size_t start = 0; start <= all.size();)
        {
            size_t end = all.find(':', start);
            if (end == std::string::npos)
                end = all.size();
            if (end > start)
                dirs.push_back(all.substr(start, end - start));
            start = end + 1;
        }
    }
    for (const std::string& dir : dirs)
        if (std::string found = tryIn(dir); !found.empty())
            return found;
    return {};
}

std::vector<std::string> EnvironmentFromBlock(const char* block)
{
    std::vector<std::string> env;
    // An empty string closes the block, so "A=1", 0, "B=2", 0, 0 gives two entries.
    for (const char* p = block; *p; p += std::strlen(p) + 1)
        env.emplace_back(p);
    return env;
}

// Waits for a started process on a thread of its own, registered as live: while the child runs,
// something outside the platform's threads can still end a wait.
void WatchProcess(std::shared_ptr<ProcessObject> process)
{
    const uint32_t tid = AllocateThreadId();
    {
        // Registered before the thread starts, so the caller cannot begin a wait before the
        // watcher counts as live.
        std::lock_guard<std::mutex> g(SchedLock());
        RegisterThread(tid);
    }
    std::thread(
        [process, tid]
        {
            AdoptThreadId(tid);
            int status = 0;
            while (waitpid(process->pid, &status, 0) < 0 && errno == EINTR)
            {
            }
            // waitpid blocks without the lock. Code and flag are then set in one locked step
            // before waiters wake, so none of them sees an exited process without its final code.
            std::lock_guard<std::mutex> g(SchedLock());
            if (process->terminated)
                process->exitCode = process->terminateCode;
            else if (WIFEXITED(status))
                process->exitCode = static_cast<DWORD>(WEXITSTATUS(status));
            else if (WIFSIGNALED(status))
                process->exitCode = 128 + static_cast<DWORD>(WTERMSIG(status));
            else
                process->exitCode = 0;
            process->exited = true;
            WakeWaiters();
        })
        .detach();
}

void FillInformation(LPPROCESS_INFORMATION info, std::shared_ptr<ProcessObject> process, DWORD pid)
{
    if (!info)
        return;
    // Both handles name the same object, so a wait on hThread also ends when the process exits.
    info->hProcess = InsertHandle(process);
    info->hThread = InsertHandle(process);
    info->dwProcessId = pid;
    info->dwThreadId = pid;
}

// Starts the program; returns its pid, or -1 with the last error set.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>* env,
            const std::string& directory)
{
    std::vector<char*> argv;
    // The arrays are built before fork, because allocating memory in the child is not
    // async-signal-safe.
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    if (env)
    {
        for (const std::string& e : *env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
    }
    int report[2];
    // The pipe tells a failed start from a good one: a successful exec closes the child's end
    // through O_CLOEXEC and the parent reads 0 bytes, while a failed step sends its error as an
    // int.
    if (pipe2(report, O_CLOEXEC) != 0)
    {
        SetLastError(ErrorFromErrno(errno));
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The child: only async-signal-safe calls until exec.
        int err = 0;
        if (!directory.empty() && chdir(directory.c_str()) != 0)
            err = -errno; // negative: the folder, not the program
        else
        {
            // The signal mask survives exec, so signals blocked in the calling thread would stay
            // blocked in the new program.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            execve(program.c_str(), argv.data(), env ? envp.data() : environ);
            err = errno;
        }
        ssize_t ignored = write(report[1], &err, sizeof err);
        (void)ignored;
        // _exit skips the exit handlers and buffered output copied from the parent, which would
        // otherwise run or be written twice.
        _exit(127);
    }
    // If the parent kept its copy of the write end open, the read below would never see the end of
    // the pipe.
    close(report[1]);
    if (pid < 0)
    {
        SetLastError(ErrorFromErrno(errno));
        close(report[0]);
        return -1;
    }
    int childError = 0;
    ssize_t n;
    while ((n = read(report[0], &childError, sizeof childError)) < 0 && errno == EINTR)
    {
    }
    close(report[0]);
    if (n == sizeof childError)
    {
        // The child never became the program and gets no watcher, so it is reaped here.
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
        {
        }
        SetLastError(childError < 0          ? ERROR_DIRECTORY
                     : childError == ENOEXEC ? ERROR_BAD_EXE_FORMAT
                                             : ErrorFromErrno(childError));
        return -1;
    }
    return pid;
}

} // namespace

void SetCommandLine(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i] ? argv[i] : "");
    CommandLineState& s = Cmd();
    std::lock_guard<std::mutex> g(s.lock);
    SetArgsLocked(s, std::move(args));
}

int ArgCount()
{
    std::lock_guard<std::mutex> g(Cmd().lock);
    return static_cast<int>(CmdReady().args.size());
}

char** ArgVector()
{
    std::lock_guard<std::mutex> g(Cmd().lock);
    return CmdReady().argv.data();
}

void SetProcessLaunchRecorder(ProcessLaunchRecorder recorder)
{
    std::lock_guard<std::mutex> g(g_hooksLock);
    g_recorder = std::move(recorder);
}

void SetExitProcessHook(ExitProcessHook hook)
{
    std::lock_guard<std::mutex> g(g_hooksLock);
    g_exitHook = std::move(hook);
}

std::shared_ptr<KernelObject> CurrentProcessObject()
{
    // A single shared object, which lets TerminateProcess recognise this process by comparing
    // pointers.
    static std::shared_ptr<ProcessObject> self = []
    {
        auto p = std::make_shared<ProcessObject>();
        p->pid = getpid();
        return p;
    }();
    return self;
}

} // namespace plat

using namespace plat;

LPSTR GetCommandLineA()
{
    std::lock_guard<std::mutex> g(Cmd().lock);
    return CmdReady().commandLine.data();
}

LPWSTR* CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs)
{
    if (!lpCmdLine || !pNumArgs)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::vector<std::wstring> args = SplitArguments(lpCmdLine);
    // One block: the pointer array, then the strings.
    size_t bytes = (args.size() + 1) * sizeof(LPWSTR);
    // For "a" and "bc", with 8-byte pointers and 4-byte characters, the total is 3 * 8 + (2 + 3) *
    // 4 = 44 bytes.
    for (const std::wstring& a : args)
        bytes += (a.size() + 1) * sizeof(WCHAR);
    // A fixed block's handle is its address, so one LocalFree on the returned pointer releases the
    // array and the strings together.
    auto block = static_cast<LPWSTR*>(LocalAlloc(LMEM_FIXED, bytes));
    if (!block)
        return nullptr;
    auto text = reinterpret_cast<WCHAR*>(block + args.size() + 1);
    for (size_t i = 0; i < args.size(); ++i)
    {
        block[i] = text;
        std::memcpy(text, args[i].c_str(), (args[i].size() + 1) * sizeof(WCHAR));
        text += args[i].size() + 1;
    }
    block[args.size()] = nullptr;
    *pNumArgs = static_cast<int>(args.size());
    return block;
}

DWORD GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize)
{
    if (!lpName)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard<std::mutex> g(g_environmentLock);
    const char* value = std::getenv(lpName);
    if (!value)
    {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    return CopyStringOut(value, lpBuffer, nSize);
}

BOOL SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue)
{
    if (!lpName || !*lpName || std::strchr(lpName, '='))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> g(g_environmentLock);
    // A null value removes the variable; an empty string keeps it with an empty value.
    const int result = lpValue ? setenv(lpName, lpValue, 1) : unsetenv(lpName);
    if (result != 0)
    {
        SetLastError(ErrorFromErrno(errno));
        return FALSE;
    }
    return TRUE;
}

BOOL CreateProcessA(LPCSTR lpApplicationName, LPSTR lpCommandLine, LPSECURITY_ATTRIBUTES lpProcessAttributes,
                    LPSECURITY_ATTRIBUTES lpThreadAttributes, BOOL bInheritHandles, DWORD dwCreationFlags,
                    LPVOID lpEnvironment, LPCSTR lpCurrentDirectory, LPSTARTUPINFOA lpStartupInfo,
                    LPPROCESS_INFORMATION lpProcessInformation)
{
    if ((!lpApplicationName || !*lpApplicationName) && (!lpCommandLine || !*lpCommandLine))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ProcessLaunchRecorder recorder;
    {
        std::lock_guard<std::mutex> g(g_hooksLock);
        recorder = g_recorder;
    }
    if (recorder)
    {
        recorder(ProcessLaunch{lpApplicationName ? lpApplicationName : "", lpCommandLine ? lpCommandLine : "",
                               lpCurrentDirectory ? lpCurrentDirectory : ""});
        // With a recorder set no program starts; the caller gets an object that has already exited
        // with code 0, so waits on it end at once.
        auto process = std::make_shared<ProcessObject>();
        process->exited = true;
        process->exitCode = 0;
        FillInformation(lpProcessInformation, process, 0);
        return TRUE;
    }

    std::vector<std::string> args = SplitArguments(lpCommandLine && *lpCommandLine ? lpCommandLine : lpApplicationName);
    const std::string program = FindProgram(lpApplicationName && *lpApplicationName ? lpApplicationName : args[0]);
    if (program.empty())
    {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    std::string directory;
    if (lpCurrentDirectory && *lpCurrentDirectory)
    {
        directory = ResolvePath(lpCurrentDirectory);
        struct stat st;
        if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        {
            SetLastError(ERROR_DIRECTORY);
            return FALSE;
        }
    }
    std::vector<std::string> env;
    if (lpEnvironment)
        env = EnvironmentFromBlock(static_cast<const char*>(lpEnvironment));
    // A null block passes on this process's environment, whereas an empty block starts the program
    // with no variables.
    const pid_t pid = Spawn(program, args, lpEnvironment ? &env : nullptr, directory);
    if (pid < 0)
        return FALSE;
    auto process = std::make_shared<ProcessObject>();
    // Set before WatchProcess, whose thread hands it to waitpid.
    process->pid = pid;
    WatchProcess(process);
    FillInformation(lpProcessInformation, process, static_cast<DWORD>(pid));
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode)
{
    auto process = LookupHandleAs<ProcessObject>(hProcess, ObjectType::Process);
    if (!process)
        return FALSE;
    std::lock_guard<std::mutex> g(SchedLock());
    if (lpExitCode)
        *lpExitCode = process->exitCode;
    return TRUE;
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode)
{
    auto process = LookupHandleAs<ProcessObject>(hProcess, ObjectType::Process);
    if (!process)
        return FALSE;
    // ExitProcess does not return, so it is called before SchedLock() is taken; its hook would
    // otherwise run with the lock held.
    if (process == CurrentProcessObject())
        ExitProcess(uExitCode);
    std::lock_guard<std::mutex> g(SchedLock());
    // This also keeps a recorded launch, whose pid is 0, away from kill, where 0 means the
    // caller's whole process group.
    if (process->exited)
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A second call succeeds, but the first code stands. The kill only begins the end: exited
    // turns true once the watcher has reaped the child.
    if (!process->terminated)
    {
        process->terminated = true;
        process->terminateCode = uExitCode;
        kill(process->pid, SIGKILL);
    }
    return TRUE;
}

void ExitProcess(UINT uExitCode)
{
    ExitProcessHook hook;
    {
        std::lock_guard<std::mutex> g(g_hooksLock);
        hook = g_exitHook;
    }
    if (hook)
        hook(uExitCode);
    // The process ends here and now, as on the platform: the program's static objects are not
    // destroyed, since the caller may be deep inside them (a window's handler, with the framework's
    // per-thread state in use below it). What the C library still buffers is written out first.
    std::fflush(nullptr);
    // Only the low 8 bits reach the parent process, so a code of 256 is seen there as 0.
    _exit(static_cast<int>(uExitCode));
}

HANDLE GetCurrentProcess()
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

DWORD GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}

DWORD GetProcessId(HANDLE Process)
{
    auto process = LookupHandleAs<ProcessObject>(Process, ObjectType::Process);
    // 0 means a failed lookup, but a recorded launch gives it too, as its pid was never set.
    return process ? static_cast<DWORD>(process->pid) : 0;
}
