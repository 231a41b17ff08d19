// The tree-list against the tree view it stands on, side by side: 10,000 items in two columns
// (the tree-list then sorts them once by the first column, as its frame does), and one paint of
// each into a memory DC. The tree-list keeps a record per item and draws a second column, so the
// ratios say what the columns cost.
#include "app/controls/TLFrame.h"
#include "platform/kernel/Clock.h"
#include "platform/win/UserTesting.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int kItems = 10000;

// Built once, on the first call, and shared by the benchmarks, so both controls are given the same
// strings.
const std::vector<std::string>& Texts()
{
    static const std::vector<std::string> texts = []
    {
        std::vector<std::string> t;
        // 7919 has no common factor with 10,000, so the names take each number from 0 to 9999
        // once, in scrambled order: i = 1 gives global_7919, and i = 2 gives 15838 % 10000,
        // global_5838. The sort therefore has real work and meets no equal names.
        for (int i = 0; i < kItems; ++i)
            t.push_back("global_" + std::to_string((i * 7919) % kItems) + TreeListItemRecord::kSeparator + "value " +
                        std::to_string(i));
        return t;
    }();
    return texts;
}

struct Host
{
    CWnd window;
    Host()
    {
        plat::RegisterCurrentThread();
        // Must come before MakeTreeList, which creates its window by this class name.
        RegisterTreeListClass();
        window.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr);
    }
};

// The caller owns the frame; declared after the Host, it is destroyed before its parent window.
std::unique_ptr<CTLFrame> MakeTreeList(CWnd* parent)
{
    auto frame = std::make_unique<CTLFrame>();
    frame->Create(TREELIST_CLASSNAME, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 400), parent, 1);
    frame->Initialize();
    frame->GetTree().InsertColumn(0, "Name", 0, 200);
    frame->GetTree().InsertColumn(1, "Value", 0, 250);
    return frame;
}

void FillTreeList(CTLFrame& frame)
{
    for (const std::string& text : Texts())
        frame.GetTree().InsertItem(text.c_str());
    // One sort after the last insertion, so its cost is part of each timed fill.
    frame.SortTree(0, TRUE);
}

HWND MakeTreeView(HWND parent)
{
    return CreateWindowEx(0, WC_TREEVIEW, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT,
                          0, 0, 500, 400, parent, nullptr, nullptr, nullptr);
}

// Each string goes in whole as a single label, separator included, and the items stay in insertion
// order.
void FillTreeView(HWND tree)
{
    for (const std::string& text : Texts())
    {
        TVINSERTSTRUCT is{};
        is.hParent = TVI_ROOT;
        is.hInsertAfter = TVI_LAST;
        is.item.mask = TVIF_TEXT;
        // The structure's text pointer is not const, but an insertion only reads through it.
        is.item.pszText = const_cast<char*>(text.c_str());
        SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is));
    }
}

// One paint of the window's client area into a memory DC.
void PaintOnce(HWND hwnd, HDC dc)
{
    SendMessage(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

// Members initialise in declaration order, and the selection needs both the DC and the bitmap.
struct MemoryDC
{
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(500, 400, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    ~MemoryDC()
    {
        // A bitmap can't be deleted properly while selected into a DC, so the old one goes back
        // first.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

void TreeListFill(benchmark::State& state)
{
    Host host;
    // Builds the strings ahead of the timed loop.
    Texts();
    for (auto _ : state)
    {
        // Creating and destroying the frame are timed along with the fill.
        auto frame = MakeTreeList(&host.window);
        FillTreeList(*frame);
        benchmark::DoNotOptimize(frame->GetTree().GetItemCount());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(TreeListFill)->Unit(benchmark::kMillisecond);

void TreeViewFill(benchmark::State& state)
{
    Host host;
    Texts();
    for (auto _ : state)
    {
        HWND tree = MakeTreeView(host.window);
        FillTreeView(tree);
        // Timed too, matching the frame's destruction in TreeListFill.
        DestroyWindow(tree);
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(TreeViewFill)->Unit(benchmark::kMillisecond);

void TreeListPaint(benchmark::State& state)
{
    Host host;
    auto frame = MakeTreeList(&host.window);
    // Filled and sorted once, outside the loop, so only painting is timed.
    FillTreeList(*frame);
    MemoryDC target;
    for (auto _ : state)
        PaintOnce(frame->GetTree(), target.dc);
}
BENCHMARK(TreeListPaint)->Unit(benchmark::kMicrosecond);

void TreeViewPaint(benchmark::State& state)
{
    Host host;
    HWND tree = MakeTreeView(host.window);
    FillTreeView(tree);
    MemoryDC target;
    for (auto _ : state)
        PaintOnce(tree, target.dc);
    DestroyWindow(tree);
}
BENCHMARK(TreeViewPaint)->Unit(benchmark::kMicrosecond);

} // namespace
