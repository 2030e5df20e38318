#pragma once
// Nightbar::PlayScript: a play-through as text, one command per line (UTF-8; "#" starts a comment, blank
// lines are allowed):
//
//   at 12.5 tap idleView/bottomLeft/btn_product    # once, at the first frame at or past 12.5 s
//   every 5 tap-heaps                              # at 5 s, 10 s, ... from then on
//
// Times are unscaled game seconds. A syntax error or an unknown action refuses the whole script with
// "file:line: message".
//
// Played on a run (BeforeFrame before each Step), due taps queue up and are injected through engine::Input
// as the platform's pointer, one at a time: the press on one frame, the release on the next (a mouse on
// desktop kinds, a touch on phone kinds). A UI element is tapped at its rect's centre through its canvas's
// event camera, a world object at the main camera's screen point of its collider's bounds centre (its
// position without a collider). "tap-heaps" queues every money heap holding money when it is due. A path
// that names nothing active, or a point off the screen, is one warning "script line N: ..." and the script
// goes on.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"

namespace engine {
class World;
}

namespace Nightbar {

class PlayScript {
  public:
    enum class Action { Tap, TapHeaps };

    struct Command {
        int line = 0;
        bool repeat = false;  // "every"
        double seconds = 0;   // "at": the time; "every": the period (and the first time)
        Action action = Action::Tap;
        std::string path;     // tap: first segment an active object's name, the rest a child path
    };

    // The script, or none with `error` set to "file:line: message".
    static std::optional<PlayScript> Parse(std::string_view text, const std::string& fileName, std::string& error);
    // Reads and parses a file; a file that does not read is "file: cannot read".
    static std::optional<PlayScript> Load(const std::string& path, std::string& error);

    // The commands due at `time`, in script order: an "at" command once, at the first call whose time
    // reaches it; an "every" command at each multiple of its period reached (once per call, however many
    // periods a long frame skipped).
    std::vector<const Command*> Due(double time);

    const std::vector<Command>& commands() const { return m_commands; }

    // Plays the commands due at the frame's unscaled time and moves the pointer: call before each Step.
    void BeforeFrame(engine::World& world);
    // Presses injected so far (each released on the next frame).
    int taps() const { return m_taps; }
    // The screen point a tap of `object` lands on, or none with `why` set.
    static std::optional<engine::Vector2> TapPoint(engine::SceneObject& object, std::string& why);
    // The active object a tap path names: the first segment an active object, the rest a child path.
    static engine::SceneObject* Resolve(engine::World& world, std::string_view path);

  private:
    struct PendingTap {
        int line = 0;
        std::string path;                           // a tap: resolved when its turn comes
        engine::Ref<engine::SceneObject> heap;      // a heap of "tap-heaps"
    };

    void Press(engine::World& world, const PendingTap& tap);

    std::deque<PendingTap> m_queue;
    bool m_pressed = false;
    engine::Vector2 m_point;
    int m_taps = 0;

    std::vector<Command> m_commands;
    std::vector<double> m_next;  // per command: the next time it is due (none once an "at" ran)
    std::vector<bool> m_done;
};

}  // namespace Nightbar
