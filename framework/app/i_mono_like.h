#pragma once
// IMonoLike: the frame and lifetime reactions of a plain object attached to a binder.
namespace Lum {

class IMonoLike {
  public:
    virtual ~IMonoLike() = default;
    virtual void Start() = 0;
    virtual void Update() = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void LateUpdate() = 0;
    virtual void FixedUpdate() = 0;
    virtual void OnDestroy() = 0;
};

}  // namespace Lum
