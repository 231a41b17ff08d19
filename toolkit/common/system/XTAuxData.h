// One record of the system colours, metrics, fonts and cursors for the older control layer.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/framework/gdi/GdiObject.h"
#include "toolkit/common/XTPResource.h"

class CXTAuxData
{
public:
    CXTAuxData();
    ~CXTAuxData() = default;

    CXTAuxData(const CXTAuxData&) = delete;
    CXTAuxData& operator=(const CXTAuxData&) = delete;

    // Refreshes the colour manager and copies its colours.
    void UpdateSysColors();
    void UpdateSysMetrics();
    // Loads every cursor on its own; one that cannot be had falls back to a system cursor.
    void LoadSysCursors();
    // Re-creates the fonts from the system's metrics. A font that cannot be created keeps its
    // previous value; the result is FALSE when any failed.
    BOOL UpdateSysFonts(LPCSTR lpszFaceName = nullptr, LPCSTR lpszVertFaceName = nullptr);
    // Creates font from lf with the given overrides; -1 (and 255 for underline) keeps lf's value.
    static BOOL CreateFont(const LOGFONT& lf, CFont& font, LONG lfWeight = -1, int lfUnderline = -1,
                           LONG lfEscapement = -1, LONG lfOrientation = -1);

    // Colours copied from the colour manager: system colours, then derived colours 30-49.
    COLORREF clr3DFace = 0, clr3DShadow = 0, clr3DDkShadow = 0, clr3DHilight = 0, clr3DLight = 0;
    COLORREF clrBtnText = 0, clrGrayText = 0, clrHighlight = 0, clrHighlightText = 0;
    COLORREF clrMenu = 0, clrMenuText = 0, clrWindow = 0, clrWindowFrame = 0, clrWindowText = 0;
    COLORREF clrActiveCaption = 0, clrInActiveCaption = 0, clrGradActiveCapt = 0, clrGradInActiveCapt = 0;
    COLORREF clrActiveCaptText = 0, clrInactiveCaptText = 0;
    COLORREF clrDerived[20] = {}; // colour indexes 30-49

    HCURSOR hcurDragCopy = NULL; // 9308
    HCURSOR hcurDragMove = NULL; // 9309
    HCURSOR hcurDragNone = NULL; // 9311
    HCURSOR hcurHand = NULL;
    HCURSOR hcurHSplitBar = NULL; // 9970
    HCURSOR hcurVSplitBar = NULL; // 9971
    HCURSOR hcurMove = NULL;      // size-all

    int cxSmIcon = 0, cySmIcon = 0;
    int cxSize = 18, cySize = 18;
    int cxHThumb = 0, cyVThumb = 0;
    int cyMenuItem = 0;

    CFont font, fontBold, fontULine;
    CFont fontVert, fontVertBold;
    CFont fontIconTitle, fontIconTitleBold;
    CFont fontMarlett;
    CFont fontStatus, fontSmCaption;

    BOOL bWin95 = FALSE, bWin98 = FALSE, bWinNT4 = FALSE, bWin2K = FALSE, bWinXP = FALSE;
    // With no face given, UpdateSysFonts prefers "Tahoma" for the menu face.
    BOOL bUseOfficeFontFace = FALSE;
    int nComCtlVersion = -1;
};

CXTAuxData& XTAuxData();
