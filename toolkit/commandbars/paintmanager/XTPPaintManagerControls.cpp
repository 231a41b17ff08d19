// Measuring and drawing controls: the entry per control, the tool-bar control of every type and
// style, captions and their keyboard cues, large-button captions, edit and combo labels, popup
// items and the bars' own buttons.
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/popups/XTPPopupBar.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"

#include <algorithm>
#include <vector>

namespace
{

// The types that carry a drop-down glyph in a large button's caption.
BOOL IsPopupType(XTPControlType type)
{
    return type == xtpControlPopup || type == xtpControlButtonPopup || type == xtpControlSplitButtonPopup;
}

// The extent of a text in the DC's font.
CSize TextExtent(CDC* pDC, const CString& str)
{
    return str.IsEmpty() ? CSize(0, 0) : pDC->GetTextExtent(str);
}

// The height of " " in a font.
int SpaceHeight(CDC* pDC, CFont* pFont)
{
    // The font is selected for this function alone, so callers can ask for the height of one font
    // while measuring in another.
    CXTPFontDC font(pDC, pFont);
    return pDC->GetTextExtent(" ", 1).cy;
}

// Takes the string by value, so stripping the mnemonics leaves the caller's caption unchanged.
CString Stripped(CString str)
{
    CXTPPaintManager::StripMnemonics(str);
    return str;
}

// A control without a bar counts as one on a normal tool bar; BarPositionOf likewise places it at
// the top. This lets the state and colour methods work without a null test.
XTPBarType BarTypeOf(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    return pBar ? pBar->GetType() : xtpBarTypeNormal;
}

XTPBarPosition BarPositionOf(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    return pBar ? pBar->GetPosition() : xtpBarTop;
}

// A one-pixel polyline in the colour; the end point is drawn too.
void Polyline(CDC* pDC, std::initializer_list<CPoint> points, COLORREF clr)
{
    // The pen must be out of the DC before it is destroyed at the end of the function, which is
    // why the old one is selected back last.
    CPen pen(PS_SOLID, 1, clr);
    CPen* pOld = pDC->SelectObject(&pen);
    const CPoint* pPrev = nullptr;
    for (const CPoint& pt : points)
    {
        if (pPrev)
        {
            pDC->MoveTo(*pPrev);
            pDC->LineTo(pt);
        }
        pPrev = &pt;
    }
    // LineTo stops short of its end point, so the last pixel is set by hand. The list must hold at
    // least one point, as pPrev is dereferenced here without a test.
    pDC->SetPixel(*pPrev, clr);
    pDC->SelectObject(pOld);
}

} // namespace

// On a popup bar an existing image is enough. On other bars the style must also be one of the two
// named below, so an automatic style or a caption below the icon gives FALSE.
BOOL XTPControlShowsImage(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bImage = pControl->GetImage(pControl->GetIconSize().cx) != nullptr;
    if (pBar && pBar->GetType() == xtpBarTypePopup)
        return bImage;
    const XTPButtonStyle style = pControl->GetStyle();
    return bImage && (style == xtpButtonIcon || style == xtpButtonIconAndCaption);
}

// Overlapping the caption by a single pixel is enough to count. The test applies to ribbon bars
// with DWM enabled and gives FALSE for the rest, a null bar included.
BOOL XTPIsRectInRibbonCaption(CXTPCommandBar* pBar, CRect rc)
{
    if (!pBar || !pBar->IsRibbonBar() || !pBar->IsDwmEnabled())
        return FALSE;
    CRect rcMeet;
    return rcMeet.IntersectRect(pBar->GetRibbonCaptionRect(), rc);
}

BOOL XTPIsControlInRibbonCaption(CXTPControl* pControl)
{
    return pControl && XTPIsRectInRibbonCaption(pControl->GetParent(), pControl->GetRect());
}

// ---- the state of a control ----

void CXTPPaintManager::DrawControlEntry(CDC* pDC, CXTPControl* pControl)
{
    // The BOOLs go over in the order selected, pressed, enabled, checked, popuped. The compiler
    // can't notice two of them swapped, so check the order when changing this call.
    DrawControlFace(pDC, pControl->GetRect(), pControl->GetSelected(), pControl->GetPressed(), pControl->GetEnabled(),
                    pControl->GetChecked(), pControl->GetPopuped(), BarTypeOf(pControl), BarPositionOf(pControl));
}

COLORREF CXTPPaintManager::GetControlTextColor(CXTPControl* pControl)
{
    const XTPBarType barType = BarTypeOf(pControl);
    const XTPBarPosition barPosition = BarPositionOf(pControl);
    BOOL bEnabled = pControl->GetEnabled();
    const XTPControlType type = pControl->GetType();
    // Outside popups, check boxes and radio buttons are drawn without a face behind them, so their
    // text keeps the plain colour when selected or pressed.
    if ((type == xtpControlCheckBox || type == xtpControlRadioButton) && barType != xtpBarTypePopup)
        return GetStateTextColor(FALSE, FALSE, bEnabled, FALSE, FALSE, barType, barPosition);
    if (type == xtpControlSplitButtonPopup)
    {
        // A split button's enabled value is more than a yes or no. The text is grey at 0, and also
        // at 4 when the caption is below the icon or at 5 for the other styles. A value of 4 with
        // the caption beside the icon thus still counts as enabled.
        const int nDisabled = pControl->GetStyle() == xtpButtonIconAndCaptionBelow ? 4 : 5;
        bEnabled = bEnabled != 0 && bEnabled != nDisabled;
    }
    return GetStateTextColor(pControl->GetSelected(), pControl->GetPressed(), bEnabled, pControl->GetChecked(),
                             pControl->GetPopuped(), barType, barPosition);
}

// ---- captions ----

CSize CXTPPaintManager::DrawControlText(CDC* pDC, LPCTSTR lpszCaption, CRect rc, UINT nFormat, BOOL bDraw,
                                        BOOL bSelected, BOOL bEnabled)
{
    // Returns the text's extent when measuring and a zero size when drawing. Drawing uses the DC's
    // current font and text colour, so the caller has to set both.
    CString strCaption(lpszCaption);
    if (!bDraw)
    {
        CRect rcCalc(0, 0, 0, 0);
        // Of the caller's flags only DT_NOPREFIX is passed on, because it decides whether
        // ampersands add to the width. Alignment and ellipsis don't matter with an empty rectangle
        // to start from.
        pDC->DrawText(strCaption, rcCalc, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | (nFormat & DT_NOPREFIX));
        return rcCalc.Size();
    }
    nFormat |= DT_SINGLELINE | DT_VCENTER;
    // The embossed look is a light copy one pixel down and to the right, with the normal text
    // drawn over it afterwards. A selected item goes without the light copy.
    if (!bEnabled && !bSelected && m_bEmbossedDisabledText)
    {
        // SetTextColor returns the previous colour, which has to be back in place for the main
        // text below.
        const COLORREF clrText = pDC->SetTextColor(GetColor(COLOR_3DHIGHLIGHT));
        pDC->DrawText(strCaption, rc + CPoint(1, 1), nFormat);
        pDC->SetTextColor(clrText);
    }
    pDC->DrawText(strCaption, rc, nFormat);
    return CSize(0, 0);
}

CSize CXTPPaintManager::DrawControlCaption(CDC* pDC, CXTPControl* pControl, CString strCaption, CRect rc, UINT nFormat,
                                           BOOL bDraw)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    // A setting of -1 leaves the choice to the bar, and a control without a bar shows its cues.
    // Any other value overrides the bar: 0 hides them, the rest show them.
    const BOOL bCues = m_nKeyboardCues != -1 ? m_nKeyboardCues != 0 : (!pBar || pBar->IsKeyboardCuesVisible());
    // Once the markers are stripped, DT_NOPREFIX keeps DrawText from reading a remaining ampersand
    // as a new one. The two steps belong together.
    if (!bCues)
    {
        StripMnemonics(strCaption);
        nFormat |= DT_NOPREFIX;
    }
    // Text over a DWM ribbon caption needs an alpha channel, which plain DrawText doesn't write.
    // Measuring skips this branch and goes through DrawControlText as usual.
    if (bDraw && XTPIsControlInRibbonCaption(pControl))
    {
        DrawTextComposited(pDC, strCaption, rc, nFormat | DT_SINGLELINE | DT_VCENTER, pDC->GetTextColor());
        return CSize(0, 0);
    }
    return DrawControlText(pDC, strCaption, rc, nFormat, bDraw, pControl->GetSelected(), pControl->GetEnabled());
}

void CXTPPaintManager::DrawTextComposited(CDC* pDC, const CString& strText, CRect rc, UINT nFormat, COLORREF clrText)
{
    CXTPWinThemeWrapper theme;
    theme.OpenThemeData(NULL, L"GLOBALS");
    // Without the theme, or with nothing to draw into, plain DrawText takes over. An empty
    // rectangle also couldn't give a usable bitmap size.
    if (!theme.GetThemeHandle() || rc.IsRectEmpty())
    {
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    // The text is drawn with alpha into a copy of what lies below, which then goes back in place.
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = rc.Width();
    // A negative height makes the bitmap top-down, which DrawThemeTextEx expects for composited
    // text, along with the 32 bits per pixel set below.
    bmi.bmiHeader.biHeight = -rc.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(pDC->GetSafeHdc(), &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    if (!hBitmap)
    {
        pDC->DrawText(strText, rc, nFormat);
        return;
    }
    // The bitmap and font that leave this DC are remembered and selected back at the end, since
    // GDI objects must not be deleted while they are selected.
    HDC hMemDC = ::CreateCompatibleDC(pDC->GetSafeHdc());
    HGDIOBJ hOldBitmap = ::SelectObject(hMemDC, hBitmap);
    // A new memory DC starts with a default font, so the font of the target DC is handed over; the
    // text would otherwise change its look and width.
    HGDIOBJ hOldFont = ::SelectObject(hMemDC, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
    ::BitBlt(hMemDC, 0, 0, rc.Width(), rc.Height(), pDC->GetSafeHdc(), rc.left, rc.top, SRCCOPY);

    DTTOPTS opts = {};
    opts.dwSize = sizeof(opts);
    opts.dwFlags = 0x2000 | 0x1; // DTT_COMPOSITED | DTT_TEXTCOLOR
    opts.crText = clrText;
    // The buffer has one place per byte of the string and one for the final null. Converting can't
    // produce more wide characters than there are bytes, so it always fits.
    std::vector<wchar_t> wide(strText.GetLength() + 1, 0);
    ::MultiByteToWideChar(CP_ACP, 0, strText, -1, wide.data(), (int)wide.size());
    // The bitmap starts at its own origin, so the text rectangle has to as well; the copy back
    // adds rc.left and rc.top again.
    CRect rcText(0, 0, rc.Width(), rc.Height());
    theme.DrawThemeTextEx(hMemDC, 0, 0, wide.data(), -1, nFormat, &rcText, &opts);

    ::BitBlt(pDC->GetSafeHdc(), rc.left, rc.top, rc.Width(), rc.Height(), hMemDC, 0, 0, SRCCOPY);
    ::SelectObject(hMemDC, hOldFont);
    ::SelectObject(hMemDC, hOldBitmap);
    ::DeleteDC(hMemDC);
    ::DeleteObject(hBitmap);
}

// ---- metrics ----

CRect CXTPPaintManager::GetSplitButtonCommandRect(CXTPControl* pControl)
{
    // Gives the part of a split button that runs the command, by taking the drop-down part off the
    // whole rectangle. Which side is cut, and by how much, depends on the bar and the style.
    CRect rc = pControl->GetRect();
    CXTPCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() == xtpBarTypePopup)
    {
        rc.right -= m_nSplitButtonPopupWidth;
        return rc;
    }
    // In a large split button the caption band is the drop-down part, so what remains is the icon
    // area. On a vertical bar that band is at the left instead of the bottom.
    if (pControl->GetStyle() == xtpButtonIconAndCaptionBelow)
    {
        if (GetTextOrientation(pControl) == 1)
            rc.left += GetLargeButtonCaptionHeight();
        else
            rc.bottom -= GetLargeButtonCaptionHeight();
        return rc;
    }
    // The extra pixel leaves out the dividing line as well: with a right edge of 100 and a
    // drop-down width of 12, the command part ends at 87.
    rc.right -= m_nSplitButtonDropDownWidth + 1;
    return rc;
}

// The box grows with the control height or the icon, whichever needs more. A 16-pixel icon and a
// control height of 22 give 26 by 22; a 32-pixel icon gives 36 by 38.
CSize CXTPPaintManager::GetPopupBarImageSize(CXTPCommandBar* pBar)
{
    const CSize szIcon = pBar ? pBar->GetIconSize() : CSize(16, 16);
    const int nHeight = GetControlHeight();
    return CSize(std::max(nHeight + 4, (int)szIcon.cx + 4), std::max(nHeight, (int)szIcon.cy + 6));
}

// The width of the icon column at the left of a popup, one pixel wider than the image box, and
// zero on other bars. With a box of 26 it is 27, or 53 when the popup shows two columns. The
// second column also needs the bar's gripper to be shown.
int CXTPPaintManager::GetPopupBarGripperWidth(CXTPCommandBar* pBar)
{
    if (!pBar || pBar->GetType() != xtpBarTypePopup)
        return 0;
    const int nWidth = GetPopupBarImageSize(pBar).cx;
    auto* pPopupBar = DYNAMIC_DOWNCAST(CXTPPopupBar, pBar);
    if (pPopupBar && pPopupBar->IsDoubleGripper() && pBar->GetShowGripper())
        return 2 * nWidth + 1;
    return nWidth + 1;
}

// Breaks the caption at a space near its middle, which is dropped. "Paste Special" has 13
// characters and a half of 6: positions 6 and 7 hold no space, then 5 does, giving "Paste" and
// "Special". If no space is found, everything stays in the first line.
void CXTPPaintManager::SplitCaption(const CString& strCaption, CString& strLine1, CString& strLine2)
{
    strLine1 = strCaption;
    strLine2.Empty();
    const int nLength = strCaption.GetLength();
    // Very short captions, those without a space and those starting with one stay in a single
    // line. The length test also protects the read of the first character.
    if (nLength < 4 || strCaption.Find(' ') < 0 || strCaption[0] == ' ')
        return;
    const int nHalf = nLength / 2;
    // The search ends at position 2 on the left, so a single letter is not split off: "A Bcdef"
    // stays in one line.
    for (int i = 0; i < nHalf - 1; ++i)
    {
        // Each round tries one place on either side of the middle, the left one first, so the
        // halves come out about equally long.
        for (int nPos : {nHalf - i, nHalf + 1 + i})
        {
            if (nPos >= 0 && nPos < nLength && strCaption[nPos] == ' ')
            {
                strLine1 = strCaption.Left(nPos);
                strLine2 = strCaption.Mid(nPos + 1);
                return;
            }
        }
    }
}

// ---- tool-bar controls ----

CSize CXTPPaintManager::DrawLargeButtonCaption(CDC* pDC, CXTPControl* pControl, CRect rc, BOOL bDraw, BOOL bVert)
{
    CString strLine1;
    CString strLine2;
    // The mnemonics are taken out before splitting, so they neither count towards the middle nor
    // widen a line. This goes with DT_NOPREFIX in the drawing below.
    const CString strCaption = Stripped(pControl->GetCaption());
    if (m_bSplitLargeCaption)
        SplitCaption(strCaption, strLine1, strLine2);
    else
        strLine1 = strCaption;
    const BOOL bGlyph = IsPopupType(pControl->GetType());
    const CSize sz1 = TextExtent(pDC, strLine1);
    const CSize sz2 = TextExtent(pDC, strLine2);
    if (!bDraw)
    {
        // The glyph sits beside the second line, so its 8 pixels are added there. For a popup with
        // lines of 40 and 30 the width is max(40, 38) = 40. The height is fixed, and a vertical
        // bar swaps the two.
        const CSize sz(std::max((int)sz1.cx, (int)sz2.cx + (bGlyph ? 8 : 0)), 24);
        return bVert ? CSize(sz.cy, sz.cx) : sz;
    }

    const BOOL bSelected = pControl->GetSelected();
    const BOOL bEnabled = pControl->GetEnabled();
    const UINT nFormat = DT_NOPREFIX | DT_NOCLIP;
    if (!bVert)
    {
        // Each line is centred vertically in its own half of the band. The upper rectangle reaches
        // one pixel into the lower half.
        const int nMiddle = (rc.top + rc.bottom) / 2;
        DrawControlText(pDC, strLine1, CRect(rc.left, rc.top, rc.right, nMiddle + 1), nFormat | DT_CENTER, TRUE,
                        bSelected, bEnabled);
        // The second line and the glyph are centred as one block. In a width of 60 with a text of
        // 30, the block starts 10 pixels in and the glyph's point lies at 45.
        const int x2 = rc.left + (rc.Width() - (sz2.cx + (bGlyph ? 9 : 0))) / 2;
        if (!strLine2.IsEmpty())
            DrawControlText(pDC, strLine2, CRect(x2, nMiddle, x2 + sz2.cx, rc.bottom), nFormat, TRUE, bSelected,
                            bEnabled);
        if (bGlyph)
        {
            // Without a second line the glyph stands alone in the middle of the lower half.
            const CPoint pt(strLine2.IsEmpty() ? rc.CenterPoint().x - 1 : x2 + sz2.cx + 5, (nMiddle + rc.bottom) / 2);
            DrawDropDownGlyph(pDC, pControl, pt, bSelected, pControl->GetPopuped(), bEnabled, FALSE);
        }
        return CSize(0, 0);
    }
    // Columns of vertical text, read top to bottom; the text extends left of its reference edge.
    const int cx = rc.CenterPoint().x;
    // The first line goes into the right-hand column. With rc from 0 to 40 and a text height of
    // 13, cx is 20 and x1 is 39 - 3 = 36, so the text covers roughly 23 to 36.
    const int x1 = rc.right - 1 - (rc.right - cx - (int)sz1.cy) / 2;
    const int y1 = rc.top + (rc.Height() - (int)sz1.cx + 1) / 2;
    DrawControlText(pDC, strLine1, CRect(x1, y1, rc.right - 1, rc.bottom), nFormat, TRUE, bSelected, bEnabled);
    // The second line goes into the left-hand column in the same way: for the same numbers x2 is
    // 21 - 4 = 17. The + 1 makes the halved remainder round up.
    const int x2 = cx + 1 - (cx - rc.left - (int)sz2.cy + 1) / 2;
    const int y2 = rc.top + (rc.Height() - ((int)sz2.cx + (bGlyph ? 8 : 0)) + 1) / 2;
    if (!strLine2.IsEmpty())
        DrawControlText(pDC, strLine2, CRect(x2, y2, cx + 1, rc.bottom), nFormat, TRUE, bSelected, bEnabled);
    // On a vertical bar the glyph follows the end of the second line downwards. With an empty
    // second line y2 alone determines its place.
    if (bGlyph)
        DrawDropDownGlyph(pDC, pControl, CPoint((rc.left + cx + 2) / 2 - 2, y2 + sz2.cx + 4), bSelected,
                          pControl->GetPopuped(), bEnabled, TRUE);
    return CSize(0, 0);
}

// The control's state as the parts of DrawToolBarControl read it, taken once in the control's font.
struct CXTPPaintManager::ToolBarControl
{
    // pDC must already hold the control's font, because the constructor ends by measuring the
    // caption. The object keeps plain pointers to the DC, control and bar, so it must not outlive
    // the call that made it.
    ToolBarControl(CXTPPaintManager* pPaintManager, CDC* pDC_, CXTPControl* pControl_, BOOL bDraw_)
        : pDC(pDC_), pControl(pControl_), bDraw(bDraw_), rc(bDraw_ ? pControl_->GetRect() : CRect(0, 0, 0, 0)),
          type(pControl_->GetType()), style(pControl_->GetStyle()),
          szIcon(pPaintManager->GetControlIconSize(pControl_)), szButton(pControl_->GetButtonSize()),
          bVert(pPaintManager->GetTextOrientation(pControl_) == 1), pBar(pControl_->GetParent())
    {
        // An automatic style shows the icon on everything but a plain popup, which then appears
        // with its caption alone.
        const BOOL bIconStyle = style == xtpButtonIcon || style == xtpButtonIconAndCaption ||
                                style == xtpButtonIconAndCaptionBelow ||
                                (style == xtpButtonAutomatic && type != xtpControlPopup);
        pImage = bIconStyle && pControl->GetResolvedIconId() > 0 ? pControl->GetImage(szIcon.cx) : nullptr;
        bCaption = pControl->IsCaptionVisible();
        strCaption = pControl->GetCaption();
        bSelected = pControl->GetSelected();
        bPressed = pControl->GetPressed();
        bEnabled = pControl->GetEnabled();
        bChecked = pControl->GetChecked();
        bPopuped = pControl->GetPopuped();
        // The order of these tests matters. A check box keeps its mark layout whatever its style,
        // and a large button goes before the bar's wish for text below icons. That wish also needs
        // an image and a horizontal caption, or the control falls through to the layouts beside
        // the icon.
        if (type == xtpControlCheckBox || type == xtpControlRadioButton)
            layout = layoutCheckMark;
        else if (style == xtpButtonIconAndCaptionBelow)
            layout = layoutLarge;
        else if (pImage && pBar && pBar->IsTextBelowIcons() && !bVert)
            layout = layoutCaptionBelow;
        else
            layout = type == xtpControlPopup ? layoutDropDown : layoutCaptionBeside;
        // The captions below an icon measure themselves, in their own font.
        const BOOL bTextBeside = layout != layoutLarge && layout != layoutCaptionBelow;
        // Measured through DrawControlCaption, so hidden keyboard cues are treated as they will be
        // when drawing. The two layouts with a caption below leave this at zero and must not rely
        // on it.
        szText = bCaption && bTextBeside
                     ? pPaintManager->DrawControlCaption(pDC, pControl, strCaption, CRect(), 0, FALSE)
                     : CSize(0, 0);
    }

    // Which part lays the control out.
    enum Layout
    {
        layoutCheckMark,
        layoutLarge,
        layoutCaptionBelow,
        layoutDropDown,
        layoutCaptionBeside
    };

    CDC* pDC;
    CXTPControl* pControl;
    BOOL bDraw;
    CRect rc; // empty when only measuring
    XTPControlType type;
    XTPButtonStyle style;
    CSize szIcon;
    CSize szButton;
    BOOL bVert; // the caption runs down a vertical bar
    CXTPCommandBar* pBar;
    CXTPImageManagerIcon* pImage; // null when the style shows no icon or there is none
    BOOL bCaption;
    CString strCaption;
    // Holds more than on and off: DrawToolBarCheckMark adds a focus rectangle for the values 2 and
    // 3, so it shouldn't be reduced to TRUE or FALSE.
    BOOL bSelected;
    BOOL bPressed;
    BOOL bEnabled;
    BOOL bChecked;
    BOOL bPopuped;
    CSize szText; // the caption's extent in the control's font (beside the icon only)
    Layout layout;
};

// One path serves measuring and drawing: the state is gathered once, the face is painted if asked
// for, and the chosen layout does the rest and returns the size. Keeping both in the same layout
// method keeps the sizes in step with what is drawn.
CSize CXTPPaintManager::DrawToolBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    // Has to come before the state is taken, since ToolBarControl measures the caption with the
    // font then in the DC.
    CXTPFontDC font(pDC, GetControlFont(pControl));
    const ToolBarControl c(this, pDC, pControl, bDraw);

    // Leaves before the face and text colour are dealt with, so a check mark has no button face
    // and sets its own text colour.
    if (c.layout == ToolBarControl::layoutCheckMark)
        return DrawToolBarCheckMark(c);

    if (bDraw)
    {
        // A split button has two parts and so its own frame, and a control with its own button
        // face is left alone. The icon and caption go over the face, so this comes before the
        // layouts.
        if (c.type == xtpControlSplitButtonPopup)
            DrawSplitButtonFrame(pDC, pControl, c.rc);
        else if (!pControl->HasOwnButtonFace())
            DrawControlEntry(pDC, pControl);
        pDC->SetTextColor(GetControlTextColor(pControl));
    }

    switch (c.layout)
    {
    case ToolBarControl::layoutLarge:
        return DrawToolBarLargeButton(c);
    case ToolBarControl::layoutCaptionBelow:
        return DrawToolBarCaptionBelow(c);
    case ToolBarControl::layoutDropDown:
        return DrawToolBarDropDown(c);
    default:
        return DrawToolBarCaptionBeside(c);
    }
}

void CXTPPaintManager::DrawToolBarIcon(const ToolBarControl& c, CPoint pt)
{
    // Does nothing when measuring or when there is no image, so layouts can call it without
    // testing first.
    if (c.bDraw && c.pImage)
        DrawControlImage(c.pDC, pt, c.szIcon, c.pImage, c.bSelected, c.bPressed, c.bEnabled, c.bChecked, c.bPopuped,
                         TRUE);
}

// Check boxes and radio buttons: the mark, then the caption.
CSize CXTPPaintManager::DrawToolBarCheckMark(const ToolBarControl& c)
{
    CDC* pDC = c.pDC;
    const CRect& rc = c.rc;
    const CSize szMark(13, 13);
    // The mark, a gap of 5 and the caption along the bar, the taller of the two across it. A
    // caption of 40 by 13 gives 58 by 13, which a vertical bar swaps.
    CSize sz(szMark.cx + 5 + c.szText.cx, std::max(szMark.cy, c.szText.cy));
    if (c.bVert)
        sz = CSize(sz.cy, sz.cx);
    if (c.bDraw)
    {
        // The mark starts 3 pixels from the leading end, which is the top on a vertical bar, and
        // is centred across it.
        CRect rcMark = c.bVert ? CRect(CPoint(rc.CenterPoint().x - szMark.cx / 2, rc.top + 3), szMark)
                               : CRect(CPoint(rc.left + 3, rc.CenterPoint().y - szMark.cy / 2), szMark);
        const int nChecked = c.bChecked ? 1 : 0;
        if (c.type == xtpControlCheckBox)
            DrawCheckBox(pDC, rcMark, TRUE, c.bSelected, c.bPressed, nChecked, c.bEnabled);
        else
            DrawRadioButton(pDC, rcMark, TRUE, c.bSelected, c.bPressed, nChecked, c.bEnabled);
        if (c.bCaption)
        {
            // DrawToolBarControl returns into this method before it sets a text colour, so it is
            // set here.
            pDC->SetTextColor(GetControlTextColor(c.pControl));
            CRect rcText = c.bVert ? CRect(rc.left, rcMark.bottom + 5, rc.right, rc.bottom)
                                   : CRect(rcMark.right + 5, rc.top, rc.right, rc.bottom);
            DrawControlCaption(pDC, c.pControl, c.strCaption, rcText, c.bVert ? DT_NOCLIP : DT_LEFT, TRUE);
            if (c.bSelected == 2 || c.bSelected == 3)
            {
                // The rectangle follows the measured text and not the whole control. On a vertical
                // bar the text's height becomes its width.
                CRect rcFocus = c.bVert ? CRect(CPoint(rc.CenterPoint().x - c.szText.cy / 2, rcText.top),
                                                CSize(c.szText.cy, c.szText.cx))
                                        : CRect(CPoint(rcText.left, rc.CenterPoint().y - c.szText.cy / 2), c.szText);
                rcFocus.InflateRect(1, 1);
                // The focus pattern depends on the DC's text and background colours, so both are
                // set for the call and put back afterwards.
                const COLORREF clrText = pDC->SetTextColor(GetColor(COLOR_BTNTEXT));
                const COLORREF clrBack = pDC->SetBkColor(GetColor(COLOR_3DFACE));
                pDC->DrawFocusRect(rcFocus);
                pDC->SetTextColor(clrText);
                pDC->SetBkColor(clrBack);
            }
        }
    }
    return GetControlSize(c.pControl, sz, c.bVert);
}

// Large buttons: the icon above, the caption in one or two lines below.
CSize CXTPPaintManager::DrawToolBarLargeButton(const ToolBarControl& c)
{
    const CRect& rc = c.rc;
    const int nCaptionHeight = GetLargeButtonCaptionHeight();
    // A control height of 24 gives a width of 45, while 22 would give 41 and is raised to 42. A
    // fixed control height makes the button three rows high; otherwise an icon of 32 and a caption
    // band of 30 come to 69.
    CSize sz(std::max(2 * GetControlHeight() - 3, 42),
             m_nFixedControlHeight > 0 ? 3 * m_nFixedControlHeight : c.szIcon.cy + nCaptionHeight + 7);
    if (c.bVert)
        sz = CSize(sz.cy, sz.cx);
    if (c.bDraw)
    {
        if (c.bVert)
        {
            // On a vertical bar the caption column is at the left and the icon stands 4 pixels to
            // the right of it.
            DrawToolBarIcon(c, CPoint(rc.left + nCaptionHeight + 4, rc.top + (rc.Height() - c.szIcon.cy) / 2));
            DrawLargeButtonCaption(c.pDC, c.pControl, CRect(rc.left, rc.top, rc.left + nCaptionHeight, rc.bottom), TRUE,
                                   TRUE);
        }
        else
        {
            // The icon hangs from the top and the caption band stands on the bottom, so extra
            // height opens up between them.
            DrawToolBarIcon(c, CPoint(rc.left + (rc.Width() - c.szIcon.cx) / 2, rc.top + 3));
            DrawLargeButtonCaption(c.pDC, c.pControl, CRect(rc.left, rc.bottom - nCaptionHeight, rc.right, rc.bottom),
                                   TRUE, FALSE);
        }
        return GetControlSize(c.pControl, sz, c.bVert);
    }
    // The caption widens the button in the measuring pass alone; drawing has already returned with
    // the base size. Long captions thus make room along the bar, with 5 pixels to spare.
    const CSize szCaption = DrawLargeButtonCaption(c.pDC, c.pControl, CRect(), FALSE, c.bVert);
    if (c.bVert)
        sz.cy = std::max(sz.cy, szCaption.cy + 5);
    else
        sz.cx = std::max(sz.cx, szCaption.cx + 5);
    return GetControlSize(c.pControl, sz, c.bVert);
}

// The caption below the icon, as the bar asks.
CSize CXTPPaintManager::DrawToolBarCaptionBelow(const ToolBarControl& c)
{
    CDC* pDC = c.pDC;
    // Replaces the control font for the rest of the method. The width has to be measured here
    // again, since szText is empty for this layout.
    CXTPFontDC fontBelow(pDC, c.pControl->GetItemDefault() ? GetRegularBoldFont() : GetRegularFont());
    const CSize szBelow = c.bCaption ? TextExtent(pDC, Stripped(c.strCaption)) : CSize(0, 0);
    const int nSplit = c.type == xtpControlSplitButtonPopup ? m_nSplitButtonDropDownWidth : 0;
    if (c.bDraw)
    {
        CRect rcButton = c.rc;
        // The drop-down part comes off first, so the icon and caption are centred over the command
        // part of a split button and not over the whole.
        rcButton.right -= nSplit;
        DrawToolBarIcon(c, CPoint(rcButton.left + (rcButton.Width() - c.szIcon.cx) / 2, rcButton.top + 4));
        CRect rcText(rcButton.left, rcButton.top + c.szButton.cy - 4, rcButton.right, rcButton.bottom);
        if (c.type == xtpControlPopup)
        {
            // A popup centres its caption together with 8 pixels for the glyph. In a width of 60
            // with a text of 32 the caption starts at 10 and the glyph's point lies at 47.
            const int x = rcText.left + (rcText.Width() - szBelow.cx - 8) / 2;
            DrawControlCaption(pDC, c.pControl, c.strCaption, CRect(x, rcText.top, x + szBelow.cx, rcText.bottom),
                               DT_LEFT | DT_NOCLIP, TRUE);
            DrawDropDownGlyph(pDC, c.pControl, CPoint(x + szBelow.cx + 5, rcText.CenterPoint().y), c.bSelected,
                              c.bPopuped, c.bEnabled, FALSE);
        }
        else
        {
            DrawControlCaption(pDC, c.pControl, c.strCaption, rcText, DT_CENTER, TRUE);
        }
        return GetControlSize(c.pControl, c.rc.Size(), FALSE);
    }
    // The caption needs 5 pixels on each side. A button size of 23 by 22 with a text of 30 by 13
    // gives 40 by 35.
    CSize sz(std::max((int)c.szButton.cx, (int)szBelow.cx + 10) + nSplit, c.szButton.cy + szBelow.cy);
    // The control is never narrower than it is high, which keeps short captions from making thin
    // buttons.
    sz.cx = std::max(sz.cx, sz.cy);
    return GetControlSize(c.pControl, sz, FALSE);
}

// The caption beside the icon (or alone): its size along and across the bar, nExtra longer.
CSize CXTPPaintManager::MeasureToolBarCaptionBeside(const ToolBarControl& c, int nExtra)
{
    const int nSpacing = m_bEnableCaptionSpacing ? 1 : 0;
    CSize sz;
    // Three cases. Neither icon nor caption leaves a blank square of 22, and an icon alone takes
    // the button size. A caption of 40 takes 48 alone, or 66 beside an icon in a button 23 wide,
    // plus one if caption spacing is on. nExtra is added along the bar before a vertical bar swaps
    // the sides.
    if (!c.bCaption)
        sz = c.pImage ? CSize(c.szButton.cx + nExtra, c.szButton.cy) : CSize(22 + nExtra, 22);
    else if (!c.pImage)
        sz = CSize(c.szText.cx + 8 + nExtra, std::max((int)c.szText.cy + 6, (int)c.szButton.cy));
    else
        sz = CSize(c.szText.cx + c.szButton.cx + 3 + nSpacing + nExtra,
                   std::max((int)c.szText.cy + 6, (int)c.szButton.cy));
    return c.bVert ? CSize(sz.cy, sz.cx) : sz;
}

// Draws icon and caption into rcPart (the caption ends nTrail before its end).
void CXTPPaintManager::DrawToolBarIconAndCaption(const ToolBarControl& c, CRect rcPart, int nTrail)
{
    const int nSpacing = m_bEnableCaptionSpacing ? 1 : 0;
    if (c.bVert)
    {
        // The icon is centred in a box as long as the button size, the same length the measuring
        // adds for it.
        if (c.pImage)
            DrawToolBarIcon(c, CPoint(rcPart.left + (rcPart.Width() - c.szIcon.cx) / 2,
                                      rcPart.top + (c.szButton.cy - c.szIcon.cy) / 2));
        if (c.bCaption)
        {
            const int nTop = c.pImage ? rcPart.top + c.szButton.cy - 1 + nSpacing : rcPart.top + 4;
            // Vertical text extends to the left of its reference edge, so the edge lies half a
            // text height right of the centre. With a centre of 12 and a height of 13 it is 18.
            const int x = rcPart.CenterPoint().x + c.szText.cy / 2;
            DrawControlCaption(c.pDC, c.pControl, c.strCaption, CRect(x, nTop, rcPart.right, rcPart.bottom - nTrail),
                               DT_NOCLIP, TRUE);
        }
        return;
    }
    if (c.pImage)
        DrawToolBarIcon(c, CPoint(rcPart.left + (c.szButton.cx - c.szIcon.cx) / 2,
                                  rcPart.top + (rcPart.Height() - c.szIcon.cy) / 2));
    if (c.bCaption)
    {
        // The caption starts one pixel inside the icon's box, or level with its end if caption
        // spacing is on. Without an icon it is 4 pixels in, half of the 8 added when measuring.
        const int nLeft = c.pImage ? rcPart.left + c.szButton.cx - 1 + nSpacing : rcPart.left + 4;
        DrawControlCaption(c.pDC, c.pControl, c.strCaption,
                           CRect(nLeft, rcPart.top, rcPart.right - nTrail, rcPart.bottom), DT_LEFT, TRUE);
    }
}

// Buttons, labels and galleries show icon and caption side by side; a split button adds its
// drop-down part after them.
CSize CXTPPaintManager::DrawToolBarCaptionBeside(const ToolBarControl& c)
{
    // Types that no case below handles keep this zero size and draw nothing here; GetControlSize
    // still has the last word on the result.
    CSize sz(0, 0);
    switch (c.type)
    {
    case xtpControlButton:
    case xtpControlButtonPopup:
    case xtpControlLabel:
    case xtpControlCheckBox:
    case xtpControlGallery:
        sz = MeasureToolBarCaptionBeside(c, 0);
        if (c.bDraw)
            DrawToolBarIconAndCaption(c, c.rc, 0);
        break;
    case xtpControlSplitButtonPopup:
    {
        // The command part is measured like a plain button and the drop-down is then added along
        // the bar: to the height on a vertical bar, to the width otherwise.
        const int nSplit = m_nSplitButtonDropDownWidth;
        sz = MeasureToolBarCaptionBeside(c, 0);
        if (c.bVert)
            sz.cy += nSplit;
        else
            sz.cx += nSplit;
        if (c.bDraw)
        {
            // The icon and caption get the rectangle without the drop-down, whose frame
            // DrawToolBarControl has already painted.
            CRect rcCommand = c.rc;
            if (c.bVert)
                rcCommand.bottom -= nSplit;
            else
                rcCommand.right -= nSplit;
            DrawToolBarIconAndCaption(c, rcCommand, 0);
        }
        break;
    }
    default:
        break;
    }
    return GetControlSize(c.pControl, sz, c.bVert);
}

// A popup: icon and caption beside each other, then the drop-down glyph: after the caption, or
// beside an icon alone. Menu titles keep its room as padding but show none.
CSize CXTPPaintManager::DrawToolBarDropDown(const ToolBarControl& c)
{
    const CRect& rc = c.rc;
    const int nSpacing = m_bEnableCaptionSpacing ? 1 : 0;
    // The room for the glyph: 10 pixels after a caption, 8 if caption spacing is on, and 7 beside
    // an icon alone. Measuring and drawing both use this value, so they agree.
    const int nGlyph = c.bCaption || !c.pImage ? 10 - 2 * nSpacing : 7;
    CSize sz;
    if (!c.pImage)
    {
        // 3 pixels on each side of the text and then the glyph's room: a text of 40 by 13 without
        // caption spacing gives 56 by 19.
        sz = CSize(c.szText.cx + 6 + nGlyph, c.szText.cy + 6);
        if (c.bVert)
            sz = CSize(sz.cy, sz.cx);
    }
    else
    {
        // No swap is needed for a vertical bar here, as MeasureToolBarCaptionBeside has already
        // done it.
        sz = MeasureToolBarCaptionBeside(c, nGlyph);
    }
    if (c.bDraw)
    {
        if (!c.pImage && c.bCaption)
        {
            CRect rcText = c.bVert ? CRect(rc.CenterPoint().x + c.szText.cy / 2, rc.top + 3, rc.right, rc.bottom)
                                   : CRect(rc.left + 3, rc.top, rc.right - nGlyph, rc.bottom);
            DrawControlCaption(c.pDC, c.pControl, c.strCaption, rcText, c.bVert ? DT_NOCLIP : DT_LEFT, TRUE);
        }
        else
        {
            DrawToolBarIconAndCaption(c, rc, nGlyph);
        }
        if (BarTypeOf(c.pControl) != xtpBarTypeMenuBar)
        {
            // After a caption the glyph lies in the middle of its room, 6 pixels from the right
            // for a room of 10. Beside an icon alone, and at the bottom of a vertical bar, it is 7
            // from the end.
            const CPoint pt =
                c.bVert ? CPoint(rc.CenterPoint().x, rc.bottom - 7)
                        : CPoint(rc.right - (c.bCaption || !c.pImage ? nGlyph / 2 + 1 : 7), rc.CenterPoint().y);
            DrawDropDownGlyph(c.pDC, c.pControl, pt, c.bSelected, c.bPopuped, c.bEnabled, c.bVert);
        }
    }
    return GetControlSize(c.pControl, sz, c.bVert);
}

// ---- edits and combo boxes ----

namespace
{

// The measuring and label of an edit or combo box, shared by DrawEdit and DrawComboBox.
CSize DrawFieldLabel(CXTPPaintManager* pPaintManager, CDC* pDC, CXTPControl* pControl, BOOL bDraw, BOOL bComboBox)
{
    // Drawing paints the icon and label and returns a zero size. Measuring also writes to the
    // control: it stores the label's width, and the thumb's for a combo box, so it has to run
    // before anything relies on those values.
    CXTPCommandBar* pBar = pControl->GetParent();
    const BOOL bPopupBar = pBar && pBar->GetType() == xtpBarTypePopup;
    const BOOL bCaption = pControl->IsCaptionVisible();
    const BOOL bImage = XTPControlShowsImage(pControl);
    const CSize szIcon = pControl->GetIconSize();

    if (bDraw)
    {
        // In a popup the field's label looks like any other item, so the popup drawing takes over
        // completely.
        if (bPopupBar)
        {
            pPaintManager->DrawPopupBarControl(pDC, pControl, TRUE);
            return CSize(0, 0);
        }
        const CRect rc = pControl->GetRect();
        int nTextLeft = rc.left + 2;
        if (bImage)
        {
            CXTPImageManagerIcon* pImage = pControl->GetImage(szIcon.cx);
            CSize szImage = szIcon;
            // The image keeps its proportions at the icon's width: one of 32 by 16 drawn 16 wide
            // becomes 8 high. The test on the width prevents a division by zero.
            if (pImage && pImage->GetWidth() > 0)
                szImage.cy = pImage->GetHeight() * szIcon.cx / pImage->GetWidth();
            pPaintManager->DrawControlImage(pDC, CPoint(rc.left + 3, rc.CenterPoint().y - szImage.cy / 2), szImage,
                                            pImage, FALSE, FALSE, pControl->GetEnabled(), FALSE, FALSE, TRUE);
            nTextLeft = rc.left + szIcon.cx + 6;
        }
        if (bCaption)
        {
            CXTPFontDC font(pDC, pPaintManager->GetRegularFont());
            // Selected and pressed are passed as FALSE, so the label doesn't change colour with
            // the state of the field.
            pDC->SetTextColor(pPaintManager->GetStateTextColor(FALSE, FALSE, pControl->GetEnabled(), FALSE, FALSE,
                                                               BarTypeOf(pControl), BarPositionOf(pControl)));
            pPaintManager->DrawControlCaption(pDC, pControl, pControl->GetCaption(),
                                              CRect(nTextLeft, rc.top, rc.right, rc.bottom), DT_LEFT, TRUE);
        }
        return CSize(0, 0);
    }

    int nHeight = pPaintManager->m_nFixedControlHeight;
    // A height is worked out from the fonts only when none is fixed. The larger of the field's
    // font and the label's font decides, with 7 pixels added.
    if (nHeight <= 0)
    {
        nHeight = SpaceHeight(pDC, pPaintManager->GetIconTitleFont()) + 7;
        if (bCaption)
            nHeight = std::max(nHeight, SpaceHeight(pDC, pPaintManager->GetRegularFont()) + 7);
    }
    if (bComboBox)
    {
        nHeight = std::max(nHeight, 20);
        // The thumb's width follows the height. A height of 20 gives MulDiv = 13, plus 1, raised
        // to 15; a height of 28 gives 18 + 1 = 19.
        const int nThumb = std::max(::MulDiv(nHeight, 9, 14) + 1, 15);
        // The window is marked as out of place only on a real change, so measuring again with the
        // same result causes no needless move.
        if (nThumb != pControl->GetThumbWidth())
        {
            pControl->SetThumbWidth(nThumb);
            pControl->MarkWindowPosDirty();
        }
    }

    int nCaption = 0;
    {
        // The braces limit the label's font to this one measurement.
        CXTPFontDC font(pDC, pPaintManager->GetRegularFont());
        nCaption = TextExtent(pDC, Stripped(pControl->GetCaption())).cx;
    }
    const int nGripper = pPaintManager->GetPopupBarGripperWidth(pBar);
    int nLabel = 0;
    if (bPopupBar)
    {
        // In a popup the caption's width counts whether or not the caption is visible, after the
        // icon column and the padding.
        nLabel = pPaintManager->m_nPopupBarTextPadding + nGripper + nCaption;
    }
    else
    {
        // A caption of 40 with an icon of 16 gives 45 + 20 = 65. Each part adds its own gap, so a
        // field with neither has a label width of 0.
        nLabel = (bCaption ? nCaption + 5 : 0) + (bImage ? szIcon.cx + 4 : 0);
        if (bImage)
            nHeight = std::max(nHeight, (int)pControl->GetButtonSize().cy);
    }
    if (nLabel != pControl->GetLabelWidth())
    {
        pControl->SetLabelWidth(nLabel);
        pControl->MarkWindowPosDirty();
    }
    // A field without a width of its own gets 100. In a popup the icon column comes on top of
    // that.
    const int nWidth = pControl->GetWidth() > 0 ? pControl->GetWidth() : 100;
    return CSize(nWidth + (bPopupBar ? nGripper : 0), nHeight);
}

} // namespace

CSize CXTPPaintManager::DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    // The last argument separates the two callers: FALSE leaves out the minimum height of 20 and
    // the thumb's width, which belong to combo boxes.
    return DrawFieldLabel(this, pDC, pControl, bDraw, FALSE);
}

CSize CXTPPaintManager::DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    return DrawFieldLabel(this, pDC, pControl, bDraw, TRUE);
}

// ---- popup items ----

CSize CXTPPaintManager::DrawPopupBarControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    // Handles two kinds of item: a single row with caption and shortcut, and a bold caption above
    // a wrapped description. Each has a measuring and a drawing branch built on the same
    // distances, so a change to one has to be made in the other.
    CXTPCommandBar* pBar = pControl->GetParent();
    CXTPFontDC font(pDC, GetControlFont(pControl));
    const CRect rc = bDraw ? pControl->GetRect() : CRect(0, 0, 0, 0);
    const XTPControlType type = pControl->GetType();
    const BOOL bImage = pControl->GetStyle() != xtpButtonCaption && pControl->GetImage(pControl->GetIconSize().cx);
    // A label without an image may give up the icon column, so its text begins at the padding from
    // the left edge.
    const BOOL bNoColumn = type == xtpControlLabel && !bImage && !m_bShowLabelIconColumn;
    const int nColumn = bNoColumn ? 0 : GetPopupBarGripperWidth(pBar);
    const int nIndent = bNoColumn ? 0 : nColumn - 1;
    const int nGap = m_nPopupBarTextPadding;

    // The same choice as in DrawControlCaption, repeated because the text here goes straight to
    // DrawControlText, which knows nothing of cues.
    const BOOL bCues = m_nKeyboardCues != -1 ? m_nKeyboardCues != 0 : (!pBar || pBar->IsKeyboardCuesVisible());
    CString strCaption = pControl->GetCaption();
    if (!bCues)
        StripMnemonics(strCaption);
    const UINT nCueFormat = bCues ? 0 : DT_NOPREFIX;
    const CString strShortcut = pControl->GetShortcutText();
    const CString strDescription =
        pControl->GetStyle() == xtpButtonCaptionAndDescription ? pControl->GetDescription() : CString();

    BOOL bEnabled = pControl->GetEnabled();
    // In a popup the value 5 greys a split button's text, as GetControlTextColor does. It has to
    // become FALSE because DrawControlText would take any nonzero value as enabled.
    if (type == xtpControlSplitButtonPopup && bEnabled == 5)
        bEnabled = FALSE;
    const BOOL bSelected = pControl->GetSelected();

    // The caption's width only sizes the control; drawing needs the shortcut's.
    const CSize szCaption = bDraw ? CSize(0, 0) : TextExtent(pDC, Stripped(strCaption));
    // Has to be measured while the control's font is selected; the description branch switches to
    // the regular font further down.
    const CSize szShortcut = TextExtent(pDC, strShortcut);
    const CSize szImageBox = GetPopupBarImageSize(pBar);
    const int nHeight = bNoColumn ? GetControlHeight() : szImageBox.cy;

    if (strDescription.IsEmpty())
    {
        if (!bDraw)
        {
            // With a padding of 5, a caption of 60, a shortcut of 40 and an indent of 26, the row
            // is 5 + 60 + 40 + 32 + 26 = 163 wide.
            const CSize sz(nGap + szCaption.cx + szShortcut.cx + 32 + nIndent, nHeight);
            return GetControlSize(pControl, sz, FALSE);
        }
        pDC->SetTextColor(GetControlTextColor(pControl));
        // The caption stops short of the shortcut and of 19 pixels kept free at the right. Of the
        // 32 added when measuring, 13 are left between caption and shortcut; in a narrower row the
        // caption ends in an ellipsis.
        CRect rcText(rc.left + nIndent + nGap, rc.top, rc.right - 19 - szShortcut.cx, rc.bottom);
        DrawControlText(pDC, strCaption, rcText, DT_LEFT | DT_END_ELLIPSIS | nCueFormat, TRUE, bSelected, bEnabled);
        if (!strShortcut.IsEmpty())
        {
            CRect rcShortcut(rc.left + nColumn + 7, rc.top, rc.right - 19, rc.bottom);
            // A plain button's shortcut lines up at the right; for other types it starts at the
            // left of its rectangle.
            DrawControlText(pDC, strShortcut, rcShortcut, (type == xtpControlButton ? DT_RIGHT : DT_LEFT) | DT_NOPREFIX,
                            TRUE, bSelected, bEnabled);
        }
        return CSize(0, 0);
    }

    // A caption in bold above a word-wrapped description.
    const int nBand = SpaceHeight(pDC, GetRegularBoldFont()) + 10;
    CXTPFontDC fontRegular(pDC, GetRegularFont());
    const CSize szDescription = TextExtent(pDC, strDescription);
    if (!bDraw)
    {
        // The description wraps at half its single-line width plus 10, so 200 pixels wrap at 110
        // and come to about two lines. DT_CALCRECT then keeps that width and sets the height.
        CRect rcWrap(0, 0, (szDescription.cx + 20) / 2, 0);
        pDC->DrawText(strDescription, rcWrap, DT_CALCRECT | DT_WORDBREAK);
        CSize sz(nGap + szCaption.cx + szShortcut.cx + 32 + nIndent, nHeight);
        sz.cx = std::max(sz.cx, (int)szDescription.cx / 2 + nGap + 32 + nIndent);
        // The band, the wrapped text and 19 pixels of spacing, but never less than an ordinary
        // row.
        sz.cy = std::max(sz.cy, nBand + rcWrap.Height() + 19);
        return GetControlSize(pControl, sz, FALSE);
    }
    pDC->SetTextColor(GetControlTextColor(pControl));
    const int nLeft = rc.left + nIndent + nGap;
    {
        // The bold font ends with these braces, so the description below is drawn in the regular
        // font it was measured in.
        CXTPFontDC fontBold(pDC, GetRegularBoldFont());
        DrawControlText(pDC, strCaption, CRect(nLeft, rc.top, rc.right - 19 - szShortcut.cx, rc.top + nBand),
                        DT_LEFT | DT_END_ELLIPSIS | nCueFormat, TRUE, bSelected, bEnabled);
        if (!strShortcut.IsEmpty() && type == xtpControlButton)
            DrawControlText(pDC, strShortcut, CRect(nLeft, rc.top, rc.right - 19, rc.top + nBand),
                            DT_RIGHT | DT_NOPREFIX, TRUE, bSelected, bEnabled);
    }
    // Starts right under the caption's band and stays 10 pixels clear of the bottom, which comes
    // out of the 19 added when measuring.
    CRect rcDescription(nLeft, rc.top + nBand, rc.right - 2, rc.bottom - 10);
    pDC->DrawText(strDescription, rcDescription, DT_WORDBREAK | DT_NOPREFIX);
    return CSize(0, 0);
}

// ---- the bars' own buttons ----

CSize CXTPPaintManager::DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl,
                                           CXTPCommandBar* pBar, BOOL bDraw)
{
    // Without a DC only the size is asked for.
    bDraw = bDraw && pDC;
    switch (controlType)
    {
    case xtpButtonExpandToolbar:
    {
        // A bar in popup position counts as vertical here, which puts the button along its bottom
        // edge.
        const BOOL bVert = pBar && (pBar->GetPosition() == xtpBarLeft || pBar->GetPosition() == xtpBarRight ||
                                    pBar->GetPosition() == xtpBarPopup);
        if (!bDraw)
        {
            // Stays empty if the bar has no window yet, so no client area is asked for in that
            // case.
            CRect rcBar(0, 0, 0, 0);
            if (pBar && pBar->GetSafeHwnd())
                pBar->GetClientRect(&rcBar);
            // The button is a strip 11 pixels thick at the far end of the bar, 2 pixels from the
            // edges. In a horizontal bar of 200 by 26 it runs from (187, 2) to (198, 24).
            const CRect rc = bVert ? CRect(2, rcBar.Height() - 13, rcBar.Width() - 2, rcBar.Height() - 2)
                                   : CRect(rcBar.Width() - 13, 2, rcBar.Width() - 2, rcBar.Height() - 2);
            // Unlike the other buttons here, this one is placed by its measuring pass. Drawing
            // reads the rectangle back from the control, so the size has to be asked for again
            // after the bar changes size.
            pControl->SetRect(rc);
            return rc.Size();
        }
        DrawControlEntry(pDC, pControl);
        const COLORREF clr = GetControlTextColor(pControl);
        const CRect rc = pControl->GetRect();
        if (bVert)
            Triangle(pDC, CPoint(rc.left + 4, rc.top + 3), CPoint(rc.left + 4, rc.top + 7),
                     CPoint(rc.left + 6, rc.top + 5), clr);
        else
            Triangle(pDC, CPoint(rc.CenterPoint().x - 2, rc.bottom - 7), CPoint(rc.CenterPoint().x + 2, rc.bottom - 7),
                     CPoint(rc.CenterPoint().x, rc.bottom - 5), clr);
        // The double arrows appear as soon as one control is hidden for lack of room; a null bar
        // has none.
        BOOL bHidden = FALSE;
        for (int i = 0; pBar && i < pBar->GetControlCount(); ++i)
            bHidden = bHidden || (pBar->GetControl(i)->GetHideFlags() & xtpHideWrap);
        if (bHidden)
        {
            // The second round repeats both arrows one pixel further on, down for a vertical bar
            // and right for a horizontal one, so the strokes look two pixels thick.
            for (int n = 0; n < 2; ++n)
            {
                if (bVert)
                {
                    const int r = rc.right, t = rc.top + n;
                    Polyline(pDC, {CPoint(r - 8, t + 2), CPoint(r - 6, t + 4), CPoint(r - 3, t + 1)}, clr);
                    Polyline(pDC, {CPoint(r - 8, t + 6), CPoint(r - 6, t + 8), CPoint(r - 3, t + 5)}, clr);
                }
                else
                {
                    const int l = rc.left + n, t = rc.top;
                    Polyline(pDC, {CPoint(l + 2, t + 4), CPoint(l + 4, t + 6), CPoint(l + 1, t + 9)}, clr);
                    Polyline(pDC, {CPoint(l + 6, t + 4), CPoint(l + 8, t + 6), CPoint(l + 5, t + 9)}, clr);
                }
            }
        }
        return CSize(0, 0);
    }
    case xtpButtonExpandMenu:
    {
        // The row asks for 12 pixels of height and adds nothing to the menu's width.
        if (!bDraw)
            return CSize(0, 12);
        DrawControlEntry(pDC, pControl);
        const CRect rc = pControl->GetRect();
        const int cx = rc.CenterPoint().x;
        for (int n = 0; n < 2; ++n)
        {
            const int t = rc.top + n;
            Polyline(pDC, {CPoint(cx - 2, t + 2), CPoint(cx, t + 4), CPoint(cx + 3, t + 1)}, RGB(0, 0, 0));
            Polyline(pDC, {CPoint(cx - 2, t + 6), CPoint(cx, t + 8), CPoint(cx + 3, t + 5)}, RGB(0, 0, 0));
        }
        return CSize(0, 0);
    }
    case xtpButtonExpandFloating:
    {
        if (!bDraw)
            return CSize(0, 0);
        DrawControlEntry(pDC, pControl);
        const CPoint c = pControl->GetRect().CenterPoint();
        // While selected or open, the button has a face of its own and takes the matching text
        // colour. Otherwise the arrow lies on the floating caption and uses that caption's text
        // colour.
        const COLORREF clr = pControl->GetSelected() || pControl->GetPopuped() ? GetControlTextColor(pControl)
                                                                               : (COLORREF)m_clrFloatingCaptionText;
        Triangle(pDC, CPoint(c.x - 3, c.y - 2), CPoint(c.x + 3, c.y - 2), CPoint(c.x, c.y + 1), clr);
        return CSize(0, 0);
    }
    case xtpButtonHideFloating:
    {
        if (!bDraw)
            return CSize(0, 0);
        DrawControlEntry(pDC, pControl);
        // Declared before fontDC so that it is destroyed after it; the font must not go while the
        // DC still uses it.
        CFont font;
        // The size is in tenths of a point, so 80 means 8 points at 96 DPI, and at 120 DPI it
        // becomes 100. The letter "r" in Marlett is the closing cross.
        font.CreatePointFont(::MulDiv(80, pDC->GetDeviceCaps(LOGPIXELSX), 96), "Marlett", pDC);
        CXTPFontDC fontDC(pDC, &font, GetControlTextColor(pControl));
        CRect rc = pControl->GetRect();
        pDC->DrawText("r", 1, rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return CSize(0, 0);
    }
    }
    // A control type that the switch doesn't know takes no room and draws nothing.
    return CSize(0, 0);
}
