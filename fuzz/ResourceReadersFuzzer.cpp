// Feeds arbitrary bytes to every reader of binary resources: .res files, dialog and menu templates,
// accelerator tables, string blocks, icon directories and bitmaps. Each must refuse what it cannot read
// without reading outside the data.
//
// Seeds: fuzz/corpus/resource_readers, .res files the build's resource compiler (the preprocessor and
// windres) made of the test fixtures' scripts, and each of their dialogs, menus, accelerator tables,
// string blocks, icon directories and bitmaps alone. The target writes them when VEX_WRITE_SEEDS
// names a folder, from the .res files named on its command line.
#include "platform/resources/Accelerator.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/IconDirectory.h"
#include "platform/resources/Menu.h"
#include "platform/resources/ResourceStore.h"
#include "platform/gdi/WinGdi.h"
#include "tools/rc/ResFile.h"

#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// The resource types whose readers the target feeds, by their ordinals.
const char* KindName(const vexrc::ResId& type)
{
    if (!type.isOrdinal)
        return nullptr;
    switch (type.ordinal)
    {
    case 2:
        return "bitmap";
    case 4:
        return "menu";
    case 5:
        return "dialog";
    case 6:
        return "strings";
    case 9:
        return "accelerators";
    case 14:
        return "icon-directory";
    default:
        return nullptr;
    }
}

void WriteSeeds(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path = argv[i];
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        const auto entries = vexrc::ParseResFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error);
        if (!entries)
        {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            std::exit(1);
        }
        const std::string stem = "seed-" + path.stem().string();
        fuzzsupport::WriteSeed(stem + ".res", bytes);
        for (const vexrc::ResEntry& e : *entries)
            if (const char* kind = KindName(e.type))
            {
                const std::string name = e.name.isOrdinal ? std::to_string(e.name.ordinal) : e.name.text;
                fuzzsupport::WriteSeed(stem + "-" + kind + "-" + name,
                                       std::string_view(reinterpret_cast<const char*>(e.data.data()), e.data.size()));
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::WriteSeedsIfAsked([&] { WriteSeeds(*argc, *argv); });
    return 0;
}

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
