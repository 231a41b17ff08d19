// The desktop back end's platform side, headless: what the desktop is told about the top-level
// windows (list, order, kind, pixels, activation, capture, cursor), the US keyboard's keys, which
// key presses are a person's, and the wheel.
#include "platform/display/DesktopKeys.h"
#include "platform/display/DesktopMirror.h"
#include "platform/display/WinDisplay.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/UserTesting.h"
#include "tests/support/platform/UserTestSupport.h"

#include <SDL_events.h>
#include <SDL_keyboard.h>

using namespace usertest;
using plat::display::CursorImage;
using plat::display::DesktopMirror;
using plat::display::MirrorChanges;
using plat::display::MirroredWindow;
using plat::display::WindowKind;

namespace
{

class DesktopBackend : public UserTest
{
protected:
    void SetUp() override
    {
        UserTest::SetUp();
        mirror = std::make_shared<DesktopMirror>([this] { ++wakes; });
        plat::display::SetBackend(mirror);
    }
    void TearDown() override
    {
        plat::display::SetBackend(nullptr);
        UserTest::TearDown();
    }
    MirrorChanges Take()
    {
        plat::PumpMessages();
        return mirror->TakeChanges();
    }
    // Fills a window's client rectangle (or part of it) through a window DC, as painting does.
    static void Paint(HWND hwnd, COLORREF colour, const RECT* part = nullptr)
    {
        HDC dc = GetDC(hwnd);
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, part ? part : &r, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
    }

    std::shared_ptr<DesktopMirror> mirror;
    int wakes = 0;
};

const MirroredWindow* Find(const std::vector<MirroredWindow>& list, HWND hwnd)
{
    for (const MirroredWindow& w : list)
        if (w.hwnd == hwnd)
            return &w;
    return nullptr;
}

std::string Rects(const std::vector<RECT>& rects)
{
    std::string out;
    for (const RECT& r : rects)
        out += std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + " ";
    return out;
}

uint32_t Opaque(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

} // namespace

TEST(DesktopKeys, PhysicalKeysGiveTheUsLayoutsVirtualKeysAndScanCodes)
{
    struct Case
    {
        int scancode;
        bool numLock;
        UINT vk;
        UINT scan; // what the platform puts in the key message's lParam (0xE0xx: extended)
    } cases[] = {
        {SDL_SCANCODE_A, false, 'A', 0x1E},
        {SDL_SCANCODE_Z, false, 'Z', 0x2C},
        {SDL_SCANCODE_1, false, '1', 0x02},
        {SDL_SCANCODE_0, false, '0', 0x0B},
        {SDL_SCANCODE_RETURN, false, VK_RETURN, 0x1C},
        {SDL_SCANCODE_SPACE, false, VK_SPACE, 0x39},
        {SDL_SCANCODE_GRAVE, false, VK_OEM_3, 0x29},
        {SDL_SCANCODE_SLASH, false, VK_OEM_2, 0x35},
        {SDL_SCANCODE_APOSTROPHE, false, VK_OEM_7, 0x28},
        {SDL_SCANCODE_F1, false, VK_F1, 0x3B},
        {SDL_SCANCODE_F12, false, VK_F12, 0x58},
        {SDL_SCANCODE_LEFT, false, VK_LEFT, 0xE04B},
        {SDL_SCANCODE_DELETE, false, VK_DELETE, 0xE053},
        {SDL_SCANCODE_KP_4, true, VK_NUMPAD4, 0x4B},
        {SDL_SCANCODE_KP_4, false, VK_LEFT, 0x4B}, // the keypad's Left is not the extended one
        {SDL_SCANCODE_KP_PERIOD, false, VK_DELETE, 0x53},
        {SDL_SCANCODE_KP_ENTER, false, VK_RETURN, 0xE01C},
        {SDL_SCANCODE_KP_DIVIDE, false, VK_DIVIDE, 0xE035},
        {SDL_SCANCODE_LSHIFT, false, VK_LSHIFT, 0x2A},
        {SDL_SCANCODE_RSHIFT, false, VK_RSHIFT, 0x36},
        {SDL_SCANCODE_LCTRL, false, VK_LCONTROL, 0x1D},
        {SDL_SCANCODE_RCTRL, false, VK_RCONTROL, 0xE01D},
        {SDL_SCANCODE_LALT, false, VK_LMENU, 0x38},
        {SDL_SCANCODE_RALT, false, VK_RMENU, 0xE038},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(SDL_GetScancodeName(static_cast<SDL_Scancode>(c.scancode)));
        const plat::display::DesktopKey key = plat::display::KeyFromScancode(c.scancode, c.numLock);
        EXPECT_EQ(key.vk, c.vk);
        EXPECT_EQ(key.scan, c.scan);
    }
    EXPECT_EQ(plat::display::KeyFromScancode(SDL_SCANCODE_MUTE, false).vk, 0u) << "no code: the key is left out";
}

// Told apart by the X event SDL made them from, never by time: under load a person's key arrives in
// the same instant as a focus change, and SDL's replay of a held key comes well after it.
TEST(DesktopKeyReplays, OnlySdlsReplaysOfHeldKeysWithAFocusTheBackEndGaveAreDropped)
{
    using plat::display::DesktopKeyReplays;
    using X = plat::display::XEventKind;
    constexpr uint32_t frame = 3, menu = 5;
    DesktopKeyReplays keys;

    // Alt+F: the person's presses.
    keys.Announce(X::Key);
    EXPECT_FALSE(keys.DropPress(frame, false)) << "Alt";
    EXPECT_FALSE(keys.DropPress(frame, false)) << "F";
    // Its menu shows and SDL gives it the focus, replaying the Alt still held: dropped.
    keys.Announce(X::Focus);
    keys.FocusGained(menu, true);
    EXPECT_TRUE(keys.DropPress(menu, true)) << "the replay to the menu";
    // The back end gives the focus back to the frame: SDL's replays there are dropped too, those it
    // makes on the server's keymap notice after the focus as well.
    keys.Announce(X::Focus);
    keys.FocusGained(frame, true);
    EXPECT_TRUE(keys.DropPress(frame, false)) << "the replay to the frame";
    keys.Announce(X::Focus);
    EXPECT_TRUE(keys.DropPress(frame, false)) << "the replay on the keymap notice";
    // A key the person presses next is theirs, whichever of our windows the desktop gave it to.
    keys.Announce(X::Key);
    EXPECT_FALSE(keys.DropPress(frame, false)) << "a key to the frame";
    EXPECT_FALSE(keys.DropPress(menu, true)) << "a key to the menu's window, before the frame has the focus back";

    // The person gives the frame the focus, coming from another program with Shift held: that is
    // the keyboard's state, kept. A pop-up never holds the keyboard on the platform: a replay to it
    // is dropped whoever gave it the focus.
    keys.Announce(X::Focus);
    keys.FocusGained(frame, false);
    EXPECT_FALSE(keys.DropPress(frame, false)) << "Shift held on a focus the person gave";
    keys.FocusGained(menu, false);
    EXPECT_TRUE(keys.DropPress(menu, true)) << "a replay to a pop-up";

    // A key an input method hands on (no key event announced before it) is a person's.
    keys.Announce(X::Other);
    EXPECT_FALSE(keys.DropPress(menu, true));
}

// SDL's wheel events as WM_MOUSEWHEEL deltas, the way the wheel turned: natural scrolling reports
// the direction flipped and the notches with their sign turned.
TEST(DesktopWheel, EachNotchIsAWheelDeltaTheWayTheWheelTurned)
{
    struct Case
    {
        const char* what;
        float notches;
        Uint32 direction;
        int delta;
    };
    const Case cases[] = {
        {"up", 1, SDL_MOUSEWHEEL_NORMAL, WHEEL_DELTA},
        {"down", -1, SDL_MOUSEWHEEL_NORMAL, -WHEEL_DELTA},
        {"three down", -3, SDL_MOUSEWHEEL_NORMAL, -3 * WHEEL_DELTA},
        {"up, natural scrolling", -1, SDL_MOUSEWHEEL_FLIPPED, WHEEL_DELTA},
        {"down, natural scrolling", 1, SDL_MOUSEWHEEL_FLIPPED, -WHEEL_DELTA},
    };
    for (const Case& c : cases)
    {
        SDL_MouseWheelEvent e{};
        e.type = SDL_MOUSEWHEEL;
        e.y = static_cast<Sint32>(c.notches);
        e.preciseY = c.notches;
        e.direction = c.direction;
        plat::display::DesktopWheel wheel;
        EXPECT_EQ(wheel.Take(e), c.delta) << c.what;
    }

    // A smooth wheel's 0.3 of a unit at a time makes a whole unit on the fourth event.
    SDL_MouseWheelEvent fine{};
    fine.type = SDL_MOUSEWHEEL;
    fine.preciseY = -0.3f / WHEEL_DELTA;
    plat::display::DesktopWheel wheel;
    std::vector<int> deltas;
    for (int i = 0; i < 4; ++i)
        deltas.push_back(wheel.Take(fine));
    EXPECT_EQ(deltas, (std::vector<int>{0, 0, 0, -1}));
}

TEST_F(DesktopBackend, AKeysOwnScanCodeReachesTheKeyMessage)
{
    HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    SetForegroundWindow(w);
    SetFocus(w);
    Log().Clear();
    plat::input::KeyDown(VK_RETURN, 0xE01C); // the keypad's Enter
    plat::input::KeyUp(VK_RETURN, 0xE01C);
    plat::input::KeyDown(VK_RETURN); // the main Enter: the layout's code
    plat::PumpMessages();
    std::vector<LPARAM> downs;
    for (const Seen& s : Log().seen)
        if (s.msg == WM_KEYDOWN)
            downs.push_back(s.lParam);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ((downs[0] >> 16) & 0xFF, 0x1C);
    EXPECT_TRUE(downs[0] & (1 << 24)) << "extended";
    EXPECT_EQ((downs[1] >> 16) & 0xFF, 0x1C);
    EXPECT_FALSE(downs[1] & (1 << 24));
}

TEST_F(DesktopBackend, TheVisibleTopLevelWindowsAreMirroredTopmostFirstWithPlaceTitleAndKind)
{
    HWND frame = Make("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200);
    SetWindowText(frame, "A frame");
    HWND tool = Make("tool", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 100, nullptr, WS_EX_TOOLWINDOW);
    HWND menu = Make("menu", WS_POPUP | WS_VISIBLE, 60, 60, 80, 120, frame, WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
    // The standard tooltip class, or a stand-in of that name where the controls have none yet.
    WNDCLASS tipClass{};
    tipClass.lpfnWndProc = DefWindowProc;
    tipClass.lpszClassName = "tooltips_class32";
    RegisterClass(&tipClass);
    HWND tip =
        CreateWindowEx(WS_EX_TOPMOST, "tooltips_class32", "", WS_POPUP, 0, 0, 0, 0, frame, nullptr, nullptr, nullptr);
    ASSERT_TRUE(tip);
    SetWindowPos(tip, HWND_TOPMOST, 70, 70, 40, 16, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Make("hidden", WS_POPUP, 0, 0, 10, 10);
    Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame);
    Make("empty", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0);

    MirrorChanges c = Take();
    ASSERT_TRUE(c.windows);
    std::vector<HWND> order;
    for (const MirroredWindow& w : *c.windows)
        order.push_back(w.hwnd);
    EXPECT_EQ(order.size(), 4u) << "every visible top-level window but the empty one";
    std::vector<HWND> expected;
    for (HWND h : plat::display::VisibleTopLevelWindows())
        if (h == frame || h == tool || h == menu || h == tip)
            expected.push_back(h);
    EXPECT_EQ(order, expected) << "in the platform's z-order, topmost first";

    const MirroredWindow* f = Find(*c.windows, frame);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->title, "A frame");
    EXPECT_EQ(f->rect.left, 10);
    EXPECT_EQ(f->rect.top, 20);
    EXPECT_EQ(f->rect.right, 310);
    EXPECT_EQ(f->rect.bottom, 220);
    EXPECT_EQ(f->kind, WindowKind::Normal);
    EXPECT_EQ(Find(*c.windows, tool)->kind, WindowKind::Utility);
    EXPECT_EQ(Find(*c.windows, menu)->kind, WindowKind::PopupMenu);
    EXPECT_TRUE(Find(*c.windows, menu)->topmost);
    EXPECT_EQ(Find(*c.windows, tip)->kind, WindowKind::Tooltip);
    EXPECT_GT(wakes, 0) << "the display thread is woken";

    // A child's change is no news to the desktop; hiding and destroying are.
    MoveWindow(GetWindow(frame, GW_CHILD), 5, 5, 10, 10, TRUE);
    EXPECT_FALSE(Take().windows);
    ShowWindow(tool, SW_HIDE);
    c = Take();
    ASSERT_TRUE(c.windows);
    EXPECT_FALSE(Find(*c.windows, tool));
    DestroyWindow(menu);
    c = Take();
    ASSERT_TRUE(c.windows);
    EXPECT_FALSE(Find(*c.windows, menu));
}

TEST_F(DesktopBackend, PaintingSendsTheChangedPixelsAndAResizeSendsTheWholeImage)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 60, 40);
    MirrorChanges c = Take();
    ASSERT_FALSE(c.patches.empty());
    const RECT all{0, 0, 60, 40};
    EXPECT_TRUE(EqualRect(&c.patches[0].area, &all)) << "a window new to the desktop comes with all its pixels";

    RECT part{10, 5, 30, 15};
    Paint(w, RGB(200, 10, 20), &part);
    c = Take();
    EXPECT_FALSE(c.windows);
    ASSERT_FALSE(c.patches.empty());
    // The DC's reach is sent: it holds what was painted, and what was painted is in it.
    const plat::display::Patch& p = c.patches.back();
    EXPECT_EQ(p.hwnd, w);
    RECT inside;
    EXPECT_TRUE(IntersectRect(&inside, &p.area, &part) && EqualRect(&inside, &part));
    const int width = p.area.right - p.area.left;
    EXPECT_EQ(p.pixels[(12 - p.area.top) * width + (20 - p.area.left)], Opaque(RGB(200, 10, 20)));

    // Moving sends no pixels; resizing sends them all.
    SetWindowPos(w, nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    c = Take();
    ASSERT_TRUE(c.windows);
    EXPECT_EQ(Find(*c.windows, w)->rect.left, 150);
    for (const auto& patch : c.patches)
        EXPECT_NE(patch.area.right - patch.area.left, 60) << "no whole image for a move";
    SetWindowPos(w, nullptr, 0, 0, 80, 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    c = Take();
    bool whole = false;
    for (const auto& patch : c.patches)
        whole |= patch.area.left == 0 && patch.area.top == 0 && patch.area.right == 80 && patch.area.bottom == 50 &&
                 patch.pixels.size() == 80u * 50u;
    EXPECT_TRUE(whole);
    EXPECT_EQ(c.patches.back().pixels[12 * 80 + 20], Opaque(RGB(200, 10, 20))) << "the kept pixels come along";

    // A hidden window's painting does not reach the desktop.
    ShowWindow(w, SW_HIDE);
    Take();
    Paint(w, RGB(0, 0, 0));
    EXPECT_TRUE(Take().patches.empty());
}

TEST_F(DesktopBackend, FramesPaintedFasterThanTheDesktopTakesThemDoNotPileUp)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 60, 40);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 40, 20, 10, 10, w);
    Take();
    Paint(child, RGB(200, 10, 20));
    for (COLORREF frame : {RGB(0, 0, 10), RGB(0, 0, 20), RGB(0, 0, 30)})
        Paint(w, frame);
    Paint(child, RGB(0, 200, 0));
    const MirrorChanges c = Take();
    ASSERT_EQ(c.patches.size(), 2u) << "the last whole frame, and the child painted after it";
    const RECT all{0, 0, 60, 40}, inChild{40, 20, 50, 30};
    EXPECT_TRUE(EqualRect(&c.patches[0].area, &all));
    EXPECT_EQ(c.patches[0].pixels[12 * 60 + 20], Opaque(RGB(0, 0, 30)));
    EXPECT_TRUE(EqualRect(&c.patches[1].area, &inChild));
    EXPECT_EQ(c.patches[1].pixels[0], Opaque(RGB(0, 200, 0)));
}

TEST_F(DesktopBackend, ARepaintSendsOnlyThePixelsThatChangedAndAnIdenticalFrameNothing)
{
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120);
    Paint(w, RGB(0, 0, 40));
    Take();
    const int wakesBefore = wakes;
    Paint(w, RGB(0, 0, 40));
    EXPECT_TRUE(Take().patches.empty()) << "the same frame again shows nothing new";
    EXPECT_EQ(wakes, wakesBefore) << "and wakes nobody";

    // Each case: the parts repainted in a new colour within one whole-window frame, and the patches
    // expected: changed rows closer than a few rows go together, columns shrink to what changed.
    struct Case
    {
        std::vector<RECT> parts;
        std::vector<RECT> patches;
    };
    COLORREF colour = RGB(0, 0, 40);
    for (const Case& c : {Case{{{10, 5, 30, 15}}, {{10, 5, 30, 15}}}, Case{{{0, 0, 200, 1}}, {{0, 0, 200, 1}}},
                          Case{{{190, 110, 200, 120}}, {{190, 110, 200, 120}}},
                          Case{{{10, 5, 20, 10}, {50, 12, 60, 20}}, {{10, 5, 60, 20}}},
                          Case{{{10, 5, 20, 10}, {150, 90, 160, 100}}, {{10, 5, 20, 10}, {150, 90, 160, 100}}}})
    {
        colour = colour == RGB(200, 0, 0) ? RGB(0, 200, 0) : RGB(200, 0, 0);
        HDC dc = GetDC(w);
        RECT all{0, 0, 200, 120};
        HBRUSH base = CreateSolidBrush(RGB(0, 0, 40)), brush = CreateSolidBrush(colour);
        FillRect(dc, &all, base);
        for (const RECT& r : c.parts)
            FillRect(dc, &r, brush);
        DeleteObject(base);
        DeleteObject(brush);
        ReleaseDC(w, dc);
        const MirrorChanges changes = Take();
        std::vector<RECT> areas;
        for (const auto& p : changes.patches)
        {
            areas.push_back(p.area);
            const int width = p.area.right - p.area.left;
            EXPECT_EQ(p.pixels.size(), size_t(width) * size_t(p.area.bottom - p.area.top));
            for (const RECT& r : c.parts)
            {
                if (r.left >= p.area.left && r.top >= p.area.top && r.right <= p.area.right &&
                    r.bottom <= p.area.bottom)
                {
                    EXPECT_EQ(p.pixels[size_t(r.top - p.area.top) * width + size_t(r.left - p.area.left)],
                              Opaque(colour));
                }
            }
        }
        EXPECT_EQ(Rects(areas), Rects(c.patches));
        // Back to the base colour: the same parts again.
        Paint(w, RGB(0, 0, 40));
        areas.clear();
        for (const auto& p : Take().patches)
            areas.push_back(p.area);
        EXPECT_EQ(Rects(areas), Rects(c.patches));
    }
}

TEST_F(DesktopBackend, ALayeredWindowIsShownBlendedOverWhatIsBeneath)
{
    HWND below = Make("below", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
    Paint(below, RGB(200, 0, 0));
    HWND layered = Make("layered", WS_POPUP | WS_VISIBLE, 20, 0, 40, 40, nullptr, WS_EX_LAYERED);
    SetLayeredWindowAttributes(layered, 0, 128, LWA_ALPHA);
    Take();
    Paint(layered, RGB(0, 0, 250));
    MirrorChanges c = Take();
    ASSERT_FALSE(c.patches.empty());
    const plat::display::Patch& p = c.patches.back();
    ASSERT_EQ(p.hwnd, layered);
    ASSERT_EQ(p.pixels.size(), 40u * 40u) << "the whole window: what shows depends on all of it";
    auto blend = [](int s, int d) { return (s * 128 + d * 127 + 127) / 255; };
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    // Over the window beneath (its x 20..39 is our 0..19), and beyond it over the desktop.
    EXPECT_EQ(p.pixels[10 * 40 + 5], Opaque(RGB(blend(0, 200), blend(0, 0), blend(250, 0))));
    EXPECT_EQ(p.pixels[10 * 40 + 30],
              Opaque(RGB(blend(0, GetRValue(desktop)), blend(0, GetGValue(desktop)), blend(250, GetBValue(desktop)))));
}

TEST_F(DesktopBackend, ActivationCaptureAndTheCursorReachTheDesktop)
{
    HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 100, 100);
    Take();
    SetForegroundWindow(a);
    MirrorChanges c = Take();
    ASSERT_TRUE(c.active);
    EXPECT_EQ(*c.active, a);
    SetCapture(b);
    c = Take();
    ASSERT_TRUE(c.capture);
    EXPECT_EQ(*c.capture, b);
    ReleaseCapture();
    c = Take();
    ASSERT_TRUE(c.capture);
    EXPECT_EQ(*c.capture, nullptr);

    HCURSOR arrow = plat::SystemCursor(32512);
    ASSERT_TRUE(arrow);
    SetCursor(nullptr);
    Take();
    SetCursor(arrow);
    c = Take();
    ASSERT_TRUE(c.cursor);
    EXPECT_TRUE(c.cursor->shown);
    EXPECT_GT(c.cursor->width, 0);
    EXPECT_EQ(c.cursor->argb.size(), static_cast<size_t>(c.cursor->width * c.cursor->height));
    SetCursor(arrow);
    EXPECT_FALSE(Take().cursor) << "the same cursor again is no news";
    ShowCursor(FALSE);
    c = Take();
    ASSERT_TRUE(c.cursor);
    EXPECT_FALSE(c.cursor->shown);
    ShowCursor(TRUE);
    c = Take();
    ASSERT_TRUE(c.cursor);
    EXPECT_TRUE(c.cursor->shown);
}

TEST_F(DesktopBackend, CursorImagesKeepTransparentOpaqueInvertedAndAlphaPixels)
{
    // A mask cursor: opaque red, transparent, inverting, opaque black.
    const BYTE maskBits[] = {0x60, 0x00};
    HBITMAP mask = CreateBitmap(4, 1, 1, 1, maskBits);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = 4;
    bi.bmiHeader.biHeight = -1;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* px = static_cast<uint32_t*>(bits);
    px[0] = 0x00FF0000u;
    px[1] = 0;
    px[2] = 0x00FFFFFFu;
    px[3] = 0;
    ICONINFO info{FALSE, 2, 0, mask, colour};
    HCURSOR cursor = CreateIconIndirect(&info);
    ASSERT_TRUE(cursor);
    CursorImage image = plat::display::CursorImageOf(cursor, true);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 1);
    EXPECT_EQ(image.hotspot.x, 2);
    EXPECT_EQ(image.argb, (std::vector<uint32_t>{0xFFFF0000u, 0u, 0xFF000000u, 0xFF000000u}));
    EXPECT_FALSE(plat::display::CursorImageOf(cursor, false).shown);
    DestroyCursor(cursor);

    // An alpha cursor: half-transparent blue keeps its alpha and its colour.
    px[0] = 0x800000FFu;
    px[1] = 0xFF00FF00u;
    px[2] = 0;
    px[3] = 0;
    const BYTE noMask[] = {0x00, 0x00};
    HBITMAP mask2 = CreateBitmap(4, 1, 1, 1, noMask);
    ICONINFO alphaInfo{FALSE, 0, 0, mask2, colour};
    cursor = CreateIconIndirect(&alphaInfo);
    image = plat::display::CursorImageOf(cursor, true);
    ASSERT_EQ(image.argb.size(), 4u);
    EXPECT_NEAR(static_cast<int>(image.argb[0] >> 24), 128, 1);
    EXPECT_EQ(image.argb[0] & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(image.argb[1], 0xFF00FF00u);
    EXPECT_EQ(image.argb[2] >> 24, 0u);
    DestroyCursor(cursor);
    DeleteObject(mask);
    DeleteObject(mask2);
    DeleteObject(colour);
}
