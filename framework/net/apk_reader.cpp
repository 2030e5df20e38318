#include "framework/net/apk_reader.h"

#include <array>
#include <filesystem>
#include <stdexcept>

#include "engine/core/console.h"
#include "engine/platform/file_stream.h"
#include "engine/platform/fs.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/runloop.h"
#include "framework/net/res_manifest.h"

namespace Lum {

namespace {

std::string Combine(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace

void ApkReader::ApkCopyEvent::Operate() {
    if (!task) return;
    if (eventType == Progress) {
        if (task->copyProgress) task->copyProgress(curCount, totalCount);
    } else if (eventType == Finish) {
        if (task->copyFinish) task->copyFinish(error);
    }
}

bool ApkReader::Setup(std::string streamingAssetsPath, std::string dataPath, std::string persistentDataPath) {
    m_streamingAssetsPath = std::move(streamingAssetsPath);
    m_dataPath = std::move(dataPath);
    m_persistentDataPath = std::move(persistentDataPath);
    m_nameIndex.clear();
    std::string error;
    m_zipFile = engine::ZipReader::OpenFile(m_dataPath, error);
    if (!m_zipFile) {
        engine::Console().Error("ApkReader: cannot open '" + m_dataPath + "': " + error);
        return false;
    }
    const auto& entries = m_zipFile->entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name.find("assets/") != std::string::npos) m_nameIndex.emplace(entries[i].name, i);
    return true;
}

std::string ApkReader::EntryName(const std::string& pathOrName) const {
    std::string name = pathOrName;
    if (name.rfind("jar:file://", 0) == 0) {
        if (const auto at = name.find("!/assets/"); at != std::string::npos) name = name.substr(at + 9);
    } else if (!m_streamingAssetsPath.empty() && name.rfind(m_streamingAssetsPath + "/", 0) == 0) {
        name = name.substr(m_streamingAssetsPath.size() + 1);
    }
    return "assets/" + name;
}

std::optional<std::size_t> ApkReader::GetEntry(const std::string& pathOrName) const {
    const std::string entry = EntryName(pathOrName);
    if (const auto it = m_nameIndex.find(entry); it != m_nameIndex.end()) return it->second;
    engine::Console().Info("Can not find entry " + entry);
    return std::nullopt;
}

std::unique_ptr<engine::ZipReader::Stream> ApkReader::GetInputStream(const std::string& pathOrName) const {
    const auto index = GetEntry(pathOrName);
    if (!index || !m_zipFile) return nullptr;
    std::string error;
    return m_zipFile->Open(*index, error);
}

std::optional<std::vector<std::uint8_t>> ApkReader::ReadAll(const std::string& pathOrName) const {
    const auto index = GetEntry(pathOrName);
    if (!index || !m_zipFile || m_zipFile->entries()[*index].folder) return std::nullopt;
    std::string error;
    auto stream = m_zipFile->Open(*index, error);
    if (!stream) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, kCopyBlock> block{};
    while (true) {
        const long n = stream->Read(block, error);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        bytes.insert(bytes.end(), block.begin(), block.begin() + n);
    }
    return bytes;
}

std::string ApkReader::Destination(std::string dest) const {
    if (dest.find(m_persistentDataPath) == std::string::npos) dest = m_persistentDataPath + "/" + dest;
    return dest;
}

void ApkReader::CopyEntry(std::size_t index, const std::string& dest) const {
    std::string error;
    auto stream = m_zipFile->Open(index, error);
    if (!stream) throw std::runtime_error("read '" + m_zipFile->entries()[index].name + "': " + error);
    const std::string temporary = dest + ".part";
    try {
        engine::FileStream out(temporary, engine::FileMode::Create, engine::FileAccess::Write);
        std::array<std::uint8_t, kCopyBlock> block{};
        while (true) {
            const long n = stream->Read(block, error);
            if (n < 0) throw std::runtime_error("read '" + m_zipFile->entries()[index].name + "': " + error);
            if (n == 0) break;
            out.Write(std::span<const std::uint8_t>(block.data(), static_cast<std::size_t>(n)));
        }
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        throw;
    }
    std::filesystem::rename(temporary, dest);
}

bool ApkReader::CopyFile(const std::string& srcName, std::string dest) const {
    const auto index = GetEntry(srcName);
    if (!index || !m_zipFile || m_zipFile->entries()[*index].folder) return false;
    CopyEntry(*index, Destination(std::move(dest)));
    return true;
}

bool ApkReader::CopyDirectory(std::string subPath, std::string dest) const {
    if (!m_zipFile) return false;
    if (subPath.empty() || subPath.back() != '/') subPath += '/';
    const std::string prefix = "assets/" + subPath;
    if (!m_nameIndex.count(prefix) && m_nameIndex.lower_bound(prefix) == m_nameIndex.end()) return false;
    bool found = false;
    dest = Destination(std::move(dest));
    for (auto it = m_nameIndex.lower_bound(prefix); it != m_nameIndex.end() && it->first.rfind(prefix, 0) == 0;
         ++it) {
        found = true;
        const std::string relative = it->first.substr(prefix.size());
        if (relative.empty() || m_zipFile->entries()[it->second].folder) continue;
        if (const std::string why = ResManifest::NameProblem(relative); !why.empty() ||
                                                                         m_zipFile->entries()[it->second].IsSymbolicLink()) {
            engine::Console().Error("ApkReader: entry '" + it->first + "' skipped: " + (why.empty() ? "symbolic link" : why));
            continue;
        }
        const std::string target = Combine(dest, relative);
        const auto slash = target.rfind('/');
        if (slash != std::string::npos) engine::fs::CreateDirectories(target.substr(0, slash));
        CopyEntry(it->second, target);
    }
    return found;
}

void ApkReader::AsynCopyFiles(std::vector<std::string> files, std::string dataPath, OnCopyProgress copyProgress,
                              OnCopyFinish copyFinish) {
    auto task = std::make_shared<AysnCopyTask>();
    task->files = std::move(files);
    task->dataPath = std::move(dataPath);
    task->copyProgress = std::move(copyProgress);
    task->copyFinish = std::move(copyFinish);
    engine::ThreadPool::Global().Queue([this, task] { CopyTask(task); });
}

void ApkReader::CopyTask(const std::shared_ptr<AysnCopyTask>& task) {
    const int count = static_cast<int>(task->files.size());
    const auto post = [&](int type, int n, std::optional<Error> error) {
        auto event = std::make_shared<ApkCopyEvent>();
        event->eventType = type;
        event->curCount = n;
        event->totalCount = count;
        event->error = std::move(error);
        event->task = task;
        Runloop::Add(std::move(event));
    };
    int n = 0;
    try {
        if (!task->dataPath.empty() && !engine::fs::DirectoryExists(task->dataPath))
            engine::fs::CreateDirectories(task->dataPath);
        for (const std::string& name : task->files) {
            if (const std::string why = ResManifest::NameProblem(name); !why.empty())
                throw std::runtime_error("unsafe name '" + name + "': " + why);
            if (const auto slash = name.rfind('/'); slash != std::string::npos) {
                const std::string folder = Combine(task->dataPath, name.substr(0, slash));
                if (!engine::fs::DirectoryExists(folder)) engine::fs::CreateDirectories(folder);
            }
            CopyFile(name, Combine(task->dataPath, name));
            ++n;
            const int percent = (100 * n + count - 1) / count;
            if (percent != task->progress) {
                task->progress = percent;
                post(ApkCopyEvent::Progress, n, std::nullopt);
            }
        }
    } catch (const std::exception& e) {
        Error error;
        error.Code(-1);
        error.Description(e.what());
        post(ApkCopyEvent::Finish, n, std::move(error));
        return;
    }
    post(ApkCopyEvent::Finish, n, std::nullopt);
}

}  // namespace Lum
