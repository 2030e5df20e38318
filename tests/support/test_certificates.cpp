/*
 * Builds a throwaway certificate authority in memory and signs server certificates with it. Both
 * kinds start from the same key and certificate helpers, then get an issuer name and extensions,
 * and are signed last because the signature covers everything set before it. The authority also
 * writes its certificate, without the key, to a temporary PEM file that a client can load as its
 * trust root. Key and certificate travel as a pair in a move-only owner that frees both.
 */
#include "tests/support/test_certificates.h"

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("key generation failed");
    return key;
}

// The context lets extension values refer to the certificates: "hash" is computed from the
// subject's public key and "keyid" is read from the issuer. The public key must therefore be set
// first. X509_add_ext stores a copy, so the extension is freed here.
void AddExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    if (!extension) throw std::runtime_error("bad certificate extension " + value);
    X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
}

// Leaves the issuer, extensions and signature to the caller, who also keeps ownership of the key,
// as X509_set_pubkey takes its own reference.
X509* NewCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    X509* certificate = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
    // Valid from an hour ago until a day from now, so a small clock difference does not make it
    // "not yet valid".
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24L * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1,
                               -1, 0);
    return certificate;
}

TestCertificate MakeAuthority() {
    EVP_PKEY* key = NewKey();
    X509* certificate = NewCertificate(key, "nightbar test authority", 1);
    // The issuer is its own subject, which with its own key below makes it self-signed.
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    AddExtension(certificate, certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(certificate, certificate, NID_subject_key_identifier, "hash");
    X509_sign(certificate, key, EVP_sha256());
    return TestCertificate(certificate, key);
}

}  // namespace

TestCertificate::~TestCertificate() {
    X509_free(m_certificate);
    EVP_PKEY_free(m_key);
}

TestCertificate::TestCertificate(TestCertificate&& other) noexcept
    : m_certificate(other.m_certificate), m_key(other.m_key) {
    // The source is left with null pointers, which the OpenSSL free functions ignore, so its
    // destructor does not free the pair a second time.
    other.m_certificate = nullptr;
    other.m_key = nullptr;
}

TestAuthority::TestAuthority() : m_ca(MakeAuthority()) {
    static std::atomic<int> counter{0};
    // The process id separates test processes running at once, and the counter separates
    // authorities within one process.
    m_caFile = (std::filesystem::temp_directory_path() /
                ("nightbar-test-ca-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".pem"))
                   .string();
    FILE* file = std::fopen(m_caFile.c_str(), "w");
    if (!file) throw std::runtime_error("cannot write " + m_caFile);
    PEM_write_X509(file, m_ca.Certificate());
    std::fclose(file);
}

TestAuthority::~TestAuthority() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(m_caFile, ignored);
}

TestCertificate TestAuthority::Issue(const std::vector<std::string>& names) const {
    EVP_PKEY* key = NewKey();
    // Shared by every authority in the process, so no two issued certificates get the same serial;
    // the authorities themselves use 1.
    static std::atomic<long> serial{100};
    X509* certificate = NewCertificate(key, "nightbar test server", serial++);
    X509_set_issuer_name(certificate, X509_get_subject_name(m_ca.Certificate()));
    std::string alternative;
    for (const auto& name : names) alternative += (alternative.empty() ? "" : ",") + name;
    AddExtension(certificate, m_ca.Certificate(), NID_subject_alt_name, alternative);
    AddExtension(certificate, m_ca.Certificate(), NID_basic_constraints, "CA:FALSE");
    // Copies the authority's subject key identifier, so this depends on MakeAuthority having added
    // one.
    AddExtension(certificate, m_ca.Certificate(), NID_authority_key_identifier, "keyid");
    // Signed with the authority's key, while the returned pair holds the server's own key.
    X509_sign(certificate, m_ca.Key(), EVP_sha256());
    return TestCertificate(certificate, key);
}

}  // namespace testsupport
