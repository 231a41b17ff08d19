// DrawText and DrawTextEx: prefixes, line breaking, tabs, ellipses, alignment and measuring.
//
// Rules: lines end at CR, LF or CR LF (unless DT_SINGLELINE). DT_WORDBREAK breaks at spaces and
// never splits a word (DT_EDITCONTROL does split a word wider than the rectangle); spaces at a break
// are dropped. Tabs (DT_EXPANDTABS) stop every 8 average character widths, or every n with
// DT_TABSTOP (n in bits 8-15 of the format) or DRAWTEXTPARAMS.iTabLength, counted from the line's
// left edge. "&x" underlines x, "&&" is "&" (the last prefix of the text is the one underlined).
// Each line wider than the rectangle is ellipsised by DT_END_ELLIPSIS (characters cut from the end),
// DT_WORD_ELLIPSIS (whole words cut) or DT_PATH_ELLIPSIS (characters cut before the last
// backslash). DT_VCENTER and DT_BOTTOM apply to single lines only. The result is the text height
// (lines x line height, the line height adding the external leading with DT_EXTERNALLEADING), or
// with DT_VCENTER/DT_BOTTOM the offset from the top of the rectangle to the text's bottom. An empty
// text counts as one empty line. DT_RTLREADING and DT_INTERNAL are accepted and change nothing for
// the left-to-right faces we have.
#include "platform/gdi/GdiInternal.h"
#include "platform/gdi/WordBreak.h"

#include <algorithm>
#include <span>

namespace plat
{

std::vector<TextLineSpan> BreakAtSpaces(std::wstring_view text, size_t from, size_t to, int width, bool splitLongWords,
                                        const TextWidthFn& widthOf)
{
    std::vector<TextLineSpan> lines;
    size_t pos = from;
    do
    {
        // Take words while they fit; the first word of a line is taken whatever its width.
        size_t end = pos;
        while (end < to)
        {
            size_t wordEnd = end;
            while (wordEnd < to && text[wordEnd] == L' ')
                ++wordEnd;
            while (wordEnd < to && text[wordEnd] != L' ')
                ++wordEnd;
            int w = widthOf(pos, wordEnd);
            if (w > width && end > pos)
                break;
            end = wordEnd;
            if (w > width)
                break;
        }
        if (end == pos)
            end = to;
        if (splitLongWords && widthOf(pos, end) > width)
        {
            size_t cut = pos + 1;
            while (cut < end && widthOf(pos, cut + 1) <= width)
                ++cut;
            end = cut;
        }
        size_t lineEnd = end;
        while (lineEnd > pos && text[lineEnd - 1] == L' ')
            --lineEnd;
        lines.push_back({pos, lineEnd});
        pos = end;
        while (pos < to && text[pos] == L' ')
            ++pos;
    } while (pos < to);
    return lines;
}

namespace
{

struct Line
{
    std::wstring text;
    int underline = -1; // index in text of the character to underline
    int width = -1;     // measured when first needed
};

class TextLayout
{
public:
    TextLayout(DcObject& dc, FontInstance& font, UINT format, int tabChars) : m_dc(dc), m_font(font), m_format(format)
    {
        m_tab = (format & DT_EXPANDTABS) ? std::max(1, tabChars) * font.tm.tmAveCharWidth : 0;
    }

    int Width(std::wstring_view s) const
    {
        int pos = 0;
        for (wchar_t c : s)
        {
            if (c == L'\t' && m_tab > 0)
                pos = (pos / m_tab + 1) * m_tab;
            else
                pos += m_font.Advance(char32_t(c)) + m_dc.st.charExtra;
        }
        return pos;
    }

    // A line's width, measured once.
    int Width(Line& line) const
    {
        if (line.width < 0)
            line.width = Width(std::wstring_view(line.text));
        return line.width;
    }

    // Draws a line whose left edge is x, with tab pieces at their stops.
    void Draw(Line& line, int x, int y, const RECT* clip, bool textToo)
    {
        UINT opts = clip ? ETO_CLIPPED : 0;
        const std::wstring_view text = line.text;
        if (m_tab == 0 || text.find(L'\t') == std::wstring_view::npos)
        {
            // One piece: the line's own width frames it.
            if (textToo && !text.empty())
                DrawTextRun(m_dc, m_font, x, y, opts, clip, text, nullptr, Width(line));
        }
        else
        {
            int pos = 0;
            size_t start = 0;
            for (size_t i = 0; i <= text.size(); ++i)
            {
                bool tab = i < text.size() && text[i] == L'\t';
                if (i < text.size() && !tab)
                    continue;
                const std::wstring_view piece = text.substr(start, i - start);
                const int w = Width(piece);
                if (textToo && !piece.empty())
                    DrawTextRun(m_dc, m_font, x + pos, y, opts, clip, piece, nullptr, w);
                pos += w;
                if (tab)
                    pos = (pos / m_tab + 1) * m_tab;
                start = i + 1;
            }
        }
        if (line.underline >= 0 && line.underline < int(text.size()))
        {
            int ux = x + Width(text.substr(0, size_t(line.underline)));
            int uw = m_font.Advance(char32_t(text[size_t(line.underline)]));
            int uy = y + m_font.tm.tmAscent + m_font.underlineTop;
            RECT r = m_dc.ToDeviceRect(ux, uy, ux + uw, uy + m_font.lineThickness);
            if (clip)
                r = IntersectRects(r, m_dc.ToDeviceRect(clip->left, clip->top, clip->right, clip->bottom));
            FillDeviceRect(m_dc, r, SolidPaint(m_dc, m_dc.st.textColor), 0xF0);
        }
    }

    // Cuts the line to fit `width` with an ellipsis, by the format's style. True if it changed.
    bool Ellipsise(Line& line, int width) const
    {
        if (!(m_format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) || Width(line) <= width)
            return false;
        line.width = -1;
        const std::wstring_view dots = L"...";
        // The dots hold no tab, so a text followed by them is as wide as the two apart.
        const int dotsWidth = Width(dots);
        std::wstring& t = line.text;
        if (m_format & DT_PATH_ELLIPSIS)
        {
            size_t slash = t.find_last_of(L"\\/");
            if (slash != std::wstring::npos && slash > 0)
            {
                std::wstring head = t.substr(0, slash), tail = t.substr(slash);
                while (!head.empty() && Width(head + std::wstring(dots) + tail) > width)
                    head.pop_back();
                t = head;
                t += dots;
                t += tail;
                if (Width(line) <= width || !(m_format & DT_END_ELLIPSIS))
                {
                    line.underline = -1;
                    return true;
                }
                line.width = -1;
            }
        }
        if (m_format & DT_WORD_ELLIPSIS)
        {
            while (!t.empty() && Width(std::wstring_view(t)) + dotsWidth > width)
            {
                size_t sp = t.find_last_of(L' ');
                t.resize(sp == std::wstring::npos ? 0 : sp);
                while (!t.empty() && t.back() == L' ')
                    t.pop_back();
            }
        }
        else
        {
            while (!t.empty() && Width(std::wstring_view(t)) + dotsWidth > width)
                t.pop_back();
        }
        if (line.underline >= int(t.size()))
            line.underline = -1;
        t += dots;
        return true;
    }

private:
    DcObject& m_dc;
    FontInstance& m_font;
    UINT m_format;
    int m_tab;
};

// Removes prefix marks; returns the index (in the result) of the underlined character or -1.
int StripPrefixes(std::wstring& text)
{
    // In place: what is kept is never ahead of what is read.
    size_t out = 0;
    int underline = -1;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == L'&' && i + 1 < text.size())
        {
            ++i;
            if (text[i] != L'&')
                underline = int(out);
        }
        else if (text[i] == L'&')
        {
            continue; // a trailing lone '&' shows nothing
        }
        text[out++] = text[i];
    }
    text.resize(out);
    return underline;
}

// The lines of a text that may have several (not DT_SINGLELINE).
std::vector<Line> BreakLines(const std::wstring& text, int underline, UINT format, int width, const TextLayout& layout)
{
    std::vector<Line> lines;
    auto addLine = [&](size_t from, size_t to)
    {
        Line l;
        l.text = text.substr(from, to - from);
        if (underline >= int(from) && underline < int(to))
            l.underline = underline - int(from);
        lines.push_back(std::move(l));
    };
    // Hard lines first.
    std::vector<std::pair<size_t, size_t>> hard;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n')
            continue;
        hard.emplace_back(start, i);
        if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    const bool wrap = (format & DT_WORDBREAK) != 0;
    for (auto [from, to] : hard)
    {
        if (!wrap)
        {
            addLine(from, to);
            continue;
        }
        auto widthOf = [&](size_t a, size_t b) { return layout.Width(std::wstring_view(text).substr(a, b - a)); };
        for (TextLineSpan line : BreakAtSpaces(text, from, to, width, (format & DT_EDITCONTROL) != 0, widthOf))
            addLine(line.from, line.to);
    }
    if (lines.empty())
        lines.push_back({});
    return lines;
}

int DrawTextCore(DcObject& dc, std::wstring& text, RECT* rc, UINT format, DRAWTEXTPARAMS* params, bool& modified)
{
    std::shared_ptr<FontInstance> hold;
    FontInstance& font = DcFont(dc, hold);
    int tabChars = 8;
    if (format & DT_TABSTOP)
    {
        tabChars = int((format >> 8) & 0xFF);
        format &= ~UINT(0xFF00);
        format |= DT_TABSTOP;
    }
    if (params && params->iTabLength > 0)
        tabChars = params->iTabLength;
    TextLayout layout(dc, font, format, tabChars);
    RECT box = *rc;
    if (params)
    {
        box.left += params->iLeftMargin;
        box.right -= params->iRightMargin;
    }
    int width = box.right - box.left;
    const size_t length = text.size();
    // The caller's text is needed again only to be rewritten with its ellipses.
    std::wstring shown = (format & DT_MODIFYSTRING) ? text : std::move(text);
    int underline = -1;
    if (!(format & DT_NOPREFIX))
        underline = StripPrefixes(shown);
    if (format & DT_HIDEPREFIX)
        underline = -1;
    int lineHeight = font.tm.tmHeight + ((format & DT_EXTERNALLEADING) ? font.tm.tmExternalLeading : 0);
    modified = false;
    if (params)
        params->uiLengthDrawn = UINT(length);
    // One line (the usual caption or label) is the text itself; several are broken apart.
    const bool single = (format & DT_SINGLELINE) != 0;
    Line one;
    std::vector<Line> several;
    if (single)
        one = Line{std::move(shown), underline};
    else
        several = BreakLines(shown, underline, format, width, layout);
    const std::span<Line> lines = single ? std::span<Line>(&one, 1) : std::span<Line>(several);
    for (Line& l : lines)
        if (layout.Ellipsise(l, width))
            modified = true;
    if (modified && (format & DT_MODIFYSTRING))
    {
        std::wstring joined;
        for (size_t i = 0; i < lines.size(); ++i)
            joined += (i ? L"\r\n" : L"") + lines[i].text;
        text = joined;
        if (params)
            params->uiLengthDrawn = UINT(text.size());
    }
    else
    {
        modified = false;
    }
    int height = lineHeight * int(lines.size());
    if (format & DT_CALCRECT)
    {
        int maxWidth = 0;
        for (Line& l : lines)
            maxWidth = std::max(maxWidth, layout.Width(l));
        rc->right = box.left + maxWidth + (params ? params->iRightMargin : 0);
        rc->bottom = rc->top + height;
        return height;
    }
    int top = box.top;
    if (single && (format & DT_VCENTER))
        top = box.top + (box.bottom - box.top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        top = box.bottom - lineHeight;
    UINT savedAlign = dc.st.textAlign;
    dc.st.textAlign = TA_LEFT | TA_TOP;
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rc;
    bool textToo = !(format & DT_PREFIXONLY);
    int y = top;
    for (Line& l : lines)
    {
        // A left-aligned line is measured only by the drawing that needs its width anyway.
        int x = box.left;
        if (format & DT_CENTER)
            x = box.left + (width - layout.Width(l)) / 2;
        else if (format & DT_RIGHT)
            x = box.right - layout.Width(l);
        layout.Draw(l, x, y, clip, textToo);
        y += lineHeight;
    }
    dc.st.textAlign = savedAlign;
    return (single && (format & (DT_VCENTER | DT_BOTTOM))) ? top - rc->top + lineHeight : height;
}

int DrawTextWide(HDC hdc, std::wstring& text, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS params, bool& modified)
{
    auto dc = FindDC(hdc);
    modified = false;
    if (!dc || !lprc)
        return 0;
    return DrawTextCore(*dc, text, lprc, format, params, modified);
}

} // namespace
} // namespace plat

using namespace plat;

namespace
{

int DrawTextExWImpl(HDC hdc, LPWSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp)
{
    if (!lpchText && cchText != 0)
        return 0;
    std::wstring text = !lpchText     ? std::wstring()
                        : cchText < 0 ? std::wstring(lpchText)
                                      : std::wstring(lpchText, size_t(cchText));
    size_t original = text.size();
    bool modified = false;
    int h = DrawTextWide(hdc, text, lprc, format, lpdtp, modified);
    if (modified)
    {
        // The caller's buffer holds the text plus room for the ellipsis (four characters).
        size_t n = std::min(text.size(), original + 3);
        std::wmemcpy(lpchText, text.c_str(), n);
        lpchText[n] = 0;
    }
    return h;
}

int DrawTextExAImpl(HDC hdc, LPSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp)
{
    if (!lpchText && cchText != 0)
        return 0;
    std::wstring text = Utf8ToWide(lpchText, cchText);
    size_t original = cchText < 0 ? std::strlen(lpchText) : size_t(cchText);
    bool modified = false;
    int h = DrawTextWide(hdc, text, lprc, format, lpdtp, modified);
    if (modified)
    {
        std::string out = WideToUtf8(text);
        size_t n = std::min(out.size(), original + 3);
        std::memcpy(lpchText, out.c_str(), n);
        lpchText[n] = 0;
    }
    return h;
}

} // namespace

int DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    // Without DT_MODIFYSTRING the text is only read.
    return DrawTextExWImpl(hdc, const_cast<LPWSTR>(lpchText), cchText, lprc, format & ~UINT(DT_MODIFYSTRING), nullptr);
}

int DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    return DrawTextExAImpl(hdc, const_cast<LPSTR>(lpchText), cchText, lprc, format & ~UINT(DT_MODIFYSTRING), nullptr);
}

int DrawTextExW(HDC hdc, LPWSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp)
{
    return DrawTextExWImpl(hdc, lpchText, cchText, lprc, format, lpdtp);
}

int DrawTextExA(HDC hdc, LPSTR lpchText, int cchText, LPRECT lprc, UINT format, LPDRAWTEXTPARAMS lpdtp)
{
    return DrawTextExAImpl(hdc, lpchText, cchText, lprc, format, lpdtp);
}
