// Values placed inside the Lua statements the editor builds. A name or a path may hold a quote, a
// backslash, a line break or "]]"; written as they are, they would end the literal early and let
// the rest run as code. These make the value arrive in Lua unchanged, and leave ordinary values
// exactly as they read.
#pragma once

#include <string>

// The inside of a quoted literal ('...' or "..."): backslashes, both quotes and control characters
// escaped.
std::string LuaEscape(const char* value);
// A long-bracket literal: [[value]] for an ordinary value, else the lowest level ([=[...]=],
// [==[...]==], ...) whose closing bracket the value cannot end early (a value holding "[[" never
// stays at level 0, where Lua 5.1 takes it for a nested bracket). A value with a carriage return
// (which long brackets turn into a line feed) becomes a quoted literal instead.
std::string LuaLongString(const char* value);
