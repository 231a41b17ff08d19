#include "app/LuaText.h"

#include <cstdio>
#include <cstring>

std::string LuaEscape(const char* value)
{
    std::string out;
    for (const char* p = value ? value : ""; *p; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\'':
            out += "\\'";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20 || c == 0x7F)
            {
                // Three digits always, so a digit that follows cannot join the escape.
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\%03u", c);
                out += buf;
            }
            else
                out += static_cast<char>(c);
        }
    }
    return out;
}

std::string LuaLongString(const char* value)
{
    const std::string text = value ? value : "";
    if (text.find('\r') != std::string::npos)
        return "\"" + LuaEscape(text.c_str()) + "\"";

    for (size_t level = 0;; ++level)
    {
        const std::string equals(level, '=');
        const std::string close = "]" + equals + "]";
        // The closing bracket must first appear where we put it: neither inside the value nor
        // across its end (a value ending in "]" followed by "]]").
        const std::string whole = text + close;
        if (whole.find(close) != text.size())
            continue;
        // Lua 5.1 refuses "[[" inside a level-0 long bracket (nesting is an error there, not text).
        if (level == 0 && text.find("[[") != std::string::npos)
            continue;
        // Lua drops a line break right after the opening bracket; give it one to drop.
        const std::string lead = !text.empty() && text[0] == '\n' ? "\n" : "";
        return "[" + equals + "[" + lead + text + close;
    }
}
