// The colour sets of the office and designer looks: Office 2003 with its scheme table, the two
// designer sets that take it over while the scheme colours are on, and the Office 2007 and
// Access 2007 sets that read the image set's colour keys.
#include "toolkit/tabs/paint/XTPTabColorSet.h"

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPOffice2007Image.h"
#include "toolkit/common/images/XTPOffice2007Images.h"
#include "toolkit/tabs/paint/XTPTabAppearanceSet.h"

namespace
{

// Takes system colour ids such as COLOR_3DFACE and plain indices such as 36 alike. The colour
// manager is asked again on each call, so every refresh works with the colours it holds at that
// moment.
COLORREF CI(int nIndex)
{
    return XTPColorManager()->GetColor(nIndex);
}

// Marks an edge that is not to be drawn: the paint manager's line helpers test a colour for a
// value first and skip the line if there is none.
constexpr COLORREF kNone = XTP_TABCOLOR_NONE;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Used for the pressed tab face and for the pressed navigate button, so a change here alters both.
constexpr COLORREF kLunaPressed = RGB(254, 142, 75);

// The fixed colours of a Windows colour scheme.
struct SchemeColors
{
    COLORREF frameBorder;  // and 3-D edge 5
    COLORREF darkEdge;     // 3-D edges 3 and 4
    COLORREF lightEdge;    // 3-D edges 2 and 6
    COLORREF buttonBorder; // and the highlighted-button frame
    // The two ends of the header gradient, handed on in this order. The names do not rank
    // brightness: in the blue table the first is RGB(196, 218, 250) and the second the paler
    // RGB(252, 253, 254).
    COLORREF headerLight, headerDark;
    COLORREF normalFace;
    COLORREF hotFace;
    COLORREF autoHideLight, autoHideDark;
};

// Olive and silver have tables of their own and any other scheme gets the blue one, aero included.
// Callers therefore ask IsSchemeWithTable first, or a scheme without colours would turn blue. The
// tables are static, so the returned reference stays valid.
const SchemeColors& SchemeTable(XTPSystemTheme scheme)
{
    static const SchemeColors kBlue = {RGB(59, 97, 156),   RGB(0, 53, 154),    RGB(117, 166, 241), RGB(0, 0, 128),
                                       RGB(196, 218, 250), RGB(252, 253, 254), RGB(162, 192, 246), RGB(255, 240, 201),
                                       RGB(158, 190, 245), RGB(196, 218, 250)};
    static const SchemeColors kOlive = {RGB(96, 128, 88),   RGB(96, 119, 107),  RGB(176, 194, 140), RGB(63, 93, 56),
                                        RGB(242, 241, 228), RGB(252, 254, 254), RGB(208, 222, 170), RGB(255, 240, 199),
                                        RGB(217, 217, 167), RGB(242, 241, 228)};
    static const SchemeColors kSilver = {RGB(124, 124, 148), RGB(118, 116, 146), RGB(186, 185, 206), RGB(75, 75, 111),
                                         RGB(243, 243, 247), RGB(252, 254, 254), RGB(217, 217, 230), RGB(255, 238, 194),
                                         RGB(215, 215, 229), RGB(243, 243, 247)};
    if (scheme == xtpSystemThemeOlive)
        return kOlive;
    if (scheme == xtpSystemThemeSilver)
        return kSilver;
    return kBlue;
}

// Depends on the order of the enumeration: a scheme value added between blue and aero counts as
// having a table and, without a branch in SchemeTable, is drawn in blue.
BOOL IsSchemeWithTable(XTPSystemTheme scheme)
{
    return scheme >= xtpSystemThemeBlue && scheme <= xtpSystemThemeAero;
}

} // namespace

// Office 2003.

void CXTPTabPaintManager::CColorSetOffice2003::RefreshMetrics()
{
    // The default colours come first because the lines below replace only some of them; whatever
    // is not named here keeps its default value.
    CColorSetDefault::RefreshMetrics();
    // Cleared on each refresh, since the set may have been refreshed before under a scheme with a
    // table.
    m_bLunaTheme = FALSE;
    // The weight counts in thousandths, so the far end of the gradient is 20.5 % face colour on
    // the window colour, a much paler tone than the near end.
    m_clrHeaderFace.SetStandardValue(CI(COLOR_3DFACE),
                                     CXTPColorManager::BlendColors(CI(COLOR_3DFACE), CI(COLOR_WINDOW), 205));
    m_clrButtonSelectedFace.SetStandardColor(CI(36));
    m_clrButtonBorder.SetStandardColor(CI(37));
    m_clrButtonHighlighted.SetStandardValue(CI(36));
    m_clrButtonPressed.SetStandardValue(CI(33));
    m_clrHighlightText.SetStandardValue(CI(COLOR_BTNTEXT));
    m_clrNavigateButtonBorder.SetStandardValue(CI(50));
    // Follows the header's colours as they stand here, so it has to come after the header is set.
    // The scheme table below gives both their own values.
    m_clrAutoHideFace.SetStandardValueFrom(m_clrHeaderFace);

    if (!IsLunaColorsDisabled())
    {
        const XTPSystemTheme scheme = XTPColorManager()->GetCurrentSystemTheme();
        // A scheme outside the table range keeps the index colours set above and changes just the
        // selected tab. With the scheme colours off, not even that line runs and the selected tab
        // keeps the default set's colour.
        if (IsSchemeWithTable(scheme))
        {
            const SchemeColors& c = SchemeTable(scheme);
            m_clrFrameBorder.SetStandardValue(c.frameBorder);
            // The array counts from 0 and the edges from 1, so index 4 is edge 5. Edge 1, index 0,
            // is left as the default set made it.
            m_csPropertyPage[4].SetStandardValue(c.frameBorder);
            m_csPropertyPage[2].SetStandardValue(c.darkEdge);
            m_csPropertyPage[3].SetStandardValue(c.darkEdge);
            m_csPropertyPage[1].SetStandardValue(c.lightEdge);
            m_csPropertyPage[5].SetStandardValue(c.lightEdge);
            m_csPropertyPage[6].SetStandardValue(kWhite);
            m_clrButtonSelectedFace.SetStandardColor(RGB(255, 192, 111));
            m_clrButtonBorder.SetStandardColor(c.buttonBorder);
            m_clrHeaderFace.SetStandardValue(c.headerLight, c.headerDark);
            m_clrButtonNormal.SetStandardValue(c.normalFace);
            m_clrButtonSelected.SetStandardValue(RGB(255, 194, 115));
            m_clrButtonHighlighted.SetStandardValue(c.hotFace);
            m_clrAutoHideFace.SetStandardValue(c.autoHideLight, c.autoHideDark);
            m_clrNavigateButtonBorder.SetStandardValue(c.buttonBorder);
            m_bLunaTheme = TRUE;
        }
        else
        {
            m_clrButtonSelected.SetStandardValue(CI(36));
        }
    }
    if (m_bLunaTheme)
        m_clrButtonPressed.SetStandardValue(kLunaPressed);

    // Has to follow the scheme block, because the first three edges take the frame colour decided
    // there. Entries 3 to 5 get no colour, and the normal tabs end up with the same six values as
    // the selected one.
    for (int i = 0; i < 6; ++i)
    {
        m_csExcelSelected[i].SetStandardValue(i < 3 ? (COLORREF)m_clrFrameBorder : kNone);
        m_csExcelNormal[i].SetStandardValue(m_csExcelSelected[i]);
    }
    // Comes last so that it wins over both the blended header and the table's gradient: the state
    // button look has a header of one plain colour.
    if (GetAppearance() == xtpTabAppearanceStateButtons)
    {
        m_clrHeaderFace.SetStandardColor(CI(COLOR_3DFACE));
        m_clrAutoHideFace.SetStandardColor(CI(COLOR_3DFACE));
    }
}

// Pressed is asked before highlighted, so a tab that is both shows the pressed face. With
// bPressedFace off a pressed tab is treated like any other: the hot face if highlighted, else its
// own colour.
COLORREF CXTPTabPaintManager::CColorSetOffice2003::GetFaceColor(CXTPTabManagerItem* pItem, BOOL bPressedFace)
{
    if (bPressedFace && pItem->IsPressed())
        return m_clrButtonPressed;
    if (pItem->IsHighlighted())
        return m_clrButtonHighlighted;
    return GetItemColor(pItem);
}

void CXTPTabPaintManager::CColorSetOffice2003::FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    FillFaceGradient(pDC, rc, pItem, GetFaceColor(pItem, TRUE));
}

void CXTPTabPaintManager::CColorSetOffice2003::FillFaceGradient(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem,
                                                                COLORREF clr)
{
    // The light end is mixed from the face colour itself, so one colour is enough for the whole
    // gradient. For RGB(255, 194, 115) it is 30 % of that and 70 % white, about RGB(255, 237,
    // 213).
    GradientFill(pDC, rc, CXTPColorManager::BlendColors(clr, kWhite, 300), clr, pItem->GetTabManager()->GetPosition());
}

void CXTPTabPaintManager::CColorSetOffice2003::DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton,
                                                                  CRect& rc)
{
    // The glyph is not drawn here. Its colour is left behind as the context's text colour, which
    // the paint manager's DrawNavigateButton reads back for its pen and brush.
    COLORREF clrGlyph = CI(COLOR_BTNTEXT);
    if (pButton->IsEnabled() && (pButton->IsPressed() || pButton->IsHot()))
    {
        // The pressed look needs the pointer over the button as well. A button held while the
        // pointer has moved off it gets the same look as one that is just hot.
        const BOOL bBoth = pButton->IsPressed() && pButton->IsHot();
        if (m_bLunaTheme)
        {
            if (bBoth)
                XTPDrawHelpers()->GradientFill(pDC, rc, kLunaPressed, RGB(255, 207, 139), FALSE);
            else
                XTPDrawHelpers()->GradientFill(pDC, rc, RGB(255, 242, 200), RGB(255, 212, 151), FALSE);
            pDC->Draw3dRect(rc, m_clrNavigateButtonBorder, m_clrNavigateButtonBorder);
        }
        else
        {
            // Without the scheme table the fill, frame and glyph change together by colour index;
            // with it the glyph keeps the button text colour on both gradients.
            pDC->FillSolidRect(rc, CI(bBoth ? 33 : 31));
            pDC->Draw3dRect(rc, CI(bBoth ? 50 : 32), CI(bBoth ? 50 : 32));
            clrGlyph = CI(bBoth ? 47 : 45);
        }
    }
    // Runs for disabled and idle buttons too, which get no background but still need their glyph
    // colour.
    pDC->SetTextColor(clrGlyph);
}

void CXTPTabPaintManager::CColorSetOffice2003::RefreshDesignerMetrics()
{
    // Calls the default set by name and so passes over the Office 2003 refresh. A plain
    // RefreshMetrics call would be virtual and lead back into the designer set that called this.
    CColorSetDefault::RefreshMetrics();
    m_clrButtonSelected.SetStandardValue(CI(COLOR_WINDOW));
    m_clrSelectedText.SetStandardValue(CI(COLOR_WINDOWTEXT));
    m_clrButtonHighlighted.SetStandardValue(CI(36));
    m_clrButtonPressed.SetStandardValue(CI(33));
    m_clrHighlightText.SetStandardValue(CI(COLOR_BTNTEXT));
    m_bLunaTheme = FALSE;
}

// Whidbey.

void CXTPTabPaintManager::CColorSetWhidbey::RefreshMetrics()
{
    RefreshDesignerMetrics();
    // Reset before the early return below, so with the scheme colours on the tab faces are solid
    // fills, even if an earlier refresh had turned gradients on.
    m_bGradientButton = FALSE;
    if (!IsLunaColorsDisabled())
    {
        // Starts over from the default colours and then applies the Office 2003 ones, scheme table
        // included; the plainer colours further down are not reached.
        CColorSetOffice2003::RefreshMetrics();
        return;
    }
    switch (XTPColorManager()->GetCurrentSystemTheme())
    {
    case xtpSystemThemeBlue:
    case xtpSystemThemeOlive:
        m_clrHeaderFace.SetStandardColor(RGB(228, 226, 213));
        m_bGradientButton = TRUE;
        break;
    case xtpSystemThemeSilver:
        m_clrHeaderFace.SetStandardColor(RGB(238, 238, 238));
        m_clrButtonNormal.SetStandardValue(RGB(245, 245, 248));
        m_bGradientButton = TRUE;
        break;
    // Other schemes keep the default header and solid tab faces, but still get the frame colour
    // set after the switch.
    default:
        break;
    }
    m_csPropertyPage[4].SetStandardValue(CI(57));
    m_clrFrameBorder.SetStandardValue(CI(57));
}

void CXTPTabPaintManager::CColorSetWhidbey::FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    // A held tab keeps its face: only a hot one changes.
    const COLORREF clr = GetFaceColor(pItem, FALSE);
    // The gradient starts from a pale mix of the same colour, so a hot tab changes its whole face
    // either way.
    if (m_bGradientButton)
        FillFaceGradient(pDC, rc, pItem, clr);
    else
        pDC->FillSolidRect(rc, clr);
}

// Visual Studio 2008.

void CXTPTabPaintManager::CColorSetVisualStudio2008::RefreshMetrics()
{
    RefreshDesignerMetrics();
    m_bGradientButton = FALSE;
    // These plain colours are the result for a scheme without a row in the switch below, so they
    // must be set before it.
    m_clrButtonSelected.SetStandardValue(CI(COLOR_3DFACE));
    m_clrButtonHighlighted.SetStandardValue(CI(COLOR_WINDOW));
    m_clrButtonNormal.SetStandardValue(CI(COLOR_3DFACE));
    m_clrHeaderFace.SetStandardColor(CI(COLOR_3DFACE));
    m_clrFrameBorder.SetStandardValue(CI(57));
    m_csPropertyPage[4].SetStandardValue(CI(57));
    if (!IsLunaColorsDisabled())
    {
        CColorSetOffice2003::RefreshMetrics();
        return;
    }
    struct Row
    {
        COLORREF selected, hot, frame, normal;
    };
    // Filled by the scheme's case and applied in one place after the switch. The default case
    // returns before that, so the zeros are not used as colours.
    Row row = {};
    switch (XTPColorManager()->GetCurrentSystemTheme())
    {
    case xtpSystemThemeBlue:
    case xtpSystemThemeRoyale:
        // The normal face is read back from the value set above, so for these schemes it stays the
        // 3-D face colour. Aero is the one row that brings its own.
        row = {RGB(193, 210, 238), RGB(167, 191, 227), RGB(152, 181, 226), m_clrButtonNormal};
        break;
    case xtpSystemThemeOlive:
        row = {RGB(182, 198, 141), RGB(175, 175, 142), RGB(147, 160, 112), m_clrButtonNormal};
        break;
    case xtpSystemThemeSilver:
        row = {RGB(225, 226, 236), RGB(255, 201, 128), RGB(147, 145, 176), m_clrButtonNormal};
        break;
    case xtpSystemThemeAero:
        row = {RGB(210, 230, 250), RGB(129, 208, 241), RGB(105, 161, 191), RGB(152, 180, 210)};
        break;
    default:
        // Leaves the plain colours in place and m_bGradientButton off.
        return;
    }
    m_clrButtonSelected.SetStandardValue(row.selected);
    m_clrButtonHighlighted.SetStandardValue(row.hot);
    m_clrFrameBorder.SetStandardValue(row.frame);
    m_clrButtonNormal.SetStandardValue(row.normal);
    m_csPropertyPage[4].SetStandardValue(row.frame);
    m_bGradientButton = TRUE;
}

void CXTPTabPaintManager::CColorSetVisualStudio2008::FillPropertyButton(CDC* pDC, CRect rc, CXTPTabManagerItem* pItem)
{
    // The selected tab ignores the hot state and keeps its own colour, while the others turn to
    // the hot face.
    const COLORREF clr = pItem->IsSelected() ? GetItemColor(pItem) : GetFaceColor(pItem, FALSE);
    // The selected tab is a gradient even with the flag off. With the blue row in use, a hot
    // unselected tab runs from RGB(253, 253, 253) to RGB(167, 191, 227).
    if (!pItem->IsSelected() && !m_bGradientButton)
        pDC->FillSolidRect(rc, clr);
    else
        GradientFill(pDC, rc, RGB(253, 253, 253), clr, pItem->GetTabManager()->GetPosition());
}

// Office 2007.

void CXTPTabPaintManager::CColorSetOffice2007::ReadColor(CXTPPaintManagerColor& clr, LPCTSTR lpszSection,
                                                         LPCTSTR lpszKey)
{
    const COLORREF clrKey = XTPOffice2007Images()->GetImageColor(lpszSection, lpszKey);
    // A key without a colour leaves the value from the earlier refresh steps standing. The marker
    // cannot clash with a real colour, since RGB() leaves the top byte 0 and -1 sets it to 255.
    if (clrKey != (COLORREF)-1)
        clr.SetStandardValue(clrKey);
}

void CXTPTabPaintManager::CColorSetOffice2007::ReadColor(CXTPPaintManagerColorGradient& clr, LPCTSTR lpszSection,
                                                         LPCTSTR lpszKey)
{
    const COLORREF clrKey = XTPOffice2007Images()->GetImageColor(lpszSection, lpszKey);
    if (clrKey != (COLORREF)-1)
        clr.SetStandardColor(clrKey);
}

void CXTPTabPaintManager::CColorSetOffice2007::RefreshMetrics()
{
    // Supplies a full set of colours first, which then serves for keys the image set lacks and for
    // the case that no image set is loaded.
    CColorSetOffice2003::RefreshMetrics();
    m_clrNavigateButtonGlyph.SetStandardValue(CI(COLOR_BTNTEXT));
    if (!XTPOffice2007Images()->IsValid())
        return;
    ReadColor(m_clrFrameBorder, _T("TabManager"), _T("FrameBorder"));
    ReadColor(m_csPropertyPage[4], _T("TabManager"), _T("FrameBorder"));
    ReadColor(m_csPropertyPage[2], _T("TabManager"), _T("DarkShadow"));
    ReadColor(m_csPropertyPage[3], _T("TabManager"), _T("DarkShadow"));
    ReadColor(m_csPropertyPage[1], _T("TabManager"), _T("LightShadow"));
    ReadColor(m_csPropertyPage[5], _T("TabManager"), _T("LightShadow"));
    m_csPropertyPage[6].SetStandardValue(kWhite);
    m_clrHighlightText.SetStandardValue(kBlack);
    ReadColor(m_clrHeaderFace, _T("Ribbon"), _T("RibbonFace"));
    // Repeated from the Office 2003 refresh, because the header may just have taken another colour
    // from its key.
    m_clrAutoHideFace.SetStandardValueFrom(m_clrHeaderFace);
    ReadColor(m_clrButtonNormal, _T("Window"), _T("ButtonFace"));
    // The captions and glyphs in the ribbon's tab text colours.
    ReadColor(m_clrNormalText, _T("Ribbon"), _T("TabNormalText"));
    ReadColor(m_clrSelectedText, _T("Ribbon"), _T("TabSelectedText"));
    ReadColor(m_clrNavigateButtonGlyph, _T("Ribbon"), _T("RibbonText"));
    // The Office 2003 refresh filled these from the frame colour before the FrameBorder key was
    // read, so they are set again. Entries 3 to 5 stay without a colour.
    for (int i = 0; i < 3; ++i)
    {
        m_csExcelSelected[i].SetStandardValue(m_clrFrameBorder);
        m_csExcelNormal[i].SetStandardValue(m_clrFrameBorder);
    }
}

void CXTPTabPaintManager::CColorSetOffice2007::DrawNavigateButton(CDC* pDC, CXTPTabManagerNavigateButton* pButton,
                                                                  CRect& rc)
{
    CXTPOffice2007Images* pImages = XTPOffice2007Images();
    if (!pImages->IsValid())
    {
        // Goes to the default set's drawing, not to the Office 2003 one that this class derives
        // from.
        CColorSetDefault::DrawNavigateButton(pDC, pButton, rc);
        return;
    }
    // A tab's own button takes its caption's colour.
    if (pButton->GetItem())
        SetTextColor(pDC, pButton->GetItem());
    else
        pDC->SetTextColor(m_clrNavigateButtonGlyph);
    // The text colour is already set at this point, so an idle or disabled button returns with its
    // glyph colour in place and no background.
    if (!pButton->IsEnabled() || !(pButton->IsPressed() || pButton->IsHot()))
        return;
    CXTPOffice2007Image* pImage = pImages->LoadImage(_T("TOOLBARBUTTONS22"));
    if (!pImage)
        return;
    // Pressed alone is enough for picture 1 here, whether or not the pointer is still over the
    // button; a button that is just hot takes picture 0.
    pImage->DrawImage(pDC, rc, pImage->GetSource(pButton->IsPressed() ? 1 : 0, 4), CRect(8, 8, 8, 8), RGB(255, 0, 255));
    // Set after the image is known to be there, so a failed load keeps the caption or ribbon
    // colour chosen above.
    pDC->SetTextColor(kBlack);
}

// Access 2007.

void CXTPTabPaintManager::CColorSetAccess2007::RefreshMetrics()
{
    // The Office 2007 refresh has to run first: it would otherwise replace the black captions and
    // the Access header and frame with its own keys.
    CColorSetOffice2007::RefreshMetrics();
    if (!XTPOffice2007Images()->IsValid())
        return;
    m_clrNormalText.SetStandardValue(kBlack);
    m_clrSelectedText.SetStandardValue(kBlack);
    m_clrHighlightText.SetStandardValue(kBlack);
    ReadColor(m_clrFrameBorder, _T("TabManager"), _T("AccessBorder"));
    ReadColor(m_csPropertyPage[4], _T("TabManager"), _T("AccessBorder"));
    ReadColor(m_clrHeaderFace, _T("TabManager"), _T("AccessHeader"));
    // Follows the header once more, as its colour may have changed in the line above.
    m_clrAutoHideFace.SetStandardValueFrom(m_clrHeaderFace);
    ReadColor(m_clrNavigateButtonGlyph, _T("Ribbon"), _T("TabNormalText"));
}
