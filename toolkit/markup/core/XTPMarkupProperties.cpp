#include "toolkit/markup/core/XTPMarkupProperties.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"

#include <algorithm>

CXTPMarkupProperties::CXTPMarkupProperties(CXTPMarkupObject* pOwner)
    : m_nCount(CXTPMarkupDependencyProperty::GetPropertyCount()), m_pOwner(pOwner)
{
}

CXTPMarkupProperties::~CXTPMarkupProperties()
{
    // Taken out first: a value's release never finds a store half emptied.
    const Entries arrValues = std::move(m_arrValues);
    for (const auto& [nIndex, pValue] : arrValues)
    {
        Detach(pValue);
        pValue->Release();
    }
}

void CXTPMarkupProperties::Detach(CXTPMarkupObject* pValue) const
{
    // Shared values (Booleans, small enumerations...) sit in many stores; only the owner it names
    // lets go of it.
    if (m_pOwner && pValue->GetLogicalParent() == m_pOwner)
        pValue->SetLogicalParent(nullptr);
}

CXTPMarkupProperties::Entries::iterator CXTPMarkupProperties::LowerBound(int nIndex)
{
    return std::lower_bound(m_arrValues.begin(), m_arrValues.end(), nIndex,
                            [](const Entry& entry, int n) { return entry.first < n; });
}

CXTPMarkupObject* CXTPMarkupProperties::Get(CXTPMarkupDependencyProperty* pProperty) const
{
    const int nIndex = pProperty ? pProperty->GetIndex() : -1;
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    for (const auto& [nEntry, pValue] : m_arrValues)
    {
        if (nEntry >= nIndex)
            return nEntry == nIndex ? pValue : nullptr;
    }
    return nullptr;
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
    for (const auto& [nIndex, pValue] : Entries(pOther->m_arrValues))
    {
        if (nIndex >= m_nCount)
            break;
        pValue->AddRef();
        Store(nIndex, pValue);
    }
}

void CXTPMarkupProperties::Store(int nIndex, CXTPMarkupObject* pValue)
{
    auto it = LowerBound(nIndex);
    if (it != m_arrValues.end() && it->first == nIndex)
    {
        // The old value goes first, as it leaves the entry.
        CXTPMarkupObject* pOld = it->second;
        m_arrValues.erase(it);
        Detach(pOld);
        pOld->Release();
        it = LowerBound(nIndex);
    }
    if (!pValue)
        return;
    if (m_arrValues.capacity() == 0)
    {
        // Most elements get a few values: one block for them, not a new one at each of the first.
        m_arrValues.reserve(kFirstCapacity);
        it = m_arrValues.begin();
    }
    m_arrValues.insert(it, {nIndex, pValue});
    if (m_pOwner)
        pValue->SetLogicalParent(m_pOwner);
}
