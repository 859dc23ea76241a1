#include "engine/ui/InterfacePass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

InterfacePass::InterfacePass() : engine_(&Engine::Current()) {
    canvases_.reserve(16);
    ordered_.reserve(16);
    // Early in the frame, so that input and the first Start see canvases fitted to the output.
    systemId_ = engine_->AddSystem(Phase::Input, [this] {
        Attach();
        RefreshCanvases();
    });
    Attach();
}

InterfacePass::~InterfacePass() {
    if (!Engine::HasCurrent() || &Engine::Current() != engine_) return;
    engine_->RemoveSystem(systemId_);
    if (Renderer* r = engine_->FindService<Renderer>(); r && r == attached_) {
        r->RemovePass(worldPassId_);
        r->RemovePass(overlayPassId_);
        r->RemovePass(topPassId_);
    }
}

void InterfacePass::Attach() {
    Renderer* r = engine_->FindService<Renderer>();
    if (!r || !r->initialized() || r == attached_) return;
    attached_ = r;
    worldPassId_ = r->AddPass(WorldCanvasOrder, [this](Renderer& out) { DrawWorldCanvases(out); });
    overlayPassId_ = r->AddPass(RenderOrder::Interface, [this](Renderer& out) { DrawOverlayCanvases(out); });
    topPassId_ = r->AddPass(RenderOrder::Developer + 10, [this](Renderer& out) { DrawTopCanvases(out); });
}

void InterfacePass::Register(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void InterfacePass::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
    // A hidden canvas gives its textures back; it is drawn afresh when it shows again.
    std::erase_if(layers_, [canvas](const auto& l) { return l.first == canvas; });
}

const CanvasLayer* InterfacePass::LayerOf(const Canvas* canvas) const {
    for (const auto& l : layers_)
        if (l.first == canvas) return l.second.get();
    return nullptr;
}

CanvasLayer* InterfacePass::LayerFor(Canvas* canvas) {
    for (auto& l : layers_)
        if (l.first == canvas) return l.second.get();
    if (int(layers_.size()) >= maxLayers) return nullptr;
    layers_.emplace_back(canvas, std::make_unique<CanvasLayer>());
    return layers_.back().second.get();
}

void InterfacePass::DropUnused() {
    // Layers of canvases that no longer draw as overlays, or beyond a lowered bound, go.
    std::erase_if(layers_, [this](const auto& l) {
        Canvas* c = l.first;
        return std::find(ordered_.begin(), ordered_.end(), c) == ordered_.end() ||
               c->renderMode != RenderMode::ScreenSpaceOverlay;
    });
    if (maxLayers < 0) maxLayers = 0;
    while (int(layers_.size()) > maxLayers) layers_.pop_back();
}

const std::vector<Canvas*>& InterfacePass::OrderedCanvases() {
    ordered_.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) ordered_.push_back(c);
    // Insertion sort: stable, few items, no allocation.
    auto before = [](const Canvas* a, const Canvas* b) {
        bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
        if (aw != bw) return aw;
        return a->sortingOrder < b->sortingOrder;
    };
    for (std::size_t i = 1; i < ordered_.size(); ++i) {
        Canvas* c = ordered_[i];
        std::size_t j = i;
        for (; j > 0 && before(c, ordered_[j - 1]); --j) ordered_[j] = ordered_[j - 1];
        ordered_[j] = c;
    }
    return ordered_;
}

void InterfacePass::RefreshCanvases() {
    for (Canvas* c : canvases_) c->Refresh();
}

void InterfacePass::DrawWorldCanvases(Renderer& renderer) {
    DrawCanvases(renderer, true);
}

void InterfacePass::DrawOverlayCanvases(Renderer& renderer) {
    DrawCanvases(renderer, false, INT_MIN, Canvas::AboveDeveloperScreens);
}

void InterfacePass::DrawTopCanvases(Renderer& renderer) {
    DrawCanvases(renderer, false, Canvas::AboveDeveloperScreens, INT_MAX);
}

void InterfacePass::DrawCanvases(Renderer& renderer, bool worldSpace, int fromOrder, int toOrder) {
    const auto& ordered = OrderedCanvases();
    if (!worldSpace && fromOrder == INT_MIN) DropUnused();
    for (Canvas* c : ordered) {
        if ((c->renderMode == RenderMode::WorldSpace) != worldSpace) continue;
        if (!worldSpace && (c->sortingOrder < fromOrder || c->sortingOrder >= toOrder)) continue;
        c->Refresh();
        if (!painter_.Begin(renderer, *c)) continue;
        Transform* t = c->transform();
        elements_.clear();
        Collect(t, t->parent() ? t->parent()->localToWorldMatrix() : Matrix4x4::identity(), 1);
        // An empty canvas holds no layer (and no textures).
        if (elements_.empty()) std::erase_if(layers_, [c](const auto& l) { return l.first == c; });
        // Layers pay off where the processor draws every copy. An accelerated renderer draws directly: it
        // copies fast anyway, and how it blends premultiplied layers varies from driver to driver.
        CanvasLayer* layer =
            caching && !worldSpace && !elements_.empty() && renderer.software() ? LayerFor(c) : nullptr;
        if (!layer || !layer->Draw(renderer, painter_, elements_, LayerTarget(renderer))) DrawDirect();
    }
}

Texture* InterfacePass::LayerTarget(Renderer& renderer) {
    const int w = renderer.pixelWidth(), h = renderer.pixelHeight();
    if (layerTarget_ && layerTarget_->sdl() && layerTarget_->width() == w && layerTarget_->height() == h)
        return layerTarget_.get();
    layerTarget_.reset();
    if (w == failedWidth_ && h == failedHeight_) return nullptr;  // said once at this size
    layerTarget_ = Texture::RenderTarget(w, h);
    if (!layerTarget_) {
        failedWidth_ = w;
        failedHeight_ = h;
    }
    return layerTarget_.get();
}

void InterfacePass::Collect(Transform* t, const Matrix4x4& parent, float alpha) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->EnsureBound();
    const Matrix4x4 m = parent * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const auto& components = go->components();
    for (const auto& c : components)
        if (auto* group = dynamic_cast<CanvasGroup*>(c.get());
            group && group->enabled() && !c->destroyPending())
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    if (alpha <= 0) return;
    for (const auto& c : components)
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !c->destroyPending()) {
            CanvasLayer::Element e;
            e.graphic = g;
            e.matrix = m;
            e.alpha = alpha;
            Graphic::StateHash h;
            e.known = g->HashState(h);
            e.state = h.value;
            elements_.push_back(e);
        }
    for (Transform* child : t->children()) Collect(child, m, alpha);
}

void InterfacePass::DrawDirect() {
    for (const CanvasLayer::Element& e : elements_) {
        painter_.SetElement(e.matrix, e.alpha);
        e.graphic->Render(painter_);
    }
}

}  // namespace engine
