/*
 * Rasterises shapes into a premultiplied pixel buffer. Shapes and colours are closures that own
 * copies of their data, so they can be combined and outlive the values they were built from. Paint
 * samples a shape for coverage, asks the colour function for the pixel and passes both to Over,
 * which blends.
 */
#include "tools/imageset/ImageSetCanvas.h"

#include <algorithm>
#include <cstdint>

namespace imageset
{

Shape RectShape(const Rect& r)
{
    // Right and bottom edges are excluded, so two rectangles that touch never both claim a sample.
    return [r](int x, int y) { return x >= r.left * 16 && x < r.right * 16 && y >= r.top * 16 && y < r.bottom * 16; };
}

Shape PolygonShape(std::vector<Point16> points)
{
    return [points = std::move(points)](int x, int y)
    {
        // Even-odd crossings of a ray to the right; each edge counts for y in [y0, y1).
        bool inside = false;
        // With no points n - 1 wraps round, but the loop body does not run and the result is
        // false.
        const size_t n = points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++)
        {
            const Point16 a = points[i], b = points[j];
            if ((a.y > y) == (b.y > y))
                continue;
            // x of the edge at y, compared without division: x < a.x + (y - a.y)(b.x - a.x)/(b.y - a.y).
            const int64_t lhs = int64_t(x - a.x) * (b.y - a.y);
            const int64_t rhs = int64_t(y - a.y) * (b.x - a.x);
            // Multiplying both sides by b.y - a.y reverses the comparison when that is negative,
            // hence the two forms. The 64-bit products keep large coordinates from overflowing.
            if (b.y > a.y ? lhs < rhs : lhs > rhs)
                inside = !inside;
        }
        return inside;
    };
}

Shape DiscShape(int cx, int cy, int r)
{
    return [=](int x, int y) { return int64_t(x - cx) * (x - cx) + int64_t(y - cy) * (y - cy) <= int64_t(r) * r; };
}

Shape Minus(Shape outer, Shape hole)
{
    return [outer = std::move(outer), hole = std::move(hole)](int x, int y) { return outer(x, y) && !hole(x, y); };
}

Shape Union(std::vector<Shape> shapes)
{
    return [shapes = std::move(shapes)](int x, int y)
    { return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& s) { return s(x, y); }); };
}

Rgb Mix(Rgb a, Rgb b, int t)
{
    // Integer division truncates towards zero, so the rounding term takes the sign of v - u. From
    // 100 to 50 at t = 131: (-6550 - 128) / 256 = -26, giving 74.
    auto ch = [t](int u, int v) { return uint8_t(u + ((v - u) * t + (v >= u ? 128 : -128)) / 256); };
    return Rgb{ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)};
}

ColorAt Gradient(const Rect& r, Rgb from, Rgb to, bool horizontal)
{
    return [=](int x, int y)
    {
        // Dividing by n - 1 makes the last row reach t = 256, exactly `to`: five rows get 0, 64,
        // 128, 192 and 256. A single row returns `from`, which also avoids dividing by zero.
        const int n = horizontal ? r.Width() : r.Height();
        const int i = std::clamp(horizontal ? x - r.left : y - r.top, 0, std::max(n - 1, 0));
        return n <= 1 ? from : Mix(from, to, i * 256 / (n - 1));
    };
}

ColorAt Solid(Rgb c)
{
    return [c](int, int) { return c; };
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height)) {}

void Canvas::Over(int x, int y, Rgb c, int alpha)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || alpha <= 0)
        return;
    alpha = std::min(alpha, 255);
    Pixel& d = At(x, y);
    // c is not premultiplied; s * alpha does that here. White at alpha 128 on an empty pixel gives
    // 128 in all four channels.
    auto over = [alpha](int s, int dst)
    { return uint8_t((s * alpha + 127) / 255 + (dst * (255 - alpha) + 127) / 255); };
    d.r = over(c.r, d.r);
    d.g = over(c.g, d.g);
    d.b = over(c.b, d.b);
    d.a = over(255, d.a);
}

void Canvas::Paint(const Rect& bounds, const Shape& shape, const ColorAt& color, int opacity)
{
    for (int y = std::max(bounds.top, 0); y < std::min(bounds.bottom, m_height); ++y)
        for (int x = std::max(bounds.left, 0); x < std::min(bounds.right, m_width); ++x)
        {
            int inside = 0;
            // Samples sit at 2, 6, 10 and 14 sixteenths in both directions. Eight of the sixteen
            // inside give 8 * 255 / 16 = 127 as alpha at full opacity.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    inside += shape(x * 16 + 2 + sx * 4, y * 16 + 2 + sy * 4) ? 1 : 0;
            if (inside)
                Over(x, y, color(x, y), (inside * 255 / 16) * opacity / 255);
        }
}

void Canvas::Fill(const Rect& r, const ColorAt& color, int opacity)
{
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, m_height); ++y)
        for (int x = std::max(r.left, 0); x < std::min(r.right, m_width); ++x)
            Over(x, y, color(x, y), opacity);
}

void Canvas::Set(int x, int y, Pixel p)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        At(x, y) = p;
}

} // namespace imageset
