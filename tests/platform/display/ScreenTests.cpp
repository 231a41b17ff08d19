// The composed screen: top-level windows in z-order cut by their regions, layered windows blended,
// every change shown in the next read of the screen, the screen DC and the screenshot, PNG files of
// windows and of the screen, and what a back end hears of painting. The windows are the painting
// tests' probes (PaintTestSupport.h).
#include "platform/display/Display.h"
#include "platform/display/WinDisplay.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/kernel/UserModules.h"
#include "platform/resources/WinRes.h"
#include "platform/win/WinUser.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/ImageCompare.h"
#include "tests/support/platform/PaintTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace gditest;

namespace
{

class Screen : public painttest::PaintTest
{
};

} // namespace

TEST_F(Screen, AWindowRegionShapesTheWindowOnTheComposedScreen)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 40, 40);
    Fill(w, kRed);
    Drain();
    // The region is in window coordinates and belongs to the system after the call. Screen x 110
    // is 10 in the window and stays; 130 is 30, past the limit of 20, and shows the desktop.
    SetWindowRgn(w, CreateRectRgn(0, 0, 20, 40), TRUE);
    Drain();
    plat::ComposeScreen();
    EXPECT_EQ(ScreenAt(110, 110), kRed);
    EXPECT_EQ(ScreenAt(130, 110), GetSysColor(COLOR_DESKTOP));
}

// The sample points pick out the layers: (10,10) lies in below only, (25,25) where above covers
// it, (35,10) where layered lies over below, and (35,30) where it lies over above.
TEST_F(Screen, TheScreenComposesWindowsInZOrderWithLayeredAlpha)
{
    HWND below = Make("below", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    HWND above = Make("above", WS_POPUP | WS_VISIBLE, 20, 20, 40, 40);
    HWND layered = Make("layered", WS_POPUP | WS_VISIBLE, 30, 0, 20, 60, nullptr, WS_EX_LAYERED);
    Fill(below, kRed);
    Fill(above, kBlue);
    Fill(layered, kWhite);
    // An alpha of 128 weighs the window's pixels by 128/255 and what lies under them by 127/255.
    ASSERT_TRUE(SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA));
    Drain();
    plat::ComposeScreen();
    EXPECT_EQ(ScreenAt(10, 10), kRed);
    EXPECT_EQ(ScreenAt(25, 25), kBlue);
    EXPECT_EQ(ScreenAt(35, 10), RGB(255, 128, 128)); // white at 128/255 over red
    EXPECT_EQ(ScreenAt(35, 30), RGB(128, 128, 255));
    // UpdateLayeredWindow's premultiplied image replaces the painted one.
    Canvas img(20, 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 20; ++x)
            img.Raw(x, y) = 0x80008000; // green at half coverage, premultiplied
    POINT src{0, 0};
    // The constant alpha of 255 adds no further fading, so only the alpha of each pixel counts.
    BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ASSERT_TRUE(UpdateLayeredWindow(layered, nullptr, nullptr, nullptr, img.dc(), &src, 0, &bf, ULW_ALPHA));
    plat::ComposeScreen();
    // Half covered green over red: green is 128 as stored, since it is already multiplied, and red
    // keeps 255 * 127 / 255 = 127.
    EXPECT_EQ(ScreenAt(35, 10), RGB(127, 128, 0));
    // USER32 offers both by name.
    HMODULE user = GetModuleHandle("user32");
    EXPECT_NE(GetProcAddress(user, "UpdateLayeredWindow"), nullptr);
    EXPECT_NE(GetProcAddress(user, "SetLayeredWindowAttributes"), nullptr);
}

TEST_F(Screen, ASavedWindowAndScreenArePngFilesOfWhatWasPainted)
{
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    AppendMenu(menu, MF_STRING, 2, "&View");
    // The frame owns the menu from here on, and destroying the frame destroys it too.
    HWND frame = CreateWindowEx(0, "Probe", "Tree",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | WS_VISIBLE,
                                0, 0, 160, 120, nullptr, menu, nullptr, nullptr);
    HWND left = Make("left", WS_CHILD | WS_VISIBLE | WS_BORDER, 8, 8, 60, 50, frame);
    HWND right = Make("right", WS_CHILD | WS_VISIBLE, 76, 8, 60, 50, frame, WS_EX_CLIENTEDGE);
    Fill(left, RGB(200, 220, 255));
    Fill(right, RGB(255, 240, 200));
    // Painting has to be finished before the save, as the picture is compared with a reference.
    Drain();
    // The saved window and screen are PNG files of the pixels painting left (the reference picture of
    // the painting tests).
    const std::string dir = std::string(VEX_BINARY_DIR) + "/test-output";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(plat::SaveWindowPng(frame, dir + "/paint_tree_window.png"));
    EXPECT_TRUE(plat::SaveScreenPng(dir + "/paint_tree_screen.png"));
    HBITMAP saved = plat::LoadPngForTests(dir + "/paint_tree_window.png");
    // Stops the test here if the file can't be loaded, so the comparison gets a real bitmap.
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(vextest::CompareWithReference(saved, "tests/platform/paint/fixtures/paint_tree.png", 0));
    DeleteObject(saved);
}

// The screen is composed when it is read, and then only where something changed: every kind of
// change shows in the next read through a screen DC taken before all of them.
TEST_F(Screen, EveryChangeToTheWindowsShowsInTheNextReadOfTheScreen)
{
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, 20, 20, 40, 40);
    HWND c = Make("c", WS_POPUP | WS_VISIBLE, 100, 0, 20, 20, nullptr, WS_EX_LAYERED);
    Fill(a, kRed);
    Fill(b, kBlue);
    Fill(c, kWhite);
    Drain();
    // White at 128/255 over the desktop colour, rounded to nearest.
    auto blend = [](int d) { return (255 * 128 + d * 127 + 127) / 255; };
    // The blend adds 127 before dividing to round to nearest. A channel of 100 gives (32640 +
    // 12700 + 127) / 255 = 178, where the exact value is about 177.8.
    const COLORREF mixed = RGB(blend(GetRValue(desktop)), blend(GetGValue(desktop)), blend(GetBValue(desktop)));
    // Taken once and held through all the steps, so a change must reach a DC that already exists.
    HDC screen = GetDC(nullptr);
    // Filled in by one step and released by the last, so it outlives the change that took it.
    HDC held = nullptr;
    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::vector<std::pair<POINT, COLORREF>> expected;
    };
    // The steps build on each other: each starts from the windows as the previous one left them,
    // so their order can't be changed without working out the expected colours again. In the
    // second step, for example, b moves to 50..89, which uncovers a at (30,30) and the desktop at
    // (45,45), and the third step moves it back.
    const std::vector<Step> steps = {
        {"as made", [] {}, {{{10, 10}, kRed}, {{30, 30}, kBlue}, {{50, 50}, kBlue}, {{70, 70}, desktop}}},
        {"moved",
         [&] { MoveWindow(b, 50, 50, 40, 40, TRUE); },
         {{{30, 30}, kRed}, {{45, 45}, desktop}, {{70, 70}, kBlue}}},
        {"restacked under",
         [&]
         {
             MoveWindow(b, 20, 20, 40, 40, TRUE);
             SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
         },
         {{{30, 30}, kRed}, {{50, 50}, kBlue}, {{70, 70}, desktop}}},
        {"painted through a DC not yet released",
         [&]
         {
             // The DC stays open while the screen is read, so the fill must show without a
             // ReleaseDC. Window a still covers (30,30), which stays red until the region cuts a
             // down to x below 20.
             held = GetDC(b);
             RECT all{0, 0, 40, 40};
             HBRUSH green = CreateSolidBrush(kGreen);
             FillRect(held, &all, green);
             DeleteObject(green);
         },
         {{{30, 30}, kRed}, {{50, 50}, kGreen}}},
        {"given a region",
         [&] { SetWindowRgn(a, CreateRectRgn(0, 0, 20, 40), TRUE); },
         {{{10, 10}, kRed}, {{30, 10}, desktop}, {{30, 30}, kGreen}}},
        {"blended", [&] { SetLayeredWindowAttributes(c, 0, 128, LWA_ALPHA); }, {{{110, 10}, mixed}}},
        {"blended again after more windows came and went than the damage keeps apart",
         [&]
         {
             // This change comes first and must survive the 1100 short-lived windows that follow
             // before the next checked read. They sit at (200,200), away from every sampled point.
             SetLayeredWindowAttributes(c, 0, 255, LWA_ALPHA);
             for (int i = 0; i < 1100; ++i)
                 DestroyWindow(Make("passing", WS_POPUP | WS_VISIBLE, 200, 200, 4, 4));
         },
         {{{110, 10}, kWhite}}},
        {"hidden", [&] { ShowWindow(a, SW_HIDE); }, {{{10, 10}, desktop}, {{30, 30}, kGreen}}},
        {"destroyed",
         [&]
         {
             // The DC goes back before its window is destroyed.
             ReleaseDC(b, held);
             DestroyWindow(b);
         },
         {{{30, 30}, desktop}, {{50, 50}, desktop}}},
    };
    for (const Step& step : steps)
    {
        // Drain runs after each change, so pending paint messages are handled before the pixels
        // are read.
        step.change();
        Drain();
        for (const auto& [at, colour] : step.expected)
            EXPECT_EQ(GetPixel(screen, at.x, at.y), colour) << step.what << " at " << at.x << "," << at.y;
    }
    ReleaseDC(nullptr, screen);
}

TEST_F(Screen, TheScreenDCAndTheScreenshotShowTheComposedScreen)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 10, 10, 20, 20);
    Fill(w, kBlue);
    Drain();
    plat::ComposeScreen();
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 15, 15), kBlue);
    EXPECT_EQ(GetPixel(screen, 5, 5), GetSysColor(COLOR_DESKTOP));
    // Draws straight on the screen, outside any window, so the red pixel is part of no window's
    // image and a fresh composition removes it.
    SetPixel(screen, 5, 5, kRed);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(ScreenAt(5, 5), kRed);

    const std::string path = std::string(VEX_BINARY_DIR) + "/test-output/paint_screenshot.png";
    std::filesystem::create_directories(std::string(VEX_BINARY_DIR) + "/test-output");
    // Removes a file left by an earlier run, which could otherwise pass for the new screenshot.
    std::filesystem::remove(path);
    // The variable is set only around the call, so later code in the process doesn't see the
    // request.
    setenv("VEXEDIT_SCREENSHOT", path.c_str(), 1);
    plat::WriteScreenshotIfRequested();
    unsetenv("VEXEDIT_SCREENSHOT");
    HBITMAP shot = plat::LoadPngForTests(path);
    ASSERT_NE(shot, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, shot);
    EXPECT_EQ(GetPixel(mem, 15, 15), kBlue);
    EXPECT_EQ(GetPixel(mem, 5, 5), GetSysColor(COLOR_DESKTOP)); // composed again
    // The bitmap is taken out of the DC first, because one that is still selected can't be
    // deleted.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(shot);
}

TEST_F(Screen, ABackEndHearsWhichPartOfATopLevelWindowWasPainted)
{
    // Records each Present in order in a vector owned by the test. WindowChanged is overridden to
    // do nothing, so only painting is counted.
    struct Presents : plat::display::Backend
    {
        std::vector<std::pair<HWND, RECT>>* seen;
        explicit Presents(std::vector<std::pair<HWND, RECT>>* s) : seen(s) {}
        void WindowChanged(HWND) override {}
        void Present(HWND top, RECT changed) override { seen->push_back({top, changed}); }
    };
    std::vector<std::pair<HWND, RECT>> seen;
    HWND frame = Make("frame", WS_POPUP | WS_VISIBLE, 100, 100, 60, 40);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 5, 20, 20, frame);
    // The first painting of both windows is done before the back end is installed; otherwise it
    // would be recorded too and the count of one would fail.
    Drain();
    plat::display::SetBackend(std::make_unique<Presents>(&seen));
    // In the child's client coordinates. The child has no border and sits at (10,5) in the frame,
    // so (2,3,8,9) becomes (12,8,18,14).
    RECT r{2, 3, 8, 9};
    InvalidateRect(child, &r, FALSE);
    Drain();
    // Done before the checks, because a failing ASSERT leaves the function at once and the back
    // end would keep a pointer to a vector that is gone.
    plat::display::SetBackend(nullptr);
    ASSERT_EQ(seen.size(), 1u);
    // The painted window was the child, but the notice names the top-level window that contains
    // it.
    EXPECT_EQ(seen[0].first, frame);
    EXPECT_EQ(seen[0].second, (RECT{12, 8, 18, 14})); // in the frame's window coordinates
    EXPECT_EQ(plat::SurfaceWidth(*plat::display::GetWindowImage(frame).pixels), 60);
}

TEST_F(Screen, LayeredCallsAndSavesRefuseWindowsTheyCannotTake)
{
    // A made-up handle value that stands for no window.
    EXPECT_FALSE(plat::SaveWindowPng(reinterpret_cast<HWND>(uintptr_t(0xBAD0)), "unused.png"));
    // Only layered top-level windows take layered images, of their own size at most.
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    Canvas img(4, 4);
    POINT origin{0, 0};
    // Refused because w lacks WS_EX_LAYERED; the next call fails for the same reason.
    EXPECT_FALSE(UpdateLayeredWindow(w, nullptr, nullptr, nullptr, img.dc(), &origin, 0, nullptr, ULW_OPAQUE));
    EXPECT_FALSE(SetLayeredWindowAttributes(w, 0, 128, LWA_ALPHA));
    HWND layered = Make("layered", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, WS_EX_LAYERED);
    // The size equals that of the window, but the source image is only 4 by 4 and can't supply it.
    SIZE tooBig{20, 20};
    EXPECT_FALSE(UpdateLayeredWindow(layered, nullptr, nullptr, &tooBig, img.dc(), &origin, 0, nullptr, ULW_OPAQUE));
}
