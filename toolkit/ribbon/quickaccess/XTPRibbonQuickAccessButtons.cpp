/*
 * Draws, sizes and opens the two small buttons at the end of the quick access toolbar. Both take
 * their size from one function and their look from the ribbon theme, and draw nothing without such
 * a theme. Opening goes through a shared helper that finds the ribbon, has it build a popup and
 * hands that popup to the opening code; the buttons differ only in the builder they pass. Closing
 * is left to the base class.
 */
#include "toolkit/ribbon/quickaccess/XTPRibbonQuickAccessButtons.h"

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonBar.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/groups/XTPRibbonPopups.h"
#include "toolkit/themes/XTPRibbonTheme.h"

IMPLEMENT_SERIAL(CXTPRibbonBarControlQuickAccessPopup, CXTPControlPopup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_DYNCREATE(CXTPRibbonBarControlQuickAccessMorePopup, CXTPControlPopup)

CSize XTPRibbonQuickAccessButtonSize(CXTPPaintManager* pPaintManager)
{
    const int nHeight = CXTPRibbonMetrics::GetControlHeight(pPaintManager);
    // The product comes before the division, as 13 / 22 alone would be 0 in integers. A height of
    // 22 gives a width of 13; a height of 30 gives 390 / 22 = 17, rounded down.
    return CSize(13 * nHeight / 22, nHeight);
}

namespace
{

// The ribbon the button serves: the root of its bar (the ribbon, or the ribbon under the more popup
// that holds a copy of the customise button).
CXTPRibbonBar* QuickAccessRibbon(CXTPControl* pButton)
{
    CXTPCommandBar* pParent = pButton->GetParent();
    return pParent ? dynamic_cast<CXTPRibbonBar*>(pParent->GetRootParent()) : nullptr;
}

// Opens the popup the ribbon makes for the button; FALSE when there is none to open.
BOOL OpenQuickAccessPopup(CXTPControlPopup* pButton, BOOL& bPopupState,
                          CXTPPopupBar* (*pMake)(CXTPRibbonBar*, CXTPControl*))
{
    // bPopupState is the button's own m_bPopup, passed by reference. It reads as open while the
    // popup is built and opened, and is put back if either step fails.
    bPopupState = TRUE;
    CXTPRibbonBar* pRibbonBar = QuickAccessRibbon(pButton);
    // A ribbon is only found through a parent, so a non-null pRibbonBar also proves that
    // GetParent() can be used here.
    CXTPPopupBar* pPopupBar = pRibbonBar && pButton->GetParent()->GetSafeHwnd() ? pMake(pRibbonBar, pButton) : nullptr;
    if (!pPopupBar || !XTPRibbonOpenPopupBar(pButton, pPopupBar))
    {
        bPopupState = FALSE;
        return FALSE;
    }
    pButton->RedrawParent();
    return TRUE;
}

} // namespace

CXTPRibbonBarControlQuickAccessPopup::CXTPRibbonBarControlQuickAccessPopup()
{
    // xtpFlagNoMovable makes the ribbon's context menu treat the button as fixed, so it can be
    // neither added to the toolbar nor removed from it.
    m_dwFlags = xtpFlagManualUpdate | xtpFlagNoMovable;
}

CSize CXTPRibbonBarControlQuickAccessPopup::GetSize(CDC* /*pDC*/)
{
    return XTPRibbonQuickAccessButtonSize(GetPaintManager());
}

void CXTPRibbonBarControlQuickAccessPopup::Draw(CDC* pDC)
{
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager()))
        pTheme->DrawRibbonQuickAccessButton(pDC, this);
}

BOOL CXTPRibbonBarControlQuickAccessPopup::OnSetPopup(BOOL bPopup)
{
    if (!bPopup)
        return CXTPControlPopup::OnSetPopup(FALSE);
    // The button passes itself along, because CreateContextMenu picks the customise menu by the id
    // of the control it is given.
    return OpenQuickAccessPopup(this, m_bPopup,
                                [](CXTPRibbonBar* pRibbonBar, CXTPControl* pButton)
                                { return pRibbonBar->CreateContextMenu(pButton); });
}

CXTPRibbonBarControlQuickAccessMorePopup::CXTPRibbonBarControlQuickAccessMorePopup()
{
    m_dwFlags = xtpFlagManualUpdate | xtpFlagNoMovable;
}

CSize CXTPRibbonBarControlQuickAccessMorePopup::GetSize(CDC* /*pDC*/)
{
    return XTPRibbonQuickAccessButtonSize(GetPaintManager());
}

void CXTPRibbonBarControlQuickAccessMorePopup::Draw(CDC* pDC)
{
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager()))
        pTheme->DrawRibbonQuickAccessMoreButton(pDC, this);
}

BOOL CXTPRibbonBarControlQuickAccessMorePopup::OnSetPopup(BOOL bPopup)
{
    if (!bPopup)
        return CXTPControlPopup::OnSetPopup(FALSE);
    return OpenQuickAccessPopup(this, m_bPopup,
                                [](CXTPRibbonBar* pRibbonBar, CXTPControl*)
                                { return pRibbonBar->CreateMoreQuickAccessControlsPopup(); });
}
