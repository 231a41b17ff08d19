/*
 * Draws a themed window frame: side borders, bottom rows, caption with icon, text and buttons, and
 * the parts of the frame beside a status bar. RefreshMetrics must run first, since it fills the
 * border and text colours and the caption font that the drawing reads. DrawFrame takes sizes and
 * states from the frame hook and calls DrawCaption, which in turn calls the button, icon and text
 * methods. CalcFrameRegion gives the matching window outline. Images are looked up by name at each
 * use, and a missing one leaves its piece undrawn.
 */
#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"

#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"
#include "toolkit/common/drawing/XTPBufferDC.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

#include <algorithm>

namespace
{

constexpr COLORREF kTransparent = RGB(255, 0, 255);
// How long a frame may take to answer for its drag icon.
constexpr UINT kDragIconTimeout = 100;
// The caption buttons' glyph sizes, by the button's width.
constexpr int kGlyphSmall = 13;
constexpr int kGlyphMedium = 17;
constexpr int kGlyphLarge = 23;

// Fills rows y0 up to but not including y1. An empty or reversed span draws nothing, which happens
// when the caption takes up the whole window height.
void FillColumn(CDC* pDC, int x, int y0, int y1, COLORREF clr)
{
    if (y1 > y0)
        pDC->FillSolidRect(x, y0, 1, y1 - y0, clr);
}

} // namespace

CXTPOffice2007Image* CXTPFramePaintManager::LoadImage(LPCTSTR lpszImageFile)
{
    CXTPOffice2007Images* pImages = XTPOffice2007Images();
    return pImages ? pImages->LoadImage(lpszImageFile) : nullptr;
}

void CXTPFramePaintManager::RefreshMetrics()
{
    m_nFrameCaptionHeight = std::max(::GetSystemMetrics(SM_CYCAPTION), 17);

    CXTPOffice2007Images* pImages = XTPOffice2007Images();
    const BOOL bLoaded = pImages && pImages->IsValid();
    // Without valid images each key gives -1, so colours of an earlier theme do not linger.
    auto color = [&](LPCTSTR lpszKey) { return bLoaded ? pImages->GetImageColor("Window", lpszKey) : (COLORREF)-1; };
    static const LPCTSTR kActive[4] = {"BorderActive0", "BorderActive1", "BorderActive2", "BorderActive3"};
    static const LPCTSTR kInactive[4] = {"BorderInactive0", "BorderInactive1", "BorderInactive2", "BorderInactive3"};
    for (int i = 0; i < 4; ++i)
    {
        m_clrFrameBorderActive[i] = color(kActive[i]);
        m_clrFrameBorderInactive[i] = color(kInactive[i]);
    }
    m_clrFrameCaptionTextActive = color("CaptionTextActive");
    m_clrFrameCaptionTextInActive = color("CaptionTextInActive");
    m_clrFrameCaptionTextActiveTitle = color("CaptionTextActiveTitle");

    // A font the application set stays.
    if (!m_fntFrameCaption.IsStandardFont() && m_fntFrameCaption.GetSafeHandle())
        return;
    // Reached only for a standard or not yet created font; the colours above are refreshed in
    // either case.
    CXTPNonClientMetrics ncm;
    LOGFONT lf = ncm.lfCaptionFont;
    lf.lfWeight = FW_NORMAL;
    if (m_pPaintManager && m_pPaintManager->m_bClearTypeTextQuality &&
        XTPOSVersionInfo()->IsClearTypeTextQualitySupported())
        lf.lfQuality = CLEARTYPE_QUALITY;
    if (m_pPaintManager && !m_pPaintManager->m_strStandardFace.IsEmpty() &&
        CXTPPaintManager::FontExists(m_pPaintManager->m_strStandardFace))
    {
        const CString& strFace = m_pPaintManager->m_strStandardFace;
        // A face name holds at most LF_FACESIZE - 1 characters, 31, plus the terminator; a longer
        // one is cut.
        const size_t nLength = std::min<size_t>(strFace.GetLength(), LF_FACESIZE - 1);
        std::copy_n((LPCTSTR)strFace, nLength, lf.lfFaceName);
        lf.lfFaceName[nLength] = 0;
    }
    // A negative height is a character height in pixels, so this is a minimum size: -9 becomes
    // -11, while -12 stays. Zero and positive heights are left alone.
    if (lf.lfHeight < 0 && lf.lfHeight > -11)
        lf.lfHeight = -11;
    m_fntFrameCaption.SetStandardFont(&lf);
}

// Builds the outline from horizontal strips. NULL means no region of its own: there is no hook,
// the size is empty or the window is maximized. Otherwise the caller receives a new region and
// must free it or pass its ownership on, for instance to SetWindowRgn.
HRGN CXTPFramePaintManager::CalcFrameRegion(IXTPFrameHook* pHook, int cx, int cy)
{
    if (!pHook || cx <= 0 || cy <= 0)
        return NULL;
    const HWND hWnd = pHook->GetFrameHwnd();
    if (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_MAXIMIZE))
        return NULL;

    // The bottom corners are stepped only when a visible status bar joins the frame and the border
    // is wider than 3 pixels. DrawFrame draws its bottom corner images under the same conditions,
    // so the two must change together.
    const BOOL bSteppedBottom = m_bFrameStatusBar && pHook->IsStatusBarVisible() && pHook->GetFrameBorder() > 3;
    // Eight is the most that can be needed: five strips in either case and three for a stepped
    // bottom.
    CRect rects[8];
    int nCount = 0;
    // The top rows are inset by 4, 2, 1 and 1 pixels to round the corners. For a width of 100, row
    // 0 covers columns 4 to 95, row 1 covers 2 to 97, and rows 2 and 3 cover 1 to 98.
    rects[nCount++] = CRect(4, 0, cx - 4, 1);
    rects[nCount++] = CRect(2, 1, cx - 2, 2);
    rects[nCount++] = CRect(1, 2, cx - 1, 3);
    rects[nCount++] = CRect(1, 3, cx - 1, 4);
    rects[nCount++] = CRect(0, 4, cx, cy - 4);
    if (bSteppedBottom)
    {
        // The same steps mirrored, from the fourth-last row down: two rows inset by 1, one by 2
        // and one by 4.
        rects[nCount++] = CRect(1, cy - 4, cx - 1, cy - 2);
        rects[nCount++] = CRect(2, cy - 2, cx - 2, cy - 1);
        rects[nCount++] = CRect(4, cy - 1, cx - 4, cy);
    }
    else
    {
        rects[nCount++] = CRect(0, cy - 4, cx, cy);
    }

    // CombineRgn needs an existing destination, so the union starts from an empty region.
    HRGN hRgn = ::CreateRectRgn(0, 0, 0, 0);
    for (int i = 0; i < nCount; ++i)
    {
        // A frame smaller than the steps keeps only what remains of them.
        if (rects[i].IsRectEmpty())
            continue;
        // The union copies the part's area, so the part is deleted at once and does not leak.
        HRGN hPart = ::CreateRectRgnIndirect(&rects[i]);
        ::CombineRgn(hRgn, hRgn, hPart, RGN_OR);
        ::DeleteObject(hPart);
    }
    return hRgn;
}

// Works in window coordinates with the origin at the frame's top left corner, so the device
// context must cover the whole window and not just its client area. The order matters where pieces
// overlap: the corner images of step 4 go over the borders and bottom rows.
void CXTPFramePaintManager::DrawFrame(CDC* pDC, IXTPFrameHook* pHook)
{
    if (!pDC || !pHook)
        return;
    const HWND hWnd = pHook->GetFrameHwnd();
    CRect rcWindow;
    if (!hWnd || !::GetWindowRect(hWnd, &rcWindow))
        return;
    // Only the size of the window rectangle is used; its screen position plays no part.
    const int cx = rcWindow.Width(), cy = rcWindow.Height();
    const int b = std::max(pHook->GetFrameBorder(), 0);
    const BOOL bActive = pHook->IsFrameActive();
    const BOOL bMaximized = (::GetWindowLong(hWnd, GWL_STYLE) & WS_MAXIMIZE) != 0;
    const COLORREF* clrBorder = bActive ? m_clrFrameBorderActive : m_clrFrameBorderInactive;
    const int nCaption = std::clamp(pHook->GetCaptionHeight(), 0, cy);

    int nStatus = 0;
    const BOOL bStatusBar = m_bFrameStatusBar && pHook->IsStatusBarVisible(&nStatus);
    nStatus = bStatusBar ? std::max(nStatus, 0) : 0;
    // Never above the caption's lower edge, even when the window is too small to hold both.
    const int nBottom = std::max(cy - b, nCaption);
    // The side borders stop one pixel above a status bar that joins the frame.
    const int nSideEnd = bStatusBar ? std::max(nBottom - nStatus - 1, nCaption) : nBottom;

    // 1. Side borders: three single columns, then the rest in the fourth colour; mirrored at the right.
    for (int x = 0; x < b; ++x)
    {
        const COLORREF clr = clrBorder[std::min(x, 3)];
        FillColumn(pDC, x, nCaption, nSideEnd, clr);
        FillColumn(pDC, cx - 1 - x, nCaption, nSideEnd, clr);
    }
    // 2. The bottom rows.
    if (b > 0)
    {
        // The last row is painted apart to give the outer edge its own colour. With a height of
        // 600 and a border of 4, rows 596 to 598 take the fourth colour and row 599 the first, or
        // the fourth too when the frame is active and maximized.
        pDC->FillSolidRect(0, nBottom, cx, std::max(cy - 1 - nBottom, 0), clrBorder[3]);
        pDC->FillSolidRect(0, cy - 1, cx, 1, bActive && bMaximized ? clrBorder[3] : clrBorder[0]);
    }

    // 3. The caption strip, or under a ribbon's caption the top border strip only.
    const int nState = bActive ? 0 : 1;
    CXTPOffice2007Image* pLeft = LoadImage("FRAMETOPLEFT");
    CXTPOffice2007Image* pRight = LoadImage("FRAMETOPRIGHT");
    CXTPOffice2007Image* pCenter = LoadImage("FRAMETOPCENTER");
    const CRect rcMargins(0, 5, 0, 3);
    if (pHook->IsSystemCaption())
    {
        DrawCaption(pDC, pHook, CRect(0, 0, cx, nCaption), bActive);
    }
    else if (pLeft && pRight && pCenter && b > 0)
    {
        // The corner images are cropped to the border's width, keeping their outer columns. With
        // an image 10 wide and a border of 4, the left piece takes columns 0 to 3 and the right
        // piece columns 6 to 9.
        CRect rcSrc = pLeft->GetSource(nState, 2);
        rcSrc.right = rcSrc.left + std::min(b, rcSrc.Width());
        pLeft->DrawImage(pDC, CRect(0, 0, rcSrc.Width(), nCaption), rcSrc, rcMargins, kTransparent);
        rcSrc = pRight->GetSource(nState, 2);
        rcSrc.left = rcSrc.right - std::min(b, rcSrc.Width());
        pRight->DrawImage(pDC, CRect(cx - rcSrc.Width(), 0, cx, nCaption), rcSrc, rcMargins, kTransparent);
        pCenter->DrawImage(pDC, CRect(b, 0, cx - b, std::min(b, nCaption)), pCenter->GetSource(nState, 2), rcMargins,
                           kTransparent);
    }

    // 4. The status bar's pieces of the frame.
    if (bStatusBar)
    {
        // These two pieces fill exactly the gap that step 1 left between the end of the side
        // borders and the bottom rows.
        const CRect rcLeft(0, nSideEnd, b, nBottom);
        const CRect rcRight(cx - b, nSideEnd, cx, nBottom);
        if (CXTPOffice2007Image* pImage = LoadImage("STATUSBARLIGHT"))
            pImage->DrawImage(pDC, rcLeft, pImage->GetSource(0, 1), CRect(0, 0, 0, 0), kTransparent);
        if (CXTPOffice2007Image* pImage = LoadImage("STATUSBARDARK"))
            pImage->DrawImage(pDC, rcRight, pImage->GetSource(0, 1), CRect(0, 0, 0, 0), kTransparent);
        if (b > 3)
        {
            if (CXTPOffice2007Image* pImage = LoadImage("FRAMEBOTTOMLEFT"))
            {
                // Drawn at the image's own size and anchored to the window's corner, so the
                // picture is not stretched.
                const CRect rcSrc = pImage->GetSource(nState, 2);
                pImage->DrawImage(pDC, CRect(CPoint(0, cy - rcSrc.Height()), rcSrc.Size()), rcSrc, CRect(0, 0, 0, 0),
                                  kTransparent);
            }
            if (CXTPOffice2007Image* pImage = LoadImage("FRAMEBOTTOMRIGHT"))
            {
                const CRect rcSrc = pImage->GetSource(nState, 2);
                pImage->DrawImage(pDC, CRect(CPoint(cx - rcSrc.Width(), cy - rcSrc.Height()), rcSrc.Size()), rcSrc,
                                  CRect(0, 0, 0, 0), kTransparent);
            }
        }
    }
}

// Paints the strip from back to front: background images, icon, buttons, then the text in the
// space that remains. The icon fixes the text's left end and the buttons its right end, so both
// have to come before the text.
void CXTPFramePaintManager::DrawCaption(CDC* pDC, IXTPFrameHook* pHook, const CRect& rcCaption, BOOL bActive)
{
    if (rcCaption.IsRectEmpty())
        return;
    const HWND hWnd = pHook->GetFrameHwnd();
    // From here on the drawing goes to this buffer, not to pDC, so the strip reaches the screen in
    // one go and does not flicker.
    CXTPBufferDC dc(pDC->GetSafeHdc(), rcCaption);
    const int nState = bActive ? 0 : 1;
    const CRect rcMargins(0, 5, 0, 3);
    CXTPOffice2007Image* pLeft = LoadImage("FRAMETOPLEFT");
    CXTPOffice2007Image* pRight = LoadImage("FRAMETOPRIGHT");
    CXTPOffice2007Image* pCenter = LoadImage("FRAMETOPCENTER");
    int nLeftWidth = 0, nRightWidth = 0;
    if (pLeft)
    {
        // The left image may take the full width and the right one only what is left, so the
        // centre never gets a negative width: a caption 15 wide with images 10 wide splits into
        // 10, 5 and 0.
        nLeftWidth = std::min(pLeft->GetWidth(), rcCaption.Width());
        pLeft->DrawImage(&dc, CRect(rcCaption.left, rcCaption.top, rcCaption.left + nLeftWidth, rcCaption.bottom),
                         pLeft->GetSource(nState, 2), rcMargins, kTransparent);
    }
    if (pRight)
    {
        nRightWidth = std::min(pRight->GetWidth(), rcCaption.Width() - nLeftWidth);
        pRight->DrawImage(&dc, CRect(rcCaption.right - nRightWidth, rcCaption.top, rcCaption.right, rcCaption.bottom),
                          pRight->GetSource(nState, 2), rcMargins, kTransparent);
    }
    if (pCenter)
        pCenter->DrawImage(
            &dc, CRect(rcCaption.left + nLeftWidth, rcCaption.top, rcCaption.right - nRightWidth, rcCaption.bottom),
            pCenter->GetSource(nState, 2), rcMargins, kTransparent);

    const int nBorder = std::max(pHook->GetFrameBorder(), 0);
    // Icon and text are centred in the part below the top border; the minimum keeps the rectangle
    // from turning over when the caption is lower than the border.
    const CRect rcContent(rcCaption.left, rcCaption.top + std::min(nBorder, rcCaption.Height()), rcCaption.right,
                          rcCaption.bottom);
    int nTextLeft = rcContent.left + 7;
    if (HICON hIcon = GetFrameSmallIcon(hWnd))
    {
        const CSize szIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
        const CPoint ptIcon(rcContent.left + 7, rcContent.top + (rcContent.Height() - szIcon.cy) / 2);
        // The icon keeps its orientation on a mirrored caption.
        const DWORD dwLayout = ::GetLayout(dc.GetSafeHdc());
        if (dwLayout & LAYOUT_RTL)
            ::SetLayout(dc.GetSafeHdc(), dwLayout | LAYOUT_BITMAPORIENTATIONPRESERVED);
        dc.DrawState(ptIcon, szIcon, hIcon, DST_ICON | DSS_NORMAL);
        if (dwLayout & LAYOUT_RTL)
            ::SetLayout(dc.GetSafeHdc(), dwLayout);
        // With an icon 16 wide the text starts at 7 + 16 + 5 = 28 pixels; without an icon it
        // starts at 7.
        nTextLeft = ptIcon.x + szIcon.cx + 5;
    }

    int nTextRight = rcContent.right - nBorder;
    for (int i = 0; i < pHook->GetCaptionButtonCount(); ++i)
    {
        const XTP_FRAME_CAPTION_BUTTON button = pHook->GetCaptionButton(i);
        if (!button.bVisible)
            continue;
        // On an inactive frame the buttons get the glyph of a disabled one, whatever their own
        // enabled state.
        DrawFrameCaptionButton(&dc, button.rc, button.nCommand, button.bHot, button.bPressed,
                               button.bEnabled && bActive);
        // Taking the minimum finds the leftmost visible button in whatever order the hook lists
        // them.
        nTextRight = std::min(nTextRight, (int)button.rc.left);
    }

    const CRect rcText(nTextLeft, rcContent.top, nTextRight, rcContent.bottom);
    if (rcText.right > rcText.left)
        DrawCaptionText(&dc, rcText, CWnd::FromHandle(hWnd), bActive);
}

void CXTPFramePaintManager::DrawFrameCaptionButton(CDC* pDC, CRect rc, UINT nCommand, BOOL bHot, BOOL bPressed,
                                                   BOOL bActive)
{
    if (!pDC || rc.IsRectEmpty())
        return;
    // Picks the glyph's state: 0 at rest, 1 hot, or pressed with the mouse moved off, 2 pressed
    // under the mouse, 3 inactive. Inactive wins over the others.
    int nState = 0;
    if (!bActive)
        nState = 3;
    else if (bPressed)
        nState = bHot ? 2 : 1;
    else
        nState = bHot ? 1 : 0;

    if (bHot || bPressed)
    {
        // The background shows only for a hot or pressed button; its second picture needs both at
        // once.
        if (CXTPOffice2007Image* pBack = LoadImage("FRAMECAPTIONBUTTON"))
            pBack->DrawImage(pDC, rc, pBack->GetSource(bHot && bPressed ? 1 : 0, 2), CRect(3, 3, 3, 3), kTransparent);
    }

    // Restore is the fallback for commands other than the three tested here.
    LPCTSTR lpszGlyph = "RESTORE";
    if (nCommand == SC_CLOSE)
        lpszGlyph = "CLOSE";
    else if (nCommand == SC_MINIMIZE)
        lpszGlyph = "MINIMIZE";
    else if (nCommand == SC_MAXIMIZE)
        lpszGlyph = "MAXIMIZE";
    // A width up to 14 takes the glyph of 13, 15 to 26 that of 17, and 27 or more that of 23. A
    // close button 20 wide therefore loads "FRAMECAPTIONCLOSE17".
    const int nSize = rc.Width() < 15 ? kGlyphSmall : rc.Width() < 27 ? kGlyphMedium : kGlyphLarge;
    CString strName;
    strName.Format("FRAMECAPTION%s%i", lpszGlyph, nSize);
    CXTPOffice2007Image* pGlyph = LoadImage(strName);
    if (!pGlyph)
        return;
    const CRect rcSrc = pGlyph->GetSource(nState, 5);
    // The glyph keeps its size and is centred; the background alone is fitted to the button.
    const CPoint pt(rc.left + (rc.Width() - rcSrc.Width()) / 2, rc.top + (rc.Height() - rcSrc.Height()) / 2);
    pGlyph->DrawImage(pDC, CRect(pt, rcSrc.Size()), rcSrc, CRect(0, 0, 0, 0), kTransparent);
}

void CXTPFramePaintManager::DrawCaptionText(CDC* pDC, CRect rc, CWnd* pFrame, BOOL bActive)
{
    if (!pDC || !pFrame || !pFrame->GetSafeHwnd())
        return;
    CString strCaption;
    CXTPDrawHelpers::GetWindowCaption(pFrame->GetSafeHwnd(), strCaption);
    if (strCaption.IsEmpty())
        return;

    // The font is a member that RefreshMetrics may replace, so it must not stay selected in the
    // context; the old one goes back at the end.
    CFont* pOldFont = pDC->SelectObject(&m_fntFrameCaption);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrText = bActive ? m_clrFrameCaptionTextActive : m_clrFrameCaptionTextInActive;
    pDC->SetTextColor(clrText);
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

    // "Document - Frame": the frame's title in a colour of its own.
    CString strTitle;
    const DWORD dwStyle = pFrame->GetStyle();
    const BOOL bRTL = (pFrame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
    // The title stays empty for a right-to-left window, for one that does not add its title to the
    // caption and for one that is no frame; the caption is then drawn in one piece. The IsFrameWnd
    // test also guards the cast.
    if ((dwStyle & FWS_ADDTOTITLE) && pFrame->IsFrameWnd() && !bRTL)
        strTitle = static_cast<CFrameWnd*>(pFrame)->GetTitle();
    const int nCaption = strCaption.GetLength(), nTitle = strTitle.GetLength();
    // "Doc1 - Editor" with the title "Editor" splits into "Doc1 - " and "Editor". A caption equal
    // to the title has no first part and is drawn whole.
    if (nTitle > 0 && nCaption > nTitle && strCaption.Right(nTitle) == strTitle)
    {
        const CString strFirst = strCaption.Left(nCaption - nTitle);
        pDC->DrawText(strFirst, rc, nFormat);
        // The width is measured with the caption font, which must be selected by now. If the first
        // part fills the rectangle, the title would start within 5 pixels of the right edge or
        // beyond it and is left out.
        const CRect rcTitle(rc.left + pDC->GetTextExtent(strFirst).cx + 2, rc.top, rc.right, rc.bottom);
        if (rcTitle.left < rc.right - 5)
        {
            // On an inactive frame both parts keep the inactive colour.
            if (bActive)
                pDC->SetTextColor(m_clrFrameCaptionTextActiveTitle);
            pDC->DrawText(strTitle, CRect(rcTitle), nFormat);
        }
    }
    else
    {
        pDC->DrawText(strCaption, rc, nFormat);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// Tries the window's own icon, the icon of its class, the drag icon and last the system's stock
// icon. The handle is borrowed, so the caller must not destroy it.
HICON CXTPFramePaintManager::GetFrameSmallIcon(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return NULL;
    HICON hIcon = (HICON)::SendMessage(hWnd, WM_GETICON, ICON_SMALL, 0);
    if (!hIcon)
        hIcon = (HICON)::GetClassLongPtr(hWnd, GCLP_HICONSM);
    if (hIcon)
        return hIcon;

    const DWORD dwStyle = (DWORD)::GetWindowLong(hWnd, GWL_STYLE);
    const DWORD dwExStyle = (DWORD)::GetWindowLong(hWnd, GWL_EXSTYLE);
    // Windows of these styles get no substitute icon: those without a system menu, tool windows,
    // modal dialog frames and those with a dialog frame but no border bit. An icon they supply
    // themselves was already returned above.
    if (!(dwStyle & WS_SYSMENU) || (dwExStyle & WS_EX_TOOLWINDOW) || (dwStyle & WS_CAPTION) == WS_DLGFRAME ||
        (dwExStyle & WS_EX_DLGMODALFRAME))
        return NULL;

    DWORD_PTR dwResult = 0;
    // The time limit keeps a hung window from stalling the drawing; a timeout or an empty answer
    // leads to the stock icon.
    if (::SendMessageTimeout(hWnd, WM_QUERYDRAGICON, 0, 0, SMTO_NORMAL, kDragIconTimeout, &dwResult) && dwResult)
        return (HICON)dwResult;
    return ::LoadIcon(NULL, IDI_WINLOGO);
}

// Unlike the small icon there is no substitute here: the result is NULL when neither the window
// nor its class has a large icon.
HICON CXTPFramePaintManager::GetFrameLargeIcon(HWND hWnd)
{
    if (!hWnd || !::IsWindow(hWnd))
        return NULL;
    HICON hIcon = (HICON)::SendMessage(hWnd, WM_GETICON, ICON_BIG, 0);
    if (!hIcon)
        hIcon = (HICON)::GetClassLongPtr(hWnd, GCLP_HICON);
    return hIcon;
}
