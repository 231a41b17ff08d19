/*
 * Gathers the value of one property from successive content objects and owns it until DetachValue
 * hands it on or the destructor releases it.
 */
#include "toolkit/markup/parser/XTPMarkupObjectProperty.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupString.h"

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupObjectProperty, CXTPMarkupObject, nullptr)

CXTPMarkupObjectProperty::CXTPMarkupObjectProperty(CXTPMarkupDependencyProperty* pProperty) : m_pProperty(pProperty) {}

CXTPMarkupObjectProperty::~CXTPMarkupObjectProperty()
{
    if (m_pValue)
        m_pValue->Release();
    // Still set only when an exception from the content cut SetContentObject short.
    if (m_pTemporary)
        m_pTemporary->Release();
}

CXTPMarkupObject* CXTPMarkupObjectProperty::DetachValue()
{
    CXTPMarkupObject* pValue = m_pValue;
    // Otherwise the destructor would release what the caller now owns.
    m_pValue = nullptr;
    return pValue;
}

void CXTPMarkupObjectProperty::SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    if (!pContent)
        return;
    CXTPMarkupType* pValueType = m_pProperty ? m_pProperty->GetPropertyType() : nullptr;
    // A second object of the property's type replaces the value, while a second string that is not
    // of that type goes into the value.
    if ((pValueType && pContent->IsKindOf(pValueType)) || (!m_pValue && MarkupDynamicCast<CXTPMarkupString>(pContent)))
    {
        if (m_pValue)
            m_pValue->Release();
        // The caller's reference is taken over; none is added.
        m_pValue = pContent;
        return;
    }
    if (m_pValue)
    {
        m_pValue->SetContentObject(pBuilder, pContent);
        return;
    }
    CXTPMarkupContext* pContext = pBuilder ? pBuilder->GetMarkupContext() : nullptr;
    // With neither context nor type this is null, and the error below names an empty type.
    m_pTemporary = pContext ? pContext->CreateObject(pValueType) : (pValueType ? pValueType->CreateObject() : nullptr);
    if (!m_pTemporary)
    {
        // An abstract value type makes no object to take the content.
        pContent->Release();
        CXTPMarkupBuilder::ThrowBuilderException(L"Cannot add content to an object of type '%ls'",
                                                 {pValueType ? pValueType->GetClassName() : L""});
    }
    // Held as the temporary meanwhile, so a content that fails leaves nothing behind.
    m_pTemporary->SetContentObject(pBuilder, pContent);
    m_pValue = m_pTemporary;
    // Both members own what they point to, so leaving this set would release the object twice.
    m_pTemporary = nullptr;
}
