/*
 * Turns a text script into timed commands and plays them as pointer input. Parse builds the
 * command list with a due time and a done flag per command; BeforeFrame asks Due what has come up,
 * puts taps in a queue and lets Press inject one at a time. Resolve and TapPoint find the object
 * and its screen point at the moment of the press. The queue and the pressed state carry over
 * between frames, so BeforeFrame has to run once per frame.
 */
#include "apps/nightbar/start_up/play_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/core.h>

#include "engine/core/console.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_raycast.h"
#include "game/idle/money_heap.h"

namespace Nightbar {

namespace {

// Splits at runs of spaces and tabs; the views point into the line, so they last no longer than
// the script text. A blank line gives an empty list.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) tokens.push_back(line.substr(i, j - i));
        i = j;
    }
    return tokens;
}

// The whole token has to be a number, so "5s" is refused. from_chars also reads "inf" and "nan",
// which the isfinite test turns away.
bool ReadSeconds(std::string_view text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

}  // namespace

std::optional<PlayScript> PlayScript::Parse(std::string_view text, const std::string& fileName,
                                            std::string& error) {
    PlayScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    // The bound is inclusive so that empty text still passes through once as a blank line, giving
    // a script with no commands rather than an error.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Tokens does not split at a carriage return, so with CRLF line ends it would stick to the
        // last word. After a comment it is already gone with the cut.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Returns nullopt so that a caller can set the error and leave in one statement; the
        // commands read so far are dropped with the local script.
        auto fail = [&](const std::string& message) {
            error = fileName + ":" + std::to_string(lineNumber) + ": " + message;
            return std::nullopt;
        };
        Command command;
        command.line = lineNumber;
        if (tokens[0] == "every")
            command.repeat = true;
        else if (tokens[0] != "at")
            return fail("unknown command '" + std::string(tokens[0]) + "' (expected 'at' or 'every')");
        if (tokens.size() < 2) return fail("missing the seconds after '" + std::string(tokens[0]) + "'");
        if (!ReadSeconds(tokens[1], command.seconds))
            return fail("'" + std::string(tokens[1]) + "' is not a number of seconds");
        // Due divides by the period, so zero is refused here. "at 0" stays valid and is due on the
        // first frame.
        if (command.repeat && command.seconds <= 0) return fail("the period of 'every' must be above 0");
        if (tokens.size() < 3) return fail("missing the action");
        if (tokens[2] == "tap") {
            if (tokens.size() < 4) return fail("'tap' needs a path");
            if (tokens.size() > 4) return fail("'tap' takes one path (no spaces)");
            command.action = Action::Tap;
            command.path = std::string(tokens[3]);
        } else if (tokens[2] == "tap-heaps") {
            if (tokens.size() > 3) return fail("'tap-heaps' takes nothing after it");
            command.action = Action::TapHeaps;
        } else {
            return fail("unknown action '" + std::string(tokens[2]) + "' (expected 'tap' or 'tap-heaps')");
        }
        script.m_commands.push_back(std::move(command));
        if (end == text.size()) break;
    }
    // m_next and m_done run parallel to m_commands by index. An "every 5" starts at 5, not at 0.
    for (const Command& command : script.m_commands) script.m_next.push_back(command.seconds);
    script.m_done.assign(script.m_commands.size(), false);
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::string& path, std::string& error) {
    // Binary mode keeps the line ends as stored; Parse deals with them.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// Advances the schedule as it reads it, so a second call with the same time does not return the
// same commands again. The pointers refer into m_commands and hold as long as that list is left
// alone. With "every 5", a call at 5.1 sets the next time to 10, and a call at 17 sets it to 20.
std::vector<const PlayScript::Command*> PlayScript::Due(double time) {
    std::vector<const Command*> due;
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        if (m_done[i] || time < m_next[i]) continue;
        const Command& command = m_commands[i];
        due.push_back(&command);
        if (!command.repeat) {
            m_done[i] = true;
            continue;
        }
        // The next multiple of the period past `time`: a long frame runs the command once, not in a burst.
        m_next[i] = (std::floor(time / command.seconds) + 1) * command.seconds;
    }
    return due;
}

engine::SceneObject* PlayScript::Resolve(engine::World& world, std::string_view path) {
    const std::size_t slash = path.find('/');
    // Without a slash, substr(0, npos) is the whole path and the root itself is the target. For
    // "idleView/bottomLeft/btn_product" the root is idleView and the rest goes to Find.
    engine::SceneObject* root = world.FindObject(path.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos) return root;
    engine::Transform* child = root->transform().Find(path.substr(slash + 1));
    // Find may reach a child that is switched off, so activity is checked here for the whole chain
    // of parents.
    if (child == nullptr || !child->object().activeInHierarchy()) return nullptr;
    return &child->object();
}

std::optional<engine::Vector2> PlayScript::TapPoint(engine::SceneObject& object, std::string& why) {
    engine::Vector2 point;
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>();
        if (canvas == nullptr) {
            why = "is on no canvas";
            return std::nullopt;
        }
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even when the
        // rect is rotated or its pivot is off centre.
        const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        const engine::Camera* camera = engine::UiRaycast::EventCamera(*canvas);
        // Without an event camera the canvas's world coordinates are taken as screen pixels
        // already.
        const engine::Vector3 screen = camera != nullptr ? camera->WorldToScreen(centre) : centre;
        point = {screen.x, screen.y};
    } else {
        const engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr) {
            why = "has no main camera to be seen through";
            return std::nullopt;
        }
        const auto* collider = object.GetComponent<engine::Collider>();
        const engine::Vector3 centre = collider != nullptr ? collider->bounds().center : object.transform().position();
        const engine::Vector3 screen = camera->WorldToScreen(centre);
        // A point behind the camera can still project to x and y inside the screen, so depth has
        // to be tested separately.
        if (screen.z <= 0) {
            why = "is behind the main camera";
            return std::nullopt;
        }
        point = {screen.x, screen.y};
    }
    // Written as a negated "inside" test so that a NaN coordinate is refused too. The upper edges
    // are exclusive: at width 1920, x = 1920 is off the screen.
    if (!(point.x >= 0 && point.y >= 0 && point.x < static_cast<float>(engine::Screen::width()) &&
          point.y < static_cast<float>(engine::Screen::height()))) {
        why = fmt::format("is off the screen at ({:.0f}, {:.0f})", point.x, point.y);
        return std::nullopt;
    }
    return point;
}

// Injects the press, or leaves m_pressed false when there is nothing to tap, which lets
// BeforeFrame try the next entry in the same frame.
void PlayScript::Press(engine::World& world, const PendingTap& tap) {
    // A path is looked up now rather than when queued, so it can name an object that appeared
    // while the tap was waiting.
    engine::SceneObject* target = tap.heap ? tap.heap.Get() : Resolve(world, tap.path);
    if (target == nullptr) {
        if (!tap.heap) engine::Console().Warning(fmt::format("script line {}: {} names nothing", tap.line, tap.path));
        return;
    }
    std::string why;
    const std::optional<engine::Vector2> point = TapPoint(*target, why);
    if (!point) {
        engine::Console().Warning(
            fmt::format("script line {}: {} {}", tap.line, tap.heap ? target->name() : tap.path, why));
        return;
    }
    engine::InputSnapshot press;
    if (engine::Application::isMobile()) {
        press.touches.push_back({.fingerId = 0, .position = *point, .phase = engine::TouchPhase::Began, .deltaPosition = std::nullopt});
    } else {
        press.mousePosition = *point;
        press.mouseButtons[0] = true;
    }
    engine::Input::SetSnapshot(press);
    m_pressed = true;
    // Kept for the release, which then lands on the same spot even if the target moves or
    // disappears in between.
    m_point = *point;
    ++m_taps;
}

void PlayScript::BeforeFrame(engine::World& world) {
    // Runs before the release branch can return, so commands that come due on a release frame are
    // queued and not lost.
    for (const Command* command : Due(world.time().unscaledTime())) {
        if (command->action == Action::Tap) {
            m_queue.push_back({command->line, command->path, {}});
            continue;
        }
        // The heaps are picked at the due time; one that fills up later waits for the next
        // "tap-heaps".
        for (MoneyHeap* heap : world.FindComponents<MoneyHeap>())
            if (heap->TotalPrice() > 0) m_queue.push_back({command->line, {}, engine::Ref<engine::SceneObject>(&heap->object())});
    }
    // A release takes up the whole frame, so a tap costs two: three heaps queued together are
    // pressed on frames 1, 3 and 5 and released on 2, 4 and 6.
    if (m_pressed) {
        engine::InputSnapshot release;
        if (engine::Application::isMobile())
            release.touches.push_back({.fingerId = 0, .position = m_point, .phase = engine::TouchPhase::Ended, .deltaPosition = std::nullopt});
        else
            release.mousePosition = m_point;
        // For the mouse, the release is a snapshot at the same position with no button set; for
        // touch, finger 0 has to end explicitly.
        engine::Input::SetSnapshot(release);
        m_pressed = false;
        return;
    }
    // A heap emptied since it was queued is passed over; the first tap that can be made is pressed.
    while (!m_queue.empty() && !m_pressed) {
        const PendingTap tap = std::move(m_queue.front());
        m_queue.pop_front();
        if (tap.heap) {
            // The component is fetched again because the heap may have changed since it was
            // queued; a skipped entry costs no frame and logs no warning.
            auto* heap = tap.heap ? tap.heap->GetComponent<MoneyHeap>() : nullptr;
            if (heap == nullptr || heap->TotalPrice() <= 0) continue;
        }
        Press(world, tap);
    }
}

}  // namespace Nightbar
