// Grid painting against plain baselines measured in the same run:
// - a point stamp plus one flow update on a 256 x 256 lattice (pen radius 8 spacings), drained with PaintEnd;
// - the surface's write-back of every vertex, a quarter of them blurred, with normals and tangents;
// - a subdivision of a 50 x 100 quad grid (10,000 triangles) at precision 0.012 (each split into eight).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/math/curve.h"
#include "engine/render/mesh.h"
#include "engine/render/runtime_assets.h"
#include "framework/mechanics/paint/grid_mesh.h"
#include "framework/mechanics/paint/grid_paint_pen.h"
#include "framework/mechanics/paint/grid_paintable.h"
#include "framework/mechanics/paint/grid_surface.h"
#include "framework/mechanics/paint/mesh_subdivision.h"

namespace {

using Lum::Grid::GridMesh;

constexpr int kCells = 256;
constexpr float kSpacing = 1.0f / kCells;
constexpr int kVertices = (kCells + 1) * (kCells + 1);

struct Board {
    engine::World world;
    GridMesh* grid = nullptr;
    Lum::Grid::GridSurface* surface = nullptr;
    Lum::Grid::GridPaintable* paintable = nullptr;
    Lum::Grid::GridPaintPen* pen = nullptr;

    Board() {
        auto& obj = world.CreateObject("board");
        {
            engine::BuildScope scope(world);
            grid = &obj.AddComponent<GridMesh>();
            grid->_row = grid->_col = kCells;
        }
        grid->UpdateMesh();
        surface = &obj.AddComponent<Lum::Grid::GridSurface>();
        paintable = &obj.AddComponent<Lum::Grid::GridPaintable>();
        pen = &obj.AddComponent<Lum::Grid::GridPaintPen>();
        pen->SetRadius(8 * kSpacing);
        world.Step(0.02);
    }
};

// Stamp points spread over the board, away from its border.
float StampX(std::int64_t i) {
    return -0.3f + 0.6f * static_cast<float>(i % 37) / 37.0f;
}
float StampZ(std::int64_t i) {
    return -0.3f + 0.6f * static_cast<float>(i % 23) / 23.0f;
}

void BM_Stamp(benchmark::State& state) {
    Board b;
    std::int64_t i = 0;
    for (auto _ : state) {
        b.paintable->PaintPoint(StampX(i), StampZ(i), *b.pen, engine::Color::red, false, 0);
        b.paintable->UpdateFlows();
        b.paintable->PaintEnd();
        ++i;
    }
}

// The same disc depths, seven-value mean and flow values over flat arrays.
void BM_StampBaseline(benchmark::State& state) {
    engine::World world;
    const engine::Curve curve = engine::Curve::EaseInOut(0, 0, 1, 1);
    const int stride = kCells + 1;
    std::vector<float> xs(kVertices), zs(kVertices), depth(kVertices), height(kVertices, 1.4e-45f);
    std::vector<float> start(kVertices), end(kVertices), value(kVertices);
    std::vector<engine::Color> color(kVertices, engine::Color::white), shownColor(kVertices);
    std::vector<float> shownHeight(kVertices);
    std::vector<char> painted(kVertices);
    for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c) {
            xs[c + r * stride] = kSpacing * c - 0.5f + (r % 2) * 0.5f * kSpacing;
            zs[c + r * stride] = kSpacing * r - 0.5f;
        }
    const float radius = 8 * kSpacing, penHeight = 0.1f, now = 0.02f;
    std::vector<int> listed;
    listed.reserve(1024);
    std::int64_t i = 0;
    for (auto _ : state) {
        const float x = StampX(i), z = StampZ(i);
        ++i;
        const int r0 = static_cast<int>(std::lround((z + 0.5f) / kSpacing));
        const int c0 = static_cast<int>(std::lround((x + 0.5f) / kSpacing));
        const int d = static_cast<int>(std::ceil(radius / kSpacing)) + 1;
        const int rs = std::max(r0 - d, 0), re = std::min(r0 + d, kCells);
        const int cs = std::max(c0 - d, 0), ce = std::min(c0 + d, kCells);
        for (int r = rs; r <= re; ++r)
            for (int c = cs; c <= ce; ++c) {
                const int k = c + r * stride;
                const float dx = xs[k] - x, dz = zs[k] - z;
                const float dist = std::sqrt(dx * dx + dz * dz);
                depth[k] = dist < radius ? radius - dist : 0.0f;
            }
        listed.clear();
        for (int r = std::max(rs + 1, 1); r <= std::min(kCells - 1, re - 1); ++r) {
            const int o = r % 2 == 0 ? -1 : 0;
            for (int c = std::max(cs + 1, 1); c <= std::min(kCells - 1, ce - 1); ++c) {
                const int k = c + r * stride, up = k - stride + o, down = k + stride + o;
                const float s = (depth[k] + depth[k - 1] + depth[k + 1] + depth[up] + depth[up + 1] + depth[down] +
                                 depth[down + 1]) /
                                7.0f;
                if (s <= 0) continue;
                const float t = std::clamp(s / radius, 0.0f, 1.0f);
                start[k] = curve.Evaluate(t) * penHeight;
                end[k] = std::min(curve.Evaluate(t) * penHeight, 3.4028235e38f);
                value[k] = 0;
                listed.push_back(k);
            }
        }
        // One flow update in the stamp's own frame (progress 0: nothing added, the colour kept), written to the
        // surface's arrays, then the settle at each end, written again.
        const float speed = 1 / (radius / 0.1f);
        for (const int k : listed) {
            const float h = height[k];
            float sr = h * color[k].r, sg = h * color[k].g, sb = h * color[k].b, w = h, peak = h;
            const float progress = speed * (now - now);
            bool added = false;
            if (progress > 0) {
                const float level = start[k] + progress * (end[k] - start[k]);
                peak = std::max(peak, level);
                const float contribution = end[k] > 0 ? std::clamp(level, 0.0f, end[k]) : 0.0f;
                height[k] = std::max(height[k], contribution);
                if (contribution > value[k]) {
                    const float d = contribution - value[k];
                    sr += d, w += d, value[k] = contribution, added = true;
                }
            }
            if (added) color[k] = engine::Color(sr / w, sg / w, sb / w, 1);
            shownHeight[k] = std::max(height[k], peak);
            shownColor[k] = color[k];
            painted[k] = shownHeight[k] >= 0.001f;
        }
        for (const int k : listed) {
            height[k] = std::max(height[k], end[k]);
            shownHeight[k] = height[k];
            shownColor[k] = color[k];
            painted[k] = height[k] >= 0.001f;
        }
        benchmark::DoNotOptimize(height.data());
        benchmark::DoNotOptimize(shownColor.data());
        benchmark::DoNotOptimize(painted.data());
    }
}

void Dirty(Board& b) {
    for (int k = 0; k < kVertices; ++k)
        b.surface->ModifyHeightColor(k, 0.002f + (k % 5) * 0.001f, engine::Color(0.5f, 0.2f, 0.1f, 1), k % 4 == 0);
}

void BM_WriteBack(benchmark::State& state) {
    Board b;
    for (auto _ : state) {
        state.PauseTiming();
        Dirty(b);
        state.ResumeTiming();
        b.surface->LateUpdate();
    }
}

// The same blur, positions, colours, face normals and tangents over flat arrays.
void BM_WriteBackBaseline(benchmark::State& state) {
    Board b;
    const engine::Mesh& source = *b.grid->Mesh();
    const std::vector<engine::Vector3> base = source.vertices;
    const std::vector<int> tris = source.triangles();
    std::vector<float> heights(kVertices);
    std::vector<bool> blur(kVertices);
    std::vector<engine::Color> colors(kVertices), snapshot(kVertices);
    std::vector<engine::Vector3> positions(kVertices), normals(kVertices), tangentSums(kVertices);
    std::vector<engine::Vector4> tangents(kVertices);
    const int stride = kCells + 1;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < kVertices; ++k) {
            heights[k] = 0.002f + (k % 5) * 0.001f;
            colors[k] = engine::Color(0.5f, 0.2f, 0.1f, 1);
            blur[k] = k % 4 == 0;
        }
        state.ResumeTiming();
        snapshot = colors;
        for (int r = 1; r < kCells; ++r) {
            const int o = r % 2 == 0 ? -1 : 0;
            for (int c = 1; c < kCells; ++c) {
                const int k = c + r * stride;
                if (!blur[k]) continue;
                const int n[6] = {k - 1, k + 1, k - stride + o, k - stride + o + 1, k + stride + o, k + stride + o + 1};
                engine::Color sum = snapshot[k];
                float w = 1;
                for (const int j : n) {
                    const engine::Color& cj = snapshot[j];
                    sum.r += cj.a * cj.r, sum.g += cj.a * cj.g, sum.b += cj.a * cj.b, sum.a += cj.a * cj.a;
                    w += cj.a;
                }
                colors[k] = engine::Color(sum.r / w, sum.g / w, sum.b / w, sum.a / w);
            }
        }
        for (int k = 0; k < kVertices; ++k) positions[k] = base[k] + engine::Vector3(0, heights[k], 0);
        std::fill(normals.begin(), normals.end(), engine::Vector3::zero);
        std::fill(tangentSums.begin(), tangentSums.end(), engine::Vector3::zero);
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const engine::Vector3 &a = positions[tris[t]], &p = positions[tris[t + 1]], &q = positions[tris[t + 2]];
            const engine::Vector3 n = engine::Vector3::Cross(p - a, q - a);
            const engine::Vector3 e = p - a;
            for (int j = 0; j < 3; ++j) normals[tris[t + j]] += n, tangentSums[tris[t + j]] += e;
        }
        for (int k = 0; k < kVertices; ++k) {
            const engine::Vector3 s = normals[k];
            const double x = s.x, y = s.y, z = s.z, len = std::sqrt(x * x + y * y + z * z);
            normals[k] = len > 0 ? engine::Vector3(float(x / len), float(y / len), float(z / len)) : engine::Vector3::zero;
            const engine::Vector3 tg =
                (tangentSums[k] - normals[k] * engine::Vector3::Dot(tangentSums[k], normals[k])).normalized();
            tangents[k] = engine::Vector4(tg.x, tg.y, tg.z, 1);
        }
        benchmark::DoNotOptimize(tangents.data());
        benchmark::DoNotOptimize(colors.data());
    }
}

// 50 x 100 quads over 1 x 2 units: 10,000 triangles.
void MakeQuadGrid(engine::Mesh& m, std::vector<engine::Vector3>& v, std::vector<int>& t) {
    v.clear();
    t.clear();
    for (int r = 0; r <= 100; ++r)
        for (int c = 0; c <= 50; ++c) v.emplace_back(c / 50.0f, 0.0f, r / 50.0f);
    for (int r = 0; r < 100; ++r)
        for (int c = 0; c < 50; ++c) {
            const int a = c + r * 51, b = a + 1, d = a + 51, e = d + 1;
            t.insert(t.end(), {a, d, b, b, d, e});
        }
    (void)m.SetIndexFormat(engine::IndexFormat::UInt32);
    (void)m.SetVertices(v);
    (void)m.SetTriangles(t, 0);
}

void BM_Subdivision(benchmark::State& state) {
    engine::World world;
    engine::Mesh& source = engine::RuntimeAssets::CreateMesh("quads");
    std::vector<engine::Vector3> v;
    std::vector<int> t;
    MakeQuadGrid(source, v, t);
    world.console().SetCapture(false);
    auto& obj = world.CreateObject("paper");
    auto& filter = obj.AddComponent<engine::MeshFilter>();
    filter.sharedMesh = source;
    auto& sub = obj.AddComponent<MeshSubdivision>();
    sub.areaCenter = engine::Vector3(0.5f, 0, 1);
    sub.areaSize = engine::Vector3(2, 2, 3);
    sub.edgePercision = 0.012f;
    for (auto _ : state) {
        sub.SubdivisionMesh();
        state.PauseTiming();
        state.counters["triangles"] = static_cast<double>(sub.result()->GetTriangles(0).size() / 3);
        world.Step(0.02);  // frees the released results
        state.ResumeTiming();
    }
}

void BM_SubdivisionBaseline(benchmark::State& state) {
    engine::World world;
    engine::Mesh& source = engine::RuntimeAssets::CreateMesh("quads");
    std::vector<engine::Vector3> v0;
    std::vector<int> t0;
    MakeQuadGrid(source, v0, t0);
    const float precision = 0.012f;
    for (auto _ : state) {
        std::vector<engine::Vector3> v = v0;
        std::vector<int> walk = t0, out;
        out.reserve(walk.size() * 8);
        std::unordered_map<std::uint64_t, int> mids;
        auto split = [&](float len, int i1, int i2, int i3) {
            if (!(len > precision)) return false;
            const std::uint64_t key = (std::uint64_t(std::min(i1, i2)) << 32) | std::uint32_t(std::max(i1, i2));
            auto [it, fresh] = mids.emplace(key, static_cast<int>(v.size()));
            if (fresh) v.push_back((v[i1] + v[i2]) * 0.5f);
            const int m = it->second;
            walk.insert(walk.end(), {m, i3, i1, m, i2, i3});
            return true;
        };
        for (std::size_t i = 0; i + 2 < walk.size(); i += 3) {
            const int i1 = walk[i], i2 = walk[i + 1], i3 = walk[i + 2];
            const float a = (v[i1] - v[i2]).magnitude(), b = (v[i2] - v[i3]).magnitude(), c = (v[i3] - v[i1]).magnitude();
            const bool done = a >= b && a >= c ? split(a, i1, i2, i3) : b >= c ? split(b, i2, i3, i1) : split(c, i3, i1, i2);
            if (!done) out.insert(out.end(), {i1, i2, i3});
        }
        benchmark::DoNotOptimize(out.data());
        state.counters["triangles"] = static_cast<double>(out.size() / 3);
    }
}

}  // namespace

BENCHMARK(BM_Stamp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StampBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBackBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Subdivision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubdivisionBaseline)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::ReportFigure("stamp + flow update / plain loop, 256 x 256",
                        reporter.Ratio("BM_Stamp", "BM_StampBaseline"), bench::Goal::AtMost, 2);
    bench::ReportFigure("surface write-back / plain loop, 256 x 256",
                        reporter.Ratio("BM_WriteBack", "BM_WriteBackBaseline"), bench::Goal::AtMost, 1.5);
    bench::ReportFigure("subdivision / plain loop, 10,000 triangles",
                        reporter.Ratio("BM_Subdivision", "BM_SubdivisionBaseline"), bench::Goal::AtMost, 1.5);
    return 0;
}
