// The appearance sets whose tab faces come from the Office 2007 image set: the ribbon-like property
// page and the Access-like tabs.
#include <algorithm>

#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"
#include "toolkit/tabs/paint/XTPTabColorSet.h"
#include "toolkit/tabs/paint/XTPTabTurnedFigure.h"

namespace
{

constexpr COLORREF kMagenta = RGB(255, 0, 255);

} // namespace

// Nothing is drawn and FALSE comes back when the image set is not valid or the image fails to
// load, which lets a caller such as FillClient fall back to plain drawing. The image is looked up
// on each call, so no pointer to it is kept between paints.
BOOL CXTPTabPaintManager::CAppearanceSetPropertyPage2007::DrawImageTurned(CDC* pDC, LPCTSTR lpszImage, int nState,
                                                                          int nStates, const CRect& rcMargins, CRect rc,
                                                                          XTPTabPosition position)
{
    CXTPOffice2007Images* pImages = XTPOffice2007Images();
    CXTPOffice2007Image* pImage = pImages->IsValid() ? pImages->LoadImage(lpszImage) : nullptr;
    if (!pImage)
        return FALSE;
    const CRect rcSrc = pImage->GetSource(nState, nStates);
    // The lambda must draw into the target and rectangle it is handed, not into pDC and rc,
    // because the turning for left, right and bottom rows is done around this call.
    CXTPTabTurnedFigure::DrawTurned(pDC, rc, position,
                                    [&](CDC* pTarget, CRect rcDest)
                                    { pImage->DrawImage(pTarget, rcDest, rcSrc, rcMargins, kMagenta); });
    return TRUE;
}

// Paints the header strip and the client with its frame, then returns the header rectangle to the
// caller. The tabs themselves are not drawn here.
CRect CXTPTabPaintManager::CAppearanceSetPropertyPage2007::FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    CColorSet* pColorSet = GetColorSet();
    const BOOL bImages = XTPOffice2007Images()->IsValid();
    const CRect rcHeader = GetHeaderRect(rc, pTabManager);
    if (bImages)
        pDC->FillSolidRect(rcHeader, pColorSet->m_clrHeaderFace.clrLight);
    const CRect rcClient = GetClientRect(rc, pTabManager);
    if (m_pPaintManager->m_clientFrame == xtpTabFrameBorder)
    {
        // The face goes down first, since the frame image is laid over it. The image is drawn for
        // the top position whatever side the row is on, so the frame is not turned with the tabs.
        pColorSet->FillClient(pDC, rcClient, pTabManager);
        // The ribbon's group frame stands for the client frame; the plain frame without it.
        if (!DrawImageTurned(pDC, _T("RIBBONGROUPS"), 0, 1, CRect(8, 8, 8, 8), rcClient, xtpTabPositionTop))
            Draw3dRect(pDC, rcClient, pColorSet->m_clrFrameBorder, pColorSet->m_clrFrameBorder);
    }
    else if (m_pPaintManager->m_clientFrame == xtpTabFrameSingleLine)
    {
        // The single line runs along the side of the client that faces the row. Right and bottom
        // are exclusive in a CRect, hence the minus one: a client with right = 200 gets its line
        // in column 199.
        const COLORREF clrEdge = pColorSet->m_csPropertyPage[1];
        switch (pTabManager->GetPosition())
        {
        case xtpTabPositionLeft:
            VerticalLine(pDC, rcClient.left, rcClient.top, rcClient.Height(), clrEdge);
            break;
        case xtpTabPositionBottom:
            HorizontalLine(pDC, rcClient.left, rcClient.bottom - 1, rcClient.Width(), clrEdge);
            break;
        case xtpTabPositionRight:
            VerticalLine(pDC, rcClient.right - 1, rcClient.top, rcClient.Height(), clrEdge);
            break;
        default:
            HorizontalLine(pDC, rcClient.left, rcClient.top, rcClient.Width(), clrEdge);
            break;
        }
    }
    return rcHeader;
}

void CXTPTabPaintManager::CAppearanceSetPropertyPage2007::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    if (!XTPOffice2007Images()->IsValid())
        return;
    // A tab at rest has no face and shows just its icon and text on the header, so state 0 of
    // DrawButtonFace is not reached from here.
    if (pItem->IsSelected() || pItem->IsHighlighted())
        DrawButtonFace(pDC, pItem, pItem->GetRect());
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

void CXTPTabPaintManager::CAppearanceSetPropertyPage2007::DrawButtonFace(CDC* pDC, CXTPTabManagerItem* pItem, CRect rc)
{
    // 0 normal, 1 hot, 2 pressed, 3 selected, 4 selected and hot, 5 selected in the active manager.
    int nState = 0;
    // The order of the tests sets the priority. Selection beats pressed and hot, and an active
    // manager beats hot: a selected tab under the mouse gets 5 in the active manager but 4 in
    // another one.
    if (pItem->IsSelected())
        nState = pItem->GetTabManager()->IsActive() ? 5 : pItem->IsHighlighted() ? 4 : 3;
    else if (pItem->IsPressed())
        nState = 2;
    else if (pItem->IsHighlighted())
        nState = 1;
    DrawImageTurned(pDC, _T("RIBBONTAB"), nState, 6, CRect(5, 5, 5, 5), rc, pItem->GetTabManager()->GetPosition());
}

// Access 2007.

void CXTPTabPaintManager::CAppearanceSetPropertyPageAccess2007::RefreshMetrics()
{
    // The base runs first so that the minimum below applies to the row height it leaves behind: 20
    // becomes 24, while 30 stays 30.
    CAppearanceSetPropertyPage2007::RefreshMetrics();
    m_nRowHeight = std::max(m_nRowHeight, 24);
}

// Reserves half a row height after the tabs, because the last tab is drawn that far past its own
// rectangle. The sum is made on a copy, so repeated calls do not add up.
CRect CXTPTabPaintManager::CAppearanceSetPropertyPageAccess2007::GetHeaderMargin()
{
    CRect rc = m_rcHeaderMargin;
    rc.right += m_nRowHeight / 2;
    return rc;
}

// The area a tab paints, longer at the far end than the item's rectangle. It has to cover what
// DrawSingleButton draws: with a row height of 24 it adds 12 pixels, and the face uses 11 of them.
CRect CXTPTabPaintManager::CAppearanceSetPropertyPageAccess2007::GetButtonDrawRect(const CXTPTabManagerItem* pItem)
{
    return LengthenItemRect(pItem, 0, m_nRowHeight / 2);
}

CRect CXTPTabPaintManager::CAppearanceSetPropertyPageAccess2007::FillClient(CDC* pDC, CRect rc,
                                                                            CXTPTabManager* pTabManager)
{
    const COLORREF clrFrame = GetColorSet()->m_clrFrameBorder;
    return FillClientFramed(pDC, rc, pTabManager, clrFrame, clrFrame, TRUE, TRUE);
}

void CXTPTabPaintManager::CAppearanceSetPropertyPageAccess2007::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    if (!XTPOffice2007Images()->IsValid())
        return;
    // Only the face is lengthened. Icon and text keep the item's own rectangle, so the label does
    // not move into the overhang that lies over the next tab.
    DrawButtonFace(pDC, pItem, LengthenItemRect(pItem, 0, m_nRowHeight / 2 - 1));
    m_pPaintManager->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// Selection counts two and hot counts one, so a selected hot tab gives 2 + 1 = 3. Being pressed
// has no picture of its own here.
void CXTPTabPaintManager::CAppearanceSetPropertyPageAccess2007::DrawButtonFace(CDC* pDC, CXTPTabManagerItem* pItem,
                                                                               CRect rc)
{
    // 0 normal, 1 hot, 2 selected, 3 selected and hot.
    const int nState = (pItem->IsSelected() ? 2 : 0) + (pItem->IsHighlighted() ? 1 : 0);
    DrawImageTurned(pDC, _T("ACCESSTAB"), nState, 4, CRect(5, 10, 22, 10), rc, pItem->GetTabManager()->GetPosition());
}
