#pragma once
// The error record that background tasks hand to their completion callbacks: a domain (ErrorDomain), a code
// (ErrorCode or the failed protocol's status), the platform's own status and a message. Where a task may
// succeed, callbacks take std::optional<Lum::Error>.
//
//   Lum::Error e;  e.Domain(Lum::ErrorDomain::Http);  e.Code(Lum::ErrorCode::HttpTimeout);
#include <string>

#include "framework/core/error_code.h"
#include "framework/core/error_domain.h"

namespace Lum {

class Error {
  public:
    Error() = default;

    int Domain() const { return m_domain; }
    void Domain(int value) { m_domain = value; }
    int Code() const { return m_code; }
    void Code(int value) { m_code = value; }
    int NativeCode() const { return m_nativeCode; }
    void NativeCode(int value) { m_nativeCode = value; }
    const std::string& Description() const { return m_description; }
    void Description(std::string value) { m_description = std::move(value); }

    bool operator==(const Error&) const = default;

  private:
    int m_domain = 0;
    int m_code = 0;
    int m_nativeCode = 0;
    std::string m_description;
};

}  // namespace Lum
