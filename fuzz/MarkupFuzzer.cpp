// Mark-up text the whole way: arbitrary bytes through the entry functions (parse and build), then
// measured, arranged and drawn into a small 32-bit bitmap, and released. Whatever the text, the build
// ends in a tree or a message, reads nothing outside the text and leaves nothing behind; whatever it
// builds lays out and draws. It runs inside a scratch folder of its own holding one small picture, so
// that "file://" sources read there (only regular files are opened, so a source naming a device or a
// pipe loads nothing and never blocks).
//
// Seeds: fuzz/corpus/markup; dictionary: fuzz/MarkupParser.dict.
//   build-fuzz/bin/fuzz_markup -dict=fuzz/MarkupParser.dict -max_total_time=60 <new folder> fuzz/corpus/markup
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

std::filesystem::path g_scratch;

void RemoveScratch()
{
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    std::filesystem::remove_all(g_scratch, ec);
}

// A 2 x 1 24-bit bitmap: a red pixel and a pure green one.
const unsigned char kPicture[] = {'B', 'M', 62, 0, 0,  0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0,   0, 2,   0, 0, 0, 1, 0,
                                  0,   0,   1,  0, 24, 0, 0, 0, 0, 0, 0,  0, 8, 0, 0,  0, 0,   0, 0,   0, 0, 0, 0, 0,
                                  0,   0,   0,  0, 0,  0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 255, 0, 255, 0, 0, 0};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Corpus folders, inputs and the path options are read and written after the move into the
    // scratch folder: they are made absolute first.
    static std::vector<std::string> s_arguments;
    s_arguments.reserve((size_t)*argc);
    for (int i = 1; i < *argc; ++i)
    {
        std::string strArgument = (*argv)[i];
        const size_t nEquals = strArgument.find('=');
        if (!strArgument.empty() && strArgument[0] != '-')
            strArgument = std::filesystem::absolute(strArgument).string();
        else if (nEquals != std::string::npos &&
                 (strArgument.rfind("-dict=", 0) == 0 || strArgument.rfind("-artifact_prefix=", 0) == 0 ||
                  strArgument.rfind("-exact_artifact_path=", 0) == 0))
            strArgument = strArgument.substr(0, nEquals + 1) +
                          std::filesystem::absolute(strArgument.substr(nEquals + 1)).string() +
                          (strArgument.back() == '/' ? "/" : "");
        s_arguments.push_back(strArgument);
        (*argv)[i] = s_arguments.back().data();
    }

    std::string strTemplate = (std::filesystem::temp_directory_path() / "vexmarkupfuzzXXXXXX").string();
    if (::mkdtemp(strTemplate.data()))
    {
        g_scratch = strTemplate;
        std::ofstream(g_scratch / "picture.bmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(kPicture), sizeof(kPicture));
        std::error_code ec;
        std::filesystem::current_path(g_scratch, ec);
        std::atexit(&RemoveScratch);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The entry takes a C string: the text ends at its first zero, as a caller's would.
    const std::string text(reinterpret_cast<const char*>(data), size);
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, text.c_str());
    // A failure always says why.
    if (!pRoot && !*pContext->GetLastParseError())
        std::abort();
    if (pRoot)
    {
        XTPMarkupMeasureElement(pRoot, 64, 32);
        HDC hDC = ::CreateCompatibleDC(NULL);
        BITMAPINFO bmi = {};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        const RECT rc = {0, 0, 64, 32};
        XTPMarkupRenderElement(pRoot, hDC, &rc);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
    }
    XTPMarkupReleaseElement(pRoot);
    // Every element held a count on the context: with the tree gone, the caller's is the last.
    if (pContext->Release() != 0)
        std::abort();
    return 0;
}
