// Every hook kind: called where the platform calls it, passing on or swallowing.
#include "platform/win/UserTesting.h"

#include <atomic>
#include <thread>
#include "tests/support/platform/UserTestSupport.h"

using namespace usertest;
using Strings = std::vector<std::string>;

namespace
{

// Each test installs hooks for its own thread, drives the message functions, and compares what the
// hook procedures recorded with the expected order of calls. The procedures are lambdas without
// captures, as a HOOKPROC must be, so they report through static state: HookLog or a static local.
// The fixture does not reset that state, so a test that reads HookLog::calls clears it first.
// Install remembers each handle, and TearDown removes the hooks so that none outlives its test.
class Hooks : public UserTest
{
protected:
    void TearDown() override
    {
        // Hooks go before the base teardown, so that it runs without them. A handle the test
        // already removed is tried again here, and that call just returns FALSE.
        for (HHOOK h : installed)
            UnhookWindowsHookEx(h);
        UserTest::TearDown();
    }
    HHOOK Install(int id, HOOKPROC proc)
    {
        // With a null module the hook has to name a thread of this process, so it sees only the
        // calling thread's messages.
        HHOOK h = SetWindowsHookEx(id, proc, nullptr, plat::CurrentThreadId());
        installed.push_back(h);
        return h;
    }
    std::vector<HHOOK> installed;
};

// What hooks saw, and whether they swallow.
struct HookLog
{
    static inline Strings calls;
    // Read only by the newer hook of the chain test; the other hooks decide from the message
    // itself.
    static inline bool swallow = false;
};

} // namespace

TEST_F(Hooks, ChainsRunLastInstalledFirstAndPassOnThroughCallNextHookEx)
{
    HookLog::calls.clear();
    // Static so that the captureless lambdas can name them. Each is assigned when Install returns,
    // before the first CallMsgFilter runs the chain.
    static HHOOK first, second;
    first = Install(WH_MSGFILTER,
                    [](int code, WPARAM w, LPARAM l) -> LRESULT
                    {
                        HookLog::calls.push_back("first");
                        return CallNextHookEx(first, code, w, l);
                    });
    second = Install(WH_MSGFILTER,
                     [](int code, WPARAM w, LPARAM l) -> LRESULT
                     {
                         HookLog::calls.push_back("second:" + std::to_string(code));
                         return HookLog::swallow ? 1 : CallNextHookEx(second, code, w, l);
                     });
    MSG m{};
    HookLog::swallow = false;
    // MSGF_DIALOGBOX is 0, so the hooks get code 7. Both pass the call on, the end of the chain
    // yields 0, and CallMsgFilter returns FALSE.
    EXPECT_FALSE(CallMsgFilter(&m, MSGF_DIALOGBOX + 7));
    EXPECT_EQ(HookLog::calls, (Strings{"second:7", "first"}));
    HookLog::calls.clear();
    HookLog::swallow = true;
    // MSGF_MENU is 2. The newer hook returns 1 without calling on, so "first" is never reached and
    // the filter reports the message as handled.
    EXPECT_TRUE(CallMsgFilter(&m, MSGF_MENU));
    EXPECT_EQ(HookLog::calls, Strings{"second:2"});
    EXPECT_TRUE(UnhookWindowsHookEx(second));
    // A handle is good for one removal. The flag is still set below, yet "first" is reached
    // because the swallowing hook has left the chain.
    EXPECT_FALSE(UnhookWindowsHookEx(second));
    HookLog::calls.clear();
    CallMsgFilter(&m, 0);
    EXPECT_EQ(HookLog::calls, Strings{"first"});
}

TEST_F(Hooks, GetMessageHookSeesAndMayChangeTheMessage)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    Install(WH_GETMESSAGE,
            [](int code, WPARAM removed, LPARAM l) -> LRESULT
            {
                auto* m = reinterpret_cast<MSG*>(l);
                // The hook also runs for a peek that leaves the message queued. Changing it only
                // on PM_REMOVE lets the peek show WM_USER and GetMessage show WM_USER + 1.
                if (m->message == WM_USER && removed == PM_REMOVE)
                    m->message = WM_USER + 1;
                return CallNextHookEx(nullptr, code, removed, l);
            });
    PostMessage(w, WM_USER, 0, 0);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
}

TEST_F(Hooks, CallWndProcHooksSurroundSentMessagesOnly)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    // The answer 9 is what the "after" hook must find in lResult, which shows that it runs once
    // the window procedure has returned.
    Log().overrides[{w, WM_USER}] = [](HWND, WPARAM, LPARAM) { return static_cast<LRESULT>(9); };
    HookLog::calls.clear();
    Install(WH_CALLWNDPROC,
            [](int code, WPARAM w, LPARAM l) -> LRESULT
            {
                auto* c = reinterpret_cast<CWPSTRUCT*>(l);
                if (c->message == WM_USER)
                    HookLog::calls.push_back("before");
                return CallNextHookEx(nullptr, code, w, l);
            });
    Install(WH_CALLWNDPROCRET,
            [](int code, WPARAM w, LPARAM l) -> LRESULT
            {
                auto* c = reinterpret_cast<CWPRETSTRUCT*>(l);
                if (c->message == WM_USER)
                    HookLog::calls.push_back("after:" + std::to_string(c->lResult));
                return CallNextHookEx(nullptr, code, w, l);
            });
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 9);
    // A posted message is dispatched without passing either hook, so the log still holds the
    // single pair from SendMessage.
    PostMessage(w, WM_USER, 0, 0);
    plat::PumpMessages();
    EXPECT_EQ(HookLog::calls, (Strings{"before", "after:9"}));
}

TEST_F(Hooks, MouseAndKeyboardHooksSwallowInputAsItIsTaken)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    SetFocus(w);
    HookLog::calls.clear();
    Install(WH_MOUSE,
            [](int code, WPARAM msg, LPARAM l) -> LRESULT
            {
                auto* mh = reinterpret_cast<MOUSEHOOKSTRUCT*>(l);
                HookLog::calls.push_back("mouse:" + MessageName(static_cast<UINT>(msg)) + "@" +
                                         std::to_string(mh->pt.x));
                return msg == WM_LBUTTONDOWN ? 1 : 0;
            });
    Install(WH_KEYBOARD,
            [](int code, WPARAM vk, LPARAM l) -> LRESULT
            {
                // Bit 31 of lParam is the transition state: set for a release, clear for a press.
                HookLog::calls.push_back("key:" + std::to_string(vk) + (l & (1u << 31) ? "up" : "down"));
                return vk == 'X';
            });
    plat::input::Click(30, 40);
    plat::input::Key('X');
    plat::input::Key('Y');
    // The input is still queued here. Clearing drops the messages of creation and focus, while the
    // hooks run only as the pump takes each event.
    Log().Clear();
    plat::PumpMessages();
    EXPECT_EQ(HookLog::calls, (Strings{"mouse:MOUSEMOVE@30", "mouse:LBUTTONDOWN@30", "mouse:LBUTTONUP@30", "key:88down",
                                       "key:88up", "key:89down", "key:89up"}));
    // The hooks saw all seven events, but the swallowed button press and both halves of X (88)
    // never reach the window.
    EXPECT_EQ(Log().Trace({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP}),
              (Strings{"w:MOUSEMOVE", "w:LBUTTONUP", "w:KEYDOWN", "w:KEYUP"}));
}

TEST_F(Hooks, CbtHookSeesCreationAndMayPreventIt)
{
    HookLog::calls.clear();
    Install(WH_CBT,
            [](int code, WPARAM w, LPARAM l) -> LRESULT
            {
                if (code == HCBT_CREATEWND)
                {
                    auto* cbt = reinterpret_cast<CBT_CREATEWND*>(l);
                    // The name is read as a C string, so a window created while this hook is
                    // installed needs a title.
                    HookLog::calls.push_back(std::string("create:") + cbt->lpcs->lpszName);
                    // A nonzero answer refuses the creation, and Make then returns null.
                    return std::string(cbt->lpcs->lpszName) == "refused";
                }
                if (code == HCBT_DESTROYWND)
                    HookLog::calls.push_back("destroy");
                if (code == HCBT_MINMAX)
                    HookLog::calls.push_back("minmax:" + std::to_string(l));
                return 0;
            });
    EXPECT_FALSE(Make("refused", WS_POPUP, 0, 0, 10, 10));
    HWND w = Make("allowed", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    ASSERT_TRUE(w);
    ShowWindow(w, SW_MAXIMIZE);
    DestroyWindow(w);
    // SW_MAXIMIZE is 3, hence "minmax:3". The refused window adds no "destroy" of its own.
    EXPECT_EQ(HookLog::calls, (Strings{"create:refused", "create:allowed", "minmax:3", "destroy"}));
}

TEST_F(Hooks, ForegroundIdleHookRunsBeforeTheThreadWaits)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    static int idle = 0;
    Install(WH_FOREGROUNDIDLE,
            [](int code, WPARAM w, LPARAM l) -> LRESULT
            {
                ++idle;
                return CallNextHookEx(nullptr, code, w, l);
            });
    // Taken here because the same call inside the lambda would give the poster's id.
    const uint32_t self = plat::CurrentThreadId();
    std::atomic<bool> registered{false};
    std::thread poster(
        [w, self, &registered]
        {
            plat::RegisterCurrentThread(); // live before the main thread waits, or its wait is a deadlock
            registered = true;
            // Posting only once the main thread is blocked forces GetMessage to wait. A message
            // already queued would be returned at once and the idle hook might not run.
            plat::WaitUntilThreadBlocked(self);
            PostMessage(w, WM_USER, 0, 0);
            plat::UnregisterCurrentThread();
        });
    // Holds GetMessage back until the poster is registered.
    while (!registered)
        std::this_thread::yield();
    MSG m;
    ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
    poster.join();
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(idle, 1);
}
