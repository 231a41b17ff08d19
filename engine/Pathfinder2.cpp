/*
 * Edits a way-point model whose points are grouped in sets, adding set handling and one step of
 * undo to what WalkMap offers. Public commands record themselves first, then either forward to
 * m_Map or rewrite the set numbers of its points. A point's set number and the list m_Sets must
 * agree: 0 means no set and has no entry, while other numbers are expected to have one. Many
 * commands work on the current selection or on m_CurrentSet, so those are chosen beforehand.
 */
#include "engine/Pathfinder2.h"

#include "engine/Pathfinder.h"
#include "engine/Transcript.h"

#include <algorithm>
#include <map>
#include <set>

namespace
{
const char* const kWho = "Pathfinder2";
}

// The old path-finder is borrowed, not owned, and may be null. It is read only by
// ImportFromOldPathfinder and must still exist then.
Pathfinder2::Pathfinder2(Pathfinder* old) : m_pOld(old) {}

// Copies the whole model over any earlier copy, so there is one level of undo. Selected_Copy,
// ScaleContents and MergeWaypointsBelowDistance call it before they change anything; other edits
// leave the stored copy as it was.
void Pathfinder2::KeepUndo()
{
    m_Undo = m_Map;
}

// One above the highest id in use: sets 3 and 7 give 8, and an empty list gives 1, which keeps 0
// free for points without a set. Gaps are not filled.
uint16_t Pathfinder2::NewSetId() const
{
    uint16_t top = 0;
    for (const WaySet& s : m_Map.m_Sets)
        top = std::max(top, s.id);
    return static_cast<uint16_t>(top + 1);
}

void Pathfinder2::Selection(const Viewport* view, float radius, const RECT* rect, bool select)
{
    engine::Record("Pathfinder2::Selection", view ? "viewport" : "no viewport", radius, rect, select);
    // A null view is replaced by a default Viewport, since the map takes a reference.
    m_Map.SelectWayPoints(view ? *view : Viewport(), radius, rect, select);
}

void Pathfinder2::FloorSelection(const Viewport* view, const RECT* rect, bool select)
{
    engine::Record("Pathfinder2::FloorSelection", view ? "viewport" : "no viewport", rect, select);
    m_Map.SelectFloors(view ? *view : Viewport(), rect, select);
}

void Pathfinder2::PrepareFloors()
{
    engine::Record("Pathfinder2::PrepareFloors");
    m_Map.PrepareFloors();
}

void Pathfinder2::Select_OnSelectedFloors(bool select)
{
    engine::Record("Pathfinder2::Select_OnSelectedFloors", select);
    m_Map.SelectOnSelectedFloors(select);
}

void Pathfinder2::Selected_ConnectDisconnect(float minDistance, float maxDistance, int connect, int disconnect)
{
    engine::Record("Pathfinder2::Selected_ConnectDisconnect", minDistance, maxDistance, connect, disconnect);
    m_Map.ConnectDisconnect(minDistance, maxDistance, connect != 0, disconnect != 0);
}

void Pathfinder2::Selected_Copy(const Vector& offset)
{
    engine::Record("Pathfinder2::Selected_Copy", offset.x, offset.y, offset.z);
    KeepUndo();
    m_Map.CopySelected(offset);
}

void Pathfinder2::Selected_Remove()
{
    engine::Record("Pathfinder2::Selected_Remove");
    m_Map.RemoveSelected();
}

void Pathfinder2::SelectedFloors_Remove()
{
    engine::Record("Pathfinder2::SelectedFloors_Remove");
    m_Map.RemoveSelectedFloors();
}

void Pathfinder2::Select_NotConnectedToAnything()
{
    engine::Record("Pathfinder2::Select_NotConnectedToAnything");
    m_Map.SelectNotConnected();
}

void Pathfinder2::Select_Invert()
{
    engine::Record("Pathfinder2::Select_Invert");
    m_Map.InvertSelection();
}

// Replaces the whole model instead of merging into it. Without an old path-finder the present
// model stays.
void Pathfinder2::ImportFromOldPathfinder()
{
    engine::Record("Pathfinder2::ImportFromOldPathfinder");
    if (!m_pOld)
        return;
    // The old way points join as set 0; the floors come along.
    m_Map = m_pOld->m_Map;
    for (WayPoint& w : m_Map.m_WayPoints)
        w.set = 0;
    m_Map.m_Sets.clear();
    m_Map.m_Portals.clear();
}

void Pathfinder2::ClearAutomaticStructures()
{
    engine::Record("Pathfinder2::ClearAutomaticStructures");
    m_Map.m_Portals.clear();
}

void Pathfinder2::GenerateAutomaticStructures()
{
    engine::Record("Pathfinder2::GenerateAutomaticStructures");
    m_Map.GeneratePortals();
}

void Pathfinder2::GetCurrentSetFromSelected()
{
    engine::Record("Pathfinder2::GetCurrentSetFromSelected");
    // The first selected point in storage order decides; with nothing selected the current set
    // stays as it is.
    for (const WayPoint& w : m_Map.m_WayPoints)
        if (w.flags & WayPoint::Selected)
        {
            m_CurrentSet.SetSilently(w.set);
            return;
        }
}

void Pathfinder2::MakeNewSetFromSelected()
{
    engine::Record("Pathfinder2::MakeNewSetFromSelected");
    // Without this check an empty set would be added and made current.
    if (!m_Map.SelectedCount())
        return;
    uint16_t id = NewSetId();
    m_Map.m_Sets.push_back({id, true});
    for (WayPoint& w : m_Map.m_WayPoints)
        if (w.flags & WayPoint::Selected)
            w.set = id;
    m_CurrentSet.SetSilently(id);
}

void Pathfinder2::ExpandCurrentSet()
{
    engine::Record("Pathfinder2::ExpandCurrentSet");
    // One ring: every way point connected to a member joins the set.
    std::vector<uint32_t> joining;
    for (const WayConnection& c : m_Map.m_Connections)
    {
        bool a = m_Map.m_WayPoints[c.a].set == m_CurrentSet, b = m_Map.m_WayPoints[c.b].set == m_CurrentSet;
        if (a != b)
            joining.push_back(a ? c.b : c.a);
    }
    // Applied only after all connections were read. In a chain 1-2-3 with only 1 in the set, 2
    // joins; changing it inside the loop could have pulled in 3 as well. A point listed twice does
    // no harm.
    for (uint32_t i : joining)
        m_Map.m_WayPoints[i].set = m_CurrentSet;
}

void Pathfinder2::ContractCurrentSet()
{
    engine::Record("Pathfinder2::ContractCurrentSet");
    // Members on the border (connected outside the set) leave it for set 0.
    std::vector<uint32_t> leaving;
    for (const WayConnection& c : m_Map.m_Connections)
    {
        bool a = m_Map.m_WayPoints[c.a].set == m_CurrentSet, b = m_Map.m_WayPoints[c.b].set == m_CurrentSet;
        if (a != b)
            leaving.push_back(a ? c.a : c.b);
    }
    // Collected first for the same reason as in ExpandCurrentSet: only the present border goes,
    // not the points behind it.
    for (uint32_t i : leaving)
        m_Map.m_WayPoints[i].set = 0;
}

void Pathfinder2::ValidateSets()
{
    engine::Record("Pathfinder2::ValidateSets");
    // A set must be connected within itself: each further connected part becomes a set of its own.
    size_t n = m_Map.m_WayPoints.size();
    std::vector<uint32_t> part(n);
    for (uint32_t i = 0; i < n; ++i)
        part[i] = i;
    auto find = [&](uint32_t i)
    {
        // Follows the links to the part's representative, pointing each visited entry at its
        // grandparent on the way so that later searches are shorter.
        while (part[i] != i)
            i = part[i] = part[part[i]];
        return i;
    };
    // Only connections inside one set join parts, so a part never spans two sets and its
    // representative alone can key newId below.
    for (const WayConnection& c : m_Map.m_Connections)
        if (m_Map.m_WayPoints[c.a].set == m_Map.m_WayPoints[c.b].set)
            part[find(c.a)] = find(c.b);
    std::map<uint16_t, uint32_t> firstPart; // set -> the part that keeps its id
    std::map<uint32_t, uint16_t> newId;     // other parts -> their new set
    for (uint32_t i = 0; i < n; ++i)
    {
        WayPoint& w = m_Map.m_WayPoints[i];
        if (w.set == 0)
            continue;
        uint32_t p = find(i);
        // emplace does not overwrite, so the first part met keeps the id. Say set 5 is the highest
        // and holds points 0 to 3, connected 0-1 and 2-3: points 0 and 1 stay in 5, point 2 opens
        // set 6, and point 3 finds it in newId.
        auto [it, first] = firstPart.emplace(w.set, p);
        if (first || it->second == p)
            continue;
        auto known = newId.find(p);
        if (known == newId.end())
        {
            uint16_t id = NewSetId();
            // The set must be listed before the next NewSetId call, which would otherwise return
            // the same id again.
            m_Map.m_Sets.push_back({id, true});
            known = newId.emplace(p, id).first;
        }
        w.set = known->second;
    }
}

void Pathfinder2::MergeSetsFromSelected()
{
    engine::Record("Pathfinder2::MergeSetsFromSelected");
    std::set<uint16_t> sets;
    for (const WayPoint& w : m_Map.m_WayPoints)
        if ((w.flags & WayPoint::Selected) && w.set)
            sets.insert(w.set);
    if (sets.size() < 2)
        return;
    // std::set is ordered, so the lowest id survives. With selected points in sets 2 and 5, all
    // points of 5 move to 2, selected or not, and the entry for 5 is erased.
    uint16_t keep = *sets.begin();
    for (WayPoint& w : m_Map.m_WayPoints)
        if (sets.count(w.set))
            w.set = keep;
    m_Map.m_Sets.erase(std::remove_if(m_Map.m_Sets.begin(), m_Map.m_Sets.end(),
                                      [&](const WaySet& s) { return s.id != keep && sets.count(s.id); }),
                       m_Map.m_Sets.end());
}

void Pathfinder2::Selected_MoveToCurrentSet()
{
    engine::Record("Pathfinder2::Selected_MoveToCurrentSet");
    uint16_t current = m_CurrentSet;
    // Set 0 is let through because it has no entry in m_Sets. Other ids must still be listed; a
    // merge, for example, may have erased the current one.
    if (current &&
        std::none_of(m_Map.m_Sets.begin(), m_Map.m_Sets.end(), [&](const WaySet& s) { return s.id == current; }))
        return; // no such set
    for (WayPoint& w : m_Map.m_WayPoints)
        if (w.flags & WayPoint::Selected)
            w.set = current;
}

void Pathfinder2::Select_AllInSet(bool select, int set)
{
    engine::Record("Pathfinder2::Select_AllInSet", select, set);
    // Set 0 addresses the points without a set. Only the Selected bit changes; the other flags are
    // kept.
    for (WayPoint& w : m_Map.m_WayPoints)
        if (w.set == set)
            w.flags = select ? (w.flags | WayPoint::Selected) : (w.flags & ~static_cast<uint32_t>(WayPoint::Selected));
}

void Pathfinder2::ChangeViewLimits(bool more)
{
    engine::Record("Pathfinder2::ChangeViewLimits", more);
    // Doubles or halves within 1 to 10000. Seven doublings take 50 to 6400 and the next is cut to
    // 10000; halving from there gives 5000, so steps are not always reversible at the ends.
    m_ViewLimit = std::clamp(more ? m_ViewLimit * 2 : m_ViewLimit / 2, 1.0f, 10000.0f);
}

void Pathfinder2::ApplyUndo()
{
    engine::Record("Pathfinder2::ApplyUndo");
    if (!m_Undo)
        return;
    m_Map = std::move(*m_Undo);
    // A moved-from optional still holds a value, so without the reset a second undo would install
    // the emptied-out model.
    m_Undo.reset();
}

void Pathfinder2::EnableSets(bool enable)
{
    engine::Record("Pathfinder2::EnableSets", enable);
    for (WaySet& s : m_Map.m_Sets)
        s.enabled = enable;
}

void Pathfinder2::RandomizeSets()
{
    engine::Record("Pathfinder2::RandomizeSets");
    m_SetColours.clear();
    for (size_t i = 0; i < m_Map.m_Sets.size(); ++i)
    {
        // The seed carries over between calls, so each deal continues the sequence, and unsigned
        // overflow simply wraps. From seed 1 the first value is 0x41C67EA6, which gives RGB(126,
        // 198, 65). The lowest byte is skipped because the low bits of such a generator repeat
        // quickly.
        m_Seed = m_Seed * 1103515245u + 12345u;
        m_SetColours.push_back(RGB((m_Seed >> 8) & 0xff, (m_Seed >> 16) & 0xff, (m_Seed >> 24) & 0xff));
    }
}

void Pathfinder2::Select_FloorsOfAreaLowerHigherThan(bool select, bool lower, float area)
{
    engine::Record("Pathfinder2::Select_FloorsOfAreaLowerHigherThan", select, lower, area);
    m_Map.SelectFloorsByArea(select, lower, area);
}

void Pathfinder2::Selected_RemoveConnectionsCollidingWithGeometry(float threshold)
{
    engine::Record("Pathfinder2::Selected_RemoveConnectionsCollidingWithGeometry", threshold);
    m_Map.RemoveSteepConnections(threshold);
}

void Pathfinder2::SelectedFloors_AddGrid(float step)
{
    engine::Record("Pathfinder2::SelectedFloors_AddGrid", step);
    m_Map.AddGridOnSelectedFloors(step);
}

void Pathfinder2::ScaleContents(float scale)
{
    engine::Record("Pathfinder2::ScaleContents", scale);
    KeepUndo();
    m_Map.Scale(scale);
}

void Pathfinder2::MergeWaypointsBelowDistance(float distance)
{
    engine::Record("Pathfinder2::MergeWaypointsBelowDistance", distance);
    KeepUndo();
    m_Map.MergeBelowDistance(distance);
}

bool Pathfinder2::LoadContents(const char* path, float scale, bool withoutPortals)
{
    engine::Record("Pathfinder2::LoadContents", path, scale, withoutPortals);
    return m_Map.LoadContents(path, scale, WalkMap::New, withoutPortals, kWho);
}

bool Pathfinder2::LoadFloors(const char* path, float scale)
{
    engine::Record("Pathfinder2::LoadFloors", path, scale);
    return m_Map.LoadFloors(path, scale, WalkMap::New, kWho);
}

bool Pathfinder2::MergeContents(const char* path, float scale)
{
    engine::Record("Pathfinder2::MergeContents", path, scale);
    return m_Map.MergeContents(path, scale, WalkMap::New, kWho);
}

bool Pathfinder2::SaveContents(const char* path, float scale, bool final)
{
    engine::Record("Pathfinder2::SaveContents", path, scale, final);
    // The portals are generated in m_Map itself, so they remain in the model after saving. Without
    // final, the model is saved with whatever portals it has.
    if (final)
        m_Map.GeneratePortals();
    return m_Map.SaveContents(path, scale, WalkMap::New, kWho);
}

bool Pathfinder2::SaveFloors(const char* path, float scale)
{
    engine::Record("Pathfinder2::SaveFloors", path, scale);
    return m_Map.SaveFloors(path, scale, WalkMap::New, kWho);
}
