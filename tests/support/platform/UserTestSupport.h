// Shared by the window manager's tests: a spy window class that records the messages it receives,
// and a fixture on the virtual clock whose deadlock report throws.
#pragma once

#include "platform/kernel/Clock.h"
#include "platform/win/WinUser.h"
#include "tests/support/platform/Input.h"
#include "tests/support/platform/Printers.h"
#include "tests/support/platform/TestShell.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace usertest
{

struct Seen
{
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

// Every spy window logs here, then answers through its override (if any) or DefWindowProc.
struct SpyLog
{
    std::vector<Seen> seen;
    std::map<HWND, std::string> names;
    // Per window and message: an answer replacing DefWindowProc.
    std::map<std::pair<HWND, UINT>, std::function<LRESULT(HWND, WPARAM, LPARAM)>> overrides;
    // Per message for every spy: an answer replacing DefWindowProc (e.g. during creation).
    std::map<UINT, std::function<LRESULT(HWND, WPARAM, LPARAM)>> classOverrides;

    // "name:message" entries for the listed messages (all when empty), in order.
    std::vector<std::string> Trace(const std::vector<UINT>& only = {}) const;
    void Clear() { seen.clear(); }
};

SpyLog& Log();
using vextest::MessageName; // the name traces use

// The menu messages a spy window got, in order: "enter", "initmenu", "initpopup:<index>",
// "select:<item>", "exit", "command:<id>". With MenuInput::Mark, the keys and mouse messages it got
// show too, as "key" and "mouse": while a menu has the input, its owner hears none of them.
enum class MenuInput
{
    Leave,
    Mark
};
std::vector<std::string> MenuTrace(HWND hwnd, MenuInput input = MenuInput::Leave);
LRESULT CALLBACK SpyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

class UserTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A spy window with a name for traces. Class "Spy" has CS_DBLCLKS; "SpyNoDbl" does not.
    HWND Make(const std::string& name, DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr,
              DWORD exStyle = 0, const char* cls = "Spy", UINT_PTR id = 0);
};

} // namespace usertest
