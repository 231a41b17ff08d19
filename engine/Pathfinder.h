// The older path-finder: way points, connections and floors, without sets. Files: *.wpm contents
// and *.flm floors (see WalkMap.h).
#pragma once

#include "engine/WalkMap.h"

class Pathfinder
{
public:
    WalkMap m_Map;
    Viewport m_Viewport; // the view its selection rectangles refer to

    void Selection(float radius, const RECT* rect, int select);
    void FloorSelection(const RECT* rect, int select);
    void PrepareFloors();
    void SelectUnselectWaypointsOnSelectedFloors(int select);
    void ConnectSelected();
    void DisconnectSelected();
    void CopySelected();
    void RemoveSelected();
    void RemoveSelectedFloors();
    void MoveSelectedToZoneTheyreIn();
    void SelectWaypointsNotConnectedToAnythingInCurrentRoom();
    void InvertSelection();
    void CleanStructures();
    void SetSelectedAsForAllMonsters();
    void SetSelectedAsForSmallMonstersOnly();
    void ConnectDisconnectSelected(float minDistance, float maxDistance, int connect, int disconnect);
    void SelectUnselectFloorsOfAreaLowerHigherThan(int select, int lower, float area);
    void RemoveConnectionsCollidingWithGeometryInSelected();
    void PreparePortalNodes(float param);
    void AddGridOnSelectedFloors(float step);
    void ScaleContents(float scale);
    void SelectWaypointsOutsideOfCurrentZone(float thickness);
    void LevelWaypointsWithFloors(float upDisplacement);

    bool LoadContents(const char* path, float scale, bool withoutPortals);
    bool LoadFloors(const char* path, float scale);
    bool SaveContents(const char* path, float scale);
    bool SaveFloors(const char* path, float scale);

    // Offset of CopySelected's copies.
    static constexpr float kCopyOffset = 0.5f;
    // Climb above which a connection counts as going through geometry.
    static constexpr float kStepThreshold = 0.3f;
};
