// The edit control on a bar: its edit window placed and shown with it, the spin step as a table,
// the held spin half on the virtual clock, keys, focus notices, and its stored keys across the
// schema gates.
#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/bars/XTPCommandBarsLayout.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace cbtest;

namespace
{

// The id the edit control is added to the bar with.
constexpr int kEditId = 300;
// The control on the bar, in the bar's client coordinates (the bar lies at the screen's (0, 0)).
const CRect kControlRect(10, 5, 130, 27);

// One edit control stands on the bar, and the site writes each notice down as text. A test can
// answer notices through m_onNotify, or use RunLater to act while a spin press is running its own
// message loop and the test's code after PumpMessages has not been reached.
class ControlEdit : public SiteBarTest
{
protected:
    void SetUp() override
    {
        SiteBarTest::SetUp();
        m_site.m_onMessage = [this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
        {
            // For this message wParam is an index into m_later. It is checked against the size, so
            // a number outside the list falls through to the ordinary handling.
            if (message == kRunLater && wParam < m_later.size())
            {
                m_later[wParam]();
                return TRUE;
            }
            if (message != WM_XTP_COMMAND)
                return FALSE;
            const NMXTPCONTROL* pNM = reinterpret_cast<const NMXTPCONTROL*>(lParam);
            std::string strNote = std::to_string(pNM->hdr.code);
            // Only the two spin notices carry the larger structure with iDelta, so the cast is
            // made for these codes alone. A step up by 5 is noted as the code, a space and "5".
            if (pNM->hdr.code == XTP_EN_SPINUP || pNM->hdr.code == XTP_EN_SPINDOWN)
                strNote += " " + std::to_string(static_cast<const NMXTPSPIN*>(pNM)->iDelta);
            m_notes.push_back(strNote);
            *pResult = m_onNotify ? m_onNotify(pNM->hdr.code) : 0;
            return TRUE;
        };
        CXTPControl* pControl = m_bar.GetControls()->AddNew(xtpControlEdit, kEditId);
        ASSERT_NE(pControl, nullptr);
        ASSERT_TRUE(pControl->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)));
        m_pEdit = static_cast<CXTPControlEdit*>(pControl);
    }
    CRect EditWindowRect() const
    {
        // GetWindowRect answers in screen coordinates. They are turned into the bar's, the ones
        // kControlRect is given in.
        CRect rc;
        ::GetWindowRect(m_pEdit->GetEditHwnd(), &rc);
        m_bar.ScreenToClient(&rc);
        return rc;
    }
    // The text as shown, which is the hint while the hint is showing.
    std::string Text() const { return (LPCTSTR)m_pEdit->GetEditText(); }
    // Runs the function from a posted message: inside a modal loop, after what posted it and
    // before any timer.
    void RunLater(std::function<void()> fn)
    {
        m_later.push_back(std::move(fn));
        m_site.PostMessage(kRunLater, m_later.size() - 1);
    }
    static constexpr UINT kRunLater = WM_APP + 10;
    std::vector<std::function<void()>> m_later;

    CXTPControlEdit* m_pEdit = nullptr;
    std::vector<std::string> m_notes;
    // May be left empty, and the site then answers 0. Otherwise its result goes back to the
    // control, which for a spin notice decides whether the control takes the step itself.
    std::function<LRESULT(UINT code)> m_onNotify;
};

using Notes = std::vector<std::string>;

TEST_F(ControlEdit, ANewEditHasItsTypeAndWidthAndItsWindowComesWithItsFirstPlace)
{
    EXPECT_EQ(m_pEdit->GetType(), xtpControlEdit);
    EXPECT_EQ(m_pEdit->GetWidth(), 100);
    // Until the control has a place on a bar there is no window, and without a window it cannot
    // take the focus. Both change with the SetRect below.
    EXPECT_EQ(m_pEdit->GetEditHwnd(), (HWND)NULL);
    EXPECT_FALSE(m_pEdit->IsFocusable());
    // The spin buttons are off in a new control, so they have no area to click.
    EXPECT_TRUE(m_pEdit->GetSpinButtonsRect().IsRectEmpty());

    m_pEdit->SetRect(kControlRect);
    const HWND hWndEdit = m_pEdit->GetEditHwnd();
    ASSERT_NE(hWndEdit, (HWND)NULL);
    EXPECT_EQ(::GetParent(hWndEdit), m_bar.GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(hWndEdit));
    EXPECT_EQ(::SendMessage(hWndEdit, WM_XTP_QUERYHOSTED, 0, 0), 1);
    EXPECT_TRUE(m_pEdit->IsFocusable());
}

// From the control at (10, 5)-(130, 27) the edit starts 4 pixels in, at 14, or at 44 after a label
// of 30. It ends at 130 - 3 = 127, or at 130 - 20 = 110 beside the spin buttons. Top and bottom
// move in by 3.
TEST_F(ControlEdit, TheEditWindowEndsThreePixelsOrTwentyFromTheRightEdge)
{
    struct Case
    {
        const char* name;
        BOOL bSpin;
        int nLabel;
        CRect rcEdit;
    } const cases[] = {
        {"plain", FALSE, 0, CRect(14, 8, 127, 24)},
        {"spin buttons", TRUE, 0, CRect(14, 8, 110, 24)},
        {"a label", FALSE, 30, CRect(44, 8, 127, 24)},
    };
    for (const Case& c : cases)
    {
        m_pEdit->ShowSpinButtons(c.bSpin);
        m_pEdit->SetLabelWidth(c.nLabel);
        // The control gets the same rectangle in every case. Marking the position as out of date
        // makes SetRect place the window again for the new options.
        m_pEdit->MarkWindowPosDirty();
        m_pEdit->SetRect(kControlRect);
        EXPECT_EQ(EditWindowRect(), c.rcEdit) << c.name;
    }
    m_pEdit->ShowSpinButtons(TRUE);
    // The buttons take 17 pixels, from 130 - 18 to 130 - 1, and lie 1 pixel inside the control's
    // top and bottom. That leaves 2 pixels between them and the edit.
    EXPECT_EQ(m_pEdit->GetSpinButtonsRect(), CRect(112, 6, 129, 26));
}

TEST_F(ControlEdit, TheWindowIsHiddenWithTheControlAndGoesWithTheBar)
{
    m_pEdit->SetRect(kControlRect);
    // The handle is kept in a local because the control no longer has the window once it leaves
    // the bar.
    const HWND hWndEdit = m_pEdit->GetEditHwnd();
    m_pEdit->SetVisible(FALSE);
    EXPECT_FALSE(::IsWindowVisible(hWndEdit));
    m_pEdit->SetVisible(TRUE);
    EXPECT_TRUE(::IsWindowVisible(hWndEdit));
    m_pEdit->SetParent(nullptr);
    EXPECT_FALSE(::IsWindow(hWndEdit)) << "a control without a bar keeps no window";
    // The control goes back on its bar, so the end of the test finds it where the fixture put it.
    m_pEdit->SetParent(&m_bar);
}

TEST_F(ControlEdit, TheHintShowsInTheEmptyUnfocusedEditAndIsNeverItsText)
{
    m_pEdit->SetEditHint("Find");
    m_pEdit->SetRect(kControlRect);
    EXPECT_EQ(Text(), "Find");
    EXPECT_EQ(std::string(m_pEdit->GetEditTextWithoutHint()), "");
    m_pEdit->SetFocused(TRUE);
    EXPECT_EQ(::GetFocus(), m_pEdit->GetEditHwnd());
    EXPECT_EQ(Text(), "") << "focusing clears the hint";
    m_pEdit->SetFocused(FALSE);
    EXPECT_EQ(Text(), "Find");
    // Putting the hint in and taking it out changes the window's text twice, yet the site hears
    // only of the focus: no EN_CHANGE comes for the hint.
    EXPECT_EQ(m_notes, (Notes{std::to_string(EN_SETFOCUS), std::to_string(EN_KILLFOCUS)}));
}

// A step adds the signed step and then moves on in the same direction to a multiple of it. 7 up by
// 5 is 12, then 15; 7 down by 5 is 2, then 0; -10 up by 20 is 10, then 20. At the ends of the
// range the last multiple inside wins: 2147483645 for 5 and -2147483640 for 20. Text that is no
// number counts as 0, and what follows a number is ignored.
TEST_F(ControlEdit, SpinStepsWalkToTheNextMultipleOfTheStepWithinThe32BitRange)
{
    struct Case
    {
        const char* text;
        int nStep, nDirection;
        const char* result;
    } const cases[] = {
        {"7", 1, +1, "8"},
        {"7", 5, +1, "15"},
        {"7", 5, -1, "0"},
        {"10", 5, +1, "15"},
        {"not a number", 1, +1, "1"},
        {"  42 apples", 1, -1, "41"},
        {"-7", 5, +1, "0"},
        {"-7", 5, -1, "-15"},
        {"-10", 20, +1, "20"},
        {"123456789012345678901234567890", 1, +1, "2147483647"},
        {"-123456789012345678901234567890", 1, -1, "-2147483648"},
        {"2147483647", 1, +1, "2147483647"},
        {"2147483647", 5, +1, "2147483645"},
        {"2147483646", 1, -1, "2147483645"},
        {"-2147483648", 20, -1, "-2147483640"},
        {"-2147483648", 1, +1, "-2147483647"},
    };
    m_pEdit->SetRect(kControlRect);
    for (const Case& c : cases)
    {
        m_pEdit->SetEditText(c.text);
        // Cleared after the text is set, so that the notices compared are the step's own.
        m_notes.clear();
        m_pEdit->SpinStep(c.nStep, c.nDirection);
        EXPECT_EQ(Text(), c.result) << c.text << " by " << c.nStep * c.nDirection;
        const std::string strCode = std::to_string(c.nDirection > 0 ? XTP_EN_SPINUP : XTP_EN_SPINDOWN);
        // The notice carries the step asked for, not the change in value: 7 down by 5 reports -5
        // although the value falls by 7. One further notice follows it.
        EXPECT_EQ(m_notes, (Notes{strCode + " " + std::to_string(c.nStep * c.nDirection), "100"})) << c.text;
    }
}

TEST_F(ControlEdit, ASiteThatAnswersTheSpinNoticeTakesTheStepOver)
{
    m_pEdit->SetRect(kControlRect);
    m_pEdit->SetEditText("7");
    // Any answer other than 0 would do the same as the 1 here: the control leaves its text alone,
    // and the second notice of a normal step does not come.
    m_onNotify = [](UINT code) { return code == XTP_EN_SPINUP ? (LRESULT)1 : 0; };
    m_pEdit->SpinStep(1, +1);
    EXPECT_EQ(Text(), "7");
    EXPECT_EQ(m_notes, (Notes{std::to_string(XTP_EN_SPINUP) + " 1"}));
}

// Holding the upper spin half: after each step the test lets the time pass to 1 ms before the next
// step is due, records a probe there, then lets the last millisecond pass; a step that came early
// would come before its probe.
TEST_F(ControlEdit, AHeldSpinHalfStepsAtOnceAfter530MsThenEvery100AndSpeedsUp)
{
    m_pEdit->ShowSpinButtons(TRUE);
    m_pEdit->SetRect(kControlRect);
    m_pEdit->SetEditText("0");

    struct Step
    {
        DWORD dwAt;
        std::string strText;
    };
    std::vector<Step> steps;
    std::vector<std::string> order;
    // Step times are measured from here, before the press. The clock moves only when the test
    // advances it, so they can be compared exactly.
    const DWORD dwStart = ::GetTickCount();
    m_onNotify = [&](UINT code)
    {
        // Each step sends a spin notice and then this one. Recording at the second means the text
        // already holds the new value.
        if (code != CBN_XTP_EXECUTE)
            return (LRESULT)0;
        steps.push_back({::GetTickCount() - dwStart, Text()});
        order.push_back("step");
        // The press keeps control until the button is up, so the release has to come from inside.
        // After 60 steps, at 530 + 58 * 100 = 6330 ms, all three step sizes have been seen.
        if (steps.size() == 60)
        {
            plat::input::Release();
            return (LRESULT)0;
        }
        // The first wait is longer than the later ones, as with a held key: 530 ms, then 100 ms
        // each.
        const uint64_t nGap = steps.size() == 1 ? CXTPControlEdit::kSpinFirstDelay : CXTPControlEdit::kSpinRepeatDelay;
        RunLater(
            [&, nGap]
            {
                // After a gap of 530 this stops at 529 ms. The probe is posted as a message of its
                // own, so a step that was already due has its chance to get in before it.
                plat::Clock::Advance(nGap - 1);
                RunLater(
                    [&]
                    {
                        order.push_back("probe");
                        plat::Clock::Advance(1);
                    });
            });
        return (LRESULT)0;
    };

    const CRect rcSpin = m_pEdit->GetSpinButtonsRect();
    // Two pixels below the top edge lies in the upper half, the one that counts up.
    plat::input::MoveMouse(rcSpin.CenterPoint().x, rcSpin.top + 2);
    plat::input::Press();
    // Returns only when the press is over, so everything recorded above has happened by the next
    // line.
    plat::PumpMessages();

    ASSERT_EQ(steps.size(), 60u);
    // Steps and probes take turns, starting with a step, so every odd place must be a probe. An
    // early step would put two steps side by side.
    for (size_t i = 1; i < order.size(); i += 2)
        ASSERT_EQ(order[i], "probe") << "no step before its time, " << i;
    int nValue = 0;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        const DWORD dwAt = i == 0 ? 0 : 530 + 100 * (DWORD)(i - 1);
        EXPECT_EQ(steps[i].dwAt, dwAt) << i;
        // Steps of 5 begin at 2048 ms and steps of 20 at 5120. With steps at 530, 630 and so on,
        // the first of 5 falls at 2130 and the first of 20 at 5130.
        const int nStep = dwAt >= 5 * 1024 ? 20 : dwAt >= 2 * 1024 ? 5 : 1;
        nValue += nStep;
        // Moves the expected value up to a multiple of the step. Seventeen steps of 1 give 17; the
        // next adds 5 to make 22 and goes on to 25.
        nValue += (nStep - nValue % nStep) % nStep;
        EXPECT_EQ(steps[i].strText, std::to_string(nValue)) << "at " << dwAt;
    }
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    EXPECT_EQ(m_pEdit->GetPressed(), 0);
}

TEST_F(ControlEdit, LeavingTheHeldHalfPausesAndReturningRestartsTheAcceleration)
{
    m_pEdit->ShowSpinButtons(TRUE);
    m_pEdit->SetRect(kControlRect);
    m_pEdit->SetEditText("0");
    const CRect rcSpin = m_pEdit->GetSpinButtonsRect();
    const CPoint ptIn(rcSpin.CenterPoint().x, rcSpin.top + 2);
    std::vector<std::string> texts;
    m_onNotify = [&](UINT code)
    {
        if (code != CBN_XTP_EXECUTE)
            return (LRESULT)0;
        texts.push_back(Text());
        const size_t nSteps = texts.size();
        RunLater(
            [&, nSteps]
            {
                // Steps 1 to 19 each let the next one come due: 530 ms after the first, then 100
                // ms.
                if (nSteps < 20)
                {
                    plat::Clock::Advance(nSteps == 1 ? 530 : 100);
                    return;
                }
                // The only step after the twentieth comes once the pointer has returned. It ends
                // the press.
                if (nSteps > 20)
                {
                    plat::input::Release();
                    return;
                }
                // 2330 ms held. The pointer leaves the half: the spin timer comes due outside it;
                // the test's timer, later, brings the pointer back.
                m_site.SetTimer(77, 150, nullptr);
                plat::input::MoveMouse(rcSpin.left - 30, ptIn.y);
                // Both timers come due in these 150 ms, the spin timer at 100 with the pointer
                // outside and the test's at 150.
                plat::Clock::Advance(150);
            });
        return (LRESULT)0;
    };
    // The fixture's handler is copied before it is replaced, so the new one can pass on whatever
    // is not the test's own timer.
    auto onMessage = m_site.m_onMessage;
    m_site.m_onMessage = [&, onMessage](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
    {
        if (message == WM_TIMER && wParam == 77)
        {
            // The timer would go on firing, and one return of the pointer is wanted.
            m_site.KillTimer(77);
            texts.push_back("back");
            plat::input::MoveMouse(ptIn.x, ptIn.y);
            plat::Clock::Advance(100);
            return TRUE;
        }
        return onMessage(message, wParam, lParam, pResult);
    };
    plat::input::MoveMouse(ptIn.x, ptIn.y);
    plat::input::Press();
    plat::PumpMessages();
    // Twenty steps, the "back" mark and one step after it. The places read below depend on this
    // count.
    ASSERT_EQ(texts.size(), 22u);
    EXPECT_EQ(texts[17], "25") << "held past 2048 ms: steps of 5";
    EXPECT_EQ(texts[19], "35");
    EXPECT_EQ(texts[20], "back") << "no step while the pointer was outside";
    EXPECT_EQ(texts[21], "36") << "back in the half: the acceleration starts again";
}

TEST_F(ControlEdit, AQuitMetDuringASpinPressIsPostedAgainAndEndsThePress)
{
    m_pEdit->ShowSpinButtons(TRUE);
    m_pEdit->SetRect(kControlRect);
    m_pEdit->SetEditText("5");
    // The quit is posted from within the step, while the press is still reading messages, so the
    // press is what meets it first.
    m_onNotify = [](UINT code)
    {
        if (code == CBN_XTP_EXECUTE)
            ::PostQuitMessage(3);
        return (LRESULT)0;
    };
    const CRect rcSpin = m_pEdit->GetSpinButtonsRect();
    // Two pixels above the bottom edge lies in the lower half, the one that counts down.
    plat::input::MoveMouse(rcSpin.CenterPoint().x, rcSpin.bottom - 2);
    plat::input::Press();
    plat::PumpMessages();
    EXPECT_EQ(Text(), "4") << "one step down, then the quit";
    EXPECT_EQ(::GetCapture(), (HWND)NULL);
    MSG msg;
    // Taking the message out does two jobs: it shows that the quit survived the press, exit code
    // included, and it leaves no quit in the queue for later tests.
    ASSERT_TRUE(::PeekMessage(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 3u);
    // The quit ended the press, not the button, which still counts as held until this release.
    plat::input::Release();
    plat::PumpMessages();
}

TEST_F(ControlEdit, ReadOnlyOrDisabledEditsIgnoreSpinClicksAndUpDown)
{
    m_pEdit->ShowSpinButtons(TRUE);
    m_pEdit->SetRect(kControlRect);
    const CRect rcSpin = m_pEdit->GetSpinButtonsRect();
    struct Case
    {
        const char* name;
        BOOL bReadOnly, bEnabled;
        const char* afterClick;
        const char* afterUp;
    } const cases[] = {
        {"writable", FALSE, TRUE, "6", "7"},
        {"read-only", TRUE, TRUE, "5", "5"},
        {"disabled", FALSE, FALSE, "5", "5"},
    };
    // In the writable case the click makes "6" of "5" and Up then makes "7". In the other two both
    // leave "5".
    for (const Case& c : cases)
    {
        m_pEdit->SetReadOnly(c.bReadOnly);
        m_pEdit->SetEnabled(c.bEnabled);
        m_pEdit->SetEditText("5");
        plat::input::Click(rcSpin.CenterPoint().x, rcSpin.top + 2);
        plat::PumpMessages();
        EXPECT_EQ(Text(), c.afterClick) << c.name;
        // The click may have left the edit focused and the bar tracking. Both are ended so that
        // the key below meets a focus that has just been given.
        m_pEdit->SetFocused(FALSE);
        m_bar.SetTrackingMode(FALSE);
        m_pEdit->SetFocused(TRUE);
        m_pEdit->OnHookKeyDown(VK_UP, 0);
        EXPECT_EQ(Text(), c.afterUp) << c.name;
        m_pEdit->SetFocused(FALSE);
        m_bar.SetTrackingMode(FALSE);
        plat::input::Wait(1000);
    }
}

TEST_F(ControlEdit, KeysWhileFocused)
{
    m_pEdit->SetRect(kControlRect);
    m_pEdit->SetEditText("abc");
    m_pEdit->SetFocused(TRUE);
    ASSERT_EQ(::GetFocus(), m_pEdit->GetEditHwnd());
    struct Case
    {
        // An answer of 0 means the key was not taken, 1 that it went to the edit as an editing
        // key, and 2 that it goes on by the usual way. Tab and Enter are thus left to others even
        // while the edit is focused.
        UINT nChar;
        BOOL bAnswer;
    } const cases[] = {
        {VK_TAB, 0}, {VK_RETURN, 0}, {VK_HOME, 1}, {VK_DELETE, 1}, {VK_BACK, 1}, {'Q', 2}, {VK_F5, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_pEdit->OnHookKeyDown(c.nChar, 0), c.bAnswer) << c.nChar;
    plat::PumpMessages();

    // The text changes after the focus came, so Esc has to go back to "abc" and not to whatever
    // stood there last.
    m_pEdit->SetEditText("typed");
    m_notes.clear();
    EXPECT_EQ(m_pEdit->OnHookKeyDown(VK_ESCAPE, 0), FALSE) << "handled only on a popup bar";
    EXPECT_EQ(Text(), "abc") << "Esc restores the text held when the focus came";
    EXPECT_FALSE(m_pEdit->IsFocused());
    EXPECT_EQ(m_notes, Notes{std::to_string(EN_KILLFOCUS)});
    // The same key answered 2 above. Once the focus is gone the control takes no part in it.
    EXPECT_EQ(m_pEdit->OnHookKeyDown('Q', 0), 0) << "not focused";
}

TEST_F(ControlEdit, TypingIntoTheFocusedEditTellsTheSiteOfEachChange)
{
    m_pEdit->SetRect(kControlRect);
    m_pEdit->SetFocused(TRUE);
    // Drops the notice of the focus, leaving one EN_CHANGE for each character typed.
    m_notes.clear();
    plat::input::Type("ab");
    plat::PumpMessages();
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(m_notes, (Notes{std::to_string(EN_CHANGE), std::to_string(EN_CHANGE)}));
    m_notes.clear();
    m_pEdit->SetEditText("set by the program");
    EXPECT_EQ(m_notes, Notes{}) << "the program's own text is no user change";
}

// Stores the control with the schema and loads a new one from what was stored.
CXTPControlEdit* RoundTrip(CXTPControlEdit* pControl, UINT nSchema)
{
    // The caller gets the only reference made here and has to release it.
    auto* pLoaded = new CXTPControlEdit;
    StoreAndLoad(pControl, pLoaded, nSchema);
    return pLoaded;
}

// The label and width come back from schema 6 on, read-only from 8, the hint from 9, the edit
// style from 17 and the spin buttons from 19. Below its gate an option has a new control's value,
// such as a width of 100. Each gate has a case just before it and one at it.
TEST_F(ControlEdit, StoredKeysComeBackFromTheSchemaThatKnowsThem)
{
    m_pEdit->ShowLabel(TRUE);
    m_pEdit->SetWidth(150);
    m_pEdit->SetReadOnly(TRUE);
    m_pEdit->SetEditHint("hint");
    m_pEdit->SetEditStyle(ES_NUMBER);
    m_pEdit->ShowSpinButtons(TRUE);
    struct Case
    {
        UINT nSchema;
        BOOL bLabel;
        int nWidth;
        BOOL bReadOnly;
        const char* hint;
        DWORD dwStyle;
        BOOL bSpin;
    } const cases[] = {
        {5, FALSE, 100, FALSE, "", 0, FALSE},
        {6, TRUE, 150, FALSE, "", 0, FALSE},
        {7, TRUE, 150, FALSE, "", 0, FALSE},
        {8, TRUE, 150, TRUE, "", 0, FALSE},
        {9, TRUE, 150, TRUE, "hint", 0, FALSE},
        {16, TRUE, 150, TRUE, "hint", 0, FALSE},
        {17, TRUE, 150, TRUE, "hint", ES_NUMBER, FALSE},
        {18, TRUE, 150, TRUE, "hint", ES_NUMBER, FALSE},
        {19, TRUE, 150, TRUE, "hint", ES_NUMBER, TRUE},
    };
    for (const Case& c : cases)
    {
        CXTPControlEdit* pLoaded = RoundTrip(m_pEdit, c.nSchema);
        EXPECT_EQ(pLoaded->GetShowLabel(), c.bLabel) << c.nSchema;
        EXPECT_EQ(pLoaded->GetWidth(), c.nWidth) << c.nSchema;
        EXPECT_EQ(pLoaded->GetReadOnly(), c.bReadOnly) << c.nSchema;
        EXPECT_EQ(std::string(pLoaded->GetEditHint()), c.hint) << c.nSchema;
        EXPECT_EQ(pLoaded->GetEditStyle(), c.dwStyle) << c.nSchema;
        EXPECT_EQ(pLoaded->IsSpinButtonsVisible(), c.bSpin) << c.nSchema;
        pLoaded->InternalRelease();
    }
}

TEST_F(ControlEdit, AStoredWidthBeyondAnyControlsRefusesTheLayout)
{
    // Schema 17 stores the edit's own width alone.
    const std::pair<int, bool> widths[] = {{0, false},
                                           {XTP_COMMANDBARS_MAX_EXTENT, false},
                                           {XTP_COMMANDBARS_MAX_EXTENT + 1, true},
                                           {-1, true},
                                           {INT_MIN + 2, true}};
    for (const auto& [nWidth, bRefused] : widths)
    {
        SCOPED_TRACE(nWidth);
        // SetWidth lets any number through, so the control itself can be used to store a bad
        // width. The refusal comes on loading.
        m_pEdit->SetWidth(nWidth);
        auto* pLoaded = new CXTPControlEdit;
        // -1 means that loading ended without an exception. The limit itself still loads, and one
        // more does not.
        EXPECT_EQ(LoadControl(pLoaded, StoreControl(m_pEdit, 17)),
                  bRefused ? (int)CArchiveException::genericException : -1);
        if (!bRefused)
        {
            EXPECT_EQ(pLoaded->GetWidth(), nWidth);
        }
        pLoaded->InternalRelease();
    }
}

TEST_F(ControlEdit, ATruncatedLayoutEndsInTheArchiveException)
{
    m_pEdit->SetEditHint("hint");
    m_pEdit->ShowSpinButtons(TRUE);
    const std::vector<BYTE> bytes = StoreControl(m_pEdit, XTP_SCHEMA_CURRENT);
    // Each cut, from nothing to one byte short, must end in the same exception. The hint and spin
    // buttons are set first so that options other than the defaults are stored too.
    for (size_t nCut = 0; nCut < bytes.size(); ++nCut)
    {
        auto* pLoaded = new CXTPControlEdit;
        const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + (std::ptrdiff_t)nCut);
        EXPECT_EQ(LoadControl(pLoaded, cut), (int)CArchiveException::endOfFile) << nCut;
        pLoaded->InternalRelease();
    }
}

TEST_F(ControlEdit, ACopyTakesTheOptionsButNotTheIcon)
{
    m_pEdit->ShowLabel(TRUE);
    m_pEdit->SetReadOnly(TRUE);
    m_pEdit->SetEditHint("hint");
    m_pEdit->ShowSpinButtons(TRUE);
    m_pEdit->SetEditIconId(7);
    m_pEdit->SetEditText("text");
    CXTPControl* pClone = m_pEdit->Clone();
    ASSERT_TRUE(pClone->IsKindOf(RUNTIME_CLASS(CXTPControlEdit)));
    auto* pCopy = static_cast<CXTPControlEdit*>(pClone);
    EXPECT_TRUE(pCopy->GetShowLabel());
    EXPECT_TRUE(pCopy->GetReadOnly());
    EXPECT_TRUE(pCopy->IsSpinButtonsVisible());
    EXPECT_EQ(std::string(pCopy->GetEditHint()), "hint");
    EXPECT_EQ(std::string(pCopy->GetEditText()), "text");
    // The icon was 7 on the original and is back to 0 on the copy, unlike the text and the other
    // options checked here.
    EXPECT_EQ(pCopy->GetEditIconId(), 0);
    // The difference in icons does not make the two unequal.
    EXPECT_TRUE(pCopy->Compare(m_pEdit));
    pClone->InternalRelease();
}

} // namespace
