/*
 * Runs queued build steps in order, one per update or all at once, and destroys the host object
 * after the last.
 */
#include "app/scene/StagedBuild.h"

#include "engine/core/Scene.h"

namespace app::scene {

void StagedBuild::Update() {
    if (firstUpdate_) {
        firstUpdate_ = false;
        return;
    }
    RunNext();
}

void StagedBuild::RunNext() {
    if (finished()) return;
    // Moved out first: a step may call FinishAll itself.
    Step step = std::move(steps_[next_++]);
    // An empty function is skipped but still uses up its turn.
    if (step) step();
    if (finished()) engine::Destroy(gameObject());
}

void StagedBuild::FinishAll() {
    if (!engine::Scene::HasCurrent()) return;
    for (StagedBuild* build : engine::Scene::Current().FindObjectsOfType<StagedBuild>())
        while (!build->finished()) build->RunNext();
}

}  // namespace app::scene
