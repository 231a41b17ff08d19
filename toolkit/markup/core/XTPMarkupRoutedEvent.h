// Routed events: dependency properties that name an event (direct, or bubbling up the logical
// parents), their argument records, and the handler table of elements and contexts.
#pragma once

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"

#include <unordered_map>
#include <vector>

class CXTPMarkupDelegate;
class CXTPMarkupInputElement;

class CXTPMarkupRoutedEvent : public CXTPMarkupDependencyProperty
{
public:
    enum RoutingStrategy
    {
        routingDirect = 0,
        routingBubble = CXTPMarkupPropertyMetadata::flagInherited,
    };

    // An event of string type, registered under (name, owner type), with the routing in its metadata.
    static CXTPMarkupRoutedEvent* RegisterRoutedEvent(LPCWSTR lpszName, RoutingStrategy routingStrategy,
                                                      CXTPMarkupType* pOwnerType);

    BOOL IsEvent() const override;
    BOOL IsBubbling() const { return (GetFlags() & routingBubble) != 0; }

    // The same event under another owner type (the map holds another reference).
    CXTPMarkupRoutedEvent* AddOwner(CXTPMarkupType* pOwnerType)
    {
        return static_cast<CXTPMarkupRoutedEvent*>(CXTPMarkupDependencyProperty::AddOwner(pOwnerType));
    }
};

class CXTPMarkupRoutedEventArgs
{
public:
    CXTPMarkupRoutedEventArgs(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupInputElement* pSource)
        : m_pEvent(pEvent), m_pSource(pSource)
    {
    }
    virtual ~CXTPMarkupRoutedEventArgs() = default;

    CXTPMarkupRoutedEvent* GetEvent() const { return m_pEvent; }
    CXTPMarkupInputElement* GetSource() const { return m_pSource; }
    BOOL IsHandled() const { return m_bHandled; }
    void SetHandled() { m_bHandled = TRUE; }

    CXTPMarkupRoutedEvent* m_pEvent;
    CXTPMarkupInputElement* m_pSource;
    BOOL m_bHandled = FALSE;
};

class CXTPMarkupMouseEventArgs : public CXTPMarkupRoutedEventArgs
{
public:
    using CXTPMarkupRoutedEventArgs::CXTPMarkupRoutedEventArgs;

    // The point in the element's own coordinates: the root's point less the visual offsets of the
    // element and of every visual among its logical ancestors (defined with the visuals, in
    // elements/XTPMarkupVisual.cpp).
    CPoint GetPosition(CXTPMarkupInputElement* pElement) const;

    HWND m_hWnd = NULL;
    CPoint m_point; // in the root's coordinates
};

class CXTPMarkupMouseWheelEventArgs : public CXTPMarkupMouseEventArgs
{
public:
    using CXTPMarkupMouseEventArgs::CXTPMarkupMouseEventArgs;

    int m_nDelta = 0;
};

class CXTPMarkupQueryCursorEventArgs : public CXTPMarkupMouseEventArgs
{
public:
    using CXTPMarkupMouseEventArgs::CXTPMarkupMouseEventArgs;

    HCURSOR m_hCursor = NULL;
};

// Delegates by event, in the order they were added; the table holds a reference on each.
class CXTPMarkupEventHandlerMap
{
public:
    CXTPMarkupEventHandlerMap() = default;
    ~CXTPMarkupEventHandlerMap();
    CXTPMarkupEventHandlerMap(const CXTPMarkupEventHandlerMap&) = delete;
    CXTPMarkupEventHandlerMap& operator=(const CXTPMarkupEventHandlerMap&) = delete;

    // Adds a reference to pDelegate.
    void Add(CXTPMarkupRoutedEvent* pEvent, CXTPMarkupDelegate* pDelegate);
    BOOL HasHandlers(CXTPMarkupRoutedEvent* pEvent) const;
    // Calls the event's handlers in order with pSender; a handler may add handlers meanwhile.
    void Raise(CXTPMarkupObject* pSender, CXTPMarkupRoutedEventArgs* pArgs);

private:
    std::unordered_map<CXTPMarkupRoutedEvent*, std::vector<CXTPMarkupDelegate*>> m_map;
};
