#pragma once
// The table logger each table class carries as TableLogger. A new one writes nowhere.
//
//   table.TableLogger.AddTarget(std::make_shared<MyTarget>());
//   table.TableLogger.ErrorLine("GetI18nByID failed, ID: {0}", id);
//
// Lines are formatted with the composite formatter ("{0}").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/log_target.h"
#include "framework/core/string_format.h"

class Logger {
  public:
    void AddTarget(std::shared_ptr<LogTarget> tgt);
    void ClearTargets();
    void WriteLine(LogLevel level, const std::string& msg);

    template <typename... Args>
    void DebugLine(std::string_view fmt, const Args&... args) {
        WriteLine(LogLevel::Debug, Lum::StringFormat(fmt, args...));
    }
    template <typename... Args>
    void InfoLine(std::string_view fmt, const Args&... args) {
        WriteLine(LogLevel::Info, Lum::StringFormat(fmt, args...));
    }
    template <typename... Args>
    void WarningLine(std::string_view fmt, const Args&... args) {
        WriteLine(LogLevel::Warnning, Lum::StringFormat(fmt, args...));
    }
    template <typename... Args>
    void ErrorLine(std::string_view fmt, const Args&... args) {
        WriteLine(LogLevel::Error, Lum::StringFormat(fmt, args...));
    }

  private:
    std::vector<std::shared_ptr<LogTarget>> _targets;
};
