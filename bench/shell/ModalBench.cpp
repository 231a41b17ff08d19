// Opening and closing the windows a user opens most, each beside the floor of filling and drawing
// the same window: a modal dialog (the dialog of every control the platform's tests draw) from
// DialogBoxParam to its end, and a popup menu of the editor's own menus (shown as a real window, as on
// the desktop) from TrackPopupMenu to its end; each ends when its modal loop first goes idle, after
// the window and its children have painted. Each run opens and closes 100 times; the figure
// is per open (goal: within 5x the floor).
// - DialogOpen / DialogFloor: the floor fills the dialog's window rectangle and draws its caption and
//   every control's text at the control's place, into a bitmap of the dialog's size.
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

// Fills the window's rectangle and draws its texts, into a bitmap of its size.
void RunFloor(benchmark::State& state, const Picture& picture)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, picture.size.cx, picture.size.cy);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(dc, TRANSPARENT);
    const RECT all{0, 0, picture.size.cx, picture.size.cy};
    for (auto _ : state)
        for (int i = 0; i < kOpens; ++i)
        {
            FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
            for (const auto& [text, place] : picture.texts)
            {
                RECT rc = place;
                DrawText(dc, text.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
            }
        }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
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
void MenuOpen(benchmark::State& state)
{
    RunOpens<&Owner::OpenMenu>(state);
}
void MenuFloor(benchmark::State& state)
{
    RunFloorOf<&Owner::OpenMenu>(state);
}

BENCHMARK(DialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(DialogFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuFloor)->Unit(benchmark::kMillisecond);

} // namespace
