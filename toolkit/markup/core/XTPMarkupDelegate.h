// Handlers of routed events: reference-counted objects that the elements' and the context's handler
// tables hold, and that mark-up names through the context's delegate map.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupRoutedEventArgs;

class CXTPMarkupDelegate : public CXTPMarkupObject
{
public:
    // pSender is the element whose handler this is.
    virtual void Execute(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs) = 0;
};

// A member function of a host object, which must outlive the delegate.
template <class T>
class CXTPMarkupClassDelegate : public CXTPMarkupDelegate
{
public:
    typedef void (T::*PFNHANDLER)(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs);

    CXTPMarkupClassDelegate(T* pObject, PFNHANDLER pfnHandler) : m_pObject(pObject), m_pfnHandler(pfnHandler) {}

    void Execute(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs) override
    {
        (m_pObject->*m_pfnHandler)(pSender, pArgs);
    }

private:
    T* m_pObject;
    PFNHANDLER m_pfnHandler;
};

// A new delegate (count 1) calling pfnHandler on pObject.
template <class T>
CXTPMarkupDelegate* CreateMarkupClassDelegate(T* pObject, typename CXTPMarkupClassDelegate<T>::PFNHANDLER pfnHandler)
{
    return new CXTPMarkupClassDelegate<T>(pObject, pfnHandler);
}
