/*
 * Boxes a double, reads one from a string object, and hashes and compares boxes by value.
 */
#include "toolkit/markup/values/XTPMarkupDouble.h"

#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <cstring>

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupDouble, CXTPMarkupObject, nullptr)

CXTPMarkupObject* CXTPMarkupDouble::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    if (!pString)
        return nullptr;
    LPCWSTR lpszValue = *pString;
    double dValue = 0;
    if (!CXTPMarkupBuilder::ReadNumber(lpszValue, dValue, 0, TRUE))
        return nullptr;
    return new CXTPMarkupDouble(dValue);
}

UINT CXTPMarkupDouble::GetHashKey() const
{
    // Equal numbers hash alike: 0.0 and -0.0 compare equal.
    const double dValue = m_dValue == 0 ? 0.0 : m_dValue;
    unsigned long long nBits;
    std::memcpy(&nBits, &dValue, sizeof nBits);
    // Folds the upper half of the bits into the lower, because many simple numbers differ just in
    // the upper one: 1.0 is 0x3FF0000000000000 and hashes to 0x3FF00000, where the lower half
    // alone would give 0.
    return (UINT)(nBits ^ (nBits >> 32));
}

BOOL CXTPMarkupDouble::IsEqual(const CXTPMarkupObject* pObject) const
{
    return IsSameType(pObject) && static_cast<const CXTPMarkupDouble*>(pObject)->m_dValue == m_dValue;
}
