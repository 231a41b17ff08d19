// The scrolling of a DC (ScrollDC) against the raster code's plain per-pixel loops: random scenes
// (fixed seeds) scrolled once each way must leave the same pixels and uncover the same region.
#include "platform/paint/WinPaint.h"
#include "tests/support/platform/RandomScenes.h"

#include <sstream>
#include <vector>

namespace
{

using namespace scenes;

std::vector<uint32_t> ScrollScene(Rng& rng, std::ostringstream& log)
{
    const int w = rng.In(1, 40), h = rng.In(1, 24);
    Bitmap dst(rng, w, h, rng.Chance(75) ? 32 : 1);
    RandomState(rng, dst.dc, w, h);
    const int dx = rng.Chance(30) ? 0 : rng.In(-12, 12), dy = rng.Chance(30) ? 0 : rng.In(-8, 8);
    RECT scroll{rng.In(-4, w), rng.In(-4, h), rng.In(-4, w + 4), rng.In(-4, h + 4)};
    RECT clip{rng.In(-4, w), rng.In(-4, h), rng.In(-4, w + 4), rng.In(-4, h + 4)};
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    ScrollDC(dst.dc, dx, dy, rng.Chance(70) ? &scroll : nullptr, rng.Chance(50) ? &clip : nullptr, update, &box);
    // What was uncovered is part of the story both ways must tell.
    log << "scroll " << dx << "," << dy << " uncovered " << box.left << "," << box.top << "," << box.right << ","
        << box.bottom << " region";
    DWORD size = GetRegionData(update, 0, nullptr);
    std::vector<char> data(size);
    GetRegionData(update, size, reinterpret_cast<RGNDATA*>(data.data()));
    const auto* rects = reinterpret_cast<const RECT*>(data.data() + sizeof(RGNDATAHEADER));
    for (DWORD i = 0; i < reinterpret_cast<RGNDATA*>(data.data())->rdh.nCount; ++i)
        log << " " << rects[i].left << "," << rects[i].top << "," << rects[i].right << "," << rects[i].bottom;
    DeleteObject(update);
    return dst.Pixels();
}

} // namespace

TEST(PaintRowPaths, ScrollingMatchesTheSnapshotCopy)
{
    ExpectSameBothWays("scroll", 300, 4000, ScrollScene);
}
