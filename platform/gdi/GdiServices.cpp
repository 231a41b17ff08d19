// The drawing layer's services to the window manager.
#include "platform/gdi/GdiInternal.h"
#include "platform/win/UserServices.h"

namespace plat {

// Hands the window manager callbacks that create brushes, fetch cursors and work on regions only
// when called.
void InstallGdiServices()
{
    SetSysColorBrushFactory([](int index) -> HBRUSH {
        auto b = std::make_shared<BrushObject>();
        b->sysColor = index;
        b->stock = true; // system brushes are never deleted
        return static_cast<HBRUSH>(AddObject(b));
    });
    // The id is an integer carried in the pointer value, not text.
    SetSystemCursorProvider([](LPCSTR id) { return SystemCursor(int(reinterpret_cast<uintptr_t>(id))); });
    RegionHooks regions;
    regions.testFor = [](HRGN h) -> RegionTest {
        auto r = FindRegion(h);
        // The returned test keeps its own copy, so later changes to the handle's region don't
        // affect it; an unknown handle tests as an empty region.
        Region copy = r ? r->rgn : Region();
        return [copy](int x, int y) { return copy.Contains(x, y); };
    };
    regions.release = [](HRGN h) { DeleteObject(h); };
    regions.copy = [](HRGN dst, HRGN src) { return CombineRgn(dst, src, nullptr, RGN_COPY); };
    SetRegionHooks(std::move(regions));
}

} // namespace plat
