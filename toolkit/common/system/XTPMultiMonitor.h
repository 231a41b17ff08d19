// The monitor layout, bound at run time: without the monitor functions every query answers for the
// primary screen (work area from SPI_GETWORKAREA, screen area from the screen size).
#pragma once

#include "toolkit/common/system/XTPSystemHelpers.h"

class CWnd;

typedef int(WINAPI* PFNGETSYSTEMMETRICS)(int);
typedef HMONITOR(WINAPI* PFNMONITORFROMWINDOW)(HWND, DWORD);
typedef HMONITOR(WINAPI* PFNMONITORFROMRECT)(LPCRECT, DWORD);
typedef HMONITOR(WINAPI* PFNMONITORFROMPOINT)(POINT, DWORD);
typedef BOOL(WINAPI* PFNGETMONITORINFOA)(HMONITOR, LPMONITORINFO);

class CXTPMultiMonitor
{
public:
    CXTPMultiMonitor();

    // TRUE when all five monitor functions were found.
    BOOL IsAvailable() const { return m_pfnGetMonitorInfo != nullptr; }

    BOOL GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpMonitorInfo);

    CRect GetWorkArea(HMONITOR hMonitor);
    CRect GetWorkArea(POINT pt);
    CRect GetWorkArea(LPCRECT lprc);
    CRect GetWorkArea(HWND hWnd);
    CRect GetWorkArea(const CWnd* pWnd); // null: the primary monitor
    CRect GetWorkAreaOfPrimary();
    CRect GetWorkArea(); // the monitor under the cursor

    CRect GetScreenArea(HMONITOR hMonitor);
    CRect GetScreenArea(POINT pt);
    CRect GetScreenArea(LPCRECT lprc);
    CRect GetScreenArea(HWND hWnd);
    CRect GetScreenArea(const CWnd* pWnd); // null: the primary monitor
    CRect GetScreenAreaOfPrimary();
    CRect GetScreenArea();

private:
    HMONITOR FromWindow(HWND hWnd) const;
    HMONITOR FromRect(LPCRECT lprc) const;
    HMONITOR FromPoint(POINT pt) const;
    HMONITOR FromCursor() const;
    // The primary monitor is the one holding the origin.
    HMONITOR FromPrimary() const { return FromPoint(POINT{0, 0}); }

    PFNGETSYSTEMMETRICS m_pfnGetSystemMetrics = nullptr;
    PFNMONITORFROMWINDOW m_pfnMonitorFromWindow = nullptr;
    PFNMONITORFROMRECT m_pfnMonitorFromRect = nullptr;
    PFNMONITORFROMPOINT m_pfnMonitorFromPoint = nullptr;
    PFNGETMONITORINFOA m_pfnGetMonitorInfo = nullptr;
    CXTPModuleHandle m_modUser32;
};

CXTPMultiMonitor* XTPMultiMonitor();
