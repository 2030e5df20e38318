#pragma once
// engine::AuthoredEvent<Args...>: an event list that content wires to methods of components, plus listeners
// added in code. engine::ObjectEvent is its one-scene-object form, engine::VoidEvent the argument-less one and
// engine::IntEvent the one-int one.
//
//   types.Component<Curtain>("Curtain").Method("OnRoleEnter", &Curtain::OnRoleEnter);
//   types.Component<TriggerArea>("TriggerArea").Field("OnAreaEnter", &TriggerArea::OnAreaEnter);
//   // In a scene: "OnAreaEnter": [{"target": {"ref": "Door/Curtain", "component": "Curtain"},
//   //                              "method": "OnRoleEnter"}]
//   auto token = area.OnAreaEnter.Add([](engine::Ref<engine::SceneObject> who) { ... });
//   area.OnAreaEnter.Invoke(engine::Ref<engine::SceneObject>(guest));
//   area.OnAreaEnter.Remove(token);
//
// Contracts:
// - Authored listeners are {target: a component reference, method: a name}, in order. The method is looked
//   up on the target's registered type and its registered bases (TypeInfo::FindMethod), and must return
//   nothing and take exactly the event's arguments: a listener that does not fit is refused (the whole list is left unchanged), and in a file it
//   fails the file at its JSON pointer. A listener whose target is none at the time it is set is kept and
//   never called.
// - Run-time listeners: Add(handler) gives a token; Remove(token).
// - Invoke(args...) walks a snapshot taken when it starts: authored listeners in order, then run-time ones
//   in the order they were added. A listener whose target reads null is skipped. Each call is guarded: an
//   exception is logged to the console and the others still run. Listeners may add or remove listeners
//   while it runs; the change counts from the next Invoke.
// - As an authored field it copies on Instantiate like every other reference (targets inside the copied
//   tree point into the copy); run-time listeners are not authored and are not copied.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/console.h"
#include "engine/core/field_value.h"
#include "engine/core/guard.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/status.h"
#include "engine/core/type_registry.h"

namespace engine {

class SceneObject;

struct AuthoredListener {
    Ref<Component> target;
    std::string method;
    bool operator==(const AuthoredListener&) const = default;
};

namespace detail {
// The method `listener.method` of the target's registered type (or a base) when `takes` accepts it; an
// error naming the type, the method and `kinds` otherwise.
Status FindListenerMethod(const TypeRegistry& types, const AuthoredListener& listener, const std::string& kinds,
                          bool (*takes)(const MethodInfo&), const MethodInfo*& out);
// "(Ref<SceneObject>)": the parameter kinds as a call shows them.
std::string JoinKinds(const std::vector<std::string>& kinds);
// The parameter types of the event kind named `kindName` ("event<Ref<SceneObject>>"), recorded when a field
// of that kind is registered; none for a kind never registered.
const std::vector<const std::type_info*>* EventParameters(std::string_view kindName);
void RecordEventKind(std::string kindName, std::vector<const std::type_info*> parameters);
// Whether a listener method fits an event with these parameters: no result, exactly these parameters.
bool ListenerFits(const MethodInfo& method, const std::vector<const std::type_info*>& parameters);
// A listener from its record {"target", "method"}; the Status tail names what is wrong.
Status ReadListener(const FieldValue& value, AuthoredListener& out);
}  // namespace detail

template <typename... Args>
class AuthoredEvent {
  public:
    using Handler = std::function<void(Args...)>;

    const std::vector<AuthoredListener>& listeners() const { return listeners_; }
    // Appends one authored listener; refused (nothing added) when its method does not fit.
    Status AddListener(Ref<Component> target, std::string method,
                       const TypeRegistry& types = TypeRegistry::Global()) {
        std::vector<AuthoredListener> all = listeners_;
        all.push_back({target, std::move(method)});
        return SetListeners(std::move(all), types);
    }
    // Replaces the authored listeners, all or nothing.
    Status SetListeners(std::vector<AuthoredListener> listeners, const TypeRegistry& types = TypeRegistry::Global()) {
        std::vector<const MethodInfo*> methods(listeners.size(), nullptr);
        for (std::size_t i = 0; i < listeners.size(); ++i) {
            if (listeners[i].target.Get() == nullptr) continue;
            Status status = detail::FindListenerMethod(types, listeners[i], KindsText(types), &Fits, methods[i]);
            if (!status) return Status::Error(detail::AtIndex(i, status.message()));
        }
        listeners_ = std::move(listeners);
        methods_ = std::move(methods);
        return Status::Ok();
    }
    void ClearListeners() {
        listeners_.clear();
        methods_.clear();
    }

    CallbackToken Add(Handler handler) {
        CallbackToken token{++lastId_};
        handlers_.push_back({token, std::make_shared<const Handler>(std::move(handler))});
        return token;
    }
    bool Remove(CallbackToken token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
            if (it->token == token) {
                handlers_.erase(it);
                return true;
            }
        return false;
    }
    std::size_t handlerCount() const { return handlers_.size(); }
    bool empty() const { return listeners_.empty() && handlers_.empty(); }

    void Invoke(Args... args) const {
        if (empty()) return;
        struct Bound {
            Ref<Component> target;
            const MethodInfo* method;
        };
        std::vector<Bound> authored;
        authored.reserve(listeners_.size());
        for (std::size_t i = 0; i < listeners_.size(); ++i) authored.push_back({listeners_[i].target, methods_[i]});
        std::vector<std::shared_ptr<const Handler>> runtime;
        runtime.reserve(handlers_.size());
        for (const Entry& e : handlers_) runtime.push_back(e.fn);
        for (const Bound& bound : authored) {
            Component* target = bound.target.Get();
            if (target == nullptr || bound.method == nullptr) continue;
            const MethodInfo& method = *bound.method;
            Guard([&] { method.Call<void, std::remove_cvref_t<Args>...>(*target, args...); },
                [&] { return "event listener " + method.owner().fullName() + "." + method.name(); });
        }
        for (const auto& fn : runtime)
            if (*fn) Guard([&] { (*fn)(args...); }, "event listener added in code");
    }

    static std::string KindsText(const TypeRegistry& types) {
        return detail::JoinKinds({detail::FieldCodec<std::decay_t<Args>>::KindName(types)...});
    }

  private:
    struct Entry {
        CallbackToken token;
        std::shared_ptr<const Handler> fn;
    };
    static bool Fits(const MethodInfo& method) { return method.Is<void, std::remove_cvref_t<Args>...>(); }

    std::vector<AuthoredListener> listeners_;
    std::vector<const MethodInfo*> methods_;  // resolved when set; none for a listener without target
    std::vector<Entry> handlers_;
    std::uint64_t lastId_ = 0;
};

// Listeners take the scene object the event is about.
using ObjectEvent = AuthoredEvent<Ref<SceneObject>>;
// Listeners take nothing (void() methods).
using VoidEvent = AuthoredEvent<>;
// Listeners take one int (void(int) methods), such as the index of a waypoint.
using IntEvent = AuthoredEvent<int>;

namespace detail {

// An event list travels as a list of records {"target": Ref<Component>, "method": string}; its kind name is
// "event<" + the parameter kinds joined by ", " + ">".
template <typename... Args>
struct FieldCodec<AuthoredEvent<Args...>, void> {
    static constexpr FieldKind kKind = FieldKind::kEvent;
    // Records the kind's parameter types for the document check, which knows the kind only by name.
    static void Check(const TypeRegistry& registry) {
        RecordEventKind(KindName(registry), {&typeid(std::remove_cvref_t<Args>)...});
    }
    static std::string KindName(const TypeRegistry& registry) {
        std::string kinds = AuthoredEvent<Args...>::KindsText(registry);
        return "event<" + kinds.substr(1, kinds.size() - 2) + ">";
    }
    static FieldValue Get(const AuthoredEvent<Args...>& member, const TypeRegistry&) {
        FieldList list;
        for (const AuthoredListener& l : member.listeners())
            list.push_back(FieldRecord({{"target", FieldValue(l.target)}, {"method", FieldValue(l.method)}}));
        return FieldValue(std::move(list));
    }
    static Status Set(AuthoredEvent<Args...>& member, const FieldValue& value, const TypeRegistry& registry) {
        const FieldList* list = value.TryGet<FieldList>();
        if (!list) return Mismatch(KindName(registry), value);
        std::vector<AuthoredListener> listeners;
        for (std::size_t i = 0; i < list->size(); ++i) {
            AuthoredListener listener;
            Status status = ReadListener((*list)[i], listener);
            if (!status) return Status::Error(detail::AtIndex(i, status.message()));
            listeners.push_back(std::move(listener));
        }
        Status status = member.SetListeners(std::move(listeners), registry);
        if (!status) return Status::Error(status.message());
        return Status::Ok();
    }
};

}  // namespace detail

}  // namespace engine
