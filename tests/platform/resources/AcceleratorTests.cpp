#include "platform/resources/Accelerator.h"
#include "platform/win/UserAccelerators.h"
#include "platform/resources/WinRes.h"
#include "tests/support/platform/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vextest;

namespace
{

constexpr UINT kKeyDown = 0x0100, kChar = 0x0102, kSysKeyDown = 0x0104;

// The keyboard state a test presses: virtual keys that are down.
std::vector<int> g_down;
SHORT KeyState(int key)
{
    for (int k : g_down)
    {
        if (k == key)
            return SHORT(0x8000);
    }
    return 0;
}

std::optional<WORD> Command(HACCEL table, UINT message, WPARAM key, std::vector<int> down)
{
    g_down = std::move(down);
    auto match = plat::MatchAccelerator(table, message, key, KeyState);
    return match ? std::optional<WORD>(match->command) : std::nullopt;
}

TEST(Accelerator, ResourceTableRoundTripsThroughCopy)
{
    HACCEL table = LoadAcceleratorsA(FixtureModule(), MAKEINTRESOURCE(1));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(CopyAcceleratorTableA(table, nullptr, 0), 5);
    ACCEL entries[5];
    ASSERT_EQ(CopyAcceleratorTableA(table, entries, 5), 5);
    struct
    {
        BYTE fVirt;
        WORD key, cmd;
    } expected[] = {{FVIRTKEY | FCONTROL, 'L', 185},
                    {FVIRTKEY | FSHIFT, 0x75, 57681},
                    {FVIRTKEY | FALT, 0x08, 57643},
                    {0, 'a', 400},
                    {FVIRTKEY | FCONTROL, 'B', 401}}; // windres makes "^B" the key Ctrl+B
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(entries[i].fVirt, expected[i].fVirt) << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << i;
        EXPECT_EQ(entries[i].cmd, expected[i].cmd) << i;
    }
    HACCEL copy = CreateAcceleratorTableA(entries, 2);
    EXPECT_EQ(CopyAcceleratorTableA(copy, entries, 5), 2);
    EXPECT_TRUE(DestroyAcceleratorTable(copy));
    EXPECT_FALSE(DestroyAcceleratorTable(copy));
    EXPECT_EQ(CopyAcceleratorTableA(copy, nullptr, 0), 0);
    DestroyAcceleratorTable(table);
}

TEST(Accelerator, VirtualKeysNeedExactlyTheirModifiersAndCharactersMatchCharMessages)
{
    HACCEL table = LoadAcceleratorsA(FixtureModule(), MAKEINTRESOURCE(1));
    const int shift = 0x10, control = 0x11, alt = 0x12;
    EXPECT_EQ(Command(table, kKeyDown, 'L', {control}), 185);
    EXPECT_EQ(Command(table, kKeyDown, 'L', {}), std::nullopt);
    EXPECT_EQ(Command(table, kKeyDown, 'L', {control, shift}), std::nullopt);
    EXPECT_EQ(Command(table, kKeyDown, 0x75, {shift}), 57681);
    EXPECT_EQ(Command(table, kSysKeyDown, 0x08, {alt}), 57643);
    EXPECT_EQ(Command(table, kChar, 'L', {control}), std::nullopt); // virtual keys ignore WM_CHAR
    EXPECT_EQ(Command(table, kChar, 'a', {}), 400);
    EXPECT_EQ(Command(table, kChar, 'a', {alt}), std::nullopt);
    EXPECT_EQ(Command(table, kKeyDown, 'B', {control}), 401);
    EXPECT_EQ(Command(table, kKeyDown, 'a', {}), std::nullopt);
    DestroyAcceleratorTable(table);
    EXPECT_EQ(Command(table, kKeyDown, 'L', {control}), std::nullopt);
}

TEST(Accelerator, TablesWithoutAnEndEntryAreRefused)
{
    const uint8_t noEnd[] = {1, 0, 'A', 0, 5, 0, 0, 0};
    EXPECT_EQ(plat::CreateAcceleratorsFromResource(noEnd, sizeof noEnd), nullptr);
    const uint8_t cut[] = {0x81, 0, 'A', 0, 5, 0};
    EXPECT_EQ(plat::CreateAcceleratorsFromResource(cut, sizeof cut), nullptr);
    EXPECT_EQ(CreateAcceleratorTableA(nullptr, 3), nullptr);
}

} // namespace
