// 8-bit and wide string helpers: lstr*, CompareString, wsprintf, and MulDiv.
#include "platform/kernel/KernelUtil.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <string_view>

namespace plat
{
namespace
{

// Implements the platform's string compare, copy, length and formatting calls for 8-bit and wide
// text, and MulDiv. The comparing calls go through WordCompare, the bounded copies through CopyN,
// and the wsprintf and wvsprintf calls through Format, all templates over the character type so
// that both widths follow the same rules. No state is kept between calls. Case folding covers only
// A to Z, so accented letters that differ in case compare as different letters.
template <class Char>
Char Fold(Char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

// Compares as unsigned, so 8-bit characters above 127 sort after ASCII even where char is signed.
// Equal characters would give 1, so callers pass only differing ones.
template <class Char>
int Sign(Char a, Char b)
{
    using U = std::make_unsigned_t<Char>;
    return static_cast<U>(a) < static_cast<U>(b) ? -1 : 1;
}

// The platform's word order as far as callers rely on it: letters compare without regard to case
// first; among strings equal that way, the first difference in case puts lower case first.
template <class Char>
int WordCompare(std::basic_string_view<Char> a, std::basic_string_view<Char> b, bool ignoreCase)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (Fold(a[i]) != Fold(b[i]))
            return Sign(Fold(a[i]), Fold(b[i]));
    // Length decides before case does: "AB" against "abc" gives -1 here.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    if (ignoreCase)
        return 0;
    // The lengths are equal by now, and characters that differ yet fold alike are one letter in
    // two cases, so looking at a's side is enough: "a" against "A" gives -1.
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return (a[i] >= 'a' && a[i] <= 'z') ? -1 : 1;
    return 0;
}

// A null string becomes an empty view, so the lstrcmp calls treat null and "" as equal.
template <class Char>
std::basic_string_view<Char> View(const Char* s)
{
    return s ? std::basic_string_view<Char>(s) : std::basic_string_view<Char>();
}

// The limit counts the terminator: with max 4, "abcdef" is copied as "abc". A null pointer or a
// limit below 1 leaves dst untouched.
template <class Char>
Char* CopyN(Char* dst, const Char* src, int max)
{
    if (!dst || !src || max <= 0)
        return dst;
    int i = 0;
    for (; i < max - 1 && src[i]; ++i)
        dst[i] = src[i];
    dst[i] = 0;
    return dst;
}

// Text of the other width for %S/%C, in the output's width.
void AppendOther(std::string& out, const wchar_t* s, int precision)
{
    std::wstring_view v(s);
    if (precision >= 0 && static_cast<size_t>(precision) < v.size())
        v = v.substr(0, static_cast<size_t>(precision));
    out += WideToUtf8(v);
}
void AppendOther(std::wstring& out, const char* s, int precision)
{
    std::string_view v(s);
    if (precision >= 0 && static_cast<size_t>(precision) < v.size())
        v = v.substr(0, static_cast<size_t>(precision));
    out += Utf8ToWide(v);
}

// Counts the terminator, so at most 1023 characters are written; the caller's buffer must have
// room for the result.
constexpr size_t kWsprintfMax = 1024;

// Builds the text in a string and copies it out once at the end. Each conversion is read as flags,
// width, precision, size letter and type, in that order, and takes its argument only once the type
// is known.
template <class Char>
int Format(Char* out, const Char* fmt, va_list ap)
{
    using String = std::basic_string<Char>;
    using Other = std::conditional_t<std::is_same_v<Char, char>, wchar_t, char>;
    String result;
    for (const Char* p = fmt; *p;)
    {
        if (*p != '%')
        {
            result += *p++;
            continue;
        }
        ++p;
        bool left = false, zero = false, alt = false;
        for (;; ++p)
        {
            if (*p == '-')
                left = true;
            else if (*p == '0')
                zero = true;
            else if (*p == '#')
                alt = true;
            else
                break;
        }
        int width = 0;
        // Capping at every digit keeps the number from overflowing: "99999" goes 9, 99, 999, 1024,
        // 1024.
        while (*p >= '0' && *p <= '9')
            width = std::min(width * 10 + (*p++ - '0'), static_cast<int>(kWsprintfMax));
        int precision = -1;
        if (*p == '.')
        {
            ++p;
            precision = 0;
            while (*p >= '0' && *p <= '9')
                precision = std::min(precision * 10 + (*p++ - '0'), static_cast<int>(kWsprintfMax));
        }
        // 'h' asks for the narrow form, 'l'/'w' for the wide one; numbers are 32-bit either way,
        // as LONG and DWORD are.
        int size = 0;
        if (*p == 'h')
            size = -1, ++p;
        else if (*p == 'l' || *p == 'w')
            size = 1, ++p;
        const Char type = *p;
        // A format that ends inside a conversion drops it and reads no argument.
        if (!type)
            break;
        ++p;

        String body, prefix;
        bool numeric = false;
        switch (type)
        {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        {
            numeric = true;
            unsigned int magnitude;
            if (type == 'd' || type == 'i')
            {
                int v = va_arg(ap, int);
                // Narrow arguments arrive promoted to int, so %hd cuts back to 16 bits here: 65535
                // prints as -1.
                if (size < 0)
                    v = static_cast<short>(v);
                if (v < 0)
                    prefix = String(1, '-');
                // Negated as unsigned because -INT_MIN does not fit an int; this way it gives
                // 2147483648.
                magnitude = v < 0 ? 0u - static_cast<unsigned int>(v) : static_cast<unsigned int>(v);
            }
            else
            {
                magnitude = va_arg(ap, unsigned int);
                if (size < 0)
                    magnitude &= 0xFFFF;
            }
            const char* digits = type == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
            const unsigned base = (type == 'x' || type == 'X') ? 16 : 10;
            // Runs at least once so that zero prints as "0".
            do
            {
                body.insert(body.begin(), static_cast<Char>(digits[magnitude % base]));
                magnitude /= base;
            } while (magnitude);
            // Precision pads the digits before any prefix is added: 42 with "%#.4X" goes from "2A"
            // to "002A" to "0X002A".
            if (precision >= 0 && body.size() < static_cast<size_t>(precision))
                body.insert(0, static_cast<size_t>(precision) - body.size(), '0');
            if (alt && base == 16 && body != String(1, '0'))
                prefix = String{'0', static_cast<Char>(type)};
            break;
        }
        case 'c':
        case 'C':
        {
            // A plain %C takes the other width; %c does so when its size letter asks for it, as
            // %lc in the 8-bit form and %hc in the wide one. The argument is read as an int either
            // way.
            const bool other = (type == 'C') ? size <= 0 : (std::is_same_v<Char, char> ? size > 0 : size < 0);
            const int v = va_arg(ap, int);
            if (!other)
                body = String(1, static_cast<Char>(v));
            else if constexpr (std::is_same_v<Char, char>)
                AppendOther(body, std::wstring(1, static_cast<wchar_t>(v)).c_str(), -1);
            else
                AppendOther(body, std::string(1, static_cast<char>(v)).c_str(), -1);
            break;
        }
        case 's':
        case 'S':
        {
            // %s is this width; %S, %hs in the wide form and %ls/%ws in the 8-bit form are the other.
            const bool other = (type == 'S') ? size <= 0 : (std::is_same_v<Char, char> ? size > 0 : size < 0);
            if (other)
            {
                const Other* s = va_arg(ap, const Other*);
                if (!s)
                    body = String{'(', 'n', 'u', 'l', 'l', ')'};
                else
                    AppendOther(body, s, precision);
            }
            else
            {
                const Char* s = va_arg(ap, const Char*);
                // Both branches have to compile for either Char, hence the casts; the one chosen
                // has the matching width.
                if (!s)
                    s = std::is_same_v<Char, char> ? reinterpret_cast<const Char*>("(null)")
                                                   : reinterpret_cast<const Char*>(L"(null)");
                body = s;
                if (precision >= 0 && body.size() > static_cast<size_t>(precision))
                    body.resize(static_cast<size_t>(precision));
            }
            break;
        }
        default:
            body = String(1, type); // "%%" and unknown types print the character
            break;
        }
        const size_t length = prefix.size() + body.size();
        // The test keeps the unsigned subtraction from wrapping when the text is wider than the
        // field; such text is not cut.
        const size_t pad = static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
        // '-' wins over '0', and zeros go between sign and digits: -42 with "%05d" has length 3
        // and pad 2, giving "-0042". Text conversions are padded with spaces even when '0' is
        // given.
        if (left)
            result += prefix + body + String(pad, ' ');
        else if (zero && numeric)
            result += prefix + String(pad, '0') + body;
        else
            result += String(pad, ' ') + prefix + body;
        if (result.size() >= kWsprintfMax)
            break;
    }
    // Still needed after the check in the loop, because literal characters are added without
    // passing it and the last conversion may overshoot.
    if (result.size() > kWsprintfMax - 1)
        result.resize(kWsprintfMax - 1);
    std::memcpy(out, result.c_str(), (result.size() + 1) * sizeof(Char));
    return static_cast<int>(result.size());
}

} // namespace
} // namespace plat

using namespace plat;

// Rounds to nearest, halves away from zero. A zero divisor or a result outside int gives -1, which
// is also a possible true result.
int MulDiv(int nNumber, int nNumerator, int nDenominator)
{
    if (nDenominator == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(nNumber) * nNumerator;
    int64_t quotient = product / nDenominator;
    const int64_t remainder = product % nDenominator;
    // The sign comes from the operands because the quotient may be 0: -1 * 1 / 2 has quotient 0
    // and remainder -1, and becomes -1. Likewise 5 * 1 / 2 goes from 2 to 3.
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<int64_t>(nDenominator)))
        quotient += ((product < 0) != (nDenominator < 0)) ? -1 : 1;
    if (quotient > INT_MAX || quotient < INT_MIN)
        return -1;
    return static_cast<int>(quotient);
}

int lstrlenA(LPCSTR lpString)
{
    return lpString ? static_cast<int>(std::strlen(lpString)) : 0;
}
int lstrlenW(LPCWSTR lpString)
{
    return lpString ? static_cast<int>(std::wcslen(lpString)) : 0;
}

LPSTR lstrcpyA(LPSTR lpString1, LPCSTR lpString2)
{
    if (!lpString1 || !lpString2)
        return nullptr;
    return std::strcpy(lpString1, lpString2);
}

LPWSTR lstrcpyW(LPWSTR lpString1, LPCWSTR lpString2)
{
    if (!lpString1 || !lpString2)
        return nullptr;
    return std::wcscpy(lpString1, lpString2);
}

LPSTR lstrcpynA(LPSTR lpString1, LPCSTR lpString2, int iMaxLength)
{
    return CopyN(lpString1, lpString2, iMaxLength);
}
LPWSTR lstrcpynW(LPWSTR lpString1, LPCWSTR lpString2, int iMaxLength)
{
    return CopyN(lpString1, lpString2, iMaxLength);
}

LPSTR lstrcatA(LPSTR lpString1, LPCSTR lpString2)
{
    if (!lpString1 || !lpString2)
        return nullptr;
    return std::strcat(lpString1, lpString2);
}

int lstrcmpA(LPCSTR lpString1, LPCSTR lpString2)
{
    return WordCompare(View(lpString1), View(lpString2), false);
}
int lstrcmpiA(LPCSTR lpString1, LPCSTR lpString2)
{
    return WordCompare(View(lpString1), View(lpString2), true);
}
int lstrcmpW(LPCWSTR lpString1, LPCWSTR lpString2)
{
    return WordCompare(View(lpString1), View(lpString2), false);
}
int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2)
{
    return WordCompare(View(lpString1), View(lpString2), true);
}

// A count of -1 means the string ends at its terminator; other counts are used as given, zero
// included. Locale and the flags other than NORM_IGNORECASE have no effect.
int CompareStringA(LCID Locale, DWORD dwCmpFlags, LPCSTR lpString1, int cchCount1, LPCSTR lpString2, int cchCount2)
{
    if (!lpString1 || !lpString2 || cchCount1 < -1 || cchCount2 < -1)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::string_view a =
        cchCount1 < 0 ? std::string_view(lpString1) : std::string_view(lpString1, static_cast<size_t>(cchCount1));
    std::string_view b =
        cchCount2 < 0 ? std::string_view(lpString2) : std::string_view(lpString2, static_cast<size_t>(cchCount2));
    // CSTR_EQUAL is 2, so -1, 0 and 1 become 1, 2 and 3, which leaves 0 to mean failure.
    return CSTR_EQUAL + WordCompare(a, b, dwCmpFlags & NORM_IGNORECASE);
}

int wvsprintfA(LPSTR lpOut, LPCSTR lpFmt, va_list arglist)
{
    return Format(lpOut, lpFmt, arglist);
}
int wvsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, va_list arglist)
{
    return Format(lpOut, lpFmt, arglist);
}

int wsprintfA(LPSTR lpOut, LPCSTR lpFmt, ...)
{
    va_list ap;
    va_start(ap, lpFmt);
    // The count returned leaves out the terminator.
    int n = Format(lpOut, lpFmt, ap);
    va_end(ap);
    return n;
}

int wsprintfW(LPWSTR lpOut, LPCWSTR lpFmt, ...)
{
    va_list ap;
    va_start(ap, lpFmt);
    int n = Format(lpOut, lpFmt, ap);
    va_end(ap);
    return n;
}
