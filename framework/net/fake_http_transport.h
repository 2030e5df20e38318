#pragma once
// Lum::FakeHttpTransport: a transport for tests. It records every request and answers at once from a table
// keyed by URL; a URL without an entry fails with (Http, HttpCannotFindHost).
//
//   auto fake = std::make_shared<Lum::FakeHttpTransport>();
//   fake->SetReply("http://cdn/meta.json", "{\"version\":3}");
//   Lum::HttpDefaultRequest::SetTransport(fake);
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/net/i_http_transport.h"

namespace Lum {

class FakeHttpTransport : public IHttpTransport {
  public:
    void SetReply(const std::string& url, std::string text);
    void SetError(const std::string& url, Error error);
    void Send(HttpRequestData request, HttpCompletion done) override;

    const std::vector<HttpRequestData>& Requests() const { return m_requests; }

  private:
    struct Answer {
        std::string text;
        std::optional<Error> error;
    };
    std::map<std::string, Answer> m_answers;
    std::vector<HttpRequestData> m_requests;
};

}  // namespace Lum
