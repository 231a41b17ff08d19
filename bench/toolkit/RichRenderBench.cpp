// The rich-edit renderer on a long text (about 10,000 characters in paragraphs, as plain text and as
// rich text with bold, italic and coloured runs) at a fixed width, beside the platform's DrawText of
// the same text with DT_WORDBREAK (DT_CALCRECT, then drawing) at the same width in the same font:
// - RichRenderLayout: the text set, then one TxDraw (reading, measuring, lines and drawing);
// - RichRenderExtent: the text set, then one full GetTextExtent (its binary search of layouts);
// - DrawTextCalcAndDraw: the yardstick.
// And a short sample measured (GetTextExtent) in fonts just realised, nothing of them cached yet:
// - RichRenderMeasureFreshFont/points:1638 at the largest size rich text can ask for (its glyphs 2,048
//   pixels high); /points:10 at a normal size is its yardstick: measuring costs about the same at
//   any size, since advances come from the font without the glyphs being drawn.
#include "toolkit/common/drawing/XTPRichRender.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

constexpr int kWidth = 400;
constexpr int kCanvasHeight = 3000;

const char* const kWords[] = {"the",  "editor", "draws",   "tooltips", "with", "rich",   "text",  "in",
                              "runs", "of",     "several", "formats",  "and",  "breaks", "lines", "at",
                              "word", "edges",  "while",   "keeping",  "each", "whole"};

// Paragraphs of about 500 characters, 10,000 in all; in rich text every fifth word is bold, every
// seventh italic and every eleventh red.
std::string MakeText(bool bRich)
{
    std::string text = bRich ? "{\\rtf1{\\colortbl;\\red200\\green0\\blue0;}" : "";
    size_t nPlain = 0, nParagraph = 0;
    unsigned n = 0;
    while (nPlain < 10000)
    {
        const std::string word = kWords[(n * 7 + n / 5) % std::size(kWords)];
        const char* format = !bRich        ? nullptr
                             : n % 5 == 0  ? "\\b"
                             : n % 7 == 0  ? "\\i"
                             : n % 11 == 0 ? "\\cf1"
                                           : nullptr;
        text += format ? "{" + std::string(format) + " " + word + "}" : word;
        nPlain += word.size();
        nParagraph += word.size();
        if (nParagraph > 500)
        {
            text += bRich ? "\\par\n" : "\r\n";
            nPlain += 2;
            nParagraph = 0;
        }
        else
        {
            text += " ";
            ++nPlain;
        }
        ++n;
    }
    if (bRich)
        text += "}";
    return text;
}

const std::string& Text(bool bRich)
{
    static const std::string plain = MakeText(false), rich = MakeText(true);
    return bRich ? rich : plain;
}

// A 32-bit canvas tall enough for the whole text, and the message font.
struct Scene
{
    HDC hDC = ::CreateCompatibleDC(NULL);
    HBITMAP hCanvas = nullptr;
    HGDIOBJ hOldBitmap = nullptr;
    HFONT hFont = nullptr;

    Scene()
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = kWidth;
        bmi.bmiHeader.biHeight = -kCanvasHeight;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        hCanvas = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
        hOldBitmap = ::SelectObject(hDC, hCanvas);
        NONCLIENTMETRICSA ncm = {};
        ncm.cbSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
        ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
        hFont = ::CreateFontIndirectA(&ncm.lfMessageFont);
    }
    ~Scene()
    {
        ::SelectObject(hDC, hOldBitmap);
        ::DeleteObject(hCanvas);
        ::DeleteObject(hFont);
        ::DeleteDC(hDC);
    }
};

void RichRenderLayout(benchmark::State& state)
{
    Scene scene;
    CXTPRichRender render;
    const std::string& text = Text(state.range(0) != 0);
    CRect rc(0, 0, kWidth, kCanvasHeight);
    for (auto _ : state)
    {
        render.SetText(text.c_str());
        render.DrawText(scene.hDC, rc);
    }
}
BENCHMARK(RichRenderLayout)->ArgName("rich")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void RichRenderExtent(benchmark::State& state)
{
    Scene scene;
    CXTPRichRender render;
    const std::string& text = Text(state.range(0) != 0);
    CSize szExtent;
    for (auto _ : state)
    {
        render.SetText(text.c_str());
        render.GetTextExtent(scene.hDC, szExtent, kWidth);
    }
    state.counters["height"] = szExtent.cy;
}
BENCHMARK(RichRenderExtent)->ArgName("rich")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void DrawTextCalcAndDraw(benchmark::State& state)
{
    Scene scene;
    const std::string& text = Text(false);
    HGDIOBJ hOldFont = ::SelectObject(scene.hDC, scene.hFont);
    ::SetBkMode(scene.hDC, TRANSPARENT);
    int nHeight = 0;
    for (auto _ : state)
    {
        CRect rc(0, 0, kWidth, 0);
        nHeight = ::DrawText(scene.hDC, text.c_str(), (int)text.size(), rc, DT_WORDBREAK | DT_CALCRECT);
        ::DrawText(scene.hDC, text.c_str(), (int)text.size(), rc, DT_WORDBREAK);
    }
    state.counters["height"] = nHeight;
    ::SelectObject(scene.hDC, hOldFont);
}
BENCHMARK(DrawTextCalcAndDraw)->Unit(benchmark::kMicrosecond);

// Realises more fonts than the platform keeps, so that the next use of any other font realises it
// anew, with no glyph or advance of it cached.
void ForgetRealisedFonts(HDC hDC)
{
    for (int nHeight = 1; nHeight <= 100; ++nHeight)
    {
        HFONT hFont = ::CreateFontA(-nHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                                    "Vex Fixed Test");
        HGDIOBJ hOld = ::SelectObject(hDC, hFont);
        TEXTMETRICA tm;
        ::GetTextMetricsA(hDC, &tm);
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hFont);
    }
}

void RichRenderMeasureFreshFont(benchmark::State& state)
{
    Scene scene;
    CXTPRichRender render;
    const std::string text = "{\\rtf1\\fs" + std::to_string(state.range(0) * 2) +
                             " The editor draws tooltips with rich text\\par in runs of several formats}";
    CSize szExtent;
    for (auto _ : state)
    {
        state.PauseTiming();
        ForgetRealisedFonts(scene.hDC);
        state.ResumeTiming();
        render.SetText(text.c_str());
        render.GetTextExtent(scene.hDC, szExtent, kWidth);
    }
    state.counters["height"] = szExtent.cy;
}
BENCHMARK(RichRenderMeasureFreshFont)->ArgName("points")->Arg(1638)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
