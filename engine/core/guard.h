#pragma once
// Exception isolation: every lifecycle callback, frame system, routine segment, delayed call and pool
// broadcast runs inside Guard. An escaping exception becomes one console error,
// "<demangled exception type>: <what()>" followed by where it happened, and the caller goes on.
//
//   engine::Guard([&] { listener.OnSpawned(); }, [&] { return "OnSpawned of " + TypeName(c); });
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

// Logs the exception being handled, then `where`, to the current console's error sink.
void ReportCurrentException(std::string_view where);

// Runs fn; returns false when it threw (already logged). `where` is text or a callable giving text,
// evaluated only when something was thrown.
template <typename Fn, typename Where>
bool Guard(Fn&& fn, Where&& where) {
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        if constexpr (std::is_invocable_v<Where>) {
            ReportCurrentException(std::string(where()));
        } else {
            ReportCurrentException(std::string_view(where));
        }
        return false;
    }
}

}  // namespace engine
