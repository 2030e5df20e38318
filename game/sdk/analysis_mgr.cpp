/*
 * Builds flat key and value records and posts them to an analytics server. The address comes in
 * through the SET_ANALYSIS_HTTP event, so AddEvtListenerEvent and that event have to come before
 * the first record that should reach the server. The named entry points choose an action and trim
 * the arguments, RecordDataToServer looks up the ids and turns the values into text, and
 * SendDataToServer adds the device and game fields, logs the record and posts it. StartChallenge
 * and AnalysisServerData fill their records themselves and join at that last step.
 */
#include "game/sdk/analysis_mgr.h"

#include <array>
#include <cstdint>
#include <stdexcept>

#include "engine/core/console.h"
#include "framework/app/mono_initer.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/device_info.h"
#include "framework/core/log.h"
#include "framework/core/string_format.h"
#include "framework/net/http_default_request.h"

namespace {

// The keys SendDataToServer writes itself. A field added there needs its key here too, or a
// caller's value under that key would be overwritten without an error.
constexpr std::array<const char*, 6> kDeviceKeys{"udid", "platform", "deviceModel", "systemVersion", "gamekey",
                                                 "version"};

// Adding and removing both build the callback here from the same object and method, so a removal
// names the same listener that was added.
Lum::EvtObjCallback Handler(AnalysisMgr* self) {
    return Lum::EvtObjCallback(self, &AnalysisMgr::SetAnalysisHttp);
}

bool Has(const AnalysisMgr::Args& args, const char* key) {
    // Tests for the key only: a key holding an empty value counts as present. The args test comes
    // first, so callers may dereference args once this has returned true.
    return args && args->count(key) > 0;
}

AnalysisArgs Only(const AnalysisArgs& args, std::initializer_list<const char*> keys) {
    AnalysisArgs kept;
    for (const char* key : keys) {
        if (auto it = args.find(key); it != args.end()) kept[key] = it->second;
    }
    return kept;
}

// A value as "{0}" writes it; none for an absent value or a kind the formatter does not take.
std::optional<std::string> Formatted(const std::any& value) {
    if (!value.has_value()) return std::nullopt;
    const auto format = [](const Lum::FormatArg& arg) { return Lum::StringFormat("{0}", arg); };
    // any_cast matches exact types without conversion, so an unsigned or a std::string_view falls
    // through to the error below. Only that parameter is lost; the rest of the record is still
    // sent.
    if (const auto* v = std::any_cast<std::string>(&value)) return format(*v);
    if (const auto* v = std::any_cast<const char*>(&value)) return format(*v);
    if (const auto* v = std::any_cast<int>(&value)) return format(*v);
    if (const auto* v = std::any_cast<std::int64_t>(&value)) return format(*v);
    if (const auto* v = std::any_cast<float>(&value)) return format(*v);
    if (const auto* v = std::any_cast<double>(&value)) return format(*v);
    if (const auto* v = std::any_cast<bool>(&value)) return format(*v);
    engine::Console().Error(std::string("AnalysisMgr: a record parameter of an unsupported type (") +
                            value.type().name() + ") was left out");
    return std::nullopt;
}

}  // namespace

void AnalysisMgr::AddEvtListenerEvent() {
    // Removing first means a repeated call does not leave this object registered twice.
    Lum::CrossCtxEvtManager::RemoveEvtListener(SET_ANALYSIS_HTTP, Handler(this));
    Lum::CrossCtxEvtManager::AddEvtListener(SET_ANALYSIS_HTTP, Handler(this));
}

void AnalysisMgr::SetAnalysisHttp(const std::any& data) {
    if (!data.has_value()) {
        m_analysisHttp.clear();
    } else if (const auto* text = std::any_cast<std::string>(&data)) {
        m_analysisHttp = *text;
    } else {
        engine::Console().Error("AnalysisMgr.SetAnalysisHttp: the address must be a text");
    }
}

void AnalysisMgr::SendDataToServer(Lum::HttpParams& paramDic) {
    // The whole check runs before the first write, so a throw leaves the record as it was. The
    // fields below go into the caller's own map, so sending the same map twice throws.
    for (const char* key : kDeviceKeys) {
        if (paramDic.count(key) > 0) {
            throw std::invalid_argument(std::string("AnalysisMgr.SendDataToServer: the record already holds \"") +
                                        key + "\"");
        }
    }
    paramDic["udid"] = DeviceInfo::UUID();
    paramDic["platform"] = DeviceInfo::DeviceType();
    paramDic["deviceModel"] = DeviceInfo::DeviceModel();
    paramDic["systemVersion"] = DeviceInfo::SystemVersion();
    paramDic["gamekey"] = MonoIniter::GAMEKEY;
    paramDic["version"] = MonoIniter::VERSION;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : paramDic) json[key] = value;
    // The replace handler swaps invalid UTF-8 for a replacement character. With the default
    // handler dump() would throw, and a bad byte in a parameter would stop the post.
    Log::PIM("======Analysis   " + json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    Lum::HttpDefaultRequest request;
    // The callback captures nothing, so it does not depend on this object or the record still
    // existing when the answer arrives.
    request.StartPost(m_analysisHttp, paramDic, [](const std::string& text, const std::optional<Lum::Error>& error) {
        if (error) {
            engine::Console().Warning("Post Error==>>>" + error->Description());
        } else {
            engine::Console().Warning("Post==>>>" + text);
        }
    });
}

void AnalysisMgr::RecordDataToServer(const std::string& className, EnumSameClassType sameCalssType,
                                     const Args& args) {
    struct Ids {
        const char* name;
        const char* one;
        const char* two;
        const char* module;
    };
    static constexpr std::array<Ids, 6> kTable{{
        {"VersionUpdateProxy", "1001", "1002", "1000"},
        {"UpdateBaseMediator", "1003", "1004", "1000"},
        {"EnterGameCommand", "1005", nullptr, "1000"},
        {"LoginMediator", "1006", nullptr, "1000"},
        {"LevelMediator", "30001", nullptr, "30000"},
        {"ResultMediator", "30002", nullptr, "30000"},
    }};
    Lum::HttpParams record;
    for (const Ids& ids : kTable) {
        if (className != ids.name) continue;
        // "UpdateBaseMediator" with kTwo gives actionId "1004" and moduleId "1000". Rows with a
        // null second id have a single action: for kTwo they set neither id, as does a class name
        // not in the table. The record is sent all the same, with whatever parameters it has.
        const char* action = sameCalssType == EnumSameClassType::kOne   ? ids.one
                             : sameCalssType == EnumSameClassType::kTwo ? ids.two
                                                                        : nullptr;
        if (action) {
            record["actionId"] = action;
            record["moduleId"] = ids.module;
        }
    }
    if (args && !args->empty()) {
        for (const char* key : {"parama", "paramb", "paramc", "paramd"}) {
            const auto it = args->find(key);
            // Other keys in args are ignored, and a parameter that is absent or cannot be
            // formatted gets no key instead of an empty one.
            if (it == args->end()) continue;
            if (std::optional<std::string> text = Formatted(it->second)) record[key] = *text;
        }
    }
    Instance()->SendDataToServer(record);
}

void AnalysisMgr::StartChallenge(const std::string& actionId, const std::string& status, int level, int smallLevel) {
    Lum::HttpParams record;
    record["actionId"] = actionId;
    record["moduleId"] = "30000";
    record["parama"] = std::to_string(level);
    record["paramb"] = std::to_string(smallLevel);
    record["paramc"] = status;
    SendDataToServer(record);
}

void AnalysisMgr::AnalysisServerData(const std::string& moduleId, const std::string& actionId,
                                     const std::string& parama, const std::string& paramb, const std::string& paramc,
                                     const std::string& paramd, const std::string& parame,
                                     const std::string& paramf) {
    Lum::HttpParams record;
    record["moduleId"] = moduleId;
    record["actionId"] = actionId;
    const std::array<std::pair<const char*, const std::string*>, 6> params{
        {{"parama", &parama}, {"paramb", &paramb}, {"paramc", &paramc}, {"paramd", &paramd}, {"parame", &parame},
         {"paramf", &paramf}}};
    for (const auto& [key, value] : params) {
        // An empty text means "not given" and its key is left out; moduleId and actionId are
        // written even when empty.
        if (!value->empty()) record[key] = *value;
    }
    SendDataToServer(record);
}

std::string AnalysisMgr::CombinedString(const std::string& str, const std::string& param) {
    // Builds a list joined by "#" call by call: "" and "7" give "7", then "7" and "8" give "7#8".
    return str.empty() ? param : str + "#" + param;
}

void AnalysisMgr::EnterGameCommand(const Args& args) {
    if (!Has(args, "parama")) return;
    RecordDataToServer("EnterGameCommand", EnumSameClassType::kOne, Only(*args, {"parama"}));
}

void AnalysisMgr::UpdateBaseMediator(const Args& args) {
    // The presence of "parama" selects the action: without it the first id goes out with the
    // arguments as given, with it the second id goes out and the other arguments are dropped.
    if (!Has(args, "parama")) {
        RecordDataToServer("UpdateBaseMediator", EnumSameClassType::kOne, args);
    } else {
        RecordDataToServer("UpdateBaseMediator", EnumSameClassType::kTwo, Only(*args, {"parama"}));
    }
}

void AnalysisMgr::VersionUpdateProxy(const Args& args) {
    if (!Has(args, "parama")) {
        RecordDataToServer("VersionUpdateProxy", EnumSameClassType::kOne, args);
        return;
    }
    if (!Has(args, "paramb")) {
        throw std::invalid_argument("AnalysisMgr.VersionUpdateProxy: \"parama\" needs \"paramb\"");
    }
    RecordDataToServer("VersionUpdateProxy", EnumSameClassType::kTwo, Only(*args, {"parama", "paramb"}));
}

void AnalysisMgr::OnDestroy() {
    // The registered callback points at this object, so it has to be removed before the object is
    // gone; a later event would otherwise call into a destroyed one.
    Lum::CrossCtxEvtManager::RemoveEvtListener(SET_ANALYSIS_HTTP, Handler(this));
    SingletonMonoBehaviorAutoCreateNoDestroy<AnalysisMgr>::OnDestroy();
}
