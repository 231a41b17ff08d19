// The mark-up builder: turns the parser's tokens into a tree of mark-up objects, converts attribute
// texts into property values (the properties' converters, the value types' own conversion, the
// extensions in braces) and reports the first error with its line and position.
#pragma once

#include "toolkit/markup/core/XTPMarkupObject.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

class CXTPMarkupContext;
class CXTPMarkupParser;
class CXTPMarkupUIElement;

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
    // Elements may be nested this deep; a start tag beyond it fails the build, so that the walks over
    // the tree (styles, layout, drawing, hit tests, release), which recurse once a level, stay within
    // the stack.
    enum
    {
        kMaxDepth = 256
    };
    // Extensions may be nested this deep in one value (a resource key that is itself an extension);
    // each level is resolved by a call of its own on the text's rest.
    enum
    {
        kMaxExtensionDepth = 32
    };

    explicit CXTPMarkupBuilder(CXTPMarkupContext* pContext = nullptr);
    virtual ~CXTPMarkupBuilder();

    CXTPMarkupBuilder(const CXTPMarkupBuilder&) = delete;
    CXTPMarkupBuilder& operator=(const CXTPMarkupBuilder&) = delete;

    CXTPMarkupContext* GetMarkupContext() const { return m_pMarkupContext; }

    // Builds the tree of the parser's text: the root (a reference for the caller), or null with the
    // message in GetLastError. A failed build leaves nothing allocated.
    CXTPMarkupUIElement* Parse(CXTPMarkupParser* pParser);
    // The message of the last failed build (UTF-8), "" after a good one.
    LPCSTR GetLastError() const { return m_strLastError.c_str(); }

    // "Owner.Name" is the property Name found on the type tagged Owner (attached properties and
    // qualified ones); a plain name is found on pType. Null when there is none.
    static CXTPMarkupDependencyProperty* ResolvePropertyName(CXTPMarkupType* pType, LPCWSTR lpszName);
    // A new object of the type with that tag, made through the context; null for an unknown tag.
    CXTPMarkupObject* CreateObjectByTag(LPCWSTR lpszTag);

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
    // Called by a converter for a text it recognises but cannot convert: ConvertValue then reports
    // the property's conversion message at once.
    [[noreturn]] static void RefuseConversion();

    // A text of an enumeration and its value.
    struct NamedValue
    {
        LPCWSTR lpszName;
        int nValue;
    };
    // The value paired with the string's text in the table (any case, the exact length); FALSE when
    // pValue is no string or its text is not in the table.
    static BOOL LookupNamedValue(CXTPMarkupObject* pValue, const NamedValue* pTable, int nCount, int& nValue);

    // The property converters named in the properties' metadata: each answers a new value for a
    // string it knows (texts without regard to case), else null.
    static CXTPMarkupObject* ConvertTextDecorations(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertFontWeight(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertFontQuality(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertFontStyle(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertVerticalAlignment(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertHorizontalAlignment(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertTextWrapping(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertTextTrimming(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertTextAlignment(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertOrientation(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertBaselineAlignment(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertVisibility(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertScrollBarVisibility(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    static CXTPMarkupObject* ConvertStretch(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    // The standard cursor identifier of a cursor name, as a CXTPMarkupInt.
    static CXTPMarkupObject* ConvertCursor(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    // A size in pixels (CXTPMarkupInt): "Auto" is the infinite 2147483647; a decimal number, scaled by
    // a suffix "pt" (96 / 72, rounded), "in" (96) or "cm" (37.79528, truncated). A string it cannot
    // size (a result beyond 32 bits) is refused: the conversion fails, nothing else is tried.
    static CXTPMarkupObject* ConvertLength(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);
    // A string becomes a text block of one run holding it; any other object is returned as it is.
    static CXTPMarkupObject* ConvertContent(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue);

private:
    struct OpenElement
    {
        CXTPMarkupObject* pObject; // a reference is held until the element is given to its parent
        size_t nTag;               // where its tag starts in m_strOpenTags
        UINT nStyledObjects;       // CXTPMarkupType::GetStyledObjectCount before it was made
    };
    class CSystemValues;

    void Build(CXTPMarkupParser* pParser);
    void StartElement(LPCWSTR lpszTag);
    void EndElement(LPCWSTR lpszTag);
    void SetAttribute(LPCWSTR lpszName, LPCWSTR lpszValue);
    // Pending text (and pending white space) goes to the innermost open element.
    void FlushText(BOOL bBeforeStartTag);
    void ReleaseAll();
    // The tag of the innermost open element.
    LPCWSTR InnermostTag() const { return m_strOpenTags.c_str() + m_arrOpen.back().nTag; }

    // The object an attribute text in braces stands for; lpszText follows the "{".
    CXTPMarkupObject* ResolveExtension(LPCWSTR lpszText);
    CXTPMarkupObject* ResolveStaticMember(const std::wstring& strName);
    CXTPMarkupObject* ResolveResource(LPCWSTR lpszKey);
    CSystemValues* GetSystemValues();

    CXTPMarkupContext* m_pMarkupContext; // not owned
    std::string m_strLastError;
    std::unique_ptr<CSystemValues> m_pSystemValues;
    std::vector<OpenElement> m_arrOpen; // innermost last
    // The open elements' tags, each ended by a zero: one buffer for the whole build, not a string an
    // element.
    std::wstring m_strOpenTags;
    CXTPMarkupObject* m_pRoot = nullptr;
    std::wstring m_strPendingText;
    BOOL m_bPendingSpace = FALSE;
    int m_nExtensionDepth = 0; // extensions being resolved in the current value
};
