// Accelerator tables matching key messages (TranslateAccelerator's rule): a virtual key needs exactly
// its modifiers, a character matches WM_CHAR.
#include "platform/resources/WinRes.h"
#include "platform/win/UserAccelerators.h"
#include "tests/support/platform/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace vextest;

namespace
{

constexpr UINT kKeyDown = 0x0100, kChar = 0x0102, kSysKeyDown = 0x0104;

// The keyboard state a test presses: virtual keys that are down.
std::vector<int> g_down;
// Answers like GetKeyState, where the high bit means the key is down. A plain function carries no
// state of its own, so it reads g_down.
SHORT KeyState(int key)
{
    for (int k : g_down)
    {
        if (k == key)
            return SHORT(0x8000);
    }
    return 0;
}

// Replaces the whole set of pressed keys before matching, so nothing stays down from an earlier
// call. No match gives nullopt.
std::optional<WORD> Command(HACCEL table, UINT message, WPARAM key, std::vector<int> down)
{
    g_down = std::move(down);
    auto match = plat::MatchAccelerator(table, message, key, KeyState);
    return match ? std::optional<WORD>(match->command) : std::nullopt;
}

TEST(UserAccelerators, VirtualKeysNeedExactlyTheirModifiersAndCharactersMatchCharMessages)
{
    // The expected command numbers below come from this table in the fixture module.
    HACCEL table = LoadAcceleratorsA(FixtureModule(), MAKEINTRESOURCE(1));
    const int shift = 0x10, control = 0x11, alt = 0x12;
    EXPECT_EQ(Command(table, kKeyDown, 'L', {control}), 185);
    EXPECT_EQ(Command(table, kKeyDown, 'L', {}), std::nullopt);
    EXPECT_EQ(Command(table, kKeyDown, 'L', {control, shift}), std::nullopt);
    EXPECT_EQ(Command(table, kKeyDown, 0x75, {shift}), 57681);
    // A key pressed together with Alt arrives as WM_SYSKEYDOWN, which has to be matched as well as
    // WM_KEYDOWN.
    EXPECT_EQ(Command(table, kSysKeyDown, 0x08, {alt}), 57643);
    EXPECT_EQ(Command(table, kChar, 'L', {control}), std::nullopt); // virtual keys ignore WM_CHAR
    EXPECT_EQ(Command(table, kChar, 'a', {}), 400);
    EXPECT_EQ(Command(table, kChar, 'a', {alt}), std::nullopt);
    EXPECT_EQ(Command(table, kKeyDown, 'B', {control}), 401);
    // The entry for the character 'a' answers to WM_CHAR only, so the same number sent as a key
    // code finds nothing.
    EXPECT_EQ(Command(table, kKeyDown, 'a', {}), std::nullopt);
    DestroyAcceleratorTable(table);
    // A destroyed table matches nothing, even for a combination that worked before.
    EXPECT_EQ(Command(table, kKeyDown, 'L', {control}), std::nullopt);
}

} // namespace
