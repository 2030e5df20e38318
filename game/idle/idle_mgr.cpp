/*
 * Runs the bar's economy between the saved record, the configuration and the floor. Begin loads
 * the first two and computes the level values; once the loading view has closed, DoRealBegin
 * starts buildings, products and customers. From then on the event methods update the record, save
 * it and, where stock or room may have changed, refill the shelf. Level-ups queue notices that
 * PopUnlockInfo shows one after another. The rest serves the scene: way points, tutorial hands,
 * camera effects and camera switches.
 */
#include "game/idle/idle_mgr.h"

#include <algorithm>
#include <any>
#include <fmt/format.h>
#include <limits>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/game_util.h"
#include "framework/app/ui_root2d.h"
#include "framework/app/ui_manager.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/assets.h"
#include "framework/assets/scenes_ref.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "game/app/game_tutorial_type.h"
#include "game/idle/i_bar_floor.h"
#include "game/idle/idle_hooks.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"
#include "game/idle/product_point.h"
#include "game/idle/render_order_modify.h"

namespace {

// A std::any must be read back as the exact type it holds, so each event keeps one body type: int
// for idleLevelStart, int64 for idleReward, and an empty body for idleStart and idleLevelEnd.
void Publish(std::string_view id, const std::any& body) { Lum::CrossCtxEvtManager::PubEvt(id, body); }

void HideTutorial(std::string_view key) {
    if (GameTutorialMgr* tutorials = GameTutorialMgr::Instance()) tutorials->HideTutorial(key, false, -1, false);
}

}  // namespace

// ---- start-up and modes ----

void IdleMgr::Init() {
    SingletonMonoBehavior<IdleMgr>::Init();
    InitWayPoints();
}

void IdleMgr::Start() {
    // Remembers the scene's own projection, which OnExitProduct restores after OnEnterProduct has
    // forced an orthographic one.
    if (engine::Camera* camera = engine::Camera::main()) _orthographic = camera->orthographic;
    Publish("idleStart", std::any{});
}

void IdleMgr::OnDestroy() {
    SingletonMonoBehavior<IdleMgr>::OnDestroy();
    // The bar scene ends: its materials' queues are handed out afresh in the next one.
    RenderOrderModify::Clear();
    // Ends the hold on the configuration asset that LoadConfiguration has kept since it succeeded.
    if (_configurationHandle) Lum::Assets::Unload(_configurationHandle);
    _configurationHandle.reset();
}

// Prepares the record, the configuration and the level values, then leaves the opening itself to
// DoRealBegin. IsBegan turns true there, not here, so a bar whose configuration failed to load is
// not marked as begun and Begin can be called again.
void IdleMgr::Begin(std::int32_t id) {
    if (IsBegan) return;
    ID = id;
    Data = std::make_shared<IdleData>();
    Data->Init(id);
    Configuration = LoadConfiguration(id);
    if (!Configuration) {
        engine::Console().Error(fmt::format("bar {}: no economy configuration, the bar does not begin", id));
        return;
    }
    // Must precede any unlock check: the record stores unlocked drinks by Index, and Init is what
    // gives each drink its Index.
    Configuration->Init();
    if (Configuration->UpgradeInfos().empty())
        engine::Console().Warning(fmt::format("bar {}: the economy configuration {} has no levels; the bar never "
                                              "levels up",
                                              id, Configuration->name()));
    RefreshLevelValues();
    // The number of levels is the highest level: five entries stop levelling at 5. With no entries
    // it is 0, so a bar at level 1 does not pass the check in OnTableMoneyReward.
    MaxLevel = static_cast<std::int32_t>(Configuration->UpgradeInfos().size());
    Publish("idleLevelStart", std::any(static_cast<int>(Data->Level)));

    const engine::Ref<IdleMgr> self(this);
    if (engine::Component* mover = _camMover.Get())
        IBarFloor::Current().InitCameraMover(mover, [self] {
            if (self) self->OnCamMoved();
        });
    // The loading view may outlive this scene: its completion only reaches a manager still alive.
    IdleHooks::CloseLoading([self] {
        if (self) self->DoRealBegin();
    });
}

void IdleMgr::DoRealBegin() {
    // The completion may arrive more than once, for example after two calls of Begin; only the
    // first opens the bar.
    if (IsBegan) return;
    IsBegan = true;
    IBarFloor::Current().BeginBuildings();
    if (ProductMgr* products = ProductMgr::Instance()) products->Begin();
    IBarFloor::Current().BeginCustomers();

    // Cleared before the event, as OnTableMoneyReward sets it before its own, so a listener that
    // reads RewardPoint finds the point belonging to the amount. Here that is no point and 0.
    RewardPoint = nullptr;
    Publish("idleReward", std::any(std::int64_t{0}));

    if (Data && Data->IsFirstEnter) {
        // A set, not an addition: a new bar starts the player from its first reward.
        IdleHooks::SetCurMoney(mpz_class(Configuration ? Configuration->FirstReward() : 0));
        // Saved at once, so the next start of this bar does not set the balance back to the first
        // reward.
        Data->IsFirstEnter = false;
        SaveData();
        Game::UIManager::Instance().CloseAll();
        IdleHooks::ShowProductView();
        if (ProductMgr* products = ProductMgr::Instance()) products->Enter();
    }
}

engine::Ref<IdleConfiguration> IdleMgr::LoadConfiguration(std::int32_t id) {
    // The width of 3 is a minimum: id 1 gives idle_001 and id 10001 gives idle_10001.
    const std::string name = fmt::format("idle_{:03}", id);
    std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<IdleConfiguration>("Configurations", name);
    engine::Ref<IdleConfiguration> config =
        handle ? engine::RefCast<IdleConfiguration>(handle->asset()) : engine::Ref<IdleConfiguration>();
    if (!config) {
        // A handle can exist although its asset is not an IdleConfiguration; it is released here
        // because nothing else keeps it.
        if (handle) Lum::Assets::Unload(handle);
        engine::Console().Error("加载配置失败：" + name);
        // Other bars fall back to configuration 1, so id 7 tries idle_007 and then idle_001. An id
        // of 1 or less gives up with null, which also ends the recursion. The saved record still
        // belongs to the id that was asked for.
        return id <= 1 ? engine::Ref<IdleConfiguration>() : LoadConfiguration(1);
    }
    // The previous configuration is let go only after the new one has loaded, so a failed load
    // leaves the held one in place.
    if (_configurationHandle) Lum::Assets::Unload(_configurationHandle);
    _configurationHandle = std::move(handle);
    return config;
}

void IdleMgr::OnEnterProduct() {
    if (engine::Camera* camera = engine::Camera::main())
        camera->orthographic = true;
    else
        engine::Console().Error("IdleMgr.OnEnterProduct: no main camera");
    _activeSceneType = ESceneType::Product;
    // The mover is switched off for as long as the product scene is active; OnExitProduct switches
    // it on again.
    if (engine::Component* mover = _camMover.Get()) mover->SetEnabled(false);
}

void IdleMgr::OnExitProduct() {
    if (engine::Camera* camera = engine::Camera::main())
        camera->orthographic = _orthographic;
    else
        engine::Console().Error("IdleMgr.OnExitProduct: no main camera");
    _activeSceneType = ESceneType::Idle;
    if (engine::Component* mover = _camMover.Get()) mover->SetEnabled(true);
    IBarFloor::Current().SetWaiterAreaVisible(true);
    IBarFloor::Current().ShowWaitingVipTutorial();
}

// ---- level arithmetic ----

std::int64_t IdleMgr::GetUpgradeExp(std::int32_t level) const {
    if (!Configuration) return 0;
    const auto& infos = Configuration->UpgradeInfos();
    const auto n = static_cast<std::int32_t>(infos.size());
    // Entry 0 belongs to level 1. Levels past the end use the last entry: with 5 entries, level 9
    // reads min(8, 4), entry 4. Level 0 or less, or an empty list, gives 0.
    if (level <= 0 || n == 0) return 0;
    return infos[static_cast<std::size_t>(std::min(level - 1, n - 1))]._upgradeExp;
}

std::int32_t IdleMgr::GetUpgradeAddMax(std::int32_t level) const {
    if (!Configuration) return 0;
    const auto& infos = Configuration->UpgradeInfos();
    // Counts the flagged entries before the level's own: level 1 looks at none, level 3 at entries
    // 0 and 1. With 5 entries, level 9 stops at 5. For a level of 0 or less the end is negative
    // and the loop does not run.
    const std::int32_t end = std::min(level - 1, static_cast<std::int32_t>(infos.size()));
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < end; ++i) count += infos[static_cast<std::size_t>(i)]._isAddMax ? 1 : 0;
    return count;
}

std::int32_t IdleMgr::GetUpgradeAddPrice(std::int32_t level) const {
    if (!Configuration || Configuration->UpgradeInfos().empty()) return 0;
    const auto& infos = Configuration->UpgradeInfos();
    const std::int32_t last = static_cast<std::int32_t>(infos.size()) - 1;
    // Both ends are clamped, so with 5 entries level 0 reads entry 0 and level 9 reads entry 4.
    // The empty list was turned away above, since clamp needs an upper bound not below the lower
    // one.
    return infos[static_cast<std::size_t>(std::clamp(level - 1, 0, last))]._upgradeAddPrice;
}

std::int32_t IdleMgr::GetAddMaxPrice(std::int32_t index) const {
    if (!Configuration || !Data) return 0;
    const auto& infos = Configuration->UpgradeInfos();
    // Searches only the levels reached so far, and index counts only entries with a price. With
    // prices 0, 50, 0, 80 at level 4, index 0 gives 50, index 1 gives 80 and index 2 gives 0; at
    // level 3, index 1 gives 0 as well.
    const std::int32_t end = std::min(static_cast<std::int32_t>(infos.size()), Data->Level);
    std::int32_t counted = 0;
    for (std::int32_t i = 0; i < end; ++i) {
        const UpgradeInfo& info = infos[static_cast<std::size_t>(i)];
        if (info._addMaxPrice <= 0) continue;
        if (counted == index) return info._addMaxPrice;
        ++counted;
    }
    return 0;
}

void IdleMgr::RefreshLevelValues() {
    // UpgradeExp, UpgradeAddMax and UpgradeAddPrice are cached results, so this must run after
    // each change of Level or Configuration. Without a record, level 1 is assumed.
    const std::int32_t level = Data ? Data->Level : 1;
    UpgradeExp = GetUpgradeExp(level);
    UpgradeAddMax = GetUpgradeAddMax(level);
    UpgradeAddPrice = GetUpgradeAddPrice(level);
}

// ---- economy hooks ----

void IdleMgr::SaveData() {
    if (Data) Data->Save();
}

void IdleMgr::RefillShelf() {
    if (ProductMgr* products = ProductMgr::Instance()) products->AddProducts();
}

void IdleMgr::OnTableMoneyChanged(std::int32_t id, std::int64_t money) {
    if (!Data) return;
    Data->SetOwnDrinksTable(id, money);
    SaveData();
}

void IdleMgr::OnTableMoneyReward(engine::Transform* point, std::int32_t id, std::int64_t money) {
    if (!Data) return;
    const std::int32_t factor = Configuration ? Configuration->ExpParams() : 1;
    // Checked: a product or sum past the 64-bit range would be undefined; the old experience stays.
    std::int64_t gained = 0;
    std::int64_t total = 0;
    // With money 120 and a factor of 2, experience grows by 240. The last test also drops a gain
    // of zero or less, so experience never falls here.
    if (!__builtin_mul_overflow(money, static_cast<std::int64_t>(factor), &gained) &&
        !__builtin_add_overflow(Data->Exp, gained, &total) && total > Data->Exp)
        Data->Exp = total;

    // The collected table goes back to 0 in the same save that stores the experience, so its money
    // is not left in the stored text to be collected again.
    Data->SetOwnDrinksTable(id, 0);

    // At most one level for each reward, and experience is not used up by it. With needs of 100
    // and 200 and an experience of 250 at level 1, this reward leads to level 2 and the next one
    // to level 3.
    if (Data->Level < MaxLevel && Data->Exp >= UpgradeExp) {
        Publish("idleLevelEnd", std::any{});
        Data->Level += 1;
        // Taken before the refresh overwrites it. If entry 1 is flagged, the count rises when
        // level 2 becomes 3, and that rise queues the extra-slot notice.
        const std::int32_t oldAddMax = UpgradeAddMax;
        RefreshLevelValues();
        PushUnlockInfo(GetIdleLevelProductInfo(Data->Level), oldAddMax < UpgradeAddMax);
        Publish("idleLevelStart", std::any(static_cast<int>(Data->Level)));
    }
    SaveData();
    RewardPoint = point;
    Publish("idleReward", std::any(money));
    // Comes after the level change, so that the shelf is refilled with the new level already in
    // the record.
    RefillShelf();
}

void IdleMgr::OnDrinksTableUnlocked(DrinksTable* table) {
    if (!table) return;
    HideTutorial(GameTutorialType::ClickUnlockDressing);
    // A table without attributes has ID 0, which SetOwnDrinksTable ignores, so it leaves no entry
    // in the record.
    if (Data) Data->SetOwnDrinksTable(IBarFloor::Current().DrinksTableId(table), 0);
    SaveData();
}

void IdleMgr::OnWaiterEmployed(Waiter* waiter) {
    if (!waiter) return;
    HideTutorial(GameTutorialType::ClickEmployeWaiter);
    // Only the number of hires is recorded; which waiter it was does not enter the record.
    if (Data) Data->EmployWaiterIndex += 1;
    SaveData();
}

void IdleMgr::OnCustomerLeave(Customer* customer) {
    ProductItem* drink = customer ? IBarFloor::Current().CustomerDrink(customer) : nullptr;
    if (!drink) return;
    // The drink and the record share this pointer, and the removal compares addresses, so exactly
    // the drink the customer had is taken off even if others have equal values. The shelf then has
    // room for another.
    if (drink->Data) {
        if (Data) Data->RemoveOwnProductItem(drink->Data);
        SaveData();
        RefillShelf();
        return;
    }
    // The starting drink carries no record.
    if (Data) Data->IsFirstUsed = true;
    SaveData();
}

void IdleMgr::OnAddProductMax() {
    if (Data) Data->AddMaxCount += 1;
    SaveData();
    RefillShelf();
}

void IdleMgr::OnProductPointUnlocked(bool isSpecialPoint, std::int32_t unlockIndex) {
    if (isSpecialPoint) {
        // Takes the first special-point drink not yet unlocked, so successive special points open
        // these drinks in configuration order. Once all are open it finds none, and only the point
        // itself is recorded.
        if (const ProductInfo* drink = GetFirstSpecialPointProductInfo(); drink && Data)
            Data->SetProductUnlocked(drink->Index);
        RefillShelf();
    }
    if (Data) Data->SetPointUnlocked(unlockIndex);
    SaveData();
}

void IdleMgr::OnProductPointUnlocked(ProductPoint& point) {
    OnProductPointUnlocked(point.isSpecialPoint, point.UnlockIndex);
}

void IdleMgr::OnItemProducted(ProductItem* item) {
    if (!item) return;
    if (!IBarFloor::Current().QueueMadeDrink(item)) engine::Console().Error(name() + " 生产完成，未找到领带柜台！");
    SaveData();
}

// ---- availability and unlock queue ----

IdleMgr::ProductInfoRefs IdleMgr::GetUnlockedProcutInfos() const {
    ProductInfoRefs unlocked;
    const IdleConfiguration* config = Configuration.Get();
    if (!config) return unlocked;
    const std::int32_t level = Data ? Data->Level : 1;
    for (const ProductInfo& info : config->ProductInfos()) {
        // Three ways to be open: by default, by level, or by the record. A drink with level value
        // 3 is open at 3 and above; a drink of another type opens only once its index is in the
        // record.
        const bool open = info.UnlockType() == ProductInfo::EUnlockType::Default ||
                          (info.UnlockType() == ProductInfo::EUnlockType::IdleLevel && level >= info.UnlockValue()) ||
                          (Data && Data->IsProductUnlocked(info.Index));
        if (open) unlocked.emplace_back(info);
    }
    return unlocked;
}

const ProductInfo* IdleMgr::GetIdleLevelProductInfo(std::int32_t level) const {
    if (!Configuration) return nullptr;
    // Matches the level exactly, unlike the availability check, because it looks for the drink to
    // announce on reaching that level. If several share the level, the first in the list is
    // returned.
    for (const ProductInfo& info : Configuration->ProductInfos())
        if (info.UnlockType() == ProductInfo::EUnlockType::IdleLevel && info.UnlockValue() == level) return &info;
    return nullptr;
}

const ProductInfo* IdleMgr::GetFirstSpecialPointProductInfo() const {
    if (!Configuration) return nullptr;
    for (const ProductInfo& info : Configuration->ProductInfos())
        if (info.UnlockType() == ProductInfo::EUnlockType::FirstSpecialPoint &&
            !(Data && Data->IsProductUnlocked(info.Index)))
            return &info;
    return nullptr;
}

void IdleMgr::PushUnlockInfo(const ProductInfo* unlockProduct, bool addMax) {
    // One level-up can queue two notices, the drink ahead of the extra slot; with no drink and no
    // slot nothing is queued.
    if (unlockProduct) _unlockInfos.push_back(UnlockInfo{*unlockProduct, false});
    if (addMax) _unlockInfos.push_back(UnlockInfo{std::nullopt, true});
}

void IdleMgr::PopUnlockInfo() {
    if (_unlockInfos.empty()) return;
    // Moved out and popped before it is shown, because the closing callback calls this method
    // again and must find the next notice at the front. The chain ends when the queue is empty.
    const UnlockInfo info = std::move(_unlockInfos.front());
    _unlockInfos.pop_front();
    const engine::Ref<IdleMgr> self(this);
    IdleHooks::ShowUnlock(info, [self] {
        if (self) self->PopUnlockInfo();
    });
}

// ---- scene services ----

void IdleMgr::InitWayPoints() {
    // Cleared first, so running this again does not list a point twice.
    _wayPoints.clear();
    engine::Transform* root = _wayRoot.Get();
    if (!root || root->childCount() == 0) {
        engine::Console().Error("未配置路点位置！");
        return;
    }
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform& child = root->GetChild(i);
        // Judged by the child's own active flag at this moment; a point switched on later is not
        // picked up until this runs again.
        if (child.object().activeSelf()) _wayPoints.emplace_back(&child);
    }
}

void IdleMgr::RandomWayPosition(const engine::Vector3& current, const engine::Transform* exclude,
                                engine::Ref<engine::Transform>& point, engine::Vector3& position) {
    // Null and zero are the answer when no point qualifies. That takes just one usable point
    // besides the excluded one: it is then also the nearest, and the second loop skips it.
    point = nullptr;
    position = engine::Vector3::zero;
    // The shuffle makes the choice random, since the second loop takes the first point that is
    // neither excluded nor nearest. With A, B and C, B excluded and A nearest, the result is C.
    GameUtil::Shuffle(_wayPoints);
    const engine::Transform* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : _wayPoints) {
        const engine::Transform* way = ref.Get();
        if (!way || way == exclude) continue;
        const float distance = engine::Vector3::Distance(current, way->position());
        if (distance < best) best = distance, nearest = way;
    }
    for (const auto& ref : _wayPoints) {
        engine::Transform* way = ref.Get();
        if (!way || way == exclude || way == nearest) continue;
        engine::Random& random = engine::World::Current().random();
        // A random length along forward, turned by a random angle about up, gives a spot on a flat
        // disc around the point. TransformPoint reads it in the point's own space, so the point's
        // rotation and scale apply: at scale 2, a length of 1 lands 2 away.
        const float length = random.Range(0.0f, _wayRadius);
        const float angle = random.Range(0.0f, 360.0f);
        const engine::Vector3 offset =
            engine::Quaternion::AngleAxis(angle, engine::Vector3::up) * (engine::Vector3::forward * length);
        point = ref;
        position = way->TransformPoint(offset);
        return;
    }
}

void IdleMgr::RandomWayPosition(const engine::Vector3& current, const engine::Transform* exclude,
                                engine::Transform*& point, engine::Vector3& position) {
    engine::Ref<engine::Transform> found;
    RandomWayPosition(current, exclude, found, position);
    point = found.Get();
}

engine::Transform* IdleMgr::FindChild(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
    // Depth first: a child is compared before its descendants, and those before its next sibling.
    // The root's own name is not compared.
    for (int i = 0; i < root->childCount(); ++i) {
        engine::Transform& child = root->GetChild(i);
        if (child.name() == name) return &child;
        if (engine::Transform* found = FindChild(&child, name)) return found;
    }
    return nullptr;
}

void IdleMgr::SplitResDirAndNameFromPath(std::string_view path, std::string& dir, std::string& name) {
    dir.clear();
    name.clear();
    if (path.empty()) return;
    std::string text(path);
    // Both separators are treated alike. Res\Bar\Cup.v2.prefab gives dir Bar, only the innermost
    // folder, and name Cup.v2, cut at the last dot. Cup.prefab alone leaves dir empty.
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::size_t slash = text.rfind('/');
    const std::string file = slash == std::string::npos ? text : text.substr(slash + 1);
    if (slash != std::string::npos) {
        const std::string folder = text.substr(0, slash);
        const std::size_t previous = folder.rfind('/');
        dir = previous == std::string::npos ? folder : folder.substr(previous + 1);
    }
    const std::size_t dot = file.rfind('.');
    name = dot == std::string::npos ? file : file.substr(0, dot);
}

// One map for the whole class, filled by SetUITutorialPosByWorldPos when listen is set and read by
// OnCamMoved. It lives in a function so that it is built at first use.
std::map<std::string, IdleMgr::AnchorTutorialItem>& IdleMgr::TutorialAnchors() {
    static std::map<std::string, AnchorTutorialItem> s_anchorTutorialItems;
    return s_anchorTutorialItems;
}

void IdleMgr::SetUITutorialPosByWorldPos(const std::string& type, const engine::Vector3& position, bool listen) {
    GameTutorialMgr* tutorials = GameTutorialMgr::Instance();
    GameTutorialItem* item = tutorials ? tutorials->GetTutorial(type) : nullptr;
    engine::SceneObject* hand = item ? item->gameObject() : nullptr;
    if (!hand) {
        engine::Console().Error("未找到引导手势：" + type);
        return;
    }
    // The anchored position is set from a point in the parent's rectangle, so both the hand and
    // its parent need a RectTransform.
    engine::Transform* parent = hand->transform().parent();
    engine::RectTransform* area = parent ? parent->object().GetComponent<engine::RectTransform>() : nullptr;
    auto* rect = hand->GetComponent<engine::RectTransform>();
    if (!area || !rect) {
        engine::Console().Error("设置UI位置的引导手势未放在UI下：" + type);
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    const Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
    if (!camera || !root) {
        engine::Console().Error(std::string("IdleMgr.SetUITutorialPosByWorldPos: no ") +
                                (camera ? "UI root" : "main camera") + " for " + type);
        return;
    }
    // From world to screen with the main camera, then from screen to the parent's rectangle with
    // the UI camera. If the second step fails, the hand stays where it was.
    const engine::Vector3 screen = camera->WorldToScreen(position);
    engine::Vector2 local;
    if (engine::RectUtility::ScreenToLocalPointInRect(*area, {screen.x, screen.y}, root->uiCam.Get(), local))
        rect->SetAnchoredPosition(local);
    // Recorded even if the conversion above failed, so the next camera move tries again. A second
    // call for the same type replaces its position.
    if (listen) {
        AnchorTutorialItem& anchor = TutorialAnchors()[type];
        anchor.tutorialType = type;
        anchor.anchorPosition = position;
    }
}

void IdleMgr::OnCamMoved() {
    // Listen is false because these anchors are recorded already, and the map being walked is left
    // alone.
    for (const auto& [type, anchor] : TutorialAnchors())
        SetUITutorialPosByWorldPos(anchor.tutorialType, anchor.anchorPosition, false);
}

void IdleMgr::DrawGizmosChildren(engine::Transform*, const engine::Color&, float, bool) {}

engine::SceneObject* IdleMgr::PlayCameraEffect(const std::string& name, const engine::Vector3& position,
                                               float offset, float duration) {
    std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("FX", name);
    const engine::Ref<engine::SceneObject> prefab =
        handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
    if (!prefab) {
        if (handle) Lum::Assets::Unload(handle);
        engine::Console().Error("特效预制件加载失败：" + name);
        return nullptr;
    }
    // The prefab's handle has to be released at some point: it is tied to the effect's
    // destruction, or to the scene object's when no effect was made.
    engine::SceneObject* effect = PlayCameraEffect(prefab, position, offset, duration);
    if (effect)
        Lum::AssetBundleManager::AutoReleaseOnDestroy(*effect, handle);
    else if (Lum::ScenesRef* scene = Lum::ScenesRef::Instance())
        Lum::AssetBundleManager::AutoReleaseOnDestroy(scene->object(), handle);
    return effect;
}

engine::SceneObject* IdleMgr::PlayCameraEffect(const engine::Ref<engine::SceneObject>& prefab,
                                               const engine::Vector3& position, float offset, float duration) {
    if (!prefab) return nullptr;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Console().Error("IdleMgr.PlayCameraEffect: no main camera for " + prefab->name());
        return nullptr;
    }
    engine::Vector3 at = position;
    // Offset 0 keeps the position exactly: the screen round trip is skipped.
    if (offset != 0) {
        // Only the depth changes; the screen x and y are kept, so the effect still appears over
        // the same spot on the screen.
        engine::Vector3 screen = camera->WorldToScreen(at);
        screen.z += offset;
        at = camera->ScreenToWorld(screen);
    }
    engine::SceneObject* effect = engine::Instantiate(prefab).Get();
    if (!effect) return nullptr;
    effect->transform().SetParent(&camera->transform(), true);
    // The world pose is set after parenting, so the camera's own pose does not shift the starting
    // place. From then on the effect moves with the camera.
    effect->transform().SetPositionAndRotation(at, engine::Quaternion::identity);
    effect->SetActive(true);
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>())
        particles->Play(false);
    // The effect may be gone before the delay ends, for example together with the camera it hangs
    // on, so the call tests this reference before it destroys anything.
    const engine::Ref<engine::SceneObject> ref(effect);
    engine::tween::DelayedCall(
        duration,
        [ref] {
            if (ref) engine::Destroy(engine::Ref<engine::Object>(ref));
        },
        true);
    return effect;
}

void IdleMgr::SwitchVirtualCamera(engine::VirtualCamera* vcam, float time, engine::CameraBlendStyle style,
                                  std::int32_t priority) {
    if (!vcam) return;
    engine::Camera* camera = engine::Camera::main();
    engine::CameraBrain* brain = camera ? camera->object().GetComponent<engine::CameraBrain>() : nullptr;
    // The blend is set before the priority, so that the switch the priority brings about finds it
    // in place. It stays the brain's default for later switches too.
    if (brain)
        brain->defaultBlend = engine::CameraBlend{style, time};
    else
        engine::Console().Warning("IdleMgr.SwitchVirtualCamera: the main camera has no camera brain; " +
                                  vcam->object().name() + " gets its priority only");
    vcam->priority = priority;
    vcam->MoveToTopOfPriorityQueue();
}
