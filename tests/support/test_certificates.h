#pragma once
// A test certificate authority made with OpenSSL at test time, and server certificates it signs, so HTTPS
// tests run against loopback servers without committing any key.
//
//   testsupport::TestAuthority authority;
//   testsupport::TestCertificate server = authority.Issue({"IP:127.0.0.1", "DNS:localhost"});
//   engine::HttpClientSettings::SetCaFile(authority.CaFile());   // trust it
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

namespace testsupport {

class TestCertificate {
  public:
    TestCertificate(X509* certificate, EVP_PKEY* key) : m_certificate(certificate), m_key(key) {}
    ~TestCertificate();
    TestCertificate(TestCertificate&& other) noexcept;
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;
    TestCertificate& operator=(TestCertificate&&) = delete;

    X509* Certificate() const { return m_certificate; }
    EVP_PKEY* Key() const { return m_key; }

  private:
    X509* m_certificate;
    EVP_PKEY* m_key;
};

class TestAuthority {
  public:
    TestAuthority();
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    // A server certificate for the subject-alternative names given ("IP:127.0.0.1", "DNS:localhost").
    TestCertificate Issue(const std::vector<std::string>& names) const;
    // The authority's certificate as a PEM file (removed by the destructor).
    const std::string& CaFile() const { return m_caFile; }

  private:
    TestCertificate m_ca;
    std::string m_caFile;
};

}  // namespace testsupport
