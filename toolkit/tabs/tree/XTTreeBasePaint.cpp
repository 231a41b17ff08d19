// The tree control's painting: the tree view paints itself into an off-screen buffer, then every
// visible label is drawn again in its own colours and font.
#include "toolkit/tabs/tree/XTTreeBase.h"

#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

namespace
{

// No RGB colour equals this, since its high byte is set; white, 0x00FFFFFF, can still be an item's
// own colour.
constexpr COLORREF kNoColor = (COLORREF)-1;

// The hot label's colour: the systems before the hot-track colour used the highlight colour.
COLORREF HotColor()
{
    const CXTPOSVersionInfo* pVersion = XTPOSVersionInfo();
    return XTPColorManager()->GetColor(pVersion->IsWin95() || pVersion->IsWinNT4() ? COLOR_HIGHLIGHT : COLOR_HOTLIGHT);
}

} // namespace

void CXTTreeBase::OnTreePaint()
{
    CPaintDC dc(m_pTreeCtrl);
    DoPaint(&dc, TRUE);
}

void CXTTreeBase::DoPaint(CDC* pDC, BOOL bLabels)
{
    if (!pDC || !::IsWindow(TreeHwnd()))
        return;
    CXTPClientRect rcClient(m_pTreeCtrl);
    CXTPBufferDC memDC(pDC->m_hDC, rcClient);
    memDC.FillSolidRect(rcClient, GetTreeBackColor());
    // The tree view paints into a device context passed in wParam, so lines, buttons and icons
    // land in the buffer, not on the screen.
    m_pTreeCtrl->DefWindowProc(WM_PAINT, (WPARAM)memDC.m_hDC, 0);
    if (bLabels && ::IsWindow(TreeHwnd()))
        DrawLabels(&memDC);
}

// Draws over what the tree view has just painted in the same buffer, so it must come after that.
// For each item, colours are settled in rising priority: tree, item, highlight, hot, edited.
void CXTTreeBase::DrawLabels(CDC* pDC)
{
    const HWND hTree = TreeHwnd();
    const DWORD dwStyle = TreeStyle();
    const HWND hEdit = (HWND)::SendMessage(hTree, TVM_GETEDITCONTROL, 0, 0);
    // Forgets the edited item once its edit control is gone, so that its label is not left blank.
    if (!(dwStyle & TVS_EDITLABELS) || !hEdit)
        m_htiEdit = NULL;

    HFONT hTreeFont = (HFONT)::SendMessage(hTree, WM_GETFONT, 0, 0);
    LOGFONT lfTree = {};
    if (!hTreeFont || !::GetObject(hTreeFont, sizeof(lfTree), &lfTree))
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lfTree), &lfTree);

    const BOOL bEnabled = ::IsWindowEnabled(hTree);
    const BOOL bFocused = ::GetFocus() == hTree;
    const COLORREF clrTreeBack = GetTreeBackColor();
    const COLORREF clrTreeText = GetTreeTextColor();
    const HTREEITEM hDrop = GetNextTreeItem(NULL, TVGN_DROPHILITE);
    const HTREEITEM hCaret = GetCaret();
    CXTPClientRect rcClient(hTree);
    const int nBkMode = pDC->SetBkMode(TRANSPARENT);

    // The count takes in only rows that fit completely; one more covers a row cut off at the
    // bottom.
    const int nCount = (int)m_pTreeCtrl->GetVisibleCount() + 1;
    HTREEITEM hItem = GetNextTreeItem(NULL, TVGN_FIRSTVISIBLE);
    for (int i = 0; i < nCount && hItem; ++i, hItem = GetNextTreeItem(hItem, TVGN_NEXTVISIBLE))
    {
        CRect rcLabel;
        if (!m_pTreeCtrl->GetItemRect(hItem, &rcLabel, TRUE))
            continue;
        // Wipes the tree view's own label and highlight up to the right edge, so nothing of them
        // shows beside text in another font or width.
        pDC->FillSolidRect(CRect(rcLabel.left, rcLabel.top, rcClient.right, rcLabel.bottom), clrTreeBack);

        UINT nState = GetItemState(hItem, TVIS_SELECTED | TVIS_DROPHILITED | TVIS_BOLD | TVIS_FOCUSED);
        // While something is a drop target, it alone shows highlighted.
        if (hDrop && hItem != hDrop)
            nState &= ~TVIS_SELECTED;
        const BOOL bHighlight = (nState & (TVIS_SELECTED | TVIS_DROPHILITED)) != 0;

        COLORREF clrText = clrTreeText;
        COLORREF clrBack = clrTreeBack;
        // A disabled tree ignores the items' own colours.
        if (bEnabled)
        {
            if (GetItemColor(hItem) != kNoColor)
                clrText = GetItemColor(hItem);
            if (GetItemBackColor(hItem) != kNoColor)
                clrBack = GetItemBackColor(hItem);
        }
        if (bHighlight)
        {
            // The item's own colours go in as the defaults, for the selection functions to use or
            // replace.
            clrBack = GetSelectionBackColor(nState, bFocused, dwStyle, clrBack);
            clrText = GetSelectionTextColor(nState, bFocused, dwStyle, clrText);
        }

        LOGFONT lf = lfTree;
        LOGFONT lfOwn = {};
        if (GetItemFont(hItem, &lfOwn))
            lf = lfOwn;
        // Applied after the item's own font, so a bold item stays bold in either font.
        if (nState & TVIS_BOLD)
            lf.lfWeight = FW_BOLD;
        if ((dwStyle & TVS_TRACKSELECT) && hItem == m_hHotItem && !(nState & TVIS_SELECTED))
        {
            lf.lfUnderline = TRUE;
            clrText = HotColor();
        }
        // The label being edited is left blank under its edit.
        if (hEdit && hItem == m_htiEdit)
            clrText = clrBack = clrTreeBack;

        // Declared before fontDC and so destroyed after it: a font must not be deleted while a
        // device context still uses it.
        CFont font;
        font.CreateFontIndirect(&lf);
        CXTPFontDC fontDC(pDC, &font, clrText);
        const CString strText = m_pTreeCtrl->GetItemText(hItem);
        const CSize szText = pDC->GetTextExtent(strText);
        // The tree view measured the label in its own font. A wider text enlarges it: 80 pixels of
        // text in a label of 60 give a width of 82. It is never narrowed.
        if (rcLabel.Width() < szText.cx)
            rcLabel.right = rcLabel.left + szText.cx + 2;
        if (bHighlight || clrBack != clrTreeBack)
            pDC->FillSolidRect(rcLabel, clrBack);
        CRect rcText = rcLabel;
        rcText.left += 3;
        // DT_NOPREFIX shows an ampersand in a label as it is instead of underlining the next
        // letter.
        pDC->DrawText(strText, rcText, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);

        // The caret gets its rectangle even when it is not selected, as after Ctrl with an arrow
        // key.
        if (hItem == hCaret && bEnabled && bFocused && !hEdit)
        {
            pDC->SetTextColor(clrTreeText);
            pDC->DrawFocusRect(rcLabel);
        }
    }
    pDC->SetBkMode(nBkMode);
}
