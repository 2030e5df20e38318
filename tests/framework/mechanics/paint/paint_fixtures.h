#pragma once
// Shared fixtures of the painting tests: a World with stepped frames, grid objects built with their settings
// before Awake, and small meshes (a quad, a lattice, a cube).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/runtime_assets.h"
#include "framework/mechanics/paint/grid_layer.h"
#include "framework/mechanics/paint/grid_mask.h"
#include "framework/mechanics/paint/grid_mesh.h"
#include "framework/mechanics/paint/grid_paint_pen.h"
#include "framework/mechanics/paint/grid_paintable.h"
#include "framework/mechanics/paint/grid_surface.h"

namespace paint_test {

inline constexpr float kTol = 1e-5f;
inline constexpr double kDt = 0.02;

// An asset made in a test, registered with the World so that Refs find it, for as long as it lives.
template <typename T>
struct Registered : T {
    explicit Registered(engine::World& w) : world(w) { world.RegisterOwned(*this); }
    ~Registered() override { world.ReleaseOwned(*this); }
    engine::World& world;
};

// A grid mesh of row x col intervals over width x height, its mesh generated.
inline Lum::Grid::GridMesh& MakeGrid(engine::World& world, int row, int col, float width, float height,
                                     const char* name = "grid") {
    engine::SceneObject* obj;
    Lum::Grid::GridMesh* grid;
    {
        engine::BuildScope scope(world);
        obj = &world.CreateObject(name);
        grid = &obj->AddComponent<Lum::Grid::GridMesh>();
        grid->_row = row;
        grid->_col = col;
        grid->_width = width;
        grid->_height = height;
    }
    EXPECT_TRUE(grid->UpdateMesh());
    return *grid;
}

// A layer child of the grid's object: membership and weights given per vertex.
inline Lum::Grid::GridLayer& AddLayer(engine::World& world, Lum::Grid::GridMesh& grid, std::vector<bool> masks,
                                      std::vector<float> weights, float stretchHeight = 0.05f) {
    engine::BuildScope scope(world);
    auto& obj = world.CreateObject("layer", grid.object());
    auto& layer = obj.AddComponent<Lum::Grid::GridLayer>();
    auto& mask = obj.AddComponent<Lum::Grid::GridMask>();
    layer._gridMesh = grid;
    layer._stretchWeights = std::move(weights);
    layer._stretchHeight = stretchHeight;
    mask._masks = std::move(masks);
    return layer;
}

// A surface (and optionally a paintable) on the grid's object; started by the next frame.
struct Board {
    Lum::Grid::GridMesh* grid = nullptr;
    Lum::Grid::GridSurface* surface = nullptr;
    Lum::Grid::GridPaintable* paintable = nullptr;
};

inline Board MakeBoard(engine::World& world, Lum::Grid::GridMesh& grid,
                       const std::vector<Lum::Grid::GridLayer*>& layers = {}, bool withPaintable = true) {
    Board b;
    b.grid = &grid;
    b.surface = &grid.object().AddComponent<Lum::Grid::GridSurface>();
    for (auto* l : layers) b.surface->_gridLayers.push_back(*l);
    if (withPaintable) b.paintable = &grid.object().AddComponent<Lum::Grid::GridPaintable>();
    world.Step(kDt);
    return b;
}

inline void Steps(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kDt);
}

// Meshes, through the checked setters.
inline void MakeQuad(engine::Mesh& m, float w = 1, float h = 1) {
    ASSERT_TRUE(m.SetVertices({{0, 0, 0}, {w, 0, 0}, {0, 0, h}, {w, 0, h}}));
    ASSERT_TRUE(m.SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    ASSERT_TRUE(m.SetTriangles({0, 2, 1, 1, 2, 3}, 0));
}

// A unit cube centred on the origin, 8 shared corners, 12 outward triangles.
inline void MakeCube(engine::Mesh& m) {
    ASSERT_TRUE(m.SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                               {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}}));
    ASSERT_TRUE(m.SetTriangles({0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5},
                               0));
}

inline float TriangleArea(const engine::Mesh& m, const std::vector<int>& t, std::size_t i) {
    const auto& v = m.vertices;
    return 0.5f * engine::Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).magnitude();
}

}  // namespace paint_test
