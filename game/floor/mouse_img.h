#pragma once
// MouseImg: the desktop cursor as a scaled picture: the released picture normally, a smaller one while
// the button is held, and a shrinking fade that hides the cursor once the mouse has rested.
//
// - textureNew[0] / [1]: the released and pressed pictures, made at Start and kept for the component's
//   life. The fade shows one picture at a time and frees the one it replaces; a press or release frees the
//   fade's last picture, and so does destroying the component.
// - Without textureMouse: a console error at Start; textureNew stays empty and nothing is shown.
#include <memory>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/render_records.h"

class MouseImg : public engine::Component {
  public:
    bool isOpen = true;
    engine::Ref<engine::Texture> textureMouse;
    float mulImg = 1;
    float mulMouseUp = 1;
    float mulMouseDown = 0.8f;
    float timeMouseStop = 4;
    float timeMouseScale = 1;
    bool isCloseSet = false;
    std::vector<engine::Ref<engine::Texture2D>> textureNew;
    float perScale = 1;
    engine::Vector3 vec2MousePos;
    float _curMouseStopTime = 0;
    bool _isMouseClip = false;
    bool _isTweening = false;
    float _curScale = 1;
    engine::tween::Tween m_tween;

    // The screen-dependent size factor against the design size (Lum::GameApp's, else 750 x 1334).
    static float CameraSacle();
    // A new readable RGBA32 texture of width x height holding the picture scaled to it, owned by the
    // caller and registered with the World; none below 1 x 1. The active render target is restored.
    static std::unique_ptr<engine::Texture2D> TextureToTexture2D(const engine::Texture& texture, int width,
                                                                 int height);
    void CursorTween(bool bShow, float scale, std::function<void()> callback);

    ~MouseImg() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowEntry(std::size_t index);
    void FadeStep(float scale);
    static void Free(std::unique_ptr<engine::Texture2D>& texture);

    std::vector<std::unique_ptr<engine::Texture2D>> ownedNew_;
    std::unique_ptr<engine::Texture2D> fadePicture_;
};
