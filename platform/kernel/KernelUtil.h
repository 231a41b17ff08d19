// Small helpers shared by the kernel's sources (platform internal).
#pragma once

#include "platform/kernel/WinBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace plat
{

inline bool IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

inline char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// Compares without regard to ASCII letter case: <0, 0, >0.
int CompareFolded(std::string_view a, std::string_view b);

// Copies text out the way the platform's string getters do: when it fits with its terminator,
// writes it and returns its length; otherwise writes nothing and returns the size needed including
// the terminator.
DWORD CopyStringOut(const std::string& text, LPSTR buffer, DWORD bufferLength);

// FILETIME of a Unix time given in nanoseconds.
FILETIME FileTimeFromUnixNs(int64_t ns);

// UTF-8 <-> wide (UTF-32) text; invalid sequences become U+FFFD.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);

} // namespace plat
