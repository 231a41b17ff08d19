/*
 * Measures a story once against a device context, then breaks it into lines and draws it from the
 * stored numbers. Prepare builds the fonts, a format index for each run, running character
 * advances and the tab positions, and the other methods read these, so it has to come first and
 * again after the story changes. Lines turns the measurements into line records that Height,
 * Widest and Draw take back. Tabs count as zero in the running advances; Width adds them, because
 * their size depends on where the line starts.
 */
#include "platform/controls/richedit/RichTextLayout.h"

#include "platform/gdi/WordBreak.h"
#include "platform/kernel/WinBase.h"

#include <algorithm>

namespace plat::richedit
{

// The fonts belong to this object, and copying is disabled, so no second layout can delete the
// same handles.
StoryLayout::~StoryLayout()
{
    for (auto& [key, font] : m_fonts)
        DeleteObject(font);
}

// Keeps a pointer to the story and rebuilds the measurements from scratch; fonts whose key recurs
// are carried over from the previous call instead of being created again.
void StoryLayout::Prepare(HDC hdc, const Story& story, const BaseFormat& base, bool rich)
{
    m_story = &story;
    m_formats.clear();
    m_runFormats.clear();
    const int dpi = std::max(1, GetDeviceCaps(hdc, LOGPIXELSY));

    // Fonts no longer used go; those still used are kept.
    std::map<FontKey, HFONT> fonts;
    // Colour is part of this key but not of the font's, so a red and a black run in the same face
    // share one font but get two formats.
    std::map<std::tuple<FontKey, COLORREF>, int> known;
    auto formatOf = [&](const CharChanges& c)
    {
        LONG twips = c.height.value_or(base.height);
        // Never 0, which would mean the font's default height.
        LONG pixels = std::max<LONG>(1, MulDiv(twips, dpi, 1440));
        // The face is cut to leave room for the terminating null in lfFaceName. The negative
        // height asks for character height rather than cell height: 160 twips at 96 dpi give 11
        // pixels, stored as -11.
        FontKey key{c.face.value_or(base.face).substr(0, LF_FACESIZE - 1),
                    -pixels,
                    c.bold.value_or(base.bold),
                    c.italic.value_or(base.italic),
                    c.underline.value_or(base.underline),
                    c.strikeOut.value_or(base.strikeOut),
                    base.charSet};
        COLORREF color = c.color.value_or(base.color);
        if (auto it = known.find({key, color}); it != known.end())
            return it->second;
        HFONT font;
        if (auto have = fonts.find(key); have != fonts.end())
        {
            font = have->second;
        }
        else if (auto old = m_fonts.find(key); old != m_fonts.end())
        {
            // Moving the handle out of m_fonts protects it from the clean-up below, which deletes
            // whatever is left there.
            font = old->second;
            m_fonts.erase(old);
            fonts.emplace(key, font);
        }
        else
        {
            LOGFONTW lf = {};
            const auto& [face, height, bold, italic, underline, strikeOut, charSet] = key;
            lf.lfHeight = height;
            lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
            lf.lfItalic = italic;
            lf.lfUnderline = underline;
            lf.lfStrikeOut = strikeOut;
            lf.lfCharSet = charSet;
            face.copy(lf.lfFaceName, LF_FACESIZE - 1);
            font = CreateFontIndirectW(&lf);
            fonts.emplace(key, font);
        }
        HGDIOBJ old = SelectObject(hdc, font);
        TEXTMETRICW tm = {};
        GetTextMetricsW(hdc, &tm);
        SelectObject(hdc, old);
        // The tab spacing is kept at 1 or more because Width divides by it.
        m_formats.push_back(
            {font, color, int(tm.tmAscent), int(tm.tmDescent), std::max(1, 8 * int(tm.tmAveCharWidth))});
        int index = int(m_formats.size()) - 1;
        known.emplace(std::tuple{key, color}, index);
        return index;
    };
    // The base format goes in first so that it gets index 0, which plain text and a story without
    // runs rely on.
    formatOf({});
    for (const Run& run : story.runs)
        m_runFormats.push_back(rich ? formatOf(run.changes) : 0);
    for (auto& [key, font] : m_fonts)
        DeleteObject(font);
    m_fonts = std::move(fonts);

    const std::wstring& text = story.text;
    m_prefix.assign(text.size() + 1, 0);
    m_tabs.clear();
    std::vector<int> dx;
    for (size_t r = 0; r < story.runs.size(); ++r)
    {
        size_t start = story.runs[r].start;
        size_t end = r + 1 < story.runs.size() ? story.runs[r + 1].start : text.size();
        dx.assign(end - start, 0);
        HGDIOBJ old = SelectObject(hdc, m_formats[size_t(m_runFormats[r])].font);
        SIZE size;
        // With a null fit pointer the maximum extent of 0 is ignored, and dx receives the
        // cumulative width up to and including each character of the run.
        GetTextExtentExPointW(hdc, text.data() + start, int(end - start), 0, nullptr, dx.data(), &size);
        SelectObject(hdc, old);
        for (size_t i = start; i < end; ++i)
        {
            wchar_t c = text[i];
            // Differences of cumulative widths give single advances. For dx of 7, 20, 27 with a
            // tab in the middle, the advances are 7, 0, 7, so the width the device gave the tab
            // drops out.
            int advance = dx[i - start] - (i > start ? dx[i - start - 1] : 0);
            if (c == L'\t')
                m_tabs.push_back(i);
            if (c == L'\t' || c == Story::kParagraphEnd || c == Story::kLineBreak)
                advance = 0;
            m_prefix[i + 1] = m_prefix[i] + advance;
        }
    }
}

// Runs are tested first: an empty text that had runs would make size() - 1 wrap around.
int StoryLayout::FormatAt(size_t pos) const
{
    const Story& story = *m_story;
    if (story.runs.empty())
        return 0;
    // Past the end: the last character's format.
    size_t at = std::min(pos, story.text.size() - 1);
    return m_runFormats[story.RunAt(at)];
}

// Tab stops are counted from `from`, so it should be a line's start. Text before a tab is added,
// then x moves to the next stop: with stops 40 apart, 13 becomes 40, and 40 itself becomes 80.
int StoryLayout::Width(size_t from, size_t to) const
{
    int x = 0;
    size_t segment = from;
    for (auto it = std::lower_bound(m_tabs.begin(), m_tabs.end(), from); it != m_tabs.end() && *it < to; ++it)
    {
        x += m_prefix[*it] - m_prefix[segment];
        int tab = m_formats[size_t(FormatAt(*it))].tab;
        x = (x / tab + 1) * tab;
        segment = *it + 1;
    }
    return x + m_prefix[to] - m_prefix[segment];
}

std::vector<LayoutLine> StoryLayout::Lines(int width, bool wordWrap, bool multiLine) const
{
    const std::wstring& text = m_story->text;
    std::vector<LayoutLine> lines;
    int top = 0;
    auto addLine = [&](size_t from, size_t to)
    {
        int ascent = 0, descent = 0;
        auto take = [&](int format)
        {
            ascent = std::max(ascent, m_formats[size_t(format)].ascent);
            descent = std::max(descent, m_formats[size_t(format)].descent);
        };
        // An empty line covers no run, so it takes its height from the format at its position.
        if (from == to)
        {
            take(FormatAt(from));
        }
        else
        {
            const std::vector<Run>& runs = m_story->runs;
            for (size_t r = m_story->RunAt(from); r < runs.size() && runs[r].start < to; ++r)
                take(m_runFormats[r]);
        }
        lines.push_back({from, to, top, ascent + descent, ascent, Width(from, to)});
        top += ascent + descent;
    };
    auto widthOf = [this](size_t a, size_t b) { return Width(a, b); };
    size_t from = 0;
    // Running i up to size() itself closes the last line, so text ending in a line end gets an
    // empty line after it.
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && text[i] != Story::kParagraphEnd && text[i] != Story::kLineBreak)
            continue;
        if (wordWrap)
        {
            for (TextLineSpan span : BreakAtSpaces(text, from, i, width, false, widthOf))
                addLine(span.from, span.to);
        }
        else
        {
            addLine(from, i);
        }
        // Ends after the first paragraph, which word wrap may already have split into several
        // lines.
        if (!multiLine)
            break;
        from = i + 1;
    }
    return lines;
}

int StoryLayout::Height(const std::vector<LayoutLine>& lines)
{
    return lines.empty() ? 0 : lines.back().top + lines.back().height;
}

void StoryLayout::DrawPiece(HDC hdc, size_t from, size_t to, int x, int y, const Format& format, const RECT& clip) const
{
    // Only the characters that can reach the clip box: a glyph overhangs its cell by less than the
    // font's height, and text output costs what the whole piece covers.
    const int reach = format.ascent + format.descent;
    auto xAt = [&](size_t i) { return x + m_prefix[i] - m_prefix[from]; };
    size_t first = from, last = to;
    // A character is dropped from the left when its right edge falls short of the clip by more
    // than reach, and from the right when its left edge lies that far beyond.
    while (first < to && xAt(first + 1) < clip.left - reach)
        ++first;
    while (last > first && xAt(last - 1) > clip.right + reach)
        --last;
    if (last > first)
        TextOutW(hdc, xAt(first), y, m_story->text.data() + first, int(last - first));
}

int StoryLayout::Widest(const std::vector<LayoutLine>& lines)
{
    int width = 0;
    for (const LayoutLine& line : lines)
        width = std::max(width, line.width);
    return width;
}

void StoryLayout::Draw(HDC hdc, const std::vector<LayoutLine>& lines, int left, int top, const RECT& clip) const
{
    const Story& story = *m_story;
    const std::wstring& text = story.text;
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    UINT oldAlign = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    COLORREF oldColor = GetTextColor(hdc);
    HGDIOBJ oldFont = GetCurrentObject(hdc, OBJ_FONT);
    for (const LayoutLine& line : lines)
    {
        int y = top + line.top;
        // Tops grow down the list, so no later line can reach the clip either.
        if (y >= clip.bottom)
            break;
        if (y + line.height <= clip.top || line.from == line.to)
            continue;
        for (size_t r = story.RunAt(line.from); r < story.runs.size() && story.runs[r].start < line.to; ++r)
        {
            size_t runEnd = r + 1 < story.runs.size() ? story.runs[r + 1].start : text.size();
            // A run may span several lines, so it is cut to the part on this one.
            size_t pos = std::max(line.from, story.runs[r].start), end = std::min(line.to, runEnd);
            const Format& f = m_formats[size_t(m_runFormats[r])];
            SelectObject(hdc, f.font);
            SetTextColor(hdc, f.color);
            // Runs share the line's baseline.
            int cellTop = y + line.ascent - f.ascent;
            // Pieces between tabs, each at its place on the line.
            while (pos < end)
            {
                size_t pieceEnd = pos;
                while (pieceEnd < end && text[pieceEnd] != L'\t')
                    ++pieceEnd;
                if (pieceEnd > pos)
                    DrawPiece(hdc, pos, pieceEnd, left + Width(line.from, pos), cellTop, f, clip);
                // Steps over the tab, which is not drawn; Width from the line's start places the
                // next piece after the gap.
                pos = pieceEnd < end ? pieceEnd + 1 : pieceEnd;
            }
        }
    }
    // Puts the caller's font back, since a font still selected into a device context must not be
    // deleted by a later Prepare or the destructor.
    SelectObject(hdc, oldFont);
    SetTextColor(hdc, oldColor);
    SetTextAlign(hdc, oldAlign);
    SetBkMode(hdc, oldMode);
}

} // namespace plat::richedit
