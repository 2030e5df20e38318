#pragma once
// SkinnedBoneBinder: lets the skinned mesh on its object follow another skeleton with the same bone names.
// RecordSkinnedBones keeps, by name, the renderer's root bone (record 0) and its bone list (records 1..n);
// RebindBones(root) later points the renderer at the transforms of those names under `root`.
//
// Contracts:
// - The name map is filled depth-first (a transform, then its children in order); the first transform of a
//   name wins. It is the working map of one operation and is empty between operations, so GetBone finds
//   nothing outside one.
// - Record 0 with an empty name binds the root bone to `root` itself; a name missing from the rig, or an
//   empty slot, gives no bone.
// - Errors go to Log::Error: no renderer "未找到蒙皮网格渲染组件!!!" (recording, and rebinding), no root set
//   "未设置绑定骨骼根节点!!!", nothing recorded "未记录蒙皮绑定的骨骼信息件!!!".
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/renderer.h"

class SkinnedBoneBinder : public engine::Component {
  public:
    struct SkinnedBone {
        std::string name;
        engine::Ref<engine::Transform> bone;
    };
    using BoneMap = std::unordered_map<std::string, engine::Ref<engine::Transform>>;

    engine::Ref<engine::SkinnedMeshRenderer> _skinnedRenderer;
    engine::Ref<engine::Transform> _root;
    std::vector<SkinnedBone> _bones;
    bool isShowLog = false;
    BoneMap _map;

    // Looked up on the own object on first read, then kept.
    engine::SkinnedMeshRenderer* SkinnedRenderer();

    void RecordSkinnedBones();
    void RebindBones();
    void RebindBones(engine::Transform* root);
    void SearchBones(engine::Transform& bone, BoneMap& map);
    engine::Transform* GetBone(const std::string& name) const;
};
