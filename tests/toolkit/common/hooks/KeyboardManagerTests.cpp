// The keyboard manager through synthetic keys: its hooks live while receivers are registered, keys
// are offered newest first and swallowed unless a receiver answers 2, Alt ends tracking, losing
// the activation ends it too, and receivers may unregister while a key is offered.
#include "tests/toolkit/common/hooks/HookTestSupport.h"
#include "toolkit/common/hooks/XTPKeyboardManager.h"
#include "toolkit/common/hooks/XTPMouseManager.h"

#include "platform/win/UserTesting.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tktest;
using Names = std::vector<std::string>;
namespace input = plat::input;

namespace
{

// Gives each test an active, focused recorder window, so a key that gets past the hooks shows up
// in the journal under "window". The receivers "a" and "b" are members and answer 0 until a test
// changes them.
class KeyboardManager : public HookTest
{
protected:
    void SetUp() override
    {
        HookTest::SetUp();
        m_hWnd = RecorderWindow("window", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200));
        ::SetActiveWindow(m_hWnd);
        ::SetFocus(m_hWnd);
        // Activation and focus messages are delivered and then thrown away, so the journal starts
        // with the test's own input.
        plat::PumpMessages();
        Journal().clear();
    }
    void TearDown() override
    {
        // The receivers are members of this fixture, so they leave the manager before they are
        // destroyed. This also runs for receivers a test has already taken out.
        for (CRecordingHook* pHook : {&m_a, &m_b})
            XTPKeyboardManager()->UnhookKeyboard(pHook);
        HookTest::TearDown();
    }
    // Synthetic input waits until messages are pumped; after this returns, the hooks and the
    // window have dealt with it and the journal can be checked.
    static void Keys(const std::function<void()>& fnKeys)
    {
        fnKeys();
        plat::PumpMessages();
    }
    // The receivers a key going down was offered to, in order.
    static Names Asked()
    {
        Names names;
        for (const Seen& seen : Journal())
        {
            // The window writes into the same journal, so its name is what tells its entries from
            // the receivers'.
            if (seen.who != "window" && seen.message == WM_KEYDOWN)
                names.push_back(seen.who);
        }
        return names;
    }
    // The keys the window saw go down (WM_KEYDOWN and WM_SYSKEYDOWN), as their virtual keys.
    static std::vector<WPARAM> WindowKeys()
    {
        std::vector<WPARAM> keys;
        for (const Seen& seen : Journal())
        {
            // With Alt held the same key arrives as WM_SYSKEYDOWN, so both messages count as a key
            // going down.
            if (seen.who == "window" && (seen.message == WM_KEYDOWN || seen.message == WM_SYSKEYDOWN))
                keys.push_back(seen.wParam);
        }
        return keys;
    }

    HWND m_hWnd = NULL;
    CRecordingHook m_a{"a"}, m_b{"b"};
};

// "a" is registered twice on purpose: it must be asked once and must leave with a single
// UnhookKeyboard. After that call "b" alone keeps the hooks in place.
TEST_F(KeyboardManager, TheHooksComeWithTheFirstReceiverAndGoWithTheLast)
{
    EXPECT_FALSE(XTPKeyboardManager()->IsKeyboardHooked());
    XTPKeyboardManager()->HookKeyboard(&m_a);
    XTPKeyboardManager()->HookKeyboard(&m_a);
    XTPKeyboardManager()->HookKeyboard(&m_b);
    EXPECT_TRUE(XTPKeyboardManager()->IsKeyboardHooked());
    Keys([] { input::Key('Q'); });
    EXPECT_EQ(Asked(), (Names{"b", "a"})) << "each once, the last registered first";
    EXPECT_TRUE(WindowKeys().empty());

    XTPKeyboardManager()->UnhookKeyboard(&m_a);
    EXPECT_TRUE(XTPKeyboardManager()->IsKeyboardHooked());
    XTPKeyboardManager()->UnhookKeyboard(&m_b);
    EXPECT_FALSE(XTPKeyboardManager()->IsKeyboardHooked());
    // The first key's entries are dropped, so the window's name in the last check can come from
    // the second key alone.
    Journal().clear();
    Keys([] { input::Key('Q'); });
    EXPECT_EQ(WhoSaw(WM_KEYDOWN), Names{"window"});
}

// One combination of answers: which receivers get asked, and whether the key reaches the window. A
// receiver missing from "asked" was cut off by a nonzero answer from a newer one.
struct KeyCase
{
    const char* what;
    int nAnswerA, nAnswerB; // "a" registered first, "b" second
    bool bAlt;              // the key comes with Alt held
    Names asked;
    bool bPassed;
};

// The walk stops at the first nonzero answer. With b = 2 and a = 0, "b" alone is asked and the
// window gets the key; with both at 0, both are asked and the key is still swallowed. So 0 means
// "ask the next one", not "let it through".
TEST_F(KeyboardManager, KeysAreOfferedNewestFirstAndPassOnlyWhenAReceiverAnswersTwo)
{
    const KeyCase cases[] = {
        {"both answer 0: swallowed all the same", 0, 0, false, {"b", "a"}, false},
        {"the newest handles it", 0, 1, false, {"b"}, false},
        {"the oldest handles it", 1, 0, false, {"b", "a"}, false},
        {"the newest passes it on", 0, 2, false, {"b"}, true},
        {"the oldest passes it on", 2, 0, false, {"b", "a"}, true},
        {"Alt with a key, unanswered", 0, 0, true, {"b", "a"}, false},
        {"Alt with a key, passed on", 2, 0, true, {"b", "a"}, true},
    };
    for (const KeyCase& c : cases)
    {
        m_a.m_nAnswer = c.nAnswerA;
        m_b.m_nAnswer = c.nAnswerB;
        XTPKeyboardManager()->HookKeyboard(&m_a);
        XTPKeyboardManager()->HookKeyboard(&m_b);
        // Cleared once both are registered, so each row counts its own key and nothing from the
        // row before.
        Journal().clear();
        Keys(
            [&]
            {
                if (c.bAlt)
                    input::KeyDown(VK_MENU);
                input::Key('F');
                if (c.bAlt)
                    input::KeyUp(VK_MENU);
            });
        EXPECT_EQ(Asked(), c.asked) << c.what;
        for (const Seen& seen : Journal())
        {
            if (seen.who != "window" && seen.message == WM_KEYDOWN)
            {
                EXPECT_EQ(seen.wParam, (WPARAM)'F') << c.what << ": only the key going down is offered";
                // Bit 29 of a key message's lParam is set while Alt is held, so this shows that
                // receivers get the real key data although the message they see is WM_KEYDOWN in
                // both cases.
                EXPECT_EQ((seen.lParam & 0x20000000) != 0, c.bAlt) << c.what << ": with its key data";
            }
        }
        // A first Alt press is swallowed whether or not anything tracks.
        EXPECT_EQ(WindowKeys(), c.bPassed ? std::vector<WPARAM>{'F'} : std::vector<WPARAM>{}) << c.what;
        // With Alt down the release comes as WM_SYSKEYUP, so the message looked for depends on the
        // case.
        EXPECT_FALSE(WhoSaw(c.bAlt ? WM_SYSKEYUP : WM_KEYUP).empty()) << c.what << ": key-ups are not offered";
        XTPKeyboardManager()->UnhookKeyboard(&m_a);
        XTPKeyboardManager()->UnhookKeyboard(&m_b);
    }
}

// The wheel follows another rule than keys: if all receivers answer 0 the window gets the message,
// and any nonzero answer removes it, 2 included, which for a key would mean passing it on.
TEST_F(KeyboardManager, TheWheelIsOfferedNewestFirstAndAnyAnswerRemovesIt)
{
    struct Case
    {
        const char* what;
        int nAnswerA, nAnswerB;
        Names asked;
        bool bPassed;
    } const cases[] = {
        {"nobody answers: the window has it", 0, 0, {"b", "a"}, true},
        {"the newest answers 2: removed", 0, 2, {"b"}, false},
        {"the oldest answers 1: removed", 1, 0, {"b", "a"}, false},
    };
    for (const Case& c : cases)
    {
        m_a.m_nAnswer = c.nAnswerA;
        m_b.m_nAnswer = c.nAnswerB;
        XTPKeyboardManager()->HookKeyboard(&m_a);
        XTPKeyboardManager()->HookKeyboard(&m_b);
        Journal().clear();
        Keys(
            []
            {
                // The cursor is put over the window first, so the wheel has a target and the
                // position in lParam is known.
                input::MoveMouse(30, 40);
                input::KeyDown(VK_CONTROL);
                input::Wheel(-WHEEL_DELTA);
                input::KeyUp(VK_CONTROL);
            });
        Names asked;
        for (const Seen& seen : Journal())
        {
            if (seen.who != "window" && seen.message == WM_MOUSEWHEEL)
            {
                asked.push_back(seen.who);
                // A receiver must get a complete wheel message: the signed delta in the high word
                // of wParam, the key state in the low word and the screen point in lParam.
                EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(seen.wParam), -WHEEL_DELTA) << c.what;
                EXPECT_EQ(GET_KEYSTATE_WPARAM(seen.wParam), (WORD)MK_CONTROL) << c.what;
                EXPECT_EQ(CPoint(GET_X_LPARAM(seen.lParam), GET_Y_LPARAM(seen.lParam)), CPoint(30, 40)) << c.what;
            }
        }
        EXPECT_EQ(asked, c.asked) << c.what;
        // WhoSaw counts receivers and window together, so taking off the receivers leaves the
        // window's share. When nobody answers, three entries less two asked gives 1; when "b"
        // answers 2, one less one gives 0.
        EXPECT_EQ(WhoSaw(WM_MOUSEWHEEL).size() - asked.size(), c.bPassed ? 1u : 0u) << c.what;
        XTPKeyboardManager()->UnhookKeyboard(&m_a);
        XTPKeyboardManager()->UnhookKeyboard(&m_b);
    }
    Journal().clear();
    // The cursor still rests at 30,40 over the window, so no new move is needed.
    Keys([] { input::Wheel(WHEEL_DELTA); });
    EXPECT_EQ(WhoSaw(WM_MOUSEWHEEL), Names{"window"}) << "no receivers: no hook";
}

// Alt has two roles. Its first press, with the capture count at zero, ends tracking and goes no
// further; a repeat reaches the window. With a positive count it is offered to the receivers like
// other keys and leaves the bars tracked.
TEST_F(KeyboardManager, AFirstAltPressEndsTrackingAndIsSwallowedWhileARepeatedOnePasses)
{
    CFakeBar menu("menu", CRect(300, 0, 500, 20)), popup("popup", CRect(300, 20, 400, 200));
    XTPMouseManager()->SetTrack(&menu);
    XTPMouseManager()->SetTrack(&popup);
    XTPKeyboardManager()->HookKeyboard(&m_a);
    Journal().clear();

    Keys([] { input::KeyDown(VK_MENU); });
    EXPECT_EQ(BarEvents(), (Names{"menu:tracklost", "popup:tracklost"}));
    EXPECT_TRUE(WindowKeys().empty());
    EXPECT_TRUE(Asked().empty()) << "Alt is not offered to the receivers";
    // A second press without a release in between is what a held key produces.
    Keys([] { input::KeyDown(VK_MENU); }); // held: the key repeats
    EXPECT_EQ(WindowKeys(), std::vector<WPARAM>{VK_MENU});
    Keys([] { input::KeyUp(VK_MENU); });

    // While the mouse manager's capture count is positive, Alt is a key like any other.
    XTPMouseManager()->SetTrack(&menu);
    // Tracking has ended above, so the menu is tracked again before the count is raised; otherwise
    // an empty bar list would prove nothing.
    XTPMouseManager()->LockMouseMove();
    Journal().clear();
    Keys([] { input::KeyDown(VK_MENU); });
    EXPECT_TRUE(BarEvents().empty());
    EXPECT_EQ(Asked(), Names{"a"});
    // "a" answers 0, so here the ordinary key rule swallows Alt.
    EXPECT_TRUE(WindowKeys().empty());
    Keys([] { input::KeyUp(VK_MENU); });
    // Each LockMouseMove needs its unlock, or the count stays positive.
    XTPMouseManager()->UnlockMouseMove();
}

// The same deactivation is sent without and with a registered receiver; just the second round ends
// tracking. WM_ACTIVATEAPP with TRUE must leave the bars alone in both rounds.
TEST_F(KeyboardManager, TheApplicationLosingTheActivationEndsTrackingWhileReceiversAreRegistered)
{
    CFakeBar menu("menu", CRect(300, 0, 500, 20)), popup("popup", CRect(300, 20, 400, 200));
    // The unregistered round has to come first: "a" stays registered from the second round until
    // TearDown.
    for (const bool bRegistered : {false, true})
    {
        XTPMouseManager()->SetTrack(&menu);
        XTPMouseManager()->SetTrack(&popup);
        if (bRegistered)
            XTPKeyboardManager()->HookKeyboard(&m_a);
        Journal().clear();
        ::SendMessage(m_hWnd, WM_ACTIVATEAPP, TRUE, 0);
        EXPECT_TRUE(BarEvents().empty());
        ::SendMessage(m_hWnd, WM_ACTIVATEAPP, FALSE, 0);
        EXPECT_EQ(BarEvents(), bRegistered ? (Names{"menu:tracklost", "popup:tracklost"}) : Names{})
            << "registered: " << bRegistered;
        EXPECT_EQ(WhoSaw(WM_ACTIVATEAPP), (Names{"window", "window"})) << "the window still gets it";
        // Without a receiver both bars are still tracked at this point, so they are taken out
        // before the next round tracks them again.
        XTPMouseManager()->RemoveTrack(&popup);
        XTPMouseManager()->RemoveTrack(&menu);
    }
}

// What the newest receiver does to the registrations while it is being asked, and what must come
// of it: who is still asked, whether the key passes and whether the hooks remain.
struct UnhookCase
{
    const char* what;
    std::function<void(CRecordingHook& a, CRecordingHook& b)> act; // run by "b" as it is asked
    int nAnswerB;
    Names asked;
    bool bPassed;
    bool bStillHooked;
};

// The list of receivers changes in the middle of the walk over it. When "b" removes itself, "a"
// must still be asked; when "b" removes "a", "a" must not be. When both leave, the hooks go during
// the call, yet the answer "b" then gives still decides about the key.
TEST_F(KeyboardManager, AReceiverThatUnregistersWhileAKeyIsOfferedBreaksNothing)
{
    const UnhookCase cases[] = {
        {"b leaves", [](auto&, auto& b) { XTPKeyboardManager()->UnhookKeyboard(&b); }, 0, {"b", "a"}, false, true},
        {"b takes a out", [](auto& a, auto&) { XTPKeyboardManager()->UnhookKeyboard(&a); }, 0, {"b"}, false, true},
        {"both leave, b swallows the key",
         [](auto& a, auto& b)
         {
             XTPKeyboardManager()->UnhookKeyboard(&b);
             XTPKeyboardManager()->UnhookKeyboard(&a);
         },
         0,
         {"b"},
         false,
         false},
        {"both leave, b passes the key on",
         [](auto& a, auto& b)
         {
             XTPKeyboardManager()->UnhookKeyboard(&a);
             XTPKeyboardManager()->UnhookKeyboard(&b);
         },
         2,
         {"b"},
         true,
         false},
    };
    for (const UnhookCase& c : cases)
    {
        m_b.m_nAnswer = c.nAnswerB;
        XTPKeyboardManager()->HookKeyboard(&m_a);
        XTPKeyboardManager()->HookKeyboard(&m_b);
        bool bActed = false;
        m_b.m_fnOnMessage = [&](HWND, UINT)
        {
            // The action runs for the first key alone. Where "b" stays registered it is asked
            // again for the second key and would otherwise repeat the action.
            if (!bActed)
            {
                bActed = true;
                c.act(m_a, m_b);
            }
        };
        Journal().clear();
        Keys([] { input::Key('K'); });
        EXPECT_EQ(Asked(), c.asked) << c.what;
        EXPECT_EQ(WindowKeys(), c.bPassed ? std::vector<WPARAM>{'K'} : std::vector<WPARAM>{}) << c.what;
        // One remaining receiver is enough to keep the hooks, so the first two cases stay hooked
        // and the last two do not.
        EXPECT_EQ(XTPKeyboardManager()->IsKeyboardHooked(), c.bStillHooked) << c.what;

        // The next key finds the hooks as the receivers left them.
        Journal().clear();
        Keys([] { input::Key('L'); });
        // Whoever is left answers 0 and so swallows the second key; with nobody left it reaches
        // the window.
        EXPECT_EQ(WindowKeys(), c.bStillHooked ? std::vector<WPARAM>{} : std::vector<WPARAM>{'L'}) << c.what;
        // The callback refers to bActed and to this row, so it is dropped before the round ends.
        m_b.m_fnOnMessage = nullptr;
        m_b.m_nAnswer = 0;
        XTPKeyboardManager()->UnhookKeyboard(&m_a);
        XTPKeyboardManager()->UnhookKeyboard(&m_b);
    }
}

// Runs the exit handlers while a receiver is still registered, so the keyboard hook has to go with
// its manager and not through UnhookKeyboard.
TEST_F(KeyboardManager, TheMainThreadsManagersGoInTheExitSequenceTakingTheirHooksWithThem)
{
    XTPKeyboardManager()->HookKeyboard(&m_a);
    XTPMouseManager();
    plat::RunFrameworkExitHandlers(); // XTPToolkitStartup armed both
    // The slots are read directly with GetDataNA, which does not create the object; asking through
    // the accessor could bring a new manager into being and hide the result.
    EXPECT_EQ(XTPKeyboardManagerSlot().GetDataNA(), nullptr);
    EXPECT_EQ(XTPMouseManagerSlot().GetDataNA(), nullptr);
    Journal().clear();
    Keys([] { input::Key('Q'); });
    EXPECT_EQ(WhoSaw(WM_KEYDOWN), Names{"window"}) << "no hook left behind";
}

} // namespace
