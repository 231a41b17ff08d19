/*
 * Registers events as dependency properties and runs the delegates attached to them. The handler
 * map takes a reference on a delegate in Add and gives it back in its destructor, while the events
 * are bare keys that it neither references nor releases. Raise finds the list by the event named
 * in the arguments.
 */
#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"

#include "toolkit/markup/core/XTPMarkupDelegate.h"
#include "toolkit/markup/core/XTPMarkupString.h"

CXTPMarkupRoutedEvent* CXTPMarkupRoutedEvent::RegisterRoutedEvent(LPCWSTR lpszName, RoutingStrategy routingStrategy,
                                                                  CXTPMarkupType* pOwnerType)
{
    // routingBubble has the value of flagInherited, so the strategy serves unchanged as the
    // metadata flags, where IsBubbling finds it again.
    return static_cast<CXTPMarkupRoutedEvent*>(
        RegisterCommon(new CXTPMarkupRoutedEvent(), lpszName, CXTPMarkupString::GetMarkupType(), pOwnerType,
                       new CXTPMarkupPropertyMetadata(nullptr, (DWORD)routingStrategy), FALSE));
}

BOOL CXTPMarkupRoutedEvent::IsEvent() const
{
    return TRUE;
}

CXTPMarkupEventHandlerMap::~CXTPMarkupEventHandlerMap()
{
    for (auto& [pEvent, arrDelegates] : m_map)
    {
        for (CXTPMarkupDelegate* pDelegate : arrDelegates)
            pDelegate->Release();
    }
}

void CXTPMarkupEventHandlerMap::Add(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate)
{
    pDelegate->AddRef();
    m_map[pEvent].push_back(pDelegate);
}

BOOL CXTPMarkupEventHandlerMap::HasHandlers(CXTPMarkupRoutedEvent* pEvent) const
{
    auto it = m_map.find(pEvent);
    return it != m_map.end() && !it->second.empty();
}

void CXTPMarkupEventHandlerMap::Raise(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs)
{
    auto it = m_map.find(pArgs->GetEvent());
    if (it == m_map.end())
        return;
    // By index, each handler held while it runs: a handler may add others to the list (the list
    // itself stays where it is when the map grows).
    std::vector<CXTPMarkupDelegate*>& arrDelegates = it->second;
    // The size is read anew each turn: if the first of two handlers adds a third, that one runs in
    // this same raise. SetHandled does not end the loop.
    for (size_t i = 0; i < arrDelegates.size(); ++i)
    {
        CXTPMarkupDelegate* pDelegate = arrDelegates[i];
        pDelegate->AddRef();
        pDelegate->Execute(pSender, pArgs);
        pDelegate->Release();
    }
}
