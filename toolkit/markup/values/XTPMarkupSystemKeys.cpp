/*
 * Compares the keys for system colours and system brushes by kind and index.
 */
#include "toolkit/markup/values/XTPMarkupSystemKeys.h"

#include "toolkit/markup/core/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupColorKey, CXTPMarkupObject, nullptr)
IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupBrushKey, CXTPMarkupObject, nullptr)

BOOL CXTPMarkupColorKey::IsEqual(const CXTPMarkupObject* pObject) const
{
    return IsSameType(pObject) && static_cast<const CXTPMarkupColorKey*>(pObject)->m_nIndex == m_nIndex;
}

BOOL CXTPMarkupBrushKey::IsEqual(const CXTPMarkupObject* pObject) const
{
    // A brush key and a colour key of one index hash alike; the type check tells them apart.
    return IsSameType(pObject) && static_cast<const CXTPMarkupBrushKey*>(pObject)->m_nIndex == m_nIndex;
}
