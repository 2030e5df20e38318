#pragma once
// Lum::ResManifest and Lum::MetaInfo: a resource manifest ("meta.json") and the diffs between two.
//
//   Lum::ResManifest local, cloud;
//   local.Parse(dataPath + "/meta.json");                 // a missing file leaves it empty, version 0
//   if (std::string why; !cloud.Parse(downloaded, &why)) Fail("bad meta.json: " + why);
//   for (const Lum::MetaInfo::MetaDiff& line : Lum::ResManifest::CloudDiffWithLocal(cloud, local)) ...
//
// Format: {"version": N, "files": {"<relative/name>": {"hash": "<md5 hex>", "size": "<decimal bytes>"}}}.
// "files" keeps the order of the text; "size" must be a JSON string; hashes compare as exact text, letter
// case included. A missing "version" or "files" keeps its default (0, none).
// - Parse returns whether it read the manifest. A missing file, an unreadable one, text that is not JSON,
//   or members of the wrong type leave the manifest exactly as it was, with the reason.
// - On the Android kind a path outside the data folder is read from the package (blocking).
// - Manifest names become paths, URLs and delete targets: NameProblem says why a name is not a safe
//   relative path ("" when it is), by the same rule the engine applies to archive entry paths.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Lum {

class MetaInfo {
  public:
    struct Header {
        std::string hash;
        std::string size;
    };
    // A manifest in the text's order of files.
    struct Info {
        int version = 0;
        std::vector<std::pair<std::string, Header>> files;
    };
    // One line of a cloud-against-local diff: state 1 new in the cloud, 0 hash differs, -1 no longer in
    // the cloud (hash "", size "0").
    struct MetaDiff {
        std::string url;
        int state = 0;
        std::string hash;
        std::string size;
        bool isZip = false;
    };
};

class ResManifest {
  public:
    // Names to their shared entries, in the manifest's order.
    using Entries = std::vector<std::pair<std::string, std::shared_ptr<MetaInfo::Header>>>;
    // The map diffs' result: the entries of `bundle` themselves, not copies.
    using HeaderMap = std::map<std::string, std::shared_ptr<MetaInfo::Header>>;

    ResManifest() = default;

    bool Parse(const std::string& resFullPath, std::string* why = nullptr);
    // The same from text already read.
    bool ParseText(const std::string& text, std::string* why = nullptr);

    int AppVersionCode() const { return m_appVersionCode; }
    const Entries& AllResMd5() const { return m_allResMd5; }
    std::shared_ptr<MetaInfo::Header> Find(const std::string& name) const;

    static std::vector<MetaInfo::MetaDiff> CloudDiffWithLocal(const ResManifest& cloud, const ResManifest& local);
    // Kept: entries of `bundle` whose name `writable` lacks or has with another hash text.
    static HeaderMap Diff(const ResManifest& bundle, const ResManifest& writable);
    static HeaderMap DiffAll(const ResManifest& bundle, const ResManifest& writable);
    // Kept: entries of `bundle` whose name `writable` lacks.
    static HeaderMap DiffAllByFile(const ResManifest& bundle, const ResManifest& writable);
    static HeaderMap CheckAdd(const ResManifest& bundle, const ResManifest& writable);

    // Why `name` is not a safe relative path under the data folder, or "".
    static std::string NameProblem(const std::string& name);
    // The first unsafe name of the manifest with its problem, or "".
    std::string FirstNameProblem() const;

    int m_appVersionCode = 0;
    Entries m_allResMd5;
};

}  // namespace Lum
