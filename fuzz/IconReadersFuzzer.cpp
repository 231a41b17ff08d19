// The icon, cursor and bitmap readers on arbitrary bytes: an icon or cursor image as a resource
// holds it (a packed DIB or PNG data; a cursor's hot spot in front), and .ico, .cur and .bmp files
// loaded by LoadImage. What they accept is drawn, scaled, into a bitmap.
#include "fuzz/FuzzSupport.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/WinRes.h"

#include <cstddef>
#include <cstdint>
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::StartHeadless();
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
