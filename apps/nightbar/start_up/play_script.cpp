#include "apps/nightbar/start_up/play_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Nightbar {

namespace {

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
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::vector<std::string_view> tokens = Tokens(line);
        if (tokens.empty()) {
            if (end == text.size()) break;
            continue;
        }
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
    for (const Command& command : script.m_commands) script.m_next.push_back(command.seconds);
    script.m_done.assign(script.m_commands.size(), false);
    return script;
}

std::optional<PlayScript> PlayScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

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

}  // namespace Nightbar
