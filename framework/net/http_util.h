#pragma once
// Lum::HttpUtil: turns a request description into a request of the platform client, and the client's
// failures into error records.
//
//   std::optional<Lum::Error> error;
//   engine::HttpClientRequest web = Lum::HttpUtil::GenHttpWebRequest(request, error);
//   if (error) ...   // (Http, HttpBadUrl or HttpUnsupportURL): nothing may be sent
#include <optional>

#include "engine/platform/http_client.h"
#include "framework/core/error.h"
#include "framework/net/http_request.h"

namespace Lum {

class HttpUtil {
  public:
    // For the request's final URL.
    static engine::HttpClientRequest GenHttpWebRequest(HttpRequest& request, std::optional<Error>& error);
    // For the current fallback URL (HttpBadUrl when there is none).
    static engine::HttpClientRequest GenCandidateHttpWebRequest(HttpRequest& request, std::optional<Error>& error);
    static engine::HttpClientRequest GenWithHttpURL(const HttpRequest& request, const HttpURL& url,
                                                    std::optional<Error>& error);
    // Domain 0, native code = the failure kind, description = the client's message.
    static void GenHttpError(const engine::HttpClientResult& failure, std::optional<Error>& error);
    // A failure that another host might not have: worth trying the next fallback host.
    static bool IsHostError(const std::optional<Error>& error);
};

}  // namespace Lum
