/*
 * Loads an accelerator table from the fixture module, copies its entries out, builds a second
 * table from them and destroys both. Malformed resource bytes and a null entry array must give no
 * table.
 */
#include "platform/resources/Accelerator.h"
#include "platform/resources/WinRes.h"
#include "tests/support/platform/ResourceTestSupport.h"

#include <gtest/gtest.h>

using namespace vextest;

namespace
{

TEST(Accelerator, ResourceTableRoundTripsThroughCopy)
{
    HACCEL table = LoadAcceleratorsA(FixtureModule(), MAKEINTRESOURCE(1));
    ASSERT_NE(table, nullptr);
    // A null buffer asks only for the number of entries.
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
    // The handle is dead after the first destroy, so a second one fails and the count falls to 0.
    EXPECT_FALSE(DestroyAcceleratorTable(copy));
    EXPECT_EQ(CopyAcceleratorTableA(copy, nullptr, 0), 0);
    DestroyAcceleratorTable(table);
}

TEST(Accelerator, TablesWithoutAnEndEntryAreRefused)
{
    // One whole 8-byte entry, but its flags lack the 0x80 bit that marks the last entry.
    const uint8_t noEnd[] = {1, 0, 'A', 0, 5, 0, 0, 0};
    EXPECT_EQ(plat::CreateAcceleratorsFromResource(noEnd, sizeof noEnd), nullptr);
    // The end bit is set here, but only 6 of the entry's 8 bytes are present.
    const uint8_t cut[] = {0x81, 0, 'A', 0, 5, 0};
    EXPECT_EQ(plat::CreateAcceleratorsFromResource(cut, sizeof cut), nullptr);
    EXPECT_EQ(CreateAcceleratorTableA(nullptr, 3), nullptr);
}

} // namespace
