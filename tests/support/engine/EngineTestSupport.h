// Shared by the engine's and the editor's tests: zip packs written into a scratch tree
// (tests/support/platform/ScratchTree.h).
#pragma once

#include "tests/support/platform/ScratchTree.h"

#include <map>
#include <string>

namespace enginetest
{

// Writes a zip archive at path (relative to the current folder) holding the given entries; a name
// ending in "/" is a folder entry.
void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries);

} // namespace enginetest
