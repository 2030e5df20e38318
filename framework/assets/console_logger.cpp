/*
 * Builds one tagged line and sends it to the engine console call that matches its severity.
 */
#include "framework/assets/console_logger.h"

#include <fmt/format.h>

#include "engine/core/console.h"

namespace Lum {

void ConsoleLogger::L(LogType type, std::string_view tag, std::string_view message) {
    // Checked before formatting, so a line that won't be written costs no string building.
    if (logMode == LogMode::JustErrors && type != LogType::Error) return;
    const std::string line = fmt::format("[{}] {}", tag, message);
    switch (type) {
        case LogType::Error:
            engine::Console().Error(line);
            break;
        case LogType::Warning:
            engine::Console().Warning(line);
            break;
        case LogType::Info:
            engine::Console().Info(line);
            break;
    }
}

}  // namespace Lum
