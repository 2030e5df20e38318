#pragma once
// Game::UIUtility: the game's shortcuts onto the UI manager and the asset facade. ShowToast drops an empty
// text and any toast asked for less than 1.5 s of real time after the last one shown (the run starts at 0).
// The loaders fill a UI image from a bundle by raw path and short name; a missing asset logs on TEQ and
// clears the image only when asked to.
//
//   Game::UIUtility::ShowNotEnoughMoney();
//   Game::UIUtility::LoadSprite(*icon, "beer", "Icons", false, true);   // released with the scene
//   Game::UIUtility::LoadTexture(*photo, "picture", "GridPaint", true, true);
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/render_records.h"
#include "engine/ui/ui.h"

namespace Game {

class UIUtility {
  public:
    UIUtility() = delete;

    static constexpr float kToastGap = 1.5f;

    static void ShowToast(const std::string& text, float closeTime);
    static void ShowAdNotReady();
    static void ShowNotEnoughMoney();
    static void ShowNotEnoughLevels();

    // The image's sprite = the asset when it is a sprite, else none. isAutoRelease ties the handle to the
    // scene's marker object; otherwise the handle stays held.
    static void LoadSprite(engine::Image& image, const std::string& spriteName, const std::string& folderName,
                           bool isUseNull, bool isAutoRelease);
    // The raw image's texture = the asset when it is a texture, else none.
    static void LoadTexture(engine::RawImage& image, const std::string& texName, const std::string& folderName,
                            bool isUseNull, bool isAutoRelease);
    // A sprite over the whole texture (pivot at the corner, one pixel per unit), owned by the image's object
    // through ImageSpriteOwner.
    static void LoadTexture(engine::Image& image, const std::string& texName, const std::string& folderName,
                            bool isUseNull, bool isAutoRelease);

    // Back to no toast shown. Test fixtures only.
    static void ResetForTests() { m_Time = 0.0f; }

  private:
    // Real time of the last toast shown.
    static inline float m_Time = 0.0f;
};

// Owns the sprite that LoadTexture made for the image on its object: the next one replaces and frees it,
// and it goes with the object, so the image's sprite reads null afterwards instead of dangling.
class ImageSpriteOwner : public engine::Component {
  public:
    ImageSpriteOwner() = default;
    ImageSpriteOwner(const ImageSpriteOwner&) = delete;
    ImageSpriteOwner& operator=(const ImageSpriteOwner&) = delete;
    ~ImageSpriteOwner() override;

    // Takes sprite (registered with the World, so that Refs find it), frees the one held before, and returns
    // the new one.
    engine::Sprite* Own(std::unique_ptr<engine::Sprite> sprite);
    engine::Sprite* sprite() const { return sprite_.get(); }

  private:
    std::unique_ptr<engine::Sprite> sprite_;
};

}  // namespace Game
