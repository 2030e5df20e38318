#pragma once
// Which thread is the main thread: the one the engine's frames run on.
//
//   assert(engine::MainThread::IsCurrent());        // main-thread-only API
//
// The main thread is the thread that initialised the program's statics (the thread that runs main). A
// runner that steps frames on another thread calls BindCurrent() from that thread first.
namespace engine {

class MainThread {
  public:
    static bool IsCurrent();
    static void BindCurrent();
};

}  // namespace engine
