/*
 * Decides whether spheres and oriented boxes overlap, encloses them in axis-aligned bounds and
 * finds where a ray enters them. The ColliderShape overloads unpack the variant and hand the
 * concrete shapes to the matching sphere or box function. Nothing is kept between calls. The box
 * functions project onto the box's axes, so their results hold only while those axes are unit
 * length and perpendicular.
 */
#include "engine/physics/Geometry.h"

#include <cmath>
#include <limits>

namespace engine::Geometry {

bool Overlaps(const Sphere& a, const Sphere& b) {
    float r = a.radius + b.radius;
    // Comparing squares avoids a square root; <= makes spheres that just touch count.
    return (a.center - b.center).SqrMagnitude() <= r * r;
}

bool Overlaps(const Sphere& s, const OrientedBox& b) {
    // Distance from the sphere's centre to the closest point of the box, in the box's frame.
    Vector3 d = s.center - b.center;
    float outside = 0;
    for (int i = 0; i < 3; ++i) {
        float along = Vector3::Dot(d, b.axes[i]);
        float excess = std::fabs(along) - b.halfExtents[i];
        // Only the part beyond a face adds distance. With half sizes of 1 and a centre at 4 and 5
        // along two axes, the excesses 3 and 4 give 25, so a radius of 5 just touches.
        if (excess > 0) outside += excess * excess;
    }
    return outside <= s.radius * s.radius;
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
    // Separating axis test over the 15 candidate axes: 3 + 3 face normals and 9 edge cross products.
    // The small term on |R| keeps near-parallel edges (cross product close to zero) from reporting a
    // false separation.
    constexpr float kParallel = 1e-6f;
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R turns b's axes into a's frame, so the tests below need only t, R and the half
            // sizes.
            R[i][j] = Vector3::Dot(a.axes[i], b.axes[j]);
            AbsR[i][j] = std::fabs(R[i][j]) + kParallel;
        }
    Vector3 d = b.center - a.center;
    float t[3] = {Vector3::Dot(d, a.axes[0]), Vector3::Dot(d, a.axes[1]), Vector3::Dot(d, a.axes[2])};
    const Vector3& ea = a.halfExtents;
    const Vector3& eb = b.halfExtents;

    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AbsR[i][0] + eb[1] * AbsR[i][1] + eb[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AbsR[0][j] + ea[1] * AbsR[1][j] + ea[2] * AbsR[2][j];
        float dist = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(dist) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. It is perpendicular to both, so each
            // box's reach comes from its other two half sizes.
            float ra = ea[i1] * AbsR[i2][j] + ea[i2] * AbsR[i1][j];
            float rb = eb[j1] * AbsR[i][j2] + eb[j2] * AbsR[i][j1];
            float dist = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    // No axis separates them, which for two convex boxes means they overlap.
    return true;
}

bool Overlaps(const ColliderShape& a, const ColliderShape& b) {
    return std::visit(
        [](const auto& x, const auto& y) -> bool {
            using X = std::decay_t<decltype(x)>;
            using Y = std::decay_t<decltype(y)>;
            // Only the sphere-first mixed overload exists. Unswapped, a box and a sphere would
            // convert back to ColliderShape and this function would call itself without end.
            if constexpr (std::is_same_v<X, OrientedBox> && std::is_same_v<Y, Sphere>)
                return Overlaps(y, x);
            else
                return Overlaps(x, y);
        },
        a, b);
}

Bounds BoundsOf(const Sphere& s) {
    return Bounds(s.center, Vector3::one() * (2 * s.radius));
}

// Sums how far each box axis reaches along each world axis. A box with half sizes of 1 turned 45
// degrees about z reaches 0.707 + 0.707 = 1.414 in x and y, and 1 in z.
Bounds BoundsOf(const OrientedBox& b) {
    Vector3 extents;
    for (int i = 0; i < 3; ++i)
        extents[i] = std::fabs(b.axes[0][i]) * b.halfExtents[0] + std::fabs(b.axes[1][i]) * b.halfExtents[1] +
                     std::fabs(b.axes[2][i]) * b.halfExtents[2];
    return Bounds(b.center, extents * 2.0f);
}

Bounds BoundsOf(const ColliderShape& shape) {
    return std::visit([](const auto& s) { return BoundsOf(s); }, shape);
}

// Solves the quadratic for a unit direction. From (0,0,-5) along +z at a unit sphere on the
// origin, b = -5, c = 24 and disc = 1, so t = 4 and the normal is (0,0,-1). The outputs are
// written only on a hit.
bool Raycast(const Sphere& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
    Vector3 m = ray.origin() - s.center;
    float b = Vector3::Dot(m, ray.direction());
    float c = m.SqrMagnitude() - s.radius * s.radius;
    if (c < 0) return false;  // starts inside
    if (b > 0) return false;  // outside and pointing away
    float disc = b * b - c;
    if (disc < 0) return false;
    float t = std::max(0.0f, -b - std::sqrt(disc));
    if (t > maxDistance) return false;
    distance = t;
    Vector3 point = ray.GetPoint(t);
    // A sphere of zero radius has no surface to take a normal from, so the normal faces back along
    // the ray.
    normal = s.radius > 0 ? (point - s.center) / s.radius : -ray.direction();
    return true;
}

bool Raycast(const OrientedBox& b, const Ray& ray, float maxDistance, float& distance, Vector3& normal) {
    // Slabs along the box's own axes; the ray enters the box where it has entered all three.
    Vector3 m = ray.origin() - b.center;
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        float o = Vector3::Dot(m, b.axes[i]);
        float d = Vector3::Dot(ray.direction(), b.axes[i]);
        float h = b.halfExtents[i];
        // Parallel to this slab, the ray never crosses its faces: it misses if it lies outside and
        // is unconstrained if within. Skipping it also avoids dividing by almost zero.
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > h) return false;
            continue;
        }
        // With h = 1, o = -5 and d = 1 the ray enters at 4 and leaves at 6. From o = 5 with d = -1
        // the two come out reversed and are swapped.
        float t0 = (-h - o) / d, t1 = (h - o) / d;
        float sign = -1;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // A negative entry means the origin is already inside or past the box.
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;
    distance = enter;
    normal = b.axes[enterAxis] * enterSign;
    return true;
}

bool Raycast(const ColliderShape& shape, const Ray& ray, float maxDistance, float& distance,
             Vector3& normal) {
    return std::visit([&](const auto& s) { return Raycast(s, ray, maxDistance, distance, normal); }, shape);
}

}  // namespace engine::Geometry
