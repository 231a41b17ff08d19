/*
 * Paints the Office 2003 look anew with colours and pictures from a process-wide image set.
 * RefreshMetrics copies the set's named colours into gradients, plain members and the indexed
 * colour table, and the fill and draw methods read those copies, so it has to run before painting
 * and again whenever the set's colours change. Pictures are not kept: the methods that need one
 * ask for it by name at each paint and skip it when it is null. The constructor also swaps in
 * gallery, slider and progress painters that belong to this look.
 */
#include "toolkit/themes/XTPOffice2007Theme.h"

#include "toolkit/commandbars/bars/XTPMessageBar.h"
#include "toolkit/commandbars/bars/XTPStatusBar.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/themes/XTPControlGalleryOffice2007Theme.h"
#include "toolkit/themes/XTPProgressOffice2007Theme.h"
#include "toolkit/themes/XTPSliderOffice2007Theme.h"

#include <algorithm>

namespace
{

constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(141, 141, 141);

} // namespace

CXTPOffice2007Theme::CXTPOffice2007Theme()
{
    if (m_pShadowManager)
        m_pShadowManager->SetShadowOptions(3);
    // No Office 2003 scheme table applies: every colour comes from the image set.
    SetSystemTheme(xtpSystemThemeUnknown);
    m_bThemedStatusBar = TRUE;
    m_bSkinnedFrameFlag = TRUE;

    // The pointer is shared with the base class, so whatever painter it holds is deleted before
    // being replaced; deleting null does nothing. Each new painter receives this theme while the
    // constructor is still running and before m_pImages is assigned below.
    delete m_pGalleryPaintManager;
    m_pGalleryPaintManager = new CXTPControlGalleryOffice2007Theme(this);
    delete m_pSliderPaintManager;
    m_pSliderPaintManager = new CXTPSliderOffice2007Theme(this);
    delete m_pProgressPaintManager;
    m_pProgressPaintManager = new CXTPProgressOffice2007Theme(this);

    m_pImages = XTPOffice2007Images();
}

CXTPOffice2007Theme::~CXTPOffice2007Theme()
{
    // At exit the set may have been destroyed before the theme: it is not made again for this.
    if (CXTPOffice2007Images* pImages = XTPOffice2007ImagesIfMade())
        pImages->RemoveAll();
}

CXTPOffice2007Images* CXTPOffice2007Theme::GetImages() const
{
    // Asked again each time rather than trusting m_pImages, which outlives the set at exit.
    return XTPOffice2007Images();
}

CXTPOffice2007Image* CXTPOffice2007Theme::LoadImage(LPCTSTR lpszImageFile) const
{
    CXTPOffice2007Images* pImages = GetImages();
    return pImages ? pImages->LoadImage(lpszImageFile) : nullptr;
}

COLORREF CXTPOffice2007Theme::GetImageColor(LPCTSTR lpszSection, LPCTSTR lpszKey) const
{
    CXTPOffice2007Images* pImages = GetImages();
    // Without a set the result is 0xFFFFFFFF, the value of CLR_INVALID, which no RGB() call can
    // produce.
    return pImages ? pImages->GetImageColor(lpszSection, lpszKey) : (COLORREF)-1;
}

// ---- colours ----

void CXTPOffice2007Theme::RefreshMetrics()
{
    // The base runs first because the assignments below overwrite the colours it sets up; calling
    // it later would put its own values back.
    CXTPOffice2003Theme::RefreshMetrics();

    // One pixel more than the system caption, but at least 18: a caption of 23 gives 24, and one
    // of 15 gives 18.
    m_nRibbonCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION) + 1, 18);

    auto color = [&](LPCTSTR lpszSection, LPCTSTR lpszKey) { return GetImageColor(lpszSection, lpszKey); };
    // The keys are named dark first, but the light colour is passed first to SetStandardValue.
    // Swapping the names at a call turns the shade upside down.
    auto gradient =
        [&](CXTPPaintManagerColorGradient& grc, LPCTSTR lpszSection, LPCTSTR lpszDark, LPCTSTR lpszLight, float fFactor)
    { grc.SetStandardValue(color(lpszSection, lpszLight), color(lpszSection, lpszDark), fFactor); };
    // Sets a single entry of the indexed colour table, passing SetColors arrays of length one.
    auto index = [&](int nIndex, COLORREF clr) { SetColors(1, &nIndex, &clr); };

    m_clrStatusTextColor = color("StatusBar", "StatusBarText");
    m_clrStatusBarShadow = color("StatusBar", "StatusBarShadow");
    gradient(m_grcStatusBarFaceTop, "StatusBar", "StatusBarFaceTopDark", "StatusBarFaceTopLight", 0.5f);
    gradient(m_grcStatusBarFaceBottom, "StatusBar", "StatusBarFaceBottomDark", "StatusBarFaceBottomLight", 0.5f);

    const COLORREF clrDockBar = color("Toolbar", "DockBarFace");
    // Both ends are the same colour, so the inherited dock-bar shading comes out flat.
    m_grcDockBar.SetStandardValue(clrDockBar, clrDockBar, 0.5f);
    gradient(m_grcToolBar, "Toolbar", "ToolbarFaceDark", "ToolbarFaceLight", 0.75f);
    m_clrToolBarShadow.SetStandardValue(color("Toolbar", "ToolbarFaceShadow"));
    gradient(m_grcExpandButton, "Toolbar", "ControlToolbarExpandDark", "ControlToolbarExpandLight", 0.75f);
    gradient(m_grcPopuped, "Toolbar", "ControlHighlightPopupedDark", "ControlHighlightPopupedLight", 0.5f);
    gradient(m_grcIconColumnPlain, "Toolbar", "MenuPopupGripperDark", "MenuPopupGripperLight", 0.5f);
    gradient(m_grcIconColumn, "Toolbar", "MenuPopupExpandedGripperDark", "MenuPopupExpandedGripperLight", 0.5f);
    // Copies the open-popup gradient, so it has to follow the assignment of m_grcPopuped above.
    m_grcBubble.SetStandardValueFrom(m_grcPopuped);
    if (m_pShadowManager)
        m_pShadowManager->SetShadowColor(0);
    m_clrTearOff.SetStandardValue(color("Toolbar", "MenuPopupTearOffGripper"));
    m_clrMenuBarText = color("Toolbar", "MenuBarText");

    index(41, RGB(246, 246, 246));
    index(43, color("Toolbar", "MenuPopupBorder"));
    index(38, color("Toolbar", "ToolbarGripper"));
    // These three, like 41, 47 and the greys below, are fixed values and stay the same whatever
    // image set is loaded.
    for (int nIndex : {44, 45, 46})
        index(nIndex, RGB(0, 0, 0));
    for (int nIndex : {60, 58, 35})
        index(nIndex, kGrey);
    index(54, color("Window", "WindowFrame"));
    m_clrFloatingCaption.SetStandardValue(color("Toolbar", "FloatingBarGripper"));
    m_clrFloatingCaptionText.SetStandardValue(color("Toolbar", "FloatingBarGripperText"));
    index(61, color("Toolbar", "FloatingBarBorder"));
    index(12, color("Workspace", "AppWorkspace"));
    index(51, color("Window", "ButtonFace"));
    // Reads back the tool bar shadow, which must therefore have been set already.
    index(52, m_clrToolBarShadow.GetValue());
    index(30, color("Toolbar", "ToolbarFace"));
    // Colour 39 also draws the status bar's pane borders and gripper dots in this theme, so a
    // change here shows there too.
    index(39, color("Toolbar", "ToolbarSeparator"));
    index(40, color("Toolbar", "ControlDisabledIcon"));
    m_clrWorkspaceClientTop = color("Workspace", "WorkspaceClientTop");
    m_clrWorkspaceClientMiddle = color("Workspace", "WorkspaceClientMiddle");
    m_clrWorkspaceClientBottom = color("Workspace", "WorkspaceClientBottom");
    // Message bar buttons use these entries in pairs of border and face: 32 with 31 when hot, 50
    // with 33 when pressed.
    index(31, color("Window", "HighlightSelected"));
    index(32, color("Window", "HighlightSelectedBorder"));
    index(33, color("Window", "HighlightPressed"));
    index(50, color("Window", "HighlightPressedBorder"));
    index(36, color("Window", "HighlightChecked"));
    index(37, color("Window", "HighlightCheckedBorder"));
    index(47, RGB(0, 0, 0));
    // Assigned after the base refresh, so it is TRUE whatever the base left in it.
    m_bLunaColors = TRUE;
    gradient(m_grcSelected, "Window", "HighlightSelectedDark", "HighlightSelectedLight", 0.5f);
    gradient(m_grcChecked, "Window", "HighlightCheckedDark", "HighlightCheckedLight", 0.5f);
    gradient(m_grcPressed, "Window", "HighlightPressedDark", "HighlightPressedLight", 0.5f);
    index(56, color("Toolbar", "ControlLabel"));
    index(53, color("Toolbar", "ControlEditBorder"));
    gradient(m_grcDisabledIcon, "Toolbar", "ControlDisabledIconDark", "ControlDisabledIconLight", 0.5f);
    gradient(m_grcMessageBarFace, "MessageBar", "MessageBarDark", "MessageBarLight", 0.5f);
    m_clrMessageBarFrame = color("MessageBar", "MessageBarFrame");
    m_clrMessageBarText = color("MessageBar", "MessageBarText");
    m_clrMessageBarFace = color("MessageBar", "MessageBar");

    // The bubble picture is painted from m_grcBubble, so it is rebuilt only once that gradient
    // holds its new colours.
    RefreshBubbleImage();
}

COLORREF CXTPOffice2007Theme::GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                                BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    // Only an enabled menu bar item at rest takes the menu bar's own text colour. As soon as it is
    // selected, pressed, checked or popped up, the base's choice applies, to suit the highlighted
    // face behind it.
    if (bEnabled && !bSelected && !bPressed && !bChecked && !bPopuped && barType == xtpBarTypeMenuBar)
        return m_clrMenuBarText;
    return CXTPOffice2003Theme::GetStateTextColor(bSelected, bPressed, bEnabled, bChecked, bPopuped, barType,
                                                  barPosition);
}

// ---- status bar and message bar ----

void CXTPOffice2007Theme::FillStatusBar(CDC* pDC, CXTPStatusBar* pBar)
{
    const CRect rc = pBar->GetClientRect();
    HorizontalLine(pDC, rc.left, rc.top, rc.right, m_clrStatusBarShadow);
    // The upper shade covers at most 8 rows under the shadow line. In a bar 23 high, row 0 is the
    // line, rows 1 to 8 the upper shade and rows 9 to 22 the lower one; in a bar of 9 rows or
    // fewer the lower part is empty.
    const int nSplit = std::min(rc.top + 9, (int)rc.bottom);
    GradientFill(pDC, CRect(rc.left, rc.top + 1, rc.right, nSplit), m_grcStatusBarFaceTop, FALSE);
    GradientFill(pDC, CRect(rc.left, nSplit, rc.right, rc.bottom), m_grcStatusBarFaceBottom, FALSE);
}

void CXTPOffice2007Theme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* /*pPane*/, BOOL bGripperPane)
{
    if (bGripperPane)
        return;
    VerticalLine(pDC, rc.right - 1, rc.top, rc.bottom - 2, GetColor(39));
    // The white highlight lies in column rc.right, just outside the pane's rectangle, so a pane
    // needs a spare pixel on its right.
    VerticalLine(pDC, rc.right, rc.top, rc.bottom - 2, kWhite);
}

void CXTPOffice2007Theme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    // Rows of 3, 2 and 1 dots from the corner, each a 2 x 2 square over its white shadow one pixel
    // down and right.
    const COLORREF clrDot = GetColor(39);
    for (int nRow = 0; nRow < 3; ++nRow)
    {
        // Dots repeat every 4 pixels, and the offset of 3 makes the corner dot's shadow end
        // exactly at the client edge: with right = 200 the dot covers 197 and 198, its shadow 198
        // and 199.
        const int y = rcClient.bottom - 3 - 4 * nRow;
        for (int nDot = 0; nDot < 3 - nRow; ++nDot)
        {
            const int x = rcClient.right - 3 - 4 * nDot;
            pDC->FillSolidRect(x + 1, y + 1, 2, 2, kWhite);
            pDC->FillSolidRect(x, y, 2, 2, clrDot);
        }
    }
}

void CXTPOffice2007Theme::FillMessageBar(CDC* pDC, CXTPMessageBar* pBar)
{
    pDC->FillSolidRect(pBar->GetClientRect(), m_clrMessageBarFace);
    CRect rcMessage = pBar->GetMessageRect();
    pDC->Draw3dRect(rcMessage, m_clrMessageBarFrame, m_clrMessageBarFrame);
    // Shrinking by one pixel keeps the gradient from covering the frame just drawn.
    rcMessage.DeflateRect(1, 1);
    GradientFill(pDC, rcMessage, m_grcMessageBarFace, FALSE);
}

void CXTPOffice2007Theme::DrawMessageBarButton(CDC* pDC, CXTPMessageBarButton* pButton)
{
    const CRect rc = pButton->GetRect();
    const BOOL bHot = pButton->IsHot();
    // Buttons other than close have just two looks, hot or framed white, and return before the
    // pressed test.
    if (pButton->GetID() != SC_CLOSE)
    {
        if (bHot)
            Rectangle(pDC, rc, 32, 31);
        else
        {
            pDC->FillSolidRect(rc, kWhite);
            pDC->Draw3dRect(rc, m_clrMessageBarFrame, m_clrMessageBarFrame);
        }
        return;
    }

    // Pressed is tested before hot, so a button that is both shows the pressed face. A close
    // button in neither state gets no background, and the bar's gradient shows through.
    if (pButton->IsPressed())
        Rectangle(pDC, rc, 50, 33);
    else if (bHot)
        Rectangle(pDC, rc, 32, 31);
    if (CXTPOffice2007Image* pImage = LoadImage("FRAMECAPTIONCLOSE17"))
    {
        // The first of five bands is used in every state; only the rectangle behind it changes. It
        // is centred at its own size, so a 16-pixel band in a 20-pixel button starts 2 pixels in.
        const CRect rcSrc = pImage->GetSource(0, 5);
        const CPoint pt(rc.left + (rc.Width() - rcSrc.Width()) / 2, rc.top + (rc.Height() - rcSrc.Height()) / 2);
        pImage->DrawImage(pDC, CRect(pt, rcSrc.Size()), rcSrc, CRect(0, 0, 0, 0), kTransparent);
    }
}

// ---- workspace ----

void CXTPOffice2007Theme::FillWorkspace(CDC* pDC, CRect rcClient)
{
    const int nSavedDC = pDC->SaveDC();
    // The picture may be wider or taller than the client area, so drawing is clipped to it;
    // RestoreDC at the end lifts the clip for the caller.
    pDC->IntersectClipRect(rcClient);
    if (CXTPOffice2007Image* pImage = LoadImage("WORKSPACETOPLEFT"))
    {
        const CRect rcSrc = pImage->GetSource(0, 1);
        // The width never drops below the picture's own: a narrow window cuts the picture off at
        // the right instead of squeezing it.
        const CRect rcImage(rcClient.left, rcClient.top, rcClient.left + std::max(rcSrc.Width(), rcClient.Width()),
                            rcClient.top + rcSrc.Height());
        // Only the image's last column stretches.
        pImage->DrawImage(pDC, rcImage, rcSrc, CRect(std::max(rcSrc.Width() - 1, 0), 0, 0, 0), kTransparent);

        const int nTop = rcImage.bottom;
        // The gradients fill only what remains below the picture, and a window no taller than the
        // picture needs none.
        if (rcClient.bottom > nTop)
        {
            // The upper gradient takes two thirds of the remaining height. With the picture ending
            // at 100 and the client at 400, the split is 100 + 300 * 2 / 3 = 300. Both gradients
            // have the middle colour there, so no seam shows.
            const int nMiddle = nTop + (rcClient.bottom - nTop) * 2 / 3;
            const CRect rcUpper(rcClient.left, nTop, rcClient.right, nMiddle);
            const CRect rcLower(rcClient.left, nMiddle, rcClient.right, rcClient.bottom);
            XTPDrawHelpers()->GradientFill(pDC->GetSafeHdc(), &rcUpper, m_clrWorkspaceClientTop,
                                           m_clrWorkspaceClientMiddle, FALSE);
            XTPDrawHelpers()->GradientFill(pDC->GetSafeHdc(), &rcLower, m_clrWorkspaceClientMiddle,
                                           m_clrWorkspaceClientBottom, FALSE);
        }
    }
    pDC->RestoreDC(nSavedDC);
}
