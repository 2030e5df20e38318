/*
 * Runs the release as a chain of coroutines. StartRelease either publishes "finishRelease" at once
 * or starts Release, which hands the names in m_releaseDic to ApkReader, suspends until the done
 * callback sets m_copyDone, then calls finishDelegate, CopyManifest on success, and ReleaseEnd.
 * The dictionary must be set before StartRelease, which tests it at once. ReleaseFinish stands
 * apart from that chain and copies the same manifest as a routine of its own.
 */
#include "framework/net/res_release.h"

#include <vector>

#include "engine/bundles/package_reader.h"
#include "engine/core/console.h"
#include "engine/platform/application.h"
#include "engine/platform/fs.h"
#include "framework/core/main_ctx_evt_manager.h"
#include "framework/core/path_helper.h"
#include "framework/net/apk_reader.h"
#include "framework/net/unzip.h"

namespace Lum {

void ResRelease::StartRelease() {
    const bool android = engine::Application::platform() == engine::PlatformKind::Android;
    // Init.zip is only looked for off Android; on Android a non-empty dictionary alone starts the
    // release. On this early path finishDelegate is not called, so a listener needs the event as
    // well.
    if (m_releaseDic.empty() || (!engine::fs::FileExists(PathHelper::AppContentPath() + "Init.zip") && !android)) {
        MainCtxEvtManager::PubEvt("finishRelease");
        return;
    }
    StartRoutine("release", Release());
}

engine::Routine ResRelease::Release() {
    ++m_curCnt;
    const std::string dataPath = PathHelper::DataPath();
    if (!engine::fs::DirectoryExists(dataPath)) engine::fs::CreateDirectories(dataPath);
    ApkReader::Instance()->Setup(engine::Application::streamingAssetsPath(), engine::Application::dataPath(),
                                 engine::Application::persistentDataPath());
    co_await engine::EndOfFrame{};
    std::vector<std::string> names;
    for (const auto& [name, header] : m_releaseDic) names.push_back(name);
    // Both results are reset before the copy is queued; resetting them afterwards could wipe out a
    // completion that had already arrived and leave the wait below without an end.
    m_copyDone = false;
    m_copyError.reset();
    ApkReader::Instance()->AsynCopyFiles(
        names, dataPath,
        [this](int cur, int max) {
            if (progressDelegate) progressDelegate(cur, max);
        },
        [this](const std::optional<Error>& error) {
            // The error is stored before the flag, because the flag is what lets Release go on to
            // read it.
            m_copyError = error;
            m_copyDone = true;
        });
    co_await engine::WaitUntil{[this] { return m_copyDone; }};
    // The delegate runs before the manifest is copied, so it must not expect this release's
    // "meta.json" to be in place yet.
    if (finishDelegate) finishDelegate();
    if (m_copyError)
        engine::Console().Error("ResRelease: the release failed, released again at the next start: " +
                                m_copyError->Description());
    else
        CopyManifest();
    co_await ReleaseEnd();
}

bool ResRelease::CopyManifest() {
    const std::string target = PathHelper::DataPath() + "meta.json";
    try {
        if (engine::Application::platform() == engine::PlatformKind::Android) {
            const auto bytes = ApkReader::Instance()->ReadAll(m_md5Path);
            // Thrown only to reach the handler below, so a missing package entry and a failed
            // write are logged the same way.
            if (!bytes) throw std::runtime_error("'" + m_md5Path + "' not in the package");
            engine::fs::WriteAtomic(target, *bytes);
        } else {
            engine::fs::Copy(m_md5Path, target, true);
        }
        return true;
    } catch (const std::exception& e) {
        engine::Console().Error(std::string("ResRelease: the packaged manifest was not copied: ") + e.what());
        return false;
    }
}

engine::Routine ResRelease::ReleaseFinish() {
    const std::string target = PathHelper::DataPath() + "meta.json";
    if (m_md5Path.empty()) {
        co_await engine::WaitSeconds{0.1};
        co_return;
    }
    if (engine::Application::platform() == engine::PlatformKind::Android) {
        std::string relative = m_md5Path;
        // Keeps what follows the 9-character marker: "x.apk!/assets/res/meta.json" becomes
        // "res/meta.json". A path without the marker is used unchanged.
        if (const auto at = relative.find("!/assets/"); at != std::string::npos) relative = relative.substr(at + 9);
        const std::shared_ptr<engine::PackageReader::AsyncRead> read = engine::PackageReader().ReadAllAsync(relative);
        co_await read;
        if (read->bytes()) {
            try {
                engine::fs::WriteAtomic(target, *read->bytes());
            } catch (const std::exception& e) {
                engine::Console().Error(std::string("ResRelease: ") + e.what());
            }
        }
        co_await engine::NextFrame{};
        co_await engine::EndOfFrame{};
    } else {
        try {
            engine::fs::Copy(m_md5Path, target, true);
        } catch (const std::exception& e) {
            engine::Console().Error(std::string("ResRelease: ") + e.what());
        }
        co_await engine::EndOfFrame{};
    }
    co_await engine::WaitSeconds{0.1};
}

engine::Routine ResRelease::ReleaseEnd() {
    if (m_unzip) {
        m_unzip->Close();
        m_unzip.reset();
    }
    // With the dictionary empty, another StartRelease on this object only publishes
    // "finishRelease" until AddReleaseDic fills it again. This holds after a failed copy too.
    m_releaseDic.clear();
    const std::string initZip = engine::Application::persistentDataPath() + "/Init.zip";
    if (engine::fs::FileExists(initZip)) engine::fs::DeleteFile(initZip);
    co_await engine::WaitSeconds{0.2};
}

}  // namespace Lum
