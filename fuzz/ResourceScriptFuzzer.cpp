// The resource compiler's own step (between the preprocessor and windres) on arbitrary text, as the
// preprocessor hands it over: line markers, tool bars, file statements. A text is rewritten or
// refused with "file:line: error: ..." messages; a rewritten one keeps its number of lines.
#include "fuzz/FuzzSupport.h"
#include "tools/rc/ScriptPrep.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzzsupport::ScratchFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    vexrc::PrepOptions options;
    options.includeDirs = {folder};
    options.workDir = folder;
    std::vector<std::string> errors;
    const auto result = vexrc::PrepareScript(text, options, &errors);
    if (!result)
    {
        if (errors.empty())
            std::abort(); // a refusal says why
        for (const std::string& e : errors)
            if (e.find(": error: ") == std::string::npos)
                std::abort();
        return 0;
    }
    // Lines keep their places, so the preprocessor's markers still name the right lines.
    if (std::count(result->text.begin(), result->text.end(), '\n') != std::count(text.begin(), text.end(), '\n'))
        std::abort();
    return 0;
}
