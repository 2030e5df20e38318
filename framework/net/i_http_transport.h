#pragma once
// Lum::IHttpTransport: the seam under every HTTP request of the framework. One call sends a request and
// completes once, with the reply text or an error record, on any thread; Lum::HttpDefaultRequest brings the
// completion to the main thread.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/error.h"

namespace Lum {

struct HttpRequestData {
    std::string method;  // "GET" or "POST"
    std::string url;
    std::vector<std::pair<std::string, std::string>> parameters;  // in the caller's order
    std::optional<std::string> body;
    std::string contentType;  // empty: none
};

using HttpCompletion = std::function<void(std::string data, std::optional<Error> error)>;

class IHttpTransport {
  public:
    virtual ~IHttpTransport() = default;
    virtual void Send(HttpRequestData request, HttpCompletion done) = 0;
};

// Fails every request: the build has no network transport until one is installed.
class NoHttpTransport : public IHttpTransport {
  public:
    void Send(HttpRequestData request, HttpCompletion done) override;
};

}  // namespace Lum
