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
#include <set>
#include <vector>

namespace plat::controls
{

namespace
{

constexpr int kThumbWidth = 11;  // along the channel
constexpr int kThumbLength = 20; // across it, unless TBS_FIXEDLENGTH
constexpr int kTickRoom = 8;
constexpr UINT_PTR kPageTimer = 1;
constexpr UINT kPageRepeat = 100;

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
            if (wParam >= m_tics.size())
                return -1;
            return *std::next(m_tics.begin(), long(wParam));
        }
        case TBM_GETTICPOS:
            if (wParam >= m_tics.size())
                return -1;
            return PixelOf(*std::next(m_tics.begin(), long(wParam)));
        case TBM_GETNUMTICS:
            return (Style() & TBS_NOTICKS) ? 0 : LRESULT(AllTics().size());
        case TBM_GETPTICS:
            m_ticArray.assign(m_tics.begin(), m_tics.end());
            return m_ticArray.empty() ? 0 : reinterpret_cast<LRESULT>(m_ticArray.data());
        case TBM_CLEARTICS:
            m_tics.clear();
            if (wParam)
                Redraw();
            return 0;
        case TBM_SETTICFREQ:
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
            m_selStart = m_selEnd = -1;
            if (wParam)
                Redraw();
            return 0;
        case TBM_SETPAGESIZE:
        {
            const int old = m_page;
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
                *reinterpret_cast<RECT*>(lParam) = ChannelRect();
            return 0;
        case TBM_SETTHUMBLENGTH:
            m_thumbLength = std::max(4, int(wParam));
            Redraw();
            return 0;
        case TBM_GETTHUMBLENGTH:
            return ThumbLength();
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_KEYDOWN:
            OnKey(UINT(wParam));
            return 0;
        case WM_KEYUP:
            if (KeyCode(UINT(wParam)) >= 0)
                Scroll(TB_ENDTRACK);
            return 0;
        case WM_LBUTTONDOWN:
            OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            if (m_dragging)
                SetPos(ValueAt(Along(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) - m_grab), true, TB_THUMBTRACK);
            else if (m_paging)
                m_pageTarget = ValueAt(Along(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
            return 0;
        case WM_LBUTTONUP:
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
            return TRUE;
        }
        return ControlBase::Handle(msg, wParam, lParam);
    }

private:
    bool Vertical() const { return (Style() & TBS_VERT) != 0; }
    // Unless its length is fixed, the thumb shrinks in a narrow bar so that the ticks stay inside.
    int ThumbLength() const
    {
        if (Style() & TBS_FIXEDLENGTH)
            return m_thumbLength;
        RECT rc = Client();
        const int across = Vertical() ? rc.right : rc.bottom;
        return std::clamp(across - ThumbTop() - (TicsAfter() ? kTickRoom - 2 : 4), 4, kThumbLength);
    }
    bool TicsBefore() const { return !(Style() & TBS_NOTICKS) && (Style() & (TBS_TOP | TBS_BOTH)); }
    bool TicsAfter() const { return !(Style() & TBS_NOTICKS) && (!(Style() & TBS_TOP) || (Style() & TBS_BOTH)); }
    int Along(POINT pt) const { return Vertical() ? pt.y : pt.x; }
    int Length() const
    {
        RECT rc = Client();
        return Vertical() ? rc.bottom : rc.right;
    }
    int ChannelStart() const { return kThumbWidth / 2 + 2; }
    int ChannelEnd() const { return std::max(ChannelStart(), Length() - kThumbWidth / 2 - 2); }
    int ThumbTop() const { return TicsBefore() ? kTickRoom : 4; }
    // Rectangles in (along, across) coordinates, turned for vertical bars.
    RECT Turn(RECT r) const { return Vertical() ? RECT{r.top, r.left, r.bottom, r.right} : r; }
    RECT ChannelRect() const
    {
        const int mid = ThumbTop() + ThumbLength() / 2;
        return Turn(RECT{ChannelStart() - 2, mid - 2, ChannelEnd() + 2, mid + 2});
    }
    int PixelOf(int value) const
    {
        const int span = m_max - m_min;
        if (span <= 0)
            return ChannelStart();
        return ChannelStart() + int(int64_t(value - m_min) * (ChannelEnd() - ChannelStart()) / span);
    }
    int ValueAt(int pixel) const
    {
        const int width = ChannelEnd() - ChannelStart();
        if (width <= 0)
            return m_min;
        const int64_t v = m_min + (int64_t(pixel - ChannelStart()) * (m_max - m_min) + width / 2) / width;
        return int(std::clamp<int64_t>(v, m_min, m_max));
    }
    RECT ThumbRect() const
    {
        const int at = PixelOf(m_pos);
        return Turn(RECT{at - kThumbWidth / 2, ThumbTop(), at + kThumbWidth / 2 + 1, ThumbTop() + ThumbLength()});
    }
    std::set<int> AllTics() const
    {
        std::set<int> tics = m_tics;
        tics.insert(m_min);
        tics.insert(m_max);
        if (Style() & TBS_AUTOTICKS)
            for (int64_t v = m_min; v <= m_max; v += m_freq)
                tics.insert(int(v));
        return tics;
    }

    void SetRange(int low, int high, bool redraw)
    {
        m_min = low;
        m_max = std::max(low, high);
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
        if (code >= 0)
            Scroll(code);
    }
    void Scroll(int code)
    {
        HWND parent = GetParent(m_hwnd);
        if (!parent || !Alive())
            return;
        const WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? WORD(m_pos) : 0;
        SendMessage(parent, Vertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
                    reinterpret_cast<LPARAM>(m_hwnd));
    }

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
        if (!Alive())
            return;
        RECT thumb = ThumbRect();
        SetCapture(m_hwnd);
        if (PtInRect(&thumb, pt))
        {
            m_dragging = true;
            m_grab = Along(pt) - PixelOf(m_pos);
            return;
        }
        m_paging = true;
        m_pageTarget = ValueAt(Along(pt));
        PageTowardsTarget();
        if (m_paging)
            SetTimer(m_hwnd, kPageTimer, kPageRepeat, nullptr);
    }
    void PageTowardsTarget()
    {
        if (m_pageTarget == m_pos)
            return;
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
        m_dragging = m_paging = false;
        KillTimer(m_hwnd, kPageTimer);
        if (dragged)
            Scroll(TB_THUMBPOSITION);
        Scroll(TB_ENDTRACK);
    }

    void Paint(HDC dc) override
    {
        const RECT client = Client();
        FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
        RECT channel = ChannelRect();
        DrawEdge(dc, &channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        if ((Style() & TBS_ENABLESELRANGE) && m_selStart >= m_min && m_selEnd > m_selStart)
        {
            RECT sel = Turn(RECT{PixelOf(m_selStart), 0, PixelOf(m_selEnd), 0});
            if (Vertical())
                sel.left = channel.left, sel.right = channel.right;
            else
                sel.top = channel.top, sel.bottom = channel.bottom;
            FillSolid(dc, sel, GetSysColor(COLOR_HIGHLIGHT));
        }
        if (!(Style() & TBS_NOTICKS))
        {
            const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
            const bool before = TicsBefore();
            const bool after = TicsAfter();
            const int end = ThumbTop() + ThumbLength();
            for (int v : AllTics())
            {
                const int at = PixelOf(v);
                if (before)
                    FillSolid(dc, Turn(RECT{at, ThumbTop() - 5, at + 1, ThumbTop() - 2}), ink);
                if (after)
                    FillSolid(dc, Turn(RECT{at, end + 2, at + 1, end + 5}), ink);
            }
        }
        if (!(Style() & TBS_NOTHUMB))
        {
            RECT thumb = ThumbRect();
            DrawEdge(dc, &thumb, m_dragging ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
        }
        if (GetFocus() == m_hwnd)
            DrawFocusRect(dc, &client);
    }

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_line = 1;
    int m_page = 20;
    int m_freq = 1;
    int m_thumbLength = kThumbLength;
    int m_selStart = -1;
    int m_selEnd = -1;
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
    RegisterControlClass(TRACKBAR_CLASS, ControlProc<TrackBar>, CS_HREDRAW | CS_VREDRAW);
}

} // namespace plat::controls
