// The mark-up tokenizer's throughput over a generated 1 MB document (nested elements, attributes,
// text runs with entities, comments), read to its end, beside expat parsing the same bytes with
// empty element and character handlers. The goal: at least half of expat's MB/s.
#include "bench/markup/MarkupBenchDocuments.h"
#include "toolkit/markup/parser/XTPMarkupParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

const std::string& Document()
{
    return markupbench::PanelDocument();
}

void MarkupParserTokens(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state)
    {
        CXTPMarkupParser parser;
        parser.SetBuffer(text.data(), text.data() + text.size());
        int nTokens = 0;
        int nToken;
        while ((nToken = parser.GetToken()) > 0)
            ++nTokens;
        if (nToken != CXTPMarkupParser::tokenEof)
        {
            state.SkipWithError("the document did not read to its end");
            break;
        }
        benchmark::DoNotOptimize(nTokens);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
BENCHMARK(MarkupParserTokens)->Unit(benchmark::kMillisecond);

void ExpatYardstick(benchmark::State& state)
{
    markupbench::ExpatYardstick(state, Document());
}
BENCHMARK(ExpatYardstick)->Unit(benchmark::kMillisecond);

} // namespace
