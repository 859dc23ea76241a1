#include "engine/render/WorldPass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/CairoArt.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Fills the gap with the last element instead of shifting the rest. This changes the list's order,
// which is harmless because Draw sorts.
template <class T>
void RemoveIfThere(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

void WorldPass::Register(Camera* camera) {
    AddOnce(cameras_, camera);
}
void WorldPass::Unregister(Camera* camera) {
    RemoveIfThere(cameras_, camera);
}
void WorldPass::Register(Renderable* renderable) {
    AddOnce(renderables_, renderable);
}
void WorldPass::Unregister(Renderable* renderable) {
    RemoveIfThere(renderables_, renderable);
}

void WorldPass::Draw(Renderer& renderer) {
    drawCameras_.clear();
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) drawCameras_.push_back(c);
    std::sort(drawCameras_.begin(), drawCameras_.end(), [](const Camera* a, const Camera* b) {
        // Equal depths fall back to the instance id, which keeps the order steady between frames.
        return a->depth != b->depth ? a->depth < b->depth : a->GetInstanceID() < b->GetInstanceID();
    });

    for (Camera* camera : drawCameras_) {
        Camera::Projector view = camera->projector();
        if (camera->clearBackground)
            renderer.FillRect({0, 0, view.width, view.height}, camera->backgroundColor.WithAlpha(1));

        items_.clear();
        for (Renderable* r : renderables_) {
            if (!r->isActiveAndEnabled()) continue;
            int layer = r->gameObject()->layer();
            // The range is tested first because shifting by a negative or too large amount is
            // undefined.
            if (layer < 0 || layer > 31 || !(camera->cullingMask & (1 << layer))) continue;
            // Distance along the camera's viewing axis, not straight-line distance.
            float depth = Vector3(view.inverseRotation * (r->SortingPosition() - view.position)).z;
            if (depth < camera->nearClipPlane || depth > camera->farClipPlane) continue;
            items_.push_back({depth, r->sortingOrder, r->GetInstanceID(), r});
        }
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            // Farther items come first, so depth 10 is drawn before depth 5, whatever their
            // sorting orders; those decide only between equal depths.
            if (a.depth != b.depth) return a.depth > b.depth;
            if (a.order != b.order) return a.order < b.order;
            return a.id < b.id;
        });
        for (const Item& item : items_) item.renderable->Draw(renderer, view);
    }
}

bool WorldPass::HashState(StateHash& h) const {
    bool known = true;
    for (const Camera* c : cameras_) {
        if (!c->isActiveAndEnabled()) continue;
        h.Add(c->GetInstanceID());
        h.Add(c->depth);
        h.Add(c->cullingMask);
        h.Add(c->clearBackground);
        h.Add(c->backgroundColor);
        h.Add(c->nearClipPlane);
        h.Add(c->farClipPlane);
        c->projector().HashState(h);
    }
    // Registration order varies; what is drawn is sorted by depth, order and id, all hashed here.
    for (const Renderable* r : renderables_) {
        if (!r->isActiveAndEnabled()) continue;
        h.Add(r->GetInstanceID());
        h.Add(r->sortingOrder);
        h.Add(r->gameObject()->layer());
        h.Add(r->transform()->localToWorldMatrix());
        known = r->HashState(h) && known;
    }
    return known;
}

std::shared_ptr<Texture> WorldPass::DefaultParticleTexture() {
    // The cached dot is drawn again once its renderer has gone and left it empty.
    if (dot_ && dot_->sdl()) return dot_;
    constexpr int size = 64;
    dot_ = Texture::FromCairo(size, size, [](cairo_t* cr) {
        const float c = size / 2.0f;
        CairoArt::Circle(cr, {c, c}, c);
        CairoArt::FillRadial(
            cr, {c, c}, 0, {c, c}, c,
            {{0.0f, Color::white()}, {0.45f, Color(1, 1, 1, 0.8f)}, {1.0f, Color(1, 1, 1, 0)}});
    });
    return dot_;
}

}  // namespace engine
