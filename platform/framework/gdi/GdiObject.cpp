// CGdiObject and its kinds.
#include "platform/framework/gdi/GdiObject.h"

#include "platform/framework/gdi/Dc.h"
#include "platform/framework/core/HandleMap.h"
#include "platform/framework/gdi/Dc.h"
#include "platform/framework/core/HandleMap.h"
#include "platform/framework/core/Resources.h"
#include "platform/resources/WinRes.h"

#include <cstdlib>
#include <cstring>

namespace
{
using GdiMap = plat::HandleMap<HGDIOBJ, CGdiObject>;

// Looks h up in the one map that plain objects, pens, brushes, fonts, bitmaps and regions share.
// The map calls the lambda when it needs a new temporary, and T decides the class of that
// temporary.
template <class T>
T* TemporaryFor(HGDIOBJ h)
{
    return GdiMap::FromHandle<T>(h,
                                 [](HGDIOBJ handle)
                                 {
                                     // The member is set directly because Attach would enter the
                                     // wrapper in the map as an owner, and DeleteObject would then
                                     // delete a handle that belongs to somebody else.
                                     T* t = new T;
                                     t->m_hObject = handle; // not attached: a temporary owns nothing
                                     return t;
                                 });
}
} // namespace

// Only CGdiObject can be created through its runtime class; the five kinds below carry type
// information alone.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::~CGdiObject()
{
    // The kinds declare no destructor of their own, so all of them release their handle here.
    // Temporaries pass through too, and DeleteObject leaves their handle alive.
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return TemporaryFor<CGdiObject>(hObject);
}
// Ends the temporaries of all the GDI kinds at once, since they share GdiMap. A pointer from
// FromHandle must not be kept past this call unless its wrapper was attached.
void PASCAL CGdiObject::DeleteTempMap()
{
    GdiMap::DeleteTemps();
}

// Makes this wrapper the owner and registers it so that FromHandle can find it. The Create methods
// arrive here through AttachNew, so a null handle from a failed system call turns into FALSE. A
// wrapper that already holds a handle refuses another one; empty it with DeleteObject or Detach
// before filling it again.
BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (!hObject || m_hObject)
        return FALSE;
    m_hObject = hObject;
    GdiMap::Add(hObject, this);
    return TRUE;
}

// Gives the handle up without deleting the object, so the caller must free it if this wrapper was
// the owner. An empty wrapper returns null.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h)
        GdiMap::Remove(h, this);
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Only the owner deletes; a temporary just lets go.
    bool owner = GdiMap::IsPermanent(m_hObject, this);
    // Ownership has to be read before this call, because Detach removes the map entry that
    // IsPermanent looks for. Detaching before the system call also keeps a dead handle, whose
    // value the system may reuse, out of the map.
    HGDIOBJ h = Detach();
    return owner ? ::DeleteObject(h) : FALSE;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectA(m_hObject, nCount, lpObject);
}
UINT CGdiObject::GetObjectType() const
{
    return UINT(::GetObjectType(m_hObject));
}
BOOL CGdiObject::UnrealizeObject()
{
    return ::UnrealizeObject(m_hObject);
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are never deleted, so holding one as "owned" is harmless.
    return AttachNew(::GetStockObject(nIndex));
}

// A constructor cannot report failure: if CreatePen fails, the handle stays null, so test
// GetSafeHandle. The other pen constructor and the brush constructors work the same way.
CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    CreatePen(nPenStyle, nWidth, crColor);
}
CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}
CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    return TemporaryFor<CPen>(hPen);
}
BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return AttachNew(::CreatePen(nPenStyle, nWidth, crColor));
}
// Uses ExtCreatePen, so nPenStyle combines a pen type such as PS_GEOMETRIC with a line style, and
// the nStyleCount lengths in lpStyle matter for PS_USERSTYLE.
BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    return AttachNew(::ExtCreatePen(DWORD(nPenStyle), DWORD(nWidth), pLogBrush, DWORD(nStyleCount), lpStyle));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return AttachNew(::CreatePenIndirect(lpLogPen));
}

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}
CBrush::CBrush(int nIndex, COLORREF crColor)
{
    CreateHatchBrush(nIndex, crColor);
}
CBrush::CBrush(CBitmap* pBitmap)
{
    CreatePatternBrush(pBitmap);
}
CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return TemporaryFor<CBrush>(hBrush);
}
BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return AttachNew(::CreateSolidBrush(crColor));
}
BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return AttachNew(::CreateHatchBrush(nIndex, crColor));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return AttachNew(::CreateBrushIndirect(lpLogBrush));
}
// A null pBitmap gives FALSE without a system call. The bitmap is passed by its conversion to
// HBITMAP, so its own wrapper goes on owning it.
BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap && AttachNew(::CreatePatternBrush(*pBitmap));
}
BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return AttachNew(::GetSysColorBrush(nIndex));
}

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    return TemporaryFor<CFont>(hFont);
}
BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return AttachNew(::CreateFontIndirectA(lpLogFont));
}
BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    return AttachNew(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline, cStrikeOut,
                                   nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
}

// nPointSize is in tenths of a point, 120 for 12 points. It travels in lfHeight only as far as
// CreatePointFontIndirect, which replaces it with pixels.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = nPointSize;
    // The structure starts zeroed and the last character is never written, so a name that is too
    // long is cut but still terminated.
    if (lpszFaceName)
        std::strncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, pDC);
}

// Reads lfHeight as tenths of a point, with either sign. It changes a copy, so the caller's
// structure keeps its tenths and can be used again. Without a DC that has a handle, 96 pixels per
// inch are assumed.
BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (!lpLogFont)
        return FALSE;
    LOGFONT lf = *lpLogFont;
    // Tenths of a point to an em height in pixels: -(points * dpi / 72), rounded.
    int dpi = pDC && pDC->GetSafeHdc() ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    // 720 is 72 points per inch times ten tenths, and adding half of it rounds to the nearest
    // pixel. For 80 (8 points) at 96: 7680 + 360 = 8040, divided by 720 is 11, so the height is
    // -11. The negative sign asks for character height instead of cell height.
    lf.lfHeight = -((std::abs(lf.lfHeight) * dpi + 360) / 720);
    return CreateFontIndirect(&lf);
}

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return TemporaryFor<CBitmap>(hBitmap);
}
BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return AttachNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}
BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return AttachNew(::CreateBitmapIndirect(lpBitmap));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return pDC && AttachNew(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}
// Makes an ordinary compatible bitmap; nothing marks it as discardable.
BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return CreateCompatibleBitmap(pDC, nWidth, nHeight);
}
BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}
BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return AttachNew(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}
DWORD CBitmap::SetBitmapBits(DWORD dwCount, const void* lpBits)
{
    return DWORD(::SetBitmapBits(*this, dwCount, lpBits));
}
DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    return DWORD(::GetBitmapBits(*this, LONG(dwCount), lpBits));
}
CSize CBitmap::GetBitmapDimension() const
{
    // Zeroed first because the result of the call is not checked: if it fails, the caller gets 0
    // by 0.
    SIZE s{0, 0};
    ::GetBitmapDimensionEx(*this, &s);
    return CSize(s);
}

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn)
{
    return TemporaryFor<CRgn>(hRgn);
}
BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return AttachNew(::CreateRectRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return AttachNew(::CreateRectRgnIndirect(lpRect));
}
BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return AttachNew(::CreateEllipticRgn(x1, y1, x2, y2));
}
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT lpRect)
{
    return AttachNew(::CreateEllipticRgnIndirect(lpRect));
}
BOOL CRgn::CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
{
    return AttachNew(::CreatePolygonRgn(lpPoints, nCount, nMode));
}
BOOL CRgn::CreatePolyPolygonRgn(const POINT* lpPoints, const INT* lpPolyCounts, int nCount, int nPolyFillMode)
{
    return AttachNew(::CreatePolyPolygonRgn(lpPoints, lpPolyCounts, nCount, nPolyFillMode));
}
BOOL CRgn::CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
{
    return AttachNew(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
}
// The count is tested before the cast, since -1 would become 4294967295 as a DWORD.
BOOL CRgn::CreateFromData(const XFORM* lpXForm, int nCount, const RGNDATA* pRgnData)
{
    return nCount >= 0 && AttachNew(::ExtCreateRegion(lpXForm, DWORD(nCount), pRgnData));
}
// Reshapes the region already held and keeps its handle, so the wrapper must have been filled by a
// Create method or Attach.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    ::SetRectRgn(*this, x1, y1, x2, y2);
}
void CRgn::SetRectRgn(LPCRECT lpRect)
{
    ::SetRectRgn(*this, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}
int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    return ::CombineRgn(*this, pRgn1 ? HRGN(*pRgn1) : nullptr, pRgn2 ? HRGN(*pRgn2) : nullptr, nCombineMode);
}
// The destination has to exist already: CombineRgn writes into this wrapper's region and does not
// make one. Call CreateRectRgn first, for instance with an empty rectangle.
int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return ::CombineRgn(*this, pRgnSrc ? HRGN(*pRgnSrc) : nullptr, nullptr, RGN_COPY);
}
BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    return pRgn && ::EqualRgn(*this, *pRgn);
}
int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn(*this, x, y);
}
int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return ::GetRgnBox(*this, lpRect);
}
BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(*this, x, y);
}
BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return ::RectInRegion(*this, lpRect);
}
int CRgn::GetRegionData(LPRGNDATA lpRgnData, int nCount) const
{
    return int(::GetRegionData(*this, DWORD(nCount), lpRgnData));
}
