// The text and lines of an edit control.
#include "platform/controls/standard/EditText.h"

#include <algorithm>
#include <cstring>

namespace plat::controls
{

// Keeps the text as one UTF-8 string beside a table of laid-out lines, and answers position, pixel
// and word-movement queries from the two. Changes come in through SetText or Replace; LayOut cuts
// the text at CR LF, Wrap cuts those paragraphs at the wrap width, and Measure adds up cached
// character advances. Line widths are stored, so whoever changes the metrics' font, mask or tab
// width must call Relayout. The metrics are held by pointer and must outlive their use here.
void EditMetrics::Reset(Measure measure, void* context)
{
    m_measure = measure;
    m_context = context;
    std::fill(std::begin(m_asciiKnown), std::end(m_asciiKnown), false);
    m_other.clear();
}

int EditMetrics::Advance(uint32_t cp) const
{
    // The mask replaces the character before the lookup, so the cache is keyed by what is shown
    // and a new mask needs no Reset.
    if (mask)
        cp = mask;
    if (cp < 128)
    {
        // A separate flag marks known entries because 0 is a valid advance.
        if (!m_asciiKnown[cp])
        {
            m_ascii[cp] = m_measure ? m_measure(m_context, cp) : 0;
            m_asciiKnown[cp] = true;
        }
        return m_ascii[cp];
    }
    auto it = m_other.find(cp);
    if (it == m_other.end())
        it = m_other.emplace(cp, m_measure ? m_measure(m_context, cp) : 0).first;
    return it->second;
}

std::string Utf8(uint32_t cp)
{
    std::string s;
    if (cp < 0x80)
    {
        s += char(cp);
    }
    else if (cp < 0x800)
    {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        // For example 0x20AC becomes E2 82 AC: the top 4 bits go in the lead byte, then 6 bits in
        // each of the two that follow.
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x110000)
    {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

void EditText::Configure(bool multiLine, int wrapWidth, const EditMetrics* metrics)
{
    m_multiLine = multiLine;
    m_wrapWidth = multiLine ? std::max(0, wrapWidth) : 0;
    m_metrics = metrics;
    Relayout();
}

namespace
{

// Room for a quarter more: the first edits after a text is set (a log appending its next lines)
// grow into it instead of copying the whole text and line table at once. Memory never touched
// costs no pages.
size_t WithHeadroom(size_t n)
{
    return n + n / 4 + 64;
}

} // namespace

// The text must not be a view into m_text, which is cleared before the append.
void EditText::SetText(std::string_view text)
{
    m_text.clear();
    m_text.reserve(WithHeadroom(text.size()));
    m_text.append(text);
    Relayout();
}

void EditText::Relayout()
{
    m_lines.clear();
    LayOut(0, Length(), m_lines);
    m_lines.reserve(WithHeadroom(m_lines.size()));
    m_widths.clear();
    for (const EditLine& l : m_lines)
        CountWidth(l.width, 1);
}

// Entries that drop to zero are erased, so the last key of the map is always a width some line
// has. MaxWidth relies on that.
void EditText::CountWidth(int width, int change)
{
    auto it = m_widths.emplace(width, 0).first;
    if ((it->second += change) == 0)
        m_widths.erase(it);
}

void EditText::Replace(int from, int to, std::string_view text)
{
    from = std::clamp(from, 0, Length());
    to = std::clamp(to, from, Length());
    if (!m_multiLine)
    {
        m_text.replace(size_t(from), size_t(to - from), text);
        Relayout();
        return;
    }
    // The paragraphs the change touches; one that reaches into a line break joins the next paragraph.
    const int count = LineCount();
    int l0 = LineOf(from);
    while (l0 > 0 && m_lines[size_t(l0) - 1].brk == 0)
        --l0;
    int l1 = LineOf(to);
    auto toParagraphEnd = [&]
    {
        while (l1 + 1 < count && m_lines[size_t(l1)].brk == 0)
            ++l1;
    };
    toParagraphEnd();
    // Here `to` lies between a CR and its LF. Replacing up to it takes the LF away from its CR, so
    // the next paragraph has to be laid out as well.
    if (to > m_lines[size_t(l1)].End() && l1 + 1 < count)
    {
        ++l1;
        toParagraphEnd();
    }
    const int first = m_lines[size_t(l0)].start;
    const int oldEnd = m_lines[size_t(l1)].Next();
    m_text.replace(size_t(from), size_t(to - from), text);
    // Inserting "xyz" at 1 in "ab", CR LF, "cd" gives delta 3: the touched paragraph ended at 4
    // and is laid out again as [0, 7), and the line of "cd" moves from 4 to 7.
    const int delta = int(text.size()) - (to - from);
    std::vector<EditLine> fresh;
    LayOut(first, oldEnd + delta, fresh);
    for (int i = l0; i <= l1; ++i)
        CountWidth(m_lines[size_t(i)].width, -1);
    for (const EditLine& l : fresh)
        CountWidth(l.width, 1);
    auto at = m_lines.erase(m_lines.begin() + l0, m_lines.begin() + l1 + 1);
    at = m_lines.insert(at, fresh.begin(), fresh.end());
    // Later lines are whole untouched paragraphs, so only their starts move; lengths and widths
    // stay valid.
    for (auto it = at + std::ptrdiff_t(fresh.size()); it != m_lines.end(); ++it)
        it->start += delta;
}

// Appends at least one line, even for empty text, so m_lines is never empty after a layout. Text
// ending in CR LF gets an empty last line. A lone CR or LF is an ordinary character.
void EditText::LayOut(int from, int to, std::vector<EditLine>& out) const
{
    if (!m_multiLine)
    {
        out.push_back(EditLine{0, Length(), 0, Measure(0, Length())});
        return;
    }
    const char* base = m_text.data();
    int p = from;
    for (;;)
    {
        int q = -1;
        for (int s = p; s + 1 < to;)
        {
            // The search stops one byte short of `to`, so the byte after a CR that is found can be
            // read within the range.
            const void* cr = std::memchr(base + s, '\r', size_t(to - 1 - s));
            if (!cr)
                break;
            const int at = int(static_cast<const char*>(cr) - base);
            if (base[at + 1] == '\n')
            {
                q = at;
                break;
            }
            s = at + 1;
        }
        if (q < 0)
        {
            Wrap(p, to, 0, out);
            return;
        }
        Wrap(p, q, 2, out);
        p = q + 2;
        if (p == to && to < Length())
            return; // the next paragraph is not part of the change
    }
}

void EditText::Wrap(int start, int end, int brk, std::vector<EditLine>& out) const
{
    if (m_wrapWidth <= 0)
    {
        out.push_back(EditLine{start, end - start, brk, Measure(start, end)});
        return;
    }
    int lineStart = start, x = 0, lastBreak = -1;
    const int tab = m_metrics ? m_metrics->tabWidth : 0;
    for (int p = start; p < end;)
    {
        int len = 1;
        const uint32_t cp = CodePointAt(p, &len);
        const bool space = cp == ' ' || cp == '\t';
        const int w = cp == '\t' && tab > 0 ? (x / tab + 1) * tab - x : (m_metrics ? m_metrics->Advance(cp) : 0);
        // Spaces never start a new line, they run past the edge instead. The test on lineStart
        // lets a character wider than the wrap width have a line to itself, without which the loop
        // would not advance.
        if (!space && x + w > m_wrapWidth && p > lineStart)
        {
            // At 10 pixels a character and a width of 50, "ab cdef" overflows at 'e'. The cut
            // falls after the space, "cd" is measured again as 20, and 'e' is then retried on the
            // new line. A word with no space before it is cut at the character itself.
            const int cut = lastBreak > lineStart ? lastBreak : p;
            out.push_back(EditLine{lineStart, cut - lineStart, 0, Measure(lineStart, cut)});
            lineStart = cut;
            x = Measure(cut, p);
            lastBreak = -1;
            continue;
        }
        x += w;
        p += len;
        if (space)
            lastBreak = p; // spaces stay at the end of the line they follow
    }
    out.push_back(EditLine{lineStart, end - lineStart, brk, Measure(lineStart, end)});
}

int EditText::LineOf(int pos) const
{
    auto it =
        std::upper_bound(m_lines.begin(), m_lines.end(), pos, [](int p, const EditLine& l) { return p < l.start; });
    return it == m_lines.begin() ? 0 : int(it - m_lines.begin()) - 1;
}

int EditText::MaxWidth() const
{
    return m_widths.empty() ? 0 : std::max(0, m_widths.rbegin()->first);
}

int EditText::Measure(int from, int to, int x0) const
{
    if (!m_metrics)
        return 0;
    const int tab = m_multiLine ? m_metrics->tabWidth : 0;
    int x = x0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(m_text.data());
    for (int p = from; p < to;)
    {
        const unsigned char c = s[p];
        if (c < 0x80)
        {
            // A tab runs to the next stop: with stops every 32 pixels, x = 40 goes to 64. This is
            // why the starting x0 matters.
            x = c == '\t' && tab > 0 ? (x / tab + 1) * tab : x + m_metrics->Advance(c);
            ++p;
            continue;
        }
        int len = 1;
        x += m_metrics->Advance(CodePointAt(p, &len));
        p += len;
    }
    return x - x0;
}

int EditText::XOf(int line, int pos) const
{
    const EditLine& l = Line(line);
    return Measure(l.start, std::clamp(pos, l.start, l.End()));
}

int EditText::PosAtX(int line, int x) const
{
    const EditLine& l = Line(line);
    if (x <= 0 || !m_metrics)
        return l.start;
    const int tab = m_multiLine ? m_metrics->tabWidth : 0;
    int cur = 0;
    for (int p = l.start; p < l.End();)
    {
        int len = 1;
        const uint32_t cp = CodePointAt(p, &len);
        const int w = cp == '\t' && tab > 0 ? (cur / tab + 1) * tab - cur : m_metrics->Advance(cp);
        // The halfway point of a character decides: one 9 pixels wide yields its own position for
        // the first 5 pixels and the next position after that.
        if (x < cur + (w + 1) / 2)
            return p;
        cur += w;
        p += len;
    }
    return l.End();
}

// A malformed or cut-off sequence is returned as its first byte with length 1, and so is a stray
// continuation byte. The length is therefore at least 1, which the loops that step by it need to
// finish.
uint32_t EditText::CodePointAt(int pos, int* length) const
{
    const unsigned char* s = reinterpret_cast<const unsigned char*>(m_text.data());
    const int n = Length();
    int len = 1;
    uint32_t cp = pos < n ? s[pos] : 0;
    if (cp >= 0xC0)
    {
        const int need = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : 1;
        // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for need 1, 2 or 3.
        uint32_t v = cp & (0x3F >> need);
        bool ok = cp < 0xF8 && pos + need < n;
        for (int i = 1; ok && i <= need; ++i)
        {
            if ((s[pos + i] & 0xC0) != 0x80)
                ok = false;
            else
                v = (v << 6) | (s[pos + i] & 0x3F);
        }
        if (ok)
        {
            cp = v;
            len = need + 1;
        }
    }
    if (length)
        *length = len;
    return cp;
}

int EditText::Next(int pos) const
{
    if (pos >= Length())
        return Length();
    if (IsBreakAt(pos))
        return pos + 2;
    int len = 1;
    CodePointAt(pos, &len);
    return pos + len;
}

int EditText::Prev(int pos) const
{
    if (pos <= 0)
        return 0;
    if (pos >= 2 && IsBreakAt(pos - 2))
        return pos - 2;
    // Back over continuation bytes to the sequence that ends here.
    for (int back = 2; back <= 4 && pos - back >= 0; ++back)
    {
        const unsigned char c = static_cast<unsigned char>(m_text[size_t(pos - back + 1)]);
        if ((c & 0xC0) != 0x80)
            break;
        int len = 1;
        CodePointAt(pos - back, &len);
        // Accepts a start only if decoding from it ends exactly at pos. Otherwise Prev steps back
        // one byte, just as Next steps over a broken one.
        if (len == back)
            return pos - back;
    }
    return pos - 1;
}

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// Skips the rest of the word and then the spaces, so from 0 in "ab  cd" it goes to 4. A line break
// is a stop of its own: the move halts before it, and the next one crosses it.
int EditText::NextWord(int pos) const
{
    const int n = Length();
    if (pos >= n)
        return n;
    if (IsBreakAt(pos))
        return pos + 2;
    while (pos < n && !IsSpace(m_text[size_t(pos)]) && !IsBreakAt(pos))
        pos = Next(pos);
    while (pos < n && IsSpace(m_text[size_t(pos)]))
        ++pos;
    return pos;
}

// Mirrors NextWord by skipping spaces first and then the word, so from 4 in "ab  cd" it returns to
// 0.
int EditText::PrevWord(int pos) const
{
    if (pos <= 0)
        return 0;
    if (pos >= 2 && IsBreakAt(pos - 2))
        return pos - 2;
    while (pos > 0 && IsSpace(m_text[size_t(pos) - 1]))
        --pos;
    while (pos > 0 && !IsSpace(m_text[size_t(pos) - 1]) && !(pos >= 2 && IsBreakAt(pos - 2)))
        pos = Prev(pos);
    return pos;
}

} // namespace plat::controls
