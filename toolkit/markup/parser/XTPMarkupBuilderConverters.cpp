// The converters the properties' metadata name: texts of enumerations, sizes and cursors, and
// string content of content controls.
#include "toolkit/markup/parser/XTPMarkupBuilder.h"

#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/text/XTPMarkupTextBlock.h"
#include "toolkit/markup/values/XTPMarkupEnum.h"
#include "toolkit/markup/values/XTPMarkupInt.h"
#include "toolkit/markup/core/XTPMarkupString.h"

#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace
{

using NamedValue = CXTPMarkupBuilder::NamedValue;

// The lengths are compared first, so a mere prefix fails and lpszText needs no ending zero at
// nLength; ConvertLength relies on this when it compares just the last two characters of a text.
BOOL SameTextNoCase(LPCWSTR lpszText, int nLength, LPCWSTR lpszName)
{
    if ((size_t)nLength != std::wcslen(lpszName))
        return FALSE;
    for (int i = 0; i < nLength; ++i)
    {
        const WCHAR a = lpszText[i], b = lpszName[i];
        if (a == b)
            continue;
        // Two 7-bit characters that differ but for case are the locale's to fold ('I' is not 'i'
        // everywhere); two that differ otherwise differ in every locale, without asking it.
        auto fold = [](WCHAR c) { return c >= 'A' && c <= 'Z' ? WCHAR(c + ('a' - 'A')) : c; };
        if (a < 0x80 && b < 0x80 && fold(a) != fold(b))
            return FALSE;
        // Reached by pairs such as 'B' and 'b', and by unequal pairs with a character from 0x80
        // up. The C locale in force decides these.
        if (std::towlower(a) != std::towlower(b))
            return FALSE;
    }
    return TRUE;
}

// N is deduced from the array, so a row can be added to a table without touching a count. The
// argument must be a real array; a pointer does not compile.
template <size_t N>
BOOL LookupName(CXTPMarkupObject* pValue, const NamedValue (&table)[N], int& nValue)
{
    return CXTPMarkupBuilder::LookupNamedValue(pValue, table, (int)N, nValue);
}

// Null means the text is not in the table. It is not an error here: ConvertValue can still try the
// type's own ConvertFrom.
template <size_t N>
CXTPMarkupObject* ConvertEnum(CXTPMarkupObject* pValue, const NamedValue (&table)[N])
{
    int nValue = 0;
    return LookupName(pValue, table, nValue) ? CXTPMarkupEnum::CreateValue(nValue) : nullptr;
}

} // namespace

// Rows are tried in order and the first match wins. nValue is written only on a match, so a caller
// must test the result and not the value, since 0 is a valid entry in many tables.
BOOL CXTPMarkupBuilder::LookupNamedValue(CXTPMarkupObject* pValue, const NamedValue* pTable, int nCount, int& nValue)
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pValue);
    if (!pString)
        return FALSE;
    for (int i = 0; i < nCount; ++i)
    {
        if (SameTextNoCase(pString->GetBuffer(), pString->GetLength(), pTable[i].lpszName))
        {
            nValue = pTable[i].nValue;
            return TRUE;
        }
    }
    return FALSE;
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertTextDecorations(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    // The whole text has to equal one row, so a list such as "Underline,Strikethrough" matches
    // nothing and gives null.
    static const NamedValue table[] = {{L"Underline", 1}, {L"Strikethrough", 2}, {L"", 0}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertFontWeight(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    // Synonyms are separate rows with one value, such as SemiBold and DemiBold. ExtraBlack is a
    // plain number because the Windows FW_ constants end at FW_HEAVY, 900.
    static const NamedValue table[] = {
        {L"Thin", FW_THIN},           {L"ExtraLight", FW_EXTRALIGHT}, {L"Light", FW_LIGHT},
        {L"Normal", FW_NORMAL},       {L"Regular", FW_NORMAL},        {L"Medium", FW_MEDIUM},
        {L"SemiBold", FW_SEMIBOLD},   {L"DemiBold", FW_SEMIBOLD},     {L"Bold", FW_BOLD},
        {L"ExtraBold", FW_EXTRABOLD}, {L"UltraBold", FW_EXTRABOLD},   {L"Black", FW_HEAVY},
        {L"Heavy", FW_HEAVY},         {L"ExtraBlack", 950},
    };
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertFontQuality(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"ClearType", CLEARTYPE_QUALITY}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertFontStyle(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"Normal", 0}, {L"Italic", 1}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertVerticalAlignment(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"Top", 0}, {L"Center", 1}, {L"Bottom", 2}, {L"Stretch", 3}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertHorizontalAlignment(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"Left", 0}, {L"Center", 1}, {L"Right", 2}, {L"Stretch", 3}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertTextWrapping(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"NoWrap", 0}, {L"Wrap", 1}, {L"WrapWithOverflow", 2}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertTextTrimming(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"None", 0}, {L"CharacterEllipsis", 1}, {L"WordEllipsis", 2}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertTextAlignment(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    // Right is 1 and Center is 2 here, the reverse of ConvertHorizontalAlignment, so the two sets
    // of numbers cannot be exchanged.
    static const NamedValue table[] = {{L"Left", 0}, {L"Right", 1}, {L"Center", 2}, {L"Justify", 3}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertOrientation(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"Horizontal", 0}, {L"Vertical", 1}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertBaselineAlignment(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"Top", 0},     {L"Center", 1},     {L"Bottom", 2},    {L"Baseline", 3},
                                       {L"TextTop", 4}, {L"TextBottom", 5}, {L"Subscript", 6}, {L"Superscript", 7}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertVisibility(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"Visible", 0}, {L"Hidden", 1}, {L"Collapsed", 2}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertScrollBarVisibility(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    // The numbers are this table's own: Visible is 2 here but 0 in ConvertVisibility, and "Hidden"
    // is not accepted.
    static const NamedValue table[] = {{L"Disabled", 0}, {L"Auto", 1}, {L"Visible", 2}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertStretch(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    static const NamedValue table[] = {{L"None", 0}, {L"Fill", 1}, {L"Uniform", 2}, {L"UniformToFill", 3}};
    return ConvertEnum(pValue, table);
}

CXTPMarkupObject* CXTPMarkupBuilder::ConvertCursor(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    // The numbers are those behind the IDC_ macros, which are resource pointers and not integers;
    // 32512 is IDC_ARROW.
    static const NamedValue table[] = {
        {L"None", 0},        {L"Arrow", 32512},    {L"IBeam", 32513},    {L"Wait", 32514},        {L"Cross", 32515},
        {L"UpArrow", 32516}, {L"SizeNWSE", 32642}, {L"SizeNESW", 32643}, {L"SizeWE", 32644},      {L"SizeNS", 32645},
        {L"SizeAll", 32646}, {L"No", 32648},       {L"Hand", 32649},     {L"AppStarting", 32650},
    };
    int nValue = 0;
    // "None" yields an object holding 0, not null, because the lookup's result decides and not the
    // number found.
    return LookupName(pValue, table, nValue) ? new CXTPMarkupInt(nValue) : nullptr;
}

// The number is read from the front and the unit from the last two characters, independently, so
// "1.5 in" gives 144 as "1.5in" does. An unknown suffix leaves the number unscaled: "10px" is 10.
// For a string the outcome is a value or a refusal, never null.
CXTPMarkupObject* CXTPMarkupBuilder::ConvertLength(CXTPMarkupContext*, CXTPMarkupObject* pValue)
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pValue);
    if (!pString)
        return nullptr;
    LPCWSTR lpszText = pString->GetBuffer();
    const int nLength = pString->GetLength();
    // Tested before the number scan, which would find no digits in "Auto" and make it 0.
    if (SameTextNoCase(lpszText, nLength, L"Auto"))
        return new CXTPMarkupInt(INT_MAX);

    // The whole leading decimal number (a text without one is 0), so "1.5in" is one and a half
    // inches. Digits past any sensible size only make the result too large.
    LPCWSTR p = lpszText;
    // This scan and those below stop at the first character that does not fit, not at nLength, so
    // they depend on the buffer's ending zero.
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    const BOOL bNegative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    double dValue = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        dValue = dValue * 10 + (*p - '0');
    if (*p == '.')
    {
        // Each digit counts a tenth of the one before: ".25" adds 2 * 0.1, then 5 * 0.01.
        double dScale = 0.1;
        for (++p; *p >= '0' && *p <= '9'; ++p, dScale /= 10)
            dValue += (*p - '0') * dScale;
    }
    // The sign is applied after the fraction is added; negating earlier would turn "-1.5" into
    // -0.5.
    if (bNegative)
        dValue = -dValue;

    double dResult = dValue;
    // More than two characters are needed so that something precedes the suffix and lpszSuffix
    // stays inside the text. Zero is the same in every unit.
    if (dValue != 0 && nLength > 2)
    {
        LPCWSTR lpszSuffix = lpszText + nLength - 2;
        // "10pt" is 13.33 and becomes 13; "11pt" is 14.67 and becomes 15.
        if (SameTextNoCase(lpszSuffix, 2, L"pt"))
            dResult = std::round(dValue * 96 / 72); // as MulDiv rounds: halves away from zero
        else if (SameTextNoCase(lpszSuffix, 2, L"in"))
            dResult = dValue * 96;
        else if (SameTextNoCase(lpszSuffix, 2, L"cm"))
            dResult = dValue * 37.79528;
    }
    // Cuts toward zero, so "12.9" gives 12 and "-12.9" gives -12. Points are already whole by now.
    dResult = std::trunc(dResult);
    // Must come before the cast, which is undefined for a double outside int's range. Hundreds of
    // digits can reach infinity, which also fails this test.
    if (!(dResult >= INT_MIN && dResult <= INT_MAX))
        RefuseConversion();
    return new CXTPMarkupInt((int)dResult);
}

// On both paths the caller receives a reference of its own to release, and its reference to pValue
// is left alone.
CXTPMarkupObject* CXTPMarkupBuilder::ConvertContent(CXTPMarkupContext* pContext, CXTPMarkupObject* pValue)
{
    CXTPMarkupString* pString = MarkupDynamicCast<CXTPMarkupString>(pValue);
    if (!pString)
    {
        // The result is pValue itself, so it needs a second reference; null passes through as
        // null.
        if (pValue)
            pValue->AddRef();
        return pValue;
    }
    // The cast is unchecked: what the context creates for this type must be a CXTPMarkupTextBlock
    // or derive from it.
    CXTPMarkupTextBlock* pTextBlock =
        pContext ? static_cast<CXTPMarkupTextBlock*>(pContext->CreateObject(CXTPMarkupTextBlock::GetMarkupType()))
                 : new CXTPMarkupTextBlock();
    // This reference is for the text block to keep, as pValue still belongs to the caller.
    pString->AddRef();
    pTextBlock->SetContentObject(nullptr, pString); // a run of the text
    return pTextBlock;
}
