#pragma once
// Read-only access to the files shipped with the application, by a path relative to the package's asset
// folder.
//
//   engine::PackageReader reader;                         // rooted at the current package folder
//   if (reader.Exists("Settings/config.db")) bytes = *reader.ReadAll("Settings/config.db");
//
// Contracts:
// - The root is the streaming-assets folder; on the Android kind it is "<dataPath>/assets", a folder
//   standing in for the package's "assets/" entries. A reader made with an explicit root uses that folder.
//   The root is taken when the reader is made.
// - Exists is true for a file, FolderExists for a folder; ReadAll gives the whole file or nothing.
// - Names resolve only inside the root: an absolute name, one whose ".." climbs above the root, one with a
//   NUL byte, or one that reaches outside through a symbolic link reads as not found, with one console
//   warning "package reader: '<name>' is outside the package". Names from downloaded manifests reach here.
// - On the Android kind, when the data path names a regular file, that file is the package zip and names
//   are its "assets/<name>" entries (symbolic-link entries read as missing); the same containment rules
//   apply. A data path that names a folder keeps the folder stand-in above.
// - ReadAllAsync reads on a pool thread; its handle's IsDone() can be awaited by a routine.
// - Init() is the application's start-up call: it records that the reader was set up (initialised() reads
//   true until Reset()). Readers work without it; it keeps nothing else.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PackageReader {
  public:
    PackageReader();
    explicit PackageReader(std::string root);

    // The folder a default-made reader uses now.
    static std::string DefaultRoot();

    static void Init();
    static bool initialised();
    static void Reset();

    bool Exists(std::string_view relative) const;
    bool FolderExists(std::string_view relative) const;
    std::optional<std::vector<std::uint8_t>> ReadAll(std::string_view relative) const;

    // The result of ReadAllAsync: bytes() is valid once IsDone().
    class AsyncRead {
      public:
        bool IsDone() const { return done_.load(std::memory_order_acquire); }
        const std::optional<std::vector<std::uint8_t>>& bytes() const { return bytes_; }

      private:
        friend class PackageReader;
        std::atomic<bool> done_{false};
        std::optional<std::vector<std::uint8_t>> bytes_;
    };
    std::shared_ptr<AsyncRead> ReadAllAsync(std::string relative) const;

    // The package zip in use, or "" for a folder.
    const std::string& zipPath() const { return zip_; }

    const std::string& root() const { return root_; }

  private:
    std::optional<std::string> Resolve(std::string_view relative) const;
    // The entry name "assets/<normalised name>", or none (with the warning) when it leaves the package.
    std::optional<std::string> EntryName(std::string_view relative) const;

    std::string root_;
    std::string zip_;
};

}  // namespace engine
