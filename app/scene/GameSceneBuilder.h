#pragma once
// Assembles the one game scene into the running engine, as a scene file would: every object, template and
// field of the start-up, the board and the screens.
namespace app::scene {

struct SceneOptions {
    // Start the publisher layer in its prototype mode (no ads, no attribution).
    bool prototype = false;
    // Open today's daily board as the game starts.
    bool daily = false;
};

void BuildGameScene(const SceneOptions& options);

}  // namespace app::scene
