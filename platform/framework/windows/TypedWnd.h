// The object of a control window as a given framework class: the window's permanent object when it
// is one of that class, else a wrapper of that class kept for the thread (it owns nothing), as
// members such as CListCtrl::GetHeaderCtrl hand out.
#pragma once
#include "platform/framework/windows/Wnd.h"
#include "platform/win/UserServices.h"

#include <map>
#include <memory>

namespace plat
{

template <class T>
T* TypedFromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    if (auto* pWnd = dynamic_cast<T*>(CWnd::FromHandlePermanent(hWnd)))
        return pWnd;
    // The thread's windows go before its wrappers: their procedures may still ask for one.
    struct Temporaries
    {
        std::map<HWND, std::unique_ptr<T>> map;
        ~Temporaries() { DestroyThreadWindows(); }
    };
    thread_local Temporaries temporary;
    std::unique_ptr<T>& pTemp = temporary.map[hWnd];
    if (!pTemp)
        pTemp = std::make_unique<T>();
    pTemp->m_hWnd = hWnd;
    return pTemp.get();
}

} // namespace plat
