/*
 * Builds channel lines and writes them to the engine console, the open daily file, or both. A
 * channel call joins its parts first; Write then takes the one mutex and picks the routine for the
 * writer kind, which adds the time heading and emits the line. Init opens and locks the file and
 * puts it into the shared LogState; without an open file, file lines are dropped. The colour and
 * string helpers keep no state, so they need no lock.
 */
#include "framework/core/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/platform/application.h"
#include "engine/core/clock.h"
#include "engine/core/console.h"
#include "engine/platform/immortal.h"
#include "engine/core/world.h"
#include "framework/core/core_testing.h"
#include "framework/core/integer_parse.h"
#include "framework/core/path_helper.h"

namespace {

// The channel colours, in the order the map was filled.
struct TagColor {
    std::string_view tag;
    std::string_view color;
};
// ColorBytes matches a tag exactly, including case, and falls back to black for one not listed.
// Blanks after the commas are allowed because ParseColorString trims each number.
constexpr TagColor kLogColors[] = {
    {"KA", "210,6,255"},      {"PIM", "255,238,6"},    {"RUL", "86,156,214"},   {"SOV", "255,0,114"},
    {"TEQ", "71,0,255"},      {"UD", "0,235,255"},     {"VAX", "30, 144, 255"}, {"INFO", "0, 0, 0"},
    {"ERROR", "240, 25, 25"}, {"WARN", "175, 96, 26"},
};

constexpr std::string_view kSeparator = "   ";

// Everything a write touches, behind one mutex. Made on first use and never destroyed, so a line logged
// from a static initialiser or destructor finds it.
struct LogState {
    // Not recursive, so nothing that runs while it is held may log through Log again.
    std::mutex mutex;
    // -1 means that no file is open; path is filled and emptied along with it.
    int fd = -1;
    std::string path;
    bool openWarn = false;
    bool openError = false;
};

LogState& State() {
    static engine::Immortal<LogState> state;
    return *state;
}

bool IsMobile() {
    return engine::Application::isMobile();
}

// Takes the time from the current world's clock when there is a world, so headings and the file
// name follow that clock, and from the system clock otherwise.
engine::CalendarFields LocalNow() {
    if (engine::World* world = engine::World::CurrentOrNull()) return engine::LocalFields(world->clock());
    static const engine::SystemClock systemClock;
    return engine::LocalFields(systemClock);
}

// write may accept only part of the text, so each pass drops the bytes already taken and sends the
// rest: if 60 of 100 bytes go out, the next pass sends 40. A call interrupted by a signal is
// repeated.
void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // a channel never fails on a write; the console line is already out
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Caller holds the mutex.
void WriteFileLine(LogState& state, std::string_view line) {
    if (state.fd < 0) return;
    // Text and newline share one buffer, so a line normally reaches the file in a single append.
    std::string withEnd(line);
    withEnd.push_back('\n');
    WriteAll(state.fd, withEnd);
}

void CloseFile(LogState& state) {
    if (state.fd < 0) return;
    ::flock(state.fd, LOCK_UN);
    ::close(state.fd);
    // Makes a second call do nothing and later file lines be dropped.
    state.fd = -1;
    state.path.clear();
}

}  // namespace

void Log::Logger::AppendPart(std::string& message, bool& first, const Lum::FormatArg& part) {
    // A flag marks the first part, not an empty message: the parts "" and "a" must still give the
    // separator followed by "a".
    if (!first) message.append(kSeparator);
    first = false;
    Lum::AppendDefaultText(message, part);
}

void Log::Logger::operator()(std::initializer_list<std::string_view> parts) const {
    Write(writer_, tag_, ConcatStrings(parts));
}

// An empty part keeps its separators, so "a", "", "b" ends up with six blanks between a and b.
std::string Log::ConcatStrings(std::span<const std::string> parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out.append(kSeparator);
        out.append(parts[i]);
    }
    return out;
}

std::string Log::ConcatStrings(std::initializer_list<std::string_view> parts) {
    std::string out;
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) out.append(kSeparator);
        first = false;
        out.append(part);
    }
    return out;
}

std::string Log::GetLogInfo(std::string_view tag) {
    const engine::CalendarFields now = LocalNow();
    // Hours 0 and 12 both show as 12, while 13 shows as 01.
    const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
    const std::string time =
        fmt::format("{:02}:{:02}:{:02}.{:03}", hour12, now.minute, now.second, now.millisecond);
    return Lum::StringFormat("[{0} {1}]", tag, time);
}

Log::Rgb Log::ParseColorString(std::string_view text) {
    float values[3] = {0, 0, 0};
    std::size_t index = 0;
    std::size_t start = 0;
    // Runs one step past the last character so that the end of the text closes the last number;
    // numbers after the third are ignored and missing ones stay 0.
    for (std::size_t i = 0; i <= text.size() && index < 3; ++i) {
        if (i == text.size() || text[i] == ',') {
            // from_chars does not skip leading blanks, so the " 144" in "30, 144, 255" would not
            // parse without the trim.
            const std::string_view piece = Lum::TrimBlanks(text.substr(start, i - start));
            // Stays 0 when the piece is empty or not a number.
            float value = 0;
            std::from_chars(piece.data(), piece.data() + piece.size(), value);
            values[index++] = value / 255.0f;
            start = i + 1;
        }
    }
    return Rgb{values[0], values[1], values[2], 0};
}

std::array<int, 3> Log::ColorBytes(std::string_view tag) {
    for (const TagColor& entry : kLogColors) {
        if (entry.tag == tag) {
            const Rgb rgb = ParseColorString(entry.color);
            // Back to bytes: times 255, truncated.
            return {static_cast<int>(rgb.r * 255.0f), static_cast<int>(rgb.g * 255.0f),
                    static_cast<int>(rgb.b * 255.0f)};
        }
    }
    return {0, 0, 0};
}

namespace {

// One channel line: plain "{heading} {message}" on mobile, the desktop mark-up elsewhere, then the file line.
void WriteChannelLine(const std::string& heading, const std::string& message, const std::array<int, 3>& c,
                      engine::LogLevel mobileLevel, engine::LogLevel desktopLevel,
                      std::string_view desktopFormat, std::string_view fileFormat) {
    // Desktop formats number their arguments 0 to 2 for the colour bytes, 3 for the heading and 4
    // for the message; file formats know only 0 and 1, heading and message.
    if (IsMobile())
        engine::Console().Write(mobileLevel, Lum::StringFormat("{0} {1}", heading, message));
    else
        engine::Console().Write(desktopLevel,
                                Lum::StringFormat(desktopFormat, c[0], c[1], c[2], heading, message));
    WriteFileLine(State(), Lum::StringFormat(fileFormat, heading, message));
}

}  // namespace

// X2 writes each byte as two hex digits, so 255, 0, 0 becomes FF0000. The file line has a colon
// after the heading, as in "[PIM 01:05:09.007] : hello".
void Log::LogWithColor(const char* tag, const std::string& message) {
    WriteChannelLine(GetLogInfo(tag), message, ColorBytes(tag), engine::LogLevel::Info,
                     engine::LogLevel::Info, "<color=#{0:X2}{1:X2}{2:X2}>{3}</color> {4}\n", "{0} : {1}");
}

void Log::LogErrorWithColor(const char* tag, const std::string& message) {
    WriteChannelLine(GetLogInfo(tag), message, ColorBytes(tag), engine::LogLevel::Info,
                     engine::LogLevel::Warning, "<b><color=#{0:X2}{1:X2}{2:X2}>{3}</color> {4}</b>\n",
                     "{0} {1}");
}

void Log::LogWarningWithColor(const char* tag, const std::string& message) {
    WriteChannelLine(GetLogInfo(tag), message, ColorBytes(tag), engine::LogLevel::Warning,
                     engine::LogLevel::Warning, "<i><color=#{0:X2}{1:X2}{2:X2}>{3}</color> {4}\n</i>",
                     "{0} {1}");
}

// Writes to the file only, so nothing comes out while no file is open.
void Log::LogExceptionWithColor(const char* tag, const std::string& message) {
    WriteFileLine(State(), Lum::StringFormat("{0} {1}", GetLogInfo(tag), message));
}

// The routines called here use LogState without locking it themselves, so they rely on the lock
// taken here.
void Log::Write(Writer writer, const char* tag, const std::string& message) {
    // Held across heading, console write, file write and flush, so lines from workers never interleave.
    std::lock_guard lock(State().mutex);
    switch (writer) {
        case Writer::Plain:
            LogWithColor(tag, message);
            break;
        case Writer::Error:
            LogErrorWithColor(tag, message);
            break;
        case Writer::Warning:
            LogWarningWithColor(tag, message);
            break;
        case Writer::Exception:
            LogExceptionWithColor(tag, message);
            break;
    }
}

// Joins before locking to keep the lock short; the lock stops this line from mixing with channel
// lines.
void Log::Print(std::span<const std::string> parts) {
    const std::string text = ConcatStrings(parts);
    std::lock_guard lock(State().mutex);
    engine::Console().Info(text);
}

void Log::Print(std::initializer_list<std::string_view> parts) {
    const std::string text = ConcatStrings(parts);
    std::lock_guard lock(State().mutex);
    engine::Console().Info(text);
}

void Log::Init(bool openWarn, bool openError) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.openWarn = openWarn;
    state.openError = openError;
    // The old file goes before the new one is opened, so if a later step throws, no file is open
    // and file lines are dropped until an Init succeeds.
    CloseFile(state);

    const engine::CalendarFields today = LocalNow();
    // DataPath must end in a separator, since the folder name is appended directly.
    const std::string folder = Lum::PathHelper::DataPath() + "logs";
    // The date is read once here, so lines written after midnight stay in this file until the next
    // Init.
    const std::string path =
        folder + fmt::format("/Wex-{:04}-{:02}-{:02}.log", today.year, today.month, today.day);
    std::filesystem::create_directories(folder);
    // Appending: a second run on the same day adds to the first run's lines instead of overwriting them.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot open the log file " + path);
    // Shared, so several processes can hold the same daily file open, while the exclusive lock
    // that IsFileInUse asks for is refused.
    if (::flock(fd, LOCK_SH) != 0) {
        // Saved first because close may change errno.
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "cannot lock the log file " + path);
    }
    // Stored only once both open and lock have succeeded, so later writes never see a descriptor
    // that was closed on failure.
    state.fd = fd;
    state.path = std::filesystem::absolute(path).lexically_normal().string();
    engine::Console().Info(state.path);
}

bool Log::IsFileInUse(const std::string& fileName) {
    // A missing file fails here and therefore also counts as in use.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;
    // LOCK_NB returns at once instead of waiting for the holder. flock locks belong to the open
    // file description, not to the process, so a log held open by this same process is detected
    // too.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    ::flock(fd, LOCK_UN);
    ::close(fd);
    return false;
}

// Closes the file and clears the switches; channels then write no file line until Init runs again.
void Lum::CoreTesting::ResetLog() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    CloseFile(state);
    state.openWarn = false;
    state.openError = false;
}

// Returns a copy made under the lock, empty while no file is open.
std::string Lum::CoreTesting::LogFilePath() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return state.path;
}

bool Lum::CoreTesting::LogSwitch(bool warn) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    return warn ? state.openWarn : state.openError;
}
