// What every mark-up element draws and measures through: a GDI device context with the viewport
// origin, the clip box and the selected mark-up font kept in step with it.
#pragma once

#include "platform/framework/Afx.h"

class CXTPMarkupBrush;
class CXTPMarkupFont;

class CXTPMarkupDrawingContext
{
public:
    // On the caller's DC, which stays the caller's.
    explicit CXTPMarkupDrawingContext(HDC hDC);
    // On a memory DC compatible with the screen, made here and deleted with the context (layout
    // outside painting).
    CXTPMarkupDrawingContext();
    virtual ~CXTPMarkupDrawingContext();

    CXTPMarkupDrawingContext(const CXTPMarkupDrawingContext&) = delete;
    CXTPMarkupDrawingContext& operator=(const CXTPMarkupDrawingContext&) = delete;

    // TRUE makes elements measure again on every pass, the text block drop its lines after each
    // layout, and a gradient widen the clip box by a pixel on each side.
    virtual BOOL IsDeviceDependent() const;
    // nLength UTF-16 units at the rectangle's top left, unclipped.
    virtual void DrawTextLine(LPCWSTR lpszText, UINT nLength, LPCRECT lpRect);

protected:
    // Selects hFont into the drawing DC and the measuring DC; answers what the measuring DC had.
    virtual HFONT SelectFontHandle(HFONT hFont);
    virtual void SetViewportOrigin(POINT ptOrigin);

public:
    HDC GetSafeHdc() const { return m_hDC; }

    // Null puts back the font that was selected before the first mark-up font. The context holds a
    // reference on the font it selected.
    void SetFont(CXTPMarkupFont* pFont);
    CXTPMarkupFont* GetFont() const { return m_pSelectedFont; }

    SIZE GetTextExtent(LPCWSTR lpszText, int nLength) const;
    // A logical size in device units (the viewport extent over the window extent).
    SIZE TransformSize(SIZE sz) const;

    // Moves the origin by ptOffset and answers the origin it had, for RestoreViewport.
    POINT OffsetViewport(POINT ptOffset);
    void RestoreViewport(POINT ptOrigin);
    POINT GetViewportOrigin() const { return m_ptViewportOrg; }

    // A copy of the DC's clip region for RestoreClipRegion; (HRGN)-1 when the DC has none, null when
    // no region could be made.
    HRGN GetClipRegion() const;
    void IntersectClipRect(const RECT& rc);
    // Null changes nothing; (HRGN)-1 removes clipping; any other region is selected and deleted.
    void RestoreClipRegion(HRGN hrgnClip);
    // The clip box in the current viewport's coordinates.
    CRect GetClipBox() const { return m_rcClipBox; }

    void FillRectangle(CXTPMarkupBrush* pBrush, CRect rc);
    // Four one-pixel edges inside the rectangle.
    void DrawFrame(CXTPMarkupBrush* pBrush, CRect rc);
    void FillSolidRect(CRect rc, COLORREF clr);

private:
    void Init();
    void UpdateClipBox();

    HDC m_hDC;
    HDC m_hAttribDC;
    CXTPMarkupFont* m_pSelectedFont = nullptr;
    HFONT m_hOldFont = NULL;
    SIZE m_sizeWinExt = {1, 1};
    SIZE m_sizeVpExt = {1, 1};
    POINT m_ptViewportOrg = {0, 0};
    CRect m_rcClipBox;
    BOOL m_bOwnsDC;
};
