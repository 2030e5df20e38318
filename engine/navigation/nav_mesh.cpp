/*
 * Turns world-space triangles into a one-tile Detour mesh by way of Recast's voxel pipeline, and
 * answers nearest-point and path queries on the result. Build checks the settings, then
 * rasterises, filters, erodes, marks volumes and extracts regions, contours, polygons and detail,
 * each stage reading the one before. One shared record holds the active mesh, its owner and a
 * serial. The static queries look the mesh up there at every call and give a neutral answer when
 * there is none. Publishing is a separate step: a built mesh answers static queries only after
 * SetActive.
 */
#include "engine/navigation/nav_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "DetourNavMeshQuery.h"
#include "Recast.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

namespace {

// A corridor cut off at this length no longer ends on the target's polygon, so PathOn reports it
// as Partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// Size of the query's search node pool. A search that runs out of nodes returns the corridor to
// the best polygon found so far.
constexpr int kQueryNodes = 4096;

// The mesh pointer does not own. The serial exists because a new mesh can be allocated at an old
// one's address, so comparing pointers would miss the change.
struct ActiveState {
    Ref<Component> owner;
    NavMesh* mesh = nullptr;
    std::uint64_t serial = 0;
};

// A function-local static is built at its first use, so calls made during static initialisation
// find it ready.
ActiveState& State() {
    static ActiveState state;
    return state;
}

// Frees a Recast object on every return path of Build. Do not copy one: both copies would free the
// same pointer.
template <class T, void (*Free)(T*)>
struct Owned {
    T* p = nullptr;
    ~Owned() {
        if (p) Free(p);
    }
};

// Recast's area ids: 0 is "not walkable", so area index i is stored as i + 1 until the polygons are made.
unsigned char RecastArea(int index) { return static_cast<unsigned char>(index + 1); }

// Both bounds are inclusive. NaN and infinities fail, so they never reach the integer conversions
// in Build.
bool InRange(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

// Returns the first problem found, or an empty string. cellHeight has to be checked before
// agentHeight, which uses it as its lower bound, so that an agent is at least one cell tall.
std::string CheckSettings(const NavBuildSettings& s) {
    if (!InRange(s.cellSize, 0.001f, 10)) return "cell size out of range (0.001-10)";
    if (!InRange(s.cellHeight, 0.001f, 10)) return "cell height out of range (0.001-10)";
    if (!InRange(s.agentHeight, s.cellHeight, 100)) return "agent height out of range";
    if (!InRange(s.agentRadius, 0, 100)) return "agent radius out of range";
    if (!InRange(s.maxClimb, 0, 100)) return "maximum climb out of range";
    if (!InRange(s.maxSlope, 0, 89.9f)) return "maximum slope out of range (0-89.9)";
    // Region sizes are squared in Build; the cap of 1000 keeps the square at 1,000,000, well
    // inside an int.
    if (s.minRegionSize < 0 || s.minRegionSize > 1000) return "region size out of range (0-1000)";
    if (s.mergeRegionSize < 0 || s.mergeRegionSize > 1000) return "merge size out of range (0-1000)";
    if (!InRange(s.maxEdgeLength, 0, 1000)) return "edge length out of range";
    if (!InRange(s.maxEdgeError, 0.1f, 100)) return "edge error out of range (0.1-100)";
    if (s.vertsPerPoly < 3 || s.vertsPerPoly > DT_VERTS_PER_POLYGON) return "vertices per polygon out of range (3-6)";
    if (!InRange(s.detailSampleDistance, 0, 1000)) return "detail sample distance out of range";
    if (!InRange(s.detailSampleMaxError, 0, 1000)) return "detail sample error out of range";
    if (!InRange(s.queryExtents.x, 0, 1000) || !InRange(s.queryExtents.y, 0, 1000) ||
        !InRange(s.queryExtents.z, 0, 1000))
        return "query extents out of range";
    return {};
}

}  // namespace

// Appends eight vertices, twelve triangles and twelve area entries, keeping areas parallel to
// triangles. On an upright box only the top survives the slope test in Build; the other faces
// still become solid, unwalkable voxels.
void NavBuildInput::AddBox(const Vector3 c[8], std::uint8_t area) {
    // Corners: bit 0 = +x, bit 1 = +y, bit 2 = +z (in the box's own frame). Faces wind so that the top
    // faces up in Recast's sense (counter-clockwise seen from above).
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3},  // top
        {0, 1, 5, 4},  // bottom
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    };
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) vertices.push_back(c[i]);
    for (const auto& f : kFaces) {
        // Splits the quad along its first diagonal and keeps the winding: the top face gives 2,6,7
        // and then 2,7,3.
        for (int t : {0, 2}) {
            triangles.push_back(base + f[0]);
            triangles.push_back(base + f[t == 0 ? 1 : 2]);
            triangles.push_back(base + f[t == 0 ? 2 : 3]);
            areas.push_back(area);
        }
    }
}

// Withdraws itself from the shared record first, so Active() cannot return a freed mesh. The query
// goes before the mesh it points to. Both Detour calls accept null, which lets Build drop a
// half-made object.
NavMesh::~NavMesh() {
    if (State().mesh == this) {
        State().mesh = nullptr;
        State().owner = nullptr;
        ++State().serial;
    }
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

// Returns null with "step: reason" in error, and leaves the active mesh alone either way. The
// input must hold one areas entry per triangle, since the loop below indexes it without a check.
std::unique_ptr<NavMesh> NavMesh::Build(const NavBuildSettings& s, const NavBuildInput& input,
                                        const std::vector<NavArea>& areas, std::string& error) {
    error.clear();
    if (std::string bad = CheckSettings(s); !bad.empty()) {
        error = "settings: " + bad;
        return nullptr;
    }
    // Volumes alone are not enough: they only relabel ground that triangles have produced.
    if (input.triangles.empty()) {
        error = "rasterise: nothing walkable (no sources)";
        return nullptr;
    }
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Rounds against the agent: height and radius up, climb down. With 0.1 cells a radius of 0.25
    // becomes 3 cells; with a cell height of 0.05 a climb of 0.32 becomes 6.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    // A positive length shorter than one cell truncates to 0, which Recast takes as no limit.
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = s.maxEdgeError;
    // The settings are side lengths while Recast wants cell counts: 8 becomes 64 and 20 becomes
    // 400.
    cfg.minRegionArea = s.minRegionSize * s.minRegionSize;
    cfg.mergeRegionArea = s.mergeRegionSize * s.mergeRegionSize;
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // Both detail values go from cells to world units: 6 cells of 0.1 give a sample every 0.6.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;

    std::vector<float> verts;
    verts.reserve(input.vertices.size() * 3);
    for (const Vector3& v : input.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const int nv = static_cast<int>(input.vertices.size());
    const int nt = static_cast<int>(input.triangles.size() / 3);
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;  // room above the highest surface
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The product is taken in 64 bits so that a huge span cannot wrap past the test. 4000 x 4000
    // cells still pass, which is 400 x 400 world units at a cell size of 0.1. Sources with no
    // extent in x or z are refused here as well.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > 16'000'000) {
        error = "rasterise: the sources span a grid beyond the tile limits";
        return nullptr;
    }

    std::vector<unsigned char> triAreas(static_cast<std::size_t>(nt));
    for (int i = 0; i < nt; ++i) {
        const std::uint8_t a = input.areas[static_cast<std::size_t>(i)];
        // Blocking triangles are rasterised too, as null area: they take up space and headroom
        // without offering ground.
        triAreas[static_cast<std::size_t>(i)] = a == NavBuildInput::kBlocking ? RC_NULL_AREA : RecastArea(a);
    }
    // Has to follow the loop above, because it only resets the entries of triangles steeper than
    // the limit and leaves the others as they are.
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, input.triangles.data(), nt,
                               triAreas.data());

    Owned<rcHeightfield, rcFreeHeightField> hf{rcAllocHeightfield()};
    if (!hf.p || !rcCreateHeightfield(&ctx, *hf.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts.data(), nv, input.triangles.data(), triAreas.data(), nt, *hf.p,
                              cfg.walkableClimb)) {
        error = "rasterise: out of memory";
        return nullptr;
    }
    // The order matters. The first filter makes low obstacles within climbing height walkable
    // again; the next two then remove ledges and spans without headroom, including any just
    // restored.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *hf.p);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf.p);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf{rcAllocCompactHeightfield()};
    if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf.p, *chf.p)) {
        error = "compact heightfield: failed";
        return nullptr;
    }
    // Pulls the walkable area back from walls and drops by the agent's radius, so that later
    // queries can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p)) {
        error = "erode: failed";
        return nullptr;
    }
    // Marking changes only spans that are still walkable, so a volume cannot open blocked ground.
    // Where volumes overlap, the later one in the list wins.
    for (const NavBuildInput::Volume& volume : input.volumes) {
        float poly[12];
        for (int i = 0; i < 4; ++i) {
            poly[i * 3] = volume.corners[i].x;
            poly[i * 3 + 1] = volume.corners[i].y;
            poly[i * 3 + 2] = volume.corners[i].z;
        }
        // Recast reads only x and z of the four corners; the vertical range comes from bottom and
        // top.
        rcMarkConvexPolyArea(&ctx, poly, 4, volume.bottom, volume.top, RecastArea(volume.area), *chf.p);
    }
    // The regions grow from the distance field, so it must be built first. The border size is 0
    // because the single tile has no neighbours.
    if (!rcBuildDistanceField(&ctx, *chf.p) ||
        !rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "regions: failed";
        return nullptr;
    }
    Owned<rcContourSet, rcFreeContourSet> cset{rcAllocContourSet()};
    if (!cset.p || !rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset.p)) {
        error = "contours: failed";
        return nullptr;
    }
    Owned<rcPolyMesh, rcFreePolyMesh> pmesh{rcAllocPolyMesh()};
    if (!pmesh.p || !rcBuildPolyMesh(&ctx, *cset.p, cfg.maxVertsPerPoly, *pmesh.p)) {
        error = "polygon mesh: failed";
        return nullptr;
    }
    // Every stage can succeed and still leave nothing, for example when erosion eats up a narrow
    // floor.
    if (pmesh.p->npolys == 0) {
        error = "polygon mesh: nothing walkable";
        return nullptr;
    }
    // Polygons store 16-bit vertex indices with 0xffff as the null mark, so the count must stay
    // below it.
    if (pmesh.p->nverts >= 0xffff) {
        error = "polygon mesh: the tile limits are exceeded (too many vertices)";
        return nullptr;
    }
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh{rcAllocPolyMeshDetail()};
    if (!dmesh.p ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh.p)) {
        error = "detail mesh: failed";
        return nullptr;
    }
    // Undoes the + 1 of RecastArea and sets the flag that filters test: stored 4 becomes area 3
    // with flag 8. A polygon left with flag 0 would pass no filter.
    for (int i = 0; i < pmesh.p->npolys; ++i) {
        const int area = pmesh.p->areas[i] - 1;
        pmesh.p->areas[i] = static_cast<unsigned char>(area);
        pmesh.p->flags[i] = static_cast<unsigned short>(1u << area);
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    // Detour takes these three in world units, not in the cell counts held by cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        error = "tile: the tile limits are exceeded";
        return nullptr;
    }

    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = s;
    mesh->areas_.resize(kAreaCount);
    for (int i = 0; i < kAreaCount; ++i) mesh->areas_[static_cast<std::size_t>(i)].index = i;
    mesh->areas_[0].name = "Default";
    // Slot 0 is never overwritten, which keeps "Default" at cost 1. Unauthored slots keep an empty
    // name and cost 1.
    for (const NavArea& a : areas)
        if (a.index >= 1 && a.index < kAreaCount) mesh->areas_[static_cast<std::size_t>(a.index)] = a;
    // Copied before init, because Detour writes its links into the buffer it is given; data_ keeps
    // the builder's output unchanged.
    mesh->data_.assign(data, data + size);
    mesh->polygonCount_ = pmesh.p->npolys;
    mesh->mesh_ = dtAllocNavMesh();
    mesh->query_ = dtAllocNavMeshQuery();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init has succeeded and frees it with
    // itself.
    if (!mesh->mesh_ || dtStatusFailed(mesh->mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        error = "tile: the mesh could not take the tile";
        return nullptr;
    }
    if (!mesh->query_ || dtStatusFailed(mesh->query_->init(mesh->mesh_, kQueryNodes))) {
        error = "tile: the query could not start";
        return nullptr;
    }
    return mesh;
}

// Notices a vanished owner only when asked, then drops the mesh and bumps the serial.
NavMesh* NavMesh::Active() {
    ActiveState& state = State();
    if (state.mesh && !state.owner) {
        state.mesh = nullptr;
        ++state.serial;
    }
    return state.mesh;
}

// A null mesh counts only when it comes from the current owner, so another component shutting down
// cannot clear it. A non-null mesh replaces the current one unconditionally and bumps the serial
// even if it is the same mesh.
void NavMesh::SetActive(const Component* owner, NavMesh* mesh) {
    ActiveState& state = State();
    if (!mesh) {
        if (state.owner.Get() == owner) {
            state.owner = nullptr;
            state.mesh = nullptr;
            ++state.serial;
        }
        return;
    }
    state.owner = Ref<Component>(const_cast<Component*>(owner));
    state.mesh = mesh;
    ++state.serial;
}

// Active() runs first so that an owner's disappearance is already counted in the number returned.
std::uint64_t NavMesh::ActiveSerial() {
    Active();
    return State().serial;
}

// Skips empty names, otherwise an empty query would match the first unauthored slot.
int NavMesh::FindArea(std::string_view name) const {
    for (const NavArea& a : areas_)
        if (!a.name.empty() && a.name == name) return a.index;
    return -1;
}

float NavMesh::CostOf(int index) const {
    if (index < 0 || index >= kAreaCount) return 1;
    return areas_[static_cast<std::size_t>(index)].cost;
}

// kAllAreas (-1) becomes 0xffff; with area 3 removed the mask becomes 0xfff7.
void NavMesh::FillFilter(dtQueryFilter& filter, int areaMask) const {
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    for (int i = 0; i < kAreaCount; ++i) filter.setAreaCost(i, areas_[static_cast<std::size_t>(i)].cost);
}

std::optional<NavSample> NavMesh::SampleOn(const Vector3& position, float maxDistance, int areaMask) const {
    // Written as a negation so that NaN is refused too.
    if (!(maxDistance > 0)) return std::nullopt;
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    const float center[3] = {position.x, position.y, position.z};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the box holds no allowed polygon, so both
    // have to be tested.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0)
        return std::nullopt;
    const Vector3 point(nearest[0], nearest[1], nearest[2]);
    const float distance = Vector3::Distance(point, position);
    // The search box reaches further than maxDistance at its corners: with 0.5, a point offset by
    // 0.4 in both x and z lies inside the box but about 0.57 away.
    if (distance > maxDistance) return std::nullopt;
    unsigned char area = 0;
    mesh_->getPolyArea(ref, &area);
    return NavSample{point, distance, area};
}

// The path starts as Invalid without corners, so each early return already carries the right
// answer.
NavPath NavMesh::PathOn(const Vector3& from, const Vector3& to, int areaMask) const {
    NavPath path;
    dtQueryFilter filter;
    FillFilter(filter, areaMask);
    const float extents[3] = {settings_.queryExtents.x, settings_.queryExtents.y, settings_.queryExtents.z};
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query_->findNearestPoly(a, extents, &filter, &startRef, start);
    query_->findNearestPoly(b, extents, &filter, &endRef, end);
    if (!startRef || !endRef) return path;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = query_->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    path.status = NavPathStatus::Complete;
    // An unreachable target is not a failure to Detour: it hands back the corridor to the polygon
    // it found nearest to the target.
    if (polys[count - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT)) {
        path.status = NavPathStatus::Partial;
        // The new end is measured from the point asked for, not from its projection.
        query_->closestPointOnPoly(polys[count - 1], b, end, nullptr);
    }
    float straight[kMaxCorners * 3];
    int corners = 0;
    // Pulls the corridor tight, so corners mark turns and not changes in height. Ends that project
    // to the same point can give a single corner.
    query_->findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &corners, kMaxCorners);
    for (int i = 0; i < corners; ++i) path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return path;
}

int NavMesh::AreaIndex(std::string_view name) {
    const NavMesh* mesh = Active();
    return mesh ? mesh->FindArea(name) : -1;
}

// Without a mesh this gives 1, the same as for an index out of range, so the result does not tell
// whether a mesh exists.
float NavMesh::AreaCost(int index) {
    const NavMesh* mesh = Active();
    return mesh ? mesh->CostOf(index) : 1;
}

std::optional<NavSample> NavMesh::Sample(const Vector3& position, float maxDistance, int areaMask) {
    const NavMesh* mesh = Active();
    return mesh ? mesh->SampleOn(position, maxDistance, areaMask) : std::nullopt;
}

NavPath NavMesh::FindPath(const Vector3& from, const Vector3& to, int areaMask) {
    const NavMesh* mesh = Active();
    return mesh ? mesh->PathOn(from, to, areaMask) : NavPath{};
}

}  // namespace engine
