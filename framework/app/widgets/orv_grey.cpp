/*
 * Awake collects the images once, settles which material to use and applies the stored flag, so
 * the object starts grey unless _isGrey was cleared before. Images added below it later are not in
 * the list and stay untouched.
 */
#include "framework/app/widgets/orv_grey.h"

#include "engine/core/console.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/app/shader_mgr.h"

void OrvGrey::Awake() {
    m_img.clear();
    for (engine::Image* image : object().GetComponentsInChildren<engine::Image>(true)) m_img.emplace_back(image);
    if (!greyMats) {
        Lum::ShaderMgr* shaders = Lum::ShaderMgr::Instance();
        engine::Ref<engine::Shader> shader =
            shaders != nullptr && shaders->hasInit() ? shaders->FindShader("UI/Default Grey") : engine::Ref<engine::Shader>();
        if (shader) {
            made_ = std::make_unique<engine::Material>("UI/Default Grey", shader->name());
            engine::World::Current().RegisterOwned(*made_);
            greyMats = made_.get();
        } else {
            engine::Console().Warning("Can't find shader named UI/Default Grey");
        }
    }
    SetGrey(_isGrey);
}

void OrvGrey::OnDestroy() {
    if (made_ != nullptr) {
        // The images let go of the material before it is released, so none is left pointing at it.
        // An authored material is not released here.
        SetGrey(false);
        engine::World::Current().ReleaseOwned(*made_);
    }
}

void OrvGrey::SetGrey(bool value) {
    // Stored even without a material, so isGrey tells the last request rather than what is shown.
    _isGrey = value;
    engine::Material* material = greyMats.Get();
    if (material == nullptr) return;
    for (const engine::Ref<engine::Image>& ref : m_img)
        if (engine::Image* image = ref.Get()) image->SetMaterial(value ? material : nullptr);
}
