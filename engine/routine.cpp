/*
 * Manages the lifetime of coroutine frames: a Routine destroys the frame it holds when it dies or
 * is assigned over, and a NestedAwaiter does the same for its child.
 */
#include "engine/routine.h"

#include <map>

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this test a self-move would destroy the frame and then keep a handle to it.
    if (this != &other) {
        if (handle_) handle_.destroy();
        // The exchange empties the source, so a single Routine is left to destroy the frame.
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    // A moved-from Routine holds a null handle, and destroy() on a null handle is undefined.
    if (handle_) handle_.destroy();
}

namespace detail {
NestedAwaiter::~NestedAwaiter() {
    if (child) child.destroy();
}
void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type>) {}
bool NestedAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type>) {
    // True keeps the awaiting coroutine suspended and returns control to whoever resumed it.
    return true;
}
}  // namespace detail

struct RoutineScheduler::Impl {};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}
// Defaulted below the definition of Impl, because deleting through a unique_ptr needs the complete
// type.
RoutineScheduler::~RoutineScheduler() = default;
void RoutineScheduler::SetClock(const RoutineClock&) {}
void RoutineScheduler::SetErrorSink(std::function<void(const std::string&)>) {}
void RoutineScheduler::SetHostDescriber(std::function<std::string(int, int)>) {}
RoutineHandle RoutineScheduler::Start(int, int, std::string, Routine) {
    return {};
}
void RoutineScheduler::Stop(const RoutineHandle&) {}
void RoutineScheduler::StopNamed(int, std::string_view) {}
void RoutineScheduler::StopAll(int) {}
void RoutineScheduler::StopHost(int) {}
void RoutineScheduler::Clear() {}
void RoutineScheduler::InvokeLater(int, int, std::string, double, std::function<void()>) {}
void RoutineScheduler::CancelInvoke(int, std::string_view) {}
void RoutineScheduler::CancelInvoke(int) {}
bool RoutineScheduler::IsInvoking(int, std::string_view) const {
    return false;
}
void RoutineScheduler::RunFixedStep() {}
void RoutineScheduler::RunFrame() {}
void RoutineScheduler::RunEndOfFrame() {}
std::size_t RoutineScheduler::RoutineCount() const {
    return 0;
}
std::size_t RoutineScheduler::RoutineCount(int) const {
    return 0;
}

}  // namespace engine
