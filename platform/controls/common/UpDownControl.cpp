// Up-down controls (class "msctls_updown32"): two arrow buttons that step a position within a range,
// optionally shown as the text of a buddy window.
//
// The range's ends are kept as given: the default is lower 100, upper 0, so the up (or right) arrow,
// which moves towards the upper end, proposes -1 on a fresh control. Every step first asks the
// parent with UDN_DELTAPOS (iPos the current position, iDelta the proposed change, also at the ends
// of the range; a non-zero answer refuses it); an accepted step lands inside the range (clamped, or
// wrapped to the other end with UDS_WRAP) and, when the position changed, the buddy's text follows
// (UDS_SETBUDDYINT) and the parent gets WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with
// SB_THUMBPOSITION. Releasing the mouse button or the key sends SB_ENDSCROLL.
//
// Holding a button steps again after kFirstRepeat ms and then every kRepeat ms; the step grows with
// the time held, by the acceleration table (default: 1 from the start, 5 after 2 s, 20 after 5 s).
// With UDS_ARROWKEYS, Up and Down (and Left and Right for a horizontal control that has the focus
// itself) step too; the buddy's own Up and Down keys are taken by subclassing it.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/kernel/Clock.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace plat::controls
{

namespace
{

// Steps a number within a range from mouse, timer and key input, and keeps a buddy window's text
// and the parent informed. Mouse presses, timer ticks and keys all end in Step, which reads the
// buddy, asks the parent, stores m_pos, rewrites the buddy and reports the scroll. Mouse capture
// spans a press, and losing it is what ends the press. Calls to the parent can destroy the
// control, so Alive() is checked before work goes on after them. For arrow keys, BuddyProc sits in
// front of the buddy's window procedure and finds its way back through two window properties.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeat = 500;
constexpr UINT kRepeat = 100;
// Properties set on the buddy: the window procedure that BuddyProc replaced and the up-down that
// owns the subclass. BuddyProc is a plain function, so these are its only link to the control.
const char kBuddyProcProp[] = "VexUpDownBuddyProc";
const char kBuddyOwnerProp[] = "VexUpDownOwner";

enum class Part
{
    None,
    Up,
    Down
};

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class UpDown : public ControlBase
{
public:
    using ControlBase::ControlBase;

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg)
        {
        case WM_CREATE:
            if (Style() & UDS_AUTOBUDDY)
                SetBuddy(GetWindow(m_hwnd, GW_HWNDPREV));
            return 0;
        case WM_NCDESTROY:
            // The buddy can outlive the control, so its own window procedure is put back here.
            ReleaseBuddy();
            return 0;
        case UDM_SETRANGE:
            // The 16-bit form carries the upper end in the low word and the lower end in the high
            // word. The casts to short restore the sign: a word of 0xFFFF becomes -1, not 65535.
            m_upper = short(LOWORD(lParam));
            m_lower = short(HIWORD(lParam));
            return 0;
        case UDM_GETRANGE:
            return MAKELONG(short(m_upper), short(m_lower));
        case UDM_SETRANGE32:
            // The 32-bit form has the opposite order, lower end first. Neither form clamps the
            // position; the next UDM_SETPOS or accepted step brings it into the new range.
            m_lower = int(wParam);
            m_upper = int(lParam);
            return 0;
        case UDM_GETRANGE32:
            if (wParam)
                *reinterpret_cast<int*>(wParam) = m_lower;
            if (lParam)
                *reinterpret_cast<int*>(lParam) = m_upper;
            return 0;
        case UDM_SETPOS:
            return SetPos(short(LOWORD(lParam)));
        case UDM_SETPOS32:
            return SetPos(int(lParam));
        case UDM_GETPOS:
        {
            const bool ok = ReadBuddy();
            // The high word is the error flag: 1 when the buddy's text could not be taken as a
            // position. The low word then holds the last known position.
            return MAKELONG(short(m_pos), ok ? 0 : 1);
        }
        case UDM_GETPOS32:
        {
            const bool ok = ReadBuddy();
            if (lParam)
                *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
            return m_pos;
        }
        case UDM_SETBUDDY:
            return reinterpret_cast<LRESULT>(SetBuddy(reinterpret_cast<HWND>(wParam)));
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(m_buddy);
        case UDM_SETACCEL:
        {
            auto* table = reinterpret_cast<const UDACCEL*>(lParam);
            if (!table || wParam == 0)
                return FALSE;
            // The table is copied, so the caller's array need not outlive the message. An empty
            // table is refused above, which keeps at least one entry.
            m_accel.assign(table, table + wParam);
            return TRUE;
        }
        case UDM_GETACCEL:
        {
            auto* table = reinterpret_cast<UDACCEL*>(lParam);
            const size_t n = std::min<size_t>(wParam, m_accel.size());
            for (size_t i = 0; table && i < n; ++i)
                table[i] = m_accel[i];
            // The full entry count is returned even if fewer were copied, so a caller can pass a
            // null table to learn the size it needs.
            return LRESULT(m_accel.size());
        }
        case UDM_SETBASE:
        {
            // Other bases are refused with 0 and change nothing. Since 0 is never a base, the
            // caller can tell this from the old base returned on success.
            if (wParam != 10 && wParam != 16)
                return 0;
            const int old = m_base;
            m_base = int(wParam);
            WriteBuddy();
            return old;
        }
        case UDM_GETBASE:
            return m_base;
        case WM_GETDLGCODE:
            // Without this answer a dialog would use the arrow keys to move the focus between its
            // controls.
            return (Style() & UDS_ARROWKEYS) ? DLGC_WANTARROWS : 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_MOUSEMOVE:
            if (m_pressed != Part::None)
            {
                // Sliding off the pressed arrow only lifts it and pauses the repeated steps; the
                // press goes on, and sliding back resumes it.
                const bool over = PartAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == m_pressed;
                if (over != m_over)
                {
                    m_over = over;
                    Redraw();
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (m_pressed != Part::None)
                ReleaseCapture(); // WM_CAPTURECHANGED ends the press
            return 0;
        case WM_CAPTURECHANGED:
            EndPress();
            return 0;
        case WM_TIMER:
            if (wParam == kRepeatTimer)
                OnRepeat();
            return 0;
        case WM_KEYDOWN:
            return OnKey(UINT(wParam), lParam, true) ? 0 : ControlBase::Handle(msg, wParam, lParam);
        case WM_KEYUP:
            if (IsStepKey(UINT(wParam), true))
                ScrollToParent(SB_ENDSCROLL);
            return 0;
        case WM_ENABLE:
            Redraw();
            return 0;
        case WM_ERASEBKGND:
            // The two arrows together cover the whole client area, so erasing would only cause
            // flicker.
            return TRUE;
        }
        return ControlBase::Handle(msg, wParam, lParam);
    }

    // The buddy's keys: Up and Down step the control. Answers whether the key was taken.
    bool OnKey(UINT vk, LPARAM lParam, bool own)
    {
        if (!(Style() & UDS_ARROWKEYS) || !IsStepKey(vk, own) || !IsWindowEnabled(m_hwnd))
            return false;
        // Bit 30 is the previous key state, set for auto-repeat. Keeping the start time during
        // repeats is what lets Increment grow while a key is held.
        if (!(lParam & (1 << 30)))
            m_pressStart = Clock::NowMs(); // a fresh press, not auto-repeat
        Step(vk == VK_UP || vk == VK_RIGHT ? +1 : -1);
        return true;
    }
    void OnBuddyKeyUp(UINT vk)
    {
        if ((Style() & UDS_ARROWKEYS) && IsStepKey(vk, false))
            ScrollToParent(SB_ENDSCROLL);
    }
    // Called by BuddyProc while the buddy is being destroyed. It only forgets the handle, because
    // BuddyProc restores the procedure and removes the properties itself.
    void BuddyGone() { m_buddy = nullptr; }

private:
    bool Horizontal() const { return (Style() & UDS_HORZ) != 0; }
    bool IsStepKey(UINT vk, bool own) const
    {
        // Left and Right count only for the control's own focus. For a buddy they are left alone,
        // so they still move the caret in an edit field.
        return vk == VK_UP || vk == VK_DOWN || (own && Horizontal() && (vk == VK_LEFT || vk == VK_RIGHT));
    }

    // The up part is the top half, or the right half of a horizontal control.
    RECT PartRect(Part part) const
    {
        RECT rc = Client();
        if (Horizontal())
        {
            const int mid = rc.left + (rc.right - rc.left) / 2;
            if (part == Part::Up)
                rc.left = mid;
            else
                rc.right = mid;
        }
        else
        {
            // Both parts share the middle line as an edge, so an odd pixel goes to the second
            // half: at height 21, up is 0 to 10 and down 10 to 21. PtInRect excludes the bottom
            // and right edges, so no point belongs to both.
            const int mid = rc.top + (rc.bottom - rc.top) / 2;
            if (part == Part::Up)
                rc.bottom = mid;
            else
                rc.top = mid;
        }
        return rc;
    }
    Part PartAt(POINT pt) const
    {
        for (Part part : {Part::Up, Part::Down})
        {
            RECT rc = PartRect(part);
            if (PtInRect(&rc, pt))
                return part;
        }
        return Part::None;
    }

    int Increment() const
    {
        const uint64_t held = Clock::NowMs() - m_pressStart;
        int inc = 1;
        // The last entry whose time has passed wins, so the table is expected in rising order of
        // nSec. With the default table and 3000 ms held, the entries for 0 and 2 seconds match and
        // the increment is 5. If none matches it is 1.
        for (const UDACCEL& a : m_accel)
            if (uint64_t(a.nSec) * 1000 <= held)
                inc = int(a.nInc);
        return inc;
    }

    // One step towards the upper end (+1) or the lower end (-1).
    void Step(int direction)
    {
        // Picks up a number the user typed into the buddy, so the step starts from it. If the text
        // is unusable, the result is ignored and the step starts from the last good position.
        ReadBuddy();
        // The upper end may be the smaller number. With lower 100 and upper 0 this is -1, so an up
        // step with increment 5 gives 1 * -1 * 5 = -5.
        const int towardsUpper = m_upper >= m_lower ? 1 : -1;
        const int delta = direction * towardsUpper * Increment();
        NMUPDOWN nm{};
        nm.iPos = m_pos;
        nm.iDelta = delta;
        // The parent may destroy the control while handling the notification, so members are
        // touched again only if it is still alive.
        if (Notify(UDN_DELTAPOS, &nm.hdr) != 0 || !Alive())
            return;
        const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
        // Added in 64 bits, since a position near INT_MAX plus the increment would overflow an int
        // before the range check.
        int64_t next = int64_t(m_pos) + delta;
        if (next < lo || next > hi)
        {
            if (Style() & UDS_WRAP)
                next = next < lo ? hi : lo;
            else
                next = std::clamp<int64_t>(next, lo, hi);
        }
        // Covers a step against the end of the range: the parent was asked, but nothing changed,
        // so no scroll message follows.
        if (int(next) == m_pos)
            return;
        m_pos = int(next);
        // The buddy is updated first, so a parent that reads its text while handling the scroll
        // message finds the new value.
        WriteBuddy();
        ScrollToParent(SB_THUMBPOSITION);
    }

    void ScrollToParent(int code)
    {
        HWND parent = GetParent(m_hwnd);
        // Only the low 16 bits of the position fit in the message; for larger ranges the parent
        // has to ask with UDM_GETPOS32.
        if (parent && Alive())
            SendMessage(parent, Horizontal() ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, WORD(m_pos)),
                        reinterpret_cast<LPARAM>(m_hwnd));
    }

    void OnButtonDown(POINT pt)
    {
        const Part part = PartAt(pt);
        if (part == Part::None || !IsWindowEnabled(m_hwnd))
            return;
        if (m_buddy && IsWindow(m_buddy))
            SetFocus(m_buddy);
        // The press is recorded before the capture is taken and the first step made, since a
        // capture loss during either must find a press for EndPress to end.
        m_pressed = part;
        m_over = true;
        m_pressStart = Clock::NowMs();
        SetCapture(m_hwnd);
        Redraw();
        Step(part == Part::Up ? +1 : -1);
        // The step calls out to the parent, which may destroy the control or take the capture
        // away. In either case the press is over and no timer may be started.
        if (Alive() && m_pressed != Part::None)
            SetTimer(m_hwnd, kRepeatTimer, kFirstRepeat, nullptr);
    }
    void OnRepeat()
    {
        // A WM_TIMER can still be delivered after the press has ended; it must not step.
        if (m_pressed == Part::None)
        {
            KillTimer(m_hwnd, kRepeatTimer);
            return;
        }
        // Setting the timer again under the same id replaces the 500 ms first delay with the 100
        // ms rate. It comes before the step, so if the press ends during the step, EndPress's
        // KillTimer has the last word.
        SetTimer(m_hwnd, kRepeatTimer, kRepeat, nullptr);
        if (m_over)
            Step(m_pressed == Part::Up ? +1 : -1);
    }
    void EndPress()
    {
        // WM_CAPTURECHANGED comes for a released button as well as for capture taken by another
        // window, so both end the press here. Clearing m_pressed first makes a nested call return
        // at once, and SB_ENDSCROLL is sent once per press.
        if (m_pressed == Part::None)
            return;
        m_pressed = Part::None;
        KillTimer(m_hwnd, kRepeatTimer);
        Redraw();
        ScrollToParent(SB_ENDSCROLL);
    }

    LRESULT SetPos(int pos)
    {
        const int old = m_pos;
        const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
        // A position set by message is clamped, never wrapped, and the parent is not notified: in
        // 0 to 100, setting 150 stores 100. The return value is the position held before.
        m_pos = std::clamp(pos, lo, hi);
        WriteBuddy();
        return old;
    }

    // --- buddy ---------------------------------------------------------------------------------

    HWND SetBuddy(HWND buddy)
    {
        HWND old = m_buddy;
        // The former buddy is released first, so at most one window is subclassed by this control.
        // A null or invalid handle then simply leaves the control without a buddy.
        ReleaseBuddy();
        m_buddy = buddy && IsWindow(buddy) ? buddy : nullptr;
        if (!m_buddy)
            return old;
        if (Style() & UDS_ARROWKEYS)
        {
            // The old procedure and the owner are stored before BuddyProc is installed, because
            // BuddyProc needs them from its first message on.
            SetProp(m_buddy, kBuddyProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtr(m_buddy, GWLP_WNDPROC)));
            SetProp(m_buddy, kBuddyOwnerProp, m_hwnd);
            SetWindowLongPtr(m_buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProc));
        }
        if (Style() & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))
            Align();
        WriteBuddy();
        return old;
    }
    void ReleaseBuddy()
    {
        if (!m_buddy || !IsWindow(m_buddy))
            return;
        // The owner property is set only with UDS_ARROWKEYS. Checking it means that a buddy which
        // was never subclassed, or which now belongs to another up-down, is left untouched.
        if (GetProp(m_buddy, kBuddyOwnerProp) == m_hwnd)
        {
            auto proc = reinterpret_cast<LONG_PTR>(GetProp(m_buddy, kBuddyProcProp));
            if (GetWindowLongPtr(m_buddy, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&BuddyProc))
                SetWindowLongPtr(m_buddy, GWLP_WNDPROC, proc);
            RemoveProp(m_buddy, kBuddyProcProp);
            RemoveProp(m_buddy, kBuddyOwnerProp);
        }
        m_buddy = nullptr;
    }
    // Sits inside the buddy's right (or left) edge, as tall as the buddy; the buddy gives up the
    // width.
    void Align()
    {
        HWND parent = GetParent(m_hwnd);
        // Both windows are placed in one parent's coordinates, so a buddy with a different parent
        // is not aligned.
        if (GetParent(m_buddy) != parent)
            return;
        RECT b{}, self{};
        GetWindowRect(m_buddy, &b);
        GetWindowRect(m_hwnd, &self);
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
        int width = self.right - self.left;
        // A control created without a width gets that of a vertical scroll bar. The limit on the
        // next line keeps the buddy's remaining width from going negative.
        if (width <= 0)
            width = GetSystemMetrics(SM_CXVSCROLL);
        width = std::min<int>(width, b.right - b.left);
        const int height = b.bottom - b.top;
        if (Style() & UDS_ALIGNRIGHT)
        {
            // For a buddy from x = 10 to 110 and a width of 17, the buddy shrinks to 83 and the
            // control goes to x = 93. In the left-aligned case the control takes x = 10 and the
            // buddy moves to 27, again 83 wide.
            SetWindowPos(m_buddy, nullptr, 0, 0, b.right - b.left - width, height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(m_hwnd, nullptr, b.right - width, b.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        else
        {
            SetWindowPos(m_buddy, nullptr, b.left + width, b.top, b.right - b.left - width, height,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowPos(m_hwnd, nullptr, b.left, b.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    std::string Format() const
    {
        char buf[32];
        if (m_base == 16)
        {
            // At least four hexadecimal digits, padded with zeros: 255 becomes 0x00FF.
            std::snprintf(buf, sizeof buf, "0x%04X", unsigned(m_pos));
            return buf;
        }
        std::snprintf(buf, sizeof buf, "%d", m_pos);
        std::string digits = buf;
        if (Style() & UDS_NOTHOUSANDS)
            return digits;
        const size_t first = digits[0] == '-' ? 1 : 0;
        // Works from the right, so an insertion never shifts the places still to come: 1234567
        // becomes 1234,567 and then 1,234,567. Starting the count after the sign keeps -123 from
        // turning into -,123.
        for (size_t i = digits.size(); i > first + 3; i -= 3)
            digits.insert(i - 3, 1, ',');
        return digits;
    }
    void WriteBuddy()
    {
        if ((Style() & UDS_SETBUDDYINT) && m_buddy && IsWindow(m_buddy))
            SetWindowText(m_buddy, Format().c_str());
    }
    // With UDS_SETBUDDYINT the buddy's text is the position: read it back (the user may have typed
    // one). False when the text is not a number.
    bool ReadBuddy()
    {
        // Without a buddy that shows the position, m_pos itself is authoritative, which counts as
        // success.
        if (!(Style() & UDS_SETBUDDYINT) || !m_buddy || !IsWindow(m_buddy))
            return true;
        char buf[64] = {};
        GetWindowText(m_buddy, buf, sizeof buf);
        std::string text;
        // Spaces are dropped, and in base 10 the commas too, so the grouped text written by Format
        // reads back: 1,234 gives 1234.
        for (const char* p = buf; *p; ++p)
            if (!std::isspace(static_cast<unsigned char>(*p)) && !(m_base == 10 && *p == ','))
                text += *p;
        if (text.empty())
            return false;
        char* end = nullptr;
        long long value;
        if (m_base == 16)
        {
            // The prefix is skipped only if something follows it. A bare 0x stops parsing at the x
            // and is rejected by the check on *end below.
            size_t skip = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? 2 : 0;
            value = std::strtoll(text.c_str() + skip, &end, 16);
        }
        else
        {
            value = std::strtoll(text.c_str(), &end, 10);
        }
        if (!end || *end || value < INT_MIN || value > INT_MAX)
            return false;
        const int lo = std::min(m_lower, m_upper), hi = std::max(m_lower, m_upper);
        // A number outside the range is refused rather than clamped, and m_pos keeps its last good
        // value. With the default range, typing 150 leaves the position as it was.
        if (value < lo || value > hi)
            return false;
        m_pos = int(value);
        return true;
    }

    void Paint(HDC hdc) override
    {
        const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
        for (Part part : {Part::Up, Part::Down})
        {
            RECT rc = PartRect(part);
            UINT kind = Horizontal() ? (part == Part::Up ? DFCS_SCROLLRIGHT : DFCS_SCROLLLEFT)
                                     : (part == Part::Up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
            // The arrow looks pushed only while the mouse is over it, in line with OnRepeat, which
            // steps only then.
            if (m_pressed == part && m_over)
                kind |= DFCS_PUSHED;
            if (!enabled)
                kind |= DFCS_INACTIVE;
            DrawFrameControl(hdc, &rc, DFC_SCROLL, kind);
        }
    }

    int m_lower = 100;
    int m_upper = 0;
    int m_pos = 0;
    int m_base = 10;
    std::vector<UDACCEL> m_accel{{0, 1}, {2, 5}, {5, 20}};
    HWND m_buddy = nullptr;
    Part m_pressed = Part::None;
    bool m_over = false;
    // Start of the current mouse or key press in Clock milliseconds; Increment measures the time
    // held from it.
    uint64_t m_pressStart = 0;
};

// The up-down whose buddy this is, held while a key works on it: its parent may destroy it meanwhile.
std::shared_ptr<UpDown> OwnerOf(HWND buddy)
{
    return HoldModelAs<UpDown>(static_cast<HWND>(GetProp(buddy, kBuddyOwnerProp)));
}

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Read before anything else, because the WM_NCDESTROY branch removes the property and the last
    // line still needs the procedure.
    auto previous = reinterpret_cast<WNDPROC>(GetProp(hwnd, kBuddyProcProp));
    const std::shared_ptr<UpDown> owner = OwnerOf(hwnd);
    // A key that stepped the control is swallowed, so an edit buddy does not also move its caret.
    // Key releases are reported to the control but still passed on.
    if (owner && msg == WM_KEYDOWN && owner->OnKey(UINT(wParam), lParam, false))
        return 0;
    if (owner && msg == WM_KEYUP)
        owner->OnBuddyKeyUp(UINT(wParam));
    if (msg == WM_NCDESTROY)
    {
        if (owner)
            owner->BuddyGone();
        // The subclass is undone before the message is passed on, and the original procedure then
        // gets WM_NCDESTROY through the local copy to do its own cleanup.
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        RemoveProp(hwnd, kBuddyProcProp);
        RemoveProp(hwnd, kBuddyOwnerProp);
    }
    return previous ? CallWindowProc(previous, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
}

} // namespace

void RegisterUpDownClass()
{
    // The arrows are halves of the client area, so any change of size must repaint all of it, not
    // just the uncovered strip.
    RegisterControlClass(UPDOWN_CLASS, ControlProc<UpDown>, CS_HREDRAW | CS_VREDRAW);
}

} // namespace plat::controls

HWND CreateUpDownControl(DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent, int nID, HINSTANCE hInst,
                         HWND hBuddy, int nUpper, int nLower, int nPos)
{
    HWND hwnd = CreateWindowEx(0, UPDOWN_CLASS, nullptr, dwStyle, x, y, cx, cy, hParent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)), hInst, nullptr);
    if (!hwnd)
        return nullptr;
    // The range has to come before the position, which is clamped to it: with the default 0 to 100
    // still in place, an initial position of 500 would end up as 100. The ends travel as 16-bit
    // values here, so wider ranges need UDM_SETRANGE32 afterwards.
    SendMessage(hwnd, UDM_SETRANGE, 0, MAKELONG(short(nUpper), short(nLower)));
    if (hBuddy)
        SendMessage(hwnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(hBuddy), 0);
    // Sent after the buddy is attached, so that with UDS_SETBUDDYINT the buddy ends up showing
    // this position instead of the initial 0.
    SendMessage(hwnd, UDM_SETPOS, 0, MAKELONG(short(nPos), 0));
    return hwnd;
}
