/*
 * Keeps the state of one tab and draws its icon, leaving to the manager whatever depends on the
 * whole strip. Selected, hot and pressed are not stored here but found by comparing the manager's
 * pointers with this tab. Caption, tooltip and colour are asked of the manager, with the tab's own
 * fields used when it has none. Changes to visibility, enabling or caption end in a new layout by
 * the manager. An icon is drawn upright or, in a vertical row, by way of two bitmaps that turn it.
 */
#include "toolkit/tabs/manager/XTPTabManagerItem.h"

#include <vector>

#include "toolkit/common/XTPMarkupSlot.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/tabs/manager/XTPTabManager.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"

IMPLEMENT_DYNAMIC(CXTPTabManagerItem, CCmdTarget)

CXTPTabManagerItem::CXTPTabManagerItem() = default;

// The tab owns its buttons. After OnRemoved the list is already empty, so none is deleted twice.
CXTPTabManagerItem::~CXTPTabManagerItem()
{
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
        delete m_arrNavigateButtons[i];
    m_arrNavigateButtons.RemoveAll();
    ReleaseMarkupElement();
}

void CXTPTabManagerItem::SetVisible(BOOL bVisible)
{
    // An unchanged value returns early, as each change costs a layout of the whole strip.
    if (m_bVisible == bVisible)
        return;
    m_bVisible = bVisible;
    Reposition();
}

void CXTPTabManagerItem::SetEnabled(BOOL bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    Reposition();
}

// The tab may live on while a loop holds it, so its buttons cannot wait for the destructor. The
// list must be emptied as well, or the destructor would delete them again.
void CXTPTabManagerItem::OnRemoved()
{
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
        delete m_arrNavigateButtons[i];
    m_arrNavigateButtons.RemoveAll();
}

BOOL CXTPTabManagerItem::IsSelected() const
{
    return m_pTabManager && m_pTabManager->GetSelectedItem() == this;
}

BOOL CXTPTabManagerItem::IsHighlighted() const
{
    return m_pTabManager && m_pTabManager->GetHighlightedItem() == this;
}

BOOL CXTPTabManagerItem::IsPressed() const
{
    return m_pTabManager && m_pTabManager->GetPressedItem() == this;
}

void CXTPTabManagerItem::Select()
{
    // Only a tab still in its manager: the selection must not outlive the tab.
    if (m_pTabManager && m_nIndex >= 0)
        m_pTabManager->ActivateItem(this);
}

// The manager's reference may be the last one, so the tab must not be used after this call unless
// the caller holds its own.
void CXTPTabManagerItem::Remove()
{
    if (m_pTabManager)
        m_pTabManager->DeleteItem(m_nIndex);
}

void CXTPTabManagerItem::Reposition()
{
    if (m_pTabManager)
        m_pTabManager->Reposition();
}

// An override of GetItemCaption must not call this on the same tab, or the two would call each
// other without end.
CString CXTPTabManagerItem::GetCaption() const
{
    return m_pTabManager ? m_pTabManager->GetItemCaption(this) : m_strCaption;
}

void CXTPTabManagerItem::SetCaption(LPCTSTR lpszCaption)
{
    m_strCaption = lpszCaption;
    // Parsed before the layout, which would otherwise meet the element of the old caption.
    UpdateMarkupElement();
    Reposition();
}

CString CXTPTabManagerItem::GetTooltip() const
{
    return m_pTabManager ? m_pTabManager->GetItemTooltip(this) : m_strToolTip;
}

COLORREF CXTPTabManagerItem::GetColor() const
{
    return m_pTabManager ? m_pTabManager->GetItemColor(this) : m_clrItem;
}

// Emptied rectangles contain no point, so HitTestNavigateButton cannot find a button at its former
// place before it is placed again.
void CXTPTabManagerItem::SetRect(CRect rcItem)
{
    m_rcItem = rcItem;
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
        m_arrNavigateButtons[i]->SetRect(CRect(0, 0, 0, 0));
}

BOOL CXTPTabManagerItem::HasNavigateButton(const CXTPTabManagerNavigateButton* pButton) const
{
    for (INT_PTR i = 0; i < m_arrNavigateButtons.GetSize(); ++i)
    {
        if (m_arrNavigateButtons[i] == pButton)
            return TRUE;
    }
    return FALSE;
}

void CXTPTabManagerItem::DrawImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage)
{
    if (!pImage)
        return;
    CXTPTabPaintManager* pPaintManager = m_pTabManager ? m_pTabManager->GetPaintManager() : nullptr;
    // A failed turn has drawn nothing on pDC, so the upright image below can simply take its
    // place.
    if (pPaintManager && pPaintManager->m_bRotateImageOnVerticalDraw && !m_pTabManager->IsHorizontalPosition() &&
        DrawRotatedImage(pDC, pt, sz, pImage))
    {
        return;
    }
    pImage->Draw(pDC, pt, StateImage(pImage), sz);
}

// The order decides when states overlap: disabled beats hot, and hot beats selected, so a selected
// tab under the pointer shows its hot icon.
CXTPImageManagerIconHandle& CXTPTabManagerItem::StateImage(CXTPImageManagerIcon* pImage) const
{
    if (!m_bEnabled)
        return pImage->GetDisabledIcon();
    if (IsHighlighted())
        return pImage->GetHotIcon();
    if (IsSelected())
        return pImage->GetCheckedIcon();
    return pImage->GetIcon();
}

namespace
{

// A top-down 32-bit section n x n, its pixels in *ppBits.
HBITMAP MakeSquareSection(HDC hDC, int n, DWORD** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = n;
    // The negative height puts the top row first. With 32 bits a pixel the rows have no padding,
    // so pixel (x, y) is at y * n + x.
    bmi.bmiHeader.biHeight = -n;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    *ppBits = static_cast<DWORD*>(pBits);
    return hBitmap;
}

} // namespace

BOOL CXTPTabManagerItem::DrawRotatedImage(CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage)
{
    // A quarter turn swaps width and height, so only a square image fits its own place again.
    if (sz.cx != sz.cy || sz.cx <= 0)
        return FALSE;
    const int n = sz.cx;
    HDC hDC = pDC->GetSafeHdc();
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    DWORD* pUpright = nullptr;
    DWORD* pTurned = nullptr;
    HBITMAP hUpright = hMemDC ? MakeSquareSection(hDC, n, &pUpright) : NULL;
    HBITMAP hTurned = hMemDC ? MakeSquareSection(hDC, n, &pTurned) : NULL;
    const BOOL bMade = hMemDC && hUpright && hTurned && pUpright && pTurned;
    if (bMade)
    {
        // The icon turns clockwise with the vertical captions: what lies under it is first turned
        // back, so that only the icon ends up turned.
        HGDIOBJ hOld = ::SelectObject(hMemDC, hTurned);
        ::BitBlt(hMemDC, 0, 0, n, n, hDC, pt.x, pt.y, SRCCOPY);
        ::GdiFlush();
        // Turns the background anticlockwise: (x, y) goes to column y, row n - 1 - x. With n = 16
        // the top right pixel (15, 0) lands at index 0, the top left. The flush above makes GDI
        // finish the copy before the pixels are read directly.
        for (int y = 0; y < n; ++y)
        {
            for (int x = 0; x < n; ++x)
                pUpright[(n - 1 - x) * n + y] = pTurned[y * n + x];
        }
        ::SelectObject(hMemDC, hUpright);
        pImage->Draw(CDC::FromHandle(hMemDC), CPoint(0, 0), StateImage(pImage), sz);
        ::GdiFlush();
        // The exact inverse, clockwise: (x, y) goes to column n - 1 - y, row x. With n = 16 index
        // 0 returns to index 15, so background the icon left uncovered comes back unchanged.
        for (int y = 0; y < n; ++y)
        {
            for (int x = 0; x < n; ++x)
                pTurned[x * n + (n - 1 - y)] = pUpright[y * n + x];
        }
        ::SelectObject(hMemDC, hTurned);
        ::BitBlt(hDC, pt.x, pt.y, n, n, hMemDC, 0, 0, SRCCOPY);
        ::SelectObject(hMemDC, hOld);
    }
    // Each handle is tested by itself, since any of the three may have failed. Neither bitmap is
    // still selected here, as the old one was put back.
    if (hUpright)
        ::DeleteObject(hUpright);
    if (hTurned)
        ::DeleteObject(hTurned);
    if (hMemDC)
        ::DeleteDC(hMemDC);
    return bMade;
}

void CXTPTabManagerItem::ReleaseMarkupElement()
{
    if (!m_pMarkupUIElement)
        return;
    if (CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi())
        pApi->ReleaseElement(m_pMarkupUIElement);
    // Cleared even when there is no engine to release it, so that a stale element is not used or
    // released later.
    m_pMarkupUIElement = nullptr;
}

// The old element goes first in every case, so without a context or an engine the tab is left with
// none and shows plain text.
void CXTPTabManagerItem::UpdateMarkupElement()
{
    ReleaseMarkupElement();
    CXTPMarkupContext* pContext = m_pTabManager ? m_pTabManager->GetMarkupContext() : nullptr;
    CXTPMarkupEntryApi* pApi = XTPMarkupEntryApi();
    if (pContext && pApi)
        m_pMarkupUIElement = pApi->ParseText(pContext, m_strCaption);
}
