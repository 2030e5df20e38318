/*
 * Brings the data folder up to the state of a manifest on the server. One run goes from
 * InitUpdateCheckData through StartCheckUpdate and DownloadMeta, which builds the list of
 * differences, to StartNextDownload, which handles one entry at a time and passes into unpacking
 * and then Commit by itself. Progress and results leave as published events, and callbacks are
 * tied to a run number so that those of an older run fall away. New files gather in a stage folder
 * first; Commit then describes the whole change in a journal on disk and applies it, so an
 * interrupted installation can be finished later by Recover.
 */
#include "framework/net/update_center.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/console.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/fs.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/error_domain.h"
#include "framework/core/file_helper.h"
#include "framework/core/path_helper.h"
#include "framework/core/runloop.h"
#include "framework/core/string_format.h"
#include "framework/net/download_manager.h"
#include "framework/net/http_default_request.h"
#include "framework/net/http_request.h"
#include "framework/net/res_hash.h"
#include "framework/net/unzip.h"

namespace Lum {

namespace {

namespace fsys = std::filesystem;

class RunLater : public RunloopObserver {
  public:
    explicit RunLater(std::function<void()> work) : m_work(std::move(work)) {}
    void Operate() override { m_work(); }

  private:
    std::function<void()> m_work;
};

// Workers hand their results back through here, because the counters, indexes and lists of
// UpdateCenter have no lock.
void OnMainThread(std::function<void()> work) { Runloop::Add(std::make_shared<RunLater>(std::move(work))); }

// The parameters are taken by value on purpose: they are kept in the coroutine frame, while a
// reference could dangle once the wait suspends and the caller returns.
engine::Routine After(double seconds, std::function<void()> work) {
    co_await engine::WaitRealSeconds{seconds};
    work();
}

Error UpdateError(int code, int nativeCode, std::string description) {
    Error error;
    error.Domain(ErrorDomain::Update);
    error.Code(code);
    error.NativeCode(nativeCode);
    error.Description(std::move(description));
    return error;
}

// Atomic because ApplyJournal reads it on a pool thread while SetCommitProbe may store from
// another.
std::atomic<UpdateCenter::CommitProbe> g_commitProbe{nullptr};

// The pointer is loaded once, so the null test and the call see the same probe even if it is
// replaced in between. At "applied", n is the number of journal operations finished so far.
void Probe(const char* point, int n) {
    if (const UpdateCenter::CommitProbe probe = g_commitProbe.load()) probe(point, n);
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

std::string Count(int n, int count) { return StringFormat("{0}/{1}", n, count); }

// The size and hash of a file against its manifest entry, on a worker; "" when it matches.
std::string CheckFile(const std::string& path, std::int64_t size, const std::string& hash) {
    std::error_code ec;
    // The size is compared before the hash, so a truncated file is rejected without reading its
    // contents.
    const auto bytes = fsys::file_size(path, ec);
    if (ec) return "cannot read '" + path + "': " + ec.message();
    if (static_cast<std::int64_t>(bytes) != size)
        return fmt::format("size differs from the manifest: {} bytes, expected {}", bytes, size);
    const ResHash::Check check = ResHash::VerifyFile(path, hash);
    return check.ok ? std::string() : check.reason;
}

std::string JournalPath(const std::string& dataPath) {
    return dataPath + "Update/" + UpdateCenter::kJournalName;
}
std::string StagePath(const std::string& dataPath) { return dataPath + "Update/" + UpdateCenter::kStageFolder; }

void RemoveTree(const std::string& path) {
    std::error_code ec;
    fsys::remove_all(path, ec);
}

// The two flags can differ: when a staged file was lost, the journal is finished and removed but
// the manifest does not stay, so applied is true and metaPut is false.
struct ApplyResult {
    bool applied = false;  // every op ran and the journal is gone
    bool metaPut = false;  // the manifest is in place
};

// Applies the journal at the data path (see the header); any thread.
ApplyResult ApplyJournal(const std::string& dataPath) {
    ApplyResult result;
    const std::string journal = JournalPath(dataPath);
    nlohmann::json doc;
    try {
        // A parse error, a missing "ops" list and a failed read that throws all end in the same
        // handler below.
        doc = nlohmann::json::parse(engine::fs::ReadAllText(journal));
        if (!doc.is_object() || !doc.contains("ops") || !doc["ops"].is_array())
            throw std::runtime_error("no \"ops\" list");
    } catch (const std::exception& e) {
        // Nothing says how far it got: make the next update start from the packaged manifest.
        engine::Console().Error(fmt::format("update journal '{}' unreadable: {}", journal, e.what()));
        // The journal goes last. If the process stops during this cleanup, the unreadable journal
        // is still there and the next call cleans up again.
        RemoveTree(StagePath(dataPath));
        std::error_code ec;
        fsys::remove(dataPath + "meta.json", ec);
        fsys::remove(journal, ec);
        return result;
    }
    // Set when a put finds neither its source nor its target. The remaining operations still run,
    // but the manifest must not then claim a complete set.
    bool lost = false;
    int done = 0;
    try {
        for (const nlohmann::json& op : doc["ops"]) {
            const std::string kind = op.value("op", "");
            const std::string to = op.value("to", "");
            const std::string from = op.value("from", "");
            std::string toCheck = to;
            // Folder operations are written with a trailing slash, such as "a/b/"; it is taken off
            // so that the name check sees "a/b".
            if (kind == "mkdir" && !toCheck.empty() && toCheck.back() == '/') toCheck.pop_back();
            // The journal is read back from disk, so each path is checked again before it is
            // joined to the data path. A refused name throws, which keeps the journal and stops
            // before this operation touches anything.
            if (const std::string why = ResManifest::NameProblem(toCheck); !why.empty())
                throw std::runtime_error("unsafe path in the journal: " + to + ": " + why);
            if (kind == "put") {
                if (const std::string why = ResManifest::NameProblem(from); !why.empty())
                    throw std::runtime_error("unsafe path in the journal: " + from + ": " + why);
                const fsys::path source = dataPath + from;
                const fsys::path target = dataPath + to;
                std::error_code ec;
                // A put is a rename, which makes it repeatable: a missing source with a target in
                // place counts as done by an earlier pass. symlink_status looks at the entry
                // itself, so a link whose target is gone still counts as present.
                if (fsys::exists(fsys::symlink_status(source, ec))) {
                    // The target's folders may not exist yet, since the puts come before the mkdir
                    // operations in the journal.
                    fsys::create_directories(target.parent_path());
                    fsys::rename(source, target);
                } else if (!fsys::exists(fsys::symlink_status(target, ec))) {
                    engine::Console().Error("update: '" + to + "' is missing: neither the staged file '" + from +
                                            "' nor the installed file is there");
                    lost = true;
                }
                // WriteJournal puts the manifest at the end of the list, so by now lost covers
                // every other file of the set.
                if (to == "meta.json") result.metaPut = fsys::exists(target, ec) && !lost;
            } else if (kind == "delete") {
                std::error_code ec;
                const fsys::path target = dataPath + to;
                // Removing a file that is already gone is no error for remove, so a repeated pass
                // gets through here. A folder that has taken the name is left alone.
                if (!fsys::is_directory(fsys::symlink_status(target, ec))) fsys::remove(target, ec);
                if (ec) throw fsys::filesystem_error("delete", target, ec);
            } else if (kind == "mkdir") {
                fsys::create_directories(dataPath + to);
            } else {
                throw std::runtime_error("unknown op \"" + kind + "\"");
            }
            // Counted after the operation has taken effect, so the first report is 1 and a skipped
            // put is counted as well.
            Probe("applied", ++done);
        }
    } catch (const std::exception& e) {
        // Kept: the next start applies it again from the top.
        engine::Console().Error(fmt::format("update journal '{}' not applied: {}", journal, e.what()));
        // The manifest may have been moved before the failure, but with the journal still pending
        // the set does not count as installed.
        result.metaPut = false;
        return result;
    }
    // The order matters: the stage goes first and the journal last. A stop in between leaves a
    // journal whose sources are gone and whose targets exist, and applying that again changes
    // nothing and finishes the cleanup.
    RemoveTree(StagePath(dataPath));
    Probe("cleaned", done);
    std::error_code ec;
    if (lost) {
        // Without this manifest GetDiffList compares against the packaged one, so the lost file
        // can show up as a difference again.
        fsys::remove(dataPath + "meta.json", ec);
        result.metaPut = false;
    }
    fsys::remove(journal, ec);
    result.applied = true;
    return result;
}

// Makes a staged file's or folder's contents durable: the journal must never name data still in memory.
std::string SyncToDisk(const fsys::path& path, bool folder) {
    // A folder needs its own sync because its entries, the names of the files in it, are stored
    // apart from the contents of those files.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0 || ::fsync(fd) != 0) {
        // The message is taken before close, which may overwrite errno.
        const std::string why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return "sync '" + path.string() + "': " + why;
    }
    ::close(fd);
    return "";
}

// Lists the stage as journal ops, syncs the staged set and writes the journal; "" or why it could not.
std::string WriteJournal(const std::string& dataPath, int version, const std::vector<std::string>& removed) {
    // The operations end up in the order put, mkdir, delete, manifest. The manifest closes the
    // list so that it is moved into place after everything it describes.
    nlohmann::json ops = nlohmann::json::array();
    const std::string stage = StagePath(dataPath);
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::error_code ec;
    if (fsys::is_directory(stage, ec)) {
        for (auto it = fsys::recursive_directory_iterator(stage); it != fsys::recursive_directory_iterator(); ++it) {
            const std::string rel = fsys::relative(it->path(), stage).generic_string();
            // Tested before the two kinds below because is_directory and is_regular_file follow
            // links and would report what the link points to.
            if (it->is_symlink()) return "a symbolic link in the stage: " + rel;
            if (it->is_directory())
                folders.push_back(rel);
            else if (it->is_regular_file())
                files.push_back(rel);
        }
    }
    // Sorting is required, not cosmetic: the binary_search over the removed names below relies on
    // it. It also makes the journal independent of the order in which the file system lists
    // entries.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    // File contents are synced first, then the folders that name them, then the stage root. All of
    // this happens before the journal is written, and the first failure ends the function with no
    // journal.
    for (const std::string& rel : files)
        if (std::string why = SyncToDisk(fsys::path(stage) / rel, false); !why.empty()) return why;
    for (const std::string& rel : folders)
        if (std::string why = SyncToDisk(fsys::path(stage) / rel, true); !why.empty()) return why;
    if (fsys::is_directory(stage, ec))
        if (std::string why = SyncToDisk(stage, true); !why.empty()) return why;
    for (const std::string& rel : files) {
        if (const std::string why = ResManifest::NameProblem(rel); !why.empty()) return rel + ": " + why;
        // The paths are relative to the data path. Joining the folder and the name without a
        // separator means that kStageFolder must end in a slash.
        ops.push_back({{"op", "put"}, {"from", "Update/" + std::string(UpdateCenter::kStageFolder) + rel}, {"to", rel}});
    }
    // A put already creates the parents of its file, so these operations matter for folders that
    // arrived empty in an archive.
    for (const std::string& rel : folders) {
        if (const std::string why = ResManifest::NameProblem(rel); !why.empty()) return rel + ": " + why;
        ops.push_back({{"op", "mkdir"}, {"to", rel + "/"}});
    }
    // A name the new manifest dropped but one of its archives now carries was just installed: keep it.
    for (const std::string& name : removed)
        if (!std::binary_search(files.begin(), files.end(), name)) ops.push_back({{"op", "delete"}, {"to", name}});
    ops.push_back({{"op", "put"}, {"from", "Update/meta.json"}, {"to", "meta.json"}});
    const nlohmann::json doc = {{"format", 1}, {"version", version}, {"ops", ops}};
    const std::string text = doc.dump();
    try {
        // Written atomically, so that a reader finds either a complete journal or none. Once it
        // exists, the update is decided and Recover will carry it through.
        engine::fs::WriteAtomic(JournalPath(dataPath),
                                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// ---- UpdateContent / UpdateCheckData ----

UpdateContent UpdateContent::GetResult(const MetaInfo::MetaDiff& metaDiff) {
    UpdateContent content;
    content.m_url = metaDiff.url;
    content.m_state = metaDiff.state;
    content.m_isZip = metaDiff.isZip;
    content.m_hash = metaDiff.hash;
    // The manifest's names were checked before; a size text that is not a number reads as 0 and then
    // fails the size check of the download.
    std::int64_t size = 0;
    const char* begin = metaDiff.size.data();
    const char* end = begin + metaDiff.size.size();
    // A text with other characters, such as "12x", or a negative number becomes -1 for a file to
    // download, which no real file size equals. For a deletion (state -1) the size plays no part
    // and becomes 0.
    if (std::from_chars(begin, end, size).ptr != end || size < 0) size = metaDiff.state == -1 ? 0 : -1;
    content.m_fileSize = size;
    const auto slash = metaDiff.url.rfind('/');
    // The slash stays in the name: "a/b.txt" gives "/b.txt", while a name without a folder is kept
    // whole.
    content.m_fileName = slash == std::string::npos ? metaDiff.url : metaDiff.url.substr(slash);
    return content;
}

// Returned without a trailing slash: "a/b.txt" gives "a", and a file at the top level gives "".
std::string UpdateContent::Dir() const {
    const auto slash = m_url.rfind('/');
    return slash == std::string::npos ? std::string() : m_url.substr(0, slash);
}

UpdateCheckData::UpdateCheckData(std::string updateUrl) : m_updateUrl(std::move(updateUrl)) {
    const auto slash = m_updateUrl.rfind('/');
    // Here the slash is kept, "base/v2/meta.json" giving "base/v2/", because FileUrl appends the
    // file name directly.
    m_metaBasePath = slash == std::string::npos ? std::string() : m_updateUrl.substr(0, slash + 1);
}

// Null marks the end of the list for StartNextDownload and StartNextUnzip. The pointer leads into
// a vector, so do not hold it across Add2UpdateList or a clear.
UpdateContent* UpdateCheckData::GetUpdateContentByIndex(int i) {
    if (i < 0 || i >= static_cast<int>(m_updateContentList.size())) return nullptr;
    return &m_updateContentList[static_cast<std::size_t>(i)];
}

// ---- UpdateCenter ----

UpdateCenter::UpdateCenter() : m_alive(std::make_shared<int>(0)) {}
// The host object was made persistent, so no scene change removes it and it has to be destroyed
// here.
UpdateCenter::~UpdateCenter() {
    if (ResRelease* release = m_resRelease.Get()) engine::Destroy(release->object());
}

void UpdateCenter::DestroyInstance() { DestroySingleton(); }

std::string UpdateCenter::FullPathUpdateFolder() const { return PathHelper::DownloadPath(); }

// Compares the app version of the packaged manifest with that of the manifest in the data folder.
// On a mismatch the download folder and the written manifest are dropped and the release component
// is set up from the package; on a match it is returned without a new file list.
ResRelease* UpdateCenter::InitResManifest(const std::string& oriPath) {
    if (!m_resRelease) {
        engine::SceneObject& host = engine::World::Current().CreateObject("resRelease");
        // The controller outlives scenes, so its component must too.
        engine::World::Current().MarkPersistent(host);
        m_resRelease = &host.AddComponent<ResRelease>();
    }
    ResRelease* release = m_resRelease.Get();
    ResManifest packaged;
    packaged.Parse(oriPath + "meta.json");
    const std::string written = PathHelper::DataPath() + "meta.json";
    if (engine::fs::FileExists(written)) {
        ResManifest local;
        local.Parse(written);
        engine::Console().Warning("AppCodeVersion: " + std::to_string(packaged.AppVersionCode()));
        engine::Console().Warning("AppWriteCodeVersion: " + std::to_string(local.AppVersionCode()));
        if (packaged.AppVersionCode() == local.AppVersionCode()) return release;
        if (engine::fs::DirectoryExists(FullPathUpdateFolder())) RemoveTree(FullPathUpdateFolder());
        engine::fs::DeleteFile(written);
    }
    std::map<std::string, MetaInfo::Header> files;
    for (const auto& [name, header] : packaged.AllResMd5()) files[name] = *header;
    release->AddReleaseDic(std::move(files));
    release->InitFileReleasePath(oriPath);
    release->InitFileMD5(oriPath + "meta.json");
    return release;
}

// Wraps a callback so that it does nothing once the object is gone or a newer run has begun. The
// weak pointer detects the first, the run number the second: a callback made in run 1 finds 2 in
// the shared integer and returns. That integer is not atomic, so call the wrapper on the thread
// that owns UpdateCenter, as OnMainThread arranges for workers.
template <class F>
auto UpdateCenter::Guarded(F f) {
    std::weak_ptr<int> alive = m_alive;
    const int run = m_run;
    return [alive, run, f = std::move(f)](auto&&... args) {
        const std::shared_ptr<int> live = alive.lock();
        if (!live || *live != run) return;
        f(std::forward<decltype(args)>(args)...);
    };
}

// The divisions are on integers, so anything under one unit gives "0.00" and falls through to the
// next smaller unit. For example 524288 bytes give 0 for M and then "512.00K", and 100 bytes end
// as "100.00B".
std::string UpdateCenter::SizeText(std::int64_t bytes) {
    const std::string m = StringFormat("{0:F2}", static_cast<double>(bytes / 1048576)) + "M";
    if (m != "0.00M") return m;
    const std::string k = StringFormat("{0:F2}", static_cast<double>(bytes / 1024)) + "K";
    if (k != "0.00K") return k;
    return StringFormat("{0:F2}", static_cast<double>(bytes)) + "B";
}

// Each part between slashes is encoded by itself, because encoding the whole name could turn its
// separators into escapes. For "a b/c.txt" the parts are "a b" and "c.txt", joined again by a
// plain slash.
std::string UpdateCenter::FileUrl(const std::string& metaBasePath, const std::string& name) {
    std::string url = metaBasePath;
    std::size_t start = 0;
    while (true) {
        const auto slash = name.find('/', start);
        url += PercentEncode(name.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        url += '/';
        start = slash + 1;
    }
    return url;
}

std::string UpdateCenter::NameProblem(const std::string& name) {
    if (std::string why = ResManifest::NameProblem(name); !why.empty()) return why;
    // The update's own files in Update/ and the data folder.
    if (name == "meta.json" || name == kJournalName) return "reserved for the update itself";
    // A prefix test, so every name below the stage folder is refused. Downloads are stored under
    // their manifest name, and such a file would land among the staged ones and be installed with
    // them.
    if (name.rfind(kStageFolder, 0) == 0) return "reserved for the update itself";
    return "";
}

void UpdateCenter::SetCommitProbe(CommitProbe probe) { g_commitProbe.store(probe); }

// Call this before a new update touches the stage. A journal means the set was complete and is
// applied; a stage without a journal is an unfinished set and is thrown away. Having nothing to do
// counts as success.
bool UpdateCenter::Recover() {
    const std::string dataPath = PathHelper::DataPath();
    if (engine::fs::FileExists(JournalPath(dataPath))) return ApplyJournal(dataPath).applied;
    if (engine::fs::DirectoryExists(StagePath(dataPath))) RemoveTree(StagePath(dataPath));
    return true;
}

void UpdateCenter::InitUpdateCheckData(std::string url) {
    m_curStep = EnumUpdateStep::kCheckStep;
    m_ucd = UpdateCheckData(std::move(url));
    // The two indexes start differently: StartNextDownload raises its index before use, whereas
    // UnzipFinish raises the other one after an item succeeded.
    m_nextDownloadIndex = -1;
    m_downloadFinishCnt = 0;
    m_nextUnzipIndex = 0;
    m_unzipFinishCnt = 0;
    m_nextDownloadContent = UpdateContent();
    m_nextUnzipContent = UpdateContent();
    downloadDic.clear();
    m_downloadAttempts.clear();
    m_unzipAttempts.clear();
    m_removed.clear();
    m_metaDownloadPath.clear();
    m_cloudVersion = 0;
    m_failed = false;
    // Callbacks of an earlier run are dropped.
    *m_alive = ++m_run;
}

// Tests whether the manifest can be fetched and drops the body; DownloadMeta fetches it again into
// a file. The event carries an empty text on success.
void UpdateCenter::StartCheckUpdate() {
    HttpDefaultRequest request;
    request.StartGet(m_ucd.GetUpdateUrl(), Guarded([](const std::string&, const std::optional<Error>& error) {
                         CrossCtxEvtManager::PubEvt("checkUpdateFinish",
                                                    std::any(std::string(error ? "拉取meta.json失败" : "")));
                     }));
}

void UpdateCenter::DownloadMeta() {
    // Must come before the removal below: a pending journal may still need the downloaded manifest
    // as the source of its last operation.
    Recover();
    const std::string folder = PathHelper::DownloadPath();
    if (!engine::fs::DirectoryExists(folder)) engine::fs::CreateDirectories(folder);
    const std::string target = folder + "meta.json";
    std::error_code ec;
    // Without this, a failed download could leave the manifest of an earlier run to be taken for
    // the new one.
    fsys::remove(target, ec);
    DownloadManager::Instance()->StartDownLoad(
        m_ucd.GetUpdateUrl(), target,
        Guarded([this](HttpDownloadTask& task, const std::optional<Error>& error) {
            DownloadMetaFinish(task.SavePath(), error);
        }),
        nullptr);
}

void UpdateCenter::PublishMetaError(const std::string& description) {
    engine::Console().Error(description);
    // With an empty list, a later StartNextDownload finds no entry and stops.
    m_ucd.GetUpdateContentList().clear();
    CrossCtxEvtManager::PubEvt("metaDownloadFinish", std::any(UpdateDataEntity{"", UpdateError(-1, 0, description)}));
}

void UpdateCenter::DownloadMetaFinish(const std::string& path, const std::optional<Error>& error) {
    if (error) {
        engine::Console().Warning("Error: Lum.Error");
        CrossCtxEvtManager::PubEvt("metaDownloadFinish", std::any(UpdateDataEntity{"", error}));
        return;
    }
    m_metaDownloadPath = path;
    std::optional<Error> problem;
    const std::vector<MetaInfo::MetaDiff> diff = GetDiffList(path, &problem);
    if (problem) {
        PublishMetaError(problem->Description());
        return;
    }
    std::int64_t total = 0;
    for (const MetaInfo::MetaDiff& line : diff) {
        UpdateContent content = UpdateContent::GetResult(line);
        // Deletions carry size 0 and unreadable sizes -1, so neither changes the total shown to
        // the user.
        if (content.FileSize() > 0) total += content.FileSize();
        Add2UpdateList(std::move(content));
    }
    const std::string text = SizeText(total);
    engine::Console().Warning("DownLoadFinishMeta: " + text);
    CrossCtxEvtManager::PubEvt("metaDownloadFinish", std::any(UpdateDataEntity{text, std::nullopt}));
}

std::vector<MetaInfo::MetaDiff> UpdateCenter::GetDiffList(const std::string& path, std::optional<Error>* error) {
    m_curStep = EnumUpdateStep::kGetDiff;
    const auto fail = [&](std::string description) {
        if (error) *error = UpdateError(-1, 0, std::move(description));
        return std::vector<MetaInfo::MetaDiff>{};
    };
    ResManifest cloud;
    if (std::string why; !cloud.Parse(path, &why)) return fail("bad meta.json: " + why);
    ResManifest local;
    const std::string dataMeta = PathHelper::DataPath() + "meta.json";
    // The manifest in the data folder describes the last installed update and takes precedence;
    // before any update the packaged one is the base.
    const std::string localPath =
        engine::fs::FileExists(dataMeta) ? dataMeta : PathHelper::AppContentPath() + "meta.json";
    if (std::string why; !local.Parse(localPath, &why)) {
        // An unreadable local manifest must not block every later update: it counts as empty.
        if (engine::fs::FileExists(localPath))
            engine::Console().Error("bad local meta.json '" + localPath + "': " + why);
        local = ResManifest();
    }
    // Local names are checked too, because an entry that the new manifest dropped comes back in
    // the difference list and its name ends up in a delete operation. One bad name rejects the
    // whole update.
    for (const ResManifest* manifest : {&cloud, &local})
        for (const auto& [name, header] : manifest->AllResMd5())
            if (const std::string why = NameProblem(name); !why.empty())
                return fail("unsafe name in meta.json: " + name + ": " + why);
    m_cloudVersion = cloud.AppVersionCode();
    return ResManifest::CloudDiffWithLocal(cloud, local);
}

void UpdateCenter::Add2UpdateList(UpdateContent content) { m_ucd.GetUpdateContentList().push_back(std::move(content)); }

void UpdateCenter::StartNextDownload() {
    // Set by RetryOrFail after the last attempt; it stays set until InitUpdateCheckData begins a
    // new run.
    if (m_failed) return;
    const int count = ContentCount();
    CrossCtxEvtManager::PubEvt("downloadSingleProgress", std::any(Count(m_downloadFinishCnt, count)));
    m_curStep = EnumUpdateStep::kDownloadStep;
    ++m_nextDownloadIndex;
    UpdateContent* content = m_ucd.GetUpdateContentByIndex(m_nextDownloadIndex);
    if (!content) return;
    m_nextDownloadContent = *content;
    // A deletion has nothing to fetch but still passes through DownloadFinish, so that the
    // finished count can reach the number of entries.
    if (content->State() == -1) {
        content->SetFullFilePath("");
        DownloadFinish(*content, "", std::nullopt);
        return;
    }
    BeginDownload(*content);
}

// Takes a reference to the list entry, not a copy: the full path stored here is what
// StartNextUnzip later reads from the list.
void UpdateCenter::BeginDownload(UpdateContent& content) {
    const std::string downloadPath = PathHelper::DownloadPath();
    content.SetDownloadDir(downloadPath);
    const std::string target = downloadPath + content.Url();
    content.SetFullFilePath(target);
    const std::string folder = downloadPath + content.Dir();
    try {
        if (!engine::fs::DirectoryExists(folder)) engine::fs::CreateDirectories(folder);
    } catch (const std::exception& e) {
        DownloadFinish(content, target, UpdateError(-1, 0, e.what()));
        return;
    }
    // A file left by an earlier run is reused if it matches the manifest. If not, VerifyThen
    // deletes it and reports an error, which uses up one attempt, and the retry then downloads it
    // anew.
    if (engine::fs::FileExists(target)) {
        VerifyThen(content, target, true);
        return;
    }
    downloadDic[target] = content;
    // Captured by value so that progress is written to the entry being downloaded, whatever
    // m_nextDownloadIndex has become by then.
    const int index = m_nextDownloadIndex;
    DownloadManager::Instance()->StartDownLoad(
        FileUrl(m_ucd.GetMetaBasePath(), content.Url()), target,
        Guarded([this, content](HttpDownloadTask& task, const std::optional<Error>& error) {
            if (error)
                DownloadFinish(content, task.SavePath(), error);
            else
                VerifyThen(content, task.SavePath(), false);
        }),
        Guarded([this, index](HttpDownloadTask&, int cur, int total) {
            if (total <= 0) return;
            // Rounded to two decimals: 1 of 3 bytes gives 33.3, then 33, then 0.33. The test above
            // keeps an unknown total from dividing by zero.
            const double value = std::nearbyint(static_cast<double>(cur) / total * 100.0) / 100.0;
            if (UpdateContent* current = m_ucd.GetUpdateContentByIndex(index))
                current->SetProgress(static_cast<float>(value));
            m_nextDownloadContent.SetProgress(static_cast<float>(value));
            CrossCtxEvtManager::PubEvt("keepDownload", std::any(static_cast<float>(value)));
        }),
        content.FileSize());
}

void UpdateCenter::VerifyThen(UpdateContent content, const std::string& path, bool present) {
    auto done = Guarded([this, content, path, present](const std::string& problem) {
        if (!problem.empty()) {
            DownloadFinish(content, path, UpdateError(-1, 0, problem));
            return;
        }
        DownloadFinish(content, path, std::nullopt);
        if (present) CrossCtxEvtManager::PubEvt("keepDownload", std::any(1));
    });
    const std::int64_t size = content.FileSize();
    const std::string hash = content.Hash();
    // Hashing may take long, so it runs on the pool. The job works on copies and does not touch
    // the object itself; done is merely passed along and called back through OnMainThread.
    engine::ThreadPool::Global().Queue([path, size, hash, done] {
        std::string problem = CheckFile(path, size, hash);
        if (!problem.empty()) {
            // A stale or damaged file must not count as downloaded next time either.
            std::error_code ec;
            fsys::remove(path, ec);
        }
        OnMainThread([done, problem] { done(problem); });
    });
}

void UpdateCenter::DownloadFinish(UpdateContent content, const std::string& filePath,
                                  const std::optional<Error>& error) {
    // Read before the index is stepped back below, while it still points at the entry that just
    // ended.
    const bool last = m_ucd.IsLast(m_nextDownloadIndex);
    const int count = ContentCount();
    bool done = false;
    if (error) {
        // Stepping back makes the next StartNextDownload pick the same entry. If entry 3 fails,
        // the index becomes 2, the attempt is booked under 2 + 1 = 3, and the retry raises the
        // index to 3 again.
        --m_nextDownloadIndex;
    } else {
        ++m_downloadFinishCnt;
        done = last && m_downloadFinishCnt == count;
    }
    if (!filePath.empty())
        if (auto it = downloadDic.find(filePath); it != downloadDic.end()) m_nextDownloadContent = it->second;
    CrossCtxEvtManager::PubEvt("downloadSingleProgress", std::any(Count(m_downloadFinishCnt, count)));
    if (done) {
        CrossCtxEvtManager::PubNoArgEvt("startUnzip");
        StartNextUnzip();
    } else if (error) {
        RetryOrFail(m_nextDownloadIndex + 1, content.Url(), error, &UpdateCenter::StartNextDownload);
    } else {
        StartNextDownload();
    }
}

// Counts the attempts per entry and either schedules another or ends the run, returning false in
// that case. The phase to repeat also selects the counter map, so failures while downloading do
// not reduce the attempts left for unpacking the same entry.
bool UpdateCenter::RetryOrFail(int index, const std::string& name, const std::optional<Error>& error,
                               void (UpdateCenter::*again)()) {
    std::map<int, int>& attempts = again == &UpdateCenter::StartNextDownload ? m_downloadAttempts : m_unzipAttempts;
    const int made = ++attempts[index];
    const Error last = error.value_or(Error());
    if (made >= kMaxAttempts) {
        m_failed = true;
        engine::Console().Error("update failed: " + name + ": " + last.Description());
        CrossCtxEvtManager::PubEvt(
            "updateFailed", std::any(UpdateDataEntity{
                                "", UpdateError(last.Code(), last.NativeCode(), name + ": " + last.Description())}));
        return false;
    }
    // The wait is one second after the first failure and two after later ones. The callback is
    // guarded, so a run started during the wait is not disturbed by it.
    DownloadManager::Instance()->StartRoutine(
        After(made == 1 ? 1.0 : 2.0, Guarded([this, again] { (this->*again)(); })));
    return true;
}

void UpdateCenter::StartNextUnzip() {
    if (m_failed) return;
    const int count = ContentCount();
    CrossCtxEvtManager::PubEvt("keepUnzip", std::any(Count(m_unzipFinishCnt, count)));
    m_curStep = EnumUpdateStep::kUnzipStep;
    UpdateContent* content = m_ucd.GetUpdateContentByIndex(m_nextUnzipIndex);
    if (!content) return;
    m_nextUnzipContent = *content;
    const std::string stage = StagePath(PathHelper::DataPath());
    if (content->State() == -1) {
        // Nothing is deleted yet. The name is kept for the journal, so the installed files stay
        // untouched until the whole set is staged.
        m_removed.push_back(content->Url());
        UnzipFinish(false, std::nullopt);
    } else if (content->IsZip()) {
        // The archive is unpacked into its own folder within the stage, so its entries take paths
        // relative to that folder: an archive "a/b.zip" unpacks below "a".
        auto job = Unzip::Create(content->FullFilePath(), stage + content->Dir());
        job->Start("meta.json",
                   Guarded([this](Unzip&, const std::optional<Error>& error) { UnzipFinish(true, error); }),
                   nullptr);
    } else {
        auto mover = FileHelper::FileCoper::Create(content->FullFilePath(), stage + content->Url(), content->State());
        mover->Start("meta.json",
                     Guarded([this](FileHelper::FileCoper&, const std::optional<Error>& error) {
                         UnzipFinish(false, error);
                     }),
                     nullptr);
    }
}

void UpdateCenter::UnzipFinish(bool wasUnzip, const std::optional<Error>& error) {
    const int count = ContentCount();
    // Saved before the increment below, as the key for the attempt count. After an error
    // m_nextUnzipIndex does not move, so the retry takes the same entry.
    const int index = m_nextUnzipIndex;
    bool done = false;
    if (!error) {
        ++m_unzipFinishCnt;
        done = m_ucd.IsLast(m_nextUnzipIndex);
        ++m_nextUnzipIndex;
        // Unpacked into the stage: a second unpack at the next run would only repeat it.
        if (wasUnzip) {
            std::error_code ec;
            fsys::remove(m_nextUnzipContent.FullFilePath(), ec);
        }
    }
    const float ratio = count > 0 ? static_cast<float>(m_unzipFinishCnt) / static_cast<float>(count) : 0.0f;
    CrossCtxEvtManager::PubEvt("keepUnzip", std::any(Count(m_unzipFinishCnt, count)));
    CrossCtxEvtManager::PubEvt("unzipSingleProgress", std::any(ratio));
    if (wasUnzip) engine::Console().Warning(fmt::format("UnzipFinish{}", ratio));
    if (done)
        Commit();
    else if (error)
        RetryOrFail(index, m_nextUnzipContent.Url(), error, &UpdateCenter::StartNextUnzip);
    else
        StartNextUnzip();
}

void UpdateCenter::Commit() {
    const std::string dataPath = PathHelper::DataPath();
    const bool exists = engine::fs::FileExists(m_metaDownloadPath);
    engine::Console().Warning(std::string("exist:") + TrueFalse(exists) + " 移动meta: " + m_metaDownloadPath +
                              " -> " + dataPath + "meta.json");
    // Commit hands over copies and this guarded callback, so the job does not depend on the
    // object. If that is destroyed or restarted meanwhile, the installation still runs to its end
    // and just the final report is dropped.
    auto finish = Guarded([this, exists](bool moved) { CommitFinish(exists, moved); });
    const int version = m_cloudVersion;
    const std::vector<std::string> removed = m_removed;
    engine::ThreadPool::Global().Queue([dataPath, exists, version, removed, finish] {
        bool moved = false;
        if (!exists) {
            // Without the new manifest the set cannot be described: nothing is installed.
            RemoveTree(StagePath(dataPath));
        } else if (const std::string why = WriteJournal(dataPath, version, removed); !why.empty()) {
            engine::Console().Error("update not committed: " + why);
            RemoveTree(StagePath(dataPath));
        } else {
            Probe("journal", 0);
            moved = ApplyJournal(dataPath).metaPut;
        }
        OnMainThread([finish, moved] { finish(moved); });
    });
}

// The event has no argument and follows either outcome; whether the manifest was put in place goes
// to the log.
void UpdateCenter::CommitFinish(bool, bool moved) {
    engine::Console().Warning(std::string("最终") + TrueFalse(moved));
    CrossCtxEvtManager::PubNoArgEvt("unzipFinish");
}

// Repeats the step in which the run stands. For downloads this works because DownloadFinish has
// already stepped the index back after an error. While the difference list is being built, nothing
// is repeated.
void UpdateCenter::Retry() {
    switch (m_curStep) {
        case EnumUpdateStep::kCheckStep:
            StartCheckUpdate();
            break;
        case EnumUpdateStep::kDownloadStep:
            StartNextDownload();
            break;
        case EnumUpdateStep::kUnzipStep:
            StartNextUnzip();
            break;
        default:
            break;
    }
}

}  // namespace Lum
