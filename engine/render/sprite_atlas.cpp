/*
 * Builds an atlas from one JSON document by handing each element to the registered sprite kind,
 * then taking ownership of the sprites that come back. Parse collects everything in locals and
 * swaps it in at the end, telling the current World which sprites leave and which arrive. The
 * World must hear of a departing sprite while it still exists, which fixes the order of steps both
 * in Parse and in the destructor.
 */
#include "engine/render/sprite_atlas.h"

#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/bundles/asset_kinds.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// The span borrows the string's memory, so the string must outlive every use of the span.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// "/rect: expected ..." from the sprite kind becomes "/sprites/<i>/rect: expected ...".
std::string Nested(std::size_t index, const std::string& error) {
    const std::string at = fmt::format("/sprites/{}", index);
    // With index 2, "/: bad" becomes "/sprites/2: bad", since substr(1) drops only the slash;
    // "/rect: bad" becomes "/sprites/2/rect: bad", and text without a pointer, "bad", becomes
    // "/sprites/2: bad".
    if (error.rfind("/: ", 0) == 0) return at + error.substr(1);
    if (!error.empty() && error.front() == '/') return at + error;
    return fmt::format("{}: {}", at, error);
}

}  // namespace

// The body runs before the members are destroyed, so each sprite is still alive when the World
// releases it.
SpriteAtlas::~SpriteAtlas() {
    if (World* world = World::CurrentOrNull())
        for (const auto& sprite : sprites_) world->ReleaseOwned(*sprite);
}

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    // A linear scan in document order, so the cost grows with the number of sprites.
    for (const auto& sprite : sprites_)
        if (sprite->name() == name) return Ref<Sprite>(sprite.get());
    return nullptr;
}

std::vector<Ref<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<Ref<Sprite>> out;
    out.reserve(sprites_.size());
    for (const auto& sprite : sprites_) out.emplace_back(sprite.get());
    return out;
}

bool SpriteAtlas::Parse(std::string_view json, std::string& error) {
    const Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "/: not a JSON object";
        return false;
    }
    // Stays empty when the document has no "texture", so parsing again without one clears the
    // earlier name.
    std::string texture;
    if (const auto it = doc.find("texture"); it != doc.end()) {
        if (!it->is_string()) {
            error = "/texture: expected text";
            return false;
        }
        texture = it->get<std::string>();
    }
    const auto list = doc.find("sprites");
    if (list == doc.end() || !list->is_array()) {
        error = "/sprites: expected an array of sprites";
        return false;
    }
    std::vector<std::unique_ptr<Sprite>> sprites;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& element = (*list)[i];
        if (!element.is_object()) {
            error = fmt::format("/sprites/{}: expected a sprite document", i);
            return false;
        }
        const auto name = element.find("name");
        if (name == element.end()) {
            error = fmt::format("/sprites/{}: a sprite of an atlas needs its \"name\"", i);
            return false;
        }
        if (!name->is_string() || name->get<std::string>().empty()) {
            error = fmt::format("/sprites/{}/name: expected the sprite's name", i);
            return false;
        }
        // insert reports false in second when the name is already there, which catches duplicates
        // before the sprite is loaded.
        if (!names.insert(name->get<std::string>()).second) {
            error = fmt::format("/sprites/{}/name: sprite '{}' is listed twice", i, name->get<std::string>());
            return false;
        }
        // Each element is a sprite document: the sprite kind reads it, so both stay one format.
        const std::string text = element.dump();
        // The made-up entry name, such as "btn_ok.sprite", carries the extension under which the
        // sprite kind is looked up.
        const std::string entry = name->get<std::string>() + ".sprite";
        LoadedAsset loaded =
            AssetKinds::Load(AssetSource{"", entry, name->get<std::string>(), BytesOf(text)});
        if (!loaded.ok()) {
            error = Nested(i, loaded.error);
            return false;
        }
        // The cast comes before ownership is given up: if the loaded object is not a Sprite,
        // `loaded` still owns it and frees it on return.
        auto* sprite = dynamic_cast<Sprite*>(loaded.owned.get());
        if (sprite == nullptr) {
            error = fmt::format("/sprites/{}: the sprite kind is not installed", i);
            return false;
        }
        loaded.owned.release();
        sprites.emplace_back(sprite);
    }
    if (World* world = World::CurrentOrNull()) {
        // Must precede the assignment to sprites_ below, which destroys the old sprites.
        for (const auto& old : sprites_) world->ReleaseOwned(*old);
        for (const auto& sprite : sprites) world->RegisterOwned(*sprite);
    }
    textureName_ = std::move(texture);
    sprites_ = std::move(sprites);
    return true;
}

void RegisterSpriteAtlasTypes(TypeRegistry& types) {
    types.Class<SpriteAtlas>("engine.SpriteAtlas");
    AssetKinds::Register(".spriteatlas", [](const AssetSource& source) -> LoadedAsset {
        auto atlas = std::make_unique<SpriteAtlas>(std::string(source.name));
        std::string error;
        if (!atlas->Parse({reinterpret_cast<const char*>(source.bytes.data()), source.bytes.size()}, error))
            return LoadedAsset::Failure(error);
        return LoadedAsset::Owned(std::move(atlas));
    });
}

}  // namespace engine
