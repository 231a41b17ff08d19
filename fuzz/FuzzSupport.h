// What several fuzz targets share: a headless platform, a scratch folder for the files a reader takes
// by name, the writing of a target's own seeds, and the reading of an input made of operations.
#pragma once

#include "platform/kernel/Clock.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzzsupport
{

// An input read from the front, a byte or a number at a time; past its end every byte reads as zero,
// so that any input is a whole program of operations.
class Input
{
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_pos >= m_size; }
    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // The next sizeof(T) bytes as an unsigned number, little-endian.
    template <class T>
    T Bits()
    {
        T v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= T(T(Byte()) << (8 * i));
        return v;
    }
    // The next n bytes, or as many as are left (zero bytes included).
    std::string Bytes(size_t n)
    {
        const size_t pos = std::min(m_pos, m_size);
        n = std::min(n, m_size - pos);
        m_pos = pos + n;
        return std::string(reinterpret_cast<const char*>(m_data + pos), n);
    }
    std::string Rest() { return Bytes(m_size); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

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

// The folder a target writes its seeds into: VEX_WRITE_SEEDS, or null when no seeds are asked for.
inline const char* SeedFolder()
{
    return std::getenv("VEX_WRITE_SEEDS");
}

// One seed, the file `name` in the seed folder.
inline void WriteSeed(const std::string& name, std::string_view bytes)
{
    const std::string path = std::string(SeedFolder()) + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), std::streamsize(bytes.size())))
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// A target whose seeds the program makes (its own writers, as a user's files are made) calls this from
// LLVMFuzzerInitialize: with VEX_WRITE_SEEDS naming a folder, the seeds are written there and the
// process ends. `build-test/bin/fuzz_x` is enough: VEX_WRITE_SEEDS=fuzz/corpus/x build-test/bin/fuzz_x.
template <class Writer>
void WriteSeedsIfAsked(Writer write)
{
    if (!SeedFolder())
        return;
    write();
    std::exit(0);
}

} // namespace fuzzsupport
