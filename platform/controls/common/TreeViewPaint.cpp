// Tree views: painting and label tips.

#include "platform/controls/common/TreeViewInternal.h"

namespace plat::controls::treeview
{

// ---------------------------------------------------------------------------------------------
// Painting
// ---------------------------------------------------------------------------------------------

HFONT TreeView::BoldFont()
{
    // Derived on first use and kept. FreeFonts drops the copy when the control's font changes, so
    // the next call derives it from the new Font().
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
    // The control owns both derived fonts, but not the one Font() returns, which is left alone.
    // Nulling the handles lets BoldFont and HotFont rebuild on demand and makes a second call
    // harmless, as when the destructor runs after a font change.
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
    // Each cached width was measured with the old font. All of them are reset to unknown before
    // the scroll position and scroll bars are worked out again, so that no old width enters that
    // calculation.
    for (auto& [h, item] : m_items)
        item->textWidth = -1;
    ClampScroll();
    UpdateScroll();
    Invalidate();
}

void TreeView::CheckBoxStyleChanged()
{
    // A state image takes up room in the row, so the cached height and content width are dropped
    // whether the style was switched on or off. When it is off, nothing else is undone: the image
    // list and the items' state bits stay, and the destructor frees the list.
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
            // The bitmap is made compatible with the screen, not with the memory DC, which starts
            // out holding a monochrome bitmap and would yield another one. It is a strip of three
            // 16 pixel cells, 48 by 16.
            HBITMAP bmp = CreateCompatibleBitmap(screen, size * 3, size);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(dc, bmp);
            RECT all{0, 0, size * 3, size};
            // Magenta is the key colour: ImageList_AddMasked below turns every pixel of it
            // transparent. Cell 0 gets no drawing, so it comes out fully transparent.
            FillSolid(dc, all, RGB(255, 0, 255));
            for (int i = 1; i <= 2; ++i)
            {
                // A 13 pixel square inset by one pixel in its cell: for i = 1 it spans x from 17
                // to 30, for i = 2 from 33 to 46.
                RECT box{i * size + 1, 1, i * size + 14, 14};
                DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (i == 2 ? DFCS_CHECKED : 0));
            }
            // The bitmap has to be out of the DC before the image list can read it. The list makes
            // its own copy, so the bitmap is deleted afterwards.
            SelectObject(dc, old);
            DeleteDC(dc);
            ImageList_AddMasked(m_ownStateImages, bmp, RGB(255, 0, 255));
            DeleteObject(bmp);
        }
        // A state image list that is already set stays in use; the built-in one only fills the
        // gap.
        if (!m_stateImages)
            m_stateImages = m_ownStateImages;
        // Items without a state image become unchecked (index 1, stored in bits 12 to 15 as
        // 0x1000). Items that already have an index keep it, so existing check marks survive.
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
    // indentLeft is -1 for an item without an indent column of its own, such as a root item when
    // RootColumn() is false; it gets no branch.
    if (l.indentLeft >= 0)
    {
        const int x = l.indentLeft + m_indent / 2;
        const bool firstOfAll = item->parent == &m_root && !item->prev;
        // The line starts at the middle for the very first root item, as nothing lies above it,
        // and stops just past the middle for a last sibling, giving the corner shape. Otherwise it
        // runs the full row height and joins the rows above and below.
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
    // The same centre as the lines in DrawLines. PaintItem draws the button after them, so the
    // filled box covers their crossing.
    const int cx = l.indentLeft + m_indent / 2;
    const int cy = l.row.top + (l.row.bottom - l.row.top) / 2;
    // Right and bottom edges are exclusive, hence the + 1: with a size of 9 the box runs from cx -
    // 4 to cx + 5, and the centre pixel lies exactly in the middle.
    RECT box{cx - kButtonSize / 2, cy - kButtonSize / 2, cx + kButtonSize / 2 + 1, cy + kButtonSize / 2 + 1};
    FillSolid(hdc, box, BkColour());
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_GRAYTEXT));
    FrameRect(hdc, &box, frame);
    DeleteObject(frame);
    const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
    RECT minus{cx - 2, cy, cx + 3, cy + 1};
    FillSolid(hdc, minus, sign);
    // The vertical stroke turns the minus into a plus. A partially expanded item shows the plus
    // too, even though it is expanded.
    if (!(item->state & TVIS_EXPANDED) || (item->state & TVIS_EXPANDPARTIAL))
    {
        RECT plus{cx, cy - 2, cx + 1, cy + 3};
        FillSolid(hdc, plus, sign);
    }
}

void TreeView::PaintItem(HDC hdc, TreeItem* item, int visIndex, bool notifyItems, bool focused)
{
    // The handle is kept because notifications below can delete the item; the pointer is then
    // looked up again through Find instead of being trusted.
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
    // The cases are tried in order: drop target or focused selection, then an unfocused selection
    // with TVS_SHOWSELALWAYS, then the hot item. An unfocused selection without that style
    // therefore looks like an ordinary row, and can still show the hot colour.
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
    // Bold wins over hot: a bold item under the mouse keeps the bold font. The font is selected
    // before the item notification, so the handler finds it in the DC.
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
        // The handler may have destroyed the control or deleted this item. Each early return puts
        // the old font back first, since the DC outlives this row.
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
        // The colours went in with the defaults, so a handler that leaves them alone changes
        // nothing here. After CDRF_NEWFONT the font is whatever the handler left selected in the
        // DC.
        text = cd.clrText;
        back = cd.clrTextBk;
        if (answer & CDRF_NEWFONT)
            font = static_cast<HFONT>(GetCurrentObject(hdc, OBJ_FONT));
        // The handler may also have changed the item's text or the layout, so the rectangles are
        // computed afresh.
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
        // Fetching the image can call back to the parent, so the control and item are checked
        // again before drawing.
        if (!Alive() || !(item = Find(h)))
        {
            SelectObject(hdc, oldFont);
            return;
        }
        ImageList_Draw(m_images, image, hdc, l.icon.left, l.icon.top, ILD_NORMAL);
    }
    // While the label is being edited, its background, text and focus rectangle are left out,
    // since the edit window takes that place.
    const bool editing = m_edit && m_editItem == h;
    RECT fill = l.label;
    if ((style & TVS_FULLROWSELECT) && !(style & TVS_HASLINES) && highlight)
        fill = RECT{0, l.row.top, l.row.right, l.row.bottom};
    if (!editing)
    {
        // A label in the plain background colour is not filled: Paint has already covered the
        // client area.
        if (highlight || back != BkColour())
            FillSolid(hdc, fill, back);
        std::string label = Text(item);
        if (!Alive())
        {
            SelectObject(hdc, oldFont);
            return;
        }
        // If the handler selected another font without answering CDRF_NEWFONT, this puts the
        // intended one back.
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
    // The answer stays CDRF_DODEFAULT when items are not notified. The structure from the first
    // notification is reused, so state, level and lParam are those from before drawing, while the
    // item specification is set again in case the handler overwrote it.
    if (notifyItems && (answer & CDRF_NOTIFYPOSTPAINT) && (item = Find(h)))
    {
        cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(h);
        CustomDraw(&cd.nmcd, CDDS_ITEMPOSTPAINT, hdc, l.row);
    }
}

void TreeView::Paint(HDC hdc, const RECT* update)
{
    RECT client = Client();
    if (!BackgroundErased(hdc))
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
    // A row counts as soon as its top is inside the client area, so a cut-off last row is
    // included. With 16 pixel rows and a height of 50, tops 0, 16, 32 and 48 give four rows.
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
        // A null update rectangle means that every collected row is painted.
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
// Label tips
// ---------------------------------------------------------------------------------------------

void TreeView::CreateLabelTips()
{
    HWND tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hwnd, nullptr, nullptr, nullptr);
    // On failure m_tooltips stays null, and TrackLabelTip and Relay then do nothing.
    if (!tip)
        return;
    m_tooltips = tip;
    m_ownTooltips = true;
    SendMessage(tip, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    AddLabelTipTool(tip);
}

void TreeView::AddLabelTipTool(HWND tip)
{
    // The rectangle starts empty, so the tool covers nothing until TrackLabelTip gives it one. The
    // window and id together identify the tool, and TrackLabelTip must pass the same pair.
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
    // During label editing no item is looked up, which takes any current tip away.
    TreeItem* item = m_edit ? nullptr : HitTest(pt, &flags);
    HTREEITEM tipItem = nullptr;
    RECT tool{};
    if (item && (flags & TVHT_ONITEMLABEL))
    {
        const RowLayout l = Layout(item, VisIndex(item));
        const RECT client = Client();
        // Only a label that is cut off gets a tip. With a client width of 100, a label from 60 to
        // 140 yields a tool from 60 to 100, the part the mouse can reach.
        if (l.label.right > client.right || l.label.left < 0)
        {
            tipItem = item->handle;
            IntersectRect(&tool, &l.label, &client);
        }
    }
    // Nothing is sent while the mouse stays on the same label; otherwise each mouse move would pop
    // the tip that is showing.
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
    // The lookup goes by handle, so an item deleted since the last mouse move gives null, then an
    // empty text or a refused placement.
    TreeItem* item = Find(m_tipItem);
    switch (hdr->code)
    {
    case TTN_GETDISPINFOA:
    {
        auto* di = reinterpret_cast<NMTTDISPINFOA*>(hdr);
        // The tooltip gets a pointer into this string after the function returns, so the text
        // lives in a member and not in a local.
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
        // The row's top and height are saved before TTM_ADJUSTRECT, which grows the text rectangle
        // in place to the window rectangle needed around it.
        const int rowTop = text.top, rowHeight = text.bottom - text.top;
        SendMessage(hdr->hwndFrom, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&text));
        RECT tip{};
        GetWindowRect(hdr->hwndFrom, &tip);
        // Centres the tip on the row: a 20 pixel tip over a 16 pixel row starts 2 pixels above it.
        // Returning TRUE afterwards tells the tooltip that it has been placed and should not
        // choose a position itself.
        const int y = rowTop + (rowHeight - (tip.bottom - tip.top)) / 2;
        SetWindowPos(hdr->hwndFrom, nullptr, text.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    default:
        return 0;
    }
}

} // namespace plat::controls::treeview
