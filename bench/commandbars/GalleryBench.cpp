// A gallery of 1,000 items (rows of ten, 20 pixels high) scrolled row by row from the top to the end
// and back, each step painted into an off-screen bitmap, beside in the same run:
// - PlatformListBox: the platform's list box of 1,000 items of the same height scrolled the same rows
//   (LB_SETTOPINDEX, then WM_PRINTCLIENT into the same bitmap);
// - Floor: the visible items' rectangles and captions painted with plain FillRect and DrawText;
// - GalleryAnimated: the gallery scrolled from the top to the end once with animated scrolling,
//   each tick painted.
#include "bench/commandbars/CommandBarsBench.h"
#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/controls/XTPControls.h"

#include "platform/controls/standard/ListBoxApi.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

using namespace cbbench;

// Times scrolling plus painting on a 200 by 200 pixel view that the four benchmarks share through
// these constants. The two gallery runs build a GalleryOnBar, whose constructor calls Start, while
// the list box and the floor call Start themselves. Windows, items and canvas are made before the
// timed loop, so an iteration holds only scrolling and drawing. Three of the runs make the same
// 182 steps per iteration; the animated one makes as many as its animation has ticks, so its
// figure is per sweep, not per step.
constexpr int kItems = 1000;
constexpr int kPerRow = 10;
constexpr int kItemSize = 20;
constexpr int kVisibleRows = 10;
// 1000 / 10 = 100 rows, so with ten in view the last top row is 90.
constexpr int kRows = kItems / kPerRow;
constexpr int kWidth = kPerRow * kItemSize;
constexpr int kHeight = kVisibleRows * kItemSize;

// Holds a gallery on a real popup bar window, ready to scroll and draw. The gallery is handed to
// the bar's controls, and pGallery is only a pointer for the benchmarks to use.
struct GalleryOnBar
{
    CWnd site;
    CXTPCommandBar bar;
    CXTPControlActions actions{nullptr};
    CXTPControlGallery* pGallery = nullptr;

    GalleryOnBar()
    {
        Start();
        site.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
        bar.SetPosition(xtpBarPopup);
        bar.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &site, 0);
        CXTPControlAction* pAction = actions.Add(100);
        CXTPControlGalleryItems* pItems = CXTPControlGalleryItems::CreateItems(pAction);
        pItems->SetItemSize(CSize(kItemSize, kItemSize));
        pItems->SetRedrawItemsOnly(TRUE);
        for (int i = 0; i < kItems; ++i)
            pItems->AddItem(1000 + i, std::to_string(i).c_str());
        pGallery = new CXTPControlGallery;
        bar.GetControls()->AddControl(pGallery);
        pGallery->SetAction(pAction);
        // With no scroll bar or borders, the whole 200 pixels of width are left for ten columns of
        // 20.
        pGallery->ShowScrollBar(FALSE);
        pGallery->ShowBorders(FALSE);
        pGallery->SetRect(CRect(0, 0, kWidth, kHeight));
    }
    ~GalleryOnBar()
    {
        // The bar's window goes first because site owns it: destroying an owner also destroys the
        // popups it owns.
        bar.DestroyBar();
        site.DestroyWindow();
    }
};

void Gallery(benchmark::State& state)
{
    GalleryOnBar host;
    Canvas canvas(kWidth, kHeight);
    for (auto _ : state)
    {
        // Rows 0 to 90 give 91 steps each way. ScrollTo takes pixels, so row 90 is offset 1800,
        // where the last ten rows fill the view.
        for (int nRow = 0; nRow <= kRows - kVisibleRows; ++nRow)
        {
            host.pGallery->ScrollTo(nRow * kItemSize);
            host.pGallery->Draw(&canvas.dc);
        }
        for (int nRow = kRows - kVisibleRows; nRow >= 0; --nRow)
        {
            host.pGallery->ScrollTo(nRow * kItemSize);
            host.pGallery->Draw(&canvas.dc);
        }
    }
}

void GalleryAnimated(benchmark::State& state)
{
    GalleryOnBar host;
    Canvas canvas(kWidth, kHeight);
    for (auto _ : state)
    {
        // Back to the top first, or every sweep after the first would start where the last one
        // ended.
        host.pGallery->ScrollTo(0);
        host.pGallery->ScrollToAnimated(kRows * kItemSize);
        // Ticks are called by hand, with no message loop or waiting for a timer, so the time is
        // that of the work alone.
        while (host.pGallery->IsAnimationRunning())
        {
            host.pGallery->OnAnimationTimer();
            host.pGallery->Draw(&canvas.dc);
        }
    }
}

void PlatformListBox(benchmark::State& state)
{
    Start();
    CWnd site;
    site.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 600, 400), nullptr, 0);
    // LBS_NOINTEGRALHEIGHT keeps the height at exactly 200 pixels instead of letting the list
    // round it to whole items. The list has one item per row, so a view shows ten captions where
    // the gallery shows a hundred.
    HWND hList = ::CreateWindowEx(0, "ListBox", "", WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT, 0, 0, kWidth, kHeight,
                                  site.GetSafeHwnd(), nullptr, nullptr, nullptr);
    ::SendMessage(hList, LB_SETITEMHEIGHT, 0, kItemSize);
    for (int i = 0; i < kItems; ++i)
        ::SendMessage(hList, LB_ADDSTRING, 0, (LPARAM)std::to_string(i).c_str());
    Canvas canvas(kWidth, kHeight);
    for (auto _ : state)
    {
        for (int nRow = 0; nRow <= kRows - kVisibleRows; ++nRow)
        {
            ::SendMessage(hList, LB_SETTOPINDEX, nRow, 0);
            ::SendMessage(hList, WM_PRINTCLIENT, (WPARAM)canvas.dc.GetSafeHdc(), PRF_CLIENT);
        }
        for (int nRow = kRows - kVisibleRows; nRow >= 0; --nRow)
        {
            ::SendMessage(hList, LB_SETTOPINDEX, nRow, 0);
            ::SendMessage(hList, WM_PRINTCLIENT, (WPARAM)canvas.dc.GetSafeHdc(), PRF_CLIENT);
        }
    }
    ::DestroyWindow(hList);
    site.DestroyWindow();
}

void Floor(benchmark::State& state)
{
    Start();
    Canvas canvas(kWidth, kHeight);
    CBrush brush(RGB(236, 233, 216));
    auto paint = [&](int nRow)
    {
        canvas.dc.FillSolidRect(CRect(0, 0, kWidth, kHeight), RGB(255, 255, 255));
        for (int r = 0; r < kVisibleRows; ++r)
        {
            for (int c = 0; c < kPerRow; ++c)
            {
                // Column 3 of row 2 gives (60, 40, 80, 60); right and bottom are exclusive, so
                // neighbouring cells touch without overlapping.
                CRect rc(c * kItemSize, r * kItemSize, (c + 1) * kItemSize, (r + 1) * kItemSize);
                canvas.dc.FillRect(rc, &brush);
                // The caption is the item's index: top row 90 with r = 9 and c = 9 gives 999, the
                // last item.
                const std::string caption = std::to_string((nRow + r) * kPerRow + c);
                canvas.dc.DrawText(caption.c_str(), (int)caption.size(), rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
            }
        }
    };
    for (auto _ : state)
    {
        for (int nRow = 0; nRow <= kRows - kVisibleRows; ++nRow)
            paint(nRow);
        for (int nRow = kRows - kVisibleRows; nRow >= 0; --nRow)
            paint(nRow);
    }
}

} // namespace

BENCHMARK(Gallery)->Unit(benchmark::kMillisecond);
BENCHMARK(PlatformListBox)->Unit(benchmark::kMillisecond);
BENCHMARK(Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(GalleryAnimated)->Unit(benchmark::kMillisecond);
