#include "app/server/EditLog.h"

#include "platform/win/EditApi.h"
#include "platform/controls/standard/ScrollBarApi.h"
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"

#include <cmath>
#include <vector>

namespace
{

// Holds a critical section for a scope.
class Locked
{
public:
    explicit Locked(CRITICAL_SECTION* cs) : m_cs(cs) { EnterCriticalSection(m_cs); }
    ~Locked() { LeaveCriticalSection(m_cs); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    CRITICAL_SECTION* m_cs;
};

} // namespace

CEditLog::CEditLog(HWND hWndEdit, UINT nInterval) : m_nInterval(nInterval)
{
    InitializeCriticalSection(&m_cs);
    if (hWndEdit)
        Attach(hWndEdit);
}

CEditLog::~CEditLog()
{
    Detach();
    DeleteCriticalSection(&m_cs);
}

BOOL CEditLog::Attach(HWND hWndEdit)
{
    if (m_hWnd)
        Detach();
    if (!SubclassWindow(hWndEdit, TRUE))
        return FALSE;
    // A log has no size limit.
    SendMessage(hWndEdit, EM_LIMITTEXT, 0, 0);
    Locked lock(&m_cs);
    m_hWndPost = hWndEdit;
    return TRUE;
}

void CEditLog::Detach()
{
    if (m_hWnd && m_nTimerID)
        KillTimer(m_hWnd, m_nTimerID);
    m_nTimerID = 0;
    SendUnsubclass();
    Locked lock(&m_cs);
    m_hWndPost = nullptr;
    m_bPosted = FALSE;
}

void CEditLog::AddText(const wchar_t* text)
{
    if (!text)
        return;
    Locked lock(&m_cs);
    const size_t length = std::char_traits<wchar_t>::length(text);
    m_strPending.reserve(m_strPending.size() + 2 * length);
    for (const wchar_t* p = text; *p; ++p)
    {
        if (*p == L'\n' && m_chLast != L'\r')
            m_strPending += L'\r';
        m_strPending += *p;
        m_chLast = *p;
    }
    if (!m_bPosted && m_hWndPost)
        m_bPosted = PostMessage(m_hWndPost, kFlushMessage, 0, 0);
}

void CEditLog::AddText(const char* text)
{
    if (!text)
        return;
    // Short texts are converted on the stack.
    wchar_t local[1024];
    std::vector<wchar_t> heap;
    wchar_t* wide = local;
    int size = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
    if (size <= 0)
        return;
    if (size > int(std::size(local)))
    {
        heap.resize(size_t(size));
        wide = heap.data();
    }
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, wide, size) <= 0)
        return;
    AddText(static_cast<const wchar_t*>(wide));
}

void CEditLog::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != m_nTimerID || !m_nTimerID)
        return;
    if (FlushPending(TRUE))
    {
        KillTimer(m_hWnd, m_nTimerID);
        m_nTimerID = 0;
    }
}

BOOL CEditLog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    *pResult = 0;
    switch (message)
    {
    case WM_DESTROY:
    {
        // The control still needs its own WM_DESTROY after the log has left it.
        const WNDPROC next = m_pfnSuper;
        const HWND hWnd = m_hWnd;
        Detach();
        *pResult = CallWindowProc(next, hWnd, message, wParam, lParam);
        return TRUE;
    }
    case WM_PAINT:
    case WM_ERASEBKGND:
        return m_bSuspended;
    case WM_TIMER:
        if (!m_nTimerID || wParam != m_nTimerID)
            return FALSE; // the control's own timers
        OnTimer(wParam);
        return TRUE;
    case kFlushMessage:
        if (!FlushPending(FALSE) && !m_nTimerID)
            m_nTimerID = SetTimer(m_hWnd, kFlushTimer, m_nInterval, nullptr);
        return TRUE;
    default:
        return CSubclassWnd::WindowProc(message, wParam, lParam, pResult);
    }
}

void CEditLog::Insert(HWND hWnd, const std::wstring& text) const
{
    if (g_bEditLogNT)
    {
        SendMessageW(hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
        return;
    }
    const int size = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return;
    std::vector<char> bytes(static_cast<size_t>(size));
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    SendMessage(hWnd, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(bytes.data()));
}

int CEditLog::LineHeight(HWND hWnd)
{
    // An edit control's lines are as high as its font.
    const HDC hDC = GetDC(hWnd);
    const HGDIOBJ hOld = SelectObject(hDC, reinterpret_cast<HGDIOBJ>(SendMessage(hWnd, WM_GETFONT, 0, 0)));
    TEXTMETRIC tm = {};
    const BOOL bMeasured = GetTextMetrics(hDC, &tm);
    SelectObject(hDC, hOld);
    ReleaseDC(hWnd, hDC);
    return bMeasured ? int(tm.tmHeight) : 0;
}

BOOL CEditLog::CaretAtSelectionStart(HWND hWnd, DWORD nStart, DWORD nEnd) const
{
    // Only the control with the focus has the caret. Positions are compared as points, since the
    // character index EM_CHARFROMPOS gives is cut to 16 bits.
    POINT caret;
    if (GetFocus() != hWnd || !GetCaretPos(&caret))
        return FALSE;
    // EM_POSFROMCHAR's point has 16 bits a coordinate too: ends thousands of lines apart can come out
    // alike. A position's line tells roughly how far below the first visible line it lies; the full
    // height is the 16-bit one moved by the multiple of 65536 pixels that comes nearest to that.
    const int nFirst = int(SendMessage(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
    const int nLineHeight = LineHeight(hWnd);
    auto at = [&](DWORD pos)
    {
        const LRESULT point = SendMessage(hWnd, EM_POSFROMCHAR, pos, 0);
        if (point == -1 || SHORT(LOWORD(point)) != SHORT(caret.x))
            return false;
        const long long y16 = SHORT(HIWORD(point));
        const long long lines = (long long)SendMessage(hWnd, EM_LINEFROMCHAR, pos, 0) - nFirst;
        const long long wraps = std::llround(double(lines * nLineHeight - y16) / 65536.0);
        return y16 + wraps * 65536 == caret.y;
    };
    return at(nStart) && !at(nEnd);
}

BOOL CEditLog::FlushPending(BOOL bForce)
{
    const HWND hWnd = m_hWnd;
    if (!hWnd)
        return FALSE;
    std::wstring text;
    {
        Locked lock(&m_cs);
        text = m_strPending;
        m_bPosted = FALSE;
    }
    const size_t n = text.size();
    if (n == 0)
        return TRUE;

    DWORD nStart = 0, nEnd = 0;
    SendMessage(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart), reinterpret_cast<LPARAM>(&nEnd));
    const DWORD nLength = DWORD(SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0));
    bool keepView = nStart != nEnd || nEnd != nLength;
    if (!keepView)
    {
        SCROLLINFO si = {};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
        if (GetScrollInfo(hWnd, SB_VERT, &si))
            keepView = si.nPos < si.nMax - int(si.nPage) + 1;
    }

    if (!keepView)
    {
        SendMessage(hWnd, EM_SETSEL, nLength, nLength);
        Insert(hWnd, text);
    }
    else
    {
        if (!bForce)
            return FALSE;
        m_bSuspended = TRUE;
        const int nFirst = int(SendMessage(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
        const BOOL bCaretAtStart = nStart != nEnd && CaretAtSelectionStart(hWnd, nStart, nEnd);
        // A caret at the end without a selection stays at the end: left behind the new text, it
        // would keep the log from following the end once the reader comes back down.
        const bool bCaretAtEnd = nStart == nEnd && nEnd == nLength;
        SendMessage(hWnd, EM_SETSEL, nLength, nLength);
        Insert(hWnd, text);
        if (bCaretAtStart)
            SendMessage(hWnd, EM_SETSEL, nEnd, nStart);
        else if (bCaretAtEnd)
        {
            const LRESULT nNewLength = SendMessage(hWnd, WM_GETTEXTLENGTH, 0, 0);
            SendMessage(hWnd, EM_SETSEL, nNewLength, nNewLength);
        }
        else
            SendMessage(hWnd, EM_SETSEL, nStart, nEnd);
        const int nNow = int(SendMessage(hWnd, EM_GETFIRSTVISIBLELINE, 0, 0));
        SendMessage(hWnd, EM_LINESCROLL, 0, nFirst - nNow);
        m_bSuspended = FALSE;
        // What was held back while suspended is drawn now.
        InvalidateRect(hWnd, nullptr, FALSE);
    }

    Locked lock(&m_cs);
    m_strPending.erase(0, n);
    return TRUE;
}
