#include "framework/assets/bundle.h"

#include <algorithm>
#include <string_view>

#include "engine/bundles/bundle_writer.h"
#include "framework/assets/bundles.h"

namespace Lum {

// The packer writes SECRET as the ".orv" header; nothing reads it back.
static_assert(std::string_view(Bundle::SECRET).size() == engine::BundleWriter::kOrvHeader.size() &&
              std::equal(engine::BundleWriter::kOrvHeader.begin(), engine::BundleWriter::kOrvHeader.end(),
                         Bundle::SECRET));

namespace {
bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}
}  // namespace

Bundle::Bundle(std::string url, engine::Hash128 hash) : path_(std::move(url)), version_(hash) {}

Bundle::~Bundle() = default;

void Bundle::Release() {
    if (--references_ <= 0) Bundles::NoteMaybeUnused();
}

std::uint64_t Bundle::Offset() const {
    return EndsWith(path_, ".orv") ? 7 : 0;
}

void Bundle::Fail(std::string text) {
    error_ = std::move(text);
    L(LogType::Error, name_, *error_);
}

void Bundle::OnLoad() {
    if (!path_.empty()) _assetBundle = engine::BundleFile::Open(path_, Offset());
    if (!_assetBundle) Fail(path_ + " LoadFromFile failed.");
}

void Bundle::OnUnload() {
    if (engine::BundleFile* b = _assetBundle.Get()) b->Unload(true);
    _assetBundle = nullptr;
}

engine::Ref<engine::Object> Bundle::LoadAsset(std::string_view assetName, engine::AssetType assetType) {
    if (error()) return nullptr;
    engine::BundleFile* b = assetBundle().Get();
    if (!b) return nullptr;
    return b->Load(assetName, assetType);
}

std::optional<std::vector<engine::Ref<engine::Object>>> Bundle::LoadAllAssets(std::string_view) {
    if (error()) return std::nullopt;
    engine::BundleFile* b = assetBundle().Get();
    if (!b) return std::nullopt;
    return b->LoadAll(engine::AssetType::Any());
}

std::shared_ptr<engine::AssetRequest> Bundle::LoadAssetAsync(std::string_view assetName,
                                                             engine::AssetType assetType) {
    if (error()) return nullptr;
    engine::BundleFile* b = assetBundle().Get();
    if (!b) return nullptr;
    return b->LoadAsync(assetName, assetType);
}

void BundleAsync::OnLoad() {
    request_ = engine::BundleFile::OpenAsync(path(), Offset());
    if (!request_) Fail(path() + " LoadFromFileAsync falied.");
}

float BundleAsync::progress() {
    if (error()) return 1.0f;
    return request_ ? request_->progress() : 0.0f;
}

void BundleAsync::NoteFinished() {
    if (noted_ || !request_ || !request_->isDone() || request_->bundle()) return;
    noted_ = true;
    L(LogType::Error, name(), path() + " opened no bundle.");
}

bool BundleAsync::isDone() {
    if (error()) return true;
    if (!request_ || !request_->isDone()) return false;
    NoteFinished();
    return true;
}

engine::Ref<engine::BundleFile> BundleAsync::assetBundle() {
    if (error() || !request_) return nullptr;
    return request_->bundle();
}

void BundleAsync::OnUnload() {
    if (request_) {
        if (engine::BundleFile* b = request_->bundle().Get()) b->Unload(true);
    }
    request_.reset();
}

void BundleWWW::OnLoad() {
    constexpr std::string_view kFile = "file://";
    if (path().rfind(kFile, 0) != 0) {
        Fail(path() + " LoadFromFileAsync falied.");
        return;
    }
    request_ = engine::BundleFile::OpenAsync(path().substr(kFile.size()), 0);
    if (!request_) Fail(path() + " LoadFromFileAsync falied.");
}

}  // namespace Lum
