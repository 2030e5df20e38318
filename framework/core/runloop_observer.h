#pragma once
// The base of everything posted to Lum::Runloop: Operate runs on the main thread; Reset clears the item
// before the loop keeps it for reuse.
namespace Lum {

class RunloopObserver {
  public:
    virtual ~RunloopObserver() = default;
    virtual void Operate() {}
    virtual void Reset() {}
};

}  // namespace Lum
