/*
 * Keeps a working copy of a mesh's vertices, pushes those near a point along y, and copies the
 * result into the mesh. Awake fills the copies, and Start may launch a worker that repeats the
 * latest request. Without a worker, a request changes the copy directly. LateUpdate pulls the copy
 * back toward its starting shape. The worker never writes the mesh: that happens in requests and
 * healing, and the lock keeps each from seeing a half-finished pass.
 */
#include "framework/mechanics/paint/mesh_modifier_base.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/scalar_math.h"
#include "framework/mechanics/paint/fold_line.h"

namespace {

constexpr float kPi = 3.1415927f;

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One pass of the dent over `vertices`, with `toWorld` the pose the request stands for.
void Dent(std::vector<engine::Vector3>& vertices, const engine::Matrix4x4& toWorld, const engine::Vector3& at,
          float radius, float dirY) {
    for (engine::Vector3& v : vertices) {
        // The distance is measured in world units, but the shift is applied to the local y. On an
        // unrotated object scaled by 2 in y, a shift of 0.05 shows as 0.1.
        const float r = engine::Vector3::Distance(toWorld.MultiplyPoint3x4(v), at);
        // The push is full at the centre, about 0.707 of it at half the radius, and fades to 0 at
        // the edge. The strict test also keeps a zero radius from reaching the division, since no
        // distance is below 0.
        if (r < radius) v.y += dirY * std::cos(r * 90 / radius * kPi / 180);
    }
}

}  // namespace

// Destroying a std::thread that is still joinable ends the program, so the worker is joined here
// too. After an earlier stop this call returns at once.
MeshModifierBase::~MeshModifierBase() {
    StopWorker();
}

void MeshModifierBase::Awake() {
    engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
    if (filter == nullptr) return;
    engine::Mesh* mesh = filter->mesh();
    if (!FoldLine::AllFinite(mesh->vertices)) {
        engine::Console().Error(fmt::format("{}.Awake on '{}': mesh '{}' holds a non-finite position; left alone",
                                            engine::detail::DottedTypeName(typeid(*this)), name(), mesh->name()));
        return;
    }
    // Set only after the position check, so a refused mesh leaves this reference empty and
    // WriteMesh does nothing.
    meshF = *filter;
    mesh->MarkDynamic();
    // The three lists must keep the same length, because LateUpdate reads them with one index.
    originalVertices = mesh->vertices;
    startingVertices = mesh->vertices;
    storedVertices = mesh->vertices;
}

void MeshModifierBase::Start() {
    // Assigning to a std::thread that is still joinable would end the program, so a second Start
    // leaves a running worker alone.
    if (!ppMultithreadingSupported || Multithread.joinable()) return;
    {
        std::lock_guard guard(lock_);
        // The worker reads this recorded pose instead of the transform itself.
        Thrd_RealPos = transform().position();
        Thrd_RealRot = transform().rotation();
        Thrd_RealSca = transform().localScale();
        stop_ = false;
    }
    Multithread = std::thread([this] { WorkerLoop(); });
}

void MeshModifierBase::OnDestroy() {
    StopWorker();
}

void MeshModifierBase::OnQuit() {
    StopWorker();
}

void MeshModifierBase::StopWorker() {
    if (!Multithread.joinable()) return;
    {
        std::lock_guard guard(lock_);
        stop_ = true;
    }
    // Wakes any WaitForPasses caller so that it sees the stop flag. The lock is already released:
    // joining while holding it would deadlock with a worker waiting to begin its pass.
    passed_.notify_all();
    Multithread.join();
}

void MeshModifierBase::WorkerLoop() {
    for (;;) {
        {
            std::lock_guard guard(lock_);
            if (stop_) return;
            const engine::Matrix4x4 pose = engine::Matrix4x4::TRS(Thrd_RealPos, Thrd_RealRot, Thrd_RealSca);
            // Before the first request Thrd_Radius is 0, so early passes move nothing. Afterwards
            // the same request is applied on each pass until another replaces it: a y direction of
            // -0.05 lowers a vertex at the centre by 0.05 per pass.
            Dent(storedVertices, pose, Thrd_AtPoint, Thrd_Radius, Thrd_Dir.y);
            ++passes_;
        }
        passed_.notify_all();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

engine::Vector3 MeshModifierBase::TransformPoint(const engine::Vector3& WorldPos, const engine::Quaternion& WorldRot,
                                                 const engine::Vector3& WorldScale, const engine::Vector3& Point) {
    return engine::Matrix4x4::TRS(WorldPos, WorldRot, WorldScale).MultiplyPoint3x4(Point);
}

void MeshModifierBase::InteractiveLandscape_ModifyMesh(engine::Vector3 AtPoint, float Radius,
                                                       engine::Vector3 VerticeDirection) {
    // A NaN added to a stored vertex would stay there, because later dents and healing build on
    // the stored value.
    if (!Finite(AtPoint) || !std::isfinite(Radius) || !Finite(VerticeDirection)) {
        engine::Console().Error(fmt::format("{}.InteractiveLandscape_ModifyMesh on '{}': a point, radius or "
                                            "direction is not finite; refused",
                                            engine::detail::DottedTypeName(typeid(*this)), name()));
        return;
    }
    {
        std::lock_guard guard(lock_);
        if (Multithread.joinable()) {
            Thrd_AtPoint = AtPoint;
            Thrd_Radius = Radius;
            Thrd_Dir = VerticeDirection;
            Thrd_RealPos = transform().position();
            Thrd_RealRot = transform().rotation();
            Thrd_RealSca = transform().localScale();
            // Subtracting this from the current count tells how many passes have run since the
            // request.
            passesAtRequest_ = passes_;
        } else {
            Dent(storedVertices, transform().localToWorldMatrix(), AtPoint, ppRadius, VerticeDirection.y);
        }
        // With a worker, this shows the passes finished so far; the effect of the new request
        // reaches the mesh on a later write.
        WriteMesh(storedVertices);
    }
    checkForUpdate_Repair = true;
}

void MeshModifierBase::WriteMesh(const std::vector<engine::Vector3>& vertices) {
    engine::MeshFilter* filter = meshF.Get();
    if (filter == nullptr) return;
    engine::Mesh* mesh = filter->mesh();
    // Normals are recomputed only when the mesh accepted the vertices.
    if (mesh->SetVertices(vertices)) mesh->RecalculateNormals();
}

void MeshModifierBase::LateUpdate() {
    if (!ppRepair || !checkForUpdate_Repair) return;
    // The share of the remaining gap closed this frame: speed 0.5 with 0.02 s gives 0.01, or 1
    // percent. The upper clamp keeps a long frame from overshooting.
    const float s = engine::math::Clamp01(ppRepairSpeed * engine::Time().smoothDeltaTime());
    std::lock_guard guard(lock_);
    if (storedVertices.empty()) return;
    bool healed = true;
    for (std::size_t i = 0; i < storedVertices.size(); ++i) {
        engine::Vector3& v = storedVertices[i];
        // Tested before the move, so the flag clears one frame after the vertices arrive, not in
        // the same frame.
        if (v != originalVertices[i]) healed = false;
        v = v + (startingVertices[i] - v) * s;
    }
    if (healed) checkForUpdate_Repair = false;
    WriteMesh(storedVertices);
}

void MeshModifierBase::DentAtTargets() {
    for (const engine::Ref<engine::Transform>& ref : targets) {
        if (engine::Transform* target = ref.Get()) InteractiveLandscape_ModifyMesh(target->position(), ppRadius, ppVerticeDirection);
    }
}

MeshModifierBase::Passes MeshModifierBase::ReadPasses() const {
    std::lock_guard guard(lock_);
    return {passes_, passesAtRequest_, storedVertices};
}

std::uint64_t MeshModifierBase::WaitForPasses(std::uint64_t n) {
    std::unique_lock guard(lock_);
    const std::uint64_t target = passes_ + n;
    // Waiting releases the lock, which lets the worker go on. From a count of 10 with n = 3 it
    // returns at 13; with no worker it returns at once.
    passed_.wait(guard, [&] { return passes_ >= target || stop_ || !Multithread.joinable(); });
    return passes_;
}
