/*
 * Paints bars, menus and buttons in gradients whose colours RefreshMetrics works out beforehand:
 * first from the system colours, then, for a known desktop scheme, from one of three fixed tables.
 * m_bLunaColors records whether a table applies and decides between shaded and plain faces. Dock
 * bars, message bars, docked tool bars and flat bars share one horizontal shade, and a docked bar
 * repaints its parent's shade in its own coordinates so that no seam shows. The gripper, separator
 * and built-in button methods also serve layout, where they return a size or place the control
 * instead of painting.
 */
#include "toolkit/themes/XTPOffice2003Theme.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPDockBar.h"
#include "toolkit/commandbars/bars/XTPMessageBar.h"
#include "toolkit/commandbars/bars/XTPStatusBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/themes/XTPThemeDrawing.h"

#include <algorithm>
#include <climits>

namespace
{

// Dock-bar styles drawn plain: the right side, and a left border.
constexpr DWORD kPlainDockBarStyles = 0x4100;

// Parts of the "STATUS" visual style.
constexpr int SP_GRIPPER = 3;

// The rarely used items' bubble: 255 is transparent, the rest an intensity from the gradient's
// dark colour (0) towards its light one.
constexpr BYTE kBubbleIntensity[16][16] = {
    {255, 255, 255, 255, 234, 234, 234, 198, 198, 198, 198, 252, 255, 255, 255, 255},
    {255, 255, 255, 234, 252, 252, 234, 234, 198, 180, 144, 144, 198, 255, 255, 255},
    {255, 255, 234, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 180, 255, 255},
    {255, 234, 252, 252, 252, 252, 234, 234, 198, 180, 144, 126, 108, 108, 198, 255},
    {252, 234, 252, 252, 252, 252, 234, 198, 198, 180, 144, 126, 108, 90, 90, 252},
    {234, 234, 234, 234, 234, 234, 234, 198, 180, 180, 144, 126, 108, 90, 72, 180},
    {198, 234, 234, 234, 234, 234, 198, 198, 180, 144, 126, 108, 90, 90, 72, 108},
    {180, 198, 198, 198, 198, 198, 180, 180, 144, 126, 126, 108, 90, 72, 72, 72},
    {180, 180, 180, 180, 180, 180, 144, 144, 126, 126, 108, 90, 90, 72, 54, 54},
    {180, 144, 144, 144, 144, 144, 144, 126, 126, 108, 108, 90, 72, 54, 36, 90},
    {198, 126, 126, 126, 126, 126, 126, 126, 108, 90, 72, 54, 54, 36, 36, 126},
    {252, 126, 108, 108, 108, 108, 108, 72, 72, 54, 54, 36, 36, 18, 18, 234},
    {255, 198, 90, 90, 90, 72, 72, 54, 54, 36, 36, 18, 18, 0, 108, 255},
    {255, 255, 144, 54, 54, 54, 36, 36, 18, 18, 18, 0, 0, 54, 255, 255},
    {255, 255, 255, 126, 36, 36, 18, 18, 18, 0, 0, 0, 72, 255, 255, 255},
    {255, 255, 255, 255, 234, 90, 36, 18, 0, 0, 54, 180, 255, 255, 255, 255},
};
// The image list turns pixels of exactly this colour transparent, so no blend of the bubble's two
// colours may come out as pure green.
constexpr COLORREF kBubbleMask = RGB(0, 255, 0);

// One scheme's table: gradients as light, dark.
struct SchemeTable
{
    // The order in a pair is that of the two gradient ends, not strictly of brightness: in the
    // dockBar pairs the first colour is the darker one in all three tables, for example 158, 190,
    // 245 before 196, 218, 250 in kBlue.
    COLORREF dockBar[2], toolBar[2], toolBarShadow, floatingCaption, popuped[2], expandButton[2], iconColumn[2],
        bubble[2], statusPaneBorder, shadow, tearOff, disabledIcon[2];
    // Shared by the tool-bar and expand-button gradients; the other pairs are set without a
    // factor.
    float fToolBarFactor;
    // Entry i is the colour for kSchemeColorIndexes[i], so both arrays must keep the same order
    // and length: colors[0] belongs to index 53, which is 203, 225, 252 in kBlue. RefreshMetrics
    // passes the count as a literal 18, which has to follow any change.
    COLORREF colors[18];
};

// The colour indexes the tables set, in the order of their values.
constexpr int kSchemeColorIndexes[18] = {53, 51, 52, 12, 56, 38, 39, 40, 41, 43, 31, 32, 37, 50, 33, 36, 30, 47};

constexpr SchemeTable kBlue = {
    {RGB(158, 190, 245), RGB(196, 218, 250)},
    {RGB(221, 236, 254), RGB(129, 169, 226)},
    RGB(59, 97, 156),
    RGB(42, 102, 201),
    {RGB(227, 239, 255), RGB(147, 181, 231)},
    {RGB(117, 166, 241), RGB(0, 53, 145)},
    {RGB(203, 221, 246), RGB(121, 161, 220)},
    {RGB(227, 239, 254), RGB(129, 169, 226)},
    RGB(211, 211, 211),
    RGB(22, 30, 54),
    RGB(169, 199, 240),
    {RGB(233, 236, 242), RGB(97, 122, 172)},
    0.75f,
    {RGB(203, 225, 252), RGB(216, 231, 252), RGB(158, 190, 245), RGB(144, 153, 174), RGB(189, 211, 247),
     RGB(39, 65, 118), RGB(106, 140, 203), RGB(109, 150, 208), RGB(246, 246, 246), RGB(0, 45, 150), RGB(255, 238, 194),
     RGB(0, 0, 128), RGB(0, 0, 128), RGB(0, 0, 128), RGB(254, 128, 62), RGB(255, 192, 111), RGB(196, 219, 249),
     RGB(0, 0, 0)},
};

constexpr SchemeTable kOlive = {
    {RGB(217, 217, 167), RGB(242, 241, 228)},
    {RGB(244, 247, 222), RGB(183, 198, 145)},
    RGB(96, 128, 88),
    RGB(116, 134, 94),
    {RGB(236, 240, 213), RGB(194, 206, 159)},
    {RGB(176, 194, 140), RGB(96, 119, 107)},
    {RGB(230, 230, 209), RGB(164, 180, 120)},
    {RGB(236, 240, 213), RGB(184, 198, 147)},
    RGB(211, 211, 211),
    RGB(31, 34, 25),
    RGB(197, 212, 159),
    {RGB(243, 244, 240), RGB(131, 144, 113)},
    0.3f,
    {RGB(216, 227, 182), RGB(226, 231, 191), RGB(171, 192, 138), RGB(151, 160, 123), RGB(222, 227, 189),
     RGB(81, 94, 51), RGB(96, 128, 88), RGB(159, 174, 122), RGB(244, 244, 238), RGB(117, 141, 94), RGB(255, 238, 194),
     RGB(63, 93, 56), RGB(63, 93, 56), RGB(63, 93, 56), RGB(254, 128, 62), RGB(255, 192, 111), RGB(209, 222, 173),
     RGB(0, 0, 0)},
};

constexpr SchemeTable kSilver = {
    {RGB(215, 215, 229), RGB(243, 243, 247)},
    {RGB(249, 249, 255), RGB(156, 155, 183)},
    RGB(124, 124, 148),
    RGB(122, 121, 153),
    {RGB(233, 231, 241), RGB(186, 185, 205)},
    {RGB(179, 178, 200), RGB(118, 116, 146)},
    {RGB(215, 215, 226), RGB(133, 131, 162)},
    {RGB(232, 232, 241), RGB(176, 174, 197)},
    RGB(236, 234, 218),
    RGB(36, 32, 41),
    RGB(192, 192, 211),
    {RGB(247, 245, 249), RGB(122, 121, 153)},
    0.75f,
    {RGB(214, 211, 231), RGB(223, 223, 234), RGB(177, 176, 195), RGB(155, 154, 179), RGB(214, 215, 231),
     RGB(84, 84, 117), RGB(110, 109, 143), RGB(168, 167, 190), RGB(253, 250, 255), RGB(124, 124, 148),
     RGB(255, 238, 194), RGB(75, 75, 111), RGB(75, 75, 111), RGB(75, 75, 111), RGB(254, 128, 62), RGB(255, 192, 111),
     RGB(219, 218, 228), RGB(0, 0, 0)},
};

const SchemeTable* SchemeTableOf(XTPSystemTheme scheme)
{
    // Royale and Aero borrow the blue table. A null result means that no table fits, and
    // RefreshMetrics then keeps the colours it derived from the system's.
    switch (scheme)
    {
    case xtpSystemThemeBlue:
    case xtpSystemThemeRoyale:
    case xtpSystemThemeAero:
        return &kBlue;
    case xtpSystemThemeOlive:
        return &kOlive;
    case xtpSystemThemeSilver:
        return &kSilver;
    default:
        return nullptr;
    }
}

CXTPControl* FirstVisibleControl(CXTPCommandBar* pBar)
{
    // Empty slots are skipped. The result is null when nothing on the bar is visible, a case
    // FillDockedToolBar handles.
    for (int i = 0; i < pBar->GetControlCount(); ++i)
    {
        CXTPControl* pControl = pBar->GetControl(i);
        if (pControl && pControl->IsVisible())
            return pControl;
    }
    return nullptr;
}

// The client area of the bar's parent window in the bar's client coordinates; FALSE without one.
BOOL ParentClientRect(CXTPCommandBar* pBar, CRect& rc)
{
    CWnd* pParent = pBar->GetSafeHwnd() ? pBar->GetParent() : nullptr;
    // rc is left untouched on failure, and FillDockedToolBar relies on that: it presets rc to the
    // bar's own rectangle.
    if (!pParent || !pParent->GetSafeHwnd())
        return FALSE;
    // The way leads through screen coordinates. With the parent's client origin at (100, 50) on
    // the screen and the bar's at (140, 60), rc starts at (-40, -10).
    pParent->GetClientRect(&rc);
    pParent->ClientToScreen(&rc);
    pBar->ScreenToClient(&rc);
    return TRUE;
}

int HalfScreenWidth()
{
    // SM_CXSCREEN is the primary monitor's width, so the result is the same for a bar on any
    // monitor.
    return ::GetSystemMetrics(SM_CXSCREEN) / 2;
}

// A 2 x 2 dot from (x, y).
void Square(CDC* pDC, int x, int y, COLORREF clr)
{
    pDC->FillSolidRect(x, y, 2, 2, clr);
}

} // namespace

CXTPOffice2003Theme::CXTPOffice2003Theme()
{
    m_bFadedIcons = FALSE;
    m_bIconShadow = FALSE;
    SetOrangeGradients();
    m_bSingleLineSeparators = FALSE;
}

// None of these three is in the scheme tables, so selected, pressed and checked faces are the same
// orange under blue, olive and silver. The constructor calls this too, so the shades exist before
// the first refresh.
void CXTPOffice2003Theme::SetOrangeGradients()
{
    m_grcChecked.SetStandardValue(RGB(255, 213, 140), RGB(255, 173, 85), 0.5f);
    m_grcPressed.SetStandardValue(RGB(254, 142, 75), RGB(255, 207, 139), 0.5f);
    m_grcSelected.SetStandardValue(RGB(255, 242, 200), RGB(255, 212, 151), 0.5f);
}

CXTPOffice2003Theme::~CXTPOffice2003Theme()
{
    m_ilBubble.DeleteImageList();
}

// ---- colours ----

void CXTPOffice2003Theme::RefreshMetrics()
{
    // Calls CXTPPaintManager directly, passing over CXTPOfficeTheme. It comes first because the
    // blends below read colours through GetColor.
    CXTPPaintManager::RefreshMetrics();
    // A scheme that replaced them (Aero in Visual Studio 2008) leaves no trace in the next one.
    SetOrangeGradients();

    // The status gripper and pane borders draw through the visual style whenever there is one.
    m_themeStatusBar.CloseThemeData();
    CWnd* pMainWnd = AfxGetMainWnd();
    m_themeStatusBar.OpenThemeData(pMainWnd ? pMainWnd->GetSafeHwnd() : NULL, L"STATUS");

    // The values from here on are set on each refresh, even when a table replaces them further
    // down. A switch from a scheme to a plain desktop thus overwrites what the table had left.
    const COLORREF clrWindow = GetColor(COLOR_WINDOW);
    const COLORREF clrFace = GetColor(COLOR_3DFACE);
    m_grcIconColumn.SetStandardValue(CXTPColorManager::BlendColors(clrWindow, GetColor(42), 550), GetColor(42));
    m_grcToolBar.SetStandardValue(CXTPColorManager::BlendColors(clrFace, clrWindow, 205), clrFace);
    m_grcDockBar.SetStandardValue(clrFace, CXTPColorManager::BlendColors(clrFace, clrWindow, 205));
    m_clrTearOff.SetStandardValue(GetColor(30));
    m_clrToolBarShadow.SetStandardValue(GetColor(30));
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_3DSHADOW));
    m_grcPopuped.SetStandardValue(GetColor(41), CXTPColorManager::BlendColors(clrWindow, clrFace, 550));
    m_grcExpandButton.SetStandardValue(CXTPColorManager::BlendColors(GetColor(51), GetColor(COLOR_3DSHADOW), 51),
                                       GetColor(COLOR_3DSHADOW));
    m_grcBubble.SetStandardValue(GetColor(41), CXTPColorManager::BlendColors(clrWindow, clrFace, 550));
    m_clrStatusPaneBorder.SetStandardValue(CXTPColorManager::BlendColors(clrFace, clrWindow, 70));
    const int nInfoIndex = 55;
    const COLORREF clrInfo = XTPColorManager()->GetColor(nInfoIndex);
    SetColors(1, &nInfoIndex, &clrInfo);
    // Cleared on each refresh, so leaving a scheme also turns the shaded faces off.
    m_bLunaColors = FALSE;

    // With few colours a gradient would show as coarse bands, so these four collapse to the flat
    // face colour. A matching scheme table still replaces them below.
    if (CXTPColorManager::IsLowColorDepth())
    {
        for (CXTPPaintManagerColorGradient* pGradient :
             {&m_grcToolBar, &m_grcDockBar, &m_grcPopuped, &m_grcExpandButton})
            pGradient->SetStandardColor(clrFace);
    }

    // Has to follow the derived values above, which it overrides. Besides the gradients it sets 18
    // indexed colours, which the drawing methods then ask for by number, such as 43 for the popup
    // border.
    if (const SchemeTable* pTable = SchemeTableOf(GetCurrentSystemTheme()))
    {
        m_grcDockBar.SetStandardValue(pTable->dockBar[0], pTable->dockBar[1]);
        m_grcToolBar.SetStandardValue(pTable->toolBar[0], pTable->toolBar[1], pTable->fToolBarFactor);
        m_clrToolBarShadow.SetStandardValue(pTable->toolBarShadow);
        m_clrFloatingCaption.SetStandardValue(pTable->floatingCaption);
        m_grcPopuped.SetStandardValue(pTable->popuped[0], pTable->popuped[1]);
        m_grcExpandButton.SetStandardValue(pTable->expandButton[0], pTable->expandButton[1], pTable->fToolBarFactor);
        m_grcIconColumn.SetStandardValue(pTable->iconColumn[0], pTable->iconColumn[1]);
        m_grcBubble.SetStandardValue(pTable->bubble[0], pTable->bubble[1]);
        m_clrStatusPaneBorder.SetStandardValue(pTable->statusPaneBorder);
        if (m_pShadowManager)
            m_pShadowManager->SetShadowColor(pTable->shadow);
        m_clrTearOff.SetStandardValue(pTable->tearOff);
        m_grcDisabledIcon.SetStandardValue(pTable->disabledIcon[0], pTable->disabledIcon[1]);
        SetColors(18, kSchemeColorIndexes, pTable->colors);
        m_bLunaColors = TRUE;
    }

    if (m_bLunaColors)
    {
        // Comes after the table because index 61 copies m_clrFloatingCaption; FillCommandBar draws
        // the frames of floating bars with it. Index 58 frames a checked face that is disabled.
        const int nIndexes[] = {58, 60, 35, 61};
        const COLORREF clrGrey = RGB(141, 141, 141);
        const COLORREF clrColors[] = {clrGrey, clrGrey, clrGrey, m_clrFloatingCaption};
        SetColors(4, nIndexes, clrColors);
    }

    // These two steps derive from m_grcToolBar and m_grcBubble, which the system colours and the
    // table may each have set, so they wait until both gradients are final.
    m_grcIconColumnPlain.SetStandardValueFrom(m_grcToolBar);
    RefreshBubbleImage();
}

// Recolours the bubble by rebuilding its image list, since the pixels depend on the current
// gradient. On failure the list is left without a picture, and DrawPopupExpandButton still draws
// its chevrons.
void CXTPOffice2003Theme::RefreshBubbleImage()
{
    const COLORREF clrLight = m_grcBubble.clrLight.GetValue();
    const COLORREF clrDark = m_grcBubble.clrDark.GetValue();
    // Blends one channel: intensity 0 gives dark, and higher values move towards light. With dark
    // 129, light 227 and intensity 198 the result is 129 - (-98 * 198 / 255) = 129 + 76 = 205. The
    // difference can be negative, so the parameters are ints and not bytes.
    auto channel = [](int nDark, int nLight, int nIntensity) { return nDark - (nDark - nLight) * nIntensity / 255; };

    m_ilBubble.DeleteImageList();
    if (!m_ilBubble.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1))
        return;

    // The bitmap is made for the screen's DC. One made for a new memory DC would be monochrome,
    // because such a DC holds a one-bit bitmap until another is selected.
    HDC hScreenDC = ::GetDC(NULL);
    CBitmap bitmap;
    bitmap.Attach(::CreateCompatibleBitmap(hScreenDC, 16, 16));
    ::ReleaseDC(NULL, hScreenDC);
    if (!bitmap.GetSafeHandle())
        return;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&bitmap);
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 16; ++x)
            {
                const int n = kBubbleIntensity[y][x];
                const COLORREF clr = n == 255 ? kBubbleMask
                                              : RGB(channel(GetRValue(clrDark), GetRValue(clrLight), n),
                                                    channel(GetGValue(clrDark), GetGValue(clrLight), n),
                                                    channel(GetBValue(clrDark), GetBValue(clrLight), n));
                dc.SetPixel(x, y, clr);
            }
        }
        // The bitmap has to leave this DC before the image list reads it, as a bitmap can be
        // selected into one DC at a time. The image list keeps its own copy, so the local bitmap
        // may go at the end of the function.
        dc.SelectObject(pOld);
    }
    m_ilBubble.Add(&bitmap, kBubbleMask);
}

// ---- faces ----

BOOL CXTPOffice2003Theme::IsCommandBarRounded(CXTPCommandBar* pBar)
{
    // Flat bars are square whatever their flags. For the others any one of the low four bits is
    // enough; FillCommandBar gives a floating bar without them to CXTPOfficeTheme.
    if (IsFlatCommandBar(pBar))
        return FALSE;
    return (pBar->GetFlags() & 0xF) != 0;
}

void CXTPOffice2003Theme::DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled,
                                          BOOL bChecked, BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    // Passed on as the gradient's horizontal direction, so on a vertical bar the shade runs across
    // the bar and not along it.
    const BOOL bVertGradient = XTPIsVerticalPosition(barPosition);
    auto gradientFace = [&](const CXTPPaintManagerColorGradient& grc, int nFrame, BOOL bHorz)
    {
        GradientFill(pDC, rc, grc, bHorz);
        Draw3dRect(pDC, rc, nFrame, nFrame);
    };

    // Tested before the scheme and the bar type, so an open popup's button looks the same on each
    // kind of bar. Its shade runs from top to bottom even on a vertical bar.
    if (bPopuped)
    {
        gradientFace(m_grcPopuped, 43, FALSE);
        return;
    }
    // The last comparison relies on the order of XTPBarPosition: positions that come after
    // xtpBarFloating go to the Office theme, as do popup bars and desktops without a scheme table.
    if (!m_bLunaColors || barType == xtpBarTypePopup || barPosition > xtpBarFloating)
    {
        CXTPOfficeTheme::DrawControlFace(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, barType,
                                         barPosition);
        return;
    }

    // Pressing and selecting outrank a check. Checked 1 alone gives the checked shade, but with
    // selected 1 it gives the pressed one. Pressed 1 without selection lands in the last branch
    // and looks selected, while 2 and 3 look pressed without it. Checked 2 gets a flat fill and
    // frame instead of a gradient, as long as nothing is selected or pressed.
    if (bEnabled)
    {
        if (!bSelected && !bPressed)
        {
            if (bChecked == 2)
                Rectangle(pDC, rc, 50, 51);
            else if (bChecked)
                gradientFace(m_grcChecked, 37, bVertGradient);
        }
        else if (bPressed == 2 || bPressed == 3 || (bSelected && (bPressed || bChecked)))
            gradientFace(m_grcPressed, 50, bVertGradient);
        else
            gradientFace(m_grcSelected, 32, bVertGradient);
        return;
    }
    // A disabled control gets a face for a bSelected of 2 or 3 or for a check; bSelected 1 without
    // a check leaves it bare.
    if (bSelected == 2 || bSelected == 3)
        gradientFace(bChecked ? m_grcPressed : m_grcSelected, 50, bVertGradient);
    else if (bChecked)
        gradientFace(m_grcChecked, 58, bVertGradient);
}

// ---- bars ----

void CXTPOffice2003Theme::FillDockBarGradient(CDC* pDC, CRect rcDock, DWORD dwDockStyle, const CRect& rcClip)
{
    // Either of the two style bits is enough for one flat colour. FillSolidRect takes no clip
    // rectangle, so the clip is applied by intersecting.
    if (dwDockStyle & kPlainDockBarStyles)
    {
        CRect rcFill;
        rcFill.IntersectRect(rcDock, rcClip);
        pDC->FillSolidRect(rcFill, m_grcDockBar.clrDark);
        return;
    }
    // At least half the screen wide, so that bars narrower than that show one continuous shade.
    rcDock.right = std::max(rcDock.right, rcDock.left + HalfScreenWidth());
    // rcDock fixes where the shade begins and ends, while rcClip limits what is painted. On a
    // screen 1920 wide, a dock bar of 300 pixels is shaded as if it had 960 and shows just under
    // the first third of the shade.
    GradientFill(pDC, rcDock, m_grcDockBar, TRUE, rcClip);
}

void CXTPOffice2003Theme::FillDockBar(CDC* pDC, CXTPDockBar* pDockBar)
{
    const CRect rc = CXTPClientRect(pDockBar);
    FillDockBarGradient(pDC, rc, pDockBar->m_dwStyle, rc);
}

void CXTPOffice2003Theme::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    const CRect rc = pBar->GetClientRect();
    // Style 0 has neither of the plain bits, so a message bar gets the gradient.
    FillDockBarGradient(pDC, rc, 0, rc);
    CRect rcMessage = pBar->GetMessageRect();
    pDC->Draw3dRect(rcMessage, m_clrToolBarShadow, m_clrToolBarShadow);
    rcMessage.DeflateRect(1, 1);
    pDC->FillSolidRect(rcMessage, GetColor(COLOR_INFOBK));
}

// Paints in layers: the dock bar's shade over the whole client area, then, with the leading strip
// and the corners clipped away, the tool-bar shade, its dark rest and a shadow line. The order
// matters, since whatever the clip protects must already show the dock bar.
void CXTPOffice2003Theme::FillDockedToolBar(CDC* pDC, CXTPCommandBar* pBar, BOOL bVert)
{
    const CRect rc = CXTPClientRect(pBar);
    pDC->FillSolidRect(rc, GetColor(COLOR_3DFACE));

    CRect rcDock = rc;
    DWORD dwDockStyle = 0;
    // With a parent window, rcDock becomes the parent's area in the bar's coordinates, so the
    // shade starts where the dock bar's own does. A parent that is not a dock bar leaves the style
    // at 0, which selects the gradient.
    if (ParentClientRect(pBar, rcDock))
    {
        if (CXTPDockBar* pDockBar = dynamic_cast<CXTPDockBar*>(pBar->GetParent()))
            dwDockStyle = pDockBar->m_dwStyle;
    }

    // Saved before the clip is cut, so that RestoreDC at the end removes the exclusions; otherwise
    // whatever is painted on this DC afterwards would be clipped too.
    const int nSavedDC = pDC->SaveDC();
    FillDockBarGradient(pDC, rcDock, dwDockStyle, rc);

    // The first 3 pixels across the bar show the dock bar, and the body's corners stay the dock
    // bar's too, which rounds its ends.
    CRect rcBody;
    if (bVert)
    {
        pDC->ExcludeClipRect(rc.left, rc.top, rc.right, rc.top + 3);
        rcBody.SetRect(rc.left + 1, rc.top + 3, rc.right - 1, rc.bottom);
    }
    else
    {
        pDC->ExcludeClipRect(rc.left, rc.top, rc.left + 3, rc.bottom);
        rcBody.SetRect(rc.left + 3, rc.top + 1, rc.right, rc.bottom - 1);
    }
    CXTPDrawHelpers::ExcludeCorners(pDC, rcBody);

    // The shade spans the first row (column); rows beyond it take its dark colour. A bar without a
    // visible control (emptied while customising) is shaded over its whole thickness.
    CRect rcShade = rc;
    if (CXTPControl* pFirst = FirstVisibleControl(pBar))
    {
        // The shade goes one pixel beyond the row but not past the bar. With a first row ending at
        // 24 in a bar 54 high, it covers 0 to 25 and rcRest takes the 29 pixels below. When the
        // shade reaches the far edge, rcRest is empty and not filled.
        const CRect rcRow = pFirst->GetRowRect();
        if (bVert)
            rcShade.right = std::min(rc.right, rcRow.right + 1);
        else
            rcShade.bottom = std::min(rc.bottom, rcRow.bottom + 1);
    }
    GradientFill(pDC, rcShade, m_grcToolBar, bVert);
    const CRect rcRest =
        bVert ? CRect(rcShade.right, rc.top, rc.right, rc.bottom) : CRect(rc.left, rcShade.bottom, rc.right, rc.bottom);
    if (!rcRest.IsRectEmpty())
        pDC->FillSolidRect(rcRest, m_grcToolBar.clrDark);

    // The shadow follows the far edge from 5 pixels in to 2 pixels short of the end, which keeps
    // it off the leading strip and the rounded corners.
    if (bVert)
        VerticalLine(pDC, rc.right - 1, rc.top + 5, rc.bottom - 2, m_clrToolBarShadow);
    else
        HorizontalLine(pDC, rc.left + 5, rc.bottom - 1, rc.right - 2, m_clrToolBarShadow);
    pDC->RestoreDC(nSavedDC);
}

void CXTPOffice2003Theme::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    const CRect rc = CXTPClientRect(pBar);
    const XTPBarPosition position = pBar->GetPosition();
    // Two nested one-pixel frames, and one more pixel inside each corner to blunt the inner edge.
    // Both the frames and the pixels must use index 61, or the corners would stand out.
    auto floatingFrames = [&]()
    {
        Draw3dRect(pDC, rc, 61, 61);
        Draw3dRect(pDC, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1), 61, 61);
        const COLORREF clr = GetColor(61);
        pDC->SetPixel(rc.left + 2, rc.top + 2, clr);
        pDC->SetPixel(rc.right - 3, rc.top + 2, clr);
        pDC->SetPixel(rc.left + 2, rc.bottom - 3, clr);
        pDC->SetPixel(rc.right - 3, rc.bottom - 3, clr);
    };

    if (position == xtpBarPopup)
    {
        // The connector gets the same colour index as the popup's fill, 41. The static_cast rests
        // on the IsPopupBar test just before it.
        Rectangle(pDC, rc, 43, 41);
        if (pBar->IsPopupBar())
            FillPopupConnector(pDC, static_cast<CXTPPopupBar*>(pBar), GetColor(41));
        return;
    }
    if (IsFlatCommandBar(pBar))
    {
        // Left and right come from the parent, so a docked flat bar continues the dock bar's
        // shade. The test relies on the docked positions having values up to xtpBarRight. rcShade
        // can be wider than the bar, which is why rc goes along as the clip.
        CRect rcShade = rc;
        CRect rcParent;
        if (position <= xtpBarRight && ParentClientRect(pBar, rcParent))
        {
            rcShade.left = rcParent.left;
            rcShade.right = rcParent.right;
        }
        rcShade.right = std::max(rcShade.right, rcShade.left + HalfScreenWidth());
        GradientFill(pDC, rcShade, m_grcDockBar, TRUE, rc);
        if (position == xtpBarFloating)
            floatingFrames();
        return;
    }
    if (position == xtpBarTop || position == xtpBarBottom || XTPIsVerticalPosition(position))
    {
        FillDockedToolBar(pDC, pBar, XTPIsVerticalPosition(position));
        return;
    }
    if (position == xtpBarFloating && IsCommandBarRounded(pBar))
    {
        pDC->FillSolidRect(rc, GetColor(30));
        floatingFrames();
        // As high as a line of the small caption font and at least 15 pixels, so the rows are
        // shaded from 18 pixels below the bar's top edge at the earliest.
        int nCaption = 15;
        {
            CXTPFontDC font(pDC->GetSafeHdc(), m_fontSmCaption);
            nCaption = std::max((int)pDC->GetTextExtent(" ", 1).cy, 15);
        }
        // Each row of controls below the caption gets the tool-bar shade, inside the frames.
        const int nTop = rc.top + 3 + nCaption;
        // INT_MIN equals no real row top, so the first row counts as new. Neighbouring controls
        // share their row's top and are shaded once: tops of 20, 20 and 44 give two shades. This
        // expects the controls of one row next to each other in index order.
        int nLastRowTop = INT_MIN;
        for (int i = 0; i < pBar->GetControlCount(); ++i)
        {
            CXTPControl* pControl = pBar->GetControl(i);
            if (!pControl || !pControl->IsVisible())
                continue;
            const CRect rcRow = pControl->GetRowRect();
            // Rows that end above the caption's lower edge are skipped, and one that begins above
            // it is cut off at nTop by the max below, so the caption keeps its colour.
            if (rcRow.top == nLastRowTop || rcRow.bottom <= nTop)
                continue;
            nLastRowTop = rcRow.top;
            const CRect rcShade(rc.left + 2, std::max((int)rcRow.top, nTop), rc.right - 2, rcRow.bottom);
            GradientFill(pDC, rcShade, m_grcToolBar, FALSE);
        }
        return;
    }
    CXTPOfficeTheme::FillCommandBar(pDC, pBar);
}

void CXTPOffice2003Theme::FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    // The plain column is the tool-bar shade, which RefreshMetrics copies into
    // m_grcIconColumnPlain.
    GradientFill(pDC, CRect(x, y, x + cx, y + cy), bExpanded ? m_grcIconColumn : m_grcIconColumnPlain, TRUE);
}

CRect CXTPOffice2003Theme::GetCommandBarBorders(CXTPCommandBar* pBar)
{
    // The left border of 4 covers the 3-pixel strip that FillDockedToolBar leaves to the dock bar,
    // and one pixel more. A null bar gets the general borders.
    if (pBar && (pBar->GetPosition() == xtpBarTop || pBar->GetPosition() == xtpBarBottom))
        return CRect(4, 2, 2, 2);
    return CXTPPaintManager::GetCommandBarBorders(pBar);
}

// ---- grippers and separators ----

CSize CXTPOffice2003Theme::DrawCommandBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    if (pBar->IsDialogBar())
        return DrawDialogBarGripper(pDC, pBar, bDraw);
    const XTPBarPosition position = pBar->GetPosition();
    // Folding pDC into bDraw lets layout call this without a device context.
    bDraw = bDraw && pDC;
    if (position == xtpBarTop || position == xtpBarBottom)
    {
        if (bDraw)
        {
            const CRect rc = CXTPClientRect(pBar);
            // A dot is two overlapping squares: the light one first, then the dark one a pixel up
            // and left, so a light rim remains at the lower right. For a bar 26 high the dark
            // squares start at y 5, 9, 13 and 17; the next, 21, fails the test against 26 - 7 =
            // 19.
            for (int y = 8; y - 3 < rc.Height() - 7; y += 4)
            {
                Square(pDC, 7, y - 2, GetColor(COLOR_WINDOW));
                Square(pDC, 6, y - 3, GetColor(38));
            }
        }
        return CSize(6, 0);
    }
    if (XTPIsVerticalPosition(position))
    {
        if (bDraw)
        {
            const CRect rc = CXTPClientRect(pBar);
            for (int x = 8; x - 3 < rc.Width() - 7; x += 4)
            {
                Square(pDC, x - 2, 7, GetColor(COLOR_WINDOW));
                Square(pDC, x - 3, 6, GetColor(38));
            }
        }
        return CSize(0, 9);
    }
    return CXTPOfficeTheme::DrawCommandBarGripper(pDC, pBar, bDraw);
}

CSize CXTPOffice2003Theme::DrawDialogBarGripper(CDC* pDC, CXTPCommandBar* pBar, BOOL bDraw)
{
    // A control height of 22 gives 28, and 16 gives the minimum of 25. The plate painted below is
    // cut off at the same height.
    const CSize sz(8, std::max(m_nControlHeight + 6, 25));
    if (!bDraw || !pDC)
        return sz;
    CRect rc = CXTPClientRect(pBar);
    rc.DeflateRect(3, 3);
    rc.bottom = std::min((int)rc.bottom, (int)sz.cy);
    GradientFill(pDC, rc, m_grcToolBar, FALSE);
    for (int y = rc.top + 4; y < rc.bottom - 5; y += 4)
    {
        Square(pDC, 6, y + 1, GetColor(COLOR_WINDOW));
        Square(pDC, 5, y, GetColor(38));
    }
    return sz;
}

CSize CXTPOffice2003Theme::DrawTearOffGripper(CDC* pDC, CRect rcGripper, BOOL bSelected, BOOL bDraw)
{
    if (bDraw && pDC && !rcGripper.IsRectEmpty())
    {
        const int nSavedDC = pDC->SaveDC();
        pDC->IntersectClipRect(rcGripper);
        CRect rc = rcGripper;
        rc.DeflateRect(1, 1);
        pDC->FillSolidRect(rc, GetColor(41));
        rc.DeflateRect(1, 1);
        if (bSelected)
            Rectangle(pDC, rc, 32, 31);
        else
            pDC->FillSolidRect(rc, m_clrTearOff);
        const int nCentre = rcGripper.CenterPoint().x;
        // Half the length of the row of dots: at most 32, and 10 pixels clear of each end in a
        // narrower gripper, so a width of 60 gives 20. At a width of 20 or less w is zero or
        // negative, the loop's test fails at once and no dot is drawn.
        const int w = std::min(32, (int)rcGripper.Width() / 2 - 10);
        for (int x = nCentre - w + 3; x - 3 < nCentre + w; x += 4)
        {
            Square(pDC, x - 2, rcGripper.top + 5, GetColor(COLOR_3DHIGHLIGHT));
            Square(pDC, x - 3, rcGripper.top + 4, GetColor(38));
        }
        pDC->RestoreDC(nSavedDC);
    }
    return CSize(0, 9);
}

void CXTPOffice2003Theme::DrawSeparatorLine(CDC* pDC, int x0, int y0, int nLength, BOOL bVert)
{
    // Callers subtract margins of 4 or 8 from a row's size, so a very small row can give a
    // negative length: 6 - 8 = -2.
    if (nLength <= 0)
        return;
    if (bVert)
    {
        VerticalLine(pDC, x0, y0, y0 + nLength, GetColor(39));
        // The light line lies one pixel to the right, starts one pixel lower and ends level with
        // the dark one, which gives an engraved look.
        if (!m_bSingleLineSeparators)
            VerticalLine(pDC, x0 + 1, y0 + 1, y0 + nLength, GetColor(COLOR_3DHIGHLIGHT));
    }
    else
    {
        HorizontalLine(pDC, x0, y0, x0 + nLength, GetColor(39));
        if (!m_bSingleLineSeparators)
            HorizontalLine(pDC, x0 + 1, y0 + 1, x0 + nLength, GetColor(COLOR_3DHIGHLIGHT));
    }
}

CSize CXTPOffice2003Theme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    const XTPBarPosition position = pBar->GetPosition();
    // A floating bar of popup type is left out here and goes to the Office theme at the end.
    const BOOL bFloatingToolBar = position == xtpBarFloating && pBar->GetType() != xtpBarTypePopup;
    if (!bDraw || !pDC)
        return bFloatingToolBar ? CSize(6, 0) : CXTPOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, FALSE);

    const BOOL bWrapped = XTPThemeDrawing::IsControlWrapped(pControl);
    const CRect rcRow = pControl->GetRowRect();
    const CRect rcControl = pControl->GetRect();
    // Floating tool bars are handled like horizontally docked ones, except that a wrapped
    // separator draws no line there. An unwrapped line stands 4 pixels left of the control with 4
    // pixels free at both ends: a row from 2 to 24 gives a line that starts at 6 and is 14 long.
    if (position == xtpBarTop || position == xtpBarBottom || bFloatingToolBar)
    {
        if (bWrapped)
        {
            if (!bFloatingToolBar)
                DrawSeparatorLine(pDC, rcRow.left + 4, rcRow.top - 4, rcRow.right - rcRow.left - 4, FALSE);
        }
        else
            DrawSeparatorLine(pDC, rcControl.left - 4, rcRow.top + 4, rcRow.Height() - 8, TRUE);
        return CSize(6, 6);
    }
    // The horizontal case turned by a quarter: a wrapped separator stands upright beside its
    // column, an unwrapped one lies 4 pixels above the control.
    if (XTPIsVerticalPosition(position))
    {
        if (bWrapped)
            DrawSeparatorLine(pDC, rcRow.right + 2, rcRow.top + 4, rcRow.Height() - 4, TRUE);
        else
            DrawSeparatorLine(pDC, rcRow.left + 4, rcControl.top - 4, rcRow.Width() - 8, FALSE);
        return CSize(6, 6);
    }
    return CXTPOfficeTheme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
}

// ---- status bar ----

void CXTPOffice2003Theme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL bGripperPane)
{
    // The themed border needs the setting as well as an open handle. With either missing, the pane
    // gets a one-pixel frame in the colour RefreshMetrics has set.
    if (m_bThemedStatusBar && m_themeStatusBar.GetThemeHandle())
    {
        CXTPPaintManager::DrawStatusBarPaneBorder(pDC, rc, pPane, bGripperPane);
        return;
    }
    pDC->Draw3dRect(rc, m_clrStatusPaneBorder, m_clrStatusPaneBorder);
}

void CXTPOffice2003Theme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    if (m_themeStatusBar.GetThemeHandle())
    {
        const CRect rcGripper(rcClient.right - 18, rcClient.top, rcClient.right, rcClient.bottom);
        m_themeStatusBar.DrawThemeBackground(pDC->GetSafeHdc(), SP_GRIPPER, 0, rcGripper, nullptr);
        return;
    }
    // Three grooves across the corner, 5 pixels apart: a shadow diagonal with a light one beside
    // it towards the corner; the outermost reaches 15 pixels up and left.
    const int x1 = rcClient.right - 1, y1 = rcClient.bottom - 1;
    // Runs from (x1 - d, y1) up to (x1, y1 - d), which is d + 1 pixels, so d = 4 draws five.
    auto diagonal = [&](int d, COLORREF clr)
    {
        for (int i = 0; i <= d; ++i)
        {
            // A status bar lower or narrower than the grooves shows what fits.
            if (rcClient.PtInRect(CPoint(x1 - d + i, y1 - i)))
                pDC->SetPixel(x1 - d + i, y1 - i, clr);
        }
    };
    // d takes the values 4, 9 and 14, and the light line lies at d - 1, which gives the pairs 3
    // and 4, 8 and 9, 13 and 14.
    for (int d = 4; d < 15; d += 5)
    {
        diagonal(d - 1, GetColor(COLOR_3DHIGHLIGHT));
        diagonal(d, GetColor(COLOR_3DSHADOW));
    }
}

// ---- built-in buttons ----

CSize CXTPOffice2003Theme::DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl,
                                              CXTPCommandBar* pBar, BOOL bDraw)
{
    // Without a device context the buttons are only measured.
    if (controlType == xtpButtonExpandToolbar)
        return DrawToolBarExpandButton(pDC, pControl, pBar, bDraw && pDC);
    if (controlType == xtpButtonExpandMenu)
        return DrawPopupExpandButton(pDC, pControl, bDraw && pDC);
    return CXTPOfficeTheme::DrawSpecialControl(pDC, controlType, pControl, pBar, bDraw);
}

CSize CXTPOffice2003Theme::DrawToolBarExpandButton(CDC* pDC, CXTPControl* pControl, CXTPCommandBar* pBar, BOOL bDraw)
{
    const XTPBarPosition position = pBar ? pBar->GetPosition() : xtpBarTop;
    const BOOL bVert = XTPIsVerticalPosition(position) || position == xtpBarPopup;
    // Measuring also places the button: the control is given a strip of 12 pixels at the bar's
    // right or bottom end. The painting pass reads that rectangle back through GetRect, so
    // measuring has to come first. Without a bar window the strip is built on an empty rectangle.
    if (!bDraw)
    {
        CRect rcBar(0, 0, 0, 0);
        if (pBar && pBar->GetSafeHwnd())
            pBar->GetClientRect(&rcBar);
        pControl->SetRect(bVert ? CRect(rcBar.left, rcBar.bottom - 12, rcBar.right, rcBar.bottom)
                                : CRect(rcBar.right - 12, rcBar.top, rcBar.right, rcBar.bottom));
        return CSize(0, 0);
    }

    const CRect rc = pControl->GetRect();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();

    // The button is the bar's rounded end: its outer corners stay the dock bar's.
    const int nSavedDC = pDC->SaveDC();
    if (bVert)
    {
        pDC->ExcludeClipRect(rc.left, rc.bottom - 1, rc.left + 1, rc.bottom);
        pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
    }
    else
    {
        pDC->ExcludeClipRect(rc.right - 1, rc.top, rc.right, rc.top + 1);
        pDC->ExcludeClipRect(rc.right - 1, rc.bottom - 1, rc.right, rc.bottom);
    }
    // Without a scheme table the open and selected faces are flat colours, named by index. The
    // idle face does not go through here and is a gradient in either case.
    auto face = [&](const CXTPPaintManagerColorGradient& grc, int nPlain)
    {
        if (m_bLunaColors)
            GradientFill(pDC, rc, grc, bVert);
        else
            pDC->FillSolidRect(rc, GetColor(nPlain));
    };
    // Open is tested ahead of selected, so a button that is both shows the pressed shade. The
    // glyph's colour below follows the same priority.
    if (bPopuped)
        face(m_grcPressed, 36);
    else if (!bSelected)
        GradientFill(pDC, rc, m_grcExpandButton, bVert);
    else
        face(m_grcSelected, 31);
    pDC->RestoreDC(nSavedDC);

    // The glyph, first as its light shadow one pixel down and right.
    DrawToolBarExpandGlyph(pDC, rc, bVert, HasWrappedControls(pBar), GetColor(COLOR_3DHIGHLIGHT),
                           GetColor(bSelected && !bPopuped ? 45 : 46));
    return CSize(0, 0);
}

BOOL CXTPOffice2003Theme::HasWrappedControls(CXTPCommandBar* pBar)
{
    // A null bar ends the loop at once and gives FALSE. One control with xtpHideWrap set is enough
    // for DrawToolBarExpandGlyph to add its two small arrows.
    for (int i = 0; pBar && i < pBar->GetControlCount(); ++i)
    {
        if (pBar->GetControl(i)->GetHideFlags() & xtpHideWrap)
            return TRUE;
    }
    return FALSE;
}

// Draws a short line above an arrowhead, turned by a quarter on vertical bars, and with bHidden
// two small arrows at the opposite end. Both passes draw the same shape: d = 1 shifts each
// coordinate for the shadow, then d = 0 paints the glyph over it. The offsets suit the 12-pixel
// strip that DrawToolBarExpandButton sets.
void CXTPOffice2003Theme::DrawToolBarExpandGlyph(CDC* pDC, CRect rc, BOOL bVert, BOOL bHidden, COLORREF clrShadow,
                                                 COLORREF clrGlyph)
{
    for (int nPass = 0; nPass < 2; ++nPass)
    {
        const int d = nPass == 0 ? 1 : 0;
        const COLORREF clr = nPass == 0 ? clrShadow : clrGlyph;
        const CPoint c = rc.CenterPoint() + CPoint(d, d);
        const int l = rc.left + d, t = rc.top + d, r = rc.right + d, b = rc.bottom + d;
        if (!bVert)
        {
            HorizontalLine(pDC, c.x - 2, b - 10, c.x + 3, clr);
            Triangle(pDC, CPoint(c.x - 2, b - 7), CPoint(c.x + 2, b - 7), CPoint(c.x, b - 5), clr);
            if (bHidden)
            {
                Triangle(pDC, CPoint(l + 3, t + 5), CPoint(l + 4, t + 6), CPoint(l + 3, t + 7), clr);
                Triangle(pDC, CPoint(l + 7, t + 5), CPoint(l + 8, t + 6), CPoint(l + 7, t + 7), clr);
            }
        }
        else
        {
            VerticalLine(pDC, r - 10, c.y - 2, c.y + 3, clr);
            Triangle(pDC, CPoint(r - 7, c.y - 2), CPoint(r - 7, c.y + 2), CPoint(r - 5, c.y), clr);
            if (bHidden)
            {
                Triangle(pDC, CPoint(l + 5, t + 3), CPoint(l + 6, t + 4), CPoint(l + 7, t + 3), clr);
                Triangle(pDC, CPoint(l + 5, t + 7), CPoint(l + 6, t + 8), CPoint(l + 7, t + 7), clr);
            }
        }
    }
}

CSize CXTPOffice2003Theme::DrawPopupExpandButton(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    // The 18 pixels hold the 16-pixel bubble with one free pixel above and one below.
    if (!bDraw)
        return CSize(0, 18);
    // The entry's background has to be painted first, or it would cover the bubble and the
    // chevrons.
    DrawControlEntry(pDC, pControl);
    const CRect rc = pControl->GetRect();
    const int c = rc.CenterPoint().x;
    // There is no handle if RefreshBubbleImage could not create the list; the chevrons are then
    // drawn without a bubble.
    if (m_ilBubble.GetSafeHandle())
        m_ilBubble.Draw(pDC, 0, CPoint(c - 7, rc.top + 1), ILD_NORMAL);
    // Two chevrons, each two strokes thick.
    CXTPPenDC pen(pDC->GetSafeHdc(), RGB(0, 0, 0));
    // Offsets 0 and 1 make up the upper chevron, 4 and 5 the lower one. LineTo leaves out its end
    // point, so aiming at (c + 3, t + 4) stops at (c + 2, t + 5), level with the start at c - 2.
    for (int dy : {0, 1, 4, 5})
    {
        const int t = rc.top + dy;
        pDC->MoveTo(c - 2, t + 5);
        pDC->LineTo(c, t + 7);
        pDC->LineTo(c + 3, t + 4);
    }
    return CSize(0, 0);
}
