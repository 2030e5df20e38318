// One UI frame (Step(1/60)) with 200 buttons carrying colour, scale, sound and breathing widgets and 50
// progress bars set every frame, the mouse sweeping across the buttons so hover changes every frame;
// against the same objects, graphics and mouse path without widget components (target at most 1.5), and,
// for information, against an empty UI frame.
#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "bench/summary.h"
#include "engine/all/register_types.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/widgets/game_button.h"
#include "framework/app/widgets/orv_audio.h"
#include "framework/app/widgets/orv_button_scale_effect.h"
#include "framework/app/widgets/orv_color_button.h"
#include "framework/app/widgets/orv_progress_bar.h"
#include "framework/app/widgets/orv_scale_button.h"
#include "framework/app/widgets/register_widget_types.h"

namespace {

// Measures what the widget components add to a UI frame by building one scene in three degrees of
// fullness. Empty stops after the canvas and event system, Plain adds buttons and bar images, and
// Widgets adds the extra components on top. The constructor builds the scene for its stage, and
// the frame method then feeds mouse input and bar values before stepping the world. The run helper
// builds a scene, plays some untimed frames and times the rest. GameButton is present in both
// Plain and Widgets, so its cost cancels out of the main ratio.
enum class Stage { Empty, Plain, Widgets };

struct Scene {
    std::unique_ptr<engine::World> world;
    // These are borrowed pointers to components on objects created in the world, so they must not
    // be used after it is gone. At most one of the two lists is filled, which lets the frame
    // method loop over both without asking for the stage.
    std::vector<OrvProgressBar*> bars;
    std::vector<engine::Image*> plainBars;
    int frame = 0;

    explicit Scene(Stage stage) {
        // This runs for each Scene, and the library may call a benchmark function several times
        // while it settles the iteration count, so registration has to tolerate repeats.
        engine::RegisterTypes(engine::TypeRegistry::Global());
        Lum::RegisterWidgetTypes(engine::TypeRegistry::Global());
        world = std::make_unique<engine::World>();
        world->console().SetCapture(false);
        engine::Screen::SetSize(750, 1334);
        engine::SceneObject& root = world->CreateObject("UIRoot");
        root.AddComponent<engine::RectTransform>();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::GraphicRaycaster>();
        world->CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        if (stage == Stage::Empty) return;
        for (int i = 0; i < 200; ++i) {
            engine::SceneObject& b = world->CreateObject("btn" + std::to_string(i), root);
            auto& rect = b.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({30, 30});
            // The buttons form 20 columns by 10 rows and touch, as pitch and size are both 30.
            // Button 25 is column 5, row 1, at (-150, -270).
            rect.SetAnchoredPosition({-300.0f + 30 * (i % 20), -300.0f + 30 * (i / 20)});
            auto& image = b.AddComponent<engine::Image>();
            b.AddComponent<GameButton>();
            if (stage == Stage::Widgets) {
                b.AddComponent<OrvColorButton>().imgs = {engine::Ref<engine::Image>(&image)};
                b.AddComponent<OrvScaleButton>();
                b.AddComponent<OrvAudio>();
                b.AddComponent<OrvButtonScaleEffect>();
            }
        }
        for (int i = 0; i < 50; ++i) {
            engine::SceneObject& bar = world->CreateObject("bar" + std::to_string(i), root);
            auto& rect = bar.AddComponent<engine::RectTransform>();
            rect.SetSizeDelta({200, 10});
            // The bars stack upward from y 300 at a pitch equal to their height, well above the
            // top button row at y -30.
            rect.SetAnchoredPosition({0, 300.0f + 10 * i});
            auto& fill = bar.AddComponent<engine::Image>();
            fill.SetType(engine::ImageType::Filled);
            if (stage == Stage::Widgets) {
                auto& progress = bar.AddComponent<OrvProgressBar>();
                progress.forground = &fill;
                bars.push_back(&progress);
            } else {
                plainBars.push_back(&fill);
            }
        }
    }

    void Frame() {
        ++frame;
        engine::InputSnapshot s;
        // The pointer moves 7 right and 3 up per frame and wraps after 600 and 300. Its start (75,
        // 367) is 300 left of and 300 below the centre (375, 667) of the screen, matching the
        // offsets of the first button. Frame 100 gives x 75 + 700 % 600 = 175 and y 367.
        s.mousePosition = {75.0f + static_cast<float>((frame * 7) % 600), 367.0f + static_cast<float>((frame * 3) % 300)};
        // The snapshot must be set before the step, or the frame would run on the previous mouse
        // position.
        engine::Input::SetSnapshot(s);
        // The fill runs from 0 to 0.99 and differs from the previous frame's, so a bar is never
        // set to the value it already has.
        const float v = static_cast<float>(frame % 100) / 100.0f;
        for (OrvProgressBar* bar : bars) bar->SetValue(v);
        for (engine::Image* fill : plainBars) fill->SetFillAmount(v);
        world->Step(1.0 / 60);
    }
};

void Run(benchmark::State& state, Stage stage) {
    Scene scene(stage);
    // Ten frames run untimed, which keeps first-frame work out of the figure; timing starts at
    // frame 11.
    for (int i = 0; i < 10; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
}

void BM_WidgetFrame(benchmark::State& state) {
    Run(state, Stage::Widgets);
}
void BM_PlainFrame(benchmark::State& state) {
    Run(state, Stage::Plain);
}
void BM_EmptyUiFrame(benchmark::State& state) {
    Run(state, Stage::Empty);
}

}  // namespace

BENCHMARK(BM_WidgetFrame);
BENCHMARK(BM_PlainFrame);
BENCHMARK(BM_EmptyUiFrame);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::ReportFigure("widget frame / same frame without widgets", reporter.Ratio("BM_WidgetFrame", "BM_PlainFrame"),
                        bench::Goal::AtMost, 1.5);
    // No goal is passed, so this ratio is reported for information.
    bench::ReportFigure("widget frame / empty UI frame", reporter.Ratio("BM_WidgetFrame", "BM_EmptyUiFrame"));
    return 0;
}
