#include "tests/support/platform/UserTestSupport.h"

#include <algorithm>
#include <cstdio>

namespace usertest
{

SpyLog& Log()
{
    static SpyLog log;
    return log;
}

std::string MessageName(UINT msg)
{
    static const std::map<UINT, const char*> names = {
        {WM_CREATE, "CREATE"},
        {WM_DESTROY, "DESTROY"},
        {WM_MOVE, "MOVE"},
        {WM_SIZE, "SIZE"},
        {WM_ACTIVATE, "ACTIVATE"},
        {WM_SETFOCUS, "SETFOCUS"},
        {WM_KILLFOCUS, "KILLFOCUS"},
        {WM_ENABLE, "ENABLE"},
        {WM_SETTEXT, "SETTEXT"},
        {WM_GETTEXT, "GETTEXT"},
        {WM_PAINT, "PAINT"},
        {WM_CLOSE, "CLOSE"},
        {WM_QUIT, "QUIT"},
        {WM_SHOWWINDOW, "SHOWWINDOW"},
        {WM_ACTIVATEAPP, "ACTIVATEAPP"},
        {WM_CANCELMODE, "CANCELMODE"},
        {WM_SETCURSOR, "SETCURSOR"},
        {WM_MOUSEACTIVATE, "MOUSEACTIVATE"},
        {WM_GETMINMAXINFO, "GETMINMAXINFO"},
        {WM_WINDOWPOSCHANGING, "WINDOWPOSCHANGING"},
        {WM_WINDOWPOSCHANGED, "WINDOWPOSCHANGED"},
        {WM_STYLECHANGING, "STYLECHANGING"},
        {WM_STYLECHANGED, "STYLECHANGED"},
        {WM_NCCREATE, "NCCREATE"},
        {WM_NCDESTROY, "NCDESTROY"},
        {WM_NCCALCSIZE, "NCCALCSIZE"},
        {WM_NCHITTEST, "NCHITTEST"},
        {WM_NCACTIVATE, "NCACTIVATE"},
        {WM_NCMOUSEMOVE, "NCMOUSEMOVE"},
        {WM_NCLBUTTONDOWN, "NCLBUTTONDOWN"},
        {WM_NCLBUTTONUP, "NCLBUTTONUP"},
        {WM_NCLBUTTONDBLCLK, "NCLBUTTONDBLCLK"},
        {WM_KEYDOWN, "KEYDOWN"},
        {WM_KEYUP, "KEYUP"},
        {WM_CHAR, "CHAR"},
        {WM_SYSKEYDOWN, "SYSKEYDOWN"},
        {WM_SYSKEYUP, "SYSKEYUP"},
        {WM_SYSCHAR, "SYSCHAR"},
        {WM_COMMAND, "COMMAND"},
        {WM_SYSCOMMAND, "SYSCOMMAND"},
        {WM_TIMER, "TIMER"},
        {WM_MOUSEMOVE, "MOUSEMOVE"},
        {WM_LBUTTONDOWN, "LBUTTONDOWN"},
        {WM_LBUTTONUP, "LBUTTONUP"},
        {WM_LBUTTONDBLCLK, "LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "RBUTTONDOWN"},
        {WM_RBUTTONUP, "RBUTTONUP"},
        {WM_MOUSEWHEEL, "MOUSEWHEEL"},
        {WM_PARENTNOTIFY, "PARENTNOTIFY"},
        {WM_SIZING, "SIZING"},
        {WM_CAPTURECHANGED, "CAPTURECHANGED"},
        {WM_MOVING, "MOVING"},
        {WM_ENTERSIZEMOVE, "ENTERSIZEMOVE"},
        {WM_EXITSIZEMOVE, "EXITSIZEMOVE"},
        {WM_MOUSEHOVER, "MOUSEHOVER"},
        {WM_MOUSELEAVE, "MOUSELEAVE"},
        {WM_NCMOUSELEAVE, "NCMOUSELEAVE"},
        {WM_SYSCOLORCHANGE, "SYSCOLORCHANGE"},
        {WM_SETTINGCHANGE, "SETTINGCHANGE"},
        {WM_CONTEXTMENU, "CONTEXTMENU"},
        {WM_ERASEBKGND, "ERASEBKGND"},
        {WM_CHILDACTIVATE, "CHILDACTIVATE"},
        {WM_DISPLAYCHANGE, "DISPLAYCHANGE"},
        {WM_USER, "USER"},
        {WM_USER + 1, "USER+1"},
        {WM_USER + 2, "USER+2"},
        {WM_USER + 3, "USER+3"},
    };
    auto it = names.find(msg);
    return it != names.end() ? it->second
                             : "0x" + [&]
    {
        char buf[16];
        std::snprintf(buf, sizeof(buf), "%04X", msg);
        return std::string(buf);
    }();
}

std::vector<std::string> SpyLog::Trace(const std::vector<UINT>& only) const
{
    std::vector<std::string> out;
    for (const Seen& s : seen)
    {
        if (!only.empty() && std::find(only.begin(), only.end(), s.msg) == only.end())
            continue;
        auto n = names.find(s.hwnd);
        out.push_back((n == names.end() ? std::string("?") : n->second) + ":" + MessageName(s.msg));
    }
    return out;
}

LRESULT CALLBACK SpyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    SpyLog& log = Log();
    log.seen.push_back(Seen{hwnd, msg, wParam, lParam});
    auto it = log.overrides.find({hwnd, msg});
    if (it != log.overrides.end())
        return it->second(hwnd, wParam, lParam);
    auto c = log.classOverrides.find(msg);
    if (c != log.classOverrides.end())
        return c->second(hwnd, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void UserTest::SetUp()
{
    plat::Clock::UseVirtual(100000);
    plat::RegisterCurrentThread();
    plat::SetDeadlockHandler([](const std::string& report) { throw std::runtime_error(report); });
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = SpyProc;
    wc.lpszClassName = "Spy";
    wc.hCursor = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x1234));
    ASSERT_NE(RegisterClass(&wc), 0);
    wc.style = 0;
    wc.lpszClassName = "SpyNoDbl";
    ASSERT_NE(RegisterClass(&wc), 0);
    Log() = SpyLog{};
}

void UserTest::TearDown()
{
    plat::SetDeadlockHandler(nullptr);
}

HWND UserTest::Make(const std::string& name, DWORD style, int x, int y, int cx, int cy, HWND parent, DWORD exStyle,
                    const char* cls, UINT_PTR id)
{
    // Traces look names up when they are made, so CreateWindowEx's own messages carry the name too.
    HWND hwnd = CreateWindowEx(exStyle, cls, name.c_str(), style, x, y, cx, cy, parent, reinterpret_cast<HMENU>(id),
                               nullptr, nullptr);
    if (hwnd)
        Log().names[hwnd] = name;
    return hwnd;
}

} // namespace usertest
