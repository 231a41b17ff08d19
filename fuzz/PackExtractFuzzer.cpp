// Pack entry names turned into disk paths on extraction (ENGINE_ExtractPack): a pack made of
// arbitrary names and data is extracted into a folder four levels down in a scratch tree. Nothing
// may be written outside that folder, whatever the names hold (parent folders, both separators,
// drive letters, letter case, dots); an extraction that succeeds leaves every entry's data under its
// name; one that fails says why in the log.
//
// An input is a list of entries, each a name ending at a zero byte (a name ending in "/" is a
// folder), a length byte and that many bytes of data. Seeds: fuzz/corpus/pack_extract, written by
// the target when VEX_WRITE_SEEDS names a folder. Dictionary: fuzz/Pack.dict. The engine logs to
// "../Logs/engine.log" from the current folder, as the program does: run the target in a folder of its
// own (scripts/fuzz.sh and CTest do).
#include "engine/FileManager.h"
#include "engine/HostPath.h"
#include "engine/LogBuffer.h"

#include "fuzz/PackSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Parse(const uint8_t* data, size_t size)
{
    Entries entries;
    size_t pos = 0;
    while (pos < size && entries.size() < 16)
    {
        std::string name;
        while (pos < size && data[pos])
            name += char(data[pos++]);
        ++pos;
        const size_t n = pos < size ? data[pos++] : 0;
        std::string bytes;
        for (size_t i = 0; i < n && pos < size; ++i)
            bytes += char(data[pos++]);
        if (!name.empty())
            entries.emplace_back(name, bytes);
    }
    return entries;
}

std::string Encode(const Entries& entries)
{
    std::string out;
    for (const auto& [name, bytes] : entries)
        out += name + '\0' + char(bytes.size()) + bytes;
    return out;
}

void WriteSeeds()
{
    fuzzsupport::WriteSeed("seed-levels", Encode({{"Levels/", ""},
                                                  {"Levels/Arena/Level.lua", "Level = { Name = 'Arena' }\n"},
                                                  {"Levels\\Canyon\\Level.lua", "Level = {}\n"},
                                                  {"./Maps/./arena.map", "map"}}));
    fuzzsupport::WriteSeed("seed-case", Encode({{"Maps/Arena.txt", "upper"}, {"maps/arena.TXT", "lower"}}));
    fuzzsupport::WriteSeed("seed-leaving", Encode({{"../outside.txt", "no"},
                                                   {"a/../../outside.txt", "no"},
                                                   {"C:/Windows/x.txt", "no"},
                                                   {"/absolute.txt", "no"},
                                                   {"kept.txt", "yes"}}));
    fuzzsupport::WriteSeed("seed-dots", Encode({{"a/b/../c.txt", "c"}, {"...", "dots"}, {"a/./../d.txt", "d"}}));
}

// Every regular file under root, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& root)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (!it->is_directory(ec))
            files.push_back(fs::relative(it->path(), root, ec).string());
    return files;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // What the engine logged is this input's alone.
    static std::unique_ptr<LogBuffer> log;
    auto fresh = std::make_unique<LogBuffer>("engine.log");
    GLog = fresh.get();
    log = std::move(fresh);

    const fs::path scratch = fs::path(fuzzsupport::ScratchFolder()) / "tree";
    const fs::path folder = scratch / "one/two/three/out";
    fs::remove_all(scratch);
    fs::create_directories(folder);
    const Entries entries = Parse(data, size);
    const std::string pack = fuzzsupport::MakePack(entries, size && (data[0] & 1));
    const fs::path packPath = scratch / "input.pak";
    std::ofstream(packPath, std::ios::binary).write(pack.data(), std::streamsize(pack.size()));

    const bool bExtracted = GPack::Extract(packPath.string().c_str(), folder.string().c_str());
    for (const std::string& file : FilesUnder(scratch))
        if (file != "input.pak" && file.rfind("one/two/three/out/", 0) != 0)
            std::abort(); // written outside the folder
    if (!bExtracted)
        return 0;
    GPack opened;
    if (!opened.Open(packPath.string().c_str()))
        std::abort();
    for (const std::string& name : opened.GetEntryNames())
    {
        std::string expected;
        if (!opened.Read(name, expected))
            std::abort();
        const std::string disk = engine::DiskPath((folder / name).string());
        if (ReadFile(disk) != expected)
            std::abort(); // an entry extracted somewhere else, or not at all
    }
    return 0;
}
