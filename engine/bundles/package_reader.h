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
// - Init() is the application's start-up call: it records that the reader was set up (initialised() reads
//   true until Reset()). Readers work without it; it keeps nothing else.
#include <cstdint>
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

    const std::string& root() const { return root_; }

  private:
    std::optional<std::string> Resolve(std::string_view relative) const;

    std::string root_;
};

}  // namespace engine
