#pragma once
// UpdateMediator: the update window's mediator. Binding its data binds the update events to the window's
// progress bar and text; closing the window unbinds them.
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/app/update_base_mediator.h"

class UpdateView;

class UpdateMediator : public UpdateBaseMediator {
  public:
    static inline const std::string NameMediator = "UpdateMediator";

    explicit UpdateMediator(engine::Ref<engine::SceneObject> window);

    std::shared_ptr<UpdateView> view;

    void BindUIData() override;
    void WinClose() override;
    void OnRemove() override;
};
