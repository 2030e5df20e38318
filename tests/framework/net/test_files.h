#pragma once
// Small file helpers of the update tests: whole files, zip archives written with libzip, and manifests.
#include <zip.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "framework/net/res_hash.h"

namespace testfiles {

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void Put(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

// Entries by name; a name ending in "/" is a folder. True when the archive was written.
inline bool WriteZip(const std::string& path, const std::map<std::string, std::string>& entries) {
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return false;
    for (const auto& [name, bytes] : entries) {
        if (!name.empty() && name.back() == '/')
            zip_dir_add(z, name.c_str(), ZIP_FL_ENC_UTF_8);
        else
            zip_file_add(z, name.c_str(), zip_source_buffer(z, bytes.data(), bytes.size(), 0), ZIP_FL_ENC_UTF_8);
    }
    return zip_close(z) == 0;
}

// The update manifest of `files` (name -> bytes), in name order.
inline std::string Manifest(const std::map<std::string, std::string>& files, int version = 2) {
    nlohmann::ordered_json doc;
    doc["version"] = version;
    doc["files"] = nlohmann::ordered_json::object();
    for (const auto& [name, bytes] : files)
        doc["files"][name] = {{"hash", Lum::ResHash::OfBytes(bytes)}, {"size", std::to_string(bytes.size())}};
    return doc.dump();
}

}  // namespace testfiles
