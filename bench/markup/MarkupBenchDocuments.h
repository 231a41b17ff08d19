// The generated documents the mark-up benchmarks share.
#pragma once

#include <benchmark/benchmark.h>
#include <expat.h>
#include <sys/resource.h>

#include <string>
#include <string_view>

namespace markupbench
{

// The yardstick: expat parses the text with empty element and character handlers, each iteration.
inline void ExpatYardstick(benchmark::State& state, const std::string& text)
{
    struct Handlers
    {
        static void XMLCALL OnStart(void*, const XML_Char*, const XML_Char**) {}
        static void XMLCALL OnEnd(void*, const XML_Char*) {}
        static void XMLCALL OnCharacters(void*, const XML_Char*, int) {}
    };
    for (auto _ : state)
    {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, &Handlers::OnStart, &Handlers::OnEnd);
        XML_SetCharacterDataHandler(parser, &Handlers::OnCharacters);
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

// The process's peak resident memory in MB. It never falls, so a benchmark that reports it runs in a
// process of its own (bench/markup-memory.sh).
inline double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// At least nBytes: a page holding a panel of blocks, each a panel with a bordered caption and a
// paragraph (nested elements, attributes, text runs with entities, comments).
inline std::string PanelDocumentOfSize(size_t nBytes)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Page>\n<StackPanel Background=\"White\">\n";
    for (int i = 0; text.size() < nBytes; ++i)
    {
        const std::string n = std::to_string(i);
        text += "  <!-- block " + n + ": a panel with a bordered caption and a paragraph -->\n";
        text += "  <StackPanel Orientation=\"Vertical\" Margin=\"1, 2, 3, 4\" x:Name=\"panel" + n + "\">\n";
        text += "    <Border BorderBrush=\"#FF336699\" BorderThickness=\"1\" Padding=\"2\">\n";
        text += "      <TextBlock FontWeight=\"Bold\" Text=\"Caption " + n + "\"/>\n";
        text += "    </Border>\n";
        text += "    <TextBlock TextWrapping=\"Wrap\">Item " + n +
                " says &lt;hello&gt; &amp; welcome, with &#169; and &#x20AC; in a run of ordinary words"
                " <Bold>bold text</Bold> and <Italic>more</Italic> words.</TextBlock>\n";
        text += "  </StackPanel>\n";
    }
    text += "</StackPanel>\n</Page>\n";
    return text;
}

// About 1 MB of the panel document.
inline const std::string& PanelDocument()
{
    static const std::string document = PanelDocumentOfSize(1024 * 1024);
    return document;
}

// The layout documents: blocks of a caption beside a row of three framed boxes of two words each, as
// many as make about 1,000 mark-up elements. Both spellings of it (mark-up and HTML) come from here,
// so the two engines get the same words in the same shapes.
template <class Block>
std::string LayoutBlocks(std::string text, Block block)
{
    static const char* const kWords[] = {"harbour", "lantern", "tide", "rope", "anchor", "gull", "mast", "keel"};
    // Each mark-up block is 13 elements: the border, the grid, two column definitions, the caption,
    // the row, and three framed texts.
    for (int i = 0, nElements = 1; nElements < 1000; ++i, nElements += 13)
    {
        std::string boxes[3];
        for (int j = 0; j < 3; ++j)
            boxes[j] = std::string(kWords[(i + j) % 8]) + " and " + kWords[(i + j + 3) % 8];
        block(text, std::string(kWords[i % 8]) + " " + std::to_string(i), boxes);
    }
    return text;
}

// The layout document in mark-up: nested stack panels, grids and borders with backgrounds and frames.
inline const std::string& LayoutDocument()
{
    static const std::string document =
        LayoutBlocks("<StackPanel Background=\"White\">\n",
                     [](std::string& text, const std::string& strCaption, const std::string* boxes)
                     {
                         text += " <Border Background=\"#F0F4FF\" BorderBrush=\"#336699\" BorderThickness=\"1\" "
                                 "Padding=\"2\">\n";
                         text += "  <Grid><Grid.ColumnDefinitions><ColumnDefinition Width=\"Auto\"/>"
                                 "<ColumnDefinition/></Grid.ColumnDefinitions>\n";
                         text += "   <TextBlock>" + strCaption + "</TextBlock>\n";
                         text += "   <StackPanel Grid.Column=\"1\" Orientation=\"Horizontal\">\n";
                         for (int j = 0; j < 3; ++j)
                         {
                             text += "    <Border Background=\"#FFFFE0\" BorderBrush=\"Gray\" BorderThickness=\"1\" "
                                     "Margin=\"1\"><TextBlock>" +
                                     boxes[j] + "</TextBlock></Border>\n";
                         }
                         text += "   </StackPanel>\n  </Grid>\n </Border>\n";
                     }) +
        "</StackPanel>\n";
    return document;
}

// The same document in HTML: nested blocks, bordered and filled boxes, paragraphs of the same words;
// the caption and the row of boxes sit side by side as the grid's columns do.
inline const std::string& LayoutHtmlDocument()
{
    static const std::string document =
        LayoutBlocks("<html><head><style>\n"
                     "body { margin: 0; background: white; }\n"
                     "p { margin: 0; }\n"
                     ".block { background: #F0F4FF; border: 1px solid #336699; padding: 2px; }\n"
                     ".caption, .row { display: inline-block; vertical-align: top; }\n"
                     ".box { display: inline-block; background: #FFFFE0; border: 1px solid gray; margin: 1px; }\n"
                     "</style></head><body>\n",
                     [](std::string& text, const std::string& strCaption, const std::string* boxes)
                     {
                         text += " <div class=\"block\"><div>\n";
                         text += "  <p class=\"caption\">" + strCaption + "</p>";
                         text += "<div class=\"row\">";
                         for (int j = 0; j < 3; ++j)
                             text += "<div class=\"box\"><p>" + boxes[j] + "</p></div>";
                         text += "</div>\n </div></div>\n";
                     }) +
        "</body></html>\n";
    return document;
}

} // namespace markupbench
