#pragma once
// GameUtil: helpers shared by the framework and the game: money texts, random draws, colour and text
// conversions, red-dot badges on UI elements, touch rays and plane and polygon geometry, scene-tree helpers
// and the report to the server.
//
//   label.text = "$" + GameUtil::FormatCurrencyNum(price);   // 1500 -> "1.5K"
//   GameUtil::Shuffle(cards);
//   GameUtil::AddRedDot(dotTemplate, shopButton, GameUtil::RedDotPos::TopRight);
//   engine::Vector3 floor = GameUtil::GetWorldPositionByHeight(0);   // under the pointer, on y = 0
//
// Without a main camera the touch rays and GetCurMousePos write a console error and give the zero vector,
// and IsTouch is false; without a UI event system IsPointerOverUIObject is false.
// Money texts use float32 arithmetic and invariant fixed-point texts whose exact midpoints round half to
// even ("12.25" gives "12.2"). Parsing is strict: a short or malformed text throws std::invalid_argument.
// Main thread only.
#include <gmpxx.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/core/console.h"
#include "engine/ui/event_trigger.h"
#include "engine/math/random.h"
#include "engine/math/ray.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/core/world.h"
#include "framework/app/ui_layer.h"
#include "framework/net/http_params.h"

namespace engine {
class Animator;
class RectTransform;
class SceneObject;
}  // namespace engine
class DragRelayer;

enum class SwitchType { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6 };

class GameUtil {
  public:
    enum class RedDotPos { TopRight = 0, TopLeft = 1, BottomRight = 2, BottomLeft = 3, Center = 4 };

    static constexpr char splitChar = '|';
    static const std::vector<std::string>& RedDotNames();
    // The last ray the touch-ray helpers built.
    static inline engine::Ray worldRay;

    // ---- money texts ----
    static std::string FormatCurrencyNum(int value);
    static std::string FormatCurrencyNum(const mpz_class& value);
    static std::string GetDigits(int index);

    // ---- random ----
    // minimum + (maximum - minimum) * a draw in [0, 1) of one generator, seeded from the clock on first use.
    static double GetRandomNumber(double minimum, double maximum);
    static void SeedRandom(std::uint64_t seed);
    static int RandomLevelNum(int lastRangeNum, int maxNum);
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        engine::Random& random = engine::World::Current().random();
        for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
            const int j = random.Range(0, i + 1);
            std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(i)]);
        }
    }

    // ---- conversions ----
    static std::string ColorToHex(const engine::Color& color);
    static engine::Color HexRGBAToColor(std::string_view hex);
    static engine::Color HexRGBToColor(std::string_view hex);
    static std::vector<int> SplitToIntArray(std::string_view str);
    static float StandardRot(float value);
    static int GetLineCount(int dataCount, int constraintCount);
    static engine::Vector3 SwitchPosition(const engine::Vector3& source, const engine::Vector3& target,
                                          SwitchType type);
    static engine::Vector3 SwitchX(const engine::Vector3& s, const engine::Vector3& t);
    static engine::Vector3 SwitchY(const engine::Vector3& s, const engine::Vector3& t);
    static engine::Vector3 SwitchZ(const engine::Vector3& s, const engine::Vector3& t);
    static engine::Vector3 SwitchXY(const engine::Vector3& s, const engine::Vector3& t);
    static engine::Vector3 SwitchXZ(const engine::Vector3& s, const engine::Vector3& t);
    static engine::Vector3 SwitchYZ(const engine::Vector3& s, const engine::Vector3& t);
    static engine::Vector3 GetBezierPoint(float t, const engine::Vector3& start,
                                          const engine::Vector3& center, const engine::Vector3& end);
    // Writes tag + "->" + the JSON text of value to the console.
    template <class T>
    static void LogObject(const T& value, std::string_view tag) {
        engine::Console().Info(std::string(tag) + "->" + nlohmann::ordered_json(value).dump());
    }

    // ---- platform ----
    static void ApplicationQuit();
    static bool IsMobile();
    static int GetCurrentPlatform() { return 4; }
    // Adds "platform", "device_model", "system_version" and "gamekey" in that order and posts paramDic.
    // A dictionary already holding one of them is refused (std::invalid_argument): nothing added or sent.
    static void SendDataToServer(const std::string& url, Lum::HttpParams& paramDic);

    // ---- UI and scene helpers ----
    using TriggerCallback = std::function<void(engine::PointerEventData&)>;
    // Each call adds another trigger component, whose entry list is just this one entry.
    static engine::EventTrigger& AddEventTrigger(engine::SceneObject& obj, TriggerCallback callback);
    static engine::EventTrigger& AddEventTrigger(engine::SceneObject& obj, engine::EventTriggerType type,
                                                 TriggerCallback callback);
    // A copy of template under target named for its corner, placed in that corner of target by the two
    // size deltas, then moved by offset. True when target already has that badge; false without template
    // or target.
    static bool AddRedDot(engine::SceneObject* redDotTemplate, engine::SceneObject* target, RedDotPos type,
                          const engine::Vector3& offset = engine::Vector3());
    // Destroys target's badge of that corner; false without target.
    static bool RemoveRedDot(engine::SceneObject* target, RedDotPos type);
    // Loads (source, name) and copies it under the object named parentPoint, unless it has a child name.
    static void Add3dUiRedDot(const std::string& source, const std::string& parentPoint,
                              const std::string& name);
    // Loads (source, name) and copies it under parentPoint; `flag` does nothing.
    static void Add2dUiRedDot(const std::string& source, engine::SceneObject* parentPoint,
                              const std::string& name, bool flag);
    // Loads (assetName as the raw path, bundleName) and copies it under the UI root's layer at local
    // position zero and scale one. None when it did not load, or when there is no UI root or no such layer
    // (a console error).
    static engine::SceneObject* ShowInUIRoot(const std::string& assetName, const std::string& bundleName,
                                             UILayer layer);
    // Resizes keeping the pivot in place.
    static void SetRectTransformSize(engine::RectTransform& trans, const engine::Vector2& newSize);
    // The length of the controller's first clip of that name; 0 when there is none.
    static float GetAnimationLength(const engine::Animator& animator, std::string_view name);
    // Whether both have a collider and their world bounds meet.
    static bool ImpactGameObject(const engine::SceneObject& object1, const engine::SceneObject& object2);
    static bool IsPointerOverUIObject();
    // The world point under the pointer at the main camera's depth of tran's position.
    static engine::Vector3 GetCurMousePos(const engine::Transform& tran);
    // A fresh object with a DragRelayer calling callback.
    static DragRelayer& Relayer(std::function<void()> callback);

    // ---- touch rays: through the main camera into worldRay, onto the plane y = height ----
    static engine::Vector3 GetWorldPositionByHeight(float height);        // the pointer
    static engine::Vector3 GetWorldPositionByHeightCenter(float height);  // the screen centre
    static engine::Vector3 GetWorldPositionByHeightLB(float height);      // the bottom-left corner
    static engine::Vector3 GetWorldPositionByHeightRB(float height);      // the bottom-right corner
    // Whether the ray through the pointer hits a collider on the named layer.
    static bool IsTouch(const std::string& layer);
    // The nearest object hit within distance on layerMask whose texture is not transparent at the hit: only
    // mesh colliders of objects without a rigid body count, and a hit whose object has no renderer, no
    // material or no readable 2D main texture is passed over. The pixel is read through the texture's wrap
    // mode. Equal distances keep the query's order.
    static engine::SceneObject* RayFitterTransparency(const engine::Ray& ray, int layerMask, float distance);

    // ---- geometry ----
    // Where the ray meets the horizontal plane y = height.
    static engine::Vector3 RayPointAtHeight(const engine::Ray& ray, float height);
    static bool IsInPolygonXY(const engine::Vector3& check, const std::vector<engine::Vector3>& polygon);
    static bool IsInPolygonXZ(const engine::Vector3& check, const std::vector<engine::Vector3>& polygon);

    // ---- scene tree ----
    // The direct child or relative path; else the first object of that name among parent and all its
    // descendants, inactive ones included, in hierarchy order; else null.
    static engine::Transform* FindChild(engine::Transform& parent, std::string_view childname);
    static void RemoveAllChild(engine::Transform& parent);
    static bool CheckCanAddRedDot(const std::string& parentPoint, const std::string& name);
    static bool CheckCanAddRedDot(const std::string& parentPoint);
    // Destroys every direct child of the named object: the name does not narrow the removal.
    static void RemoveRedDot(const std::string& parentPoint, const std::string& name);
};
