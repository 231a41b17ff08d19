// Test fixtures of the toolkit foundation: a system in a known state (colours, colour depth,
// optional libraries), and every toolkit service destroyed after each case.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "platform/framework/Afx.h"
#include "platform/framework/gdi/Dc.h"
#include "platform/framework/gdi/GdiObject.h"
#include "tests/support/platform/GdiTestSupport.h"
#include "tests/support/platform/FrameworkPrinters.h"
#include "tests/support/platform/Printers.h"
#include "platform/win/UserSettings.h"

namespace tktest
{

// The classic grey scheme the worked colour values below are computed for.
void UseClassicScheme();
// Button face black, button text white, highlight yellow, grey text green.
void UseHighContrastScheme();
void SetSysColors(std::initializer_list<std::pair<int, COLORREF>> colors);
void SetColorDepth(int bitsPerPixel);
// Monitors as (screen rectangle, work area); the first is the primary one.
void SetMonitors(std::initializer_list<std::pair<CRect, CRect>> monitors);
void SetMenuAndIconFonts(const char* menuFace, int menuHeight, const char* iconFace, int iconHeight);
void SetMessageFont(const char* face, int height);
// Every system font back to the one the program has (the platform's defaults): scenes a person
// reviews show text in the program's own interface face rather than a test face.
void UseProgramFonts();

// The version the system reports, changed for a scope: the one it reported before comes back at
// the scope's end, so that later cases see the system as it was.
class ScopedSystemVersion
{
public:
    ScopedSystemVersion();
    ~ScopedSystemVersion();
    ScopedSystemVersion(const ScopedSystemVersion&) = delete;
    ScopedSystemVersion& operator=(const ScopedSystemVersion&) = delete;

    void Set(const plat::OsVersion& version);

private:
    plat::OsVersion m_saved;
};

// Installs a stand-in "COMCTL32.DLL" whose DllGetVersion reports major.minor (removed by the
// fixture's TearDown).
void InstallCommonControls(DWORD major, DWORD minor);

// A visible-less top-level window of a plain class, for tests that need a window handle.
HWND TestWindow(DWORD exStyle, const RECT& rect, LPCSTR text = "");

// A 32-bit memory DC over a width x height bitmap filled with a known colour.
class MemoryDC
{
public:
    MemoryDC(int width, int height, COLORREF fill = RGB(1, 2, 3)) : m_canvas(width, height, fill) {}

    CDC* dc() { return CDC::FromHandle(hdc()); }
    HDC hdc() { return m_canvas.dc(); }
    COLORREF Pixel(int x, int y) { return ::GetPixel(hdc(), x, y); }

private:
    gditest::Canvas m_canvas;
};

// Destroys every toolkit service after the case, so the next one starts from the system's state.
class ToolkitTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace tktest
