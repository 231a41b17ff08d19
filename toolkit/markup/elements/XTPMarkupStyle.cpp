/*
 * Implements styles: setters that pair a property with a value, triggers that pair a condition
 * with setters, and the style that gathers both. Setters read from mark-up may name their property
 * by text; ResolveSetter replaces the name with the property object and converts the value before
 * the setter is stored. Seal then merges the values of the base styles and the style's own setters
 * into one table, which GetStyleValue reads. A style is sealed once, so setters have to be added
 * before that.
 */
#include "toolkit/markup/elements/XTPMarkupStyle.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupProperties.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/elements/XTPMarkupResourceDictionary.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <string>
#include <vector>

CXTPMarkupDependencyProperty* CXTPMarkupSetter::m_pPropertyProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupSetter::m_pValueProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Setter", CXTPMarkupSetter, CXTPMarkupObject, &CXTPMarkupSetter::RegisterMarkupClass)

void CXTPMarkupSetter::RegisterMarkupClass()
{
    m_pPropertyProperty =
        CXTPMarkupDependencyProperty::Register(L"Property", CXTPMarkupObject::GetMarkupType(), GetMarkupType());
    m_pValueProperty =
        CXTPMarkupDependencyProperty::Register(L"Value", CXTPMarkupObject::GetMarkupType(), GetMarkupType());
}

CXTPMarkupSetter::CXTPMarkupSetter() = default;

CXTPMarkupSetter::CXTPMarkupSetter(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    XTPMarkupInitialize();
    // SetValue takes over a reference, so one is added for the property, which the caller keeps.
    // pValue gets none: the caller's reference passes to the setter.
    if (pProperty)
        pProperty->AddRef();
    SetValue(m_pPropertyProperty, pProperty);
    SetValue(m_pValueProperty, pValue);
}

CXTPMarkupDependencyProperty* CXTPMarkupSetter::GetSetterProperty() const
{
    // The cast gives null while Property still holds a name as text, that is, until ResolveSetter
    // has replaced it.
    return MarkupDynamicCast<CXTPMarkupDependencyProperty>(GetValue(m_pPropertyProperty));
}

CXTPMarkupObject* CXTPMarkupSetter::GetSetterValue() const
{
    return GetValue(m_pValueProperty);
}

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupSetterColection, CXTPMarkupCollection, nullptr)

CXTPMarkupSetterColection::CXTPMarkupSetterColection() : CXTPMarkupCollection(CXTPMarkupSetter::GetMarkupType()) {}

CXTPMarkupDependencyProperty* CXTPMarkupTrigger::m_pPropertyProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTrigger::m_pValueProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupTrigger::m_pSettersProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Trigger", CXTPMarkupTrigger, CXTPMarkupObject, &CXTPMarkupTrigger::RegisterMarkupClass)

void CXTPMarkupTrigger::RegisterMarkupClass()
{
    // The setter's property pointers are null until its class is registered, and the next two
    // lines call AddOwner through them.
    CXTPMarkupSetter::GetMarkupType()->Register();
    m_pPropertyProperty = CXTPMarkupSetter::m_pPropertyProperty->AddOwner(GetMarkupType());
    m_pValueProperty = CXTPMarkupSetter::m_pValueProperty->AddOwner(GetMarkupType());
    m_pSettersProperty =
        CXTPMarkupDependencyProperty::Register(L"Setters", CXTPMarkupSetterColection::GetMarkupType(), GetMarkupType());
}

CXTPMarkupTrigger::CXTPMarkupTrigger() = default;

CXTPMarkupTrigger::CXTPMarkupTrigger(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    XTPMarkupInitialize();
    // The same ownership as in the setter's constructor: the property is shared, the value is
    // taken over.
    if (pProperty)
        pProperty->AddRef();
    SetValue(m_pPropertyProperty, pProperty);
    SetValue(m_pValueProperty, pValue);
}

CXTPMarkupDependencyProperty* CXTPMarkupTrigger::GetTriggerProperty() const
{
    return MarkupDynamicCast<CXTPMarkupDependencyProperty>(GetValue(m_pPropertyProperty));
}

CXTPMarkupObject* CXTPMarkupTrigger::GetTriggerValue() const
{
    return GetValue(m_pValueProperty);
}

CXTPMarkupSetterColection* CXTPMarkupTrigger::GetSetters() const
{
    return MarkupDynamicCast<CXTPMarkupSetterColection>(GetValue(m_pSettersProperty));
}

void CXTPMarkupTrigger::AddSetter(CXTPMarkupSetter* pSetter)
{
    // The collection is made with the first setter, so GetSetters returns null for a trigger that
    // has none. Once stored, the trigger owns the collection and the local pointer is only
    // borrowed.
    CXTPMarkupSetterColection* pSetters = GetSetters();
    if (!pSetters)
    {
        pSetters = new CXTPMarkupSetterColection();
        SetValue(m_pSettersProperty, pSetters);
    }
    pSetters->Add(pSetter);
}

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupTriggerCollection, CXTPMarkupCollection, nullptr)

CXTPMarkupTriggerCollection::CXTPMarkupTriggerCollection() : CXTPMarkupCollection(CXTPMarkupTrigger::GetMarkupType()) {}

CXTPMarkupDependencyProperty* CXTPMarkupStyle::m_pResourcesProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupStyle::m_pTargetTypeProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupStyle::m_pBasedOnProperty = nullptr;
CXTPMarkupDependencyProperty* CXTPMarkupStyle::m_pTriggersProperty = nullptr;

IMPLEMENT_MARKUPCLASS(L"Style", CXTPMarkupStyle, CXTPMarkupObject, &CXTPMarkupStyle::RegisterMarkupClass)

void CXTPMarkupStyle::RegisterMarkupClass()
{
    m_pResourcesProperty = CXTPMarkupDependencyProperty::Register(
        L"Resources", CXTPMarkupResourceDictionary::GetMarkupType(), GetMarkupType());
    m_pTargetTypeProperty =
        CXTPMarkupDependencyProperty::Register(L"TargetType", CXTPMarkupType::GetMarkupType(), GetMarkupType());
    m_pBasedOnProperty =
        CXTPMarkupDependencyProperty::Register(L"BasedOn", CXTPMarkupStyle::GetMarkupType(), GetMarkupType());
    m_pTriggersProperty = CXTPMarkupDependencyProperty::Register(
        L"Triggers", CXTPMarkupTriggerCollection::GetMarkupType(), GetMarkupType());
}

CXTPMarkupStyle::CXTPMarkupStyle() : m_pSetters(new CXTPMarkupSetterColection())
{
    // The setters are a plain member and not a property value, so their link to the style is made
    // by hand.
    m_pSetters->SetLogicalParent(this);
}

CXTPMarkupStyle::~CXTPMarkupStyle()
{
    // A chain of base styles that only this style still holds goes one by one: released in turn,
    // each would release the next from its own destructor, as deep as the chain is long. (At the
    // end of the process, a type's style may outlive the properties: nothing is read then.)
    CXTPMarkupStyle* pBase = CXTPMarkupType::IsRegistryReleasing() ? nullptr : GetBasedOn();
    if (pBase)
    {
        // The reference must be added before the property is cleared, since the property may hold
        // the last one and the base would be destroyed at once.
        pBase->AddRef();
        SetValue(m_pBasedOnProperty, nullptr);
    }
    while (pBase)
    {
        CXTPMarkupStyle* pNext = nullptr;
        // A count of 1 means that only this loop still holds the style, so the Release below
        // destroys it. Its own base is detached first, so its destructor finds nothing to walk.
        // With A based on B and B on C, destroying A detaches C from B, releases B, then releases
        // C. If another style also holds B, its count is 2: B keeps its base and the loop ends.
        if (pBase->m_nRefCount == 1)
        {
            pNext = pBase->GetBasedOn();
            if (pNext)
            {
                pNext->AddRef();
                pBase->SetValue(m_pBasedOnProperty, nullptr);
            }
        }
        pBase->Release();
        pBase = pNext;
    }
    m_pSetters->Release();
    if (m_pValues)
        m_pValues->Release();
}

CXTPMarkupStyle* CXTPMarkupStyle::GetBasedOn() const
{
    return MarkupDynamicCast<CXTPMarkupStyle>(GetValue(m_pBasedOnProperty));
}

CXTPMarkupTriggerCollection* CXTPMarkupStyle::GetTriggers() const
{
    return MarkupDynamicCast<CXTPMarkupTriggerCollection>(GetValue(m_pTriggersProperty));
}

void CXTPMarkupStyle::AddSetter(CXTPMarkupSetter* pSetter)
{
    m_pSetters->Add(pSetter);
}

void CXTPMarkupStyle::AddTrigger(CXTPMarkupTrigger* pTrigger)
{
    // As with a trigger's setters, the collection is made on first use, and GetTriggers returns
    // null before that.
    CXTPMarkupTriggerCollection* pTriggers = GetTriggers();
    if (!pTriggers)
    {
        pTriggers = new CXTPMarkupTriggerCollection();
        SetValue(m_pTriggersProperty, pTriggers);
    }
    pTriggers->Add(pTrigger);
}

void CXTPMarkupStyle::SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    CXTPMarkupSetter* pSetter = MarkupDynamicCast<CXTPMarkupSetter>(pContent);
    // Anything that is not a setter is left to the base class, which also receives the reference.
    if (!pSetter)
    {
        CXTPMarkupObject::SetContentObject(pBuilder, pContent);
        return;
    }
    // Resolving comes before adding, so a setter that fails never enters m_pSetters. Until
    // AddSetter the reference belongs to this method, which must release it when an exception
    // passes through.
    try
    {
        ResolveSetter(pBuilder, pSetter);
    }
    catch (...)
    {
        pSetter->Release();
        throw;
    }
    AddSetter(pSetter);
}

void CXTPMarkupStyle::SetPropertyObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupDependencyProperty* pProperty,
                                        CXTPMarkupObject* pValue)
{
    // Triggers arrive as a whole collection, so the condition of each one and all its setters are
    // resolved here, before the base class stores the value. A failure releases the collection and
    // leaves the Triggers property as it was.
    if (pProperty == m_pTriggersProperty)
    {
        if (CXTPMarkupTriggerCollection* pTriggers = MarkupDynamicCast<CXTPMarkupTriggerCollection>(pValue))
        {
            try
            {
                for (int i = 0; i < pTriggers->GetCount(); ++i)
                {
                    CXTPMarkupTrigger* pTrigger = pTriggers->GetItem(i);
                    ResolveSetter(pBuilder, pTrigger);
                    CXTPMarkupSetterColection* pSetters = pTrigger->GetSetters();
                    // A trigger without setters gives a null collection, which the loop condition
                    // skips.
                    for (int j = 0; pSetters && j < pSetters->GetCount(); ++j)
                        ResolveSetter(pBuilder, pSetters->GetItem(j));
                }
            }
            catch (...)
            {
                pValue->Release();
                throw;
            }
        }
    }
    CXTPMarkupObject::SetPropertyObject(pBuilder, pProperty, pValue);
}

void CXTPMarkupStyle::ResolveSetter(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pSetter)
{
    // A trigger's Property and Value are the setter's own two properties.
    CXTPMarkupObject* pPropertyValue = pSetter->GetValue(CXTPMarkupSetter::m_pPropertyProperty);
    // A property that is already an object, as the setter constructor stores it, needs no lookup;
    // only its value is checked below.
    CXTPMarkupDependencyProperty* pProperty = MarkupDynamicCast<CXTPMarkupDependencyProperty>(pPropertyValue);
    if (!pProperty)
    {
        CXTPMarkupString* pName = MarkupDynamicCast<CXTPMarkupString>(pPropertyValue);
        if (!pName)
            CXTPMarkupBuilder::ThrowBuilderException(L"Must specify both Property and Value for Setter.");
        const std::wstring strName(pName->GetBuffer(), pName->GetLength());
        // The target type is read at this moment, so a TargetType set on the style later has no
        // influence on names resolved now.
        CXTPMarkupType* pTargetType = MarkupDynamicCast<CXTPMarkupType>(GetValue(m_pTargetTypeProperty));
        pProperty = CXTPMarkupBuilder::ResolvePropertyName(pTargetType, strName.c_str());
        if (!pProperty)
            CXTPMarkupBuilder::ThrowBuilderException(L"Cannot find the Style Property '%ls'", {strName.c_str()});
        // The resolved property is borrowed, while SetValue takes over a reference. Storing it
        // replaces the text, so resolving the same setter again skips the lookup.
        pProperty->AddRef();
        pSetter->SetValue(CXTPMarkupSetter::m_pPropertyProperty, pProperty);
    }

    CXTPMarkupObject* pValue = pSetter->GetValue(CXTPMarkupSetter::m_pValueProperty);
    if (!pValue)
        CXTPMarkupBuilder::ThrowBuilderException(L"Must specify both Property and Value for Setter.");
    // Only a value of another type is converted: for an integer property a text goes through
    // ConvertValue, while an integer is kept as it is. Without a builder the value stays
    // unconverted.
    if (pBuilder && !pValue->IsKindOf(pProperty->GetPropertyType()))
        pSetter->SetValue(CXTPMarkupSetter::m_pValueProperty, pBuilder->ConvertValue(pProperty, pValue));
}

void CXTPMarkupStyle::Seal()
{
    // The chain of base styles is sealed from its far end, in a loop: a long chain must not recurse.
    // Each is marked first, so a style that is (through others) based on itself ends the climb.
    std::vector<CXTPMarkupStyle*> arrChain;
    // The climb also ends at a base that was sealed earlier, because its table has been filled
    // already. If A is based on B and B on A, both are marked and the second visit to A stops the
    // loop.
    for (CXTPMarkupStyle* pStyle = this; pStyle && !pStyle->m_bSealed; pStyle = pStyle->GetBasedOn())
    {
        pStyle->m_bSealed = TRUE;
        arrChain.push_back(pStyle);
    }
    // For A based on B based on C the list is A, B, C and is walked backwards, so C fills its
    // table first and each style finds its base's values ready to copy.
    for (auto it = arrChain.rbegin(); it != arrChain.rend(); ++it)
        (*it)->SealValues();
}

void CXTPMarkupStyle::SealValues()
{
    if (!m_pValues)
        m_pValues = new CXTPMarkupProperties(nullptr);
    // From here on a climb through logical parents that reaches the style ends at it.
    SetLogicalParent(nullptr);

    // The base's values go in before the style's own, so that the own setters have the last word.
    // If the base sets P to 1 and Q to 2, and this style sets Q to 3, the table ends with P as 1
    // and Q as 3. In a circular chain the base may have no table yet, hence the inner test.
    if (CXTPMarkupStyle* pBasedOn = GetBasedOn())
    {
        if (pBasedOn->m_pValues)
            m_pValues->Copy(pBasedOn->m_pValues);
    }
    for (int i = 0; i < m_pSetters->GetCount(); ++i)
    {
        CXTPMarkupSetter* pSetter = m_pSetters->GetItem(i);
        CXTPMarkupDependencyProperty* pProperty = pSetter->GetSetterProperty();
        CXTPMarkupObject* pValue = pSetter->GetSetterValue();
        // A setter whose property is still unresolved text, or that has no value, adds nothing to
        // the table.
        if (!pProperty || !pValue)
            continue;
        // The setter keeps its own reference to the value, so the table is given one of its own.
        pValue->AddRef();
        m_pValues->Set(pProperty, pValue);
    }
}

CXTPMarkupObject* CXTPMarkupStyle::GetStyleValue(CXTPMarkupDependencyProperty* pProperty) const
{
    // Before sealing there is no table and the answer is null. Afterwards the table already
    // includes the inherited values, so the base styles need not be searched.
    return m_pValues ? m_pValues->Get(pProperty) : nullptr;
}
