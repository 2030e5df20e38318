#pragma once
// Lum::BehaviourBinder: forwards a scene object's start, frame, physics-step and late callbacks to chained
// callbacks and to attached plain entities (those with needUpdate, by index). Destruction drops the
// entities without calling them.
//
//   auto& binder = obj.AddComponent<Lum::BehaviourBinder>();
//   binder.AddHotFixComponent(std::make_shared<Radar>());     // OnEnable, then Start
//   auto radar = binder.GetHotFixComponent<Radar>();
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/type_registry.h"
#include "framework/app/binder_callback.h"
#include "framework/app/mono_like_entity.h"

namespace Lum {

// The text after the last "." of a full type name.
std::string_view ShortTypeName(std::string_view fullName);
// The registered full name of the object's dynamic class ("Ns.Class").
template <typename T>
std::string FullTypeNameOf(const T& object) {
    return engine::TypeRegistry::Global().FullTypeName(typeid(object));
}

class BehaviourBinder : public engine::Component {
  public:
    BinderCallback updateCallback;
    BinderCallback fixedUpdateCallback;
    BinderCallback lateUpdateCallback;
    BinderCallback startCallback;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    std::shared_ptr<MonoLikeEntity> AddHotFixComponent(std::shared_ptr<MonoLikeEntity> entity);
    // The first entity whose class has the short name of `fullName`'s, or none.
    std::shared_ptr<MonoLikeEntity> GetHotFixComponent(std::string_view fullName) const;
    template <typename T>
    std::shared_ptr<T> GetHotFixComponent() const {
        return std::dynamic_pointer_cast<T>(
            GetHotFixComponent(engine::TypeRegistry::Global().FullTypeName(typeid(T))));
    }
    void RemoveHotFixComponent(const std::shared_ptr<MonoLikeEntity>& entity);
    const std::vector<std::shared_ptr<MonoLikeEntity>>& hotfixComps() const { return _hotfixComps; }

  private:
    template <typename Call>
    void ForEachUpdating(Call call);

    std::vector<std::shared_ptr<MonoLikeEntity>> _hotfixComps;
};

}  // namespace Lum
