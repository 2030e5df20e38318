#pragma once
// engine::Transform: the pose and place in the hierarchy of its SceneObject. Part of its object: not a
// component, not destroyable alone; a Ref<Transform> reads null with its object.
//
// - Children are ordered. GetChild out of range throws std::out_of_range; SetSiblingIndex clamps.
// - Find("a/b"): each segment a direct child, the first match in order, inactive ones included; an empty
//   segment finds nothing.
// - Pose: local position, rotation (and Euler angles) and scale; world position and rotation through the
//   parent chain; lossyScale is the per-axis product of local scales up the chain. forward/right/up are
//   rotation x (0,0,1)/(1,0,0)/(0,1,0); setting up sets the world rotation to FromToRotation((0,1,0), v).
// - SetParent(p, worldPositionStays = true) keeps the world pose when asked, takes the object into p's
//   scene (no parent: a root of its own scene), recomputes activeInHierarchy and runs OnEnable/OnDisable as
//   activation does. Itself or a descendant as parent: console error, no change.
//
//   engine::Transform* hand = body.transform().Find("Arm/Hand");
//   child.transform().SetParent(&table.transform(), false);
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;
class World;

namespace detail {

// Children of a transform or roots of a scene. Destroyed entries are dropped lazily, in one pass, at the
// next read or at the end of the sweep, so destroying 10,000 siblings costs one pass, not 10,000 erases.
class TransformList {
  public:
    TransformList() = default;
    std::vector<Transform*>& Live() const;
    // Notes one entry destroyed; true when it is the first since the last compaction.
    bool MarkDead();
    bool HasDead() const { return dead_ != 0; }

  private:
    mutable std::vector<Transform*> items_;
    mutable std::uint32_t dead_ = 0;
};

}  // namespace detail

class Transform final : public Object {
  public:
    SceneObject& object() const { return *object_; }
    const std::string& name() const override;
    void SetName(std::string name) override;
    bool IsPendingDestroy() const override;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform& root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(Transform& parent, bool worldPositionStays = true) {
        SetParent(&parent, worldPositionStays);
    }
    int childCount() const { return static_cast<int>(children_.Live().size()); }
    Transform& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();

    // Pose.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation_ = Quaternion::Euler(degrees); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    void SetForward(const Vector3& v) { SetRotation(Quaternion::LookRotation(v)); }
    void SetUp(const Vector3& v) { SetRotation(Quaternion::FromToRotation(Vector3(0, 1, 0), v)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

    void Translate(const Vector3& delta) { SetLocalPosition(localPosition_ + delta); }
    // Turns by Euler degrees about the local axes.
    void Rotate(const Vector3& eulerDegrees) {
        localRotation_ = localRotation_ * Quaternion::Euler(eulerDegrees);
    }
    // Turns the world pose about a world-space axis through point.
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);

  private:
    friend class SceneObject;
    friend class World;
    friend class Scene;
    explicit Transform(SceneObject& object);

    detail::TransformList& Siblings() const;

    SceneObject* object_;
    Transform* parent_ = nullptr;
    detail::TransformList children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1, 1, 1};
};

}  // namespace engine
