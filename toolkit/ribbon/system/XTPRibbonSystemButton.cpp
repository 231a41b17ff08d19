/*
 * Implements the ribbon's system button, the application menu it opens and the pages that open
 * from that menu. When the button lies in a visible ribbon caption, the menu is placed partly over
 * it. The menu then paints the button again on its own surface and lets mouse hits there fall
 * through to the real one. The menu lays its bottom buttons out apart from its columns, and a page
 * lines itself up with the menu that opened it. Painting falls back to the base classes without a
 * ribbon theme.
 */
#include "toolkit/ribbon/system/XTPRibbonSystemButton.h"

#include "toolkit/commandbars/bars/XTPCommandBars.h"
#include "toolkit/commandbars/controls/XTPControls.h"
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/persistence/XTPPropExchange.h"
#include "toolkit/ribbon/XTPRibbonMetrics.h"
#include "toolkit/ribbon/system/XTPRibbonSystemPopupBarControls.h"
#include "toolkit/themes/XTPRibbonPaintTargets.h"
#include "toolkit/themes/XTPRibbonTheme.h"

#include <vector>

IMPLEMENT_SERIAL(CXTPRibbonControlSystemButton, CXTPControlPopup, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPRibbonSystemPopupBar, CXTPPopupBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)
IMPLEMENT_SERIAL(CXTPRibbonSystemPopupBarPage, CXTPPopupBar, VERSIONABLE_SCHEMA | XTP_SCHEMA_CURRENT)

namespace
{

// SC_CLOSE with the double-click code: the frame closes as from its system menu's icon.
constexpr WPARAM kCloseByDoubleClick = 0xF063;
// How far the application menu reaches up over a system button in the ribbon's caption.
constexpr int kMenuOverlap = 18;

// The ribbon a control lies on, when that ribbon shows its caption (where it draws the system
// button); else null.
IXTPRibbonBarPaint* CaptionRibbonOf(const CXTPControl* pControl)
{
    auto* pRibbon = dynamic_cast<IXTPRibbonBarPaint*>(pControl ? pControl->GetParent() : nullptr);
    return pRibbon && pRibbon->IsCaptionVisible() ? pRibbon : nullptr;
}

} // namespace

// ---- the system button ----

CXTPRibbonControlSystemButton::CXTPRibbonControlSystemButton()
{
    m_dwFlags = xtpFlagManualUpdate | xtpFlagNoMovable;
}

void CXTPRibbonControlSystemButton::Draw(CDC* pDC)
{
    if (CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager()))
        pTheme->DrawRibbonSystemButton(pDC, this);
    else
        CXTPControlPopup::Draw(pDC);
}

void CXTPRibbonControlSystemButton::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    if (CaptionRibbonOf(this) && DYNAMIC_DOWNCAST(CXTPRibbonSystemPopupBar, m_pCommandBar))
    {
        // A shorter excluded rectangle lets the menu open higher: a button bottom at 38 becomes
        // 20, so the menu covers the button's last 18 pixels. FillCommandBar draws that part
        // again.
        rc.bottom -= kMenuOverlap;
        return;
    }
    CXTPControlPopup::AdjustExcludeRect(rc, bVertical);
}

// Open popups are closed first, since the first click may have opened the menu. A child site has
// no frame to close, so the button runs its command there.
BOOL CXTPRibbonControlSystemButton::OnLButtonDblClk(CPoint /*point*/)
{
    if (CXTPCommandBars* pCommandBars = GetCommandBars())
        pCommandBars->ClosePopups();
    else if (m_pParent)
        m_pParent->SetTrackingMode(FALSE);
    CWnd* pSite = m_pParent ? m_pParent->GetSite() : nullptr;
    if (!pSite || !pSite->GetSafeHwnd())
        return TRUE;
    if (pSite->GetStyle() & WS_CHILD)
        OnExecute();
    else
        pSite->PostMessage(WM_SYSCOMMAND, kCloseByDoubleClick, 0);
    return TRUE;
}

// ---- the application menu ----

CXTPRibbonSystemPopupBar::CXTPRibbonSystemPopupBar()
{
    m_rcBorders = CXTPRibbonSystemPopupBar::GetBorders(); // also what a copy or a stored layout takes
    SetShowGripper(FALSE);
}

// Works in two passes: the bottom buttons are hidden while the base class arranges the rest, then
// shown and placed by hand in the border below. The base class's size is returned unchanged, so
// the bottom border has to be deep enough for them.
CSize CXTPRibbonSystemPopupBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    // The bottom buttons stay out of the columns.
    std::vector<CXTPControl*> buttons;
    for (int i = 0; i < GetControlCount(); ++i)
    {
        CXTPControl* pControl = GetControl(i);
        if (DYNAMIC_DOWNCAST(CXTPRibbonControlSystemPopupBarButton, pControl))
        {
            pControl->SetHideFlag(xtpHideRibbon, TRUE);
            buttons.push_back(pControl);
        }
    }
    const CSize sz = CXTPPopupBar::CalcDynamicLayout(nLength, dwMode);
    if (buttons.empty())
        return sz;

    // The layout may be asked for before the menu has a window; the desktop's device context then
    // serves for measuring.
    CClientDC dc(m_hWnd ? this : CWnd::GetDesktopWindow());
    CXTPFontDC font(&dc, GetPaintManager()->GetCommandBarFont(this));
    const CRect rcBorders = GetBorders();
    int x = sz.cx - rcBorders.right + 1;
    // Buttons are placed from the right edge leftwards, so the last one ends up rightmost. With a
    // width of 300 and a right border of 6, x starts at 295; a button 80 wide spans 215 to 295,
    // and the next ends a gap further left.
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it)
    {
        CXTPControl* pButton = *it;
        pButton->SetHideFlag(xtpHideRibbon, FALSE);
        const int cx = pButton->GetSize(&dc).cx;
        pButton->SetRect(CRect(x - cx, sz.cy - rcBorders.bottom + 4, x, sz.cy - 3));
        x -= cx + kBottomButtonGap;
    }
    return sz;
}

CXTPControl* CXTPRibbonSystemPopupBar::GetCaptionSystemButton() const
{
    auto* pButton = DYNAMIC_DOWNCAST(CXTPRibbonControlSystemButton, m_pControlPopup);
    return pButton && CaptionRibbonOf(pButton) ? pButton : nullptr;
}

void CXTPRibbonSystemPopupBar::FillCommandBar(CDC* pDC)
{
    CXTPRibbonTheme* pTheme = CXTPRibbonMetrics::GetRibbonTheme(GetPaintManager());
    if (!pTheme)
    {
        CXTPPopupBar::FillCommandBar(pDC);
        return;
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    if (CXTPOffice2007Image* pImage = pTheme->LoadImage(_T("RIBBONSYSTEMMENU")))
        pImage->DrawImage(pDC, rcClient, pImage->GetSource(0, 1), GetBorders(), (COLORREF)-1);

    // The system button reaches over the menu's top edge: it is drawn again here, where it shows.
    CXTPControl* pButton = GetCaptionSystemButton();
    CXTPCommandBar* pRibbon = pButton ? pButton->GetParent() : nullptr;
    if (pRibbon && pRibbon->GetSafeHwnd() && m_hWnd)
    {
        CRect rcButton = pButton->GetRect();
        pRibbon->ClientToScreen(&rcButton);
        ScreenToClient(&rcButton);
        CRect rcMeet;
        if (rcMeet.IntersectRect(rcButton, rcClient))
        {
            // The theme draws the button at its rectangle in ribbon coordinates, so the origin is
            // moved instead. If the button's top is 0 on the ribbon and -20 on the menu, the shift
            // is -20 and only its lower part shows. The old origin must come back for the painting
            // that follows.
            const CPoint ptShift = rcButton.TopLeft() - pButton->GetRect().TopLeft();
            const CPoint ptOld = pDC->OffsetViewportOrg(ptShift.x, ptShift.y);
            pTheme->DrawRibbonSystemButton(pDC, pButton);
            pDC->SetViewportOrg(ptOld);
        }
    }

    // The second column (the list beside the commands) has a background of its own.
    for (int i = 0; i < GetControlCount(); ++i)
    {
        // The first visible control that starts a new column marks the list. Its row rectangle is
        // filled once, if the theme has a colour for it, and the search ends.
        CXTPControl* pControl = GetControl(i);
        if (!pControl->IsVisible() || !pControl->GetWrap())
            continue;
        const COLORREF clrList = pTheme->GetImageColor(_T("Ribbon"), _T("RecentFileListBackground"));
        if (clrList != (COLORREF)-1)
            pDC->FillSolidRect(pControl->GetRowRect(), clrList);
        break;
    }
}

LRESULT CXTPRibbonSystemPopupBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCHITTEST)
    {
        // Over the opener drawn on the menu the point belongs to the window below: the button.
        auto* pButton = DYNAMIC_DOWNCAST(CXTPRibbonControlSystemButton, m_pControlPopup);
        CXTPCommandBar* pRibbon = pButton ? pButton->GetParent() : nullptr;
        if (pRibbon && pRibbon->GetSafeHwnd())
        {
            CRect rcButton = pButton->GetRect();
            pRibbon->ClientToScreen(&rcButton);
            // The message carries screen coordinates, hence the conversion of the rectangle. The
            // macros keep the sign, which matters on monitors left of or above the primary one.
            if (rcButton.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
                return HTTRANSPARENT;
        }
    }
    return CXTPPopupBar::WindowProc(message, wParam, lParam);
}

// ---- a page of the application menu ----

CXTPRibbonSystemPopupBar* CXTPRibbonSystemPopupBarPage::GetSystemPopupBar() const
{
    return m_pControlPopup ? DYNAMIC_DOWNCAST(CXTPRibbonSystemPopupBar, m_pControlPopup->GetParent()) : nullptr;
}

void CXTPRibbonSystemPopupBarPage::AdjustExcludeRect(CRect& rc, BOOL bVertical)
{
    CXTPRibbonSystemPopupBar* pMenu = GetSystemPopupBar();
    if (!pMenu)
    {
        CXTPPopupBar::AdjustExcludeRect(rc, bVertical);
        return;
    }
    // rc is in the menu's client coordinates.
    rc.top = pMenu->GetBorders().top + 1;
    rc.right += 1;
}

CSize CXTPRibbonSystemPopupBarPage::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    CSize sz = CXTPPopupBar::CalcDynamicLayout(nLength, dwMode);
    CXTPRibbonSystemPopupBar* pMenu = GetSystemPopupBar();
    if (pMenu && pMenu->GetSafeHwnd())
    {
        CRect rcMenu;
        pMenu->GetWindowRect(&rcMenu);
        const CRect rcBorders = pMenu->GetBorders();
        // A short page is stretched to the menu's inner height, and a taller one keeps its own. A
        // menu 400 high with borders of 8 and 29 gives at least 400 - 29 - 8 - 2 = 361.
        sz.cy = std::max(sz.cy, rcMenu.Height() - rcBorders.bottom - rcBorders.top - 2);
    }
    return sz;
}
