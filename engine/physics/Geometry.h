#pragma once
// World-space collider shapes and the tests between them. Touching counts as overlapping, so a flat
// trigger volume (one size of zero) still detects what crosses it.
#include <variant>

#include "engine/physics/Bounds.h"
#include "engine/physics/OrientedBox.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Sphere.h"

namespace engine {

using ColliderShape = std::variant<Sphere, OrientedBox>;

namespace Geometry {

bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Sphere& s, const OrientedBox& b);
bool Overlaps(const OrientedBox& a, const OrientedBox& b);
bool Overlaps(const ColliderShape& a, const ColliderShape& b);

Bounds BoundsOf(const Sphere& s);
Bounds BoundsOf(const OrientedBox& b);
Bounds BoundsOf(const ColliderShape& shape);

// Where the ray enters the shape within maxDistance: distance along the ray and the surface normal there.
// A ray that starts inside a shape does not hit it (there is no surface facing it).
bool Raycast(const Sphere& s, const Ray& ray, float maxDistance, float& distance, Vector3& normal);
bool Raycast(const OrientedBox& b, const Ray& ray, float maxDistance, float& distance, Vector3& normal);
bool Raycast(const ColliderShape& shape, const Ray& ray, float maxDistance, float& distance, Vector3& normal);

}  // namespace Geometry
}  // namespace engine
