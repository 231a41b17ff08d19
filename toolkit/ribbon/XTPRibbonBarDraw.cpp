// The ribbon bar's drawing: background, caption row, the selected tab's group row, the tab strip,
// the groups and the controls of no group, each only where it meets the clip box.
#include "toolkit/ribbon/XTPRibbonBar.h"

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/ribbon/tabs/XTPRibbonControlTab.h"
#include "toolkit/ribbon/groups/XTPRibbonGroup.h"
#include "toolkit/ribbon/groups/XTPRibbonGroups.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/tabs/XTPRibbonTab.h"
#include "toolkit/tabs/paint/XTPTabPaintManager.h"
#include "toolkit/themes/XTPRibbonTheme.h"

// Paints the ribbon back to front, so each step covers what the earlier ones left. Without a
// ribbon theme the menu bar does all the drawing. With one, the background and the selected tab's
// group row are filled without a clip test here, while the caption, the tab strip, the groups and
// the ungrouped controls are each tested first. The rectangles come from the last layout, so that
// has to run before the drawing.
void CXTPRibbonBar::DrawCommandBar(CDC* pDC, CRect rcClipBox)
{
    CXTPPaintManager* pPaintManager = GetPaintManager();
    CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(pPaintManager);
    if (!pTheme)
    {
        // Under another theme the ribbon has nothing of its own to draw with.
        CXTPMenuBar::DrawCommandBar(pDC, rcClipBox);
        return;
    }
    CXTPFontDC font(pDC, pPaintManager->GetCommandBarFont(this));
    pTheme->FillRibbonQuickAccessBar(pDC, this);

    CRect rcMeet;
    // IntersectRect returns FALSE when either rectangle is empty, so an empty caption draws
    // nothing. rcMeet only serves these tests; its value is never drawn with.
    if (rcMeet.IntersectRect(rcClipBox, m_rcCaption))
    {
        // A skinned frame takes precedence: its caption is drawn even when m_bShowCaption is
        // FALSE.
        if (IsFrameThemeEnabled())
            pTheme->DrawRibbonFrameCaption(pDC, this, CXTPDrawHelpers::IsTopParentActive(m_hWnd));
        else if (m_bShowCaption)
            pTheme->FillRibbonQuickAccessArea(pDC, this);
    }

    CXTPRibbonTab* pSelected = GetSelectedTab();
    if (IsGroupsVisible() && pSelected)
        pTheme->FillRibbonTabPopupBar(pDC, pSelected, m_rcGroups);

    pDC->SetBkMode(TRANSPARENT);
    if (CXTPTabPaintManager* pTabPaintManager = GetTabPaintManager())
    {
        // Set before DrawTabControl on each pass, so the mnemonic underlines follow the current
        // cue state.
        pTabPaintManager->m_bDrawTextHidePrefix = !IsKeyboardCuesVisible();
        if (m_pControlTab && IsTabRowVisible() && rcMeet.IntersectRect(rcClipBox, m_rcTabControl))
            pTabPaintManager->DrawTabControl(m_pControlTab, pDC, m_rcTabControl);
    }

    if (IsGroupsVisible() && pSelected)
    {
        CXTPRibbonGroups* pGroups = pSelected->GetGroups();
        for (int i = 0; i < pGroups->GetCount(); ++i)
        {
            CXTPRibbonGroup* pGroup = pGroups->GetAt(i);
            // The group gets the whole clip box, not the intersection.
            if (pGroup->IsVisible() && rcMeet.IntersectRect(rcClipBox, pGroup->GetRect()))
                pGroup->Draw(pDC, rcClipBox);
        }
    }

    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        // Grouped controls are skipped, including those of unselected tabs.
        if (!pControl->IsVisible() || pControl->GetRibbonGroup() ||
            !rcMeet.IntersectRect(rcClipBox, pControl->GetRect()))
            continue;
        if (pControl->GetBeginGroup())
            pPaintManager->DrawCommandBarSeparator(pDC, this, pControl, TRUE);
        pControl->Draw(pDC);
    }
}
