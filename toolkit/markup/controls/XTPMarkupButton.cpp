/*
 * Sizes, places and paints a button around a single content element. Measuring opens the visual
 * style and adds padding and edge to the content's desired size; arranging takes the same amounts
 * off the final size, so the two must change together. Painting picks one of three looks: an own
 * background comes first, then the visual style, then system colours. The first and last go on to
 * draw edges by hand, while the visual style brings its own.
 */
#include "toolkit/markup/controls/XTPMarkupButton.h"

#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/markup/core/XTPMarkupType.h"
#include "toolkit/markup/drawing/XTPMarkupBrush.h"
#include "toolkit/markup/drawing/XTPMarkupDrawingContext.h"
#include "toolkit/markup/values/XTPMarkupThickness.h"

#include <algorithm>

IMPLEMENT_MARKUPCLASS(L"Button", CXTPMarkupButton, CXTPMarkupButtonBase, nullptr)

namespace
{

// The edge of the button on each side, inside the padding.
const int kEdge = 4;

// Fills by drawing an empty string with ETO_OPAQUE, which paints the rectangle in the background
// colour without a brush to create or delete. x2 is exclusive. The device context keeps the new
// background colour, so the caller has to restore it.
void FillRow(HDC hDC, int x1, int x2, int y, COLORREF clr)
{
    const RECT rc = {x1, y, x2, y + 1};
    ::SetBkColor(hDC, clr);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

void FillColumn(HDC hDC, int x, int y1, int y2, COLORREF clr)
{
    const RECT rc = {x, y1, x + 1, y2};
    ::SetBkColor(hDC, clr);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, nullptr, 0, nullptr);
}

void FrameRect1(HDC hDC, const CRect& rc, COLORREF clr)
{
    // On an empty rectangle, bottom - 1 and right - 1 would fall outside it and leave stray lines.
    if (rc.IsRectEmpty())
        return;
    FillRow(hDC, rc.left, rc.right, rc.top, clr);
    FillRow(hDC, rc.left, rc.right, rc.bottom - 1, clr);
    FillColumn(hDC, rc.left, rc.top, rc.bottom, clr);
    FillColumn(hDC, rc.right - 1, rc.top, rc.bottom, clr);
}

} // namespace

CSize XTPMarkupPaddingSize(const CXTPMarkupThickness* pPadding)
{
    if (!pPadding)
        return CSize(0, 0);
    return CSize(pPadding->GetLeft() + pPadding->GetRight(), pPadding->GetTop() + pPadding->GetBottom());
}

void XTPMarkupDrawFocusRect(CXTPMarkupDrawingContext* pDC, const CRect& rc)
{
    HDC hDC = pDC->GetSafeHdc();
    // DrawFocusRect combines a dotted pattern with the pixels below by XOR, so the colours are
    // fixed here to keep the result independent of what was last drawn, then put back.
    const COLORREF clrOldText = ::SetTextColor(hDC, RGB(255, 255, 255));
    const COLORREF clrOldBk = ::SetBkColor(hDC, RGB(0, 0, 0));
    ::DrawFocusRect(hDC, &rc);
    ::SetTextColor(hDC, clrOldText);
    ::SetBkColor(hDC, clrOldBk);
}

CSize CXTPMarkupButton::MeasureOverride(CXTPMarkupDrawingContext* pDC, CSize szAvailableSize)
{
    // Opened here because arranging and painting both ask IsButtonThemed later and need the handle
    // by then.
    OpenButtonTheme();
    const CSize szPadding = XTPMarkupPaddingSize(GetPadding());
    const CSize szFrame(szPadding.cx + 2 * kEdge, szPadding.cy + 2 * kEdge);
    CXTPMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return szFrame;
    // Clamped at zero: with 6 pixels available and no padding, 6 - 8 would offer the content a
    // width of -2.
    pContent->Measure(
        pDC, CSize(std::max(0, szAvailableSize.cx - szFrame.cx), std::max(0, szAvailableSize.cy - szFrame.cy)));
    const CSize szContent = pContent->GetDesiredSize();
    return CSize(szContent.cx + szFrame.cx, szContent.cy + szFrame.cy);
}

CSize CXTPMarkupButton::ArrangeOverride(CSize szFinalSize)
{
    CXTPMarkupUIElement* pContent = GetContent();
    if (!pContent)
        return szFinalSize;
    CRect rc(CPoint(0, 0), szFinalSize);
    // The content moves with the press where the classic edges (or the button's own) show it.
    if (IsPressed() && (!IsButtonThemed() || GetBackground()))
        rc.OffsetRect(1, 1);
    if (const CXTPMarkupThickness* pPadding = GetPadding())
        rc = CXTPMarkupThickness::DeflateRect(rc, pPadding);
    rc.left += kEdge;
    rc.top += kEdge;
    // Keeps a small button's rectangle from turning inside out: at width 6 without padding, left
    // is 4 and right would be 2, so right becomes 4 and the content gets zero width.
    rc.right = std::max(rc.left, rc.right - kEdge);
    rc.bottom = std::max(rc.top, rc.bottom - kEdge);
    pContent->Arrange(rc);
    return szFinalSize;
}

void CXTPMarkupButton::OnRender(CXTPMarkupDrawingContext* pDC)
{
    const CRect rc(CPoint(0, 0), GetRenderSize());
    const BOOL bPressed = IsPressed();
    HDC hDC = pDC->GetSafeHdc();
    COLORREF clrLight, clrShadow, clrDarkShadow;
    if (CXTPMarkupBrush* pBackground = GetBackground())
    {
        pBackground->FillRect(pDC, rc);
        // Hue and saturation stay in the low 16 bits and the third byte, the lightness, is varied.
        // A lightness of 120 gives (120 + 240) / 2 = 180 for the light edge and 120 * 2 / 3 = 80
        // for the shadow; the dark shadow halves the shadow's red, green and blue.
        const DWORD dwHsl = CXTPDrawHelpers::RGBtoHSL(pBackground->GetColor());
        const DWORD dwHueSat = dwHsl & 0xFFFF;
        const int nLightness = (int)((dwHsl >> 16) & 0xFF);
        clrLight = CXTPDrawHelpers::HSLtoRGB(dwHueSat | (DWORD)((nLightness + 240) / 2) << 16);
        clrShadow = CXTPDrawHelpers::HSLtoRGB(dwHueSat | (DWORD)::MulDiv(nLightness, 2, 3) << 16);
        clrDarkShadow = RGB(GetRValue(clrShadow) / 2, GetGValue(clrShadow) / 2, GetBValue(clrShadow) / 2);
    }
    else if (IsButtonThemed())
    {
        // Pressed wins over mouse-over, so a held button does not show the hover state.
        const int nState = bPressed ? 3 : IsMouseOver() ? 2 : 1;
        m_themeButton.DrawThemeBackground(hDC, 1, nState, &rc, nullptr);
        return;
    }
    else
    {
        pDC->FillSolidRect(rc, ::GetSysColor(COLOR_BTNFACE));
        clrLight = ::GetSysColor(COLOR_WINDOW);
        clrShadow = ::GetSysColor(COLOR_BTNSHADOW);
        clrDarkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    }

    const COLORREF clrOldBk = ::GetBkColor(hDC);
    if (bPressed)
    {
        FrameRect1(hDC, rc, ::GetSysColor(COLOR_WINDOWFRAME));
        FrameRect1(hDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), clrShadow);
    }
    else if (!rc.IsRectEmpty())
    {
        // The order settles the corners: the dark lines come last and cover the ends of the light
        // ones at the top right and bottom left.
        FillRow(hDC, rc.left, rc.right, rc.top, clrLight);
        FillColumn(hDC, rc.left, rc.top, rc.bottom, clrLight);
        FillRow(hDC, rc.left + 1, rc.right - 1, rc.bottom - 2, clrShadow);
        FillColumn(hDC, rc.right - 2, rc.top + 1, rc.bottom - 1, clrShadow);
        FillRow(hDC, rc.left, rc.right - 1, rc.bottom - 1, clrDarkShadow);
        FillColumn(hDC, rc.right - 1, rc.top, rc.bottom, clrDarkShadow);
    }
    ::SetBkColor(hDC, clrOldBk);
}

void CXTPMarkupButton::OnRenderFocusVisual(CXTPMarkupDrawingContext* pDC)
{
    CRect rc(CPoint(0, 0), GetRenderSize());
    // Three pixels in puts the dotted line just outside the content, which starts at four or
    // further in.
    rc.DeflateRect(3, 3);
    XTPMarkupDrawFocusRect(pDC, rc);
}
