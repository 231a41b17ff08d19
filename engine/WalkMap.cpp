/*
 * Edits a walk map in memory and converts it to and from little-endian binary files. Connections
 * name their way points by index, so whatever removes or merges points has to renumber the
 * connections in the same step, which RemoveWayPoints does. Editing mostly acts on the Selected
 * flag: the select methods set or clear it, later calls read it, and the files leave it out. Bulk
 * connecting goes through ConnectionSet to avoid duplicates and through PointGrid to avoid
 * measuring far pairs. Loading reads the file, parses it into a temporary, scales that and then
 * moves it in, so a refused file leaves the map as it was.
 */
#include "engine/WalkMap.h"

#include "engine/HostPath.h"
#include "engine/LogBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <filesystem>

namespace
{

const char kContentsOld[4] = {'V', 'X', 'W', 'M'};
const char kContentsNew[4] = {'V', 'X', 'W', 'S'};
const char kFloorsMagic[4] = {'V', 'X', 'F', 'L'};
// Limits one AddGridOnSelectedFloors call over its selected floors together, not floor by floor.
const size_t kMaxGridPoints = 100000;

float Distance(const Vector& a, const Vector& b)
{
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool InRect(const Viewport& view, const RECT& rect, float radius, const Vector& p)
{
    // World x and z become screen x and y; height plays no part. The radius widens the rectangle
    // on each side, and the right and bottom edges are excluded: left 10, right 20 and radius 2
    // accept sx from 8 up to but not including 22.
    float sx = static_cast<float>(view.m_Rect.left) + (p.x - view.m_OriginX) * view.m_Scale;
    float sy = static_cast<float>(view.m_Rect.top) + (p.z - view.m_OriginZ) * view.m_Scale;
    return sx >= static_cast<float>(rect.left) - radius && sx < static_cast<float>(rect.right) + radius &&
           sy >= static_cast<float>(rect.top) - radius && sy < static_cast<float>(rect.bottom) + radius;
}

void SetFlag(uint32_t& flags, uint32_t bit, bool on)
{
    flags = on ? (flags | bit) : (flags & ~bit);
}

// Appends numbers low byte first whatever the host's byte order: U16(0x1234) writes 34 12. Reader
// takes them back in the same order, so a change to one needs the same change in the other.
class Writer
{
public:
    void Bytes(const char* p, size_t n) { m_out.append(p, n); }
    void U8(uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
    void F32(float f)
    {
        uint32_t v;
        // Copying the bits keeps the float exact and avoids reading it through a pointer of
        // another type.
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Vec(const Vector& p, float scale)
    {
        F32(p.x * scale);
        F32(p.y * scale);
        F32(p.z * scale);
    }
    std::string m_out;
};

// Reads a byte buffer it does not own, which must outlive it. A failure is remembered: the integer
// reads then give 0 instead of stopping, so the parsers can read a whole record and test Failed
// once afterwards. Values read before that test must not be used for anything lasting.
class Reader
{
public:
    Reader(const uint8_t* p, size_t n) : m_p(p), m_n(n) {}
    bool Need(size_t n)
    {
        // m_at stays at or below m_n, so this subtraction cannot wrap, while m_at + n could for a
        // huge n.
        if (m_n - m_at < n)
        {
            Fail("the file ends early");
            return false;
        }
        return true;
    }
    uint8_t U8()
    {
        if (!Need(1))
            return 0;
        return m_p[m_at++];
    }
    uint16_t U16()
    {
        // The low byte is read in its own statement because the operands of | may be evaluated in
        // either order.
        uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32()
    {
        uint32_t lo = U16();
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }
    float F32()
    {
        uint32_t v = U32();
        float f;
        std::memcpy(&f, &v, 4);
        // The bad value is still returned; the caller learns of it through Failed and Why. This
        // keeps NaN and infinities out of the positions and sizes that the parsers accept.
        if (!std::isfinite(f))
            Fail(std::string("a number is not finite (") + (std::isnan(f) ? "NaN" : f > 0 ? "+inf" : "-inf") + ")");
        return f;
    }
    Vector Vec(float scale)
    {
        Vector p;
        // Separate statements fix the order in which x, y and z are taken from the buffer.
        p.x = F32() * scale;
        p.y = F32() * scale;
        p.z = F32() * scale;
        return p;
    }
    bool Magic(const char (&m)[4])
    {
        if (!Need(4) || std::memcmp(m_p + m_at, m, 4) != 0)
            return false;
        m_at += 4;
        return true;
    }
    // A count whose records (each `record` bytes) must fit in what is left.
    bool Count(uint32_t& n, size_t record)
    {
        // Dividing what is left avoids the overflow that n * record could have. With 45 bytes left
        // and records of 20, a count of 2 passes and 3 fails. The check also stops a corrupt count
        // from driving a loop of billions of steps.
        n = U32();
        if (m_failed || n > (m_n - m_at) / record)
            return Fail("the file ends early"), false;
        return true;
    }
    bool Failed() const { return m_failed; }
    // What went wrong first.
    const std::string& Why() const { return m_why; }
    bool AtEnd() const { return m_at == m_n; }

private:
    void Fail(const std::string& why)
    {
        // A first failure often causes others, so the first reason is the one kept.
        if (!m_failed)
            m_why = why;
        m_failed = true;
    }

    const uint8_t* m_p;
    size_t m_n;
    size_t m_at = 0;
    bool m_failed = false;
    std::string m_why;
};

// The whole file; false with the system's reason.
bool ReadWhole(const char* path, std::string& out, std::string& why)
{
    // The stream may fail without setting errno, so a value left by an earlier call is cleared
    // first; 0 then reads as "unknown reason".
    errno = 0;
    std::ifstream in(engine::DiskPath(path ? path : ""), std::ios::binary);
    if (!in)
    {
        why = std::string("cannot open the file: ") + (errno ? std::strerror(errno) : "unknown reason");
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteWhole(const char* path, const std::string& data, const char* who)
{
    std::ofstream out(engine::DiskPath(path ? path : ""), std::ios::binary | std::ios::trunc);
    if (!out || !out.write(data.data(), static_cast<std::streamsize>(data.size())))
    {
        GLog->Write(std::string(who) + ": cannot save " + (path ? path : "(null)") + "\n");
        return false;
    }
    return true;
}

// Returns false so that a loader can log and leave in one statement.
bool Refuse(const char* who, const char* path, const std::string& reason)
{
    GLog->Write(std::string(who) + ": cannot load " + (path ? path : "(null)") + ": " + reason + "\n");
    return false;
}

bool IsFinite(const Vector& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The connections a map holds, by their two ends whichever way round, so that a connection is added
// only once without looking through all the others.
class ConnectionSet
{
public:
    // Starts from the connections already held. Later removals from the vector are not seen here,
    // so the set must be built after them.
    explicit ConnectionSet(const std::vector<WayConnection>& held = {})
    {
        for (const WayConnection& c : held)
            m_pairs.insert(Key(c.a, c.b));
    }
    // Appends a-b to connections unless it joins a point to itself or is held already.
    void Add(std::vector<WayConnection>& connections, uint32_t a, uint32_t b)
    {
        // The insert both tests and records the pair, which keeps this at constant time on
        // average. The vector passed must be the one the set was built from, or an empty one for
        // an empty set; otherwise the two disagree about what is held.
        if (a != b && m_pairs.insert(Key(a, b)).second)
            connections.push_back({a, b});
    }

private:
    // The smaller index goes in the high half, so 3-7 and 7-3 both become 3 * 2^32 + 7.
    static uint64_t Key(uint32_t a, uint32_t b) { return uint64_t(std::min(a, b)) << 32 | std::max(a, b); }
    std::unordered_set<uint64_t> m_pairs;
};

// Way points bucketed in cubes, so that the points within a distance of one are found among those of
// the 27 cubes around it instead of among all points.
class PointGrid
{
public:
    // The cube side for finding points within `reach` (finite, positive) among points whose
    // coordinates are at most maxAbs. Distance() works in float: for a pair it finds within reach,
    // the true difference along every axis is below reach * (1 + 2^-21) where its squares stay normal
    // floats, and below 1e-15 where they underflow, so the side has a margin over both. It is
    // also coarse enough for every cube index to stay exact.
    static double CellFor(double reach, double maxAbs) { return std::max({reach * 1.0625, 2e-15, maxAbs * 0x1p-40}); }

    // The side must come from CellFor with the same reach that is searched later. A reach of 16
    // gives a side of 17 for ordinary coordinates, so points at x = 16 and x = 32 land in cubes 0
    // and 1. Points within reach are thus at most one cube apart on an axis.
    explicit PointGrid(double cell) : m_cell(cell) {}

    // The point must be finite: converting an infinite or NaN quotient to int64_t in KeyOf is
    // undefined.
    void Add(uint32_t index, const Vector& p) { m_cells[KeyOf(p)].push_back(index); }

    // Every point added in the cube of p and the 26 around it, cube by cube, each in the order added.
    template <class Visit>
    void ForNear(const Vector& p, Visit visit) const
    {
        // The visit gets candidates, not matches: a cube's far corner lies beyond the reach, and p
        // itself comes up if it was added. The order is by cube, not by index, so callers that
        // need index order must sort or take the minimum.
        const Key k = KeyOf(p);
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz)
                {
                    auto it = m_cells.find({k.x + dx, k.y + dy, k.z + dz});
                    // find leaves empty cubes out of the map, where operator[] would create them.
                    if (it != m_cells.end())
                        for (uint32_t index : it->second)
                            visit(index);
                }
    }

private:
    struct Key
    {
        int64_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key& k) const
        {
            // The products wrap as unsigned numbers, negative cube indexes included. Different
            // cubes may share a hash; Key's equality keeps them apart.
            const uint64_t h = uint64_t(k.x) * 73856093u ^ uint64_t(k.y) * 19349663u ^ uint64_t(k.z) * 83492791u;
            return std::hash<uint64_t>()(h);
        }
    };
    Key KeyOf(const Vector& p) const
    {
        // floor keeps the cubes equally wide across zero: with a side of 17, x = -1 goes to cube
        // -1 and x = 1 to cube 0. The division is in double so that float rounding does not move a
        // point to another cube.
        return {int64_t(std::floor(double(p.x) / m_cell)), int64_t(std::floor(double(p.y) / m_cell)),
                int64_t(std::floor(double(p.z) / m_cell))};
    }

    double m_cell;
    std::unordered_map<Key, std::vector<uint32_t>, KeyHash> m_cells;
};

// The largest coordinate of the finite points among `indexes`.
double MaxAbsCoordinate(const std::vector<WayPoint>& points, const std::vector<uint32_t>& indexes)
{
    // One infinite coordinate would make the cube side infinite, so points that are not finite are
    // passed over. With no finite point the result is 0 and CellFor's other terms decide.
    double m = 0;
    for (uint32_t i : indexes)
        if (IsFinite(points[i].pos))
            m = std::max({m, std::fabs(double(points[i].pos.x)), std::fabs(double(points[i].pos.y)),
                          std::fabs(double(points[i].pos.z))});
    return m;
}

} // namespace

// pos is the centre and the edges count as covered: sizeX 4 at x = 10 covers 8 to 12. Height is
// ignored, so callers that care about it compare y themselves.
bool Floor::Covers(const Vector& p) const
{
    return std::fabs(p.x - pos.x) <= sizeX / 2 && std::fabs(p.z - pos.z) <= sizeZ / 2;
}

// ---- editing ----

void WalkMap::SelectWayPoints(const Viewport& view, float radius, const RECT* rect, bool select)
{
    // A null rectangle means the whole map. Points outside a given rectangle keep their flag, so
    // successive calls add to or take from the selection.
    for (WayPoint& w : m_WayPoints)
        if (!rect || InRect(view, *rect, radius, w.pos))
            SetFlag(w.flags, WayPoint::Selected, select);
}

// A floor is picked by its centre alone; a rectangle that touches just its edge does not reach it.
void WalkMap::SelectFloors(const Viewport& view, const RECT* rect, bool select)
{
    for (Floor& f : m_Floors)
        if (!rect || InRect(view, *rect, 0, f.pos))
            SetFlag(f.flags, Floor::Selected, select);
}

// The test is written as not greater than 0 so that a NaN area is dropped too. Floors of equal
// height keep their relative order. Pointers and indexes into m_Floors are invalid afterwards.
void WalkMap::PrepareFloors()
{
    // Floors without area hold nothing; the rest are ordered bottom-up, the order lookups use.
    m_Floors.erase(std::remove_if(m_Floors.begin(), m_Floors.end(), [](const Floor& f) { return !(f.Area() > 0); }),
                   m_Floors.end());
    std::stable_sort(m_Floors.begin(), m_Floors.end(),
                     [](const Floor& a, const Floor& b) { return a.pos.y < b.pos.y; });
}

void WalkMap::SelectOnSelectedFloors(bool select)
{
    // One selected floor covering the point is enough, hence the break. Points on no selected
    // floor keep their flag.
    for (WayPoint& w : m_WayPoints)
        for (const Floor& f : m_Floors)
            if ((f.flags & Floor::Selected) && f.Covers(w.pos))
            {
                SetFlag(w.flags, WayPoint::Selected, select);
                break;
            }
}

bool WalkMap::IsConnected(uint32_t a, uint32_t b) const
{
    // Looks through the whole list, which suits single questions; loops over many pairs use
    // ConnectionSet instead.
    for (const WayConnection& c : m_Connections)
        if ((c.a == a && c.b == b) || (c.a == b && c.b == a))
            return true;
    return false;
}

size_t WalkMap::SelectedCount() const
{
    return static_cast<size_t>(std::count_if(m_WayPoints.begin(), m_WayPoints.end(),
                                             [](const WayPoint& w) { return w.flags & WayPoint::Selected; }));
}

void WalkMap::ConnectDisconnect(float minDistance, float maxDistance, bool connect, bool disconnect)
{
    // Pairs of selected way points within [min, max] are connected (connect), the others
    // disconnected (disconnect). New connections come in the order of their first, then second
    // index; a pair already connected either way round is not added again.
    std::vector<uint32_t> selected;
    // A lookup by index, so that the disconnect pass tests both ends without searching the list of
    // selected points.
    std::vector<bool> isSelected(m_WayPoints.size());
    for (uint32_t i = 0; i < m_WayPoints.size(); ++i)
        if (m_WayPoints[i].flags & WayPoint::Selected)
        {
            selected.push_back(i);
            isSelected[i] = true;
        }
    auto inside = [&](uint32_t a, uint32_t b)
    {
        // Both limits are inclusive: with 10 and 50, distances of exactly 10 and 50 are inside. A
        // NaN distance fails both tests and counts as outside, so disconnect removes such a
        // connection.
        const float d = Distance(m_WayPoints[std::min(a, b)].pos, m_WayPoints[std::max(a, b)].pos);
        return d >= minDistance && d <= maxDistance;
    };
    // Runs before the ConnectionSet is built, which would otherwise still hold the removed pairs.
    // Connections with an unselected end are left alone whatever their length.
    if (disconnect)
        m_Connections.erase(std::remove_if(m_Connections.begin(), m_Connections.end(),
                                           [&](const WayConnection& c) {
                                               return c.a != c.b && isSelected[c.a] && isSelected[c.b] &&
                                                      !inside(c.a, c.b);
                                           }),
                            m_Connections.end());
    // No distance is below 0 (or compares with NaN): with such a maximum nothing is inside.
    if (!connect || !(maxDistance >= 0))
        return;
    ConnectionSet connected(m_Connections);
    auto add = [&](uint32_t a, uint32_t b)
    {
        if (inside(a, b))
            connected.Add(m_Connections, a, b);
    };
    // An infinite reach would give an infinite cube side, so the grid cannot serve this case.
    if (std::isinf(maxDistance))
    {
        // Every pair may be inside (even one whose distance overflows).
        for (size_t i = 0; i < selected.size(); ++i)
            for (size_t j = i + 1; j < selected.size(); ++j)
                add(selected[i], selected[j]);
        return;
    }
    // A pair beyond the maximum cannot be inside, and points with an infinite or NaN coordinate
    // are no finite distance from anything: only the pairs in neighbouring cubes are measured.
    PointGrid grid(PointGrid::CellFor(maxDistance, MaxAbsCoordinate(m_WayPoints, selected)));
    for (uint32_t i : selected)
        if (IsFinite(m_WayPoints[i].pos))
            grid.Add(i, m_WayPoints[i].pos);
    std::vector<uint32_t> near;
    for (uint32_t a : selected)
    {
        if (!IsFinite(m_WayPoints[a].pos))
            continue;
        near.clear();
        grid.ForNear(m_WayPoints[a].pos,
                     [&](uint32_t b)
                     {
                         // Taking just the higher index measures a pair once and skips the point
                         // itself.
                         if (b > a)
                             near.push_back(b);
                     });
        // The grid delivers points by cube; sorting restores the order by second index that new
        // connections are to have.
        std::sort(near.begin(), near.end());
        for (uint32_t b : near)
            add(a, b);
    }
}

void WalkMap::CopySelected(const Vector& offset)
{
    std::map<uint32_t, uint32_t> copyOf;
    // Fixed before the loop, because the copies are appended to the same vector and are themselves
    // selected: a live size would copy the copies without end.
    size_t count = m_WayPoints.size();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!(m_WayPoints[i].flags & WayPoint::Selected))
            continue;
        // A copy by value, since push_back may move the vector's storage and leave a reference
        // dangling.
        WayPoint copy = m_WayPoints[i];
        copy.pos.x += offset.x;
        copy.pos.y += offset.y;
        copy.pos.z += offset.z;
        m_WayPoints[i].flags &= ~WayPoint::Selected; // the selection moves to the copies
        copyOf[i] = static_cast<uint32_t>(m_WayPoints.size());
        m_WayPoints.push_back(copy);
    }
    ConnectionSet connected(m_Connections);
    const size_t connections = m_Connections.size();
    // A connection is copied when both ends were. With five points and 1 and 3 selected, the
    // copies are 5 and 6: connection 1-3 adds 5-6, while 1-2 adds nothing.
    for (size_t i = 0; i < connections; ++i)
    {
        const WayConnection c = m_Connections[i];
        if (copyOf.count(c.a) && copyOf.count(c.b))
            connected.Add(m_Connections, copyOf[c.a], copyOf[c.b]);
    }
}

// Needs one entry in remove per way point. A point's new index is the number of points kept before
// it: removing the middle one of three gives 0, 1, 1, so connection 0-2 becomes 0-1. The removed
// point's own entry is meaningless, which is why connections touching it are dropped before the
// lookup.
void WalkMap::RemoveWayPoints(const std::vector<bool>& remove)
{
    std::vector<uint32_t> newIndex(m_WayPoints.size());
    std::vector<WayPoint> kept;
    for (size_t i = 0; i < m_WayPoints.size(); ++i)
    {
        newIndex[i] = static_cast<uint32_t>(kept.size());
        if (!remove[i])
            kept.push_back(m_WayPoints[i]);
    }
    std::vector<WayConnection> connections;
    for (const WayConnection& c : m_Connections)
        if (!remove[c.a] && !remove[c.b])
            connections.push_back({newIndex[c.a], newIndex[c.b]});
    m_WayPoints = std::move(kept);
    m_Connections = std::move(connections);
}

void WalkMap::RemoveSelected()
{
    std::vector<bool> remove(m_WayPoints.size());
    for (size_t i = 0; i < m_WayPoints.size(); ++i)
        remove[i] = (m_WayPoints[i].flags & WayPoint::Selected) != 0;
    RemoveWayPoints(remove);
}

// Connections and portals do not refer to floors, so nothing needs renumbering here.
void WalkMap::RemoveSelectedFloors()
{
    m_Floors.erase(
        std::remove_if(m_Floors.begin(), m_Floors.end(), [](const Floor& f) { return f.flags & Floor::Selected; }),
        m_Floors.end());
}

// Adds the unlinked points to the current selection without clearing it first.
void WalkMap::SelectNotConnected()
{
    std::vector<bool> linked(m_WayPoints.size());
    for (const WayConnection& c : m_Connections)
        linked[c.a] = linked[c.b] = true;
    for (size_t i = 0; i < m_WayPoints.size(); ++i)
        if (!linked[i])
            m_WayPoints[i].flags |= WayPoint::Selected;
}

void WalkMap::InvertSelection()
{
    for (WayPoint& w : m_WayPoints)
        w.flags ^= WayPoint::Selected;
}

void WalkMap::SetSelectedSmallOnly(bool smallOnly)
{
    for (WayPoint& w : m_WayPoints)
        if (w.flags & WayPoint::Selected)
            SetFlag(w.flags, WayPoint::SmallMonstersOnly, smallOnly);
}

void WalkMap::SelectFloorsByArea(bool select, bool lower, float area)
{
    // Both comparisons are strict: a floor whose area equals the limit keeps its flag in either
    // mode.
    for (Floor& f : m_Floors)
        if (lower ? f.Area() < area : f.Area() > area)
            SetFlag(f.flags, Floor::Selected, select);
}

void WalkMap::RemoveSteepConnections(float threshold)
{
    // Without level geometry here, a connection "collides" when it climbs more than the threshold.
    m_Connections.erase(std::remove_if(m_Connections.begin(), m_Connections.end(),
                                       [&](const WayConnection& c)
                                       {
                                           const WayPoint& a = m_WayPoints[c.a];
                                           const WayPoint& b = m_WayPoints[c.b];
                                           // Anding both flag words demands that both ends are
                                           // selected. A climb equal to the threshold is kept.
                                           return (a.flags & b.flags & WayPoint::Selected) &&
                                                  std::fabs(a.pos.y - b.pos.y) > threshold;
                                       }),
                        m_Connections.end());
}

void WalkMap::MarkPortalNodes(float length)
{
    // Old marks go first, so the result depends on the present connections and length alone. The
    // second loop then marks both ends of each connection that is longer than length.
    for (WayPoint& w : m_WayPoints)
        w.flags &= ~WayPoint::PortalNode;
    for (const WayConnection& c : m_Connections)
        if (Distance(m_WayPoints[c.a].pos, m_WayPoints[c.b].pos) > length)
        {
            m_WayPoints[c.a].flags |= WayPoint::PortalNode;
            m_WayPoints[c.b].flags |= WayPoint::PortalNode;
        }
}

bool WalkMap::AddGridOnSelectedFloors(float step)
{
    // Written this way to refuse NaN as well as zero and negative steps.
    if (!(step > 0))
        return false;
    std::vector<WayPoint> added;
    for (const Floor& f : m_Floors)
    {
        if (!(f.flags & Floor::Selected))
            continue;
        // Points start at the low edge, so a size of 10 with a step of 4 gives floor(2.5) + 1 = 3
        // of them, at -5, -1 and 3 from the centre; the last 2 units stay bare.
        double nx = std::floor(f.sizeX / step) + 1, nz = std::floor(f.sizeZ / step) + 1;
        // A floor of no extent (a size below the step's negative, or one that is not a number, as a
        // file may hold) has no grid.
        if (!(nx >= 1 && nz >= 1))
            continue;
        // The counts are still doubles here, so a huge or infinite one is caught before the casts
        // to int below, where it would be undefined.
        if (nx * nz + static_cast<double>(added.size()) > kMaxGridPoints)
        {
            GLog->Write("Pathfinder: grid step too small, no way points added\n");
            return false;
        }
        for (int i = 0; i < static_cast<int>(nx); ++i)
            for (int j = 0; j < static_cast<int>(nz); ++j)
            {
                WayPoint w;
                w.pos = {f.pos.x - f.sizeX / 2 + static_cast<float>(i) * step, f.pos.y,
                         f.pos.z - f.sizeZ / 2 + static_cast<float>(j) * step};
                added.push_back(w);
            }
    }
    // Points enter the map after every floor has passed the limit, so a refusal adds none. They
    // come unconnected, and with no floor selected the call succeeds without adding.
    m_WayPoints.insert(m_WayPoints.end(), added.begin(), added.end());
    return true;
}

void WalkMap::Scale(float factor)
{
    for (WayPoint& w : m_WayPoints)
        w.pos = {w.pos.x * factor, w.pos.y * factor, w.pos.z * factor};
    for (Floor& f : m_Floors)
    {
        f.pos = {f.pos.x * factor, f.pos.y * factor, f.pos.z * factor};
        // A negative factor mirrors the positions, but a size must stay non-negative: Covers would
        // fail for the floor, and ParseFloors refuses negative sizes.
        f.sizeX *= std::fabs(factor);
        f.sizeZ *= std::fabs(factor);
    }
}

// up is the height that points get above their floor, and also how far above a point a floor may
// lie and still be chosen. With up 10, a point at y = 25 and floors at 0, 20 and 40, the limit is
// 35, floor 20 wins and the point moves to 30. A point with no such floor keeps its height.
void WalkMap::LevelWithFloors(float up, bool selectedOnly)
{
    for (WayPoint& w : m_WayPoints)
    {
        if (selectedOnly && !(w.flags & WayPoint::Selected))
            continue;
        // The highest floor under the point that is not above it.
        const Floor* best = nullptr;
        for (const Floor& f : m_Floors)
            if (f.Covers(w.pos) && f.pos.y <= w.pos.y + up && (!best || f.pos.y > best->pos.y))
                best = &f;
        if (best)
            w.pos.y = best->pos.y + up;
    }
}

// thickness extends the floors on each side, so a size of 4 and a thickness of 1 reach 3 from the
// centre. Existing selections stay. With no floor selected, every way point becomes selected.
void WalkMap::SelectOutsideSelectedFloors(float thickness)
{
    for (WayPoint& w : m_WayPoints)
    {
        bool inside = false;
        for (const Floor& f : m_Floors)
            if ((f.flags & Floor::Selected) && std::fabs(w.pos.x - f.pos.x) <= f.sizeX / 2 + thickness &&
                std::fabs(w.pos.z - f.pos.z) <= f.sizeZ / 2 + thickness)
                inside = true;
        if (!inside)
            w.flags |= WayPoint::Selected;
    }
}

void WalkMap::MergeBelowDistance(float distance)
{
    // Each way point closer than `distance` to an earlier kept one joins the first such: its
    // connections move there.
    const size_t n = m_WayPoints.size();
    std::vector<uint32_t> target(n);
    std::vector<bool> remove(n);
    for (uint32_t i = 0; i < n; ++i)
        target[i] = i;
    // j is a kept point in both branches below, so a target never needs following a second time.
    // For x = 0, 3 and 6 with distance 4, the second joins the first, but the third is kept: it is
    // 6 from the first, and the joined point no longer attracts others.
    auto join = [&](uint32_t i, uint32_t j)
    {
        target[i] = j;
        remove[i] = true;
    };
    if (std::isinf(distance) && distance > 0)
    {
        // Every pair whose distance does not overflow is close enough: the kept points are few.
        std::vector<uint32_t> kept;
        for (uint32_t i = 0; i < n; ++i)
        {
            auto it =
                std::find_if(kept.begin(), kept.end(),
                             [&](uint32_t j) { return Distance(m_WayPoints[i].pos, m_WayPoints[j].pos) < distance; });
            if (it != kept.end())
                join(i, *it);
            else
                kept.push_back(i);
        }
    }
    else if (distance > 0)
    {
        // Only kept points go into the grid; a point with an infinite or NaN coordinate is no
        // finite distance from anything and is kept without being looked for.
        std::vector<uint32_t> all(n);
        for (uint32_t i = 0; i < n; ++i)
            all[i] = i;
        PointGrid grid(PointGrid::CellFor(distance, MaxAbsCoordinate(m_WayPoints, all)));
        for (uint32_t i = 0; i < n; ++i)
        {
            const Vector& p = m_WayPoints[i].pos;
            if (!IsFinite(p))
                continue;
            // Stands for no match. The grid's order is by cube, so the lowest index is searched
            // for explicitly; testing j < first before measuring saves distance calculations.
            uint32_t first = UINT32_MAX;
            grid.ForNear(p,
                         [&](uint32_t j)
                         {
                             if (j < first && Distance(p, m_WayPoints[j].pos) < distance)
                                 first = j;
                         });
            if (first != UINT32_MAX)
                join(i, first);
            else
                grid.Add(i, p);
        }
    }
    // Must come before RemoveWayPoints, because target holds the old indexes. Two ends merged into
    // one point give a connection to itself, and two connections may become the same pair; Add
    // drops both cases. This also runs when the distance is zero, negative or NaN and no point is
    // merged.
    std::vector<WayConnection> moved;
    moved.swap(m_Connections);
    ConnectionSet connected;
    for (const WayConnection& c : moved)
        connected.Add(m_Connections, target[c.a], target[c.b]);
    RemoveWayPoints(remove);
}

// Keeps the first of equal connections, in their order, and drops those from a point to itself.
// Portals are emptied, not rebuilt; GeneratePortals makes them from the connections.
void WalkMap::CleanStructures()
{
    std::vector<WayConnection> connections;
    connections.swap(m_Connections);
    ConnectionSet connected;
    for (const WayConnection& c : connections)
        connected.Add(m_Connections, c.a, c.b);
    m_Portals.clear();
}

void WalkMap::GeneratePortals()
{
    // The pair is stored smaller set first, so connections from set 2 to 1 and from 1 to 2 yield
    // one portal. The ordered set also makes the result independent of the order of connections.
    // Set 0 counts like the others.
    std::set<std::pair<uint16_t, uint16_t>> pairs;
    for (const WayConnection& c : m_Connections)
    {
        uint16_t a = m_WayPoints[c.a].set, b = m_WayPoints[c.b].set;
        if (a != b)
            pairs.insert({std::min(a, b), std::max(a, b)});
    }
    m_Portals.clear();
    for (const auto& [a, b] : pairs)
        m_Portals.push_back({a, b});
}

// ---- files ----

std::string WalkMap::WriteContents(float scale, Format format) const
{
    // The layout must match ParseContents field for field, including the record sizes given to
    // Count there: 4 bytes a set, 16 or 20 a way point, 8 a connection and 4 a portal. The old
    // format leaves out sets, portals and the points' set numbers, so saving in it loses them.
    Writer w;
    w.Bytes(format == New ? kContentsNew : kContentsOld, 4);
    w.U32(1);
    if (format == New)
    {
        w.U32(static_cast<uint32_t>(m_Sets.size()));
        for (const WaySet& s : m_Sets)
        {
            w.U16(s.id);
            w.U8(s.enabled ? 1 : 0);
            // A filler byte that brings the record to 4 bytes; the reader skips it.
            w.U8(0);
        }
    }
    w.U32(static_cast<uint32_t>(m_WayPoints.size()));
    for (const WayPoint& p : m_WayPoints)
    {
        w.Vec(p.pos, scale);
        if (format == New)
        {
            w.U16(p.set);
            // Two filler bytes: 12 for the position, 2 for the set, these 2 and 4 for the flags
            // make 20.
            w.U16(0);
        }
        w.U32(p.flags & ~static_cast<uint32_t>(WayPoint::Selected));
    }
    w.U32(static_cast<uint32_t>(m_Connections.size()));
    for (const WayConnection& c : m_Connections)
    {
        w.U32(c.a);
        w.U32(c.b);
    }
    if (format == New)
    {
        w.U32(static_cast<uint32_t>(m_Portals.size()));
        for (const Portal& p : m_Portals)
        {
            w.U16(p.setA);
            w.U16(p.setB);
        }
    }
    return w.m_out;
}

std::string WalkMap::WriteFloors(float scale, Format format) const
{
    Writer w;
    w.Bytes(kFloorsMagic, 4);
    // Both formats share the magic and the 24-byte record, so this number is what tells them apart
    // on loading.
    w.U32(format == New ? 2 : 1);
    w.U32(static_cast<uint32_t>(m_Floors.size()));
    for (const Floor& f : m_Floors)
    {
        w.Vec(f.pos, scale);
        w.F32(f.sizeX * std::fabs(scale));
        w.F32(f.sizeZ * std::fabs(scale));
        w.U32(f.flags & ~static_cast<uint32_t>(Floor::Selected));
    }
    return w.m_out;
}

bool WalkMap::ParseContents(const uint8_t* data, size_t size, Format format, WalkMap& out, std::string& error)
{
    Reader r(data, size);
    WalkMap map;
    // The comma form sets the error text and then returns false. out is untouched until the end,
    // so a failure at a later step leaves it whole as well.
    if (!r.Magic(format == New ? kContentsNew : kContentsOld))
        return error = "not a walk-map file of this kind", false;
    // A file that ends here reads as 0, so Failed separates a short file from a wrong version.
    if (r.U32() != 1)
        return error = r.Failed() ? "truncated" : "unknown version", false;
    uint32_t n = 0;
    std::set<uint16_t> setIds;
    if (format == New)
    {
        if (!r.Count(n, 4))
            return error = "truncated set list", false;
        for (uint32_t i = 0; i < n; ++i)
        {
            WaySet s;
            s.id = r.U16();
            s.enabled = r.U8() != 0;
            r.U8();
            if (!setIds.insert(s.id).second)
                return error = "set " + std::to_string(s.id) + " listed twice", false;
            map.m_Sets.push_back(s);
        }
    }
    if (!r.Count(n, format == New ? 20 : 16))
        return error = "truncated way-point list", false;
    for (uint32_t i = 0; i < n; ++i)
    {
        WayPoint w;
        w.pos = r.Vec(1.0f);
        if (format == New)
        {
            w.set = r.U16();
            r.U16();
            // Set 0 needs no entry in the list; other numbers must have been listed above.
            if (w.set != 0 && !setIds.count(w.set))
                return error = "way point " + std::to_string(i) + " names an unknown set", false;
        }
        w.flags = r.U32() & ~static_cast<uint32_t>(WayPoint::Selected);
        // Count has already made sure of the bytes for the whole list, so what can fail inside the
        // record is a number that is not finite.
        if (r.Failed())
            return error = "way point " + std::to_string(i) + ": " + r.Why(), false;
        map.m_WayPoints.push_back(w);
    }
    if (!r.Count(n, 8))
        return error = "truncated connection list", false;
    for (uint32_t i = 0; i < n; ++i)
    {
        // Braces evaluate their items left to right, so a is read before b.
        WayConnection c{r.U32(), r.U32()};
        // The editing methods index m_WayPoints with these ends unchecked and depend on this range
        // test. Repeated connections are accepted and stay until CleanStructures or a merge.
        if (c.a >= map.m_WayPoints.size() || c.b >= map.m_WayPoints.size() || c.a == c.b)
            return error = "connection " + std::to_string(i) + " is invalid", false;
        map.m_Connections.push_back(c);
    }
    if (format == New)
    {
        if (!r.Count(n, 4))
            return error = "truncated portal list", false;
        for (uint32_t i = 0; i < n; ++i)
            map.m_Portals.push_back({r.U16(), r.U16()});
    }
    if (r.Failed())
        return error = r.Why(), false;
    // Leftover bytes mean that the counts and the file disagree, so it is refused rather than
    // partly used.
    if (!r.AtEnd())
        return error = "unexpected data after the end", false;
    out = std::move(map);
    return true;
}

bool WalkMap::ParseFloors(const uint8_t* data, size_t size, Format format, std::vector<Floor>& out, std::string& error)
{
    Reader r(data, size);
    if (!r.Magic(kFloorsMagic))
        return error = "not a floors file", false;
    // The version must fit the requested format exactly: floors written as New carry 2 and are
    // refused when read as the old format.
    if (r.U32() != (format == New ? 2u : 1u))
        return error = r.Failed() ? "truncated" : "floors of the other path-finder or an unknown version", false;
    uint32_t n = 0;
    if (!r.Count(n, 24))
        return error = "truncated floor list", false;
    std::vector<Floor> floors;
    for (uint32_t i = 0; i < n; ++i)
    {
        Floor f;
        f.pos = r.Vec(1.0f);
        f.sizeX = r.F32();
        f.sizeZ = r.F32();
        f.flags = r.U32() & ~static_cast<uint32_t>(Floor::Selected);
        if (r.Failed())
            return error = "floor " + std::to_string(i) + ": " + r.Why(), false;
        // Zero passes; PrepareFloors is what removes floors without area.
        if (f.sizeX < 0 || f.sizeZ < 0)
            return error = "floor " + std::to_string(i) + " has a negative size", false;
        floors.push_back(f);
    }
    if (r.Failed())
        return error = r.Why(), false;
    if (!r.AtEnd())
        return error = "unexpected data after the end", false;
    out = std::move(floors);
    return true;
}

bool WalkMap::SaveContents(const char* path, float scale, Format format, const char* who) const
{
    // Saving and loading both multiply by their scale, so a map saved with 0.01 needs 100 on
    // loading to regain its size.
    return WriteWhole(path, WriteContents(scale, format), who);
}

bool WalkMap::SaveFloors(const char* path, float scale, Format format, const char* who) const
{
    return WriteWhole(path, WriteFloors(scale, format), who);
}

bool WalkMap::LoadContents(const char* path, float scale, Format format, bool withoutPortals, const char* who)
{
    std::string data, error;
    WalkMap loaded;
    if (!ReadWhole(path, data, error))
        return Refuse(who, path, error);
    if (!ParseContents(reinterpret_cast<const uint8_t*>(data.data()), data.size(), format, loaded, error))
        return Refuse(who, path, error);
    // Scaling the temporary leaves the floors of this map out of it.
    loaded.Scale(scale);
    if (withoutPortals)
        loaded.m_Portals.clear();
    // The members are moved one by one because loaded has no floors: assigning the whole object
    // would wipe the floors held here.
    m_WayPoints = std::move(loaded.m_WayPoints);
    m_Connections = std::move(loaded.m_Connections);
    m_Sets = std::move(loaded.m_Sets);
    m_Portals = std::move(loaded.m_Portals);
    return true;
}

void WalkMap::Append(const WalkMap& other)
{
    // Taken before the points are appended, this is the shift for the other map's indexes: with
    // 100 points held, its connection 2-5 becomes 102-105.
    uint32_t base = static_cast<uint32_t>(m_WayPoints.size());
    // A set whose id is already held keeps this map's entry, its enabled state included. The other
    // map's portals and floors are not taken over.
    for (const WaySet& s : other.m_Sets)
        if (std::none_of(m_Sets.begin(), m_Sets.end(), [&](const WaySet& mine) { return mine.id == s.id; }))
            m_Sets.push_back(s);
    m_WayPoints.insert(m_WayPoints.end(), other.m_WayPoints.begin(), other.m_WayPoints.end());
    ConnectionSet connected(m_Connections);
    for (const WayConnection& c : other.m_Connections)
        connected.Add(m_Connections, base + c.a, base + c.b);
}

bool WalkMap::MergeContents(const char* path, float scale, Format format, const char* who)
{
    std::string data, error;
    WalkMap loaded;
    if (!ReadWhole(path, data, error))
        return Refuse(who, path, error);
    if (!ParseContents(reinterpret_cast<const uint8_t*>(data.data()), data.size(), format, loaded, error))
        return Refuse(who, path, error);
    loaded.Scale(scale);
    // Points that coincide with existing ones stay separate; MergeBelowDistance can join them
    // afterwards.
    Append(loaded);
    return true;
}

bool WalkMap::LoadFloors(const char* path, float scale, Format format, const char* who)
{
    std::string data, error;
    std::vector<Floor> floors;
    if (!ReadWhole(path, data, error))
        return Refuse(who, path, error);
    if (!ParseFloors(reinterpret_cast<const uint8_t*>(data.data()), data.size(), format, floors, error))
        return Refuse(who, path, error);
    // A temporary map with nothing but these floors lets Scale treat them as it treats others,
    // without touching this map's way points. The floors held so far are replaced, not added to,
    // and keep the file's order until PrepareFloors sorts them.
    WalkMap scaled;
    scaled.m_Floors = std::move(floors);
    scaled.Scale(scale);
    m_Floors = std::move(scaled.m_Floors);
    return true;
}
