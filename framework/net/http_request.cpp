#include "framework/net/http_request.h"

namespace Lum {

std::string PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

HttpRequest::HttpRequest(std::string strURL) {
    SetUrl(std::move(strURL));
}

void HttpRequest::SetUrl(std::string szURL) {
    m_baseUrl = std::move(szURL);
    m_httpURL.Parse(m_baseUrl);
    m_isDirty = true;
}

void HttpRequest::AddParam(const std::optional<std::string>& key, const std::optional<std::string>& value) {
    if (!key || !value) return;
    m_mapParams[*key] = *value;
    m_isDirty = true;
}

std::string HttpRequest::ToParamsUrl() const {
    std::string text;
    for (const auto& [key, value] : m_mapParams) {
        if (!text.empty()) text += '&';
        text += PercentEncode(key) + "=" + PercentEncode(value);
    }
    return text;
}

const HttpURL& HttpRequest::GetFinalURL() {
    if (!m_isDirty) return m_httpURL;
    std::string url = m_baseUrl;
    const std::string params = ToParamsUrl();
    if (!params.empty()) {
        if (url.find('?') == std::string::npos) {
            url += '?';
        } else if (!url.empty() && url.back() != '?' && url.back() != '&') {
            url += '&';
        }
        url += params;
    }
    m_httpURL.Parse(std::move(url));
    m_isDirty = false;
    return m_httpURL;
}

void HttpRequest::CandidateHosts(std::optional<std::string> hosts) {
    m_candidateHosts = std::move(hosts);
    m_candidateHostArray.clear();
    m_nextCandidateHostIndex = 0;
    if (!m_candidateHosts) return;
    size_t start = 0;
    for (;;) {
        const size_t hash = m_candidateHosts->find('#', start);
        m_candidateHostArray.push_back(m_candidateHosts->substr(start, hash == std::string::npos ? hash : hash - start));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
}

void HttpRequest::MoveNextCandidateHost() {
    if (!m_candidateHostArray.empty() && m_nextCandidateHostIndex < m_candidateHostArray.size()) {
        const std::string& entry = m_candidateHostArray[m_nextCandidateHostIndex];
        if (!m_curCandiateURL) m_curCandiateURL = HttpURL(GetFinalURL().Url());
        m_curCandiateURL->ReplaceHostWithPort(entry);
        ++m_nextCandidateHostIndex;
    } else {
        m_curCandiateURL.reset();
    }
}

}  // namespace Lum
