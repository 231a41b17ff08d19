// Tree views (class "SysTreeView32"): the model and class shared by the control's sources.
// TreeViewControl.cpp holds the model, the display order and the messages; TreeViewPaint.cpp
// the painting and label tips; TreeViewInput.cpp the mouse, keys and label editing.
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

#pragma once

#include "platform/controls/common/ItemControlSupport.h"
#include "platform/controls/ControlsInternal.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace plat::controls::treeview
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
    explicit TreeView(HWND hwnd) : ControlBase(hwnd) { m_root.state = TVIS_EXPANDED; }
    ~TreeView() override
    {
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
    MeasureDC m_measure;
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

} // namespace plat::controls::treeview
