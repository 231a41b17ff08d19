/*
 * Stateless helpers for drawing command-bar icons, resize grippers and spin arrows, with small
 * queries about a control and its parent bar. Colours and icon settings come from the paint
 * manager passed in, so the same code follows whichever theme calls it. The queries accept a
 * control without a parent bar, but expect a valid control pointer except where a cast checks it.
 */
#include "toolkit/themes/XTPThemeDrawing.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"

namespace XTPThemeDrawing
{

namespace
{

// The icon's disabled image, made from the disabled-icon gradient first when the theme asks for
// automatic ones and the icon has none of its own.
void DrawDisabledImage(CXTPPaintManager* pPaintManager, CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage)
{
    // Must come before GetDisabledIcon below, so that the generated image is there to be fetched.
    if (pPaintManager->m_bAutoDisabledIcons && !pImage->HasDisabledIcon())
        pImage->CreateDisabledIcon(pPaintManager->m_grcDisabledIcon.clrLight, pPaintManager->m_grcDisabledIcon.clrDark);
    pImage->Draw(pDC, pt, pImage->GetDisabledIcon(), sz);
}

} // namespace

// The tests run in order of precedence and each one that matches returns: disabled, check value 2,
// open popup, checked, idle, pressed, then hot. Moving a test changes which look wins when several
// states are set. An nMonoColor of -1 selects the default system colours for single-colour
// drawing.
void DrawControlImage(CXTPPaintManager* pPaintManager, CDC* pDC, CPoint pt, CSize sz, CXTPImageManagerIcon* pImage,
                      BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped, int nMonoColor)
{
    if (!pImage)
        return;
    const CPoint ptDown = pt + CPoint(1, 1);
    const CPoint ptUp = pt - CPoint(1, 1);

    if (!bEnabled)
    {
        // Alpha icons skip the single-colour drawing and use the disabled image whatever the
        // theme's setting.
        if (!pPaintManager->m_bUseDisabledIcons && !pImage->IsAlpha())
        {
            if (nMonoColor == -1)
            {
                // The highlight goes down first, one pixel right and down, so the shadow drawn
                // over it leaves only a light edge showing; the reverse order would cover the
                // shadow.
                pImage->DrawMono(pDC, ptDown, pImage->GetIcon(), sz, pPaintManager->GetColor(COLOR_3DHIGHLIGHT));
                pImage->DrawMono(pDC, pt, pImage->GetIcon(), sz, pPaintManager->GetColor(COLOR_3DSHADOW));
            }
            else
            {
                pImage->DrawMono(pDC, pt, pImage->GetIcon(), sz, pPaintManager->GetColor(nMonoColor));
            }
            return;
        }
        DrawDisabledImage(pPaintManager, pDC, pt, sz, pImage);
        return;
    }
    // While pressed, value 2 falls through and is drawn with the checked icon further down.
    if (bChecked == 2 && !bPressed)
    {
        if (pImage->IsAlpha())
            DrawDisabledImage(pPaintManager, pDC, pt, sz, pImage);
        else
            pImage->DrawMono(pDC, pt, pImage->GetCheckedIcon(), sz,
                             pPaintManager->GetColor(nMonoColor == -1 ? COLOR_3DSHADOW : nMonoColor));
        return;
    }
    if (bPopuped)
    {
        pImage->Draw(pDC, pt, bChecked ? pImage->GetCheckedIcon() : pImage->GetIcon(), sz);
        return;
    }
    if (bChecked)
    {
        pImage->Draw(pDC, pt, pImage->GetCheckedIcon(), sz);
        return;
    }
    if (!bSelected && !bPressed)
    {
        pImage->Draw(pDC, pt, pPaintManager->m_bFadedIcons ? pImage->GetFadedIcon() : pImage->GetIcon(), sz);
        return;
    }
    // bPressed is a number here: 1 counts only together with bSelected, 2 and 3 count alone. A
    // value of 1 without bSelected therefore gets the hot look.
    if ((bSelected && bPressed == 1) || bPressed == 2 || bPressed == 3)
    {
        pImage->Draw(pDC, ptDown, pImage->GetPressedIcon(), sz);
        return;
    }
    // Hot: raised over its shadow where the theme shows one.
    if (pPaintManager->m_bIconShadow && !pImage->GetShadowIcon().IsEmpty())
    {
        // Shadow first, then the icon two pixels up and left of it, so the icon stays on top.
        pImage->Draw(pDC, ptDown, pImage->GetShadowIcon(), sz);
        pImage->Draw(pDC, ptUp, pImage->GetHotIcon(), sz);
        return;
    }
    pImage->Draw(pDC, pt, pImage->GetHotIcon(), sz);
}

void DrawResizeGripperDots(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rc, int nType)
{
    const COLORREF clrLight = pPaintManager->GetColor(COLOR_WINDOW);
    const COLORREF clrDark = pPaintManager->GetColor(38);
    auto dot = [&](int x, int y)
    {
        // The dark square is painted second and covers the shared pixel, leaving three light
        // pixels at its lower right.
        pDC->FillSolidRect(x + 1, y + 1, 2, 2, clrLight);
        pDC->FillSolidRect(x, y, 2, 2, clrDark);
    };
    if (nType == 2)
    {
        // Five dots in a row, at offsets -8, -4, 0, 4 and 8 from the centre.
        const int cx = rc.CenterPoint().x;
        for (int x = cx - 8; x <= cx + 8; x += 4)
            dot(x, rc.top + 3);
        return;
    }
    // Three dots form a triangle in the bottom right corner: for right and bottom at 100, they
    // start at (96, 96), (92, 96) and (96, 92).
    for (const CPoint& pt : {CPoint(rc.right - 3, rc.bottom - 3), CPoint(rc.right - 7, rc.bottom - 3),
                             CPoint(rc.right - 3, rc.bottom - 7)})
        dot(pt.x - 1, pt.y - 1);
}

BOOL IsControlWrapped(CXTPControl* pControl)
{
    return (pControl->GetFlags() & xtpFlagWrapRow) != 0;
}

BOOL IsPopupType(XTPControlType type)
{
    return type == xtpControlPopup || type == xtpControlButtonPopup || type == xtpControlSplitButtonPopup;
}

XTPBarPosition BarPositionOf(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    // A control without a parent bar counts as docked at the top.
    return pBar ? pBar->GetPosition() : xtpBarTop;
}

BOOL IsOnPopupBar(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    return pBar && pBar->GetType() == xtpBarTypePopup;
}

CString StrippedCaption(CXTPControl* pControl)
{
    CString strCaption = pControl->GetCaption();
    // Works on the local copy, so the control keeps its mnemonics.
    CXTPPaintManager::StripMnemonics(strCaption);
    return strCaption;
}

BOOL HasSpinButtons(CXTPControl* pControl)
{
    // The cast yields null for a control that isn't an edit, so the answer is then FALSE.
    const CXTPControlEdit* pEdit = dynamic_cast<CXTPControlEdit*>(pControl);
    return pEdit && pEdit->IsSpinButtonsVisible();
}

void DrawSpinArrows(CXTPPaintManager* pPaintManager, CDC* pDC, CRect rcUpper, CRect rcLower, COLORREF clrArrow)
{
    // For a centre of (10, 10) the tip is at (10, 9) and the base runs from (8, 11) to (12, 11);
    // the lower arrow mirrors this.
    const CPoint ptUp = rcUpper.CenterPoint();
    pPaintManager->Triangle(pDC, CPoint(ptUp.x, ptUp.y - 1), CPoint(ptUp.x - 2, ptUp.y + 1),
                            CPoint(ptUp.x + 2, ptUp.y + 1), clrArrow);
    const CPoint ptDown = rcLower.CenterPoint();
    pPaintManager->Triangle(pDC, CPoint(ptDown.x, ptDown.y + 1), CPoint(ptDown.x - 2, ptDown.y - 1),
                            CPoint(ptDown.x + 2, ptDown.y - 1), clrArrow);
}

} // namespace XTPThemeDrawing
