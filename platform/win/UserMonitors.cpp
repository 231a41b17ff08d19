// Monitors: a list tests can set; the desktop window spans them.
#include "platform/win/UserInternal.h"
#include "platform/win/UserSettings.h"

#include <algorithm>
#include <climits>
#include <cstring>

using namespace plat;
using namespace plat::user;

namespace
{

// The list is created on first use and never freed, so the reference stays usable until the
// process ends. Callers hold Lock() while they use it.
std::vector<MonitorSpec>& List()
{
    static auto* l = new std::vector<MonitorSpec>(DefaultMonitors());
    return *l;
}

// A handle encodes a position in the list: index 0 gives 0x50000, index 1 gives 0x50002. After
// SetMonitors an old handle therefore means whatever monitor now has that index, or none.
HMONITOR HandleOf(size_t index)
{
    return reinterpret_cast<HMONITOR>(static_cast<uintptr_t>(0x50000 + 2 * index));
}

// Undoes HandleOf. Null, odd and too small values fail at once; a well-formed value still has to
// fall inside the current list. The caller holds Lock().
bool IndexOf(HMONITOR h, size_t* index)
{
    auto v = reinterpret_cast<uintptr_t>(h);
    if (v < 0x50000 || (v & 1))
        return false;
    *index = (v - 0x50000) / 2;
    return *index < List().size();
}

// Answers for a point or rectangle that touches no monitor. A flag other than the two tested here
// ends in null.
HMONITOR Fallback(DWORD flags, POINT near)
{
    auto& list = List();
    if (flags == MONITOR_DEFAULTTOPRIMARY)
    {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].primary)
                return HandleOf(i);
    }
    if (flags == MONITOR_DEFAULTTONEAREST)
    {
        size_t best = 0;
        long long bestDistance = LLONG_MAX;
        for (size_t i = 0; i < list.size(); ++i)
        {
            // Right and bottom are exclusive, hence the + 1: beside a monitor spanning 0 to 1920,
            // x = 1919 has distance 0 and x = 1920 has distance 1. Squared distances suffice for
            // comparing, and the strict < keeps the earlier monitor on a tie.
            const RECT& r = list[i].rect;
            long long dx = near.x < r.left ? r.left - near.x : near.x >= r.right ? near.x - r.right + 1 : 0;
            long long dy = near.y < r.top ? r.top - near.y : near.y >= r.bottom ? near.y - r.bottom + 1 : 0;
            if (dx * dx + dy * dy < bestDistance)
            {
                bestDistance = dx * dx + dy * dy;
                best = i;
            }
        }
        return HandleOf(best);
    }
    return nullptr;
}

} // namespace

namespace plat
{

std::vector<MonitorSpec> DefaultMonitors()
{
    MonitorSpec m;
    m.rect = RECT{0, 0, 1920, 1080};
    m.work = RECT{0, 0, 1920, 1040};
    m.primary = true;
    return {m};
}

void SetMonitors(std::vector<MonitorSpec> monitors)
{
    if (monitors.empty())
        monitors = DefaultMonitors();
    // Exactly one primary monitor: the first one marked, else the first.
    auto primary = std::find_if(monitors.begin(), monitors.end(), [](const MonitorSpec& m) { return m.primary; });
    for (auto& m : monitors)
        m.primary = false;
    (primary == monitors.end() ? monitors.front() : *primary).primary = true;
    {
        // The list must be replaced before VirtualScreenRect reads it for the desktop's new size.
        // That call takes Lock() again on the same thread, so the lock has to be re-entrant.
        Guard g(Lock());
        List() = std::move(monitors);
        Window* desk = Find(S().desktop);
        desk->rcWindow = desk->rcClient = VirtualScreenRect();
    }
    // The messages go out after the lock is released, as window procedures run arbitrary code. One
    // of them may destroy a later window in the list, hence the IsWindow test.
    RECT r = PrimaryMonitorRect();
    for (HWND h : TopLevelWindows())
        if (IsWindow(h))
            SendMessage(h, WM_DISPLAYCHANGE, static_cast<WPARAM>(GetSystemSettings().colorDepth),
                        MAKELPARAM(r.right - r.left, r.bottom - r.top));
}

std::vector<MonitorSpec> GetMonitors()
{
    Guard g(Lock());
    return List();
}

RECT PrimaryMonitorRect()
{
    Guard g(Lock());
    for (auto& m : List())
        if (m.primary)
            return m.rect;
    return List().front().rect;
}

RECT PrimaryWorkArea()
{
    Guard g(Lock());
    for (auto& m : List())
        if (m.primary)
            return m.work;
    return List().front().work;
}

// The bounding box of the monitors: 0..1920 beside 1920..3200 gives 0..3200. Gaps between monitors
// of different heights are included.
RECT VirtualScreenRect()
{
    Guard g(Lock());
    RECT r = List().front().rect;
    for (auto& m : List())
        UnionRect(&r, &r, &m.rect);
    return r;
}

} // namespace plat

HMONITOR MonitorFromPoint(POINT point, DWORD flags)
{
    Guard g(Lock());
    auto& list = List();
    for (size_t i = 0; i < list.size(); ++i)
        if (PtInRect(&list[i].rect, point))
            return HandleOf(i);
    return Fallback(flags, point);
}

// Picks the monitor with the largest overlap, the earlier one on a tie. An empty rectangle
// overlaps nothing, so its centre goes to Fallback.
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags)
{
    if (!rect)
        return nullptr;
    Guard g(Lock());
    auto& list = List();
    long long bestArea = 0;
    HMONITOR best = nullptr;
    for (size_t i = 0; i < list.size(); ++i)
    {
        RECT inter;
        if (IntersectRect(&inter, &list[i].rect, rect))
        {
            long long area = static_cast<long long>(inter.right - inter.left) * (inter.bottom - inter.top);
            if (area > bestArea)
            {
                bestArea = area;
                best = HandleOf(i);
            }
        }
    }
    if (best)
        return best;
    return Fallback(flags, POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2});
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags)
{
    RECT r;
    {
        Guard g(Lock());
        Window* w = Find(hwnd);
        if (!w)
            return Fallback(flags, POINT{0, 0});
        // A minimised window belongs where it would be restored.
        r = (w->style & WS_MINIMIZE) && IsTopLevel(w) ? w->normalRect : WindowRectScreen(w);
    }
    // MonitorFromRect compares screen coordinates, which WindowRectScreen supplies for a window
    // that is not minimised.
    return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfo(HMONITOR monitor, LPMONITORINFO info)
{
    // The caller must set cbSize first: it is the only sign of whether the larger structure with
    // the device name was passed.
    if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXA)))
        return FALSE;
    Guard g(Lock());
    size_t i;
    if (!IndexOf(monitor, &i))
        return FALSE;
    const MonitorSpec& m = List()[i];
    info->rcMonitor = m.rect;
    info->rcWork = m.work;
    info->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize == sizeof(MONITORINFOEXA))
    {
        auto* ex = reinterpret_cast<MONITORINFOEXA*>(info);
        std::memset(ex->szDevice, 0, sizeof(ex->szDevice));
        std::strncpy(ex->szDevice, m.device.c_str(), sizeof(ex->szDevice) - 1);
    }
    return TRUE;
}

BOOL EnumDisplayMonitors(HDC hdc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data)
{
    if (!proc)
        return FALSE;
    // Iterating over a copy lets the callback run without the lock, and even call SetMonitors,
    // without disturbing the loop.
    std::vector<MonitorSpec> list = GetMonitors();
    for (size_t i = 0; i < list.size(); ++i)
    {
        RECT r = list[i].rect;
        // With a clip, the callback gets just the visible part of the monitor, and monitors
        // outside it are skipped.
        if (clip && !IntersectRect(&r, &r, clip))
            continue;
        if (!proc(HandleOf(i), hdc, &r, data))
            return FALSE;
    }
    return TRUE;
}
