// The paint manager's life, the installed theme and the factory, colours, metrics and fonts.
#include "toolkit/commandbars/paintmanager/XTPPaintManager.h"

#include "toolkit/commandbars/bars/XTPCommandBar.h"
#include "toolkit/commandbars/controls/XTPControl.h"
#include "toolkit/commandbars/paintmanager/XTPControlGalleryPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPFramePaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPProgressPaintManager.h"
#include "toolkit/commandbars/paintmanager/XTPScrollBarPaintManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"
#include "toolkit/common/images/XTPImageManager.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/hooks/XTPShadowManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace
{

// The theme constructors the themes registered at start-up.
struct ThemeTable
{
    // Guards constructors; both RegisterTheme and CreateTheme hold it while they touch the map.
    std::mutex mutex;
    std::map<int, CXTPPaintManager::PFNCREATETHEME> constructors;
};

// The table is built on the first call, so a theme may register from a static initialiser in
// another source file whatever order those run in.
ThemeTable& Themes()
{
    static ThemeTable table;
    return table;
}

// The height of " " in a font, on a DC of the screen.
int TextHeight(HFONT hFont)
{
    // A memory DC is enough for measuring and needs no window.
    HDC hDC = ::CreateCompatibleDC(NULL);
    // The previous font is selected back before the DC goes, because a font still selected into a
    // DC cannot be deleted.
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    // Zeroed so that a failed measurement gives height 0.
    SIZE sz = {};
    ::GetTextExtentPoint32A(hDC, " ", 1, &sz);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return sz.cy;
}

// Cuts a name that is too long for the LOGFONT's fixed array and still terminates it.
void CopyFaceName(LOGFONT& lf, LPCTSTR lpszFace)
{
    std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "%s", lpszFace);
}

constexpr BYTE kClearTypeQuality = 5; // CLEARTYPE_QUALITY

} // namespace

// ---- life ----

CXTPPaintManager::CXTPPaintManager() : m_strStandardFace("Tahoma")
{
    XTPImageManager()->RefreshAll();

    // The sub painters receive this object while only its base part exists. Their constructors may
    // keep the pointer, but a virtual call made through it now would not reach the theme's
    // override.
    m_pGalleryPaintManager = new CXTPControlGalleryPaintManager(this);
    m_pSliderPaintManager = new CXTPSliderPaintManager(this);
    m_pProgressPaintManager = new CXTPProgressPaintManager(this);

    // Looked up at run time, so the pointer stays null where USER32 does not export the function;
    // test it before calling.
    if (HMODULE hUser32 = ::GetModuleHandleA("USER32"))
        m_pfnSetLayeredWindowAttributes =
            XTPProcCast<PFNSETLAYEREDWINDOWATTRIBUTES>(::GetProcAddress(hUser32, "SetLayeredWindowAttributes"));

    m_pShadowManager = new CXTPShadowManager;
}

// The sub painters are owned outright and deleted, while the shadow manager is reference counted
// and gives up one reference. The frame painter may still be null here, which delete accepts.
CXTPPaintManager::~CXTPPaintManager()
{
    delete m_pGalleryPaintManager;
    delete m_pSliderPaintManager;
    delete m_pProgressPaintManager;
    delete m_pFramePaintManager;
    if (m_pShadowManager)
        m_pShadowManager->InternalRelease();
}

// ---- the installed theme and the factory ----

void CXTPPaintManager::RegisterTheme(XTPPaintTheme theme, PFNCREATETHEME pfnCreate)
{
    ThemeTable& table = Themes();
    std::lock_guard<std::mutex> lock(table.mutex);
    // A second registration for the same value replaces the first.
    if (pfnCreate)
        table.constructors[theme] = pfnCreate;
    else
        table.constructors.erase(theme);
}

// Finds the constructor under the lock, falls back to the default theme's, and runs it after the
// lock is released.
CXTPPaintManager* CXTPPaintManager::CreateTheme(XTPPaintTheme paintTheme)
{
    PFNCREATETHEME pfnCreate = nullptr;
    {
        ThemeTable& table = Themes();
        std::lock_guard<std::mutex> lock(table.mutex);
        auto it = table.constructors.find(paintTheme);
        if (it == table.constructors.end())
            it = table.constructors.find(xtpThemeDefault);
        if (it != table.constructors.end())
            pfnCreate = it->second;
    }
    // Called outside the lock because std::mutex is not recursive: a constructor that came back to
    // the theme table would otherwise deadlock. A constructor that returns null ends in the abort
    // below, just like a missing one.
    CXTPPaintManager* pPaintManager = pfnCreate ? pfnCreate() : nullptr;
    if (!pPaintManager)
    {
        // Every caller uses the result at once: without a theme the program cannot draw a bar.
        std::fprintf(stderr,
                     "command bars: no paint theme is registered for theme %d nor for the default theme; the "
                     "toolkit's start-up must register the themes before a bar asks for one\n",
                     (int)paintTheme);
        std::fflush(stderr);
        std::abort();
    }
    // Records the value asked for, even when the default theme's constructor made the object, so
    // GetCurrentTheme can differ from what GetThemeType reports.
    pPaintManager->m_themeCurrent = paintTheme;
    return pPaintManager;
}

// SetCustomTheme marks whatever it installs as xtpThemeCustom, so the real value is written back
// afterwards. While the metrics refresh inside that call, GetCurrentTheme still answers
// xtpThemeCustom.
void CXTPPaintManager::SetTheme(XTPPaintTheme paintTheme)
{
    SetCustomTheme(CreateTheme(paintTheme));
    XTPPaintManager()->m_themeCurrent = paintTheme;
}

void CXTPPaintManager::SetCustomTheme(CXTPPaintManager* pPaintManager)
{
    if (!pPaintManager)
        return;
    CXTPPaintManagerHolder* pHolder = XTPPaintManagerSlot().GetData();
    // Reinstalling the current object must stop here; going on would release the very object being
    // installed.
    if (pHolder->m_pPaintManager == pPaintManager)
        return;

    // The new one is in place before the old one may go: the old one's last user may be the
    // caller itself.
    CCmdTarget* pOld = pHolder->Detach();
    pHolder->m_pPaintManager = pPaintManager;
    pPaintManager->m_themeCurrent = xtpThemeCustom;
    if (pOld)
        pOld->InternalRelease();
    // Refreshed last, so that code reached from the refresh which asks XTPPaintManager() already
    // gets the new object.
    pPaintManager->RefreshMetrics();
}

void CXTPPaintManager::ReleaseGlobal()
{
    if (CXTPPaintManagerHolder* pHolder = XTPPaintManagerSlot().GetDataNA())
    {
        // The holder lets go of the object before the release, so it does not point at a paint
        // manager that is being destroyed.
        if (CCmdTarget* pPaintManager = pHolder->Detach())
            pPaintManager->InternalRelease();
    }
}

// The default theme is made on demand. SetTheme calls this function again, but by then
// SetCustomTheme has filled the holder, so the recursion ends at once.
CXTPPaintManager* XTPPaintManager()
{
    CXTPPaintManagerHolder* pHolder = XTPPaintManagerSlot().GetData();
    if (!pHolder->m_pPaintManager)
        CXTPPaintManager::SetTheme(xtpThemeDefault);
    // The holder keeps a CCmdTarget pointer; the downcast holds because SetCustomTheme stores
    // nothing but CXTPPaintManager objects in it.
    return static_cast<CXTPPaintManager*>(pHolder->m_pPaintManager);
}

void CXTPPaintManager::StripMnemonics(CString& strClear)
{
    CXTPDrawHelpers::StripMnemonics(strClear);
}

BOOL CXTPPaintManager::FontExists(LPCTSTR lpszFaceName)
{
    return CXTPDrawHelpers::FontExists(lpszFaceName);
}

// ---- colours ----

COLORREF CXTPPaintManager::GetColor(int nIndex) const
{
    if (nIndex >= 0 && nIndex < XTP_COLOR_COUNT)
        return m_arrColor[nIndex];
    // Indexes and literal colours share one number range, so very dark reds cannot be passed as
    // literals: 0 means entry 0, not black, and RGB(62, 0, 0) means entry 62, while RGB(63, 0, 0)
    // is 63 and comes back unchanged.
    return (COLORREF)nIndex;
}

// pIndexes and pColors run in parallel and must both hold nCount elements.
void CXTPPaintManager::SetColors(int nCount, const int* pIndexes, const COLORREF* pColors)
{
    for (int i = 0; i < nCount; ++i)
    {
        if (pIndexes[i] >= 0 && pIndexes[i] < XTP_COLOR_COUNT)
            m_arrColor[pIndexes[i]].SetStandardValue(pColors[i]);
    }
}

CXTPPaintManagerColor* CXTPPaintManager::GetColorEntry(int nIndex)
{
    return nIndex >= 0 && nIndex < XTP_COLOR_COUNT ? &m_arrColor[nIndex] : nullptr;
}

XTPSystemTheme CXTPPaintManager::GetCurrentSystemTheme() const
{
    CXTPColorManager* pColorManager = XTPColorManager();
    if (m_systemTheme == xtpSystemThemeDefault)
        return pColorManager->IsLunaColorsDisabled() ? xtpSystemThemeUnknown : pColorManager->GetCurrentSystemTheme();
    if (m_systemTheme == xtpSystemThemeAuto)
        return pColorManager->GetWindowsTheme();
    return m_systemTheme;
}

// Replaces standard values only, so a custom value set through GetColorEntry outlasts a system
// colour change.
void CXTPPaintManager::RefreshStandardColors()
{
    CXTPColorManager* pColorManager = XTPColorManager();
    for (int i = 0; i < XTP_COLOR_COUNT; ++i)
        m_arrColor[i].SetStandardValue(pColorManager->GetColor(i));
}

// The order matters: the colour table is refilled before the derived colours below read it through
// GetColor, and the sub painters come last so they can read finished fonts and colours.
void CXTPPaintManager::RefreshMetrics()
{
    OnMeasuresChanged();
    UpdateFonts();
    RefreshStandardColors();

    if (m_pShadowManager)
        m_pShadowManager->SetShadowColor(0);

    // These two are plain values and are overwritten on each refresh, whereas the entries set
    // through SetStandardValue below them leave room for a custom value.
    m_clrStatusTextColor = GetColor(COLOR_BTNTEXT);
    m_clrMessageBarText = GetColor(COLOR_INFOTEXT);
    m_clrFloatingCaption.SetStandardValue(GetColor(COLOR_3DSHADOW));
    m_clrFloatingCaptionText.SetStandardValue(GetColor(COLOR_3DHIGHLIGHT));
    m_grcDisabledIcon.SetStandardValue(GetColor(COLOR_3DFACE), GetColor(COLOR_3DSHADOW), 0.5f);

    // Closed even when the flag is off, so that clearing m_bThemedStatusBar takes effect at the
    // next refresh and a changed visual style is opened afresh.
    m_themeStatusBar.CloseThemeData();
    if (m_bThemedStatusBar)
    {
        m_themeStatusBar.OpenThemeData(NULL, L"STATUS");
        COLORREF clrText = 0;
        // The button text colour assigned above stays in force when the style does not open or has
        // no such colour.
        if (m_themeStatusBar.GetThemeHandle() && SUCCEEDED(m_themeStatusBar.GetThemeColor(1, 0, 3803, &clrText)))
            m_clrStatusTextColor = clrText;
    }
    m_themeButton.CloseThemeData();
    if (m_bThemedCheckBoxes)
        m_themeButton.OpenThemeData(NULL, L"BUTTON");

    if (m_pGalleryPaintManager)
        m_pGalleryPaintManager->RefreshMetrics();
    if (m_pSliderPaintManager)
        m_pSliderPaintManager->RefreshMetrics();
    if (m_pProgressPaintManager)
        m_pProgressPaintManager->RefreshMetrics();
    // Skipped until someone has asked for the frame painter; GetFramePaintManager brings it up to
    // date at that point.
    if (m_pFramePaintManager)
        m_pFramePaintManager->RefreshMetrics();
}

// ---- metrics ----

CXTPFramePaintManager* CXTPPaintManager::GetFramePaintManager()
{
    if (!m_pFramePaintManager)
        m_pFramePaintManager = new CXTPFramePaintManager(this);
    m_pFramePaintManager->RefreshMetrics();
    return m_pFramePaintManager;
}

int CXTPPaintManager::GetControlHeight() const
{
    return std::max(22, m_nControlHeight);
}

int CXTPPaintManager::GetAutoIconSize(BOOL bLarge) const
{
    if (!m_bAutoResizeIcons)
        return bLarge ? 32 : 16;
    int nHeight = GetControlHeight() - 4;
    if (bLarge)
        nHeight *= 2;
    // Rounds down to a multiple of 8, with 16 as the floor. A control height of 29 leaves 25,
    // giving 24, or 50 and so 48 for large icons; the minimum height of 22 gives 16 and 32.
    return std::max(16, nHeight / 8 * 8);
}

// With a measured height of 19 the caption takes 2 * 22 - 17 = 27 pixels, or 2 * 19 - 17 = 21 when
// a fixed row height is set.
int CXTPPaintManager::GetLargeButtonCaptionHeight() const
{
    // A fixed row height only selects the branch: the caption follows the measured height.
    if (m_nFixedControlHeight > 0)
        return 2 * m_nControlHeight - 17;
    return 2 * std::max(m_nControlHeight + 3, 22) - 17;
}

// Width and height are judged separately, so a control may fix one and take the other from sz. For
// a vertical bar the control's height becomes cx and its width cy, while sz is expected to be
// exchanged already.
CSize CXTPPaintManager::GetControlSize(CXTPControl* pControl, CSize sz, BOOL bVert) const
{
    const int nWidth = pControl->GetWidth();
    const int nHeight = pControl->GetHeight();
    if (bVert)
        return CSize(nHeight > 0 ? nHeight : sz.cx, nWidth > 0 ? nWidth : sz.cy);
    return CSize(nWidth > 0 ? nWidth : sz.cx, nHeight > 0 ? nHeight : sz.cy);
}

// The bar's large icon size applies to caption-below buttons outside popups; everything else,
// including a control without a bar, uses its own size.
CSize CXTPPaintManager::GetControlIconSize(CXTPControl* pControl) const
{
    CXTPCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() != xtpBarTypePopup && pControl->GetStyle() == xtpButtonIconAndCaptionBelow)
        return pBar->GetLargeIconSize();
    return pControl->GetIconSize();
}

CXTPPaintManager::PopupControlState CXTPPaintManager::GetPopupControlState(CXTPControl* pControl)
{
    PopupControlState state;
    state.pBar = pControl->GetParent();
    state.rc = pControl->GetRect();
    if (state.pBar && state.pBar->IsLayoutRTL())
        AdjustRightToLeftRect(state.rc);
    state.type = pControl->GetType();
    state.bSelected = pControl->GetSelected();
    state.bEnabled = pControl->GetEnabled();
    state.bChecked = pControl->GetChecked();
    state.bPopuped = pControl->GetPopuped();
    state.szIcon = GetControlIconSize(pControl);
    return state;
}

// The two parts share an edge and together cover rc. With a caption of 27 and a rectangle from 0
// to 66 high, the command takes 0 to 39 and the drop-down 39 to 66.
void CXTPPaintManager::GetCaptionBelowSplitParts(CXTPControl* pControl, CRect rc, CRect& rcCommand, CRect& rcDropDown)
{
    const int nCaption = GetLargeButtonCaptionHeight();
    rcCommand = rc;
    rcDropDown = rc;
    if (GetTextOrientation(pControl) == 1)
    {
        rcCommand.left += nCaption;
        rcDropDown.right = rcDropDown.left + nCaption;
    }
    else
    {
        rcCommand.bottom -= nCaption;
        rcDropDown.top = rcDropDown.bottom - nCaption;
    }
}

CRect CXTPPaintManager::GetEditFieldRect(CXTPControl* pControl)
{
    CRect rcField = pControl->GetRect();
    rcField.left += pControl->GetLabelWidth();
    return rcField;
}

// Edits and combo boxes are picked out first, so they go through the same operation on popups and
// tool bars. A control without a bar is treated as a tool bar control.
CSize CXTPPaintManager::DrawControl(CDC* pDC, CXTPControl* pControl, BOOL bDraw)
{
    if (pControl->GetType() == xtpControlEdit)
        return DrawEdit(pDC, pControl, bDraw);
    if (pControl->GetType() == xtpControlComboBox)
        return DrawComboBox(pDC, pControl, bDraw);
    CXTPCommandBar* pBar = pControl->GetParent();
    if (pBar && pBar->GetType() == xtpBarTypePopup)
        return DrawPopupBarControl(pDC, pControl, bDraw);
    return DrawToolBarControl(pDC, pControl, bDraw);
}

COLORREF CXTPPaintManager::GetControlEditBackColor(CXTPControl* pControl)
{
    return GetColor(pControl->GetEnabled() ? COLOR_WINDOW : COLOR_3DFACE);
}

// The four values are border widths, one per side, not the corners of a rectangle.
CRect CXTPPaintManager::GetCommandBarBorders(CXTPCommandBar* /*pBar*/)
{
    return CRect(2, 2, 2, 2);
}

// A null bar counts as a tool bar.
BOOL CXTPPaintManager::IsFlatCommandBar(CXTPCommandBar* pBar)
{
    return pBar && pBar->GetType() == xtpBarTypeMenuBar ? m_bFlatMenuBar : m_bFlatToolBar;
}

void CXTPPaintManager::SetCommandBarRegion(CXTPCommandBar* /*pBar*/) {}

void CXTPPaintManager::FillPopupBarGripper(CDC* /*pDC*/, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/,
                                           BOOL /*bExpanded*/)
{
}

// Does nothing in the base, so GetPopupControlState hands out a mirrored rectangle only under a
// theme that overrides this.
void CXTPPaintManager::AdjustRightToLeftRect(CRect& /*rc*/) {}

// ---- fonts ----

int CXTPPaintManager::GetTextOrientation(CXTPControl* pControl)
{
    CXTPCommandBar* pBar = pControl->GetParent();
    if (!pBar)
        return 2;
    if (pBar->GetTextOrientation() != 0)
        return pBar->GetTextOrientation();
    return XTPIsVerticalPosition(pBar->GetPosition()) ? 1 : 2;
}

CFont* CXTPPaintManager::GetControlFont(CXTPControl* pControl)
{
    const BOOL bBold = pControl->GetItemDefault();
    if (GetTextOrientation(pControl) == 1)
        return bBold ? &m_fontVertBold : &m_fontVert;
    return bBold ? &m_fontRegularBold : &m_fontRegular;
}

// Applies the rule of GetTextOrientation to the bar itself, which must not be null here.
CFont* CXTPPaintManager::GetCommandBarFont(CXTPCommandBar* pBar)
{
    const int nOrientation = pBar->GetTextOrientation();
    if (nOrientation == 1 || (nOrientation == 0 && XTPIsVerticalPosition(pBar->GetPosition())))
        return &m_fontVert;
    return &m_fontRegular;
}

// The listed metrics are public and can be assigned without notice, so changes are found by
// comparing them with the last snapshot. The snapshot starts empty, so the first call takes a new
// stamp.
ULONGLONG CXTPPaintManager::GetMeasureStamp()
{
    std::vector<int> arrFields;
    arrFields.reserve(m_arrMeasureFields.size());
    GetMeasureFields(arrFields);
    if (arrFields != m_arrMeasureFields)
    {
        m_arrMeasureFields = std::move(arrFields);
        OnMeasuresChanged();
    }
    return m_nMeasureStamp;
}

// Appends to the vector, so an override can call this and add its own values. A metric that
// affects measuring but is missing here would leave cached sizes in use after it changes.
void CXTPPaintManager::GetMeasureFields(std::vector<int>& arrFields) const
{
    arrFields.insert(arrFields.end(), {m_nControlHeight, m_nFixedControlHeight, m_bSplitLargeCaption,
                                       m_nSplitButtonDropDownWidth, m_nSplitButtonPopupWidth, m_bEnableCaptionSpacing,
                                       m_nKeyboardCues, m_nPopupBarTextPadding, m_bShowLabelIconColumn});
}

// Rebuilds the bar fonts from the menu font when the flag asks for it, and the caption, icon-title
// and status fonts in either case. The stamp is renewed here because SetFontIndirect may not be
// reached.
void CXTPPaintManager::UpdateFonts()
{
    OnMeasuresChanged();
    CXTPNonClientMetrics ncm;
    const BYTE nCharSet =
        m_bUseResourceCharset ? XTPResourceManager()->GetLanguageInfo()->nFontCharSet : ncm.lfMenuFont.lfCharSet;
    const BOOL bClearType = m_bClearTypeTextQuality && XTPOSVersionInfo()->IsClearTypeTextQualitySupported();

    if (m_bUseStandardFont)
    {
        CXTPLogFont lf;
        // A height of -9 becomes -11 and -12 stays; zero and positive heights pass through
        // unchanged.
        lf.lfHeight = ncm.lfMenuFont.lfHeight;
        // Menu fonts of a few pixels make bars nobody can read.
        if (lf.lfHeight < 0 && lf.lfHeight > -11)
            lf.lfHeight = -11;
        lf.lfWeight = ncm.lfMenuFont.lfWeight;
        lf.lfItalic = ncm.lfMenuFont.lfItalic;
        lf.lfQuality = ncm.lfMenuFont.lfQuality;
        CopyFaceName(lf, ncm.lfMenuFont.lfFaceName);
        lf.lfCharSet = nCharSet;
        if (bClearType)
            lf.lfQuality = kClearTypeQuality;
        // TRUE keeps m_bUseStandardFont set; the parameter's default would clear it, and later
        // updates would no longer follow the menu font.
        SetFontIndirect(&lf, TRUE);
    }

    CXTPLogFont lfIcon;
    ::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(LOGFONT), &lfIcon, 0);
    lfIcon.lfCharSet = nCharSet;
    ncm.lfSmCaptionFont.lfCharSet = nCharSet;
    ncm.lfStatusFont.lfCharSet = nCharSet;
    if (bClearType)
    {
        lfIcon.lfQuality = kClearTypeQuality;
        ncm.lfSmCaptionFont.lfQuality = kClearTypeQuality;
        ncm.lfStatusFont.lfQuality = kClearTypeQuality;
    }

    m_fontSmCaption.SetStandardFont(&ncm.lfSmCaptionFont);
    m_fontIconTitle.SetStandardFont(&lfIcon);
    // Copied after the character set and quality were adjusted, so the bold font differs in weight
    // alone.
    LOGFONT lfIconBold = lfIcon;
    lfIconBold.lfWeight = FW_BOLD;
    m_fontIconTitleBold.SetStandardFont(&lfIconBold);
    m_fontStatus.SetStandardFont(&ncm.lfStatusFont);
}

// With the default flag, a font set by the application also stops UpdateFonts from replacing the
// bar fonts.
void CXTPPaintManager::SetFontIndirect(LOGFONT* lf, BOOL bUseStandardFont)
{
    OnMeasuresChanged();
    m_bUseStandardFont = bUseStandardFont;
    if (!lf)
        return;

    LOGFONT lfRegular = *lf;
    if (m_bClearTypeTextQuality && XTPOSVersionInfo()->IsClearTypeTextQualitySupported())
        lfRegular.lfQuality = kClearTypeQuality;

    // A CFont must be empty before it can take a new font. The CFont pointers handed out earlier
    // stay usable, but raw HFONT handles taken from them do not.
    m_fontRegular.DeleteObject();
    m_fontRegularBold.DeleteObject();
    m_fontVert.DeleteObject();
    m_fontVertBold.DeleteObject();
    m_fontIconTitleBold.DeleteObject();

    // Nothing here clears this flag again, so one LOGFONT naming the standard face affects every
    // later standard font, as long as that face is installed.
    if (m_strStandardFace.CompareNoCase(lfRegular.lfFaceName) == 0)
        m_bForceStandardFace = TRUE;
    if (bUseStandardFont && m_bForceStandardFace && FontExists(m_strStandardFace))
        CopyFaceName(lfRegular, m_strStandardFace);

    m_fontRegular.CreateFontIndirect(&lfRegular);
    LOGFONT lfBold = lfRegular;
    lfBold.lfWeight = FW_BOLD;
    m_fontRegularBold.CreateFontIndirect(&lfBold);

    LOGFONT lfVert = lfRegular;
    // Angles are in tenths of a degree, counter-clockwise: 2700 makes the text run from top to
    // bottom.
    lfVert.lfEscapement = 2700;
    lfVert.lfOrientation = 900;
    lfVert.lfWeight = lf->lfWeight;
    CopyFaceName(lfVert, CXTPDrawHelpers::GetDefaultFontFaceName(m_bForceStandardFace));
    m_fontVert.CreateFontIndirect(&lfVert);
    lfVert.lfWeight = FW_BOLD;
    m_fontVertBold.CreateFontIndirect(&lfVert);

    // Measured from the font just created, so it has to follow CreateFontIndirect. A text height
    // of 13 gives 19, which GetControlHeight still reports as 22; from 17 upwards the font
    // decides.
    m_nControlHeight = TextHeight(m_fontRegular) + 6;
}
