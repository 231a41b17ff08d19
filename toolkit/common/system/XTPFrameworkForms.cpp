// The framework-object forms (CDC, CFont, CPen, CBitmap, CWnd) of the toolkit's handle-level
// services: each forwards to the handle form.
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/system/XTPMultiMonitor.h"

#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"

namespace
{

HDC SafeHdc(CDC* pDC)
{
    return pDC ? pDC->GetSafeHdc() : NULL;
}

// A null CWnd and a CWnd with no window attached both give NULL, so the handle forms see one value
// for the two cases.
HWND SafeHwnd(const CWnd* pWnd)
{
    return pWnd ? pWnd->GetSafeHwnd() : NULL;
}

} // namespace

void CXTPDrawHelpers::GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz)
{
    // The argument is an HDC here, so overload resolution picks the handle form; passing pDC
    // itself would call this method again without end. The other forwarding methods rely on the
    // same rule.
    GradientFill(SafeHdc(pDC), lpRect, crFrom, crTo, bHorz);
}

void CXTPDrawHelpers::GradientFillClipped(CDC* pDC, LPCRECT lpRect, COLORREF crFrom, COLORREF crTo, BOOL bHorz,
                                          LPCRECT lpRectClip)
{
    GradientFillClipped(SafeHdc(pDC), lpRect, crFrom, crTo, bHorz, lpRectClip);
}

void CXTPDrawHelpers::GradientFillColorGradient(CDC* pDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc,
                                                BOOL bHorz, LPCRECT lpRectClip)
{
    GradientFillColorGradient(SafeHdc(pDC), lpRect, grc, bHorz, lpRectClip);
}

void CXTPDrawHelpers::ExcludeCorners(CDC* pDC, CRect rc)
{
    ExcludeCorners(SafeHdc(pDC), rc);
}
void CXTPDrawHelpers::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2)
{
    Triangle(SafeHdc(pDC), pt0, pt1, pt2);
}
void CXTPDrawHelpers::BlurPoints(CDC* pDC, const POINT* pts, int nCount)
{
    BlurPoints(SafeHdc(pDC), pts, nCount);
}
BOOL CXTPDrawHelpers::IsContextRTL(CDC* pDC)
{
    return IsContextRTL(SafeHdc(pDC));
}
void CXTPDrawHelpers::SetContextRTL(CDC* pDC, DWORD dwLayout)
{
    SetContextRTL(SafeHdc(pDC), dwLayout);
}
void CXTPDrawHelpers::KeyToLayout(CWnd* pWnd, UINT& nChar)
{
    // nChar goes on by reference, so a change made by the handle form reaches the caller's
    // variable.
    KeyToLayout(SafeHwnd(pWnd), nChar);
}
BOOL CXTPDrawHelpers::IsLowColorDepth(CDC* pDC)
{
    return IsLowColorDepth(SafeHdc(pDC));
}

// The casts give both arms of the conditional the type HFONT, so a null font still selects the
// HFONT constructor. Only the handle is passed on; the CFont keeps it.
CXTPFontDC::CXTPFontDC(CDC* pDC, CFont* pFont)
    : CXTPFontDC(SafeHdc(pDC), pFont ? (HFONT)pFont->GetSafeHandle() : (HFONT)NULL)
{
}

CXTPFontDC::CXTPFontDC(CDC* pDC, CFont* pFont, COLORREF clrTextColor)
    : CXTPFontDC(SafeHdc(pDC), pFont ? (HFONT)pFont->GetSafeHandle() : (HFONT)NULL, clrTextColor)
{
}

void CXTPFontDC::SetFont(CFont* pFont)
{
    SetFont(pFont ? (HFONT)pFont->GetSafeHandle() : (HFONT)NULL);
}

void CXTPFontDC::SetFontColor(CFont* pFont, COLORREF clrTextColor)
{
    // A null pFont goes on as a NULL handle, and the colour is set in either case.
    SetFont(pFont);
    SetColor(clrTextColor);
}

CXTPPenDC::CXTPPenDC(CDC* pDC, CPen* pPen) : CXTPPenDC(SafeHdc(pDC), pPen ? (HPEN)pPen->GetSafeHandle() : (HPEN)NULL) {}

CXTPBitmapDC::CXTPBitmapDC(CDC* pDC, CBitmap* pBitmap)
    : CXTPBitmapDC(SafeHdc(pDC), pBitmap ? (HBITMAP)pBitmap->GetSafeHandle() : (HBITMAP)NULL)
{
}

CXTPWindowRect::CXTPWindowRect(const CWnd* pWnd) : CXTPWindowRect(SafeHwnd(pWnd)) {}

CXTPClientRect::CXTPClientRect(const CWnd* pWnd) : CXTPClientRect(SafeHwnd(pWnd)) {}

CRect CXTPMultiMonitor::GetWorkArea(const CWnd* pWnd)
{
    // A null pointer asks for the primary monitor directly. A CWnd without a window passes a NULL
    // HWND, for which no monitor is found, so that path ends at the primary work area too.
    return pWnd ? GetWorkArea(SafeHwnd(pWnd)) : GetWorkAreaOfPrimary();
}

CRect CXTPMultiMonitor::GetScreenArea(const CWnd* pWnd)
{
    return pWnd ? GetScreenArea(SafeHwnd(pWnd)) : GetScreenAreaOfPrimary();
}
