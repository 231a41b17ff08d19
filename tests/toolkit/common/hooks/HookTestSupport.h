// Shared by the tests of the hook, keyboard, mouse and shadow managers: recorder windows, receivers
// and tracked bars that write what they see into one journal, and a fixture on the virtual clock.
#pragma once

#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/hooks/XTPHookManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

#include <functional>
#include <string>
#include <vector>

namespace tktest
{

// One thing seen: who saw it (a window's, receiver's or bar's name), and the message.
struct Seen
{
    std::string who;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

std::vector<Seen>& Journal();
// Who saw the message, in order.
std::vector<std::string> WhoSaw(UINT message);

// A window of a class whose procedure writes each message into the journal under the window's name
// and answers through DefWindowProc, or with Answer(message) where a test set one. The class
// "TkHookRecorder" is plain; "TkHookRecorderIme" has CS_IME.
HWND RecorderWindow(const std::string& name, DWORD style, const CRect& rect, HWND hWndParent = NULL,
                    DWORD dwExStyle = 0, bool bIme = false);
// A fixed answer of every recorder window for a message (instead of DefWindowProc).
void SetRecorderAnswer(UINT message, LRESULT lResult);

// A receiver that writes each message into the journal under its name and answers m_nAnswer (with
// m_lResult as its result); m_fnOnMessage, when set, runs first (to drop receivers and the like).
class CRecordingHook : public CXTPHookManagerHookAble
{
public:
    explicit CRecordingHook(std::string name, int nAnswer = 0, LRESULT lResult = 0);
    ~CRecordingHook() override;
    int OnHookMessage(HWND hWnd, UINT nMessage, WPARAM& wParam, LPARAM& lParam, LRESULT& lResult) override;

    std::string m_name;
    int m_nAnswer;
    LRESULT m_lResult;
    std::function<void(HWND hWnd, UINT nMessage)> m_fnOnMessage;
    // The framework's current message as each message was offered.
    std::vector<MSG> m_currentMessages;

    // Names of receivers destroyed, in order.
    static std::vector<std::string>& Destroyed();
};

// A tracked bar over a recorder window: it answers IsPointInside with m_nInside (or by its window
// rectangle when m_nInside is 1 and the point is outside it: 0), writes "name:tracklost",
// "name:clear" and "name:move x,y" into the journal and, when m_bLeaves, leaves tracking from
// OnTrackLost as a command bar does.
class CFakeBar : public CXTPTrackableBar
{
public:
    CFakeBar(std::string name, const CRect& rect, bool bLeaves = true);
    ~CFakeBar() override;

    HWND GetTrackHwnd() const override { return m_hWnd; }
    int IsPointInside(CPoint point) override;
    void OnTrackLost() override;
    void ClearSelection() override;
    void OnTrackMouseMove(CPoint point) override;

    std::string m_name;
    HWND m_hWnd = NULL;
    bool m_bLeaves;
    // 1: inside its window rectangle; -2: never; 0: let the window under the point decide.
    int m_nInside = 1;
    // Runs at the start of OnTrackLost.
    std::function<void()> m_fnOnTrackLost;
};

// Names of what the journal recorded, "who:what" for the bars' entries (message 0).
std::vector<std::string> BarEvents();

// Hook-manager, keyboard, mouse and shadow tests: the virtual clock, a deadlock that throws, an
// empty journal; the cursor parked at the screen's bottom right corner.
class HookTest : public ToolkitTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace tktest
