// The walk map's merge, connect, copy and clean operations as they were first written: plain loops
// over every pair (and over every connection for each one added), kept as the reference the faster
// ones must agree with exactly (the tests compare them on random maps; the benchmark measures both).
#pragma once

#include "engine/WalkMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace walkmapref
{

// Works in float, so far-apart finite values can overflow: 3e38 and -3e38 on one axis differ by
// infinity. Two equal infinities subtract to NaN, which makes the comparisons in ConnectDisconnect
// and MergeBelowDistance false.
inline float Distance(const Vector& a, const Vector& b)
{
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Appends at the end, so callers get their connections in the order they ask for them, and the
// first of several repeats is the one that stays.
inline void AddConnection(WalkMap& m, uint32_t a, uint32_t b)
{
    if (a != b && !m.IsConnected(a, b))
        m.m_Connections.push_back({a, b});
}

// Needs one entry in remove for each way point, and connections whose ends are valid indices. The
// order of the remaining points and connections is unchanged.
inline void RemoveWayPoints(WalkMap& m, const std::vector<bool>& remove)
{
    std::vector<uint32_t> newIndex(m.m_WayPoints.size());
    std::vector<WayPoint> kept;
    for (size_t i = 0; i < m.m_WayPoints.size(); ++i)
    {
        // The new index is the number of points kept before this one. With only point 1 of three
        // removed, the indices become 0, 1, 1, so point 2 turns into 1.
        newIndex[i] = static_cast<uint32_t>(kept.size());
        if (!remove[i])
            kept.push_back(m.m_WayPoints[i]);
    }
    // A removed point's new index really belongs to the next kept point, so a connection touching
    // a removed point has to be dropped rather than renumbered.
    std::vector<WayConnection> connections;
    for (const WayConnection& c : m.m_Connections)
        if (!remove[c.a] && !remove[c.b])
            connections.push_back({newIndex[c.a], newIndex[c.b]});
    m.m_WayPoints = std::move(kept);
    m.m_Connections = std::move(connections);
}

// Visits the selected pairs in ascending index order, which fixes the order of new connections.
// Connections with an unselected end stay as they are.
inline void ConnectDisconnect(WalkMap& m, float minDistance, float maxDistance, bool connect, bool disconnect)
{
    std::vector<uint32_t> selected;
    for (uint32_t i = 0; i < m.m_WayPoints.size(); ++i)
        if (m.m_WayPoints[i].flags & WayPoint::Selected)
            selected.push_back(i);
    // Pairs are stored smaller index first, because selected is ascending. The removal below sorts
    // each connection's ends the same way, so a connection 5-2 is found as 2-5.
    std::set<std::pair<uint32_t, uint32_t>> drop;
    for (size_t i = 0; i < selected.size(); ++i)
        for (size_t j = i + 1; j < selected.size(); ++j)
        {
            uint32_t a = selected[i], b = selected[j];
            float d = Distance(m.m_WayPoints[a].pos, m.m_WayPoints[b].pos);
            // Both bounds are inclusive. A NaN distance or bound counts as outside, and a range
            // such as 1 to 0 holds nothing, so disconnecting with it drops every connection
            // between two different selected points.
            bool inside = d >= minDistance && d <= maxDistance;
            if (inside && connect)
                AddConnection(m, a, b);
            else if (!inside && disconnect)
                drop.insert({a, b});
        }
    m.m_Connections.erase(std::remove_if(m.m_Connections.begin(), m.m_Connections.end(),
                                         [&](const WayConnection& c) {
                                             return drop.count({std::min(c.a, c.b), std::max(c.a, c.b)}) > 0;
                                         }),
                          m.m_Connections.end());
}

// Moves the selection to the copies: each copy is taken while its original is still selected, and
// only then is the original's flag cleared.
inline void CopySelected(WalkMap& m, const Vector& offset)
{
    std::map<uint32_t, uint32_t> copyOf;
    // The count is fixed before the loop because the appended copies are selected too and would
    // otherwise be copied again without end.
    size_t count = m.m_WayPoints.size();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!(m.m_WayPoints[i].flags & WayPoint::Selected))
            continue;
        WayPoint copy = m.m_WayPoints[i];
        copy.pos.x += offset.x;
        copy.pos.y += offset.y;
        copy.pos.z += offset.z;
        m.m_WayPoints[i].flags &= ~WayPoint::Selected;
        copyOf[i] = static_cast<uint32_t>(m.m_WayPoints.size());
        m.m_WayPoints.push_back(copy);
    }
    // Only connections with both ends copied are repeated. With points 0 and 2 of three selected,
    // the copies are 3 and 4, so 2-0 also gives 4-3, while 0-1 gives nothing.
    size_t connections = m.m_Connections.size();
    for (size_t i = 0; i < connections; ++i)
    {
        WayConnection c = m.m_Connections[i];
        if (copyOf.count(c.a) && copyOf.count(c.b))
            AddConnection(m, copyOf[c.a], copyOf[c.b]);
    }
}

// Rebuilds the list from empty, so AddConnection checks each connection only against those already
// put back. Connections from a point to itself disappear, and the portals are emptied.
inline void CleanStructures(WalkMap& m)
{
    std::vector<WayConnection> connections;
    connections.swap(m.m_Connections);
    for (const WayConnection& c : connections)
        AddConnection(m, c.a, c.b);
    m.m_Portals.clear();
}

// Each point joins the lowest-numbered earlier survivor closer than the distance, which need not
// be the nearest. The survivor keeps its own position. The comparison is strict, so a distance
// that is zero, negative or NaN merges nothing.
inline void MergeBelowDistance(WalkMap& m, float distance)
{
    std::vector<uint32_t> target(m.m_WayPoints.size());
    std::vector<bool> remove(m.m_WayPoints.size());
    for (uint32_t i = 0; i < m.m_WayPoints.size(); ++i)
    {
        target[i] = i;
        // Skipping removed points means a target is itself a survivor, so targets never chain. For
        // points at x = 0, 0.4 and 0.8 with distance 0.5, the second joins the first, and the
        // third stays because it is 0.8 from the first.
        for (uint32_t j = 0; j < i; ++j)
            if (!remove[j] && Distance(m.m_WayPoints[i].pos, m.m_WayPoints[j].pos) < distance)
            {
                target[i] = j;
                remove[i] = true;
                break;
            }
    }
    // Connections move to the survivors before the points go, since RemoveWayPoints would discard
    // those still naming a removed point. If 1 merges into 0, then 0-1 becomes 0-0 and is dropped,
    // and 1-2 becomes 0-2.
    std::vector<WayConnection> moved;
    for (const WayConnection& c : m.m_Connections)
        moved.push_back({target[c.a], target[c.b]});
    m.m_Connections.clear();
    for (const WayConnection& c : moved)
        AddConnection(m, c.a, c.b);
    RemoveWayPoints(m, remove);
}

// Random maps of n way points, the same for the same seed.
enum class Layout
{
    Scattered,  // uniform in a 100-unit cube
    Clustered,  // tight groups, with exact duplicates
    Lattice,    // a grid of step 1 on a floor, as the grid command makes, so distances tie exactly
    FarAway,    // scattered a million units from the origin
    WithBadOnes // scattered, with some coordinates infinite, NaN or near the float's limit
};

// All randomness comes from one generator, so adding, removing or reordering a draw changes
// everything after it. The braced lists evaluate left to right, which keeps the coordinate draws
// in order.
inline WalkMap RandomWalkMap(unsigned seed, size_t n, Layout layout, size_t connections, double selectedShare)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    WalkMap m;
    std::vector<Vector> centres;
    for (int i = 0; i < 8; ++i)
        centres.push_back({unit(rng) * 100 - 50, unit(rng) * 10, unit(rng) * 100 - 50});
    // The smallest square side that holds n points: 400 points give 20 full rows of 20, while 250
    // give a side of 16 and a last row of 10.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (size_t i = 0; i < n; ++i)
    {
        WayPoint w;
        switch (layout)
        {
        case Layout::Scattered:
        case Layout::WithBadOnes:
            w.pos = {unit(rng) * 100 - 50, unit(rng) * 100 - 50, unit(rng) * 100 - 50};
            break;
        case Layout::Clustered:
        {
            const Vector& c = centres[rng() % centres.size()];
            w.pos = {c.x + unit(rng) * 3, c.y + unit(rng), c.z + unit(rng) * 3};
            // The check on i avoids a remainder by zero when there is no earlier point to
            // duplicate.
            if (i > 0 && rng() % 5 == 0)
                w.pos = m.m_WayPoints[rng() % i].pos;
            break;
        }
        case Layout::Lattice:
            w.pos = {static_cast<float>(static_cast<int>(i) % side) - 7.0f, 2.0f,
                     static_cast<float>(static_cast<int>(i) / side) - 3.0f};
            break;
        case Layout::FarAway:
            // Near a million, neighbouring floats are 0.0625 apart, so x and y fall on a coarse
            // grid and their differences are rounded accordingly.
            w.pos = {1e6f + unit(rng) * 100, -1e6f + unit(rng) * 100, unit(rng) * 100};
            break;
        }
        // The layout is tested first, so the other layouts make no draw here.
        if (layout == Layout::WithBadOnes && rng() % 10 == 0)
        {
            // One coordinate is replaced, with x, y and z about equally likely: x takes a third of
            // the cases, and y and z halve the rest.
            const float bad[] = {std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN(),
                                 3e38f,
                                 -3e38f,
                                 1e-30f};
            (rng() % 3 == 0 ? w.pos.x : rng() % 2 ? w.pos.y : w.pos.z) = bad[rng() % std::size(bad)];
        }
        w.set = static_cast<uint16_t>(rng() % 3);
        if (unit(rng) < selectedShare)
            w.flags |= WayPoint::Selected;
        m.m_WayPoints.push_back(w);
    }
    // Connections as files may hold them: either way round, repeated, even from a point to itself.
    for (size_t k = 0; k < connections && n > 0; ++k)
        m.m_Connections.push_back({static_cast<uint32_t>(rng() % n), static_cast<uint32_t>(rng() % n)});
    return m;
}

} // namespace walkmapref
