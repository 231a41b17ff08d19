// Accelerator markers in captions, and which pressed keys type a caption's accelerator character.
#include "toolkit/common/system/XTPAccelKeys.h"

#include <gtest/gtest.h>

namespace
{

// A pair of ampersands stands for a literal one, so the scan steps over both. In "Save && &Exit"
// the pair at 5 and 6 is skipped and the marker is at 8; in "&&&x" the pair takes 0 and 1, which
// leaves 2. A lone ampersand at the very end still counts.
TEST(AccelKeys, TheMarkerIsTheFirstAmpersandNotDoubled)
{
    struct Case
    {
        const char* caption;
        int expect;
    };
    const Case cases[] = {
        {"Save && &Exit", 8}, {"A && B", -1}, {"&File", 0},      {"", -1},
        {"No marker", -1},    {"&&&x", 2},    {"Trailing &", 9}, {"a&b&c", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XTPFindAccelPos(c.caption), c.expect) << c.caption;
    EXPECT_EQ(XTPFindAccelPos(nullptr), -1);
}

struct KeyCase
{
    UINT vk;
    char ch;
    // Compared for equality, so the function has to return exactly TRUE or FALSE, not just some
    // non-zero value.
    BOOL expect;
    const char* why;
};

// Failures are not fatal here, so all rows run and the caller goes on to its own clean-up.
void ExpectMatches(const KeyCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(XTPKeyMatchesChar(cases[i].ch, cases[i].vk), cases[i].expect) << cases[i].why;
}

TEST(AccelKeys, WithOneLayoutAKeyMatchesItsDigitOrItsLetterInEitherCase)
{
    const KeyCase cases[] = {
        {VK_NUMPAD5, '5', TRUE, "number pad 5 types 5"},
        {VK_NUMPAD5, '%', FALSE, "not what Shift+5 types"},
        {VK_NUMPAD5, 'e', FALSE, "number pad keys try nothing else (its code is 'e')"},
        {VK_NUMPAD0, '0', TRUE, "number pad 0"},
        {'E', 'e', TRUE, "lower case"},
        {'E', 'E', TRUE, "upper case"},
        {'E', 'f', FALSE, "another letter"},
        {'7', '7', TRUE, "a digit key"},
        {'7', '&', FALSE, "one layout stops after the upper-case test"},
        {VK_OEM_2, '/', FALSE, "the key code is not the character"},
        {VK_F1, 'p', FALSE, "F1's code is 'p', but it types nothing"},
        {'A', (char)0xC4, FALSE, "a character above 0x7F"},
        {'E', (char)0xE9, FALSE, "a character above 0x7F"},
    };
    ExpectMatches(cases, std::size(cases));
}

TEST(AccelKeys, WithTwoLayoutsAKeyMatchesWhatItTypesInEitherWithOrWithoutShift)
{
    // Loading adds a second layout to the list, which is what makes the function try more than the
    // plain upper-case test.
    const HKL german = LoadKeyboardLayoutA("00000407", 0);
    ASSERT_NE(german, nullptr);
    const KeyCase cases[] = {
        {'7', '/', TRUE, "Shift+7 in the German layout"},
        {'7', '&', TRUE, "Shift+7 in the US layout"},
        {'7', '{', FALSE, "AltGr is not tried"},
        {VK_OEM_2, '#', TRUE, "the German layout's key"},
        {VK_OEM_2, '/', TRUE, "the US layout's key"},
        {VK_OEM_2, '?', TRUE, "Shift with the US layout"},
        {VK_OEM_PLUS, '*', TRUE, "Shift with the German layout"},
        {VK_NUMPAD5, '%', FALSE, "number pad keys still try nothing else"},
        {VK_OEM_7, (char)0xC4, FALSE, "a character above 0x7F"},
        {'Q', '@', FALSE, "AltGr is not tried"},
    };
    ExpectMatches(cases, std::size(cases));
    // The layout list outlasts this case, and the one-layout case above depends on finding a
    // single layout. The only early exit, the assertion above, is taken when nothing was loaded.
    UnloadKeyboardLayout(german);
}

} // namespace
