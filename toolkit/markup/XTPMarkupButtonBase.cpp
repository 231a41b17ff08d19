/*
 * Sets up the bubbling routed event Click for button elements; its static pointer stays null until
 * the class registration function has run and stored the registered event.
 */
#include "toolkit/markup/XTPMarkupButtonBase.h"

#include "toolkit/markup/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/XTPMarkupType.h"

CXTPMarkupRoutedEvent* CXTPMarkupButtonBase::m_pClickEvent = nullptr;

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupButtonBase, CXTPMarkupContentControl,
                      &CXTPMarkupButtonBase::RegisterMarkupClass)

void CXTPMarkupButtonBase::RegisterMarkupClass()
{
    m_pClickEvent =
        CXTPMarkupRoutedEvent::RegisterRoutedEvent(L"Click", CXTPMarkupRoutedEvent::routingBubble, GetMarkupType());
}
