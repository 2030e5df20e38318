#pragma once
// Lum::HttpRequest: what one HTTP request asks for: the URL, query parameters in insertion order, an optional
// body, a time-out in whole seconds and optional fallback hosts ("a.test#b.test:81").
//
//   Lum::HttpRequest request("http://host.test/api");
//   request.AddParam("k", "v");                 // a second "k" replaces the value in place
//   request.GetFinalURL().Url();                // "http://host.test/api?k=v"
//
// Keys and values are percent-encoded (RFC 3986 unreserved characters kept), and the final URL is rebuilt
// from the unchanged base each time, so a space, "&", "=" or "#" in a value cannot break the URL or
// inject parameters.
#include <optional>
#include <string>
#include <vector>

#include "framework/net/http_params.h"
#include "framework/net/http_url.h"

namespace Lum {

class HttpRequest {
  public:
    explicit HttpRequest(std::string strURL);

    // Ignored when either is missing.
    void AddParam(const std::optional<std::string>& key, const std::optional<std::string>& value);
    void SetUrl(std::string szURL);
    const HttpURL& GetURL() const { return m_httpURL; }
    void SetPostMethod() { m_httpMethod = "POST"; }
    void SetGetMethod() { m_httpMethod = "GET"; }
    std::string ToParamsUrl() const;
    const HttpURL& GetFinalURL();
    const std::optional<HttpURL>& CurCandidateURL() const { return m_curCandiateURL; }
    void MoveNextCandidateHost();

    int Timeout() const { return m_timeout; }
    void Timeout(int seconds) { m_timeout = seconds; }
    const std::string& HttpMethod() const { return m_httpMethod; }
    void HttpMethod(std::string method) { m_httpMethod = std::move(method); }
    const std::optional<std::string>& HttpBody() const { return m_httpBody; }
    void HttpBody(std::optional<std::string> body) { m_httpBody = std::move(body); }
    // The body's media type; "" sends none.
    const std::string& ContentType() const { return m_contentType; }
    void ContentType(std::string type) { m_contentType = std::move(type); }
    const std::optional<std::string>& CandidateHosts() const { return m_candidateHosts; }
    void CandidateHosts(std::optional<std::string> hosts);
    const std::vector<std::string>& CandidateHostArray() const { return m_candidateHostArray; }
    const HttpParams& Params() const { return m_mapParams; }

  private:
    std::string m_baseUrl;  // the URL as set, before parameters
    HttpURL m_httpURL;
    int m_timeout = 1;
    std::string m_httpMethod = "GET";
    std::optional<std::string> m_httpBody;
    std::string m_contentType;
    HttpParams m_mapParams;
    bool m_isDirty = true;
    std::optional<std::string> m_candidateHosts;
    std::vector<std::string> m_candidateHostArray;
    std::size_t m_nextCandidateHostIndex = 0;
    std::optional<HttpURL> m_curCandiateURL;
};

// RFC 3986 percent-encoding of UTF-8 bytes: unreserved characters kept, others as upper-case "%XX".
std::string PercentEncode(const std::string& text);

}  // namespace Lum
