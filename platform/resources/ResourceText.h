// Text conversions at the boundary of the binary resource formats, which store UTF-16 little-endian
// text, while the program's 8-bit text is UTF-8 and its wide text is 32-bit wchar_t.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat
{

// Invalid sequences (lone surrogates, bad UTF-8) become U+FFFD.
std::u32string Utf16ToCodePoints(const uint8_t* le16, size_t units);
std::string Utf16ToUtf8(const uint8_t* le16, size_t units);
std::wstring Utf16ToWide(const uint8_t* le16, size_t units);
std::string WideToUtf8(const wchar_t* text, size_t length);
std::wstring Utf8ToWide(const char* text, size_t length);

// The length of the longest prefix of text[0, length) that ends on a character boundary and has at
// most `limit` bytes, so that truncated UTF-8 stays valid.
size_t Utf8PrefixLength(const char* text, size_t length, size_t limit);

} // namespace plat
