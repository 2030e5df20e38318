#pragma once
// IdleMgr: the bar scene's economy, a scene singleton. It loads the bar's configuration and record, begins
// the buildings, production and customers once the loading view has closed, turns collected money into
// experience and levels, queues unlock notices and writes the record after every change. The bar floor
// calls its hooks directly; it reaches the floor only through IBarFloor, and the views through IdleHooks.
//
//   // the idle view, on "idleStart":
//   IdleMgr::Instance()->Begin(GameData::Instance().Level());
//   if (IdleMgr* idle = IdleMgr::Instance(); idle && idle->IsInIdle()) PlaySound();
//   engine::Ref<engine::Transform> point; engine::Vector3 position;
//   idle->RandomWayPosition(waiter.position(), lastPoint, point, position);   // point none: no way point
//
// Events on Lum::CrossCtxEvtManager, all in the one-argument table: "idleStart" and "idleLevelEnd" (an
// empty std::any), "idleLevelStart" (int, the level), "idleReward" (std::int64_t, the money collected).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"
#include "framework/core/singleton_mono_behavior.h"
#include "game/idle/idle_configuration.h"
#include "game/idle/idle_data.h"
#include "game/idle/product_info.h"
#include "game/idle/unlock_info.h"

namespace Lum {
class Asset;
}
class DrinksTable;
class Waiter;
class Customer;
class ProductItem;
class ProductPoint;

class IdleMgr : public SingletonMonoBehavior<IdleMgr> {
  public:
    enum class ESceneType : std::int32_t { Idle = 0, Product = 1, DIY = 2 };
    struct AnchorTutorialItem {
        std::string tutorialType;
        engine::Vector3 anchorPosition;
    };
    using ProductInfoRefs = std::vector<std::reference_wrapper<const ProductInfo>>;

    // Authored.
    bool isShowStateLog = true;
    engine::Ref<engine::VirtualCamera> _idleVCam;
    // The floor's CameraMover (this library cannot name its class): the modes switch it on and off.
    engine::Ref<engine::Component> _camMover;
    engine::Ref<engine::Transform> _wayRoot;
    float _wayRadius = 0.5f;
    engine::Color outlineColor = engine::Color::white;
    float outlineWidth = 1;

    bool IsBegan = false;
    std::int32_t ID = 0;
    std::shared_ptr<IdleData> Data;
    engine::Ref<IdleConfiguration> Configuration;
    std::int64_t UpgradeExp = 1;
    std::int32_t UpgradeAddMax = 0;
    std::int32_t UpgradeAddPrice = 0;
    std::int32_t MaxLevel = 1;
    engine::Ref<engine::Transform> RewardPoint;  // where the last collected money came from
    ESceneType _activeSceneType = ESceneType::Idle;
    bool _orthographic = false;

    engine::VirtualCamera* IdleVCam() const { return _idleVCam.Get(); }
    bool IsInIdle() const { return _activeSceneType == ESceneType::Idle; }
    bool IsInProduct() const { return _activeSceneType == ESceneType::Product; }

    // Start-up.
    void Init() override;
    void Start() override;
    void OnDestroy() override;
    // Loads the record and the configuration of bar `id`, then closes the loading view with DoRealBegin as
    // its completion. Ignored once the bar has really begun; without a configuration the bar does not begin.
    void Begin(std::int32_t id);
    // Once: the buildings, production and customers begin; the first entry pays the first reward.
    void DoRealBegin();
    // "idle_{id:03}" from "Configurations"; a missing one falls back to bar 1's. Keeps the asset's handle
    // while the manager lives.
    engine::Ref<IdleConfiguration> LoadConfiguration(std::int32_t id);

    void OnEnterProduct();
    void OnExitProduct();

    // Level arithmetic over the configuration's levels (n of them; none gives 0 everywhere).
    std::int64_t GetUpgradeExp(std::int32_t level) const;
    std::int32_t GetUpgradeAddMax(std::int32_t level) const;
    std::int32_t GetUpgradeAddPrice(std::int32_t level) const;
    // The price of the extra slot counted as `index` among the offered ones of the levels reached so far;
    // 0 when none is offered.
    std::int32_t GetAddMaxPrice(std::int32_t index) const;

    // Economy hooks: each writes the record once before it returns, unless it ignored its input.
    void OnTableMoneyChanged(std::int32_t id, std::int64_t money);
    void OnTableMoneyReward(engine::Transform* point, std::int32_t id, std::int64_t money);
    void OnDrinksTableUnlocked(DrinksTable* table);
    void OnWaiterEmployed(Waiter* waiter);
    void OnCustomerLeave(Customer* customer);
    void OnAddProductMax();
    void OnProductPointUnlocked(bool isSpecialPoint, std::int32_t unlockIndex);
    // The point's isSpecialPoint and UnlockIndex.
    void OnProductPointUnlocked(ProductPoint& point);
    void OnItemProducted(ProductItem* item);

    // The drinks available now, in configuration order; valid while the configuration stays loaded.
    ProductInfoRefs GetUnlockedProcutInfos() const;
    const ProductInfo* GetIdleLevelProductInfo(std::int32_t level) const;
    const ProductInfo* GetFirstSpecialPointProductInfo() const;
    void PushUnlockInfo(const ProductInfo* unlockProduct, bool addMax);
    // Shows the first queued notice; closing it shows the next. Nothing with an empty queue.
    void PopUnlockInfo();
    const std::deque<UnlockInfo>& UnlockInfos() const { return _unlockInfos; }

    // Scene services.
    void InitWayPoints();
    const std::vector<engine::Ref<engine::Transform>>& WayPoints() const { return _wayPoints; }
    // Shuffles the way points, then takes the first that is neither `exclude` nor the one nearest to
    // `current`; `position` lies within _wayRadius of it. Draws: the shuffle, then the offset's length, then
    // its angle. Without a candidate, point is none and position zero.
    void RandomWayPosition(const engine::Vector3& current, const engine::Transform* exclude,
                           engine::Ref<engine::Transform>& point, engine::Vector3& position);
    void RandomWayPosition(const engine::Vector3& current, const engine::Transform* exclude,
                           engine::Transform*& point, engine::Vector3& position);

    // Depth first, each child before its own descendants; the root itself is not tested.
    static engine::Transform* FindChild(engine::Transform* root, std::string_view name);
    // dir: the last folder of the path's directory part (backslashes read as slashes); name: the file name
    // without its last extension. Both empty for an empty path; a bare file name gives an empty dir.
    static void SplitResDirAndNameFromPath(std::string_view path, std::string& dir, std::string& name);
    // Places the tutorial hand `type` over a world position; with `listen` the position is kept as the
    // hand's anchor and placed again whenever the bar camera moves.
    static void SetUITutorialPosByWorldPos(const std::string& type, const engine::Vector3& position, bool listen);
    // The anchors recorded with `listen`, by tutorial key; class-wide and never cleared.
    static std::map<std::string, AnchorTutorialItem>& TutorialAnchors();
    void OnCamMoved();
    // An editor aid: this build has no editor and draws nothing.
    static void DrawGizmosChildren(engine::Transform* root, const engine::Color& color, float radius, bool wire);

    // Loads "FX"/name and plays it; the asset is released with the effect (with the scene when none was
    // made). offset moves the effect along the main camera's view depth (-1: one unit nearer).
    static engine::SceneObject* PlayCameraEffect(const std::string& name, const engine::Vector3& position,
                                                 float offset, float duration);
    // Plays a copy of the template as a child of the main camera, destroyed after `duration` unscaled seconds.
    static engine::SceneObject* PlayCameraEffect(const engine::Ref<engine::SceneObject>& prefab,
                                                 const engine::Vector3& position, float offset, float duration);
    // Makes vcam the live camera, blending with `style` over `time`.
    static void SwitchVirtualCamera(engine::VirtualCamera* vcam, float time, engine::CameraBlendStyle style,
                                    std::int32_t priority);

  private:
    void SaveData();
    void RefreshLevelValues();
    void RefillShelf();

    std::vector<engine::Ref<engine::Transform>> _wayPoints;
    std::deque<UnlockInfo> _unlockInfos;
    std::shared_ptr<Lum::Asset> _configurationHandle;
};
