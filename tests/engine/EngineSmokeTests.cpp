/*
 * Checks that the linked Lua library runs a chunk and hands back its result, 3.
 */
#include <gtest/gtest.h>
extern "C" {
#include <lua.h>
#include <lauxlib.h>
#include <lualib.h>
}

TEST(EngineBuild, LinksAgainstLua51)
{
    lua_State* L = luaL_newstate();
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(luaL_dostring(L, "x = 1 + 2"), 0);
    lua_getglobal(L, "x");
    EXPECT_EQ(lua_tointeger(L, -1), 3);
    lua_close(L);
}
