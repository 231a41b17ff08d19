// The pack (zip) reader on arbitrary bytes: opening, listing and reading every entry.
#include "engine/FileManager.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GPack pack;
    if (!pack.OpenFromMemory(data, size, "fuzz.pak"))
        return 0;
    std::string out;
    for (const std::string& name : pack.GetEntryNames())
        pack.Read(name, out);
    return 0;
}
