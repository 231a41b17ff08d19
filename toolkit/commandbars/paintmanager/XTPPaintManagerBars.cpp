// The paint manager's drawing of what every theme shares: the floating bar's caption band, the
// status bar and its panes, the dock bar, the message bar, the workspace and keyboard tips.
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPMessageBar.h"
#include "toolkit/commandbars/bars/XTPStatusBar.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"

#include <algorithm>

namespace
{

// Parts of the "STATUS" visual style.
constexpr int SP_PANE = 1;
constexpr int SP_GRIPPERPANE = 2;
constexpr int SP_GRIPPER = 3;

// Pane text takes an ampersand literally because of DT_NOPREFIX. DT_VCENTER has an effect only
// together with DT_SINGLELINE, so the two have to stay paired.
constexpr UINT kPaneTextFormat = DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE | DT_VCENTER;

} // namespace

// Measures and draws in one method: the band's size comes back either way, and bDraw adds the
// painting. Any bar that isn't floating has no band and gets a zero size. With a text height of 13
// and a client width of 200, the band is max(13, 15) + 3 = 18 high and 194 wide.
CSize CXTPPaintManager::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (pBar->GetPosition() != xtpBarFloating)
        return CSize(0, 0);

    // The caption font has to be in the DC before the extent is taken, since the band's height
    // depends on it; the title is then drawn in the same font.
    CXTPFontDC font(pDC->GetSafeHdc(), m_fontSmCaption);
    const int nHeight = std::max((int)pDC->GetTextExtent(" ", 1).cy, 15) + 3;
    CRect rcClient = CXTPClientRect(pBar);
    CRect rcBand(3, 3, rcClient.right - 3, 3 + nHeight);
    if (bDraw)
    {
        pDC->FillSolidRect(rcBand, m_clrFloatingCaption);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_clrFloatingCaptionText);
        CRect rcTitle(rcBand.left + 5, rcBand.top, rcBand.right, rcBand.bottom);
        pDC->DrawText(pBar->GetTitle(), rcTitle, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    }
    return rcBand.Size();
}

// ---- status bar ----

void CXTPPaintManager::DrawStatusBarIcon(CDC* pDC, CXTPStatusBar* pStatusBar, UINT nIconId, CRect rc, int nState,
                                         BOOL bCenter)
{
    // Without a status bar the icon comes from the global image manager, so a null pStatusBar is
    // allowed here.
    CXTPImageManager* pImageManager = pStatusBar ? pStatusBar->GetImageManager() : XTPImageManager();
    CXTPImageManagerIcon* pIcon = nIconId ? pImageManager->GetImage(nIconId, 16) : nullptr;
    // An icon taller than the rectangle is left out rather than drawn over the edge. An id of 0
    // ends here too, as it gives a null icon.
    if (!pIcon || pIcon->GetHeight() > rc.Height())
        return;
    // bCenter affects the horizontal position alone; vertically the icon is centred in both cases.
    // A 16-pixel icon centred in an 18-pixel button starts one pixel in.
    const int x = bCenter ? rc.left + (rc.Width() - pIcon->GetWidth()) / 2 : rc.left;
    const CPoint pt(x, rc.top + (rc.Height() - pIcon->GetHeight()) / 2);
    pIcon->Draw(pDC, pt, pIcon->GetIconForState(nState));
}

// Paints from back to front: own background, button face, icon, then text. The icon and text are
// placed as one block, so their combined width is worked out before either is drawn.
void CXTPPaintManager::DrawStatusBarPane(CDC* pDC, CXTPStatusBarPane* pPane)
{
    CXTPStatusBar* pStatusBar = pPane->GetStatusBar();
    CRect rcItem = pPane->GetRect();
    const BOOL bEnabled = pPane->IsEnabled();

    // (COLORREF)-1 marks a colour that has not been set; here it leaves the bar's background
    // showing through.
    if (pPane->GetBackgroundColor() != (COLORREF)-1)
    {
        // A pane with borders keeps its outermost pixel free of the fill, so the border there
        // isn't painted over.
        CRect rcFill = rcItem;
        if (pPane->HasBorders())
            rcFill.DeflateRect(1, 1);
        pDC->FillSolidRect(rcFill, pPane->GetBackgroundColor());
    }
    // The face goes on after the background fill, which would otherwise cover it.
    if (pPane->IsButton())
        DrawStatusBarPaneButton(pDC, pPane);

    CFont* pFont = pPane->GetTextFont();
    CXTPFontDC font(pDC->GetSafeHdc(), pFont ? (HFONT)*pFont : (HFONT)m_fontStatus);
    COLORREF clrText = m_clrStatusTextColor;
    // The first match decides: grey for a disabled pane, then the pane's own colour, then the
    // state colour of a hot or pressed button. A pane with its own text colour therefore doesn't
    // change colour under the mouse.
    if (!bEnabled)
        clrText = GetColor(COLOR_GRAYTEXT);
    else if (pPane->GetTextColor() != (COLORREF)-1)
        clrText = pPane->GetTextColor();
    else if (pPane->IsButton() && (pPane->IsHot() || pPane->IsPressed()))
        clrText =
            GetStateTextColor(pPane->IsHot(), pPane->IsPressed(), TRUE, FALSE, FALSE, xtpBarTypeNormal, xtpBarBottom);
    pDC->SetTextColor(clrText);
    pDC->SetBkMode(TRANSPARENT);

    // This CRect holds four separate margins, not a position: each member is the distance taken
    // off that side.
    const CRect rcPadding = pPane->GetPadding();
    CRect rcText = rcItem;
    rcText.DeflateRect(rcPadding.left, rcPadding.top, rcPadding.right, rcPadding.bottom);

    const CString strText = pPane->GetText();
    // A disabled pane loses its text only if it has a status bar that says not to draw disabled
    // text.
    const BOOL bShowText = !strText.IsEmpty() && (bEnabled || !pStatusBar || pStatusBar->IsDrawDisabledText());
    CXTPImageManagerIcon* pIcon = nullptr;
    if (pPane->GetIconId())
    {
        CXTPImageManager* pImageManager = pStatusBar ? pStatusBar->GetImageManager() : XTPImageManager();
        pIcon = pImageManager->GetImage(pPane->GetIconId(), 16);
    }

    // The text counts towards the width even when bShowText is false, so the icon stays in place
    // when the text disappears. The pane's font is already selected, as the extent needs.
    int nContent = strText.IsEmpty() ? 0 : pDC->GetTextExtent(strText).cx;
    if (pIcon)
        nContent += pIcon->GetWidth() + (strText.IsEmpty() ? 0 : 2);
    // Content too wide for the pane stays at the left whatever the alignment, so its beginning
    // remains visible. With a width of 100 and a content of 58, centring moves the left edge by 21
    // and right alignment by 42.
    if (nContent < rcText.Width())
    {
        if (pPane->GetTextAlignment() == CXTPStatusBarPane::alignCenter)
            rcText.left += (rcText.Width() - nContent) / 2;
        else if (pPane->GetTextAlignment() == CXTPStatusBarPane::alignRight)
            rcText.left = rcText.right - nContent;
    }

    if (pIcon)
    {
        if (pIcon->GetHeight() <= rcText.Height())
        {
            const CPoint pt(rcText.left, rcText.top + (rcText.Height() - pIcon->GetHeight()) / 2);
            pIcon->Draw(pDC, pt, pIcon->GetIconForState(bEnabled ? xtpImageNormal : xtpImageDisabled));
        }
        // An icon too tall to be drawn still takes up its width, so the text starts where the
        // alignment above expected it.
        rcText.left += pIcon->GetWidth() + 2;
    }
    if (bShowText)
        pDC->DrawText(strText, rcText, kPaneTextFormat);
}

// An idle button without a popout border has no face at all. A popout border is passed in the
// place where DrawControlEntry passes the checked state, so such a button looks checked while
// idle.
void CXTPPaintManager::DrawStatusBarPaneButton(CDC* pDC, CXTPStatusBarPane* pPane)
{
    const BOOL bHot = pPane->IsHot();
    const BOOL bPressed = pPane->IsPressed();
    if (!bHot && !bPressed && !pPane->HasPopoutBorder())
        return;
    DrawControlFace(pDC, pPane->GetRect(), bHot, bPressed, TRUE, pPane->HasPopoutBorder(), FALSE, xtpBarTypeNormal,
                    xtpBarBottom);
}

// A null pDC asks for measuring: each switch gets a width of 18 and the total comes back, 54 for
// three switches. Drawing reads those widths, so the measuring call has to come first.
int CXTPPaintManager::DrawStatusBarSwitchPane(CDC* pDC, CRect rcItem, CXTPStatusBarSwitchPane* pPane)
{
    const int nCount = pPane->GetSwitchCount();
    if (!pDC)
    {
        for (int i = 0; i < nCount; ++i)
            pPane->GetSwitch(i)->nWidth = 18;
        return nCount * 18;
    }

    const BOOL bEnabled = pPane->IsEnabled();
    int x = rcItem.left;
    for (int i = 0; i < nCount; ++i)
    {
        CXTPStatusBarSwitchPane::SWITCH* pSwitch = pPane->GetSwitch(i);
        // Drawing also stores each button's rectangle in its switch. With rcItem.left at 100 and
        // widths of 18, the first runs from 100 to 118 and the second from 118 to 136.
        pSwitch->rcButton = CRect(x, rcItem.top, x + pSwitch->nWidth, rcItem.bottom);
        DrawControlFace(pDC, pSwitch->rcButton, pSwitch->bHot, pSwitch->bPressed, bEnabled, pSwitch->bChecked, FALSE,
                        xtpBarTypeNormal, xtpBarTop);
        const int nState = !bEnabled ? xtpImageDisabled : pSwitch->bChecked ? xtpImageChecked : xtpImageNormal;
        DrawStatusBarIcon(pDC, pPane->GetStatusBar(), pSwitch->nID, pSwitch->rcButton, nState, TRUE);
        x += pSwitch->nWidth;
    }
    return x - rcItem.left;
}

// A themed border is drawn for button panes too. In the classic look they are skipped, as
// DrawStatusBarPaneButton gives them their face. pPane may be null and then counts as an ordinary
// pane.
void CXTPPaintManager::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane)
{
    if (m_bThemedStatusBar && m_themeStatusBar.GetThemeHandle())
    {
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), bGripperPane ? SP_GRIPPERPANE : SP_PANE, 0, rc,
                                             nullptr);
        return;
    }
    if (pPane && pPane->IsButton())
        return;
    Draw3dRect(pDC, rc, COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
}

// The separator takes the two pixels left of rc, outside the rectangle passed in, so the caller
// needs a gap there.
void CXTPPaintManager::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* /*pPane*/)
{
    Draw3dRect(pDC, CRect(rc.left - 2, rc.top, rc.left, rc.bottom), COLOR_3DSHADOW, COLOR_3DHIGHLIGHT);
}

void CXTPPaintManager::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (m_bThemedStatusBar && m_themeStatusBar.GetThemeHandle())
    {
        CRect rcGripper(rcClient.right - 18, rcClient.top, rcClient.right, rcClient.bottom);
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), SP_GRIPPER, 0, rcGripper, nullptr);
        return;
    }
    // Three hatch pairs across the corner, four pixels apart, each with a light line before it:
    // a line at offset d joins (right - d, bottom) to (right, bottom - d), one pixel inside.
    const COLORREF clrShadow = GetColor(COLOR_3DSHADOW);
    const COLORREF clrLight = GetColor(COLOR_3DHIGHLIGHT);
    // A rectangle's right and bottom lie just outside it, so the corner pixel is one less in each
    // direction.
    const int x1 = rcClient.right - 1, y1 = rcClient.bottom - 1;
    // Sets d + 1 pixels, going up and to the right. For d = 1 these are (x1 - 1, y1) and (x1, y1 -
    // 1).
    auto diagonal = [&](int d, COLORREF clr)
    {
        for (int i = 0; i <= d; ++i)
            pDC->SetPixel(x1 - d + i, y1 - i, clr);
    };
    for (int nPair = 0; nPair < 3; ++nPair)
    {
        // d takes the values 1, 5 and 9. The light lines lie at those offsets and the shadows at 2
        // and 3, 6 and 7, 10 and 11, which leaves 4 and 8 as gaps in the background colour.
        const int d = 4 * nPair + 1;
        diagonal(d, clrLight);
        diagonal(d + 1, clrShadow);
        diagonal(d + 2, clrShadow);
    }
}

void CXTPPaintManager::FillStatusBar(CDC* pDC, CXTPStatusBar* pBar)
{
    const CRect rc = pBar->GetClientRect();
    if (m_bThemedStatusBar && m_themeStatusBar.GetThemeHandle())
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), 0, 0, rc, nullptr);
    else
        pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
}

// ---- dock bar, message bar, workspace ----

void CXTPPaintManager::FillDockBar(CDC* pDC, CXTPDockBar* pDockBar)
{
    pDC->FillSolidRect(CXTPClientRect(pDockBar), GetColor(COLOR_3DFACE));
}

void CXTPPaintManager::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    pDC->FillSolidRect(pBar->GetClientRect(), GetColor(COLOR_3DFACE));
    CRect rcMessage = pBar->GetMessageRect();
    Draw3dRect(pDC, rcMessage, COLOR_3DSHADOW, COLOR_3DSHADOW);
    // Shrinking by one pixel keeps the fill inside the frame just drawn; filling the full
    // rectangle would erase it.
    rcMessage.DeflateRect(1, 1);
    pDC->FillSolidRect(rcMessage, GetColor(COLOR_INFOBK));
}

// The close button is told apart by its id, SC_CLOSE. It gets a cross instead of the idle frame
// that other buttons show.
void CXTPPaintManager::DrawMessageBarButton(CDC* pDC, CXTPMessageBarButton* pButton)
{
    const CRect rc = pButton->GetRect();
    const BOOL bHot = pButton->IsHot();
    const BOOL bPressed = pButton->IsPressed();
    const BOOL bClose = pButton->GetID() == SC_CLOSE;

    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));
    // Pressed is tested before hot, so a button that is both looks pressed.
    if (bPressed)
        DrawControlFace(pDC, rc, bHot, TRUE, TRUE, FALSE, FALSE, xtpBarTypeNormal, xtpBarTop);
    else if (bHot)
        DrawControlFace(pDC, rc, TRUE, FALSE, TRUE, FALSE, FALSE, xtpBarTypeNormal, xtpBarTop);
    else if (!bClose)
        Draw3dRect(pDC, rc, COLOR_3DSHADOW, COLOR_3DSHADOW);

    if (bClose)
    {
        // Each diagonal twice, the second one pixel to the right.
        const CPoint c = rc.CenterPoint();
        // DrawLineCurrentPen takes no colour, so this pen has to stay selected while the cross is
        // drawn.
        CXTPPenDC pen(pDC->GetSafeHdc(), GetColor(COLOR_BTNTEXT));
        for (int dx = 0; dx < 2; ++dx)
        {
            DrawLineCurrentPen(pDC, c.x - 4 + dx, c.y - 3, c.x + 3 + dx, c.y + 4);
            DrawLineCurrentPen(pDC, c.x - 4 + dx, c.y + 3, c.x + 3 + dx, c.y - 4);
        }
    }
}

void CXTPPaintManager::FillWorkspace(CDC* pDC, CRect rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(COLOR_APPWORKSPACE));
}

void CXTPPaintManager::DrawKeyboardTip(CDC* pDC, CXTPCommandBarKeyboardTip* pTip, BOOL bSetRegion)
{
    // The tip sets no window region of its own, so a call for the region has nothing to do.
    if (bSetRegion)
        return;
    CXTPFontDC font(pDC->GetSafeHdc(), m_fontStatus);
    CRect rc = CXTPClientRect(pTip);
    pDC->FillSolidRect(rc, GetColor(COLOR_INFOBK));
    const COLORREF clrFrame = ::GetSysColor(COLOR_BTNSHADOW);
    pDC->Draw3dRect(rc, clrFrame, clrFrame);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetColor(pTip->m_bEnabled ? COLOR_INFOTEXT : COLOR_GRAYTEXT));
    pDC->DrawText(pTip->m_strTip, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
