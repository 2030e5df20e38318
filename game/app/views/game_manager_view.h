#pragma once
// Game::GameManagerView: the game manager pop-up ("GameManager"/"gameManagerView"), a test and tuning panel
// opened from the settings view: coins and diamonds to add, a level to jump to, and the advertising switch.
// Its mediator is GameManagerMediator.
//
// The element fields and their table live in GameManagerViewElements, so the content check walks the very
// table the view finds with.
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"
#include "game/app/views/view_elements.h"

namespace Game {

struct GameManagerViewElements {
    engine::Ref<engine::Image> m_bg;
    engine::Ref<engine::RectTransform> m_top;
    engine::Ref<engine::RectTransform> m_bottom;
    engine::Ref<engine::RectTransform> m_left;
    engine::Ref<engine::RectTransform> m_right;
    engine::Ref<engine::RectTransform> m_topLeft;
    engine::Ref<engine::RectTransform> m_topRight;
    engine::Ref<engine::RectTransform> m_bottomLeft;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::RectTransform> m_center;
    engine::Ref<engine::Image> m_setting_box;
    engine::Ref<engine::Button> m_btn_level_up;
    engine::Ref<engine::Text> m_Text;
    engine::Ref<engine::Button> m_btn_account_up;
    engine::Ref<engine::Image> m_set_list;
    engine::Ref<engine::Image> m_set_coins;
    engine::Ref<engine::Image> m_img_bgm;
    engine::Ref<engine::Button> m_btn_bgm;
    engine::Ref<engine::InputField> m_InputFieldCoins;
    engine::Ref<engine::Text> m_Placeholder;
    engine::Ref<engine::Image> m_set_diamond;
    engine::Ref<engine::InputField> m_InputFieldDiamond;
    engine::Ref<engine::Image> m_set_level;
    engine::Ref<engine::InputField> m_InputFieldLevel;
    engine::Ref<engine::Image> m_set_ad;
    engine::Ref<engine::Button> m_btn_ad;
    engine::Ref<engine::Image> m_kg_ns;
    engine::Ref<engine::Image> m_img_yuan;
    engine::Ref<engine::Image> m_img_off;
    engine::Ref<engine::Image> m_kg_s;
    engine::Ref<engine::Image> m_setting_line;
    engine::Ref<engine::Image> m_img_title_setting;
    engine::Ref<engine::Button> m_btn_close;
    engine::Ref<engine::Image> m_img_set;

    // The 34 elements in the order they are found, each bound to its field of this record.
    std::vector<ViewElement> Elements();
};

class GameManagerView : public Lum::GameView, public GameManagerViewElements {
  public:
    GameManagerView();

    void Start() override;
};

}  // namespace Game
