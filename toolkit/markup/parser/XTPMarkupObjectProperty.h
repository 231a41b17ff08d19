// The holder of a property element ("<TextBlock.Background>...</TextBlock.Background>") while the
// builder reads it: it collects the value from the content between its tags, which the builder then
// gives to the element as the property's value.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupObjectProperty : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupObjectProperty)

public:
    explicit CXTPMarkupObjectProperty(CXTPMarkupDependencyProperty* pProperty = nullptr);

protected:
    ~CXTPMarkupObjectProperty() override;

public:
    // Content of the property's type, or a string (converted when it is assigned), becomes the
    // value; further content goes to the value (items of a collection); else a new object of the
    // property's type takes the content and becomes the value.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    BOOL HasContentObject() const override { return m_pValue != nullptr; }

    CXTPMarkupDependencyProperty* GetProperty() const { return m_pProperty; }
    // The value collected so far (borrowed), or null.
    CXTPMarkupObject* GetCollectedValue() const { return m_pValue; }
    // Hands the value over to the caller (null when none was given).
    CXTPMarkupObject* DetachValue();

private:
    CXTPMarkupObject* m_pValue = nullptr;     // owned
    CXTPMarkupObject* m_pTemporary = nullptr; // owned while it takes its content
    CXTPMarkupDependencyProperty* m_pProperty;
};
