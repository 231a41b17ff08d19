/*
 * Paints scroll bars and sliders from the position record their CXTPScrollBase supplies.
 * DrawScrollBar chooses the themed or the flat painter; the slider's override does all its
 * painting itself. All three first have PartsOf cut the record into rectangles, so they agree on
 * where arrows, track and thumb lie. The themed painter needs the handle opened by RefreshMetrics,
 * and without one the flat painter takes over.
 */
#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"

#include "toolkit/commandbars/controls/XTPScrollBase.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include <algorithm>

CXTPScrollBarPaintManager::CXTPScrollBarPaintManager(CXTPPaintManager* pPaintManager) : m_pPaintManager(pPaintManager)
{
}

CXTPScrollBarPaintManager::~CXTPScrollBarPaintManager() = default;

// Can be called again after a system change: the old theme handle is closed before a new one is
// opened.
void CXTPScrollBarPaintManager::RefreshMetrics()
{
    m_cxHScroll = ::GetSystemMetrics(SM_CXHSCROLL);
    m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL);
    m_cyVScroll = ::GetSystemMetrics(SM_CYVSCROLL);
    m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
    m_themeScrollBar.CloseThemeData();
    m_themeScrollBar.OpenThemeData(NULL, L"SCROLLBAR");
}

void CXTPSliderPaintManager::RefreshMetrics()
{
    // The base must run first, since it writes the system's sizes into two of the fields set
    // below.
    CXTPScrollBarPaintManager::RefreshMetrics();
    m_cxHScroll = 16;
    m_cyHScroll = 16;
    m_nThumbWidth = 11;
}

namespace
{

// The parts of a bar as rectangles: first arrow, track before the thumb, thumb, track after it,
// second arrow.
struct ScrollParts
{
    CRect rcArrowUp;
    CRect rcTrackUp;
    CRect rcThumb;
    CRect rcTrackDown;
    CRect rcArrowDown;
    BOOL bThumb = FALSE; // the thumb fits between the arrows
};

// Lets the callers work along the bar's length only. pxLeft and pxRight are the bounds across it,
// and serve as top and bottom on a horizontal bar. With bounds 0 and 16, the run 20 to 40 becomes
// (0, 20, 16, 40) when vertical and (20, 0, 40, 16) when horizontal.
CRect Along(const SCROLLBARPOSINFO& spi, int a, int b)
{
    return spi.fVert ? CRect(spi.pxLeft, a, spi.pxRight, b) : CRect(a, spi.pxLeft, b, spi.pxRight);
}

ScrollParts PartsOf(const SCROLLBARPOSINFO& spi)
{
    ScrollParts parts;
    parts.rcArrowUp = Along(spi, spi.pxTop, spi.pxUpArrow);
    parts.rcArrowDown = Along(spi, spi.pxDownArrow, spi.pxBottom);
    const int cpxSpace = spi.pxDownArrow - spi.pxUpArrow;
    // A thumb longer than the room between the arrows is dropped. This test also keeps the limits
    // of the clamp below in order, which std::clamp requires.
    parts.bThumb = cpxSpace > 0 && spi.cpxThumb <= cpxSpace;
    if (parts.bThumb)
    {
        // Keeps the thumb off the arrows. With room from 16 to 100 and a thumb of 20, a top of 90
        // becomes 80.
        const int nTop = std::clamp(spi.pxThumbTop, spi.pxUpArrow, spi.pxDownArrow - spi.cpxThumb);
        parts.rcThumb = Along(spi, nTop, nTop + spi.cpxThumb);
        parts.rcTrackUp = Along(spi, spi.pxUpArrow, nTop);
        parts.rcTrackDown = Along(spi, nTop + spi.cpxThumb, spi.pxDownArrow);
    }
    else
    {
        // Without a thumb the whole track goes into rcTrackUp. The maximum gives an empty run
        // rather than a reversed one when the arrows meet or overlap.
        parts.rcTrackUp = Along(spi, spi.pxUpArrow, std::max(spi.pxUpArrow, spi.pxDownArrow));
    }
    return parts;
}

// The state of a part: 0 normal, 1 hot, 2 pressed, 3 disabled.
int PartState(CXTPScrollBase* pScroll, int nHit, BOOL bEnabled)
{
    // The order of the tests sets the priority: disabled hides pressed, and pressed hides hot.
    if (!bEnabled)
        return 3;
    if (pScroll->GetPressedHit() == nHit)
        return 2;
    if (pScroll->GetHotHit() == nHit)
        return 1;
    return 0;
}

} // namespace

void CXTPScrollBarPaintManager::DrawScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    if (!pDC || !pScroll)
        return;
    const SCROLLBARPOSINFO& spi = pScroll->GetPosInfo();
    if (spi.rc.IsRectEmpty())
        return;
    const int nStyle = pScroll->GetScrollBarStyle();
    // The system style falls back to the flat painter when no theme is available. Only
    // xtpScrollStyleFlat gets flat buttons there; every other style gets the classic frames.
    if (nStyle == xtpScrollStyleSystem && m_themeScrollBar.IsAppThemed() && m_themeScrollBar.GetThemeHandle())
        DrawThemedScrollBar(pDC, pScroll, spi);
    else
        DrawFlatScrollBar(pDC, pScroll, spi, nStyle != xtpScrollStyleFlat);
}

void CXTPScrollBarPaintManager::DrawThemedScrollBar(CDC* pDC, CXTPScrollBase* pScroll, const SCROLLBARPOSINFO& spi)
{
    // Track and thumb also depend on there being something to scroll, while the arrows below look
    // only at whether the bar is enabled.
    const BOOL bEnabled = pScroll->IsScrollBarEnabled() && pScroll->CanScroll();
    const BOOL bVert = spi.fVert;
    const ScrollParts parts = PartsOf(spi);
    const HDC hDC = pDC->GetSafeHdc();

    // These are the normal states of the two arrows; adding the 0 to 3 from PartState selects hot,
    // pressed or disabled for the same arrow.
    const int nUp = (bVert ? XTP_ABS_UPNORMAL : XTP_ABS_LEFTNORMAL);
    const int nDown = (bVert ? XTP_ABS_DOWNNORMAL : XTP_ABS_RIGHTNORMAL);
    const BOOL bArrows = pScroll->IsScrollBarEnabled();
    m_themeScrollBar.DrawThemeBackground(hDC, XTP_SBP_ARROWBTN, nUp + PartState(pScroll, XTP_HTSCROLLUP, bArrows),
                                         parts.rcArrowUp, nullptr);
    m_themeScrollBar.DrawThemeBackground(hDC, XTP_SBP_ARROWBTN, nDown + PartState(pScroll, XTP_HTSCROLLDOWN, bArrows),
                                         parts.rcArrowDown, nullptr);

    const int nLower = bVert ? XTP_SBP_LOWERTRACKVERT : XTP_SBP_LOWERTRACKHORZ;
    const int nUpper = bVert ? XTP_SBP_UPPERTRACKVERT : XTP_SBP_UPPERTRACKHORZ;
    // Track and thumb states start at 1, hence the 1 added to PartState. Empty pieces are skipped,
    // as when the thumb touches an arrow.
    if (!parts.rcTrackUp.IsRectEmpty())
        m_themeScrollBar.DrawThemeBackground(hDC, nLower, 1 + PartState(pScroll, XTP_HTSCROLLUPPAGE, bEnabled),
                                             parts.rcTrackUp, nullptr);
    if (!parts.rcTrackDown.IsRectEmpty())
        m_themeScrollBar.DrawThemeBackground(hDC, nUpper, 1 + PartState(pScroll, XTP_HTSCROLLDOWNPAGE, bEnabled),
                                             parts.rcTrackDown, nullptr);
    // There are three cases: a bar that can scroll gets a live thumb, a disabled bar gets one in
    // the disabled state 4, and an enabled bar with nothing to scroll gets none.
    if (parts.bThumb && bEnabled)
    {
        m_themeScrollBar.DrawThemeBackground(hDC, bVert ? XTP_SBP_THUMBBTNVERT : XTP_SBP_THUMBBTNHORZ,
                                             1 + PartState(pScroll, XTP_HTSCROLLTHUMB, bEnabled), parts.rcThumb,
                                             nullptr);
        // Drawn after the thumb's button, which would otherwise cover it.
        m_themeScrollBar.DrawThemeBackground(hDC, bVert ? XTP_SBP_GRIPPERVERT : XTP_SBP_GRIPPERHORZ, 1, parts.rcThumb,
                                             nullptr);
    }
    else if (parts.bThumb && !pScroll->IsScrollBarEnabled())
    {
        m_themeScrollBar.DrawThemeBackground(hDC, bVert ? XTP_SBP_THUMBBTNVERT : XTP_SBP_THUMBBTNHORZ, 4, parts.rcThumb,
                                             nullptr);
    }
}

void CXTPScrollBarPaintManager::DrawArrowGlyph(CDC* pDC, CRect rc, TCHAR chGlyph, BOOL bEnabled)
{
    // The smaller side sets the glyph's size. Below 6 pixels nothing is drawn; a 17-pixel button
    // gives a font height of 13.
    const int nSize = std::min(rc.Width(), rc.Height());
    if (nSize < 6)
        return;
    CFont font;
    LOGFONT lf = {};
    lf.lfHeight = nSize - 4;
    lf.lfWeight = FW_NORMAL;
    // Marlett is a symbol font whose characters are window marks, so the symbol character set has
    // to be asked for along with the face name.
    lf.lfCharSet = SYMBOL_CHARSET;
    lstrcpy(lf.lfFaceName, _T("MARLETT"));
    font.CreateFontIndirect(&lf);
    // Declared after the font, so it is destroyed before it and the font outlives its use in the
    // DC.
    CXTPFontDC fontDC(pDC, &font, bEnabled ? RGB(0, 0, 0) : ::GetSysColor(COLOR_3DSHADOW));
    // The button's face is already painted, and an opaque background would cover it around the
    // glyph.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    // The length of 1 is needed because chGlyph is a single character without a terminator.
    pDC->DrawText(&chGlyph, 1, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    pDC->SetBkMode(nOldMode);
}

// Draws in layers: track, pressed page area, arrow buttons, then the thumb. bClassic selects the
// system's raised frames instead of thin one-pixel edges.
void CXTPScrollBarPaintManager::DrawFlatScrollBar(CDC* pDC, CXTPScrollBase* pScroll, const SCROLLBARPOSINFO& spi,
                                                  BOOL bClassic)
{
    const BOOL bEnabled = pScroll->IsScrollBarEnabled();
    const BOOL bScroll = bEnabled && pScroll->CanScroll();
    const BOOL bVert = spi.fVert;
    const ScrollParts parts = PartsOf(spi);
    const COLORREF clrFace = ::GetSysColor(COLOR_3DFACE);
    const COLORREF clrLight = ::GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_3DSHADOW);

    // The track, in the brush the host window gives scroll bars.
    HBRUSH hBrush = nullptr;
    CWnd* pParent = pScroll->GetParentWindow();
    if (pParent && pParent->GetSafeHwnd())
        hBrush = (HBRUSH)::SendMessage(pParent->GetSafeHwnd(), WM_CTLCOLORSCROLLBAR, (WPARAM)pDC->GetSafeHdc(),
                                       (LPARAM)pParent->GetSafeHwnd());
    // Used when there is no host window or it returns no brush. Neither brush is deleted here,
    // because neither was created here.
    if (!hBrush)
        hBrush = ::GetSysColorBrush(COLOR_SCROLLBAR);
    // Covers the full run between the arrows, including the part under the thumb, which is painted
    // over it later.
    const CRect rcTrack = Along(spi, spi.pxUpArrow, std::max(spi.pxUpArrow, spi.pxDownArrow));
    ::FillRect(pDC->GetSafeHdc(), rcTrack, hBrush);
    // spi.ht names the part being pressed. Inverting marks that page area and must follow the
    // fill, which would wipe it out.
    if (bScroll && spi.ht == XTP_HTSCROLLUPPAGE && !parts.rcTrackUp.IsRectEmpty())
        pDC->InvertRect(parts.rcTrackUp);
    if (bScroll && spi.ht == XTP_HTSCROLLDOWNPAGE && !parts.rcTrackDown.IsRectEmpty())
        pDC->InvertRect(parts.rcTrackDown);

    // The four arrays run in parallel: index 0 is the up or left arrow, index 1 the down or right
    // one.
    const CRect rcArrows[2] = {parts.rcArrowUp, parts.rcArrowDown};
    const int nHits[2] = {XTP_HTSCROLLUP, XTP_HTSCROLLDOWN};
    const TCHAR chGlyphs[2] = {bVert ? _T('5') : _T('3'), bVert ? _T('6') : _T('4')};
    const UINT nFrames[2] = {(UINT)(bVert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT),
                             (UINT)(bVert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT)};
    for (int i = 0; i < 2; i++)
    {
        CRect rc = rcArrows[i];
        if (rc.IsRectEmpty())
            continue;
        // Tests bEnabled rather than bScroll, so an arrow still goes down on an enabled bar that
        // has nothing to scroll.
        const BOOL bPressed = bEnabled && spi.ht == nHits[i];
        // DrawFrameControl paints face, edge and arrow together, so the steps below are for the
        // flat look only.
        if (bClassic)
        {
            pDC->DrawFrameControl(rc, DFC_SCROLL,
                                  nFrames[i] | (bPressed ? DFCS_PUSHED : 0) | (bEnabled ? 0 : DFCS_INACTIVE));
            continue;
        }
        pDC->FillSolidRect(rc, clrFace);
        // Swapping the two edge colours makes the button look sunken instead of raised.
        if (bPressed)
            pDC->Draw3dRect(rc, clrShadow, clrLight);
        else
            pDC->Draw3dRect(rc, clrLight, clrShadow);
        DrawArrowGlyph(pDC, rc, chGlyphs[i], bEnabled);
    }

    // Unlike the themed painter, this one shows no thumb at all on a disabled bar.
    if (parts.bThumb && bScroll)
    {
        CRect rc = parts.rcThumb;
        if (bClassic)
        {
            pDC->FillSolidRect(rc, clrFace);
            pDC->DrawEdge(rc, EDGE_RAISED, BF_RECT);
        }
        else
        {
            pDC->FillSolidRect(rc, clrFace);
            pDC->Draw3dRect(rc, clrLight, clrShadow);
        }
    }
}

void CXTPSliderPaintManager::DrawScrollBar(CDC* pDC, CXTPScrollBase* pScroll)
{
    if (!pDC || !pScroll)
        return;
    const SCROLLBARPOSINFO& spi = pScroll->GetPosInfo();
    if (spi.rc.IsRectEmpty())
        return;
    // CanScroll is not asked, so the slider shows its thumb whenever it fits, even when it is
    // disabled.
    const BOOL bEnabled = pScroll->IsScrollBarEnabled();
    const ScrollParts parts = PartsOf(spi);
    const COLORREF clrFace = ::GetSysColor(COLOR_3DFACE);
    const COLORREF clrLight = ::GetSysColor(COLOR_3DHIGHLIGHT);
    const COLORREF clrShadow = ::GetSysColor(COLOR_3DSHADOW);
    const COLORREF clrDark = ::GetSysColor(COLOR_3DDKSHADOW);

    // Minus and plus buttons: a face while hot or pressed, the sign in black.
    const CRect rcButtons[2] = {parts.rcArrowUp, parts.rcArrowDown};
    const int nHits[2] = {XTP_HTSCROLLUP, XTP_HTSCROLLDOWN};
    for (int i = 0; i < 2; i++)
    {
        CRect rc = rcButtons[i];
        if (rc.IsRectEmpty())
            continue;
        const int nState = PartState(pScroll, nHits[i], bEnabled);
        // A normal or disabled button gets no face, only its sign on whatever is behind it.
        if (nState == 1 || nState == 2)
        {
            CRect rcFace(rc);
            rcFace.DeflateRect(1, 1);
            pDC->FillSolidRect(rcFace, clrFace);
            if (nState == 2)
                pDC->Draw3dRect(rcFace, clrShadow, clrLight);
            else
                pDC->Draw3dRect(rcFace, clrLight, clrShadow);
        }
        const CPoint ptCentre = rc.CenterPoint();
        // Both signs start from an 8 x 2 bar around the centre. The second button adds a 2 x 8
        // upright, which turns the minus into a plus.
        pDC->FillSolidRect(ptCentre.x - 4, ptCentre.y - 1, 8, 2, RGB(0, 0, 0));
        if (i == 1)
            pDC->FillSolidRect(ptCentre.x - 1, ptCentre.y - 4, 2, 8, RGB(0, 0, 0));
    }

    // The track: a shadow and a highlight line across the middle, 6 pixels in from the ends.
    const BOOL bVert = spi.fVert;
    const int nMiddle = (spi.pxLeft + spi.pxRight) / 2;
    const int nTrackStart = spi.pxUpArrow + 6;
    const int nTrackEnd = spi.pxDownArrow - 6;
    // Skips groove and tick when the two 6-pixel insets leave no length between the buttons.
    if (nTrackEnd > nTrackStart)
    {
        if (bVert)
        {
            pDC->FillSolidRect(nMiddle - 1, nTrackStart, 1, nTrackEnd - nTrackStart, clrShadow);
            pDC->FillSolidRect(nMiddle, nTrackStart, 1, nTrackEnd - nTrackStart, clrLight);
        }
        else
        {
            pDC->FillSolidRect(nTrackStart, nMiddle - 1, nTrackEnd - nTrackStart, 1, clrShadow);
            pDC->FillSolidRect(nTrackStart, nMiddle, nTrackEnd - nTrackStart, 1, clrLight);
        }
        // The tick at the middle of the range: shadow segments of 4 and 2 pixels, a 7-pixel highlight.
        const int nTick = spi.pxStart + std::max(spi.cpx, 0) / 2 + spi.cpxThumb / 2;
        // The tick marks where the thumb's centre lies after half of cpx. With pxStart 16, cpx 60
        // and a thumb of 11 it falls at 16 + 30 + 5 = 51.
        if (bVert)
        {
            pDC->FillSolidRect(nMiddle - 6, nTick, 4, 1, clrShadow);
            pDC->FillSolidRect(nMiddle + 2, nTick, 2, 1, clrShadow);
            pDC->FillSolidRect(nMiddle - 3, nTick + 1, 7, 1, clrLight);
        }
        else
        {
            pDC->FillSolidRect(nTick, nMiddle - 6, 1, 4, clrShadow);
            pDC->FillSolidRect(nTick, nMiddle + 2, 1, 2, clrShadow);
            pDC->FillSolidRect(nTick + 1, nMiddle - 3, 1, 7, clrLight);
        }
    }

    if (!parts.bThumb)
        return;
    // The thumb: a six-point shape pointing down (or right on a vertical slider).
    const CRect rc = parts.rcThumb;
    // The second test keeps the highlight while the thumb is held, even if the hot part is by then
    // another one.
    const BOOL bHot = bEnabled && (pScroll->GetHotHit() == XTP_HTSCROLLTHUMB || spi.ht == XTP_HTSCROLLTHUMB);
    const int nLen = bVert ? rc.Height() : rc.Width();
    // The body is 5 pixels longer than it is wide, limited by the bar's thickness: the default
    // thumb of 11 gives 16, the slider's full default height.
    const int nCross = std::min(nLen + 5, (bVert ? rc.Width() : rc.Height()));
    CPoint pts[6];
    if (!bVert)
    {
        const int x0 = rc.left;
        // The right edge of a rectangle is exclusive, while the outline is drawn through its
        // points; hence the 1 taken off.
        const int x1 = rc.right - 1;
        const int y0 = nMiddle - nCross / 2;
        const int y1 = y0 + nCross - 1;
        const int xm = (x0 + x1) / 2;
        // With x0 0, x1 10, y0 0 and nCross 16 the points are (0, 0), (10, 0), (10, 10), (5, 15)
        // and (0, 10), then the start again. The tip's sides slope at 45 degrees because each
        // rises by the same amount as it runs.
        pts[0] = CPoint(x0, y0);
        pts[1] = CPoint(x1, y0);
        pts[2] = CPoint(x1, y1 - (x1 - xm));
        pts[3] = CPoint(xm, y1);
        pts[4] = CPoint(x0, y1 - (xm - x0));
        pts[5] = CPoint(x0, y0);
    }
    else
    {
        const int y0 = rc.top;
        const int y1 = rc.bottom - 1;
        const int x0 = nMiddle - nCross / 2;
        const int x1 = x0 + nCross - 1;
        const int ym = (y0 + y1) / 2;
        // The same shape with x and y exchanged. The points now go down the left side first, so
        // indexes 4, 0 and 1 still trace the top and left edges for the light line.
        pts[0] = CPoint(x0, y0);
        pts[1] = CPoint(x0, y1);
        pts[2] = CPoint(x1 - (y1 - ym), y1);
        pts[3] = CPoint(x1, ym);
        pts[4] = CPoint(x1 - (ym - y0), y0);
        pts[5] = CPoint(x0, y0);
    }
    {
        // Pen and brush have one colour, so the fill reaches the outline that the edge lines below
        // are drawn on. The block ends their lifetime before the next pen is made.
        CXTPBrushDC brushDC(pDC->GetSafeHdc(), bHot ? ::GetSysColor(COLOR_HIGHLIGHT) : clrFace);
        CXTPPenDC penDC(pDC->GetSafeHdc(), bHot ? ::GetSysColor(COLOR_HIGHLIGHT) : clrFace);
        pDC->Polygon(pts, 6);
    }
    // The 3-D edge: light along the top-left run, dark shadow then shadow along the rest.
    {
        CXTPPenDC penDC(pDC->GetSafeHdc(), clrLight);
        const CPoint light[3] = {pts[4], pts[0], pts[1]};
        pDC->Polyline(light, 3);
    }
    {
        CXTPPenDC penDC(pDC->GetSafeHdc(), clrDark);
        // Begins at pts[1], where the light line ended, and is drawn after it, so that corner
        // turns dark.
        const CPoint dark[4] = {pts[1], pts[2], pts[3], pts[4]};
        pDC->Polyline(dark, 4);
    }
    {
        CXTPPenDC penDC(pDC->GetSafeHdc(), clrShadow);
        // Each point is moved one pixel inwards from the dark line, so the shadow runs beside it.
        // The offsets differ by direction because inwards from pts[1] is down and left on a
        // horizontal slider but up and right on a vertical one.
        const CPoint shadow[3] = {pts[1] + CPoint(bVert ? 1 : -1, bVert ? -1 : 1), pts[2] + CPoint(-1, -1),
                                  pts[3] + CPoint(bVert ? -1 : 0, bVert ? 0 : -1)};
        pDC->Polyline(shadow, 3);
    }
}
