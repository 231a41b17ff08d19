// Window subclassing by object: several subclassers on one window, leaving in any order, the end of
// a subclassed window, and the reflector that hands child notifications back to their controls.
#include "app/server/MessageReflector.h"
#include "app/server/SubclassWnd.h"
#include "platform/controls/common/CommCtrl.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// 0x401, below the 0x2000 range of reflected messages, so Probe names it in a test of its own to
// get it logged.
constexpr UINT kProbeMessage = WM_USER + 1;

// One log shared by the window procedure and the probes, so the order of its entries is the order
// in which they were called.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

// The window's own procedure: it answers the probe message with 7.
LRESULT CALLBACK PlainProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kProbeMessage)
    {
        Log().push_back("window");
        return 7;
    }
    if (message == WM_COMMAND || message == WM_NOTIFY || message == WM_CTLCOLORSTATIC || message == WM_PARENTNOTIFY)
        Log().push_back("parent " + std::to_string(message));
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// Registers the window class on the first call only; later windows reuse it. A parent turns the
// result into a visible child, and without one it is a top-level window.
HWND MakeWindow(HWND parent = nullptr, int id = 0)
{
    static bool registered = false;
    if (!registered)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "SubclassProbe";
        RegisterClass(&wc);
        registered = true;
    }
    const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
    // For a child window the menu argument carries the control id, which is how 77 reaches the
    // reflector test. A top-level window gets 0 here, meaning no menu. The cast through UINT_PTR
    // widens the int to pointer size first.
    return CreateWindowEx(0, "SubclassProbe", "", style, 0, 0, 100, 100, parent,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

// Logs what reaches it; handles one message when asked.
class Probe : public CSubclassWnd
{
public:
    explicit Probe(std::string name) : m_name(std::move(name)) {}
    // The one message this probe answers itself. The default 0 equals WM_NULL, which no test here
    // sends, so a fresh probe passes everything on.
    UINT m_handle = 0;
    LRESULT m_answer = 42;

protected:
    // Returning TRUE ends the message here with *pResult as its answer; otherwise the base class
    // decides. Logging comes first, so a handled message still leaves its entry.
    BOOL WindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Reflected messages arrive as the original number plus 0x2000: WM_COMMAND, 0x111, comes
        // back as 0x2111. Other traffic, such as creation and destruction messages, is kept out of
        // the log so that the expected lists stay exact.
        if (message == kProbeMessage || (message >= 0x2000 && message < 0x3000))
            Log().push_back(m_name + " " + std::to_string(message));
        if (message == m_handle)
        {
            *pResult = m_answer;
            return TRUE;
        }
        return CSubclassWnd::WindowProc(message, wParam, lParam, pResult);
    }
    void OnFinalMessage() override { Log().push_back(m_name + " final"); }

private:
    std::string m_name;
};

class SubclassTest : public ::testing::Test
{
protected:
    // The log is static and outlives a test, so it is emptied before each one.
    void SetUp() override
    {
        plat::Clock::UseVirtual();
        Log().clear();
    }
    // Returns the entries and empties the log, so each expectation covers only what happened since
    // the previous call.
    std::vector<std::string> Take()
    {
        std::vector<std::string> log = Log();
        Log().clear();
        return log;
    }
};

using Strings = std::vector<std::string>;
// The message number as the probes log it: 1024 + 1 gives "1025", so an entry reads "upper 1025".
const std::string kProbe = std::to_string(kProbeMessage);

TEST_F(SubclassTest, TwoSubclassersLeaveInEitherOrderAndTheOneLeftKeepsWorking)
{
    for (bool lowerFirst : {true, false})
    {
        const HWND hWnd = MakeWindow();
        // Read before anyone subclasses, to be compared once both have left.
        const auto original = GetWindowLongPtr(hWnd, GWLP_WNDPROC);
        Probe lower("lower"), upper("upper");
        ASSERT_TRUE(lower.SubclassWindow(hWnd, FALSE));
        ASSERT_TRUE(upper.SubclassWindow(hWnd, FALSE));
        // The last one attached is asked first. Neither probe handles the message, so it runs down
        // from upper to lower to the window, whose 7 comes back through both.
        EXPECT_EQ(SendMessage(hWnd, kProbeMessage, 0, 0), 7);
        EXPECT_EQ(Take(), (Strings{"upper " + kProbe, "lower " + kProbe, "window"}));

        Probe& first = lowerFirst ? lower : upper;
        Probe& second = lowerFirst ? upper : lower;
        // A successful leave answers with the window's handle; an object that holds no window
        // answers 0, as the repeated call below shows.
        EXPECT_EQ(first.SendUnsubclass(), reinterpret_cast<LRESULT>(hWnd));
        EXPECT_EQ(first.GetSubclassedWnd(), nullptr);
        EXPECT_EQ(SendMessage(hWnd, kProbeMessage, 0, 0), 7);
        EXPECT_EQ(Take(), (Strings{(lowerFirst ? "upper " : "lower ") + kProbe, "window"}));

        // A subclasser that left is told so again without harm.
        EXPECT_EQ(first.SendUnsubclass(), 0);
        EXPECT_EQ(second.SendUnsubclass(), reinterpret_cast<LRESULT>(hWnd));
        EXPECT_EQ(GetWindowLongPtr(hWnd, GWLP_WNDPROC), original) << "the window's own procedure is back";
        SendMessage(hWnd, kProbeMessage, 0, 0);
        EXPECT_EQ(Take(), Strings{"window"});
        DestroyWindow(hWnd);
    }
}

TEST_F(SubclassTest, AHandledMessageStopsThereAndASecondSubclassingFails)
{
    const HWND hWnd = MakeWindow();
    Probe probe("probe");
    probe.m_handle = kProbeMessage;
    ASSERT_TRUE(probe.SubclassWindow(hWnd, FALSE));
    // One object holds one window at a time, so it has to leave before it can subclass again, even
    // the same window. A null handle is refused as well.
    EXPECT_FALSE(probe.SubclassWindow(hWnd, FALSE));
    EXPECT_FALSE(Probe("other").SubclassWindow(nullptr, FALSE));
    // 42 is the probe's default answer. The window would have said 7 and logged "window", so both
    // the result and the log show that the message went no further.
    EXPECT_EQ(SendMessage(hWnd, kProbeMessage, 0, 0), 42);
    EXPECT_EQ(Take(), Strings{"probe " + kProbe});
    DestroyWindow(hWnd);
}

TEST_F(SubclassTest, ADestroyedWindowLetsEverySubclasserGoAndRunsTheirFinalMessage)
{
    const HWND hWnd = MakeWindow();
    Probe lower("lower"), upper("upper");
    ASSERT_TRUE(lower.SubclassWindow(hWnd, FALSE));
    ASSERT_TRUE(upper.SubclassWindow(hWnd, FALSE));
    DestroyWindow(hWnd);
    EXPECT_EQ(lower.GetSubclassedWnd(), nullptr);
    EXPECT_EQ(upper.GetSubclassedWnd(), nullptr);
    // Final messages come in the order of attaching, lower first, which is the reverse of the
    // order in which messages are seen.
    EXPECT_EQ(Take(), (Strings{"lower final", "upper final"}));
}

TEST_F(SubclassTest, AnObjectThatDiesAttachedLeavesTheWindowWorking)
{
    const HWND hWnd = MakeWindow();
    {
        // The inner scope ends the probe's life while it is still attached. The message sent
        // afterwards has to reach PlainProc rather than the dead object.
        Probe probe("gone");
        ASSERT_TRUE(probe.SubclassWindow(hWnd, FALSE));
    }
    EXPECT_EQ(SendMessage(hWnd, kProbeMessage, 0, 0), 7);
    EXPECT_EQ(Take(), Strings{"window"});
    DestroyWindow(hWnd);
}

TEST_F(SubclassTest, SendMessageToDescendantsReachesChildrenAndDeepOnlyWhenAsked)
{
    const HWND parent = MakeWindow();
    const HWND child = MakeWindow(parent, 1);
    const HWND grandChild = MakeWindow(child, 2);
    (void)grandChild;
    Probe probe("parent");
    ASSERT_TRUE(probe.SubclassWindow(parent, FALSE));
    // Creating child windows can send WM_PARENTNOTIFY to the parent, which PlainProc logs; those
    // entries are dropped here.
    Take();
    // The subclassed parent is not among the receivers, so no "parent" entry from the probe
    // appears. The shallow call reaches the child alone, the deep one the child and the
    // grandchild, hence one and two "window" entries.
    probe.SendMessageToDescendants(kProbeMessage, 0, 0, FALSE);
    EXPECT_EQ(Take(), Strings{"window"});
    probe.SendMessageToDescendants(kProbeMessage, 0, 0, TRUE);
    EXPECT_EQ(Take(), (Strings{"window", "window"}));
    DestroyWindow(parent);
}

// ---- the reflector ----

TEST_F(SubclassTest, AReflectorHandsTheParentsNotificationsToTheControlThatCausedThem)
{
    const HWND parent = MakeWindow();
    const HWND control = MakeWindow(parent, 77);
    Probe probe("control");
    ASSERT_TRUE(probe.SubclassWindow(control, TRUE));
    CMessageReflector* reflector = CMessageReflector::Install(parent);
    ASSERT_NE(reflector, nullptr);
    EXPECT_EQ(CMessageReflector::Install(parent), reflector) << "one reflector per parent";
    Take();

    NMHDR header = {control, 77, NM_CLICK};
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // Each message names its control in another way: WM_COMMAND and WM_CTLCOLORSTATIC by the
    // handle in lParam, WM_NOTIFY by the handle in the header lParam points to, and
    // WM_PARENTNOTIFY only by the id 77 in the high word of wParam.
    const Case cases[] = {
        {WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), reinterpret_cast<LPARAM>(control)},
        {WM_NOTIFY, 77, reinterpret_cast<LPARAM>(&header)},
        {WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(control)},
        {WM_PARENTNOTIFY, MAKEWPARAM(WM_LBUTTONDOWN, 77), 0},
    };
    for (const Case& c : cases)
    {
        SendMessage(parent, c.message, c.wParam, c.lParam);
        // The control is asked before the parent. For WM_COMMAND, 273, the log reads "control
        // 8465" and then "parent 273", as 273 + 8192 is 8465.
        EXPECT_EQ(Take(),
                  (Strings{"control " + std::to_string(c.message + 0x2000), "parent " + std::to_string(c.message)}))
            << "not handled by the control: the parent has it as well";
    }

    // Handled by the control: the parent never sees it, and the control's answer is the answer.
    probe.m_handle = WM_COMMAND + 0x2000;
    probe.m_answer = 5;
    EXPECT_EQ(SendMessage(parent, WM_COMMAND, MAKEWPARAM(77, BN_CLICKED), reinterpret_cast<LPARAM>(control)), 5);
    EXPECT_EQ(Take(), Strings{"control " + std::to_string(WM_COMMAND + 0x2000)});

    // A command without a control, and a message no control causes, stay the parent's.
    SendMessage(parent, WM_COMMAND, 5, 0);
    EXPECT_EQ(Take(), Strings{"parent " + std::to_string(WM_COMMAND)});

    // The reflector deletes itself with the parent (the leak check of the test run would see it
    // otherwise).
    DestroyWindow(parent);
    // The control is a child and dies with its parent, which detaches the probe too.
    EXPECT_EQ(probe.GetSubclassedWnd(), nullptr);
}

} // namespace
