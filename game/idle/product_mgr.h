#pragma once
// ProductMgr: the bar scene's drink maker. Drinks come from their templates (loaded once per path) through
// the scene-object pool and go back there.
//
//   ProductItem* beer = ProductMgr::Instance()->CreateProductItem("Drinks/beer");   // none: console error
//   ProductMgr::Instance()->ReleaseProductItem(beer);
#include <map>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "framework/core/singleton_mono_behavior.h"

namespace Lum {
class Asset;
}
class ProductItem;

class ProductMgr : public SingletonMonoBehavior<ProductMgr> {
  public:
    ProductItem* CreateProductItem(const std::string& path);
    void ReleaseProductItem(ProductItem* item);
    // The production points and the shelf begin.
    virtual void Begin() {}
    // Production mode is entered.
    virtual void Enter() {}
    // Refills the shelf.
    virtual void AddProducts() {}

    void OnDestroy() override;

    // Production mode is on.
    bool IsEnter = false;
    // Where a picked drink flies to.
    engine::Ref<engine::Transform> _flyPosition;
    engine::Vector3 FlyPosition() const { return _flyPosition ? _flyPosition->position() : engine::Vector3::zero; }
    // Moves a picked drink into the UI camera's space; without a fly camera it stays where it is.
    virtual void ConvertPointToUI(engine::Transform& target) { (void)target; }

  private:
    struct Prefab {
        engine::Ref<engine::SceneObject> object;
        std::shared_ptr<Lum::Asset> handle;
    };
    engine::Ref<engine::SceneObject> LoadPrefab(const std::string& path);

    std::map<std::string, Prefab> _dicProductPrefabs;
};
