// Icons and cursors: creation from bitmaps and resources, the system set, drawing.
//
// An icon is an AND mask (1-bit) and an image: a 32-bit colour bitmap, or for mono icons and
// cursors the lower half of a double-height mask (its 1 bits are white). Drawing (DI_NORMAL) ANDs
// the mask into the destination and XORs the image over it; a colour image whose alpha bytes are
// not all zero is blended by its (straight) alpha instead. Stretching samples like StretchBlt; a
// negative width or height flips the picture within the rectangle that ends at x or y.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cmath>

namespace plat
{
namespace
{

// Keeps icons and cursors as IconObject entries in the shared GDI handle table and draws them
// pixel by pixel. Objects come from caller bitmaps, from resource bytes (PNG tried before DIB),
// from existing icons, or from shapes painted in code, and all of these routes end in AddIcon,
// which must see the finished colour surface because it settles the alpha flag there. System
// pictures are built on first request, cached by id and marked stock, so that DestroyIcon leaves
// them in place. Later calls go from handle back to object through FindIcon, and DrawIconEx then
// picks blending or mask-and-XOR from that flag.
constexpr DWORD kObjIcon = 0x1000; // internal object type; GetObjectType answers 0 for icons
constexpr int kSystemIconSize = 32;

// The width and height describe the visible picture, so for a mono icon the mask surface is twice
// as tall as height says. A null colour surface is the test for mono throughout; code that changes
// one of these fields must keep the others in step.
struct IconObject : GdiObject
{
    IconObject() : GdiObject(kObjIcon) {}
    bool isIcon = true;
    // Stored for icons as well, although GetIconInfo reports the centre for those and uses this
    // value just for cursors.
    POINT hotspot{0, 0};
    int width = 0, height = 0;
    std::shared_ptr<Surface> mask;  // width x height, or width x 2*height for mono icons
    std::shared_ptr<Surface> color; // null for mono icons
    // Derived from the colour surface by AddIcon, not set by the builders; it stays false for mono
    // icons.
    bool alpha = false;
};

// The type tag is checked before the static cast, so a handle to another kind of GDI object gives
// null instead of a wrongly typed pointer. The shared pointer keeps the icon alive for the caller
// even if its handle is removed meanwhile.
std::shared_ptr<IconObject> FindIcon(HICON h)
{
    auto o = FindObject(h);
    return o && o->type == kObjIcon ? std::static_pointer_cast<IconObject>(o) : nullptr;
}

std::shared_ptr<Surface> CopySurface(const Surface& s)
{
    auto c = NewSurface(s.width, s.height, s.bpp);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            c->Set(x, y, s.Get(x, y));
    return c;
}

// One pixel with a nonzero top byte is enough. An image whose top bytes are all zero therefore
// counts as plain colour and relies on its mask, rather than being drawn as fully transparent.
bool HasAlpha(const Surface& s)
{
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.Get(x, y) >> 24)
                return true;
    return false;
}

// Registers a finished icon and returns its handle. The alpha flag is computed here once, so a
// colour surface altered after this call could leave the flag out of date.
HICON AddIcon(std::shared_ptr<IconObject> icon)
{
    if (icon->color)
        icon->alpha = HasAlpha(*icon->color);
    return static_cast<HICON>(AddObject(std::move(icon)));
}

// ---- Resources -------------------------------------------------------------------------------

template <class T>
bool ReadAt(const uint8_t* data, size_t size, size_t off, T& out)
{
    // The offset is compared first because the types are unsigned: with off greater than size, the
    // subtraction would wrap to a huge value and pass the second test.
    if (off > size || size - off < sizeof(T))
        return false;
    std::memcpy(&out, data + off, sizeof(T));
    return true;
}

// Picks the source pixel under the centre of each target pixel. Going from 32 to 16 columns, x = 0
// reads (1 * 32) / 32 = 1 and x = 15 reads 31, so the index stays inside the source. The products
// are 64-bit to avoid int overflow. The result is a new surface even when the size is unchanged.
std::shared_ptr<Surface> Scale(const Surface& s, int w, int h)
{
    if (s.width == w && s.height == h)
        return CopySurface(s);
    auto out = NewSurface(w, h, s.bpp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out->Set(x, y, s.Get(int((2LL * x + 1) * s.width / (2LL * w)), int((2LL * y + 1) * s.height / (2LL * h))));
    return out;
}

// A DIB-format icon image: BITMAPINFOHEADER (double height), colour table, XOR image, AND mask.
std::shared_ptr<IconObject> ParseDibIcon(const uint8_t* data, size_t size)
{
    // A longer header than BITMAPINFOHEADER is accepted as long as it fits in the data; the colour
    // table is then looked for after biSize bytes, not after the struct.
    BITMAPINFOHEADER h;
    if (!ReadAt(data, size, 0, h) || h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > size)
        return nullptr;
    int bpp = h.biBitCount;
    // The height limit is twice the width limit because biHeight counts image and mask together.
    // Only positive heights pass, so the row code below can assume bottom-up storage, and the
    // limits keep the size arithmetic small.
    if (h.biWidth <= 0 || h.biWidth > 1024 || h.biHeight <= 0 || h.biHeight > 2048 || (h.biCompression != BI_RGB) ||
        (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32))
        return nullptr;
    // A stored height of 64 gives a 32-row picture; a stored height of 1 halves to 0 and is
    // rejected.
    int w = h.biWidth, ih = h.biHeight / 2;
    if (ih <= 0)
        return nullptr;
    // Zero biClrUsed means a full table, for example 16 entries at 4 bits per pixel. Larger counts
    // are capped at 256, and depths above 8 have no table in this layout.
    size_t colors = bpp <= 8 ? (h.biClrUsed ? std::min<size_t>(h.biClrUsed, 256) : size_t(1) << bpp) : 0;
    size_t tableOff = h.biSize;
    size_t xorOff = tableOff + colors * 4;
    // Rows are padded to whole 32-bit units: 33 pixels at 1 bit need (33 + 31) / 32 = 2 units,
    // which is 8 bytes. The AND mask has its own stride because it is 1-bit whatever the image
    // depth is.
    size_t xorStride = size_t((w * bpp + 31) / 32) * 4;
    size_t andStride = size_t((w + 31) / 32) * 4;
    size_t andOff = xorOff + xorStride * ih;
    // This one test covers the reads that follow, since the table and the image lie before andOff
    // and the mask after it. The first half guards the unsigned subtraction in the second. A DIB
    // without a complete AND mask is refused, even at 32 bits.
    if (andOff > size || size - andOff < andStride * ih)
        return nullptr;
    std::vector<RGBQUAD> table(colors);
    if (colors)
        std::memcpy(table.data(), data + tableOff, colors * 4);
    auto icon = std::make_shared<IconObject>();
    icon->width = w;
    icon->height = ih;
    auto readXor = [&](int x, int y) -> uint32_t
    {
        // Rows are stored from the bottom up, so picture row 0 is the last stored row, ih - 1.
        const uint8_t* row = data + xorOff + xorStride * size_t(ih - 1 - y);
        auto pal = [&](unsigned i) -> uint32_t
        {
            // A short table can leave pixel values without an entry; those read as black instead
            // of running past the vector.
            if (i >= table.size())
                return 0;
            return uint32_t(table[i].rgbRed) << 16 | uint32_t(table[i].rgbGreen) << 8 | table[i].rgbBlue;
        };
        switch (bpp)
        {
        case 1:
            // The leftmost pixel sits in the highest bit: x = 0 shifts by 7 and x = 7 by 0.
            return pal(row[x >> 3] >> (7 - (x & 7)) & 1);
        case 4:
            // The even pixel of each pair is the high nibble and the odd one the low nibble.
            return pal(x & 1 ? row[x >> 1] & 15 : row[x >> 1] >> 4);
        case 8:
            return pal(row[x]);
        case 24:
            return uint32_t(row[3 * x + 2]) << 16 | uint32_t(row[3 * x + 1]) << 8 | row[3 * x];
        default:
        {
            // Copied through memcpy because the row address need not be aligned for a 32-bit load.
            // The top byte is kept, as it may hold alpha.
            uint32_t v;
            std::memcpy(&v, row + 4 * x, 4);
            return v;
        }
        }
    };
    // Only a 1-bit image whose table is exactly black then white becomes mono. With other colours,
    // or the two swapped, it is expanded to a 32-bit colour surface, because the mask form can
    // express only 0 as black and 1 as white.
    bool mono = bpp == 1 && colors == 2 && (table[0].rgbRed | table[0].rgbGreen | table[0].rgbBlue) == 0 &&
                (table[1].rgbRed & table[1].rgbGreen & table[1].rgbBlue) == 255;
    icon->mask = NewSurface(w, mono ? 2 * ih : ih, 1);
    if (!mono)
        icon->color = NewSurface(w, ih, 32);
    for (int y = 0; y < ih; ++y)
    {
        // The mask rows are bottom-up too, so the same flip is applied before image and mask bits
        // are paired.
        const uint8_t* andRow = data + andOff + andStride * size_t(ih - 1 - y);
        for (int x = 0; x < w; ++x)
        {
            icon->mask->Set(x, y, (andRow[x >> 3] >> (7 - (x & 7)) & 1) ? ~0u : 0u);
            uint32_t v = readXor(x, y);
            if (mono)
                icon->mask->Set(x, ih + y, (v & 0xFFFFFF) ? ~0u : 0u);
            else
                icon->color->Set(x, y, v);
        }
    }
    return icon;
}

std::shared_ptr<IconObject> ParsePngIcon(const uint8_t* data, size_t size)
{
    // A null result here is the normal signal that the data is not a usable PNG;
    // CreateIconFromResourceEx then tries the DIB parser on the same bytes.
    auto image = DecodePng(data, size);
    if (!image)
        return nullptr;
    auto icon = std::make_shared<IconObject>();
    icon->width = image->width;
    icon->height = image->height;
    icon->color = image;
    // The PNG brings no AND mask, so one is derived: alpha 0 gives 1 (keep the destination) and
    // every other alpha gives 0. Drawing with DI_MASK alone and GetIconInfo depend on it.
    icon->mask = NewSurface(image->width, image->height, 1);
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            icon->mask->Set(x, y, (image->Get(x, y) >> 24) ? 0u : ~0u);
    return icon;
}

// ---- The system set --------------------------------------------------------------------------

// Builds pictures on a 32x32 grid from regions.
struct Painter
{
    int size = kSystemIconSize;
    std::shared_ptr<Surface> andMask = NewSurface(kSystemIconSize, kSystemIconSize, 1);
    std::shared_ptr<Surface> image = NewSurface(kSystemIconSize, kSystemIconSize, 32);
    // All mask bits start as 1, meaning transparent, and Paint clears them one by one as pixels
    // are covered.
    Painter() { FillAll(*andMask, ~0u); }
    static void FillAll(Surface& s, uint32_t v)
    {
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                s.Set(x, y, v);
    }
    // Colour and mask are written together so a painted pixel is also opaque in the mask. Later
    // calls overwrite earlier ones, so pictures are built from back to front. Clipping to the grid
    // keeps the writes inside both surfaces.
    void Paint(const Region& r, uint32_t argb)
    {
        Region in = r.Intersect({0, 0, size, size});
        for (const RECT& rc : in.Rects())
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x)
                {
                    image->Set(x, y, argb);
                    andMask->Set(x, y, 0);
                }
    }
};

Region Poly(std::initializer_list<POINT> pts)
{
    return PolygonRegion({std::vector<POINT>(pts)}, WINDING, PixelPoint::Centre);
}
Region Box(int l, int t, int r, int b)
{
    return Region(RECT{l, t, r, b});
}
Region Disc(int l, int t, int r, int b)
{
    return EllipseRegion({l, t, r, b});
}
Region Union(std::initializer_list<Region> rs)
{
    Region out;
    for (const Region& r : rs)
        out = Region::Combine(out, r, RGN_OR);
    return out;
}
Region Minus(const Region& a, const Region& b)
{
    return Region::Combine(a, b, RGN_DIFF);
}
// Merges the shape with copies of itself moved one pixel in each of four directions, then removes
// the shape. What remains is a ring one pixel wide; for a single pixel it is the four direct
// neighbours, without the diagonal ones.
Region Outline(const Region& r)
{
    Region grown = r;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
    {
        Region m = r;
        m.Offset(dx, dy);
        grown = Region::Combine(grown, m, RGN_OR);
    }
    return Minus(grown, r);
}
// A thick segment as a polygon.
Region Bar(double x0, double y0, double x1, double y1, double w)
{
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // A segment without length has no direction, and the division below would be by zero.
    if (len == 0)
        return {};
    // This is the normal scaled to half the thickness. From (3,16) to (29,16) with w = 2 it is (0,
    // 1), so the bar spans y = 15 to 17.
    double nx = -dy / len * w / 2, ny = dx / len * w / 2;
    auto P = [](double x, double y) { return POINT{LONG(std::lround(x)), LONG(std::lround(y))}; };
    return Poly({P(x0 + nx, y0 + ny), P(x1 + nx, y1 + ny), P(x1 - nx, y1 - ny), P(x0 - nx, y0 - ny)});
}
// A double-headed arrow from a to b.
Region Arrow2(POINT a, POINT b)
{
    double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // The two ends must differ, since the direction is found by dividing by the length.
    double ux = dx / len, uy = dy / len, px = -uy, py = ux;
    auto head = [&](POINT tip, double dir)
    {
        auto P = [](double x, double y) { return POINT{LONG(std::lround(x)), LONG(std::lround(y))}; };
        // The head reaches one pixel past the tip, and its base lies five pixels behind it and
        // five to either side. For the right end at (29,16) the corners are (30,16), (24,21) and
        // (24,11).
        double bx = tip.x - dir * ux * 5, by = tip.y - dir * uy * 5;
        return Poly({P(tip.x + dir * ux, tip.y + dir * uy), P(bx + px * 5, by + py * 5), P(bx - px * 5, by - py * 5)});
    };
    return Union({Bar(a.x, a.y, b.x, b.y, 2), head(b, 1), head(a, -1)});
}

// A cursor shape: black inside, white outline (mono: AND 0 and XOR as the colour).
HCURSOR MakeCursor(const Region& shape, POINT hotspot, const Region& whiteInside = {})
{
    auto icon = std::make_shared<IconObject>();
    icon->isIcon = false;
    icon->hotspot = hotspot;
    icon->width = icon->height = kSystemIconSize;
    icon->mask = NewSurface(kSystemIconSize, 2 * kSystemIconSize, 1);
    Surface& m = *icon->mask;
    // Sets the upper (AND) half to 1, so pixels the shape does not cover leave the destination in
    // place.
    for (int y = 0; y < kSystemIconSize; ++y)
        for (int x = 0; x < kSystemIconSize; ++x)
            m.Set(x, y, ~0u);
    // The outline keeps the black shape visible on dark backgrounds. It lies outside the shape, so
    // shapes need a free pixel around them on the grid to show it whole.
    Region white = Union({Outline(shape), whiteInside});
    auto put = [&](const Region& r, bool isWhite)
    {
        // Clipping matters for more than the surface edge: both halves share one surface, so a row
        // of 32 or more would write its AND bit into the XOR half.
        Region in = r.Intersect({0, 0, kSystemIconSize, kSystemIconSize});
        for (const RECT& rc : in.Rects())
            for (int y = rc.top; y < rc.bottom; ++y)
                for (int x = rc.left; x < rc.right; ++x)
                {
                    m.Set(x, y, 0);
                    m.Set(x, kSystemIconSize + y, isWhite ? ~0u : 0u);
                }
    };
    // The two regions do not overlap, because the outline excludes the shape and whiteInside is
    // taken out of the black part. The order of these two calls is therefore free.
    put(white, true);
    put(Minus(shape, whiteInside), false);
    return AddIcon(icon);
}

// The extra offset of one leaves room for the outline at the top and left and puts the tip at
// (1,1), which is the hot spot the callers pass. Moving the shape means moving that hot spot as
// well.
Region ArrowShape(int dx = 0, int dy = 0)
{
    Region r = Poly({{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}});
    r.Offset(dx + 1, dy + 1);
    return r;
}

// Each case pairs a shape with the pixel that does the pointing, such as the tip at (16,3) or the
// crossing at (16,16). An id outside the list gives null.
HCURSOR BuildCursor(int id)
{
    switch (id)
    {
    case 32512:
        return MakeCursor(ArrowShape(), {1, 1});
    case 32513:
        return MakeCursor(
            Union({Box(15, 6, 17, 26), Box(12, 5, 15, 7), Box(17, 5, 20, 7), Box(12, 25, 15, 27), Box(17, 25, 20, 27)}),
            {16, 16});
    case 32514:
        return MakeCursor(Union({Poly({{8, 4}, {24, 4}, {16, 16}}), Poly({{16, 16}, {24, 28}, {8, 28}}),
                                 Box(7, 3, 25, 5), Box(7, 27, 25, 29)}),
                          {16, 16});
    case 32515:
        return MakeCursor(Union({Box(15, 4, 17, 28), Box(4, 15, 28, 17)}), {16, 16});
    case 32516:
        return MakeCursor(Union({Poly({{16, 3}, {25, 12}, {7, 12}}), Box(14, 12, 18, 28)}), {16, 3});
    case 32642:
        return MakeCursor(Arrow2({7, 7}, {25, 25}), {16, 16});
    case 32643:
        return MakeCursor(Arrow2({25, 7}, {7, 25}), {16, 16});
    case 32644:
        return MakeCursor(Arrow2({3, 16}, {29, 16}), {16, 16});
    case 32645:
        return MakeCursor(Arrow2({16, 3}, {16, 29}), {16, 16});
    case 32646:
        return MakeCursor(Union({Arrow2({3, 16}, {29, 16}), Arrow2({16, 3}, {16, 29})}), {16, 16});
    case 32648:
    {
        // Cutting the smaller disc out of the larger leaves a ring about three pixels thick,
        // matching the width of the bar that crosses it.
        Region ring = Minus(Disc(6, 6, 27, 27), Disc(9, 9, 24, 24));
        return MakeCursor(Union({ring, Bar(10, 10, 23, 23, 3)}), {16, 16});
    }
    case 32649:
    {
        // A pointing hand: the index finger up, the fist below.
        Region hand = Union({Box(11, 2, 15, 16), Box(15, 10, 18, 18), Box(18, 11, 21, 18), Box(21, 12, 24, 18),
                             Box(7, 14, 11, 20), Box(9, 16, 24, 25), Box(11, 25, 22, 28)});
        // The hot spot is in the top row of the index finger, whose box covers columns 11 to 14.
        return MakeCursor(hand, {12, 2});
    }
    case 32650:
        return MakeCursor(
            Union({ArrowShape(), Poly({{18, 18}, {28, 18}, {23, 24}}), Poly({{23, 24}, {28, 30}, {18, 30}})}), {1, 1});
    case 32651:
        return MakeCursor(
            Union({ArrowShape(), Box(19, 14, 27, 16), Box(25, 16, 27, 20), Box(22, 20, 25, 22), Box(22, 24, 25, 27)}),
            {1, 1});
    default:
        return nullptr;
    }
}

// Ids overlap with those of BuildCursor but name different pictures, which is why the two kinds
// have separate caches. All colours used here have alpha 255, so AddIcon marks these icons for
// blending.
HICON BuildIcon(int id)
{
    Painter p;
    const uint32_t kWhitePx = 0xFFFFFFFF, kBlackPx = 0xFF000000;
    switch (id)
    {
    case 32512:
    case 32517: // application: a window with a caption
        // The white box is inset by one pixel on each side and painted second, which turns the
        // black box into a one-pixel frame. The caption then covers the upper five rows of the
        // white area.
        p.Paint(Box(2, 4, 30, 28), kBlackPx);
        p.Paint(Box(3, 5, 29, 27), kWhitePx);
        p.Paint(Box(3, 5, 29, 10), 0xFF000080);
        break;
    case 32513: // error: a red disc with a white cross
        p.Paint(Disc(1, 1, 31, 31), 0xFFC00000);
        p.Paint(Union({Bar(10, 10, 22, 22, 4), Bar(22, 10, 10, 22, 4)}), kWhitePx);
        break;
    case 32514: // question: a blue disc with a white question mark
        p.Paint(Disc(1, 1, 31, 31), 0xFF2050C0);
        p.Paint(Union({Box(11, 7, 21, 10), Box(18, 10, 21, 15), Box(14, 15, 19, 18), Box(14, 18, 17, 20),
                       Box(14, 22, 17, 25)}),
                kWhitePx);
        break;
    case 32515: // warning: a yellow triangle with a black exclamation mark
        p.Paint(Poly({{16, 1}, {31, 30}, {1, 30}}), 0xFFF0C000);
        p.Paint(Union({Box(15, 9, 18, 21), Box(15, 23, 18, 26)}), kBlackPx);
        break;
    case 32516: // information: a blue disc with a white "i"
        p.Paint(Disc(1, 1, 31, 31), 0xFF2050C0);
        p.Paint(Union({Box(14, 7, 18, 11), Box(14, 13, 18, 25)}), kWhitePx);
        break;
    default:
        return nullptr;
    }
    auto icon = std::make_shared<IconObject>();
    icon->width = icon->height = kSystemIconSize;
    icon->mask = p.andMask;
    icon->color = p.image;
    return AddIcon(icon);
}

// Returns the cached handle or builds it while holding the lock, so two threads asking for the
// same id at once cannot both build it. The build function must not come back here, as the mutex
// is not recursive.
template <class Build>
HICON SharedHandle(std::map<int, HICON>& cache, int id, Build build)
{
    static std::mutex lock;
    std::lock_guard<std::mutex> g(lock);
    auto it = cache.find(id);
    if (it != cache.end())
        return it->second;
    HICON h = build(id);
    // Marked before the handle leaves the lock, so no caller can destroy a shared picture in
    // between.
    if (h)
        FindIcon(h)->stock = true;
    // A null result is stored as well, so an unknown id is answered from the cache the next time.
    cache[id] = h;
    return h;
}

} // namespace

HCURSOR SystemCursor(int id)
{
    // The map is never deleted, so it is still usable by code that runs during static destruction
    // at exit.
    static auto* cache = new std::map<int, HICON>;
    return SharedHandle(*cache, id, BuildCursor);
}

HICON SystemIcon(int id)
{
    static auto* cache = new std::map<int, HICON>;
    return SharedHandle(*cache, id, BuildIcon);
}

bool IsIconHandle(HGDIOBJ h)
{
    return FindIcon(static_cast<HICON>(h)) != nullptr;
}

} // namespace plat

using namespace plat;

HICON CreateIconIndirect(PICONINFO piconinfo)
{
    if (!piconinfo)
        return nullptr;
    auto mask = FindBitmap(piconinfo->hbmMask);
    auto color = FindBitmap(piconinfo->hbmColor);
    // The mask is required. A colour handle that is given but cannot be found is an error;
    // treating it as absent would quietly turn a colour icon into a mono one.
    if (!mask || (piconinfo->hbmColor && !color))
        return nullptr;
    auto icon = std::make_shared<IconObject>();
    icon->isIcon = piconinfo->fIcon != 0;
    icon->hotspot = {LONG(piconinfo->xHotspot), LONG(piconinfo->yHotspot)};
    // The mask is kept as 1-bit whatever it was made as.
    const Surface& ms = *mask->surface;
    icon->mask = NewSurface(ms.width, ms.height, 1);
    // A 1-bit mask is copied as it is. In deeper masks the white pixels become 1 (transparent) and
    // the rest become 0.
    for (int y = 0; y < ms.height; ++y)
        for (int x = 0; x < ms.width; ++x)
            icon->mask->Set(x, y, ms.bpp == 1 ? ms.Get(x, y) : (ColorIsWhite(PixelToColor(ms.Get(x, y))) ? ~0u : 0u));
    if (color)
    {
        const Surface& cs = *color->surface;
        icon->width = cs.width;
        icon->height = cs.height;
        icon->color = NewSurface(cs.width, cs.height, 32);
        // A 32-bit source keeps its top byte, so it can supply alpha. Other depths are reduced to
        // white for nonzero and black for zero, with the top byte clear, and so never switch on
        // blending.
        for (int y = 0; y < cs.height; ++y)
            for (int x = 0; x < cs.width; ++x)
                icon->color->Set(x, y, cs.bpp == 32 ? cs.Get(x, y) : (cs.Get(x, y) ? 0x00FFFFFFu : 0u));
    }
    else
    {
        icon->width = ms.width;
        // Without a colour bitmap the mask holds both halves: a 32 x 64 mask makes a 32 x 32 icon.
        // A mask one row high gives height 0 and is refused below.
        icon->height = ms.height / 2;
    }
    if (icon->width <= 0 || icon->height <= 0)
        return nullptr;
    return AddIcon(icon);
}

HICON CopyIcon(HICON hIcon)
{
    auto src = FindIcon(hIcon);
    if (!src)
        return nullptr;
    // The member-wise copy still shares its surfaces with the source, so both are replaced by
    // copies below. Clearing stock lets a copy of a system icon be destroyed normally.
    auto icon = std::make_shared<IconObject>(*src);
    icon->stock = false;
    icon->mask = CopySurface(*src->mask);
    if (src->color)
        icon->color = CopySurface(*src->color);
    return AddIcon(icon);
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo)
{
    auto icon = FindIcon(hIcon);
    if (!icon || !piconinfo)
        return FALSE;
    piconinfo->fIcon = icon->isIcon;
    // Icons report their centre as the hot spot.
    piconinfo->xHotspot = DWORD(icon->isIcon ? icon->width / 2 : icon->hotspot.x);
    // For a 32 x 32 icon both coordinates are 16.
    piconinfo->yHotspot = DWORD(icon->isIcon ? icon->height / 2 : icon->hotspot.y);
    // Each call makes new bitmaps, which the caller then owns and has to delete. A mono icon gives
    // one double-height mask and a null colour handle, the same form CreateIconIndirect accepts.
    auto copyOut = [](const Surface& s)
    {
        HBITMAP h = NewBitmap(s.width, s.height, s.bpp, false, false, nullptr);
        Surface& d = *FindBitmap(h)->surface;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                d.Set(x, y, s.Get(x, y));
        return h;
    };
    piconinfo->hbmMask = copyOut(*icon->mask);
    piconinfo->hbmColor = icon->color ? copyOut(*icon->color) : nullptr;
    return TRUE;
}

BOOL DestroyIcon(HICON hIcon)
{
    auto icon = FindIcon(hIcon);
    if (!icon)
        return FALSE;
    if (icon->stock)
        return TRUE; // the shared system set stays
    return RemoveObject(hIcon) ? TRUE : FALSE;
}

BOOL DestroyCursor(HCURSOR hCursor)
{
    return DestroyIcon(hCursor);
}

HICON CreateIconFromResourceEx(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer, int cxDesired, int cyDesired,
                               UINT Flags)
{
    // Four bytes is the least a cursor needs for its hot spot, so the two copies below stay in
    // range. Zero sizes are valid and mean that the size is chosen further down.
    if (!presbits || dwResSize < 4 || cxDesired < 0 || cyDesired < 0)
        return nullptr;
    const uint8_t* data = presbits;
    size_t size = dwResSize;
    POINT hotspot{0, 0};
    if (!fIcon)
    {
        // Cursor resources start with the hot spot.
        WORD hx, hy;
        std::memcpy(&hx, data, 2);
        std::memcpy(&hy, data + 2, 2);
        hotspot = {hx, hy};
        // The image parsers expect the picture at the start of the data, so the hot spot has to be
        // skipped before they run.
        data += 4;
        size -= 4;
    }
    auto icon = ParsePngIcon(data, size);
    if (!icon)
        icon = ParseDibIcon(data, size);
    if (!icon)
        return nullptr;
    icon->isIcon = fIcon != 0;
    icon->hotspot = hotspot;
    // An explicit size wins, then the 32-pixel default if LR_DEFAULTSIZE is set, then the stored
    // size. Each axis is decided separately, so one may be given and the other left at 0.
    int w = cxDesired ? cxDesired : ((Flags & LR_DEFAULTSIZE) ? kSystemIconSize : icon->width);
    int h = cyDesired ? cyDesired : ((Flags & LR_DEFAULTSIZE) ? kSystemIconSize : icon->height);
    if (w != icon->width || h != icon->height)
    {
        // A mono mask is scaled to twice the target height. Because source and target heights are
        // both doubled, row h + k samples from the lower half only, so mask and image rows do not
        // mix.
        bool mono = !icon->color;
        icon->mask = Scale(*icon->mask, w, mono ? 2 * h : h);
        if (icon->color)
            icon->color = Scale(*icon->color, w, h);
        icon->width = w;
        icon->height = h;
    }
    return AddIcon(icon);
}

HICON CreateIconFromResource(PBYTE presbits, DWORD dwResSize, BOOL fIcon, DWORD dwVer)
{
    // Zero sizes without LR_DEFAULTSIZE keep the size stored in the resource.
    return CreateIconFromResourceEx(presbits, dwResSize, fIcon, dwVer, 0, 0, LR_DEFAULTCOLOR);
}

// LookupIconIdFromDirectory(Ex) lives with the resource store, beside its directory parser.

namespace
{
// Straight alpha: dst = (src * a + dst * (255 - a) + 127) / 255 per channel.
uint32_t Blend(uint32_t img, uint32_t d)
{
    // Adding 127 before dividing rounds the result. With image 200, destination 100 and alpha 128:
    // (25600 + 12700 + 127) / 255 = 150.
    uint32_t a = img >> 24, out = 0;
    for (int sh = 0; sh < 24; sh += 8)
        out |= (((img >> sh & 0xFF) * a + (d >> sh & 0xFF) * (255 - a) + 127) / 255) << sh;
    // The destination's alpha grows by coverage: alpha 128 over an opaque pixel gives 128 + 127 =
    // 255, and over alpha 0 it stays 128.
    out |= std::min<uint32_t>(255, a + ((d >> 24) * (255 - a) + 127) / 255) << 24;
    return out;
}
} // namespace

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT istepIfAniCur,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    auto dc = FindDC(hdc);
    auto icon = FindIcon(hIcon);
    if (!dc || !icon || !dc->Pixels())
        return FALSE;
    if (!cxWidth)
        cxWidth = (diFlags & DI_DEFAULTSIZE) ? kSystemIconSize : icon->width;
    if (!cyWidth)
        cyWidth = (diFlags & DI_DEFAULTSIZE) ? kSystemIconSize : icon->height;
    // A negative size draws the icon flipped into the rectangle that ends at the given edge.
    const bool flipX = cxWidth < 0, flipY = cyWidth < 0;
    // With xLeft = 40 and cxWidth = -32 the rectangle becomes 8 to 40 and the width 32; the flag
    // remembers the mirroring for the column table.
    if (flipX)
    {
        xLeft += cxWidth;
        cxWidth = -cxWidth;
    }
    if (flipY)
    {
        yTop += cyWidth;
        cyWidth = -cyWidth;
    }
    // The brush fills the whole rectangle first, so transparent parts of the icon show the brush
    // and not the old contents.
    if (hbrFlickerFreeDraw)
    {
        RECT r{xLeft, yTop, xLeft + cxWidth, yTop + cyWidth};
        FillRect(hdc, &r, hbrFlickerFreeDraw);
    }
    bool useMask = diFlags & DI_MASK, useImage = diFlags & DI_IMAGE;
    if (!useMask && !useImage)
        return FALSE;
    Surface& ds = *dc->Target();
    RECT dst = DeviceToSurface(*dc, dc->ToDeviceRect(xLeft, yTop, xLeft + cxWidth, yTop + cyWidth));
    const Region& clip = dc->Clip();
    bool mono = !icon->color;
    int w = icon->width, h = icon->height;
    // Limits the column table to what can be visible. An empty overlap is success, not failure,
    // since there is simply nothing to draw.
    const RECT area = IntersectRects(dst, clip.Box());
    if (IsEmptyRect(area))
        return TRUE;
    // The source column of each destination column drawn, worked out once rather than per row.
    std::vector<int> srcX(size_t(area.right - area.left));
    for (int x = area.left; x < area.right; ++x)
    {
        // When flipped, columns count from the right edge: for a rectangle from 8 to 40, x = 8
        // gives 31.
        int dx = flipX ? dst.right - 1 - x : x - dst.left;
        // Samples at pixel centres as Scale does. A 32-pixel icon drawn 64 wide maps dx = 0 to 0
        // and dx = 63 to 127 * 32 / 128 = 31.
        srcX[size_t(x - area.left)] = int((2LL * dx + 1) * w / (2LL * cxWidth));
    }
    // The usual case, an icon with alpha drawn whole on a 32-bit surface, row by row.
    const bool blendRows = icon->alpha && useImage && useMask && !mono && ds.bpp == 32 && icon->color->bpp == 32;
    clip.ForEachIn(dst,
                   [&](const RECT& c)
                   {
                       for (int y = c.top; y < c.bottom; ++y)
                       {
                           int dy = flipY ? dst.bottom - 1 - y : y - dst.top;
                           int sy = int((2LL * dy + 1) * h / (2LL * cyWidth));
                           // Shifted so it can be indexed by surface x directly; it may only be
                           // read for x inside area.
                           const int* cols = srcX.data() - area.left;
                           // This path uses raw 32-bit row pointers, so it is taken only when both
                           // surfaces are 32-bit. It has to give the same pixels as the Blend call
                           // in the general loop below.
                           if (blendRows)
                           {
                               uint32_t* drow = ds.Row32(y);
                               const uint32_t* srow = icon->color->Row32(sy);
                               for (int x = c.left; x < c.right; ++x)
                               {
                                   const uint32_t img = srow[cols[x]], a = img >> 24;
                                   // Transparent and opaque pixels give the blend's own answers:
                                   // the destination and the image.
                                   if (a == 0)
                                       continue;
                                   if (a == 255)
                                   {
                                       drow[x] = img;
                                       continue;
                                   }
                                   drow[x] = Blend(img, drow[x]);
                               }
                               continue;
                           }
                           for (int x = c.left; x < c.right; ++x)
                           {
                               int sx = cols[x];
                               uint32_t d = ds.Get(x, y);
                               // A mono icon has its image in the lower half of the mask, h rows
                               // further down.
                               uint32_t img =
                                   mono ? (icon->mask->Get(sx, h + sy) ? 0x00FFFFFFu : 0u) : icon->color->Get(sx, sy);
                               // On a 1-bit surface a colour has to become a full 0 or 1 pattern
                               // before the XOR below.
                               if (ds.bpp == 1 && !mono)
                                   img = ColorIsWhite(PixelToColor(img)) ? ~0u : 0u;
                               // Alpha replaces mask and XOR only when both parts are requested;
                               // DI_MASK or DI_IMAGE alone falls through to the plain steps.
                               if (icon->alpha && useImage && useMask)
                               {
                                   ds.Set(x, y, Blend(img, d));
                                   continue;
                               }
                               // This is the AND step: a mask bit of 0 clears the destination and
                               // 1 keeps it.
                               if (useMask && !icon->mask->Get(sx, sy))
                                   d = 0;
                               // XOR over a cleared pixel stores the image, while white over a
                               // kept pixel inverts the destination. Without the mask step the
                               // image is simply copied.
                               if (useImage)
                                   d = useMask ? d ^ img : img;
                               ds.Set(x, y, d);
                           }
                       }
                   });
    return TRUE;
}

BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon)
{
    // Zero sizes with DI_DEFAULTSIZE draw at 32 x 32, whatever size the icon was stored with.
    return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}
