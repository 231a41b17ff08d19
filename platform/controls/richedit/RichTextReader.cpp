// The rich-edit text services' readers.
//
// The rich-text subset:
// - the text must begin with "{\rtf"; it ends with the group that brace opens, or where the input
//   ends (a truncated or unbalanced text keeps what was read);
// - groups keep the character format and the \uc count of the text around them;
// - \b, \i, \ul, \strike (each switched off by a parameter of 0), \ulnone, \plain (back to the
//   host's default format);
// - \par ends a paragraph (so does a backslash before a line end), \line breaks a line, \tab is a
//   tab; \pard changes nothing, since paragraphs are always left aligned here;
// - \fN takes face N of {\fonttbl} (entries "\fN name;", on their own groups or not), \fsN sets the
//   size in half points, \cfN takes colour N of {\colortbl} (entries "\redR\greenG\blueB;", an
//   empty entry standing for the default colour);
// - \'hh is a byte of code page 1252; \uN a UTF-16 unit (negative values count from 65536,
//   surrogate pairs are joined), after which the next \ucN characters (1 unless set; a control
//   word, an escape or a character each count one) are its fallback and skipped;
// - \\, \{ and \} are those characters; other 8-bit text is the build's own text (UTF-8), line
//   ends in it are ignored and control characters other than the tab dropped;
// - every other control word or symbol is ignored, and a group that starts with \* or with a
//   destination we do not show (the style sheet, the document's information, pictures, objects,
//   headers and footers, notes, field instructions...) is skipped whole;
// - groups nest at most kMaxDepth deep: a deeper group is skipped whole, so neither memory nor the
//   reader's work grows with the nesting. Nothing here recurses.
#include "platform/controls/richedit/RichTextStory.h"

#include "platform/kernel/WinBase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>

namespace plat::richedit
{

void Story::Append(std::wstring_view piece, const CharChanges& changes)
{
    if (piece.empty())
        return;
    if (runs.empty() || !(runs.back().changes == changes))
        runs.push_back({text.size(), changes});
    text.append(piece);
}

void Story::Truncate(size_t length)
{
    if (length >= text.size())
        return;
    text.resize(length);
    while (!runs.empty() && runs.back().start >= length)
        runs.pop_back();
}

size_t Story::RunAt(size_t pos) const
{
    auto it = std::upper_bound(runs.begin(), runs.end(), pos, [](size_t p, const Run& r) { return p < r.start; });
    return it == runs.begin() ? 0 : size_t(it - runs.begin()) - 1;
}

Story ReadPlainText(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n')
        {
            if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
            out.push_back(Story::kParagraphEnd);
        }
        else
        {
            out.push_back(c);
        }
    }
    Story story;
    story.Append(out, {});
    return story;
}

namespace
{

constexpr size_t kMaxDepth = 128;
constexpr wchar_t kReplacement = 0xFFFD;
// RTF sizes are half points; the services keep at most 1638 points.
constexpr long kMaxHalfPoints = 3276;

std::wstring Decode(UINT codePage, std::string_view bytes)
{
    if (bytes.empty())
        return {};
    int n = MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    if (n <= 0)
        return std::wstring(1, kReplacement);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), int(bytes.size()), out.data(), n);
    return out;
}

// Code page 1252, whatever the build's own 8-bit code page is. Its five unassigned bytes stand for
// the replacement character; where the system cannot convert the page, its Latin-1 half still reads.
wchar_t FromCodePage1252(unsigned char b)
{
    static const std::array<wchar_t, 128> upper = []
    {
        std::array<wchar_t, 128> t{};
        for (int i = 0; i < 128; ++i)
        {
            char c = char(0x80 + i);
            wchar_t w = 0;
            if (MultiByteToWideChar(1252, MB_ERR_INVALID_CHARS, &c, 1, &w, 1) == 1)
                t[size_t(i)] = w;
            else
                t[size_t(i)] = i >= 0x20 ? wchar_t(0x80 + i) : kReplacement;
        }
        return t;
    }();
    return b < 0x80 ? wchar_t(b) : upper[b - 0x80u];
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Destinations whose text is not part of what is shown.
bool IsHiddenDestination(std::string_view word)
{
    static constexpr std::string_view kHidden[] = {
        "annotation", "atnauthor",         "atnid",     "author",  "bkmkend",    "bkmkstart",
        "buptim",     "category",          "comment",   "company", "creatim",    "doccomm",
        "docvar",     "filetbl",           "fldinst",   "footer",  "footerf",    "footerl",
        "footerr",    "footnote",          "ftncn",     "ftnsep",  "ftnsepc",    "generator",
        "header",     "headerf",           "headerl",   "headerr", "hlinkbase",  "info",
        "keywords",   "listoverridetable", "listtable", "manager", "nonshppict", "object",
        "objdata",    "operator",          "pict",      "printim", "private",    "revtbl",
        "revtim",     "rsidtbl",           "shp",       "shpinst", "stylesheet", "subject",
        "tc",         "template",          "title",     "txe",     "userprops",  "xe",
        "xmlnstbl",
    };
    return std::find(std::begin(kHidden), std::end(kHidden), word) != std::end(kHidden);
}

class RtfReader
{
public:
    explicit RtfReader(std::string_view in) : m_in(in) {}

    void Read(Story& story)
    {
        while (m_pos < m_in.size() && !m_ended)
        {
            char c = m_in[m_pos];
            if (m_skipDepth > 0)
                SkipByte(c);
            else if (c == '{')
                OpenGroup();
            else if (c == '}')
                CloseGroup();
            else if (c == '\\')
                Control();
            else
                TextByte(c);
        }
        Flush();
        EndSurrogate();
        story = std::move(m_story);
    }

private:
    enum class Destination
    {
        Text,
        FontTable,
        ColorTable
    };

    struct Group
    {
        CharChanges chars;
        long uc = 1;
        Destination dest = Destination::Text;
    };

    Group& Top() { return m_groups.back(); }

    // Inside a skipped group only the braces count; an escape's next character is never one.
    void SkipByte(char c)
    {
        if (c == '\\')
            ++m_pos;
        else if (c == '{')
            ++m_skipDepth;
        else if (c == '}')
            --m_skipDepth;
        ++m_pos;
    }

    void OpenGroup()
    {
        ++m_pos;
        Flush();
        m_ucSkip = 0;
        if (m_groups.size() >= kMaxDepth)
        {
            m_skipDepth = 1;
            return;
        }
        m_groups.push_back(m_groups.empty() ? Group() : Top());
        m_groupStart = true;
        m_starred = false;
    }

    void CloseGroup()
    {
        ++m_pos;
        Flush();
        m_ucSkip = 0;
        m_groupStart = false;
        if (m_groups.empty())
        {
            m_ended = true;
            return;
        }
        if (Top().dest == Destination::FontTable)
            CommitFont();
        m_groups.pop_back();
        // The group that "{\rtf" opened ends the text.
        m_ended = m_groups.empty();
    }

    void SkipGroup()
    {
        m_groups.pop_back();
        m_skipDepth = 1;
        m_groupStart = false;
    }

    // Takes a token out of the fallback text of the last \u; true when it was one.
    bool SkippedAsFallback()
    {
        if (m_ucSkip <= 0)
            return false;
        --m_ucSkip;
        return true;
    }

    void TextByte(char c)
    {
        if (m_groups.empty() || c == '\r' || c == '\n' || c == '\0')
        {
            ++m_pos;
            return;
        }
        m_groupStart = false;
        if (m_ucSkip > 0)
        {
            // A whole UTF-8 character is one fallback character.
            ++m_pos;
            while (m_pos < m_in.size() && (static_cast<unsigned char>(m_in[m_pos]) & 0xC0) == 0x80)
                ++m_pos;
            --m_ucSkip;
            return;
        }
        ++m_pos;
        switch (Top().dest)
        {
        case Destination::FontTable:
            if (c == ';')
            {
                Flush();
                CommitFont();
                return;
            }
            break;
        case Destination::ColorTable:
            if (c == ';')
                CommitColor();
            return;
        case Destination::Text:
            break;
        }
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            return;
        m_pending.push_back(c);
    }

    void Control()
    {
        if (m_pos + 1 >= m_in.size())
        {
            m_pos = m_in.size();
            return;
        }
        char d = m_in[m_pos + 1];
        if (IsLetter(d))
        {
            ControlWord();
            return;
        }
        m_pos += 2;
        Flush();
        if (d == '*')
        {
            // Marks the group it starts as one to skip unless the reader knows it; we know none.
            if (m_groupStart)
                m_starred = true;
            return;
        }
        m_groupStart = false;
        if (m_groups.empty() || SkippedAsFallback())
        {
            if (d == '\'')
                SkipHex();
            return;
        }
        switch (d)
        {
        case '\\':
        case '{':
        case '}':
            Emit(wchar_t(d));
            break;
        case '\'':
            if (int byte = ReadHex(); byte >= 0)
                EmitText(FromCodePage1252(static_cast<unsigned char>(byte)));
            break;
        case '\r':
        case '\n':
            Word("par", false, 0);
            break;
        default:
            break;
        }
    }

    // Two hex digits after \'; -1 (and only the digits there were read) when they are not.
    int ReadHex()
    {
        int value = 0;
        for (int k = 0; k < 2; ++k)
        {
            int h = m_pos < m_in.size() ? HexValue(m_in[m_pos]) : -1;
            if (h < 0)
                return -1;
            value = value * 16 + h;
            ++m_pos;
        }
        return value;
    }
    void SkipHex() { ReadHex(); }

    void ControlWord()
    {
        ++m_pos;
        size_t start = m_pos;
        while (m_pos < m_in.size() && IsLetter(m_in[m_pos]))
            ++m_pos;
        std::string_view word = m_in.substr(start, m_pos - start);
        bool hasParam = false, negative = false;
        long param = 0;
        if (m_pos + 1 < m_in.size() && m_in[m_pos] == '-' && m_in[m_pos + 1] >= '0' && m_in[m_pos + 1] <= '9')
        {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_in.size() && m_in[m_pos] >= '0' && m_in[m_pos] <= '9')
        {
            hasParam = true;
            // Parameters are 16- or 32-bit in the format; larger ones stop growing.
            if (param < 100000000000L)
                param = param * 10 + (m_in[m_pos] - '0');
            ++m_pos;
        }
        param = std::min(param, long(INT32_MAX));
        if (negative)
            param = -param;
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        Flush();
        if (m_groups.empty())
            return;
        if (m_groupStart)
        {
            m_groupStart = false;
            if (m_starred || IsHiddenDestination(word))
            {
                SkipGroup();
                return;
            }
            if (word == "fonttbl")
            {
                Top().dest = Destination::FontTable;
                m_fontName.clear();
                return;
            }
            if (word == "colortbl")
            {
                Top().dest = Destination::ColorTable;
                m_colorSet = false;
                return;
            }
        }
        if (SkippedAsFallback())
            return;
        Word(word, hasParam, param);
    }

    void Word(std::string_view word, bool hasParam, long param)
    {
        Group& g = Top();
        bool on = !hasParam || param != 0;
        if (word == "u")
        {
            if (hasParam)
            {
                long unit = param < 0 ? param + 65536 : param;
                if (unit >= 0 && unit <= 0xFFFF)
                    EmitUnit(wchar_t(unit));
                m_ucSkip = g.uc;
            }
            return;
        }
        if (word == "uc")
        {
            if (hasParam && param >= 0)
                g.uc = param;
            return;
        }
        if (g.dest == Destination::FontTable)
        {
            if (word == "f" && hasParam)
                m_fontNumber = param;
            return;
        }
        if (g.dest == Destination::ColorTable)
        {
            int channel = int(std::clamp(param, 0L, 255L));
            if (word == "red")
                m_red = channel;
            else if (word == "green")
                m_green = channel;
            else if (word == "blue")
                m_blue = channel;
            else
                return;
            m_colorSet = true;
            return;
        }
        CharChanges& cf = g.chars;
        if (word == "b")
            cf.bold = on;
        else if (word == "i")
            cf.italic = on;
        else if (word == "ul")
            cf.underline = on;
        else if (word == "ulnone")
            cf.underline = false;
        else if (word == "strike")
            cf.strikeOut = on;
        else if (word == "plain")
            cf = {};
        else if (word == "par")
            Emit(Story::kParagraphEnd);
        else if (word == "line")
            Emit(Story::kLineBreak);
        else if (word == "tab")
            Emit(L'\t');
        else if (word == "f" && hasParam)
        {
            if (auto it = m_fonts.find(param); it != m_fonts.end())
                cf.face = it->second;
        }
        else if (word == "fs" && hasParam && param > 0)
            cf.height = LONG(std::min(param, kMaxHalfPoints) * 10);
        else if (word == "cf" && hasParam && param >= 0 && size_t(param) < m_colors.size())
            cf.color = m_colors[size_t(param)];
    }

    void CommitFont()
    {
        size_t first = m_fontName.find_first_not_of(L' ');
        if (first != std::wstring::npos)
        {
            size_t last = m_fontName.find_last_not_of(L' ');
            m_fonts[m_fontNumber] = m_fontName.substr(first, last - first + 1);
        }
        m_fontName.clear();
    }

    void CommitColor()
    {
        m_colors.push_back(m_colorSet ? std::optional<COLORREF>(RGB(m_red, m_green, m_blue)) : std::nullopt);
        m_red = m_green = m_blue = 0;
        m_colorSet = false;
    }

    // Text from an escape: control characters other than the tab are dropped.
    void EmitText(wchar_t c)
    {
        if (c >= 0x20 || c == L'\t')
            Emit(c);
    }

    void EmitUnit(wchar_t unit)
    {
        if (unit >= 0xD800 && unit <= 0xDBFF)
        {
            EndSurrogate();
            m_highSurrogate = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF)
        {
            if (m_highSurrogate)
            {
                wchar_t c = wchar_t(0x10000 + ((m_highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
                m_highSurrogate = 0;
                Emit(c);
            }
            else
            {
                Emit(kReplacement);
            }
            return;
        }
        EmitText(unit);
    }

    // A high surrogate that no low one followed.
    void EndSurrogate()
    {
        if (!m_highSurrogate)
            return;
        m_highSurrogate = 0;
        Emit(kReplacement);
    }

    void Emit(wchar_t c) { Emit(std::wstring_view(&c, 1)); }

    void Emit(std::wstring_view text)
    {
        EndSurrogate();
        if (m_groups.empty())
            return;
        switch (Top().dest)
        {
        case Destination::Text:
            m_story.Append(text, Top().chars);
            break;
        case Destination::FontTable:
            m_fontName.append(text);
            break;
        case Destination::ColorTable:
            break;
        }
    }

    // The 8-bit text gathered since the last control word or brace.
    void Flush()
    {
        if (m_pending.empty())
            return;
        std::wstring text = Decode(CP_ACP, m_pending);
        m_pending.clear();
        Emit(text);
    }

    std::string_view m_in;
    size_t m_pos = 0;
    bool m_ended = false;
    std::vector<Group> m_groups;
    size_t m_skipDepth = 0;
    bool m_groupStart = false;
    bool m_starred = false;
    long m_ucSkip = 0;
    wchar_t m_highSurrogate = 0;
    std::string m_pending;
    std::map<long, std::wstring> m_fonts;
    long m_fontNumber = 0;
    std::wstring m_fontName;
    std::vector<std::optional<COLORREF>> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    Story m_story;
};

} // namespace

bool ReadRtf(std::string_view rtf, Story& story)
{
    if (rtf.substr(0, 5) != "{\\rtf")
        return false;
    RtfReader(rtf).Read(story);
    return true;
}

} // namespace plat::richedit
