// Writes the C++ source that carries a module's resources: one byte array per resource and a table
// that registers them with the resource store at start-up.
#pragma once

#include "tools/rc/ResFile.h"

#include <string>
#include <vector>

namespace vexrc
{

// `program` marks the program's own module; other modules are resource-only modules that
// LoadLibrary opens by `moduleName`.
std::string GenerateModuleSource(const std::string& moduleName, bool program, const std::vector<ResEntry>& entries,
                                 const std::vector<std::string>& scripts);

} // namespace vexrc
