// The path-finders' shared model: way points, their connections, floors and way-point sets, the
// editing operations both path-finders offer, and the walk-map files.
//
// Files (little-endian, fixed widths; a file is accepted only whole: a bad magic or version, a
// count beyond the data, an index out of range, a non-finite number or trailing bytes refuse it
// and leave the model as it was):
//   contents, old (.wpm): "VXWM", u32 version 1, u32 n, n x {f32 x, y, z; u32 flags},
//                         u32 m, m x {u32 a, b}
//   contents, new (.wps): "VXWS", u32 version 1, u32 s, s x {u16 set; u8 enabled; u8 0},
//                         u32 n, n x {f32 x, y, z; u16 set; u16 0; u32 flags},
//                         u32 m, m x {u32 a, b}, u32 p, p x {u16 setA, setB} (portals)
//   floors (.flm / .fls): "VXFL", u32 version (1 old, 2 new), u32 n,
//                         n x {f32 x, y, z, sizeX, sizeZ; u32 flags}
// Positions and floor sizes are multiplied by the scale on load and on save. The selection is
// not stored.
#pragma once

#include "platform/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Vector
{
    float x = 0, y = 0, z = 0;
};

// Where the selection rectangle of a view lies: world (x, z) maps to the screen point
// (left + (x - originX) * scale, top + (z - originZ) * scale).
struct Viewport
{
    RECT m_Rect = {0, 0, 640, 480};
    float m_OriginX = 0, m_OriginZ = 0, m_Scale = 1;
};

struct WayPoint
{
    enum
    {
        Selected = 1,
        SmallMonstersOnly = 2,
        PortalNode = 4
    };
    Vector pos;
    uint16_t set = 0;
    uint32_t flags = 0;
};

struct WayConnection
{
    uint32_t a = 0, b = 0;
};

struct Floor
{
    enum
    {
        Selected = 1
    };
    Vector pos; // the centre
    float sizeX = 0, sizeZ = 0;
    uint32_t flags = 0;
    float Area() const { return sizeX * sizeZ; }
    bool Covers(const Vector& p) const;
};

struct WaySet
{
    uint16_t id = 0;
    bool enabled = true;
};

struct Portal
{
    uint16_t setA = 0, setB = 0;
};

class WalkMap
{
public:
    enum Format
    {
        Old,
        New
    };

    std::vector<WayPoint> m_WayPoints;
    std::vector<WayConnection> m_Connections;
    std::vector<Floor> m_Floors;
    std::vector<WaySet> m_Sets;
    std::vector<Portal> m_Portals;

    // Editing operations (the path-finders' named operations call these).
    void SelectWayPoints(const Viewport& view, float radius, const RECT* rect, bool select);
    void SelectFloors(const Viewport& view, const RECT* rect, bool select);
    void PrepareFloors();
    void SelectOnSelectedFloors(bool select);
    void ConnectDisconnect(float minDistance, float maxDistance, bool connect, bool disconnect);
    void CopySelected(const Vector& offset);
    void RemoveSelected();
    void RemoveSelectedFloors();
    void SelectNotConnected();
    void InvertSelection();
    void SetSelectedSmallOnly(bool smallOnly);
    void SelectFloorsByArea(bool select, bool lower, float area);
    void RemoveSteepConnections(float threshold);
    void MarkPortalNodes(float length);
    bool AddGridOnSelectedFloors(float step);
    void Scale(float factor);
    void LevelWithFloors(float up, bool selectedOnly);
    void SelectOutsideSelectedFloors(float thickness);
    void MergeBelowDistance(float distance);
    void CleanStructures();
    void GeneratePortals();

    bool IsConnected(uint32_t a, uint32_t b) const;
    size_t SelectedCount() const;

    // Files. Load and merge leave the model untouched when the file is refused; errors go to the
    // log as "<who>: cannot load <path>: <reason>".
    bool SaveContents(const char* path, float scale, Format format, const char* who) const;
    bool SaveFloors(const char* path, float scale, Format format, const char* who) const;
    bool LoadContents(const char* path, float scale, Format format, bool withoutPortals, const char* who);
    bool MergeContents(const char* path, float scale, Format format, const char* who);
    bool LoadFloors(const char* path, float scale, Format format, const char* who);

    // The parsers, on bytes (the fuzz targets call these). False with the reason in error.
    static bool ParseContents(const uint8_t* data, size_t size, Format format, WalkMap& out, std::string& error);
    static bool ParseFloors(const uint8_t* data, size_t size, Format format, std::vector<Floor>& out,
                            std::string& error);
    std::string WriteContents(float scale, Format format) const;
    std::string WriteFloors(float scale, Format format) const;

private:
    void Append(const WalkMap& other);
    void RemoveWayPoints(const std::vector<bool>& remove);
};
