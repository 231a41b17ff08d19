// The two buttons at the end of the ribbon's quick access toolbar, both popup controls the ribbon
// bar makes and keeps (temporary, flag word 24), as wide as 13/22 of the control height:
// - CXTPRibbonBarControlQuickAccessPopup: the customise button, whose menu lists the commands the
//   toolbar may show and the toolbar's options;
// - CXTPRibbonBarControlQuickAccessMorePopup (known as CXTPRibbonBar::CControlQuickAccessMorePopup):
//   the button that offers the quick access controls that do not fit.
#pragma once

#include "toolkit/commandbars/controls/XTPControlPopup.h"

class CXTPRibbonBarControlQuickAccessPopup : public CXTPControlPopup
{
    DECLARE_SERIAL(CXTPRibbonBarControlQuickAccessPopup)

public:
    CXTPRibbonBarControlQuickAccessPopup();

    // 13·h/22 x h, h the paint manager's control height.
    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Opens the ribbon's context menu of this button (CXTPRibbonBar::CreateContextMenu).
    BOOL OnSetPopup(BOOL bPopup) override;
};

class CXTPRibbonBarControlQuickAccessMorePopup : public CXTPControlPopup
{
    DECLARE_DYNCREATE(CXTPRibbonBarControlQuickAccessMorePopup)

public:
    CXTPRibbonBarControlQuickAccessMorePopup();

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    // Opens the ribbon's popup of the controls that do not fit
    // (CXTPRibbonBar::CreateMoreQuickAccessControlsPopup).
    BOOL OnSetPopup(BOOL bPopup) override;
};

// The size of both buttons under the paint manager.
CSize XTPRibbonQuickAccessButtonSize(CXTPPaintManager* pPaintManager);
