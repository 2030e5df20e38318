/*
 * Turns level events into changes of the level window, and clicks in it back into events. InitData
 * registers the handlers and WinClose removes them, which bounds the time in which events reach
 * the view. The longest path is the selection panel: ShowUIList sets the panel, list and selection
 * members, InitCommonList sets the list up or refreshes it, and the list's builder calls
 * onCommonGetItemByIndex, which fills an item and ties its click to onCommonListItemClicked. These
 * steps share members more than arguments, so the members must be set before the list is touched.
 */
#include "game/app/views/level_mediator.h"

#include <fmt/format.h>

#include <utility>

#include "engine/animation/tween.h"
#include "engine/core/console.h"
#include "engine/core/world.h"
#include "engine/scene/instantiate.h"
#include "framework/app/game_util.h"
#include "framework/app/ui_manager.h"
#include "framework/core/config_pool.h"
#include "framework/core/cross_ctx_evt_manager.h"
#include "framework/core/game_ctx_evt_manager.h"
#include "framework/core/integer_parse.h"
#include "framework/core/log.h"
#include "framework/core/string_format.h"
#include "game/app/game_data.h"
#include "game/app/item_config.h"
#include "game/app/ui_utility.h"
#include "game/app/views/default_item.h"
#include "game/app/views/level_view.h"
#include "game/app/views/result_mediator.h"
#include "game/sdk/lanternby_analysis.h"

namespace {

constexpr float kWinEffectLife = 2.0f;
const char* const kItemTemplate = "defaultItem";
const char* const kItemFolder = "Customer";

std::string LevelText() {
    return std::to_string(GameData::Instance().GetCurId());
}

}  // namespace

std::string ItemTypeName(EItemType type) {
    switch (type) {
        case EItemType::Common:
            return "Common";
        case EItemType::None:
            return "None";
        case EItemType::Necktie:
            return "Necktie";
        case EItemType::Dec:
            return "Dec";
        case EItemType::Color:
            return "Color";
    }
    // There is no default case: a number outside the enumeration falls through to here. ShowUIList
    // casts its integer unchecked, so such values do arrive.
    return std::to_string(static_cast<int>(type));
}

BaseLevelMediator::BaseLevelMediator(engine::Ref<engine::SceneObject> window)
    : Game::GameMediator(NameMediator, std::move(window)) {}

void BaseLevelMediator::GotoHome() {
    GameData::Instance().AudioEffectButton();
    Game::UIManager::Instance().CloseUI(s_view);
    OnGotoHome();
}

LevelMediator::LevelMediator(engine::Ref<engine::SceneObject> window)
    : BaseLevelMediator(std::move(window)) {}

std::weak_ptr<LevelMediator> LevelMediator::WeakSelf() {
    // shared_from_this comes from the base class and yields a base pointer, hence the downcast. It
    // throws when no shared_ptr owns the object yet, so this must not be called from a
    // constructor.
    return std::static_pointer_cast<LevelMediator>(shared_from_this());
}

void LevelMediator::InitData() {
    // Handlers get a weak pointer, so a registration does not by itself keep a closed mediator
    // alive.
    const std::weak_ptr<LevelMediator> self = WeakSelf();
    m_listeners.Add("gameStart", self, &LevelMediator::GameStart);
    m_listeners.Add("gameOver", self, &LevelMediator::GameOver);
    m_listeners.Add("playWinEffect", self, &LevelMediator::PlayWinEffect);
    m_listeners.Add("showFinish", self, &LevelMediator::ShowFinish);
    m_listeners.Add("showUIList", self, &LevelMediator::ShowUIList);
    m_listeners.Add("showProgressEvent", self, &LevelMediator::ShowProgress);
}

void LevelMediator::WinClose() {
    m_listeners.RemoveAll();
}

void LevelMediator::BindUIData() {
    if (view && view->m_lbl_gold)
        view->m_lbl_gold->SetText(GameUtil::FormatCurrencyNum(GameData::Instance().GetCurMoney()));
    InitDataSource();
}

void LevelMediator::BindUIEvent() {
    if (view) Game::BindClick(view->m_btn_finish, WeakSelf(), &LevelMediator::OnClickFinish);
}

void LevelMediator::InitDataSource() {
    // Cleared first, so binding the view again does not append every row a second time. Without a
    // table both maps end up empty.
    m_dicItemDefine.clear();
    if (const auto table = ConfigPool::Get<ItemConfig>()) {
        for (const ItemDefine& row : table->datas) {
            engine::Console().Info(fmt::format("初始化数据类型 {}", row.type));
            m_dicItemDefine[static_cast<EItemType>(row.type)].push_back(row);
        }
    }
    m_filtItemDefine = m_dicItemDefine;
}

void LevelMediator::GameStart(const std::any&) {
    const std::string level = LevelText();
    LanternbyAnalysis::StartLevel(level, "1");
    LanternbyAnalysis::LoginClick(level, "1");
    Lum::CrossCtxEvtManager::PubEvt("LogicStart", std::any{});
}

void LevelMediator::GameOver(const std::any& data) {
    // Only the text "1" is a win. Any other text, or a body with no text form, counts as a loss:
    // no result view, and "2" in the report.
    const std::optional<std::string> text = Lum::DefaultTextOfAny(data);
    const bool won = text && *text == "1";
    // Read before the views change, so the report names the level that was just played whatever
    // closing and opening them does.
    const std::string level = LevelText();
    Game::UIManager::Instance().CloseUI(s_view);
    if (won) Game::UIManager::Instance().ShowUI(BaseResultMediator::s_view);
    LanternbyAnalysis::FinishLevel(level, "1", won ? "1" : "2");
}

void LevelMediator::PlayWinEffect(const std::any&) {
    if (!view || !view->m_win_point) return;
    engine::Transform& point = view->m_win_point->transform();
    engine::Transform* parent = point.parent();
    // The copy is placed beside the template under the same parent; a template without one has
    // nowhere to put it.
    if (parent == nullptr) return;
    const engine::Ref<engine::SceneObject> clone =
        engine::Instantiate(engine::Ref<engine::SceneObject>(point.object()), *parent, false);
    if (!clone) return;
    engine::Transform& copy = clone->transform();
    // The template's local values are copied one by one, so the copy sits exactly over it. They
    // mean the same place because both share one parent.
    copy.SetLocalPosition(point.localPosition());
    copy.SetLocalRotation(point.localRotation());
    copy.SetLocalScale(point.localScale());
    clone->SetActive(true);
    // The callback holds the copy and not the mediator, so the clean-up does not depend on the
    // view still being open. Each win makes its own copy with its own two-second life, and the
    // check covers a copy that is already gone.
    engine::tween::DelayedCall(
        kWinEffectLife,
        [clone] {
            if (clone) engine::Destroy(engine::Ref<engine::Object>(clone));
        },
        true);
}

void LevelMediator::ShowFinish(const std::any& data) {
    // The pointer form of any_cast gives null instead of throwing, and it matches the exact type:
    // an int 1 is not taken as true.
    const bool* show = std::any_cast<bool>(&data);
    if (show == nullptr || !view || !view->m_btn_finish) return;
    view->m_btn_finish->object().SetActive(*show);
}

void LevelMediator::OnClickFinish() {
    // Hidden before the event goes out, so a listener that answers with "showFinish" true is not
    // overruled by this line.
    if (view && view->m_btn_finish) view->m_btn_finish->object().SetActive(false);
    Lum::CrossCtxEvtManager::PubEvt("finishClicked", std::any{});
}

void LevelMediator::ShowProgress(const std::any& data) {
    float x = 0;
    // Both floating types are accepted because a plain literal such as 0.5 arrives as a double. An
    // int matches neither and leaves the bar alone.
    if (const float* f = std::any_cast<float>(&data))
        x = *f;
    else if (const double* d = std::any_cast<double>(&data))
        x = static_cast<float>(*d);
    else
        return;
    if (!view || !view->m_level_pb) return;
    // Zero still counts as progress: 0 shows an empty bar, 0.5 a half-filled one, and -1 hides the
    // bar without touching its fill.
    if (x >= 0) {
        view->m_level_pb->object().SetActive(true);
        if (view->m_pb_yellow) view->m_pb_yellow->SetFillAmount(x);
    } else {
        view->m_level_pb->object().SetActive(false);
    }
}

void LevelMediator::ShowUIList(const std::any& data) {
    const std::optional<std::string> text = Lum::DefaultTextOfAny(data);
    const std::optional<std::int32_t> type = text ? Lum::TryParseInt32(*text) : std::nullopt;
    if (!type) {
        // A body that is not an integer text changes nothing.
        Log::Warn("showUIList: the item type is not an integer: " + text.value_or("(none)"));
        return;
    }
    m_itemType = static_cast<EItemType>(*type);
    // No item has index -1, so the new list starts with nothing marked.
    m_indexSelect = -1;
    // Must come before m_curPL is replaced below, or the panel shown earlier could no longer be
    // reached to hide it.
    if (m_curPL) m_curPL->SetActive(false);
    Log::Error(ItemTypeName(m_itemType) + " 类型对应的道具列表未指定，将使用默认列表！！！");
    // Picks the button as the click route in onCommonItemInit; false would pick the click
    // listener.
    m_isClick = true;
    m_itemsList = ItemList{};
    m_curPL = view && view->m_pl_select_item
                  ? engine::Ref<engine::SceneObject>(view->m_pl_select_item->object())
                  : engine::Ref<engine::SceneObject>();
    m_curListView = view ? view->m_choose_select_item : engine::Ref<engine::ScrollList>();
    m_curItemName = kItemTemplate;
    const std::weak_ptr<LevelMediator> self = WeakSelf();
    // The list keeps this builder after the call, so it holds the mediator weakly and answers null
    // once the mediator is gone.
    InitCommonList([self](engine::ScrollList& list, int index) -> engine::SceneObject* {
        auto mediator = self.lock();
        return mediator ? mediator->onCommonGetItemByIndex(list, index) : nullptr;
    });
}

void LevelMediator::InitCommonList(engine::ScrollList::BuildItem build) {
    if (!m_curPL) return;
    m_curPL->SetActive(true);
    if (!m_curListView) return;
    const int count = static_cast<int>(m_itemsList.size());
    const int panel = m_curPL->instanceId();
    // Init runs once for each panel object. Later calls pass the new count, refresh, and drop the
    // build argument. The first builder still serves the new content, because it reads m_itemsList
    // and m_curItemName when called and captures neither.
    if (m_initDic.count(panel) != 0) {
        m_curListView->SetCount(count);
        m_curListView->RefreshShown();
        return;
    }
    m_curListView->Init(count, std::move(build));
    m_initDic[panel] = engine::Ref<engine::Transform>(m_curListView->transform());
}

engine::SceneObject* LevelMediator::onCommonGetItemByIndex(engine::ScrollList& listview, int index) {
    // The list may ask for a position outside the rows; null tells it there is no item, and no
    // template is used up.
    if (index < 0 || index >= static_cast<int>(m_itemsList.size())) return nullptr;
    engine::SceneObject* item = listview.NewItem(m_curItemName);
    if (item == nullptr) return nullptr;
    // A copy, because the click handler outlives this call and m_itemsList may have been replaced
    // by the time it runs.
    const ItemDefine row = m_itemsList[static_cast<std::size_t>(index)];
    const engine::Ref<engine::ScrollList> list(listview);
    const std::weak_ptr<LevelMediator> self = WeakSelf();
    onCommonItemInit(row, *item, index, [self, list, index, row] {
        auto mediator = self.lock();
        // The row and index are those of the moment the item was built, while the item type is
        // read at the click.
        if (mediator && list) mediator->onCommonListItemClicked(*list, index, row, mediator->m_itemType);
    });
    return item;
}

void LevelMediator::onCommonItemInit(const ItemDefine& row, engine::SceneObject& item, int index,
                                     std::function<void()> click) {
    // A recycled item keeps the view bound when it was first made.
    std::shared_ptr<DefaultItem> itemView;
    if (auto* binder = item.GetComponent<Lum::ViewBinder>())
        itemView = binder->GetHotFixViewComponent<DefaultItem>();
    if (itemView)
        itemView->BindSingleUI(item);
    else
        itemView = Game::UIManager::Instance().AddItemComponent<DefaultItem>(item);
    // Set on both outcomes, since a recycled item may still show the mark of the row it held
    // before.
    if (itemView->m_img_default_ck_Image)
        itemView->m_img_default_ck_Image->object().SetActive(index == m_indexSelect);
    if (itemView->m_img_default_Image)
        Game::UIUtility::LoadSprite(*itemView->m_img_default_Image, row.materials, kItemFolder, false, true);
    engine::ScrollListClickListener* listener = itemView->m_img_bg_ClickEventListener.Get();
    // Both routes are cleared before one is set. Otherwise a recycled item would keep its old
    // handler, and one click would also select the row it used to show.
    if (itemView->m_img_bg_Button) itemView->m_img_bg_Button->onClick.RemoveAllListeners();
    if (listener != nullptr) {
        listener->SetEnabled(false);
        listener->callback = nullptr;
    }
    // The selection refreshes this very item, which replaces these handlers while they run: the button's
    // list and the listener both run copies.
    if (m_isClick) {
        if (itemView->m_img_bg_Button) itemView->m_img_bg_Button->onClick.Add(click);
    } else if (listener != nullptr) {
        listener->SetEnabled(true);
        listener->callback = [click](engine::PointerEventData&) { click(); };
    }
}

void LevelMediator::onCommonListItemClicked(engine::ScrollList& listview, int index, const ItemDefine& row,
                                            EItemType) {
    const int previous = m_indexSelect;
    // Must be set before the refresh, because onCommonItemInit compares each index with it. Going
    // from item 2 to item 5 rebuilds both: 2 loses its mark and 5 gains it. On a first pick the
    // previous index is -1, for which the builder returns null.
    m_indexSelect = index;
    // Copied before the refresh, which replaces the handlers that own the row, so the published
    // value does not depend on the row outliving it.
    const std::string value = row.value;
    listview.RefreshItems({previous, index});
    Lum::CrossCtxEvtManager::PubEvt("itemSelected", value);
}

void LevelMediator::ReplayGame() {
    // This goes through the game context hub, not the cross-context one used elsewhere here, and
    // carries an int.
    GameCtxEvtManager::PubEvt("TryAgain", 1);
}
