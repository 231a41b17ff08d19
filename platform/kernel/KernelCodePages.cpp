// Code pages: UTF-8 as the 8-bit code page, the other pages through iconv, code-page facts
// (GetCPInfo, lead bytes), character steps, and UTF-16 for stored formats.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelUtil.h"

#include <atomic>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace plat
{
namespace
{

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at s[i]. Returns false for an invalid one (overlong, surrogate, out of
// range, broken); i then moves past its longest valid-looking prefix.
bool DecodeUtf8(const unsigned char* s, size_t n, size_t& i, char32_t& cp)
{
    // The caller must make sure that i < n. Each path moves i by at least one byte, so a decoding
    // loop ends.
    const unsigned char lead = s[i];
    if (lead < 0x80)
    {
        cp = lead;
        ++i;
        return true;
    }
    size_t length;
    char32_t min;
    // 0xC0 and 0xC1 could only begin overlong forms and leads above 0xF4 only values past
    // 0x10FFFF, so they end up with the stray continuation bytes in the last branch.
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2, min = 0x80, cp = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3, min = 0x800, cp = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4, min = 0x10000, cp = lead & 0x07;
    else
    {
        ++i;
        cp = kReplacement;
        return false;
    }
    size_t j = 1;
    for (; j < length; ++j)
    {
        // A sequence cut short uses up only the bytes that fitted: for E2 82 41, j stops at 2, one
        // replacement stands for E2 82, and 41 is decoded next as "A".
        if (i + j >= n || (s[i + j] & 0xC0) != 0x80)
            break;
        cp = (cp << 6) | (s[i + j] & 0x3F);
        // Reject as early as the second byte shows an overlong, surrogate or too large value.
        if (j == 1)
        {
            const unsigned char b = s[i + 1];
            // E0 followed by less than A0 would be overlong, ED above 9F a surrogate, F0 below 90
            // overlong and F4 above 8F beyond 0x10FFFF. The break leaves j at 1, so only the lead
            // byte is consumed.
            if ((lead == 0xE0 && b < 0xA0) || (lead == 0xED && b > 0x9F) || (lead == 0xF0 && b < 0x90) ||
                (lead == 0xF4 && b > 0x8F))
                break;
        }
    }
    if (j < length)
    {
        i += j;
        cp = kReplacement;
        return false;
    }
    i += length;
    if (cp < min)
    {
        cp = kReplacement;
        return false;
    }
    return true;
}

// Surrogates are halves of a UTF-16 pair and not characters, so no encoding may write them on
// their own.
bool IsEncodable(char32_t c)
{
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Expects a value that IsEncodable accepts. U+20AC takes the three-byte branch: 0xE0|0x2,
// 0x80|0x02 and 0x80|0x2C give E2 82 AC.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Wide text may still hold a UTF-16 surrogate pair taken over from a stored format: it counts as
// the one character it encodes.
char32_t NextWide(const wchar_t* s, size_t n, size_t& i)
{
    // A surrogate without its partner is returned unchanged, and the callers test it with
    // IsEncodable. For a pair, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and i
    // moves by two.
    char32_t c = static_cast<char32_t>(s[i++]);
    if (c >= 0xD800 && c <= 0xDBFF && i < n && static_cast<char32_t>(s[i]) >= 0xDC00 &&
        static_cast<char32_t>(s[i]) <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(s[i++]) - 0xDC00);
    return c;
}

// Utf8 and Acp share the UTF-8 conversion. They differ in the flags the conversion calls accept
// and in what replaces a character that cannot be encoded: U+FFFD for Utf8, the default character
// for Acp.
enum class PageKind
{
    Utf8,
    Acp,
    Iconv,
    Invalid
};

struct Page
{
    PageKind kind;
    std::string iconvName;
};

Page PageOf(UINT codePage)
{
    switch (codePage)
    {
    case CP_ACP:
    case CP_THREAD_ACP:
        return {PageKind::Acp, {}};
    case CP_UTF8:
        return {PageKind::Utf8, {}};
    case CP_OEMCP:
        // An OEM page set to CP_OEMCP itself would recurse without end, so it counts as invalid.
        return GetOEMCP() == CP_OEMCP ? Page{PageKind::Invalid, {}} : PageOf(GetOEMCP());
    case CP_MACCP:
    case 10000:
        return {PageKind::Iconv, "MACINTOSH"};
    case 20127:
        return {PageKind::Iconv, "US-ASCII"};
    case 20932:
        return {PageKind::Iconv, "EUC-JP"};
    case 51949:
        return {PageKind::Iconv, "EUC-KR"};
    case 54936:
        return {PageKind::Iconv, "GB18030"};
    case 28605:
        return {PageKind::Iconv, "ISO-8859-15"};
    default:
        break;
    }
    // 28591 is ISO-8859-1, so subtracting 28590 gives the part number: 28592 becomes "ISO-8859-2".
    if (codePage >= 28591 && codePage <= 28599)
        return {PageKind::Iconv, "ISO-8859-" + std::to_string(codePage - 28590)};
    // These numbers are turned away before iconv is asked, whatever it might support under such a
    // name.
    if (codePage == CP_UTF7 || codePage == 1200 || codePage == 1201 || codePage < 37)
        return {PageKind::Invalid, {}};
    std::string name = "CP" + std::to_string(codePage);
    // Whether a page exists is left to iconv. The probe is closed at once, as an Iconv object
    // opens its own converter from the name.
    iconv_t probe = iconv_open("WCHAR_T", name.c_str());
    if (probe == reinterpret_cast<iconv_t>(-1))
        return {PageKind::Invalid, {}};
    iconv_close(probe);
    return {PageKind::Iconv, name};
}

struct LeadRanges
{
    UINT codePage;
    // Pairs of first and last lead byte; the unused rest is zero, and a zero ends the list.
    BYTE ranges[MAX_LEADBYTES];
};
const LeadRanges kDbcsPages[] = {
    {932, {0x81, 0x9F, 0xE0, 0xFC}},
    {936, {0x81, 0xFE}},
    {949, {0x81, 0xFE}},
    {950, {0x81, 0xFE}},
};

// Null means that the page has no lead-byte table here. The number must be a real one: CP_OEMCP
// has to be resolved by the caller.
const LeadRanges* DbcsPage(UINT codePage)
{
    for (const LeadRanges& p : kDbcsPages)
        if (p.codePage == codePage)
            return &p;
    return nullptr;
}

class Iconv
{
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (ok())
            iconv_close(cd_);
    }
    // iconv_open reports failure with (iconv_t)-1, a value that must not reach iconv_close.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // Converts as much as it can; returns false on an invalid or incomplete input at `in`.
    bool Run(const char*& in, size_t& inLeft, std::string& out)
    {
        while (inLeft)
        {
            char buffer[256];
            char* o = buffer;
            size_t oLeft = sizeof buffer;
            char* i = const_cast<char*>(in);
            size_t r = iconv(cd_, &i, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<size_t>(o - buffer));
            in = i;
            // E2BIG only says that the 256-byte buffer is full; it has been emptied into `out`, so
            // the loop goes on. For other errors `in` already points at the offending input, and
            // the output made before it is kept.
            if (r == static_cast<size_t>(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }
    // Writes what the converter still holds back: some pages (1255) keep the last character until
    // they know that no combining mark follows.
    void Flush(std::string& out)
    {
        char buffer[256];
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &o, &oLeft);
        out.append(buffer, static_cast<size_t>(o - buffer));
    }

private:
    iconv_t cd_;
};

// Decodes bytes of a code page; nullopt when an invalid sequence is met and `strict`.
std::optional<std::wstring> DecodePage(const Page& page, const char* bytes, size_t n, bool strict)
{
    std::wstring out;
    // The 8-bit page is UTF-8 here, so Acp takes this path along with Utf8.
    if (page.kind != PageKind::Iconv)
    {
        const auto* s = reinterpret_cast<const unsigned char*>(bytes);
        for (size_t i = 0; i < n;)
        {
            char32_t cp;
            // On failure cp already holds U+FFFD, so a lenient decode just appends it and
            // continues.
            if (!DecodeUtf8(s, n, i, cp) && strict)
                return std::nullopt;
            out += static_cast<wchar_t>(cp);
        }
        return out;
    }
    Iconv cd("WCHAR_T", page.iconvName.c_str());
    if (!cd.ok())
        return std::nullopt;
    // iconv delivers wide characters as plain bytes, so they are collected as bytes and cut into
    // wchar_t at the end.
    std::string raw;
    const char* in = bytes;
    size_t left = n;
    while (!cd.Run(in, left, raw))
    {
        if (strict)
            return std::nullopt;
        const wchar_t replacement = kReplacement;
        // The lenient way over bad input: write one replacement in the converter's output form,
        // skip one byte and run again. Each round shortens the input, so the loop ends.
        raw.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
        ++in;
        --left;
    }
    // Has to follow the last input, or a held-back final character would be missing.
    cd.Flush(raw);
    out.assign(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / sizeof(wchar_t));
    return out;
}

// `usedDefault` reports a fallback on the 8-bit and iconv pages; `invalid` is set only for the
// UTF-8 page.
struct Encoded
{
    std::string bytes;
    bool usedDefault = false;
    bool invalid = false;
};

Encoded EncodePage(const Page& page, const wchar_t* text, size_t n, const char* defaultChar)
{
    Encoded result;
    // A default character may have two bytes, for double-byte pages; strnlen stops sooner at a
    // terminator.
    const std::string fallback = defaultChar ? std::string(defaultChar, strnlen(defaultChar, 2)) : std::string("?");
    if (page.kind != PageKind::Iconv)
    {
        for (size_t i = 0; i < n;)
        {
            char32_t c = NextWide(text, n, i);
            if (IsEncodable(c))
                AppendUtf8(result.bytes, c);
            else if (page.kind == PageKind::Acp)
            {
                result.bytes += fallback; // the 8-bit page's default character
                result.usedDefault = true;
            }
            else
            {
                // The replacement is written in any case, and WideCharToMultiByte decides by its
                // flags whether this is an error.
                result.invalid = true;
                AppendUtf8(result.bytes, kReplacement);
            }
        }
        return result;
    }
    Iconv cd(page.iconvName.c_str(), "WCHAR_T");
    // Characters are converted one at a time so that a failure costs just that one: if the page
    // has no "€", "a€b" becomes "a?b" with the standard fallback.
    for (size_t i = 0; i < n;)
    {
        char32_t c = NextWide(text, n, i);
        const wchar_t w = static_cast<wchar_t>(c);
        const char* in = reinterpret_cast<const char*>(&w);
        size_t left = sizeof w;
        if (!cd.Run(in, left, result.bytes))
        {
            result.bytes += fallback;
            result.usedDefault = true;
        }
    }
    return result;
}

int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

} // namespace

// The optional can be dereferenced because a lenient UTF-8 decode has no path that returns
// nullopt.
std::wstring Utf8ToWide(std::string_view text)
{
    return *DecodePage(Page{PageKind::Utf8, {}}, text.data(), text.size(), false);
}

// An unpaired surrogate comes out as U+FFFD, so the result is well-formed UTF-8.
std::string WideToUtf8(std::wstring_view text)
{
    return EncodePage(Page{PageKind::Utf8, {}}, text.data(), text.size(), nullptr).bytes;
}

std::wstring Utf16ToWide(std::u16string_view text)
{
    std::wstring out;
    out.reserve(text.size()); // never more characters than units: no room to spare for a long text
    for (size_t i = 0; i < text.size(); ++i)
    {
        char32_t c = text[i];
        // A full pair becomes one wide character, with ++i stepping over its second half. A half
        // without a partner becomes U+FFFD, unlike in NextWide, which passes it on.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = kReplacement;
        out += static_cast<wchar_t>(c);
    }
    return out;
}

std::u16string WideToUtf16(std::wstring_view text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();)
    {
        char32_t c = NextWide(text.data(), text.size(), i);
        if (!IsEncodable(c))
            c = kReplacement;
        if (c >= 0x10000)
        {
            // The reverse of the pairing: for U+1F600 the offset is 0xF600, whose upper bits 0x3D
            // give D83D and whose lower ten bits 0x200 give DE00.
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
        else
            out += static_cast<char16_t>(c);
    }
    return out;
}

} // namespace plat

using namespace plat;

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar)
{
    if (!lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 || (!lpWideCharStr && cchWideChar))
        return Fail(ERROR_INVALID_PARAMETER);
    const Page page = PageOf(CodePage);
    if (page.kind == PageKind::Invalid)
        return Fail(ERROR_INVALID_PARAMETER);
    const DWORD allowed =
        page.kind == PageKind::Utf8 ? MB_ERR_INVALID_CHARS : (MB_PRECOMPOSED | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS);
    if (dwFlags & ~allowed)
        return Fail(ERROR_INVALID_FLAGS);
    // A length of -1 means terminated text, and the terminator is converted and counted as well:
    // "ab" gives 3. With an explicit length, no terminator is added.
    const size_t n = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<size_t>(cbMultiByte);
    std::optional<std::wstring> text = DecodePage(page, lpMultiByteStr, n, dwFlags & MB_ERR_INVALID_CHARS);
    if (!text)
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    if (text->size() > INT32_MAX)
        return Fail(ERROR_INVALID_PARAMETER);
    const int needed = static_cast<int>(text->size());
    // Zero capacity asks for the size. Callers use it to allocate before a second call with the
    // same input.
    if (cchWideChar == 0)
        return needed;
    // The result is copied whole or not at all; a buffer that is too small stays untouched.
    if (needed > cchWideChar)
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(lpWideCharStr, text->data(), text->size() * sizeof(wchar_t));
    return needed;
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar)
{
    if (!lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 || (!lpMultiByteStr && cbMultiByte))
        return Fail(ERROR_INVALID_PARAMETER);
    const Page page = PageOf(CodePage);
    if (page.kind == PageKind::Invalid)
        return Fail(ERROR_INVALID_PARAMETER);
    if (page.kind == PageKind::Utf8)
    {
        // CP_UTF8 takes just this flag and no default character. CP_ACP, though UTF-8 as well,
        // goes through the other branch and may have both.
        if (dwFlags & ~static_cast<DWORD>(WC_ERR_INVALID_CHARS))
            return Fail(ERROR_INVALID_FLAGS);
        if (lpDefaultChar || lpUsedDefaultChar)
            return Fail(ERROR_INVALID_PARAMETER);
    }
    else if (dwFlags & ~static_cast<DWORD>(WC_COMPOSITECHECK | WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR |
                                           WC_NO_BEST_FIT_CHARS | WC_ERR_INVALID_CHARS))
        return Fail(ERROR_INVALID_FLAGS);
    const size_t n = cchWideChar == -1 ? std::wcslen(lpWideCharStr) + 1 : static_cast<size_t>(cchWideChar);
    Encoded encoded = EncodePage(page, lpWideCharStr, n, lpDefaultChar);
    // Without the flag, invalid characters are no error and the text with U+FFFD is returned.
    if (encoded.invalid && (dwFlags & WC_ERR_INVALID_CHARS))
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    if (lpUsedDefaultChar)
        *lpUsedDefaultChar = encoded.usedDefault ? TRUE : FALSE;
    if (encoded.bytes.size() > INT32_MAX)
        return Fail(ERROR_INVALID_PARAMETER);
    const int needed = static_cast<int>(encoded.bytes.size());
    if (cbMultiByte == 0)
        return needed;
    if (needed > cbMultiByte)
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(lpMultiByteStr, encoded.bytes.data(), encoded.bytes.size());
    return needed;
}

UINT GetACP()
{
    return CP_UTF8;
}

namespace
{
// Atomic because it can be set while other threads convert text, with no lock around it.
std::atomic<UINT> g_oemCodePage{437};
} // namespace

void plat::SetOemCodePage(unsigned codePage)
{
    g_oemCodePage = codePage;
}

UINT GetOEMCP()
{
    return g_oemCodePage.load();
}

BOOL GetCPInfo(UINT CodePage, LPCPINFO lpCPInfo)
{
    const Page page = PageOf(CodePage);
    if (page.kind == PageKind::Invalid || !lpCPInfo)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpCPInfo = CPINFO{};
    lpCPInfo->DefaultChar[0] = '?';
    // The table is keyed by real page numbers, so the alias is resolved first; with 932 as the OEM
    // page, CP_OEMCP then reports that page's lead bytes.
    const UINT effective = CodePage == CP_OEMCP ? GetOEMCP() : CodePage;
    if (page.kind != PageKind::Iconv)
        lpCPInfo->MaxCharSize = 4;
    else if (const LeadRanges* dbcs = DbcsPage(effective))
    {
        lpCPInfo->MaxCharSize = 2;
        std::memcpy(lpCPInfo->LeadByte, dbcs->ranges, sizeof dbcs->ranges);
    }
    else
        lpCPInfo->MaxCharSize = 1;
    return TRUE;
}

BOOL IsValidCodePage(UINT CodePage)
{
    // The aliases are accepted by the conversion calls but are not code pages themselves, so they
    // are ruled out before PageOf would resolve them.
    return CodePage != CP_ACP && CodePage != CP_OEMCP && CodePage != CP_MACCP && CodePage != CP_THREAD_ACP &&
           PageOf(CodePage).kind != PageKind::Invalid;
}

BOOL IsDBCSLeadByteEx(UINT CodePage, BYTE TestChar)
{
    const LeadRanges* dbcs = DbcsPage(CodePage);
    if (!dbcs)
        return FALSE;
    // Steps through the pairs up to the zero that ends them. On page 932, 0x83 lies in 81-9F and
    // is a lead byte, while 0xB1 lies in neither range.
    for (size_t i = 0; i + 1 < MAX_LEADBYTES && dbcs->ranges[i]; i += 2)
        if (TestChar >= dbcs->ranges[i] && TestChar <= dbcs->ranges[i + 1])
            return TRUE;
    return FALSE;
}

BOOL IsDBCSLeadByte(BYTE TestChar)
{
    // GetACP returns UTF-8, which has no table, so the answer is FALSE for every byte.
    return IsDBCSLeadByteEx(GetACP(), TestChar);
}

int isleadbyte(int c)
{
    // The range is tested before the cast, so EOF (-1) gives 0 and is not taken for the byte 0xFF.
    return c >= 0 && c <= 0xFF && IsDBCSLeadByteEx(GetOEMCP(), static_cast<BYTE>(c)) ? 1 : 0;
}

LPSTR CharNextA(LPCSTR lpsz)
{
    // At the terminator the same pointer comes back, so a loop that steps through the text cannot
    // run past its end.
    if (!lpsz || !*lpsz)
        return const_cast<LPSTR>(lpsz);
    const auto* s = reinterpret_cast<const unsigned char*>(lpsz);
    size_t i = 0;
    char32_t cp;
    DecodeUtf8(s, std::strlen(lpsz), i, cp);
    return const_cast<LPSTR>(lpsz + i);
}

LPSTR CharPrevA(LPCSTR lpszStart, LPCSTR lpszCurrent)
{
    if (!lpszStart || !lpszCurrent || lpszCurrent <= lpszStart)
        return const_cast<LPSTR>(lpszStart);
    const char* q = lpszCurrent - 1;
    // Goes back over continuation bytes to a possible lead, at most four bytes before the current
    // position, the longest UTF-8 sequence.
    while (q > lpszStart && lpszCurrent - q < 4 && (static_cast<unsigned char>(*q) & 0xC0) == 0x80)
        --q;
    // The step back counts only if stepping forward from q lands exactly on the current position.
    // For C3 A9 it does and both bytes are passed; in broken text just one byte is.
    return const_cast<LPSTR>(CharNextA(q) == lpszCurrent ? q : lpszCurrent - 1);
}

LPSTR CharNextExA(WORD CodePage, LPCSTR lpCurrentChar, DWORD dwFlags)
{
    if (!lpCurrentChar || !*lpCurrentChar)
        return const_cast<LPSTR>(lpCurrentChar);
    // A lead byte takes its partner along only if one follows; stepping by 2 from a lead byte at
    // the end would jump over the terminator.
    if (DbcsPage(CodePage))
        return const_cast<LPSTR>(
            lpCurrentChar +
            (IsDBCSLeadByteEx(CodePage, static_cast<BYTE>(*lpCurrentChar)) && lpCurrentChar[1] ? 2 : 1));
    if (PageOf(CodePage).kind == PageKind::Iconv)
        return const_cast<LPSTR>(lpCurrentChar + 1);
    return CharNextA(lpCurrentChar);
}
