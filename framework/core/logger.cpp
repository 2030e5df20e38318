/*
 * Hands each line to the logger's targets in the order they were added; the base target and
 * DebuggerTarget drop what they get.
 */
#include "framework/core/logger.h"

#include "framework/core/debugger_target.h"

void LogTarget::WriteLog(LogLevel, const std::string&) {}

std::string LogTarget::LevelToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return " [Debug] ";
        case LogLevel::Info:
            return " [Info] ";
        case LogLevel::Warnning:
            return " [Warn] ";
        case LogLevel::Error:
            return " [Error] ";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return " [Unknown] ";
}

void DebuggerTarget::WriteLog(LogLevel, const std::string&) {}

void Logger::AddTarget(std::shared_ptr<LogTarget> tgt) {
    _targets.push_back(std::move(tgt));
}

void Logger::ClearTargets() {
    _targets.clear();
}

void Logger::WriteLine(LogLevel level, const std::string& msg) {
    // A snapshot, so a target may add or clear targets while it writes.
    const auto targets = _targets;
    // The snapshot shares ownership, so a target cleared during the loop still receives this line.
    for (const auto& target : targets)
        if (target) target->WriteLog(level, msg);
}
