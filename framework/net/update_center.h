#pragma once
// Lum::UpdateCenter: brings the resource files of the data folder up to the newest manifest on the update
// address, step by step, driven by the version check and the update window.
//
//   auto* center = Lum::UpdateCenter::Instance();
//   center->InitUpdateCheckData(metaUrl);   // a new run: counters, indexes and contents reset
//   center->StartCheckUpdate();             // "checkUpdateFinish" ""           -> DownloadMeta()
//   center->DownloadMeta();                 // "metaDownloadFinish" size text   -> StartNextDownload()
//   center->StartNextDownload();            // downloads, stage, commit, then "unzipFinish"
//
// Events on Lum::CrossCtxEvtManager, with their body types:
//   "checkUpdateFinish"       std::string: "" or "拉取meta.json失败"
//   "metaDownloadFinish"      UpdateDataEntity: the size text, or "" and the error
//   "downloadSingleProgress"  std::string "n/m": finished downloads, contents
//   "keepDownload"            float: the current file's progress (two decimals), or int 1 for a file present
//   "startUnzip"              no body
//   "keepUnzip"               std::string "n/m": installed contents, contents
//   "unzipSingleProgress"     float: installed / contents
//   "unzipFinish"             no body, after the commit
//   "updateFailed"            UpdateDataEntity: "" and the error of a content's last attempt
//
// Rules:
// - Manifest names become paths and URLs: any name that ResManifest::NameProblem refuses (in the cloud or
//   the local manifest), or one of the names the update itself uses ("meta.json", "commit.json",
//   ".stage/..."), fails the run with "metaDownloadFinish" (Update, -1, "unsafe name in meta.json: ...").
//   A cloud manifest that does not parse fails it with "bad meta.json: ..."; a local one counts as empty.
// - Every downloaded file, and every file already in Update/, is checked against the manifest's size and
//   hash on a worker; a mismatch deletes it and counts as a failed attempt.
// - A content gets three attempts, the retries after 1 s and 2 s of unscaled time; then "updateFailed" and
//   the run stops with the live files untouched. Counts only count successes.
// - Nothing in the live data folder changes before the commit. Archives are unpacked into the stage
//   (Update/.stage/<folder of the name>), plain files moved there, removals only noted; an archive is
//   deleted from Update/ once unpacked. When every content is staged, the commit writes the journal
//   Update/commit.json atomically:
//     {"format":1,"version":N,"ops":[{"op":"put","from":"Update/.stage/<p>","to":"<p>"}...,
//                                    {"op":"mkdir","to":"<folder>/"}..., {"op":"delete","to":"<name>"}...
//                                    (none for a removed name that a staged archive now carries),
//                                    {"op":"put","from":"Update/meta.json","to":"meta.json"}]}
//   (paths relative to the data path), then applies it: a put renames over its target, making parents, and
//   is skipped when its source is gone (done before a crash); a delete removes its target when present; a
//   mkdir makes its folder. Then the stage goes, and the journal last of all. Renames stay inside the data
//   folder, so each is atomic.
// - Recovery (Recover, run by DownloadManager::Init and at the start of DownloadMeta): a journal present
//   means the update was committed, so it is applied again from the top (every op is idempotent); no journal
//   means the live set was never touched, so a stage left behind is deleted and the verified downloads stay
//   in Update/ as a cache. A put whose source and target are both gone writes an Error line and removes the
//   data path's "meta.json", so the next update compares with the packaged manifest and fetches again.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/error.h"
#include "framework/core/singleton.h"
#include "framework/net/enum_update_step.h"
#include "framework/net/res_manifest.h"
#include "framework/net/res_release.h"
#include "framework/net/update_data_entity.h"

namespace Lum {

class UpdateContent {
  public:
    UpdateContent() = default;
    static UpdateContent GetResult(const MetaInfo::MetaDiff& metaDiff);

    const std::string& Url() const { return m_url; }
    int State() const { return m_state; }
    bool IsZip() const { return m_isZip; }
    std::int64_t FileSize() const { return m_fileSize; }
    // The manifest's hash of the new file ("" for a removed one).
    const std::string& Hash() const { return m_hash; }
    void SetDownloadDir(std::string dir) { m_downloadDir = std::move(dir); }
    const std::string& GetDownloadDir() const { return m_downloadDir; }
    const std::string& FullFilePath() const { return m_fullFilePath; }
    void SetFullFilePath(std::string path) { m_fullFilePath = std::move(path); }
    void SetProgress(float progress) { m_downloadProgress = progress; }
    float DownloadProgress() const { return m_downloadProgress; }
    // The name from its last "/" on, the "/" included.
    const std::string& FileName() const { return m_fileName; }
    // The name up to its last "/", "" without one.
    std::string Dir() const;

  private:
    std::string m_url;
    int m_state = 0;
    bool m_isZip = false;
    std::int64_t m_fileSize = 0;
    std::string m_hash;
    std::string m_downloadDir;
    std::string m_fullFilePath;
    float m_downloadProgress = 0;
    std::string m_fileName;
};

class UpdateCheckData {
  public:
    UpdateCheckData() = default;
    explicit UpdateCheckData(std::string updateUrl);

    const std::string& GetUpdateUrl() const { return m_updateUrl; }
    const std::string& GetMetaBasePath() const { return m_metaBasePath; }
    std::vector<UpdateContent>& GetUpdateContentList() { return m_updateContentList; }
    const std::vector<UpdateContent>& GetUpdateContentList() const { return m_updateContentList; }
    UpdateContent* GetUpdateContentByIndex(int i);
    bool IsLast(int i) const { return i >= static_cast<int>(m_updateContentList.size()) - 1; }
    int Version() const { return m_version; }

  private:
    std::string m_updateUrl;
    std::string m_metaBasePath;
    std::vector<UpdateContent> m_updateContentList;
    int m_version = 0;
};

class UpdateCenter : public Singleton<UpdateCenter> {
  public:
    static constexpr int kMaxAttempts = 3;
    static constexpr const char* kStageFolder = ".stage/";
    static constexpr const char* kJournalName = "commit.json";

    ~UpdateCenter() override;
    // Destroys the release component and forgets the controller.
    static void DestroyInstance();

    void InitUpdateCheckData(std::string url);
    void StartCheckUpdate();
    void DownloadMeta();
    void StartNextDownload();
    void StartNextUnzip();
    void Retry();
    void SetState(EnumUpdateStep step) { m_curStep = step; }
    const std::string& GetBaseMetaPath() const { return m_ucd.GetMetaBasePath(); }
    std::vector<MetaInfo::MetaDiff> GetDiffList(const std::string& path, std::optional<Error>* error = nullptr);
    void Add2UpdateList(UpdateContent content);
    // The release decision for the packaged content path `oriPath` (ending in "/"): equal manifest versions
    // set nothing up; another version clears FullPathUpdateFolder and deletes the written manifest; then the
    // release gets the packaged files. The component lives on the persistent object "resRelease".
    ResRelease* InitResManifest(const std::string& oriPath);
    // The download folder (data path + "Update/"): a new package drops old downloads, stage and journal.
    std::string FullPathUpdateFolder() const;

    EnumUpdateStep Step() const { return m_curStep; }
    const UpdateCheckData& CheckData() const { return m_ucd; }
    // The number of contents of the current run: 0 means nothing to download or install.
    int ContentCount() const { return static_cast<int>(m_ucd.GetUpdateContentList().size()); }
    int DownloadFinishCount() const { return m_downloadFinishCnt; }
    int UnzipFinishCount() const { return m_unzipFinishCnt; }

    // "3.00M", "1.00K", "900.00B", "0.00B": integer division by 1,048,576, then 1024.
    static std::string SizeText(std::int64_t bytes);
    // The base URL + the name, each segment percent-encoded ("/" kept).
    static std::string FileUrl(const std::string& metaBasePath, const std::string& name);
    // Why a manifest name must not be used here, or "".
    static std::string NameProblem(const std::string& name);
    // The recovery rule above, on the data path; true when the folder holds a whole set afterwards.
    static bool Recover();

    // For the crash-safety tests: called on the committing thread at named points of the commit, "journal"
    // (written, nothing applied), "applied" after each op (n = ops done) and "cleaned" (stage gone, journal
    // not yet); a test process ends itself there. None by default.
    using CommitProbe = void (*)(const char* point, int n);
    static void SetCommitProbe(CommitProbe probe);

  private:
    friend class Singleton<UpdateCenter>;
    UpdateCenter();

    void DownloadMetaFinish(const std::string& path, const std::optional<Error>& error);
    void BeginDownload(UpdateContent& content);
    void VerifyThen(UpdateContent content, const std::string& path, bool present);
    void DownloadFinish(UpdateContent content, const std::string& filePath, const std::optional<Error>& error);
    void UnzipFinish(bool wasUnzip, const std::optional<Error>& error);
    void Commit();
    void CommitFinish(bool metaExisted, bool moved);
    // A failed attempt of the content at `index`; true when a retry was scheduled.
    bool RetryOrFail(int index, const std::string& name, const std::optional<Error>& error,
                     void (UpdateCenter::*again)());
    void PublishMetaError(const std::string& description);
    // A callback that runs only while this run of this controller lives.
    template <class F>
    auto Guarded(F f);

    UpdateCheckData m_ucd;
    EnumUpdateStep m_curStep = EnumUpdateStep::kCheckStep;
    int m_nextDownloadIndex = -1;
    int m_downloadFinishCnt = 0;
    int m_nextUnzipIndex = 0;
    int m_unzipFinishCnt = 0;
    UpdateContent m_nextDownloadContent;
    UpdateContent m_nextUnzipContent;
    std::map<std::string, UpdateContent> downloadDic;
    std::map<int, int> m_downloadAttempts;
    std::map<int, int> m_unzipAttempts;
    std::vector<std::string> m_removed;
    std::string m_metaDownloadPath;
    int m_cloudVersion = 0;
    bool m_failed = false;
    int m_run = 0;
    engine::Ref<ResRelease> m_resRelease;
    std::shared_ptr<int> m_alive;
};

}  // namespace Lum
