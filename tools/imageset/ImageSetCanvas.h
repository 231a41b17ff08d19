// The generator's pixel code: a premultiplied RGBA canvas, shapes tested at 4 x 4 points per pixel
// (coverage becomes alpha), gradients. Integer arithmetic only, so the output is the same on every
// run and every machine.
#pragma once

#include "tools/imageset/ImageSetTable.h"

#include <functional>
#include <vector>

namespace imageset
{

// Premultiplied: every colour byte is at most alpha.
struct Pixel
{
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

struct Rect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }
    Rect Inset(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    Rect Inset(int dx, int dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
};

// Positions in sixteenths of a pixel: pixel x covers [16x, 16x + 16).
struct Point16
{
    int x = 0, y = 0;
};

// Whether a sub-pixel point lies inside.
using Shape = std::function<bool(int x16, int y16)>;
// The colour of pixel (x, y).
using ColorAt = std::function<Rgb(int x, int y)>;

Shape RectShape(const Rect& pixels);
// Even-odd fill of a polygon given in sixteenths.
Shape PolygonShape(std::vector<Point16> points);
// A disc of the given centre and radius, in sixteenths.
Shape DiscShape(int cx16, int cy16, int r16);
// Inside `outer` and not inside `hole`.
Shape Minus(Shape outer, Shape hole);
// Inside any of them.
Shape Union(std::vector<Shape> shapes);

// a + (b - a) x t / 256, per channel, rounded.
Rgb Mix(Rgb a, Rgb b, int t256);
// Linear from `from` at the rectangle's first row (column) to `to` at its last.
ColorAt Gradient(const Rect& r, Rgb from, Rgb to, bool horizontal);
ColorAt Solid(Rgb c);

class Canvas
{
public:
    Canvas(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const Pixel& At(int x, int y) const { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }
    Pixel& At(int x, int y) { return m_pixels[size_t(y) * size_t(m_width) + size_t(x)]; }

    // Source-over of colour c at alpha (0..255); outside the canvas nothing.
    void Over(int x, int y, Rgb c, int alpha);
    // Every pixel of `bounds` gets its colour at the shape's coverage times opacity / 255.
    void Paint(const Rect& bounds, const Shape& shape, const ColorAt& color, int opacity = 255);
    void Fill(const Rect& r, const ColorAt& color, int opacity = 255);
    // Replaces a pixel outright (premultiplied as given).
    void Set(int x, int y, Pixel p);

private:
    int m_width, m_height;
    std::vector<Pixel> m_pixels;
};

} // namespace imageset
