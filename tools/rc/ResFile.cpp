/*
 * Walks a .res image entry by entry and copies each resource's identifiers, language and data into
 * its own record. The size checks run before the bytes they cover are read, and the first fault
 * ends the parse, so a caller gets either the full list or nothing.
 */
#include "tools/rc/ResFile.h"

namespace vexrc
{
namespace
{

size_t Align4(size_t n)
{
    return (n + 3) & ~size_t(3);
}

} // namespace

std::optional<std::vector<ResEntry>> ParseResFile(const uint8_t* bytes, size_t size, std::string* error)
{
    std::vector<ResEntry> entries;
    auto fail = [&](size_t at, const char* what)
    {
        *error = "malformed .res at offset " + std::to_string(at) + ": " + what;
        return std::nullopt;
    };
    size_t start = 0;
    while (start < size)
    {
        plat::ByteReader sizes(bytes + start, size - start);
        uint32_t dataSize = 0, headerSize = 0;
        if (!sizes.Dword(dataSize) || !sizes.Dword(headerSize))
            return fail(start, "truncated entry header");
        // 32 is the smallest header: 8 bytes of sizes, 4 each for an ordinal type and name, and 16
        // of fixed fields.
        if (headerSize < 32 || headerSize > size - start)
            return fail(start, "header size out of range");
        size_t headerEnd = start + headerSize;
        // headerEnd is at most size here, so the subtraction cannot wrap, while adding dataSize
        // first could.
        if (dataSize > size - headerEnd)
            return fail(start, "data size beyond the end of the file");
        // The rest of the header: type, name, padding to 4 bytes, then 16 bytes of fixed fields.
        plat::ByteReader h(bytes + start + 8, headerSize - 8);
        ResEntry e;
        if (!h.StringOrOrdinal(e.type) || !h.StringOrOrdinal(e.name))
            return fail(start, "bad type or name");
        h.Align(4);
        uint32_t dataVersion = 0, version = 0, characteristics = 0;
        uint16_t memoryFlags = 0;
        if (!h.Dword(dataVersion) || !h.Word(memoryFlags) || !h.Word(e.language) || !h.Dword(version) ||
            !h.Dword(characteristics))
            return fail(start, "truncated entry header");
        // The file starts with an empty entry (type 0, name 0) that only marks the format.
        bool marker = dataSize == 0 && e.type.isOrdinal && e.type.ordinal == 0;
        if (!marker)
        {
            e.data.assign(bytes + headerEnd, bytes + headerEnd + dataSize);
            entries.push_back(std::move(e));
        }
        // With headerEnd 32 and 5 data bytes, the next entry starts at 40. Missing padding after
        // the last entry just ends the loop.
        start = Align4(headerEnd + dataSize);
    }
    return entries;
}

} // namespace vexrc
