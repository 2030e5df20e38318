#pragma once
// The real "UIRoot" template of content/, for tests that need the UI root: read from the source tree,
// checked with the registered types and built as a prototype in the current World.
//
//   engine::Ref<engine::SceneObject> root = PlaceUIRoot();        // a live copy; its UIRoot2d registered
//   Lum::UIRoot2d::Instance()->InitUIRoot();
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/fs.h"
#include "engine/scene/instantiate.h"
#include "engine/core/ref.h"
#include "engine/scene/scene_builder.h"
#include "engine/scene/scene_document.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

inline const char* const kUIRootTemplatePath = NIGHTBAR_SOURCE_DIR "/content/resources/UI/UIRoot.template";

inline engine::Ref<engine::SceneObject> LoadUIRootTemplate() {
    engine::ContentProblem problem;
    auto document = engine::SceneDocument::Parse(engine::fs::ReadAllText(kUIRootTemplatePath),
                                                 engine::ContentKind::kTemplate,
                                                 &engine::TypeRegistry::Global(), problem);
    if (!document) {
        ADD_FAILURE() << "UIRoot.template: " << problem.Text();
        return {};
    }
    const std::vector<engine::Ref<engine::SceneObject>> roots =
        engine::BuildDocument(*document, &engine::World::Current().prototypeRoot(),
                              {.owner = "resources", .entry = "UI/UIRoot.template"});
    if (roots.size() != 1) {
        ADD_FAILURE() << "UIRoot.template built " << roots.size() << " roots";
        return {};
    }
    return roots.front();
}

// A live copy of the template, as a scene root or under `parent`.
inline engine::Ref<engine::SceneObject> PlaceUIRoot(engine::Transform* parent = nullptr) {
    engine::Ref<engine::SceneObject> prototype = LoadUIRootTemplate();
    if (!prototype) return {};
    return parent != nullptr ? engine::Instantiate(prototype, *parent) : engine::Instantiate(prototype);
}
