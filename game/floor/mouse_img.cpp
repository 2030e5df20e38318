/*
 * Builds scaled copies of one picture and hands them to the system cursor. Start makes the
 * released and pressed copies, and Update switches between them on button events and times how
 * long the pointer rests. After a long enough rest, CursorTween drives FadeStep, which makes a
 * smaller copy for each step until the cursor is hidden. The component owns all these copies, and
 * a cursor picture is replaced before the old one is freed.
 */
#include "game/floor/mouse_img.h"

#include <cmath>

#include "engine/core/console.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/platform/screen.h"
#include "engine/render/graphics.h"
#include "engine/ui/cursor.h"
#include "engine/ui/input.h"
#include "framework/app/game_app.h"

namespace {
constexpr float kDesignWidth = 750;
constexpr float kDesignHeight = 1334;
}  // namespace

float MouseImg::CameraSacle() {
    float designWidth = kDesignWidth;
    float designHeight = kDesignHeight;
    if (const Lum::GameApp* app = Lum::GameApp::Instance()) {
        designWidth = app->SCREEN_WIDTH;
        designHeight = app->SCREEN_HEIGHT;
    }
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (w <= 0 || h <= 0 || designWidth <= 0 || designHeight <= 0) return 1;
    // Only screens taller in proportion than the design are scaled. At 1080 x 2400 against 750 x
    // 1334, the height becomes 1667 in design units, giving about 1.25; a 1920 x 1080 screen gives
    // 1.
    if (h / w > designHeight / designWidth) return std::nearbyint(designWidth / w * h) / designHeight;
    return 1;
}

std::unique_ptr<engine::Texture2D> MouseImg::TextureToTexture2D(const engine::Texture& texture, int width,
                                                                int height) {
    if (width < 1 || height < 1) return nullptr;
    engine::RenderTexture* target = engine::RenderTexture::AcquireTemporary(width, height, 32);
    if (target == nullptr) return nullptr;
    // The pixels are read back from the active target, so the temporary one stays active until
    // ReadPixels is done, and the previous one returns before the temporary is released.
    engine::RenderTexture* previous = engine::RenderTexture::active();
    engine::RenderTexture::SetActive(target);
    engine::Graphics::Blit(texture, *target);
    auto copy = std::make_unique<engine::Texture2D>(texture.name(), width, height, engine::TextureFormat::RGBA32,
                                                    false);
    copy->readable = true;
    engine::World::Current().RegisterOwned(*copy);
    (void)copy->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    copy->Apply();
    engine::RenderTexture::SetActive(previous);
    engine::RenderTexture::ReleaseTemporary(target);
    return copy;
}

// The World must let go of the texture while it still exists, so the release comes before the
// reset. During shutdown there may be no World left, and then only the memory is freed. A null
// pointer is ignored, so repeated calls do no harm.
void MouseImg::Free(std::unique_ptr<engine::Texture2D>& texture) {
    if (texture == nullptr) return;
    if (engine::World* world = engine::World::CurrentOrNull()) world->ReleaseOwned(*texture);
    texture.reset();
}

MouseImg::~MouseImg() {
    Free(fadePicture_);
    for (auto& owned : ownedNew_) Free(owned);
}

void MouseImg::Start() {
    perScale = CameraSacle() * mulImg;
    const engine::Texture* picture = textureMouse.Get();
    if (picture == nullptr) {
        engine::Console().Error("MouseImg '" + object().name() + "': no textureMouse; the cursor stays the system one");
        return;
    }
    // The order fixes the indexes: 0 is released, 1 is pressed. A 64 pixel wide picture with
    // perScale 1 and factor 0.8 comes out 51 wide, as the fraction is cut off.
    for (const float factor : {mulMouseUp, mulMouseDown}) {
        const float scale = perScale * factor;
        ownedNew_.push_back(TextureToTexture2D(*picture, static_cast<int>(static_cast<float>(picture->width()) * scale),
                                               static_cast<int>(static_cast<float>(picture->height()) * scale)));
        // A copy that could not be made still gets an empty entry, so the pressed picture keeps
        // index 1.
        textureNew.push_back(ownedNew_.back() ? engine::Ref<engine::Texture2D>(*ownedNew_.back())
                                              : engine::Ref<engine::Texture2D>());
    }
    if (isOpen) engine::Cursor::SetCursor(textureNew[0], engine::Vector2(0, 0), engine::CursorMode::Software);
}

void MouseImg::Update() {
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // Movement below about 0.00001 units counts as rest, but a held button keeps the cursor awake
    // even when the pointer is still.
    if ((pointer - vec2MousePos).sqrMagnitude() < 1e-10f && !engine::Input::GetMouseButton(0)) {
        _curMouseStopTime += engine::Time().deltaTime();
        // Without the _isTweening test, each further frame of rest would start another fade.
        if (_curMouseStopTime > timeMouseStop && engine::Cursor::visible() && !_isTweening)
            CursorTween(false, 0, [] { engine::Cursor::SetVisible(false); });
    } else {
        vec2MousePos = pointer;
        engine::Cursor::SetVisible(true);
        _curMouseStopTime = 0;
    }
    if (isOpen) {
        if (engine::Input::GetMouseButtonDown(0)) {
            _isMouseClip = true;
            ShowEntry(1);
        } else if (engine::Input::GetMouseButtonUp(0)) {
            _isMouseClip = false;
            ShowEntry(0);
        }
    } else if (!isCloseSet) {
        // The flag makes the return to the default cursor happen once instead of every frame.
        isCloseSet = true;
        engine::Cursor::SetCursor(engine::Ref<engine::Texture2D>(), engine::Vector2(0, 0), engine::CursorMode::Automatic);
    }
}

void MouseImg::ShowEntry(std::size_t index) {
    // Without a source picture textureNew is empty, and button events end here.
    if (index >= textureNew.size()) return;
    engine::Cursor::SetCursor(textureNew[index], engine::Vector2(0, 0), engine::CursorMode::Software);
    Free(fadePicture_);
}

// Runs from scale up to 1 when bShow is set, otherwise from 1 down to scale, over timeMouseScale.
// The callback may be empty, and it is called even if the component has gone by then.
void MouseImg::CursorTween(bool bShow, float scale, std::function<void()> callback) {
    _isTweening = true;
    const engine::Ref<MouseImg> self(*this);
    m_tween = engine::tween::Value(bShow ? scale : 1.0f, bShow ? 1.0f : scale, timeMouseScale,
                                   [self](float value) {
                                       if (MouseImg* img = self.Get()) img->FadeStep(value);
                                   })
                  .SetTarget(engine::Ref<engine::Object>(object()))
                  .OnComplete([self, callback = std::move(callback)] {
                      if (MouseImg* img = self.Get()) img->_isTweening = false;
                      if (callback) callback();
                  });
}

// Each step scales the released picture afresh, not the previous step's copy, so blur does not
// build up. At scale 0.5 a 64 pixel picture becomes 32; at 0.01 it would be 0 and is skipped.
void MouseImg::FadeStep(float scale) {
    const engine::Texture2D* released = textureNew.empty() ? nullptr : textureNew[0].Get();
    if (released == nullptr) return;
    const int width = static_cast<int>(static_cast<float>(released->width()) * scale);
    const int height = static_cast<int>(static_cast<float>(released->height()) * scale);
    // A picture of no size cannot be made: the cursor stays as it was until the fade hides it.
    if (width < 1 || height < 1) return;
    std::unique_ptr<engine::Texture2D> picture = TextureToTexture2D(*released, width, height);
    if (picture == nullptr) return;
    engine::Cursor::SetCursor(engine::Ref<engine::Texture2D>(*picture), engine::Vector2(0, 0),
                              engine::CursorMode::Automatic);
    Free(fadePicture_);
    fadePicture_ = std::move(picture);
}

void MouseImg::OnDestroy() {
    // The fade is stopped without completing, so its callback does not hide the cursor. The
    // released and pressed pictures stay until the destructor.
    if (m_tween) m_tween.Kill(false);
    Free(fadePicture_);
}
