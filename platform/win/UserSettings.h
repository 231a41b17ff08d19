// The one settings object behind GetSystemMetrics, SystemParametersInfo and GetSysColor, and the list
// of monitors. Tests change them through ChangeSystemSettings / SetMonitors; top-level windows hear of
// a change as the platform tells them (WM_SYSCOLORCHANGE, WM_SETTINGCHANGE, WM_DISPLAYCHANGE).
#pragma once

#include "platform/kernel/WinTypes.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat
{

// A font of the non-client metrics, as plain data; the drawing layer turns it into a LOGFONT.
struct FontSpec
{
    std::string face = "Tahoma";
    int height = -11; // LOGFONT height: negative is the em height in pixels
    int weight = 400;
    bool italic = false;
    bool operator==(const FontSpec&) const = default;
};

// The system's version as GetVersion and GetVersionEx answer it; tests set an older system to reach
// the branches that callers keep for it.
struct OsVersion
{
    DWORD major = 6;
    DWORD minor = 1;
    DWORD build = 7601;
    DWORD platformId = 2; // VER_PLATFORM_WIN32_NT; 1 is the consumer line (VER_PLATFORM_WIN32_WINDOWS)
    std::string servicePack = "Service Pack 1";
    WORD servicePackMajor = 1;
    bool operator==(const OsVersion&) const = default;
};

struct SystemSettings
{
    // GetSystemMetrics values that are not derived from the monitors (SM_CXSCREEN, SM_CXFULLSCREEN,
    // SM_CXMAXIMIZED, the virtual screen and SM_CMONITORS are).
    std::map<int, int> metrics;
    COLORREF colors[31]{};
    int colorDepth = 32; // bits per pixel of the screen: 32, or 8 for the low-colour paths
    bool highContrast = false;
    // SystemParametersInfo values.
    bool menuAnimation = true;
    bool menuFade = true;
    bool selectionFade = true;
    bool tooltipAnimation = true;
    bool tooltipFade = true;
    bool dropShadow = true;
    bool flatMenu = false;
    bool keyboardCues = false;
    bool dragFullWindows = true;
    bool gradientCaptions = true;
    bool hotTracking = true;
    bool comboBoxAnimation = true;
    bool listBoxSmoothScrolling = true;
    bool uiEffects = true;
    bool fontSmoothing = false;
    bool iconTitleWrap = true;
    UINT doubleClickTime = 500;
    UINT mouseHoverTime = 400;
    UINT mouseHoverWidth = 4;
    UINT mouseHoverHeight = 4;
    UINT wheelScrollLines = 3;
    UINT wheelScrollChars = 3;
    UINT menuShowDelay = 400;
    UINT caretWidth = 1;
    UINT keyboardDelay = 1;
    UINT keyboardSpeed = 31;
    // Non-client fonts (SPI_GETNONCLIENTMETRICS and SPI_GETICONTITLELOGFONT are answered from these
    // once LOGFONT exists in the drawing layer).
    FontSpec captionFont{"Tahoma", -11, 700, false};
    FontSpec smallCaptionFont{"Tahoma", -11, 700, false};
    FontSpec menuFont;
    FontSpec statusFont;
    FontSpec messageFont;
    FontSpec iconTitleFont;
    int borderWidth = 1; // NONCLIENTMETRICS.iBorderWidth
    int scrollWidth = 17;
    int scrollHeight = 17;
    // The OEM code page (GetOEMCP, CP_OEMCP); a double-byte page (932, 936, 949, 950) makes this a
    // double-byte system for the code that asks the OEM page's character size.
    UINT oemCodePage = 437;
    OsVersion version;

    // The platform's defaults: the classic standard colour scheme and its metrics at 96 DPI.
    static SystemSettings Defaults();
    bool operator==(const SystemSettings&) const = default;
};

const SystemSettings& GetSystemSettings();
// Replaces the settings. Top-level windows get WM_SYSCOLORCHANGE when colours changed and
// WM_SETTINGCHANGE when anything else did.
void ChangeSystemSettings(const SystemSettings& settings);

// Parameters whose structures belong to another area: SPI_GETNONCLIENTMETRICS and
// SPI_GETICONTITLELOGFONT need LOGFONT, which the drawing layer defines, so it answers them (from the
// settings' FontSpec data) through this handler. The handler returns false for actions it does not
// know; otherwise it sets *result.
using SystemParametersHandler =
    std::function<bool(UINT action, UINT uiParam, PVOID pvParam, UINT winIni, BOOL* result)>;
void SetSystemParametersExtension(SystemParametersHandler handler);
SystemParametersHandler GetSystemParametersExtension();

struct MonitorSpec
{
    RECT rect{};
    RECT work{};
    bool primary = false;
    std::string device = "\\\\.\\DISPLAY1";
};
// Default: one 1920x1080 primary monitor whose work area leaves a 40-pixel task bar at the bottom.
std::vector<MonitorSpec> DefaultMonitors();
void SetMonitors(std::vector<MonitorSpec> monitors);
std::vector<MonitorSpec> GetMonitors();
RECT PrimaryMonitorRect();
RECT PrimaryWorkArea();
RECT VirtualScreenRect();

} // namespace plat
