#pragma once
// The platform HTTP client: one blocking call per request, made from a worker thread, over libcurl.
//
//   engine::HttpClientRequest request;
//   request.url = "https://127.0.0.1:8443/meta.json";
//   request.timeoutMs = 1000;
//   engine::HttpClientResult result = engine::HttpClient().Perform(request,
//       [](int status, const std::string& reason, const engine::HttpHeaders& headers) { ... },
//       [&](std::string_view bytes) { body.append(bytes); return engine::kHttpContinue; });
//
// Contracts:
// - Perform blocks its calling thread until the request ends; never call it on the main thread. Any number
//   of threads may call it at once. Each thread keeps one cached handle, so repeated requests to one host
//   reuse their connection.
// - onHeaders runs once, for the final reply (after redirects), before any body byte. onChunk gets the body
//   in pieces of at most kHttpReadSize bytes; returning a failure kind other than kHttpContinue stops the
//   transfer with that kind (kHttpStop, 6, or 17 for a size cap).
// - A status of 400 or more ends with kind 7 and that status; its body is not passed on, and the message is
//   the reason phrase.
// - timeoutMs covers connecting, sending and waiting for the reply headers, not the whole transfer; a body
//   that delivers nothing for readTimeoutMs fails too. Both give kind 14.
// - Only http and https. Redirects (301, 302, 303, 307, 308 with a Location) are followed here, up to
//   kHttpMaxRedirects hops, each target checked like the first; https to http is refused; 301/302/303 turn
//   a POST into a bodyless GET. A refused or over-long redirect ends with kind 7 and the redirect's status.
// - TLS peer and host-name checks are always on (system CA bundle, or the CA file of SetCaFile).
// - HTTP/1.1, keep-alive, no Accept-Encoding, no "Expect: 100-continue", no Content-Type unless the request
//   names one; a bodyless POST sends "Content-Length: 0". Loopback hosts never go through a proxy.
// - While engine::Network is NotReachable every request fails at once with kind 1, "network not reachable".
//   With SetLoopbackOnly(true), a host other than 127.0.0.0/8, ::1 or localhost fails with kind 1,
//   "host not allowed: loopback only", before any name lookup.
// - Once the global thread pool shuts down, running transfers stop at their next progress check (kind 6).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// Failure kinds, numbered as the framework's error records carry them (native code).
enum HttpFailure : int {
    kHttpOk = 0,
    kHttpNameResolution = 1,
    kHttpConnect = 2,
    kHttpReceive = 3,
    kHttpSend = 4,
    kHttpPipeline = 5,
    kHttpCancelled = 6,
    kHttpProtocolError = 7,
    kHttpConnectionClosed = 8,
    kHttpTrust = 9,
    kHttpSecureChannel = 10,
    kHttpServerProtocolViolation = 11,
    kHttpKeepAlive = 12,
    kHttpPending = 13,
    kHttpTimeout = 14,
    kHttpProxyNameResolution = 15,
    kHttpUnknown = 16,
    kHttpMessageLengthLimit = 17,
};

inline constexpr int kHttpContinue = 0;
inline constexpr int kHttpStop = kHttpCancelled;
inline constexpr std::size_t kHttpReadSize = 8192;
inline constexpr int kHttpMaxRedirects = 10;

struct HttpClientRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;  // sent in this order
    std::optional<std::string> body;
    std::string contentType;  // empty: no Content-Type header
    long timeoutMs = 30000;
    long readTimeoutMs = 300000;
    bool keepAlive = true;
};

struct HttpClientResult {
    int failure = kHttpOk;
    int status = 0;
    std::string reason;  // the status line's reason phrase
    HttpHeaders headers;
    std::string message;
};

enum class HttpUrlVerdict { kSupported, kUnsupportedScheme, kMalformed };

struct HttpUrlCheck {
    HttpUrlVerdict verdict = HttpUrlVerdict::kMalformed;
    std::string message;
};

class IHttpClient {
  public:
    using HeadersSink = std::function<void(int status, const std::string& reason, const HttpHeaders& headers)>;
    using ChunkSink = std::function<int(std::string_view bytes)>;

    virtual ~IHttpClient() = default;
    virtual HttpClientResult Perform(const HttpClientRequest& request, const HeadersSink& onHeaders,
                                     const ChunkSink& onChunk) = 0;

    // Before any traffic: anything but http and https is kUnsupportedScheme; "", no scheme, no host or a
    // text the URL parser refuses is kMalformed.
    static HttpUrlCheck CheckUrl(std::string_view url);
};

// The process-wide client (the libcurl one unless a test set another).
IHttpClient& HttpClient();
std::shared_ptr<IHttpClient> SharedHttpClient();
void SetHttpClient(std::shared_ptr<IHttpClient> client);

// Process-wide settings of the libcurl client; any thread.
struct HttpClientSettings {
    static void SetCaFile(std::string path);  // "" = the system bundle
    static std::string CaFile();
    static void SetLoopbackOnly(bool on);
    static bool LoopbackOnly();
    // Back to the libcurl client, the system bundle and loopback-only off (tests).
    static void Reset();
};

// True for 127.0.0.0/8, ::1 (bracketed or not) and "localhost".
bool IsLoopbackHost(std::string_view host);

// libcurl's result code as a failure kind; stopKind is the kind a callback stopped the transfer with
// (0 when none did).
int HttpFailureFromCurl(int curlCode, int stopKind);

}  // namespace engine
