#include "tests/support/toolkit/TestSystem.h"

#include "tests/support/platform/CaseIsolation.h"
#include "tests/support/platform/TestShell.h"

#include "toolkit/common/system/XTPSystemHelpers.h"
#include "toolkit/common/XTPToolkitStartup.h"

#include "platform/gdi/GdiPlatform.h"
#include "platform/gdi/WinGdi.h"
#include "platform/kernel/KernelTesting.h"
#include "platform/kernel/UserModules.h"
#include "platform/win/UserSettings.h"

#include <algorithm>
#include <vector>

namespace tktest
{

namespace
{

// The toolkit's start-up registration, once per test program before its first test, as the
// program makes it before its application starts. Adding the environment touches only GoogleTest;
// the platform starts with the first test. It lives in this file because every toolkit test
// program links it (through ToolkitTest).
class ToolkitEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { XTPToolkitStartup(); }
};
::testing::Environment* const g_pToolkitEnvironment = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

void Change(const std::function<void(plat::SystemSettings&)>& edit)
{
    plat::SystemSettings settings = plat::GetSystemSettings();
    edit(settings);
    plat::ChangeSystemSettings(settings);
}

} // namespace

void SetSysColors(std::initializer_list<std::pair<int, COLORREF>> colors)
{
    Change(
        [&](plat::SystemSettings& s)
        {
            for (const auto& [index, color] : colors)
                s.colors[index] = color;
        });
}

ScopedSystemVersion::ScopedSystemVersion() : m_saved(plat::GetSystemSettings().version) {}

ScopedSystemVersion::~ScopedSystemVersion()
{
    Set(m_saved);
}

void ScopedSystemVersion::Set(const plat::OsVersion& version)
{
    Change([&](plat::SystemSettings& s) { s.version = version; });
}

void UseClassicScheme()
{
    SetSysColors({{COLOR_WINDOW, RGB(255, 255, 255)},
                  {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
                  {COLOR_MENUTEXT, RGB(0, 0, 0)},
                  {COLOR_HIGHLIGHT, RGB(10, 36, 106)},
                  {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
                  {COLOR_BTNFACE, RGB(212, 208, 200)},
                  {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                  {COLOR_GRAYTEXT, RGB(128, 128, 128)},
                  {COLOR_BTNTEXT, RGB(0, 0, 0)}});
}

void UseHighContrastScheme()
{
    SetSysColors({{COLOR_WINDOW, RGB(0, 0, 0)},
                  {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
                  {COLOR_MENUTEXT, RGB(255, 255, 255)},
                  {COLOR_HIGHLIGHT, RGB(255, 255, 0)},
                  {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
                  {COLOR_BTNFACE, RGB(0, 0, 0)},
                  {COLOR_BTNSHADOW, RGB(128, 128, 128)},
                  {COLOR_GRAYTEXT, RGB(0, 255, 0)},
                  {COLOR_BTNTEXT, RGB(255, 255, 255)}});
}

void SetColorDepth(int bitsPerPixel)
{
    Change([&](plat::SystemSettings& s) { s.colorDepth = bitsPerPixel; });
    // The drawing layer keeps the screen's depth apart from the settings.
    plat::SetScreenBitsPerPixel(bitsPerPixel);
}

void SetMonitors(std::initializer_list<std::pair<CRect, CRect>> monitors)
{
    std::vector<plat::MonitorSpec> specs;
    int n = 0;
    for (const auto& [rect, work] : monitors)
    {
        plat::MonitorSpec spec;
        spec.rect = rect;
        spec.work = work;
        spec.primary = n == 0;
        spec.device = "\\\\.\\DISPLAY" + std::to_string(++n);
        specs.push_back(spec);
    }
    plat::SetMonitors(specs);
}

void SetMenuAndIconFonts(const char* menuFace, int menuHeight, const char* iconFace, int iconHeight)
{
    Change(
        [&](plat::SystemSettings& s)
        {
            s.menuFont.face = menuFace;
            s.menuFont.height = menuHeight;
            s.iconTitleFont.face = iconFace;
            s.iconTitleFont.height = iconHeight;
        });
}

void SetMessageFont(const char* face, int height)
{
    Change(
        [&](plat::SystemSettings& s)
        {
            s.messageFont.face = face;
            s.messageFont.height = height;
        });
}

void UseProgramFonts()
{
    Change(
        [](plat::SystemSettings& s)
        {
            const plat::SystemSettings program = plat::SystemSettings::Defaults();
            s.captionFont = program.captionFont;
            s.smallCaptionFont = program.smallCaptionFont;
            s.menuFont = program.menuFont;
            s.statusFont = program.statusFont;
            s.messageFont = program.messageFont;
            s.iconTitleFont = program.iconTitleFont;
        });
}

namespace
{

DWORD g_comCtlMajor = 0, g_comCtlMinor = 0;

HRESULT CALLBACK FakeComCtlVersion(DLLVERSIONINFO* info)
{
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    info->dwMajorVersion = g_comCtlMajor;
    info->dwMinorVersion = g_comCtlMinor;
    return S_OK;
}

} // namespace

void InstallCommonControls(DWORD major, DWORD minor)
{
    g_comCtlMajor = major;
    g_comCtlMinor = minor;
    plat::InstallFakeModule("COMCTL32.DLL", {{"DllGetVersion", reinterpret_cast<void*>(&FakeComCtlVersion)}});
}

HWND TestWindow(DWORD exStyle, const RECT& rect, LPCSTR text)
{
    static const char kClass[] = "TkCommonTestWindow";
    WNDCLASSA wc = {};
    if (!::GetClassInfo(NULL, kClass, &wc))
    {
        wc.lpfnWndProc = ::DefWindowProc;
        wc.lpszClassName = kClass;
        ::RegisterClass(&wc);
    }
    return ::CreateWindowEx(exStyle, kClass, text, WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                            rect.bottom - rect.top, NULL, NULL, NULL, nullptr);
}

void ToolkitTest::SetUp()
{
    vextest::DestroyLeftoverWindows();
    // The drawing layer offers msimg32 and GDI32's layout functions, but nothing registers them in
    // the module table yet: register them here, as the platform is meant to.
    if (HMODULE hMsImg32 = ::LoadLibraryA("msimg32.dll"))
        ::FreeLibrary(hMsImg32);
    else
        plat::RegisterModule("msimg32.dll", plat::Msimg32Procs());
    HMODULE hGdi = ::GetModuleHandleA("GDI32.DLL");
    if (!hGdi || !::GetProcAddress(hGdi, "GetLayout"))
    {
        plat::ModuleFlags system;
        system.system = true;
        plat::RegisterModule("GDI32.DLL",
                             {{"GetLayout", reinterpret_cast<void*>(&::GetLayout)},
                              {"SetLayout", reinterpret_cast<void*>(&::SetLayout)}},
                             system);
    }
}

void ToolkitTest::TearDown()
{
    // Back to the start state while the case's services still listen, so that they hear of the change
    // before the exit handlers destroy them.
    vextest::RestoreStartSystem();
    plat::RunFrameworkExitHandlers();
    // Modules a case switched off or faked (the common controls' version among them) come back as
    // the platform provides them.
    plat::RestoreModuleTable();
}

} // namespace tktest
