/*
 * Defines the type records of two control classes, the second without a tag.
 */
#include "toolkit/markup/XTPMarkupControl.h"

#include "toolkit/markup/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(L"Control", CXTPMarkupControl, CXTPMarkupFrameworkElement, nullptr)

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupContentControl, CXTPMarkupControl, nullptr)
