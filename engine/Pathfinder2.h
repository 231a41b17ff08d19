// The newer path-finder: way points grouped in sets, with automatic portal structures between
// sets. Files: *.wps contents and *.fls floors (see WalkMap.h).
#pragma once

#include "engine/Tracked.h"
#include "engine/WalkMap.h"

#include <optional>

class Pathfinder;

class Pathfinder2
{
public:
    explicit Pathfinder2(Pathfinder* old = nullptr);

    WalkMap m_Map;
    engine::Tracked<uint16_t> m_CurrentSet{"Pathfinder2.CurrentSet"};
    engine::Tracked<BYTE> m_bDrawDisabledSets{"Pathfinder2.DrawDisabledSets"};
    float m_ViewLimit = 50.0f; // how far way points and floors are drawn

    void Selection(const Viewport* view, float radius, const RECT* rect, bool select);
    void FloorSelection(const Viewport* view, const RECT* rect, bool select);
    void PrepareFloors();
    void Select_OnSelectedFloors(bool select);
    void Selected_ConnectDisconnect(float minDistance, float maxDistance, int connect, int disconnect);
    void Selected_Copy(const Vector& offset);
    void Selected_Remove();
    void SelectedFloors_Remove();
    void Select_NotConnectedToAnything();
    void Select_Invert();
    void ImportFromOldPathfinder();
    void ClearAutomaticStructures();
    void GenerateAutomaticStructures();
    void GetCurrentSetFromSelected();
    void MakeNewSetFromSelected();
    void ExpandCurrentSet();
    void ContractCurrentSet();
    void ValidateSets();
    void MergeSetsFromSelected();
    void Selected_MoveToCurrentSet();
    void Select_AllInSet(bool select, int set);
    void ChangeViewLimits(bool more);
    void ApplyUndo();
    void EnableSets(bool enable);
    void RandomizeSets();
    void Select_FloorsOfAreaLowerHigherThan(bool select, bool lower, float area);
    void Selected_RemoveConnectionsCollidingWithGeometry(float threshold);
    void SelectedFloors_AddGrid(float step);
    void ScaleContents(float scale);
    void MergeWaypointsBelowDistance(float distance);

    bool LoadContents(const char* path, float scale, bool withoutPortals);
    bool LoadFloors(const char* path, float scale);
    bool MergeContents(const char* path, float scale);
    // With final the automatic structures are generated first and stored with the contents.
    bool SaveContents(const char* path, float scale, bool final);
    bool SaveFloors(const char* path, float scale);

    // Each set's display colour; RandomizeSets deals new ones.
    std::vector<COLORREF> m_SetColours;

private:
    void KeepUndo();
    uint16_t NewSetId() const;

    Pathfinder* m_pOld;
    std::optional<WalkMap> m_Undo; // the model before the last displacement
    uint32_t m_Seed = 1;
};
