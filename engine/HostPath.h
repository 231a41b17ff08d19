// Paths as the program writes them (relative, backslashes or slashes, any letter case) turned into
// paths of this system, and the normalised keys the file manager compares.
#pragma once

#include <string>

namespace engine {

// Slashes for backslashes, then each existing component found whatever its letter case; the part
// that does not exist yet is kept as written (so a file can be created there).
std::string DiskPath(const std::string& path);

// The key under which a path is compared: slashes, lower case, "." and "x/.." removed lexically,
// no trailing slash. "../Data\\LScripts/./Main/" -> "../data/lscripts/main".
std::string PathKey(const std::string& path);

// True when `name` matches the wildcard `pattern` ('*' any run, '?' one character), ignoring case.
bool WildcardMatch(const char* pattern, const char* name);

} // namespace engine
