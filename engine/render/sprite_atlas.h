#pragma once
// engine::SpriteAtlas: a set of sprites packed over one texture, loaded from a ".spriteatlas" entry.
//
//   engine::Ref<engine::SpriteAtlas> ui = bundle->Load<engine::SpriteAtlas>("ui_atlas");
//   engine::Ref<engine::Sprite> ok = ui->GetSprite("btn_ok");        // null when the atlas has none
//
// Format: {"texture": "ui_atlas", "sprites": [{"name": "btn_ok", "rect": [0, 0, 64, 32], "pivot": [0.5, 0.5],
// "pixelsPerUnit": 100}, ...]}. Every element of "sprites" is a sprite document (the ".sprite" kind) with a
// required, unique "name"; "texture" is optional text.
//
// Contracts:
// - The atlas owns its sprites: they live as long as the atlas, and their Refs read null once it is
//   destroyed (with its bundle). GetSprite hands out those sprites, not copies.
// - GetSprite compares names exactly; a name the atlas does not hold gives null.
// - A malformed document fails the load with a JSON pointer to the fault ("/sprites/2/rect: ...").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"

namespace engine {

class TypeRegistry;

class SpriteAtlas : public Object {
  public:
    explicit SpriteAtlas(std::string name) : Object(std::move(name)) {}
    ~SpriteAtlas() override;

    const std::string& textureName() const { return textureName_; }
    std::size_t spriteCount() const { return sprites_.size(); }
    Ref<Sprite> GetSprite(std::string_view name) const;
    // Every sprite, in document order.
    std::vector<Ref<Sprite>> GetSprites() const;

    // Parses a document; on failure the atlas is unchanged and `error` holds "<pointer>: <cause>".
    bool Parse(std::string_view json, std::string& error);

  private:
    std::string textureName_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

// The "engine.SpriteAtlas" type and the ".spriteatlas" kind.
void RegisterSpriteAtlasTypes(TypeRegistry& types);

}  // namespace engine
