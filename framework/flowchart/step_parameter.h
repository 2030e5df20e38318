#pragma once
// Lum::StepParameter: one named, typed value of a flowchart, shared by its operations.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/render_records.h"

namespace Lum {

struct StepParameter {
    enum class ParameterType : std::int32_t {
        String = 0,
        Integer = 1,
        Float = 2,
        Boolean = 3,
        Vector2 = 4,
        Vector3 = 5,
        Color = 6,
        GameObject = 7,
        Texture = 8,
        AudioClip = 9,
        Material = 10,
    };
    static constexpr std::int32_t kTypeCount = 11;

    ParameterType Type = ParameterType::String;
    std::string Name = "参数名称";
    // None only when an event without payload was stored into it.
    std::optional<std::string> StringValue = std::string();
    std::int32_t IntegerValue = 0;
    float FloatValue = 0;
    bool BooleanValue = false;
    engine::Vector2 Vector2Value;
    engine::Vector3 Vector3Value;
    engine::Color ColorValue;
    engine::Ref<engine::SceneObject> GameObjectValue;
    engine::Ref<engine::Texture> TextureValue;
    engine::Ref<engine::AudioClip> AudioClipValue;
    engine::Ref<engine::Material> MaterialValue;
};

}  // namespace Lum
