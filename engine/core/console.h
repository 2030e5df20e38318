#pragma once
// The World's console: info, warnings and errors as UTF-8 text kept verbatim (rich-text tags and all).
// Capture (on by default) keeps every line for tests; echo (off by default) prints info to stdout and
// warnings and errors to stderr, one line each (a line's own trailing newline is not doubled), its
// rich-text tags as written unless an echo style says otherwise (engine/core/console_echo.h). The only
// engine facility that is thread-safe: workers log through it.
//
//   engine::Console().Warning("config missing, using defaults");
//   EXPECT_TRUE(world.console().Contains(engine::LogLevel::Error, "NullReference"));
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/console_echo.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct ConsoleLine {
    LogLevel level = LogLevel::Info;
    std::string text;
    bool operator==(const ConsoleLine&) const = default;
};

class Console {
  public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // Gizmo lines draw nothing headless; kept so callers compile unchanged.
    template <typename... Args>
    void DrawLine(const Args&...) {}
    template <typename... Args>
    void DrawRay(const Args&...) {}

    void SetCapture(bool on);
    void SetEcho(bool on);
    // How the echo shows rich-text tags on stdout (info) and on stderr (warnings, errors); the kept lines
    // stay as written.
    void SetEchoStyle(EchoStyle out, EchoStyle err);
    // Echoes only lines at `lowest` or above (Info by default); capture keeps every line.
    void SetEchoLevel(LogLevel lowest);
    bool capture() const;
    bool echo() const;

    std::vector<ConsoleLine> Lines() const;
    std::vector<ConsoleLine> Lines(LogLevel level) const;
    void Clear();
    // Lookups for tests: lines of `level` whose text contains `fragment`.
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    std::size_t Count(LogLevel level, std::string_view fragment) const;

  private:
    mutable std::mutex mutex_;
    std::vector<ConsoleLine> lines_;
    bool capture_ = true;
    bool echo_ = false;
    LogLevel echoLevel_ = LogLevel::Info;
    EchoStyle outStyle_ = EchoStyle::Verbatim;
    EchoStyle errStyle_ = EchoStyle::Verbatim;
};

// The current World's console. Outside any World, lines go to a process-wide fallback console.
class Console& Console();

}  // namespace engine
