// LoadBitmap, LoadIcon, LoadCursor and LoadImage: from the fixture module's resources, from the
// system, and from files.
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/WinRes.h"
#include "platform/kernel/WinBase.h"
#include "platform/win/WinUserDefs.h"
#include "tests/support/platform/Pixels.h"
#include "tests/support/platform/Printers.h"
#include "tests/support/platform/ResourceTestSupport.h"
#include "tools/rc/ImageConvert.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vextest;

namespace
{

using vextest::BitmapPixel;

SIZE IconSize(HICON icon)
{
    ICONINFO ii = {};
    if (!GetIconInfo(icon, &ii))
        return {0, 0};
    BITMAP bm = {};
    GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof bm, &bm);
    SIZE size = {bm.bmWidth, ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
    if (ii.hbmColor)
        DeleteObject(ii.hbmColor);
    if (ii.hbmMask)
        DeleteObject(ii.hbmMask);
    return size;
}

std::string TempPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(ResourceImages, BitmapsComeFromTheirResourceWithThePngsPixels)
{
    HBITMAP png = plat::LoadPngForTests(std::string(VEX_SOURCE_DIR) + "/tests/platform/resources/fixtures/pixels.png");
    ASSERT_TRUE(png);
    for (UINT flags : {0u, UINT(LR_CREATEDIBSECTION)})
    {
        auto bitmap = static_cast<HBITMAP>(LoadImageA(FixtureModule(), MAKEINTRESOURCE(1), IMAGE_BITMAP, 0, 0, flags));
        ASSERT_TRUE(bitmap) << flags;
        BITMAP bm = {};
        GetObject(bitmap, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, 4);
        EXPECT_EQ(bm.bmHeight, 2);
        EXPECT_EQ(bm.bmBits != nullptr, flags != 0);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(BitmapPixel(bitmap, x, y), BitmapPixel(png, x, y)) << x << "," << y;
        DeleteObject(bitmap);
    }
    DeleteObject(png);
    EXPECT_EQ(LoadBitmapA(FixtureModule(), MAKEINTRESOURCE(4242)), nullptr);
    EXPECT_EQ(GetLastError(), 1813u);
}

// The fixture's 4 x 2 bitmap cut into two 2 x 2 images: red, green over white, black; then blue,
// transparent black over two darker colours.
TEST(ResourceImages, ImageListsLoadFromABitmapResourceWithTheirMaskColour)
{
    HIMAGELIST list = ImageList_LoadBitmap(FixtureModule(), MAKEINTRESOURCE(1), 2, 4, RGB(255, 0, 0));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    int cx = 0, cy = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &cx, &cy));
    EXPECT_EQ(cx, 2);
    EXPECT_EQ(cy, 2);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(4, 2, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    RECT all{0, 0, 4, 2};
    HBRUSH grey = CreateSolidBrush(RGB(50, 60, 70));
    FillRect(dc, &all, grey);
    ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT);
    ImageList_Draw(list, 1, dc, 2, 0, ILD_TRANSPARENT);
    EXPECT_EQ(Color(GetPixel(dc, 0, 0)), Color(RGB(50, 60, 70))) << "the mask colour lets the canvas show";
    EXPECT_EQ(Color(GetPixel(dc, 1, 0)), Color(RGB(0, 255, 0)));
    EXPECT_EQ(Color(GetPixel(dc, 0, 1)), Color(RGB(255, 255, 255)));
    EXPECT_EQ(Color(GetPixel(dc, 2, 0)), Color(RGB(0, 0, 255)));
    ImageList_Destroy(list);

    // Without a mask colour every pixel is drawn.
    list = ImageList_LoadBitmap(FixtureModule(), MAKEINTRESOURCE(1), 2, 4, CLR_NONE);
    ASSERT_NE(list, nullptr);
    ImageList_Draw(list, 0, dc, 0, 0, ILD_TRANSPARENT);
    EXPECT_EQ(Color(GetPixel(dc, 0, 0)), Color(RGB(255, 0, 0)));
    ImageList_Destroy(list);
    SelectObject(dc, old);
    DeleteObject(canvas);
    DeleteObject(grey);
    DeleteDC(dc);

    EXPECT_EQ(ImageList_LoadBitmap(FixtureModule(), MAKEINTRESOURCE(4242), 2, 4, CLR_NONE), nullptr);
    EXPECT_EQ(ImageList_LoadBitmap(FixtureModule(), MAKEINTRESOURCE(1), 0, 4, CLR_NONE), nullptr);
    EXPECT_EQ(ImageList_LoadBitmap(FixtureModule(), MAKEINTRESOURCE(1), 5, 4, CLR_NONE), nullptr) << "wider than it";
    EXPECT_EQ(ImageList_LoadImage(FixtureModule(), MAKEINTRESOURCE(1), 2, 4, CLR_NONE, IMAGE_ICON, 0), nullptr);
}

TEST(ResourceImages, IconsAndCursorsAreSharedPerModuleAndName)
{
    HICON icon = LoadIconA(FixtureModule(), MAKEINTRESOURCE(1));
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIconA(FixtureModule(), MAKEINTRESOURCE(1)), icon);
    EXPECT_EQ(IconSize(icon).cx, 32); // the system size
    // Without LR_SHARED, a new icon of the size asked for.
    auto small = static_cast<HICON>(LoadImageA(FixtureModule(), MAKEINTRESOURCE(1), IMAGE_ICON, 16, 16, 0));
    ASSERT_TRUE(small);
    EXPECT_NE(small, icon);
    EXPECT_EQ(IconSize(small).cx, 16);
    DestroyIcon(small);
    HCURSOR cursor = LoadCursorA(FixtureModule(), MAKEINTRESOURCE(1));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(LoadCursorA(FixtureModule(), MAKEINTRESOURCE(1)), cursor);
    // The system's own, by id.
    EXPECT_TRUE(LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_TRUE(LoadIconA(nullptr, IDI_APPLICATION));
    EXPECT_EQ(LoadIconA(FixtureModule(), MAKEINTRESOURCE(77)), nullptr);
}

TEST(ResourceImages, FilesAreReadWhenLoadFromFileAsksAndBadOnesGiveNothing)
{
    // A 2 by 1, 24-bit bottom-up .bmp: blue then red.
    std::vector<uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    BITMAPINFOHEADER h = {};
    h.biSize = sizeof h;
    h.biWidth = 2;
    h.biHeight = 1;
    h.biPlanes = 1;
    h.biBitCount = 24;
    const auto* p = reinterpret_cast<const uint8_t*>(&h);
    bmp.insert(bmp.end(), p, p + sizeof h);
    for (uint8_t b : {255, 0, 0, 0, 0, 255, 0, 0})
        bmp.push_back(b); // BGR BGR and row padding
    const std::string good = TempPath("good.bmp");
    Write(good, bmp);
    for (UINT flags : {0u, UINT(LR_CREATEDIBSECTION)})
    {
        // As a DIB section too: 32-bit, the file's pixels converted.
        auto bitmap =
            static_cast<HBITMAP>(LoadImageA(nullptr, good.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | flags));
        ASSERT_TRUE(bitmap) << flags;
        EXPECT_EQ(BitmapPixel(bitmap, 0, 0), RGB(0, 0, 255));
        EXPECT_EQ(BitmapPixel(bitmap, 1, 0), RGB(255, 0, 0));
        DIBSECTION ds = {};
        EXPECT_EQ(GetObject(bitmap, sizeof ds, &ds) == int(sizeof ds), flags != 0);
        if (flags)
        {
            EXPECT_EQ(ds.dsBmih.biBitCount, 32);
        }
        DeleteObject(bitmap);
    }

    // An .ico file holding the fixture's icon image.
    std::vector<uint8_t> image = ResourceBytes(FixtureModule(), RT_ICON, MAKEINTRESOURCE(1));
    ASSERT_FALSE(image.empty());
    std::vector<uint8_t> ico = {0, 0, 1, 0, 1, 0, 4, 2, 0, 0, 1, 0, 32, 0};
    const uint32_t size = uint32_t(image.size()), offset = 22;
    for (int i = 0; i < 4; ++i)
        ico.push_back(uint8_t(size >> (8 * i)));
    for (int i = 0; i < 4; ++i)
        ico.push_back(uint8_t(offset >> (8 * i)));
    ico.insert(ico.end(), image.begin(), image.end());
    const std::string icoPath = TempPath("pixels.ico");
    Write(icoPath, ico);
    auto icon = static_cast<HICON>(LoadImageA(nullptr, icoPath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    ASSERT_TRUE(icon);
    EXPECT_EQ(IconSize(icon).cx, 4);
    DestroyIcon(icon);

    // Cut short, wrong kind, absent: nothing, and no crash.
    const std::string cut = TempPath("cut.bmp");
    Write(cut, std::vector<uint8_t>(bmp.begin(), bmp.begin() + 60));
    EXPECT_EQ(LoadImageA(nullptr, cut.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    ico[2] = 2; // says "cursors"
    Write(icoPath, ico);
    EXPECT_EQ(LoadImageA(nullptr, icoPath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    ico[2] = 1;
    ico[18] = 0xFF; // the image's offset past the end
    Write(icoPath, ico);
    EXPECT_EQ(LoadImageA(nullptr, icoPath.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(LoadImageA(nullptr, TempPath("none.bmp").c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
    for (const std::string& f : {good, icoPath, cut})
        std::filesystem::remove(f);
}

// ---- PNG data that declares more than it holds ----------------------------------------------

void PutBig32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

// A chunk whose length field says `declared`; its data is `data` and its CRC is right for that.
void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data, uint32_t declared)
{
    PutBig32(png, declared);
    const size_t start = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    PutBig32(png, uint32_t(crc32(0, png.data() + start, uInt(png.size() - start))));
}

std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutBig32(ihdr, width);
    PutBig32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, not interlaced
    PutChunk(png, "IHDR", ihdr, 13);
    return png;
}

// The process's peak virtual size in kB: what an allocation raises even when it never touches the
// memory (as a buffer freed at the first read error does not).
long PeakVirtualKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmPeak:", 0) == 0)
            return std::stol(line.substr(7));
    return -1;
}

// A .ico or .cur file holding one image.
std::vector<uint8_t> IconFile(const std::vector<uint8_t>& image, bool cursor)
{
    std::vector<uint8_t> file = {0, 0, uint8_t(cursor ? 2 : 1), 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0};
    for (uint32_t v : {uint32_t(image.size()), 22u})
        for (int i = 0; i < 4; ++i)
            file.push_back(uint8_t(v >> (8 * i)));
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

// Every decoder of PNG data, as callers reach it: true when it made an image.
struct PngDecoder
{
    const char* name;
    bool (*decode)(const std::vector<uint8_t>& png, const std::string& scratch);
};
const PngDecoder kPngDecoders[] = {
    {"CreateIconFromResourceEx",
     [](const std::vector<uint8_t>& png, const std::string&)
     {
         std::vector<uint8_t> bits = png;
         HICON icon = CreateIconFromResourceEx(bits.data(), DWORD(bits.size()), TRUE, 0x30000, 0, 0, 0);
         return icon && DestroyIcon(icon);
     }},
    {"LoadImageIco",
     [](const std::vector<uint8_t>& png, const std::string& scratch)
     {
         Write(scratch, IconFile(png, false));
         HANDLE icon = LoadImageA(nullptr, scratch.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE);
         return icon && DestroyIcon(static_cast<HICON>(icon));
     }},
    {"LoadImageCur",
     [](const std::vector<uint8_t>& png, const std::string& scratch)
     {
         Write(scratch, IconFile(png, true));
         HANDLE cursor = LoadImageA(nullptr, scratch.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE);
         return cursor && DestroyCursor(static_cast<HCURSOR>(cursor));
     }},
    {"ResourceCompilerReadPng",
     [](const std::vector<uint8_t>& png, const std::string& scratch)
     {
         Write(scratch, png);
         std::string error;
         return vexrc::ReadPng(scratch, &error).has_value();
     }},
};

// PNG data that declares far more than it holds.
std::vector<uint8_t> HostilePng(int kind)
{
    if (kind == 0)
    {
        // 49 bytes: the header of a 1 by 1 image, then a text chunk that says it holds 2 GB.
        std::vector<uint8_t> png = PngHeader(1, 1);
        PutBig32(png, 0x7FFFFFF0);
        png.insert(png.end(), {'t', 'E', 'X', 't', 'K', 'e', 'y', 0, 'v', 'a', 'l', 'u'});
        return png;
    }
    // A square image of 4096 (64 MB) or 16384 (1 GB) pixels a side with a few bytes of image data.
    std::vector<uint8_t> png = PngHeader(kind == 1 ? 4096 : 16384, kind == 1 ? 4096 : 16384);
    PutChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}, 8);
    PutChunk(png, "IEND", {}, 0);
    return png;
}
const char* const kHostilePngs[] = {"HugeChunk", "Image4096", "Image16384"};

// One decoder and one hostile input a test, each in its own process, since the peak only rises.
class HostilePngData : public testing::TestWithParam<std::tuple<int, int>>
{
};

TEST_P(HostilePngData, IsRefusedWithoutAllocatingWhatItDeclares)
{
    const PngDecoder& decoder = kPngDecoders[std::get<0>(GetParam())];
    const std::vector<uint8_t> png = HostilePng(std::get<1>(GetParam()));
    if (std::get<1>(GetParam()) == 0)
    {
        ASSERT_EQ(png.size(), 49u);
    }
    const std::string scratch = TempPath("scratch");
    // A good image first: the decoder reads it, and what it sets up once is set up.
    const std::string goodPath = TempPath("good.png");
    HDC dc = plat::CreateScreenDC();
    HBITMAP good = CreateCompatibleBitmap(dc, 16, 16);
    DeleteDC(dc);
    ASSERT_TRUE(plat::SavePng(good, goodPath));
    DeleteObject(good);
    std::ifstream in(goodPath, std::ios::binary);
    const std::vector<uint8_t> goodPng((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(decoder.decode(goodPng, scratch));

    const long before = PeakVirtualKb();
    EXPECT_FALSE(decoder.decode(png, scratch));
    EXPECT_LT(PeakVirtualKb() - before, 32 * 1024) << "kB allocated";
    std::filesystem::remove(scratch);
    std::filesystem::remove(goodPath);
}

INSTANTIATE_TEST_SUITE_P(
    Decoders, HostilePngData,
    testing::Combine(testing::Range(0, int(std::size(kPngDecoders))), testing::Range(0, int(std::size(kHostilePngs)))),
    [](const testing::TestParamInfo<std::tuple<int, int>>& info)
    { return std::string(kPngDecoders[std::get<0>(info.param)].name) + "_" + kHostilePngs[std::get<1>(info.param)]; });

} // namespace
