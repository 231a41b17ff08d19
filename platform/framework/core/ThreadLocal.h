// Framework state that lives per process or per thread, and the framework's exit-handler list.
//
// CProcessLocal<T> creates its T on first use and registers its destruction as a framework exit
// handler. CThreadLocal<T> gives each thread its own T, destroyed when that thread ends. T derives
// from CNoTrackObject.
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
            // The handler keeps the state alive, so it may run after this object is gone.
            plat::AtFrameworkExit([pState = m_pState] { pState->Release(); });
        }
        return m_pState->pObject;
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

        void Release()
        {
            TYPE* pOld;
            {
                std::lock_guard<std::mutex> lock(mutex);
                pOld = pObject;
                pObject = nullptr;
            }
            delete pOld;
        }
    };
    std::shared_ptr<State> m_pState = std::make_shared<State>();
};

template <class TYPE>
class CThreadLocal
{
public:
    CThreadLocal() : m_nSlot(plat::AllocThreadLocalSlot()) {}
    CThreadLocal(const CThreadLocal&) = delete;
    CThreadLocal& operator=(const CThreadLocal&) = delete;

    TYPE* GetData()
    {
        TYPE* pObject = GetDataNA();
        if (!pObject)
        {
            pObject = new TYPE;
            plat::SetThreadLocalSlot(m_nSlot, pObject);
        }
        return pObject;
    }
    // Null until GetData created this thread's object.
    TYPE* GetDataNA() { return static_cast<TYPE*>(plat::GetThreadLocalSlot(m_nSlot)); }
    operator TYPE*() { return GetData(); }
    TYPE* operator->() { return GetData(); }

private:
    size_t m_nSlot;
};

#define THREAD_LOCAL(class_name, ident_name) CThreadLocal<class_name> ident_name;
#define EXTERN_THREAD_LOCAL(class_name, ident_name) extern CThreadLocal<class_name> ident_name;
#define PROCESS_LOCAL(class_name, ident_name) CProcessLocal<class_name> ident_name;
#define EXTERN_PROCESS_LOCAL(class_name, ident_name) extern CProcessLocal<class_name> ident_name;
