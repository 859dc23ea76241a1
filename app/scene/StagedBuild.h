#pragma once
// Builds the parts of the scene that the first frame does not show, one part a frame from the second
// frame on, so the loading screen is up before the slow parts are made. Whoever needs the whole scene
// early (the hand-over to the game flow) calls FinishAll.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace app::scene {

class StagedBuild : public engine::Script<StagedBuild> {
public:
    using Step = std::function<void()>;

    void Add(Step step) { steps_.push_back(std::move(step)); }
    void Update() override;
    bool finished() const { return next_ >= steps_.size(); }

    // Runs every step not yet run, of every staged build in the running engine.
    static void FinishAll();

private:
    void RunNext();

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    // The first update comes before the first frame is drawn: the build starts at the next one.
    bool firstUpdate_ = true;
};

}  // namespace app::scene
