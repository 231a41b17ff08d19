// The VEXEDIT_ANSWERS parser on arbitrary text, and the key scripts of its "loop" and "main"
// entries played as synthetic input into a window: a text is taken whole or refused with the
// entry that is wrong, and a refused text queues nothing.
#include "fuzz/FuzzSupport.h"
#include "platform/win/UserInteraction.h"
#include "platform/win/UserTesting.h"
#include "platform/win/WinUser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace ia = plat::interaction;

namespace
{

LRESULT CALLBACK SinkProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Keys and characters end here: nothing a script types may close or move the window.
    if (msg == WM_NCCREATE || msg == WM_CREATE || msg == WM_NCCALCSIZE)
        return DefWindowProc(hwnd, msg, wParam, lParam);
    return 0;
}

HWND MakeSink()
{
    WNDCLASS wc = {};
    wc.lpfnWndProc = SinkProc;
    wc.lpszClassName = "VexFuzzSink";
    RegisterClass(&wc);
    HWND sink = CreateWindowEx(0, "VexFuzzSink", "sink", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                               nullptr);
    SetActiveWindow(sink);
    SetFocus(sink);
    return sink;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::StartHeadless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HWND sink = MakeSink();
    ia::ClearAnswers();
    ia::ClearRecords();
    std::string error;
    const bool taken = ia::LoadAnswers(std::string(reinterpret_cast<const char*>(data), size), &error);
    if (!taken && error.empty())
        std::abort(); // a refusal says which entry and why

    size_t queued = 0;
    int button = 0;
    while (ia::TakeMessageBoxAnswer(&button))
        ++queued;
    ia::FileAnswer file;
    while (ia::TakeFileDialogAnswer(&file))
        ++queued;
    UINT choice = 0;
    while (ia::TakePopupMenuChoice(&choice))
        ++queued;
    std::string script;
    while (ia::TakeModalLoopInput(&script))
    {
        ++queued;
        ia::PushMainLoopInput(script); // played below, as the main loop plays its entries
    }
    while (ia::PlayQueuedMainLoopInput())
    {
        ++queued;
        plat::PumpMessages();
        SetFocus(sink);
    }
    if (!taken && queued)
        std::abort(); // a refused text must leave the queues as they were
    return 0;
}
