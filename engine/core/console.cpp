/*
 * Sends log lines to two independent outputs: an optional echo on stdout or stderr, and an
 * in-memory list that the query methods search. One mutex guards the settings and the list, so
 * threads may log, reconfigure and query at once; queries hand back copies or counts, never
 * references into the list. A free function picks the current World's console or a shared
 * fallback.
 */
#include "engine/core/console.h"

#include <cstdio>

#include "engine/core/world.h"

namespace engine {

void Console::Write(LogLevel level, std::string_view text) {
    // Held through the file write as well, so echoed lines from different threads do not mix and
    // their order matches the captured one.
    std::lock_guard lock(mutex_);
    if (echo_ && level >= echoLevel_) {
        const bool info = level == LogLevel::Info;
        std::FILE* out = info ? stdout : stderr;
        const std::string line = FormatEcho(text, info ? outStyle_ : errStyle_);
        std::fwrite(line.data(), 1, line.size(), out);
        std::fflush(out);
    }
    if (capture_) lines_.push_back({level, std::string(text)});
}

void Console::SetCapture(bool on) {
    std::lock_guard lock(mutex_);
    capture_ = on;
}

void Console::SetEcho(bool on) {
    std::lock_guard lock(mutex_);
    echo_ = on;
}

void Console::SetEchoStyle(EchoStyle out, EchoStyle err) {
    std::lock_guard lock(mutex_);
    outStyle_ = out;
    errStyle_ = err;
}

void Console::SetEchoLevel(LogLevel lowest) {
    std::lock_guard lock(mutex_);
    echoLevel_ = lowest;
}

bool Console::capture() const {
    std::lock_guard lock(mutex_);
    return capture_;
}

bool Console::echo() const {
    std::lock_guard lock(mutex_);
    return echo_;
}

std::vector<ConsoleLine> Console::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<ConsoleLine> Console::Lines(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<ConsoleLine> out;
    for (const auto& line : lines_)
        if (line.level == level) out.push_back(line);
    return out;
}

void Console::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

bool Console::Contains(LogLevel level, std::string_view fragment) const {
    // Takes no lock itself: Count locks the same non-recursive mutex, and holding it here would
    // deadlock.
    return Count(level, fragment) > 0;
}

std::size_t Console::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& line : lines_) n += line.level == level;
    return n;
}

std::size_t Console::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    // An empty fragment is found at position 0, so it counts every line of the level.
    for (const auto& line : lines_) n += line.level == level && line.text.find(fragment) != std::string::npos;
    return n;
}

class Console& Console() {
    if (World* world = World::CurrentOrNull()) return world->console();
    // Before or after a World (static setup, worker shutdown): still somewhere to write, echoed.
    static class Console fallback;
    return fallback;
}

}  // namespace engine
