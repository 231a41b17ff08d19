/*
 * Compares a bitmap with a stored reference PNG and can capture a window as such a bitmap. Both
 * images are first brought to one 32-bit layout, then compared pixel by pixel against a tolerance.
 * A mismatch leaves the actual image and a difference image in the test output folder. With
 * VEXEDIT_UPDATE_REFERENCES set to 1 the reference is rewritten from the image instead.
 */
#include "tests/support/ImageCompare.h"

#include "platform/gdi/GdiPlatform.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/WinUser.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace vextest
{

namespace
{

// A bitmap's pixels as 0x00RRGGBB, top row first.
std::vector<uint32_t> Pixels(HBITMAP bmp, int& w, int& h)
{
    BITMAP bm{};
    GetObject(bmp, sizeof(bm), &bm);
    w = bm.bmWidth;
    h = bm.bmHeight;
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    BITMAPINFO bmi{};
    // The negative height asks for the top row first. At 32 bits a row has no padding, so w * h
    // values hold the image exactly.
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = CreateCompatibleDC(nullptr);
    GetDIBits(dc, bmp, 0, UINT(h), out.data(), &bmi, DIB_RGB_COLORS);
    DeleteDC(dc);
    for (auto& p : out)
        p &= 0x00FFFFFF;
    return out;
}

// The largest difference in one channel, not the sum: 0x102030 and 0x122530 differ by 2, 5 and 0,
// which gives 5.
int ChannelDistance(uint32_t a, uint32_t b)
{
    int d = 0;
    for (int shift = 0; shift < 24; shift += 8)
        d = std::max(d, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
    return d;
}

} // namespace

::testing::AssertionResult CompareWithReference(HBITMAP image, const std::string& reference, int tolerance)
{
    const fs::path fixture = fs::path(VEX_SOURCE_DIR) / reference;
    const char* update = std::getenv("VEXEDIT_UPDATE_REFERENCES");
    if (update && std::string(update) == "1")
    {
        if (!plat::SavePng(image, fixture.string()))
            return ::testing::AssertionFailure() << "cannot rewrite " << fixture;
        return ::testing::AssertionSuccess() << "reference rewritten";
    }
    HBITMAP ref = plat::LoadPngForTests(fixture.string());
    if (!ref)
        return ::testing::AssertionFailure() << "missing reference " << fixture;
    int w, h, rw, rh;
    auto got = Pixels(image, w, h);
    auto want = Pixels(ref, rw, rh);
    DeleteObject(ref);
    // Checked before the loop, which uses one index for both images.
    if (w != rw || h != rh)
        return ::testing::AssertionFailure() << "size " << w << "x" << h << ", reference " << rw << "x" << rh;
    int differing = 0;
    // White where the images agree, red where they differ by more than the tolerance.
    std::vector<uint32_t> diff(got.size(), 0x00FFFFFF);
    for (size_t i = 0; i < got.size(); ++i)
        if (ChannelDistance(got[i], want[i]) > tolerance)
        {
            ++differing;
            diff[i] = 0x00FF0000;
        }
    if (!differing)
        return ::testing::AssertionSuccess();
    const fs::path dir = fs::path(VEX_BINARY_DIR) / "test-output";
    fs::create_directories(dir);
    const std::string stem = fixture.stem().string();
    plat::SavePng(image, (dir / (stem + ".actual.png")).string());
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP diffBmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::copy(diff.begin(), diff.end(), static_cast<uint32_t*>(bits));
    plat::SavePng(diffBmp, (dir / (stem + ".diff.png")).string());
    DeleteObject(diffBmp);
    return ::testing::AssertionFailure() << differing << " pixels differ by more than " << tolerance << " from "
                                         << reference << "; actual and difference images written to " << dir;
}

// The caller owns the returned bitmap and has to delete it. If either size is zero or negative,
// both are taken from the window.
HBITMAP PrintWindowImage(HWND hWnd, int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
    {
        RECT rc;
        ::GetWindowRect(hWnd, &rc);
        cx = rc.right - rc.left;
        cy = rc.bottom - rc.top;
    }
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen DC, since a new memory DC holds a monochrome bitmap and would give a
    // monochrome one.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, cx, cy);
    ::ReleaseDC(nullptr, hdcScreen);
    // The old object goes back before the DC is deleted; GetDIBits also needs a bitmap that is not
    // selected into a DC.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::PrintWindow(hWnd, hdc, 0);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    return hbm;
}

} // namespace vextest
