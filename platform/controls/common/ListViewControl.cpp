// List views (class "SysListView32"), laid out in report view: a header child on top holds the
// columns (their captions, formats and widths); below it one row per item, with the item's label
// in the first column and its sub-item texts in the others. The view scrolls by whole rows
// vertically and by pixels horizontally, the header moving with it.
//
// Every view style is laid out as the report view; without LVS_REPORT the header stays hidden.
#include "platform/controls/common/ItemControlSupport.h"
#include "platform/controls/ControlsInternal.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace plat::controls
{

namespace
{

// Implements the list view window. Handle receives the messages and passes them to the model,
// geometry, painting and input methods of ListView. Items, focus, selection mark and scroll
// position live in the object, while column widths, captions and formats live in the header child
// and are asked of it when needed. Changes that affect the layout go through UpdateScroll, which
// clamps the position, sets the bars and places the header. Notify calls the owner synchronously,
// and the owner may change the list or destroy the window, so code that goes on afterwards checks
// Alive() and finds its item again.
constexpr int kLabelMargin = 2;   // the first column's text inset
constexpr int kSubItemMargin = 6; // the other columns' text inset
// Size of the buffer Text offers an owner that supplies texts on demand; a longer text has to come
// through a pointer of the owner's own.
constexpr int kDispTextMax = 1024;

// One cell of a row. With `callback` set, `text` stays empty and ListView::Text asks the owner
// each time the cell is needed.
struct SubItem
{
    std::string text;
    bool callback = false;
};

// One row. Items are held through unique_ptr, so an item keeps its address while its index
// changes; DeleteItem, Sort and OnButtonDown rely on that to recognise it. `subItems` grows when a
// text is set and may be shorter than the number of columns, in which case the missing texts count
// as empty.
struct ListItem
{
    std::vector<SubItem> subItems{1}; // [0] is the item's label
    int image = 0;
    // LVIS_ bits, including the number of the state image in the bits of LVIS_STATEIMAGEMASK.
    UINT state = 0;
    // The owner's value: it goes out with the item's notifications and is what the comparison
    // callback of Sort receives.
    LPARAM lParam = 0;
    int indent = 0;
};

// What the list keeps of a column beside the header's own data. Both values are stored for
// GetColumn to hand back.
struct Column
{
    int image = 0;
    int subItem = 0;
};

// The state behind one list view window. `m_columns` runs parallel to the header's items, so a
// column has to be inserted or deleted at the same index in both. `m_focus` and `m_mark` are
// indexes into `m_items`, and Insert, DeleteItem and Sort adjust them when rows move.
class ListView final : public ControlBase
{
public:
    explicit ListView(HWND hwnd) : ControlBase(hwnd)
    {
        m_bk = GetSysColor(COLOR_WINDOW);
        m_text = GetSysColor(COLOR_WINDOWTEXT);
        // Starts equal to `m_bk`, so Paint fills no separate background behind unselected labels.
        m_textBk = GetSysColor(COLOR_WINDOW);
    }

public:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    int Count() const { return static_cast<int>(m_items.size()); }
    // An index of -1, used throughout for "no item", fails this test, so Item(-1) is null.
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    int ColumnCount() const { return static_cast<int>(m_columns.size()); }

    // ---- model ----
    int Insert(const LVITEM* in);
    BOOL DeleteItem(int index);
    BOOL DeleteAll();
    std::string Text(int index, int subItem);
    BOOL GetItem(LVITEM* out);
    BOOL SetItem(const LVITEM* in);
    int GetItemText(int index, LVITEM* out);
    // LVN_ITEMCHANGING, the change, LVN_ITEMCHANGED; false when refused.
    bool ChangeState(int index, UINT state, UINT mask);
    BOOL SetItemState(int index, UINT state, UINT mask);
    void SelectOnly(int index);
    void SelectRange(int from, int to);
    void SetFocusItem(int index);
    int NextItem(int start, UINT flags) const;
    BOOL Sort(PFNLVCOMPARE compare, LPARAM lParam);
    int InsertColumn(int index, const LVCOLUMN* in);
    BOOL GetColumn(int index, LVCOLUMN* out) const;
    BOOL SetColumn(int index, const LVCOLUMN* in);
    BOOL DeleteColumn(int index);
    int ColumnWidth(int index) const;
    BOOL SetColumnWidth(int index, int width);
    int TotalWidth() const;

    // ---- geometry ----
    int HeaderHeight() const;
    int RowHeight();
    int PageRows();
    RECT RowRect(int index);
    RECT ColumnSpan(int column) const; // x only
    RECT IconRect(int index);
    RECT LabelRect(int index);
    int HitTest(POINT pt, UINT* flags, int* subItem);
    void LayoutHeader();
    void SetTop(int top);
    void SetXOffset(int x);
    void ClampScroll();
    void UpdateScroll();
    BOOL EnsureVisible(int index, bool partialOk);

    // ---- painting and input ----
    void Paint(HDC hdc) override;
    void OnButtonDown(bool left, POINT pt);
    void OnKeyDown(UINT vk);
    void NotifyActivate(UINT code, int item, int subItem, POINT pt);
    void Invalidate() { InvalidateRect(m_hwnd, nullptr, TRUE); }
    ListItem* Item(int index) { return Valid(index) ? m_items[index].get() : nullptr; }

    // In display order: the index is the row number.
    std::vector<std::unique_ptr<ListItem>> m_items;
    std::vector<Column> m_columns;
    HWND m_header = nullptr;
    // Indexed by LVSIL_NORMAL, LVSIL_SMALL and LVSIL_STATE. The handles are stored and handed
    // back; nothing in this class destroys them.
    HIMAGELIST m_images[3] = {nullptr, nullptr, nullptr};
    DWORD m_exStyle = 0;
    COLORREF m_bk, m_text, m_textBk;
    // Index of the first row shown below the header. ClampScroll keeps it in range.
    int m_top = 0;
    int m_xOffset = 0;
    // Index of the item with LVIS_FOCUSED, or -1. ChangeState keeps the index and the state bit in
    // step.
    int m_focus = -1;
    // The fixed end of a Shift selection, or -1 when there is none.
    int m_mark = -1;
    // Lets DeleteAll and Sort notice that a callback changed the list, even where the number of
    // items ended up the same.
    unsigned m_version = 0; // bumped by every insertion and deletion
    MeasureDC m_measure;
    // The busy flag for SettleScrollBars, set while UpdateScroll is at work.
    bool m_inScrollUpdate = false;
    bool m_redrawOff = false;  // WM_SETREDRAW FALSE
    bool m_layoutOwed = false; // items came or went with redraw off: the bars and header are behind
    // Wheel movement short of a whole notch, carried over to the next WM_MOUSEWHEEL.
    int m_wheelRest = 0;
};

// ---------------------------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------------------------

int ListView::Insert(const LVITEM* in)
{
    // Inserts whole items, never sub-items. An index past the end is accepted and means append.
    if (!in || in->iSubItem != 0 || in->iItem < 0)
        return -1;
    auto item = std::make_unique<ListItem>();
    if (in->mask & LVIF_TEXT)
    {
        // LPSTR_TEXTCALLBACK is a marker and not an address, so it has to be recognised before the
        // pointer is read as a string.
        item->subItems[0].callback = in->pszText == LPSTR_TEXTCALLBACK;
        if (!item->subItems[0].callback && in->pszText)
            item->subItems[0].text = in->pszText;
    }
    if (in->mask & LVIF_IMAGE)
        item->image = in->iImage;
    if (in->mask & LVIF_PARAM)
        item->lParam = in->lParam;
    if (in->mask & LVIF_INDENT)
        item->indent = std::max(0, in->iIndent);
    // Bits outside the state mask are dropped, so a caller's unmasked values do not reach the
    // item.
    UINT state = (in->mask & LVIF_STATE) ? (in->state & in->stateMask) : 0;
    int index = std::min(in->iItem, Count());
    const DWORD style = Style();
    // In a sorted list the requested index gives way to the label's place. A callback label is not
    // known here, so such an item stays at the index asked for.
    if ((style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !item->subItems[0].callback)
    {
        const bool descending = (style & LVS_SORTDESCENDING) != 0;
        index = 0;
        while (index < Count())
        {
            int c = CompareLabels(m_items[index]->subItems[0].text, item->subItems[0].text);
            // Equal labels are passed over, so a new item lands behind its equals: "b" inserted
            // into "a", "b", "c" compares as less, equal, greater and goes to index 2. Descending
            // order stops at the first smaller label instead.
            if (descending ? c < 0 : c > 0)
                break;
            ++index;
        }
    }
    m_items.insert(m_items.begin() + index, std::move(item));
    ++m_version;
    // The row that had this index moves down by one, and its focus moves with it: focus 2 becomes
    // 3 on an insertion at 2. The value -1 is below any index and stays.
    if (m_focus >= index)
        ++m_focus;
    if (m_mark >= index)
        ++m_mark;
    // Selection and focus come after the item exists, as changes of an item.
    if (state & LVIS_FOCUSED)
        SetFocusItem(index);
    // Single selection has to take the selection from the other rows, so it goes through
    // ChangeState and its notifications. Otherwise the bits are set directly, without
    // LVN_ITEMCHANGING or LVN_ITEMCHANGED.
    if ((state & LVIS_SELECTED) && (style & LVS_SINGLESEL))
        SelectOnly(index);
    else if (state)
        m_items[index]->state |= state & ~LVIS_FOCUSED;
    // With redraw off (an owner filling the list) the bars and the header wait for redraw to come
    // back; an insertion cannot push the top row out of range.
    if (m_redrawOff)
    {
        m_layoutOwed = true;
    }
    else
    {
        ClampScroll();
        UpdateScroll();
        Invalidate();
    }
    NMLISTVIEW nm{};
    nm.iItem = index;
    // The notifications sent for focus and selection may have let the owner remove rows, so the
    // index is checked again before it is used.
    nm.lParam = Valid(index) ? m_items[index]->lParam : 0;
    Notify(LVN_INSERTITEM, &nm.hdr);
    return index;
}

// Tells the owner first, while the item can still be queried, and removes it afterwards. `target`
// identifies the item across that call; after it the pointer is compared but not dereferenced,
// because the owner may have deleted the item itself. In that case the result is FALSE.
BOOL ListView::DeleteItem(int index)
{
    if (!Valid(index))
        return FALSE;
    ListItem* target = m_items[index].get();
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.lParam = target->lParam;
    Notify(LVN_DELETEITEM, &nm.hdr);
    if (!Alive())
        return FALSE;
    // The owner may have changed the list meanwhile: find the item again (where it was, unless moved).
    auto it = Valid(index) && m_items[index].get() == target
                  ? m_items.begin() + index
                  : std::find_if(m_items.begin(), m_items.end(), [&](const auto& p) { return p.get() == target; });
    if (it == m_items.end())
        return FALSE;
    index = static_cast<int>(it - m_items.begin());
    m_items.erase(it);
    ++m_version;
    // Deleting the focused row leaves no focus rather than passing it to a neighbour. A focus
    // further down follows its item: with focus 5, deleting row 2 makes it 4.
    if (m_focus == index)
        m_focus = -1;
    else if (m_focus > index)
        --m_focus;
    if (m_mark == index)
        m_mark = -1;
    else if (m_mark > index)
        --m_mark;
    // Done even with redraw off: a deletion, unlike an insertion, can leave `m_top` beyond the
    // last valid position.
    ClampScroll();
    if (m_redrawOff)
    {
        m_layoutOwed = true;
        return TRUE;
    }
    UpdateScroll();
    Invalidate();
    return TRUE;
}

// Empties the list. LVN_DELETEALLITEMS goes out first, and a nonzero answer to it means the owner
// wants no LVN_DELETEITEM for the single items.
BOOL ListView::DeleteAll()
{
    NMLISTVIEW nm{};
    nm.iItem = -1;
    const bool quiet = Notify(LVN_DELETEALLITEMS, &nm.hdr) != 0;
    if (!Alive())
        return FALSE;
    if (!quiet)
    {
        // One notification per item, last first, so the indexes given stay true.
        while (Count() > 0 && Alive())
        {
            // The version, and not DeleteItem's result, shows whether anything went: when the
            // owner deletes the item during the notification, DeleteItem returns FALSE although
            // the list did shrink.
            unsigned version = m_version;
            DeleteItem(Count() - 1);
            if (version == m_version)
                break; // nothing went: stop rather than loop
        }
        if (!Alive())
            return FALSE;
    }
    // Removes without further notice what is still there: the whole list if the owner asked for
    // quiet, or the rest after the loop stopped early.
    m_items.clear();
    ++m_version;
    m_focus = m_mark = -1;
    m_top = 0;
    ClampScroll();
    UpdateScroll();
    Invalidate();
    return TRUE;
}

// Gives the text of a cell, from the item when it is stored there and from the owner through
// LVN_GETDISPINFO when it is a callback text. The answer is not stored, so the owner is asked
// again next time. Since this call can reach the owner, item pointers held by the caller have to
// be looked up again afterwards.
std::string ListView::Text(int index, int subItem)
{
    ListItem* item = Item(index);
    if (!item || subItem < 0)
        return {};
    if (subItem < static_cast<int>(item->subItems.size()) && !item->subItems[subItem].callback)
        return item->subItems[subItem].text;
    // A sub-item that was never set is empty, and the owner is not asked about it.
    if (subItem >= static_cast<int>(item->subItems.size()) && subItem != 0)
        return {};
    // Zero-filled, so an owner that writes nothing yields an empty string.
    std::vector<char> buffer(kDispTextMax, '\0');
    NMLVDISPINFO di{};
    di.item.mask = LVIF_TEXT;
    di.item.iItem = index;
    di.item.iSubItem = subItem;
    di.item.lParam = item->lParam;
    di.item.pszText = buffer.data();
    di.item.cchTextMax = kDispTextMax;
    Notify(LVN_GETDISPINFO, &di.hdr);
    if (!di.item.pszText || di.item.pszText == LPSTR_TEXTCALLBACK)
        return {};
    // The owner may fill the buffer or replace the pointer with one to its own string. The search
    // for the end stays within the buffer, in case it was filled without a terminator.
    if (di.item.pszText == buffer.data())
        return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
    return di.item.pszText;
}

// Fills the members of `out` that its mask asks for. Image, parameter, state and indent are those
// of the whole item, even when `iSubItem` names another column.
BOOL ListView::GetItem(LVITEM* out)
{
    if (!out)
        return FALSE;
    ListItem* item = Item(out->iItem);
    if (!item || out->iSubItem < 0)
        return FALSE;
    if ((out->mask & LVIF_TEXT) && out->pszText && out->cchTextMax > 0)
    {
        std::string text = Text(out->iItem, out->iSubItem);
        if (!Alive())
            return FALSE;
        // Leaves room for the terminator: with `cchTextMax` 5, "Window" is returned as "Wind".
        size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
        memcpy(out->pszText, text.data(), n);
        out->pszText[n] = '\0';
        // Text may have called the owner, so the pointer fetched before it could belong to a
        // deleted item.
        if (!(item = Item(out->iItem)))
            return FALSE;
    }
    if (out->mask & LVIF_IMAGE)
        out->iImage = item->image;
    if (out->mask & LVIF_PARAM)
        out->lParam = item->lParam;
    // Bits outside `stateMask` come back as zero, not as the caller left them.
    if (out->mask & LVIF_STATE)
        out->state = item->state & out->stateMask;
    if (out->mask & LVIF_INDENT)
        out->iIndent = item->indent;
    return TRUE;
}

// Changes an item or one sub-item text. For the item itself, text, image, parameter and indent
// share one pair of changing and changed notifications, and the state follows through SetItemState
// with its own. Sub-item texts are changed without notifying.
BOOL ListView::SetItem(const LVITEM* in)
{
    if (!in)
        return FALSE;
    ListItem* item = Item(in->iItem);
    if (!item || in->iSubItem < 0)
        return FALSE;
    if (in->iSubItem > 0)
    {
        // A sub-item has only its text.
        if (!(in->mask & LVIF_TEXT))
            return TRUE;
        // Cells in between are created empty: setting sub-item 3 of a new item, which has its
        // label alone, makes four entries.
        if (static_cast<int>(item->subItems.size()) <= in->iSubItem)
            item->subItems.resize(static_cast<size_t>(in->iSubItem) + 1);
        SubItem& sub = item->subItems[in->iSubItem];
        sub.callback = in->pszText == LPSTR_TEXTCALLBACK;
        sub.text = (!sub.callback && in->pszText) ? std::string(in->pszText) : std::string();
        Invalidate();
        return TRUE;
    }
    UINT changed = in->mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT);
    if (changed)
    {
        NMLISTVIEW nm{};
        nm.iItem = in->iItem;
        nm.uChanged = changed;
        // Old and new state are equal here, because the state is not among the members changed in
        // this step.
        nm.uNewState = nm.uOldState = item->state;
        nm.lParam = item->lParam;
        // A nonzero answer refuses the change, and then the state part of the request is dropped
        // as well.
        if (Notify(LVN_ITEMCHANGING, &nm.hdr) || !Alive() || !(item = Item(in->iItem)))
            return FALSE;
        if (in->mask & LVIF_TEXT)
        {
            item->subItems[0].callback = in->pszText == LPSTR_TEXTCALLBACK;
            item->subItems[0].text =
                (!item->subItems[0].callback && in->pszText) ? std::string(in->pszText) : std::string();
        }
        if (in->mask & LVIF_IMAGE)
            item->image = in->iImage;
        if (in->mask & LVIF_PARAM)
            item->lParam = in->lParam;
        if (in->mask & LVIF_INDENT)
            item->indent = std::max(0, in->iIndent);
        Invalidate();
        // Taken again, since LVIF_PARAM may just have replaced the value that went out with the
        // first notification.
        nm.lParam = item->lParam;
        Notify(LVN_ITEMCHANGED, &nm.hdr);
        if (!Alive())
            return FALSE;
    }
    if (in->mask & LVIF_STATE)
        return SetItemState(in->iItem, in->state, in->stateMask);
    return TRUE;
}

// Copies a cell's text into the caller's buffer, cut to fit, and returns the number of characters
// copied without the terminator. The result 0 stands for an empty text as well as for an invalid
// request.
int ListView::GetItemText(int index, LVITEM* out)
{
    if (!out || !Valid(index) || !out->pszText || out->cchTextMax <= 0)
        return 0;
    std::string text = Text(index, out->iSubItem);
    size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
    memcpy(out->pszText, text.data(), n);
    out->pszText[n] = '\0';
    return static_cast<int>(n);
}

// The step through which selection and focus changes of existing items pass. Bits in `mask` take
// their value from `state` and the others stay: with old state 1 (focused), state 2 and mask 2
// (selected) give 3. A change that alters nothing succeeds without a notification, which lets
// callers loop over all rows cheaply.
bool ListView::ChangeState(int index, UINT state, UINT mask)
{
    ListItem* item = Item(index);
    if (!item)
        return false;
    const UINT old = item->state;
    const UINT now = (old & ~mask) | (state & mask);
    if (now == old)
        return true;
    NMLISTVIEW nm{};
    nm.iItem = index;
    nm.uNewState = now;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = item->lParam;
    if (Notify(LVN_ITEMCHANGING, &nm.hdr) || !Alive())
        return false;
    // The owner may have deleted rows while it was deciding.
    if (!(item = Item(index)))
        return false;
    // Computed from the item's state as it is now, not from `now`, so that other bits the owner
    // changed during LVN_ITEMCHANGING are kept.
    item->state = (item->state & ~mask) | (state & mask);
    if (item->state & LVIS_FOCUSED)
        m_focus = index;
    else if (m_focus == index)
        m_focus = -1;
    Invalidate();
    Notify(LVN_ITEMCHANGED, &nm.hdr);
    return Alive();
}

// Sets state bits on one item, or on all of them for index -1, and keeps the focus, and in single
// selection the selection, on one item by taking it from the previous holder first. Each part can
// be refused by the owner through ChangeState.
BOOL ListView::SetItemState(int index, UINT state, UINT mask)
{
    if (index == -1)
    {
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            mask &= ~LVIS_FOCUSED; // one item has the focus, not all
        bool ok = true;
        // ChangeState stands before `&& ok`, so the remaining items are still changed after one
        // has refused.
        for (int i = 0; i < Count() && Alive(); ++i)
            ok = ChangeState(i, state, mask) && ok;
        return ok ? TRUE : FALSE;
    }
    if (!Valid(index))
        return FALSE;
    ListItem* item = m_items[index].get();
    // The focus and, in single selection, the selection move from the item that had them.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED) && m_focus >= 0 && m_focus != index)
    {
        // If the owner will not let the old item lose the focus, the new one does not get it.
        if (!ChangeState(m_focus, 0, LVIS_FOCUSED))
            return FALSE;
    }
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED) && (Style() & LVS_SINGLESEL))
    {
        for (int i = 0; i < Count() && Alive(); ++i)
            if (i != index && (m_items[i]->state & LVIS_SELECTED))
                ChangeState(i, 0, LVIS_SELECTED);
    }
    // The notifications above may have shifted the rows; the pointer comparison makes sure the
    // index still means the item that was asked for.
    if (!Alive() || !Valid(index) || m_items[index].get() != item)
        return FALSE;
    return ChangeState(index, state, mask) ? TRUE : FALSE;
}

// Clears the selection elsewhere before setting it here, so the owner hears of the old item's loss
// before the new item's gain. An invalid index clears the others and selects nothing.
void ListView::SelectOnly(int index)
{
    for (int i = 0; i < Count() && Alive(); ++i)
        if (i != index && (m_items[i]->state & LVIS_SELECTED))
            ChangeState(i, 0, LVIS_SELECTED);
    if (Valid(index) && Alive())
        ChangeState(index, LVIS_SELECTED, LVIS_SELECTED);
}

// Makes the selection exactly the given range, in either direction: 5 to 2 selects rows 2 to 5 and
// deselects the rest. Rows already in the right state cause no notification.
void ListView::SelectRange(int from, int to)
{
    if (from > to)
        std::swap(from, to);
    for (int i = 0; i < Count() && Alive(); ++i)
    {
        bool in = i >= from && i <= to;
        ChangeState(i, in ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
}

// Gives the item the focus, which takes it from the previous one, and then scrolls it fully into
// view.
void ListView::SetFocusItem(int index)
{
    SetItemState(index, LVIS_FOCUSED, LVIS_FOCUSED);
    if (Valid(index) && Alive())
        EnsureVisible(index, false);
}

// Finds the next row that has all the requested state bits, not counting `start` itself. A start
// of -1 searches from the first row, and with no state bits requested each row matches, so the
// plain neighbour is returned.
int ListView::NextItem(int start, UINT flags) const
{
    const UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    auto matches = [&](int i) { return (m_items[i]->state & want) == want; };
    if (flags & (LVNI_TOLEFT | LVNI_TORIGHT))
        return -1; // one column of rows
    if (flags & LVNI_ABOVE)
    {
        // Limiting `start` to the count lets a search upwards begin past the end: with 4 rows and
        // start 10, row 3 is tried first.
        for (int i = std::min(start, Count()) - 1; i >= 0; --i)
            if (matches(i))
                return i;
        return -1;
    }
    for (int i = std::max(start + 1, 0); i < Count(); ++i)
        if (matches(i))
            return i;
    return -1;
}

// Sorts by the owner's comparison of the items' `lParam` values. The work is done on a list of
// plain pointers, so `m_items` stays whole and usable while the callback runs and is rearranged
// only once the order is known.
BOOL ListView::Sort(PFNLVCOMPARE compare, LPARAM lParam)
{
    if (!compare)
        return FALSE;
    const unsigned version = m_version;
    std::vector<ListItem*> order;
    for (auto& p : m_items)
        order.push_back(p.get());
    SafeStableSort(order, [&](ListItem* a, ListItem* b) { return compare(a->lParam, b->lParam, lParam) < 0; });
    // An insertion or deletion during the comparison makes the pointers in `order` outdated, so
    // the order is given up before any of them is used.
    if (!Alive() || version != m_version)
        return FALSE; // the comparison changed the list
    // Fetched before the swap, while the two indexes still refer to the old order. Afterwards they
    // are found again by address, so focus and mark stay with their items.
    ListItem* focus = Item(m_focus);
    ListItem* mark = Item(m_mark);
    std::vector<std::unique_ptr<ListItem>> sorted;
    for (ListItem* p : order)
    {
        auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& q) { return q.get() == p; });
        // The slot left behind holds null, so it cannot match a later search for another item.
        sorted.push_back(std::move(*it));
    }
    m_items.swap(sorted);
    m_focus = m_mark = -1;
    for (int i = 0; i < Count(); ++i)
    {
        if (m_items[i].get() == focus)
            m_focus = i;
        if (m_items[i].get() == mark)
            m_mark = i;
    }
    Invalidate();
    return TRUE;
}

// Inserts the column into the header first and then, at the position the header reports, into
// `m_columns` and the items' texts. An index past the end appends.
int ListView::InsertColumn(int index, const LVCOLUMN* in)
{
    if (!in || index < 0)
        return -1;
    index = std::min(index, ColumnCount());
    HDITEM hd{};
    hd.mask = HDI_FORMAT | HDI_WIDTH;
    // The first column's text is always left aligned.
    hd.fmt = ((in->mask & LVCF_FMT) && index > 0 ? (in->fmt & LVCFMT_JUSTIFYMASK) : HDF_LEFT) | HDF_STRING;
    hd.cxy = (in->mask & LVCF_WIDTH) ? std::max(0, in->cx) : 0;
    if (in->mask & LVCF_TEXT)
    {
        hd.mask |= HDI_TEXT;
        hd.pszText = in->pszText;
    }
    Column column;
    if (in->mask & LVCF_IMAGE)
        column.image = in->iImage;
    // Without a sub-item number from the caller, the column takes its own index.
    column.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : index;
    int at = static_cast<int>(SendMessage(m_header, HDM_INSERTITEM, index, reinterpret_cast<LPARAM>(&hd)));
    if (at < 0 || !Alive())
        return -1;
    // The header's answer counts rather than `index`, which keeps both lists parallel. An item
    // with "A", "x", "y" becomes "A", "", "x", "y" when a column comes in at 1; an item with no
    // text at that position needs no change, as a missing text is empty anyway.
    m_columns.insert(m_columns.begin() + at, column);
    // Sub-item texts belong to their column: those of later columns move along.
    if (at > 0)
        for (auto& item : m_items)
            if (static_cast<int>(item->subItems.size()) > at)
                item->subItems.insert(item->subItems.begin() + at, SubItem{});
    UpdateScroll();
    Invalidate();
    return at;
}

// Combines what the header knows of the column (format, width, caption) with the image and
// sub-item number kept here.
BOOL ListView::GetColumn(int index, LVCOLUMN* out) const
{
    if (!out || index < 0 || index >= ColumnCount())
        return FALSE;
    HDITEM hd{};
    hd.mask = HDI_FORMAT | HDI_WIDTH;
    // The caption goes straight into the caller's buffer, so it is requested only when there is
    // one with room.
    if ((out->mask & LVCF_TEXT) && out->pszText && out->cchTextMax > 0)
    {
        hd.mask |= HDI_TEXT;
        hd.pszText = out->pszText;
        hd.cchTextMax = out->cchTextMax;
    }
    if (!SendMessage(m_header, HDM_GETITEM, index, reinterpret_cast<LPARAM>(&hd)))
        return FALSE;
    if (out->mask & LVCF_FMT)
        out->fmt = hd.fmt & LVCFMT_JUSTIFYMASK;
    if (out->mask & LVCF_WIDTH)
        out->cx = hd.cxy;
    if (out->mask & LVCF_SUBITEM)
        out->iSubItem = m_columns[index].subItem;
    if (out->mask & LVCF_IMAGE)
        out->iImage = m_columns[index].image;
    if (out->mask & LVCF_ORDER)
        out->iOrder = index;
    return TRUE;
}

// Sends format, width and caption on to the header and stores image and sub-item number here. As
// on insertion, column 0 stays left aligned and a negative width becomes 0.
BOOL ListView::SetColumn(int index, const LVCOLUMN* in)
{
    if (!in || index < 0 || index >= ColumnCount())
        return FALSE;
    HDITEM hd{};
    if (in->mask & LVCF_FMT)
    {
        hd.mask |= HDI_FORMAT;
        hd.fmt = (index > 0 ? (in->fmt & LVCFMT_JUSTIFYMASK) : HDF_LEFT) | HDF_STRING;
    }
    if (in->mask & LVCF_WIDTH)
    {
        hd.mask |= HDI_WIDTH;
        hd.cxy = std::max(0, in->cx);
    }
    if (in->mask & LVCF_TEXT)
    {
        hd.mask |= HDI_TEXT;
        hd.pszText = in->pszText;
    }
    if (in->mask & LVCF_IMAGE)
        m_columns[index].image = in->iImage;
    if (in->mask & LVCF_SUBITEM)
        m_columns[index].subItem = in->iSubItem;
    // With an empty mask there is nothing for the header to do, and the call counts as successful.
    BOOL ok =
        hd.mask ? static_cast<BOOL>(SendMessage(m_header, HDM_SETITEM, index, reinterpret_cast<LPARAM>(&hd))) : TRUE;
    UpdateScroll();
    Invalidate();
    return ok;
}

// Takes the column out of the header and out of `m_columns` at the same index, then removes its
// texts. For a later column the texts behind it move up: deleting column 1 turns "A", "x", "y"
// into "A", "y".
BOOL ListView::DeleteColumn(int index)
{
    if (index < 0 || index >= ColumnCount())
        return FALSE;
    SendMessage(m_header, HDM_DELETEITEM, index, 0);
    m_columns.erase(m_columns.begin() + index);
    for (auto& item : m_items)
    {
        if (index > 0 && static_cast<int>(item->subItems.size()) > index)
            item->subItems.erase(item->subItems.begin() + index);
        else if (index == 0 && item->subItems.size() > 1)
            item->subItems.erase(item->subItems.begin() + 1); // the next column's texts become the labels
    }
    UpdateScroll();
    Invalidate();
    return TRUE;
}

// Asks the header, which is the one place where widths are kept. An index without a column has
// width 0, so geometry for column 0 also works in a list that has no columns.
int ListView::ColumnWidth(int index) const
{
    HDITEM hd{};
    hd.mask = HDI_WIDTH;
    if (index < 0 || index >= ColumnCount() ||
        !SendMessage(m_header, HDM_GETITEM, index, reinterpret_cast<LPARAM>(&hd)))
        return 0;
    return hd.cxy;
}

// Sets a width in pixels, or measures one for the two LVSCW_AUTOSIZE codes. Measuring goes through
// Text for all rows, so callback texts are fetched from the owner, and the window may be gone
// afterwards.
BOOL ListView::SetColumnWidth(int index, int width)
{
    if (index < 0 || index >= ColumnCount())
        return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
    {
        // As wide as the widest text of the column (and its caption), with the margins.
        const MeasureDC::Selection measure = m_measure.Select(Font());
        int widest = 0;
        int smallCx = 0, smallCy = 0;
        if (index == 0 && m_images[LVSIL_SMALL])
            ImageList_GetIconSize(m_images[LVSIL_SMALL], &smallCx, &smallCy);
        for (int i = 0; i < Count(); ++i)
        {
            std::string text = Text(i, index);
            if (!Alive())
                return FALSE;
            int w = static_cast<int>(measure.Extent(text).cx);
            // A text 50 pixels wide needs 62 in a later column (6 on each side). In the first
            // column with 16-pixel small images it needs 50 + 4 + 16 = 70.
            w += index == 0 ? 2 * kLabelMargin + smallCx : 2 * kSubItemMargin;
            widest = std::max(widest, w);
        }
        if (width == LVSCW_AUTOSIZE_USEHEADER)
        {
            char caption[260] = {};
            HDITEM hd{};
            hd.mask = HDI_TEXT;
            hd.pszText = caption;
            hd.cchTextMax = sizeof(caption);
            SendMessage(m_header, HDM_GETITEM, index, reinterpret_cast<LPARAM>(&hd));
            // The caption gets its own allowance: with an edge of 2 pixels, 12 are added to its
            // text.
            widest = std::max(widest, static_cast<int>(measure.Extent(caption).cx) + 6 * GetSystemMetrics(SM_CXEDGE));
            // The last column reaches the right edge.
            if (index == ColumnCount() - 1)
            {
                int before = TotalWidth() - ColumnWidth(index);
                // If the client area is 400 wide and the other columns take 250, the last one
                // becomes at least 150.
                widest = std::max(widest, static_cast<int>(Client().right) - before);
            }
        }
        width = widest;
    }
    HDITEM hd{};
    hd.mask = HDI_WIDTH;
    hd.cxy = std::max(0, width);
    BOOL ok = static_cast<BOOL>(SendMessage(m_header, HDM_SETITEM, index, reinterpret_cast<LPARAM>(&hd)));
    UpdateScroll();
    Invalidate();
    return ok;
}

int ListView::TotalWidth() const
{
    int total = 0;
    for (int i = 0; i < ColumnCount(); ++i)
        total += ColumnWidth(i);
    return total;
}

// ---------------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------------

int ListView::HeaderHeight() const
{
    // A hidden header takes no room, and the rows then begin at the top of the client area.
    if (!m_header || !IsWindowVisible(m_header))
        return 0;
    RECT rc;
    GetWindowRect(m_header, &rc);
    return rc.bottom - rc.top;
}

// Rows share one height, the largest of text height plus 3 and image height plus 1: a 13-pixel
// font gives 16, and 16-pixel small images raise that to 17. The normal image list plays no part.
// The result is never 0, so it may be divided by.
int ListView::RowHeight()
{
    int height = m_measure.Metrics(Font()).tmHeight + 3;
    int cx = 0, cy = 0;
    for (int list : {LVSIL_SMALL, LVSIL_STATE})
        if (m_images[list] && ImageList_GetIconSize(m_images[list], &cx, &cy))
            height = std::max(height, cy + 1);
    return height;
}

// Counts whole rows: (200 - 20) / 17 gives 10, and the strip left over does not count. The result
// can be 0 in a very low window, which is why code that scrolls by it uses at least 1.
int ListView::PageRows()
{
    return std::max(0, (static_cast<int>(Client().bottom) - HeaderHeight()) / RowHeight());
}

// Adds up the widths of the columns before this one, starting left of the client area by the
// scroll offset. With widths 100 and 60 and an offset of 30, column 1 reaches from 70 to 130.
RECT ListView::ColumnSpan(int column) const
{
    int x = -m_xOffset;
    for (int i = 0; i < column; ++i)
        x += ColumnWidth(i);
    return RECT{x, 0, x + ColumnWidth(column), 0};
}

// Works for rows out of view too, whose rectangle then lies above the header's lower edge or below
// the client area. With a header of 20, rows of 17 and `m_top` 5, row 7 begins at 20 + 2 * 17 =
// 54.
RECT ListView::RowRect(int index)
{
    const int h = RowHeight();
    const int top = HeaderHeight() + (index - m_top) * h;
    return RECT{-m_xOffset, top, -m_xOffset + TotalWidth(), top + h};
}

// From left to right the first column holds indent, state image, small image and label; this is
// the small image's part. Without a small image list its width is 0, and so is the indent's.
RECT ListView::IconRect(int index)
{
    // The indent counts in small images; the state image comes first.
    RECT row = RowRect(index);
    int smallCx = 0, stateCx = 0, cy = 0;
    if (m_images[LVSIL_SMALL])
        ImageList_GetIconSize(m_images[LVSIL_SMALL], &smallCx, &cy);
    if (m_images[LVSIL_STATE])
        ImageList_GetIconSize(m_images[LVSIL_STATE], &stateCx, &cy);
    int x = row.left + (Valid(index) ? m_items[index]->indent : 0) * smallCx + stateCx;
    RECT col = ColumnSpan(0);
    // Cut at the column's right edge, so that the image area does not reach into the next column.
    return RECT{x, row.top, std::min(x + smallCx, static_cast<int>(col.right)), row.bottom};
}

// What remains of the first column after the icon. The right edge is kept from falling left of the
// icon, so the width is at least 0.
RECT ListView::LabelRect(int index)
{
    RECT icon = IconRect(index);
    RECT col = ColumnSpan(0);
    return RECT{icon.right, icon.top, std::max(icon.right, col.right), icon.bottom};
}

// Finds row and column under a client point. Outside the client area the flags tell the direction,
// and on the header, below the last row or right of the last column they are LVHT_NOWHERE; in
// these cases row and column are -1. The column is reported for any cell, and callers decide
// whether a hit beside the label counts.
int ListView::HitTest(POINT pt, UINT* flags, int* subItem)
{
    const RECT client = Client();
    UINT f = 0;
    if (pt.x < 0)
        f |= LVHT_TOLEFT;
    else if (pt.x >= client.right)
        f |= LVHT_TORIGHT;
    if (pt.y < 0)
        f |= LVHT_ABOVE;
    else if (pt.y >= client.bottom)
        f |= LVHT_BELOW;
    *subItem = -1;
    if (f)
    {
        *flags = f;
        return -1;
    }
    const int header = HeaderHeight();
    // The reverse of RowRect: with header 20, rows of 17 and `m_top` 5, y = 54 gives 5 + 34 / 17 =
    // 7. The result may lie past the last item, which Valid sorts out below.
    int index = pt.y < header ? -1 : m_top + (pt.y - header) / RowHeight();
    int column = -1;
    for (int c = 0; c < ColumnCount(); ++c)
    {
        RECT span = ColumnSpan(c);
        // The right edge belongs to the next column, so a shared border hits one column and a
        // column of width 0 is never hit.
        if (pt.x >= span.left && pt.x < span.right)
        {
            column = c;
            break;
        }
    }
    if (!Valid(index) || column < 0)
    {
        *flags = LVHT_NOWHERE;
        return -1;
    }
    *subItem = column;
    if (column > 0)
    {
        *flags = LVHT_ONITEMLABEL;
        return index;
    }
    RECT icon = IconRect(index);
    int stateCx = 0, stateCy = 0;
    // The state image lies directly left of the icon rectangle. The indent further left counts as
    // part of the label.
    if (m_images[LVSIL_STATE] && ImageList_GetIconSize(m_images[LVSIL_STATE], &stateCx, &stateCy) &&
        pt.x >= icon.left - stateCx && pt.x < icon.left)
        *flags = LVHT_ONITEMSTATEICON;
    else if (pt.x >= icon.left && pt.x < icon.right)
        *flags = LVHT_ONITEMICON;
    else
        *flags = LVHT_ONITEMLABEL;
    return index;
}

// Asks the header through HDM_LAYOUT which place it wants in the client area and puts it there,
// shown or hidden as the list's style says.
void ListView::LayoutHeader()
{
    if (!m_header)
        return;
    const DWORD style = Style();
    const bool shown = (style & LVS_TYPEMASK) == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER);
    RECT area = Client();
    WINDOWPOS wp{};
    HDLAYOUT layout{&area, &wp};
    SendMessage(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    // The header moves with the horizontal scroll.
    const RECT want{wp.x - m_xOffset, wp.y, wp.x + wp.cx, wp.y + wp.cy};
    // Laid out again on every scroll-bar settling: a header already in place is left alone.
    RECT now{};
    GetWindowRect(m_header, &now);
    // GetWindowRect answers in screen coordinates, while `want` is in the list's client
    // coordinates; the rectangle is mapped as two points to compare them.
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&now), 2);
    // Reads the header's own style bit. IsWindowVisible would also answer no while the list itself
    // is hidden, and the header would then be positioned again on each call.
    const bool visible = (GetWindowLong(m_header, GWL_STYLE) & WS_VISIBLE) != 0;
    if (EqualRect(&now, &want) && visible == shown)
        return;
    // The left edge moves out by the scroll offset while the right edge stays: at offset 30 in a
    // client area of 400, the header starts at -30 and is 430 wide.
    SetWindowPos(m_header, nullptr, want.left, want.top, want.right - want.left, want.bottom - want.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// Keeps the last page filled: 25 items with 10 rows in view allow a top row of at most 15, and
// columns of 500 pixels in a client area of 400 allow an offset of at most 100. If not even one
// row fits, the last item can still become the top row.
void ListView::ClampScroll()
{
    m_top = std::clamp(m_top, 0, std::max(0, Count() - std::max(1, PageRows())));
    m_xOffset = std::clamp(m_xOffset, 0, std::max(0, TotalWidth() - static_cast<int>(Client().right)));
}

// Scrolls to a top row. Callers may pass a value out of range, since it is clamped before it is
// compared with the old one.
void ListView::SetTop(int top)
{
    MoveScrollPosition(
        m_hwnd, m_top, top, [this] { ClampScroll(); }, [this] { UpdateScroll(); });
}

// Scrolls sideways by pixels. The header is moved here as well as in UpdateScroll, because
// UpdateScroll returns without doing anything while a settling of the bars is already running.
void ListView::SetXOffset(int x)
{
    MoveScrollPosition(
        m_hwnd, m_xOffset, x, [this] { ClampScroll(); },
        [this]
        {
            LayoutHeader();
            UpdateScroll();
        });
}

// Brings position, bars and header into agreement after a change of items, columns, font or size.
// It runs inside SettleScrollBars because a bar that appears shrinks the client area, which
// changes PageRows and the valid range.
void ListView::UpdateScroll()
{
    // The position lives here (m_top in rows, m_xOffset in pixels); the window's bars show it.
    SettleScrollBars(m_hwnd, m_inScrollUpdate,
                     [this]
                     {
                         // Comes first in each round, since the previous one may have changed the
                         // range and the bars should show a valid position.
                         ClampScroll();
                         if (!(Style() & LVS_NOSCROLL))
                         {
                             ShowScrollModel(m_hwnd, SB_VERT, Count(), PageRows(), m_top);
                             ShowScrollModel(m_hwnd, SB_HORZ, TotalWidth(), static_cast<int>(Client().right),
                                             m_xOffset);
                         }
                         // Also done with LVS_NOSCROLL, where the bars are left alone but the
                         // header still needs its place.
                         LayoutHeader();
                     });
}

// Scrolls no further than needed: a row above the view becomes the top row, and one below becomes
// the last whole row. With 10 rows in view from row 0, showing row 12 makes row 3 the top.
BOOL ListView::EnsureVisible(int index, bool partialOk)
{
    if (!Valid(index))
        return FALSE;
    const int rows = std::max(1, PageRows());
    if (index < m_top)
    {
        SetTop(index);
    }
    else if (index >= m_top + rows)
    {
        // A partly shown last row may do when the caller says so.
        const int h = RowHeight();
        const int bottom = HeaderHeight() + (index - m_top) * h;
        if (!(partialOk && bottom < Client().bottom))
            SetTop(index - rows + 1);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------------------------

void ListView::Paint(HDC hdc)
{
    const RECT client = Client();
    // WM_ERASEBKGND records the DC it has filled, so the background is filled here only when that
    // has not happened for this one.
    if (!BackgroundErased(hdc))
        FillSolid(hdc, client, m_bk);
    const DWORD style = Style();
    const bool focused = GetFocus() == m_hwnd;
    const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    const bool fullRow = (m_exStyle & LVS_EX_FULLROWSELECT) != 0;
    const int header = HeaderHeight();
    HGDIOBJ oldFont = SelectObject(hdc, Font());
    SetBkMode(hdc, TRANSPARENT);
    // Keeps a row's drawing off the header strip at the top.
    IntersectClipRect(hdc, 0, header, client.right, client.bottom);
    const int h = RowHeight();
    // Runs on to a last row that is only partly in view, which PageRows does not count.
    for (int index = m_top; index < Count() && (index - m_top) * h + header < client.bottom; ++index)
    {
        ListItem* item = m_items[index].get();
        const RECT row = RowRect(index);
        const RECT icon = IconRect(index);
        RECT label = LabelRect(index);
        const bool selected = (item->state & LVIS_SELECTED) || (item->state & LVIS_DROPHILITED);
        bool highlight = false;
        COLORREF back = m_textBk, text = enabled ? m_text : GetSysColor(COLOR_GRAYTEXT);
        // A drop target is highlighted whether or not the list has the focus. A selected row in an
        // unfocused list is grey with LVS_SHOWSELALWAYS and otherwise looks unselected.
        if (selected && (focused || (item->state & LVIS_DROPHILITED)))
        {
            highlight = true;
            back = GetSysColor(COLOR_HIGHLIGHT);
            text = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        else if (selected && (style & LVS_SHOWSELALWAYS))
        {
            highlight = true;
            back = GetSysColor(COLOR_BTNFACE);
            text = GetSysColor(COLOR_BTNTEXT);
        }
        std::string labelText = Text(index, 0);
        // Text may have asked the owner, who can have removed rows or closed the window; `item` is
        // fetched again before its state and image are read below.
        if (!Alive() || !(item = Item(index)))
            break;
        const int textWidth = static_cast<int>(TextExtent(hdc, labelText).cx);
        // The area for highlight and focus frame: the row over all columns with full-row
        // selection, otherwise the label as wide as its text. A text of 50 pixels gives 54,
        // limited by the column's edge.
        RECT marked = fullRow ? row
                              : RECT{label.left, label.top,
                                     std::min(static_cast<int>(label.right),
                                              static_cast<int>(label.left) + textWidth + 2 * kLabelMargin),
                                     label.bottom};
        // A label background equal to the list's own, or CLR_NONE, needs no filling.
        if (highlight || (back != m_bk && back != CLR_NONE))
            FillSolid(hdc, marked, back);
        int cx = 0, cy = 0;
        if (m_images[LVSIL_STATE] && ImageList_GetIconSize(m_images[LVSIL_STATE], &cx, &cy))
        {
            // The image number sits in bits 12 to 15: state 0x2000 means image 2. Zero means that
            // the item has no state image.
            int state = static_cast<int>((item->state & LVIS_STATEIMAGEMASK) >> 12);
            if (state > 0)
                ImageList_Draw(m_images[LVSIL_STATE], state, hdc, icon.left - cx, row.top + (h - cy) / 2, ILD_NORMAL);
        }
        if (m_images[LVSIL_SMALL] && ImageList_GetIconSize(m_images[LVSIL_SMALL], &cx, &cy))
            ImageList_Draw(m_images[LVSIL_SMALL], item->image, hdc, icon.left, row.top + (h - cy) / 2, ILD_NORMAL);
        SetTextColor(hdc, text);
        RECT tr{label.left + kLabelMargin, label.top, label.right - kLabelMargin, label.bottom};
        DrawText(hdc, labelText.c_str(), static_cast<int>(labelText.size()), &tr,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        for (int c = 1; c < ColumnCount(); ++c)
        {
            RECT span = ColumnSpan(c);
            // Columns scrolled out of view are skipped before Text is called, so the owner is not
            // asked for texts nobody sees.
            if (span.right <= 0 || span.left >= client.right)
                continue;
            std::string sub = Text(index, c);
            if (!Alive())
                break;
            HDITEM hd{};
            hd.mask = HDI_FORMAT;
            // The alignment is kept in the header's format and not in `m_columns`.
            SendMessage(m_header, HDM_GETITEM, c, reinterpret_cast<LPARAM>(&hd));
            UINT align = (hd.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                         : (hd.fmt & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                    : DT_LEFT;
            // The highlight colour is used only when the highlight really lies behind this cell,
            // which takes full-row selection.
            SetTextColor(hdc, fullRow && highlight ? text : (enabled ? m_text : GetSysColor(COLOR_GRAYTEXT)));
            RECT sr{span.left + kSubItemMargin, row.top, span.right - kSubItemMargin, row.bottom};
            DrawText(hdc, sub.c_str(), static_cast<int>(sub.size()), &sr,
                     align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        // The break above leaves the column loop alone; this one ends the painting of rows.
        if (!Alive())
            break;
        if (index == m_focus && focused)
        {
            SetTextColor(hdc, m_text);
            SetBkColor(hdc, m_bk);
            DrawFocusRect(hdc, &marked);
        }
    }
    SelectClipRgn(hdc, nullptr);
    // The font must not stay selected in a DC that others go on using.
    SelectObject(hdc, oldFont);
}

// ---------------------------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------------------------

void ListView::NotifyActivate(UINT code, int item, int subItem, POINT pt)
{
    NMITEMACTIVATE nm{};
    nm.iItem = item;
    nm.iSubItem = subItem;
    nm.ptAction = pt;
    // Also called for clicks beside the items, with `item` -1, and then the parameter is 0.
    nm.lParam = Valid(item) ? m_items[item]->lParam : 0;
    nm.uKeyFlags = (GetKeyState(VK_CONTROL) < 0 ? LVKF_CONTROL : 0) | (GetKeyState(VK_SHIFT) < 0 ? LVKF_SHIFT : 0) |
                   (GetKeyState(VK_MENU) < 0 ? LVKF_ALT : 0);
    Notify(code, &nm.hdr);
}

// Handles a whole press, from button down to release. The selection and focus change first, then
// TrackPress waits in its own message loop, and its outcome decides between a drag notification, a
// click notification and nothing. Other messages are dispatched during the wait, so the pressed
// item is found again by address.
void ListView::OnButtonDown(bool left, POINT pt)
{
    if (GetFocus() != m_hwnd)
        SetFocus(m_hwnd);
    if (!Alive())
        return;
    UINT flags = 0;
    int subItem = -1;
    int index = HitTest(pt, &flags, &subItem);
    const bool fullRow = (m_exStyle & LVS_EX_FULLROWSELECT) != 0;
    if (index >= 0 && subItem > 0 && !fullRow)
        index = -1; // beside the first column only a full-row list selects
    const bool multi = !(Style() & LVS_SINGLESEL);
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    ListItem* item = Item(index);
    bool deferOthers = false; // a plain click on a selected item keeps the others until release
    if (item)
    {
        if (left && multi && ctrl)
        {
            ChangeState(index, (item->state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
            m_mark = index;
        }
        else if (left && multi && shift)
        {
            // The mark stays where it is, so a further Shift click extends from the same end: with
            // mark 3, clicking 7 selects 3 to 7 and then clicking 1 selects 1 to 3.
            SelectRange(m_mark >= 0 ? m_mark : index, index);
        }
        else if (item->state & LVIS_SELECTED)
        {
            // Keeping the other items selected until release lets the user drag the whole
            // selection. A right click does not reduce the selection at all, so a context menu can
            // apply to all of it.
            deferOthers = left;
            m_mark = index;
        }
        else
        {
            SelectOnly(index);
            m_mark = index;
        }
        if (Alive())
            SetFocusItem(index);
    }
    else if (!ctrl && !shift)
    {
        // A press on empty space clears the selection, but not with Ctrl or Shift held, so a
        // missed click does not lose a selection being built up.
        for (int i = 0; i < Count() && Alive(); ++i)
            ChangeState(i, 0, LVIS_SELECTED);
    }
    if (!Alive())
        return;
    ListItem* pressed = Item(index);
    PressOutcome outcome = TrackPress(m_hwnd, pt, left ? WM_LBUTTONUP : WM_RBUTTONUP);
    if (!Alive())
        return;
    // The item may have moved meanwhile.
    if (pressed)
    {
        auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& p) { return p.get() == pressed; });
        // If the item was deleted during the wait, the press goes on as one beside the items.
        index = it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
    }
    if (outcome == PressOutcome::Drag)
    {
        if (Valid(index))
        {
            NMLISTVIEW nm{};
            nm.iItem = index;
            nm.ptAction = pt;
            nm.lParam = m_items[index]->lParam;
            Notify(left ? LVN_BEGINDRAG : LVN_BEGINRDRAG, &nm.hdr);
        }
        return;
    }
    if (outcome == PressOutcome::Cancelled)
        return;
    // It turned out to be a click and not a drag, so the selection is now reduced to the clicked
    // item.
    if (deferOthers && Valid(index))
        SelectOnly(index);
    if (!Alive())
        return;
    NotifyActivate(left ? NM_CLICK : NM_RCLICK, Valid(index) ? index : -1, subItem, pt);
    // TrackPress has consumed the button-up message, from which the default window procedure would
    // have made WM_CONTEXTMENU, so the message is sent here, with the position in screen
    // coordinates.
    if (!left && Alive())
    {
        POINT screen = pt;
        ClientToScreen(m_hwnd, &screen);
        SendMessage(m_hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(screen.x, screen.y));
    }
}

// Reports the key to the owner, even in an empty list, and then turns a navigation key into a
// target row. What happens to the target depends on the modifiers: Ctrl moves the focus alone,
// Shift selects from the mark, and a plain key selects the target and sets the mark there.
void ListView::OnKeyDown(UINT vk)
{
    NMLVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(vk);
    Notify(LVN_KEYDOWN, &kd.hdr);
    if (!Alive() || Count() == 0)
        return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    const bool multi = !(Style() & LVS_SINGLESEL);
    const int rows = std::max(1, PageRows());
    const int focus = Valid(m_focus) ? m_focus : -1;
    int target = -1;
    switch (vk)
    {
    case VK_UP:
        // Without a focused item, either arrow key starts at the first row.
        target = focus < 0 ? 0 : std::max(0, focus - 1);
        break;
    case VK_DOWN:
        target = focus < 0 ? 0 : std::min(Count() - 1, focus + 1);
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = Count() - 1;
        break;
    case VK_PRIOR:
    {
        // To the first row in view, or a page up from there.
        int first = m_top;
        // With top row 20 and 10 rows in view, focus 25 goes to 20, and the next press goes on to
        // 11. Stepping by one less than the page keeps one row of the old view visible.
        target = focus > first ? first : std::max(0, focus - (rows - 1));
        break;
    }
    case VK_NEXT:
    {
        int last = std::min(Count() - 1, m_top + rows - 1);
        // The same downwards: with top row 0 and 10 rows in view, focus 3 goes to 9 and then to
        // 18, or to the last item if that comes first.
        target = focus < last ? last : std::min(Count() - 1, focus + (rows - 1));
        break;
    }
    case VK_SPACE:
        if (focus >= 0)
        {
            // Ctrl toggles the focused item. Space alone selects it and leaves other selected
            // items alone, except in single selection, where SetItemState clears them.
            if (ctrl && multi)
                ChangeState(focus, (m_items[focus]->state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
            else
                SetItemState(focus, LVIS_SELECTED, LVIS_SELECTED);
            m_mark = focus;
        }
        return;
    case VK_RETURN:
    {
        NMHDR hdr{};
        Notify(NM_RETURN, &hdr);
        // Enter sends NM_RETURN first and then activates the focused item; the owner may have
        // closed the window in between.
        if (Alive() && focus >= 0)
            NotifyActivate(LVN_ITEMACTIVATE, focus, 0, POINT{0, 0});
        return;
    }
    default:
        return;
    }
    if (target < 0)
        return;
    if (ctrl && multi)
    {
        SetFocusItem(target); // the focus moves alone
        return;
    }
    // The mark is not moved here, so repeated Shift keys grow or shrink the same range.
    if (shift && multi)
        SelectRange(m_mark >= 0 ? m_mark : target, target);
    else
    {
        SelectOnly(target);
        m_mark = target;
    }
    if (Alive())
        SetFocusItem(target);
}

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------

LRESULT ListView::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CREATE:
    {
        const DWORD style = Style();
        // Created without size and hidden; LayoutHeader gives it its place and shows it if the
        // style allows.
        m_header = CreateWindowEx(0, WC_HEADER, "",
                                  WS_CHILD | HDS_HORZ | HDS_FULLDRAG | ((style & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS),
                                  0, 0, 0, 0, m_hwnd, nullptr, nullptr, nullptr);
        if (!m_header)
            return -1;
        LayoutHeader();
        UpdateScroll();
        return 0;
    }
    case WM_DESTROY:
        // Gives the owner its deletion notifications while the window still exists, so that it can
        // release what the items' parameters refer to.
        DeleteAll();
        return 0;
    case WM_SETREDRAW:
    {
        m_redrawOff = !wParam;
        const LRESULT r = ControlBase::Handle(msg, wParam, lParam);
        // Catches up once for all the insertions and deletions made while redraw was off, instead
        // of laying out after each of them.
        if (wParam && m_layoutOwed)
        {
            m_layoutOwed = false;
            UpdateScroll();
        }
        return r;
    }

    case LVM_GETITEMCOUNT:
        return Count();
    case LVM_INSERTITEMA:
        return Insert(reinterpret_cast<const LVITEM*>(lParam));
    case LVM_DELETEITEM:
        return DeleteItem(static_cast<int>(wParam));
    case LVM_DELETEALLITEMS:
        return DeleteAll();
    case LVM_GETITEMA:
        return GetItem(reinterpret_cast<LVITEM*>(lParam));
    case LVM_SETITEMA:
        return SetItem(reinterpret_cast<const LVITEM*>(lParam));
    case LVM_GETITEMTEXTA:
        return GetItemText(static_cast<int>(wParam), reinterpret_cast<LVITEM*>(lParam));
    case LVM_SETITEMTEXTA:
    {
        auto* in = reinterpret_cast<const LVITEM*>(lParam);
        if (!in)
            return FALSE;
        // The index comes in `wParam` and the mask may not be set, so both are put into a copy and
        // the caller's structure stays unchanged.
        LVITEM item = *in;
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(wParam);
        return SetItem(&item);
    }
    case LVM_SETITEMSTATE:
    {
        auto* in = reinterpret_cast<const LVITEM*>(lParam);
        if (!in)
            return FALSE;
        BOOL ok = SetItemState(static_cast<int>(wParam), in->state, in->stateMask);
        // An item that the program selects without giving it the focus becomes the starting point
        // for later Shift selections.
        if (ok && static_cast<int>(wParam) >= 0 && (in->state & in->stateMask & LVIS_SELECTED) &&
            !(in->state & in->stateMask & LVIS_FOCUSED))
            m_mark = static_cast<int>(wParam);
        return ok;
    }
    case LVM_GETITEMSTATE:
    {
        ListItem* item = Item(static_cast<int>(wParam));
        return item ? (item->state & static_cast<UINT>(lParam)) : 0;
    }
    case LVM_GETNEXTITEM:
        return NextItem(static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT:
        return std::count_if(m_items.begin(), m_items.end(),
                             [](const auto& p) { return (p->state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK:
        return m_mark;
    case LVM_SETSELECTIONMARK:
    {
        int old = m_mark;
        m_mark = static_cast<int>(lParam);
        return old;
    }
    case LVM_SORTITEMS:
        return Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam));
    case LVM_GETITEMRECT:
    {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        int index = static_cast<int>(wParam);
        if (!rc || !Valid(index))
            return FALSE;
        // The caller passes the wanted part in `left`, which has to be read before the rectangle
        // is overwritten with the answer.
        switch (rc->left)
        {
        case LVIR_BOUNDS:
            *rc = RowRect(index);
            return TRUE;
        case LVIR_ICON:
            *rc = IconRect(index);
            return TRUE;
        case LVIR_LABEL:
            *rc = LabelRect(index);
            return TRUE;
        case LVIR_SELECTBOUNDS:
        {
            RECT icon = IconRect(index), label = LabelRect(index);
            *rc = (m_exStyle & LVS_EX_FULLROWSELECT) ? RowRect(index)
                                                     : RECT{icon.left, icon.top, label.right, label.bottom};
            return TRUE;
        }
        default:
            return FALSE;
        }
    }
    case LVM_GETSUBITEMRECT:
    {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        int index = static_cast<int>(wParam);
        // Here `top` carries the sub-item number. The limit is at least 1, so sub-item 0 can be
        // asked for even in a list without columns.
        if (!rc || !Valid(index) || rc->top < 0 || rc->top >= std::max(1, ColumnCount()))
            return FALSE;
        const int sub = rc->top, code = rc->left;
        if (sub == 0)
        {
            *rc = code == LVIR_ICON ? IconRect(index) : code == LVIR_LABEL ? LabelRect(index) : RowRect(index);
            return TRUE;
        }
        RECT row = RowRect(index), span = ColumnSpan(sub);
        *rc = code == LVIR_ICON ? RECT{span.left, row.top, span.left, row.bottom}
                                : RECT{span.left, row.top, span.right, row.bottom};
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST:
    {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!info)
            return -1;
        int sub = -1;
        int index = HitTest(info->pt, &info->flags, &sub);
        if (msg == LVM_HITTEST && index >= 0 && sub > 0 && !(m_exStyle & LVS_EX_FULLROWSELECT))
        {
            // Beside the first column the plain hit test finds no item.
            info->flags = LVHT_NOWHERE;
            index = -1;
        }
        info->iItem = index;
        // LVM_HITTEST leaves `iSubItem` as the caller set it; the column is written for the
        // sub-item test alone.
        if (msg == LVM_SUBITEMHITTEST)
            info->iSubItem = index >= 0 ? sub : -1;
        return index;
    }
    case LVM_ENSUREVISIBLE:
        return EnsureVisible(static_cast<int>(wParam), lParam != 0);
    case LVM_SCROLL:
    {
        const int h = RowHeight();
        const int dy = static_cast<int>(lParam);
        // Whole rows only: the distance goes to the nearest number of rows.
        const int rows = dy >= 0 ? (dy + h / 2) / h : -((-dy + h / 2) / h);
        SetTop(m_top + rows);
        SetXOffset(m_xOffset + static_cast<int>(wParam));
        return TRUE;
    }
    case LVM_GETTOPINDEX:
        return m_top;
    case LVM_GETCOUNTPERPAGE:
        return PageRows();
    case LVM_INSERTCOLUMNA:
        return InsertColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_GETCOLUMNA:
        return GetColumn(static_cast<int>(wParam), reinterpret_cast<LVCOLUMN*>(lParam));
    case LVM_SETCOLUMNA:
        return SetColumn(static_cast<int>(wParam), reinterpret_cast<const LVCOLUMN*>(lParam));
    case LVM_DELETECOLUMN:
        return DeleteColumn(static_cast<int>(wParam));
    case LVM_GETCOLUMNWIDTH:
        return ColumnWidth(static_cast<int>(wParam));
    case LVM_SETCOLUMNWIDTH:
        // The width is a signed 16-bit value: 0xFFFF has to arrive as -1, which is LVSCW_AUTOSIZE.
        return SetColumnWidth(static_cast<int>(wParam), static_cast<int>(static_cast<short>(LOWORD(lParam))));
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(m_header);
    case LVM_GETIMAGELIST:
        return wParam <= LVSIL_STATE ? reinterpret_cast<LRESULT>(m_images[wParam]) : 0;
    case LVM_SETIMAGELIST:
    {
        if (wParam > LVSIL_STATE)
            return 0;
        HIMAGELIST old = m_images[wParam];
        m_images[wParam] = reinterpret_cast<HIMAGELIST>(lParam);
        // Image sizes enter into the row height and so into the number of rows that fit.
        UpdateScroll();
        Invalidate();
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE:
    {
        DWORD old = m_exStyle;
        // A mask of 0 means that all the style bits are replaced, not that none are.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        m_exStyle = (m_exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        Invalidate();
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return m_exStyle;
    case LVM_GETBKCOLOR:
        return m_bk;
    case LVM_SETBKCOLOR:
        m_bk = ColourOr(static_cast<COLORREF>(lParam), COLOR_WINDOW);
        Invalidate();
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return m_text;
    case LVM_SETTEXTCOLOR:
        m_text = ColourOr(static_cast<COLORREF>(lParam), COLOR_WINDOWTEXT);
        Invalidate();
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return m_textBk;
    case LVM_SETTEXTBKCOLOR:
        // Unlike the other two colours, CLR_NONE is kept as it is here, because Paint reads it as
        // a label without a background.
        m_textBk =
            static_cast<COLORREF>(lParam) == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : static_cast<COLORREF>(lParam);
        Invalidate();
        return TRUE;

    case WM_NOTIFY:
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (!hdr || hdr->hwndFrom != m_header)
            return 0;
        auto* nm = reinterpret_cast<NMHEADER*>(lParam);
        switch (hdr->code)
        {
        case HDN_ITEMCHANGED:
            // A column width has changed, for instance by dragging a divider, and with it the
            // range of the horizontal bar.
            UpdateScroll();
            Invalidate();
            return 0;
        case HDN_ITEMCLICK:
        {
            NMLISTVIEW click{};
            // A click on a caption concerns no item, so the column goes out in `iSubItem` and
            // `iItem` is -1.
            click.iItem = -1;
            click.iSubItem = nm->iItem;
            Notify(LVN_COLUMNCLICK, &click.hdr);
            return 0;
        }
        case HDN_DIVIDERDBLCLICK:
            SetColumnWidth(nm->iItem, LVSCW_AUTOSIZE);
            return 0;
        default:
            return 0;
        }
    }
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        // The header gets the font before the layout, because its height can depend on it.
        if (m_header)
            SendMessage(m_header, WM_SETFONT, wParam, lParam);
        LayoutHeader();
        UpdateScroll();
        Invalidate();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_STYLECHANGED:
        // Header, bars and selection depend on the normal style bits; a change of the extended
        // style needs no new layout.
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
        {
            LayoutHeader();
            UpdateScroll();
            Invalidate();
        }
        return 0;
    case WM_SIZE:
        // This message also arrives when UpdateScroll itself shows or hides a bar. The header is
        // then placed at once, while the nested UpdateScroll returns without effect.
        LayoutHeader();
        UpdateScroll();
        Invalidate();
        return 0;
    case WM_ENABLE:
        Invalidate();
        return 0;
    case WM_ERASEBKGND:
    {
        RECT rc = Client();
        FillSolid(reinterpret_cast<HDC>(wParam), rc, m_bk);
        NoteErased(reinterpret_cast<HDC>(wParam));
        return 1;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    {
        // The colour of selected rows and the focus frame depend on whether the list has the
        // focus.
        Invalidate();
        NMHDR hdr{};
        Notify(msg == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &hdr);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        OnButtonDown(msg == WM_LBUTTONDOWN, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        UINT flags = 0;
        int sub = -1;
        int index = HitTest(pt, &flags, &sub);
        // The same rule as for a single click: beside the first column there is an item only with
        // full-row selection.
        if (index >= 0 && sub > 0 && !(m_exStyle & LVS_EX_FULLROWSELECT))
            index = -1;
        NotifyActivate(msg == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_RDBLCLK, index, sub, pt);
        // The double click is reported first, and the owner may close the window in answer to it.
        // A right double click activates nothing.
        if (msg == WM_LBUTTONDBLCLK && index >= 0 && Alive())
            NotifyActivate(LVN_ITEMACTIVATE, index, sub, pt);
        return 0;
    }
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_VSCROLL:
        // The count given as far end lies beyond the last valid top row; SetTop clamps it. A page
        // is at least one row, so paging also moves in a very low window.
        SetTop(ScrollRequest(wParam, m_top, 1, std::max(1, PageRows()), Count()));
        return 0;
    case WM_HSCROLL:
        SetXOffset(ScrollRequest(wParam, m_xOffset, m_measure.AverageCharWidth(Font()),
                                 std::max(1, static_cast<int>(Client().right)), TotalWidth()));
        return 0;
    case WM_MOUSEWHEEL:
        // The wheel lines are added to the top row as rows, and a part of a notch waits in
        // `m_wheelRest`.
        SetTop(m_top + WheelLines(m_wheelRest, wParam));
        return 0;
    default:
        break;
    }
    return ControlBase::Handle(msg, wParam, lParam);
}

} // namespace

void RegisterListViewClass()
{
    // Without CS_DBLCLKS the window would receive no double-click messages, and items could not be
    // activated with the mouse.
    RegisterControlClass(WC_LISTVIEW, &ControlProc<ListView>, CS_DBLCLKS);
}

} // namespace plat::controls
