/*
 * Performs HTTP requests with libcurl, one hop at a time. Perform checks the URL and the settings,
 * PerformHop sets up the thread's cached handles, and Run drives the transfer while OnHeaderLine
 * and OnBody fill the Hop and feed the caller's sinks. libcurl does not follow redirects itself:
 * Perform takes the target a hop left behind, checks it again and loops. When this code ends a
 * transfer, it stores the reason in Hop::stopKind, and HttpFailureFromCurl turns that and the curl
 * code into the reported failure. The CA file, the shared client and the loopback switch are
 * process-wide.
 */
#include "engine/platform/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <mutex>

#include "engine/platform/network.h"
#include "engine/platform/thread_pool.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// The lock guards caFile and client; loopbackOnly is atomic and is read without it.
struct Settings {
    std::mutex lock;
    std::string caFile;
    std::shared_ptr<IHttpClient> client;
    std::atomic<bool> loopbackOnly{false};
};

Settings& Store() {
    static auto* settings = new Settings();  // never destroyed: workers may still run at exit
    return *settings;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// scheme and host are meaningful only once libcurl could parse the URL; check carries the verdict
// and its message.
struct ParsedUrl {
    HttpUrlCheck check;
    std::string scheme;
    std::string host;
};

ParsedUrl ParseUrl(std::string_view url) {
    ParsedUrl parsed;
    if (url.empty()) {
        parsed.check = {HttpUrlVerdict::kMalformed, "empty URL"};
        return parsed;
    }
    CURLU* handle = curl_url();
    std::string text(url);
    CURLUcode code = curl_url_set(handle, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) {
        parsed.check = {HttpUrlVerdict::kMalformed, std::string("malformed URL: ") + curl_url_strerror(code)};
        curl_url_cleanup(handle);
        return parsed;
    }
    char* part = nullptr;
    // libcurl allocates each part, so it is freed with curl_free after copying. The scheme is
    // lowercased for the comparisons here and in Perform.
    if (curl_url_get(handle, CURLUPART_SCHEME, &part, 0) == CURLUE_OK && part) parsed.scheme = Lower(part);
    curl_free(part);
    part = nullptr;
    if (curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) parsed.host = part;
    curl_free(part);
    curl_url_cleanup(handle);
    if (parsed.scheme != "http" && parsed.scheme != "https") {
        parsed.check = {HttpUrlVerdict::kUnsupportedScheme, "unsupported URL scheme: " + parsed.scheme};
    } else if (parsed.host.empty()) {
        parsed.check = {HttpUrlVerdict::kMalformed, "malformed URL: no host"};
    } else {
        parsed.check = {HttpUrlVerdict::kSupported, ""};
    }
    return parsed;
}

// One cached multi and easy handle per thread: the multi handle keeps the connection cache, so repeated
// requests to one host reuse their connection; curl_easy_reset clears only the options.
struct HandleCache {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    ~HandleCache() {
        // Runs at thread exit. The easy handle goes before the multi handle whose connections it
        // used.
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
};

HandleCache& ThreadHandles() {
    thread_local HandleCache cache;
    if (!cache.multi) cache.multi = curl_multi_init();
    if (!cache.easy) {
        cache.easy = curl_easy_init();
    } else {
        // Drops the options of the previous hop, so no URL, body or header pointer carries over,
        // while the connections stay in the multi handle.
        curl_easy_reset(cache.easy);
    }
    return cache;
}

// How long one wait on the sockets may last, so deadlines and a shutdown are noticed promptly.
constexpr std::chrono::milliseconds kPollSlice{25};

bool IsRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The state of one hop, shared with libcurl's callbacks.
struct Hop {
    // Both sinks are borrowed from Perform's arguments, which outlive the hop.
    const IHttpClient::HeadersSink* onHeaders = nullptr;
    const IHttpClient::ChunkSink* onChunk = nullptr;
    // A fixed moment for everything up to the end of the headers, connecting included. readTimeout
    // instead limits the gap since lastByte, so a long body may take any time while bytes keep
    // coming.
    Clock::time_point headerDeadline;
    std::chrono::milliseconds readTimeout{0};
    Clock::time_point lastByte;

    int status = 0;
    std::string reason;
    HttpHeaders headers;
    bool headersDone = false;
    bool redirect = false;
    bool delivering = false;  // the final reply: its body goes to the sink
    // Non-zero once this code, not libcurl, decided to end the transfer; it holds the failure kind
    // to report.
    int stopKind = 0;
    std::string stopMessage;
};

// Also strips the CR LF that ends each header line.
std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

std::optional<std::string> HeaderValue(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        // Header names compare without case, and the first match wins.
        if (Lower(key) == Lower(name)) return value;
    }
    return std::nullopt;
}

// libcurl passes one complete header line per call. Returning anything but the length makes it
// abort with CURLE_WRITE_ERROR.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto& hop = *static_cast<Hop*>(user);
    const size_t length = size * count;
    std::string_view line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (an interim 1xx reply comes before the real one).
        hop.headers.clear();
        hop.reason.clear();
        hop.status = 0;
        // For "HTTP/1.1 404 Not Found", rest becomes "404 Not Found", the code is "404" and the
        // reason "Not Found". The min calls turn a failed find into the end of the text, so a line
        // without a space gives status 0 and no exception.
        std::string_view rest = line.substr(std::min(line.find(' '), line.size()));
        rest = rest.substr(std::min(rest.find_first_not_of(' '), rest.size()));
        const size_t space = rest.find(' ');
        std::string code = Trim(rest.substr(0, space));
        hop.status = std::atoi(code.c_str());
        if (space != std::string_view::npos) hop.reason = Trim(rest.substr(space + 1));
        return length;
    }
    if (Trim(line).empty()) {
        // The blank line after an interim 1xx reply does not end the headers; the header deadline
        // keeps running until the real reply.
        if (hop.status < 200) return length;
        hop.headersDone = true;
        // The body's read time-out starts counting here, not at the start of the request.
        hop.lastByte = Clock::now();
        // A redirect status without a Location cannot be followed and is delivered as a final
        // reply.
        if (IsRedirectStatus(hop.status) && HeaderValue(hop.headers, "Location")) {
            hop.redirect = true;  // its body is read and dropped, so the connection stays usable
            return length;
        }
        // Returning 0 aborts the transfer, so the error body is not delivered. Status, reason and
        // headers still reach the caller through the result.
        if (hop.status >= 400) {
            hop.stopKind = kHttpProtocolError;
            return 0;
        }
        hop.delivering = true;
        if (*hop.onHeaders) (*hop.onHeaders)(hop.status, hop.reason, hop.headers);
        return length;
    }
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        hop.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return length;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& hop = *static_cast<Hop*>(user);
    const size_t length = size * count;
    // Updated before the delivery test, so a redirect's dropped body is held to the same read
    // time-out.
    hop.lastByte = Clock::now();
    if (!hop.delivering) return length;
    // The sink gets at most kHttpReadSize bytes a call: a block of two and a half times that size
    // makes three calls. The view points into libcurl's buffer and is valid only during the call.
    for (size_t offset = 0; offset < length; offset += kHttpReadSize) {
        const size_t piece = std::min(kHttpReadSize, length - offset);
        const int kind = *hop.onChunk ? (*hop.onChunk)(std::string_view(data + offset, piece)) : kHttpContinue;
        // Any other value from the sink becomes the request's failure kind, and the rest of the
        // block is dropped.
        if (kind != kHttpContinue) {
            hop.stopKind = kind;
            hop.stopMessage = kind == kHttpMessageLengthLimit ? "message length limit exceeded"
                                                               : "request cancelled";
            return CURL_WRITEFUNC_ERROR;
        }
    }
    return length;
}

// Checked between socket waits. Returns a failure kind when the transfer must stop.
int CheckDeadlines(Hop& hop) {
    const auto now = Clock::now();
    // Shutdown is tested before the time-outs, so a request that also ran late is reported as
    // cancelled.
    if (ThreadPool::Global().isShutdown()) {
        hop.stopMessage = "request cancelled: shutting down";
        return kHttpCancelled;
    }
    if (!hop.headersDone && now > hop.headerDeadline) {
        hop.stopMessage = "timed out waiting for the reply headers";
        return kHttpTimeout;
    }
    if (hop.headersDone && now - hop.lastByte > hop.readTimeout) {
        hop.stopMessage = "timed out reading the reply body";
        return kHttpTimeout;
    }
    // 0 means carry on, so Run can use the result directly as its condition.
    return 0;
}

void GlobalInit() {
    static std::once_flag once;
    // curl_global_init must finish before other libcurl calls; call_once makes concurrent first
    // requests wait for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClientResult Fail(int kind, std::string message, int status = 0) {
    HttpClientResult result;
    result.failure = kind;
    result.status = status;
    result.message = std::move(message);
    return result;
}

class CurlHttpClient : public IHttpClient {
  public:
    // Each pass of the loop is one hop. URL, method, body and content type are copied because a
    // redirect may change them, while the caller's request stays as it was. Replies followed as
    // redirects give nothing to the sinks.
    HttpClientResult Perform(const HttpClientRequest& request, const HeadersSink& onHeaders,
                             const ChunkSink& onChunk) override {
        GlobalInit();
        if (Network::reachability() == NetworkReachability::NotReachable) {
            return Fail(kHttpNameResolution, "network not reachable");
        }
        std::string url = request.url;
        std::string method = request.method;
        std::optional<std::string> body = request.body;
        std::string contentType = request.contentType;
        ParsedUrl parsed = ParseUrl(url);
        if (parsed.check.verdict != HttpUrlVerdict::kSupported) return Fail(kHttpUnknown, parsed.check.message);
        // Refused before any connection is made, with the same failure kind as a name that does
        // not resolve.
        if (HttpClientSettings::LoopbackOnly() && !IsLoopbackHost(parsed.host)) {
            return Fail(kHttpNameResolution, "host not allowed: loopback only");
        }
        for (int hops = 0;; ++hops) {
            Hop hop;
            HttpClientResult result = PerformHop(request, url, method, body, contentType, parsed.host, onHeaders,
                                                 onChunk, hop);
            // Ends the loop for a final reply, and also for a redirect whose own transfer failed,
            // for example while its body was being read.
            if (!hop.redirect || result.failure != kHttpOk) return result;
            const std::string refused = "redirect refused: ";
            // hops counts the redirects already followed. If the limit were 3, the reply at hops
            // == 3 would come after three followed redirects, and a fourth is refused.
            if (hops >= kHttpMaxRedirects) return Fail(kHttpProtocolError, refused + "too many hops", hop.status);
            // PerformHop left the target here. If libcurl had none, it is empty and the check
            // below refuses it as "empty URL".
            std::string target = redirectUrl_;
            ParsedUrl next = ParseUrl(target);
            if (next.check.verdict != HttpUrlVerdict::kSupported) {
                return Fail(kHttpProtocolError, refused + next.check.message, hop.status);
            }
            // Moving up from http to https is allowed; only the step down to an unencrypted
            // connection is refused.
            if (parsed.scheme == "https" && next.scheme == "http") {
                return Fail(kHttpProtocolError, refused + "https to http", hop.status);
            }
            // Checked again for each hop, because a loopback server can redirect to any host.
            if (HttpClientSettings::LoopbackOnly() && !IsLoopbackHost(next.host)) {
                return Fail(kHttpProtocolError, refused + "host not allowed: loopback only", hop.status);
            }
            // 301, 302 and 303 turn a POST into a GET without body or content type; 307 and 308
            // repeat the POST unchanged.
            if (hop.status <= 303 && method == "POST") {
                method = "GET";
                body.reset();
                contentType.clear();
            }
            url = std::move(target);
            parsed = std::move(next);
        }
    }

  private:
    // Drives the transfer on the thread's multi handle, checking the deadlines between short socket waits
    // (libcurl's own whole-transfer time-out would also cut long bodies).
    static CURLcode Run(HandleCache& handles, Hop& hop) {
        if (curl_multi_add_handle(handles.multi, handles.easy) != CURLM_OK) return CURLE_FAILED_INIT;
        CURLcode code = CURLE_OK;
        for (;;) {
            int running = 0;
            if (curl_multi_perform(handles.multi, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            int left = 0;
            bool done = false;
            // Drains the queue of finished transfers; the result is taken from the message for
            // this easy handle.
            while (CURLMsg* message = curl_multi_info_read(handles.multi, &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == handles.easy) {
                    code = message->data.result;
                    done = true;
                }
            }
            // Completion is looked at before the deadlines, so a transfer that has just finished
            // is not turned into a time-out.
            if (done) break;
            if (const int kind = CheckDeadlines(hop)) {
                hop.stopKind = kind;
                // Stands for "stopped by us": with this code HttpFailureFromCurl reports
                // hop.stopKind.
                code = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            // Returns as soon as a socket is ready, or after 25 ms, which bounds how late
            // CheckDeadlines runs on an idle connection.
            curl_multi_poll(handles.multi, nullptr, 0, static_cast<int>(kPollSlice.count()), nullptr);
        }
        // Removing an unfinished transfer closes its connection; a finished one goes back to the cache.
        curl_multi_remove_handle(handles.multi, handles.easy);
        return code;
    }

    // Sets up the handle, runs one transfer and builds its result. Whatever libcurl is given by
    // pointer here (URL, body, header list, error buffer, hop) must stay alive until Run returns.
    HttpClientResult PerformHop(const HttpClientRequest& request, const std::string& url, const std::string& method,
                                const std::optional<std::string>& body, const std::string& contentType,
                                const std::string& host, const HeadersSink& onHeaders, const ChunkSink& onChunk,
                                Hop& hop) {
        HandleCache& handles = ThreadHandles();
        CURL* curl = handles.easy;
        if (!curl || !handles.multi) return Fail(kHttpUnknown, "could not create an HTTP handle");
        hop.onHeaders = &onHeaders;
        hop.onChunk = &onChunk;
        // Zero or negative time-outs become 1 ms. For the connect time-out below, libcurl would
        // read 0 as its own long default.
        hop.headerDeadline = Clock::now() + std::chrono::milliseconds(std::max(1L, request.timeoutMs));
        hop.readTimeout = std::chrono::milliseconds(std::max(1L, request.readTimeoutMs));

        char errorText[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
        // Keeps libcurl from using signals for time-outs, which is not workable with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Perform follows redirects itself, so that each target passes its checks.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        const std::string caFile = HttpClientSettings::CaFile();
        // Without a CA file, libcurl's default certificate store applies. The setting is read
        // again for each hop.
        if (!caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        // An empty proxy string turns off proxies, also those from environment variables, so
        // loopback requests go direct.
        if (IsLoopbackHost(host)) curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, request.timeoutMs));
        // Only a request to libcurl; OnBody still splits larger blocks.
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, static_cast<long>(kHttpReadSize));
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &hop);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &hop);

        if (method == "GET") {
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        } else if (method == "POST") {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
        } else if (method == "HEAD") {
            // Tells libcurl that no body follows; with just the method name changed it would wait
            // for one.
            curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.c_str());
        }
        if (body || method == "POST") {
            // A bodyless POST still names its length (0).
            const std::string& bytes = body ? *body : kEmpty;
            // The explicit size lets a body contain zero bytes. POSTFIELDS does not copy, so the
            // string behind it must outlive Run; both the caller's body and kEmpty do.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, bytes.c_str());
        }

        curl_slist* headerList = nullptr;
        for (const auto& [name, value] : request.headers) {
            // curl_slist_append copies the text, so the temporary string may go.
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        }
        // A name with nothing after the colon removes that header. Without Expect, libcurl does
        // not hold back a large body waiting for a 100 reply.
        headerList = curl_slist_append(headerList, "Expect:");
        // An empty type removes the form type libcurl would otherwise add to a POST.
        headerList = curl_slist_append(
            headerList, contentType.empty() ? "Content-Type:" : ("Content-Type: " + contentType).c_str());
        if (!request.keepAlive) headerList = curl_slist_append(headerList, "Connection: close");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

        const CURLcode code = Run(handles, hop);
        // Freed only after the transfer, since libcurl reads the list while it sends.
        curl_slist_free_all(headerList);

        HttpClientResult result;
        // Filled in on failure too, so a caller can see how far the reply got.
        result.status = hop.status;
        result.reason = hop.reason;
        result.headers = hop.headers;
        result.failure = HttpFailureFromCurl(code, hop.stopKind);
        // The server answered with a status of 400 or more: the message is its reason phrase, such
        // as "Not Found", not libcurl's text about an aborted write.
        if (result.failure == kHttpProtocolError && hop.stopKind == kHttpProtocolError) {
            result.message = hop.reason;
        } else if (result.failure != kHttpOk) {
            // Prefers this code's own reason, then libcurl's detailed text, then its general text
            // for the code. The buffer starts zeroed, so a first byte of 0 means libcurl wrote
            // nothing.
            result.message = !hop.stopMessage.empty() ? hop.stopMessage
                             : errorText[0]           ? std::string(errorText)
                                                      : std::string(curl_easy_strerror(code));
        }
        if (hop.redirect && result.failure == kHttpOk) {
            char* location = nullptr;
            // libcurl gives the Location as an absolute URL, resolved against the current one. The
            // text belongs to the handle, so it is copied before the next hop resets it.
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
            redirectUrl_ = location ? location : "";
        }
        // The handle is reused for the next request; none of these pointers may outlive this call.
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
        return result;
    }

    inline static const std::string kEmpty;
    // Written and read by the same call of Perform on one thread.
    inline static thread_local std::string redirectUrl_;
};

}  // namespace

HttpUrlCheck IHttpClient::CheckUrl(std::string_view url) {
    // The URL check is the same one Perform makes, but the loopback setting and the network state
    // are not looked at here.
    GlobalInit();
    return ParseUrl(url).check;
}

std::shared_ptr<IHttpClient> SharedHttpClient() {
    Settings& settings = Store();
    std::lock_guard<std::mutex> lock(settings.lock);
    // Created on first use and again after SetHttpClient(nullptr). The returned pointer keeps the
    // client alive even if another one is installed meanwhile.
    if (!settings.client) settings.client = std::make_shared<CurlHttpClient>();
    return settings.client;
}

IHttpClient& HttpClient() {
    // The reference owns nothing and lasts only while the client stays installed. Code that may
    // overlap SetHttpClient should hold SharedHttpClient's pointer instead.
    return *SharedHttpClient();
}

void SetHttpClient(std::shared_ptr<IHttpClient> client) {
    Settings& settings = Store();
    std::lock_guard<std::mutex> lock(settings.lock);
    settings.client = std::move(client);
}

void HttpClientSettings::SetCaFile(std::string path) {
    Settings& settings = Store();
    std::lock_guard<std::mutex> lock(settings.lock);
    settings.caFile = std::move(path);
}

std::string HttpClientSettings::CaFile() {
    Settings& settings = Store();
    std::lock_guard<std::mutex> lock(settings.lock);
    return settings.caFile;
}

void HttpClientSettings::SetLoopbackOnly(bool on) {
    Store().loopbackOnly.store(on);
}

bool HttpClientSettings::LoopbackOnly() {
    return Store().loopbackOnly.load();
}

void HttpClientSettings::Reset() {
    // Each setter takes the lock it needs itself; holding the lock here would deadlock, as the
    // mutex is not recursive.
    SetHttpClient(nullptr);
    SetCaFile("");
    SetLoopbackOnly(false);
}

bool IsLoopbackHost(std::string_view host) {
    // libcurl returns IPv6 hosts in brackets, which inet_pton does not accept: "[::1]" becomes
    // "::1".
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (Lower(host) == "localhost") return true;
    std::string text(host);
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    // Other names are not resolved, so a name that merely points to a loopback address is not
    // accepted.
    return false;
}

// stopKind is looked at only for the two codes this client causes itself. For a 404, OnHeaderLine
// sets kHttpProtocolError and returns 0, libcurl reports CURLE_WRITE_ERROR, and the result is
// kHttpProtocolError.
int HttpFailureFromCurl(int curlCode, int stopKind) {
    switch (curlCode) {
        case CURLE_OK:
            return kHttpOk;
        case CURLE_COULDNT_RESOLVE_HOST:
            return kHttpNameResolution;
        case CURLE_COULDNT_RESOLVE_PROXY:
            return kHttpProxyNameResolution;
        case CURLE_COULDNT_CONNECT:
            return kHttpConnect;
        case CURLE_RECV_ERROR:
            return kHttpReceive;
        case CURLE_SEND_ERROR:
            return kHttpSend;
        // The server closed the connection before any reply, or before the announced length had
        // arrived.
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
            return kHttpConnectionClosed;
        case CURLE_PEER_FAILED_VERIFICATION:
            return kHttpTrust;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return kHttpSecureChannel;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:  // also what a reply that is not HTTP ends with
            return kHttpServerProtocolViolation;
        case CURLE_OPERATION_TIMEDOUT:
            return kHttpTimeout;
        case CURLE_TOO_MANY_REDIRECTS:
            return kHttpProtocolError;
        case CURLE_ABORTED_BY_CALLBACK:
        case CURLE_WRITE_ERROR:
            if (stopKind != 0) return stopKind;
            // Reached when no reason was recorded: an abort then reads as cancelled and a write
            // error as unknown.
            return curlCode == CURLE_ABORTED_BY_CALLBACK ? kHttpCancelled : kHttpUnknown;
        default:
            return kHttpUnknown;
    }
}

}  // namespace engine
