// The text of an edit control and its lines: the characters (UTF-8, positions are byte offsets as in
// any 8-bit text API), the lines they form (CR LF ends a line; a multi-line control without automatic
// horizontal scrolling also wraps words at the formatting width) and the pixel measure of every line.
// An edit re-lays only the paragraphs it touched, so large texts stay fast to change.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace plat::controls
{

// Advances of a font's characters, measured once per character and kept.
class EditMetrics
{
public:
    using Measure = int (*)(void* context, uint32_t codePoint);
    void Reset(Measure measure, void* context);
    int Advance(uint32_t cp) const;
    int tabWidth = 32; // pixels between tab stops; 0: tabs are ordinary characters
    uint32_t mask = 0; // a password character every character is shown as (0: none)

private:
    Measure m_measure = nullptr;
    void* m_context = nullptr;
    mutable int m_ascii[128] = {};
    mutable bool m_asciiKnown[128] = {};
    mutable std::unordered_map<uint32_t, int> m_other;
};

struct EditLine
{
    int start = 0;  // first character
    int length = 0; // characters shown, without the line break
    int brk = 0;    // 2 when a CR LF follows; 0 for a wrapped line or the last one
    int width = 0;  // pixels
    int End() const { return start + length; }
    int Next() const { return start + length + brk; }
};

class EditText
{
public:
    // multiLine: CR LF breaks lines; wrapWidth > 0 also wraps words at that many pixels.
    void Configure(bool multiLine, int wrapWidth, const EditMetrics* metrics);
    bool MultiLine() const { return m_multiLine; }

    const std::string& Text() const { return m_text; }
    int Length() const { return int(m_text.size()); }
    void SetText(std::string_view text);
    // Replaces [from, to) with text and re-lays the paragraphs it touched.
    void Replace(int from, int to, std::string_view text);
    // Lays every line out again (font, width or style changed).
    void Relayout();

    int LineCount() const { return int(m_lines.size()); }
    const EditLine& Line(int i) const { return m_lines[size_t(i)]; }
    // The line holding position pos (a position inside a line break belongs to the line it ends).
    int LineOf(int pos) const;
    int MaxWidth() const; // the widest line

    // Pixel offset of pos from its line's start, and the position nearest to x in a line.
    int XOf(int line, int pos) const;
    int PosAtX(int line, int x) const;
    // Width of [from, to) within one line, starting at pixel x0 of that line (tabs depend on it).
    int Measure(int from, int to, int x0 = 0) const;

    // Character boundaries: never inside a UTF-8 sequence, never between a line break's CR and LF.
    int Next(int pos) const;
    int Prev(int pos) const;
    uint32_t CodePointAt(int pos, int* length = nullptr) const;
    // Word movement as the keyboard does it (Ctrl+arrows): to the start of the next word, to the
    // start of this or the previous word.
    int NextWord(int pos) const;
    int PrevWord(int pos) const;

private:
    void LayOut(int from, int to, std::vector<EditLine>& out) const; // [from, to) is whole paragraphs
    void Wrap(int start, int end, int brk, std::vector<EditLine>& out) const;
    void CountWidth(int width, int change);
    bool IsBreakAt(int pos) const
    {
        return m_multiLine && pos + 1 < Length() && m_text[size_t(pos)] == '\r' && m_text[size_t(pos) + 1] == '\n';
    }

    std::string m_text;
    std::vector<EditLine> m_lines{EditLine{}};
    bool m_multiLine = false;
    int m_wrapWidth = 0;
    const EditMetrics* m_metrics = nullptr;
    // How many lines have each width, so the widest is known after any edit without a scan.
    std::map<int, int> m_widths{{0, 1}};
};

// Encodes a code point as UTF-8.
std::string Utf8(uint32_t cp);

} // namespace plat::controls
