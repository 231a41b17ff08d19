// The drawing layer's services to the window manager, and the platform's one start-up path.
#include "platform/controls/ControlsInternal.h"
#include "platform/display/Display.h"
#include "platform/paint/GdiWindows.h"
#include "platform/kernel/UserModules.h"
#include "platform/win/WinMDI.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserSettings.h"

#include <mutex>

namespace plat
{

namespace
{

template <class LogFont>
void FillLogFont(const FontSpec& spec, LogFont& lf)
{
    lf = LogFont{};
    lf.lfHeight = spec.height;
    lf.lfWeight = spec.weight;
    lf.lfItalic = spec.italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    for (size_t i = 0; i < spec.face.size() && i + 1 < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = static_cast<std::remove_reference_t<decltype(lf.lfFaceName[0])>>(spec.face[i]);
}

template <class Metrics>
void FillMetrics(const SystemSettings& s, Metrics& m)
{
    const UINT size = m.cbSize;
    m = Metrics{};
    m.cbSize = size;
    m.iBorderWidth = s.borderWidth;
    m.iScrollWidth = s.scrollWidth;
    m.iScrollHeight = s.scrollHeight;
    m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
    m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
    m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
    m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
    FillLogFont(s.captionFont, m.lfCaptionFont);
    FillLogFont(s.smallCaptionFont, m.lfSmCaptionFont);
    FillLogFont(s.menuFont, m.lfMenuFont);
    FillLogFont(s.statusFont, m.lfStatusFont);
    FillLogFont(s.messageFont, m.lfMessageFont);
}

// SPI_GETNONCLIENTMETRICS and SPI_GETICONTITLELOGFONT, from the settings' font specs. The structure's
// cbSize (or uiParam) tells the 8-bit form from the wide one.
bool NonClientParameters(UINT action, UINT uiParam, PVOID pv, UINT, BOOL* result)
{
    const SystemSettings& s = GetSystemSettings();
    switch (action)
    {
    case SPI_GETNONCLIENTMETRICS:
    {
        auto* a = static_cast<NONCLIENTMETRICSA*>(pv);
        *result = FALSE;
        if (!a)
            return true;
        if (a->cbSize == sizeof(NONCLIENTMETRICSW))
            FillMetrics(s, *static_cast<NONCLIENTMETRICSW*>(pv));
        else if (a->cbSize == sizeof(NONCLIENTMETRICSA) || a->cbSize == sizeof(NONCLIENTMETRICSA) - sizeof(int))
            FillMetrics(s, *a); // the older form without iPaddedBorderWidth fits in the full one
        else
            return true;
        *result = TRUE;
        return true;
    }
    case SPI_GETICONTITLELOGFONT:
        *result = FALSE;
        if (!pv)
            return true;
        if (uiParam == sizeof(LOGFONTW))
            FillLogFont(s.iconTitleFont, *static_cast<LOGFONTW*>(pv));
        else
            FillLogFont(s.iconTitleFont, *static_cast<LOGFONTA*>(pv));
        *result = TRUE;
        return true;
    }
    return false;
}

void RegisterModules()
{
    RegisterModule("msimg32", Msimg32Procs());
    ModuleFlags system;
    system.system = true;
    RegisterModule(
        "GDI32.DLL",
        {{"GetLayout", reinterpret_cast<void*>(&GetLayout)}, {"SetLayout", reinterpret_cast<void*>(&SetLayout)}},
        system);
}

void InstallGdiServices()
{
    SetSysColorBrushFactory(
        [](int index) -> HBRUSH
        {
            auto b = std::make_shared<BrushObject>();
            b->sysColor = index;
            b->stock = true; // system brushes are never deleted
            return static_cast<HBRUSH>(AddObject(b));
        });
    SetSystemCursorProvider([](LPCSTR id) { return SystemCursor(int(reinterpret_cast<uintptr_t>(id))); });
    SetMenuBarLayout(MenuBarItemRects);
    RegionHooks regions;
    regions.testFor = [](HRGN h) -> RegionTest
    {
        auto r = FindRegion(h);
        Region copy = r ? r->rgn : Region();
        return [copy](int x, int y) { return copy.Contains(x, y); };
    };
    regions.release = [](HRGN h) { DeleteObject(h); };
    regions.copy = [](HRGN dst, HRGN src) { return CombineRgn(dst, src, nullptr, RGN_COPY); };
    SetRegionHooks(std::move(regions));
    SetSystemParametersExtension(NonClientParameters);
    paint::InstallPaintHooks();
}

} // namespace

void EnsurePlatformInitialised()
{
    // Registering modules reaches the module table, which calls back here: that inner call must
    // return at once instead of waiting for the start-up it is part of.
    static thread_local bool inProgress = false;
    static std::once_flag once;
    if (inProgress)
        return;
    std::call_once(once,
                   []
                   {
                       inProgress = true;
                       InstallGdiServices();
                       RegisterModules();
                       RegisterStandardControls();
                       RegisterDialogClass();
                       RegisterMdiClientClass();
                       display::StartDesktopIfWanted(); // the desktop's monitors size the screen
                       const SIZE screen = display::ScreenSize();
                       SetScreenSize(screen.cx, screen.cy);
                       inProgress = false;
                   });
}

} // namespace plat
