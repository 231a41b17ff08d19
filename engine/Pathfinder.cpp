/*
 * Gives the older path-finder its editing commands as a thin layer over one WalkMap. Each method
 * first records its name and arguments in the transcript, then makes a single call on m_Map, so
 * the geometry and the selection live there and not here. The selection persists between calls: a
 * selecting command comes first, and the commands on selected points or floors work on what it
 * left. Loading and saving pass the Old format and return the map's result unchanged.
 */
#include "engine/Pathfinder.h"

#include "engine/Transcript.h"

namespace
{
// Handed to the map's load and save calls to tell it which path-finder is asking.
const char* const kWho = "Pathfinder";
}

void Pathfinder::Selection(float radius, const RECT* rect, int select)
{
    engine::Record("Pathfinder::Selection", radius, rect, select);
    // The rectangle is read against this object's own m_Viewport, so that must be up to date
    // before the call. Any non-zero select counts as true, so 1 and -1 mean the same.
    m_Map.SelectWayPoints(m_Viewport, radius, rect, select != 0);
}

void Pathfinder::FloorSelection(const RECT* rect, int select)
{
    engine::Record("Pathfinder::FloorSelection", rect, select);
    m_Map.SelectFloors(m_Viewport, rect, select != 0);
}

void Pathfinder::PrepareFloors()
{
    engine::Record("Pathfinder::PrepareFloors");
    m_Map.PrepareFloors();
}

void Pathfinder::SelectUnselectWaypointsOnSelectedFloors(int select)
{
    engine::Record("Pathfinder::SelectUnselectWaypointsOnSelectedFloors", select);
    m_Map.SelectOnSelectedFloors(select != 0);
}

void Pathfinder::ConnectSelected()
{
    engine::Record("Pathfinder::ConnectSelected");
    // The range runs from below zero to the largest finite float, so distance excludes no pair;
    // only the connect flag is set.
    m_Map.ConnectDisconnect(-1.0f, 3.4028235e38f, true, false);
}

void Pathfinder::DisconnectSelected()
{
    engine::Record("Pathfinder::DisconnectSelected");
    // The minimum lies above the maximum, so no distance falls inside the range: nothing is both
    // at least 1 and at most 0. Only the disconnect flag is set.
    m_Map.ConnectDisconnect(1.0f, 0.0f, false, true);
}

void Pathfinder::CopySelected()
{
    engine::Record("Pathfinder::CopySelected");
    // The copies are displaced along x only, so they do not land exactly on their originals.
    m_Map.CopySelected({kCopyOffset, 0, 0});
}

void Pathfinder::RemoveSelected()
{
    engine::Record("Pathfinder::RemoveSelected");
    m_Map.RemoveSelected();
}

void Pathfinder::RemoveSelectedFloors()
{
    engine::Record("Pathfinder::RemoveSelectedFloors");
    m_Map.RemoveSelectedFloors();
}

void Pathfinder::MoveSelectedToZoneTheyreIn()
{
    engine::Record("Pathfinder::MoveSelectedToZoneTheyreIn");
    // Shares LevelWithFloors with LevelWaypointsWithFloors, which passes its own displacement and
    // false as the second argument.
    m_Map.LevelWithFloors(0.0f, true);
}

void Pathfinder::SelectWaypointsNotConnectedToAnythingInCurrentRoom()
{
    engine::Record("Pathfinder::SelectWaypointsNotConnectedToAnythingInCurrentRoom");
    m_Map.SelectNotConnected();
}

void Pathfinder::InvertSelection()
{
    engine::Record("Pathfinder::InvertSelection");
    m_Map.InvertSelection();
}

void Pathfinder::CleanStructures()
{
    engine::Record("Pathfinder::CleanStructures");
    m_Map.CleanStructures();
}

void Pathfinder::SetSelectedAsForAllMonsters()
{
    engine::Record("Pathfinder::SetSelectedAsForAllMonsters");
    m_Map.SetSelectedSmallOnly(false);
}

void Pathfinder::SetSelectedAsForSmallMonstersOnly()
{
    engine::Record("Pathfinder::SetSelectedAsForSmallMonstersOnly");
    m_Map.SetSelectedSmallOnly(true);
}

void Pathfinder::ConnectDisconnectSelected(float minDistance, float maxDistance, int connect, int disconnect)
{
    engine::Record("Pathfinder::ConnectDisconnectSelected", minDistance, maxDistance, connect, disconnect);
    m_Map.ConnectDisconnect(minDistance, maxDistance, connect != 0, disconnect != 0);
}

void Pathfinder::SelectUnselectFloorsOfAreaLowerHigherThan(int select, int lower, float area)
{
    engine::Record("Pathfinder::SelectUnselectFloorsOfAreaLowerHigherThan", select, lower, area);
    m_Map.SelectFloorsByArea(select != 0, lower != 0, area);
}

void Pathfinder::RemoveConnectionsCollidingWithGeometryInSelected()
{
    engine::Record("Pathfinder::RemoveConnectionsCollidingWithGeometryInSelected");
    // The threshold is fixed here, while Pathfinder2 lets its caller choose it.
    m_Map.RemoveSteepConnections(kStepThreshold);
}

void Pathfinder::PreparePortalNodes(float param)
{
    engine::Record("Pathfinder::PreparePortalNodes", param);
    m_Map.MarkPortalNodes(param);
}

void Pathfinder::AddGridOnSelectedFloors(float step)
{
    engine::Record("Pathfinder::AddGridOnSelectedFloors", step);
    m_Map.AddGridOnSelectedFloors(step);
}

void Pathfinder::ScaleContents(float scale)
{
    engine::Record("Pathfinder::ScaleContents", scale);
    m_Map.Scale(scale);
}

void Pathfinder::SelectWaypointsOutsideOfCurrentZone(float thickness)
{
    engine::Record("Pathfinder::SelectWaypointsOutsideOfCurrentZone", thickness);
    m_Map.SelectOutsideSelectedFloors(thickness);
}

void Pathfinder::LevelWaypointsWithFloors(float upDisplacement)
{
    engine::Record("Pathfinder::LevelWaypointsWithFloors", upDisplacement);
    m_Map.LevelWithFloors(upDisplacement, false);
}

bool Pathfinder::LoadContents(const char* path, float scale, bool withoutPortals)
{
    engine::Record("Pathfinder::LoadContents", path, scale, withoutPortals);
    // The format argument must agree with the one in SaveContents, or the map would be told to
    // read a different format from the one it wrote.
    return m_Map.LoadContents(path, scale, WalkMap::Old, withoutPortals, kWho);
}

bool Pathfinder::LoadFloors(const char* path, float scale)
{
    engine::Record("Pathfinder::LoadFloors", path, scale);
    return m_Map.LoadFloors(path, scale, WalkMap::Old, kWho);
}

bool Pathfinder::SaveContents(const char* path, float scale)
{
    engine::Record("Pathfinder::SaveContents", path, scale);
    return m_Map.SaveContents(path, scale, WalkMap::Old, kWho);
}

bool Pathfinder::SaveFloors(const char* path, float scale)
{
    engine::Record("Pathfinder::SaveFloors", path, scale);
    return m_Map.SaveFloors(path, scale, WalkMap::Old, kWho);
}
