// The combo box control with a list of 10,000 strings beside the platform's own "ComboBox" window
// holding the same strings, step by step in the same run:
// - Add / PlatformAdd: the strings added (LB_ADDSTRING through the list bar; CB_ADDSTRING);
// - Open / PlatformOpen: the list opened and painted, then closed (CB_SHOWDROPDOWN);
// - Find / PlatformFind: the search in-list completion makes for a prefix that matches near the
//   end, from before the first item (CB_FINDSTRING);
// - KeysToEnd / PlatformKeysToEnd: the selection taken from the first to the last item with the
//   keys (the open list's End key; the platform combo's).
#include "bench/commandbars/CommandBarsBench.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include "platform/controls/standard/ComboBoxApi.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{

using namespace cbbench;

constexpr int kItems = 10000;
const char* const kPrefix = "Entry 9998";

const std::vector<std::string>& Strings()
{
    static std::vector<std::string> strings = []
    {
        std::vector<std::string> v;
        for (int i = 0; i < kItems; ++i)
            v.push_back("Entry " + std::to_string(i));
        return v;
    }();
    return strings;
}

// A frame-like site with a bar holding one combo box.
struct ComboOnBar
{
    CWnd site;
    CXTPCommandBars commandBars;
    CXTPCommandBar bar;
    CXTPControlComboBox* pCombo = nullptr;

    ComboOnBar()
    {
        Start();
        site.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
        commandBars.SetSite(&site);
        bar.SetCommandBars(&commandBars);
        bar.SetPosition(xtpBarTop);
        bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 30), &site, 0);
        pCombo = static_cast<CXTPControlComboBox*>(bar.GetControls()->AddNew(xtpControlComboBox, 100));
        pCombo->SetRect(CRect(10, 4, 210, 26));
    }
    ~ComboOnBar()
    {
        bar.DestroyBar();
        site.DestroyWindow();
    }
    void Fill()
    {
        for (const std::string& s : Strings())
            pCombo->AddString(s.c_str());
    }
};

struct PlatformCombo
{
    CWnd site;
    HWND hWnd = NULL;

    PlatformCombo()
    {
        Start();
        site.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
        hWnd = ::CreateWindowEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 10, 4, 200,
                                300, site.GetSafeHwnd(), NULL, NULL, nullptr);
    }
    ~PlatformCombo() { site.DestroyWindow(); }
    void Fill()
    {
        for (const std::string& s : Strings())
            ::SendMessage(hWnd, CB_ADDSTRING, 0, (LPARAM)s.c_str());
    }
};

void Add(benchmark::State& state)
{
    ComboOnBar combo;
    for (auto _ : state)
    {
        combo.Fill();
        state.PauseTiming();
        combo.pCombo->ResetContent();
        state.ResumeTiming();
    }
}

void PlatformAdd(benchmark::State& state)
{
    PlatformCombo combo;
    for (auto _ : state)
    {
        combo.Fill();
        state.PauseTiming();
        ::SendMessage(combo.hWnd, CB_RESETCONTENT, 0, 0);
        state.ResumeTiming();
    }
}

void Open(benchmark::State& state)
{
    ComboOnBar combo;
    combo.Fill();
    for (auto _ : state)
    {
        combo.bar.SetPopuped(combo.pCombo->GetIndex());
        MSG msg;
        while (::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessage(&msg);
        combo.bar.SetTrackingMode(FALSE);
    }
}

void PlatformOpen(benchmark::State& state)
{
    PlatformCombo combo;
    combo.Fill();
    for (auto _ : state)
    {
        ::SendMessage(combo.hWnd, CB_SHOWDROPDOWN, TRUE, 0);
        // The dropped list is a window of the thread's own: paint every window that waits for it.
        MSG msg;
        while (::PeekMessage(&msg, NULL, WM_PAINT, WM_PAINT, PM_REMOVE))
            ::DispatchMessage(&msg);
        ::SendMessage(combo.hWnd, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

void Find(benchmark::State& state)
{
    ComboOnBar combo;
    combo.Fill();
    CXTPControlComboBoxPopupBar* pList = combo.pCombo->GetListBar();
    for (auto _ : state)
        benchmark::DoNotOptimize(pList->FindString(-1, kPrefix));
}

void PlatformFind(benchmark::State& state)
{
    PlatformCombo combo;
    combo.Fill();
    for (auto _ : state)
        benchmark::DoNotOptimize(::SendMessage(combo.hWnd, CB_FINDSTRING, (WPARAM)-1, (LPARAM)kPrefix));
}

void KeysToEnd(benchmark::State& state)
{
    ComboOnBar combo;
    combo.Fill();
    combo.pCombo->SetFocused(TRUE);
    combo.bar.SetPopuped(combo.pCombo->GetIndex());
    CXTPControlComboBoxPopupBar* pList = combo.pCombo->GetListBar();
    for (auto _ : state)
    {
        pList->SetCurSel(0);
        pList->ProcessHookKeyDown(combo.pCombo, VK_END, 0);
    }
    combo.bar.SetTrackingMode(FALSE);
}

void PlatformKeysToEnd(benchmark::State& state)
{
    PlatformCombo combo;
    combo.Fill();
    ::SendMessage(combo.hWnd, CB_SHOWDROPDOWN, TRUE, 0);
    for (auto _ : state)
    {
        ::SendMessage(combo.hWnd, CB_SETCURSEL, 0, 0);
        ::SendMessage(combo.hWnd, WM_KEYDOWN, VK_END, 0);
    }
    ::SendMessage(combo.hWnd, CB_SHOWDROPDOWN, FALSE, 0);
}

} // namespace

BENCHMARK(Add)->Unit(benchmark::kMillisecond);
BENCHMARK(PlatformAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(Open)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlatformOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(Find)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlatformFind)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeysToEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlatformKeysToEnd)->Unit(benchmark::kMicrosecond);
