#pragma once
// engine::NavMesh: a built walkable mesh (one Detour tile and its query object), its areas and the
// queries every walker uses. The world's active mesh is the one its NavMeshBaker built; the static
// queries run on it.
//
//   const int dance = engine::NavMesh::AreaIndex("Dance");          // -1: unknown name, or no mesh
//   int mask = engine::NavMesh::kAllAreas;
//   if (dance >= 0) mask &= ~(1 << dance);
//   engine::NavPath path = engine::NavMesh::FindPath(door, bar, mask);
//   if (auto hit = engine::NavMesh::Sample(seat, 0.5f, mask)) stand(hit->position);
//
// Contracts:
// - Area 0 is "Default" (cost 1); areas 1-15 are authored. A polygon of area i carries Detour flag 1 << i;
//   a mask's bit i allows area i and bits above 15 are ignored. Paths minimise length x area cost.
// - Sample: the nearest point of a polygon in the mask within maxDistance (straight-line 3-D distance);
//   none when there is none, maxDistance <= 0, or no mesh.
// - FindPath projects both ends to the nearest allowed point within the query extents (Invalid when an end
//   does not project); Partial ends at the reachable point nearest to the target; corners run from the
//   projected start to the (projected or partial) end.
// - Heights come from the mesh (quantised by the cell height), not from the authored floor.
// - Building is deterministic: the same input gives byte-identical data().
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector3.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class Component;

struct NavArea {
    int index = 0;
    std::string name;
    float cost = 1;
};

struct NavSample {
    Vector3 position;
    float distance = 0;
    int area = 0;
};

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vector3> corners;
};

// The baker's settings; lengths in metres unless said otherwise.
struct NavBuildSettings {
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    float agentHeight = 1.8f;
    float agentRadius = 0.2f;
    float maxClimb = 0.3f;
    float maxSlope = 45.0f;           // degrees
    int minRegionSize = 8;            // cells along a side; smaller islands are dropped
    int mergeRegionSize = 20;         // cells along a side; smaller regions merge into neighbours
    float maxEdgeLength = 1.2f;       // 0: no limit
    float maxEdgeError = 1.3f;        // cells
    int vertsPerPoly = 6;             // 3-6
    float detailSampleDistance = 6;   // cells; below 0.9: no detail sampling
    float detailSampleMaxError = 1;   // cell heights
    Vector3 queryExtents{1, 2, 1};    // half-size of the box that projects points
};

// World-space triangles to rasterise, each with its area index, or kBlocking; and the area volumes.
struct NavBuildInput {
    static constexpr std::uint8_t kBlocking = 0xff;
    struct Volume {
        Vector3 corners[4];  // the footprint, convex, any winding
        float bottom = 0;
        float top = 0;
        int area = 0;
    };
    std::vector<Vector3> vertices;
    std::vector<int> triangles;           // three indices each
    std::vector<std::uint8_t> areas;      // one per triangle
    std::vector<Volume> volumes;

    void AddBox(const Vector3 corners[8], std::uint8_t area);
};

class NavMesh {
  public:
    static constexpr int kAllAreas = -1;
    static constexpr int kAreaCount = 16;

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Builds the mesh; none with `error` naming the step that failed. `areas` holds the authored areas
    // 1-15 (area 0 is always "Default", cost 1).
    static std::unique_ptr<NavMesh> Build(const NavBuildSettings& settings, const NavBuildInput& input,
                                          const std::vector<NavArea>& areas, std::string& error);

    // The current world's active mesh, or none.
    static NavMesh* Active();
    // Makes `mesh` the active one for as long as `owner` lives (none clears it, for that owner only).
    static void SetActive(const Component* owner, NavMesh* mesh);
    // Bumped whenever the active mesh changes, so agents attach again.
    static std::uint64_t ActiveSerial();

    static int AreaIndex(std::string_view name);
    static float AreaCost(int index);
    static std::optional<NavSample> Sample(const Vector3& position, float maxDistance, int areaMask);
    static NavPath FindPath(const Vector3& from, const Vector3& to, int areaMask);

    int FindArea(std::string_view name) const;
    float CostOf(int index) const;
    std::optional<NavSample> SampleOn(const Vector3& position, float maxDistance, int areaMask) const;
    NavPath PathOn(const Vector3& from, const Vector3& to, int areaMask) const;

    const std::vector<unsigned char>& data() const { return data_; }
    const NavBuildSettings& settings() const { return settings_; }
    const Vector3& queryExtents() const { return settings_.queryExtents; }
    int polygonCount() const { return polygonCount_; }
    dtNavMesh* detour() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    // The filter of a mask: its areas' flags and every area's cost.
    void FillFilter(dtQueryFilter& filter, int areaMask) const;

  private:
    NavMesh() = default;

    NavBuildSettings settings_;
    std::vector<NavArea> areas_;  // index 0-15, empty names where unauthored
    std::vector<unsigned char> data_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    int polygonCount_ = 0;
};

}  // namespace engine
