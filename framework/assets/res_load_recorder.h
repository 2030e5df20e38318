#pragma once
// Lum::ResLoadRecorder: while switched on, appends each distinct line once per run to a file.
#include <string>
#include <vector>

namespace Lum {

struct AssetsTesting;

class ResLoadRecorder {
  public:
    ResLoadRecorder() = delete;
    static void SetRecordToggle(bool value) { s_record = value; }
    static void AppendLineToFile(const std::string& path, const std::string& ctx);
    static void ClearFileCtx(const std::string& path);

  private:
    friend struct AssetsTesting;
    static inline bool s_record = false;
    static inline std::vector<std::string> s_lines;
};

}  // namespace Lum
