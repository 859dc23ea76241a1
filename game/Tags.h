#pragma once
// Tag names of the scene's objects.
namespace Zest {

class Tags {
public:
    static constexpr const char* Item = "Item";
    static constexpr const char* Floor = "Floor";
    static constexpr const char* Obstacle = "Obstacle";
    static constexpr const char* LoseObstacle = "LoseObstacle";
    static constexpr const char* Player = "Player";
    static constexpr const char* Ball = "Ball";
};

}  // namespace Zest
