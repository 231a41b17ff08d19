// Painting windows: update regions, the order and clipping of WM_PAINT, window DCs' visible regions,
// scrolling, printing, the default frame and a reference picture of a small window tree. The screen
// they compose into is the display's (tests/platform/display/ScreenTests.cpp).
#include "platform/gdi/GdiPlatform.h"
#include "platform/resources/WinRes.h"
#include "platform/kernel/Clock.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/UserModules.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserSettings.h"
#include "platform/win/WinUser.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/ImageCompare.h"
#include "tests/support/platform/PaintTestSupport.h"
#include "platform/paint/WinPaint.h"
#include "platform/paint/PaintServices.h"
#include "platform/kernel/WinBase.h"

#include <climits>
#include <cstddef>
#include <cstring>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace gditest;
using painttest::P;
using painttest::ProbeProc;

namespace
{

class Paint : public painttest::PaintTest
{
};

} // namespace

TEST_F(Paint, TwoInvalidatedRectanglesMakeOneUpdateRegionAndOnePaint)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    Drain();
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    RECT a{10, 10, 20, 20}, b{30, 30, 40, 40};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    RECT box{};
    EXPECT_TRUE(GetUpdateRect(w, &box, FALSE));
    EXPECT_EQ(box, (RECT{10, 10, 40, 40}));
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(w, rgn, FALSE), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(rgn, 15, 15));
    EXPECT_FALSE(PtInRegion(rgn, 25, 25));
    DeleteObject(rgn);
    Drain(true);
    EXPECT_EQ(P().log, (std::vector<std::string>{"w:paint"}));
    EXPECT_EQ(P().lastPaint[w].rcPaint, (RECT{10, 10, 40, 40}));
    // Validating part of it leaves the rest; validating all of it leaves no paint.
    InvalidateRect(w, &a, FALSE);
    ValidateRect(w, nullptr);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, w, WM_PAINT, WM_PAINT, PM_NOREMOVE));
}

TEST_F(Paint, ParentsPaintBeforeChildrenAndEachErasesOnce)
{
    HWND frame = Make("frame", WS_POPUP, 0, 0, 100, 100);
    Make("a", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, frame);
    Make("b", WS_CHILD | WS_VISIBLE, 50, 10, 30, 30, frame);
    ShowWindow(frame, SW_SHOWNA);
    Drain(true);
    EXPECT_EQ(P().log,
              (std::vector<std::string>{"frame:paint", "frame:erase", "a:paint", "a:erase", "b:paint", "b:erase"}));
    // UpdateWindow paints at once, the same way.
    P().log.clear();
    InvalidateRect(frame, nullptr, TRUE);
    UpdateWindow(frame);
    EXPECT_EQ(P().log,
              (std::vector<std::string>{"frame:paint", "frame:erase", "a:paint", "a:erase", "b:paint", "b:erase"}));
    // A window given a frame hears WM_NCPAINT from BeginPaint, before the erase.
    SetWindowLong(frame, GWL_STYLE, GetWindowLong(frame, GWL_STYLE) | WS_BORDER);
    SetWindowPos(frame, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    P().log.clear();
    RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(P().log, (std::vector<std::string>{"frame:paint", "frame:ncpaint", "frame:erase"}));
}

// Nothing of a window under a hidden parent is on the screen: showing or sizing it leaves no paint
// pending; the parent's showing paints it whole.
TEST_F(Paint, AChildUnderAHiddenParentPaintsWholeWhenTheParentShows)
{
    HWND frame = Make("frame", WS_POPUP, 0, 0, 100, 100);
    HWND child = Make("child", WS_CHILD, 10, 10, 30, 30, frame);
    ShowWindow(child, SW_SHOWNA);
    SetWindowPos(child, nullptr, 0, 0, 40, 35, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
    Drain(true);
    EXPECT_EQ(P().log, (std::vector<std::string>{}));
    ShowWindow(frame, SW_SHOWNA);
    Drain(true);
    EXPECT_EQ(P().log, (std::vector<std::string>{"frame:paint", "frame:erase", "child:paint", "child:erase"}));
    EXPECT_EQ(P().lastPaint[child].rcPaint, (RECT{0, 0, 40, 35}));
}

TEST_F(Paint, BeginPaintClipsToTheUpdateRegionAndErasesWithTheClassBrush)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40);
    Fill(w, kRed);
    Drain();
    P().painters[w] = [](HDC hdc, const PAINTSTRUCT& ps)
    {
        EXPECT_FALSE(ps.fErase); // the class brush erased
        HBRUSH b = CreateSolidBrush(kBlue);
        RECT all{0, 0, 60, 40};
        FillRect(hdc, &all, b);
        DeleteObject(b);
    };
    RECT r{10, 10, 30, 20};
    InvalidateRect(w, &r, FALSE);
    Drain();
    EXPECT_EQ(P().lastPaint[w].rcPaint, r);
    EXPECT_EQ(At(w, 10, 10), kBlue);
    EXPECT_EQ(At(w, 29, 19), kBlue);
    EXPECT_EQ(At(w, 30, 19), kRed);
    EXPECT_EQ(At(w, 9, 10), kRed);
    // With erase, the class brush (COLOR_WINDOW) fills the update region before WM_PAINT.
    P().painters.erase(w);
    InvalidateRect(w, &r, TRUE);
    Drain();
    EXPECT_EQ(At(w, 10, 10), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(w, 30, 10), kRed);
}

TEST_F(Paint, WindowDCsClipChildrenAndSiblingsAsTheirStylesSay)
{
    HWND frame = Make("frame", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 60);
    HWND top = Make("top", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, frame);
    HWND under = Make("under", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 30, 20, 40, 30, frame);
    SetWindowPos(under, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Fill(frame, kWhite);
    Fill(top, kGreen);
    Fill(under, kBlue);
    Drain();
    // The parent's DC leaves its children alone.
    HDC dc = GetDC(frame);
    RECT all{0, 0, 100, 60};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(frame, dc);
    EXPECT_EQ(At(frame, 5, 5), kBlack);
    EXPECT_EQ(At(frame, 15, 15), kGreen);
    EXPECT_EQ(At(frame, 60, 40), kBlue);
    // The lower sibling's DC leaves the upper one alone; both stop at their parent's client area.
    dc = GetDC(under);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(under, dc);
    EXPECT_EQ(At(frame, 45, 25), kGreen);
    EXPECT_EQ(At(frame, 55, 25), kWhite);
    // GetDCEx can ask for the clipping the style does not give.
    dc = GetDCEx(top, nullptr, 0);
    EXPECT_EQ(WindowFromDC(dc), top);
    ReleaseDC(top, dc);
    EXPECT_EQ(WindowFromDC(dc), nullptr);
}

// What a window's DC draws is the window's own image until the DC goes, so painters need no buffer of
// their own for it; a DC of the screen or of memory is no such thing.
TEST_F(Paint, OnlyAWindowsOwnDCsDrawIntoItsImage)
{
    HWND frame = Make("frame", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, frame);
    for (HWND hwnd : {frame, child})
    {
        HDC dc = GetDC(hwnd);
        EXPECT_TRUE(plat::DrawsIntoWindowImage(dc));
        ReleaseDC(hwnd, dc);
        EXPECT_FALSE(plat::DrawsIntoWindowImage(dc)) << "released";
    }
    HDC screen = GetDC(nullptr);
    EXPECT_FALSE(plat::DrawsIntoWindowImage(screen));
    HDC memory = CreateCompatibleDC(screen);
    EXPECT_FALSE(plat::DrawsIntoWindowImage(memory));
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

TEST_F(Paint, ANestedWindowsDCStopsAtEveryAncestorAndWhatCoversThem)
{
    HWND frame = Make("frame", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80);
    // The middle window has a border, a region that cuts off its right end and siblings above it: a
    // visible one over its top and a hidden one, which covers nothing.
    HWND mid = Make("mid", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER, 10, 10, 80, 50, frame);
    HWND cover = Make("cover", WS_CHILD | WS_VISIBLE, 40, 0, 20, 30, frame);
    HWND hidden = Make("hidden", WS_CHILD, 10, 40, 30, 20, frame);
    for (HWND above : {cover, hidden})
        SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowRgn(mid, CreateRectRgn(0, 0, 70, 50), TRUE);
    HWND inner = Make("inner", WS_CHILD | WS_VISIBLE, -5, -5, 100, 100, mid);
    Fill(frame, kWhite);
    Fill(cover, kGreen);
    Drain();
    HDC dc = GetDC(inner);
    RECT all{0, 0, 100, 100};
    HBRUSH blue = CreateSolidBrush(kBlue);
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    ReleaseDC(inner, dc);
    struct Case
    {
        POINT at; // frame coordinates
        bool drawn;
    };
    for (const Case& c : {Case{{11, 11}, true}, Case{{79, 58}, true}, Case{{50, 40}, true}, Case{{20, 50}, true},
                          Case{{10, 30}, false}, Case{{30, 59}, false}, Case{{80, 30}, false}, Case{{50, 20}, false},
                          Case{{20, 65}, false}, Case{{5, 5}, false}})
        EXPECT_EQ(At(frame, c.at.x, c.at.y) == kBlue, c.drawn) << c.at.x << "," << c.at.y;
    EXPECT_EQ(At(frame, 50, 20), kGreen);
    EXPECT_EQ(At(frame, 20, 65), kWhite);
}

TEST_F(Paint, AWindowRegionClipsDrawingAndHitTesting)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 40, 40);
    Fill(w, kRed);
    Drain();
    SetWindowRgn(w, CreateRectRgn(0, 0, 20, 40), TRUE);
    HDC dc = GetDC(w);
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(w, dc);
    EXPECT_EQ(At(w, 10, 10), kBlack);
    EXPECT_EQ(At(w, 30, 10), kRed);
    EXPECT_EQ(WindowFromPoint(POINT{110, 110}), w);
    EXPECT_NE(WindowFromPoint(POINT{130, 110}), w);
}

TEST_F(Paint, ScrollWindowExMovesThePixelsAndInvalidatesTheUncoveredStrip)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40);
    P().painters[w] = [](HDC hdc, const PAINTSTRUCT&)
    {
        RECT upper{0, 0, 50, 20}, lower{0, 20, 50, 40};
        HBRUSH r = CreateSolidBrush(kRed), b = CreateSolidBrush(kBlue);
        FillRect(hdc, &upper, r);
        FillRect(hdc, &lower, b);
        DeleteObject(r);
        DeleteObject(b);
    };
    Drain();
    RECT update{};
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(ScrollWindowEx(w, 0, -10, nullptr, nullptr, rgn, &update, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(update, (RECT{0, 30, 50, 40}));
    EXPECT_EQ(At(w, 5, 9), kRed);
    EXPECT_EQ(At(w, 5, 10), kBlue);
    RECT pending{};
    EXPECT_TRUE(GetUpdateRect(w, &pending, FALSE));
    EXPECT_EQ(pending, update);
    DeleteObject(rgn);
}

TEST_F(Paint, ScrollDCMovesEveryPixelFromWhereItWasWhateverTheDirectionAndClip)
{
    // A clip whose bands are split into several spans, so that a span's source may be another
    // span's destination: each pixel that lands shows what stood at its source before the scroll.
    const int dirs[][2] = {{3, 0}, {-3, 0}, {0, 2}, {0, -2}, {2, 2}, {-2, -1}};
    for (auto [dx, dy] : dirs)
    {
        Canvas c(16, 10);
        NumberPixels(c);
        HRGN clip = SplitClip();
        SelectClipRgn(c.dc(), clip);
        ScrollDC(c.dc(), dx, dy, nullptr, nullptr, nullptr, nullptr);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool lands = PtInRegion(clip, x, y) && PtInRegion(clip, x - dx, y - dy);
                EXPECT_EQ(c.Raw(x, y), lands ? uint32_t((y - dy) * 16 + x - dx) : uint32_t(y * 16 + x))
                    << "move " << dx << "," << dy << " at " << x << "," << y;
            }
        DeleteObject(clip);
    }
}

TEST_F(Paint, SetRedrawOffStopsInvalidationUntilItIsOnAgain)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40);
    Drain();
    SendMessage(w, WM_SETREDRAW, FALSE, 0);
    InvalidateRect(w, nullptr, TRUE);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    Drain(true);
    EXPECT_TRUE(P().log.empty());
    SendMessage(w, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(w, nullptr, TRUE);
    Drain(true);
    EXPECT_EQ(P().log, (std::vector<std::string>{"w:paint", "w:erase"}));
}

TEST_F(Paint, PrintDrawsTheFrameAndTheClientIntoAMemoryDC)
{
    HWND w = Make("Printed", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 0, 0, 120, 80);
    Fill(w, kGreen);
    Drain();
    Canvas c(120, 80, kBlack);
    SendMessage(w, WM_PRINT, reinterpret_cast<WPARAM>(c.dc()), PRF_NONCLIENT | PRF_CLIENT);
    RECT client{};
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(c.At(origin.x + 5, origin.y + 5), kGreen);
    const COLORREF caption = GetSysColor(GetActiveWindow() == w ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    EXPECT_EQ(c.At(60, GetSystemMetrics(SM_CYFRAME) + 2), caption);
    // WM_PRINTCLIENT alone draws the client at the DC's origin.
    Canvas d(20, 20, kBlack);
    SendMessage(w, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(d.dc()), PRF_CLIENT);
    EXPECT_EQ(d.At(0, 0), kGreen);
}

TEST_F(Paint, TheDefaultFrameShowsTheCaptionColourAndTheCloseButton)
{
    HWND w = Make("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 120);
    Drain();
    ASSERT_EQ(GetActiveWindow(), w);
    const plat::NonClientLayout l = plat::GetNonClientLayout(w);
    const RECT& close = l.closeButton;
    ASSERT_FALSE(IsRectEmpty(&close));
    EXPECT_EQ(At(w, (l.caption.left + l.minButton.left) / 2, l.caption.bottom - 2), GetSysColor(COLOR_ACTIVECAPTION));
    // The close button: a face-coloured box with a glyph in the button text colour in the middle.
    EXPECT_EQ(At(w, close.left + 2, close.top + 2), GetSysColor(COLOR_3DFACE));
    int glyph = 0;
    for (int y = close.top; y < close.bottom; ++y)
        for (int x = close.left; x < close.right; ++x)
            glyph += At(w, x, y) == GetSysColor(COLOR_BTNTEXT);
    EXPECT_GE(glyph, 4);
    // Deactivated, the caption turns to the inactive colour.
    SendMessage(w, WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(At(w, (l.caption.left + l.minButton.left) / 2, l.caption.bottom - 2), GetSysColor(COLOR_INACTIVECAPTION));
}

// The caption's icon is the window's own (small, else big), else its class's, else the system's; a
// modal frame shows none unless the window was given one, and its title then starts at the left.
TEST_F(Paint, TheCaptionShowsTheWindowsIconAndAModalFrameOnlyOneItWasGiven)
{
    HICON red = ColourIcon(16, 16, std::vector<uint32_t>(16 * 16, 0x00FF0000));
    struct Case
    {
        const char* what;
        DWORD style, exStyle;
        WPARAM given; // ICON_SMALL or ICON_BIG given after the window shows; -1: none
        bool iconShows, red;
    };
    const WPARAM kNone = WPARAM(-1);
    const DWORD dialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    const Case cases[] = {
        {"a frame without an icon: the system's", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, kNone, true, false},
        {"a frame given a small icon", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, ICON_SMALL, true, true},
        {"a modal frame without an icon: none", dialog, WS_EX_DLGMODALFRAME, kNone, false, false},
        {"a modal frame given a small icon", dialog, WS_EX_DLGMODALFRAME, ICON_SMALL, true, true},
        {"a modal frame given only a big icon", dialog, WS_EX_DLGMODALFRAME, ICON_BIG, true, true},
    };
    for (const Case& c : cases)
    {
        HWND w = Make("", c.style, 10, 10, 240, 120, nullptr, c.exStyle);
        Drain();
        if (c.given != kNone)
        {
            SendMessage(w, WM_SETICON, c.given, reinterpret_cast<LPARAM>(red));
            Drain();
        }
        const plat::NonClientLayout l = plat::GetNonClientLayout(w);
        const COLORREF caption = At(w, (l.caption.left + l.closeButton.left) / 2, l.caption.top + 2);
        // The square at the caption's left where an icon sits.
        int other = 0, reds = 0;
        for (int y = l.caption.top; y < l.caption.bottom; ++y)
            for (int x = l.caption.left; x < l.caption.left + (l.caption.bottom - l.caption.top); ++x)
            {
                const COLORREF at = At(w, x, y);
                other += at != caption;
                reds += at == kRed;
            }
        EXPECT_EQ(other > 0, c.iconShows) << c.what;
        EXPECT_EQ(reds >= 12 * 12, c.red) << c.what << ": " << reds << " red pixels";
        EXPECT_EQ(IsRectEmpty(&l.sysMenu), !c.iconShows) << c.what;
        EXPECT_EQ(plat::CaptionTextRect(l).left, c.iconShows ? l.sysMenu.right + 2 : l.caption.left + 2) << c.what;
        DestroyWindow(w);
    }
    DestroyIcon(red);
}

TEST_F(Paint, ASmallWindowTreeMatchesItsReferenceScreenshot)
{
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    AppendMenu(menu, MF_STRING, 2, "&View");
    HWND frame = CreateWindowEx(0, "Probe", "Tree",
                                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | WS_VISIBLE,
                                0, 0, 160, 120, nullptr, menu, nullptr, nullptr);
    HWND left = Make("left", WS_CHILD | WS_VISIBLE | WS_BORDER, 8, 8, 60, 50, frame);
    HWND right = Make("right", WS_CHILD | WS_VISIBLE, 76, 8, 60, 50, frame, WS_EX_CLIENTEDGE);
    Fill(left, RGB(200, 220, 255));
    Fill(right, RGB(255, 240, 200));
    Drain();
    Canvas shot(160, 120, kBlack);
    ASSERT_TRUE(PrintWindow(frame, shot.dc(), 0));
    EXPECT_TRUE(vextest::CompareWithReference(shot.bitmap(), "tests/platform/paint/fixtures/paint_tree.png", 0));
}

TEST_F(Paint, AChildMadeUnderAHiddenParentRepaintsWhatItUncoversOnceTheParentShows)
{
    // As a dialog's controls are: made while the dialog is hidden, moved or hidden after it shows.
    HWND frame = Make("frame", WS_POPUP, 0, 0, 100, 60);
    HWND moved = Make("moved", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, frame);
    HWND hidden = Make("hidden", WS_CHILD | WS_VISIBLE, 10, 35, 20, 20, frame);
    Fill(frame, kWhite);
    Fill(moved, kRed);
    Fill(hidden, kRed);
    ShowWindow(frame, SW_SHOWNA);
    Drain();
    ASSERT_EQ(At(frame, 15, 15), kRed);
    ASSERT_EQ(At(frame, 15, 40), kRed);
    MoveWindow(moved, 50, 10, 20, 20, TRUE);
    ShowWindow(hidden, SW_HIDE);
    Drain();
    EXPECT_EQ(At(frame, 15, 15), kWhite);
    EXPECT_EQ(At(frame, 55, 15), kRed);
    EXPECT_EQ(At(frame, 15, 40), kWhite);
}

TEST_F(Paint, MovingAChildRepaintsWhatItUncoveredAndResizingKeepsTheSurface)
{
    HWND frame = Make("frame", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 10, 10, 20, 20, frame);
    Fill(frame, kWhite);
    Fill(child, kRed);
    Drain();
    MoveWindow(child, 50, 10, 20, 20, TRUE);
    Drain(true);
    EXPECT_EQ(P().log, (std::vector<std::string>{"frame:paint", "frame:erase", "child:paint", "child:erase"}));
    EXPECT_EQ(At(frame, 15, 15), kWhite);
    EXPECT_EQ(At(frame, 55, 15), kRed);
    // A child that shrinks gives its parent back only the strip it no longer covers.
    SetWindowPos(child, nullptr, 0, 0, 10, 20, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT strip{};
    EXPECT_TRUE(GetUpdateRect(frame, &strip, FALSE));
    EXPECT_EQ(strip, (RECT{60, 10, 70, 30}));
    EXPECT_FALSE(GetUpdateRect(child, nullptr, FALSE));
    Drain();
    EXPECT_EQ(At(frame, 65, 15), kWhite);
    // A larger top-level window keeps what it showed and repaints only the new strips.
    P().log.clear();
    SetWindowPos(frame, nullptr, 0, 0, 120, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(At(frame, 55, 15), kRed);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(frame, &update, FALSE));
    EXPECT_EQ(update, (RECT{100, 0, 120, 60}));
}

TEST_F(Paint, OwnDCsKeepTheirStateAndLockedWindowsDrawNothing)
{
    WNDCLASSA wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "Own";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindowEx(0, "Own", "", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, nullptr, nullptr, nullptr, nullptr);
    HDC first = GetDC(w);
    SetTextColor(first, kRed);
    ReleaseDC(w, first);
    HDC second = GetDC(w);
    EXPECT_EQ(second, first);
    EXPECT_EQ(GetTextColor(second), kRed);
    ReleaseDC(w, second);

    HWND locked = Make("locked", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30);
    Fill(locked, kWhite);
    Drain();
    ASSERT_TRUE(LockWindowUpdate(locked));
    EXPECT_FALSE(LockWindowUpdate(w)); // one window at a time
    RECT all{0, 0, 30, 30};
    HDC dc = GetDC(locked);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(locked, dc);
    EXPECT_EQ(At(locked, 5, 5), kWhite);
    dc = GetDCEx(locked, nullptr, DCX_LOCKWINDOWUPDATE);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(locked, dc);
    EXPECT_EQ(At(locked, 5, 5), kBlack);
    LockWindowUpdate(nullptr);
    Drain();
    EXPECT_EQ(At(locked, 5, 5), kWhite);
}

TEST_F(Paint, AReleasedWindowDCComesBackInItsDefaultStateAndDrawsNowhereMeanwhile)
{
    HWND a = Make("a", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    HWND b = Make("b", WS_POPUP | WS_VISIBLE, 50, 0, 40, 40);
    Fill(a, kWhite);
    Fill(b, kWhite);
    Drain();
    const auto black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    RECT all{0, 0, 40, 40};

    // Released with everything a caller can change changed.
    HDC dc = GetDC(a);
    SelectObject(dc, black);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    SetTextColor(dc, kRed);
    SetBkColor(dc, kRed);
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_XORPEN);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportOrgEx(dc, 5, 5, nullptr);
    SaveDC(dc);
    IntersectClipRect(dc, 0, 0, 2, 2);
    ReleaseDC(a, dc);
    EXPECT_EQ(WindowFromDC(dc), nullptr);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(ReleaseDC(a, dc), 0);
    EXPECT_FALSE(FillRect(dc, &all, black)); // a stale handle
    EXPECT_EQ(At(a, 5, 5), kWhite);

    // The next window DC, whatever DC object it is made from, starts afresh.
    HDC again = GetDC(b);
    EXPECT_NE(again, dc);
    EXPECT_EQ(WindowFromDC(again), b);
    EXPECT_EQ(GetCurrentObject(again, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(again, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(again, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetTextColor(again), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(again), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(again), OPAQUE);
    EXPECT_EQ(GetROP2(again), R2_COPYPEN);
    EXPECT_EQ(GetMapMode(again), MM_TEXT);
    POINT org{-1, -1};
    GetViewportOrgEx(again, &org);
    EXPECT_EQ(org.x, 0);
    EXPECT_EQ(org.y, 0);
    EXPECT_FALSE(RestoreDC(again, -1));
    RECT box{};
    GetClipBox(again, &box);
    EXPECT_TRUE(EqualRect(&box, &all));
    FillRect(again, &all, black);
    ReleaseDC(b, again);
    EXPECT_EQ(At(b, 39, 39), kBlack);
    EXPECT_EQ(At(a, 5, 5), kWhite);
}

TEST_F(Paint, AScreenDCShowsWindowsChangedSinceAndKeepsWhatWasDrawnOnTheScreen)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 10, 10, 20, 20);
    Fill(w, kBlue);
    Drain();
    // Nobody composed the screen: the DC does.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 15, 15), kBlue);
    // Inverted on and off through separate screen DCs, as drag feedback is.
    PatBlt(screen, 0, 0, 5, 5, DSTINVERT);
    ReleaseDC(nullptr, screen);
    screen = GetDC(nullptr);
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    EXPECT_EQ(GetPixel(screen, 2, 2), RGB(255 - GetRValue(desktop), 255 - GetGValue(desktop), 255 - GetBValue(desktop)))
        << "what was drawn on the screen stays";
    PatBlt(screen, 0, 0, 5, 5, DSTINVERT);
    ReleaseDC(nullptr, screen);
    screen = GetDC(nullptr);
    EXPECT_EQ(GetPixel(screen, 2, 2), desktop);
    ReleaseDC(nullptr, screen);

    // A window that changes shows in the next screen DC.
    Fill(w, kRed);
    InvalidateRect(w, nullptr, TRUE);
    Drain();
    screen = GetWindowDC(GetDesktopWindow());
    EXPECT_EQ(GetPixel(screen, 15, 15), kRed);
    ReleaseDC(GetDesktopWindow(), screen);
}

TEST(PlatformStartUp, ModulesAndFrameFontsAreThereWithoutAskingAndCanBeSwitchedOff)
{
    HMODULE msimg = LoadLibrary("msimg32.dll");
    ASSERT_NE(msimg, nullptr);
    EXPECT_EQ(GetProcAddress(msimg, "AlphaBlend"), reinterpret_cast<FARPROC>(plat::Msimg32Procs().at("AlphaBlend")));
    EXPECT_NE(GetProcAddress(GetModuleHandle("gdi32"), "SetLayout"), nullptr);
    plat::SetModuleEnabled("msimg32", false);
    EXPECT_EQ(LoadLibrary("msimg32.dll"), nullptr);
    plat::SetModuleEnabled("msimg32", true);

    NONCLIENTMETRICSA ncm{};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    EXPECT_STREQ(ncm.lfCaptionFont.lfFaceName, "Tahoma");
    EXPECT_EQ(ncm.lfCaptionFont.lfHeight, -11);
    EXPECT_EQ(ncm.lfCaptionFont.lfWeight, FW_BOLD);
    EXPECT_EQ(ncm.lfMenuFont.lfWeight, FW_NORMAL);
    NONCLIENTMETRICSW wide{};
    wide.cbSize = sizeof(wide);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(wide), &wide, 0));
    EXPECT_EQ(std::wstring(wide.lfMessageFont.lfFaceName), L"Tahoma");
    LOGFONTA icon{};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(icon), &icon, 0));
    EXPECT_STREQ(icon.lfFaceName, "Tahoma");
    NONCLIENTMETRICSA bad{};
    bad.cbSize = 3;
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 3, &bad, 0));

    // The older form, without iPaddedBorderWidth, in a block of exactly its size: nothing is
    // written past it (the address checker sees any byte that is).
    const UINT olderSize = sizeof(NONCLIENTMETRICSA) - sizeof(int);
    std::vector<unsigned char> older(olderSize);
    reinterpret_cast<UINT*>(older.data())[0] = olderSize;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, olderSize, older.data(), 0));
    LOGFONTA message{};
    std::memcpy(&message, older.data() + offsetof(NONCLIENTMETRICSA, lfMessageFont), sizeof(message));
    EXPECT_STREQ(message.lfFaceName, "Tahoma");
    EXPECT_EQ(reinterpret_cast<UINT*>(older.data())[0], olderSize);
}

TEST_F(Paint, BadHandlesAndAbsurdCoordinatesFailCleanly)
{
    HWND bogus = reinterpret_cast<HWND>(uintptr_t(0xBAD0));
    PAINTSTRUCT ps{};
    EXPECT_EQ(GetDC(bogus), nullptr);
    EXPECT_EQ(BeginPaint(bogus, &ps), nullptr);
    EXPECT_EQ(ReleaseDC(bogus, reinterpret_cast<HDC>(uintptr_t(0xBAD1))), 0);
    EXPECT_FALSE(InvalidateRect(bogus, nullptr, TRUE));
    EXPECT_EQ(ScrollWindowEx(bogus, 1, 1, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
    EXPECT_FALSE(ScrollDC(reinterpret_cast<HDC>(uintptr_t(0xBAD1)), 1, 1, nullptr, nullptr, nullptr, nullptr));

    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20);
    Drain();
    RECT huge{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    EXPECT_TRUE(InvalidateRect(w, &huge, TRUE));
    RECT box{};
    EXPECT_TRUE(GetUpdateRect(w, &box, FALSE));
    EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
    EXPECT_NE(ScrollWindowEx(w, INT_MIN, INT_MAX, &huge, &huge, nullptr, &box, SW_INVALIDATE), ERROR);
    EXPECT_EQ(box, (RECT{0, 0, 20, 20}));
    HDC dc = GetDC(w);
    EXPECT_TRUE(ScrollDC(dc, INT_MAX, INT_MIN, &huge, nullptr, nullptr, nullptr));
    ReleaseDC(w, dc);
}

TEST_F(Paint, RedrawWindowFlagsDoWhatTheySay)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    HWND c = Make("c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w);
    Drain();
    // Erase now: the background is erased, the paint stays due.
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_ERASENOW);
    EXPECT_EQ(P().log, (std::vector<std::string>{"w:erase"}));
    EXPECT_TRUE(GetUpdateRect(w, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(c, nullptr, FALSE));
    P().log.clear();
    // No erase: the pending erase is dropped.
    RedrawWindow(w, nullptr, nullptr, RDW_NOERASE | RDW_UPDATENOW | RDW_NOCHILDREN);
    EXPECT_EQ(P().log, (std::vector<std::string>{"w:paint"}));
    P().log.clear();
    // All children: the child is invalidated too, and painted after its parent.
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_EQ(P().log, (std::vector<std::string>{"w:paint", "c:paint"}));
    P().log.clear();
    // Internal paint: WM_PAINT with an empty update region.
    RedrawWindow(w, nullptr, nullptr, RDW_INTERNALPAINT | RDW_NOCHILDREN);
    EXPECT_FALSE(GetUpdateRect(w, nullptr, FALSE));
    Drain(true);
    EXPECT_EQ(P().log, (std::vector<std::string>{"w:paint"}));
    EXPECT_TRUE(IsRectEmpty(&P().lastPaint[w].rcPaint));
}

TEST_F(Paint, RedrawClassStylesRepaintEverythingOnResize)
{
    WNDCLASSA wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = ProbeProc;
    wc.lpszClassName = "Redraw";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = CreateWindowEx(0, "Redraw", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
    HWND plain = Make("plain", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30);
    Drain();
    for (HWND h : {w, plain})
        SetWindowPos(h, nullptr, 0, 0, 50, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT redraw{}, kept{};
    GetUpdateRect(w, &redraw, FALSE);
    GetUpdateRect(plain, &kept, FALSE);
    EXPECT_EQ(redraw, (RECT{0, 0, 50, 30}));
    EXPECT_EQ(kept, (RECT{40, 0, 50, 30}));
}

TEST_F(Paint, DefaultControlColoursFollowTheSystemColours)
{
    HWND w = Make("w", WS_POPUP, 0, 0, 10, 10);
    Canvas c(2, 2);
    const struct
    {
        UINT msg;
        int background;
    } cases[] = {{WM_CTLCOLOREDIT, COLOR_WINDOW},
                 {WM_CTLCOLORLISTBOX, COLOR_WINDOW},
                 {WM_CTLCOLORSTATIC, COLOR_3DFACE},
                 {WM_CTLCOLORBTN, COLOR_3DFACE},
                 {WM_CTLCOLORDLG, COLOR_3DFACE}};
    for (const auto& k : cases)
    {
        SetBkColor(c.dc(), kRed);
        SetTextColor(c.dc(), kRed);
        LRESULT brush = DefWindowProc(w, k.msg, reinterpret_cast<WPARAM>(c.dc()), 0);
        EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), GetSysColorBrush(k.background)) << k.msg;
        EXPECT_EQ(GetBkColor(c.dc()), GetSysColor(k.background)) << k.msg;
        EXPECT_EQ(GetTextColor(c.dc()), GetSysColor(COLOR_WINDOWTEXT)) << k.msg;
    }
}

TEST_F(Paint, TheMenuBarShowsTheMenusItemsLeftToRightUnlessAPainterTakesOver)
{
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING | MF_GRAYED, 2, "&Help");
    HWND w = CreateWindowEx(0, "Probe", "Menus", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 120, nullptr, menu,
                            nullptr, nullptr);
    Drain();
    const plat::NonClientLayout l = plat::GetNonClientLayout(w);
    ASSERT_FALSE(IsRectEmpty(&l.menuBar));
    const std::vector<RECT> items = plat::MenuBarItemRects(w);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].left, l.menuBar.left);
    EXPECT_EQ(items[1].left, items[0].right);
    EXPECT_EQ(items[1].top, l.menuBar.top);
    auto count = [&](const RECT& r, COLORREF c)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += At(w, x, y) == c;
        return n;
    };
    EXPECT_GT(count(items[0], GetSysColor(COLOR_MENUTEXT)), 10);
    EXPECT_GT(count(items[1], GetSysColor(COLOR_GRAYTEXT)), 10);
    EXPECT_EQ(At(w, l.menuBar.right - 2, l.menuBar.top + 2), GetSysColor(COLOR_MENU));
    // A painter installed by the menu code draws the items instead.
    plat::SetMenuBarPainter([](HWND, HDC hdc, RECT bar)
                            { FillRect(hdc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); });
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    plat::SetMenuBarPainter(nullptr);
    EXPECT_EQ(count(items[0], kBlack), (items[0].right - items[0].left) * (items[0].bottom - items[0].top));
}

// WM_NCACTIVATE redraws only what shows the activation (a sizing border's rings, the caption bar
// but for its buttons) over the frame drawn before: the frame must look as a full repaint draws it,
// with the default colours (the two border colours alike) and with border colours apart.
TEST_F(Paint, AFramesActivationLooksAsAFullRepaintDrawsIt)
{
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    struct Case
    {
        DWORD style, exStyle;
        HMENU menu;
    };
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, 0, nullptr},
        {WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, menu},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, nullptr},
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, WS_EX_TOOLWINDOW, nullptr},
        {WS_POPUP | WS_BORDER, 0, nullptr},
    };
    static constexpr INT border = COLOR_ACTIVEBORDER;
    const COLORREF defaultBorder = GetSysColor(border);
    struct Restore
    {
        COLORREF colour;
        ~Restore() { SetSysColors(1, &border, &colour); }
    } restore{defaultBorder};
    for (const COLORREF activeBorder : {defaultBorder, RGB(0, 128, 0)})
    {
        SetSysColors(1, &border, &activeBorder);
        for (const Case& c : cases)
        {
            HWND w = CreateWindowEx(c.exStyle, "Probe", "Activation", c.style | WS_VISIBLE, 10, 10, 180, 110, nullptr,
                                    c.menu, nullptr, nullptr);
            ASSERT_TRUE(w);
            Fill(w, kRed);
            Drain();
            RECT client{};
            GetClientRect(w, &client);
            MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&client), 2);
            RECT window{};
            GetWindowRect(w, &window);
            OffsetRect(&client, -window.left, -window.top);
            auto frame = [&]
            {
                std::vector<COLORREF> pixels;
                for (int y = 0; y < window.bottom - window.top; ++y)
                    for (int x = 0; x < window.right - window.left; ++x)
                        if (!PtInRect(&client, POINT{x, y}))
                            pixels.push_back(At(w, x, y));
                return pixels;
            };
            for (const BOOL active : {FALSE, TRUE, FALSE})
            {
                SendMessage(w, WM_NCACTIVATE, active, 0);
                const std::vector<COLORREF> activated = frame();
                RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
                EXPECT_TRUE(activated == frame())
                    << "style " << std::hex << c.style << " active " << active << " border " << activeBorder;
            }
            DestroyWindow(w);
        }
    }
}

// The caption is drawn in the caption font the settings name at the time, however often the frame
// was drawn in another before, and again in the first once the settings go back.
TEST_F(Paint, ACaptionFollowsTheCaptionFontOfTheSettings)
{
    const plat::SystemSettings before = plat::GetSystemSettings();
    struct Restore
    {
        plat::SystemSettings settings;
        ~Restore() { plat::ChangeSystemSettings(settings); }
    } restore{before};
    HWND w = CreateWindowEx(0, "Probe", "Caption font", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 240, 120, nullptr,
                            nullptr, nullptr, nullptr);
    ASSERT_TRUE(w);
    const plat::NonClientLayout l = plat::GetNonClientLayout(w);
    const RECT text = plat::CaptionTextRect(l);
    auto caption = [&]
    {
        RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        std::vector<COLORREF> pixels;
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x)
                pixels.push_back(At(w, x, y));
        return pixels;
    };
    const std::vector<COLORREF> usual = caption();
    EXPECT_TRUE(usual == caption());
    plat::SystemSettings bold = before;
    bold.captionFont.weight = FW_BOLD;
    bold.captionFont.height = -14;
    plat::ChangeSystemSettings(bold);
    EXPECT_FALSE(usual == caption());
    plat::ChangeSystemSettings(before);
    EXPECT_TRUE(usual == caption());
    DestroyWindow(w);
}

// A released window DC is kept for a later GetDC, where it comes back under a new handle: the old
// handle names nothing, also to another thread that drew with it.
TEST_F(Paint, AReleasedWindowDcsOldHandleNamesNothingWhenItComesBack)
{
    HWND w = Make("dc", WS_POPUP | WS_VISIBLE, 0, 0, 50, 40);
    HDC first = GetDC(w);
    std::promise<void> used, released;
    std::future<void> usedDone = used.get_future(), releasedDone = released.get_future();
    std::thread other(
        [&]
        {
            EXPECT_EQ(SetBkMode(first, TRANSPARENT), OPAQUE);
            used.set_value();
            releasedDone.wait();
            EXPECT_EQ(GetBkMode(first), 0);
            EXPECT_EQ(SetBkMode(first, TRANSPARENT), 0);
        });
    usedDone.wait();
    EXPECT_EQ(ReleaseDC(w, first), 1);
    HDC second = GetDC(w);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    released.set_value();
    other.join();
    EXPECT_EQ(GetBkMode(first), 0);
    EXPECT_EQ(GetBkMode(second), OPAQUE);
    EXPECT_EQ(ReleaseDC(w, first), 0);
    EXPECT_EQ(ReleaseDC(w, second), 1);
    DestroyWindow(w);
}

// Window surfaces and compatible bitmaps take their memory from a pool of freed blocks of the same
// size: what a new window or bitmap shows before it is drawn on is what zeroed memory shows, never
// what the block held before.
TEST_F(Paint, AFirstPaintOverAReusedSurfaceShowsNothingOfItsLastUse)
{
    WNDCLASSA bare{};
    bare.lpfnWndProc = ProbeProc;
    bare.lpszClassName = "BareProbe"; // no background brush: the erase leaves the pixels alone
    UnregisterClass("BareProbe", nullptr);
    ASSERT_NE(RegisterClass(&bare), 0);
    const int cx = 300, cy = 200; // a surface large enough for the pool
    for (const bool erased : {true, false})
    {
        HWND old = Make("old", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy);
        Fill(old, kRed);
        Drain();
        ASSERT_EQ(At(old, 150, 100), kRed);
        DestroyWindow(old);
        HWND w = CreateWindowEx(0, erased ? "Probe" : "BareProbe", "", WS_POPUP | WS_VISIBLE, 0, 0, cx, cy, nullptr,
                                nullptr, nullptr, nullptr);
        // The new window paints only its left half, and a word in the other; the class brush (if
        // any) erased the rest.
        const RECT word{200, 90, 260, 120};
        P().painters[w] = [word](HDC hdc, const PAINTSTRUCT&)
        {
            RECT left{0, 0, 150, 200};
            HBRUSH green = CreateSolidBrush(kGreen);
            FillRect(hdc, &left, green);
            DeleteObject(green);
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, kBlue);
            TextOut(hdc, word.left, word.top, "Wm", 2);
        };
        Drain();
        // Made larger before anything reads it or it paints again: what it drew stays, and the new
        // part reads as zeroed as the rest does.
        SetWindowPos(w, nullptr, 0, 0, cx + 20, cy + 10, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
        const COLORREF rest = erased ? GetSysColor(COLOR_WINDOW) : RGB(0, 0, 0);
        int stale = 0, ink = 0;
        for (int y = 0; y < cy + 10; ++y)
            for (int x = 0; x < cx + 20; ++x)
            {
                const COLORREF c = At(w, x, y);
                const bool inWord = PtInRect(&word, POINT{x, y});
                ink += inWord && c == kBlue;
                const COLORREF want = x >= cx || y >= cy ? RGB(0, 0, 0) : x < 150 ? kGreen : rest;
                stale += c != want && !(inWord && c == kBlue);
            }
        EXPECT_EQ(stale, 0) << (erased ? "erased by the class brush" : "no erase");
        EXPECT_GT(ink, 10);
        HDC screenDc = GetDC(nullptr);
        EXPECT_EQ(GetPixel(screenDc, 250, 50), rest);
        ReleaseDC(nullptr, screenDc);
        DestroyWindow(w);
    }

    // A bitmap made again at the size of one just deleted reads as zeroed where nothing drew.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP first = CreateCompatibleBitmap(screen, cx, cy);
    HGDIOBJ old = SelectObject(mem, first);
    RECT all{0, 0, cx, cy};
    HBRUSH red = CreateSolidBrush(kRed);
    FillRect(mem, &all, red);
    SelectObject(mem, old);
    DeleteObject(first);
    HBITMAP second = CreateCompatibleBitmap(screen, cx, cy);
    SelectObject(mem, second);
    RECT part{0, 0, 100, 50};
    FillRect(mem, &part, red);
    EXPECT_EQ(GetPixel(mem, 50, 25), kRed);
    EXPECT_EQ(GetPixel(mem, 150, 25), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mem, 50, 150), RGB(0, 0, 0));
    SelectObject(mem, old);
    DeleteObject(second);
    DeleteObject(red);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}
