// The standard controls' registration, the common-controls library's initialisation and its module.
#include "platform/controls/ControlsInternal.h"
#include "platform/kernel/UserModules.h"

namespace
{

// The library reports version 6.0: the controls here behave as that version's do.
HRESULT CALLBACK ComCtlDllGetVersion(DLLVERSIONINFO* info)
{
    // A larger structure passes, since callers may hand over an extended one that begins with
    // these fields; only these are filled.
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO))
        return E_INVALIDARG;
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 0;
    info->dwPlatformID = DLLVER_PLATFORM_NT;
    return S_OK;
}

} // namespace

namespace plat
{

// Registers the classes up front, so control windows can be created without a call to
// InitCommonControls first.
void RegisterStandardControls()
{
    using namespace controls;
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterScrollBarClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterTreeViewClass();
    RegisterListViewClass();
    RegisterHeaderClass();
    RegisterTabControlClass();
    RegisterToolTipClass();
    RegisterUpDownClass();
    RegisterTrackBarClass();
    RegisterProgressClass();

    ModuleFlags system;
    system.system = true;
    // Pairs the library's export names with the functions built in here, under the module name
    // callers ask for.
    RegisterModule("COMCTL32.DLL",
                   {{"DllGetVersion", reinterpret_cast<void*>(&ComCtlDllGetVersion)},
                    {"InitCommonControls", reinterpret_cast<void*>(&InitCommonControls)},
                    {"InitCommonControlsEx", reinterpret_cast<void*>(&InitCommonControlsEx)},
                    {"CreateUpDownControl", reinterpret_cast<void*>(&CreateUpDownControl)}},
                   system);
    RegisterRichEditModule();
}

} // namespace plat

// Nothing is left to do: RegisterStandardControls has already registered the classes.
void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce)
{
    // The size must match exactly, and null gives FALSE. The requested class bits aren't looked
    // at, because the classes are registered whatever the caller asks for.
    return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) ? TRUE : FALSE;
}
