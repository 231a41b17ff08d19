/*
 * Rebuilds the window's text on each timer message: first the profiler's report, then, if the
 * engine has a network object, a line with a number and a bar for bytes sent and for bytes
 * received.
 */
#include "app/server/ProfilerDlg.h"

#include "engine/Engine.h"
#include "resources/resource.h"

#include <string>

BEGIN_MESSAGE_MAP(CProfilerDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CProfilerDlg::CProfilerDlg() : CDialog(IDD_PROFILER, nullptr) {}

void CProfilerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PROFILER_TEXT, m_strText);
}

// Divides the text control's client width by the width of an "O" in its own font, which must be
// selected first because a fresh DC measures with the default one. A missing control or zero width
// gives 0, hence no bar.
size_t CProfilerDlg::BarCapacity()
{
    CWnd* pText = GetDlgItem(IDC_PROFILER_TEXT);
    if (!pText)
        return 0;
    CRect rc;
    pText->GetClientRect(&rc);
    const HWND hWnd = pText->GetSafeHwnd();
    const HDC hDC = ::GetDC(hWnd);
    const HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessage(hWnd, WM_GETFONT, 0, 0)));
    SIZE letter = {};
    ::GetTextExtentPoint32(hDC, "O", 1, &letter);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hWnd, hDC);
    const int nLetter = letter.cx;
    return nLetter > 0 && rc.Width() > 0 ? size_t(rc.Width() / nLetter) : 0;
}

void CProfilerDlg::OnTimer(UINT_PTR nIDEvent)
{
    m_strText = SimpleProfiler::GetTextInfo().c_str();
    if (GEngine && GEngine->m_pNetwork)
    {
        // The counters are unsigned; a bar longer than the window shows nothing more.
        const size_t nCap = BarCapacity();
        auto line = [&](const char* format, DWORD bytes)
        {
            // One letter stands for 1000 full bytes: 5300 bytes give "OOOOO", and 999 give none.
            const std::string bar(std::min<size_t>(bytes / 1000, nCap), 'O');
            CString text;
            text.Format(format, unsigned(bytes), bar.c_str());
            m_strText += text;
        };
        line("Bytes sent: %u %s\n", GEngine->m_pNetwork->m_BytesSent);
        line("Bytes received: %u %s\n", GEngine->m_pNetwork->m_BytesReceived);
    }
    UpdateData(FALSE);
    CDialog::OnTimer(nIDEvent);
}
