#include "toolkit/markup/parser/XTPMarkupBuilder.h"

#include "toolkit/markup/core/XTPMarkupDependencyProperty.h"
#include "toolkit/markup/core/XTPMarkupType.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <string>
#include <cwchar>

IMPLEMENT_DYNAMIC(CXTPMarkupBuilderException, CSimpleException)

CXTPMarkupBuilderException::CXTPMarkupBuilderException(LPCWSTR lpszMessage)
{
    m_szMessage[0] = 0;
    if (!lpszMessage || !lpszMessage[0])
        return;
    const int nLengthW = (int)std::wcslen(lpszMessage);
    std::string strMessage((size_t)nLengthW * 4, '\0');
    const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, lpszMessage, nLengthW, strMessage.data(),
                                             (int)strMessage.size(), nullptr, nullptr);
    strMessage.resize(nBytes > 0 ? nBytes : 0);
    // At most 255 bytes, never half a character.
    size_t nLength = strMessage.size();
    if (nLength > sizeof(m_szMessage) - 1)
    {
        nLength = sizeof(m_szMessage) - 1;
        while (nLength > 0 && ((BYTE)strMessage[nLength] & 0xC0) == 0x80)
            --nLength;
    }
    std::memcpy(m_szMessage, strMessage.data(), nLength);
    m_szMessage[nLength] = 0;
}

BOOL CXTPMarkupBuilderException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext)
        *pnHelpContext = 0;
    return CopyMessage(m_szMessage, lpszError, nMaxError);
}

CXTPMarkupBuilder::CXTPMarkupBuilder(CXTPMarkupContext* pContext) : m_pMarkupContext(pContext) {}

CXTPMarkupBuilder::~CXTPMarkupBuilder() = default;

void CXTPMarkupBuilder::ThrowBuilderException(LPCWSTR lpszFormat, std::initializer_list<LPCWSTR> args)
{
    std::wstring strMessage;
    auto itArg = args.begin();
    for (LPCWSTR p = lpszFormat; *p; ++p)
    {
        if (p[0] == '%' && p[1] == 'l' && p[2] == 's' && itArg != args.end())
        {
            strMessage += *itArg ? *itArg : L"";
            ++itArg;
            p += 2;
        }
        else
            strMessage += *p;
    }
    throw new CXTPMarkupBuilderException(strMessage.c_str());
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue)
{
    CXTPMarkupPropertyMetadata* pMetadata = pProperty->GetMetadata();
    if (pMetadata && pMetadata->m_pConverter)
    {
        if (CXTPMarkupObject* pResult = pMetadata->m_pConverter(m_pMarkupContext, pValue))
            return pResult;
    }
    if (CXTPMarkupObject* pDefault = pProperty->GetPropertyType()->CreateObject())
    {
        CXTPMarkupObject* pResult = pDefault->ConvertFrom(pValue);
        pDefault->Release();
        if (pResult)
            return pResult;
    }
    ThrowBuilderException(L"Cannot convert string in attribute '%ls' to object of type '%ls'",
                          {pProperty->GetName(), pProperty->GetPropertyType()->GetClassName()});
}

BOOL CXTPMarkupBuilder::ReadInteger(LPCWSTR& lpszValue, int nBase, int& nValue, BOOL* pbOverflow)
{
    auto digit = [](WCHAR ch) -> int
    {
        if (ch >= '0' && ch <= '9')
            return ch - '0';
        if (ch >= 'a' && ch <= 'z')
            return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'Z')
            return ch - 'A' + 10;
        return 99;
    };
    if (pbOverflow)
        *pbOverflow = FALSE;
    LPCWSTR p = lpszValue;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const BOOL bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    const BOOL bHexPrefix = p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && digit(p[2]) < 16;
    if (nBase == 0)
        nBase = bHexPrefix ? 16 : p[0] == '0' ? 8 : 10;
    if (nBase == 16 && bHexPrefix)
        p += 2;
    if (digit(*p) >= nBase)
        return FALSE;

    // The magnitude is kept only up to just past the 32-bit range, so the sum never overflows.
    const long long nLimit = bNegative ? -(long long)INT_MIN : INT_MAX;
    long long nMagnitude = 0;
    BOOL bOverflow = FALSE;
    for (; digit(*p) < nBase; ++p)
    {
        nMagnitude = nMagnitude * nBase + digit(*p);
        if (nMagnitude > nLimit)
        {
            bOverflow = TRUE;
            nMagnitude = nLimit + 1;
        }
    }
    lpszValue = p;
    if (bOverflow)
    {
        if (pbOverflow)
            *pbOverflow = TRUE;
        return FALSE;
    }
    nValue = (int)(bNegative ? -nMagnitude : nMagnitude);
    return TRUE;
}

BOOL CXTPMarkupBuilder::ReadNumber(LPCWSTR& lpszValue, double& dValue, WCHAR chSeparator, BOOL bMustEnd)
{
    LPCWSTR p = lpszValue;
    while (*p == ' ')
        ++p;
    const BOOL bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;

    // The digits and the point, as from_chars reads them (a "0" added on each side of the point, so
    // neither side is empty).
    std::string strNumber = "0";
    long long nInteger = 0;
    BOOL bPoint = FALSE, bDigits = FALSE;
    for (;; ++p)
    {
        if (*p >= '0' && *p <= '9')
        {
            bDigits = TRUE;
            strNumber += (char)*p;
            if (!bPoint && (nInteger = nInteger * 10 + (*p - '0')) > (long long)INT_MAX + 1)
                return FALSE; // the whole part does not fit 32 bits
        }
        else if (*p == '.' && !bPoint)
        {
            bPoint = TRUE;
            strNumber += '.';
        }
        else
            break;
    }
    // A second point, or any character but a space or the separator, ends the number wrongly.
    if (!bDigits || (*p && *p != ' ' && (!chSeparator || *p != chSeparator)))
        return FALSE;
    if (nInteger > (long long)INT_MAX + (bNegative ? 1 : 0))
        return FALSE;

    while (*p == ' ')
        ++p;
    if (chSeparator && *p == chSeparator)
    {
        ++p;
        while (*p == ' ')
            ++p;
    }
    if (bMustEnd && *p)
        return FALSE;

    if (bPoint)
        strNumber += '0';
    double dNumber = 0;
    std::from_chars(strNumber.data(), strNumber.data() + strNumber.size(), dNumber);
    lpszValue = p;
    dValue = bNegative ? -dNumber : dNumber;
    return TRUE;
}
