#pragma once
// Lum::HttpDefaultRequest: GET and POST requests whose callback runs once, on the main thread, at a later
// run-loop step (never inside the start call), with the reply text and no error, or with an error record.
//
//   Lum::HttpDefaultRequest request;
//   request.StartGet(url, [](const std::string& data, const std::optional<Lum::Error>& error) { ... });
//
// Requests go through one class-wide transport (SetTransport; by default every request fails with
// (Http, HttpCannotConnectToHost, "no HTTP transport"); the runner installs HttpTaskTransport). A request
// object may be destroyed before its reply: the pending callback is kept with the request's shared state.
// The callback that runs is the one of the request started last on the same object. On an error every kind
// of request writes the console warning "http recv: " + the reply text before its callback runs.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/error.h"
#include "framework/net/http_params.h"
#include "framework/net/i_http_transport.h"

namespace Lum {

class HttpDefaultRequest {
  public:
    using Callback = std::function<void(const std::string& data, const std::optional<Error>& error)>;

    HttpDefaultRequest();

    // Writes the warning "http req get: " + url once started.
    void StartGet(std::string url, Callback callback);
    // Every entry of bodyDic, in order, is a query parameter; the request has no body.
    void StartPost(std::string url, const HttpParams& bodyDic, Callback callback);
    // bodyDic as one JSON object of string members (in order), sent as "application/json"; writes the
    // warning "body:" + the JSON text.
    void StartPostJson(std::string url, const HttpParams& bodyDic, Callback callback);

    static bool NetWrokOpen() { return false; }

    static void SetTransport(std::shared_ptr<IHttpTransport> transport);
    static IHttpTransport& Transport();
    // Back to the failing default (tests).
    static void ResetTransport();

  private:
    struct State {
        Callback m_handler;
    };
    void Start(HttpRequestData request, Callback callback);

    std::shared_ptr<State> m_state;
};

}  // namespace Lum
