// Progress bars (class "msctls_progress32"): a range, a position and a step, drawn as a sunken box
// with blocks (or a smooth bar) in the highlight colour.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"

#include <algorithm>

namespace plat::controls
{

namespace
{

// Keeps a range, a position and a step as plain integers and asks for a repaint when what it shows
// may have changed. Handle decodes each message; position changes go through SetPos and range
// changes through SetRange, and both use Clamp, so the stored position stays inside the range.
// PBM_STEPIT wraps its target before it calls SetPos. Paint works out the bar anew from the
// fields, with no drawing state kept between calls.
class Progress : public ControlBase
{
public:
    using ControlBase::ControlBase;

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg)
        {
        case PBM_SETRANGE:
        {
            // The result holds 16 bits of each limit: 0 to 100 gives 0x00640000. Limits beyond
            // 65535 can only be read back whole with PBM_GETRANGE.
            const LRESULT old = MAKELRESULT(m_low, m_high);
            SetRange(LOWORD(lParam), HIWORD(lParam));
            return old;
        }
        case PBM_SETRANGE32:
        {
            const LRESULT old = MAKELRESULT(m_low, m_high);
            SetRange(int(wParam), int(lParam));
            return old;
        }
        case PBM_GETRANGE:
            if (lParam)
            {
                auto* range = reinterpret_cast<PBRANGE*>(lParam);
                range->iLow = m_low;
                range->iHigh = m_high;
            }
            return wParam ? m_low : m_high;
        case PBM_SETPOS:
            return SetPos(int(wParam));
        case PBM_DELTAPOS:
            return SetPos(m_pos + int(wParam));
        case PBM_GETPOS:
            return m_pos;
        case PBM_SETSTEP:
        {
            const int old = m_step;
            m_step = int(wParam);
            return old;
        }
        case PBM_GETSTEP:
            return m_step;
        case PBM_STEPIT:
        {
            // Past the end the bar starts over from the beginning.
            int next = m_pos + m_step;
            const int span = m_high - m_low;
            // Only a target beyond a limit wraps, so the bar can rest at full: with 0 to 100 and
            // step 10, 90 goes to 100, and the next step turns 110 into 10. Adding span before the
            // second % handles negative remainders: -5 becomes 95.
            if (span > 0 && (next > m_high || next < m_low))
                next = m_low + (((next - m_low) % span) + span) % span;
            const int old = m_pos;
            SetPos(next);
            return old;
        }
        case PBM_SETBARCOLOR:
            return SetColour(m_bar, COLORREF(lParam));
        case PBM_GETBARCOLOR:
            return m_bar;
        case PBM_SETBKCOLOR:
            return SetColour(m_back, COLORREF(lParam));
        case PBM_GETBKCOLOR:
            return m_back;
        case WM_ERASEBKGND:
            return TRUE; // Paint covers everything
        }
        return ControlBase::Handle(msg, wParam, lParam);
    }

private:
    void SetRange(int low, int high)
    {
        m_low = low;
        m_high = high;
        m_pos = Clamp(m_pos);
        Redraw();
    }
    // std::clamp is undefined when low exceeds high, so an inverted range pins the position to
    // low.
    int Clamp(int pos) const { return m_low <= m_high ? std::clamp(pos, m_low, m_high) : m_low; }
    LRESULT SetPos(int pos)
    {
        const int old = m_pos;
        m_pos = Clamp(pos);
        if (m_pos != old)
            Redraw();
        return old;
    }
    LRESULT SetColour(COLORREF& slot, COLORREF c)
    {
        const COLORREF old = slot;
        slot = c;
        Redraw();
        return old;
    }

    void Paint(HDC hdc) override
    {
        RECT rc = Client();
        // CLR_DEFAULT is resolved at each paint rather than when stored, so the bar picks up
        // changed system colours.
        const COLORREF back = m_back == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : m_back;
        const COLORREF bar = m_bar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : m_bar;
        Frame3D(hdc, rc, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
        InflateRect(&rc, -1, -1);
        FillSolid(hdc, rc, back);
        InflateRect(&rc, -1, -1);
        const bool vertical = (Style() & PBS_VERTICAL) != 0;
        const int length = vertical ? rc.bottom - rc.top : rc.right - rc.left;
        const int span = m_high - m_low;
        if (length <= 0 || span <= 0)
            return;
        // The product is taken in 64 bits because length times position can exceed an int. Length
        // 200, range 0 to 100 and position 37 give 74 pixels.
        const int filled = int(int64_t(length) * (m_pos - m_low) / span);
        if (Style() & PBS_SMOOTH)
        {
            RECT done = rc;
            if (vertical)
                done.top = rc.bottom - filled;
            else
                done.right = rc.left + filled;
            FillSolid(hdc, done, bar);
            return;
        }
        // Blocks two-thirds as wide as the bar is thick, two pixels apart; a block shows once the
        // position reaches its start.
        const int thick = vertical ? rc.right - rc.left : rc.bottom - rc.top;
        // A bar 12 pixels thick gets blocks of 8 that start every 10 pixels; with 74 filled pixels
        // the starts 0 to 70 give eight blocks.
        const int block = std::max(2, thick * 2 / 3);
        for (int at = 0; at < filled; at += block + 2)
        {
            // A block is drawn whole even past filled, but is cut off at the end of the bar.
            const int end = std::min(at + block, length);
            RECT b = rc;
            if (vertical)
            {
                b.bottom = rc.bottom - at;
                b.top = rc.bottom - end;
            }
            else
            {
                b.left = rc.left + at;
                b.right = rc.left + end;
            }
            FillSolid(hdc, b, bar);
        }
    }

    int m_low = 0;
    int m_high = 100;
    int m_pos = 0;
    int m_step = 10;
    COLORREF m_bar = CLR_DEFAULT;
    COLORREF m_back = CLR_DEFAULT;
};

} // namespace

void RegisterProgressClass()
{
    RegisterControlClass(PROGRESS_CLASS, ControlProc<Progress>, CS_HREDRAW | CS_VREDRAW);
}

} // namespace plat::controls
