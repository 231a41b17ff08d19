/*
 * Answers where a window, rectangle, point or the cursor may be placed on screen, using monitor
 * functions looked up in User32 at construction. Each area query first turns its argument into a
 * monitor handle, then reads that monitor's rectangles. A NULL handle, whether from a missing
 * function or a place outside the monitors, ends in the primary-screen fallback, so callers get a
 * rectangle without testing for availability.
 */
#include "toolkit/common/system/XTPMultiMonitor.h"

namespace
{

// proc starts as null, so a failed lookup leaves pfn null and returns false, which stops the &&
// chain in the constructor.
template <class Fn>
bool Bind(CXTPModuleHandle& module, Fn& pfn, LPCSTR name)
{
    FARPROC proc = nullptr;
    module.GetProcAddress(&proc, name);
    pfn = XTPProcCast<Fn>(proc);
    return pfn != nullptr;
}

} // namespace

CXTPMultiMonitor::CXTPMultiMonitor() : m_modUser32("User32.dll")
{
    const bool bound = Bind(m_modUser32, m_pfnGetSystemMetrics, "GetSystemMetrics") &&
                       Bind(m_modUser32, m_pfnMonitorFromWindow, "MonitorFromWindow") &&
                       Bind(m_modUser32, m_pfnMonitorFromRect, "MonitorFromRect") &&
                       Bind(m_modUser32, m_pfnMonitorFromPoint, "MonitorFromPoint") &&
                       Bind(m_modUser32, m_pfnGetMonitorInfo, "GetMonitorInfoA");
    if (!bound)
    {
        // All or nothing: a partial set would answer some queries per monitor and others not.
        m_pfnGetSystemMetrics = nullptr;
        m_pfnMonitorFromWindow = nullptr;
        m_pfnMonitorFromRect = nullptr;
        m_pfnMonitorFromPoint = nullptr;
        m_pfnGetMonitorInfo = nullptr;
    }
}

BOOL CXTPMultiMonitor::GetMonitorInfo(HMONITOR hMonitor, LPMONITORINFO lpMonitorInfo)
{
    if (!hMonitor || !lpMonitorInfo || !m_pfnGetMonitorInfo)
        return FALSE;
    // The size is filled in here because the system call rejects a structure without it; callers
    // need not set it.
    lpMonitorInfo->cbSize = sizeof(MONITORINFO);
    return m_pfnGetMonitorInfo(hMonitor, lpMonitorInfo);
}

CRect CXTPMultiMonitor::GetWorkArea(HMONITOR hMonitor)
{
    MONITORINFO info = {};
    if (GetMonitorInfo(hMonitor, &info))
        return CRect(info.rcWork);
    CRect rc;
    // The cast picks the HMONITOR overload. With a NULL monitor that overload skips the monitor
    // query and returns the primary screen size, so a failed call still gives a usable rectangle.
    if (!::SystemParametersInfo(SPI_GETWORKAREA, 0, &rc, 0))
        rc = GetScreenArea(HMONITOR(NULL));
    return rc;
}

CRect CXTPMultiMonitor::GetScreenArea(HMONITOR hMonitor)
{
    MONITORINFO info = {};
    if (GetMonitorInfo(hMonitor, &info))
        return CRect(info.rcMonitor);
    return CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

HMONITOR CXTPMultiMonitor::FromWindow(HWND hWnd) const
{
    // Flag 0 asks for NULL, not the nearest monitor, when the window touches none; a window
    // dragged fully off screen therefore gets the primary area. FromRect and FromPoint use the
    // same flag.
    return m_pfnMonitorFromWindow ? m_pfnMonitorFromWindow(hWnd, 0) : NULL;
}

HMONITOR CXTPMultiMonitor::FromRect(LPCRECT lprc) const
{
    return m_pfnMonitorFromRect && lprc ? m_pfnMonitorFromRect(lprc, 0) : NULL;
}

HMONITOR CXTPMultiMonitor::FromPoint(POINT pt) const
{
    return m_pfnMonitorFromPoint ? m_pfnMonitorFromPoint(pt, 0) : NULL;
}

HMONITOR CXTPMultiMonitor::FromCursor() const
{
    // If the cursor position can't be read, the point stays at (0, 0), which lies on the primary
    // monitor.
    POINT pt = {};
    ::GetCursorPos(&pt);
    return FromPoint(pt);
}

CRect CXTPMultiMonitor::GetWorkArea(POINT pt)
{
    return GetWorkArea(FromPoint(pt));
}
CRect CXTPMultiMonitor::GetWorkArea(LPCRECT lprc)
{
    return GetWorkArea(FromRect(lprc));
}
CRect CXTPMultiMonitor::GetWorkArea(HWND hWnd)
{
    return GetWorkArea(FromWindow(hWnd));
}
CRect CXTPMultiMonitor::GetWorkArea()
{
    return GetWorkArea(FromCursor());
}
CRect CXTPMultiMonitor::GetWorkAreaOfPrimary()
{
    return GetWorkArea(FromPrimary());
}

CRect CXTPMultiMonitor::GetScreenArea(POINT pt)
{
    return GetScreenArea(FromPoint(pt));
}
CRect CXTPMultiMonitor::GetScreenArea(LPCRECT lprc)
{
    return GetScreenArea(FromRect(lprc));
}
CRect CXTPMultiMonitor::GetScreenArea(HWND hWnd)
{
    return GetScreenArea(FromWindow(hWnd));
}
CRect CXTPMultiMonitor::GetScreenArea()
{
    return GetScreenArea(FromCursor());
}
CRect CXTPMultiMonitor::GetScreenAreaOfPrimary()
{
    return GetScreenArea(FromPrimary());
}

CXTPMultiMonitor* XTPMultiMonitor()
{
    static CProcessLocal<CXTPMultiMonitor> instance;
    return instance.GetData();
}
