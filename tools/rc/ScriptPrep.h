// The step between the C preprocessor and windres: rewrites what windres cannot take as it stands.
// - TOOLBAR statements become user-defined resources of type 241 with the tool-bar resource's
//   binary layout (version 1, width, height, count, then the button ids, 0 for a separator).
// - File names of file-based resources are resolved (beside the script that names them, then in
//   the include folders) and made absolute; PNG files named by BITMAP, ICON and CURSOR statements
//   are converted to .bmp, .ico and .cur files first.
// Every line keeps its place, so the preprocessor's line markers still name the right lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vexrc
{

struct PrepOptions
{
    std::vector<std::string> includeDirs;
    std::string workDir; // where converted images are written
};

struct PrepResult
{
    std::string text;
    std::vector<std::string> files; // every resource file the script names, for the dependency file
};

// Diagnostics are appended to *errors as "file:line: error: message".
std::optional<PrepResult> PrepareScript(const std::string& preprocessed, const PrepOptions& options,
                                        std::vector<std::string>* errors);

} // namespace vexrc
