#pragma once
// engine::Multicast<Args...>: a list of handlers invoked in add order over a snapshot taken when Invoke
// starts: a handler removed meanwhile is still called this time, one added is not. Handlers are not
// isolated from one another: a throwing handler stops that invocation and the exception reaches the caller.
// Remove(owner, key) removes the last-added match, so a handler added twice is removed by two calls.
//
//   engine::Multicast<int> changed;
//   auto token = changed.Add([](int v) { ... });
//   changed.Add(this, "OnCoins", [this](int v) { Refresh(v); });
//   changed.Invoke(42);
//   changed.Remove(this, "OnCoins");
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct CallbackToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CallbackToken&) const = default;
};

template <typename... Args>
class Multicast {
  public:
    using Handler = std::function<void(Args...)>;

    CallbackToken Add(Handler fn) { return Add(nullptr, {}, std::move(fn)); }
    CallbackToken Add(const void* owner, std::string_view key, Handler fn) {
        CallbackToken token{++lastId_};
        entries_.push_back({token, owner, std::string(key), std::make_shared<const Handler>(std::move(fn))});
        return token;
    }
    // Removes the handler; false when it is not there (already removed or never added).
    bool Remove(CallbackToken token) {
        auto it =
            std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.token == token; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    // Removes the last-added handler registered under (owner, key).
    bool Remove(const void* owner, std::string_view key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->owner == owner && it->key == key) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    std::size_t RemoveAll(const void* owner) {
        const auto before = entries_.size();
        std::erase_if(entries_, [&](const Entry& e) { return e.owner == owner; });
        return before - entries_.size();
    }
    void Clear() { entries_.clear(); }
    bool Contains(const void* owner, std::string_view key) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.owner == owner && e.key == key; });
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    template <typename... CallArgs>
    void Invoke(CallArgs&&... args) const {
        if (entries_.empty()) return;
        std::vector<std::shared_ptr<const Handler>> snapshot;
        snapshot.reserve(entries_.size());
        for (const Entry& e : entries_) snapshot.push_back(e.fn);
        for (const auto& fn : snapshot)
            if (*fn) (*fn)(args...);
    }

  private:
    struct Entry {
        CallbackToken token;
        const void* owner;
        std::string key;
        std::shared_ptr<const Handler> fn;
    };
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
};

}  // namespace engine
