/*
 * Runs engine::HttpClient against servers on the loopback address and checks what it reports for
 * good replies, error statuses, redirects, time-outs, broken connections and certificates. A test
 * builds a request with Get, and Fetch performs it and gathers the result and what the callbacks
 * saw into one Outcome. Raw socket servers supply replies that a proper HTTP server would not
 * send, such as a body that stops half-way. The client reads settings and reachability that are
 * set through static calls, so the fixture puts them in a known state before each test that uses
 * it and resets them afterwards. The last tests call the URL, host and curl mapping functions
 * directly, without a server.
 */
#include "engine/platform/http_client.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/network.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/raw_socket_server.h"
#include "tests/support/test_certificates.h"

namespace {

using engine::HttpClientRequest;

// What Perform returned, next to what its two callbacks saw on the way. The sizes in chunks are
// kept apart from body because joining the pieces loses how the bytes were cut up.
struct Outcome {
    engine::HttpClientResult result;
    // Counted, not just flagged, so that a followed redirect can be shown to report its headers
    // once and not once per hop.
    int headerCalls = 0;
    int headerStatus = 0;
    std::string body;
    std::vector<size_t> chunks;
};

// Each call uses a temporary HttpClient that is gone when the call ends, so anything two calls
// share, such as an open connection, has to live outside that object. The callbacks write into the
// local outcome by reference while Perform runs.
Outcome Fetch(const HttpClientRequest& request) {
    Outcome outcome;
    outcome.result = engine::HttpClient().Perform(
        request,
        [&](int status, const std::string&, const engine::HttpHeaders&) {
            ++outcome.headerCalls;
            outcome.headerStatus = status;
            // Callers may rely on status and headers being known before the first body byte; a
            // header call that comes after a sink call fails here.
            EXPECT_TRUE(outcome.body.empty()) << "headers after body bytes";
        },
        [&](std::string_view bytes) {
            outcome.chunks.push_back(bytes.size());
            outcome.body.append(bytes);
            return engine::kHttpContinue;
        });
    return outcome;
}

// Both limits default to 2000 ms, and a test of one time-out shortens that one alone to 150, so
// the other cannot be what ends the request. The method is left at the request's own default;
// tests that post overwrite it.
HttpClientRequest Get(std::string url, long timeoutMs = 2000, long readTimeoutMs = 2000) {
    HttpClientRequest request;
    request.url = std::move(url);
    request.timeoutMs = timeoutMs;
    request.readTimeoutMs = readTimeoutMs;
    return request;
}

// The settings are static and outlive a test, so they are reset at both ends: first against what
// ran before, then for what runs next.
class HttpClientTest : public ::testing::Test {
  protected:
    HttpClientTest() {
        engine::HttpClientSettings::Reset();
        // Has to follow Reset, so that this value is the one in force during the test.
        engine::HttpClientSettings::SetLoopbackOnly(true);
        // An unreachable network makes a request fail before it connects, so the tests begin from
        // a state that lets them through.
        engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Members of a derived fixture are destroyed before this runs, so a server held there is gone
    // by the time the settings change.
    ~HttpClientTest() override {
        engine::HttpClientSettings::Reset();
        engine::Network::Reset();
    }
};

void Text(httplib::Response& response, std::string body) {
    response.set_content(std::move(body), "text/plain");
}

// One table covers the failure kinds that need real traffic. All servers are started first,
// because the rows hold finished URLs.
TEST_F(HttpClientTest, RepliesMapToStatusAndFailureKind) {
    testsupport::LoopbackHttpServer http;
    const std::string big(20000, 'x');
    http.http().Get("/ok", [&](const httplib::Request&, httplib::Response& res) { Text(res, big); });
    http.http().Get("/empty", [](const httplib::Request&, httplib::Response& res) { Text(res, ""); });
    http.http().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        Text(res, "not here");
    });
    http.http().Get("/boom", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        Text(res, "broken");
    });
    // The row for this path expects 200, the status of the target, and exactly one header call:
    // the 302 in between is not reported.
    http.http().Get("/found", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/empty"); });
    // Redirects to itself, so the request ends only if the client limits how many hops it follows.
    // The result then keeps the status of the last redirect, 302.
    http.http().Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    http.http().Get("/ftp", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("ftp://127.0.0.1/file");
    });
    // A 302 with no Location gives the client nowhere to go, so it counts as the final reply:
    // kHttpOk, status 302, and the body is delivered.
    http.http().Get("/bare302", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        Text(res, "no location");
    });
    http.Start();

    // Takes the request and never answers. The connection stays open, so only the 150 ms limit can
    // end the wait, and status stays 0 because no status line came.
    testsupport::RawSocketServer silent([](testsupport::RawConnection& c) {
        c.ReadRequest();
        c.HoldUntilClosed();
    });
    // Sends 10 of the 100 bytes it promised, then goes quiet with the connection open. The overall
    // limit is 2000 ms and the read limit 150, so the read limit ends it; status 200 and the ten
    // bytes have already been passed on.
    testsupport::RawSocketServer stall([](testsupport::RawConnection& c) {
        c.ReadRequest();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
        c.HoldUntilClosed();
    });
    // Sends the same bytes as stall but returns instead of holding the connection, so the client
    // sees a close 90 bytes short and not a silence. That difference separates
    // kHttpConnectionClosed from kHttpTimeout.
    testsupport::RawSocketServer cut([](testsupport::RawConnection& c) {
        c.ReadRequest();
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    });
    testsupport::RawSocketServer garbage([](testsupport::RawConnection& c) {
        c.ReadRequest();
        c.Send("THIS IS NOT HTTP\r\n\r\n");
    });

    // One authority signs both certificates, and they differ in the names they carry. With that
    // authority trusted, the wrongName row can therefore fail only over the name.
    testsupport::TestAuthority authority;
    testsupport::TestCertificate goodName = authority.Issue({"IP:127.0.0.1", "DNS:localhost"});
    testsupport::TestCertificate otherName = authority.Issue({"DNS:elsewhere.test"});
    testsupport::LoopbackHttpServer https(goodName);
    https.http().Get("/ok", [](const httplib::Request&, httplib::Response& res) { Text(res, "secure"); });
    // The target is worked out when the request arrives, after http has started. Since http is
    // declared earlier, it also outlives this server, whose handler refers to it.
    https.http().Get("/down", [&](const httplib::Request&, httplib::Response& res) {
        res.set_redirect(http.Url("/empty"));
    });
    https.Start();
    testsupport::LoopbackHttpServer wrongName(otherName);
    wrongName.http().Get("/ok", [](const httplib::Request&, httplib::Response& res) { Text(res, "secure"); });
    wrongName.Start();

    const std::string closedUrl = "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/";

    struct Case {
        const char* name;
        HttpClientRequest request;
        bool trustAuthority;
        int kind;
        // 0 where the request failed before a status line could be read. A refused redirect keeps
        // its own 302, and a transfer that breaks during the body keeps its 200.
        int status;
        std::optional<std::string> body;  // checked when set
    };
    const std::vector<Case> cases = {
        {"200 streamed", Get(http.Url("/ok")), false, engine::kHttpOk, 200, big},
        {"0-byte 200", Get(http.Url("/empty")), false, engine::kHttpOk, 200, ""},
        {"404", Get(http.Url("/missing")), false, engine::kHttpProtocolError, 404, ""},
        {"500", Get(http.Url("/boom")), false, engine::kHttpProtocolError, 500, ""},
        {"headers held past the time-out", Get(silent.Url("/"), 150), false, engine::kHttpTimeout, 0, ""},
        {"body stalls past the read time-out", Get(stall.Url("/"), 2000, 150), false, engine::kHttpTimeout, 200,
         "0123456789"},
        {"closed port", Get(closedUrl), false, engine::kHttpConnect, 0, ""},
        {"body cut mid-way", Get(cut.Url("/")), false, engine::kHttpConnectionClosed, 200, "0123456789"},
        {"garbage status line", Get(garbage.Url("/")), false, engine::kHttpServerProtocolViolation, 0, ""},
        {"followed 302", Get(http.Url("/found")), false, engine::kHttpOk, 200, ""},
        {"3xx without Location is final", Get(http.Url("/bare302")), false, engine::kHttpOk, 302, "no location"},
        {"redirect loop", Get(http.Url("/loop")), false, engine::kHttpProtocolError, 302, ""},
        {"redirect to another scheme", Get(http.Url("/ftp")), false, engine::kHttpProtocolError, 302, ""},
        {"https to http", Get(https.Url("/down")), true, engine::kHttpProtocolError, 302, ""},
        {"untrusted authority", Get(https.Url("/ok")), false, engine::kHttpTrust, 0, ""},
        {"trusted authority", Get(https.Url("/ok")), true, engine::kHttpOk, 200, "secure"},
        {"certificate for another name", Get(wrongName.Url("/ok")), true, engine::kHttpTrust, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every row, whether trusted or not, so that a row does not inherit the choice of
        // the one before.
        engine::HttpClientSettings::SetCaFile(c.trustAuthority ? authority.CaFile() : "");
        const Outcome outcome = Fetch(c.request);
        EXPECT_EQ(outcome.result.failure, c.kind) << outcome.result.message;
        EXPECT_EQ(outcome.result.status, c.status);
        if (c.body) {
            EXPECT_EQ(outcome.body, *c.body);
        }
        // The sink must never get more than kHttpReadSize bytes in one call. This is checked on
        // failed transfers too, as they may have delivered part of a body.
        for (size_t size : outcome.chunks) EXPECT_LE(size, engine::kHttpReadSize);
        if (c.kind == engine::kHttpOk) {
            EXPECT_EQ(outcome.headerCalls, 1);
            EXPECT_EQ(outcome.headerStatus, c.status);
        }
        // Refused redirects share this kind with a 302 status, so the condition on 400 leaves them
        // out. For a real error status the header callback must stay silent and the message must
        // say something.
        if (c.kind == engine::kHttpProtocolError && c.status >= 400) {
            EXPECT_EQ(outcome.headerCalls, 0);
            EXPECT_FALSE(outcome.result.message.empty());
        }
    }
}

// A raw server writes the status line itself, so the exact phrase is known. The phrase has to turn
// up both as reason and as message.
TEST_F(HttpClientTest, ErrorStatusCarriesItsReasonPhrase) {
    testsupport::RawSocketServer server([](testsupport::RawConnection& c) {
        c.ReadRequest();
        c.Send("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope");
    });
    const Outcome outcome = Fetch(Get(server.Url("/x")));
    EXPECT_EQ(outcome.result.failure, engine::kHttpProtocolError);
    EXPECT_EQ(outcome.result.status, 404);
    EXPECT_EQ(outcome.result.reason, "Not Found");
    EXPECT_EQ(outcome.result.message, "Not Found");
    EXPECT_EQ(outcome.body, "");
}

// Holds the last request the server handled. A handler finishes before its reply is sent, so once
// Fetch has returned the fields describe the request it made, or the final one if it was
// redirected.
struct Seen {
    std::mutex lock;
    std::string method, body, range, contentType, contentLength, custom;
    // Asking httplib for a missing header gives an empty string, the same as a header with an
    // empty value, so presence needs flags of its own.
    bool hasContentType = false, hasExpect = false, hasAcceptEncoding = false;
};

// Assigns every field on each call, so nothing from an earlier request is left to mislead a second
// check in the same test.
void Record(Seen& seen, const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(seen.lock);
    seen.method = req.method;
    seen.body = req.body;
    seen.range = req.get_header_value("Range");
    seen.custom = req.get_header_value("X-Order");
    seen.hasContentType = req.has_header("Content-Type");
    seen.contentType = req.get_header_value("Content-Type");
    seen.contentLength = req.get_header_value("Content-Length");
    seen.hasExpect = req.has_header("Expect");
    seen.hasAcceptEncoding = req.has_header("Accept-Encoding");
    res.set_content("ok", "text/plain");
}

class HttpClientRequestTest : public HttpClientTest {
  protected:
    // Routes are added before Start. Only /echo records; the two redirecting paths do not, so seen
    // shows the request that arrived after the hop.
    HttpClientRequestTest() {
        auto record = [this](const httplib::Request& req, httplib::Response& res) { Record(seen, req, res); };
        server.http().Get("/echo", record);
        server.http().Post("/echo", record);
        server.http().Post("/see-other", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/echo", 303);
        });
        server.http().Post("/temporary", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/echo", 307);
        });
        server.Start();
    }
    // Declared before server and so destroyed after it, because the handlers write here through
    // this for as long as the server runs.
    Seen seen;
    testsupport::LoopbackHttpServer server;
};

TEST_F(HttpClientRequestTest, HeadersAndBodyArrive) {
    HttpClientRequest request = Get(server.Url("/echo"));
    request.method = "POST";
    request.headers = {{"Range", "bytes=0-"}, {"X-Order", "first"}};
    request.body = "{\"a\":1}";
    request.contentType = "application/json";
    EXPECT_EQ(Fetch(request).result.failure, engine::kHttpOk);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "{\"a\":1}");
    EXPECT_EQ(seen.range, "bytes=0-");
    EXPECT_EQ(seen.custom, "first");
    EXPECT_EQ(seen.contentType, "application/json");
    // The request set neither Expect nor Accept-Encoding, so the client must not add them by
    // itself.
    EXPECT_FALSE(seen.hasExpect);
    EXPECT_FALSE(seen.hasAcceptEncoding);
}

TEST_F(HttpClientRequestTest, BodylessPostSendsZeroLengthAndNoContentType) {
    HttpClientRequest request = Get(server.Url("/echo"));
    request.method = "POST";
    EXPECT_EQ(Fetch(request).result.failure, engine::kHttpOk);
    EXPECT_EQ(seen.method, "POST");
    // The length has to be sent as 0, not left out, so the server is told outright that no body
    // follows.
    EXPECT_EQ(seen.contentLength, "0");
    // libcurl gives a POST a form content type of its own unless told otherwise; it must not reach
    // the server when the request named none.
    EXPECT_FALSE(seen.hasContentType);
}

// A 303 turns the POST into a GET and drops the body along with its content type, while a 307
// repeats method and body unchanged.
TEST_F(HttpClientRequestTest, RedirectsRewriteOrKeepThePost) {
    HttpClientRequest request = Get(server.Url("/see-other"));
    request.method = "POST";
    request.body = "payload";
    request.contentType = "text/plain";
    EXPECT_EQ(Fetch(request).result.failure, engine::kHttpOk);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.body, "");
    EXPECT_FALSE(seen.hasContentType);

    // Only the URL changes; method, body and content type are still those set above, so the two
    // outcomes differ by redirect status alone.
    request.url = server.Url("/temporary");
    EXPECT_EQ(Fetch(request).result.failure, engine::kHttpOk);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "payload");
}

// Two separate HttpClient objects make the requests, yet the server must count one connection, so
// the open connection is kept beyond the life of a client.
TEST_F(HttpClientTest, SequentialRequestsReuseOneConnection) {
    std::atomic<int> requests{0};
    testsupport::RawSocketServer server([&](testsupport::RawConnection& c) {
        // Serves requests on the same connection until a read comes back empty. The Content-Length
        // in the reply matters: it lets the client see the end of the body without a close, which
        // reuse depends on.
        while (!c.ReadRequest().empty()) {
            ++requests;
            c.Send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        }
    });
    EXPECT_EQ(Fetch(Get(server.Url("/a"))).result.failure, engine::kHttpOk);
    EXPECT_EQ(Fetch(Get(server.Url("/b"))).result.failure, engine::kHttpOk);
    EXPECT_EQ(requests.load(), 2);
    EXPECT_EQ(server.Connections(), 1);
}

// The value a sink returns to stop the transfer becomes the failure kind of the result. The header
// callback is null here, so Perform must do without one.
TEST_F(HttpClientTest, SinkStopsTheTransferWithItsKind) {
    testsupport::LoopbackHttpServer server;
    server.http().Get("/big", [](const httplib::Request&, httplib::Response& res) { Text(res, std::string(50000, 'y')); });
    server.Start();
    size_t received = 0;
    const auto result = engine::HttpClient().Perform(
        Get(server.Url("/big")), nullptr, [&](std::string_view bytes) {
            // Added before the comparison, so the chunk that crosses 10000 is included in the
            // total. The final check asks only that the total stays below the full 50000 bytes.
            received += bytes.size();
            return received > 10000 ? engine::kHttpMessageLengthLimit : engine::kHttpContinue;
        });
    EXPECT_EQ(result.failure, engine::kHttpMessageLengthLimit);
    EXPECT_EQ(result.message, "message length limit exceeded");
    EXPECT_LT(received, 50000u);
}

// Both refusals have the kind kHttpNameResolution, so the message is what tells them apart. The
// server is there to show that no connection was made.
TEST_F(HttpClientTest, OfflineAndLoopbackOnlyRefuseBeforeAnyTraffic) {
    testsupport::RawSocketServer server([](testsupport::RawConnection& c) { c.ReadRequest(); });
    engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
    Outcome offline = Fetch(Get(server.Url("/")));
    EXPECT_EQ(offline.result.failure, engine::kHttpNameResolution);
    EXPECT_EQ(offline.result.message, "network not reachable");

    // The network is reachable again, so the loopback rule is what refuses the next request. The
    // .invalid ending is reserved and never names a real host.
    engine::Network::SetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Outcome elsewhere = Fetch(Get("http://example.invalid/"));
    EXPECT_EQ(elsewhere.result.failure, engine::kHttpNameResolution);
    EXPECT_EQ(elsewhere.result.message, "host not allowed: loopback only");
    EXPECT_EQ(server.Connections(), 0);
}

// Scheme names match in any case. Text without a scheme, such as host.test/path, is malformed, not
// unsupported, and so are a missing host and a raw space.
TEST(HttpClientUrl, CheckSortsUrlsBeforeAnyTraffic) {
    struct Case {
        const char* url;
        engine::HttpUrlVerdict verdict;
    };
    for (const Case& c : std::vector<Case>{
             {"http://127.0.0.1:8080/a?b=c", engine::HttpUrlVerdict::kSupported},
             {"HTTPS://host.test/", engine::HttpUrlVerdict::kSupported},
             {"ftp://host.test/file", engine::HttpUrlVerdict::kUnsupportedScheme},
             {"file:///etc/passwd", engine::HttpUrlVerdict::kUnsupportedScheme},
             {"", engine::HttpUrlVerdict::kMalformed},
             {"host.test/path", engine::HttpUrlVerdict::kMalformed},
             {"http://", engine::HttpUrlVerdict::kMalformed},
             {"http://host.test/a b", engine::HttpUrlVerdict::kMalformed},
         }) {
        SCOPED_TRACE(c.url);
        const engine::HttpUrlCheck check = engine::IHttpClient::CheckUrl(c.url);
        EXPECT_EQ(check.verdict, c.verdict);
        // Compares two booleans, so it checks both ways: a supported URL has no message and a
        // refused one must have one.
        EXPECT_EQ(check.message.empty(), c.verdict == engine::HttpUrlVerdict::kSupported);
    }
}

// The whole 127.x.x.x range counts, as does ::1 with or without brackets, and localhost in any
// case. The match must cover the full text: 127.0.0.1.example begins like an address but is a name
// that could resolve anywhere.
TEST(HttpClientUrl, LoopbackHosts) {
    for (const char* host : {"127.0.0.1", "127.255.0.9", "::1", "[::1]", "localhost", "LocalHost"}) {
        EXPECT_TRUE(engine::IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"128.0.0.1", "10.0.0.1", "::2", "localhost.example", "", "127.0.0.1.example"}) {
        EXPECT_FALSE(engine::IsLoopbackHost(host)) << host;
    }
}

TEST(HttpClientMapping, CurlResultsMapToFailureKinds) {
    struct Case {
        CURLcode code;
        // The kind given by the client's own callback when it stopped the transfer, or 0 if none
        // did. When set it decides the result: CURLE_ABORTED_BY_CALLBACK gives kHttpTimeout with
        // that kind and kHttpCancelled with 0.
        int stopKind;
        int kind;
    };
    for (const Case& c : std::vector<Case>{
             {CURLE_OK, 0, engine::kHttpOk},
             {CURLE_COULDNT_RESOLVE_HOST, 0, engine::kHttpNameResolution},
             {CURLE_COULDNT_RESOLVE_PROXY, 0, engine::kHttpProxyNameResolution},
             {CURLE_COULDNT_CONNECT, 0, engine::kHttpConnect},
             {CURLE_RECV_ERROR, 0, engine::kHttpReceive},
             {CURLE_SEND_ERROR, 0, engine::kHttpSend},
             {CURLE_GOT_NOTHING, 0, engine::kHttpConnectionClosed},
             {CURLE_PARTIAL_FILE, 0, engine::kHttpConnectionClosed},
             {CURLE_PEER_FAILED_VERIFICATION, 0, engine::kHttpTrust},
             {CURLE_SSL_CONNECT_ERROR, 0, engine::kHttpSecureChannel},
             {CURLE_SSL_CACERT_BADFILE, 0, engine::kHttpSecureChannel},
             {CURLE_WEIRD_SERVER_REPLY, 0, engine::kHttpServerProtocolViolation},
             {CURLE_UNSUPPORTED_PROTOCOL, 0, engine::kHttpServerProtocolViolation},
             {CURLE_OPERATION_TIMEDOUT, 0, engine::kHttpTimeout},
             {CURLE_ABORTED_BY_CALLBACK, engine::kHttpTimeout, engine::kHttpTimeout},
             {CURLE_WRITE_ERROR, engine::kHttpMessageLengthLimit, engine::kHttpMessageLengthLimit},
             {CURLE_WRITE_ERROR, engine::kHttpProtocolError, engine::kHttpProtocolError},
             {CURLE_ABORTED_BY_CALLBACK, 0, engine::kHttpCancelled},
             {CURLE_TOO_MANY_REDIRECTS, 0, engine::kHttpProtocolError},
             {CURLE_OUT_OF_MEMORY, 0, engine::kHttpUnknown},
             {CURLE_URL_MALFORMAT, 0, engine::kHttpUnknown},
         }) {
        EXPECT_EQ(engine::HttpFailureFromCurl(c.code, c.stopKind), c.kind) << curl_easy_strerror(c.code);
    }
}

}  // namespace
