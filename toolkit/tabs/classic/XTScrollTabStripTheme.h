// The flat tab strip's look: flat tabs with slanted sides, outlined in the separator line's
// colour, the selected one filled with the window colour and labelled in bold; navigation buttons
// with an arrow glyph. One look serves every theme id.
#pragma once

#include "toolkit/common/drawing/XTThemeManager.h"
#include "toolkit/tabs/classic/XTScrollTabStrip.h"

class CXTScrollTabStripThemeFactory : public CXTThemeManagerStyleFactory
{
    DECLARE_DYNCREATE(CXTScrollTabStripThemeFactory)

public:
    CXTThemeManagerStyle* CreateTheme(int nTheme) override;
};

class CXTScrollTabStripTheme : public CXTThemeManagerStyle
{
public:
    // One tab at x in a DC whose rows 0 to the tab height are the tab row; answers its width.
    virtual int DrawTab(CDC* pDC, CXTScrollTabStrip* pStrip, int x, BOOL bSelected, CXTTcbItem* pItem);
    // One navigation button in its rectangle: raised while hot, sunken while pressed, its glyph
    // greyed while disabled.
    virtual void DrawButton(CDC* pDC, CXTScrollTabStrip* pStrip, const CXTScrollTabStrip::NAVBUTTON& button);
    // The separator line's colour, also the tabs' outline.
    virtual COLORREF GetLineColor();
};
