#pragma once
// Lum::FakeHttpTransport: a transport for tests. It records every request and answers at once from a table
// keyed by URL; a URL without an entry goes to the fallback transport when one is set, else fails with
// (Http, HttpCannotFindHost).
//
//   auto fake = std::make_shared<Lum::FakeHttpTransport>();
//   fake->SetReply("http://cdn/meta.json", "{\"version\":3}");
//   fake->SetFallback(std::make_shared<Lum::HttpTaskTransport>());   // everything else: the network
//   Lum::HttpDefaultRequest::SetTransport(fake);
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/net/i_http_transport.h"

namespace Lum {

class FakeHttpTransport : public IHttpTransport {
  public:
    void SetReply(const std::string& url, std::string text);
    void SetError(const std::string& url, Error error);
    // Sends every request without an entry (it is still recorded); none for the error above.
    void SetFallback(std::shared_ptr<IHttpTransport> fallback) { m_fallback = std::move(fallback); }
    void Send(HttpRequestData request, HttpCompletion done) override;

    const std::vector<HttpRequestData>& Requests() const { return m_requests; }

  private:
    struct Answer {
        std::string text;
        std::optional<Error> error;
    };
    std::map<std::string, Answer> m_answers;
    std::vector<HttpRequestData> m_requests;
    std::shared_ptr<IHttpTransport> m_fallback;
};

}  // namespace Lum
