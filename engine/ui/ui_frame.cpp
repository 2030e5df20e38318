/*
 * Hooks two functions into a World's frame, one that passes input to the UI and one that settles
 * layout before drawing, and describes the UI classes to the type registry. EnsureUiFrame does the
 * hooking and can be called repeatedly, because it compares the object table's serial with the one
 * it served last. The two frame functions keep no state of their own and work through static calls
 * on the input, canvas, touch and layout classes. RegisterUiTypes works on the registry it is
 * given and does not depend on the hooks.
 */
#include "engine/ui/ui_frame.h"

#include <cstdint>

#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/render_records.h"
#include "engine/ui/screen_depth.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_gesture_events.h"
#include "engine/ui/touch_gestures.h"
#include "engine/core/type_registry.h"
#include "engine/ui/ui.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Canvases are placed before the event system runs because the raycast builds its matrices from
// the transforms, so hits would otherwise be tested against the previous placement. Gesture events
// come last since they take the fingers that TouchGestures::Update has just refreshed.
void InputPhase() {
    Input::BeginFrame();
    Canvas::PlaceRootCanvases();
    // Without a current event system only the pointer dispatch is skipped; touch fingers are still
    // updated.
    if (EventSystem* system = EventSystem::current()) system->Process();
    TouchGestures::Update();
    TouchGestureEvents::Update(TouchGestures::fingers());
}

// Canvases are placed a second time because handlers run since the input phase may have changed
// them, and the layouts are then rebuilt on the new placement.
void RenderStep() {
    Canvas::PlaceRootCanvases();
    LayoutRebuilder::RebuildAll();
}

}  // namespace

namespace detail {

void EnsureUiFrame() {
    World* world = World::CurrentOrNull();
    // Returns before the serial is recorded, so a call made too early does not stop a later one
    // from installing the hooks.
    if (world == nullptr || currentObjects == nullptr) return;
    // The object table's serial names the World: a new World gets the hooks (and fresh input) again.
    static std::uint32_t installedFor = 0;
    // With serial 3 the first call installs and further calls return here; a new World with serial
    // 4 installs again. Serials must be non-zero, as 0 is the start value.
    if (installedFor == currentObjects->serial) return;
    // Recorded before the calls below, so that if one of them led back here the hooks would not be
    // added twice.
    installedFor = currentObjects->serial;
    Input::Reset();
    world->AddSystem(FrameSlot::Input, kInputOrder, "ui input", InputPhase);
    world->AddSystem(FrameSlot::Render, kLayoutOrder, "ui layout", RenderStep);
}

}  // namespace detail

// The registered name is the string, not the C++ identifier, so renaming a member leaves it
// unchanged. Member pointers reach the fields directly, so no setter runs on a write through them.
// Base classes are registered ahead of the classes that name them; keep that order when adding
// types.
void RegisterUiTypes(TypeRegistry& types) {
    types.Class<Texture>("engine.Texture");
    types.Class<Texture2D>("engine.Texture2D").Base<Texture>();
    types.Class<RenderTexture>("engine.RenderTexture").Base<Texture>();
    types.Class<Sprite>("engine.Sprite");
    types.Class<Material>("engine.Material");
    // The raycast derives a rect's size from these values: anchors 0 to 1 in a parent 200 wide
    // with a sizeDelta of -20 give a width of 180.
    types.Component<RectTransform>("engine.RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_);
    types.Component<Canvas>("engine.Canvas")
        .Field("renderMode", &Canvas::renderMode_)
        .Field("worldCamera", &Canvas::worldCamera_)
        .Field("planeDistance", &Canvas::planeDistance_)
        .Field("overrideSorting", &Canvas::overrideSorting_)
        .Field("sortingOrder", &Canvas::sortingOrder_);
    types.Component<CanvasScaler>("engine.CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode_)
        .Field("scaleFactor", &CanvasScaler::scaleFactor_)
        .Field("referenceResolution", &CanvasScaler::referenceResolution_)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight_);
    types.Component<GraphicRaycaster>("engine.GraphicRaycaster");
    // In the raycast, an enabled group with blocksRaycasts false takes its whole subtree out, and
    // a nested group set to true cannot bring it back.
    types.Component<CanvasGroup>("engine.CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("interactable", &CanvasGroup::interactable);
    // Shared fields are registered once here, and the graphic kinds below add only their own
    // through Base.
    types.Component<Graphic>("engine.Graphic")
        .Field("color", &Graphic::color_)
        .Field("raycastTarget", &Graphic::raycastTarget_)
        .Field("material", &Graphic::material_);
    types.Component<Image>("engine.Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite_)
        .Field("type", &Image::type_)
        .Field("fillAmount", &Image::fillAmount_);
    types.Component<RawImage>("engine.RawImage").Base<Graphic>().Field("texture", &RawImage::texture_);
    types.Component<Text>("engine.Text")
        .Base<Graphic>()
        .Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_);
    types.Component<RaycastOnlyGraphic>("engine.RaycastOnlyGraphic").Base<Graphic>();
    types.Component<Button>("engine.Button").Field("interactable", &Button::interactable_);
    types.Component<InputField>("engine.InputField")
        .Field("text", &InputField::text_)
        .Field("textComponent", &InputField::textComponent_)
        .Field("placeholder", &InputField::placeholder_);
    types.Component<EventSystem>("engine.EventSystem").Field("dragThreshold", &EventSystem::dragThreshold_);
    types.Component<EventTrigger>("engine.EventTrigger");
    types.Record<RectOffset>("engine.RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    types.Component<HorizontalLayoutGroup>("engine.HorizontalLayoutGroup")
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("padding", &HorizontalLayoutGroup::padding)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment)
        .Field("childControlWidth", &HorizontalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
    types.Component<ContentSizeFitter>("engine.ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    types.Record<ScrollListTemplate>("engine.ScrollListTemplate")
        .Field("name", &ScrollListTemplate::name)
        .Field("item", &ScrollListTemplate::item);
    types.Component<ScrollList>("engine.ScrollList")
        .Field("viewport", &ScrollList::viewport)
        .Field("content", &ScrollList::content)
        .Field("direction", &ScrollList::direction)
        .Field("spacing", &ScrollList::spacing)
        .Field("itemTemplates", &ScrollList::itemTemplates)
        .Field("buildAll", &ScrollList::buildAll);
    types.Component<ScrollListClickListener>("engine.ScrollListClickListener");
    types.Record<ScreenDepth>("engine.ScreenDepth")
        .Field("mode", &ScreenDepth::mode)
        .Field("layers", &ScreenDepth::layers)
        .Field("distance", &ScreenDepth::distance)
        .Field("camera", &ScreenDepth::camera);
    // Runs after the registrations above, so the slider types can refer to them.
    RegisterSliderTypes(types);
}

}  // namespace engine
