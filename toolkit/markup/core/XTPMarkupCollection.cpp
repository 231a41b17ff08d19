/*
 * Holds an ordered list of items of one element type and owns a reference to each. Beside the
 * items it keeps the indices of those that have something to style, and both lists must change
 * together. Items enter through Add, directly or from the markup builder by SetContentObject, and
 * leave through ReleaseItem, which also undoes the logical parent link.
 */
#include "toolkit/markup/core/XTPMarkupCollection.h"

#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <algorithm>

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupCollection, CXTPMarkupObject, nullptr)

namespace
{

const size_t kReleasePrefetch = 4;

} // namespace

// Without an element type the base object type is used, so any markup object is accepted.
CXTPMarkupCollection::CXTPMarkupCollection(CXTPMarkupType* pElementType)
    : m_pElementType(pElementType ? pElementType : CXTPMarkupObject::GetMarkupType())
{
}

CXTPMarkupCollection::~CXTPMarkupCollection()
{
    RemoveAll();
}

// Takes over the caller's reference in every case: an item of the wrong type is released and
// silently dropped.
void CXTPMarkupCollection::Add(CXTPMarkupObject* pItem)
{
    if (!pItem)
        return;
    if (!pItem->IsKindOf(m_pElementType))
    {
        pItem->Release();
        return;
    }
    if (m_bLogicalParent)
        pItem->SetLogicalParent(this);
    try
    {
        // GetCount is the index the item is about to get. If the second push fails, the handler
        // finds that index last and takes it off; if the first fails, there is none to take.
        if (!pItem->HasNothingToStyle())
            m_arrToStyle.push_back(GetCount());
        m_arrItems.push_back(pItem);
    }
    catch (...)
    {
        // The item was handed over.
        if (!m_arrToStyle.empty() && m_arrToStyle.back() == GetCount())
            m_arrToStyle.pop_back();
        ReleaseItem(pItem);
        throw;
    }
    OnItemAdded(pItem, GetCount() - 1);
}

void CXTPMarkupCollection::Remove(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    CXTPMarkupObject* pItem = m_arrItems[nIndex];
    m_arrItems.erase(m_arrItems.begin() + nIndex);
    // The later items move down one place.
    m_arrToStyle.erase(std::remove(m_arrToStyle.begin(), m_arrToStyle.end(), nIndex), m_arrToStyle.end());
    // Removing 3 from {1, 3, 4} gives {1, 4}, then {1, 3}. Lowering first would turn 4 into 3 and
    // lose it.
    for (int& nToStyle : m_arrToStyle)
    {
        if (nToStyle > nIndex)
            --nToStyle;
    }
    // Released last, when both lists are consistent again, as this may destroy the item.
    ReleaseItem(pItem);
}

void CXTPMarkupCollection::RemoveAll()
{
    // Emptied first, so an item's destruction never finds itself still listed.
    const auto arrItems = std::move(m_arrItems);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly.
    m_arrItems.clear();
    m_arrToStyle.clear();
    // Items a few places ahead are fetched while one is released: a large tree is mostly out of
    // the caches by the time it goes.
    const size_t nItems = arrItems.size();
    for (size_t i = 0; i < nItems; ++i)
    {
        if (i + kReleasePrefetch < nItems)
            __builtin_prefetch(arrItems[i + kReleasePrefetch]);
        ReleaseItem(arrItems[i]);
    }
}

void CXTPMarkupCollection::ReleaseItem(CXTPMarkupObject* pItem)
{
    // An item still referenced elsewhere must not keep pointing at this collection; one since
    // given another parent is left alone.
    if (m_bLogicalParent && pItem->GetLogicalParent() == this)
        pItem->SetLogicalParent(nullptr);
    pItem->Release();
}

void CXTPMarkupCollection::SetContentObject(CXTPMarkupBuilder* /*pBuilder*/, CXTPMarkupObject* pContent)
{
    if (!pContent)
        return;
    if (!pContent->IsKindOf(m_pElementType))
    {
        // Read before the release, which may destroy the content. Unlike Add, a wrong type throws
        // here.
        CXTPMarkupType* pContentType = pContent->GetType();
        pContent->Release();
        CXTPMarkupBuilder::ThrowBuilderException(
            L"'%ls' object cannot be added to '%ls'. Object cannot be converted to type '%ls'",
            {pContentType->GetClassName(), GetType()->GetClassName(), m_pElementType->GetClassName()});
    }
    Add(pContent);
}

void CXTPMarkupCollection::OnItemAdded(CXTPMarkupObject* /*pItem*/, int /*nIndex*/) {}
