// The walk map's editing operations on maps and parameters made of arbitrary bytes (coordinates and
// distances infinite, NaN or huge included): after every operation each connection names way points
// that exist, and merging, connecting, copying and cleaning give exactly what the plain pairwise
// loops give.
#include "tests/engine/WalkMapReference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

// Maps stay small enough for a connection between every two points; the pairwise loops (slower
// still: each new connection looked for among all) check maps up to kCheckedPoints.
constexpr size_t kMaxPoints = 512;
constexpr size_t kCheckedPoints = 128;

class Input
{
public:
    Input(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
    bool Empty() const { return m_pos >= m_n; }
    uint8_t Byte() { return m_pos < m_n ? m_d[m_pos++] : 0; }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(Byte()) << (8 * i);
        return v;
    }
    // Mostly small, readable numbers; now and then any bit pattern at all.
    float Number()
    {
        const uint8_t kind = Byte();
        if (kind < 200)
            return float(int8_t(Byte())) / 4.0f;
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    Vector Point() { return {Number(), Number(), Number()}; }

private:
    const uint8_t* m_d;
    size_t m_n;
    size_t m_pos = 0;
};

WalkMap MakeMap(Input& in)
{
    WalkMap m;
    const size_t points = in.Byte() % 48;
    for (size_t i = 0; i < points; ++i)
    {
        WayPoint w;
        w.pos = in.Point();
        w.set = uint16_t(in.Byte() % 4);
        w.flags = in.Byte() & 7;
        m.m_WayPoints.push_back(w);
    }
    const size_t connections = points ? in.Byte() % 64 : 0;
    for (size_t i = 0; i < connections; ++i)
        m.m_Connections.push_back({uint32_t(in.Byte() % points), uint32_t(in.Byte() % points)});
    const size_t floors = in.Byte() % 6;
    for (size_t i = 0; i < floors; ++i)
    {
        Floor f;
        f.pos = in.Point();
        f.sizeX = in.Number();
        f.sizeZ = in.Number();
        f.flags = in.Byte() & 1;
        m.m_Floors.push_back(f);
    }
    return m;
}

bool SameModel(const WalkMap& a, const WalkMap& b)
{
    if (a.m_WayPoints.size() != b.m_WayPoints.size() || a.m_Connections.size() != b.m_Connections.size())
        return false;
    for (size_t i = 0; i < a.m_WayPoints.size(); ++i)
        if (std::memcmp(&a.m_WayPoints[i].pos, &b.m_WayPoints[i].pos, sizeof(Vector)) != 0 ||
            a.m_WayPoints[i].flags != b.m_WayPoints[i].flags || a.m_WayPoints[i].set != b.m_WayPoints[i].set)
            return false;
    for (size_t i = 0; i < a.m_Connections.size(); ++i)
        if (a.m_Connections[i].a != b.m_Connections[i].a || a.m_Connections[i].b != b.m_Connections[i].b)
            return false;
    return true;
}

// Runs an operation on the map and, while the map is small enough, the pairwise loop on a copy: they
// must leave the same model.
template <class Fast, class Pairwise>
void Checked(WalkMap& m, Fast fast, Pairwise pairwise)
{
    const bool check = m.m_WayPoints.size() <= kCheckedPoints;
    WalkMap reference = check ? m : WalkMap();
    fast(m);
    if (!check)
        return;
    pairwise(reference);
    if (!SameModel(m, reference))
        std::abort();
}

void CheckIndexes(const WalkMap& m)
{
    for (const WayConnection& c : m.m_Connections)
        if (c.a >= m.m_WayPoints.size() || c.b >= m.m_WayPoints.size())
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    WalkMap m = MakeMap(in);
    Viewport view;
    for (int step = 0; step < 24 && !in.Empty(); ++step)
    {
        const uint8_t op = in.Byte();
        switch (op % 20)
        {
        case 0:
        {
            RECT r = {LONG(int8_t(in.Byte())), LONG(int8_t(in.Byte())), LONG(int8_t(in.Byte())),
                      LONG(int8_t(in.Byte()))};
            view.m_Scale = in.Number();
            m.SelectWayPoints(view, in.Number(), (op & 0x20) ? nullptr : &r, op & 0x40);
            m.SelectFloors(view, (op & 0x20) ? nullptr : &r, op & 0x80);
            break;
        }
        case 1:
            m.PrepareFloors();
            break;
        case 2:
            m.SelectOnSelectedFloors(op & 0x20);
            break;
        case 3:
        {
            const float lo = in.Number(), hi = in.Number();
            const bool connect = op & 0x20, disconnect = op & 0x40;
            Checked(
                m, [&](WalkMap& w) { w.ConnectDisconnect(lo, hi, connect, disconnect); },
                [&](WalkMap& w) { walkmapref::ConnectDisconnect(w, lo, hi, connect, disconnect); });
            break;
        }
        case 4:
        {
            // A copy doubles the map at most.
            if (m.m_WayPoints.size() >= kMaxPoints / 2)
                break;
            const Vector offset = in.Point();
            Checked(
                m, [&](WalkMap& w) { w.CopySelected(offset); },
                [&](WalkMap& w) { walkmapref::CopySelected(w, offset); });
            break;
        }
        case 5:
            m.RemoveSelected();
            break;
        case 6:
            m.RemoveSelectedFloors();
            break;
        case 7:
            m.SelectNotConnected();
            break;
        case 8:
            m.InvertSelection();
            break;
        case 9:
            m.SetSelectedSmallOnly(op & 0x20);
            break;
        case 10:
            m.SelectFloorsByArea(op & 0x20, op & 0x40, in.Number());
            break;
        case 11:
            m.RemoveSteepConnections(in.Number());
            break;
        case 12:
            m.MarkPortalNodes(in.Number());
            break;
        case 13:
        {
            // The grid may add up to 100000 way points; kept only while the map stays small.
            WalkMap grown = m;
            if (grown.AddGridOnSelectedFloors(in.Number()) && grown.m_WayPoints.size() <= kMaxPoints)
                m = std::move(grown);
            break;
        }
        case 14:
            m.Scale(in.Number());
            break;
        case 15:
            m.LevelWithFloors(in.Number(), op & 0x20);
            break;
        case 16:
            m.SelectOutsideSelectedFloors(in.Number());
            break;
        case 17:
        {
            const float distance = in.Number();
            Checked(
                m, [&](WalkMap& w) { w.MergeBelowDistance(distance); },
                [&](WalkMap& w) { walkmapref::MergeBelowDistance(w, distance); });
            break;
        }
        case 18:
            Checked(
                m, [](WalkMap& w) { w.CleanStructures(); }, [](WalkMap& w) { walkmapref::CleanStructures(w); });
            break;
        default:
            m.GeneratePortals();
            break;
        }
        CheckIndexes(m);
    }
    return 0;
}
