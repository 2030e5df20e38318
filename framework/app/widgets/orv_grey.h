#pragma once
// OrvGrey: greys out every image of its object and its descendants (inactive ones included, so a child
// shown later is grey too) with a material of the shader "UI/Default Grey" found through Lum::ShaderMgr.
// Without the manager, before it is initialised or without the shader it warns "Can't find shader named
// UI/Default Grey" and leaves the images as they are. Ungreying gives them the default material back.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/render_records.h"
#include "engine/ui/ui.h"

class OrvGrey : public engine::Component {
  public:
    engine::Ref<engine::Material> greyMats;
    std::vector<engine::Ref<engine::Image>> m_img;
    bool _isGrey = true;
    int _editorCnt = 0;  // unused

    bool isGrey() const { return _isGrey; }
    void Awake() override;
    void OnDestroy() override;
    void SetGrey(bool value);
    bool GetIsGrey() const { return _isGrey; }

  private:
    std::unique_ptr<engine::Material> made_;  // the material made here, when none was authored
};
