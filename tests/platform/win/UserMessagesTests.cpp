// Message queues: priorities, filters, sending across threads, timers, WM_PAINT, waiting.
#include "platform/win/UserServices.h"
#include "platform/win/UserTesting.h"
#include "platform/kernel/WinBase.h"
#include "tests/support/platform/UserTestSupport.h"

#include <atomic>
#include <random>
#include <thread>

using namespace usertest;
using Strings = std::vector<std::string>;

namespace
{

// Drives the message queue through the Win32 calls and checks which messages arrive, in what order
// and with what results. A test makes windows with Make, may replace the handling of one message
// of one window through Log().overrides, and then reads what the windows received from Log().
// Tests that need a second thread run it in a Worker, which registers it with the platform, and
// pass handles and flags through atomics or by joining first. Time is the platform's virtual
// clock, moved by RunFor, Clock::Advance or a timed wait, so times can be compared exactly.
class Messages : public UserTest
{
};

// Takes messages off the queue without dispatching them, so the windows they were posted to do not
// handle them. Each entry is "name:MESSAGE" with the name from Log(), or "thread:MESSAGE" where
// the message has no window.
Strings DrainTrace(HWND filter = nullptr)
{
    Strings out;
    MSG m;
    while (PeekMessage(&m, filter, 0, 0, PM_REMOVE))
        out.push_back((m.hwnd ? Log().names[m.hwnd] : std::string("thread")) + ":" + MessageName(m.message));
    return out;
}

// A thread of the platform for the duration of a test.
class Worker
{
public:
    // Returns once the new thread is registered and its id is stored, so Id() is valid from then
    // on. The wait is also needed because the thread holds a reference to started, which lives on
    // this constructor's stack; body is copied and may outlive the argument.
    explicit Worker(std::function<void()> body)
    {
        std::atomic<bool> started{false};
        thread_ = std::thread(
            [this, body, &started]
            {
                plat::RegisterCurrentThread();
                id_ = plat::CurrentThreadId();
                started = true;
                body();
                plat::UnregisterCurrentThread();
            });
        while (!started)
            std::this_thread::yield();
    }
    // Joins at the end of the scope, so the body must be able to end by then or the test hangs.
    // Locals the body captures by reference must be declared before the Worker, since they are
    // then destroyed after the join.
    ~Worker() { Join(); }
    void Join()
    {
        if (thread_.joinable())
            thread_.join();
    }
    uint32_t Id() const { return id_; }

private:
    std::thread thread_;
    std::atomic<uint32_t> id_{0};
};

} // namespace

// WM_QUIT is posted second yet must come out last, after USER+3. USER itself is missing from got
// because a sent message runs inside GetMessage and is not returned by it. USER+2 is missing from
// the window's trace because a thread message has no window to be dispatched to.
TEST_F(Messages, SentMessagesRunFirstThenPostedInOrderAndQuitLast)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    Log().Clear();
    PostMessage(w, WM_USER + 1, 0, 0);
    PostQuitMessage(3);
    PostThreadMessage(plat::CurrentThreadId(), WM_USER + 2, 0, 0);
    PostMessage(w, WM_USER + 3, 0, 0);
    Worker sender([w] { SendMessage(w, WM_USER, 0, 0); });
    // Without this wait the loop could start before the other thread has sent its message, and the
    // order checked below would depend on timing.
    ASSERT_TRUE(plat::WaitUntilThreadBlocked(sender.Id()));

    Strings got;
    MSG m;
    while (GetMessage(&m, nullptr, 0, 0))
    {
        got.push_back(MessageName(m.message));
        DispatchMessage(&m);
    }
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    // The exit code given to PostQuitMessage arrives in wParam.
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(got, (Strings{"USER+1", "USER+2", "USER+3"}));
    EXPECT_EQ(Log().Trace(), (Strings{"w:USER", "w:USER+1", "w:USER+3"}))
        << "the sent message ran before the first posted one";
}

TEST_F(Messages, TheUsualLoopEndsWhenTheMainWindowIsClosed)
{
    HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
    // Closes the chain under test: WM_CLOSE leads to the window's destruction, WM_DESTROY posts
    // the quit message, and GetMessage then returns 0 with 5 in wParam.
    Log().overrides[{main, WM_DESTROY}] = [](HWND, WPARAM, LPARAM)
    {
        PostQuitMessage(5);
        return 0;
    };
    PostMessage(main, WM_CLOSE, 0, 0);
    MSG m;
    BOOL r;
    // Compares with 0 because GetMessage returns -1 on an error, which a plain truth test would
    // take for a message.
    while ((r = GetMessage(&m, nullptr, 0, 0)) > 0)
    {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    EXPECT_EQ(r, FALSE);
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(GetMessage(&m, main, 0, 0), -1) << "a filter naming no window is an error";
}

TEST_F(Messages, FiltersSelectByWindowFamilyRangeAndThread)
{
    HWND a = Make("a", WS_POPUP, 0, 0, 10, 10);
    HWND child = Make("child", WS_CHILD, 0, 0, 5, 5, a);
    HWND b = Make("b", WS_POPUP, 0, 0, 10, 10);
    PostMessage(b, WM_USER, 0, 0);
    PostMessage(child, WM_USER + 1, 0, 0);
    PostThreadMessage(plat::CurrentThreadId(), WM_USER + 2, 0, 0);
    // Posted by hand, with no timer behind it; it serves as a message whose number lies outside
    // the WM_USER ones, for the range filter.
    PostMessage(a, WM_TIMER + 0, 0, 0);

    MSG m;
    ASSERT_TRUE(PeekMessage(&m, a, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(m.hwnd, child) << "a window filter takes its children's messages too";
    EXPECT_TRUE(PeekMessage(&m, a, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(m.hwnd, a);
    // A window filter of -1 takes just the messages without a window, so it passes over b's and
    // child's older ones.
    EXPECT_TRUE(PeekMessage(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 2));
    EXPECT_EQ(DrainTrace(), (Strings{"b:USER", "child:USER+1"})) << "PM_NOREMOVE left the message in place";
}

TEST_F(Messages, SendingToAnotherThreadWaitsAndServesSendsBack)
{
    HWND mine = Make("mine", WS_POPUP, 0, 0, 10, 10);
    // Runs on the test's thread while that thread is still waiting in its own SendMessage below.
    Log().overrides[{mine, WM_USER + 2}] = [](HWND, WPARAM w, LPARAM) { return static_cast<LRESULT>(w * 10); };
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> inSend{false};
    Worker worker(
        [&]
        {
            // Created inside the body because a window belongs to the thread that creates it, and
            // messages sent to it are handled there.
            HWND h = CreateWindowEx(0, "Spy", "theirs", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            Log().overrides[{h, WM_USER + 1}] = [&, mine](HWND, WPARAM w, LPARAM)
            {
                inSend = InSendMessage();
                // Sending back to the waiting thread is served inside its wait.
                return SendMessage(mine, WM_USER + 2, w + 1, 0) + 1;
            };
            theirs = h;
            MSG m;
            while (GetMessage(&m, nullptr, 0, 0))
                DispatchMessage(&m);
            DestroyWindow(h);
        });
    // The handle is published after the override is in place, so the send below cannot reach the
    // window without it.
    while (!theirs)
        std::this_thread::yield();
    // 4 goes out, the worker sends 5 back, this thread answers 50 and the worker adds 1, which
    // makes 51.
    EXPECT_EQ(SendMessage(theirs, WM_USER + 1, 4, 0), 51);
    EXPECT_TRUE(inSend);
    EXPECT_FALSE(InSendMessage());
    // Ends the worker's GetMessage loop; otherwise the join in its destructor would wait without
    // end.
    PostThreadMessage(worker.Id(), WM_QUIT, 0, 0);
}

TEST_F(Messages, ReplyMessageLetsTheSenderGoOnBeforeTheHandlerEnds)
{
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> senderWentOn{false};
    std::atomic<DWORD> inSendEx{0};
    Worker worker(
        [&]
        {
            HWND h = CreateWindowEx(0, "Spy", "theirs", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            Log().overrides[{h, WM_USER}] = [&](HWND, WPARAM, LPARAM)
            {
                // The sender gets 42 here, and the 7 returned at the end of the handler no longer
                // reaches it.
                EXPECT_TRUE(ReplyMessage(42));
                inSendEx = InSendMessageEx(nullptr);
                // The handler goes on only once the sender has its answer.
                std::unique_lock<std::mutex> lock(plat::SchedLock());
                plat::WaitSpec spec;
                // If ReplyMessage did not release the sender, senderWentOn would stay false, since
                // the sender sets it after its SendMessage returns. The test therefore cannot get
                // through with a reply that comes only at the handler's end.
                plat::BlockUntil(
                    lock, [&] { return senderWentOn.load(); }, spec);
                return static_cast<LRESULT>(7);
            };
            theirs = h;
            MSG m;
            while (GetMessage(&m, nullptr, 0, 0))
                DispatchMessage(&m);
        });
    while (!theirs)
        std::this_thread::yield();
    EXPECT_EQ(SendMessage(theirs, WM_USER, 0, 0), 42);
    {
        // The flag changes under the scheduler's lock, which the waiting thread holds while it
        // tests its condition, so the wake-up cannot fall between that test and the sleep.
        std::lock_guard<std::mutex> g(plat::SchedLock());
        senderWentOn = true;
        plat::WakeWaiters();
    }
    PostThreadMessage(worker.Id(), WM_QUIT, 0, 0);
    // The sender may go on before the handler has stored inSendEx, so the value is read only after
    // the thread has ended.
    worker.Join();
    EXPECT_EQ(inSendEx.load(), static_cast<DWORD>(ISMEX_SEND | ISMEX_REPLIED));
}

TEST_F(Messages, AThreadTakesItsWindowsWithItWhenItEnds)
{
    // A plain variable is enough here, because the test reads it only after the join.
    HWND theirs = nullptr;
    Worker worker(
        [&]
        {
            // The body returns without DestroyWindow, so the two messages checked below must come
            // from the thread's end.
            theirs = CreateWindowEx(0, "Spy", "theirs", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            Log().names[theirs] = "theirs";
        });
    worker.Join();
    EXPECT_FALSE(IsWindow(theirs));
    EXPECT_EQ(Log().Trace({WM_DESTROY, WM_NCDESTROY}), (Strings{"theirs:DESTROY", "theirs:NCDESTROY"}));
}

TEST_F(Messages, SendMessageTimeoutGivesUpOnABusyThread)
{
    std::atomic<HWND> theirs{nullptr};
    std::atomic<bool> release{false};
    Worker worker(
        [&]
        {
            theirs = CreateWindowEx(0, "Spy", "busy", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
            // Busy in a long timed wait that never looks at its queue.
            std::unique_lock<std::mutex> lock(plat::SchedLock());
            plat::WaitSpec spec;
            // Far beyond the sender's 50 ms, so the sender's time-out is the first deadline the
            // virtual clock meets.
            spec.deadline = plat::Clock::NowMs() + 100000;
            plat::BlockUntil(
                lock, [&] { return release.load(); }, spec);
        });
    while (!theirs)
        std::this_thread::yield();
    const uint64_t start = plat::Clock::NowMs();
    DWORD_PTR result = 7;
    EXPECT_EQ(SendMessageTimeout(theirs, WM_USER, 0, 0, SMTO_NORMAL, 50, &result), 0);
    EXPECT_EQ(plat::Clock::NowMs(), start + 50) << "the virtual clock jumped to the time-out";
    {
        // Lets the worker's body end, so that its destructor can join.
        std::lock_guard<std::mutex> g(plat::SchedLock());
        release = true;
        plat::WakeWaiters();
    }
}

TEST_F(Messages, TimersFireInDueOrderOnTheVirtualClock)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    // Static so that the timer procedure, a lambda that must convert to a plain function pointer,
    // can reach it without a capture. It outlives the test, hence the clear.
    static std::vector<std::pair<uint64_t, std::string>> fired;
    fired.clear();
    const uint64_t t0 = plat::Clock::NowMs();
    Log().overrides[{w, WM_TIMER}] = [t0](HWND, WPARAM id, LPARAM)
    {
        fired.emplace_back(plat::Clock::NowMs() - t0, "w" + std::to_string(id));
        return 0;
    };
    EXPECT_EQ(SetTimer(w, 1, 100, nullptr), 1u);
    SetTimer(w, 2, 40, nullptr);
    // With no window the system picks the id, which is kept for KillTimer. The procedure cannot
    // capture t0, so it records 0 as its time.
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 70, [](HWND, UINT, UINT_PTR, DWORD) { fired.emplace_back(0, "proc"); });
    ASSERT_NE(threadTimer, 0u);
    // Within 100 ms the 40 ms timer fires at 40 and 80, the 70 ms one at 70 and the 100 ms one at
    // 100: four entries in order of due time, not of setting.
    plat::RunFor(100);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0], (std::pair<uint64_t, std::string>{40, "w2"}));
    EXPECT_EQ(fired[1].second, "proc");
    EXPECT_EQ(fired[2], (std::pair<uint64_t, std::string>{80, "w2"}));
    EXPECT_EQ(fired[3], (std::pair<uint64_t, std::string>{100, "w1"}));

    // Time passing without a pump leaves one WM_TIMER per timer, not a backlog.
    fired.clear();
    // All three timers fall due several times over. Once w1 is killed, w2 (due at 120) comes
    // before the thread's timer (due at 140), each once.
    plat::Clock::Advance(1000);
    EXPECT_TRUE(KillTimer(w, 1)) << "killing a timer takes its pending message away";
    EXPECT_FALSE(KillTimer(w, 1));
    plat::PumpMessages();
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0].second, "w2");
    EXPECT_EQ(fired[1].second, "proc");

    // The same id replaces the timer.
    fired.clear();
    SetTimer(w, 2, 500, nullptr);
    KillTimer(nullptr, threadTimer);
    // The old 40 ms interval would have fired many times in this span, so silence shows that the
    // new interval took its place and counts from the call.
    plat::RunFor(499);
    EXPECT_TRUE(fired.empty());
    plat::RunFor(1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Messages, ManyTimersFireAsAPlainListWouldFireThem)
{
    // A model of the timers in the order they were set: the earliest due fires first, the one set
    // first among those due at once; setting again keeps a timer's turn; a window filter takes the
    // first that matches. Random steps with fixed seeds and few distinct intervals, so that many
    // timers come due together; the wider range of ids makes the index of timers grow and collide.
    struct ModelTimer
    {
        HWND hwnd;
        UINT_PTR id;
        UINT interval;
        uint64_t due;
    };
    HWND a = Make("a", WS_POPUP, 0, 0, 10, 10), b = Make("b", WS_POPUP, 0, 0, 10, 10);
    for (auto [seed, ids] : {std::pair{7u, 40u}, {8u, 40u}, {9u, 40u}, {10u, 700u}})
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        std::vector<ModelTimer> model;
        // A timer is known by window and id together, so the same id on a and b means two timers.
        auto find = [&](HWND h, UINT_PTR id) {
            return std::find_if(model.begin(), model.end(),
                                [&](const ModelTimer& t) { return t.hwnd == h && t.id == id; });
        };
        for (int step = 0; step < 3000; ++step)
        {
            // Of eight values, three set a timer, one kills, one moves the clock and three take a
            // message, one of these through a window filter.
            const int op = int(rng() % 8);
            HWND h = rng() % 2 ? a : b;
            // Ids start at 1, since SetTimer returns the id and 0 would mean failure.
            const UINT_PTR id = rng() % ids + 1;
            if (op < 3)
            {
                const UINT interval = 10 * UINT(rng() % 4 + 1);
                ASSERT_EQ(SetTimer(h, id, interval, nullptr), id);
                const uint64_t due = plat::Clock::NowMs() + interval;
                // Updated in place, so the timer keeps its position in the list and with it its
                // turn among those due at once.
                if (auto it = find(h, id); it != model.end())
                    it->interval = interval, it->due = due;
                else
                    model.push_back(ModelTimer{h, id, interval, due});
            }
            else if (op == 3)
            {
                auto it = find(h, id);
                // KillTimer must succeed exactly when the model knows the timer, which covers
                // killing one that was never set or is already gone.
                EXPECT_EQ(KillTimer(h, id) != FALSE, it != model.end());
                if (it != model.end())
                    model.erase(it);
            }
            else if (op == 4)
            {
                plat::Clock::Advance(rng() % 25);
            }
            else
            {
                // One message taken, from every window or from one.
                const HWND filter = op == 5 ? h : nullptr;
                const uint64_t now = plat::Clock::NowMs();
                auto best = model.end();
                // The strict comparison of due times leaves the earlier entry in place on a tie,
                // which is the timer set first.
                for (auto it = model.begin(); it != model.end(); ++it)
                    if ((!filter || it->hwnd == filter) && it->due <= now &&
                        (best == model.end() || it->due < best->due))
                        best = it;
                MSG msg{};
                const BOOL got = PeekMessage(&msg, filter, WM_TIMER, WM_TIMER, PM_REMOVE);
                // Has to stop the test on a mismatch, because best is dereferenced below whenever
                // a message was taken.
                ASSERT_EQ(got != FALSE, best != model.end()) << "step " << step;
                if (!got)
                    continue;
                EXPECT_EQ(msg.hwnd, best->hwnd) << "step " << step;
                EXPECT_EQ(msg.wParam, best->id) << "step " << step;
                // Moves due to the first multiple of the interval after now and drops the missed
                // ones. With due 100, interval 30 and now 165 it adds (65 / 30 + 1) * 30 = 90,
                // giving 190; with now equal to due it adds one interval.
                best->due += ((now - best->due) / best->interval + 1) * best->interval;
            }
        }
        // The windows are shared by all seeds, so timers left over would fire in the next round,
        // whose model starts empty.
        for (const ModelTimer& t : model)
            KillTimer(t.hwnd, t.id);
    }
    // A window's destruction takes its timers with it.
    SetTimer(a, 1, 10, nullptr);
    SetTimer(b, 1, 10, nullptr);
    DestroyWindow(a);
    plat::Clock::Advance(10);
    MSG msg{};
    // Both timers are due at the same moment and a's was set first, so getting b's here shows that
    // a's is gone.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, b);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(Messages, PaintComesAfterPostedMessagesParentsFirstAndEnds)
{
    HWND top = Make("top", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
    PostMessage(child, WM_USER, 0, 0);
    // A window that never validates is validated once its WM_PAINT was dispatched.
    Log().overrides[{child, WM_PAINT}] = [](HWND, WPARAM, LPARAM) { return 0; };
    // Drops what was logged while the windows were created, leaving the trace to the pump.
    Log().Clear();
    plat::PumpMessages();
    EXPECT_EQ(Log().Trace({WM_USER, WM_PAINT}), (Strings{"child:USER", "top:PAINT", "child:PAINT"}));
    EXPECT_FALSE(plat::WindowNeedsPaint(child));
    // Marked before hiding, so that a paint is really due and the empty trace comes from the
    // window being hidden.
    plat::SetWindowNeedsPaint(top, true);
    ShowWindow(top, SW_HIDE);
    Log().Clear();
    plat::PumpMessages();
    EXPECT_TRUE(Log().Trace({WM_PAINT}).empty()) << "hidden windows are not painted";
}

TEST_F(Messages, TranslatedCharactersComeBeforeLaterMessages)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    // The key message carries a repeat count of 1 and the scan code 0x1E in its lParam. With Shift
    // not held, the key 'A' gives the character 'a'.
    PostMessage(w, WM_KEYDOWN, 'A', MAKELPARAM(1, 0x1E));
    PostMessage(w, WM_USER, 0, 0);
    Log().Clear();
    plat::PumpMessages();
    // CHAR arises only when KEYDOWN is translated, after USER was posted, and still has to
    // overtake it.
    EXPECT_EQ(Log().Trace(), (Strings{"w:KEYDOWN", "w:CHAR", "w:USER"}));
    EXPECT_EQ(Log().seen[1].wParam, static_cast<WPARAM>('a'));
}

TEST_F(Messages, QueueStatusReportsWhatIsWaitingAndWhatIsNew)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    // Reading the status clears the record of what is new, so anything left from creating the
    // window does not count below.
    GetQueueStatus(QS_ALLINPUT);
    PostMessage(w, WM_USER, 0, 0);
    DWORD status = GetQueueStatus(QS_POSTMESSAGE | QS_TIMER);
    // The low word tells what is in the queue, the high word what has arrived since the last
    // reading. The timer bit was asked for too, but no timer is waiting.
    EXPECT_EQ(LOWORD(status), QS_POSTMESSAGE);
    EXPECT_EQ(HIWORD(status), QS_POSTMESSAGE);
    status = GetQueueStatus(QS_POSTMESSAGE);
    EXPECT_EQ(HIWORD(status), 0) << "no longer new";
    // The message is still queued, but this wait counts only new input. MWMO_INPUTAVAILABLE in the
    // next call makes messages already seen count as well.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_POSTMESSAGE), WAIT_TIMEOUT);
    EXPECT_EQ(MsgWaitForMultipleObjectsEx(0, nullptr, 0, QS_POSTMESSAGE, MWMO_INPUTAVAILABLE), WAIT_OBJECT_0);
}

TEST_F(Messages, MsgWaitEndsOnAnObjectOrOnAMessage)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    // Resets itself when a wait is satisfied, so the first wait uses it up and it cannot end the
    // later ones.
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    Worker setter([&] { SetEvent(event); });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    Worker poster([&] { PostMessage(w, WM_USER, 0, 0); });
    // With one handle, the result for a message is WAIT_OBJECT_0 plus 1, one past the last
    // handle's index. It does not matter whether the post comes before or during the wait.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, INFINITE, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 25, QS_POSTMESSAGE), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the message is no longer new";
    CloseHandle(event);
}

TEST_F(Messages, AMessageLoopWithNothingToDoFailsFast)
{
    Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    // Uses up what creating a visible window left to do, such as its painting; otherwise
    // GetMessage would have something to return.
    plat::PumpMessages();
    MSG m;
    try
    {
        // With no message, timer or other thread of the test left to wake it, the call must throw
        // an error that names GetMessage rather than hang.
        GetMessage(&m, nullptr, 0, 0);
        FAIL() << "GetMessage returned";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("GetMessage"), std::string::npos) << e.what();
    }
}

TEST_F(Messages, RegisteredMessagesAreStablePerNameWithoutCase)
{
    UINT a = RegisterWindowMessage("VexCommand");
    // Registered messages lie from 0xC000 up, clear of the WM_USER range.
    EXPECT_GE(a, 0xC000u);
    EXPECT_EQ(RegisterWindowMessage("VEXCOMMAND"), a);
    EXPECT_NE(RegisterWindowMessage("VexOther"), a);
    // The wide and the narrow call must share one table of names.
    EXPECT_EQ(RegisterWindowMessageW(L"vexcommand"), a);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}
