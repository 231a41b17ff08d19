/*
 * Boxes an int, reads one from the start of a string object's text, and hashes and compares boxes
 * by value.
 */
#include "toolkit/markup/values/XTPMarkupInt.h"

#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupInt, CXTPMarkupObject, nullptr)

CXTPMarkupObject* CXTPMarkupInt::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    if (!pString)
        return nullptr;
    LPCWSTR lpszValue = *pString;
    int nValue = 0;
    // A failed read has two meanings, told apart by this flag: "abc" still yields a box holding 0,
    // while "99999999999" yields null.
    BOOL bOverflow = FALSE;
    // Text without a leading number is 0; a number too large for 32 bits is no value at all.
    if (!CXTPMarkupBuilder::ReadInteger(lpszValue, 10, nValue, &bOverflow) && bOverflow)
        return nullptr;
    return new CXTPMarkupInt(nValue);
}

UINT CXTPMarkupInt::GetHashKey() const
{
    // Negative values wrap, so -1 hashes to 0xFFFFFFFF.
    return (UINT)m_nValue;
}

BOOL CXTPMarkupInt::IsEqual(const CXTPMarkupObject* pObject) const
{
    return IsSameType(pObject) && static_cast<const CXTPMarkupInt*>(pObject)->m_nValue == m_nValue;
}
