// The engine's idle frames on a desktop: a full-screen window cleared and given its status line 30
// times a second, its pixels handed to the desktop mirror and taken as the display thread takes
// them. An idle frame changes nothing on the screen, so it should cost about one frame's copy (the
// yardstick, measured beside it) and present nothing.
#include "engine/GraphicsDevice.h"
#include "platform/display/DesktopMirror.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{

constexpr int kWidth = 1920, kHeight = 1080;

void FrameCopy(benchmark::State& state)
{
    std::vector<uint32_t> from(size_t(kWidth) * kHeight, 0x402818), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(from.size() * 4));
}

// The argument: 0 the same idle frame again and again; 1 a status line that changes every frame (a
// frame counter); 2 the idle frame with no desktop at all (the engine's own drawing, for comparison).
void EngineFrameOnDesktop(benchmark::State& state)
{
    plat::RegisterCurrentThread();
    auto mirror = std::make_shared<plat::display::DesktopMirror>(nullptr);
    if (state.range(0) != 2)
        plat::display::SetBackend(mirror);
    {
        GraphicsDevice device(true);
        HWND screen = device.FullScreenHWND();
        SetWindowPos(screen, HWND_TOPMOST, 0, 0, kWidth, kHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
        plat::PumpMessages();
        const bool counting = state.range(0) == 1;
        int64_t presented = 0, frame = 0;
        auto render = [&] { device.RenderFrame(screen, counting ? "Frame " + std::to_string(++frame) : "Idle"); };
        render(); // the first frame differs from the window as it was shown
        mirror->TakeChanges();
        for (auto _ : state)
        {
            render();
            for (const auto& patch : mirror->TakeChanges().patches)
                presented += int64_t(patch.pixels.size()) * 4;
        }
        state.counters["presented_bytes_per_frame"] =
            benchmark::Counter(double(presented) / double(state.iterations()));
    }
    plat::display::SetBackend(nullptr);
}

} // namespace

BENCHMARK(FrameCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(EngineFrameOnDesktop)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
