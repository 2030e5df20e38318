#pragma once
// The manifest writer behind `orvmeta <folder> --version N --out <meta.json>`: every regular file under the
// folder, by its relative "/" name in byte order, with its MD5 (lower-case hex) and its size as decimal text.
//
//   std::string error;
//   if (!orvmeta::WriteManifest("build/update-set", 7, "build/update-set/meta.json", error)) Fail(error);
//
// A name the update controller would refuse (Lum::ResManifest::NameProblem) is an error
// ("<name>: unsafe name (<why>)"), and so is a file that cannot be read; nothing is written then. The output
// file itself is left out when it lies inside the folder.
#include <string>

namespace orvmeta {

// The manifest's text, or "" with `error` set.
std::string ManifestText(const std::string& folder, int version, std::string& error,
                         const std::string& skip = "");
// Writes it atomically to `out`.
bool WriteManifest(const std::string& folder, int version, const std::string& out, std::string& error);

}  // namespace orvmeta
