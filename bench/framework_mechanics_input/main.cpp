// SpriteEdgeDetector::Detect on a 512 x 512 opaque disc against a plain loop that reads the same colours and
// counts those passing the cutoff; and one frame of a SlidingRaycast drag making 1,000 raycasts over a
// MeshCollider of a 64 x 64-cell grid (8,192 triangles facing up) against a plain loop testing the same rays
// against the same world-space triangles for the nearest hit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/all/register_types.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"
#include "engine/ui/input.h"
#include "framework/mechanics/input/sliding_raycast.h"
#include "framework/mechanics/input/sprite_edge_detector.h"

namespace {

using engine::Vector3;

// The disc has kSide squared = 262,144 pixels. The grid has kCells squared = 4,096 cells of two
// triangles each, and a cell is 10 / 64 = 0.15625 units wide.
constexpr int kSide = 512;
constexpr int kCells = 64;
constexpr int kRays = 1000;
constexpr float kGrid = 10.0f;  // world units across the grid

std::unique_ptr<engine::Texture2D> Disc() {
    auto texture = std::make_unique<engine::Texture2D>("disc", kSide, kSide, engine::TextureFormat::RGBA32, false);
    std::vector<engine::Color> pixels(static_cast<std::size_t>(kSide) * kSide, engine::Color(1, 1, 1, 0));
    // The centre is 255.5 and the radius 230.4, so the middle rows are opaque from x 26 to 485.
    // The transparent margin of 26 pixels on each side keeps the whole outline inside the texture.
    // Pixels start white with alpha 0, and the loop raises alpha alone.
    const float c = (kSide - 1) / 2.0f, r = kSide * 0.45f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((x - c) * (x - c) + (y - c) * (y - c) <= r * r) pixels[static_cast<std::size_t>(y) * kSide + x].a = 1;
    (void)texture->SetPixels(pixels);
    return texture;
}

void BM_EdgeDetect(benchmark::State& state) {
    engine::World world;
    auto texture = Disc();
    // The unique_ptrs keep ownership of the texture and sprite; the world is told about them here
    // and has to be told again before they are deleted.
    world.RegisterOwned(*texture);
    auto sprite = engine::Sprite::Create(texture.get(), engine::Rect(0, 0, kSide, kSide), {0.5f, 0.5f}, 100);
    world.RegisterOwned(*sprite);
    engine::SceneObject& obj = world.CreateObject("disc");
    obj.AddComponent<engine::SpriteRenderer>().sprite = engine::Ref<engine::Sprite>(*sprite);
    auto& detector = obj.AddComponent<SpriteEdgeDetector>();
    for (auto _ : state) {
        detector.Detect();
        benchmark::DoNotOptimize(detector._edgePoints.data());
    }
    // A circle of radius 230.4 is about 1,448 pixels round, so fewer than 1,000 points means that
    // the outline was not followed. The run is then marked as an error instead of giving a
    // flattering time for work not done.
    if (detector._edgePoints.size() < 1000) state.SkipWithError("the disc was not traced");
    // Locals are destroyed in reverse order, so sprite and texture would go before the world. They
    // are released from it first, the sprite ahead of the texture it was created from.
    world.ReleaseOwned(*sprite);
    world.ReleaseOwned(*texture);
}

void BM_EdgeDetectBaseline(benchmark::State& state) {
    engine::World world;
    auto texture = Disc();
    for (auto _ : state) {
        // Reading the colours belongs to the timed work, so GetPixels stays inside the loop.
        const std::vector<engine::Color> pixels = texture->GetPixels();
        int count = 0;
        for (const engine::Color& p : pixels) count += p.a >= 0.5f ? 1 : 0;
        benchmark::DoNotOptimize(count);
    }
}

// A flat grid mesh facing up, kCells x kCells cells over kGrid units, centred on the origin.
void MakeGrid(engine::Mesh& mesh) {
    std::vector<Vector3> vertices;
    // The bounds are inclusive because 64 cells need 65 vertices per side, 4,225 in all.
    for (int r = 0; r <= kCells; ++r)
        for (int c = 0; c <= kCells; ++c)
            vertices.emplace_back(kGrid * (static_cast<float>(c) / kCells - 0.5f), 0.0f,
                                  kGrid * (static_cast<float>(r) / kCells - 0.5f));
    std::vector<int> triangles;
    for (int r = 0; r < kCells; ++r)
        for (int c = 0; c < kCells; ++c) {
            // Vertices are stored row by row, so the one above in z is kCells + 1 further on. For
            // the first cell a, b, d and e are 0, 1, 65 and 66.
            const int a = r * (kCells + 1) + c, b = a + 1, d = a + kCells + 1, e = d + 1;
            // The order a, d, b goes along +z and then +x, whose cross product points to +y, so
            // the faces look up. Reversing it would make the baseline's determinant test reject
            // each triangle.
            triangles.insert(triangles.end(), {a, d, b, b, d, e});
        }
    (void)mesh.SetVertices(vertices);
    (void)mesh.SetTriangles(triangles, 0);
}

// The drag runs along x from -4.5 to +4.5 at z 0.3 in one frame, a raycast every 0.009 units: 1,000 rays.
constexpr float kFrom = -4.5f, kTo = 4.5f, kLane = 0.3f;
// The lane is 9 units long, so the interval is 9 / 1,000 = 0.009.
constexpr float kInterval = (kTo - kFrom) / kRays;

void BM_SlidingRaycastFrame(benchmark::State& state) {
    engine::RegisterTypes(engine::TypeRegistry::Global());
    // A square 1,000-pixel screen with an orthographic size of 5 shows 10 units each way, which
    // gives 100 pixels per unit. The pointer lambda relies on this scale, so screen size, camera
    // size and lambda must change together.
    engine::Screen::SetSize(1000, 1000);
    engine::World world;
    engine::Mesh mesh;
    world.RegisterOwned(mesh);
    MakeGrid(mesh);
    engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag(std::string(engine::Camera::kMainTag));
    eye.transform().SetPosition({0, 10, 0});
    // A pitch of 90 degrees turns the camera straight down from y 10, so screen x and y correspond
    // to world x and z.
    eye.transform().SetEulerAngles({90, 0, 0});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    engine::SceneObject& ground = world.CreateObject("Ground");
    // The ground is raised by 0.5, and the baseline adds the same offset to its vertices.
    ground.transform().SetPosition({0, 0.5f, 0});
    ground.AddComponent<engine::MeshCollider>().sharedMesh = engine::Ref<engine::Mesh>(mesh);
    auto& slider = world.CreateObject("Slider").AddComponent<SlidingRaycast>();
    slider.raycastMask = 1;
    slider.raycastInterval = kInterval;
    int hits = 0;
    slider.OnSlideRaycast().Add([&](engine::Ref<engine::Collider>) { ++hits; });
    auto pointer = [](float x, bool held) {
        engine::InputSnapshot s;
        // World x -4.5 becomes pixel 50, +4.5 becomes 950, and the lane at z 0.3 becomes 530.
        s.mousePosition = {500 + 100 * x, 500 + 100 * kLane};
        s.mouseButtons[0] = held;
        engine::Input::SetSnapshot(s);
    };
    // The button is pressed at the start of the lane and stepped once untimed, so the timed frames
    // continue a drag already in progress.
    pointer(kFrom, true);
    world.Step(0.02);
    bool forward = true;
    for (auto _ : state) {
        // Each frame drags the whole lane, back and forth.
        slider._raycastPosition = Vector3(forward ? kFrom : kTo, 0, kLane);
        // The line above puts the last raycast position at one end and this moves the pointer to
        // the other, so a frame covers the whole 9 units. The input must be in place before the
        // step reads it.
        pointer(forward ? kTo : kFrom, true);
        world.Step(0.02);
        forward = !forward;
    }
    // Listener calls are averaged over the timed frames. A value near 1,000 confirms that the lane
    // was really cast along and hit.
    state.counters["raycasts/frame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    world.ReleaseOwned(mesh);
}

void BM_SlidingRaycastBaseline(benchmark::State& state) {
    engine::World world;
    engine::Mesh mesh;
    MakeGrid(mesh);
    std::vector<Vector3> v;
    // The vertices are moved to world space once, outside the timed loop, so the rays need no
    // transform.
    for (const Vector3& p : mesh.vertices) v.push_back(p + Vector3(0, 0.5f, 0));
    const std::vector<int> tris = mesh.triangles();
    bool forward = true;
    for (auto _ : state) {
        int hits = 0;
        for (int k = 1; k <= kRays; ++k) {
            // Counting from 1 leaves out the starting point and includes the end: forward, the
            // first ray is at x -4.491 and the last at 4.5.
            const float x = forward ? kFrom + kInterval * k : kTo - kInterval * k;
            const Vector3 origin(x, 5, kLane), dir(0, -1, 0);
            std::optional<float> best;
            // There is no spatial structure here, so a frame tests 1,000 x 8,192 = 8,192,000 ray
            // and triangle pairs.
            for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
                const Vector3& a = v[tris[i]];
                const Vector3 e1 = v[tris[i + 1]] - a, e2 = v[tris[i + 2]] - a;
                const Vector3 p = Vector3::Cross(dir, e2);
                const float det = Vector3::Dot(e1, p);
                // The determinant is positive for triangles facing the ray. This skips back faces
                // as well as rays parallel to the plane, and it protects the divisions below from
                // zero.
                if (det <= 1e-12f) continue;
                const Vector3 s = origin - a;
                const float u = Vector3::Dot(s, p) / det;
                // u and w are the hit's weights along the two edges. The point lies inside the
                // triangle when neither is negative and their sum is at most 1, so a failing u
                // saves the second cross product.
                if (u < 0 || u > 1) continue;
                const Vector3 q = Vector3::Cross(s, e1);
                const float w = Vector3::Dot(dir, q) / det;
                if (w < 0 || u + w > 1) continue;
                const float t = Vector3::Dot(e2, q) / det;
                // The direction has unit length, so t is a distance. From y 5 down to the ground
                // at 0.5 it is 4.5, within the limit of 5. A hit no nearer than the best so far is
                // dropped.
                if (t <= 1e-12f || t > 5 || (best && t >= *best)) continue;
                best = t;
            }
            hits += best ? 1 : 0;
        }
        forward = !forward;
        benchmark::DoNotOptimize(hits);
    }
}

}  // namespace

BENCHMARK(BM_EdgeDetect)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EdgeDetectBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlidingRaycastFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlidingRaycastBaseline)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::ReportFigure("sprite edge detect / plain colour count, 512 x 512 disc",
                        reporter.Ratio("BM_EdgeDetect", "BM_EdgeDetectBaseline"), bench::Goal::AtMost, 3);
    // The goal is an upper bound on the frame time relative to the loop: 10 ms against 5 ms gives
    // 2 and still passes.
    bench::ReportFigure("sliding raycast frame / plain ray-triangle loop, 1,000 rays over 8,192 triangles",
                        reporter.Ratio("BM_SlidingRaycastFrame", "BM_SlidingRaycastBaseline"), bench::Goal::AtMost,
                        2);
    return 0;
}
