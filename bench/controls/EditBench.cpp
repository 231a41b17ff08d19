// Edit controls holding large texts: setting the text, appending at the end as a log does, typing in
// the middle, asking the line messages, moving the caret and painting the view, for texts of
// 100 KB to 1 MB. Each step should cost about the size of what it touches, not of the whole text.
#include "platform/controls/common/CommCtrl.h"
#include "platform/kernel/Clock.h"
#include "platform/paint/WinPaint.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Lines like a server console's, about 36 bytes each.
std::string LogText(size_t bytes)
{
    std::string s;
    for (int i = 0; s.size() < bytes; ++i)
        s += "[" + std::to_string(i) + "] player joined the game\r\n";
    return s;
}

struct Fixture
{
    HWND edit = nullptr;
    std::string text;
    explicit Fixture(size_t bytes, DWORD style = ES_AUTOHSCROLL | WS_HSCROLL) : text(LogText(bytes))
    {
        plat::RegisterCurrentThread();
        edit = CreateWindowEx(0, "Edit", "", WS_POPUP | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | style,
                              0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        SendMessage(edit, EM_LIMITTEXT, 0, 0);
        SendMessage(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        plat::PumpMessages();
    }
    ~Fixture() { DestroyWindow(edit); }
    LRESULT Send(UINT msg, WPARAM w = 0, LPARAM l = 0) const { return SendMessage(edit, msg, w, l); }
};

void SetText(benchmark::State& state)
{
    Fixture f(size_t(state.range(0)));
    for (auto _ : state)
        f.Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(f.text.c_str()));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

// What a log does for every line: caret to the end, the line in, the view following the bottom.
void AppendLine(benchmark::State& state)
{
    Fixture f(size_t(state.range(0)));
    for (auto _ : state)
    {
        const WPARAM end = WPARAM(f.Send(WM_GETTEXTLENGTH));
        f.Send(EM_SETSEL, end, LPARAM(end));
        f.Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("[x] another line of the log\r\n"));
    }
}

// The first line appended after the whole text was set: it should cost what every later one does.
void FirstAppendAfterSetText(benchmark::State& state)
{
    Fixture f(size_t(state.range(0)));
    for (auto _ : state)
    {
        state.PauseTiming();
        f.Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(f.text.c_str()));
        state.ResumeTiming();
        const WPARAM end = WPARAM(f.Send(WM_GETTEXTLENGTH));
        f.Send(EM_SETSEL, end, LPARAM(end));
        f.Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("[x] another line of the log\r\n"));
    }
}

void TypeInTheMiddle(benchmark::State& state)
{
    Fixture f(size_t(state.range(0)), state.range(1) ? 0 : ES_AUTOHSCROLL | WS_HSCROLL);
    SetFocus(f.edit);
    const WPARAM mid = WPARAM(f.Send(EM_LINEINDEX, WPARAM(f.Send(EM_GETLINECOUNT) / 2)));
    f.Send(EM_SETSEL, mid, LPARAM(mid));
    for (auto _ : state)
    {
        f.Send(WM_CHAR, 'a', 0);
        f.Send(WM_CHAR, '\b', 0);
    }
}

void LineQueries(benchmark::State& state)
{
    Fixture f(size_t(state.range(0)));
    const LRESULT length = f.Send(WM_GETTEXTLENGTH);
    LRESULT at = 0;
    for (auto _ : state)
    {
        at = (at + 7919) % length;
        const LRESULT line = f.Send(EM_LINEFROMCHAR, WPARAM(at));
        benchmark::DoNotOptimize(f.Send(EM_LINEINDEX, WPARAM(line)) + f.Send(EM_LINELENGTH, WPARAM(at)));
    }
}

void CaretToEndAndBack(benchmark::State& state)
{
    Fixture f(size_t(state.range(0)));
    SetFocus(f.edit);
    for (auto _ : state)
    {
        f.Send(EM_SETSEL, WPARAM(-1), -1);
        f.Send(EM_SCROLLCARET);
        f.Send(EM_SETSEL, 0, 0);
        f.Send(EM_SCROLLCARET);
    }
}

void PaintTheView(benchmark::State& state)
{
    Fixture f(size_t(state.range(0)));
    f.Send(EM_LINESCROLL, 0, LPARAM(f.Send(EM_GETLINECOUNT) / 2));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 600, 400);
    SelectObject(dc, bmp);
    for (auto _ : state)
        f.Send(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    DeleteDC(dc);
    DeleteObject(bmp);
    ReleaseDC(nullptr, screen);
}

const std::vector<int64_t> kSizes = {100 << 10, 300 << 10, 1 << 20};
// A console log grows to megabytes: one more line costs the same at 16 MB as at 1 MB.
const std::vector<int64_t> kLogSizes = {1 << 20, 4 << 20, 16 << 20};

BENCHMARK(SetText)->ArgsProduct({kSizes})->Unit(benchmark::kMillisecond);
BENCHMARK(AppendLine)->ArgsProduct({kLogSizes})->Unit(benchmark::kMicrosecond);
// Setting 16 MB takes a second of untimed work per iteration: a few iterations tell.
BENCHMARK(FirstAppendAfterSetText)->ArgsProduct({kLogSizes})->Iterations(8)->Unit(benchmark::kMicrosecond);
// The second argument: 1 wraps words (no automatic horizontal scrolling).
BENCHMARK(TypeInTheMiddle)->ArgsProduct({kSizes, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(LineQueries)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond);
BENCHMARK(CaretToEndAndBack)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintTheView)->ArgsProduct({kSizes})->Unit(benchmark::kMicrosecond);

} // namespace
