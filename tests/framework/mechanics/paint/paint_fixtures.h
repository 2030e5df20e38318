#pragma once
// Shared fixtures of the painting and mesh-mechanics tests: a World with stepped frames, grid objects built
// with their settings before Awake, and small meshes (a quad, a lattice, a cube, a two-bone strip).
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

// A flat lattice of cols x rows quads over width x depth in the XZ plane, from the origin, normals +y, uv
// over 0..1; vertex (i, j) is j * (cols + 1) + i. MakeLattice(m, 4, 4, 1, 1) is the 4 x 4 grid.
inline void MakeLattice(engine::Mesh& m, int cols, int rows, float width, float depth) {
    std::vector<engine::Vector3> v;
    std::vector<engine::Vector3> n;
    std::vector<engine::Vector2> uv;
    std::vector<int> t;
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(cols);
            const float w = static_cast<float>(j) / static_cast<float>(rows);
            v.emplace_back(u * width, 0.0f, w * depth);
            n.emplace_back(0.0f, 1.0f, 0.0f);
            uv.emplace_back(u, w);
        }
    }
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
    }
    ASSERT_TRUE(m.SetVertices(std::move(v)));
    ASSERT_TRUE(m.SetNormals(std::move(n)));
    ASSERT_TRUE(m.SetUV(std::move(uv)));
    ASSERT_TRUE(m.SetTriangles(std::move(t), 0));
}

// A strip of 2 x 1 along x (x = 0, 0.5, 1, 1.5, 2; z = 0 and 0.2) over two bones: bone 0 at the origin,
// bone 1 at x = 1. Columns below x = 1 follow bone 0, above it bone 1, and the column at x = 1 is blended
// half and half. Bind poses for bones placed so, under an unmoved renderer.
inline void MakeTwoBoneStrip(engine::Mesh& m) {
    std::vector<engine::Vector3> v;
    std::vector<engine::BoneWeight> w;
    for (int i = 0; i <= 4; ++i) {
        const float x = 0.5f * static_cast<float>(i);
        for (float z : {0.0f, 0.2f}) {
            v.emplace_back(x, 0.0f, z);
            engine::BoneWeight bw;
            if (i < 2) {
                bw.weight[0] = 1;
            } else if (i > 2) {
                bw.boneIndex[0] = 1;
                bw.weight[0] = 1;
            } else {
                bw.boneIndex[1] = 1;
                bw.weight[0] = 0.5f;
                bw.weight[1] = 0.5f;
            }
            w.push_back(bw);
        }
    }
    std::vector<int> t;
    for (int i = 0; i < 4; ++i) {
        const int a = 2 * i;
        t.insert(t.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
    }
    ASSERT_TRUE(m.SetVertices(std::move(v)));
    ASSERT_TRUE(m.SetTriangles(std::move(t), 0));
    ASSERT_TRUE(m.SetBoneWeights(std::move(w)));
    ASSERT_TRUE(m.SetBindPoses({engine::Matrix4x4::identity, engine::Matrix4x4::Translate({-1, 0, 0})}));
    m.RecalculateNormals();
}

inline float TriangleArea(const engine::Mesh& m, const std::vector<int>& t, std::size_t i) {
    const auto& v = m.vertices;
    return 0.5f * engine::Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).magnitude();
}

}  // namespace paint_test
