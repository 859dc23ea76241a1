#pragma once
// The loading screen shown while the publisher layer waits for its remote values: the game's title,
// the studio, and a progress bar that fills towards the end of the expected wait.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace app::scene {

class LoadingScreen : public engine::Script<LoadingScreen> {
public:
    engine::Handle<engine::Image> progressFill;
    engine::Handle<engine::RectTransform> dots[3];
    // Seconds in which the bar reaches most of its length; the wait is 2 s or more.
    float expectedSeconds = 2.0f;

    void Update() override;
    float progress() const { return progress_; }

    // Builds the loading screen (inactive until the start-up shows it) and returns its root.
    static engine::GameObject* Build();

private:
    float elapsed_ = 0;
    float progress_ = 0;
};

}  // namespace app::scene
