// Single- and multi-line edit controls (class "Edit").
//
// Positions are byte offsets of the UTF-8 text, as the 8-bit API counts them; the caret never stops
// inside a character or between the CR and LF of a line break. The control paints itself in WM_PAINT
// only (changes invalidate and update at once), so the caret, which the platform draws over the
// client area, is never painted around.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/controls/richedit/RichEdit.h"
#include "platform/controls/standard/EditText.h"
#include "platform/gdi/GdiPlatform.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace plat::controls
{

namespace
{

// This limit holds until EM_LIMITTEXT changes it. Change() tests it for limited edits, so text set
// with WM_SETTEXT or at creation may be longer.
constexpr uint32_t kDefaultLimit = 32767;
// EM_LIMITTEXT with zero picks one of these two by style. The multi-line value does not fit a
// signed 32-bit integer, which is why m_limit is unsigned and Change() computes the remaining room
// in 64 bits.
constexpr uint32_t kSingleLineMaxLimit = 0x7FFFFFFE;
constexpr uint32_t kMultiLineMaxLimit = 0xFFFFFFFF;
// Drag selection beyond the edges scrolls on this timer (an id the control's owners are unlikely to use).
constexpr UINT_PTR kDragScrollTimer = 0xED17;
// Milliseconds between two scroll steps while the mouse is held outside the text.
constexpr UINT kDragScrollMs = 50;
// Horizontal scrolling to follow the caret jumps by this many average characters (at most half the width).
constexpr int kScrollJumpChars = 10;
// Text is drawn in pieces of at most this many bytes, so that long lines draw only what shows.
constexpr int kDrawChunk = 128;
// SPI_GETWHEELSCROLLLINES: a notch scrolls a page.
constexpr UINT kWheelPageScroll = 0xFFFFFFFF;

// Tells Change() what to do with the undo record: drop it, let the edit join a typing run, or
// start a record of its own.
enum class UndoMode
{
    // For EM_REPLACESEL when the caller asks for no undo. The old record goes too, since its
    // offsets describe the text as it was before the edit.
    None,
    // For typed characters, Backspace and Delete. Change() decides from the positions whether the
    // edit continues the current run.
    Typing,
    Separate
};

// One level of undo, as the control keeps it: what an edit inserted at `start` and what it removed.
// Undoing swaps them, so undoing again redoes.
struct UndoRecord
{
    // False means there is nothing to undo; the other fields then have no meaning.
    bool valid = false;
    int start = 0;
    // Just a byte count: the inserted text still stands in the control at `start`, so Undo() reads
    // it from there. `removed` has to be stored because it is gone from the text.
    int inserted = 0;
    std::string removed;
    bool typing = false; // typing at its end extends it
};

// Messages enter at Handle(), which passes them to the methods below. Edits by the user and
// EM_REPLACESEL go through Change(), which alters text, undo record and caret but shows nothing;
// when it answers true the caller runs AfterChange() to scroll, notify and repaint. Anything that
// alters the layout (style, font, margins, size, tab stops) must be followed by Reconfigure(),
// because the line table in m_text depends on it. Style bits are read from the window each time
// and have no copy here.
class Edit : public ControlBase
{
public:
    explicit Edit(HWND hwnd) : ControlBase(hwnd) {}
    ~Edit() override
    {
        if (m_measureDC)
            DeleteDC(m_measureDC);
    }

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Style and geometry.
    bool Multi() const { return Style() & ES_MULTILINE; }
    bool ReadOnly() const { return Style() & ES_READONLY; }
    // Wrapping is the multi-line default; either horizontal scrolling style turns it off. Without
    // wrapping m_xOffset can move, with it MaxXOffset() is zero.
    bool Wraps() const { return Multi() && !(Style() & (ES_AUTOHSCROLL | WS_HSCROLL)); }
    // Masking needs the style bit and a nonzero mask character, and is ignored in multi-line
    // controls. Copy() and the context menu use the same test to keep masked text off the
    // clipboard.
    bool Password() const { return !Multi() && (Style() & ES_PASSWORD) && m_passwordChar; }
    // The anchor may lie on either side of the caret, so code that needs an ordered range goes
    // through these two.
    int SelMin() const { return std::min(m_anchor, m_caret); }
    int SelMax() const { return std::max(m_anchor, m_caret); }
    // At least 1, even when the margins use up the whole client width, so wrapping and scrolling
    // never work with a zero or negative width.
    int FormatWidth() const { return std::max(1, int(m_format.right - m_format.left)); }
    // Counts whole lines: a height of 100 with 16-pixel lines gives 6, and Paint() adds one for
    // the part line below. A control lower than one line still counts 1, so paging moves.
    int VisibleLines() const { return Multi() ? std::max(1, int(m_format.bottom - m_format.top) / m_lineHeight) : 1; }
    int MaxFirstLine() const { return std::max(0, m_text.LineCount() - VisibleLines()); }
    // The caret width is added so that a caret after the last character of the widest line still
    // fits. With a widest line of 300, a caret of 1 and a format width of 100, the largest offset
    // is 201.
    int MaxXOffset() const { return Wraps() ? 0 : std::max(0, m_text.MaxWidth() + CaretWidth() - FormatWidth()); }
    int CaretWidth() const
    {
        // The default of 1 stands if the system call fails, and a reported zero is raised to 1 as
        // well.
        DWORD w = 1;
        SystemParametersInfo(SPI_GETCARETWIDTH, 0, &w, 0);
        return int(std::max<DWORD>(1, w));
    }
    int Align(int line) const;
    POINT PointOf(int pos) const;
    int PosAt(int x, int y) const;
    int FirstVisibleChar() const { return m_text.PosAtX(0, m_xOffset); }

    // Set-up.
    void Create(const CREATESTRUCTA& cs);
    void SetFont(HFONT font, bool redraw);
    void UseFontMargins(bool left, bool right);
    void UpdateFormat();
    void Reconfigure();

protected:
    // Notifications and display.
    virtual bool Notify(int code);
    void Redraw();
    void PlaceCaret();
    void UpdateScrollBars();
    bool ScrollCaretIntoView();
    void ScrollTo(int firstLine, int xOffset);
    virtual HBRUSH ControlColours(HDC hdc);
    void Paint(HDC hdc) override;

private:
    void DrawLine(HDC hdc, int line, bool showSelection);
    void DrawRun(HDC hdc, int from, int to, int x, int y, int lineStart, int lineX0);

    // Changing the text.
    std::string Prepare(std::string_view text, bool singleLineCut) const;
    // When this answers true the text has changed but the view, scroll bars and parent do not know
    // yet, so AfterChange() must follow.
    bool Change(int from, int to, std::string text, UndoMode undo, bool limited);
    void AfterChange(bool notifyChange = true);
    void Type(uint32_t ch);
    void DeleteAt(bool forward);
    void SetText(const char* text);
    bool Undo();
    void Copy();
    void Paste();
    void Clear();
    void Beep() { MessageBeep(0); }

    // Moving the caret.
    void MoveTo(int pos, bool extend, bool keepGoal = false);
    void SetSel(int start, int end);
    void KeyDown(WPARAM vk);
    int VerticalTarget(int lines);
    int HomeOf(int line) const { return m_text.Line(line).start; }
    int EndOf(int line) const;

    // Mouse.
    void MouseDown(POINT pt, bool extend, bool word);
    void MouseMove(POINT pt);
    void DragScroll();
    void StopSelecting();

    // The default context menu.
    void ContextMenu(POINT screen);

    // Scrolling messages.
    void VScroll(int code, bool notify);
    void HScroll(int code, bool notify);
    LRESULT LineLength(int index) const;
    LRESULT GetLine(int line, char* buffer) const;

    // Holds the text with its division into lines. Byte offsets kept elsewhere in the class index
    // into it, so a replacement has to set them anew.
    EditText m_text;
    // m_text is given a pointer to this in Reconfigure(), and its measuring context is
    // m_measureDC, so both must last as long as the text is measured.
    EditMetrics m_metrics;
    // A memory DC that keeps the current font selected, so text can be measured outside painting.
    // Create() makes it before the first SetFont().
    HDC m_measureDC = nullptr;
    int m_lineHeight = 16;
    int m_avgWidth = 8;
    int m_tabStop = 32; // dialog units
    // The fixed end of the selection; m_caret is the moving end. Equal values mean that nothing is
    // selected.
    int m_anchor = 0;
    int m_caret = 0;
    // Measured from the left of the text area without the scroll offset; -1 means not set.
    // VerticalTarget() fills it, and moves that are not vertical clear it.
    int m_goalX = -1; // the x that Up and Down keep to
    uint32_t m_limit = kDefaultLimit;
    bool m_modified = false;
    int m_leftMargin = 1;
    int m_rightMargin = 1;
    // The rectangle that text is laid out in and clipped to, in client coordinates. It comes from
    // the client area less the margins, unless m_customFormat says that a caller set it.
    RECT m_format{};
    bool m_customFormat = false;
    // Index of the line drawn at the top of m_format; stays 0 in a single-line edit.
    int m_firstLine = 0;
    // Pixels of text scrolled off to the left, zero or more.
    int m_xOffset = 0;
    UndoRecord m_undo;
    // Has a value from the start, so ES_PASSWORD alone is enough to mask the text.
    char m_passwordChar = '*';
    bool m_focused = false;
    bool m_selecting = false;
    bool m_selectWords = false;
    // The word first double-clicked. It stays selected whichever way the drag goes.
    int m_wordAnchorStart = 0, m_wordAnchorEnd = 0;
    // The unclamped client position of the last mouse message, kept so that the timer can go on
    // scrolling while the mouse stands still.
    POINT m_lastMouse{};
    // Wheel movement that did not yet add up to a whole notch, with its sign.
    int m_wheelCarry = 0;
};

// The callback through which the text layout gets character widths; `context` is the DC passed to
// m_metrics.Reset(). The width stays 0 if the call fails.
int MeasureCodePoint(void* context, uint32_t cp)
{
    int w = 0;
    GetCharWidth32W(static_cast<HDC>(context), cp, cp, &w);
    return w;
}

// ---------------------------------------------------------------------------------------------
// Set-up and geometry
// ---------------------------------------------------------------------------------------------

void Edit::Create(const CREATESTRUCTA& cs)
{
    // Must come before SetFont(), which selects the font into this DC and reads its metrics.
    m_measureDC = CreateCompatibleDC(nullptr);
    // A multi-line edit with a horizontal bar scrolls instead of wrapping; password text is single-line only.
    SetFont(nullptr, false);
    // The name may be a resource ordinal in place of a pointer, and such a value must not be read
    // as text. The text goes straight into m_text, so creation sends no EN_UPDATE or EN_CHANGE and
    // leaves the modified flag clear.
    if (cs.lpszName && !IS_INTRESOURCE(cs.lpszName))
        m_text.SetText(Prepare(cs.lpszName, false));
    UpdateScrollBars();
}

// A null font means the system font. The steps depend on each other: select the font, read its
// sizes, reset the width source, derive the margins, then lay out again. Margins set earlier with
// EM_SETMARGINS are replaced by the font's own.
void Edit::SetFont(HFONT font, bool redraw)
{
    m_font = font;
    SelectObject(m_measureDC, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm{};
    GetTextMetricsA(m_measureDC, &tm);
    // Kept at 1 or more because both sizes are used as divisors or scroll steps; a zero height
    // would make VisibleLines() and PosAt() divide by zero.
    m_lineHeight = std::max<int>(1, tm.tmHeight);
    m_avgWidth = std::max<int>(1, tm.tmAveCharWidth);
    m_metrics.Reset(MeasureCodePoint, m_measureDC);
    UseFontMargins(true, true);
    Reconfigure();
    if (m_focused)
    {
        // The caret's height follows the font, and a caret's size is fixed when it is created.
        // Creating one replaces the old one and leaves the new one hidden, hence ShowCaret() after
        // it is placed.
        CreateCaret(m_hwnd, nullptr, CaretWidth(), m_lineHeight);
        PlaceCaret();
        ShowCaret(m_hwnd);
    }
    if (redraw)
        Redraw();
}

void Edit::UseFontMargins(bool left, bool right)
{
    // A quarter of the average width: 8 gives 2 pixels, while 3 would give 0 and is raised to 1.
    const int margin = std::max(1, m_avgWidth / 4);
    if (left)
        m_leftMargin = margin;
    if (right)
        m_rightMargin = margin;
}

// Leaves a rectangle set by EM_SETRECT alone, so resizing and margin changes do not move it.
// Otherwise the right edge never goes left of the left edge, however narrow the window is.
void Edit::UpdateFormat()
{
    if (m_customFormat)
        return;
    RECT client;
    GetClientRect(m_hwnd, &client);
    m_format = client;
    m_format.left += m_leftMargin;
    m_format.right = std::max(m_format.left, client.right - m_rightMargin);
}

// The style, font, margins or size changed: lay the text out again and keep the view valid.
void Edit::Reconfigure()
{
    // The order matters: the format width decides the wrapping, the metrics must be ready when
    // Configure() measures, and the scroll limits are known once the lines have been laid out
    // again.
    UpdateFormat();
    // m_tabStop is in dialog units, four to an average character: 32 units at 8 pixels a character
    // make 32 * 8 / 4 = 64 pixels.
    m_metrics.tabWidth = std::max(1, m_tabStop * m_avgWidth / 4);
    // With a mask set, layout measures the mask character in place of the real ones, in step with
    // what DrawRun() draws. Zero means no mask.
    m_metrics.mask = Password() ? static_cast<unsigned char>(m_passwordChar) : 0;
    // A width of 0 asks for lines that end only at line breaks.
    m_text.Configure(Multi(), Wraps() ? FormatWidth() : 0, &m_metrics);
    m_firstLine = std::clamp(m_firstLine, 0, MaxFirstLine());
    m_xOffset = std::clamp(m_xOffset, 0, std::max(MaxXOffset(), 0));
    UpdateScrollBars();
    PlaceCaret();
}

// The horizontal shift of a line from its style: with 41 spare pixels, 41 for right and 20 for
// centred. A line wider than the format rectangle gets 0, so it starts at the left and scrolls
// normally. ES_RIGHT wins if both bits are set.
int Edit::Align(int line) const
{
    const DWORD align = Style() & (ES_CENTER | ES_RIGHT);
    const int spare = FormatWidth() - m_text.Line(line).width;
    if (!align || spare <= 0)
        return 0;
    return (align & ES_RIGHT) ? spare : spare / 2;
}

// Client coordinates of the top left of the character at `pos`. They may be negative or beyond the
// window when that place is scrolled out of view. PosAt() applies the same terms the other way
// round, so the two must change together.
POINT Edit::PointOf(int pos) const
{
    const int line = m_text.LineOf(pos);
    const int x = m_format.left - m_xOffset + Align(line) + m_text.XOf(line, pos);
    const int y = m_format.top + (line - m_firstLine) * m_lineHeight;
    return POINT{x, y};
}

int Edit::PosAt(int x, int y) const
{
    // Above the format rectangle the division has to round away from zero, or the first line
    // height above it would count as the top line. With top 0 and height 16, y = -1 and y = -16
    // both give one line up, and y = -17 gives two.
    int line = m_firstLine +
               (y >= m_format.top ? (y - m_format.top) / m_lineHeight : -1 - (m_format.top - y - 1) / m_lineHeight);
    // Points above the first or below the last line fall on that line, so a valid position comes
    // back for any point.
    line = std::clamp(line, 0, m_text.LineCount() - 1);
    const int pos = m_text.PosAtX(line, x - (m_format.left - m_xOffset + Align(line)));
    // A point past the end of a wrapped line stays on that line.
    return line + 1 < m_text.LineCount() && pos == m_text.Line(line + 1).start ? EndOf(line) : pos;
}

// Where the caret goes for the end of a line. At a wrap the offset after the last character is
// also the start of the next line, so a trailing space or tab is left out. A word broken in the
// middle has no such space, and there the plain end is returned.
int Edit::EndOf(int line) const
{
    const EditLine& l = m_text.Line(line);
    // A zero `brk` on a line that is not the last marks a wrap, not a typed line break.
    if (l.brk == 0 && line + 1 < m_text.LineCount() && l.length > 0)
    {
        // A wrapped line ends before its trailing space, or the caret would show on the next line.
        const int last = m_text.Prev(l.End());
        const char c = m_text.Text()[size_t(last)];
        return c == ' ' || c == '\t' ? last : l.End();
    }
    return l.End();
}

// ---------------------------------------------------------------------------------------------
// Notifications and display
// ---------------------------------------------------------------------------------------------

bool Edit::Notify(int code)
{
    // WM_COMMAND goes to the parent of a child window only; for other windows GetParent() could
    // give the owner.
    HWND parent = (Style() & WS_CHILD) ? GetParent(m_hwnd) : nullptr;
    if (parent)
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_hwnd), code), reinterpret_cast<LPARAM>(m_hwnd));
    // The parent may destroy the control while it handles the message. A caller with more to do
    // must stop when this is false.
    return Alive();
}

void Edit::Redraw()
{
    // Painted in its turn, after its parent: a page shown as it takes the focus would paint over it.
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// The caret belongs to the window with the focus, so without it this does nothing, and other
// methods may call it freely.
void Edit::PlaceCaret()
{
    if (!m_focused)
        return;
    const POINT p = PointOf(m_caret);
    SetCaretPos(p.x, p.y);
}

void Edit::UpdateScrollBars()
{
    const DWORD style = Style();
    if ((style & WS_VSCROLL) && Multi())
    {
        SCROLLINFO si{sizeof(si),
                      SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                      0,
                      m_text.LineCount() - 1,
                      UINT(VisibleLines()),
                      m_firstLine,
                      0};
        SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    }
    if (style & WS_HSCROLL)
    {
        // Includes the caret width, as MaxXOffset() does, so that the end of the bar and the
        // largest offset agree.
        const int range = Wraps() ? 0 : m_text.MaxWidth() + CaretWidth();
        SCROLLINFO si{sizeof(si),
                      SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                      0,
                      std::max(0, range - 1),
                      UINT(FormatWidth()),
                      m_xOffset,
                      0};
        SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
    }
}

// Brings the caret into view; true when the view moved.
bool Edit::ScrollCaretIntoView()
{
    // Works on copies, so that ScrollTo() can compare them with the current view and do all the
    // updating in one place.
    int first = m_firstLine, x = m_xOffset;
    const int line = m_text.LineOf(m_caret);
    if (Multi())
    {
        if (line < first)
            first = line;
        else if (line >= first + VisibleLines())
            first = line - VisibleLines() + 1;
    }
    if (!Wraps())
    {
        const int cx = Align(line) + m_text.XOf(line, m_caret);
        const int width = FormatWidth();
        // Jumping further than needed saves scrolling on each typed character. With width 100 and
        // average width 8 the jump is min(80, 50) = 50: a 1-pixel caret at 120 with no offset
        // gives 120 + 1 - 100 + 50 = 71, leaving the caret at 49 in the view.
        const int jump = std::min(kScrollJumpChars * m_avgWidth, width / 2);
        if (cx < x)
            x = std::max(0, cx - jump);
        else if (cx + CaretWidth() > x + width)
            x = cx + CaretWidth() - width + jump;
        x = std::min(x, std::max(cx, MaxXOffset()));
    }
    if (first == m_firstLine && x == m_xOffset)
        return false;
    ScrollTo(first, x);
    return true;
}

// Sets the view and brings scroll bars, caret and picture into line with it. The line is clamped
// at both ends, but the offset just at zero: following the caret may leave room after the text, so
// callers that need the right-hand limit apply MaxXOffset() themselves.
void Edit::ScrollTo(int firstLine, int xOffset)
{
    firstLine = Multi() ? std::clamp(firstLine, 0, MaxFirstLine()) : 0;
    xOffset = std::max(0, xOffset);
    // Stops repeated calls, such as the drag timer at the end of the text, from repainting for
    // nothing.
    if (firstLine == m_firstLine && xOffset == m_xOffset)
        return;
    m_firstLine = firstLine;
    m_xOffset = xOffset;
    UpdateScrollBars();
    PlaceCaret();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Asks the parent for brush and text colour. Read-only and disabled controls ask as static text,
// so they take on the look of their surroundings. A control that is not a child asks
// DefWindowProc(), and a null answer falls back to a system brush. The brush is not owned here and
// must not be deleted.
HBRUSH Edit::ControlColours(HDC hdc)
{
    const bool grey = ReadOnly() || !IsWindowEnabled(m_hwnd);
    const UINT msg = grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    HWND parent = (Style() & WS_CHILD) ? GetParent(m_hwnd) : nullptr;
    auto brush = reinterpret_cast<HBRUSH>(
        parent ? SendMessage(parent, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_hwnd))
               : DefWindowProc(m_hwnd, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_hwnd)));
    // Comes after the parent's answer, so a disabled control is grey whatever colour the parent
    // chose.
    if (!IsWindowEnabled(m_hwnd))
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    return brush ? brush : GetSysColorBrush(grey ? COLOR_3DFACE : COLOR_WINDOW);
}

void Edit::Paint(HDC hdc)
{
    // Font, colours, background mode and clipping are all changed below. Restoring them matters
    // because WM_PRINTCLIENT passes in a DC that belongs to the caller.
    const int saved = SaveDC(hdc);
    HBRUSH background = ControlColours(hdc);
    RECT client;
    GetClientRect(m_hwnd, &client);
    FillRect(hdc, &client, background);
    SelectObject(hdc, m_font ? static_cast<HGDIOBJ>(m_font) : GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    // Set after the background fill, which has to cover the margins as well.
    IntersectClipRect(hdc, m_format.left, m_format.top, m_format.right, m_format.bottom);
    const bool showSelection = SelMin() < SelMax() && (m_focused || (Style() & ES_NOHIDESEL));
    // One line more than fits whole, so that a part line at the bottom is drawn too; the clip
    // region cuts it off.
    const int last = std::min(m_text.LineCount(), m_firstLine + VisibleLines() + 1);
    for (int line = m_firstLine; line < last; ++line)
        DrawLine(hdc, line, showSelection);
    RestoreDC(hdc, saved);
}

// Draws up to three parts: before, inside and after the selection. The parts are measured from the
// start of the line, so tabs and positions come out as they would for the undivided line.
void Edit::DrawLine(HDC hdc, int line, bool showSelection)
{
    const EditLine& l = m_text.Line(line);
    const int y = m_format.top + (line - m_firstLine) * m_lineHeight;
    const int x0 = m_format.left - m_xOffset + Align(line);
    const COLORREF normal = GetTextColor(hdc);
    int a = l.start, b = l.End();
    // Clamping to the line covers every case. On a line from 10 to 20, a selection of 14 to 30
    // gives 14 and 20; one lying wholly elsewhere gives two equal ends, and so no highlight.
    // Without a selection both are the line's end and the first part draws it all.
    int s0 = showSelection ? std::clamp(SelMin(), a, b) : b, s1 = showSelection ? std::clamp(SelMax(), a, b) : b;
    if (s0 > a)
        DrawRun(hdc, a, s0, x0, y, a, x0);
    if (s1 > s0)
    {
        const int left = x0 + m_text.Measure(a, s0), right = x0 + m_text.Measure(a, s1);
        RECT r{left, y, right, y + m_lineHeight};
        FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawRun(hdc, s0, s1, left, y, a, x0);
        // The part after the selection needs the ordinary colour again, and so does the next line,
        // which takes its normal colour from the DC.
        SetTextColor(hdc, normal);
    }
    if (b > s1)
        DrawRun(hdc, s1, b, x0 + m_text.Measure(a, s1), y, a, x0);
}

// Draws [from, to) of one line starting at x; tabs leave gaps, and pieces wholly outside the
// formatting rectangle are skipped.
void Edit::DrawRun(HDC hdc, int from, int to, int x, int y, int lineStart, int lineX0)
{
    const std::string& t = m_text.Text();
    // In a single-line edit a tab is drawn as text like any other character.
    const bool tabs = Multi();
    for (int p = from; p < to;)
    {
        if (tabs && t[size_t(p)] == '\t')
        {
            ++p;
            // A tab's width depends on where it starts, so the new x is measured from the line's
            // start, not added to the old one.
            x = lineX0 + m_text.Measure(lineStart, p);
            continue;
        }
        int q = p;
        // Steps by whole characters, so a piece never splits a UTF-8 sequence. It ends at a tab,
        // which the branch above handles on the next turn.
        while (q < to && q - p < kDrawChunk && !(tabs && t[size_t(q)] == '\t'))
            q = std::min(to, m_text.Next(q));
        const int width = m_text.Measure(p, q, x - lineX0);
        // A piece to the left of the rectangle is not drawn, but its width still counts toward x.
        // Once x reaches the right edge nothing further can show, and the loop ends.
        if (x + width >= m_format.left && x < m_format.right)
        {
            if (Password())
            {
                // One mask character stands for one character of text, not one byte: a two-byte
                // letter shows one mark.
                int count = 0;
                for (int i = p; i < q; i = m_text.Next(i))
                    ++count;
                const std::string shown(size_t(count), m_passwordChar);
                TextOutA(hdc, x, y, shown.data(), int(shown.size()));
            }
            else
            {
                TextOutA(hdc, x, y, t.data() + p, q - p);
            }
        }
        if (x >= m_format.right)
            return;
        x += width;
        p = q;
    }
}

// ---------------------------------------------------------------------------------------------
// Changing the text
// ---------------------------------------------------------------------------------------------

// The case styles apply to everything that goes in; pasted text in a single-line edit ends at its
// first line break.
std::string Edit::Prepare(std::string_view text, bool singleLineCut) const
{
    std::string s(text);
    if (singleLineCut && !Multi())
    {
        const size_t cut = s.find_first_of("\r\n");
        if (cut != std::string::npos)
            s.resize(cut);
    }
    const DWORD style = Style();
    // Changes ASCII letters only. Bytes from 0x80 up belong to multi-byte UTF-8 sequences, and
    // changing them singly would break the character. Upper case wins if both styles are set.
    if (style & (ES_UPPERCASE | ES_LOWERCASE))
        for (char& c : s)
            if (static_cast<unsigned char>(c) < 0x80)
                c = (style & ES_UPPERCASE) ? char(std::toupper(static_cast<unsigned char>(c)))
                                           : char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Replaces [from, to) with text. A limited change (typing, pasting, EM_REPLACESEL) keeps to the text
// limit and, without automatic scrolling, to what the control can show, and says EN_MAXTEXT when it
// had to cut. Answers whether the text changed.
bool Edit::Change(int from, int to, std::string text, UndoMode undo, bool limited)
{
    if (limited)
    {
        // The room counts the bytes about to be removed. With a limit of 10, a length of 8 and 3
        // selected it is 10 - (8 - 3) = 5, so 7 pasted bytes are cut to 5. It is negative when the
        // text is already over the limit, and then nothing is kept.
        const int64_t room = int64_t(m_limit) - (m_text.Length() - (to - from));
        size_t keep = text.size();
        if (int64_t(keep) > room)
            keep = size_t(std::max<int64_t>(0, room));
        // Says whether the first n bytes can be shown. A single-line edit without automatic
        // scrolling compares widths: what stays before and after plus the new text. A multi-line
        // edit without vertical scrolling carries out the replacement on a copy and counts the
        // lines, since wrapping can shift everything after it. Other controls can scroll, so
        // anything fits.
        auto fits = [&](size_t n)
        {
            const DWORD style = Style();
            if (!Multi() && !(style & (ES_AUTOHSCROLL | WS_HSCROLL)))
                return m_text.Measure(0, from) + m_text.Measure(to, m_text.Length()) +
                           [&]
                {
                    EditText probe;
                    probe.Configure(false, 0, &m_metrics);
                    probe.SetText(std::string_view(text).substr(0, n));
                    return probe.Line(0).width;
                }() <= FormatWidth();
            if (Multi() && !(style & (ES_AUTOVSCROLL | WS_VSCROLL)))
            {
                // A copy, so that the real text stays as it is until the length is settled.
                EditText probe = m_text;
                probe.Replace(from, to, std::string_view(text).substr(0, n));
                return probe.LineCount() <= VisibleLines();
            }
            return true;
        };
        while (keep > 0 && !fits(keep))
            --keep;
        // `keep` is less than the size here, so reading text[keep] below is in range. The loop
        // above shortens by single bytes and may stop anywhere in a character.
        if (keep < text.size())
        {
            // Never keep half a character or half a line break.
            while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
                --keep;
            if (keep > 0 && text[keep - 1] == '\r' && text[keep] == '\n')
                --keep;
            text.resize(keep);
            // Sent before the text changes. If the parent destroyed the control in response,
            // nothing more may be done with it.
            if (!Notify(EN_MAXTEXT))
                return false;
        }
    }
    // Nothing to insert and nothing to remove: the undo record and the modified flag stay as they
    // were.
    if (text.empty() && from == to)
        return false;
    // Undo: typing at the end of a typing run extends it; a backspace inside the run shortens it.
    if (undo == UndoMode::None)
    {
        m_undo = UndoRecord{};
    }
    else if (undo == UndoMode::Typing && m_undo.valid && m_undo.typing && from == to &&
             from == m_undo.start + m_undo.inserted)
    {
        m_undo.inserted += int(text.size());
    }
    else if (undo == UndoMode::Typing && m_undo.valid && m_undo.typing && text.empty() &&
             to == m_undo.start + m_undo.inserted && from >= m_undo.start)
    {
        m_undo.inserted -= to - from;
    }
    else
    {
        // Only inserting starts a run that typing extends.
        m_undo = UndoRecord{true, from, int(text.size()), m_text.Text().substr(size_t(from), size_t(to - from)),
                            undo == UndoMode::Typing && !text.empty()};
    }
    m_text.Replace(from, to, text);
    // The caret goes behind the inserted text with nothing selected, and offsets from before the
    // change are no longer used.
    m_anchor = m_caret = from + int(text.size());
    m_goalX = -1;
    m_modified = true;
    return true;
}

// The text changed: keep the view on the caret, then EN_UPDATE, the new picture, EN_CHANGE.
void Edit::AfterChange(bool notifyChange)
{
    // A shorter text may have left the first visible line beyond the end.
    m_firstLine = std::clamp(m_firstLine, 0, MaxFirstLine());
    // When the view moves, ScrollTo() has already updated the bars. When it does not, the line
    // count or widths may still have changed.
    if (!ScrollCaretIntoView())
        UpdateScrollBars();
    PlaceCaret();
    // EN_UPDATE comes before the repaint, so the parent can react, for example by resizing the
    // control, before the new text shows. It may also destroy the control, and then there is
    // nothing left to draw.
    if (!Notify(EN_UPDATE))
        return;
    Redraw();
    if (notifyChange)
        Notify(EN_CHANGE);
}

// Takes a code point, not a byte. The selection, if there is one, is replaced in the same
// Change(), so one undo brings it back.
void Edit::Type(uint32_t ch)
{
    if (ReadOnly())
    {
        Beep();
        return;
    }
    std::string s;
    switch (ch)
    {
    // Both codes insert a full CR LF pair, the form of line break the caret treats as one step. A
    // single-line edit ignores Enter and Tab without a beep.
    case '\r':
    case '\n':
        if (!Multi())
            return;
        s = "\r\n";
        break;
    case '\t':
        if (!Multi())
            return;
        s = "\t";
        break;
    default:
        // ES_NUMBER filters typed characters; Paste() and EM_REPLACESEL do not pass through here.
        if ((Style() & ES_NUMBER) && (ch < '0' || ch > '9'))
        {
            Beep();
            return;
        }
        s = Prepare(Utf8(ch), false);
    }
    if (Change(SelMin(), SelMax(), s, UndoMode::Typing, true))
        AfterChange();
}

// Deletes the selection or, without one, the character on one side of the caret. Backspace arrives
// with forward false.
void Edit::DeleteAt(bool forward)
{
    if (ReadOnly())
    {
        Beep();
        return;
    }
    int from = SelMin(), to = SelMax();
    if (from == to)
    {
        if (forward)
            to = m_text.Next(to);
        else
            from = m_text.Prev(from);
    }
    // Recorded as typing, so Backspace can shorten the run it follows. The text limit is not
    // applied, since a deletion only makes the text shorter.
    if (from != to && Change(from, to, "", UndoMode::Typing, false))
        AfterChange();
}

// Replaces everything and starts afresh: caret and view at the beginning, no undo, not modified.
// It does not use Change(), so neither the text limit nor read-only stops it. A null pointer sets
// empty text.
void Edit::SetText(const char* text)
{
    m_text.SetText(Prepare(text ? text : "", false));
    m_anchor = m_caret = 0;
    m_firstLine = 0;
    m_xOffset = 0;
    m_goalX = -1;
    m_modified = false;
    m_undo = UndoRecord{};
    UpdateScrollBars();
    // A multi-line edit does not report text set this way as a change.
    AfterChange(!Multi());
}

// Puts the removed text back and records the opposite step, so a second call redoes. If typing
// "cat" at 4 replaced "do", the record is start 4, inserted 3, removed "do"; undoing leaves start
// 4, inserted 2, removed "cat".
bool Edit::Undo()
{
    if (!m_undo.valid || ReadOnly())
        return false;
    // A copy, because m_undo is overwritten below while its old values are still needed.
    const UndoRecord was = m_undo;
    const std::string inserted = m_text.Text().substr(size_t(was.start), size_t(was.inserted));
    m_text.Replace(was.start, was.start + was.inserted, was.removed);
    // Not marked as typing, so the next typed character starts its own record.
    m_undo = UndoRecord{true, was.start, int(was.removed.size()), inserted, false};
    // The text brought back is left selected, with the caret at its end.
    m_anchor = was.start;
    m_caret = was.start + int(was.removed.size());
    m_goalX = -1;
    m_modified = true;
    AfterChange();
    return true;
}

// Does nothing without a selection or for masked text, and leaves the clipboard's contents alone
// in those cases.
void Edit::Copy()
{
    if (SelMin() == SelMax() || Password())
        return;
    const std::string s = m_text.Text().substr(size_t(SelMin()), size_t(SelMax() - SelMin()));
    if (!OpenClipboard(m_hwnd))
        return;
    EmptyClipboard();
    // The extra byte is for the terminator that CF_TEXT calls for; c_str() supplies it.
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1))
    {
        char* p = static_cast<char*>(GlobalLock(mem));
        std::memcpy(p, s.c_str(), s.size() + 1);
        GlobalUnlock(mem);
        // Once the clipboard has accepted the block it belongs to the system, so it is not freed
        // here.
        SetClipboardData(CF_TEXT, mem);
    }
    CloseClipboard();
}

void Edit::Paste()
{
    if (ReadOnly())
    {
        Beep();
        return;
    }
    std::string s;
    if (!OpenClipboard(m_hwnd))
        return;
    if (HANDLE data = GetClipboardData(CF_TEXT))
    {
        if (const char* p = static_cast<const char*>(GlobalLock(data)))
        {
            // Another program's text need not end in a terminator: it ends with its block then.
            s.assign(p, strnlen(p, GlobalSize(data)));
            GlobalUnlock(data);
        }
    }
    // Closed before Change(), whose notifications run the parent's code, and the parent may want
    // to open the clipboard itself.
    CloseClipboard();
    if (Change(SelMin(), SelMax(), Prepare(s, true), UndoMode::Separate, true))
        AfterChange();
}

// Deletes the selection as an undo step of its own. Unlike DeleteAt() it does not beep when
// read-only and never takes a neighbouring character.
void Edit::Clear()
{
    if (ReadOnly() || SelMin() == SelMax())
        return;
    if (Change(SelMin(), SelMax(), "", UndoMode::Separate, false))
        AfterChange();
}

// ---------------------------------------------------------------------------------------------
// Moving the caret
// ---------------------------------------------------------------------------------------------

void Edit::MoveTo(int pos, bool extend, bool keepGoal)
{
    pos = std::clamp(pos, 0, m_text.Length());
    const bool hadSelection = SelMin() != SelMax();
    m_caret = pos;
    if (!extend)
        m_anchor = pos;
    if (!keepGoal)
        m_goalX = -1;
    ScrollCaretIntoView();
    PlaceCaret();
    // A repaint is needed if a selection was there before or is there now. A bare caret move needs
    // none, as the system draws the caret.
    if (hadSelection || SelMin() != SelMax())
        Redraw();
}

// `start` becomes the anchor and `end` the caret, so a start greater than the end puts the caret
// in front. An end of -1 or beyond the text means the end of the text. The view does not move;
// EM_SCROLLCARET does that on request.
void Edit::SetSel(int start, int end)
{
    const int len = m_text.Length();
    if (start == -1)
    {
        start = end = m_caret; // deselects, the caret stays
    }
    else
    {
        if (end == -1 || end > len)
            end = len;
        start = std::clamp(start, 0, len);
        end = std::clamp(end, 0, len);
    }
    // Never inside a character or a line break.
    auto snap = [&](int p) { return p > 0 && p < len && m_text.Next(m_text.Prev(p)) != p ? m_text.Prev(p) : p; };
    m_anchor = snap(start);
    m_caret = snap(end);
    m_goalX = -1;
    PlaceCaret();
    Redraw();
}

int Edit::VerticalTarget(int lines)
{
    const int line = m_text.LineOf(m_caret);
    if (m_goalX < 0)
        m_goalX = Align(line) + m_text.XOf(line, m_caret);
    const int target = std::clamp(line + lines, 0, m_text.LineCount() - 1);
    if (target == line)
        return m_caret; // nothing above the first line or below the last
    const int pos = m_text.PosAtX(target, m_goalX - Align(target));
    // The start of the next line would show the caret one line too low, so a place past the end of
    // a wrapped line becomes that line's end.
    return target + 1 < m_text.LineCount() && pos == m_text.Line(target + 1).start ? EndOf(target) : pos;
}

void Edit::KeyDown(WPARAM vk)
{
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const int line = m_text.LineOf(m_caret);
    const bool multi = Multi();
    switch (vk)
    {
    case VK_LEFT:
        // A plain arrow key with a selection drops it and goes to its edge, without moving a
        // character further.
        if (!shift && !ctrl && SelMin() != SelMax())
            MoveTo(SelMin(), false);
        else
            MoveTo(ctrl ? m_text.PrevWord(m_caret) : m_text.Prev(m_caret), shift);
        break;
    case VK_RIGHT:
        if (!shift && !ctrl && SelMin() != SelMax())
            MoveTo(SelMax(), false);
        else
            MoveTo(ctrl ? m_text.NextWord(m_caret) : m_text.Next(m_caret), shift);
        break;
    case VK_UP:
    case VK_DOWN:
        if (!multi)
        {
            // A single-line edit moves along its line.
            MoveTo(vk == VK_UP ? m_text.Prev(m_caret) : m_text.Next(m_caret), shift);
            break;
        }
        MoveTo(VerticalTarget(vk == VK_UP ? -1 : 1), shift, true);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (multi)
        {
            const int page = vk == VK_PRIOR ? -VisibleLines() : VisibleLines();
            // The caret moves by the same number of lines as the view, so it keeps its row where
            // the text allows. Near either end ScrollTo() clamps the view, and MoveTo() scrolls
            // further if the caret would be out of sight.
            const int target = VerticalTarget(page);
            ScrollTo(m_firstLine + page, m_xOffset);
            MoveTo(target, shift, true);
        }
        break;
    case VK_HOME:
        MoveTo(ctrl ? 0 : HomeOf(line), shift);
        break;
    case VK_END:
        MoveTo(ctrl ? m_text.Length() : EndOf(line), shift);
        break;
    case VK_DELETE:
        // Shift+Delete is Cut; Ctrl+Insert and Shift+Insert below are Copy and Paste.
        if (shift)
        {
            Copy();
            Clear();
        }
        else
        {
            DeleteAt(true);
        }
        break;
    case VK_INSERT:
        if (ctrl)
            Copy();
        else if (shift)
            Paste();
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------------------------

void Edit::MouseDown(POINT pt, bool extend, bool word)
{
    // Taking the focus runs other windows' code, which may destroy the control or move the focus
    // on. A selection must not start then, as it would capture the mouse for a control that is not
    // active.
    if (GetFocus() != m_hwnd)
    {
        SetFocus(m_hwnd);
        if (!Alive() || GetFocus() != m_hwnd)
            return;
    }
    const int pos = PosAt(pt.x, pt.y);
    m_selecting = true;
    m_selectWords = word;
    m_lastMouse = pt;
    SetCapture(m_hwnd);
    if (word)
    {
        // A double click selects the word and the spaces after it; dragging then goes by words.
        const int start =
            m_text.NextWord(pos) == pos && pos > 0 ? m_text.PrevWord(pos) : m_text.PrevWord(m_text.Next(pos));
        m_wordAnchorStart = std::min(start, pos);
        m_wordAnchorEnd = std::max(m_text.NextWord(pos), pos);
        // The word's line break is not part of it.
        const int lineEnd = m_text.Line(m_text.LineOf(pos)).End();
        if (m_wordAnchorEnd > lineEnd && pos <= lineEnd)
            m_wordAnchorEnd = lineEnd;
        // The anchor is set first and the caret then moved with extend, which leaves the word
        // selected with the caret at its end.
        m_anchor = m_wordAnchorStart;
        MoveTo(m_wordAnchorEnd, true);
        return;
    }
    MoveTo(pos, extend);
}

void Edit::MouseMove(POINT pt)
{
    if (!m_selecting)
        return;
    m_lastMouse = pt;
    // Outside the text the selection follows the nearest visible place; the timer scrolls on.
    const int bottom = m_format.top + VisibleLines() * m_lineHeight - 1;
    // The inner maxima keep the upper bound from falling below the lower one in an empty
    // rectangle, which std::clamp does not allow.
    int pos = PosAt(std::clamp<int>(pt.x, m_format.left, std::max<int>(m_format.left, m_format.right - 1)),
                    std::clamp<int>(pt.y, m_format.top, std::max<int>(m_format.top, bottom)));
    if (m_selectWords)
    {
        // Dragging to the left of the first word moves the anchor to that word's end, so the word
        // stays selected while the caret goes back by whole words. To the right the anchor is the
        // word's start and the caret never comes before its end.
        if (pos < m_wordAnchorStart)
        {
            m_anchor = m_wordAnchorEnd;
            pos = m_text.PrevWord(m_text.Next(pos));
        }
        else
        {
            m_anchor = m_wordAnchorStart;
            pos = std::max(m_wordAnchorEnd, m_text.NextWord(pos));
        }
    }
    MoveTo(pos, true);
    const bool outside =
        pt.y < m_format.top || pt.y >= m_format.bottom || pt.x < m_format.left || pt.x >= m_format.right;
    // Setting a timer with the same id again replaces the old one, so repeated moves outside do
    // not pile up timers.
    if (outside)
        SetTimer(m_hwnd, kDragScrollTimer, kDragScrollMs, nullptr);
    else
        KillTimer(m_hwnd, kDragScrollTimer);
}

// A drag held outside the text keeps scrolling toward the mouse, a line or a few characters a tick.
void Edit::DragScroll()
{
    if (!m_selecting)
    {
        KillTimer(m_hwnd, kDragScrollTimer);
        return;
    }
    const POINT pt = m_lastMouse;
    int first = m_firstLine, x = m_xOffset;
    if (Multi() && pt.y < m_format.top)
        --first;
    else if (Multi() && pt.y >= m_format.bottom)
        ++first;
    if (!Wraps() && pt.x < m_format.left)
        x -= 3 * m_avgWidth;
    else if (!Wraps() && pt.x >= m_format.right)
        x = std::min(x + 3 * m_avgWidth, MaxXOffset());
    ScrollTo(first, x);
    // The mouse has not moved but the text under it has, so the last position is evaluated again
    // to extend the selection.
    MouseMove(pt);
}

void Edit::StopSelecting()
{
    if (!m_selecting)
        return;
    // Cleared before the capture is released: ReleaseCapture() sends WM_CAPTURECHANGED, which
    // calls this method again, and the second call must find nothing to do.
    m_selecting = false;
    KillTimer(m_hwnd, kDragScrollTimer);
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
}

// ---------------------------------------------------------------------------------------------
// The context menu
// ---------------------------------------------------------------------------------------------

// Undo, Cut, Copy, Paste, Delete and Select All, each enabled when it would do something; the item
// ids are the messages that do it (EM_SETSEL selects all).
void Edit::ContextMenu(POINT screen)
{
    if (GetFocus() != m_hwnd)
    {
        SetFocus(m_hwnd);
        if (!Alive())
            return;
    }
    if (screen.x == -1 && screen.y == -1)
    {
        // From the keyboard: at the caret.
        const POINT p = PointOf(m_caret);
        // One line lower, so the menu does not cover the line with the caret.
        screen = POINT{p.x, p.y + m_lineHeight};
        ClientToScreen(m_hwnd, &screen);
    }
    const bool selection = SelMin() != SelMax();
    const bool writable = !ReadOnly();
    const bool canUndo = m_undo.valid && writable;
    auto enabled = [](bool on) { return on ? UINT(MF_STRING) : UINT(MF_STRING | MF_GRAYED); };
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, enabled(canUndo), WM_UNDO, "&Undo");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, enabled(selection && writable && !Password()), WM_CUT, "Cu&t");
    AppendMenuA(menu, enabled(selection && !Password()), WM_COPY, "&Copy");
    AppendMenuA(menu, enabled(writable && IsClipboardFormatAvailable(CF_TEXT)), WM_PASTE, "&Paste");
    AppendMenuA(menu, enabled(selection && writable), WM_CLEAR, "&Delete");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, enabled(m_text.Length() > 0 && SelMax() - SelMin() < m_text.Length()), EM_SETSEL, "Select &All");
    const UINT command = UINT(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, m_hwnd, nullptr));
    DestroyMenu(menu);
    if (!Alive() || !command)
        return;
    if (command == EM_SETSEL)
        SendMessage(m_hwnd, EM_SETSEL, 0, -1);
    else
        SendMessage(m_hwnd, command, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Scrolling
// ---------------------------------------------------------------------------------------------

void Edit::VScroll(int code, bool notify)
{
    if (!Multi())
        return;
    int first = m_firstLine;
    switch (code)
    {
    case SB_LINEUP:
        --first;
        break;
    case SB_LINEDOWN:
        ++first;
        break;
    case SB_PAGEUP:
        first -= VisibleLines();
        break;
    case SB_PAGEDOWN:
        first += VisibleLines();
        break;
    case SB_TOP:
        first = 0;
        break;
    case SB_BOTTOM:
        first = MaxFirstLine();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
    {
        // The whole 32-bit track position, not the 16 bits of the message.
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(m_hwnd, SB_VERT, &si);
        first = si.nTrackPos;
        break;
    }
    // Codes such as SB_ENDSCROLL neither scroll nor notify.
    default:
        return;
    }
    // The parent is told before the view moves, so it still finds the old position if it asks.
    if (notify && !Notify(EN_VSCROLL))
        return;
    // `first` may be negative or too large here; ScrollTo() clamps it.
    ScrollTo(first, m_xOffset);
}

void Edit::HScroll(int code, bool notify)
{
    int x = m_xOffset;
    switch (code)
    {
    case SB_LINELEFT:
        x -= m_avgWidth;
        break;
    case SB_LINERIGHT:
        x += m_avgWidth;
        break;
    case SB_PAGELEFT:
        x -= FormatWidth();
        break;
    case SB_PAGERIGHT:
        x += FormatWidth();
        break;
    case SB_LEFT:
        x = 0;
        break;
    case SB_RIGHT:
        x = MaxXOffset();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
    {
        SCROLLINFO si{sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(m_hwnd, SB_HORZ, &si);
        x = si.nTrackPos;
        break;
    }
    default:
        return;
    }
    if (notify && !Notify(EN_HSCROLL))
        return;
    ScrollTo(m_firstLine, std::clamp(x, 0, MaxXOffset()));
}

// Answers EM_LINELENGTH, where `index` is a character offset, not a line number. An offset beyond
// the text means the last line, and line breaks are not counted.
LRESULT Edit::LineLength(int index) const
{
    if (index == -1)
    {
        // The characters of the selection's lines that are not selected.
        const int first = m_text.LineOf(SelMin()), last = m_text.LineOf(SelMax());
        // With "hello world" on one line and 2 to 5 selected this is 2 + (11 - 5) = 8. The minimum
        // keeps the second part from going negative.
        return (SelMin() - m_text.Line(first).start) +
               (m_text.Line(last).End() - std::min(SelMax(), m_text.Line(last).End()));
    }
    if (index < 0)
        return 0;
    return m_text.Line(m_text.LineOf(std::min(index, m_text.Length()))).length;
}

LRESULT Edit::GetLine(int line, char* buffer) const
{
    if (!buffer || line < 0 || line >= m_text.LineCount())
        return 0;
    WORD room = 0;
    // The caller puts the buffer's size in its first two bytes. It must be read before the text
    // overwrites it, and copied bytewise because the buffer need not be aligned for a WORD.
    std::memcpy(&room, buffer, sizeof(room));
    const EditLine& l = m_text.Line(line);
    const int n = std::min<int>(room, l.length);
    std::memcpy(buffer, m_text.Text().data() + l.start, size_t(n));
    // No terminator is written; the caller goes by the count returned.
    return n;
}

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------

LRESULT Edit::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CREATE:
        Create(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
        return 0;
    case WM_SETTEXT:
        SetText(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_GETTEXT:
    {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || wParam == 0)
            return 0;
        // One byte is reserved for the terminator: a buffer of 5 for a text of 8 gets 4 bytes and
        // the zero, and 4 is returned.
        const size_t n = std::min<size_t>(size_t(m_text.Length()), size_t(wParam) - 1);
        std::memcpy(buffer, m_text.Text().data(), n);
        buffer[n] = 0;
        return LRESULT(n);
    }
    case WM_GETTEXTLENGTH:
        return m_text.Length();
    case WM_SETFONT:
        SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SIZE:
        Reconfigure();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_STYLECHANGED:
        if (wParam == WPARAM(GWL_STYLE))
        {
            Reconfigure();
            InvalidateRect(m_hwnd, nullptr, FALSE);
        }
        return 0;
    case WM_ENABLE:
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case WM_SETREDRAW:
    {
        const LRESULT r = DefWindowProc(m_hwnd, msg, wParam, lParam);
        // Changes made while drawing was off were not shown, so the whole control is painted when
        // it is turned on again.
        if (wParam)
            InvalidateRect(m_hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ERASEBKGND:
        return TRUE; // WM_PAINT fills the whole client area
    case WM_PAINT:
        PaintMessage(m_hwnd, wParam, [this](HDC hdc, const RECT*) { Paint(hdc); });
        return 0;
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_GETDLGCODE:
    {
        // In a dialog, these let the control receive characters and arrow keys, and have its text
        // selected when the focus arrives by Tab.
        LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        if (Multi())
        {
            code |= DLGC_WANTALLKEYS;
            // Tab, Escape and (without ES_WANTRETURN) Enter stay the dialog's.
            if (auto* m = reinterpret_cast<const MSG*>(lParam);
                m && m->message == WM_KEYDOWN &&
                (m->wParam == VK_TAB || m->wParam == VK_ESCAPE ||
                 (m->wParam == VK_RETURN && !(Style() & ES_WANTRETURN))))
                code &= ~LRESULT(DLGC_WANTALLKEYS);
        }
        return code;
    }
    case WM_SETFOCUS:
        // Set before PlaceCaret(), which does nothing without the focus. The caret is created,
        // placed and then shown, so it does not flash at an old position.
        m_focused = true;
        CreateCaret(m_hwnd, nullptr, CaretWidth(), m_lineHeight);
        PlaceCaret();
        ShowCaret(m_hwnd);
        if (SelMin() != SelMax() && !(Style() & ES_NOHIDESEL))
            Redraw();
        // Comes last, since the parent may do anything in response, even destroy the control.
        Notify(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_focused = false;
        // Losing the focus in the middle of a drag also ends the capture and the scroll timer.
        StopSelecting();
        DestroyCaret();
        if (SelMin() != SelMax() && !(Style() & ES_NOHIDESEL))
            Redraw();
        Notify(EN_KILLFOCUS);
        return 0;
    case WM_CHAR:
        // Ctrl with a letter arrives as a control code from 1 to 26, so the shortcuts are handled
        // here and not among the key presses.
        switch (wParam)
        {
        case 0x01: // Ctrl+A
            SetSel(0, -1);
            return 0;
        case 0x03: // Ctrl+C
            Copy();
            return 0;
        case 0x16: // Ctrl+V
            Paste();
            return 0;
        case 0x18: // Ctrl+X
            if (!ReadOnly())
            {
                Copy();
                Clear();
            }
            return 0;
        case 0x1A: // Ctrl+Z
            Undo();
            return 0;
        case '\b':
            DeleteAt(false);
            return 0;
        case '\r':
        case '\n':
        case '\t':
            Type(uint32_t(wParam));
            return 0;
        }
        // Other control characters (Escape, Ctrl+Backspace...) type nothing.
        if (wParam >= 0x20 && wParam != 0x7F)
            Type(uint32_t(wParam));
        return 0;
    case WM_KEYDOWN:
        switch (wParam)
        {
        case VK_BACK:
            return 0; // WM_CHAR '\b' does it
        }
        KeyDown(wParam);
        return 0;
    case WM_SYSCHAR:
        // Alt+Backspace is an old shortcut for Undo. Other system characters go on to
        // DefWindowProc(), which handles menu access keys.
        if (wParam == VK_BACK && (HIWORD(lParam) & KF_ALTDOWN))
        {
            Undo();
            return 0;
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        MouseDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_SHIFT) && msg == WM_LBUTTONDOWN,
                  msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        StopSelecting();
        return 0;
    case WM_CAPTURECHANGED:
        // Another window has taken the mouse, so the button-up message may never arrive and the
        // drag has to end here.
        if (reinterpret_cast<HWND>(lParam) != m_hwnd)
            StopSelecting();
        return 0;
    case WM_TIMER:
        if (wParam == kDragScrollTimer)
        {
            DragScroll();
            return 0;
        }
        break;
    case WM_MOUSEWHEEL:
    {
        // Leaving the switch passes the message to DefWindowProc(), which hands an unhandled wheel
        // message to the parent.
        if (!Multi() || (wParam & (MK_SHIFT | MK_CONTROL)))
            break;
        UINT lines = 3;
        SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        // Fine wheels send less than a notch at a time: two movements of 60 add up to 120 and make
        // one. The division rounds toward zero, so -180 gives one notch down and carries -60.
        m_wheelCarry += GET_WHEEL_DELTA_WPARAM(wParam);
        const int notches = m_wheelCarry / WHEEL_DELTA;
        m_wheelCarry -= notches * WHEEL_DELTA;
        if (notches && lines)
        {
            const int step = lines == kWheelPageScroll ? VisibleLines() : int(lines);
            if (Notify(EN_VSCROLL))
                ScrollTo(m_firstLine - notches * step, m_xOffset);
        }
        return 0;
    }
    case WM_CONTEXTMENU:
        ContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_VSCROLL:
        VScroll(LOWORD(wParam), true);
        return 0;
    case WM_HSCROLL:
        HScroll(LOWORD(wParam), true);
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_CUT:
        if (!ReadOnly())
        {
            Copy();
            Clear();
        }
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_UNDO:
    case EM_UNDO:
        return Undo() ? TRUE : FALSE;
    case EM_CANUNDO:
        // A typing run that was wholly erased again leaves a valid record with nothing in it, and
        // that does not count as something to undo.
        return m_undo.valid && (m_undo.inserted > 0 || !m_undo.removed.empty());
    case EM_EMPTYUNDOBUFFER:
        m_undo = UndoRecord{};
        return 0;
    case EM_GETSEL:
    {
        if (auto* start = reinterpret_cast<DWORD*>(wParam))
            *start = DWORD(SelMin());
        if (auto* end = reinterpret_cast<DWORD*>(lParam))
            *end = DWORD(SelMax());
        // The packed result has 16 bits for each end; larger offsets give -1, and the caller has
        // to use the two pointers, either of which may be null.
        return SelMax() > 0xFFFF ? -1 : LRESULT(MAKELONG(SelMin(), SelMax()));
    }
    case EM_SETSEL:
        SetSel(int(wParam), int(lParam));
        return 0;
    // Does not test ReadOnly(), so a program can still change the selection's text in a read-only
    // control. The limit applies, and wParam says whether the change can be undone.
    case EM_REPLACESEL:
        if (Change(SelMin(), SelMax(), Prepare(lParam ? reinterpret_cast<const char*>(lParam) : "", false),
                   wParam ? UndoMode::Separate : UndoMode::None, true))
            AfterChange();
        return 0;
    case EM_LIMITTEXT:
        // Text already longer than the new limit is not cut; the limit acts on the next limited
        // change.
        m_limit = wParam ? uint32_t(wParam) : Multi() ? kMultiLineMaxLimit : kSingleLineMaxLimit;
        return 0;
    case EM_GETLIMITTEXT:
        return LRESULT(m_limit);
    case EM_GETLINECOUNT:
        return m_text.LineCount();
    case EM_LINEINDEX:
    {
        // -1 means the line with the caret, which can differ from the line where the selection
        // starts.
        const int line = int(wParam) == -1 ? m_text.LineOf(m_caret) : int(wParam);
        return line >= 0 && line < m_text.LineCount() ? m_text.Line(line).start : -1;
    }
    case EM_LINELENGTH:
        return LineLength(int(wParam));
    case EM_GETLINE:
        return GetLine(Multi() ? int(wParam) : 0, reinterpret_cast<char*>(lParam));
    case EM_LINEFROMCHAR:
    {
        const int index = int(wParam);
        return index < 0 ? m_text.LineOf(SelMin()) : m_text.LineOf(std::min(index, m_text.Length()));
    }
    case EM_CHARFROMPOS:
    {
        const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        const int pos = PosAt(x, y);
        return MAKELONG(pos & 0xFFFF, Multi() ? m_text.LineOf(pos) & 0xFFFF : 0);
    }
    case EM_POSFROMCHAR:
    {
        const int index = int(wParam);
        if (index < 0 || index >= m_text.Length())
            return -1;
        const POINT p = PointOf(index);
        // Goes through SHORT so that negative coordinates of text scrolled out of view survive;
        // the caller has to read the halves as signed.
        return MAKELONG(WORD(SHORT(p.x)), WORD(SHORT(p.y)));
    }
    case EM_GETFIRSTVISIBLELINE:
        return Multi() ? m_firstLine : FirstVisibleChar();
    case EM_LINESCROLL:
        if (!Multi())
            return FALSE;
        ScrollTo(m_firstLine + int(lParam),
                 Wraps() ? 0 : std::clamp(m_xOffset + int(wParam) * m_avgWidth, 0, MaxXOffset()));
        return TRUE;
    case EM_SCROLL:
    {
        const int code = int(wParam);
        if (!Multi() || code < SB_LINEUP || code > SB_PAGEDOWN)
            return FALSE;
        const int before = m_firstLine;
        VScroll(code, true);
        // Returns the lines really scrolled, which are fewer than asked for, or none, near either
        // end.
        return MAKELRESULT(WORD(SHORT(m_firstLine - before)), TRUE);
    }
    case EM_SCROLLCARET:
        ScrollCaretIntoView();
        return TRUE;
    case EM_GETMODIFY:
        return m_modified;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_SETREADONLY:
    {
        const DWORD style = Style();
        // The style bit is the one record of this state, and ReadOnly() reads it. The repaint is
        // needed because ControlColours() picks other colours.
        SetWindowLong(m_hwnd, GWL_STYLE, LONG(wParam ? (style | ES_READONLY) : (style & ~DWORD(ES_READONLY))));
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    }
    case EM_SETMARGINS:
    {
        const WORD left = LOWORD(lParam), right = HIWORD(lParam);
        if (wParam == EC_USEFONTINFO)
        {
            UseFontMargins(true, true);
        }
        else
        {
            // EC_USEFONTINFO can also stand in place of one side's width, and that side then gets
            // the margin derived from the font.
            if (wParam & EC_LEFTMARGIN)
                m_leftMargin = left == EC_USEFONTINFO ? std::max(1, m_avgWidth / 4) : left;
            if (wParam & EC_RIGHTMARGIN)
                m_rightMargin = right == EC_USEFONTINFO ? std::max(1, m_avgWidth / 4) : right;
        }
        Reconfigure();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    }
    case EM_GETMARGINS:
        return MAKELONG(m_leftMargin, m_rightMargin);
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam))
            *r = m_format;
        return 0;
    case EM_SETRECT:
    case EM_SETRECTNP:
        // The caller's rectangle stays in force through later size and margin changes. A null
        // pointer goes back to the client area less the margins.
        if (auto* r = reinterpret_cast<const RECT*>(lParam))
        {
            m_format = *r;
            m_customFormat = true;
        }
        else
        {
            m_customFormat = false;
        }
        Reconfigure();
        if (msg == EM_SETRECT)
            InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    case EM_SETTABSTOPS:
    {
        auto* stops = reinterpret_cast<const int*>(lParam);
        if (!Multi())
            return FALSE;
        // Only the first stop is used, as an even spacing for all tabs. No stops at all brings
        // back the default of 32 units.
        m_tabStop = wParam == 0 || !stops ? 32 : std::max(1, stops[0]);
        Reconfigure();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return TRUE;
    }
    case EM_SETPASSWORDCHAR:
    {
        const DWORD style = Style();
        // Stored before the style changes, because SetWindowLong() sends WM_STYLECHANGED, and the
        // Reconfigure() it causes reads the mask. A zero turns masking off but keeps the
        // character.
        if (wParam)
            m_passwordChar = char(wParam);
        SetWindowLong(m_hwnd, GWL_STYLE, LONG(wParam ? (style | ES_PASSWORD) : (style & ~DWORD(ES_PASSWORD))));
        // Repeated here because a new character with the style already set still changes the
        // widths.
        Reconfigure();
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 0;
    }
    case EM_GETPASSWORDCHAR:
        return (Style() & ES_PASSWORD) ? static_cast<unsigned char>(m_passwordChar) : 0;
    }
    return DefWindowProc(m_hwnd, msg, wParam, lParam);
}

// The rich-edit library's window: an edit that keeps one character format for all its text (its
// colours are what it draws), a background colour, an event mask (EN_CHANGE only under ENM_CHANGE)
// and a text mode. Plain text only.
class RichEditWindow : public Edit
{
public:
    explicit RichEditWindow(HWND hwnd) : Edit(hwnd) {}
    ~RichEditWindow() override
    {
        if (m_background)
            DeleteObject(m_background);
    }
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    // A suppressed EN_CHANGE must still answer whether the control lives, since callers take false
    // to mean that it is gone.
    bool Notify(int code) override
    {
        if (code == EN_CHANGE && !(m_eventMask & ENM_CHANGE))
            return Alive();
        return Edit::Notify(code);
    }
    // Unlike Edit, it does not ask the parent; the colours set by messages decide.
    HBRUSH ControlColours(HDC hdc) override
    {
        SetTextColor(hdc, m_hasTextColour ? m_textColour : GetSysColor(COLOR_WINDOWTEXT));
        return m_background ? m_background : GetSysColorBrush(COLOR_WINDOW);
    }

private:
    DWORD m_eventMask = ENM_NONE;
    // Kept to be reported by EM_GETTEXTMODE; nothing here behaves differently for it.
    LRESULT m_textMode = TM_RICHTEXT | TM_MULTILEVELUNDO;
    bool m_hasTextColour = false;
    COLORREF m_textColour = 0;
    COLORREF m_backColour = 0;
    // Owned by this window: deleted when replaced and in the destructor. Null means the system's
    // window colour, and m_backColour is then not used.
    HBRUSH m_background = nullptr;
};

LRESULT RichEditWindow::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case EM_SETEVENTMASK:
    {
        const DWORD old = m_eventMask;
        m_eventMask = DWORD(lParam);
        return old;
    }
    case EM_GETEVENTMASK:
        return m_eventMask;
    case EM_SETTEXTMODE:
        m_textMode = LRESULT(wParam);
        return 0;
    case EM_GETTEXTMODE:
        return m_textMode;
    case EM_SETCHARFORMAT:
    {
        // The whole text has the one format, whatever part the caller names.
        const auto* format = reinterpret_cast<const CHARFORMAT2A*>(lParam);
        // The structure exists in two sizes and cbSize tells which one was passed. Checking it
        // first keeps the later test from reading the background colour out of the shorter one.
        if (!format || (format->cbSize != sizeof(CHARFORMATA) && format->cbSize != sizeof(CHARFORMAT2A)))
            return 0;
        if (format->dwMask & CFM_COLOR)
        {
            // The automatic colour is not stored as a value but looked up at each paint, so it
            // follows changes of the system colours.
            m_hasTextColour = !(format->dwEffects & CFE_AUTOCOLOR);
            m_textColour = format->crTextColor;
        }
        if (format->cbSize == sizeof(CHARFORMAT2A) && (format->dwMask & CFM_BACKCOLOR))
            Handle(EM_SETBKGNDCOLOR, (format->dwEffects & CFE_AUTOBACKCOLOR) != 0, LPARAM(format->crBackColor));
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return 1;
    }
    case EM_SETBKGNDCOLOR:
    {
        // Must be worked out before the brush is replaced, because whether there is a brush
        // decides which colour was in use.
        const COLORREF old = m_background ? m_backColour : GetSysColor(COLOR_WINDOW);
        if (m_background)
            DeleteObject(m_background);
        // A nonzero wParam asks for the system colour, so no brush is made and lParam has no
        // effect on painting.
        m_background = wParam ? nullptr : CreateSolidBrush(COLORREF(lParam));
        m_backColour = COLORREF(lParam);
        InvalidateRect(m_hwnd, nullptr, FALSE);
        return old;
    }
    default:
        return Edit::Handle(msg, wParam, lParam);
    }
}

} // namespace

// CS_DBLCLKS is required: without it the system sends no WM_LBUTTONDBLCLK, and a double click
// would not select a word.
void RegisterEditClass()
{
    RegisterControlClass("Edit", ControlProc<Edit>, CS_DBLCLKS, nullptr, IDC_IBEAM);
}

// Same window behaviour under the rich-edit class name, with RichEditWindow in place of Edit.
void RegisterRichEditClass()
{
    RegisterControlClass(RICHEDIT_CLASSA, ControlProc<RichEditWindow>, CS_DBLCLKS, nullptr, IDC_IBEAM);
}

} // namespace plat::controls
