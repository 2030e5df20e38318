/*
 * Collects stateless helpers for number and colour text, random draws, plane and polygon geometry,
 * badges, asset copies, and camera or physics picking. Most take their input as arguments; the
 * exceptions are a lazily created random generator and worldRay, which the plane-point helpers and
 * IsTouch overwrite with their latest ray. Prefab helpers go through LoadCopyUnder, which ties the
 * loaded asset to the life of the copy. Scene helpers mostly answer a missing camera, object or
 * component with null, false or a default vector, while malformed colour text and clashing request
 * keys throw.
 */
#include "framework/app/game_util.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/animation/animation.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/physics/collider.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/scene/instantiate.h"
#include "engine/core/layers.h"
#include "engine/physics/physics.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/render_records.h"
#include "engine/render/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/core/scene_object.h"
#include "engine/platform/screen.h"
#include "framework/app/drag_relayer.h"
#include "framework/app/mono_initer.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"
#include "framework/core/device_info.h"
#include "framework/core/game_input_manager.h"
#include "framework/core/integer_parse.h"
#include "framework/core/log.h"
#include "framework/net/http_default_request.h"

namespace {

constexpr std::array<const char*, 6> kDigits{"", "K", "M", "B", "T", "Qa"};
// The big form stops dividing here so the largest suffix carries the larger leading number.
constexpr int kLastDigit = 5;

// Empty until SeedRandom or the first draw fills it, which is how GetRandomNumber knows whether to
// seed from the clock.
std::optional<std::mt19937_64>& Generator() {
    static std::optional<std::mt19937_64> generator;
    return generator;
}

// Steps shared by both forms once the leading number and its suffix are known (a < 100).
std::string ShortText(float a, int index) {
    std::string text;
    if (a >= 10) {
        text = fmt::format("{:.1f}", a);
        // Drops ".0" as a whole: 12.04 becomes "12.0" and then "12", while 12.34 stays "12.3".
        if (text.back() == '0') text.resize(text.size() - 2);
    } else {
        text = fmt::format("{:.2f}", a);
        // Removes a single zero only, so 1.5 gives "1.50" and then "1.5", but an exact 1 keeps one
        // decimal and reads "1.0".
        if (text.back() == '0') text.pop_back();
    }
    return text + GameUtil::GetDigits(index);
}

// Reads two hex digits starting at the given offset, in either case: "1F" gives 1 * 16 + 15 = 31.
// Text that is too short or holds another character, such as a leading '#', throws.
int HexPair(std::string_view hex, std::size_t at) {
    if (hex.size() < at + 2)
        throw std::invalid_argument("colour text too short: \"" + std::string(hex) + "\"");
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = hex[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            throw std::invalid_argument("not a hex colour: \"" + std::string(hex) + "\"");
        value = value * 16 + digit;
    }
    return value;
}

int Channel(float value) {
    // 0.5 scales to 127.5 and rounds to 128. Values outside 0 to 1 are clamped, so each channel
    // always fits two hex digits.
    const float scaled = std::nearbyint(value * 255.0f);  // halves to even
    return static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
}

// Even-odd test: a ray runs from the point towards +x, and each edge it crosses flips the answer.
// For the square (0,0), (2,0), (2,2), (0,2) and the point (1,1), only the edge at x = 2 flips it,
// so the point is inside. The polygon closes itself, because j starts at the last vertex.
bool InPolygon(float px, float py, const std::vector<engine::Vector3>& polygon, bool useZ) {
    bool inside = false;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const float ix = polygon[i].x, iy = useZ ? polygon[i].z : polygon[i].y;
        const float jx = polygon[j].x, jy = useZ ? polygon[j].z : polygon[j].y;
        const float u = (py - iy) * (jx - ix);
        const float w = (px - ix) * (jy - iy);
        // An edge counts when one end lies above py and the other at or below it, so a vertex
        // shared by two edges is not counted twice and level edges are skipped. Comparing u with w
        // replaces a division by jy - iy; the comparison turns round with the sign of that
        // difference, hence the two branches.
        if (py < jy) {
            if (py >= iy && u > w) inside = !inside;
        } else if (py < iy && u < w) {
            inside = !inside;
        }
    }
    return inside;
}

// Pre-order over node and its descendants, inactive ones included.
engine::Transform* FindDescendant(engine::Transform& node, std::string_view name) {
    if (node.name() == name) return &node;
    for (int i = 0; i < node.childCount(); ++i)
        if (engine::Transform* found = FindDescendant(node.GetChild(i), name)) return found;
    return nullptr;
}

// A badge's corner factors: where in the free room between target and dot it sits.
constexpr std::array<std::array<float, 2>, 4> kCorners{
    {{0.5f, 0.5f}, {-0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}}};

engine::Vector2 SizeDelta(const engine::SceneObject& obj) {
    const auto* rect = obj.GetComponent<engine::RectTransform>();
    return rect ? rect->sizeDelta() : engine::Vector2();
}

engine::Transform* DirectChild(engine::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i).name() == name) return &parent.GetChild(i);
    return nullptr;
}

// Loads the template (rawPath, realName) and copies it under parent at its local pose; the copy holds the
// load for as long as it lives. Null when it did not load (the asset layer has logged why).
engine::SceneObject* LoadCopyUnder(const std::string& rawPath, const std::string& realName,
                                   engine::Transform& parent) {
    std::shared_ptr<Lum::Asset> handle =
        Lum::AssetBundleManager::LoadResource<engine::SceneObject>(rawPath, realName);
    if (!handle) return nullptr;
    const engine::Ref<engine::SceneObject> source = engine::RefCast<engine::SceneObject>(handle->asset());
    engine::SceneObject* copy = engine::Instantiate(source, parent).Get();
    // No copy exists to carry the load, so the handle is given back here instead.
    if (!copy) {
        Lum::Assets::Unload(handle);
        return nullptr;
    }
    Lum::AssetBundleManager::AutoReleaseOnDestroy(*copy, handle);
    return copy;
}

engine::Camera* MainCamera(const char* what) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) engine::Console().Error(std::string("GameUtil.") + what + ": no main camera");
    return camera;
}

engine::Vector3 PlanePointThrough(const engine::Vector2& screen, float height, const char* what) {
    engine::Camera* camera = MainCamera(what);
    if (!camera) return {};
    // The ray is kept in worldRay, so callers can read it afterwards; without a camera it keeps
    // its earlier value.
    GameUtil::worldRay = camera->ScreenRay(screen);
    return GameUtil::RayPointAtHeight(GameUtil::worldRay, height);
}

engine::Vector2 MouseXY() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}

}  // namespace

// Indexed by RedDotPos, and the first four entries must stay in the same order as kCorners. The
// text is also the child name by which AddRedDot and RemoveRedDot recognise a badge.
const std::vector<std::string>& GameUtil::RedDotNames() {
    static const std::vector<std::string> names{"TopRight", "TopLeft", "BottomRight", "BottomLeft", "Center"};
    return names;
}

std::string GameUtil::GetDigits(int index) {
    if (index < 0 || index >= static_cast<int>(kDigits.size())) return "";
    return kDigits[static_cast<std::size_t>(index)];
}

// Divides by 1000 until the number is below 1000 and counts the steps as the suffix index: 12345
// becomes 12.345 with index 1 and reads "12.3K". Values below 1000, negatives included, are
// printed unchanged.
std::string GameUtil::FormatCurrencyNum(int value) {
    float a = static_cast<float>(value);
    int index = 0;
    if (value >= 1000) {
        while (a >= 1000) {
            a /= 1000;
            ++index;
        }
    }
    if (index == 0) return std::to_string(value);
    // Rounds down, so 999999 reads "999K" rather than "1000K".
    if (a >= 100) return fmt::format("{:.0f}", std::floor(a)) + GetDigits(index);
    return ShortText(a, index);
}

std::string GameUtil::FormatCurrencyNum(const mpz_class& input) {
    mpz_class value = input;
    mpz_class rest = 0;
    int index = 0;
    while (value >= 1000 && index < kLastDigit) {
        // Only the remainder of the last division is kept, as the decimals. 1234567 goes to 1234,
        // then to 1 with rest 234, giving 1.234 and "1.23M"; the lower digits are lost.
        rest = value % 1000;
        value /= 1000;
        ++index;
    }
    const float e = static_cast<float>(value.get_d()) + static_cast<float>(rest.get_si()) / 1000.0f;
    if (index == 0) return fmt::format("{}", e);
    // Also takes the numbers left above 1000 once the suffixes run out: 10 to the 18th stops at
    // 1000 with index 5 and reads "1000Qa".
    if (e >= 100) return fmt::format("{:.0f}", e) + GetDigits(index);
    return ShortText(e, index);
}

// Restarts the sequence behind GetRandomNumber, so the same seed repeats the same draws.
// RandomLevelNum uses the world's generator and is not affected.
void GameUtil::SeedRandom(std::uint64_t seed) {
    Generator().emplace(seed);
}

double GameUtil::GetRandomNumber(double minimum, double maximum) {
    auto& generator = Generator();
    if (!generator)
        generator.emplace(
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // Dropping 11 of the 64 bits leaves 53, as many as a double holds exactly; scaling by 2 to the
    // -53 keeps the result below 1. A unit of 0.25 between 10 and 20 gives 12.5.
    const double unit = static_cast<double>((*generator)() >> 11) * 0x1.0p-53;  // [0, 1)
    return minimum + (maximum - minimum) * unit;
}

int GameUtil::RandomLevelNum(int lastRangeNum, int maxNum) {
    // With one level there is nothing else to draw, so the loop below could run forever when
    // lastRangeNum is 1. This exit returns 1 even if that repeats the last level.
    if (maxNum < 2) return 1;
    engine::Random& random = engine::World::Current().random();
    int drawn;
    do {
        drawn = random.Range(1, maxNum + 1);
    } while (drawn == lastRangeNum);
    return drawn;
}

// Writes red, green, blue, alpha in upper case, the order HexRGBAToColor reads: (1, 0.5, 0, 1)
// gives "FF8000FF".
std::string GameUtil::ColorToHex(const engine::Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", Channel(color.r), Channel(color.g), Channel(color.b),
                       Channel(color.a));
}

engine::Color GameUtil::HexRGBAToColor(std::string_view hex) {
    return engine::Color(HexPair(hex, 0) / 255.0f, HexPair(hex, 2) / 255.0f, HexPair(hex, 4) / 255.0f,
                         HexPair(hex, 6) / 255.0f);
}

// Reads the first six characters and ignores the rest, so eight-digit text is accepted too, with
// its alpha replaced by 1.
engine::Color GameUtil::HexRGBToColor(std::string_view hex) {
    return engine::Color(HexPair(hex, 0) / 255.0f, HexPair(hex, 2) / 255.0f, HexPair(hex, 4) / 255.0f, 1.0f);
}

std::vector<int> GameUtil::SplitToIntArray(std::string_view str) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = str.find(splitChar, start);
        // Empty pieces are parsed as well, so n separators always mean n + 1 calls, and empty
        // input still means one. What an empty piece yields is up to ParseInt32.
        out.push_back(Lum::ParseInt32(str.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// Turns an angle above 180 into its negative equivalent and rounds to two decimals: 270 gives -90,
// and 350.128 gives -9.87. Only one turn is taken off, so the input is expected to be at most 540.
float GameUtil::StandardRot(float value) {
    if (value > 180) value -= 360;
    return std::nearbyint(value * 100.0f) / 100.0f;
}

int GameUtil::GetLineCount(int dataCount, int constraintCount) {
    if (constraintCount == 0) return dataCount != 0 ? 1 : 0;
    // The cast to double keeps the fraction that ceil needs: 10 items in rows of 3 give 3.33 and
    // so 4 lines, where integer division would have given 3.
    return static_cast<int>(std::ceil(static_cast<double>(dataCount) / constraintCount));
}

engine::Vector3 GameUtil::SwitchPosition(const engine::Vector3& source, const engine::Vector3& target,
                                         SwitchType type) {
    // The type is a bit set, with 1 for x, 2 for y and 4 for z. A value of 5 takes x and z from
    // target and keeps y from source.
    const int flags = static_cast<int>(type);
    engine::Vector3 out = source;
    if (flags & 1) out.x = target.x;
    if (flags & 2) out.y = target.y;
    if (flags & 4) out.z = target.z;
    return out;
}

engine::Vector3 GameUtil::SwitchX(const engine::Vector3& s, const engine::Vector3& t) {
    return SwitchPosition(s, t, SwitchType::X);
}
engine::Vector3 GameUtil::SwitchY(const engine::Vector3& s, const engine::Vector3& t) {
    return SwitchPosition(s, t, SwitchType::Y);
}
engine::Vector3 GameUtil::SwitchZ(const engine::Vector3& s, const engine::Vector3& t) {
    return SwitchPosition(s, t, SwitchType::Z);
}
engine::Vector3 GameUtil::SwitchXY(const engine::Vector3& s, const engine::Vector3& t) {
    return SwitchPosition(s, t, SwitchType::XY);
}
engine::Vector3 GameUtil::SwitchXZ(const engine::Vector3& s, const engine::Vector3& t) {
    return SwitchPosition(s, t, SwitchType::XZ);
}
engine::Vector3 GameUtil::SwitchYZ(const engine::Vector3& s, const engine::Vector3& t) {
    return SwitchPosition(s, t, SwitchType::YZ);
}

// Quadratic curve that passes through start at t = 0 and end at t = 1 and is only pulled towards
// center; at t = 0.5 the weights are 0.25, 0.5 and 0.25. t is not clamped, so values outside 0 to
// 1 continue past the ends.
engine::Vector3 GameUtil::GetBezierPoint(float t, const engine::Vector3& start, const engine::Vector3& center,
                                         const engine::Vector3& end) {
    const float u = 1 - t;
    return start * (u * u) + center * (2 * t * u) + end * (t * t);
}

void GameUtil::ApplicationQuit() {
    engine::Application::Quit();
}

bool GameUtil::IsMobile() {
    return engine::Application::isMobile();
}

void GameUtil::SendDataToServer(const std::string& url, Lum::HttpParams& paramDic) {
    static constexpr std::array<const char*, 4> kKeys{"platform", "device_model", "system_version",
                                                      "gamekey"};
    // All keys are checked before any is written, so a throw leaves the caller's map unchanged.
    // After success the map holds all four, and passing it again without removing them throws.
    for (const char* key : kKeys)
        if (paramDic.find(key) != paramDic.end())
            throw std::invalid_argument(std::string("SendDataToServer: the key is already present: ") + key);
    paramDic["platform"] = DeviceInfo::DeviceType();
    paramDic["device_model"] = DeviceInfo::DeviceModel();
    paramDic["system_version"] = DeviceInfo::SystemVersion();
    paramDic["gamekey"] = MonoIniter::GAMEKEY;
    Lum::HttpDefaultRequest request;
    request.StartPost(url, paramDic, [](const std::string& data, const std::optional<Lum::Error>& error) {
        if (!error) engine::Console().Warning("Post==>>>" + data);
    });
}

engine::Vector3 GameUtil::RayPointAtHeight(const engine::Ray& ray, float height) {
    const engine::Vector3 o = ray.origin();
    const engine::Vector3 d = ray.direction();
    const engine::Vector3 down{0, -1, 0};
    // Intersects the ray with the level plane at this height. From (0, 10, 0) along (0.6, -0.8, 0)
    // to height 2, t is 8 / 0.8 = 10 and the point is (6, 2, 0). The ray must not run level, as
    // the divisor would be zero; a negative t means the plane lies behind the origin.
    const float t =
        engine::Vector3::Dot(engine::Vector3{0, height, 0} - o, down) / engine::Vector3::Dot(d, down);
    return o + d * t;
}

bool GameUtil::IsInPolygonXY(const engine::Vector3& check, const std::vector<engine::Vector3>& polygon) {
    return !polygon.empty() && InPolygon(check.x, check.y, polygon, false);
}

bool GameUtil::IsInPolygonXZ(const engine::Vector3& check, const std::vector<engine::Vector3>& polygon) {
    return !polygon.empty() && InPolygon(check.x, check.z, polygon, true);
}

// The transform's own Find is asked first, then parent's own name is compared, and only then is
// each subtree searched depth first. With several matches the earliest in that order wins, and
// parent itself can be the result.
engine::Transform* GameUtil::FindChild(engine::Transform& parent, std::string_view childname) {
    if (engine::Transform* direct = parent.Find(childname)) return direct;
    if (parent.name() == childname) return &parent;
    for (int i = 0; i < parent.childCount(); ++i)
        if (engine::Transform* found = FindDescendant(parent.GetChild(i), childname)) return found;
    return nullptr;
}

void GameUtil::RemoveAllChild(engine::Transform& parent) {
    // Walking the index upwards relies on Destroy leaving the child in place for now; if it were
    // detached at once, the next child would move into its slot and be skipped.
    for (int i = 0; i < parent.childCount(); ++i) engine::Destroy(parent.GetChild(i).object());
}

bool GameUtil::CheckCanAddRedDot(const std::string& parentPoint, const std::string& name) {
    if (!CheckCanAddRedDot(parentPoint)) return false;
    // The lookup cannot be null here, because the one-argument check has just found the same
    // object.
    engine::Transform& parent = engine::World::Current().FindObject(parentPoint)->transform();
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i).name() == name) return false;
    return true;
}

bool GameUtil::CheckCanAddRedDot(const std::string& parentPoint) {
    if (engine::World::Current().FindObject(parentPoint)) return true;
    Log::Error("找不到节点: " + parentPoint);
    return false;
}

void GameUtil::RemoveRedDot(const std::string& parentPoint, const std::string&) {
    if (!CheckCanAddRedDot(parentPoint)) return;
    RemoveAllChild(engine::World::Current().FindObject(parentPoint)->transform());
}

engine::EventTrigger& GameUtil::AddEventTrigger(engine::SceneObject& obj, TriggerCallback callback) {
    return AddEventTrigger(obj, engine::EventTriggerType::PointerClick, std::move(callback));
}

engine::EventTrigger& GameUtil::AddEventTrigger(engine::SceneObject& obj, engine::EventTriggerType type,
                                                TriggerCallback callback) {
    auto& trigger = obj.AddComponent<engine::EventTrigger>();
    engine::EventTrigger::Entry entry;
    entry.eventID = type;
    entry.callback.Add(std::move(callback));
    std::vector<engine::EventTrigger::Entry> entries;
    entries.push_back(std::move(entry));
    trigger.SetTriggers(std::move(entries));
    return trigger;
}

bool GameUtil::AddRedDot(engine::SceneObject* redDotTemplate, engine::SceneObject* target, RedDotPos type,
                         const engine::Vector3& offset) {
    const auto index = static_cast<std::size_t>(type);
    // An out-of-range type is refused here, a negative one too, since it turns into a huge
    // unsigned index.
    if (index >= RedDotNames().size()) return false;
    const std::string& name = RedDotNames()[index];
    // A badge already in place counts as success, even without a template, so repeated calls do
    // not stack copies.
    if (target && DirectChild(target->transform(), name)) return true;
    if (!redDotTemplate || !target) return false;
    engine::SceneObject* dot =
        engine::Instantiate(engine::Ref<engine::SceneObject>(redDotTemplate), target->transform()).Get();
    if (!dot) return false;
    engine::Transform& placed = dot->transform();
    placed.SetLocalScale({1, 1, 1});
    // The copy must carry the position name, or the check above and RemoveRedDot could not find it
    // later.
    dot->SetName(name);
    engine::Vector3 position;
    if (type != RedDotPos::Center) {
        // Half the size difference moves the dot's edge onto the target's edge, assuming centred
        // pivots. A 100 by 40 target with a 20 by 20 dot leaves room 80 by 20, so TopRight lands
        // at (40, 10). Center has no row in kCorners and stays at zero.
        const engine::Vector2 room = SizeDelta(*target) - SizeDelta(*dot);
        position = {room.x * kCorners[index][0], room.y * kCorners[index][1], 0};
    }
    if (!(offset == engine::Vector3())) position += offset;
    placed.SetLocalPosition(position);
    return true;
}

bool GameUtil::RemoveRedDot(engine::SceneObject* target, RedDotPos type) {
    if (!target) return false;
    const auto index = static_cast<std::size_t>(type);
    if (index >= RedDotNames().size()) return true;
    if (engine::Transform* dot = DirectChild(target->transform(), RedDotNames()[index]))
        engine::Destroy(dot->object());
    // True means no such badge is wanted any more, whether or not one was there to destroy; only a
    // null target gives false.
    return true;
}

void GameUtil::Add3dUiRedDot(const std::string& source, const std::string& parentPoint,
                             const std::string& name) {
    if (!CheckCanAddRedDot(parentPoint, name)) return;
    LoadCopyUnder(source, name, engine::World::Current().FindObject(parentPoint)->transform());
}

void GameUtil::Add2dUiRedDot(const std::string& source, engine::SceneObject* parentPoint,
                             const std::string& name, bool) {
    if (!parentPoint) return;
    LoadCopyUnder(source, name, parentPoint->transform());
}

engine::SceneObject* GameUtil::ShowInUIRoot(const std::string& assetName, const std::string& bundleName,
                                            UILayer layer) {
    // Checked before loading: a copy with nowhere to go would stand loose in the scene.
    Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
    if (!root) {
        engine::Console().Error("GameUtil.ShowInUIRoot: no UI root for " + bundleName);
        return nullptr;
    }
    engine::Transform* parent = root->GetLayerByIndex(static_cast<int>(layer));
    if (!parent) return nullptr;
    engine::SceneObject* copy = LoadCopyUnder(assetName, bundleName, *parent);
    if (!copy) return nullptr;
    // The copy arrives with the template's own local pose, so position and scale are reset to fit
    // the layer.
    copy->transform().SetLocalPosition(engine::Vector3());
    copy->transform().SetLocalScale({1, 1, 1});
    return copy;
}

// Resizes without moving the pivot by sharing the growth between both sides. From width 100 to 140
// with pivot.x 0.25, the left offset drops by 10 and the right one rises by 30. All old values are
// read before the first setter runs, so that call cannot disturb the second.
void GameUtil::SetRectTransformSize(engine::RectTransform& trans, const engine::Vector2& newSize) {
    const engine::Vector2 d = newSize - trans.size();
    const engine::Vector2 pivot = trans.pivot();
    const engine::Vector2 offsetMin = trans.offsetMin();
    const engine::Vector2 offsetMax = trans.offsetMax();
    trans.SetOffsetMin({offsetMin.x - d.x * pivot.x, offsetMin.y - d.y * pivot.y});
    trans.SetOffsetMax({offsetMax.x + d.x * (1 - pivot.x), offsetMax.y + d.y * (1 - pivot.y)});
}

// Looks up the clip's own name, and 0 stands for a missing controller or clip as well as for a
// clip of zero length.
float GameUtil::GetAnimationLength(const engine::Animator& animator, std::string_view name) {
    const engine::AnimatorController* controller = animator.controller.Get();
    if (!controller) return 0;
    for (const auto& clip : controller->clips)
        if (clip.name == name) return clip.length;
    return 0;
}

bool GameUtil::ImpactGameObject(const engine::SceneObject& object1, const engine::SceneObject& object2) {
    const auto* first = object1.GetComponent<engine::Collider>();
    const auto* second = object2.GetComponent<engine::Collider>();
    if (!first || !second) return false;
    // Compares the colliders' bounds, not their exact shapes, so objects can count as touching
    // while their surfaces are still apart.
    return first->bounds().Intersects(second->bounds());
}

bool GameUtil::IsPointerOverUIObject() {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && !events->RaycastAll(MouseXY()).empty();
}

engine::Vector3 GameUtil::GetCurMousePos(const engine::Transform& tran) {
    engine::Camera* camera = MainCamera("GetCurMousePos");
    if (!camera) return {};
    const engine::Vector3 touch = Lum::GameInputManager::TouchPostion();
    // The depth of tran as the camera sees it is reused for the touch, so the result lies under
    // the finger at the same depth as that object.
    const float depth = camera->WorldToScreen(tran.position()).z;
    return camera->ScreenToWorld(touch.x, touch.y, depth);
}

// Every call creates a new scene object; the returned reference is valid only as long as that
// object lives.
DragRelayer& GameUtil::Relayer(std::function<void()> callback) {
    auto& relayer = engine::World::Current().CreateObject("DragRelayer").AddComponent<DragRelayer>();
    relayer.UseItemEvent = std::move(callback);
    return relayer;
}

engine::Vector3 GameUtil::GetWorldPositionByHeight(float height) {
    return PlanePointThrough(MouseXY(), height, "GetWorldPositionByHeight");
}

engine::Vector3 GameUtil::GetWorldPositionByHeightCenter(float height) {
    // Halves in whole pixels, so a width of 1081 gives 540.
    const engine::Vector2 centre(static_cast<float>(engine::Screen::width() / 2),
                                 static_cast<float>(engine::Screen::height() / 2));
    return PlanePointThrough(centre, height, "GetWorldPositionByHeightCenter");
}

engine::Vector3 GameUtil::GetWorldPositionByHeightLB(float height) {
    return PlanePointThrough({0, 0}, height, "GetWorldPositionByHeightLB");
}

engine::Vector3 GameUtil::GetWorldPositionByHeightRB(float height) {
    return PlanePointThrough({static_cast<float>(engine::Screen::width()), 0}, height,
                             "GetWorldPositionByHeightRB");
}

bool GameUtil::IsTouch(const std::string& layer) {
    engine::Camera* camera = MainCamera("IsTouch");
    if (!camera) return false;
    worldRay = camera->ScreenRay(MouseXY());
    return engine::Physics::Raycast(worldRay, engine::math::kInfinity, engine::Layers::Mask({layer}))
        .has_value();
}

// Returns the nearest object whose texture is not fully transparent where the ray meets it, so a
// click passes through clear parts to what lies behind. Hits that cannot be tested this way are
// skipped, not treated as solid.
engine::SceneObject* GameUtil::RayFitterTransparency(const engine::Ray& ray, int layerMask, float distance) {
    std::vector<engine::RaycastHit> hits = engine::Physics::RaycastAll(ray, distance, layerMask);
    // The pick depends on this order, so it is made here rather than assumed of the query.
    std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return a.distance < b.distance;
    });
    for (const engine::RaycastHit& hit : hits) {
        const engine::Collider* collider = hit.collider.Get();
        engine::SceneObject* obj = hit.object.Get();
        // The exact type is compared, so classes derived from MeshCollider are passed over as
        // well.
        if (!collider || !obj || typeid(*collider) != typeid(engine::MeshCollider)) continue;
        if (obj->GetComponent<engine::Rigidbody>()) continue;
        const auto* renderer = obj->GetComponent<engine::Renderer>();
        const engine::Material* material = renderer ? renderer->sharedMaterial() : nullptr;
        const auto* texture =
            material ? dynamic_cast<const engine::Texture2D*>(material->mainTexture.Get()) : nullptr;
        // Pixels can be sampled only from a texture marked readable, so this check must come
        // before GetPixel.
        if (!texture || !texture->readable) continue;
        // Maps the texture coordinate to a texel: 0.5 on a width of 256 gives column 128. floor
        // matters for negative coordinates, where a bare cast would round towards zero: -25.6 must
        // become -26, not -25.
        const int x = static_cast<int>(std::floor(hit.textureCoord.x * static_cast<float>(texture->width())));
        const int y =
            static_cast<int>(std::floor(hit.textureCoord.y * static_cast<float>(texture->height())));
        if (texture->GetPixel(x, y).a > 0) return obj;
    }
    return nullptr;
}
