/*
 * Answers overlap, ray, nearest-point and bounds queries for colliders. Each query builds the
 * shape afresh from the object's current world matrix, so nothing here has to be refreshed when an
 * object moves. BuildShape reduces a collider to either an oriented box or a segment with a
 * radius, and the detail functions work on those two forms alone. Mesh colliders use their vertex
 * box for overlaps and nearest points, but replace the ray test and the bounds with versions that
 * read the mesh itself. Inputs and results are float; the geometry between them runs in double.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

namespace detail {

namespace {

// Geometry runs in double: contact tests on thin boxes (a shelf 0.01 thick) must not flicker.
struct D3 {
    double x = 0, y = 0, z = 0;
    D3() = default;
    D3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    explicit D3(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    Vector3 f() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    D3 operator+(const D3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    D3 operator-(const D3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    D3 operator*(double s) const { return {x * s, y * s, z * s}; }
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
};

double Dot(const D3& a, const D3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
double Length2(const D3& a) {
    return Dot(a, a);
}
D3 Cross(const D3& a, const D3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

struct Box {
    D3 center;
    D3 axes[3];
    double half[3];
};

// The axes must arrive with unit length, because the tests below read a dot product with an axis
// as a distance along it.
Box ToBox(const ColliderShape& s) {
    Box b;
    b.center = D3(s.center);
    for (int i = 0; i < 3; ++i) b.axes[i] = D3(s.axes[i]);
    b.half[0] = s.half.x, b.half[1] = s.half.y, b.half[2] = s.half.z;
    return b;
}

// Where p projects onto a-b, from 0 at a to 1 at b. With a at x 0, b at x 10 and p at x 13 the raw
// value 1.3 is clamped to 1. A segment of no length, as a sphere has, gives 0 and avoids dividing
// by zero.
double SegmentParameter(const D3& p, const D3& a, const D3& b) {
    const D3 ab = b - a;
    const double len2 = Length2(ab);
    if (len2 <= 0) return 0;
    return std::clamp(Dot(p - a, ab) / len2, 0.0, 1.0);
}

D3 ClosestOnSegment(const D3& p, const D3& a, const D3& b) {
    return a + (b - a) * SegmentParameter(p, a, b);
}

// Walks from the center along each axis by p's offset, limited to the half extent. A point inside
// is limited on no axis, so it comes back as itself apart from rounding.
D3 ClosestOnBox(const Box& box, const D3& p) {
    const D3 d = p - box.center;
    D3 out = box.center;
    for (int i = 0; i < 3; ++i)
        out = out + box.axes[i] * std::clamp(Dot(d, box.axes[i]), -box.half[i], box.half[i]);
    return out;
}

double BoxDistance2(const Box& box, const D3& p) {
    return Length2(ClosestOnBox(box, p) - p);
}

// Squared distance between segments p1-q1 and p2-q2 (the clamped closest-points method).
double SegmentSegmentDistance2(const D3& p1, const D3& q1, const D3& p2, const D3& q2) {
    const D3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const double a = Length2(d1), e = Length2(d2), f = Dot(d2, r);
    constexpr double kTiny = 1e-18;
    double s = 0, t = 0;
    // Two points: this is the sphere against sphere case. The branches below handle one point or
    // none, so no division uses a near-zero squared length.
    if (a <= kTiny && e <= kTiny) return Length2(r);
    if (a <= kTiny) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = Dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = Dot(d1, d2);
            const double denom = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and the t computed
            // next is matched to it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            // When t falls outside its segment it is pinned to that end, and s must then be solved
            // again for the pinned point; the old s belonged to a point that is not on the
            // segment.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    return Length2((p1 + d1 * s) - (p2 + d2 * t));
}

// The distance from a point moving along a segment to a convex box is convex in the parameter, so a
// ternary search finds its minimum.
double SegmentBoxDistance2(const Box& box, const D3& a, const D3& b) {
    if (Length2(b - a) <= 0) return BoxDistance2(box, a);
    double lo = 0, hi = 1;
    // Each step keeps two thirds of the interval, so 100 steps shrink it to about 2.5e-18 of the
    // segment, below what double resolves near 1.
    for (int i = 0; i < 100; ++i) {
        const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (BoxDistance2(box, a + (b - a) * m1) <= BoxDistance2(box, a + (b - a) * m2)) {
            hi = m2;
        } else {
            lo = m1;
        }
    }
    return BoxDistance2(box, a + (b - a) * ((lo + hi) / 2));
}

// Separating-axis test for two oriented boxes: the 3 + 3 face axes and the 9 edge cross products.
bool BoxesOverlap(const Box& a, const Box& b) {
    double r[3][3], absR[3][3];
    constexpr double kEpsilon = 1e-9;  // keeps near-parallel edge axes from testing against noise
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // r[i][j] is the component of b's axis j along a's axis i. With t, the center offset
            // in a's frame, it lets all 15 tests run without going back to world vectors.
            r[i][j] = Dot(a.axes[i], b.axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + kEpsilon;
        }
    const D3 d = b.center - a.center;
    const double t[3] = {Dot(d, a.axes[0]), Dot(d, a.axes[1]), Dot(d, a.axes[2])};
    for (int i = 0; i < 3; ++i) {
        const double ra = a.half[i];
        const double rb = b.half[0] * absR[i][0] + b.half[1] * absR[i][1] + b.half[2] * absR[i][2];
        // The strict comparison makes touching boxes overlap: two unit cubes whose centers are 1
        // apart compare 1 with 0.5 + 0.5 and are not separated.
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const double ra = a.half[0] * absR[0][j] + a.half[1] * absR[1][j] + a.half[2] * absR[2][j];
        const double rb = b.half[j];
        // Column j of r turns the offset from a's frame into its component along b's axis j.
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is the cross product of a's edge i and b's edge j. It is perpendicular to
            // both, so only the other two half extents of each box reach along it. It is not
            // normalized, which is fine because the distance and both radii carry the same factor.
            const double ra = a.half[i1] * absR[i2][j] + a.half[i2] * absR[i1][j];
            const double rb = b.half[j1] * absR[i][j2] + b.half[j2] * absR[i][j1];
            const double dist = std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            if (dist > ra + rb) return false;
        }
    }
    return true;
}

// Solves the ray equation with the squared length of dir taken as 1, so dir must be a unit vector.
// From 5 in front of the center of a sphere of radius 1, b is -5, c is 24 and disc is 1, which
// gives t = 4.
std::optional<double> RaySphere(const D3& origin, const D3& dir, const D3& center, double radius) {
    const D3 m = origin - center;
    const double b = Dot(m, dir);
    const double c = Length2(m) - radius * radius;
    // Starting outside and heading away can never hit. Without this the negative root would be
    // rejected further down anyway, after a square root.
    if (c > 0 && b > 0) return std::nullopt;
    const double disc = b * b - c;
    if (disc < 0) return std::nullopt;
    const double t = -b - std::sqrt(disc);
    // Only the nearer root counts as an entry. From inside the sphere it is negative, so the exit
    // point is not reported.
    if (t < 0) return std::nullopt;
    return t;
}

std::optional<double> RaySweptSphere(const D3& origin, const D3& dir, const D3& a, const D3& b,
                                     double radius) {
    std::optional<double> best;
    auto consider = [&](std::optional<double> t) {
        if (t && (!best || *t < *best)) best = t;
    };
    consider(RaySphere(origin, dir, a, radius));
    const D3 ab = b - a;
    const double length = std::sqrt(Length2(ab));
    // A sphere has both ends in one place: it is finished here, before the division by length.
    if (length <= 0) return best;
    consider(RaySphere(origin, dir, b, radius));
    // The side of the cylinder between the two end spheres.
    const D3 u = ab * (1.0 / length);
    const D3 m = origin - a;
    // Removing the parts along the axis leaves a flat problem: a ray against a circle of the given
    // radius.
    const D3 dPerp = dir - u * Dot(dir, u);
    const D3 mPerp = m - u * Dot(m, u);
    const double qa = Length2(dPerp);
    // A ray parallel to the axis cannot enter through the side, only through an end sphere.
    if (qa > 1e-18) {
        const double qb = 2 * Dot(mPerp, dPerp);
        const double qc = Length2(mPerp) - radius * radius;
        const double disc = qb * qb - 4 * qa * qc;
        if (disc >= 0) {
            const double t = (-qb - std::sqrt(disc)) / (2 * qa);
            const double s = Dot(m + dir * t, u);
            // s is the hit's position along the axis. Outside 0 to length it lies on the endless
            // cylinder but not on this shape.
            if (t >= 0 && s >= 0 && s <= length) consider(t);
        }
    }
    return best;
}

}  // namespace

// Box pairs use the separating-axis test; the other pairs compare a squared distance with the
// squared radius, so no root is needed. Touching counts as overlapping in each case.
bool ShapesOverlap(const ColliderShape& first, const ColliderShape& second) {
    if (first.box && second.box) return BoxesOverlap(ToBox(first), ToBox(second));
    if (first.box || second.box) {
        const ColliderShape& box = first.box ? first : second;
        const ColliderShape& swept = first.box ? second : first;
        const double r = swept.radius;
        return SegmentBoxDistance2(ToBox(box), D3(swept.a), D3(swept.b)) <= r * r;
    }
    // Widened before adding, so the sum is not rounded to float.
    const double r = static_cast<double>(first.radius) + second.radius;
    return SegmentSegmentDistance2(D3(first.a), D3(first.b), D3(second.a), D3(second.b)) <= r * r;
}

// The normal is written only on a hit; on a miss the caller's value stays as it was.
std::optional<float> RayEnters(const ColliderShape& shape, const Ray& ray, Vector3& normal) {
    const D3 origin(ray.origin()), dir(ray.direction());
    if (Length2(dir) <= 0) return std::nullopt;
    if (shape.box) {
        const Box box = ToBox(shape);
        const D3 rel = origin - box.center;
        double o[3], d[3];
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            // The ray is expressed in the box's own axes, where each pair of faces becomes a
            // simple range from -half to +half.
            o[i] = Dot(rel, box.axes[i]);
            d[i] = Dot(dir, box.axes[i]);
            if (std::fabs(o[i]) > box.half[i]) inside = false;
        }
        if (inside) return std::nullopt;
        // tMin is the latest entry into the three ranges and tMax the earliest exit; the ray meets
        // the box only while tMin does not pass tMax. With half 1, origin -5 and direction +1 on
        // one axis, entry is at 4 and exit at 6.
        double tMin = -1e300, tMax = 1e300;
        int axis = -1;
        double sign = 1;
        for (int i = 0; i < 3; ++i) {
            // Parallel to these faces: dividing would blow up, and the ray is either outside them
            // for good or not limited by them.
            if (std::fabs(d[i]) < 1e-15) {
                if (std::fabs(o[i]) > box.half[i]) return std::nullopt;
                continue;
            }
            double t1 = (-box.half[i] - o[i]) / d[i], t2 = (box.half[i] - o[i]) / d[i];
            if (t1 > t2) std::swap(t1, t2);
            if (t1 > tMin) {
                tMin = t1;
                axis = i;
                // The normal faces against the ray: moving along +axis it enters through the
                // negative face. On a tie at an edge the earlier axis keeps the normal.
                sign = d[i] > 0 ? -1 : 1;
            }
            tMax = std::min(tMax, t2);
            if (tMin > tMax || tMax < 0) return std::nullopt;
        }
        if (axis < 0 || tMin < 0) return std::nullopt;
        normal = (box.axes[axis] * sign).f();
        return static_cast<float>(tMin);
    }
    const D3 a(shape.a), b(shape.b);
    const double r = shape.radius;
    // This check must come before the sweep. From the middle of a long capsule the ray can still
    // meet the near side of an end sphere, a surface buried inside the shape, and that would be
    // taken for a hit.
    if (Length2(ClosestOnSegment(origin, a, b) - origin) <= r * r) return std::nullopt;
    const std::optional<double> t = RaySweptSphere(origin, dir, a, b, r);
    if (!t) return std::nullopt;
    const D3 point = origin + dir * *t;
    normal = (point - ClosestOnSegment(point, a, b)).f().normalized();
    return static_cast<float>(*t);
}

}  // namespace detail

namespace {

// The world image of local axis i, and its length (the scale along it).
Vector3 Column(const Matrix4x4& m, int i, float& length) {
    const Vector3 v(m(0, i), m(1, i), m(2, i));
    length = v.magnitude();
    return v;
}

// An axis scaled to zero has no direction, so a fixed unit axis stands in and the division by zero
// is avoided; the matching half extent is zero.
Vector3 UnitOr(const Vector3& v, float length, const Vector3& fallback) {
    return length > 0.0f ? v / length : fallback;
}

const Vector3 kUnit[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};

// The world image of a local box (center, size), scaled per axis.
detail::ColliderShape OrientedBox(const Matrix4x4& m, const Vector3& localCenter, const Vector3& size) {
    detail::ColliderShape s;
    s.box = true;
    s.center = m.MultiplyPoint3x4(localCenter);
    float half[3];
    for (int i = 0; i < 3; ++i) {
        float length = 0.0f;
        const Vector3 column = Column(m, i, length);
        s.axes[i] = UnitOr(column, length, kUnit[i]);
        // The absolute value keeps the half extent from going negative, since clamping to
        // -half..half needs its bounds in order. Size 2 under scale 3 gives 3.
        half[i] = std::fabs(size[static_cast<std::size_t>(i)]) * length * 0.5f;
    }
    s.half = Vector3(half[0], half[1], half[2]);
    return s;
}

}  // namespace

void Collider::Awake() {
    // Overrides of Awake have to call this one, or the collider never joins the physics world.
    Physics::Join(*this);
}

void Collider::OnEnable() {
    ++enableEpoch_;
}

detail::ColliderShape Collider::WorldShape() const {
    return BuildShape(transform().localToWorldMatrix());
}

Bounds Collider::bounds() const {
    const detail::ColliderShape s = WorldShape();
    Bounds out;
    if (s.box) {
        Vector3 extents;
        for (int i = 0; i < 3; ++i) {
            const Vector3 axis = s.axes[i] * s.half[i];
            // Each box axis adds its reach along the world axes. Half extents of 1 on two axes,
            // turned 45 degrees between them, add 0.707 twice and reach about 1.414.
            extents += Vector3(std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z));
        }
        out.center = s.center;
        out.extents = extents;
        return out;
    }
    const Vector3 r(s.radius, s.radius, s.radius);
    out.SetMinMax(Vector3::Min(s.a, s.b) - r, Vector3::Max(s.a, s.b) + r);
    return out;
}

Vector3 Collider::ClosestPoint(const Vector3& point) const {
    const detail::ColliderShape s = WorldShape();
    const detail::D3 p(point);
    if (s.box) return detail::ClosestOnBox(detail::ToBox(s), p).f();
    const detail::D3 c = detail::ClosestOnSegment(p, detail::D3(s.a), detail::D3(s.b));
    const double d = std::sqrt(detail::Length2(p - c));
    // Also covers a point lying on the segment, where d is 0 and the division below would fail.
    if (d <= s.radius) return point;
    return (c + (p - c) * (s.radius / d)).f();
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) const {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (!(maxDistance > 0.0f) || !isActiveAndEnabled()) return std::nullopt;
    Vector3 normal;
    Vector2 textureCoord;
    const std::optional<float> t = RayEnters(ray, normal, textureCoord);
    // A hit at exactly maxDistance still counts.
    if (!t || *t > maxDistance) return std::nullopt;
    RaycastHit hit;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.object = Ref<SceneObject>(&object());
    hit.point = ray.GetPoint(*t);
    hit.normal = normal;
    hit.distance = *t;
    hit.textureCoord = textureCoord;
    return hit;
}

std::optional<float> Collider::RayEnters(const Ray& ray, Vector3& normal, Vector2& textureCoord) const {
    textureCoord = Vector2();
    return detail::RayEnters(WorldShape(), ray, normal);
}

detail::ColliderShape BoxCollider::BuildShape(const Matrix4x4& m) const {
    return OrientedBox(m, center, size);
}

detail::ColliderShape SphereCollider::BuildShape(const Matrix4x4& m) const {
    detail::ColliderShape s;
    s.center = m.MultiplyPoint3x4(center);
    float largest = 0.0f;
    for (int i = 0; i < 3; ++i) {
        float length = 0.0f;
        Column(m, i, length);
        // Scales of 1, 2 and 3 with radius 0.5 give a world radius of 1.5.
        largest = std::max(largest, length);
    }
    s.radius = std::fabs(radius) * largest;
    // Equal ends are what makes the segment code treat this shape as a sphere.
    s.a = s.b = s.center;
    return s;
}

detail::ColliderShape CapsuleCollider::BuildShape(const Matrix4x4& m) const {
    detail::ColliderShape s;
    s.center = m.MultiplyPoint3x4(center);
    const int along = static_cast<int>(direction);
    float lengths[3];
    Vector3 columns[3];
    for (int i = 0; i < 3; ++i) columns[i] = Column(m, i, lengths[i]);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != along) across = std::max(across, lengths[i]);
    s.radius = std::fabs(radius) * across;
    const float scaledHeight = std::fabs(height) * lengths[along];
    // The height includes both round ends, so the radius is taken off each half: height 2 and
    // radius 0.5 leave ends at 0.5 either side of the center. A height below twice the radius
    // gives 0, which is a sphere.
    const float halfSegment = std::max(0.0f, scaledHeight * 0.5f - s.radius);
    const Vector3 axis = UnitOr(columns[along], lengths[along], kUnit[along]);
    s.a = s.center - axis * halfSegment;
    s.b = s.center + axis * halfSegment;
    return s;
}

namespace {

// The vertex box of a mesh in its own space (a zero box at the origin without vertices).
void LocalVertexBox(const Mesh* mesh, Vector3& min, Vector3& max) {
    min = max = Vector3();
    if (mesh == nullptr || mesh->vertices.empty()) return;
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    min = max = mesh->vertices.front();
    for (const Vector3& v : mesh->vertices) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
}

}  // namespace

void MeshCollider::Awake() {
    // Runs before joining so the mesh is settled by then; a mesh assigned earlier is kept.
    if (sharedMesh.Get() == nullptr)
        if (const MeshFilter* filter = object().GetComponent<MeshFilter>()) sharedMesh = filter->sharedMesh;
    Collider::Awake();
}

Bounds MeshCollider::bounds() const {
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Mesh* mesh = sharedMesh.Get();
    Bounds out;
    if (mesh == nullptr || mesh->vertices.empty()) {
        out.center = m.MultiplyPoint3x4(Vector3());
        return out;
    }
    // Fitting the transformed vertices gives a tighter box than enclosing the rotated local box
    // would.
    Vector3 min = m.MultiplyPoint3x4(mesh->vertices.front()), max = min;
    for (const Vector3& v : mesh->vertices) {
        const Vector3 w = m.MultiplyPoint3x4(v);
        min = Vector3::Min(min, w);
        max = Vector3::Max(max, w);
    }
    out.SetMinMax(min, max);
    return out;
}

detail::ColliderShape MeshCollider::BuildShape(const Matrix4x4& m) const {
    Vector3 min, max;
    LocalVertexBox(sharedMesh.Get(), min, max);
    // A flat mesh gives a box of zero thickness on that axis, which the box tests accept.
    return OrientedBox(m, (min + max) * 0.5f, max - min);
}

// Moller-Trumbore over the world-space triangles, in double, front faces only.
std::optional<float> MeshCollider::RayEnters(const Ray& ray, Vector3& normal, Vector2& textureCoord) const {
    textureCoord = Vector2();
    const Mesh* mesh = sharedMesh.Get();
    if (mesh == nullptr) return std::nullopt;
    const std::vector<int> triangles = mesh->triangles();
    const std::size_t count = mesh->vertices.size();
    // The vertex indices also index uv, so a list of another length could be read past its end.
    const bool hasUv = mesh->uv.size() == count;
    const Matrix4x4 m = transform().localToWorldMatrix();
    std::vector<detail::D3> world;
    world.reserve(count);
    // Transformed once up front, because triangles usually share vertices.
    for (const Vector3& v : mesh->vertices) world.emplace_back(m.MultiplyPoint3x4(v));
    const detail::D3 origin(ray.origin()), dir(ray.direction());
    if (detail::Length2(dir) <= 0) return std::nullopt;

    constexpr double kTiny = 1e-12;
    std::optional<double> best;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        // A triangle with an index outside the vertex list is skipped and the rest are still
        // tested.
        if (ia < 0 || ib < 0 || ic < 0 || static_cast<std::size_t>(ia) >= count ||
            static_cast<std::size_t>(ib) >= count || static_cast<std::size_t>(ic) >= count)
            continue;
        const detail::D3& a = world[static_cast<std::size_t>(ia)];
        const detail::D3 e1 = world[static_cast<std::size_t>(ib)] - a;
        const detail::D3 e2 = world[static_cast<std::size_t>(ic)] - a;
        const detail::D3 p = detail::Cross(dir, e2);
        const double det = detail::Dot(e1, p);  // > 0 exactly when the ray meets the front side
        // Drops back faces, triangles seen edge-on and triangles without area, so the divisions by
        // det below are sound.
        if (det <= kTiny) continue;
        const detail::D3 s = origin - a;
        // u and v are the weights of the second and third corner. The hit is inside the triangle
        // when neither is negative and their sum is at most 1.
        const double u = detail::Dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const detail::D3 q = detail::Cross(s, e1);
        const double v = detail::Dot(dir, q) / det;
        if (v < 0 || u + v > 1) continue;
        const double t = detail::Dot(e2, q) / det;
        // The strict comparison lets the first of two equally near triangles win. Normal and
        // texture coordinate are overwritten along with best, so at the end all three belong to
        // the same triangle.
        if (t <= kTiny || (best && t >= *best)) continue;
        best = t;
        normal = detail::Cross(e1, e2).f().normalized();
        if (hasUv) {
            // The first corner gets what is left: u and v of 0.25 each leave it 0.5.
            const auto w = static_cast<float>(1 - u - v);
            textureCoord = mesh->uv[static_cast<std::size_t>(ia)] * w +
                           mesh->uv[static_cast<std::size_t>(ib)] * static_cast<float>(u) +
                           mesh->uv[static_cast<std::size_t>(ic)] * static_cast<float>(v);
        }
    }
    if (!best) return std::nullopt;
    return static_cast<float>(*best);
}

}  // namespace engine
