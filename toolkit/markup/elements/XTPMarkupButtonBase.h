// The base of the buttons: so far its type record and its Click event, which hyperlinks share.
#pragma once

#include "toolkit/markup/elements/XTPMarkupControl.h"

class CXTPMarkupRoutedEvent;

class CXTPMarkupButtonBase : public CXTPMarkupContentControl
{
    DECLARE_MARKUPCLASS(CXTPMarkupButtonBase)

public:
    // Bubbling.
    static CXTPMarkupRoutedEvent* m_pClickEvent;

private:
    static void RegisterMarkupClass();
};
