#pragma once
// AlterManager: opens light-weight confirm dialogs from the "alertView" template of the bundle "base", on
// the UI root's high layer (index 2), outside the UI manager's window stack, and closes them all on request.
//
//   AlterManager alerts;
//   alerts.ShowAlter("Reset?", "All progress goes.", [] { Reset(); }, [] {}, "Yes", "No");
//   alerts.CloseAll();
//
// Without the template, or without a UI root, ShowAlter writes one console error naming which and opens
// nothing. A dialog closed by its own button stays listed (reading null) until CloseAll.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "framework/app/alter.h"

namespace Lum {
class Asset;
}

class AlterManager {
  public:
    static constexpr const char* kBundle = "base";
    static constexpr const char* kTemplate = "alertView";

    AlterManager();
    ~AlterManager();
    AlterManager(const AlterManager&) = delete;
    AlterManager& operator=(const AlterManager&) = delete;

    std::vector<engine::Ref<Alter>> alters;
    engine::Ref<engine::SceneObject> prefab;

    // The dialog, or none.
    engine::Ref<Alter> ShowAlter(const std::string& title, const std::string& ctx, std::function<void()> sure,
                                 std::function<void()> cancel, const std::string& txtSure,
                                 const std::string& txtCancel);
    void CloseAll();

  private:
    std::shared_ptr<Lum::Asset> handle_;
};
