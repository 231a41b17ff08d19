// How the rich-edit text services lay their story out and draw it: runs in the host's default
// format changed by the story, fonts from the platform's font table, lines broken by DrawText's
// word-break rule (platform/gdi/WordBreak.h), left aligned, each line as high as its tallest run.
#pragma once

#include "platform/controls/richedit/RichTextStory.h"
#include "platform/gdi/WinGdi.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace plat::richedit
{

// The character format everything starts from (the host's default, completed).
struct BaseFormat
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::wstring face;
    LONG height = 160; // twips
    COLORREF color = 0;
    BYTE charSet = 0;

    bool operator==(const BaseFormat&) const = default;
};

struct LayoutLine
{
    size_t from;
    size_t to; // text[from, to) is shown
    int top;   // from the first line's top
    int height;
    int ascent;
    int width; // of the text shown
};

// A story measured for one device resolution: its fonts (owned) and every character's advance.
// Lines and drawing then take only arithmetic and the text output itself.
class StoryLayout
{
public:
    StoryLayout() = default;
    ~StoryLayout();
    StoryLayout(const StoryLayout&) = delete;
    StoryLayout& operator=(const StoryLayout&) = delete;

    // Measures `story` (which must outlive the layout's use) on hdc; `rich` false lays everything in
    // the base format.
    void Prepare(HDC hdc, const Story& story, const BaseFormat& base, bool rich);
    // Lines at most `width` wide where words allow (with wordWrap), else one per line end; only the
    // first when not multiLine. At least one line.
    std::vector<LayoutLine> Lines(int width, bool wordWrap, bool multiLine) const;
    static int Height(const std::vector<LayoutLine>& lines);
    static int Widest(const std::vector<LayoutLine>& lines);
    // Draws the lines with their tops from `top`, skipping those outside `clip`.
    void Draw(HDC hdc, const std::vector<LayoutLine>& lines, int left, int top, const RECT& clip) const;

private:
    struct Format
    {
        HFONT font;
        COLORREF color;
        int ascent;
        int descent;
        int tab; // a tab stop's spacing: 8 average character widths
    };
    using FontKey = std::tuple<std::wstring, LONG, bool, bool, bool, bool, BYTE>;

    int FormatAt(size_t pos) const;
    // Text output of text[from, to), which holds no tab, from (x, y), as far as it can show in clip.
    void DrawPiece(HDC hdc, size_t from, size_t to, int x, int y, const Format& format, const RECT& clip) const;
    // The width of text[from, to) from a line's left edge.
    int Width(size_t from, size_t to) const;

    const Story* m_story = nullptr;
    std::vector<Format> m_formats; // [0] is the base format
    std::vector<int> m_runFormats; // the format of each of the story's runs
    std::vector<int> m_prefix;     // m_prefix[i]: advance of text[0, i), tabs and line ends counted 0
    std::vector<size_t> m_tabs;    // positions of the tabs
    std::map<FontKey, HFONT> m_fonts;
};

} // namespace plat::richedit
