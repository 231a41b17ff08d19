/*
 * Creates the bubbling Click event while the class is being registered; until then the shared
 * event pointer is null, so registration has to come before its use.
 */
#include "toolkit/markup/elements/XTPMarkupButtonBase.h"

#include "toolkit/markup/core/XTPMarkupRoutedEvent.h"
#include "toolkit/markup/core/XTPMarkupType.h"

CXTPMarkupRoutedEvent* CXTPMarkupButtonBase::m_pClickEvent = nullptr;

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupButtonBase, CXTPMarkupContentControl,
                      &CXTPMarkupButtonBase::RegisterMarkupClass)

void CXTPMarkupButtonBase::RegisterMarkupClass()
{
    m_pClickEvent =
        CXTPMarkupRoutedEvent::RegisterRoutedEvent(L"Click", CXTPMarkupRoutedEvent::routingBubble, GetMarkupType());
}
