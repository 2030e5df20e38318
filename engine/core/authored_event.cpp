/*
 * Keeps a process-wide table from event kind names to parameter types, and checks and decodes the
 * listeners that content attaches to events. Registering an event field fills the table through
 * RecordEventKind. Setting an event from content runs ReadListener on each record, then
 * FindListenerMethod on each listener that has a target. Error texts start with ":" or "." because
 * the callers put the list index in front.
 */
#include "engine/core/authored_event.h"

#include <map>

namespace engine::detail {

namespace {
std::map<std::string, std::vector<const std::type_info*>, std::less<>>& EventKinds() {
    // Allocated once and never freed, so the table outlives static destruction; std::less<> lets a
    // string_view be looked up without building a string.
    static auto* kinds = new std::map<std::string, std::vector<const std::type_info*>, std::less<>>();
    return *kinds;
}
}  // namespace

// The pointer stays valid while more kinds are recorded: map nodes don't move and no entry is
// erased.
const std::vector<const std::type_info*>* EventParameters(std::string_view kindName) {
    auto found = EventKinds().find(kindName);
    return found == EventKinds().end() ? nullptr : &found->second;
}

void RecordEventKind(std::string kindName, std::vector<const std::type_info*> parameters) {
    // emplace keeps the first entry, so recording the same kind again changes nothing.
    EventKinds().emplace(std::move(kindName), std::move(parameters));
}

bool ListenerFits(const MethodInfo& method, const std::vector<const std::type_info*>& parameters) {
    if (method.result() != MethodResult::kNone || method.parameters().size() != parameters.size()) return false;
    // Compares the type_info objects, not their addresses, since one type can have several across
    // shared libraries.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (*method.parameters()[i] != *parameters[i]) return false;
    return true;
}

// No kinds give "()", two give "(int, float)". FieldCodec::KindName cuts one character off each
// end to build "event<int, float>", so the brackets must stay single characters.
std::string JoinKinds(const std::vector<std::string>& kinds) {
    std::string text = "(";
    for (std::size_t i = 0; i < kinds.size(); ++i) text += (i == 0 ? "" : ", ") + kinds[i];
    return text + ")";
}

Status FindListenerMethod(const TypeRegistry& types, const AuthoredListener& listener, const std::string& kinds,
                          bool (*takes)(const MethodInfo&), const MethodInfo*& out) {
    out = nullptr;
    const Component* target = listener.target.Get();
    // A listener without a target is accepted with a null method, which Invoke skips.
    if (target == nullptr) return Status::Ok();
    const TypeInfo* type = types.TypeOf(*target);
    if (type == nullptr)
        return Status::Error(": the target's type " + types.FullTypeName(*target) + " is not registered");
    const MethodInfo* method = type->FindMethod(listener.method);
    if (method == nullptr || !takes(*method))
        return Status::Error(".method: " + type->fullName() + " has no method '" + listener.method + "' taking " +
                             kinds);
    out = method;
    return Status::Ok();
}

Status ReadListener(const FieldValue& value, AuthoredListener& out) {
    const FieldRecord* record = value.TryGet<FieldRecord>();
    if (record == nullptr) return Status::Error(": expected a listener {target, method}, given " + Describe(value));
    // A member that is absent leaves its part of `out` as it was, and a repeated one overwrites
    // the earlier value.
    for (const FieldMember& member : record->members) {
        if (member.name == "target") {
            if (member.value.IsNone()) {
                out.target = Ref<Component>();
            } else if (const auto* target = member.value.TryGet<Ref<Component>>()) {
                out.target = *target;
            } else {
                return Status::Error(".target: expected a component reference, given " + Describe(member.value));
            }
        } else if (member.name == "method") {
            const auto* method = member.value.TryGet<std::string>();
            if (method == nullptr)
                return Status::Error(".method: expected a string, given " + Describe(member.value));
            out.method = *method;
        } else {
            return Status::Error("." + member.name + ": no such member of a listener");
        }
    }
    return Status::Ok();
}

}  // namespace engine::detail
