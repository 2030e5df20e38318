#include "framework/net/fake_http_transport.h"

#include "framework/core/error_code.h"
#include "framework/core/error_domain.h"

namespace Lum {

void NoHttpTransport::Send(HttpRequestData, HttpCompletion done) {
    Error error;
    error.Domain(ErrorDomain::Http);
    error.Code(ErrorCode::HttpCannotConnectToHost);
    error.Description("no HTTP transport");
    done("", error);
}

void FakeHttpTransport::SetReply(const std::string& url, std::string text) {
    m_answers[url] = Answer{std::move(text), std::nullopt};
}

void FakeHttpTransport::SetError(const std::string& url, Error error) {
    m_answers[url] = Answer{"", std::move(error)};
}

void FakeHttpTransport::Send(HttpRequestData request, HttpCompletion done) {
    m_requests.push_back(request);
    auto it = m_answers.find(request.url);
    if (it == m_answers.end() && m_fallback) {
        m_fallback->Send(std::move(request), std::move(done));
        return;
    }
    if (it == m_answers.end()) {
        Error error;
        error.Domain(ErrorDomain::Http);
        error.Code(ErrorCode::HttpCannotFindHost);
        error.Description("no reply for " + request.url);
        done("", error);
        return;
    }
    done(it->second.text, it->second.error);
}

}  // namespace Lum
