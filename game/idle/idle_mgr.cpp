#include "game/idle/idle_mgr.h"

#include <algorithm>
#include <limits>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycast.h"
#include "framework/app/game_tutorial_mgr.h"
#include "framework/app/ui_root2d.h"
#include "framework/assets/asset.h"
#include "framework/assets/asset_bundle_manager.h"
#include "game/idle/i_bar_floor.h"
#include "game/idle/product_item.h"
#include "game/idle/product_mgr.h"

void IdleMgr::Init() {
    _wayPoints.clear();
    engine::Transform* root = _wayRoot.Get();
    if (root)
        for (int i = 0; i < root->childCount(); ++i) {
            engine::Transform& child = root->GetChild(i);
            if (child.object().activeSelf()) _wayPoints.emplace_back(&child);
        }
    if (_wayPoints.empty()) engine::Console().Error("未配置路点位置！");
}

void IdleMgr::RandomWayPosition(const engine::Vector3& current, const engine::Transform* exclude,
                                engine::Transform*& point, engine::Vector3& position) {
    point = nullptr;
    position = engine::Vector3::zero;
    engine::Random& random = engine::World::Current().random();
    random.Shuffle(_wayPoints);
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
        const float length = random.Range(0.0f, _wayRadius);
        const float angle = random.Range(0.0f, 360.0f);
        point = way;
        position = way->TransformPoint(engine::Quaternion::Euler(0, angle, 0) * (engine::Vector3::forward * length));
        return;
    }
}

engine::Transform* IdleMgr::FindChild(engine::Transform* root, std::string_view name) {
    if (!root) return nullptr;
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
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::size_t slash = text.rfind('/');
    std::string file = slash == std::string::npos ? text : text.substr(slash + 1);
    if (slash != std::string::npos) {
        const std::string folder = text.substr(0, slash);
        const std::size_t previous = folder.rfind('/');
        dir = previous == std::string::npos ? folder : folder.substr(previous + 1);
    }
    const std::size_t dot = file.rfind('.');
    name = dot == std::string::npos ? file : file.substr(0, dot);
}

std::map<std::string, engine::Vector3>& IdleMgr::TutorialAnchors() {
    static std::map<std::string, engine::Vector3> anchors;
    return anchors;
}

void IdleMgr::SetUITutorialPosByWorldPos(const std::string& type, const engine::Vector3& position, bool listen) {
    GameTutorialMgr* tutorials = GameTutorialMgr::Instance();
    GameTutorialItem* item = tutorials ? tutorials->GetTutorial(type) : nullptr;
    engine::SceneObject* hint = item ? item->gameObject() : nullptr;
    if (!hint) {
        engine::Console().Error("未找到引导手势：" + type);
        return;
    }
    engine::Transform* parent = hint->transform().parent();
    engine::RectTransform* area = parent ? parent->object().GetComponent<engine::RectTransform>() : nullptr;
    if (!area) {
        engine::Console().Error("设置UI位置的引导手势未放在UI下：" + type);
        return;
    }
    if (listen) TutorialAnchors()[type] = position;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Console().Error("IdleMgr.SetUITutorialPosByWorldPos: no main camera");
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreen(position);
    const Lum::UIRoot2d* root = Lum::UIRoot2d::Instance();
    const engine::Camera* uiCamera = root ? root->uiCam.Get() : nullptr;
    engine::Vector2 local;
    if (!engine::RectUtility::ScreenToLocalPointInRect(*area, {screen.x, screen.y}, uiCamera, local)) return;
    if (auto* rect = hint->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(local);
}

void IdleMgr::DrawGizmosChildren(engine::Transform*, const engine::Color&, float, bool) {}

engine::SceneObject* IdleMgr::PlayCameraEffect(const std::string& name, const engine::Vector3& position,
                                               float offset, float duration) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Console().Error("IdleMgr.PlayCameraEffect: no main camera for " + name);
        return nullptr;
    }
    std::shared_ptr<Lum::Asset> handle = Lum::AssetBundleManager::LoadResource<engine::SceneObject>("FX", name);
    const engine::Ref<engine::SceneObject> prefab =
        handle ? engine::RefCast<engine::SceneObject>(handle->asset()) : engine::Ref<engine::SceneObject>();
    if (!prefab) {
        engine::Console().Error("特效预制件加载失败：" + name);
        return nullptr;
    }
    engine::Vector3 at = position;
    if (offset != 0) at = at + camera->transform().forward() * offset;
    engine::SceneObject* effect =
        engine::Instantiate(prefab, at, engine::Quaternion::identity, camera->transform()).Get();
    if (!effect) return nullptr;
    Lum::AssetBundleManager::AutoReleaseOnDestroy(*effect, handle);
    effect->SetActive(true);
    for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>())
        particles->Play(false);
    engine::Ref<engine::SceneObject> ref(effect);
    engine::tween::DelayedCall(duration, [ref] {
        if (ref) engine::Destroy(engine::Ref<engine::Object>(ref));
    });
    return effect;
}

void IdleMgr::SaveData() {
    if (Data) Data->Save();
}

void IdleMgr::OnDrinksTableUnlocked(DrinksTable* table) {
    if (!table) return;
    if (GameTutorialMgr* tutorials = GameTutorialMgr::Instance())
        if (tutorials->HasTutorial("ClickUnlockDressing")) tutorials->HideTutorial("ClickUnlockDressing", false, -1, false);
    const int id = IBarFloor::Current().DrinksTableId(table);
    if (Data) Data->SetOwnDrinksTable(id, 0);
    SaveData();
}

void IdleMgr::OnWaiterEmployed(Waiter* waiter) {
    if (!waiter) return;
    if (GameTutorialMgr* tutorials = GameTutorialMgr::Instance())
        if (tutorials->HasTutorial("ClickEmployeWaiter")) tutorials->HideTutorial("ClickEmployeWaiter", false, -1, false);
    if (Data) ++Data->EmployWaiterIndex;
    SaveData();
}

void IdleMgr::OnItemProducted(ProductItem* item) {
    if (!item) return;
    if (!IBarFloor::Current().QueueMadeDrink(item)) engine::Console().Error(name() + " 生产完成，未找到领带柜台！");
}

void IdleMgr::OnCustomerLeave(Customer* customer) {
    ProductItem* drink = customer ? IBarFloor::Current().CustomerDrink(customer) : nullptr;
    if (!drink) return;
    if (drink->Data) {
        if (Data) Data->RemoveItemData(drink->Data);
        SaveData();
        if (ProductMgr* products = ProductMgr::Instance()) products->AddProducts();
        return;
    }
    if (Data) Data->IsFirstUsed = true;
    SaveData();
}

std::vector<ProductInfo> IdleMgr::GetUnlockedProcutInfos() const {
    std::vector<ProductInfo> unlocked;
    const IdleConfiguration* config = Configuration.Get();
    if (!config) return unlocked;
    for (const ProductInfo& info : config->ProductInfos()) {
        const bool open = info.UnlockType() == ProductInfo::EUnlockType::Default ||
                          (info.UnlockType() == ProductInfo::EUnlockType::IdleLevel && Data &&
                           Data->Level >= info.UnlockValue()) ||
                          (Data && Data->IsProductUnlocked(info.Index));
        if (open) unlocked.push_back(info);
    }
    return unlocked;
}

void IdleMgr::OnTableMoneyChanged(std::int32_t id, std::int64_t total) {
    if (id <= 0 || !Data) return;
    Data->SetOwnDrinksTable(id, total);
}

void IdleMgr::DoRealBegin() {
    if (IsBegan) return;
    IsBegan = true;
    IBarFloor::Current().BeginBuildings();
    if (ProductMgr* products = ProductMgr::Instance()) products->Begin();
    IBarFloor::Current().BeginCustomers();
}
