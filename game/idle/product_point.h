#pragma once
// ProductPoint: one production station. Locked with a price until bought, then it makes a drink on its
// machine, waits for the player to pick it, and flies it to the product manager's fly target.
//
//   point.Begin(0);                                   // Lock or Idle from the price and the bar record
//   point.OnBeginProduct.Add([](ProductPoint& p) { ... p.Product(drink); });
//
// Contracts:
// - Buying: exactly the price buys the point. In order: fx "fx_star", the UseMoneyUnlock sound, the money
//   taken, IdleMgr::OnProductPointUnlocked (State still Lock), State Idle, the lock display refreshed.
// - The finish effect and sound play only while production mode is on; the drink still waits in Pick.
// - During the flight the drink and its children are on "ProductFly" and btnPoint is disabled; after it they
//   get the drink's remembered root layer back.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui.h"
#include "game/idle/product_machine.h"

class ProductItem;

class ProductPoint : public engine::Component {
  public:
    enum class EStata : int { Lock = 0, Idle = 1, Product = 2, Pick = 3, Fly = 4 };

    int unlockMoney = 0;
    engine::Ref<engine::Transform> modelPoint;
    engine::Ref<engine::Transform> itemPoint;
    engine::Ref<engine::Image> imgLockbg;
    engine::Ref<engine::Text> txtLock;
    engine::Ref<engine::Button> btnPoint;
    engine::Ref<engine::Image> imgBarbg;
    engine::Ref<engine::Image> imgBar;
    engine::Ref<ProductMachine> productMachine;
    engine::Ref<engine::SceneObject> fxFlashStar;
    float pickHeight = 2.5f;
    float pickDuration = 0.25f;
    float flyDuration = 0.5f;
    bool isSpecialPoint = false;
    engine::Ref<engine::Transform> specialPoint;

    int UnlockIndex = 0;
    bool IsBegan = false;
    EStata State = EStata::Lock;
    engine::Ref<ProductItem> Item;
    bool IsUnlocked() const { return State != EStata::Lock; }

    engine::Multicast<ProductPoint&> OnBeginProduct;
    engine::Multicast<ProductPoint&, ProductItem*> OnBeginPick;
    engine::Multicast<ProductPoint&, ProductItem*> OnBeginFly;
    engine::Multicast<ProductPoint&, ProductItem*> OnEndProduct;

    void Awake() override;
    void Begin(int index);
    void OnClickPoint();
    bool Product(ProductItem* item);
    void OnPickItem();
    void RefreshLockUI();
    void RefreshProductBar(float progress);
    void ShowFlashStar(bool show);
    void RefreshBow();

  private:
    void OnProductFinished();
    void OnPicked();
    void OnFlown(int rootLayer);
};
