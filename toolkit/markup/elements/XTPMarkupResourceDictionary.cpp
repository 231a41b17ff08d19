/*
 * Stores keyed objects and finds them again, first within one dictionary and then along a chain of
 * logical parents. The entries sit in a vector, and a multimap from key hash to vector index
 * speeds up Lookup; Add is the one place that extends both, which keeps them in step. Mark-up
 * content comes in through SetContentObject, which derives the key and then calls Add.
 * FindResource climbs the parents and asks FindOwnResource at each step.
 */
#include "toolkit/markup/elements/XTPMarkupResourceDictionary.h"

#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/elements/XTPMarkupInputElement.h"
#include "toolkit/markup/elements/XTPMarkupStyle.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupResourceDictionary, CXTPMarkupObject, nullptr)

std::atomic<long> CXTPMarkupResourceDictionary::s_nFilled{0};

CXTPMarkupResourceDictionary::CXTPMarkupResourceDictionary() = default;

CXTPMarkupResourceDictionary::~CXTPMarkupResourceDictionary()
{
    // An empty dictionary was never counted in s_nFilled, so only one with entries takes itself
    // off the count.
    if (!m_arrEntries.empty())
        s_nFilled.fetch_sub(1, std::memory_order_relaxed);
    for (auto& entry : m_arrEntries)
    {
        entry.first->Release();
        entry.second->Release();
    }
}

BOOL CXTPMarkupResourceDictionary::Add(CXTPMarkupObject* pKey, CXTPMarkupObject* pItem)
{
    // A refused item is still released, because the caller has given up its reference in either
    // case.
    if (!pKey || !pItem || Lookup(pKey))
    {
        if (pItem)
            pItem->Release();
        return FALSE;
    }
    pKey->AddRef();
    // The size is read before the entry is appended, so it is the index the entry is about to get:
    // with two entries stored, the new one is filed as 2. Swapping these two lines would make each
    // index one too high.
    m_mapIndexes.emplace(pKey->GetHashKey(), (int)m_arrEntries.size());
    m_arrEntries.emplace_back(pKey, pItem);
    // Only the step from no entry to one counts the dictionary; later entries leave the count
    // alone.
    if (m_arrEntries.size() == 1)
        s_nFilled.fetch_add(1, std::memory_order_relaxed);
    return TRUE;
}

CXTPMarkupObject* CXTPMarkupResourceDictionary::Lookup(const CXTPMarkupObject* pKey) const
{
    if (!pKey)
        return nullptr;
    auto range = m_mapIndexes.equal_range(pKey->GetHashKey());
    // Different keys can share a hash, so each candidate is compared with IsEqual before its value
    // is returned.
    for (auto it = range.first; it != range.second; ++it)
    {
        const auto& entry = m_arrEntries[it->second];
        if (pKey->IsEqual(entry.first))
            return entry.second;
    }
    return nullptr;
}

void CXTPMarkupResourceDictionary::SetContentObject(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pItem)
{
    if (!pItem)
        return;
    CXTPMarkupObject* pKey = GetResourceKey(pItem);
    if (!pKey)
    {
        pItem->Release();
        CXTPMarkupBuilder::ThrowBuilderException(
            L"Objects added to Dictionary must have Key attribute or some other type of associated Key");
    }
    // Add would refuse a duplicate too, but only with FALSE; testing here turns it into a builder
    // error.
    if (Lookup(pKey))
    {
        pItem->Release();
        CXTPMarkupBuilder::ThrowBuilderException(L"Dictionary key is already used. Key attributes must be unique.");
    }
    Add(pKey, pItem);
}

CXTPMarkupObject* CXTPMarkupResourceDictionary::GetResourceKey(CXTPMarkupObject* pObject)
{
    if (!pObject)
        return nullptr;
    // An explicit key comes first, so a style that has both a key and a target type is filed under
    // the key alone.
    if (CXTPMarkupObject* pKey = pObject->GetValue(m_pKeyProperty))
        return pKey;
    if (CXTPMarkupStyle* pStyle = MarkupDynamicCast<CXTPMarkupStyle>(pObject))
        return pStyle->GetValue(CXTPMarkupStyle::m_pTargetTypeProperty);
    return nullptr;
}

CXTPMarkupObject* CXTPMarkupResourceDictionary::FindOwnResource(CXTPMarkupObject* pObject, const CXTPMarkupObject* pKey)
{
    if (!pObject)
        return nullptr;
    if (CXTPMarkupResourceDictionary* pDictionary = MarkupDynamicCast<CXTPMarkupResourceDictionary>(pObject))
        return pDictionary->Lookup(pKey);
    // The static property pointers read below start as null and are set when their classes
    // register, so initialization has to come first.
    XTPMarkupInitialize();
    auto* pResources =
        MarkupDynamicCast<CXTPMarkupResourceDictionary>(pObject->GetValue(CXTPMarkupStyle::m_pResourcesProperty));
    if (CXTPMarkupObject* pValue = pResources ? pResources->Lookup(pKey) : nullptr)
        return pValue;
    // An element's style lends it the style's resources; a style has no Style of its own.
    if (!MarkupDynamicCast<CXTPMarkupInputElement>(pObject))
        return nullptr;
    CXTPMarkupStyle* pStyle =
        MarkupDynamicCast<CXTPMarkupStyle>(pObject->GetValue(CXTPMarkupInputElement::m_pStyleProperty));
    // This recursion goes one level deep: a style is not an input element, so the inner call
    // returns at the test above.
    return pStyle ? FindOwnResource(pStyle, pKey) : nullptr;
}

CXTPMarkupObject* CXTPMarkupResourceDictionary::FindResource(CXTPMarkupObject* pObject, const CXTPMarkupObject* pKey)
{
    if (CXTPMarkupResourceDictionary* pDictionary = MarkupDynamicCast<CXTPMarkupResourceDictionary>(pObject))
        return pDictionary->Lookup(pKey);
    // A loop, not a recursion: a chain of any depth climbs in constant stack.
    for (; pObject; pObject = pObject->GetLogicalParent())
    {
        if (CXTPMarkupObject* pValue = FindOwnResource(pObject, pKey))
            return pValue;
        // The style's own resources have been tried by now; stopping here keeps the climb from
        // reaching the place where the style was declared.
        if (MarkupDynamicCast<CXTPMarkupStyle>(pObject))
            break;
    }
    return nullptr;
}
