/*
 * Checks the shared record of fonts, colours, metrics and cursors that XTAuxData() returns against
 * what the system reports. A test that changes the system fonts or the resource module does so
 * before it first asks for the record, whose contents come from that environment. UpdateSysFonts()
 * then makes the fonts again on request, and handles compared before and after show which were
 * replaced and which were kept.
 */
#include "tests/support/toolkit/TestSystem.h"
#include "toolkit/common/system/XTAuxData.h"
#include "toolkit/common/drawing/XTPColorManager.h"
#include "toolkit/common/system/XTPResourceManager.h"
#include "toolkit/common/system/XTPSystemHelpers.h"
#include "platform/win/UserSettings.h"

using namespace tktest;

namespace
{

class AuxData : public ToolkitTest
{
};

// The returned copy lives to the end of the calling expression, long enough for a string
// comparison on its lfFaceName.
LOGFONT FontOf(CFont& font)
{
    LOGFONT lf = {};
    font.GetLogFont(&lf);
    return lf;
}

TEST_F(AuxData, AuxDataFontsComeFromTheNonClientMetrics)
{
    SetMenuAndIconFonts("Segoe UI", -12, "Courier New", -16);
    CXTAuxData& aux = XTAuxData();
    EXPECT_STREQ(FontOf(aux.font).lfFaceName, "Segoe UI");
    EXPECT_EQ(FontOf(aux.font).lfHeight, -12);
    EXPECT_EQ(FontOf(aux.fontBold).lfWeight, FW_BOLD);
    EXPECT_EQ(FontOf(aux.fontULine).lfUnderline, TRUE);
    EXPECT_STREQ(FontOf(aux.fontVert).lfFaceName, "Arial");
    // Escapement and orientation count tenths of a degree: 900 is 90 degrees and 2700 is 270.
    EXPECT_EQ(FontOf(aux.fontVert).lfEscapement, 900);
    EXPECT_EQ(FontOf(aux.fontVertBold).lfOrientation, 2700);
    EXPECT_STREQ(FontOf(aux.fontIconTitle).lfFaceName, "Courier New");
    EXPECT_EQ(FontOf(aux.fontIconTitleBold).lfWeight, FW_BOLD);
    EXPECT_STREQ(FontOf(aux.fontMarlett).lfFaceName, "Marlett");
    EXPECT_EQ(FontOf(aux.fontMarlett).lfHeight, -16);

    // A given face replaces the menu face; Tahoma keeps its own vertical face.
    EXPECT_TRUE(aux.UpdateSysFonts("Tahoma"));
    EXPECT_STREQ(FontOf(aux.font).lfFaceName, "Tahoma");
    EXPECT_STREQ(FontOf(aux.fontStatus).lfFaceName, "Tahoma");
    EXPECT_STREQ(FontOf(aux.fontVert).lfFaceName, "Tahoma");
    // The second argument names the vertical face, here without a replacement for the menu face.
    EXPECT_TRUE(aux.UpdateSysFonts(nullptr, "Times New Roman"));
    EXPECT_STREQ(FontOf(aux.fontVert).lfFaceName, "Times New Roman");

    // A face that is not installed changes nothing; the office face prefers Tahoma.
    EXPECT_TRUE(aux.UpdateSysFonts("No Such Face"));
    // The call succeeds even so, and the font is back at the menu face set at the top of the test.
    EXPECT_STREQ(FontOf(aux.font).lfFaceName, "Segoe UI");
    aux.bUseOfficeFontFace = TRUE;
    EXPECT_TRUE(aux.UpdateSysFonts());
    EXPECT_STREQ(FontOf(aux.font).lfFaceName, "Tahoma");
}

TEST_F(AuxData, AuxDataCopiesColoursAndMetricsAndLoadsEveryCursor)
{
    CXTAuxData& aux = XTAuxData();
    EXPECT_EQ(aux.clr3DFace, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(aux.clrInactiveCaptText, ::GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    // Both checks fit index plus 30: entry 0 is colour 30 and entry 19 is colour 49.
    EXPECT_EQ(aux.clrDerived[0], XTPColorManager()->GetColor(30));
    EXPECT_EQ(aux.clrDerived[19], XTPColorManager()->GetColor(49));
    EXPECT_EQ(aux.cxSmIcon, ::GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(aux.cyMenuItem, ::GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(aux.nComCtlVersion, (int)XTPGetComCtlVersion());

    const HCURSOR arrow = ::LoadCursorA(NULL, IDC_ARROW);
    for (UINT id :
         {XTP_IDC_DRAGCOPY, XTP_IDC_DRAGMOVE, XTP_IDC_DRAGNONE, XTP_IDC_HSPLITBAR, XTP_IDC_VSPLITBAR, XTP_IDC_HAND})
    {
        // Rules out NULL and the arrow first, so that the handle comparisons below cannot pass on
        // a missing cursor.
        HCURSOR own = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
        EXPECT_NE(own, (HCURSOR)NULL) << "toolkit cursor " << id << " ships with the program";
        EXPECT_NE(own, arrow);
    }
    EXPECT_EQ(aux.hcurDragCopy, ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(XTP_IDC_DRAGCOPY)));
    EXPECT_EQ(aux.hcurVSplitBar, ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCE(XTP_IDC_VSPLITBAR)));
    EXPECT_EQ(aux.hcurHand, ::LoadCursorA(NULL, IDC_HAND));
    EXPECT_EQ(aux.hcurMove, ::LoadCursorA(NULL, IDC_SIZEALL));
}

TEST_F(AuxData, EachCursorLoadsOnItsOwnAndAMissingOneFallsBack)
{
    // A resource module that has only the vertical split cursor, and no program cursors behind it:
    // the cursors before it in the loading order fail, and it still loads.
    HMODULE hCursors = ::LoadLibraryA("tkcommon_cursors");
    ASSERT_NE(hCursors, (HMODULE)NULL);
    // Both places that supply resources are pointed at this module before the record is first
    // asked for; otherwise the program's cursors could still be found.
    AfxSetResourceHandle(hCursors);
    XTPResourceManager()->SetResourceHandle(hCursors);

    CXTAuxData& aux = XTAuxData();
    const HCURSOR arrow = ::LoadCursorA(NULL, IDC_ARROW);
    EXPECT_EQ(aux.hcurDragNone, arrow);
    EXPECT_EQ(aux.hcurDragCopy, arrow);
    EXPECT_EQ(aux.hcurDragMove, arrow);
    EXPECT_EQ(aux.hcurHSplitBar, arrow);
    EXPECT_EQ(aux.hcurVSplitBar, ::LoadCursorA(hCursors, MAKEINTRESOURCE(XTP_IDC_VSPLITBAR)));
    EXPECT_NE(aux.hcurVSplitBar, arrow);
    EXPECT_EQ(aux.hcurHand, ::LoadCursorA(NULL, IDC_HAND));
    EXPECT_EQ(aux.hcurMove, ::LoadCursorA(NULL, IDC_SIZEALL));
    // The resource handle outlives the test, so it is put back to the program's module.
    AfxSetResourceHandle(::GetModuleHandleA(NULL));
}

TEST_F(AuxData, FontsThatCannotBeMadeAgainKeepTheirPreviousFont)
{
    SetMenuAndIconFonts("Segoe UI", -12, "Courier New", -16);
    CXTAuxData& aux = XTAuxData();
    // An unchanged handle below means that the old font object was kept, not replaced by an equal
    // one.
    const HGDIOBJ iconTitle = aux.fontIconTitle.GetSafeHandle(), marlett = aux.fontMarlett.GetSafeHandle();

    // The icon-title metrics become unavailable; everything else still answers.
    NONCLIENTMETRICS ncm = {};
    ncm.cbSize = sizeof(ncm);
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0));
    ::strcpy(ncm.lfMenuFont.lfFaceName, "Tahoma");
    // ncm is captured by value, since the handler may be called after this test's locals are gone.
    // Returning true means the request was answered here, with the API's result in *result; false
    // passes other actions on.
    plat::SetSystemParametersExtension(
        [ncm](UINT action, UINT, PVOID pv, UINT, BOOL* result)
        {
            if (action == SPI_GETNONCLIENTMETRICS)
            {
                *static_cast<NONCLIENTMETRICS*>(pv) = ncm;
                *result = TRUE;
                return true;
            }
            if (action == SPI_GETICONTITLELOGFONT)
            {
                *result = FALSE;
                return true;
            }
            return false;
        });

    // FALSE reports that some font could not be made, not that nothing changed: the menu font is
    // already Tahoma.
    EXPECT_FALSE(aux.UpdateSysFonts());
    EXPECT_STREQ(FontOf(aux.font).lfFaceName, "Tahoma") << "the fonts that could be made are new";
    EXPECT_EQ(aux.fontIconTitle.GetSafeHandle(), iconTitle);
    EXPECT_STREQ(FontOf(aux.fontIconTitle).lfFaceName, "Courier New");
    EXPECT_EQ(aux.fontMarlett.GetSafeHandle(), marlett);
    EXPECT_EQ(FontOf(aux.fontMarlett).lfHeight, -16);

    // Without the non-client metrics nothing can be made: every font stays as it was.
    const HGDIOBJ normal = aux.font.GetSafeHandle(), status = aux.fontStatus.GetSafeHandle();
    plat::SetSystemParametersExtension(
        [](UINT action, UINT, PVOID, UINT, BOOL* result)
        {
            *result = FALSE;
            return action == SPI_GETNONCLIENTMETRICS || action == SPI_GETICONTITLELOGFONT;
        });
    // Even a given face cannot be used without the metrics it would be put into.
    EXPECT_FALSE(aux.UpdateSysFonts("Arial"));
    EXPECT_EQ(aux.font.GetSafeHandle(), normal);
    EXPECT_EQ(aux.fontStatus.GetSafeHandle(), status);
    EXPECT_STREQ(FontOf(aux.font).lfFaceName, "Tahoma");
    EXPECT_EQ(aux.fontIconTitle.GetSafeHandle(), iconTitle);
}

} // namespace
