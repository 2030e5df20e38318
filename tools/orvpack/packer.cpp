/*
 * Turns a content folder described by pack.json into bundle files plus the manifests that list
 * them. Data flows one way through a Packer: the plan is read, each source folder is collected
 * into memory, the references between files and bundles are checked, and the output is written
 * from those in-memory copies. Problems are gathered in one shared result instead of stopping at
 * the first, and writing starts only when that list is empty. An exit code of 2 marks I/O failures
 * and exceptions, and 1 marks faults in the content itself. Schema checks come from a registry
 * that must be filled before packing starts.
 */
#include "tools/orvpack/packer.h"

#include <xxhash.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <fmt/format.h>

#include "engine/bundles/bundle_writer.h"
#include "engine/core/json_text.h"
#include "engine/bundles/zip_archive.h"

namespace orvpack {

namespace stdfs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// The function-local static is built on first use, so a check can be registered at any time, even
// during static initialisation elsewhere.
std::map<std::string, SchemaCheck>& Checks() {
    static std::map<std::string, SchemaCheck> checks;
    return checks;
}

bool IsJsonKind(const std::string& extension) {
    return extension == ".scene" || extension == ".template" || extension == ".asset" ||
           extension == ".manifest" || extension == ".sprite" || extension == ".spriteatlas" ||
           extension == ".shadervariants";
}

// Path-map keys and bundle names are folded to lower case letter by letter, ASCII only, so a name the game
// looks up must be ASCII to be found ignoring case.
bool IsAscii(std::string_view text) {
    // Without the cast, a byte such as 0xC3 would be negative where char is signed and would pass
    // the test.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// One file of the content that goes into a bundle.
struct SourceFile {
    // For a bundle this starts with "<language>/<rawPath>/", as in "Default/ui/icons/ok.sprite";
    // for resources it is relative to the source folder.
    std::string entryPath;  // path inside the bundle
    std::string filePath;   // path on disk, as printed in errors
    // The unchanged file content: it is what gets packed, and JSON pointers are turned into line
    // and column by searching it.
    std::string bytes;
    // Stays null for files that are not parsed, in which case the reference search finds nothing.
    Json document;  // parsed content of JSON kinds
};

// A mention of an asset found inside a JSON document. The pointer leads to the object that holds
// it, so an error can be placed there.
struct AssetReference {
    std::string bundle;  // empty: the same bundle
    std::string asset;
    std::string pointer;
};

// One record of "bundles" in pack.json, later filled with the files of its source folder. Optional
// members keep the defaults given here when their key is absent.
struct BundlePlan {
    std::string name;
    std::string source;
    std::string rawPath;
    std::string language = "Default";
    std::string variant;
    std::vector<std::string> dependencies;
    std::string pointer;  // of its pack.json record
    std::vector<SourceFile> files;
};

// Carries the state of a single packing run. Finish moves the result out, so an object serves for
// one call of Run.
class Packer {
  public:
    Packer(std::string contentDir, std::string outputDir)
        : content_(std::move(contentDir)),
          output_(std::move(outputDir)),
          packFile_(content_ + "/pack.json") {}

    // The order matters: markers must exist before references are checked and the path map is
    // built, and BuildPathMap can itself report errors, so it has to come before the last test of
    // the error list.
    Result Run() {
        if (!ReadPlan()) return Finish();
        // The source stays empty when pack.json has no "resources" record. Resources get no
        // language or raw path in front of their entry paths.
        if (!resourcesSource_.empty())
            CollectFiles(resourcesSource_, "", resources_, resourcesPointer_ + "/source");
        for (BundlePlan& b : bundles_)
            CollectFiles(b.source, b.language + "/" + b.rawPath + "/", b.files, b.pointer + "/source");
        if (rawMarkers_) AddRawMarkers();
        CheckDependencies();
        CheckReferences();
        const Json pathMap = BuildPathMap();
        if (!result_.errors.empty()) return Finish();
        WriteAll(pathMap);
        return Finish();
    }

  private:
    // An I/O failure has already set 2 and keeps it; otherwise a non-empty error list turns 0 into
    // 1.
    Result Finish() {
        if (result_.exitCode == 0 && !result_.errors.empty()) result_.exitCode = 1;
        return std::move(result_);
    }

    void Error(const std::string& file, engine::TextPosition at, std::string message) {
        result_.errors.push_back(Diagnostic{file, at.line, at.column, std::move(message)});
    }
    // An error about a value of pack.json.
    void PlanError(const std::string& pointer, std::string message) {
        Error(packFile_, engine::JsonPositionOf(packText_, pointer).value_or(engine::TextPosition{}),
              std::move(message));
    }

    // Binary mode keeps line endings as they are, so sizes and error positions fit the bytes on
    // disk. An empty file counts as read: the copy sets a failure flag on the string stream only,
    // and the input stream is what gets tested.
    bool ReadText(const std::string& path, std::string& out) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::ostringstream s;
        s << in.rdbuf();
        out = s.str();
        return !in.bad();
    }

    // Reads a string member; false (with an error) when it is missing and required, or not a string.
    bool TakeString(const Json& object, const std::string& pointer, const char* key, std::string& out,
                    bool required) {
        // When an optional key is missing, out is left alone and the call succeeds, which is how
        // "language" keeps its value "Default".
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) PlanError(pointer, fmt::format("missing \"{}\"", key));
            return !required;
        }
        if (!it->is_string()) {
            PlanError(pointer + "/" + key, fmt::format("\"{}\" must be a string", key));
            return false;
        }
        out = it->get<std::string>();
        return true;
    }

    // Goes on after the first unknown key, so one run names them all.
    bool CheckKeys(const Json& object, const std::string& pointer,
                   std::initializer_list<const char*> allowed) {
        bool ok = true;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; })) {
                PlanError(pointer + "/" + it.key(), fmt::format("unknown key \"{}\"", it.key()));
                ok = false;
            }
        }
        return ok;
    }

    bool CheckAscii(const std::string& pointer, const std::string& value, const char* what) {
        if (IsAscii(value)) return true;
        PlanError(pointer, fmt::format("non-ASCII {} '{}': names are compared ignoring ASCII case only", what,
                                       engine::PrintablePath(value)));
        return false;
    }

    // A relative folder or file name that stays inside its root.
    bool CheckRelative(const std::string& pointer, const std::string& value, const char* what) {
        // An empty text from EntryPathProblem means the path is acceptable; otherwise the text is
        // the reason and goes into the message.
        const std::string problem = engine::EntryPathProblem(value);
        if (problem.empty()) return true;
        PlanError(pointer, fmt::format("unsafe {} '{}': {}", what, engine::PrintablePath(value), problem));
        return false;
    }

    // Fills the plan members and returns false if anything was wrong. Checks are written as "check
    // && ok", with the call on the left, so that each still runs and reports after an earlier one
    // has failed. Writing "ok && check" would hide the later errors.
    bool ReadPlan() {
        if (!ReadText(packFile_, packText_)) {
            Error(packFile_, {}, "cannot read the file");
            // A pack.json that cannot be read is an I/O failure, while one with bad syntax leaves
            // the code to Finish, which makes it 1.
            result_.exitCode = 2;
            return false;
        }
        Json plan;
        engine::JsonError jsonError;
        if (!engine::ParseJsonStrict(packText_, plan, jsonError)) {
            Error(packFile_, jsonError.position, jsonError.message);
            return false;
        }
        if (!plan.is_object()) {
            PlanError("", "pack.json must hold an object");
            return false;
        }
        bool ok = CheckKeys(plan, "",
                            {"format", "platformName", "resources", "bundleFolder", "bundles", "rawMarkers"});
        if (const auto m = plan.find("rawMarkers"); m != plan.end()) {
            if (!m->is_boolean()) {
                PlanError("/rawMarkers", "\"rawMarkers\" must be true or false");
                ok = false;
            } else {
                rawMarkers_ = m->get<bool>();
            }
        }
        // contains must come first: operator[] on a non-const JSON object would insert a null
        // member for a missing key. A missing key is reported at the root, since it has no
        // position of its own.
        if (!plan.contains("format") || plan["format"] != 1) {
            PlanError(plan.contains("format") ? "/format" : "", "\"format\" must be 1");
            ok = false;
        }
        ok = TakeString(plan, "", "platformName", platformName_, true) && ok;
        ok = TakeString(plan, "", "bundleFolder", bundleFolder_, true) && ok;
        if (!platformName_.empty()) ok = CheckRelative("/platformName", platformName_, "platform name") && ok;
        if (!bundleFolder_.empty()) ok = CheckRelative("/bundleFolder", bundleFolder_, "bundle folder") && ok;
        if (const auto r = plan.find("resources"); r != plan.end()) {
            resourcesPointer_ = "/resources";
            if (!r->is_object()) {
                PlanError(resourcesPointer_, "\"resources\" must be an object");
                ok = false;
            } else {
                ok = CheckKeys(*r, resourcesPointer_, {"source", "output"}) && ok;
                ok = TakeString(*r, resourcesPointer_, "source", resourcesSource_, true) && ok;
                ok = TakeString(*r, resourcesPointer_, "output", resourcesOutput_, true) && ok;
                if (!resourcesSource_.empty())
                    ok =
                        CheckRelative(resourcesPointer_ + "/source", resourcesSource_, "source folder") && ok;
                if (!resourcesOutput_.empty())
                    ok = CheckRelative(resourcesPointer_ + "/output", resourcesOutput_, "output path") && ok;
            }
        }
        const auto list = plan.find("bundles");
        // Without an array there is nothing to walk, so this returns at once instead of collecting
        // further errors.
        if (list == plan.end() || !list->is_array()) {
            PlanError(list == plan.end() ? "" : "/bundles", "\"bundles\" must be an array");
            return false;
        }
        // Bundle names in lower case, so "UI.orv" after "ui.orv" counts as taken.
        std::set<std::string> names;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Json& record = (*list)[i];
            BundlePlan b;
            b.pointer = fmt::format("/bundles/{}", i);
            if (!record.is_object()) {
                PlanError(b.pointer, "a bundle must be an object");
                ok = false;
                // A record that is no object is not stored, but ok is now false, so the shorter
                // list is not used further.
                continue;
            }
            ok = CheckKeys(record, b.pointer,
                           {"name", "source", "rawPath", "language", "variant", "dependencies"}) &&
                 ok;
            bool fine = TakeString(record, b.pointer, "name", b.name, true);
            fine = TakeString(record, b.pointer, "source", b.source, true) && fine;
            fine = TakeString(record, b.pointer, "rawPath", b.rawPath, true) && fine;
            fine = TakeString(record, b.pointer, "language", b.language, false) && fine;
            fine = TakeString(record, b.pointer, "variant", b.variant, false) && fine;
            // The path checks wait until the members have the right type, so a missing name is not
            // reported a second time as an unsafe one.
            if (fine) {
                fine = CheckRelative(b.pointer + "/name", b.name, "bundle name") && fine;
                fine = CheckRelative(b.pointer + "/source", b.source, "source folder") && fine;
                fine = CheckRelative(b.pointer + "/rawPath", b.rawPath, "raw path") && fine;
                fine = CheckRelative(b.pointer + "/language", b.language, "language folder") && fine;
                fine = CheckAscii(b.pointer + "/name", b.name, "bundle name") && fine;
                fine = CheckAscii(b.pointer + "/rawPath", b.rawPath, "raw path") && fine;
                fine = CheckAscii(b.pointer + "/language", b.language, "language folder") && fine;
            }
            // WriteAll puts "manifest.orv" and a file named after the platform into the same
            // folder as the bundles, so a bundle may not use either name. The insert comes last in
            // the condition, so a record that has already failed does not reserve its name.
            if (fine && (b.name == "manifest.orv" || b.name == platformName_ ||
                         !names.insert(engine::ToLowerAscii(b.name)).second)) {
                PlanError(b.pointer + "/name", fmt::format("bundle name '{}' is taken", b.name));
                fine = false;
            }
            // Read even when the record has already failed, so that its dependency errors show up
            // in the same run.
            if (const auto deps = record.find("dependencies"); deps != record.end()) {
                if (!deps->is_array()) {
                    PlanError(b.pointer + "/dependencies", "\"dependencies\" must be an array");
                    fine = false;
                } else {
                    for (std::size_t d = 0; d < deps->size(); ++d) {
                        if (!(*deps)[d].is_string()) {
                            PlanError(fmt::format("{}/dependencies/{}", b.pointer, d),
                                      "a dependency must be a string");
                            fine = false;
                        } else {
                            // Later errors use the index in this vector as the index in pack.json.
                            // The two agree because a skipped non-string entry makes ReadPlan
                            // fail, and then CheckDependencies is not reached.
                            b.dependencies.push_back((*deps)[d].get<std::string>());
                        }
                    }
                }
            }
            ok = fine && ok;
            bundles_.push_back(std::move(b));
        }
        return ok;
    }

    // Lists the folder, sorts the names, then reads and checks file by file. A file that fails a
    // path, name, size or syntax test is reported and left out, so references to it can add "no
    // asset" errors of their own. With prefix "Default/ui/", the file "a/ok.sprite" becomes
    // "Default/ui/a/ok.sprite".
    void CollectFiles(const std::string& relativeSource, const std::string& prefix,
                      std::vector<SourceFile>& out, const std::string& pointer) {
        const stdfs::path root = stdfs::path(content_) / relativeSource;
        std::error_code ec;
        if (!stdfs::is_directory(root, ec)) {
            PlanError(pointer, fmt::format("no folder '{}'", relativeSource));
            return;
        }
        std::vector<std::string> relatives;
        for (auto it = stdfs::recursive_directory_iterator(root, ec);
             !ec && it != stdfs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string leaf = it->path().filename().string();
            // Names with a leading dot are ignored. For a folder the recursion must be switched
            // off as well, since continue alone would skip the folder but still visit the files in
            // it.
            if (!leaf.empty() && leaf[0] == '.') {
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file())
                relatives.push_back(stdfs::relative(it->path(), root).generic_string());
        }
        // Covers a failure to open the folder as well as one in the middle of the walk; a partial
        // list is not used.
        if (ec) {
            Error((root).string(), {}, "cannot list the folder");
            result_.exitCode = 2;
            return;
        }
        // The file system gives no fixed order. Sorting makes the entry order, and the choice of
        // which duplicate gets reported, the same for the same content.
        std::sort(relatives.begin(), relatives.end());
        std::set<std::string> folded;
        for (const std::string& relative : relatives) {
            SourceFile f;
            f.entryPath = prefix + relative;
            f.filePath = (stdfs::path(content_) / relativeSource / relative).generic_string();
            // Tested with the prefix in place, because the full entry path is what ends up in the
            // bundle.
            if (const std::string problem = engine::EntryPathProblem(f.entryPath); !problem.empty()) {
                Error(f.filePath, {},
                      fmt::format("unsafe entry path '{}': {}", engine::PrintablePath(f.entryPath), problem));
                continue;
            }
            // Only the part below the source folder is tested here; ReadPlan has already tested
            // the language and raw path in the prefix.
            if (!IsAscii(relative)) {
                Error(f.filePath, {},
                      fmt::format("non-ASCII asset name '{}': names are compared ignoring ASCII case only",
                                  engine::PrintablePath(relative)));
                continue;
            }
            // "Icon.sprite" and "icon.sprite" may both exist on a case-sensitive disk. Upper case
            // sorts first, so the second one is reported.
            if (!folded.insert(engine::ToLowerAscii(f.entryPath)).second) {
                Error(f.filePath, {}, fmt::format("two entries named '{}' ignoring case", f.entryPath));
                continue;
            }
            if (!ReadText(f.filePath, f.bytes)) {
                Error(f.filePath, {}, "cannot read the file");
                result_.exitCode = 2;
                continue;
            }
            if (f.bytes.size() > engine::ZipArchive::kMaxEntrySize) {
                Error(f.filePath, {}, fmt::format("larger than {} bytes", engine::ZipArchive::kMaxEntrySize));
                continue;
            }
            const std::string extension = engine::ExtensionOf(f.entryPath);
            if (IsJsonKind(extension)) {
                engine::JsonError jsonError;
                if (!engine::ParseJsonStrict(f.bytes, f.document, jsonError)) {
                    Error(f.filePath, jsonError.position, jsonError.message);
                    continue;
                }
                if (const auto check = Checks().find(extension); check != Checks().end()) {
                    std::vector<SchemaProblem> problems;
                    check->second(f.entryPath, f.document, problems);
                    // The check gives JSON pointers, which are resolved against the raw bytes to
                    // get a line and column. A file with schema problems is still kept below, so
                    // references to it do resolve.
                    for (const SchemaProblem& p : problems)
                        Error(f.filePath,
                              engine::JsonPositionOf(f.bytes, p.pointer).value_or(engine::TextPosition{}),
                              p.message);
                }
            }
            out.push_back(std::move(f));
        }
        if (out.size() > engine::ZipArchive::kMaxEntries)
            PlanError(pointer, fmt::format("more than {} files", engine::ZipArchive::kMaxEntries));
    }

    // Each bundle gets the text entry "<leaf>.bundle" (leaf: the raw path's last folder), so that the
    // path-map key "<raw>@<leaf>" names the whole bundle without sharing a path with one of its assets.
    void AddRawMarkers() {
        // For language "Default" and raw path "ui/icons", the leaf is "icons", the entry is
        // "Default/ui/icons/icons.bundle" with the text "ui/icons", and the key becomes
        // "ui/icons@icons".
        for (BundlePlan& b : bundles_) {
            const std::size_t slash = b.rawPath.rfind('/');
            const std::string leaf = slash == std::string::npos ? b.rawPath : b.rawPath.substr(slash + 1);
            const std::string prefix = b.language + "/" + b.rawPath + "/";
            bool clash = false;
            for (const SourceFile& f : b.files) {
                // substr cannot run past the end: CollectFiles was given this same prefix, so each
                // entry path in the bundle starts with it.
                const std::string_view rest = std::string_view(f.entryPath).substr(prefix.size());
                // Only files directly in the raw path's folder are compared. One deeper down, such
                // as "sub/icons.sprite", gets the same key as the marker and is reported by
                // BuildPathMap.
                if (rest.find('/') == std::string_view::npos &&
                    engine::ToLowerAscii(std::string(engine::WithoutExtension(rest))) ==
                        engine::ToLowerAscii(leaf)) {
                    Error(f.filePath, {}, fmt::format("an asset named like its folder '{}'", leaf));
                    clash = true;
                }
            }
            if (clash) continue;
            SourceFile marker;
            marker.entryPath = prefix + leaf + ".bundle";
            // No such file exists on disk; the path is only there for error messages to print.
            marker.filePath = (stdfs::path(content_) / b.source / (leaf + ".bundle")).generic_string();
            marker.bytes = b.rawPath;
            b.files.push_back(std::move(marker));
            // Puts the marker in its place, so the list is again in the byte order that
            // CollectFiles produced.
            std::sort(b.files.begin(), b.files.end(),
                      [](const SourceFile& x, const SourceFile& y) { return x.entryPath < y.entryPath; });
        }
    }

    // Compares names exactly, case included. The pointer returned stays valid because bundles_
    // does not grow or shrink once ReadPlan is done.
    const BundlePlan* FindBundle(const std::string& name) const {
        for (const BundlePlan& b : bundles_)
            if (b.name == name) return &b;
        return nullptr;
    }

    // First reports each unknown name, then looks for a cycle among the known ones.
    void CheckDependencies() {
        for (const BundlePlan& b : bundles_)
            for (std::size_t d = 0; d < b.dependencies.size(); ++d)
                if (!FindBundle(b.dependencies[d]))
                    PlanError(fmt::format("{}/dependencies/{}", b.pointer, d),
                              fmt::format("unknown bundle '{}'", b.dependencies[d]));
        // Depth-first search; a bundle met again while still on the path closes a cycle.
        std::map<std::string, int> state;  // 1 on the path, 2 done
        // A std::function, since the lambda has to call itself. A bundle not met yet reads as 0,
        // the value operator[] creates.
        std::function<bool(const BundlePlan&)> visit = [&](const BundlePlan& b) {
            state[b.name] = 1;
            for (std::size_t d = 0; d < b.dependencies.size(); ++d) {
                const BundlePlan* dep = FindBundle(b.dependencies[d]);
                // Already reported by the loop above.
                if (!dep) continue;
                // With a needing b and b needing a, visiting a and then b finds a still at 1, and
                // the error lands on b's dependency. A bundle that lists itself is caught in the
                // same way.
                if (state[dep->name] == 1) {
                    PlanError(fmt::format("{}/dependencies/{}", b.pointer, d),
                              fmt::format("dependency cycle through '{}' and '{}'", b.name, dep->name));
                    return false;
                }
                if (state[dep->name] == 0 && !visit(*dep)) return false;
            }
            state[b.name] = 2;
            return true;
        };
        // The search ends at the first cycle. The bundles on that path stay at 1, so going on
        // would report cycles that are not there.
        for (const BundlePlan& b : bundles_)
            if (state[b.name] == 0 && !visit(b)) return;
    }

    // Names of all bundles reachable through dependencies, direct or not: if a needs b and b needs
    // c, the set for a is b and c. The insert test also ends the loop on a cycle, which matters
    // because references are checked even after a cycle was reported.
    std::set<std::string> Closure(const BundlePlan& b) const {
        std::set<std::string> seen;
        std::vector<const BundlePlan*> todo = {&b};
        while (!todo.empty()) {
            const BundlePlan* at = todo.back();
            todo.pop_back();
            for (const std::string& d : at->dependencies)
                if (const BundlePlan* dep = FindBundle(d); dep && seen.insert(d).second) todo.push_back(dep);
        }
        return seen;
    }

    // Scenes are passed over, so an asset reference cannot be satisfied by a scene of the same
    // name.
    static bool HasAsset(const std::vector<SourceFile>& files, const std::string& name) {
        return std::any_of(files.begin(), files.end(), [&](const SourceFile& f) {
            return engine::ExtensionOf(f.entryPath) != ".scene" &&
                   engine::EntryNameMatches(f.entryPath, name);
        });
    }

    static void FindReferences(const Json& value, const std::string& pointer,
                               std::vector<AssetReference>& out) {
        if (value.is_object()) {
            const auto asset = value.find("asset");
            // {"asset": "x"} and {"asset": "x", "bundle": "b"} count as references and are not
            // searched further. An object with three or more members, or with a "bundle" that is
            // no string, is walked like any other.
            if (asset != value.end() && asset->is_string() && value.size() <= 2) {
                const auto bundle = value.find("bundle");
                if (bundle == value.end() || bundle->is_string()) {
                    out.push_back({bundle == value.end() ? "" : bundle->get<std::string>(),
                                   asset->get<std::string>(), pointer});
                    return;
                }
            }
            for (auto it = value.begin(); it != value.end(); ++it) {
                std::string token = it.key();
                std::string escaped;
                // Escapes the key for use in a JSON pointer, so "a/b" becomes "a~1b". Working
                // letter by letter keeps a "~" that was just added from being escaped again.
                for (char c : token) escaped += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
                FindReferences(*it, pointer + "/" + escaped, out);
            }
        } else if (value.is_array()) {
            for (std::size_t i = 0; i < value.size(); ++i)
                FindReferences(value[i], pointer + "/" + std::to_string(i), out);
        }
    }

    // The owner is null for resources. They can name assets among themselves, but with no
    // dependency list any known bundle they name is an error.
    void CheckFileReferences(const SourceFile& f, const BundlePlan* owner,
                             const std::vector<SourceFile>& ownFiles) {
        std::vector<AssetReference> references;
        FindReferences(f.document, "", references);
        for (const AssetReference& r : references) {
            const auto at = engine::JsonPositionOf(f.bytes, r.pointer).value_or(engine::TextPosition{});
            // A reference may leave the bundle out or spell out its own bundle's name; both mean
            // the files beside it.
            if (r.bundle.empty() || (owner && r.bundle == owner->name)) {
                if (!HasAsset(ownFiles, r.asset))
                    Error(f.filePath, at, fmt::format("no asset '{}' in this bundle", r.asset));
                continue;
            }
            // The tests go from the bundle's name to the dependency to the asset, so a reference
            // yields at most one error.
            const BundlePlan* target = FindBundle(r.bundle);
            if (!target) {
                Error(f.filePath, at, fmt::format("unknown bundle '{}'", r.bundle));
            } else if (!owner || !Closure(*owner).contains(r.bundle)) {
                Error(f.filePath, at,
                      fmt::format("bundle '{}' is not a dependency of '{}'", r.bundle,
                                  owner ? owner->name : "resources"));
            } else if (!HasAsset(target->files, r.asset)) {
                Error(f.filePath, at, fmt::format("no asset '{}' in bundle '{}'", r.asset, r.bundle));
            }
        }
    }

    void CheckReferences() {
        for (const SourceFile& f : resources_) CheckFileReferences(f, nullptr, resources_);
        for (const BundlePlan& b : bundles_)
            for (const SourceFile& f : b.files) CheckFileReferences(f, &b, b.files);
    }

    // Maps "<rawPath>@<stem>" in lower case to the entry paths that answer to it. Several paths
    // per key are fine if each comes from another language. Two from the same language are an
    // error, even with different extensions: "ok.sprite" and "ok.asset" in one raw path share a
    // key.
    Json BuildPathMap() {
        struct Use {
            std::vector<std::string> paths;
            std::map<std::string, std::string> byLanguage;  // language -> first file
        };
        // A sorted map, so the keys are written in a fixed order; the paths under a key follow the
        // order of the bundles in pack.json.
        std::map<std::string, Use> keys;
        for (const BundlePlan& b : bundles_) {
            for (const SourceFile& f : b.files) {
                const std::string_view path = f.entryPath;
                const std::size_t slash = path.rfind('/');
                const std::string stem(engine::WithoutExtension(path.substr(slash + 1)));
                const std::string key = engine::ToLowerAscii(b.rawPath + "@" + stem);
                Use& use = keys[key];
                // emplace leaves an existing entry alone, so the message can name the file that
                // took the key first.
                if (const auto [it, fresh] = use.byLanguage.emplace(b.language, f.filePath); !fresh) {
                    Error(f.filePath, {},
                          fmt::format("path-map key '{}' is ambiguous: also '{}'", key, it->second));
                    continue;
                }
                use.paths.push_back(f.entryPath);
            }
        }
        Json map = Json::object();
        for (const auto& [key, use] : keys) map[key] = use.paths;
        return map;
    }

    static std::string BundleInfo(const std::string& name, const std::string& variant) {
        Json info = Json::object();
        info["format"] = 1;
        info["name"] = name;
        info["variant"] = variant;
        return info.dump();
    }

    // Takes a path relative to the output folder and creates missing parent folders. The path
    // joins the list of written files only after the write has succeeded.
    bool Write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
        const stdfs::path target = stdfs::path(output_) / relative;
        std::error_code ec;
        // The return value is false for a folder that already exists too, so only the error code
        // tells a failure.
        stdfs::create_directories(target.parent_path(), ec);
        std::string error;
        if (ec || !engine::WriteFileAtomically(target.string(), bytes, error)) {
            Error(target.string(), {},
                  ec ? fmt::format("cannot create the folder: {}", ec.message()) : error);
            result_.exitCode = 2;
            return false;
        }
        result_.written.push_back(relative);
        return true;
    }

    static std::vector<std::uint8_t> BundleBytes(const std::string& name, const std::string& variant,
                                                 const std::vector<SourceFile>& files, bool withInfo) {
        // The ending of the name picks the container form: "ui.orv" is written as Orv, "ui" as a
        // bare zip. The length test keeps size() - 4 from wrapping round on names shorter than
        // four characters.
        const bool orv = name.size() >= 4 && name.substr(name.size() - 4) == ".orv";
        engine::BundleWriter writer(orv ? engine::BundleWriter::Form::Orv
                                        : engine::BundleWriter::Form::BareZip);
        // Content cannot clash with this entry, since CollectFiles skips names with a leading dot.
        if (withInfo) writer.Add(".bundle.json", BundleInfo(name, variant));
        for (const SourceFile& f : files) writer.Add(f.entryPath, f.bytes);
        return writer.ToBytes();
    }

    static std::string HashText(const std::vector<std::uint8_t>& bytes) {
        XXH128_canonical_t canonical;
        // The canonical form has a fixed byte order, so the text is the same on every machine. Its
        // 16 bytes give 32 hex digits, and the two-digit format keeps leading zeros, as in "0a".
        XXH128_canonicalFromHash(&canonical, XXH3_128bits(bytes.data(), bytes.size()));
        std::string out;
        for (unsigned char c : canonical.digest) out += fmt::format("{:02x}", c);
        return out;
    }

    // Writes resources, bundles, the listing bundle, the platform manifest and the path map in
    // that order, and stops at the first failed write. The manifest needs the hashes of all the
    // bundles, so it cannot come earlier.
    void WriteAll(const Json& pathMap) {
        try {
            // Resources are written on their own and do not appear in the manifest or the listing.
            // The file name of the output path decides their container form.
            if (!resourcesOutput_.empty() &&
                !Write(resourcesOutput_,
                       BundleBytes(stdfs::path(resourcesOutput_).filename().string(), "", resources_, true)))
                return;
            Json manifest = Json::object();
            manifest["format"] = 1;
            manifest["bundles"] = Json::array();
            auto record = [&](const std::string& name, const std::string& variant,
                              const std::vector<std::uint8_t>& bytes,
                              const std::vector<std::string>& dependencies) {
                Json r = Json::object();
                r["name"] = name;
                r["variant"] = variant;
                // The hash covers the finished file, including its info entry, so a changed
                // variant changes the hash even if the content stays the same.
                r["hash"] = HashText(bytes);
                r["dependencies"] = dependencies;
                manifest["bundles"].push_back(std::move(r));
            };
            std::string listing;
            for (const BundlePlan& b : bundles_) {
                // The same buffer is written and then hashed, so the manifest describes exactly
                // the bytes handed to the writer.
                const std::vector<std::uint8_t> bytes = BundleBytes(b.name, b.variant, b.files, true);
                if (!Write(bundleFolder_ + "/" + b.name, bytes)) return;
                record(b.name, b.variant, bytes, b.dependencies);
                listing += b.name + ":\n";
                for (const SourceFile& f : b.files) listing += "\t" + f.entryPath + "\n";
            }
            SourceFile listFile;
            listFile.entryPath = "Manifest.txt";
            listFile.bytes = listing;
            const std::vector<std::uint8_t> manifestBundle =
                BundleBytes("manifest.orv", "", {listFile}, true);
            if (!Write(bundleFolder_ + "/manifest.orv", manifestBundle)) return;
            // Recorded by hand because it is not in bundles_; its own listing therefore does not
            // mention it.
            record("manifest.orv", "", manifestBundle, {});

            SourceFile manifestFile;
            manifestFile.entryPath = "BundleManifest.manifest";
            manifestFile.bytes = manifest.dump(2) + "\n";
            // Packed without an info entry, so the manifest is the single entry in this file.
            if (!Write(bundleFolder_ + "/" + platformName_,
                       BundleBytes(platformName_, "", {manifestFile}, false)))
                return;
            const std::string map = pathMap.dump(2) + "\n";
            // A plain JSON file and not a bundle. Nothing follows it, so the returned flag is not
            // needed; Write has already noted any failure in the result.
            Write(bundleFolder_ + "/buildInfo.json", std::vector<std::uint8_t>(map.begin(), map.end()));
        } catch (const std::exception& e) {
            Error(output_, {}, e.what());
            result_.exitCode = 2;
        }
    }

    std::string content_;
    std::string output_;
    std::string packFile_;
    // Kept for the whole run, because plan errors found long after parsing still look up their
    // position in it.
    std::string packText_;
    std::string platformName_;
    std::string bundleFolder_;
    std::string resourcesPointer_;
    std::string resourcesSource_;
    std::string resourcesOutput_;
    bool rawMarkers_ = false;
    std::vector<SourceFile> resources_;
    std::vector<BundlePlan> bundles_;
    Result result_;
};

}  // namespace

// Gives "pack.json:3:5: message", a form many editors can jump to.
std::string Diagnostic::Text() const {
    return fmt::format("{}:{}:{}: {}", file, line, column, message);
}

// A second check for the same extension replaces the first.
void SetSchemaCheck(const std::string& extension, SchemaCheck check) {
    Checks()[extension] = std::move(check);
}
void ClearSchemaChecks() {
    Checks().clear();
}

Result Pack(const std::string& contentDir, const std::string& outputDir) {
    try {
        return Packer(contentDir, outputDir).Run();
    } catch (const std::exception& e) {
        Result result;
        result.exitCode = 2;
        result.errors.push_back(Diagnostic{contentDir, 1, 1, e.what()});
        return result;
    }
}

}  // namespace orvpack
