// List boxes (class "ListBox"), and the list of a combo box (class "ComboLBox"), which is the same
// control told at creation which combo box it belongs to.
#include "platform/controls/common/CommonControlsSupport.h"
#include "platform/controls/ControlsInternal.h"
#include "platform/gdi/GdiPlatform.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace plat::controls
{
namespace
{

// Runs both window classes on one model: window messages enter through Handle, which edits the
// items, moves the selection or scrolls, and mostly just invalidates, leaving the drawing to
// WM_PAINT. The selection, caret, anchor and top item are indices into m_items, so code that adds
// or removes items must adjust them. User input takes a Snapshot first and sends LBN_SELCHANGE
// only if the selection differs afterwards, while the LB_ messages change it silently. Messages
// sent to the parent or owner run foreign code that may destroy this window, hence the Alive
// checks after them.
constexpr UINT_PTR kAutoScrollTimer = 1;
// The interval between scroll steps while a drag is held above or below the box, so about ten rows
// a second.
constexpr UINT kAutoScrollMs = 100;
// Characters typed closer together than this search as one prefix.
constexpr DWORD kTypeAheadMs = 1000;
// The text of an item starts this far from the item's left edge.
constexpr int kTextIndent = 2;

// The mode decides where the selection lives: m_cur for Single, the items' own flags for Multiple
// and Extended. With None only the caret moves.
enum class SelMode
{
    Single,
    Multiple,
    Extended,
    None
};

struct Item
{
    std::string text;
    // Without strings this is the value passed when the item was added. Only items with a nonzero
    // value are announced to the owner when they go.
    ULONG_PTR data = 0;
    int height = 0; // LBS_OWNERDRAWVARIABLE only
    bool selected = false;
};

class ListBox : public ControlBase
{
public:
    ListBox(HWND hwnd, const CREATESTRUCT& cs, bool comboList);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // Model.
    int Count() const { return static_cast<int>(m_items.size()); }
    // Does no range check, so callers test Valid or loop within Count first.
    Item& At(int i) { return *m_items[static_cast<size_t>(i)]; }
    const Item& At(int i) const { return *m_items[static_cast<size_t>(i)]; }
    // Gives 0 for an empty list too, so code that goes on to use At must check the count.
    int Caret() const { return std::max(m_caret, 0); }
    bool Valid(int i) const { return i >= 0 && i < Count(); }
    bool MultiSel() const { return m_mode == SelMode::Multiple || m_mode == SelMode::Extended; }
    int Compare(LPARAM newValue, int index);
    LRESULT Insert(int index, LPARAM value, bool sorted);
    LRESULT Delete(int index);
    void Reset();
    void SendDeleteItem(int index);
    LRESULT GetText(int index, char* buffer) const;
    int Find(int start, LPCSTR text, bool exact) const;
    bool Matches(int i, LPCSTR text, size_t len, bool exact) const;
    LRESULT SetCurSel(int index);
    LRESULT SetSel(bool select, int index);
    LRESULT SelectString(int start, LPCSTR text);
    LRESULT SetItemHeight(int index, int height);
    // Falls back to the common height for an index with no item, which gives an empty
    // variable-height box a row size.
    int ItemHeight(int i) const { return m_variable && Valid(i) ? At(i).height : m_itemHeight; }
    int MeasureItem(int index, ULONG_PTR itemData);

    // Selection as the user changes it.
    struct Snapshot
    {
        int cur;
        // Stays empty outside the multiple-selection modes, where the comparison then rests on cur
        // alone.
        std::vector<bool> sel;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Snap() const;
    void SelectOnly(int index);
    void SelectRange(int from, int to, bool select);
    void SetCaret(int index);
    void MoveCaretByKey(int index);
    void NotifySelChangeIfChanged(const Snapshot& before);

    // Geometry and scrolling.
    RECT Client() const;
    int ClientHeight() const;
    RECT ItemRect(int index) const;
    int FullRows() const;
    int PageRows() const { return std::max(1, FullRows()); }
    int MaxTop() const;
    int LastFullyVisible() const;
    int ItemAt(int y) const; // -1 above the items or below the last
    void SetTop(int top);
    void EnsureVisible(int index);
    void UpdateScrollBar();
    void FixIntegralHeight();
    void InvalidateItem(int index);
    void Redraw();

    // Input.
    void OnKeyDown(UINT vk);
    void OnChar(char c);
    void OnButtonDown(POINT pt, WPARAM keys, bool dblclk);
    void TrackTo(int index);
    void OnMouseMove(POINT pt);
    void EndTracking(bool notify);
    void OnVScroll(int code, int pos);
    void OnWheel(int delta);

    // Output.
    void Notify(int code);
    void Paint(HDC hdc, const RECT* clip);
    void DrawItem(HDC hdc, int index, const RECT& rc, bool enabled);

    HWND m_parent;      // where notifications go: the window that was the parent at creation
    HWND m_ownerDrawTo; // where WM_DRAWITEM and friends go
    HWND m_ctlHwnd;     // DRAWITEMSTRUCT::hwndItem and friends
    UINT m_ctlType;     // ODT_LISTBOX, or ODT_COMBOBOX for a combo box's list
    bool m_comboList;
    DWORD m_style;
    SelMode m_mode;
    bool m_ownerDraw, m_variable, m_hasStrings, m_sorted, m_notify, m_integral, m_hadVScroll;
    // Items are held by pointer so that inserting into a long list moves pointers, not items.
    std::vector<std::unique_ptr<Item>> m_items;
    int m_cur = -1; // single selection
    // The item with the focus rectangle, and where Shift ranges start (LBS_EXTENDEDSEL). Until
    // first set they are -1, read as the first item, so a freshly filled box starts at its top.
    int m_caret = -1;
    int m_anchor = -1;
    int m_top = 0;
    int m_itemHeight = 16;
    bool m_focused = false;
    // Set from a button press until EndTracking; mouse moves and the scroll timer do nothing
    // without it.
    bool m_tracking = false;
    bool m_trackSelect = true; // an extended drag selects (or, from a Ctrl toggle-off, deselects)
    // The selection as it was before the press. A Ctrl drag restores items from it, and
    // EndTracking compares with it to decide on the notification.
    Snapshot m_atButtonDown{};
    std::string m_typed;
    DWORD m_lastTyped = 0;
    // Wheel movement not yet used up, less than one notch.
    int m_wheel = 0;
    // Resizing inside FixIntegralHeight brings a WM_SIZE that calls it again; this flag stops the
    // nested call.
    bool m_fixingHeight = false;
    // Showing or hiding the bar changes the client size and so leads back to UpdateScrollBar
    // through WM_SIZE; this flag ends that loop.
    bool m_updatingScroll = false;
};

ListBox::ListBox(HWND hwnd, const CREATESTRUCT& cs, bool comboList)
    : ControlBase(hwnd), m_parent(cs.hwndParent), m_ownerDrawTo(cs.hwndParent), m_ctlHwnd(hwnd), m_ctlType(ODT_LISTBOX),
      m_comboList(comboList), m_style(static_cast<DWORD>(cs.style))
{
    // The creation parameter of a combo box's list must point to a ComboListParams. Notifications
    // then go to the combo box, and owner-draw messages go to the window it names, carrying the
    // combo box's handle and type.
    if (comboList && cs.lpCreateParams)
    {
        const auto* p = static_cast<const ComboListParams*>(cs.lpCreateParams);
        m_parent = p->combo;
        m_ownerDrawTo = p->ownerDrawTo;
        m_ctlHwnd = p->combo;
        m_ctlType = ODT_COMBOBOX;
    }
    // When several style bits are set, LBS_NOSEL wins over LBS_EXTENDEDSEL, which wins over
    // LBS_MULTIPLESEL.
    m_mode = (m_style & LBS_NOSEL)         ? SelMode::None
             : (m_style & LBS_EXTENDEDSEL) ? SelMode::Extended
             : (m_style & LBS_MULTIPLESEL) ? SelMode::Multiple
                                           : SelMode::Single;
    m_ownerDraw = (m_style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    m_variable = (m_style & LBS_OWNERDRAWVARIABLE) != 0;
    // A box that draws its own items always keeps strings; an owner-drawn one does so only on
    // request and otherwise holds bare values.
    m_hasStrings = !m_ownerDraw || (m_style & LBS_HASSTRINGS);
    m_sorted = (m_style & LBS_SORT) != 0;
    m_notify = comboList || (m_style & LBS_NOTIFY);
    // Variable heights have no single row size to round to, and a combo box's list is left at the
    // height it is given.
    m_integral = !(m_style & LBS_NOINTEGRALHEIGHT) && !m_variable && !comboList;
    // Kept from creation because the live style is read separately, in UpdateScrollBar, to see
    // whether the bar is showing at the moment.
    m_hadVScroll = (m_style & WS_VSCROLL) != 0;
    m_font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// ---------------------------------------------------------------------------------------------
// Model

int ListBox::Compare(LPARAM newValue, int index)
{
    if (m_hasStrings)
    {
        const char* a = newValue ? reinterpret_cast<const char*>(newValue) : "";
        // CompareString answers 1, 2 or 3, so taking away CSTR_EQUAL (2) gives -1, 0 or 1.
        return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a, -1, At(index).text.c_str(), -1) - CSTR_EQUAL;
    }
    COMPAREITEMSTRUCT cis{};
    cis.CtlType = m_ctlType;
    cis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_ctlHwnd));
    cis.hwndItem = m_ctlHwnd;
    // The new item is not in the list yet, so it has no index to report.
    cis.itemID1 = static_cast<UINT>(-1);
    cis.itemData1 = static_cast<ULONG_PTR>(newValue);
    cis.itemID2 = static_cast<UINT>(index);
    cis.itemData2 = At(index).data;
    cis.dwLocaleId = LOCALE_USER_DEFAULT;
    // With nobody to ask, the new item counts as greater than each one it is compared with, and a
    // sorted insert appends it.
    if (!m_ownerDrawTo)
        return 1;
    const auto r =
        static_cast<int>(SendMessage(m_ownerDrawTo, WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int ListBox::MeasureItem(int index, ULONG_PTR itemData)
{
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = m_ctlType;
    mis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_ctlHwnd));
    mis.itemID = static_cast<UINT>(index);
    // Filled in beforehand, so an owner that does not answer leaves the current height in place.
    mis.itemHeight = static_cast<UINT>(m_itemHeight);
    mis.itemData = itemData;
    RECT rc = Client();
    mis.itemWidth = static_cast<UINT>(rc.right - rc.left);
    if (m_ownerDrawTo)
        SendMessage(m_ownerDrawTo, WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // A height of at least 1 keeps the row arithmetic from dividing by zero and makes each row
    // take up space.
    return std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
}

LRESULT ListBox::Insert(int index, LPARAM value, bool sorted)
{
    if (index < -1 || index > Count())
        return LB_ERR;
    if (index == -1)
        index = Count();
    // The binary search relies on the items already being in order. Adding "B" to a, b, b, c
    // compares equal at index 2, then less at 3, and lands at 3. LB_INSERTSTRING passes false and
    // keeps the index it was given.
    if (sorted && m_sorted)
    {
        // After the items that compare equal, so equal texts keep the order they came in.
        int lo = 0, hi = Count();
        while (lo < hi)
        {
            const int mid = (lo + hi) / 2;
            if (Compare(value, mid) < 0)
                hi = mid;
            else
                lo = mid + 1;
        }
        index = lo;
    }
    auto item = std::make_unique<Item>();
    if (m_hasStrings)
        item->text = value ? reinterpret_cast<const char*>(value) : "";
    else
        item->data = static_cast<ULONG_PTR>(value);
    if (m_variable)
        item->height = MeasureItem(index, m_hasStrings ? 0 : static_cast<ULONG_PTR>(value));
    m_items.insert(m_items.begin() + index, std::move(item));
    // The indices follow their items: with item 3 selected, an insert at 3 makes the selection 4.
    // m_top is left alone, so an insert above the view pushes the visible rows down.
    if (m_cur >= index)
        ++m_cur;
    if (m_caret >= 0 && m_caret >= index)
        ++m_caret;
    if (m_anchor >= 0 && m_anchor >= index)
        ++m_anchor;
    UpdateScrollBar();
    Redraw();
    return index;
}

// Must run while the item is still in the list, since it reads the value from there.
void ListBox::SendDeleteItem(int index)
{
    const Item& item = At(index);
    if (!item.data || !m_ownerDrawTo)
        return;
    DELETEITEMSTRUCT dis{};
    dis.CtlType = m_ctlType;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_ctlHwnd));
    dis.itemID = static_cast<UINT>(index);
    dis.hwndItem = m_ctlHwnd;
    dis.itemData = item.data;
    SendMessage(m_ownerDrawTo, WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

LRESULT ListBox::Delete(int index)
{
    if (!Valid(index))
        return LB_ERR;
    SendDeleteItem(index);
    // The owner may have destroyed the window or removed items while handling the message, so both
    // are checked again before erasing.
    if (!Alive() || !Valid(index))
        return LB_ERR;
    m_items.erase(m_items.begin() + index);
    // Deleting the selected item leaves nothing selected; deleting one above it moves the index
    // down, for example from 4 to 3.
    if (m_cur == index)
        m_cur = -1;
    else if (m_cur > index)
        --m_cur;
    if (m_caret > index)
        --m_caret;
    if (m_anchor > index)
        --m_anchor;
    // A caret on the deleted item stays at the same index and so passes to the item that followed.
    // If it was the last, it moves to the new last item, or to -1 once the list is empty.
    m_caret = std::min(m_caret, Count() - 1);
    m_anchor = std::min(m_anchor, Count() - 1);
    m_top = std::clamp(m_top, 0, MaxTop());
    UpdateScrollBar();
    Redraw();
    return Count();
}

void ListBox::Reset()
{
    // Count and Alive are tested on each round because the owner's handler can change either.
    for (int i = 0; i < Count() && Alive(); ++i)
        SendDeleteItem(i);
    m_items.clear();
    m_cur = -1;
    m_caret = m_anchor = -1;
    m_top = 0;
    // The members are reset first, so only the calls that need a window are skipped when it has
    // gone.
    if (!Alive())
        return;
    UpdateScrollBar();
    Redraw();
}

LRESULT ListBox::GetText(int index, char* buffer) const
{
    if (!Valid(index) || !buffer)
        return LB_ERR;
    if (!m_hasStrings)
    {
        // A box without strings copies the item's value into the buffer as raw bytes and returns
        // their count, not a text length.
        std::memcpy(buffer, &At(index).data, sizeof(ULONG_PTR));
        return sizeof(ULONG_PTR);
    }
    const std::string& s = At(index).text;
    // Copies the terminator too, so the caller's buffer needs room for one byte more than the
    // length returned.
    std::memcpy(buffer, s.c_str(), s.size() + 1);
    return static_cast<LRESULT>(s.size());
}

bool ListBox::Matches(int i, LPCSTR text, size_t len, bool exact) const
{
    const std::string& s = At(i).text;
    // A prefix match compares only the first len bytes of the item; an exact one requires equal
    // lengths before comparing.
    if (exact ? s.size() != len : s.size() < len)
        return false;
    return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, s.c_str(), static_cast<int>(len), text,
                          static_cast<int>(len)) == CSTR_EQUAL;
}

// Searches from the item after `start` to the end and on from the first item, ending at `start`
// itself; -1 searches the whole list from the first item. Without strings, matches item data.
int ListBox::Find(int start, LPCSTR text, bool exact) const
{
    const int n = Count();
    if (n == 0 || start < -1 || start >= n)
        return LB_ERR;
    if (m_hasStrings && !text)
        return LB_ERR;
    const size_t len = m_hasStrings ? std::strlen(text) : 0;
    for (int k = 1; k <= n; ++k)
    {
        // With 5 items and start 3 the order is 4, 0, 1, 2, 3; with start -1 it is 0 to 4.
        const int i = (start + k) % n;
        if (m_hasStrings ? Matches(i, text, len, exact)
                         : At(i).data == static_cast<ULONG_PTR>(reinterpret_cast<uintptr_t>(text)))
            return i;
    }
    return LB_ERR;
}

LRESULT ListBox::SetCurSel(int index)
{
    if (m_mode != SelMode::Single || index < -1 || index >= Count())
        return LB_ERR;
    if (m_cur != index)
    {
        // InvalidateItem ignores an index of -1, so neither "nothing was selected" nor "select
        // nothing" needs a special case.
        InvalidateItem(m_cur);
        m_cur = index;
        InvalidateItem(m_cur);
    }
    if (index >= 0)
    {
        SetCaret(index);
        EnsureVisible(index);
    }
    // Clearing the selection with -1 works but still returns LB_ERR, as the message specifies.
    return index >= 0 ? index : LB_ERR;
}

LRESULT ListBox::SetSel(bool select, int index)
{
    if (!MultiSel() || index < -1 || index >= Count())
        return LB_ERR;
    // An index of -1 applies to all items and leaves the caret where it is; a single index takes
    // the caret along.
    if (index == -1)
    {
        SelectRange(0, Count() - 1, select);
        return LB_OKAY;
    }
    if (At(index).selected != select)
    {
        At(index).selected = select;
        InvalidateItem(index);
    }
    SetCaret(index);
    return LB_OKAY;
}

LRESULT ListBox::SelectString(int start, LPCSTR text)
{
    const int i = Find(start, text, false);
    if (i < 0 || m_mode == SelMode::None)
        return LB_ERR;
    if (MultiSel())
    {
        SetSel(true, i);
        EnsureVisible(i);
    }
    else
    {
        SetCurSel(i);
    }
    return i;
}

LRESULT ListBox::SetItemHeight(int index, int height)
{
    if (height <= 0 || height > 255)
        return LB_ERR;
    if (m_variable)
    {
        // The index matters only here. With a common height it is ignored and all rows change
        // together.
        if (!Valid(index))
            return LB_ERR;
        At(index).height = height;
    }
    else
    {
        m_itemHeight = height;
        FixIntegralHeight();
    }
    // A new height changes how many rows fit and therefore the largest valid top index, so the
    // clamp has to come after it and before the scroll bar is updated.
    m_top = std::clamp(m_top, 0, MaxTop());
    UpdateScrollBar();
    Redraw();
    return LB_OKAY;
}

// ---------------------------------------------------------------------------------------------
// Selection by the user

ListBox::Snapshot ListBox::Snap() const
{
    Snapshot s{m_cur, {}};
    if (MultiSel())
    {
        s.sel.reserve(m_items.size());
        for (const auto& item : m_items)
            s.sel.push_back(item->selected);
    }
    return s;
}

void ListBox::SelectRange(int from, int to, bool select)
{
    if (from > to)
        std::swap(from, to);
    // The bounds take care of ranges that reach outside the list. On an empty list SetSel passes 0
    // and -1, which swap to -1 and 0, and the loop ends at once.
    for (int i = std::max(0, from); i <= to && i < Count(); ++i)
        if (At(i).selected != select)
        {
            At(i).selected = select;
            InvalidateItem(i);
        }
}

// Passing -1 matches no item and so clears the whole selection. Only items that really change are
// repainted.
void ListBox::SelectOnly(int index)
{
    for (int i = 0; i < Count(); ++i)
        if (At(i).selected != (i == index))
        {
            At(i).selected = i == index;
            InvalidateItem(i);
        }
}

void ListBox::SetCaret(int index)
{
    if (!Valid(index) || index == m_caret)
        return;
    // Uses Caret() and not m_caret, because an unset caret has its focus rectangle drawn on the
    // first item.
    InvalidateItem(Caret());
    m_caret = index;
    InvalidateItem(m_caret);
}

void ListBox::NotifySelChangeIfChanged(const Snapshot& before)
{
    if (m_notify && !(Snap() == before))
        Notify(LBN_SELCHANGE);
}

// The caret moved by a key to `index`: each selection mode follows it its own way.
void ListBox::MoveCaretByKey(int index)
{
    if (Count() == 0)
        return;
    index = std::clamp(index, 0, Count() - 1);
    // Taken before any change, as the notification at the end depends on the difference.
    const Snapshot before = Snap();
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    switch (m_mode)
    {
    case SelMode::Single:
        SetCurSel(index);
        break;
    case SelMode::Extended:
        // Shift selects from the anchor to the new index and leaves the anchor in place: from
        // anchor 2, moving to 5 and back to 3 leaves 2 to 3 selected. Ctrl with Shift adds the
        // range to what is selected, and Ctrl alone moves only the caret.
        if (shift)
        {
            if (!ctrl)
                SelectOnly(-1);
            SelectRange(std::max(m_anchor, 0), index, true);
        }
        else if (!ctrl)
        {
            SelectOnly(index);
            m_anchor = index;
        }
        SetCaret(index);
        break;
    case SelMode::Multiple:
    // In multiple selection the arrows move just the focus rectangle; Space does the toggling.
    case SelMode::None:
        SetCaret(index);
        break;
    }
    EnsureVisible(index);
    NotifySelChangeIfChanged(before);
}

// ---------------------------------------------------------------------------------------------
// Geometry and scrolling

RECT ListBox::Client() const
{
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    return rc;
}

int ListBox::ClientHeight() const
{
    const RECT rc = Client();
    return rc.bottom - rc.top;
}

RECT ListBox::ItemRect(int index) const
{
    RECT rc = Client();
    int y = 0;
    if (m_variable)
    {
        // Heights are added up from the top item, upwards with a negative sign. With a common
        // height of 16 and top 3, item 5 starts at 32 and item 2 at -16.
        for (int i = m_top; i < index; ++i)
            y += ItemHeight(i);
        for (int i = index; i < m_top; ++i)
            y -= ItemHeight(i);
    }
    else
    {
        y = (index - m_top) * m_itemHeight;
    }
    rc.top = y;
    rc.bottom = y + ItemHeight(index);
    return rc;
}

// Counts only rows that fit completely, and with variable heights the result depends on m_top. It
// can be 0, which is why PageRows raises it to 1.
int ListBox::FullRows() const
{
    const int h = ClientHeight();
    if (!m_variable)
        return m_itemHeight > 0 ? h / m_itemHeight : 0;
    int rows = 0, y = 0;
    for (int i = m_top; i < Count() && y + ItemHeight(i) <= h; ++i, ++rows)
        y += ItemHeight(i);
    return rows;
}

int ListBox::MaxTop() const
{
    const int n = Count();
    if (!m_variable)
        return std::max(0, n - PageRows());
    // Walks up from the last item while the rows still fit. If the last item alone is taller than
    // the box, the result is still that item, so it can be scrolled to.
    const int h = ClientHeight();
    int top = n, y = 0;
    while (top > 0 && y + ItemHeight(top - 1) <= h)
    {
        y += ItemHeight(top - 1);
        --top;
    }
    return std::min(top, std::max(0, n - 1));
}

int ListBox::LastFullyVisible() const
{
    return std::min(Count() - 1, m_top + PageRows() - 1);
}

int ListBox::ItemAt(int y) const
{
    if (y < 0)
        return -1;
    for (int i = m_top, top = 0; i < Count(); ++i)
    {
        const int bottom = top + ItemHeight(i);
        if (y < bottom)
            return i;
        top = bottom;
        // Rows that begin below the client area are not looked at, so a point there finds no item
        // even if the list goes on.
        if (top > ClientHeight())
            break;
    }
    return -1;
}

// Callers may pass any value, such as m_top - 1 at the top of the list, since the clamp is here.
void ListBox::SetTop(int top)
{
    top = std::clamp(top, 0, MaxTop());
    if (top == m_top)
        return;
    m_top = top;
    UpdateScrollBar();
    Redraw();
}

// Scrolls no further than needed: with 4 rows and top 0, item 6 sets the top to 3 and becomes the
// last visible row.
void ListBox::EnsureVisible(int index)
{
    if (!Valid(index))
        return;
    if (index < m_top)
    {
        SetTop(index);
        return;
    }
    if (!m_variable)
    {
        if (index >= m_top + PageRows())
            SetTop(index - PageRows() + 1);
        return;
    }
    int top = m_top;
    const int h = ClientHeight();
    auto bottomOf = [&](int t)
    {
        int y = 0;
        for (int i = t; i <= index; ++i)
            y += ItemHeight(i);
        return y;
    };
    // Drops rows off the top until the item's lower edge fits. An item taller than the box ends up
    // as the top row.
    while (top < index && bottomOf(top) > h)
        ++top;
    SetTop(top);
}

// The vertical scroll bar: its range is the items, its page the rows that fit, its position the
// top index. It shows while the items overflow (always, disabled when they do not, with
// LBS_DISABLENOSCROLL). A box made without WS_VSCROLL never shows one.
void ListBox::UpdateScrollBar()
{
    if (!m_hadVScroll || m_updatingScroll || !Alive())
        return;
    m_updatingScroll = true;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | ((m_style & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0);
    si.nMin = 0;
    si.nMax = Count() - 1;
    // With this page size the bar's last position equals MaxTop for equal row heights: 10 items
    // and 4 rows give 9 - 4 + 1 = 6.
    si.nPage = static_cast<UINT>(PageRows());
    si.nPos = m_top;
    // The bar is repainted with the rest at the next WM_PAINT, not once per item added.
    SetScrollInfo(m_hwnd, SB_VERT, &si, FALSE);
    // The call above does not paint, so the frame is invalidated here, and only while the bar is
    // showing.
    if (GetWindowLong(m_hwnd, GWL_STYLE) & WS_VSCROLL)
        RedrawWindow(m_hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
    m_updatingScroll = false;
}

// Without LBS_NOINTEGRALHEIGHT the box keeps its client area a whole number of items tall.
void ListBox::FixIntegralHeight()
{
    if (!m_integral || m_fixingHeight || m_itemHeight <= 0)
        return;
    const int h = ClientHeight();
    // A client height of 100 with rows of 16 gives 96, and the window shrinks by the same 4
    // pixels, borders unchanged. A box lower than one row is left as it is.
    const int fitted = std::max(1, h / m_itemHeight) * m_itemHeight;
    if (h == fitted || h < m_itemHeight)
        return;
    RECT wr{};
    GetWindowRect(m_hwnd, &wr);
    m_fixingHeight = true;
    SetWindowPos(m_hwnd, nullptr, 0, 0, wr.right - wr.left, wr.bottom - wr.top - (h - fitted),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_fixingHeight = false;
}

void ListBox::InvalidateItem(int index)
{
    if (!Valid(index))
        return;
    // The rectangle depends on the present m_top and heights, so after changing those the whole
    // box must be redrawn instead.
    RECT rc = ItemRect(index);
    InvalidateRect(m_hwnd, &rc, TRUE);
}

void ListBox::Redraw()
{
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// ---------------------------------------------------------------------------------------------
// Input

void ListBox::OnKeyDown(UINT vk)
{
    const int n = Count();
    if (n == 0)
        return;
    // With nothing selected yet, the first arrow selects the item under the focus rectangle.
    const bool fresh = m_mode == SelMode::Single && m_cur < 0;
    switch (vk)
    {
    case VK_UP:
    case VK_LEFT:
        // May pass -1 from the first item; MoveCaretByKey clamps it.
        MoveCaretByKey(fresh ? Caret() : Caret() - 1);
        break;
    case VK_DOWN:
    case VK_RIGHT:
        MoveCaretByKey(fresh ? Caret() : Caret() + 1);
        break;
    case VK_PRIOR:
        // Moves one row less than a page so that a row stays in view: with 5 rows the caret moves
        // by 4. It moves at least 1, or a tiny box would be stuck.
        MoveCaretByKey(Caret() - std::max(1, PageRows() - 1));
        break;
    case VK_NEXT:
        MoveCaretByKey(Caret() + std::max(1, PageRows() - 1));
        break;
    case VK_HOME:
        MoveCaretByKey(0);
        break;
    case VK_END:
        MoveCaretByKey(n - 1);
        break;
    case VK_SPACE:
        if (MultiSel())
        {
            const int caret = Caret();
            const Snapshot before = Snap();
            // Space toggles the item in multiple selection, or with Ctrl held in extended
            // selection. Otherwise it selects that item alone.
            if (m_mode == SelMode::Multiple || GetKeyState(VK_CONTROL) < 0)
            {
                At(caret).selected = !At(caret).selected;
                InvalidateItem(caret);
            }
            else
            {
                SelectOnly(caret);
            }
            SetCaret(caret);
            // Later Shift ranges start from here.
            m_anchor = caret;
            NotifySelChangeIfChanged(before);
        }
        break;
    default:
        break;
    }
}

// Type-ahead: characters typed in quick succession form a prefix; one character searches from the
// item after the caret, a longer prefix from the caret itself, so the current item stays while it
// still matches.
void ListBox::OnChar(char c)
{
    // The cast to unsigned lets characters from 0x80 up through; as signed values they would be
    // taken for control characters.
    if (!m_hasStrings || Count() == 0 || static_cast<unsigned char>(c) < 0x20)
        return;
    if (c == ' ' && MultiSel())
        return; // Space is a selection key there
    const DWORD now = GetTickCount();
    // The unsigned subtraction stays correct when the tick count wraps around.
    if (m_typed.empty() || now - m_lastTyped > kTypeAheadMs)
        m_typed.clear();
    m_lastTyped = now;
    m_typed += c;
    // Find begins one item after its start. With the caret at 4, a first 'b' searches from 5, and
    // a following 'e' passes 3 so that "be" is tried on item 4 first.
    const int from = m_typed.size() == 1 ? m_caret : m_caret - 1;
    int i = Find(std::clamp(from, -1, Count() - 1), m_typed.c_str(), false);
    if (i < 0 && m_typed.size() > 1)
    {
        // The new character broke the prefix: start again from it alone.
        m_typed.assign(1, c);
        i = Find(m_caret, m_typed.c_str(), false);
    }
    if (i >= 0)
        MoveCaretByKey(i);
}

void ListBox::OnButtonDown(POINT pt, WPARAM keys, bool dblclk)
{
    if (m_comboList)
    {
        // A combo box's list hands the focus to the combo box, unless the combo box or one of its
        // children already has it.
        if (HWND focus = GetFocus(); m_parent && focus != m_parent && !IsChild(m_parent, focus))
            SetFocus(m_parent);
    }
    else if (GetFocus() != m_hwnd)
    {
        SetFocus(m_hwnd);
    }
    // Moving the focus sends notifications, and their handlers may have destroyed the window.
    if (!Alive())
        return;
    const int index = ItemAt(pt.y);
    // Must come before the selection changes below, which EndTracking reports only when the button
    // goes up.
    m_atButtonDown = Snap();
    if (index >= 0)
    {
        switch (m_mode)
        {
        case SelMode::Single:
            SetCurSel(index);
            break;
        case SelMode::Multiple:
            At(index).selected = !At(index).selected;
            InvalidateItem(index);
            SetCaret(index);
            break;
        case SelMode::Extended:
            if (keys & MK_SHIFT)
            {
                if (!(keys & MK_CONTROL))
                    SelectOnly(-1);
                SelectRange(std::max(m_anchor, 0), index, true);
                m_trackSelect = true;
            }
            else if (keys & MK_CONTROL)
            {
                At(index).selected = !At(index).selected;
                // A Ctrl click that turned the item off makes the drag that follows turn items off
                // too.
                m_trackSelect = At(index).selected;
                InvalidateItem(index);
                m_anchor = index;
            }
            else
            {
                SelectOnly(index);
                m_anchor = index;
                m_trackSelect = true;
            }
            SetCaret(index);
            break;
        case SelMode::None:
            SetCaret(index);
            break;
        }
    }
    // Tracking starts even when the press hits no item, so dragging onto one still works. The
    // capture keeps mouse moves coming from outside the box.
    m_tracking = true;
    SetCapture(m_hwnd);
    // Sent on the second press, ahead of any selection change, which waits for the release.
    if (dblclk && index >= 0 && m_notify)
        Notify(LBN_DBLCLK);
}

// The mouse dragged over `index` with the button down.
void ListBox::TrackTo(int index)
{
    if (!Valid(index))
        return;
    switch (m_mode)
    {
    case SelMode::Single:
        SetCurSel(index);
        break;
    case SelMode::Extended:
        // The range from the anchor follows the mouse; items it leaves go back to unselected.
        for (int i = 0; i < Count(); ++i)
        {
            const bool inRange = (i >= std::min(m_anchor, index) && i <= std::max(m_anchor, index));
            // The size test covers items added since the button went down, which have no earlier
            // state.
            const bool was = m_atButtonDown.sel.size() > static_cast<size_t>(i) && m_atButtonDown.sel[i];
            // With anchor 2, dragging to 5 and back to 3 puts items 4 and 5 outside the range
            // again: they become unselected, or with Ctrl held return to their state before the
            // press.
            const bool want = inRange ? m_trackSelect : ((GetKeyState(VK_CONTROL) < 0) ? was : false);
            if (At(i).selected != want)
            {
                At(i).selected = want;
                InvalidateItem(i);
            }
        }
        SetCaret(index);
        break;
    case SelMode::Multiple:
    // Items were toggled at the press, and dragging over others leaves them alone.
    case SelMode::None:
        break;
    }
}

void ListBox::OnMouseMove(POINT pt)
{
    if (!m_tracking)
        return;
    const int h = ClientHeight();
    if (pt.y < 0 || pt.y >= h)
    {
        // Outside the box the timer takes over the scrolling, since a mouse held still sends no
        // moves. Setting it again under the same id replaces it.
        SetTimer(m_hwnd, kAutoScrollTimer, kAutoScrollMs, nullptr);
        return;
    }
    KillTimer(m_hwnd, kAutoScrollTimer);
    const int index = ItemAt(pt.y);
    // The empty space below the last item counts as the last item. With no items this passes -1,
    // which TrackTo ignores.
    TrackTo(index >= 0 ? index : Count() - 1);
}

void ListBox::EndTracking(bool notify)
{
    if (!m_tracking)
        return;
    // Cleared before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED, which comes
    // back here and must find nothing to do, or the change would be reported twice.
    m_tracking = false;
    KillTimer(m_hwnd, kAutoScrollTimer);
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    if (notify && Alive() && m_mode != SelMode::None)
        NotifySelChangeIfChanged(m_atButtonDown);
}

void ListBox::OnVScroll(int code, int pos)
{
    switch (code)
    {
    case SB_LINEUP:
        SetTop(m_top - 1);
        break;
    case SB_LINEDOWN:
        SetTop(m_top + 1);
        break;
    case SB_PAGEUP:
        SetTop(m_top - PageRows());
        break;
    case SB_PAGEDOWN:
        SetTop(m_top + PageRows());
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Handling SB_THUMBTRACK as well makes the list follow the thumb while it is dragged.
        SetTop(pos);
        break;
    case SB_TOP:
        SetTop(0);
        break;
    case SB_BOTTOM:
        SetTop(MaxTop());
        break;
    default:
        break;
    }
}

void ListBox::OnWheel(int delta)
{
    UINT lines = 3;
    SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    // Fine-grained wheels send parts of a notch: three deltas of 40 add up to 120, one notch. What
    // is left over is kept for the next message, and turning forward scrolls towards the top.
    m_wheel += delta;
    const int notches = m_wheel / WHEEL_DELTA;
    if (notches == 0)
        return;
    m_wheel -= notches * WHEEL_DELTA;
    const int step = std::min(static_cast<int>(lines), PageRows());
    SetTop(m_top - notches * step);
}

// ---------------------------------------------------------------------------------------------
// Output

void ListBox::Notify(int code)
{
    // Identifies the sender by the list's own id and handle, also for a combo box's list, unlike
    // the owner-draw messages, which carry m_ctlHwnd.
    if (m_parent && Alive())
        SendMessage(m_parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(m_hwnd), code), reinterpret_cast<LPARAM>(m_hwnd));
}

void ListBox::DrawItem(HDC hdc, int index, const RECT& rc, bool enabled)
{
    const Item& item = At(index);
    const bool selected = m_mode == SelMode::Single ? index == m_cur : item.selected;
    const bool focus = m_focused && index == Caret();
    // The owner draws everything, the selection and focus marks included, so nothing is added here
    // afterwards.
    if (m_ownerDraw)
    {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = m_ctlType;
        dis.CtlID = static_cast<UINT>(GetDlgCtrlID(m_ctlHwnd));
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        dis.hwndItem = m_ctlHwnd;
        dis.hDC = hdc;
        dis.rcItem = rc;
        dis.itemData = item.data;
        if (m_ownerDrawTo)
            SendMessage(m_ownerDrawTo, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    // The parent may have chosen these colours in WM_CTLCOLORLISTBOX. They are put back so the
    // next item starts from them.
    const COLORREF oldText = GetTextColor(hdc), oldBk = GetBkColor(hdc);
    if (selected)
    {
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    }
    else if (!enabled)
    {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    // The opaque flag fills the whole rectangle with the background colour, so the highlight spans
    // the full width even for an empty text.
    ExtTextOutA(hdc, rc.left + kTextIndent, rc.top, ETO_OPAQUE | ETO_CLIPPED, &rc, item.text.c_str(),
                static_cast<UINT>(item.text.size()), nullptr);
    SetTextColor(hdc, oldText);
    SetBkColor(hdc, oldBk);
    // Drawn last, as the opaque text fill would cover it.
    if (focus)
        DrawFocusRect(hdc, &rc);
}

void ListBox::Paint(HDC hdc, const RECT* clip)
{
    const RECT client = Client();
    const bool enabled = IsWindowEnabled(m_hwnd);
    // The font set here and the colours the parent sets stay within this save and the restore at
    // the end, so the caller's DC comes back unchanged.
    const int saved = SaveDC(hdc);
    SelectObject(hdc, m_font);
    HWND colorTo = m_parent ? m_parent : m_hwnd;
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(colorTo, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(m_hwnd)));
    if (!brush)
        brush = GetSysColorBrush(COLOR_WINDOW);
    RECT area = client;
    // Without a clip rectangle, as for WM_PRINTCLIENT, the whole client area is painted.
    if (clip)
        IntersectRect(&area, &client, clip);
    FillRect(hdc, &area, brush);
    const int h = client.bottom - client.top;
    for (int i = m_top; i < Count(); ++i)
    {
        const RECT rc = ItemRect(i);
        if (rc.top >= h)
            break;
        RECT overlap;
        if (!IntersectRect(&overlap, &rc, &area))
            continue;
        DrawItem(hdc, i, rc, enabled);
    }
    // An empty box with the focus still shows where the caret is.
    if (Count() == 0 && m_focused && !m_ownerDraw)
    {
        RECT rc{client.left, 0, client.right, m_itemHeight};
        DrawFocusRect(hdc, &rc);
    }
    RestoreDC(hdc, saved);
}

// ---------------------------------------------------------------------------------------------
// Messages

LRESULT ListBox::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Read as signed so that -1 keeps its meaning of "no item" or "all items" in the messages that
    // accept it.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (msg)
    {
    case WM_CREATE:
    {
        m_itemHeight = FontHeight(m_hwnd, m_font);
        // A fixed-height owner-drawn box asks its owner once, with the font height as the default.
        // The row height must be known before the box is fitted to it.
        if (m_ownerDraw && !m_variable)
            m_itemHeight = MeasureItem(0, 0);
        FixIntegralHeight();
        UpdateScrollBar();
        return 0;
    }
    case WM_DESTROY:
        // Passes false so that a drag cut short by destruction sends no selection change.
        EndTracking(false);
        for (int i = 0; i < Count(); ++i)
            SendDeleteItem(i);
        m_items.clear();
        return 0;

    case LB_ADDSTRING:
        return Insert(-1, lParam, true);
    case LB_INSERTSTRING:
        return Insert(index, lParam, false);
    case LB_DELETESTRING:
        return Delete(index);
    case LB_RESETCONTENT:
        Reset();
        return LB_OKAY;
    case LB_GETCOUNT:
        return Count();
    case LB_GETTEXT:
        return GetText(index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN:
        if (!Valid(index))
            return LB_ERR;
        return m_hasStrings ? static_cast<LRESULT>(At(index).text.size()) : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_GETCURSEL:
        // In the multiple-selection modes the caret's index is returned instead, or LB_ERR for an
        // empty list.
        return m_mode == SelMode::Single ? m_cur : (Count() ? Caret() : LB_ERR);
    case LB_SETCURSEL:
        return SetCurSel(index);
    case LB_GETSEL:
        if (!Valid(index))
            return LB_ERR;
        return m_mode == SelMode::Single ? (index == m_cur) : At(index).selected;
    case LB_SETSEL:
        // This message carries the index in lParam and the new state in wParam.
        return SetSel(wParam != 0, static_cast<int>(lParam));
    case LB_GETSELCOUNT:
        if (!MultiSel())
            return LB_ERR;
        return std::count_if(m_items.begin(), m_items.end(), [](const auto& item) { return item->selected; });
    case LB_GETSELITEMS:
    {
        if (!MultiSel())
            return LB_ERR;
        auto* out = reinterpret_cast<int*>(lParam);
        int n = 0;
        // For this message wParam is the number of entries the buffer can hold, and copying stops
        // there.
        for (int i = 0; i < Count() && n < index && out; ++i)
            if (At(i).selected)
                out[n++] = i;
        return n;
    }
    case LB_FINDSTRING:
        return Find(index, reinterpret_cast<LPCSTR>(lParam), false);
    case LB_FINDSTRINGEXACT:
        return Find(index, reinterpret_cast<LPCSTR>(lParam), true);
    case LB_SELECTSTRING:
        return SelectString(index, reinterpret_cast<LPCSTR>(lParam));
    case LB_GETITEMDATA:
        return Valid(index) ? static_cast<LRESULT>(At(index).data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(index))
            return LB_ERR;
        At(index).data = static_cast<ULONG_PTR>(lParam);
        return TRUE;
    case LB_GETTOPINDEX:
        return m_top;
    case LB_SETTOPINDEX:
        if (index < 0 || (index >= Count() && Count() > 0))
            return LB_ERR;
        SetTop(index);
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        if (m_variable && !Valid(index))
            return LB_ERR;
        return ItemHeight(index);
    case LB_SETITEMHEIGHT:
        return SetItemHeight(index, LOWORD(lParam));
    case LB_GETITEMRECT:
    {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        // Index 0 of an empty list is accepted and gives the place where a first item would be.
        if (!rc || (!Valid(index) && !(index == 0 && Count() == 0)))
            return LB_ERR;
        *rc = ItemRect(index);
        return 1;
    }
    case LB_ITEMFROMPOINT:
    {
        // The nearest item, and whether the point is off every item (outside the client area or
        // below the last item).
        const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (Count() == 0)
            return MAKELONG(0xFFFF, 1);
        const RECT client = Client();
        int i = ItemAt(pt.y);
        const bool outside = !PtInRect(&client, pt) || i < 0;
        if (i < 0)
        {
            // Below the client area the nearest item is the one at its bottom edge, or the last
            // item if the list ends higher up.
            const int bottom = ItemAt(ClientHeight() - 1);
            i = pt.y < 0 ? m_top : (bottom >= 0 ? bottom : Count() - 1);
        }
        return MAKELONG(i, outside ? 1 : 0);
    }
    case LB_GETCARETINDEX:
        return Caret();
    case LB_SETCARETINDEX:
        if (!Valid(index))
            return LB_ERR;
        SetCaret(index);
        // A nonzero low word leaves the scroll position alone.
        if (!LOWORD(lParam))
            EnsureVisible(index);
        return LB_OKAY;

    case WM_SETFONT:
    {
        m_font = wParam ? reinterpret_cast<HFONT>(wParam) : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
        // Owner-drawn rows keep the height their owner gave them; the font changes only what is
        // selected for drawing.
        if (!m_ownerDraw)
        {
            m_itemHeight = FontHeight(m_hwnd, m_font);
            FixIntegralHeight();
            m_top = std::clamp(m_top, 0, MaxTop());
            UpdateScrollBar();
        }
        if (LOWORD(lParam))
            Redraw();
        return 0;
    }
    case WM_GETFONT:
        return m_font == GetStockObject(SYSTEM_FONT) ? 0 : reinterpret_cast<LRESULT>(m_font);
    case WM_SIZE:
        // The height is fitted first, because the top index and the scroll bar are worked out from
        // the final client size.
        FixIntegralHeight();
        m_top = std::clamp(m_top, 0, MaxTop());
        UpdateScrollBar();
        Redraw();
        return 0;
    case WM_SETREDRAW:
    {
        const LRESULT r = DefWindowProc(m_hwnd, msg, wParam, lParam);
        if (wParam)
        {
            UpdateScrollBar();
            Redraw();
        }
        return r;
    }
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_ERASEBKGND:
        return TRUE; // WM_PAINT fills with the parent's brush
    case WM_PAINT:
        PaintMessage(m_hwnd, wParam, [this](HDC hdc, const RECT* update) { Paint(hdc, update); });
        return 0;
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam), nullptr);
        return 0;

    case WM_SETFOCUS:
        m_focused = true;
        InvalidateItem(Caret());
        // An empty list has no item to invalidate, yet Paint shows a focus rectangle there, so the
        // whole box is redrawn.
        if (Count() == 0)
            Redraw();
        Notify(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        // Ends a drag first, so the parent hears of the selection change before the loss of focus.
        EndTracking(true);
        m_focused = false;
        InvalidateItem(Caret());
        if (Count() == 0)
            Redraw();
        Notify(LBN_KILLFOCUS);
        return 0;
    case WM_GETDLGCODE:
        // Asks a dialog to leave arrow keys and characters to the list instead of using them for
        // navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        return 0;
    case WM_MOUSEACTIVATE:
        if (m_comboList)
            return MA_NOACTIVATE;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        EndTracking(true);
        return 0;
    case WM_CAPTURECHANGED:
        // Taking the capture again oneself is no reason to stop; losing it to another window ends
        // the drag as a release would.
        if (reinterpret_cast<HWND>(lParam) != m_hwnd)
            EndTracking(true);
        return 0;
    case WM_TIMER:
        if (wParam == kAutoScrollTimer && m_tracking)
        {
            POINT pt;
            GetCursorPos(&pt);
            ScreenToClient(m_hwnd, &pt);
            if (pt.y < 0 && m_top > 0)
            {
                // Each tick scrolls one row and extends the drag to the row that has just come
                // into view. Nothing happens once the end of the list is reached.
                SetTop(m_top - 1);
                TrackTo(m_top);
            }
            else if (pt.y >= ClientHeight() && LastFullyVisible() < Count() - 1)
            {
                SetTop(m_top + 1);
                TrackTo(LastFullyVisible());
            }
            return 0;
        }
        break;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    default:
        break;
    }
    return DefWindowProc(m_hwnd, msg, wParam, lParam);
}

// Supplies the factory for a new window's model; the flag passed to the constructor is all that
// sets it apart from ComboListProc.
LRESULT CALLBACK ListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DispatchToModel(hwnd, msg, wParam, lParam,
                           [](HWND h, const CREATESTRUCT& cs) -> std::shared_ptr<ControlBase>
                           { return std::make_shared<ListBox>(h, cs, false); });
}

LRESULT CALLBACK ComboListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return DispatchToModel(hwnd, msg, wParam, lParam,
                           [](HWND h, const CREATESTRUCT& cs) -> std::shared_ptr<ControlBase>
                           { return std::make_shared<ListBox>(h, cs, true); });
}

} // namespace

void RegisterListBoxClass()
{
    // Without CS_DBLCLKS a window gets no WM_LBUTTONDBLCLK, and LBN_DBLCLK would not be sent.
    RegisterControlClass("ListBox", ListBoxProc, CS_DBLCLKS);
    RegisterControlClass("ComboLBox", ComboListProc, CS_DBLCLKS);
}

} // namespace plat::controls
