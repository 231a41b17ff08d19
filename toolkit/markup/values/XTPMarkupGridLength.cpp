/*
 * Reads a grid length from a string object as a number plus a unit, and hashes and compares
 * lengths by both. The two fixed words are tried first, then a number with an optional star.
 */
#include "toolkit/markup/values/XTPMarkupGridLength.h"

#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <cstring>
#include <cwctype>
#include <string>

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupGridLength, CXTPMarkupObject, nullptr)

CXTPMarkupObject* CXTPMarkupGridLength::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    // Empty text has to stop here, since back() below needs at least one character.
    if (!pString || pString->GetLength() == 0)
        return nullptr;
    const std::wstring strText(pString->GetBuffer(), pString->GetLength());
    if (strText.size() == 4 && std::towlower(strText[0]) == 'a' && std::towlower(strText[1]) == 'u' &&
        std::towlower(strText[2]) == 't' && std::towlower(strText[3]) == 'o')
        return new CXTPMarkupGridLength(1.0, unitTypeAuto);
    // A lone star means one share; cutting its star off below would leave no number to read.
    if (strText == L"*")
        return new CXTPMarkupGridLength(1.0, unitTypeStar);

    // "2.5*" becomes the number "2.5" with the star unit, while "25" stays whole and means pixels.
    const BOOL bStar = strText.back() == '*';
    const std::wstring strNumber = bStar ? strText.substr(0, strText.size() - 1) : strText;
    LPCWSTR lpszNumber = strNumber.c_str();
    double dValue = 0;
    if (!CXTPMarkupBuilder::ReadNumber(lpszNumber, dValue, 0, TRUE))
        return nullptr;
    return new CXTPMarkupGridLength(dValue, bStar ? unitTypeStar : unitTypePixel);
}

UINT CXTPMarkupGridLength::GetHashKey() const
{
    // Equal lengths hash alike: 0.0 and -0.0 compare equal.
    const double dValue = m_dValue == 0 ? 0.0 : m_dValue;
    unsigned long long nBits;
    std::memcpy(&nBits, &dValue, sizeof nBits);
    // Adding the unit gives equal numbers with different units different hashes, such as 1 pixel
    // and "1*".
    return (UINT)(nBits ^ (nBits >> 32)) * 3 + (UINT)m_nUnitType;
}

BOOL CXTPMarkupGridLength::IsEqual(const CXTPMarkupObject* pObject) const
{
    if (!IsSameType(pObject))
        return FALSE;
    const CXTPMarkupGridLength* pOther = static_cast<const CXTPMarkupGridLength*>(pObject);
    return pOther->m_dValue == m_dValue && pOther->m_nUnitType == m_nUnitType;
}
