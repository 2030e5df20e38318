#include "framework/net/http_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/error_code.h"
#include "framework/core/error_domain.h"
#include "framework/net/http_url.h"
#include "framework/net/http_util.h"
#include "framework/net/ipv6_util.h"

namespace {

TEST(HttpURL, ParseTakesTheAuthorityApart) {
    struct Case {
        const char* url;
        const char* hostWithPort;
        const char* host;
        const char* port;
        bool isIP;
        bool isHttps;
    };
    for (const Case& c : std::vector<Case>{
             {"http://10.0.0.5:8080/a/b", "10.0.0.5:8080", "10.0.0.5", "8080", true, false},
             {"ftp.test/file", "", "", "", false, false},
             {"https://host.test/x?y=1", "host.test", "host.test", "", false, true},
             {"https://host.test", "host.test", "host.test", "", false, true},
             {"see http://a.test/p", "a.test", "a.test", "", false, false},  // the mark is found anywhere
             {"http://256.1.1.1/", "256.1.1.1", "256.1.1.1", "", false, false},
             {"http://[::1]:80/", "[::1]:80", "[", ":1]:80", false, false},  // split at the first ":"
         }) {
        SCOPED_TRACE(c.url);
        Lum::HttpURL url(c.url);
        EXPECT_EQ(url.Url(), c.url);
        EXPECT_EQ(url.HostWithPort(), c.hostWithPort);
        EXPECT_EQ(url.Host(), c.host);
        EXPECT_EQ(url.Port(), c.port);
        EXPECT_EQ(url.IsIP(), c.isIP);
        EXPECT_EQ(url.IsHttps(), c.isHttps);
    }
}

TEST(IPV6Util, IsIPTakesIPv4AndEveryIPv6Form) {
    for (const char* host : {"10.0.0.5", "255.255.255.255", "0.0.0.0", "2001:0db8:0000:0000:0000:0000:0000:0001",
                             "2001:db8::1", "::1", "fe80::1%eth0", "::ffff:192.0.2.1", "64:ff9b::192.0.2.33"}) {
        EXPECT_TRUE(Lum::IPV6Util::IsIP(host)) << host;
    }
    for (const char* host : {"256.1.1.1", "1.2.3", "host.test", "", "[::1]", "1.2.3.4.5", "%eth0", "2001:db8::g"}) {
        EXPECT_FALSE(Lum::IPV6Util::IsIP(host)) << host;
    }
}

TEST(IPV6Util, TheHookKeepsTheHost) {
    EXPECT_EQ(Lum::IPV6Util::GetIPv6("10.0.0.5", "80"), "10.0.0.5&&ipv4");
    std::string host;
    int family = 0;
    Lum::IPV6Util::GetIpType("10.0.0.5", "80", host, family);
    EXPECT_EQ(host, "10.0.0.5");
    EXPECT_EQ(family, Lum::IPV6Util::kAddressFamilyIPv4);
}

TEST(HttpRequest, FinalUrlEncodesParametersAndNeverDoublesThem) {
    struct Case {
        const char* base;
        std::vector<std::pair<std::string, std::string>> params;
        const char* finalUrl;
    };
    for (const Case& c : std::vector<Case>{
             {"http://h.test/p", {{"a", "1"}, {"b", "2"}}, "http://h.test/p?a=1&b=2"},
             {"http://h.test/p?x=1", {{"a", "1"}, {"b", "2"}}, "http://h.test/p?x=1&a=1&b=2"},
             {"http://h.test/p?", {{"a", "1"}}, "http://h.test/p?a=1"},
             {"http://h.test/p?x=1&", {{"a", "1"}}, "http://h.test/p?x=1&a=1"},
             {"http://h.test/p", {}, "http://h.test/p"},
             {"http://h.test/p", {{"deviceModel", "Linux PC"}}, "http://h.test/p?deviceModel=Linux%20PC"},
             {"http://h.test/p", {{"v", "a&b=c"}}, "http://h.test/p?v=a%26b%3Dc"},
             {"http://h.test/p", {{"v", "1#2?3"}}, "http://h.test/p?v=1%232%3F3"},
             {"http://h.test/p", {{"k y", "-._~/"}}, "http://h.test/p?k%20y=-._~%2F"},
             {"http://h.test/p", {{"name", "酒吧"}}, "http://h.test/p?name=%E9%85%92%E5%90%A7"},
         }) {
        SCOPED_TRACE(c.finalUrl);
        Lum::HttpRequest request(c.base);
        for (const auto& [key, value] : c.params) request.AddParam(key, value);
        EXPECT_EQ(request.GetFinalURL().Url(), c.finalUrl);
        EXPECT_EQ(request.GetFinalURL().Url(), c.finalUrl);  // a second call changes nothing
    }
}

TEST(HttpRequest, ParametersKeepOrderReplaceInPlaceAndSkipMissing) {
    Lum::HttpRequest request("http://h.test/p");
    request.AddParam("a", "1");
    request.AddParam("b", "2");
    EXPECT_EQ(request.GetFinalURL().Url(), "http://h.test/p?a=1&b=2");
    request.AddParam("a", "3");
    request.AddParam(std::nullopt, "x");
    request.AddParam("c", std::nullopt);
    EXPECT_EQ(request.GetFinalURL().Url(), "http://h.test/p?a=3&b=2");
    request.SetUrl("http://other.test/q?z=0");
    EXPECT_EQ(request.GetFinalURL().Url(), "http://other.test/q?z=0&a=3&b=2");
}

TEST(HttpRequest, ABodyForcesPost) {
    Lum::HttpRequest request("http://127.0.0.1:9/x");
    request.SetGetMethod();
    request.Timeout(3);
    std::optional<Lum::Error> error;
    EXPECT_EQ(Lum::HttpUtil::GenHttpWebRequest(request, error).method, "GET");
    request.HttpBody("payload");
    const engine::HttpClientRequest web = Lum::HttpUtil::GenHttpWebRequest(request, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(web.method, "POST");
    EXPECT_EQ(web.body, "payload");
    EXPECT_EQ(web.timeoutMs, 3000);
    EXPECT_TRUE(web.keepAlive);
}

TEST(HttpRequest, BuildErrorsNameTheUrlProblem) {
    struct Case {
        const char* url;
        int code;
    };
    for (const Case& c : std::vector<Case>{
             {"ftp://h.test/file", Lum::ErrorCode::HttpUnsupportURL},
             {"", Lum::ErrorCode::HttpBadUrl},
             {"h.test/p", Lum::ErrorCode::HttpBadUrl},
             {"http://", Lum::ErrorCode::HttpBadUrl},
         }) {
        SCOPED_TRACE(c.url);
        Lum::HttpRequest request(c.url);
        std::optional<Lum::Error> error;
        Lum::HttpUtil::GenHttpWebRequest(request, error);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Domain(), Lum::ErrorDomain::Http);
        EXPECT_EQ(error->Code(), c.code);
        EXPECT_FALSE(error->Description().empty());
    }
}

TEST(HttpRequest, CandidateHostsSplitAtEveryHash) {
    Lum::HttpRequest request("http://h.test/p");
    request.CandidateHosts("a.test##b.test:81#");
    EXPECT_EQ(request.CandidateHostArray(), (std::vector<std::string>{"a.test", "", "b.test:81", ""}));
    request.CandidateHosts(std::nullopt);
    EXPECT_TRUE(request.CandidateHostArray().empty());
}

TEST(HttpRequest, FallbackSwapsOnlyTheAuthority) {
    Lum::HttpRequest request("http://a.com/a.com/data.com?host=a.com");
    request.CandidateHosts("b.com#10.0.0.9:81");
    request.MoveNextCandidateHost();
    ASSERT_TRUE(request.CurCandidateURL());
    EXPECT_EQ(request.CurCandidateURL()->Url(), "http://b.com/a.com/data.com?host=a.com");
    EXPECT_FALSE(request.CurCandidateURL()->IsIP());
    request.MoveNextCandidateHost();
    EXPECT_EQ(request.CurCandidateURL()->Url(), "http://10.0.0.9:81/a.com/data.com?host=a.com");
    EXPECT_EQ(request.CurCandidateURL()->Port(), "81");
    EXPECT_TRUE(request.CurCandidateURL()->IsIP());
    request.MoveNextCandidateHost();
    EXPECT_FALSE(request.CurCandidateURL());
    EXPECT_EQ(request.GetFinalURL().Url(), "http://a.com/a.com/data.com?host=a.com");

    Lum::HttpURL inside("http://data.com/x");
    inside.ReplaceHostWithPort("a.com");  // "a.com" inside a longer name is not touched elsewhere
    EXPECT_EQ(inside.Url(), "http://a.com/x");
}

TEST(HttpUtil, FailureKindsMapToCodes) {
    struct Case {
        int kind;
        int status;
        int code;
    };
    for (const Case& c : std::vector<Case>{
             {1, 0, Lum::ErrorCode::HttpDNSLookupFailed},
             {15, 0, Lum::ErrorCode::HttpDNSLookupFailed},
             {2, 0, Lum::ErrorCode::HttpNetworkConnectionLost},
             {3, 0, Lum::ErrorCode::HttpNetworkConnectionLost},
             {4, 0, Lum::ErrorCode::HttpNetworkConnectionLost},
             {5, 0, Lum::ErrorCode::HttpNetworkConnectionLost},
             {8, 0, Lum::ErrorCode::HttpNetworkConnectionLost},
             {7, 404, 404},
             {9, 0, Lum::ErrorCode::HttpServerCertificateUntrusted},
             {10, 0, Lum::ErrorCode::HttpSecureConnectionFailed},
             {11, 0, Lum::ErrorCode::HttpCannotParseResponse},
             {14, 0, Lum::ErrorCode::HttpTimeout},
             {16, 0, 0},
             {0, 0, Lum::ErrorCode::HttpOtherError},
             {6, 0, Lum::ErrorCode::HttpOtherError},
             {12, 0, Lum::ErrorCode::HttpOtherError},
             {13, 0, Lum::ErrorCode::HttpOtherError},
             {17, 0, Lum::ErrorCode::HttpOtherError},
             {20, 0, Lum::ErrorCode::HttpOtherError},
         }) {
        engine::HttpClientResult failure;
        failure.failure = c.kind;
        failure.status = c.status;
        failure.message = "why";
        std::optional<Lum::Error> error;
        Lum::HttpUtil::GenHttpError(failure, error);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Code(), c.code) << "kind " << c.kind;
        EXPECT_EQ(error->NativeCode(), c.kind);
        EXPECT_EQ(error->Domain(), 0);
        EXPECT_EQ(error->Description(), "why");
    }
}

TEST(HttpUtil, HostErrorRule) {
    const auto make = [](int code, int native) {
        Lum::Error error;
        error.Code(code);
        error.NativeCode(native);
        return std::optional<Lum::Error>(error);
    };
    EXPECT_FALSE(Lum::HttpUtil::IsHostError(std::nullopt));
    EXPECT_TRUE(Lum::HttpUtil::IsHostError(make(Lum::ErrorCode::HttpCannotFindHost, 0)));
    EXPECT_TRUE(Lum::HttpUtil::IsHostError(make(Lum::ErrorCode::HttpDNSLookupFailed, 1)));
    EXPECT_TRUE(Lum::HttpUtil::IsHostError(make(Lum::ErrorCode::HttpCannotConnectToHost, 0)));
    EXPECT_TRUE(Lum::HttpUtil::IsHostError(make(Lum::ErrorCode::HttpNetworkConnectionLost, 4)));
    EXPECT_TRUE(Lum::HttpUtil::IsHostError(make(Lum::ErrorCode::HttpTimeout, 14)));
    EXPECT_FALSE(Lum::HttpUtil::IsHostError(make(Lum::ErrorCode::HttpNetworkConnectionLost, 2)));  // refused
    EXPECT_FALSE(Lum::HttpUtil::IsHostError(make(404, 7)));
    EXPECT_FALSE(Lum::HttpUtil::IsHostError(make(Lum::ErrorCode::HttpBadUrl, 0)));
}

}  // namespace
