#pragma once
// IdleMgr: the bar scene's economy manager, a scene singleton. The bar floor reads its switches and calls
// it when tables are bought, waiters hired, drinks made and customers leave; it reaches the floor only
// through IBarFloor.
//
//   if (IdleMgr* idle = IdleMgr::Instance(); idle && idle->IsInIdle()) PlaySound();
//   engine::Transform* point = nullptr; engine::Vector3 position;
//   idle->RandomWayPosition(waiter.position(), lastPoint, point, position);   // point none: no way point
//   IdleMgr::FindChild(&model, "cup");                                        // depth first
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "framework/core/singleton_mono_behavior.h"
#include "game/idle/idle_configuration.h"
#include "game/idle/idle_data.h"
#include "game/idle/product_info.h"

class DrinksTable;
class Waiter;
class Customer;
class ProductItem;

class IdleMgr : public SingletonMonoBehavior<IdleMgr> {
  public:
    enum class ESceneType : std::int32_t { Idle = 0, Product = 1, DIY = 2 };

    // Authored.
    bool isShowStateLog = true;
    engine::Ref<engine::Transform> _wayRoot;
    float _wayRadius = 0.5f;

    bool IsBegan = false;
    std::shared_ptr<IdleData> Data;
    engine::Ref<IdleConfiguration> Configuration;
    std::int32_t UpgradeAddPrice = 0;
    ESceneType _activeSceneType = ESceneType::Idle;

    bool IsInIdle() const { return _activeSceneType == ESceneType::Idle; }
    bool IsInProduct() const { return _activeSceneType == ESceneType::Product; }

    // Collects the way root's active children.
    void Init() override;
    const std::vector<engine::Ref<engine::Transform>>& WayPoints() const { return _wayPoints; }

    // Shuffles the way points, then takes the first that is neither `exclude` nor the one nearest to
    // `current`; `position` lies within _wayRadius of it. Without one, point is none and position zero.
    void RandomWayPosition(const engine::Vector3& current, const engine::Transform* exclude,
                           engine::Transform*& point, engine::Vector3& position);

    // Depth first, each child before its own descendants; none when no descendant has the name.
    static engine::Transform* FindChild(engine::Transform* root, std::string_view name);
    // dir: the last folder of the path's directory part (backslashes read as slashes); name: the file name
    // without extension. Both empty for an empty path.
    static void SplitResDirAndNameFromPath(std::string_view path, std::string& dir, std::string& name);
    // Places the tutorial hint `type` over a world position; with `listen` the position is kept as the
    // hint's anchor so it can be placed again when the bar camera moves.
    static void SetUITutorialPosByWorldPos(const std::string& type, const engine::Vector3& position, bool listen);
    static std::map<std::string, engine::Vector3>& TutorialAnchors();
    // Editor gizmos: nothing headless.
    static void DrawGizmosChildren(engine::Transform* root, const engine::Color& color, float radius, bool wire);

    // Loads "FX"/name and plays it as a child of the main camera for `duration` unscaled seconds.
    engine::SceneObject* PlayCameraEffect(const std::string& name, const engine::Vector3& position, float offset,
                                          float duration);

    void OnDrinksTableUnlocked(DrinksTable* table);
    void OnWaiterEmployed(Waiter* waiter);
    void OnItemProducted(ProductItem* item);
    void OnCustomerLeave(Customer* customer);
    std::vector<ProductInfo> GetUnlockedProcutInfos() const;
    // Records a table's money lying on its heap (ids of 0 or less are not tables).
    void OnTableMoneyChanged(std::int32_t id, std::int64_t total);

    // Once: IsBegan, then the buildings, the production points and the customers.
    void DoRealBegin();

  private:
    void SaveData();

    std::vector<engine::Ref<engine::Transform>> _wayPoints;
};
