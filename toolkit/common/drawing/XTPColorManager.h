// The toolkit's colour table: 63 colour indexes (0 black, 1-29 the system colours of the same
// number, 30-62 colours derived from them), ten background gradients, and the detection of the
// active visual style. Any value outside 0-62 where an index is expected is a literal COLORREF.
#pragma once

#include "platform/framework/Afx.h"
#include "toolkit/common/drawing/XTPPaintManagerColor.h"

// A colour index 0-62, or a literal COLORREF for any other value.
typedef int XTPColorIndex;

constexpr int XTP_COLOR_FIRST_DERIVED = 30;
constexpr int XTP_COLOR_COUNT = 63;

enum XTPSystemTheme
{
    xtpSystemThemeUnknown = 0, // no visual style, or one not recognised
    xtpSystemThemeBlue = 1,
    xtpSystemThemeOlive = 2,
    xtpSystemThemeSilver = 3,
    xtpSystemThemeRoyale = 4,
    xtpSystemThemeAero = 5,
    xtpSystemThemeAuto = 6,    // as a stored choice: follow the detected theme
    xtpSystemThemeDefault = 7, // the same
};

// Replaces GetSysColor for indexes 1-29.
typedef COLORREF (*PFNGETSYSCOLOR)(int nIndex);

class CXTPColorManager : public CCmdTarget
{
public:
    CXTPColorManager();

    COLORREF GetColor(int nIndex) const;
    COLORREF GetLunaColor(int nIndex) const;

    // Sets (or with -1 clears) the override of one colour index; it survives refreshes.
    void SetColor(int nIndex, COLORREF clr);
    // Clears every override.
    void ResetCustomColors();
    // Supplies the system colours 1-29 (null: GetSysColor) and refreshes.
    void SetGetSysColorPtr(PFNGETSYSCOLOR pfn);
    // The stored theme choice: 0-5 force that theme's colours; 6 and 7 follow the detected theme.
    void SetCurrentSystemTheme(XTPSystemTheme theme);
    void DisableLunaColors(BOOL bDisable = TRUE);
    void EnableRoyaleDetection(BOOL bEnable) { m_bEnableRoyale = bEnable; }
    void EnableAeroDetection(BOOL bEnable) { m_bEnableAero = bEnable; }

    BOOL IsLunaColorsDisabled() const { return m_bDisableLunaColors; }
    XTPSystemTheme GetWindowsTheme() const { return m_windowsTheme; }
    XTPSystemTheme GetCurrentSystemTheme() const;

    void RefreshColors();
    XTPSystemTheme DetectWindowsTheme() const;

    // Weights below 100 are percent of c1; 100 to 1000 are per mille of c1.
    static COLORREF BlendColors(COLORREF c1, COLORREF c2, int nWeight);
    static BOOL IsLowColorDepth(HDC hDC = NULL);
    // Distance in the weighted colour space (red 0-195, green 0-390, blue 0-65).
    static float ColorDistance(COLORREF a, COLORREF b);
    static BOOL HasEnoughContrast(COLORREF a, COLORREF b, BOOL bScale, float fThreshold);
    // Moves b towards a until its distance from a is the scaled threshold.
    static COLORREF LimitContrast(COLORREF a, COLORREF b, float fThreshold);
    // Moves b along its ray from black (or white) until its distance from a is the scaled threshold.
    static COLORREF RaiseContrast(COLORREF a, COLORREF b, float fThreshold);

    // The ten background gradients, read (and changed) by the paint managers by number. 0-6 follow
    // every refresh; 7-9 are fixed at construction.
    static constexpr int kGradientCount = 10;
    CXTPPaintManagerColorGradient grcGradient[kGradientCount];
    // Gradient 0-9 by number; null outside.
    CXTPPaintManagerColorGradient* GetGradient(int nIndex);

private:
    XTPSystemTheme GetLunaTheme() const;
    void RefreshSysColors();
    void RefreshLunaColors();
    void RefreshGradientColors(BOOL bLowColor);
    void RefreshDerivedColors();
    void RefreshTreeViewBorder();
    void Set(int nIndex, COLORREF clr) { m_arrColor[nIndex] = clr; }

    BOOL m_bEnableRoyale = TRUE;
    BOOL m_bEnableAero = TRUE;
    BOOL m_bDisableLunaColors = FALSE;
    COLORREF m_arrColor[XTP_COLOR_COUNT] = {};
    COLORREF m_arrCustomColor[XTP_COLOR_COUNT];
    COLORREF m_arrLunaColor[XTP_COLOR_COUNT];
    PFNGETSYSCOLOR m_pfnGetSysColor = nullptr;
    XTPSystemTheme m_systemTheme = xtpSystemThemeAuto;
    XTPSystemTheme m_windowsTheme = xtpSystemThemeUnknown;
};

// The process-wide colour manager.
CXTPColorManager* XTPColorManager();
// Recomputes the process-wide colours after a system colour or settings change.
void XTPRefreshColors();
