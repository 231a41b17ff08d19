/*
 * Keeps one process-wide record of the system's colours, metrics, cursors and fonts, so that
 * controls can read plain fields. The constructor sets the version flags and then runs the four
 * loaders, and XTAuxData() hands out the shared instance. Nothing here watches for system changes:
 * the fields keep their values until an update method is called again. Fonts go from the system's
 * LOGFONT through optional face changes to ReplaceFont, which swaps a font only once its successor
 * exists.
 */
#include "toolkit/common/system/XTAuxData.h"

#include <cstring>
#include <strings.h>

#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/drawing/XTPDrawHelpers.h"

#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"

namespace
{

// Longer names are cut to fit. strncpy adds no terminator when the source fills the space, so the
// last byte is set by hand.
void SetFace(LOGFONT& lf, LPCSTR face)
{
    ::strncpy(lf.lfFaceName, face, sizeof(lf.lfFaceName) - 1);
    lf.lfFaceName[sizeof(lf.lfFaceName) - 1] = 0;
}

BOOL IsInstalled(LPCSTR face)
{
    return face && *face && CXTPDrawHelpers::FontExists(face);
}

// Replaces target by a font made from lf; on failure target keeps its font.
BOOL ReplaceFont(CFont& target, const LOGFONT& lf, LONG weight = -1, int underline = -1, LONG escapement = -1,
                 LONG orientation = -1)
{
    CFont font;
    if (!CXTAuxData::CreateFont(lf, font, weight, underline, escapement, orientation))
        return FALSE;
    // The old GDI font is deleted before Attach takes the new handle. Detach keeps the local
    // CFont's destructor from deleting the font that target now owns.
    target.DeleteObject();
    target.Attach(font.Detach());
    return TRUE;
}

HCURSOR ToolkitCursor(UINT id)
{
    return XTPResourceManager()->LoadCursor(id);
}

} // namespace

CXTAuxData::CXTAuxData()
{
    const CXTPOSVersionInfo* os = XTPOSVersionInfo();
    bWin95 = os->IsWin95();
    bWin98 = os->IsWin9x() && os->IsVersion(4, 10);
    bWinNT4 = os->IsWinNT4();
    bWin2K = os->IsWin2KOrGreater() && os->IsVersion(5, 0);
    bWinXP = os->IsWinXPOrGreater() && os->IsVersion(5, 1);

    nComCtlVersion = (int)XTPGetComCtlVersion();
    UpdateSysColors();
    UpdateSysMetrics();
    LoadSysCursors();
    // bUseOfficeFontFace is still FALSE here, so the Tahoma preference takes effect only when a
    // caller sets it and runs UpdateSysFonts again. The result is dropped; a font that failed
    // simply stays empty.
    UpdateSysFonts();
}

CXTAuxData& XTAuxData()
{
    static CProcessLocal<CXTAuxData> instance;
    return *instance.GetData();
}

void CXTAuxData::UpdateSysColors()
{
    // The manager must refresh first, or the loops below would copy its old colours.
    XTPRefreshColors();
    const CXTPColorManager* colors = XTPColorManager();
    struct Copy
    {
        COLORREF CXTAuxData::*member;
        int index;
    };
    // Pairs each field with its index in the colour manager: the first entry sets clr3DFace from
    // GetColor(15). A new system colour field needs a row here, or it stays 0.
    static constexpr Copy kCopies[] = {{&CXTAuxData::clr3DFace, 15},         {&CXTAuxData::clr3DShadow, 16},
                                       {&CXTAuxData::clr3DDkShadow, 21},     {&CXTAuxData::clr3DHilight, 20},
                                       {&CXTAuxData::clr3DLight, 22},        {&CXTAuxData::clrBtnText, 18},
                                       {&CXTAuxData::clrGrayText, 17},       {&CXTAuxData::clrHighlight, 13},
                                       {&CXTAuxData::clrHighlightText, 14},  {&CXTAuxData::clrMenu, 4},
                                       {&CXTAuxData::clrMenuText, 7},        {&CXTAuxData::clrWindow, 5},
                                       {&CXTAuxData::clrWindowFrame, 6},     {&CXTAuxData::clrWindowText, 8},
                                       {&CXTAuxData::clrActiveCaption, 2},   {&CXTAuxData::clrInActiveCaption, 3},
                                       {&CXTAuxData::clrGradActiveCapt, 27}, {&CXTAuxData::clrGradInActiveCapt, 28},
                                       {&CXTAuxData::clrActiveCaptText, 9},  {&CXTAuxData::clrInactiveCaptText, 19}};
    for (const Copy& copy : kCopies)
        this->*copy.member = colors->GetColor(copy.index);
    for (int i = 0; i < 20; i++)
        clrDerived[i] = colors->GetColor(XTP_COLOR_FIRST_DERIVED + i);
}

void CXTAuxData::UpdateSysMetrics()
{
    cxSmIcon = ::GetSystemMetrics(SM_CXSMICON);
    cySmIcon = ::GetSystemMetrics(SM_CYSMICON);
    // These two are fixed at 18 rather than asked of the system.
    cxSize = 18;
    cySize = 18;
    cxHThumb = ::GetSystemMetrics(SM_CXHTHUMB);
    cyVThumb = ::GetSystemMetrics(SM_CYVTHUMB);
    cyMenuItem = ::GetSystemMetrics(SM_CYMENU);
}

void CXTAuxData::LoadSysCursors()
{
    // Loaded first because orArrow captures the handle by value for all the fallbacks below.
    HCURSOR hArrow = ::LoadCursorA(NULL, IDC_ARROW);
    auto orArrow = [hArrow](HCURSOR h) { return h ? h : hArrow; };

    hcurDragNone = orArrow(ToolkitCursor(XTP_IDC_DRAGNONE));
    hcurDragCopy = orArrow(ToolkitCursor(XTP_IDC_DRAGCOPY));
    hcurDragMove = orArrow(ToolkitCursor(XTP_IDC_DRAGMOVE));
    // The hand alone has two fallbacks: the system's cursor, then the toolkit's, then the arrow.
    hcurHand = ::LoadCursorA(NULL, IDC_HAND);
    if (!hcurHand)
        hcurHand = orArrow(ToolkitCursor(XTP_IDC_HAND));
    hcurHSplitBar = orArrow(ToolkitCursor(XTP_IDC_HSPLITBAR));
    hcurVSplitBar = orArrow(ToolkitCursor(XTP_IDC_VSPLITBAR));
    hcurMove = orArrow(::LoadCursorA(NULL, IDC_SIZEALL));
}

BOOL CXTAuxData::CreateFont(const LOGFONT& lf, CFont& font, LONG lfWeight, int lfUnderline, LONG lfEscapement,
                            LONG lfOrientation)
{
    LOGFONT logFont = lf;
    if (lfWeight != -1)
        logFont.lfWeight = lfWeight;
    if (lfUnderline != -1 && lfUnderline != 255)
        logFont.lfUnderline = (BYTE)lfUnderline;
    if (lfEscapement != -1)
        logFont.lfEscapement = lfEscapement;
    if (lfOrientation != -1)
        logFont.lfOrientation = lfOrientation;
    return font.CreateFontIndirect(&logFont);
}

// If the first metrics query fails, no font has been touched. A later failure leaves the fonts
// replaced so far in place, so FALSE can mean a partial update.
BOOL CXTAuxData::UpdateSysFonts(LPCSTR lpszFaceName, LPCSTR lpszVertFaceName)
{
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = sizeof(ncm);
    if (!::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0))
        return FALSE;

    // An explicit face applies to the menu, status and small caption fonts. A face that is given
    // but not installed is ignored and doesn't lead to Tahoma, which requires a null name.
    if (IsInstalled(lpszFaceName))
    {
        SetFace(ncm.lfMenuFont, lpszFaceName);
        SetFace(ncm.lfStatusFont, lpszFaceName);
        SetFace(ncm.lfSmCaptionFont, lpszFaceName);
    }
    else if (!lpszFaceName && bUseOfficeFontFace)
    {
        const BYTE charset = ncm.lfMenuFont.lfCharSet;
        if ((charset == ANSI_CHARSET || charset == DEFAULT_CHARSET || charset == SYMBOL_CHARSET) &&
            IsInstalled("Tahoma"))
            SetFace(ncm.lfMenuFont, "Tahoma");
    }
    const LOGFONT& lfBase = ncm.lfMenuFont;

    BOOL ok = TRUE;
    // &= doesn't short-circuit, so one failure doesn't stop the remaining fonts from being tried.
    ok &= ReplaceFont(font, lfBase);
    ok &= ReplaceFont(fontBold, lfBase, FW_BOLD);
    ok &= ReplaceFont(fontULine, lfBase, -1, TRUE);

    // A copy, so the vertical face can change without affecting lfBase. An installed requested
    // face wins; otherwise Arial replaces any base face but Tahoma.
    LOGFONT lfVert = lfBase;
    if (IsInstalled(lpszVertFaceName))
        SetFace(lfVert, lpszVertFaceName);
    else if (::strcasecmp(lfBase.lfFaceName, "Tahoma") != 0 && IsInstalled("Arial"))
        SetFace(lfVert, "Arial");
    // Angles are in tenths of a degree: 900 turns the line of text by 90 degrees, 2700 the
    // characters by 270.
    ok &= ReplaceFont(fontVert, lfVert, -1, -1, 900, 2700);
    ok &= ReplaceFont(fontVertBold, lfVert, FW_BOLD, -1, 900, 2700);

    ok &= ReplaceFont(fontStatus, ncm.lfStatusFont);
    ok &= ReplaceFont(fontSmCaption, ncm.lfSmCaptionFont);

    // Without the icon-title metrics the icon-title fonts and the symbol font (sized like them)
    // keep what they were.
    LOGFONT lfIcon = {};
    if (!::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(lfIcon), &lfIcon, 0))
        return FALSE;
    ok &= ReplaceFont(fontIconTitle, lfIcon);
    ok &= ReplaceFont(fontIconTitleBold, lfIcon, FW_BOLD);

    LOGFONT lfMarlett = {};
    lfMarlett.lfHeight = lfIcon.lfHeight;
    lfMarlett.lfCharSet = DEFAULT_CHARSET;
    SetFace(lfMarlett, "Marlett");
    ok &= ReplaceFont(fontMarlett, lfMarlett);
    return ok;
}
