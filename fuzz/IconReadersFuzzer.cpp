// The icon, cursor and bitmap readers on arbitrary bytes: an icon or cursor image as a resource
// holds it (a packed DIB or PNG data; a cursor's hot spot in front), and .ico, .cur and .bmp files
// loaded by LoadImage. What they accept is drawn, scaled, into a bitmap.
//
// Seeds: fuzz/corpus/icons, made by the resource compiler from PNG images (.ico, .cur and .bmp files,
// and an icon image as a resource holds it) with the toolkit's own cursors beside them. The target
// writes them when VEX_WRITE_SEEDS names a folder, from the PNG files named on its command line.
// Dictionary: fuzz/Icons.dict.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/WinRes.h"
#include "tools/rc/ImageConvert.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

void Draw(HDC dc, HICON icon)
{
    if (!icon)
        return;
    DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DrawIconEx(dc, 3, 2, icon, 13, 40, 0, nullptr, DI_NORMAL);
}

// The icon directory of an .ico or .cur file: 6 bytes, then one 16-byte entry per image.
constexpr size_t kIconFileHeader = 6 + 16;

void WriteSeeds(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path = argv[i];
        std::string error;
        const auto image = vexrc::ReadPng(path.string(), &error);
        if (!image)
        {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            std::exit(1);
        }
        const std::string stem = "seed-" + path.stem().string();
        auto write = [&](const std::string& name, const std::vector<uint8_t>& bytes)
        { fuzzsupport::WriteSeed(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())); };
        const std::vector<uint8_t> icon = vexrc::EncodeIconFile(*image, false);
        write(stem + ".ico", icon);
        write(stem + ".cur", vexrc::EncodeIconFile(*image, true));
        write(stem + ".bmp", vexrc::EncodeBmpFile(*image));
        // The image alone, as an icon resource holds it.
        write(stem + ".icon-image", std::vector<uint8_t>(icon.begin() + kIconFileHeader, icon.end()));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzzsupport::StartHeadless();
    fuzzsupport::WriteSeedsIfAsked([&] { WriteSeeds(*argc, *argv); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = fuzzsupport::ScratchFolder();
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 48, 48, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP canvas = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, canvas);

    // As resources hold them: an exact-size copy, so a read past the end is one past the allocation.
    for (BOOL isIcon : {TRUE, FALSE})
    {
        std::vector<BYTE> image(data, data + size);
        for (int want : {0, 16, 48})
        {
            HICON icon = CreateIconFromResourceEx(image.empty() ? nullptr : image.data(), DWORD(size), isIcon, 0x30000,
                                                  want, want, LR_DEFAULTCOLOR);
            Draw(dc, icon);
            if (icon)
                isIcon ? DestroyIcon(icon) : DestroyCursor(icon);
        }
    }

    // As files: the same bytes as an .ico, a .cur and a .bmp.
    const std::string path = folder + "/image";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    for (UINT type : {UINT(IMAGE_ICON), UINT(IMAGE_CURSOR)})
        for (UINT flags : {UINT(LR_LOADFROMFILE), UINT(LR_LOADFROMFILE | LR_DEFAULTSIZE)})
        {
            auto icon = static_cast<HICON>(LoadImageA(nullptr, path.c_str(), type, 0, 0, flags));
            Draw(dc, icon);
            if (icon)
                type == IMAGE_ICON ? DestroyIcon(icon) : DestroyCursor(icon);
        }
    if (auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)))
    {
        HDC src = CreateCompatibleDC(nullptr);
        HGDIOBJ was = SelectObject(src, bitmap);
        StretchBlt(dc, 0, 0, 48, 48, src, 0, 0, 17, 9, SRCCOPY);
        SelectObject(src, was);
        DeleteDC(src);
        DeleteObject(bitmap);
    }

    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteDC(dc);
    return 0;
}
