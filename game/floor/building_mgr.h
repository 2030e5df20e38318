#pragma once
// BuildingMgr: the bar scene's building registry, a scene singleton placed in the bar scene. It begins the
// buildings once, offers the next drinks table for purchase, finds buildings by type and, once begun,
// steps every occupied drinks chair and dance seat each frame.
//
//   if (auto* counter = BuildingMgr::Instance()->GetBuildingByType<LiquorCounter>(EBuildingType::LiquorCounter))
//   for (DrinksTable* table : mgr.GetBuildingsByType<DrinksTable>(EBuildingType::DrinksTable)) ...
//
// - Buildings register in creation order whatever the object order: one that wakes with no registry in its
//   scene waits, and the registry takes every waiting building of its scene when it wakes. A building
//   still unregistered at its first frame writes one console error.
// - Begin checks the drinks tables first: a table repeating an earlier table's ID, or with an ID of 0 or
//   less, is refused: never begun, never offered.
// - The frame step walks snapshots: a chair added meanwhile waits for the next frame, one removed before
//   its turn is skipped.
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/singleton_mono_behavior.h"
#include "game/floor/i_building.h"

class DrinksChair;
class DanceSeat;
class DrinksTable;

class BuildingMgr : public SingletonMonoBehavior<BuildingMgr> {
  public:
    bool IsBegan() const { return _isBegan; }

    void RegisterBuilding(IBuilding* building);
    void Begin();
    void ShowNextDrinksTable();

    template <class T>
    T* GetBuildingByType(EBuildingType type) {
        for (IBuilding* building : Buildings())
            if (building->BuildingType() == type) return building->Cast<T>();
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetBuildingsByType(EBuildingType type) {
        std::vector<T*> found;
        for (IBuilding* building : Buildings())
            if (building->BuildingType() == type)
                if (T* cast = building->Cast<T>()) found.push_back(cast);
        return found;
    }
    // The live registered buildings, in registration order.
    std::vector<IBuilding*> Buildings() const;

    void AddDrinkingChair(DrinksChair* chair);
    void RemoveDrinkingChair(DrinksChair* chair);
    void AddDanceSeat(DanceSeat* seat);
    void RemoveDanceSeat(DanceSeat* seat);
    const std::vector<engine::Ref<DrinksChair>>& DrinkingChairs() const { return _drinkingChairs; }
    const std::vector<engine::Ref<DanceSeat>>& DancingSeats() const { return _dancingSeats; }
    bool IsRefused(const DrinksTable* table) const;

    void Init() override;
    void Update() override;

    // A waking building: registered now, or kept until its scene's registry wakes.
    static void Enlist(IBuilding& building);
    static void ReportIfUnregistered(IBuilding& building);

  private:
    struct Entry {
        engine::Ref<engine::Component> component;
        IBuilding* building = nullptr;
    };
    void RefuseBadTables();
    bool Holds(const IBuilding* building) const;
    void UpdateDrinking();
    void UpdateDancing();

    std::vector<Entry> _buildings;
    bool _isBegan = false;
    std::vector<engine::Ref<DrinksChair>> _drinkingChairs;
    std::vector<engine::Ref<DanceSeat>> _dancingSeats;
    std::vector<const DrinksTable*> _refusedTables;
};
