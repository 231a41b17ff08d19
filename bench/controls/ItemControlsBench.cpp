// Filling and walking the tree view and the list view: the Lua inspector and the file-system
// monitor put thousands of items in them, one message at a time.
#include "platform/controls/common/CommCtrl.h"
#include "platform/kernel/Clock.h"
#include "platform/win/Win.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

HWND Make(const char* cls, DWORD style)
{
    plat::RegisterCurrentThread();
    return CreateWindowEx(0, cls, "", WS_POPUP | WS_VISIBLE | style, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                          nullptr);
}

// A report list with three columns of 100 pixels.
HWND MakeReportList()
{
    HWND list = Make(WC_LISTVIEW, LVS_REPORT);
    for (int c = 0; c < 3; ++c)
    {
        LVCOLUMN col{};
        col.mask = LVCF_WIDTH;
        col.cx = 100;
        SendMessage(list, LVM_INSERTCOLUMN, c, reinterpret_cast<LPARAM>(&col));
    }
    return list;
}

HTREEITEM AddTreeItem(HWND tree, const std::string& text, HTREEITEM parent)
{
    TVINSERTSTRUCT is{};
    is.hParent = parent;
    is.hInsertAfter = TVI_LAST;
    is.item.mask = TVIF_TEXT;
    is.item.pszText = const_cast<char*>(text.c_str());
    return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is)));
}

// N root items with one child each (as the inspector gives every table), all open.
void TreeFillExpanded(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        HWND tree = Make(WC_TREEVIEW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
        for (int i = 0; i < n; ++i)
        {
            HTREEITEM item = AddTreeItem(tree, "global_" + std::to_string(i), TVI_ROOT);
            AddTreeItem(tree, "", item);
            SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
        }
        DestroyWindow(tree);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(TreeFillExpanded)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// Walking every visible item by TVGN_NEXTVISIBLE, as the toolkit's tree does for its selection.
void TreeWalkVisible(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    HWND tree = Make(WC_TREEVIEW, TVS_HASBUTTONS);
    for (int i = 0; i < n; ++i)
        AddTreeItem(tree, "item " + std::to_string(i), TVI_ROOT);
    for (auto _ : state)
    {
        int count = 0;
        for (auto h = reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); h;
             h = reinterpret_cast<HTREEITEM>(
                 SendMessage(tree, TVM_GETNEXTITEM, TVGN_NEXTVISIBLE, reinterpret_cast<LPARAM>(h))))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * n);
    DestroyWindow(tree);
}
BENCHMARK(TreeWalkVisible)->Arg(1000)->Arg(4000)->Arg(16000);

// A report list with three columns, N rows.
void ListFill(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        HWND list = MakeReportList();
        for (int i = 0; i < n; ++i)
        {
            std::string text = std::to_string(i);
            LVITEM item{};
            item.mask = LVIF_TEXT;
            item.iItem = i;
            item.pszText = const_cast<char*>(text.c_str());
            SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
            item.iSubItem = 1;
            SendMessage(list, LVM_SETITEMTEXT, i, reinterpret_cast<LPARAM>(&item));
        }
        DestroyWindow(list);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ListFill)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

} // namespace

namespace
{

// N root items inserted one message at a time at the front or at the end of an empty tree.
void TreeInsert(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const HTREEITEM where = state.range(1) ? TVI_LAST : TVI_FIRST;
    for (auto _ : state)
    {
        state.PauseTiming();
        HWND tree = Make(WC_TREEVIEW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
        state.ResumeTiming();
        TVINSERTSTRUCT is{};
        is.hParent = TVI_ROOT;
        is.hInsertAfter = where;
        is.item.mask = TVIF_TEXT;
        is.item.pszText = const_cast<char*>("an item of the tree");
        for (int i = 0; i < n; ++i)
            SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&is));
        state.PauseTiming();
        DestroyWindow(tree);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
// The second argument: 0 inserts at TVI_FIRST, 1 at TVI_LAST.
BENCHMARK(TreeInsert)->ArgsProduct({{1000, 10000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);

// N rows added to a report list with its redraw off, as a filling owner does, then redraw on.
void ListInsertRedrawOff(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        HWND list = MakeReportList();
        state.ResumeTiming();
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        LVITEM item{};
        item.mask = LVIF_TEXT;
        item.pszText = const_cast<char*>("a row of the list");
        for (int i = 0; i < n; ++i)
        {
            item.iItem = i;
            SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        state.PauseTiming();
        DestroyWindow(list);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(ListInsertRedrawOff)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
