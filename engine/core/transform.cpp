/*
 * Keeps the ordered hierarchy of transforms and converts poses between local and world space. Only
 * local position, rotation and scale are stored; world values are worked out on each call by
 * walking the parent chain, so a change to a parent needs no update of its children. Code here
 * reads child and root lists through TransformList::Live(), which first drops destroyed entries.
 * Parent changes are handed to the current World.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace detail {

// Returns the list itself, so callers such as SetSiblingIndex reorder it in place. The members are
// mutable because const readers also trigger the cleanup.
std::vector<Transform*>& TransformList::Live() const {
    if (dead_ != 0) {
        // Every entry marked dead is counted once: when all are, nothing needs reading.
        if (dead_ == items_.size()) {
            items_.clear();
        } else {
            // This calls IsDestroyed() on every entry, so a transform marked dead must stay
            // readable until this pass has run. Survivors keep their order.
            std::erase_if(items_, [](const Transform* t) { return t->IsDestroyed(); });
        }
        dead_ = 0;
    }
    return items_;
}

// The test uses the count before the increment: the first call after a cleanup returns true, later
// ones false until Live() resets the count.
bool TransformList::MarkDead() {
    return dead_++ == 0;
}

}  // namespace detail

Transform::Transform(SceneObject& object) : Object(detail::ObjectKind::Transform), object_(&object) {}

// The name and the pending destruction belong to the SceneObject; the transform keeps no copy that
// could drift from it.
const std::string& Transform::name() const {
    return object_->name();
}
void Transform::SetName(std::string name) {
    object_->SetName(std::move(name));
}
bool Transform::IsPendingDestroy() const {
    return object_->IsPendingDestroy();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return *t;
}

// A transform without a parent is ordered among the roots of its object's scene, so the sibling
// methods work on roots too.
detail::TransformList& Transform::Siblings() const {
    return parent_ != nullptr ? parent_->children_ : object_->scene_->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    World::Current().SetParent(*this, parent, worldPositionStays);
}

Transform& Transform::GetChild(int index) const {
    const auto& children = children_.Live();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size())
        throw std::out_of_range(
            fmt::format("GetChild({}) of \"{}\": it has {} children", index, name(), children.size()));
    return *children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = Siblings().Live();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    // Not being in the list also gives 0, the same answer as for the first sibling.
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = Siblings().Live();
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    // The transform is taken out before the index is applied, so the index counts the remaining
    // siblings. In [a, b, c], moving a to 1 leaves [b, c] and then gives [b, a, c].
    siblings.erase(it);
    const int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + clamped, this);
}

void Transform::SetAsLastSibling() {
    // The full size is one past the last slot once this transform is taken out; the clamp in
    // SetSiblingIndex brings it back. With three siblings, 3 becomes 2, the end of the remaining
    // two.
    SetSiblingIndex(static_cast<int>(Siblings().Live().size()));
}

// Consumes one segment per turn. For "Arm/Hand", slash is 3, "Arm" is matched and four characters
// are removed; "Hand" then has no slash, so its match is returned. The first match is final: a
// later sibling of the same name is not tried if the rest of the path fails.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (true) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // Also catches a leading, doubled or trailing slash: "Arm/" leaves an empty segment after
        // "Arm" is found.
        if (segment.empty()) return nullptr;
        const Transform* next = nullptr;
        for (Transform* child : current->children_.Live()) {
            if (child->name() == segment) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
        // Must come before the prefix is removed: npos + 1 wraps to 0, which would leave the path
        // as it was and search for the same segment again.
        if (slash == std::string_view::npos) return const_cast<Transform*>(current);
        path.remove_prefix(slash + 1);
    }
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // Works on a copy, because reparenting a child can change children_ during the loop.
    const std::vector<Transform*> children = children_.Live();
    for (Transform* child : children) child->SetParent(nullptr, true);
}

Vector3 Transform::position() const {
    // The local position lives in the parent's space, so the parent's matrix is applied, not this
    // transform's own. Under an unrotated root parent at (10, 0, 0) with scale 2, local (1, 0, 0)
    // gives (12, 0, 0).
    return parent_ != nullptr ? parent_->localToWorldMatrix().MultiplyPoint3x4(localPosition_)
                              : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ != nullptr ? parent_->worldToLocalMatrix().MultiplyPoint3x4(p) : p;
}

Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    // Each ancestor multiplies from the left, so the root's rotation is applied last. Scale plays
    // no part.
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(const Quaternion& q) {
    // Cancels the parent's world rotation, so that rotation() multiplies it back in and arrives at
    // q.
    localRotation_ = parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * q : q;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

// Maps local points outwards: this transform's scale, rotation and position first, then each
// ancestor's, hence the multiplication from the left.
Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    for (const Transform* t = parent_; t != nullptr; t = t->parent_)
        m = Matrix4x4::TRS(t->localPosition_, t->localRotation_, t->localScale_) * m;
    return m;
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the point, then adds the point back: from (3, 0, 0), 180 degrees about
    // the y axis through (1, 0, 0) turns the offset (2, 0, 0) into (-2, 0, 0) and gives (-1, 0,
    // 0). The position change leaves rotation() as it was for the next line.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

}  // namespace engine
