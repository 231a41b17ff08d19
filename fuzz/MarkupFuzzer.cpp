// Mark-up text the whole way: arbitrary bytes through the entry functions (parse and build), then
// measured, arranged and drawn into a small 32-bit bitmap, and released. Whatever the text, the build
// ends in a tree or a message, reads nothing outside the text and leaves nothing behind; whatever it
// builds lays out and draws.
//
// Seeds: fuzz/corpus/markup; dictionary: fuzz/MarkupParser.dict.
//   build-fuzz/bin/fuzz_markup -dict=fuzz/MarkupParser.dict -max_total_time=60 <new folder> fuzz/corpus/markup
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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
