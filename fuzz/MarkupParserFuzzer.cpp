// The mark-up tokenizer over random text: every token stream must end, in an end of input or an
// error, without reading outside the text or growing beyond it. The first byte chooses how the text
// is read: UTF-8, the ANSI code page, a double-byte code page (the OEM code page is set to 932, so
// lead bytes pair with their trail byte), or wide text; and whether words come joined as the builder
// reads them.
//
// Seeds: fuzz/corpus/markup_parser; dictionary: fuzz/MarkupParser.dict.
//   build-fuzz/bin/fuzz_markup_parser -dict=fuzz/MarkupParser.dict -max_total_time=60 <new folder>
//   fuzz/corpus/markup_parser
#include "platform/win/UserSettings.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/markup/parser/XTPMarkupParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    plat::SystemSettings settings = plat::GetSystemSettings();
    settings.oemCodePage = 932;
    plat::ChangeSystemSettings(settings);
    if (XTPOEMCodePageMaxCharSize() != 2)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t mode = data[0] % 4;
    const BOOL bJoinWords = data[0] / 4 % 2;
    ++data;
    --size;

    CXTPMarkupParser parser;
    parser.SetJoinWords(bJoinWords);
    // Exactly sized copies, so the sanitizer sees a read past the end.
    std::vector<char> bytes(data, data + size);
    std::vector<wchar_t> wide;
    if (mode == 3)
    {
        // Wide text: each byte pair a character, some of them beyond the basic plane.
        for (size_t i = 0; i + 1 < size; i += 2)
            wide.push_back((wchar_t)(data[i] | data[i + 1] << 8) + (data[i + 1] == 0xFF ? 0x10000 : 0));
        parser.SetBuffer(wide.data(), wide.data() + wide.size());
    }
    else
    {
        parser.SetEncoding(mode == 0 ? CP_UTF8 : mode == 1 ? CP_ACP : 932);
        parser.SetBuffer(bytes.data(), bytes.data() + bytes.size());
    }

    // Each token takes at least one character, but for the end of a section, which follows its data.
    const size_t nMaxTokens = 2 * size + 4;
    size_t nTokens = 0;
    for (;;)
    {
        const int nToken = parser.GetToken();
        if (nToken == CXTPMarkupParser::tokenEof || nToken == CXTPMarkupParser::tokenError)
            break;
        if (++nTokens > nMaxTokens)
            std::abort(); // the stream does not end
        // Whatever a token holds is terminated and never longer than the input.
        if (std::wcslen(parser.GetValue()) > size || std::wcslen(parser.GetTagName()) > 127 ||
            std::wcslen(parser.GetAttributeName()) > 127)
            std::abort();
    }
    return 0;
}
