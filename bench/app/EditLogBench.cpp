// The edit log over a console holding megabytes of text: a line added while the user watches the
// end (inserted at once), and one added while the user holds a selection higher up (inserted by the
// flush timer with the selection, caret side and view put back). Each should cost about the line,
// not the whole text.
#include "app/server/EditLog.h"
#include "platform/controls/common/CommCtrl.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"
#include "platform/win/Win.h"

#include <benchmark/benchmark.h>

#include <string>

bool g_bEditLogNT = true;

namespace
{

struct Console
{
    HWND edit = nullptr;
    CEditLog log{nullptr, 500};
    explicit Console(size_t bytes)
    {
        plat::RegisterCurrentThread();
        edit = CreateWindowEx(0, "Edit", "",
                              WS_POPUP | WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL |
                                  WS_VSCROLL,
                              0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
        SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        log.Attach(edit);
        std::string text;
        for (int i = 0; text.size() < bytes; ++i)
            text += "[" + std::to_string(i) + "] player joined the game\n";
        log.AddText(text.c_str());
        plat::PumpMessages();
    }
    ~Console() { DestroyWindow(edit); }
};

void AddAtTheBottom(benchmark::State& state)
{
    Console c(size_t(state.range(0)) << 20);
    for (auto _ : state)
    {
        c.log.AddText("[x] another line of the log\n");
        plat::PumpMessages();
    }
}

void AddUnderASelection(benchmark::State& state)
{
    Console c(size_t(state.range(0)) << 20);
    SetFocus(c.edit);
    const WPARAM middle = WPARAM(SendMessage(c.edit, WM_GETTEXTLENGTH, 0, 0) / 2);
    SendMessage(c.edit, EM_SETSEL, middle + 100, LPARAM(middle));
    SendMessage(c.edit, EM_SCROLLCARET, 0, 0);
    for (auto _ : state)
    {
        c.log.AddText("[x] another line of the log\n");
        c.log.FlushPending(TRUE);
    }
}

} // namespace

BENCHMARK(AddAtTheBottom)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(AddUnderASelection)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
