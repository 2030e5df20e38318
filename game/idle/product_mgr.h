#pragma once
// ProductMgr: the bar scene's production mode. It owns the production points (the active children of
// pointRoot, in child order), the shelf, the fly camera that draws picked drinks above the UI, the drink
// templates (loaded once per path, spawned through the scene-object pool) and the shelf refill.
//
//   ProductItem* beer = ProductMgr::Instance()->CreateProductItem("Drinks/beer");   // none: console error
//   ProductMgr::Instance()->ReleaseProductItem(beer);
//   ProductMgr::Instance()->SetFlyPoint(&flyTarget);   // the product view's target of picked drinks
//   ProductMgr::Instance()->Enter();                   // production mode on; Exit() turns it off
//
// Contracts:
// - Refill (AddProducts): bow = special points bought + 1, slots = the record's AddMaxCount + UpgradeAddMax.
//   Records in use: each point's drink, each shelf drink (re-priced), every made drink of ownItemDatas; a
//   Special drink at a point or on the shelf lowers bow. An `add` record takes a slot, any other marks its
//   kind used. Each unlocked kind not used gets one drink (a Special one only while bow > 0, lowering it),
//   then `slots` random drinks (the same rule), then the first drink is selected when none is.
// - The random draw (AddRandom) uses the World's seeded Random over a copy of the list; a kind that gives
//   no drink (its template fails, or the bow rule refuses it) is dropped and the round draws again.
// - The fly camera is a child "FlyCamera" of the UI root's camera, copied from it, one depth above it,
//   drawing only "ProductFly", shown only in production mode. It is built at start, or at the first Enter
//   when the UI root came later; Enter without a UI camera writes one console error, and ConvertPointToUI
//   then leaves the drink where it is. The fly camera is destroyed with the manager (the UI root outlives
//   the bar scene, so each bar would otherwise add one more).
// - Tutorials: a hand that no view registered is neither anchored nor shown (the Show* operations give
//   false, no log line); finishing a step marks it finished whether its hand is registered or not, so the
//   sequence goes on without the product view.
// - "showShopTutorial" and "showProductRedpoint" go out on Lum::CrossCtxEvtManager with an empty body.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"
#include "framework/core/singleton_mono_behavior.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/product_info.h"
#include "game/idle/product_selector.h"

namespace Lum {
class Asset;
}
class ProductItem;
class ProductPoint;

class ProductMgr : public SingletonMonoBehavior<ProductMgr> {
  public:
    using Filter = ProductSelector::Filter;

    // Authored.
    engine::Ref<engine::VirtualCamera> _productVCam;
    engine::Ref<engine::Transform> pointRoot;
    engine::Ref<ProductSelector> _productSelector;

    std::vector<engine::Ref<ProductPoint>> _productPoints;
    engine::Ref<engine::Camera> _flyCam;
    engine::Ref<ProductItem> _template;
    engine::Vector3 _flyPosition;
    float _flyDistance = 0;
    float _flyUnits = 1;
    // Production mode is on.
    bool IsEnter = false;

    void Init() override;
    void OnDestroy() override;

    ProductItem* CreateProductItem(const std::string& path);
    void ReleaseProductItem(ProductItem* item);
    // The shelf is emptied and every point begins with its index.
    virtual void Begin();
    // Production mode on and off; each is ignored when the mode already is so.
    virtual void Enter();
    virtual void Exit();
    // The shelf refill.
    virtual void AddProducts();
    ProductItem* AddProduct(const ProductInfo* info, bool add, const Filter& filter);
    void AddRandom(IdleMgr::ProductInfoRefs infos, int count, int bow);

    bool IsProductMaking() const;
    bool IsProductPicking() const;
    int GetUnlockBowPointCount() const;

    // Where picked drinks fly to: the point's world position, its depth before the UI camera and the UI
    // camera's world units per pixel there.
    void SetFlyPoint(engine::Transform* point);
    engine::Vector3 FlyPosition() const { return _flyPosition; }
    // Moves a drink seen by the main camera into the UI camera's space at the fly depth, keeping its screen
    // point, apparent size and rotation relative to the camera; without a fly camera it stays where it is.
    virtual void ConvertPointToUI(engine::Transform& target);

    bool ShowProductTutorial(const std::string& type, const std::string& prev);
    bool ShowPickTutorial();

    void OnPointBeginProduct(ProductPoint& point);
    void OnPointBeginPick(ProductPoint& point, ProductItem* item);
    void OnPointBeginFly(ProductPoint& point, ProductItem* item);
    void OnPointEndProduct(ProductPoint& point, ProductItem* item);
    void OnSelectItemChanged(ProductItem* item);

    const std::vector<engine::Ref<ProductPoint>>& ProductPoints() const { return _productPoints; }
    engine::Camera* FlyCamera() const { return _flyCam.Get(); }

  private:
    struct Prefab {
        engine::Ref<engine::SceneObject> object;
        std::shared_ptr<Lum::Asset> handle;
    };
    struct PointTokens {
        engine::Ref<ProductPoint> point;
        engine::CallbackToken beginProduct, beginPick, beginFly, endProduct;
    };
    engine::Ref<engine::SceneObject> LoadPrefab(const std::string& path);
    bool BuildFlyCamera();
    void CollectPoints();
    void Subscribe();
    void Unsubscribe();
    void FinishTutorial(const char* type);

    std::map<std::string, Prefab> _dicProductPrefabs;
    std::vector<PointTokens> _pointTokens;
    engine::Ref<ProductSelector> _selectorSubscribed;
    engine::CallbackToken _selectToken;
};
