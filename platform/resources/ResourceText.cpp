/*
 * Text passes through single code points here: Utf16ToCodePoints and DecodeUtf8 read them from the
 * stored encodings, and AppendUtf8 writes them out as UTF-8. Bad input never stops a conversion,
 * since each reader puts U+FFFD in its place and moves on by at least one unit or byte. The
 * functions share no state and may be called in any order.
 */
#include "platform/resources/ResourceText.h"

namespace plat
{
namespace
{

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    if (c < 0x80)
    {
        out += char(c);
    }
    else if (c < 0x800)
    {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
    else
    {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 character at text[i]; returns its length (at least 1).
size_t DecodeUtf8(const unsigned char* text, size_t length, size_t i, char32_t& c)
{
    unsigned char b = text[i];
    // The lead byte's top bits give the length; 0 marks a byte that cannot start a character, such
    // as a stray continuation byte.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > length)
    {
        c = kReplacement;
        return 1;
    }
    c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
    for (size_t k = 1; k < n; ++k)
    {
        // The offending byte is not consumed, so it is read again as a possible start: E2 82 41
        // gives U+FFFD and then "A".
        if ((text[i + k] & 0xC0) != 0x80)
        {
            c = kReplacement;
            return k;
        }
        c = c << 6 | (text[i + k] & 0x3F);
    }
    // The smallest value that needs each length; anything lower is an overlong form, such as C0 80
    // for zero, and is replaced.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = kReplacement;
    return n;
}

} // namespace

std::u32string Utf16ToCodePoints(const uint8_t* le16, size_t units)
{
    std::u32string out;
    out.reserve(units);
    auto unit = [&](size_t i) { return char32_t(le16[2 * i] | le16[2 * i + 1] << 8); };
    for (size_t i = 0; i < units; ++i)
    {
        char32_t u = unit(i);
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF)
        {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            out += 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
            ++i;
        }
        else
        {
            out += (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u;
        }
    }
    return out;
}

std::string Utf16ToUtf8(const uint8_t* le16, size_t units)
{
    std::string out;
    for (char32_t c : Utf16ToCodePoints(le16, units))
        AppendUtf8(out, c);
    return out;
}

std::wstring Utf16ToWide(const uint8_t* le16, size_t units)
{
    std::u32string cps = Utf16ToCodePoints(le16, units);
    return std::wstring(cps.begin(), cps.end());
}

std::string WideToUtf8(const wchar_t* text, size_t length)
{
    std::string out;
    for (size_t i = 0; i < length; ++i)
        AppendUtf8(out, char32_t(text[i]));
    return out;
}

std::wstring Utf8ToWide(const char* text, size_t length)
{
    std::wstring out;
    auto bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < length;)
    {
        char32_t c;
        i += DecodeUtf8(bytes, length, i, c);
        out += wchar_t(c);
    }
    return out;
}

size_t Utf8PrefixLength(const char* text, size_t length, size_t limit)
{
    if (length <= limit)
        return length;
    // text[limit] is readable because length exceeds limit here. For "aé" (61 C3 A9) and limit 2,
    // the byte at 2 is a continuation, so the result is 1.
    size_t end = limit;
    // Step back over continuation bytes to the start of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

} // namespace plat
