/*
 * Walks agents over a Detour navigation mesh, with one shared system stepping them all every
 * frame. SetDestination plans a polygon path into the agent's corridor; each step first
 * re-attaches agents whose mesh or object has changed, then derives desired velocities from the
 * corridor's corners, adjusts them to avoid neighbours, obstacles and walls, and finally moves the
 * agents. Every phase finishes for all agents before the next begins, so avoidance reads positions
 * and velocities from the start of the step and does not depend on agent order. An agent takes
 * part in planning and movement only while it is attached to the mesh.
 */
#include "engine/navigation/nav_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>

#include "DetourCommon.h"
#include "DetourLocalBoundary.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "DetourObstacleAvoidance.h"
#include "DetourPathCorridor.h"
#include "DetourProximityGrid.h"
#include "engine/core/component_list.h"
#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_obstacle.h"

namespace engine {

namespace {

// Sizes both the corridor and the polygon array in Plan. A route that needs more polygons ends
// short of the goal's polygon and is reported as partial.
constexpr int kMaxPath = 256;
constexpr int kMaxCorners = 8;
constexpr int kMaxNeighbours = 16;
constexpr int kMaxCircles = 32;
constexpr int kMaxSegments = 8;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

ComponentList<NavAgent>& Agents() {
    static ComponentList<NavAgent> agents;
    return agents;
}

// Relies on Vector3 storing x, y and z as adjacent floats. The pointer is valid only as long as
// the vector, so a temporary may be passed only within the call that uses it.
const float* F(const Vector3& v) { return &v.x; }
Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// Quality changes only the sampling pattern; the weights are common to all levels. Each pass tries
// about divs times rings candidate velocities and refines around the best: Low tries 5 x 2 in one
// pass, High 7 x 3 in each of three.
dtObstacleAvoidanceParams AvoidanceParams(NavAgent::ObstacleAvoidanceType quality) {
    dtObstacleAvoidanceParams p{};
    p.velBias = 0.4f;
    p.weightDesVel = 2.0f;
    p.weightCurVel = 0.75f;
    p.weightSide = 0.75f;
    p.weightToi = 2.5f;
    p.horizTime = 2.5f;
    p.gridSize = 33;
    using Q = NavAgent::ObstacleAvoidanceType;
    switch (quality) {
        case Q::Low: p.adaptiveDivs = 5, p.adaptiveRings = 2, p.adaptiveDepth = 1; break;
        case Q::Medium: p.adaptiveDivs = 5, p.adaptiveRings = 2, p.adaptiveDepth = 2; break;
        case Q::High: p.adaptiveDivs = 7, p.adaptiveRings = 3, p.adaptiveDepth = 3; break;
        default: p.adaptiveDivs = 7, p.adaptiveRings = 2, p.adaptiveDepth = 3; break;
    }
    return p;
}

// An active obstacle as every agent of one step sees it.
struct ObstacleDisc {
    Vector3 center;
    float radius = 0;
};

// Scratch shared by every agent's step (main thread only), kept so a step allocates nothing.
struct StepScratch {
    dtObstacleAvoidanceQuery* avoidance = nullptr;
    dtProximityGrid* grid = nullptr;
    int gridItems = 0;
    float gridCell = 0;
    std::vector<NavAgent*> agents;
    std::vector<NavAgent*> live;
    std::vector<ObstacleDisc> obstacles;
    StepScratch() {
        avoidance = dtAllocObstacleAvoidanceQuery();
        avoidance->init(kMaxCircles, kMaxSegments);
    }
    ~StepScratch() {
        dtFreeObstacleAvoidanceQuery(avoidance);
        dtFreeProximityGrid(grid);
    }
    // The grid is rebuilt only when the agents outgrow it or the cell size changes; otherwise it
    // is just emptied. Four pool entries per agent suffice because StepAll makes a cell three
    // times the largest radius: a box two radii wide then touches at most two cells per axis, or
    // four in all. The minimum of 64 agents gives 256 entries.
    void PrepareGrid(int items, float cell) {
        if (!grid || items > gridItems || cell != gridCell) {
            dtFreeProximityGrid(grid);
            grid = dtAllocProximityGrid();
            gridItems = std::max(items, 64);
            gridCell = cell;
            grid->init(gridItems * 4, cell);
        }
        grid->clear();
    }
};

StepScratch& Scratch() {
    static StepScratch scratch;
    return scratch;
}

}  // namespace

// Per-agent Detour state. The corridor must be changed only through Reset, SetCorridor and
// MovePosition, since each of them also drops the cached corners; a direct change would leave
// Corners() answering for the old corridor.
struct NavAgent::Steering {
    dtPathCorridor corridor;
    dtLocalBoundary boundary;
    dtQueryFilter filter;
    // Not owned. Attach sets it, and null goes with a detached agent.
    const NavMesh* mesh = nullptr;
    // This step's plan.
    bool following = false;
    bool straightToEnd = false;
    Vector3 desired;
    // Equals desired unless avoidance replaces it. It is kept apart because neighbours still read
    // this agent's desired velocity while later agents are being sampled.
    Vector3 chosen;
    float desiredSpeed = 0;
    // The corridor's corners, found once per change of the corridor: the step after a move plans from the
    // corners that measured the remaining distance. They depend on the corridor and the mesh only.
    float corners[kMaxCorners * 3];
    unsigned char cornerFlags[kMaxCorners];
    dtPolyRef cornerRefs[kMaxCorners];
    int cornerCount = 0;
    bool cornersKnown = false;
    Steering() { corridor.init(kMaxPath); }

    void Reset(dtPolyRef ref, const float* position) {
        corridor.reset(ref, position);
        cornersKnown = false;
    }
    void SetCorridor(const float* end, const dtPolyRef* polys, int count) {
        corridor.setCorridor(end, polys, count);
        cornersKnown = false;
    }
    void MovePosition(const float* position, dtNavMeshQuery* query) {
        corridor.movePosition(position, query, &filter);
        cornersKnown = false;
    }
    // Needs mesh to be set, so it may be called only for an attached agent.
    int Corners() {
        if (!cornersKnown) {
            cornerCount = corridor.findCorners(corners, cornerFlags, cornerRefs, kMaxCorners, mesh->query(), &filter);
            cornersKnown = true;
        }
        return cornerCount;
    }
};

NavAgent::NavAgent() : steering_(std::make_unique<Steering>()) {}
// Defined here because destroying the owned Steering requires its complete type.
NavAgent::~NavAgent() = default;

void NavAgent::Awake() {
    // StepAll walks the whole list, so the system is added only when Add returns true; a second
    // registration would move every agent twice per frame.
    if (!Agents().Add(*this)) return;
    World::Current().AddSystem(FrameSlot::PerFrame, kPerFrameOrder, "navigation agents",
                               [] { StepAll(Time().deltaTime()); });
}

void NavAgent::OnEnable() {
    // Allows one missing-mesh warning per enabling; the silent retries in Prepare do not add to
    // it.
    warned_ = false;
    Attach(transform().position(), true);
}

void NavAgent::OnDisable() {
    hasPath_ = false;
    remainingDistance_ = 0.0f;
    velocity_ = Vector3::zero;
    setVelocity_ = Vector3::zero;
    // Shrinks the corridor to the polygon under the agent, so the old route is gone while the
    // attachment stays.
    if (attached_) steering_->Reset(steering_->corridor.getFirstPoly(), F(position_));
}

bool NavAgent::Usable(const char* call) const {
    if (isActiveAndEnabled()) return true;
    Console().Warning(fmt::format("NavAgent.{} on \"{}\": the agent is not active and enabled", call, name()));
    return false;
}

Vector3 NavAgent::nextPosition() const { return attached_ ? position_ : transform().position(); }

// Also false when another mesh has become active since the agent attached, until Prepare attaches
// it again in the next step.
bool NavAgent::isOnMesh() const {
    return attached_ && steering_->mesh != nullptr && steering_->mesh == NavMesh::Active();
}

// With updatePosition off, position_ advances on its own and the object stays put; Prepare then
// also stops checking whether the object was moved.
void NavAgent::PlaceObject() {
    if (updatePosition) transform().SetPosition(position_);
}

// Snaps the agent to the nearest polygon and starts a one-polygon corridor there. It leaves
// hasPath_ alone even on failure, so Prepare can plan toward target_ again once attaching works;
// callers that want the path gone must clear it themselves.
bool NavAgent::Attach(const Vector3& position, bool warn) {
    const NavMesh* mesh = NavMesh::Active();
    dtPolyRef ref = 0;
    float nearest[3] = {position.x, position.y, position.z};
    if (mesh) {
        dtQueryFilter any;
        // Searches all areas rather than areaMask, so an agent can be placed on ground its own
        // mask excludes.
        mesh->FillFilter(any, NavMesh::kAllAreas);
        mesh->query()->findNearestPoly(F(position), F(mesh->queryExtents()), &any, &ref, nearest);
    }
    meshSerial_ = NavMesh::ActiveSerial();
    if (!ref) {
        attached_ = false;
        steering_->mesh = nullptr;
        if (warn && !warned_) {
            warned_ = true;
            Console().Warning(fmt::format("NavAgent on \"{}\": no navigation mesh near {:.2f}, {:.2f}, {:.2f}",
                                          name(), position.x, position.y, position.z));
        }
        return false;
    }
    attached_ = true;
    steering_->mesh = mesh;
    position_ = V(nearest);
    steering_->Reset(ref, nearest);
    // Drops the walls gathered around the previous place, so the next avoidance pass collects them
    // afresh.
    steering_->boundary.reset();
    PlaceObject();
    return true;
}

// Adds up the legs from the agent through the corridor's corners. From (0,0,0) with corners
// (3,0,0) and (3,0,4), the last being the end, the result is 3 + 4 = 7.
void NavAgent::UpdateRemaining() {
    if (!hasPath_) {
        remainingDistance_ = 0.0f;
        return;
    }
    Steering& s = *steering_;
    const int n = s.Corners();
    float length = 0;
    Vector3 from = position_;
    for (int i = 0; i < n; ++i) {
        const Vector3 corner = V(s.corners + i * 3);
        length += Vector3::Distance(from, corner);
        from = corner;
    }
    // At most kMaxCorners corners are returned. If the last one is not the path's end, the rest is
    // estimated as a straight line, so on a winding path the value can be less than the true
    // length and is refined as the agent advances.
    if (n == 0 || !(s.cornerFlags[n - 1] & DT_STRAIGHTPATH_END)) length += Vector3::Distance(from, destination_);
    remainingDistance_ = length;
}

// Requires an attached agent. It replaces the corridor on success and drops the old path on
// failure. target_ remains the requested point for later replanning, while destination_ becomes
// the point on the mesh the agent can reach.
bool NavAgent::Plan(const Vector3& target, bool warn) {
    Steering& s = *steering_;
    const NavMesh* mesh = s.mesh;
    s.mesh->FillFilter(s.filter, areaMask);
    dtPolyRef endRef = 0;
    float end[3];
    mesh->query()->findNearestPoly(F(target), F(mesh->queryExtents()), &s.filter, &endRef, end);
    dtPolyRef polys[kMaxPath];
    int count = 0;
    dtStatus status = DT_FAILURE;
    if (endRef)
        status = mesh->query()->findPath(s.corridor.getFirstPoly(), endRef, F(position_), end, &s.filter, polys,
                                         &count, kMaxPath);
    if (!endRef || dtStatusFailed(status) || count == 0) {
        hasPath_ = false;
        pathStatus_ = NavPathStatus::Invalid;
        // Infinity rather than 0, so that a failed request does not look like an arrival to code
        // comparing the distance with a threshold.
        remainingDistance_ = kInfinity;
        s.Reset(s.corridor.getFirstPoly(), F(position_));
        if (warn)
            Console().Warning(fmt::format("NavAgent.SetDestination on \"{}\": no path to {:.2f}, {:.2f}, {:.2f}",
                                          name(), target.x, target.y, target.z));
        return false;
    }
    pathStatus_ = NavPathStatus::Complete;
    // The search may stop at a polygon closer to the goal but not the goal's own. The end is then
    // moved onto that last polygon, so the corridor's target lies inside the corridor.
    if (polys[count - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT)) {
        pathStatus_ = NavPathStatus::Partial;
        mesh->query()->closestPointOnPoly(polys[count - 1], F(target), end, nullptr);
    }
    s.SetCorridor(end, polys, count);
    destination_ = V(end);
    hasPath_ = true;
    // A successful plan sets a stopped agent moving again.
    isStopped = false;
    UpdateRemaining();
    return true;
}

bool NavAgent::SetDestination(const Vector3& target) {
    if (!Usable("SetDestination")) return false;
    if (!isOnMesh()) {
        Console().Warning(fmt::format("NavAgent.SetDestination on \"{}\": the agent is not on a navigation mesh",
                                      name()));
        return false;
    }
    target_ = target;
    return Plan(target, true);
}

// The agent stays attached and keeps its setVelocity_, which still drives it while isStopped is
// set.
void NavAgent::ResetPath() {
    if (!Usable("ResetPath")) return;
    hasPath_ = false;
    remainingDistance_ = 0.0f;
    velocity_ = Vector3::zero;
    if (attached_) steering_->Reset(steering_->corridor.getFirstPoly(), F(position_));
}

// The stored value drives the agent only while isStopped is set. For an agent following a path it
// merely replaces the current velocity, from which the next step accelerates back toward the
// desired one.
void NavAgent::SetVelocity(const Vector3& velocity) {
    setVelocity_ = velocity;
    if (isActiveAndEnabled()) velocity_ = velocity;
}

bool NavAgent::Warp(const Vector3& position) {
    if (!Usable("Warp")) return false;
    // The lookup comes before any change, so a miss leaves the path, velocity and position as they
    // were. Attach then repeats it and does the actual move.
    const NavMesh* mesh = NavMesh::Active();
    dtPolyRef ref = 0;
    float nearest[3];
    if (mesh) {
        dtQueryFilter any;
        mesh->FillFilter(any, NavMesh::kAllAreas);
        mesh->query()->findNearestPoly(F(position), F(mesh->queryExtents()), &any, &ref, nearest);
    }
    if (!ref) {
        Console().Warning(fmt::format("NavAgent.Warp on \"{}\": no navigation mesh near {:.2f}, {:.2f}, {:.2f}",
                                      name(), position.x, position.y, position.z));
        return false;
    }
    hasPath_ = false;
    remainingDistance_ = 0.0f;
    velocity_ = Vector3::zero;
    Attach(position, false);
    return true;
}

// Brings one agent's attachment up to date before planning, and replans toward target_ if it had a
// path.
void NavAgent::Prepare(const NavMesh* mesh, std::uint64_t serial) {
    // The serial is compared as well as the pointer, because a pointer alone could match a new
    // mesh placed at an old one's address.
    if (meshSerial_ != serial || (attached_ && steering_->mesh != mesh)) {
        // The mesh changed: attach again where the agent stands and plan again.
        const Vector3 at = attached_ ? position_ : transform().position();
        if (Attach(at, false) && hasPath_) Plan(target_, false);
        return;
    }
    // A detached agent tries again on every step, without a warning, and picks up its path once a
    // mesh is near.
    if (!attached_) {
        if (Attach(transform().position(), false) && hasPath_) Plan(target_, false);
        return;
    }
    if (updatePosition) {
        const Vector3 at = transform().position();
        // The limit is a squared distance, so moves up to 0.0001 units count as rounding. A move
        // of 0.001 gives 1e-6 and attaches the agent at the new place.
        if ((at - position_).sqrMagnitude() > 1e-8f) {
            // Moved by someone else: stand where the object is now.
            if (Attach(at, false) && hasPath_) Plan(target_, false);
        }
    }
}

void NavAgent::StepAll(float dt) {
    StepScratch& scratch = Scratch();
    std::vector<NavAgent*>& agents = scratch.agents;
    agents.clear();
    for (NavAgent* agent : Agents().Live())
        if (agent->isActiveAndEnabled()) agents.push_back(agent);
    if (agents.empty()) return;
    const NavMesh* mesh = NavMesh::Active();
    const std::uint64_t serial = NavMesh::ActiveSerial();
    for (NavAgent* agent : agents) agent->Prepare(mesh, serial);
    // Written as a negation so that NaN is caught along with zero and negative times; the movement
    // phase divides by dt. Prepare has already run, so agents still follow a moved object or a new
    // mesh while time stands still.
    if (!(dt > 0.0f) || !mesh) {
        for (NavAgent* agent : agents) agent->velocity_ = Vector3::zero;
        return;
    }
    dtNavMeshQuery* query = mesh->query();

    // Plan from the state at the start of the step.
    std::vector<NavAgent*>& live = scratch.live;
    live.clear();
    // The floor keeps the grid's cell size positive even if every radius is 0.
    float maxRadius = 0.1f;
    for (NavAgent* agent : agents) {
        if (!agent->attached_) continue;
        live.push_back(agent);
        maxRadius = std::max(maxRadius, agent->radius);
        Steering& s = *agent->steering_;
        mesh->FillFilter(s.filter, agent->areaMask);
        // At exactly stoppingDistance the agent no longer follows, though hasPath_ stays true.
        s.following = agent->hasPath_ && !agent->isStopped && agent->remainingDistance_ > agent->stoppingDistance;
        s.straightToEnd = false;
        s.desired = Vector3::zero;
        s.desiredSpeed = 0;
        if (agent->isStopped) {
            // A stopped agent moves by the velocity given to SetVelocity, with no acceleration
            // limit or avoidance, but its movement still goes through the corridor and so stays on
            // the mesh.
            s.desired = agent->setVelocity_;
        } else if (s.following) {
            const int n = s.Corners();
            const Vector3 next = n > 0 ? V(s.corners) : agent->destination_;
            Vector3 dir = next - agent->position_;
            // Steering is horizontal only; the height comes from the mesh when the corridor moves.
            dir.y = 0;
            const float len = dir.magnitude();
            dir = len > 1e-6f ? dir / len : Vector3::zero;
            float wanted = agent->speed;
            // sqrt(2 * acceleration * distance) is the highest speed from which the agent can
            // still stop in time: with acceleration 8 and 1 unit left it is 4.
            if (agent->brakesAtEnd)
                wanted = std::min(wanted, std::sqrt(2.0f * agent->acceleration * agent->remainingDistance_));
            s.desiredSpeed = wanted;
            s.desired = dir * wanted;
            // Within two radii of the goal the agent skips avoidance, so neighbours cannot keep
            // steering it away from its end point.
            s.straightToEnd = agent->remainingDistance_ <= 2.0f * agent->radius;
        }
        s.chosen = s.desired;
    }

    // Neighbours by the positions at the start of the step.
    scratch.PrepareGrid(static_cast<int>(live.size()), maxRadius * 3.0f);
    // Grid ids are 16-bit, hence the bound on the index. An id is the agent's position in live,
    // which must not be reordered until the queries below are finished.
    for (std::size_t i = 0; i < live.size() && i < 0xffff; ++i) {
        const NavAgent* a = live[i];
        const float r = a->radius;
        scratch.grid->addItem(static_cast<unsigned short>(i), a->position_.x - r, a->position_.z - r,
                              a->position_.x + r, a->position_.z + r);
    }
    std::vector<ObstacleDisc>& obstacles = scratch.obstacles;
    obstacles.clear();
    for (const NavObstacle* obstacle : NavObstacle::Active())
        obstacles.push_back({obstacle->WorldCenter(), obstacle->WorldRadius()});

    for (std::size_t i = 0; i < live.size(); ++i) {
        NavAgent* agent = live[i];
        Steering& s = *agent->steering_;
        if (!s.following || s.straightToEnd || agent->avoidanceQuality == ObstacleAvoidanceType::None) continue;
        const float range = agent->radius * kQueryRangeRadii;
        // Nearby walls are reused until the agent has moved more than a quarter of the range or
        // their polygons are no longer valid. With a range of 6 that means a new search after 1.5
        // units. Both sides of the distance test are squared.
        if (dtVdist2DSqr(F(agent->position_), s.boundary.getCenter()) > dtSqr(range * 0.25f) ||
            !s.boundary.isValid(query, &s.filter))
            s.boundary.update(s.corridor.getFirstPoly(), F(agent->position_), range, query, &s.filter);
        dtObstacleAvoidanceQuery& oa = *scratch.avoidance;
        oa.reset();
        unsigned short ids[kMaxNeighbours];
        const int found = scratch.grid->queryItems(agent->position_.x - range, agent->position_.z - range,
                                                   agent->position_.x + range, agent->position_.z + range, ids,
                                                   kMaxNeighbours);
        // A fixed order by index makes the sampler's input independent of the grid's internal
        // layout.
        std::sort(ids, ids + found);
        for (int k = 0; k < found; ++k) {
            const NavAgent* other = live[ids[k]];
            // Lower numbers take precedence: an agent with priority 20 ignores one with 50, which
            // has to give way, while equal priorities avoid each other.
            if (other == agent || other->avoidancePriority > agent->avoidancePriority) continue;
            Vector3 d = other->position_ - agent->position_;
            // Skips agents on another level: with both heights 2, a vertical gap of 2 or more
            // means they cannot touch.
            if (std::fabs(d.y) >= (agent->height + other->height) * 0.5f) continue;
            d.y = 0;
            if (d.sqrMagnitude() > range * range) continue;
            oa.addCircle(F(other->position_), other->radius, F(other->velocity_), F(other->steering_->desired));
        }
        // Obstacles come after the agents and share the limit of kMaxCircles, beyond which circles
        // are ignored; at most 16 neighbours leave at least 16 places. The obstacle's radius is
        // added to the range so that a large one counts as soon as its edge comes near.
        for (const ObstacleDisc& obstacle : obstacles) {
            Vector3 d = obstacle.center - agent->position_;
            d.y = 0;
            if (d.magnitude() > range + obstacle.radius) continue;
            oa.addCircle(F(obstacle.center), obstacle.radius, F(Vector3::zero), F(Vector3::zero));
        }
        for (int k = 0; k < s.boundary.getSegmentCount(); ++k) {
            const float* seg = s.boundary.getSegment(k);
            // Leaves out walls whose back faces the agent, so that they do not block it.
            if (dtTriArea2D(F(agent->position_), seg, seg + 3) < 0.0f) continue;
            oa.addSegment(seg, seg + 3);
        }
        const dtObstacleAvoidanceParams params = AvoidanceParams(agent->avoidanceQuality);
        float chosen[3];
        oa.sampleVelocityAdaptive(F(agent->position_), agent->radius, s.desiredSpeed, F(agent->velocity_),
                                  F(s.desired), chosen, &params, nullptr);
        s.chosen = V(chosen);
    }

    // Then all move.
    for (NavAgent* agent : live) {
        Steering& s = *agent->steering_;
        const Vector3 start = agent->position_;
        Vector3 velocity;
        if (agent->isStopped) {
            velocity = s.desired;
        } else if (s.following) {
            // Limits the change of velocity, not the velocity itself: with acceleration 8 and dt
            // 0.02 it shifts by at most 0.16 per step.
            Vector3 change = s.chosen - agent->velocity_;
            change.y = 0;
            velocity = agent->velocity_ + Vector3::ClampMagnitude(change, agent->acceleration * dt);
            velocity.y = 0;
            // The braking limit is applied again here because the velocity carried over from the
            // last step may still be too fast after the acceleration limit.
            if (agent->brakesAtEnd)
                velocity = Vector3::ClampMagnitude(
                    velocity, std::sqrt(2.0f * agent->acceleration * agent->remainingDistance_));
            velocity = Vector3::ClampMagnitude(velocity, std::max(agent->speed, 0.0f));
        }
        const Vector3 step = velocity * dt;
        // A step that would reach or pass the end lands exactly on it, which prevents overshooting
        // and turning back: at speed 4 and dt 0.02 the step is 0.08, so 0.05 remaining ends the
        // path.
        if (s.following && step.magnitude() >= agent->remainingDistance_) {
            s.MovePosition(F(agent->destination_), query);
            agent->position_ = agent->destination_;
            agent->remainingDistance_ = 0.0f;
        } else if (step.sqrMagnitude() > 0.0f) {
            // The move is constrained to the mesh, so the agent may end up somewhere other than
            // start + step, for example when sliding along a wall.
            s.MovePosition(F(start + step), query);
            // The corridor's move already stood the point on the surface of its polygon.
            agent->position_ = V(s.corridor.getPos());
            if (agent->hasPath_) agent->UpdateRemaining();
        } else if (agent->hasPath_ && !agent->isStopped) {
            agent->UpdateRemaining();
        }
        // Taken from the distance actually covered, so an agent held by a wall reports and carries
        // over its real, lower velocity. It includes the vertical part on slopes.
        agent->velocity_ = (agent->position_ - start) / dt;
        agent->PlaceObject();
        if (agent->updateRotation && agent->velocity_.magnitude() > 0.1f) {
            Vector3 flat = agent->velocity_;
            flat.y = 0;
            // A mostly vertical movement can pass the speed test yet have almost no horizontal
            // direction to look along.
            if (flat.sqrMagnitude() > 1e-8f) {
                Transform& t = agent->transform();
                // Turns by at most angularSpeed * dt per step; an angularSpeed of 120 at dt 0.02
                // allows 2.4.
                t.SetRotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat),
                                                        agent->angularSpeed * dt));
            }
        }
    }
}

// Exposes the settings and isStopped under these names; the path, velocity and attachment are
// run-time state and are not registered.
void RegisterNavAgentTypes(TypeRegistry& types) {
    types.Component<NavAgent>("engine.NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("brakesAtEnd", &NavAgent::brakesAtEnd)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .Field("avoidancePriority", &NavAgent::avoidancePriority)
        .Field("avoidanceQuality", &NavAgent::avoidanceQuality)
        .Field("areaMask", &NavAgent::areaMask)
        .Field("updatePosition", &NavAgent::updatePosition)
        .Field("updateRotation", &NavAgent::updateRotation)
        .Field("isStopped", &NavAgent::isStopped);
}

}  // namespace engine
