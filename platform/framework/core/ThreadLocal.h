// Framework state that lives per process or per thread, and the framework's exit-handler list.
//
// CProcessLocal<T> creates its T on first use and registers its destruction as a framework exit
// handler. A program that wants the destruction at a fixed place in the exit order arms the handler
// before first use (ArmExitHandler); first use then registers no second one. CThreadLocal<T> gives
// each thread its own T, destroyed when that thread ends (the calling thread's, when the CThreadLocal
// itself ends first). T derives from CNoTrackObject.
//
// The main thread ends only after static destruction has begun, when the platform's own state may
// be gone, so a thread-local object whose destructor still calls the platform (a hook to remove) is
// released inside the exit sequence instead: CThreadLocal::ArmExitHandler registers a handler that
// destroys the object of the thread running the exit handlers. Once that handler has run, making
// the object again arms it again, so the same drain destroys the new one too. What uses a
// CThreadLocal later still, once the thread's objects are gone (a static's destructor at exit), gets
// an object made anew, kept until the process ends.
//
// Exit handlers run in the reverse order of their registration (what was set up last is torn down
// first), when the application ends or when a test calls plat::RunFrameworkExitHandlers(); after
// that the list is empty and process-local state is created anew on next use.
#pragma once
#include "platform/kernel/WinTypes.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

class CNoTrackObject;

namespace plat
{

void AtFrameworkExit(std::function<void()> fn);
void RunFrameworkExitHandlers();

// The calling thread's slots of all CThreadLocal objects; slot numbers are handed out per object.
size_t AllocThreadLocalSlot();
CNoTrackObject* GetThreadLocalSlot(size_t nSlot);
void SetThreadLocalSlot(size_t nSlot, CNoTrackObject* pObject);
// Destroys the calling thread's object in the slot; nothing when it has none.
void ReleaseThreadLocalSlot(size_t nSlot);

} // namespace plat

// Framework-internal objects that are not counted as the program's own allocations.
class CNoTrackObject
{
public:
    virtual ~CNoTrackObject() = default;
};

template <class TYPE>
class CProcessLocal
{
public:
    CProcessLocal() = default;
    CProcessLocal(const CProcessLocal&) = delete;
    CProcessLocal& operator=(const CProcessLocal&) = delete;
    ~CProcessLocal() { m_pState->Release(); }

    TYPE* GetData()
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        if (!m_pState->pObject)
        {
            m_pState->pObject = new TYPE;
            ArmLocked();
        }
        return m_pState->pObject;
    }
    // Registers the exit handler now, without making the object; nothing when one is registered and
    // has not run yet.
    void ArmExitHandler()
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        ArmLocked();
    }
    // Null until GetData created the object.
    TYPE* GetDataNA()
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        return m_pState->pObject;
    }
    operator TYPE*() { return GetData(); }
    TYPE* operator->() { return GetData(); }

private:
    struct State
    {
        std::mutex mutex;
        TYPE* pObject = nullptr;
        bool bArmed = false; // an exit handler is registered and has not run

        void Release()
        {
            TYPE* pOld;
            {
                std::lock_guard<std::mutex> lock(mutex);
                pOld = pObject;
                pObject = nullptr;
                bArmed = false;
            }
            delete pOld;
        }
    };

    void ArmLocked()
    {
        if (m_pState->bArmed)
            return;
        m_pState->bArmed = true;
        // The handler keeps the state alive, so it may run after this object is gone.
        plat::AtFrameworkExit([pState = m_pState] { pState->Release(); });
    }
    std::shared_ptr<State> m_pState = std::make_shared<State>();
};

template <class TYPE>
class CThreadLocal
{
public:
    CThreadLocal() : m_nSlot(plat::AllocThreadLocalSlot()) {}
    CThreadLocal(const CThreadLocal&) = delete;
    CThreadLocal& operator=(const CThreadLocal&) = delete;
    // The calling thread's object goes with it (other threads' objects go when their threads end).
    ~CThreadLocal() { plat::ReleaseThreadLocalSlot(m_nSlot); }

    TYPE* GetData()
    {
        TYPE* pObject = GetDataNA();
        if (!pObject)
        {
            pObject = new TYPE;
            plat::SetThreadLocalSlot(m_nSlot, pObject);
            std::lock_guard<std::mutex> lock(m_pState->mutex);
            if (m_pState->bReleasedAtExit)
                ArmLocked();
        }
        return pObject;
    }
    // Null until GetData created this thread's object.
    TYPE* GetDataNA() { return static_cast<TYPE*>(plat::GetThreadLocalSlot(m_nSlot)); }
    operator TYPE*() { return GetData(); }
    TYPE* operator->() { return GetData(); }

    // Destroys the calling thread's object now (nothing when it has none); GetData makes a new one.
    // While the destructor runs, GetDataNA answers null.
    void ReleaseData() { plat::SetThreadLocalSlot(m_nSlot, nullptr); }

    // Registers a framework exit handler that releases the object of the thread running the exit
    // handlers; nothing when one is registered and has not run yet.
    void ArmExitHandler()
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        m_pState->bReleasedAtExit = true;
        ArmLocked();
    }

private:
    struct State
    {
        std::mutex mutex;
        bool bArmed = false;          // an exit handler is registered and has not run
        bool bReleasedAtExit = false; // the program asked for the release at exit
    };

    void ArmLocked()
    {
        if (m_pState->bArmed)
            return;
        m_pState->bArmed = true;
        // The handler keeps the state alive, so it may run after this object is gone.
        plat::AtFrameworkExit(
            [pState = m_pState, nSlot = m_nSlot]
            {
                {
                    std::lock_guard<std::mutex> lock(pState->mutex);
                    pState->bArmed = false;
                }
                plat::SetThreadLocalSlot(nSlot, nullptr);
            });
    }

    size_t m_nSlot;
    std::shared_ptr<State> m_pState = std::make_shared<State>();
};

#define THREAD_LOCAL(class_name, ident_name) CThreadLocal<class_name> ident_name;
#define EXTERN_THREAD_LOCAL(class_name, ident_name) extern CThreadLocal<class_name> ident_name;
#define PROCESS_LOCAL(class_name, ident_name) CProcessLocal<class_name> ident_name;
#define EXTERN_PROCESS_LOCAL(class_name, ident_name) extern CProcessLocal<class_name> ident_name;
