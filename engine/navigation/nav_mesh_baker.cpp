/*
 * Gathers the NavSource components of the baker's own scene into one build input, builds a mesh
 * from it and publishes it as the active one. Awake triggers the build, while enabling and
 * disabling only publish or withdraw the finished mesh. The baker owns the mesh and NavMesh merely
 * points to it, so it is withdrawn before it is freed. Another baker's active mesh takes
 * precedence, and this baker then stays out.
 */
#include "engine/navigation/nav_mesh_baker.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_source.h"

namespace engine {

NavMeshBaker::NavMeshBaker() = default;
NavMeshBaker::~NavMeshBaker() = default;

// The baker's own active mesh does not count as a rival, so building again passes. ignored_ keeps
// OnEnable from publishing until a later Build gets through here.
bool NavMeshBaker::Claim() {
    NavMesh* active = NavMesh::Active();
    if (active && active != mesh_.get()) {
        Console().Error(fmt::format("NavMeshBaker on \"{}\": another baker's mesh is active; this one is ignored",
                                    name()));
        ignored_ = true;
        return false;
    }
    ignored_ = false;
    return true;
}

// The first entry to use a name or index wins. A dropped entry reserves neither, since both are
// recorded only after the checks.
std::vector<NavArea> NavMeshBaker::CheckedAreas() const {
    std::vector<NavArea> good;
    // Seeded so that no authored area can take the built-in name.
    std::set<std::string> names{"Default"};
    std::set<int> indices;
    for (const NavArea& a : areas) {
        std::string why;
        if (a.index < 1 || a.index >= NavMesh::kAreaCount)
            why = "index outside 1-15";
        else if (a.name.empty())
            why = "empty name";
        else if (names.count(a.name) || indices.count(a.index))
            why = "repeated name or index";
        else if (!std::isfinite(a.cost) || a.cost < 1)
            why = "cost below 1 or not a number";
        if (!why.empty()) {
            Console().Error(fmt::format("NavMeshBaker on \"{}\": area {} \"{}\" dropped: {}", name(), a.index, a.name,
                                        why));
            continue;
        }
        names.insert(a.name);
        indices.insert(a.index);
        good.push_back(a);
    }
    return good;
}

// A refused claim leaves everything as it was, but a failed build also gives up the previous mesh.
bool NavMeshBaker::Build() {
    if (!Claim()) return false;
    const std::vector<NavArea> checked = CheckedAreas();
    // Gives -1 for names that CheckedAreas dropped, so their sources are left out and not turned
    // into Default ground.
    auto areaOf = [&](const std::string& areaName) -> int {
        if (areaName.empty() || areaName == "Default") return 0;
        for (const NavArea& a : checked)
            if (a.name == areaName) return a.index;
        return -1;
    };
    NavBuildInput input;
    for (NavSource* source : World::Current().FindComponents<NavSource>()) {
        if (!source->isActiveAndEnabled() || &source->object().scene() != &object().scene()) continue;
        // Looked up before the mode is considered, so a blocking source with an unknown area name
        // is left out too.
        const int area = areaOf(source->area);
        if (area < 0) {
            Console().Error(fmt::format("NavMeshBaker on \"{}\": source \"{}\" names the unknown area \"{}\"; left out",
                                        name(), source->name(), source->area));
            continue;
        }
        if (source->mode == NavSource::Mode::AreaVolume) {
            Vector3 c[8];
            source->WorldCorners(c);
            NavBuildInput::Volume volume;
            // Corners 0, 1, 5, 4 walk around the bottom face in order; 0, 1, 4, 5 would cross over
            // itself and not be convex.
            volume.corners[0] = c[0], volume.corners[1] = c[1], volume.corners[2] = c[5], volume.corners[3] = c[4];
            // Takes the range over all eight corners, so a tilted box still covers its full
            // height.
            float bottom = c[0].y, top = c[0].y;
            for (const Vector3& v : c) bottom = std::min(bottom, v.y), top = std::max(top, v.y);
            volume.bottom = bottom;
            volume.top = top;
            volume.area = area;
            input.volumes.push_back(volume);
            continue;
        }
        const std::uint8_t rasterArea =
            source->mode == NavSource::Mode::Blocking ? NavBuildInput::kBlocking : static_cast<std::uint8_t>(area);
        if (source->shape == NavSource::Shape::Box) {
            Vector3 c[8];
            source->WorldCorners(c);
            input.AddBox(c, rasterArea);
        } else {
            // Taken before the vertices are appended, to shift the source's indices: with 24
            // vertices already present, index 2 becomes 26.
            const int base = static_cast<int>(input.vertices.size());
            for (const Vector3& v : source->vertices) input.vertices.push_back(source->transform().TransformPoint(v));
            const int count = static_cast<int>(source->vertices.size());
            // Adding to t avoids the unsigned wrap that size() - 2 has on short lists; an
            // incomplete last triple is ignored.
            for (std::size_t t = 0; t + 2 < source->triangles.size(); t += 3) {
                const int a = source->triangles[t], b = source->triangles[t + 1], d = source->triangles[t + 2];
                // Skips the whole triangle before either list grows, which keeps input.areas in
                // step with input.triangles.
                if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) continue;
                input.triangles.insert(input.triangles.end(), {base + a, base + b, base + d});
                input.areas.push_back(rasterArea);
            }
        }
    }
    std::string error;
    std::unique_ptr<NavMesh> built = NavMesh::Build(settings, input, checked, error);
    // Withdrawn before the reset, so the shared record does not point to a freed mesh. This has no
    // effect if the baker is not the owner.
    NavMesh::SetActive(this, nullptr);
    mesh_.reset();
    if (!built) {
        Console().Error(fmt::format("NavMeshBaker on \"{}\": the build failed at {}", name(), error));
        return false;
    }
    mesh_ = std::move(built);
    // A disabled baker keeps the mesh to itself until OnEnable publishes it.
    if (isActiveAndEnabled()) NavMesh::SetActive(this, mesh_.get());
    return true;
}

void NavMeshBaker::Awake() { Build(); }

// Does nothing when Build has already published, which spares agents a second attach, and it does
// not displace another mesh.
void NavMeshBaker::OnEnable() {
    if (mesh_ && !ignored_ && !NavMesh::Active()) NavMesh::SetActive(this, mesh_.get());
}

// Keeps mesh_, so enabling again needs no new build.
void NavMeshBaker::OnDisable() { NavMesh::SetActive(this, nullptr); }

void NavMeshBaker::OnDestroy() {
    NavMesh::SetActive(this, nullptr);
    mesh_.reset();
}

// A setting added to these structs needs its own line here before the registry knows of it.
void RegisterNavMeshBakerTypes(TypeRegistry& types) {
    types.Record<NavArea>("engine.NavArea")
        .Field("index", &NavArea::index)
        .Field("name", &NavArea::name)
        .Field("cost", &NavArea::cost);
    types.Record<NavBuildSettings>("engine.NavBuildSettings")
        .Field("cellSize", &NavBuildSettings::cellSize)
        .Field("cellHeight", &NavBuildSettings::cellHeight)
        .Field("agentHeight", &NavBuildSettings::agentHeight)
        .Field("agentRadius", &NavBuildSettings::agentRadius)
        .Field("maxClimb", &NavBuildSettings::maxClimb)
        .Field("maxSlope", &NavBuildSettings::maxSlope)
        .Field("minRegionSize", &NavBuildSettings::minRegionSize)
        .Field("mergeRegionSize", &NavBuildSettings::mergeRegionSize)
        .Field("maxEdgeLength", &NavBuildSettings::maxEdgeLength)
        .Field("maxEdgeError", &NavBuildSettings::maxEdgeError)
        .Field("vertsPerPoly", &NavBuildSettings::vertsPerPoly)
        .Field("detailSampleDistance", &NavBuildSettings::detailSampleDistance)
        .Field("detailSampleMaxError", &NavBuildSettings::detailSampleMaxError)
        .Field("queryExtents", &NavBuildSettings::queryExtents);
    types.Component<NavMeshBaker>("engine.NavMeshBaker")
        .Field("settings", &NavMeshBaker::settings)
        .Field("areas", &NavMeshBaker::areas);
}

}  // namespace engine
