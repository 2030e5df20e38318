/*
 * Listens on the hub for one id between begin and end, and turns whatever payload arrives into
 * text. OnBegin and OnEnd are tied by listened_, which holds a value only while a listener is
 * registered.
 */
#include "framework/flowchart/receive_message.h"

#include <cstdint>

#include <fmt/format.h>

#include "engine/core/type_registry.h"
#include "framework/core/cross_ctx_evt_manager.h"

namespace Lum {

namespace {

// std::any_cast matches the exact stored type and converts nothing, so each number type has to be
// tried separately; out is written only on a match.
template <typename T>
bool Number(const std::any& payload, std::string& out) {
    if (const T* v = std::any_cast<T>(&payload)) {
        out = fmt::format("{}", *v);
        return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> ReceiveMessage::PayloadText(const std::any& payload) {
    if (!payload.has_value()) return std::nullopt;
    if (const auto* s = std::any_cast<std::string>(&payload)) return *s;
    if (const auto* c = std::any_cast<const char*>(&payload)) return std::string(*c != nullptr ? *c : "");
    if (const auto* b = std::any_cast<bool>(&payload)) return std::string(*b ? "True" : "False");
    std::string text;
    // long and long long are distinct types even where their sizes agree, so both are tried
    // besides the fixed-width ones.
    if (Number<std::int8_t>(payload, text) || Number<std::uint8_t>(payload, text) ||
        Number<std::int16_t>(payload, text) || Number<std::uint16_t>(payload, text) ||
        Number<std::int32_t>(payload, text) || Number<std::uint32_t>(payload, text) ||
        Number<long>(payload, text) || Number<unsigned long>(payload, text) || Number<long long>(payload, text) ||
        Number<unsigned long long>(payload, text) || Number<float>(payload, text) || Number<double>(payload, text))
        return text;
    return engine::TypeRegistry::Global().FullTypeName(payload.type());
}

// Only a literal, non-empty id counts as waiting; one read from a flowchart parameter is not known
// from the authored data.
bool ReceiveMessage::WaitsAsAuthored() const {
    return Message.IsCustomize && Message.CustomValue && !Message.CustomValue->empty();
}

void ReceiveMessage::OnBegin() {
    const std::optional<std::string> id = Message.GetValue();
    if (!id || id->empty()) {
        End(false);
        return;
    }
    // The id is kept because Message may give another value by the time OnEnd has to remove the
    // listener.
    listened_ = id;
    // The hub catches nothing: the listener must never throw.
    listener_ = EvtObjCallback(Callback([this](const std::any& payload) {
        try {
            Content.SetValue(PayloadText(payload));
        } catch (...) {
            // A payload that cannot be turned into text leaves Content without a value, and the
            // operation still completes.
            Content.SetValue(std::nullopt);
        }
        End(false);
    }));
    CrossCtxEvtManager::AddEvtListener(*listened_, listener_);
}

void ReceiveMessage::OnEnd() {
    if (!listened_) return;
    CrossCtxEvtManager::RemoveEvtListener(*listened_, listener_);
    listened_.reset();
    listener_ = EvtObjCallback();
}

}  // namespace Lum
