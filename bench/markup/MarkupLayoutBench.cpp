// The whole mark-up path in cumulative stages over two generated documents of about 1,000 elements
// each: the panel document (nested stack panels, grids and borders with backgrounds and frames,
// holding text blocks of a few words) and the controls document (the same panels holding buttons,
// check boxes, radio buttons, shapes and images, part of it in a scroll viewer). Stage 0 reads the
// tokens, 1 parses and builds the tree, 2 adds measure and arrange in 1280 x 800, 3 adds rendering
// into a 1280 x 800 32-bit bitmap; each stage runs on both documents in the same run.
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

const std::string& ControlsDocument()
{
    static const std::string document = []
    {
        std::string text = "<StackPanel Background=\"White\">\n <ScrollViewer Height=\"300\">\n  <StackPanel>\n";
        int nElements = 3;
        for (int i = 0; nElements < 1000; ++i)
        {
            const std::string n = std::to_string(i);
            if (i == 20)
                text += "  </StackPanel>\n </ScrollViewer>\n";
            text += "  <Border BorderBrush=\"#336699\" BorderThickness=\"1\" Padding=\"1\">"
                    "<StackPanel Orientation=\"Horizontal\">\n";
            text += "   <Button Padding=\"2\">Run " + n + "</Button>\n";
            text += "   <CheckBox IsChecked=\"" +
                    std::string(i % 3 == 0   ? "True"
                                : i % 3 == 1 ? "False"
                                             : "") +
                    "\">Check " + n + "</CheckBox>\n";
            text += "   <RadioButton IsChecked=\"" + std::string(i % 2 ? "True" : "False") + "\">Pick " + n +
                    "</RadioButton>\n";
            text += "   <Ellipse Width=\"16\" Height=\"12\" Fill=\"Orange\" Stroke=\"Black\"/>\n";
            text += "   <Polyline Points=\"0,0 6,10 12,0 18,10\" Stroke=\"Green\" StrokeThickness=\"2\"/>\n";
            text += "   <Rectangle Width=\"12\" Height=\"12\" Fill=\"Teal\" Stroke=\"Navy\"/>\n";
            text += "   <Image Source=\"" + std::to_string(1000 + i) + "\" Width=\"16\" Height=\"16\"/>\n";
            text += "  </StackPanel></Border>\n";
            nElements += 12; // the border, the row, three buttons with their texts, four shapes and an image
        }
        text += "</StackPanel>\n";
        return text;
    }();
    return document;
}

void MarkupStages(benchmark::State& state)
{
    const int nStage = (int)state.range(0);
    const bool bControls = state.range(1) != 0;
    const std::string& text = bControls ? ControlsDocument() : LayoutDocument();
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
    state.SetLabel(std::string(bControls ? "controls " : "panels ") + (nStage == 0   ? "parse"
                                                                       : nStage == 1 ? "+build"
                                                                       : nStage == 2 ? "+measure, arrange"
                                                                                     : "+render"));
}
BENCHMARK(MarkupStages)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

} // namespace
