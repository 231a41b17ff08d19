/*
 * Lets a combo box drop down a gallery by answering its list calls from the bar's first control.
 * Popup stores the combo box in m_pControl before the base class opens the bar, and
 * SetTrackingMode clears it when tracking ends. In between, keys and clicks reach the combo box
 * through that pointer; without it they take the base class's path. Without a gallery the index
 * queries answer -1 and the text is empty.
 */
#include "toolkit/commandbars/controls/edit/XTPControlComboBoxGalleryPopupBar.h"

#include "toolkit/commandbars/controls/gallery/XTPControlGallery.h"
#include "toolkit/commandbars/controls/gallery/XTPControlGalleryItems.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/common/persistence/XTPPropExchange.h"

IMPLEMENT_SERIAL(CXTPControlComboBoxGalleryPopupBar, CXTPControlComboBoxPopupBar,
                 VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

CXTPControlComboBoxGalleryPopupBar::CXTPControlComboBoxGalleryPopupBar() = default;

CXTPControlGallery* CXTPControlComboBoxGalleryPopupBar::GetGalleryItem() const
{
    return GetControlCount() > 0 ? DYNAMIC_DOWNCAST(CXTPControlGallery, GetControl(0)) : nullptr;
}

int CXTPControlComboBoxGalleryPopupBar::GetCurSel() const
{
    CXTPControlGallery* pGallery = GetGalleryItem();
    return pGallery ? pGallery->GetSelectedItem() : -1;
}

int CXTPControlComboBoxGalleryPopupBar::FindString(int nStartAfter, LPCTSTR lpszText) const
{
    CXTPControlGallery* pGallery = GetGalleryItem();
    return pGallery ? pGallery->FindItem(nStartAfter, lpszText, FALSE) : -1;
}

int CXTPControlComboBoxGalleryPopupBar::FindStringExact(int nStartAfter, LPCTSTR lpszText) const
{
    CXTPControlGallery* pGallery = GetGalleryItem();
    return pGallery ? pGallery->FindItem(nStartAfter, lpszText, TRUE) : -1;
}

int CXTPControlComboBoxGalleryPopupBar::SetTopIndex(int nIndex)
{
    CXTPControlGallery* pGallery = GetGalleryItem();
    // With 10 items, 0 to 9 pass and -1 or 10 return -1. A valid index returns 0 even when its top
    // is negative and nothing scrolls.
    if (!pGallery || nIndex < 0 || nIndex >= pGallery->GetItemCount())
        return -1;
    const int nTop = pGallery->GetItemTop(nIndex);
    if (nTop >= 0)
        pGallery->ScrollTo(nTop);
    return 0;
}

void CXTPControlComboBoxGalleryPopupBar::SetCurSel(int nIndex)
{
    if (CXTPControlGallery* pGallery = GetGalleryItem())
        pGallery->SetSelectedItem(nIndex);
}

void CXTPControlComboBoxGalleryPopupBar::GetText(int nIndex, CString& strText) const
{
    CXTPControlGallery* pGallery = GetGalleryItem();
    CXTPControlGalleryItem* pItem = pGallery ? pGallery->GetItem(nIndex) : nullptr;
    // The caller's string is overwritten in either case, so no old text survives a missing item.
    strText = pItem ? pItem->GetCaption() : CString();
}

BOOL CXTPControlComboBoxGalleryPopupBar::Popup(CXTPControlPopup* pControlPopup, BOOL bSelectFirst)
{
    // Set before the base call so that a SetTrackingMode run while opening already finds the combo
    // box. A popup control of another type leaves it null.
    m_pControl = DYNAMIC_DOWNCAST(CXTPControlComboBox, pControlPopup);
    return CXTPControlComboBoxPopupBar::Popup(pControlPopup, bSelectFirst);
}

BOOL CXTPControlComboBoxGalleryPopupBar::SetTrackingMode(int bMode, BOOL bSelectFirst, BOOL bKeyboard)
{
    CXTPControlComboBox* pComboBox = m_pControl;
    if (!CXTPControlComboBoxPopupBar::SetTrackingMode(bMode, bSelectFirst, bKeyboard))
        return FALSE;
    if (bMode)
    {
        SetSelected(m_pControls->GetNext(-1, +1), TRUE);
        if (pComboBox)
        {
            pComboBox->SynchronizeList();
            pComboBox->NotifySite(CBN_DROPDOWN);
        }
    }
    else
    {
        // The notice goes out before the pointer is cleared; from then on keys and clicks fall
        // back to the base class.
        if (pComboBox)
            pComboBox->NotifySite(CBN_CLOSEUP);
        m_pControl = nullptr;
    }
    return TRUE;
}

int CXTPControlComboBoxGalleryPopupBar::OnHookKeyDown(UINT nChar, LPARAM lParam)
{
    CXTPControlComboBox* pComboBox = m_pControl;
    if (!pComboBox)
        return CXTPControlComboBoxPopupBar::OnHookKeyDown(nChar, lParam);
    CXTPControlGallery* pGallery = GetGalleryItem();
    switch (nChar)
    {
    case VK_ESCAPE:
        // The test is on the combo box's focus: while it has the focus, Esc is answered with 0 and
        // does not reach the base class.
        return pComboBox->IsFocused() ? 0 : CXTPControlComboBoxPopupBar::OnHookKeyDown(nChar, lParam);
    case VK_TAB:
        return 0;
    case VK_RETURN:
        if (pGallery && pGallery->IsFocused())
        {
            pGallery->OnExecute();
            return 1;
        }
        // Enter with the focus outside the gallery is handled by the combo box below.
        break;
    default:
        break;
    }
    return pComboBox->OnHookKeyDown(nChar, lParam);
}

LRESULT CXTPControlComboBoxGalleryPopupBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP && m_pControl)
    {
        CXTPControlGallery* pGallery = GetGalleryItem();
        // The casts keep the sign: 0xFFFB is read as -5, not 65531, for a release left of or above
        // the window.
        const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        if (pGallery && pGallery->HitTestItem(pt) != -1 && pGallery->IsItemSelected())
        {
            // The choice goes to the combo box, which shows and executes it.
            CXTPControlComboBox* pComboBox = m_pControl;
            // The local pointer is needed because either call may end tracking, which sets
            // m_pControl to null. The selection is passed on first, so that the execution works
            // with the new choice.
            pComboBox->OnSelChanged();
            pComboBox->OnExecute();
            return 0;
        }
    }
    return CXTPControlComboBoxPopupBar::WindowProc(message, wParam, lParam);
}
