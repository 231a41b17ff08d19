// The walk-map file readers on arbitrary bytes; what they accept must write back the same bytes.
#include "engine/WalkMap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
