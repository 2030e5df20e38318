#pragma once
// MeshModifierBase: the fields, the dent and the healing shared by MeshModifier and
// MeshModifierNotRecover: vertices within a radius of a point move along y by a cosine falloff, and the
// mesh optionally heals back to its starting shape.
//
//   landscape.InteractiveLandscape_ModifyMesh(stone.position(), 0.8f, {0, -0.05f, 0});
//
// Contracts:
// - Awake: meshF = the object's filter; its own mesh is marked dynamic; originalVertices, startingVertices and
//   storedVertices take its vertices. Without a filter (or with a non-finite position, reported once) nothing
//   is filled and requests find no vertex.
// - A request without the worker: every stored vertex whose world position (through the object's transform)
//   lies within ppRadius of the point gets y += dir.y * cos(r / ppRadius * 90 deg), pi = 3.1415927; then one
//   checked SetVertices with normals, and checkForUpdate_Repair = true. A non-finite point, radius or
//   direction is refused with a console error.
// - With ppMultithreadingSupported, Start records the pose and starts one worker; a request then only
//   records the point, radius, direction and pose (and copies the stored vertices into the mesh). Each pass
//   of the worker applies the latest request to every stored vertex through TransformPoint (local scale),
//   counts itself, and sleeps 1 ms. One mutex guards the request fields, the stored vertices and the pass
//   count; OnDestroy and OnQuit stop and join the worker.
// - Healing (LateUpdate, with ppRepair): s = clamp(ppRepairSpeed * smoothDeltaTime, 0, 1); each stored vertex
//   moves toward its starting one by s; when every vertex already equalled its original one (engine
//   equality) before the move, checkForUpdate_Repair is cleared. The mesh then takes the stored vertices.
// - Test hooks: WaitForPasses(n) blocks until n more passes have run (or the worker stops) and
//   ReadPasses() gives the pass count, the count at the latest request and the stored vertices, in one step
//   under the lock.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/render/renderer.h"

class MeshModifierBase : public engine::Component {
  public:
    ~MeshModifierBase() override;

    // Authored.
    bool ppMultithreadingSupported = false;
    engine::Vector3 ppVerticeDirection{0, -1, 0};
    float ppRadius = 0.8f;
    bool ppRepair = false;
    float ppRepairSpeed = 0.5f;
    std::vector<engine::Ref<engine::Transform>> targets;

    // Run-time state. The Thrd_ fields and storedVertices are guarded by the lock while a worker runs.
    std::vector<engine::Vector3> originalVertices;
    std::vector<engine::Vector3> startingVertices;
    std::vector<engine::Vector3> storedVertices;
    engine::Ref<engine::MeshFilter> meshF;
    bool checkForUpdate_Repair = false;
    engine::Vector3 Thrd_AtPoint;
    float Thrd_Radius = 0;
    engine::Vector3 Thrd_Dir;
    engine::Vector3 Thrd_RealPos;
    engine::Quaternion Thrd_RealRot{0, 0, 0, 0};
    engine::Vector3 Thrd_RealSca;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnQuit() override;

    void InteractiveLandscape_ModifyMesh(engine::Vector3 AtPoint, float Radius, engine::Vector3 VerticeDirection);
    static engine::Vector3 TransformPoint(const engine::Vector3& WorldPos, const engine::Quaternion& WorldRot,
                                          const engine::Vector3& WorldScale, const engine::Vector3& Point);

    bool workerRunning() const { return Multithread.joinable(); }
    struct Passes {
        std::uint64_t count = 0;
        std::uint64_t atLatestRequest = 0;  // the count when the latest request was recorded
        std::vector<engine::Vector3> vertices;
    };
    Passes ReadPasses() const;
    std::uint64_t WaitForPasses(std::uint64_t n);

  protected:
    // A request at every live target's world position, in list order, with ppRadius and ppVerticeDirection.
    void DentAtTargets();

  private:
    void WorkerLoop();
    void StopWorker();
    void WriteMesh(const std::vector<engine::Vector3>& vertices);

    std::thread Multithread;
    mutable std::mutex lock_;
    std::condition_variable passed_;
    std::uint64_t passes_ = 0;
    std::uint64_t passesAtRequest_ = 0;
    bool stop_ = false;
};
