// System metrics, parameters and colours from the one settings object, and the pinned version.
#include "platform/win/UserInternal.h"
#include "platform/win/UserSettings.h"
#include "platform/kernel/Kernel.h"

#include <algorithm>
#include <atomic>
#include <array>
#include <cstring>
#include <optional>

using namespace plat;
using namespace plat::user;

namespace plat
{

// Keeps one process-wide settings object and answers metric, colour, parameter and version queries
// from it. A change is prepared on a copy and stored through SetCurrent under Lock(), which also
// refreshes an atomic snapshot that GetSysColor and, for indexes inside its table,
// GetSystemMetrics read without locking. ChangeSystemSettings compares old and new values to
// choose its messages, while SystemParametersInfo broadcasts only when its flags ask for it. Sizes
// that depend on the monitors are computed on each call, and parameter actions unknown here go to
// a replaceable extension handler.
SystemSettings SystemSettings::Defaults()
{
    SystemSettings s;
    s.metrics = {
        {SM_CXVSCROLL, 17},
        {SM_CYHSCROLL, 17},
        {SM_CYCAPTION, 19},
        {SM_CXBORDER, 1},
        {SM_CYBORDER, 1},
        {SM_CXDLGFRAME, 3},
        {SM_CYDLGFRAME, 3},
        {SM_CYVTHUMB, 17},
        {SM_CXHTHUMB, 17},
        {SM_CXICON, 32},
        {SM_CYICON, 32},
        {SM_CXCURSOR, 32},
        {SM_CYCURSOR, 32},
        {SM_CYMENU, 19},
        {SM_MOUSEPRESENT, 1},
        {SM_CYVSCROLL, 17},
        {SM_CXHSCROLL, 17},
        {SM_CXMIN, 112},
        {SM_CYMIN, 27},
        {SM_CXSIZE, 18},
        {SM_CYSIZE, 18},
        {SM_CXFRAME, 4},
        {SM_CYFRAME, 4},
        {SM_CXMINTRACK, 112},
        {SM_CYMINTRACK, 27},
        {SM_CXDOUBLECLK, 4},
        {SM_CYDOUBLECLK, 4},
        {SM_CXICONSPACING, 75},
        {SM_CYICONSPACING, 75},
        {SM_CMOUSEBUTTONS, 3},
        {SM_CXEDGE, 2},
        {SM_CYEDGE, 2},
        {SM_CXMINSPACING, 160},
        {SM_CYMINSPACING, 24},
        {SM_CXSMICON, 16},
        {SM_CYSMICON, 16},
        {SM_CYSMCAPTION, 15},
        {SM_CXSMSIZE, 15},
        {SM_CYSMSIZE, 15},
        {SM_CXMENUSIZE, 19},
        {SM_CYMENUSIZE, 19},
        {SM_ARRANGE, 8},
        {SM_CXMINIMIZED, 160},
        {SM_CYMINIMIZED, 24},
        {SM_NETWORK, 3},
        {SM_CXDRAG, 4},
        {SM_CYDRAG, 4},
        {SM_CXMENUCHECK, 13},
        {SM_CYMENUCHECK, 13},
        {SM_MOUSEWHEELPRESENT, 1},
        {SM_SAMEDISPLAYFORMAT, 1},
        {SM_CXFOCUSBORDER, 1},
        {SM_CYFOCUSBORDER, 1},
    };
    // The classic standard colour scheme.
    const COLORREF scheme[31] = {
        RGB(212, 208, 200), RGB(58, 110, 165),  RGB(10, 36, 106),   RGB(128, 128, 128), RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(212, 208, 200), RGB(128, 128, 128), RGB(10, 36, 106),   RGB(255, 255, 255),
        RGB(212, 208, 200), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(212, 208, 200),
        RGB(255, 255, 255), RGB(64, 64, 64),    RGB(212, 208, 200), RGB(0, 0, 0),       RGB(255, 255, 225),
        RGB(181, 181, 181), RGB(0, 0, 128),     RGB(166, 202, 240), RGB(192, 192, 192), RGB(10, 36, 106),
        RGB(212, 208, 200),
    };
    std::copy(std::begin(scheme), std::end(scheme), s.colors);
    return s;
}

} // namespace plat

namespace
{

SystemSettings& Current()
{
    // Created from the defaults on first use and never deleted, so references to it stay valid
    // while static objects are destroyed at exit.
    static auto* s = new SystemSettings(SystemSettings::Defaults());
    return *s;
}

// The colours and the metrics kept in the settings' table, as GetSysColor and GetSystemMetrics read
// them without the lock (controls ask for them on every paint): every change of the settings copies
// them here under the lock, and the first reader copies the defaults. Each value is read alone, as a
// locked read of one is.
constexpr int kPublishedMetrics = SM_CMETRICS;
struct PublishedSettings
{
    // Goes from false to true once and is never reset; later changes overwrite the values in
    // place.
    std::atomic<bool> ready{false};
    std::array<std::atomic<COLORREF>, sizeof(SystemSettings::colors) / sizeof(COLORREF)> colors{};
    // Indexed directly by SM_ number; a metric missing from the settings' map is held as 0.
    std::array<std::atomic<int>, kPublishedMetrics> metrics{};
};
// Constant initialisation makes the snapshot usable from the static constructors of other files,
// which then find ready false and publish the defaults.
constinit PublishedSettings g_published;

// Lock() held.
void Publish(const SystemSettings& s)
{
    for (size_t i = 0; i < g_published.colors.size(); ++i)
        g_published.colors[i].store(s.colors[i], std::memory_order_relaxed);
    // Walks every index rather than the map's entries, so a metric that is absent from the new
    // settings falls back to 0 instead of keeping its old value.
    for (int i = 0; i < kPublishedMetrics; ++i)
    {
        auto it = s.metrics.find(i);
        g_published.metrics[size_t(i)].store(it == s.metrics.end() ? 0 : it->second, std::memory_order_relaxed);
    }
    // Stored last with release order: a reader that sees ready true through its acquire load also
    // sees the values written above, although those stores are relaxed.
    g_published.ready.store(true, std::memory_order_release);
}

// Lock() held.
void SetCurrent(const SystemSettings& s)
{
    // The object and its snapshot must change together; assigning Current() alone would leave the
    // lock-free readers with the old values.
    Current() = s;
    Publish(s);
}

// Returns the snapshot, filling it first if nobody has yet. After that first time the cost is one
// acquire load and no lock.
const PublishedSettings* Published()
{
    if (g_published.ready.load(std::memory_order_acquire))
        return &g_published;
    Guard g(Lock());
    // Checked again because another thread may have published while this one waited for the lock.
    // Relaxed order is enough here, since the lock already orders the two threads.
    if (!g_published.ready.load(std::memory_order_relaxed))
        Publish(Current());
    return &g_published;
}

void BroadcastTopLevel(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A window procedure run by one send may destroy a window further along the list, so each
    // handle is tested just before its own send.
    for (HWND h : TopLevelWindows())
        if (IsWindow(h))
            SendMessage(h, msg, wParam, lParam);
}

// Holds an empty function until a handler is installed, so it must be tested before it is called.
SystemParametersHandler& Extension()
{
    static auto* h = new SystemParametersHandler;
    return *h;
}

struct BrushCache
{
    // Runs with Lock() held, from GetSysColorBrush. When empty, that function makes up a handle
    // value from the index instead.
    std::function<HBRUSH(int)> factory;
    // Made under Lock(), read without it: a brush stays in its slot until the factory changes.
    std::array<std::atomic<HBRUSH>, 31> brushes{};
};
BrushCache& Brushes()
{
    static auto* b = new BrushCache;
    return *b;
}

} // namespace

namespace plat
{

const SystemSettings& GetSystemSettings()
{
    Guard g(Lock());
    return Current();
}

// Decides under the lock what differs, stores the new settings, then sends the messages with the
// lock released, because SendMessage runs window procedures that may call back into these
// functions. A change to both colours and other values sends both messages; identical settings
// send none.
void ChangeSystemSettings(const SystemSettings& settings)
{
    bool colours, others;
    {
        Guard g(Lock());
        SystemSettings& cur = Current();
        colours = !std::equal(std::begin(cur.colors), std::end(cur.colors), std::begin(settings.colors));
        // Both copies get their colours zeroed so that the whole-object comparison reports
        // differences outside the colours only. Fields added to SystemSettings are covered by its
        // defaulted operator== without a change here.
        SystemSettings a = cur, b = settings;
        std::fill(std::begin(a.colors), std::end(a.colors), 0);
        std::fill(std::begin(b.colors), std::end(b.colors), 0);
        others = !(a == b);
        SetCurrent(settings);
    }
    // Called on every change, even when the page is the same, and before the broadcasts, so that
    // it has been handed on by the time windows react.
    SetOemCodePage(settings.oemCodePage);
    if (colours)
        BroadcastTopLevel(WM_SYSCOLORCHANGE, 0, 0);
    if (others)
        BroadcastTopLevel(WM_SETTINGCHANGE, 0, 0);
}

void SetSystemParametersExtension(SystemParametersHandler handler)
{
    Guard g(Lock());
    // Replaces the previous handler; passing an empty function removes it.
    Extension() = std::move(handler);
}

SystemParametersHandler GetSystemParametersExtension()
{
    Guard g(Lock());
    return Extension();
}

// Installs the maker of system colour brushes and empties every slot, so each brush is requested
// from the new factory at its next use. Handles made earlier are only forgotten, not deleted.
void SetSysColorBrushFactory(std::function<HBRUSH(int index)> factory)
{
    Guard g(Lock());
    Brushes().factory = std::move(factory);
    for (auto& slot : Brushes().brushes)
        slot.store(nullptr, std::memory_order_relaxed);
}

} // namespace plat

namespace
{

// The index is not checked: it must lie in 0 to kPublishedMetrics - 1. GetSystemMetrics tests it
// first, and ScreenMetric passes constants only.
int PublishedMetric(int index)
{
    return Published()->metrics[size_t(index)].load(std::memory_order_relaxed);
}

// The metrics computed from the screens when asked for, with what they add from the settings; none
// for a metric the settings' table keeps whole. Only these read the screens' rectangles, so most
// calls, which want a size alone, ask for none.
std::optional<int> ScreenMetric(int index)
{
    switch (index)
    {
    case SM_CXSCREEN:
    case SM_CYSCREEN:
    {
        const RECT primary = PrimaryMonitorRect();
        return index == SM_CXSCREEN ? primary.right - primary.left : primary.bottom - primary.top;
    }
    case SM_CXMAXTRACK:
    case SM_CYMAXTRACK:
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CYVIRTUALSCREEN:
    {
        // The left and top edges can be negative, when a monitor lies to the left of or above the
        // primary one.
        const RECT virt = VirtualScreenRect();
        switch (index)
        {
        case SM_CXMAXTRACK:
            // The largest tracking size is 12 pixels more than the virtual screen: with a single
            // 1920x1080 monitor it is 1932 by 1092.
            return virt.right - virt.left + 12;
        case SM_CYMAXTRACK:
            return virt.bottom - virt.top + 12;
        case SM_XVIRTUALSCREEN:
            return virt.left;
        case SM_YVIRTUALSCREEN:
            return virt.top;
        case SM_CXVIRTUALSCREEN:
            return virt.right - virt.left;
        // Only SM_CYVIRTUALSCREEN is left here, as the outer labels admit no other index. A metric
        // added to those labels needs its own case above this one.
        default:
            return virt.bottom - virt.top;
        }
    }
    case SM_CXFULLSCREEN:
    case SM_CYFULLSCREEN:
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED:
    {
        const RECT work = PrimaryWorkArea();
        switch (index)
        {
        case SM_CXFULLSCREEN:
            return work.right - work.left;
        case SM_CYFULLSCREEN:
            // The caption is taken off the work area's height: with the default monitor and
            // metrics, 1080 - 40 - 19 = 1021.
            return work.bottom - work.top - PublishedMetric(SM_CYCAPTION);
        case SM_CXMAXIMIZED:
            // A maximized window's frame hangs over the work area on both sides, hence twice the
            // frame: 1920 + 2 * 4 = 1928 by default.
            return work.right - work.left + 2 * PublishedMetric(SM_CXFRAME);
        // SM_CYMAXIMIZED, the last of the four outer labels; 1040 + 2 * 4 = 1048 by default.
        default:
            return work.bottom - work.top + 2 * PublishedMetric(SM_CYFRAME);
        }
    }
    case SM_CMONITORS:
        return static_cast<int>(GetMonitors().size());
    }
    return std::nullopt;
}

} // namespace

int GetSystemMetrics(int index)
{
    // Asked first, so an entry for a computed metric in the settings' map has no effect. The test
    // is on the optional and not on the number: a computed 0, such as the virtual screen's left
    // edge, is still the answer.
    if (const std::optional<int> computed = ScreenMetric(index))
        return *computed;
    if (index >= 0 && index < kPublishedMetrics)
        return PublishedMetric(index);
    // Past the table: what the settings hold, if anything.
    Guard g(Lock());
    const auto& metrics = Current().metrics;
    const auto it = metrics.find(index);
    return it == metrics.end() ? 0 : it->second;
}

DWORD GetSysColor(int index)
{
    // COLOR_MENUBAR is the last index of the 31-entry table, so this check is also the array's
    // bounds check.
    if (index < 0 || index > COLOR_MENUBAR)
        return 0;
    return Published()->colors[size_t(index)].load(std::memory_order_relaxed);
}

// Returns the same handle for an index until the factory is replaced. The usual path is one atomic
// load; the lock is taken only to fill an empty slot.
HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index > COLOR_MENUBAR)
        return nullptr;
    BrushCache& b = Brushes();
    std::atomic<HBRUSH>& slot = b.brushes[static_cast<size_t>(index)];
    // Pairs with the release store below, so a thread that sees the handle also sees what the
    // factory wrote while making it.
    if (HBRUSH made = slot.load(std::memory_order_acquire))
        return made;
    Guard g(Lock());
    // Read again under the lock, so that two threads racing for an empty slot do not both make a
    // brush.
    HBRUSH made = slot.load(std::memory_order_relaxed);
    if (!made)
    {
        // Without a factory each index still gets its own non-null value, for example 0x7E000005
        // for index 5. A null from the factory leaves the slot empty, so the next call asks again.
        made = b.factory ? b.factory(index)
                         : reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(0x7E000000u + static_cast<unsigned>(index)));
        slot.store(made, std::memory_order_release);
    }
    return made;
}

BOOL SetSysColors(int count, const INT* elements, const COLORREF* values)
{
    // The arrays may be null only when count is 0, a call that succeeds and changes no colour.
    if (count < 0 || (count && (!elements || !values)))
        return FALSE;
    SystemSettings s = GetSystemSettings();
    // Indexes outside the table are skipped without failing the call, and if an index is repeated
    // its last value wins.
    for (int i = 0; i < count; ++i)
        if (elements[i] >= 0 && elements[i] <= COLOR_MENUBAR)
            s.colors[elements[i]] = values[i];
    // Going through ChangeSystemSettings means that WM_SYSCOLORCHANGE is sent once for the whole
    // batch, and only if some colour really differs.
    ChangeSystemSettings(s);
    return TRUE;
}

namespace
{

// Writes a getter's answer to the caller's buffer, or fails on null. T fixes how many bytes are
// written, so callers name it: Put<BOOL> widens a one-byte bool to the four bytes of a BOOL.
template <typename T>
BOOL Put(PVOID pv, T value)
{
    if (!pv)
        return FALSE;
    // A byte copy works whatever the alignment of the caller's pointer.
    std::memcpy(pv, &value, sizeof(T));
    return TRUE;
}

// These setters carry the flag in the pointer argument itself, so pv is compared with null and
// never dereferenced.
BOOL PvFlag(PVOID pv)
{
    return pv != nullptr;
}

} // namespace

namespace
{

// The answer to a getter (read in place: the settings are large to copy), or nothing for a setter.
std::optional<BOOL> GetParameter(UINT action, PVOID pv)
{
    const SystemSettings& s = GetSystemSettings();
    switch (action)
    {
    case SPI_GETWORKAREA:
        return Put(pv, PrimaryWorkArea());
    case SPI_GETBEEP:
        return Put<BOOL>(pv, TRUE);
    case SPI_GETBORDER:
        return Put<int>(pv, s.borderWidth);
    case SPI_GETKEYBOARDSPEED:
        return Put<DWORD>(pv, s.keyboardSpeed);
    case SPI_GETKEYBOARDDELAY:
        return Put<int>(pv, static_cast<int>(s.keyboardDelay));
    case SPI_GETICONTITLEWRAP:
        return Put<BOOL>(pv, s.iconTitleWrap);
    case SPI_GETMENUDROPALIGNMENT:
        return Put<BOOL>(pv, FALSE);
    case SPI_GETDRAGFULLWINDOWS:
        return Put<BOOL>(pv, s.dragFullWindows);
    case SPI_GETHIGHCONTRAST:
    {
        auto* hc = static_cast<HIGHCONTRASTA*>(pv);
        // The caller must fill in cbSize beforehand; with any other size nothing is written.
        if (!hc || hc->cbSize != sizeof(HIGHCONTRASTA))
            return FALSE;
        hc->dwFlags = HCF_AVAILABLE | (s.highContrast ? HCF_HIGHCONTRASTON : 0);
        hc->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    case SPI_GETKEYBOARDPREF:
    case SPI_GETSCREENREADER:
    case SPI_GETSCREENSAVERRUNNING:
    case SPI_GETACTIVEWINDOWTRACKING:
    case SPI_GETACTIVEWNDTRKZORDER:
    case SPI_GETCURSORSHADOW:
    case SPI_GETMOUSESONAR:
    case SPI_GETMOUSECLICKLOCK:
    case SPI_GETMOUSEVANISH:
    // The actions grouped here have no setting behind them and are always reported as off.
    case SPI_GETBLOCKSENDINPUTRESETS:
        return Put<BOOL>(pv, FALSE);
    case SPI_GETFONTSMOOTHING:
        return Put<BOOL>(pv, s.fontSmoothing);
    case SPI_GETMOUSEHOVERWIDTH:
        return Put<UINT>(pv, s.mouseHoverWidth);
    case SPI_GETMOUSEHOVERHEIGHT:
        return Put<UINT>(pv, s.mouseHoverHeight);
    case SPI_GETMOUSEHOVERTIME:
        return Put<UINT>(pv, s.mouseHoverTime);
    case SPI_GETWHEELSCROLLLINES:
        return Put<UINT>(pv, s.wheelScrollLines);
    case SPI_GETWHEELSCROLLCHARS:
        return Put<UINT>(pv, s.wheelScrollChars);
    case SPI_GETMENUSHOWDELAY:
        return Put<DWORD>(pv, s.menuShowDelay);
    case SPI_GETMENUANIMATION:
        return Put<BOOL>(pv, s.menuAnimation);
    case SPI_GETCOMBOBOXANIMATION:
        return Put<BOOL>(pv, s.comboBoxAnimation);
    case SPI_GETLISTBOXSMOOTHSCROLLING:
        return Put<BOOL>(pv, s.listBoxSmoothScrolling);
    case SPI_GETGRADIENTCAPTIONS:
        return Put<BOOL>(pv, s.gradientCaptions);
    case SPI_GETKEYBOARDCUES:
        return Put<BOOL>(pv, s.keyboardCues);
    case SPI_GETHOTTRACKING:
        return Put<BOOL>(pv, s.hotTracking);
    case SPI_GETMENUFADE:
        return Put<BOOL>(pv, s.menuFade);
    case SPI_GETSELECTIONFADE:
        return Put<BOOL>(pv, s.selectionFade);
    case SPI_GETTOOLTIPANIMATION:
        return Put<BOOL>(pv, s.tooltipAnimation);
    case SPI_GETTOOLTIPFADE:
        return Put<BOOL>(pv, s.tooltipFade);
    case SPI_GETFLATMENU:
        return Put<BOOL>(pv, s.flatMenu);
    case SPI_GETDROPSHADOW:
        return Put<BOOL>(pv, s.dropShadow);
    case SPI_GETUIEFFECTS:
        return Put<BOOL>(pv, s.uiEffects);
    // Shares the uiEffects setting, so SPI_SETUIEFFECTS changes this answer as well.
    case SPI_GETCLIENTAREAANIMATION:
        return Put<BOOL>(pv, s.uiEffects);
    case SPI_GETCARETWIDTH:
        return Put<DWORD>(pv, s.caretWidth);
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT:
        return Put<UINT>(pv, 1);
    case SPI_GETFOREGROUNDLOCKTIMEOUT:
        return Put<DWORD>(pv, 200000);
    default:
        // Empty means "not a getter known here", which sends the caller on to the setters. It
        // differs from a contained FALSE, which is a known getter that failed.
        return std::nullopt;
    }
}

} // namespace

// Tries the getters, then the setters, then the extension. A setter edits the local copy s and
// breaks out of the switch to the common store at the end; a case that returns early leaves the
// stored settings untouched.
BOOL SystemParametersInfo(UINT action, UINT uiParam, PVOID pv, UINT winIni)
{
    if (const std::optional<BOOL> got = GetParameter(action, pv))
        return *got;
    SystemSettings s = GetSystemSettings();
    // Setters
    switch (action)
    {
    case SPI_SETDOUBLECLICKTIME:
        // Zero selects the default of 500 milliseconds.
        s.doubleClickTime = uiParam ? uiParam : 500;
        break;
    case SPI_SETDOUBLECLKWIDTH:
        // Lives in the metrics map, so the store at the end also publishes it and GetSystemMetrics
        // returns the new value.
        s.metrics[SM_CXDOUBLECLK] = static_cast<int>(uiParam);
        break;
    case SPI_SETDOUBLECLKHEIGHT:
        s.metrics[SM_CYDOUBLECLK] = static_cast<int>(uiParam);
        break;
    case SPI_SETDRAGFULLWINDOWS:
        // This setter takes its flag from uiParam, unlike the ones below that use pv; any non-zero
        // value means on.
        s.dragFullWindows = uiParam;
        break;
    case SPI_SETMOUSEHOVERWIDTH:
        s.mouseHoverWidth = uiParam;
        break;
    case SPI_SETMOUSEHOVERHEIGHT:
        s.mouseHoverHeight = uiParam;
        break;
    case SPI_SETMOUSEHOVERTIME:
        s.mouseHoverTime = uiParam;
        break;
    case SPI_SETWHEELSCROLLLINES:
        s.wheelScrollLines = uiParam;
        break;
    case SPI_SETMENUSHOWDELAY:
        s.menuShowDelay = uiParam;
        break;
    case SPI_SETMENUANIMATION:
        s.menuAnimation = PvFlag(pv);
        break;
    case SPI_SETCOMBOBOXANIMATION:
        s.comboBoxAnimation = PvFlag(pv);
        break;
    case SPI_SETLISTBOXSMOOTHSCROLLING:
        s.listBoxSmoothScrolling = PvFlag(pv);
        break;
    case SPI_SETGRADIENTCAPTIONS:
        s.gradientCaptions = PvFlag(pv);
        break;
    case SPI_SETKEYBOARDCUES:
        s.keyboardCues = PvFlag(pv);
        break;
    case SPI_SETHOTTRACKING:
        s.hotTracking = PvFlag(pv);
        break;
    case SPI_SETMENUFADE:
        s.menuFade = PvFlag(pv);
        break;
    case SPI_SETSELECTIONFADE:
        s.selectionFade = PvFlag(pv);
        break;
    case SPI_SETTOOLTIPANIMATION:
        s.tooltipAnimation = PvFlag(pv);
        break;
    case SPI_SETTOOLTIPFADE:
        s.tooltipFade = PvFlag(pv);
        break;
    case SPI_SETFLATMENU:
        s.flatMenu = PvFlag(pv);
        break;
    case SPI_SETDROPSHADOW:
        s.dropShadow = PvFlag(pv);
        break;
    case SPI_SETUIEFFECTS:
        s.uiEffects = PvFlag(pv);
        break;
    case SPI_SETHIGHCONTRAST:
    {
        auto* hc = static_cast<HIGHCONTRASTA*>(pv);
        if (!hc || hc->cbSize != sizeof(HIGHCONTRASTA))
            return FALSE;
        s.highContrast = hc->dwFlags & HCF_HIGHCONTRASTON;
        break;
    }
    case SPI_SETWORKAREA:
    {
        auto* r = static_cast<RECT*>(pv);
        if (!r)
            return FALSE;
        // The work area belongs to the monitor list and not to s: a copy of the list is edited and
        // handed back whole, with only monitors marked primary changed.
        auto monitors = GetMonitors();
        for (auto& m : monitors)
            if (m.primary)
                m.work = *r;
        SetMonitors(monitors);
        break;
    }
    default:
    {
        // Structures of other areas (SPI_GETNONCLIENTMETRICS...) are answered by their extension.
        SystemParametersHandler extension;
        {
            // The handler is copied under the lock and called outside it, so it can use the
            // settings functions itself and may be replaced meanwhile.
            Guard g(Lock());
            extension = Extension();
        }
        BOOL result = FALSE;
        // True means the handler knew the action, and its result is returned even if that is
        // FALSE; the error below is set only when nobody knew the action.
        if (extension && extension(action, uiParam, pv, winIni, &result))
            return result;
        SetLastError(kErrorInvalidParameter);
        return FALSE;
    }
    }
    {
        // Stored directly rather than through ChangeSystemSettings, which would send messages of
        // its own whether or not the caller asked for them.
        Guard g(Lock());
        SetCurrent(s);
    }
    // Only a change asked to be announced is announced, naming what changed.
    if (winIni & SPIF_SENDCHANGE)
        BroadcastTopLevel(WM_SETTINGCHANGE, action, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Version: the settings' record (NT 6.1 build 7601 with service pack 1 unless a test changes it).
// ---------------------------------------------------------------------------------------------

DWORD GetVersion()
{
    const OsVersion v = GetSystemSettings().version;
    // The consumer line sets the high bit and keeps no build number in the high word.
    const DWORD high = v.platformId == VER_PLATFORM_WIN32_NT ? (v.build & 0x7FFF) << 16 : 0x80000000u;
    // Major version in the low byte, minor in the next, build in the high word: 6.1 build 7601
    // (0x1DB1) gives 0x1DB10106. The build is masked to 15 bits so that it cannot set the high
    // bit, which marks the consumer line.
    return (v.major & 0xFF) | (v.minor & 0xFF) << 8 | high;
}

BOOL GetVersionEx(LPOSVERSIONINFOA info)
{
    // The size field tells which of the two structures the caller passed, so it must be set before
    // the call; any other size fails with nothing written.
    if (!info ||
        (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOA) && info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA)))
    {
        SetLastError(122); // ERROR_INSUFFICIENT_BUFFER
        return FALSE;
    }
    const OsVersion v = GetSystemSettings().version;
    info->dwMajorVersion = v.major;
    info->dwMinorVersion = v.minor;
    info->dwBuildNumber = v.build;
    info->dwPlatformId = v.platformId;
    std::memset(info->szCSDVersion, 0, sizeof(info->szCSDVersion));
    // Copies at most one byte less than the buffer, which was just zeroed, so a long service pack
    // name is cut but still terminated.
    std::strncpy(info->szCSDVersion, v.servicePack.c_str(), sizeof(info->szCSDVersion) - 1);
    if (info->dwOSVersionInfoSize == sizeof(OSVERSIONINFOEXA))
    {
        // The extended structure begins with the same fields as the plain one, so only its tail
        // remains to be filled.
        auto* ex = reinterpret_cast<OSVERSIONINFOEXA*>(info);
        ex->wServicePackMajor = v.servicePackMajor;
        ex->wServicePackMinor = 0;
        ex->wSuiteMask = 0x0100; // single-user terminal services
        ex->wProductType = VER_NT_WORKSTATION;
        ex->wReserved = 0;
    }
    return TRUE;
}
