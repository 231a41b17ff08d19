// The kernel's object table (platform internal). Every HANDLE of a kernel object (file, find,
// thread, process, event, mutex, semaphore) names an entry here; objects live while a handle or a
// running operation holds them.
#pragma once

#include "platform/kernel/WinBase.h"

#include <cstdint>
#include <memory>

namespace plat
{

enum class ObjectType
{
    File,
    Find,
    Thread,
    Process,
    Event,
    Mutex,
    Semaphore
};

class KernelObject
{
public:
    virtual ~KernelObject() = default;
    virtual ObjectType Type() const = 0;

    // Waitable objects answer these under SchedLock().
    virtual bool IsWaitable() const { return false; }
    // Whether a wait of thread tid on this object is satisfied now.
    virtual bool IsSignaledFor(uint32_t tid) const { return false; }
    // Takes the object for thread tid once its wait is satisfied (an auto-reset event resets, a
    // semaphore counts down, a mutex gets an owner). Returns true when a mutex was abandoned.
    virtual bool Acquire(uint32_t tid) { return false; }
    // A thread begins or ends waiting on the object (an event's pulse releases current waiters).
    virtual void AddWaiter(uint32_t tid) {}
    virtual void RemoveWaiter(uint32_t tid) {}
};

// Enters an object in the table and returns its new handle.
HANDLE InsertHandle(std::shared_ptr<KernelObject> object);
// The object behind a handle (the pseudo handles of the current thread and process included), or
// null with ERROR_INVALID_HANDLE set.
std::shared_ptr<KernelObject> LookupHandle(HANDLE handle);
// Like LookupHandle, for one type only.
template <class T>
std::shared_ptr<T> LookupHandleAs(HANDLE handle, ObjectType type)
{
    std::shared_ptr<KernelObject> object = LookupHandle(handle);
    if (object && object->Type() != type)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}
// Removes a handle of the given type from the table; false (with ERROR_INVALID_HANDLE) when there
// is none.
bool RemoveHandle(HANDLE handle, ObjectType type);

// The objects behind the current thread's and process's pseudo handles (Kernel threads/process).
std::shared_ptr<KernelObject> CurrentThreadObject();
std::shared_ptr<KernelObject> CurrentProcessObject();

// Abandons the mutexes the calling thread still owns (it is ending).
void AbandonMutexesOfCurrentThread();

// Maps an errno value to the platform's error code.
DWORD ErrorFromErrno(int err);

} // namespace plat
