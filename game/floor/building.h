#pragma once
// Building<A, D, E>: a fixed installation of the bar. Its set-up registers it with the scene's BuildingMgr;
// one that wakes before its registry is registered when the registry wakes.
#include "game/floor/ai_actor.h"
#include "game/floor/building_mgr.h"
#include "game/floor/i_building.h"

template <class A, class D, class E>
class Building : public AIActor<A, D, E>, public IBuilding {
    using Base = AIActor<A, D, E>;

  public:
    EBuildingType BuildingType() const override = 0;
    void Begin() override {}
    engine::Component& BuildingComponent() override { return *this; }

    void Awake() override {
        Base::Awake();
        BuildingMgr::Enlist(*this);
    }
    void Start() override {
        BuildingMgr::ReportIfUnregistered(*this);
        Base::Start();
    }
};
