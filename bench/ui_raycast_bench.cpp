// The UI raycast at one point over 500 graphics on two canvases (an overlay and a camera canvas), as the
// event system runs it once per pointer per frame. Reports microseconds per raycast.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_raycast.h"
#include "engine/core/world.h"

namespace {

// Lays the items out in rows of ten, 60 apart along x and 20 apart along y. Item 37 falls in
// column 7, row 3, at (120, -440). Since each item is 120 by 60, neighbours overlap and one point
// can lie inside several of them.
void FillCanvas(engine::World& world, engine::SceneObject& root, int count) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = world.CreateObject("item" + std::to_string(i), root);
        auto& rect = o.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({120, 60});
        rect.SetAnchoredPosition(
            {static_cast<float>((i % 10) * 60 - 300), static_cast<float>((i / 10) * 20 - 500)});
        o.AddComponent<engine::Image>();
    }
}

void BM_UiRaycastAll(benchmark::State& state) {
    engine::Screen::SetSize(750, 1334);
    engine::World world;
    engine::SceneObject& cameraObject = world.CreateObject("UICamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();

    engine::SceneObject& overlay = world.CreateObject("Overlay");
    overlay.AddComponent<engine::RectTransform>();
    overlay.AddComponent<engine::Canvas>();
    overlay.AddComponent<engine::GraphicRaycaster>();
    FillCanvas(world, overlay, 250);

    engine::SceneObject& screen = world.CreateObject("CameraCanvas");
    screen.AddComponent<engine::RectTransform>();
    auto& canvas = screen.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::CanvasRenderMode::Camera);
    canvas.SetWorldCamera(&camera);
    screen.AddComponent<engine::GraphicRaycaster>();
    FillCanvas(world, screen, 250);
    engine::UiRaycast::Install();
    world.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    // One step before the clock starts keeps the first frame of the new objects out of the figure.
    // The event system must be current by the next line, which dereferences it.
    world.Step(1.0 / 60);
    const engine::EventSystem& system = *engine::EventSystem::current();

    std::size_t hits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The point is the centre of the 750 by 1334 screen set above.
        auto results = system.RaycastAll({375, 667});
        // Kept from the last raycast: a count of 0 in the report tells that the point hit nothing
        // and the time covers misses alone.
        hits = results.size();
        benchmark::DoNotOptimize(results);
    }
    // The total covers the whole loop, so 1000 iterations in 50 ms come out as 50 us per raycast.
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["us_per_raycast"] = elapsed.count() / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(BM_UiRaycastAll)->Unit(benchmark::kMicrosecond);
