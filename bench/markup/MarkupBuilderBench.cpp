// Building mark-up: a generated 1 MB document of text with spans, runs, line breaks, hyperlinks and
// converted attributes, parsed and built into an element tree through the entry function and released,
// beside expat parsing the same bytes with empty element and character handlers; and the parser
// benchmark's 1 MB document of pages, panels and borders built the same way (its expat figure is the
// parser benchmark's ExpatYardstick, on the same bytes).
#include "bench/markup/MarkupBenchDocuments.h"
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace
{

const std::string& BuildDocument()
{
    static const std::string document = []
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextBlock TextWrapping=\"Wrap\" "
                           "Margin=\"1, 2, 3, 4\" Background=\"White\">\n";
        for (int i = 0; text.size() < 1024 * 1024; ++i)
        {
            const std::string n = std::to_string(i);
            text += "  <!-- block " + n + ": a caption and a paragraph -->\n";
            text += "  <Span Foreground=\"#FF336699\" FontWeight=\"Bold\" FontSize=\"9pt\" x:Name=\"caption" + n +
                    "\">Caption " + n + "</Span><LineBreak/>\n";
            text += "  Item " + n +
                    " says &lt;hello&gt; &amp; welcome, with &#169; and &#x20AC; in a run of ordinary words"
                    " <Bold>bold text</Bold> and <Italic Cursor=\"Hand\">more</Italic> words.\n";
            text += "  <Hyperlink ToolTip=\"link " + n + "\">a link</Hyperlink><LineBreak/>\n";
        }
        text += "</TextBlock>\n";
        return text;
    }();
    return document;
}

// Builds the text and releases the tree, each iteration; pfnCheck (when given) answers an error
// about the tree, or null.
void BuildText(benchmark::State& state, const std::string& text,
               const std::function<const char*(CXTPMarkupUIElement*)>& pfnCheck = nullptr)
{
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    for (auto _ : state)
    {
        CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, text.c_str());
        const char* lpszError = !pRoot ? pContext->GetLastParseError() : pfnCheck ? pfnCheck(pRoot) : nullptr;
        XTPMarkupReleaseElement(pRoot);
        if (lpszError)
        {
            state.SkipWithError(lpszError);
            break;
        }
    }
    XTPMarkupReleaseContext(pContext);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}

void MarkupBuild(benchmark::State& state)
{
    BuildText(state, BuildDocument());
}
BENCHMARK(MarkupBuild)->Unit(benchmark::kMillisecond);

void MarkupBuildPanels(benchmark::State& state)
{
    BuildText(state, markupbench::PanelDocument());
}
BENCHMARK(MarkupBuildPanels)->Unit(benchmark::kMillisecond);

// One start tag holding the Width attribute N times (the argument), each copy a different number:
// the later value is set over the earlier, so the tree holds one value whatever N is. Counters: the
// document's size and the process's peak memory (run each argument in a process of its own:
// bench/markup-memory.sh); the build must cost about what the document does, not a value a copy.
void RepeatedAttribute(benchmark::State& state)
{
    const int nCopies = (int)state.range(0);
    std::string text = "<Border";
    for (int i = 1; i <= nCopies; ++i)
        text += " Width=\"" + std::to_string(i % 100000) + "\"";
    text += "/>";
    const int nLast = nCopies % 100000;
    BuildText(state, text,
              [nLast](CXTPMarkupUIElement* pRoot)
              {
                  return XTPMarkupMeasureElement(pRoot, 1 << 20, 1 << 20).cx == nLast
                             ? nullptr
                             : "the last Width was not the one set";
              });
    state.counters["document_mb"] = double(text.size()) / (1024.0 * 1024.0);
    state.counters["peak_mb"] = markupbench::PeakMegabytes();
}
BENCHMARK(RepeatedAttribute)->Arg(1)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExpatYardstickOfTheBuild(benchmark::State& state)
{
    markupbench::ExpatYardstick(state, BuildDocument());
}
BENCHMARK(ExpatYardstickOfTheBuild)->Unit(benchmark::kMillisecond);

} // namespace
