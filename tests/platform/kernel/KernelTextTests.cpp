/*
 * Pins down the Win32-style text calls: conversion between code pages and wide strings, code page
 * facts, wsprintf formatting and lstr comparisons. ToWide and ToBytes wrap the two converters,
 * asking for the size first and converting second, so the conversion cases can compare whole
 * strings; cases about flags, terminators and short buffers call the converters directly and then
 * read GetLastError. The expected results treat the ANSI page as UTF-8 and the OEM page as 437.
 * That OEM page is shared state: one case switches it to 932 and has to put it back for the
 * others.
 */
#include "platform/kernel/Kernel.h"
#include "platform/kernel/WinBase.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// Converts counted bytes, so no terminator is included in the result. The first call has no buffer
// and returns the length needed; the second fills a string of that length. A failed conversion
// yields an empty string, with the reason left in GetLastError.
std::wstring ToWide(UINT cp, const std::string& bytes, DWORD flags = 0)
{
    int n = MultiByteToWideChar(cp, flags, bytes.data(), (int)bytes.size(), nullptr, 0);
    std::wstring out(n, L'\0');
    // With a length of 0 the second call would be another size query, not a conversion.
    if (n)
        MultiByteToWideChar(cp, flags, bytes.data(), (int)bytes.size(), out.data(), n);
    return out;
}

// The reverse of ToWide. Both calls receive used, so the caller sees what the last one wrote. For
// explicit CP_UTF8 leave defaultChar and used null: that page refuses a used pointer, and the
// result would be empty.
std::string ToBytes(UINT cp, const std::wstring& text, const char* defaultChar = nullptr, BOOL* used = nullptr)
{
    int n = WideCharToMultiByte(cp, 0, text.data(), (int)text.size(), nullptr, 0, defaultChar, used);
    std::string out(n, '\0');
    if (n)
        WideCharToMultiByte(cp, 0, text.data(), (int)text.size(), out.data(), n, defaultChar, used);
    return out;
}

} // namespace

TEST(CodePages, OtherPagesConvertBothWaysThroughIconv)
{
    // Each row is checked in both directions, so a new row needs bytes that come back unchanged
    // from their text. The bytes become a std::string up to the first zero, so a row cannot hold
    // an embedded NUL.
    struct Case
    {
        UINT cp;
        const char* bytes;
        std::wstring text;
    } cases[] = {
        {1252, "\x80 caf\xE9", L"\u20AC caf\u00E9"},
        {1250, "\x8A", L"\u0160"},
        {1251, "\xC0\xFF", L"\u0410\u044F"},
        {1253, "\xC1", L"\u0391"},
        {1255, "\xE0", L"\u05D0"}, // its converter holds the last letter back for a combining mark
        {874, "\xA1", L"\u0E01"},
        {437, "\xB0\xE1", L"\u2591\u00DF"},
        {932, "\x82\xA0z", L"\u3042z"},
        {936, "\xC4\xE3", L"\u4F60"},
        {949, "\xB0\xA1", L"\uAC00"},
        {950, "\xA4\xA4", L"\u4E2D"},
        {CP_UTF8, "\xE4\xB8\xAD\xF0\x9F\x98\x80", L"\u4E2D\U0001F600"},
        {CP_ACP, "\xC3\xA9", L"\u00E9"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ToWide(c.cp, c.bytes), c.text) << c.cp;
        EXPECT_EQ(ToBytes(c.cp, c.text), c.bytes) << c.cp;
    }
}

TEST(CodePages, FlagsFollowTheRulesOfEachPage)
{
    wchar_t out[16];
    // The 8-bit code page accepts the flags of an 8-bit page; explicit UTF-8 does not.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, "ab", -1, out, 16), 3);
    // CP_ACP also stands for UTF-8 here, yet the call above takes this flag. The flag rules
    // therefore depend on the page number passed in, not on the page it resolves to.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_PRECOMPOSED, "ab", -1, out, 16), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_FLAGS);
    EXPECT_EQ(MultiByteToWideChar(1252, MB_COMPOSITE, "ab", -1, out, 16), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_FLAGS);

    // Invalid UTF-8 becomes U+FFFD unless the caller asks for an error.
    EXPECT_EQ(ToWide(CP_UTF8, "a\xFF"
                              "b\xE4\xB8"),
              std::wstring(L"a\uFFFDb\uFFFD"));
    // C0 and AF are each invalid, and ED may not be followed by A0, so ED, A0 and 80 count singly:
    // five replacements. The cut-off E4 B8 above is the valid start of a sequence and gives just
    // one.
    EXPECT_EQ(ToWide(CP_UTF8, "\xC0\xAF\xED\xA0\x80"), std::wstring(5, L'\uFFFD')); // one per maximal invalid part
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, out, 16), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_UNICODE_TRANSLATION);

    char bytes[16];
    BOOL used = FALSE;
    // UTF-8 can encode any valid character, so asking whether a default character was used is a
    // parameter error.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, L"a", 1, bytes, 16, nullptr, &used), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, L"a", 1, bytes, 16, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_FLAGS);
    const wchar_t lone[] = {L'a', (wchar_t)0xD800, 0};
    EXPECT_EQ(ToBytes(CP_UTF8, lone), "a\xEF\xBF\xBD");
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone, -1, bytes, 16, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_UNICODE_TRANSLATION);
    // Two surrogate units must join into one character: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600,
    // four bytes in UTF-8 instead of two replacement characters.
    const wchar_t pair[] = {(wchar_t)0xD83D, (wchar_t)0xDE00, 0};
    EXPECT_EQ(ToBytes(CP_UTF8, pair), "\xF0\x9F\x98\x80");

    // Towards an 8-bit page what it cannot hold becomes the default character.
    EXPECT_EQ(ToBytes(1252, L"x\u4E2D", nullptr, &used), "x?");
    EXPECT_TRUE(used);
    EXPECT_EQ(ToBytes(1252, L"x\u00E9", "#", &used), "x\xE9");
    // used was TRUE after the previous conversion, so this shows that a lossless call writes FALSE
    // and does not just leave the variable alone.
    EXPECT_FALSE(used);
    EXPECT_EQ(ToBytes(1252, L"\u4E2D", "#", &used), "#");
    // Through CP_ACP the lone surrogate turns into the default character '?', where explicit
    // CP_UTF8 gave the bytes of U+FFFD, and the used pointer is accepted.
    EXPECT_EQ(ToBytes(CP_ACP, lone, nullptr, &used), "a?");
    EXPECT_TRUE(used);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK | WC_DEFAULTCHAR, L"ok", 2, bytes, 16, nullptr, nullptr),
              2);
}

TEST(CodePages, SizesTerminatorsAndBuffers)
{
    // The three bytes hold two characters. Length -1 converts up to and including the terminator,
    // giving 3; the explicit length 3 below leaves it out, giving 2.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "h\xC3\xA9", -1, nullptr, 0), 3); // terminator included
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "h\xC3\xA9", 3, nullptr, 0), 2);
    wchar_t two[2];
    // Four units are needed and two are offered: the call reports 0, not the number that would
    // have fitted.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, two, 2), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    wchar_t four[4];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, four, 4), 4);
    EXPECT_EQ(std::wstring(four), L"abc");
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u00E9", -1, nullptr, 0, nullptr, nullptr), 3);
    char one[1];
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"\u00E9", -1, one, 1, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
    // A source length of 0 is an error, not an empty conversion.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a", 0, four, 4), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
    EXPECT_EQ(MultiByteToWideChar(12345, 0, "a", 1, four, 4), 0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST(CodePages, PageFactsAndCharacterSteps)
{
    EXPECT_EQ(GetACP(), (UINT)CP_UTF8);
    EXPECT_EQ(GetOEMCP(), 437u);
    struct Case
    {
        UINT cp;
        UINT maxCharSize;
    } cases[] = {{437, 1}, {CP_OEMCP, 1}, {1252, 1}, {932, 2}, {936, 2}, {949, 2}, {950, 2}, {CP_UTF8, 4}, {CP_ACP, 4}};
    for (const Case& c : cases)
    {
        CPINFO info;
        ASSERT_TRUE(GetCPInfo(c.cp, &info)) << c.cp;
        EXPECT_EQ(info.MaxCharSize, c.maxCharSize) << c.cp;
        EXPECT_EQ(info.DefaultChar[0], '?');
    }
    CPINFO info;
    GetCPInfo(932, &info);
    // LeadByte holds pairs of first and last byte. Page 932 has two ranges, 81-9F and E0-FC, so
    // index 0 starts the first and index 3 ends the second; A0 falls between them.
    EXPECT_EQ(info.LeadByte[0], 0x81);
    EXPECT_EQ(info.LeadByte[3], 0xFC);
    EXPECT_TRUE(IsDBCSLeadByteEx(932, 0x82));
    EXPECT_FALSE(IsDBCSLeadByteEx(932, 0xA0));
    EXPECT_TRUE(IsDBCSLeadByteEx(936, 0xFE));
    EXPECT_FALSE(IsDBCSLeadByteEx(1252, 0x82));
    // C3 starts a two-byte UTF-8 sequence, but the ANSI page has no double-byte lead bytes.
    EXPECT_FALSE(IsDBCSLeadByte(0xC3));

    const char* text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    // Character starts in text: the characters take 1, 2, 3 and 4 bytes, so they begin at 0, 1, 3
    // and 6, and the terminator is at 10.
    const char* steps[] = {text, text + 1, text + 3, text + 6, text + 10};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(CharNext(steps[i]), steps[i + 1]);
        EXPECT_EQ(CharPrev(text, steps[i + 1]), steps[i]);
    }
    // Stepping stops at both ends: the terminator has no next character, and the start has no
    // previous one.
    EXPECT_EQ(CharNext(steps[4]), steps[4]);
    EXPECT_EQ(CharPrev(text, text), text);
    const char* sjis = "\x82\xA0z";
    EXPECT_EQ(CharNextExA(932, sjis, 0), sjis + 2);
    EXPECT_EQ(CharNextExA(932, sjis + 2, 0), sjis + 3);
}

TEST(CodePages, TheOemCodePageIsTheOneTheSystemSet)
{
    EXPECT_FALSE(isleadbyte(0x82)) << "page 437 has no lead bytes";
    EXPECT_EQ(ToWide(CP_OEMCP, "\xE1"), L"\u00DF");

    // The window manager's settings set it (tests/platform/win); here the kernel's own setter.
    plat::SetOemCodePage(932);
    EXPECT_EQ(GetOEMCP(), 932u);
    CPINFO info;
    ASSERT_TRUE(GetCPInfo(CP_OEMCP, &info));
    EXPECT_EQ(info.MaxCharSize, 2u);
    EXPECT_EQ(info.LeadByte[0], 0x81);
    EXPECT_EQ(ToWide(CP_OEMCP, "\x82\xA0"), L"\u3042");
    // The run-time library's test agrees with the OEM page's lead-byte table.
    for (int c : {0x00, 0x41, 0x80, 0x81, 0x9F, 0xA0, 0xDF, 0xE0, 0xFC, 0xFD, 0xFF})
        EXPECT_EQ(isleadbyte(c) != 0, IsDBCSLeadByteEx(932, (BYTE)c) != 0) << c;
    EXPECT_FALSE(isleadbyte(-1));
    // The low byte of 0x181 is the lead byte 0x81, so the argument must be range-checked before it
    // is cut to a byte or used as an index.
    EXPECT_FALSE(isleadbyte(0x181));
    // The setting outlives this case, and PageFactsAndCharacterSteps expects 437.
    plat::SetOemCodePage(437);
}

TEST(CodePages, Utf16ConvertsAtTheBoundaryOfStoredFormats)
{
    // D83D DE00 is a valid pair and becomes one character; the DC00 after it has no high surrogate
    // before it and becomes U+FFFD.
    const std::u16string stored = {u'a', 0xD83D, 0xDE00, 0xDC00, u'z'};
    EXPECT_EQ(plat::Utf16ToWide(stored), std::wstring(L"a\U0001F600\uFFFDz"));
    EXPECT_EQ(plat::WideToUtf16(L"a\U0001F600z"), (std::u16string{u'a', 0xD83D, 0xDE00, u'z'}));
}

TEST(Wsprintf, FormatsLikeThePlatform)
{
    // Larger than the 1024 characters wsprintf may write, so the long-text check below stays
    // inside the buffer.
    char out[1100];
    auto fmt = [&](const char* f, auto... args)
    {
        int n = wsprintfA(out, f, args...);
        EXPECT_EQ(n, (int)std::strlen(out)) << f;
        return std::string(out);
    };
    // The width includes the sign: -7 in %05d gives -0007, five characters in all.
    EXPECT_EQ(fmt("%d|%5d|%-5d|%05d|%i", 42, -42, 7, -7, 0), "42|  -42|7    |-0007|0");
    EXPECT_EQ(fmt("%u|%x|%X|%#x|%#X|%08X", 4000000000u, 255, 255, 255, 0xabcu, 0xbeefu),
              "4000000000|ff|FF|0xff|0XABC|0000BEEF");
    EXPECT_EQ(fmt("%ld|%lu|%lx|%.3d", (LONG)-5, (DWORD)5, (DWORD)0xA, 7), "-5|5|a|007");
    EXPECT_EQ(fmt("[%s][%6s][%-6s][%.2s][%s]", "ab", "ab", "ab", "abc", (const char*)nullptr),
              "[ab][    ab][ab    ][ab][(null)]");
    // In the narrow function %S takes wide text and writes it as UTF-8. %hd keeps the low 16 bits,
    // so 65537 prints as 1.
    EXPECT_EQ(fmt("%c%c|%%|%S|%ls|%hd", 'o', 'k', L"\u00E9", L"w", 65537), "ok|%|\xC3\xA9|w|1");
    // An unknown conversion letter is printed without its percent sign and takes no argument.
    EXPECT_EQ(fmt("%q"), "q");
    std::string longText(2000, 'x');
    EXPECT_EQ(wsprintfA(out, "%s", longText.c_str()), 1023); // at most 1024 with the terminator

    wchar_t wout[64];
    // Here %S has the opposite meaning and takes narrow text. The result counts wide characters,
    // so each accented letter counts once, making 12.
    EXPECT_EQ(wsprintfW(wout, L"%s=%d %S %c %hs", L"w\u00E9", 12, "n\xC3\xA9", L'Z', "h"), 12);
    EXPECT_EQ(std::wstring(wout), L"w\u00E9=12 n\u00E9 Z h");
}

TEST(Strings, LstrFunctionsAndComparisons)
{
    EXPECT_EQ(lstrlen(nullptr), 0);
    EXPECT_EQ(lstrlenW(L"abc"), 3);
    char buf[8];
    // The count includes the terminator: 4 leaves room for three characters.
    lstrcpyn(buf, "abcdefgh", 4);
    EXPECT_STREQ(buf, "abc");
    lstrcpy(buf, "xy");
    lstrcat(buf, "z");
    EXPECT_STREQ(buf, "xyz");

    // Sorted as the platform sorts words: case decides only between otherwise equal strings.
    struct Case
    {
        const char* a;
        const char* b;
        int cmp;
        int cmpi;
    } cases[] = {
        {"apple", "Banana", -1, -1}, {"a", "A", -1, 0}, {"B", "a", 1, 1},     {"abc", "ab", 1, 1},
        {"Same", "same", 1, 0},      {"", "", 0, 0},    {"x1", "X2", -1, -1}, {"file10", "file9", -1, -1},
    };
    // The results must be exactly -1, 0 or 1, because CompareString is expected to return
    // CSTR_EQUAL plus the same number. Digits compare one at a time, so file10 sorts before file9.
    for (const Case& c : cases)
    {
        EXPECT_EQ(lstrcmp(c.a, c.b), c.cmp) << c.a << " " << c.b;
        EXPECT_EQ(lstrcmpi(c.a, c.b), c.cmpi) << c.a << " " << c.b;
        EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, c.a, -1, c.b, -1), CSTR_EQUAL + c.cmp);
        EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, NORM_IGNORECASE, c.a, -1, c.b, -1), CSTR_EQUAL + c.cmpi);
    }
    // The length 2 cuts abX to ab, while -1 reads the other string to its terminator.
    EXPECT_EQ(CompareString(LOCALE_USER_DEFAULT, 0, "abX", 2, "ab", -1), CSTR_EQUAL);
}
