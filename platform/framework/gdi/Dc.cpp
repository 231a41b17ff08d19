// CDC.
#include "platform/framework/gdi/Dc.h"

#include "platform/framework/core/HandleMap.h"

#include <cstring>

namespace
{
using DcMap = plat::HandleMap<HDC, CDC>;

// The wrapper of a handle SelectObject returned, of the kind the caller selected.
template <class T, class H>
T* Previous(HGDIOBJ h)
{
    // The cast is unchecked. It holds because GDI returns the object that was replaced, which is
    // of the same kind as the one selected.
    return T::FromHandle(static_cast<H>(h));
}
} // namespace

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::~CDC()
{
    // Deletes the DC only if this wrapper is the one registered for it; after Detach the handle is
    // null and nothing happens.
    DeleteDC();
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    // The lambda supplies the wrapper when the map needs a new one for this handle.
    return DcMap::FromHandle<CDC>(hDC,
                                  [](HDC h)
                                  {
                                      CDC* dc = new CDC;
                                      dc->m_hDC = dc->m_hAttribDC = h; // not attached: a temporary owns nothing
                                      return dc;
                                  });
}

void PASCAL CDC::DeleteTempMap()
{
    DcMap::DeleteTemps();
}

BOOL CDC::Attach(HDC hDC)
{
    // Refusing a null handle lets the Create methods pass a failed GDI call straight through as
    // FALSE. A wrapper that already holds a DC is refused too, so call Detach or DeleteDC before
    // reusing it.
    if (!hDC || m_hDC)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    // This entry is what marks the wrapper as owner: DeleteDC asks the map, not a flag in the
    // object.
    DcMap::Add(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    // The handle is saved first because both members are cleared before it is returned. From then
    // on the caller must dispose of the DC.
    HDC h = m_hDC;
    if (h)
        DcMap::Remove(h, this);
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    // Ownership has to be read before Detach, which takes the map entry away; asked afterwards, an
    // owner could no longer be told from a temporary.
    bool owner = DcMap::IsPermanent(m_hDC, this);
    HDC h = Detach();
    // A temporary wrapper loses its handle as well but reports FALSE, and the DC itself lives on.
    return owner ? ::DeleteDC(h) : FALSE;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC passes a null handle, for which GDI makes a memory DC compatible with the screen.
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::CreateDC(LPCTSTR lpszDriverName, LPCTSTR lpszDeviceName, LPCTSTR lpszOutput, const void* lpInitData)
{
    return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData));
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // A null pen selects nothing and returns null, so the DC keeps its current pen. The other
    // object overloads treat null the same way.
    return pPen ? Previous<CPen, HPEN>(::SelectObject(m_hDC, *pPen)) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush ? Previous<CBrush, HBRUSH>(::SelectObject(m_hDC, *pBrush)) : nullptr;
}
CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont ? Previous<CFont, HFONT>(::SelectObject(m_hDC, *pFont)) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return pBitmap ? Previous<CBitmap, HBITMAP>(::SelectObject(m_hDC, *pBitmap)) : nullptr;
}
CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    // The kind is not known here, so the previous object comes back as a plain CGdiObject.
    return pObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, *pObject)) : nullptr;
}
int CDC::SelectObject(CRgn* pRgn)
{
    // Selecting a region sets the clip region, so the result is a region complexity code and not a
    // previous object to put back. Null yields ERROR and leaves the clip alone, unlike
    // SelectClipRgn, where null removes it.
    return pRgn ? ::SelectClipRgn(m_hDC, *pRgn) : ERROR;
}
CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(nIndex)));
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    // Starts at zero so that a failed call returns (0, 0) and not stack contents; a caller cannot
    // tell that from a real origin of (0, 0). The other origin, extent and position methods work
    // the same way.
    POINT old{0, 0};
    ::SetBrushOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT old{0, 0};
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    // Receives the origin before the move. With an origin of (5, 5), an offset of (10, 0) returns
    // (5, 5) and leaves (15, 5).
    POINT old{0, 0};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &old);
    return CPoint(old);
}

CPoint CDC::GetViewportOrg() const
{
    POINT p{0, 0};
    ::GetViewportOrgEx(m_hDC, &p);
    return CPoint(p);
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT old{0, 0};
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return CPoint(old);
}

CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight)
{
    POINT old{0, 0};
    ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &old);
    return CPoint(old);
}

CPoint CDC::GetWindowOrg() const
{
    POINT p{0, 0};
    ::GetWindowOrgEx(m_hDC, &p);
    return CPoint(p);
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    // Holds the former extent, which a caller can pass back in to restore the scale.
    SIZE old{0, 0};
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return CSize(old);
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    SIZE old{0, 0};
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return CSize(old);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT p{0, 0};
    ::GetCurrentPositionEx(m_hDC, &p);
    return CPoint(p);
}

CPoint CDC::MoveTo(int x, int y)
{
    // Holds the position before the move, so that a caller can return to it after drawing.
    POINT old{0, 0};
    ::MoveToEx(m_hDC, x, y, &old);
    return CPoint(old);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Right and bottom are exclusive: x = 10 with cx = 5 gives right = 15 and fills columns 10 to
    // 14.
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // Turns the edges into a position and size, so both overloads share one drawing routine.
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The bottom-right colour owns the top-right and bottom-left corners.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    // For a 10 by 5 frame at (0, 0), the first colour covers columns 0 to 8 of the top row and
    // rows 0 to 3 of the left column. The second covers all of column 9 and all of row 4, so (9,
    // 0) and (0, 4) are its corners.
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

namespace
{

// The frame of a rectangle, given in logical units, as a region in device units.
HRGN DragFrameRegion(HDC hDC, LPCRECT lpRect, SIZE size)
{
    // An empty region rather than a null handle lets the caller combine, select and delete the
    // result without a special case.
    if (!lpRect || ::IsRectEmpty(lpRect))
        return ::CreateRectRgn(0, 0, 0, 0);
    RECT outer = *lpRect;
    // Shrunk by the thickness on each side, then cut to the outer rectangle. A 10 by 10 square
    // with size 2 leaves a hole from 2 to 8. With size 6 the edges cross (6 and 4), the
    // intersection is empty, and the frame becomes a solid block.
    RECT inner = outer;
    ::InflateRect(&inner, -size.cx, -size.cy);
    ::IntersectRect(&inner, &inner, &outer);
    ::LPtoDP(hDC, reinterpret_cast<LPPOINT>(&outer), 2);
    ::LPtoDP(hDC, reinterpret_cast<LPPOINT>(&inner), 2);
    // Both rectangles were converted only after the shrinking, so the thickness is in logical
    // units and scales with the mapping mode. Regions used for clipping need device units.
    HRGN hFrame = ::CreateRectRgnIndirect(&outer);
    HRGN hInner = ::CreateRectRgnIndirect(&inner);
    ::CombineRgn(hFrame, hFrame, hInner, RGN_DIFF);
    ::DeleteObject(hInner);
    // The caller owns this region and must delete it.
    return hFrame;
}

// Inverts the brush's pattern over a device region, inside the clip region the DC had before.
void InvertRegion(HDC hDC, HRGN hRegion, HRGN hKeptClip, BOOL bHadClip, HBRUSH hBrush)
{
    ::SelectClipRgn(hDC, bHadClip ? hKeptClip : nullptr);
    ::ExtSelectClipRgn(hDC, hRegion, RGN_AND);
    // The box comes back in logical units, which is what PatBlt takes. It may cover more than the
    // frame, but the clip region keeps the hole untouched.
    RECT box;
    if (::GetClipBox(hDC, &box) != NULLREGION)
    {
        // The old brush is put back after the blit, which leaves the caller free to delete hBrush.
        HGDIOBJ hOld = ::SelectObject(hDC, hBrush);
        ::PatBlt(hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
        ::SelectObject(hDC, hOld);
    }
}

// Every other pixel, in the DC's text colour and background colour.
HBRUSH CreateHalftoneBrush()
{
    static const WORD kPattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    HBITMAP hPattern = ::CreateBitmap(8, 8, 1, 1, kPattern);
    HBRUSH hBrush = hPattern ? ::CreatePatternBrush(hPattern) : nullptr;
    // The pattern brush keeps its own copy of the bits, so the bitmap can go at once.
    if (hPattern)
        ::DeleteObject(hPattern);
    return hBrush;
}

} // namespace

void CDC::DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush, CBrush* pBrushLast)
{
    // Made once and shared when either brush is missing; it is deleted at the end of this call.
    HBRUSH hHalftone = (!pBrush || !pBrushLast) ? CreateHalftoneBrush() : nullptr;
    HBRUSH hBrush = pBrush ? HBRUSH(*pBrush) : hHalftone;
    // A null last brush means the same brush as the new frame, which leads to the single-pass
    // branch below.
    HBRUSH hBrushLast = pBrushLast ? HBRUSH(*pBrushLast) : hBrush;
    // GetClipRgn copies into an existing region, so one must be created first. It returns 1 when
    // the DC has a clip region; otherwise the clip is later reset to none.
    HRGN hKeptClip = ::CreateRectRgn(0, 0, 0, 0);
    const BOOL bHadClip = ::GetClipRgn(m_hDC, hKeptClip) == 1;
    HRGN hNew = DragFrameRegion(m_hDC, lpRect, size);
    HRGN hLast = DragFrameRegion(m_hDC, lpRectLast, sizeLast);
    // Compares handles, not patterns: two separate brushes that look alike take the two-pass
    // branch.
    if (hBrush == hBrushLast)
    {
        // Where the two frames overlap the inversions cancel: invert only their difference.
        ::CombineRgn(hNew, hNew, hLast, RGN_XOR);
        // Pixels only in the last frame are inverted a second time and so restored, pixels only in
        // the new frame are inverted once, and shared pixels are left alone, which avoids flicker
        // while dragging.
        InvertRegion(m_hDC, hNew, hKeptClip, bHadClip, hBrush);
    }
    else
    {
        // With different brushes the overlap does not cancel, so each frame gets its own pass.
        // InvertRegion starts from the kept clip each time; otherwise the second pass would be cut
        // down to the first frame.
        InvertRegion(m_hDC, hLast, hKeptClip, bHadClip, hBrushLast);
        InvertRegion(m_hDC, hNew, hKeptClip, bHadClip, hBrush);
    }
    ::SelectClipRgn(m_hDC, bHadClip ? hKeptClip : nullptr);
    ::DeleteObject(hNew);
    ::DeleteObject(hLast);
    ::DeleteObject(hKeptClip);
    if (hHalftone)
        ::DeleteObject(hHalftone);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source suits raster operations that read no source, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

BOOL CDC::MaskBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, CBitmap& maskBitmap,
                  int xMask, int yMask, DWORD dwRop)
{
    return ::MaskBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, maskBitmap, xMask,
                     yMask, dwRop);
}

BOOL CDC::AlphaBlend(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, BLENDFUNCTION blend)
{
    return ::AlphaBlend(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, blend);
}

BOOL CDC::TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC, int xSrc, int ySrc,
                         int nSrcWidth, int nSrcHeight, UINT clrTransparent)
{
    return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                            nSrcWidth, nSrcHeight, clrTransparent);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush)
{
    // The image type is added here, so nFlags should carry only the state bits.
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hBitmap), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_BITMAP);
}

BOOL CDC::DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush)
{
    // The null test comes first because the bitmap is dereferenced for its handle; a null brush is
    // passed on as null.
    return pBitmap && DrawState(pt, size, HBITMAP(*pBitmap), nFlags, pBrush ? HBRUSH(*pBrush) : nullptr);
}

BOOL CDC::DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush)
{
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(hIcon), 0, pt.x, pt.y, size.cx, size.cy,
                        nFlags | DST_ICON);
}

BOOL CDC::DrawState(CPoint pt, CSize size, LPCTSTR lpszText, UINT nFlags, BOOL bPrefixText, int nTextLen, HBRUSH hBrush)
{
    // A text length of 0 makes DrawState measure the string itself, which then must be
    // null-terminated.
    return ::DrawStateA(m_hDC, hBrush, nullptr, reinterpret_cast<LPARAM>(lpszText), WPARAM(nTextLen), pt.x, pt.y,
                        size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
}

CSize CDC::TabbedTextOut(int x, int y, LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions,
                         int nTabOrigin)
{
    LONG r = ::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions, lpnTabStopPositions, nTabOrigin);
    // Width is in the low word and height in the high word: 0x00100040 gives 64 by 16. Each is
    // limited to 16 bits.
    return CSize(LOWORD(r), HIWORD(r));
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE s{0, 0};
    ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &s);
    return CSize(s);
}

CSize CDC::GetTabbedTextExtent(LPCTSTR lpszString, int nCount, int nTabPositions, LPINT lpnTabStopPositions) const
{
    DWORD r = ::GetTabbedTextExtentA(m_hDC, lpszString, nCount, nTabPositions, lpnTabStopPositions);
    return CSize(LOWORD(r), HIWORD(r));
}

int CDC::GetTextFace(CString& rString) const
{
    // Zeroed so that a failed call gives an empty string.
    char face[LF_FACESIZE] = {};
    int n = ::GetTextFaceA(m_hDC, LF_FACESIZE, face);
    rString = face;
    return n;
}
