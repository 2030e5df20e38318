#pragma once
// Lum::ResRelease: releases the packaged resource files into the data folder on a fresh install (or a new
// package), then copies the packaged manifest there to mark the release as done. Set up by
// UpdateCenter::InitResManifest; lives on the persistent object "resRelease".
//
//   Lum::ResRelease* release = Lum::UpdateCenter::Instance()->InitResManifest(appContentPath);
//   release->finishDelegate = [] { ... };   // a full release ends here
//   release->StartRelease();                 // nothing to release: "finishRelease" on the main hub
//
// A copy failure still calls finishDelegate once and runs the end, but writes an Error line and no
// manifest, so the next start releases again.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "framework/core/error.h"
#include "framework/net/res_manifest.h"

namespace Lum {

class Unzip;

class ResRelease : public engine::Component {
  public:
    using ProgressDelegate = std::function<void(int cur, int max)>;
    using FinishDelegate = std::function<void()>;

    void AddReleaseDic(std::map<std::string, MetaInfo::Header> dic) { m_releaseDic = std::move(dic); }
    void InitFileReleasePath(std::string path) { m_fileReleasePath = std::move(path); }
    void InitFileMD5(std::string md5Path) { m_md5Path = std::move(md5Path); }
    void StartRelease();

    const std::map<std::string, MetaInfo::Header>& ReleaseDic() const { return m_releaseDic; }
    const std::string& Md5Path() const { return m_md5Path; }
    const std::string& FileReleasePath() const { return m_fileReleasePath; }
    int CurCnt() const { return m_curCnt; }

    // Copies the packaged manifest to the data path's "meta.json" (on the Android kind read from the package
    // without blocking); start it with StartRoutine.
    engine::Routine ReleaseFinish();

    ProgressDelegate progressDelegate;
    FinishDelegate finishDelegate;
    std::shared_ptr<Unzip> m_unzip;

  private:
    engine::Routine Release();
    engine::Routine ReleaseEnd();
    // The packaged manifest to the data path's "meta.json"; false with an Error line when it failed.
    bool CopyManifest();

    std::map<std::string, MetaInfo::Header> m_releaseDic;
    std::string m_md5Path;
    std::string m_fileReleasePath;
    int m_curCnt = 0;
    bool m_copyDone = false;
    std::optional<Error> m_copyError;
};

}  // namespace Lum
