/*
 * Paints the classic tab control in one of several looks, picked by theme id in the factory.
 * DrawTabControl is the entry: it either leaves the tabs to the common control or paints back to
 * front through virtual steps, from the control frame and the band to the tabs, the scroll buttons
 * and the page frame. The Office classes override those steps but keep their order. RefreshMetrics
 * has to run before painting, because it sets the colours, the edge width and the theme handle
 * that the steps read. The steps get their orientation from SideOf, which reads the window's
 * styles anew.
 */
#include "toolkit/tabs/classic/XTTabBaseTheme.h"

#include <vector>

#include "toolkit/common/system/XTAuxData.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/tabs/classic/XTTabBase.h"
#include "toolkit/tabs/classic/XTTabCtrlButtons.h"

namespace
{

// Parts and states of the visual style's "TAB" class.
constexpr int kTabPartItem = 1;
constexpr int kTabPartPane = 9;
constexpr int kTabStateNormal = 1;
constexpr int kTabStateSelected = 3;

// Takes the COLOR_ system indexes as well as the colour manager's own numbers, such as the 48 and
// 49 used by the Office XP look.
COLORREF Clr(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

// The right end is exclusive: x1 = 2 and x2 = 5 fill pixels 2, 3 and 4. An empty or reversed range
// draws nothing, so callers may trim the ends without checking small tabs. FillSolidRect also
// leaves clr behind as the DC's background colour.
void HLine(CDC* pDC, int x1, int x2, int y, COLORREF clr)
{
    if (x2 > x1)
        pDC->FillSolidRect(x1, y, x2 - x1, 1, clr);
}

// Half-open like HLine: y2 itself is not painted.
void VLine(CDC* pDC, int x, int y1, int y2, COLORREF clr)
{
    if (y2 > y1)
        pDC->FillSolidRect(x, y1, 1, y2 - y1, clr);
}

// A 32-bit top-down DIB section; its pixels through ppBits.
HBITMAP CreateDib(int cx, int cy, DWORD** ppBits)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = cx;
    // The negative height puts row 0 at the top, which the index arithmetic in DrawThemedItem
    // relies on. At 32 bits a row needs no padding, so pixel (x, y) is at y * cx + x.
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    // On failure the handle and the pixel pointer are both null; the caller has to test them and
    // owns the bitmap otherwise.
    HBITMAP hBitmap = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    *ppBits = static_cast<DWORD*>(pBits);
    return hBitmap;
}

} // namespace

// ---- Factory ----

IMPLEMENT_DYNCREATE(CXTTabBaseThemeFactory, CXTThemeManagerStyleFactory)

CXTThemeManagerStyle* CXTTabBaseThemeFactory::CreateTheme(int nTheme)
{
    switch (nTheme)
    {
    case xtTabThemeOfficeXP:
        return new CXTTabBaseThemeOfficeXP;
    case xtTabThemeOffice2003:
        return new CXTTabBaseThemeOffice2003;
    default:
        // Any other id gets the base class but keeps its number. Only xtTabThemeDefault itself
        // selects the common control's painting in DrawTabControl, so an unknown id is painted by
        // the base class's own steps.
        return new CXTTabBaseTheme(nTheme);
    }
}

// ---- Default theme ----

CXTTabBaseTheme::CXTTabBaseTheme(int nTheme) : m_nTheme(nTheme) {}

// TCS_RIGHT and TCS_BOTTOM are the same bit, so TCS_VERTICAL has to be tested first to tell a
// right-hand band from a bottom one. A null pointer or a CWnd without a window counts as style 0
// and gives sideTop.
CXTTabBaseTheme::Side CXTTabBaseTheme::SideOf(CWnd* pWnd)
{
    const DWORD dwStyle = pWnd && pWnd->m_hWnd ? pWnd->GetStyle() : 0;
    if (dwStyle & TCS_VERTICAL)
        return (dwStyle & TCS_RIGHT) ? sideRight : sideLeft;
    return (dwStyle & TCS_BOTTOM) ? sideBottom : sideTop;
}

// Example for sideTop with nOut 2, nIn 4, nAlong 1: (10, 5)-(60, 25) becomes (9, 3)-(61, 29).
// Negative amounts shrink the rectangle, which the Office 2003 look uses to get the face inside
// its outline.
CRect CXTTabBaseTheme::Enlarge(Side side, CRect rc, int nOut, int nIn, int nAlong)
{
    switch (side)
    {
    case sideTop:
        return CRect(rc.left - nAlong, rc.top - nOut, rc.right + nAlong, rc.bottom + nIn);
    case sideBottom:
        return CRect(rc.left - nAlong, rc.top - nIn, rc.right + nAlong, rc.bottom + nOut);
    case sideLeft:
        return CRect(rc.left - nOut, rc.top - nAlong, rc.right + nIn, rc.bottom + nAlong);
    case sideRight:
        return CRect(rc.left - nIn, rc.top - nAlong, rc.right + nOut, rc.bottom + nAlong);
    }
    return rc;
}

// Asked afresh at each use, so a change of m_bUseVisualStyles takes effect with the next paint.
BOOL CXTTabBaseTheme::IsThemedDrawing()
{
    return m_bUseVisualStyles && m_themeWrapper.IsAppThemed();
}

// Overrides call this first and then replace single values. m_iEdge is assigned here, not
// adjusted, so an override that scales it starts from the system's value on every refresh.
void CXTTabBaseTheme::RefreshMetrics()
{
    XTAuxData().UpdateSysColors();
    m_clrNormalText.SetStandardValue(Clr(COLOR_BTNTEXT));
    m_clrSelectedText.SetStandardValue(Clr(COLOR_BTNTEXT));
    m_iEdge = ::GetSystemMetrics(SM_CXEDGE);
    m_themeWrapper.OpenThemeData(NULL, L"TAB");
}

CXTPPaintManagerColor CXTTabBaseTheme::GetBackColor()
{
    return CXTPPaintManagerColor(Clr(COLOR_BTNFACE));
}

// Acts only while m_bPageBorder is set and the item has a live page window; a null hWndPage fails
// the IsWindow test. The default theme gives the page back the border bits kept in the item, the
// other themes strip them because they draw their own frame around the page.
void CXTTabBaseTheme::ApplyToPage(CXTTabBase* pTabCtrlBase, CXTTcbItem* pItem)
{
    if (!pTabCtrlBase || !pItem || !pTabCtrlBase->m_bPageBorder || !::IsWindow(pItem->hWndPage))
        return;
    CWnd* pPage = CWnd::FromHandle(pItem->hWndPage);
    const DWORD dwExEdges = WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
    if (m_nTheme == xtTabThemeDefault)
    {
        pPage->ModifyStyle(0, pItem->dwStyle & WS_BORDER);
        pPage->ModifyStyleEx(0, pItem->dwExStyle & dwExEdges);
    }
    else
    {
        pPage->ModifyStyle(WS_BORDER, 0);
        pPage->ModifyStyleEx(dwExEdges, 0);
    }
    // Windows caches the frame, so changed border styles show only after SWP_FRAMECHANGED makes it
    // recompute the non-client area. The other flags keep position, size, order and activation as
    // they are.
    pPage->SetWindowPos(NULL, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Nothing to draw in the default theme, for which UpdateButtons hides the buttons. The Office
// looks override this and FillButtonsBack.
void CXTTabBaseTheme::DrawButton(CDC* /*pDC*/, CXTTabCtrlButton* /*pButton*/, COLORREF /*clrButton*/) {}

COLORREF CXTTabBaseTheme::FillButtonsBack(CDC* /*pDC*/, CXTTabCtrlButtons* /*pButtons*/)
{
    return 0;
}

void CXTTabBaseTheme::DrawControlFrame(CDC* pDC, CRect rcClient)
{
    if (IsThemedDrawing())
    {
        m_themeWrapper.DrawThemeBackground(pDC->m_hDC, kTabPartPane, 0, &rcClient, NULL);
        return;
    }
    // Without visual styles the frame is a raised bevel of two one-pixel rings, the second drawn
    // one pixel further in. rcClient is a copy, so deflating it does not affect the caller.
    pDC->Draw3dRect(rcClient, Clr(COLOR_3DHILIGHT), Clr(COLOR_3DDKSHADOW));
    rcClient.DeflateRect(1, 1);
    pDC->Draw3dRect(rcClient, Clr(COLOR_3DFACE), Clr(COLOR_3DSHADOW));
}

void CXTTabBaseTheme::DrawPaneFrame(CDC* pDC, CXTTabBase* pTabCtrlBase, CRect rcBand)
{
    if (IsThemedDrawing())
        m_themeWrapper.DrawThemeBackground(pDC->m_hDC, kTabPartPane, 0, &rcBand, NULL);
    else
        pDC->FillSolidRect(rcBand, GetBackColor());
    // The page's edge along the band: light where the light falls, shadowed on the far sides.
    switch (SideOf(pTabCtrlBase->GetTabCtrlWnd()))
    {
    case sideTop:
        HLine(pDC, rcBand.left, rcBand.right, rcBand.bottom - 1, Clr(COLOR_3DHILIGHT));
        break;
    case sideLeft:
        VLine(pDC, rcBand.right - 1, rcBand.top, rcBand.bottom, Clr(COLOR_3DHILIGHT));
        break;
    // Below and to the right of the page the edge is two pixels wide, and the first line lies just
    // outside the band: with rcBand.top = 80 the shadow is on row 79 and the dark line on row 80.
    case sideBottom:
        HLine(pDC, rcBand.left, rcBand.right, rcBand.top - 1, Clr(COLOR_3DSHADOW));
        HLine(pDC, rcBand.left, rcBand.right, rcBand.top, Clr(COLOR_3DDKSHADOW));
        break;
    case sideRight:
        VLine(pDC, rcBand.left - 1, rcBand.top, rcBand.bottom, Clr(COLOR_3DSHADOW));
        VLine(pDC, rcBand.left, rcBand.top, rcBand.bottom, Clr(COLOR_3DDKSHADOW));
        break;
    }
}

// Paints the tab through the visual style. Top tabs go straight to the target; for the other sides
// an upright tab is drawn into one bitmap and copied pixel by pixel into a second one that has the
// item's real size and direction.
void CXTTabBaseTheme::DrawThemedItem(CDC* pDC, CWnd* pWnd, CRect rcItem, BOOL bSelected)
{
    const Side side = SideOf(pWnd);
    // A selected tab grows by m_iEdge towards the page, which lets it cover the band's edge line
    // and look joined to the page.
    if (bSelected)
        rcItem = Enlarge(side, rcItem, 2, m_iEdge, 1);
    const int nState = bSelected ? kTabStateSelected : kTabStateNormal;
    if (side == sideTop)
    {
        m_themeWrapper.DrawThemeBackground(pDC->m_hDC, kTabPartItem, nState, &rcItem, NULL);
        return;
    }
    // A DIB section cannot have a zero width or height, so an empty item ends here.
    if (rcItem.IsRectEmpty())
        return;
    // The style draws top tabs only: draw one as a top tab, then turn its pixels to the side.
    const int cx = rcItem.Width(), cy = rcItem.Height();
    const BOOL bVert = side == sideLeft || side == sideRight;
    const int nAlong = bVert ? cy : cx;  // width of the upright tab
    const int nAcross = bVert ? cx : cy; // its height
    DWORD* pUpright = nullptr;
    DWORD* pTurned = nullptr;
    // The upright bitmap swaps the sides of a vertical tab: an item 20 wide and 60 high is first
    // drawn 60 wide and 20 high.
    HBITMAP hUpright = CreateDib(nAlong, nAcross, &pUpright);
    HBITMAP hTurned = CreateDib(cx, cy, &pTurned);
    if (hUpright && hTurned && pUpright && pTurned)
    {
        HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
        HGDIOBJ hOld = ::SelectObject(hMemDC, hUpright);
        const CRect rcUpright(0, 0, nAlong, nAcross);
        // Fills the bitmap first so that the back colour shows wherever the style's image is
        // transparent; a new DIB section is all zero and would show black there.
        CDC::FromHandle(hMemDC)->FillSolidRect(rcUpright, GetBackColor());
        m_themeWrapper.DrawThemeBackground(hMemDC, kTabPartItem, nState, &rcUpright, NULL);
        ::GdiFlush();
        // The flush above must stay before this loop: GDI batches its drawing, and the pixels read
        // here could otherwise be out of date.
        for (int v = 0; v < nAcross; ++v)
        { // v: 0 at the tab's outer edge
            for (int u = 0; u < nAlong; ++u)
            { // u: along the band
                const DWORD px = pUpright[v * nAlong + u];
                switch (side)
                {
                // Row v counts from the outer edge, so a bottom tab is mirrored top to bottom and
                // keeps its left and right. A left tab swaps x and y; a right tab does so and also
                // mirrors x. For a right tab of 20 by 60, upright pixel u = 5, v = 0 lands at x =
                // 19, y = 5, which is index 5 * 20 + 19 = 119.
                case sideBottom:
                    pTurned[(cy - 1 - v) * cx + u] = px;
                    break;
                case sideLeft:
                    pTurned[u * cx + v] = px;
                    break;
                case sideRight:
                    pTurned[u * cx + (cx - 1 - v)] = px;
                    break;
                case sideTop:
                    break;
                }
            }
        }
        ::SelectObject(hMemDC, hOld);
        ::DeleteDC(hMemDC);
        pDC->DrawState(rcItem.TopLeft(), rcItem.Size(), hTurned, DST_BITMAP);
    }
    // Either bitmap may exist without the other when creation failed, so each is released on its
    // own.
    if (hUpright)
        ::DeleteObject(hUpright);
    if (hTurned)
        ::DeleteObject(hTurned);
}

// Draws the face first and the edges over it, light on the left and top, shadow and dark lines on
// the right and bottom. The fill leaves those edges free: a top tab 50 pixels wide gets a face of
// 47 columns starting at left + 1, with column left + 48 for the shadow and left + 49 for the dark
// line. Lines that meet an outer corner stop two pixels short of it, and a single pixel set
// between them rounds it off.
void CXTTabBaseTheme::DrawClassicItem(CDC* pDC, Side side, CRect rc, BOOL bSelected)
{
    if (bSelected)
        rc = Enlarge(side, rc, 2, m_iEdge, 2);
    const COLORREF clrLight = Clr(COLOR_3DHILIGHT), clrFace = Clr(COLOR_3DFACE);
    const COLORREF clrShadow = Clr(COLOR_3DSHADOW), clrDark = Clr(COLOR_3DDKSHADOW);
    // Rounded outer corners; the side towards the page stays open.
    switch (side)
    {
    case sideTop:
        pDC->FillSolidRect(rc.left + 1, rc.top + 1, rc.Width() - 3, rc.Height() - 1, clrFace);
        VLine(pDC, rc.left, rc.top + 2, rc.bottom, clrLight);
        pDC->SetPixel(rc.left + 1, rc.top + 1, clrLight);
        HLine(pDC, rc.left + 2, rc.right - 2, rc.top, clrLight);
        VLine(pDC, rc.right - 2, rc.top + 1, rc.bottom, clrShadow);
        VLine(pDC, rc.right - 1, rc.top + 2, rc.bottom, clrDark);
        break;
    case sideBottom:
        pDC->FillSolidRect(rc.left + 1, rc.top, rc.Width() - 3, rc.Height() - 1, clrFace);
        VLine(pDC, rc.left, rc.top, rc.bottom - 2, clrLight);
        HLine(pDC, rc.left + 2, rc.right - 2, rc.bottom - 2, clrShadow);
        HLine(pDC, rc.left + 2, rc.right - 2, rc.bottom - 1, clrDark);
        pDC->SetPixel(rc.right - 2, rc.bottom - 2, clrDark);
        VLine(pDC, rc.right - 2, rc.top, rc.bottom - 2, clrShadow);
        VLine(pDC, rc.right - 1, rc.top, rc.bottom - 2, clrDark);
        break;
    case sideLeft:
        pDC->FillSolidRect(rc.left + 1, rc.top + 1, rc.Width() - 1, rc.Height() - 3, clrFace);
        HLine(pDC, rc.left + 2, rc.right, rc.top, clrLight);
        pDC->SetPixel(rc.left + 1, rc.top + 1, clrLight);
        VLine(pDC, rc.left, rc.top + 2, rc.bottom - 2, clrLight);
        HLine(pDC, rc.left + 2, rc.right, rc.bottom - 2, clrShadow);
        HLine(pDC, rc.left + 2, rc.right, rc.bottom - 1, clrDark);
        break;
    case sideRight:
        pDC->FillSolidRect(rc.left, rc.top + 1, rc.Width() - 1, rc.Height() - 3, clrFace);
        HLine(pDC, rc.left, rc.right - 2, rc.top, clrLight);
        VLine(pDC, rc.right - 2, rc.top + 1, rc.bottom - 2, clrShadow);
        VLine(pDC, rc.right - 1, rc.top + 2, rc.bottom - 2, clrDark);
        HLine(pDC, rc.left, rc.right - 2, rc.bottom - 2, clrShadow);
        HLine(pDC, rc.left, rc.right - 2, rc.bottom - 1, clrDark);
        break;
    }
}

// rcItem is a copy, so the growth of a selected tab stays inside the shape; icon and text are
// still placed by the item's own rectangle.
void CXTTabBaseTheme::DrawItemShape(CDC* pDC, CWnd* pWnd, CRect rcItem, BOOL bSelected)
{
    if (IsThemedDrawing())
        DrawThemedItem(pDC, pWnd, rcItem, bSelected);
    else
        DrawClassicItem(pDC, SideOf(pWnd), rcItem, bSelected);
}

// The order matters: the shape would cover the content, and DrawItemIcon cuts its space off rcItem
// so that DrawItemText centres the label in what is left. An item without a rectangle is skipped.
void CXTTabBaseTheme::DrawItem(CDC* pDC, CXTTabBase* pTabCtrlBase, int nItem)
{
    CRect rcItem;
    if (!pTabCtrlBase->TabItemRect(nItem, rcItem))
        return;
    CWnd* pWnd = pTabCtrlBase->GetTabCtrlWnd();
    const BOOL bSelected = nItem == pTabCtrlBase->TabCurSel();
    DrawItemShape(pDC, pWnd, rcItem, bSelected);
    DrawItemIcon(pDC, pWnd, rcItem, nItem);
    DrawItemText(pDC, pWnd, rcItem, nItem, bSelected, pTabCtrlBase->m_bBoldSelected);
}

// Changes rcItem only when an image is drawn. Without an image list, or with a negative image
// index, the text keeps the whole tab.
void CXTTabBaseTheme::DrawItemIcon(CDC* pDC, CWnd* pWnd, CRect& rcItem, int nItem)
{
    HIMAGELIST hImages = (HIMAGELIST)pWnd->SendMessage(TCM_GETIMAGELIST);
    TCITEM tci = {};
    tci.mask = TCIF_IMAGE;
    if (!hImages || !pWnd->SendMessage(TCM_GETITEM, nItem, (LPARAM)&tci) || tci.iImage < 0)
        return;
    int cx = 0, cy = 0;
    if (!::ImageList_GetIconSize(hImages, &cx, &cy))
        return;
    const int nMargin = 6;
    if (pWnd->GetStyle() & TCS_VERTICAL)
    {
        // Vertical labels read upwards: the image comes first, at the bottom.
        const int x = rcItem.left + (rcItem.Width() - cx) / 2;
        // With rcItem.bottom = 100 and an image 16 high, y is 100 - 6 - 16 = 78, and the label
        // gets the part above 78.
        const int y = rcItem.bottom - nMargin - cy;
        ::ImageList_Draw(hImages, tci.iImage, pDC->m_hDC, x, y, ILD_TRANSPARENT);
        rcItem.bottom = y;
    }
    else
    {
        // With rcItem.left = 10 and an image 16 wide, x is 16 and the label's space starts at 32.
        const int x = rcItem.left + nMargin;
        const int y = rcItem.top + (rcItem.Height() - cy) / 2;
        ::ImageList_Draw(hImages, tci.iImage, pDC->m_hDC, x, y, ILD_TRANSPARENT);
        rcItem.left = x + cx;
    }
}

void CXTTabBaseTheme::DrawItemText(CDC* pDC, CWnd* pWnd, CRect rcItem, int nItem, BOOL bSelected, BOOL bBoldSelected)
{
    char szText[256] = {};
    TCITEM tci = {};
    tci.mask = TCIF_TEXT;
    tci.pszText = szText;
    // The buffer is of char, so its size in bytes is also its length in characters; that length
    // includes the terminating zero.
    tci.cchTextMax = (int)sizeof(szText);
    if (!pWnd->SendMessage(TCM_GETITEM, nItem, (LPARAM)&tci) || !szText[0])
        return;
    const CString strText(szText);
    const BOOL bVert = (pWnd->GetStyle() & TCS_VERTICAL) != 0;
    const BOOL bBold = bSelected && bBoldSelected;
    CXTAuxData& aux = XTAuxData();
    // Bold needs both the selection and the control's m_bBoldSelected; the direction then picks
    // the upright or the vertical variant of the font.
    CFont& font = bVert ? (bBold ? aux.fontVertBold : aux.fontVert) : (bBold ? aux.fontBold : aux.font);
    CXTPFontDC fontDC(pDC, &font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bSelected ? m_clrSelectedText : m_clrNormalText);
    if (!bVert)
    {
        pDC->DrawText(strText, rcItem, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        return;
    }
    // The vertical font runs upwards from its reference point, its cell to the right of it.
    const CSize size = pDC->GetTextExtent(strText);
    const int x = rcItem.left + (rcItem.Width() - size.cy) / 2;
    const int y = rcItem.bottom - (rcItem.Height() - size.cx) / 2;
    CRect rcText(x, y, x, y);
    pDC->DrawText(strText, rcText, DT_SINGLELINE | DT_NOCLIP);
}

// Starts from the client area and moves only the edge that faces the page. The selected tab gives
// that edge, or the first one when none is selected, because with several rows the common control
// keeps the selected tab's row next to the page.
void CXTTabBaseTheme::GetTabBandRect(CRect& rcBand, CXTTabBase* pTabCtrlBase)
{
    CWnd* pWnd = pTabCtrlBase->GetTabCtrlWnd();
    pWnd->GetClientRect(&rcBand);
    const int nSel = pTabCtrlBase->TabCurSel();
    CRect rcItem;
    pTabCtrlBase->TabItemRect(nSel >= 0 ? nSel : 0, rcItem);
    switch (SideOf(pWnd))
    {
    case sideRight:
        rcBand.left = rcItem.left;
        break;
    case sideLeft:
        rcBand.right = rcItem.right;
        break;
    case sideBottom:
        rcBand.top = rcItem.top;
        break;
    case sideTop:
    {
        // The rows stack from the first row's top.
        int nTop = rcItem.top;
        for (int i = 0, n = pTabCtrlBase->TabItemCount(); i < n; ++i)
        {
            CRect rc;
            if (pTabCtrlBase->TabItemRect(i, rc) && rc.top < nTop)
                nTop = rc.top;
        }
        rcBand.bottom = nTop + rcItem.Height() * pTabCtrlBase->TabRowCount() + m_iEdge;
        break;
    }
    }
}

// Does nothing without a control, without buttons or while the control is not live. The buttons
// appear only for a non-default theme on a single horizontal row that does not condense its
// labels. Both painting paths of DrawTabControl call this, so SubclassUpDown is called again on
// later paints and has to bear that.
void CXTTabBaseTheme::UpdateButtons(CXTTabBase* pTabCtrlBase)
{
    CXTTabCtrlButtons* pButtons = pTabCtrlBase ? pTabCtrlBase->GetNavButtons() : nullptr;
    if (!pButtons || !pTabCtrlBase->IsTabLive())
        return;
    const DWORD dwStyle = pTabCtrlBase->TabStyle();
    if (m_nTheme != xtTabThemeDefault && !(dwStyle & (TCS_VERTICAL | TCS_MULTILINE)) && !pTabCtrlBase->m_bAutoCondense)
    {
        pButtons->SubclassUpDown();
        pButtons->ShowButtons(TRUE);
    }
    else
    {
        pButtons->ShowButtons(FALSE);
    }
}

void CXTTabBaseTheme::DrawPageFrame(CDC* /*pDC*/, CRect /*rcPage*/) {}

void CXTTabBaseTheme::DrawTabControl(CDC* pDC, CXTTabBase* pTabCtrlBase)
{
    CWnd* pWnd = pTabCtrlBase->GetTabCtrlWnd();
    CRect rcClient;
    pWnd->GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, GetBackColor());

    const BOOL bTop = !(pTabCtrlBase->TabStyle() & (TCS_VERTICAL | TCS_BOTTOM));
    // The default theme paints for itself only for bottom or side tabs under visual styles; with
    // TCS_BOTTOM but no visual styles it still goes to the common control. m_bSystemDrawing forces
    // that way for every theme.
    if ((m_nTheme == xtTabThemeDefault && (bTop || !IsThemedDrawing())) || m_bSystemDrawing)
    {
        UpdateButtons(pTabCtrlBase);
        pTabCtrlBase->DrawNativeTabs(pDC);
        return;
    }
    DrawControlFrame(pDC, rcClient);
    const int nCount = pTabCtrlBase->TabItemCount();
    // GetTabBandRect measures a tab, so an empty control stops after its frame.
    if (nCount == 0)
    {
        UpdateButtons(pTabCtrlBase);
        return;
    }
    CRect rcBand;
    GetTabBandRect(rcBand, pTabCtrlBase);
    DrawPaneFrame(pDC, pTabCtrlBase, rcBand);
    // Later tabs paint over earlier ones, and a selected tab reaches beyond its own rectangle, so
    // its right-hand neighbour would cut into it; that is why it is drawn again after the loop.
    for (int i = 0; i < nCount; ++i)
        DrawItem(pDC, pTabCtrlBase, i);
    // Once more on top of its neighbours.
    const int nSel = pTabCtrlBase->TabCurSel();
    if (nSel >= 0)
        DrawItem(pDC, pTabCtrlBase, nSel);
    UpdateButtons(pTabCtrlBase);
    if (pTabCtrlBase->m_bPageBorder)
    {
        CRect rcPage;
        pTabCtrlBase->GetChildRect(rcPage);
        // The frame belongs just outside the page window: a page at (5, 30)-(200, 150) is framed
        // along (4, 29)-(201, 151).
        rcPage.InflateRect(1, 1);
        DrawPageFrame(pDC, rcPage);
    }
}

// Draws the glyph around the button's centre, moved one pixel right and down while pressed. Any
// kind other than close and left gets the right arrow.
void CXTTabBaseTheme::DrawArrowOrClose(CDC* pDC, CXTTabCtrlButton* pButton, COLORREF clrGlyph)
{
    CRect rc = pButton->m_rc;
    if (pButton->IsPressed())
        rc.OffsetRect(1, 1);
    const CPoint c = rc.CenterPoint();
    if (pButton->IsKind(xtTabButtonClose))
    {
        CXTPPenDC pen(pDC->m_hDC, clrGlyph);
        for (int d = 0; d < 2; ++d)
        { // two pixels thick
            // LineTo leaves out its end point, so the ends are one step further than the last
            // pixel: with the centre at (10, 10) the first stroke covers (7, 7) to (13, 13).
            pDC->MoveTo(c.x - 3 + d, c.y - 3);
            pDC->LineTo(c.x + 4 + d, c.y + 4);
            pDC->MoveTo(c.x + 3 + d, c.y - 3);
            pDC->LineTo(c.x - 4 + d, c.y + 4);
        }
        return;
    }
    CXTPPenDC pen(pDC->m_hDC, clrGlyph);
    CXTPBrushDC brush(pDC->m_hDC, clrGlyph);
    if (pButton->IsKind(xtTabButtonLeft))
        CXTPDrawHelpers::Triangle(pDC, CPoint(c.x - 2, c.y), CPoint(c.x + 2, c.y - 4), CPoint(c.x + 2, c.y + 4));
    else
        CXTPDrawHelpers::Triangle(pDC, CPoint(c.x + 2, c.y), CPoint(c.x - 2, c.y - 4), CPoint(c.x - 2, c.y + 4));
}

// ---- Office XP ----

void CXTTabBaseThemeOfficeXP::RefreshMetrics()
{
    CXTTabBaseTheme::RefreshMetrics();
    m_clrNormalText.SetStandardValue(Clr(49));
    m_clrSelectedText.SetStandardValue(Clr(COLOR_BTNTEXT));
    // Doubles the value just fetched by the base, 2 becoming 4 on each refresh. The top band and
    // the selected tab both use m_iEdge, so they grow together and the tab still reaches the
    // band's end.
    m_iEdge *= 2;
}

// A disabled button gets a grey glyph and no border. A pressed one looks sunken, dark at the top
// left, and a hot one raised with the same two colours exchanged; pressed wins when both apply.
void CXTTabBaseThemeOfficeXP::DrawButton(CDC* pDC, CXTTabCtrlButton* pButton, COLORREF clrButton)
{
    const COLORREF clrBlack = RGB(0, 0, 0), clrLight = Clr(COLOR_3DLIGHT);
    if (!pButton->IsEnabled())
    {
        DrawArrowOrClose(pDC, pButton, Clr(COLOR_GRAYTEXT));
        return;
    }
    if (pButton->IsPressed())
        pDC->Draw3dRect(pButton->m_rc, clrBlack, clrLight);
    else if (pButton->IsHot())
        pDC->Draw3dRect(pButton->m_rc, clrLight, clrBlack);
    DrawArrowOrClose(pDC, pButton, clrButton);
}

COLORREF CXTTabBaseThemeOfficeXP::FillButtonsBack(CDC* pDC, CXTTabCtrlButtons* pButtons)
{
    CRect rc;
    pButtons->GetClientRect(&rc);
    // DrawPaneFrame uses the same index; change both together or the buttons will stand out from
    // the band.
    pDC->FillSolidRect(rc, Clr(48)); // the band's colour: the buttons sit in it
    return m_clrNormalText;
}

// Left empty on purpose of the flat look: the back colour filled in by DrawTabControl stays
// visible around the band.
void CXTTabBaseThemeOfficeXP::DrawControlFrame(CDC* /*pDC*/, CRect /*rcClient*/) {}

void CXTTabBaseThemeOfficeXP::DrawPaneFrame(CDC* pDC, CXTTabBase* pTabCtrlBase, CRect rcBand)
{
    pDC->FillSolidRect(rcBand, Clr(48));
    switch (SideOf(pTabCtrlBase->GetTabCtrlWnd()))
    {
    case sideLeft:
        VLine(pDC, rcBand.right - 1, rcBand.top, rcBand.bottom, Clr(COLOR_3DHILIGHT));
        break;
    case sideRight:
        VLine(pDC, rcBand.left, rcBand.top, rcBand.bottom, Clr(COLOR_3DHILIGHT));
        break;
    case sideBottom:
        HLine(pDC, rcBand.left, rcBand.right, rcBand.top, Clr(COLOR_WINDOWFRAME));
        break;
    // The top band ends in two lines. With rcBand.bottom = 30 and m_iEdge = 4 they lie on rows 28
    // and 29, below the tabs, which end at 26; the selected tab grows down to 30 and interrupts
    // both.
    case sideTop:
        HLine(pDC, rcBand.left, rcBand.right, rcBand.bottom - 2, Clr(COLOR_3DFACE));
        HLine(pDC, rcBand.left, rcBand.right, rcBand.bottom - 1, Clr(COLOR_3DHILIGHT));
        break;
    }
}

void CXTTabBaseThemeOfficeXP::DrawItemShape(CDC* pDC, CWnd* pWnd, CRect rc, BOOL bSelected)
{
    const Side side = SideOf(pWnd);
    if (!bSelected)
    {
        // Flat tabs: only a separator after each one.
        const COLORREF clrSep = Clr(COLOR_3DSHADOW);
        if (side == sideTop || side == sideBottom)
            VLine(pDC, rc.right - 1, rc.top + 3, rc.bottom - 3, clrSep);
        else
            HLine(pDC, rc.left + 3, rc.right - 3, rc.bottom - 1, clrSep);
        return;
    }
    // The selected tab is filled with the back colour and gets lines on three sides only, leaving
    // the page side open. The dark lines come last and so own the corners they share with light
    // ones.
    rc = Enlarge(side, rc, 2, m_iEdge, 1);
    pDC->FillSolidRect(rc, GetBackColor());
    const COLORREF clrLight = Clr(COLOR_3DHILIGHT), clrDark = Clr(COLOR_WINDOWFRAME);
    switch (side)
    {
    case sideTop:
        HLine(pDC, rc.left, rc.right, rc.top, clrLight);
        VLine(pDC, rc.left, rc.top, rc.bottom, clrLight);
        VLine(pDC, rc.right - 1, rc.top, rc.bottom, clrDark);
        break;
    case sideBottom:
        VLine(pDC, rc.left, rc.top, rc.bottom, clrLight);
        HLine(pDC, rc.left, rc.right, rc.bottom - 1, clrDark);
        VLine(pDC, rc.right - 1, rc.top, rc.bottom, clrDark);
        break;
    case sideLeft:
        HLine(pDC, rc.left, rc.right, rc.top, clrLight);
        VLine(pDC, rc.left, rc.top, rc.bottom, clrLight);
        HLine(pDC, rc.left, rc.right, rc.bottom - 1, clrDark);
        break;
    case sideRight:
        HLine(pDC, rc.left, rc.right, rc.top, clrLight);
        VLine(pDC, rc.right - 1, rc.top, rc.bottom, clrDark);
        HLine(pDC, rc.left, rc.right, rc.bottom - 1, clrDark);
        break;
    }
}

void CXTTabBaseThemeOfficeXP::DrawPageFrame(CDC* pDC, CRect rcPage)
{
    // The same colour for both pairs of edges turns the 3-D rectangle into a plain one-pixel
    // frame.
    pDC->Draw3dRect(rcPage, Clr(52), Clr(52));
}

// ---- Office 2003 ----

void CXTTabBaseThemeOffice2003::RefreshMetrics()
{
    // Runs the inherited refresh first, then sets values from system colours that hold for any
    // desktop, and last replaces five of them where the system theme has a scheme below. The text
    // colours and m_clrLightBorder are not part of a scheme and keep the system values.
    CXTTabBaseThemeOfficeXP::RefreshMetrics();
    const COLORREF clrBack = GetBackColor();
    m_grcBand.SetStandardValue(clrBack, CXTPColorManager::BlendColors(clrBack, Clr(COLOR_WINDOW), 205), 0.5f);
    m_clrBorder.SetStandardValue(Clr(COLOR_3DSHADOW));
    m_clrLightBorder.SetStandardValue(Clr(COLOR_3DHILIGHT));
    m_clrOutline.SetStandardValue(Clr(COLOR_3DDKSHADOW));
    m_clrSelectedTab.SetStandardValue(Clr(36));
    m_clrNormalTab.SetStandardValue(clrBack);
    m_clrNormalText.SetStandardValue(Clr(COLOR_BTNTEXT));
    m_clrSelectedText.SetStandardValue(Clr(COLOR_BTNTEXT));

    struct Scheme
    {
        COLORREF band1, band2, border, outline, selected, normal;
    };
    static const Scheme kBlue = {RGB(196, 218, 250), RGB(252, 253, 254), RGB(117, 166, 241),
                                 RGB(0, 53, 154),    RGB(255, 194, 115), RGB(162, 192, 246)};
    static const Scheme kOlive = {RGB(242, 241, 228), RGB(252, 254, 254), RGB(176, 194, 140),
                                  RGB(96, 119, 107),  RGB(255, 194, 115), RGB(208, 222, 170)};
    static const Scheme kSilver = {RGB(243, 243, 247), RGB(252, 254, 254), RGB(186, 185, 206),
                                   RGB(118, 116, 146), RGB(255, 194, 115), RGB(217, 217, 230)};
    // Stays null for a system theme not listed, which leaves the values set above in force.
    const Scheme* pScheme = nullptr;
    switch (XTPColorManager()->GetCurrentSystemTheme())
    {
    case xtpSystemThemeBlue:
    case xtpSystemThemeRoyale:
    case xtpSystemThemeAero:
        pScheme = &kBlue;
        break;
    case xtpSystemThemeOlive:
        pScheme = &kOlive;
        break;
    case xtpSystemThemeSilver:
        pScheme = &kSilver;
        break;
    default:
        break;
    }
    if (pScheme)
    {
        m_grcBand.SetStandardValue(pScheme->band1, pScheme->band2, 0.5f);
        m_clrBorder.SetStandardValue(pScheme->border);
        m_clrOutline.SetStandardValue(pScheme->outline);
        m_clrSelectedTab.SetStandardValue(pScheme->selected);
        m_clrNormalTab.SetStandardValue(pScheme->normal);
    }
}

// Read from the colour manager on each call, and through the virtual call it also serves the
// base's painting. m_clrNormalTab and the fallback band copy it only in RefreshMetrics.
CXTPPaintManagerColor CXTTabBaseThemeOffice2003::GetBackColor()
{
    return XTPColorManager()->grcGradient[1].clrDark;
}

// Bottom bands swap the two colours so that the gradient is the mirror image of a top band's; side
// bands change the direction instead. The swap is made in a local copy and m_grcBand stays as it
// is.
void CXTTabBaseThemeOffice2003::FillBand(CDC* pDC, Side side, CRect rc)
{
    CXTPPaintManagerColorGradient grc;
    if (side == sideBottom)
        grc.SetStandardValue(m_grcBand.clrDark, m_grcBand.clrLight, m_grcBand.fGradientFactor);
    else
        grc.SetStandardValue(m_grcBand.clrLight, m_grcBand.clrDark, m_grcBand.fGradientFactor);
    XTPDrawHelpers()->GradientFillColorGradient(pDC, rc, grc, side == sideLeft || side == sideRight);
}

COLORREF CXTTabBaseThemeOffice2003::FillButtonsBack(CDC* pDC, CXTTabCtrlButtons* pButtons)
{
    CRect rc;
    pButtons->GetClientRect(&rc);
    // The side comes from the buttons' parent window, not from the buttons, whose own styles say
    // nothing about the band.
    FillBand(pDC, SideOf(pButtons->GetParent()), rc);
    return m_clrNormalText;
}

void CXTTabBaseThemeOffice2003::DrawPaneFrame(CDC* pDC, CXTTabBase* pTabCtrlBase, CRect rcBand)
{
    const Side side = SideOf(pTabCtrlBase->GetTabCtrlWnd());
    FillBand(pDC, side, rcBand);
    const COLORREF clrLine = m_clrOutline;
    switch (side)
    {
    case sideTop:
        HLine(pDC, rcBand.left, rcBand.right, rcBand.bottom - 1, clrLine);
        break;
    case sideBottom:
        HLine(pDC, rcBand.left, rcBand.right, rcBand.top, clrLine);
        break;
    case sideLeft:
        VLine(pDC, rcBand.right - 1, rcBand.top, rcBand.bottom, clrLine);
        break;
    case sideRight:
        VLine(pDC, rcBand.left, rcBand.top, rcBand.bottom, clrLine);
        break;
    }
}

// Needs one colour per state: the lighter end is blended from it with white. As in FillBand, a
// bottom tab reverses the order of the colours.
void CXTTabBaseThemeOffice2003::FillGradientItem(CDC* pDC, CWnd* pWnd, CRect rcItem, BOOL bSelected)
{
    const COLORREF clr = bSelected ? m_clrSelectedTab : m_clrNormalTab;
    const COLORREF clrLight = CXTPColorManager::BlendColors(clr, RGB(255, 255, 255), 300);
    const Side side = SideOf(pWnd);
    if (side == sideBottom)
        XTPDrawHelpers()->GradientFill(pDC, rcItem, clr, clrLight, FALSE);
    else
        XTPDrawHelpers()->GradientFill(pDC, rcItem, clrLight, clr, side == sideLeft || side == sideRight);
}

void CXTTabBaseThemeOffice2003::DrawItemShape(CDC* pDC, CWnd* pWnd, CRect rc, BOOL bSelected)
{
    const Side side = SideOf(pWnd);
    CRect rcFill = rc;
    rcFill.DeflateRect(1, 1);
    if (bSelected)
    {
        // Raised and joined to its page: the face runs over the band's line on the page side.
        rc = Enlarge(side, rc, 2, m_iEdge, 1);
        // Negative amounts take one pixel off the three outlined sides and none off the page side.
        // A top item (10, 5)-(60, 25) with m_iEdge = 4 grows to (9, 3)-(61, 29) and its face is
        // (10, 4)-(60, 29), so the face covers the band's line.
        rcFill = Enlarge(side, rc, -1, 0, -1);
    }
    FillGradientItem(pDC, pWnd, rcFill, bSelected);
    // The outline on the three sides away from the page.
    const COLORREF clrLine = m_clrOutline;
    // Each test leaves out the line of one side, the one facing the page: a bottom tab has no top
    // line, a left tab no right line.
    if (side != sideBottom)
        HLine(pDC, rc.left, rc.right, rc.top, clrLine);
    if (side != sideTop)
        HLine(pDC, rc.left, rc.right, rc.bottom - 1, clrLine);
    if (side != sideRight)
        VLine(pDC, rc.left, rc.top, rc.bottom, clrLine);
    if (side != sideLeft)
        VLine(pDC, rc.right - 1, rc.top, rc.bottom, clrLine);
}

void CXTTabBaseThemeOffice2003::DrawPageFrame(CDC* pDC, CRect rcPage)
{
    const COLORREF clr = XTPColorManager()->GetLunaColor(39);
    pDC->Draw3dRect(rcPage, clr, clr);
}
