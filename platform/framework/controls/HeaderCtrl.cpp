/*
 * Creates the header window, exchanges image lists with it as handles wrapped by
 * CImageList::FromHandle, and turns the parent's WM_DRAWITEM into a DrawItem call.
 */
#include "platform/framework/controls/HeaderCtrl.h"
#include "platform/framework/gdi/ImageList.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_HEADER, nullptr, dwStyle, rect, pParentWnd, nID);
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)::SendMessage(m_hWnd, HDM_GETIMAGELIST, 0, 0));
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    // The result is the list that was set before, not the new one; a null pImageList takes the
    // current list away.
    return CImageList::FromHandle((HIMAGELIST)::SendMessage(
        m_hWnd, HDM_SETIMAGELIST, 0, (LPARAM)(pImageList ? pImageList->GetSafeHandle() : nullptr)));
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
    // A class that makes items owner-drawn draws them.
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // TRUE in *pResult is the reply to WM_DRAWITEM; the returned TRUE says the message was
    // handled.
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
