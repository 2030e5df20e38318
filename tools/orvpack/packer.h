#pragma once
// The content packer: turns a content folder described by its pack.json into bundles.
//
//   orvpack::RegisterContentChecks();                     // the schema checks of the content kinds
//   orvpack::Result result = orvpack::Pack("content", "build/content");
//   for (const auto& e : result.errors) std::cerr << e.Text() << "\n";   // "file:line:column: message"
//   return result.exitCode;                               // 0, 1 for content errors, 2 for I/O errors
//
// Contracts:
// - Input: <content>/pack.json = {"format":1, "platformName", "resources":{"source","output"},
//   "bundleFolder", "bundles":[{"name","source","rawPath","language":"Default","variant":"",
//   "dependencies":[...]}]}. Each file of a bundle's source folder (hidden files and folders skipped) becomes
//   the entry "<language>/<rawPath>/<relative path>"; each file of the resources source becomes the entry
//   "<relative path>".
// - Output under <out>: the resources pack, every bundle, "manifest.orv" with "Manifest.txt", the bare-zip
//   bundle "<platformName>" with "BundleManifest.manifest" (XXH3-128 of every ".orv" file written), and
//   "buildInfo.json", all in the bundle folder except the resources pack. Every file is written atomically.
// - Checks before anything is written: JSON syntax of every content file, the registered schema checks,
//   asset references ({"bundle","asset"} and same-bundle {"asset"}) naming an existing asset of the same
//   bundle or of a declared (transitive) dependency, no dependency cycle, no ambiguous path-map key, safe
//   entry paths and bundle names, ASCII bundle names, raw paths, language folders and file names (keys fold
//   ASCII case only). Any error writes nothing.
// - The output is byte-identical for the same input: entries sorted by path, fixed zip time, attributes
//   and compression level, JSON written in a fixed order.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvpack {

struct Diagnostic {
    std::string file;
    std::size_t line = 1;
    std::size_t column = 1;
    std::string message;
    // "file:line:column: message".
    std::string Text() const;
};

struct Result {
    int exitCode = 0;
    std::vector<Diagnostic> errors;
    std::vector<std::string> written;  // output files, relative to the output folder, in writing order
};

Result Pack(const std::string& contentDir, const std::string& outputDir);

// One schema problem of a content file: where (a JSON pointer into the document) and what.
struct SchemaProblem {
    std::string pointer;
    std::string message;
};
// Checks a parsed content file of one kind; `entryPath` is the file's path inside its bundle.
using SchemaCheck = std::function<void(const std::string& entryPath, const nlohmann::ordered_json& document,
                                       std::vector<SchemaProblem>& problems)>;

// Sets the check of an extension (".scene", ".template", ".asset"), replacing an earlier one.
void SetSchemaCheck(const std::string& extension, SchemaCheck check);
void ClearSchemaChecks();

// Installs the schema checks of every content kind (content_checks.cpp).
void RegisterContentChecks();

}  // namespace orvpack
