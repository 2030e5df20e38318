#pragma once
// Lum::ConsoleLogger: the small console logger at the base of asset handles and bundle records. Lines go
// to the engine console as "[<tag>] <message>"; under JustErrors (the default) only errors are written.
//
//   Lum::ConsoleLogger::L(Lum::ConsoleLogger::LogType::Error, "level.orv", "level.orv LoadFromFile failed.");
#include <string_view>

namespace Lum {

class ConsoleLogger {
  public:
    enum class LogMode { All, JustErrors };
    enum class LogType { Info, Warning, Error };

    static inline LogMode logMode = LogMode::JustErrors;

    static void L(LogType type, std::string_view tag, std::string_view message);

    // Instance forms kept for the handles' interface; they write nothing.
    void I(std::string_view) const {}
    void W(std::string_view) const {}
    void E(std::string_view) const {}

  protected:
    ConsoleLogger() = default;
    ~ConsoleLogger() = default;
};

}  // namespace Lum
