// Navigation on a generated 40 x 40 m floor with 30 blocking boxes and an area volume: FindPath over 1,000
// seeded pairs against the raw Detour calls on the same mesh, and one step of 100 walking agents against
// Detour's crowd with the same agents, targets and avoidance quality. Reports microseconds per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "DetourCrowd.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_baker.h"
#include "engine/navigation/nav_source.h"

namespace {

using engine::Vector3;

// Two pairs of cases time path queries and crowd steps on a generated floor, once through the
// engine and once through Detour directly. Setup builds a Floor before a case runs and Teardown
// drops it, so the case reads its mesh and points from the shared slot. The baselines borrow the
// engine's own mesh, query, filter settings and search extents, which leaves the wrapper code as
// the main difference. In the crowd cases, agents that arrive get a new target, so the load does
// not fade as the loop goes on.
constexpr int kPairs = 1000;
constexpr int kAgents = 100;
constexpr float kDt = 1.0f / 30.0f;

// Path case i uses points 2i and 2i + 1. The crowd cases start agents at points 0 to 99, send them
// to 100 to 199 first, and then draw from 200 on.
struct Floor {
    engine::World world;
    engine::NavMesh* mesh = nullptr;
    std::vector<Vector3> points;  // seeded points on the floor

    Floor() {
        // The fixed seed lets the engine case and its baseline run on the same layout and points,
        // though each builds its own Floor.
        engine::Random random(20240601u);
        auto add = [&](engine::NavSource::Mode mode, Vector3 center, Vector3 size, const char* area) {
            auto& s = world.CreateObject("source").AddComponent<engine::NavSource>();
            s.mode = mode, s.center = center, s.size = size, s.area = area;
        };
        // A slab 0.2 thick centred at -0.1 has its top at y = 0, the height at which the points
        // are drawn.
        add(engine::NavSource::Mode::Walkable, {0, -0.1f, 0}, {40, 0.2f, 40}, "");
        // Centres stay within 17 and a box reaches at most 1.5 from its centre, so boxes end at
        // 18.5, inside the floor's edge at 20. They stand on the floor, from y 0 to 1.
        for (int i = 0; i < 30; ++i)
            add(engine::NavSource::Mode::Blocking, {random.Range(-17.0f, 17.0f), 0.5f, random.Range(-17.0f, 17.0f)},
                {random.Range(0.5f, 3.0f), 1.0f, random.Range(0.5f, 3.0f)}, "");
        add(engine::NavSource::Mode::AreaVolume, {-10, 0, 10}, {6, 1, 6}, "Dance");
        engine::SceneObject& root = world.CreateObject("Navigation");
        // The baker is activated after the sources exist and its area is listed, because the mesh
        // is read from it straight after activation.
        root.SetActive(false);
        auto& baker = root.AddComponent<engine::NavMeshBaker>();
        // The name has to match the one on the area volume above, which refers to its area by that
        // text.
        baker.areas.push_back({1, "Dance", 1});
        root.SetActive(true);
        mesh = baker.mesh();
        // Candidates with no mesh within 0.3, such as those deep inside a box, are dropped and
        // drawn again. The snapped position is stored, not the candidate, so the loop ends with
        // exactly 2000 points on the mesh.
        while (points.size() < 2 * kPairs) {
            const Vector3 p(random.Range(-19.0f, 19.0f), 0, random.Range(-19.0f, 19.0f));
            if (auto hit = engine::NavMesh::Sample(p, 0.3f, engine::NavMesh::kAllAreas)) points.push_back(hit->position);
        }
    }
};

// Built before each run of a navigation case and dropped after it: a World left standing would stop every
// later benchmark of the program from making its own.
std::unique_ptr<Floor>& FloorSlot() {
    static std::unique_ptr<Floor> floor;
    return floor;
}
// The new Floor is built before the assignment drops an old one, so the slot must already be empty
// or two worlds would stand at once. Teardown sees to that.
void BuildFloor(const benchmark::State&) { FloorSlot() = std::make_unique<Floor>(); }
void DropFloor(const benchmark::State&) { FloorSlot().reset(); }
// Valid between Setup and Teardown; outside them the slot is empty and there is nothing to
// dereference.
Floor& SharedFloor() { return *FloorSlot(); }

void BM_NavPath_Engine(benchmark::State& state) {
    Floor& floor = SharedFloor();
    for (auto _ : state)
        for (int i = 0; i < kPairs; ++i) {
            engine::NavPath path = engine::NavMesh::FindPath(floor.points[2 * i], floor.points[2 * i + 1],
                                                             engine::NavMesh::kAllAreas);
            benchmark::DoNotOptimize(path);
        }
}
BENCHMARK(BM_NavPath_Engine)->Setup(BuildFloor)->Teardown(DropFloor)->Unit(benchmark::kMicrosecond);

void BM_NavPath_Baseline(benchmark::State& state) {
    Floor& floor = SharedFloor();
    // The query belongs to the mesh and is borrowed, so it is not freed here.
    dtNavMeshQuery* query = floor.mesh->query();
    dtQueryFilter filter;
    floor.mesh->FillFilter(filter, engine::NavMesh::kAllAreas);
    const Vector3 ext = floor.mesh->queryExtents();
    // These buffers are reused for all pairs. They cap a path at 1024 polygons and 256 corners,
    // the limits passed to the calls below.
    dtPolyRef polys[1024];
    float straight[256 * 3];
    for (auto _ : state)
        for (int i = 0; i < kPairs; ++i) {
            const Vector3& a = floor.points[2 * i];
            const Vector3& b = floor.points[2 * i + 1];
            // Zero means no polygon. If a lookup finds none, findPath fails, n stays 0 and the
            // result is an empty list.
            dtPolyRef sr = 0, er = 0;
            float sp[3], ep[3];
            // Detour takes a pointer to three floats, so passing &a.x relies on x, y and z lying
            // next to each other in Vector3.
            query->findNearestPoly(&a.x, &ext.x, &filter, &sr, sp);
            query->findNearestPoly(&b.x, &ext.x, &filter, &er, ep);
            int n = 0, corners = 0;
            query->findPath(sr, er, sp, ep, &filter, polys, &n, 1024);
            // Each result as the engine's path hands it over: a list of corners.
            std::vector<Vector3> out;
            if (n > 0) {
                // Reduces the polygon corridor to its corner points. The two null arguments skip
                // the per-corner flags and polygon references, which the result does not use.
                query->findStraightPath(sp, ep, polys, n, straight, nullptr, nullptr, &corners, 256);
                for (int k = 0; k < corners; ++k) out.emplace_back(straight[k * 3], straight[k * 3 + 1], straight[k * 3 + 2]);
            }
            benchmark::DoNotOptimize(out);
        }
}
BENCHMARK(BM_NavPath_Baseline)->Setup(BuildFloor)->Teardown(DropFloor)->Unit(benchmark::kMicrosecond);

void BM_NavCrowd_Engine(benchmark::State& state) {
    Floor& floor = SharedFloor();
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        engine::SceneObject& o = floor.world.CreateObject("agent");
        o.transform().SetPosition(floor.points[static_cast<std::size_t>(i)]);
        auto& agent = o.AddComponent<engine::NavAgent>();
        agent.radius = 0.3f;
        // Agent 5, for example, starts at point 5 and walks to point 105.
        agent.SetDestination(floor.points[static_cast<std::size_t>(kAgents + i)]);
        agents.push_back(&agent);
    }
    int next = 2 * kAgents;
    for (auto _ : state) {
        engine::NavAgent::StepAll(kDt);
        // Arrival is checked inside the timed loop, as in the baseline. The index wraps at 2000,
        // so the targets start over from point 0 when the list runs out.
        for (engine::NavAgent* agent : agents)
            if (agent->remainingDistance() <= 0.0f)
                agent->SetDestination(floor.points[static_cast<std::size_t>(next++ % (2 * kPairs))]);
    }
    // The agents go before the Floor does, and the zero-length step lets the world run once after
    // their removal, outside the timing.
    for (engine::NavAgent* agent : agents) engine::Destroy(agent->object());
    floor.world.Step(0);
}
BENCHMARK(BM_NavCrowd_Engine)->Setup(BuildFloor)->Teardown(DropFloor)->Unit(benchmark::kMicrosecond);

void BM_NavCrowd_Baseline(benchmark::State& state) {
    Floor& floor = SharedFloor();
    dtCrowd* crowd = dtAllocCrowd();
    // Reserves 100 agents with a radius of up to 0.5, which covers the 0.3 used below.
    crowd->init(kAgents, 0.5f, floor.mesh->detour());
    // Copies preset 0, changes its sampling values and stores the result in slot 3, the slot that
    // obstacleAvoidanceType selects for the agents.
    dtObstacleAvoidanceParams good = *crowd->getObstacleAvoidanceParams(0);
    good.adaptiveDivs = 7, good.adaptiveRings = 2, good.adaptiveDepth = 3;
    crowd->setObstacleAvoidanceParams(3, &good);
    floor.mesh->FillFilter(*crowd->getEditableFilter(0), engine::NavMesh::kAllAreas);
    const Vector3 ext = floor.mesh->queryExtents();
    // Zero initialisation leaves the filter index at 0, so agents use the filter filled in just
    // above.
    dtCrowdAgentParams params{};
    params.radius = 0.3f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    // Both ranges scale with the radius: 0.3 gives 2.4 for neighbours and 9 for path optimisation.
    params.collisionQueryRange = params.radius * 8;
    params.pathOptimizationRange = params.radius * 30;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.obstacleAvoidanceType = 3;
    params.separationWeight = 2.0f;
    // requestMoveTarget needs a polygon and a position on it, so the point is first snapped to the
    // mesh with the crowd's own query and filter.
    auto target = [&](int agent, const Vector3& p) {
        dtPolyRef ref = 0;
        float nearest[3];
        crowd->getNavMeshQuery()->findNearestPoly(&p.x, &ext.x, crowd->getFilter(0), &ref, nearest);
        crowd->requestMoveTarget(agent, ref, nearest);
    };
    for (int i = 0; i < kAgents; ++i) {
        // The crowd is empty and has exactly 100 slots, so the ids run from 0 to 99 and the loop
        // below can use i as the agent index.
        const int id = crowd->addAgent(&floor.points[static_cast<std::size_t>(i)].x, &params);
        target(id, floor.points[static_cast<std::size_t>(kAgents + i)]);
    }
    int next = 2 * kAgents;
    for (auto _ : state) {
        crowd->update(kDt, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* agent = crowd->getAgent(i);
            const float* t = agent->targetPos;
            const float dx = agent->npos[0] - t[0], dz = agent->npos[2] - t[2];
            // The limit is a squared distance, so an agent has arrived within 0.1 on the ground
            // plane; offsets of 0.06 on both axes give 0.0072 and count. Height is ignored. The
            // state test holds back agents whose latest request is still being processed, as they
            // would otherwise be given another target too early.
            if (agent->targetState == DT_CROWDAGENT_TARGET_VALID && dx * dx + dz * dz < 0.01f)
                target(i, floor.points[static_cast<std::size_t>(next++ % (2 * kPairs))]);
        }
    }
    // The crowd works on the Floor's mesh, so it is freed here, before Teardown drops that mesh.
    dtFreeCrowd(crowd);
}
BENCHMARK(BM_NavCrowd_Baseline)->Setup(BuildFloor)->Teardown(DropFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
