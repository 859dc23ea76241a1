#include "engine/ui/InterfacePass.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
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
    // Attaches at once if the renderer is already up; otherwise the system above tries again each
    // frame.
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
    worldPassId_ = r->AddPass(
        WorldCanvasOrder, [this](Renderer& out) { DrawWorldCanvases(out); },
        [this, r](StateHash& h) { return HashState(*r, Band::World, h); });
    overlayPassId_ = r->AddPass(
        RenderOrder::Interface, [this](Renderer& out) { DrawOverlayCanvases(out); },
        [this, r](StateHash& h) { return HashState(*r, Band::Overlay, h); });
    topPassId_ = r->AddPass(
        RenderOrder::Developer + 10, [this](Renderer& out) { DrawTopCanvases(out); },
        [this, r](StateHash& h) { return HashState(*r, Band::Top, h); });
}

void InterfacePass::Register(Canvas* canvas) {
    // A canvas is listed once, however often it registers. The order of this list decides between
    // canvases with equal sorting orders.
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
    // At the bound the caller gets null and draws the canvas directly. Existing layers are found
    // before this test, so they keep working when the bound is reached.
    if (int(layers_.size()) >= maxLayers) return nullptr;
    layers_.emplace_back(canvas, std::make_unique<CanvasLayer>());
    return layers_.back().second.get();
}

// Judges by ordered_, so OrderedCanvases must have run just before, as it does in DrawCanvases.
void InterfacePass::DropUnused() {
    // Layers of canvases that no longer draw as overlays, or beyond a lowered bound, go.
    std::erase_if(layers_, [this](const auto& l) {
        Canvas* c = l.first;
        return std::find(ordered_.begin(), ordered_.end(), c) == ordered_.end() ||
               c->renderMode != RenderMode::ScreenSpaceOverlay;
    });
    // A negative bound would keep the loop below popping from an empty vector. Above the bound,
    // the most recently created layers go first.
    if (maxLayers < 0) maxLayers = 0;
    while (int(layers_.size()) > maxLayers) layers_.pop_back();
}

// Returns the shared list, which the next call clears and refills; callers must not hold on to it
// across calls.
const std::vector<Canvas*>& InterfacePass::OrderedCanvases() {
    ordered_.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) ordered_.push_back(c);
    // Insertion sort: stable, few items, no allocation.
    auto before = [](const Canvas* a, const Canvas* b) {
        bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
        // World space comes first whatever the numbers: a world canvas of order 5 still precedes
        // an overlay of order 0.
        if (aw != bw) return aw;
        return a->sortingOrder < b->sortingOrder;
    };
    for (std::size_t i = 1; i < ordered_.size(); ++i) {
        Canvas* c = ordered_[i];
        std::size_t j = i;
        // Moves past strictly later canvases only, so equal ones keep their registration order:
        // overlay orders 2, 0, 2 become 0, then the two 2s as they were.
        for (; j > 0 && before(c, ordered_[j - 1]); --j) ordered_[j] = ordered_[j - 1];
        ordered_[j] = c;
    }
    return ordered_;
}

void InterfacePass::RefreshCanvases() {
    for (Canvas* c : canvases_) c->Refresh();
}

void InterfacePass::DrawWorldCanvases(Renderer& renderer) {
    DrawCanvases(renderer, Band::World);
}

void InterfacePass::DrawOverlayCanvases(Renderer& renderer) {
    DrawCanvases(renderer, Band::Overlay);
}

void InterfacePass::DrawTopCanvases(Renderer& renderer) {
    DrawCanvases(renderer, Band::Top);
}

bool InterfacePass::InBand(const Canvas* c, Band band) {
    if (c->renderMode == RenderMode::WorldSpace) return band == Band::World;
    return band == (c->sortingOrder >= Canvas::AboveDeveloperScreens ? Band::Top : Band::Overlay);
}

bool InterfacePass::HashState(Renderer& renderer, Band band, StateHash& h) {
    const bool worldSpace = band == Band::World;
    const int kind = int(band);
    auto& prepared = prepared_[kind];
    std::size_t n = 0;
    bool known = true;
    h.Add(caching);
    h.Add(maxLayers);
    for (Canvas* c : OrderedCanvases()) {
        if (!InBand(c, band)) continue;
        c->Refresh();
        Transform* t = c->transform();
        h.Add(c);
        h.Add(t->localToWorldMatrix());
        if (worldSpace) {
            const Camera* cam = c->camera();
            h.Add(cam);
            if (!cam) continue;  // not drawn
            cam->projector().HashState(h);
        }
        if (n == prepared.size()) prepared.emplace_back();
        Prepared& p = prepared[n++];
        p.canvas = c;
        p.elements.clear();
        Collect(t, t->parent() ? t->parent()->localToWorldMatrix() : Matrix4x4::identity(), 1, p.elements);
        h.Add(p.elements.size());
        for (const CanvasLayer::Element& e : p.elements) {
            h.Add(e.graphic);
            h.Add(e.matrix);
            h.Add(e.alpha);
            h.Add(e.state);
            known = known && e.known;
        }
    }
    preparedCount_[kind] = n;
    preparedSerial_[kind] = renderer.stateSerial();
    return known;
}

void InterfacePass::DrawCanvases(Renderer& renderer, Band band) {
    const bool worldSpace = band == Band::World;
    const auto& ordered = OrderedCanvases();
    if (band == Band::Overlay) DropUnused();
    const int kind = int(band);
    // Drawn from what the fingerprint gathered a moment ago in this frame.
    if (renderer.preparedSerial() != 0 && renderer.preparedSerial() == preparedSerial_[kind]) {
        for (std::size_t i = 0; i < preparedCount_[kind]; ++i) {
            Prepared& p = prepared_[kind][i];
            if (painter_.Begin(renderer, *p.canvas)) DrawCanvas(renderer, p.canvas, worldSpace, p.elements);
        }
        return;
    }
    for (Canvas* c : ordered) {
        if (!InBand(c, band)) continue;
        c->Refresh();
        if (!painter_.Begin(renderer, *c)) continue;
        Transform* t = c->transform();
        elements_.clear();
        Collect(t, t->parent() ? t->parent()->localToWorldMatrix() : Matrix4x4::identity(), 1, elements_);
        DrawCanvas(renderer, c, worldSpace, elements_);
    }
}

void InterfacePass::DrawCanvas(Renderer& renderer, Canvas* c, bool worldSpace,
                               std::vector<CanvasLayer::Element>& elements) {
    // An empty canvas holds no layer (and no textures).
    if (elements.empty()) std::erase_if(layers_, [c](const auto& l) { return l.first == c; });
    // Layers pay off where the processor draws every copy. An accelerated renderer draws directly: it
    // copies fast anyway, and how it blends premultiplied layers varies from driver to driver. Laid
    // straight onto a window's own surface, a layer left stale pixels behind changing elements (the
    // win screen's progress bar and its percentage), and drawing directly measured no dearer there:
    // a window draws them directly unless its frame is a texture.
    const bool layered = renderer.software() && (renderer.headless() || renderer.frameTarget() != nullptr);
    CanvasLayer* layer = caching && layered && !worldSpace && !elements.empty() ? LayerFor(c) : nullptr;
    if (!layer || !layer->Draw(renderer, painter_, elements, LayerTarget(renderer))) DrawDirect(elements);
}

Texture* InterfacePass::LayerTarget(Renderer& renderer) {
    const int w = renderer.pixelWidth(), h = renderer.pixelHeight();
    // Reused while the output size is the same and the renderer's texture behind it still exists.
    if (layerTarget_ && layerTarget_->sdl() && layerTarget_->width() == w && layerTarget_->height() == h)
        return layerTarget_.get();
    layerTarget_.reset();
    if (w == failedWidth_ && h == failedHeight_) return nullptr;  // said once at this size
    layerTarget_ = Texture::RenderTarget(w, h);
    // The size is remembered so that a failed allocation is not attempted again every frame; a
    // different output size gets a new try.
    if (!layerTarget_) {
        failedWidth_ = w;
        failedHeight_ = h;
    }
    return layerTarget_.get();
}

void InterfacePass::Collect(Transform* t, const Matrix4x4& parent, float alpha,
                            std::vector<CanvasLayer::Element>& out) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    if (auto* rt = dynamic_cast<RectTransform*>(t)) rt->EnsureBound();
    const Matrix4x4 m = parent * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const auto& components = go->components();
    for (const auto& c : components)
        if (CanvasGroup* group = c->AsCanvasGroup(); group && group->enabled() && !c->destroyPending())
            alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    if (alpha <= 0) return;
    for (const auto& c : components)
        if (Graphic* g = c->AsGraphic(); g && g->enabled() && !c->destroyPending()) {
            CanvasLayer::Element e;
            e.graphic = g;
            e.matrix = m;
            e.alpha = alpha;
            Graphic::StateHash h;
            e.known = g->HashState(h);
            e.state = h.value;
            out.push_back(e);
        }
    for (Transform* child : t->children()) Collect(child, m, alpha, out);
}

void InterfacePass::DrawDirect(const std::vector<CanvasLayer::Element>& elements) {
    for (const CanvasLayer::Element& e : elements) {
        painter_.SetElement(e.matrix, e.alpha);
        e.graphic->Render(painter_);
    }
}

}  // namespace engine
