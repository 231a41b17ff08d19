/*
 * Gives a transparent window its background by copying what its parent shows in that place.
 * DrawTransparentBack has TakeSnapShot make a fresh copy on each call, then blits it into the
 * caller's DC. The bitmap stays with the style until another snapshot replaces it.
 */
#include "toolkit/common/drawing/XTThemeManager.h"

BOOL CXTThemeManagerStyle::TakeSnapShot(CWnd* pWnd)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : NULL;
    HWND hParent = hWnd ? ::GetParent(hWnd) : NULL;
    if (!hParent)
        return FALSE;

    // The parent's DC counts from its client corner, so screen coordinates are converted: with
    // that corner at (100,200), a window at (130,250) is copied from (30,50).
    CRect rcWindow;
    ::GetWindowRect(hWnd, &rcWindow);
    ::MapWindowPoints(NULL, hParent, reinterpret_cast<LPPOINT>(&rcWindow), 2);

    HDC hParentDC = ::GetDC(hParent);
    if (!hParentDC)
        return FALSE;
    BOOL bResult = FALSE;
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hParentDC, rcWindow.Width(), rcWindow.Height());
    HDC hMemDC = hBitmap ? ::CreateCompatibleDC(hParentDC) : NULL;
    if (hMemDC)
    {
        HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
        bResult = ::BitBlt(hMemDC, 0, 0, rcWindow.Width(), rcWindow.Height(), hParentDC, rcWindow.left, rcWindow.top,
                           SRCCOPY);
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
    }
    ::ReleaseDC(hParent, hParentDC);

    // The old snapshot goes even when the copy failed. The new bitmap is already out of the memory
    // DC, so it can be attached or deleted.
    m_bmpSnapShot.DeleteObject();
    if (bResult)
        m_bmpSnapShot.Attach(hBitmap);
    else if (hBitmap)
        ::DeleteObject(hBitmap);
    return bResult;
}

BOOL CXTThemeManagerStyle::DrawTransparentBack(CDC* pDC, CWnd* pWnd)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : NULL;
    HDC hDC = pDC ? pDC->GetSafeHdc() : NULL;
    if (!hWnd || !hDC || !(::GetWindowLong(hWnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT) || !TakeSnapShot(pWnd))
        return FALSE;

    CRect rcClient;
    ::GetClientRect(hWnd, &rcClient);
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    if (!hMemDC)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(hMemDC, m_bmpSnapShot.GetSafeHandle());
    const BOOL bResult = ::BitBlt(hDC, 0, 0, rcClient.Width(), rcClient.Height(), hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    return bResult;
}
