// The base of content inside a text block (runs, spans, line breaks, links): input elements that
// are not laid out themselves, and pass the invalidations their properties call for to the nearest
// framework element above them.
#pragma once

#include "toolkit/markup/elements/XTPMarkupInputElement.h"

class CXTPMarkupFrameworkElement;

class CXTPMarkupFrameworkContentElement : public CXTPMarkupInputElement
{
    DECLARE_MARKUPCLASS(CXTPMarkupFrameworkContentElement)

public:
    // The nearest framework element among the logical ancestors, or null.
    CXTPMarkupFrameworkElement* GetParent() const;
    // The bounds of that element.
    CRect GetParentBounds() const;

    void OnPropertyChanged(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pOldValue,
                           CXTPMarkupObject* pNewValue) override;

    // The framework element's Tag, added to this type.
    static CXTPMarkupDependencyProperty* m_pTagProperty;

private:
    static void RegisterMarkupClass();
};
