// What several fuzz targets share: a headless platform, a scratch folder for the files a reader takes
// by name.
#pragma once

#include "platform/kernel/Clock.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzzsupport
{

// For targets that make windows: the platform headless, this thread one of its threads.
inline void StartHeadless()
{
    setenv("VEXEDIT_HEADLESS", "1", 1);
    plat::RegisterCurrentThread();
}

// A folder of the process's own (in memory where a memory file system exists, since every run
// writes to it), removed when the process ends.
inline const std::string& ScratchFolder()
{
    // Never destroyed: the exit handler that removes the folder still reads it.
    static const std::string& folder = *[]
    {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::exists("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vex-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        std::atexit(
            []
            {
                std::error_code ignored;
                std::filesystem::remove_all(ScratchFolder(), ignored);
            });
        return new std::string(pattern);
    }();
    return folder;
}

} // namespace fuzzsupport
