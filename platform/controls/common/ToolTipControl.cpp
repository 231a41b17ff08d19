// Tooltips (class "tooltips_class32"): a topmost popup that shows the text of the tool under the
// cursor.
//
// Tools are (window, id) pairs: a rectangle of a window's client area, or a whole window
// (TTF_IDISHWND). The owner feeds mouse messages in with TTM_RELAYEVENT, or the tooltip takes them
// itself by subclassing the tool's window (TTF_SUBCLASS). On the platform clock: a tool that the
// cursor enters shows its tip after the initial delay (the reshow delay when another tip was
// showing or has just gone), the tip goes after the autopop delay, and a tool whose tip went
// (autopop, a click) stays silent until the cursor leaves it. While a tip is shown the cursor is
// checked every kLeaveCheck ms, so leaving the tool's window hides it without a relayed message.
// Tracking tools (TTF_TRACK) show only through TTM_TRACKACTIVATE, at TTM_TRACKPOSITION's point.
//
// Texts: a copy, a string resource, or LPSTR_TEXTCALLBACK (TTN_GETDISPINFO to the tool's window
// each time; TTF_DI_SETITEM keeps the answer). Without TTS_NOPREFIX single '&' characters are
// dropped. With a maximum width (TTM_SETMAXTIPWIDTH) the text wraps and keeps its line breaks;
// without one it is a single line. Notifications go to the tool's window with idFrom = the tool id.
//
// Balloons (TTS_BALLOON): a body with rounded corners and a stem whose point touches the tool: below
// the cursor (or the centred tool, or the tracking point) when the balloon fits under it, else above
// it with the stem pointing down. The stem's point stays on its spot when the body is pushed back
// onto the work area. The window region is the outline's shape, so only the balloon is seen.
//
// TOOLINFO: cbSize of at least 40 (the smallest form callers of the 32-bit platform give) is
// accepted; lParam is read and written only when cbSize reaches TTTOOLINFOA_V2_SIZE.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/Clock.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plat::controls
{

namespace
{

constexpr UINT kSmallestToolInfo = 40;
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT_PTR kLeaveTimer = 3;
constexpr UINT kLeaveCheck = 100;
constexpr int kPad = 2;   // between the frame and the text
constexpr int kIcon = 16; // title icon size
// Balloons.
constexpr int kBalloonPad = 6;     // between the outline and the text
constexpr int kBalloonCorner = 16; // the rounded corners' ellipse
constexpr int kStemHeight = 12;
constexpr int kStemWidth = 12;  // the stem's base along the body
constexpr int kStemOffset = 16; // from the balloon's left side to the stem's point, where room allows

struct Tool
{
    UINT flags = 0;
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    HINSTANCE hinst = nullptr;
    std::string text;
    bool callback = false;
    UINT resource = 0; // a string id in hinst
    LPARAM lParam = 0;
};

using Key = std::pair<HWND, UINT_PTR>;

bool ValidInfo(const TTTOOLINFOA* ti)
{
    return ti && ti->cbSize >= kSmallestToolInfo;
}
bool HasLParam(const TTTOOLINFOA* ti)
{
    return ti->cbSize >= TTTOOLINFOA_V2_SIZE;
}

// The windows a tooltip subclasses for TTF_SUBCLASS tools, with the tooltips that listen to each.
struct Subclass
{
    WNDPROC previous = nullptr;
    std::vector<HWND> listeners;
};
std::map<HWND, Subclass>& Subclassed()
{
    static std::map<HWND, Subclass> map;
    return map;
}

bool IsRelayedMouseMessage(UINT msg)
{
    return msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK ||
           msg == WM_RBUTTONDOWN || msg == WM_RBUTTONUP || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDOWN ||
           msg == WM_MBUTTONUP || msg == WM_MBUTTONDBLCLK;
}

LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto it = Subclassed().find(hwnd);
    if (it == Subclassed().end())
        return DefWindowProc(hwnd, msg, wParam, lParam);
    const WNDPROC previous = it->second.previous;
    if (IsRelayedMouseMessage(msg))
    {
        const std::vector<HWND> listeners = it->second.listeners;
        for (HWND tip : listeners)
            RelayToToolTip(tip, hwnd, msg, wParam, lParam);
    }
    else if (msg == WM_NCDESTROY)
    {
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        Subclassed().erase(hwnd);
    }
    return CallWindowProc(previous, hwnd, msg, wParam, lParam);
}

void Listen(HWND window, HWND tip)
{
    if (!window || !IsWindow(window))
        return;
    auto [it, added] = Subclassed().try_emplace(window);
    if (added)
    {
        it->second.previous = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc));
    }
    if (std::find(it->second.listeners.begin(), it->second.listeners.end(), tip) == it->second.listeners.end())
        it->second.listeners.push_back(tip);
}

void StopListening(HWND window, HWND tip)
{
    auto it = Subclassed().find(window);
    if (it == Subclassed().end())
        return;
    std::erase(it->second.listeners, tip);
    if (!it->second.listeners.empty())
        return;
    if (IsWindow(window) && GetWindowLongPtr(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&SubclassProc))
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.previous));
    else if (IsWindow(window))
        return; // someone subclassed on top of us: stay in the chain, relaying to nobody
    Subclassed().erase(it);
}

class ToolTip : public ControlBase
{
public:
    using ControlBase::ControlBase;

    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        switch (msg)
        {
        case WM_CREATE:
        {
            // Always a popup tool window, whatever the caller asked for.
            LONG style = GetWindowLong(m_hwnd, GWL_STYLE);
            SetWindowLong(m_hwnd, GWL_STYLE, (style & ~(WS_CHILD | WS_BORDER | WS_CAPTION)) | WS_POPUP);
            SetWindowLong(m_hwnd, GWL_EXSTYLE, GetWindowLong(m_hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
            ResetDelays();
            return 0;
        }
        case WM_DESTROY:
            for (const Tool& t : m_tools)
                if (t.flags & TTF_SUBCLASS)
                    StopListening(ToolWindow(t), m_hwnd);
            return 0;
        case TTM_ACTIVATE:
            m_active = wParam != 0;
            if (!m_active)
            {
                CancelPending();
                Hide();
            }
            return 0;
        case TTM_SETDELAYTIME:
            SetDelay(UINT(wParam), short(LOWORD(lParam)));
            return 0;
        case TTM_GETDELAYTIME:
            return wParam == TTDT_AUTOPOP ? m_autopop : wParam == TTDT_RESHOW ? m_reshow : m_initial;
        case TTM_RELAYEVENT:
            Relay(reinterpret_cast<const MSG*>(lParam));
            return 0;
        case TTM_ADDTOOLA:
            return AddTool(reinterpret_cast<const TTTOOLINFOA*>(lParam));
        case TTM_DELTOOLA:
            DelTool(reinterpret_cast<const TTTOOLINFOA*>(lParam));
            return 0;
        case TTM_NEWTOOLRECTA:
        {
            auto* ti = reinterpret_cast<const TTTOOLINFOA*>(lParam);
            if (Tool* t = ValidInfo(ti) ? Find(Key{ti->hwnd, ti->uId}) : nullptr)
                t->rect = ti->rect;
            return 0;
        }
        case TTM_GETTOOLINFOA:
        {
            auto* ti = reinterpret_cast<TTTOOLINFOA*>(lParam);
            const Tool* t = ValidInfo(ti) ? Find(Key{ti->hwnd, ti->uId}) : nullptr;
            if (!t)
                return FALSE;
            Fill(*t, ti);
            return TRUE;
        }
        case TTM_SETTOOLINFOA:
        {
            auto* ti = reinterpret_cast<const TTTOOLINFOA*>(lParam);
            Tool* t = ValidInfo(ti) ? Find(Key{ti->hwnd, ti->uId}) : nullptr;
            if (t)
            {
                const Key key{t->hwnd, t->id};
                Store(*t, ti);
                if (key == m_current)
                    Refresh();
            }
            return 0;
        }
        case TTM_HITTESTA:
        {
            auto* hit = reinterpret_cast<TTHITTESTINFOA*>(lParam);
            if (!hit)
                return FALSE;
            auto key = ToolAt(hit->hwnd, hit->pt);
            if (!key)
                return FALSE;
            if (hit->ti.cbSize >= kSmallestToolInfo)
                Fill(*Find(*key), &hit->ti);
            return TRUE;
        }
        case TTM_GETTEXTA:
        {
            auto* ti = reinterpret_cast<TTTOOLINFOA*>(lParam);
            const Tool* t = ValidInfo(ti) ? Find(Key{ti->hwnd, ti->uId}) : nullptr;
            if (t && ti->lpszText)
                CopyText(StoredText(*t), ti->lpszText, wParam ? size_t(wParam) : 80);
            return 0;
        }
        case TTM_UPDATETIPTEXTA:
        {
            auto* ti = reinterpret_cast<const TTTOOLINFOA*>(lParam);
            Tool* t = ValidInfo(ti) ? Find(Key{ti->hwnd, ti->uId}) : nullptr;
            if (t)
            {
                SetText(*t, ti->hinst, ti->lpszText);
                if (Key{t->hwnd, t->id} == m_current)
                    Refresh();
            }
            return 0;
        }
        case TTM_GETTOOLCOUNT:
            return LRESULT(m_tools.size());
        case TTM_ENUMTOOLSA:
        {
            auto* ti = reinterpret_cast<TTTOOLINFOA*>(lParam);
            if (wParam >= m_tools.size() || !ValidInfo(ti))
                return FALSE;
            Fill(m_tools[wParam], ti);
            return TRUE;
        }
        case TTM_GETCURRENTTOOLA:
        {
            const Tool* t = m_current ? Find(*m_current) : nullptr;
            auto* ti = reinterpret_cast<TTTOOLINFOA*>(lParam);
            if (t && ValidInfo(ti))
                Fill(*t, ti);
            return t ? TRUE : FALSE;
        }
        case TTM_WINDOWFROMPOINT:
            return lParam ? reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam))) : 0;
        case TTM_TRACKACTIVATE:
        {
            auto* ti = reinterpret_cast<const TTTOOLINFOA*>(lParam);
            if (wParam)
            {
                if (ValidInfo(ti) && Find(Key{ti->hwnd, ti->uId}))
                {
                    Hide();
                    m_tracking = Key{ti->hwnd, ti->uId};
                    Show(*m_tracking);
                }
            }
            else
            {
                if (m_tracking && m_current == m_tracking)
                    Hide();
                m_tracking.reset();
            }
            return 0;
        }
        case TTM_TRACKPOSITION:
            m_trackPos = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (m_tracking && m_current == m_tracking)
                Refresh();
            return 0;
        case TTM_SETTIPBKCOLOR:
            m_back = COLORREF(wParam);
            Redraw();
            return 0;
        case TTM_SETTIPTEXTCOLOR:
            m_text = COLORREF(wParam);
            Redraw();
            return 0;
        case TTM_GETTIPBKCOLOR:
            return Back();
        case TTM_GETTIPTEXTCOLOR:
            return Text();
        case TTM_SETMAXTIPWIDTH:
        {
            const int old = m_maxWidth;
            m_maxWidth = int(lParam);
            return old;
        }
        case TTM_GETMAXTIPWIDTH:
            return m_maxWidth;
        case TTM_SETMARGIN:
            if (lParam)
                m_margin = *reinterpret_cast<const RECT*>(lParam);
            return 0;
        case TTM_GETMARGIN:
            if (lParam)
                *reinterpret_cast<RECT*>(lParam) = m_margin;
            return 0;
        case TTM_POP:
            CancelPending();
            Hide();
            return 0;
        case TTM_POPUP:
        {
            POINT pt;
            GetCursorPos(&pt);
            HWND under = WindowFromPoint(pt);
            ScreenToClient(under, &pt);
            if (auto key = ToolAt(under, pt))
            {
                CancelPending();
                Show(*key);
            }
            return 0;
        }
        case TTM_UPDATE:
            Refresh();
            return 0;
        case TTM_GETBUBBLESIZE:
        {
            auto* ti = reinterpret_cast<const TTTOOLINFOA*>(lParam);
            const Tool* t = ValidInfo(ti) ? Find(Key{ti->hwnd, ti->uId}) : nullptr;
            if (!t)
                return 0;
            const SIZE size = Measure(DisplayText(StoredText(*t)));
            return MAKELRESULT(size.cx, size.cy);
        }
        case TTM_ADJUSTRECT:
            if (lParam)
            {
                const int sign = wParam ? 1 : -1;
                auto* rc = reinterpret_cast<RECT*>(lParam);
                rc->left -= sign * (1 + Pad() + m_margin.left);
                rc->top -= sign * (1 + Pad() + m_margin.top + StemAbove());
                rc->right += sign * (1 + Pad() + m_margin.right);
                rc->bottom += sign * (1 + Pad() + m_margin.bottom + StemBelow());
            }
            return lParam ? TRUE : FALSE;
        case TTM_SETTITLEA:
            m_title = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
            m_titleIcon = m_title.empty() ? 0 : wParam;
            Refresh();
            return TRUE;
        case TTM_GETTITLE:
        {
            auto* get = reinterpret_cast<TTGETTITLE*>(lParam);
            if (get && get->pszTitle && get->cch > 0)
            {
                get->uTitleBitmap = UINT(m_titleIcon);
                const std::wstring wide(m_title.begin(), m_title.end());
                const size_t n = std::min<size_t>(wide.size(), get->cch - 1);
                std::wmemcpy(get->pszTitle, wide.data(), n);
                get->pszTitle[n] = 0;
            }
            return 0;
        }
        case WM_TIMER:
            OnTimer(UINT_PTR(wParam));
            return 0;
        case WM_MOUSEMOVE:
            // The cursor over the tip itself: it gets out of the way.
            if (!Transparent())
            {
                CancelPending();
                Hide();
            }
            return 0;
        case WM_NCHITTEST:
            if (Transparent())
                return HTTRANSPARENT;
            break;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_ERASEBKGND:
            return TRUE;
        }
        return ControlBase::Handle(msg, wParam, lParam);
    }

private:
    // --- tools ---------------------------------------------------------------------------------

    Tool* Find(const Key& key)
    {
        for (Tool& t : m_tools)
            if (t.hwnd == key.first && t.id == key.second)
                return &t;
        return nullptr;
    }
    static HWND ToolWindow(const Tool& t) { return (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd; }

    void SetText(Tool& t, HINSTANCE hinst, LPCSTR text)
    {
        t.hinst = hinst;
        t.callback = text == LPSTR_TEXTCALLBACK;
        t.resource = 0;
        t.text.clear();
        if (t.callback)
            return;
        if (text && IS_INTRESOURCE(text))
            t.resource = UINT(reinterpret_cast<uintptr_t>(text));
        else if (text)
            t.text = text;
    }
    void Store(Tool& t, const TTTOOLINFOA* ti)
    {
        const bool wasSubclassing = (t.flags & TTF_SUBCLASS) != 0;
        const HWND oldWindow = ToolWindow(t);
        t.flags = ti->uFlags;
        t.rect = ti->rect;
        SetText(t, ti->hinst, ti->lpszText);
        if (HasLParam(ti))
            t.lParam = ti->lParam;
        if (wasSubclassing)
            StopListening(oldWindow, m_hwnd);
        if (t.flags & TTF_SUBCLASS)
            Listen(ToolWindow(t), m_hwnd);
    }
    LRESULT AddTool(const TTTOOLINFOA* ti)
    {
        if (!ValidInfo(ti))
            return FALSE;
        Tool t;
        t.hwnd = ti->hwnd;
        t.id = ti->uId;
        m_tools.push_back(t);
        Store(m_tools.back(), ti);
        return TRUE;
    }
    void DelTool(const TTTOOLINFOA* ti)
    {
        if (!ValidInfo(ti))
            return;
        const Key key{ti->hwnd, ti->uId};
        for (auto it = m_tools.begin(); it != m_tools.end(); ++it)
        {
            if (it->hwnd != key.first || it->id != key.second)
                continue;
            if (m_current == key)
                Hide();
            if (m_pending == key)
                CancelPending();
            if (it->flags & TTF_SUBCLASS)
                StopListening(ToolWindow(*it), m_hwnd);
            m_tools.erase(it);
            return;
        }
    }
    void Fill(const Tool& t, TTTOOLINFOA* ti) const
    {
        ti->uFlags = t.flags;
        ti->hwnd = t.hwnd;
        ti->uId = t.id;
        ti->rect = t.rect;
        ti->hinst = t.hinst;
        if (t.callback)
            ti->lpszText = LPSTR_TEXTCALLBACK;
        else if (t.resource)
            ti->lpszText = MAKEINTRESOURCE(t.resource);
        else if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(ti->lpszText))
            CopyText(t.text, ti->lpszText, 80); // the callers' buffers hold at least 80 characters
        if (HasLParam(ti))
            ti->lParam = t.lParam;
    }
    static void CopyText(const std::string& text, LPSTR buffer, size_t size)
    {
        if (!buffer || size == 0)
            return;
        const size_t n = std::min(text.size(), size - 1);
        std::memcpy(buffer, text.data(), n);
        buffer[n] = 0;
    }
    static std::string LoadResourceText(HINSTANCE hinst, UINT id)
    {
        char buf[1024] = {};
        LoadString(hinst, id, buf, sizeof buf);
        return buf;
    }
    // The text as stored, without asking the tool's window.
    std::string StoredText(const Tool& t) const { return t.resource ? LoadResourceText(t.hinst, t.resource) : t.text; }
    // The text to show: callback tools ask their window with TTN_GETDISPINFO.
    std::string CurrentText(const Key& key)
    {
        Tool* t = Find(key);
        if (!t)
            return {};
        if (!t->callback)
            return StoredText(*t);
        NMTTDISPINFOA nm{};
        nm.lpszText = nm.szText;
        nm.uFlags = t->flags;
        nm.lParam = t->lParam;
        const HWND to = t->hwnd;
        NotifyWithId(TTN_GETDISPINFOA, &nm.hdr, to, key.second);
        t = Alive() ? Find(key) : nullptr;
        if (!t)
            return {};
        std::string text;
        if (nm.lpszText && nm.lpszText != LPSTR_TEXTCALLBACK)
        {
            if (IS_INTRESOURCE(nm.lpszText))
                text = nm.hinst ? LoadResourceText(nm.hinst, UINT(reinterpret_cast<uintptr_t>(nm.lpszText))) : "";
            else if (nm.lpszText == nm.szText)
                text.assign(nm.szText, strnlen(nm.szText, sizeof nm.szText));
            else
                text = nm.lpszText;
        }
        if (nm.uFlags & TTF_DI_SETITEM)
        {
            t->callback = false;
            t->resource = 0;
            t->text = text;
        }
        return text;
    }
    std::string DisplayText(const std::string& text) const
    {
        return (Style() & TTS_NOPREFIX) ? text : StripPrefixes(text);
    }

    // The tool under a point of a window's client area.
    std::optional<Key> ToolAt(HWND window, POINT pt) const
    {
        if (!window)
            return std::nullopt;
        for (const Tool& t : m_tools)
        {
            if (t.flags & TTF_TRACK)
                continue;
            if (t.flags & TTF_IDISHWND)
            {
                if (reinterpret_cast<HWND>(t.id) == window)
                    return Key{t.hwnd, t.id};
            }
            else if (t.hwnd == window && PtInRect(&t.rect, pt))
            {
                return Key{t.hwnd, t.id};
            }
        }
        return std::nullopt;
    }
    bool CursorOver(const Key& key) const
    {
        POINT pt;
        GetCursorPos(&pt);
        HWND under = WindowFromPoint(pt);
        if (!under || under == m_hwnd)
            return under == m_hwnd && Transparent();
        ScreenToClient(under, &pt);
        auto at = ToolAt(under, pt);
        return at && *at == key;
    }
    bool Transparent() const
    {
        const Tool* t = m_current ? const_cast<ToolTip*>(this)->Find(*m_current) : nullptr;
        return t && (t->flags & TTF_TRANSPARENT);
    }

    // --- timing --------------------------------------------------------------------------------

    void ResetDelays()
    {
        const int base = int(GetDoubleClickTime());
        m_initial = base;
        m_autopop = base * 10;
        m_reshow = base / 5;
    }
    void SetDelay(UINT which, int ms)
    {
        if (which == TTDT_AUTOMATIC)
        {
            if (ms < 0)
            {
                ResetDelays();
            }
            else
            {
                m_initial = ms;
                m_autopop = ms * 10;
                m_reshow = ms / 5;
            }
            return;
        }
        const int base = int(GetDoubleClickTime());
        if (which == TTDT_INITIAL)
            m_initial = ms < 0 ? base : ms;
        else if (which == TTDT_AUTOPOP)
            m_autopop = ms < 0 ? base * 10 : ms;
        else if (which == TTDT_RESHOW)
            m_reshow = ms < 0 ? base / 5 : ms;
    }

    void Relay(const MSG* m)
    {
        if (!m || !IsRelayedMouseMessage(m->message))
            return;
        const POINT pt{GET_X_LPARAM(m->lParam), GET_Y_LPARAM(m->lParam)};
        const auto key = ToolAt(m->hwnd, pt);
        if (m->message == WM_LBUTTONDOWN || m->message == WM_RBUTTONDOWN || m->message == WM_MBUTTONDOWN ||
            m->message == WM_LBUTTONDBLCLK || m->message == WM_RBUTTONDBLCLK || m->message == WM_MBUTTONDBLCLK)
        {
            // A click puts the tip away; the tool stays silent until the cursor leaves it.
            CancelPending();
            Hide();
            m_silent = key;
            return;
        }
        if (m->message != WM_MOUSEMOVE || !m_active)
            return;
        if (key != m_silent)
            m_silent.reset();
        if (!key)
        {
            CancelPending();
            Hide();
            return;
        }
        if (key == m_silent || key == m_current || key == m_pending)
            return;
        if (!(Style() & TTS_ALWAYSTIP))
        {
            const Tool* t = Find(*key);
            if (!t || GetAncestor(t->hwnd, GA_ROOT) != GetActiveWindow())
                return;
        }
        const bool quick = m_current.has_value() || Clock::NowMs() - m_lastHide < uint64_t(std::max(0, m_reshow));
        Hide();
        m_pending = key;
        SetTimer(m_hwnd, kShowTimer, UINT(std::max(0, quick ? m_reshow : m_initial)), nullptr);
    }
    void CancelPending()
    {
        m_pending.reset();
        KillTimer(m_hwnd, kShowTimer);
    }
    void OnTimer(UINT_PTR id)
    {
        switch (id)
        {
        case kShowTimer:
        {
            KillTimer(m_hwnd, kShowTimer);
            auto pending = m_pending;
            m_pending.reset();
            if (pending && m_active && Find(*pending) && CursorOver(*pending))
                Show(*pending);
            break;
        }
        case kPopTimer:
            KillTimer(m_hwnd, kPopTimer);
            if (m_current && m_current != m_tracking)
            {
                m_silent = m_current;
                Hide();
            }
            break;
        case kLeaveTimer:
            if (!m_current || m_current == m_tracking)
            {
                KillTimer(m_hwnd, kLeaveTimer);
            }
            else if (!CursorOver(*m_current))
            {
                m_silent.reset();
                Hide();
            }
            break;
        }
    }

    // --- showing -------------------------------------------------------------------------------

    HFONT TitleFont() const
    {
        LOGFONTA lf{};
        GetObject(Font(), sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        return CreateFontIndirect(&lf);
    }
    HICON TitleIcon() const
    {
        switch (m_titleIcon)
        {
        case TTI_NONE:
            return nullptr;
        case TTI_INFO:
            return SystemIcon(int(reinterpret_cast<uintptr_t>(IDI_INFORMATION)));
        case TTI_WARNING:
            return SystemIcon(int(reinterpret_cast<uintptr_t>(IDI_WARNING)));
        case TTI_ERROR:
            return SystemIcon(int(reinterpret_cast<uintptr_t>(IDI_ERROR)));
        }
        return reinterpret_cast<HICON>(m_titleIcon);
    }
    UINT TextFlags() const { return DT_NOPREFIX | DT_EXPANDTABS | (m_maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE); }
    // Text and title areas inside a tip of the given text; the whole size in *size.
    struct Geometry
    {
        SIZE size{};
        RECT title{};
        RECT text{};
    };
    Geometry Arrange(const std::string& text) const
    {
        Geometry g;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, Font());
        RECT rt{0, 0, m_maxWidth >= 0 ? std::max(1, m_maxWidth) : 0, 0};
        if (!text.empty())
            DrawText(dc, text.c_str(), int(text.size()), &rt, TextFlags() | DT_CALCRECT);
        else
            rt = RECT{};
        RECT rtitle{};
        if (!m_title.empty())
        {
            HFONT bold = TitleFont();
            SelectObject(dc, bold);
            DrawText(dc, m_title.c_str(), int(m_title.size()), &rtitle, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
            SelectObject(dc, Font());
            DeleteObject(bold);
            if (TitleIcon())
                rtitle.right += kIcon + kPad, rtitle.bottom = std::max<LONG>(rtitle.bottom, kIcon);
        }
        SelectObject(dc, old);
        DeleteDC(dc);
        const int left = 1 + Pad() + m_margin.left;
        const int top = 1 + Pad() + m_margin.top + StemAbove();
        const int titleH = rtitle.bottom > 0 ? rtitle.bottom + kPad : 0;
        const int width = std::max(rt.right, rtitle.right);
        g.title = RECT{left, top, left + rtitle.right, top + rtitle.bottom};
        g.text = RECT{left, top + titleH, left + width, top + titleH + rt.bottom};
        g.size.cx = width + left + 1 + Pad() + m_margin.right;
        g.size.cy = titleH + rt.bottom + top + 1 + Pad() + m_margin.bottom + StemBelow();
        return g;
    }
    SIZE Measure(const std::string& text) const { return Arrange(text).size; }

    // Where the tip goes; a balloon also learns which way its stem points and where along it.
    POINT Place(const Tool& t, SIZE size, bool tracking)
    {
        POINT cursor;
        GetCursorPos(&cursor);
        MONITORINFO mi{};
        mi.cbSize = sizeof mi;
        GetMonitorInfo(MonitorFromPoint(tracking ? m_trackPos : cursor, MONITOR_DEFAULTTONEAREST), &mi);
        const RECT& work = mi.rcWork;
        if (Balloon())
            return PlaceBalloon(t, size, tracking, cursor, work);
        POINT at = cursor;
        if (tracking)
        {
            at = m_trackPos;
        }
        else if (t.flags & TTF_CENTERTIP)
        {
            const RECT r = ToolScreenRect(t);
            at = POINT{(r.left + r.right) / 2 - size.cx / 2, r.bottom + 2};
        }
        else
        {
            at.y += GetSystemMetrics(SM_CYCURSOR) * 2 / 3;
        }
        // Kept on the work area of the monitor; below the screen it goes above the cursor.
        if (at.x + size.cx > work.right)
            at.x = work.right - size.cx;
        if (at.x < work.left)
            at.x = work.left;
        if (at.y + size.cy > work.bottom)
            at.y = tracking || (t.flags & TTF_CENTERTIP) ? work.bottom - size.cy : cursor.y - size.cy - 3;
        if (at.y < work.top)
            at.y = work.top;
        return at;
    }
    RECT ToolScreenRect(const Tool& t) const
    {
        RECT r = t.rect;
        if (t.flags & TTF_IDISHWND)
            GetClientRect(ToolWindow(t), &r);
        MapWindowPoints(ToolWindow(t), nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    // The stem's point touches the spot below the tool when the balloon fits under it, else the spot
    // above it; the body moves sideways onto the work area while the point stays.
    POINT PlaceBalloon(const Tool& t, SIZE size, bool tracking, POINT cursor, const RECT& work)
    {
        POINT below{cursor.x, cursor.y + GetSystemMetrics(SM_CYCURSOR) * 2 / 3};
        POINT above{cursor.x, cursor.y - 3};
        if (tracking)
        {
            below = above = m_trackPos;
        }
        else if (t.flags & TTF_CENTERTIP)
        {
            const RECT r = ToolScreenRect(t);
            below = POINT{(r.left + r.right) / 2, r.bottom};
            above = POINT{below.x, r.top};
        }
        m_stemUp = below.y + size.cy <= work.bottom || above.y - size.cy < work.top;
        const POINT point = m_stemUp ? below : above;
        POINT at{point.x - kStemOffset, m_stemUp ? point.y : point.y - size.cy};
        at.x = std::max<LONG>(std::min<LONG>(at.x, work.right - size.cx), work.left);
        at.y = std::max<LONG>(std::min<LONG>(at.y, work.bottom - size.cy), work.top);
        m_stemX = std::clamp<int>(point.x - at.x, 0, std::max(0, int(size.cx) - 1));
        return at;
    }

    // --- balloons ------------------------------------------------------------------------------

    bool Balloon() const { return (Style() & TTS_BALLOON) != 0; }
    int Pad() const { return Balloon() ? kBalloonPad : kPad; }
    // The room the stem takes above the body (pointing up) or below it.
    int StemAbove() const { return Balloon() && m_stemUp ? kStemHeight : 0; }
    int StemBelow() const { return Balloon() && !m_stemUp ? kStemHeight : 0; }
    // The balloon's shape in window coordinates: the rounded body and the stem, one outline.
    HRGN BalloonRegion(SIZE size) const
    {
        const int bodyTop = StemAbove(), bodyBottom = size.cy - StemBelow();
        HRGN shape = CreateRoundRectRgn(0, bodyTop, size.cx, bodyBottom, kBalloonCorner, kBalloonCorner);
        const int tipY = m_stemUp ? 0 : size.cy;
        // The base reaches a pixel into the body, so that the two join without a seam.
        const int baseY = m_stemUp ? bodyTop + 1 : bodyBottom - 1;
        // The point is a whole pixel wide, so that it reaches the spot itself. The base stays on the
        // straight part of the edge, beside the point or, with no room there, before it; near a side
        // of the body the stem slants to reach the point.
        const int inset = kBalloonCorner / 2;
        int base = m_stemX;
        if (m_stemX + kStemWidth <= size.cx - inset)
            base = std::max(base, inset);
        else
            base = std::max(inset, std::min<int>(m_stemX + 1, size.cx - inset) - kStemWidth);
        const POINT stem[] = {{m_stemX, tipY}, {m_stemX + 1, tipY}, {base + kStemWidth, baseY}, {base, baseY}};
        HRGN stemRgn = CreatePolygonRgn(stem, 4, ALTERNATE);
        CombineRgn(shape, shape, stemRgn, RGN_OR);
        DeleteObject(stemRgn);
        return shape;
    }
    // A balloon takes its shape as the window region; other tips have none.
    void UpdateRegion(SIZE size)
    {
        if (Balloon())
        {
            SetWindowRgn(m_hwnd, BalloonRegion(size), FALSE);
            m_hasRegion = true;
        }
        else if (m_hasRegion)
        {
            SetWindowRgn(m_hwnd, nullptr, FALSE);
            m_hasRegion = false;
        }
    }

    void Show(const Key& key)
    {
        const std::string text = DisplayText(CurrentText(key));
        const Tool* t = Alive() ? Find(key) : nullptr;
        if (!t || text.empty())
            return;
        const bool tracking = m_tracking == key;
        m_shown = text;
        m_current = key;
        const SIZE size = Measure(text);
        const POINT at = Place(*t, size, tracking);
        SetWindowPos(m_hwnd, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
        UpdateRegion(size);
        // TTN_SHOW: a non-zero answer means the window placed the tip itself.
        NMHDR hdr{};
        NotifyWithId(TTN_SHOW, &hdr, key.first, key.second);
        if (!Alive() || m_current != key)
            return;
        ShowWindow(m_hwnd, SW_SHOWNA);
        InvalidateRect(m_hwnd, nullptr, TRUE);
        if (!tracking)
        {
            SetTimer(m_hwnd, kPopTimer, UINT(std::max(0, m_autopop)), nullptr);
            SetTimer(m_hwnd, kLeaveTimer, kLeaveCheck, nullptr);
        }
    }
    // Text, title or position changed while shown.
    void Refresh()
    {
        if (!m_current || !IsWindowVisible(m_hwnd))
            return;
        const Key key = *m_current;
        const std::string text = DisplayText(CurrentText(key));
        const Tool* t = Alive() ? Find(key) : nullptr;
        if (!t)
            return;
        if (text.empty())
        {
            Hide();
            return;
        }
        m_shown = text;
        const SIZE size = Measure(text);
        const POINT at = m_tracking == key ? Place(*t, size, true) : POINT{WindowPos().x, WindowPos().y};
        SetWindowPos(m_hwnd, nullptr, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOZORDER);
        UpdateRegion(size);
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
    POINT WindowPos() const
    {
        RECT rc{};
        GetWindowRect(m_hwnd, &rc);
        return POINT{rc.left, rc.top};
    }
    void Hide()
    {
        KillTimer(m_hwnd, kPopTimer);
        KillTimer(m_hwnd, kLeaveTimer);
        if (!m_current)
            return;
        const Key key = *m_current;
        m_current.reset();
        m_lastHide = Clock::NowMs();
        ShowWindow(m_hwnd, SW_HIDE);
        NMHDR hdr{};
        if (Find(key))
            NotifyWithId(TTN_POP, &hdr, key.first, key.second);
    }

    COLORREF Back() const { return m_back == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : m_back; }
    COLORREF Text() const { return m_text == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : m_text; }

    void Paint(HDC dc) override
    {
        const RECT client = Client();
        const Geometry g = Arrange(m_shown);
        HGDIOBJ oldFont = SelectObject(dc, Font());
        SetTextColor(dc, Text());
        SetBkMode(dc, TRANSPARENT);
        // Custom draw: the tool's window may change the DC or draw the tip itself.
        NMTTCUSTOMDRAW cd{};
        cd.nmcd.dwDrawStage = CDDS_PREPAINT;
        cd.nmcd.hdc = dc;
        cd.nmcd.rc = g.text;
        cd.uDrawFlags = TextFlags();
        const Key key = m_current.value_or(Key{nullptr, 0});
        if (key.first)
            cd.nmcd.dwItemSpec = key.second;
        HRGN balloon = Balloon() ? BalloonRegion(SIZE{client.right, client.bottom}) : nullptr;
        if (balloon)
        {
            HBRUSH back = CreateSolidBrush(Back());
            FillRgn(dc, balloon, back);
            DeleteObject(back);
        }
        else
        {
            FillSolid(dc, client, Back());
        }
        const LRESULT answer =
            key.first ? NotifyWithId(NM_CUSTOMDRAW, &cd.nmcd.hdr, key.first, key.second) : CDRF_DODEFAULT;
        if (!Alive())
        {
            if (balloon)
                DeleteObject(balloon);
            return;
        }
        if (!(answer & CDRF_SKIPDEFAULT))
        {
            HBRUSH frame = GetSysColorBrush(COLOR_WINDOWFRAME);
            if (balloon)
                FrameRgn(dc, balloon, frame, 1, 1);
            else
                FrameRect(dc, &client, frame);
            if (!m_title.empty())
            {
                RECT title = g.title;
                if (HICON icon = TitleIcon())
                {
                    DrawIconEx(dc, title.left, title.top, icon, kIcon, kIcon, 0, nullptr, DI_NORMAL);
                    title.left += kIcon + kPad;
                }
                HFONT bold = TitleFont();
                SelectObject(dc, bold);
                DrawText(dc, m_title.c_str(), int(m_title.size()), &title, DT_SINGLELINE | DT_NOPREFIX);
                SelectObject(dc, Font());
                DeleteObject(bold);
            }
            RECT text = g.text;
            DrawText(dc, m_shown.c_str(), int(m_shown.size()), &text, TextFlags());
        }
        if (answer & CDRF_NOTIFYPOSTPAINT)
        {
            cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
            NotifyWithId(NM_CUSTOMDRAW, &cd.nmcd.hdr, key.first, key.second);
        }
        if (balloon)
            DeleteObject(balloon);
        if (Alive())
            SelectObject(dc, oldFont);
    }

    std::vector<Tool> m_tools;
    bool m_active = true;
    int m_initial = 500;
    int m_autopop = 5000;
    int m_reshow = 100;
    int m_maxWidth = -1;
    RECT m_margin{};
    COLORREF m_back = CLR_DEFAULT;
    COLORREF m_text = CLR_DEFAULT;
    std::string m_title;
    UINT_PTR m_titleIcon = 0;
    std::optional<Key> m_current;  // the tool whose tip is shown
    std::optional<Key> m_pending;  // waiting for its delay
    std::optional<Key> m_silent;   // popped or clicked: quiet until the cursor leaves it
    std::optional<Key> m_tracking; // TTM_TRACKACTIVATE's tool
    POINT m_trackPos{};
    uint64_t m_lastHide = 0;
    std::string m_shown;
    bool m_stemUp = true;      // a balloon's stem points up at the tool from above the body
    int m_stemX = kStemOffset; // the stem's point, from the window's left side
    bool m_hasRegion = false;
};

} // namespace

void RegisterToolTipClass()
{
    RegisterControlClass(TOOLTIPS_CLASS, ControlProc<ToolTip>, CS_SAVEBITS | CS_DBLCLKS);
}

} // namespace plat::controls
