// The walk map's editing operations on maps and parameters made of arbitrary bytes (coordinates and
// distances infinite, NaN or huge included): after every operation each connection names way points
// that exist, and merging, connecting, copying and cleaning give exactly what the plain pairwise
// loops give.
//
// Seeds: fuzz/corpus/walkmap_editing, maps and every operation (some with infinite, NaN and huge
// numbers), written by the target when VEX_WRITE_SEEDS names a folder.
#include "tests/engine/WalkMapReference.h"

#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

// Maps stay small enough for a connection between every two points; the pairwise loops (slower
// still: each new connection looked for among all) check maps up to kCheckedPoints.
constexpr size_t kMaxPoints = 512;
constexpr size_t kCheckedPoints = 128;

class Input : public fuzzsupport::Input
{
public:
    using fuzzsupport::Input::Input;
    // Mostly small, readable numbers; now and then any bit pattern at all.
    float Number()
    {
        const uint8_t kind = Byte();
        if (kind < 200)
            return float(int8_t(Byte())) / 4.0f;
        const uint32_t bits = Bits<uint32_t>();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    Vector Point() { return {Number(), Number(), Number()}; }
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

enum Op : uint8_t
{
    opSelect,
    opPrepareFloors,
    opSelectOnFloors,
    opConnect,
    opCopy,
    opRemove,
    opRemoveFloors,
    opSelectNotConnected,
    opInvert,
    opSmallOnly,
    opSelectFloorsByArea,
    opRemoveSteep,
    opMarkPortals,
    opGrid,
    opScale,
    opLevel,
    opSelectOutside,
    opMerge,
    opClean,
    opPortals
};
// Flags an operation byte carries above its number.
constexpr uint8_t kFlagA = 0x20, kFlagB = 0x40, kFlagC = 0x80;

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

// ---- seeds: inputs written the way Input and MakeMap read them ----

class Program
{
public:
    Program& Byte(uint8_t b)
    {
        m_bytes += char(b);
        return *this;
    }
    // A small number: a multiple of a quarter in -32..31.75.
    Program& Number(float f) { return Byte(0).Byte(uint8_t(int8_t(f * 4))); }
    // Any bit pattern: infinities, NaN, huge and tiny numbers.
    Program& Bits(float f)
    {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Byte(200);
        for (int i = 0; i < 4; ++i)
            Byte(uint8_t(bits >> (8 * i)));
        return *this;
    }
    Program& Point(float x, float y, float z) { return Number(x).Number(y).Number(z); }
    // The operation's byte: its number modulo 20, the flags in the three high bits.
    Program& Op(Op op, uint8_t flags = 0)
    {
        for (int b = op;; b += 20)
            if ((b & (kFlagA | kFlagB | kFlagC)) == flags)
                return Byte(uint8_t(b));
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

// A map of a 3 x 3 grid of way points two apart, a row connected, and two floors under it.
Program GridMap()
{
    Program p;
    p.Byte(9);
    for (int i = 0; i < 9; ++i)
        p.Point(float(i % 3) * 2, 0, float(i / 3) * 2).Byte(uint8_t(i % 2)).Byte(i == 4 ? 1 : 0);
    p.Byte(2).Byte(0).Byte(1).Byte(1).Byte(2);
    p.Byte(2);
    p.Point(2, 0, 2).Number(6).Number(6).Byte(1);
    p.Point(10, -1, 10).Number(3).Number(2.5f).Byte(0);
    return p;
}

void WriteSeeds()
{
    Program select = GridMap();
    select.Op(opSelect).Byte(0).Byte(0).Byte(100).Byte(100).Number(1).Number(1.5f);
    select.Op(opSelect, kFlagA | kFlagB | kFlagC).Byte(0).Byte(0).Byte(0).Byte(0).Number(2).Number(0.5f);
    select.Op(opConnect, kFlagA).Number(0.5f).Number(3);
    select.Op(opMerge).Number(2.25f);
    select.Op(opClean);
    select.Op(opConnect, kFlagB).Number(0).Number(10);
    fuzzsupport::WriteSeed("seed-select-connect-merge", select.Bytes());

    Program floors = GridMap();
    floors.Op(opPrepareFloors);
    floors.Op(opSelectFloorsByArea, kFlagA | kFlagB).Number(20);
    floors.Op(opSelectOnFloors, kFlagA);
    floors.Op(opCopy).Point(8, 1, 0);
    floors.Op(opGrid).Number(2);
    floors.Op(opLevel, kFlagA).Number(0.5f);
    floors.Op(opSelectOutside).Number(1);
    floors.Op(opRemoveFloors);
    fuzzsupport::WriteSeed("seed-floors-copy-grid", floors.Bytes());

    Program other = GridMap();
    for (Op op : {opSelectNotConnected, opInvert})
        other.Op(op);
    other.Op(opSmallOnly, kFlagA);
    other.Op(opRemoveSteep).Number(0.75f);
    other.Op(opMarkPortals).Number(3);
    other.Op(opScale).Number(1.5f);
    other.Op(opPortals);
    other.Op(opRemove);
    fuzzsupport::WriteSeed("seed-remove-scale-portals", other.Bytes());

    Program odd = GridMap();
    odd.Op(opConnect, kFlagA).Bits(-INFINITY).Bits(INFINITY);
    odd.Op(opMerge).Bits(NAN);
    odd.Op(opScale).Bits(3.0e38f);
    odd.Op(opGrid).Bits(1.0e-30f);
    odd.Op(opCopy).Number(0).Bits(NAN).Number(0);
    odd.Op(opMerge).Bits(INFINITY);
    fuzzsupport::WriteSeed("seed-odd-numbers", odd.Bytes());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::WriteSeedsIfAsked(&WriteSeeds);
    return 0;
}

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
        case opSelect:
        {
            RECT r = {LONG(int8_t(in.Byte())), LONG(int8_t(in.Byte())), LONG(int8_t(in.Byte())),
                      LONG(int8_t(in.Byte()))};
            view.m_Scale = in.Number();
            m.SelectWayPoints(view, in.Number(), (op & kFlagA) ? nullptr : &r, op & kFlagB);
            m.SelectFloors(view, (op & kFlagA) ? nullptr : &r, op & kFlagC);
            break;
        }
        case opPrepareFloors:
            m.PrepareFloors();
            break;
        case opSelectOnFloors:
            m.SelectOnSelectedFloors(op & kFlagA);
            break;
        case opConnect:
        {
            const float lo = in.Number(), hi = in.Number();
            const bool connect = op & kFlagA, disconnect = op & kFlagB;
            Checked(
                m, [&](WalkMap& w) { w.ConnectDisconnect(lo, hi, connect, disconnect); },
                [&](WalkMap& w) { walkmapref::ConnectDisconnect(w, lo, hi, connect, disconnect); });
            break;
        }
        case opCopy:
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
        case opRemove:
            m.RemoveSelected();
            break;
        case opRemoveFloors:
            m.RemoveSelectedFloors();
            break;
        case opSelectNotConnected:
            m.SelectNotConnected();
            break;
        case opInvert:
            m.InvertSelection();
            break;
        case opSmallOnly:
            m.SetSelectedSmallOnly(op & kFlagA);
            break;
        case opSelectFloorsByArea:
            m.SelectFloorsByArea(op & kFlagA, op & kFlagB, in.Number());
            break;
        case opRemoveSteep:
            m.RemoveSteepConnections(in.Number());
            break;
        case opMarkPortals:
            m.MarkPortalNodes(in.Number());
            break;
        case opGrid:
        {
            // The grid may add up to 100000 way points; kept only while the map stays small.
            WalkMap grown = m;
            if (grown.AddGridOnSelectedFloors(in.Number()) && grown.m_WayPoints.size() <= kMaxPoints)
                m = std::move(grown);
            break;
        }
        case opScale:
            m.Scale(in.Number());
            break;
        case opLevel:
            m.LevelWithFloors(in.Number(), op & kFlagA);
            break;
        case opSelectOutside:
            m.SelectOutsideSelectedFloors(in.Number());
            break;
        case opMerge:
        {
            const float distance = in.Number();
            Checked(
                m, [&](WalkMap& w) { w.MergeBelowDistance(distance); },
                [&](WalkMap& w) { walkmapref::MergeBelowDistance(w, distance); });
            break;
        }
        case opClean:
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
