// A 40-control tool bar and a 30-item popup, laid out and drawn into an off-screen bitmap by the
// paint-manager base, beside the drawing floor: a FillRect of every control's rectangle and a
// DrawText of its caption at the same place, into the same bitmap, in the same font.
// - ToolBar / Popup: CalcBarLayout (CalcPopupLayout), then every control's Draw;
// - ToolBarFloor / PopupFloor: the yardsticks.
// - PopupOpen / PopupOpenFloor: a 500-item popup menu from Popup to its first paint (layout, scrolling
//   set up, position, window, drawing; no animation), beside FillRect and DrawText of the captions
//   the open popup shows, at their places, into a bitmap of the popup's size.
// The theme paints each face in one flat colour, so the figures are the base's own work.
#include "bench/commandbars/CommandBarsBench.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlButton.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include "platform/framework/controlbars/ControlBar.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace cbbench;

constexpr int kWidth = 1600;
constexpr int kHeight = 800;

// Forty controls of the kinds a tool bar holds: buttons, popups and split buttons, groups.
void FillToolBar(CXTPCommandBar& bar)
{
    for (int i = 0; i < 40; ++i)
    {
        const XTPControlType type = i % 10 == 3   ? xtpControlPopup
                                    : i % 10 == 7 ? xtpControlSplitButtonPopup
                                                  : xtpControlButton;
        CXTPControl* pControl = bar.GetControls()->AddControl(new CXTPControlButton);
        pControl->SetType(type);
        pControl->SetCaption(("Command &" + std::to_string(i)).c_str());
        pControl->SetBeginGroup(i % 8 == 0);
    }
}

void FillPopup(CXTPCommandBar& bar)
{
    for (int i = 0; i < 30; ++i)
    {
        CXTPControl* pControl = bar.GetControls()->AddControl(new CXTPControlButton);
        pControl->SetCaption(("Menu item &" + std::to_string(i) + "\tCtrl+" + std::to_string(i)).c_str());
        pControl->SetBeginGroup(i % 6 == 0);
    }
}

void Lay(CXTPCommandBar& bar, CDC* pDC, BOOL bPopup)
{
    if (bPopup)
        bar.GetControls()->CalcPopupLayout(pDC, 0, kHeight);
    else
        bar.GetControls()->CalcBarLayout(pDC, kWidth, LM_HORZDOCK | LM_COMMIT, CRect(2, 2, 2, 2));
}

void Run(benchmark::State& state, CXTPCommandBar& bar, BOOL bPopup)
{
    Canvas canvas(kWidth, kHeight);
    canvas.dc.SetBkMode(TRANSPARENT);
    for (auto _ : state)
    {
        Lay(bar, &canvas.dc, bPopup);
        for (int i = 0; i < bar.GetControlCount(); ++i)
            bar.GetControl(i)->Draw(&canvas.dc);
    }
}

// Every control's rectangle filled and its caption drawn where the layout puts it.
void RunFloor(benchmark::State& state, CXTPCommandBar& bar, BOOL bPopup)
{
    Canvas canvas(kWidth, kHeight);
    Lay(bar, &canvas.dc, bPopup);
    std::vector<std::pair<CString, CRect>> items;
    for (int i = 0; i < bar.GetControlCount(); ++i)
        items.emplace_back(bar.GetControl(i)->GetCaption(), bar.GetControl(i)->GetRect());
    canvas.dc.SelectObject(bar.GetPaintManager()->GetRegularFont());
    canvas.dc.SetBkMode(TRANSPARENT);
    CBrush brush(RGB(236, 233, 216));
    for (auto _ : state)
    {
        for (auto& [strCaption, rc] : items)
        {
            canvas.dc.FillRect(rc, &brush);
            canvas.dc.DrawText(strCaption, CRect(rc), DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
    }
}

void ToolBar(benchmark::State& state)
{
    Start();
    CXTPCommandBar bar;
    FillToolBar(bar);
    Run(state, bar, FALSE);
}

void ToolBarFloor(benchmark::State& state)
{
    Start();
    CXTPCommandBar bar;
    FillToolBar(bar);
    RunFloor(state, bar, FALSE);
}

void Popup(benchmark::State& state)
{
    Start();
    CXTPPopupBar bar;
    FillPopup(bar);
    Run(state, bar, TRUE);
}

void PopupFloor(benchmark::State& state)
{
    Start();
    CXTPPopupBar bar;
    FillPopup(bar);
    RunFloor(state, bar, TRUE);
}

void FillLongPopup(CXTPCommandBar& bar)
{
    for (int i = 0; i < 500; ++i)
    {
        CXTPControl* pControl = bar.GetControls()->AddControl(new CXTPControlButton);
        pControl->SetCaption(("Item &" + std::to_string(i) + "\tCtrl+" + std::to_string(i % 10)).c_str());
    }
}

void PopupOpen(benchmark::State& state)
{
    Start();
    CXTPPopupBar bar;
    bar.SetFixedSize(FALSE);
    FillLongPopup(bar);
    for (auto _ : state)
    {
        bar.PopupWithExcludeRect(100, 100);
        bar.UpdateWindow();
        state.PauseTiming();
        bar.OnTrackLost();
        state.ResumeTiming();
    }
}

void PopupOpenFloor(benchmark::State& state)
{
    Start();
    CXTPPopupBar bar;
    FillLongPopup(bar);
    bar.PopupWithExcludeRect(100, 100);
    CRect rcWindow;
    bar.GetWindowRect(&rcWindow);
    std::vector<std::pair<CString, CRect>> items;
    for (int i = 0; i < bar.GetControlCount(); ++i)
    {
        if (bar.GetControl(i)->IsVisible())
            items.emplace_back(bar.GetControl(i)->GetCaption(), bar.GetControl(i)->GetRect());
    }
    bar.OnTrackLost();
    CDC* pScreen = CDC::FromHandle(::GetDC(NULL));
    CDC dc;
    dc.CreateCompatibleDC(pScreen);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(pScreen, rcWindow.Width(), rcWindow.Height());
    ::ReleaseDC(NULL, pScreen->GetSafeHdc());
    dc.SelectObject(&bitmap);
    dc.SelectObject(bar.GetPaintManager()->GetRegularFont());
    dc.SetBkMode(TRANSPARENT);
    CBrush brush(RGB(236, 233, 216));
    for (auto _ : state)
    {
        for (auto& [strCaption, rc] : items)
        {
            dc.FillRect(rc, &brush);
            dc.DrawText(strCaption, CRect(rc), DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        }
    }
    state.counters["items_shown"] = double(items.size());
}

BENCHMARK(ToolBar)->Unit(benchmark::kMicrosecond);
BENCHMARK(ToolBarFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(Popup)->Unit(benchmark::kMicrosecond);
BENCHMARK(PopupFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(PopupOpen)->Unit(benchmark::kMicrosecond);
BENCHMARK(PopupOpenFloor)->Unit(benchmark::kMicrosecond);

} // namespace
