/*
 * Ties a component's listing in the world pass to its enable, disable and destruction, with its
 * transform's position as the default sorting point.
 */
#include "engine/render/Renderable.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldPass.h"

namespace engine {

Renderable::~Renderable() {
    // Destruction may come with no current engine or no world pass, so both are checked before
    // unregistering.
    if (auto* world = Engine::HasCurrent() ? Engine::Current().FindService<WorldPass>() : nullptr)
        world->Unregister(this);
}

Vector3 Renderable::SortingPosition() const {
    return transform()->position();
}

void Renderable::OnEnable() {
    Engine::Current().GetService<WorldPass>().Register(this);
}

void Renderable::OnDisable() {
    // Unlike OnEnable, this accepts an absent world pass.
    if (auto* world = Engine::Current().FindService<WorldPass>()) world->Unregister(this);
}

}  // namespace engine
