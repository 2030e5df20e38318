/*
 * Keeps a scene's buildings and drives them: a waking building is registered at once or parked in
 * a list shared by all scenes, from which Init takes those of its own scene. Begin then refuses
 * faulty drinks tables, begins the other buildings and marks one locked table for offer; from that
 * moment Update steps the chairs and seats that were added. An entry pairs an interface pointer
 * with a component reference, and the pointer is dereferenced only while the reference is still
 * set.
 */
#include "game/floor/building_mgr.h"

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "game/floor/dance_seat.h"
#include "game/floor/drinks_chair.h"
#include "game/floor/drinks_table.h"

namespace {

struct Waiting {
    engine::Ref<engine::Component> component;
    IBuilding* building = nullptr;
};

// Buildings that woke before their scene's registry, in waking order.
std::vector<Waiting>& WaitingBuildings() {
    // Built on first call, so a building can be parked however early it wakes.
    static std::vector<Waiting> waiting;
    return waiting;
}

// Ignores null and an item already listed, so that a chair or seat added twice is still stepped
// once per frame.
template <class T>
void AddOnce(std::vector<engine::Ref<T>>& list, T* item) {
    if (!item) return;
    for (const auto& ref : list)
        if (ref.Get() == item) return;
    list.emplace_back(item);
}

template <class T>
void RemoveItem(std::vector<engine::Ref<T>>& list, T* item) {
    // A null item would match the references whose object is gone, since their Get also gives
    // null.
    if (!item) return;
    list.erase(std::remove_if(list.begin(), list.end(), [item](const engine::Ref<T>& ref) { return ref.Get() == item; }),
               list.end());
}

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& ref) { return ref.Get() == item; });
}

}  // namespace

void BuildingMgr::Enlist(IBuilding& building) {
    BuildingMgr* mgr = Instance();
    engine::Component& component = building.BuildingComponent();
    // The current instance may belong to another scene, and a building is registered only with the
    // registry of its own.
    if (mgr && &mgr->object().scene() == &component.object().scene()) {
        mgr->RegisterBuilding(&building);
        return;
    }
    WaitingBuildings().push_back({engine::Ref<engine::Component>(&component), &building});
}

void BuildingMgr::ReportIfUnregistered(IBuilding& building) {
    BuildingMgr* mgr = Instance();
    if (mgr && mgr->Holds(&building)) return;
    engine::Console().Error(building.BuildingComponent().name() +
                            ": no BuildingMgr in its scene registered this building; it is never begun");
}

void BuildingMgr::Init() {
    // Takes the buildings of this scene that woke first, in creation order.
    auto& waiting = WaitingBuildings();
    // Dropped first because the loop below dereferences each component that remains.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), [](const Waiting& w) { return !w.component; }),
                  waiting.end());
    std::vector<Waiting> mine;
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (&it->component->object().scene() == &object().scene()) {
            mine.push_back(*it);
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
    // The list is in waking order; sorting by instance id gives creation order, so ids that woke
    // as 30, 10, 20 register as 10, 20, 30.
    std::stable_sort(mine.begin(), mine.end(), [](const Waiting& a, const Waiting& b) {
        return a.component->instanceId() < b.component->instanceId();
    });
    for (const Waiting& w : mine) RegisterBuilding(w.building);
}

bool BuildingMgr::Holds(const IBuilding* building) const {
    // An entry whose component is gone does not count, so a new building that reuses the old
    // address can still register.
    return std::any_of(_buildings.begin(), _buildings.end(),
                       [building](const Entry& e) { return e.building == building && e.component; });
}

void BuildingMgr::RegisterBuilding(IBuilding* building) {
    if (!building || Holds(building)) return;
    _buildings.push_back({engine::Ref<engine::Component>(&building->BuildingComponent()), building});
}

std::vector<IBuilding*> BuildingMgr::Buildings() const {
    std::vector<IBuilding*> live;
    // Builds a new list, so callers can go on walking it while a building's Begin registers
    // others.
    for (const Entry& e : _buildings)
        if (e.component) live.push_back(e.building);
    return live;
}

bool BuildingMgr::IsRefused(const DrinksTable* table) const {
    return std::find(_refusedTables.begin(), _refusedTables.end(), table) != _refusedTables.end();
}

void BuildingMgr::RefuseBadTables() {
    std::set<std::int32_t> seen;
    for (DrinksTable* table : GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable)) {
        DrinksTableAttributes* attributes = table->Attributes();
        // A table without attributes has no ID to check and is not refused, so Begin still begins
        // it.
        if (!attributes) continue;
        const std::int32_t id = attributes->ID();
        if (id <= 0) {
            engine::Console().Error(table->name() + ": a drinks table needs an ID greater than 0 (it has " +
                                    std::to_string(id) + "); the table stays locked");
            _refusedTables.push_back(table);
        } else if (!seen.insert(id).second) {
            engine::Console().Error("已存在装扮位ID：" + table->name() + " -> " + std::to_string(id));
            _refusedTables.push_back(table);
        }
    }
}

void BuildingMgr::Begin() {
    if (_isBegan) return;
    // Set before the work, so a building that calls Begin again from its own Begin returns at
    // once.
    _isBegan = true;
    // Must come before the loop and ShowNextDrinksTable, as both consult the refused list.
    RefuseBadTables();
    for (IBuilding* building : Buildings()) {
        if (auto* table = building->Cast<DrinksTable>(); table && IsRefused(table)) continue;
        building->Begin();
    }
    ShowNextDrinksTable();
}

void BuildingMgr::ShowNextDrinksTable() {
    DrinksTable* candidate = nullptr;
    // Read only once a candidate exists, so its starting 0 never competes with an ID. With table 1
    // unlocked and 4 and 2 locked, table 2 is offered.
    std::int32_t smallest = 0;
    for (DrinksTable* table : GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable)) {
        DrinksTableAttributes* attributes = table->Attributes();
        if (!attributes || IsRefused(table) || attributes->IsUnlocked) continue;
        if (!candidate || attributes->ID() < smallest) {
            candidate = table;
            smallest = attributes->ID();
        }
    }
    if (candidate) candidate->Attributes()->IsShowUI = true;
}

void BuildingMgr::AddDrinkingChair(DrinksChair* chair) { AddOnce(_drinkingChairs, chair); }
void BuildingMgr::RemoveDrinkingChair(DrinksChair* chair) { RemoveItem(_drinkingChairs, chair); }
void BuildingMgr::AddDanceSeat(DanceSeat* seat) { AddOnce(_dancingSeats, seat); }
void BuildingMgr::RemoveDanceSeat(DanceSeat* seat) { RemoveItem(_dancingSeats, seat); }

void BuildingMgr::UpdateDrinking() {
    // Stepping a chair may add or remove chairs, which would invalidate iterators into the live
    // list; the copy stays fixed and Contains checks the live one.
    const auto snapshot = _drinkingChairs;
    for (const auto& ref : snapshot)
        if (DrinksChair* chair = ref.Get(); chair && Contains(_drinkingChairs, chair)) chair->UpdateDrinking();
}

void BuildingMgr::UpdateDancing() {
    const auto snapshot = _dancingSeats;
    for (const auto& ref : snapshot)
        if (DanceSeat* seat = ref.Get(); seat && Contains(_dancingSeats, seat)) seat->UpdateDancing();
}

void BuildingMgr::Update() {
    if (!_isBegan) return;
    UpdateDrinking();
    UpdateDancing();
}
