/*
 * Wraps a device context for drawing and measuring mark-up, and remembers the viewport origin, the
 * clip box and the selected font as members. After the origin or the clip is changed through the
 * public methods, the clip box is read from the DC again. Such changes come in pairs: the caller
 * keeps what OffsetViewport or GetClipRegion returned and hands it back to the matching restore
 * call. Fills go out through a brush, which paints on the DC it gets from here.
 */
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"

#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/values/XTPMarkupFont.h"

#include <cstdlib>

namespace
{

// The clip-region sentinel: the DC had no clip region.
HRGN const kNoClipRegion = reinterpret_cast<HRGN>(-1);

} // namespace

CXTPMarkupDrawingContext::CXTPMarkupDrawingContext(HDC hDC) : m_hDC(hDC), m_hAttribDC(hDC), m_bOwnsDC(FALSE)
{
    Init();
}

CXTPMarkupDrawingContext::CXTPMarkupDrawingContext()
    : m_hDC(::CreateCompatibleDC(NULL)), m_hAttribDC(m_hDC), m_bOwnsDC(TRUE)
{
    Init();
}

void CXTPMarkupDrawingContext::Init()
{
    // A failed CreateCompatibleDC leaves the extents at 1 by 1, so TransformSize then returns
    // sizes unchanged.
    if (!m_hDC)
        return;
    ::GetWindowExtEx(m_hDC, &m_sizeWinExt);
    ::GetViewportExtEx(m_hDC, &m_sizeVpExt);
    ::GetViewportOrgEx(m_hDC, &m_ptViewportOrg);
    UpdateClipBox();
    ::SetBkMode(m_hDC, TRANSPARENT);
}

CXTPMarkupDrawingContext::~CXTPMarkupDrawingContext()
{
    // Puts the DC's own font back and drops the font reference while the DC still exists. In a
    // destructor the virtual SelectFontHandle resolves to this class's version.
    SetFont(nullptr);
    if (m_bOwnsDC && m_hDC)
        ::DeleteDC(m_hDC);
}

BOOL CXTPMarkupDrawingContext::IsDeviceDependent() const
{
    return FALSE;
}

void CXTPMarkupDrawingContext::DrawTextLine(LPCWSTR lpszText, UINT nLength, LPCRECT lpRect)
{
    ::ExtTextOutW(m_hDC, lpRect->left, lpRect->top, 0, NULL, lpszText, nLength, NULL);
}

HFONT CXTPMarkupDrawingContext::SelectFontHandle(HFONT hFont)
{
    if (m_hDC != m_hAttribDC)
        ::SelectObject(m_hDC, hFont);
    return (HFONT)::SelectObject(m_hAttribDC, hFont);
}

void CXTPMarkupDrawingContext::SetViewportOrigin(POINT ptOrigin)
{
    ::SetViewportOrgEx(m_hDC, ptOrigin.x, ptOrigin.y, NULL);
}

void CXTPMarkupDrawingContext::SetFont(CXTPMarkupFont* pFont)
{
    if (!m_hDC || pFont == m_pSelectedFont)
        return;
    if (!pFont)
    {
        if (m_hOldFont)
        {
            SelectFontHandle(m_hOldFont);
            m_hOldFont = NULL;
        }
    }
    else
    {
        HFONT hPrevious = SelectFontHandle(pFont->m_hFont);
        // The DC's own font comes back when the mark-up fonts are done with.
        if (!m_hOldFont)
            m_hOldFont = hPrevious;
        pFont->AddRef();
    }
    if (m_pSelectedFont)
        m_pSelectedFont->Release();
    m_pSelectedFont = pFont;
}

SIZE CXTPMarkupDrawingContext::GetTextExtent(LPCWSTR lpszText, int nLength) const
{
    SIZE sz = {0, 0};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszText, nLength, &sz);
    return sz;
}

SIZE CXTPMarkupDrawingContext::TransformSize(SIZE sz) const
{
    // Signs are dropped, so a flipped axis does not turn a size negative: with a window extent of
    // 100 and a viewport extent of -200, a width of 10 becomes 20. A zero window extent leaves the
    // size as it is.
    const int nWinX = std::abs((int)m_sizeWinExt.cx), nWinY = std::abs((int)m_sizeWinExt.cy);
    return SIZE{nWinX ? ::MulDiv(sz.cx, std::abs((int)m_sizeVpExt.cx), nWinX) : sz.cx,
                nWinY ? ::MulDiv(sz.cy, std::abs((int)m_sizeVpExt.cy), nWinY) : sz.cy};
}

POINT CXTPMarkupDrawingContext::OffsetViewport(POINT ptOffset)
{
    const POINT ptOld = m_ptViewportOrg;
    const SIZE sz = TransformSize(SIZE{ptOffset.x, ptOffset.y});
    m_ptViewportOrg.x += sz.cx;
    m_ptViewportOrg.y += sz.cy;
    SetViewportOrigin(m_ptViewportOrg);
    UpdateClipBox();
    return ptOld;
}

void CXTPMarkupDrawingContext::RestoreViewport(POINT ptOrigin)
{
    m_ptViewportOrg = ptOrigin;
    SetViewportOrigin(m_ptViewportOrg);
    UpdateClipBox();
}

HRGN CXTPMarkupDrawingContext::GetClipRegion() const
{
    // GetClipRgn copies into a region that must already exist. It answers 1 for a copy, 0 for no
    // clip region and -1 for an error; without a copy the region made here is deleted.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    if (!hrgn)
        return NULL;
    const int nResult = ::GetClipRgn(m_hDC, hrgn);
    if (nResult == 1)
        return hrgn;
    ::DeleteObject(hrgn);
    return nResult == 0 ? kNoClipRegion : NULL;
}

void CXTPMarkupDrawingContext::IntersectClipRect(const RECT& rc)
{
    ::IntersectClipRect(m_hDC, rc.left, rc.top, rc.right, rc.bottom);
    UpdateClipBox();
}

void CXTPMarkupDrawingContext::RestoreClipRegion(HRGN hrgnClip)
{
    if (!hrgnClip)
        return;
    if (hrgnClip == kNoClipRegion)
    {
        ::ExtSelectClipRgn(m_hDC, NULL, RGN_COPY);
    }
    else
    {
        ::ExtSelectClipRgn(m_hDC, hrgnClip, RGN_COPY);
        ::DeleteObject(hrgnClip);
    }
    UpdateClipBox();
}

// GetClipBox answers in logical coordinates, so a moved origin changes the box even when the clip
// itself stays. Emptied first, the box stays empty if the call fails.
void CXTPMarkupDrawingContext::UpdateClipBox()
{
    m_rcClipBox.SetRectEmpty();
    ::GetClipBox(m_hDC, &m_rcClipBox);
}

void CXTPMarkupDrawingContext::FillRectangle(CXTPMarkupBrush* pBrush, CRect rc)
{
    if (pBrush)
        pBrush->FillRect(this, rc);
}

void CXTPMarkupDrawingContext::DrawFrame(CXTPMarkupBrush* pBrush, CRect rc)
{
    // Right and bottom are exclusive: for a box from 0 to 10 the far edges cover 9 to 10.
    FillRectangle(pBrush, CRect(rc.left, rc.top, rc.right, rc.top + 1));
    FillRectangle(pBrush, CRect(rc.left, rc.top, rc.left + 1, rc.bottom));
    FillRectangle(pBrush, CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom));
    FillRectangle(pBrush, CRect(rc.right - 1, rc.top, rc.right, rc.bottom));
}

void CXTPMarkupDrawingContext::FillSolidRect(CRect rc, COLORREF clr)
{
    CXTPMarkupSolidColorBrush* pBrush = new CXTPMarkupSolidColorBrush(clr);
    pBrush->FillRect(this, rc);
    pBrush->Release();
}
