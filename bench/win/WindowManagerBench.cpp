// The window manager with many windows and timers: menus and popups come and go by the hundred, and
// every control arms timers. Making or destroying one window, or setting or killing one timer,
// should cost the same with 100k of them around as with 1k.
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

HWND MakePopup()
{
    return CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
}

// N top-level windows made, then destroyed oldest first; the two halves are timed apart.
void CreateTopLevel(benchmark::State& state)
{
    plat::RegisterCurrentThread();
    const size_t n = size_t(state.range(0));
    std::vector<HWND> windows(n);
    for (auto _ : state)
    {
        for (HWND& h : windows)
            h = MakePopup();
        state.PauseTiming();
        for (HWND h : windows)
            DestroyWindow(h);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void DestroyTopLevel(benchmark::State& state)
{
    plat::RegisterCurrentThread();
    const size_t n = size_t(state.range(0));
    std::vector<HWND> windows(n);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (HWND& h : windows)
            h = MakePopup();
        state.ResumeTiming();
        for (HWND h : windows)
            DestroyWindow(h);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// One window made and destroyed while N others made the same way exist.
template <HWND (*make)()>
void MakeDestroyAmong(benchmark::State& state)
{
    plat::RegisterCurrentThread();
    std::vector<HWND> windows(size_t(state.range(0)));
    for (HWND& h : windows)
        h = make();
    for (auto _ : state)
        DestroyWindow(make());
    for (HWND h : windows)
        DestroyWindow(h);
}

// Hidden popups; then every window shown, as popups and menus are: showing activates and paints.
void CreateDestroyAmong(benchmark::State& state)
{
    MakeDestroyAmong<MakePopup>(state);
}

HWND MakeShownPopup()
{
    return CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
}

void ShowDestroyAmongShown(benchmark::State& state)
{
    MakeDestroyAmong<MakeShownPopup>(state);
}

// One child found by id among N siblings.

void DlgItemAmong(benchmark::State& state)
{
    plat::RegisterCurrentThread();
    const int n = int(state.range(0));
    HWND parent = MakePopup();
    for (int i = 0; i < n; ++i)
        CreateWindowEx(0, "Static", "", WS_CHILD, 0, 0, 5, 5, parent, reinterpret_cast<HMENU>(INT_PTR(i + 1)), nullptr,
                       nullptr);
    int id = 0;
    for (auto _ : state)
    {
        id = id * 7 % n + 1;
        benchmark::DoNotOptimize(GetDlgItem(parent, id));
    }
    DestroyWindow(parent);
}

LRESULT CALLBACK CountingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND TimerWindow()
{
    plat::RegisterCurrentThread();
    plat::Clock::UseVirtual();
    WNDCLASSA wc{};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "BenchTimers";
    RegisterClass(&wc);
    return CreateWindowEx(0, "BenchTimers", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// N timers set on one window, then killed in the order they were set.
void SetKillTimers(benchmark::State& state)
{
    HWND w = TimerWindow();
    const UINT_PTR n = UINT_PTR(state.range(0));
    for (auto _ : state)
    {
        for (UINT_PTR id = 1; id <= n; ++id)
            SetTimer(w, id, UINT(1000 + id % 997), nullptr);
        for (UINT_PTR id = 1; id <= n; ++id)
            KillTimer(w, id);
    }
    state.SetItemsProcessed(int64_t(state.iterations() * n * 2));
    DestroyWindow(w);
}

// The pump with N timers armed far ahead and one that comes due on every step.
void PumpAmongTimers(benchmark::State& state)
{
    HWND w = TimerWindow();
    const UINT_PTR n = UINT_PTR(state.range(0));
    for (UINT_PTR id = 1; id <= n; ++id)
        SetTimer(w, id, USER_TIMER_MAXIMUM, nullptr);
    SetTimer(w, n + 1, 10, nullptr);
    MSG msg;
    for (auto _ : state)
    {
        plat::Clock::Advance(10);
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&msg);
    }
    DestroyWindow(w);
}

// Windows stop at 30k: before their lists were indexed, 100k took an hour.
const std::vector<int64_t> kWindowCounts = {1000, 10000, 30000};
const std::vector<int64_t> kCounts = {1000, 10000, 100000};

BENCHMARK(CreateTopLevel)->ArgsProduct({kWindowCounts})->Unit(benchmark::kMillisecond);
BENCHMARK(DestroyTopLevel)->ArgsProduct({kWindowCounts})->Unit(benchmark::kMillisecond);
BENCHMARK(CreateDestroyAmong)->ArgsProduct({kWindowCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(ShowDestroyAmongShown)->ArgsProduct({kWindowCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(DlgItemAmong)->ArgsProduct({kWindowCounts})->Unit(benchmark::kMicrosecond);
BENCHMARK(SetKillTimers)->ArgsProduct({kCounts})->Unit(benchmark::kMillisecond);
BENCHMARK(PumpAmongTimers)->ArgsProduct({kCounts})->Unit(benchmark::kMicrosecond);

} // namespace
