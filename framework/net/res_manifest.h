#pragma once
// Lum::ResManifest: the version of a resource manifest JSON file ({"version": 12, ...}).
//
//   Lum::ResManifest manifest;
//   manifest.Parse(Lum::PathHelper::DataPath() + "/meta.json");
//   if (manifest.m_appVersionCode > installed) { ... }
//
// A missing, unreadable or malformed file, or one without an integer "version", leaves 0. On the Android
// kind a path outside the data folder is read from the package.
#include <string>

namespace Lum {

class ResManifest {
  public:
    ResManifest() = default;
    void Parse(const std::string& resFullPath);

    long long m_appVersionCode = 0;
};

}  // namespace Lum
