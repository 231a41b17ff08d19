/*
 * Keeps the ordered entries of a gallery and paints them one at a time. The list owns one
 * reference to each item, and each item points back to the list to find its index, default size
 * and images. Inserting, removing and setting the default size end in OnItemsChanged, which walks
 * the attached actions and their controls to lay out the galleries again. The setters of an item
 * send no such notice, so changing an item already in the list needs a call to OnItemsChanged.
 */
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControlAction.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/paintmanager/XTPControlGalleryPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"

// ---------------------------------------------------------------------------------------------------
// CXTPControlGalleryItem

CSize CXTPControlGalleryItem::GetSize() const
{
    const CSize szDefault = m_pItems ? m_pItems->GetItemSize() : CSize(0, 0);
    if (m_bLabel)
        return CSize(0, CXTPControlGallery::kLabelHeight);
    // Width and height fall back separately: an item of (48, -1) in a list of 20 by 20 measures 48
    // by 20. Without a list the fallback is 0.
    return CSize(m_szItem.cx >= 0 ? m_szItem.cx : szDefault.cx, m_szItem.cy >= 0 ? m_szItem.cy : szDefault.cy);
}

int CXTPControlGalleryItem::GetIndex() const
{
    return m_pItems ? m_pItems->IndexOf(this) : -1;
}

void CXTPControlGalleryItem::Draw(CDC* pDC, CXTPControlGallery* pGallery, CRect rc, BOOL bEnabled, BOOL bSelected,
                                  BOOL bPressed, BOOL bChecked)
{
    CXTPPaintManager* pPaintManager = pGallery ? pGallery->GetPaintManager() : nullptr;
    if (!pPaintManager)
        return;
    if (m_bLabel)
    {
        if (CXTPControlGalleryPaintManager* pGalleryPaintManager = pPaintManager->GetGalleryPaintManager())
            pGalleryPaintManager->DrawLabel(pDC, this, rc);
        return;
    }
    CXTPCommandBar* pBar = pGallery->GetParent();
    const XTPBarType barType = pBar ? pBar->GetType() : xtpBarTypePopup;
    const XTPBarPosition barPosition = pBar ? pBar->GetPosition() : xtpBarPopup;
    if (bSelected || bPressed || bChecked)
        pPaintManager->DrawControlFace(pDC, rc, bSelected, bPressed, bEnabled, bChecked, FALSE, barType, barPosition);

    CXTPImageManager* pImageManager =
        m_pItems && m_pItems->GetImageManager() ? m_pItems->GetImageManager() : pGallery->GetImageManager();
    // An id of 0 or less asks for no picture, so such an item shows its caption.
    CXTPImageManagerIcon* pIcon = pImageManager && m_nId > 0 ? pImageManager->GetImage((UINT)m_nId, 16) : nullptr;
    if (pIcon)
    {
        // Centres by the icon's real size, which may differ from the 16 asked for: 16 wide in a
        // 20-wide cell starts 2 pixels in, while a larger icon overhangs both sides.
        const CSize szIcon(pIcon->GetWidth(), pIcon->GetHeight());
        pIcon->DrawNormal(pDC, CPoint(rc.left + (rc.Width() - szIcon.cx) / 2, rc.top + (rc.Height() - szIcon.cy) / 2));
        return;
    }
    CXTPFontDC fontDC(
        pDC, pPaintManager->GetRegularFont(),
        pPaintManager->GetStateTextColor(bSelected, bPressed, bEnabled, bChecked, FALSE, barType, barPosition));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rc);
    // DT_NOPREFIX shows an ampersand in the caption as it is.
    pDC->DrawText(m_strCaption, rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SetBkMode(nOldMode);
}

// ---------------------------------------------------------------------------------------------------
// CXTPControlGalleryItems

CXTPControlGalleryItems* CXTPControlGalleryItems::CreateItems(CXTPControlAction* pAction)
{
    CXTPControlGalleryItems* pItems = new CXTPControlGalleryItems;
    if (pAction)
    {
        pAction->SetGalleryItems(pItems);
        pItems->InternalRelease(); // the action's reference is the one left
    }
    return pItems;
}

CXTPControlGalleryItems::CXTPControlGalleryItems() = default;

CXTPControlGalleryItems::~CXTPControlGalleryItems()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
    {
        // An item can outlive the list if another holder keeps a reference, so its back pointer is
        // cleared before the release.
        m_arrItems[i]->m_pItems = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    m_arrItems.RemoveAll();
}

CXTPControlGalleryItem* CXTPControlGalleryItems::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrItems.GetSize() ? m_arrItems[nIndex] : nullptr;
}

int CXTPControlGalleryItems::IndexOf(const CXTPControlGalleryItem* pItem) const
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
    {
        if (m_arrItems[i] == pItem)
            return (int)i;
    }
    return -1;
}

CXTPControlGalleryItem* CXTPControlGalleryItems::InsertItem(int nBefore, CXTPControlGalleryItem* pItem)
{
    if (!pItem)
        return nullptr;
    // With 3 items, 3 is a valid position that appends, while -1 and 4 are both turned into 3.
    if (nBefore < 0 || nBefore > m_arrItems.GetSize())
        nBefore = (int)m_arrItems.GetSize();
    // Must precede OnItemsChanged, since the item takes its default size from the list.
    pItem->m_pItems = this;
    m_arrItems.InsertAt(nBefore, pItem);
    OnItemsChanged();
    return pItem;
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddItem(int nId, LPCTSTR lpszCaption)
{
    CXTPControlGalleryItem* pItem = new CXTPControlGalleryItem;
    pItem->SetID(nId);
    if (lpszCaption)
        pItem->SetCaption(lpszCaption);
    return AddItem(pItem);
}

CXTPControlGalleryItem* CXTPControlGalleryItems::AddLabel(LPCTSTR lpszCaption)
{
    CXTPControlGalleryItem* pItem = new CXTPControlGalleryItem;
    // Flag and caption are set before insertion, so the layout it triggers already finds a label
    // of height 19, not an ordinary item.
    pItem->SetLabel(TRUE);
    pItem->SetCaption(lpszCaption);
    return AddItem(pItem);
}

void CXTPControlGalleryItems::Remove(int nIndex)
{
    CXTPControlGalleryItem* pItem = GetItem(nIndex);
    if (!pItem)
        return;
    // The item leaves the array before the release, which may delete it, and before the layout,
    // which would otherwise still meet it.
    m_arrItems.RemoveAt(nIndex);
    pItem->m_pItems = nullptr;
    pItem->InternalRelease();
    OnItemsChanged();
}

void CXTPControlGalleryItems::RemoveAll()
{
    for (INT_PTR i = 0; i < m_arrItems.GetSize(); i++)
    {
        m_arrItems[i]->m_pItems = nullptr;
        m_arrItems[i]->InternalRelease();
    }
    // The array holds released pointers until here, so no layout may run earlier; one notice then
    // serves the whole clearing.
    m_arrItems.RemoveAll();
    OnItemsChanged();
}

void CXTPControlGalleryItems::SetItemSize(CSize szItem)
{
    m_szItem = szItem;
    OnItemsChanged();
}

BOOL CXTPControlGalleryItems::PreDrawItem(CDC* /*pDC*/, CXTPControlGallery* /*pGallery*/,
                                          CXTPControlGalleryItem* /*pItem*/, CRect /*rc*/, BOOL /*bEnabled*/,
                                          BOOL /*bSelected*/, BOOL /*bPressed*/, BOOL /*bChecked*/)
{
    return FALSE;
}

void CXTPControlGalleryItems::AttachAction(CXTPControlAction* pAction)
{
    for (INT_PTR i = 0; i < m_arrActions.GetSize(); i++)
    {
        // A second entry for the same action would lay out its galleries twice per change.
        if (m_arrActions[i] == pAction)
            return;
    }
    m_arrActions.Add(pAction);
}

void CXTPControlGalleryItems::DetachAction(CXTPControlAction* pAction)
{
    // Runs backwards so that a removal does not shift entries still to be visited.
    for (INT_PTR i = m_arrActions.GetSize() - 1; i >= 0; i--)
    {
        if (m_arrActions[i] == pAction)
            m_arrActions.RemoveAt(i);
    }
}

void CXTPControlGalleryItems::OnItemsChanged()
{
    for (INT_PTR i = 0; i < m_arrActions.GetSize(); i++)
    {
        CXTPControlAction* pAction = m_arrActions[i];
        for (int j = 0; j < pAction->GetCount(); j++)
        {
            // The cast gives null for a control of another class, which is passed over.
            if (CXTPControlGallery* pGallery = DYNAMIC_DOWNCAST(CXTPControlGallery, pAction->GetControl(j)))
            {
                pGallery->RepositionItems();
                pGallery->RedrawParent(FALSE);
            }
        }
    }
}
