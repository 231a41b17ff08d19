// System settings and their broadcasts, monitors, the version, modules and message boxes.
#include "platform/win/UserInteraction.h"
#include "platform/kernel/WinBase.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/UserModules.h"
#include "platform/win/UserSettings.h"
#include "tests/support/platform/UserTestSupport.h"

#include <cstdlib>

using namespace usertest;
using Strings = std::vector<std::string>;

namespace
{

// Calls the Windows functions for settings, monitors, the version, modules and message boxes and
// compares their answers with the values expected. To change a setting, a test copies the current
// record, edits the copy and hands the whole record back, so fields it leaves alone keep their
// values. Windows made with Make report to a shared log; a test clears it, acts, then reads a
// trace filtered to the messages of interest. Monitors, modules and queued answers are also set
// through calls in the plat namespace before the Windows functions are asked about them.
class System : public UserTest
{
};

} // namespace

TEST_F(System, SettingsChangesReachEveryTopLevelWindow)
{
    // Two top-level windows and one child: a broadcast should reach the first two alone. The later
    // window b stands higher in the z-order, so it comes first in the traces.
    Make("a", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
    HWND b = Make("b", WS_POPUP, 0, 0, 200, 200);
    Make("child", WS_CHILD, 0, 0, 10, 10, b);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(212, 208, 200));
    EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));
    // Taken before the colour changes, so that the handle can be compared with the one handed out
    // afterwards.
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);

    Log().Clear();
    const INT element = COLOR_BTNFACE;
    const COLORREF grey = RGB(192, 192, 192);
    SetSysColors(1, &element, &grey);
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), grey);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face) << "system brushes keep their handles";
    // The filter names both messages, so this also shows that a colour change by itself sends no
    // WM_SETTINGCHANGE.
    EXPECT_EQ(Log().Trace({WM_SYSCOLORCHANGE, WM_SETTINGCHANGE}), (Strings{"b:SYSCOLORCHANGE", "a:SYSCOLORCHANGE"}));

    Log().Clear();
    // The copy already holds the grey set above, so the colours do not differ and no
    // WM_SYSCOLORCHANGE follows. Several fields change at once, yet each top-level window hears of
    // it once.
    plat::SystemSettings s = plat::GetSystemSettings();
    s.flatMenu = true;
    s.metrics[SM_CYCAPTION] = 25;
    s.metrics[SM_CMETRICS + 100] = 9; // an index past the usual ones, as a newer system may add
    plat::ChangeSystemSettings(s);
    EXPECT_EQ(Log().Trace({WM_SYSCOLORCHANGE, WM_SETTINGCHANGE}), (Strings{"b:SETTINGCHANGE", "a:SETTINGCHANGE"}));
    BOOL flat = FALSE;
    SystemParametersInfo(SPI_GETFLATMENU, 0, &flat, 0);
    EXPECT_TRUE(flat);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 25);
    EXPECT_EQ(GetSystemMetrics(SM_CMETRICS + 100), 9);
    // An index with no value and a negative index both give 0 instead of an error, so a caller
    // cannot tell them from a metric that is really 0.
    EXPECT_EQ(GetSystemMetrics(SM_CMETRICS + 101), 0);
    EXPECT_EQ(GetSystemMetrics(-1), 0);

    Log().Clear();
    // For this action the pointer argument is itself the value: null switches the shadow off and 1
    // switches it on. The matching get action takes an address to write to instead.
    SystemParametersInfo(SPI_SETDROPSHADOW, 0, nullptr, SPIF_SENDCHANGE);
    BOOL shadow = TRUE;
    SystemParametersInfo(SPI_GETDROPSHADOW, 0, &shadow, 0);
    EXPECT_FALSE(shadow);
    EXPECT_EQ(Log().Trace({WM_SETTINGCHANGE}).size(), 2u);
    EXPECT_EQ(Log().seen.back().wParam, static_cast<WPARAM>(SPI_SETDROPSHADOW));
    // The log is not cleared before this call, so a count still at 2 means the call sent nothing.
    SystemParametersInfo(SPI_SETDROPSHADOW, 0, reinterpret_cast<PVOID>(1), 0);
    EXPECT_EQ(Log().Trace({WM_SETTINGCHANGE}).size(), 2u) << "unannounced without SPIF_SENDCHANGE";

    // Structures of other areas come from their extension.
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
    // The extension is offered the action and declines it by returning false. When it returns
    // true, what it stored in result becomes the return value of SystemParametersInfo. This one
    // writes a plain int through pv, so the call below must pass the address of an int and not the
    // usual structure.
    plat::SetSystemParametersExtension(
        [](UINT action, UINT, PVOID pv, UINT, BOOL* result)
        {
            if (action != SPI_GETNONCLIENTMETRICS)
                return false;
            *static_cast<int*>(pv) = plat::GetSystemSettings().captionFont.weight;
            *result = TRUE;
            return true;
        });
    int weight = 0;
    EXPECT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &weight, 0));
    EXPECT_EQ(weight, 700);
    // Takes the callback out again, so that later calls no longer reach it.
    plat::SetSystemParametersExtension(nullptr);

    UINT hover = 0;
    SystemParametersInfo(SPI_GETMOUSEHOVERTIME, 0, &hover, 0);
    EXPECT_EQ(hover, 400u);
    // The size member comes first in the structure and must be filled in before the call; the
    // braces set it and zero the rest.
    HIGHCONTRAST hc{sizeof(hc)};
    ASSERT_TRUE(SystemParametersInfo(SPI_GETHIGHCONTRAST, 0, &hc, 0));
    EXPECT_FALSE(hc.dwFlags & HCF_HIGHCONTRASTON);
}

TEST_F(System, MonitorsComeFromTheListTestsSet)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // The default work area ends 40 pixels above the bottom of the 1080-pixel screen.
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_EQ(work.bottom, 1040);

    // The second monitor lies to the left of the primary one, so its x coordinates run from -1280
    // to 0. Its work area is given as its full rectangle.
    plat::MonitorSpec left{{-1280, 0, 0, 1024}, {-1280, 0, 0, 1024}, false, "\\\\.\\DISPLAY2"};
    auto monitors = plat::DefaultMonitors();
    monitors.push_back(left);
    plat::SetMonitors(monitors);
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    // The virtual screen is the box around both monitors: it starts at -1280 and is 1280 + 1920 =
    // 3200 wide. Its height is that of the taller monitor, 1080.
    EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
    EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
    // Every metric read from the screens, beside the settings it adds.
    const struct
    {
        // The largest tracking size is the virtual screen plus 12 each way: 3200 + 12 and 1080 +
        // 12. The maximized size is the primary work area plus a frame on both sides, and the
        // full-screen height is the work area less a caption. Caption and frame are asked for
        // here, so the expected values follow the settings.
        int index, value;
    } screenMetrics[] = {
        {SM_CXSCREEN, 1920},
        {SM_YVIRTUALSCREEN, 0},
        {SM_CYVIRTUALSCREEN, 1080},
        {SM_CXMAXTRACK, 3212},
        {SM_CYMAXTRACK, 1092},
        {SM_CXFULLSCREEN, 1920},
        {SM_CYFULLSCREEN, 1040 - GetSystemMetrics(SM_CYCAPTION)},
        {SM_CXMAXIMIZED, 1920 + 2 * GetSystemMetrics(SM_CXFRAME)},
        {SM_CYMAXIMIZED, 1040 + 2 * GetSystemMetrics(SM_CYFRAME)},
    };
    for (const auto& m : screenMetrics)
        EXPECT_EQ(GetSystemMetrics(m.index), m.value) << m.index;

    HMONITOR primary = MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL);
    HMONITOR second = MonitorFromPoint(POINT{-10, 10}, MONITOR_DEFAULTTONULL);
    ASSERT_TRUE(primary && second);
    EXPECT_NE(primary, second);
    // The point is 3080 pixels or so past the primary monitor's right edge, and about 5000 from
    // the second one, so the nearest is the primary. At -5000 the second is the nearer, and only
    // the flag decides between it, the primary and no monitor.
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONULL), nullptr);
    EXPECT_EQ(MonitorFromPoint(POINT{5000, 10}, MONITOR_DEFAULTTONEAREST), primary);
    EXPECT_EQ(MonitorFromPoint(POINT{-5000, 10}, MONITOR_DEFAULTTONEAREST), second);
    EXPECT_EQ(MonitorFromPoint(POINT{-5000, 10}, MONITOR_DEFAULTTOPRIMARY), primary);
    // 300 of its 400 columns lie on the second monitor and 100 on the primary.
    RECT straddle{-300, 0, 100, 100};
    EXPECT_EQ(MonitorFromRect(&straddle, MONITOR_DEFAULTTONULL), second) << "the monitor with most of the rectangle";
    HWND w = Make("w", WS_POPUP, -900, 100, 200, 200);
    EXPECT_EQ(MonitorFromWindow(w, MONITOR_DEFAULTTONULL), second);

    MONITORINFOEX info{};
    // The size tells GetMonitorInfo that the longer structure with the device name was passed, so
    // it has to be set before the call.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfo(second, reinterpret_cast<LPMONITORINFO>(&info)));
    EXPECT_EQ(info.rcMonitor.left, -1280);
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_STREQ(info.szDevice, "\\\\.\\DISPLAY2");
    MONITORINFO bad{};
    EXPECT_FALSE(GetMonitorInfo(primary, &bad)) << "cbSize not set";
    int count = 0;
    // No device context and no clipping rectangle means every monitor is visited. The callback
    // captures nothing, so the counter travels through the LPARAM, and returning TRUE keeps the
    // enumeration going.
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR, HDC, LPRECT, LPARAM p)
        {
            ++*reinterpret_cast<int*>(p);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    EXPECT_EQ(count, 2);
}

TEST_F(System, TheVersionIsTheSettingsRecordPinnedByDefault)
{
    // The low byte holds the major version, the next byte the minor one and the high word the
    // build. Version 6.1 build 7601 packs to 0x1DB10106, which leaves the high bit clear.
    DWORD v = GetVersion();
    EXPECT_LT(v, 0x80000000u);
    EXPECT_EQ(LOBYTE(LOWORD(v)), 6);
    EXPECT_EQ(HIBYTE(LOWORD(v)), 1);
    EXPECT_EQ(HIWORD(v), 7601);
    OSVERSIONINFOEX ex{};
    // The size selects the extended structure, whose service pack fields are read below. The plain
    // structure further down has a size of 0 and is refused.
    ex.dwOSVersionInfoSize = sizeof(ex);
    ASSERT_TRUE(GetVersionEx(reinterpret_cast<OSVERSIONINFO*>(&ex)));
    EXPECT_EQ(ex.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(ex.wServicePackMajor, 1);
    OSVERSIONINFO wrong{};
    EXPECT_FALSE(GetVersionEx(&wrong));

    // A test may stand in an older system: the consumer line sets the high bit of GetVersion.
    plat::SystemSettings s = plat::GetSystemSettings();
    s.version = plat::OsVersion{4, 0, 950, VER_PLATFORM_WIN32_WINDOWS, "", 0};
    plat::ChangeSystemSettings(s);
    // The new record shows at the next call. The build is checked through GetVersionEx below,
    // where it has a field to itself.
    v = GetVersion();
    EXPECT_GE(v, 0x80000000u);
    EXPECT_EQ(LOBYTE(LOWORD(v)), 4);
    EXPECT_EQ(HIBYTE(LOWORD(v)), 0);
    OSVERSIONINFO old{};
    old.dwOSVersionInfoSize = sizeof(old);
    ASSERT_TRUE(GetVersionEx(&old));
    EXPECT_EQ(old.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_WINDOWS));
    EXPECT_EQ(old.dwBuildNumber, 950u);
    EXPECT_STREQ(old.szCSDVersion, "");
}

TEST_F(System, TheSettingsSetTheOemCodePage)
{
    plat::SystemSettings s = plat::GetSystemSettings();
    EXPECT_EQ(GetOEMCP(), s.oemCodePage);
    // Code page 932 uses up to two bytes for a character, which is the size GetCPInfo must report
    // once CP_OEMCP resolves to it.
    s.oemCodePage = 932;
    plat::ChangeSystemSettings(s);
    EXPECT_EQ(GetOEMCP(), 932u);
    CPINFO info;
    ASSERT_TRUE(GetCPInfo(CP_OEMCP, &info));
    EXPECT_EQ(info.MaxCharSize, 2u);
}

TEST_F(System, ModulesAnswerByNameWithoutCaseAndCanBeSwitchedOffOrFaked)
{
    // This handle is the reference for the rest of the test: other spellings, a full path and the
    // later restore must all lead back to it.
    HMODULE user = GetModuleHandle("user32");
    ASSERT_TRUE(user) << "a system module needs no LoadLibrary";
    EXPECT_EQ(GetModuleHandle("USER32.DLL"), user);
    EXPECT_EQ(LoadLibrary("C:\\Windows\\System32\\User32.dll"), user);
    auto metrics = reinterpret_cast<int (*)(int)>(reinterpret_cast<void*>(GetProcAddress(user, "GetSystemMetrics")));
    ASSERT_TRUE(metrics);
    EXPECT_EQ(metrics(SM_CXSCREEN), 1920);
    EXPECT_TRUE(GetProcAddress(user, "GetMonitorInfoA"));
    EXPECT_FALSE(GetProcAddress(user, "getsystemmetrics")) << "procedure names keep their case";
    EXPECT_TRUE(FreeLibrary(user));
    EXPECT_EQ(GetModuleHandle("user32"), user) << "a system module stays";
    for (const char* absent : {"uxtheme.dll", "DWMAPI", "oleacc"})
        EXPECT_FALSE(LoadLibrary(absent)) << absent;

    // A lambda without captures can still reach a static, and the plus sign turns it into the
    // plain function pointer the table needs. The key "#5" stands for ordinal 5, which
    // MAKEINTRESOURCE(5) asks for below.
    static int calls = 0;
    plat::RegisterModule("msimg32.dll", {{"#5", reinterpret_cast<void*>(+[] { return ++calls; })}});
    // Registering makes a module available to LoadLibrary, but it has no handle until it is
    // loaded.
    EXPECT_FALSE(GetModuleHandle("msimg32")) << "not loaded yet";
    HMODULE img = LoadLibrary("MSIMG32");
    ASSERT_TRUE(img);
    auto byOrdinal = reinterpret_cast<int (*)()>(reinterpret_cast<void*>(GetProcAddress(img, MAKEINTRESOURCE(5))));
    ASSERT_TRUE(byOrdinal);
    EXPECT_EQ(byOrdinal(), 1);
    FreeLibrary(img);
    EXPECT_FALSE(GetModuleHandle("msimg32")) << "unloaded with its last FreeLibrary";

    // Switching off hides even a system module from both lookups. It is switched on again at once,
    // because the steps below need it.
    plat::SetModuleEnabled("user32", false);
    EXPECT_FALSE(GetModuleHandle("user32"));
    EXPECT_FALSE(LoadLibrary("user32"));
    plat::SetModuleEnabled("user32", true);

    HMODULE fake = plat::InstallFakeModule("uxtheme", {{"IsAppThemed", reinterpret_cast<void*>(+[] { return TRUE; })}});
    // This name failed to load a few lines above; while the fake is installed, it gives the fake's
    // own handle.
    EXPECT_EQ(LoadLibrary("UxTheme.dll"), fake);
    EXPECT_TRUE(GetProcAddress(fake, "IsAppThemed"));
    plat::RemoveFakeModule("uxtheme");
    EXPECT_FALSE(LoadLibrary("uxtheme"));

    // A fake of a system module is there from the start, as the module is.
    HMODULE fakeUser = plat::InstallFakeModule("USER32.DLL", {{"GetSystemMetrics", reinterpret_cast<void*>(metrics)}});
    EXPECT_EQ(GetModuleHandle("user32"), fakeUser);
    EXPECT_TRUE(GetProcAddress(fakeUser, "GetSystemMetrics"));
    // A fake has just the procedures it was given. Others are not passed through to the module it
    // covers, which lets a test stand in a system that lacks a function.
    EXPECT_FALSE(GetProcAddress(fakeUser, "UpdateLayeredWindow"));
    plat::RemoveFakeModule("USER32.DLL");
    EXPECT_EQ(GetModuleHandle("user32"), user);

    // Restoring the table (as the test main saved it) switches every module on again, removes every
    // fake and gives a module registered again its saved procedures back.
    plat::RegisterModule("user32", {}, {true, false});
    // The lookup goes through the handle taken at the start. Registering with an empty table
    // leaves it with no procedures until the restore below.
    EXPECT_FALSE(GetProcAddress(user, "GetSystemMetrics"));
    plat::SetModuleEnabled("user32", false);
    plat::InstallFakeModule("uxtheme", {});
    plat::InstallFakeModule("USER32.DLL", {});
    plat::RestoreModuleTable();
    EXPECT_EQ(GetModuleHandle("user32"), user);
    EXPECT_TRUE(GetProcAddress(user, "GetSystemMetrics"));
    EXPECT_FALSE(LoadLibrary("uxtheme"));

    char path[4096];
    DWORD n = GetModuleFileName(nullptr, path, sizeof(path));
    EXPECT_GT(n, 0u);
    // Depends on the name of the test program: renaming the executable means changing this text
    // too.
    EXPECT_NE(std::string(path).find("platform_tests"), std::string::npos) << path;
    EXPECT_EQ(GetModuleHandle(nullptr), plat::ProgramModule());
    char tiny[4];
    // When the path does not fit, the result is the buffer's full size and not the length needed.
    // The last error is what tells this from a path that fits.
    EXPECT_EQ(GetModuleFileName(nullptr, tiny, sizeof(tiny)), 4u);
    EXPECT_EQ(GetLastError(), 122u);
}

TEST_F(System, MessageBoxesAnswerFromTheQueueAndDisableTheirOwner)
{
    namespace ia = plat::interaction;
    HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300);
    HWND child = Make("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, owner);
    // The focus starts in the child, so that its return after the box can be seen.
    SetFocus(child);
    Log().Clear();
    // With no answer queued, the box takes its default button. The second of Yes, No and Cancel is
    // No.
    EXPECT_EQ(MessageBox(child, "Save changes?", "Editor", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO)
        << "the default button";
    // The box was given the child, but it is the child's top-level window that is disabled and
    // enabled again. Enabling comes before the focus goes back, as a child of a disabled window
    // cannot take input.
    EXPECT_EQ(Log().Trace({WM_ENABLE, WM_SETFOCUS}), (Strings{"owner:ENABLE", "owner:ENABLE", "child:SETFOCUS"}));
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), child);

    ia::PushMessageBoxAnswer(IDCANCEL);
    ia::PushMessageBoxAnswer(IDRETRY); // not a button of the next box
    EXPECT_EQ(MessageBox(nullptr, "Quit?", nullptr, MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "Note", "Editor", MB_OK | MB_ICONINFORMATION), IDOK);
    // A copy made before the last call of this test, holding the boxes in the order they were
    // shown.
    auto records = ia::Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].owner, owner);
    EXPECT_EQ(records[0].caption, "Editor");
    EXPECT_EQ(records[0].text, "Save changes?");
    EXPECT_EQ(records[0].flags, static_cast<UINT>(MB_YESNOCANCEL | MB_DEFBUTTON2));
    EXPECT_FALSE(records[0].answerQueued);
    EXPECT_EQ(records[1].caption, "Error") << "the platform's caption when none is given";
    // Answers are recorded as text, and IDCANCEL is 2.
    EXPECT_EQ(records[1].answer, "2");
    EXPECT_TRUE(records[1].answerQueued);
    // IDRETRY was waiting, but an OK box has no such button. The box fell back to its default and
    // the record says no queued answer was used.
    EXPECT_FALSE(records[2].answerQueued);
    EXPECT_EQ(MessageBox(nullptr, "x", "y", 0x0F), 0) << "an unknown button set";
}

TEST_F(System, ScriptedAnswersParseAllKindsAndRejectMistakes)
{
    namespace ia = plat::interaction;
    std::string error;
    // Entries end at a semicolon or a line break, and a space before the next one is allowed. The
    // kind stops at the first colon, so the colon after the drive letter stays in the path. A
    // button may be given by name or by number: 7 is IDNO.
    ASSERT_TRUE(ia::LoadAnswers(
        "msgbox:IDYES; msgbox:7\nfile:C:\\levels\\a.lev;file:cancel\nmenu:185;menu:none;loop:Tab Enter;main:Esc",
        &error))
        << error;
    // Answers of one kind come out in the order written, whatever other kinds stand between them.
    int id;
    ia::TakeMessageBoxAnswer(&id);
    EXPECT_EQ(id, IDYES);
    ia::TakeMessageBoxAnswer(&id);
    EXPECT_EQ(id, IDNO);
    ia::FileAnswer file;
    ia::TakeFileDialogAnswer(&file);
    EXPECT_EQ(file.path, "C:\\levels\\a.lev");
    ia::TakeFileDialogAnswer(&file);
    EXPECT_TRUE(file.cancel);
    UINT menu;
    ia::TakePopupMenuChoice(&menu);
    EXPECT_EQ(menu, 185u);
    ia::TakePopupMenuChoice(&menu);
    // "none" comes out as 0, the value a popup menu returns when it is closed without a choice.
    EXPECT_EQ(menu, 0u);
    std::string loop;
    // Input for a modal loop and for the main loop is kept apart, and each is handed back as the
    // text that was written.
    EXPECT_TRUE(ia::TakeModalLoopInput(&loop));
    EXPECT_EQ(loop, "Tab Enter");
    EXPECT_TRUE(ia::TakeMainLoopInput(&loop));
    EXPECT_EQ(loop, "Esc");
    EXPECT_FALSE(ia::TakeMessageBoxAnswer(&id));

    // Each mistake is found as the answers are read, and the report names the entry and what is wrong.
    const std::pair<const char*, const char*> mistakes[] = {
        {"msgbox:IDMAYBE", "not a message box button"},
        {"file:", "a path or \"cancel\" is needed"},
        {"menu:abc", "a command id or \"none\" is needed"},
        {"dialog:1", "unknown kind \"dialog\""},
        {"nocolon", "expected kind:value"},
        {"main:Alt+F4", "unknown key \"Alt+F4\""},
        {"main:Bogus+Q", "unknown key \"Bogus+Q\""},
        {"loop:\"abc\" Tab Enterr", "unknown key \"Enterr\""},
        {"loop:Tab \"abc", "text \"abc has no closing quote"},
    };
    for (auto [bad, why] : mistakes)
    {
        // A good entry is put before each bad one. That makes the bad one number 2, as entries
        // count from 1, and shows whether a script that fails halfway leaves its first answer
        // behind; the check after the loop looks for it.
        EXPECT_FALSE(ia::LoadAnswers(std::string("msgbox:IDOK;") + bad, &error)) << bad;
        EXPECT_EQ(error, std::string("entry 2 \"") + bad + "\": " + why);
    }
    // Quoted text, key names and single characters may be mixed, and modifiers are accepted in
    // either case. A modifier does not go with every key: alt+S passes here, while Alt+F4 is
    // refused above.
    ASSERT_TRUE(ia::LoadAnswers("loop:\"a b\" Shift+Tab alt+S ctrl+shift+Home F10 q 7", &error)) << error;
    ASSERT_TRUE(ia::TakeModalLoopInput(&loop)) << "every key name of the script is one";
    EXPECT_FALSE(ia::TakeMessageBoxAnswer(&id)) << "a malformed script adds nothing";

    setenv("VEXEDIT_ANSWERS", "msgbox:IDABORT", 1);
    ASSERT_TRUE(ia::LoadAnswersFromEnvironment(&error));
    EXPECT_EQ(MessageBox(nullptr, "Failed", "Editor", MB_ABORTRETRYIGNORE), IDABORT);
    // The variable belongs to the whole process, so it is removed to keep later reads from finding
    // it.
    unsetenv("VEXEDIT_ANSWERS");
}
