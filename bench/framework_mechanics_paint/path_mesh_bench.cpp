// A path-mesh rebuild (a 12-sided tube with caps along a five-waypoint path: sampling, frames, sweep, uv,
// triangles, normals, into a fresh run-time mesh) against a plain loop computing the same vertices, uv,
// triangles and normals into reserved arrays, measured in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/mechanics/paint/math_utils.h"
#include "framework/mechanics/paint/orv_path_magic.h"
#include "framework/mechanics/paint/orv_path_wrapper.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kSides = 12;
constexpr int kSamples = 100;
const std::vector<Vector3> kPoints = {{0, 0, 0}, {2, 0, 3}, {0, 1, 6}, {-2, 0, 8}, {0, 0, 11}};

void BM_PathMeshRebuild(benchmark::State& state) {
    engine::World world;
    engine::SceneObject& obj = world.CreateObject("tube");
    obj.AddComponent<engine::MeshFilter>();
    obj.AddComponent<engine::MeshRenderer>();
    OrvPathMagic& path = obj.AddComponent<OrvPathMagic>();
    path.autoStart = false;
    for (const Vector3& p : kPoints) {
        Waypoint w;
        w.position = p;
        path.waypoints.push_back(std::move(w));
    }
    OrvPathWrapper& tube = obj.AddComponent<OrvPathWrapper>();
    tube.isRectangle = false;
    tube.sides = kSides;
    for (auto _ : state) {
        tube.ManualUpdate();
        benchmark::DoNotOptimize(tube.newMesh.Get());
    }
}

// The same sweep without the component: path samples, frames, carried corners, arc-length uv, the strip
// triangles and caps, and area-weighted normals.
void BM_PathMeshBaseline(benchmark::State& state) {
    const int n = kSamples, z = kSides, c = 2 * n - 2;
    const std::size_t count = 2u * z * c + 2u * z;
    std::vector<Vector3> samples(n), normals, tangents, bitangents, vertices, meshNormals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    vertices.reserve(count);
    meshNormals.reserve(count);
    uvs.reserve(count);
    triangles.reserve(static_cast<std::size_t>(z) * c * 3 + 6u * z);
    std::vector<Vector3> strip, first;
    strip.reserve(c);
    const int m = static_cast<int>(kPoints.size()) - 1;
    for (auto _ : state) {
        for (int s = 0; s < n; ++s) {
            const float pos = static_cast<float>(s) / n;
            const int i = static_cast<int>(std::floor(pos * m));
            const float t = pos * m - static_cast<float>(i);
            const Vector3 a = kPoints[i], b = kPoints[i + 1];
            samples[s] = MathUtils::Vector3Bezier(a, a + Vector3(0, 0, 1), b + Vector3(0, 0, -1), b, t);
        }
        MathUtils::CalcVectors(samples, normals, tangents, bitangents);
        vertices.clear();
        for (int side = 0; side < z; ++side) {
            Vector3 corner = MathUtils::RotateAround(samples[0] + normals[0], samples[0], tangents[0], side * 360.0f / z);
            strip.clear();
            strip.push_back(corner);
            for (int k = 1; k < n; ++k) {
                const Vector3 d = (samples[k] - samples[k - 1]).normalized();
                if (std::abs(Vector3::Dot(d, tangents[k])) >= 1e-6f)
                    corner = MathUtils::RayPlaneIntersect(corner, d, tangents[k], samples[k] + normals[k]);
                strip.push_back(corner);
                if (k < n - 1) strip.push_back(corner);
            }
            vertices.insert(vertices.end(), strip.begin(), strip.end());
            if (side > 0)
                vertices.insert(vertices.end(), strip.begin(), strip.end());
            else
                first = strip;
        }
        vertices.insert(vertices.end(), first.begin(), first.end());
        for (int side = 0; side < z; ++side) vertices.push_back(vertices[(2 * side + 1) * c - 1]);
        for (int side = 0; side < z; ++side) vertices.push_back(vertices[2 * side * c]);
        uvs.clear();
        for (int g = 0; g < 2 * z; ++g) {
            float total = 0;
            const float u = static_cast<float>((g + 1) / 2) / z;
            for (int k = 1; k < n; ++k) {
                uvs.emplace_back(u, total);
                total += (vertices[g * c + 2 * k - 1] - vertices[g * c + 2 * k - 2]).magnitude();
                uvs.emplace_back(u, total);
            }
        }
        for (int k = 0; k < 2 * z; ++k) uvs.emplace_back(2 * std::cos(k * 6.2831855f / z), 2 * std::sin(k * 6.2831855f / z));
        triangles.clear();
        for (int f = 0; f < z; ++f) {
            const int a = 2 * f * c, b = a + c;
            for (int j = 0; j < c; j += 2) {
                triangles.insert(triangles.end(), {a + j + 1, a + j, b + j});
                triangles.insert(triangles.end(), {a + j + 1, b + j, b + j + 1});
            }
        }
        const int c0 = 2 * z * c, c1 = c0 + z;
        for (int i = 1; i <= z - 2; ++i) triangles.insert(triangles.end(), {c0, c0 + i, c0 + i + 1});
        for (int i = 1; i <= z - 2; ++i) triangles.insert(triangles.end(), {c1, c1 + i + 1, c1 + i});
        meshNormals.assign(vertices.size(), Vector3::zero);
        for (std::size_t i = 0; i < triangles.size(); i += 3) {
            const Vector3& p0 = vertices[triangles[i]];
            const Vector3 face = Vector3::Cross(vertices[triangles[i + 1]] - p0, vertices[triangles[i + 2]] - p0);
            for (int e = 0; e < 3; ++e) meshNormals[triangles[i + e]] += face;
        }
        for (Vector3& normal : meshNormals) {
            const float length = normal.magnitude();
            if (length > 0) normal /= length;
        }
        benchmark::DoNotOptimize(meshNormals.data());
        benchmark::DoNotOptimize(uvs.data());
    }
}

}  // namespace

BENCHMARK(BM_PathMeshRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathMeshBaseline)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::ReportFigure("path-mesh rebuild / plain loop, 12-sided capped tube, 5 waypoints",
                        reporter.Ratio("BM_PathMeshRebuild", "BM_PathMeshBaseline"), bench::Goal::AtMost, 2);
    return 0;
}
