#include "toolkit/markup/core/XTPMarkupProperties.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"

CXTPMarkupProperties::CXTPMarkupProperties(CXTPMarkupObject* pOwner)
    : m_nCount(CXTPMarkupDependencyProperty::GetPropertyCount()), m_pOwner(pOwner)
{
    m_pValues = new CXTPMarkupObject*[m_nCount]();
}

CXTPMarkupProperties::~CXTPMarkupProperties()
{
    for (int i = 0; i < m_nCount; ++i)
    {
        if (m_pValues[i])
        {
            Detach(m_pValues[i]);
            m_pValues[i]->Release();
        }
    }
    delete[] m_pValues;
}

void CXTPMarkupProperties::Detach(CXTPMarkupObject* pValue) const
{
    // Shared values (Booleans, small enumerations...) sit in many stores; only the owner it names
    // lets go of it.
    if (m_pOwner && pValue->GetLogicalParent() == m_pOwner)
        pValue->SetLogicalParent(nullptr);
}

CXTPMarkupObject* CXTPMarkupProperties::Get(CXTPMarkupDependencyProperty* pProperty) const
{
    const int nIndex = pProperty ? pProperty->GetIndex() : -1;
    return nIndex >= 0 && nIndex < m_nCount ? m_pValues[nIndex] : nullptr;
}

void CXTPMarkupProperties::Set(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    const int nIndex = pProperty ? pProperty->GetIndex() : -1;
    if (nIndex >= 0 && nIndex < m_nCount)
        Store(nIndex, pValue);
    else if (pValue)
        pValue->Release();
}

void CXTPMarkupProperties::Copy(const CXTPMarkupProperties* pOther)
{
    const int nCount = pOther->m_nCount < m_nCount ? pOther->m_nCount : m_nCount;
    for (int i = 0; i < nCount; ++i)
    {
        if (CXTPMarkupObject* pValue = pOther->m_pValues[i])
        {
            pValue->AddRef();
            Store(i, pValue);
        }
    }
}

void CXTPMarkupProperties::Store(int nIndex, CXTPMarkupObject* pValue)
{
    if (CXTPMarkupObject* pOld = m_pValues[nIndex])
    {
        Detach(pOld);
        pOld->Release();
    }
    m_pValues[nIndex] = pValue;
    if (pValue && m_pOwner)
        pValue->SetLogicalParent(m_pOwner);
}
