#pragma once
// Small navigation meshes built from boxes, for the agents' tests and the movers that stand on them.
//
//   engine::World world;
//   NavFloor floor(world);                       // a 20 x 20 walkable floor with its top at y 0
//   floor.Block({0, 0.5f, 0}, {2, 1, 2});        // a blocking box
//   floor.Bake();                                // the mesh becomes the world's active one
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_baker.h"
#include "engine/navigation/nav_source.h"

class NavFloor {
  public:
    explicit NavFloor(engine::World& world, engine::Vector3 size = {20, 0.2f, 20}) : world_(world) {
        Add("floor", engine::NavSource::Mode::Walkable, {0, -size.y * 0.5f, 0}, size, "");
    }
    engine::NavSource& Add(const std::string& name, engine::NavSource::Mode mode, engine::Vector3 center,
                           engine::Vector3 size, const std::string& area) {
        engine::SceneObject& object = world_.CreateObject(name);
        auto& source = object.AddComponent<engine::NavSource>();
        source.mode = mode;
        source.center = center;
        source.size = size;
        source.area = area;
        return source;
    }
    engine::NavSource& Block(engine::Vector3 center, engine::Vector3 size) {
        return Add("block", engine::NavSource::Mode::Blocking, center, size, "");
    }
    engine::NavSource& Volume(engine::Vector3 center, engine::Vector3 size, const std::string& area) {
        return Add("volume", engine::NavSource::Mode::AreaVolume, center, size, area);
    }
    // Builds from every source made so far; areas are {index, name, cost}.
    engine::NavMeshBaker& Bake(std::vector<engine::NavArea> areas = {}) {
        engine::SceneObject& root = world_.CreateObject("Navigation");
        root.SetActive(false);
        baker_ = &root.AddComponent<engine::NavMeshBaker>();
        baker_->areas = std::move(areas);
        root.SetActive(true);
        return *baker_;
    }
    engine::NavMeshBaker* baker() const { return baker_; }

  private:
    engine::World& world_;
    engine::NavMeshBaker* baker_ = nullptr;
};
