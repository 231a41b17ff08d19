// The walk-map file readers on arbitrary bytes; what they accept must write back the same bytes.
//
// Seeds: fuzz/corpus/walkmap, maps and floor files in both formats as the editor saves them, written
// by the target when VEX_WRITE_SEEDS names a folder.
#include "engine/WalkMap.h"

#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

namespace
{

// A small level: two sets of way points (one small-monsters-only, one a portal node) joined across,
// and floors under them.
WalkMap SampleMap()
{
    WalkMap map;
    const float positions[][3] = {{0, 0, 0}, {64, 0, 0}, {64, 8, 64}, {0, 16, 64}, {200, 0, 0}, {264, -4, 32}};
    for (size_t i = 0; i < std::size(positions); ++i)
    {
        WayPoint w;
        w.pos = {positions[i][0], positions[i][1], positions[i][2]};
        w.set = uint16_t(i < 4 ? 0 : 1);
        w.flags = i == 1 ? WayPoint::SmallMonstersOnly : i == 3 ? WayPoint::PortalNode : 0;
        map.m_WayPoints.push_back(w);
    }
    for (uint32_t a : {0u, 1u, 2u})
        map.m_Connections.push_back({a, a + 1});
    map.m_Connections.push_back({3, 4});
    map.m_Connections.push_back({4, 5});
    for (const float* f : {positions[0], positions[4]})
    {
        Floor floor;
        floor.pos = {f[0] + 32, f[1], f[2] + 32};
        floor.sizeX = 128;
        floor.sizeZ = 96.5f;
        map.m_Floors.push_back(floor);
    }
    map.GeneratePortals();
    return map;
}

void WriteSeeds()
{
    const WalkMap map = SampleMap();
    for (WalkMap::Format format : {WalkMap::Old, WalkMap::New})
    {
        const std::string suffix = format == WalkMap::Old ? "-old" : "-new";
        fuzzsupport::WriteSeed("seed-map" + suffix, map.WriteContents(1.0f, format));
        fuzzsupport::WriteSeed("seed-floors" + suffix, map.WriteFloors(1.0f, format));
        fuzzsupport::WriteSeed("seed-empty" + suffix, WalkMap().WriteContents(1.0f, format));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    for (WalkMap::Format format : {WalkMap::Old, WalkMap::New})
    {
        WalkMap map;
        if (WalkMap::ParseContents(data, size, format, map, error))
        {
            // What is accepted writes back and reads again to the same bytes.
            std::string again = map.WriteContents(1.0f, format);
            WalkMap reread;
            if (!WalkMap::ParseContents(reinterpret_cast<const uint8_t*>(again.data()), again.size(), format, reread,
                                        error) ||
                reread.WriteContents(1.0f, format) != again)
                std::abort();
            map.GeneratePortals();
            map.CleanStructures();
        }
        std::vector<Floor> floors;
        WalkMap::ParseFloors(data, size, format, floors, error);
    }
    return 0;
}
