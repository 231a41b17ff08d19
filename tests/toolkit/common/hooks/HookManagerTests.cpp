// The hook manager on real windows: receivers asked newest first with their three answers, the
// current-message record, sinks of two managers stacked over a foreign subclasser and removed in
// either order, destruction, auto-delete receivers, and receivers that change the list mid-walk.
#include "tests/toolkit/common/hooks/HookTestSupport.h"
#include "toolkit/common/hooks/XTPHookManager.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include <memory>
#include <string>
#include <vector>

using namespace tktest;
using Names = std::vector<std::string>;

namespace
{

// A message private to these tests, so what the journal holds for it comes from the tests' own
// sends.
constexpr UINT kProbe = WM_USER + 5;
// Differs from the receivers' results, which start at 100, so the value returned by the send tells
// who answered.
constexpr LRESULT kWindowAnswer = 77;

// Gives each test a recorder window that journals its messages under the name "window" and answers
// the probe with 77.
class HookManager : public HookTest
{
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        SetRecorderAnswer(kProbe, kWindowAnswer);
        m_hWnd = RecorderWindow("window", WS_POPUP, CRect(0, 0, 50, 50));
    }
    // Sends the probe; the journal keeps only what it caused.
    LRESULT Probe()
    {
        Journal().clear();
        return ::SendMessage(m_hWnd, kProbe, 1, 2);
    }
    // Shows from the outside whether a sink is in place: the manager's procedure while the window
    // is hooked, the earlier one after the last receiver has left.
    WNDPROC WindowProc() const { return (WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC); }

    HWND m_hWnd = NULL;
};

struct AnswerCase
{
    std::vector<int> answers; // per receiver, in the order they are added: "a", "b", "c"
    Names asked;              // who sees the probe, in order
    LRESULT result;           // 100 + the index of the receiver that handled it, else the window's
};

TEST_F(HookManager, ReceiversAreAskedNewestFirstAndTheirAnswersDecideWhoElseSeesTheMessage)
{
    // Answer 0 passes the message on. Answer 1 handles it: nobody further is asked, and that
    // receiver's result is returned. Answer 2 skips the remaining receivers but still lets the
    // window have the message, and its result counts. With {1, 2, 0}, c passes, b skips a, so a's
    // 1 never comes into play and the window answers 77.
    const AnswerCase cases[] = {
        {{0, 0}, {"b", "a", "window"}, kWindowAnswer},
        {{0, 1}, {"b"}, 101},
        {{1, 0}, {"b", "a"}, 100},
        {{0, 2}, {"b", "window"}, kWindowAnswer},
        {{2, 0}, {"b", "a", "window"}, kWindowAnswer},
        {{0, 0, 0}, {"c", "b", "a", "window"}, kWindowAnswer},
        {{0, 0, 1}, {"c"}, 102},
        {{1, 2, 0}, {"c", "b", "window"}, kWindowAnswer},
        {{2, 1, 0}, {"c", "b"}, 101},
        {{1, 0, 0}, {"c", "b", "a"}, 100},
    };
    for (const AnswerCase& c : cases)
    {
        std::vector<std::unique_ptr<CRecordingHook>> hooks;
        for (size_t i = 0; i < c.answers.size(); ++i)
        {
            // The vector owns these receivers, as m_pAutoDelete is not set here. They therefore
            // have to be unhooked before the vector goes at the end of the pass.
            hooks.push_back(std::make_unique<CRecordingHook>(std::string(1, char('a' + i)), c.answers[i], 100 + i));
            XTPHookManager()->SetHook(m_hWnd, hooks.back().get());
        }
        const std::string label = ::testing::PrintToString(c.answers);
        EXPECT_EQ(Probe(), c.result) << label;
        EXPECT_EQ(WhoSaw(kProbe), c.asked) << label;
        for (auto& pHook : hooks)
            XTPHookManager()->RemoveHook(m_hWnd, pHook.get());
        // Removing the last receiver must take the sink with it, so that the next case starts on
        // an unhooked window.
        EXPECT_EQ(XTPHookManager()->Lookup(m_hWnd), nullptr) << label;
    }
}

TEST_F(HookManager, TheCurrentMessageIsTheHookedOneDuringTheCallAndTheOuterOneAfterIt)
{
    CRecordingHook hook("a");
    XTPHookManager()->SetHook(m_hWnd, &hook);
    // The record behind CWnd::GetCurrentMessage. The values planted here play a message already
    // being handled when the probe arrives. They differ from the probe's in all four fields, so a
    // field that is not put back shows up.
    MSG& current = AfxGetThreadState()->m_lastSentMsg;
    // Not a real window; the value is only stored and compared.
    const HWND hOuter = (HWND)0x1234;
    current.hwnd = hOuter;
    current.message = WM_USER + 99;
    current.wParam = 3;
    current.lParam = 4;

    EXPECT_EQ(Probe(), kWindowAnswer);
    ASSERT_EQ(hook.m_currentMessages.size(), 1u);
    // Taken by the receiver during its call, when the record has to describe the probe and not the
    // planted message.
    EXPECT_EQ(hook.m_currentMessages[0].hwnd, m_hWnd);
    EXPECT_EQ(hook.m_currentMessages[0].message, kProbe);
    EXPECT_EQ(hook.m_currentMessages[0].wParam, 1u);
    EXPECT_EQ(hook.m_currentMessages[0].lParam, 2);

    EXPECT_EQ(CWnd::GetCurrentMessage()->hwnd, hOuter);
    EXPECT_EQ(CWnd::GetCurrentMessage()->message, (UINT)WM_USER + 99);
    EXPECT_EQ(CWnd::GetCurrentMessage()->wParam, 3u);
    EXPECT_EQ(CWnd::GetCurrentMessage()->lParam, 4);
    XTPHookManager()->RemoveHook(m_hWnd, &hook);
}

TEST_F(HookManager, AReceiverHookedTwiceIsAskedOnceAndGoesWithOneRemoval)
{
    const WNDPROC pfnOriginal = WindowProc();
    CRecordingHook hook("a");
    XTPHookManager()->SetHook(m_hWnd, &hook);
    // The repeat must not add a second entry. With two, "a" would appear twice in the journal, and
    // the single removal below would leave the window hooked.
    XTPHookManager()->SetHook(m_hWnd, &hook);
    EXPECT_EQ(WindowProc(), XTPHookManager()->GetHookWndProc());
    Probe();
    EXPECT_EQ(WhoSaw(kProbe), (Names{"a", "window"}));

    XTPHookManager()->RemoveHook(m_hWnd, &hook);
    EXPECT_EQ(XTPHookManager()->Lookup(m_hWnd), nullptr);
    EXPECT_EQ(WindowProc(), pfnOriginal);
    Probe();
    EXPECT_EQ(WhoSaw(kProbe), Names{"window"});
}

// The hook manager of a second module: the same code behind a window procedure of its own.
CXTPHookManager* g_pSecondManager = nullptr;
// A window procedure gets no object pointer, so it finds its manager through the global. That has
// to be set before SetHook and stay set until the manager's sink is off the window.
LRESULT CALLBACK SecondManagerProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    return g_pSecondManager->HookWindowProc(hWnd, nMessage, wParam, lParam);
}

// A subclasser of platform code, below both sinks.
WNDPROC g_pfnBelowForeign = nullptr;
// Notes the message and then calls the procedure it replaced, as a well-behaved subclasser does,
// so the window's answer is still returned.
LRESULT CALLBACK ForeignProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    Journal().push_back({"foreign", nMessage, wParam, lParam});
    return ::CallWindowProc(g_pfnBelowForeign, hWnd, nMessage, wParam, lParam);
}

TEST_F(HookManager, TwoStackedSinksLeaveInEitherOrderAndTheWindowKeepsWorking)
{
    for (const bool bFirstLeavesFirst : {true, false})
    {
        const HWND hWnd = RecorderWindow("window", WS_POPUP, CRect(0, 0, 50, 50));
        auto procOf = [hWnd] { return (WNDPROC)::GetWindowLongPtr(hWnd, GWLP_WNDPROC); };
        auto probe = [hWnd]
        {
            Journal().clear();
            ::SendMessage(hWnd, kProbe, 0, 0);
            return WhoSaw(kProbe);
        };
        // SetWindowLongPtr returns the procedure it replaces, which the foreign one needs for
        // passing messages on. This comes before both SetHook calls so that the sinks stack above
        // it.
        g_pfnBelowForeign = (WNDPROC)::SetWindowLongPtr(hWnd, GWLP_WNDPROC, (LONG_PTR)&ForeignProc);

        CXTPHookManager second(&SecondManagerProc);
        g_pSecondManager = &second;
        CRecordingHook first("first"), upper("second");
        XTPHookManager()->SetHook(hWnd, &first);
        second.SetHook(hWnd, &upper);
        ASSERT_EQ(procOf(), &SecondManagerProc);
        // Later subclassers sit on top, so the message runs from the second sink through the first
        // and the foreign procedure down to the window.
        EXPECT_EQ(probe(), (Names{"second", "first", "foreign", "window"}));

        const std::string label = bFirstLeavesFirst ? "first sink leaves first" : "second sink leaves first";
        if (bFirstLeavesFirst)
        {
            // The sink above takes over what the leaving one had replaced; the window's procedure
            // stays the upper sink's.
            XTPHookManager()->RemoveHook(hWnd, &first);
            // Writing the foreign procedure back to the window would cut the upper sink out, and
            // leaving the upper sink's saved procedure alone would keep it calling a sink that has
            // gone.
            EXPECT_EQ(procOf(), &SecondManagerProc) << label;
            EXPECT_EQ(probe(), (Names{"second", "foreign", "window"})) << label;
            second.RemoveHook(hWnd, &upper);
        }
        else
        {
            // Nothing above adopts it: the procedure it had replaced (the first sink's) comes back.
            second.RemoveHook(hWnd, &upper);
            EXPECT_EQ(procOf(), XTPHookManager()->GetHookWndProc()) << label;
            EXPECT_EQ(probe(), (Names{"first", "foreign", "window"})) << label;
            XTPHookManager()->RemoveHook(hWnd, &first);
        }
        // Both orders must end at the foreign procedure, not at the window's original one: a sink
        // gives back what it found, and the foreign subclasser was there first.
        EXPECT_EQ(procOf(), &ForeignProc) << label;
        EXPECT_EQ(probe(), (Names{"foreign", "window"})) << label;
        EXPECT_EQ(XTPHookManager()->Lookup(hWnd), nullptr) << label;
        EXPECT_EQ(second.Lookup(hWnd), nullptr) << label;
        ::DestroyWindow(hWnd);
        // The second manager has no sink left by now, so its destructor at the end of the pass no
        // longer needs the global.
        g_pSecondManager = nullptr;
    }
}

TEST_F(HookManager, DestroyingTheWindowRemovesItsSinkWithoutTheRemovalMessageAndDeletesOwnedReceiversLastToFirst)
{
    for (const char* name : {"a", "b", "c"})
    {
        auto* pHook = new CRecordingHook(name);
        // Pointing this at the receiver itself hands ownership to the manager, which deletes the
        // receiver once it is hooked to no window. "kept" below has no such pointer and stays with
        // the test.
        pHook->m_pAutoDelete = pHook;
        XTPHookManager()->SetHook(m_hWnd, pHook);
    }
    CRecordingHook kept("kept");
    XTPHookManager()->SetHook(m_hWnd, &kept);
    Journal().clear();
    ::DestroyWindow(m_hWnd);

    EXPECT_TRUE(WhoSaw(WM_HOOKMANAGER_SINKREMOVED).empty());
    EXPECT_EQ(WhoSaw(WM_DESTROY), (Names{"kept", "c", "b", "a", "window"}));
    // The receivers hear WM_DESTROY but are not asked about WM_NCDESTROY, which goes to the window
    // alone.
    EXPECT_EQ(WhoSaw(WM_NCDESTROY), Names{"window"}) << "the window's own procedure still gets it";
    EXPECT_EQ(CRecordingHook::Destroyed(), (Names{"c", "b", "a"}));
    EXPECT_EQ(XTPHookManager()->Lookup(m_hWnd), nullptr);
}

TEST_F(HookManager, RemoveAllDropsAReceiverFromEveryWindowAndDeletesAnOwnedOneOnce)
{
    const HWND hOther = RecorderWindow("other", WS_POPUP, CRect(0, 0, 50, 50));
    const WNDPROC pfnOriginal = WindowProc();
    auto* pOwned = new CRecordingHook("owned");
    pOwned->m_pAutoDelete = pOwned;
    CRecordingHook kept("kept");
    XTPHookManager()->SetHook(m_hWnd, pOwned);
    XTPHookManager()->SetHook(hOther, pOwned);
    XTPHookManager()->SetHook(hOther, &kept);

    // Dropped from one window, it lives on for the other.
    XTPHookManager()->RemoveHook(m_hWnd, pOwned);
    EXPECT_TRUE(CRecordingHook::Destroyed().empty());
    // It was the only receiver of this window, so the window is unhooked at once even though the
    // receiver lives on.
    EXPECT_EQ(WindowProc(), pfnOriginal);
    // Hooked again so that RemoveAll has two windows to clear.
    XTPHookManager()->SetHook(m_hWnd, pOwned);

    XTPHookManager()->RemoveAll(pOwned);
    // One entry, although the receiver is taken off two windows: it is deleted only when the last
    // of them lets go.
    EXPECT_EQ(CRecordingHook::Destroyed(), Names{"owned"});
    EXPECT_EQ(XTPHookManager()->Lookup(m_hWnd), nullptr);
    EXPECT_EQ(WindowProc(), pfnOriginal);
    Journal().clear();
    ::SendMessage(hOther, kProbe, 0, 0);
    // RemoveAll takes out the given receiver alone; the other window keeps its sink for "kept".
    EXPECT_EQ(WhoSaw(kProbe), (Names{"kept", "other"}));
    XTPHookManager()->RemoveAll(&kept);
    EXPECT_EQ(XTPHookManager()->Lookup(hOther), nullptr);
}

struct WalkCase
{
    const char* what;
    // What the receiver "b" (asked second of "c", "b", "a") does while it sees the probe.
    std::function<void(HWND, CRecordingHook* pA, CRecordingHook* pB, CRecordingHook* pC)> act;
    Names asked;
};

TEST_F(HookManager, ReceiversThatChangeTheListOrDestroyTheWindowMidWalkBreakNothing)
{
    // By the time b acts, c has been asked and a has not. A receiver removed before its turn is
    // skipped, while removing c changes nothing for this message. One added during the walk,
    // "late", waits for the next message. Dropping every receiver still leaves the window its
    // turn, but destroying the window ends the walk, so neither a nor the window sees the probe.
    const WalkCase cases[] = {
        {"drops itself",
         [](HWND h, auto*, auto* pB, auto*) { XTPHookManager()->RemoveHook(h, pB); },
         {"c", "b", "a", "window"}},
        {"drops the one still to come",
         [](HWND h, auto* pA, auto*, auto*) { XTPHookManager()->RemoveHook(h, pA); },
         {"c", "b", "window"}},
        {"drops the one already asked",
         [](HWND h, auto*, auto*, auto* pC) { XTPHookManager()->RemoveHook(h, pC); },
         {"c", "b", "a", "window"}},
        {"drops every receiver",
         [](HWND, auto* pA, auto* pB, auto* pC)
         {
             // b is in this list too, so it is dropped from inside its own call.
             for (CRecordingHook* p : {pA, pB, pC})
                 XTPHookManager()->RemoveAll(p);
         },
         {"c", "b", "window"}},
        {"adds one",
         [](HWND h, auto*, auto*, auto*)
         {
             auto* pLate = new CRecordingHook("late");
             // Nothing in the test keeps this pointer, so the manager has to delete the receiver
             // when the window goes.
             pLate->m_pAutoDelete = pLate;
             XTPHookManager()->SetHook(h, pLate);
         },
         {"c", "b", "a", "window"}},
        {"destroys the window", [](HWND h, auto*, auto*, auto*) { ::DestroyWindow(h); }, {"c", "b"}},
    };
    for (const WalkCase& c : cases)
    {
        const HWND hWnd = RecorderWindow("window", WS_POPUP, CRect(0, 0, 50, 50));
        CRecordingHook* pA = new CRecordingHook("a");
        CRecordingHook* pB = new CRecordingHook("b");
        CRecordingHook* pC = new CRecordingHook("c");
        for (CRecordingHook* p : {pA, pB, pC})
        {
            p->m_pAutoDelete = p;
            XTPHookManager()->SetHook(hWnd, p);
        }
        // Limits the action to the first probe. The second one below would otherwise repeat it
        // with pointers to receivers that may be deleted by then.
        bool bActed = false;
        // Captures locals of this pass by reference, which holds because the window is destroyed
        // before the pass ends.
        pB->m_fnOnMessage = [&](HWND h, UINT nMessage)
        {
            if (nMessage == kProbe && !bActed)
            {
                bActed = true;
                c.act(h, pA, pB, pC);
            }
        };
        Journal().clear();
        ::SendMessage(hWnd, kProbe, 0, 0);
        EXPECT_EQ(WhoSaw(kProbe), c.asked) << c.what;
        // The last case has already destroyed its window, so there is nothing left to probe.
        if (::IsWindow(hWnd))
        {
            Journal().clear();
            ::SendMessage(hWnd, kProbe, 0, 0);
            // Only the last name is compared, since the receivers still hooked differ from case to
            // case.
            EXPECT_EQ(WhoSaw(kProbe).back(), "window") << c.what << ": the window keeps working";
            ::DestroyWindow(hWnd);
        }
        EXPECT_EQ(XTPHookManager()->Lookup(hWnd), nullptr) << c.what;
    }
}

TEST_F(HookManager, TheLastReceiverDroppingItselfWhileTheOwnerIsDestroyedFreesTheSinkOnlyAfterTheWalk)
{
    // As a shadow does on its owner's WM_DESTROY: the last receiver leaves (and is deleted) while
    // the sink is walking; the window's own procedure still gets the message through the sink.
    auto* pHook = new CRecordingHook("shadow");
    pHook->m_pAutoDelete = pHook;
    pHook->m_fnOnMessage = [pHook](HWND hWnd, UINT nMessage)
    {
        if (nMessage == WM_DESTROY)
            XTPHookManager()->RemoveHook(hWnd, pHook);
    };
    XTPHookManager()->SetHook(m_hWnd, pHook);
    Journal().clear();
    ::DestroyWindow(m_hWnd);
    EXPECT_EQ(WhoSaw(WM_DESTROY), (Names{"shadow", "window"}));
    EXPECT_EQ(WhoSaw(WM_NCDESTROY), Names{"window"});
    // One entry: the destruction that carries on after WM_DESTROY does not delete the receiver a
    // second time.
    EXPECT_EQ(CRecordingHook::Destroyed(), Names{"shadow"});
    EXPECT_EQ(XTPHookManager()->Lookup(m_hWnd), nullptr);
}

TEST_F(HookManager, AtExitEveryWindowGetsItsProcedureBackAndALaterUseGetsAFreshManagerThatGoesToo)
{
    const WNDPROC pfnOriginal = WindowProc();
    bool bFresh = false;
    // Registered before the manager is made, so it runs after the manager is gone.
    plat::AtFrameworkExit(
        [&]
        {
            // This access makes a new manager while the exit handlers are already running. It
            // knows no windows, so the lookup gives null, and hooking "late" leaves it something
            // to clean up.
            bFresh = XTPHookManager()->Lookup(m_hWnd) == nullptr;
            auto* pLate = new CRecordingHook("late");
            pLate->m_pAutoDelete = pLate;
            XTPHookManager()->SetHook(m_hWnd, pLate);
        });
    auto* pOwned = new CRecordingHook("owned");
    pOwned->m_pAutoDelete = pOwned;
    // The first use in this test makes the manager, after the handler above was registered.
    XTPHookManager()->SetHook(m_hWnd, pOwned);
    // Run inside the test because the handler writes to bFresh, a local, through a reference.
    plat::RunFrameworkExitHandlers();

    EXPECT_TRUE(bFresh) << "an access after the manager went gets a fresh, empty one";
    EXPECT_EQ(WindowProc(), pfnOriginal) << "the fresh manager went in the same drain";
    // The order shows two separate clean-ups: the first manager deletes "owned", then the fresh
    // one deletes "late".
    EXPECT_EQ(CRecordingHook::Destroyed(), (Names{"owned", "late"}));
}

TEST_F(HookManager, AReceiverDroppingItselfOnHearingItsSinkLeaveDoesNotFreeTheSinkUnderTheRemoval)
{
    // A manager going away tells each window that its sink leaves; a receiver that drops itself
    // then re-enters the removal that is still running.
    const WNDPROC pfnOriginal = WindowProc();
    // Made with new so that the test can choose the moment of its destruction, with a receiver
    // still hooked.
    auto* pManager = new CXTPHookManager(&SecondManagerProc);
    g_pSecondManager = pManager;
    auto* pLeaver = new CRecordingHook("leaver");
    pLeaver->m_pAutoDelete = pLeaver;
    pLeaver->m_fnOnMessage = [pManager, pLeaver](HWND hWnd, UINT nMessage)
    {
        if (nMessage == WM_HOOKMANAGER_SINKREMOVED)
            pManager->RemoveHook(hWnd, pLeaver);
    };
    pManager->SetHook(m_hWnd, pLeaver);
    // The destructor announces the sink's removal, and the receiver answers by calling RemoveHook
    // on this same manager. The global is cleared only afterwards, as messages to the window may
    // still pass through SecondManagerProc until then.
    delete pManager;
    g_pSecondManager = nullptr;
    EXPECT_EQ(WindowProc(), pfnOriginal);
    EXPECT_EQ(CRecordingHook::Destroyed(), Names{"leaver"});
    // The global is null now, so a window still on SecondManagerProc would call into no manager;
    // 77 shows that its own procedure answers directly.
    EXPECT_EQ(Probe(), kWindowAnswer);
}

} // namespace

namespace
{

WNDPROC g_pfnRecorderProc = nullptr;
// Null means that RemovingProc only passes messages on.
CXTPHookManagerHookAble* g_pRemovedByWindow = nullptr;

// The window's own procedure drops the receiver when it hears WM_APP, as a popup that removes its
// shadow while it handles its own timer does.
LRESULT CALLBACK RemovingProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    // The removal comes before the message is passed on, so the recorder below still handles
    // WM_APP inside the call of a sink that has just lost its last receiver.
    if (nMessage == WM_APP && g_pRemovedByWindow)
        XTPHookManager()->RemoveHook(hWnd, g_pRemovedByWindow);
    return ::CallWindowProc(g_pfnRecorderProc, hWnd, nMessage, wParam, lParam);
}

} // namespace

TEST_F(HookManager, TheWindowsOwnProcedureDroppingTheLastReceiverFreesTheSinkOnlyAfterTheCall)
{
    // Installed before the hook, so the sink sits above this procedure and calls it. That is what
    // puts the removal inside the sink's own call.
    g_pfnRecorderProc = (WNDPROC)::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, (LONG_PTR)&RemovingProc);
    // Owned by the test and not auto-deleted, so it is the life of the sink alone that is at stake
    // here.
    CRecordingHook hook("shadow");
    g_pRemovedByWindow = &hook;
    XTPHookManager()->SetHook(m_hWnd, &hook);
    Journal().clear();
    ::SendMessage(m_hWnd, WM_APP, 0, 0);
    EXPECT_EQ(WhoSaw(WM_APP), (Names{"shadow", "window"}));
    EXPECT_EQ(XTPHookManager()->Lookup(m_hWnd), nullptr);
    EXPECT_EQ((WNDPROC)::GetWindowLongPtr(m_hWnd, GWLP_WNDPROC), &RemovingProc) << "the procedure below is back";
    ::SendMessage(m_hWnd, WM_APP + 1, 0, 0);
    // WM_APP + 1 does not trigger the removal; it shows that messages now reach the window without
    // a sink in between.
    EXPECT_EQ(WhoSaw(WM_APP + 1), Names{"window"});
    // Cleared because the receiver is a local about to go, while RemovingProc stays on the window
    // and would use the pointer at another WM_APP.
    g_pRemovedByWindow = nullptr;
}
