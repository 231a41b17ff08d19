// The editor's game object: the play keys of one frame's input queue, and the demo player's speed.
#include "app/EditorGame.h"
#include "engine/Engine.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

namespace
{

// Runs two tables of cases, one test for each row: single steps of a demo's play speed, and whole
// input queues given to the game's Tick. A speed row needs nothing but a bare DemoRecording2. A
// queue row starts an engine, installs Lua stubs, applies its own script and engine state, clears
// the transcript and then ticks once, so the transcript holds that frame's calls alone. The order
// matters, since the rows' lambdas reach the device through GEngine, which is null until
// StartEngine has run.
struct SpeedCase
{
    float speed;
    int direction;
    float expected;
    int percent;
};

// GoogleTest finds this by argument type and uses it to show the row in its output: {0.9f, +1}
// prints as "0.9 plus".
void PrintTo(const SpeedCase& c, std::ostream* os)
{
    *os << c.speed << (c.direction > 0 ? " plus" : " minus");
}

class DemoSpeedTest : public ::testing::TestWithParam<SpeedCase>
{
};

TEST_P(DemoSpeedTest, StepsInWholeTenthsWithinTheLimits)
{
    const SpeedCase& c = GetParam();
    DemoRecording2 demo;
    demo.m_PlaySpeed = c.speed;
    // The return value is the new speed in percent and is compared exactly, while the stored float
    // is compared with a tolerance because tenths have no exact binary form.
    EXPECT_EQ(StepDemoPlaySpeed(demo, c.direction), c.percent);
    EXPECT_FLOAT_EQ(demo.m_PlaySpeed, c.expected);
}

// Below 1.0 a step is a tenth, and from 1.0 upwards it is a whole: 1.0 goes down to 0.9 but up to
// 2.0. At the limits 0.5 and 4.0 the speed stays put, and so does 1.1 on a step down.
INSTANTIATE_TEST_SUITE_P(Steps, DemoSpeedTest,
                         ::testing::Values(SpeedCase{0.5f, -1, 0.5f, 50}, SpeedCase{4.0f, +1, 4.0f, 400},
                                           SpeedCase{0.9f, +1, 1.0f, 100}, SpeedCase{2.0f, -1, 1.0f, 100},
                                           SpeedCase{1.0f, -1, 0.9f, 90}, SpeedCase{0.6f, -1, 0.5f, 50},
                                           SpeedCase{0.7f, +1, 0.8f, 80}, SpeedCase{1.0f, +1, 2.0f, 200},
                                           SpeedCase{3.0f, +1, 4.0f, 400}, SpeedCase{1.1f, -1, 1.1f, 110}));

// One frame's queue, the state around it, and what the editor's Tick did with it.
struct TickCase
{
    // This also becomes the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::vector<InputEvent> events;
    const char* setup;              // Lua run first (Lev._Name...), or null
    std::function<void()> arrange;  // engine state before the frame
    std::vector<std::string> calls; // the transcript of the frame
};

void PrintTo(const TickCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class EditorGameTickTest : public apptest::EditorFixture, public ::testing::WithParamInterface<TickCase>
{
};

TEST_P(EditorGameTickTest, WalksTheQueue)
{
    const TickCase& c = GetParam();
    StartEngine();
    ASSERT_NE(GetCurrentEngineGame(), nullptr);
    ASSERT_TRUE(GScript->DoText("Game = {} function Game:Pause() end CONSOLE = {} function CONSOLE.AddMessage() end"));
    if (c.setup)
    {
        ASSERT_TRUE(GScript->DoText(c.setup));
    }
    // A row's nullptr makes an empty std::function, and calling that would throw.
    if (c.arrange)
        c.arrange();
    // This has to come after the stubs, the setup and the arranging, so that nothing they record
    // is taken for the frame's work.
    engine::Transcript().Clear();
    GEngine->m_pInput->m_Events = c.events;
    GetCurrentEngineGame()->Tick();
    EXPECT_EQ(engine::Transcript().Texts(), c.calls);
}

GraphicsDevice& Device()
{
    return *GEngine->m_pGraphics;
}

// Each event is a key and an action: 1 is a press, 2 a held key, 3 a release. Calls are compared
// whole and in order. Rows that put key 223 after Escape use it as a probe: a walk that went on
// would record SwitchConsole, as the last row does. In the saturating row the byte starts at 255,
// so the held plus key records nothing and the two minus keys give 254 and 253.
INSTANTIATE_TEST_SUITE_P(
    Queues, EditorGameTickTest,
    ::testing::Values(
        TickCase{"PauseKeyPausesAndResumes",
                 {{0x13, 1}, {0x13, 1}},
                 nullptr,
                 nullptr,
                 {"EngineGame.Paused(1)", "Script::DoString(Game:Pause(true))", "EngineGame.Paused(0)",
                  "Script::DoString(Game:Pause(false))"}},
        TickCase{"PauseKeyWithTheMenuOpenDoesNothing",
                 {{0x13, 1}},
                 nullptr,
                 [] { Device().m_pMenu->m_bOpen.SetSilently(1); },
                 {}},
        TickCase{"PauseKeyWithTheScoreBoardOpenDoesNothing",
                 {{0x13, 1}},
                 nullptr,
                 [] { Device().m_bScoreboardOpen.SetSilently(1); },
                 {}},
        TickCase{"KeyZeroIsNoPauseKey", {{0, 1}}, nullptr, nullptr, {}},
        TickCase{"Key223SwitchesTheConsole", {{223, 1}}, nullptr, nullptr, {"EngineGame::SwitchConsole()"}},
        TickCase{"Key72CyclesTheDisplayWithCtrlAndShift",
                 {{72, 1}, {72, 1}, {72, 1}},
                 nullptr,
                 [] { GEngine->m_pInput->m_KeyState[0] = GEngine->m_pInput->m_KeyState[1] = 1; },
                 {"RenderSettings.DisplaySetting(3)", "RenderSettings.DisplaySetting(1)",
                  "RenderSettings.DisplaySetting(0)"}},
        TickCase{"Key72AloneDoesNothing", {{72, 1}}, nullptr, nullptr, {}},
        TickCase{"NumpadKeysStepThePlaybackSpeed",
                 {{107, 1}, {109, 1}},
                 nullptr,
                 []
                 {
                     // Static because gDemoRec still points at it when Tick runs, after this
                     // lambda has returned. From 0.7 the plus key gives 80% and the minus key goes
                     // back to 70%.
                     static DemoRecording2 demo;
                     demo.m_State = DemoRecording2::Playing;
                     demo.m_PlaySpeed = 0.7f;
                     gDemoRec = &demo;
                 },
                 {"Script::DoString(CONSOLE.AddMessage( 'Play speed is now 80% of normal' ))",
                  "Script::DoString(CONSOLE.AddMessage( 'Play speed is now 70% of normal' ))"}},
        TickCase{"NumpadKeysWithoutPlaybackDoNothing", {{107, 1}, {109, 1}}, nullptr, [] { gDemoRec = nullptr; }, {}},
        TickCase{"HeldNumpadKeysStepTheFrontEndByteAndSaturate",
                 {{107, 2}, {109, 2}, {109, 2}},
                 nullptr,
                 [] { Device().m_FrontEndGamma.SetSilently(255); },
                 {"GraphicsDevice.FrontEndGamma(254)", "GraphicsDevice.FrontEndGamma(253)"}},
        TickCase{"EscapeOnANamedLevelShowsTheMenuAndEndsTheWalk",
                 {{27, 3}, {223, 1}},
                 "Lev = {_Name = 'Arena'}",
                 nullptr,
                 {"EngineGame::ShowMenu()", "VexMenu::PauseSounds()"}},
        TickCase{"EscapeOnAnUnnamedLevelShowsNothingButEndsTheWalk",
                 {{27, 3}, {223, 1}},
                 "Lev = {_Name = 'NoName'}",
                 nullptr,
                 {}},
        TickCase{"EscapeWithoutALevelTableCountsAsUnnamed", {{27, 3}}, "Lev = nil", nullptr, {}},
        TickCase{"EscapeWithTheConsoleOpenShowsNothing",
                 {{27, 3}, {223, 1}},
                 "Lev = {_Name = 'Arena'}",
                 [] { Device().m_bConsoleOpen.SetSilently(1); },
                 {}},
        TickCase{"EscapePressedIsNotTheRelease",
                 {{27, 1}, {223, 1}},
                 "Lev = {_Name = 'Arena'}",
                 nullptr,
                 {"EngineGame::SwitchConsole()"}}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

} // namespace
