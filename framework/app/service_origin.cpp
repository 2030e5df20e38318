/*
 * Holds one process-wide origin string that is read and replaced in place, plus a separate text
 * check that never touches it.
 */
#include "framework/app/service_origin.h"

#include "engine/platform/http_client.h"
#include "framework/app/app_settings.h"

namespace {

// The string is never deleted, so code running during static destruction can still read it.
std::string& Slot() {
    static auto* origin = new std::string(AppSettings::kGameServiceOrigin);
    return *origin;
}

}  // namespace

const std::string& ServiceOrigin::Get() {
    return Slot();
}

void ServiceOrigin::Set(std::string origin) {
    Slot() = std::move(origin);
}

void ServiceOrigin::Reset() {
    Slot() = AppSettings::kGameServiceOrigin;
}

bool ServiceOrigin::IsValid(std::string_view origin) {
    const size_t mark = origin.find("://");
    if (mark == std::string_view::npos) return false;
    const std::string_view authority = origin.substr(mark + 3);
    if (authority.empty() || authority.find_first_of("/?#@ ") != std::string_view::npos) return false;
    return engine::IHttpClient::CheckUrl(origin).verdict == engine::HttpUrlVerdict::kSupported;
}
