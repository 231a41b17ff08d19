// Feeds arbitrary bytes to every reader of binary resources: .res files, dialog and menu templates,
// accelerator tables, string blocks, icon directories and bitmaps. Each must refuse what it cannot read
// without reading outside the data.
#include "platform/resources/Accelerator.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/IconDirectory.h"
#include "platform/resources/Menu.h"
#include "platform/resources/ResourceStore.h"
#include "platform/gdi/WinGdi.h"
#include "tools/rc/ResFile.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exact-size copy, so that a read past the end is a read past the allocation.
    std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* p = bytes.empty() ? nullptr : bytes.data();

    std::string error;
    if (auto entries = vexrc::ParseResFile(p, size, &error))
    {
        // What a .res holds goes on to the readers of its kinds.
        for (const vexrc::ResEntry& e : *entries)
        {
            if (e.type.isOrdinal && e.type.ordinal == 5)
                plat::ParseDialogTemplate(e.data.data(), e.data.size());
        }
    }
    if (auto dialog = plat::ParseDialogTemplate(p, size))
    {
        for (const plat::DialogItemTemplate& item : dialog->items)
            (void)item.creationData.size();
    }
    if (HMENU menu = plat::CreateMenuFromTemplate(p, size))
        DestroyMenu(menu);
    if (HACCEL table = plat::CreateAcceleratorsFromResource(p, size))
        DestroyAcceleratorTable(table);
    plat::ParseStringBlock(p, size);
    plat::ParseIconDirectory(p, size);
    if (HBITMAP bitmap = plat::CreateBitmapFromPackedDib(p, size, size & 1))
        DeleteObject(bitmap);
    return 0;
}
