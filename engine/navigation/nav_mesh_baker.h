#pragma once
// engine::NavMeshBaker: builds its scene's navigation mesh, one per bar scene. It builds in Awake from
// every active, enabled NavSource of its scene (world space), and again on Build(); the mesh is the world's
// active one until the baker is disabled or destroyed.
//
//   auto& baker = root.AddComponent<engine::NavMeshBaker>();   // after the sources: builds now
//   baker.areas.push_back({1, "Dance", 1});
//   baker.Build();                                             // false: a console error named the step
//
// - areas: {index 1-15, name, cost >= 1}; a bad entry (index out of range, empty or repeated name, cost
//   below 1 or not a number) is dropped with a console error naming the baker.
// - A second baker while one is active writes a console error and is ignored.
// - A failed build (nothing walkable, a setting out of range, the tile limits exceeded) writes a console
//   error naming the baker and the step, and leaves no mesh.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/navigation/nav_mesh.h"

namespace engine {

class TypeRegistry;

class NavMeshBaker : public Component {
  public:
    NavBuildSettings settings;
    std::vector<NavArea> areas;

    NavMeshBaker();
    ~NavMeshBaker() override;

    bool Build();
    NavMesh* mesh() const { return mesh_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool Claim();
    std::vector<NavArea> CheckedAreas() const;

    std::unique_ptr<NavMesh> mesh_;
    bool ignored_ = false;
};

void RegisterNavMeshBakerTypes(TypeRegistry& types);

}  // namespace engine
