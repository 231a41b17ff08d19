// The generated documents the mark-up benchmarks share.
#pragma once

#include <string>

namespace markupbench
{

// About 1 MB: a page holding a panel of blocks, each a panel with a bordered caption and a paragraph
// (nested elements, attributes, text runs with entities, comments).
inline const std::string& PanelDocument()
{
    static const std::string document = []
    {
        std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Page>\n<StackPanel Background=\"White\">\n";
        for (int i = 0; text.size() < 1024 * 1024; ++i)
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
    }();
    return document;
}

} // namespace markupbench
