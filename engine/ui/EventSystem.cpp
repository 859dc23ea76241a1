/*
 * Routes pointer events to interface controls. A press is tested against the canvases from the top
 * down, and the control found is kept in presses_ under its pointer id. Later moves and the
 * release go to that remembered control wherever the pointer is by then, and a click needs a
 * second raycast to find the same control. The result of OnPointer tells Input whether the event
 * was taken.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfacePass.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine {

EventSystem::EventSystem() : engine_(&Engine::Current()) {
    presses_.reserve(4);
    consumerId_ = Input::Get().AddPointerConsumer(InputPriority,
                                                  [this](const PointerEvent& e) { return OnPointer(e); });
}

EventSystem::~EventSystem() {
    if (!Engine::HasCurrent() || &Engine::Current() != engine_) return;
    if (Input* input = engine_->FindService<Input>()) input->RemovePointerConsumer(consumerId_);
}

Graphic* EventSystem::RaycastAt(Vector2 pixel, Canvas** canvasOut) {
    if (canvasOut) *canvasOut = nullptr;
    auto* pass = engine_->FindService<InterfacePass>();
    if (!pass) return nullptr;
    const auto& canvases = pass->OrderedCanvases();
    // Drawn last is on top: ask the canvases back to front.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        canvas->Refresh();
        Vector3 world;
        if (!canvas->PixelToWorld(pixel, world)) continue;
        Transform* t = canvas->transform();
        Graphic* hit = nullptr;
        // Walk applies the canvas's own local transform itself, so it starts from the matrix of
        // the parent.
        Walk(t, t->parent() ? t->parent()->localToWorldMatrix() : Matrix4x4::identity(), 1, world, hit);
        if (hit) {
            if (canvasOut) *canvasOut = canvas;
            return hit;
        }
    }
    return nullptr;
}

// Goes depth first, parent before children, in drawing order, handing the matrix and opacity down.
// `hit` is overwritten by each later match and stays null when nothing is under the point.
void EventSystem::Walk(Transform* t, const Matrix4x4& parent, float alpha, Vector3 world, Graphic*& hit) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    const Matrix4x4 m = parent * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const auto& components = go->components();
    // Groups are handled in a loop of their own, so a group affects the object's graphics whatever
    // the order of its components.
    for (const auto& c : components) {
        auto* group = dynamic_cast<CanvasGroup*>(c.get());
        if (!group || !group->enabled() || c->destroyPending()) continue;
        if (!group->blocksRaycasts) return;
        // An inherited 0.5 and a group alpha of 0.5 give 0.25, or 0.5 when the group ignores its
        // parents.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    if (alpha <= 0) return;
    bool inverted = false;
    Vector3 local;
    for (const auto& c : components) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (!g || !g->enabled() || c->destroyPending() || !g->raycastTarget) continue;
        if (g->drawColor().a * alpha <= 0) continue;
        // The inverse is worked out only once a graphic needs it, then shared by the others on the
        // same object.
        if (!inverted) {
            local = m.InverseAffine().MultiplyPoint(world);
            inverted = true;
        }
        // Later components and later siblings are drawn over earlier ones: the last hit wins.
        if (g->HitTest({local.x, local.y})) hit = g;
    }
    for (Transform* child : t->children()) Walk(child, m, alpha, world, hit);
}

Selectable* EventSystem::HandlerOf(Graphic* g) {
    // A press on a button's label or icon belongs to the button.
    for (Transform* t = g->transform(); t; t = t->parent()) {
        // The nearest enabled control wins, even one that is not interactable; OnPointer checks
        // that separately.
        for (const auto& c : t->gameObject()->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled() && !c->destroyPending())
                return s;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(Vector2 screenPoint) {
    // Flips y to the top-left origin: on a screen 1920 high, y 100 becomes 1820.
    return RaycastAt({screenPoint.x, Canvas::ScreenSize().y - screenPoint.y}) != nullptr;
}

GameObject* EventSystem::pressedObject() const {
    for (const Press& p : presses_)
        if (Selectable* s = p.target.get()) return s->gameObject();
    return nullptr;
}

bool EventSystem::OnPointer(const PointerEvent& e) {
    auto found = std::find_if(presses_.begin(), presses_.end(),
                              [&](const Press& p) { return p.pointerId == e.pointerId; });
    PointerEventData data;
    data.position = e.position;
    data.pointerId = e.pointerId;

    if (e.phase == PointerPhase::Down) {
        if (found != presses_.end()) presses_.erase(found);  // its release was lost
        Canvas* canvas = nullptr;
        Graphic* g = RaycastAt(e.position, &canvas);
        if (!g) return false;
        Selectable* target = HandlerOf(g);
        // Recorded even without a target, so that the moves and release of this pointer are
        // consumed too.
        presses_.push_back({e.pointerId, target, canvas, e.position});
        data.pressPosition = e.position;
        data.canvas = canvas;
        if (target && target->IsInteractable())
            Scene::Guard("pointer down", [&] { target->OnPointerDown(data); });
        return true;
    }

    // The press did not begin on the interface, so the rest of its events are left to others.
    if (found == presses_.end()) return false;
    data.pressPosition = found->pressPosition;
    data.canvas = found->canvas.get();
    Selectable* target = found->target.get();
    if (e.phase == PointerPhase::Move) {
        if (target && target->IsInteractable()) Scene::Guard("pointer drag", [&] { target->OnDrag(data); });
        return true;
    }

    presses_.erase(found);
    if (!target) return true;
    // Sent without asking IsInteractable, so a control disabled while held still learns of its
    // release.
    Scene::Guard("pointer up", [&] { target->OnPointerUp(data); });
    // The release must land on the same control, and something may have covered it meanwhile.
    Graphic* g = RaycastAt(e.position);
    if (g && HandlerOf(g) == target && target->IsInteractable())
        Scene::Guard("pointer click", [&] { target->OnPointerClick(data); });
    return true;
}

}  // namespace engine
