// What the seed writers of the targets that read archives share: a store into memory written as a
// seed, and the wide strings that storing itself never writes.
#pragma once

#include "platform/framework/Afx.h"

#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <string>

namespace fuzzsupport
{

// The seed `name`: what `store` writes into a storing archive.
template <class Store>
void WriteArchiveSeed(const std::string& name, Store store)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
    }
    const size_t nLength = size_t(file.GetLength());
    BYTE* pBytes = file.Detach();
    WriteSeed(name, std::string_view(reinterpret_cast<const char*>(pBytes), nLength));
    std::free(pBytes);
}

// A string as the archive stores a wide one: the UTF-16 marker, the length in units with the same
// escapes as a narrow one's, then the units.
inline void StoreWideString(CArchive& ar, const std::u16string& text)
{
    ar << (BYTE)0xFF << (WORD)0xFFFE;
    const size_t n = text.size();
    if (n < 0xFF)
        ar << (BYTE)n;
    else if (n < 0xFFFE)
        ar << (BYTE)0xFF << (WORD)n;
    else
        ar << (BYTE)0xFF << (WORD)0xFFFF << (DWORD)n;
    for (char16_t c : text)
        ar << (WORD)c;
}

// n units of text of every UTF-8 width: letters, accented letters, CJK and a surrogate pair.
inline std::u16string WideText(size_t n)
{
    static const std::u16string kPattern = u"Vex\u00e9\u00df\u4e2d\u6587\U0001F600 ";
    std::u16string text;
    for (size_t i = 0; i < n; ++i)
        text += kPattern[i % kPattern.size()];
    return text;
}

} // namespace fuzzsupport
