#pragma once
// engine::Status: the outcome of an operation that can be refused: ok, or a message saying why not.
//
//   engine::Status status = field.Set(waiter, 2.5);
//   if (!status) console.Error(status.message());
#include <string>
#include <utility>

namespace engine {

class [[nodiscard]] Status {
  public:
    Status() = default;  // ok
    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty when ok.
    const std::string& message() const { return message_; }

  private:
    explicit Status(std::string message) : ok_(false), message_(std::move(message)) {}

    bool ok_ = true;
    std::string message_;
};

}  // namespace engine
