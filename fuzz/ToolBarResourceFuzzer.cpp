// Feeds arbitrary bytes to the tool bar's reader of RT_TOOLBAR resources (a resource module can come
// from a file): it must refuse what is too short for its count and never read past the data.
#include "toolkit/commandbars/bars/XTPToolBar.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read past the end is a read past the allocation.
    std::vector<uint8_t> bytes(data, data + size);
    CSize szButton;
    std::vector<UINT> ids;
    const BOOL bRead =
        CXTPToolBar::ReadToolBarResource(bytes.empty() ? nullptr : bytes.data(), (DWORD)size, szButton, ids);
    if (bRead && (size < 8 || ids.size() != (size_t)(bytes[6] | bytes[7] << 8) || 8 + 2 * ids.size() > size))
        std::abort();
    if (!bRead && !ids.empty())
        std::abort();
    return 0;
}
