// Track bars (class "msctls_trackbar32"): a thumb moved along a channel over a range.
//
// The parent hears of every move by WM_HSCROLL (WM_VSCROLL with TBS_VERT) with the TB_ code and the
// control as lParam: keys give TB_LINEUP/LINEDOWN (arrows), TB_PAGEUP/PAGEDOWN, TB_TOP/BOTTOM and
// TB_ENDTRACK on release; dragging the thumb gives TB_THUMBTRACK on each move, then
// TB_THUMBPOSITION and TB_ENDTRACK; a click in the channel pages towards the click, repeating every
// kPageRepeat ms while held, then TB_ENDTRACK. The default page is a fifth of the range.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <vector>

namespace plat::controls
{

namespace
{

// Odd, so the thumb has a centre pixel: ThumbRect puts five pixels on either side of the position.
constexpr int kThumbWidth = 11;  // along the channel
constexpr int kThumbLength = 20; // across it, unless TBS_FIXEDLENGTH
constexpr int kTickRoom = 8;
constexpr UINT_PTR kPageTimer = 1;
constexpr UINT kPageRepeat = 100;

// Keeps the position, range, ticks and selection as values and turns them into pixels on demand
// from the current style and client size, so a resize or style change leaves nothing to recompute.
// User moves go through SetPos, which clamps, stores and then tells the parent. A mouse gesture
// runs from OnButtonDown through WM_MOUSEMOVE or the page timer to EndMouse, with the capture held
// in between.
class TrackBar : public ControlBase
{
public:
    using ControlBase::ControlBase;

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg)
        {
        case TBM_GETPOS:
            return m_pos;
        case TBM_SETPOS:
            SetPos(int(lParam), wParam != 0);
            return 0;
        case TBM_GETRANGEMIN:
            return m_min;
        case TBM_GETRANGEMAX:
            return m_max;
        case TBM_SETRANGE:
            // Both ends are packed as signed 16-bit halves, so negative limits survive; wider
            // ranges need TBM_SETRANGEMIN and TBM_SETRANGEMAX.
            SetRange(short(LOWORD(lParam)), short(HIWORD(lParam)), wParam != 0);
            return 0;
        case TBM_SETRANGEMIN:
            SetRange(int(lParam), m_max, wParam != 0);
            return 0;
        case TBM_SETRANGEMAX:
            SetRange(m_min, int(lParam), wParam != 0);
            return 0;
        case TBM_SETTIC:
            if (int(lParam) < m_min || int(lParam) > m_max)
                return FALSE;
            m_tics.insert(int(lParam));
            Redraw();
            return TRUE;
        case TBM_GETTIC:
        {
            // The index runs over the ticks added by TBM_SETTIC, in ascending order; the end ticks
            // and automatic ones are not reachable here.
            if (wParam >= m_tics.size())
                return -1;
            return *std::next(m_tics.begin(), long(wParam));
        }
        case TBM_GETTICPOS:
            if (wParam >= m_tics.size())
                return -1;
            return PixelOf(*std::next(m_tics.begin(), long(wParam)));
        case TBM_GETNUMTICS:
        {
            // Counts what is painted, ends included: a 0..100 bar with no set or automatic ticks
            // answers 2.
            const DWORD style = Style();
            return (style & TBS_NOTICKS) ? 0 : LRESULT(AllTics(style).size());
        }
        case TBM_GETPTICS:
            // The set's nodes are not contiguous, so the values are copied to a member array. The
            // caller's pointer refers to that array and holds until the next TBM_GETPTICS refills
            // it.
            m_ticArray.assign(m_tics.begin(), m_tics.end());
            return m_ticArray.empty() ? 0 : reinterpret_cast<LRESULT>(m_ticArray.data());
        case TBM_CLEARTICS:
            m_tics.clear();
            if (wParam)
                Redraw();
            return 0;
        case TBM_SETTICFREQ:
            // AllTics steps by this value, so a zero or negative frequency would keep its loop
            // from ending.
            m_freq = std::max(1, int(wParam));
            Redraw();
            return 0;
        case TBM_SETSEL:
            m_selStart = short(LOWORD(lParam));
            m_selEnd = short(HIWORD(lParam));
            if (wParam)
                Redraw();
            return 0;
        case TBM_SETSELSTART:
            m_selStart = int(lParam);
            if (wParam)
                Redraw();
            return 0;
        case TBM_SETSELEND:
            m_selEnd = int(lParam);
            if (wParam)
                Redraw();
            return 0;
        case TBM_GETSELSTART:
            return m_selStart;
        case TBM_GETSELEND:
            return m_selEnd;
        case TBM_CLEARSEL:
            // Paint wants the end above the start, so equal ends hide the selection even where -1
            // lies inside the range.
            m_selStart = m_selEnd = -1;
            if (wParam)
                Redraw();
            return 0;
        case TBM_SETPAGESIZE:
        {
            const int old = m_page;
            // Holds until the range is next set, since SetRange derives the page size anew.
            m_page = int(lParam);
            return old;
        }
        case TBM_GETPAGESIZE:
            return m_page;
        case TBM_SETLINESIZE:
        {
            const int old = m_line;
            m_line = int(lParam);
            return old;
        }
        case TBM_GETLINESIZE:
            return m_line;
        case TBM_GETTHUMBRECT:
            if (lParam)
                *reinterpret_cast<RECT*>(lParam) = ThumbRect();
            return 0;
        case TBM_GETCHANNELRECT:
            if (lParam)
                *reinterpret_cast<RECT*>(lParam) = ChannelRect(Now());
            return 0;
        case TBM_SETTHUMBLENGTH:
            // Takes effect under TBS_FIXEDLENGTH; otherwise ThumbLength works from the client size
            // and ignores it.
            m_thumbLength = std::max(4, int(wParam));
            Redraw();
            return 0;
        case TBM_GETTHUMBLENGTH:
            return ThumbLength(Now());
        case WM_GETDLGCODE:
            // Without this a dialog would take the arrow keys to move between its controls.
            return DLGC_WANTARROWS;
        case WM_KEYDOWN:
            OnKey(UINT(wParam));
            return 0;
        case WM_KEYUP:
            // Keys that do not move the thumb, such as Tab, end no tracking and so send nothing.
            if (KeyCode(UINT(wParam)) >= 0)
                Scroll(TB_ENDTRACK);
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            // A drag moves the thumb at once, less the offset at which it was grabbed. While
            // paging, a move just shifts the target, and the timer does the stepping.
            if (m_dragging)
                SetPos(ValueAt(Along(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) - m_grab), true, TB_THUMBTRACK);
            else if (m_paging)
                m_pageTarget = ValueAt(Along(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            return 0;
        case WM_LBUTTONUP:
            // Releasing the capture sends WM_CAPTURECHANGED, which runs EndMouse, so a button
            // release and a capture taken by another window end the gesture by the same path.
            if (m_dragging || m_paging)
                ReleaseCapture();
            return 0;
        case WM_CAPTURECHANGED:
            EndMouse();
            return 0;
        case WM_TIMER:
            if (wParam == kPageTimer)
                PageTowardsTarget();
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            Redraw();
            return 0;
        case WM_ERASEBKGND:
            // Paint fills the whole client area itself; erasing first would add flicker.
            return TRUE;
        }
        return ControlBase::Handle(msg, wParam, lParam);
    }

private:
    // What the geometry follows: the style and the client size, read once per paint or hit test.
    struct Frame
    {
        DWORD style;
        RECT client;
    };
    Frame Now() const { return Frame{Style(), Client()}; }

    static bool Vertical(const Frame& f) { return (f.style & TBS_VERT) != 0; }
    bool Vertical() const { return (Style() & TBS_VERT) != 0; }
    // Unless its length is fixed, the thumb shrinks in a narrow bar so that the ticks stay inside.
    int ThumbLength(const Frame& f) const
    {
        if (f.style & TBS_FIXEDLENGTH)
            return m_thumbLength;
        // With ticks after the thumb, 6 pixels are kept for them: a bar 24 high with ticks below
        // gives 24 - 4 - 6 = 14, so the thumb ends at 18 and the marks at 23.
        const int across = Vertical(f) ? f.client.right : f.client.bottom;
        return std::clamp(across - ThumbTop(f) - (TicsAfter(f) ? kTickRoom - 2 : 4), 4, kThumbLength);
    }
    static bool TicsBefore(const Frame& f) { return !(f.style & TBS_NOTICKS) && (f.style & (TBS_TOP | TBS_BOTH)); }
    static bool TicsAfter(const Frame& f)
    {
        // TBS_BOTTOM and TBS_RIGHT are zero, so ticks on that side show as the absence of TBS_TOP,
        // which has the same value as TBS_LEFT.
        return !(f.style & TBS_NOTICKS) && (!(f.style & TBS_TOP) || (f.style & TBS_BOTH));
    }
    int Along(POINT pt) const { return Vertical() ? pt.y : pt.x; }
    static int Length(const Frame& f) { return Vertical(f) ? f.client.bottom : f.client.right; }
    // Half a thumb plus two pixels, 7 in all, so the thumb at the minimum still lies inside the
    // client area.
    static int ChannelStart() { return kThumbWidth / 2 + 2; }
    // In a bar too short for the thumb the end falls back to the start, giving a zero width, not a
    // negative one.
    static int ChannelEnd(const Frame& f) { return std::max(ChannelStart(), Length(f) - kThumbWidth / 2 - 2); }
    static int ThumbTop(const Frame& f) { return TicsBefore(f) ? kTickRoom : 4; }
    // Rectangles in (along, across) coordinates, turned for vertical bars.
    static RECT Turn(const Frame& f, RECT r) { return Vertical(f) ? RECT{r.top, r.left, r.bottom, r.right} : r; }
    RECT ChannelRect(const Frame& f) const
    {
        const int mid = ThumbTop(f) + ThumbLength(f) / 2;
        return Turn(f, RECT{ChannelStart() - 2, mid - 2, ChannelEnd(f) + 2, mid + 2});
    }
    int PixelOf(const Frame& f, int value) const
    {
        // An empty range has one position, the channel's start, and would otherwise divide by
        // zero.
        const int span = m_max - m_min;
        if (span <= 0)
            return ChannelStart();
        // In a bar 200 long the channel runs from 7 to 193, so 50 of 0..100 falls on 7 + 50 * 186
        // / 100 = 100. The product is 64-bit because a wide range times the pixels can exceed an
        // int.
        return ChannelStart() + int(int64_t(value - m_min) * (ChannelEnd(f) - ChannelStart()) / span);
    }
    int PixelOf(int value) const { return PixelOf(Now(), value); }
    int ValueAt(int pixel) const
    {
        const int width = ChannelEnd(Now()) - ChannelStart();
        if (width <= 0)
            return m_min;
        // The inverse of PixelOf, with half the width added to round to the nearest value: in that
        // 200-long bar, pixel 8 gives (100 + 93) / 186 = 1. The clamp takes in pixels beyond the
        // channel, which a captured mouse can report.
        const int64_t v = m_min + (int64_t(pixel - ChannelStart()) * (m_max - m_min) + width / 2) / width;
        return int(std::clamp<int64_t>(v, m_min, m_max));
    }
    RECT ThumbRect(const Frame& f) const
    {
        const int at = PixelOf(f, m_pos);
        return Turn(f, RECT{at - kThumbWidth / 2, ThumbTop(f), at + kThumbWidth / 2 + 1, ThumbTop(f) + ThumbLength(f)});
    }
    RECT ThumbRect() const { return ThumbRect(Now()); }
    // The ticks' values, ascending, each once: the ends, the set ones and the automatic ones.
    std::vector<int> AllTics(DWORD style) const
    {
        std::vector<int> tics(m_tics.begin(), m_tics.end());
        tics.push_back(m_min);
        // The counter is 64-bit so that the step past a maximum near INT_MAX ends the loop without
        // overflowing. A frequency of 30 over 0..100 gives 0, 30, 60 and 90; the maximum is added
        // separately.
        if (style & TBS_AUTOTICKS)
            for (int64_t v = m_min; v <= m_max; v += m_freq)
                tics.push_back(int(v));
        tics.push_back(m_max);
        std::sort(tics.begin(), tics.end());
        tics.erase(std::unique(tics.begin(), tics.end()), tics.end());
        return tics;
    }

    // Sets both limits, then what depends on them. The position is pulled into the new range
    // without telling the parent.
    void SetRange(int low, int high, bool redraw)
    {
        m_min = low;
        // A maximum below the minimum is raised to it, which keeps the limits ordered as
        // std::clamp requires.
        m_max = std::max(low, high);
        // At least 1, so that paging still moves over a short range: 0..3 would give 0.
        m_page = std::max(1, (m_max - m_min) / 5);
        m_pos = std::clamp(m_pos, m_min, m_max);
        if (redraw)
            Redraw();
    }
    // Moves the thumb; with a code, tells the parent.
    void SetPos(int pos, bool redraw, int code = -1)
    {
        pos = std::clamp(pos, m_min, m_max);
        const bool changed = pos != m_pos;
        m_pos = pos;
        if (changed && redraw)
            Redraw();
        // Sent even if the position did not change, as with an arrow key at the end of the range.
        // The new position is already stored, so a parent asking TBM_GETPOS in its handler gets
        // it. TB_LINEUP is 0, hence -1 for no code.
        if (code >= 0)
            Scroll(code);
    }
    void Scroll(int code)
    {
        HWND parent = GetParent(m_hwnd);
        if (!parent || !Alive())
            return;
        // The message has 16 bits for the position, so 70000 arrives as 4464; TBM_GETPOS gives the
        // full value.
        const WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? WORD(m_pos) : 0;
        SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
                    reinterpret_cast<LPARAM>(m_hwnd));
    }

    // Shared by key down and key up, so both agree on which keys count. Left and up lower the
    // value whatever the bar's direction.
    int KeyCode(UINT vk) const
    {
        switch (vk)
        {
        case VK_LEFT:
        case VK_UP:
            return TB_LINEUP;
        case VK_RIGHT:
        case VK_DOWN:
            return TB_LINEDOWN;
        case VK_PRIOR:
            return TB_PAGEUP;
        case VK_NEXT:
            return TB_PAGEDOWN;
        case VK_HOME:
            return TB_TOP;
        case VK_END:
            return TB_BOTTOM;
        }
        return -1;
    }
    void OnKey(UINT vk)
    {
        const int code = KeyCode(vk);
        if (code < 0)
            return;
        // The target may lie outside the range, such as 95 + 20; SetPos brings it back to the
        // limit.
        const int target = code == TB_LINEUP     ? m_pos - m_line
                           : code == TB_LINEDOWN ? m_pos + m_line
                           : code == TB_PAGEUP   ? m_pos - m_page
                           : code == TB_PAGEDOWN ? m_pos + m_page
                           : code == TB_TOP      ? m_min
                                                 : m_max;
        SetPos(target, true, code);
    }

    void OnButtonDown(POINT pt)
    {
        if (!IsWindowEnabled(m_hwnd))
            return;
        SetFocus(m_hwnd);
        // SetFocus runs other windows' handlers before it returns, and one of them may have
        // destroyed this control.
        if (!Alive())
            return;
        RECT thumb = ThumbRect();
        SetCapture(m_hwnd);
        if (PtInRect(&thumb, pt))
        {
            m_dragging = true;
            // The distance from the thumb's centre to the cursor. Taking it off during the drag
            // stops the thumb from jumping to centre itself under the cursor on the first move.
            m_grab = Along(pt) - PixelOf(m_pos);
            return;
        }
        // Set before the first page because that page calls the parent, which may cause the
        // capture to be lost. EndMouse then clears the flag, and the check below avoids starting a
        // timer that EndMouse has already had its chance to stop.
        m_paging = true;
        m_pageTarget = ValueAt(Along(pt));
        PageTowardsTarget();
        if (m_paging)
            SetTimer(m_hwnd, kPageTimer, kPageRepeat, nullptr);
    }
    void PageTowardsTarget()
    {
        // At the target nothing is sent, but the timer keeps running, so moving the held mouse
        // further resumes paging.
        if (m_pageTarget == m_pos)
            return;
        // Steps stop at the target instead of passing it: from 0 towards 50 with a page of 20 the
        // thumb goes to 20, 40 and 50.
        if (m_pageTarget < m_pos)
            SetPos(std::max(m_pageTarget, m_pos - m_page), true, TB_PAGEUP);
        else
            SetPos(std::min(m_pageTarget, m_pos + m_page), true, TB_PAGEDOWN);
    }
    void EndMouse()
    {
        if (!m_dragging && !m_paging)
            return;
        const bool dragged = m_dragging;
        // Cleared before the parent is told, so a further capture change during its handler finds
        // no gesture and sends no second TB_ENDTRACK.
        m_dragging = m_paging = false;
        KillTimer(m_hwnd, kPageTimer);
        if (dragged)
            Scroll(TB_THUMBPOSITION);
        Scroll(TB_ENDTRACK);
    }

    void Paint(HDC dc) override
    {
        // One reading serves the whole paint, so the channel, ticks and thumb agree on their
        // geometry.
        const Frame f = Now();
        FillSolid(dc, f.client, GetSysColor(COLOR_BTNFACE));
        RECT channel = ChannelRect(f);
        // BF_ADJUST shrinks the rectangle to the inside of the edge, and the selection below takes
        // its thickness from that.
        DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        if ((f.style & TBS_ENABLESELRANGE) && m_selStart >= m_min && m_selEnd > m_selStart)
        {
            // Just the extent along the channel is known here; the zeros across it are replaced
            // according to the direction.
            RECT sel = Turn(f, RECT{PixelOf(f, m_selStart), 0, PixelOf(f, m_selEnd), 0});
            if (Vertical(f))
                sel.left = channel.left, sel.right = channel.right;
            else
                sel.top = channel.top, sel.bottom = channel.bottom;
            FillSolid(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
        }
        if (!(f.style & TBS_NOTICKS))
            PaintTics(dc, f);
        if (!(f.style & TBS_NOTHUMB))
        {
            RECT thumb = ThumbRect(f);
            DrawEdge(dc, &thumb, m_dragging ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
        }
        // DrawFocusRect inverts pixels, so a second call would erase the first; the fill at the
        // start of each paint gives it a fresh ground.
        if (GetFocus() == m_hwnd)
            DrawFocusRect(dc, &f.client);
    }
    // Every tick mark in one fill: a bar of a wide range has a mark per pixel or more.
    void PaintTics(HDC dc, const Frame& f) const
    {
        const bool before = TicsBefore(f);
        const bool after = TicsAfter(f);
        // Marks are three pixels long and stand two pixels clear of the thumb on either side.
        const int top = ThumbTop(f), end = top + ThumbLength(f);
        std::vector<RECT> marks;
        int last = INT_MIN;
        for (int v : AllTics(f.style))
        {
            const int at = PixelOf(f, v);
            if (at == last) // ascending values fall on ascending pixels: a repeat adds nothing
                continue;
            last = at;
            if (before)
                marks.push_back(Turn(f, RECT{at, top - 5, at + 1, top - 2}));
            if (after)
                marks.push_back(Turn(f, RECT{at, end + 2, at + 1, end + 5}));
        }
        // ExtCreateRegion expects the header with the rectangles directly after it in one block.
        std::vector<char> data(sizeof(RGNDATAHEADER) + marks.size() * sizeof(RECT));
        auto* rd = reinterpret_cast<RGNDATA*>(data.data());
        rd->rdh.dwSize = sizeof(RGNDATAHEADER);
        rd->rdh.iType = RDH_RECTANGLES;
        rd->rdh.nCount = DWORD(marks.size());
        rd->rdh.nRgnSize = DWORD(marks.size() * sizeof(RECT));
        if (!marks.empty())
            std::memcpy(data.data() + sizeof(RGNDATAHEADER), marks.data(), marks.size() * sizeof(RECT));
        HRGN rgn = ExtCreateRegion(nullptr, DWORD(data.size()), rd);
        if (!rgn)
            return;
        // The DC brush is a stock object recoloured for this fill: its old colour is put back and
        // it is not deleted, unlike the region.
        const COLORREF old = SetDCBrushColor(dc, GetSysColor(COLOR_BTNTEXT));
        FillRgn(dc, rgn, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
        SetDCBrushColor(dc, old);
        DeleteObject(rgn);
    }

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_line = 1;
    // A fifth of the default range, matching what SetRange would derive; change it together with
    // the limits above.
    int m_page = 20;
    int m_freq = 1;
    int m_thumbLength = kThumbLength;
    int m_selStart = -1;
    int m_selEnd = -1;
    // Ticks from TBM_SETTIC alone; AllTics merges in the ends and the automatic ones.
    std::set<int> m_tics;
    std::vector<DWORD> m_ticArray;
    bool m_dragging = false;
    bool m_paging = false;
    int m_grab = 0;
    int m_pageTarget = 0;
};

} // namespace

void RegisterTrackBarClass()
{
    // The redraw styles invalidate the whole bar on a size change, needed because the channel,
    // ticks and thumb all follow the client size.
    RegisterControlClass(TRACKBAR_CLASS, ControlProc<TrackBar>, CS_HREDRAW | CS_VREDRAW);
}

} // namespace plat::controls
