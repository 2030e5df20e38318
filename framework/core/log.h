#pragma once
// Log: the one logging facility. Each channel writes a heading "[TAG hh:mm:ss.fff]" (local time, 12-hour
// clock without AM/PM) and the message to the engine's console, coloured off mobile; once Init has opened the
// daily file, the line is appended there too and flushed at once.
//
//   Log::PIM("customer", name, "Enter");          // parts joined by three blanks
//   Log::InfoFormat("{0} {1}", level, money);      // composite format, tag INFO
//   Log::Init(true, true);                         // <data path>/logs/Wex-yyyy-MM-dd.log
//
// Channels are constant-initialised, so logging works from any static initialiser. One mutex covers every
// write (workers log too), and each call builds its line in a local string.
#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/string_format.h"

namespace Lum {
struct CoreTesting;
}

class Log {
  public:
    Log() = delete;

    enum class Writer : unsigned char { Plain, Error, Warning, Exception };

    // A channel taking message parts: texts, or any formatter kind (written as its default text). A null
    // `const char*` part adds nothing but keeps its separator.
    class Logger {
      public:
        constexpr Logger(const char* tag, Writer writer) : tag_(tag), writer_(writer) {}

        template <class... Parts>
        requires(std::constructible_from<Lum::FormatArg, const Parts&>&&...) void operator()(
            const Parts&... parts) const {
            std::string message;
            [[maybe_unused]] bool first = true;
            ((AppendPart(message, first, Lum::FormatArg(parts))), ...);
            Write(writer_, tag_, message);
        }
        void operator()(std::span<const std::string> parts) const {
            Write(writer_, tag_, ConcatStrings(parts));
        }
        void operator()(std::initializer_list<std::string_view> parts) const;

        const char* tag() const { return tag_; }

      private:
        static void AppendPart(std::string& message, bool& first, const Lum::FormatArg& part);
        const char* tag_;
        Writer writer_;
    };

    // A channel taking a composite format text and its arguments; a bad format throws Lum::FormatError.
    class LoggerFormat {
      public:
        constexpr explicit LoggerFormat(const char* tag) : tag_(tag) {}

        template <class... Args>
        void operator()(std::string_view format, const Args&... args) const {
            Write(Writer::Plain, tag_, Lum::StringFormat(format, args...));
        }
        void operator()(std::string_view format, std::span<const Lum::FormatArg> args) const {
            Write(Writer::Plain, tag_, Lum::StringFormat(format, args));
        }

      private:
        const char* tag_;
    };

    static const Logger Info;
    static const LoggerFormat InfoFormat;
    static const Logger PIM;
    static const Logger KA;
    static const Logger RUL;
    static const Logger SOV;
    static const Logger TEQ;
    static const Logger UD;
    static const Logger VAX;
    static const Logger Error;
    static const Logger Exception;
    static const LoggerFormat ErrorFormat;
    static const Logger Warn;
    static const LoggerFormat WarnFormat;

    // Opens <PathHelper::DataPath()>logs/Wex-<local date>.log for appending (creating folder and file), holds
    // a shared lock on it while open and writes its absolute path to the console. Failures throw. A second
    // call closes the first file. The two switches are recorded only.
    static void Init(bool openWarn, bool openError);

    // Console only, information level: no heading, no colour, no file line.
    static void Print(std::span<const std::string> parts);
    static void Print(std::initializer_list<std::string_view> parts);

    // True when the file cannot be opened for reading or cannot be locked exclusively (the open log is in
    // use).
    static bool IsFileInUse(const std::string& fileName);

  private:
    friend struct Lum::CoreTesting;

    struct Rgb {
        float r = 0, g = 0, b = 0, a = 0;
    };

    static void Write(Writer writer, const char* tag, const std::string& message);
    static std::string ConcatStrings(std::span<const std::string> parts);
    static std::string ConcatStrings(std::initializer_list<std::string_view> parts);
    static std::string GetLogInfo(std::string_view tag);
    static Rgb ParseColorString(std::string_view text);
    static std::array<int, 3> ColorBytes(std::string_view tag);
    static void LogWithColor(const char* tag, const std::string& message);
    static void LogErrorWithColor(const char* tag, const std::string& message);
    static void LogWarningWithColor(const char* tag, const std::string& message);
    static void LogExceptionWithColor(const char* tag, const std::string& message);
};

inline constexpr Log::Logger Log::Info{"INFO", Log::Writer::Plain};
inline constexpr Log::LoggerFormat Log::InfoFormat{"INFO"};
inline constexpr Log::Logger Log::PIM{"PIM", Log::Writer::Plain};
inline constexpr Log::Logger Log::KA{"KA", Log::Writer::Plain};
inline constexpr Log::Logger Log::RUL{"RUL", Log::Writer::Plain};
inline constexpr Log::Logger Log::SOV{"SOV", Log::Writer::Plain};
inline constexpr Log::Logger Log::TEQ{"TEQ", Log::Writer::Plain};
inline constexpr Log::Logger Log::UD{"UD", Log::Writer::Plain};
inline constexpr Log::Logger Log::VAX{"VAX", Log::Writer::Plain};
inline constexpr Log::Logger Log::Error{"ERROR", Log::Writer::Error};
inline constexpr Log::Logger Log::Exception{"Exception", Log::Writer::Exception};
// Written exactly as InfoFormat: tag INFO, plain writer.
inline constexpr Log::LoggerFormat Log::ErrorFormat{"INFO"};
inline constexpr Log::Logger Log::Warn{"WARN", Log::Writer::Warning};
inline constexpr Log::LoggerFormat Log::WarnFormat{"INFO"};
