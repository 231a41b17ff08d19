/*
 * Drives windows, message maps and the application loop and checks which object gets a message, in
 * what order and with what result. Handlers append lines to the shared g_log; a test clears it,
 * sends or posts something and compares the whole sequence, so an extra or misplaced call fails as
 * well as a lost one. The fixture enters and leaves the window test environment around each test
 * and empties the log first. Tests that run the main loop queue their input beforehand and rely on
 * the idle handler, or on a posted close message, to destroy the main window and so end the loop.
 */
#include "platform/framework/Afx.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserSettings.h"

#include "platform/framework/core/HandleMap.h"

#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{

// Has no lock: the one worker thread that writes to it is joined before the log is read.
std::vector<std::string> g_log;

struct WndTest : ::testing::Test
{
    void SetUp() override
    {
        vextest::EnterWindowTest();
        g_log.clear();
    }
    void TearDown() override
    {
        // Wrappers made by FromHandle otherwise last until idle time, which a test without a main
        // loop does not reach, so they are dropped here while the window environment still exists.
        CWnd::DeleteTempMap();
        vextest::LeaveWindowTest();
    }
};

// The parent has a command handler for both command IDs but an update handler only for
// ID_CMD_DISABLED. The command UI test relies on the same difference.
enum : UINT
{
    ID_CMD_ENABLED = 200,
    ID_CMD_DISABLED = 201,
    ID_CHILD = 300,
};

// A control with its own reflected handlers.
class CChildCtrl : public CWnd
{
public:
    // Returned by the reflected click handler: TRUE stops the notification at the control, FALSE
    // lets it go on to the parent's map.
    BOOL m_bEatClicks = TRUE;

protected:
    BOOL OnReflectedClicked()
    {
        g_log.push_back("child: reflected click");
        return m_bEatClicks;
    }
    void OnReflectedNotify(NMHDR*, LRESULT* pResult)
    {
        g_log.push_back("child: reflected notify");
        *pResult = 5;
    }
    void DrawItem(LPDRAWITEMSTRUCT) { g_log.push_back("child: draw item"); }
    // The base handler must still run: it completes the destruction and detaches the object, and
    // the test expects m_hWnd to be null afterwards.
    void OnNcDestroy()
    {
        g_log.push_back("child: ncdestroy");
        CWnd::OnNcDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

// Notification codes are unsigned, so 0U - 2U wraps to 0xFFFFFFFE. The parent's map and the NMHDR
// sent by the test use the same expression and have to change together.
BEGIN_MESSAGE_MAP(CChildCtrl, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CChildCtrl::OnReflectedClicked)
    ON_NOTIFY_REFLECT(0U - 2U, &CChildCtrl::OnReflectedNotify)
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

UINT g_nRegistered = 0;

class CParentWnd : public CWnd
{
public:
    bool m_bPostNcDestroy = false;
    int m_nCreateSeen = 0;

protected:
    // Keeps the width from the creation parameters, so the test can see that the 300 given to
    // CreateEx reached the handler. The result of the base call is passed back because a handler
    // that returns -1 makes the creation fail.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        m_nCreateSeen = lpcs->cx;
        g_log.push_back("parent: create");
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT, int cx, int cy)
    {
        g_log.push_back("parent: size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnEnabledCmd() { g_log.push_back("parent: enabled command"); }
    void OnDisabledCmd() { g_log.push_back("parent: disabled command ran"); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnChildClicked() { g_log.push_back("parent: child clicked"); }
    void OnChildNotify(NMHDR*, LRESULT* pResult)
    {
        g_log.push_back("parent: notify");
        *pResult = 9;
    }
    // The return value travels back through SendMessage: wParam 21 gives 42, and lParam 41 gives
    // 42 in the next handler, which proves that the parameters and the result both get through.
    LRESULT OnUserMessage(WPARAM wParam, LPARAM) { return (LRESULT)wParam * 2; }
    LRESULT OnRegistered(WPARAM, LPARAM lParam) { return lParam + 1; }
    // Only notes the call and does not delete the object, so a CParentWnd can live on the stack.
    // One made with new has to be deleted by its test after the window is gone.
    void PostNcDestroy() override { m_bPostNcDestroy = true; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(ID_CMD_ENABLED, &CParentWnd::OnEnabledCmd)
    ON_COMMAND(ID_CMD_DISABLED, &CParentWnd::OnDisabledCmd)
    ON_UPDATE_COMMAND_UI(ID_CMD_DISABLED, &CParentWnd::OnUpdateDisabled)
    ON_BN_CLICKED(ID_CHILD, &CParentWnd::OnChildClicked)
    ON_NOTIFY(0U - 2U, ID_CHILD, &CParentWnd::OnChildNotify)
    ON_MESSAGE(WM_USER + 1, &CParentWnd::OnUserMessage)
    ON_REGISTERED_MESSAGE(g_nRegistered, &CParentWnd::OnRegistered)
END_MESSAGE_MAP()

TEST_F(WndTest, CreationMessagesReachTheObjectAndDestructionDetachesIt)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, nullptr));
    EXPECT_EQ(parent.m_nCreateSeen, 300);
    EXPECT_EQ(CWnd::FromHandlePermanent(parent.m_hWnd), &parent);
    EXPECT_EQ(CWnd::FromHandle(parent.m_hWnd), &parent);
    ASSERT_FALSE(g_log.empty());
    // OnCreate runs inside CreateEx, so its line is already in the log. Only the first entry is
    // compared, since creation can also produce size messages after it.
    EXPECT_EQ(g_log.front(), "parent: create");

    g_log.clear();
    parent.MoveWindow(0, 0, 120, 80);
    // WM_SIZE reports the client area, not the outer 120x80, so the expected text is built from
    // the client size read back from the window.
    RECT rcClient;
    parent.GetClientRect(&rcClient);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent: size " + std::to_string(rcClient.right) + "x" +
                                               std::to_string(rcClient.bottom)}));

    // Saved first, because the object forgets its handle when the window goes, and the map and
    // window checks below need the old value.
    const HWND hWnd = parent.m_hWnd;
    EXPECT_TRUE(parent.DestroyWindow());
    EXPECT_TRUE(parent.m_bPostNcDestroy);
    EXPECT_EQ(parent.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(WndTest, CommandsNotificationsAndReflectionFollowTheFrameworkRoute)
{
    // The map entry refers to the variable and not to its value at start-up, so the number has to
    // be stored here before the message is sent.
    g_nRegistered = ::RegisterWindowMessage("VexFrameworkTest");
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CChildCtrl child;
    // No WS_CHILD is passed, yet the window must become a child: the checks of its control ID and
    // its parent depend on that.
    ASSERT_TRUE(child.Create(nullptr, "Child", WS_VISIBLE, CRect(5, 5, 50, 30), &parent, ID_CHILD));
    EXPECT_EQ(child.GetDlgCtrlID(), (int)ID_CHILD);
    EXPECT_EQ(child.GetParent(), &parent);
    g_log.clear();

    // Menu commands run unless their update handler disables them.
    parent.SendMessage(WM_COMMAND, ID_CMD_ENABLED, 0);
    parent.SendMessage(WM_COMMAND, ID_CMD_DISABLED, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent: enabled command"}));

    // A control's notification goes to the control first; its _EX handler decides whether the
    // parent sees it too.
    g_log.clear();
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, BN_CLICKED), (LPARAM)child.m_hWnd);
    child.m_bEatClicks = FALSE;
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_CHILD, BN_CLICKED), (LPARAM)child.m_hWnd);
    // The first click is answered with TRUE and ends at the child. The second is answered with
    // FALSE, so the parent's handler runs after the child's: two child lines and one parent line.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"child: reflected click", "child: reflected click", "parent: child clicked"}));

    // ON_NOTIFY_REFLECT handles the notification; the parent's ON_NOTIFY does not see it.
    g_log.clear();
    NMHDR hdr = {child.m_hWnd, ID_CHILD, 0U - 2U};
    // The handler's *pResult becomes the result of the send: 5 is the child's answer, while 9
    // would mean that the parent had handled it.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, ID_CHILD, (LPARAM)&hdr), 5);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child: reflected notify"}));

    // Owner-draw messages come back to the control their structure names; a menu item's do not.
    g_log.clear();
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = ID_CHILD;
    draw.hwndItem = child.m_hWnd;
    parent.SendMessage(WM_DRAWITEM, ID_CHILD, (LPARAM)&draw);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child: draw item"}));
    g_log.clear();
    // Only the type changes; hwndItem still names the child. The type has to be looked at first,
    // because for a menu item this field holds a menu handle and not a window.
    draw.CtlType = ODT_MENU;
    parent.SendMessage(WM_DRAWITEM, 0, (LPARAM)&draw);
    EXPECT_EQ(g_log, (std::vector<std::string>{}));

    EXPECT_EQ(parent.SendMessage(WM_USER + 1, 21, 0), 42);
    EXPECT_EQ(parent.SendMessage(g_nRegistered, 0, 41), 42);

    // Children go before their parent.
    g_log.clear();
    // Destroying the parent's window destroys the child's too, but the child object is on the
    // stack and is merely detached. CParentWnd logs nothing on destruction, so one line is
    // expected.
    parent.DestroyWindow();
    EXPECT_EQ(g_log, (std::vector<std::string>{"child: ncdestroy"}));
    EXPECT_EQ(child.m_hWnd, nullptr);
}

// A plain window procedure, for subclassing.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 7)
    {
        g_log.push_back("plain: user+7");
        return 70;
    }
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

class CSubclasser : public CWnd
{
protected:
    LRESULT OnUser7(WPARAM, LPARAM)
    {
        g_log.push_back("object: user+7");
        // Default() hands the message being handled to the procedure the window had before and
        // returns its answer, so PlainProc's 70 comes back as 71. Without this call the plain
        // procedure would not see the message.
        return Default() + 1;
    }
    // Called from within SubclassWindow, before the test sends its message, which is why its line
    // comes first in the log.
    void PreSubclassWindow() override { g_log.push_back("object: presubclass"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSubclasser, CWnd)
    ON_MESSAGE(WM_USER + 7, &CSubclasser::OnUser7)
END_MESSAGE_MAP()

TEST_F(WndTest, SubclassingPutsTheObjectInFrontOfTheWindowsOwnProcedure)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "VexPlain";
    ASSERT_NE(::RegisterClass(&wc), 0);
    const HWND hWnd =
        ::CreateWindowEx(0, "VexPlain", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);

    // Without an object, a temporary wrapper stands in until idle time.
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    // The second lookup must return the same wrapper and not a new one. The permanent lookup
    // ignores temporaries, so it still finds nothing.
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);

    CSubclasser object;
    // The handle already has a temporary wrapper here, which must not stop a permanent object from
    // taking the window. A permanent one does: the second call further down is refused.
    ASSERT_TRUE(object.SubclassWindow(hWnd));
    EXPECT_EQ(::SendMessage(hWnd, WM_USER + 7, 0, 0), 71);
    EXPECT_EQ(g_log, (std::vector<std::string>{"object: presubclass", "object: user+7", "plain: user+7"}));
    EXPECT_FALSE(object.SubclassWindow(hWnd)) << "a window has one object";

    g_log.clear();
    // Hands back the handle and puts PlainProc in front again, so the same message now gives 70
    // and a single log line. The window lives on without an object and is destroyed by hand.
    EXPECT_EQ(object.UnsubclassWindow(), hWnd);
    EXPECT_EQ(::SendMessage(hWnd, WM_USER + 7, 0, 0), 70);
    EXPECT_EQ(g_log, (std::vector<std::string>{"plain: user+7"}));
    ::DestroyWindow(hWnd);
}

// Records the current message while it handles WM_USER + 1 and, from there, sends WM_USER + 2 to
// its peer.
class CCurrentMessageWnd : public CWnd
{
public:
    // Set on the outer window only. The inner one keeps null, which ends the chain: it records its
    // message once and sends nothing.
    CCurrentMessageWnd* m_pPeer = nullptr;
    std::vector<MSG> m_seen;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 1 || message == WM_USER + 2)
        {
            // Copied by value, because what the pointer refers to changes with the nested message
            // and a kept pointer would not show what was current at this moment.
            m_seen.push_back(*GetCurrentMessage());
            if (m_pPeer)
            {
                // SendMessage returns only after the peer has finished. The next record is
                // therefore taken after message 21/22 was handled, and must show this window's own
                // 11/12 again.
                m_pPeer->SendMessage(WM_USER + 2, 21, 22);
                m_seen.push_back(*GetCurrentMessage());
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(WndTest, TheCurrentMessageIsTheOneBeingHandledAndComesBackAfterANestedOne)
{
    CCurrentMessageWnd outer, inner;
    ASSERT_TRUE(outer.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    ASSERT_TRUE(inner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    outer.m_pPeer = &inner;
    // Taken outside any handler of these windows. When the outer send has returned, the current
    // message must be back to this and not stay at the last one handled.
    const MSG before = *CWnd::GetCurrentMessage();

    outer.SendMessage(WM_USER + 1, 11, 12);
    ASSERT_EQ(outer.m_seen.size(), 2u);
    ASSERT_EQ(inner.m_seen.size(), 1u);
    for (const MSG& msg : {outer.m_seen[0], outer.m_seen[1]})
    {
        EXPECT_EQ(msg.hwnd, outer.m_hWnd);
        EXPECT_EQ(msg.message, (UINT)WM_USER + 1);
        EXPECT_EQ(msg.wParam, 11u);
        EXPECT_EQ(msg.lParam, 12);
    }
    EXPECT_EQ(inner.m_seen[0].hwnd, inner.m_hWnd);
    EXPECT_EQ(inner.m_seen[0].message, (UINT)WM_USER + 2);
    EXPECT_EQ(inner.m_seen[0].wParam, 21u);
    EXPECT_EQ(inner.m_seen[0].lParam, 22);

    const MSG after = *CWnd::GetCurrentMessage();
    EXPECT_EQ(after.hwnd, before.hwnd);
    EXPECT_EQ(after.message, before.message);
    EXPECT_EQ(after.wParam, before.wParam);
    EXPECT_EQ(after.lParam, before.lParam);
}

TEST_F(WndTest, RegisteredWindowClassesAreNamedAfterTheirParameters)
{
    // Copied into a CString at once, as the returned name may sit in a buffer that the next call
    // reuses. Equal parameters must give an equal name, and adding CS_HREDRAW a different one.
    const CString strFirst = AfxRegisterWndClass(CS_DBLCLKS);
    EXPECT_EQ(CString(AfxRegisterWndClass(CS_DBLCLKS)), strFirst);
    EXPECT_NE(CString(AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW)), strFirst);
    EXPECT_EQ(strFirst.Left(4), "Afx:");
    WNDCLASS wc = {};
    EXPECT_TRUE(::GetClassInfo(AfxGetInstanceHandle(), strFirst, &wc));
    // Windows of such a class start with the framework's own procedure, so they need no
    // subclassing to reach their object.
    EXPECT_EQ(wc.lpfnWndProc, &AfxWndProc);
}

// An application whose idle handler and window chain record what they see.
class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp("Vex Test") {}
    std::vector<LONG> m_idleCounts;
    int m_nRounds = 0;

    BOOL OnIdle(LONG lCount) override
    {
        m_idleCounts.push_back(lCount);
        // The base class decides when a round is over: it asks for more at count 0 and is done at
        // count 1. Two rounds therefore record 0, 1, 0, 1.
        const BOOL bMore = CWinApp::OnIdle(lCount);
        // The increment runs only when bMore is FALSE, so m_nRounds counts finished rounds and not
        // idle calls. The first finished round posts a message, which starts the count again at 0;
        // the second takes the other branch.
        if (!bMore && ++m_nRounds == 1)
            m_pMainWnd->PostMessage(WM_USER + 1, 1, 0); // wakes the loop once
        else if (!bMore)
            m_pMainWnd->DestroyWindow(); // ends the run
        return bMore;
    }
    void OnThreadPing(WPARAM wParam, LPARAM) { g_log.push_back("thread ping " + std::to_string(wParam)); }
    DECLARE_MESSAGE_MAP()
};

// A message posted to the thread has no window to go to, so it is looked up in the application's
// own map.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_THREAD_MESSAGE(WM_USER + 50, &CTestApp::OnThreadPing)
END_MESSAGE_MAP()

class CMainWnd : public CParentWnd
{
public:
    int m_nIdleUpdates = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_log.push_back("main: pretranslate");
        return FALSE;
    }

protected:
    // Reached from the idle call with count 0, so the two idle rounds of the pump test make two
    // updates.
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++m_nIdleUpdates;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CParentWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

class CKeyChild : public CWnd
{
public:
    // The walk starts at the window the message is for and climbs to the main window. FALSE lets
    // it go on, so one key gives the child's line and then the main window's; TRUE here would end
    // it at the child.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN)
            g_log.push_back("child: pretranslate");
        return FALSE;
    }
};

// A scripted run's main-loop input: one entry each time the loop has handled everything queued.
class CScriptedApp : public CWinApp
{
public:
    CScriptedApp() : CWinApp("Vex Test") {}
    std::vector<std::string> m_seen;
    CWnd* m_pEdit = nullptr;
    BOOL OnIdle(LONG lCount) override
    {
        CString text;
        m_pEdit->GetWindowText(text);
        // Recorded before the base call, so an entry shows the idle count and the text left by the
        // input handled so far.
        m_seen.push_back(std::to_string(lCount) + " " + static_cast<const char*>(text));
        const BOOL bMore = CWinApp::OnIdle(lCount);
        if (!bMore)
            m_pMainWnd->DestroyWindow(); // the input has all been played
        return bMore;
    }
};

TEST_F(WndTest, TheMainLoopPlaysItsQueuedInputOneEntryPerIdlePhase)
{
    CScriptedApp app;
    CParentWnd* pMain = new CParentWnd;
    ASSERT_TRUE(
        pMain->CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    app.m_pMainWnd = pMain;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), pMain, 1));
    app.m_pEdit = &edit;
    // Keys go to the window with the focus, so the edit must have it before the loop plays the
    // script.
    edit.SetFocus();
    // Records left by an earlier test would shift the indexes checked at the end.
    plat::interaction::ClearRecords();
    plat::interaction::PushMainLoopInput("\"ab\"");
    plat::interaction::PushMainLoopInput("\"c\" Back");
    EXPECT_EQ(app.Run(), 0);
    // The first idle call sees an empty edit. Then ab is typed and the count starts again at 0;
    // the second entry types c and Back removes it, so the text is ab at 0 once more. With no
    // input left the count goes on to 1, where the base class is done and the window is destroyed.
    EXPECT_EQ(app.m_seen, (std::vector<std::string>{"0 ", "0 ab", "0 ab", "1 ab"}))
        << "each entry after the first idle call of a phase, its input handled before the next";
    const auto records = plat::interaction::Records();
    // One record for each script entry, in the order played.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, plat::interaction::Kind::ModalLoop);
    EXPECT_EQ(records[0].caption, "Main");
    EXPECT_EQ(records[1].text, "\"c\" Back");
    delete pMain;
}

TEST_F(WndTest, TheMessagePumpIdlesWhileTheQueueIsEmptyAndEndsWithTheMainWindow)
{
    CTestApp app;
    CMainWnd* pMain = new CMainWnd; // deleted below, after its window is gone
    ASSERT_TRUE(
        pMain->CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    app.m_pMainWnd = pMain;
    EXPECT_EQ(AfxGetMainWnd(), pMain);
    CKeyChild child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 10, 10), pMain, 1));

    // Everything below is queued before Run() starts, so it is handled before the first idle call,
    // and the log lines follow the order of posting.
    g_log.clear();
    ::PostMessage(child.m_hWnd, WM_KEYDOWN, 'A', 0);
    ::PostThreadMessage(::GetCurrentThreadId(), WM_USER + 50, 3, 0);
    ::PostMessage(pMain->m_hWnd, WM_KICKIDLE, 0, 0);
    EXPECT_EQ(app.Run(), 0);

    // Idle 0 and 1 after the start-up messages, again after the posted message, then the
    // destroyed main window ended the loop.
    EXPECT_EQ(app.m_idleCounts, (std::vector<LONG>{0, 1, 0, 1}));
    // The application must let go of the main window when it is destroyed, or it would keep a
    // pointer to the object deleted below.
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(pMain->m_nIdleUpdates, 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"child: pretranslate", "main: pretranslate", "thread ping 3"}));
    delete pMain;
}

TEST_F(WndTest, IdleTimeEndsTemporaryWrappersOfEveryKind)
{
    CTestApp app;
    WNDCLASS wc = {};
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = "VexIdleTemps";
    ASSERT_TRUE(::RegisterClass(&wc));
    HWND hWnd = ::CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBRUSH hBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    HIMAGELIST hList = ::ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    ASSERT_NE(CWnd::FromHandle(hWnd), nullptr);
    ASSERT_NE(CDC::FromHandle(hDC), nullptr);
    // A brush is kept in the map shared by the GDI object kinds, so it is counted under CGdiObject
    // below and not in a map of its own.
    ASSERT_NE(CBrush::FromHandle(hBrush), nullptr);
    ASSERT_NE(CImageList::FromHandle(hList), nullptr);
    using DcMap = plat::HandleMap<HDC, CDC>;
    using GdiMap = plat::HandleMap<HGDIOBJ, CGdiObject>;
    using ListMap = plat::HandleMap<HIMAGELIST, CImageList>;
    EXPECT_EQ(DcMap::TemporaryCount(), 1u);
    EXPECT_EQ(GdiMap::TemporaryCount(), 1u);
    EXPECT_EQ(ListMap::TemporaryCount(), 1u);

    // The qualified call skips CTestApp's override, which would use m_pMainWnd at the end of a
    // round; that pointer is null here because this test makes no main window.
    app.CWinApp::OnIdle(0);
    EXPECT_EQ(GdiMap::TemporaryCount(), 1u) << "the first idle call only updates the command UI";
    app.CWinApp::OnIdle(1);
    EXPECT_EQ(DcMap::TemporaryCount(), 0u);
    EXPECT_EQ(GdiMap::TemporaryCount(), 0u);
    EXPECT_EQ(ListMap::TemporaryCount(), 0u);
    // Temporaries own nothing: the objects themselves are still there.
    EXPECT_EQ(::GetObjectType(hBrush), DWORD(OBJ_BRUSH));
    int cx = 0, cy = 0;
    EXPECT_TRUE(::ImageList_GetIconSize(hList, &cx, &cy));

    ::ImageList_Destroy(hList);
    ::DeleteObject(hBrush);
    ::DeleteDC(hDC);
    ::DestroyWindow(hWnd);
}

// A raw window's procedure that reaches the framework while the window is destroyed: it wraps the
// window in a temporary object and notes whether it got one.
LRESULT CALLBACK WrapOnDestroyProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_DESTROY)
        g_log.push_back(CWnd::FromHandle(hWnd) ? "wrapped" : "not wrapped");
    return ::DefWindowProc(hWnd, msg, wParam, lParam);
}

// A thread that made a raw window before it first used the framework: when the thread ends its
// windows go before the framework's state of the thread, whatever the order in which that state
// was made, so their procedures still find it.
TEST_F(WndTest, AWorkerThreadsWindowsGoBeforeItsFrameworkState)
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = WrapOnDestroyProc;
    wc.lpszClassName = "VexRawFirst";
    ASSERT_TRUE(::RegisterClass(&wc));
    std::thread worker(
        [&]
        {
            plat::RegisterCurrentThread();
            HWND hWnd =
                ::CreateWindowEx(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            // The framework's maps of this thread, made after the window, hold a temporary now.
            HDC hDC = ::CreateCompatibleDC(nullptr);
            CDC::FromHandle(hDC);
            CWnd::FromHandle(hWnd);
            // Drops the wrapper made just above, so the procedure has to have a new one made
            // during destruction and cannot merely find an old one. The window is not destroyed
            // here: that happens as the thread ends.
            CWnd::DeleteTempMap();
            ::DeleteDC(hDC);
        });
    // Returns only after the thread's own clean-up, which is when the log line is written.
    worker.join();
    EXPECT_EQ(g_log, std::vector<std::string>{"wrapped"});
    ::UnregisterClass(wc.lpszClassName, nullptr);
}

// Records the system-change messages its object is given.
class CChangeWnd : public CWnd
{
public:
    std::string m_name;

protected:
    void OnSysColorChange()
    {
        g_log.push_back(m_name + ": colours");
        // The system tells only the top-level window; its base handler passes the change down.
        // Without this call the descendants would hear nothing. Logging first puts a parent's line
        // before its children's.
        CWnd::OnSysColorChange();
    }
    void OnSettingChange(UINT, LPCTSTR)
    {
        g_log.push_back(m_name + ": settings");
        CWnd::OnSettingChange(0, nullptr);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChangeWnd, CWnd)
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SETTINGCHANGE()
END_MESSAGE_MAP()

TEST_F(WndTest, SystemChangesReachTheTopLevelWindowAndItsObjectsPassThemToEveryDescendant)
{
    CChangeWnd top, child, grandChild;
    top.m_name = "top";
    child.m_name = "child";
    grandChild.m_name = "grandchild";
    ASSERT_TRUE(top.CreateEx(0, nullptr, "Top", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 50, 50), &top, 1));
    ASSERT_TRUE(grandChild.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &child, 2));

    // Starts from the current settings and changes one field at a time, so each call to
    // ChangeSystemSettings causes one kind of message: first a colour change, then a settings
    // change.
    plat::SystemSettings settings = plat::GetSystemSettings();
    settings.colors[COLOR_BTNFACE] = RGB(1, 2, 3);
    g_log.clear();
    plat::ChangeSystemSettings(settings);
    EXPECT_EQ(g_log, (std::vector<std::string>{"top: colours", "child: colours", "grandchild: colours"}));

    // Flipped and not set to a fixed value, so it differs from the current one whatever that is.
    settings.menuAnimation = !settings.menuAnimation;
    g_log.clear();
    plat::ChangeSystemSettings(settings);
    EXPECT_EQ(g_log, (std::vector<std::string>{"top: settings", "child: settings", "grandchild: settings"}));
    top.DestroyWindow();
}

TEST_F(WndTest, MessageBoxesCarryTheApplicationsNameAndTakeQueuedAnswers)
{
    // Not used directly, but it must exist: the message box takes its caption from the current
    // application's name.
    CTestApp app;
    plat::interaction::ClearRecords();
    // Queued before the box is opened, so AfxMessageBox returns it without waiting for a user.
    plat::interaction::PushMessageBoxAnswer(IDNO);
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNO), IDNO);
    const auto records = plat::interaction::Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].caption, "Vex Test");
    EXPECT_EQ(records[0].text, "Save changes?");
    // The caller passes only MB_YESNO; the question icon is added by the framework to suit the
    // buttons.
    EXPECT_EQ(records[0].flags, (UINT)(MB_YESNO | MB_ICONQUESTION));
}

TEST_F(WndTest, ProfileValuesLiveUnderTheRegistryKeyAndApplicationName)
{
    // The process ID keeps test processes running at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("vex_profile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Must come before the first profile call, so that the values are stored in this folder.
    plat::SetRegistryFolder(folder.string());
    CTestApp app;
    EXPECT_FALSE(app.WriteProfileInt("Settings", "Size", 3)) << "no registry key yet";
    // The refused write must leave nothing behind: the default 7 comes back, not 3.
    EXPECT_EQ(app.GetProfileInt("Settings", "Size", 7), 7u);

    app.SetRegistryKey("Vexbane");
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Size", 12));
    EXPECT_TRUE(app.WriteProfileString("Recent", "File1", "maps\\level1.lvl"));
    EXPECT_EQ(app.GetProfileInt("Settings", "Size", 0), 12u);
    EXPECT_EQ(app.GetProfileString("Recent", "File1"), "maps\\level1.lvl");
    EXPECT_EQ(app.GetProfileString("Recent", "File2", "none"), "none");

    HKEY hKey = nullptr;
    // Reads the key by its full path, past the profile methods, to pin where values live: registry
    // key, then application name, then section.
    ASSERT_EQ(::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Vexbane\\Vex Test\\Settings", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    ::RegCloseKey(hKey);

    // A null value deletes the one entry. Further down, a null entry name deletes the whole
    // section, so the 12 stored under Size is gone as well.
    EXPECT_TRUE(app.WriteProfileString("Recent", "File1", nullptr));
    EXPECT_EQ(app.GetProfileString("Recent", "File1", "gone"), "gone");
    EXPECT_TRUE(app.WriteProfileString("Settings", nullptr, nullptr));
    // The method returns an unsigned value, so a default of -1 comes back as the largest UINT and
    // the expected value needs the cast.
    EXPECT_EQ(app.GetProfileInt("Settings", "Size", -1), (UINT)-1);
    std::filesystem::remove_all(folder);
}

} // namespace

namespace
{

class CUpdater : public CCmdTarget
{
protected:
    // Sets the text without calling Enable, which leaves the choice between enabled and disabled
    // to DoUpdate.
    void OnUpdateLabel(CCmdUI* pCmdUI) { pCmdUI->SetText("Ready"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpdater, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_CMD_ENABLED, &CUpdater::OnUpdateLabel)
END_MESSAGE_MAP()

TEST_F(WndTest, CommandUiOfAWindowChangesTheWindow)
{
    CParentWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    CWnd label;
    ASSERT_TRUE(label.Create(nullptr, "Busy", WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    CUpdater updater;

    CCmdUI ui;
    // Makes the label itself the thing that SetText and Enable act on, in place of a menu item.
    ui.m_pOther = &label;
    ui.m_nID = ID_CMD_ENABLED;
    // TRUE asks for disabling when the target has no command handler for the ID. CUpdater has an
    // update handler only, so the label gets its new text and is disabled in the same call.
    ui.DoUpdate(&updater, TRUE);
    CString strText;
    label.GetWindowText(strText);
    EXPECT_EQ(strText, "Ready");
    EXPECT_FALSE(label.IsWindowEnabled()) << "text set, but no handler for the command itself";

    // The parent does handle this command, so here it is its update handler that asks for the
    // disabled state.
    ui.m_nID = ID_CMD_DISABLED;
    ui.DoUpdate(&parent, TRUE);
    EXPECT_FALSE(label.IsWindowEnabled());
    ui.m_nID = ID_CHILD;
    // Enabled by hand first, so that a label still enabled after the call shows that DoUpdate left
    // it alone.
    label.EnableWindow(TRUE);
    ui.DoUpdate(&parent, FALSE);
    EXPECT_TRUE(label.IsWindowEnabled()) << "left alone without disable-if-no-handler";
    parent.DestroyWindow();
}

} // namespace

namespace
{

// InitInstance's outcome, and whether it leaves a main window that closes itself.
struct StartCase
{
    const char* name;
    BOOL bInitResult;
    int nExitCode;
    bool bMainWindow;
};

class CStartApp : public CWinApp
{
public:
    explicit CStartApp(const StartCase& c) : CWinApp("Start"), m_case(c) {}
    BOOL InitInstance() override
    {
        // This is the value AfxWinMain must return, whether or not the loop runs; the 99 returned
        // by ExitInstance differs from each row's code, so a mix-up would show.
        m_nExitCode = m_case.nExitCode;
        // Registered before the outcome is decided, so it is in place for each row. It captures
        // nothing and writes to a global, so it does not depend on how long the application object
        // lives.
        plat::AtFrameworkExit([] { g_log.push_back("exit handler"); });
        if (m_case.bMainWindow)
        {
            m_pMainWnd = &m_main;
            m_main.CreateEx(0, nullptr, "Main", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr);
            // Posted and not sent, so the window is still there when InitInstance returns. With
            // TRUE the loop picks the message up and ends with the window. With FALSE the loop
            // does not run, and AfxWinMain has to destroy the window itself, which the test checks
            // through the null handle.
            m_main.PostMessage(WM_CLOSE);
        }
        return m_case.bInitResult;
    }
    int ExitInstance() override
    {
        g_log.push_back("exit instance");
        return 99; // not the program's exit status
    }
    StartCase m_case;
    CWnd m_main;
};

TEST_F(WndTest, WinMainReturnsTheApplicationsExplicitExitCode)
{
    const StartCase cases[] = {
        {"init declines", FALSE, 0, false},
        {"start-up failed", FALSE, 3, false},
        {"ran until the main window closed", TRUE, 0, true},
        {"init declines after making a window", FALSE, 0, true},
    };
    for (const StartCase& c : cases)
    {
        g_log.clear();
        // AfxWinMain is not told which application to run and uses the one that exists, so each
        // row builds its own before the call.
        CStartApp app(c);
        // The argument list holds pointers to non-const characters, so the name is a local array
        // and not a literal; a null pointer ends the list, as it does for main.
        char arg0[] = "vexedit";
        char* argv[] = {arg0, nullptr};
        EXPECT_EQ(AfxWinMain(1, argv), c.nExitCode) << c.name;
        EXPECT_EQ(g_log, (std::vector<std::string>{"exit instance", "exit handler"})) << c.name;
        EXPECT_EQ(app.m_main.m_hWnd, nullptr) << c.name;
        EXPECT_STREQ(app.m_pszAppName, "Start") << c.name;
    }
}

} // namespace

namespace
{

TEST_F(WndTest, AnUnnamedApplicationIsNamedAfterTheProgramFile)
{
    CWinApp app;
    // Set after the application is constructed, and the names are read only afterwards. The folder
    // and the extension are dropped, so /opt/vex/bin/VexEdit.exe gives VexEdit.
    plat::SetProgramPath("/opt/vex/bin/VexEdit.exe");
    EXPECT_STREQ(AfxGetAppName(), "VexEdit");
    EXPECT_STREQ(app.m_pszExeName, "VexEdit");
}

} // namespace
