/*
 * Builds the records that describe windows and makes the views they name. A record's settings are
 * fixed in the constructor, while Create resolves the class name through the type registry each
 * time a window is needed.
 */
#include "framework/app/ui_info.h"

#include <algorithm>
#include <cctype>

#include "engine/core/console.h"
#include "engine/core/type_registry.h"

namespace Game {

std::string_view ViewClass::shortName() const {
    return Lum::ShortTypeName(fullName);
}

std::shared_ptr<Lum::GameView> ViewClass::Create() const {
    const engine::TypeInfo* type = engine::TypeRegistry::Global().Find(fullName);
    if (type == nullptr) {
        engine::Console().Error("no view class " + fullName);
        return nullptr;
    }
    std::unique_ptr<Lum::GameView> view = type->CreateAs<Lum::GameView>();
    return std::shared_ptr<Lum::GameView>(std::move(view));
}

UIInfo::UIInfo(std::string bundle, std::string asset, ViewClass cls, std::shared_ptr<UIViewInfo> viewInfo,
               bool fullScreen, bool ani, EnumMaskStatus mask, std::vector<std::shared_ptr<UIInfo>> uiInfos,
               bool isCommon)
    : assetBundle(std::move(bundle)),
      assetName(std::move(asset)),
      info(std::move(viewInfo)),
      viewClass(std::move(cls)),
      maskStatus(mask),
      needAni(ani),
      fullScreenWindow(fullScreen),
      IsCommon(isCommon),
      linkUI(std::move(uiInfos)) {
    // The cast to unsigned char keeps tolower defined for negative char values. "Shop" is stored
    // as "shop"; assetName keeps its case.
    std::transform(assetBundle.begin(), assetBundle.end(), assetBundle.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

// The settings and linkUI stay, so the same record can be shown again afterwards.
void UIInfo::ClearRuntime() {
    gameView = nullptr;
    uiObj = nullptr;
    maskObj = nullptr;
    view.reset();
}

}  // namespace Game
