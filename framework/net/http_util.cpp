#include "framework/net/http_util.h"

#include "framework/core/error_code.h"
#include "framework/core/error_domain.h"

namespace Lum {

namespace {

Error BuildError(int code, std::string message) {
    Error error;
    error.Domain(ErrorDomain::Http);
    error.Code(code);
    error.Description(std::move(message));
    return error;
}

}  // namespace

engine::HttpClientRequest HttpUtil::GenHttpWebRequest(HttpRequest& request, std::optional<Error>& error) {
    return GenWithHttpURL(request, request.GetFinalURL(), error);
}

engine::HttpClientRequest HttpUtil::GenCandidateHttpWebRequest(HttpRequest& request, std::optional<Error>& error) {
    if (!request.CurCandidateURL()) {
        error = BuildError(ErrorCode::HttpBadUrl, "no fallback host left");
        return {};
    }
    return GenWithHttpURL(request, *request.CurCandidateURL(), error);
}

engine::HttpClientRequest HttpUtil::GenWithHttpURL(const HttpRequest& request, const HttpURL& url,
                                                   std::optional<Error>& error) {
    error.reset();
    engine::HttpClientRequest web;
    web.url = url.Url();
    web.timeoutMs = static_cast<long>(request.Timeout()) * 1000;
    web.keepAlive = true;
    web.method = request.HttpBody() ? "POST" : request.HttpMethod();
    web.body = request.HttpBody();
    if (web.body) web.contentType = request.ContentType();
    const engine::HttpUrlCheck check = engine::IHttpClient::CheckUrl(web.url);
    if (check.verdict == engine::HttpUrlVerdict::kUnsupportedScheme) {
        error = BuildError(ErrorCode::HttpUnsupportURL, check.message);
    } else if (check.verdict == engine::HttpUrlVerdict::kMalformed) {
        error = BuildError(ErrorCode::HttpBadUrl, check.message);
    }
    return web;
}

void HttpUtil::GenHttpError(const engine::HttpClientResult& failure, std::optional<Error>& error) {
    Error record;
    record.Description(failure.message);
    record.NativeCode(failure.failure);
    switch (failure.failure) {
        case engine::kHttpNameResolution:
        case engine::kHttpProxyNameResolution:
            record.Code(ErrorCode::HttpDNSLookupFailed);
            break;
        case engine::kHttpConnect:
        case engine::kHttpReceive:
        case engine::kHttpSend:
        case engine::kHttpPipeline:
        case engine::kHttpConnectionClosed:
            record.Code(ErrorCode::HttpNetworkConnectionLost);
            break;
        case engine::kHttpProtocolError:
            record.Code(failure.status);
            break;
        case engine::kHttpTrust:
            record.Code(ErrorCode::HttpServerCertificateUntrusted);
            break;
        case engine::kHttpSecureChannel:
            record.Code(ErrorCode::HttpSecureConnectionFailed);
            break;
        case engine::kHttpServerProtocolViolation:
            record.Code(ErrorCode::HttpCannotParseResponse);
            break;
        case engine::kHttpTimeout:
            record.Code(ErrorCode::HttpTimeout);
            break;
        case engine::kHttpUnknown:
            break;
        default:
            record.Code(ErrorCode::HttpOtherError);
            break;
    }
    error = std::move(record);
}

bool HttpUtil::IsHostError(const std::optional<Error>& error) {
    if (!error) return false;
    const int code = error->Code();
    if (code == ErrorCode::HttpCannotFindHost || code == ErrorCode::HttpDNSLookupFailed ||
        code == ErrorCode::HttpCannotConnectToHost) {
        return true;
    }
    return error->NativeCode() == engine::kHttpSend || error->NativeCode() == engine::kHttpTimeout;
}

}  // namespace Lum
