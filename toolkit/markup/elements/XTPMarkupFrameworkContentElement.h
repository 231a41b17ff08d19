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

    // SetValue on an element being made (in its constructor, or made by its type's creator and not yet
    // handed out), whose class adds nothing to OnPropertyChanged. With no parent, style, type style,
    // trigger or change callback of the property, nobody hears of the change but the element's own
    // descendants, so the value is only stored and they are told of an inherited one; in every other
    // case this is SetValue.
    void SetValueOfNewElement(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    // The framework element's Tag, added to this type.
    static CXTPMarkupDependencyProperty* m_pTagProperty;

private:
    static void RegisterMarkupClass();
};
