// Values placed into Lua statements arrive in Lua unchanged, and ordinary values read as before.
#include "app/LuaText.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// One value and the exact long form expected for it; the value is also what Lua must hand back.
struct LuaTextCase
{
    const char* value;
    const char* longForm; // what LuaLongString writes, or null when only the round trip matters
};

class LuaTextTest : public ::testing::TestWithParam<LuaTextCase>
{
protected:
    // Each case gets a Script of its own, so no global is left over from another case.
    void SetUp() override { ASSERT_TRUE(script.Init()); }
    Script script;
};

// Sends the value through Lua by three routes and reads it back. LuaEscape has to suit both kinds
// of quotes.
TEST_P(LuaTextTest, LongStringAndEscapedQuoteCarryTheValueIntact)
{
    const LuaTextCase& c = GetParam();
    const std::string longForm = LuaLongString(c.value);
    if (c.longForm)
    {
        EXPECT_EQ(longForm, c.longForm);
    }
    ASSERT_TRUE(script.DoString("Long = %s", longForm.c_str()));
    ASSERT_TRUE(script.DoString("Quoted = '%s'", LuaEscape(c.value).c_str()));
    ASSERT_TRUE(script.DoString("DoubleQuoted = \"%s\"", LuaEscape(c.value).c_str()));
    for (const char* name : {"Long", "Quoted", "DoubleQuoted"})
    {
        const ScriptObject got = script.Globals()[name];
        // Building a std::string from null is undefined, so a missing string ends the case here.
        ASSERT_NE(got.GetString(), nullptr) << name;
        EXPECT_EQ(std::string(got.GetString()), c.value) << name;
    }
}

// The level must avoid an early close: "[[a]]]" would end after "a", so "a]" takes level 1. Lua
// drops a newline right after the opening bracket, hence the doubled one, and it rewrites line
// ends inside brackets, so a carriage return calls for the quoted form.
INSTANTIATE_TEST_SUITE_P(
    Values, LuaTextTest,
    ::testing::Values(LuaTextCase{"config.ini", "[[config.ini]]"}, LuaTextCase{"", "[[]]"},
                      LuaTextCase{"C:\\games\\cfg.ini", "[[C:\\games\\cfg.ini]]"}, LuaTextCase{"a]]b", "[=[a]]b]=]"},
                      LuaTextCase{"a]", "[=[a]]=]"}, LuaTextCase{"x]=]y]]", "[==[x]=]y]]]==]"},
                      LuaTextCase{"\nleading newline", "[[\n\nleading newline]]"},
                      LuaTextCase{"it's \"quoted\"", "[[it's \"quoted\"]]"}, LuaTextCase{"cr\r\nlf", "\"cr\\r\\nlf\""},
                      LuaTextCase{"]]; os.exit(1) --", nullptr}, LuaTextCase{"tab\there \x01 bell\x07 9", nullptr},
                      // Lua 5.1 takes "[[" inside a level-0 bracket for a nested one and refuses the chunk.
                      LuaTextCase{"a[[b.ini", "[=[a[[b.ini]=]"}, LuaTextCase{"[[", "[=[[[]=]"},
                      LuaTextCase{"[[x]=]", "[==[[[x]=]]==]"}, LuaTextCase{"]=]", "[==[]=]]==]"},
                      LuaTextCase{"[=[", "[[[=[]]"}, LuaTextCase{"[a", "[[[a]]"}, LuaTextCase{"x[", "[[x[]]"},
                      LuaTextCase{"[[\n]]", nullptr}));

// Every short mix of the characters that open, close and level long brackets, checked against Lua.
TEST(LuaText, EveryShortMixOfBracketCharactersLoadsAsTheSameBytes)
{
    Script script;
    ASSERT_TRUE(script.Init());
    const std::string alphabet = "[]=x\n";
    std::vector<std::string> values{""};
    // Each pass appends the five characters to the values of the pass before, so lengths 0 to 6
    // give 1 + 5 + 25 + ... + 15625 = 19531 values.
    for (size_t from = 0; values.back().size() < 6;)
    {
        // The end is fixed before the pushes; otherwise the loop would run on into its own
        // additions.
        const size_t to = values.size();
        for (size_t i = from; i < to; ++i)
            for (char c : alphabet)
                values.push_back(values[i] + c);
        from = to;
    }
    for (const std::string& value : values)
    {
        const std::string chunk = "Long = " + LuaLongString(value.c_str());
        // Asserts rather than expects, so a broken rule stops at its first value instead of
        // printing thousands.
        ASSERT_TRUE(script.DoText(chunk.c_str())) << chunk;
        const ScriptObject got = script.Globals()["Long"];
        ASSERT_NE(got.GetString(), nullptr) << chunk;
        ASSERT_EQ(std::string(got.GetString()), value) << chunk;
    }
}

// Text with nothing to escape comes back as it was, and null counts as the empty string in both
// functions.
TEST(LuaText, OrdinaryValuesAreLeftAsTheyRead)
{
    EXPECT_EQ(LuaEscape("640X480"), "640X480");
    EXPECT_EQ(LuaEscape("Arena_2"), "Arena_2");
    EXPECT_EQ(LuaEscape(nullptr), "");
    EXPECT_EQ(LuaLongString(nullptr), "[[]]");
}

} // namespace
