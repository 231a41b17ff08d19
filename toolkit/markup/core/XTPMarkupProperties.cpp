#include "toolkit/markup/core/XTPMarkupProperties.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"

#include <algorithm>
#include <cstring>
#include <vector>

CXTPMarkupProperties::CXTPMarkupProperties(CXTPMarkupObject* pOwner)
    : m_nCount(CXTPMarkupDependencyProperty::GetPropertyCount()), m_pOwner(pOwner)
{
}

CXTPMarkupProperties::~CXTPMarkupProperties()
{
    // Taken out first: a value's release never finds a store half emptied (inline entries are copied
    // out, since a store made again by a release would write over them).
    Entry arrInline[kInlineEntries];
    Entry* pEntries = m_pEntries;
    const int nEntries = m_nEntries, nCapacity = m_nCapacity;
    if (pEntries == m_arrInline)
        pEntries = std::copy(m_arrInline, m_arrInline + nEntries, arrInline) - nEntries;
    m_pEntries = m_arrInline;
    m_nEntries = 0;
    m_nCapacity = kInlineEntries;
    for (int i = 0; i < nEntries; ++i)
    {
        Detach(pEntries[i].second);
        pEntries[i].second->Release();
    }
    if (pEntries != arrInline)
        CXTPMarkupBlockPool::Delete(pEntries, sizeof(Entry) * (size_t)nCapacity);
}

void CXTPMarkupProperties::Detach(CXTPMarkupObject* pValue) const
{
    // Shared values (Booleans, small enumerations...) sit in many stores; only the owner it names
    // lets go of it.
    if (m_pOwner && pValue->GetLogicalParent() == m_pOwner)
        pValue->SetLogicalParent(nullptr);
}

int CXTPMarkupProperties::LowerBound(int nIndex) const
{
    return int(std::lower_bound(m_pEntries, m_pEntries + m_nEntries, nIndex,
                                [](const Entry& entry, int n) { return entry.first < n; }) -
               m_pEntries);
}

CXTPMarkupObject* CXTPMarkupProperties::Get(CXTPMarkupDependencyProperty* pProperty) const
{
    const int nIndex = pProperty ? pProperty->GetIndex() : -1;
    if (nIndex < 0 || nIndex >= m_nCount)
        return nullptr;
    for (int i = 0; i < m_nEntries; ++i)
    {
        if (m_pEntries[i].first >= nIndex)
            return m_pEntries[i].first == nIndex ? m_pEntries[i].second : nullptr;
    }
    return nullptr;
}

void CXTPMarkupProperties::Set(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    SetAt(pProperty ? pProperty->GetIndex() : -1, pValue);
}

void CXTPMarkupProperties::SetAt(int nIndex, CXTPMarkupObject* pValue)
{
    if (nIndex >= 0 && nIndex < m_nCount)
        Store(nIndex, pValue);
    else if (pValue)
        pValue->Release();
}

void CXTPMarkupProperties::Copy(const CXTPMarkupProperties* pOther)
{
    // A copy of the other's entries: storing here may release what the other holds.
    const std::vector<Entry> arrOther(pOther->m_pEntries, pOther->m_pEntries + pOther->m_nEntries);
    for (const auto& [nIndex, pValue] : arrOther)
    {
        if (nIndex >= m_nCount)
            break;
        pValue->AddRef();
        Store(nIndex, pValue);
    }
}

void CXTPMarkupProperties::Grow()
{
    const int nCapacity = m_nCapacity * 2;
    Entry* pEntries = static_cast<Entry*>(CXTPMarkupBlockPool::New(sizeof(Entry) * (size_t)nCapacity));
    std::copy(m_pEntries, m_pEntries + m_nEntries, pEntries);
    if (m_pEntries != m_arrInline)
        CXTPMarkupBlockPool::Delete(m_pEntries, sizeof(Entry) * (size_t)m_nCapacity);
    m_pEntries = pEntries;
    m_nCapacity = nCapacity;
}

void CXTPMarkupProperties::Store(int nIndex, CXTPMarkupObject* pValue)
{
    int nAt = LowerBound(nIndex);
    if (nAt < m_nEntries && m_pEntries[nAt].first == nIndex)
    {
        // The old value goes first, as it leaves the entry.
        CXTPMarkupObject* pOld = m_pEntries[nAt].second;
        std::copy(m_pEntries + nAt + 1, m_pEntries + m_nEntries, m_pEntries + nAt);
        --m_nEntries;
        Detach(pOld);
        pOld->Release();
        nAt = LowerBound(nIndex);
    }
    if (!pValue)
        return;
    if (m_nEntries == m_nCapacity)
    {
        try
        {
            Grow();
        }
        catch (...)
        {
            // The value was handed over.
            pValue->Release();
            throw;
        }
    }
    std::copy_backward(m_pEntries + nAt, m_pEntries + m_nEntries, m_pEntries + m_nEntries + 1);
    m_pEntries[nAt] = {nIndex, pValue};
    ++m_nEntries;
    if (m_pOwner)
        pValue->SetLogicalParent(m_pOwner);
}
