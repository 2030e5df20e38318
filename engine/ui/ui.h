#pragma once
// UI records: canvases and their scalers, canvas groups, graphics (image, raw image, text, raycast-only),
// buttons and input fields. Rectangles are engine::RectTransform; pointer events are in ui_events.h and
// the event system in event_system.h.
//
//   auto& canvas = root.AddComponent<engine::Canvas>();          // Overlay: world units are pixels
//   auto& scaler = root.AddComponent<engine::CanvasScaler>();
//   scaler.SetReferenceMode({750, 1334}, 0.5f);
//   auto& button = buttonObject.AddComponent<engine::Button>();
//   auto token = button.onClick.Add([] { ... });
//
// Contracts:
// - A root canvas (no enabled canvas above it) is placed when it is enabled, when its mode, camera, plane
//   distance or scaler changes, and at the start of each input phase and render step: its rect is the
//   screen size / the scale factor with pivot (0.5, 0.5) except in World mode. Overlay: world position
//   (screenW/2, screenH/2, 0), no rotation, uniform scale = the factor. Camera: planeDistance along the
//   camera's forward, rotated like it, uniform scale so the rect height fills the view there
//   (2 d tan(fieldOfView/2), or 2 orthographicSize); without a live camera, or with a zero screen
//   height, as Overlay. A disabled camera still places its canvas. World: its own transform.
// - Scale factor: the root canvas's enabled CanvasScaler (constant: its factor; reference resolution R
//   with match m: 2^((1-m) log2(W/R.x) + m log2(H/R.y))), else 1. Nested canvases use their root's.
// - sortingOrder() of a nested canvas without overrideSorting is its parent canvas's.
// - Graphic::inheritedAlpha is the product of the alphas of the enabled CanvasGroups on it and above it;
//   an enabled group above it with blocksRaycasts false takes it out of the raycast.
// - A Button click counts only when it is enabled on an active object, interactable, and no enabled
//   CanvasGroup above it has interactable false; a button that does not count still takes the click.
//   onClick runs over a snapshot (handlers may remove themselves).
// - InputField's placeholder is active exactly when the text is empty.
#include <optional>
#include <string>

#include "engine/render/camera.h"
#include "engine/math/color.h"
#include "engine/core/component.h"
#include "engine/ui/layout.h"
#include "engine/core/multicast.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
#include "engine/ui/ui_events.h"
#include "engine/math/vector2.h"

namespace engine {

class TypeRegistry;

enum class CanvasRenderMode { Overlay, Camera, World };

class Canvas : public Component {
  public:
    void OnEnable() override;

    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode);
    Camera* worldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    float planeDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    // The order this canvas sorts by (a nested canvas without overrideSorting takes its parent's).
    int sortingOrder() const;
    int ownSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The nearest enabled canvas above this one, or none.
    Canvas* parentCanvas() const;
    bool isRootCanvas() const { return parentCanvas() == nullptr; }
    Canvas& rootCanvas();
    float scaleFactor() const;

    // Places this canvas when it is a root (see the contracts above).
    void ApplyPlacement();
    // Every root canvas of the current World.
    static void PlaceRootCanvases();

  private:
    friend void RegisterUiTypes(TypeRegistry& types);
    CanvasRenderMode renderMode_ = CanvasRenderMode::Overlay;
    Ref<Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    bool overrideSorting_ = false;
    int sortingOrder_ = 0;
};

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
  public:
    void OnEnable() override;
    void OnDisable() override;

    CanvasScaleMode uiScaleMode() const { return uiScaleMode_; }
    float constantScaleFactor() const { return scaleFactor_; }
    const Vector2& referenceResolution() const { return referenceResolution_; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetConstantMode(float factor);
    void SetReferenceMode(const Vector2& referenceResolution, float matchWidthOrHeight);
    // The factor for the current screen.
    float Factor() const;

  private:
    friend void RegisterUiTypes(TypeRegistry& types);
    void Replace();
    CanvasScaleMode uiScaleMode_ = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{800.0f, 600.0f};
    float matchWidthOrHeight_ = 0.0f;
};

// Marks a canvas whose graphics take pointer hits.
class GraphicRaycaster : public Component {};

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

class Graphic : public Component {
  public:
    const Color& color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    // The set material, else the default one.
    Material& material() const;
    void SetMaterial(Material* material) { material_ = material; }

    RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }
    // The nearest canvas (self included, inactive objects skipped), or none.
    Canvas* canvas() const;
    float inheritedAlpha() const;
    // An enabled CanvasGroup on this object or above it has blocksRaycasts false.
    bool blockedByGroup() const;

  private:
    friend void RegisterUiTypes(TypeRegistry& types);
    Color color_ = Color::white;
    bool raycastTarget_ = true;
    Ref<Material> material_;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic, public LayoutSource {
  public:
    Sprite* sprite() const { return sprite_.Get(); }
    void SetSprite(Sprite* sprite) { sprite_ = sprite; }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // With a sprite: its pixel size.
    bool HasLayoutSize() const override { return sprite() != nullptr; }
    float LayoutMinSize(int) const override { return 0.0f; }
    float LayoutPreferredSize(int axis) const override;

  private:
    friend void RegisterUiTypes(TypeRegistry& types);
    Ref<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    float fillAmount_ = 1.0f;
};

class RawImage : public Graphic {
  public:
    Texture* texture() const { return texture_.Get(); }
    void SetTexture(Texture* texture) { texture_ = texture; }

  private:
    friend void RegisterUiTypes(TypeRegistry& types);
    Ref<Texture> texture_;
};

class Text : public Graphic, public LayoutSource {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }

    // Measured from the text: width = the longest line's code points at 1.0 x fontSize (from U+2E80 up)
    // or 0.5 x fontSize; height = lines x fontSize x 1.2. A test may set the preferred size instead.
    bool HasLayoutSize() const override { return true; }
    float LayoutMinSize(int) const override { return 0.0f; }
    float LayoutPreferredSize(int axis) const override;
    void SetPreferredSizeOverride(const Vector2& size) { preferredOverride_ = size; }
    void ClearPreferredSizeOverride() { preferredOverride_.reset(); }

  private:
    friend void RegisterUiTypes(TypeRegistry& types);
    std::string text_;
    int fontSize_ = 14;
    std::optional<Vector2> preferredOverride_;
};

// Takes pointer hits and draws nothing.
class RaycastOnlyGraphic : public Graphic {};

class Button : public Component, public PointerClickHandler {
  public:
    class ClickEvent : public Multicast<> {
      public:
        void RemoveAllListeners() { Clear(); }
    };
    ClickEvent onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Active, enabled, interactable and not under a non-interactable group.
    bool IsClickable() const;
    void OnPointerClick(PointerEventData& data) override;
    // The click rule without a pointer, for tests.
    void SimulateClick();

  private:
    friend void RegisterUiTypes(TypeRegistry& types);
    bool interactable_ = true;
};

class InputField : public Component {
  public:
    void Awake() override { Refresh(); }
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    Text* textComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* placeholder);

  private:
    friend void RegisterUiTypes(TypeRegistry& types);
    void Refresh();
    std::string text_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
};

// Every enabled CanvasGroup on obj and above it, nearest first.
std::vector<CanvasGroup*> CanvasGroupsAbove(const SceneObject& obj);

}  // namespace engine
