// The handle table of kernel objects, and the calling thread's last error.
#include "platform/kernel/KernelObjects.h"

#include <cerrno>
#include <mutex>
#include <unordered_map>

namespace plat
{
namespace
{

// Maps opaque handle values to shared kernel objects and keeps an error code for each thread.
// InsertHandle stores an object under a fresh number, LookupHandle turns a number back into a
// shared reference, and RemoveHandle drops the entry if the type matches. CloseHandle and
// DuplicateHandle are built from these three. The table is shared by all threads behind one mutex,
// while the error code is thread-local and needs no lock.
struct HandleTable
{
    std::mutex lock;
    std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> entries;
    // Handle values are never reused, so a stale handle fails instead of naming a newer object.
    uintptr_t next = 0x1000;
};

HandleTable& Table()
{
    static HandleTable* table = new HandleTable; // never destroyed: threads may close handles at exit
    return *table;
}

// The two pseudo handles are the top values of uintptr_t and have no table entry, so they must be
// recognised before any table search.
constexpr uintptr_t kCurrentProcessPseudo = static_cast<uintptr_t>(-1);
constexpr uintptr_t kCurrentThreadPseudo = static_cast<uintptr_t>(-2);

} // namespace

HANDLE InsertHandle(std::shared_ptr<KernelObject> object)
{
    HandleTable& t = Table();
    std::lock_guard<std::mutex> g(t.lock);
    uintptr_t value = t.next;
    // Values go up in steps of four: the first handle is 0x1000, the next 0x1004.
    t.next += 4;
    t.entries.emplace(value, std::move(object));
    return reinterpret_cast<HANDLE>(value);
}

// Returns a shared reference, so the object stays alive for the caller even if another thread
// closes the handle meanwhile. An unknown value, null included, gives nullptr and sets the last
// error.
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle)
{
    const auto value = reinterpret_cast<uintptr_t>(handle);
    if (value == kCurrentThreadPseudo)
        return CurrentThreadObject();
    if (value == kCurrentProcessPseudo)
        return CurrentProcessObject();
    HandleTable& t = Table();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.entries.find(value);
    if (it == t.entries.end())
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return it->second;
}

bool RemoveHandle(HANDLE handle, ObjectType type)
{
    // Declared before the lock guard because locals are destroyed in reverse order: the mutex is
    // unlocked first, then this reference goes. An object destructor that used the table would
    // otherwise deadlock.
    std::shared_ptr<KernelObject> doomed; // released outside the table's lock
    HandleTable& t = Table();
    std::lock_guard<std::mutex> g(t.lock);
    auto it = t.entries.find(reinterpret_cast<uintptr_t>(handle));
    if (it == t.entries.end() || it->second->Type() != type)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    doomed = std::move(it->second);
    t.entries.erase(it);
    return true;
}

// Only translates the code; storing it with SetLastError is left to the caller. Several errno
// values share one result, so the mapping can't be reversed, and unlisted values become
// ERROR_GEN_FAILURE.
DWORD ErrorFromErrno(int err)
{
    switch (err)
    {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EBADF:
        return ERROR_ACCESS_DENIED;
    case EROFS:
        return ERROR_WRITE_PROTECT;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case EBUSY:
        return ERROR_SHARING_VIOLATION;
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace plat

using namespace plat;

namespace
{
// Successful calls here leave this value alone, so it is meaningful only straight after a failure
// on the same thread.
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD dwErrCode)
{
    t_lastError = dwErrCode;
}

BOOL CloseHandle(HANDLE hObject)
{
    std::shared_ptr<KernelObject> object = LookupHandle(hObject);
    if (!object)
        return FALSE;
    const auto value = reinterpret_cast<uintptr_t>(hObject);
    if (value == kCurrentThreadPseudo || value == kCurrentProcessPseudo)
        return TRUE; // pseudo handles need no closing
    if (object->Type() == ObjectType::Find)
    {
        SetLastError(ERROR_INVALID_HANDLE); // find handles close with FindClose
        return FALSE;
    }
    // The table is unlocked between the lookup and this call. If two threads close the same
    // handle, only one finds the entry here and the other gets FALSE.
    return RemoveHandle(hObject, object->Type()) ? TRUE : FALSE;
}

BOOL DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                     LPHANDLE lpTargetHandle, DWORD dwDesiredAccess, BOOL bInheritHandle, DWORD dwOptions)
{
    // Handles are duplicated within this process only.
    if (reinterpret_cast<uintptr_t>(hSourceProcessHandle) != kCurrentProcessPseudo ||
        reinterpret_cast<uintptr_t>(hTargetProcessHandle) != kCurrentProcessPseudo)
    {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    // A pseudo handle is accepted as the source and resolves to its object, so the duplicate is an
    // ordinary table handle that must be closed.
    std::shared_ptr<KernelObject> object = LookupHandle(hSourceHandle);
    if (!object || object->Type() == ObjectType::Find)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The local reference keeps the object alive while its source handle is closed, even if that
    // was the last handle.
    if (dwOptions & DUPLICATE_CLOSE_SOURCE)
        CloseHandle(hSourceHandle);
    if (lpTargetHandle)
        *lpTargetHandle = InsertHandle(std::move(object));
    return TRUE;
}
