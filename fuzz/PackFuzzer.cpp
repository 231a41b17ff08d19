// The pack (zip) reader on arbitrary bytes: opening, listing and reading every entry.
//
// Seeds: fuzz/corpus/pack, the build's own packs of the game data (<build>/data/*.pak and *.vbm) and
// packs the target writes with libzip when VEX_WRITE_SEEDS names a folder (stored and deflated entries,
// folder entries, nested and back-slashed names, a comment). Dictionary: fuzz/Pack.dict.
#include "engine/FileManager.h"

#include "fuzz/PackSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

void WriteSeeds()
{
    const std::string script = "-- a level's script\nLevel = { Name = 'Arena', Players = 8 }\n";
    fuzzsupport::WriteSeed("seed-stored", fuzzsupport::MakePack({{"Levels/Arena/Level.lua", script}}, false));
    fuzzsupport::WriteSeed("seed-deflated", fuzzsupport::MakePack({{"Levels/", ""},
                                                                   {"Levels/Arena/", ""},
                                                                   {"Levels/Arena/Level.lua", script},
                                                                   {"Levels/Arena/Map.dat", std::string(600, '\x17')},
                                                                   {"Textures\\Wall.tga", std::string(40, 'w')},
                                                                   {"Empty.txt", ""}},
                                                                  true, "packed by the editor"));
    // Names that differ only in case, and one the reader takes as leaving the pack.
    fuzzsupport::WriteSeed(
        "seed-names", fuzzsupport::MakePack(
                          {{"Maps/A.txt", "first"}, {"maps/a.TXT", "second"}, {"./Maps/./b.txt", "dotted"}}, false));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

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
