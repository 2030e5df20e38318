#pragma once
// ToastView: the toast window ("Toast"/"ToastView"), a text on a background that closes itself. Its
// mediator fills it from "ToasetNoti".
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/ui.h"
#include "framework/app/game_view.h"

class ToastView : public Lum::GameView {
  public:
    static inline const std::string AB_NAME = "Toast";
    static inline const std::string VIEW_NAME = "ToastView";

    // Creates the window.
    ToastView();

    engine::Ref<engine::Image> m_bgImg;
    engine::Ref<engine::Text> m_tipText;

    // Finds the controls and binds a new ToastMediator.
    void Start() override;

  private:
    void UIFinder();
};
