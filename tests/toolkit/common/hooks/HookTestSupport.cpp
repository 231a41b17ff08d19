/*
 * Gives the hook tests one shared journal to check. Recorder windows write messages from their
 * window procedure, recording receivers write from OnHookMessage, and fake bars write named events
 * with message 0, so a single ordered list shows who was reached first. The journal, window names,
 * fixed answers and destroyed names are function-local statics that outlive a test.
 * HookTest::SetUp therefore empties the journal, the destroyed names and the answers, and it must
 * run before a derived fixture creates windows or sends input.
 */
#include "tests/toolkit/common/hooks/HookTestSupport.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <map>
#include <stdexcept>

namespace tktest
{

namespace
{

std::map<UINT, LRESULT>& RecorderAnswers()
{
    static std::map<UINT, LRESULT> answers;
    return answers;
}

std::map<HWND, std::string>& RecorderNames()
{
    static std::map<HWND, std::string> names;
    return names;
}

LRESULT CALLBACK RecorderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // CreateWindowEx sends messages before RecorderWindow has stored the name, so these creation
    // messages are journaled under "?".
    const auto itName = RecorderNames().find(hWnd);
    Journal().push_back({itName == RecorderNames().end() ? "?" : itName->second, message, wParam, lParam});
    const auto itAnswer = RecorderAnswers().find(message);
    // A fixed answer replaces DefWindowProc entirely, so the default action of that message does
    // not happen either.
    if (itAnswer != RecorderAnswers().end())
        return itAnswer->second;
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

const char* RecorderClass(bool bIme)
{
    const char* const pszClass = bIme ? "TkHookRecorderIme" : "TkHookRecorder";
    WNDCLASSA wc = {};
    // The class outlives the windows made from it, so it is looked up first and registered just
    // once.
    if (!::GetClassInfo(NULL, pszClass, &wc))
    {
        wc.style = bIme ? CS_IME : 0;
        wc.lpfnWndProc = &RecorderProc;
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.lpszClassName = pszClass;
        ::RegisterClass(&wc);
    }
    return pszClass;
}

} // namespace

std::vector<Seen>& Journal()
{
    static std::vector<Seen> journal;
    return journal;
}

std::vector<std::string> WhoSaw(UINT message)
{
    std::vector<std::string> names;
    for (const Seen& seen : Journal())
    {
        if (seen.message == message)
            names.push_back(seen.who);
    }
    return names;
}

std::vector<std::string> BarEvents()
{
    // Bar entries set nothing but the name, so their message stays at its default 0. An entry for
    // a real message 0 (WM_NULL) would be listed here too.
    return WhoSaw(0);
}

HWND RecorderWindow(const std::string& name, DWORD style, const CRect& rect, HWND hWndParent, DWORD dwExStyle,
                    bool bIme)
{
    const HWND hWnd = ::CreateWindowEx(dwExStyle, RecorderClass(bIme), name.c_str(), style, rect.left, rect.top,
                                       rect.Width(), rect.Height(), hWndParent, NULL, NULL, nullptr);
    // Assignment, not insert: if the system reuses a handle, the new window's name replaces the
    // old one.
    RecorderNames()[hWnd] = name;
    return hWnd;
}

void SetRecorderAnswer(UINT message, LRESULT lResult)
{
    RecorderAnswers()[message] = lResult;
}

// --- receivers -----------------------------------------------------------------------------------

CRecordingHook::CRecordingHook(std::string name, int nAnswer, LRESULT lResult)
    : m_name(std::move(name)), m_nAnswer(nAnswer), m_lResult(lResult)
{
}

CRecordingHook::~CRecordingHook()
{
    // The name goes to a static list because the object itself can no longer be asked.
    Destroyed().push_back(m_name);
}

std::vector<std::string>& CRecordingHook::Destroyed()
{
    static std::vector<std::string> names;
    return names;
}

int CRecordingHook::OnHookMessage(HWND, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult)
{
    Journal().push_back({m_name, nMessage, wParam, lParam});
    m_currentMessages.push_back(*CWnd::GetCurrentMessage());
    // Both answers are copied to locals before the callback runs, since it may delete this object
    // or change its members.
    const int nAnswer = m_nAnswer;
    const LRESULT lAnswerResult = m_lResult;
    if (m_fnOnMessage)
    {
        // May delete this receiver: nothing of it is read afterwards.
        const auto fnOnMessage = m_fnOnMessage;
        fnOnMessage(CWnd::GetCurrentMessage()->hwnd, nMessage);
    }
    // The caller's lResult is written for answer 1 alone; other answers leave it as it came.
    if (nAnswer == 1)
        lResult = lAnswerResult;
    return nAnswer;
}

// --- bars ----------------------------------------------------------------------------------------

CFakeBar::CFakeBar(std::string name, const CRect& rect, bool bLeaves) : m_name(std::move(name)), m_bLeaves(bLeaves)
{
    // Shown without activation, as popups are: the focus stays where it was.
    m_hWnd = RecorderWindow(m_name, WS_POPUP, rect);
    ::ShowWindow(m_hWnd, SW_SHOWNA);
}

CFakeBar::~CFakeBar()
{
    if (::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

int CFakeBar::IsPointInside(CPoint point)
{
    // Any value but 1 is returned as it is. For 1 the window rectangle decides, and PtInRect
    // leaves out the right and bottom edges: a bar from 20 to 140 holds x = 139 but not 140.
    if (m_nInside != 1)
        return m_nInside;
    CRect rc;
    ::GetWindowRect(m_hWnd, &rc);
    return rc.PtInRect(point) ? 1 : 0;
}

void CFakeBar::OnTrackLost()
{
    Journal().push_back({m_name + ":tracklost"});
    if (m_fnOnTrackLost)
        m_fnOnTrackLost();
    // Leaves after the callback, so the callback still finds this bar in the track array.
    if (m_bLeaves)
        XTPMouseManager()->RemoveTrack(this);
}

void CFakeBar::ClearSelection()
{
    Journal().push_back({m_name + ":clear"});
}

void CFakeBar::OnTrackMouseMove(CPoint point)
{
    Journal().push_back({m_name + ":move " + std::to_string(point.x) + "," + std::to_string(point.y)});
}

// --- fixture -------------------------------------------------------------------------------------

void HookTest::SetUp()
{
    ToolkitTest::SetUp();
    plat::Clock::UseVirtual(100000);
    plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
    Journal().clear();
    CRecordingHook::Destroyed().clear();
    RecorderAnswers().clear();
    plat::input::MoveMouse(10000, 10000); // kept on the screen: its bottom right corner
    // Delivers the parking move now, so it does not turn up in a test's first pump.
    plat::PumpMessages();
}

void HookTest::TearDown()
{
    // The throwing deadlock handler stays in place until the base class has finished its own
    // teardown.
    ToolkitTest::TearDown();
    plat::SetDeadlockHandler(nullptr);
}

} // namespace tktest
