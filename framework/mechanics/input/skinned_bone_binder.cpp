/*
 * Records a skinned renderer's bones by name and later points the renderer at same-named
 * transforms under another root. Recording fills _bones; rebinding indexes the new hierarchy into
 * _map, resolves each recorded name and replaces the renderer's bone list. A recording must exist
 * before a rebind.
 */
#include "framework/mechanics/input/skinned_bone_binder.h"

#include "engine/core/scene_object.h"
#include "framework/core/log.h"

namespace {
constexpr const char* kNoRenderer = "未找到蒙皮网格渲染组件!!!";
}  // namespace

engine::SkinnedMeshRenderer* SkinnedBoneBinder::SkinnedRenderer() {
    if (_skinnedRenderer == nullptr)
        if (auto* found = GetComponent<engine::SkinnedMeshRenderer>())
            _skinnedRenderer = engine::Ref<engine::SkinnedMeshRenderer>(*found);
    return _skinnedRenderer.Get();
}

void SkinnedBoneBinder::RecordSkinnedBones() {
    engine::SkinnedMeshRenderer* renderer = SkinnedRenderer();
    if (renderer == nullptr) {
        Log::Error(kNoRenderer);
        return;
    }
    _bones.clear();
    engine::Transform* rootBone = renderer->rootBone.Get();
    _bones.push_back({rootBone != nullptr ? rootBone->name() : std::string(), renderer->rootBone});
    for (const engine::Ref<engine::Transform>& slot : renderer->bones) {
        engine::Transform* bone = slot.Get();
        _bones.push_back({bone != nullptr ? bone->name() : std::string(), slot});
    }
}

void SkinnedBoneBinder::RebindBones() {
    if (_root == nullptr) {
        Log::Error("未设置绑定骨骼根节点!!!");
        return;
    }
    RebindBones(_root.Get());
}

void SkinnedBoneBinder::RebindBones(engine::Transform* root) {
    // The root is stored before the checks, so it stays set even when the rebind stops with an
    // error.
    _root = engine::Ref<engine::Transform>(root);
    if (_bones.empty()) {
        Log::Error("未记录蒙皮绑定的骨骼信息件!!!");
        return;
    }
    engine::SkinnedMeshRenderer* renderer = SkinnedRenderer();
    if (renderer == nullptr) {
        Log::Error(kNoRenderer);
        return;
    }
    if (root != nullptr) SearchBones(*root, _map);
    const SkinnedBone& head = _bones.front();
    renderer->rootBone = head.name.empty() ? engine::Ref<engine::Transform>(root)
                                           : engine::Ref<engine::Transform>(GetBone(head.name));
    std::vector<engine::Ref<engine::Transform>> bones;
    // The emptiness check above keeps this subtraction from wrapping below zero.
    bones.reserve(_bones.size() - 1);
    // Mesh weights address bones by index, so record i must land in slot i - 1. An unnamed or
    // unfound bone still takes its slot, or the later ones would shift.
    for (std::size_t i = 1; i < _bones.size(); ++i)
        bones.emplace_back(_bones[i].name.empty() ? nullptr : GetBone(_bones[i].name));
    renderer->bones = std::move(bones);
    // SearchBones never overwrites a name, so entries left from this root would win over those of
    // the next.
    _map.clear();
}

void SkinnedBoneBinder::SearchBones(engine::Transform& bone, BoneMap& map) {
    map.emplace(bone.name(), engine::Ref<engine::Transform>(bone));  // the first of a name is kept
    for (int i = 0; i < bone.childCount(); ++i) SearchBones(bone.GetChild(i), map);
}

engine::Transform* SkinnedBoneBinder::GetBone(const std::string& name) const {
    const auto it = _map.find(name);
    return it != _map.end() ? it->second.Get() : nullptr;
}
