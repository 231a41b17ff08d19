// Reader of the .res files that the resource compiler writes: a sequence of entries, each a header
// (sizes, type, name, language) followed by its data, both padded to 4 bytes.
#pragma once

#include "platform/resources/ByteReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vexrc
{

// A resource type or name: a 16-bit ordinal or a string (kept as UTF-8).
using ResId = plat::SzOrOrd;

struct ResEntry
{
    ResId type;
    ResId name;
    uint16_t language = 0;
    std::vector<uint8_t> data;
};

// Parses a whole .res image. On malformed input returns nothing and sets *error to a description
// that names the offset of the fault.
std::optional<std::vector<ResEntry>> ParseResFile(const uint8_t* bytes, size_t size, std::string* error);

} // namespace vexrc
