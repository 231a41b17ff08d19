/*
 * Defines the type records that chain content control to control to framework element.
 */
#include "toolkit/markup/elements/XTPMarkupControl.h"

#include "toolkit/markup/core/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(L"Control", CXTPMarkupControl, CXTPMarkupFrameworkElement, nullptr)

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupContentControl, CXTPMarkupControl, nullptr)
