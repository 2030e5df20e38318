#pragma once
// HotfixManager: forwards object creation to the current hot-update application; none without one.
//
//   auto view = HotfixManager::Instance()->Instantiate<GameView>("Hot.ShopView", {});
#include <any>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/singleton.h"
#include "framework/net/hotfix_app.h"

class HotfixManager : public Singleton<HotfixManager> {
  public:
    template <class T>
    std::shared_ptr<T> Instantiate(std::string_view typeName, const std::vector<std::any>& args) {
        if (!m_app) return nullptr;
        return m_app->Instantiate<T>(typeName, args);
    }

    void SetApp(std::shared_ptr<HotfixApp> app) { m_app = std::move(app); }
    const std::shared_ptr<HotfixApp>& App() const { return m_app; }

  private:
    friend class Singleton<HotfixManager>;
    HotfixManager() = default;

    std::shared_ptr<HotfixApp> m_app;
};
