#include "framework/core/file_helper.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/application.h"
#include "engine/platform/fs.h"
#include "engine/bundles/package_reader.h"
#include "engine/platform/thread_pool.h"
#include "framework/core/core_testing.h"
#include "framework/core/crypt.h"
#include "framework/core/log.h"
#include "framework/core/runloop.h"

#ifndef NIGHTBAR_HOTUPDATE_KEY
#define NIGHTBAR_HOTUPDATE_KEY ""
#endif

namespace Lum {

namespace {

constexpr std::string_view kPackageMark = "!/assets/";

std::string_view PackageRelative(std::string_view path) {
    return path.substr(path.find(kPackageMark) + kPackageMark.size());
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool RefuseToClear(const std::string& path, std::string_view why) {
    Log::Warn(fmt::format("ClearDirectory: {} {}; nothing deleted", path, why));
    return false;
}

}  // namespace

// ---- tests ----

bool FileHelper::IsAndroidStreamingAssets(std::string_view path) {
    return Contains(path, kPackageMark);
}

bool FileHelper::IsFileExist(const std::string& fullDir) {
    if (fullDir.empty()) return false;
    if (IsAndroidStreamingAssets(fullDir)) return engine::PackageReader().Exists(PackageRelative(fullDir));
    return engine::fs::FileExists(fullDir);
}

bool FileHelper::IsFolderExits(const std::string& path) {
    if (path.empty()) return false;
    if (IsAndroidStreamingAssets(path)) return engine::PackageReader().FolderExists(PackageRelative(path));
    return engine::fs::DirectoryExists(path);
}

std::string FileHelper::GetSuffix(std::string_view filename) {
    const std::size_t dot = filename.rfind('.');
    if (dot == std::string_view::npos) return "";
    std::string suffix(filename.substr(dot + 1));
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return suffix;
}

// ---- synchronous operations ----

std::string FileHelper::GetFilePath(std::string_view fileFullPath) {
    const std::size_t slash = fileFullPath.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(fileFullPath.substr(0, slash));
}

bool FileHelper::MoveFileSync(const std::string& rawPath, const std::string& destPath) {
    if (engine::fs::FileExists(destPath)) engine::fs::DeleteFile(destPath);
    if (!engine::fs::FileExists(rawPath)) return false;
    engine::fs::Move(rawPath, destPath, true);
    return true;
}

bool FileHelper::DeleteFileSync(const std::string& path) {
    if (!engine::fs::FileExists(path)) return false;
    engine::fs::DeleteFile(path);
    return true;
}

bool FileHelper::CreateNewFolder(const std::string& path) {
    if (engine::fs::DirectoryExists(path)) return false;
    engine::fs::CreateDirectories(path);
    return true;
}

void FileHelper::CopyFile(const std::string& sourceFile, const std::string& targetFileName) {
    if (!IsAndroidStreamingAssets(sourceFile)) {
        std::filesystem::copy_file(sourceFile, targetFileName,
                                   std::filesystem::copy_options::overwrite_existing);
        return;
    }
    auto bytes = engine::PackageReader().ReadAll(PackageRelative(sourceFile));
    if (!bytes)
        throw std::filesystem::filesystem_error("package entry not found", sourceFile,
                                                std::make_error_code(std::errc::no_such_file_or_directory));
    Log::InfoFormat("安卓包内文件释放 {0} {1} len:{2}", sourceFile, targetFileName, bytes->size());
    WriteFile(*bytes, targetFileName);
}

bool FileHelper::WriteFile(std::span<const std::uint8_t> pReadByte, const std::string& fileName) {
    // Truncating: a shorter new file must not keep the old one's tail (a copied database would be corrupt).
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(pReadByte.data()),
              static_cast<std::streamsize>(pReadByte.size()));
    out.close();
    return static_cast<bool>(out);
}

bool FileHelper::ClearDirectory(std::string path) {
    const std::string given = path;
    const std::string persistent = engine::Application::persistentDataPath();
    const std::string install = engine::Application::dataPath();
    // Containment is decided on real paths: as text, "<persistent>/../install" or a link under the persistent
    // folder would pass for a folder of the persistent data and empty the installation.
    bool meantUnderPersistent = !persistent.empty() && Contains(path, persistent);
    if (!engine::fs::IsInside(path, persistent)) {
        if (engine::fs::IsInside(path, install)) return RefuseToClear(given, "lies inside the installation");
        if (!engine::fs::DirectoryExists(path)) {
            path = persistent + "/" + path;
            meantUnderPersistent = true;
        }
    }
    const std::string real = engine::fs::RealPath(path);
    if (real == "/") return RefuseToClear(given, "is the root");
    if (!install.empty()) {
        // The persistent folder may sit inside the installation; its own folders may still be cleared.
        const bool persistentFolder = engine::fs::IsInside(real, persistent);
        if (engine::fs::IsInside(install, real)) return RefuseToClear(given, "holds the installation");
        if (engine::fs::IsInside(real, install) && !persistentFolder)
            return RefuseToClear(given, "lies inside the installation");
    }
    if (meantUnderPersistent && !engine::fs::IsInside(real, persistent))
        return RefuseToClear(given, "climbs out of the persistent data folder");
    if (!engine::fs::DirectoryExists(real)) return false;
    for (const std::string& folder : engine::fs::ListDirectories(real))
        engine::fs::DeleteDirectory(folder, true);
    for (const std::string& file : engine::fs::ListFiles(real)) engine::fs::DeleteFile(file);
    return true;
}

std::string& FileHelper::KeySetting() {
    static auto* key = new std::string(NIGHTBAR_HOTUPDATE_KEY);
    return *key;
}

const std::string& FileHelper::HotUpdateKey() {
    return KeySetting();
}
void FileHelper::SetHotUpdateKey(std::string key) {
    KeySetting() = std::move(key);
}

std::vector<std::uint8_t> FileHelper::FileDecode(std::span<const std::uint8_t> source) {
    if (source.size() >= 2 && source[0] == 'M' && source[1] == 'Z') return {source.begin(), source.end()};
    Log::KA("===>>>解密dll");
    const std::string& key = HotUpdateKey();
    const std::vector<std::uint8_t> keyBytes(key.begin(), key.end());
    return Crypt::desdecode(keyBytes, source);
}

// ---- the copy job ----

void FileHelper::FileCoperEvent::Operate() {
    if (_handleFile) _handleFile->Operate(*this);
}

void FileHelper::FileCoperEvent::Reset() {
    _handleFile.reset();
    _error.reset();
    _curCnt = 0;
    _totalCnt = 0;
    _evtType = 0;
}

std::shared_ptr<FileHelper::FileCoper> FileHelper::FileCoper::Create(std::string rawPath,
                                                                     std::string destPath, int state) {
    return std::make_shared<FileCoper>(std::move(rawPath), std::move(destPath), state);
}

FileHelper::FileCoper::FileCoper(std::string rawPath, std::string destPath, int state)
    : _fileRawPath(std::move(rawPath)), _destPath(std::move(destPath)), _state(state) {}

void FileHelper::FileCoper::Start(const std::string& ignoreFileName, OnFileCoperFinish finishCallback,
                                  OnFileCoperProgress progressCallback) {
    AddIgnoreEntry(ignoreFileName);
    m_onFileCoperFinish = std::move(finishCallback);
    m_onFileCoperProgress = std::move(progressCallback);
    Open();
    AsynHandleFile();
}

void FileHelper::FileCoper::AddIgnoreEntry(std::string fileName) {
    // Every name begins with "", so an empty entry would silently skip every job.
    if (fileName.empty()) return;
    std::replace(fileName.begin(), fileName.end(), '\\', '/');
    _ignoreFile.insert(std::move(fileName));
}

bool FileHelper::FileCoper::Open() {
    try {
        if (_state != -1) {
            if (engine::fs::FileExists(_fileRawPath))
                _fi = _fileRawPath;
            else
                RecordError(-1, _fileRawPath + " is not exist!");
        }
        if (engine::fs::FileExists(_destPath)) engine::fs::DeleteFile(_destPath);
        return true;
    } catch (const std::exception& e) {
        RecordError(-1, e.what());
        return false;
    }
}

void FileHelper::FileCoper::AsynHandleFile() {
    // The task holds the job until it has posted its finish event, which holds it until the callback ran.
    std::shared_ptr<FileCoper> self = shared_from_this();
    engine::ThreadPool::Global().Queue([self] { self->ThreadTask(); });
}

void FileHelper::FileCoper::ThreadTask() {
    if (_fi) {
        const std::string name = std::filesystem::path(*_fi).filename().string();
        bool ignored = false;
        for (const std::string& entry : _ignoreFile)
            if (name.rfind(entry, 0) == 0) ignored = true;
        if (!ignored) {
            try {
                if (_state < 0) {
                    engine::fs::DeleteFile(*_fi);
                } else {
                    const std::string folder = GetFilePath(_destPath);
                    if (!folder.empty()) engine::fs::CreateDirectories(folder);
                    if (m_canMove)
                        engine::fs::Move(*_fi, _destPath, true);
                    else
                        engine::fs::Copy(*_fi, _destPath, true);
                }
            } catch (const std::exception& e) {
                Log::Warn("MoveFileError: " + std::string(e.what()));
                // Reported too, so the caller does not believe the file is in place.
                RecordError(-1, e.what());
            }
        }
    }
    auto event = std::make_shared<FileCoperEvent>();
    event->_evtType = FileCoperEvent::s_fileHandleFinish;
    event->_handleFile = shared_from_this();
    event->_error = _error;
    Runloop::Add(std::move(event));
}

void FileHelper::FileCoper::RecordError(int code, std::string message) {
    Lum::Error error;
    error.Code(code);
    error.Description(std::move(message));
    _error = std::move(error);
}

void FileHelper::FileCoper::Operate(FileCoperEvent& mfEvt) {
    if (mfEvt._evtType == FileCoperEvent::s_fileHandleProgress) {
        if (m_onFileCoperProgress) m_onFileCoperProgress(*this, mfEvt._curCnt, mfEvt._totalCnt);
    } else if (mfEvt._evtType == FileCoperEvent::s_fileHandleFinish) {
        if (m_onFileCoperFinish) m_onFileCoperFinish(*this, mfEvt._error);
    }
}

void CoreTesting::ResetFileHelper() {
    FileHelper::SetHotUpdateKey(NIGHTBAR_HOTUPDATE_KEY);
}

}  // namespace Lum
