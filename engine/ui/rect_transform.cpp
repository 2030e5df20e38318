/*
 * Turns anchors, pivot, size delta and anchored position into a local position on the Transform,
 * and reads them back from it. The setters that change the rect take the old anchored position and
 * rect first, change a field, then call Place, which recomputes the cached reference_ and moves
 * the Transform. ChildrenFollow repeats this down the tree. Between placements the Transform is
 * the source of truth: anchoredPosition() is its local xy minus reference_, so reference_ must
 * stay as it was at the last placement until the next one.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

Vector2 Lerp(const Vector2& a, const Vector2& b, const Vector2& t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}

Vector2 Mul(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::Awake() {
    if (placed_) return;  // code placed it before it woke
    // A copy of a live object arrives with its live local position; a fresh one with the authored value.
    const Vector2 local(transform().localPosition());
    // A zero local xy means nothing has positioned the object yet, so the authored value is
    // applied. Otherwise the local position wins and the anchored position is derived from it.
    if (local == Vector2()) {
        Place(anchoredPosition_, rect());
        return;
    }
    referenceParent_ = transform().parent();
    reference_ = AnchorReference();
    anchoredPosition_ = local - reference_;
    placed_ = true;
}

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->object().GetComponent<RectTransform>() : nullptr;
}

// Recurses up through the parents and stops at the first one without a RectTransform, which counts
// as size zero. With anchors 0 to 1, a parent 200 wide and a size delta of -20, the width is 180.
Vector2 RectTransform::size() const {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2();
    return Mul(anchorMax_ - anchorMin_, parentSize) + sizeDelta_;
}

Rect RectTransform::rect() const {
    const Vector2 s = size();
    return Rect(-Mul(pivot_, s), s);
}

// The result is in the parent's local space. For a parent 200 wide with pivot 0.5, p.min().x is
// -100, so anchors 0 to 1 with an own pivot of 0.5 give -100 + 200 x 0.5 = 0.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    const Rect p = parent->rect();
    return p.min() + Mul(p.size(), Lerp(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::CheckParent() const {
    // Only a different parent refreshes the cache here. A resized parent must not, or
    // anchoredPosition() would mix the new reference with the old local position.
    if (referenceParent_ == transform().parent()) return;
    referenceParent_ = transform().parent();
    reference_ = AnchorReference();
}

Vector2 RectTransform::anchoredPosition() const {
    CheckParent();
    // Kept current for the registry, which copies it into instantiated copies.
    anchoredPosition_ = Vector2(transform().localPosition()) - reference_;
    return anchoredPosition_;
}

void RectTransform::Place(const Vector2& anchored, const Rect& before, bool parentResized) {
    CheckParent();
    placed_ = true;
    reference_ = AnchorReference();
    anchoredPosition_ = anchored;
    const Vector3 local = transform().localPosition();
    transform().SetLocalPosition(Vector3(reference_ + anchored, local.z));
    // Children hang off this rect, not off this position: only a new rect moves them.
    if (parentResized || !(rect() == before)) ChildrenFollow();
}

// Runs after this rect has changed. child->anchoredPosition() still uses the child's old
// reference_, which recovers the value to keep. child->rect() already sees the new parent size, so
// comparing rects in Place would find no change; the flag for differing anchors takes over that
// job.
void RectTransform::ChildrenFollow() {
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        RectTransform* child = t.GetChild(i).object().GetComponent<RectTransform>();
        // A stretched child's size follows this one's, so its own children move too.
        if (child)
            child->Place(child->anchoredPosition(), child->rect(), !(child->anchorMin_ == child->anchorMax_));
    }
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    Place(v, rect());
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    const Vector2 anchored = anchoredPosition();
    // Taken before the fields change, because Place compares it with the new rect to decide
    // whether the children move.
    const Rect before = rect();
    anchorMin_ = min;
    anchorMax_ = max;
    Place(anchored, before);
}

void RectTransform::SetPivot(const Vector2& v) {
    const Vector2 anchored = anchoredPosition();
    const Rect before = rect();
    pivot_ = v;
    Place(anchored, before);
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    const Vector2 anchored = anchoredPosition();
    const Rect before = rect();
    sizeDelta_ = v;
    Place(anchored, before);
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2(1, 1) - pivot_);
}

void RectTransform::SetOffsetMin(const Vector2& v) {
    SetOffsets(v, offsetMax());
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    SetOffsets(offsetMin(), v);
}

void RectTransform::SetOffsets(const Vector2& min, const Vector2& max) {
    const Rect before = rect();
    sizeDelta_ = max - min;
    // Inverts offsetMin: edges 10 and 110 with pivot 0.5 give a size delta of 100 and a position
    // of 60, and 60 - 50 is 10 again.
    Place(min + Mul(sizeDelta_, pivot_), before);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2();
    Vector2 delta = sizeDelta_;
    const auto i = static_cast<std::size_t>(axis);
    // Solves size() for the delta: 150 wanted, with anchors 0 to 1 in a parent of 200, gives -50.
    delta[i] = value - (anchorMax_[i] - anchorMin_[i]) * parentSize[i];
    SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4 m = transform().localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

float RectTransform::localEulerZ() const {
    return transform().localEulerAngles().z;
}

void RectTransform::SetLocalEulerZ(float degrees) {
    Vector3 e = transform().localEulerAngles();
    e.z = degrees;
    transform().SetLocalEulerAngles(e);
}

}  // namespace engine
