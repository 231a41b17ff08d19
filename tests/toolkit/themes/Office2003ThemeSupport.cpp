/*
 * Gives the family's tests their shared steps: the colour scheme goes back to automatic after a
 * test, a theme's colour table can be filled with coded colours, and a gradient can be sampled at
 * one pixel.
 */
#include "tests/toolkit/themes/Office2003ThemeSupport.h"

namespace office2003test
{

void Office2003FamilyTest::TearDown()
{
    XTPColorManager()->SetCurrentSystemTheme(xtpSystemThemeAuto);
    cbtest::CommandBarsTest::TearDown();
}

void Office2003FamilyTest::UsePalette(CXTPPaintManager* pTheme)
{
    for (int i = 0; i < XTP_COLOR_COUNT; ++i)
        pTheme->GetColorEntry(i)->SetCustomValue(cbtest::PaletteColor(i));
    pTheme->RefreshMetrics();
}

COLORREF GradientAt(CXTPPaintManager* pTheme, const CRect& rc, const CXTPPaintManagerColorGradient& grc, BOOL bHorz,
                    int x, int y)
{
    // One pixel larger than rc's far corner, so a point on the right or bottom edge can be read
    // too.
    gditest::Canvas canvas(rc.right + 1, rc.bottom + 1, RGB(1, 2, 3));
    pTheme->GradientFill(CDC::FromHandle(canvas.dc()), rc, grc, bHorz);
    return canvas.At(x, y);
}

} // namespace office2003test
