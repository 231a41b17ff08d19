// Paths as the program writes them (relative, backslashes or slashes, any letter case) turned into
// paths of this system, and the normalised keys the file manager compares.
#pragma once

#include "platform/kernel/Kernel.h"

#include <string>

namespace engine
{

// The path on this system: the platform's folding of separators and letter case.
inline std::string DiskPath(const std::string& path)
{
    return plat::ResolvePath(path.c_str());
}

// The key under which a path is compared: slashes, lower case, "." and "x/.." removed lexically,
// no trailing slash. "../Data\\LScripts/./Main/" -> "../data/lscripts/main".
std::string PathKey(const std::string& path);

// True when `name` matches the wildcard `pattern` ('*' any run, '?' one character), ignoring case.
bool WildcardMatch(const char* pattern, const char* name);

} // namespace engine
