// Tree views: the model, the display order and geometry, and the messages.

#include "platform/controls/common/TreeViewInternal.h"

namespace plat::controls::treeview
{

// ---------------------------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------------------------

bool TreeView::HasChildren(TreeItem* item)
{
    if (item->children == kChildrenAuto)
        return item->first != nullptr;
    if (item->children == I_CHILDRENCALLBACK)
    {
        // The struct starts zeroed, so an owner that does not answer leaves cChildren at 0, which
        // reads as "no children".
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

// Returns the label by value. For a callback item this sends TVN_GETDISPINFO, and the owner's
// handler may delete items or destroy the control. GetItem shows the pattern to follow afterwards:
// check Alive(), then find the item again by its handle.
std::string TreeView::Text(TreeItem* item)
{
    if (!item->textCallback)
        return item->text;
    // Filled with zeros so that an owner that writes nothing yields an empty label.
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
    // The owner may fill the buffer to the last byte without a terminator; strnlen keeps the read
    // inside it.
    if (di.item.pszText == buffer.data())
        return std::string(buffer.data(), strnlen(buffer.data(), buffer.size()));
    // The owner's text is copied into the returned string here, so its pointer has to stay valid
    // no longer than this statement.
    return di.item.pszText;
}

// The owner is asked only when the stored index is I_IMAGECALLBACK, and the answer is not kept, so
// each call asks again. The mask names just the one image wanted, and the matching field is read
// back. An unanswered request gives index 0.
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

// Builds the item completely, picks the sibling it goes after, links it, and only then updates the
// count, width and scroll bars, which depend on the links. Returns null, with nothing added, if
// the parent cannot be resolved or is gone after the owner's callbacks.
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
    // The handle is a running number, not an address. Methods can therefore keep it across a
    // notification and use it to ask whether the item still exists.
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
    // Anything other than the callback value is reduced to 0 or 1, so a caller that passes a real
    // count such as 5 stores 1.
    if (in.mask & TVIF_CHILDREN)
        item->children = in.cChildren == I_CHILDRENCALLBACK ? I_CHILDRENCALLBACK : (in.cChildren ? 1 : 0);
    if (in.mask & TVIF_INTEGRAL)
        item->integral = std::max(1, in.iIntegral);
    // Only bits named in stateMask are taken. The focus bit follows the caret and
    // TVIS_EXPANDEDONCE records a past Expand, so a new item may not bring either along.
    if (in.mask & TVIF_STATE)
        item->state = in.state & in.stateMask & ~(TVIS_FOCUSED | TVIS_EXPANDEDONCE);
    // Index 0 in the state image bits means no image, so a check box tree gives such an item image
    // 1. An index the caller supplied is kept.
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
        // An item whose own label comes from a callback is not compared at all; it goes to the
        // end.
        if (item->textCallback)
        {
            after = parent->last;
        }
        else
        {
            // Walks the siblings until one sorts after the new label, which assumes they are
            // already in order. Equal labels are passed over: adding a second "b" to a, b, c makes
            // b the last value of after, so the new item lands between the old "b" and "c".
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
        // A null handle, TVI_LAST, an unknown handle and a sibling that sits under another parent
        // all end up the same way: the item is appended as the last child.
        TreeItem* sibling = (where && where != TVI_LAST) ? Find(where) : nullptr;
        after = (sibling && sibling->parent == parent) ? sibling : parent->last;
    }

    // The new item's own links are set first, because after->next is still needed to find the
    // right-hand neighbour. With A, C and after = A, item->next becomes C, then C points back to
    // the item, and last A points forward to it. A missing neighbour means the parent's first or
    // last moves instead.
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
    // Ownership passes to m_items on the next line. The raw pointer stays good, since moving the
    // unique_ptr does not move the item.
    HTREEITEM handle = item->handle;
    m_items.emplace(handle, std::move(owned));
    // The display order is rebuilt when next asked for; its length only grows by the new item.
    const bool countKnown = m_countKnown;
    Dirty();
    // A known count of 10 becomes 11 if the new item is shown and stays 10 if it is not. If the
    // count was not known, it is left for the next rebuild in Visible().
    if (countKnown)
    {
        m_visibleCount += Shown(item) ? 1 : 0;
        m_countKnown = true;
    }
    // This needs the parent link set above, and has to come before UpdateScroll, which reads the
    // content width.
    WidenFor(item);
    UpdateScroll();
    Invalidate();
    return handle;
}

// Takes an item out of its sibling chain without freeing it; m_items still owns it, and its
// children stay attached to it. The cleared parent link makes a second call return at once.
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

// Removes a whole branch, or every item when given the root, which itself stays. The order
// matters: the label edit ends, the caret moves out, the branch is marked dying, the owner is told
// item by item, and only then are the items unlinked and freed. Owner code can run at several of
// these points, so work continues by handle.
void TreeView::Delete(TreeItem* target)
{
    const bool all = target == &m_root;
    // The owner may ask to delete an item while it is handling TVN_DELETEITEM for the same branch.
    // That inner call returns here and leaves the outer one to finish.
    if (!all && target->dying)
        return;
    if (m_edit && m_editItem)
    {
        TreeItem* editing = Find(m_editItem);
        // An edit on an item outside the branch goes on; one inside it, or whose item no longer
        // exists, is ended.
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
            // The next sibling is preferred, then the previous one, then the parent. Deleting B
            // from A, B, C moves the caret to C, and deleting C moves it to B. A lone top-level
            // item has no candidate, so the caret is simply cleared.
            to = target->next ? target->next : target->prev;
            if (!to && target->parent != &m_root)
                to = target->parent;
        }
        // Refusal is switched off: the owner cannot keep the caret in a branch that is about to
        // go. Single-expand is off too, so a deletion does not open the neighbour.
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
        // A handler run by SelectCaret may have put the caret back into the branch. It is then
        // dropped directly, without another round of notifications.
        if (m_caret && IsAncestor(target, m_caret))
        {
            m_caret->state &= ~(TVIS_SELECTED | TVIS_FOCUSED);
            m_caret = nullptr;
        }
    }

    // Children before their parent; notifications go by handle, since the owner may delete or
    // insert other items meanwhile.
    std::vector<HTREEITEM> order;
    // A post-order walk with its own stack, so a deep tree does not use up the call stack. The
    // flag tells whether a node's children were already pushed. For P with children A and B, where
    // A has the child A1, the order comes out as A1, A, B, P.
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
    // The whole branch is marked before the first notification, so a nested Delete on one of its
    // items returns at the dying check.
    for (HTREEITEM h : order)
        if (TreeItem* node = FindAny(h))
            node->dying = true;
    for (HTREEITEM h : order)
    {
        TreeItem* node = FindAny(h);
        // The notified flag limits an item to one TVN_DELETEITEM. If the handler for a child
        // deletes the child's parent, the inner call lists the child again but skips it here.
        if (!node || node->notified)
            continue;
        node->notified = true;
        // The control's own pointers to the item are dropped before the owner is told, so a
        // handler that asks for the caret or drop target is not given the item being deleted.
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
        // Handles are collected first because Unlink clears the next link this loop follows. The
        // dying test spares a top-level item that the owner inserted during the notifications.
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
        // Only the top of the branch has to be unlinked, as everything below it is reached through
        // it and is erased along with it.
        Unlink(node);
    }
    // Nothing can be added under a dying item, so the branch goes whole.
    for (HTREEITEM h : order)
        m_items.erase(h);
    Dirty();
    // Losing items can make the content narrower, which WidenFor cannot express, so the width is
    // measured from scratch next time.
    m_widthKnown = false;
    ClampScroll();
    UpdateScroll();
    Invalidate();
}

// Opens, closes or toggles a branch. byUser makes the notifications go out every time;
// selectAction is the cause reported if the caret has to move up out of a closing branch. Item
// pointers are looked up again by handle after each step that may run owner code.
bool TreeView::Expand(TreeItem* item, UINT code, bool byUser, UINT selectAction)
{
    if (!item || item == &m_root)
        return false;
    // TVE_TOGGLE has the bits of both TVE_COLLAPSE (1) and TVE_EXPAND (2), so it also serves as
    // the mask that strips the partial and reset flags. A code of 0x8001 gives op 1 with the reset
    // flag, and a code with neither bit is rejected below.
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
        // A fully expanded item counts as success with no notification. A partially expanded one
        // goes on, so that a plain expand can clear its partial bit.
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
            // A nonzero answer refuses the expansion. Owners often add the children during this
            // notification, which is why item->first is not read until afterwards.
            if (Notify(TVN_ITEMEXPANDING, &nm.hdr) || !Alive())
                return false;
            item = Find(h);
            if (!item)
                return false;
        }
        // Going from partly to fully expanded shows no new rows, so the count must not grow a
        // second time.
        const bool wasExpanded = (item->state & TVIS_EXPANDED) != 0;
        item->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
        if (partial)
            item->state |= TVIS_EXPANDPARTIAL;
        else
            item->state &= ~TVIS_EXPANDPARTIAL;
        // The display order's length grows by the items this shows, counted on the way: filling a
        // tree item by item, each expanded, never rebuilds the order.
        const bool countKnown = m_countKnown, itemShown = Shown(item);
        Dirty();
        int appeared = 0;
        // Each stack entry is the first item of a sibling chain. The chain is walked, and every
        // open item with children adds its own chain. With children A (open, two children) and B
        // (closed, three children), appeared ends at 4. A branch without children pushes null and
        // counts 0.
        for (std::vector<TreeItem*> shown{item->first}; !shown.empty();)
        {
            TreeItem* c = shown.back();
            shown.pop_back();
            for (; c; c = c->next)
            {
                ++appeared;
                WidenFor(c);
                if ((c->state & TVIS_EXPANDED) && c->first)
                    shown.push_back(c->first);
            }
        }
        if (countKnown)
        {
            // Rows are added only if the item itself is shown; opening a branch inside a closed
            // one changes nothing on display.
            m_visibleCount += itemShown && !wasExpanded ? appeared : 0;
            m_countKnown = true;
        }
        if (byUser)
        {
            // Show as many of the new children as fit, keeping the item itself in view.
            int index = VisIndex(item), rows = std::max(1, PageRows());
            if (index >= 0 && item->last)
            {
                // Follows the last child of the last child for as long as each is open, to find
                // the bottom row of the branch.
                int lastIndex = index;
                for (TreeItem* c = item->last; c; c = c->last)
                {
                    lastIndex = VisIndex(c);
                    if (!(c->state & TVIS_EXPANDED))
                        break;
                }
                // With 10 rows, m_top 0, the item at 8 and the last row at 12, m_top becomes
                // min(8, 3) = 3 and rows 3 to 12 show. With the last row at 25 it becomes min(8,
                // 16) = 8, which puts the item on the top row rather than above it.
                if (lastIndex >= m_top + rows)
                    m_top = std::min(index, lastIndex - rows + 1);
            }
        }
        ClampScroll();
        UpdateScroll();
        Invalidate();
        // Sent last, when the count and scroll state are settled. The item is not touched
        // afterwards, since the handler may delete it.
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
    // A reset goes on even if the item is already closed, because its children still have to be
    // deleted; no expand notifications go out in that case.
    if (!(item->state & TVIS_EXPANDED) && !reset)
        return false;
    // An item opened through its state bits in Insert lacks TVIS_EXPANDEDONCE, so closing it by
    // message still notifies. After a real Expand only the user's collapse does.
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
        // With the bit cleared, the next expansion notifies again, which gives the owner the
        // chance to supply the children deleted below.
        item->state &= ~TVIS_EXPANDEDONCE;
        std::vector<HTREEITEM> children;
        // Delete runs the owner's handlers, which may remove siblings too. Handles are gathered up
        // front and each is looked up just before use.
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

// Moves the caret, or clears it when item is null. The sequence is TVN_SELCHANGING, the state
// bits, opening and scrolling to the item, optional single-expand, then TVN_SELCHANGED. mayRefuse
// decides whether the owner's objection counts.
bool TreeView::SelectCaret(TreeItem* item, UINT action, bool mayRefuse, bool singleExpand)
{
    // Selecting the current caret again sends no selection notifications but still brings the item
    // into view.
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
    // The old caret is read after TVN_SELCHANGING, not before, because the handler may itself have
    // moved or deleted it. The bits are cleared on whichever item holds the caret now.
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
        // TVC_UNKNOWN stands for a change with no mouse or keyboard cause; such changes do not
        // open or close branches here.
        if (item && singleExpand && HasStyle(TVS_SINGLEEXPAND) && action != TVC_UNKNOWN)
        {
            NMTREEVIEW se{};
            se.action = action;
            FillNotifyItem(se.itemOld, old && Find(hOld) ? old : nullptr);
            FillNotifyItem(se.itemNew, item);
            // Any nonzero answer skips both halves, the collapse of the old item and the expansion
            // of the new one.
            if (!Notify(TVN_SINGLEEXPAND, &se.hdr) && Alive())
            {
                TreeItem* previous = Find(hOld);
                // The old item stays open if the new one lies inside it, since closing it would
                // hide the item just selected.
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
    // Built anew, because expansions and handlers in between may have changed or removed either
    // item.
    nm = NMTREEVIEW{};
    nm.action = action;
    FillNotifyItem(nm.itemOld, Find(hOld));
    FillNotifyItem(nm.itemNew, Find(hNew));
    // A deleted old item is still named by its handle. The mask then leaves out the other fields,
    // as there is nothing left to fill them from.
    if (hOld && !Find(hOld))
    {
        nm.itemOld.mask = TVIF_HANDLE;
        nm.itemOld.hItem = hOld;
    }
    Notify(TVN_SELCHANGED, &nm.hdr);
    return true;
}

// Keeps m_drop and the TVIS_DROPHILITED bit in step, so at most one item is marked through this
// method. Null clears the mark.
void TreeView::SetDropHighlight(TreeItem* item)
{
    if (m_drop)
        m_drop->state &= ~TVIS_DROPHILITED;
    m_drop = item;
    if (item)
        item->state |= TVIS_DROPHILITED;
    Invalidate();
}

// Fills only the fields named in the mask. Text and images come first because they may call the
// owner; the item is then looked up again before its stored fields are read. Without ex, iIntegral
// is left untouched.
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
            // cchTextMax includes the terminator: a size of 5 with the label "Folder" copies 4
            // characters and returns "Fold".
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

// Changes an item in place and sends no notifications, not even when the state bits open or close
// a branch. That is why it repairs the caret and drop target itself instead of calling Expand or
// SelectCaret.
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
        // -1 marks the cached width as unknown, so TextWidth measures the new label when next
        // asked.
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
        // Bits outside the mask survive. With state 0x22 (expanded, selected), mask 0x30 and new
        // bits 0x10, the result is 0x12: bold comes on, expanded goes off and selected stays.
        UINT state = (item->state & ~mask) | (in->state & mask);
        // The exclusive-or leaves the bits that really change. Bold labels are measured in another
        // font, so a change there voids the cached width.
        if ((state ^ item->state) & TVIS_BOLD)
            item->textWidth = -1;
        if ((state ^ item->state) & (TVIS_EXPANDED | TVIS_EXPANDPARTIAL))
            Dirty();
        item->state = state;
        if (mask & TVIS_DROPHILITED)
        {
            // Setting the bit on a new item takes it from the previous drop target; clearing it on
            // the current target leaves none.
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

// Two switches: the first serves codes that ignore the handle or, for TVGN_CHILD, accept the root
// as well. The second needs a real item, so an unknown handle returns null before it is reached.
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
        // This is the last row in display order, which may lie far below the rows now on screen.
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
        // The root is internal and is not handed out, so a top-level item reports no parent.
        return item->parent == &m_root ? nullptr : handle(item->parent);
    case TVGN_NEXTVISIBLE:
    {
        // An item inside a closed branch has no place in the display order and gets a negative
        // index, which yields null here.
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

// Sorts a snapshot of the children by key, checks it against the current child list, and only then
// relinks. An owner's comparison function gets the two lParam values, not the items.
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
        // Labels are fetched once per child before sorting, so callback items are not asked again
        // at every comparison and the keys cannot change halfway through.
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
    // Both lists are sorted by address to compare them as sets, whatever their order. If a child
    // was added or removed meanwhile, the existing order is kept and the call fails.
    std::vector<TreeItem*> a = now, b = kids;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b)
        return FALSE;
    parent->first = parent->last = nullptr;
    TreeItem* prev = nullptr;
    for (TreeItem* c : kids)
    {
        // Both links are rewritten from scratch, since the old neighbours mean nothing in the new
        // order. The last child ends with a null next.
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
    // The display order has to be rebuilt, but the same rows are shown, so the measured width is
    // left alone.
    Dirty();
    Invalidate();
    return TRUE;
}

// Opens every closed ancestor, then scrolls the least distance that brings the row into view.
// Returns TRUE only if it scrolled and no ancestor had to be opened; FALSE is therefore not a sign
// of failure.
BOOL TreeView::EnsureVisible(TreeItem* item)
{
    const HTREEITEM h = item->handle;
    bool expanded = false;
    std::vector<HTREEITEM> ancestors;
    for (TreeItem* p = item->parent; p && p != &m_root; p = p->parent)
        ancestors.push_back(p->handle);
    // Ancestors were gathered from the inside out, so the reverse walk opens the outermost first.
    // Handles are used because Expand may notify the owner, who may delete items.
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
    // The index is negative if the owner refused to open one of the ancestors.
    int index = VisIndex(item);
    if (index < 0)
        return FALSE;
    int rows = std::max(1, PageRows());
    int before = m_top;
    // An item above the view becomes the top row and one below it the bottom row. With m_top 5, 10
    // rows and index 20, the new top is 11, so rows 11 to 20 show.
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
    // The flat list is cached until Dirty() marks it stale. Callers get a reference to the member,
    // so they should not hold it across anything that may change the tree, as a rebuild refills
    // the same vector.
    if (!m_visibleDirty)
        return m_visible;
    m_visibleDirty = false;
    // Each rebuild stamps the items it lists with a new number. Items now hidden keep an older
    // stamp, which tells that their visIndex is out of date without visiting them.
    ++m_generation;
    m_visible.clear();
    std::vector<TreeItem*> stack;
    // Siblings are pushed last to first so that they come off the stack first to last, with an
    // open item's children placed before its next sibling.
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

// A value above 0 is the cached result. Otherwise the row must fit the font plus 3 pixels and
// either image list plus 1, then is rounded up to even unless TVS_NONEVENHEIGHT is set. A font
// height of 16 gives 19, 16-pixel images need 17, and the result is 20.
int TreeView::DefaultItemHeight()
{
    if (m_defaultHeight > 0)
        return m_defaultHeight;
    int height = m_measure.Metrics(Font()).tmHeight + 3;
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

// Ordinary labels are measured once and cached. Callback labels are fetched and measured every
// time, as the owner may answer differently on each call.
int TreeView::TextWidth(TreeItem* item)
{
    if (!item->textCallback && item->textWidth >= 0)
        return item->textWidth;
    std::string text = Text(item);
    const int width =
        text.empty()
            ? 0
            : static_cast<int>(m_measure.Select((item->state & TVIS_BOLD) ? BoldFont() : Font()).Extent(text).cx);
    if (!item->textCallback)
        item->textWidth = width;
    return width;
}

// Computes a row's rectangles in client coordinates, moving x to the right past the indent, the
// state image and the icon to the label. A missing image list leaves its rectangle empty and takes
// no space. visIndex need not be on screen; rows scrolled away get coordinates outside the client
// area.
TreeView::RowLayout TreeView::Layout(TreeItem* item, int visIndex)
{
    RowLayout l{};
    const int h = ItemHeight();
    const RECT client = Client();
    const int top = (visIndex - m_top) * h;
    l.row = RECT{0, top, client.right, top + h};
    const int columns = Level(item) + (RootColumn() ? 1 : 0);
    // For level 1 with a root column, an indent of 19 and no scrolling, columns is 2, the content
    // starts at 38, and the innermost column, where the button goes, starts at 19.
    int x = columns * m_indent - m_xOffset;
    l.indentLeft = columns > 0 ? x - m_indent : -1;
    int cx = 0, cy = 0;
    if (m_stateImages && ImageList_GetIconSize(m_stateImages, &cx, &cy))
    {
        // Centred in the row: a 16-pixel image in a 20-pixel row starts 2 pixels down.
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

// Row 0 will do, since only the horizontal position matters. Adding m_xOffset undoes the
// subtraction in Layout, so the result does not depend on how far the view is scrolled.
int TreeView::RightEdge(TreeItem* item)
{
    return static_cast<int>(Layout(item, 0).label.right) + m_xOffset;
}

// The widest shown row, measured when first needed after m_widthKnown was cleared. This visits
// every shown item, which is why WidenFor avoids it where it can.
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
    // An item inside a closed branch takes no room, so the width stands.
    for (TreeItem* p = item->parent; p && p != &m_root; p = p->parent)
        if (!(p->state & TVIS_EXPANDED))
            return;
    // The owner's text is not asked for here; the width is marked unknown and ContentWidth
    // measures it later.
    if (item->textCallback)
        m_widthKnown = false;
    else
        m_contentWidth = std::max(m_contentWidth, RightEdge(item));
}

void TreeView::ClampScroll()
{
    int count = VisibleCount();
    int rows = std::max(1, PageRows());
    // With 30 shown items and 10 rows, m_top may run from 0 to 20. When everything fits, the inner
    // max holds the upper limit at 0, as std::clamp needs limits in the right order.
    m_top = std::clamp(m_top, 0, std::max(0, count - rows));
    if (HasStyle(TVS_NOHSCROLL))
        m_xOffset = 0;
}

// Callers may pass a row beyond the end; ClampScroll brings m_top back into range.
void TreeView::SetTop(int top)
{
    MoveScrollPosition(
        m_hwnd, m_top, top, [this] { ClampScroll(); }, [this] { UpdateScroll(); });
}

void TreeView::SetXOffset(int x)
{
    MoveScrollPosition(
        m_hwnd, m_xOffset, x,
        [this]
        {
            // Content 500 pixels wide in a client area of 300 can scroll by up to 200.
            const int limit = std::max(0, ContentWidth() - static_cast<int>(Client().right));
            m_xOffset = HasStyle(TVS_NOHSCROLL) ? 0 : std::clamp(m_xOffset, 0, limit);
        },
        [this] { UpdateScroll(); });
}

void TreeView::UpdateScroll()
{
    // The scroll position lives here (m_top in items, m_xOffset in pixels); the bars show it.
    SettleScrollBars(m_hwnd, m_inScrollUpdate,
                     [this]
                     {
                         // Clamped inside the callback, because a scroll bar that appears or goes
                         // changes how many rows and pixels fit.
                         ClampScroll();
                         if (Style() & TVS_NOSCROLL)
                             return;
                         ShowScrollModel(m_hwnd, SB_VERT, VisibleCount(), PageRows(), m_top);
                         const int width = HasStyle(TVS_NOHSCROLL) ? 0 : ContentWidth();
                         // Read after the vertical bar is set, since that bar takes its width from
                         // the client area.
                         const int page = static_cast<int>(Client().right);
                         m_xOffset = std::clamp(m_xOffset, 0, std::max(0, width - page));
                         ShowScrollModel(m_hwnd, SB_HORZ, width, page, m_xOffset);
                     });
}

// Finds the item in the row under a client point and reports which part was hit. flags is written
// on every path, so it must not be null. Outside the client area, or below the last row, the
// result is null.
TreeItem* TreeView::HitTest(POINT pt, UINT* flags)
{
    const RECT client = Client();
    UINT f = 0;
    // The horizontal and vertical flags combine: a point at (-5, -5) gives TVHT_TOLEFT together
    // with TVHT_ABOVE.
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
    // With m_top 4, rows of 20 pixels and y at 50, the row is 4 + 2 = 6. A negative y was turned
    // away above, so the division rounds down as needed.
    int index = m_top + pt.y / ItemHeight();
    const auto& v = Visible();
    if (index >= static_cast<int>(v.size()))
    {
        *flags = TVHT_NOWHERE;
        return nullptr;
    }
    TreeItem* item = v[index];
    RowLayout l = Layout(item, index);
    // An empty rectangle, as Layout leaves for a missing image list, matches no point, so the test
    // falls through to the next part.
    auto inX = [&](const RECT& r) { return r.right > r.left && pt.x >= r.left && pt.x < r.right; };
    const int contentLeft = (Level(item) + (RootColumn() ? 1 : 0)) * m_indent - m_xOffset;
    // Left of the content, only the innermost column counts as the button, and only if the style
    // shows buttons and the item has children. The style is tested first, so the owner is not
    // asked about children needlessly.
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
// Messages
// ---------------------------------------------------------------------------------------------

LRESULT TreeView::Handle(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Cases that return here are fully handled. Timers other than the edit timer, and messages
    // with no case, go to ControlBase::Handle.
    switch (msg)
    {
    case WM_CREATE:
        CheckBoxStyleChanged();
        if (!HasStyle(TVS_NOTOOLTIPS))
            CreateLabelTips();
        return 0;
    case WM_DESTROY:
        // The edit ends before the items go. Deleting the root's branch then lets the owner
        // release what it attached to the items, while the window still exists.
        if (m_edit)
            EndEdit(true);
        Delete(&m_root);
        // Only a tooltip window the control made itself is destroyed; one set through
        // TVM_SETTOOLTIPS belongs to the caller.
        if (m_ownTooltips && IsWindow(m_tooltips))
            DestroyWindow(m_tooltips);
        m_tooltips = nullptr;
        return 0;

    case TVM_INSERTITEMA:
        return reinterpret_cast<LRESULT>(Insert(reinterpret_cast<const TVINSERTSTRUCT*>(lParam)));
    case TVM_DELETEITEM:
    {
        auto h = reinterpret_cast<HTREEITEM>(lParam);
        // A null handle and TVI_ROOT both mean the whole tree.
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
        // The caller passes the item handle in the first bytes of the rectangle, so it must be
        // read before the result overwrites it.
        TreeItem* item = Find(*reinterpret_cast<HTREEITEM*>(rc));
        int index = item ? VisIndex(item) : -1;
        // An item in a closed branch has no rectangle. One that is merely scrolled out of view
        // does, with coordinates outside the client area.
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
        // The previous list goes back to the caller and is not destroyed here.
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
        // An unknown handle fails, so a stale one does not clear the selection by accident; a null
        // handle is the way to clear it.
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
            // SetTop limits the position, so an item near the end may not reach the top row: with
            // 30 items, 10 rows and index 25, the top becomes 20.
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
        // Typed search text expires after twice the double-click time; at 500 ms it is reported as
        // empty once more than 1000 ms have passed.
        if (GetTickCount() - m_searchTime > 2 * GetDoubleClickTime())
            m_search.clear();
        // A null buffer asks for the length alone. The length returned leaves out the terminator,
        // so the caller's buffer needs one byte more.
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
        // The height is read as a signed 16-bit value, so -1 arrives as less than 1 and restores
        // the default height. Otherwise odd heights are rounded down, 21 to 20, unless the style
        // allows them; 1 is kept, since rounding would make it 0.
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
        // Inside a dialog, this leaves the arrow keys and typed characters to the tree instead of
        // the dialog's own navigation.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_STYLECHANGED:
        // Changes to the extended style arrive with a different wParam and need no work here.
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
        NoteErased(reinterpret_cast<HDC>(wParam));
        return 1;
    }
    case WM_PAINT:
        ForgetErase();
        PaintMessage(m_hwnd, wParam, [this](HDC hdc, const RECT* update) { Paint(hdc, update); });
        return 0;
    case WM_PRINTCLIENT:
        ForgetErase();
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
            // Only the icon, label and state image count as hovering; the indent, button and the
            // space to the right do not.
            if (!(flags & TVHT_ONITEM))
                item = nullptr;
            if (item != m_hot)
            {
                m_hot = item;
                Invalidate();
                // A leave request is used up once WM_MOUSELEAVE arrives, so it is made again when
                // the hot item changes. Without it the highlight would stay after the mouse left
                // the window.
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
            // Window timers repeat, so this one is stopped on its first tick.
            KillTimer(m_hwnd, kEditTimer);
            TreeItem* item = Find(m_editCandidate);
            m_editCandidate = nullptr;
            // The selection may have moved or the item gone while the timer ran; editing starts
            // only if the candidate is still the caret.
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
            int want = static_cast<int>(m_measure.Select(Font()).Extent(buffer.data()).cx) + 4 * kLabelPadding;
            RECT rc;
            GetWindowRect(m_edit, &rc);
            MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rc), 2);
            int room = Client().right - rc.left;
            // The edit grows but does not shrink, and stops at the client area's right edge. At 80
            // pixels wide, wanting 120 with room for 100, it becomes 100.
            if (want > rc.right - rc.left && room > rc.right - rc.left)
                SetWindowPos(m_edit, nullptr, 0, 0, std::min(want, room), rc.bottom - rc.top,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return 0;
    case WM_VSCROLL:
        // Vertical positions count rows, so a line is 1 and a page is the number of rows that fit;
        // the horizontal case below works in pixels.
        SetTop(ScrollRequest(wParam, m_top, 1, std::max(1, PageRows()), VisibleCount()));
        return 0;
    case WM_HSCROLL:
        SetXOffset(ScrollRequest(wParam, m_xOffset, m_measure.AverageCharWidth(Font()),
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

} // namespace plat::controls::treeview

namespace plat::controls
{

void RegisterTreeViewClass()
{
    // CS_DBLCLKS is what makes Windows send the double-click messages that Handle deals with;
    // without it they would arrive as a second button press.
    RegisterControlClass(WC_TREEVIEW, &ControlProc<treeview::TreeView>, CS_DBLCLKS);
}

} // namespace plat::controls
