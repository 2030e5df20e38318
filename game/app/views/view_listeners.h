#pragma once
// Game::ViewListeners: the cross-context hub listeners of one view's mediator. A hub calls the list as it
// was when a publication began, so a listener removed by a close during that publication still runs: each
// listener therefore holds its mediator weakly and does nothing once the mediator is gone or the listeners
// were removed. Add in InitData, RemoveAll in WinClose.
//
//   m_listeners.Add("moneyChangeNotify", weak_from_this(), &IdleMediator::OnMoneyChange);
//   m_listeners.RemoveAll();
//   Game::BindClick(view->m_btn_set, weak_from_this(), &IdleMediator::OnClickSetting);
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/hub_callback.h"

namespace Game {

class ViewListeners {
  public:
    ViewListeners() = default;
    ViewListeners(const ViewListeners&) = delete;
    ViewListeners& operator=(const ViewListeners&) = delete;
    ~ViewListeners() { RemoveAll(); }

    template <class Mediator>
    void Add(std::string id, std::weak_ptr<Mediator> mediator, void (Mediator::*handler)(const std::any&)) {
        if (!m_live) m_live = std::make_shared<bool>(true);
        std::weak_ptr<bool> live = m_live;
        Lum::EvtObjCallback callback([mediator = std::move(mediator), live, handler](const std::any& body) {
            const auto alive = live.lock();
            if (!alive || !*alive) return;
            // Held for the call: the handler may close its own view.
            if (auto self = mediator.lock()) ((*self).*handler)(body);
        });
        Lum::CrossCtxEvtManager::AddEvtListener(id, callback);
        m_entries.emplace_back(std::move(id), std::move(callback));
    }

    // Removes every listener added; those of a publication under way do nothing from now on.
    void RemoveAll() {
        if (m_live) *m_live = false;
        m_live.reset();
        for (const auto& [id, callback] : m_entries) Lum::CrossCtxEvtManager::RemoveEvtListener(id, callback);
        m_entries.clear();
    }

    std::size_t size() const { return m_entries.size(); }

  private:
    std::shared_ptr<bool> m_live;
    std::vector<std::pair<std::string, Lum::EvtObjCallback>> m_entries;
};

// Binds a button to a mediator's handler. The mediator is held weakly, and held for the call: the handler
// may close its own view.
template <class Mediator>
void BindClick(const engine::Ref<engine::Button>& button, std::weak_ptr<Mediator> mediator,
               void (Mediator::*handler)()) {
    if (!button) return;
    button->onClick.Add([mediator = std::move(mediator), handler] {
        if (auto self = mediator.lock()) ((*self).*handler)();
    });
}

}  // namespace Game
