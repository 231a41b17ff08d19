// What the value classes need of the mark-up builder: its exception, its value conversion and its
// number reader.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

#include <initializer_list>

class CXTPMarkupContext;

// Aborts a build; the message (at most 255 bytes of UTF-8) is what the build reports.
class CXTPMarkupBuilderException : public CSimpleException
{
    DECLARE_DYNAMIC(CXTPMarkupBuilderException)

public:
    explicit CXTPMarkupBuilderException(LPCWSTR lpszMessage);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    LPCSTR GetMessage() const { return m_szMessage; }

private:
    char m_szMessage[256];
};

class CXTPMarkupBuilder
{
public:
    explicit CXTPMarkupBuilder(CXTPMarkupContext* pContext = nullptr);
    virtual ~CXTPMarkupBuilder();

    CXTPMarkupBuilder(const CXTPMarkupBuilder&) = delete;
    CXTPMarkupBuilder& operator=(const CXTPMarkupBuilder&) = delete;

    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    // A new object of the property's type made from pValue: the metadata's converter first, then
    // the type's ConvertFrom. Throws "Cannot convert string in attribute ..." when neither can.
    // pValue stays the caller's.
    CXTPMarkupObject* ConvertValue(CXTPMarkupDependencyProperty* pProperty, CXTPMarkupObject* pValue);

    // Reads one number at lpszValue: spaces, an optional sign, decimal digits with at most one
    // point, ended by a space, the separator (when non-zero; one is consumed after optional spaces)
    // or the end; trailing spaces are skipped; with bMustEnd the text must end there. On success
    // advances lpszValue. An integer part that does not fit 32 bits fails.
    static BOOL ReadNumber(LPCWSTR& lpszValue, double& dValue, WCHAR chSeparator = 0, BOOL bMustEnd = FALSE);

    // Reads an integer as the run-time library's "%d" (nBase 10), "%x" (16) or "%i" (0: "0x" hex,
    // leading-zero octal, else decimal) reads one: leading white space, an optional sign, digits.
    // FALSE when there is no number (lpszValue unchanged) or when it does not fit 32 bits
    // (*pbOverflow set, lpszValue past the digits); TRUE advances lpszValue past the number.
    static BOOL ReadInteger(LPCWSTR& lpszValue, int nBase, int& nValue, BOOL* pbOverflow = nullptr);

    // Throws a CXTPMarkupBuilderException with the format's "%ls" replaced by the arguments in order.
    [[noreturn]] static void ThrowBuilderException(LPCWSTR lpszFormat, std::initializer_list<LPCWSTR> args = {});

private:
    CXTPMarkupContext* m_pMarkupContext; // not owned
};
