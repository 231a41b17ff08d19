// Tree views: mouse, keys and label editing.

#include "platform/controls/common/TreeViewInternal.h"

namespace plat::controls::treeview
{

// ---------------------------------------------------------------------------------------------
// Input
// ---------------------------------------------------------------------------------------------

TreeItem* TreeView::CaretOrVisibleAncestor()
{
    // The caret can sit inside a collapsed branch, where it has no row. The walk goes up until an
    // ancestor has a row, and yields null when there is no caret or the search reaches m_root,
    // which is never returned as an item.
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
    // The state image index is held in the state bits from bit 12 up. Index 0 means no image, so
    // the cycle runs from 1 to count - 1: with three images in the list, 1 becomes 2, and 2
    // becomes 3, which is out of range and wraps to 1.
    int index = static_cast<int>((item->state & TVIS_STATEIMAGEMASK) >> 12) + 1;
    if (index >= count)
        index = 1;
    item->state = (item->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(index);
    Invalidate();
}

void TreeView::OnButtonDown(bool left, POINT pt, WPARAM)
{
    // Read before EndEdit, which can hand the focus from the label editor to the tree. A click
    // that merely closes the editor must not count as a click on a focused tree.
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
    // The handle outlives the pointer: a notification handler may delete the item, so after each
    // one the item is looked up again with Find.
    const HTREEITEM h = item ? item->handle : nullptr;
    const DWORD style = Style();
    const UINT clickCode = left ? NM_CLICK : NM_RCLICK;
    NMHDR hdr{};

    // A press on the expand button only toggles the branch; the caret stays where it was.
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
    // With full row select, the areas left and right of the item count as part of it.
    const bool onItem = item && ((flags & TVHT_ONITEM) ||
                                 ((style & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT))));
    // Must be settled before the press is processed, while m_caret is still the old caret.
    // Otherwise the click that first selects an item would also start editing its label.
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
    // A nonzero answer from the parent means it has handled the click, so neither the context menu
    // nor the selection follows.
    if (Notify(clickCode, &hdr) || !Alive())
        return;
    if (!left)
    {
        // WM_CONTEXTMENU carries screen coordinates, while pt is relative to the client area.
        POINT screen = pt;
        ClientToScreen(m_hwnd, &screen);
        SendMessage(m_hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hwnd), MAKELPARAM(screen.x, screen.y));
        return;
    }
    item = h ? Find(h) : nullptr;
    if (!item || !onItem)
        return;
    // Selecting can be refused or redirected by the parent, so the caret is compared with the
    // pressed item again before an edit is scheduled.
    if (SelectCaret(item, TVC_BYMOUSE) && secondClick && Alive() && m_caret && m_caret->handle == h)
    {
        m_editCandidate = h;
        // Editing waits for one double click time, so that a second click can still arrive and
        // OnButtonDblClk can cancel it.
        SetTimer(m_hwnd, kEditTimer, GetDoubleClickTime(), nullptr);
    }
}

void TreeView::OnButtonDblClk(POINT pt)
{
    // The first click of the pair may have scheduled a label edit; a double click expands instead
    // of editing.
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
    // Kept for OnChar: the character message follows the key message, and a key the parent has
    // consumed must not feed the search.
    m_suppressChar = Notify(TVN_KEYDOWN, &kd.hdr) != 0;
    if (!Alive())
        return;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const auto& v = Visible();
    if (v.empty())
        return;
    // At least one row, so that rows - 1 below cannot be negative when the window is too short for
    // a full row.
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
        // Other keys go on to the handling below, so Ctrl with Space, for example, still toggles a
        // check box.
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
    // With m_top 10 and 5 rows, a caret on row 12 goes to row 10, and from row 10 it goes to row
    // 6. Moving by rows - 1 keeps one row of overlap between pages.
    case VK_PRIOR:
    {
        // To the first item in view, or a page up from there.
        int target = index > m_top ? m_top : index - (rows - 1);
        MoveCaretTo(v[std::clamp(target, 0, last)]);
        break;
    }
    case VK_NEXT:
    {
        // The mirror of page up: with m_top 10 and 5 rows the last row in view is 14, so the caret
        // goes from 12 to 14, and from 14 to 18, limited to the last row.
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
        // The first press closes an open branch; on a closed or childless item the key moves to
        // the parent, and top-level items stay put.
        if ((caret->state & TVIS_EXPANDED) && caret->first)
            Expand(caret, TVE_COLLAPSE, true, TVC_BYKEYBOARD);
        else if (caret->parent != &m_root)
            MoveCaretTo(caret->parent);
        break;
    case VK_RIGHT:
        // The first press opens the branch, the next one steps to its first child.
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
            // Pushed from last to first, so that the first child is popped first and the branch
            // opens from top to bottom.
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
    // Control characters such as Backspace, Enter and Escape are not search text.
    if (static_cast<unsigned char>(ch) < ' ')
        return;
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps to zero. With a double click
    // time of 500 ms, a pause of more than 1000 ms starts a new search.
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
    // Also true for a single character: "a" and "aa" both search for "a", while "ab" searches for
    // the whole prefix.
    bool sameLetter =
        std::all_of(m_search.begin(), m_search.end(), [&](char c) { return lower(c) == lower(m_search[0]); });
    std::string prefix = sameLetter ? m_search.substr(0, 1) : m_search;
    TreeItem* caret = CaretOrVisibleAncestor();
    int start = caret ? VisIndex(caret) : -1;
    const int n = static_cast<int>(v.size());
    // A single letter starts after the caret so that it moves on; a longer prefix starts at the
    // caret, which stays if it still matches. Without a caret, start is -1 and both cases begin at
    // row 0.
    int first = (sameLetter || start < 0) ? start + 1 : start;
    std::vector<HTREEITEM> order;
    // Each row is listed once, wrapping at the end: with 5 rows and the caret on row 4, a single
    // letter gives first = 5 and the order 0, 1, 2, 3, 4, so the caret's own row comes last.
    // Handles are collected up front because fetching a text below may run the parent's code and
    // change the tree.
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
// Label editing
// ---------------------------------------------------------------------------------------------

HWND TreeView::EditLabel(TreeItem* item)
{
    if (m_edit)
        EndEdit(false);
    if (!Alive() || !item || !(item = Find(item->handle)))
        return nullptr;
    const HTREEITEM h = item->handle;
    // The row has to be in view before its rectangle is used to place the editor.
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
    // A nonzero answer refuses the edit. The handler may also have destroyed the tree or deleted
    // the item.
    if (Notify(TVN_BEGINLABELEDIT, &di.hdr) || !Alive() || !(item = Find(h)))
        return nullptr;
    const int index = VisIndex(item);
    if (index < 0)
        return nullptr;
    RowLayout l = Layout(item, index);
    const RECT client = Client();
    // The label plus padding, but at least four indents, and then no further than the client edge
    // unless that leaves under 20 pixels. With an indent of 16 the minimum is 64; if 50 pixels
    // remain the width is 50, and if 5 remain it is 20.
    int width = std::max(static_cast<int>(l.label.right - l.label.left) + 2 * kLabelPadding, 4 * m_indent);
    width = std::min(width, std::max(20, static_cast<int>(client.right - l.label.left + kLabelPadding)));
    HWND edit = CreateWindowEx(0, "Edit", text.c_str(), WS_CHILD | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL,
                               l.label.left - kLabelPadding, l.label.top - 1, width, l.row.bottom - l.row.top + 2,
                               m_hwnd, nullptr, nullptr, nullptr);
    if (!edit)
        return nullptr;
    SendMessage(edit, WM_SETFONT, reinterpret_cast<WPARAM>((item->state & TVIS_BOLD) ? BoldFont() : Font()), FALSE);
    // Set before the editor gets the focus: EditProc treats a window as the active editor only
    // while it equals m_edit.
    m_edit = edit;
    m_editItem = h;
    m_editSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TreeView::EditProc)));
    SendMessage(edit, EM_SETSEL, 0, -1);
    ShowWindow(edit, SW_SHOW);
    SetFocus(edit);
    Invalidate();
    // The member, not the local handle: if the focus change has already ended the edit, the caller
    // gets null instead of a destroyed window.
    return m_edit;
}

BOOL TreeView::EndEdit(bool cancel)
{
    // The notifications below can take the focus from the editor, and its WM_KILLFOCUS calls
    // EndEdit again. m_ending makes that inner call return at once, so the parent is asked only
    // once.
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
        // Null text tells the parent that the edit was cancelled; it is notified in both cases.
        di.item.pszText = cancel ? nullptr : buffer.data();
        di.item.cchTextMax = static_cast<int>(buffer.size());
        accepted = Notify(TVN_ENDLABELEDIT, &di.hdr);
    }
    if (!Alive())
        return FALSE;
    if ((item = Find(h)) && !cancel && accepted)
    {
        // For a callback item the parent owns the text and is asked to store it. Otherwise the
        // text is kept here, and the widths measured for the old text are dropped.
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
    // Cleared before the focus moves and the window goes, so that EditProc passes the resulting
    // messages straight on instead of ending the edit again.
    m_edit = nullptr;
    m_editItem = nullptr;
    if (IsWindow(edit))
    {
        // Taken back only if the editor still has it; when the user has moved to another window,
        // the focus stays there.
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
        // Without this a dialog would take Enter and Escape for its default and cancel buttons,
        // and the editor would never see them.
        return CallWindowProc(super, hwnd, msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE)
        {
            // Enter commits and Escape cancels. The editor is normally destroyed on return, so the
            // key is not passed on to it.
            self->EndEdit(wParam == VK_ESCAPE);
            return 0;
        }
        break;
    case WM_CHAR:
        // The characters belonging to the two keys handled above; a single-line edit control would
        // beep at them.
        if (wParam == '\r' || wParam == 27)
            return 0;
        break;
    case WM_KILLFOCUS:
    {
        // The edit control finishes its own focus handling first, because EndEdit destroys the
        // window.
        LRESULT r = CallWindowProc(super, hwnd, msg, wParam, lParam);
        self->EndEdit(false);
        return r;
    }
    case WM_NCDESTROY:
        // Takes the subclass off before the last message, so that nothing reaches EditProc for
        // this window afterwards.
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
        return CallWindowProc(super, hwnd, msg, wParam, lParam);
    default:
        break;
    }
    return CallWindowProc(super, hwnd, msg, wParam, lParam);
}

} // namespace plat::controls::treeview
