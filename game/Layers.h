#pragma once
// Layer names of the scene's objects; the scene assembly registers them with the engine.
namespace Zest {

class Layers {
public:
    static constexpr const char* Player = "Player";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* Road = "Road";
    static constexpr const char* Floor = "Floor";
    static constexpr const char* NotifyFalling = "NotifyFalling";
    static constexpr const char* Goal = "Goal";
};

}  // namespace Zest
