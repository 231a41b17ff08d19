// LoadBitmap, LoadIcon, LoadCursor and LoadImage: from the fixture module's resources, from the
// system, and from files.
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "platform/resources/WinRes.h"
#include "platform/win/WinBase.h"
#include "platform/win/WinUser.h"
#include "tests/support/platform/Printers.h"
#include "tests/support/platform/ResourceTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace vextest;

namespace
{

COLORREF Pixel(HBITMAP bitmap, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
}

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
                EXPECT_EQ(Pixel(bitmap, x, y), Pixel(png, x, y)) << x << "," << y;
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
    auto bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, good.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(Pixel(bitmap, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(bitmap, 1, 0), RGB(255, 0, 0));
    DeleteObject(bitmap);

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

} // namespace
