#pragma once
// ProductItem: a drink object, from the shelf through a production point, the counter, a waiter and a
// chair back to the pool. Info is a copy of its configuration record; Data its saved record (none for a
// drink that was never saved). ProductItemUI is its price label on the shelf.
//
//   item.SetProductState(true);                                            // full layers, final decorations
//   item.PutIntoPoint(&hand, true, 0.1f, 0.3f, [this] { OnArrived(); });  // parent, fly there, callback
//   item.PutIntoPoint(nullptr, false, 0, 0, nullptr);                     // unparent at once
//
// Contracts:
// - Awake finds the parts: child "model", the first ProductAnimations and engine::Liquid under it, the
//   animator on "model" (shake "shake_item"). A missing part is skipped quietly; ObjOutline is then none.
// - GetTopLayerColor is the colour of the last layer whatever its amount (white without layers);
//   SetProductState redraws the liquid once, after all layers are set.
// - The merged decorations of a template are cached by the template path (Info.ResPath), not by the
//   drink's index in its bar: another bar's drink at the same index must not clone them. The merged mesh
//   and material copies, and the static cup and liquid copies, are run-time assets: clones keep them after
//   the drink that made them is gone. The caches are never cleared; an entry whose object is gone is missing.
// - PutIntoPoint flies with its FlyToTarget (an arc of height 0.5, turning toward the point, kept on
//   arrival); the scale approaches one by clamp(t, 0, 1) of what is left at each update.
// - The liquid copy's tint is the top colour when this drink got its copy, never changed later.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/physics/collider.h"
#include "engine/render/liquid.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "framework/tween/ani_wrapper.h"
#include "game/idle/fly_to_target.h"
#include "game/idle/idle_data.h"
#include "game/idle/product_animations.h"
#include "game/idle/product_info.h"

class ProductItemUI : public engine::Component {
  public:
    engine::Ref<engine::Text> txtPrice;
};

class ProductItem : public engine::Component {
  public:
    using Callback = std::function<void()>;
    static constexpr const char* LAYER_NAME = "ProductItem";
    static constexpr const char* LAYER_FLY = "ProductFly";

    ProductInfo Info;
    std::shared_ptr<IdleData::ItemData> Data;

    engine::Ref<engine::Transform> Model;
    engine::Ref<ProductAnimations> ProductAnims;
    engine::Ref<engine::Liquid> LiquidVolume;
    engine::Ref<engine::BoxCollider> Box;
    engine::Ref<engine::Outline> ObjOutline;
    engine::Ref<ProductItemUI> View;
    float SizeInSelector = 0;

    void Awake() override;

    // Stops any flight first. No point: unparent, reset the local pose, call back. fly: parent to the
    // point keeping the world pose, fly there after `delay` over `duration` (the scale going to one),
    // reset, call back (never inside the call). Otherwise parent with the local pose reset and call back.
    void PutIntoPoint(engine::Transform* point, bool fly, float delay, float duration, Callback callback);
    void SetProductState(bool finish);
    void SetIdoVisible(bool visible);
    float GetLayerAmount(int index) const;
    void SetLayerAmount(int index, float amount);
    int LayerCount() const { return LiquidVolume ? static_cast<int>(LiquidVolume->layers.size()) : 0; }
    engine::Color GetTopLayerColor() const;
    void SetView(ProductItemUI* view) { View = engine::Ref<ProductItemUI>(view); }
    void RefreshPrice(int addPrice);
    void PlayShake();
    void CreateCombines();
    engine::SceneObject* CreateIdoObj(engine::MeshRenderer* srcRenderer, const std::string& matName,
                                      std::map<int, engine::Ref<engine::SceneObject>>& caches);

    // The shared merged decorations, by template path.
    static engine::SceneObject* GetCombines(const std::string& resPath);
    static void SetCombines(const std::string& resPath, engine::SceneObject* combines);

    bool IsFinished = false;
    bool IsIdoVisible = false;
    bool IsFlying() const { return _flyCtrl && _flyCtrl->IsFlying; }
    FlyToTarget* flyCtrl() const { return _flyCtrl.Get(); }

    engine::SceneObject* combinesObject() const { return _objCombines.Get(); }
    engine::SceneObject* idoCupObject() const { return _idoCupObj.Get(); }
    engine::SceneObject* idoLiquidObject() const { return _idoLiquidObj.Get(); }
    static std::map<int, engine::Ref<engine::SceneObject>>& s_cups();
    static std::map<int, engine::Ref<engine::SceneObject>>& s_liquids();

  private:
    void ResetLocalPose();
    engine::MeshRenderer* CupRenderer() const;
    engine::MeshRenderer* LiquidRenderer() const;

    engine::Ref<engine::Animator> _shakeAniamtor;
    engine::Ref<AniWrapper> _shakeWrapper;
    std::vector<float> _layerAmounts;
    std::vector<engine::Ref<engine::MeshRenderer>> _cbRenderers;
    engine::Ref<engine::SceneObject> _objCombines;
    engine::Ref<engine::SceneObject> _idoCupObj;
    engine::Ref<engine::SceneObject> _idoLiquidObj;
    engine::Ref<FlyToTarget> _flyCtrl;
};
