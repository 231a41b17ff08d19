// Shared by the Office 2003 family's tests: a theme of the family made for a colour scheme (forced
// through the colour manager), optionally with the palette-coded colour table as custom values, so
// that one pixel names the colour index a drawing used.
#pragma once

#include <memory>

#include "tests/support/commandbars/CommandBarsTestSupport.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "toolkit/themes/XTPOffice2003Theme.h"
#include "toolkit/themes/XTPVisualStudio2008Theme.h"
#include "toolkit/themes/XTPWhidbeyTheme.h"

namespace office2003test
{

// Releases a paint manager through its reference count.
struct ThemeRelease
{
    void operator()(CXTPPaintManager* p) const
    {
        if (p)
            p->InternalRelease();
    }
};
template <class T>
using ThemePtr = std::unique_ptr<T, ThemeRelease>;

class Office2003FamilyTest : public cbtest::CommandBarsTest
{
protected:
    void TearDown() override;

    // A theme of the class after RefreshMetrics in the colour scheme (0 none, 1 blue, 2 olive,
    // 3 silver, 4 Royale, 5 Aero).
    template <class T>
    ThemePtr<T> Make(XTPSystemTheme scheme)
    {
        XTPColorManager()->SetCurrentSystemTheme(scheme);
        ThemePtr<T> pTheme(new T);
        pTheme->RefreshMetrics();
        return pTheme;
    }
    // The palette's colours as custom values of the table, then RefreshMetrics again (the derived
    // gradients then blend palette colours).
    static void UsePalette(CXTPPaintManager* pTheme);

    static CDC* DC(gditest::Canvas& canvas) { return CDC::FromHandle(canvas.dc()); }
};

// The colour a gradient paints at (x, y) of rc: drawn by the theme into a scratch canvas.
COLORREF GradientAt(CXTPPaintManager* pTheme, const CRect& rc, const CXTPPaintManagerColorGradient& grc, BOOL bHorz,
                    int x, int y);

} // namespace office2003test
