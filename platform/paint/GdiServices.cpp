// Painting's services to the window manager, installed by the platform's start-up.
#include "platform/paint/GdiWindows.h"
#include "platform/paint/PaintServices.h"
#include "platform/win/UserServices.h"
#include "platform/win/UserSettings.h"

#include <cstring>
#include <mutex>
namespace plat
{

namespace
{

// Serves LOGFONTA and LOGFONTW alike: the character type is taken from lfFaceName itself, and each
// character of the face is cast on its own. Fields the spec does not cover stay zero from the
// reset.
template <class LogFont>
void FillLogFont(const FontSpec& spec, LogFont& lf)
{
    lf = LogFont{};
    lf.lfHeight = spec.height;
    lf.lfWeight = spec.weight;
    lf.lfItalic = spec.italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = DEFAULT_QUALITY;
    // Stops one short of LF_FACESIZE (32), so the zero left by the reset ends the name: a face of
    // 40 characters keeps its first 31.
    for (size_t i = 0; i < spec.face.size() && i + 1 < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = static_cast<std::remove_reference_t<decltype(lf.lfFaceName[0])>>(spec.face[i]);
}

// The caller must have set m.cbSize already; it is the one field that survives, and
// iPaddedBorderWidth stays zero.
template <class Metrics>
void FillMetrics(const SystemSettings& s, Metrics& m)
{
    // Read before the reset below, which would wipe it.
    const UINT size = m.cbSize;
    m = Metrics{};
    m.cbSize = size;
    m.iBorderWidth = s.borderWidth;
    m.iScrollWidth = s.scrollWidth;
    m.iScrollHeight = s.scrollHeight;
    // Button sizes are asked of GetSystemMetrics, so both calls give a program the same numbers.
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
    // The return value says whether the action is handled here; *result carries the call's own
    // success, so a bad argument gives true with *result FALSE.
    switch (action)
    {
    case SPI_GETNONCLIENTMETRICS:
    {
        // cbSize comes first in both forms, so it can be read through this pointer before the form
        // is known.
        auto* a = static_cast<NONCLIENTMETRICSA*>(pv);
        *result = FALSE;
        if (!a)
            return true;
        if (a->cbSize == sizeof(NONCLIENTMETRICSW))
            FillMetrics(s, *static_cast<NONCLIENTMETRICSW*>(pv));
        else if (a->cbSize == sizeof(NONCLIENTMETRICSA) || a->cbSize == sizeof(NONCLIENTMETRICSA) - sizeof(int))
        {
            // The older form ends before iPaddedBorderWidth: only its cbSize bytes are the caller's.
            NONCLIENTMETRICSA full{};
            // FillMetrics keeps this value, so the caller gets its own cbSize back, not the size
            // of the local.
            full.cbSize = a->cbSize;
            FillMetrics(s, full);
            std::memcpy(a, &full, a->cbSize);
        }
        else
            return true;
        *result = TRUE;
        return true;
    }
    case SPI_GETICONTITLELOGFONT:
        *result = FALSE;
        if (!pv)
            return true;
        // Only the exact wide size selects LOGFONTW; every other uiParam is answered in the 8-bit
        // form.
        if (uiParam == sizeof(LOGFONTW))
            FillLogFont(s.iconTitleFont, *static_cast<LOGFONTW*>(pv));
        else
            FillLogFont(s.iconTitleFont, *static_cast<LOGFONTA*>(pv));
        *result = TRUE;
        return true;
    }
    // Any other action is left unhandled, with *result untouched.
    return false;
}

} // namespace

namespace paint
{

void InstallPaintServices()
{
    SetSysColorBrushFactory(
        [](int index) -> HBRUSH
        {
            auto b = std::make_shared<BrushObject>();
            // The brush records the colour's index, not a colour value.
            b->sysColor = index;
            return static_cast<HBRUSH>(AddPermanentObject(b)); // system brushes are never deleted
        });
    // The id is an integer carried in the pointer (IDC_ARROW is 32512), so it is converted and
    // never read as a string.
    SetSystemCursorProvider([](LPCSTR id) { return SystemCursor(int(reinterpret_cast<uintptr_t>(id))); });
    SetMenuBarLayout(MenuBarItemRects);
    RegionHooks regions;
    regions.testFor = [](HRGN h) -> RegionTest
    {
        auto r = FindRegion(h);
        // The tester owns a copy, so it keeps answering after the handle is changed or deleted; an
        // unknown handle tests against an empty region.
        Region copy = r ? r->rgn : Region();
        return [copy](int x, int y) { return copy.Contains(x, y); };
    };
    regions.release = [](HRGN h) { DeleteObject(h); };
    regions.copy = [](HRGN dst, HRGN src) { return CombineRgn(dst, src, nullptr, RGN_COPY); };
    SetRegionHooks(std::move(regions));
    SetSystemParametersExtension(NonClientParameters);
    InstallPaintHooks();
}

} // namespace paint

} // namespace plat
