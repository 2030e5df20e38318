#pragma once
// Lum::HttpTaskTransport: the real transport. Each request runs as an HttpDataTask (parameters in the query,
// optional body, 1 s time-out); the completion runs on the main thread from the run loop.
//
//   Lum::HttpDefaultRequest::SetTransport(std::make_shared<Lum::HttpTaskTransport>());
#include "framework/net/i_http_transport.h"

namespace Lum {

class HttpTaskTransport : public IHttpTransport {
  public:
    void Send(HttpRequestData request, HttpCompletion done) override;
};

}  // namespace Lum
