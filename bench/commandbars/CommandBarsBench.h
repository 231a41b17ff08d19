// What the command-bar benchmarks share: a theme of flat faces (so that the figures are the base's
// own work), an off-screen bitmap to draw into, and the toolkit's start-up with that theme.
#pragma once

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include "platform/framework/Afx.h"

namespace cbbench
{

// Flat faces, the base's text colours.
class CFlatTheme : public CXTPPaintManager
{
public:
    static CXTPPaintManager* Create() { return new CFlatTheme; }

    void DrawSplitButtonFrame(CDC* pDC, CXTPControl*, CRect rc) override { pDC->FillSolidRect(rc, RGB(200, 200, 220)); }
    CSize DrawListBoxControl(CDC*, CXTPControl*, CRect, BOOL, BOOL, CXTPCommandBars*) override { return CSize(0, 0); }
    // The bar's face in one colour, as every theme fills it before its controls.
    void FillCommandBar(CDC* pDC, CXTPCommandBar* pBar) override
    {
        CRect rc;
        pBar->GetClientRect(&rc);
        pDC->FillSolidRect(rc, RGB(236, 233, 216));
    }
    COLORREF GetStateTextColor(BOOL, BOOL, BOOL bEnabled, BOOL, BOOL, XTPBarType, XTPBarPosition) override
    {
        return GetColor(bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    }
    void DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL, BOOL, BOOL, BOOL, XTPBarType,
                         XTPBarPosition) override
    {
        pDC->FillSolidRect(rc, bSelected ? RGB(255, 230, 160) : RGB(236, 233, 216));
    }
    CSize DrawCommandBarSeparator(CDC*, CXTPCommandBar*, CXTPControl*, BOOL) override { return CSize(6, 6); }
    void AdjustExcludeRect(CRect&, CXTPControl*, BOOL) override {}
    CSize DrawTearOffGripper(CDC*, CRect, BOOL, BOOL) override { return CSize(0, 0); }
    void DrawPopupBarResizeGripper(CDC*, CRect, int) override {}
    void DrawControlImage(CDC*, CPoint, CSize, CXTPImageManagerIcon*, BOOL, BOOL, BOOL, BOOL, BOOL, BOOL) override {}
    CSize DrawDialogBarGripper(CDC*, CXTPCommandBar*, BOOL) override { return CSize(0, 0); }
    XTPPaintTheme GetThemeType() const override { return xtpThemeDefault; }
};

struct Canvas
{
    // The bitmap outlives the DC it is selected into: deleted while selected, it would stay.
    CBitmap bitmap;
    CDC dc;
    Canvas(int cx, int cy)
    {
        CDC* pScreen = CDC::FromHandle(::GetDC(NULL));
        dc.CreateCompatibleDC(pScreen);
        bitmap.CreateCompatibleBitmap(pScreen, cx, cy);
        dc.SelectObject(&bitmap);
        ::ReleaseDC(NULL, pScreen->GetSafeHdc());
    }
};

inline void Start()
{
    static bool bStarted = false;
    if (bStarted)
        return;
    bStarted = true;
    XTPToolkitStartup();
    CXTPPaintManager::RegisterTheme(xtpThemeDefault, &CFlatTheme::Create);
}

} // namespace cbbench
