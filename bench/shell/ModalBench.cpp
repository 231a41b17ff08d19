// Opening and closing the windows a user opens most, each beside the floor of filling and drawing
// the same window: a modal dialog (the dialog of every control the platform's tests draw) from
// DialogBoxParam to its end, and a popup menu of the editor's own menus (shown as a real window, as on
// the desktop) from TrackPopupMenu to its end; each ends when its modal loop first goes idle, after
// the window and its children have painted. Each run opens and closes 100 times; the figure
// is per open (goal: within 5x the floor).
// - DialogOpen / DialogDrawn: the floor is the dialog drawing itself whole into a bitmap of its size,
//   as WM_PRINT draws it: its frame, its erase, and every control bottom of the z-order first, each
//   through its own painting. The bitmap shows what the screen shows (the "unlike" counter counts the
//   pixels that differ, the caret hidden).
// - DialogOpen / DialogFloor: a bare floor under that one: one fill of the dialog's window rectangle
//   and its caption's and every control's own text at the control's place. It leaves out most of what
//   the dialog shows: the frame, the edges, the glyphs, the lists' items, the bars.
// - MenuOpen / MenuFloor: the floor fills the menu window's rectangle and draws every item's text at
//   the item's place.
#include "platform/controls/common/CommCtrl.h"
#include "platform/kernel/Clock.h"
#include "platform/paint/WinPaint.h"
#include "platform/resources/ResourceStore.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/Win.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

constexpr int kOpens = 100;
// The dialog's template (IDD_EVERY_CONTROL of the platform tests' fixture, whose script this program
// compiles) and the editor's frame menu (IDR_MAINFRAME of resources/resource.h).
constexpr int kEveryControlDialog = 201;
constexpr int kEditorMenu = 128;

// What a floor draws: the window's size and its texts at their places (window coordinates).
struct Picture
{
    SIZE size{};
    std::vector<std::pair<std::string, RECT>> texts;
};
Picture g_picture;
bool g_measure = false;
HMENU g_menu = nullptr;

std::string TextOf(HWND hwnd)
{
    char buffer[256] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

// A memory DC holding a bitmap of a given size, compatible with the screen.
struct Canvas
{
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    explicit Canvas(SIZE size)
    {
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// Fills the window's rectangle and draws its texts, into a bitmap of its size.
void RunFloor(benchmark::State& state, const Picture& picture)
{
    Canvas canvas(picture.size);
    HGDIOBJ oldFont = SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(canvas.dc, TRANSPARENT);
    const RECT all{0, 0, picture.size.cx, picture.size.cy};
    for (auto _ : state)
        for (int i = 0; i < kOpens; ++i)
        {
            FillRect(canvas.dc, &all, GetSysColorBrush(COLOR_BTNFACE));
            for (const auto& [text, place] : picture.texts)
            {
                RECT rc = place;
                DrawText(canvas.dc, text.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            }
        }
    SelectObject(canvas.dc, oldFont);
    state.SetItemsProcessed(state.iterations() * kOpens);
    state.counters["texts"] = double(picture.texts.size());
}

// Notes a window's size and its texts: its own (the caption's strip) and every child's, or every
// menu item's.
void MeasureDialog(HWND dlg)
{
    RECT window{};
    GetWindowRect(dlg, &window);
    g_picture.size = SIZE{window.right - window.left, window.bottom - window.top};
    g_picture.texts.emplace_back(TextOf(dlg), RECT{0, 0, window.right - window.left, 20});
    for (HWND child = GetWindow(dlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        RECT rc{};
        GetWindowRect(child, &rc);
        OffsetRect(&rc, -window.left, -window.top);
        g_picture.texts.emplace_back(TextOf(child), rc);
    }
}

void MeasureMenu(HWND owner, HMENU menu)
{
    HWND menuWindow = FindWindow("#32768", nullptr);
    RECT window{};
    GetWindowRect(menuWindow, &window);
    g_picture.size = SIZE{window.right - window.left, window.bottom - window.top};
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
    {
        RECT rc{};
        char text[256] = {};
        GetMenuItemRect(owner, menu, UINT(i), &rc);
        GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
        OffsetRect(&rc, -window.left, -window.top);
        g_picture.texts.emplace_back(text, rc);
    }
}

// The owner ends the dialog or the menu as soon as the modal loop goes idle: the window and its
// children have painted by then.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_ENTERIDLE)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    if (wParam == MSGF_DIALOGBOX)
    {
        if (g_measure)
            MeasureDialog(reinterpret_cast<HWND>(lParam));
        EndDialog(reinterpret_cast<HWND>(lParam), IDOK);
    }
    else if (wParam == MSGF_MENU)
    {
        if (g_measure)
            MeasureMenu(hwnd, g_menu);
        EndMenu();
    }
    return 0;
}

INT_PTR CALLBACK DialogProc(HWND, UINT msg, WPARAM, LPARAM)
{
    return msg == WM_INITDIALOG;
}

// An owner window, the dialog's module and the editor's File menu; the menus show as real windows,
// as on the desktop.
struct Owner
{
    HWND hwnd = nullptr;
    HMENU bar = nullptr;
    HMODULE dialogs = nullptr;
    Owner()
    {
        plat::RegisterCurrentThread();
        plat::interaction::ForceRealWindows(true);
        WNDCLASSA wc{};
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "BenchOwner";
        RegisterClass(&wc);
        hwnd = CreateWindowEx(0, "BenchOwner", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
        dialogs = plat::FindResourceModule("bench_dialogs");
        bar = LoadMenu(plat::FindResourceModule("bench_editor"), MAKEINTRESOURCE(kEditorMenu));
        g_menu = GetSubMenu(bar, 0);
    }
    ~Owner()
    {
        DestroyMenu(bar);
        DestroyWindow(hwnd);
        plat::interaction::ForceRealWindows(false);
    }
    bool OpenDialog() const
    {
        return DialogBoxParam(dialogs, MAKEINTRESOURCE(kEveryControlDialog), hwnd, DialogProc, 0) == IDOK;
    }
    bool OpenMenu() const { return TrackPopupMenu(g_menu, TPM_LEFTALIGN, 40, 40, 0, hwnd, nullptr) != FALSE; }
};

template <bool (Owner::*open)() const>
void RunOpens(benchmark::State& state)
{
    Owner owner;
    g_measure = false;
    for (auto _ : state)
        for (int i = 0; i < kOpens; ++i)
            if (!(owner.*open)())
            {
                state.SkipWithError("the window did not open");
                return;
            }
    state.SetItemsProcessed(state.iterations() * kOpens);
}

template <bool (Owner::*open)() const>
void RunFloorOf(benchmark::State& state)
{
    Owner owner;
    g_picture = Picture{};
    g_measure = true;
    (owner.*open)();
    g_measure = false;
    if (g_picture.texts.empty())
    {
        state.SkipWithError("the window did not open");
        return;
    }
    RunFloor(state, g_picture);
}

void DialogOpen(benchmark::State& state)
{
    RunOpens<&Owner::OpenDialog>(state);
}
void DialogFloor(benchmark::State& state)
{
    RunFloorOf<&Owner::OpenDialog>(state);
}
// The same dialog, open and painted, draws itself whole into a bitmap of its size on each turn.
void DialogDrawn(benchmark::State& state)
{
    Owner owner;
    HWND dlg = CreateDialogParam(owner.dialogs, MAKEINTRESOURCE(kEveryControlDialog), owner.hwnd, DialogProc, 0);
    if (!dlg)
    {
        state.SkipWithError("the window did not open");
        return;
    }
    ShowWindow(dlg, SW_SHOW);
    UpdateWindow(dlg);
    HideCaret(GetFocus());
    RECT window{};
    GetWindowRect(dlg, &window);
    const SIZE size{window.right - window.left, window.bottom - window.top};
    Canvas printed(size), shown(size);
    HDC windowDC = GetWindowDC(dlg);
    BitBlt(shown.dc, 0, 0, size.cx, size.cy, windowDC, 0, 0, SRCCOPY);
    ReleaseDC(dlg, windowDC);
    const LPARAM whole = PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT | PRF_CHILDREN;
    for (auto _ : state)
        for (int i = 0; i < kOpens; ++i)
            SendMessage(dlg, WM_PRINT, reinterpret_cast<WPARAM>(printed.dc), whole);
    int unlike = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            unlike += GetPixel(printed.dc, x, y) != GetPixel(shown.dc, x, y);
    DestroyWindow(dlg);
    state.SetItemsProcessed(state.iterations() * kOpens);
    state.counters["unlike"] = unlike;
}
void MenuOpen(benchmark::State& state)
{
    RunOpens<&Owner::OpenMenu>(state);
}
void MenuFloor(benchmark::State& state)
{
    RunFloorOf<&Owner::OpenMenu>(state);
}

BENCHMARK(DialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(DialogDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(DialogFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuFloor)->Unit(benchmark::kMillisecond);

} // namespace
