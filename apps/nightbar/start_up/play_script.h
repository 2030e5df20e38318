#pragma once
// Nightbar::PlayScript: a play-through as text, one command per line (UTF-8; "#" starts a comment, blank
// lines are allowed):
//
//   at 12.5 tap idleView/bottomLeft/btn_product    # once, at the first frame at or past 12.5 s
//   every 5 tap-heaps                              # at 5 s, 10 s, ... from then on
//
// Times are unscaled game seconds. A syntax error or an unknown action refuses the whole script with
// "file:line: message".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  private:
    std::vector<Command> m_commands;
    std::vector<double> m_next;  // per command: the next time it is due (none once an "at" ran)
    std::vector<bool> m_done;
};

}  // namespace Nightbar
