// LoadBitmap, LoadIcon, LoadCursor and LoadImage: images from the store's binary resources (packed
// DIBs, icon and cursor groups) or from .bmp/.ico/.cur files.
#include "platform/gdi/GdiPlatform.h"
#include "platform/resources/ByteReader.h"
#include "platform/resources/IconDirectory.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/WinRes.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/WinBase.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// Width and height used when the caller asks for no size: by IconFromResource for any zero
// dimension, by IconFromFile only with LR_DEFAULTSIZE.
constexpr int kSystemImageSize = 32;

} // namespace

// The input is a DIB as resources store it: header, optional masks, colour table, then pixels,
// with no file header. Every size is worked out from the header and checked against `size` before
// the pixels are touched. The caller owns the bitmap that comes back; null means a rejected header
// or a failed GDI call.
HBITMAP plat::CreateBitmapFromPackedDib(const void* bytes, size_t size, bool dibSection)
{
    const auto* data = static_cast<const uint8_t*>(bytes);
    if (!data)
        return nullptr;
    BITMAPINFOHEADER h;
    if (size < sizeof h)
        return nullptr;
    // Copied out instead of read in place, since `bytes` need not be aligned for the struct.
    std::memcpy(&h, data, sizeof h);
    if (h.biSize < sizeof h || h.biSize > size || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1)
        return nullptr;
    const int bpp = h.biBitCount;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return nullptr;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS)
        return nullptr;
    // These limits let -biHeight be taken below without overflow and hold stride * rows to 2^32
    // bytes at most.
    if (h.biWidth > 32768 || h.biHeight > 32768 || h.biHeight < -32768)
        return nullptr;
    // A zero biClrUsed means a full table for palette depths: 16 entries at 4 bits, 256 at 8 bits,
    // none above that.
    size_t colours = h.biClrUsed ? h.biClrUsed : (bpp <= 8 ? size_t(1) << bpp : 0);
    if (colours > 256)
        return nullptr;
    // With the 40-byte header, BI_BITFIELDS puts three colour masks between header and table;
    // larger headers carry the masks inside themselves.
    size_t masks = h.biCompression == BI_BITFIELDS && h.biSize == sizeof h ? 3 : 0;
    size_t tableBytes = (colours + masks) * 4;
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, so 16 bytes.
    size_t stride = ((size_t(h.biWidth) * bpp + 31) / 32) * 4;
    size_t rows = size_t(h.biHeight < 0 ? -h.biHeight : h.biHeight);
    size_t bitsAt = h.biSize + tableBytes;
    // bitsAt is compared first because size - bitsAt would wrap around if the table ran past the
    // end.
    if (bitsAt > size || stride * rows > size - bitsAt)
        return nullptr;

    // The header and table copied together, as BITMAPINFO expects them.
    std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + (colours + masks) * 4 + 4, 0);
    std::memcpy(info.data(), &h, sizeof h);
    // The table now sits right behind a 40-byte header, so a larger original biSize would point
    // GDI to the wrong place for it.
    reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof(BITMAPINFOHEADER);
    std::memcpy(info.data() + sizeof h, data + h.biSize, tableBytes);
    // Even with no table, the four spare bytes bring the buffer to 44 bytes, the size of a
    // BITMAPINFO with its single colour.
    auto* bmi = reinterpret_cast<BITMAPINFO*>(info.data());
    const uint8_t* bits = data + bitsAt;
    // These two depths keep their format, so source and section agree in stride and row order and
    // the pixels can be copied in one block.
    if (dibSection && (bpp == 1 || bpp == 32))
    {
        void* dest = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, bmi, DIB_RGB_COLORS, &dest, nullptr, 0);
        if (bitmap && dest)
            std::memcpy(dest, bits, stride * rows);
        return bitmap;
    }
    if (dibSection)
    {
        // Every colour bitmap here is 32-bit: other depths become a 32-bit DIB section of the same
        // size and row order, their pixels converted.
        BITMAPINFO wide = {};
        wide.bmiHeader = bmi->bmiHeader;
        // The fields that described the source pixels are reset: no table follows this header, and
        // a zero biSizeImage is allowed for BI_RGB.
        wide.bmiHeader.biBitCount = 32;
        wide.bmiHeader.biCompression = BI_RGB;
        wide.bmiHeader.biClrUsed = 0;
        wide.bmiHeader.biSizeImage = 0;
        void* dest = nullptr;
        HBITMAP bitmap = CreateDIBSection(nullptr, &wide, DIB_RGB_COLORS, &dest, nullptr, 0);
        if (bitmap)
        {
            HDC screen = CreateScreenDC();
            SetDIBits(screen, bitmap, 0, UINT(rows), bits, bmi, DIB_RGB_COLORS);
            DeleteDC(screen);
        }
        return bitmap;
    }
    // Without a DIB section the result is a device bitmap, created and filled from the pixels in
    // one call.
    HDC screen = CreateScreenDC();
    HBITMAP bitmap = CreateDIBitmap(screen, &bmi->bmiHeader, CBM_INIT, bits, bmi, DIB_RGB_COLORS);
    DeleteDC(screen);
    return bitmap;
}

namespace
{

// Gives an empty vector when the file can't be opened; both callers then fail on their own length
// checks.
std::vector<uint8_t> ReadFileBytes(LPCSTR path)
{
    std::string native = plat::ResolvePath(path);
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

HBITMAP BitmapFromFile(LPCSTR path, bool dibSection)
{
    std::vector<uint8_t> file = ReadFileBytes(path);
    if (file.size() < sizeof(BITMAPFILEHEADER) || file[0] != 'B' || file[1] != 'M')
        return nullptr;
    return plat::CreateBitmapFromPackedDib(file.data() + sizeof(BITMAPFILEHEADER),
                                           file.size() - sizeof(BITMAPFILEHEADER), dibSection);
}

// An .ico or .cur file: the directory's entry nearest the size, with a cursor's hot spot put in
// front of the image as resources keep it.
HICON IconFromFile(LPCSTR path, bool icon, int cx, int cy, UINT flags)
{
    // Must stay alive until the image bytes are copied into `bits`, as entries hold only offsets
    // into it.
    std::vector<uint8_t> file = ReadFileBytes(path);
    plat::ByteReader r(file.data(), file.size());
    uint16_t reserved, type, count;
    // The type word is 1 for icons and 2 for cursors, so a .cur file is refused when an icon is
    // wanted and the other way round.
    if (!r.Word(reserved) || !r.Word(type) || !r.Word(count) || reserved != 0 || type != (icon ? 1 : 2) || !count)
        return nullptr;
    struct Entry
    {
        int w, h;
        // The hot spot in a cursor file. In an icon file the same two words hold planes and bit
        // count, and they are not used here.
        uint16_t hx, hy;
        uint32_t size, offset;
    };
    std::vector<Entry> entries;
    for (uint16_t i = 0; i < count; ++i)
    {
        uint8_t w, h, colours, res;
        uint16_t a, b;
        uint32_t size, offset;
        if (!r.Byte(w) || !r.Byte(h) || !r.Byte(colours) || !r.Byte(res) || !r.Word(a) || !r.Word(b) ||
            !r.Dword(size) || !r.Dword(offset))
            return nullptr;
        // Checked by subtraction after the offset test, so that a huge size can't wrap the sum.
        // One bad entry rejects the whole file, even if another would have been chosen.
        if (offset > file.size() || size > file.size() - offset)
            return nullptr;
        // Width and height are single bytes in the file, where 0 stands for 256.
        entries.push_back({w ? w : 256, h ? h : 256, a, b, size, offset});
    }
    const int wantX = cx ? cx : ((flags & LR_DEFAULTSIZE) ? kSystemImageSize : entries[0].w);
    const int wantY = cy ? cy : ((flags & LR_DEFAULTSIZE) ? kSystemImageSize : entries[0].h);
    const Entry* best = &entries[0];
    // Nearness is the width difference plus the height difference, and a tie keeps the earlier
    // entry. For a wanted 40x40 among 16, 32 and 48 square the sums are 48, 16 and 16, so 32 wins.
    for (const Entry& e : entries)
        if (std::abs(e.w - wantX) + std::abs(e.h - wantY) < std::abs(best->w - wantX) + std::abs(best->h - wantY))
            best = &e;
    std::vector<uint8_t> bits;
    if (!icon)
    {
        // Low byte first: a hot spot of (10, 300) becomes 0A 00 2C 01.
        bits.push_back(uint8_t(best->hx));
        bits.push_back(uint8_t(best->hx >> 8));
        bits.push_back(uint8_t(best->hy));
        bits.push_back(uint8_t(best->hy >> 8));
    }
    bits.insert(bits.end(), file.begin() + best->offset, file.begin() + best->offset + best->size);
    return CreateIconFromResourceEx(bits.data(), DWORD(bits.size()), icon, 0x30000, cx, cy, flags);
}

// Works in two steps: the group resource lists the sizes on offer, and the id chosen from it names
// the separate resource holding the image, in the same module.
HICON IconFromResource(HINSTANCE module, LPCSTR name, bool icon, int cx, int cy, UINT flags)
{
    HRSRC group = FindResourceA(module, name, icon ? RT_GROUP_ICON : RT_GROUP_CURSOR);
    auto* directory = group ? static_cast<PBYTE>(LockResource(LoadResource(module, group))) : nullptr;
    if (!directory)
        return nullptr;
    // Resource icons and cursors come in the system size unless a size is asked for.
    const int w = cx ? cx : kSystemImageSize;
    const int h = cy ? cy : kSystemImageSize;
    const int id = LookupIconIdFromDirectoryEx(directory, icon, w, h, flags);
    // An id of 0 means the directory gave no match, so no lookup is tried.
    HRSRC image = id > 0 ? FindResourceA(module, MAKEINTRESOURCE(id), icon ? RT_ICON : RT_CURSOR) : nullptr;
    auto* bits = image ? static_cast<PBYTE>(LockResource(LoadResource(module, image))) : nullptr;
    if (!bits)
        return nullptr;
    return CreateIconFromResourceEx(bits, SizeofResource(module, image), icon, 0x30000, w, h, flags);
}

// Shared icons and cursors, one per module, kind, name and size.
using SharedKey = std::tuple<HINSTANCE, UINT, std::string, int, int>;

// Gives one spelling to names that find the same resource: ordinal 12 and the string "#12" both
// become "#12", and other strings are lowercased because lookup ignores case. The ordinal test
// comes first, since such a pointer can't be dereferenced.
std::string NameKey(LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    if (name[0] == '#')
        return name;
    std::string lower = name;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

HICON SharedIcon(HINSTANCE module, LPCSTR name, UINT type, int cx, int cy, UINT flags)
{
    static std::mutex mutex;
    static auto* shared = new std::map<SharedKey, HICON>;
    // Held through the load as well, so two threads asking for the same image can't each create
    // one.
    std::lock_guard<std::mutex> lock(mutex);
    SharedKey key{module, type, NameKey(name), cx, cy};
    auto it = shared->find(key);
    if (it != shared->end())
        return it->second;
    HICON handle = IconFromResource(module, name, type == IMAGE_ICON, cx, cy, flags);
    // Failures are not remembered; a later call tries the load again.
    if (handle)
        (*shared)[key] = handle;
    return handle;
}

// A null module with a string name is not a system image; it goes on to the program's own
// resources.
bool IsSystemId(HINSTANCE module, LPCSTR name)
{
    return !module && IS_INTRESOURCE(name);
}

} // namespace

HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName)
{
    return static_cast<HBITMAP>(LoadImageA(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, 0));
}

// Being shared, the handle is the same on each call for the same module and name, and callers must
// not destroy it.
HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName)
{
    return static_cast<HICON>(LoadImageA(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    return static_cast<HCURSOR>(LoadImageA(hInstance, lpCursorName, IMAGE_CURSOR, 0, 0, LR_SHARED | LR_DEFAULTSIZE));
}

HIMAGELIST ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask, UINT uType, UINT uFlags)
{
    if (uType != IMAGE_BITMAP || cx <= 0)
        return nullptr;
    // LR_SHARED is dropped because this function deletes the bitmap itself at the end.
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(hi, lpbmp, IMAGE_BITMAP, 0, 0, uFlags & ~LR_SHARED));
    if (!bitmap)
        return nullptr;
    BITMAP bm{};
    GetObject(bitmap, sizeof bm, &bm);
    const bool masked = crMask != CLR_NONE;
    // The bitmap is a strip of images cx wide and as high as the strip: 64 pixels with cx 16 give
    // an initial count of 4. A strip narrower than one image yields no list.
    HIMAGELIST list = bm.bmWidth >= cx ? ImageList_Create(cx, bm.bmHeight, ILC_COLOR32 | (masked ? ILC_MASK : 0),
                                                          bm.bmWidth / cx, cGrow)
                                       : nullptr;
    // Both add calls return -1 on failure, and the still empty list is then destroyed.
    if (list && (masked ? ImageList_AddMasked(list, bitmap, crMask) : ImageList_Add(list, bitmap, nullptr)) < 0)
    {
        ImageList_Destroy(list);
        list = nullptr;
    }
    // The list keeps its own copy of the pixels, so the strip goes whether or not the list was
    // made.
    DeleteObject(bitmap);
    return list;
}

HANDLE WINAPI LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad)
{
    if (!name || cx < 0 || cy < 0 || type > IMAGE_CURSOR)
    {
        SetLastError(87); // ERROR_INVALID_PARAMETER
        return nullptr;
    }
    HANDLE result = nullptr;
    // The order of these branches matters: a file request wins over the module, but an ordinal
    // can't be a path and falls through to the resource branches even with LR_LOADFROMFILE.
    if ((fuLoad & LR_LOADFROMFILE) && !IS_INTRESOURCE(name))
    {
        result = type == IMAGE_BITMAP ? static_cast<HANDLE>(BitmapFromFile(name, fuLoad & LR_CREATEDIBSECTION))
                                      : IconFromFile(name, type == IMAGE_ICON, cx, cy, fuLoad);
    }
    else if (type != IMAGE_BITMAP && IsSystemId(hInst, name))
    {
        const int id = int(reinterpret_cast<uintptr_t>(name));
        result = type == IMAGE_ICON ? plat::SystemIcon(id) : plat::SystemCursor(id);
    }
    else if (type == IMAGE_BITMAP)
    {
        HRSRC res = FindResourceA(hInst, name, RT_BITMAP);
        const auto* data = res ? static_cast<const uint8_t*>(LockResource(LoadResource(hInst, res))) : nullptr;
        if (data)
            result = plat::CreateBitmapFromPackedDib(data, SizeofResource(hInst, res), fuLoad & LR_CREATEDIBSECTION);
    }
    else if (fuLoad & LR_SHARED)
    {
        // The flag is removed before the real load, as sharing is handled by the map in
        // SharedIcon.
        result = SharedIcon(hInst, name, type, cx, cy, fuLoad & ~LR_SHARED);
    }
    else
    {
        result = IconFromResource(hInst, name, type == IMAGE_ICON, cx, cy, fuLoad);
    }
    // Any failure after the argument check ends with this one error code, whatever step it came
    // from.
    if (!result)
        SetLastError(1813); // ERROR_RESOURCE_TYPE_NOT_FOUND
    return result;
}
