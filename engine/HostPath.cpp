/*
 * Normalises paths into keys that can be compared as plain strings, and matches names against
 * wildcards. PathKey splits a path at either kind of slash, lowers each part and folds the dots
 * away. It works on the text alone and does not look at the disk. WildcardMatch stands apart and
 * treats slashes as ordinary characters.
 */
#include "engine/HostPath.h"

#include <cctype>
#include <vector>

namespace engine
{

namespace
{

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Split(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path)
    {
        if (c == '/' || c == '\\')
        {
            parts.push_back(part);
            part.clear();
        }
        else
            part += c;
    }
    parts.push_back(part);
    return parts;
}

} // namespace

std::string PathKey(const std::string& path)
{
    std::vector<std::string> kept;
    bool absolute = !path.empty() && (path[0] == '/' || path[0] == '\\');
    for (const std::string& raw : Split(path))
    {
        std::string part = Lower(raw);
        if (part.empty() || part == ".")
            continue;
        // A ".." with nothing before it to cancel is kept, so "a/../../B" becomes "../b". The test
        // on back() stops a second ".." from cancelling the first.
        if (part == ".." && !kept.empty() && kept.back() != "..")
            kept.pop_back();
        else
            kept.push_back(part);
    }
    std::string key = absolute ? "/" : "";
    for (size_t i = 0; i < kept.size(); ++i)
    {
        if (i)
            key += '/';
        key += kept[i];
    }
    return key;
}

bool WildcardMatch(const char* pattern, const char* name)
{
    // Iterative match with one back-tracking point: linear in practice, no recursion depth.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*name)
    {
        char p = static_cast<char>(std::tolower(static_cast<unsigned char>(*pattern)));
        char n = static_cast<char>(std::tolower(static_cast<unsigned char>(*name)));
        if (*pattern == '*')
        {
            star = pattern++;
            resume = name;
        }
        else if (*pattern && (*pattern == '?' || p == n))
        {
            ++pattern;
            ++name;
        }
        else if (star)
        {
            // On a mismatch the last star swallows one more character and matching restarts behind
            // it: "*ab" against "aab" fails at the second "a", then succeeds from there.
            pattern = star + 1;
            name = ++resume;
        }
        else
            return false;
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

} // namespace engine
