#pragma once
// The table logger's debugger target: headless, it writes nothing.
#include "framework/core/log_target.h"

class DebuggerTarget : public LogTarget {
  public:
    void WriteLog(LogLevel level, const std::string& msg) override;
};
