// Events, mutexes (named ones known across processes), semaphores, critical sections and the
// waits on them, all through the platform's scheduler.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelObjects.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/KernelWait.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace plat
{
namespace
{

class EventObject : public KernelObject
{
public:
    EventObject(bool manual, bool signaled) : manual(manual), signaled(signaled) {}
    ObjectType Type() const override { return ObjectType::Event; }
    bool IsWaitable() const override { return true; }
    bool IsSignaledFor(uint32_t tid) const override { return signaled || pulsed.count(tid); }
    bool Acquire(uint32_t tid) override
    {
        if (signaled)
        {
            if (!manual)
                signaled = false;
        }
        else
            pulsed.erase(tid);
        return false;
    }
    void AddWaiter(uint32_t tid) override { waiting.insert(tid); }
    void RemoveWaiter(uint32_t tid) override
    {
        auto it = waiting.find(tid);
        if (it != waiting.end())
            waiting.erase(it);
        pulsed.erase(tid);
    }
    // Releases the threads waiting now (an auto-reset event: one of them), then resets.
    void Pulse()
    {
        if (manual)
            pulsed.insert(waiting.begin(), waiting.end());
        else if (!waiting.empty() && !signaled)
            pulsed.insert(*waiting.begin());
        signaled = false;
    }

    const bool manual;
    bool signaled;

private:
    std::multiset<uint32_t> waiting;
    std::set<uint32_t> pulsed;
};

// Holds a shared advisory lock on a file named after a mutex while this process has the mutex
// open. The kernel drops the lock when the process ends, however it ends.
class ProcessNameLock
{
public:
    ~ProcessNameLock() { close(fd_); }
    // Opens the name. `existedElsewhere` tells whether another process holds it. Without `create`,
    // a name no process holds gives null and ERROR_FILE_NOT_FOUND.
    static std::unique_ptr<ProcessNameLock> Open(const std::string& name, bool create, bool& existedElsewhere);

private:
    explicit ProcessNameLock(int fd) : fd_(fd) {}
    int fd_;
};

class MutexObject : public KernelObject
{
public:
    ObjectType Type() const override { return ObjectType::Mutex; }
    bool IsWaitable() const override { return true; }
    bool IsSignaledFor(uint32_t tid) const override { return owner == 0 || owner == tid; }
    bool Acquire(uint32_t tid) override
    {
        if (owner == tid)
        {
            ++recursion;
            return false;
        }
        owner = tid;
        recursion = 1;
        const bool wasAbandoned = abandoned;
        abandoned = false;
        return wasAbandoned;
    }

    uint32_t owner = 0;
    uint32_t recursion = 0;
    bool abandoned = false;
    std::unique_ptr<ProcessNameLock> nameLock;
};

class SemaphoreObject : public KernelObject
{
public:
    SemaphoreObject(LONG count, LONG maximum) : count(count), maximum(maximum) {}
    ObjectType Type() const override { return ObjectType::Semaphore; }
    bool IsWaitable() const override { return true; }
    bool IsSignaledFor(uint32_t) const override { return count > 0; }
    bool Acquire(uint32_t) override
    {
        --count;
        return false;
    }

    LONG count;
    const LONG maximum;
};

// The mutexes a thread owns, abandoned when it ends still owning them.
struct OwnedMutexes
{
    std::vector<std::weak_ptr<MutexObject>> list;
    ~OwnedMutexes() { AbandonMutexesOfCurrentThread(); }
};
OwnedMutexes& Owned()
{
    thread_local OwnedMutexes owned;
    return owned;
}

void NoteOwnedLocked(const std::shared_ptr<MutexObject>& mutex, uint32_t tid)
{
    if (mutex->owner == tid && mutex->recursion == 1)
        Owned().list.push_back(mutex);
}

// Named objects of this process, one namespace for every type.
std::mutex g_namesLock;
std::map<std::string, std::weak_ptr<KernelObject>> g_names;

std::mutex g_runtimeLock;
std::string g_runtimeFolder;
std::string g_namedObjectProblem; // the folder and the reason of the last failure, if any

void NoteNamedObjectProblem(const std::string& problem)
{
    std::lock_guard<std::mutex> g(g_runtimeLock);
    g_namedObjectProblem = problem;
}

// Why a folder cannot hold this user's lock files; empty when it can (a real folder, not a
// symbolic link, of this user's own).
std::string UnusableBecause(const std::string& folder)
{
    struct stat st;
    if (lstat(folder.c_str(), &st) != 0)
        return std::strerror(errno);
    if (S_ISLNK(st.st_mode))
        return "a symbolic link";
    if (!S_ISDIR(st.st_mode))
        return "not a folder";
    if (st.st_uid != getuid())
        return "belongs to another user";
    return {};
}

// The folder of the lock files behind named objects: XDG_RUNTIME_DIR (followed to the real folder
// when it is a symbolic link), else a private folder of the user's own in the temporary folder. A
// fallback that is not the user's (another user made it first, or planted something there) is
// passed over for the next name of the same sequence, which every process of the user walks alike.
// Empty, with the problem noted, when there is none.
std::string RuntimeFolder()
{
    std::lock_guard<std::mutex> g(g_runtimeLock);
    if (!g_runtimeFolder.empty())
        return g_runtimeFolder;
    std::string problem;
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg)
    {
        char real[PATH_MAX];
        if (!realpath(xdg, real))
            problem = std::string(xdg) + ": " + std::strerror(errno);
        else if (std::string why = UnusableBecause(real); !why.empty())
            problem = std::string(real) + ": " + why;
        else
            return real;
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
    const std::string first = base + "/vexedit-" + std::to_string(getuid());
    for (int attempt = 0; attempt < 10; ++attempt)
    {
        const std::string folder = attempt ? first + "-" + std::to_string(attempt) : first;
        if (mkdir(folder.c_str(), 0700) == 0)
            return folder;
        if (errno != EEXIST)
        {
            // Every later name would fail alike.
            g_namedObjectProblem = folder + ": " + std::strerror(errno);
            return {};
        }
        if (std::string why = UnusableBecause(folder); !why.empty())
        {
            problem = folder + ": " + why;
            continue;
        }
        // The user's own, perhaps made open to others: close it again.
        struct stat st;
        if (stat(folder.c_str(), &st) == 0 && (st.st_mode & 077) && chmod(folder.c_str(), 0700) != 0)
        {
            problem = folder + ": " + std::strerror(errno);
            continue;
        }
        return folder;
    }
    g_namedObjectProblem = problem;
    return {};
}

// Object names may hold any character; lock file names keep the safe ones and escape the rest.
std::string LockFileName(const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "vexedit-mutex-";
    for (unsigned char c : name)
    {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.')
            out += static_cast<char>(c);
        else
        {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    if (out.size() > 200)
    {
        // Too long for a file name: keep a prefix and a stable hash of the whole name.
        uint64_t hash = 1469598103934665603ULL;
        for (unsigned char c : name)
            hash = (hash ^ c) * 1099511628211ULL;
        out = out.substr(0, 180) + "#" + std::to_string(hash);
    }
    return out;
}

std::unique_ptr<ProcessNameLock> ProcessNameLock::Open(const std::string& name, bool create, bool& existedElsewhere)
{
    existedElsewhere = false;
    const std::string folder = RuntimeFolder();
    if (folder.empty())
    {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (std::string why = UnusableBecause(folder); !why.empty())
    {
        NoteNamedObjectProblem(folder + ": " + why);
        SetLastError(ERROR_ACCESS_DENIED); // a runtime folder we do not own is not trusted
        return nullptr;
    }
    // The guard makes "is it held elsewhere?" and taking the shared lock one step for every process.
    const int guard = open((folder + "/vexedit-mutex.guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (guard < 0)
    {
        NoteNamedObjectProblem(folder + "/vexedit-mutex.guard: " + std::strerror(errno));
        SetLastError(ErrorFromErrno(errno));
        return nullptr;
    }
    while (flock(guard, LOCK_EX) != 0 && errno == EINTR)
    {
    }
    std::unique_ptr<ProcessNameLock> result;
    const std::string path = folder + "/" + LockFileName(name);
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        NoteNamedObjectProblem(path + ": " + std::strerror(errno));
        SetLastError(ErrorFromErrno(errno));
    }
    else if (flock(fd, LOCK_EX | LOCK_NB) == 0)
    {
        // Nobody else holds the name.
        if (create && flock(fd, LOCK_SH) == 0)
            result.reset(new ProcessNameLock(fd));
        else
        {
            SetLastError(create ? ErrorFromErrno(errno) : ERROR_FILE_NOT_FOUND);
            close(fd);
        }
    }
    else if (flock(fd, LOCK_SH | LOCK_NB) == 0)
    {
        existedElsewhere = true;
        result.reset(new ProcessNameLock(fd));
    }
    else
    {
        SetLastError(ErrorFromErrno(errno));
        close(fd);
    }
    close(guard);
    return result;
}

// Looks a name up among this process's named objects. Returns the object (or null) and sets
// `clash` when the name belongs to an object of another type.
std::shared_ptr<KernelObject> FindNamedLocked(const std::string& name, ObjectType type, bool& clash)
{
    clash = false;
    auto it = g_names.find(name);
    if (it == g_names.end())
        return nullptr;
    std::shared_ptr<KernelObject> object = it->second.lock();
    if (!object)
    {
        g_names.erase(it);
        return nullptr;
    }
    if (object->Type() != type)
    {
        clash = true;
        return nullptr;
    }
    return object;
}

// The common path of CreateEvent/CreateMutex/CreateSemaphore: an unnamed object is always new; a
// named one that exists in this process is opened instead, with ERROR_ALREADY_EXISTS.
template <class Make>
HANDLE CreateNamed(LPCSTR lpName, ObjectType type, Make make)
{
    if (!lpName || !*lpName)
    {
        std::shared_ptr<KernelObject> object = make(false);
        if (!object)
            return nullptr;
        SetLastError(ERROR_SUCCESS);
        return InsertHandle(std::move(object));
    }
    std::lock_guard<std::mutex> g(g_namesLock);
    bool clash = false;
    if (std::shared_ptr<KernelObject> existing = FindNamedLocked(lpName, type, clash))
    {
        HANDLE h = InsertHandle(std::move(existing));
        SetLastError(ERROR_ALREADY_EXISTS);
        return h;
    }
    if (clash)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    std::shared_ptr<KernelObject> object = make(true);
    if (!object)
        return nullptr;
    g_names[lpName] = object;
    const DWORD error = GetLastError() == ERROR_ALREADY_EXISTS ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
    HANDLE h = InsertHandle(std::move(object));
    SetLastError(error);
    return h;
}

HANDLE OpenNamed(LPCSTR lpName, ObjectType type)
{
    if (!lpName || !*lpName)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard<std::mutex> g(g_namesLock);
    bool clash = false;
    if (std::shared_ptr<KernelObject> existing = FindNamedLocked(lpName, type, clash))
        return InsertHandle(std::move(existing));
    SetLastError(clash ? ERROR_INVALID_HANDLE : ERROR_FILE_NOT_FOUND);
    return nullptr;
}

uint64_t DeadlineAfter(DWORD timeoutMs)
{
    return timeoutMs == INFINITE ? kNoDeadline : Clock::NowMs() + timeoutMs;
}

} // namespace

void AbandonMutexesOfCurrentThread()
{
    const uint32_t tid = CurrentThreadId();
    std::vector<std::shared_ptr<MutexObject>> held; // released after the lock
    {
        std::lock_guard<std::mutex> g(SchedLock());
        for (auto& weak : Owned().list)
        {
            std::shared_ptr<MutexObject> mutex = weak.lock();
            if (mutex && mutex->owner == tid)
            {
                mutex->owner = 0;
                mutex->recursion = 0;
                mutex->abandoned = true;
            }
            held.push_back(std::move(mutex));
        }
        Owned().list.clear();
        WakeWaiters();
    }
}

void SetRuntimeFolder(const std::string& path)
{
    std::lock_guard<std::mutex> g(g_runtimeLock);
    g_runtimeFolder = path;
}

std::string NamedObjectProblem()
{
    std::lock_guard<std::mutex> g(g_runtimeLock);
    return g_namedObjectProblem;
}

DWORD WaitForObjects(DWORD count, const HANDLE* handles, bool waitAll, DWORD timeoutMs, WaitKind kind, const char* what,
                     const std::function<bool()>& extra)
{
    if ((count == 0 && !extra) || count > MAXIMUM_WAIT_OBJECTS || (count && !handles))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<KernelObject>> objects;
    for (DWORD i = 0; i < count; ++i)
    {
        std::shared_ptr<KernelObject> object = LookupHandle(handles[i]);
        if (!object || !object->IsWaitable())
        {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        if (waitAll && std::find(objects.begin(), objects.end(), object) != objects.end())
        {
            SetLastError(ERROR_INVALID_PARAMETER); // one object twice in a wait for all
            return WAIT_FAILED;
        }
        objects.push_back(std::move(object));
    }

    const uint32_t tid = CurrentThreadId();
    WaitSpec spec;
    spec.kind = kind;
    spec.deadline = DeadlineAfter(timeoutMs);
    spec.what = what;

    std::unique_lock<std::mutex> lock(SchedLock());
    struct Waiting
    {
        std::vector<std::shared_ptr<KernelObject>>& objects;
        uint32_t tid;
        Waiting(std::vector<std::shared_ptr<KernelObject>>& o, uint32_t t) : objects(o), tid(t)
        {
            for (auto& object : objects)
                object->AddWaiter(tid);
        }
        ~Waiting()
        {
            for (auto& object : objects)
                object->RemoveWaiter(tid);
        }
    } waiting(objects, tid);

    DWORD ready = 0;
    bool extraReady = false;
    auto satisfied = [&]
    {
        if (waitAll && count)
        {
            if (std::all_of(objects.begin(), objects.end(), [&](auto& o) { return o->IsSignaledFor(tid); }))
                return true;
        }
        else
        {
            for (DWORD i = 0; i < count; ++i)
                if (objects[i]->IsSignaledFor(tid))
                {
                    ready = i;
                    return true;
                }
        }
        extraReady = extra && extra();
        return extraReady;
    };
    if (!BlockUntil(lock, satisfied, spec))
        return WAIT_TIMEOUT;
    if (extraReady)
        return WAIT_OBJECT_0 + count;

    auto take = [&](DWORD i)
    {
        const bool wasAbandoned = objects[i]->Acquire(tid);
        if (objects[i]->Type() == ObjectType::Mutex)
            NoteOwnedLocked(std::static_pointer_cast<MutexObject>(objects[i]), tid);
        return wasAbandoned;
    };
    if (!waitAll)
        return (take(ready) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + ready;
    DWORD result = WAIT_OBJECT_0;
    for (DWORD i = 0; i < count; ++i)
        if (take(i) && result == WAIT_OBJECT_0)
            result = WAIT_ABANDONED_0 + i;
    return result;
}

} // namespace plat

using namespace plat;

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
    return WaitForObjects(1, &hHandle, false, dwMilliseconds, WaitKind::Object, "WaitForSingleObject");
}

DWORD WaitForMultipleObjects(DWORD nCount, const HANDLE* lpHandles, BOOL bWaitAll, DWORD dwMilliseconds)
{
    return WaitForObjects(nCount, lpHandles, bWaitAll != FALSE, dwMilliseconds, WaitKind::Object,
                          "WaitForMultipleObjects");
}

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES lpEventAttributes, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName)
{
    return CreateNamed(lpName, ObjectType::Event,
                       [&](bool)
                       { return std::make_shared<EventObject>(bManualReset != FALSE, bInitialState != FALSE); });
}

HANDLE OpenEventA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName)
{
    return OpenNamed(lpName, ObjectType::Event);
}

namespace
{
template <class Change>
BOOL ChangeEvent(HANDLE hEvent, Change change)
{
    auto event = LookupHandleAs<EventObject>(hEvent, ObjectType::Event);
    if (!event)
        return FALSE;
    std::lock_guard<std::mutex> g(SchedLock());
    change(*event);
    WakeWaiters();
    return TRUE;
}
} // namespace

BOOL SetEvent(HANDLE hEvent)
{
    return ChangeEvent(hEvent, [](EventObject& e) { e.signaled = true; });
}

BOOL ResetEvent(HANDLE hEvent)
{
    return ChangeEvent(hEvent, [](EventObject& e) { e.signaled = false; });
}

BOOL PulseEvent(HANDLE hEvent)
{
    return ChangeEvent(hEvent, [](EventObject& e) { e.Pulse(); });
}

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName)
{
    std::shared_ptr<MutexObject> created;
    HANDLE h = CreateNamed(lpName, ObjectType::Mutex,
                           [&](bool named) -> std::shared_ptr<KernelObject>
                           {
                               auto mutex = std::make_shared<MutexObject>();
                               bool existedElsewhere = false;
                               if (named)
                               {
                                   mutex->nameLock = ProcessNameLock::Open(lpName, true, existedElsewhere);
                                   if (!mutex->nameLock)
                                       return nullptr;
                               }
                               created = mutex;
                               SetLastError(existedElsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
                               return mutex;
                           });
    // Only the creator of a new mutex takes the initial ownership.
    if (h && created && bInitialOwner && GetLastError() != ERROR_ALREADY_EXISTS)
    {
        std::lock_guard<std::mutex> g(SchedLock());
        created->Acquire(CurrentThreadId());
        NoteOwnedLocked(created, CurrentThreadId());
    }
    return h;
}

HANDLE OpenMutexA(DWORD dwDesiredAccess, BOOL bInheritHandle, LPCSTR lpName)
{
    if (HANDLE h = OpenNamed(lpName, ObjectType::Mutex))
        return h;
    if (GetLastError() != ERROR_FILE_NOT_FOUND)
        return nullptr;
    // Held by another process only: this process joins the name.
    std::lock_guard<std::mutex> g(g_namesLock);
    bool clash = false;
    if (std::shared_ptr<KernelObject> existing = FindNamedLocked(lpName, ObjectType::Mutex, clash))
        return InsertHandle(std::move(existing));
    bool existedElsewhere = false;
    auto mutex = std::make_shared<MutexObject>();
    mutex->nameLock = ProcessNameLock::Open(lpName, false, existedElsewhere);
    if (!mutex->nameLock)
        return nullptr;
    g_names[lpName] = mutex;
    return InsertHandle(std::move(mutex));
}

BOOL ReleaseMutex(HANDLE hMutex)
{
    auto mutex = LookupHandleAs<MutexObject>(hMutex, ObjectType::Mutex);
    if (!mutex)
        return FALSE;
    std::lock_guard<std::mutex> g(SchedLock());
    if (mutex->owner != CurrentThreadId())
    {
        SetLastError(ERROR_NOT_OWNER);
        return FALSE;
    }
    if (--mutex->recursion == 0)
    {
        mutex->owner = 0;
        WakeWaiters();
    }
    return TRUE;
}

HANDLE CreateSemaphoreA(LPSECURITY_ATTRIBUTES lpSemaphoreAttributes, LONG lInitialCount, LONG lMaximumCount,
                        LPCSTR lpName)
{
    if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return CreateNamed(lpName, ObjectType::Semaphore,
                       [&](bool) { return std::make_shared<SemaphoreObject>(lInitialCount, lMaximumCount); });
}

BOOL ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount)
{
    auto semaphore = LookupHandleAs<SemaphoreObject>(hSemaphore, ObjectType::Semaphore);
    if (!semaphore)
        return FALSE;
    std::lock_guard<std::mutex> g(SchedLock());
    if (lReleaseCount <= 0 || lReleaseCount > semaphore->maximum - semaphore->count)
    {
        SetLastError(lReleaseCount <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
        return FALSE;
    }
    if (lpPreviousCount)
        *lpPreviousCount = semaphore->count;
    semaphore->count += lReleaseCount;
    WakeWaiters();
    return TRUE;
}

// Critical sections keep their state in the structure itself, under the scheduler lock:
// OwningThread is the owner's id, RecursionCount its depth, LockCount the number of waiters.
namespace
{
uint32_t OwnerOf(LPCRITICAL_SECTION cs)
{
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cs->OwningThread));
}
void TakeLocked(LPCRITICAL_SECTION cs, uint32_t tid)
{
    if (OwnerOf(cs) == tid)
    {
        ++cs->RecursionCount;
        return;
    }
    cs->OwningThread = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(tid));
    cs->RecursionCount = 1;
}
} // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    *lpCriticalSection = CRITICAL_SECTION{};
}

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount)
{
    InitializeCriticalSection(lpCriticalSection);
    lpCriticalSection->SpinCount = dwSpinCount;
    return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    const uint32_t tid = CurrentThreadId();
    std::unique_lock<std::mutex> lock(SchedLock());
    const uint32_t owner = OwnerOf(lpCriticalSection);
    if (owner != 0 && owner != tid)
    {
        WaitSpec spec;
        spec.kind = WaitKind::Object;
        spec.what = "EnterCriticalSection";
        ++lpCriticalSection->LockCount;
        struct Leave
        {
            LPCRITICAL_SECTION cs;
            ~Leave() { --cs->LockCount; }
        } leave{lpCriticalSection};
        BlockUntil(
            lock, [&] { return OwnerOf(lpCriticalSection) == 0; }, spec);
    }
    TakeLocked(lpCriticalSection, tid);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    const uint32_t tid = CurrentThreadId();
    std::lock_guard<std::mutex> g(SchedLock());
    const uint32_t owner = OwnerOf(lpCriticalSection);
    if (owner != 0 && owner != tid)
        return FALSE;
    TakeLocked(lpCriticalSection, tid);
    return TRUE;
}

void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    std::lock_guard<std::mutex> g(SchedLock());
    if (OwnerOf(lpCriticalSection) != CurrentThreadId())
        return; // not the owner's to leave
    if (--lpCriticalSection->RecursionCount == 0)
    {
        lpCriticalSection->OwningThread = nullptr;
        if (lpCriticalSection->LockCount > 0)
            WakeWaiters();
    }
}

void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    *lpCriticalSection = CRITICAL_SECTION{};
}
