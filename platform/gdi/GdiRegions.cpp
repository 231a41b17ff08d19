// Regions as banded rectangle lists, their scan conversion, and the DC's clipping calls.
#include "platform/gdi/GdiInternal.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat
{

// Writes a region band by band: spans arrive left to right, touching spans join, and a band equal
// to the one just above (and touching it) extends that one instead.
class RegionBuilder
{
public:
    // Calls must come as Band, its Spans, EndBand, and one Finish at the end. The constructor
    // empties only the rectangle list, so the region's box stays stale until Finish sets it. The
    // builder holds references into `out`, which must outlive it.
    explicit RegionBuilder(Region& out) : m_out(out.m_rects), m_region(out) { m_out.clear(); }
    void Band(LONG top, LONG bottom)
    {
        m_top = top;
        m_bottom = bottom;
        m_start = m_out.size();
    }
    // Spans of a band must come with left edges that do not decrease, because only the last
    // rectangle is looked at for joining and only its right edge can grow.
    void Span(LONG l, LONG r)
    {
        if (l >= r)
            return;
        // The size test keeps a span from joining a rectangle of the band before. Within a band
        // `>=` joins touching spans too: Span(0, 5) and then Span(5, 9) leave one rectangle 0..9.
        if (m_out.size() > m_start && m_out.back().right >= l)
        {
            m_out.back().right = std::max(m_out.back().right, r);
            return;
        }
        m_out.push_back({l, m_top, r, m_bottom});
    }
    void EndBand()
    {
        // A band without spans leaves nothing in the list and keeps m_prevStart. The gap still
        // shows, since the earlier band's bottom no longer equals the top of the next filled band,
        // so the two are not merged across it.
        const size_t n = m_out.size() - m_start;
        if (n == 0)
            return;
        // Three conditions come before the costlier comparison of spans: there is an earlier band,
        // it ends exactly where this one starts, and it has the same number of rectangles
        // (everything between m_prevStart and m_start belongs to it).
        if (m_prevStart != kNone && m_out[m_prevStart].bottom == m_top && m_start - m_prevStart == n)
        {
            bool same = true;
            for (size_t i = 0; i < n && same; ++i)
                same = m_out[m_prevStart + i].left == m_out[m_start + i].left &&
                       m_out[m_prevStart + i].right == m_out[m_start + i].right;
            if (same)
            {
                for (size_t i = 0; i < n; ++i)
                    m_out[m_prevStart + i].bottom = m_bottom;
                // The new band's rectangles are dropped after the earlier ones have been
                // stretched. m_prevStart stays on the stretched band, so a third equal band
                // extends it again: rows 0, 1 and 2 with the same spans end as one band 0..3.
                m_out.resize(m_start);
                return;
            }
        }
        m_prevStart = m_start;
    }
    // The box: the first band's top, the last band's bottom, the outermost spans of every band.
    void Finish()
    {
        if (m_out.empty())
        {
            m_region.m_box = {0, 0, 0, 0};
            return;
        }
        // A first guess from the first and last rectangles. Top and bottom are already final
        // because bands run downwards, while left and right still have to be compared with the
        // other bands.
        RECT b{m_out.front().left, m_out.front().top, m_out.back().right, m_out.back().bottom};
        for (size_t i = 0; i < m_out.size(); ++i)
        {
            // Within a band the first rectangle has the least left and the last one the greatest
            // right, so only those two are compared. A change of top marks the border between
            // bands.
            if (i == 0 || m_out[i].top != m_out[i - 1].top)
                b.left = std::min(b.left, m_out[i].left);
            if (i + 1 == m_out.size() || m_out[i + 1].top != m_out[i].top)
                b.right = std::max(b.right, m_out[i].right);
        }
        m_region.m_box = b;
    }

private:
    static constexpr size_t kNone = size_t(-1);
    // Refers to m_region's own rectangle list, so spans are written straight into the result
    // without a copy at the end.
    RectList& m_out;
    Region& m_region;
    LONG m_top = 0, m_bottom = 0;
    // Positions in m_out where the current band and the last kept one begin. They are indices
    // rather than pointers because the vector may move its storage as it grows.
    size_t m_start = 0, m_prevStart = kNone;
};

namespace
{

using Spans = std::vector<std::pair<int, int>>;

// Sorts and merges overlapping or touching spans.
void Normalize(Spans& s)
{
    // Sorting by start is what lets the loop compare each span with the last merged one alone.
    std::sort(s.begin(), s.end());
    Spans out;
    for (auto& sp : s)
    {
        if (sp.first >= sp.second)
            continue;
        // Spans that merely touch are merged as well: {3, 5} and {0, 3} become {0, 5}. The maximum
        // matters when a span lies inside the one before it, as {2, 4} does in {0, 9}.
        if (!out.empty() && sp.first <= out.back().second)
            out.back().second = std::max(out.back().second, sp.second);
        else
            out.push_back(sp);
    }
    s.swap(out);
}

// The end of the band that starts at `i`.
size_t BandEnd(const RectList& r, size_t i)
{
    // Reads r[i] at once, so `i` must be a valid index; Combine checks for the end of the list
    // before each later call. Rectangles of one band share their top, and no other band has it.
    const LONG top = r[i].top;
    size_t j = i + 1;
    while (j < r.size() && r[j].top == top)
        ++j;
    return j;
}

// Sorts rectangles by top, then left: small sets by comparison, larger ones by a radix sort on a
// key made of both coordinates relative to their least values (a few passes of 11 bits: two for a
// screenful), which keeps big sets linear. Sorted input (a region's own data) is left as it is.
void SortByTopThenLeft(std::vector<RECT>& rects)
{
    auto less = [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; };
    if (std::is_sorted(rects.begin(), rects.end(), less))
        return;
    if (rects.size() < 256)
    {
        std::sort(rects.begin(), rects.end(), less);
        return;
    }
    // The least values become the zero point of the key. This makes negative coordinates sort
    // correctly as unsigned numbers and keeps the key short.
    LONG minTop = INT_MAX, maxTop = INT_MIN, minLeft = INT_MAX, maxLeft = INT_MIN;
    for (const RECT& r : rects)
    {
        minTop = std::min(minTop, r.top);
        maxTop = std::max(maxTop, r.top);
        minLeft = std::min(minLeft, r.left);
        maxLeft = std::max(maxLeft, r.left);
    }
    // The number of bits needed to hold `v`: 0 for 0, and 11 for 1919. Tops and lefts that both
    // span 11 bits give a 22-bit key, which is two passes of the loop below.
    auto width = [](uint64_t v)
    {
        int bits = 0;
        while (v >> bits)
            ++bits;
        return bits;
    };
    const int leftBits = width(uint64_t(maxLeft - minLeft));
    const int bits = leftBits + width(uint64_t(maxTop - minTop));
    // Top takes the high bits and left the low ones, so comparing keys gives the same order as
    // `less`. leftBits must cover the widest left offset, or the left part would spill into the
    // top part.
    auto key = [&](const RECT& r) { return uint64_t(r.top - minTop) << leftBits | uint64_t(r.left - minLeft); };
    constexpr int kDigit = 11;
    constexpr size_t kBuckets = size_t(1) << kDigit;
    std::vector<RECT> other(rects.size());
    std::vector<uint32_t> starts(kBuckets);
    for (int shift = 0; shift < bits; shift += kDigit)
    {
        std::fill(starts.begin(), starts.end(), 0u);
        for (const RECT& r : rects)
            ++starts[key(r) >> shift & (kBuckets - 1)];
        uint32_t sum = 0;
        // Turns the counts into the index where each bucket starts: counts 3, 0, 2 become 0, 3, 3.
        for (uint32_t& c : starts)
            sum += std::exchange(c, sum);
        // Reading from front to back keeps rectangles with equal digits in their present order.
        // The method depends on this, as a later pass over higher digits must not undo the order
        // set by the lower ones.
        for (const RECT& r : rects)
            other[starts[key(r) >> shift & (kBuckets - 1)]++] = r;
        // After the swap `rects` holds the newest order, so the result is in the right vector
        // whether the number of passes is odd or even.
        rects.swap(other);
    }
}

// One band's spans of a and b combined by the operation, in one sweep over both lists' edges.
void CombineSpans(RegionBuilder& out, const RECT* a, const RECT* aEnd, const RECT* b, const RECT* bEnd, int mode)
{
    auto holds = [mode](bool inA, bool inB)
    {
        return mode == RGN_AND   ? (inA && inB)
               : mode == RGN_OR  ? (inA || inB)
               : mode == RGN_XOR ? (inA != inB)
                                 : (inA && !inB);
    };
    // inA and inB tell whether the sweep stands inside a span of each list, and thereby which edge
    // of the current span comes next: its right edge when inside, its left one when outside. `in`
    // is the combined state up to the last edge.
    bool inA = false, inB = false, in = false;
    LONG start = 0;
    // Stands for the next edge of a list that has run out, so that the other list's edges win the
    // minimum. This relies on real coordinates staying below INT_MAX.
    constexpr LONG kEnd = INT_MAX;
    while (a != aEnd || b != bEnd)
    {
        const LONG xa = a == aEnd ? kEnd : inA ? a->right : a->left;
        const LONG xb = b == bEnd ? kEnd : inB ? b->right : b->left;
        const LONG x = std::min(xa, xb);
        // Both lists are tested against x before the state is judged, so edges at the same place
        // take effect together. For OR of 0..5 and 5..9, one side ends and the other begins at x =
        // 5, the state stays inside, and a single span 0..9 comes out.
        if (xa == x)
        {
            if (inA)
                ++a;
            inA = !inA;
        }
        if (xb == x)
        {
            if (inB)
                ++b;
            inB = !inB;
        }
        const bool now = holds(inA, inB);
        if (now && !in)
            start = x;
        else if (!now && in)
            out.Span(start, x);
        in = now;
        // Once `a` has run out, AND and DIFF can produce nothing more; for AND the same goes for
        // `b`. An exhausted list is outside its last span, so `in` is false here and no open span
        // is lost.
        if ((mode == RGN_AND && (a == aEnd || b == bEnd)) || (mode == RGN_DIFF && a == aEnd))
            break;
    }
}

} // namespace

// Exact integer arithmetic keeps the shape symmetric, for any box up to INT_MAX on a side.
bool EllipseRow(const RECT& box, int y, int& x0, int& x1)
{
    // Widened before subtracting, since the difference of two int coordinates can exceed an int.
    const long long w = (long long)box.right - box.left, h = (long long)box.bottom - box.top;
    if (w <= 0 || h <= 0)
        return false;
    // Y2 is twice the distance from the box's centre to the centre of row y, which keeps it whole.
    // With X2 the same for a column, a pixel centre lies in the ellipse when X2^2 * h^2 <= w^2 *
    // (h^2 - Y2^2); the right side is `lim`. The products reach about 2^124, hence 128 bits.
    const __int128 Y2 = 2LL * y + 1 - ((long long)box.top + box.bottom), hh = (__int128)h * h;
    __int128 lim = (__int128)w * w * (hh - Y2 * Y2);
    // Negative when the row's centre lies above or below the box.
    if (lim < 0)
        return false;
    // The largest k with k^2 * h^2 <= lim.
    long long k = (long long)std::sqrt((long double)lim / (long double)hh);
    // The floating-point root is only a starting guess. These two loops move it to the exact
    // integer, so rounding in sqrt cannot change the shape.
    while (k > 0 && (__int128)k * k * hh > lim)
        --k;
    while ((__int128)(k + 1) * (k + 1) * hh <= lim)
        ++k;
    // X2 = 2x + 1 - (l + r) has the parity of l + r + 1.
    long long parity = ((long long)box.left + box.right + 1) & 1;
    // A column's X2 can only have this parity, so a k of the other parity steps down to the
    // nearest one that stands for a pixel centre. Box 0..4 by 0..4, row 0: Y2 = -3, lim = 112, k =
    // 2, parity 1, so k becomes 1 and the span is 1..3.
    if ((k & 1) != parity)
        --k;
    // Happens when k was 0 and the parity is odd: the row touches the ellipse but no pixel centre
    // lies within it.
    if (k < 0)
        return false;
    // Solves X2 = 2x + 1 - (left + right) for x. k and s have the same parity here, so both
    // halvings are exact, also for negative sums, and x1 is made exclusive by the added 1.
    long long s = (long long)box.left + box.right - 1;
    x0 = int((-k + s) / 2);
    x1 = int((k + s) / 2) + 1;
    return true;
}

void Region::SetRect(const RECT& r)
{
    // Reversed edges are swapped and far ones clamped. A rectangle without width or height leaves
    // an empty list and an all-zero box.
    m_rects.clear();
    RECT c{ClampCoord(std::min(r.left, r.right)), ClampCoord(std::min(r.top, r.bottom)),
           ClampCoord(std::max(r.left, r.right)), ClampCoord(std::max(r.top, r.bottom))};
    if (c.left < c.right && c.top < c.bottom)
        m_rects.push_back(c);
    m_box = m_rects.empty() ? RECT{0, 0, 0, 0} : c;
}

// rows[i] holds the spans of pixel row top + i, in no particular order. Equal neighbouring rows
// are folded by the builder, so a shape with straight sides ends up as few rectangles.
Region Region::FromSpans(int top, const std::vector<Spans>& rows)
{
    Region out;
    RegionBuilder b(out);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Works on a copy because `rows` is const. The builder needs the spans sorted, which
        // Normalize sees to.
        Spans s = rows[i];
        Normalize(s);
        b.Band(top + int(i), top + int(i) + 1);
        for (auto& sp : s)
            b.Span(sp.first, sp.second);
        b.EndBand();
    }
    b.Finish();
    return out;
}

Region Region::FromRects(std::vector<RECT> rects)
{
    // Compacts in place: n never passes the rectangle being read, and `c` is complete before it is
    // written, so no unread input is overwritten.
    size_t n = 0;
    for (const RECT& r : rects)
    {
        RECT c{ClampCoord(std::min(r.left, r.right)), ClampCoord(std::min(r.top, r.bottom)),
               ClampCoord(std::max(r.left, r.right)), ClampCoord(std::max(r.top, r.bottom))};
        if (c.left < c.right && c.top < c.bottom)
            rects[n++] = c;
    }
    rects.resize(n);
    // The sort is what makes the run detection below work, since it looks only at the previous
    // rectangle.
    SortByTopThenLeft(rects);
    // Runs that are banded as they stand: rectangles of one band (same top and bottom, left to right)
    // or of a band wholly below the last one.
    std::vector<Region> runs;
    for (size_t i = 0; i < rects.size();)
    {
        Region run;
        if (runs.empty())
            run.m_rects.reserve(rects.size()); // most sets are one run
        RegionBuilder b(run);
        b.Band(rects[i].top, rects[i].bottom);
        LONG right = INT_MIN;
        for (; i < rects.size(); ++i)
        {
            const RECT& r = rects[i];
            // A rectangle of the same band must also start at or right of the last one's right
            // edge. An overlapping one fails the test and, as its top lies above that band's
            // bottom, ends the run.
            const bool sameBand = run.m_rects.empty() || (r.top == run.m_rects.back().top &&
                                                          r.bottom == run.m_rects.back().bottom && r.left >= right);
            if (!sameBand)
            {
                // Starting inside the rows of the band before would break the banding, so the rest
                // goes to a new run. {0,0,10,10} then {5,5,15,15} makes two runs, as 5 < 10;
                // {0,0,10,10} then {0,10,5,20} stays in one.
                if (r.top < run.m_rects.back().bottom)
                    break;
                b.EndBand();
                b.Band(r.top, r.bottom);
            }
            b.Span(r.left, r.right);
            right = r.right;
        }
        b.EndBand();
        b.Finish();
        runs.push_back(std::move(run));
    }
    // Merge neighbours pairwise until one is left.
    while (runs.size() > 1)
    {
        size_t k = 0;
        // Merging in pairs halves the number of runs each round (5, 3, 2, 1), so a rectangle is
        // copied through few merges instead of through one for each run. An odd last run is
        // carried over. k never exceeds j, so results do not overwrite runs still to be read.
        for (size_t j = 0; j < runs.size(); j += 2)
            runs[k++] = j + 1 < runs.size() ? Combine(runs[j], runs[j + 1], RGN_OR) : std::move(runs[j]);
        runs.resize(k);
    }
    return runs.empty() ? Region() : std::move(runs.front());
}

unsigned long long Region::Area() const
{
    // The rectangles of a banded list do not overlap, so their areas can simply be added.
    unsigned long long a = 0;
    for (const RECT& r : m_rects)
        a += (unsigned long long)(r.right - r.left) * (unsigned long long)(r.bottom - r.top);
    return a;
}

bool Region::Contains(int x, int y) const
{
    // Points beyond the limits cannot be in a region whose coordinates are clamped. Refusing them
    // first also keeps x + 1 and y + 1 below from overflowing.
    if (x < -kCoordLimit || x >= kCoordLimit || y < -kCoordLimit || y >= kCoordLimit)
        return false;
    bool found = false;
    ForEachBand(RECT{x, y, x + 1, y + 1}, [&](LONG, LONG, const RECT*, const RECT*) { found = true; });
    return found;
}

bool Region::Intersects(const RECT& q) const
{
    // The callback's arguments do not matter here: being called at all is taken as a hit.
    bool found = false;
    ForEachBand(q, [&](LONG, LONG, const RECT*, const RECT*) { found = true; });
    return found;
}

void Region::Offset(int dx, int dy)
{
    if (m_rects.empty())
        return;
    // Within the limits nothing clamps, so every rectangle simply moves (the usual case).
    const long long l = (long long)m_box.left + dx, t = (long long)m_box.top + dy, r = (long long)m_box.right + dx,
                    b = (long long)m_box.bottom + dy;
    if (l >= -kCoordLimit && t >= -kCoordLimit && r <= kCoordLimit && b <= kCoordLimit)
    {
        for (RECT& rc : m_rects)
            rc = {rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy};
        m_box = {LONG(l), LONG(t), LONG(r), LONG(b)};
        return;
    }
    // Near the limits each edge is clamped by itself, so a rectangle pushed across the limit can
    // lose its width or height.
    for (RECT& r : m_rects)
    {
        r.left = ClampCoord((long long)r.left + dx);
        r.right = ClampCoord((long long)r.right + dx);
        r.top = ClampCoord((long long)r.top + dy);
        r.bottom = ClampCoord((long long)r.bottom + dy);
    }
    // Clamping may have collapsed rectangles at the limit; rebuild to keep the invariants.
    bool degenerate = std::any_of(m_rects.begin(), m_rects.end(),
                                  [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; });
    if (degenerate)
    {
        *this = FromRects(std::vector<RECT>(m_rects.begin(), m_rects.end()));
        return;
    }
    // Clamping keeps the order of values, so the clamped edges of the old box are still the
    // outermost edges of the clamped rectangles.
    if (!m_rects.empty())
        m_box = {ClampCoord((long long)m_box.left + dx), ClampCoord((long long)m_box.top + dy),
                 ClampCoord((long long)m_box.right + dx), ClampCoord((long long)m_box.bottom + dy)};
}

bool Region::operator==(const Region& o) const
{
    // Comparing lists is enough because it relies on the banded form: touching spans and equal
    // touching bands are joined, so the same area is written the same way. The box follows from
    // the list and is not compared.
    if (m_rects.size() != o.m_rects.size())
        return false;
    for (size_t i = 0; i < m_rects.size(); ++i)
        if (std::memcmp(&m_rects[i], &o.m_rects[i], sizeof(RECT)) != 0)
            return false;
    return true;
}

Region Region::Combine(const Region& a, const Region& b, int mode)
{
    // The early returns for empty operands are needed as well as quick: the sweep further down
    // reads A[0] and B[0], so both lists must hold something by then.
    if (mode == RGN_AND && (a.Empty() || b.Empty()))
        return {};
    if ((mode == RGN_OR || mode == RGN_XOR) && b.Empty())
        return a;
    if ((mode == RGN_OR || mode == RGN_XOR) && a.Empty())
        return b;
    if (mode == RGN_DIFF && (a.Empty() || b.Empty()))
        return a;
    // Right and bottom edges are exclusive, so boxes that only touch count as apart. OR and XOR
    // still go on to the sweep, where touching parts can be joined.
    const bool apart = a.m_box.left >= b.m_box.right || b.m_box.left >= a.m_box.right ||
                       a.m_box.top >= b.m_box.bottom || b.m_box.top >= a.m_box.bottom;
    if (apart && mode == RGN_AND)
        return {};
    if (apart && mode == RGN_DIFF)
        return a;
    // One side a rectangle that holds the other whole: the answer is one of the two as it stands
    // (clips, visible parts and update areas are mostly such).
    const auto holds = [](const Region& box, const Region& in)
    {
        return box.m_rects.size() == 1 && box.m_box.left <= in.m_box.left && box.m_box.top <= in.m_box.top &&
               box.m_box.right >= in.m_box.right && box.m_box.bottom >= in.m_box.bottom;
    };
    if (mode == RGN_AND || mode == RGN_OR)
    {
        if (holds(a, b))
            return mode == RGN_AND ? b : a;
        if (holds(b, a))
            return mode == RGN_AND ? a : b;
        if (mode == RGN_AND && a.m_rects.size() == 1 && b.m_rects.size() == 1)
        {
            // Copying `a` supplies a list that already has one element, which the next line
            // overwrites together with the box.
            Region out = a;
            out.m_box = out.m_rects[0] = IntersectRects(a.m_box, b.m_box); // not empty: they meet
            return out;
        }
    }
    // Everything in `a` lies under the single rectangle `b`, so nothing is left of it.
    if (mode == RGN_DIFF && holds(b, a))
        return {};
    const RectList &A = a.m_rects, &B = b.m_rects;
    Region out;
    out.m_rects.reserve(mode == RGN_AND ? std::min(A.size(), B.size()) : A.size() + B.size());
    RegionBuilder w(out);
    // ia and ea bound the current band of A, ib and eb that of B. Each pair moves on only when the
    // sweep has passed the band's bottom, since one band may be cut into several strips.
    size_t ia = 0, ib = 0, ea = BandEnd(A, 0), eb = BandEnd(B, 0);
    LONG y = std::min(A[0].top, B[0].top);
    while (ia < A.size() || ib < B.size())
    {
        if ((mode == RGN_AND && (ia == A.size() || ib == B.size())) || (mode == RGN_DIFF && ia == A.size()))
            break;
        const bool hasA = ia < A.size(), hasB = ib < B.size();
        const LONG topA = hasA ? A[ia].top : INT_MAX, topB = hasB ? B[ib].top : INT_MAX;
        // Jumps over rows that neither region covers, but never goes back up when a band is only
        // partly used.
        y = std::max(y, std::min(topA, topB));
        const bool inA = hasA && topA <= y, inB = hasB && topB <= y;
        // The strip ends at the next place where something changes: the bottom of a band it is in,
        // or the top of one still to come. OR of {0,0,10,10} and {5,5,15,15} gives the strips
        // 0..5, 5..10 and 10..15 with the spans 0..10, 0..15 and 5..15.
        const LONG y1 = std::min(inA ? A[ia].bottom : topA, inB ? B[ib].bottom : topB);
        w.Band(y, y1);
        // A region whose band does not cover this strip is passed as an empty range of null
        // pointers, which CombineSpans treats as a list that has already run out.
        CombineSpans(w, inA ? &A[ia] : nullptr, inA ? A.data() + ea : nullptr, inB ? &B[ib] : nullptr,
                     inB ? B.data() + eb : nullptr, mode);
        w.EndBand();
        y = y1;
        if (inA && A[ia].bottom <= y)
        {
            ia = ea;
            if (ia < A.size())
                ea = BandEnd(A, ia);
        }
        if (inB && B[ib].bottom <= y)
        {
            ib = eb;
            if (ib < B.size())
                eb = BandEnd(B, ib);
        }
    }
    w.Finish();
    return out;
}

namespace
{
long long FloorDiv(long long a, long long b)
{
    // C++ division rounds towards zero, so an inexact negative quotient is one too high: -7 / 2
    // gives -3 and is corrected to -4. Edges left of the origin or leaning left need this.
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

Region PolygonRegion(const std::vector<std::vector<POINT>>& polys, int fillMode, PixelPoint at)
{
    // Each edge, taken downwards, crosses the rows [top, bottom). In doubled coordinates (so that a
    // centre is whole; s is 1 for centres, 0 for corners) the first pixel at or right of the
    // crossing on row y is ceil(num / den) with den = 2 * dy and
    // num = 2 * x0 * dy + dx * (2 * (y - top) + s) - s * dy, which grows by 2 * dx a row: the
    // edge walks it exactly in whole numbers, quotient and remainder, with no division per row.
    struct Edge
    {
        // `dir` is 1 for an edge that was drawn downwards and -1 for one drawn upwards; the
        // winding rule adds these up.
        int top, bottom, dir;
        // x is the first pixel at or right of the crossing on the current row, and rem = x * den -
        // num, kept within 0..den-1, is how far rounding up went.
        long long x, rem, den, stepX, stepRem;
    };
    const long long s = at == PixelPoint::Centre ? 1 : 0;
    std::vector<Edge> edges;
    int minY = INT_MAX, maxY = INT_MIN;
    for (auto& poly : polys)
    {
        const size_t n = poly.size();
        // The modulo below closes the outline from the last point to the first. Outlines of fewer
        // than two points add nothing.
        for (size_t i = 0; i < n && n >= 2; ++i)
        {
            POINT a = {ClampCoord(poly[i].x), ClampCoord(poly[i].y)};
            POINT b = {ClampCoord(poly[(i + 1) % n].x), ClampCoord(poly[(i + 1) % n].y)};
            // A horizontal edge crosses no row, and its dy of 0 would make the divisor zero.
            if (a.y == b.y)
                continue;
            // Taken before the swap, which loses the direction in which the edge was drawn.
            const int dir = b.y > a.y ? 1 : -1;
            if (a.y > b.y)
                std::swap(a, b);
            const long long dx = b.x - a.x, dy = b.y - a.y, den = 2 * dy;
            const long long num = 2 * a.x * dy + dx * s - s * dy;
            // Adding den - 1 before the floor gives the ceiling. Edge (0,0) to (3,4) with centres:
            // den = 8, num = 3 - 4 = -1, x = 0, rem = 1, step = 6, stepX = 0, stepRem = 6. On the
            // next row rem falls to -5, so it becomes 3 and x becomes 1, which agrees with ceil(5
            // / 8).
            const long long x = FloorDiv(num + den - 1, den), step = 2 * dx;
            const long long stepX = FloorDiv(step, den);
            edges.push_back({a.y, b.y, dir, x, x * den - num, den, stepX, step - stepX * den});
            minY = std::min(minY, int(a.y));
            maxY = std::max(maxY, int(b.y));
        }
    }
    if (edges.empty())
        return {};
    // Sorted by top so that `next` can walk the list once. `active` holds pointers into this
    // vector, which must not be changed or reordered from here on.
    std::sort(edges.begin(), edges.end(), [](const Edge& p, const Edge& q) { return p.top < q.top; });
    std::vector<Spans> rows(size_t(maxY - minY));
    std::vector<Edge*> active;
    size_t next = 0;
    for (int y = minY; y < maxY; ++y)
    {
        while (next < edges.size() && edges[next].top == y)
            active.push_back(&edges[next++]);
        // Crossings move little from row to row: an insertion sort keeps the list in order cheaply.
        for (size_t i = 1; i < active.size(); ++i)
            for (size_t k = i; k > 0 && active[k]->x < active[k - 1]->x; --k)
                std::swap(active[k], active[k - 1]);
        Spans& row = rows[size_t(y - minY)];
        int wind = 0;
        // Each turn handles the gap between two neighbouring crossings, so the last crossing opens
        // none.
        for (size_t i = 0; i + 1 < active.size(); ++i)
        {
            wind += active[i]->dir;
            // For crossings at 0, 2, 4 and 6 of two nested outlines drawn the same way, the
            // winding sums are 1, 2, 1 and all three gaps are filled. The alternate rule takes
            // gaps 0 and 2 and leaves 2..4 as a hole.
            const bool inside = fillMode == WINDING ? wind != 0 : (i % 2) == 0;
            const long long x0 = active[i]->x, x1 = active[i + 1]->x;
            if (inside && x0 < x1)
                row.emplace_back(int(x0), int(x1));
        }
        size_t kept = 0;
        for (Edge* e : active)
        {
            // The edge does not reach the next row, so it leaves the list before being stepped.
            if (e->bottom == y + 1)
                continue;
            e->x += e->stepX;
            e->rem -= e->stepRem;
            // A negative remainder means that the crossing has passed x, so the ceiling is one
            // pixel further right.
            if (e->rem < 0)
            {
                e->rem += e->den;
                ++e->x;
            }
            active[kept++] = e;
        }
        active.resize(kept);
    }
    return Region::FromSpans(minY, rows);
}

Region EllipseRegion(const RECT& r, int fromRow, int toRow)
{
    RECT box{ClampCoord(std::min(r.left, r.right)), ClampCoord(std::min(r.top, r.bottom)),
             ClampCoord(std::max(r.left, r.right)), ClampCoord(std::max(r.top, r.bottom))};
    // fromRow and toRow cut the shape to the rows asked for. The curve is still computed from the
    // whole box, so a slice matches the same rows of the full ellipse.
    const int top = std::max<int>(box.top, fromRow), bottom = std::min<int>(box.bottom, toRow);
    // One span a row, straight into the bands (as FromSpans would lay them, without a list of
    // spans for each row): a check box's or radio button's discs are made on every paint.
    Region out;
    RegionBuilder b(out);
    for (int y = top; y < bottom; ++y)
    {
        int x0, x1;
        b.Band(y, y + 1);
        if (EllipseRow(box, y, x0, x1) && x0 < x1)
            b.Span(x0, x1);
        b.EndBand();
    }
    b.Finish();
    return out;
}

Region RoundRectRegion(const RECT& r, int cw, int ch, int fromRow, int toRow)
{
    RECT box{ClampCoord(std::min(r.left, r.right)), ClampCoord(std::min(r.top, r.bottom)),
             ClampCoord(std::max(r.left, r.right)), ClampCoord(std::max(r.top, r.bottom))};
    int w = box.right - box.left, h = box.bottom - box.top;
    // The sign of a corner size is ignored and the size is limited to the box, so the corner
    // ellipses cannot stick out of it.
    cw = std::clamp(std::abs(cw), 0, w);
    ch = std::clamp(std::abs(ch), 0, h);
    const int top = std::max<int>(box.top, fromRow), bottom = std::min<int>(box.bottom, toRow);
    // With a size below 2 a corner has no half to round off, so the result is a plain rectangle.
    // The maximum keeps bottom from lying above top when the row range misses the box, which would
    // otherwise make a rectangle with reversed edges.
    if (cw < 2 || ch < 2)
        return Region(RECT{box.left, top, box.right, std::max(top, bottom)});
    std::vector<Spans> rows(static_cast<size_t>(std::max(bottom - top, 0)));
    for (int y = top; y < bottom; ++y)
    {
        int x0 = box.left, x1 = box.right;
        RECT corner{};
        // The upper ch / 2 rows follow an ellipse set in the top left corner and the lower ch / 2
        // rows one in the bottom left; rows between them keep the full width. With ch = 10, five
        // rows at each end are curved.
        if (y < box.top + ch / 2)
            corner = {box.left, box.top, box.left + cw, box.top + ch};
        else if (y >= box.bottom - ch / 2)
            corner = {box.left, box.bottom - ch, box.left + cw, box.bottom};
        if (corner.right > corner.left)
        {
            int cx0, cx1;
            // A row that misses every pixel centre of the corner ellipse stays empty.
            if (!EllipseRow(corner, y, cx0, cx1))
                continue;
            x0 = cx0;
            // The inset on the left is repeated on the right: with a box of 0..100 and cx0 = 3 the
            // row is 3..97.
            x1 = box.right - (cx0 - box.left); // the right corner mirrors the left one
        }
        rows[size_t(y - top)].emplace_back(x0, x1);
    }
    return Region::FromSpans(top, rows);
}

// A logical region on a DC's surface.
Region LogicalRegionToSurface(DcObject& dc, const Region& rgn)
{
    const DcState& st = dc.st;
    // Here the mapping is a plain shift, which keeps the bands intact, so the region can be moved
    // as a whole.
    if (st.mapMode == MM_TEXT && !dc.Mirrored())
    {
        Region out = rgn;
        out.Offset(st.viewportOrg.x - st.windowOrg.x + dc.origin.x, st.viewportOrg.y - st.windowOrg.y + dc.origin.y);
        return out;
    }
    // Scaling or mirroring can reverse the order of rectangles or make some collapse or overlap,
    // so each is converted by itself and FromRects builds the bands anew.
    std::vector<RECT> rects;
    rects.reserve(rgn.Rects().size());
    for (const RECT& r : rgn.Rects())
        rects.push_back(DeviceToSurface(dc, dc.ToDeviceRect(r.left, r.top, r.right, r.bottom)));
    return Region::FromRects(std::move(rects));
}

void MergePendingUnion(RegionObject& r)
{
    std::lock_guard<std::mutex> g(r.pendingLock);
    // Checked under the lock, because another thread may have done the merge while this one
    // waited. The mutex already gives the ordering, so a relaxed load is enough.
    if (!r.hasPending.load(std::memory_order_relaxed))
        return;
    r.rgn = Region::Combine(r.rgn, Region::FromRects(std::move(r.pending)), RGN_OR);
    // The vector was moved from and its content is unspecified, so it is cleared before it is used
    // again.
    r.pending.clear();
    // Cleared last and with release order, so that a thread which reads false with acquire order
    // also sees the merged region.
    r.hasPending.store(false, std::memory_order_release);
}

} // namespace plat

using namespace plat;

namespace
{

HRGN NewRegion(Region r)
{
    auto o = std::make_shared<RegionObject>();
    o->rgn = std::move(r);
    return static_cast<HRGN>(AddObject(o));
}

// The clip a DC has, or its whole extent when it has none (ExtSelectClipRgn's starting point).
Region CurrentClipOrExtent(DcObject& dc)
{
    // The stored clip is in device units without the DC's origin, which is why the extent starts
    // at 0, 0. dc.Clip() is in surface coordinates, with the origin included.
    if (dc.st.clip)
        return *dc.st.clip;
    return Region(RECT{0, 0, dc.Width(), dc.Height()});
}

int SetClip(DcObject& dc, std::optional<Region> clip)
{
    dc.st.clip = std::move(clip);
    // Must follow the assignment and come before Clip() is read. The value returned describes
    // dc.Clip(), which is not necessarily the region passed in.
    dc.ClipChanged();
    return dc.Clip().Complexity();
}

} // namespace

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(Region(RECT{x1, y1, x2, y2}));
}
HRGN CreateRectRgnIndirect(const RECT* lprect)
{
    return lprect ? CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom) : nullptr;
}
HRGN CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h)
{
    return NewRegion(RoundRectRegion({x1, y1, x2, y2}, w, h));
}
HRGN CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return NewRegion(EllipseRegion({x1, y1, x2, y2}));
}
HRGN CreateEllipticRgnIndirect(const RECT* lprect)
{
    return lprect ? CreateEllipticRgn(lprect->left, lprect->top, lprect->right, lprect->bottom) : nullptr;
}

HRGN CreatePolygonRgn(const POINT* pptl, int cPoint, int iMode)
{
    // A count of 0 is accepted and gives a handle to an empty region rather than null.
    if (!pptl || cPoint < 0 || (iMode != ALTERNATE && iMode != WINDING))
        return nullptr;
    return NewRegion(PolygonRegion({std::vector<POINT>(pptl, pptl + cPoint)}, iMode));
}

HRGN CreatePolyPolygonRgn(const POINT* pptl, const INT* pc, int cPoly, int iMode)
{
    if (!pptl || !pc || cPoly < 0 || (iMode != ALTERNATE && iMode != WINDING))
        return nullptr;
    std::vector<std::vector<POINT>> polys;
    const POINT* p = pptl;
    for (int i = 0; i < cPoly; ++i)
    {
        if (pc[i] < 0)
            return nullptr;
        // The outlines lie one after another in a single array: counts 4 and 3 take points 0..3
        // and 4..6.
        polys.emplace_back(p, p + pc[i]);
        p += pc[i];
    }
    // All outlines go through one scan, so the fill rule works across them and an inner outline
    // can cut a hole.
    return NewRegion(PolygonRegion(polys, iMode));
}

namespace
{

RECT BoxUnion(const RECT& a, const RECT& b)
{
    // The all-zero box of an empty region must not take part, or it would stretch the union to the
    // origin.
    if (IsEmptyRect(a))
        return b;
    if (IsEmptyRect(b))
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// OR-ing `add` into `d` (one of the operands) waits in d's pending list when the result surely is
// not one rectangle: the two areas together fall short of the combined box. Otherwise (or when
// `add` is large) false, and the caller combines at once.
bool DeferUnion(RegionObject& d, const Region& add)
{
    // While unions wait, d.rgn holds the area without them; MergePendingUnion brings it up to
    // date.
    if (add.Rects().size() > 16)
        return false;
    std::lock_guard<std::mutex> g(d.pendingLock);
    const bool waiting = d.hasPending.load(std::memory_order_relaxed);
    // An upper bound of the area: overlaps between the waiting parts are counted more than once.
    // It errs on the side of combining at once.
    const unsigned long long area = waiting ? d.areaBound : d.rgn.Area();
    const RECT box = BoxUnion(waiting ? d.pendingBox : d.rgn.Box(), add.Box());
    const unsigned long long bound = area + add.Area();
    // Two 10 by 10 squares at x = 0 and x = 20 have area 200 in a box of 300, so the union cannot
    // be one rectangle and may wait. At x = 0 and x = 10 the box is 200 as well, the union may be
    // simple, and the caller must find out.
    if (add.Empty() || bound >= (unsigned long long)(box.right - box.left) * (unsigned long long)(box.bottom - box.top))
        return false;
    d.pending.insert(d.pending.end(), add.Rects().begin(), add.Rects().end());
    d.areaBound = bound;
    d.pendingBox = box;
    d.hasPending.store(true, std::memory_order_release);
    return true;
}

} // namespace

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    if (iMode == RGN_OR && hrgnDst && (hrgnDst == hrgnSrc1 || hrgnDst == hrgnSrc2))
    {
        // Growing a region by another: the destination's own pending list may take it.
        auto d = Find<RegionObject>(hrgnDst, OBJ_REGION);
        auto other = FindRegion(hrgnDst == hrgnSrc1 ? hrgnSrc2 : hrgnSrc1);
        if (!d || !other)
            return ERROR;
        // The answer is known without combining, as DeferUnion accepts only unions that cannot be
        // a single rectangle. A region OR-ed with itself takes the ordinary path.
        if (other != d && DeferUnion(*d, other->rgn))
            return COMPLEXREGION;
    }
    auto d = FindRegion(hrgnDst), a = FindRegion(hrgnSrc1);
    if (!d || !a || iMode < RGN_AND || iMode > RGN_COPY)
        return ERROR;
    // Copying needs no second source, so hrgnSrc2 is looked up only after this case.
    if (iMode == RGN_COPY)
    {
        d->rgn = a->rgn;
        return d->rgn.Complexity();
    }
    auto b = FindRegion(hrgnSrc2);
    if (!b)
        return ERROR;
    // Combine builds a separate result before the assignment, so the destination may also be one
    // of the sources.
    d->rgn = Region::Combine(a->rgn, b->rgn, iMode);
    return d->rgn.Complexity();
}

BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom)
{
    auto r = FindRegion(hrgn);
    if (!r)
        return FALSE;
    r->rgn.SetRect({left, top, right, bottom});
    return TRUE;
}

int OffsetRgn(HRGN hrgn, int x, int y)
{
    auto r = FindRegion(hrgn);
    if (!r)
        return ERROR;
    r->rgn.Offset(x, y);
    return r->rgn.Complexity();
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    auto r = FindRegion(hrgn);
    return r && r->rgn.Contains(x, y);
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect)
{
    auto r = FindRegion(hrgn);
    if (!r || !lprect)
        return FALSE;
    // The query's edges are put in order first, so a rectangle given with reversed corners works
    // the same.
    RECT q{std::min(lprect->left, lprect->right), std::min(lprect->top, lprect->bottom),
           std::max(lprect->left, lprect->right), std::max(lprect->top, lprect->bottom)};
    return r->rgn.Intersects(q);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    auto r = FindRegion(hrgn);
    if (!r || !lprc)
        return ERROR;
    *lprc = r->rgn.Box();
    return r->rgn.Complexity();
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2)
{
    auto a = FindRegion(hrgn1), b = FindRegion(hrgn2);
    if (!a || !b)
        return ERROR;
    return a->rgn == b->rgn;
}

DWORD GetRegionData(HRGN hrgn, DWORD nCount, LPRGNDATA lpRgnData)
{
    auto r = FindRegion(hrgn);
    if (!r)
        return 0;
    const auto& rects = r->rgn.Rects();
    DWORD size = DWORD(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    // Without a buffer the call reports the size needed; with one that is too small it returns 0
    // and writes nothing. Three rectangles take the header plus 3 * sizeof(RECT) bytes.
    if (!lpRgnData)
        return size;
    if (nCount < size)
        return 0;
    lpRgnData->rdh.dwSize = sizeof(RGNDATAHEADER);
    lpRgnData->rdh.iType = RDH_RECTANGLES;
    lpRgnData->rdh.nCount = DWORD(rects.size());
    lpRgnData->rdh.nRgnSize = DWORD(rects.size() * sizeof(RECT));
    lpRgnData->rdh.rcBound = r->rgn.Box();
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!rects.empty())
        std::memcpy(reinterpret_cast<char*>(lpRgnData) + sizeof(RGNDATAHEADER), rects.data(),
                    rects.size() * sizeof(RECT));
    return size;
}

HRGN ExtCreateRegion(const XFORM* lpx, DWORD nCount, const RGNDATA* lpData)
{
    // Only the identity transform is supported.
    if (!lpData || lpx || nCount < sizeof(RGNDATAHEADER) || lpData->rdh.iType != RDH_RECTANGLES ||
        lpData->rdh.dwSize < sizeof(RGNDATAHEADER) || nCount < lpData->rdh.dwSize + lpData->rdh.nCount * sizeof(RECT))
        return nullptr;
    std::vector<RECT> rects(lpData->rdh.nCount);
    // The rectangles are read from dwSize on, not from the end of the known header, so a longer
    // header is skipped correctly.
    if (!rects.empty())
        std::memcpy(rects.data(), reinterpret_cast<const char*>(lpData) + lpData->rdh.dwSize,
                    rects.size() * sizeof(RECT));
    // The caller's rectangles may overlap or come in any order; FromRects sorts and bands them.
    return NewRegion(Region::FromRects(std::move(rects)));
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    auto b = FindBrush(hbr);
    if (!dc || !r || !b)
        return FALSE;
    FillRegion(*dc, LogicalRegionToSurface(*dc, r->rgn), RealizeBrush(*dc, b.get()), 0xF0);
    return TRUE;
}

BOOL PaintRgn(HDC hdc, HRGN hrgn)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    if (!dc || !r)
        return FALSE;
    FillRegion(*dc, LogicalRegionToSurface(*dc, r->rgn), RealizeBrush(*dc, dc->st.brush.get()),
               Rop2ToRop3(dc->st.rop2));
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN hrgn)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    if (!dc || !r)
        return FALSE;
    FillRegion(*dc, LogicalRegionToSurface(*dc, r->rgn), Paint{}, 0x55);
    return TRUE;
}

BOOL FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    auto b = FindBrush(hbr);
    if (!dc || !r || !b || w < 0 || h < 0)
        return FALSE;
    // The frame is the region minus the region shrunk by w horizontally and h vertically.
    Region inner = r->rgn;
    // A pixel stays in `inner` only if the pixels w to its left and right and h above and below
    // are in the region too. For a 10 by 10 square with w = 1 and h = 2, inner is 1..9 by 2..8 and
    // the frame is the rest.
    for (auto [dx, dy] : {std::pair{w, 0}, {-w, 0}, {0, h}, {0, -h}})
    {
        Region moved = r->rgn;
        moved.Offset(dx, dy);
        inner = Region::Combine(inner, moved, RGN_AND);
    }
    Region frame = Region::Combine(r->rgn, inner, RGN_DIFF);
    // The frame is worked out in logical units and converted afterwards, so w and h scale with the
    // mapping mode.
    FillRegion(*dc, LogicalRegionToSurface(*dc, frame), RealizeBrush(*dc, b.get()), 0xF0);
    return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN hrgn)
{
    return ExtSelectClipRgn(hdc, hrgn, RGN_COPY);
}

int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode)
{
    auto dc = FindDC(hdc);
    if (!dc || mode < RGN_AND || mode > RGN_COPY)
        return ERROR;
    auto r = FindRegion(hrgn);
    if (!r)
    {
        // A null handle with RGN_COPY removes the clip. An unknown handle, or a null one with
        // another mode, is an error and leaves the clip alone.
        if (hrgn || mode != RGN_COPY)
            return ERROR;
        return SetClip(*dc, std::nullopt);
    }
    // The region is taken as device units and not mapped, unlike the rectangles of
    // IntersectClipRect and ExcludeClipRect, which are logical.
    if (mode == RGN_COPY)
        return SetClip(*dc, r->rgn);
    return SetClip(*dc, Region::Combine(CurrentClipOrExtent(*dc), r->rgn, mode));
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    return SetClip(*dc, CurrentClipOrExtent(*dc).Intersect(dc->ToDeviceRect(left, top, right, bottom)));
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    return SetClip(
        *dc, Region::Combine(CurrentClipOrExtent(*dc), Region(dc->ToDeviceRect(left, top, right, bottom)), RGN_DIFF));
}

int OffsetClipRgn(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return ERROR;
    // Without a clip there is nothing to move, and the DC stays unclipped.
    if (!dc->st.clip)
        return SIMPLEREGION;
    Region moved = *dc->st.clip;
    // The offset is logical: it is scaled, and on a mirrored DC x runs the other way, so its sign
    // is turned. Moving a copy leaves the DC's clip untouched until SetClip replaces it.
    moved.Offset(dc->Mirrored() ? -dc->ScaleX(x) : dc->ScaleX(x), dc->ScaleY(y));
    return SetClip(*dc, moved);
}

int GetClipBox(HDC hdc, LPRECT lprect)
{
    auto dc = FindDC(hdc);
    if (!dc || !lprect)
        return ERROR;
    const Region& clip = dc->Clip();
    RECT b = clip.Box();
    if (clip.Empty())
    {
        *lprect = {0, 0, 0, 0};
        return NULLREGION;
    }
    // Back to logical coordinates: the box's corners, mirrored edges as edges.
    b = {b.left - dc->origin.x, b.top - dc->origin.y, b.right - dc->origin.x, b.bottom - dc->origin.y};
    // Mirroring maps pixels to pixels, so the exclusive edges shift by one. If device x maps to 99
    // - x, the box 10..30 gives 99 - 29 = 70 and 99 - 9 = 90, still 20 wide; using 30 and 10 would
    // be off by one.
    POINT p0 = dc->FromDevice(dc->Mirrored() ? b.right - 1 : b.left, b.top);
    POINT p1 = dc->FromDevice(dc->Mirrored() ? b.left - 1 : b.right, b.bottom);
    *lprect = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
    return clip.Complexity();
}

int GetClipRgn(HDC hdc, HRGN hrgn)
{
    auto dc = FindDC(hdc);
    auto r = FindRegion(hrgn);
    if (!dc || !r)
        return -1;
    // Returns 0 for a DC without a clip and leaves the caller's region as it was; 1 means that the
    // clip was copied, in device units.
    if (!dc->st.clip)
        return 0;
    r->rgn = *dc->st.clip;
    return 1;
}

BOOL RectVisible(HDC hdc, const RECT* lprect)
{
    auto dc = FindDC(hdc);
    if (!dc || !lprect)
        return FALSE;
    // dc.Clip() is in surface coordinates, so the logical rectangle goes through device units to
    // the surface before the test.
    RECT d = DeviceToSurface(*dc, dc->ToDeviceRect(lprect->left, lprect->top, lprect->right, lprect->bottom));
    return dc->Clip().Intersects(d);
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    auto dc = FindDC(hdc);
    if (!dc)
        return FALSE;
    POINT p = dc->ToDevice(x, y);
    // The origin is added for the same reason as in RectVisible, here to a single point.
    return dc->Clip().Contains(p.x + dc->origin.x, p.y + dc->origin.y);
}
