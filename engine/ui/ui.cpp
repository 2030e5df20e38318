/*
 * Places root canvases in the world, works out their scale, and resolves what graphics and buttons
 * inherit from the objects above them. Setters that affect placement or an input field's display
 * store the value and reapply it at once. Inherited values are not cached: each query walks up the
 * parents, so a hierarchy change shows in the next query and the cost grows with depth. Text sizes
 * are estimated from code points, without font metrics.
 */
#include "engine/ui/ui.h"

#include <cmath>

#include "engine/math/scalar_math.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_frame.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Camera-mode placement; false when the canvas is to be placed as Overlay.
bool PlaceOnCamera(Canvas& canvas, const RectTransform& rect) {
    if (canvas.renderMode() != CanvasRenderMode::Camera) return false;
    const Camera* camera = canvas.worldCamera();
    // ApplyPlacement must have set the rect size before this call, since the scale is derived from
    // it.
    const float rectHeight = rect.sizeDelta().y;
    // The negated comparison also rejects a NaN height, which a plain <= 0 test would let through.
    if (camera == nullptr || !(rectHeight > 0.0f)) return false;
    const float d = canvas.planeDistance();
    // fieldOfView is the full vertical angle in degrees, hence the half. At distance 100 and 60
    // degrees the view is about 115.5 high, so a rect 1334 high gets a scale of about 0.087.
    const float viewHeight = camera->orthographic
                                 ? 2.0f * camera->orthographicSize
                                 : 2.0f * d * std::tan(camera->fieldOfView * 0.5f * math::kDeg2Rad);
    const float scale = viewHeight / rectHeight;
    const Transform& eye = camera->transform();
    canvas.transform().SetPositionAndRotation(eye.position() + eye.forward() * d, eye.rotation());
    canvas.transform().SetLocalScale(Vector3(scale, scale, scale));
    return true;
}

}  // namespace

// ---- Canvas ----

void Canvas::OnEnable() {
    detail::EnsureUiFrame();
    ApplyPlacement();
}

void Canvas::SetRenderMode(CanvasRenderMode mode) {
    renderMode_ = mode;
    ApplyPlacement();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    ApplyPlacement();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    ApplyPlacement();
}

// The walk starts at the parent, so a canvas never finds itself, and a disabled canvas is passed
// over in favour of one higher up.
Canvas* Canvas::parentCanvas() const {
    for (Transform* t = transform().parent(); t != nullptr; t = t->parent())
        for (Canvas* c : t->object().GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

Canvas& Canvas::rootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->parentCanvas()) canvas = parent;
    return *canvas;
}

int Canvas::sortingOrder() const {
    if (overrideSorting_) return sortingOrder_;
    const Canvas* parent = parentCanvas();
    // Recursion climbs until a canvas overrides sorting or has no parent canvas. A nested canvas
    // with order 2 and no override under a root with order 5 reports 5.
    return parent ? parent->sortingOrder() : sortingOrder_;
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* parent = root->parentCanvas()) root = parent;
    // Only scalers on the root object count, and the first enabled one wins; a scaler on a nested
    // canvas has no effect here.
    for (CanvasScaler* scaler : root->GetComponents<CanvasScaler>())
        if (scaler->enabled()) return scaler->Factor();
    return 1.0f;
}

void Canvas::ApplyPlacement() {
    // Callers need not filter: nested, inactive and World-mode canvases leave here with their
    // transforms untouched.
    if (!isActiveAndEnabled() || !isRootCanvas() || renderMode_ == CanvasRenderMode::World) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) rect = &object().AddComponent<RectTransform>();
    const float factor = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // With both anchors at the same point, the size delta below is the full size of the rect.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0.5f, 0.5f});
    // Dividing here and scaling by the same factor below cancel out: a 1500 x 2668 screen at
    // factor 2 gives a 750 x 1334 rect that still covers 1500 x 2668 world units.
    rect->SetSizeDelta(screen / factor);
    if (PlaceOnCamera(*this, *rect)) return;
    transform().SetPosition(Vector3(screen.x * 0.5f, screen.y * 0.5f, 0.0f));
    transform().SetRotation(Quaternion::identity);
    transform().SetLocalScale(Vector3(factor, factor, factor));
}

void Canvas::PlaceRootCanvases() {
    World* world = World::CurrentOrNull();
    if (world == nullptr) return;
    for (Canvas* canvas : world->FindComponents<Canvas>()) canvas->ApplyPlacement();
}

// ---- CanvasScaler ----

void CanvasScaler::OnEnable() {
    Replace();
}

void CanvasScaler::OnDisable() {
    Replace();
}

// Enabling, disabling and mode changes all come through here because each can alter the factor.
// Without a Canvas on the same object nothing happens.
void CanvasScaler::Replace() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->ApplyPlacement();
}

void CanvasScaler::SetConstantMode(float factor) {
    uiScaleMode_ = CanvasScaleMode::ConstantPixelSize;
    scaleFactor_ = factor;
    Replace();
}

void CanvasScaler::SetReferenceMode(const Vector2& referenceResolution, float matchWidthOrHeight) {
    uiScaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    referenceResolution_ = referenceResolution;
    matchWidthOrHeight_ = matchWidthOrHeight;
    Replace();
}

float CanvasScaler::Factor() const {
    // The constant factor goes through the final check too, so a zero or negative setting yields
    // 1.
    float factor = scaleFactor_;
    if (uiScaleMode_ == CanvasScaleMode::ScaleWithScreenSize) {
        // Blending logarithms makes opposite ratios cancel: twice the reference width and half its
        // height at match 0.5 give 2^(0.5 - 0.5) = 1, where a plain average would give 1.25.
        const double m = matchWidthOrHeight_;
        const double w = std::log2(static_cast<double>(Screen::width()) / referenceResolution_.x);
        const double h = std::log2(static_cast<double>(Screen::height()) / referenceResolution_.y);
        factor = static_cast<float>(std::exp2((1.0 - m) * w + m * h));
    }
    // A zero screen or reference would make the canvas infinitely large.
    return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

// ---- Graphic and its kinds ----

std::vector<CanvasGroup*> CanvasGroupsAbove(const SceneObject& obj) {
    std::vector<CanvasGroup*> out;
    for (const Transform* t = &obj.transform(); t != nullptr; t = t->parent())
        for (CanvasGroup* g : t->object().GetComponents<CanvasGroup>())
            if (g->enabled()) out.push_back(g);
    return out;
}

Material& Graphic::material() const {
    Material* own = material_.Get();
    return own ? *own : Material::Default();
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

float Graphic::inheritedAlpha() const {
    float alpha = 1.0f;
    for (const CanvasGroup* g : CanvasGroupsAbove(object())) alpha *= g->alpha;
    return alpha;
}

bool Graphic::blockedByGroup() const {
    for (const CanvasGroup* g : CanvasGroupsAbove(object()))
        if (!g->blocksRaycasts) return true;
    return false;
}

void Image::SetFillAmount(float amount) {
    // NaN needs its own case because std::clamp would return it unchanged.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

float Image::LayoutPreferredSize(int axis) const {
    const Sprite* s = sprite();
    if (s == nullptr) return 0.0f;
    return axis == 0 ? s->rect().width : s->rect().height;
}

namespace {

// Code points of UTF-8 text; a malformed byte counts as one narrow character.
template <typename Visit>
void ForEachCodePoint(const std::string& text, Visit&& visit) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence length; a stray continuation byte matches
        // none of the patterns and falls to 1.
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is read as single bytes, which keeps the loop
        // below within bounds.
        if (i + static_cast<std::size_t>(length) > text.size()) length = 1;
        // The mask strips the length bits from the lead byte. For E4 B8 AD the length is 3, the
        // mask 0x0F, and the pieces 0x4, 0x38 and 0x2D combine to U+4E2D.
        char32_t cp = length == 1 ? b : b & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        visit(cp);
        i += static_cast<std::size_t>(length);
    }
}

}  // namespace

float Text::LayoutPreferredSize(int axis) const {
    if (preferredOverride_) return (*preferredOverride_)[static_cast<std::size_t>(axis)];
    const float size = static_cast<float>(fontSize_);
    // Counting starts at one, so empty text still has the height of a line: 16.8 at font size 14.
    int lines = 1;
    float line = 0.0f;
    float widest = 0.0f;
    ForEachCodePoint(text_, [&](char32_t cp) {
        if (cp == U'\n') {
            ++lines;
            widest = std::max(widest, line);
            line = 0.0f;
            return;
        }
        line += (cp >= 0x2E80 ? 1.0f : 0.5f) * size;
    });
    widest = std::max(widest, line);
    return axis == 0 ? widest : static_cast<float>(lines) * size * 1.2f;
}

// ---- Button, InputField ----

bool Button::IsClickable() const {
    // The button's own state is checked first, which spares the walk up the parents when it
    // already rules the click out.
    if (!isActiveAndEnabled() || !interactable_) return false;
    for (const CanvasGroup* g : CanvasGroupsAbove(object()))
        if (!g->interactable) return false;
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsClickable()) onClick.Invoke();
}

void Button::SimulateClick() {
    if (IsClickable()) onClick.Invoke();
}

void InputField::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

// Called after each setter and from Awake, so the parts may be assigned in any order and either
// may be absent.
void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) t->SetText(text_);
    // This switches the placeholder's whole object, so anything else on that object or beneath it
    // is hidden as well.
    if (Graphic* p = placeholder_.Get()) p->object().SetActive(text_.empty());
}

}  // namespace engine
