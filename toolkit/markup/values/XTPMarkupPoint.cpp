#include "toolkit/markup/values/XTPMarkupPoint.h"

#include "toolkit/markup/parser/XTPMarkupBuilder.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"

IMPLEMENT_MARKUPCLASS(nullptr, CXTPMarkupPoint, CXTPMarkupObject, nullptr)

CXTPMarkupObject* CXTPMarkupPoint::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    if (!pString)
        return nullptr;
    LPCWSTR lpszValue = *pString;
    double dX = 0, dY = 0;
    if (!CXTPMarkupBuilder::ReadNumber(lpszValue, dX, ','))
        return nullptr;
    // The reader takes a comma when there is one; two numbers with only spaces between are no point.
    LPCWSTR p = lpszValue;
    while (p > (LPCWSTR)*pString && p[-1] == ' ')
        --p;
    if (p == (LPCWSTR)*pString || p[-1] != ',')
        return nullptr;
    if (!CXTPMarkupBuilder::ReadNumber(lpszValue, dY, 0, TRUE))
        return nullptr;
    return new CXTPMarkupPoint(dX, dY);
}
