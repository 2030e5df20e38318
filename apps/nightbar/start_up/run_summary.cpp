/*
 * Condenses the state of a running world into one line of text. Observe compares each customer's
 * state with the one remembered from the previous call and keeps the running count of served
 * drinks, SecondBegan decides when a line is due, and Line formats that count with values read
 * fresh from the world and the game's singletons. Only changes between two Observe calls are
 * counted, so it has to run before Line and on every frame.
 */
#include "apps/nightbar/start_up/run_summary.h"

#include <cmath>
#include <vector>

#include <fmt/core.h>

#include "engine/core/world.h"
#include "engine/scene/scenes.h"
#include "framework/app/ui_manager.h"
#include "game/app/game_data.h"
#include "game/app/views/loading_mediator.h"
#include "game/floor/customer.h"
#include "game/floor/customer_mgr.h"
#include "game/idle/idle_mgr.h"
#include "game/idle/money_heap.h"
#include "game/sdk/analysis_manager.h"
#include "game/sdk/sdk_center.h"

namespace Nightbar {

namespace {

const char* ModeName(IdleMgr::ESceneType type) {
    switch (type) {
        case IdleMgr::ESceneType::Idle: return "Idle";
        case IdleMgr::ESceneType::Product: return "Product";
        case IdleMgr::ESceneType::DIY: return "DIY";
    }
    return "?";
}

}  // namespace

void RunSummary::Observe(engine::World& world) {
    std::unordered_map<const Customer*, ECustomerState> now;
    for (Customer* customer : world.FindComponents<Customer>()) {
        const ECustomerState state = customer->CurrentState();
        const auto before = m_states.find(customer);
        // Only the step itself counts: Drinking on the last call and Leave on this one adds one,
        // while Leave on both adds nothing. A customer first seen in Leave has no earlier state
        // and is not counted.
        if (before != m_states.end() && before->second == ECustomerState::Drinking && state == ECustomerState::Leave)
            ++m_served;
        now.emplace(customer, state);
    }
    // The whole map is replaced, so customers no longer found drop out. The stored pointers serve
    // only as keys and are never dereferenced.
    m_states = std::move(now);
}

bool RunSummary::SecondBegan(engine::World& world) {
    // The small margin absorbs rounding in summed frame times: 1.9999999999 counts as second 2.
    const auto second = static_cast<std::int64_t>(std::floor(world.time().unscaledTime() + 1e-9));
    // A jump from 3.9 to 6.1 gives one true and stores 6, so skipped seconds get no line. The
    // count starts at 0, so second 0 gives none either.
    if (second <= m_second) return false;
    m_second = second;
    return true;
}

std::string RunSummary::Line(engine::World& world) const {
    std::string line = fmt::format("t={} scene={}", static_cast<std::int64_t>(std::floor(world.time().unscaledTime() + 1e-9)),
                                   engine::Scenes::Count() > 0 ? engine::Scenes::Active().name() : "");
    IdleMgr* idle = IdleMgr::Instance();
    // Until the bar has begun and its data exists, the line ends early, and each optional part is
    // added only if its source is there.
    if (idle == nullptr || !idle->IsBegan || !idle->Data) {
        if (auto loading = LoadingMediator::Current()) line += fmt::format(" loading={:.2f}", loading->progress());
        if (SdkCenter::Alive())
            if (const AnalysisManager* analysis = SdkCenter::Instance()->analysisMgr.Get())
                line += fmt::format(" analytics={}/{}", AnalysisManager::s_initCompleteCnt, analysis->analysesList.size());
        return line;
    }
    std::int64_t heaps = 0;
    for (const MoneyHeap* heap : world.FindComponents<MoneyHeap>()) heaps += heap->TotalPrice();
    int customers = 0;
    // The condition is a bool, so each live, active customer adds 1 and an empty entry adds 0.
    if (CustomerMgr* manager = CustomerMgr::Instance())
        for (const auto& customer : manager->_customers) customers += customer && customer->object().activeInHierarchy();
    std::string windows;
    for (const auto& [name, record] : Game::UIManager::Instance().UICache()) {
        if (!record || !record->uiObj || !record->uiObj->activeInHierarchy()) continue;
        if (!windows.empty()) windows += ',';
        windows += record->assetName;
    }
    line += fmt::format(" balance={} level={}/{} exp={}/{} customers={} served={} heaps={} mode={} windows={}",
                        GameData::Instance().GetCurMoney().get_str(), idle->Data->Level, idle->MaxLevel,
                        idle->Data->Exp, idle->UpgradeExp, customers, m_served, heaps,
                        ModeName(idle->_activeSceneType), windows);
    return line;
}

}  // namespace Nightbar
