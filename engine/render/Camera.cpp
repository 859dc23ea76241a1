#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldPass.h"

namespace engine {

// Enabled cameras are listed with the world pass, which draws with them.
Camera::~Camera() {
    if (auto* world = Engine::HasCurrent() ? Engine::Current().FindService<WorldPass>() : nullptr)
        world->Unregister(this);
}

void Camera::OnEnable() {
    Engine::Current().GetService<WorldPass>().Register(this);
}

void Camera::OnDisable() {
    if (auto* world = Engine::Current().FindService<WorldPass>()) world->Unregister(this);
}

// One pass keeps the lowest instance id among active cameras and, separately, among those tagged
// MainCamera; the tagged one wins. Returns null with no engine, no world pass or no active camera.
Camera* Camera::main() {
    if (!Engine::HasCurrent()) return nullptr;
    auto* world = Engine::Current().FindService<WorldPass>();
    if (!world) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    // The registry is in enabling order; "first" means first created.
    for (Camera* c : world->cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!first || c->GetInstanceID() < first->GetInstanceID()) first = c;
        if (c->gameObject()->CompareTag("MainCamera") &&
            (!tagged || c->GetInstanceID() < tagged->GetInstanceID()))
            tagged = c;
    }
    return tagged ? tagged : first;
}

int Camera::pixelWidth() const {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    // Until the renderer is initialized, the default RenderSettings size stands in.
    return r && r->initialized() ? r->pixelWidth() : RenderSettings{}.width;
}

int Camera::pixelHeight() const {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    return r && r->initialized() ? r->pixelHeight() : RenderSettings{}.height;
}

float Camera::aspect() const {
    int h = pixelHeight();
    return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}

Camera::Projector Camera::projector() const {
    Projector p;
    p.position = transform()->position();
    p.rotation = transform()->rotation();
    p.inverseRotation = p.rotation.Inverse();
    p.orthographic = orthographic;
    // In perspective this is the half height at depth 1, multiplied by depth later: 60 degrees
    // gives tan(30) = 0.577.
    p.halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    p.width = float(pixelWidth());
    p.height = float(pixelHeight());
    p.aspect = p.height > 0 ? p.width / p.height : 1.0f;
    return p;
}

Vector3 Camera::Projector::WorldToScreen(Vector3 world) const {
    Vector3 local = inverseRotation * (world - position);
    // With size 5 and a 1920 by 1080 output, extentY is 5 and extentX 8.89, so a local point
    // (4.44, 5) gives nx 0.5 and ny 1, or pixel (1440, 1080). In perspective the extent grows with
    // depth and turns negative behind the camera, which mirrors the point, so callers must check
    // z.
    float extentY = orthographic ? halfHeight : halfHeight * local.z;
    float extentX = extentY * aspect;
    float nx = local.x / extentX, ny = local.y / extentY;  // -1..1 across the view
    return {(nx + 1) * 0.5f * width, (ny + 1) * 0.5f * height, local.z};
}

Vector3 Camera::Projector::ScreenToWorld(Vector3 screen) const {
    float nx = screen.x / width * 2 - 1, ny = screen.y / height * 2 - 1;
    // Undoes WorldToScreen, so z must be the wanted depth: in perspective a z of 0 collapses every
    // pixel onto the camera's position.
    float extentY = orthographic ? halfHeight : halfHeight * screen.z;
    Vector3 local{nx * extentY * aspect, ny * extentY, screen.z};
    return position + rotation * local;
}

float Camera::Projector::PixelsPerUnit(float depth) const {
    float extentY = orthographic ? halfHeight : halfHeight * depth;
    // Half the output height over half the view height: 1080 pixels and size 5 give 540 / 5 = 108.
    // A zero extent, as at depth 0 in perspective, returns 0 instead of dividing.
    return extentY != 0 ? height * 0.5f / extentY : 0.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return projector().WorldToScreen(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return projector().ScreenToWorld(screen);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Projector p = projector();
    Vector3 s = p.WorldToScreen(world);
    return {s.x / p.width, s.y / p.height, s.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Projector p = projector();
    return p.ScreenToWorld({viewport.x * p.width, viewport.y * p.height, viewport.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Projector p = projector();
    // From the near plane, like a finger touching the glass.
    Vector3 origin = p.ScreenToWorld({screen.x, screen.y, nearClipPlane});
    // Orthographic rays are parallel; perspective rays fan out from the camera, so nearClipPlane
    // must be above 0 or origin and position coincide.
    Vector3 direction = orthographic ? p.rotation * Vector3::forward() : (origin - p.position).Normalized();
    return Ray{origin, direction};
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    Matrix4x4 flip = Matrix4x4::TRS({}, Quaternion::identity(), {1, 1, -1});
    // Scale is left out, as in Projector, so scaling the camera's object does not alter the view.
    Matrix4x4 placement = Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one());
    return flip * placement.InverseAffine();
}

Matrix4x4 Camera::projectionMatrix() const {
    Matrix4x4 m;
    float n = nearClipPlane, f = farClipPlane, a = aspect();
    if (orthographic) {
        m.m[0][0] = 1 / (orthographicSize * a);
        m.m[1][1] = 1 / orthographicSize;
        m.m[2][2] = -2 / (f - n);
        m.m[2][3] = -(f + n) / (f - n);
    } else {
        float cot = 1 / std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        m.m[0][0] = cot / a;
        m.m[1][1] = cot;
        m.m[2][2] = -(f + n) / (f - n);
        m.m[2][3] = -2 * f * n / (f - n);
        // Copies -z, the depth, into w for the perspective divide; with the row above, depth n
        // lands on -1 and f on 1.
        m.m[3][2] = -1;
        m.m[3][3] = 0;
    }
    return m;
}

void Camera::Projector::HashState(StateHash& h) const {
    h.Add(position);
    h.Add(rotation);
    h.Add(orthographic);
    h.Add(halfHeight);
    h.Add(aspect);
    h.Add(width);
    h.Add(height);
}

}  // namespace engine
