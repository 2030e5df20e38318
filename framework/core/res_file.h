#pragma once
// One file resolved by Lum::PathHelper. An empty FullPath means "not found".
#include <string>

namespace Lum {

class ResFile {
  public:
    bool IsAbsolutePath() const { return m_isAbsolutePath; }
    void IsAbsolutePath(bool value) { m_isAbsolutePath = value; }
    const std::string& FullPath() const { return m_fullPath; }
    void FullPath(std::string value) { m_fullPath = std::move(value); }
    const std::string& FileName() const { return m_fileName; }
    void FileName(std::string value) { m_fileName = std::move(value); }

  private:
    bool m_isAbsolutePath = false;
    std::string m_fullPath;
    std::string m_fileName;
};

}  // namespace Lum
