/*
 * Appends lines to a file while recording is on, and remembers them in memory, so a new run starts
 * with none seen.
 */
#include "framework/assets/res_load_recorder.h"

#include <algorithm>
#include <fstream>

namespace Lum {

void ResLoadRecorder::AppendLineToFile(const std::string& path, const std::string& ctx) {
    if (!s_record) return;
    if (std::find(s_lines.begin(), s_lines.end(), ctx) != s_lines.end()) return;
    s_lines.push_back(ctx);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << ctx << "\n";
}

void ResLoadRecorder::ClearFileCtx(const std::string& path) {
    if (!s_record) return;
    // Opening with trunc is what empties the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
}

}  // namespace Lum
