/*
 * Fits a root overlay canvas to the output and converts between world points and output pixels.
 * OnEnable registers the canvas with InterfacePass and runs a first Refresh, which derives the
 * scale factor and drives the RectTransform from it; OnDisable and the destructor unregister it.
 * The conversions keep no state: they read the screen size or the camera afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InterfacePass.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas::~Canvas() {
    // Unlike OnDisable, this can run when no engine is current, hence the check.
    if (auto* pass = Engine::HasCurrent() ? Engine::Current().FindService<InterfacePass>() : nullptr)
        pass->Unregister(this);
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    // The search starts at the parent, so the canvas does not find itself; without a transform it
    // counts as root.
    for (Transform* p = transform() ? transform()->parent() : nullptr; p; p = p->parent())
        if (p->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvasOf(const Transform* t) {
    Canvas* found = nullptr;
    // Later matches overwrite earlier ones, so the outermost wins; `t` itself is included.
    for (; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 Canvas::ScreenSize() {
    Renderer* r = Engine::HasCurrent() ? Engine::Current().FindService<Renderer>() : nullptr;
    if (r && r->initialized()) return {float(r->pixelWidth()), float(r->pixelHeight())};
    RenderSettings defaults;
    return {float(defaults.width), float(defaults.height)};
}

Vector2 Canvas::OverlayWorldToPixel(Vector3 world) {
    return {world.x, ScreenSize().y - world.y};
}

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || renderMode != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) {
        scaleFactor_ = 1;
        return;
    }
    Vector2 screen = ScreenSize();
    float s = 1;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        s = scaler->ComputeScaleFactor(screen);
    // The size below is divided by s; the negated test also catches NaN, and isfinite catches
    // infinity.
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    scaleFactor_ = s;
    // The canvas is driven: centred on the output, its size the output's in canvas units.
    const Vector2 centre{0.5f, 0.5f};
    if (rt->anchorMin() != centre || rt->anchorMax() != centre) rt->SetAnchors(centre, centre);
    if (rt->pivot() != centre) rt->SetPivot(centre);
    // A 1920x1080 output with s = 2 gives a 960x540 rectangle scaled by 2 and centred at (960,
    // 540), so its bottom left corner lies at world (0, 0).
    Vector2 size{screen.x / s, screen.y / s};
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
    Vector3 scale{s, s, 1};
    if (rt->localScale() != scale) rt->SetLocalScale(scale);
    if (!(rt->localRotation() == Quaternion::identity())) rt->SetLocalRotation(Quaternion::identity());
    Vector3 position{screen.x / 2, screen.y / 2, 0};
    if (rt->position() != position) rt->SetPosition(position);
}

Camera* Canvas::camera() const {
    if (renderMode != RenderMode::WorldSpace) return nullptr;
    if (Camera* c = worldCamera.get()) return c;
    return Camera::main();
}

Vector2 Canvas::WorldToPixel(Vector3 world) const {
    if (Camera* cam = camera()) {
        Vector3 p = cam->projector().WorldToPixel(world);
        return {p.x, p.y};
    }
    // Also reached by a world-space canvas that has no camera.
    return OverlayWorldToPixel(world);
}

bool Canvas::PixelToWorld(Vector2 pixel, Vector3& world) const {
    float height = ScreenSize().y;
    if (renderMode != RenderMode::WorldSpace) {
        float z = transform() ? transform()->position().z : 0;
        world = {pixel.x, height - pixel.y, z};
        return true;
    }
    Camera* cam = camera();
    if (!cam || !transform()) return false;
    // Pixels count y downwards while the ray takes it upwards, so y is flipped by the camera's own
    // height.
    Ray ray = cam->ScreenPointToRay({pixel.x, float(cam->pixelHeight()) - pixel.y});
    Vector3 normal = transform()->rotation() * Vector3::forward();
    float facing = Vector3::Dot(ray.direction(), normal);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f) return false;
    // Ray and plane intersection: from z = -10 looking straight along +z at a canvas at z = 0,
    // this is 10 / 1 = 10.
    float distance = Vector3::Dot(transform()->position() - ray.origin(), normal) / facing;
    world = ray.GetPoint(distance);
    return true;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
}

void Canvas::OnEnable() {
    Engine::Current().GetService<InterfacePass>().Register(this);
    // A canvas without an event system would show buttons that never answer.
    Engine::Current().GetService<EventSystem>();
    Refresh();
}

void Canvas::OnDisable() {
    if (auto* pass = Engine::Current().FindService<InterfacePass>()) pass->Unregister(this);
}

}  // namespace engine
