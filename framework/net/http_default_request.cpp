#include "framework/net/http_default_request.h"

#include <utility>

#include "engine/core/console.h"
#include "framework/core/runloop.h"

namespace Lum {

namespace {

std::shared_ptr<IHttpTransport>& TransportSlot() {
    static auto* slot = new std::shared_ptr<IHttpTransport>(std::make_shared<NoHttpTransport>());
    return *slot;
}

// Carries one reply to the main thread.
class HttpReplyObserver : public RunloopObserver {
  public:
    HttpReplyObserver(std::function<void()> deliver) : m_deliver(std::move(deliver)) {}
    void Operate() override {
        if (m_deliver) m_deliver();
    }

  private:
    std::function<void()> m_deliver;
};

}  // namespace

HttpDefaultRequest::HttpDefaultRequest() : m_state(std::make_shared<State>()) {}

void HttpDefaultRequest::SetTransport(std::shared_ptr<IHttpTransport> transport) {
    TransportSlot() = transport ? std::move(transport) : std::make_shared<NoHttpTransport>();
}

IHttpTransport& HttpDefaultRequest::Transport() {
    return *TransportSlot();
}

void HttpDefaultRequest::ResetTransport() {
    SetTransport(nullptr);
}

void HttpDefaultRequest::StartGet(std::string url, Callback callback) {
    const std::string warning = "http req get: " + url;
    Start(HttpRequestData{"GET", std::move(url), {}, std::nullopt, ""}, std::move(callback));
    engine::Console().Warning(warning);
}

void HttpDefaultRequest::StartPost(std::string url, const HttpParams& bodyDic, Callback callback) {
    HttpRequestData request{"POST", std::move(url), {}, std::nullopt, ""};
    for (const auto& [key, value] : bodyDic) request.parameters.emplace_back(key, value);
    Start(std::move(request), std::move(callback));
}

void HttpDefaultRequest::StartPostJson(std::string url, const HttpParams& bodyDic, Callback callback) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : bodyDic) object[key] = value;
    std::string json = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    engine::Console().Warning("body:" + json);
    Start(HttpRequestData{"POST", std::move(url), {}, std::move(json), "application/json"}, std::move(callback));
}

void HttpDefaultRequest::Start(HttpRequestData request, Callback callback) {
    m_state->m_handler = std::move(callback);
    // The transport may answer at once or from a worker; either way the reply waits for the run loop.
    Runloop::Instance();
    std::shared_ptr<IHttpTransport> transport = TransportSlot();
    std::shared_ptr<State> state = m_state;
    transport->Send(std::move(request), [state](std::string data, std::optional<Error> error) {
        Runloop::Add(std::make_shared<HttpReplyObserver>(
            [state, data = std::move(data), error = std::move(error)] {
                if (error) engine::Console().Warning("http recv: " + data);
                if (state->m_handler) state->m_handler(data, error);
            }));
    });
}

}  // namespace Lum
