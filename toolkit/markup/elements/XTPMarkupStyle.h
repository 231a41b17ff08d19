// Styles: setters of property values for elements of a type, based on other styles, with triggers
// whose setters apply while a property has a given value. A style is sealed into one value store
// before elements read it.
#pragma once

#include "toolkit/markup/core/XTPMarkupCollection.h"
#include "toolkit/markup/core/XTPMarkupObject.h"

class CXTPMarkupSetter : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupSetter)

public:
    CXTPMarkupSetter();
    // Takes over pValue; a reference to the registered pProperty is added.
    CXTPMarkupSetter(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    // The property once it is resolved (mark-up gives its name first), else null.
    CXTPMarkupDependencyProperty* GetSetterProperty() const;
    CXTPMarkupObject* GetSetterValue() const;

    // Property: a CXTPMarkupDependencyProperty, or while the text is read the string naming one.
    static CXTPMarkupDependencyProperty* m_pPropertyProperty;
    static CXTPMarkupDependencyProperty* m_pValueProperty;

private:
    static void RegisterMarkupClass();
};

// The class name is spelled so.
class CXTPMarkupSetterColection : public CXTPMarkupCollection
{
    DECLARE_MARKUPCLASS(CXTPMarkupSetterColection)

public:
    CXTPMarkupSetterColection();

    CXTPMarkupSetter* GetItem(int nIndex) const
    {
        return static_cast<CXTPMarkupSetter*>(CXTPMarkupCollection::GetItem(nIndex));
    }
};

class CXTPMarkupTrigger : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupTrigger)

public:
    CXTPMarkupTrigger();
    // Takes over pValue; a reference to the registered pProperty is added.
    CXTPMarkupTrigger(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    CXTPMarkupDependencyProperty* GetTriggerProperty() const;
    CXTPMarkupObject* GetTriggerValue() const;
    // Null until the trigger has setters.
    CXTPMarkupSetterColection* GetSetters() const;
    // Takes over pSetter.
    void AddSetter(CXTPMarkupSetter* pSetter);

    // The setter's Property and Value, added to the trigger's type.
    static CXTPMarkupDependencyProperty* m_pPropertyProperty;
    static CXTPMarkupDependencyProperty* m_pValueProperty;
    static CXTPMarkupDependencyProperty* m_pSettersProperty;

private:
    static void RegisterMarkupClass();
};

class CXTPMarkupTriggerCollection : public CXTPMarkupCollection
{
    DECLARE_MARKUPCLASS(CXTPMarkupTriggerCollection)

public:
    CXTPMarkupTriggerCollection();

    CXTPMarkupTrigger* GetItem(int nIndex) const
    {
        return static_cast<CXTPMarkupTrigger*>(CXTPMarkupCollection::GetItem(nIndex));
    }
};

class CXTPMarkupStyle : public CXTPMarkupObject
{
    DECLARE_MARKUPCLASS(CXTPMarkupStyle)

public:
    CXTPMarkupStyle();

protected:
    ~CXTPMarkupStyle() override;

public:
    CXTPMarkupSetterColection* GetSetters() const { return m_pSetters; }
    CXTPMarkupStyle* GetBasedOn() const;
    // Null until the style has triggers.
    CXTPMarkupTriggerCollection* GetTriggers() const;
    // Each takes over what it is given.
    void AddSetter(CXTPMarkupSetter* pSetter);
    void AddTrigger(CXTPMarkupTrigger* pTrigger);

    // Once: the BasedOn style's values, then each setter in order, into one store; later changes
    // to the setters are not seen. A sealed style has no logical parent.
    void Seal();
    BOOL IsSealed() const { return m_bSealed; }
    // The sealed value of the property (borrowed), or null.
    CXTPMarkupObject* GetStyleValue(CXTPMarkupDependencyProperty* pProperty) const;

    // Setters are the content, each checked by ResolveSetter; anything else is refused with the
    // base's messages.
    void SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent) override;
    // A Triggers value has each trigger, then each setter of its Setters, checked as a setter before
    // it is stored.
    void SetPropertyObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                           CXTPMarkupObject* pValue) override;
    // Checks a setter or a trigger (they share Property and Value) as the builder reads it: the
    // property named by a string is found on the TargetType ("Owner.Name" on its owner) and replaces
    // the string, and a value of another type is converted to the property's. Throws "Must specify
    // both Property and Value for Setter." or "Cannot find the Style Property '%ls'".
    void ResolveSetter(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pSetter);
    BOOL HasContentObject() const override { return m_pSetters->GetCount() > 0; }
    int GetLogicalChildrenCount() const override { return 1; }
    CXTPMarkupObject* GetLogicalChild(int nIndex) const override { return nIndex == 0 ? m_pSetters : nullptr; }

    // A dictionary of resources that elements using the style find too (added to the input
    // elements' type).
    static CXTPMarkupDependencyProperty* m_pResourcesProperty;
    static CXTPMarkupDependencyProperty* m_pTargetTypeProperty;
    static CXTPMarkupDependencyProperty* m_pBasedOnProperty;
    static CXTPMarkupDependencyProperty* m_pTriggersProperty;

private:
    static void RegisterMarkupClass();
    // This style's own step of Seal, once its base style is sealed.
    void SealValues();

    CXTPMarkupSetterColection* m_pSetters;
    BOOL m_bSealed = FALSE;
    CXTPMarkupProperties* m_pValues = nullptr;
};
