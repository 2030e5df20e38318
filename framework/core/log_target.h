#pragma once
// Where a table logger's lines go. The base writes nothing.
#include <string>

enum class LogLevel : int { Debug = 0, Info = 1, Warnning = 2, Error = 3 };

class LogTarget {
  public:
    virtual ~LogTarget() = default;
    virtual void WriteLog(LogLevel level, const std::string& msg);
    // " [Debug] ", " [Info] ", " [Warn] ", " [Error] ", else " [Unknown] ".
    static std::string LevelToString(LogLevel level);
};
