/*
 * Paints command bars, status bars and the ribbon itself from a skin of named pictures, each
 * holding several state bands. Most drawing routines turn a control's state into a band number and
 * go through DrawImage or DrawImageAt, which return FALSE when the picture is missing; several
 * callers then fall back on the Office 2003 or 2007 drawing. UpdateFonts derives fonts and heights
 * from one font height, RefreshMetrics reads the colours from the image set, and the drawing
 * routines use the members both leave behind. The tab row belongs to a tab paint manager that the
 * theme creates, whose appearance and colour sets lead back to the code here. The ribbon's own
 * pieces are reached through small paint interfaces, found by dynamic_cast where only a control or
 * tab item is at hand.
 */
#include "toolkit/themes/XTPRibbonTheme.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/bars/XTPCommandBarKeyboardTip.h"
#include "toolkit/commandbars/bars/XTPStatusBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/controls/edit/XTPControlComboBox.h"
#include "toolkit/commandbars/controls/edit/XTPControlEdit.h"
#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/drawing/XTPWinThemeWrapper.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/common/images/XTPImageManagerIcon.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/tabs/manager/XTPTabManagerItem.h"
#include "toolkit/themes/XTPThemeDrawing.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace
{

constexpr COLORREF kTransparent = RGB(255, 0, 255);
constexpr COLORREF kSeparatorDark = RGB(197, 197, 197);
constexpr COLORREF kSeparatorLight = RGB(245, 245, 245);
constexpr COLORREF kGrayText = RGB(141, 141, 141);
constexpr BYTE kClearTypeQuality = 5;

// Tells the keyboard values 2 and 3 from other selected or pressed values. BOOL is an int, so
// these numbers survive the BOOL parameters of routines such as DrawControlFace. Code that turns a
// state into plain TRUE or FALSE on the way would lose the keyboard faces.
BOOL IsKeyboardState(int nState)
{
    return nState == 2 || nState == 3;
}

// The cast gives null for a null item and for a tab that does not implement the interface, so
// callers test the result and treat such a tab as one without context colour or minimised state.
IXTPRibbonTabPaint* RibbonTabOf(CXTPTabManagerItem* pItem)
{
    return dynamic_cast<IXTPRibbonTabPaint*>(pItem);
}

// The states a ribbon tab shows. On a minimised ribbon the selected tab shows no selection: it
// counts as hot while its tab control is the selected control of an active tab manager, and an
// open popup of it is neither hot nor focused; its face then shows it selected, its text does not.
struct TabStates
{
    BOOL bSelected = FALSE;
    BOOL bHot = FALSE;
    BOOL bFocused = FALSE;
    BOOL bPressed = FALSE;
};

// Works out the states once for both users: DrawRibbonTab asks with bForText FALSE, the colour set
// with TRUE. On a minimised ribbon with this tab's popup open, the face gets bSelected TRUE and
// bHot FALSE, while the text gets FALSE for both and so takes the normal colour. An item without a
// tab manager reports no state at all.
TabStates StatesOf(CXTPTabManagerItem* pItem, BOOL bForText)
{
    TabStates states;
    CXTPTabManager* pManager = pItem->GetTabManager();
    if (!pManager)
        return states;
    states.bSelected = pManager->GetSelectedItem() == pItem;
    states.bHot = pManager->GetHighlightedItem() == pItem;
    states.bPressed = pManager->GetPressedItem() == pItem;
    states.bFocused = states.bSelected && pManager->IsActive();
    if (IXTPRibbonTabPaint* pTab = RibbonTabOf(pItem); pTab && pTab->IsRibbonMinimized() && states.bSelected)
    {
        const BOOL bOpen = pTab->IsPopupOpen();
        // bFocused was taken from the plain selection above, so it has to be cleared here for the
        // minimised ribbon.
        states.bFocused = FALSE;
        states.bHot = !bOpen && (states.bHot || (pTab->IsTabControlSelected() && pManager->IsActive()));
        states.bSelected = bOpen && !bForText;
    }
    return states;
}

// The band of a face drawn from a four-state image of the ribbon look (quick-access buttons, option
// buttons): 2 popped or pressed, 1 selected, 0 otherwise.
int SimpleButtonState(CXTPControl* pControl)
{
    // An open popup wins over selection, so the button keeps its popped face while the mouse is
    // over it.
    if (pControl->GetPopuped())
        return 2;
    return pControl->GetSelected() ? 1 : 0;
}

} // namespace

// ---- the tab paint manager's sets ----

CXTPRibbonTheme::CRibbonAppearanceSet::CRibbonAppearanceSet(CXTPRibbonTheme* pTheme) : m_pTheme(pTheme)
{
    m_rcHeaderMargin.SetRect(0, 1, 0, 0);
}

// Asks the theme at each call instead of keeping a copy, so a height changed by a new font is
// picked up without telling this set. The extra row is added here: a theme height of 23 gives
// buttons of 24.
int CXTPRibbonTheme::CRibbonAppearanceSet::GetButtonHeight(const CXTPTabManager* /*pTabManager*/)
{
    return m_pTheme->GetTabHeight() + 1;
}

// The face has to go down first because icon and text are painted over it. DrawRibbonTab adjusts
// its own copy of the rectangle for the face; the text is placed in the item's unchanged one.
void CXTPRibbonTheme::CRibbonAppearanceSet::DrawSingleButton(CDC* pDC, CXTPTabManagerItem* pItem)
{
    m_pTheme->DrawRibbonTab(pDC, pItem);
    GetPaintManager()->DrawItemIconAndText(pDC, pItem, pItem->GetRect(), TRUE);
}

// The tests run by rank: disabled beats selected, and selected beats hot. Since StatesOf is asked
// for the text, a minimised ribbon's tab with its popup open ends at the normal colour although
// its face shows it selected.
void CXTPRibbonTheme::CRibbonColorSet::SetTextColor(CDC* pDC, CXTPTabManagerItem* pItem)
{
    const TabStates states = StatesOf(pItem, TRUE);
    COLORREF clr = m_clrNormalText;
    if (!pItem->IsEnabled())
        clr = m_clrDisabledText;
    else if (states.bSelected)
        clr = m_clrSelectedText;
    else if (states.bHot)
        clr = m_clrHighlightText;
    pDC->SetTextColor(clr);
}

// ---- construction ----

CXTPRibbonTheme::CXTPRibbonTheme()
{
    m_fontRibbon.SetStandardFontFlag(TRUE);
    // The value -1 stands for no colour; RefreshMetrics puts the skin's gripper colour in its
    // place.
    m_grcPopupIconColumn.SetStandardValue((COLORREF)-1, (COLORREF)-1);
    m_bHotTrackingGroups = TRUE;
    GetFramePaintManager()->m_bFrameStatusBar = TRUE;
    m_bClearTypeTextQuality = TRUE;
    m_nSplitButtonDropDownWidth = 12;
    m_nSplitButtonPopupWidth = 26;
    // CreateTabPaintManager copies m_bClearTypeTextQuality into the new manager, so the flag has
    // to be set before this call. During construction this class's own version runs, even if a
    // derived class has another.
    m_pTabPaintManager = CreateTabPaintManager();
    m_pTabPaintManager->RefreshMetrics();
    // These font settings take effect in UpdateFonts, which uses the face only when it is
    // installed.
    m_strStandardFace = _T("Segoe UI");
    m_bForceStandardFace = TRUE;
    m_bClearedBaseFlag = FALSE;
    // Zero leaves the height to the system's menu font; UpdateFonts looks at a custom height only
    // above 11.
    m_nCustomFontHeight = 0;
    m_rcPopupBarBorder.SetRect(0, 0, 0, 1);
    if (m_pShadowManager)
        m_pShadowManager->SetShadowOptions(1);
}

// The theme owns the tab paint manager. The manager's appearance set holds a bare pointer back to
// this theme, so the manager is deleted here, while the theme's members still exist, and must not
// be kept by anyone beyond this point.
CXTPRibbonTheme::~CXTPRibbonTheme()
{
    delete m_pTabPaintManager;
    m_pTabPaintManager = nullptr;
    m_fontRibbon.DeleteObject();
}

// Builds a manager that the caller has to own: the constructor stores it and the destructor
// deletes it. The appearance set receives this theme while it is still being constructed, which
// works because the set's constructor just stores the pointer and sets a margin.
CXTPTabPaintManager* CXTPRibbonTheme::CreateTabPaintManager()
{
    CXTPTabPaintManager* pManager = new CXTPTabPaintManager();
    pManager->SetAppearanceSet(new CRibbonAppearanceSet(this));
    pManager->SetLayout(xtpTabLayoutSizeToFit);
    pManager->SetColorSet(new CRibbonColorSet());
    pManager->m_nItemExtraLength = 21;
    // A copy made at creation: changing the theme's flag later does not reach the tab manager
    // through this line.
    pManager->m_bClearTypeTextQuality = m_bClearTypeTextQuality;
    pManager->m_rcButtonMargin.SetRect(0, 2, 0, 2);
    pManager->m_rcButtonTextPadding.SetRect(4, 0, 4, 0);
    // The tab row sits on the ribbon's own face: no fill or frame of its own, no focus rectangle,
    // hot tracking, selection on the button going down.
    pManager->m_bFillBackground = FALSE;
    pManager->m_bHotTracking = TRUE;
    pManager->m_bSelectOnButtonDown = TRUE;
    pManager->m_bDrawFocusRect = FALSE;
    pManager->m_bBoldSelected = FALSE;
    pManager->m_bClipHeader = FALSE;
    pManager->m_clientFrame = xtpTabFrameNone;
    pManager->m_bStaticFrame = FALSE;
    return pManager;
}

// The name becomes part of picture names: 3 gives GREEN, and from that CONTEXTTABGREENCLIENT.
// Numbers outside 1 to 7 give an empty string, which callers read as "no context" and answer with
// the ordinary ribbon picture. The order of the table is therefore tied to the colour numbers.
CString CXTPRibbonTheme::GetContextColorName(int nColor)
{
    static const LPCTSTR kNames[] = {_T("BLUE"),   _T("YELLOW"), _T("GREEN"), _T("RED"),
                                     _T("PURPLE"), _T("CYAN"),   _T("ORANGE")};
    if (nColor < 1 || nColor > 7)
        return CString();
    return kNames[nColor - 1];
}

// ---- metrics ----

void CXTPRibbonTheme::GetMeasureFields(std::vector<int>& arrFields) const
{
    // The base's fields stay in front and the three heights that UpdateFonts computes are
    // appended, so the positions of the base's entries do not shift.
    CXTPOffice2007Theme::GetMeasureFields(arrFields);
    arrFields.insert(arrFields.end(), {m_nButtonHeight, m_nGroupCaptionHeight, m_nTabHeight});
}

// Settles on one height h, then builds the fonts and scales the bar heights from it. With a menu
// font of 12, h becomes 11: the font is 11 * 120 / 96 = 13 high, controls and buttons are 22, tabs
// 23, group captions 17 and split arrows 12. With h at 16 the font is 20, controls are 30, buttons
// 32, tabs 34, captions 24 and arrows 15.
void CXTPRibbonTheme::UpdateFonts()
{
    OnMeasuresChanged();
    CXTPNonClientMetrics ncm;

    // A LOGFONT height is negative when it gives the character height, so the sign is dropped
    // before any scaling.
    int h = std::abs(int(ncm.lfMenuFont.lfHeight));
    if (m_nCustomFontHeight > 11)
        h = m_nCustomFontHeight;
    // Heights under 13 all become 11, a custom height of 12 included, so the value that follows 11
    // is 13.
    if (h < 13)
        h = 11;

    const BOOL bClearType = m_bClearTypeTextQuality && XTPOSVersionInfo()->IsClearTypeTextQualitySupported();

    CXTPLogFont lf;
    // The result is positive, which GDI reads as the height of the whole cell with its internal
    // leading, not of the characters alone.
    lf.lfHeight = h * 120 / 96;
    lf.lfWeight = FW_NORMAL;
    {
        // A null window means the whole screen. The inner block releases the DC as soon as the
        // character set is read.
        CWindowDC dcScreen(nullptr);
        lf.lfCharSet = BYTE(::GetTextCharsetInfo(dcScreen.GetSafeHdc(), nullptr, 0));
    }
    // The menu font's quality is the starting value; ClearType replaces it below when both the
    // theme's flag and the system allow it.
    lf.lfQuality = ncm.lfMenuFont.lfQuality;
    if (bClearType)
    {
        lf.lfQuality = kClearTypeQuality;
        ncm.lfSmCaptionFont.lfQuality = kClearTypeQuality;
        ncm.lfStatusFont.lfQuality = kClearTypeQuality;
    }
    // Asking first keeps GDI from silently substituting another face for a missing one. The status
    // font takes the standard face too, while the small caption font keeps the system's. lstrcpyn
    // cuts a name to LF_FACESIZE - 1 characters and ends it with a zero.
    if (m_bForceStandardFace && CXTPDrawHelpers::FontExists(m_strStandardFace))
    {
        lstrcpyn(lf.lfFaceName, m_strStandardFace, LF_FACESIZE);
        lstrcpyn(ncm.lfStatusFont.lfFaceName, m_strStandardFace, LF_FACESIZE);
    }
    else
        lstrcpyn(lf.lfFaceName, ncm.lfMenuFont.lfFaceName, LF_FACESIZE);

    if (m_bUseStandardFont)
        SetFontIndirect(&lf, TRUE);

    // Integer division drops the fraction, so small heights land just under the minimums that
    // follow: h = 11 gives s = 16, and the caption height is raised to 17.
    const int s = h * 144 / 96;
    m_nControlHeight = std::max(s + 6, 22);
    m_nButtonHeight = std::max(h * 195 / 96, 22);
    // At the smallest button height the tab is one row taller than the button; at larger ones it
    // is two rows taller, so 32 gives 34.
    m_nTabHeight = m_nButtonHeight == 22 ? 23 : m_nButtonHeight + 2;
    m_nGroupCaptionHeight = std::max(s, 17);
    // Half of the control height computed above, so that line has to come first.
    m_nSplitButtonDropDownWidth = std::max(m_nControlHeight / 2, 12);

    m_fontRibbon.SetStandardFont(&lf);
    // Combo boxes use the size and weight of the ribbon font but the face of the system's menu
    // font, whatever m_strStandardFace says.
    LOGFONT lfCombo = lf;
    lstrcpyn(lfCombo.lfFaceName, ncm.lfMenuFont.lfFaceName, LF_FACESIZE);
    m_fontIconTitle.SetStandardFont(&lfCombo);
    // The same structure serves both fonts: the regular one has been made from it before the
    // weight is changed to bold.
    lfCombo.lfWeight = FW_BOLD;
    m_fontIconTitleBold.SetStandardFont(&lfCombo);
    if (m_pTabPaintManager)
    {
        m_pTabPaintManager->RefreshMetrics();
        m_pTabPaintManager->SetFontIndirect(&lf, TRUE);
    }
    m_fontSmCaption.SetStandardFont(&ncm.lfSmCaptionFont);
    m_fontStatus.SetStandardFont(&ncm.lfStatusFont);
}

// Runs the base first and then overwrites its colours with those of the skin's "Ribbon" section,
// so the order must stay. The drawing routines read the numbered colours and members set here and
// do not look these keys up again, so a change of skin shows after this routine has run.
void CXTPRibbonTheme::RefreshMetrics()
{
    CXTPOffice2007Theme::RefreshMetrics();

    auto color = [&](LPCTSTR lpszKey) { return GetImageColor(_T("Ribbon"), lpszKey); };
    // SetColors wants addresses. The lambda's parameters are copies with an address of their own,
    // which lets constants and call results be passed.
    auto index = [&](int nIndex, COLORREF clr) { SetColors(1, &nIndex, &clr); };

    m_clrRibbonFace = color(_T("RibbonFace"));
    if (m_pTabPaintManager && m_pTabPaintManager->GetColorSet())
    {
        CXTPTabPaintManager::CColorSet* pColorSet = m_pTabPaintManager->GetColorSet();
        // Hot and idle tabs get the same text colour from the skin; hovering is shown by the face
        // that DrawRibbonTab paints.
        pColorSet->m_clrHighlightText.SetStandardValue(color(_T("TabNormalText")));
        pColorSet->m_clrNormalText.SetStandardValue(color(_T("TabNormalText")));
        pColorSet->m_clrSelectedText.SetStandardValue(color(_T("TabSelectedText")));
    }
    m_clrGroupCaptionText = color(_T("GroupCaptionText"));
    index(46, color(_T("GroupClientText")));
    m_clrRibbonText = color(_T("RibbonText"));
    // Colour 60 is what GetStateTextColor and DrawEdit use for disabled text outside popup bars.
    index(60, kGrayText);
    m_clrRibbonGrayText = color(_T("RibbonGrayText"));
    // A skin without this key would leave -1 here, which is no usable text colour, so the fixed
    // grey steps in.
    if (m_clrRibbonGrayText == (COLORREF)-1)
        m_clrRibbonGrayText = kGrayText;
    m_clrEditBack = color(_T("ControlEditNormal"));
    m_clrMinimizedFrameEdgeHighLight = color(_T("MinimizedFrameEdgeHighLight"));
    m_clrMinimizedFrameEdgeShadow = color(_T("MinimizedFrameEdgeShadow"));
    // Colour 44 is the text of enabled items on popup bars and comes from the skin. Its disabled
    // counterpart, 35, gets a fixed grey further down, and 45 is the text of a selected edit on a
    // popup bar.
    index(44, color(_T("MenuPopupText")));
    const COLORREF clrGripper = color(_T("MenuPopupGripper"));
    // The same colour at both ends makes the gradient fill of FillPopupBarGripper a plain one; the
    // expanded column below has two shades.
    m_grcPopupIconColumn.SetStandardValue(clrGripper, clrGripper);
    m_grcIconColumn.SetStandardValue(color(_T("MenuPopupExpandedGripperLight")),
                                     color(_T("MenuPopupExpandedGripperDark")), 0.5f);
    if (m_pShadowManager)
        m_pShadowManager->SetShadowColor(0);
    index(35, RGB(167, 167, 167));
    index(45, color(_T("ControlHighlightText")));
    index(43, RGB(134, 134, 134));
    index(41, RGB(250, 250, 250));
    m_grcBubble.SetStandardValue(RGB(233, 238, 238), RGB(233, 238, 238), 0.5f);

    RefreshBubbleImage();
}

// ---- image helpers ----

BOOL CXTPRibbonTheme::DrawImage(CDC* pDC, LPCTSTR lpszImage, CRect rc, int nState, int nCount, CRect rcMargins,
                                COLORREF clrTransparent, BOOL bOpaqueAlpha)
{
    // A FALSE result means that the picture is missing and nothing was painted, which is what
    // callers base their fall-backs on. The band is not checked against nCount here, so callers
    // that use -1 for "no face" have to test for it before they call.
    CXTPOffice2007Image* pImage = LoadImage(lpszImage);
    if (!pImage)
        return FALSE;
    const CRect rcSrc = pImage->GetSource(nState, nCount);
    // Callers set this flag for controls in the ribbon's caption, where the pixels may lie on
    // composited glass and need a solid alpha value.
    if (bOpaqueAlpha)
        pImage->DrawImageWithAlpha(pDC, rc, rcSrc, rcMargins, clrTransparent, XTP_OFFICE2007IMAGE_OPAQUEALPHA);
    else
        pImage->DrawImage(pDC, rc, rcSrc, rcMargins, clrTransparent);
    return TRUE;
}

// Draws a band unscaled with its top-left corner at pt. To centre or align it, callers ask
// GetImageBandSize first, with the same name and band count.
BOOL CXTPRibbonTheme::DrawImageAt(CDC* pDC, LPCTSTR lpszImage, CPoint pt, int nState, int nCount)
{
    CXTPOffice2007Image* pImage = LoadImage(lpszImage);
    if (!pImage)
        return FALSE;
    const CRect rcSrc = pImage->GetSource(nState, nCount);
    pImage->DrawImage(pDC, CRect(pt, rcSrc.Size()), rcSrc, CRect(0, 0, 0, 0), kTransparent);
    return TRUE;
}

// Returns 0 by 0 for a missing picture, so callers can go on with their arithmetic; the draw that
// follows then fails quietly.
CSize CXTPRibbonTheme::GetImageBandSize(LPCTSTR lpszImage, int nCount) const
{
    CXTPOffice2007Image* pImage = LoadImage(lpszImage);
    return pImage ? pImage->GetSource(0, nCount).Size() : CSize(0, 0);
}

// ---- restyled command-bar operations ----

// The band of one part of a split button. The split images hold, in this order: normal (not drawn
// in the six-band images), hot, pressed, the other part hot, checked, checked and hot, and, in the
// seven-band images of control groups, disabled. The selected value 4 puts the mouse on the
// command part, 5 on the arrow part; any other selected value makes the command part hot.
static int SplitPartBand(CXTPControl* pControl, BOOL bArrowPart, BOOL bSevenBands)
{
    // A result of -1 tells the caller to paint no face for this part. With the mouse on the arrow
    // (5) of an idle button, the arrow part gets band 1 and the command part band 3. If the button
    // is also checked, they get 5 and 4.
    const int nSelected = pControl->GetSelected();
    const BOOL bPressed = pControl->GetPressed() != 0;
    if (!pControl->GetEnabled())
        return bSevenBands ? 6 : -1;
    // The values 4, 1 and the keyboard's 2 and 3 all light the command part; 5 alone belongs to
    // the arrow.
    const BOOL bCommandHot = nSelected != 0 && nSelected != 5;
    const BOOL bArrowHot = nSelected == 5;
    const BOOL bHot = bArrowPart ? bArrowHot : bCommandHot;
    const BOOL bOtherHot = bArrowPart ? bCommandHot : bArrowHot;
    // Tested before pressed and checked, so an open popup shows the arrow pressed and the command
    // part in its "other part hot" band, wherever the mouse is.
    if (pControl->GetPopuped())
        return bArrowPart ? 2 : 3;
    if (bHot && bPressed)
        return 2;
    if (pControl->GetChecked())
        return bHot ? 5 : 4;
    if (bHot)
        return 1;
    if (bOtherHot)
        return 3;
    return bSevenBands ? 0 : -1;
}

void CXTPRibbonTheme::DrawSplitButtonFrame(CDC* pDC, CXTPControl* pControl, CRect rc)
{
    // Without a valid image set the frame is left to the Office 2007 theme, arrow and text colour
    // included.
    if (!GetImages() || !GetImages()->IsValid())
    {
        CXTPOffice2007Theme::DrawSplitButtonFrame(pDC, pControl, rc);
        return;
    }
    // Works for a button without a parent too: the cast of a null pointer is null, and the button
    // then counts as being in no group.
    auto* pGroups = dynamic_cast<IXTPRibbonControlGroupsPaint*>(pControl->GetParent());
    const IXTPRibbonControlGroupsPaint::Segment segment =
        pGroups ? pGroups->GetControlSegment(pControl) : IXTPRibbonControlGroupsPaint::segmentNone;
    const BOOL bInGroup = segment != IXTPRibbonControlGroupsPaint::segmentNone;
    const BOOL bLarge = !bInGroup && pControl->GetStyle() == xtpButtonIconAndCaptionBelow;
    CRect rcCommand = rc;
    CRect rcArrow = rc;
    // One assignment sets both sides of the cut, so the parts meet without a gap or overlap. With
    // an arrow width of 12, a button from 0 to 60 splits into 0 to 48 and 48 to 60.
    if (bLarge)
        rcCommand.bottom = rcArrow.top = rc.bottom - GetLargeButtonCaptionHeight();
    else
        rcCommand.right = rcArrow.left = rc.right - m_nSplitButtonDropDownWidth;
    const BOOL bOpaque = XTPIsControlInRibbonCaption(pControl);
    // The arrow sits centred in the arrow part; nothing else draws it there. A button with its
    // caption below the icon gets its arrow from the caption routine, after the caption.
    auto drawArrow = [&]()
    {
        if (pControl->GetStyle() != xtpButtonIconAndCaptionBelow)
            DrawDropDownGlyph(pDC, pControl, rcArrow.CenterPoint(), pControl->GetSelected(), pControl->GetPopuped(),
                              pControl->GetEnabled(), FALSE);
    };
    // The group pictures have a normal and a disabled band, so SplitPartBand does not return -1
    // here and both parts are painted in any state. That keeps the joined row whole while it is
    // idle.
    if (bInGroup)
    {
        // The row's first button rounds its left end, its last the right end of the arrow.
        const BOOL bFirst = segment == IXTPRibbonControlGroupsPaint::segmentSingle ||
                            segment == IXTPRibbonControlGroupsPaint::segmentLeft;
        const BOOL bLast = segment == IXTPRibbonControlGroupsPaint::segmentSingle ||
                           segment == IXTPRibbonControlGroupsPaint::segmentRight;
        DrawImage(pDC, bFirst ? _T("TOOLBARBUTTONSSPECIALSPLITLEFT") : _T("TOOLBARBUTTONSSPECIALSPLITCENTER"),
                  rcCommand, SplitPartBand(pControl, FALSE, TRUE), 7, CRect(2, 2, 2, 2), (COLORREF)-1, bOpaque);
        DrawImage(
            pDC, bLast ? _T("TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT") : _T("TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER"),
            rcArrow, SplitPartBand(pControl, TRUE, TRUE), 7, CRect(2, 2, 2, 2), (COLORREF)-1, bOpaque);
        drawArrow();
        pDC->SetTextColor(pControl->GetEnabled() ? RGB(21, 66, 139) : kGrayText);
        return;
    }
    const int nCommand = SplitPartBand(pControl, FALSE, FALSE);
    const int nArrow = SplitPartBand(pControl, TRUE, FALSE);
    // An idle or disabled button outside a group has band -1 for both parts and shows the bar's
    // background.
    if (nCommand >= 0)
        DrawImage(pDC, bLarge ? _T("TOOLBARBUTTONSSPLIT50") : _T("TOOLBARBUTTONSSPLIT22"), rcCommand, nCommand, 6,
                  CRect(2, 2, 2, 2), (COLORREF)-1, bOpaque);
    if (nArrow >= 0)
        DrawImage(pDC, bLarge ? _T("TOOLBARBUTTONSSPLITDROPDOWN50") : _T("TOOLBARBUTTONSSPLITDROPDOWN22"), rcArrow,
                  nArrow, 6, CRect(2, 2, 2, 2), (COLORREF)-1, bOpaque);
    drawArrow();
    // The colour stays selected in the DC after the return.
    pDC->SetTextColor(pControl->GetEnabled() ? RGB(21, 66, 139) : kGrayText);
}

// Leaves measuring to the base. When drawing, the generic part comes first and is then covered
// step by step: fill, frame, button, text and arrow. The later layers lie over the earlier ones,
// so the steps cannot be swapped.
CSize CXTPRibbonTheme::DrawComboBox(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (!pDC || !bDraw)
        return CXTPOffice2007Theme::DrawComboBox(pDC, pControl, bDraw);
    CXTPFontDC font(pDC, &m_fontIconTitle);
    // The qualified call goes straight to CXTPPaintManager and passes over the themes in between,
    // whose combo faces are not wanted here.
    CXTPPaintManager::DrawComboBox(pDC, pControl, bDraw);

    const BOOL bEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    CRect rcField = pControl->GetRect();
    rcField.left += pControl->GetLabelWidth();
    const CRect rcButton(rcField.right - pControl->GetThumbWidth(), rcField.top, rcField.right, rcField.bottom);
    CXTPControlComboBox* pCombo = dynamic_cast<CXTPControlComboBox*>(pControl);
    const BOOL bEditPart = pCombo && pCombo->GetDropDownStyle();

    // The value -1 means no fill. It remains for an idle combo on a popup bar, where the bar's own
    // background shows through. The button bands are 0 idle, 1 hot, 2 pressed, 3 popped and 4
    // disabled.
    int nFill = -1;
    int nButtonState = 0;
    if (!bEnabled)
    {
        nFill = GetColor(15);
        nButtonState = 4;
    }
    else if (bPopuped)
    {
        nFill = GetColor(5);
        nButtonState = 3;
    }
    else if (nSelected)
    {
        nFill = GetColor(5);
        // With an edit part the button shows pressed only while the edit has the focus; without,
        // hover and keyboard selection differ.
        if (bEditPart)
            nButtonState = pControl->IsFocused() ? 2 : 1;
        else
            nButtonState = IsKeyboardState(nSelected) ? 2 : 1;
    }
    else if (!XTPThemeDrawing::IsOnPopupBar(pControl))
        nFill = m_clrEditBack;
    if (nFill != -1)
        pDC->FillSolidRect(rcField, (COLORREF)nFill);
    // Comes after the fill, which covers the field up to its outermost pixels.
    Rectangle(pDC, rcField, 53, -1);

    DrawImage(pDC, _T("TOOLBARBUTTONSCOMBODROPDOWN"), rcButton, nButtonState, 5, CRect(2, 2, 2, 2));
    // The combo paints its own text part: the selection or its hint, its icon, the focus.
    if (pCombo)
        pCombo->DrawEditText(pDC, CRect(rcField.left + 3, rcField.top + 1, rcButton.left, rcField.bottom - 1),
                             GetControlTextColor(pControl));
    DrawDropDownGlyph(pDC, pControl, rcButton.CenterPoint(), nSelected, bPopuped, bEnabled, FALSE);
    // GDI fills and text leave the alpha channel at zero, which glass would show as see-through.
    // This comes last so that it covers all that was painted before.
    if (XTPIsControlInRibbonCaption(pControl))
        SetOpaqueAlpha(pDC, pControl->GetRect());
    return CSize(0, 0);
}

// Answers with the colours DrawEdit gives to the field: 15 disabled, 5 selected and m_clrEditBack
// when idle, so both should change together. They differ for an idle field on a popup bar:
// DrawEdit leaves the background alone there, while a solid colour is needed here, which is 41. A
// control without a parent gets that one too.
COLORREF CXTPRibbonTheme::GetControlEditBackColor(CXTPControl* pControl)
{
    if (!pControl->GetEnabled())
        return GetColor(15);
    if (pControl->GetSelected())
        return GetColor(5);
    CXTPCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() != xtpBarTypePopup)
        return m_clrEditBack;
    return GetColor(41);
}

// Draws the field, its text and the spin buttons when bDraw is set and a DC is given; otherwise
// the base measures. It returns 0 by 0 after drawing, so a size has to be asked for separately.
CSize CXTPRibbonTheme::DrawEdit(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (!pDC || !bDraw)
        return CXTPOffice2007Theme::DrawEdit(pDC, pControl, bDraw);
    const BOOL bEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    const BOOL bPopupBar = XTPThemeDrawing::IsOnPopupBar(pControl);
    // On popup bars the text is 35 disabled, 45 selected and 44 otherwise. Elsewhere selection
    // makes no difference: 46 enabled, 60 disabled.
    const COLORREF clrText = bPopupBar ? GetColor(!bEnabled ? 35 : nSelected ? 45 : 44) : GetColor(bEnabled ? 46 : 60);
    pDC->SetTextColor(clrText);
    CXTPPaintManager::DrawEdit(pDC, pControl, bDraw);

    CRect rcField = pControl->GetRect();
    rcField.left += pControl->GetLabelWidth();
    if (!bEnabled)
    {
        // A disabled field starts one column further right than an enabled one. Its frame colour
        // changes from 53 to 32 when the keyboard has moved onto it; hovering with the mouse
        // changes nothing.
        Rectangle(pDC, CRect(rcField.left + 1, rcField.top, rcField.right, rcField.bottom),
                  IsKeyboardState(nSelected) ? 32 : 53, 15);
    }
    else if (nSelected)
    {
        Rectangle(pDC, rcField, 53, 5);
    }
    else
    {
        if (!bPopupBar)
            pDC->FillSolidRect(rcField, m_clrEditBack);
        Rectangle(pDC, rcField, 53, -1);
    }

    // A control of another class still gets its label and field, but has no text or spin buttons
    // to draw.
    CXTPControlEdit* pEdit = dynamic_cast<CXTPControlEdit*>(pControl);
    if (!pEdit)
        return CSize(0, 0);
    pDC->SetBkMode(TRANSPARENT);
    // Set again because the drawing since the first call works on the same DC and may have left
    // another colour there.
    pDC->SetTextColor(clrText);
    CRect rcText(rcField.left + 3, rcField.top + 1, rcField.right - 3, rcField.bottom - 1);
    // DT_NOPREFIX shows an ampersand in the edit's text as it stands instead of underlining the
    // next character.
    pDC->DrawText(pEdit->GetEditText(), rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The text rectangle runs on beneath the buttons, so they have to be painted after it.
    if (pEdit->IsSpinButtonsVisible())
        DrawEditSpinButtons(pDC, pControl);
    return CSize(0, 0);
}

// The spin image holds the upper half's five faces (normal, the edit selected, hot, pressed,
// disabled) and then the lower half's. The glyph images hold four arrows (up, down, left, right),
// each normal, hot, pressed and disabled; the gallery's larger arrows serve tall halves.
void CXTPRibbonTheme::DrawEditSpinButtons(CDC* pDC, CXTPControl* pControl)
{
    const CRect rc = pControl->GetRect();
    // The halves lose one row at the top and one at the bottom to the field's frame. A control
    // from 0 to 22 has its middle at 11 and halves of 10 rows each, 1 to 11 and 11 to 21.
    const int nMiddle = (rc.top + rc.bottom) / 2;
    const CRect rcHalves[2] = {CRect(rc.right - 18, rc.top + 1, rc.right - 1, nMiddle),
                               CRect(rc.right - 18, nMiddle, rc.right - 1, rc.bottom - 1)};
    const BOOL bEnabled = pControl->GetEnabled();
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    // Both halves must be more than 12 rows high, which first happens at a control height of 28,
    // with 13 rows each.
    const BOOL bLarge = rcHalves[0].Width() > 12 && std::min(rcHalves[0].Height(), rcHalves[1].Height()) > 12;
    const LPCTSTR lpszGlyphs = bLarge ? _T("CONTROLGALLERYSCROLLARROWGLYPHS") : _T("TOOLBARBUTTONSPINARROWGLYPHS");
    const CSize szGlyph = GetImageBandSize(lpszGlyphs, 16);
    for (int nHalf = 0; nHalf < 2; ++nHalf)
    {
        // The control's selected and pressed values name the half: 4 the upper, 5 the lower.
        const int nPart = 4 + nHalf;
        // Faces and glyphs are counted apart because the glyph pictures have no band for "the edit
        // is selected, but not this half". In that case the face goes to 1 and the glyph stays at
        // 0.
        int nFace = 0;
        int nGlyph = 0;
        if (!bEnabled)
        {
            nFace = 4;
            nGlyph = 3;
        }
        else if (nPressed == nPart)
        {
            nFace = 3;
            nGlyph = 2;
        }
        else if (nSelected == nPart)
        {
            nFace = 2;
            nGlyph = 1;
        }
        else if (nSelected)
        {
            nFace = 1;
        }
        const CRect& rcHalf = rcHalves[nHalf];
        // The lower half pressed gives band 3 + 5 = 8 of the ten faces and, below, 2 + 4 = 6 of
        // the sixteen glyphs. The glyph bands from 8 on, left and right, are not used here.
        DrawImage(pDC, _T("TOOLBARBUTTONSPINARROWSVERTICAL"), rcHalf, nFace + 5 * nHalf, 10, CRect(2, 2, 2, 2));
        const CPoint ptCentre = rcHalf.CenterPoint();
        DrawImageAt(pDC, lpszGlyphs, CPoint(ptCentre.x - szGlyph.cx / 2, ptCentre.y - szGlyph.cy / 2),
                    nGlyph + 4 * nHalf, 16);
    }
}

// Chooses the picture by the bar's position. Flat bars, positions other than these five and
// missing pictures all fall through to the Office 2003 fill at the end, so a bar is not left
// unpainted for lack of a skin.
void CXTPRibbonTheme::FillCommandBar(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    const XTPBarPosition position = pBar->GetPosition();
    if (position == xtpBarPopup)
    {
        if (DrawImage(pDC, _T("POPUPBARFRAME"), rc, 0, 1, CRect(4, 4, 4, 4)))
            return;
    }
    else if (!IsFlatCommandBar(pBar))
    {
        if ((position == xtpBarTop || position == xtpBarBottom) &&
            DrawImage(pDC, _T("TOOLBARFACEHORIZONTAL"), rc, 0, 1, CRect(5, 5, 5, 5)))
            return;
        if ((position == xtpBarLeft || position == xtpBarRight) &&
            DrawImage(pDC, _T("TOOLBARFACEVERTICAL"), rc, 0, 1, CRect(5, 5, 5, 5)))
            return;
    }
    CXTPOffice2003Theme::FillCommandBar(pDC, pBar);
}

COLORREF CXTPRibbonTheme::GetStateTextColor(BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked, BOOL bPopuped,
                                            XTPBarType barType, XTPBarPosition /*barPosition*/)
{
    // On popup bars only the enabled state counts, because the selected face there leaves the text
    // colour as it is. The menu bar's own colour is for an idle enabled item; once it is hot,
    // pressed, checked or popped it takes the tool-bar text colour.
    if (barType == xtpBarTypePopup)
        return GetColor(bEnabled ? 44 : 35);
    if (barType == xtpBarTypeMenuBar && bEnabled && !bSelected && !bPressed && !bChecked && !bPopuped)
        return m_clrMenuBarText;
    return GetColor(bEnabled ? 46 : 60);
}

// Knows two families of faces: tool-bar buttons with four bands (0 hot, 1 pressed, 2 checked or
// popped, 3 checked and hot) and menu items with separate pictures for checked and selected.
// bSelected and bPressed may carry the keyboard values 2 and 3, so they must be passed on
// unchanged.
void CXTPRibbonTheme::DrawControlFace(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked,
                                      BOOL bPopuped, XTPBarType barType, XTPBarPosition barPosition)
{
    if (!GetImages() || !GetImages()->IsValid())
    {
        CXTPOffice2003Theme::DrawControlFace(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, barType,
                                             barPosition);
        return;
    }
    if (barType != xtpBarTypePopup)
    {
        // The picture has no idle band: -1 paints nothing and the bar's background stays visible.
        int nState = -1;
        if (bEnabled)
        {
            // The order decides between states that hold together. A checked button that is being
            // pressed skips the checked case and shows band 1 while the mouse is on it, or band 0
            // once the mouse has left it with the button still down.
            if (bPopuped)
                nState = 2;
            else if (bChecked && !bPressed)
                nState = bSelected ? 3 : 2;
            else if (IsKeyboardState(bPressed))
                nState = 1;
            else if (bSelected && bPressed)
                nState = 1;
            else if (bSelected || bPressed)
                nState = 0;
        }
        else if (IsKeyboardState(bSelected))
            nState = 0;
        // Buttons of up to 32 rows use the small picture and taller ones the large, so that
        // neither is stretched too far from its own height.
        if (nState >= 0)
            DrawImage(pDC, rc.Height() < 33 ? _T("TOOLBARBUTTONS22") : _T("TOOLBARBUTTONS50"), rc, nState, 4,
                      CRect(8, 8, 8, 8));
        return;
    }
    // A bar of popup type at another position skips the menu pictures and takes the Office 2003
    // face below.
    if (barPosition == xtpBarPopup)
    {
        // Checked is tested before selected, so a checked item looks the same with and without the
        // mouse on it.
        if (bChecked)
        {
            if (DrawImage(pDC, _T("MENUCHECKEDITEM"), rc, bEnabled ? 0 : 1, 2, CRect(4, 4, 4, 4)))
                return;
        }
        else if (bSelected)
        {
            const BOOL bSmall = rc.Height() < 33;
            if (bEnabled)
            {
                if (DrawImage(pDC, bSmall ? _T("MENUSELECTEDITEM22") : _T("MENUSELECTEDITEM54"), rc, 0, 1,
                              CRect(4, 4, 4, 4)))
                    return;
            }
            else
            {
                // A disabled item shows its selection only when the keyboard put it there.
                if (!IsKeyboardState(bSelected) ||
                    DrawImage(pDC, bSmall ? _T("MENUSELECTEDDISABLEDITEM22") : _T("MENUSELECTEDDISABLEDITEM54"), rc, 0,
                              1, CRect(4, 4, 4, 4)))
                    return;
            }
        }
        else
            return;
    }
    // Reached when the item's picture is missing or the bar is not at the popup position; the
    // cases that were painted, or need no face, have returned above.
    CXTPOffice2003Theme::DrawControlFace(pDC, rc, bSelected, bPressed, bEnabled, bChecked, bPopuped, xtpBarTypePopup,
                                         barPosition);
}

// On popup bars the separator takes two pixels and is drawn just before its control, in the rows
// top - 2 and top - 1. The same size is returned whether or not it is drawn, so the layout must
// keep those pixels free.
CSize CXTPRibbonTheme::DrawCommandBarSeparator(CDC* pDC, CXTPCommandBar* pBar, CXTPControl* pControl, BOOL bDraw)
{
    if (pBar->GetType() != xtpBarTypePopup)
        return CXTPOffice2003Theme::DrawCommandBarSeparator(pDC, pBar, pControl, bDraw);
    if (!bDraw || !pDC)
        return CSize(2, 2);
    const CRect rcControl = pControl->GetRect();
    if (XTPThemeDrawing::IsControlWrapped(pControl))
    {
        // A wrapped control has its neighbour beside it, so the line stands upright and spans the
        // height of the whole row, not just that of the control.
        const CRect rcRow = pControl->GetRowRect();
        VerticalLine(pDC, rcControl.left - 2, rcRow.top, rcRow.bottom, kSeparatorDark);
    }
    else
    {
        CRect rcClient;
        pBar->GetClientRect(&rcClient);
        // Starts right of the icon column and the text padding, which leaves the column unbroken
        // from item to item.
        const int x0 = rcClient.left + GetPopupBarGripperWidth(pBar) + m_nPopupBarTextPadding;
        HorizontalLine(pDC, x0, rcControl.top - 2, rcClient.right, kSeparatorDark);
        HorizontalLine(pDC, x0, rcControl.top - 1, rcClient.right, kSeparatorLight);
    }
    return CSize(2, 2);
}

// Empty on purpose of overriding: the rectangle stays as the caller passed it, and the base
// themes' adjustment to it is not made.
void CXTPRibbonTheme::AdjustExcludeRect(CRect& /*rc*/, CXTPControl* /*pControl*/, BOOL /*bVertical*/) {}

// Sits at the right edge with four rows left free beneath it. Without its picture the size is 0 by
// 0 and nothing is drawn.
void CXTPRibbonTheme::DrawStatusBarGripper(CDC* pDC, CRect rcClient)
{
    const CSize sz = GetImageBandSize(_T("STATUSBARGRIPPER"), 1);
    DrawImageAt(pDC, _T("STATUSBARGRIPPER"), CPoint(rcClient.right - sz.cx, rcClient.bottom - 4 - sz.cy), 0, 1);
}

// With the divider at index 2, panes 0 and 1 answer TRUE, and pane 2 does so only with
// bDividerToo. A null pane or one without a status bar answers FALSE, so it gets no line.
static BOOL IsPaneBeforeDivider(CXTPStatusBarPane* pPane, BOOL bDividerToo)
{
    CXTPStatusBar* pBar = pPane ? pPane->GetStatusBar() : nullptr;
    if (!pBar)
        return FALSE;
    const int nDivider = pBar->GetRibbonDividerIndex();
    return pPane->GetIndex() < nDivider || (bDividerToo && pPane->GetIndex() == nDivider);
}

void CXTPRibbonTheme::DrawStatusBarPaneBorder(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane, BOOL /*bGripperPane*/)
{
    // The line lies inside the pane, over its last two columns, and starts two rows above it. The
    // divider pane itself gets none on this side.
    if (IsPaneBeforeDivider(pPane, FALSE))
        DrawImage(pDC, _T("STATUSBARSEPARATOR"), CRect(rc.right - 2, rc.top - 2, rc.right, rc.bottom), 0, 1,
                  CRect(0, 2, 0, 2));
}

void CXTPRibbonTheme::DrawStatusBarPaneSeparator(CDC* pDC, CRect rc, CXTPStatusBarPane* pPane)
{
    // This line lies outside the pane, in the two columns left of it, and the divider pane is
    // included.
    if (IsPaneBeforeDivider(pPane, TRUE))
        DrawImage(pDC, _T("STATUSBARSEPARATOR"), CRect(rc.left - 2, rc.top - 2, rc.left, rc.bottom), 0, 1,
                  CRect(0, 2, 0, 2));
}

// Paints the bar in two tones with a divider picture between them: light on the left, dark from
// the first visible pane after the divider index. Both tones must be in the skin, otherwise the
// whole bar is left to the Office 2007 fill.
void CXTPRibbonTheme::FillStatusBar(CDC* pDC, CXTPStatusBar* pBar)
{
    if (!LoadImage(_T("STATUSBARLIGHT")) || !LoadImage(_T("STATUSBARDARK")))
    {
        CXTPOffice2007Theme::FillStatusBar(pDC, pBar);
        return;
    }
    const CRect rc = pBar->GetClientRect();
    // The split used when no visible pane is found: it keeps the dark part about as wide as a
    // scroll bar at the right end.
    int nSplit = rc.right - 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    const int nCount = pBar->GetPaneCount();
    // Starts with the pane after the divider, or with the last one if there is none after it, and
    // skips hidden panes. With no panes the start is at most -1 and the loop does not run.
    for (int i = std::min(pBar->GetRibbonDividerIndex() + 1, nCount - 1); i >= 0 && i < nCount; ++i)
    {
        CXTPStatusBarPane* pPane = pBar->GetPane(i);
        if (pPane->IsVisible())
        {
            nSplit = pPane->GetRect().left - 3;
            break;
        }
    }
    // A pane starting at 500 gives a split of 497 and a light part that ends at 494. The clamp
    // holds the edge inside the bar when a pane lies partly or wholly outside it.
    const CRect rcLight(rc.left, rc.top, std::clamp(nSplit - 3, (int)rc.left, (int)rc.right), rc.bottom);
    DrawImage(pDC, _T("STATUSBARLIGHT"), rcLight, 0, 1, CRect(0, 0, 0, 0));
    // A missing divider picture has width 0, so the dark part then follows the light one directly.
    const CRect rcDivider(rcLight.right, rc.top,
                          std::min(rcLight.right + GetImageBandSize(_T("STATUSBARDEVIDER"), 1).cx, rc.right),
                          rc.bottom);
    DrawImage(pDC, _T("STATUSBARDEVIDER"), rcDivider, 0, 1, CRect(0, 0, 0, 0));
    if (rcDivider.right < rc.right)
        DrawImage(pDC, _T("STATUSBARDARK"), CRect(rcDivider.right, rc.top, rc.right, rc.bottom), 0, 1,
                  CRect(0, 0, 0, 0));
}

// Has two modes. Without a DC it sets the width of every switch and returns the sum: three
// switches give 19 + 18 + 19 = 56, a single one 19. With a DC it places and paints the switches
// using those stored widths, so a measuring call has to come first.
int CXTPRibbonTheme::DrawStatusBarSwitchPane(CDC* pDC, CRect rcItem, CXTPStatusBarSwitchPane* pPane)
{
    const int nCount = pPane->GetSwitchCount();
    if (!pDC)
    {
        int nWidth = 0;
        for (int i = 0; i < nCount; ++i)
        {
            CXTPStatusBarSwitchPane::SWITCH* pSwitch = pPane->GetSwitch(i);
            pSwitch->nWidth = (i == 0 || i == nCount - 1) ? 19 : 18;
            nWidth += pSwitch->nWidth;
        }
        return nWidth;
    }

    const BOOL bEnabled = pPane->IsEnabled();
    const BOOL bRightToLeft = (pDC->GetLayout() & LAYOUT_RTL) != 0;
    CXTPOffice2007Image* pImage = LoadImage(_T("STATUSBARSWITCHES"));
    int x = rcItem.left;
    for (int i = 0; i < nCount; ++i)
    {
        CXTPStatusBarSwitchPane::SWITCH* pSwitch = pPane->GetSwitch(i);
        // The rectangle is stored in the switch even when the picture is missing, so the icons
        // below are still placed properly.
        pSwitch->rcButton = CRect(x, rcItem.top, x + pSwitch->nWidth, rcItem.bottom);
        if (pImage)
        {
            // The bands are 0 normal, 1 hot, 2 pressed, 3 checked, 4 checked and hot, 5 disabled.
            // Pressed wins over checked.
            int nState = 5;
            if (bEnabled)
                nState = pSwitch->bPressed ? 2 : (pSwitch->bChecked ? 3 : 0) + (pSwitch->bHot ? 1 : 0);
            // The image's four quarters: the first switch, a middle one, the last, a single one.
            int nQuarter = nCount == 1 ? 3 : i == 0 ? 0 : i == nCount - 1 ? 2 : 1;
            if (bRightToLeft)
                nQuarter = 3 - nQuarter;
            CRect rcSrc = pImage->GetSource(nState, 6);
            const int nQuarterWidth = rcSrc.Width() / 4;
            rcSrc.left += nQuarter * nQuarterWidth;
            rcSrc.right = rcSrc.left + nQuarterWidth;
            pImage->DrawImage(pDC, pSwitch->rcButton, rcSrc, CRect(2, 2, 2, 2), kTransparent);
        }
        const int nIconState = !bEnabled ? xtpImageDisabled : pSwitch->bChecked ? xtpImageChecked : xtpImageNormal;
        DrawStatusBarIcon(pDC, pPane->GetStatusBar(), pSwitch->nID, pSwitch->rcButton, nIconState, TRUE);
        x += pSwitch->nWidth;
    }
    return x - rcItem.left;
}

// Goes from the general to the special: bars other than the ribbon and control groups use the
// base's colours, then disabled controls the ribbon's grey. Active controls use the base's again,
// because they stand on a button face of their own. What remains stands on the ribbon itself and
// takes its text colour.
COLORREF CXTPRibbonTheme::GetControlTextColor(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    if (!pBar || !pBar->IsRibbonBar())
        return CXTPOffice2007Theme::GetControlTextColor(pControl);
    // The buttons of a control group are drawn as tool-bar buttons, in their colours.
    auto* pGroups = dynamic_cast<IXTPRibbonControlGroupsPaint*>(pBar);
    if (pGroups && pGroups->GetControlSegment(pControl) != IXTPRibbonControlGroupsPaint::segmentNone)
        return CXTPOffice2007Theme::GetControlTextColor(pControl);
    const BOOL bEnabled = pControl->GetEnabled();
    if (!bEnabled)
        return m_clrRibbonGrayText;
    const XTPControlType type = pControl->GetType();
    const BOOL bIdle =
        !pControl->GetSelected() && !pControl->GetPressed() && !pControl->GetChecked() && !pControl->GetPopuped();
    // A group's popup button keeps the ribbon's text on its face whatever its state.
    const BOOL bGroupButton = dynamic_cast<IXTPRibbonGroupPopupButtonPaint*>(pControl) != nullptr;
    // Check boxes and radio buttons have no face behind their text when hot, so they keep the
    // ribbon's colour like the idle controls.
    if (type != xtpControlCheckBox && type != xtpControlRadioButton && !bGroupButton && !bIdle)
        return CXTPOffice2007Theme::GetControlTextColor(pControl);
    // Quick-access controls in a glass caption stand on the frame's own colour.
    if (XTPIsControlInRibbonCaption(pControl))
    {
        // Looking up the top-level parent needs a bar that has a window. Without one the text is
        // black, as on a frame that is not maximised.
        CWnd* pFrame = pBar->GetSafeHwnd() ? pBar->GetTopLevelParent() : nullptr;
        return pFrame && pFrame->IsZoomed() ? RGB(255, 255, 255) : RGB(0, 0, 0);
    }
    return m_clrRibbonText;
}

void CXTPRibbonTheme::DrawPopupBarResizeGripper(CDC* pDC, CRect rcGripper, int nType)
{
    // The face doubles as the test for the skin: if it is missing, the Office 2003 theme draws the
    // whole gripper.
    if (!DrawImage(pDC, _T("POPUPBARRESIZEGRIPPERFACE"), rcGripper, 0, 1, CRect(1, 1, 1, 1)))
    {
        CXTPOffice2003Theme::DrawPopupBarResizeGripper(pDC, rcGripper, nType);
        return;
    }
    // Type 2 has its glyph in the middle of the bottom edge; other types have theirs in the
    // bottom-right corner.
    if (nType != 2)
    {
        const CSize sz = GetImageBandSize(_T("POPUPBARRESIZEGRIPPERWIDTH"), 1);
        DrawImageAt(pDC, _T("POPUPBARRESIZEGRIPPERWIDTH"), CPoint(rcGripper.right - sz.cx, rcGripper.bottom - sz.cy), 0,
                    1);
    }
    else
    {
        const CSize sz = GetImageBandSize(_T("POPUPBARRESIZEGRIPPERHEIGHT"), 1);
        DrawImageAt(pDC, _T("POPUPBARRESIZEGRIPPERHEIGHT"),
                    CPoint(rcGripper.CenterPoint().x - sz.cx / 2, rcGripper.bottom - sz.cy), 0, 1);
    }
}

// Cuts the corners of popup bars only; other bars keep the region they have.
void CXTPRibbonTheme::SetCommandBarRegion(CXTPCommandBar* pBar)
{
    if (pBar->GetPosition() == xtpBarPopup)
        XTPSetCutCornerRegion(pBar);
}

CSize CXTPRibbonTheme::DrawCheckBox(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                                    BOOL bEnabled)
{
    if (bDraw && pDC)
    {
        // A pressed box looks pressed only while the mouse is on it, so dragging off shows the
        // normal face again. Hot and checked gives 1 + 4 = 5; disabled and indeterminate gives 3 +
        // 8 = 11, the last band.
        int nState = !bEnabled ? 3 : (bHot && bPressed) ? 2 : bHot ? 1 : 0;
        // Twelve bands: clear, checked, indeterminate; an indeterminate box is not also checked.
        if (nChecked == 1)
            nState += 4;
        else if (nChecked == 2)
            nState += 8;
        DrawImage(pDC, _T("TOOLBARBUTTONCHECKBOX"), CRect(rc.TopLeft(), CSize(13, 13)), nState, 12, CRect(0, 0, 0, 0));
    }
    // The size is fixed and the same for measuring and drawing; of rc just the top-left corner is
    // used.
    return CSize(13, 13);
}

CSize CXTPRibbonTheme::DrawRadioButton(CDC* pDC, CRect rc, BOOL bDraw, BOOL bHot, BOOL bPressed, int nChecked,
                                       BOOL bEnabled)
{
    if (bDraw && pDC)
    {
        // Works like the check box but with eight bands: any value of nChecked other than zero
        // counts as checked.
        int nState = !bEnabled ? 3 : (bHot && bPressed) ? 2 : bHot ? 1 : 0;
        if (nChecked)
            nState += 4;
        DrawImage(pDC, _T("TOOLBARBUTTONRADIOBUTTON"), CRect(rc.TopLeft(), CSize(13, 13)), nState, 8,
                  CRect(0, 0, 0, 0));
    }
    return CSize(13, 13);
}

// Fills the icon column and closes it with a two-pixel edge. The dark line is the column's last
// pixel, but the light one lies at x + cx, one pixel beyond the given width, so whatever is
// painted right of the column afterwards must spare it.
void CXTPRibbonTheme::FillPopupBarGripper(CDC* pDC, int x, int y, int cx, int cy, BOOL bExpanded)
{
    GradientFill(pDC, CRect(x, y, x + cx, y + cy), bExpanded ? m_grcIconColumn : m_grcPopupIconColumn, TRUE);
    VerticalLine(pDC, x + cx - 1, y, y + cy, kSeparatorDark);
    VerticalLine(pDC, x + cx, y, y + cy, kSeparatorLight);
}

// Check and radio marks share one picture of four bands: 0 and 1 for the check mark, enabled and
// disabled, 2 and 3 for the radio mark. The colour argument is ignored because the picture brings
// its own.
void CXTPRibbonTheme::DrawMenuCheckMark(CDC* pDC, CRect rc, COLORREF /*clr*/, BOOL bEnabled)
{
    DrawImage(pDC, _T("MENUCHECKEDITEMMARK"), rc, bEnabled ? 0 : 1, 4, CRect(0, 0, 0, 0), kTransparent);
}

void CXTPRibbonTheme::DrawMenuRadioMark(CDC* pDC, CRect rc, COLORREF /*clr*/, BOOL bEnabled)
{
    DrawImage(pDC, _T("MENUCHECKEDITEMMARK"), rc, bEnabled ? 2 : 3, 4, CRect(0, 0, 0, 0), kTransparent);
}

void CXTPRibbonTheme::DrawDropDownGlyph(CDC* pDC, CXTPControl* pControl, CPoint pt, BOOL bSelected, BOOL bPopuped,
                                        BOOL bEnabled, BOOL bVert)
{
    CXTPOffice2007Image* pImage = LoadImage(_T("TOOLBARBUTTONDROPDOWNGLYPH"));
    if (!pImage)
    {
        // Without the image set the arrow is the plain triangle the theme's fall-backs draw.
        CXTPOffice2007Theme::DrawDropDownGlyph(pDC, pControl, pt, bSelected, bPopuped, bEnabled, bVert);
        return;
    }
    // The arrow changes with enabled and selected, not with an open popup; bPopuped matters to the
    // fall-back above alone. The band is centred on pt in its own size, so pt is a middle point,
    // not a corner.
    const CRect rcSrc = pImage->GetSource(!bEnabled ? 3 : bSelected ? 1 : 0, 4);
    const CRect rcDest(CPoint(pt.x - rcSrc.Width() / 2, pt.y - rcSrc.Height() / 2), rcSrc.Size());
    if (pControl && XTPIsControlInRibbonCaption(pControl))
        pImage->DrawImageWithAlpha(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0), kTransparent,
                                   XTP_OFFICE2007IMAGE_OPAQUEALPHA);
    else
        pImage->DrawImage(pDC, rcDest, rcSrc, CRect(0, 0, 0, 0), kTransparent);
}

// Is called for two separate jobs. With bSetRegion it just shapes the tip's window and paints
// nothing; without it, it paints the background, frame and text and leaves the shape alone.
void CXTPRibbonTheme::DrawKeyboardTip(CDC* pDC, CXTPCommandBarKeyboardTip* pTip, BOOL bSetRegion)
{
    if (bSetRegion)
    {
        XTPSetCutCornerRegion(pTip);
        return;
    }
    CRect rc;
    pTip->GetClientRect(&rc);
    CXTPFontDC font(pDC, &m_fontStatus);
    CXTPPaintManagerColorGradient grc;
    grc.SetStandardValue(GetImageColor(_T("Window"), _T("TooltipLight")),
                         GetImageColor(_T("Window"), _T("TooltipDark")));
    GradientFill(pDC, rc, grc, FALSE);
    // Without the frame picture a one-pixel border in the skin's tooltip colour is drawn, and if
    // that colour is missing too, the tip has no border.
    if (!DrawImage(pDC, _T("TOOLTIPFRAME"), rc, 0, 1, CRect(3, 3, 3, 3), kTransparent))
    {
        const COLORREF clrBorder = GetImageColor(_T("Window"), _T("TooltipBorder"));
        if (clrBorder != (COLORREF)-1)
            pDC->Draw3dRect(rc, clrBorder, clrBorder);
    }
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetColor(pTip->m_bEnabled ? 18 : 17));
    pDC->DrawText(pTip->m_strTip, rc, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

void CXTPRibbonTheme::DrawSplitButtonPopup(CDC* pDC, CXTPControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    const BOOL bEnabled = pControl->GetEnabled();
    const CRect rcDropDown(rc.right - m_nSplitButtonPopupWidth, rc.top, rc.right, rc.bottom);
    // The three bands of each part: normal, selected, popped.
    const int nState = !bSelected ? 0 : bPopuped ? 2 : 1;
    // The command part gets a face of its own only on enabled items of 34 rows or more; on lower
    // or disabled ones just the drop-down part is painted here.
    if (rc.Height() >= 34 && bEnabled)
        DrawImage(pDC, _T("MENUSPLITITEM"), CRect(rc.left, rc.top, rcDropDown.left, rc.bottom), nState, 3,
                  CRect(2, 2, 2, 2));
    DrawImage(pDC, _T("MENUSPLITDROPDOWN"), rcDropDown, nState, 3, CRect(2, 2, 2, 2));
}

// The arrow begins 14 pixels from the item's right edge, whatever its width, and is centred
// vertically by its real height.
void CXTPRibbonTheme::DrawControlPopupGlyph(CDC* pDC, CXTPControl* pControl)
{
    const CRect rc = pControl->GetRect();
    const CSize sz = GetImageBandSize(_T("MENUPOPUPGLYPH"), 2);
    DrawImageAt(pDC, _T("MENUPOPUPGLYPH"), CPoint(rc.right - 14, rc.top + (rc.Height() - sz.cy) / 2),
                pControl->GetEnabled() ? 0 : 1, 2);
}

void CXTPRibbonTheme::FillPopupLabelEntry(CDC* pDC, CRect rc)
{
    pDC->FillSolidRect(rc, GetColor(56));
    HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.right, kSeparatorDark);
}

// Handles plain buttons inside a control group, which are drawn as segments of one joined button.
// Other control types and buttons outside a group go to the base; the split buttons of a group are
// handled in DrawSplitButtonFrame.
void CXTPRibbonTheme::DrawControlEntry(CDC* pDC, CXTPControl* pControl)
{
    auto* pGroups = dynamic_cast<IXTPRibbonControlGroupsPaint*>(pControl->GetParent());
    const IXTPRibbonControlGroupsPaint::Segment segment =
        pGroups ? pGroups->GetControlSegment(pControl) : IXTPRibbonControlGroupsPaint::segmentNone;
    if (segment == IXTPRibbonControlGroupsPaint::segmentNone || pControl->GetType() != xtpControlButton)
    {
        CXTPOffice2007Theme::DrawControlEntry(pDC, pControl);
        return;
    }
    // The order must match the Segment enum from segmentSingle on, because the index is the
    // difference from that value. segmentNone has returned above, so the index cannot go below
    // zero.
    static const LPCTSTR lpszImages[] = {_T("TOOLBARBUTTONSSPECIALSINGLE"), _T("TOOLBARBUTTONSSPECIALLEFT"),
                                         _T("TOOLBARBUTTONSSPECIALCENTER"), _T("TOOLBARBUTTONSSPECIALRIGHT")};
    const int nSelected = pControl->GetSelected();
    const int nPressed = pControl->GetPressed();
    // Bands: 0 normal, 1 hot, 2 pressed, 3 checked or popped, 4 checked and hot. Unlike
    // DrawControlFace, the normal state is painted too, as the joined button must be visible when
    // idle. A disabled button shows as hot if the keyboard is on it.
    int nState = 0;
    if (!pControl->GetEnabled())
        nState = IsKeyboardState(nSelected) ? 1 : 0;
    else if (pControl->GetPopuped())
        nState = 3;
    else if (pControl->GetChecked() && !nPressed)
        nState = nSelected ? 4 : 3;
    else if (IsKeyboardState(nPressed) || (nSelected && nPressed))
        nState = 2;
    else if (nSelected || nPressed)
        nState = 1;
    DrawImage(pDC, lpszImages[segment - IXTPRibbonControlGroupsPaint::segmentSingle], pControl->GetRect(), nState, 5,
              CRect(2, 2, 2, 2));
}

CSize CXTPRibbonTheme::DrawSpecialControl(CDC* pDC, XTPSpecialControl controlType, CXTPControl* pControl,
                                          CXTPCommandBar* pBar, BOOL bDraw)
{
    // Draws the expand button alone; other special controls, and measuring of this one, are left
    // to the base.
    if (controlType != xtpButtonExpandToolbar || !bDraw || !pDC)
        return CXTPOffice2007Theme::DrawSpecialControl(pDC, controlType, pControl, pBar, bDraw);
    const XTPBarPosition position = pBar ? pBar->GetPosition() : xtpBarTop;
    // On a popup bar the button uses the upright picture as well, as it does at the left and right
    // sides.
    const BOOL bVert = XTPIsVerticalPosition(position) || position == xtpBarPopup;
    const CRect rc = pControl->GetRect();
    const BOOL bSelected = pControl->GetSelected();
    const BOOL bPopuped = pControl->GetPopuped();
    DrawImage(pDC, bVert ? _T("TOOLBAREXPANDBUTTONVERTICAL") : _T("TOOLBAREXPANDBUTTONHORIZONTAL"), rc,
              bPopuped    ? 2
              : bSelected ? 1
                          : 0,
              3, CRect(3, 3, 3, 3));
    DrawToolBarExpandGlyph(pDC, rc, bVert, HasWrappedControls(pBar), GetColor(20),
                           GetColor(bSelected && !bPopuped ? 45 : 46));
    return CSize(0, 0);
}

// ---- the ribbon operations ----

void CXTPRibbonTheme::FillRibbonTabPopupBar(CDC* pDC, IXTPRibbonTabPaint* pTab, CRect rc)
{
    // Colour 2 gives CONTEXTTABYELLOWCLIENT; a null tab or one without a context colour gives
    // RIBBONGROUPS.
    const CString strColor = GetContextColorName(pTab ? pTab->GetContextColor() : 0);
    CString strImage = _T("RIBBONGROUPS");
    if (!strColor.IsEmpty())
        strImage.Format(_T("CONTEXTTAB%sCLIENT"), (LPCTSTR)strColor);
    DrawImage(pDC, strImage, rc, 0, 1, CRect(8, 8, 8, 8));
}

// Lays down the ribbon's background, so it must run before the tabs, groups and controls that
// stand on it.
void CXTPRibbonTheme::FillRibbonQuickAccessBar(CDC* pDC, IXTPRibbonBarPaint* pRibbonBar)
{
    CRect rc = pRibbonBar->GetClientRect();
    // When the ribbon skins its frame, the caption strip is painted by DrawRibbonFrameCaption, and
    // the fill starts below it.
    if (pRibbonBar->IsFrameThemeEnabled())
        rc.top += m_nRibbonCaptionHeight;
    if (m_clrRibbonFace != (COLORREF)-1)
        pDC->FillSolidRect(rc, m_clrRibbonFace);
    const BOOL bBelow = pRibbonBar->IsQuickAccessBelowRibbon();
    if (bBelow && pRibbonBar->IsQuickAccessVisible())
        DrawImage(pDC, _T("RIBBONQUICKACCESSFRAME"), pRibbonBar->GetQuickAccessRect(), 0, 1, CRect(3, 3, 3, 3));
    // With the groups hidden and no quick-access bar beneath, nothing else closes the ribbon at
    // the bottom, so a shadow line and a highlight line are drawn in its last two rows.
    if (!pRibbonBar->IsGroupsVisible() && !bBelow)
    {
        HorizontalLine(pDC, rc.left, rc.bottom - 2, rc.right, m_clrMinimizedFrameEdgeShadow);
        HorizontalLine(pDC, rc.left, rc.bottom - 1, rc.right, m_clrMinimizedFrameEdgeHighLight);
    }
}

void CXTPRibbonTheme::DrawRibbonGroup(CDC* pDC, IXTPRibbonGroupPaint* pGroup)
{
    // A reduced group appears as a button only, which DrawRibbonGroupPopupButton paints.
    if (pGroup->IsReduced())
        return;
    const CRect rcGroup = pGroup->GetRect();
    // The client part ends where the caption begins: a group from 0 to 90 with a caption height of
    // 17 is cut at 73.
    const CRect rcCaption(rcGroup.left, rcGroup.bottom - m_nGroupCaptionHeight, rcGroup.right, rcGroup.bottom);
    const CRect rcClient(rcGroup.left, rcGroup.top, rcGroup.right, rcCaption.top);
    const BOOL bContext = !GetContextColorName(pGroup->GetContextColor()).IsEmpty();
    const int nState = pGroup->IsHighlighted() ? 1 : 0;
    // Groups of a context tab share one picture for all colours; the colour number is used just to
    // tell whether there is a context.
    DrawImage(pDC, bContext ? _T("CONTEXTTABGROUPCLIENT") : _T("RIBBONGROUPCLIENT"), rcClient, nState, 2,
              CRect(5, 5, 5, 5));
    DrawImage(pDC, bContext ? _T("CONTEXTTABGROUPCAPTION") : _T("RIBBONGROUPCAPTION"), rcCaption, nState, 2,
              CRect(5, 5, 5, 5));

    CString strCaption = pGroup->GetCaption();
    // The text is drawn with DT_NOPREFIX, which would show the mnemonic's ampersand, so it is
    // taken out first.
    StripMnemonics(strCaption);
    CRect rcText = rcCaption;
    rcText.OffsetRect(0, -1);
    // Keeps the caption clear of the option button. At a caption height of 17 the text loses 18
    // columns on the right and is centred in what is left.
    if (pGroup->IsOptionButtonVisible())
        rcText.right -= m_nGroupCaptionHeight + 1;
    rcText.DeflateRect(2, 2);
    CXTPFontDC font(pDC, &m_fontRibbon);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_clrGroupCaptionText);
    pDC->DrawText(strCaption, rcText, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// Serves two kinds of buttons. One with a group is a reduced group, drawn or measured here in
// full; one without a group sits on the quick-access bar and gets a small face under an ordinary
// tool-bar button.
CSize CXTPRibbonTheme::DrawRibbonGroupPopupButton(CDC* pDC, CXTPControl* pButton, BOOL bDraw)
{
    auto* pPopupButton = dynamic_cast<IXTPRibbonGroupPopupButtonPaint*>(pButton);
    IXTPRibbonGroupPaint* pGroup = pPopupButton ? pPopupButton->GetRibbonGroup() : nullptr;
    const int nState = SimpleButtonState(pButton);
    const CRect rc = pButton->GetRect();
    if (!pGroup)
    {
        // A group on the quick-access bar: a small face under the tool-bar button's icon.
        if (bDraw && pDC)
            DrawImage(pDC, _T("RIBBONGROUPQUICKACCESS"), rc, nState, 3, CRect(2, 2, 2, 2), (COLORREF)-1,
                      XTPIsControlInRibbonCaption(pButton));
        return DrawToolBarControl(pDC, pButton, bDraw);
    }

    // A screen DC only when the caller gives none: making one costs more than the measuring.
    std::optional<CClientDC> dcScreen;
    CDC* pMeasureDC = pDC;
    if (!pMeasureDC)
        pMeasureDC = &dcScreen.emplace(nullptr);
    // When painting, the measuring DC is pDC itself, so this also selects the font in which the
    // caption is drawn further down.
    CXTPFontDC font(pMeasureDC, GetControlFont(pButton));
    if (!bDraw || !pDC)
    {
        // Three buttons high, and at least 42 wide. With a control height of 22, 2 * 22 - 3 = 41
        // is raised to 42; a caption 50 wide widens the button to 55.
        CSize sz(std::max(2 * GetControlHeight() - 3, 42), 3 * m_nButtonHeight);
        const int cxCaption = DrawLargeButtonCaption(pMeasureDC, pButton, CRect(0, 0, 0, 0), FALSE, FALSE).cx;
        sz.cx = std::max((int)sz.cx, cxCaption + 5);
        return sz;
    }

    const CString strColor = GetContextColorName(pGroup->GetContextColor());
    CString strImage = _T("RIBBONGROUPBUTTON");
    if (!strColor.IsEmpty())
        strImage.Format(_T("CONTEXTTAB%sGROUPBUTTON"), (LPCTSTR)strColor);
    DrawImage(pDC, strImage, rc, nState, 3, CRect(5, 5, 5, 5));

    // Without a backdrop the icon starts four rows below the top; a small one is moved down to
    // nine so that it sits within the backdrop.
    int yIcon = rc.top + 4;
    CXTPImageManagerIcon* pIcon = pButton->GetImage(16);
    const CSize szIcon = pIcon ? pIcon->GetExtent() : CSize(0, 0);
    if (pIcon && szIcon.cx < 20)
    {
        // A small icon sits on a backdrop of the large icons' size.
        const CSize szBack = GetImageBandSize(_T("RIBBONGROUPBUTTONICON"), 1);
        DrawImageAt(pDC, _T("RIBBONGROUPBUTTONICON"), CPoint(rc.CenterPoint().x - szBack.cx / 2, rc.top + 2), 0, 1);
        yIcon = rc.top + 9;
    }
    if (pIcon)
        DrawControlImage(pDC, CPoint(rc.CenterPoint().x - szIcon.cx / 2, yIcon), szIcon, pIcon, pButton->GetSelected(),
                         pButton->GetPressed(), pButton->GetEnabled(), pButton->GetChecked(), pButton->GetPopuped(),
                         TRUE);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(GetControlTextColor(pButton));
    // The caption is placed from the bottom up: its end is fixed above the strip where an open
    // group has its caption, then it is measured and drawn that much higher. With rc.bottom at 90,
    // a strip of 17 and a caption 26 high, it runs from 45 to 71.
    const int yCaptionEnd = rc.bottom - GetGroupCaptionHeight() - 2;
    const int cyCaption = DrawLargeButtonCaption(pDC, pButton, CRect(0, 0, 0, 0), FALSE, FALSE).cy;
    const CRect rcCaption(rc.left, yCaptionEnd - cyCaption, rc.right, yCaptionEnd);
    DrawLargeButtonCaption(pDC, pButton, rcCaption, TRUE, FALSE);
    return CSize(0, 0);
}

CSize CXTPRibbonTheme::DrawRibbonGroupOption(CDC* pDC, CXTPControl* pOption, BOOL bDraw)
{
    if (bDraw && pDC)
    {
        // Pressed wins over selected. The size returned below is fixed and does not depend on the
        // state or the DC.
        const int nState = pOption->GetPressed() ? 2 : pOption->GetSelected() ? 1 : 0;
        DrawImage(pDC, _T("RIBBONOPTIONBUTTON"), pOption->GetRect(), nState, 4, CRect(3, 2, 2, 2), kTransparent);
    }
    return CSize(15, 14);
}

// Paints a tab's face and separators; its text follows from DrawSingleButton. An idle tab gets no
// face, so the ribbon shows through.
void CXTPRibbonTheme::DrawRibbonTab(CDC* pDC, CXTPTabManagerItem* pItem)
{
    CRect rc = pItem->GetRect();
    CXTPTabPaintManager::InflateRectForPosition(
        rc, CRect(0, 1, -1, -1), pItem->GetTabManager() ? pItem->GetTabManager()->GetPosition() : xtpTabPositionTop);
    const TabStates states = StatesOf(pItem, FALSE);
    IXTPRibbonTabPaint* pTab = RibbonTabOf(pItem);
    const CString strColor = GetContextColorName(pTab ? pTab->GetContextColor() : 0);

    if (!strColor.IsEmpty())
    {
        // A selected context tab that is also hot or focused borrows the common tab picture's last
        // band; otherwise the picture of its own colour is used, band 3 selected or band 1 hot.
        if (states.bSelected && (states.bFocused || states.bHot))
            DrawImage(pDC, _T("RIBBONTAB"), rc, 5, 6, CRect(5, 5, 5, 5), kTransparent);
        else if (states.bSelected || states.bHot)
        {
            CString strImage;
            strImage.Format(_T("CONTEXTTAB%s"), (LPCTSTR)strColor);
            DrawImage(pDC, strImage, rc, states.bSelected ? 3 : 1, 5, CRect(5, 5, 5, 5));
        }
    }
    else if (states.bSelected || states.bHot)
    {
        // The bands are 1 hot, 2 hot and pressed, 3 selected, 4 selected and hot, 5 selected and
        // focused. Focus is tested before hot, so an active selected tab does not change under the
        // mouse.
        int nState = 1;
        if (states.bSelected && states.bFocused)
            nState = 5;
        else if (states.bSelected && states.bHot)
            nState = 4;
        else if (states.bSelected)
            nState = 3;
        else if (states.bPressed)
            nState = 2;
        DrawImage(pDC, _T("RIBBONTAB"), rc, nState, 6, CRect(5, 5, 5, 5), kTransparent);
    }

    const CRect rcItem = pItem->GetRect();
    // The separator appears once tabs are squeezed below the length they asked for, when their
    // texts come too close to tell them apart by spacing.
    if (pItem->GetLength() < pItem->GetMeasuredLength())
        DrawImage(pDC, _T("RIBBONTABSEPARATOR"), CRect(rcItem.right - 1, rcItem.top, rcItem.right, rcItem.bottom), 0, 1,
                  CRect(0, 0, 0, 0));
    // Marks the two ends of a run of tabs that share a context. A tab that is alone in its context
    // is both first and last and gets a line on each side.
    if (pTab && !strColor.IsEmpty())
    {
        if (pTab->IsFirstInContextGroup())
            DrawImage(pDC, _T("CONTEXTTABSEPARATOR"),
                      CRect(rcItem.left, rcItem.top, rcItem.left + 1, rcItem.bottom - 1), 0, 1, CRect(0, 0, 0, 0));
        if (pTab->IsLastInContextGroup())
            DrawImage(pDC, _T("CONTEXTTABSEPARATOR"),
                      CRect(rcItem.right - 1, rcItem.top, rcItem.right, rcItem.bottom - 1), 0, 1, CRect(0, 0, 0, 0));
    }
}

void CXTPRibbonTheme::FillRibbonGroupPopupBar(CDC* pDC, IXTPRibbonGroupPaint* pGroup, CXTPCommandBar* pPopupBar)
{
    CRect rc;
    pPopupBar->GetClientRect(&rc);
    // The fill is what remains to be seen if the picture is missing or lets the background
    // through.
    pDC->FillSolidRect(rc, RGB(191, 219, 255));
    // Grown by three pixels so that the picture's outer border falls outside the client area and
    // is clipped off.
    rc.InflateRect(3, 3);
    const CString strColor = GetContextColorName(pGroup ? pGroup->GetContextColor() : 0);
    CString strImage = _T("RIBBONGROUPS");
    if (!strColor.IsEmpty())
        strImage.Format(_T("CONTEXTTAB%sCLIENT"), (LPCTSTR)strColor);
    DrawImage(pDC, strImage, rc, 0, 1, CRect(8, 8, 8, 8));
}

// Paints the caption from back to front: background, quick-access area, icon, context headers and
// finally the title. The headers do not depend on the frame window, so they are drawn before the
// early return for a null one.
void CXTPRibbonTheme::DrawRibbonFrameCaption(CDC* pDC, IXTPRibbonBarPaint* pRibbonBar, BOOL bActive)
{
    const CRect rcCaption = pRibbonBar->GetCaptionRect();
    const BOOL bDwm = pRibbonBar->IsDwmEnabled();
    const int nState = bActive ? 0 : 1;
    // On composited glass GDI's black writes zero alpha, so this fill is what lets the glass show
    // through.
    if (bDwm)
        pDC->FillSolidRect(rcCaption, RGB(0, 0, 0));
    else
    {
        // The corners keep their own widths and the centre takes the rest. A missing corner counts
        // as 0 wide, and the centre then reaches the edge.
        const CSize szLeft = GetImageBandSize(_T("FRAMETOPLEFT"), 2);
        const CSize szRight = GetImageBandSize(_T("FRAMETOPRIGHT"), 2);
        const CRect rcMargins(0, 5, 0, 3);
        DrawImage(pDC, _T("FRAMETOPLEFT"),
                  CRect(rcCaption.left, rcCaption.top, rcCaption.left + szLeft.cx, rcCaption.bottom), nState, 2,
                  rcMargins);
        DrawImage(pDC, _T("FRAMETOPCENTER"),
                  CRect(rcCaption.left + szLeft.cx, rcCaption.top, rcCaption.right - szRight.cx, rcCaption.bottom),
                  nState, 2, rcMargins);
        DrawImage(pDC, _T("FRAMETOPRIGHT"),
                  CRect(rcCaption.right - szRight.cx, rcCaption.top, rcCaption.right, rcCaption.bottom), nState, 2,
                  rcMargins);
    }

    if (!pRibbonBar->IsQuickAccessBelowRibbon() && pRibbonBar->IsQuickAccessVisible() &&
        pRibbonBar->HasVisibleQuickAccessControls())
    {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        // The background begins 15 pixels left of the first control, to make room for the
        // picture's rounded end.
        const CRect rcArea(rcQuickAccess.left - 15, rcQuickAccess.top + 2, rcQuickAccess.right,
                           rcQuickAccess.top + 2 + pRibbonBar->GetQuickAccessHeight());
        DrawImage(pDC, bDwm ? _T("RIBBONQUICKACCESSAREADWM") : _T("RIBBONQUICKACCESSAREA"), rcArea, 0, 1,
                  CRect(16, 3, 16, 3));
    }

    CWnd* pFrame = pRibbonBar->GetFrameWnd();
    if (pFrame && !pRibbonBar->HasSystemButton())
    {
        if (HICON hIcon = CXTPFramePaintManager::GetFrameSmallIcon(pFrame->GetSafeHwnd()))
        {
            const int cx = ::GetSystemMetrics(SM_CXSMICON);
            const int cy = ::GetSystemMetrics(SM_CYSMICON);
            ::DrawIconEx(pDC->GetSafeHdc(), rcCaption.left + 10, rcCaption.top + (rcCaption.Height() - cy) / 2, hIcon,
                         cx, cy, 0, nullptr, DI_NORMAL);
        }
    }

    if (pRibbonBar->GetContextHeaderCount() > 0)
        DrawRibbonContextTabHeaders(pDC, pRibbonBar);

    if (!pFrame)
        return;
    CString strText;
    pFrame->GetWindowText(strText);
    CXTPFramePaintManager* pFramePaintManager = GetFramePaintManager();
    CXTPFontDC font(pDC, &pFramePaintManager->m_fntFrameCaption);
    CRect rcText = pRibbonBar->GetCaptionTextRect();
    if (pFrame->IsZoomed())
        rcText.OffsetRect(0, pRibbonBar->GetFrameBorder() / 2);
    // The caption font has to be selected by now for the width to be right. A title that fits is
    // centred; a longer one starts at the left, so that its beginning stays readable and its end
    // is cut with an ellipsis.
    const int nWidth = pDC->GetTextExtent(strText).cx;
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    nFormat |= nWidth <= rcText.Width() ? DT_CENTER : DT_LEFT;
    if (bDwm)
        DrawCaptionGlowText(pDC, strText, rcText, nFormat, bActive, pFrame->IsZoomed());
    else
    {
        // The frame's routine writes from the left of its rectangle: give it the centred span.
        if (nWidth <= rcText.Width())
            rcText.left += (rcText.Width() - nWidth) / 2;
        pFramePaintManager->DrawCaptionText(pDC, rcText, pFrame, bActive);
    }
}

// Draws text with a glow on glass through a buffer with an alpha channel, which plain DrawText
// cannot fill. It serves the frame's title and the context headers, and expects the caller to have
// selected the font in pDC.
void CXTPRibbonTheme::DrawCaptionGlowText(CDC* pDC, const CString& strText, CRect rcText, UINT nFormat, BOOL bActive,
                                          BOOL bMaximized)
{
    constexpr int kCaptionPart = 1; // the window class's caption
    constexpr DWORD kComposited = 0x2000;
    constexpr DWORD kGlowSize = 0x800;
    pDC->SetBkMode(TRANSPARENT);
    // A maximised frame has no glow behind its caption: plain white text reads on the glass.
    if (bMaximized)
    {
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(strText, rcText, nFormat);
        return;
    }
    CXTPWinThemeWrapper theme;
    theme.OpenThemeData(NULL, L"WINDOW");
    HDC hBufferDC = NULL;
    HPAINTBUFFER hBuffer =
        theme.GetThemeHandle() && !rcText.IsRectEmpty()
            ? theme.BeginBufferedPaint(pDC->GetSafeHdc(), &rcText, BPBF_TOPDOWNDIB, nullptr, &hBufferDC)
            : NULL;
    // Without visual styles, or for an empty rectangle, there is no buffer and the text is drawn
    // plainly in the DC's current colour.
    if (!hBuffer || !hBufferDC)
    {
        pDC->DrawText(strText, rcText, nFormat);
        return;
    }
    // The glow blends over what lies beneath, so the buffer starts as a copy of it.
    ::BitBlt(hBufferDC, rcText.left, rcText.top, rcText.Width(), rcText.Height(), pDC->GetSafeHdc(), rcText.left,
             rcText.top, SRCCOPY);
    // The buffer's DC starts with a default font, so the caller's current one is carried over. It
    // is swapped out again before the buffer is ended, because ending it destroys that DC.
    HGDIOBJ hOldFont = ::SelectObject(hBufferDC, ::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT));
    DTTOPTS opts = {};
    opts.dwSize = sizeof(opts);
    opts.dwFlags = kComposited | kGlowSize;
    opts.iGlowSize = 8;
    // The theme call takes wide characters only. One element more than the text's length leaves
    // room for the ending zero that the -1 length relies on.
    std::vector<wchar_t> wide(size_t(strText.GetLength()) + 1, 0);
    ::MultiByteToWideChar(CP_ACP, 0, strText, -1, wide.data(), (int)wide.size());
    theme.DrawThemeTextEx(hBufferDC, kCaptionPart, bActive ? 1 : 2, wide.data(), -1, nFormat, &rcText, &opts);
    ::SelectObject(hBufferDC, hOldFont);
    // TRUE copies the finished buffer to the target DC; before this call nothing of the text is
    // visible.
    theme.EndBufferedPaint(hBuffer, TRUE);
}

// Repeats part of the frame caption for painting behind the quick-access controls. It uses the
// active band whatever the frame's state, and its area starts at the top of the bar, without the
// two rows that DrawRibbonFrameCaption adds.
void CXTPRibbonTheme::FillRibbonQuickAccessArea(CDC* pDC, IXTPRibbonBarPaint* pRibbonBar)
{
    CRect rcCaption = pRibbonBar->GetCaptionRect();
    rcCaption.top -= 1;
    DrawImage(pDC, _T("FRAMETOPCENTER"), rcCaption, 0, 2, CRect(0, 5, 0, 3));
    if (!pRibbonBar->IsQuickAccessBelowRibbon() && pRibbonBar->IsQuickAccessVisible() &&
        pRibbonBar->HasVisibleQuickAccessControls())
    {
        const CRect rcQuickAccess = pRibbonBar->GetQuickAccessRect();
        const CRect rcArea(rcQuickAccess.left - 15, rcQuickAccess.top, rcQuickAccess.right,
                           rcQuickAccess.top + pRibbonBar->GetQuickAccessHeight());
        DrawImage(pDC, _T("RIBBONQUICKACCESSAREA"), rcArea, 0, 1, CRect(16, 3, 16, 3));
    }
    if (pRibbonBar->GetContextHeaderCount() > 0)
        DrawRibbonContextTabHeaders(pDC, pRibbonBar);
}

// Draws the coloured bands over context tabs; both caption routines call it when there is at least
// one header. The font and text colour are those of the tab row, with the theme's own as a
// substitute if there is no tab manager.
void CXTPRibbonTheme::DrawRibbonContextTabHeaders(CDC* pDC, IXTPRibbonBarPaint* pRibbonBar)
{
    CFont* pFont = m_pTabPaintManager ? m_pTabPaintManager->GetFont() : GetRegularFont();
    CXTPFontDC font(pDC, pFont);
    pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrText = m_pTabPaintManager && m_pTabPaintManager->GetColorSet()
                                 ? (COLORREF)m_pTabPaintManager->GetColorSet()->m_clrNormalText
                                 : GetColor(COLOR_BTNTEXT);
    // On glass the captions glow as the frame's own caption does, in the frame's state.
    CWnd* pFrame = pRibbonBar->GetFrameWnd();
    // GetActiveWindow looks at the calling thread's windows, so with another application in front
    // the captions take the inactive state.
    const BOOL bActive = pFrame && ::GetActiveWindow() == pFrame->GetSafeHwnd();
    const BOOL bMaximized = pFrame && pFrame->IsZoomed();
    for (int i = 0; i < pRibbonBar->GetContextHeaderCount(); ++i)
    {
        // A null header is skipped and the loop goes on, whereas a missing picture further down
        // ends it.
        IXTPRibbonContextHeaderPaint* pHeader = pRibbonBar->GetContextHeader(i);
        if (!pHeader)
            continue;
        CString strImage;
        strImage.Format(_T("ContextTab%sHeader"), (LPCTSTR)GetContextColorName(pHeader->GetColor()));
        const CRect rcHeader = pHeader->GetRect();
        // Headers without their picture are not drawn, nor any after them.
        if (!DrawImage(pDC, strImage, rcHeader, 0, 1, CRect(1, 1, 1, 1)))
            break;
        CRect rcText = rcHeader;
        // The text starts 6 pixels in and is raised by 2, and by the frame's border as well when
        // the ribbon skins its frame.
        rcText.left += 6;
        rcText.OffsetRect(0, -2);
        if (pRibbonBar->IsFrameThemeEnabled())
            rcText.OffsetRect(0, -pRibbonBar->GetFrameBorder());
        const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        pDC->SetTextColor(clrText);
        if (pRibbonBar->IsDwmEnabled())
            DrawCaptionGlowText(pDC, pHeader->GetCaption(), rcText, nFormat, bActive, bMaximized);
        else
            pDC->DrawText(pHeader->GetCaption(), rcText, nFormat);
    }
}

void CXTPRibbonTheme::DrawRibbonSystemButton(CDC* pDC, CXTPControl* pButton)
{
    auto* pRibbon = dynamic_cast<IXTPRibbonBarPaint*>(pButton->GetParent());
    // The round button spans caption and tab row. If either is hidden, or the button sits on a bar
    // that is not a ribbon, it is drawn as a normal tool-bar button.
    if (!pRibbon || !pRibbon->IsCaptionVisible() || !pRibbon->IsTabRowVisible())
    {
        DrawToolBarControl(pDC, pButton, TRUE);
        return;
    }
    const CRect rc = pButton->GetRect();
    const CPoint ptCentre = rc.CenterPoint();
    CXTPImageManagerIcon* pIcon = pButton->GetImage(32);
    // A picture wider than the orb's icon is the whole button.
    if (pIcon && pIcon->GetWidth() > 32)
    {
        pIcon->DrawNormal(pDC, ptCentre - CSize(pIcon->GetExtent().cx / 2, pIcon->GetExtent().cy / 2));
        return;
    }
    // The large picture needs more than 54 pixels both ways and has to exist in the skin;
    // otherwise the standard one is used.
    const BOOL bLarge = rc.Width() > 54 && rc.Height() > 54 && LoadImage(_T("FRAMESYSTEMBUTTON52"));
    const LPCTSTR lpszImage = bLarge ? _T("FRAMESYSTEMBUTTON52") : _T("FRAMESYSTEMBUTTON");
    const CSize szImage = GetImageBandSize(lpszImage, 3);
    // With the centre at y = 20, a picture 52 high starts at -6, and the clip below cuts off its
    // first six rows.
    const CPoint ptImage(ptCentre.x - szImage.cx / 2, ptCentre.y - szImage.cy / 2);
    // The orb may reach above the window; those rows are not drawn.
    const int nSavedDC = pDC->SaveDC();
    pDC->IntersectClipRect(ptImage.x, std::max(ptImage.y, 0), ptImage.x + szImage.cx, ptImage.y + szImage.cy);
    DrawImageAt(pDC, lpszImage, ptImage, SimpleButtonState(pButton), 3);
    // The clip is lifted before the icon is drawn, so it limits the button's picture alone.
    pDC->RestoreDC(nSavedDC);
    if (pIcon)
    {
        pIcon->DrawNormal(pDC, ptCentre - CSize(pIcon->GetExtent().cx / 2, pIcon->GetExtent().cy / 2));
        return;
    }
    // A button without a picture of its own shows the frame window's large icon, or none if there
    // is no frame.
    CWnd* pFrame = pRibbon->GetFrameWnd();
    if (HICON hIcon = pFrame ? CXTPFramePaintManager::GetFrameLargeIcon(pFrame->GetSafeHwnd()) : NULL)
        ::DrawIconEx(pDC->GetSafeHdc(), ptCentre.x - 16, ptCentre.y - 16, hIcon, 32, 32, 0, NULL, DI_NORMAL);
}

// The last argument gives the face a solid alpha when the button stands in the caption, where it
// may lie on glass; the "more" button below does the same.
void CXTPRibbonTheme::DrawRibbonQuickAccessButton(CDC* pDC, CXTPControl* pButton)
{
    DrawImage(pDC, _T("RIBBONQUICKACCESSBUTTON"), pButton->GetRect(), SimpleButtonState(pButton), 4, CRect(2, 2, 2, 2),
              (COLORREF)-1, XTPIsControlInRibbonCaption(pButton));
}

void CXTPRibbonTheme::DrawRibbonQuickAccessMoreButton(CDC* pDC, CXTPControl* pButton)
{
    DrawImage(pDC, _T("RIBBONQUICKACCESSMORE"), pButton->GetRect(), SimpleButtonState(pButton), 4, CRect(2, 2, 2, 2),
              (COLORREF)-1, XTPIsControlInRibbonCaption(pButton));
}

void CXTPRibbonTheme::DrawRibbonGroupsScrollButton(CDC* pDC, CXTPControl* pButton, BOOL bLeft)
{
    const CRect rc = pButton->GetRect();
    // One state drives both pictures, so the face and its arrow need the same three bands: normal,
    // hot and pressed.
    const int nState = pButton->GetPressed() ? 2 : pButton->GetSelected() ? 1 : 0;
    DrawImage(pDC, bLeft ? _T("RIBBONGROUPSSCROLLLEFT") : _T("RIBBONGROUPSSCROLLRIGHT"), rc, nState, 3,
              CRect(4, 6, 3, 6));
    const LPCTSTR lpszGlyph = bLeft ? _T("RIBBONGROUPSSCROLLLEFTGLYPH") : _T("RIBBONGROUPSSCROLLRIGHTGLYPH");
    const CSize sz = GetImageBandSize(lpszGlyph, 3);
    DrawImageAt(pDC, lpszGlyph, CPoint(rc.CenterPoint().x - sz.cx / 2, rc.CenterPoint().y - sz.cy / 2), nState, 3);
}

void CXTPRibbonTheme::FillRibbonMorePopupBar(CDC* pDC, CXTPCommandBar* pBar)
{
    CRect rc;
    pBar->GetClientRect(&rc);
    // A skin without a picture for this popup falls back to the frame used for ordinary popup
    // bars.
    if (!DrawImage(pDC, _T("MOREPOPUPBARFRAME"), rc, 0, 1, CRect(4, 4, 4, 4)))
        DrawImage(pDC, _T("POPUPBARFRAME"), rc, 0, 1, CRect(4, 4, 4, 4));
}

void CXTPRibbonTheme::FillPopupToolBarClient(CDC* pDC, CXTPCommandBar* pBar)
{
    // Asks the bar's own paint manager, not this theme, for the colour. A bar painted by another
    // kind of theme, or by a skin without a face colour, is left as it is.
    CXTPRibbonTheme* pTheme = dynamic_cast<CXTPRibbonTheme*>(pBar->GetPaintManager());
    if (!pTheme || pTheme->m_clrRibbonFace == (COLORREF)-1)
        return;
    CRect rc;
    pBar->GetClientRect(&rc);
    pDC->FillSolidRect(rc, pTheme->m_clrRibbonFace);
}

// Takes one pixel off each corner by joining three strips. For a window of 100 by 50, rows 0 and
// 49 run from 1 to 99 and the rows between them from 0 to 100, right and bottom edges being
// exclusive.
void XTPSetCutCornerRegion(CWnd* pWnd)
{
    CRect rc;
    pWnd->GetWindowRect(&rc);
    // A window region is counted from the window's own corner, so just the size is used. The
    // region does not follow a later resize and has to be set again then.
    const int w = rc.Width();
    const int h = rc.Height();
    HRGN hRgn = ::CreateRectRgn(1, 0, w - 1, 1);
    HRGN hMiddle = ::CreateRectRgn(0, 1, w, h - 1);
    HRGN hBottom = ::CreateRectRgn(1, h - 1, w - 1, h);
    ::CombineRgn(hRgn, hRgn, hMiddle, RGN_OR);
    ::CombineRgn(hRgn, hRgn, hBottom, RGN_OR);
    ::DeleteObject(hMiddle);
    ::DeleteObject(hBottom);
    // The window owns the region from here on.
    pWnd->SetWindowRgn(hRgn, FALSE);
}
