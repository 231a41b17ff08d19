/*
 * Reads an icon or cursor group directory and picks the image that best fits a wanted size and
 * colour depth. The lookup works out how many bytes it may read, has ParseIconDirectory turn them
 * into entries, then scores the entries and returns the resource id of the lowest score, or 0 when
 * the directory cannot be used.
 */
#include "platform/resources/IconDirectory.h"

#include "platform/resources/ByteReader.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/WinRes.h"

#include <climits>
#include <cstdlib>

namespace plat
{

std::optional<IconDirectory> ParseIconDirectory(const void* data, size_t size)
{
    if (!data)
        return std::nullopt;
    ByteReader r(data, size);
    uint16_t reserved = 1, type = 0, count = 0;
    if (!r.Word(reserved) || !r.Word(type) || !r.Word(count) || reserved != 0 || (type != 1 && type != 2))
        return std::nullopt;
    // Checking the full table here, 42 bytes for three entries, is what lets the loop ignore the
    // results of its reads.
    if (size_t(count) * 14 > r.Remaining())
        return std::nullopt;
    IconDirectory dir;
    dir.icon = type == 1;
    for (uint16_t i = 0; i < count; ++i)
    {
        IconDirectoryEntry e;
        if (dir.icon)
        {
            uint8_t w = 0, h = 0, colors = 0, zero = 0;
            r.Byte(w);
            r.Byte(h);
            r.Byte(colors);
            r.Byte(zero);
            e.width = w ? w : 256;
            e.height = h ? h : 256;
        }
        else
        {
            // Two words take the place of the icon form's four bytes, so the planes field is at
            // the same offset in both.
            uint16_t w = 0, h = 0;
            r.Word(w);
            r.Word(h);
            e.width = w;
            e.height = h / 2;
        }
        r.Word(e.planes);
        r.Word(e.bitCount);
        r.Dword(e.bytesInRes);
        r.Word(e.id);
        dir.entries.push_back(e);
    }
    return dir;
}

} // namespace plat

int WINAPI LookupIconIdFromDirectoryEx(PBYTE presbits, BOOL fIcon, int cxDesired, int cyDesired, UINT Flags)
{
    const plat::ResourceEntry* resource = plat::ResourceContaining(presbits);
    // Directories outside the store are trusted to hold what their header says.
    size_t size = resource ? size_t(resource->data + resource->size - presbits) : 6 + 14 * size_t(0xFFFF);
    std::optional<plat::IconDirectory> dir = plat::ParseIconDirectory(presbits, size);
    // A directory of the other kind counts as a failure too: asking for a cursor in an icon
    // directory gives 0.
    if (!dir || dir->icon != !!fIcon || dir->entries.empty())
        return 0;
    // The system sizes: 32 by 32 for icons and cursors.
    int cx = cxDesired ? cxDesired : 32;
    int cy = cyDesired ? cyDesired : 32;
    bool mono = Flags & LR_MONOCHROME;
    const plat::IconDirectoryEntry* best = nullptr;
    long bestScore = LONG_MAX;
    for (const plat::IconDirectoryEntry& e : dir->entries)
    {
        // Closest size first, the larger image on a tie (shrinking looks better than growing),
        // then the most colours, or the fewest when a monochrome image is asked for.
        long distance = std::labs(long(e.width) - cx) + std::labs(long(e.height) - cy);
        // The weights keep the criteria apart while bit counts stay within 1024, as the rest then
        // adds less than one pixel of distance. For a wanted 32 by 32, a 40 by 40 image at 32 bits
        // scores 16 * 4096 + 992 = 66528, and a 24 by 24 one 68576, so the larger wins.
        long score = distance * 4096 + (e.width < cx ? 2048 : 0) + (mono ? e.bitCount : 1024 - e.bitCount);
        // The strict comparison leaves the earlier entry in place when scores are equal.
        if (score < bestScore)
        {
            bestScore = score;
            best = &e;
        }
    }
    return best->id;
}

int WINAPI LookupIconIdFromDirectory(PBYTE presbits, BOOL fIcon)
{
    // The zeros select the 32 by 32 default.
    return LookupIconIdFromDirectoryEx(presbits, fIcon, 0, 0, LR_DEFAULTCOLOR);
}
