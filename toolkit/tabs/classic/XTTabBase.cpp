/*
 * Answers questions about a tab control by sending it messages, and derives from the answers where
 * the selected page goes. The queries first check that the window is live and otherwise give 0, -1
 * or an empty rectangle. Set-up takes one of two routes: OnPreSubclass runs InitTabControl unless
 * OnPreCreate has cleared the flag first.
 */
#include "toolkit/tabs/classic/XTTabBase.h"

#include "toolkit/common/system/XTAuxData.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/tabs/classic/XTTabBaseTheme.h"
#include "toolkit/tabs/classic/XTTabCtrlButtons.h"

CXTTabBase::CXTTabBase() : CXTThemeManagerStyleHost(RUNTIME_CLASS(CXTTabBaseThemeFactory)) {}

CXTTabBase::~CXTTabBase()
{
    delete m_pNavBtns;
}

CXTTabBaseTheme* CXTTabBase::GetTabTheme()
{
    return static_cast<CXTTabBaseTheme*>(GetSafeTheme());
}

void CXTTabBase::DrawNativeTabs(CDC* pDC)
{
    // The common control paints into a DC passed in wParam. DefWindowProc bypasses the message
    // map, so a paint handler can call this without re-entering itself.
    if (IsTabLive() && pDC)
        m_pTabCtrl->DefWindowProc(WM_PAINT, (WPARAM)pDC->m_hDC, 0);
}

int CXTTabBase::TabItemCount() const
{
    return IsTabLive() ? (int)::SendMessage(GetTabHwnd(), TCM_GETITEMCOUNT, 0, 0) : 0;
}

int CXTTabBase::TabCurSel() const
{
    return IsTabLive() ? (int)::SendMessage(GetTabHwnd(), TCM_GETCURSEL, 0, 0) : -1;
}

int CXTTabBase::TabRowCount() const
{
    return IsTabLive() ? (int)::SendMessage(GetTabHwnd(), TCM_GETROWCOUNT, 0, 0) : 0;
}

BOOL CXTTabBase::TabItemRect(int nItem, CRect& rcItem) const
{
    rcItem.SetRectEmpty();
    return IsTabLive() && ::SendMessage(GetTabHwnd(), TCM_GETITEMRECT, nItem, (LPARAM)(LPRECT)&rcItem);
}

BOOL CXTTabBase::InitTabControl()
{
    if (!IsTabLive())
        return FALSE;
    m_pTabCtrl->ModifyStyle(0, WS_CLIPCHILDREN | WS_CLIPSIBLINGS);
    return TRUE;
}

void CXTTabBase::GetChildRect(CRect& rcChild) const
{
    rcChild.SetRectEmpty();
    const int nSel = TabCurSel();
    // Covers a dead window too, since TabCurSel then answers -1.
    if (nSel < 0)
        return;
    ::GetClientRect(GetTabHwnd(), &rcChild);
    rcChild.DeflateRect(4, 4);
    CRect rcItem;
    TabItemRect(nSel, rcItem);
    // For one row of tabs 20 high along the top, the display area starts at 4 + 22 = 26.
    rcItem.InflateRect(1, 1);
    const int nRows = TabRowCount();
    const DWORD dwStyle = TabStyle();
    // Tested before TCS_BOTTOM because TCS_RIGHT is the same bit; only the vertical style tells
    // them apart.
    if (dwStyle & TCS_VERTICAL)
    {
        if (dwStyle & TCS_RIGHT)
            rcChild.right -= rcItem.Width() * nRows;
        else
            rcChild.left += rcItem.Width() * nRows;
    }
    else if (dwStyle & TCS_BOTTOM)
    {
        rcChild.bottom -= rcItem.Height() * nRows;
    }
    else
    {
        rcChild.top += rcItem.Height() * nRows;
    }
}

void CXTTabBase::PadLabelForBold(CString& strLabel)
{
    if (strLabel.IsEmpty())
        return;
    const BOOL bVert = (TabStyle() & TCS_VERTICAL) != 0;
    CXTAuxData& aux = XTAuxData();
    HDC hDC = ::GetDC(NULL);
    auto width = [&](CFont& font, const CString& text)
    {
        HGDIOBJ hOld = ::SelectObject(hDC, font.GetSafeHandle());
        SIZE size = {};
        ::GetTextExtentPoint32(hDC, text, text.GetLength(), &size);
        ::SelectObject(hDC, hOld);
        return (int)size.cx;
    };
    const int nBold = width(bVert ? aux.fontVertBold : aux.fontBold, strLabel);
    CFont& fontNormal = bVert ? aux.fontVert : aux.font;
    int nNormal = width(fontNormal, strLabel);
    // Spaces go alternately to the front and the back to keep the text centred. With a normal
    // width of 40, a bold width of 46 and a space of 3, one is added on each side: 43, then 46,
    // which ends the loop.
    for (BOOL bFront = TRUE; nNormal < nBold; bFront = !bFront)
    {
        strLabel = bFront ? CString(" ") + strLabel : strLabel + " ";
        const int nWider = width(fontNormal, strLabel);
        if (nWider <= nNormal)
            break; // a font whose space takes no room would never catch up
        nNormal = nWider;
    }
    ::ReleaseDC(NULL, hDC);
}

void CXTTabBase::OnPreSubclass()
{
    if (m_bPreSubclassInit)
        InitTabControl();
}

void CXTTabBase::OnPreCreate()
{
    // Set-up runs from WM_CREATE instead.
    m_bPreSubclassInit = FALSE;
}
