/*
 * Holds the colours of the tab control and does the basic fills that the appearance sets ask for.
 * RefreshMetrics loads the members from the colour manager, and a derived set runs its base first
 * and then replaces what differs, so it has to run before the drawing methods read them. Header
 * and selected state button end in GradientFill, which turns a missing light colour into a
 * checkerboard. Property tabs and the client take their face from GetItemColor, which lets the two
 * blend.
 */
#include "toolkit/tabs/paint/XTPTabColorSet.h"

#include <utility>

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"

namespace
{

// Takes the system COLOR_ indices as well as the colour manager's own, such as 48 and 49. The
// value is read at the time of the call.
COLORREF CI(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

// Marks a colour that is not there. As the light colour of a gradient it makes GradientFill draw
// the checkerboard.
constexpr COLORREF kNone = XTP_TABCOLOR_NONE;

// Fills rc with the classic dither of two colours, one pixel each, in an 8 x 8 pattern.
void FillCheckerboard(CDC* pDC, const CRect& rc, COLORREF clrA, COLORREF clrB)
{
    HDC hDC = pDC->GetSafeHdc();
    HDC hMemDC = ::CreateCompatibleDC(hDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, 8, 8);
    if (!hMemDC || !hBitmap)
    {
        // Either of the two may have been created before the other failed, so each is released on
        // its own. The area is still filled, in the first colour alone.
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (hMemDC)
            ::DeleteDC(hMemDC);
        pDC->FillSolidRect(rc, clrA);
        return;
    }
    // The former bitmap is kept so that it can be put back. The new one has to leave the memory DC
    // before it can be made into a brush and deleted.
    HGDIOBJ hOld = ::SelectObject(hMemDC, hBitmap);
    // Colours alternate along rows and columns: (0, 0) takes clrA, (1, 0) and (0, 1) take clrB. As
    // 8 is even, the tiles join without a seam.
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 8; ++x)
            ::SetPixel(hMemDC, x, y, (x + y) % 2 == 0 ? clrA : clrB);
    }
    ::SelectObject(hMemDC, hOld);
    // Brush, bitmap and memory DC belong to this function, which releases them once the area is
    // filled.
    HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
    ::FillRect(hDC, rc, hBrush);
    ::DeleteObject(hBrush);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMemDC);
}

} // namespace

void CXTPTabPaintManager::CColorSet::RefreshMetrics()
{
    // Comes first because the values below are read from the colour manager, which would otherwise
    // still hold the former ones.
    XTPColorManager()->RefreshColors();
    const BOOL bExcel = GetAppearance() == xtpTabAppearanceExcel;

    m_clrHeaderFace.SetStandardValue(CI(COLOR_3DFACE), CI(COLOR_3DFACE));
    // Copies the header colours, so it has to come after they are set.
    m_clrAutoHideFace.SetStandardValueFrom(m_clrHeaderFace);
    m_clrFrameBorder.SetStandardValue(CI(COLOR_3DSHADOW));
    m_clrControlFace.SetStandardValue(CI(COLOR_3DFACE));
    m_clrPaneFace.SetStandardValue(CI(COLOR_3DFACE));
    m_clrBorderHighlight.SetStandardValue(CI(COLOR_3DHIGHLIGHT));
    m_clrButtonSelected.SetStandardValue(bExcel ? CI(COLOR_WINDOW) : CI(COLOR_3DFACE));
    m_clrButtonHighlighted.SetStandardValue(CI(COLOR_3DFACE));
    m_clrButtonPressed.SetStandardValue(CI(COLOR_3DFACE));
    m_clrButtonNormal.SetStandardValue(CI(COLOR_3DFACE));
    m_clrNormalText.SetStandardValue(CI(COLOR_BTNTEXT));
    m_clrInActiveText.SetStandardValue(CI(COLOR_BTNTEXT));
    m_clrSelectedText.SetStandardValue(CI(COLOR_BTNTEXT));
    // A fixed dark blue that, unlike its neighbours, does not follow the system colours.
    m_clrHighlightText.SetStandardValue(RGB(0, 0, 128));
    m_clrDisabledText.SetStandardValue(CI(COLOR_GRAYTEXT));
    m_clrButtonSelectedFace.SetStandardColor(CI(COLOR_WINDOW));
    m_clrButtonBorder.SetStandardColor(CI(COLOR_HIGHLIGHT));

    // The appearance sets pick these by index, so the order matters: 1 is the single client line
    // of the 2007 page, and 3 to 6 are the tab outlines of the 2003 and Visual Studio 2005 looks.
    const int edges[7] = {COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, COLOR_3DDKSHADOW, COLOR_3DSHADOW,
                          COLOR_3DSHADOW,    COLOR_3DFACE,   COLOR_3DFACE};
    for (int i = 0; i < 7; ++i)
        m_csPropertyPage[i].SetStandardValue(CI(edges[i]));

    // The first three are the outer line of an Excel tab, the last three its inner line. Both
    // arrays start without inner lines. Normal tabs then get entries 3 and 4 back, while 5 stays
    // empty.
    const COLORREF outline[6] = {CI(COLOR_BTNTEXT), CI(COLOR_3DSHADOW), CI(COLOR_BTNTEXT), kNone, kNone, kNone};
    for (int i = 0; i < 6; ++i)
    {
        m_csExcelSelected[i].SetStandardValue(outline[i]);
        m_csExcelNormal[i].SetStandardValue(outline[i]);
    }
    m_csExcelNormal[3].SetStandardValue(CI(COLOR_WINDOW));
    m_csExcelNormal[4].SetStandardValue(CI(COLOR_3DSHADOW));
}

BOOL CXTPTabPaintManager::CColorSet::IsLunaColorsDisabled() const
{
    // Either switch is enough, the one of this paint manager or the one of the whole colour
    // manager. Without a paint manager the second decides alone.
    return (m_pPaintManager && m_pPaintManager->m_bDisableLunaColors) || XTPColorManager()->IsLunaColorsDisabled();
}

XTPTabAppearanceStyle CXTPTabPaintManager::CColorSet::GetAppearance() const
{
    // A colour set not attached to a paint manager counts as the property page.
    return m_pPaintManager ? m_pPaintManager->GetAppearance() : xtpTabAppearancePropertyPage;
}

void CXTPTabPaintManager::CColorSet::SetTextColor(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CXTPTabManager* pTabManager = pItem->GetTabManager();
    COLORREF clr = m_clrNormalText;
    // The first match wins, so a selected tab in an inactive manager gets the inactive text
    // colour, and a disabled tab stays grey in whatever state it is.
    if (!pItem->IsEnabled())
        clr = m_clrDisabledText;
    else if (!pTabManager->IsManagerActive())
        clr = m_clrInActiveText;
    else if (pItem->IsSelected())
        clr = m_clrSelectedText;
    else if (pItem->IsHighlighted())
        clr = m_clrHighlightText;
    pDC->SetTextColor(clr);
}

void CXTPTabPaintManager::CColorSet::GradientFill(CDC* pDC, CRect rc, COLORREF clrLight, COLORREF clrDark,
                                                  XTPTabPosition position)
{
    if (rc.IsRectEmpty())
        return;
    // Just the light colour is tested. The dark one is ignored here, and so is the position.
    if (clrLight == kNone)
    {
        FillCheckerboard(pDC, rc, CI(COLOR_3DFACE), CI(COLOR_3DHIGHLIGHT));
        return;
    }
    // Keeps the light end at the outer edge of the row and the dark end at the client, whichever
    // side the row is on.
    if (position == xtpTabPositionBottom || position == xtpTabPositionRight)
        std::swap(clrLight, clrDark);
    // Works on top of the swap above, and two swaps cancel out: a bottom row with inverted
    // gradient runs from clrLight at the top to clrDark at the bottom.
    if (m_pPaintManager && m_pPaintManager->m_bInvertGradient)
        std::swap(clrLight, clrDark);
    const BOOL bHorizontalRow = position == xtpTabPositionTop || position == xtpTabPositionBottom;
    // Across the row: top to bottom for a horizontal row, left to right for a vertical one.
    XTPDrawHelpers()->GradientFill(pDC, rc, clrLight, clrDark, !bHorizontalRow);
}

void CXTPTabPaintManager::CColorSet::GradientFill(CDC* pDC, CRect rc, const CXTPPaintManagerColorGradient& grc,
                                                  XTPTabPosition position)
{
    GradientFill(pDC, rc, grc.clrLight, grc.clrDark, position);
}

void CXTPTabPaintManager::CColorSet::FillHeader(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    const COLORREF clrFace = CI(COLOR_3DFACE);
    // The parent is asked to paint only while both header colours are the plain 3D face, so a
    // header colour set by the user is kept. If the parent paints nothing, the gradient below
    // fills the header after all.
    if (m_clrHeaderFace.clrLight == clrFace && m_clrHeaderFace.clrDark == clrFace &&
        pTabManager->DrawParentBackground(pDC, rc))
    {
        return;
    }
    GradientFill(pDC, rc, m_clrHeaderFace, pTabManager->GetPosition());
}

void CXTPTabPaintManager::CColorSet::FillClient(CDC* pDC, CRect rc, CXTPTabManager* pTabManager)
{
    CXTPTabManagerItem* pSelected = pTabManager->GetSelectedItem();
    // Taking the selected tab's colour makes tab and client look like one surface. With no tab
    // selected, the shared colour for selected buttons stands in.
    pDC->FillSolidRect(rc, pSelected ? GetItemColor(pSelected) : (COLORREF)m_clrButtonSelected);
}

void CXTPTabPaintManager::CColorSet::FillStateButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    const XTPTabPosition position = pItem->GetTabManager()->GetPosition();
    const BOOL bHorizontalRow = position == xtpTabPositionTop || position == xtpTabPositionBottom;
    if (!pItem->IsSelected())
    {
        // An etched separator at the far end, two pixels short of each end of the band.
        if (bHorizontalRow)
        {
            // A dark line with a light one beside it looks engraved. For a button from 0 to 100
            // and 20 high they stand at 98 and 99 and cover rows 2 to 17.
            CXTPTabPaintManager::VerticalLine(pDC, rc.right - 2, rc.top + 2, rc.Height() - 4, CI(COLOR_3DSHADOW));
            CXTPTabPaintManager::VerticalLine(pDC, rc.right - 1, rc.top + 2, rc.Height() - 4, CI(COLOR_3DHIGHLIGHT));
        }
        else
        {
            CXTPTabPaintManager::HorizontalLine(pDC, rc.left + 2, rc.bottom - 2, rc.Width() - 4, CI(COLOR_3DSHADOW));
            CXTPTabPaintManager::HorizontalLine(pDC, rc.left + 2, rc.bottom - 1, rc.Width() - 4, CI(COLOR_3DHIGHLIGHT));
        }
        return;
    }
    // With OneNote colours each tab keeps its own flat colour, so the shared gradient is not used.
    if (m_pPaintManager->m_bOneNoteColors)
        pDC->FillSolidRect(rc, GetItemColor(pItem));
    else
        GradientFill(pDC, rc, m_clrButtonSelectedFace, position);
    // Drawn after the fill, which covers the whole rectangle and would wipe it out.
    pDC->Draw3dRect(rc, m_clrButtonBorder.clrLight, m_clrButtonBorder.clrDark);
}

// The appearance sets also call this from their polygon fills, with the bounds of the figure in
// place of the item's rectangle.
void CXTPTabPaintManager::CColorSet::FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    pDC->FillSolidRect(rc, GetItemColor(pItem));
}

void CXTPTabPaintManager::CColorSet::AdjustHeaderClip(CDC*, CRect, CXTPTabManager*) {}

// The base draws no edge and leaves rc as it is. The derived sets draw the pressed and hot looks.
void CXTPTabPaintManager::CColorSet::DrawNavigateButton(CDC*, CXTPTabManagerNavigateButton*, CRect&) {}

COLORREF CXTPTabPaintManager::CColorSet::GetItemColor(CXTPTabManagerItem* pItem)
{
    // With OneNote colours the manager supplies the colour for the single tab, selected or not.
    // Otherwise all tabs share two colours.
    if (m_pPaintManager->m_bOneNoteColors)
        return pItem->GetTabManager()->GetItemColor(pItem);
    return pItem->IsSelected() ? m_clrButtonSelected : m_clrButtonNormal;
}

// The default colours.

void CXTPTabPaintManager::CColorSetDefault::RefreshMetrics()
{
    // Has to come first, since the base sets the same members and would overwrite the values
    // below.
    CColorSet::RefreshMetrics();
    // No colour at the light end sends the selected state button to the checkerboard in
    // GradientFill.
    m_clrButtonSelectedFace.SetStandardValue(kNone, kNone);
    // Shadow is given as the light value and highlight as the dark one. Draw3dRect puts the first
    // at the top left, so the selected state button looks sunken.
    m_clrButtonBorder.SetStandardValue(CI(COLOR_3DSHADOW), CI(COLOR_3DHIGHLIGHT), 0.5f);

    const COLORREF outline[6] = {CI(COLOR_BTNTEXT), CI(COLOR_BTNTEXT),  CI(COLOR_BTNTEXT),
                                 CI(COLOR_WINDOW),  CI(COLOR_3DSHADOW), CI(COLOR_3DSHADOW)};
    for (int i = 0; i < 6; ++i)
    {
        m_csExcelSelected[i].SetStandardValue(outline[i]);
        // Normal tabs get the outer line alone. Entries 3 to 5, the inner line, are emptied again
        // after the base had set two of them.
        m_csExcelNormal[i].SetStandardValue(i < 3 ? outline[i] : kNone);
    }
    if (GetAppearance() == xtpTabAppearanceExcel)
    {
        // Turns the base's choice for Excel round: here the selected tab has the 3D face and the
        // others the window colour.
        m_clrButtonSelected.SetStandardValue(CI(COLOR_3DFACE));
        m_clrButtonNormal.SetStandardValue(CI(COLOR_WINDOW));
        m_clrFrameBorder.SetStandardValue(CI(COLOR_BTNTEXT));
    }
}

void CXTPTabPaintManager::CColorSetDefault::DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton,
                                                               CRect& rc)
{
    if (pButton->IsEnabled())
    {
        if (pButton->IsPressed())
        {
            pDC->Draw3dRect(rc, CI(COLOR_3DSHADOW), CI(COLOR_3DHIGHLIGHT));
            // rc is the caller's own rectangle, so the shift by one pixel reaches what is drawn
            // after this call and makes the button look pushed in.
            rc.OffsetRect(1, 1);
        }
        else if (pButton->IsHot())
        {
            pDC->Draw3dRect(rc, CI(COLOR_3DHIGHLIGHT), CI(COLOR_3DSHADOW));
        }
    }
    // Set for disabled buttons too, which get no edge but still need a text colour.
    pDC->SetTextColor(CI(COLOR_BTNTEXT));
}

// Visual Studio.

void CXTPTabPaintManager::CColorSetVisualStudio::RefreshMetrics()
{
    CColorSetDefault::RefreshMetrics();
    const XTPTabAppearanceStyle appearance = GetAppearance();
    // Excel and state buttons keep the header colours of the default set. DrawNavigateButton makes
    // the same exception, and the two tests have to stay in step.
    const BOOL bOwnLook = appearance != xtpTabAppearanceExcel && appearance != xtpTabAppearanceStateButtons;
    if (bOwnLook)
        m_clrHeaderFace.SetStandardColor(CI(48));
    if (appearance == xtpTabAppearanceVisualStudio)
    {
        m_clrNormalText.SetStandardValue(CI(49));
        m_clrInActiveText.SetStandardValue(CI(49));
    }
    // Read after the header colour has been settled above, because the auto-hide strip takes its
    // dark end. A display with few colours gets the plain 3D face.
    m_clrAutoHideFace.SetStandardColor(CXTPDrawHelpers::IsLowColorDepth((HDC)NULL) ? CI(COLOR_3DFACE)
                                                                                   : (COLORREF)m_clrHeaderFace.clrDark);
}

void CXTPTabPaintManager::CColorSetVisualStudio::DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton,
                                                                    CRect& rc)
{
    const XTPTabAppearanceStyle appearance = GetAppearance();
    if (appearance == xtpTabAppearanceExcel || appearance == xtpTabAppearanceStateButtons)
    {
        CColorSetDefault::DrawNavigateButton(pDC, pButton, rc);
        return;
    }
    if (pButton->IsEnabled())
    {
        if (pButton->IsPressed())
        {
            // The edge colours are button text and 3D face rather than shadow and highlight.
            // Pressed and hot use the same pair in opposite order, so one looks sunken and the
            // other raised.
            pDC->Draw3dRect(rc, CI(COLOR_BTNTEXT), CI(COLOR_3DFACE));
            rc.OffsetRect(1, 1);
        }
        else if (pButton->IsHot())
        {
            pDC->Draw3dRect(rc, CI(COLOR_3DFACE), CI(COLOR_BTNTEXT));
        }
    }
    // The same colour index that RefreshMetrics gives to normal tab text in the Visual Studio
    // appearance.
    pDC->SetTextColor(CI(49));
}
