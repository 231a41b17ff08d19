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
#include <expat.h>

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

void BuildText(benchmark::State& state, const std::string& text)
{
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    for (auto _ : state)
    {
        CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, text.c_str());
        if (!pRoot)
        {
            state.SkipWithError(pContext->GetLastParseError());
            break;
        }
        XTPMarkupReleaseElement(pRoot);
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

void XMLCALL OnStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL OnEnd(void*, const XML_Char*) {}
void XMLCALL OnCharacters(void*, const XML_Char*, int) {}

void ExpatYardstickOfTheBuild(benchmark::State& state)
{
    const std::string& text = BuildDocument();
    for (auto _ : state)
    {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, &OnStart, &OnEnd);
        XML_SetCharacterDataHandler(parser, &OnCharacters);
        const XML_Status status = XML_Parse(parser, text.data(), (int)text.size(), XML_TRUE);
        XML_ParserFree(parser);
        if (status != XML_STATUS_OK)
        {
            state.SkipWithError("expat refused the document");
            break;
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
BENCHMARK(ExpatYardstickOfTheBuild)->Unit(benchmark::kMillisecond);

} // namespace
