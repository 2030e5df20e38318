#include "engine/platform/main_thread.h"

#include <atomic>
#include <thread>

namespace engine {

namespace {

// Constant-initialised, then set by the dynamic initialiser below, which runs on the thread that runs main.
std::atomic<std::thread::id> g_mainThread{};

const bool g_bound = [] {
    MainThread::BindCurrent();
    return true;
}();

}  // namespace

bool MainThread::IsCurrent() {
    return g_mainThread.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void MainThread::BindCurrent() {
    g_mainThread.store(std::this_thread::get_id(), std::memory_order_release);
}

}  // namespace engine
