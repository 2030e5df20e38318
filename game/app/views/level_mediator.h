#pragma once
// BaseLevelMediator / LevelMediator: the level view's behaviour. The level's own logic drives it through
// six events on the cross-context hub ("gameStart", "gameOver", "playWinEffect", "showFinish",
// "showUIList", "showProgressEvent"); it reports the level's start and end to the maker's channel, opens
// the result view on a win and publishes "LogicStart", "finishClicked" and "itemSelected" back.
//
//   Game::UIManager::Instance().ShowUI(LevelMediator::s_view);
//   Lum::CrossCtxEvtManager::PubEvt("showProgressEvent", 0.5f);   // bar shown half full; -1 hides it
//   Lum::CrossCtxEvtManager::PubEvt("gameOver", std::string("1")); // won: closes, result view, report "1"
//
// Bodies of another type than the event's do nothing; "showUIList" takes the item type as integer text
// (an int is taken too) and ignores, with a warning, a text that is not one.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/scroll_list.h"
#include "framework/app/game_mediator.h"
#include "framework/app/ui_info.h"
#include "game/app/e_item_type.h"
#include "game/app/item_define.h"
#include "game/app/views/game_views.h"
#include "game/app/views/view_listeners.h"

namespace Game {
class LevelView;
}

class BaseLevelMediator : public Game::GameMediator, public std::enable_shared_from_this<BaseLevelMediator> {
  public:
    static inline const std::string NameMediator = "LevelMediator";
    static inline const std::shared_ptr<Game::UIInfo>& s_view = Game::GameViews::s_levelView;

    explicit BaseLevelMediator(engine::Ref<engine::SceneObject> window);

    std::shared_ptr<Game::LevelView> view;

    // Button sound, closes the level view, then OnGotoHome. For authored buttons; the view binds none.
    virtual void GotoHome();
    virtual void OnGotoHome() {}
};

class LevelMediator : public BaseLevelMediator {
  public:
    using ItemList = std::vector<ItemDefine>;

    explicit LevelMediator(engine::Ref<engine::SceneObject> window);

    std::map<EItemType, ItemList> m_dicItemDefine;
    std::map<EItemType, ItemList> m_filtItemDefine;
    // The panels whose list is set up: the panel's object id -> the list's transform.
    std::map<int, engine::Ref<engine::Transform>> m_initDic;
    engine::Ref<engine::SceneObject> m_curPL;
    engine::Ref<engine::ScrollList> m_curListView;
    std::string m_curItemName;
    EItemType m_itemType = EItemType::None;
    int m_indexSelect = -1;
    bool m_isClick = true;
    ItemList m_itemsList;

    void InitData() override;
    void BindUIData() override;
    void BindUIEvent() override;
    void WinClose() override;

    // The item table's rows grouped by type, in table order.
    void InitDataSource();

    void GameStart(const std::any& data);
    void GameOver(const std::any& data);
    void PlayWinEffect(const std::any& data);
    void ShowFinish(const std::any& data);
    void ShowProgress(const std::any& data);
    void ShowUIList(const std::any& data);
    void OnClickFinish();

    void InitCommonList(engine::ScrollList::BuildItem build);
    engine::SceneObject* onCommonGetItemByIndex(engine::ScrollList& listview, int index);
    void onCommonItemInit(const ItemDefine& row, engine::SceneObject& item, int index,
                          std::function<void()> click);
    void onCommonListItemClicked(engine::ScrollList& listview, int index, const ItemDefine& row,
                                 EItemType itemType);

    // For authored buttons; the view binds none of them.
    void ReplayGame();
    void OnGotoSet() {}
    void GameManager() {}

  private:
    std::weak_ptr<LevelMediator> WeakSelf();

    Game::ViewListeners m_listeners;
};

// The enumerator's name ("Dec"), or the decimal number for a value outside the enumeration.
std::string ItemTypeName(EItemType type);
