/*
 * Adds text search, colours and fonts per item, multiple selection and hot tracking to the tree
 * control behind m_pTreeCtrl. The selection is held in the control's own selected bits and caret,
 * with no second list here; in multi-select mode SetItemState announces changes of the selected
 * bit to the owner, who may refuse them. The OnTree handlers take the control's messages and
 * notifications and keep the stored item handles in step with the tree. Selection walks follow the
 * visible order, which fits because a collapse first deselects what it is about to hide.
 */
#include "toolkit/tabs/tree/XTTreeBase.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

namespace
{

// Marks a colour that is not set. The tree view returns the same value for a colour left to the
// system, which GetTreeBackColor and GetTreeTextColor test for.
constexpr COLORREF kNoColor = (COLORREF)-1;

COLORREF Clr(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

// A letter (in the current locale) or "_" next to a match makes it part of a longer word.
BOOL IsWordChar(char ch)
{
    return ch == '_' || std::isalpha((unsigned char)ch);
}

CString Lower(CString str)
{
    for (int i = 0; i < str.GetLength(); ++i)
        str.SetAt(i, (char)std::tolower((unsigned char)str[i]));
    return str;
}

} // namespace

CXTTreeBase::CLRFONT::CLRFONT() : logfont(), color(kNoColor), colorBack(kNoColor) {}

CXTTreeBase::CXTTreeBase() : m_mapColorFont(10)
{
    m_mapColorFont.InitHashTable(17);
}

CXTTreeBase::~CXTTreeBase() = default;

// ---- Navigation ----

HTREEITEM CXTTreeBase::GetNextTreeItem(HTREEITEM hItem, UINT nCode) const
{
    return (HTREEITEM)::SendMessage(TreeHwnd(), TVM_GETNEXTITEM, nCode, (LPARAM)hItem);
}

// Walks depth first, collapsed branches included: the first child, else the next sibling of the
// item or of its nearest ancestor that has one. Null after the last item.
HTREEITEM CXTTreeBase::GetNextItemInOrder(HTREEITEM hItem) const
{
    if (HTREEITEM hChild = GetNextTreeItem(hItem, TVGN_CHILD))
        return hChild;
    for (HTREEITEM h = hItem; h; h = GetNextTreeItem(h, TVGN_PARENT))
        if (HTREEITEM hNext = GetNextTreeItem(h, TVGN_NEXT))
            return hNext;
    return NULL;
}

// The reverse of GetNextItemInOrder: the item before is the last one in the previous sibling's
// subtree, or the parent when there is no previous sibling.
HTREEITEM CXTTreeBase::GetPrevItemInOrder(HTREEITEM hItem) const
{
    if (HTREEITEM hPrev = GetNextTreeItem(hItem, TVGN_PREVIOUS))
        return GetLastItem(hPrev);
    return GetNextTreeItem(hItem, TVGN_PARENT);
}

// Gives the last item of hItem's subtree, which is hItem itself when it has no children. Null
// stands for the whole tree, and an empty tree gives null.
HTREEITEM CXTTreeBase::GetLastItem(HTREEITEM hItem) const
{
    if (!hItem)
    {
        hItem = GetNextTreeItem(NULL, TVGN_ROOT);
        while (HTREEITEM hNext = hItem ? GetNextTreeItem(hItem, TVGN_NEXT) : NULL)
            hItem = hNext;
    }
    while (HTREEITEM hChild = hItem ? GetNextTreeItem(hItem, TVGN_CHILD) : NULL)
    {
        hItem = hChild;
        while (HTREEITEM hNext = GetNextTreeItem(hItem, TVGN_NEXT))
            hItem = hNext;
    }
    return hItem;
}

// ---- Search ----

BOOL CXTTreeBase::LabelMatches(HTREEITEM hItem, const CString& strSearch, BOOL bCaseSensitive, BOOL bWholeWord) const
{
    // strSearch must already be in lower case when bCaseSensitive is off, as only the label is
    // converted here. It must not be empty either, or nFrom would not advance. Both callers see to
    // this.
    CString strLabel = m_pTreeCtrl->GetItemText(hItem);
    if (!bCaseSensitive)
        strLabel = Lower(strLabel);
    const int nLength = strSearch.GetLength();
    for (int nFrom = 0;;)
    {
        const int nPos = strLabel.Find(strSearch, nFrom);
        if (nPos < 0)
            return FALSE;
        if (!bWholeWord)
            return TRUE;
        // Whole word "tab" in "tabs tab": the match at 0 is followed by "s", so the search goes on
        // from 3 and finds the one at 5, with a space before it and the end of the label after it.
        const BOOL bBefore = nPos > 0 && IsWordChar(strLabel[nPos - 1]);
        const BOOL bAfter = nPos + nLength < strLabel.GetLength() && IsWordChar(strLabel[nPos + nLength]);
        if (!bBefore && !bAfter)
            return TRUE;
        nFrom = nPos + nLength;
    }
}

// Tests the start item first, then goes round the tree once in the given direction, wrapping at
// the end, and gives up on coming back to the start. To get the next match, a caller must pass the
// item after the last match, not the match itself.
HTREEITEM CXTTreeBase::FindItem(LPCTSTR lpszSearch, BOOL bCaseSensitive, BOOL bDownDir, BOOL bWholeWord,
                                HTREEITEM hItem)
{
    if (!lpszSearch || !*lpszSearch || !::IsWindow(TreeHwnd()))
        return NULL;
    const CString strSearch = bCaseSensitive ? CString(lpszSearch) : Lower(lpszSearch);
    HTREEITEM hStart = hItem ? hItem : GetCaret();
    if (!hStart)
        hStart = GetNextTreeItem(NULL, TVGN_ROOT);
    BOOL bWrapped = FALSE;
    for (HTREEITEM h = hStart; h;)
    {
        if (LabelMatches(h, strSearch, bCaseSensitive, bWholeWord) && IsFindMatch(h))
            return h;
        h = bDownDir ? GetNextItemInOrder(h) : GetPrevItemInOrder(h);
        if (!h)
        {
            if (bWrapped)
                return NULL;
            bWrapped = TRUE;
            h = bDownDir ? GetNextTreeItem(NULL, TVGN_ROOT) : GetLastItem(NULL);
        }
        if (h == hStart)
            return NULL;
    }
    return NULL;
}

// Looks at the descendants of hItem, not at hItem. The recursion comes before the test, so a match
// deeper down wins over its parent.
HTREEITEM CXTTreeBase::FindItemInChildren(LPCTSTR lpszSearch, BOOL bCaseSensitive, BOOL bWholeWord, HTREEITEM hItem)
{
    if (!lpszSearch || !*lpszSearch || !::IsWindow(TreeHwnd()))
        return NULL;
    const CString strSearch = bCaseSensitive ? CString(lpszSearch) : Lower(lpszSearch);
    for (HTREEITEM hChild = GetNextTreeItem(hItem, TVGN_CHILD); hChild; hChild = GetNextTreeItem(hChild, TVGN_NEXT))
    {
        if (HTREEITEM hFound = FindItemInChildren(lpszSearch, bCaseSensitive, bWholeWord, hChild))
            return hFound;
        if (LabelMatches(hChild, strSearch, bCaseSensitive, bWholeWord) && IsFindMatch(hChild))
            return hChild;
    }
    return NULL;
}

// ---- Colours and fonts ----

CXTTreeBase::CLRFONT& CXTTreeBase::ColorFont(HTREEITEM hItem)
{
    // A new entry starts with neither colour set and no font.
    return m_mapColorFont[hItem];
}

void CXTTreeBase::SetItemFont(HTREEITEM hItem, const LOGFONT* pLogFont)
{
    if (!hItem)
        return;
    CLRFONT& entry = ColorFont(hItem);
    // An empty face name stands for no font, which is how GetItemFont reads it. The entry itself
    // stays, because it may hold colours.
    entry.logfont = pLogFont ? *pLogFont : LOGFONT();
    if (::IsWindow(TreeHwnd()))
        m_pTreeCtrl->Invalidate();
}

BOOL CXTTreeBase::GetItemFont(HTREEITEM hItem, LOGFONT* pLogFont)
{
    CLRFONT entry;
    if (!m_mapColorFont.Lookup(hItem, entry) || entry.logfont.lfFaceName[0] == 0)
        return FALSE;
    if (pLogFont)
        *pLogFont = entry.logfont;
    return TRUE;
}

void CXTTreeBase::SetItemBold(HTREEITEM hItem, BOOL bBold)
{
    SetPlainState(hItem, bBold ? TVIS_BOLD : 0, TVIS_BOLD);
    m_pTreeCtrl->Invalidate();
}

BOOL CXTTreeBase::IsItemBold(HTREEITEM hItem)
{
    return (GetItemState(hItem, TVIS_BOLD) & TVIS_BOLD) != 0;
}

void CXTTreeBase::SetItemColor(HTREEITEM hItem, COLORREF color)
{
    if (!hItem)
        return;
    ColorFont(hItem).color = color;
    if (::IsWindow(TreeHwnd()))
        m_pTreeCtrl->Invalidate();
}

void CXTTreeBase::SetItemBackColor(HTREEITEM hItem, COLORREF color)
{
    if (!hItem)
        return;
    ColorFont(hItem).colorBack = color;
    if (::IsWindow(TreeHwnd()))
        m_pTreeCtrl->Invalidate();
}

COLORREF CXTTreeBase::GetItemColor(HTREEITEM hItem)
{
    CLRFONT entry;
    return m_mapColorFont.Lookup(hItem, entry) ? entry.color : kNoColor;
}

COLORREF CXTTreeBase::GetItemBackColor(HTREEITEM hItem)
{
    CLRFONT entry;
    return m_mapColorFont.Lookup(hItem, entry) ? entry.colorBack : kNoColor;
}

// GetSelectionTextColor has the same branches and must keep matching them: a disabled tree with
// the focus gets COLOR_3DFACE text on COLOR_GRAYTEXT. clrDefault is left for a tree without focus
// and without TVS_SHOWSELALWAYS, unless the item is a drop target.
COLORREF CXTTreeBase::GetSelectionBackColor(UINT nState, BOOL bFocused, DWORD dwStyle, COLORREF clrDefault)
{
    const BOOL bEnabled = !(dwStyle & WS_DISABLED);
    if (bFocused || (nState & TVIS_DROPHILITED))
        return Clr(bEnabled ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT);
    if (dwStyle & TVS_SHOWSELALWAYS)
        return Clr(bEnabled ? COLOR_3DFACE : COLOR_GRAYTEXT);
    return clrDefault;
}

COLORREF CXTTreeBase::GetSelectionTextColor(UINT nState, BOOL bFocused, DWORD dwStyle, COLORREF clrDefault)
{
    const BOOL bEnabled = !(dwStyle & WS_DISABLED);
    if (bFocused || (nState & TVIS_DROPHILITED))
        return Clr(bEnabled ? COLOR_HIGHLIGHTTEXT : COLOR_3DFACE);
    if (dwStyle & TVS_SHOWSELALWAYS)
        return Clr(bEnabled ? COLOR_WINDOWTEXT : COLOR_3DFACE);
    return clrDefault;
}

COLORREF CXTTreeBase::GetTreeBackColor()
{
    if (!::IsWindowEnabled(TreeHwnd()))
        return Clr(COLOR_3DFACE);
    // The major version is in the high word, so a plain comparison orders versions: 4.71 is
    // 0x00040047 and 5.0, as 0x00050000, lies above it. Older controls do not know the colour
    // messages.
    if (XTPGetComCtlVersion() >= MAKELONG(71, 4))
    {
        const COLORREF clr = (COLORREF)::SendMessage(TreeHwnd(), TVM_GETBKCOLOR, 0, 0);
        if (clr != kNoColor)
            return clr;
    }
    return Clr(COLOR_WINDOW);
}

COLORREF CXTTreeBase::GetTreeTextColor()
{
    if (!::IsWindowEnabled(TreeHwnd()))
        return Clr(COLOR_GRAYTEXT);
    if (XTPGetComCtlVersion() >= MAKELONG(71, 4))
    {
        const COLORREF clr = (COLORREF)::SendMessage(TreeHwnd(), TVM_GETTEXTCOLOR, 0, 0);
        if (clr != kNoColor)
            return clr;
    }
    return Clr(COLOR_WINDOWTEXT);
}

// ---- Selection ----

BOOL CXTTreeBase::IsSelected(HTREEITEM hItem) const
{
    return (m_pTreeCtrl->CTreeCtrl::GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED) != 0;
}

BOOL CXTTreeBase::SetPlainState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    return hItem && m_pTreeCtrl->CTreeCtrl::SetItemState(hItem, nState, nStateMask);
}

// The tree view sends its own selection notifications for this move and the owner may refuse it,
// so it can fail. Null takes the caret away.
BOOL CXTTreeBase::MoveCaret(HTREEITEM hItem)
{
    return (BOOL)::SendMessage(TreeHwnd(), TVM_SELECTITEM, TVGN_CARET, (LPARAM)hItem);
}

UINT CXTTreeBase::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    // The focus bit is not read from the control but worked out from the caret.
    UINT nState = m_pTreeCtrl->CTreeCtrl::GetItemState(hItem, nStateMask & ~TVIS_FOCUSED);
    if ((nStateMask & TVIS_FOCUSED) && hItem && hItem == GetCaret())
        nState |= TVIS_FOCUSED;
    return nState;
}

BOOL CXTTreeBase::SelectItem(HTREEITEM hItem)
{
    // In multi-select mode the item joins the selection and the others stay selected. Null fails
    // there, while in single mode it clears the caret.
    if (m_bMultiSelect)
        return SetItemState(hItem, TVIS_FOCUSED | TVIS_SELECTED, TVIS_FOCUSED | TVIS_SELECTED);
    return MoveCaret(hItem);
}

BOOL CXTTreeBase::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    if (!hItem)
        return FALSE;
    if (!m_bMultiSelect)
        return SetPlainState(hItem, nState, nStateMask);

    const HTREEITEM hCaret = GetCaret();
    const BOOL bCaretWasSelected = hCaret && IsSelected(hCaret);
    const BOOL bItemWasSelected = IsSelected(hItem);
    if (nStateMask & TVIS_FOCUSED)
    {
        if (nState & TVIS_FOCUSED)
        {
            if (hCaret != hItem)
            {
                // The tree view deselects the caret it takes away and selects the one it gives:
                // the selection stays as the caller has it.
                if (hCaret && !MoveCaret(NULL))
                    return FALSE;
                const BOOL bMoved = MoveCaret(hItem);
                // Done before bMoved is tested, so the old caret gets its bit back even if the
                // move was refused. A caret that was selected is set again on any system; one that
                // was not is cleared explicitly only from Vista on.
                if (hCaret && (bCaretWasSelected || XTPOSVersionInfo()->IsWinVistaOrGreater()))
                    SetPlainState(hCaret, bCaretWasSelected ? TVIS_SELECTED : 0, TVIS_SELECTED);
                if (!bMoved)
                    return FALSE;
                // With TVIS_SELECTED in the mask, the block below settles the bit. The move has
                // normally selected the item by then, so a request to select finds no difference
                // and sends no second pair of notifications.
                if (!(nStateMask & TVIS_SELECTED))
                    SetPlainState(hItem, bItemWasSelected ? TVIS_SELECTED : 0, TVIS_SELECTED);
            }
        }
        else if (hItem == hCaret)
        {
            if (!MoveCaret(NULL))
                return FALSE;
            if (bItemWasSelected)
                SetPlainState(hItem, TVIS_SELECTED, TVIS_SELECTED);
        }
        nStateMask &= ~TVIS_FOCUSED;
    }

    if (nStateMask & TVIS_SELECTED)
    {
        const BOOL bSelect = (nState & TVIS_SELECTED) != 0;
        if (bSelect != IsSelected(hItem))
        {
            NMTREEVIEW nm = {};
            nm.hdr.code = TVN_SELCHANGING;
            // The item goes into itemNew when it is being selected and into itemOld when it is
            // being deselected; the other one stays zero. A nonzero answer to TVN_SELCHANGING
            // stops the change.
            TVITEM& item = bSelect ? nm.itemNew : nm.itemOld;
            item.mask = TVIF_HANDLE | TVIF_PARAM;
            item.hItem = hItem;
            item.lParam = (LPARAM)m_pTreeCtrl->GetItemData(hItem);
            item.state = nState;
            item.stateMask = nStateMask;
            if (SendNotify(&nm.hdr))
                return FALSE;
            SetPlainState(hItem, bSelect ? TVIS_SELECTED : 0, TVIS_SELECTED);
            nm.hdr.code = TVN_SELCHANGED;
            SendNotify(&nm.hdr);
        }
        nStateMask &= ~TVIS_SELECTED;
    }
    if (nStateMask)
        SetPlainState(hItem, nState, nStateMask);
    return TRUE;
}

BOOL CXTTreeBase::EnableMultiSelect(BOOL bMultiSelect)
{
    const BOOL bWas = m_bMultiSelect;
    // Switched off before SelectAllExcept runs, which makes its SetItemState calls plain ones:
    // SendNotify is not used, and the owner cannot keep an item selected.
    m_bMultiSelect = bMultiSelect;
    if (bWas && !bMultiSelect && ::IsWindow(TreeHwnd()))
    {
        // Back to the tree view's own single selection: the caret alone, if it was selected.
        const HTREEITEM hCaret = GetCaret();
        const BOOL bCaretSelected = hCaret && IsSelected(hCaret);
        SelectAllExcept(FALSE, hCaret);
        if (bCaretSelected)
            MoveCaret(hCaret);
        m_hAnchor = NULL;
    }
    return bWas;
}

// TVGN_NEXTVISIBLE passes over items in collapsed branches, while items merely scrolled out of
// view count. Nothing is cached, so GetSelectedCount and GetSelectedList walk the visible tree on
// each call.
HTREEITEM CXTTreeBase::GetFirstSelectedItem() const
{
    for (HTREEITEM h = GetNextTreeItem(NULL, TVGN_ROOT); h; h = GetNextTreeItem(h, TVGN_NEXTVISIBLE))
        if (IsSelected(h))
            return h;
    return NULL;
}

HTREEITEM CXTTreeBase::GetNextSelectedItem(HTREEITEM hItem) const
{
    for (HTREEITEM h = GetNextTreeItem(hItem, TVGN_NEXTVISIBLE); h; h = GetNextTreeItem(h, TVGN_NEXTVISIBLE))
        if (IsSelected(h))
            return h;
    return NULL;
}

HTREEITEM CXTTreeBase::GetPrevSelectedItem(HTREEITEM hItem) const
{
    for (HTREEITEM h = GetNextTreeItem(hItem, TVGN_PREVIOUSVISIBLE); h; h = GetNextTreeItem(h, TVGN_PREVIOUSVISIBLE))
        if (IsSelected(h))
            return h;
    return NULL;
}

int CXTTreeBase::GetSelectedCount() const
{
    int nCount = 0;
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
        ++nCount;
    return nCount;
}

void CXTTreeBase::GetSelectedList(CTreeItemList& list) const
{
    list.RemoveAll();
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
        list.AddTail(h);
}

void CXTTreeBase::SelectAllExcept(BOOL bSelect, HTREEITEM hExcept)
{
    for (HTREEITEM h = GetNextTreeItem(NULL, TVGN_ROOT); h; h = GetNextTreeItem(h, TVGN_NEXTVISIBLE))
        if (h != hExcept && IsSelected(h) != bSelect)
            SetItemState(h, bSelect ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

// Runs from hItem down to the last visible item and leaves those above it alone. Items already in
// the wanted state are skipped and cause no notifications.
void CXTTreeBase::SelectAll(BOOL bSelect, HTREEITEM hItem)
{
    for (HTREEITEM h = hItem ? hItem : GetNextTreeItem(NULL, TVGN_ROOT); h; h = GetNextTreeItem(h, TVGN_NEXTVISIBLE))
        if (IsSelected(h) != bSelect)
            SetItemState(h, bSelect ? TVIS_SELECTED : 0, TVIS_SELECTED);
}

// With A, B, C and D visible, the call (D, B, TRUE) finds the indexes 3 and 1, swaps them, selects
// B to D and deselects A. Without bOnly, A stays as it was.
void CXTTreeBase::SelectRange(HTREEITEM hFirst, HTREEITEM hLast, BOOL bOnly)
{
    if (!hFirst)
        hFirst = hLast;
    if (!hLast)
        hLast = hFirst;
    // The visible order decides which end comes first; an end that is not visible bounds nothing.
    std::vector<HTREEITEM> visible;
    for (HTREEITEM h = GetNextTreeItem(NULL, TVGN_ROOT); h; h = GetNextTreeItem(h, TVGN_NEXTVISIBLE))
        visible.push_back(h);
    auto find = [&](HTREEITEM hEnd) { return std::find(visible.begin(), visible.end(), hEnd) - visible.begin(); };
    ptrdiff_t nFrom = find(hFirst), nTo = find(hLast);
    const ptrdiff_t nCount = (ptrdiff_t)visible.size();
    // An end that was not found has the index nCount and takes the other end's place, so the range
    // is one item. If both are missing, nothing is in range and bOnly clears the visible
    // selection.
    if (nFrom == nCount)
        nFrom = nTo;
    if (nTo == nCount)
        nTo = nFrom;
    if (nFrom > nTo)
        std::swap(nFrom, nTo);
    for (ptrdiff_t i = 0; i < nCount; ++i)
    {
        const BOOL bInRange = nFrom < nCount && i >= nFrom && i <= nTo;
        if (bInRange && !IsSelected(visible[i]))
            SetItemState(visible[i], TVIS_SELECTED, TVIS_SELECTED);
        else if (!bInRange && bOnly && IsSelected(visible[i]))
            SetItemState(visible[i], 0, TVIS_SELECTED);
    }
}

// Returns whether the caret was among the items gone through; hParent itself is neither changed
// nor counted. With bRecurse only expanded children are entered, since items in a collapsed branch
// are not meant to be selected.
BOOL CXTTreeBase::SelectChildren(HTREEITEM hParent, BOOL bSelect, BOOL bRecurse)
{
    BOOL bCaret = FALSE;
    for (HTREEITEM h = GetNextTreeItem(hParent, TVGN_CHILD); h; h = GetNextTreeItem(h, TVGN_NEXT))
    {
        const UINT nState = GetItemState(h, TVIS_SELECTED | TVIS_FOCUSED | TVIS_EXPANDED);
        if (nState & TVIS_FOCUSED)
            bCaret = TRUE;
        if (((nState & TVIS_SELECTED) != 0) != (bSelect != FALSE))
            SetItemState(h, bSelect ? TVIS_SELECTED : 0, TVIS_SELECTED);
        if (bRecurse && (nState & TVIS_EXPANDED) && SelectChildren(h, bSelect, TRUE))
            bCaret = TRUE;
    }
    return bCaret;
}

// In multi-select mode this moves the caret and leaves the selected bits as they were; null takes
// the caret away.
void CXTTreeBase::FocusItem(HTREEITEM hItem)
{
    if (hItem)
        SetItemState(hItem, TVIS_FOCUSED, TVIS_FOCUSED);
    else if (HTREEITEM hCaret = GetCaret())
        SetItemState(hCaret, 0, TVIS_FOCUSED);
}

// ---- Window ----

BOOL CXTTreeBase::InitTree()
{
    return ::IsWindow(TreeHwnd());
}

// The caller sets the code and the item data; the sender fields are filled in here. Without a
// window or an owner the result is 0, which SetItemState takes as consent.
LRESULT CXTTreeBase::SendNotify(LPNMHDR pNMHDR)
{
    HWND hTree = TreeHwnd();
    if (!pNMHDR || !::IsWindow(hTree))
        return 0;
    pNMHDR->hwndFrom = hTree;
    pNMHDR->idFrom = (UINT_PTR)::GetDlgCtrlID(hTree);
    CWnd* pOwner = m_pTreeCtrl->GetOwner();
    return pOwner ? ::SendMessage(pOwner->m_hWnd, WM_NOTIFY, pNMHDR->idFrom, (LPARAM)pNMHDR) : 0;
}

BOOL CXTTreeBase::PreTranslateTreeMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN || !::IsWindow(TreeHwnd()))
        return FALSE;
    if ((TreeStyle() & TVS_EDITLABELS) && ::SendMessage(TreeHwnd(), TVM_GETEDITCONTROL, 0, 0))
    {
        // Straight to the edit, before a dialog takes Enter or Esc for its buttons.
        ::TranslateMessage(pMsg);
        ::DispatchMessage(pMsg);
        return TRUE;
    }
    if (pMsg->wParam == VK_RETURN && pMsg->hwnd == TreeHwnd())
        if (HTREEITEM hCaret = GetCaret())
            m_pTreeCtrl->Expand(hCaret, TVE_TOGGLE);
    return FALSE;
}

BOOL CXTTreeBase::OnTreeNotify(WPARAM /*wParam*/, LPARAM lParam, LRESULT* /*pResult*/)
{
    const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    if (pNMHDR && pNMHDR->code == TTN_SHOW && pNMHDR->hwndFrom &&
        pNMHDR->hwndFrom == (HWND)::SendMessage(TreeHwnd(), TVM_GETTOOLTIPS, 0, 0))
    {
        ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    return FALSE;
}

void CXTTreeBase::OnTreeCreate()
{
    InitTree();
}

void CXTTreeBase::OnTreeSize(UINT /*nType*/, int /*cx*/, int /*cy*/)
{
    // The control has to take its new size first, so that GetItemRect gives the label's new place.
    // The edit then goes 3 pixels left of the label and 1 above it: a label at (40, 20) puts it at
    // (37, 19).
    m_pTreeCtrl->Default();
    HWND hEdit = (HWND)::SendMessage(TreeHwnd(), TVM_GETEDITCONTROL, 0, 0);
    if (!hEdit || !m_htiEdit)
        return;
    CRect rcLabel;
    if (!m_pTreeCtrl->GetItemRect(m_htiEdit, &rcLabel, TRUE))
        return;
    ::SetWindowPos(hEdit, NULL, rcLabel.left - 3, rcLabel.top - 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CXTTreeBase::InvalidateSelectedLabels()
{
    for (HTREEITEM h = GetFirstSelectedItem(); h; h = GetNextSelectedItem(h))
    {
        CRect rcLabel;
        if (m_pTreeCtrl->GetItemRect(h, &rcLabel, TRUE))
            m_pTreeCtrl->InvalidateRect(rcLabel, TRUE);
    }
}

// The selection colours depend on the focus, so each selected label has to be repainted, not just
// the caret's.
void CXTTreeBase::OnTreeSetFocus(CWnd* /*pOldWnd*/)
{
    if (m_bMultiSelect)
        InvalidateSelectedLabels();
    m_pTreeCtrl->Default();
}

void CXTTreeBase::OnTreeKillFocus(CWnd* /*pNewWnd*/)
{
    m_pTreeCtrl->Default();
    if (m_bMultiSelect)
        InvalidateSelectedLabels();
}

BOOL CXTTreeBase::OnTreeBeginLabelEdit(NMHDR* pNMHDR, LRESULT* /*pResult*/)
{
    // Kept for OnTreeSize, which moves the edit along with its label.
    m_htiEdit = reinterpret_cast<NMTVDISPINFO*>(pNMHDR)->item.hItem;
    return FALSE; // the owner hears of it as well
}

BOOL CXTTreeBase::OnTreeEndLabelEdit(NMHDR* /*pNMHDR*/, LRESULT* /*pResult*/)
{
    m_htiEdit = NULL;
    return FALSE;
}

BOOL CXTTreeBase::OnTreeItemExpanding(NMHDR* pNMHDR, LRESULT* /*pResult*/)
{
    const NMTREEVIEW* pNMTV = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
    const UINT nAction = pNMTV->action;
    // The low two bits hold the basic action, 1 for collapse and 2 for expand: TVE_COLLAPSE with
    // TVE_COLLAPSERESET is 0x8001, and masked with 3 it gives 1. The notification comes before the
    // collapse, so SelectChildren still finds the caret on the child that is about to be hidden.
    if (m_bMultiSelect && ((nAction & TVE_TOGGLE) == TVE_COLLAPSE || (nAction & TVE_COLLAPSERESET)))
    {
        const HTREEITEM hItem = pNMTV->itemNew.hItem;
        // What the collapse hides is no longer selected; a hidden caret comes up to the item.
        if (SelectChildren(hItem, FALSE, TRUE) && !IsSelected(hItem))
            FocusItem(hItem);
    }
    return FALSE;
}

BOOL CXTTreeBase::OnTreeDeleteItem(NMHDR* pNMHDR, LRESULT* /*pResult*/)
{
    // A handle kept here must not outlive its item: a new item may get the same value and would
    // take over the colours or the hot state. Any further member that stores a handle has to be
    // cleared here too.
    const HTREEITEM hItem = reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemOld.hItem;
    m_mapColorFont.RemoveKey(hItem);
    if (m_hAnchor == hItem)
        m_hAnchor = NULL;
    if (m_hHotItem == hItem)
        m_hHotItem = NULL;
    if (m_htiEdit == hItem)
        m_htiEdit = NULL;
    return FALSE;
}

// ---- Hot tracking ----

void CXTTreeBase::OnTreeMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (TreeStyle() & TVS_TRACKSELECT)
    {
        UINT nHit = 0;
        HTREEITEM hItem = m_pTreeCtrl->HitTest(point, &nHit);
        // Only the icon, the label and the state icon count; over the button, the indent or the
        // space to the right no item is hot.
        if (!(nHit & TVHT_ONITEM))
            hItem = NULL;
        if (hItem != m_hHotItem)
        {
            m_hHotItem = hItem;
            m_pTreeCtrl->Invalidate();
            // Once the pointer has left the window, no further mouse move may arrive to clear the
            // hot item. The timer checks for that in OnTreeTimer.
            if (hItem)
                m_pTreeCtrl->SetTimer(kHotTimer, kHotElapse, nullptr);
        }
    }
    m_pTreeCtrl->Default();
}

void CXTTreeBase::OnTreeNcMouseMove(UINT /*nHitTest*/, CPoint /*point*/)
{
    if (m_hHotItem)
    {
        m_hHotItem = NULL;
        m_pTreeCtrl->Invalidate();
    }
    m_pTreeCtrl->Default();
}

void CXTTreeBase::OnTreeTimer(UINT_PTR nIDEvent)
{
    // The tree view runs timers of its own, which must reach Default.
    if (nIDEvent != kHotTimer)
    {
        m_pTreeCtrl->Default();
        return;
    }
    // OnTreeNcMouseMove and OnTreeDeleteItem clear the hot item without stopping the timer; it
    // stops itself here on the next tick.
    if (!m_hHotItem)
    {
        m_pTreeCtrl->KillTimer(kHotTimer);
        return;
    }
    const DWORD dwPos = ::GetMessagePos();
    // The position is in screen coordinates, like the window rectangle. The casts to short keep
    // the sign: left of the primary monitor x may be -10, which arrives as 0xFFF6 and would
    // otherwise read as 65526.
    const CPoint point((short)LOWORD(dwPos), (short)HIWORD(dwPos));
    CRect rcWindow;
    m_pTreeCtrl->GetWindowRect(&rcWindow);
    if (!rcWindow.PtInRect(point))
    {
        m_hHotItem = NULL;
        m_pTreeCtrl->KillTimer(kHotTimer);
        m_pTreeCtrl->Invalidate();
    }
}
