/*
 * Records what spy windows receive and turns the record into readable strings. SetUp registers the
 * two window classes and empties the one shared log; Make creates windows and names them in it.
 * SpyProc then appends each message and picks an answer, while Trace and MenuTrace only read the
 * log afterwards.
 */
#include "tests/support/platform/UserTestSupport.h"

#include <algorithm>

namespace usertest
{

SpyLog& Log()
{
    static SpyLog log;
    return log;
}

std::vector<std::string> MenuTrace(HWND hwnd, MenuInput input)
{
    std::vector<std::string> out;
    for (const Seen& s : Log().seen)
    {
        if (s.hwnd != hwnd)
            continue;
        switch (s.msg)
        {
        case WM_ENTERMENULOOP:
            out.push_back("enter");
            break;
        case WM_INITMENU:
            out.push_back("initmenu");
            break;
        case WM_INITMENUPOPUP:
            // The low word of lParam is the position of the item that opens the popup, not a
            // command id.
            out.push_back("initpopup:" + std::to_string(LOWORD(s.lParam)));
            break;
        case WM_MENUSELECT:
            // The low word is a command id for a plain item, but an index for an item that opens a
            // submenu.
            out.push_back("select:" + std::to_string(LOWORD(s.wParam)));
            break;
        case WM_EXITMENULOOP:
            out.push_back("exit");
            break;
        case WM_COMMAND:
            out.push_back("command:" + std::to_string(LOWORD(s.wParam)));
            break;
        default:
            if (input != MenuInput::Mark)
                break;
            // A key's release may come after the menu closed, as on the desktop: only presses count.
            if (s.msg == WM_KEYDOWN || s.msg == WM_SYSKEYDOWN || s.msg == WM_CHAR)
                out.push_back("key");
            if (s.msg >= WM_MOUSEFIRST && s.msg <= WM_MOUSELAST)
                out.push_back("mouse");
        }
    }
    return out;
}

std::vector<std::string> SpyLog::Trace(const std::vector<UINT>& only) const
{
    std::vector<std::string> out;
    for (const Seen& s : seen)
    {
        if (!only.empty() && std::find(only.begin(), only.end(), s.msg) == only.end())
            continue;
        // A window without a name, such as one not created through Make, shows as "?".
        auto n = names.find(s.hwnd);
        out.push_back((n == names.end() ? std::string("?") : n->second) + ":" + MessageName(s.msg));
    }
    return out;
}

LRESULT CALLBACK SpyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    SpyLog& log = Log();
    // Logged before answering, so messages sent while answering appear after the one that caused
    // them.
    log.seen.push_back(Seen{hwnd, msg, wParam, lParam});
    auto it = log.overrides.find({hwnd, msg});
    if (it != log.overrides.end())
        return it->second(hwnd, wParam, lParam);
    // A window's own override wins over this one. Messages sent during creation arrive before the
    // test knows the handle, so only this map can answer them.
    auto c = log.classOverrides.find(msg);
    if (c != log.classOverrides.end())
        return c->second(hwnd, wParam, lParam);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void UserTest::SetUp()
{
    vextest::EnterWindowTest();
    // An earlier case of the program registered them (its windows are gone now): register afresh.
    UnregisterClass("Spy", nullptr);
    UnregisterClass("SpyNoDbl", nullptr);
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = SpyProc;
    wc.lpszClassName = "Spy";
    wc.hCursor = reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x1234));
    ASSERT_NE(RegisterClass(&wc), 0);
    wc.style = 0;
    wc.lpszClassName = "SpyNoDbl";
    ASSERT_NE(RegisterClass(&wc), 0);
    // Names and overrides are keyed by window handle; kept from an earlier case, they could apply
    // to a new window that gets the same handle value.
    Log() = SpyLog{};
}

void UserTest::TearDown()
{
    vextest::LeaveWindowTest();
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
