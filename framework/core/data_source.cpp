#include "framework/core/data_source.h"

#include "engine/scene/resource_store.h"
#include "engine/bundles/text_asset.h"
#include "engine/core/time.h"
#include "framework/core/log.h"

namespace Lum {

DataSource::Reading DataSource::Read(const std::string& path) {
    Reading reading;
    reading.begin = engine::Time().realtimeSinceStartup();
    engine::Ref<engine::TextAsset> asset = engine::ResourceStore::Load<engine::TextAsset>(path);
    if (!asset) return reading;
    try {
        reading.json = nlohmann::ordered_json::parse(asset->text());
    } catch (const nlohmann::json::parse_error& e) {
        throw DataSourceError("data resource '" + path + "': malformed JSON: " + e.what());
    }
    if (!reading.json->is_object())
        throw DataSourceError("data resource '" + path + "': the top level is not a JSON object");
    return reading;
}

void DataSource::WriteCost(const std::string& path, const Reading& reading) {
    Log::WarnFormat("Json open data path: {0} cost :{1} ", path,
                    engine::Time().realtimeSinceStartup() - reading.begin);
}

void DataSource::ThrowBadMember(const std::string& path, const std::string& member, const char* what) {
    throw DataSourceError("data resource '" + path + "': member '" + member + "': " + what);
}

void DataSource::ThrowOtherType(const std::string& name) {
    throw DataSourceError("data '" + name + "' is kept as another record type");
}

}  // namespace Lum
