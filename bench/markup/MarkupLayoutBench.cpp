// The whole mark-up path in cumulative stages over a generated document of about 1,000 elements
// (nested stack panels, grids and borders with backgrounds and frames, holding text blocks of a few
// words): 0 reads the tokens, 1 parses and builds the tree, 2 adds measure and arrange in 1280 x 800,
// 3 adds rendering into a 1280 x 800 32-bit bitmap.
#include "toolkit/markup/XTPMarkupContext.h"
#include "toolkit/markup/XTPMarkupEntry.h"
#include "toolkit/markup/elements/XTPMarkupUIElement.h"
#include "toolkit/markup/parser/XTPMarkupParser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

const int kWidth = 1280, kHeight = 800;

const std::string& LayoutDocument()
{
    static const std::string document = []
    {
        const char* const kWords[] = {"harbour", "lantern", "tide", "rope", "anchor", "gull", "mast", "keel"};
        std::string text = "<StackPanel Background=\"White\">\n";
        int nElements = 1;
        for (int i = 0; nElements < 1000; ++i)
        {
            const std::string n = std::to_string(i);
            text += " <Border Background=\"#F0F4FF\" BorderBrush=\"#336699\" BorderThickness=\"1\" Padding=\"2\">\n";
            text += "  <Grid><Grid.ColumnDefinitions><ColumnDefinition Width=\"Auto\"/><ColumnDefinition/>"
                    "</Grid.ColumnDefinitions>\n";
            text += "   <TextBlock>" + std::string(kWords[i % 8]) + " " + n + "</TextBlock>\n";
            text += "   <StackPanel Grid.Column=\"1\" Orientation=\"Horizontal\">\n";
            for (int j = 0; j < 3; ++j)
            {
                text += "    <Border Background=\"#FFFFE0\" BorderBrush=\"Gray\" BorderThickness=\"1\" Margin=\"1\">"
                        "<TextBlock>" +
                        std::string(kWords[(i + j) % 8]) + " and " + kWords[(i + j + 3) % 8] +
                        "</TextBlock></Border>\n";
            }
            text += "   </StackPanel>\n  </Grid>\n </Border>\n";
            nElements += 13; // the border, the grid, two definitions, a text, the row, three framed texts
        }
        text += "</StackPanel>\n";
        return text;
    }();
    return document;
}

void MarkupStages(benchmark::State& state)
{
    const int nStage = (int)state.range(0);
    const std::string& text = LayoutDocument();
    CXTPMarkupContext* pContext = XTPMarkupCreateContext(NULL);
    HDC hDC = ::CreateCompatibleDC(NULL);
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    const RECT rc = {0, 0, kWidth, kHeight};

    for (auto _ : state)
    {
        if (nStage == 0)
        {
            CXTPMarkupParser parser;
            parser.SetBuffer(text.data(), text.data() + text.size());
            int nToken;
            while ((nToken = parser.GetToken()) > 0)
                benchmark::DoNotOptimize(nToken);
            continue;
        }
        CXTPMarkupUIElement* pRoot = XTPMarkupParseText(pContext, text.c_str());
        if (!pRoot)
        {
            state.SkipWithError(pContext->GetLastParseError());
            break;
        }
        if (nStage >= 2)
            XTPMarkupMeasureElement(pRoot, kWidth, kHeight);
        if (nStage == 2)
            pRoot->Arrange(CRect(rc));
        if (nStage >= 3)
            XTPMarkupRenderElement(pRoot, hDC, &rc);
        XTPMarkupReleaseElement(pRoot);
    }

    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    XTPMarkupReleaseContext(pContext);
    state.SetLabel(nStage == 0 ? "parse" : nStage == 1 ? "+build" : nStage == 2 ? "+measure, arrange" : "+render");
}
BENCHMARK(MarkupStages)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
