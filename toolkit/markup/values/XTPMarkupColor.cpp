/*
 * Turns colour text into a COLORREF and boxes it for mark-up. String values and an element's
 * string content both go through ConvertFromString, which reads the '#' forms itself and hands
 * other text to the table of names. A box compares and hashes by its colour value alone.
 */
#include "toolkit/markup/values/XTPMarkupColor.h"

#include "toolkit/markup/values/XTPMarkupNamedColors.h"
#include "toolkit/markup/core/XTPMarkupString.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <cwchar>
#include <string>

IMPLEMENT_MARKUPCLASS(L"Color", CXTPMarkupColor, CXTPMarkupObject, nullptr)

namespace
{

int HexDigit(WCHAR ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

BOOL CXTPMarkupColor::ConvertFromString(LPCWSTR lpszValue, COLORREF& clr)
{
    if (!lpszValue)
        return FALSE;
    if (lpszValue[0] != '#')
        return MarkupLookupNamedColor(lpszValue, clr);

    // "#RRGGBB" or "#AARRGGBB"; the alpha is read and dropped. Every pair must be two hex digits.
    const size_t nLength = std::wcslen(lpszValue);
    // The lengths count the '#', so nBytes below is 3 or 4 and fits the array.
    if (nLength != 7 && nLength != 9)
        return FALSE;
    BYTE bytes[4];
    const size_t nBytes = (nLength - 1) / 2;
    for (size_t i = 0; i < nBytes; ++i)
    {
        const int nHigh = HexDigit(lpszValue[1 + 2 * i]), nLow = HexDigit(lpszValue[2 + 2 * i]);
        // Bailing out here comes before clr is written, so a bad later pair leaves no half-read
        // colour.
        if (nHigh < 0 || nLow < 0)
            return FALSE;
        bytes[i] = (BYTE)(nHigh * 16 + nLow);
    }
    // The last three bytes are the colour: "#80FF0000" gives 128, 255, 0, 0, pRgb points at the
    // 255 and clr becomes RGB(255, 0, 0).
    const BYTE* pRgb = bytes + (nBytes - 3);
    clr = RGB(pRgb[0], pRgb[1], pRgb[2]);
    return TRUE;
}

CXTPMarkupObject* CXTPMarkupColor::ConvertFrom(CXTPMarkupObject* pObject) const
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pObject);
    COLORREF clr;
    if (!pString || !ConvertFromString(*pString, clr))
        return nullptr;
    return new CXTPMarkupColor(clr);
}

void CXTPMarkupColor::SetContentObject(CXTPMarkupBuilder* pBuilder, CXTPMarkupObject* pContent)
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pContent);
    COLORREF clr;
    if (pString && ConvertFromString(*pString, clr))
    {
        m_clr = clr;
        // Accepted text is used up here; on the other path pContent goes to the base with its
        // reference still held.
        pContent->Release();
        return;
    }
    // Text that is no colour, or other content: the base's messages say so.
    CXTPMarkupObject::SetContentObject(pBuilder, pContent);
}

UINT CXTPMarkupColor::GetHashKey() const
{
    return (UINT)m_clr;
}

BOOL CXTPMarkupColor::IsEqual(const CXTPMarkupObject* pObject) const
{
    return IsSameType(pObject) && static_cast<const CXTPMarkupColor*>(pObject)->m_clr == m_clr;
}
