// Values placed into Lua statements arrive in Lua unchanged, and ordinary values read as before.
#include "app/LuaText.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace
{

struct LuaTextCase
{
    const char* value;
    const char* longForm; // what LuaLongString writes, or null when only the round trip matters
};

class LuaTextTest : public ::testing::TestWithParam<LuaTextCase>
{
protected:
    void SetUp() override { ASSERT_TRUE(script.Init()); }
    Script script;
};

TEST_P(LuaTextTest, LongStringAndEscapedQuoteCarryTheValueIntact)
{
    const LuaTextCase& c = GetParam();
    const std::string longForm = LuaLongString(c.value);
    if (c.longForm)
        EXPECT_EQ(longForm, c.longForm);
    ASSERT_TRUE(script.DoString("Long = %s", longForm.c_str()));
    ASSERT_TRUE(script.DoString("Quoted = '%s'", LuaEscape(c.value).c_str()));
    ASSERT_TRUE(script.DoString("DoubleQuoted = \"%s\"", LuaEscape(c.value).c_str()));
    for (const char* name : {"Long", "Quoted", "DoubleQuoted"})
    {
        const ScriptObject got = script.Globals()[name];
        ASSERT_NE(got.GetString(), nullptr) << name;
        EXPECT_EQ(std::string(got.GetString()), c.value) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, LuaTextTest,
    ::testing::Values(LuaTextCase{"config.ini", "[[config.ini]]"}, LuaTextCase{"", "[[]]"},
                      LuaTextCase{"C:\\games\\cfg.ini", "[[C:\\games\\cfg.ini]]"}, LuaTextCase{"a]]b", "[=[a]]b]=]"},
                      LuaTextCase{"a]", "[=[a]]=]"}, LuaTextCase{"x]=]y]]", "[==[x]=]y]]]==]"},
                      LuaTextCase{"\nleading newline", "[[\n\nleading newline]]"},
                      LuaTextCase{"it's \"quoted\"", "[[it's \"quoted\"]]"}, LuaTextCase{"cr\r\nlf", "\"cr\\r\\nlf\""},
                      LuaTextCase{"]]; os.exit(1) --", nullptr}, LuaTextCase{"tab\there \x01 bell\x07 9", nullptr}));

TEST(LuaText, OrdinaryValuesAreLeftAsTheyRead)
{
    EXPECT_EQ(LuaEscape("640X480"), "640X480");
    EXPECT_EQ(LuaEscape("Arena_2"), "Arena_2");
    EXPECT_EQ(LuaEscape(nullptr), "");
    EXPECT_EQ(LuaLongString(nullptr), "[[]]");
}

} // namespace
