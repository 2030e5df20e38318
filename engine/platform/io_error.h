#pragma once
// The one exception type of file work. Its text is the failure message callers log as it is:
//
//   try { engine::fs::ReadAllBytes("Data/a.bin"); }
//   catch (const engine::IoError& e) { /* e.what() == "read 'Data/a.bin': No such file or directory" */ }
//
// Text: "<operation> '<path>': <reason>". The reason of a failed system call is its strerror text.
#include <stdexcept>
#include <string>

namespace engine {

class IoError : public std::runtime_error {
  public:
    IoError(std::string operation, std::string path, std::string reason);

    // The reason is the text of the errno value (strerror).
    static IoError FromErrno(std::string operation, std::string path, int errorNumber);

    const std::string& operation() const { return operation_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string operation_;
    std::string path_;
    std::string reason_;
};

}  // namespace engine
