// The rich-text reader over arbitrary bytes, then the whole way through the rich-edit renderer:
// whatever the text (truncated, unbalanced, nested without end, escapes cut short), the reader keeps
// what it read in a well-formed story and never reads outside the text, and the renderer measures
// and draws it. The first byte is the maximum width to measure against.
//
// Seeds: fuzz/corpus/rich_text; dictionary: fuzz/RichText.dict.
//   build-fuzz/bin/fuzz_rich_text -dict=fuzz/RichText.dict -max_total_time=60 <new folder> fuzz/corpus/rich_text
#include "platform/controls/richedit/RichTextStory.h"
#include "toolkit/common/drawing/XTPRichRender.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{

// Runs in order, the first at 0, none empty, none while the text is; the only control characters
// are the tab and the two line ends.
void CheckStory(const plat::richedit::Story& story)
{
    if (story.text.empty() != story.runs.empty())
        std::abort();
    for (size_t r = 0; r < story.runs.size(); ++r)
    {
        size_t end = r + 1 < story.runs.size() ? story.runs[r + 1].start : story.text.size();
        if ((r == 0 && story.runs[r].start != 0) || story.runs[r].start >= end)
            std::abort();
    }
    for (wchar_t c : story.text)
        if (c < 0x20 && c != L'\t' && c != plat::richedit::Story::kParagraphEnd &&
            c != plat::richedit::Story::kLineBreak)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int nMaxWidth = data[0];
    // The reader takes the bytes as they are (an exact-size view); the renderer a C string.
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    plat::richedit::Story story;
    if (plat::richedit::ReadRtf(bytes, story))
        CheckStory(story);

    const std::string text(bytes.data(), bytes.size());
    CXTPRichRender render;
    render.SetText(text.c_str());
    HDC hDC = ::CreateCompatibleDC(NULL);
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 64;
    bmi.bmiHeader.biHeight = -32;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hCanvas = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hCanvas);
    CSize szExtent;
    render.GetTextExtent(hDC, szExtent, nMaxWidth);
    if (szExtent.cx < 0 || szExtent.cy < 0)
        std::abort();
    CRect rc(0, 0, 64, 32);
    render.DrawText(hDC, rc);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hCanvas);
    ::DeleteDC(hDC);
    return 0;
}
