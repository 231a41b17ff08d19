// Controls: a framework element with padding, background and foreground, and the content control
// that hosts one child. Their type records stand here so the button base can build on them; their
// layout and properties come with the panels and borders they take from.
#pragma once

#include "toolkit/markup/elements/XTPMarkupFrameworkElement.h"

class CXTPMarkupControl : public CXTPMarkupFrameworkElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupControl)
};

class CXTPMarkupContentControl : public CXTPMarkupControl
{
    DECLARE_MARKUPCLASS(CXTPMarkupContentControl)
};
