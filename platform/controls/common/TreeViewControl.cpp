// Tree views (class "SysTreeView32").
//
// The model is a tree of items linked to parent, siblings and children; an item handle is a
// number that is never reused, so a stale handle finds nothing instead of another item. The
// "visible" items (every item whose ancestors are all expanded) form the display order, rebuilt
// on demand; the view scrolls by whole items vertically and by pixels horizontally.
//
// Row layout, from the left: one indent column per level (plus one for root items with
// TVS_LINESATROOT and lines or buttons) holding lines and the item's button, the state image, the
// image, then the label: the text with 3 pixels on either side. The row is the whole client width.
//
// Label tips: unless TVS_NOTOOLTIPS the control makes its own tooltip (TVM_SETTOOLTIPS may replace
// it) with one tool of the tree's, whose rectangle is the visible part of the label under the
// cursor when that label is cut off by the client area. The tree relays its mouse messages to the
// tooltip; the tooltip's notifications come to the tree: it gives the whole label as the text
// (TTN_GETDISPINFO) and lays the tip over the label (TTN_SHOW).
#include "platform/controls/common/ItemControlSupport.h"
#include "platform/controls/ControlsInternal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace plat::controls
{

namespace
{

constexpr int kChildrenAuto = -2; // cChildren not given: the real children count
constexpr int kLabelPadding = 3;  // text inset on either side of the label rectangle
constexpr int kDefaultIndent = 19;
constexpr int kMinimumIndent = 5;
constexpr int kButtonSize = 9;
constexpr UINT_PTR kEditTimer = 0x2A01;
constexpr UINT_PTR kLabelTipTool = 1;
constexpr int kDispTextMax = 1024;

struct TreeItem
{
    HTREEITEM handle = nullptr;
    TreeItem* parent = nullptr;
    TreeItem* first = nullptr; // children
    TreeItem* last = nullptr;
    TreeItem* next = nullptr;
    TreeItem* prev = nullptr;
    std::string text;
    bool textCallback = false;
    int image = 0;
    int selectedImage = 0;
    int children = kChildrenAuto;
    int integral = 1;
    LPARAM lParam = 0;
    UINT state = 0;
    int textWidth = -1; // cached for the control's font; -1 unknown
    int visIndex = -1;  // position in the display order, valid for visGeneration
    unsigned visGeneration = 0;
    bool dying = false;    // being deleted: finds nothing
    bool notified = false; // TVN_DELETEITEM sent
};

class TreeView final : public ControlBase
{
public:
    explicit TreeView(HWND hwnd) : ControlBase(hwnd)
    {
        m_root.state = TVIS_EXPANDED;
        m_measure = CreateCompatibleDC(nullptr);
    }
    ~TreeView() override
    {
        if (m_measure)
            DeleteDC(m_measure);
        FreeFonts();
        if (m_ownStateImages)
            ImageList_Destroy(m_ownStateImages);
    }

public:
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // ---- model ----
    TreeItem* Find(HTREEITEM h) const
    {
        auto it = m_items.find(h);
        return it == m_items.end() || it->second->dying ? nullptr : it->second.get();
    }
    TreeItem* FindAny(HTREEITEM h) const
    {
        auto it = m_items.find(h);
        return it == m_items.end() ? nullptr : it->second.get();
    }
    // TVI_ROOT or null means the invisible root.
    TreeItem* ParentArg(HTREEITEM h) { return (!h || h == TVI_ROOT) ? &m_root : Find(h); }
    bool HasStyle(DWORD s) const { return (Style() & s) != 0; }
    static bool IsAncestor(const TreeItem* ancestor, const TreeItem* item)
    {
        for (const TreeItem* p = item; p; p = p->parent)
            if (p == ancestor)
                return true;
        return false;
    }
    int Level(const TreeItem* item) const
    {
        int level = 0;
        for (const TreeItem* p = item->parent; p && p != &m_root; p = p->parent)
            ++level;
        return level;
    }
    bool HasChildren(TreeItem* item);
    std::string Text(TreeItem* item);
    int Image(TreeItem* item, bool selected);

    HTREEITEM Insert(const TVINSERTSTRUCT* is);
    void Delete(TreeItem* item);
    void Unlink(TreeItem* item);
    bool Expand(TreeItem* item, UINT code, bool byUser, UINT selectAction);
    bool SelectCaret(TreeItem* item, UINT action, bool mayRefuse = true, bool singleExpand = true);
    void SetDropHighlight(TreeItem* item);
    BOOL GetItem(TVITEMEX* out, bool ex);
    BOOL SetItem(const TVITEMEX* in, bool ex);
    HTREEITEM NextItem(HTREEITEM h, UINT code);
    BOOL Sort(TreeItem* parent, bool recurse, PFNTVCOMPARE compare, LPARAM lParam);
    BOOL EnsureVisible(TreeItem* item);

    // ---- display order and geometry ----
    const std::vector<TreeItem*>& Visible();
    void Dirty()
    {
        m_visibleDirty = true;
        m_countKnown = false;
    }
    // How many items the display order holds, known without rebuilding it after an insertion.
    int VisibleCount()
    {
        if (!m_countKnown)
            Visible();
        return m_visibleCount;
    }
    static bool Shown(const TreeItem* item)
    {
        for (const TreeItem* p = item->parent; p && p->parent; p = p->parent)
            if (!(p->state & TVIS_EXPANDED))
                return false;
        return true;
    }
    int VisIndex(TreeItem* item)
    {
        Visible();
        return item->visGeneration == m_generation ? item->visIndex : -1;
    }
    int ItemHeight();
    int DefaultItemHeight();
    int Indent() const { return m_indent; }
    bool RootColumn() const
    {
        DWORD s = Style();
        return (s & TVS_LINESATROOT) && (s & (TVS_HASLINES | TVS_HASBUTTONS));
    }
    int PageRows() { return std::max(0, static_cast<int>(Client().bottom) / ItemHeight()); }
    struct RowLayout
    {
        RECT row;       // the whole line
        int indentLeft; // left of the item's own indent column (its button column), or -1
        RECT state;     // empty when no state image list
        RECT icon;      // empty when no image list
        RECT label;
    };
    RowLayout Layout(TreeItem* item, int visIndex);
    int TextWidth(TreeItem* item);
    int ContentWidth();
    int RightEdge(TreeItem* item);
    void WidenFor(TreeItem* item);
    // The layout measures again: fonts, indent, images, styles, texts or the visible set changed.
    void Remeasure()
    {
        m_defaultHeight = 0;
        m_widthKnown = false;
    }
    void SetTop(int top);
    void SetXOffset(int x);
    void ClampScroll();
    void UpdateScroll();
    TreeItem* HitTest(POINT pt, UINT* flags);

    // ---- painting ----
    void Paint(HDC hdc) override { Paint(hdc, nullptr); }
    void Paint(HDC hdc, const RECT* update);
    LRESULT CustomDraw(NMCUSTOMDRAW* cd, DWORD stage, HDC hdc, const RECT& rc)
    {
        cd->dwDrawStage = stage;
        cd->hdc = hdc;
        cd->rc = rc;
        return Notify(NM_CUSTOMDRAW, &cd->hdr);
    }
    void PaintItem(HDC hdc, TreeItem* item, int visIndex, bool notifyItems, bool focused);
    void DrawLines(HDC hdc, TreeItem* item, const RowLayout& l);
    void DrawButton(HDC hdc, TreeItem* item, const RowLayout& l);
    HFONT BoldFont();
    HFONT HotFont();
    void FreeFonts();
    void FontChanged();
    void CheckBoxStyleChanged();
    COLORREF BkColour() const { return ColourOr(m_bk, COLOR_WINDOW); }
    // Sets one of the colours and repaints; returns the one it replaced.
    COLORREF SetColour(COLORREF& colour, LPARAM value)
    {
        const COLORREF old = colour;
        colour = static_cast<COLORREF>(value);
        Invalidate();
        return old;
    }
    // The background and text colours report the default as -1.
    static LRESULT ReportedColour(COLORREF colour)
    {
        return static_cast<LRESULT>(static_cast<int>(colour == CLR_DEFAULT ? CLR_NONE : colour));
    }
    COLORREF TextColour() const { return ColourOr(m_text, COLOR_WINDOWTEXT); }

    // ---- input ----
    void OnButtonDown(bool left, POINT pt, WPARAM keys);
    void OnButtonDblClk(POINT pt);
    void OnKeyDown(UINT vk);
    void OnChar(char ch);
    void ToggleCheck(TreeItem* item);
    void MoveCaretTo(TreeItem* item) { SelectCaret(item, TVC_BYKEYBOARD); }
    TreeItem* CaretOrVisibleAncestor();
    void ScrollLines(int lines) { SetTop(m_top + lines); }

    // ---- label tips ----
    void CreateLabelTips();
    void AddLabelTipTool(HWND tip);
    void TrackLabelTip(POINT pt);
    LRESULT OnToolTipNotify(NMHDR* hdr);
    void Relay(UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (m_tooltips)
            RelayToToolTip(m_tooltips, m_hwnd, msg, wParam, lParam);
    }

    // ---- label editing ----
    HWND EditLabel(TreeItem* item);
    BOOL EndEdit(bool cancel);
    static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    void FillNotifyItem(TVITEM& out, TreeItem* item) const
    {
        out = TVITEM{};
        if (!item)
            return;
        out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        out.hItem = item->handle;
        out.state = item->state;
        out.stateMask = 0xFFFF;
        out.lParam = item->lParam;
    }
    void Invalidate() { InvalidateRect(m_hwnd, nullptr, TRUE); }

    std::unordered_map<HTREEITEM, std::unique_ptr<TreeItem>> m_items;
    uintptr_t m_nextId = 1;
    TreeItem m_root;
    TreeItem* m_caret = nullptr;
    TreeItem* m_drop = nullptr;
    TreeItem* m_hot = nullptr;
    std::vector<TreeItem*> m_visible;
    bool m_visibleDirty = true;
    int m_visibleCount = 0;
    bool m_countKnown = false;
    unsigned m_generation = 0;
    int m_top = 0;
    int m_xOffset = 0;
    int m_customHeight = 0; // 0: the default
    int m_indent = kDefaultIndent;
    COLORREF m_bk = CLR_NONE;
    COLORREF m_text = CLR_NONE;
    COLORREF m_line = CLR_DEFAULT;
    HIMAGELIST m_images = nullptr;
    HIMAGELIST m_stateImages = nullptr;
    HIMAGELIST m_ownStateImages = nullptr; // made for TVS_CHECKBOXES
    HWND m_tooltips = nullptr;
    bool m_ownTooltips = false;    // made by the control, destroyed with it
    HTREEITEM m_tipItem = nullptr; // the cut-off label the tip tool covers
    std::string m_tipText;         // the text handed to the tooltip
    HDC m_measure = nullptr;
    HFONT m_bold = nullptr;
    HFONT m_hotFont = nullptr;
    // label editing
    HWND m_edit = nullptr;
    HTREEITEM m_editItem = nullptr;
    WNDPROC m_editSuper = nullptr;
    bool m_ending = false;
    HTREEITEM m_editCandidate = nullptr; // second click on the caret's label starts editing
    // type-ahead
    std::string m_search;
    DWORD m_searchTime = 0;
    bool m_suppressChar = false;
    int m_wheelRest = 0;
    bool m_inScrollUpdate = false;
    int m_defaultHeight = 0; // cached; 0 unknown
    int m_contentWidth = 0;  // the widest row's right edge, valid while m_widthKnown
    bool m_widthKnown = false;
};

// ---------------------------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------------------------

bool TreeView::HasChildren(TreeItem* item)
{
    if (item->children == kChildrenAuto)
        return item->first != nullptr;
    if (item->children == I_CHILDRENCALLBACK)
    {
        NMTVDISPINFO di{};
        di.item.mask = TVIF_CHILDREN;
        di.item.hItem = item->handle;
        di.item.lParam = item->lParam;
        di.item.state = item->state;
        Notify(TVN_GETDISPINFO, &di.hdr);
        return di.item.cChildren != 0;
    }
    return item->children != 0;
}

std::string TreeView::Text(TreeItem* item)
{
    if (!item->textCallback)
        return item->text;
    std::vector<char> buffer(kDispTextMax, '\0');
    NMTVDISPINFO di{};
    di.item.mask = TVIF_TEXT;
    di.item.hItem = item->handle;
    di.item.state = item->state;
    di.item.lParam = item->lParam;
    di.item.pszText = buffer.data();
    di.item.cchTextMax = kDispTextMax;
    Notify(TVN_GETDISPINFO, &di.hdr);
    // The owner may point at its own text instead of filling the buffer.
    if (!di.item.pszText || di.item.pszText == LPSTR_TEXTCALLBACK)
        return {};
    if (di.item.pszText == buffer.data())
        return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
    return di.item.pszText;
}

int TreeView::Image(TreeItem* item, bool selected)
{
    int image = selected ? item->selectedImage : item->image;
    if (image != I_IMAGECALLBACK)
        return image;
    NMTVDISPINFO di{};
    di.item.mask = selected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
    di.item.hItem = item->handle;
    di.item.state = item->state;
    di.item.lParam = item->lParam;
    Notify(TVN_GETDISPINFO, &di.hdr);
    return selected ? di.item.iSelectedImage : di.item.iImage;
}

HTREEITEM TreeView::Insert(const TVINSERTSTRUCT* is)
{
    if (!is)
        return nullptr;
    TreeItem* parent = ParentArg(is->hParent);
    if (!parent)
        return nullptr;
    const TVITEMEX& in = is->itemex;
    auto owned = std::make_unique<TreeItem>();
    TreeItem* item = owned.get();
    item->handle = reinterpret_cast<HTREEITEM>(m_nextId++);
    if (in.mask & TVIF_TEXT)
    {
        if (in.pszText == LPSTR_TEXTCALLBACK)
            item->textCallback = true;
        else if (in.pszText)
            item->text = in.pszText;
    }
    if (in.mask & TVIF_IMAGE)
        item->image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE)
        item->selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM)
        item->lParam = in.lParam;
    if (in.mask & TVIF_CHILDREN)
        item->children = in.cChildren == I_CHILDRENCALLBACK ? I_CHILDRENCALLBACK : (in.cChildren ? 1 : 0);
    if (in.mask & TVIF_INTEGRAL)
        item->integral = std::max(1, in.iIntegral);
    if (in.mask & TVIF_STATE)
        item->state = in.state & in.stateMask & ~(TVIS_FOCUSED | TVIS_EXPANDEDONCE);
    if (HasStyle(TVS_CHECKBOXES) && !(item->state & TVIS_STATEIMAGEMASK))
        item->state |= INDEXTOSTATEIMAGEMASK(1);

    // Where it goes among its siblings.
    TreeItem* after = nullptr; // null: first
    HTREEITEM where = is->hInsertAfter;
    if (where == TVI_FIRST)
    {
        after = nullptr;
    }
    else if (where == TVI_SORT)
    {
        std::string text = item->textCallback ? std::string() : item->text;
        after = nullptr;
        if (item->textCallback)
        {
            after = parent->last;
        }
        else
        {
            for (TreeItem* c = parent->first; c; c = c->next)
            {
                if (CompareLabels(Text(c), text) > 0)
                    break;
                after = c;
            }
            // The owner's text callbacks may have deleted the parent.
            if (!Alive() || (parent != &m_root && !Find(parent->handle)))
                return nullptr;
        }
    }
    else
    {
        TreeItem* sibling = (where && where != TVI_LAST) ? Find(where) : nullptr;
        after = (sibling && sibling->parent == parent) ? sibling : parent->last;
    }

    item->parent = parent;
    item->prev = after;
    item->next = after ? after->next : parent->first;
    if (item->next)
        item->next->prev = item;
    else
        parent->last = item;
    if (after)
        after->next = item;
    else
        parent->first = item;
    HTREEITEM handle = item->handle;
    m_items.emplace(handle, std::move(owned));
    // The display order is rebuilt when next asked for; its length only grows by the new item.
    const bool countKnown = m_countKnown;
    Dirty();
    if (countKnown)
    {
        m_visibleCount += Shown(item) ? 1 : 0;
        m_countKnown = true;
    }
    WidenFor(item);
    UpdateScroll();
    Invalidate();
    return handle;
}

void TreeView::Unlink(TreeItem* item)
{
    TreeItem* parent = item->parent;
    if (!parent)
        return;
    if (item->prev)
        item->prev->next = item->next;
    else
        parent->first = item->next;
    if (item->next)
        item->next->prev = item->prev;
    else
        parent->last = item->prev;
    item->parent = item->prev = item->next = nullptr;
}

void TreeView::Delete(TreeItem* target)
{
    const bool all = target == &m_root;
    if (!all && target->dying)
        return;
    if (m_edit && m_editItem)
    {
        TreeItem* editing = Find(m_editItem);
        if (!editing || IsAncestor(target, editing))
            EndEdit(true);
        if (!Alive())
            return;
    }
    const HTREEITEM targetHandle = all ? nullptr : target->handle;
    auto stillThere = [&]() { return all || FindAny(targetHandle) != nullptr; };

    // The caret leaves the branch first, to a neighbour that stays.
    if (m_caret && IsAncestor(target, m_caret))
    {
        TreeItem* to = nullptr;
        if (!all)
        {
            to = target->next ? target->next : target->prev;
            if (!to && target->parent != &m_root)
                to = target->parent;
        }
        if (to)
            SelectCaret(to, TVC_UNKNOWN, false, false);
        else
        {
            m_caret->state &= ~(TVIS_SELECTED | TVIS_FOCUSED);
            m_caret = nullptr;
        }
        if (!Alive() || !stillThere())
            return;
        if (!all)
            target = FindAny(targetHandle);
        if (m_caret && IsAncestor(target, m_caret))
        {
            m_caret->state &= ~(TVIS_SELECTED | TVIS_FOCUSED);
            m_caret = nullptr;
        }
    }

    // Children before their parent; notifications go by handle, since the owner may delete or
    // insert other items meanwhile.
    std::vector<HTREEITEM> order;
    std::vector<std::pair<TreeItem*, bool>> stack{{target, false}};
    while (!stack.empty())
    {
        auto [node, expanded] = stack.back();
        stack.pop_back();
        if (expanded)
        {
            if (node != &m_root)
                order.push_back(node->handle);
            continue;
        }
        stack.push_back({node, true});
        for (TreeItem* c = node->last; c; c = c->prev)
            stack.push_back({c, false});
    }
    for (HTREEITEM h : order)
        if (TreeItem* node = FindAny(h))
            node->dying = true;
    for (HTREEITEM h : order)
    {
        TreeItem* node = FindAny(h);
        if (!node || node->notified)
            continue;
        node->notified = true;
        if (m_drop == node)
            m_drop = nullptr;
        if (m_hot == node)
            m_hot = nullptr;
        if (m_caret == node)
            m_caret = nullptr;
        NMTREEVIEW nm{};
        nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
        nm.itemOld.hItem = node->handle;
        nm.itemOld.lParam = node->lParam;
        Notify(TVN_DELETEITEM, &nm.hdr);
        if (!Alive())
            return;
    }
    if (all)
    {
        std::vector<HTREEITEM> rootItems;
        for (TreeItem* c = m_root.first; c; c = c->next)
            if (c->dying)
                rootItems.push_back(c->handle);
        for (HTREEITEM h : rootItems)
            if (TreeItem* node = FindAny(h))
                Unlink(node);
    }
    else if (TreeItem* node = FindAny(targetHandle))
    {
        Unlink(node);
    }
    // Nothing can be added under a dying item, so the branch goes whole.
    for (HTREEITEM h : order)
        m_items.erase(h);
    Dirty();
    m_widthKnown = false;
    ClampScroll();
    UpdateScroll();
    Invalidate();
}

bool TreeView::Expand(TreeItem* item, UINT code, bool byUser, UINT selectAction)
{
    if (!item || item == &m_root)
        return false;
    UINT op = code & TVE_TOGGLE;
    const UINT flags = code & (TVE_EXPANDPARTIAL | TVE_COLLAPSERESET);
    if (op == TVE_TOGGLE)
        op = (item->state & TVIS_EXPANDED) ? TVE_COLLAPSE : TVE_EXPAND;
    if (op != TVE_EXPAND && op != TVE_COLLAPSE)
        return false;
    const HTREEITEM h = item->handle;
    const bool partial = (code & TVE_EXPANDPARTIAL) != 0;

    if (op == TVE_EXPAND)
    {
        if ((item->state & TVIS_EXPANDED) && !(item->state & TVIS_EXPANDPARTIAL) && !partial)
            return true;
        if (!HasChildren(item) || !Alive())
            return false;
        item = Find(h);
        if (!item)
            return false;
        // Messages notify only until the item was expanded once; the user's toggles always do.
        const bool notify = byUser || !(item->state & TVIS_EXPANDEDONCE);
        if (notify)
        {
            NMTREEVIEW nm{};
            nm.action = TVE_EXPAND | flags;
            FillNotifyItem(nm.itemNew, item);
            if (Notify(TVN_ITEMEXPANDING, &nm.hdr) || !Alive())
                return false;
            item = Find(h);
            if (!item)
                return false;
        }
        item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
        if (partial)
            item->state |= TVIS_EXPANDPARTIAL;
        else
            item->state &= ~TVIS_EXPANDPARTIAL;
        Dirty();
        for (std::vector<TreeItem*> shown{item->first}; !shown.empty();)
        {
            TreeItem* c = shown.back();
            shown.pop_back();
            for (; c; c = c->next)
            {
                WidenFor(c);
                if ((c->state & TVIS_EXPANDED) && c->first)
                    shown.push_back(c->first);
            }
        }
        if (byUser)
        {
            // Show as many of the new children as fit, keeping the item itself in view.
            int index = VisIndex(item), rows = std::max(1, PageRows());
            if (index >= 0 && item->last)
            {
                int lastIndex = index;
                for (TreeItem* c = item->last; c; c = c->last)
                {
                    lastIndex = VisIndex(c);
                    if (!(c->state & TVIS_EXPANDED))
                        break;
                }
                if (lastIndex >= m_top + rows)
                    m_top = std::min(index, lastIndex - rows + 1);
            }
        }
        ClampScroll();
        UpdateScroll();
        Invalidate();
        if (notify)
        {
            NMTREEVIEW nm{};
            nm.action = TVE_EXPAND | flags;
            FillNotifyItem(nm.itemNew, item);
            Notify(TVN_ITEMEXPANDED, &nm.hdr);
        }
        return true;
    }

    // Collapse.
    const bool reset = (code & TVE_COLLAPSERESET) != 0;
    if (!(item->state & TVIS_EXPANDED) && !reset)
        return false;
    const bool notify = (item->state & TVIS_EXPANDED) && (byUser || !(item->state & TVIS_EXPANDEDONCE));
    if (notify)
    {
        NMTREEVIEW nm{};
        nm.action = TVE_COLLAPSE | flags;
        FillNotifyItem(nm.itemNew, item);
        if (Notify(TVN_ITEMEXPANDING, &nm.hdr) || !Alive())
            return false;
        item = Find(h);
        if (!item)
            return false;
    }
    item->state &= ~(TVIS_EXPANDED | TVIS_EXPANDPARTIAL);
    Dirty();
    m_widthKnown = false;
    // The caret does not stay hidden in a collapsed branch.
    if (m_caret && m_caret != item && IsAncestor(item, m_caret))
    {
        SelectCaret(item, selectAction, true, false);
        if (!Alive())
            return false;
        item = Find(h);
        if (!item)
            return false;
    }
    if (reset)
    {
        item->state &= ~TVIS_EXPANDEDONCE;
        std::vector<HTREEITEM> children;
        for (TreeItem* c = item->first; c; c = c->next)
            children.push_back(c->handle);
        for (HTREEITEM c : children)
            if (TreeItem* child = Find(c))
            {
                Delete(child);
                if (!Alive())
                    return false;
            }
        item = Find(h);
        if (!item)
            return false;
    }
    ClampScroll();
    UpdateScroll();
    Invalidate();
    if (notify)
    {
        NMTREEVIEW nm{};
        nm.action = TVE_COLLAPSE | flags;
        FillNotifyItem(nm.itemNew, item);
        Notify(TVN_ITEMEXPANDED, &nm.hdr);
    }
    return true;
}

bool TreeView::SelectCaret(TreeItem* item, UINT action, bool mayRefuse, bool singleExpand)
{
    if (item == m_caret)
    {
        if (item)
            EnsureVisible(item);
        return true;
    }
    const HTREEITEM hNew = item ? item->handle : nullptr;
    const HTREEITEM hOld = m_caret ? m_caret->handle : nullptr;
    NMTREEVIEW nm{};
    nm.action = action;
    FillNotifyItem(nm.itemOld, m_caret);
    FillNotifyItem(nm.itemNew, item);
    LRESULT refused = Notify(TVN_SELCHANGING, &nm.hdr);
    if (!Alive() || (refused && mayRefuse))
        return false;
    item = hNew ? Find(hNew) : nullptr;
    if (hNew && !item)
        return false;
    TreeItem* old = m_caret;
    if (old)
    {
        old->state &= ~(TVIS_SELECTED | TVIS_FOCUSED);
    }
    m_caret = item;
    if (item)
    {
        item->state |= TVIS_SELECTED | TVIS_FOCUSED;
        // Selecting opens the branch the item is in and brings it into view.
        EnsureVisible(item);
        if (!Alive())
            return false;
        item = Find(hNew);
        if (item && singleExpand && HasStyle(TVS_SINGLEEXPAND) && action != TVC_UNKNOWN)
        {
            NMTREEVIEW se{};
            se.action = action;
            FillNotifyItem(se.itemOld, old && Find(hOld) ? old : nullptr);
            FillNotifyItem(se.itemNew, item);
            if (!Notify(TVN_SINGLEEXPAND, &se.hdr) && Alive())
            {
                TreeItem* previous = Find(hOld);
                if (previous && !IsAncestor(previous, item))
                    Expand(previous, TVE_COLLAPSE, true, action);
                if (TreeItem* now = Find(hNew))
                    Expand(now, TVE_EXPAND, true, action);
            }
            if (!Alive())
                return false;
        }
    }
    Invalidate();
    nm = NMTREEVIEW{};
    nm.action = action;
    FillNotifyItem(nm.itemOld, Find(hOld));
    FillNotifyItem(nm.itemNew, Find(hNew));
    if (hOld && !Find(hOld))
    {
        nm.itemOld.mask = TVIF_HANDLE;
        nm.itemOld.hItem = hOld;
    }
    Notify(TVN_SELCHANGED, &nm.hdr);
    return true;
}

void TreeView::SetDropHighlight(TreeItem* item)
{
    if (m_drop)
        m_drop->state &= ~TVIS_DROPHILITED;
    m_drop = item;
    if (item)
        item->state |= TVIS_DROPHILITED;
    Invalidate();
}

BOOL TreeView::GetItem(TVITEMEX* out, bool ex)
{
    if (!out)
        return FALSE;
    TreeItem* item = Find(out->hItem);
    if (!item)
        return FALSE;
    const HTREEITEM h = item->handle;
    if (out->mask & TVIF_TEXT)
    {
        if (out->pszText && out->cchTextMax > 0)
        {
            std::string text = Text(item);
            if (!Alive() || !(item = Find(h)))
                return FALSE;
            size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
            memcpy(out->pszText, text.data(), n);
            out->pszText[n] = '\0';
        }
    }
    if (out->mask & TVIF_IMAGE)
        out->iImage = item->image == I_IMAGECALLBACK ? Image(item, false) : item->image;
    if (out->mask & TVIF_SELECTEDIMAGE)
        out->iSelectedImage = item->selectedImage == I_IMAGECALLBACK ? Image(item, true) : item->selectedImage;
    if (!Alive() || !(item = Find(h)))
        return FALSE;
    if (out->mask & TVIF_STATE)
        out->state = item->state & out->stateMask;
    if (out->mask & TVIF_PARAM)
        out->lParam = item->lParam;
    if (out->mask & TVIF_CHILDREN)
        out->cChildren = HasChildren(item) ? 1 : 0;
    if (ex && (out->mask & TVIF_INTEGRAL))
        out->iIntegral = item->integral;
    return TRUE;
}

BOOL TreeView::SetItem(const TVITEMEX* in, bool ex)
{
    if (!in)
        return FALSE;
    TreeItem* item = Find(in->hItem);
    if (!item)
        return FALSE;
    if (in->mask & TVIF_TEXT)
    {
        item->textCallback = in->pszText == LPSTR_TEXTCALLBACK;
        item->text = (item->textCallback || !in->pszText) ? std::string() : std::string(in->pszText);
        item->textWidth = -1;
    }
    if (in->mask & TVIF_IMAGE)
        item->image = in->iImage;
    if (in->mask & TVIF_SELECTEDIMAGE)
        item->selectedImage = in->iSelectedImage;
    if (in->mask & TVIF_PARAM)
        item->lParam = in->lParam;
    if (in->mask & TVIF_CHILDREN)
        item->children = in->cChildren == I_CHILDRENCALLBACK ? I_CHILDRENCALLBACK : (in->cChildren ? 1 : 0);
    if (ex && (in->mask & TVIF_INTEGRAL))
        item->integral = std::max(1, in->iIntegral);
    if (in->mask & (TVIF_TEXT | TVIF_STATE))
        m_widthKnown = false;
    if (in->mask & TVIF_STATE)
    {
        // The caret and the drop target are the control's own: those bits follow them.
        UINT mask = in->stateMask & ~TVIS_FOCUSED;
        UINT state = (item->state & ~mask) | (in->state & mask);
        if ((state ^ item->state) & TVIS_BOLD)
            item->textWidth = -1;
        if ((state ^ item->state) & (TVIS_EXPANDED | TVIS_EXPANDPARTIAL))
            Dirty();
        item->state = state;
        if (mask & TVIS_DROPHILITED)
        {
            if ((state & TVIS_DROPHILITED) && m_drop != item)
            {
                if (m_drop)
                    m_drop->state &= ~TVIS_DROPHILITED;
                m_drop = item;
            }
            else if (!(state & TVIS_DROPHILITED) && m_drop == item)
            {
                m_drop = nullptr;
            }
        }
        if (m_caret && m_caret != item && !(item->state & TVIS_EXPANDED) && IsAncestor(item, m_caret))
        {
            // Collapsed without notifications: the caret comes up to the item.
            m_caret->state &= ~(TVIS_SELECTED | TVIS_FOCUSED);
            m_caret = item;
            item->state |= TVIS_SELECTED | TVIS_FOCUSED;
        }
        ClampScroll();
    }
    UpdateScroll();
    Invalidate();
    return TRUE;
}

HTREEITEM TreeView::NextItem(HTREEITEM h, UINT code)
{
    auto handle = [](TreeItem* item) { return item ? item->handle : nullptr; };
    switch (code & 0xFF)
    {
    case TVGN_ROOT:
        return handle(m_root.first);
    case TVGN_CARET:
        return handle(m_caret);
    case TVGN_DROPHILITE:
        return handle(m_drop);
    case TVGN_FIRSTVISIBLE:
    {
        const auto& v = Visible();
        return m_top < static_cast<int>(v.size()) ? v[m_top]->handle : nullptr;
    }
    case TVGN_LASTVISIBLE:
    {
        const auto& v = Visible();
        return v.empty() ? nullptr : v.back()->handle;
    }
    case TVGN_CHILD:
    {
        TreeItem* item = ParentArg(h);
        return item ? handle(item->first) : nullptr;
    }
    default:
        break;
    }
    TreeItem* item = Find(h);
    if (!item)
        return nullptr;
    switch (code & 0xFF)
    {
    case TVGN_NEXT:
        return handle(item->next);
    case TVGN_PREVIOUS:
        return handle(item->prev);
    case TVGN_PARENT:
        return item->parent == &m_root ? nullptr : handle(item->parent);
    case TVGN_NEXTVISIBLE:
    {
        int i = VisIndex(item);
        const auto& v = Visible();
        return (i >= 0 && i + 1 < static_cast<int>(v.size())) ? v[i + 1]->handle : nullptr;
    }
    case TVGN_PREVIOUSVISIBLE:
    {
        int i = VisIndex(item);
        return i > 0 ? Visible()[i - 1]->handle : nullptr;
    }
    default:
        return nullptr;
    }
}

BOOL TreeView::Sort(TreeItem* parent, bool recurse, PFNTVCOMPARE compare, LPARAM lParam)
{
    if (!parent)
        return FALSE;
    std::vector<TreeItem*> kids;
    for (TreeItem* c = parent->first; c; c = c->next)
        kids.push_back(c);
    if (compare)
    {
        std::vector<std::pair<LPARAM, TreeItem*>> keyed;
        for (TreeItem* c : kids)
            keyed.push_back({c->lParam, c});
        SafeStableSort(keyed, [&](const auto& a, const auto& b) { return compare(a.first, b.first, lParam) < 0; });
        for (size_t i = 0; i < kids.size(); ++i)
            kids[i] = keyed[i].second;
    }
    else
    {
        std::vector<std::pair<std::string, TreeItem*>> keyed;
        for (TreeItem* c : kids)
            keyed.push_back({Text(c), c});
        SafeStableSort(keyed, [](const auto& a, const auto& b) { return CompareLabels(a.first, b.first) < 0; });
        for (size_t i = 0; i < kids.size(); ++i)
            kids[i] = keyed[i].second;
    }
    if (!Alive())
        return FALSE;
    // The callbacks may have changed the children: sort only if they are still the same set.
    std::vector<TreeItem*> now;
    for (TreeItem* c = parent->first; c; c = c->next)
        now.push_back(c);
    std::vector<TreeItem*> a = now, b = kids;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b)
        return FALSE;
    parent->first = parent->last = nullptr;
    TreeItem* prev = nullptr;
    for (TreeItem* c : kids)
    {
        c->prev = prev;
        c->next = nullptr;
        if (prev)
            prev->next = c;
        else
            parent->first = c;
        prev = c;
    }
    parent->last = prev;
    if (recurse)
        for (TreeItem* c : kids)
            if (c->first)
                Sort(c, true, compare, lParam);
    Dirty();
    Invalidate();
    return TRUE;
}

BOOL TreeView::EnsureVisible(TreeItem* item)
{
    const HTREEITEM h = item->handle;
    bool expanded = false;
    std::vector<HTREEITEM> ancestors;
    for (TreeItem* p = item->parent; p && p != &m_root; p = p->parent)
        ancestors.push_back(p->handle);
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    {
        TreeItem* p = Find(*it);
        if (p && !(p->state & TVIS_EXPANDED))
        {
            Expand(p, TVE_EXPAND, false, TVC_UNKNOWN);
            expanded = true;
            if (!Alive())
                return FALSE;
        }
    }
    item = Find(h);
    if (!item)
        return FALSE;
    int index = VisIndex(item);
    if (index < 0)
        return FALSE;
    int rows = std::max(1, PageRows());
    int before = m_top;
    if (index < m_top)
        SetTop(index);
    else if (index >= m_top + rows)
        SetTop(index - rows + 1);
    return (m_top != before && !expanded) ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// Display order and geometry
// ---------------------------------------------------------------------------------------------

const std::vector<TreeItem*>& TreeView::Visible()
{
    if (!m_visibleDirty)
        return m_visible;
    m_visibleDirty = false;
    ++m_generation;
    m_visible.clear();
    std::vector<TreeItem*> stack;
    for (TreeItem* c = m_root.last; c; c = c->prev)
        stack.push_back(c);
    while (!stack.empty())
    {
        TreeItem* item = stack.back();
        stack.pop_back();
        item->visIndex = static_cast<int>(m_visible.size());
        item->visGeneration = m_generation;
        m_visible.push_back(item);
        if (item->state & TVIS_EXPANDED)
            for (TreeItem* c = item->last; c; c = c->prev)
                stack.push_back(c);
    }
    m_visibleCount = static_cast<int>(m_visible.size());
    m_countKnown = true;
    return m_visible;
}

int TreeView::DefaultItemHeight()
{
    if (m_defaultHeight > 0)
        return m_defaultHeight;
    HGDIOBJ old = SelectObject(m_measure, Font());
    TEXTMETRIC tm{};
    GetTextMetrics(m_measure, &tm);
    SelectObject(m_measure, old);
    int height = tm.tmHeight + 3;
    int cx = 0, cy = 0;
    if (m_images && ImageList_GetIconSize(m_images, &cx, &cy))
        height = std::max(height, cy + 1);
    if (m_stateImages && ImageList_GetIconSize(m_stateImages, &cx, &cy))
        height = std::max(height, cy + 1);
    if (!HasStyle(TVS_NONEVENHEIGHT))
        height += height & 1;
    m_defaultHeight = height;
    return height;
}

int TreeView::ItemHeight()
{
    return m_customHeight > 0 ? m_customHeight : DefaultItemHeight();
}

int TreeView::TextWidth(TreeItem* item)
{
    if (!item->textCallback && item->textWidth >= 0)
        return item->textWidth;
    std::string text = Text(item);
    HGDIOBJ old = SelectObject(m_measure, (item->state & TVIS_BOLD) ? BoldFont() : Font());
    int width = text.empty() ? 0 : static_cast<int>(TextExtent(m_measure, text).cx);
    SelectObject(m_measure, old);
    if (!item->textCallback)
        item->textWidth = width;
    return width;
}

TreeView::RowLayout TreeView::Layout(TreeItem* item, int visIndex)
{
    RowLayout l{};
    const int h = ItemHeight();
    const RECT client = Client();
    const int top = (visIndex - m_top) * h;
    l.row = RECT{0, top, client.right, top + h};
    const int columns = Level(item) + (RootColumn() ? 1 : 0);
    int x = columns * m_indent - m_xOffset;
    l.indentLeft = columns > 0 ? x - m_indent : -1;
    int cx = 0, cy = 0;
    if (m_stateImages && ImageList_GetIconSize(m_stateImages, &cx, &cy))
    {
        l.state = RECT{x, top + (h - cy) / 2, x + cx, top + (h - cy) / 2 + cy};
        x += cx;
    }
    if (m_images && ImageList_GetIconSize(m_images, &cx, &cy))
    {
        l.icon = RECT{x, top + (h - cy) / 2, x + cx, top + (h - cy) / 2 + cy};
        x += cx;
    }
    l.label = RECT{x, top, x + TextWidth(item) + 2 * kLabelPadding, top + h};
    return l;
}

int TreeView::RightEdge(TreeItem* item)
{
    return static_cast<int>(Layout(item, 0).label.right) + m_xOffset;
}

int TreeView::ContentWidth()
{
    if (!m_widthKnown)
    {
        m_contentWidth = 0;
        for (TreeItem* item : Visible())
            m_contentWidth = std::max(m_contentWidth, RightEdge(item));
        m_widthKnown = true;
    }
    return m_contentWidth;
}

void TreeView::WidenFor(TreeItem* item)
{
    // Items that became visible can only widen the content; anything else is measured again.
    if (!m_widthKnown)
        return;
    for (TreeItem* p = item->parent; p && p != &m_root; p = p->parent)
        if (!(p->state & TVIS_EXPANDED))
            return;
    if (item->textCallback)
        m_widthKnown = false;
    else
        m_contentWidth = std::max(m_contentWidth, RightEdge(item));
}

void TreeView::ClampScroll()
{
    int count = VisibleCount();
    int rows = std::max(1, PageRows());
    m_top = std::clamp(m_top, 0, std::max(0, count - rows));
    if (HasStyle(TVS_NOHSCROLL))
        m_xOffset = 0;
}

void TreeView::SetTop(int top)
{
    int before = m_top;
    m_top = top;
    ClampScroll();
    if (m_top != before)
    {
        UpdateScroll();
        Invalidate();
    }
}

void TreeView::SetXOffset(int x)
{
    int before = m_xOffset;
    int limit = std::max(0, ContentWidth() - static_cast<int>(Client().right));
    m_xOffset = HasStyle(TVS_NOHSCROLL) ? 0 : std::clamp(x, 0, limit);
    if (m_xOffset != before)
    {
        UpdateScroll();
        Invalidate();
    }
}

void TreeView::UpdateScroll()
{
    // The scroll position lives here (m_top in items, m_xOffset in pixels); the bars show it.
    SettleScrollBars(m_hwnd, m_inScrollUpdate,
                     [this]
                     {
                         ClampScroll();
                         if (Style() & TVS_NOSCROLL)
                             return;
                         ShowScrollModel(m_hwnd, SB_VERT, VisibleCount(), PageRows(), m_top);
                         const int width = HasStyle(TVS_NOHSCROLL) ? 0 : ContentWidth();
                         const int page = static_cast<int>(Client().right);
                         m_xOffset = std::clamp(m_xOffset, 0, std::max(0, width - page));
                         ShowScrollModel(m_hwnd, SB_HORZ, width, page, m_xOffset);
                     });
}

TreeItem* TreeView::HitTest(POINT pt, UINT* flags)
{
    const RECT client = Client();
    UINT f = 0;
    if (pt.x < 0)
        f |= TVHT_TOLEFT;
    else if (pt.x >= client.right)
        f |= TVHT_TORIGHT;
    if (pt.y < 0)
        f |= TVHT_ABOVE;
    else if (pt.y >= client.bottom)
        f |= TVHT_BELOW;
    if (f)
    {
        *flags = f;
        return nullptr;
    }
    int index = m_top + pt.y / ItemHeight();
    const auto& v = Visible();
    if (index >= static_cast<int>(v.size()))
    {
        *flags = TVHT_NOWHERE;
        return nullptr;
    }
    TreeItem* item = v[index];
    RowLayout l = Layout(item, index);
    auto inX = [&](const RECT& r) { return r.right > r.left && pt.x >= r.left && pt.x < r.right; };
    const int contentLeft = (Level(item) + (RootColumn() ? 1 : 0)) * m_indent - m_xOffset;
    if (pt.x < contentLeft)
        f = (l.indentLeft >= 0 && pt.x >= l.indentLeft && HasStyle(TVS_HASBUTTONS) && HasChildren(item))
                ? TVHT_ONITEMBUTTON
                : TVHT_ONITEMINDENT;
    else if (inX(l.state))
        f = TVHT_ONITEMSTATEICON;
    else if (inX(l.icon))
        f = TVHT_ONITEMICON;
    else if (inX(l.label))
        f = TVHT_ONITEMLABEL;
    else if (pt.x >= l.label.right)
        f = TVHT_ONITEMRIGHT;
    else
        f = TVHT_ONITEMINDENT;
    *flags = f;
    return item;
}

// ---------------------------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------------------------

HFONT TreeView::BoldFont()
{
    if (!m_bold)
        m_bold = DeriveFont(Font(), FW_BOLD, false);
    return m_bold;
}

HFONT TreeView::HotFont()
{
    if (!m_hotFont)
        m_hotFont = DeriveFont(Font(), FW_NORMAL, true);
    return m_hotFont;
}

void TreeView::FreeFonts()
{
    if (m_bold)
        DeleteObject(m_bold);
    if (m_hotFont)
        DeleteObject(m_hotFont);
    m_bold = m_hotFont = nullptr;
}

void TreeView::FontChanged()
{
    FreeFonts();
    Remeasure();
    for (auto& [h, item] : m_items)
        item->textWidth = -1;
    ClampScroll();
    UpdateScroll();
    Invalidate();
}

void TreeView::CheckBoxStyleChanged()
{
    Remeasure();
    if (HasStyle(TVS_CHECKBOXES))
    {
        if (!m_ownStateImages)
        {
            // Image 0 is empty, 1 unchecked, 2 checked, drawn as classic check boxes.
            const int size = 16;
            m_ownStateImages = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 3, 0);
            HDC screen = GetDC(nullptr);
            HDC dc = CreateCompatibleDC(screen);
            HBITMAP bmp = CreateCompatibleBitmap(screen, size * 3, size);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(dc, bmp);
            RECT all{0, 0, size * 3, size};
            FillSolid(dc, all, RGB(255, 0, 255));
            for (int i = 1; i <= 2; ++i)
            {
                RECT box{i * size + 1, 1, i * size + 14, 14};
                DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (i == 2 ? DFCS_CHECKED : 0));
            }
            SelectObject(dc, old);
            DeleteDC(dc);
            ImageList_AddMasked(m_ownStateImages, bmp, RGB(255, 0, 255));
            DeleteObject(bmp);
        }
        if (!m_stateImages)
            m_stateImages = m_ownStateImages;
        for (auto& [h, item] : m_items)
            if (!(item->state & TVIS_STATEIMAGEMASK))
                item->state |= INDEXTOSTATEIMAGEMASK(1);
    }
    Invalidate();
}

void TreeView::DrawLines(HDC hdc, TreeItem* item, const RowLayout& l)
{
    const COLORREF colour = ColourOr(m_line, COLOR_GRAYTEXT);
    const int h = l.row.bottom - l.row.top;
    const int mid = l.row.top + h / 2;
    // Dots on even absolute positions, so rows line up as they scroll.
    const int phase = (m_top * h) & 1;
    auto vline = [&](int x, int y0, int y1)
    {
        for (int y = y0; y < y1; ++y)
            if (((x + y + phase) & 1) == 0)
                SetPixelV(hdc, x, y, colour);
    };
    auto hline = [&](int x0, int x1, int y)
    {
        for (int x = x0; x < x1; ++x)
            if (((x + y + phase) & 1) == 0)
                SetPixelV(hdc, x, y, colour);
    };
    const bool rootColumn = RootColumn();
    if (l.indentLeft >= 0)
    {
        const int x = l.indentLeft + m_indent / 2;
        const bool firstOfAll = item->parent == &m_root && !item->prev;
        vline(x, firstOfAll ? mid : l.row.top, item->next ? l.row.bottom : mid + 1);
        hline(x, l.indentLeft + m_indent, mid);
    }
    // Ancestors with later siblings continue their lines through this row.
    int column = Level(item) + (rootColumn ? 1 : 0) - 1;
    for (TreeItem* a = item->parent; a && a != &m_root; a = a->parent)
    {
        --column;
        if (column < 0)
            break;
        if (a->next)
        {
            const int x = column * m_indent - m_xOffset + m_indent / 2;
            vline(x, l.row.top, l.row.bottom);
        }
    }
}

void TreeView::DrawButton(HDC hdc, TreeItem* item, const RowLayout& l)
{
    const int cx = l.indentLeft + m_indent / 2;
    const int cy = l.row.top + (l.row.bottom - l.row.top) / 2;
    RECT box{cx - kButtonSize / 2, cy - kButtonSize / 2, cx + kButtonSize / 2 + 1, cy + kButtonSize / 2 + 1};
    FillSolid(hdc, box, BkColour());
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
    FrameRect(hdc, &box, frame);
    DeleteObject(frame);
    const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
    RECT minus{cx - 2, cy, cx + 3, cy + 1};
    FillSolid(hdc, minus, sign);
    if (!(item->state & TVIS_EXPANDED) || (item->state & TVIS_EXPANDPARTIAL))
    {
        RECT plus{cx, cy - 2, cx + 1, cy + 3};
        FillSolid(hdc, plus, sign);
    }
}

void TreeView::PaintItem(HDC hdc, TreeItem* item, int visIndex, bool notifyItems, bool focused)
{
    const HTREEITEM h = item->handle;
    RowLayout l = Layout(item, visIndex);
    const bool enabled = IsWindowEnabled(m_hwnd) != FALSE;
    const DWORD style = Style();
    // While something is a drop target, only it shows highlighted.
    const bool drop = (item->state & TVIS_DROPHILITED) != 0;
    const bool selected = (item->state & TVIS_SELECTED) && !(m_drop && m_drop != item);
    const bool hot = (style & TVS_TRACKSELECT) && item == m_hot;
    bool highlight = false;
    COLORREF text = enabled ? TextColour() : GetSysColor(COLOR_GRAYTEXT);
    COLORREF back = BkColour();
    if (drop || (selected && focused))
    {
        highlight = true;
        back = GetSysColor(enabled ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT);
        text = GetSysColor(enabled ? COLOR_HIGHLIGHTTEXT : COLOR_BTNFACE);
    }
    else if (selected && (style & TVS_SHOWSELALWAYS))
    {
        highlight = true;
        back = GetSysColor(enabled ? COLOR_BTNFACE : COLOR_GRAYTEXT);
        text = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_BTNFACE);
    }
    else if (hot && enabled)
    {
        text = GetSysColor(COLOR_HOTLIGHT);
    }

    NMTVCUSTOMDRAW cd{};
    LRESULT answer = CDRF_DODEFAULT;
    HFONT font = (item->state & TVIS_BOLD) ? BoldFont() : (hot ? HotFont() : Font());
    HGDIOBJ oldFont = SelectObject(hdc, font);
    if (notifyItems)
    {
        cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(h);
        cd.nmcd.lItemlParam = item->lParam;
        cd.nmcd.uItemState = (highlight ? CDIS_SELECTED : 0) | (item == m_caret && focused ? CDIS_FOCUS : 0) |
                             (hot ? CDIS_HOT : 0) | (enabled ? 0 : CDIS_DISABLED);
        cd.clrText = text;
        cd.clrTextBk = back;
        cd.iLevel = Level(item);
        answer = CustomDraw(&cd.nmcd, CDDS_ITEMPREPAINT, hdc, l.row);
        if (!Alive() || !(item = Find(h)))
        {
            SelectObject(hdc, oldFont);
            return;
        }
        if (answer & CDRF_SKIPDEFAULT)
        {
            SelectObject(hdc, oldFont);
            return;
        }
        text = cd.clrText;
        back = cd.clrTextBk;
        if (answer & CDRF_NEWFONT)
            font = static_cast<HFONT>(GetCurrentObject(hdc, OBJ_FONT));
        l = Layout(item, visIndex);
    }

    if (style & TVS_HASLINES)
        DrawLines(hdc, item, l);
    if ((style & TVS_HASBUTTONS) && l.indentLeft >= 0 && HasChildren(item))
        DrawButton(hdc, item, l);
    if (m_stateImages)
    {
        int index = static_cast<int>((item->state & TVIS_STATEIMAGEMASK) >> 12);
        if (index > 0)
            ImageList_Draw(m_stateImages, index, hdc, l.state.left, l.state.top, ILD_NORMAL);
    }
    if (m_images)
    {
        int image = Image(item, item == m_caret);
        if (!Alive() || !(item = Find(h)))
        {
            SelectObject(hdc, oldFont);
            return;
        }
        ImageList_Draw(m_images, image, hdc, l.icon.left, l.icon.top, ILD_NORMAL);
    }
    const bool editing = m_edit && m_editItem == h;
    RECT fill = l.label;
    if ((style & TVS_FULLROWSELECT) && !(style & TVS_HASLINES) && highlight)
        fill = RECT{0, l.row.top, l.row.right, l.row.bottom};
    if (!editing)
    {
        if (highlight || back != BkColour())
            FillSolid(hdc, fill, back);
        std::string label = Text(item);
        if (!Alive())
        {
            SelectObject(hdc, oldFont);
            return;
        }
        SelectObject(hdc, font);
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, text);
        RECT tr = l.label;
        tr.left += kLabelPadding;
        DrawText(hdc, label.c_str(), static_cast<int>(label.size()), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (item == m_caret && focused && enabled)
        {
            SetTextColor(hdc, TextColour());
            SetBkColor(hdc, BkColour());
            DrawFocusRect(hdc, &fill);
        }
    }
    SelectObject(hdc, oldFont);
    if (notifyItems && (answer & CDRF_NOTIFYPOSTPAINT) && (item = Find(h)))
    {
        cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(h);
        CustomDraw(&cd.nmcd, CDDS_ITEMPOSTPAINT, hdc, l.row);
    }
}

void TreeView::Paint(HDC hdc, const RECT* update)
{
    RECT client = Client();
    FillSolid(hdc, client, BkColour());
    NMTVCUSTOMDRAW cd{};
    LRESULT answer = CustomDraw(&cd.nmcd, CDDS_PREPAINT, hdc, client);
    if (!Alive() || (answer & CDRF_SKIPDEFAULT))
        return;
    const bool notifyItems = (answer & CDRF_NOTIFYITEMDRAW) != 0;
    const bool focused = GetFocus() == m_hwnd;
    const int h = ItemHeight();
    // Handles, since item notifications may change the tree.
    std::vector<std::pair<HTREEITEM, int>> rows;
    const auto& v = Visible();
    for (int i = m_top; i < static_cast<int>(v.size()) && (i - m_top) * h < client.bottom; ++i)
        rows.push_back({v[i]->handle, i});
    SetBkMode(hdc, TRANSPARENT);
    for (auto [handle, index] : rows)
    {
        TreeItem* item = Find(handle);
        if (!item)
            continue;
        RECT row{0, (index - m_top) * h, client.right, (index - m_top + 1) * h};
        RECT dummy;
        if (update && !IntersectRect(&dummy, &row, update))
            continue;
        PaintItem(hdc, item, index, notifyItems, focused);
        if (!Alive())
            return;
    }
    if (answer & CDRF_NOTIFYPOSTPAINT)
    {
        NMTVCUSTOMDRAW post{};
        CustomDraw(&post.nmcd, CDDS_POSTPAINT, hdc, client);
    }
}

// ---------------------------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------------------------

TreeItem* TreeView::CaretOrVisibleAncestor()
{
    TreeItem* item = m_caret;
    while (item && VisIndex(item) < 0)
        item = item->parent == &m_root ? nullptr : item->parent;
    return item;
}

void TreeView::ToggleCheck(TreeItem* item)
{
    if (!m_stateImages)
        return;
    int count = ImageList_GetImageCount(m_stateImages);
    int index = static_cast<int>((item->state & TVIS_STATEIMAGEMASK) >> 12) + 1;
    if (index >= count)
        index = 1;
    item->state = (item->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(index);
    Invalidate();
}

void TreeView::OnButtonDown(bool left, POINT pt, WPARAM)
{
    const bool hadFocus = GetFocus() == m_hwnd;
    if (m_edit)
        EndEdit(false);
    if (!Alive())
        return;
    if (!hadFocus)
        SetFocus(m_hwnd);
    if (!Alive())
        return;
    KillTimer(m_hwnd, kEditTimer);
    UINT flags = 0;
    TreeItem* item = HitTest(pt, &flags);
    const HTREEITEM h = item ? item->handle : nullptr;
    const DWORD style = Style();
    const UINT clickCode = left ? NM_CLICK : NM_RCLICK;
    NMHDR hdr{};

    if (left && item && (flags & TVHT_ONITEMBUTTON))
    {
        Expand(item, TVE_TOGGLE, true, TVC_BYMOUSE);
        if (Alive())
            Notify(NM_CLICK, &hdr);
        return;
    }
    if (left && item && (flags & TVHT_ONITEMSTATEICON) && (style & TVS_CHECKBOXES))
    {
        ToggleCheck(item);
        Notify(NM_CLICK, &hdr);
        return;
    }
    const bool onItem = item && ((flags & TVHT_ONITEM) ||
                                 ((style & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT))));
    const bool secondClick =
        left && onItem && hadFocus && item == m_caret && (flags & TVHT_ONITEMLABEL) && (style & TVS_EDITLABELS);
    PressOutcome outcome = TrackPress(m_hwnd, pt, left ? WM_LBUTTONUP : WM_RBUTTONUP);
    if (!Alive())
        return;
    item = h ? Find(h) : nullptr;
    if (outcome == PressOutcome::Drag)
    {
        if (item && onItem && !(style & TVS_DISABLEDRAGDROP))
        {
            NMTREEVIEW nm{};
            FillNotifyItem(nm.itemNew, item);
            nm.ptDrag = pt;
            Notify(left ? TVN_BEGINDRAG : TVN_BEGINRDRAG, &nm.hdr);
        }
        return;
    }
    if (outcome == PressOutcome::Cancelled)
        return;
    if (Notify(clickCode, &hdr) || !Alive())
        return;
    if (!left)
    {
        POINT screen = pt;
        ClientToScreen(m_hwnd, &screen);
        SendMessage(m_hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(screen.x, screen.y));
        return;
    }
    item = h ? Find(h) : nullptr;
    if (!item || !onItem)
        return;
    if (SelectCaret(item, TVC_BYMOUSE) && secondClick && Alive() && m_caret && m_caret->handle == h)
    {
        m_editCandidate = h;
        SetTimer(m_hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    }
}

void TreeView::OnButtonDblClk(POINT pt)
{
    KillTimer(m_hwnd, kEditTimer);
    m_editCandidate = nullptr;
    UINT flags = 0;
    TreeItem* item = HitTest(pt, &flags);
    const HTREEITEM h = item ? item->handle : nullptr;
    if (item && (flags & TVHT_ONITEMBUTTON))
    {
        Expand(item, TVE_TOGGLE, true, TVC_BYMOUSE);
        return;
    }
    NMHDR hdr{};
    if (Notify(NM_DBLCLK, &hdr) || !Alive())
        return;
    item = h ? Find(h) : nullptr;
    if (item && (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL)))
        Expand(item, TVE_TOGGLE, true, TVC_BYMOUSE);
}

void TreeView::OnKeyDown(UINT vk)
{
    NMTVKEYDOWN kd{};
    kd.wVKey = static_cast<WORD>(vk);
    m_suppressChar = Notify(TVN_KEYDOWN, &kd.hdr) != 0;
    if (!Alive())
        return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const auto& v = Visible();
    if (v.empty())
        return;
    const int rows = std::max(1, PageRows());
    if (ctrl)
    {
        // Ctrl scrolls without moving the caret.
        switch (vk)
        {
        case VK_UP:
            ScrollLines(-1);
            return;
        case VK_DOWN:
            ScrollLines(1);
            return;
        case VK_PRIOR:
            ScrollLines(-rows);
            return;
        case VK_NEXT:
            ScrollLines(rows);
            return;
        case VK_HOME:
            SetTop(0);
            return;
        case VK_END:
            SetTop(static_cast<int>(v.size()));
            return;
        case VK_LEFT:
            SendMessage(m_hwnd, WM_HSCROLL, SB_LINELEFT, 0);
            return;
        case VK_RIGHT:
            SendMessage(m_hwnd, WM_HSCROLL, SB_LINERIGHT, 0);
            return;
        default:
            break;
        }
    }
    TreeItem* caret = CaretOrVisibleAncestor();
    const int last = static_cast<int>(v.size()) - 1;
    if (!caret)
    {
        // Without a caret, the navigation keys start at the first item in view.
        switch (vk)
        {
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_BACK:
            MoveCaretTo(v[std::min(m_top, last)]);
            break;
        default:
            break;
        }
        return;
    }
    const int index = VisIndex(caret);
    switch (vk)
    {
    case VK_UP:
        if (index > 0)
            MoveCaretTo(v[index - 1]);
        break;
    case VK_DOWN:
        if (index < last)
            MoveCaretTo(v[index + 1]);
        break;
    case VK_PRIOR:
    {
        // To the first item in view, or a page up from there.
        int target = index > m_top ? m_top : index - (rows - 1);
        MoveCaretTo(v[std::clamp(target, 0, last)]);
        break;
    }
    case VK_NEXT:
    {
        int lastInView = std::min(last, m_top + rows - 1);
        int target = index < lastInView ? lastInView : index + (rows - 1);
        MoveCaretTo(v[std::clamp(target, 0, last)]);
        break;
    }
    case VK_HOME:
        MoveCaretTo(v[0]);
        break;
    case VK_END:
        MoveCaretTo(v[last]);
        break;
    case VK_LEFT:
        if ((caret->state & TVIS_EXPANDED) && caret->first)
            Expand(caret, TVE_COLLAPSE, true, TVC_BYKEYBOARD);
        else if (caret->parent != &m_root)
            MoveCaretTo(caret->parent);
        break;
    case VK_RIGHT:
        if (!(caret->state & TVIS_EXPANDED))
        {
            if (HasChildren(caret))
                Expand(caret, TVE_EXPAND, true, TVC_BYKEYBOARD);
        }
        else if (caret->first)
        {
            MoveCaretTo(caret->first);
        }
        break;
    case VK_BACK:
        if (caret->parent != &m_root)
            MoveCaretTo(caret->parent);
        break;
    case VK_ADD:
        Expand(caret, TVE_EXPAND, true, TVC_BYKEYBOARD);
        break;
    case VK_SUBTRACT:
        Expand(caret, TVE_COLLAPSE, true, TVC_BYKEYBOARD);
        break;
    case VK_MULTIPLY:
    {
        // The whole branch, depth first; children are read after their parent opened.
        std::vector<HTREEITEM> pending{caret->handle};
        while (!pending.empty() && Alive())
        {
            TreeItem* item = Find(pending.back());
            pending.pop_back();
            if (!item)
                continue;
            const HTREEITEM h = item->handle;
            Expand(item, TVE_EXPAND, true, TVC_BYKEYBOARD);
            if (!Alive() || !(item = Find(h)))
                continue;
            for (TreeItem* c = item->last; c; c = c->prev)
                pending.push_back(c->handle);
        }
        break;
    }
    case VK_SPACE:
        if (HasStyle(TVS_CHECKBOXES))
            ToggleCheck(caret);
        break;
    case VK_RETURN:
    {
        NMHDR hdr{};
        Notify(NM_RETURN, &hdr);
        break;
    }
    default:
        break;
    }
}

void TreeView::OnChar(char ch)
{
    if (m_suppressChar)
    {
        m_suppressChar = false;
        return;
    }
    if (static_cast<unsigned char>(ch) < ' ')
        return;
    const DWORD now = GetTickCount();
    if (now - m_searchTime > 2 * GetDoubleClickTime())
        m_search.clear();
    m_searchTime = now;
    m_search += ch;
    const auto& v = Visible();
    if (v.empty())
        return;
    // A repeated first letter steps through the items with that letter.
    auto lower = [](char c)
    {
        CharLowerBuff(&c, 1);
        return c;
    };
    bool sameLetter =
        std::all_of(m_search.begin(), m_search.end(), [&](char c) { return lower(c) == lower(m_search[0]); });
    std::string prefix = sameLetter ? m_search.substr(0, 1) : m_search;
    TreeItem* caret = CaretOrVisibleAncestor();
    int start = caret ? VisIndex(caret) : -1;
    const int n = static_cast<int>(v.size());
    int first = (sameLetter || start < 0) ? start + 1 : start;
    std::vector<HTREEITEM> order;
    for (int k = 0; k < n; ++k)
        order.push_back(v[((first + k) % n + n) % n]->handle);
    for (HTREEITEM h : order)
    {
        TreeItem* item = Find(h);
        if (!item)
            continue;
        std::string text = Text(item);
        if (!Alive())
            return;
        if (StartsWithIgnoringCase(text, prefix))
        {
            if ((item = Find(h)))
                MoveCaretTo(item);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Label tips
// ---------------------------------------------------------------------------------------------

void TreeView::CreateLabelTips()
{
    HWND tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, nullptr, nullptr);
    if (!tip)
        return;
    m_tooltips = tip;
    m_ownTooltips = true;
    SendMessage(tip, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    AddLabelTipTool(tip);
}

void TreeView::AddLabelTipTool(HWND tip)
{
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_TRANSPARENT; // the tip lies over the label: the mouse goes on to the tree
    ti.hwnd = m_hwnd;
    ti.uId = kLabelTipTool;
    ti.lpszText = LPSTR_TEXTCALLBACK;
    SendMessage(tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti));
}

void TreeView::TrackLabelTip(POINT pt)
{
    if (!m_tooltips)
        return;
    UINT flags = 0;
    TreeItem* item = m_edit ? nullptr : HitTest(pt, &flags);
    HTREEITEM tipItem = nullptr;
    RECT tool{};
    if (item && (flags & TVHT_ONITEMLABEL))
    {
        const RowLayout l = Layout(item, VisIndex(item));
        const RECT client = Client();
        if (l.label.right > client.right || l.label.left < 0)
        {
            tipItem = item->handle;
            IntersectRect(&tool, &l.label, &client);
        }
    }
    if (tipItem == m_tipItem)
        return;
    m_tipItem = tipItem;
    SendMessage(m_tooltips, TTM_POP, 0, 0);
    TTTOOLINFOA ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = m_hwnd;
    ti.uId = kLabelTipTool;
    ti.rect = tool;
    SendMessage(m_tooltips, TTM_NEWTOOLRECT, 0, reinterpret_cast<LPARAM>(&ti));
}

LRESULT TreeView::OnToolTipNotify(NMHDR* hdr)
{
    if (hdr->idFrom != kLabelTipTool)
        return 0;
    TreeItem* item = Find(m_tipItem);
    switch (hdr->code)
    {
    case TTN_GETDISPINFOA:
    {
        auto* di = reinterpret_cast<NMTTDISPINFOA*>(hdr);
        m_tipText = item ? Text(item) : std::string();
        di->lpszText = m_tipText.data();
        return 0;
    }
    case TTN_SHOW:
    {
        // Over the label, its text where the label's text is.
        const int index = item ? VisIndex(item) : -1;
        if (index < 0)
            return FALSE;
        const RowLayout l = Layout(item, index);
        RECT text{l.label.left + kLabelPadding, l.label.top, l.label.right - kLabelPadding, l.label.bottom};
        MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&text), 2);
        const int rowTop = text.top, rowHeight = text.bottom - text.top;
        SendMessage(hdr->hwndFrom, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&text));
        RECT tip{};
        GetWindowRect(hdr->hwndFrom, &tip);
        const int y = rowTop + (rowHeight - (tip.bottom - tip.top)) / 2;
        SetWindowPos(hdr->hwndFrom, nullptr, text.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Label editing
// ---------------------------------------------------------------------------------------------

HWND TreeView::EditLabel(TreeItem* item)
{
    if (m_edit)
        EndEdit(false);
    if (!Alive() || !item || !(item = Find(item->handle)))
        return nullptr;
    const HTREEITEM h = item->handle;
    EnsureVisible(item);
    if (!Alive() || !(item = Find(h)))
        return nullptr;
    std::string text = Text(item);
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    NMTVDISPINFO di{};
    di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE | TVIF_TEXT;
    di.item.hItem = h;
    di.item.state = item->state;
    di.item.stateMask = 0xFFFF;
    di.item.lParam = item->lParam;
    di.item.pszText = buffer.data();
    di.item.cchTextMax = static_cast<int>(buffer.size());
    if (Notify(TVN_BEGINLABELEDIT, &di.hdr) || !Alive() || !(item = Find(h)))
        return nullptr;
    const int index = VisIndex(item);
    if (index < 0)
        return nullptr;
    RowLayout l = Layout(item, index);
    const RECT client = Client();
    int width = std::max(static_cast<int>(l.label.right - l.label.left) + 2 * kLabelPadding, 4 * m_indent);
    width = std::min(width, std::max(20, static_cast<int>(client.right - l.label.left + kLabelPadding)));
    HWND edit = CreateWindowEx(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL,
                               l.label.left - kLabelPadding, l.label.top - 1, width, l.row.bottom - l.row.top + 2,
                               m_hwnd, nullptr, nullptr, nullptr);
    if (!edit)
        return nullptr;
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>((item->state & TVIS_BOLD) ? BoldFont() : Font()), FALSE);
    m_edit = edit;
    m_editItem = h;
    m_editSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TreeView::EditProc)));
    SendMessage(edit, EM_SETSEL, 0, -1);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    Invalidate();
    return m_edit;
}

BOOL TreeView::EndEdit(bool cancel)
{
    if (!m_edit || m_ending)
        return FALSE;
    m_ending = true;
    HWND edit = m_edit;
    const HTREEITEM h = m_editItem;
    int length = GetWindowTextLength(edit);
    std::vector<char> buffer(static_cast<size_t>(std::max(0, length)) + 1, '\0');
    GetWindowText(edit, buffer.data(), static_cast<int>(buffer.size()));
    TreeItem* item = Find(h);
    LRESULT accepted = 0;
    if (item)
    {
        NMTVDISPINFO di{};
        di.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
        di.item.hItem = h;
        di.item.lParam = item->lParam;
        di.item.pszText = cancel ? nullptr : buffer.data();
        di.item.cchTextMax = static_cast<int>(buffer.size());
        accepted = Notify(TVN_ENDLABELEDIT, &di.hdr);
    }
    if (!Alive())
        return FALSE;
    if ((item = Find(h)) && !cancel && accepted)
    {
        if (item->textCallback)
        {
            NMTVDISPINFO di{};
            di.item.mask = TVIF_TEXT;
            di.item.hItem = h;
            di.item.lParam = item->lParam;
            di.item.pszText = buffer.data();
            di.item.cchTextMax = static_cast<int>(buffer.size());
            Notify(TVN_SETDISPINFO, &di.hdr);
        }
        else
        {
            item->text = buffer.data();
            item->textWidth = -1;
            m_widthKnown = false;
        }
    }
    if (!Alive())
        return FALSE;
    m_edit = nullptr;
    m_editItem = nullptr;
    if (IsWindow(edit))
    {
        if (GetFocus() == edit)
            SetFocus(m_hwnd);
        DestroyWindow(edit);
    }
    m_ending = false;
    UpdateScroll();
    Invalidate();
    return TRUE;
}

LRESULT CALLBACK TreeView::EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The tree is held while the editor's keys and focus work on it: its parent may destroy it
    // meanwhile.
    const std::shared_ptr<TreeView> self = HoldModelAs<TreeView>(GetParent(hwnd));
    WNDPROC super = self ? self->m_editSuper : nullptr;
    if (!self || self->m_edit != hwnd || !super)
        return super ? CallWindowProc(super, hwnd, msg, wParam, lParam) : DefWindowProc(hwnd, msg, wParam, lParam);
    switch (msg)
    {
    case WM_GETDLGCODE:
        return CallWindowProc(super, hwnd, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE)
        {
            self->EndEdit(wParam == VK_ESCAPE);
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == '\r' || wParam == 27)
            return 0;
        break;
    case WM_KILLFOCUS:
    {
        LRESULT r = CallWindowProc(super, hwnd, msg, wParam, lParam);
        self->EndEdit(false);
        return r;
    }
    case WM_NCDESTROY:
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
        return CallWindowProc(super, hwnd, msg, wParam, lParam);
    default:
        break;
    }
    return CallWindowProc(super, hwnd, msg, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------------------------

LRESULT TreeView::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_CREATE:
        CheckBoxStyleChanged();
        if (!HasStyle(TVS_NOTOOLTIPS))
            CreateLabelTips();
        return 0;
    case WM_DESTROY:
        if (m_edit)
            EndEdit(true);
        Delete(&m_root);
        if (m_ownTooltips && IsWindow(m_tooltips))
            DestroyWindow(m_tooltips);
        m_tooltips = nullptr;
        return 0;

    case TVM_INSERTITEMA:
        return reinterpret_cast<LRESULT>(Insert(reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    case TVM_DELETEITEM:
    {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        TreeItem* item = (!h || h == TVI_ROOT) ? &m_root : Find(h);
        if (!item)
            return FALSE;
        Delete(item);
        return TRUE;
    }
    case TVM_EXPAND:
        return Expand(Find(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), false, TVC_UNKNOWN);
    case TVM_GETITEMRECT:
    {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc)
            return FALSE;
        TreeItem* item = Find(*reinterpret_cast<HTREEITEM*>(rc));
        int index = item ? VisIndex(item) : -1;
        if (index < 0)
            return FALSE;
        RowLayout l = Layout(item, index);
        *rc = wParam ? l.label : l.row;
        return TRUE;
    }
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(m_items.size());
    case TVM_GETINDENT:
        return m_indent;
    case TVM_SETINDENT:
        m_indent = std::max(kMinimumIndent, static_cast<int>(wParam));
        Remeasure();
        ClampScroll();
        UpdateScroll();
        Invalidate();
        return 0;
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE    ? m_stateImages
                                         : wParam == TVSIL_NORMAL ? m_images
                                                                  : nullptr);
    case TVM_SETIMAGELIST:
    {
        auto list = reinterpret_cast<HIMAGELIST>(lParam);
        HIMAGELIST* slot = wParam == TVSIL_STATE ? &m_stateImages : wParam == TVSIL_NORMAL ? &m_images : nullptr;
        if (!slot)
            return 0;
        HIMAGELIST old = *slot;
        *slot = list;
        Remeasure();
        ClampScroll();
        UpdateScroll();
        Invalidate();
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(NextItem(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam)));
    case TVM_SELECTITEM:
    {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        TreeItem* item = h ? Find(h) : nullptr;
        if (h && !item)
            return FALSE;
        switch (wParam & 0xFF)
        {
        case TVGN_CARET:
            return SelectCaret(item, TVC_UNKNOWN, true, !(wParam & TVSI_NOSINGLEEXPAND));
        case TVGN_DROPHILITE:
            SetDropHighlight(item);
            return TRUE;
        case TVGN_FIRSTVISIBLE:
            if (!item)
                return FALSE;
            EnsureVisible(item);
            if (!Alive() || !(item = Find(h)))
                return FALSE;
            SetTop(VisIndex(item));
            return TRUE;
        default:
            return FALSE;
        }
    }
    case TVM_GETITEMA:
        return GetItem(reinterpret_cast<TVITEMEX*>(lParam), true);
    case TVM_SETITEMA:
        return SetItem(reinterpret_cast<const TVITEMEX*>(lParam), true);
    case TVM_GETITEMSTATE:
    {
        TreeItem* item = Find(reinterpret_cast<HTREEITEM>(wParam));
        return item ? (item->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_EDITLABELA:
        if (!HasStyle(TVS_EDITLABELS))
            return 0;
        return reinterpret_cast<LRESULT>(EditLabel(Find(reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL:
        return reinterpret_cast<LRESULT>(m_edit);
    case TVM_ENDEDITLABELNOW:
        return EndEdit(wParam != 0);
    case TVM_GETVISIBLECOUNT:
        return PageRows();
    case TVM_HITTEST:
    {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!info)
            return 0;
        TreeItem* item = HitTest(info->pt, &info->flags);
        info->hItem = item ? item->handle : nullptr;
        return reinterpret_cast<LRESULT>(info->hItem);
    }
    case TVM_SORTCHILDREN:
        return Sort(ParentArg(reinterpret_cast<HTREEITEM>(lParam)), wParam != 0, nullptr, 0);
    case TVM_SORTCHILDRENCB:
    {
        auto* cb = reinterpret_cast<const TVSORTCB*>(lParam);
        if (!cb || !cb->lpfnCompare)
            return FALSE;
        return Sort(ParentArg(cb->hParent), wParam != 0, cb->lpfnCompare, cb->lParam);
    }
    case TVM_ENSUREVISIBLE:
    {
        TreeItem* item = Find(reinterpret_cast<HTREEITEM>(lParam));
        return item ? EnsureVisible(item) : FALSE;
    }
    case TVM_GETISEARCHSTRINGA:
    {
        if (GetTickCount() - m_searchTime > 2 * GetDoubleClickTime())
            m_search.clear();
        if (auto* out = reinterpret_cast<LPSTR>(lParam))
            memcpy(out, m_search.c_str(), m_search.size() + 1);
        return static_cast<LRESULT>(m_search.size());
    }
    case TVM_SETTOOLTIPS:
    {
        // The caller owns what it hands over, and takes back what it replaces.
        HWND old = m_tooltips;
        m_tooltips = reinterpret_cast<HWND>(wParam);
        m_ownTooltips = false;
        m_tipItem = nullptr;
        if (m_tooltips && m_tooltips != old)
            AddLabelTipTool(m_tooltips);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETTOOLTIPS:
        return reinterpret_cast<LRESULT>(m_tooltips);
    case TVM_SETITEMHEIGHT:
    {
        int old = ItemHeight();
        int height = static_cast<int>(static_cast<short>(LOWORD(wParam)));
        if (height < 1)
            m_customHeight = 0;
        else
            m_customHeight = HasStyle(TVS_NONEVENHEIGHT) || height < 2 ? height : (height & ~1);
        ClampScroll();
        UpdateScroll();
        Invalidate();
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return ItemHeight();
    case TVM_SETBKCOLOR:
        return ReportedColour(SetColour(m_bk, lParam));
    case TVM_GETBKCOLOR:
        return ReportedColour(m_bk);
    case TVM_SETTEXTCOLOR:
        return ReportedColour(SetColour(m_text, lParam));
    case TVM_GETTEXTCOLOR:
        return ReportedColour(m_text);
    case TVM_SETLINECOLOR:
        return static_cast<LRESULT>(SetColour(m_line, lParam));
    case TVM_GETLINECOLOR:
        return static_cast<LRESULT>(m_line);

    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (m_ownTooltips && m_tooltips)
            SendMessage(m_tooltips, WM_SETFONT, wParam, FALSE);
        FontChanged();
        if (LOWORD(lParam))
            UpdateWindow(m_hwnd);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_STYLECHANGED:
        if (wParam == static_cast<WPARAM>(GWL_STYLE))
        {
            CheckBoxStyleChanged();
            Dirty();
            Remeasure();
            ClampScroll();
            UpdateScroll();
        }
        return 0;
    case WM_ENABLE:
        Invalidate();
        return 0;
    case WM_SIZE:
        ClampScroll();
        UpdateScroll();
        Invalidate();
        return 0;
    case WM_ERASEBKGND:
    {
        RECT rc = Client();
        FillSolid(reinterpret_cast<HDC>(wParam), rc, BkColour());
        return 1;
    }
    case WM_PAINT:
        PaintMessage(m_hwnd, wParam, [this](HDC hdc, const RECT* update) { Paint(hdc, update); });
        return 0;
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam), nullptr);
        return 0;
    case WM_SETFOCUS:
    {
        Invalidate();
        NMHDR hdr{};
        Notify(NM_SETFOCUS, &hdr);
        return 0;
    }
    case WM_KILLFOCUS:
    {
        Invalidate();
        NMHDR hdr{};
        Notify(NM_KILLFOCUS, &hdr);
        return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        Relay(msg, wParam, lParam);
        OnButtonDown(msg == WM_LBUTTONDOWN, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, wParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        Relay(msg, wParam, lParam);
        OnButtonDblClk(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_RBUTTONDBLCLK:
    {
        NMHDR hdr{};
        Notify(NM_RDBLCLK, &hdr);
        return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        Relay(msg, wParam, lParam);
        return 0;
    case WM_NOTIFY:
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        return hdr && m_tooltips && hdr->hwndFrom == m_tooltips ? OnToolTipNotify(hdr) : 0;
    }
    case WM_MOUSEMOVE:
        TrackLabelTip(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        Relay(msg, wParam, lParam);
        if (HasStyle(TVS_TRACKSELECT))
        {
            UINT flags = 0;
            TreeItem* item = HitTest(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, &flags);
            if (!(flags & TVHT_ONITEM))
                item = nullptr;
            if (item != m_hot)
            {
                m_hot = item;
                Invalidate();
                TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hwnd, 0};
                TrackMouseEvent(&tme);
            }
        }
        return 0;
    case WM_MOUSELEAVE:
        if (m_hot)
        {
            m_hot = nullptr;
            Invalidate();
        }
        return 0;
    case WM_TIMER:
        if (wParam == kEditTimer)
        {
            KillTimer(m_hwnd, kEditTimer);
            TreeItem* item = Find(m_editCandidate);
            m_editCandidate = nullptr;
            if (item && item == m_caret && HasStyle(TVS_EDITLABELS))
                EditLabel(item);
            return 0;
        }
        return ControlBase::Handle(msg, wParam, lParam);
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        OnChar(static_cast<char>(wParam));
        return 0;
    case WM_COMMAND:
        // The label edit grows with its text.
        if (m_edit && reinterpret_cast<HWND>(lParam) == m_edit && HIWORD(wParam) == EN_CHANGE)
        {
            int length = GetWindowTextLength(m_edit);
            std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
            GetWindowText(m_edit, buffer.data(), length + 1);
            HGDIOBJ old = SelectObject(m_measure, Font());
            int want = static_cast<int>(TextExtent(m_measure, buffer.data()).cx) + 4 * kLabelPadding;
            SelectObject(m_measure, old);
            RECT rc;
            GetWindowRect(m_edit, &rc);
            MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rc), 2);
            int room = Client().right - rc.left;
            if (want > rc.right - rc.left && room > rc.right - rc.left)
                SetWindowPos(m_edit, nullptr, 0, 0, std::min(want, room), rc.bottom - rc.top,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_VSCROLL:
        SetTop(ScrollRequest(wParam, m_top, 1, std::max(1, PageRows()), VisibleCount()));
        return 0;
    case WM_HSCROLL:
        SetXOffset(ScrollRequest(wParam, m_xOffset, AverageCharWidth(Font()),
                                 std::max(1, static_cast<int>(Client().right)), ContentWidth()));
        return 0;
    case WM_MOUSEWHEEL:
        ScrollLines(WheelLines(m_wheelRest, wParam));
        return 0;
    default:
        break;
    }
    return ControlBase::Handle(msg, wParam, lParam);
}

} // namespace

void RegisterTreeViewClass()
{
    RegisterControlClass(WC_TREEVIEW, &ControlProc<TreeView>, CS_DBLCLKS);
}

} // namespace plat::controls
