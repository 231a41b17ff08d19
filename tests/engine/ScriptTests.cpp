// The script object against a real Lua 5.1 state.
#include "engine/Engine.h"
#include "tests/support/platform/ScratchTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

// A state whose _ALERT keeps every message in the global table Alerts.
class ScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The state must exist before the chunk that defines _ALERT can run in it. The transcript
        // is cleared afterwards, so that chunk isn't the first entry a test finds.
        ASSERT_TRUE(script.Init());
        ASSERT_TRUE(script.DoText("Alerts = {} function _ALERT(m) Alerts[#Alerts + 1] = m end"));
        engine::Transcript().Clear();
    }
    // Counts from 1, like the Lua table. A missing entry gives an empty string, so a test that
    // expects a message fails on the comparison instead of on a null pointer.
    std::string Alert(int i) const
    {
        const char* s = script.Globals()["Alerts"][i].GetString();
        return s ? s : "";
    }
    int AlertCount() const { return script.Globals()["Alerts"].GetCount(); }

    vextest::ScratchTree tree; // the current folder: logs and script files land here
    Script script;
};

// The transcript holds the chunk after formatting, that is, the text Lua was given.
TEST_F(ScriptTest, DoStringFormatsItsArgumentsIntoTheChunk)
{
    EXPECT_TRUE(script.DoString("Value = %d + %d; Name = '%s'", 40, 2, "level"));
    EXPECT_EQ(script.Globals()["Value"].GetInt(), 42);
    EXPECT_STREQ(script.Globals()["Name"].GetString(), "level");
    EXPECT_EQ(engine::Transcript().Texts("Script::DoString"),
              std::vector<std::string>{"Script::DoString(Value = 40 + 2; Name = 'level')"});
}

TEST_F(ScriptTest, DoStringGrowsItsBufferForLongChunks)
{
    // With the assignment around it the chunk is 5009 characters long. GetCount gives a string's
    // length, so a cut anywhere in the text would show in the count.
    std::string longText(5000, 'x');
    EXPECT_TRUE(script.DoString("Long = '%s'", longText.c_str()));
    EXPECT_EQ(script.Globals()["Long"].GetCount(), 5000);
}

// DoText takes its text as it stands. Were it used as a format, %d and %s would read arguments
// that aren't there and %% would shrink to %. It is recorded under the name of DoString all the
// same.
TEST_F(ScriptTest, UserTextWithPercentSignsRunsUnchanged)
{
    EXPECT_TRUE(script.DoText("Text = string.format('%d%% of %s', 50, 'normal')"));
    EXPECT_STREQ(script.Globals()["Text"].GetString(), "50% of normal");
    EXPECT_EQ(engine::Transcript().Texts("Script::DoString")[0],
              "Script::DoString(Text = string.format('%d%% of %s', 50, 'normal'))");
}

// The first chunk fails while Lua compiles it, the second while it runs; both must come back as
// false and reach _ALERT.
TEST_F(ScriptTest, ErrorsOfAStringChunkReachAlertWithLuasMessage)
{
    EXPECT_FALSE(script.DoText("x = = 1"));
    EXPECT_FALSE(script.DoText("error('boom')"));
    ASSERT_EQ(AlertCount(), 2);
    // Searching backwards from position 0 makes this a test of the beginning only. The rest of the
    // message is the Lua parser's own wording.
    EXPECT_EQ(Alert(1).rfind("[string \"x = = 1\"]:1: ", 0), 0u) << Alert(1);
    EXPECT_EQ(Alert(2), "[string \"error('boom')\"]:1: boom");
}

TEST_F(ScriptTest, ErrorsOfAFileReachAlertWithItsPathAndLine)
{
    // Written and opened with different capitals in both the folder and the file name. The message
    // repeats the path as the caller gave it, not as it is on disk.
    tree.Write("../data/LScripts/Bad.lua", "local a = 1\nlocal b = 2\nerror('third line')\n");
    EXPECT_FALSE(script.DoFile("../Data/LScripts/bad.lua", true));
    ASSERT_EQ(AlertCount(), 1);
    EXPECT_EQ(Alert(1), "../Data/LScripts/bad.lua:3: third line");
}

// The result is false in both cases; the second argument only decides whether the missing file is
// reported.
TEST_F(ScriptTest, AMissingFileIsAnErrorOnlyWhenItMustExist)
{
    EXPECT_FALSE(script.DoFile("nothing.lua", false));
    EXPECT_EQ(AlertCount(), 0);
    EXPECT_FALSE(script.DoFile("nothing.lua", true));
    EXPECT_EQ(Alert(1), "cannot open nothing.lua");
}

TEST_F(ScriptTest, WithoutAlertErrorsGoToTheLog)
{
    // Removes the handler that SetUp installed, so the next error has no _ALERT to go to.
    script.DoText("_ALERT = nil");
    EXPECT_FALSE(script.DoText("error('to the log')"));
    EXPECT_NE(GLog->Text().find("[string \"error('to the log')\"]:1: to the log"), std::string::npos);
}

TEST_F(ScriptTest, ObjectsReadEveryType)
{
    ASSERT_TRUE(script.DoText(
        "T = { s = 'text', n = 12.75, big = 1e300, yes = true, no = false, sub = {1, 2, 3}, f = print, num = '42' }"));
    ScriptObject t = script.Globals()["T"];
    EXPECT_TRUE(t.IsTable());
    EXPECT_STREQ(t["s"].GetString(), "text");
    // Lua's own lua_tostring would turn the number into text, in place. Here only real strings
    // count, though the other direction works: the string '42' reads as the integer 42.
    EXPECT_EQ(t["n"].GetString(), nullptr) << "a number is not a string";
    EXPECT_EQ(t["n"].GetInt(), 12);
    EXPECT_FLOAT_EQ(t["n"].GetFloat(), 12.75f);
    // 1e300 doesn't fit an int, and in C++ such a conversion is undefined, so the value has to be
    // limited first.
    EXPECT_EQ(t["big"].GetInt(), INT_MAX) << "clamped, never undefined";
    EXPECT_EQ(t["num"].GetInt(), 42);
    EXPECT_TRUE(t["yes"].GetBool());
    // The default is true on purpose: a stored false must win over it, since the default is for
    // values that aren't there.
    EXPECT_FALSE(t["no"].GetBool(true));
    EXPECT_FALSE(t["missing"].GetBool());
    EXPECT_TRUE(t["missing"].IsNil());
    // Indexing nil gives nil again, so a whole path can be read without checking each step.
    EXPECT_EQ(t["missing"]["deeper"][3].GetType(), LUA_TNIL);
    EXPECT_EQ(t["sub"].GetCount(), 3);
    EXPECT_EQ(t["sub"][2].GetInt(), 2);
    EXPECT_EQ(t["f"].GetType(), LUA_TFUNCTION);
    // 'text' can't be read as a number, so the caller's default comes back.
    EXPECT_EQ(t["s"].GetInt(7), 7);
}

// The lookup runs script code that raises an error. Outside a protected call Lua would treat that
// as a panic and end the program, so the read has to catch it and give nil.
TEST_F(ScriptTest, IndexingThroughAFailingMetamethodReadsNil)
{
    ASSERT_TRUE(script.DoText("M = setmetatable({}, {__index = function() error('no') end})"));
    EXPECT_TRUE(script.Globals()["M"]["x"].IsNil());
}

TEST_F(ScriptTest, TheTableIteratorWalksMixedKeysAndValues)
{
    lua_State* L = script.GetState();
    ASSERT_TRUE(
        script.DoText("Mixed = { 10, 'two', n = true, t = {}, f = print, u = coroutine.create(function() end) }"));
    // A light userdata key can't be written in Lua source, so it is added through the C API.
    // lua_settable takes the key and value off the stack and lua_pop the table, which leaves the
    // stack as it was.
    lua_getglobal(L, "Mixed");
    int marker = 0;
    lua_pushlightuserdata(L, &marker);
    lua_pushstring(L, "pointer");
    lua_settable(L, -3);
    lua_pop(L, 1);

    // Lua walks a table in no fixed order, so the results are gathered by key and compared as a
    // whole.
    std::map<std::string, std::string> seen;
    ScriptTableIterator it(script.Globals()["Mixed"]);
    // Next comes before the first read as well: it moves to an entry and returns false when there
    // are none left.
    while (it.Next())
    {
        std::string key;
        switch (it.GetKeyKind())
        {
        case ScriptTableIterator::KeyNumber:
            key = std::to_string(static_cast<int>(it.GetKeyNumber()));
            break;
        case ScriptTableIterator::KeyString:
            key = it.GetKeyString();
            break;
        case ScriptTableIterator::KeyPointer:
            key = it.GetKeyPointer() == &marker ? "ptr" : "other ptr";
            break;
        default:
            key = "?";
            break;
        }
        // Indexed by the value kind, so the order of these names must match the order of the
        // iterator's value kinds.
        const char* kinds[] = {"number", "boolean", "string", "table", "function", "other"};
        seen[key] = kinds[it.GetValueKind()];
    }
    std::map<std::string, std::string> expected = {{"1", "number"},   {"2", "string"}, {"n", "boolean"}, {"t", "table"},
                                                   {"f", "function"}, {"u", "other"},  {"ptr", "string"}};
    EXPECT_EQ(seen, expected);
    // Mixed[1] is the number 10. A walk over something that isn't a table ends at once instead of
    // failing.
    ScriptTableIterator none(script.Globals()["Mixed"][1]);
    EXPECT_FALSE(none.Next());
}

// Every key an iterator gives finds its own value again, whatever its type: the string "10" and the
// number 10 stay apart, as do 1.5 and 1, and a table or boolean key works as well.
TEST_F(ScriptTest, KeysFromAnIteratorIndexTheirTable)
{
    ASSERT_TRUE(script.DoText("K = {}; T = {}; M = { [10] = 'ten', ['10'] = 'string ten', [1.5] = 'one and a half', "
                              "[1] = 'one', [true] = 'yes', [K] = 'by table' }"));
    std::vector<std::string> found;
    ScriptTableIterator it(script.Globals()["M"]);
    while (it.Next())
    {
        // Looks the value up afresh with the key object itself. Going through text or an integer
        // would make the string '10' and the number 10, or 1.5 and 1, the same key.
        const ScriptObject again = script.Globals()["M"][it.Key()];
        ASSERT_EQ(again.GetType(), LUA_TSTRING);
        EXPECT_STREQ(again.GetString(), it.Value().GetString());
        found.push_back(again.GetString());
    }
    // Sorted because the walk's order isn't fixed.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"by table", "one", "one and a half", "string ten", "ten", "yes"}));

    // Nil is no key, and a key of another state names nothing here.
    EXPECT_TRUE(script.Globals()["M"][script.Globals()["missing"]].IsNil());
    Script other;
    ASSERT_TRUE(other.Init());
    // The value 10 does exist as a key in M, so nil here comes from the key belonging to another
    // state, not from a missing entry.
    ASSERT_TRUE(other.DoText("X = 10"));
    EXPECT_TRUE(script.Globals()["M"][other.Globals()["X"]].IsNil());
    EXPECT_TRUE(script.Globals()["T"][it.Key()].IsNil()) << "no value at the end of a walk";
}

// Lua calls a plain C function, which has no access to the fixture, so the arguments it saw are
// left in these globals.
int g_calls = 0;
std::string g_lastText;
// Starts at a value that a call without arguments doesn't give, so a 0 shows that the function
// really ran.
int g_lastNumber = -1;
bool g_lastFlag = false;

// Wraps the state Lua is calling from and reads arguments by position, from 1. The state goes on
// running chunks afterwards, so the end of the wrapper must not close it. Returning 0 tells Lua
// that there are no results on the stack.
int RecordArguments(lua_State* L)
{
    Script s(L);
    ++g_calls;
    const char* text = s.GetString(1);
    g_lastText = text ? text : "(null)";
    g_lastNumber = s.GetInt(2);
    // The default is true, so a missing argument can be told from a false one.
    g_lastFlag = s.GetBool(3, true);
    return 0;
}

TEST_F(ScriptTest, RegisteredFunctionsReadArgumentsWithDefaults)
{
    script.RegisterFunction("Record", RecordArguments);
    // The pair of nulls ends the list; registration reads up to it.
    const luaL_Reg library[] = {{"Record", RecordArguments}, {nullptr, nullptr}};
    script.RegisterLibrary("LIB", library, true);

    ASSERT_TRUE(script.DoText("Record('a', 5, false)"));
    EXPECT_EQ(g_lastText, "a");
    EXPECT_EQ(g_lastNumber, 5);
    EXPECT_FALSE(g_lastFlag);
    // No arguments at all: the text is null, the number 0 and the flag its default, true.
    ASSERT_TRUE(script.DoText("LIB.Record()"));
    EXPECT_EQ(g_lastText, "(null)");
    EXPECT_EQ(g_lastNumber, 0);
    EXPECT_TRUE(g_lastFlag);
    ASSERT_TRUE(script.DoText("Record(12, 'x')"));
    EXPECT_EQ(g_lastText, "(null)") << "a number is no string argument";
    EXPECT_EQ(g_lastNumber, 0);
    // Two calls through the global name and one through the library.
    EXPECT_EQ(g_calls, 3);
    EXPECT_TRUE(engine::Transcript().ContainsInOrder(
        {"Script::RegisterFunction(Record)", "Script::RegisterLibrary(LIB, true)"}));
}

// Without replace, the functions go into the table that is already there and its other entries
// stay. With replace, the library starts from a new table, so keep is gone.
TEST_F(ScriptTest, LibraryRegistrationWithoutReplaceKeepsTheTable)
{
    ASSERT_TRUE(script.DoText("LIB = { keep = 1 }"));
    const luaL_Reg library[] = {{"Record", RecordArguments}, {nullptr, nullptr}};
    script.RegisterLibrary("LIB", library, false);
    EXPECT_EQ(script.Globals()["LIB"]["keep"].GetInt(), 1);
    script.RegisterLibrary("LIB", library, true);
    EXPECT_TRUE(script.Globals()["LIB"]["keep"].IsNil());
    EXPECT_EQ(script.Globals()["LIB"]["Record"].GetType(), LUA_TFUNCTION);
}

TEST_F(ScriptTest, CallPushesArgumentsAsValuesNeverAsText)
{
    ASSERT_TRUE(script.DoText("function Echo(s, n, f, b) Got = { s = s, n = n, f = f, b = b } end"));
    // Each letter of the format gives the type of one argument. The text holds a quote, a %s and a
    // ]], which would break a chunk put together from text, so it only arrives whole if it is
    // pushed as a value. The 1 becomes a Lua true and is recorded as such.
    EXPECT_TRUE(script.Call("Echo", 0, "%s%d%f%b", "it's %s ]] end", 7, 0.5, 1));
    ScriptObject got = script.Globals()["Got"];
    EXPECT_STREQ(got["s"].GetString(), "it's %s ]] end");
    EXPECT_EQ(got["n"].GetInt(), 7);
    EXPECT_FLOAT_EQ(got["f"].GetFloat(), 0.5f);
    EXPECT_TRUE(got["b"].GetBool());
    EXPECT_EQ(engine::Transcript().Texts("Script::Call")[0],
              "Script::Call(Echo, %s%d%f%b, it's %s ]] end, 7, 0.5, true)");
}

TEST_F(ScriptTest, CallOfAFailingOrMissingFunctionReturnsFalse)
{
    ASSERT_TRUE(script.DoText("function Fail() error('inside') end"));
    EXPECT_FALSE(script.Call("Fail", 0, ""));
    EXPECT_EQ(Alert(1), "[string \"function Fail() error('inside') end\"]:1: inside");
    EXPECT_FALSE(script.Call("Missing", 0, "%s", "x"));
    // Both failures count here: an error message or an argument left behind would stay on the
    // stack and add up with every failing call.
    EXPECT_EQ(lua_gettop(script.GetState()), 0) << "the stack is left clean";
}

TEST_F(ScriptTest, ReleaseThenInitGivesAFreshState)
{
    ASSERT_TRUE(script.DoText("Old = 1"));
    // Held across Release on purpose: a value that outlives its state must notice that and not
    // reach into the closed state.
    ScriptObject kept = script.Globals()["Old"];
    script.Release();
    EXPECT_EQ(script.GetState(), nullptr);
    EXPECT_TRUE(kept.IsNil()) << "values of a released state read as nil";
    EXPECT_FALSE(script.DoText("Old = 2"));
    ASSERT_TRUE(script.Init());
    EXPECT_TRUE(script.Globals()["Old"].IsNil());
    // Init registers the engine's own functions again, so a fresh state has them too.
    EXPECT_EQ(script.Globals()["ENGINE_Transcript"].GetType(), LUA_TFUNCTION);
}

TEST_F(ScriptTest, LuaReadsTheTranscript)
{
    ASSERT_TRUE(script.DoString("Marker = %d", 1));
    // A chunk is recorded before it runs, so the last entry the script can see is the chunk
    // itself.
    ASSERT_TRUE(script.DoText("local t = ENGINE_Transcript() Last = t[#t]"));
    EXPECT_STREQ(script.Globals()["Last"].GetString(), "Script::DoString(local t = ENGINE_Transcript() Last = t[#t])");
    ASSERT_TRUE(script.DoText("First = ENGINE_Transcript()[1]"));
    EXPECT_STREQ(script.Globals()["First"].GetString(), "Script::DoString(Marker = 1)");
}

} // namespace
