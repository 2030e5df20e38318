#pragma once
// GameUtil: helpers shared by the framework and the game: money texts, random draws, colour and text
// conversions, plane and polygon geometry, scene-tree helpers and the report to the server.
//
//   label.text = "$" + GameUtil::FormatCurrencyNum(price);   // 1500 -> "1.5K"
//   GameUtil::Shuffle(cards);
//
// Money texts use float32 arithmetic and invariant fixed-point texts whose exact midpoints round half to
// even ("12.25" gives "12.2"). Parsing is strict: a short or malformed text throws std::invalid_argument.
// Main thread only.
#include <gmpxx.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/console.h"
#include "engine/random.h"
#include "engine/ray.h"
#include "engine/transform.h"
#include "engine/vector3.h"
#include "engine/world.h"
#include "framework/net/http_params.h"

enum class SwitchType { X = 1, Y = 2, Z = 4, XY = 3, XZ = 5, YZ = 6 };

class GameUtil {
  public:
    enum class RedDotPos { TopRight = 0, TopLeft = 1, BottomRight = 2, BottomLeft = 3, Center = 4 };

    static constexpr char splitChar = '|';
    static const std::vector<std::string>& RedDotNames();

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
