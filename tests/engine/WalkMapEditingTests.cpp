// The walk map's merge and connect operations, which find near pairs through a grid of cubes, give
// exactly what the plain pairwise loops give (the same points merged into the same survivors, the
// same connections in the same order) on random maps of every layout, for ordinary and degenerate
// distances alike.
#include "tests/engine/WalkMapReference.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <sstream>
#include <string>

namespace
{

using walkmapref::Layout;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

const Layout kLayouts[] = {Layout::Scattered, Layout::Clustered, Layout::Lattice, Layout::FarAway, Layout::WithBadOnes};

// The whole model, with positions bit for bit (NaN included), as one comparable text.
std::string Describe(const WalkMap& m)
{
    std::ostringstream out;
    for (const WayPoint& w : m.m_WayPoints)
    {
        uint32_t bits[3];
        std::memcpy(bits, &w.pos, sizeof bits);
        out << bits[0] << ',' << bits[1] << ',' << bits[2] << ' ' << w.set << ' ' << w.flags << '\n';
    }
    out << "--\n";
    for (const WayConnection& c : m.m_Connections)
        out << c.a << '-' << c.b << '\n';
    return out.str();
}

TEST(WalkMapEditing, MergeJoinsTheSamePointsIntoTheSameSurvivorsAsThePairwiseLoop)
{
    const float distances[] = {0.5f, 1.0f, 2.5f, 12.0f, 1e-30f, 1e6f, FLT_MAX, kInf, 0.0f, -1.0f, kNaN};
    for (Layout layout : kLayouts)
        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            const WalkMap map = walkmapref::RandomWalkMap(seed, 400, layout, 600, 0.5);
            for (float distance : distances)
            {
                SCOPED_TRACE("layout " + std::to_string(int(layout)) + ", seed " + std::to_string(seed) +
                             ", distance " + std::to_string(distance));
                WalkMap fast = map, reference = map;
                fast.MergeBelowDistance(distance);
                walkmapref::MergeBelowDistance(reference, distance);
                EXPECT_EQ(Describe(fast), Describe(reference));
            }
        }
}

TEST(WalkMapEditing, ConnectAndDisconnectChangeTheSameConnectionsInTheSameOrderAsThePairwiseLoop)
{
    struct Range
    {
        float min, max;
        bool connect, disconnect;
    };
    const Range ranges[] = {{-0.1f, FLT_MAX, true, false}, // the editor's Connect
                            {1.0f, 0.0f, false, true},     // the editor's Disconnect
                            {0.5f, 3.0f, true, true},      {1.0f, 1.0f, true, false}, {0.0f, 4.0f, true, true},
                            {2.0f, 1e-30f, true, true},    {0.0f, kInf, true, false}, {5.0f, kInf, true, true},
                            {kNaN, 5.0f, true, true},      {1.0f, kNaN, true, true},  {-5.0f, -1.0f, true, true}};
    for (Layout layout : kLayouts)
        for (unsigned seed = 1; seed <= 2; ++seed)
            for (const Range& r : ranges)
            {
                // Connecting every pair makes as many connections as pairs: fewer points then.
                const bool everyPair = r.connect && r.max > 1e30f;
                const WalkMap map = walkmapref::RandomWalkMap(seed, everyPair ? 60 : 250, layout, 300, 0.6);
                SCOPED_TRACE("layout " + std::to_string(int(layout)) + ", seed " + std::to_string(seed) + ", range " +
                             std::to_string(r.min) + ".." + std::to_string(r.max) + (r.connect ? " connect" : "") +
                             (r.disconnect ? " disconnect" : ""));
                WalkMap fast = map, reference = map;
                fast.ConnectDisconnect(r.min, r.max, r.connect, r.disconnect);
                walkmapref::ConnectDisconnect(reference, r.min, r.max, r.connect, r.disconnect);
                EXPECT_EQ(Describe(fast), Describe(reference));
            }
}

TEST(WalkMapEditing, CopyingAndCleaningKeepEachConnectionOnceInTheOrderOfThePairwiseLoop)
{
    for (Layout layout : kLayouts)
        for (unsigned seed = 1; seed <= 2; ++seed)
        {
            SCOPED_TRACE("layout " + std::to_string(int(layout)) + ", seed " + std::to_string(seed));
            // Connections repeated either way round and from points to themselves, as files may hold.
            const WalkMap map = walkmapref::RandomWalkMap(seed, 300, layout, 900, 0.5);
            WalkMap fast = map, reference = map;
            fast.CopySelected({1.0f, 0.0f, -2.0f});
            walkmapref::CopySelected(reference, {1.0f, 0.0f, -2.0f});
            EXPECT_EQ(Describe(fast), Describe(reference));
            fast.CleanStructures();
            walkmapref::CleanStructures(reference);
            EXPECT_EQ(Describe(fast), Describe(reference));
        }
}

TEST(WalkMapEditing, AGridMergedAndConnectedAsTheEditorDoesMatchesThePairwiseLoop)
{
    // The editor's sequence on a floor: grid way points at a step, merged below the step (nothing
    // merges: the points are exactly a step apart), then at more than the step, then connected to
    // their neighbours.
    WalkMap fast;
    Floor floor;
    floor.pos = {3.0f, 1.0f, -2.0f};
    floor.sizeX = 30.0f;
    floor.sizeZ = 20.0f;
    floor.flags = Floor::Selected;
    fast.m_Floors.push_back(floor);
    ASSERT_TRUE(fast.AddGridOnSelectedFloors(0.5f));
    ASSERT_EQ(fast.m_WayPoints.size(), 61u * 41u);
    for (WayPoint& w : fast.m_WayPoints)
        w.flags |= WayPoint::Selected;
    WalkMap reference = fast;
    for (float distance : {0.5f, 0.75f})
    {
        fast.MergeBelowDistance(distance);
        walkmapref::MergeBelowDistance(reference, distance);
        ASSERT_EQ(Describe(fast), Describe(reference)) << distance;
    }
    EXPECT_LT(fast.m_WayPoints.size(), 61u * 41u);
    fast.ConnectDisconnect(0.0f, 1.5f, true, false);
    walkmapref::ConnectDisconnect(reference, 0.0f, 1.5f, true, false);
    EXPECT_FALSE(fast.m_Connections.empty());
    EXPECT_EQ(Describe(fast), Describe(reference));
}

TEST(WalkMapEditing, AGridOnAFloorOfNoExtentAddsNothing)
{
    // Sizes a floors file may hold: negative, far beyond the float's integers, not a number.
    const std::pair<float, float> sizes[] = {
        {-3e30f, -0.5f}, {-1.0f, -1.0f}, {kNaN, 4.0f}, {4.0f, kNaN}, {-0.5f, 3e30f}};
    for (const auto& [sizeX, sizeZ] : sizes)
    {
        WalkMap map;
        Floor floor;
        floor.sizeX = sizeX;
        floor.sizeZ = sizeZ;
        floor.flags = Floor::Selected;
        map.m_Floors.push_back(floor);
        EXPECT_TRUE(map.AddGridOnSelectedFloors(1.0f)) << sizeX << " x " << sizeZ;
        EXPECT_TRUE(map.m_WayPoints.empty()) << sizeX << " x " << sizeZ;
    }
}

} // namespace
