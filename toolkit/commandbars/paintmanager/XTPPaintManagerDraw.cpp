// The paint manager's drawing primitives and the marks and glyphs every theme shares.
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"

#include <algorithm>
#include <cmath>

namespace
{

// Blends clr into the pixel with the given opacity (0-1).
void SetBlendedPixel(CDC* pDC, int x, int y, COLORREF clr, double fAlpha)
{
    // The pixel under the mark is read back from the DC, so the result depends on what is already
    // painted there: the background has to be drawn first.
    const COLORREF clrOld = pDC->GetPixel(x, y);
    // Rounding keeps both ends exact: an opacity of 1 gives a, 0 gives b. With a 200, b 100 and
    // 0.25 the result is 50 + 75 = 125.
    auto mix = [fAlpha](int a, int b) { return (BYTE)std::lround(a * fAlpha + b * (1.0 - fAlpha)); };
    pDC->SetPixel(x, y,
                  RGB(mix(GetRValue(clr), GetRValue(clrOld)), mix(GetGValue(clr), GetGValue(clrOld)),
                      mix(GetBValue(clr), GetBValue(clrOld))));
}

} // namespace

void CXTPPaintManager::GradientFill(CDC* pDC, LPCRECT lpRect, const CXTPPaintManagerColorGradient& grc, BOOL bHorz,
                                    LPCRECT lpRectClip)
{
    XTPDrawHelpers()->GradientFillColorGradient(pDC, lpRect, grc, bHorz, lpRectClip);
}

// Takes indexes into the manager's colour table and resolves them through GetColor, whereas
// HorizontalLine, VerticalLine and Triangle take a finished COLORREF.
void CXTPPaintManager::Draw3dRect(CDC* pDC, LPCRECT lpRect, int nTopLeft, int nBottomRight)
{
    pDC->Draw3dRect(lpRect, GetColor(nTopLeft), GetColor(nBottomRight));
}

// x1 is excluded: the line covers x0 to x1 - 1, so adjoining lines can share a coordinate without
// overlapping.
void CXTPPaintManager::HorizontalLine(CDC* pDC, int x0, int y, int x1, COLORREF clr)
{
    pDC->FillSolidRect(x0, y, x1 - x0, 1, clr);
}

void CXTPPaintManager::VerticalLine(CDC* pDC, int x, int y0, int y1, COLORREF clr)
{
    pDC->FillSolidRect(x, y0, 1, y1 - y0, clr);
}

// Pen and brush share the colour, so the outline through the three corners belongs to the filled
// shape. Both objects must stay alive until Polygon has run.
void CXTPPaintManager::Triangle(CDC* pDC, CPoint pt0, CPoint pt1, CPoint pt2, COLORREF clr)
{
    CXTPPenDC pen(pDC->GetSafeHdc(), clr);
    CXTPBrushDC brush(pDC->GetSafeHdc(), clr);
    const POINT pts[] = {pt0, pt1, pt2};
    pDC->Polygon(pts, 3);
}

// Either colour index may be -1 to leave out that part. The fill comes first because it covers the
// whole rectangle, border included.
void CXTPPaintManager::Rectangle(CDC* pDC, LPCRECT lpRect, int nPen, int nBrush)
{
    if (nBrush != -1)
        pDC->FillSolidRect(lpRect, GetColor(nBrush));
    // A border in the fill's own colour would not show, so equal indexes skip it.
    if (nPen != -1 && nPen != nBrush)
        pDC->Draw3dRect(lpRect, GetColor(nPen), GetColor(nPen));
}

void CXTPPaintManager::DrawLine(CDC* pDC, int x0, int y0, int x1, int y1, int nPen)
{
    CXTPPenDC pen(pDC->GetSafeHdc(), GetColor(nPen));
    DrawLineCurrentPen(pDC, x0, y0, x1, y1);
}

// Draws with whatever pen the caller has selected. LineTo leaves out its end point, so the pixel
// at x1, y1 is not painted.
void CXTPPaintManager::DrawLineCurrentPen(CDC* pDC, int x0, int y0, int x1, int y1)
{
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
}

void CXTPPaintManager::DrawCheckMarkGlyph(CDC* pDC, CRect rc, COLORREF clr, BOOL bLayoutRTL)
{
    CXTPPenDC pen(pDC->GetSafeHdc(), clr);
    const CPoint c = rc.CenterPoint();
    // Both shapes are offsets from the centre. The first goes 2 steps down and 5 up; the one for
    // right-to-left layout goes 4 down and 3 up, with its longer arm first.
    const POINT ltr[] = {{c.x - 4, c.y - 1}, {c.x - 2, c.y + 1}, {c.x + 3, c.y - 4}};
    const POINT rtl[] = {{c.x - 4, c.y - 3}, {c.x, c.y + 1}, {c.x + 3, c.y - 2}};
    const POINT* pts = bLayoutRTL ? rtl : ltr;
    // The second pass repeats the stroke one pixel lower, which makes it two pixels thick.
    for (int dy = 0; dy < 2; ++dy)
    {
        pDC->MoveTo(pts[0].x, pts[0].y + dy);
        pDC->LineTo(pts[1].x, pts[1].y + dy);
        pDC->LineTo(pts[2].x, pts[2].y + dy);
    }
}

void CXTPPaintManager::DrawSmoothCircle(CDC* pDC, CRect rc, COLORREF clr)
{
    const double cx = (rc.left + rc.right) / 2.0;
    const double cy = (rc.top + rc.bottom) / 2.0;
    // The shorter side sets the radius, so in an oblong rectangle the circle stays round and
    // centred.
    const double fRadius = std::min(rc.Width(), rc.Height()) / 2.0;
    for (int y = rc.top; y < rc.bottom; ++y)
    {
        for (int x = rc.left; x < rc.right; ++x)
        {
            // Pixels whose centre lies within half a pixel of the edge are covered in part.
            const double fDistance = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // For a 6 x 6 box at the origin the radius is 3. Pixel (1, 0) has its centre 2.92 from
            // the middle and gets 3 - 2.92 + 0.5 = 0.58; the corner pixel is 3.54 away, falls
            // below zero and is skipped.
            const double fAlpha = std::clamp(fRadius - fDistance + 0.5, 0.0, 1.0);
            if (fAlpha > 0)
                SetBlendedPixel(pDC, x, y, clr, fAlpha);
        }
    }
}

// Mixes two pictures of 4-byte pixels stored without gaps between rows. nWeight runs from 0 (all
// pA) to 255 (all pB). The fourth byte of each destination pixel is left as it was.
void CXTPPaintManager::BlendPixels(LPBYTE pDest, const BYTE* pA, int nWidth, int nHeight, const BYTE* pB, int nWeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return;
    // Widening before the product keeps a large picture from overflowing int.
    const size_t nPixels = size_t(nWidth) * size_t(nHeight);
    for (size_t i = 0; i < nPixels; ++i)
    {
        for (size_t nByte = 0; nByte < 3; ++nByte)
        {
            const size_t n = i * 4 + nByte;
            // The shift divides by 256. With 100 and 200 at weight 127 the sum is 12800 + 25400 =
            // 38200, which gives 149. For weights of 0 to 255 the result stays within a byte.
            pDest[n] = BYTE((pA[n] * (255 - nWeight) + pB[n] * nWeight) >> 8);
        }
    }
}

void CXTPPaintManager::SetOpaqueAlpha(CDC* pDC, CRect rc)
{
    if (rc.IsRectEmpty())
        return;
    LPBYTE pBits = nullptr;
    HBITMAP hBitmap = CXTPImageManager::Create32BPPDIBSection(pDC->GetSafeHdc(), rc.Width(), rc.Height(), &pBits);
    // Without a bitmap and its pixels the area is left as it is. A bitmap that came without pixels
    // still has to be deleted.
    if (!hBitmap || !pBits)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        return;
    }
    HDC hMemDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    ::BitBlt(hMemDC, 0, 0, rc.Width(), rc.Height(), pDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);
    const size_t nPixels = size_t(rc.Width()) * size_t(rc.Height());
    for (size_t i = 0; i < nPixels; ++i)
        pBits[i * 4 + 3] = 255;
    ::BitBlt(pDC->GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
}

// ---- marks and glyphs ----

CSize CXTPPaintManager::DrawCheckBox(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                                     BOOL bEnabled)
{
    // Without a DC only the size is asked for.
    if (bDraw && pDC)
    {
        if (m_themeButton.GetThemeHandle())
        {
            // The base state is 0 normal, 1 hot, 2 pressed, 3 disabled; pressed counts only while
            // hot. Checked adds 4 and mixed adds 8, and the call adds 1 because theme states start
            // at 1. A hot, checked box gives 1 + 4 + 1 = 6.
            int nState = !bEnabled ? 3 : bHot ? (bPressed ? 2 : 1) : 0;
            nState += nChecked == 1 ? 4 : nChecked == 2 ? 8 : 0;
            m_themeButton.DrawThemeBackground(pDC->GetSafeHdc(), 3 /* BP_CHECKBOX */, nState + 1, rc, nullptr);
        }
        else
        {
            UINT nFlags = DFCS_BUTTONCHECK;
            if (nChecked)
                nFlags |= DFCS_CHECKED;
            // Unlike the themed branch, this one shows the pressed look even when bHot is not set.
            if (bPressed)
                nFlags |= DFCS_PUSHED;
            // The mixed state is shown as a checked box in the inactive look, so here it looks the
            // same as a disabled checked one.
            if (!bEnabled || nChecked == 2)
                nFlags |= DFCS_INACTIVE;
            pDC->DrawFrameControl(rc, DFC_BUTTON, nFlags);
        }
    }
    // The size is fixed and does not depend on rc, although the drawing above fills rc.
    return CSize(13, 13);
}

CSize CXTPPaintManager::DrawRadioButton(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                                        BOOL bEnabled)
{
    // Without a DC only the size is asked for.
    if (bDraw && pDC)
    {
        if (m_themeButton.GetThemeHandle())
        {
            int nState = !bEnabled ? 3 : bHot ? (bPressed ? 2 : 1) : 0;
            nState += nChecked == 1 ? 4 : nChecked == 2 ? 8 : 0;
            m_themeButton.DrawThemeBackground(pDC->GetSafeHdc(), 2 /* BP_RADIOBUTTON */, nState + 1, rc, nullptr);
        }
        else
        {
            UINT nFlags = DFCS_BUTTONRADIO;
            if (nChecked)
                nFlags |= DFCS_CHECKED;
            if (bPressed)
                nFlags |= DFCS_PUSHED;
            if (!bEnabled || nChecked == 2)
                nFlags |= DFCS_INACTIVE;
            pDC->DrawFrameControl(rc, DFC_BUTTON, nFlags);
        }
    }
    return CSize(13, 13);
}

// bEnabled is ignored, so the caller must pass a colour that already reflects the state. The thick
// variant repeats the two-row glyph one pixel lower, giving three rows.
void CXTPPaintManager::DrawMenuCheckMark(CDC* pDC, CRect rc, COLORREF clr, BOOL /*bEnabled*/)
{
    const BOOL bLayoutRTL = XTPDrawHelpers()->IsContextRTL(pDC);
    DrawCheckMarkGlyph(pDC, rc, clr, bLayoutRTL);
    if (m_bThickCheckMark)
        DrawCheckMarkGlyph(pDC, rc + CPoint(0, 1), clr, bLayoutRTL);
}

void CXTPPaintManager::DrawMenuRadioMark(CDC* pDC, CRect rc, COLORREF clr, BOOL /*bEnabled*/)
{
    // The 6 x 6 box around the centre gives DrawSmoothCircle a radius of 3, whatever the size of
    // rc.
    const CPoint c = rc.CenterPoint();
    DrawSmoothCircle(pDC, CRect(c.x - 3, c.y - 3, c.x + 3, c.y + 3), clr);
}

void CXTPPaintManager::DrawComboExpandMark(CDC* pDC, CRect rc, COLORREF clr)
{
    const CPoint c = rc.CenterPoint();
    // The half width is at least 2, so a narrow button still gets a visible mark. A width of 16
    // gives 4: the base runs from c.x - 4 to c.x + 4 at c.y - 2, with the tip at c.y + 2.
    const int nHalf = std::max(rc.Width() / 2 - 4, 2);
    Triangle(pDC, CPoint(c.x - nHalf, c.y - nHalf / 2), CPoint(c.x + nHalf, c.y - nHalf / 2),
             CPoint(c.x, c.y - nHalf / 2 + nHalf), clr);
}

void CXTPPaintManager::DrawDropDownGlyph(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped,
                                         BOOL bEnabled, BOOL bVert)
{
    // These values apply when there is no control or it has no parent bar; the text colour is then
    // that of a normal bar at the top.
    XTPBarType barType = xtpBarTypeNormal;
    XTPBarPosition barPosition = xtpBarTop;
    if (CXTPCommandBar* pBar = pControl ? pControl->GetParent() : nullptr)
    {
        barType = pBar->GetType();
        barPosition = pBar->GetPosition();
    }
    const COLORREF clr = GetStateTextColor(bSelected, FALSE, bEnabled, FALSE, bPopuped, barType, barPosition);
    // pt is the middle of the glyph. The vertical form has its tip on the left, the other has it
    // at the bottom.
    if (bVert)
        Triangle(pDC, CPoint(pt.x + 1, pt.y - 2), CPoint(pt.x + 1, pt.y + 2), CPoint(pt.x - 1, pt.y), clr);
    else
        Triangle(pDC, CPoint(pt.x - 2, pt.y - 1), CPoint(pt.x + 2, pt.y - 1), CPoint(pt.x, pt.y + 1), clr);
}

// ---- popup animation ----

void CXTPPaintManager::AnimateFade(CDC* pDestDC, CDC* pPictureDC, CDC* pBackgroundDC, CSize sz, int nType)
{
    // At least one step, because the count is used as a divisor here and below.
    const int nSteps = std::max(m_nAnimationSteps, 1);
    const int nStepTime = m_nAnimationTime / nSteps;
    if (nType == 2 || nType == 3)
    {
        for (int i = 1; i <= nSteps; ++i)
        {
            // Type 2 grows in both directions, type 3 in height only. The source offset shows the
            // picture's bottom right part, so it slides in from the top left. For 100 x 80 in 4
            // steps, type 2 first copies 25 x 20 from (75, 60); the last step copies the whole
            // picture.
            const int cx = nType == 2 ? sz.cx * i / nSteps : sz.cx;
            const int cy = sz.cy * i / nSteps;
            pDestDC->BitBlt(0, 0, cx, cy, pPictureDC, sz.cx - cx, sz.cy - cy, SRCCOPY);
            ::Sleep(nStepTime);
        }
        return;
    }
    if (nType != 4 || sz.cx <= 0 || sz.cy <= 0)
        return;

    // Both pictures as 32-bit top-down pixels, blended into a third.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = sz.cx;
    bmi.bmiHeader.biHeight = -sz.cy;
    bmi.bmiHeader.biPlanes = 1;
    // Rows of 32-bit pixels need no padding, which lets BlendPixels walk all three sections as one
    // run of pixels.
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    BYTE* pBackground = nullptr;
    BYTE* pPicture = nullptr;
    BYTE* pBlend = nullptr;
    HBITMAP hBackground = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&pBackground, NULL, 0);
    HBITMAP hPicture = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&pPicture, NULL, 0);
    HBITMAP hBlend = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, (void**)&pBlend, NULL, 0);
    if (hBackground && hPicture && hBlend)
    {
        CDC dc;
        dc.CreateCompatibleDC(pDestDC);
        // The first bitmap the DC held is kept, to be selected again before the sections are
        // deleted.
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBackground);
        dc.BitBlt(0, 0, sz.cx, sz.cy, pBackgroundDC, 0, 0, SRCCOPY);
        ::SelectObject(dc.GetSafeHdc(), hPicture);
        // GDI may batch these copies, so the flush after them must come before BlendPixels reads
        // the pixels through the pointers.
        dc.BitBlt(0, 0, sz.cx, sz.cy, pPictureDC, 0, 0, SRCCOPY);
        ::SelectObject(dc.GetSafeHdc(), hBlend);
        ::GdiFlush();
        // The loop ends before the full picture: 5 steps give the weights 51, 102, 153 and 204.
        // The caller has to paint the final picture, and a single step draws nothing.
        for (int i = 1; i < nSteps; ++i)
        {
            const DWORD dwStart = ::GetTickCount();
            BlendPixels(pBlend, pBackground, sz.cx, sz.cy, pPicture, 255 * i / nSteps);
            pDestDC->BitBlt(0, 0, sz.cx, sz.cy, &dc, 0, 0, SRCCOPY);
            // Unsigned subtraction gives the right span even when the tick count wraps to zero.
            const DWORD dwSpent = ::GetTickCount() - dwStart;
            // Only the rest of the step's time is slept. The test also keeps a late step from
            // passing a negative difference, which Sleep would take as a huge wait.
            if ((int)dwSpent < nStepTime)
                ::Sleep(nStepTime - dwSpent);
        }
        ::SelectObject(dc.GetSafeHdc(), hOld);
    }
    // Runs also when only some of the sections could be created, and frees those.
    for (HBITMAP hBitmap : {hBackground, hPicture, hBlend})
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
    }
}

// Applies to types 2 to 4 and only when the new picture is taller; otherwise nothing is drawn.
void CXTPPaintManager::AnimateUnfold(CDC* pDestDC, CDC* pOldDC, CSize szOld, CDC* pNewDC, CSize szNew, int nType)
{
    if (nType < 2 || nType > 4 || szNew.cy <= szOld.cy)
        return;
    const int nSteps = std::max(m_nAnimationSteps, 1);
    const int nStepTime = m_nAnimationTime / nSteps;
    pDestDC->BitBlt(0, 0, szOld.cx, szOld.cy, pOldDC, 0, 0, SRCCOPY);
    for (int i = 1; i <= nSteps; ++i)
    {
        // The new picture is uncovered from the top. From 40 to 100 in 3 steps the heights are 60,
        // 80 and 100, so the last step always shows all of it.
        const int cy = szOld.cy + (szNew.cy - szOld.cy) * i / nSteps;
        pDestDC->BitBlt(0, 0, szNew.cx, cy, pNewDC, 0, 0, SRCCOPY);
        ::Sleep(nStepTime);
    }
}
