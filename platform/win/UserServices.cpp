// The painting hooks and their defaults, which work without any drawing.
#include "platform/win/UserInternal.h"

using namespace plat;
using namespace plat::user;

namespace
{

void MarkTree(HWND hwnd)
{
    SetWindowNeedsPaint(hwnd, true);
    std::vector<HWND> children;
    {
        Guard g(Lock());
        if (Window* w = Find(hwnd)) children = w->children;
    }
    for (HWND c : children)
        if (GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) MarkTree(c);
}

PaintHooks DefaultHooks()
{
    PaintHooks h;
    h.expose = [](HWND hwnd, ExposeReason reason)
    {
        if (reason == ExposeReason::Shown)
            MarkTree(hwnd);
        else
            SetWindowNeedsPaint(hwnd, true);
    };
    h.defaultPaint = [](HWND hwnd) { SetWindowNeedsPaint(hwnd, false); };
    return h;
}

PaintHooks& Hooks()
{
    static auto* h = new PaintHooks(DefaultHooks());
    return *h;
}

} // namespace

namespace plat
{

void SetPaintHooks(PaintHooks hooks)
{
    Hooks() = std::move(hooks);
}
const PaintHooks& GetPaintHooks()
{
    return Hooks();
}

} // namespace plat
